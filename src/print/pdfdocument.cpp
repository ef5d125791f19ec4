#include "print/pdfdocument.h"

#include "print/bitmap.h"
#include "print/haru.h"
#include "print/printerror.h"
#include "platform/oneline.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace print {

namespace {

constexpr double kPointsPerPixel = 72.0 / 96.0;
constexpr double kUnderlineWidth = 0.5;
constexpr double kDefaultLineWidth = 0.5;

/** The TrueType file of a family in a style, found through fontconfig; PrintError when there is none. */
QString fontFile(const QString& family, bool bold, bool italic)
{
    FcPattern* pattern = FcPatternCreate();
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddString(pattern, FC_FONTFORMAT, reinterpret_cast<const FcChar8*>("TrueType"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    QString file;
    FcChar8* path = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
        file = QString::fromUtf8(reinterpret_cast<const char*>(path));
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    // libharu embeds TrueType outlines only.
    if (file.isEmpty() || !file.endsWith(QLatin1String(".ttf"), Qt::CaseInsensitive))
        throw PrintError(QStringLiteral("No TrueType font for %1 is installed.").arg(family));
    return file;
}

/** A TrueType file (and its face, for a collection) that has an outline for c, found through fontconfig. */
std::optional<std::pair<QString, int>> fontFileWith(char32_t c, bool bold)
{
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* wanted = FcCharSetCreate();
    FcCharSetAddChar(wanted, c);
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    std::optional<std::pair<QString, int>> found;
    // The best match need not have the character: the sorted list is walked to the first TrueType face that does.
    if (FcFontSet* set = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result)) {
        for (int i = 0; i < set->nfont && !found; ++i) {
            FcCharSet* chars = nullptr;
            FcChar8* path = nullptr;
            FcChar8* format = nullptr;
            int index = 0;
            if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &chars) != FcResultMatch
                || !FcCharSetHasChar(chars, c) || FcPatternGetString(set->fonts[i], FC_FILE, 0, &path) != FcResultMatch)
                continue;
            if (FcPatternGetString(set->fonts[i], FC_FONTFORMAT, 0, &format) != FcResultMatch
                || qstrcmp(reinterpret_cast<const char*>(format), "TrueType") != 0)
                continue;
            FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
            found = std::make_pair(QFile::decodeName(reinterpret_cast<const char*>(path)), index);
        }
        FcFontSetDestroy(set);
    }
    FcCharSetDestroy(wanted);
    FcPatternDestroy(pattern);
    return found;
}

HPDF_Date pdfDate(const QDateTime& when)
{
    const QDate d = when.date();
    const QTime t = when.time();
    HPDF_Date date{};
    date.year = d.year();
    date.month = d.month();
    date.day = d.day();
    date.hour = t.hour();
    date.minutes = t.minute();
    date.seconds = t.second();
    const int offset = when.offsetFromUtc() / 60;
    date.ind = offset == 0 ? 'Z' : (offset > 0 ? '+' : '-');
    date.off_hour = std::abs(offset) / 60;
    date.off_minutes = std::abs(offset) % 60;
    return date;
}

} // namespace

/** The canvas view of the current page: 1/96 inch from the top left. */
class PdfDocument::PageCanvas final : public Canvas
{
public:
    explicit PageCanvas(PdfDocument& doc) : m_doc(doc) {}

