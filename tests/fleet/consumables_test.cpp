// The vehicle consumables against the real server: the panel's lists, stock
// booked out to a vehicle (journalled, on hand allowed below 0) and in (not
// journalled) at the operator's branch, and the three reports' bytes as a
// real file, with the runs that write no file.

#include "fleet/consumables.h"
#include "fleetscreentest.h"
#include "support/reportlines.h"
#include "support/testhelpers.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Hour, minute and second are single digits on purpose: the report names carry them without
// leading zeros, as in "veh_cons_9-5-7.csv". The clock stands still, so two runs in one test ask
// for the same name.
const QDateTime ConsumablesNow(QDate(2027, 3, 10), QTime(9, 5, 7));

class Consumables : public testsupport::FleetScreenTest
{
protected:
    Consumables()
        : FleetScreenTest(ConsumablesNow, {1, 23, fleet::ConsumablesRight})
    {
    }

    void SetUp() override
    {
        FleetScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        // The report tests write real files, so the folder has to exist before any run; TearDown
        // removes it with its contents.
        paths.makeFolder(QStringLiteral("c:\\reports"));
        insert("vehicle", {{"RegNr", "CA 123"}, {"branch", "Workshop"}});
        insert("vehicle", {{"RegNr", "CA 124"}, {"branch", "Dravell"}});
        // The rows go in out of code order, so a list in code order cannot come from the order of
        // insertion. Engine Oil is held by both branches and Coolant by Dravell alone, which lets
        // the tests tell the operator's branch from the rest. CF001 is there to be left out of the
        // lists and reports.
        item("ve002", "Wiper Blades", "Workshop", "3", "Each");
        item("ve001", "Engine Oil", "Workshop", "10", "Litre");
        item("ve010", "Coolant", "Dravell", "5", nullptr);
        item("ve001", "Engine Oil", "Dravell", "4", nullptr);
        item("CF001", "Casket", "Workshop", "2", nullptr);
    }

    void TearDown() override
    {
        // A report left behind would disturb the next test: the time is fixed, so its file would
        // take the "-2" name, and the test for runs that write nothing would find a file.
        QDir(paths.toLocal(QStringLiteral("c:\\reports"))).removeRecursively();
        FleetScreenTest::TearDown();
    }

    void item(const char* code, const char* description, const char* branch, const char* onhand, const char* measure)
    {
        const qint64 id =
            insert("stock", {{"stockcode", code}, {"description", description}, {"branch", branch}, {"onhand", onhand}});
        // A null measure leaves the column as the insert made it, and the grid then shows an empty
        // cell.
        if (measure)
            update("stock", id, {{"stockmeas", measure}});
    }

    // Goes by way of the two click handlers and not by showing the panel, so the check of the
    // right, the filling of the lists and the audit row all take part.
    void open()
    {
        s.Vehicles1Click();
        c.Button261Click();
    }

    QString onHand(const char* description, const char* branch)
    {
        // Looked up by description and branch, as a booking names its stock by description. The
        // seeded rows hold each such pair once, so a single value comes back.
        return one(QStringLiteral("SELECT onhand FROM stock WHERE description = '%1' AND branch = '%2'")
                       .arg(QLatin1String(description), QLatin1String(branch)));
    }

    QStringList journal()
    {
        // NULL is spelt out as "null" for the vehicle, the two stock figures and the km, so a
        // value that was never written differs from an empty one. The time of the move is tested
        // only for being set.
        return all(QStringLiteral("SELECT stockcode, moveamount, description, IFNULL(vehreg, 'null'), "
                                  "IFNULL(stockbef, 'null'), IFNULL(stockaft, 'null'), IFNULL(vehkm, 'null'), `user`, "
                                  "branch, stockonhand, movedate IS NOT NULL FROM stockmove ORDER BY tranid"));
    }

    /** The file's bytes; "missing" when there is none. */
    QByteArray bytes(const QString& windowsName) const
    {
        // Opened without text mode, so the line ends arrive as written and the "\r\n" of the
        // reports can be compared byte for byte.
        QFile f(paths.toLocal(windowsName));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing");
    }


