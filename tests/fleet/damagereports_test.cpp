// The damage reports of a vehicle against the real server: the Damage tab's
// three filters and its rows, a new report's checks and its stored row,
// opening a report (the decision line, the summary, the salary boxes), the
// salary deduction stamped once (also from two workstations at once), the
// order request raised from a report and linked back, and "New Event"
// without its right.

#include "data/auditrow.h"
#include "fleetscreentest.h"
#include "platform/editionsettings.h"
#include "shell/tform1.h"
#include "stock/orderscreen.h"
#include "stock/stockscreens.h"
#include "support/atonce.h"

#include <gtest/gtest.h>

namespace {

// The workstation's fake clock for these tests. A new report takes its own date, 11/05/2027, from
// it, while the capture time comes from the server, so the two can be told apart in the stored
// row.
const QDateTime DamageNow(QDate(2027, 5, 11), QTime(10, 15));
const QString Reg = QStringLiteral("DMG 101");

// Puts two vehicles in the database, opens one and drives the Damage tab and the report panel
// through their controls, then checks both the screen and the stored rows. Tests store reports
// first, call openVehicle, and then tick a filter or call openReport, since a row can only be
// clicked once a filter has listed it.
class DamageReports : public testsupport::FleetScreenTest
{
protected:
    // Of these rights, 88 is the one that lets "New Event" open the panel: the test that takes it
    // away and keeps 1 and 23 gets nothing. The operator is Sipho unless a test changes the login,
    // as the stored updateby shows.
    DamageReports()
        : FleetScreenTest(DamageNow, {1, 23, 88})
    {
    }

    void SetUp() override
    {
        FleetScreenTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the inserts would run on a fixture that is only half set up.
        if (HasFatalFailure())
            return;
        insert("vehicle", {{"RegNr", Reg}, {"branch", "Workshop"}});
        // The second vehicle is there so that tests can open it and check that nothing crosses
        // over from one vehicle to the other.
        insert("vehicle", {{"RegNr", "OTHER 9"}, {"branch", "Workshop"}});
    }

    /** The vehicle opened with these operators deciding repairs. */
    void openVehicle(const char* deciders = "")
    {
        // The whole settings object is replaced, so deciders from an earlier call do not linger.
        // The argument is a comma-separated list such as "Thandi, Sipho"; the empty default leaves
        // nobody to decide.
        settings = platform::EditionSettings::parse(QStringLiteral("RepairDeciders = %1\n").arg(QLatin1String(deciders)));
        open(Reg);
    }

    /** A stored report of the vehicle, captured on the day (the list shows that date), with extra columns. */
    qint64 report(const char* detail, const char* fixed, QDate captured = QDate(2027, 3, 2),
                  std::initializer_list<testsupport::Cell> extra = {})
    {
        // The two dates differ on purpose: daterep is the capture date that the list shows,
        // reqdate the report's own date that dt31 shows. With 2020 in one and 2027 in the other, a
        // mix-up fails the test.
        std::vector<testsupport::Cell> cells = {{"vehreg", Reg},
                                                {"detail", detail},
                                                {"fixed", fixed},
                                                {"kmread", "1200"},
                                                {"Repaired", "Fix-It"},
                                                {"Amount", "350.00"},
                                                {"daterep", QDateTime(captured, QTime(9, 30))},
                                                {"reqdate", QDate(2020, 1, 1)}};
        // The extra columns are appended, not merged, so a caller names only columns that the
        // defaults above leave out, such as mustrep or ordnr.
        cells.insert(cells.end(), extra.begin(), extra.end());
        return insertAll("vehhist", cells);
    }

    /** The filter ticked as the operator ticks it. */
    static void tick(ui::CheckBox& box, bool on)
    {
        // toggle() flips the box whatever its state, so a box that already stands as wanted has to
        // be left alone or it would end up the wrong way round.
        if (box.checked() != on)
            box.toggle();
    }

