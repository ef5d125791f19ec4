// The trip reports and the passenger check against the real server: the
// report lines as tables, the files read back from the reports folder (the
// period's edges, the violation lines, two files in one second), and the
// passenger list with its tick-offs.

#include "shell/loginstate.h"
#include "fleet/fleetscreens.h"
#include "fleet/tripreports.h"
#include "fleet/tripscreen.h"
#include "shell/tform1.h"
#include "support/atonce.h"
#include "support/awkwardvalues.h"
#include "support/csvreadback.h"
#include "support/workstationzone.h"
#include "fleetscreentest.h"

#include <QDir>
#include <QFile>

namespace tripreports {

// The plain tests build a report row in memory and compare the lines and file names made from it,
// without a database. The TripReports fixture stores trips, drives the report panel through run
// and reads the written files back with file. Its moment is fixed at 09:05:07, which is why a
// report is looked for as trip_957.csv and a further one in the same second under a numbered name.
// The passenger tests share the fixture but work through the grid sg110 and the tick columns of
// the trip.
const QDateTime Now(QDate(2017, 4, 3), QTime(9, 5, 7));
const QString Reg = QStringLiteral("ND 123-456");

// Only the readings and the end vary between cases. The start, 5 March at 08:04:09, has single
// digits throughout, so the expected lines also show that dates and times are padded to two
// digits.
fleet::TripReportRow reportTrip(qint64 start, qint64 end, bool open = false)
{
    fleet::TripReportRow t;
    t.user = QStringLiteral("Mpho");
    t.branch = QStringLiteral("Korvash");
    t.reason = QStringLiteral("Banking");
    t.driver = QStringLiteral("Lebo");
    t.deceased = QStringLiteral("Jan");
    t.mortno = QStringLiteral("Ko0000123");
    t.member = QStringLiteral("00012345");
    t.vehreg = QStringLiteral("ND 1");
    t.tranid = 7;
    t.startkm = start;
    t.endkm = end;
    t.start = QDateTime(QDate(2017, 3, 5), QTime(8, 4, 9));
    // An open trip has the agreed not yet set time as its end, not a null one, and the line
    // writers have to recognise it.
    t.end = open ? fleet::TripNotYetSet() : QDateTime(QDate(2017, 3, 5), QTime(10, 30));
    return t;
}

TEST(TripReportLines, a_trip_is_written_field_by_field_with_the_separators_of_each_report)
{
    const shell::FormatSettings f;
    struct Case
    {
        const char* name;
        fleet::TripReportRow trip;
        const char* branch;
        const char* vehicle;
    };
    // The distance is end less start: 150 - 100 gives 50, and 100 - 150 gives -50 with its sign.
    // An open trip shows a blank there instead of -100, and blanks for the end's date and time.
    // The two reports put their blanks in different places and only the branch line closes with
    // the vehicle, so the strings are compared exactly.
    const Case cases[] = {
        {"ended", reportTrip(100, 150),
         "Mpho,Korvash,05/03/2017,08:04:09,,100,Banking,Lebo,05/03/2017,10:30:00,,150,50,,7,Jan,Ko0000123,00012345 , ND 1",
         "Mpho,Korvash,05/03/2017,08:04:09, ,100,Banking,Lebo,05/03/2017,10:30:00, , 150,50, , 7,Jan,Ko0000123,00012345"},
        {"open", reportTrip(100, 0, true),
         "Mpho,Korvash,05/03/2017,08:04:09,,100,Banking,Lebo, , ,,0, ,,7,Jan,Ko0000123,00012345 , ND 1",
         "Mpho,Korvash,05/03/2017,08:04:09, ,100,Banking,Lebo, , , , 0, , , 7,Jan,Ko0000123,00012345"},
        {"ended below its start", reportTrip(150, 100),
         "Mpho,Korvash,05/03/2017,08:04:09,,150,Banking,Lebo,05/03/2017,10:30:00,,100,-50,,7,Jan,Ko0000123,00012345 , ND 1",
         "Mpho,Korvash,05/03/2017,08:04:09, ,150,Banking,Lebo,05/03/2017,10:30:00, , 100,-50, , 7,Jan,Ko0000123,00012345"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fleet::TripBranchLine(c.trip, f), QString::fromLatin1(c.branch));
        EXPECT_EQ(fleet::TripVehicleLine(c.trip, f), QString::fromLatin1(c.vehicle));
    }
    // The arguments are the end reading of one trip and the start reading of the next, and the gap
    // is the second less the first: 160 - 150 is 10, and 190 - 200 is -10.
    EXPECT_EQ(fleet::TripViolationLine(150, 160), "Violation, Violation, , , , 150, Violation, Violation, , , ,160, 10,, None");
    EXPECT_EQ(fleet::TripViolationLine(0, 40), "Violation, Violation, , , , 0, Violation, Violation, , , ,40, 40,, None");
    EXPECT_EQ(fleet::TripViolationLine(200, 190), "Violation, Violation, , , , 200, Violation, Violation, , , ,190, -10,, None");
}

TEST(TripReportLines, the_name_is_the_time_without_zeros)
{
    // Hour, minute and second are joined without padding, so 09:05:07 becomes 957. Different times
    // can therefore share a name: 01:23:45 and 12:03:45 both give trip_12345.csv, and a report may
    // find its name taken by one from another time.
    for (auto [time, name] : {std::pair{QTime(9, 5, 7), "trip_957.csv"}, {QTime(1, 23, 45), "trip_12345.csv"},
                              {QTime(12, 3, 45), "trip_12345.csv"}, {QTime(0, 0, 0), "trip_000.csv"},
                              {QTime(23, 59, 59), "trip_235959.csv"}})
        EXPECT_EQ(fleet::TripReportName(time), name) << name;
}

class TripReports : public testsupport::FleetScreenTest
{
protected:
    TripReports()
        : FleetScreenTest(Now, {63, 64, 82}, QStringLiteral("Sipho"), QStringLiteral("Korvash"))
    {
    }

