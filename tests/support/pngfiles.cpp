/*
 * Assembles PNG files in memory from parts that are not checked against each other, so a header
 * can promise something other than its data holds. PngPicture frames each part through PngChunk;
 * its compressed data can come from ZlibStream or NoughtsStream, which share one deflate loop.
 */
#include "support/pngfiles.h"

#include <QtEndian>

#include <zlib.h>

#include <stdexcept>

namespace testsupport {

namespace {

QByteArray bigEndian(quint32 v)
{
    QByteArray b(4, '\0');
    qToBigEndian(v, b.data());
    return b;
}

/** Deflates `in` into the stream with this flush; what comes out. */
QByteArray deflated(z_stream& zs, const QByteArray& in, int flush)
{
    QByteArray out;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    zs.avail_in = uInt(in.size());
    char buffer[16384];
    do {
        zs.next_out = reinterpret_cast<Bytef*>(buffer);
        zs.avail_out = sizeof buffer;
        // A call with nothing left to do returns Z_BUF_ERROR, which is harmless here: it happens
        // when the output before ended exactly at the buffer's end.
        if (deflate(&zs, flush) == Z_STREAM_ERROR)
            throw std::runtime_error("deflate failed");
        out.append(buffer, qsizetype(sizeof buffer - zs.avail_out));
    } while (zs.avail_out == 0 || zs.avail_in > 0);
    return out;
}

} // namespace

QByteArray PngChunk(const char* type, const QByteArray& data)
{
    // The CRC covers type and data but not the length.
    const QByteArray body = QByteArray(type, 4) + data;
    const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size())));
    return bigEndian(quint32(data.size())) + body + bigEndian(crc);
}

QByteArray PngHeader(quint32 width, quint32 height, int bitDepth, int colourType, int interlace)
{
    return bigEndian(width) + bigEndian(height) + QByteArray(1, char(bitDepth)) + QByteArray(1, char(colourType))
           + QByteArray(2, '\0') + QByteArray(1, char(interlace));
}

QByteArray PngPicture(const QByteArray& header, const QByteArray& zlibStream, const QByteArray& before,
                      qsizetype chunkSize)
{
    QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", header) + before;
    // chunkSize must be above 0 or the loop never advances. 150000 bytes at 65536 give chunks of
    // 65536, 65536 and 18928.
    for (qsizetype at = 0; at < zlibStream.size(); at += chunkSize)
        png += PngChunk("IDAT", zlibStream.mid(at, chunkSize));
    return png + PngChunk("IEND", {});
}

QByteArray ZlibStream(const QByteArray& raw)
{
    z_stream zs{};
    if (deflateInit(&zs, 9) != Z_OK)
        throw std::runtime_error("deflateInit failed");
    const QByteArray out = deflated(zs, raw, Z_FINISH);
    deflateEnd(&zs);
    return out;
}

// mebibytes must be at least 1: the first block always goes in, while the checksum counts the
// length asked for.
QByteArray NoughtsStream(int mebibytes)
{
    const QByteArray mebibyte(1 << 20, '\0');
    z_stream zs{};
    if (deflateInit(&zs, 9) != Z_OK)
        throw std::runtime_error("deflateInit failed");
    // The first holds the stream's header; the second, made with noughts
    // behind it, is the same for every mebibyte after.
    const QByteArray first = deflated(zs, mebibyte, Z_SYNC_FLUSH);
    // A sync flush ends on a byte boundary, so the pieces can be joined as plain bytes.
    const QByteArray next = deflated(zs, mebibyte, Z_SYNC_FLUSH);
    deflateEnd(&zs);
    QByteArray stream = first;
    stream.reserve(first.size() + qsizetype(mebibytes) * next.size() + 6);
    for (int i = 1; i < mebibytes; ++i)
        stream += next;
    // An empty final block, then Adler-32 of noughts: 1, and the length below it.
    const quint64 length = quint64(mebibytes) << 20;
    // Noughts leave the low sum at 1 and add 1 to the high sum per byte: for 1 MiB, 1048576 %
    // 65521 = 240, giving 0x00F00001.
    return stream + QByteArray("\x03\x00", 2) + bigEndian(quint32(((length % 65521) << 16) | 1));
}

} // namespace testsupport