    /** The listed details, in list order. */
    QStringList details() const
    {
        QStringList out;
        // A listed row is its cells joined with bars, the hidden key first, so field 5 is Detail:
        // "12|02/03/2027|1200|Fix-It|350.00|dent" gives "dent". A detail holding a bar itself
        // would come back cut short.
        for (const QString& row : listed(s.damage.sgd6))
            out << row.section(u'|', 5, 5);
        return out;
    }

    /** The report opened from its list row. */
    void openReport(qint64 key)
    {
        // Ticking is what loads the list, and unticking leaves the old rows standing. Going off
        // and on again therefore brings in reports stored since the last tick, even when the box
        // was already on.
        tick(s.damage.CheckBox134, false);
        tick(s.damage.CheckBox134, true);
        // Row 0 is the heading. The key sits in the hidden column 0, so it is compared there, but
        // the click goes to a visible column.
        for (int row = 1; row < s.damage.sgd6.rowCount(); ++row)
            if (s.damage.sgd6.cell(0, row) == QString::number(key)) {
                s.damage.sgd6.selectCell(1, row);
                return;
            }
        // This failure is not fatal: the test runs on with whatever the panel held before, so
        // later failures in the same test may only follow from this one.
        ADD_FAILURE() << "report " << key << " not listed";
    }

    // Counts the reports of both vehicles, so a test that stores one for OTHER 9 has to include it
    // in the expected number.
    int reports() { return one(QStringLiteral("SELECT COUNT(*) FROM vehhist")).toInt(); }

    int salaryAuditRows()
    {
        // Counts over the whole log, not per report, so the number grows with each deduction
        // stamped during a test.
        return one(QStringLiteral("SELECT COUNT(*) FROM accesslog WHERE Description LIKE 'Netstar checked :%'")).toInt();
    }