    void SetUp() override
    {
        FleetScreenTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function only. Without this check
        // the inserts would go on against a set-up that did not finish.
        if (HasFatalFailure())
            return;
        // Stored out of alphabetical order on purpose, as the panel is expected to list the
        // branches sorted.
        for (const char* b : {"Korvash", "Dravell", "Brimhollow"})
            insert("branch", {{"branchname", b}});
        insert("vehicle", {{"RegNr", Reg}, {"Available", "Y"}});
        // An empty vehsold counts as not sold, just like the column left out for the vehicle
        // above; the panel must offer both and leave out the one marked with a small y.
        insert("vehicle", {{"RegNr", "ND 777-111"}, {"Available", "Y"}, {"vehsold", ""}});
        insert("vehicle", {{"RegNr", "ND 000-SOLD"}, {"Available", "N"}, {"vehsold", "y"}});
    }

    fleet::TripScreen& t = form.fleetScreens->tripauth;

    qint64 trip(std::initializer_list<testsupport::Cell> cells)
    {
        // By default the trip has ended, ran from 100 to 150 km and started on 5 March 2017,
        // inside the period that run asks for. A test therefore states just the columns it is
        // about.
        return insertAll("trip", testsupport::MergedCells({{"user", "Mpho"},
                                                           {"branch", "Korvash"},
                                                           {"vehreg", Reg},
                                                           {"driver", "Lebo"},
                                                           {"startkm", 100},
                                                           {"endkm", 150},
                                                           {"timestart", QDateTime(QDate(2017, 3, 5), QTime(8, 0))},
                                                           {"timeend", QDateTime(QDate(2017, 3, 5), QTime(9, 0))},
                                                           {"reason", "Banking"}},
                                                          cells));
    }

