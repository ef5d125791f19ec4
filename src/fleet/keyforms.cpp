/*
 * Lays out the key receipt and key return forms as rows of text, each with a row number and a font
 * size. Both begin with the same head and then list the keys one to a row. The receipt passes its
 * remaining lines through FlowFormLines(), which spreads them over as many sheets as needed, while
 * the return form is always a single set of rows.
 */
#include "fleet/keyforms.h"

namespace fleet {

namespace {

constexpr double HeadSize = 10, BodySize = 8;
const QString SignLine = QStringLiteral("________________________");

/** The header lines 2 to 4 from `firstRow` and "Key Control" at row 7, in size 10. */
std::vector<print::PageRow> formHead(const QStringList& header, int firstRow)
{
    std::vector<print::PageRow> rows;
    // Entry 0 of the header is skipped. value() gives an empty text for an entry that is not
    // there, so a short header leaves blank rows instead of failing.
    for (int i = 1; i <= 3; ++i)
        rows.push_back({firstRow + i - 1, HeadSize, header.value(i)});
    rows.push_back({7, HeadSize, QStringLiteral("Key Control")});
    return rows;
}

} // namespace

std::vector<std::vector<print::PageRow>> FlowFormLines(std::vector<print::PageRow> sheet, int row,
                                                       const std::vector<FormLine>& lines, int unchecked,
                                                       double size)
{
    std::vector<std::vector<print::PageRow>> sheets;
    for (int i = 0; i < int(lines.size()); ++i) {
        sheet.push_back({row, size, lines[size_t(i)].text});
        row += lines[size_t(i)].emptyAfter ? 2 : 1;
        // `row` is already the next free row, so a line on LastFormRow itself still belongs to
        // this sheet. The first unchecked - 1 lines never start a new sheet, even beyond that row.
        if (i >= unchecked - 1 && row > LastFormRow) {
            sheets.push_back(std::move(sheet));
            // A moved-from vector has no promised content, so it is emptied before the next sheet
            // is gathered.
            sheet.clear();
            row = 1;
        }
    }
    // Empty when the last line has just closed a sheet; the test avoids a blank page at the end.
    if (!sheet.empty())
        sheets.push_back(std::move(sheet));
    return sheets;
}

std::vector<std::vector<print::PageRow>> KeyReceiptSheets(const KeyFormValues& v)
{
    std::vector<print::PageRow> rows = formHead(v.header, 3);
    rows.push_back({9, BodySize, QStringLiteral("Keys Received")});
    rows.push_back({10, BodySize, QStringLiteral("I, ") + v.holder + QStringLiteral(" acknowledge receipt of")});
    rows.push_back({11, BodySize, QStringLiteral("the following keys : ")});
    int row = 12;
    for (const QString& key : v.keys)
        rows.push_back({row++, BodySize, key});

    std::vector<FormLine> lines{{v.company + QStringLiteral(" - Operational procedures and ")}};
    for (const QString& line : v.procedure)
        lines.push_back({line});
    // Falls on the last procedure line, or on the company heading if there is no procedure; the
    // list is never empty here.
    lines.back().emptyAfter = true;
    lines.push_back({SignLine, true});
    lines.push_back({QStringLiteral("  Employee Sign"), true});
    lines.push_back({QStringLiteral("Keys given by : ") + v.by, true});
    lines.push_back({QStringLiteral("Date : ") + v.when.date().toString(QStringLiteral("dd/MM/yyyy")) +
                         QLatin1Char(' ') + v.when.time().toString(QStringLiteral("hh:mm:ss")),
                     true});
    lines.push_back({SignLine});
    lines.push_back({QStringLiteral(" Please sign")});
    // One empty row after the keys; the heading and the procedure's first lines fill the first sheet.
    return FlowFormLines(std::move(rows), row + 1, lines, 1 + UncheckedProcedureLines, BodySize);
}

std::vector<print::PageRow> KeyReturnRows(const KeyFormValues& v)
{
    std::vector<print::PageRow> rows = formHead(v.header, 2);
    rows.push_back({9, BodySize, QStringLiteral("Keys Returned")});
    rows.push_back({10, BodySize, QStringLiteral("I, ") + v.by + QStringLiteral(" acknowledge return of")});
    rows.push_back({11, BodySize, QStringLiteral("the following keys : ")});
    rows.push_back({12, BodySize, QStringLiteral("Keys Returned form : ") + v.holder});
    int b = 13;
    for (const QString& key : v.keys)
        rows.push_back({b++, BodySize, key});
    // The closing rows are counted from the first row after the keys. Two keys take rows 13 and
    // 14, so b is 15 and the signature line stands at row 18.
    rows.push_back({b + 3, BodySize, SignLine});
    rows.push_back({b + 4, BodySize, QStringLiteral("  Employee Sign : ") + v.holder});
    rows.push_back({b + 6, BodySize, QStringLiteral("Keys given to : ") + v.holder});
    rows.push_back({b + 8, BodySize, SignLine});
    rows.push_back({b + 9, BodySize, QStringLiteral(" Please sign")});
    return rows;
}

} // namespace fleet
