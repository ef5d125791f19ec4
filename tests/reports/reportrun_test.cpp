// The report screen: its tabs and boxes, Close and the tab change, and the
// frame of the four Run buttons (gates, progress, order, end, failure).

#include "app/rights.h"
#include "data/query.h"
#include "platform/fileerror.h"
#include "reports/reportscreen.h"
#include "reports/runframe.h"
#include "shell/tform1.h"
#include "support/mainwindowfixture.h"
#include "support/testhelpers.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using reports::ReportRun;
using reports::ReportScreen;
using reports::RunFile;
using reports::RunKind;
using reports::RunRow;

/** What the test blocks did, in order. */
std::vector<QString> g_ran;

// Audits before it opens its file, then writes two lines and closes. The tests can therefore look
// for one audit row, two lines ending in CR LF on disk and first.csv in the progress line.
void FirstReport(ReportRun& run)
{
    g_ran.push_back(QStringLiteral("first"));
    run.audit(QStringLiteral("Report, Policies : member history "));
    RunFile file(run, QStringLiteral("c:\\reports\\first.csv"));
    file.line(QStringLiteral("Member , Date"));
    file.line(QStringLiteral("00001001 , 03/03/2024"));
    file.close();
}

// Fails halfway on purpose. One line goes to failing.csv, which is still open when the second
// RunFile asks for a folder that SetUp never makes. That constructor's exception leaves the block,
// so failing.csv is finished by the destructor of file and not by a close().
void FailingReport(ReportRun& run)
{
    g_ran.push_back(QStringLiteral("failing"));
    RunFile file(run, QStringLiteral("c:\\reports\\failing.csv"));
    file.line(QStringLiteral("header"));
    // SetUp makes c:\reports but not the Korvash folder below it, so this open fails. Making that
    // folder in the fixture would turn this block into one that succeeds.
    RunFile missing(run, QStringLiteral("c:\\reports\\Korvash\\Cashier_3_3.csv"));
}

// Writes no file and no audit row, so its entry in g_ran is the one sign that it ran.
void LastReport(ReportRun&)
{
    g_ran.push_back(QStringLiteral("last"));
}

/** Writes 1,200 lines, pausing after each 600 as a long report does. */
void LongReport(ReportRun& run)
{
    g_ran.push_back(QStringLiteral("long"));
    RunFile file(run, QStringLiteral("c:\\reports\\long.csv"));
    for (int i = 1; i <= 1200; ++i) {
        file.line(QString::number(i));
        if (i == 501)
            g_ran.push_back(run.screen.RepProgress.caption());
        // True at 600 and 1200, so the block asks for two pauses of 1000 ms.
        if (i % 600 == 0)
            run.pause(1000);
    }
}

/**
 * The report screen of an operator "ann" of Head Office holding every right,
 * shown at 09:05:07 on 3 March 2024 with the reports folder made.
 */