    void setFont(const Font& font) override { m_doc.setFont(font); }
    void textOut(int x, int y, const QString& text) override;
    void line(int x1, int y1, int x2, int y2) override
    {
        m_doc.line(px(x1), py(y1), px(x2), py(y2));
    }
    void rectangle(const QRect& r) override
    {
        m_doc.rectangle(px(r.left()), py(r.top() + r.height()), r.width() * kPointsPerPixel,
                        r.height() * kPointsPerPixel);
    }
    void setLineWidth(int width) override { m_doc.setLineWidth(width * kPointsPerPixel); }
    void whiteRectangle(const QRect& r) override
    {
        m_doc.whiteRectangle(px(r.left()), py(r.top() + r.height()), r.width() * kPointsPerPixel,
                             r.height() * kPointsPerPixel);
    }
    void fillRect(const QRect& r) override
    {
        m_doc.fillRectangle(px(r.left()), py(r.top() + r.height()), r.width() * kPointsPerPixel,
                            r.height() * kPointsPerPixel);
    }
    /** The page is laid out in 1/96 inch. */
    int dotsPerInchX() const override { return 96; }
    void stretchDraw(const QRect& r, const QImage& image) override;
    QSize pageSize() const override
    {
        return {int(std::lround(PageWidth / kPointsPerPixel)), int(std::lround(PageHeight / kPointsPerPixel))};
    }
    void newPage() override { m_doc.addPage(); }

private:
    static double px(int x) { return x * kPointsPerPixel; }
    static double py(int y) { return PageHeight - y * kPointsPerPixel; }

    PdfDocument& m_doc;
    int m_images = 0;
};

struct PdfDocument::Impl
{
    const Haru& api = haru();
    HPDF_Doc pdf = nullptr;
    HPDF_Page page = nullptr;
    int pages = 0;
    /** A font file loaded into the document, with the characters it has outlines for. */
    struct LoadedFont
    {
        HPDF_Font font = nullptr;
        FcCharSet* chars = nullptr; // owned by the hash; null when the file could not be read for them
    };

    Font font;
    LoadedFont inUse; // a copy: the hash moves its values as it grows
    QHash<QString, LoadedFont> fonts; // by file (and face)
    QHash<char32_t, HPDF_Font> fallbacks; // by character; null where no installed font has it
    QHash<QString, HPDF_Image> images;
    HPDF_STATUS error = HPDF_OK;
    HPDF_STATUS detail = 0;
    std::unique_ptr<PageCanvas> canvas;

    static void HPDF_STDCALL onError(HPDF_STATUS error, HPDF_STATUS detail, void* self)
    {
        // No exception may cross the library's C frames: the error is kept and raised by check().
        auto* impl = static_cast<Impl*>(self);
        if (impl->error == HPDF_OK) {
            impl->error = error;
            impl->detail = detail;
        }
    }

    void check(const char* what)
    {
        if (error == HPDF_OK)
            return;
        const QString message = QStringLiteral("The PDF document could not be written (%1: error 0x%2, %3).")
                                    .arg(QLatin1String(what))
                                    .arg(qulonglong(error), 4, 16, QLatin1Char('0'))
                                    .arg(qulonglong(detail));
        error = HPDF_OK;
        detail = 0;
        api.HPDF_ResetError(pdf);
        throw PrintError(message);
    }

    HPDF_Page current()
    {
        if (!page)
            throw PrintError(QStringLiteral("The PDF document has no page to draw on."));
        return page;
    }

    ~Impl()
    {
        for (const LoadedFont& f : std::as_const(fonts))
            if (f.chars)
                FcCharSetDestroy(f.chars);
    }

    LoadedFont loadFont(const Font& f)
    {
        return loadFile(fontFile(fontFamilyFor(f.name), f.bold, f.italic), 0);
    }

