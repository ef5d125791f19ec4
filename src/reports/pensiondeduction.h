#pragma once

// The pension-deduction file for the pension paymaster, "c:\temp1\Pens_Out.Txt",
// and its three lists for the operator. The paymaster reads the file by
// position: the record functions here are the only writers of its layout.

#include <QDate>
#include <QString>

#include <optional>

namespace data {
class Connection;
}

namespace reports {

class ReportRun;

/** The folder of the deduction file and its lists; the run never makes it. */
inline constexpr char PensionFolder[] = "c:\\temp1\\";

/** The deduction above which a pensioner fails, in cents (R80.00 is still deducted). */
inline constexpr int PensionLimitCents = 8000;

/** One pensioner's fields as the records write them. */
struct PensionLine
{
    QString memberNumber; ///< `lidno` as stored, 8 characters
    QString idNumber;     ///< `idno` as stored, at most 13 characters
    QString surname;
    QString initials;
    QString amount;       ///< PensionAmount: 7 characters
    QDate start;          ///< the deduction start date, the first of a month
};

/**
 * The deduction in cents of a monthly premium in whole rands: a premium
 * whose last digit is 5 loses 5 rands (85 becomes 80). Throws
 * std::runtime_error with the conversion message for a premium that is
 * not a whole number.
 */
int PensionCents(const QString& initialPayment);

/** The cents as the records write them: zero-filled on the left to 7 characters (8000: "0008000"). */
QString PensionAmount(int cents);

/** The ID number filled with "0" on the right to 13 characters ("" gives thirteen "0"). */
QString PensionIdField(const QString& idNumber);

/** Whether the member number and ID number fit the records' fixed positions (8 and at most 13 characters). */
bool FitsPensionRecord(const QString& memberNumber, const QString& idNumber);

/** A stored start date from 2007 on, as the first of its month; none for an earlier, empty or missing one. */
std::optional<QDate> KeptPensionStart(const QDate& firstDate);

/** The start date given to a pensioner without one: the first of the month after the run date. */
QDate NewPensionStart(const QDate& runDate);

/** "H", the institution code, "D8", the run date yyyymmdd, "VOSKARA LIFE" in 23 characters, 20 blanks. */
QString PensionHeaderRecord(const QString& institutionCode, const QDate& runDate);

/**
 * "D", member, ID (13), amount (7), start yyyymmdd, "VLM" in 6, the
 * deduction month yymm (the month after the run date), member, 6 blanks.
 */
QString PensionDetailRecord(const PensionLine& line, const QDate& runDate);

/** "T", the total cents in 15, the count in 10, fifteen "0", 20 blanks. */
QString PensionTrailerRecord(qint64 totalCents, int count);

/** The line of "c:\temp1\Pens_Failed.Txt": "D", member, ID (13), amount (7), start yyyymmdd, "0000". */
QString PensionFailedRecord(const PensionLine& line);

/** The line of "all pensioners": ID as stored, surname, initials, member, start yyyymmdd, the rands as two digits. */
QString PensionListingLine(const PensionLine& line);

/**
 * Gives the member the start date unless it has one from 2007 on, in one
 * statement, so that of two workstations exporting at once only one sets
 * it. True when this call set it.
 */
bool SetPensionStart(data::Connection& db, const QString& memberNumber, const QDate& start);

/**
 * The pauses of a run: a counter from 1 raised at each step; a first-pass
 * note that brings it to a multiple of 64, or any other step that brings it
 * to a multiple of 74, pauses the run for a second.
 */
class PensionPauses
{
public:
    /** A first-pass note starts; true when the run pauses here. */
    bool noteStarts() { return ++m_counter % 64 == 0; }
    /** A start date is formed, a second-pass row starts or a failed note is looked up; true when the run pauses. */
    bool step() { return ++m_counter % 74 == 0; }

private:
    int m_counter = 1;
};

/** The two runs of the Pensioners tab. */
enum class PensionRun {
    Export,        ///< "Export Pensioners": detail records and a trailer; missing start dates stored
    AllPensioners, ///< "all pensioners": listing lines, no trailer, nothing stored
};

/**
 * Writes the deduction file and its lists for the run date of the clock.
 * A code of `PensInstCode` (or `PensAllInstCode`) that is not 7 characters
 * ends it before any file is made; a missing "c:\temp1\", a premium that is
 * not a whole number or a failing statement end it with the files as far as
 * they got (start dates already set stay set).
 */
void WritePensionFile(ReportRun& run, PensionRun kind);

} // namespace reports