class ReportRunTest : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    // Order matters here: the database comes first, then the sign-in that uses its parameters,
    // then the clock, the folder and the screen. The one-digit hour, minute and second make times
    // without leading zeros visible, as in "9:5:7".
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal assertion in the base SetUp leaves just that function, so without this check the
        // fixture would go on to sign in without a usable database.
        if (HasFatalFailure())
            return;
        // The list is a global of the test program and outlives each fixture, so entries of an
        // earlier test would otherwise be counted here.
        g_ran.clear();
        signIn(params(), "ann", "Head Office");
        desktop.fakeClock().set(QDateTime(QDate(2024, 3, 3), QTime(9, 5, 7)));
        paths.makeFolder(QStringLiteral("c:\\reports"));
        s.Report.show();
        s.PageControl1.setActivePage(&s.TabPol);
    }

    /** Presses a Run button with these rows for its table, as the operator would. */
    void press(RunKind kind, const std::vector<RunRow>& rows)
    {
        // Goes through the dispatcher instead of calling runReports directly, so the run is
        // handled as operator input. The tests check results right after press returns, so the run
        // has to be over by then.
        desktop.dispatcher().operatorInput([&] { s.runReports(kind, rows); });
    }
    /** The tab's real table with these blocks in the rows of these boxes. */
    std::vector<RunRow> tableWith(RunKind kind,
                                  std::initializer_list<std::pair<ui::CheckBox ReportScreen::*, reports::ReportBlock>> blocks)
    {
        // Works on a copy, as RunTable hands out the shared rows. A row whose box is not named in
        // blocks keeps its real report, which will run if its box is ticked.
        std::vector<RunRow> rows(reports::RunTable(kind).begin(), reports::RunTable(kind).end());
        // Rows are matched by pointer to member. A box that is no row of this table matches
        // nothing and is dropped without an error, and some tests rely on that.
        for (RunRow& row : rows)
            for (const auto& [box, block] : blocks)
                if (row.box == box)
                    row.block = block;
        return rows;
    }
    QByteArray bytesOf(const char* windowsName) const
    {
        QFile f(paths.toLocal(QString::fromLatin1(windowsName)));
        // A file that can't be opened gives the text "missing", so that it can't be mistaken for a
        // file that exists but is empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing");
    }
    /** The audit rows as "User|Member|Description|mac", descriptions exactly as stored. */
    QStringList auditRows()
    {
        // The order by tranid fixes the sequence of the rows, so that a whole list can be compared
        // at once.
        data::Query q(db(), QStringLiteral("SELECT `User`, `Member`, `Description`, mac FROM accesslog ORDER BY tranid"));
        q.open();
        QStringList rows;
        for (; !q.eof(); q.next())
            rows << q.field("User").asString() + '|' + q.field("Member").asString() + '|'
                        + q.field("Description").asString() + '|' + q.field("mac").asString();
        return rows;
    }
    /** From now on the progress label's text and colour at each repaint, as "text (red)", go into seen. */
    void watchLabel()
    {
        // A handler serves a single repaint, so this one registers itself again as its last step.
        // Without that, the list would stop after the first text of a run.
        desktop.duringRepaint([this] {
            // Whatever colour is not red is recorded as "(green)", so this tells the busy notice
            // from the rest and does not prove the exact green.
            seen << s.Label364.caption()
                        + (s.Label364.fontColour() == ui::colour::Red ? QStringLiteral(" (red)") : QStringLiteral(" (green)"));
            watchLabel();
        });
    }

    ReportScreen& s = *form.Report;
    QStringList seen;
};