    /** The face of a font file (a collection's by its index) loaded into the document, once. */
    LoadedFont loadFile(const QString& file, int face)
    {
        const QString key = face == 0 ? file : file + QLatin1Char('#') + QString::number(face);
        if (auto known = fonts.find(key); known != fonts.end())
            return known.value();
        const QByteArray local = QFile::encodeName(file);
        const char* name = file.endsWith(QLatin1String(".ttc"), Qt::CaseInsensitive)
                               ? api.HPDF_LoadTTFontFromFile2(pdf, local.constData(), HPDF_UINT(face), HPDF_TRUE)
                               : api.HPDF_LoadTTFontFromFile(pdf, local.constData(), HPDF_TRUE);
        check("font");
        LoadedFont loaded;
        loaded.font = api.HPDF_GetFont(pdf, name, "UTF-8");
        check("font");
        int faces = 0;
        if (FcPattern* query = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(local.constData()), face, nullptr, &faces)) {
            FcCharSet* chars = nullptr;
            if (FcPatternGetCharSet(query, FC_CHARSET, 0, &chars) == FcResultMatch)
                loaded.chars = FcCharSetCopy(chars);
            FcPatternDestroy(query);
        }
        fonts.insert(key, loaded);
        return loaded;
    }

    /** A run of the text in one font. */
    struct Run
    {
        HPDF_Font font;
        QByteArray utf8;
    };

    /** The installed font that draws c where the current one has no outline for it; null when none has. */
    HPDF_Font fallbackFor(char32_t c)
    {
        if (auto known = fallbacks.find(c); known != fallbacks.end())
            return known.value();
        HPDF_Font found = nullptr;
        if (const auto file = fontFileWith(c, font.bold)) {
            const LoadedFont loaded = loadFile(file->first, file->second);
            if (loaded.chars && FcCharSetHasChar(loaded.chars, c))
                found = loaded.font;
        }
        fallbacks.insert(c, found);
        return found;
    }

    /**
     * The text as the fonts can draw it, in runs of one font each: on one
     * line (a line break a blank, no control character drawn), a character
     * the current font has no outline for drawn in an installed font that
     * has one, and, where no font has or beyond the first plane (an emoji), as
     * "?", the mark the files use for a character they cannot hold: left to
     * the font it would be left out of the page without a sign.
     */
    std::vector<Run> runs(const QString& text)
    {
        std::vector<Run> out;
        const FcCharSet* chars = inUse.chars;
        QString part;
        HPDF_Font partFont = inUse.font;
        const auto flush = [&] {
            if (!part.isEmpty())
                out.push_back({partFont, part.toUtf8()});
            part.clear();
        };
        for (const char32_t c : platform::OneLine(text).toUcs4()) {
            HPDF_Font f = inUse.font;
            char32_t drawn = c;
            if (chars && !FcCharSetHasChar(chars, c)) {
                // The library writes characters of the first plane only: beyond it, no font can help.
                if (HPDF_Font other = c <= 0xFFFF ? fallbackFor(c) : nullptr)
                    f = other;
                else
                    drawn = U'?';
            }
            if (f != partFont) {
                flush();
                partFont = f;
            }
            part += QString::fromUcs4(&drawn, 1);
        }
        flush();
        return out;
    }

    /** The width of the runs in points at the current size. */
    double width(const std::vector<Run>& parts)
    {
        HPDF_Page p = current();
        double w = 0;
        for (const Run& r : parts) {
            if (r.font != inUse.font)
                api.HPDF_Page_SetFontAndSize(p, r.font, HPDF_REAL(font.size));
            w += api.HPDF_Page_TextWidth(p, r.utf8.constData());
            if (r.font != inUse.font)
                api.HPDF_Page_SetFontAndSize(p, inUse.font, HPDF_REAL(font.size));
        }
        check("text");
        return w;
    }

    void applyFont()
    {
        HPDF_Page p = current();
        api.HPDF_Page_SetFontAndSize(p, inUse.font, HPDF_REAL(font.size));
        api.HPDF_Page_SetTextLeading(p, HPDF_REAL(font.size));
        check("font");
    }

    void registerImage(const QString& name, const QImage& picture)
    {
        const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
        if (rgb.isNull())
            throw PrintError(QStringLiteral("The picture %1 is empty.").arg(name));
        QByteArray raw;
        raw.reserve(qsizetype(rgb.width()) * rgb.height() * 3);
        for (int y = 0; y < rgb.height(); ++y)
            raw.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), qsizetype(rgb.width()) * 3);
        HPDF_Image image = api.HPDF_LoadRawImageFromMem(pdf, reinterpret_cast<const HPDF_BYTE*>(raw.constData()),
                                                        HPDF_UINT(rgb.width()), HPDF_UINT(rgb.height()),
                                                        HPDF_CS_DEVICE_RGB, 8);
        check("image");
        images.insert(name, image);
    }
};

