#pragma once

#include "claims/repatriation.h"
#include "claims/repattrip.h"

#include <QLocale>
#include <QString>
#include <QTime>

#include <span>

namespace print {
class Canvas;
class Printers;
} // namespace print

/**
 * The two printouts of a transport trip: the driver's transport schedule
 * (two print jobs of one page) and the family's arrangement confirmation
 * letter (one job). Every line at x 30 and y = the receipt line spacing times
 * its line number, in Arial 10; their lines are the data tables of
 * repattripform.cpp.
 */
namespace claims {

/** What the printouts print: the transport panel as it stands, and the trip's claim. */
struct TripPrintValues
{
    TripValues trip;
    QString total;  ///< the "Total" label beside "Km Total"
    QLocale locale; ///< the workstation's, for the collection time
    /** The claim named by "QDM Claim Nr"; every value empty when there is none. */
    RepatValues claim;
};

/** What a line prints after its text. */
struct TripValue
{
    enum class Kind { None, Box, CollDate, CollTime, StayDate, Total, DecName, DecId, Passenger, Destination };
    Kind kind = Kind::None;
    TripText box = TripText::ClaimNr; ///< Kind::Box: which box
    int stay = 0;                     ///< Kind::StayDate: 0, 1 or 2
};

/** One line of a printout: its blanks, its text and value, then another gap and text. */
struct TripLine
{
    int line = 0;
    bool bold = false;
    int indent = 0; ///< leading blanks
    const char* text = "";
    TripValue value = {};
    int gap = 0; ///< blanks before `more`
    const char* more = "";
};

/** The number of print jobs of the transport schedule. */
inline constexpr int TransportScheduleJobCount = 2;

/** The lines of the transport schedule's job 0 or 1. */
std::span<const TripLine> TransportScheduleJob(int job);
/** The lines of the arrangement confirmation letter. */
std::span<const TripLine> ConfirmationLetterLines();

/** A time in the workstation's long time format, which names no time zone. */
QString LongTimeText(const QLocale& locale, const QTime& time);

/**
 * A line as printed: dates "dd/mm/yyyy", the collection time in the long
 * time format, the passenger "None" for a name of fewer than two
 * characters, the destination the claim's funeral parlour or hospital and
 * town joined by ", ".
 */
QString TripLineText(const TripLine& line, const TripPrintValues& v);

/** Draws the lines on the canvas in Arial 10, bold where the line is. */
void DrawTripLines(print::Canvas& canvas, std::span<const TripLine> lines, const TripPrintValues& v, int spacing);

/**
 * Prints the transport schedule as its two jobs on the program's current
 * printer; throws print::PrintError when a job cannot be started or sent
 * (the job before it stays sent).
 */
void PrintTransportSchedule(print::Printers& printers, const TripPrintValues& v, int spacing);

/** Prints the arrangement confirmation letter as one job on the program's current printer. */
void PrintConfirmationLetter(print::Printers& printers, const TripPrintValues& v, int spacing);

} // namespace claims