    QString stamp(qint64 key)
    {
        // The fields are done flag, name and time, as in "Y|Sipho|2005-01-01 00:00:00", and
        // section 1 is the name. CONCAT_WS skips a NULL column together with its bar, which would
        // move the later fields forward.
        return one(QStringLiteral("SELECT CONCAT_WS('|', saldone, salwho, salwhen) FROM vehhist WHERE tranid = %1").arg(key));
    }
};

// CheckBox134 lists every report of the vehicle, CheckBox200 those with fixed N and CheckBox201
// those with fixed Y. Coming back to CheckBox134 at the end shows that a narrower filter does not
// stick.
TEST_F(DamageReports, a_ticked_filter_lists_its_reports_unticks_the_others_and_unticking_leaves_the_list)
{
    report("open dent", "N", QDate(2027, 3, 2));
    report("fixed mirror", "Y", QDate(2027, 3, 4));
    report("open scratch", "N", QDate(2027, 3, 6));
    insertAll("vehhist", {{"vehreg", "OTHER 9"}, {"detail", "not this vehicle"}, {"fixed", "N"}});
    openVehicle();

    const struct
    {
        ui::CheckBox* box;
        QStringList listed;
    } cases[] = {
        {&s.damage.CheckBox134, {"open dent", "fixed mirror", "open scratch"}},
        {&s.damage.CheckBox200, {"open dent", "open scratch"}},
        {&s.damage.CheckBox201, {"fixed mirror"}},
        {&s.damage.CheckBox134, {"open dent", "fixed mirror", "open scratch"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box->name().toStdString());
        tick(*c.box, true);
        EXPECT_EQ(details(), c.listed);
        // Exactly one of the three may be checked, the one just ticked, so the expected state of
        // each box is simply whether it is that box.
        for (ui::CheckBox* other : {&s.damage.CheckBox134, &s.damage.CheckBox200, &s.damage.CheckBox201})
            EXPECT_EQ(other->checked(), other == c.box) << other->name().toStdString();
        tick(*c.box, false);
        EXPECT_EQ(details(), c.listed) << "unticking leaves the list";
    }
    // The capture date, not the report's own date.
    tick(s.damage.CheckBox201, true);
    // The fixed mirror was captured on 04/03/2027; its reqdate would have shown as 01/01/2020.
    EXPECT_EQ(s.damage.sgd6.cell(1, 1), "04/03/2027");
    EXPECT_EQ(s.damage.sgd6.rowCells(0), (QStringList{"", "Date", "Km Read", "Repaired", "Amount", "Detail"}));
    // mid(2, 3) takes columns 2 to 4, the ones between the date and the detail.
    EXPECT_EQ(s.damage.sgd6.rowCells(1).mid(2, 3), (QStringList{"1200", "Fix-It", "350.00"}));
    EXPECT_LT(s.damage.sgd6.colWidth(0), 1) << "the key column is hidden";
}

// The grid has one heading row plus the number of reports, but at least eight: 3 reports give 1 +
// 8 = 9 rows, 12 reports give 1 + 12 = 13.
TEST_F(DamageReports, the_list_keeps_eight_rows_grows_past_them_and_an_empty_row_opens_the_panel_with_nothing)
{
    for (int i = 0; i < 3; ++i)
        report("few", "N");
    openVehicle();
    tick(s.damage.CheckBox134, true);
    EXPECT_EQ(s.damage.sgd6.rowCount(), 9);
    // Reports fill rows 1 to 3, so 4 to 8 are padding and must be blank in each column, the hidden
    // key included.
    for (int row = 4; row <= 8; ++row)
        EXPECT_EQ(s.damage.sgd6.rowCells(row).join(QString()), "") << row;

    // Row 6 is one of the padding rows. Clicking it still opens the panel, but with no key in
    // Label1406.
    s.damage.sgd6.selectCell(1, 6);
    EXPECT_TRUE(s.damageReport.Panel65.visible());
    EXPECT_EQ(s.damageReport.Label1406.caption(), "") << "nothing loaded";
    EXPECT_EQ(s.damageReport.Edit309.text(), "");

    for (int i = 0; i < 9; ++i)
        report("many", "N");
    // The nine new rows went straight into the database, so the filter has to be ticked afresh
    // before the grid can grow.
    tick(s.damage.CheckBox134, false);
    tick(s.damage.CheckBox134, true);
    EXPECT_EQ(s.damage.sgd6.rowCount(), 13) << "12 reports under the heading";
    EXPECT_EQ(listed(s.damage.sgd6).size(), 12);
}

// Each case spoils one of the three required values and keeps the other two good, so the refusal
// can only come from that one. A registration needs more than three characters: "ABC" is refused,
// "DMG 101" passes.
TEST_F(DamageReports, a_new_report_without_its_registration_reference_or_summary_writes_nothing)
{
    openVehicle();
    const struct
    {
        const char* name;
        QString registration, reference, summary;
    } cases[] = {
        {"three-character registration", QStringLiteral("ABC"), QStringLiteral("R1"), QStringLiteral("Dent")},
        {"no reference", Reg, QString(), QStringLiteral("Dent")},
        {"no summary", Reg, QStringLiteral("R1"), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The registration is set on the screen behind the panel, and Save checks it there; the
        // panel has no box of its own for it in this test.
        s.NewReg.setText(c.registration);
        s.damage.Button122.click();
        s.damageReport.Edit303.type(c.reference);
        s.damageReport.Edit325.type(c.summary);
        s.damageReport.Button121.click();
        EXPECT_EQ(reports(), 0);
        EXPECT_TRUE(s.damageReport.Panel65.visible()) << "the panel stays open with what was typed";
        EXPECT_EQ(s.damageReport.Edit303.text(), c.reference);
    }
    // A refused entry is an ordinary outcome and must not show up among the desktop's errors.
    EXPECT_EQ(desktop.errors(), QStringList());
}

// Fills each box with a different text so that a value landing in the wrong column shows in the
// one joined row that is compared at the end.
TEST_F(DamageReports, a_new_report_is_stored_with_its_fields_an_undone_deduction_and_the_servers_capture_time)
{
    openVehicle();
    s.damage.Button122.click();
    EXPECT_TRUE(s.damageReport.Panel65.visible());
    EXPECT_TRUE(s.damageReport.Edit325.enabled());
    EXPECT_EQ(s.damageReport.dt31.date(), DamageNow.date());
    const std::pair<ui::Edit*, const char*> typed[] = {
        {&s.damageReport.Edit303, "REF 7"}, {&s.damageReport.Edit304, "REQ 8"}, {&s.damageReport.Edit305, "120.50"}, {&s.damageReport.Edit307, "Panel Beaters"},
        {&s.damageReport.Edit308, "45000"}, {&s.damageReport.Edit309, "Rear bumper"}, {&s.damageReport.Edit310, "C1"}, {&s.damageReport.Edit323, "Thandi"},
        {&s.damageReport.Edit324, "Bongani"}, {&s.damageReport.Edit325, "Reversed into pole"}, {&s.damageReport.Edit554, "PB-99"}, {&s.damageReport.Edit661, "IR 3/27"}};
    for (auto [box, text] : typed)
        box->type(QString::fromLatin1(text));
    s.damageReport.dt35.choose(QDate(2027, 5, 20));
    s.damageReport.RichEdit16.type(QStringLiteral("Two lines\r\nof description"));
    // Ticks the salary deduction, which becomes saldeduc Y. The deduction itself is still to be
    // done, so saldone and salwho are stored as N and salwhen as the first of January 2005.
    s.damageReport.CheckBox339.toggle();
    s.damageReport.Button121.click();

    EXPECT_FALSE(s.damageReport.Panel65.visible());
    // IFNULL makes NULL visible, because CONCAT_WS would drop it. The order number is stored as an
    // empty text, hence the two bars after 120.50; a NULL would have printed a dash. Netcheck does
    // stay NULL.
    EXPECT_EQ(all(QStringLiteral(
                  "SELECT CONCAT_WS('|', vehreg, refnr, reqnr, amount, IFNULL(ordnr, '-'), repaired, kmread, detail, "
                  "compl, reporter, driver, whatwrong, reprefnr, irnr, reqdate, whenrep, branchcomm, updateby, fixed, "
                  "saldeduc, saldone, salwho, salwhen, IFNULL(netcheck, 'null'), mustrep = ' ') FROM vehhist")),
              QStringList{"DMG 101|REF 7|REQ 8|120.50||Panel Beaters|45000|Rear bumper|C1|Thandi|Bongani|"
                          "Reversed into pole|PB-99|IR 3/27|2027-05-11|2027-05-20|Two lines\r\nof description|Sipho|N|Y|"
                          "N|N|2005-01-01 00:00:00|null|1"});
    // Both times are taken on the server, so the check holds whatever the workstation's clock
    // says. Ten minutes leave room for a slow run.
    EXPECT_EQ(one(QStringLiteral("SELECT ABS(TIMESTAMPDIFF(MINUTE, daterep, NOW())) < 10 FROM vehhist")), "1")
        << "the server's time, not the workstation's fake one";
}

// Two things are crossed here. The stored mustrep picks the text, and whether Sipho, the operator,
// is among the deciders picks the visibility of the two boxes and, while nothing is decided, which
// of two texts is shown.
TEST_F(DamageReports, opening_shows_the_decision_line_for_each_decision_and_operator)
{
    const struct
    {
        const char* mustrep;
        const char* deciders;
        const char* line;
        bool boxes;
    } cases[] = {
        {"Y", "Sipho", "This damage must be repaired : Thandi 03/05/2027", true},
        {"Y", "Thandi", "This damage must be repaired : Thandi 03/05/2027", false},
        {"N", "Sipho", "This damage may not be repaired : Thandi 03/05/2027", true},
        {"N", "", "This damage may not be repaired : Thandi 03/05/2027", false},
        {"", "Thandi, Sipho", "Do you want to repair this ?", true},
        {"", "Thandi", "Please wait for management decision !", false},
        {" ", "", "Please wait for management decision !", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mustrep) + "/" + c.deciders);
        // The name and time of a decision are stored in each case, also the undecided ones, so the
        // line must go by mustrep alone. An empty text and a single space both count as undecided.
        const qint64 key = report("dent", "N", QDate(2027, 3, 2),
                                  {{"mustrep", c.mustrep}, {"mustrepwho", "Thandi"},
                                   {"mustrepwhen", QDateTime(QDate(2027, 5, 3), QTime(16, 0))}});
        openVehicle(c.deciders);
        // "New Event" hides the line; an opening shows it again.
        s.damage.Button122.click();
        EXPECT_FALSE(s.damageReport.Label1771.visible());
        openReport(key);
        EXPECT_EQ(s.damageReport.Label1406.caption(), QString::number(key));
        EXPECT_TRUE(s.damageReport.Label1771.visible());
        EXPECT_EQ(s.damageReport.Label1771.caption(), c.line);
        // The boxes stay available to a decider after a decision has been made, not only before
        // it.
        EXPECT_EQ(s.damageReport.CheckBox394.visible(), c.boxes);
        EXPECT_EQ(s.damageReport.CheckBox395.visible(), c.boxes);
        EXPECT_FALSE(s.damageReport.Edit325.enabled()) << "the summary of a saved report stays";
    }
}

// CheckBox340 is shown only when a deduction is due, and the line with name and time only when it
// is done. The name and time are stored in all three cases, so their presence alone must not bring
// up the line.
TEST_F(DamageReports, opening_shows_the_salary_boxes_and_who_did_the_deduction)
{
    const struct
    {
        const char* saldeduc;
        const char* saldone;
        bool deduction, doneShown, done;
        const char* line;
    } cases[] = {
        {"N", "N", false, false, false, nullptr},
        {"Y", "N", true, true, false, nullptr},
        {"Y", "Y", true, true, true, "Thandi  07/04/2027 11:05:09"},
    };
    openVehicle();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.saldeduc) + c.saldone);
        // The boxes as an earlier report left them.
        s.damageReport.CheckBox339.setChecked(!c.deduction);
        // Both boxes start out opposite to what is expected, so a loader that forgets to set one
        // of them fails.
        s.damageReport.CheckBox340.setChecked(!c.done);
        const qint64 key = report("dent", "Y", QDate(2027, 3, 2),
                                  {{"saldeduc", c.saldeduc}, {"saldone", c.saldone}, {"salwho", "Thandi"},
                                   {"salwhen", QDateTime(QDate(2027, 4, 7), QTime(11, 5, 9))}, {"netcheck", "Y"},
                                   {"branchcomm", "memo text"}});
        openReport(key);
        EXPECT_EQ(s.damageReport.CheckBox339.checked(), c.deduction);
        EXPECT_EQ(s.damageReport.CheckBox340.visible(), c.doneShown);
        EXPECT_EQ(s.damageReport.CheckBox340.checked(), c.done);
        EXPECT_EQ(s.damageReport.Label1544.visible(), c.line != nullptr);
        if (c.line) {
            EXPECT_EQ(s.damageReport.Label1544.caption(), c.line);
        }
        // Both columns, fixed and netcheck, are Y in each case, so these boxes must be on whatever
        // the salary flags say.
        EXPECT_TRUE(s.damageReport.CheckBox109.checked());
        EXPECT_TRUE(s.damageReport.CheckBox456.checked());
        EXPECT_EQ(s.damageReport.RichEdit16.text(), "memo text");
        EXPECT_EQ(s.damageReport.Edit309.text(), "dent");
        EXPECT_EQ(s.damageReport.dt31.date(), QDate(2020, 1, 1));
    }
}