// Pins the order, tab, caption and own right position of the rows in the four tables. The order is
// behaviour, because ticked reports run from the top of the table down. A row added, moved or
// given another position must be changed here too.
TEST_F(ReportRunTest, the_run_tables_are_the_screens_boxes_in_run_order)
{
    struct Row
    {
        const char* box;
        const char* tab;
        const char* caption;
        int position;
    };
    // CheckBox21 is the odd row: it sits on TabBranch and asks position 41, but it belongs to this
    // table and so runs with the policies.
    const std::vector<Row> policies{
        {"CheckBox599", "TabPol", "Memb History", 0},
        {"CheckBox545", "TabPol", "Debit Order Export for day :", 0},
        {"CheckBox543", "TabPol", "Dependent movement", 0},
        {"CheckBox464", "TabPol", "Branch Alerts", 0},
        {"CheckBox446", "TabPol", "Post for day :", 0},
        {"CheckBox438", "TabPol", "Bank Fees Paid", 0},
        {"CheckBox349", "TabPol", "Post At Branch", 0},
        {"CheckBox350", "TabPol", "Post Not At Branch", 0},
        {"CheckBox343", "TabPol", "Policies with grocery", 0},
        {"CheckBox211", "TabPol", "Images scanned by :", 0},
        {"CheckBox67", "TabPol", "All Post With Rec Issued", 0},
        {"CheckBox64", "TabPol", "Policy Alerts Updated", 0},
        {"CheckBox58", "TabPol", "Quaterly Commission", 0},
        {"CheckBox41", "TabPol", "Commission For Month :", 9},
        {"PolNotPaid", "TabPol", "Policy not paid untill :", 9},
        {"CheckBox21", "TabBranch", "include member branch", 41},
        {"ActivePol", "TabPol", "All active policies    from", 9},
        {"Debit30", "TabPol", "Debit order payments in last 30 days", 9},
        {"AllAdds", "TabPol", "All active policy addresses", 9},
        {"NewMem", "TabPol", "New Members     From", 9},
        {"PolChange", "TabPol", "Policy  plan changes  ", 9},
        {"StatChange", "TabPol", "Status Changes   From", 9},
    };
    // An own position can differ from the one the tab asks. TombPay asks 40 although the Financial
    // run itself asks 39, so an operator can open the run and still be refused this row.
    const std::vector<Row> financial{
        {"CheckBox559", "TabFin", "Cashier Times", 0},
        {"CheckBox540", "TabFin", "Member discount", 0},
        {"CheckBox494", "TabFin", "Funeral Upgrade", 0},
        {"OtherPaym", "TabFin", "Other Payments        From", 39},
        {"CheckBox279", "TabFin", "New Commission", 39},
        {"TombPay", "TabFin", "TombStone Payments", 40},
        {"MonthIns", "TabFin", "Insurer Contribution Active Policies", 39},
        {"InsContru", "TabFin", "Insurer Contribution Payments", 39},
        {"AccessLog", "TabFin", "Members Access     From", 39},
        {"CashBranch", "TabFin", "Cashiers     For  ", 39},
        {"CheckBox15", "TabFin", "Bodies In Motuary", 0},
        {"CheckBox16", "TabFin", "Body Inventory", 0},
        {"CheckBox17", "TabFin", "All Bodies", 0},
        {"CheckBox31", "TabFin", "Member Access for member :", 39},
        {"CheckBox32", "TabFin", "Cancelled Receipts", 0},
    };
    // VehSche asks 39 inside a run that asks 40, the reverse of TombPay in the Financial table.
    const std::vector<Row> other{
        {"CheckBox604", "TabOther", "Stocktake 2", 0},
        {"CheckBox600", "TabOther", "Coffin stock", 0},
        {"CheckBox550", "TabOther", "Tombstones not claimed", 0},
        {"CheckBox492", "TabOther", "Stocktake Demo", 0},
        {"CheckBox489", "TabOther", "Stocktake", 0},
        {"CheckBox466", "TabOther", "Vehicle Washes", 0},
        {"FunPast", "TabOther", "Funerals in past", 40},
        {"FunFuture", "TabOther", "Funerals in future", 40},
        {"FunNextWeek", "TabOther", "Funerals next week", 40},
        {"FunNotAuth", "TabOther", "Funerals not yet authorized", 40},
        {"CheckBox351", "TabOther", "Mem Card Used", 0},
        {"StockOnHand", "TabOther", "Stock on hand", 40},
        {"StockMovement", "TabOther", "Stock movement     From", 40},
        {"VehSche", "TabOther", "Vehicle schedules", 39},
        {"AllVeh", "TabOther", "All vehicles", 40},
        {"CheckBox291", "TabOther", "Funeral Estimate Wrong", 0},
    };
    const std::vector<Row> branch{
        {"CheckBox469", "TabBranch", "Funeral Arrangements :", 41},
        {"FunLastWeek", "TabBranch", "Funerals Week Ending :", 41},
        {"CashierFunds", "TabBranch", "Cashier funds received", 41},
        {"CheckBox33", "TabBranch", "Cancelled Receipts", 0},
        {"CheckBox40", "TabBranch", "Cancelled Receipts By Date", 0},
        {"CheckBox35", "TabBranch", "Other Payments ", 41},
        {"CheckBox63", "TabBranch", "Funeral Payments", 0},
    };
    const std::pair<RunKind, const std::vector<Row>*> tables[] = {
        {RunKind::Policies, &policies}, {RunKind::Financial, &financial}, {RunKind::Other, &other}, {RunKind::Branch, &branch}};
    for (const auto& [kind, expected] : tables) {
        const std::span<const RunRow> table = reports::RunTable(kind);
        // Has to be fatal, because the loop below uses the same index for both lists and would
        // read past the end of the shorter one.
        ASSERT_EQ(table.size(), expected->size());
        for (size_t i = 0; i < table.size(); ++i) {
            // The member access binds before the pointer to member, so this takes the box of row i
            // first and then finds that box on the screen s.
            const ui::CheckBox& box = s.*table[i].box;
            const Row& want = (*expected)[i];
            EXPECT_EQ(box.name(), want.box) << i;
            EXPECT_EQ(box.parent()->name(), want.tab) << want.box;
            EXPECT_EQ(box.caption(), want.caption) << want.box;
            EXPECT_EQ(table[i].ownPosition, want.position) << want.box;
        }
    }
}

