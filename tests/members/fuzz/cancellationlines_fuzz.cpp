// The cancellation-file line reader fed seeded random, truncated, overlong
// and binary lines (support/fuzzlines.h), built with the sanitizers.
#include "members/cancellationlines.h"
#include "support/fuzzlines.h"

#include <gtest/gtest.h>

namespace {

void check(QStringView line)
{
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

TEST(CancellationLinesFuzz, the_reader_never_reads_beyond_a_line)
{
    testsupport::feedFuzzLines(20261217u, u"CANELDdeso0123456789 ,/\t\r",
                               testsupport::latin1Chars("00001234 , A7 , Cancelled , 2016/03/01,rest"), 6000, check);
}

} // namespace
