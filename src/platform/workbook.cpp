/*
 * Holds the contents of a spreadsheet in memory and turns them into an .xlsx file with
 * libxlsxwriter. The setters fill maps of cells and widths and lists of bordered ranges, kept per
 * sheet and counted from 1; none of them touches the disk or the library. save() walks that store,
 * subtracts 1 from rows and columns for the library, and picks a format for each cell by its kind
 * and border. A cell the library refuses ends the save with a FileError after the file has been
 * removed. The library functions are reached through one shared table, made at the first save.
 */
#include "platform/workbook.h"

#include "platform/fileerror.h"
#include "platform/lazylibrary.h"
#include "platform/paths.h"

#include <QFile>
#include <QRegularExpression>

#include <xlsxwriter.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>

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
    BRANNOCK_LAZY_FUNCTION(format_set_num_format);
    BRANNOCK_LAZY_FUNCTION(worksheet_set_column);
    BRANNOCK_LAZY_FUNCTION(worksheet_set_landscape);
    BRANNOCK_LAZY_FUNCTION(worksheet_write_string);
    BRANNOCK_LAZY_FUNCTION(worksheet_write_number);
    BRANNOCK_LAZY_FUNCTION(worksheet_write_datetime);
    BRANNOCK_LAZY_FUNCTION(worksheet_write_blank);
    BRANNOCK_LAZY_FUNCTION(lxw_strerror);
};

// The function-local static is built on the first call and shared by later ones. If its
// constructor throws, C++ leaves it unbuilt, so the next save tries again. A std::runtime_error
// from loading becomes a FileError carrying the file's name, so callers of save() have one kind of
// error to handle.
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

// A count of 0 or less still gives one sheet, so sheet 1 exists in every workbook.
Workbook::Workbook(int sheets)
    : m_sheets(std::size_t(std::max(sheets, 1)))
{
}

Workbook::Sheet& Workbook::sheet(int n)
{
    // Sheets count from 1 and the vector from 0, so the check must come before the subtraction:
    // sheet 0 would otherwise wrap round to a huge index.
    if (n < 1 || n > sheetCount())
        throw std::out_of_range("worksheet " + std::to_string(n) + " of " + std::to_string(sheetCount()));
    return m_sheets[std::size_t(n - 1)];
}

// Map access with [] creates the cell when it is absent, so the setters below both add and
// overwrite through this one call. Rows and columns have no upper limit here; the library's answer
// in save() decides that.
Workbook::Cell& Workbook::cell(int sheetNumber, int row, int column)
{
    if (row < 1 || column < 1)
        throw std::out_of_range("cells are numbered from 1");
    return sheet(sheetNumber).cells[{row, column}];
}

void Workbook::setCell(int sheetNumber, int row, int column, const QString& text)
{
    // The whole cell is replaced, so nothing of an earlier number, date or amount format survives
    // under the new text. The other setters overwrite in the same way.
    cell(sheetNumber, row, column) = {Cell::Text, text, 0, {}, -1, false};
}

void Workbook::setNumber(int sheetNumber, int row, int column, double value)
{
    cell(sheetNumber, row, column) = {Cell::Number, {}, value, {}, -1, false};
}

// Splits the text into sign, whole part and decimals, then rebuilds a plain figure for conversion.
// "-1,250.00" gives "-", "1,250" and "00", becomes "-1250.00" and is stored as -1250 with 2 places
// and grouping. Text that does not fit goes to setCell() untrimmed, just as it was given.
void Workbook::setAmount(int sheetNumber, int row, int column, const QString& text)
{
    // Only digits with a sign, one point and, before a point, thousands
    // separators: "1e3", "0x10" or "inf" stay the text they are, and so does
    // "1,250", which may be a decimal comma's 1.25.
    static const QRegularExpression plain(
        QStringLiteral("^([-+]?)(?:([0-9]{1,3}(?:,[0-9]{3})+)(?=\\.)|([0-9]*))(?:\\.([0-9]*))?$"));
    const QString trimmed = text.trimmed();
    const QRegularExpressionMatch m = plain.match(trimmed);
    const QString grouped = m.captured(2);
    const QString whole = grouped.isEmpty() ? m.captured(3) : QString(grouped).remove(QLatin1Char(','));
    const QString decimals = m.captured(4);
    // The pattern also matches an empty string, a lone sign and a lone point, because both digit
    // parts are optional. With no digit at all there is no number, so these stay text instead of
    // turning into 0.
    if (!m.hasMatch() || (whole.isEmpty() && decimals.isEmpty())) {
        setCell(sheetNumber, row, column, text);
        return;
    }
    // Supplies the 0 that a bare fraction lacks and drops a point with nothing after it: "-.50"
    // becomes "-0.50" and "50." becomes "50".
    const QString figure = m.captured(1) + (whole.isEmpty() ? QStringLiteral("0") : whole)
                           + (decimals.isEmpty() ? QString() : QLatin1Char('.') + decimals);
    // Six places are more than any amount holds; beyond them the general form.
    const int places = m.hasCaptured(4) && decimals.size() <= 6 ? int(decimals.size()) : -1;
    // Grouping is kept only together with a known number of places, since the general form has no
    // separators. "50." has an empty but captured decimal part, so it gets 0 places, while "50"
    // gets -1.
    cell(sheetNumber, row, column) = {Cell::Number, {}, figure.toDouble(), {}, places,
                                      places >= 0 && !grouped.isEmpty()};
}

