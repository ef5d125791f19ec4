// The rights report ("Rep users") against the real server: the operators
// who may log in, by branch, each with the captions of the rights held among
// positions 1 to 114, as golden lines; the file read back by Python's csv and
// by Calc; and the caption table itself.
#include "admin/rightsreport.h"
#include "adminpanelfixture.h"
#include "app/rights.h"
#include "data/reportfile.h"
#include "support/csvreadback.h"

#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

namespace {

/** A rights string of `length` characters, "1" at position 1 and at the positions given. */
QString rightsString(int length, std::initializer_list<int> granted = {})
{
    // Positions count from 1 and the string from 0, so position 114 is character 113. Each
    // position given must lie within the length.
    QString s(length, QLatin1Char('0'));
    s[0] = QLatin1Char('1');
    for (int p : granted)
        s[p - 1] = QLatin1Char('1');
    return s;
}

// Each test starts with an empty users table, adds its operators with op() and calls report(),
// which presses the button and returns the lines of the file written.
class RightsReportTest : public testsupport::AdminPanelTest
{
protected:
    void SetUp() override
    {
        AdminPanelTest::SetUp();
        if (HasFatalFailure())
            return;
        exec("DELETE FROM users"); // only the operators each test names
    }
    void op(const QString& name, const QString& branch, const QString& lidno)
    {
        // The rights string goes into LidNo, and the name in small letters serves as the code.
        insert("users", {{"Name", name}, {"Code", name.toLower()}, {"Branch", branch}, {"LidNo", lidno}});
    }
    QStringList report()
    {
        desktop.clearMessages();
        s().control<ui::Button>("Button360").click();
        EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
        QFile f(form.paths().toLocal(QString::fromLatin1(admin::RightsReportFile)));
        // A marker and not an empty list, since an empty list is the right answer for a file
        // without operators and a missing file must not pass for it.
        if (!f.open(QIODevice::ReadOnly))
            return {QStringLiteral("<no file>")};
        const QByteArray raw = f.readAll();
        EXPECT_TRUE(raw.isEmpty() || raw.endsWith("\r\n"));
        QStringList out = data::FromWindows1252(raw).split(QStringLiteral("\r\n"));
        // The last line ends in CR LF too, so the split leaves an empty piece behind it. For an
        // empty file that piece is the only one, and removing it gives an empty list.
        out.removeLast();
        return out;
    }
};

TEST_F(RightsReportTest, ListsTheOperatorsWhoMayLogInByBranchWithTheCaptionsOfTheirRights)
{
    const QString bare = rightsString(150);
    // Positions 115 and 140 lie beyond the 114 reported, so they get no caption, though they still
    // stand in the string on the name line.
    const QString trainer = rightsString(150, {2, 112, 114, 115, 140});
    // This string ends at position 100, so positions 101 to 114 are missing and must count as not
    // held.
    const QString shortString = rightsString(100, {6, 100});
    op("Zola", "Korvash", trainer);
    op("Lindi", "Dravell", bare);
    // Holds every right but the first, the one to log in, and so must be left out altogether.
    op("Blocked", "Dravell", QStringLiteral("0") + QString(149, QLatin1Char('1')));
    op("Sipho", "Fenrock", shortString);
    // The operators were added as Korvash, Dravell, Fenrock and come out as Dravell, Fenrock,
    // Korvash: the order is that of the branches, not of the table.
    EXPECT_EQ(report(), QStringList({
                            "Lindi,Dravell," + bare,
                            "Login Enabled",
                            " ",
                            "Sipho,Fenrock," + shortString,
                            "Login Enabled",
                            "Claims : View Claims",
                            "Tombstones : Return Undelivered",
                            " ",
                            "Zola,Korvash," + trainer,
                            "Login Enabled",
                            "Policy : Update Contact",
                            "Tasks : Train Users",
                            "Other : SM Trips",
                            " ",
                        }));
}

TEST_F(RightsReportTest, ReplacesTheFileAndWritesNothingWithoutOperators)
{
    op("Lindi", "Dravell", rightsString(150));
    // The smallest block: the name line, "Login Enabled" and the line with one blank that closes
    // it.
    EXPECT_EQ(report().size(), 3);
    exec("DELETE FROM users");
    // The empty list means that the file is there with nothing in it, so the three lines of the
    // first report are gone.
    EXPECT_EQ(report(), QStringList());
}

TEST_F(RightsReportTest, TheNameLineReadsBackAsTheNameTheBranchAndTheRightsStringAsStored)
{
    // A string of digits only, which a spreadsheet left to guess takes for the number 1.001E+149, as it takes a
    // member number's leading zeros away: a reader that takes the column as text gets it as stored.
    const QString digits = QStringLiteral("1001") + QString(146, QLatin1Char('0'));
    const QString mixed = rightsString(150, {2, 17, 114});
    op(QStringLiteral("Zo\u00eb O'Neill, \"TJ\""), QStringLiteral("Dravell"), digits);
    op(QStringLiteral("Sipho Dlamini"), QStringLiteral("Korvash"), mixed);
    report();
    const QString local = form.paths().toLocal(QString::fromLatin1(admin::RightsReportFile));
    // One entry for each file given, and in it the rows as each reader saw them; with one file
    // only readers[0] exists.
    const std::vector<std::vector<testsupport::ReaderRows>> readers = testsupport::readBackWithBoth({local});
    ASSERT_EQ(readers.size(), 1u);
    for (const testsupport::ReaderRows& read : readers[0]) {
        SCOPED_TRACE(read.reader.toStdString());
        // Two blocks lie one after the other: the first takes rows 0 to 3, so the second
        // operator's name line is row 4.
        ASSERT_GE(read.rows.size(), 6u);
        EXPECT_EQ(read.rows[0], (QStringList{QStringLiteral("Zo\u00eb O'Neill, \"TJ\""), QStringLiteral("Dravell"), digits}));
        EXPECT_EQ(read.rows[0].value(2).size(), 150);
        EXPECT_EQ(read.rows[1], QStringList{QStringLiteral("Login Enabled")});
        EXPECT_EQ(read.rows[2], QStringList{QStringLiteral("Policy : Update Account")}) << "position 4";
        EXPECT_EQ(read.rows[3], QStringList{QStringLiteral(" ")});
        EXPECT_EQ(read.rows[4], (QStringList{QStringLiteral("Sipho Dlamini"), QStringLiteral("Korvash"), mixed}));
    }
}

TEST(RightsReportBlock, ReadsMissingPositionsAsNotHeldAndKeepsTheStoredString)
{
    EXPECT_EQ(admin::RightsReportBlock("Ann", "Saltrey", "1"), QStringList({"Ann,Saltrey,1", "Login Enabled", " "}));
    // Only a "1" grants a right: the "x" at position 3 counts as not held, position 4 is still
    // read in its own place, and the name line shows the string with its "x".
    EXPECT_EQ(admin::RightsReportBlock("Ann", "Saltrey", "11x1"),
              QStringList({"Ann,Saltrey,11x1", "Login Enabled", "Policy : Update Contact", "Policy : Update Account",
                           " "}));
}

TEST(RightsReportCaptions, HoldOneReportCaptionForEachReportedPosition)
{
    const auto captions = admin::RightsReportCaptions();
    // Checked when compiling: the report may not cover more positions than there are rights.
    static_assert(admin::ReportedRights <= app::rights::Count);
    QSet<QString> seen;
    for (const char* c : captions) {
        EXPECT_FALSE(QString::fromLatin1(c).trimmed().isEmpty());
        seen.insert(QString::fromLatin1(c));
    }
    // The set keeps equal captions once, so a caption used twice makes it one short of the number
    // of positions.
    EXPECT_EQ(seen.size(), admin::ReportedRights) << "two positions share a caption";
    // Known positions along the table: a caption left out or put in would move those after it and
    // show up here. The spelling is compared letter for letter, so a changed caption has to be
    // changed here too.
    const struct
    {
        int position;
        const char* caption;
    } spots[] = {
        {1, "Login Enabled"},
        {27, "Claims / Funerals : Isuue Funeral Receipt"},
        {33, "Tombstones : Issue tobmstone Receipt"},
        {63, "Vehicles : Auth Trip"},
        {95, "Vehicle : Tracker Battery"},
        {96, "Vehicle : Tracker Test"},
        {102, "Tomstones : Marketing"},
        {112, "Tasks : Train Users"},
        {114, "Other : SM Trips"},
    };
    // The position counts from 1, so the caption for 27 is element 26.
    for (const auto& spot : spots)
        EXPECT_STREQ(captions[std::size_t(spot.position - 1)], spot.caption) << spot.position;
}

} // namespace