// The first save by Sipho marks the deduction done; a later save by Thandi changes other fields.
// The stamp must keep Sipho and his time, while updateby moves on to Thandi.
TEST_F(DamageReports, the_salary_deduction_is_stamped_once_with_one_audit_row)
{
    const qint64 key = report("dent", "N", QDate(2027, 3, 2),
                              {{"saldeduc", "Y"}, {"saldone", "N"}, {"salwho", "N"},
                               {"salwhen", QDateTime(QDate(2005, 1, 1), QTime(0, 0))}, {"whatwrong", "Dent"}});
    openVehicle();
    openReport(key);
    s.damageReport.CheckBox340.toggle();
    s.damageReport.Edit309.type(QStringLiteral("dent, repaired"));
    s.damageReport.Button121.click();

    const QString first = stamp(key);
    EXPECT_TRUE(first.startsWith(QStringLiteral("Y|Sipho|"))) << first.toStdString();
    // The stored report starts with the 2005 placeholder, so this proves that the time was written
    // along with the name.
    EXPECT_NE(first, "Y|Sipho|2005-01-01 00:00:00");
    EXPECT_EQ(all(QStringLiteral("SELECT CONCAT_WS('|', `User`, Description, `Member`, mac) FROM accesslog "
                                 "WHERE Description LIKE 'Netstar%'")),
              QStringList{"Sipho|Netstar checked :N||" + testsupport::MainWindow::kWorkstationId});
    // The stamp and the ordinary edit go through the same Save, so both must arrive, and the
    // summary, closed for a saved report, must survive it.
    EXPECT_EQ(one(QStringLiteral("SELECT CONCAT_WS('|', detail, updateby, whatwrong) FROM vehhist")),
              "dent, repaired|Sipho|Dent");

    // Opened again: done, with its line; a second save keeps the stamp.
    form.login.UserName = QStringLiteral("Thandi");
    openReport(key);
    EXPECT_TRUE(s.damageReport.Label1544.visible());
    EXPECT_TRUE(s.damageReport.CheckBox340.checked());
    // Gives the second save something to store, so that it is a real update and not one without
    // changes.
    s.damageReport.CheckBox456.toggle();
    s.damageReport.Button121.click();
    EXPECT_EQ(stamp(key), first);
    EXPECT_EQ(salaryAuditRows(), 1);
    EXPECT_EQ(one(QStringLiteral("SELECT CONCAT(netcheck, updateby) FROM vehhist")), "YThandi");
}

