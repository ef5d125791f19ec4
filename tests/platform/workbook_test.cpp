// The workbook layer: what a spreadsheet reader finds in the file it saves,
// and the file error when it cannot be saved.

#include "platform/fileerror.h"
#include "platform/paths.h"
#include "platform/workbook.h"
#include "support/xlsxreadback.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Gives each test a temporary directory of its own, which Qt deletes with the fixture, so tests
// may reuse the same Windows folder and file names without meeting each other's files.
class WorkbookTest : public ::testing::Test
{
protected:
    // Drive c: is the folder c below the temporary directory, so c:\reports\book.xlsx is expected
    // at c/reports/book.xlsx in there. Each call builds the object from the same directory, so the
    // path saved to and the path read back agree.
    platform::Paths paths() const { return platform::Paths(m_dir.path(), m_dir.path() + QStringLiteral("/c/prog")); }
    QTemporaryDir m_dir;
};

TEST_F(WorkbookTest, cells_layout_and_borders_reach_the_reader_on_their_own_sheets)
{
    // The folder has to exist before save, which reports a missing one as a file error instead of
    // creating it.
    ASSERT_TRUE(QDir().mkpath(m_dir.path() + QStringLiteral("/c/reports")));
    platform::Workbook book(2);
    // The arguments are sheet, row and column, counted from 1, while the vector read back counts
    // from 0: sheet 2 is sheets[1].
    book.setCell(2, 1, 1, QStringLiteral("Title é"));
    book.setCell(2, 3, 2, QStringLiteral(" 12"));
    book.setCell(1, 5, 5, QStringLiteral("outside"));
    // Sheet 2, then first row, first column, last row, last column: rows 2 to 3 by columns 1 to 2,
    // four cells of which only the one in row 3, column 2 holds text.
    book.setThinBorders(2, 2, 1, 3, 2);
    book.setLandscape(2);
    book.setColumnWidth(2, 2, 8);
    book.save(paths(), QStringLiteral("c:\\reports\\book.xlsx"));

    const auto sheets = testsupport::readBackWorkbook(paths().toLocal(QStringLiteral("c:\\reports\\book.xlsx")));
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(sheets[0].title, "Sheet1");
    EXPECT_EQ(sheets[1].title, "Sheet2");
    EXPECT_EQ(sheets[0].cell(5, 5), "outside");
    EXPECT_TRUE(sheets[0].thinBorders.empty());
    // Compared as unequal, so that a sheet stating no orientation passes as well as a portrait
    // one.
    EXPECT_NE(sheets[0].orientation, "landscape");
    EXPECT_EQ(sheets[1].cell(1, 1), "Title é");
    EXPECT_EQ(sheets[1].cell(3, 2), " 12") << "text stays text, its blank kept";
    EXPECT_EQ(sheets[1].orientation, "landscape");
    // The parentheses around the set keep its commas from splitting the macro's arguments.
    EXPECT_EQ((sheets[1].thinBorders), (std::set<std::pair<int, int>>{{2, 1}, {2, 2}, {3, 1}, {3, 2}}))
        << "the empty cells of the range are bordered too";
    // An assertion, because at(2) below would throw if the file held no width for column 2.
    ASSERT_EQ(sheets[1].widths.count(2), 1u);
    // The width of 8 may come back with a fraction added. The bounds are open, so exactly 8.0 or
    // 9.0 fails.
    EXPECT_GT(sheets[1].widths.at(2), 8.0);
    EXPECT_LT(sheets[1].widths.at(2), 9.0);
}

