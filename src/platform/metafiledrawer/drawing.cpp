// The drawing of the metafile drawer: WMF drawn by libwmf's own raster
// device, EMF turned into SVG by libemf2svg and drawn by the toolkit's SVG
// renderer, each fitted into the box the viewer shows.
#include "platform/metafiledrawer/drawing.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <libwmf/api.h>
#include <libwmf/gd.h>

#include <libwmf/font.h>

#include <emf2svg.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

constexpr double DotsPerInch = 96;
/** The largest box drawn: a caller's box beyond it is a mistake, not a screen. */
constexpr int LargestSide = 4096;
/**
 * libwmf's raster device draws without smoothing: a WMF is drawn this many
 * times larger and shrunk smoothly into the box, so its edges and text come
 * out as the viewer's other pictures do, not in steps.
 */
constexpr int WmfOversampling = 3;

/** The size of natural as large as fits in box, its shape kept. */
QSize fitted(QSizeF natural, QSize box)
{
    const double scale = std::min(box.width() / natural.width(), box.height() / natural.height());
    return QSize(std::clamp(int(std::lround(natural.width() * scale)), 1, box.width()),
                 std::clamp(int(std::lround(natural.height() * scale)), 1, box.height()));
}

/** A white picture of box with drawing centred on it. */
QImage onWhite(const QImage& drawing, QSize box)
{
    QImage out(box, QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter painter(&out);
    painter.drawImage(QPoint((box.width() - drawing.width()) / 2, (box.height() - drawing.height()) / 2), drawing);
    return out;
}

QByteArray png(const QImage& image)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return out;
}

// libwmf's raster device puts a line of text with its top at the point the
// record gives, whatever the text alignment says. Windows (and the EMF of the
// same picture) put it at its baseline or its bottom when the alignment asks,
// so a quote's last line, at the foot of its frame, came out one line low
// and cut off. The text records are moved to where their top lies before the
// file is played: by the selected font's ascent for a baseline, by its whole
// height for a bottom. The font's ascent is not measured (the file names a
// face the reader may draw in another): the proportions of the Arial-metric
// faces drawing stands in with are used, as near as a line of text needs.
namespace wmfrecord {
constexpr quint16 SaveDc = 0x001E, RestoreDc = 0x0127, SetWindowExt = 0x020C, SetTextAlign = 0x012E,
                  SelectObject = 0x012D, DeleteObject = 0x01F0, TextOut = 0x0521, ExtTextOut = 0x0A32,
                  CreateFont = 0x02FB;
/** The records that take a slot of the object table, in the lowest free one. */
constexpr quint16 MakesObject[] = {0x00F7, 0x01F9, 0x0142, 0x02FA, 0x02FB, 0x02FC, 0x06FF};
constexpr int AlignVertical = 0x0018, AlignBaseline = 0x0018, AlignBottom = 0x0008;
constexpr double Ascent = 0.905, Descent = 0.212; // of the em
} // namespace wmfrecord

qint16 at16(const QByteArray& b, qsizetype i)
{
    return qint16(quint16(quint8(b[i])) | quint16(quint8(b[i + 1])) << 8);
}

void put16(QByteArray& b, qsizetype i, int v)
{
    b[i] = char(v & 0xFF);
    b[i + 1] = char((v >> 8) & 0xFF);
}