TEST_F(ReportRunTest, every_control_stands_on_the_tab_of_its_report)
{
    const std::pair<const char*, std::vector<const char*>> tabs[] = {
        {"TabPol", {"ActiveFrom", "ActiveTo", "Edit326", "Edit235", "Edit236", "ComboBox78", "dt259", "dt256", "dt257",
                    "dt241", "dt242", "dt3", "dt4", "dt150", "dt151", "dt41", "dt42", "dt115", "dt111", "NewMemFrom",
                    "NewMemTo", "PolChangeFrom", "PolChangeTo", "StatDateFrom", "StatDateTo", "RunRep", "Button76",
                    "Button83", "Button84", "Button11"}},
        {"TabFin", {"WhatBranch", "ComboBox312", "dt300", "dt171", "dt172", "OtherPay1", "OtherPay2", "dt65",
                    "TombPayFrom", "TombPayTo", "MonthInsFrom", "MonthInsTo", "InsDat1", "InsDat2", "Log1", "Log2",
                    "CashDate1", "CashDate2", "candate", "Button138"}},
        {"TabOther", {"ComboBox190", "ComboBox192", "dt80", "dt81", "dt240", "dt243", "dt140", "dt141", "dt63", "dt62",
                      "StockMov1", "StockMov2", "dt45", "dt44", "Button197"}},
        {"TabBranch", {"CashierName", "CashDateFrom", "CashDateTo", "dt77", "ComboBox158", "FunDay2", "Candate2",
                       "CanDate3", "Dr1", "Dr2", "ComboBox24", "OthPay1", "OthPay2", "FunPayFrom", "FunPayTo",
                       "Button156"}},
        {"TabMon", {"CashMon", "ComboBox17", "Edit401", "Mongrid", "Label722", "Edit69"}},
    };
    // Each control is fetched by its name and its direct parent is compared, so a control placed
    // in a panel inside the right tab would fail as well.
    for (const auto& [tab, names] : tabs)
        for (const char* name : names)
            EXPECT_EQ(form.get<ui::Control>(QString::fromLatin1(name)).parent()->name(), tab) << name;
    EXPECT_EQ(s.Label364.caption(), "Select reports, then hit run to start");
    EXPECT_EQ(s.Label364.fontColour(), ui::colour::Green);
    EXPECT_EQ(s.Label154.caption(), "Select Report");
    EXPECT_TRUE(s.Label154.bold());
    EXPECT_EQ(s.Button11.caption(), "S M S");
    EXPECT_FALSE(s.Button11.enabled());
    for (ui::Button* run : {&s.RunRep, &s.Button138, &s.Button197, &s.Button156})
        EXPECT_EQ(run->caption(), "Run");
}

// Ticks four Financial boxes in mixed order and takes away position 40. CheckBox559 runs first and
// CheckBox32 last, as in the table, while TombPay is skipped with no message and does not stop the
// rows after it.
TEST_F(ReportRunTest, ticked_reports_run_in_table_order_and_an_own_position_of_0_skips_silently)
{
    form.login.SecureString = testsupport::rightsWithout({40});
    s.PageControl1.setActivePage(&s.TabFin);
    for (ui::CheckBox* box : {&s.CheckBox559, &s.TombPay, &s.CheckBox32, &s.CheckBox540})
        box->setChecked(true);
    // CheckBox540 is ticked but gets no test block, so its row keeps the block of the real table.
    // That block adds nothing to g_ran, and its file is the second name in the progress line
    // checked below.
    press(RunKind::Financial, tableWith(RunKind::Financial, {{&ReportScreen::CheckBox32, &LastReport},
                                                             {&ReportScreen::TombPay, &FailingReport},
                                                             {&ReportScreen::CheckBox559, &FirstReport}}));
    // CheckBox540 has no report yet: ticked, it does nothing.
    EXPECT_EQ(g_ran, (std::vector<QString>{"first", "last"}));
    EXPECT_TRUE(desktop.errors().isEmpty());
    EXPECT_EQ(s.Label364.caption(), "Done ...");
    EXPECT_EQ(s.Label364.fontColour(), ui::colour::Green);
    // The line under it names the file the run made.
    EXPECT_EQ(s.RepProgress.caption(), "Written in c:\\reports\\: first.csv, memb_disc957.csv");
}

