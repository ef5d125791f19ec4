/*
 * Pins down the text that stores an operator's rights: one character for each position from 1 to
 * 150, where the character 1 grants and anything else refuses. SecurePosition reads one position,
 * padded fills a short text up to full length, and build turns an array of ticks into such a text.
 * The table gives each position a caption and a tab. Positions count from 1 but string, table and
 * tick indexes count from 0, so the tests keep shifting by one.
 */
#include "app/rights.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using shell::SecurePosition;
namespace rights = app::rights;

QString ones(int n)
{
    return QString(n, QLatin1Char('1'));
}

// Reads the text back through SecurePosition, so a test can compare the granted positions as a set
// and a failure shows which are extra or absent. Positions above Count are not asked for, so a
// grant there would not show up.
std::set<int> granted(const QString& s)
{
    std::set<int> out;
    for (int p = 1; p <= rights::Count; ++p) {
        if (SecurePosition(s, p))
            out.insert(p);
    }
    return out;
}

// A stored string of any length reads as padded with "0" to 150; a longer one stays whole.
struct PaddingCase
{
    int storedLength;
    int paddedLength;
    int lastGranted; // every position up to this one is "1" in the stored string
};

// Adds nothing to its base; TEST_P needs a named fixture that carries the parameter type.
class RightsPadding : public testing::TestWithParam<PaddingCase>
{
};

TEST_P(RightsPadding, ReadsShortStringsAsPaddedWithZeros)
{
    const PaddingCase c = GetParam();
    const QString stored = ones(c.storedLength);
    const QString padded = rights::padded(stored);

    EXPECT_EQ(padded.size(), c.paddedLength);
    EXPECT_TRUE(padded.startsWith(stored));
    // Padded and unpadded text must give the same answers. For length 70, positions 1 to 70 are
    // granted and 71 to 150 refused in both.
    for (int p = 1; p <= rights::Count; ++p) {
        EXPECT_EQ(SecurePosition(padded, p), p <= c.lastGranted) << "position " << p;
        EXPECT_EQ(SecurePosition(stored, p), p <= c.lastGranted) << "unpadded, position " << p;
    }
    // For a stored length of 70 this looks at indexes 70 to 149. For 150 and 160 nothing was
    // added, so the loop does not run.
    for (int i = c.storedLength; i < padded.size(); ++i)
        EXPECT_EQ(padded.at(i), QLatin1Char('0')) << "character " << i + 1;
}

// At length 160 the text keeps its ten extra characters, yet the last granted position stays 150.
INSTANTIATE_TEST_SUITE_P(StoredLengths, RightsPadding,
                         testing::Values(PaddingCase{0, 150, 0}, PaddingCase{70, 150, 70},
                                         PaddingCase{120, 150, 120}, PaddingCase{150, 150, 150},
                                         PaddingCase{160, 160, 150}));

TEST(SecurePosition, GrantsOnlyTheCharacterOneWithinTheRange)
{
    QString s = rights::padded(QStringLiteral("1"));
    // Index 1 is position 2. Positions 2 to 4 get characters other than 0 and 1, position 5 keeps
    // its padding zero, and none of them may grant.
    s[1] = QLatin1Char('2');
    s[2] = QLatin1Char('Y');
    s[3] = QLatin1Char(' ');
    s[149] = QLatin1Char('1');
    s += QLatin1Char('1'); // position 151 exists in the text, yet is no right

    struct Case
    {
        int position;
        bool granted;
    };
    for (const Case c : {Case{1, true}, Case{2, false}, Case{3, false}, Case{4, false}, Case{5, false},
                         Case{150, true}, Case{151, false}, Case{0, false}, Case{-1, false}})
        EXPECT_EQ(SecurePosition(s, c.position), c.granted) << "position " << c.position;

    EXPECT_FALSE(SecurePosition(QString(), 1));
}

TEST(NewOperatorRights, GrantLoginClaimNoteAndTheTwoTaskRightsOnly)
{
    const QString s = QString::fromLatin1(rights::NewOperator);
    EXPECT_EQ(s.size(), 70);
    EXPECT_EQ(granted(rights::padded(s)), (std::set<int>{1, 14, 69, 70}));
    EXPECT_EQ(rights::caption(1), QStringLiteral("Login Enabled"));
    EXPECT_EQ(rights::caption(14), QStringLiteral("Submit Claim Note"));
    EXPECT_EQ(rights::caption(69), QStringLiteral("Assign Tasks"));
    EXPECT_EQ(rights::caption(70), QStringLiteral("Except Tasks"));
}

TEST(RightsTable, HoldsEveryPositionOnceWithItsCaptionAndTab)
{
    const auto table = rights::table();
    // Fatal on failure, because the loop below indexes the table up to 149.
    ASSERT_EQ(table.size(), 150u);
    std::set<QString> captions;
    std::map<rights::Tab, int> perTab;
    for (int i = 0; i < rights::Count; ++i) {
        EXPECT_EQ(table[i].position, i + 1);
        captions.insert(QString::fromUtf8(table[i].caption));
        ++perTab[table[i].tab];
    }
    EXPECT_EQ(captions.size(), 150u) << "captions must be distinct";

    // The number of check boxes on each tab of the Security screen.
    using rights::Tab;
    // The eight counts add up to 150, so moving a right to another tab changes two of them.
    // Comparing whole maps also fails on a tab that is not listed here.
    const std::map<Tab, int> expected{{Tab::Policies, 28}, {Tab::ClaimsFunerals, 13}, {Tab::Vehicles, 25},
                                      {Tab::StockReports, 16}, {Tab::Misc, 21},         {Tab::Tasks, 12},
                                      {Tab::Tombstone, 11},    {Tab::Other, 24}};
    EXPECT_EQ(perTab, expected);

    // Spot checks along the table, spelled as on the Security screen.
    EXPECT_EQ(rights::caption(16), QStringLiteral("Cancell Receipt"));
    EXPECT_EQ(rights::caption(100), QStringLiteral("Reurn undelivered"));
    EXPECT_EQ(rights::caption(135), QStringLiteral("Stop / Debit dates"));
    EXPECT_EQ(rights::caption(150), QStringLiteral("Show Location"));
    EXPECT_EQ(table[84].tab, Tab::Vehicles);   // 85 "Check Battery"
    EXPECT_EQ(table[133].tab, Tab::Vehicles);  // 134 "Complete Events"
    EXPECT_EQ(table[148].tab, Tab::Misc);      // 149 "Remove Claim docs"
    EXPECT_EQ(rights::caption(0), QString());
    EXPECT_EQ(rights::caption(151), QString());
    EXPECT_EQ(rights::tabCaption(Tab::ClaimsFunerals), QStringLiteral("Claims / Funerals"));
}

TEST(RightsBuild, WritesOneCharacterPerPositionInOrder)
{
    std::array<bool, rights::Count> ticked{};
    // Indexes 0, 13, 14 and 149 stand for positions 1, 14, 15 and 150.
    ticked[0] = ticked[13] = ticked[14] = ticked[149] = true;
    const QString s = rights::build(ticked);
    ASSERT_EQ(s.size(), 150);
    EXPECT_EQ(granted(s), (std::set<int>{1, 14, 15, 150}));
}

} // namespace
