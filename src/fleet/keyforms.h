#pragma once

#include "print/pagerows.h"

#include <QDateTime>
#include <QStringList>

#include <vector>

/**
 * The key receipt and return forms of the key register: rows of text on the
 * tombstone pages' grid (row r at y 60 + r x the receipt line spacing), the
 * page head (the logo and the first receipt header line) drawn by
 * print::DrawHeadedPage on the first sheet of each form.
 */
namespace fleet {

/** One line of a form that flows down its sheets, and whether one empty row follows it. */
struct FormLine
{
    QString text;
    bool emptyAfter = false;
};

/** The last row of a sheet; a line that would go past it starts the next sheet at row 1. */
inline constexpr int LastFormRow = 55;

/**
 * The sheets a flowing part of a form fills: the lines from `row` down in
 * `size`, each advancing the row by one (two with an empty row after it);
 * the first `unchecked` lines are placed without a look at the sheet's
 * end, and from the last of them on, each row past LastFormRow begins the
 * next sheet at row 1 (a receipt is at least two sheets, the procedure's
 * first part and the rest with the sign-off; a long procedure runs on to
 * further sheets rather than past the paper's foot). `sheet` holds what
 * stands on the first sheet already.
 */
std::vector<std::vector<print::PageRow>> FlowFormLines(std::vector<print::PageRow> sheet, int row,
                                                       const std::vector<FormLine>& lines, int unchecked,
                                                       double size);

/** What a key form names. */
struct KeyFormValues
{
    QStringList header;     ///< the receipt header lines; the first is the page head
    QString holder;         ///< the person whose keys the holder panel showed
    QString company;        ///< the installation's name (the Welcome panel's `Label2693`)
    QString by;             ///< the first key row's giver (receipt) or taker-back (return)
    QDateTime when;         ///< the first key row's time given (receipt)
    QStringList keys;       ///< each key as its number, a blank and its description
    QStringList procedure;  ///< the company's key procedure, a line a row (receipt)
};

/** How many procedure lines stand on the first sheet unchecked, after the procedure's heading. */
inline constexpr int UncheckedProcedureLines = 41;

/** The receipt form's sheets, each printed as a job of its own. */
std::vector<std::vector<print::PageRow>> KeyReceiptSheets(const KeyFormValues& v);

/** The return form's one sheet. */
std::vector<print::PageRow> KeyReturnRows(const KeyFormValues& v);

} // namespace fleet