void Workbook::setDate(int sheetNumber, int row, int column, const QDate& day)
{
    // The day is stored as a moment at midnight, so that save() can treat dates and date-times in
    // one branch and tell them apart by kind.
    if (day.isValid())
        cell(sheetNumber, row, column) = {Cell::Date, {}, 0, QDateTime(day, QTime(0, 0)), -1, false};
}

void Workbook::setDateTime(int sheetNumber, int row, int column, const QDateTime& moment)
{
    if (moment.isValid())
        cell(sheetNumber, row, column) = {Cell::DateTime, {}, 0, moment, -1, false};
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
    // Ranges are only recorded here and may overlap; save() works out which cells they cover.
    sheet(sheetNumber).borders.push_back({firstRow, firstColumn, lastRow, lastColumn});
}

namespace {

/** "B3": a cell's name as the operator's spreadsheet shows it. */
QString CellName(int row, int column)
{
    // Column letters are a base-26 count without a zero, hence the c - 1 in both steps. Column 28
    // gives 27 % 26 = 1, "B", then 27 / 26 = 1, "A", so the name starts "AB".
    QString letters;
    for (int c = column; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row);
}

} // namespace

// Builds the library's workbook from the stored sheets on each call and leaves the stored sheets
// unchanged. Formats come first because cells refer to them by pointer, and those pointers belong
// to the workbook and end with it.
void Workbook::save(const Paths& paths, const QString& windowsName) const
{
    const XlsxWriter& x = xlsxWriter(windowsName);
    const QString localName = paths.toLocal(windowsName);
    const QByteArray local = localName.toLocal8Bit();
    lxw_workbook* book = x.workbook_new(local.constData());
    if (!book)
        throw FileError(windowsName, QStringLiteral("Cannot create file"));
    // A refused cell closes the workbook (which frees it) and removes what
    // that wrote: a file without the cell must not pass for the report.
    const auto refuse = [&](const QString& what, lxw_error error) {
        // The result of this close is ignored because the error worth reporting is already in
        // hand. The lambda always throws, so code after a call to it can rely on the failed step
        // not having happened.
        x.workbook_close(book);
        QFile::remove(localName);
        throw FileError(windowsName, QStringLiteral("Cannot write file"),
                        what + QStringLiteral(": ") + QString::fromUtf8(x.lxw_strerror(error)));
    };
    // A cell takes exactly one format, so border and number form cannot be laid over each other.
    // Each pairing in use therefore needs a format of its own.
    lxw_format* thin = x.workbook_add_format(book);
    x.format_set_border(thin, LXW_BORDER_THIN);
    lxw_format* date = x.workbook_add_format(book);
    x.format_set_num_format(date, "dd/mm/yyyy");
    lxw_format* dateThin = x.workbook_add_format(book);
    x.format_set_num_format(dateThin, "dd/mm/yyyy");
    x.format_set_border(dateThin, LXW_BORDER_THIN);
    lxw_format* moment = x.workbook_add_format(book);
    x.format_set_num_format(moment, "dd/mm/yyyy hh:mm:ss");
    lxw_format* momentThin = x.workbook_add_format(book);
    x.format_set_num_format(momentThin, "dd/mm/yyyy hh:mm:ss");
    x.format_set_border(momentThin, LXW_BORDER_THIN);
    // An amount's format by its places after the point, its thousands separators and its border, made at its
    // first use.
    std::map<std::tuple<int, bool, bool>, lxw_format*> amountFormats;
    const auto amountFormat = [&](int places, bool grouped, bool edged) -> lxw_format* {
        // Numbers without a fixed count of places need no number form: a border alone, or no
        // format at all.
        if (places < 0)
            return edged ? thin : nullptr;
        // A missing key is inserted as a null pointer, and the reference lets the new format be
        // stored straight into the map. Cells with the same three properties thus share one format
        // instead of adding one each.
        lxw_format*& f = amountFormats[{places, grouped, edged}];
        if (!f) {
            f = x.workbook_add_format(book);
            // Two places with grouping give "#,##0.00"; no places without grouping give "0", with
            // no trailing point.
            const QByteArray form =
                QByteArray(grouped ? "#,##0" : "0") + (places == 0 ? QByteArray() : "." + QByteArray(places, '0'));
            x.format_set_num_format(f, form.constData());
            if (edged)
                x.format_set_border(f, LXW_BORDER_THIN);
        }
        return f;
    };
    // Spreadsheets count the days before 1 March 1900 each their own way: such a date stays text.
    const QDate firstCountedDay(1900, 3, 1);
    for (int n = 1; n <= sheetCount(); ++n) {
        const Sheet& s = m_sheets[std::size_t(n - 1)];
        const QString sheetName = QStringLiteral("Sheet%1").arg(n);
        const QByteArray name = sheetName.toUtf8();
        lxw_worksheet* ws = x.workbook_add_worksheet(book, name.constData());
        if (!ws)
            refuse(sheetName, LXW_ERROR_MEMORY_MALLOC_FAILED);
        // Each width is applied to a range of one column, first and last being the same.
        for (const auto& [column, width] : s.widths)
            if (const lxw_error e
                = x.worksheet_set_column(ws, lxw_col_t(column - 1), lxw_col_t(column - 1), width, nullptr))
                refuse(sheetName + QStringLiteral(" column %1").arg(column), e);
        if (s.landscape)
            x.worksheet_set_landscape(ws);
        const auto bordered = [&s](int row, int column) {
            for (const Range& r : s.borders)
                if (r.holds(row, column))
                    return true;
            return false;
        };
        // Remembers the cells that already have content or a border, so that the blanks written
        // for the ranges further down neither erase a value nor repeat where ranges overlap.
        std::set<std::pair<int, int>> written;
        for (const auto& [at, c] : s.cells) {
            const lxw_row_t row = lxw_row_t(at.first - 1);
            const lxw_col_t column = lxw_col_t(at.second - 1);
            const bool edged = bordered(at.first, at.second);
            lxw_error e = LXW_NO_ERROR;
            switch (c.kind) {
            case Cell::Text: {
                // A line break in a cell is LF alone; a CR would show as "_x000D_".
                QString text = c.text;
                // The pair has to be replaced before the single CR. The other way round, "a\r\nb"
                // would become two line breaks instead of one.
                text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                    .replace(QLatin1Char('\r'), QLatin1Char('\n'));
                // Any other control character a blank: a NUL would end the cell's text there.
                for (QChar& ch : text) {
                    // Covers the codes below 0x20 except LF, and 0x7F to 0x9F. A tab therefore
                    // becomes a blank as well.
                    const char16_t u = ch.unicode();
                    if (u != u'\n' && (u < 0x20 || (u >= 0x7F && u <= 0x9F)))
                        ch = QLatin1Char(' ');
                }
                const QByteArray utf8 = text.toUtf8();
                e = x.worksheet_write_string(ws, row, column, utf8.constData(), edged ? thin : nullptr);
                break;
            }
            case Cell::Number:
                e = x.worksheet_write_number(ws, row, column, c.number, amountFormat(c.decimals, c.grouped, edged));
                break;
            case Cell::Date:
            case Cell::DateTime: {
                const QDate d = c.moment.date();
                if (d < firstCountedDay) {
                    const QString shown = c.moment.toString(c.kind == Cell::Date ? QStringLiteral("dd/MM/yyyy")
                                                                                 : QStringLiteral("dd/MM/yyyy hh:mm:ss"));
                    e = x.worksheet_write_string(ws, row, column, shown.toUtf8().constData(), edged ? thin : nullptr);
                    break;
                }
                const QTime t = c.moment.time();
                // Seconds are passed whole; any milliseconds in the stored moment are dropped.
                lxw_datetime when{d.year(), d.month(), d.day(), t.hour(), t.minute(), double(t.second())};
                lxw_format* f = c.kind == Cell::Date ? (edged ? dateThin : date) : (edged ? momentThin : moment);
                e = x.worksheet_write_datetime(ws, row, column, &when, f);
                break;
            }
            }
            // One check serves all kinds of cell, and the error names the cell in the operator's
            // form, such as "Sheet1 B3".
            if (e != LXW_NO_ERROR)
                refuse(sheetName + QLatin1Char(' ') + CellName(at.first, at.second), e);
            written.insert(at);
        }
        // An empty cell shows a border only if it is written as a formatted blank. The insert
        // succeeds just for positions not yet written, so filled cells, which got their border
        // with their value, are passed over.
        for (const Range& r : s.borders)
            for (int row = r.firstRow; row <= r.lastRow; ++row)
                for (int column = r.firstColumn; column <= r.lastColumn; ++column)
                    if (written.insert({row, column}).second)
                        if (const lxw_error e
                            = x.worksheet_write_blank(ws, lxw_row_t(row - 1), lxw_col_t(column - 1), thin))
                            refuse(sheetName + QLatin1Char(' ') + CellName(row, column), e);
    }
    // Closing is the step that writes the file, so a missing folder or a full disk shows up here.
    // It also frees the workbook, which must not be used afterwards, whatever the result.
    const lxw_error result = x.workbook_close(book);
    if (result != LXW_NO_ERROR) {
        QFile::remove(localName);
        throw FileError(windowsName, QStringLiteral("Cannot write file"), QString::fromUtf8(x.lxw_strerror(result)));
    }
}

} // namespace platform
