#include "platform/workbook.h"

#include "platform/fileerror.h"
#include "platform/lazylibrary.h"
#include "platform/paths.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>

namespace platform {

namespace {

// The workbook library (and the compression and cryptography libraries it
// brings), opened by the first workbook saved.
struct XlsxWriter
{
    LazyLibrary library{"xlsxwriter", 4, "The workbook writer"};
    BRANNOCK_LAZY_FUNCTION(workbook_new);
    BRANNOCK_LAZY_FUNCTION(workbook_add_format);
    BRANNOCK_LAZY_FUNCTION(workbook_add_worksheet);
    BRANNOCK_LAZY_FUNCTION(workbook_close);
    BRANNOCK_LAZY_FUNCTION(format_set_border);
    BRANNOCK_LAZY_FUNCTION(worksheet_set_column);
    BRANNOCK_LAZY_FUNCTION(worksheet_set_landscape);
    BRANNOCK_LAZY_FUNCTION(worksheet_write_string);
    BRANNOCK_LAZY_FUNCTION(worksheet_write_blank);
    BRANNOCK_LAZY_FUNCTION(lxw_strerror);
};

const XlsxWriter& xlsxWriter(const QString& windowsName)
{
    try {
        static const XlsxWriter writer;
        return writer;
    } catch (const std::runtime_error& e) {
        throw FileError(windowsName, QStringLiteral("Cannot create file"), QString::fromUtf8(e.what()));
    }
}

} // namespace

Workbook::Workbook(int sheets)
    : m_sheets(std::size_t(std::max(sheets, 1)))
{
}

Workbook::Sheet& Workbook::sheet(int n)
{
    if (n < 1 || n > sheetCount())
        throw std::out_of_range("worksheet " + std::to_string(n) + " of " + std::to_string(sheetCount()));
    return m_sheets[std::size_t(n - 1)];
}

void Workbook::setCell(int sheetNumber, int row, int column, const QString& text)
{
    if (row < 1 || column < 1)
        throw std::out_of_range("cells are numbered from 1");
    sheet(sheetNumber).cells[{row, column}] = text;
}

void Workbook::setColumnWidth(int sheetNumber, int column, double width)
{
    sheet(sheetNumber).widths[column] = width;
}

void Workbook::setLandscape(int sheetNumber)
{
    sheet(sheetNumber).landscape = true;
}

void Workbook::setThinBorders(int sheetNumber, int firstRow, int firstColumn, int lastRow, int lastColumn)
{
    sheet(sheetNumber).borders.push_back({firstRow, firstColumn, lastRow, lastColumn});
}

void Workbook::save(const Paths& paths, const QString& windowsName) const
{
    const XlsxWriter& x = xlsxWriter(windowsName);
    const QByteArray local = paths.toLocal(windowsName).toLocal8Bit();
    lxw_workbook* book = x.workbook_new(local.constData());
    if (!book)
        throw FileError(windowsName, QStringLiteral("Cannot create file"));
    lxw_format* thin = x.workbook_add_format(book);
    x.format_set_border(thin, LXW_BORDER_THIN);
    for (int n = 1; n <= sheetCount(); ++n) {
        const Sheet& s = m_sheets[std::size_t(n - 1)];
        const QByteArray name = QStringLiteral("Sheet%1").arg(n).toUtf8();
        lxw_worksheet* ws = x.workbook_add_worksheet(book, name.constData());
        for (const auto& [column, width] : s.widths)
            x.worksheet_set_column(ws, lxw_col_t(column - 1), lxw_col_t(column - 1), width, nullptr);
        if (s.landscape)
            x.worksheet_set_landscape(ws);
        const auto bordered = [&s](int row, int column) {
            for (const Range& r : s.borders)
                if (r.holds(row, column))
                    return true;
            return false;
        };
        std::set<std::pair<int, int>> written;
        for (const auto& [at, text] : s.cells) {
            const QByteArray utf8 = text.toUtf8();
            x.worksheet_write_string(ws, lxw_row_t(at.first - 1), lxw_col_t(at.second - 1), utf8.constData(),
                                   bordered(at.first, at.second) ? thin : nullptr);
            written.insert(at);
        }
        for (const Range& r : s.borders)
            for (int row = r.firstRow; row <= r.lastRow; ++row)
                for (int column = r.firstColumn; column <= r.lastColumn; ++column)
                    if (written.insert({row, column}).second)
                        x.worksheet_write_blank(ws, lxw_row_t(row - 1), lxw_col_t(column - 1), thin);
    }
    const lxw_error result = x.workbook_close(book);
    if (result != LXW_NO_ERROR)
        throw FileError(windowsName, QStringLiteral("Cannot write file"), QString::fromUtf8(x.lxw_strerror(result)));
}

} // namespace platform