    fleet::ConsumablesPanel& c = *form.Consumables;
};

TEST_F(Consumables, opening_lists_the_vehicle_stock_of_every_branch_once_and_writes_its_audit_row)
{
    open();
    ASSERT_TRUE(c.Panel110.visible());
    EXPECT_EQ(c.sg30.rowCells(0), fleet::ConsumablesPanel::Headings);
    // In code order: ve001 of both branches, ve002, then ve010. CF001 is no vehicle stock and is
    // left out, and a row without a measure keeps its place with an empty cell.
    EXPECT_EQ(listed(c.sg30), (QStringList{"Engine Oil|10|Litre|Workshop", "Engine Oil|4||Dravell",
                                           "Wiper Blades|3|Each|Workshop", "Coolant|5||Dravell"}));
    EXPECT_EQ(c.ComboBox126.items(), (QStringList{"CA 123", "CA 124"}));
    EXPECT_EQ(c.ComboBox129.items(), c.ComboBox126.items());
    EXPECT_EQ(c.ComboBox127.items(), (QStringList{"Engine Oil", "Engine Oil", "Wiper Blades", "Coolant"}))
        << "one entry a row";
    EXPECT_EQ(c.ComboBox128.items(), c.ComboBox127.items());
    EXPECT_EQ(c.dt40.date(), ConsumablesNow.date());
    EXPECT_EQ(c.dt39.date(), ConsumablesNow.date());
    EXPECT_EQ(all(QStringLiteral("SELECT CONCAT_WS('|', `User`, Member) FROM accesslog WHERE Description = "
                                 "'Vehicle consumables opened : '")),
              QStringList{"Sipho|00012345"});

    // Added after the first opening to show that opening again does not read the stock anew: four
    // rows stay listed, not five. The tick and the amount set below are entries, not lists, and
    // those are cleared each time.
    item("ve003", "Brake Fluid", "Workshop", "1", nullptr);
    c.CheckBox400.setChecked(true);
    c.Edit477.setText(QStringLiteral("9"));
    c.Button262.click();
    EXPECT_FALSE(c.Panel110.visible());
    EXPECT_EQ(auditCount(QStringLiteral("Vehicle consumables closed")), 1);
    open();
    EXPECT_EQ(listed(c.sg30).size(), 4) << "filled on the first opening only";
    EXPECT_FALSE(c.CheckBox400.checked());
    EXPECT_TRUE(c.Edit477.text().isEmpty());
}

TEST_F(Consumables, the_panel_opens_only_with_its_right)
{
    // The same rights as the fixture gives, less the one for this panel, so nothing else can be
    // what keeps it shut. A refused opening leaves no audit row either.
    form.login.SecureString = testsupport::rightsWith({1, 23});
    open();
    EXPECT_FALSE(c.Panel110.visible());
    EXPECT_EQ(auditCount(QStringLiteral("Vehicle consumables opened : ")), 0);
}

TEST_F(Consumables, booking_out_lowers_the_branch_row_below_zero_if_need_be_and_journals_both_figures)
{
    open();
    c.ComboBox126.choose(QStringLiteral("CA 123"));
    // Chosen by position because "Engine Oil" stands in the list twice. Only the description goes
    // into the booking; the operator's branch settles which row is lowered, so Workshop falls from
    // 10 to 10 - 12 = -2 and Dravell stays at 4.
    c.ComboBox127.choose(0); // Engine Oil
    c.Edit477.type(QStringLiteral("12"));
    c.Edit479.type(QStringLiteral("52340"));
    c.Button263.click();
    EXPECT_EQ(onHand("Engine Oil", "Workshop"), "-2");
    EXPECT_EQ(onHand("Engine Oil", "Dravell"), "4");
    // After the km and the user, branch and stockonhand are left empty, hence the three bars in a
    // row. The 10 and the -2 are the on hand before and after the move, and the closing 1 says
    // that movedate is set.
    EXPECT_EQ(journal(), QStringList{"ve001|12|Engine Oil|CA 123|10|-2|52340|Sipho|||1"});
    EXPECT_EQ(listed(c.sg30).first(), "Engine Oil|-2|Litre|Workshop");
    for (const QString& text : {c.ComboBox126.text(), c.ComboBox127.text(), c.Edit477.text(), c.Edit479.text()})
        EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(auditCount(QStringLiteral("Vehicle consumables outgoing stock")), 1);
    EXPECT_TRUE(desktop.errors().isEmpty());
}

