#pragma once
// PNG files made byte by byte for the picture checks: a chunk with its CRC,
// a picture of any header around a zlib stream, and a stream of noughts
// that inflates to far more than it is long, made in a moment.

#include <QByteArray>
#include <QtGlobal>

namespace testsupport {

/** One chunk: its length, type, data and CRC. */
QByteArray PngChunk(const char* type, const QByteArray& data);

/** An IHDR chunk's 13 bytes of data: width, height, bit depth, colour type, deflate, filter 0, interlace. */
QByteArray PngHeader(quint32 width, quint32 height, int bitDepth, int colourType, int interlace = 0);

/**
 * The signature, the IHDR chunk of this header, `before` (whole chunks:
 * a palette), the zlib stream in IDAT chunks of at most chunkSize bytes and
 * IEND.
 */
QByteArray PngPicture(const QByteArray& header, const QByteArray& zlibStream, const QByteArray& before = {},
                      qsizetype chunkSize = 64 * 1024);

/** These bytes as one zlib stream. */
QByteArray ZlibStream(const QByteArray& raw);

/**
 * A zlib stream that inflates to `mebibytes` MiB of noughts: one mebibyte's
 * flushed blocks, made once by zlib, repeated (each refers back only to
 * noughts), then the final block and the checksum. About a thousandth of
 * what it inflates to.
 */
QByteArray NoughtsStream(int mebibytes);

} // namespace testsupport