/** A copy of the WMF with every baseline- or bottom-aligned text record moved to its top. */
QByteArray TextAtItsTop(const QByteArray& wmf)
{
    using namespace wmfrecord;
    QByteArray out = wmf;
    qsizetype at = 0;
    if (wmf.size() >= 22 && quint8(wmf[0]) == 0xD7 && quint8(wmf[1]) == 0xCD && quint8(wmf[2]) == 0xC6
        && quint8(wmf[3]) == 0x9A)
        at = 22; // the placeable header
    if (wmf.size() < at + 18)
        return out;
    at += qsizetype(quint16(at16(wmf, at + 2))) * 2; // the header's own size, in words
    struct State { int align = 0; int font = -1; int yDown = 1; };
    State dc;
    std::vector<State> saved;
    std::vector<int> objects; // per slot: the font's height, 0 for another object, -1 free
    std::vector<int> fontHeights;
    while (at + 6 <= wmf.size()) {
        const quint32 words = quint32(quint16(at16(wmf, at))) | quint32(quint16(at16(wmf, at + 2))) << 16;
        const quint16 function = quint16(at16(wmf, at + 4));
        if (words < 3 || function == 0 || qint64(words) * 2 > wmf.size() - at)
            break;
        const qsizetype p = at + 6, end = at + qsizetype(words) * 2;
        const auto param = [&](qsizetype i) { return p + i + 2 <= end ? int(at16(wmf, p + i)) : 0; };
        if (std::find(std::begin(MakesObject), std::end(MakesObject), function) != std::end(MakesObject)) {
            const auto free = std::find(objects.begin(), objects.end(), -1);
            const int height = function == CreateFont ? param(0) : 0;
            if (free == objects.end())
                objects.push_back(height);
            else
                *free = height;
        } else if (function == DeleteObject) {
            const int slot = param(0);
            if (slot >= 0 && slot < int(objects.size()))
                objects[slot] = -1;
        } else if (function == SelectObject) {
            const int slot = param(0);
            if (slot >= 0 && slot < int(objects.size()) && objects[slot] != 0 && objects[slot] != -1)
                dc.font = objects[slot];
        } else if (function == SetTextAlign) {
            dc.align = param(0);
        } else if (function == SetWindowExt) {
            dc.yDown = param(0) < 0 ? -1 : 1;
        } else if (function == SaveDc) {
            if (saved.size() < 1000)
                saved.push_back(dc);
        } else if (function == RestoreDc) {
            if (!saved.empty()) {
                dc = saved.back();
                saved.pop_back();
            }
        } else if ((function == TextOut || function == ExtTextOut) && dc.font != -1 && dc.font != 0
                   && (dc.align & AlignVertical) != 0) {
            // A negative height is the em; a positive one the cell, ascent and descent.
            const double em = dc.font < 0 ? -dc.font : dc.font / (Ascent + Descent);
            const bool baseline = (dc.align & AlignVertical) == AlignBaseline;
            const int up = int(std::lround(em * (baseline ? Ascent : Ascent + Descent))) * dc.yDown;
            qsizetype y = -1;
            if (function == ExtTextOut)
                y = p;
            else if (const int count = param(0); count >= 0)
                y = p + 2 + ((qsizetype(count) + 1) / 2) * 2;
            if (y >= 0 && y + 2 <= end)
                put16(out, y, std::clamp(int(at16(wmf, y)) - up, -32768, 32767));
        }
        at = end;
    }
    return out;
}

int collect(void* context, char* bytes, int length)
{
    static_cast<QByteArray*>(context)->append(bytes, length);
    return length;
}

/** libwmf's reader started ahead by PrepareWmfReader, for the next WMF drawn. */
wmfAPI* prepared = nullptr;

/** libwmf's reader with its raster device; nullptr when it cannot start. */
wmfAPI* startReader()
{
    wmfAPI_Options options{};
    options.function = wmf_gd_function;
    wmfAPI* api = nullptr;
    const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    if (wmf_api_create(&api, flags, &options) != wmf_E_None) {
        if (api)
            wmf_api_destroy(api);
        return nullptr;
    }
    return api;
}

