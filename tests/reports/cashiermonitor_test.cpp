// The cashier monitor of the Monitor tab: the list of watched cashiers as it
// grows, shrinks and reuses rows, the branch lock's refusal with its audit
// row, the cash-up number and the money taken out of a register (summed
// within a day on the server, so two monitors at once both count). Against
// the real server, the server's time set to the fake clock's.

#include "data/query.h"
#include "reports/cashiermonitor.h"
#include "reports/reportscreen.h"
#include "shell/tform1.h"
#include "support/atonce.h"
#include "support/mainwindowfixture.h"

#include <optional>

#include <gtest/gtest.h>

namespace {

using reports::CashierMonitor;
using reports::ReportScreen;

// A fixed Wednesday morning, well clear of midnight, so that the removal tests can place a stored
// time on the same day, at the day's very start or on the day before.
const QDateTime kMonitorNow(QDate(2024, 6, 12), QTime(10, 15, 0));

/** "sue" of Head Office with every right, on the Monitor tab; the cashiers' names in the cashier box. */
class CashierMonitorTest : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so without this check
        // the window would sign in on a database that was not made ready.
        if (HasFatalFailure())
            return;
        signIn(params(), "sue", "Head Office");
        setNow(kMonitorNow);
        s.Report.show();
        s.PageControl1.choose(s.TabMon);
    }

    /** The fake clock and the server's time of the window's session both at this moment. */
    void setNow(const QDateTime& now)
    {
        desktop.fakeClock().set(now);
        // SET timestamp pins NOW() for this one connection and stops it from advancing. Other
        // connections keep the server's own time, and the value is in whole seconds.
        form.db().exec(QStringLiteral("SET timestamp = %1").arg(now.toSecsSinceEpoch()));
    }
    /** A login-enabled operator, listed in the cashier box. */
    qint64 addCashier(const QString& name, const char* branch = "Korvash", const char* loggedOn = "Y")
    {
        const qint64 id = insert("users", {{"Name", name}, {"Code", name.toLower()}, {"Branch", branch},
                                           {"LoggedOn", loggedOn}, {"LidNo", "1"}});
        // The new users row does not reach the cashier box by itself, so the name is appended here
        // for add() to choose.
        QStringList items = s.ComboBox17.items();
        items << name;
        s.ComboBox17.setItems(items);
        return id;
    }
    // Goes through the box and the ADD button as an operator would, so the checks for the right
    // and the branch lock run too. A refused cashier leaves the grid as it was.
    void add(const QString& name)
    {
        s.ComboBox17.choose(name);
        m.AddGrid.click();
    }
    /** The Cashier cells of rows 1 to the last. */
    QStringList names() const
    {
        // Empty rows are kept as empty strings, so the starting grid of eight rows gives seven
        // entries. Row 0 holds the headings and is skipped.
        QStringList out;
        for (int r = 1; r < grid.rowCount(); ++r)
            out << grid.cell(0, r);
        return out;
    }
    QString userValue(const QString& name, const char* column)
    {
        // A column name cannot be a bound parameter, so it is spliced into the text, while the
        // name is bound. "(none)" tells a missing users row from an empty value.
        data::Query q(db(), QStringLiteral("SELECT %1 AS v FROM users WHERE `Name` = :n").arg(QLatin1String(column)));
        q.bind("n", name);
        q.open();
        return q.eof() ? QStringLiteral("(none)") : q.field("v").asString();
    }
    QStringList messageTexts() const
    {
        QStringList out;
        for (const auto& shown : desktop.messages())
            out << shown.text;
        return out;
    }

    // The window in the base class is built before these references, and they bind in the order
    // declared: m and grid are reached through s, so s must stay first.
    ReportScreen& s = *form.Report;
    CashierMonitor& m = s.Monitor;
    ui::StringGrid& grid = s.Mongrid;
};

// ---- The list ----------------------------------------------------------------------------------

TEST_F(CashierMonitorTest, the_tab_starts_with_eight_rows_under_the_four_headings)
{
    EXPECT_EQ(grid.colCount(), 4);
    EXPECT_EQ(grid.rowCount(), 8);
    EXPECT_EQ(grid.rowCells(0), (QStringList{"Cashier", "Branch", "Cash", "Logged On"}));
    EXPECT_EQ(m.AddGrid.caption(), "ADD");
    EXPECT_EQ(m.Button47.caption(), "ReLoad");
    EXPECT_EQ(m.Label723.caption(), "Cashed up until receipt nr :");
    EXPECT_EQ(m.Label724.caption(), "Remove money from register :");
    EXPECT_FALSE(m.Panel11.visible());
    EXPECT_EQ(m.Label726.caption(), "You may not add this cashier !");
}

