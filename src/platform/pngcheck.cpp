#include "platform/pngcheck.h"

#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <memory>
#include <span>

namespace platform {

namespace {

/** The channels of a colour type at a bit depth, or 0 when the two do not go together. */
int channelsOf(int colourType, int bitDepth)
{
    const auto depthIn = [bitDepth](std::initializer_list<int> depths) {
        return std::find(depths.begin(), depths.end(), bitDepth) != depths.end();
    };
    switch (colourType) {
    case 0: return depthIn({1, 2, 4, 8, 16}) ? 1 : 0; // grey
    case 2: return depthIn({8, 16}) ? 3 : 0;          // red, green, blue
    case 3: return depthIn({1, 2, 4, 8}) ? 1 : 0;     // palette index
    case 4: return depthIn({8, 16}) ? 2 : 0;          // grey and alpha
    case 6: return depthIn({8, 16}) ? 4 : 0;          // red, green, blue and alpha
    default: return 0;
    }
}

/** An interlace pass: the first column and row it takes and the steps between them. */
struct Pass
{
    quint32 x0, y0, dx, dy;
};
constexpr Pass Whole[] = {{0, 0, 1, 1}};
constexpr Pass Adam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                          {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};

std::span<const Pass> passesOf(bool interlaced)
{
    return interlaced ? std::span<const Pass>(Adam7) : std::span<const Pass>(Whole);
}

quint32 taken(quint32 size, quint32 first, quint32 step) { return size > first ? (size - first + step - 1) / step : 0; }

/** The filtered rows of a picture in the order its image data holds them: each its filter byte and pixels. */
class Rows
{
public:
    Rows(quint32 width, quint32 height, int bitsPerPixel, bool interlaced)
        : m_width(width)
        , m_height(height)
        , m_bits(bitsPerPixel)
        , m_passes(passesOf(interlaced))
    {
    }

