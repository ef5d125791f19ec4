// The coffin stock report against the real server: the report file's lines
// and the workbook as a spreadsheet reader opens it.

#include "shell/tform1.h"
#include "stock/coffinreport.h"
#include "stock/stocktakescreen.h"
#include "support/awkwardvalues.h"
#include "support/calcreadback.h"
#include "support/csvreadback.h"
#include "support/mainwindowfixture.h"
#include "support/xlsxreadback.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

class CoffinReportTest : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure in the base SetUp leaves that function but not this one, so without the
        // check sign-in would go on after a failed setup.
        if (HasFatalFailure())
            return;
        signIn(params(), QStringLiteral("Thandiwe"), QStringLiteral("Head Office"));
        // The time goes into the file names without leading zeros: 9:05:07 gives "-9-5-7".
        desktop.fakeClock().set(QDateTime(QDate(2018, 3, 15), QTime(9, 5, 7)));
        paths.makeFolder(QStringLiteral("c:\\reports"));
    }

    // On hand is passed as text, which lets a test store values such as "2.5" or "two".
    void coffin(const char* branch, const char* code, const char* description, const char* onhand)
    {
        insert("stock", {{"branch", branch}, {"stockcode", code}, {"description", description}, {"onhand", onhand}});
    }
    // A unit counts as free while its used value is null, the default here; text such as "Funeral
    // : 12" takes it out of the report's Items.
    void unit(const char* branch, const char* code, const char* nr, const data::Value& used = data::null)
    {
        insert("stockitem", {{"branch", branch}, {"stockcode", code}, {"itemnr", nr}, {"used", used}});
    }
    /** The report's lines, or "missing". */
    QStringList fileLines(const QString& name = QStringLiteral("c:\\reports\\cofin_stock_-9-5-7.csv")) const
    {
        QFile f(paths.toLocal(name));
        if (!f.open(QIODevice::ReadOnly))
            return {QStringLiteral("missing")};
        const QByteArray all = f.readAll();
        // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a
        // value.
        EXPECT_TRUE(all.endsWith("\r\n"));
        QStringList lines = QString::fromLatin1(all).split(QStringLiteral("\r\n"));
        // The split leaves an empty piece after the final line end: "a\r\nb\r\n" gives a, b and
        // "". Dropping it makes the list's size the number of lines, heading included.
        lines.removeLast();
        return lines;
    }
    QString workbookFile() const { return paths.toLocal(QStringLiteral("c:\\reports\\cofin_stock_-9-5-7.xlsx")); }
    void print()
    {
        form.get<ui::MenuItem>(QStringLiteral("Stoctake21")).click();
        form.Stocktake2->Button592.click();
    }
};

TEST_F(CoffinReportTest, the_file_lists_the_four_branches_coffins_on_hand_with_their_free_units)
{
    // CF002 goes in before CF001, so the expected order has to come from the report and not from
    // insertion. Of these eight rows four are expected: CF003 has nothing on hand, SH001 is no CF
    // code, Saltrey's count is below zero and Fenwick is not among the report's branches. The
    // lower-case cf004 still counts as a coffin.
    coffin("Korvash", "CF002", "Oak Coffin", "2");
    coffin("Korvash", "CF001", "Pine Coffin", "3");
    coffin("Korvash", "CF003", "Teak Coffin", "0");
    coffin("Korvash", "cf004", "Lower Case Coffin", "1");
    coffin("Korvash", "SH001", "Shroud", "9");
    coffin("Dravell", "CF001", "Pine Coffin", "1");
    coffin("Saltrey", "CF001", "Pine Coffin", "-1");
    coffin("Fenwick", "CF001", "Pine Coffin", "5");
    unit("Korvash", "CF001", "K1");
    unit("Korvash", "CF001", "K2", QStringLiteral("Funeral : 12"));
    unit("Korvash", "CF001", "K3");
    // A free unit doesn't bring back a coffin whose on hand is 0.
    unit("Korvash", "CF003", "K4");
    // Used is given as an empty string here instead of the default null, and D1 is still expected
    // as free.
    unit("Dravell", "CF001", "D1", QString());
    unit("Fenwick", "CF001", "F1");

    print();
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    QStringList lines = fileLines();
    // Fatal, since the checks below index up to lines[4].
    ASSERT_EQ(lines.size(), 5) << lines.join('\n').toStdString();
    EXPECT_EQ(lines[0], "Branch, Stock Nr, Description, On Hand, Items");
    EXPECT_EQ(lines[1], "Dravell,CF001,Pine Coffin,1, D1");
    // The order of a code's units is the database's.
    EXPECT_TRUE(lines[2] == "Korvash,CF001,Pine Coffin,3, K1 K3" || lines[2] == "Korvash,CF001,Pine Coffin,3, K3 K1")
        << lines[2].toStdString();
    EXPECT_EQ(lines[3], "Korvash,CF002,Oak Coffin,2,") << "no free unit: the line ends with the comma";
    EXPECT_EQ(lines[4], "Korvash,cf004,Lower Case Coffin,1,");
    // The workbook is opened for the operator; the text file is written but not opened.
    EXPECT_EQ(desktop.openedFiles(), QStringList{workbookFile()});
}