// Eight rows are one of headings and seven for cashiers, so the eighth cashier needs a ninth row.
// A removal takes the extra row away again, but the grid does not go below eight.
TEST_F(CashierMonitorTest, the_eighth_cashier_gets_a_ninth_row_and_a_removal_shrinks_the_grid_back)
{
    // Odd numbers are logged on and even ones are not, so the Logged On cell also shows that each
    // row got its own cashier's data.
    for (int i = 1; i <= 8; ++i)
        addCashier(QStringLiteral("Cash %1").arg(i), "Korvash", i % 2 ? "Y" : "N");
    for (int i = 1; i <= 8; ++i)
        add(QStringLiteral("Cash %1").arg(i));
    ASSERT_EQ(grid.rowCount(), 9);
    EXPECT_EQ(grid.rowCells(8), (QStringList{"Cash 8", "Korvash", "", "N"}));
    EXPECT_EQ(grid.rowCells(1), (QStringList{"Cash 1", "Korvash", "", "Y"}));
    EXPECT_TRUE(m.AddGrid.enabled());

    // The column comes first, then the row: this selects row 3, "Cash 3". Selecting a cashier's
    // row is what removes it, whichever column is hit.
    grid.selectCell(2, 3);
    EXPECT_EQ(grid.rowCount(), 8);
    EXPECT_EQ(names(), (QStringList{"Cash 1", "Cash 2", "Cash 4", "Cash 5", "Cash 6", "Cash 7", "Cash 8"}));

    grid.selectCell(0, 7); // the last row of eight: emptied, the grid keeps its eight
    EXPECT_EQ(grid.rowCount(), 8);
    EXPECT_EQ(grid.rowCells(7), (QStringList{"", "", "", ""}));
    EXPECT_EQ(names().mid(0, 6), (QStringList{"Cash 1", "Cash 2", "Cash 4", "Cash 5", "Cash 6", "Cash 7"}));

    add(QStringLiteral("Cash 3")); // the lowest free row
    EXPECT_EQ(grid.rowCount(), 8);
    EXPECT_EQ(grid.rowCells(7), (QStringList{"Cash 3", "Korvash", "", "Y"}));
    EXPECT_TRUE(desktop.errorsText().isEmpty()) << desktop.errorsText().toStdString();
}

TEST_F(CashierMonitorTest, a_removal_in_the_middle_frees_the_row_the_next_cashier_takes)
{
    for (const char* n : {"Ann", "Ben", "Cid", "Dee"})
        addCashier(QString::fromLatin1(n));
    for (const char* n : {"Ann", "Ben", "Cid"})
        add(QString::fromLatin1(n));
    // Column 2 is Cash and row 3 is Cid, whose row must carry this amount along when Ben's row
    // above it goes.
    grid.setCell(2, 3, QStringLiteral("R 40")); // as a tick leaves it
    grid.selectCell(1, 2);
    EXPECT_EQ(names(), (QStringList{"Ann", "Cid", "", "", "", "", ""}));
    EXPECT_EQ(grid.rowCells(2), (QStringList{"Cid", "Korvash", "R 40", "Y"})) << "the row moves up whole";
    add(QStringLiteral("Dee"));
    EXPECT_EQ(names(), (QStringList{"Ann", "Cid", "Dee", "", "", "", ""}));
    // The empty Cash cell shows that Cid's "R 40" did not stay behind in the row he left.
    EXPECT_EQ(grid.rowCells(3), (QStringList{"Dee", "Korvash", "", "Y"}));
}

TEST_F(CashierMonitorTest, selecting_an_empty_row_or_the_headings_changes_nothing)
{
    addCashier(QStringLiteral("Ann"));
    add(QStringLiteral("Ann"));
    // Copies every row with all its cells, headings included, since names() would miss a change in
    // row 0 or in the other columns.
    const auto before = [this] {
        std::vector<QStringList> rows;
        for (int r = 0; r < grid.rowCount(); ++r)
            rows.push_back(grid.rowCells(r));
        return rows;
    };
    const std::vector<QStringList> was = before();
    grid.selectCell(0, 4);
    grid.selectCell(3, 0);
    EXPECT_EQ(before(), was);
}