TEST_F(ReportRunTest, the_branch_tabs_include_member_branch_box_runs_in_the_policies_run)
{
    s.CheckBox21.setChecked(true);
    const std::vector<RunRow> policies = tableWith(RunKind::Policies, {{&ReportScreen::CheckBox21, &LastReport}});
    press(RunKind::Policies, policies);
    EXPECT_EQ(g_ran, std::vector<QString>{"last"});
    // tableWith finds no row for CheckBox21 in the Branch table, so this run gets the real rows
    // unchanged. The box is still ticked, and nothing is added to g_ran.
    press(RunKind::Branch, tableWith(RunKind::Branch, {{&ReportScreen::CheckBox21, &FirstReport}}));
    EXPECT_EQ(g_ran, std::vector<QString>{"last"}); // not a row of the Branch run
    // Its own position is 41.
    form.login.SecureString = testsupport::rightsWithout({41});
    // Position 9 is still held, so the run itself starts. The missing 41 stops just this row, and
    // g_ran keeps its single entry.
    press(RunKind::Policies, policies);
    EXPECT_EQ(g_ran, std::vector<QString>{"last"});
}

// With all four report positions refused, the run still sets its end text, but the red busy text
// never appears: the label is seen at one repaint only. No file, audit row or changed cursor is
// left behind.
TEST_F(ReportRunTest, without_any_report_right_the_policies_run_only_finishes_the_label)
{
    form.login.SecureString = testsupport::rightsWithout({9, 39, 40, 41});
    s.CheckBox599.setChecked(true);
    watchLabel();
    press(RunKind::Policies, tableWith(RunKind::Policies, {{&ReportScreen::CheckBox599, &FirstReport}}));
    EXPECT_EQ(seen, QStringList{"Finished reports, select another report to run ? (green)"});
    EXPECT_TRUE(g_ran.empty());
    EXPECT_TRUE(testsupport::ReportFiles(paths).isEmpty());
    EXPECT_TRUE(auditRows().isEmpty());
    EXPECT_EQ(form.cursor(), ui::Cursor::Default);
}

TEST_F(ReportRunTest, a_run_whose_tab_right_is_0_runs_nothing)
{
    const std::pair<RunKind, int> cases[] = {
        {RunKind::Policies, 9}, {RunKind::Financial, 39}, {RunKind::Other, 40}, {RunKind::Branch, 41}};
    // One box from each table, each with own position 0. Only the right of the tab can then stop
    // them, so a failure here points at the gate of the run and not at the gate of a row.
    s.CheckBox599.setChecked(true);
    s.CheckBox559.setChecked(true);
    s.CheckBox604.setChecked(true);
    s.CheckBox33.setChecked(true);
    for (const auto& [kind, right] : cases) {
        form.login.SecureString = testsupport::rightsWithout({right});
        // The same four pairs go to each kind. Just one of them matches a row of the table in
        // hand, and the other three are ignored.
        press(kind, tableWith(kind, {{&ReportScreen::CheckBox599, &FirstReport},
                                     {&ReportScreen::CheckBox559, &FirstReport},
                                     {&ReportScreen::CheckBox604, &FirstReport},
                                     {&ReportScreen::CheckBox33, &FirstReport}}));
        EXPECT_TRUE(g_ran.empty()) << right;
        EXPECT_NE(s.Label364.caption(), "Processing reports, please wait") << right;
    }
    EXPECT_TRUE(testsupport::ReportFiles(paths).isEmpty());
    EXPECT_TRUE(auditRows().isEmpty());
}

// An empty run still paints twice, first the red notice and then the end text. The Policies run
// ends with a text of its own, and the other three share "Done ...".
TEST_F(ReportRunTest, nothing_ticked_goes_from_the_red_text_to_the_end_text_and_writes_nothing)
{
    const std::pair<ui::Button*, const char*> runs[] = {
        {&s.RunRep, "Finished reports, select another report to run ? (green)"},
        {&s.Button138, "Done ... (green)"},
        {&s.Button197, "Done ... (green)"},
        {&s.Button156, "Done ... (green)"},
    };
    // Once is enough for all four runs, since the watcher registers itself again. The loop clears
    // seen before each click so that the texts of one run don't run into the next.
    watchLabel();
    for (const auto& [button, end] : runs) {
        // The parent of each Run button is its tab sheet, which the cast relies on. The tab is
        // brought to the front before its button is clicked.
        s.PageControl1.setActivePage(static_cast<ui::TabSheet*>(button->parent()));
        seen.clear();
        button->click();
        EXPECT_EQ(seen, (QStringList{"Processing reports, please wait (red)", QString::fromLatin1(end)}));
    }
    EXPECT_TRUE(testsupport::ReportFiles(paths).isEmpty());
    EXPECT_TRUE(auditRows().isEmpty());
    EXPECT_TRUE(desktop.errors().isEmpty());
}

