#pragma once
// What the metafile drawer gives up before a reader sees its input
// (main.cpp). The readers of these formats have been taken over by hostile
// files elsewhere and crash on ours (tests/support/hostilemetafiles.h): once
// the input is read, the process keeps only what drawing needs, as the
// renderers of untrusted files in browsers and document viewers do. The
// client's side (platform::MetafileDrawing) starts it with only its input,
// its output and its error pipe, an environment of what drawing needs and
// limits on memory, time and output.

#include "platform/metafiles.h"

#include <QString>

namespace metafiledrawer {

/** Which layers of the confinement hold: a kernel may refuse one, and drawing goes on without it. */
struct Confinement
{
    /** No program it could start gains rights (PR_SET_NO_NEW_PRIVS). */
    bool noNewPrivileges = false;
    /** No descriptor can be made: no file, socket or pipe (RLIMIT_NOFILE at the lowest free one). */
    bool noNewDescriptors = false;
    /**
     * The system-call filter (seccomp, through libseccomp), on every thread:
     * only the calls drawing makes. A file open is refused (EACCES), starting
     * a program or a process, a socket, tracing another process and a call of
     * another architecture (int 0x80, x32) kill the whole drawer (SIGSYS),
     * anything else is refused (EPERM).
     */
    bool systemCalls = false;

    /** One line for the log: "confined: ..." with each layer held or refused. */
    QString said() const;
};

/**
 * Loads from files what drawing a metafile of the kind will need, while
 * files can still be opened: the image handlers, the character conversions,
 * and the fonts the readers map a metafile's font names to (for a WMF every
 * font of libwmf's tables; for an EMF the toolkit's font database and its
 * fonts for the common families). A font that is still not loaded later (a
 * rare family, the fallback for another script) is drawn without its glyphs
 * (or in libwmf's Times) instead of opened.
 */
void PrepareToDraw(platform::MetafileKind kind);

/** Gives up what drawing does not need (see Confinement); from here on no file is opened. */
Confinement Confine();

} // namespace metafiledrawer
