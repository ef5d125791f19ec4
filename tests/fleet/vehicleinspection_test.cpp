// The driver vehicle inspection and its report against the real server:
// the answer string a save stores, the defect reports a fault raises and
// their thresholds, the licence check, and the report file read back from
// the reports folder.

#include "fleet/fleetscreens.h"
#include "fleet/inspectionchecklist.h"
#include "fleet/vehicleinspectionscreen.h"
#include "fleetscreentest.h"
#include "shell/tform1.h"

#include <QDir>
#include <QFile>

namespace vehicleinspection {

// Single digits in the month, day, hour, minute and second tell padded from unpadded output:
// 09/07/2024 08:05:03 in the report's rows, 2024_7_9-8_5_3 in its file name.
const QDateTime Now(QDate(2024, 7, 9), QTime(8, 5, 3));
// The licence date every test vehicle starts with. A save that leaves it unchanged files no
// Registration fault.
const QDate RegDate(2025, 2, 28);

// The answer string of an inspection without faults: one character for each position, 107 ones for
// the required items and two zeros for the optional ones left unticked.
QString allYes() { return QString(fleet::RequiredInspectionItems, QLatin1Char('1')) + QStringLiteral("00"); }

TEST(InspectionChecklist, the_table_holds_every_position_once_in_its_twenty_groups)
{
    const auto list = fleet::InspectionChecklist();
    ASSERT_EQ(list.size(), 109u);
    // A set drops duplicates, so 109 entries giving 109 different positions proves that none
    // occurs twice.
    QSet<int> positions;
    QMap<QString, int> groups;
    for (const fleet::InspectionItem& item : list) {
        positions.insert(item.position);
        ++groups[QString::fromUtf8(item.group)];
        // The optional items have to be the last positions, since the answer string and the loops
        // over required items both rely on that split.
        EXPECT_EQ(item.optional, item.position > fleet::RequiredInspectionItems) << item.position;
        // Compares addresses, not contents: the lookup must return the entry of the shared table
        // and not a copy.
        EXPECT_EQ(&fleet::InspectionItemAt(item.position), &item);
    }
    EXPECT_EQ(positions.size(), 109);
    const QMap<QString, int> sizes{{"Engine", 6},          {"Front Lights", 6},     {"Back Lights", 8},
                                   {"Bonnet", 3},          {"WindScreen", 4},       {"Front Bumper", 5},
                                   {"Back Bumper", 4},     {"Right Front Panel", 3}, {"Left Front Panel", 3},
                                   {"Right Back Panel", 5}, {"Left Back Panel", 5},  {"Left Front Door", 9},
                                   {"Right Front Door", 11}, {"Right Back Door", 7}, {"Left Back Door", 7},
                                   {"Back Hatch", 7},      {"Exterior", 3},         {"Tyres", 6},
                                   {"Cab", 5},             {"Canopy", 2}};
    EXPECT_EQ(groups, sizes);

    // Collects the captions in table order, so the expectations below fix the order within a group
    // and not just its size.
    QMap<QString, QStringList> shown;
    for (const fleet::InspectionItem& item : list)
        shown[QString::fromUtf8(item.group)] << QString::fromUtf8(item.caption);
    EXPECT_EQ(shown["Tyres"], (QStringList{"Right Front Wheel", "Left Front Wheel", "Right Rear Wheel",
                                           "Left Rear Wheel", "Wheel Nuts Caps R/S", "Wheel Nuts Caps L/S"}));
    EXPECT_EQ(shown["Cab"].last(), "Chamois");
    EXPECT_EQ(shown["Exterior"].last(), "Tint");

    EXPECT_EQ(fleet::InspectionFaultText(fleet::InspectionItemAt(1)), "Engine : Oil");
    EXPECT_EQ(fleet::InspectionFaultText(fleet::InspectionItemAt(27)), "WindScreen : Windscreen Wipers");
    // The two blanks after the slash belong to the text. A fault is found again by exact
    // comparison, so the same words with one blank find no item, as the last check shows.
    EXPECT_EQ(fleet::InspectionFaultText(fleet::InspectionItemAt(92)), "Back Hatch : Jack /  Spanners");
    EXPECT_EQ(fleet::InspectionItemOfFault("Back Hatch : Jack /  Spanners")->position, 92);
    EXPECT_EQ(fleet::InspectionItemOfFault("Back Hatch : Jack / Spanners"), nullptr);
}

TEST(InspectionReportLines, a_line_lists_the_faults_in_position_order_and_keeps_one_line)
{
    // The last two answers of allYes are zeros, so even this row reports the optional Chamois and
    // Tint as faults.
    fleet::InspectionReportRow row{"Sipho", "Lebo", "Workshop", "Good", "None", "oil low", allYes(),
                                   QDate(2025, 2, 28), QDate(2024, 7, 9), QTime(8, 5, 3)};
    // The string counts from 0 and the positions from 1: index 20 is position 21, Bonnet : L/S,
    // and index 6 is position 7, Front Lights : Left Side. Setting the later one first shows that
    // the output follows the positions.
    row.insp[20] = '0';
    row.insp[6] = '0';
    EXPECT_EQ(fleet::InspectionReportLine(row),
              "Sipho , Lebo  , Workshop , Good , None , 28/02/2025 , 09/07/2024 08:05:03 , oil low ,"
              "Front Lights : Left Side , Bonnet : L/S , Cab : Chamois , Exterior : Tint , ");
    // Ones in all 109 places, so the fault part at the end of the line is empty.
    row.insp = QString(109, QLatin1Char('1'));
    row.report = QStringLiteral("first line\r\nsecond, line");
    // The line break a blank as ever; the comma quoted, the blanks beside it inside the quotes.
    EXPECT_EQ(fleet::InspectionReportLine(row),
              "Sipho , Lebo  , Workshop , Good , None , 28/02/2025 , 09/07/2024 08:05:03 ,\" first line second, line \",");
    // A quote inside a quoted field is doubled. The name contains a comma itself, so cutting at
    // commas spreads it over parts 1 and 2, and parts 0 to 2 are needed to see it whole.
    row.driver = QStringLiteral("\"Lebo\" Dube, Jr");
    EXPECT_EQ(fleet::InspectionReportLine(row).section(QLatin1Char(','), 0, 2),
              "Sipho ,\" \"\"Lebo\"\" Dube, Jr  \"");

    EXPECT_EQ(fleet::InspectionReportTime(QDateTime(QDate(2024, 7, 9), QTime(8, 5, 3))), "2024/7/9 8:5:3");
    const QDateTime at(QDate(2024, 7, 9), QTime(8, 5, 3));
    EXPECT_EQ(fleet::InspectionReportName("All", at), "vehinsp_All_2024_7_9-8_5_3.csv");
    // The slash would make a folder of the name's first half, so it becomes an underscore.
    EXPECT_EQ(fleet::InspectionReportName("AB/12", at), "vehinsp_AB_12_2024_7_9-8_5_3.csv");
    // Two dots, the backslash, the colon and the blank each become one underscore; the hyphen and
    // the underscore are kept. The leading "..\" therefore gives three underscores after the one
    // that follows "vehinsp".
    EXPECT_EQ(fleet::InspectionReportName("..\\x:y ND-1_2", at), "vehinsp____x_y_ND-1_2_2024_7_9-8_5_3.csv");
}

// Starts each test with three vehicles and three users, and offers helpers that work the
// inspection screen as an operator would. The usual course is start, then yes, no or answerYes,
// then save.
class VehicleInspection : public testsupport::FleetScreenTest
{
protected:
    VehicleInspection()
        : FleetScreenTest(Now, {66, 67})
    {
    }