// The first report succeeds, the second throws and the third must not start. One error message is
// shown, and the lines and the audit row written before the failure stay, so a run is not undone
// as a whole.
TEST_F(ReportRunTest, a_failing_report_ends_the_run_and_keeps_what_was_written_before_it)
{
    form.member.CurrentMem = QStringLiteral("00001001"); // a report's audit row names no member
    for (ui::CheckBox* box : {&s.CheckBox599, &s.CheckBox545, &s.CheckBox543})
        box->setChecked(true);
    press(RunKind::Policies, tableWith(RunKind::Policies, {{&ReportScreen::CheckBox599, &FirstReport},
                                                           {&ReportScreen::CheckBox545, &FailingReport},
                                                           {&ReportScreen::CheckBox543, &LastReport}}));
    EXPECT_EQ(g_ran, (std::vector<QString>{"first", "failing"}));
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors()[0].contains("c:\\reports\\Korvash\\Cashier_3_3.csv"));
    EXPECT_EQ(desktop.messages()[0].caption, desktop.title());
    // Bytes are compared and not text, so the CR LF after each line and the spaces around the
    // commas are part of what is checked.
    EXPECT_EQ(bytesOf("c:\\reports\\first.csv"), QByteArray("Member , Date\r\n00001001 , 03/03/2024\r\n"));
    EXPECT_EQ(bytesOf("c:\\reports\\failing.csv"), QByteArray("header\r\n"));
    EXPECT_EQ(auditRows(), QStringList{"ann||Report, Policies : member history |" + kWorkstationId});
    // The busy notice goes; the progress line shows how far the failed report got.
    EXPECT_EQ(s.Label364.caption(), "Select reports, then hit run to start");
    EXPECT_NE(s.Label364.fontColour(), ui::colour::Red);
    // The count is 1, well short of the step of 500, so the line must be brought up to date when a
    // report fails.
    EXPECT_EQ(s.RepProgress.caption(), "Debit Order Export for day : 1 lines");
    EXPECT_EQ(form.cursor(), ui::Cursor::Default);
}

TEST_F(ReportRunTest, the_policies_run_shows_the_hourglass_while_it_runs)
{
    s.CheckBox599.setChecked(true);
    // Registered once and not again, so it records the first repaint of the run alone. That is why
    // a single "hourglass" is expected.
    desktop.duringRepaint([this] { seen << (form.cursor() == ui::Cursor::HourGlass ? "hourglass" : "arrow"); });
    press(RunKind::Policies, tableWith(RunKind::Policies, {{&ReportScreen::CheckBox599, &FirstReport}}));
    EXPECT_EQ(seen, QStringList{"hourglass"});
    EXPECT_EQ(form.cursor(), ui::Cursor::Default);
    EXPECT_EQ(g_ran, std::vector<QString>{"first"});
}

TEST_F(ReportRunTest, run_and_close_pressed_during_a_run_are_refused)
{
    s.CheckBox599.setChecked(true);
    // The clicks are made from inside the first repaint, while the run is still on the stack. A
    // second run would show as another "first" in g_ran and another audit row, and an accepted
    // Close would hide the screen.
    desktop.duringRepaint([this] {
        s.RunRep.click();
        s.CloseRep.click();
        s.Button138.click();
    });
    press(RunKind::Policies, tableWith(RunKind::Policies, {{&ReportScreen::CheckBox599, &FirstReport}}));
    EXPECT_EQ(g_ran, std::vector<QString>{"first"});
    EXPECT_TRUE(s.Report.visible());
    EXPECT_EQ(s.Label364.caption(), "Finished reports, select another report to run ?");
    EXPECT_EQ(auditRows().size(), 1);
}

TEST_F(ReportRunTest, progress_shows_the_report_and_its_lines_and_pauses_last_no_longer_than_the_work)
{
    s.CheckBox599.setChecked(true);
    const QDateTime start = desktop.fakeClock().now();
    // LongReport asks for 2000 ms in all, but a pause is capped by the time worked before it. The
    // fake clock stands still while the lines are written, so both pauses come to 0.
    press(RunKind::Policies, tableWith(RunKind::Policies, {{&ReportScreen::CheckBox599, &LongReport}}));
    // Refreshed every 500 lines; at the end it names the file.
    EXPECT_EQ(g_ran, (std::vector<QString>{"long", "Memb History : 500 lines"}));
    EXPECT_EQ(s.RepProgress.caption(), "Written in c:\\reports\\: long.csv");
    // The work took no time on the fake clock, so neither did its pauses.
    EXPECT_EQ(desktop.fakeClock().now(), start);
}