    /** The next row's length, or false after the last. */
    bool next(qint64& length)
    {
        while (m_left == 0) {
            if (++m_pass >= m_passes.size())
                return false;
            const Pass& p = m_passes[m_pass];
            const quint32 columns = taken(m_width, p.x0, p.dx);
            m_left = columns == 0 ? 0 : taken(m_height, p.y0, p.dy);
            m_length = 1 + (qint64(columns) * m_bits + 7) / 8;
        }
        --m_left;
        length = m_length;
        return true;
    }

private:
    quint32 m_width, m_height;
    int m_bits;
    std::span<const Pass> m_passes;
    std::size_t m_pass = std::size_t(-1);
    quint32 m_left = 0;
    qint64 m_length = 0;
};

/** The image data inflated no further than its declared size and one byte, its rows' filter bytes checked. */
class Inflater
{
public:
    Inflater(qint64 needed, Rows rows)
        : m_needed(needed)
        , m_rows(rows)
    {
        std::memset(&m_zs, 0, sizeof m_zs);
        m_ready = inflateInit(&m_zs) == Z_OK;
    }
    ~Inflater()
    {
        if (m_ready)
            inflateEnd(&m_zs);
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    /** Feeds one IDAT chunk's data; Sound while nothing is wrong yet. */
    PngImageData feed(const uchar* data, quint32 size)
    {
        if (!m_ready)
            return PngImageData::Damaged;
        if (size == 0)
            return PngImageData::Sound;
        if (m_ended)
            return PngImageData::Damaged; // data after the stream's end
        m_zs.next_in = const_cast<uchar*>(data);
        m_zs.avail_in = size;
        while (m_zs.avail_in > 0) {
            // Never more out than the size needs and the one byte that shows it is too much.
            const qint64 room = std::min<qint64>(qint64(m_out.size()), m_needed + 1 - m_inflated);
            m_zs.next_out = m_out.data();
            m_zs.avail_out = uInt(room);
            const int z = inflate(&m_zs, Z_NO_FLUSH);
            const qint64 produced = room - qint64(m_zs.avail_out);
            m_inflated += produced;
            if (m_inflated > m_needed)
                return PngImageData::TooMuch;
            if (!filtersKnown(produced))
                return PngImageData::Damaged;
            if (z == Z_STREAM_END) {
                m_ended = true;
                return m_zs.avail_in == 0 ? PngImageData::Sound : PngImageData::Damaged;
            }
            if (z == Z_BUF_ERROR && produced == 0)
                break;
            if (z != Z_OK && z != Z_BUF_ERROR)
                return PngImageData::Damaged;
        }
        return PngImageData::Sound;
    }

    /** After the last chunk. */
    PngImageData end() const
    {
        if (m_inflated < m_needed)
            return PngImageData::TooLittle;
        return m_ended ? PngImageData::Sound : PngImageData::Damaged;
    }

private:
    /** Whether each row begun in the bytes just produced starts with a filter PNG knows (0 to 4). */
    bool filtersKnown(qint64 produced)
    {
        qint64 at = 0;
        while (at < produced) {
            if (m_leftInRow == 0) {
                qint64 length = 0;
                if (!m_rows.next(length) || m_out[std::size_t(at)] > 4)
                    return false;
                m_leftInRow = length - 1;
                ++at;
                continue;
            }
            const qint64 skip = std::min(m_leftInRow, produced - at);
            m_leftInRow -= skip;
            at += skip;
        }
        return true;
    }

    qint64 m_needed;
    Rows m_rows;
    z_stream m_zs;
    bool m_ready = false, m_ended = false;
    qint64 m_inflated = 0, m_leftInRow = 0;
    std::array<uchar, 64 * 1024> m_out{};
};

bool isLetters(const char* type)
{
    return std::all_of(type, type + 4, [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

} // namespace

qint64 PngFilteredBytes(quint32 width, quint32 height, int bitDepth, int colourType, int interlace)
{
    const int channels = channelsOf(colourType, bitDepth);
    constexpr quint32 Largest = 0x7fffffffU; // the most a PNG's width or height may be
    if (channels == 0 || width == 0 || height == 0 || width > Largest || height > Largest
        || (interlace != 0 && interlace != 1))
        return 0;
    // At most 2^31 rows of at most 2^34 bytes each: a sum past 64 bits is the largest there is.
    constexpr qint64 Most = std::numeric_limits<qint64>::max();
    qint64 total = 0;
    for (const Pass& p : passesOf(interlace == 1)) {
        const quint32 columns = taken(width, p.x0, p.dx);
        const quint32 lines = columns == 0 ? 0 : taken(height, p.y0, p.dy);
        const qint64 length = 1 + (qint64(columns) * channels * bitDepth + 7) / 8;
        if (lines > 0 && length > (Most - total) / qint64(lines))
            return Most;
        total += qint64(lines) * length;
    }
    return total;
}

PngImageData CheckPngImageData(const QByteArray& png)
{
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    if (!png.startsWith(signature))
        return PngImageData::Damaged;
    const auto* bytes = reinterpret_cast<const uchar*>(png.constData());
    const qint64 size = png.size();

    qint64 needed = 0, compressed = 0, compressedBound = 0;
    int colourType = 0;
    bool palette = false, ended = false;
    enum { NoData, InData, AfterData } data = NoData;
    std::unique_ptr<Inflater> inflater;
    for (qint64 at = signature.size(); at < size;) {
        if (ended || size - at < 12)
            return PngImageData::Damaged; // bytes after IEND, or a chunk cut short
        const quint32 length = qFromBigEndian<quint32>(bytes + at);
        const char* type = reinterpret_cast<const char*>(bytes + at + 4);
        if (length > 0x7fffffffU || qint64(length) > size - at - 12 || !isLetters(type))
            return PngImageData::Damaged;
        const uchar* body = bytes + at + 8;
        if (quint32(crc32(0, bytes + at + 4, uInt(length) + 4)) != qFromBigEndian<quint32>(body + length))
            return PngImageData::Damaged;
        const QByteArray name(type, 4);
        const bool first = at == signature.size();
        at += 12 + qint64(length);

        if (first != (name == "IHDR"))
            return PngImageData::Damaged;
        if (data == InData && name != "IDAT")
            data = AfterData;
        if (name == "IHDR") {
            if (length != 13 || body[10] != 0 || body[11] != 0) // deflate and the one filter method
                return PngImageData::Damaged;
            const quint32 width = qFromBigEndian<quint32>(body), height = qFromBigEndian<quint32>(body + 4);
            const int bitDepth = body[8], interlace = body[12];
            colourType = body[9];
            needed = PngFilteredBytes(width, height, bitDepth, colourType, interlace);
            if (needed == 0)
                return PngImageData::Damaged;
            // No encoder writes more than deflate's bound for the data (all of it stored).
            compressedBound = qint64(compressBound(uLong(std::min<qint64>(needed, 1 << 30)))) + 1024;
            const int channels = channelsOf(colourType, bitDepth);
            inflater = std::make_unique<Inflater>(needed, Rows(width, height, channels * bitDepth, interlace == 1));
        } else if (name == "PLTE") {
            if (palette || data != NoData || length == 0 || length % 3 != 0 || length > 768 || colourType == 0
                || colourType == 4)
                return PngImageData::Damaged;
            palette = true;
        } else if (name == "IDAT") {
            if (data == AfterData || (colourType == 3 && !palette))
                return PngImageData::Damaged;
            data = InData;
            compressed += length;
            if (compressed > compressedBound)
                return PngImageData::TooMuch;
            if (const PngImageData fed = inflater->feed(body, length); fed != PngImageData::Sound)
                return fed;
        } else if (name == "IEND") {
            if (length != 0)
                return PngImageData::Damaged;
            ended = true;
        } else if (type[0] >= 'A' && type[0] <= 'Z') {
            return PngImageData::Damaged; // a critical chunk this check does not know
        } else if (name == "zTXt" || name == "iTXt" || name == "iCCP") {
            return PngImageData::Damaged; // compressed: a decoder would inflate it unchecked
        }
    }
    if (!ended || data == NoData)
        return PngImageData::Damaged;
    return inflater->end();
}

} // namespace platform
