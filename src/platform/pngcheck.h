#pragma once
// A PNG picture checked whole before anything decodes it: its chunks, and
// its image data inflated no further than its declared size needs.

#include <QByteArray>
#include <QtGlobal>

namespace platform {

/** What CheckPngImageData found. */
enum class PngImageData {
    Sound,    ///< every chunk whole, the image data exactly the size its header declares
    Damaged,  ///< no PNG, a chunk cut short or failing its check, a chunk out of place or not allowed
    TooMuch,  ///< the image data inflates past what its size needs (or its compressed data is larger than any encoder writes)
    TooLittle ///< the image data ends before its size is filled
};

/**
 * The image data bytes a PNG of this header needs once inflated: each row
 * (of each interlace pass) its filter byte and its pixels' bytes. 0 for a
 * header no PNG may have (a colour type and bit depth that do not go
 * together, a size of 0, an unknown interlace).
 */
qint64 PngFilteredBytes(quint32 width, quint32 height, int bitDepth, int colourType, int interlace);

/**
 * Checks a PNG whole: the signature, every chunk's length and CRC, IHDR
 * first, IEND last with nothing after it, the IDAT chunks one run, a
 * palette for a palette picture, no critical chunk it does not know and no
 * compressed text or colour profile (which a decoder would inflate past
 * this check); then the image data inflated (zlib, streaming, in a small
 * buffer) up to PngFilteredBytes and one byte more: past it TooMuch, short
 * of it TooLittle, each row's filter byte one PNG knows. The work is bounded
 * by the declared size, whatever the data would inflate to.
 */
PngImageData CheckPngImageData(const QByteArray& png);

} // namespace platform