// A row counts as free by its empty Branch cell, not by its name. Nob fills row 1 but leaves
// Branch empty, so Ann is written over him.
TEST_F(CashierMonitorTest, a_cashier_without_a_branch_leaves_the_row_to_the_next_one)
{
    addCashier(QStringLiteral("Nob"), "");
    addCashier(QStringLiteral("Ann"));
    add(QStringLiteral("Nob"));
    EXPECT_EQ(grid.rowCells(1), (QStringList{"Nob", "", "", "Y"}));
    add(QStringLiteral("Ann"));
    EXPECT_EQ(names(), (QStringList{"Ann", "", "", "", "", "", ""}));
}

TEST_F(CashierMonitorTest, one_cashier_twice_gets_two_rows_and_reload_refreshes_both)
{
    const qint64 ann = addCashier(QStringLiteral("Ann"));
    // Ben starts with "N", so the empty cell expected after the reload shows that his old value
    // was cleared and not just left.
    addCashier(QStringLiteral("Ben"), "Korvash", "N");
    add(QStringLiteral("Ann"));
    add(QStringLiteral("Ben"));
    add(QStringLiteral("Ann"));
    EXPECT_EQ(names().mid(0, 3), (QStringList{"Ann", "Ben", "Ann"}));

    update("users", ann, {{"LoggedOn", "N"}});
    // Renaming the users row leaves "Ben" in the grid with nothing to look up, while both rows of
    // Ann still find hers.
    exec("UPDATE users SET `Name` = 'Ben Gone' WHERE `Name` = 'Ben'");
    m.Button47.click();
    EXPECT_EQ(grid.cell(3, 1), "N");
    EXPECT_EQ(grid.cell(3, 2), "") << "a name without its users row";
    EXPECT_EQ(grid.cell(3, 3), "N");
}

TEST_F(CashierMonitorTest, no_chosen_cashier_or_an_unknown_one_adds_nothing_but_the_headings)
{
    // The headings are blanked first, so that their return shows the click wrote them even though
    // no cashier was added.
    grid.setRowCells(0, {"", "", "", ""});
    addCashier(QStringLiteral("Ann"));
    s.ComboBox17.setText(QStringLiteral("Select Cashier"));
    m.AddGrid.click();
    EXPECT_EQ(grid.rowCells(0), (QStringList{"Cashier", "Branch", "Cash", "Logged On"}));
    s.ComboBox17.choose(QStringLiteral("Ann"));
    // Ann is still chosen in the box but has no users row any more, so the lookup comes back empty
    // and the grid must stay empty.
    exec("DELETE FROM users");
    m.AddGrid.click();
    EXPECT_EQ(names(), QStringList(7, QString()));
    EXPECT_TRUE(m.AddGrid.enabled());
}

// ---- The branch lock and the right ---------------------------------------------------------------

TEST_F(CashierMonitorTest, a_korvash_operator_is_refused_a_dravell_cashier_with_the_panel_and_an_audit_row)
{
    // The lock is set by hand, since the fixture signs sue in at Head Office. It is compared with
    // the cashier's branch: Dan of Dravell is refused, Kim of Korvash is not.
    form.login.UserLock = QStringLiteral("Korvash");
    form.member.CurrentMem = QStringLiteral("00012345");
    addCashier(QStringLiteral("Dan"), "Dravell");
    addCashier(QStringLiteral("Kim"), "Korvash");
    add(QStringLiteral("Dan"));
    EXPECT_TRUE(m.Panel11.visible());
    EXPECT_TRUE(m.CashDen.focused());
    EXPECT_TRUE(m.AddGrid.enabled());
    EXPECT_EQ(names(), QStringList(7, QString()));
    data::Query audit(db(), QStringLiteral("SELECT `User`, `Member`, Description, mac FROM accesslog"));
    audit.open();
    ASSERT_EQ(audit.recordCount(), 1);
    // The trailing space is part of the stored text.
    EXPECT_EQ(audit.field("Description").asString(), "Access Denied : Cashier add : Dan ");
    EXPECT_EQ(audit.field("Member").asString(), "00012345");
    EXPECT_EQ(audit.field("User").asString(), "sue");
    EXPECT_EQ(audit.field("mac").asString(), kWorkstationId);

    m.CashDen.click();
    EXPECT_FALSE(m.Panel11.visible());
    EXPECT_TRUE(s.ComboBox17.focused());
    add(QStringLiteral("Kim"));
    EXPECT_EQ(grid.rowCells(1), (QStringList{"Kim", "Korvash", "", "Y"}));
    // Still the one row from Dan: neither closing the panel nor an allowed add writes to the
    // audit.
    EXPECT_EQ(rowCount("accesslog"), 1);
}