PdfDocument::PdfDocument(const PdfInfo& info) : d(std::make_unique<Impl>())
{
    d->pdf = d->api.HPDF_New(&Impl::onError, d.get());
    if (!d->pdf)
        throw PrintError(QStringLiteral("The PDF document could not be created."));
    d->api.HPDF_SetCompressionMode(d->pdf, HPDF_COMP_NONE);
    d->api.HPDF_UseUTFEncodings(d->pdf);
    d->api.HPDF_SetInfoAttr(d->pdf, HPDF_INFO_AUTHOR, info.author.toUtf8().constData());
    d->api.HPDF_SetInfoAttr(d->pdf, HPDF_INFO_CREATOR, info.creator.toUtf8().constData());
    if (info.created.isValid()) {
        const HPDF_Date date = pdfDate(info.created);
        d->api.HPDF_SetInfoDateAttr(d->pdf, HPDF_INFO_CREATION_DATE, date);
    }
    d->check("document");
    d->canvas = std::make_unique<PageCanvas>(*this);
}

PdfDocument::~PdfDocument()
{
    if (d->pdf)
        d->api.HPDF_Free(d->pdf);
}

void PdfDocument::addPage()
{
    d->page = d->api.HPDF_AddPage(d->pdf);
    d->check("page");
    d->api.HPDF_Page_SetSize(d->page, HPDF_PAGE_SIZE_A4, HPDF_PAGE_PORTRAIT);
    ++d->pages;
    setFont(Font{});
    setLineWidth(kDefaultLineWidth);
}

int PdfDocument::pageCount() const
{
    return d->pages;
}

void PdfDocument::setFont(const Font& font)
{
    d->inUse = d->loadFont(font);
    d->font = font;
    d->applyFont();
}

const Font& PdfDocument::font() const
{
    return d->font;
}

void PdfDocument::textOut(double x, double y, const QString& text)
{
    HPDF_Page p = d->current();
    std::vector<Impl::Run> runs = d->runs(text);
    double w = d->width(runs);
    if (x + w > PageWidth - TextMargin) {
        // A stored value too long for its place is cut at the page's edge, not drawn past it.
        const QString shown = platform::OneLine(text);
        qsizetype fits = 0, over = shown.size();
        while (over - fits > 1) {
            const qsizetype mid = (fits + over) / 2;
            if (x + d->width(d->runs(shown.left(mid))) <= PageWidth - TextMargin)
                fits = mid;
            else
                over = mid;
        }
        if (fits > 0 && shown[fits - 1].isHighSurrogate())
            --fits;
        runs = d->runs(shown.left(fits));
        w = d->width(runs);
    }
    double at = x;
    for (const Impl::Run& r : runs) {
        if (r.font != d->inUse.font)
            d->api.HPDF_Page_SetFontAndSize(p, r.font, HPDF_REAL(d->font.size));
        d->api.HPDF_Page_BeginText(p);
        d->api.HPDF_Page_TextOut(p, HPDF_REAL(at), HPDF_REAL(y), r.utf8.constData());
        d->api.HPDF_Page_EndText(p);
        at += d->api.HPDF_Page_TextWidth(p, r.utf8.constData());
        if (r.font != d->inUse.font)
            d->api.HPDF_Page_SetFontAndSize(p, d->inUse.font, HPDF_REAL(d->font.size));
    }
    d->check("text");
    if (d->font.underline && w > 0) {
        // Under the baseline by a tenth of the size, as wide as the text.
        const double under = y - d->font.size / 10;
        const HPDF_REAL width = d->api.HPDF_Page_GetLineWidth(p);
        d->api.HPDF_Page_SetLineWidth(p, HPDF_REAL(kUnderlineWidth));
        line(x, under, x + w, under);
        d->api.HPDF_Page_SetLineWidth(p, width);
        d->check("text");
    }
}

