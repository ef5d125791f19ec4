#pragma once
// The driver vehicle inspection's checklist: its 109 items, the answer
// string stored in `vehinsp`.`insp`, the fault texts that name an item's
// damage report in `vehhist`, and the lines of the inspection report file.

#include <QDateTime>
#include <QString>

#include <span>

namespace data {
class Query;
class ReportLine;
} // namespace data

namespace fleet {

/** One item of the checklist. */
struct InspectionItem
{
    int position;        ///< its character in the answer string, from 1
    int tab;             ///< the tab of the inspection that shows it, 1 to 3
    const char* group;   ///< the group's caption, the first half of its fault text
    const char* caption; ///< the "Y" box's caption
    bool optional;       ///< may be saved unanswered ("Chamois", "Tint")
};

inline constexpr int InspectionItemCount = 109;
/** Positions 1 to this one must be answered before a save. */
inline constexpr int RequiredInspectionItems = 107;

/** The 109 items in the order the screen shows them, group by group ("Tyres", "Cab" and "Exterior" differ from position order). */
std::span<const InspectionItem> InspectionChecklist();

/** The item at this position (1 to 109). */
const InspectionItem& InspectionItemAt(int position);

/** "Engine : Oil": the group's caption, " : " and the item's caption. */
QString InspectionFaultText(const InspectionItem& item);

/** The item whose fault text this is, or null. */
const InspectionItem* InspectionItemOfFault(const QString& faultText);

/** The fault text of the licence check's damage report. */
inline constexpr char RegistrationFault[] = "Registration";

/** A damage report's `daterep` as an inspection writes it: "2024/7/9 8:5:3", numbers without leading zeros. */
QString InspectionReportTime(const QDateTime& at);

/** One stored inspection as the report writes it. */
struct InspectionReportRow
{
    QString user, driver, branch, reso, resu, report, insp;
    QDate licexp;
    /** The inspection's day and time as stored, written as they are. */
    QDate insday;
    QTime instime;
};

/** The report file's header line. */
extern const QString InspectionReportHeader;

/**
 * An inspection's line: its fields, then the fault text of every "0" of the
 * answer string in position order, each followed by " , ". Line breaks of
 * the report text are written as blanks, so each inspection keeps one line.
 */
QString InspectionReportLine(const InspectionReportRow& row);
/**
 * The same line, as the file's bytes, of the report's row (`user`, driver,
 * branch, reso, resu, report, insp, licexp, insdate), appended to line.
 */
void InspectionReportLine(data::ReportLine& line, const data::Query& row);

/**
 * "vehinsp_" + the vehicle list's entry + "_Y_M_D-h_m_s.csv", numbers
 * without leading zeros. The entry keeps letters, digits, "_" and "-"; any
 * other character becomes "_", so a registration cannot reach another folder.
 */
QString InspectionReportName(const QString& entry, const QDateTime& at);

} // namespace fleet