// Each round uses a fresh report, since a stamped one could not be stamped again. Three rounds
// give the two calls more chances to meet.
TEST_F(DamageReports, two_workstations_marking_one_deduction_stamp_it_once)
{
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const qint64 key = report("dent", "N", QDate(2027, 3, 2), {{"saldeduc", "Y"}, {"saldone", "N"}, {"salwho", "N"}});
        const QString users[] = {QStringLiteral("Sipho"), QStringLiteral("Thandi")};
        // Each of the two calls works on its own connection under its own name. It returns true
        // when it did the stamping, so the count must be 1, whichever of them wins.
        const int stamped = testsupport::CountAtOnce(params(), 2, [&](data::Connection& db, int i) {
            return fleet::MarkSalaryDeductionDone(db, key, {users[i], QStringLiteral("WS-%1").arg(i), QString()},
                                                  QStringLiteral("N"));
        });
        EXPECT_EQ(stamped, 1);
        const QString who = stamp(key).section(u'|', 1, 1);
        // The newest audit row is the one from this round. It must carry the winner's name, not
        // that of the call that came too late.
        EXPECT_EQ(one(QStringLiteral("SELECT `User` FROM accesslog WHERE Description LIKE 'Netstar%' "
                                     "ORDER BY tranid DESC LIMIT 1")),
                  who)
            << "the audit row is the stamp's own";
        EXPECT_EQ(salaryAuditRows(), round + 1);
    }
}

