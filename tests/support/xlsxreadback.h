#pragma once
// Workbooks read back as a spreadsheet reader opens them: python3-openpyxl
// loads the file and tells each worksheet's cells (with the kind of each:
// text, number or date), column widths, page orientation and bordered
// cells.

#include <QString>
#include <QStringList>

#include <map>
#include <set>
#include <utility>
#include <vector>

namespace testsupport {

/** One worksheet as read back. */
struct ReadSheet
{
    QString title;
    /**
     * By (row, column) from 1, written cells only: a text as it stands, a
     * number in its shortest form ("12", "12.5"), a date as its format shows
     * it ("17/03/2024", "17/03/2024 09:05:00").
     */
    std::map<std::pair<int, int>, QString> cells;
    std::map<std::pair<int, int>, QString> types; ///< "text", "number", "date" or "formula" (its text), by (row, column)
    std::map<std::pair<int, int>, QString> numberFormats; ///< a number's format ("0.00", "#,##0.00", "General")
    std::map<int, double> widths;                 ///< by column from 1
    QString orientation;                          ///< "landscape", "portrait" or ""
    std::set<std::pair<int, int>> thinBorders;    ///< cells with a thin line on all four sides

    QString cell(int row, int column) const
    {
        const auto it = cells.find({row, column});
        return it == cells.end() ? QString() : it->second;
    }
    /** The kind of a cell: "text", "number", "date", "formula", or "" when it is not written. */
    QString type(int row, int column) const
    {
        const auto it = types.find({row, column});
        return it == types.end() ? QString() : it->second;
    }
    /** The texts of a row, columns 1 to `columns`. */
    QStringList row(int r, int columns = 5) const
    {
        QStringList out;
        for (int c = 1; c <= columns; ++c)
            out << cell(r, c);
        return out;
    }
    /** Each cell taken for a formula, as "row,column: formula". */
    QStringList formulas() const
    {
        QStringList out;
        for (const auto& [at, kind] : types)
            if (kind == QLatin1String("formula"))
                out << QStringLiteral("%1,%2: %3").arg(at.first).arg(at.second).arg(cell(at.first, at.second));
        return out;
    }
    /** The last row with a written cell. */
    int lastRow() const { return cells.empty() ? 0 : cells.rbegin()->first.first; }
};

/** The first python3 on the path that has openpyxl (scripts/setup installs it for the system's); found once. */
const QString& pythonWithOpenpyxl();

/** The worksheets of the local .xlsx file in tab order; a failure to read it fails the test and gives none. */
std::vector<ReadSheet> readBackWorkbook(const QString& localFile);

} // namespace testsupport