TEST_F(CashierMonitorTest, without_right_47_no_handler_does_anything)
{
    addCashier(QStringLiteral("Ann"));
    // Added while the right is still held, so that the removal and the reload tried below have a
    // row they could change.
    add(QStringLiteral("Ann"));
    form.login.SecureString = testsupport::rightsWithout({reports::MonitorCashiersRight});
    // Ann belongs to Korvash, so this lock would refuse her. With no panel and no audit row, the
    // test shows that the missing right stops the click before the lock is looked at.
    form.login.UserLock = QStringLiteral("Dravell");
    // The grid still says "Y", so a reload that ran in spite of the missing right would show as
    // "N".
    exec("UPDATE users SET LoggedOn = 'N'");

    // The one effect that remains without the right: the ADD click still sets this back to 0.
    form.login.Nowlogged = 7;
    add(QStringLiteral("Ann"));
    EXPECT_EQ(form.login.Nowlogged, 0);
    EXPECT_FALSE(m.Panel11.visible());
    s.ComboBox17.choose(QStringLiteral("Ann"));
    s.Edit69.setText(QStringLiteral("1000001"));
    m.Button27.click();
    s.Edit401.setText(QStringLiteral("300"));
    m.Button198.click();
    m.Button47.click();
    grid.selectCell(0, 1);
    EXPECT_EQ(names(), (QStringList{"Ann", "", "", "", "", "", ""}));
    EXPECT_EQ(grid.cell(3, 1), "Y");
    EXPECT_EQ(userValue("Ann", "cashup"), "");
    EXPECT_EQ(userValue("Ann", "regremove"), "0");
    EXPECT_EQ(s.Edit69.text(), "1000001");
    EXPECT_EQ(rowCount("accesslog"), 0);
}

// ---- Cash-up and removals --------------------------------------------------------------------------

TEST_F(CashierMonitorTest, the_cash_up_number_is_stored_as_typed_and_the_boxes_emptied)
{
    addCashier(QStringLiteral("Ann"));
    s.ComboBox17.choose(QStringLiteral("Ann"));
    // The leading space and the trailing letter must both survive, as the number is neither
    // trimmed nor checked for digits.
    s.Edit69.setText(QStringLiteral(" 1000234x"));
    m.Button27.click();
    EXPECT_EQ(userValue("Ann", "cashup"), " 1000234x");
    EXPECT_EQ(s.Edit69.text(), "");
    EXPECT_EQ(s.ComboBox17.text(), "");
    EXPECT_TRUE(m.Button27.enabled());

    s.ComboBox17.choose(QStringLiteral("Ann"));
    m.Button27.click(); // an empty box records nothing
    EXPECT_EQ(userValue("Ann", "cashup"), " 1000234x");
    // The cashier box is emptied even when there was no number to record.
    EXPECT_EQ(s.ComboBox17.text(), "");
    EXPECT_EQ(s.Edit69.maxLength(), 20) << "the stored number's width";
}

TEST_F(CashierMonitorTest, removals_add_up_within_a_day_and_start_again_the_next)
{
    const QDateTime yesterday(kMonitorNow.date().addDays(-1), QTime(17, 0));
    const QDateTime thisMorning(kMonitorNow.date(), QTime(8, 0));
    // Each case stores an amount and its time, then types a removal. 300 from this morning plus
    // 200 gives 500, but 300 from yesterday gives way to 200. The last case goes back eight hours
    // from 08:00 to exactly 00:00, which does not count as today, so 20 is replaced by 15.
    const struct
    {
        int stored;
        std::optional<QDateTime> storedAt;
        const char* typed;
        int expected;
    } cases[] = {
        {0, std::nullopt, "R 300", 300},   {300, thisMorning, "R 200", 500},  {300, yesterday, "R 200", 200},
        {0, std::nullopt, "R 1 500,00", 1500}, {0, std::nullopt, "1.500", 1}, {0, kMonitorNow.addSecs(-1), "0", 0},
        {20, thisMorning.addSecs(-8 * 3600), "15", 15}, // midnight itself is not later than the day's start
    };
    const qint64 ann = addCashier(QStringLiteral("Ann"));
    for (const auto& c : cases) {
        // Both columns are set anew for each case, so no case builds on the sum left by the one
        // before. A missing time is stored as NULL.
        update("users", ann, {{"regremove", c.stored}, {"regremdate", c.storedAt ? data::Value(*c.storedAt) : data::Value(data::null)}});
        s.ComboBox17.choose(QStringLiteral("Ann"));
        s.Edit401.setText(QString::fromLatin1(c.typed));
        m.Button198.click();
        EXPECT_EQ(userValue("Ann", "regremove"), QString::number(c.expected)) << c.typed;
        // The time is written even for a removal of 0, whose stored time was one second earlier.
        EXPECT_EQ(userValue("Ann", "regremdate"), kMonitorNow.toString("dd/MM/yyyy HH:mm:ss")) << "the server's time";
        EXPECT_EQ(s.ComboBox17.text(), "");
        EXPECT_EQ(s.Edit401.text(), "");
    }
    EXPECT_TRUE(messageTexts().isEmpty());
}

