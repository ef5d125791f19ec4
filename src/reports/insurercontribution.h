#pragma once

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace reports {

class ReportRun;

/** One status ("3") or plan ("2") movement of a policy: its day and the value before it. */
struct PolicyChange
{
    QDate when;
    QString prev;
};

/**
 * The value a policy held at the start of a period, given its current value
 * and its changes dated after the start, newest first: the current value
 * when there are none, else the `prev` of the earliest of them (of one day,
 * the last given), wherever it falls. A policy changed only after the
 * period ended held that `prev` through the whole period, not nothing.
 */
QString ValueAtPeriodStart(const QString& current, const std::vector<PolicyChange>& changesAfterStart);

/** The status word of a status in force for the contribution report: "3" ACTIVE, "8" RE-JOINED, "9" SUSPENDED. */
std::optional<QString> ContributionStatusWord(const QString& status);

/**
 * A contribution in cents as a row writes it: a text of 3 to 6 characters
 * gets a "." before its last two (1250 "12.50", 250 "2.50"); shorter or
 * longer texts stay as they are (50, 1234567, empty).
 */
QString RowCentsText(const QString& cents);

/**
 * Whole months a receipt pays: the amount over the premium, the fraction
 * dropped toward zero; a premium of 0 pays no month.
 */
qint64 MonthsPaid(qint64 amount, qint64 premium);

/**
 * "Insurer Contribution Active Policies": every member joined before the
 * `MonthInsTo` day in force at the `MonthInsFrom` day, with the plan and
 * status then and that plan's monthly contribution, into
 * "c:\reports\InsContAllActive_<month>_<day>.csv"; the audit row first.
 */
void InsurerContributionActive(ReportRun& run);

/**
 * "Insurer Contribution Payments": every receipt recorded on the days
 * `InsDat1` to `InsDat2` with the contribution its months carry, then the
 * totals, into "c:\reports\Ins_Contribute_<month>_<day>.csv"; no audit row.
 */
void InsurerContributionPayments(ReportRun& run);

} // namespace reports
