/*
 * Keeps the vehicle inspection checklist as one fixed table in screen order and writes stored
 * inspections as lines of a comma-separated report. A second table, worked out from the first at
 * compile time, leads from a position in the answer string to its item. Fault texts are built from
 * an item's group and caption; the same texts find an item again and fill the last columns of a
 * report line. Both ways of writing a report line, from plain values or from a query's row, end in
 * one template, so column order and separators are kept in a single place.
 */
#include "fleet/inspectionchecklist.h"

#include "shell/loginstate.h"
#include "data/query.h"
#include "data/reportfile.h"

#include <array>

namespace fleet {

namespace {

// Group by group as the screen shows them; within "Exterior", "Tyres" and
// "Cab" the screen's order is not the order of the answer string.
constexpr std::array<InspectionItem, InspectionItemCount> Checklist = {{
    {1, 1, "Engine", "Oil", false},
    {2, 1, "Engine", "Water", false},
    {3, 1, "Engine", "Brake Fluid", false},
    {4, 1, "Engine", "Power Steering Fluid", false},
    {5, 1, "Engine", "Windscreen Water", false},
    {6, 1, "Engine", "Battery Test", false},
    {7, 1, "Front Lights", "Left Side", false},
    {8, 1, "Front Lights", "Right Side", false},
    {9, 1, "Front Lights", "Dim Bright L/S", false},
    {10, 1, "Front Lights", "Dim Bright R/S", false},
    {11, 1, "Front Lights", "Park Lights", false},
    {12, 1, "Front Lights", "Indicators L/S R/S", false},
    {13, 1, "Back Lights", "Left O/Side", false},
    {14, 1, "Back Lights", "Right O/Side", false},
    {15, 1, "Back Lights", "Brake Lights", false},
    {16, 1, "Back Lights", "Park Lights", false},
    {17, 1, "Back Lights", "Indicators R/S", false},
    {18, 1, "Back Lights", "Indicators L/S", false},
    {19, 1, "Back Lights", "Reverse Lights", false},
    {20, 1, "Back Lights", "Number Plate Light", false},
    {21, 1, "Bonnet", "L/S", false},
    {22, 1, "Bonnet", "Middle", false},
    {23, 1, "Bonnet", "R/S", false},
    {24, 1, "WindScreen", "L/S", false},
    {25, 1, "WindScreen", "Middle", false},
    {26, 1, "WindScreen", "R/S", false},
    {27, 1, "WindScreen", "Windscreen Wipers", false},
    {28, 1, "Front Bumper", "L/S", false},
    {29, 1, "Front Bumper", "Middle", false},
    {30, 1, "Front Bumper", "R/S", false},
    {31, 1, "Front Bumper", "Grill", false},
    {32, 1, "Front Bumper", "Number Plate", false},
    {33, 1, "Back Bumper", "L/S", false},
    {34, 1, "Back Bumper", "Middle", false},
    {35, 1, "Back Bumper", "R/S", false},
    {36, 1, "Back Bumper", "Number Plate", false},
    {37, 2, "Right Front Panel", "L/S", false},
    {38, 2, "Right Front Panel", "Middle", false},
    {39, 2, "Right Front Panel", "R/S", false},
    {40, 2, "Left Front Panel", "L/S", false},
    {41, 2, "Left Front Panel", "Middle", false},
    {42, 2, "Left Front Panel", "R/S", false},
    {43, 2, "Right Back Panel", "L/S", false},
    {44, 2, "Right Back Panel", "Middle", false},
    {45, 2, "Right Back Panel", "R/S", false},
    {46, 2, "Right Back Panel", "Window", false},
    {47, 2, "Right Back Panel", "Fuel Lid / Cap", false},
    {48, 2, "Left Back Panel", "L/S", false},
    {49, 2, "Left Back Panel", "Middle", false},
    {50, 2, "Left Back Panel", "R/S", false},
    {51, 2, "Left Back Panel", "Window", false},
    {52, 2, "Left Back Panel", "Fuel Lid / Cap", false},
    {53, 2, "Left Front Door", "L/S", false},
    {54, 2, "Left Front Door", "Middle", false},
    {55, 2, "Left Front Door", "R/S", false},
    {56, 2, "Left Front Door", "Window", false},
    {57, 2, "Left Front Door", "Side Mirror", false},
    {58, 2, "Left Front Door", "Inside Seats", false},
    {59, 2, "Left Front Door", "Inside Lining", false},
    {60, 2, "Left Front Door", "Inside Dashboard", false},
    {61, 2, "Left Front Door", "Under Panel", false},
    {62, 2, "Right Front Door", "L/S", false},
    {63, 2, "Right Front Door", "Middle", false},
    {64, 2, "Right Front Door", "R/S", false},
    {65, 2, "Right Front Door", "Window", false},
    {66, 2, "Right Front Door", "Side Mirror", false},
    {67, 2, "Right Front Door", "Inside Mirror", false},
    {68, 2, "Right Front Door", "Inside Handbrake", false},
    {69, 2, "Right Front Door", "Inside Seats", false},
    {70, 2, "Right Front Door", "Inside Lining", false},
    {71, 2, "Right Front Door", "Inside Dashboard", false},
    {72, 2, "Right Front Door", "Under Panel", false},
    {73, 3, "Right Back Door", "L/S", false},
    {74, 3, "Right Back Door", "Middle", false},
    {75, 3, "Right Back Door", "R/S", false},
    {76, 3, "Right Back Door", "Window", false},
    {77, 3, "Right Back Door", "Inside Seats", false},
    {78, 3, "Right Back Door", "Inside Lining", false},
    {79, 3, "Right Back Door", "Under Panel", false},
    {80, 3, "Left Back Door", "L/S", false},
    {81, 3, "Left Back Door", "Middle", false},
    {82, 3, "Left Back Door", "R/S", false},
    {83, 3, "Left Back Door", "Window", false},
    {84, 3, "Left Back Door", "Inside Seats", false},
    {85, 3, "Left Back Door", "Inside Lining", false},
    {86, 3, "Left Back Door", "Under Panel", false},
    {87, 3, "Back Hatch", "L/S", false},
    {88, 3, "Back Hatch", "Middle", false},
    {89, 3, "Back Hatch", "R/S", false},
    {90, 3, "Back Hatch", "Window", false},
    {91, 3, "Back Hatch", "Spare Wheel", false},
    {92, 3, "Back Hatch", "Jack /  Spanners", false},
    {93, 3, "Back Hatch", "Exhaust", false},
    {94, 3, "Exterior", "Roof", false},
    {95, 3, "Exterior", "Radio Antenna", false},
    {109, 3, "Exterior", "Tint", true},
    {96, 3, "Tyres", "Right Front Wheel", false},
    {97, 3, "Tyres", "Left Front Wheel", false},
    {100, 3, "Tyres", "Right Rear Wheel", false},
    {101, 3, "Tyres", "Left Rear Wheel", false},
    {98, 3, "Tyres", "Wheel Nuts Caps R/S", false},
    {99, 3, "Tyres", "Wheel Nuts Caps L/S", false},
    {102, 3, "Cab", "Extra Body Bags", false},
    {103, 3, "Cab", "Extra Gloves", false},
    {104, 3, "Cab", "Water", false},
    {105, 3, "Cab", "Bush Knive / Gloves", false},
    {108, 3, "Cab", "Chamois", true},
    {106, 3, "Canopy", "Bolts / Nuts", false},
    {107, 3, "Canopy", "Door / Hinges", false},
}};

/** Where each position stands in the checklist. */
constexpr std::array<int, InspectionItemCount> byPosition()
{
    // Starts as all zeros, so a position missing from the checklist would quietly lead to entry 0,
    // "Engine : Oil". Positions must therefore be unique and run from 1 to 109 without a gap.
    std::array<int, InspectionItemCount> index{};
    for (int i = 0; i < InspectionItemCount; ++i)
        index[Checklist[i].position - 1] = i;
    return index;
}
// Being constexpr, this is filled by the compiler, and a position outside 1 to 109 in the
// checklist stops the build instead of writing past the array. Position 98, "Wheel Nuts Caps R/S",
// is stored as index 100, because "Tint" and the two rear wheels stand before it on the screen.
constexpr std::array<int, InspectionItemCount> ByPosition = byPosition();

QString number(int n) { return QString::number(n); }

} // namespace

std::span<const InspectionItem> InspectionChecklist() { return Checklist; }

// Both lookups use at(), so a position of 0 or 110 throws std::out_of_range instead of reading
// beyond the tables. The reference points into the static checklist and stays valid.
const InspectionItem& InspectionItemAt(int position) { return Checklist.at(ByPosition.at(position - 1)); }

QString InspectionFaultText(const InspectionItem& item)
{
    // The group is needed to tell items apart: "Park Lights" is a caption under both "Front
    // Lights" and "Back Lights". Changing a group or caption in the checklist also changes the
    // text that InspectionItemOfFault() compares with, so texts stored earlier would no longer be
    // found.
    return QString::fromUtf8(item.group) + QStringLiteral(" : ") + QString::fromUtf8(item.caption);
}

const InspectionItem* InspectionItemOfFault(const QString& faultText)
{
    // The comparison is exact, including case and blanks, such as the two blanks in "Jack /
    // Spanners". Each step builds the item's text anew.
    for (const InspectionItem& item : Checklist)
        if (InspectionFaultText(item) == faultText)
            return &item;
    // Callers must expect null: "Registration", the fault text of the licence check, belongs to no
    // item of the checklist.
    return nullptr;
}

QString InspectionReportTime(const QDateTime& at)
{
    const QDate d = at.date();
    const QTime t = at.time();
    return QStringLiteral("%1/%2/%3 %4:%5:%6")
        .arg(number(d.year()), number(d.month()), number(d.day()), number(t.hour()), number(t.minute()),
             number(t.second()));
}

// The ten numbered headings stand over the fault texts. An inspection with more than ten faults
// writes on past the last heading.
const QString InspectionReportHeader = QStringLiteral(
    "Operator , Driver , Branch , Results , Remarks , Lic Exp , Ins Date , Report , 1 , 2 , 3 , 4 ,5 ,6 ,7 ,8 ,9, 10");

namespace {

/** The report text on one line: each line break a blank. */
QString OneLine(QString report)
{
    // The pair goes first, so that a Windows line break becomes one blank and not two: "a\r\nb"
    // gives "a b". The next step handles a "\r" or "\n" standing alone.
    report.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    return report.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

/**
 * The line of an inspection: value(line, i) writes the i-th of operator,
 * driver, branch, results, remarks and report; the dates as the lists show
 * them; answers the answer string.
 */
template <typename WriteValue, typename Answers>
void WriteInspectionLine(data::ReportLine& line, WriteValue value, const QString& licexp, const QString& inspected,
                         Answers answers)
{
    // The separator that follows each of the first five values; the one after the driver has two
    // blanks in front of its comma.
    static constexpr const char* Separators[] = {" , ", "  , ", " , ", " , ", " , "};
    for (int i = 0; i < 5; ++i) {
        value(line, i);
        line.text(QLatin1String(Separators[i]));
    }
    // The dates stand between remarks and report, as in the header line, which is why the report,
    // value 5, is written apart from the loop.
    line.text(licexp).text(QLatin1String(" , ")).text(inspected).text(QLatin1String(" , "));
    value(line, 5);
    line.text(QLatin1String(" ,"));
    // Made once: a report of a year of inspections writes them by the thousand.
    static const std::array<QByteArray, InspectionItemCount> faults = [] {
        std::array<QByteArray, InspectionItemCount> texts;
        // Goes by position and not by screen order, so that entry p - 1 belongs to character p - 1
        // of the answer string.
        for (int p = 1; p <= InspectionItemCount; ++p)
            texts[p - 1] = (InspectionFaultText(InspectionItemAt(p)) + QStringLiteral(" , ")).toLatin1();
        return texts;
    }();
    // An answer string shorter than 109 characters is read only to its end, and characters beyond
    // 109 are ignored. Only "0" writes a text: "101" gives just "Engine : Water , ", the item at
    // position 2. The faults follow one another without gaps, so a column number is not an item's
    // position.
    for (int p = 1; p <= InspectionItemCount && p <= answers.size(); ++p)
        if (answers[p - 1] == u'0')
            line.text(QLatin1String(faults[size_t(p - 1)]));
}

} // namespace

QString InspectionReportLine(const InspectionReportRow& row)
{
    static const shell::FormatSettings format; // the lists' "dd/mm/yyyy" and "hh:mm:ss"
    // The last slot is filled below with the one-line copy of the report. The pointers refer to
    // the row and to that local copy, which both outlive the writing of the line.
    const QString* values[] = {&row.user, &row.driver, &row.branch, &row.reso, &row.resu, nullptr};
    const QString report = OneLine(row.report);
    values[5] = &report;
    data::ReportLine line;
    WriteInspectionLine(
        line, [&values](data::ReportLine& l, int i) { l.value(*values[i]); }, format.dateText(row.licexp),
        format.dateTimeText(row.insday, row.instime), QStringView(row.insp));
    // The line is gathered as Windows-1252 bytes and turned back into a QString only here.
    return data::FromWindows1252(line.bytes().toByteArray());
}

void InspectionReportLine(data::ReportLine& line, const data::Query& row)
{
    // Fields are read by number, so the query must select its columns in the order user, driver,
    // branch, reso, resu, report, insp, licexp, insdate. Another order would put values under the
    // wrong headings without any error.
    static const shell::FormatSettings format;
    const auto value = [&row](data::ReportLine& l, int i) {
        if (i < 5) {
            l.value(row.field(i));
            return;
        }
        // The raw bytes are searched first, so that only a report with a line break pays for the
        // conversion to a string and its replacements; any other goes to the line straight from
        // the field.
        const QByteArrayView report = row.field(5).textBytes();
        if (report.contains('\r') || report.contains('\n'))
            l.value(OneLine(row.field(5).asString()));
        else
            l.value(row.field(5));
    };
    // Day and time come from one field here, where the other overload takes them as two values.
    const data::Field inspected = row.field(8);
    WriteInspectionLine(line, value, format.dateText(row.field(7)), format.dateTimeText(inspected),
                        row.field(6).textBytes());
}

QString InspectionReportName(const QString& entry, const QDateTime& at)
{
    QString safe = entry;
    for (QChar& c : safe) {
        // Only plain ASCII letters and digits pass, so an accented letter becomes "_" as well. "CA
        // 12/3" gives "CA_12_3", and "CA 12 3" gives the same: entries that differ only in
        // replaced characters share a file name within the same second.
        const char16_t u = c.unicode();
        const bool kept = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_'
                          || u == '-';
        if (!kept)
            c = QLatin1Char('_');
    }
    const QDate d = at.date();
    const QTime t = at.time();
    // The entry "CA 12/3" on 9 July 2024 at 08:05:03 gives "vehinsp_CA_12_3_2024_7_9-8_5_3.csv".
    // Since the numbers have no leading zeros, sorting by name does not sort by time.
    return QStringLiteral("vehinsp_%1_%2_%3_%4-%5_%6_%7.csv")
        .arg(safe, number(d.year()), number(d.month()), number(d.day()), number(t.hour()), number(t.minute()),
             number(t.second()));
}

} // namespace fleet
