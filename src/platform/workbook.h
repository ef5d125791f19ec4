#pragma once

#include <QString>

#include <map>
#include <utility>
#include <vector>

namespace platform {

class Paths;

/**
 * A spreadsheet workbook written as an .xlsx file, in place of filling one
 * in the office program: numbered worksheets (1 is the first tab), text
 * cells by row and column (both from 1), column widths, landscape pages and
 * thin borders on a range. Everything is held until save(), which writes
 * the file whole.
 */
class Workbook
{
public:
    /** A workbook of this many worksheets, named "Sheet1", "Sheet2", ... */
    explicit Workbook(int sheets);

    int sheetCount() const { return int(m_sheets.size()); }
    /** Sets a cell's text. */
    void setCell(int sheet, int row, int column, const QString& text);
    /** Sets the width of a column in characters of the standard font. */
    void setColumnWidth(int sheet, int column, double width);
    void setLandscape(int sheet);
    /** Thin borders round every cell of the range, written or not. */
    void setThinBorders(int sheet, int firstRow, int firstColumn, int lastRow, int lastColumn);

    /**
     * Writes the workbook to the file of this Windows name (an existing one
     * is replaced). Throws FileError when it cannot be written, a missing
     * folder among the causes.
     */
    void save(const Paths& paths, const QString& windowsName) const;

private:
    struct Range
    {
        int firstRow, firstColumn, lastRow, lastColumn;
        bool holds(int row, int column) const
        {
            return row >= firstRow && row <= lastRow && column >= firstColumn && column <= lastColumn;
        }
    };
    struct Sheet
    {
        std::map<std::pair<int, int>, QString> cells; ///< by (row, column)
        std::map<int, double> widths;
        std::vector<Range> borders;
        bool landscape = false;
    };
    Sheet& sheet(int n);

    std::vector<Sheet> m_sheets;
};

} // namespace platform
