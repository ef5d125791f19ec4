#pragma once

// The underwriter's quarterly policy bordereau ("Export VLM" on the System
// Admin panel): one line for every policy in force at the quarter's end,
// with its plan and status as they stood then (members::EarliestAfter over
// its movements), its sum insured, the principal and the dependants covered,
// then a line for every policy cancelled or deceased since the quarter.

#include <QDate>
#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace data {
struct CodeRow;
}

namespace admin {

class AdminRun;

/** A day as the underwriter's files write it: yyyymmdd with leading zeros; empty for no day. */
QString BordereauDate(const QDate& day);

/** A code group's descriptions by code, the first row of a code counting, looked up as the server matches a code. */
class BordereauCodes
{
public:
    BordereauCodes(const std::vector<data::CodeRow>& rows, int group);
    /** The description of the stored code, or nullopt when the group has no row for it. */
    std::optional<QString> find(const QString& code) const;

private:
    QHash<int, QString> m_texts;
};

/** A quarter: the days that bound every selection and comparison, and the labels written on every line. */
struct BordereauPeriod
{
    QDate start;        ///< the quarter's first day
    QDate endBound;     ///< the first day after the quarter
    QString startLabel; ///< the first day as yyyymmdd
    QString endLabel;   ///< the last day as yyyymmdd
};

/** Quarter "1" to "4" of a four-digit year (blanks around either not counted); nullopt for anything else. */
std::optional<BordereauPeriod> BordereauQuarter(const QString& quarter, const QString& year);

/** What a quarter or year that BordereauQuarter refuses gets, before any file is made. */
inline constexpr char BordereauRefusal[] = "Quarter 1 to 4 and a four-digit year !";

/**
 * The principal's sum insured for the plan description exactly as written
 * (case, blanks and the en dash of "Plan F \u2013 Fixed" count); 24 zeros
 * for a description outside the table. "DD Plan D Old Age" is 2000 rather
 * than 3500 when `reduced`: a policy in force today with a status movement
 * since the quarter began.
 */
QString BordereauSumInsured(const QString& plan, bool reduced);

/** The first line of the file, ending with a comma. */
QString BordereauHeader();

/**
 * The whole run through the run frame: the file "c:\reports\AllActive_" +
 * month_day_hour-minute-second + ".csv" with the header, the first pass
 * (policies in force at the quarter's end, `Edit6` the member number,
 * `Edit8` the policies done of the selection, the run's pauses) and the
 * second pass (cancelled or deceased after the quarter, no movements read,
 * no pauses). Column 6 is edition.ini's `UnderwriterClientId`. Reads only; writes no audit row and shows no message.
 */
void RunBordereau(AdminRun& run, const BordereauPeriod& period, int chunkSize = 5000);

} // namespace admin
