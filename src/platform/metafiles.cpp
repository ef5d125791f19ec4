#include "platform/metafiles.h"

#include "platform/fileerror.h"
#include "platform/module.h"

namespace platform {

namespace {

/** The longest side of a picture drawn for the viewer: a metafile states its own size, which may be huge. */
constexpr int LongestSide = 2400;

} // namespace

std::optional<MetafileKind> MetafileKindOf(const QString& type)
{
    const QString t = type.toLower();
    if (t == QLatin1String("wmf"))
        return MetafileKind::Wmf;
    if (t == QLatin1String("emf"))
        return MetafileKind::Emf;
    return std::nullopt;
}

QByteArray MetafilePicture(const QByteArray& bytes, MetafileKind kind, const QString& windowsName)
{
    MetafileModule* module = moduleObject<MetafileModule>("brannock_metafiles", "brannock_metafile_module");
    if (!module)
        throw FileError(windowsName, QStringLiteral("Cannot show file"),
                        QStringLiteral("The metafile reader (libbrannock_metafiles) is not installed."));
    QString error;
    QByteArray png = module->picture(bytes, kind, LongestSide, error);
    if (png.isEmpty())
        throw FileError(windowsName, QStringLiteral("Cannot show file"), error);
    return png;
}

} // namespace platform
