// The cancellation-file line reader fed seeded random, truncated, overlong
// and binary lines, each in a buffer of exactly its length: built with the
// sanitizers, a read beyond the line's end stops the program.
#include "members/cancellationlines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

void readExactly(const std::vector<char16_t>& chars)
{
    const std::unique_ptr<char16_t[]> buffer(new char16_t[std::max<size_t>(chars.size(), 1)]);
    std::copy(chars.begin(), chars.end(), buffer.get());
    const QStringView line(buffer.get(), qsizetype(chars.size()));
    const members::CancellationLine r = members::ReadCancellationLine(line);
    // The member number is completed, never longer than the line's own.
    EXPECT_GE(r.member.size(), 8);
    EXPECT_LE(r.member.size(), std::max<qsizetype>(8, line.size()));
    if (line.size() < members::ShortestCancellationLine) {
        EXPECT_EQ(r.use, members::CancellationUse::TooShort);
        return;
    }
    if (r.use == members::CancellationUse::Read) {
        EXPECT_TRUE(r.newStatus == QLatin1String("6") || r.newStatus == QLatin1String("7"));
        EXPECT_TRUE(r.statusWord == QLatin1String("CANCELLED") || r.statusWord == QLatin1String("DECEASED"));
        EXPECT_TRUE(r.date.isValid());
        EXPECT_LE(r.code.size(), std::min(line.size(), members::LongestCancelCode));
        EXPECT_TRUE(members::CancellationFailPiece(r.use).isEmpty());
    } else {
        EXPECT_FALSE(members::CancellationFailPiece(r.use).isEmpty());
        EXPECT_TRUE(r.code.isEmpty());
    }
}

std::vector<char16_t> chars(const char* text)
{
    std::vector<char16_t> out;
    for (const char* p = text; *p; ++p)
        out.push_back(char16_t(static_cast<unsigned char>(*p)));
    return out;
}

TEST(CancellationLinesFuzz, the_reader_never_reads_beyond_a_line)
{
    std::mt19937 random(20261217u);
    std::u16string alphabet = u"CANELDdeso0123456789 ,/\t\r";
    alphabet.push_back(u'\0');
    const std::vector<char16_t> good = chars("00001234 , A7 , Cancelled , 2016/03/01,rest");
    for (size_t n = 0; n <= good.size(); ++n)
        readExactly(std::vector<char16_t>(good.begin(), good.begin() + std::ptrdiff_t(n)));
    for (int k = 0; k < 6000; ++k) {
        std::vector<char16_t> line;
        switch (k % 4) {
        case 0: // bytes of a binary file
            line.resize(random() % 120);
            for (char16_t& c : line)
                c = char16_t(random() % 256);
            break;
        case 1: // the characters the reader looks for
            line.resize(random() % 60);
            for (char16_t& c : line)
                c = alphabet[random() % alphabet.size()];
            break;
        case 2: // a good line with some characters changed, then cut
            line = good;
            for (int m = int(random() % 4); m >= 0; --m)
                line[random() % line.size()] = alphabet[random() % alphabet.size()];
            line.resize(random() % (line.size() + 1));
            break;
        default: // overlong
            line = good;
            for (int m = int(random() % 5000); m > 0; --m)
                line.push_back(alphabet[random() % alphabet.size()]);
        }
        readExactly(line);
    }
}

} // namespace
