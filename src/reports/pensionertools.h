#pragma once

// The one-shot tools of the Pensioners tab that keep the pensioners in step
// with the pension paymaster: each reads a list the operator prepared (or
// the database), writes its result file, and a few change notes, start
// dates or receipts. Lists and results are Windows-1252 text; fields of a
// list line are taken by character position (a short line gives a short
// field).

#include <QDate>
#include <QString>
#include <QStringList>

namespace data {
class Connection;
}

namespace platform {
class Paths;
}

namespace reports {

class ReportRun;

/** The four pensioner branches "No Pens Note" lists, the third spelled so, one letter short. */
inline constexpr const char* PensionerBranches[] = {"Korvash Pensioners", "Saltrey Pensioners",
                                                   "Brimholow Pensioners", "Dravell Pensioners"};

/**
 * The lines of a list file to its end, read as Windows-1252, each without
 * its line ending (CR LF or LF). Throws platform::FileError when the file
 * (or its folder) is missing.
 */
QStringList ReadListLines(const platform::Paths& paths, const QString& windowsName);

/** Characters from..to of the line, counted from 1 (to -1: to the end); a short line gives what it has. */
QString ListField(const QString& line, int from, int to = -1);

/**
 * The age field of "SendTov": the years between the days (days over
 * 365.25) in the 23-character exponent form; above 10 years its characters
 * 1, 2, 4, 3, 5, 6 (" 65.43"), else its characters 1 to 6 (" 7.250").
 */
QString TovanAgeText(const QDate& birth, const QDate& today);

/**
 * Marks the member's pension notes failed: each note still beginning
 * "AUTH" or "PENS" gets "Failed " before its text, the row chosen by its
 * key and the test repeated in the update, so a note another workstation
 * marked meanwhile is not marked twice. Returns how many this call marked.
 */
int MarkPensionNotes(data::Connection& db, const QString& memberNumber);

/**
 * Adds the note "Failed Pensioner" (server timestamps, the operator's
 * name) unless the member has a failed note, tested in the insert itself
 * and held in a short transaction, so two workstations add one between
 * them. True when this call added it.
 */
bool AddFailedPensionerNote(data::Connection& db, const QString& memberNumber, const QString& operatorName);

/** "No Pens Note": the pensioners of the four branches without a pension or failed note, status 3, 8 or 9. */
void ListPensionersWithoutNote(ReportRun& run);
/** "Pens Failed": marks the listed members' pension notes, or notes a listed "06" member failed. */
void MarkFailedPensioners(ReportRun& run);
/** "GetTipe": the listed members with their amount and plan, for the paymaster. */
void ListPolicyTypes(ReportRun& run);
/** "UpLede": listed members with a start date before 2006 get 2010/01/01. */
void FixPensionStartDates(ReportRun& run);
/** "SendTov": the listed members with their dependants counted and their age. */
void ListTovanMembers(ReportRun& run);
/** "Fail_Cps": a receipt of 0 for each listed member the paymaster failed to deduct. */
void RecordFailedDeductions(ReportRun& run);

} // namespace reports
