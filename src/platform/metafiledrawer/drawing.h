#pragma once
// The drawing itself of the metafile drawer (main.cpp): libwmf, libemf2svg
// and the toolkit's SVG renderer. Only the drawer program and its fuzz
// target link it: a hostile file may crash it, allocate without end or never
// finish, so the client never runs it in its own process.

#include "platform/metafiles.h"

#include <QByteArray>
#include <QSize>
#include <QString>

namespace metafiledrawer {

/**
 * The metafile drawn as a PNG picture of exactly `box` pixels: the drawing
 * as large as fits, its shape kept, centred on white. Empty, with why in
 * `error`, when the bytes are no metafile of the kind or draw nothing.
 */
QByteArray Draw(const QByteArray& bytes, platform::MetafileKind kind, QSize box, QString& error);

/**
 * Starts libwmf's reader for the next WMF drawn and loads each font its
 * tables map a font name to, while files can still be opened (confinement.h).
 */
void PrepareWmfReader();

} // namespace metafiledrawer