    /** The report panel for March 2017 with these choices, run. */
    void run(const QString& branch, const QString& vehicle)
    {
        t.ripAuth1Click();
        t.Button106.click();
        // An empty argument leaves that choice untouched. The branch is typed as text, so "All" or
        // a name that is not in the list can be given, while the vehicle is chosen by position and
        // has to be listed.
        if (!branch.isEmpty())
            t.ComboBox55.setText(branch);
        if (!vehicle.isEmpty())
            t.ComboBox56.choose(t.ComboBox56.items().indexOf(vehicle));
        // The dates have to be set after Button106, because opening the panel puts today into
        // both.
        t.dt37.setDate(QDate(2017, 3, 1));
        t.dt38.setDate(QDate(2017, 3, 31));
        t.Button107.click();
        EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join(u'\n').toStdString();
        EXPECT_FALSE(t.Label1379.visible());
    }

    /** The lines of a report file, read back as bytes in CR LF; "(missing)" when it is not there. */
    QStringList file(const QString& name)
    {
        QFile f(paths.toLocal(QStringLiteral("c:\\reports\\") + name));
        // A missing file gives a marker line instead of a failure here, so the calling test
        // reports it in its own comparison.
        if (!f.open(QIODevice::ReadOnly))
            return {QStringLiteral("(missing)")};
        // The file is opened without text mode, so the line ends arrive as they were written. Two
        // lines, each closed with CR LF, split into three pieces of which the last is empty; that
        // piece proves the final line end and is then dropped.
        QStringList lines = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
        EXPECT_EQ(lines.last(), "") << "the last line ends in CR LF";
        lines.removeLast();
        return lines;
    }

    /** One expression over the trip's row, its key bound. */
    QString ofTrip(qint64 id, const char* expression)
    {
        // The expression goes into the statement as text and may join several columns, so callers
        // pass literals. A trip that does not exist gives "(none)" rather than an empty field.
        data::Query q(form.db(), QStringLiteral("SELECT %1 FROM trip WHERE tranid = :id").arg(QLatin1String(expression)));
        q.bind("id", id).open();
        return q.eof() ? QStringLiteral("(none)") : q.field(0).asString();
    }

    QStringList reportFiles()
    {
        // A folder that was never made gives an empty list, so a test can also use this to show
        // that nothing was written.
        return QDir(paths.toLocal(QStringLiteral("c:\\reports"))).entryList({QStringLiteral("trip_*")}, QDir::Files);
    }
};

TEST_F(TripReports, the_panel_opens_with_today_and_the_vehicles_not_sold)
{
    t.ripAuth1Click();
    t.Button106.click();
    EXPECT_TRUE(t.Panel61.visible());
    EXPECT_FALSE(t.Label1379.visible());
    EXPECT_EQ(t.dt37.date(), Now.date());
    EXPECT_EQ(t.dt38.date(), Now.date());
    QStringList vehicles = t.ComboBox56.items();
    // Sorted here because the order of the vehicles is not part of what is checked; the branches
    // below are compared in the order shown.
    vehicles.sort();
    EXPECT_EQ(vehicles, (QStringList{Reg, "ND 777-111"}));
    EXPECT_EQ(t.ComboBox55.items(), (QStringList{"Brimhollow", "Dravell", "Korvash"}));
    t.Button108.click();
    EXPECT_FALSE(t.Panel61.visible());
}

TEST_F(TripReports, the_period_runs_from_after_the_first_day_to_before_2359_of_the_last)
{
    const auto at = [](int d, int h, int m, int s) { return QDateTime(QDate(2017, 3, d), QTime(h, m, s)); };
    trip({{"timestart", QDateTime(QDate(2017, 2, 28), QTime(23, 0))}, {"deceased", "February"}});
    // Both ends are exclusive. Midnight of the 1st is left out and one second later is in; on the
    // 31st 23:58:00 is in and 23:59:30 is out. The deceased column carries a label for each row,
    // so a wrong line can be recognised in the output.
    trip({{"timestart", at(1, 0, 0, 0)}, {"deceased", "midnight"}});
    const qint64 first = trip({{"timestart", at(1, 0, 0, 1)}, {"deceased", "first"}});
    trip({{"timestart", at(31, 23, 58, 0)}, {"deceased", "late"}});
    trip({{"timestart", at(31, 23, 59, 30)}, {"deceased", "too late"}});
    trip({{"timestart", at(15, 8, 0, 0)}, {"branch", "Dravell"}, {"deceased", "Dravell"}});
    run(QStringLiteral("Korvash"), QString());
    const QStringList lines = file(QStringLiteral("trip_957.csv"));
    // Two heading lines and the two trips inside the period.
    ASSERT_EQ(lines.size(), 4) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines.mid(0, 2), fleet::TripBranchHeadings);
    // No mortuary or member number was stored, so those fields are empty, and the blank before the
    // last comma belongs to the line's fixed layout.
    EXPECT_EQ(lines[2], QStringLiteral("Mpho,Korvash,01/03/2017,00:00:01,,100,Banking,Lebo,05/03/2017,09:00:00,,150,50,,"
                                       "%1,first,, , ND 123-456")
                            .arg(first));
    EXPECT_TRUE(lines[3].contains(",31/03/2017,23:58:00,,")) << lines[3].toStdString();
    // No vehicle was chosen, so the branch report is the only file.
    EXPECT_EQ(reportFiles(), QStringList{"trip_957.csv"});
}

