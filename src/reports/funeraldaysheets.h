#pragma once
// "Funeral Arrangements :" of the Branch run: for one branch and the seven
// days ending on `dt77`, every transport leg of the branch's arrangements
// placed in the half-hour slots of its day, one report file and one
// worksheet a day.

#include <QString>
#include <QStringList>
#include <QTime>

#include <vector>

namespace reports {

class ReportRun;

/** The 19 slot labels, "08:00" to "17:00" by the half hour. */
const QStringList& FuneralSlotLabels();

/**
 * The slot (0 to 18) of a leg at this time of day: 08:00 to 16:59 the half
 * hour it starts in, 17:00 and later the last; before 08:00, -1 (not shown).
 */
int FuneralSlotOf(const QTime& time);

/**
 * A slot's text as worksheet rows of cells: cut at every comma, each piece
 * (blanks kept) in the next cell; the text after the last comma only when
 * longer than one character. After the 13th cell of a row, when 22 or more
 * characters follow the comma just passed, the next piece begins a new row:
 * each entry of a slot gets a row of its own. A value holding a comma is
 * quoted in the text (data::ReportJoin): its commas do not cut it, and its
 * cell shows it without the quotes.
 */
std::vector<QStringList> FuneralSheetRows(const QString& slotText);

/**
 * The report block: seven day passes from `dt77` backwards (pass k on
 * worksheet 8 - k, `dt77` back a day after each), each into
 * "c:\reports\Funeral_arrang_<h-m-s>_<month>_<day>.csv" named by the day
 * it holds; then the workbook "c:\reports\Funeral_arrang_<month>_<day>_<h-m-s>.xlsx"
 * saved and opened, then the audit row. A failure keeps the files of the
 * finished passes and saves and opens the workbook as far as it got; no
 * audit row.
 */
void FuneralArrangements(ReportRun& run);

} // namespace reports