TEST_F(CashierMonitorTest, a_removal_without_a_digit_or_a_cashier_records_nothing)
{
    const qint64 ann = addCashier(QStringLiteral("Ann"));
    // Earlier the same day but not the current time, so a write that left the amount at 40 would
    // still show in the date.
    const QDateTime earlier(kMonitorNow.date(), QTime(9, 0));
    update("users", ann, {{"regremove", 40}, {"regremdate", earlier}});
    // The first two have no digit, ",50" stops at the comma before reaching one, and the last has
    // fourteen digits, more than the amount may hold.
    for (const char* typed : {"abc", "", ",50", "R 12345678901234"}) {
        desktop.clearMessages();
        s.ComboBox17.choose(QStringLiteral("Ann"));
        s.Edit401.setText(QString::fromLatin1(typed));
        m.Button198.click();
        EXPECT_EQ(messageTexts(), QStringList{"Enter the amount removed !"}) << typed;
        EXPECT_EQ(s.Edit401.text(), typed) << "kept to be corrected";
        EXPECT_EQ(s.ComboBox17.text(), "Ann");
    }
    desktop.clearMessages();
    // This text is not an entry of the list, so no cashier is chosen. Then nothing is recorded
    // and, unlike for a bad amount, no message is shown.
    s.ComboBox17.setText(QStringLiteral("Select Cashier"));
    s.Edit401.setText(QStringLiteral("300"));
    m.Button198.click();
    EXPECT_TRUE(messageTexts().isEmpty());
    EXPECT_EQ(userValue("Ann", "regremove"), "40");
    EXPECT_EQ(userValue("Ann", "regremdate"), earlier.toString("dd/MM/yyyy HH:mm:ss"));
}

TEST(RemovedAmount, reads_the_digits_up_to_the_first_comma_or_point)
{
    // Letters and spaces are skipped and the digits joined until a comma or point ends the
    // reading: "R 1 500,00" gives 1500, but "1.500" gives 1, as a point does not group thousands.
    // 999999999 is still accepted and 1000000000 is not.
    const std::pair<const char*, std::optional<qint64>> cases[] = {
        {"R 1 500,00", 1500}, {"1.500", 1}, {"300", 300}, {"R300 cash", 300}, {"007", 7},
        {"abc", std::nullopt}, {"", std::nullopt}, {".5", std::nullopt}, {"999999999", 999999999},
        {"1000000000", std::nullopt},
    };
    for (const auto& [typed, amount] : cases)
        EXPECT_EQ(reports::RemovedAmount(QString::fromLatin1(typed)), amount) << typed;
}

// 100 stored plus 300 and 200 must give 600. If each side read the amount and wrote back its own
// sum, one would overwrite the other and leave 400 or 300.
TEST_F(CashierMonitorTest, removals_from_two_monitors_at_once_both_count)
{
    const qint64 ann = addCashier(QStringLiteral("Ann"));
    // The two connections do not have the pinned time of the window's session, so a day start far
    // in the past keeps the second removal adding to the first whatever time the server stores.
    const QDateTime dayStart(QDate(2000, 1, 1), QTime(0, 0)); // every stored time is after it
    // Whether the two updates really overlap depends on timing, so the race is run ten times, from
    // 100 again in each round.
    for (int round = 0; round < 10; ++round) {
        update("users", ann, {{"regremove", 100}, {"regremdate", kMonitorNow}});
        testsupport::CountAtOnce(params(), 2, [&](data::Connection& c, int i) {
            return reports::RecordRegisterRemoval(c, QStringLiteral("Ann"), i == 0 ? 300 : 200, dayStart) == 1;
        });
        ASSERT_EQ(userValue("Ann", "regremove"), "600") << "round " << round;
    }
}

} // namespace
