#include "claims/repattripform.h"

#include "members/memberrecords.h"
#include "print/canvas.h"
#include "print/printers.h"
#include "print/printqueues.h"

#include <QStringList>

namespace claims {

namespace {

using Kind = TripValue::Kind;

constexpr TripValue tripBox(TripText t)
{
    return {Kind::Box, t};
}
constexpr TripValue stayDate(int stay)
{
    return {Kind::StayDate, TripText::ClaimNr, stay};
}
constexpr TripValue CollDate{Kind::CollDate}, CollTime{Kind::CollTime}, KmTotal{Kind::Total},
    DecName{Kind::DecName}, DecId{Kind::DecId}, Passenger{Kind::Passenger}, Destination{Kind::Destination};
constexpr bool Bold = true, Regular = false;
constexpr int KmGap = 18;

// Each line: its number, bold or not, its leading blanks, its text and
// value; the odometer lines go on after a gap with the point's name.
constexpr TripLine ScheduleJob1[] = {
    {5, Bold, 54, "QDM"},
    {6, Bold, 38, "QUENDALE DIGNITY MUTUAL"},
    {8, Bold, 19, "Internal Repatriation Transport / Overnight Schedule"},
    {10, Bold, 0, "Allocated MFU vehicle"},
    {11, Regular, 0, "QDM Claim number : ", tripBox(TripText::ClaimNr)},
    {12, Regular, 0, "Reg. nr : ", tripBox(TripText::RegNr)},
    {13, Regular, 0, "Estimated tranfer distance (km) : ", tripBox(TripText::EstDist)},
    {14, Regular, 0, "Collection date : ", CollDate},
    {15, Regular, 0, "Collection time : ", CollTime},
    {16, Regular, 0, "Specified route to collection point - town names : "},
    {17, Regular, 0, "", tripBox(TripText::RouteToColl)},
    {18, Regular, 0, "Specified route from collection point to destination - town names :"},
    {19, Regular, 0, "", tripBox(TripText::RouteToDest)},
    {20, Regular, 0, "Specified route for return trip - town names :"},
    {21, Regular, 0, "", tripBox(TripText::RouteToRet)},
    {23, Bold, 0, "Allocated Driver"},
    {24, Regular, 0, "Name : ", tripBox(TripText::Driver)},
    {26, Bold, 0, "Overnight Accommodation - Pre Collection (if applicable)"},
    {27, Regular, 0, "Date : ", stayDate(0)},
    {28, Regular, 0, "Venue Details :"},
    {29, Regular, 0, "Town : ", tripBox(TripText::Accom1Town)},
    {30, Regular, 0, "Name : ", tripBox(TripText::Accom1Name)},
    {31, Regular, 0, "Address : ", tripBox(TripText::Accom1Address)},
    {32, Regular, 0, "Contact person and tel nr.:", tripBox(TripText::Accom1Cont)},
    {33, Regular, 0, "Accomodation cost : ", tripBox(TripText::Accom1Cost)},
    {34, Bold, 0, "Overnight Accommodation - During transfer (if applicable)"},
    {35, Regular, 0, "Date : ", stayDate(1)},
    {36, Regular, 0, "Venue Details :"},
    {37, Regular, 0, "Town : ", tripBox(TripText::Accom2Town)},
    {38, Regular, 0, "Name : ", tripBox(TripText::Accom2Name)},
    {39, Regular, 0, "Address : ", tripBox(TripText::Accom2Address)},
    {40, Regular, 0, "Contact person and tel nr.:", tripBox(TripText::Accom2Cont)},
    {41, Regular, 0, "Accomodation cost : ", tripBox(TripText::Accom2Cost)},
    {42, Bold, 0, "Overnight Accommodation - Return Trip (if applicable)"},
    {43, Regular, 0, "Date : ", stayDate(2)},
    {44, Regular, 0, "Venue Details :"},
    {45, Regular, 0, "Town : ", tripBox(TripText::Accom3Town)},
};

constexpr TripLine ScheduleJob2[] = {
    {6, Regular, 0, "Name : ", tripBox(TripText::Accom3Name)},
    {7, Regular, 0, "Address : ", tripBox(TripText::Accom3Address)},
    {8, Regular, 0, "Contact person and tel nr.:", tripBox(TripText::Accom3Cont)},
    {9, Regular, 0, "Accomodation cost : ", tripBox(TripText::Accom3Cost)},
    {10, Bold, 0, "In trip details"},
    {11, Regular, 0, "Km reading : ", tripBox(TripText::KmDisp), KmGap, "(Dispatch)"},
    {12, Regular, 0, "Km reading : ", tripBox(TripText::KmPreColl), KmGap, "(Pre-collection Point)"},
    {13, Regular, 0, "Km reading : ", tripBox(TripText::KmColl), KmGap, "(Collection Point)"},
    {14, Regular, 0, "Km reading : ", tripBox(TripText::KmOver), KmGap, "(Overnight venue)"},
    {15, Regular, 0, "Km reading : ", tripBox(TripText::KmDest), KmGap, "(Destination)"},
    {16, Regular, 0, "Km reading : ", tripBox(TripText::KmRetOver), KmGap, "(Return Venue)"},
    {17, Regular, 0, "Km reading : ", tripBox(TripText::KmHome), KmGap, "(Home Base)"},
    {19, Regular, 0, "Km reading : ", KmTotal, KmGap, "(Total)"},
};

constexpr TripLine LetterLines[] = {
    {5, Bold, 50, "QDM"},
    {6, Bold, 33, "QUENDALE DIGNITY MUTUAL"},
    {8, Bold, 31, "Arrangement confirmation letter"},
    {10, Regular, 0, "The following information serves as confirmation of the final repatriation arrangements"},
    {11, Regular, 0, "in respect of the human remains of : "},
    {12, Regular, 0, "Full Names : ", DecName},
    {13, Regular, 0, "ID nr : ", DecId},
    {14, Regular, 0, "QDM claim nr : ", tripBox(TripText::ClaimNr)},
    {16, Bold, 0, "Collection Details"},
    {17, Regular, 0, "QDM has scheduled to collect the cadaver on : "},
    {18, Regular, 0, "Date : ", CollDate},
    {19, Regular, 0, "Time : ", CollTime},
    {21, Bold, 0, "Passenger Details - if applicable"},
    {22, Regular, 0, "", Passenger},
    {23, Regular, 0, "Supplied overnight venue (if applicable)"},
    {24, Regular, 0, "", tripBox(TripText::Accom1Name)},
    {25, Bold, 0, "Destination ", Destination},
    {26, Regular, 0, "QDM has scheduled the arrival destination on :"},
    {27, Regular, 0, "Date : ", stayDate(0)},
    {29, Bold, 0, "Accommodation fee - if applicable"},
    {30, Regular, 0, "", tripBox(TripText::Accom1Cost)},
};

// A passenger's name of fewer characters is no name.
constexpr int PassengerNameLength = 2;

QString tripValue(const TripValue& value, const TripPrintValues& v)
{
    switch (value.kind) {
    case Kind::None:
        return {};
    case Kind::Box:
        return v.trip[value.box];
    case Kind::CollDate:
        return members::dateText(v.trip.collDate.date());
    case Kind::CollTime:
        return v.trip.collDate.isValid() ? LongTimeText(v.locale, v.trip.collDate.time()) : QString();
    case Kind::StayDate:
        return members::dateText(v.trip.stayDates[std::size_t(value.stay)]);
    case Kind::Total:
        return v.total;
    case Kind::DecName:
        return v.claim[RepatText::DecName];
    case Kind::DecId:
        return v.claim[RepatText::DecId];
    case Kind::Passenger: {
        const QString& name = v.claim[RepatText::FamName];
        return name.size() < PassengerNameLength ? QStringLiteral("None") : name;
    }
    case Kind::Destination: {
        QStringList parts;
        for (RepatText t : {RepatText::NextNameHosp, RepatText::NextCity})
            if (!v.claim[t].isEmpty())
                parts << v.claim[t];
        return parts.join(QStringLiteral(", "));
    }
    }
    return {};
}

void printJob(print::Printers& printers, const QString& title, std::span<const TripLine> lines,
              const TripPrintValues& v, int spacing)
{
    auto printing = printers.startJob(title, print::PageFormat{});
    DrawTripLines(printing->canvas(), lines, v, spacing);
    printing->finish();
}

} // namespace

std::span<const TripLine> TransportScheduleJob(int job)
{
    switch (job) {
    case 0:
        return ScheduleJob1;
    case 1:
        return ScheduleJob2;
    default:
        return {};
    }
}

std::span<const TripLine> ConfirmationLetterLines()
{
    return LetterLines;
}

QString LongTimeText(const QLocale& locale, const QTime& time)
{
    // Qt's long format ends in the time zone ("t"), which the workstation's does not print.
    QString format;
    bool quoted = false;
    for (const QChar c : locale.timeFormat(QLocale::LongFormat)) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (quoted || c != QLatin1Char('t'))
            format += c;
    }
    return locale.toString(time, format.simplified());
}