TEST_F(Consumables, a_refused_booking_out_writes_at_most_its_audit_row)
{
    struct Case
    {
        const char* name;
        const char* vehicle;
        const char* stock;
        const char* amount;
        const char* km;
        int audits;
        int errors;
    };
    // The audit row is written once the boxes have passed and before the stock row is looked for.
    // Coolant passes them, leaves its audit row and then finds nothing at Workshop, without an
    // error. The short or empty entries stop earlier and silently, and "2x" stops earlier with an
    // error.
    const Case cases[] = {
        {"a description held only by another branch", "CA 123", "Coolant", "1", "52340", 1, 0},
        {"a short vehicle", "CA1", "Engine Oil", "1", "52340", 0, 0},
        {"a short description", "CA 123", "Oil", "1", "52340", 0, 0},
        {"no km", "CA 123", "Engine Oil", "1", "", 0, 0},
        {"no amount", "CA 123", "Engine Oil", "", "52340", 0, 0},
        {"an amount that is no whole number", "CA 123", "Engine Oil", "2x", "52340", 0, 1},
    };
    open();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        exec(QStringLiteral("DELETE FROM accesslog"));
        desktop.clearMessages();
        c.ComboBox126.type(QString::fromLatin1(k.vehicle));
        c.ComboBox127.type(QString::fromLatin1(k.stock));
        c.Edit477.type(QString::fromLatin1(k.amount));
        c.Edit479.type(QString::fromLatin1(k.km));
        c.Button263.click();
        EXPECT_EQ(auditCount(QStringLiteral("Vehicle consumables outgoing stock")), k.audits);
        EXPECT_EQ(desktop.errors().size(), k.errors);
        EXPECT_EQ(c.Edit477.text(), QString::fromLatin1(k.amount)) << "the boxes keep their values";
    }
    EXPECT_EQ(rowCount("stockmove"), 0);
    // In order of insertion, not of code: the five figures are those of SetUp, so no case touched
    // the stock of either branch.
    EXPECT_EQ(all(QStringLiteral("SELECT onhand FROM stock ORDER BY tranid")),
              (QStringList{"3", "10", "5", "4", "2"}));
}

TEST_F(Consumables, booking_in_raises_the_branch_row_without_a_journal_row)
{
    open();
    c.ComboBox128.choose(QStringLiteral("Wiper Blades"));
    c.Edit478.type(QStringLiteral("5"));
    c.Button264.click();
    EXPECT_EQ(onHand("Wiper Blades", "Workshop"), "8");
    EXPECT_EQ(listed(c.sg30)[2], "Wiper Blades|8|Each|Workshop");
    EXPECT_TRUE(c.ComboBox128.text().isEmpty());
    EXPECT_TRUE(c.Edit478.text().isEmpty());
    EXPECT_EQ(auditCount(QStringLiteral("Vehicle consumables incoming stock")), 1);

    // The description is in the list but the operator's branch has no such row, so nothing is
    // raised and the amount stays in its box. The audit count stays at 1: unlike a booking out, a
    // booking in that finds no row writes no audit row.
    c.ComboBox128.type(QStringLiteral("Coolant")); // Dravell's only
    c.Edit478.type(QStringLiteral("5"));
    c.Button264.click();
    EXPECT_EQ(onHand("Coolant", "Dravell"), "5");
    EXPECT_EQ(c.Edit478.text(), "5");
    EXPECT_EQ(auditCount(QStringLiteral("Vehicle consumables incoming stock")), 1);
    EXPECT_EQ(rowCount("stockmove"), 0);
}