// An order number counts as present from two characters on: an empty one and "5" still let a
// double click raise an order, "15" does not.
TEST_F(DamageReports, an_order_is_raised_only_while_the_report_has_none_and_links_back_when_saved)
{
    insert("branch", {{"branchname", "Head Office"}});
    // The item list goes by the VEH- code and not by branch: the brake pads of Dravell are offered
    // next to the Workshop's tyre, while the coffin is left out although it is in the Workshop.
    insert("stock", {{"stockcode", "VEH-BP"}, {"description", "Brake pads"}, {"branch", "Dravell"}});
    insert("stock", {{"stockcode", "CF-01"}, {"description", "Coffin"}, {"branch", "Workshop"}});
    insert("stock", {{"stockcode", "VEH-TY"}, {"description", "Tyre"}, {"branch", "Workshop"}});
    stock::OrderScreen& orders = form.stockScreens->OrderPan;
    openVehicle();

    const struct
    {
        const char* ordnr;
        bool raises;
    } cases[] = {{"", true}, {"5", true}, {"15", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ordnr);
        // Without this reset the last case, which must raise nothing, would find the order panel
        // and the flag still set by the case before it.
        orders.OrderPan.hide();
        form.login.fromveh = false;
        openReport(report("dent", "N", QDate(2027, 3, 2), {{"ordnr", c.ordnr}}));
        EXPECT_EQ(s.damageReport.Label1447.caption(), c.ordnr);
        s.damageReport.Edit306.doubleClick();
        EXPECT_EQ(form.login.fromveh, c.raises);
        EXPECT_EQ(orders.OrderPan.visible(), c.raises);
        if (!c.raises)
            continue;
        EXPECT_TRUE(orders.Panel25.visible());
        EXPECT_EQ(orders.combobox41.text(), "Vehicle");
        EXPECT_EQ(orders.ComboBox42.text(), Reg);
        EXPECT_TRUE(orders.ComboBox42.visible());
        EXPECT_TRUE(orders.Label1149.visible());
        EXPECT_EQ(orders.combobox37.items(), (QStringList{"Other", "Brake pads", "Tyre"}));
    }

    // A report whose order number a typed one-character text holds: the order saved is linked back.
    const qint64 key = report("dent", "N");
    openReport(key);
    s.damageReport.Edit306.type(QStringLiteral("7"));
    s.damageReport.Edit306.doubleClick();
    orders.OrderTo.choose(QStringLiteral("Head Office"));
    orders.combobox37.choose(QStringLiteral("Tyre"));
    orders.OrderAmount.type(QStringLiteral("2"));
    orders.OrderPrice.type(QStringLiteral("1205"));
    orders.AddOrdItem.click();
    orders.OrderCompany.type(QStringLiteral("Tyre World"));
    orders.OkOrd.click();
    const QString order = one(QStringLiteral("SELECT MAX(tranid) FROM orders"));
    // The report takes over price and company, replacing its 350.00 and Fix-It. The amount is the
    // price as typed, 1205.00, and not 2 x 1205 = 2410.00 for the two tyres.
    EXPECT_EQ(one(QStringLiteral("SELECT CONCAT_WS('|', ordnr, amount, repaired) FROM vehhist WHERE tranid = %1").arg(key)),
              order + QStringLiteral("|1205.00|Tyre World"));
    EXPECT_EQ(s.damageReport.Edit306.text(), order);
    EXPECT_EQ(s.damageReport.Label1447.caption(), order);
    // The flag marks an order as raised from a vehicle report, so it has to be down again once the
    // link is written.
    EXPECT_FALSE(form.login.fromveh);
    EXPECT_EQ(desktop.errors(), QStringList());
}