TEST_F(TripReports, all_branches_cancelled_and_open_trips_are_reported)
{
    const qint64 open = trip({{"endkm", 0}, {"timeend", fleet::TripNotYetSet()}, {"deceased", "Jan"}, {"mortno", "Ko0000123"},
                              {"member", "00012345"}, {"timestart", QDateTime(QDate(2017, 3, 6), QTime(8, 4, 9))}});
    // A trip of another branch that also has a canceller: one row covers both that "All" does not
    // filter by branch and that cancelled trips are kept.
    trip({{"branch", "Dravell"}, {"tripcanwho", "Pieter Nel"}, {"timestart", QDateTime(QDate(2017, 3, 7), QTime(8, 0))}});
    run(QStringLiteral("All"), QString());
    const QStringList lines = file(QStringLiteral("trip_957.csv"));
    ASSERT_EQ(lines.size(), 4) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines[2], QStringLiteral("Mpho,Korvash,06/03/2017,08:04:09,,100,Banking,Lebo, , ,,0, ,,%1,Jan,Ko0000123,"
                                       "00012345 , ND 123-456")
                            .arg(open));
    EXPECT_TRUE(lines[3].startsWith("Mpho,Dravell,07/03/2017,")) << lines[3].toStdString();
}

TEST_F(TripReports, the_vehicle_report_marks_every_gap_between_consecutive_trips)
{
    const auto day = [](int d) { return QDateTime(QDate(2017, 3, d), QTime(8, 0)); };
    // Stored out of order: the report follows the start times.
    const qint64 second = trip({{"startkm", 160}, {"endkm", 200}, {"timestart", day(10)}});
    const qint64 first = trip({{"startkm", 100}, {"endkm", 150}, {"timestart", day(9)}});
    const qint64 third = trip({{"startkm", 200}, {"endkm", 230}, {"timestart", day(11)}});
    // Another vehicle's trip on the same day as the second one. Were it not filtered out, its
    // readings of 5 and 6 would produce gaps of their own.
    trip({{"vehreg", "ND 777-111"}, {"startkm", 5}, {"endkm", 6}, {"timestart", day(10)}});
    run(QString(), Reg);
    const QStringList lines = file(QStringLiteral("trip_957.csv"));
    // Two headings, three trips and one violation. The first trip ends at 150 and the second
    // starts at 160, a gap of 10; the second ends at 200 where the third starts, so no line stands
    // between them. In the order of storage, 200 followed by 100 would give a false gap.
    ASSERT_EQ(lines.size(), 6) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines.mid(0, 2), fleet::TripVehicleHeadings);
    EXPECT_TRUE(lines[2].contains(QStringLiteral(", 150,50, , %1,").arg(first))) << lines[2].toStdString();
    EXPECT_EQ(lines[3], "Violation, Violation, , , , 150, Violation, Violation, , , ,160, 10,, None");
    EXPECT_TRUE(lines[4].contains(QStringLiteral(", 200,40, , %1,").arg(second))) << lines[4].toStdString();
    EXPECT_TRUE(lines[5].contains(QStringLiteral(", 230,30, , %1,").arg(third))) << lines[5].toStdString();
}