QByteArray wmfPicture(const QByteArray& bytes, QSize box, QString& error)
{
    wmfAPI* api = std::exchange(prepared, nullptr);
    if (!api)
        api = startReader();
    if (!api) {
        error = QStringLiteral("The metafile reader could not start.");
        return {};
    }
    QByteArray drawn;
    QSize size;
    QByteArray input = TextAtItsTop(bytes); // libwmf reads from a buffer it may not own
    wmf_gd_t* device = WMF_GD_GetData(api);
    wmfD_Rect frame{};
    unsigned int width = 0, height = 0;
    if (!(device->flags & WMF_GD_SUPPORTS_PNG)) {
        error = QStringLiteral("The metafile reader was built without PNG.");
    } else if (wmf_mem_open(api, reinterpret_cast<unsigned char*>(input.data()), long(input.size())) != wmf_E_None) {
        error = QStringLiteral("It is not a Windows metafile.");
    } else {
        if (wmf_scan(api, 0, &frame) != wmf_E_None
            || wmf_display_size(api, &width, &height, DotsPerInch, DotsPerInch) != wmf_E_None || width == 0
            || height == 0) {
            error = QStringLiteral("It is not a Windows metafile.");
        } else {
            // A placeable metafile names its frame, as Windows shows it; the
            // records' own extent leaves out what lies beyond the last
            // measured item (text libwmf measures short), so the frame wins.
            const wmfPlaceableMetaHeader& placed = api->PlaceableMetaHeader;
            if (api->File->placeable && placed.Inch > 0 && placed.Right > placed.Left && placed.Bottom > placed.Top) {
                const float points = 72.0f / float(placed.Inch); // the scan's units
                frame.TL.x = float(placed.Left) * points;
                frame.TL.y = float(placed.Top) * points;
                frame.BR.x = float(placed.Right) * points;
                frame.BR.y = float(placed.Bottom) * points;
            }
            size = fitted(QSizeF(width, height), box);
            device->type = wmf_gd_png;
            device->flags |= WMF_GD_OUTPUT_MEMORY | WMF_GD_OWN_BUFFER;
            device->sink.context = &drawn;
            device->sink.function = collect;
            device->bbox = frame;
            device->width = unsigned(size.width() * WmfOversampling);
            device->height = unsigned(size.height() * WmfOversampling);
            if (wmf_play(api, 0, &frame) != wmf_E_None) {
                drawn.clear();
                error = QStringLiteral("The Windows metafile could not be drawn.");
            }
        }
        wmf_mem_close(api);
    }
    wmf_api_destroy(api);
    if (drawn.isEmpty())
        return {};
    const QImage large = QImage::fromData(drawn, "PNG");
    if (large.isNull()) {
        error = QStringLiteral("The Windows metafile could not be drawn.");
        return {};
    }
    return png(onWhite(large.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), box));
}

QByteArray emfPicture(const QByteArray& bytes, QSize box, QString& error)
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
    const QSize size = fitted(natural, box);
    QImage image(box, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    renderer.render(&painter, QRectF(QPointF((box.width() - size.width()) / 2.0, (box.height() - size.height()) / 2.0), size));
    painter.end();
    return png(image);
}

} // namespace

namespace metafiledrawer {

void PrepareWmfReader()
{
    if (!prepared)
        prepared = startReader();
    if (!prepared)
        return;
    // libwmf opens a font's file the first time a name maps to it: each
    // name of its tables, in each weight and slant, maps to the file it
    // will be drawn with (a name of neither maps to Times, loaded here too).
    auto* fonts = static_cast<wmfFontData*>(prepared->font_data);
    const auto* map = fonts ? static_cast<wmfFontmapData*>(fonts->user_data) : nullptr;
    if (!map || !fonts->map)
        return;
    auto load = [&](char* name) {
        for (U16 weight : {400, 700})
            for (U8 italic : {0, 1}) {
                wmfFont font{};
                font.lfFaceName = name;
                font.lfWeight = weight;
                font.lfItalic = italic;
                fonts->map(prepared, &font);
            }
    };
    for (const wmfFontMap* f = map->wmf; f && f->name; ++f)
        load(f->name);
    for (const wmfMapping* f = map->sub; f && f->name; ++f)
        load(f->name);
}

QByteArray Draw(const QByteArray& bytes, platform::MetafileKind kind, QSize box, QString& error)
{
    if (box.width() < 1 || box.height() < 1 || box.width() > LargestSide || box.height() > LargestSide) {
        error = QStringLiteral("The picture's size is out of range.");
        return {};
    }
    return kind == platform::MetafileKind::Wmf ? wmfPicture(bytes, box, error) : emfPicture(bytes, box, error);
}

} // namespace metafiledrawer