double PdfDocument::textWidth(const QString& text) const
{
    return d->width(d->runs(text));
}

void PdfDocument::setLineWidth(double width)
{
    d->api.HPDF_Page_SetLineWidth(d->current(), HPDF_REAL(width));
    d->check("line");
}

void PdfDocument::line(double x1, double y1, double x2, double y2)
{
    HPDF_Page p = d->current();
    d->api.HPDF_Page_MoveTo(p, HPDF_REAL(x1), HPDF_REAL(y1));
    d->api.HPDF_Page_LineTo(p, HPDF_REAL(x2), HPDF_REAL(y2));
    d->api.HPDF_Page_Stroke(p);
    d->check("line");
}

void PdfDocument::rectangle(double x, double y, double width, double height)
{
    HPDF_Page p = d->current();
    d->api.HPDF_Page_Rectangle(p, HPDF_REAL(x), HPDF_REAL(y), HPDF_REAL(width), HPDF_REAL(height));
    d->api.HPDF_Page_Stroke(p);
    d->check("rectangle");
}

void PdfDocument::fillRectangle(double x, double y, double width, double height)
{
    HPDF_Page p = d->current();
    d->api.HPDF_Page_SetRGBFill(p, 0, 0, 0);
    d->api.HPDF_Page_Rectangle(p, HPDF_REAL(x), HPDF_REAL(y), HPDF_REAL(width), HPDF_REAL(height));
    d->api.HPDF_Page_Fill(p);
    d->check("rectangle");
}

void PdfDocument::whiteRectangle(double x, double y, double width, double height)
{
    HPDF_Page p = d->current();
    d->api.HPDF_Page_SetRGBFill(p, 1, 1, 1);
    d->api.HPDF_Page_Rectangle(p, HPDF_REAL(x), HPDF_REAL(y), HPDF_REAL(width), HPDF_REAL(height));
    d->api.HPDF_Page_FillStroke(p);
    // The fill colour is also the colour of text.
    d->api.HPDF_Page_SetRGBFill(p, 0, 0, 0);
    d->check("rectangle");
}

void PdfDocument::addImage(const QString& name, const Bitmap& bitmap)
{
    d->registerImage(name, bitmap.image());
}

void PdfDocument::addImageFile(const QString& name, const QString& localPath)
{
    d->registerImage(name, Bitmap::load(localPath).image());
}

void PdfDocument::drawImage(const QString& name, double x, double y, double width, double height)
{
    const HPDF_Image image = d->images.value(name);
    if (!image)
        throw PrintError(QStringLiteral("The PDF document has no image named %1.").arg(name));
    d->api.HPDF_Page_DrawImage(d->current(), image, HPDF_REAL(x), HPDF_REAL(y), HPDF_REAL(width), HPDF_REAL(height));
    d->check("image");
}

Canvas& PdfDocument::canvas()
{
    return *d->canvas;
}

QByteArray PdfDocument::bytes()
{
    d->api.HPDF_SaveToStream(d->pdf);
    d->check("save");
    QByteArray bytes(qsizetype(d->api.HPDF_GetStreamSize(d->pdf)), Qt::Uninitialized);
    HPDF_UINT32 size = HPDF_UINT32(bytes.size());
    d->api.HPDF_ResetStream(d->pdf);
    d->api.HPDF_ReadFromStream(d->pdf, reinterpret_cast<HPDF_BYTE*>(bytes.data()), &size);
    // The end of the stream is reported as an error; anything else is one.
    if (d->error == HPDF_STREAM_EOF) {
        d->error = HPDF_OK;
        d->api.HPDF_ResetError(d->pdf);
    }
    d->check("save");
    bytes.truncate(qsizetype(size));
    return bytes;
}