TEST_F(TripReports, both_reports_write_the_stored_times_on_the_days_the_clocks_change)
{
    // A workstation whose clocks go forward an hour at 02:00 on the last
    // Sunday of March (26 March 2017) and back at 03:00 on the last Sunday of October.
    const testsupport::WorkstationZone zone("BRN-1BRS,M3.5.0/2,M10.5.0/3");
    // In this zone 02:30 does not exist on that day, as the clocks jump from 02:00 to 03:00. The
    // times are given as text so that the test data does not pass through a local QDateTime, which
    // could move them before they are stored.
    trip({{"timestart", "2017-03-26 02:30:00"}, {"timeend", "2017-03-26 02:45:10"}, {"deceased", "gap"}});
    // The start of 150 continues the trip above, so the vehicle report gets no violation line and
    // both files have the same four lines.
    trip({{"timestart", "2017-03-27 00:00:05"}, {"timeend", "2017-03-27 23:59:59"}, {"deceased", "after"},
          {"startkm", 150}, {"endkm", 170}});
    run(QStringLiteral("Korvash"), Reg);
    const QStringList files = reportFiles();
    ASSERT_EQ(files.size(), 2) << files.join(u' ').toStdString();
    for (const QString& name : files) {
        const QStringList lines = file(name);
        ASSERT_EQ(lines.size(), 4) << lines.join(u'\n').toStdString();
        // Which of the two files is which is told by the headings, so the test does not depend on
        // the order in which the folder lists them.
        const bool branch = lines.mid(0, 2) == fleet::TripBranchHeadings;
        SCOPED_TRACE(branch ? "branch report" : "vehicle report");
        // What was stored, not the hour a local time in the gap would be moved to.
        const char* gap = branch ? ",26/03/2017,02:30:00,,100,Banking,Lebo,26/03/2017,02:45:10,,150,50,"
                                 : ",26/03/2017,02:30:00, ,100,Banking,Lebo,26/03/2017,02:45:10, , 150,50,";
        const char* after = branch ? ",27/03/2017,00:00:05,,150,Banking,Lebo,27/03/2017,23:59:59,,170,20,"
                                   : ",27/03/2017,00:00:05, ,150,Banking,Lebo,27/03/2017,23:59:59, , 170,20,";
        EXPECT_TRUE(lines[2].contains(QLatin1String(gap))) << lines[2].toStdString();
        EXPECT_TRUE(lines[3].contains(QLatin1String(after))) << lines[3].toStdString();
    }
}

TEST_F(TripReports, a_branch_and_a_vehicle_in_one_second_give_two_files_and_replace_none)
{
    trip({});
    // No report has been written yet in this test, so the folder for the earlier file has to be
    // made here.
    QDir().mkpath(paths.toLocal(QStringLiteral("c:\\reports")));
    {
        // An earlier report of another time with the same name.
        QFile earlier(paths.toLocal(QStringLiteral("c:\\reports\\trip_957.csv")));
        // The surrounding block ends before the report runs, so the QFile has been closed by then
        // and its text is on disk.
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier\r\n");
    }
    run(QStringLiteral("Korvash"), Reg);
    EXPECT_EQ(file(QStringLiteral("trip_957.csv")), QStringList{"earlier"});
    // The numbers start at 2 and go up to the first free name. The branch report is written first
    // and takes -2, which leaves -3 for the vehicle report.
    EXPECT_EQ(file(QStringLiteral("trip_957-2.csv")).mid(0, 2), fleet::TripBranchHeadings);
    EXPECT_EQ(file(QStringLiteral("trip_957-3.csv")).mid(0, 2), fleet::TripVehicleHeadings);
    EXPECT_EQ(file(QStringLiteral("trip_957-3.csv")).size(), 3);
}

