// The workbook layer: what a spreadsheet reader finds in the file it saves,
// and the file error when it cannot be saved.

#include "platform/fileerror.h"
#include "platform/paths.h"
#include "platform/workbook.h"
#include "support/xlsxreadback.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class WorkbookTest : public ::testing::Test
{
protected:
    platform::Paths paths() const { return platform::Paths(m_dir.path(), m_dir.path() + QStringLiteral("/c/prog")); }
    QTemporaryDir m_dir;
};

TEST_F(WorkbookTest, cells_layout_and_borders_reach_the_reader_on_their_own_sheets)
{
    ASSERT_TRUE(QDir().mkpath(m_dir.path() + QStringLiteral("/c/reports")));
    platform::Workbook book(2);
    book.setCell(2, 1, 1, QStringLiteral("Title é"));
    book.setCell(2, 3, 2, QStringLiteral(" 12"));
    book.setCell(1, 5, 5, QStringLiteral("outside"));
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
    EXPECT_NE(sheets[0].orientation, "landscape");
    EXPECT_EQ(sheets[1].cell(1, 1), "Title é");
    EXPECT_EQ(sheets[1].cell(3, 2), " 12") << "text stays text, its blank kept";
    EXPECT_EQ(sheets[1].orientation, "landscape");
    EXPECT_EQ((sheets[1].thinBorders), (std::set<std::pair<int, int>>{{2, 1}, {2, 2}, {3, 1}, {3, 2}}))
        << "the empty cells of the range are bordered too";
    ASSERT_EQ(sheets[1].widths.count(2), 1u);
    EXPECT_GT(sheets[1].widths.at(2), 8.0);
    EXPECT_LT(sheets[1].widths.at(2), 9.0);
}

TEST_F(WorkbookTest, a_missing_folder_is_a_file_error_naming_the_windows_file)
{
    platform::Workbook book(1);
    book.setCell(1, 1, 1, QStringLiteral("x"));
    try {
        book.save(paths(), QStringLiteral("c:\\nowhere\\book.xlsx"));
        FAIL() << "saved";
    } catch (const platform::FileError& e) {
        EXPECT_EQ(e.fileName(), "c:\\nowhere\\book.xlsx");
    }
}

} // namespace