TEST_F(CoffinReportTest, the_workbook_holds_one_sheet_a_branch_with_its_rows_widths_landscape_and_borders_to_row_17)
{
    // Seventeen coffins fill rows 3 to 19, two rows past the fixed border, which ends at row 17.
    for (int i = 1; i <= 17; ++i)
        coffin("Korvash", qPrintable(QStringLiteral("CF%1").arg(i, 3, 10, QLatin1Char('0'))),
               qPrintable(QStringLiteral("Coffin %1").arg(i)), "1");
    coffin("Dravell", "CF001", "Pine Coffin", "2");
    coffin("Saltrey", "CF009", "Kist", "1");
    coffin("Saltrey", "CF010", "Kist Empty", "0");
    unit("Dravell", "CF001", "D1");

    print();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    const std::vector<testsupport::ReadSheet> sheets = testsupport::readBackWorkbook(workbookFile());
    ASSERT_EQ(sheets.size(), 4u);
    // The sheets' order is fixed by the report, and Brimhollow has a sheet although nothing is
    // seeded for it.
    const QString titles[] = {"Branch : Saltrey", "Branch : Brimhollow", "Branch : Dravell", "Branch : Korvash"};
    for (int n = 0; n < 4; ++n) {
        const testsupport::ReadSheet& s = sheets[std::size_t(n)];
        const std::string sheet = "sheet " + std::to_string(n + 1);
        EXPECT_EQ(s.cell(1, 1), titles[n]) << sheet;
        EXPECT_EQ(s.row(2), (QStringList{"Branch", "Stock nr", "Description", "On Hand", "Items"})) << sheet;
        EXPECT_EQ(s.orientation, "landscape") << sheet;
        // The file stores a width with the font's padding: Excel shows 10 where 10.7109375 is stored.
        std::map<int, double> shown;
        // 182/256 is exactly 0.7109375, so 10.7109375 becomes exactly 10 and the doubles can be
        // compared for equality.
        for (const auto& [column, stored] : s.widths)
            shown[column] = stored - 182.0 / 256.0;
        EXPECT_EQ(shown, (std::map<int, double>{{1, 10}, {2, 8}, {3, 34}, {4, 8}, {5, 50}})) << sheet;
        std::set<std::pair<int, int>> bordered;
        for (int row = 2; row <= 17; ++row)
            for (int column = 1; column <= 5; ++column)
                bordered.insert({row, column});
        // The whole set is compared, so a border on the title row or on Korvash's rows 18 and 19
        // would fail too.
        EXPECT_EQ(s.thinBorders, bordered) << sheet << ": A2 to E17, whatever the rows written";
    }
    EXPECT_EQ(sheets[0].row(3), (QStringList{"Saltrey", "CF009", "Kist", "1", ""}));
    EXPECT_EQ(sheets[0].lastRow(), 3) << "on hand 0 leaves no row";
    EXPECT_EQ(sheets[1].lastRow(), 2) << "a branch without coffin stock: title and headings only";
    EXPECT_EQ(sheets[2].row(3), (QStringList{"Dravell", "CF001", "Pine Coffin", "2", " D1"}));
    EXPECT_EQ(sheets[3].lastRow(), 19);
    EXPECT_EQ(sheets[3].row(19), (QStringList{"Korvash", "CF017", "Coffin 17", "1", ""}));
    // The heading, one row each for Saltrey and Dravell, and Korvash's 17 make 20.
    EXPECT_EQ(fileLines().size(), 20) << "the same rows in the file";
}