    void SetUp() override
    {
        FleetScreenTest::SetUp();
        // The rows below make sense only if the base got its screen and database ready.
        if (HasFatalFailure())
            return;
        insert("vehicle", {{"RegNr", "ND 1"}, {"regdate", RegDate}});
        insert("vehicle", {{"RegNr", "ND 2"}, {"regdate", RegDate}});
        insert("vehicle", {{"RegNr", "AB/12"}, {"regdate", RegDate}});
        // Lebo alone may be offered as a driver: Thabo's permit expires on the very day of the
        // inspection, which already rules him out, and Zola is not marked as a driver.
        insert("users", {{"Name", "Lebo"}, {"Code", "drv1"}, {"driver", "Y"}, {"driverex", QDate(2026, 1, 1)}});
        insert("users", {{"Name", "Thabo"}, {"Code", "drv2"}, {"driver", "Y"}, {"driverex", QDate(2024, 7, 9)}});
        insert("users", {{"Name", "Zola"}, {"Code", "drv3"}, {"driver", "N"}, {"driverex", QDate(2026, 1, 1)}});
    }

    fleet::VehicleInspectionScreen& s = form.fleetScreens->vehinsp;

    /** The menu entry, "New", the vehicle chosen and left, the driver chosen. */
    void start(const QString& reg = QStringLiteral("ND 1"))
    {
        form.get<ui::MenuItem>(QStringLiteral("Vehicle1")).click();
        s.Button124.click();
        s.ComboBox60.focus();
        s.ComboBox60.choose(reg);
        s.ComboBox61.choose(QStringLiteral("Lebo"));
        // Moves the focus away from the two boxes, so that what the screen does on leaving them
        // has happened before a test goes on.
        s.Edit689.focus();
    }
    /** The operator on the item's tab ticks its "Y" or its "N" box. */
    void yes(int position) { onTab(position).yesBox(position).toggle(); }
    // Ticking "N" can open the defect report, and while that is open the "N" boxes are disabled. A
    // test has to save or cancel the report before the next fault.
    void no(int position) { onTab(position).noBox(position).toggle(); }
    // Brings the tab of an item to the front before its box is used and returns the screen, so
    // that the call can be chained.
    fleet::VehicleInspectionScreen& onTab(int position)
    {
        ui::TabSheet* tabs[] = {&s.InspTab1, &s.InspTab2, &s.InspTab3};
        // Tabs are numbered from 1 in the checklist and from 0 in the array.
        ui::TabSheet& tab = *tabs[fleet::InspectionItemAt(position).tab - 1];
        // Skipped when the tab is already in front, because changing tabs has effects of its own,
        // such as hiding the warning of a refused save.
        if (s.PageControl3.activePage() != &tab)
            s.PageControl3.choose(tab);
        return s;
    }
    /** The operator on tab 4 presses "Save". */
    void save()
    {
        s.PageControl3.choose(s.InspTab4);
        s.Button127.click();
    }
    /** "Y" on every required item but these. */
    void answerYes(std::initializer_list<int> except = {})
    {
        // Runs over the required positions alone, leaving the optional ones unticked. It toggles
        // boxes, so it is meant for items not yet answered "Y". An exception of 0 excludes
        // nothing, as positions start at 1.
        for (int p = 1; p <= fleet::RequiredInspectionItems; ++p)
            if (std::find(except.begin(), except.end(), p) == except.end())
                yes(p);
    }
    // The stored defect reports in the order of their tranid, one below the other; an empty string
    // means there are none.
    QString faults() { return all("SELECT vehreg, kmread, detail, reporter, whatwrong, daterep, driver, fixed "
                                  "FROM vehhist ORDER BY tranid").join('\n'); }
};

TEST_F(VehicleInspection, new_lists_vehicles_and_current_drivers_and_starts_every_item_red)
{
    start();
    EXPECT_TRUE(s.Panel68.visible());
    EXPECT_EQ(s.PageControl3.activePage(), &s.InspTab4);
    EXPECT_EQ(s.ComboBox60.items(), (QStringList{"AB/12", "ND 1", "ND 2"}));
    EXPECT_EQ(s.ComboBox61.items(), QStringList{"Lebo"});
    EXPECT_EQ(s.Label1430.caption(), "Now complete the vehicle inspection !");
    // Both date boxes take the licence date of the chosen vehicle.
    EXPECT_EQ(s.dt27.date(), RegDate);
    EXPECT_EQ(s.dt28.date(), RegDate);
    EXPECT_EQ(s.yesBox(92).caption(), "Jack /  Spanners");
    // Red marks an item without an answer. Ticking 100 turns that item green and leaves its
    // neighbour 101 red.
    EXPECT_EQ(s.yesBox(1).fontColour(), ui::colour::Red);
    yes(100);
    EXPECT_EQ(s.yesBox(100).fontColour(), ui::colour::Green);
    EXPECT_EQ(s.yesBox(101).fontColour(), ui::colour::Red);

    // "New" again: every answer gone, the optional ones too.
    yes(108);
    s.Button124.click();
    // The choice of vehicle is gone too, so the prompt starts again from the registration.
    EXPECT_EQ(s.Label1430.caption(), "Select vehicle registration first !");
    EXPECT_FALSE(s.yesBox(100).checked());
    EXPECT_FALSE(s.yesBox(108).checked());
    EXPECT_EQ(s.yesBox(100).fontColour(), ui::colour::Red);
    // With the driver chosen first, the prompt asks for the vehicle that is still missing.
    s.ComboBox61.choose(QStringLiteral("Lebo"));
    EXPECT_EQ(s.Label1430.caption(), "Now select the vehicle !");
}

TEST_F(VehicleInspection, an_inspection_without_faults_saves_ones_and_the_optional_items_as_zeros)
{
    start();
    s.Edit689.type("IR77");
    s.RichEdit14.type("All in order");
    answerYes();
    // These two boxes are filled in from the first tab, while the report text above belongs with
    // the vehicle and driver.
    s.PageControl3.choose(s.InspTab1);
    s.Edit320.type("Good");
    s.Edit321.type("Clean");
    save();
    EXPECT_FALSE(s.Panel68.visible());
    EXPECT_TRUE(s.vehinsp.visible());
    EXPECT_EQ(all("SELECT `user`, vehreg, driver, branch, report, reso, resu, licexp, irnr FROM vehinsp"),
              QStringList{"Sipho|ND 1|Lebo|Workshop|All in order|Good|Clean|28/02/2025|IR77"});
    // The optional items were left alone, so they are stored as zeros without holding up the save
    // or raising a defect report.
    EXPECT_EQ(one("SELECT insp FROM vehinsp"), allYes());
    EXPECT_EQ(faults(), "");
    EXPECT_TRUE(desktop.errors().isEmpty());
}

TEST_F(VehicleInspection, an_unanswered_item_or_a_registration_not_chosen_stores_nothing_and_warns)
{
    // Covers the first required item, one in the middle and the last, 107, so a check that stops
    // one item short would be noticed. The fourth case answers everything but types a
    // registration.
    const struct
    {
        const char* name;
        int unanswered;
        bool typedRegistration;
    } cases[] = {{"item 1", 1, false}, {"Jack", 92, false}, {"Door / Hinges", 107, false}, {"typed", 0, true}};
    for (const auto& c : cases) {
        start();
        answerYes({c.unanswered});
        if (c.typedRegistration) {
            s.PageControl3.choose(s.InspTab4);
            // ND 9 is not among the vehicles. Text typed into the box does not count as a choice,
            // even with every item answered.
            s.ComboBox60.type("ND 9");
        }
        save();
        EXPECT_TRUE(s.Panel68.visible()) << c.name;
        EXPECT_TRUE(s.Label1439.visible()) << c.name;
        EXPECT_EQ(s.Label1440.caption(), "Please check again !");
        // The warning lasts until the operator moves to another tab.
        s.PageControl3.choose(s.InspTab1);
        EXPECT_FALSE(s.Label1439.visible()) << c.name;
        EXPECT_FALSE(s.Label1440.visible()) << c.name;
    }
    // Checked once after the loop, as none of the four attempts may leave a row.
    EXPECT_EQ(rowCount("vehinsp"), 0);
}

TEST_F(VehicleInspection, a_fault_opens_the_defect_report_which_is_stored_only_past_five_and_three_characters)
{
    start();
    no(27);
    ASSERT_TRUE(s.Panel70.visible());
    EXPECT_EQ(s.Label1434.caption(), "WindScreen : Windscreen Wipers");
    // While the report is open no other fault can be started, since the panel serves one item at a
    // time.
    EXPECT_FALSE(s.noBox(1).enabled());
    // Green means answered, so the label turns for an "N" as it does for a "Y".
    EXPECT_EQ(s.yesBox(27).fontColour(), ui::colour::Green);

    // Each of the first two pairs misses by one character: a detail of 5 with a long enough km,
    // then a detail of 6 with a km of 3. The detail needs at least 6 and the km at least 4.
    const struct
    {
        const char *detail, *km;
    } shortOnes[] = {{"12345", "1234"}, {"123456", "123"}, {"", ""}};
    for (const auto& c : shortOnes) {
        s.RichEdit15.type(c.detail);
        s.Edit322.type(c.km);
        s.Button135.click();
        EXPECT_TRUE(s.Panel70.visible()) << c.detail << " " << c.km;
    }
    EXPECT_EQ(faults(), "");
    s.RichEdit15.type("Wiper\r\nblade torn");
    // Four characters, the shortest km that is accepted.
    s.Edit322.type("1234");
    s.Button135.click();
    EXPECT_FALSE(s.Panel70.visible());
    EXPECT_TRUE(s.noBox(1).enabled());
    // The line break of the detail is stored as typed; it is turned into a blank only in report
    // lines. The fault text names the group and the caption, and a new report starts as not fixed.
    EXPECT_EQ(faults(), "ND 1|1234|Wiper\r\nblade torn|Sipho|WindScreen : Windscreen Wipers|09/07/2024 08:05:03|Lebo|N");

    // "Y" after "N": the answer turns, the report stays.
    yes(27);
    // The two boxes of an item exclude each other, so ticking "Y" clears the "N".
    EXPECT_FALSE(s.noBox(27).checked());
    EXPECT_EQ(rowCount("vehhist"), 1);
}

TEST_F(VehicleInspection, an_open_fault_opens_no_report_and_its_answer_stands)
{
    // A fault counts as open when the vehicle, the fault text and the "N" in fixed all match. The
    // first row meets the three conditions; each of the others fails one of them for item 2 of ND
    // 1.
    insert("vehhist", {{"vehreg", "ND 1"}, {"whatwrong", "Engine : Oil"}, {"fixed", "N"}});
    insert("vehhist", {{"vehreg", "ND 2"}, {"whatwrong", "Engine : Water"}, {"fixed", "N"}});
    insert("vehhist", {{"vehreg", "ND 1"}, {"whatwrong", "Engine : Water"}, {"fixed", "Y"}});
    start();
    no(1);
    EXPECT_FALSE(s.Panel70.visible());
    // The answer is still a fault and will be saved as one; it just needs no second report.
    EXPECT_TRUE(s.noBox(1).checked());
    no(2);
    EXPECT_TRUE(s.Panel70.visible()) << "another vehicle's fault, or a fixed one, is not open";
}

TEST_F(VehicleInspection, the_defect_reports_cancel_unticks_its_item_and_a_fault_needs_a_vehicle_and_driver)
{
    start();
    // Two different items in turn, so the cancel button has to untick the item that opened the
    // report this time and not the one before.
    for (int p : {92, 5}) {
        no(p);
        ASSERT_TRUE(s.Panel70.visible()) << p;
        s.Button134.click();
        EXPECT_FALSE(s.Panel70.visible());
        EXPECT_FALSE(s.noBox(p).checked()) << p;
        EXPECT_TRUE(s.noBox(p).enabled()) << p;
        // Back to red: the item is unanswered again and would hold up a save.
        EXPECT_EQ(s.yesBox(p).fontColour(), ui::colour::Red) << p;
    }
    EXPECT_EQ(rowCount("vehhist"), 0);

    // A report left open: the screen opened again enables the "N" boxes.
    no(3);
    // Opening the screen again closes the report, and the boxes it had disabled must come back, or
    // no fault could be entered any more.
    form.get<ui::MenuItem>(QStringLiteral("Vehicle1")).click();
    EXPECT_FALSE(s.Panel70.visible());
    EXPECT_TRUE(s.noBox(3).enabled());

    s.Button124.click();
    s.PageControl3.choose(s.InspTab1);
    // "New" has cleared the vehicle and the driver, so the tick is taken back and the operator is
    // sent to tab 4, where both are chosen.
    no(4);
    EXPECT_FALSE(s.noBox(4).checked());
    EXPECT_EQ(s.PageControl3.activePage(), &s.InspTab4);
    EXPECT_FALSE(s.Panel70.visible());
}

TEST_F(VehicleInspection, a_changed_licence_date_files_one_registration_report_while_none_is_open)
{
    start();
    answerYes();
    save();
    EXPECT_EQ(faults(), "") << "the date as the vehicle holds it";

    // The defect report's km typed earlier is not the registration's.
    start();
    no(1);
    s.RichEdit15.type("Oil is black");
    s.Edit322.type("98765");
    s.Button135.click();
    // Item 1 keeps its "N", whose defect report has been stored just above.
    answerYes({1});
    // Differs from the date the vehicle holds, 28/02/2025, which is what raises the Registration
    // fault on saving.
    s.dt27.setDate(QDate(2026, 3, 31));
    save();
    // The Registration row carries the new date as its detail and an empty km, although 98765 was
    // typed for the oil fault before it.
    EXPECT_EQ(faults(), "ND 1|98765|Oil is black|Sipho|Engine : Oil|09/07/2024 08:05:03|Lebo|N\n"
                        "ND 1||31/03/2026|Sipho|Registration|09/07/2024 08:05:03|Lebo|N");
    EXPECT_EQ(one("SELECT licexp FROM vehinsp ORDER BY tranid DESC LIMIT 1"), "31/03/2026");

    start();
    answerYes();
    // Another changed date, but the Registration fault of the second save is still marked as not
    // fixed, so no further one is filed.
    s.dt27.setDate(QDate(2026, 4, 1));
    save();
    EXPECT_EQ(rowCount("vehhist"), 2) << "one Registration fault open";
    // The inspection itself is stored all the same; just the repeated fault is held back.
    EXPECT_EQ(rowCount("vehinsp"), 3);
}

// Puts inspections straight into the table, so that their times and answers can be chosen freely,
// then runs the report from the screen and reads the file back.
class InspectionReport : public VehicleInspection
{
protected:
    // The fixed values here are the ones that line() prints; a change to one needs the same change
    // in the other.
    void inspection(const char* reg, const QDateTime& at, const QString& insp, const char* report = "")
    {
        insert("vehinsp", {{"user", "Sipho"}, {"vehreg", reg}, {"driver", "Lebo"}, {"branch", "Workshop"},
                           {"insp", insp}, {"report", report}, {"reso", "ok"}, {"resu", "-"},
                           {"licexp", RegDate}, {"insdate", at}, {"irnr", ""}});
    }
    /** "Reports", the entry chosen, the two days, "Run"; the file's lines. */
    QStringList run(const QString& entry, const QDate& from, const QDate& to)
    {
        form.get<ui::MenuItem>(QStringLiteral("Vehicle1")).click();
        s.Button125.click();
        s.ComboBox59.choose(entry);
        s.DT92.setDate(from);
        s.dt93.setDate(to);
        s.Button129.click();
        // The report's file name contains the time of the run. The clock stands still at Now, so
        // the name can be worked out here.
        QFile f(paths.toLocal(QStringLiteral("c:\\reports\\") + fleet::InspectionReportName(entry, Now)));
        // A missing file comes back as a line with its path, so the comparison in the test fails
        // and shows which file was expected.
        if (!f.open(QIODevice::ReadOnly))
            return {QStringLiteral("(no file ") + f.fileName() + ")"};
        QStringList lines = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
        // Each line ends with a line break, the last one too, so splitting leaves one empty piece
        // at the end. It is checked and removed here.
        EXPECT_EQ(lines.takeLast(), "");
        return lines;
    }
    // Builds the expected line of a row made by inspection(). The tail is the list of faults and
    // may be empty, in which case the line ends with the comma.
    static QString line(const QDateTime& at, const QString& tail, const char* report = "")
    {
        return QStringLiteral("Sipho , Lebo  , Workshop , ok , - , 28/02/2025 , %1 , %2 ,%3")
            .arg(at.toString("dd/MM/yyyy hh:mm:ss"), QString::fromUtf8(report), tail);
    }
};

TEST_F(InspectionReport, an_empty_range_gives_the_header_alone_and_no_choice_writes_no_file)
{
    form.get<ui::MenuItem>(QStringLiteral("Vehicle1")).click();
    s.Button125.click();
    EXPECT_TRUE(s.Panel69.visible());
    // "All" and then the vehicles in the order they were inserted, whereas the box for a new
    // inspection lists them sorted.
    EXPECT_EQ(s.ComboBox59.items(), (QStringList{"All", "ND 1", "ND 2", "AB/12"}));
    EXPECT_EQ(s.DT92.date(), Now.date());
    // Nothing has been chosen in the box yet, so "Run" must leave the folder without a report.
    s.Button129.click();
    EXPECT_TRUE(QDir(paths.toLocal(QStringLiteral("c:\\reports"))).entryList({"vehinsp_*"}, QDir::Files).isEmpty());

    // A chosen vehicle without inspections still gets its file, holding the header line.
    EXPECT_EQ(run("ND 1", Now.date(), Now.date()), QStringList{fleet::InspectionReportHeader});
    s.Button128.click();
    EXPECT_FALSE(s.Panel69.visible());
}

TEST_F(InspectionReport, the_days_edges_the_fault_order_and_the_vehicle_or_all)
{
    const QDate from(2024, 7, 1), to(2024, 7, 3);
    // Index 6 is position 7 and index 20 is position 21. The two zeros at the end of allYes add
    // the optional Chamois and Tint to the faults.
    QString faults7and21 = allYes();
    faults7and21[6] = '0';
    faults7and21[20] = '0';
    const QString every(109, QLatin1Char('1'));
    // The expected lists below leave out this row, at 00:30 on the first day, and the next one, at
    // 23:59:30 on the last day. The row at 01:00:01 on the first day is included.
    inspection("ND 1", QDateTime(from, QTime(0, 30)), every);
    inspection("ND 1", QDateTime(to, QTime(23, 59, 30)), every);
    inspection("ND 1", QDateTime(to, QTime(12, 0)), faults7and21, "first\r\nsecond");
    // Inserted after the noon row of 3 July but expected before it, so the report goes by date and
    // not by insertion.
    inspection("ND 1", QDateTime(from, QTime(1, 0, 1)), every);
    inspection("ND 2", QDateTime(from.addDays(1), QTime(9, 0)), every);

    EXPECT_EQ(run("ND 1", from, to),
              (QStringList{fleet::InspectionReportHeader, line(QDateTime(from, QTime(1, 0, 1)), ""),
                           line(QDateTime(to, QTime(12, 0)),
                                "Front Lights : Left Side , Bonnet : L/S , Cab : Chamois , Exterior : Tint , ",
                                "first second")}));
    // With "All" the row of ND 2 from 2 July falls between the two of ND 1: the vehicles are
    // merged by date and not grouped.
    EXPECT_EQ(run("All", from, to),
              (QStringList{fleet::InspectionReportHeader, line(QDateTime(from, QTime(1, 0, 1)), ""),
                           line(QDateTime(from.addDays(1), QTime(9, 0)), ""),
                           line(QDateTime(to, QTime(12, 0)),
                                "Front Lights : Left Side , Bonnet : L/S , Cab : Chamois , Exterior : Tint , ",
                                "first second")}));
    inspection("AB/12", QDateTime(from, QTime(8, 0)), every);
    // The header and one row. The same day at both ends covers the inspection at 08:00, and run()
    // finds the file because the slash became an underscore in its name.
    EXPECT_EQ(run("AB/12", from, from).size(), 2) << "written as vehinsp_AB_12_...";
    EXPECT_TRUE(desktop.errors().isEmpty());
}

} // namespace vehicleinspection
