// A PNG checked whole before it is decoded: the image data inflated no
// further than its declared size needs, every chunk in its place.

#include "platform/pngcheck.h"
#include "support/pngfiles.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using platform::PngImageData;
using testsupport::PngChunk;
using testsupport::PngHeader;
using testsupport::PngPicture;
using testsupport::ZlibStream;

TEST(PngFilteredBytes, each_row_of_each_pass_its_filter_byte_and_pixels)
{
    struct Case
    {
        quint32 width, height;
        int depth, colour, interlace;
        qint64 bytes;
    };
    const Case cases[] = {
        {401, 405, 8, 6, 0, 405 * (1 + 401 * 4)}, // the viewer's box in RGBA
        {401, 405, 16, 6, 0, 405 * (1 + 401 * 8)},
        {401, 405, 8, 2, 0, 405 * (1 + 401 * 3)},
        {9, 2, 1, 0, 0, 2 * (1 + 2)},             // 9 one-bit pixels fill two bytes
        {5, 1, 4, 3, 0, 1 + 3},
        {3, 3, 8, 0, 1, 15},                      // Adam7: 9 pixels in 6 rows of 5 passes
        {1, 1, 8, 0, 1, 2},
        {0x7fffffff, 0x7fffffff, 16, 6, 0, std::numeric_limits<qint64>::max()}, // more than 64 bits hold
        {4, 4, 16, 3, 0, 0}, {4, 4, 2, 2, 0, 0}, {4, 4, 8, 5, 0, 0}, // no such colour type and depth
        {0, 4, 8, 0, 0, 0},  {4, 4, 8, 0, 2, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::PngFilteredBytes(c.width, c.height, c.depth, c.colour, c.interlace), c.bytes)
            << c.width << "x" << c.height << " depth " << c.depth << " colour " << c.colour << " interlace "
            << c.interlace;
}

TEST(CheckPngImageData, exactly_the_declared_size_is_sound_a_byte_either_way_is_refused)
{
    const QByteArray rgba = PngHeader(401, 405, 8, 6);
    const QByteArray rows(405 * (1 + 401 * 4), '\0');
    const QByteArray palette = PngChunk("PLTE", QByteArray(6, '\x10'));
    struct Case
    {
        const char* what;
        QByteArray png;
        PngImageData verdict;
    };
    const Case cases[] = {
        {"the box in RGBA", PngPicture(rgba, ZlibStream(rows)), PngImageData::Sound},
        {"in one chunk", PngPicture(rgba, ZlibStream(rows), {}, 1 << 30), PngImageData::Sound},
        {"in chunks of a byte", PngPicture(PngHeader(4, 2, 8, 0), ZlibStream(QByteArray(10, '\0')), {}, 1),
         PngImageData::Sound},
        {"interlaced", PngPicture(PngHeader(3, 3, 8, 0, 1), ZlibStream(QByteArray(15, '\0'))), PngImageData::Sound},
        {"a palette", PngPicture(PngHeader(5, 1, 4, 3), ZlibStream(QByteArray(4, '\0')), palette), PngImageData::Sound},
        {"a byte more", PngPicture(rgba, ZlibStream(rows + '\0')), PngImageData::TooMuch},
        {"a byte less", PngPicture(rgba, ZlibStream(rows.chopped(1))), PngImageData::TooLittle},
        {"no image data", PngPicture(rgba, {}), PngImageData::Damaged},
        {"a filter no PNG knows", PngPicture(PngHeader(4, 2, 8, 0), ZlibStream(QByteArray(5, '\0') + '\5' + QByteArray(4, '\0'))),
         PngImageData::Damaged},
        {"a palette picture without its palette", PngPicture(PngHeader(5, 1, 4, 3), ZlibStream(QByteArray(4, '\0'))),
         PngImageData::Damaged},
        {"a header no PNG has", PngPicture(PngHeader(4, 4, 16, 3), ZlibStream(QByteArray(4 * 9, '\0'))),
         PngImageData::Damaged},
        {"not zlib", PngPicture(rgba, rows.left(4000)), PngImageData::Damaged},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::CheckPngImageData(c.png), c.verdict) << c.what;
}

TEST(CheckPngImageData, a_chunk_cut_short_out_of_place_or_inflated_by_a_decoder_is_refused)
{
    const QByteArray header = PngHeader(4, 2, 8, 0);
    const QByteArray stream = ZlibStream(QByteArray(10, '\0'));
    const QByteArray sound = PngPicture(header, stream);
    ASSERT_EQ(platform::CheckPngImageData(sound), PngImageData::Sound);
    const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    const QByteArray ihdr = PngChunk("IHDR", header), iend = PngChunk("IEND", {});
    const QByteArray text = PngChunk("tEXt", "Title\0A drawing");
    QByteArray badCrc = sound;
    badCrc[signature.size() + 8 + 13] = char(badCrc[signature.size() + 8 + 13] ^ 1);
    const struct
    {
        const char* what;
        QByteArray png;
        PngImageData verdict;
    } cases[] = {
        {"a plain text chunk beside it", signature + ihdr + text + PngChunk("IDAT", stream) + iend, PngImageData::Sound},
        {"cut short", sound.chopped(5), PngImageData::Damaged},
        {"without IEND", sound.chopped(12), PngImageData::Damaged},
        {"bytes after IEND", sound + "x", PngImageData::Damaged},
        {"a CRC that fails", badCrc, PngImageData::Damaged},
        {"no signature", sound.mid(8), PngImageData::Damaged},
        {"IHDR not first", signature + text + ihdr + PngChunk("IDAT", stream) + iend, PngImageData::Damaged},
        {"its image data split by another chunk",
         signature + ihdr + PngChunk("IDAT", stream.left(4)) + text + PngChunk("IDAT", stream.mid(4)) + iend,
         PngImageData::Damaged},
        {"compressed text", signature + ihdr + PngChunk("zTXt", "Title\0\0x") + PngChunk("IDAT", stream) + iend,
         PngImageData::Damaged},
        {"a colour profile", signature + ihdr + PngChunk("iCCP", "p\0\0x") + PngChunk("IDAT", stream) + iend,
         PngImageData::Damaged},
        {"a critical chunk no PNG has", signature + ihdr + PngChunk("ABCD", {}) + PngChunk("IDAT", stream) + iend,
         PngImageData::Damaged},
        {"data after the stream's end", signature + ihdr + PngChunk("IDAT", stream + "xx") + iend,
         PngImageData::Damaged},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::CheckPngImageData(c.png), c.verdict) << c.what;
}

// The picture of the viewer's box whose image data inflates to 4 GiB (4 MB
// of file): refused once its size is passed, having inflated no more than
// that size and a byte. So is one whose compressed data alone is larger
// than any encoder writes for its size, before any of it is inflated.
TEST(CheckPngImageData, image_data_that_inflates_without_end_is_refused_at_its_size)
{
    const QByteArray box = PngHeader(401, 405, 8, 6);
    const QByteArray bomb = PngPicture(box, testsupport::NoughtsStream(4096));
    EXPECT_LT(bomb.size(), 5 << 20);
    EXPECT_EQ(platform::CheckPngImageData(bomb), PngImageData::TooMuch);

    // Empty stored blocks, 5 bytes that inflate to nothing each, 2 MB of them before the rows' blocks.
    QByteArray stored = ZlibStream(QByteArray(405 * (1 + 401 * 4), '\0'));
    stored.insert(2, QByteArray("\x00\x00\x00\xff\xff", 5).repeated(400000));
    EXPECT_EQ(platform::CheckPngImageData(PngPicture(box, stored)), PngImageData::TooMuch);
}

} // namespace
