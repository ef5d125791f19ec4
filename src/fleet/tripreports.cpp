// The trip reports of the vehicle movement screen: the branch report and
// the vehicle report with its violation lines, written under "c:\reports\".

#include "fleet/tripreports.h"

#include "shell/loginstate.h"
#include "data/querycolumn.h"
#include "data/data.h"
#include "data/daytext.h"
#include "data/reportfile.h"
#include "fleet/gridlist.h"
#include "fleet/tripscreen.h"
#include "receipts/paymentimport.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/layout.h"
#include "ui/screenparts.h"
#include "ui/shownwhilebusy.h"

#include <optional>

namespace fleet {

namespace {

const QString ReportsFolder = QStringLiteral("c:\\reports\\");
/** A branch box of fewer entries than this is read again. */
constexpr int FilledReportBranches = 2;
// The year of `TripNotYetSet()`, the end time a trip carries until it is ended. The reports
// compare the year alone, so every end in 2006 counts as open.
constexpr int OpenTripEndYear = 2006;

// The validity test covers a null `timeend`, which `reportRow` turns into an invalid date and
// time. The year alone would not catch it, because an invalid date has year 0.
bool openTripEnd(const TripReportRow& t) { return !t.end.isValid() || t.end.date().year() == OpenTripEndYear; }

/** The start and the end as the two reports write them: date, time, end date, end time, distance. */
struct TripReportTimes
{
    QString startDate, startTime, endDate, endTime, distance;
};

// The three end fields start as single blanks and are replaced only for an ended trip, so a line
// has the same number of fields either way. The distance is the end reading less the start
// reading: 1000 to 1045 gives 45. For an open trip that difference would mean nothing.
TripReportTimes reportTimes(const TripReportRow& t, const shell::FormatSettings& f)
{
    // The start needs no test for null, because the comparisons on `timestart` in `periodSelect`
    // already leave out rows without one.
    TripReportTimes out{f.dateText(t.start.date()), data::TimeText(t.start.time()), QStringLiteral(" "),
                        QStringLiteral(" "), QStringLiteral(" ")};
    if (!openTripEnd(t)) {
        out.endDate = f.dateText(t.end.date());
        out.endTime = data::TimeText(t.end.time());
        out.distance = QString::number(t.endkm - t.startkm);
    }
    return out;
}

// Reads the row the query stands on. The column names used here must all be in the list that
// `periodSelect` selects, so a new field is added in both places.
TripReportRow reportRow(data::Query& r)
{
    const auto text = [&](const char* column) { return r.field(column).asString(); };
    // The stored day and time as they are: no local time is made of them (a
    // report of thousands of trips pays the zone's rules for each), and a
    // start in the hour the clocks skip keeps its stored time.
    const auto when = [&](const char* column) {
        // A null column becomes an invalid date and time, which `openTripEnd` relies on. UTC
        // serves only as a zone without clock changes; nothing is converted to it.
        const data::Field f = r.field(column);
        return f.isNull() ? QDateTime() : QDateTime(f.asDate(), f.asTime(), Qt::UTC);
    };
    TripReportRow t;
    t.user = text("user");
    t.branch = text("branch");
    t.reason = text("reason");
    t.driver = text("driver");
    t.deceased = text("deceased");
    t.mortno = text("mortno");
    t.member = text("member");
    t.vehreg = text("vehreg");
    t.tranid = r.field("tranid").asInt64();
    t.startkm = r.field("startkm").asInt64();
    t.endkm = r.field("endkm").asInt64();
    t.start = when("timestart");
    t.end = when("timeend");
    return t;
}

/** The trips started after the first day and before 23:59 of the last, by start and then number. */
QString periodSelect(const QString& filter)
{
    // The filter is joined on as it stands, so it is either empty or starts with " AND ", and
    // values belong in it as placeholders that the caller binds. `:from` and `:to` must be bound
    // in every case. The order matters beyond looks: the vehicle report compares each trip with
    // the one before it, and the trip number settles equal starts.
    return QStringLiteral("SELECT tranid, `user`, branch, timestart, startkm, reason, driver, timeend, endkm, "
                          "deceased, mortno, `member`, vehreg FROM trip WHERE timestart > :from AND timestart < :to")
           + filter + QStringLiteral(" ORDER BY timestart, tranid");
}

} // namespace

// The numbers are not padded, so 01:23:04 and 12:03:04 both give "trip_1234.csv".
QString TripReportName(const QTime& started)
{
    return QStringLiteral("trip_%1%2%3.csv").arg(started.hour()).arg(started.minute()).arg(started.second());
}

// Each entry is a whole line with its commas already in it and is written as it stands, without
// `ReportJoin`. The first line has nineteen columns, in the order in which `TripBranchLine` gives
// its values; a column added to one must be added to the other.
const QStringList TripBranchHeadings = {
    QStringLiteral("Authorized, Branch, Out, , ,Km Before, Reason , Driver, in,,,Km After, Distance, Actual, Auth Nr, "
                   "Deceased, Mortuary Nr , Member Nr, Vehicle"),
    QStringLiteral(" By, , Date, Time, Actual, Trip, , ,Date, time, Actual ,Trip , Travelled")};

// Eighteen columns, those of the branch report without the vehicle at the end. `TripVehicleLine`
// and `TripViolationLine` both place their values by this order.
const QStringList TripVehicleHeadings = {
    QStringLiteral("Authorized, Branch, Out, , , Km Before, Reason , Driver, in , , , Km After, Distance, , Auth Nr, "
                   "Deceased, Mortuary Nr , Member Nr"),
    QStringLiteral(" By, , Date, Time, Actual, Trip, , ,Date, time, Actual ,Trip , Travelled, Actual")};

// A separator's blanks are carried by the values beside it, so that a value
// that must be quoted takes them inside its quotes and ordinary lines are
// written as they always were.
QString TripBranchLine(const TripReportRow& t, const shell::FormatSettings& format)
{
    // The fifth, eleventh and fourteenth values are left empty because they stand under the
    // "Actual" headings, for which a trip row has no value.
    const TripReportTimes w = reportTimes(t, format);
    return data::ReportJoin({t.user, t.branch, w.startDate, w.startTime, QString(), QString::number(t.startkm), t.reason,
                             t.driver, w.endDate, w.endTime, QString(), QString::number(t.endkm), w.distance,
                             QString(), QString::number(t.tranid), t.deceased, t.mortno, t.member + u' ',
                             u' ' + t.vehreg});
}

QString TripVehicleLine(const TripReportRow& t, const shell::FormatSettings& format)
{
    // The "Actual" columns hold a blank here where the branch report leaves them empty, and the
    // end reading and the trip number take a leading blank, so 1045 is handed on as " 1045".
    const TripReportTimes w = reportTimes(t, format);
    const QString blank = QStringLiteral(" ");
    return data::ReportJoin({t.user, t.branch, w.startDate, w.startTime, blank, QString::number(t.startkm), t.reason,
                             t.driver, w.endDate, w.endTime, blank, blank + QString::number(t.endkm), w.distance,
                             blank, blank + QString::number(t.tranid), t.deceased, t.mortno, t.member});
}

// The commas place the values under the headings of the vehicle report: the earlier trip's end
// under "Km Before", the next start under "Km After" and the gap under "Distance". An end of 1200
// and a next start of 1260 give 60; a next start of 1190 gives -10.
QString TripViolationLine(qint64 end, qint64 nextStart)
{
    return QStringLiteral("Violation, Violation, , , , %1, Violation, Violation, , , ,%2, %3,, None")
        .arg(end)
        .arg(nextStart)
        .arg(nextStart - end);
}

void TripScreen::Button106Click()
{
    m_form.login.Nowlogged = 0;
    Panel61.show();
    Panel61.bringToFront();
    ComboBox55.setText(QString());
    ComboBox56.setText(QString());
    Label1379.hide();
    // The clock is read once for both pickers, so they cannot fall on different days when the
    // panel is opened around midnight.
    const QDateTime now = m_form.desktop().clock().now();
    dt37.setDateTime(now);
    dt38.setDateTime(now);
    // Without the COALESCE a vehicle whose `vehsold` is null would drop out, since comparing null
    // with 'Y' is never true in SQL. This list is read at every opening, unlike the branches
    // below, which are kept once the box holds two or more.
    data::Query vehicles(m_form.db(), QStringLiteral("SELECT RegNr FROM vehicle "
                                                     "WHERE UPPER(COALESCE(vehsold, '')) <> 'Y'"));
    ComboBox56.setItems(data::QueryColumn(vehicles));
    if (ComboBox55.count() < FilledReportBranches) {
        data::Query branches(m_form.db(), QStringLiteral("SELECT branchname FROM branch ORDER BY branchname"));
        ComboBox55.setItems(data::QueryColumn(branches));
    }
}

// The two choices are independent: one press can write both reports, one of them, or none when
// neither box has a choice.
void TripScreen::Button107Click()
{
    m_form.login.Nowlogged = 0;
    {
        // The inner block ends the life of the notice before the label is hidden for good below
        // it.
        const ui::ShownWhileBusy running(Label1379, QStringLiteral("Report running. Please Wait !"), ui::colour::Red);
        // Waiting messages are handled here so that the notice can be painted before the queries
        // keep this handler busy.
        m_form.desktop().processMessages();
        // Only the dates of the pickers count. Their time of day, set from the clock when the
        // panel opened, is replaced, so choosing one day twice covers that day and not an empty
        // span.
        const QDateTime from(dt37.date(), QTime(0, 0));
        const QDateTime to(dt38.date(), QTime(23, 59));
        // "All" is tested as text because the list read from the branch table need not have such
        // an entry, and a text that is no entry has no index.
        if (ComboBox55.itemIndex() >= 0 || ComboBox55.text() == QLatin1String("All"))
            writeBranchReport(from, to);
        if (ComboBox56.itemIndex() >= 0)
            writeVehicleReport(from, to);
    }
    Label1379.hide();
}

// The headings are written before the query runs, so a period without trips still leaves a file
// with its two heading lines.
void TripScreen::writeBranchReport(const QDateTime& from, const QDateTime& to)
{
    const bool all = ComboBox55.text() == QLatin1String("All");
    data::ResultFile file(m_form.paths(), ReportsFolder,
                              TripReportName(m_form.desktop().clock().now().time()));
    for (const QString& line : TripBranchHeadings)
        file.writeLine(line);
    data::Query q(m_form.db(), periodSelect(all ? QString() : QStringLiteral(" AND branch = :branch")));
    q.bind("from", from).bind("to", to);
    // `:branch` is in the statement only when a single branch was asked for, so the same flag
    // decides both the filter and the binding.
    if (!all)
        q.bind("branch", ComboBox55.text());
    q.open();
    for (data::Query& r : q.rows())
        file.writeLine(TripBranchLine(reportRow(r), m_form.login.aformat));
    file.close();
}

// Each trip is held back until the next one is read, because a violation line goes between the
// two. Trips of 100 to 150, 150 to 180 and 200 to 230 give the first two lines, a violation with
// 180, 200 and 20, and then the third line.
void TripScreen::writeVehicleReport(const QDateTime& from, const QDateTime& to)
{
    data::ResultFile file(m_form.paths(), ReportsFolder,
                              TripReportName(m_form.desktop().clock().now().time()));
    for (const QString& line : TripVehicleHeadings)
        file.writeLine(line);
    data::Query q(m_form.db(), periodSelect(QStringLiteral(" AND vehreg = :reg")));
    q.bind("from", from).bind("to", to).bind("reg", ComboBox56.text());
    q.open();
    std::optional<TripReportRow> before;
    for (data::Query& r : q.rows()) {
        TripReportRow trip = reportRow(r);
        if (before) {
            file.writeLine(TripVehicleLine(*before, m_form.login.aformat));
            if (before->endkm != trip.startkm)
                file.writeLine(TripViolationLine(before->endkm, trip.startkm));
        }
        // The current trip is moved only after the comparison above has used its start reading; it
        // then becomes the one held back.
        before = std::move(trip);
    }
    // The last trip has no successor to write it out, so it is written here. With no trips at all
    // `before` is still empty and nothing follows the headings.
    if (before)
        file.writeLine(TripVehicleLine(*before, m_form.login.aformat));
    file.close();
}

void TripScreen::Button108Click()
{
    m_form.login.Nowlogged = 0;
    Panel61.hide();
}

// Runs after `sg34` has been placed, since the completed view takes its position and width from
// that grid. With `sg34` at top 124 and 174 high, `sg35` becomes 302 high and ends at 426.
void TripScreen::layOutListsAndReports()
{
    namespace L = ui::layout;

    // The completed view takes the place of the trips not completed.
    // It ends above the foot, where the enlarged layouts put "Driver Km".
    sg35.setBounds(sg34.left(), sg34.top(), sg34.width(), sg34.height() + 128);
    L::listGrid(sg35, Headings, {60, 90, 80, 110, 110, 80, 130, 80});
    sg35.hide();

    constexpr int ReportWidth = 360, ReportHeight = 220;
    Panel61.setBounds(200, 120, ReportWidth, ReportHeight);
    L::titleBox(Panel61, Panel61Title, QStringLiteral("Trip Reports"), ReportWidth);
    ReportBranchCaption.setCaption(QStringLiteral("Branch :"));
    ReportFromCaption.setCaption(QStringLiteral("From :"));
    ReportToCaption.setCaption(QStringLiteral("To :"));
    ReportVehicleCaption.setCaption(QStringLiteral("Vehicle :"));
    L::fields({{&ReportBranchCaption, &ComboBox55},
               {&ReportFromCaption, &dt37},
               {&ReportToCaption, &dt38},
               {&ReportVehicleCaption, &ComboBox56}},
              10, 36, 70, 180);
    Label1379.setBounds(10, 142, ReportWidth - 20, L::RowHeight);
    Label1379.hide();
    Button107.setCaption(QStringLiteral("Run"));
    Button108.setCaption(QStringLiteral("Close"));
    // The row starts 360 - 10 - 162 = 188 from the panel's left edge, which keeps the two buttons
    // at the right.
    L::buttonRow({&Button107, &Button108}, ReportWidth - 10 - 2 * 81, ReportHeight - L::ButtonHeight - 10, 75);
    Panel61.hide();

    constexpr int PassengerWidth = 560, PassengerHeight = 380;
    Panel100.setBounds(110, 90, PassengerWidth, PassengerHeight);
    L::titleBox(Panel100, Panel100Title, QStringLiteral("Passengers"), PassengerWidth);
    sg110.setBounds(10, 32, PassengerWidth - 20, PassengerHeight - 32 - L::ButtonHeight - 20);
    // The three headings use columns 0 to 2. The count set next makes room for columns 3 and 4,
    // from which `sg110SelectCell` reads the trip and the tick column of the chosen row.
    L::listGrid(sg110, PassengerHeadings, {220, 150, 120});
    // The trip's key and the slot's tick column, hidden.
    sg110.setColCount(int(PassengerHeadings.size()) + 2);
    Button136.setCaption(QStringLiteral("Close"));
    Button136.setBounds(PassengerWidth - 10 - 80, PassengerHeight - L::ButtonHeight - 10, 80, L::ButtonHeight);
    Panel100.hide();

    // The handlers capture `this`, so the screen must stay at its address for as long as its
    // controls can raise events.
    Button182.onClick = [this] { Button182Click(); };
    ComboBox204.onChange = [this] { Button182Click(true); };
    sg34.onSelectCell = [this](int col, int row, bool&) { sg34SelectCell(col, row); };
    sg35.onSelectCell = [this](int col, int row, bool&) { sg35SelectCell(col, row); };
    sg111.onSelectCell = [this](int col, int row, bool&) { sg111SelectCell(col, row); };
    sg110.onSelectCell = [this](int col, int row, bool&) { sg110SelectCell(col, row); };
    Button106.onClick = [this] { Button106Click(); };
    Button107.onClick = [this] { Button107Click(); };
    Button108.onClick = [this] { Button108Click(); };
    Button133.onClick = [this] { Button133Click(); };
    Button136.onClick = [this] { Button136Click(); };
}

} // namespace fleet