TEST_F(TripReports, awkward_names_stay_one_field_each_for_both_readers_in_both_reports)
{
    // A comma and quotes in one name: written without quoting, it would break into two fields.
    const QString hearse = QStringLiteral("Hearse, \"old\" one");
    insert("vehicle", {{"RegNr", hearse}, {"Available", "Y"}});
    const std::vector<testsupport::CodePageValue> values = testsupport::FileValues();
    for (std::size_t i = 0; i < values.size(); ++i) {
        const QString& v = values[i].stored;
        // One trip per value, each a day later, so the order by start is the order of the values;
        // with more than 31 values the day would run past the end of March. Each trip covers 50 km
        // and the next starts 100 further on, so there is a gap of 50 between every two
        // neighbours.
        trip({{"user", v}, {"branch", v}, {"reason", v}, {"driver", v}, {"deceased", v}, {"member", v},
              {"mortno", "Ko, 12"}, {"vehreg", hearse}, {"startkm", qint64(i) * 100}, {"endkm", qint64(i) * 100 + 50},
              {"timestart", QDateTime(QDate(2017, 3, int(i) + 1), QTime(8, 0))},
              {"timeend", QDateTime(QDate(2017, 3, int(i) + 1), QTime(9, 0))}});
    }
    run(QStringLiteral("All"), hearse);
    const QString folder = QStringLiteral("c:\\reports\\");
    // The branch report is written first and so has the plain name: back[0] is that one and
    // back[1] the vehicle report.
    const auto back = testsupport::readBackWithBoth(
        {paths.toLocal(folder + "trip_957.csv"), paths.toLocal(folder + "trip_957-2.csv")});
    ASSERT_EQ(back.size(), 2u);
    for (const testsupport::ReaderRows& read : back[0]) {
        SCOPED_TRACE("branch report, " + read.reader.toStdString());
        ASSERT_EQ(read.rows.size(), values.size() + 2);
        for (std::size_t i = 0; i < values.size(); ++i) {
            const QStringList& row = read.rows[i + 2];
            // The two readers need not give back the same text for a value, so the expectation is
            // asked from the reader whose rows are being checked.
            const QString v = read.value(values[i].inFile);
            // The field count is what catches a comma that was not quoted, since it would add a
            // field and shift the columns checked below.
            ASSERT_EQ(row.size(), 19) << "the heading's fields, trip " << i;
            for (int column : {0, 1, 6, 7, 15})
                EXPECT_EQ(row[column], v) << i << ", field " << column;
            EXPECT_EQ(row[16], "Ko, 12");
            EXPECT_EQ(row[17], v + ' ') << "the blank before the separator is the member number's";
            EXPECT_EQ(row[18], ' ' + hearse);
            EXPECT_EQ(row[11], QString::number(i * 100 + 50));
        }
    }
    for (const testsupport::ReaderRows& read : back[1]) {
        SCOPED_TRACE("vehicle report, " + read.reader.toStdString());
        // Two headings, one line for each of the n trips and n - 1 violations between them make 2n
        // + 1.
        ASSERT_EQ(read.rows.size(), 2 * values.size() + 1) << "a violation line between trips";
        for (std::size_t i = 0; i < values.size(); ++i) {
            // From row 2 on, trips and violations alternate: trip 0 is in row 2 with its violation
            // in row 3, and trip 1 is in row 4.
            const QStringList& row = read.rows[2 + 2 * i];
            const QString v = read.value(values[i].inFile);
            ASSERT_EQ(row.size(), 18) << "trip " << i;
            for (int column : {0, 1, 6, 7, 15, 17})
                EXPECT_EQ(row[column], v) << i << ", field " << column;
            // The vehicle report writes a blank before the end reading, which the branch report
            // does not, so the field reads " 50" for the first trip.
            EXPECT_EQ(row[11], QStringLiteral(" %1").arg(i * 100 + 50));
            // The last trip has no successor to compare with, so no violation line follows it.
            if (i + 1 < values.size()) {
                EXPECT_EQ(read.rows[3 + 2 * i].size(), 15) << "the violation line after trip " << i;
            }
        }
    }
}