TEST_F(WorkbookTest, amounts_are_numbers_dates_dates_and_codes_text_for_the_reader)
{
    ASSERT_TRUE(QDir().mkpath(m_dir.path() + QStringLiteral("/c/reports")));
    platform::Workbook book(1);
    // One case a row, all in column 1: set writes the cell at the row it is given, and type and
    // shown are what the reader must report there. Both loops count rows in the table's order, so
    // a case's position is its row.
    const struct
    {
        const char* what;
        std::function<void(platform::Workbook&, int row)> set;
        const char* type;
        // The reader's rendering of the value, not the characters passed in: " 12000.00" comes
        // back as 12000, without its blank and its decimals.
        const char* shown;
    } cases[] = {
        {"an amount", [](platform::Workbook& b, int r) { b.setAmount(1, r, 1, " 12000.00"); }, "number", "12000"},
        {"cents", [](platform::Workbook& b, int r) { b.setAmount(1, r, 1, "4385.97"); }, "number", "4385.97"},
        {"a negative count", [](platform::Workbook& b, int r) { b.setAmount(1, r, 1, "-3"); }, "number", "-3"},
        {"an amount that is no number", [](platform::Workbook& b, int r) { b.setAmount(1, r, 1, "R 50"); }, "text",
         "R 50"},
        {"a number in another notation", [](platform::Workbook& b, int r) { b.setAmount(1, r, 1, "1e3"); }, "text",
         "1e3"},
        {"a member number", [](platform::Workbook& b, int r) { b.setCell(1, r, 1, "00012345"); }, "text", "00012345"},
        {"a cell number", [](platform::Workbook& b, int r) { b.setCell(1, r, 1, "0821234567"); }, "text", "0821234567"},
        {"a count", [](platform::Workbook& b, int r) { b.setNumber(1, r, 1, 7); }, "number", "7"},
        {"a date", [](platform::Workbook& b, int r) { b.setDate(1, r, 1, QDate(2025, 3, 2)); }, "date", "02/03/2025"},
        {"a moment",
         [](platform::Workbook& b, int r) { b.setDateTime(1, r, 1, QDateTime(QDate(2025, 3, 10), QTime(9, 5, 7))); },
         "date", "10/03/2025 09:05:07"},
        {"an empty date as it reads", [](platform::Workbook& b, int r) { b.setDate(1, r, 1, QDate(1899, 12, 30)); },
         "text", "30/12/1899"},
        {"a name", [](platform::Workbook& b, int r) { b.setCell(1, r, 1, "Zo\u00eb O'Brien, \"TJ\"\nDube"); }, "text",
         "Zo\u00eb O'Brien, \"TJ\"\nDube"},
    };
    int row = 0;
    for (const auto& c : cases)
        c.set(book, ++row);
    // After the twelve cases row is 12, so this aims at row 13, where the check after the last
    // loop expects an empty type.
    book.setDate(1, row + 1, 1, QDate()); // no date: no cell
    // Row 9 is the case "a date", counted by hand. A case inserted above it would move the date to
    // another row, and the border would no longer test a date.
    book.setThinBorders(1, 9, 1, 9, 1); // a bordered date keeps its form
    book.save(paths(), QStringLiteral("c:\\reports\\kinds.xlsx"));
    const auto sheets = testsupport::readBackWorkbook(paths().toLocal(QStringLiteral("c:\\reports\\kinds.xlsx")));
    ASSERT_EQ(sheets.size(), 1u);
    row = 0;
    for (const auto& c : cases) {
        ++row;
        EXPECT_EQ(sheets[0].type(row, 1), c.type) << c.what;
        EXPECT_EQ(sheets[0].cell(row, 1), QString::fromUtf8(c.shown)) << c.what;
    }
    EXPECT_EQ(sheets[0].type(row + 1, 1), "");
    EXPECT_EQ(sheets[0].thinBorders, (std::set<std::pair<int, int>>{{9, 1}}));
}

TEST_F(WorkbookTest, an_amount_stored_signed_grouped_or_with_a_bare_point_is_a_number_shown_as_stored)
{
    ASSERT_TRUE(QDir().mkpath(m_dir.path() + QStringLiteral("/c/reports")));
    // Value and format are checked apart: "-1,250.00" is the number -1250, and the format #,##0.00
    // brings back the comma and the two decimals. The decimals follow the digits after the point,
    // so "50." has the format 0, while "120", with neither comma nor point, has General.
    const struct
    {
        const char* stored;
        const char* type;
        const char* value;
        const char* format; // a number's
    } cases[] = {
        {"-1,250.00", "number", "-1250", "#,##0.00"},
        {"+50.00", "number", "50", "0.00"},
        {"-.50", "number", "-0.5", "0.00"},
        {"50.", "number", "50", "0"},
        {" 1,250,000.5 ", "number", "1250000.5", "#,##0.0"},
        {"-50.00", "number", "-50", "0.00"},
        {"120", "number", "120", "General"},
        // No amount, or not surely one: as it stands.
        {"1,250", "text", "1,250", ""}, // a decimal comma's 1.25 as much as 1250
        {"12,50", "text", "12,50", ""},
        {"1,25,0.00", "text", "1,25,0.00", ""},
        {"-1,250.00.5", "text", "-1,250.00.5", ""},
        {"+-5", "text", "+-5", ""},
        {".", "text", ".", ""},
        {"-", "text", "-", ""},
    };
    platform::Workbook book(1);
    int row = 0;
    for (const auto& c : cases)
        book.setAmount(1, ++row, 1, QString::fromLatin1(c.stored));
    book.save(paths(), QStringLiteral("c:\\reports\\amounts.xlsx"));
    const auto sheets = testsupport::readBackWorkbook(paths().toLocal(QStringLiteral("c:\\reports\\amounts.xlsx")));
    ASSERT_EQ(sheets.size(), 1u);
    row = 0;
    for (const auto& c : cases) {
        ++row;
        // The checks below print no row, so the trace names the amount that failed.
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(sheets[0].type(row, 1).toStdString(), c.type);
        EXPECT_EQ(sheets[0].cell(row, 1).toStdString(), c.value);
        // Looked up with find, since a text cell may have no entry. A missing entry then counts as
        // the empty format the text cases expect.
        const auto format = sheets[0].numberFormats.find({row, 1});
        EXPECT_EQ(format == sheets[0].numberFormats.end() ? std::string() : format->second.toStdString(), c.format);
    }
}

