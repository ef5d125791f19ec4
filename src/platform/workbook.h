#pragma once

#include <QDateTime>
#include <QString>

#include <map>
#include <utility>
#include <vector>

namespace platform {

class Paths;

/**
 * A spreadsheet workbook written as an .xlsx file, in place of filling one
 * in the office program: numbered worksheets (1 is the first tab), cells
 * by row and column (both from 1) holding text, a number or a date, column
 * widths, landscape pages and thin borders on a range. Codes that may begin
 * with 0 (member, account, branch code, cell and ID numbers) are text;
 * amounts and counts numbers, so that a sum over them adds up. Everything
 * is held until save(), which writes the file whole.
 */
class Workbook
{
public:
    /** A workbook of this many worksheets, named "Sheet1", "Sheet2", ... */
    explicit Workbook(int sheets);

    int sheetCount() const { return int(m_sheets.size()); }
    /** Sets a cell's text; a line break in it is written as the spreadsheet's own (LF). */
    void setCell(int sheet, int row, int column, const QString& text);
    /** Sets a cell's number. */
    void setNumber(int sheet, int row, int column, double value);
    /**
     * An amount or a count as stored in a text column: a number when the
     * text, blanks round it aside, is a decimal number ("120", " 12000.00",
     * "-5.5", "+50.00", "-.50", "50."; with a point, thousands separators
     * before it: "-1,250.00"), shown with the places after the point it was
     * stored with ("12000.00") and its separators, else the text as it
     * stands ("R 50", "1e3", "1,250", which may be a decimal comma's), so
     * nothing is lost.
     */
    void setAmount(int sheet, int row, int column, const QString& text);
    /**
     * Sets a cell's date, shown "dd/mm/yyyy"; an invalid date leaves the cell
     * as it is. A date before 1 March 1900, which spreadsheets count
     * differently (an empty date reads as 30/12/1899), is written as its text.
     */
    void setDate(int sheet, int row, int column, const QDate& day);
    /** Sets a cell's date and time, shown "dd/mm/yyyy hh:mm:ss"; an invalid one leaves the cell as it is. */
    void setDateTime(int sheet, int row, int column, const QDateTime& moment);
    /** Sets the width of a column in characters of the standard font. */
    void setColumnWidth(int sheet, int column, double width);
    void setLandscape(int sheet);
    /** Thin borders round every cell of the range, written or not. */
    void setThinBorders(int sheet, int firstRow, int firstColumn, int lastRow, int lastColumn);

    /**
     * Writes the workbook to the file of this Windows name (an existing one
     * is replaced). Throws FileError when it cannot be written, a missing
     * folder among the causes, or when a cell is refused (a text longer
     * than a cell holds, 32,767 characters): the error names the sheet and
     * the cell, and no file is left that looks complete.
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
    struct Cell
    {
        enum Kind { Text, Number, Date, DateTime } kind = Text;
        QString text;
        double number = 0;
        QDateTime moment;
        int decimals = -1; ///< an amount's places after the point as stored, shown so; -1 the general form
        bool grouped = false; ///< an amount stored with thousands separators, shown with them
    };
    struct Sheet
    {
        std::map<std::pair<int, int>, Cell> cells; ///< by (row, column)
        std::map<int, double> widths;
        std::vector<Range> borders;
        bool landscape = false;
    };
    Sheet& sheet(int n);
    Cell& cell(int sheet, int row, int column);

    std::vector<Sheet> m_sheets;
};

} // namespace platform