// One pacer goes through all the steps, so each row depends on the one before. After 1500 ms of
// work and a pause of 500, the next row works 200 and asks 2000, and gets 200: the 1000 ms left
// over is not carried on.
TEST_F(ReportRunTest, a_pause_lasts_the_time_asked_or_the_work_since_the_last_pause_if_shorter)
{
    testsupport::FakeClock& clock = desktop.fakeClock();
    reports::RunPacer pacer(desktop);
    const struct
    {
        int workMs, askMs, pausedMs;
    } steps[] = {{300, 1000, 300}, {0, 1000, 0}, {5000, 2000, 2000}, {1500, 500, 500}, {200, 2000, 200}};
    for (const auto& step : steps) {
        clock.advance(step.workMs);
        // Taken after the work has been added to the clock, so the difference below is the pause
        // alone.
        const QDateTime before = clock.now();
        pacer.pause(step.askMs);
        EXPECT_EQ(before.msecsTo(clock.now()), step.pausedMs) << step.workMs << " " << step.askMs;
    }
}

TEST_F(ReportRunTest, close_hides_the_screen_and_keeps_its_ticks)
{
    s.CheckBox599.setChecked(true);
    // Any value other than 0 would do. It has to differ from the expected result so that the reset
    // by Close can be seen.
    form.login.Nowlogged = 5;
    s.CloseRep.click();
    EXPECT_FALSE(s.Report.visible());
    EXPECT_EQ(form.login.Nowlogged, 0);
    EXPECT_TRUE(s.CheckBox599.checked());
}

TEST_F(ReportRunTest, the_monitor_tab_starts_with_the_monitor_off)
{
    // Each control is first given a state opposite to the one expected, so the checks can't pass
    // on values that were there from the start.
    s.CashMon.setChecked(true);
    s.ComboBox17.setText(QStringLiteral("bob"));
    s.Edit69.setText(QStringLiteral("123"));
    s.Label722.setFontColour(ui::colour::Green);
    form.login.Nowlogged = 3;
    // choose stands for the operator picking a tab and sets off the tab change. Any tab resets
    // Nowlogged, while the monitor's controls are reset on TabMon alone.
    s.PageControl1.choose(s.TabFin);
    EXPECT_TRUE(s.CashMon.checked()); // another tab does nothing more
    EXPECT_EQ(form.login.Nowlogged, 0);
    s.PageControl1.choose(s.TabMon);
    EXPECT_FALSE(s.CashMon.checked());
    EXPECT_EQ(s.ComboBox17.text(), "Select Cashier");
    EXPECT_EQ(s.Edit69.text(), "");
    EXPECT_EQ(s.Label722.caption(), "9:5:7");
    EXPECT_EQ(s.Label722.fontColour(), ui::colour::Red);
}

// Covers the forms of the line: no file, one shared folder, several folders, and a list too long
// to show. The folder is compared without regard to case, so C:\Reports counts as c:\reports and
// is written as the first file has it. A long list gives its count and its last name, with commas
// and quotes left as they are.
TEST(WrittenFilesLine, names_the_files_by_their_folder_and_counts_a_list_longer_than_the_line)
{
    struct Case
    {
        QStringList files;
        const char* line;
    } cases[] = {
        {{}, "No report file written."},
        {{"c:\\reports\\a.csv"}, "Written in c:\\reports\\: a.csv"},
        {{"c:\\reports\\a.csv", "C:\\Reports\\b.csv"}, "Written in c:\\reports\\: a.csv, b.csv"},
        {{"c:\\reports\\a.csv", "c:\\reports\\Dravell\\b.csv"}, "Written: c:\\reports\\a.csv, c:\\reports\\Dravell\\b.csv"},
        {{"c:\\reports\\Memb_History_12_24.csv", "c:\\reports\\Memb_Dependants_12_24.csv",
          "c:\\reports\\FuneralNoAuth_12_24.csv", "c:\\reports\\AllActive, \"Korvash\"_12_24.csv"},
         "Written in c:\\reports\\: 4 files, the last AllActive, \"Korvash\"_12_24.csv"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(reports::WrittenFilesLine(c.files), QString::fromUtf8(c.line)) << c.files.join('|').toStdString();
}

} // namespace