TEST_F(WorkbookTest, a_control_character_in_a_text_is_a_blank_and_the_text_after_it_is_kept)
{
    ASSERT_TRUE(QDir().mkpath(m_dir.path() + QStringLiteral("/c/reports")));
    platform::Workbook book(1);
    // Each control character gives one blank, so the tab and U+007F ending the second case become
    // two. Line breaks are the exception: CR LF becomes a single line feed, and so does a CR
    // alone.
    const struct
    {
        // A QString and not a char pointer, because the first case holds a NUL, which would end a
        // C string after "Mkhize".
        QString stored;
        QString read;
    } cases[] = {
        {QStringLiteral("Mkhize") + QChar(0) + QStringLiteral("Nomsa"), QStringLiteral("Mkhize Nomsa")},
        {QStringLiteral("\u0001=1+2\t\u007f"), QStringLiteral(" =1+2  ")},
        {QStringLiteral("Sipho\u0085Ndlovu\u009f"), QStringLiteral("Sipho Ndlovu ")},
        {QStringLiteral("Nomvula\r\nDlamini\rSoweto"), QStringLiteral("Nomvula\nDlamini\nSoweto")},
    };
    int row = 1;
    for (const auto& c : cases)
        book.setCell(1, row++, 1, c.stored);
    book.save(paths(), QStringLiteral("c:\\reports\\controls.xlsx"));

    const auto sheets = testsupport::readBackWorkbook(paths().toLocal(QStringLiteral("c:\\reports\\controls.xlsx")));
    ASSERT_EQ(sheets.size(), 1u);
    row = 1;
    for (const auto& c : cases) {
        // Compared as their UTF-8 bytes: nothing lost after a NUL, nothing escaped.
        EXPECT_EQ(sheets[0].cell(row, 1).toUtf8(), c.read.toUtf8()) << row;
        EXPECT_EQ(sheets[0].type(row, 1), "text") << row;
        ++row;
    }
}

TEST_F(WorkbookTest, a_cell_the_workbook_cannot_hold_is_a_file_error_naming_it_and_leaves_no_file)
{
    ASSERT_TRUE(QDir().mkpath(m_dir.path() + QStringLiteral("/c/reports")));
    platform::Workbook book(2);
    book.setCell(1, 1, 1, QStringLiteral("first"));
    book.setCell(2, 3, 2, QString(32767, QLatin1Char('x'))); // the most a cell holds
    // One character over the limit, in row 4, column 28. Column 26 is Z, 27 is AA and 28 is AB,
    // hence "AB4" in the message below. This call stands outside the try block: the error is
    // expected from save, not from setCell.
    book.setCell(2, 4, 28, QString(32768, QLatin1Char('x')));
    const QString name = QStringLiteral("c:\\reports\\long.xlsx");
    try {
        book.save(paths(), name);
        FAIL() << "saved without the cell";
    } catch (const platform::FileError& e) {
        // The error carries the Windows name as passed to save, not the local path it maps to.
        EXPECT_EQ(e.fileName(), name);
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("Sheet2 AB4"))) << e.what();
    }
    EXPECT_FALSE(QFile::exists(paths().toLocal(name))) << "no workbook that looks complete";

    // Replaces the long text in the same workbook object, so the second save also shows that a
    // failed one leaves the book usable.
    book.setCell(2, 4, 28, QString(32767, QLatin1Char('y')));
    book.save(paths(), name);
    const auto sheets = testsupport::readBackWorkbook(paths().toLocal(name));
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(sheets[1].cell(4, 28).size(), 32767);
}

TEST_F(WorkbookTest, a_missing_folder_is_a_file_error_naming_the_windows_file)
{
    platform::Workbook book(1);
    book.setCell(1, 1, 1, QStringLiteral("x"));
    try {
        // No folder was made for c:\nowhere, so the save must throw. If it returns, FAIL ends the
        // test; an exception of another type is not caught here and fails the test too.
        book.save(paths(), QStringLiteral("c:\\nowhere\\book.xlsx"));
        FAIL() << "saved";
    } catch (const platform::FileError& e) {
        EXPECT_EQ(e.fileName(), "c:\\nowhere\\book.xlsx");
    }
}

} // namespace