TEST_F(TripReports, with_neither_a_branch_nor_a_vehicle_nothing_is_written)
{
    // A trip that would fit the period is stored, so the empty folder is due to the choices and
    // not to a lack of trips.
    trip({});
    run(QStringLiteral("Nowhere"), QString());
    EXPECT_EQ(reportFiles(), QStringList{});
}

// ---- The passenger check -----------------------------------------------------

TEST_F(TripReports, the_list_holds_every_named_passenger_slot_by_slot_and_ticks_the_empty_slots)
{
    // A trip with no passengers gives no row, but opening the list still ticks all nine of its
    // slots.
    const qint64 none = trip({});
    const qint64 a = trip({{"pass1", "Thandi Mbeki"}, {"pass2", "Bo"}, {"pass3", "Ann Dube"},
                           {"timestart", QDateTime(QDate(2017, 3, 9), QTime(8, 0))}});
    const qint64 b = trip({{"pass1", "Pieter Nel"}, {"branch", "Dravell"}, {"pass9", "Sara Mokoena"}});
    t.ripAuth1Click();
    t.Button103.click();
    t.Button133.click();
    EXPECT_TRUE(t.Panel100.visible());
    EXPECT_FALSE(t.Panel60.visible());
    // Columns 3 and 4 hold the trip's key and the name of the tick column. The tick-off takes its
    // target from them, but the operator has no use for them, so a width of -1 keeps them out of
    // view.
    EXPECT_EQ(t.sg110.colWidth(3), -1);
    EXPECT_EQ(t.sg110.colWidth(4), -1);
    EXPECT_EQ(t.sg110.rowCells(0).mid(0, 3), fleet::TripScreen::PassengerHeadings);
    const QString A = QString::number(a), B = QString::number(b);
    // The order goes by slot first: both pass1 names, then pass3, then pass9. "Bo" in pass2 is
    // missing, as two letters do not count as a name here, and its slot is ticked like an empty
    // one.
    EXPECT_EQ(listed(t.sg110), (QStringList{"Thandi Mbeki|Korvash|09/03/2017|" + A + "|pass1ch",
                                            "Pieter Nel|Dravell|05/03/2017|" + B + "|pass1ch",
                                            "Ann Dube|Korvash|09/03/2017|" + A + "|pass3ch",
                                            "Sara Mokoena|Dravell|05/03/2017|" + B + "|pass9ch"}));
    // Nine characters, one for each slot, with "-" for a tick that is still NULL.
    const auto ticks = [&](qint64 id) {
        return ofTrip(id, "CONCAT_WS('', IFNULL(pass1ch, '-'), IFNULL(pass2ch, '-'), IFNULL(pass3ch, '-'), "
                          "IFNULL(pass4ch, '-'), IFNULL(pass5ch, '-'), IFNULL(pass6ch, '-'), "
                          "IFNULL(pass7ch, '-'), IFNULL(pass8ch, '-'), IFNULL(pass9ch, '-'))");
    };
    EXPECT_EQ(ticks(none), "YYYYYYYYY");
    // Slots 1 and 3 hold listed passengers and stay open; slot 2, "Bo", and the six empty ones are
    // ticked.
    EXPECT_EQ(ticks(a), "-Y-YYYYYY");
    EXPECT_EQ(ticks(b), "-YYYYYYY-");

    // Ticking one off leaves the trip's other slots.
    t.sg110.selectCell(0, 3);
    EXPECT_EQ(ticks(a), "-YYYYYYYY");
    EXPECT_EQ(listed(t.sg110).size(), 3);
    EXPECT_FALSE(listed(t.sg110).join(u'\n').contains("Ann Dube"));
    // The list has been refilled after the first tick-off, and Thandi Mbeki is still in row 1 of
    // it. The other trip has a pass1 of its own, so its unchanged ticks show that the key was used
    // as well as the column.
    t.sg110.selectCell(0, 1);
    EXPECT_EQ(ticks(a), "YYYYYYYYY");
    EXPECT_EQ(ticks(b), "-YYYYYYY-");
    t.Button136.click();
    EXPECT_FALSE(t.Panel100.visible());
}