QByteArray PdfDocument::save(const QString& localPath)
{
    const QByteArray bytes = this->bytes();
    QDir().mkpath(QFileInfo(localPath).absolutePath());
    QFile file(localPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() ||
        !file.flush())
        throw PrintError(QStringLiteral("Cannot write %1: %2").arg(localPath, file.errorString()));
    return bytes;
}

void PdfDocument::PageCanvas::textOut(int x, int y, const QString& text)
{
    // The toolkit places text by the top of its cell: the baseline is the ascent below.
    const double ascent = m_doc.d->api.HPDF_Font_GetAscent(m_doc.d->inUse.font) * m_doc.font().size / 1000.0;
    m_doc.textOut(px(x), py(y) - ascent, text);
}

void PdfDocument::PageCanvas::stretchDraw(const QRect& r, const QImage& image)
{
    const QString name = QStringLiteral("canvas%1").arg(++m_images);
    m_doc.d->registerImage(name, image);
    m_doc.drawImage(name, px(r.left()), py(r.top() + r.height()), r.width() * kPointsPerPixel,
                    r.height() * kPointsPerPixel);
}

QStringList WrapText(const PdfDocument& doc, const QString& text, double width)
{
    if (doc.textWidth(text) <= width)
        return {text};
    QStringList lines;
    QString current;
    const auto fits = [&](const QString& t) { return doc.textWidth(t) <= width; };
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString joined = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
        if (fits(joined)) {
            current = joined;
            continue;
        }
        if (!current.isEmpty())
            lines << current;
        current = word;
        // A word wider than the line is cut where it reaches the edge.
        while (!fits(current)) {
            qsizetype n = current.size() - 1;
            while (n > 1 && !fits(current.left(n)))
                --n;
            lines << current.left(n);
            current = current.mid(n);
        }
    }
    if (!current.isEmpty() || lines.isEmpty())
        lines << current;
    return lines;
}

QRectF PdfTextFlow::boxOf(double x, double y, const QString& text) const
{
    // The font's ascent above the baseline and its descent below, with a little to spare.
    const double size = m_doc.font().size;
    return QRectF(x, y - 0.25 * size, m_doc.textWidth(text), 1.2 * size);
}

bool PdfTextFlow::meetsTaken(const QRectF& box) const
{
    for (const QRectF& taken : m_taken)
        if (box.intersects(taken))
            return true;
    return false;
}

void PdfTextFlow::nextPage()
{
    const Font font = m_doc.font();
    m_doc.addPage();
    m_doc.setFont(font);
    m_taken = m_reserved;
    m_lastAt.clear();
    ++m_pagesAdded;
}

double PdfTextFlow::line(double x, double y, const QString& text)
{
    const double width = PdfDocument::PageWidth - RightMargin - x;
    // On a page the flow added, a line keeps its distance to the lines before it.
    const double wanted = std::min(y + m_shift, m_pagesAdded > 0 ? TopOfNextPage : y);
    for (const QString& part : WrapText(m_doc, text, width)) {
        y = wanted;
        for (const auto& [left, last] : m_lastAt)
            if (left == x)
                y = std::min(y, last - m_step);
        QRectF box = boxOf(x, y, part);
        while (!part.isEmpty() && meetsTaken(box) && box.top() >= BottomMargin) {
            y -= m_step;
            box = boxOf(x, y, part);
        }
        if (box.top() < BottomMargin) {
            nextPage();
            m_shift += TopOfNextPage - y;
            y = TopOfNextPage;
            box = boxOf(x, y, part);
        }
        if (!part.isEmpty()) {
            m_doc.textOut(x, y, part);
            m_taken.push_back(box);
        }
        auto at = std::find_if(m_lastAt.begin(), m_lastAt.end(), [x](const auto& e) { return e.first == x; });
        if (at == m_lastAt.end())
            m_lastAt.emplace_back(x, y);
        else
            at->second = y;
        m_last = y;
    }
    return m_last;
}

} // namespace print