class ConsumableReports : public Consumables
{
protected:
    void SetUp() override
    {
        Consumables::SetUp();
        if (HasFatalFailure())
            return;
        // The moves are placed around the edges of the range 8 to 9 March: one at exactly 00:00 of
        // the first day, one at 23:59 of the last, and others between. The stock after differs
        // from row to row, so a report line shows which move it came from.
        move("ve001", "Engine Oil", "CA 123", QDateTime(QDate(2027, 3, 8), QTime(0, 0)), "ann", "9");
        move("ve001", "Engine Oil", "CA 123", QDateTime(QDate(2027, 3, 8), QTime(8, 0)), "ann", "8");
        move("CF001", "Casket", nullptr, QDateTime(QDate(2027, 3, 9), QTime(12, 0)), "bob", nullptr);
        move("ve002", "Wiper Blades", "CA 124", QDateTime(QDate(2027, 3, 9), QTime(13, 0)), "bob", "-1");
        move("ve001", "Engine Oil", "CA 123", QDateTime(QDate(2027, 3, 9), QTime(23, 59)), "ann", "7");
        open();
    }

    void move(const char* code, const char* description, const char* reg, const QDateTime& when, const char* user,
              const char* after)
    {
        const qint64 id = insert("stockmove", {{"stockcode", code}, {"moveamount", "1"}, {"description", description},
                                               {"movedate", when}, {"user", user}});
        // Without a vehicle both columns stay as the insert made them, so the null given as the
        // stock after is never used.
        if (reg)
            update("stockmove", id, {{"vehreg", reg}, {"stockaft", after}});
    }

    // dt40 is the first day and dt39 the last, against the order of their numbers.
    void range(const QDate& from, const QDate& to)
    {
        c.dt40.setDate(from);
        c.dt39.setDate(to);
    }
};

TEST_F(ConsumableReports, the_three_files_as_their_bytes)
{
    c.CheckBox398.setChecked(true);
    c.ComboBox129.choose(QStringLiteral("CA 123"));
    c.CheckBox399.setChecked(true);
    range(QDate(2027, 3, 8), QDate(2027, 3, 9));
    c.CheckBox400.setChecked(true);
    // One click runs all three reports, each by its own box: CheckBox398 the moves of the chosen
    // vehicle, CheckBox399 the moves between the dates, CheckBox400 the stock on hand. Each file
    // is compared whole, heading and last line end included.
    c.Button265.click();

    // All three moves of the vehicle are here, also those at 00:00 and 23:59 that the movement
    // report leaves out.
    EXPECT_EQ(bytes(QStringLiteral("c:\\reports\\veh_cons_9-5-7.csv")),
              "Vehicle , Stock Description , Amount , Date , User , Stock After\r\n"
              "CA 123,Engine Oil,1,08/03/2027,ann,9\r\n"
              "CA 123,Engine Oil,1,08/03/2027,ann,8\r\n"
              "CA 123,Engine Oil,1,09/03/2027,ann,7\r\n");
    EXPECT_EQ(bytes(QStringLiteral("c:\\reports\\veh_cons_move_9-5-7.csv")),
              "Vehicle , Stock Description , Amount , Date , User , Stock After\r\n"
              "CA 123,Engine Oil,1,08/03/2027,ann,8\r\n"
              "CA 124,Wiper Blades,1,09/03/2027,bob,-1\r\n")
        << "after 00:00 of the first day and before 23:59 of the last, vehicle codes only";
    EXPECT_EQ(bytes(QStringLiteral("c:\\reports\\veh_cons_onhand_9-5-7.csv")),
              "Stock Description , Amount \r\n"
              "Engine Oil,10\r\n"
              "Wiper Blades,3\r\n")
        << "the operator's branch in code order";
    EXPECT_EQ(testsupport::ReportLines(paths, QStringLiteral("c:\\reports\\veh_cons_onhand_9-5-7.csv")).size(), 3);
    for (const ui::CheckBox* box : {&c.CheckBox398, &c.CheckBox399, &c.CheckBox400})
        EXPECT_FALSE(box->checked());
    for (const char* audit : {"Vehicle consumables report vehicle", "Vehicle consumables report stock movement",
                              "Vehicle consumables report on hand"})
        EXPECT_EQ(auditCount(QString::fromLatin1(audit)), 1) << audit;

    // Run again in the same second: the earlier report stays as it was.
    const QByteArray first = bytes(QStringLiteral("c:\\reports\\veh_cons_onhand_9-5-7.csv"));
    // Ticked again because the run before cleared it. The name is now taken, so the second report
    // goes to a file ending in "-2" and both hold the same bytes.
    c.CheckBox400.setChecked(true);
    c.Button265.click();
    EXPECT_EQ(bytes(QStringLiteral("c:\\reports\\veh_cons_onhand_9-5-7.csv")), first);
    EXPECT_EQ(bytes(QStringLiteral("c:\\reports\\veh_cons_onhand_9-5-7-2.csv")), first);
}