TEST_F(TripReports, a_tick_off_names_its_column_only_from_the_slot_table)
{
    const qint64 a = trip({{"pass1", "Thandi Mbeki"}});
    t.ripAuth1Click();
    t.Button133.click();
    ASSERT_EQ(listed(t.sg110).size(), 1);
    // The names are a column of a slot that is not its tick, the key column, text that would set
    // two ticks if pasted into a statement, a slot past the ninth, and nothing. A column name
    // cannot be bound, so it has to be matched against the slot table before it is used.
    for (const char* column : {"pass1", "tranid", "pass1ch = 'Y', pass2ch", "pass10ch", ""}) {
        SCOPED_TRACE(column);
        t.sg110.setCell(4, 1, QString::fromLatin1(column));
        t.sg110.selectCell(0, 1);
        // The name and the key are read along with the tick, because the first two wrong columns
        // would have changed one of those instead.
        EXPECT_EQ(one(QStringLiteral("SELECT CONCAT_WS('|', pass1, IFNULL(pass1ch, '-'), tranid) FROM trip")),
                  "Thandi Mbeki|-|" + QString::number(a));
        EXPECT_TRUE(desktop.errors().isEmpty());
    }
    // An empty name cell ticks nothing either.
    t.sg110.setCell(4, 1, QStringLiteral("pass1ch"));
    // The tick column is a valid one this time, so the empty name alone has to stop the tick-off.
    t.sg110.setCell(0, 1, QString());
    t.sg110.selectCell(1, 1);
    EXPECT_EQ(one("SELECT IFNULL(pass1ch, '-') FROM trip"), "-");
}

TEST_F(TripReports, of_two_workstations_ticking_one_passenger_off_at_once_one_does_it)
{
    // Repeated with a fresh trip in each round, since in a single round the two connections might
    // not overlap.
    for (int round = 0; round < 5; ++round) {
        const qint64 id = trip({{"pass2", "Thandi Mbeki"}, {"pass3", "Ann Dube"}});
        const int done = testsupport::CountAtOnce(params(), 2, [&](data::Connection& db, int) {
            return fleet::TickOffPassenger(db, id, QStringLiteral("pass2ch"));
        });
        // Both calls aim at the same tick, and the count is of those that returned true. Two would
        // mean that both workstations believed they had ticked the passenger off.
        EXPECT_EQ(done, 1);
        // The list was not opened in this test, so nothing has ticked the empty slots, and the "-"
        // shows that the neighbouring passenger was left alone.
        EXPECT_EQ(ofTrip(id, "CONCAT_WS('|', IFNULL(pass2ch, '-'), IFNULL(pass3ch, '-'))"), "Y|-");
    }
    // pass2 holds the passenger's name and is not a tick column, so it is refused whatever the
    // key.
    EXPECT_FALSE(fleet::TickOffPassenger(db(), 1, QStringLiteral("pass2")));
    // The ninth and last slot has index 8, which checks the end of the table.
    EXPECT_EQ(fleet::PassengerSlotOfTick(QStringLiteral("pass9ch")), &fleet::PassengerSlots[8]);
}

} // namespace tripreports
