#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace platform {

/** The Windows metafile kinds a picture viewer reads. */
enum class MetafileKind {
    Wmf, ///< the 16-bit Windows metafile, read by libwmf
    Emf, ///< the enhanced metafile, read by libemf2svg and drawn by the toolkit's SVG renderer
};

/** The kind of a stored type ("wmf", "EMF"); nothing for any other type. */
std::optional<MetafileKind> MetafileKindOf(const QString& type);

/**
 * The metafile module (libbrannock_metafiles, metafilemodule.cpp): libwmf,
 * libemf2svg and the toolkit's SVG renderer, opened by the first metafile
 * shown, not at start.
 */
class MetafileModule
{
public:
    virtual ~MetafileModule() = default;
    /**
     * The metafile drawn as a PNG picture at 96 dots an inch, on white, its
     * longer side at most `longest` pixels; empty, with why in `error`,
     * when the bytes are no metafile of the kind or draw nothing.
     */
    virtual QByteArray picture(const QByteArray& bytes, MetafileKind kind, int longest, QString& error) = 0;
};

/**
 * The metafile drawn as a PNG picture (see MetafileModule::picture), the
 * module opened by the first call. Throws FileError naming windowsName
 * when the module is missing or the file cannot be drawn.
 */
QByteArray MetafilePicture(const QByteArray& bytes, MetafileKind kind, const QString& windowsName);

} // namespace platform

/** The module's one entry point. */
extern "C" platform::MetafileModule* brannock_metafile_module();