TEST_F(CoffinReportTest, awkward_descriptions_stay_one_field_and_cell_with_on_hand_a_number_and_codes_text)
{
    const QStringList awkward = testsupport::AwkwardValues();
    // The padded number makes codes CF001, CF002 and so on, which sort in the list's order up to
    // 99 values. Value i is therefore expected at file row i + 1, below the heading, and at sheet
    // row i + 3, below title and headings. On hand starts at 1, so no row is dropped.
    for (qsizetype i = 0; i < awkward.size(); ++i)
        insert("stock", {{"branch", "Korvash"},
                         {"stockcode", QStringLiteral("CF0%1").arg(i + 1, 2, 10, QLatin1Char('0'))},
                         {"description", awkward[i]},
                         {"onhand", QString::number(i + 1)}});
    // The comma inside the unit number tests the Items field in the same way as the descriptions.
    unit("Korvash", "CF001", "K1, left");
    print();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();

    const QString file = paths.toLocal(QStringLiteral("c:\\reports\\cofin_stock_-9-5-7.csv"));
    const auto back = testsupport::readBackWithBoth({file});
    ASSERT_EQ(back.size(), 1u);
    for (const testsupport::ReaderRows& read : back[0]) {
        SCOPED_TRACE(read.reader.toStdString());
        ASSERT_EQ(read.rows.size(), std::size_t(awkward.size() + 1));
        for (qsizetype i = 0; i < awkward.size(); ++i) {
            const QStringList& row = read.rows[std::size_t(i + 1)];
            ASSERT_EQ(row.size(), 5) << "the header's five fields, line " << i + 1;
            // The expected text goes through the reader's own value(), so it is compared in the
            // form that reader gives back.
            const QString description = read.value(awkward[i]);
            EXPECT_EQ(row[2], description);
            EXPECT_EQ(row[3], QString::number(i + 1));
        }
        EXPECT_EQ(read.rows[1][4], " K1, left");
    }

    const std::vector<testsupport::ReadSheet> sheets = testsupport::readBackWorkbook(workbookFile());
    ASSERT_EQ(sheets.size(), 4u);
    const testsupport::ReadSheet& korvash = sheets[3];
    for (qsizetype i = 0; i < awkward.size(); ++i) {
        const int row = int(i) + 3;
        EXPECT_EQ(korvash.cell(row, 3), QString(awkward[i]).replace("\r\n", "\n"))
            << "one cell, its commas and line break kept (a cell's line break is LF)";
        EXPECT_EQ(korvash.type(row, 3), "text");
        EXPECT_EQ(korvash.type(row, 2), "text") << "a stock number is a code";
        EXPECT_EQ(korvash.type(row, 4), "number") << "on hand is a count";
        EXPECT_EQ(korvash.cell(row, 4), QString::number(i + 1));
    }
    EXPECT_EQ(korvash.cell(3, 5), " K1, left");
}

TEST_F(CoffinReportTest, an_on_hand_that_is_no_whole_number_ends_the_report_after_the_lines_before_it)
{
    const struct
    {
        const char* onhand;
        const char* message;
    } cases[] = {{"", "'' is not a valid integer value"}, {"2.5", "'2.5' is not a valid integer value"},
                 {"two", "'two' is not a valid integer value"}};
    for (const auto& c : cases) {
        // The rounds share one database, desktop and file name. Old stock, messages and the
        // workbook are cleared so that a result can't come from an earlier round.
        exec("DELETE FROM stock");
        desktop.clearMessages();
        QFile::remove(workbookFile());
        coffin("Korvash", "CF001", "Pine Coffin", "1");
        coffin("Korvash", "CF002", "Oak Coffin", c.onhand);
        coffin("Korvash", "CF003", "Teak Coffin", "1");
        print();
        EXPECT_EQ(desktop.errors(), QStringList{QString::fromLatin1(c.message)}) << c.onhand;
        // CF003 is valid but absent, which shows that the report stops at the bad row instead of
        // skipping it.
        EXPECT_EQ(fileLines(), (QStringList{"Branch, Stock Nr, Description, On Hand, Items", "Korvash,CF001,Pine Coffin,1,"}))
            << c.onhand;
        EXPECT_FALSE(QFile::exists(workbookFile())) << c.onhand;
        EXPECT_TRUE(desktop.openedFiles().isEmpty()) << c.onhand;
    }
}

TEST_F(CoffinReportTest, a_workbook_that_cannot_be_written_is_an_error_after_the_complete_file)
{
    coffin("Korvash", "CF001", "Pine Coffin", "1");
    // A folder holds the workbook's name.
    ASSERT_TRUE(QDir().mkpath(workbookFile()));
    print();
    ASSERT_EQ(desktop.errors().size(), 1);
    // The message must name the path as the operator knows it, not the local one it maps to.
    EXPECT_TRUE(desktop.errors().first().contains("c:\\reports\\cofin_stock_-9-5-7.xlsx"))
        << desktop.errors().first().toStdString();
    EXPECT_EQ(fileLines(), (QStringList{"Branch, Stock Nr, Description, On Hand, Items", "Korvash,CF001,Pine Coffin,1,"}));
    EXPECT_TRUE(desktop.openedFiles().isEmpty());
}

} // namespace