QString TripLineText(const TripLine& line, const TripPrintValues& v)
{
    QString text = QString(line.indent, QLatin1Char(' ')) + QString::fromUtf8(line.text) + tripValue(line.value, v);
    if (*line.more)
        text += QString(line.gap, QLatin1Char(' ')) + QString::fromUtf8(line.more);
    return text;
}

void DrawTripLines(print::Canvas& canvas, std::span<const TripLine> lines, const TripPrintValues& v, int spacing)
{
    for (const TripLine& line : lines) {
        print::Font font;
        font.bold = line.bold;
        canvas.setFont(font);
        canvas.textOut(30, spacing * line.line, TripLineText(line, v));
    }
}

void PrintTransportSchedule(print::Printers& printers, const TripPrintValues& v, int spacing)
{
    for (int job = 0; job < TransportScheduleJobCount; ++job)
        printJob(printers, QStringLiteral("Transport Schedule %1 of %2").arg(job + 1).arg(TransportScheduleJobCount),
                 TransportScheduleJob(job), v, spacing);
}

void PrintConfirmationLetter(print::Printers& printers, const TripPrintValues& v, int spacing)
{
    printJob(printers, QStringLiteral("Arrangement Confirmation Letter"), ConfirmationLetterLines(), v, spacing);
}

} // namespace claims
