// The metafile module (libbrannock_metafiles): WMF drawn by libwmf's own
// raster device, EMF turned into SVG by libemf2svg and drawn by the
// toolkit's SVG renderer; opened by platform::MetafilePicture on first use.
#include "platform/metafiles.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <libwmf/api.h>
#include <libwmf/gd.h>

#include <emf2svg.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr double DotsPerInch = 96;

/** The size of natural at most longest pixels on its longer side, its shape kept. */
QSize bounded(QSizeF natural, int longest)
{
    const double scale = std::min(1.0, longest / std::max(natural.width(), natural.height()));
    return QSize(std::max(1, int(std::lround(natural.width() * scale))),
                 std::max(1, int(std::lround(natural.height() * scale))));
}

QByteArray png(const QImage& image)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return out;
}

int collect(void* context, char* bytes, int length)
{
    static_cast<QByteArray*>(context)->append(bytes, length);
    return length;
}

QByteArray wmfPicture(const QByteArray& bytes, int longest, QString& error)
{
    wmfAPI_Options options{};
    options.function = wmf_gd_function;
    wmfAPI* api = nullptr;
    const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    if (wmf_api_create(&api, flags, &options) != wmf_E_None) {
        if (api)
            wmf_api_destroy(api);
        error = QStringLiteral("The metafile reader could not start.");
        return {};
    }
    QByteArray out;
    QByteArray input = bytes; // libwmf reads from a buffer it may not own
    wmf_gd_t* device = WMF_GD_GetData(api);
    wmfD_Rect box{};
    unsigned int width = 0, height = 0;
    if (!(device->flags & WMF_GD_SUPPORTS_PNG)) {
        error = QStringLiteral("The metafile reader was built without PNG.");
    } else if (wmf_mem_open(api, reinterpret_cast<unsigned char*>(input.data()), long(input.size())) != wmf_E_None) {
        error = QStringLiteral("It is not a Windows metafile.");
    } else {
        if (wmf_scan(api, 0, &box) != wmf_E_None
            || wmf_display_size(api, &width, &height, DotsPerInch, DotsPerInch) != wmf_E_None || width == 0
            || height == 0) {
            error = QStringLiteral("It is not a Windows metafile.");
        } else {
            // A placeable metafile names its frame, as Windows shows it; the
            // records' own extent leaves out what lies beyond the last
            // measured item (text libwmf measures short), so the frame wins.
            const wmfPlaceableMetaHeader& frame = api->PlaceableMetaHeader;
            if (api->File->placeable && frame.Inch > 0 && frame.Right > frame.Left && frame.Bottom > frame.Top) {
                const float points = 72.0f / float(frame.Inch); // the scan's units
                box.TL.x = float(frame.Left) * points;
                box.TL.y = float(frame.Top) * points;
                box.BR.x = float(frame.Right) * points;
                box.BR.y = float(frame.Bottom) * points;
            }
            const QSize size = bounded(QSizeF(width, height), longest);
            device->type = wmf_gd_png;
            device->flags |= WMF_GD_OUTPUT_MEMORY | WMF_GD_OWN_BUFFER;
            device->sink.context = &out;
            device->sink.function = collect;
            device->bbox = box;
            device->width = unsigned(size.width());
            device->height = unsigned(size.height());
            if (wmf_play(api, 0, &box) != wmf_E_None) {
                out.clear();
                error = QStringLiteral("The Windows metafile could not be drawn.");
            }
        }
        wmf_mem_close(api);
    }
    wmf_api_destroy(api);
    return out;
}

QByteArray emfPicture(const QByteArray& bytes, int longest, QString& error)
{
    generatorOptions options{};
    // No name space: with one, libemf2svg closes some elements without it, which no XML reader takes.
    options.nameSpace = nullptr;
    options.emfplus = true;
    options.svgDelimiter = true;
    QByteArray input = bytes;
    char* svg = nullptr;
    size_t length = 0;
    const int done = emf2svg(input.data(), size_t(input.size()), &svg, &length, &options);
    const QByteArray text = svg ? QByteArray(svg, qsizetype(length)) : QByteArray();
    std::free(svg);
    QSvgRenderer renderer(text);
    if (!done || !renderer.isValid()) {
        error = QStringLiteral("It is not an enhanced Windows metafile.");
        return {};
    }
    const QSizeF natural = renderer.viewBoxF().isValid() ? renderer.viewBoxF().size() : QSizeF(renderer.defaultSize());
    if (natural.isEmpty()) {
        error = QStringLiteral("The enhanced Windows metafile has no size.");
        return {};
    }
    QImage image(bounded(natural, longest), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return png(image);
}

class Metafiles final : public platform::MetafileModule
{
public:
    QByteArray picture(const QByteArray& bytes, platform::MetafileKind kind, int longest, QString& error) override
    {
        return kind == platform::MetafileKind::Wmf ? wmfPicture(bytes, longest, error)
                                                   : emfPicture(bytes, longest, error);
    }
};

} // namespace

extern "C" Q_DECL_EXPORT platform::MetafileModule* brannock_metafile_module()
{
    static Metafiles module;
    return &module;
}
