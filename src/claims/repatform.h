#pragma once

#include "claims/repatriation.h"

#include <QString>

#include <span>

namespace print {
class Canvas;
class Printers;
} // namespace print

/**
 * The "Repatriation Claim Form": three print jobs of one page, every line at
 * x 30 and y = the receipt line spacing times its line number. Its lines are
 * the data tables of repatform.cpp.
 */
namespace claims {

/** What the form prints: the panel as it stands, saved or not. */
struct RepatFormValues
{
    RepatValues claim;
    QString policyNr;                   ///< "Policy Nr:", which is not stored
    QString receivedDate, receivedTime; ///< the texts of the "Received On :" labels
    bool familyAccompanies = false;     ///< "Family Accompany MFU" ticked
};

/** What a line prints after a text of its own. */
struct FormValue
{
    enum class Kind { None, Text, DateDeath, DateFun, PolicyNr, ReceivedDate, ReceivedTime, PaddedCell, FamilyAnswer };
    Kind kind = Kind::None;
    RepatText text = RepatText::ReportBy; ///< Kind::Text: which box
};

/** One line of the form: its blanks, its text and value, then another gap, text and value. */
struct FormLine
{
    enum class Style { Regular, Bold, Title };
    int line = 0;
    Style style = Style::Regular;
    int indent = 0; ///< leading blanks
    const char* text = "";
    FormValue value = {};
    int gap = 0; ///< blanks before `more`
    const char* more = "";
    FormValue moreValue = {};
};

/** The number of print jobs of the form. */
inline constexpr int RepatFormJobCount = 3;

/** The lines of job 0, 1 or 2. */
std::span<const FormLine> RepatFormJob(int job);

/** A line as printed: dates "dd/mm/yyyy", the cell number padded to 13 characters, "Yes" or "No". */
QString RepatFormText(const FormLine& line, const RepatFormValues& v);

/** Draws job 0, 1 or 2 on the canvas in Arial: 12 points for a title line, 10 for the others. */
void DrawRepatFormJob(print::Canvas& canvas, int job, const RepatFormValues& v, int spacing);

/**
 * Prints the form as its three jobs on the program's current printer;
 * throws print::PrintError when a job cannot be started or sent (the jobs
 * before it stay sent).
 */
void PrintRepatForm(print::Printers& printers, const RepatFormValues& v, int spacing);

} // namespace claims