TEST_F(ConsumableReports, a_booking_in_shows_in_neither_movement_report)
{
    c.ComboBox128.choose(QStringLiteral("Engine Oil"));
    c.Edit478.type(QStringLiteral("5"));
    c.Button264.click();
    c.CheckBox398.setChecked(true);
    c.ComboBox129.choose(QStringLiteral("CA 123"));
    c.CheckBox399.setChecked(true);
    // The range runs to 10 March, the day of the booking in, so that one would be listed if it had
    // been journalled. It also brings in the move of 23:59 on 9 March, now no longer in the last
    // minute of the range.
    range(QDate(2027, 3, 9), QDate(2027, 3, 10));
    c.Button265.click();
    // Four lines are the heading and the three seeded moves of the vehicle. Two of those are of 8
    // March, before the range set above, so the dates do not bear on this report.
    EXPECT_EQ(testsupport::ReportLines(paths, QStringLiteral("c:\\reports\\veh_cons_9-5-7.csv")).size(), 4);
    EXPECT_EQ(testsupport::ReportLines(paths, QStringLiteral("c:\\reports\\veh_cons_move_9-5-7.csv")),
              (QStringList{fleet::ConsumablesMovesHeading, "CA 124,Wiper Blades,1,09/03/2027,bob,-1",
                           "CA 123,Engine Oil,1,09/03/2027,ann,7"}));
}

TEST_F(ConsumableReports, runs_that_write_no_file)
{
    struct Case
    {
        const char* name;
        bool vehicle;
        const char* reg;
        bool movement;
        QDate from, to;
        QStringList audits;
    };
    const QDate day(2027, 3, 9);
    // The audit row is written for each ticked report before it is known whether there will be a
    // file, so the refused runs leave one too. A range needs its last day after its first: 9 to 9
    // March gives no file, and neither does 10 to 9.
    const Case cases[] = {
        {"no box ticked", false, "", false, day, day.addDays(1), {}},
        {"a one-day movement range", false, "", true, day, day, {"Vehicle consumables report stock movement"}},
        {"a from-date after the to-date", false, "", true, day.addDays(1), day,
         {"Vehicle consumables report stock movement"}},
        {"a short vehicle", true, "CA1", false, day, day, {"Vehicle consumables report vehicle"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        exec(QStringLiteral("DELETE FROM accesslog"));
        c.CheckBox398.setChecked(k.vehicle);
        c.ComboBox129.type(QString::fromLatin1(k.reg));
        c.CheckBox399.setChecked(k.movement);
        // The on hand report asks for neither vehicle nor dates and would write its file in any of
        // these cases, so its box is kept clear.
        c.CheckBox400.setChecked(false);
        range(k.from, k.to);
        c.Button265.click();
        EXPECT_TRUE(testsupport::ReportFiles(paths).isEmpty()) << testsupport::ReportFiles(paths).join(' ').toStdString();
        EXPECT_EQ(all(QStringLiteral("SELECT Description FROM accesslog")), k.audits);
        EXPECT_EQ(c.CheckBox399.checked(), k.movement) << "a box whose file was not written stays ticked";
    }
}

} // namespace
