#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace shell {
struct FormatSettings;
}
namespace data {
class Connection;
}

namespace fleet {

/** One trip as the trip reports write it. */
struct TripReportRow
{
    QString user, branch, reason, driver, deceased, mortno, member, vehreg;
    qint64 tranid = 0, startkm = 0, endkm = 0;
    QDateTime start, end; ///< `timestart`, `timeend` (in 2006 while the trip is open)
};

/**
 * "trip_" with the hour, minute and second as plain numbers and ".csv"
 * (09:05:07 gives "trip_957.csv"). Different times can give one name, so
 * the file is made under a free name (see data::ResultFile).
 */
QString TripReportName(const QTime& started);

/** The two heading lines of the branch report and of the vehicle report. */
extern const QStringList TripBranchHeadings, TripVehicleHeadings;

/** A trip's line of the branch report; an open trip's end date, end time and distance are single blanks. */
QString TripBranchLine(const TripReportRow& trip, const shell::FormatSettings& format);
/** A trip's line of the vehicle report (no vehicle field). */
QString TripVehicleLine(const TripReportRow& trip, const shell::FormatSettings& format);
/** The line between two trips of a vehicle whose readings do not meet: this end, the next start and the gap. */
QString TripViolationLine(qint64 end, qint64 nextStart);

/** The passenger slots: the name column and its tick column, slot 1 to 9. */
struct PassengerSlot
{
    const char* name;
    const char* tick;
};
extern const PassengerSlot PassengerSlots[9];

/** The slot whose tick column is named so, or none: the only names the passenger SQL takes. */
const PassengerSlot* PassengerSlotOfTick(const QString& tickColumn);

/**
 * Ticks the named slot's passenger off on the trip, only while it is not
 * ticked, so of two workstations at once one does it. False when the name
 * is no slot's tick column, the trip is not there or was ticked already.
 */
bool TickOffPassenger(data::Connection& db, qint64 trip, const QString& tickColumn);

} // namespace fleet
