#pragma once
// Workbooks read back as a spreadsheet reader opens them: python3-openpyxl
// loads the file and tells each worksheet's cells, column widths, page
// orientation and bordered cells.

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
    std::map<std::pair<int, int>, QString> cells; ///< by (row, column) from 1; written cells only
    std::map<int, double> widths;                 ///< by column from 1
    QString orientation;                          ///< "landscape", "portrait" or ""
    std::set<std::pair<int, int>> thinBorders;    ///< cells with a thin line on all four sides

    QString cell(int row, int column) const
    {
        const auto it = cells.find({row, column});
        return it == cells.end() ? QString() : it->second;
    }
    /** The texts of a row, columns 1 to `columns`. */
    QStringList row(int r, int columns = 5) const
    {
        QStringList out;
        for (int c = 1; c <= columns; ++c)
            out << cell(r, c);
        return out;
    }
    /** The last row with a written cell. */
    int lastRow() const { return cells.empty() ? 0 : cells.rbegin()->first.first; }
};

/** The worksheets of the local .xlsx file in tab order; a failure to read it fails the test and gives none. */
std::vector<ReadSheet> readBackWorkbook(const QString& localFile);

} // namespace testsupport
