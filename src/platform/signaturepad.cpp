/*
 * Links the program to one open pad and converts page bitmaps to and from the bytes a pad's screen
 * takes. PadTablet gets its connection from the driver in usbConnect, hooks into its events, and
 * passes pad calls through open(), which throws while nothing is connected. resizeAndFlatten reads
 * a BMP into RGB rows, fits the chosen area to the screen and packs it; decodePadImage unpacks
 * such data into a page. The two must agree on row length and bit order.
 */
#include "platform/signaturepad.h"

#include <algorithm>

namespace platform {

std::unique_ptr<PadConnection> NoPads::usbConnect(const PadUsbDevice&, bool)
{
    throw PadError(QStringLiteral("The signature pad is not attached."));
}

void PadTablet::usbConnect(const PadUsbDevice& device, bool exclusiveLock)
{
    // Held in a local until the handlers are set, so a driver that throws or returns null leaves
    // m_connection untouched.
    std::unique_ptr<PadConnection> c = m_driver.usbConnect(device, exclusiveLock);
    if (!c)
        throw PadError(QStringLiteral("The signature pad could not be opened."));
    // The handler captures this, which works because a tablet cannot be copied. onPenData is
    // looked up at each event, so it may be set or replaced after connecting.
    c->penData = [this](const PenData& d) {
        if (onPenData)
            onPenData(*this, d);
    };
    c->reportError = [this](const PadReportException& e) {
        if (onGetReportException)
            onGetReportException(*this, e);
    };
    m_connection = std::move(c);
}

PadConnection& PadTablet::open()
{
    if (!m_connection)
        throw PadError(QStringLiteral("The signature pad is not connected."));
    return *m_connection;
}

std::uint32_t PadPage::pixel(int x, int y) const
{
    // A pixel outside the page reads as 0, the same value as black.
    if (x < 0 || y < 0 || x >= width || y >= height)
        return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(rgb.constData()) + (qsizetype(y) * width + x) * 3;
    return (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
}

namespace {

// Reads a little-endian number from its last byte down: 36 00 00 00 (hex) gives 54. The caller
// must make sure the bytes exist; the std::uint8_t cast stops bytes above 0x7F from being
// sign-extended.
std::uint32_t readLe(const QByteArray& b, qsizetype at, int bytes)
{
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | std::uint8_t(b[at + i]);
    return v;
}

/** The pixels of an uncompressed 24-bit BMP file, rows from the top, RGB. */
PadPage readBmp24(const QByteArray& file)
{
    const QString bad = QStringLiteral("The page image is not a 24-bit bitmap.");
    // 54 bytes are the 14-byte file header and the 40-byte info header, so the fixed-position
    // reads below stay inside the file.
    if (file.size() < 54 || file[0] != 'B' || file[1] != 'M')
        throw PadError(bad);
    const std::uint32_t offset = readLe(file, 10, 4);
    const std::uint32_t headerSize = readLe(file, 14, 4);
    const auto width = std::int32_t(readLe(file, 18, 4));
    const auto rawHeight = std::int32_t(readLe(file, 22, 4));
    const std::uint32_t bits = readLe(file, 28, 2);
    const std::uint32_t compression = readLe(file, 30, 4);
    // The limit of 16384 on each side keeps the size arithmetic small and makes negating a
    // negative height well defined.
    if (headerSize < 40 || bits != 24 || compression != 0 || width <= 0 || rawHeight == 0 || width > 0x4000
        || rawHeight > 0x4000 || rawHeight < -0x4000)
        throw PadError(bad);
    const bool topDown = rawHeight < 0;
    const int height = topDown ? -rawHeight : rawHeight;
    // BMP rows are padded to a multiple of four bytes: 3 pixels take 9 bytes, stored as 12.
    const qsizetype stride = (qsizetype(width) * 3 + 3) & ~qsizetype(3);
    if (offset < 54 || qsizetype(offset) + stride * height > file.size())
        throw PadError(bad);
    PadPage page;
    page.width = width;
    page.height = height;
    page.rgb.resize(qsizetype(width) * height * 3);
    auto* out = reinterpret_cast<unsigned char*>(page.rgb.data());
    const auto* in = reinterpret_cast<const unsigned char*>(file.constData()) + offset;
    for (int y = 0; y < height; ++y) {
        // A positive height means the bottom row is stored first, so with 10 rows, y = 0 reads
        // stored row 9.
        const unsigned char* row = in + stride * (topDown ? y : height - 1 - y);
        unsigned char* o = out + qsizetype(y) * width * 3;
        for (int x = 0; x < width; ++x) {
            // BMP stores blue, green, red; swapping the outer two gives RGB.
            o[x * 3] = row[x * 3 + 2];
            o[x * 3 + 1] = row[x * 3 + 1];
            o[x * 3 + 2] = row[x * 3];
        }
    }
    return page;
}

// Weighted brightness below 128 of 255. The weights add up to 1000: pure red gives 76245 and is
// dark, pure green gives 149685 and is not.
bool dark(const unsigned char* rgb)
{
    return rgb[0] * 299 + rgb[1] * 587 + rgb[2] * 114 < 128 * 1000;
}

qsizetype monoStride(int width)
{
    return (qsizetype(width) + 7) / 8;
}

} // namespace

QByteArray resizeAndFlatten(const QByteArray& bitmapFile, int offsetX, int offsetY, int bitmapWidth,
                            int bitmapHeight, int screenWidth, int screenHeight, bool colour, int scaleMode,
                            std::uint32_t backgroundColour, int clipMode)
{
    if (scaleMode != 1 || clipMode != 0)
        throw PadError(QStringLiteral("The pad image can only be fitted to the screen."));
    if (screenWidth <= 0 || screenHeight <= 0)
        throw PadError(QStringLiteral("The pad has no screen."));
    const PadPage source = readBmp24(bitmapFile);
    if (offsetX < 0 || offsetY < 0 || bitmapWidth <= 0 || bitmapHeight <= 0
        || offsetX + bitmapWidth > source.width || offsetY + bitmapHeight > source.height)
        throw PadError(QStringLiteral("The page image is smaller than the area to be shown."));

    // Fit the area into the screen with its proportions kept, centred.
    int w = screenWidth, h = screenHeight;
    // Cross-multiplying compares the proportions without fractions. An area of 1000 x 500 on an
    // 800 x 480 screen is relatively wider (480000 > 400000), so w stays 800, h becomes 400 and
    // top is 40.
    if (qint64(bitmapWidth) * screenHeight > qint64(bitmapHeight) * screenWidth)
        h = int(qint64(bitmapHeight) * screenWidth / bitmapWidth);
    else
        w = int(qint64(bitmapWidth) * screenHeight / bitmapHeight);
    const int left = (screenWidth - w) / 2, top = (screenHeight - h) / 2;

    PadPage screen;
    screen.width = screenWidth;
    screen.height = screenHeight;
    screen.rgb.resize(qsizetype(screenWidth) * screenHeight * 3);
    auto* out = reinterpret_cast<unsigned char*>(screen.rgb.data());
    const auto* in = reinterpret_cast<const unsigned char*>(source.rgb.constData());
    const unsigned char bg[3] = {std::uint8_t(backgroundColour >> 16), std::uint8_t(backgroundColour >> 8),
                                 std::uint8_t(backgroundColour)};
    for (int y = 0; y < screenHeight; ++y) {
        for (int x = 0; x < screenWidth; ++x) {
            unsigned char* o = out + (qsizetype(y) * screenWidth + x) * 3;
            // A very thin area can round w or h down to 0. Every pixel then counts as border, so
            // the divisions below are not reached.
            if (x < left || x >= left + w || y < top || y >= top + h) {
                std::copy(bg, bg + 3, o);
                continue;
            }
            // Takes the nearest source pixel, rounding down. As x - left stays below w, the result
            // stays inside the area.
            const int sx = offsetX + int(qint64(x - left) * bitmapWidth / w);
            const int sy = offsetY + int(qint64(y - top) * bitmapHeight / h);
            const unsigned char* s = in + (qsizetype(sy) * source.width + sx) * 3;
            std::copy(s, s + 3, o);
        }
    }
    if (colour)
        return screen.rgb;

    const qsizetype stride = monoStride(screenWidth);
    QByteArray mono(stride * screenHeight, '\0');
    // The leftmost pixel is the highest bit: x = 10 sets 0x20 in the row's second byte. Light
    // pixels and the padding bits stay 0.
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x)
            if (dark(out + (qsizetype(y) * screenWidth + x) * 3))
                mono[y * stride + x / 8] = char(std::uint8_t(mono[y * stride + x / 8]) | (0x80 >> (x % 8)));
    return mono;
}

PadPage decodePadImage(std::uint8_t encodingMode, const QByteArray& data, int screenWidth, int screenHeight)
{
    PadPage page;
    page.width = screenWidth;
    page.height = screenHeight;
    const qsizetype pixels = qsizetype(screenWidth) * screenHeight;
    // Both colour encodings hold the same bytes and differ only in transfer, so the data becomes
    // the page unchanged.
    if (encodingMode == padencoding::Colour || encodingMode == padencoding::ColourBulk) {
        if (data.size() != pixels * 3)
            throw PadError(QStringLiteral("The image does not fit the pad's screen in colour."));
        page.rgb = data;
        return page;
    }
    if (encodingMode != padencoding::Monochrome)
        throw PadError(QStringLiteral("The pad does not know image encoding %1.").arg(encodingMode));
    const qsizetype stride = monoStride(screenWidth);
    if (data.size() != stride * screenHeight)
        throw PadError(QStringLiteral("The image does not fit the pad's screen in black and white."));
    // The page starts white and only set bits are painted black.
    page.rgb = QByteArray(pixels * 3, char(0xFF));
    auto* out = reinterpret_cast<unsigned char*>(page.rgb.data());
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x)
            if (std::uint8_t(data[y * stride + x / 8]) & (0x80 >> (x % 8)))
                std::fill_n(out + (qsizetype(y) * screenWidth + x) * 3, 3, std::uint8_t(0));
    return page;
}

std::uint16_t screenToTablet(int pixel, int screenSize, int tabletMax)
{
    if (screenSize <= 0 || pixel <= 0)
        return 0;
    // Rounds up so that scaling back with rounding down returns the same pixel. With 800 pixels
    // and a maximum of 10000, pixel 1 gives 13 (12.5 rounded up); 12 would scale back to 0.
    const qint64 t = (qint64(pixel) * tabletMax + screenSize - 1) / screenSize;
    // Pixels past the screen's edge are held at the tablet's maximum, itself capped to what 16
    // bits can carry.
    return std::uint16_t(std::min<qint64>(t, std::min(tabletMax, 0xFFFF)));
}

} // namespace platform
