// The re-print of a trip as numbered lines: the trip authorisation and the
// indemnity agreement its passengers sign.

#include "fleet/tripprint.h"

namespace fleet {

namespace {

constexpr double CompanySize = 14, TitleSize = 16, BodySize = 10;
/** The deceased, mortuary and member numbers print from this length on; shorter ones leave the line to fill in. */
constexpr int FilledIn = 6;
/** The first passenger prints from this length on; a further one counts from one more. */
constexpr int FirstPassengerAbove = 3, PassengerFrom = 4;

// The length counts the characters of the value alone, so a value of five characters is not
// printed and one of six is. The blank carries its own heading, which is why each caller gives the
// heading text twice: once to stand before the value and once with the line to write on.
QString filledOrBlank(const QString& head, const QString& value, const QString& blank)
{
    return value.size() >= FilledIn ? head + value : blank;
}

} // namespace

// Each row is its line on the page, its font size and its text. Lines up to 28 are fixed; the
// route starts on 29, and what follows it moves down by one line for each route line.
std::vector<print::PageRow> TripAuthorisationRows(const TripPrintValues& v)
{
    std::vector<print::PageRow> rows{
        {1, CompanySize, QStringLiteral("  ") + v.company},
        {3, TitleSize, QStringLiteral("    Trip Authorization")},
        {5, BodySize, QStringLiteral("  Branch :  ") + v.branch},
        {6, BodySize, QStringLiteral("  ") + v.today},
        {7, BodySize, QStringLiteral("  Vehicle : ") + v.vehicle},
        {8, BodySize, QStringLiteral("  Driver  : ") + v.driver},
        {10, BodySize, QStringLiteral("  Start Km : ") + v.startKm},
        {11, BodySize, QStringLiteral("  End Km   :  _________________")},
        {13, BodySize,
         QStringLiteral("  Start Time : %1:%2").arg(v.startTime.hour()).arg(v.startTime.minute())},
        {14, BodySize, QStringLiteral("  End Time   : ________________")},
        {16, BodySize, QStringLiteral("  Reason : ") + v.reason},
        {18, BodySize,
         filledOrBlank(QStringLiteral("  Deceased    :"), v.deceased, QStringLiteral("  Deceased    : _____________________"))},
        {19, BodySize,
         filledOrBlank(QStringLiteral("  Mortuary Nr : "), v.mortuaryNr,
                       QStringLiteral("  Mortuary Nr : _____________________"))},
        {20, BodySize,
         filledOrBlank(QStringLiteral("  Member Nr : "), v.memberNr, QStringLiteral("  Member Nr : _____________________"))},
        {22, BodySize, QStringLiteral("  Done By : ") + v.doneBy},
        {25, BodySize, QStringLiteral(" ______________________________")},
        {26, BodySize, QStringLiteral("          Signature")},
        {28, BodySize, QStringLiteral(" Driver specified route : ")},
    };
    // The count is taken once as an int because it is added to int line numbers, both in the loop
    // and in the closing rows.
    const int r = int(v.route.size());
    // Each route line prints whole: the driver signs for the route as written.
    for (int i = 0; i < r; ++i)
        rows.push_back({29 + i, BodySize, QStringLiteral("  ") + v.route[i]});
    // With three route lines the route fills 29 to 31, the driver's name stands on 34 and the
    // signature on 36. With no route they stand on 31 and 33.
    rows.push_back({31 + r, BodySize, QStringLiteral("Driver Name : ____________________")});
    rows.push_back({33 + r, BodySize, QStringLiteral("Signatuer : _________________________")});
    rows.push_back({35 + r, BodySize, QStringLiteral(" ")});
    return rows;
}

// Two running lines carry the layout, because the number of passengers varies: `p` is the last
// line of the name list and the agreement hangs below it, then `s` is the last signature line and
// the further blocks hang below that. Moving a fixed row means checking what is counted from it.
std::vector<print::PageRow> IndemnityAgreementRows(const TripPrintValues& v)
{
    const QString& first = v.passengers[0];
    // A first name of three characters or fewer gives no rows at all, even when later boxes hold
    // names. Four characters is the shortest that passes, the same as for the further passengers.
    if (first.size() <= FirstPassengerAbove)
        return {};
    // The names are gathered once because they are printed twice, among the indemnitees and above
    // the signatures, and both places must show the same people in the same order. A box that is
    // too short is left out without leaving a gap.
    QStringList further;
    for (std::size_t i = 1; i < v.passengers.size(); ++i)
        if (v.passengers[i].size() >= PassengerFrom)
            further << v.passengers[i];

    std::vector<print::PageRow> rows{
        {2, CompanySize, QStringLiteral("  ") + v.company},
        {4, TitleSize, QStringLiteral("    Indemnity Agreement")},
        {5, BodySize, QStringLiteral("      between")},
        {6, BodySize, QStringLiteral("    ( Indemnitor )")},
        {7, BodySize, QStringLiteral("  ") + v.company},
        {8, BodySize, QStringLiteral("          and ")},
        {9, BodySize, QStringLiteral("   ( Indemnitees )")},
        {10, BodySize, first},
    };
    int p = 10;
    for (const QString& name : further)
        rows.push_back({++p, BodySize, name});
    // The parts of the date print as plain numbers, so 5 March 2024 reads "2024/3/5" whatever
    // short date format the operator has.
    const QDate& d = v.todayDate;
    // The numbers are offsets from `p`, not lines of the page, and a number left out, such as 5 or
    // 18, is an empty line. The last offset, 31, is also the start of `s` below, so the two must
    // change together.
    const std::pair<int, QString> agreement[] = {
        {1, QStringLiteral("Agreement to hold each other harmless ")},
        {2, QStringLiteral("from any Suit, Liability, Claim, Action or")},
        {3, QStringLiteral("Loss arising out of the below described")},
        {4, QStringLiteral("incident, the parties agree as follows;")},
        {6, QStringLiteral("LIABILITY, LOSS OR DAMAGE")},
        {7, QStringLiteral("The indemnitee undertakes to indemnify")},
        {8, QStringLiteral("the indemnitor from all liability, loss,")},
        {9, QStringLiteral("damage, injury or death which may arise")},
        {10, QStringLiteral("from the use of transportation supplied")},
        {11, QStringLiteral("by ") + v.company},
        {12, QStringLiteral("Duration")},
        {13, QStringLiteral("Indemnity under this agreement shall")},
        {14, QStringLiteral("commence on %1/%2/%3 and shall").arg(d.year()).arg(d.month()).arg(d.day())},
        {15, QStringLiteral("continue in full force until the indemnitee ")},
        {16, QStringLiteral("ceases utilizing or does not require ")},
        {17, QStringLiteral("further transportation. ")},
        {19, QStringLiteral("Indemnitor :")},
        {21, QStringLiteral("__________________________________ ")},
        {22, QStringLiteral("    FULL NAME AND SURNAME")},
        {24, QStringLiteral("_______________________________")},
        {25, QStringLiteral("        SIGNATURE")},
        {26, QStringLiteral("Indemnitee :")},
        {28, first},
        {30, QStringLiteral("_______________________________")},
        {31, QStringLiteral("        SIGNATURE")},
    };
    for (const auto& [offset, text] : agreement)
        rows.push_back({p + offset, BodySize, text});
    // S: the line of the last signature printed; each block and the witness's hang below it.
    int s = p + 31;
    // A block takes five lines. With two further passengers `s` starts at 12 + 31 = 43, the names
    // stand on 45 and 50, their signature captions on 48 and 53, and `s` ends at 53.
    for (const QString& name : further) {
        rows.push_back({s + 2, BodySize, name});
        rows.push_back({s + 4, BodySize, QStringLiteral("_______________________________")});
        rows.push_back({s + 5, BodySize, QStringLiteral("        SIGNATURE")});
        s += 5;
    }
    rows.push_back({s + 2, BodySize, QStringLiteral("______________________________")});
    rows.push_back({s + 3, BodySize, QStringLiteral("WITNESS : NAME AND SURNAME")});
    rows.push_back({s + 5, BodySize, QStringLiteral("______________________________")});
    rows.push_back({s + 6, BodySize, QStringLiteral("        SIGNATURE")});
    rows.push_back({s + 8, BodySize, QStringLiteral(" ")});
    return rows;
}

} // namespace fleet
