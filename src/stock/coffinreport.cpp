/*
 * Lists the coffin stock of four fixed branches twice from a single reading, as a comma-separated
 * report file and as a workbook. CoffinLines loads the stock rows when it is built and looks up
 * free units only as a row is handed out. RunCoffinReport drains it once, writing each line to the
 * file and keeping a copy, and CoffinWorkbook then spreads the copies over one sheet a branch. An
 * error while reading therefore leaves before any workbook is made.
 */
#include "stock/coffinreport.h"

#include "data/data.h"
#include "data/reportfile.h"
#include "platform/workbook.h"
#include "stock/stockmoves.h"
#include "ui/workbookfile.h"

namespace stock {

namespace {

const QStringList CoffinFileHeadings = {QStringLiteral("Branch"), QStringLiteral("Stock Nr"),
                                        QStringLiteral("Description"), QStringLiteral("On Hand"),
                                        QStringLiteral("Items")};
// Differs from the file's headings only in the small n of "Stock nr".
const QStringList CoffinSheetHeadings = {QStringLiteral("Branch"), QStringLiteral("Stock nr"),
                                         QStringLiteral("Description"), QStringLiteral("On Hand"),
                                         QStringLiteral("Items")};
constexpr double CoffinColumnWidths[] = {10, 8, 34, 8, 50};
/** The bordered range, A2 to E17, whatever the number of rows. */
constexpr int CoffinBorderLastRow = 17;

} // namespace

// The unit query is set up once and bound anew for each listed row; a unit is free when `used` is
// null or empty.
CoffinLines::CoffinLines(data::Connection& db)
    : m_units(db, QStringLiteral("SELECT itemnr FROM stockitem WHERE branch = :branch AND stockcode = :code "
                                 "AND (used IS NULL OR used = '')"))
{
    data::Query q(db, QStringLiteral("SELECT branch, stockcode, description, onhand FROM stock "
                                     "WHERE stockcode LIKE 'cf%' AND branch IN (:b1, :b2, :b3, :b4) "
                                     "ORDER BY branch, stockcode"));
    // Counts out the names b1 to b4, so the branch table and the placeholders in the statement
    // must change together.
    int k = 0;
    for (const CoffinReportBranch& b : CoffinReportBranches)
        q.bind(QStringLiteral("b%1").arg(++k), QString::fromLatin1(b.branch));
    for (q.open(); !q.eof(); q.next())
        m_rows.push_back({q.field("branch").asString(), q.field("stockcode").asString(),
                          q.field("description").asString(), q.field("onhand").asString(), {}});
}

bool CoffinLines::next(CoffinLine& line)
{
    while (m_at < m_rows.size()) {
        CoffinLine& row = m_rows[m_at++];
        // On hand is kept as text and only converted here, so a bad value stops the report when
        // its row is reached, not at loading.
        if (WholeQuantity(row.onhand) <= 0)
            continue;
        m_units.bind("branch", row.branch).bind("code", row.code);
        // Each unit brings its own leading blank: units 12 and 15 give " 12 15", and no free unit
        // leaves the text empty.
        for (m_units.open(); !m_units.eof(); m_units.next())
            row.items += QLatin1Char(' ') + m_units.field("itemnr").asString();
        line = row;
        return true;
    }
    return false;
}

platform::Workbook CoffinWorkbook(const std::vector<CoffinLine>& lines)
{
    platform::Workbook book(4);
    for (const CoffinReportBranch& b : CoffinReportBranches) {
        const QString branch = QString::fromLatin1(b.branch);
        book.setCell(b.sheet, 1, 1, QStringLiteral("Branch : ") + branch);
        for (int c = 0; c < CoffinSheetHeadings.size(); ++c)
            book.setCell(b.sheet, 2, c + 1, CoffinSheetHeadings[c]);
        int row = 3;
        // The whole list is gone through for each branch, which keeps its code order within a
        // sheet; the branch must match exactly, case included.
        for (const CoffinLine& line : lines) {
            if (line.branch != branch)
                continue;
            // The stock number is a code (it may begin with 0); on hand a count.
            book.setCell(b.sheet, row, 1, line.branch);
            book.setCell(b.sheet, row, 2, line.code);
            book.setCell(b.sheet, row, 3, line.description);
            book.setAmount(b.sheet, row, 4, line.onhand);
            book.setCell(b.sheet, row, 5, line.items);
            ++row;
        }
    }
    for (int sheet = 1; sheet <= book.sheetCount(); ++sheet) {
        int column = 0;
        for (double width : CoffinColumnWidths)
            book.setColumnWidth(sheet, ++column, width);
        book.setLandscape(sheet);
        // The frame starts at the headings in row 2 and leaves the title outside; rows 3 to 17 are
        // fifteen lines.
        book.setThinBorders(sheet, 2, 1, CoffinBorderLastRow, 5);
    }
    return book;
}

QString RunCoffinReport(data::Connection& db, const platform::Paths& paths, const platform::Clock& clock,
                        ui::Desktop& desktop)
{
    const QString name =
        data::ReportFileName(clock, QStringLiteral("cofin_stock_-"), data::Stamp::HourMinuteSecondDash);
    std::vector<CoffinLine> lines;
    {
        data::ReportFile file(paths, name);
        file.bufferLines(); // a line for each stock row of every branch
        file.line(CoffinFileHeadings.join(QStringLiteral(", ")));
        CoffinLines source(db);
        CoffinLine line;
        while (source.next(line)) {
            file.line(data::ReportJoin(line.values()));
            lines.push_back(line);
        }
        file.close();
    }
    // Drops the four characters of ".csv", so both files share one name and time.
    const QString workbookName = name.chopped(4) + QStringLiteral(".xlsx");
    ui::SaveAndOpenWorkbook(desktop, paths, CoffinWorkbook(lines), workbookName);
    return name;
}

} // namespace stock