TEST_F(DamageReports, new_event_without_the_right_to_add_damages_opens_nothing)
{
    const qint64 key = report("dent", "N");
    openVehicle();
    openReport(key);
    s.damageReport.Panel65.hide();
    // The right is taken away only now, after the report was opened, so that there is something on
    // the panel that a wrong "New Event" could clear.
    form.login.SecureString = testsupport::rightsWith({1, 23});
    // Calls the handler itself, so the check on the right has to sit there and not only in the
    // state of a button.
    s.damageReport.Button122Click();
    EXPECT_FALSE(s.damageReport.Panel65.visible());
    EXPECT_EQ(s.damageReport.Label1406.caption(), QString::number(key)) << "the opened report stays the panel's";
    EXPECT_EQ(s.damageReport.Edit309.text(), "dent");
}

TEST_F(DamageReports, an_empty_row_or_another_vehicle_clears_the_report_so_save_never_rewrites_it)
{
    const qint64 key = report("Scratch, left door; \"deep\"", "N");
    // Stored after the first report, so its key is the higher one. Step 1 relies on that to find
    // the newly captured report with tranid > other.
    const qint64 other = insertAll("vehhist", {{"vehreg", "OTHER 9"}, {"detail", "Cracked mirror"}, {"fixed", "N"},
                                               {"refnr", "R-9"}});
    const QString stored = one(QStringLiteral("SELECT CONCAT_WS('|', refnr, detail, updateby) FROM vehhist WHERE tranid = %1").arg(key));
    openVehicle();

    // 1. An empty row after a report: the form is emptied, Save captures a new report of this vehicle.
    openReport(key);
    ASSERT_EQ(s.damageReport.Label1406.caption(), QString::number(key));
    // With one report listed the grid has 9 rows, so the last one, row 8, is blank.
    s.damage.sgd6.selectCell(1, s.damage.sgd6.rowCount() - 1);
    EXPECT_TRUE(s.damageReport.Panel65.visible());
    EXPECT_EQ(s.damageReport.Label1406.caption(), "");
    EXPECT_EQ(s.damageReport.Edit309.text(), "");
    EXPECT_TRUE(s.damageReport.Edit325.enabled()) << "a new report's summary is open";
    s.damageReport.Edit303.type(QStringLiteral("REF 12"));
    s.damageReport.Edit325.type(QStringLiteral("Stone chip, windscreen"));
    s.damageReport.Button121.click();
    EXPECT_EQ(one(QStringLiteral("SELECT CONCAT_WS('|', refnr, detail, updateby) FROM vehhist WHERE tranid = %1").arg(key)),
              stored);
    EXPECT_EQ(all(QStringLiteral("SELECT CONCAT_WS('|', vehreg, refnr, whatwrong) FROM vehhist WHERE tranid > %1").arg(other)),
              QStringList{"DMG 101|REF 12|Stone chip, windscreen"});

    // 2. Another vehicle opened after a report: nothing of it stays to be saved.
    openReport(key);
    open(QStringLiteral("OTHER 9"));
    EXPECT_EQ(s.damageReport.Label1406.caption(), "");
    EXPECT_EQ(s.damageReport.Edit309.text(), "");
    // The form is empty at this point, so Save must add nothing as well as change nothing. The
    // three rows are the two stored above and REF 12 from step 1.
    s.damageReport.Button121Click();
    EXPECT_EQ(one(QStringLiteral("SELECT CONCAT_WS('|', refnr, detail, updateby) FROM vehhist WHERE tranid = %1").arg(key)),
              stored);
    EXPECT_EQ(reports(), 3);

    // 3. A key of another vehicle's report behind the shown one: refused with a word why.
    open(Reg);
    openReport(key);
    // Label1406 is where the panel keeps the key of the report to save, so changing it stands for
    // a key that does not belong to the open vehicle.
    s.damageReport.Label1406.setCaption(QString::number(other));
    s.damageReport.Button121.click();
    EXPECT_EQ(one(QStringLiteral("SELECT CONCAT_WS('|', vehreg, refnr, detail) FROM vehhist WHERE tranid = %1").arg(other)),
              "OTHER 9|R-9|Cracked mirror");
    EXPECT_TRUE(s.damageReport.Panel65.visible());
    // Has to be fatal, since back() on an empty list is undefined.
    ASSERT_FALSE(desktop.messages().empty());
    EXPECT_EQ(desktop.messages().back().text, fleet::DamageReportPanel::NotThisVehiclesReport);
}

} // namespace
