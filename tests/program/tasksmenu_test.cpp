// The Tasks menu's launchers as the operator meets them, against the real
// server: the bankings each branch sees, the alert dialog's opening state,
// and every launcher leaving the database as it found it.

#include "members/alertspanel.h"
#include "members/memberscreen.h"
#include "receipts/bankingscreen.h"
#include "support/shellfixture.h"

namespace {

using shelltest::ShellTest;
using testsupport::rightsWith;

// Fixture for the menu tests. Each test adds its rows, logs in, clicks a launcher by its menu item
// name and then reads the opened screen or the tables.
class TasksMenu : public ShellTest
{
protected:
    // Reads a grid column from row 1 down, leaving out the heading row. A row with an empty first
    // cell is skipped whichever column is asked for, so a blank row adds no entry.
    static QStringList column(const ui::StringGrid& g, int col)
    {
        QStringList cells;
        for (int r = 1; r < g.rowCount(); ++r)
            if (!g.cell(0, r).isEmpty())
                cells << g.cell(col, r);
        return cells;
    }
    // Adds a banking whose status is the one thing, besides the branch, that differs between rows.
    // The returned number is what the tests look for in the grid's first column.
    qint64 banking(const char* branch, const data::Value& status)
    {
        return insert("banki", {{"user", "ann"}, {"branch", branch},
                                {"datedone", QDateTime(QDate(2024, 3, 15), QTime(9, 7, 3))}, {"banktot", "10.00"},
                                {"bankleft", "0"}, {"status", status}});
    }
};

TEST_F(TasksMenu, bankings_a_town_branch_sees_its_own_waiting_rows_and_head_office_branches_every_branchs)
{
    const qint64 korvash = banking("Korvash", data::null);
    const qint64 dravell = banking("Dravell", QStringLiteral("Waiting"));
    // Lower case and a trailing blank still have to count as waiting, as does the null status of
    // the first row.
    const qint64 typed = banking("Korvash", QStringLiteral("waiting "));
    banking("Korvash", QStringLiteral("Done"));
    const QString k = QString::number(korvash), d = QString::number(dravell), t = QString::number(typed);

    // References are expected newest first: the row typed last leads and the first one closes the
    // list. The row marked Done is in none of the lists.
    const struct
    {
        const char* branch;
        QStringList refs;
        bool bankBooks;
    } cases[] = {
        {"Korvash", {t, k}, false},
        {"Dravell", {d}, false},
        {"Finance", {t, d, k}, false},
        {"Workshop", {t, d, k}, false},
        {"Head Office", {t, d, k}, true},
        {"Tarvikton", {t, d, k}, false},
    };
    for (const auto& c : cases) {
        logIn(rightsWith({1, 132}), QString::fromLatin1(c.branch));
        // A count other than 0 beforehand, so that the 0 checked below shows that opening the
        // screen reset it.
        form.login.Nowlogged = 6;
        item("Banking1").click();
        receipts::BankingScreen& b = *form.Bankings;
        EXPECT_EQ(top(), "Banking") << c.branch;
        EXPECT_EQ(column(b.StringGrid16, 0), c.refs) << c.branch;
        EXPECT_EQ(b.StringGrid16.cell(1, 1), "15/03/2024 09:07:03") << c.branch;
        EXPECT_EQ(b.Button635.visible(), c.bankBooks) << c.branch;
        EXPECT_EQ(form.login.Nowlogged, 0) << c.branch;
    }
}

TEST_F(TasksMenu, branch_alert_records_each_alert_label_shown_on_the_member_screen_in_its_opening_state)
{
    logIn(rightsWith({1, 11}), QStringLiteral("Korvash"));
    members::MemberScreen& m = *form.Members;
    ui::Label* labels[] = {&m.Label165, &m.Label166, &m.Label167, &m.Label168, &m.Label827,
                           &m.Label828, &m.Label829, &m.Label2650, &m.Label2851};
    // All nine labels are hidden first, so the one shown next is the sole source of a 1 in the
    // expected state.
    for (ui::Label* l : labels)
        l->hide();
    m.Label829.show(); // "Read Notes", the seventh
    form.login.Nowlogged = 6;
    const int repaints = desktop.repaints();
    item("BranchAlert1").click();
    members::AlertsPanel& a = *form.Alerts;
    EXPECT_TRUE(a.Alert.visible());
    // One digit for each label in the order of the array, 1 when it is visible. The seventh label
    // is shown, so the seventh digit is 1 and box 7 is ticked.
    EXPECT_EQ(a.Label1995.caption(), "000000100");
    EXPECT_FALSE(a.box(1).checked());
    EXPECT_TRUE(a.box(7).checked());
    EXPECT_EQ(form.login.Nowlogged, 0);
    EXPECT_GT(desktop.repaints(), repaints) << "the window repaints once the dialog is set";
}

TEST_F(TasksMenu, every_launcher_of_the_menu_only_reads)
{
    banking("Korvash", data::null);
    insert("trip", {{"branch", "Korvash"}, {"timeend", QDateTime(QDate(2006, 1, 1), QTime(1, 1))}});
    insert("vehicle", {{"RegNr", "ABC123"}, {"Available", "Y"}});
    insert("generat", {{"assetnr", "GEN-01"}, {"branch", "Korvash"}});
    insert("incident", {{"user", "ann"}, {"branch", "Korvash"}});
    insert("complain", {{"branch", "Korvash"}, {"cname", "Mrs Dube"}});
    insert("cvreg", {{"cvname", "Anna"}, {"recbranch", "Korvash"}});
    // The audit table is counted too, so a launcher that logged its own opening would fail the
    // test.
    const char* const tables[] = {"banki", "trip", "vehicle", "generat", "incident", "complain", "cvreg", "accesslog"};
    // Each entry pairs a table's name with its row count, so a mismatch shows which table gained
    // or lost rows.
    const auto counts = [&] {
        QStringList out;
        for (const char* t : tables)
            out << QStringLiteral("%1 %2").arg(QLatin1String(t)).arg(rowCount(QString::fromLatin1(t)));
        return out;
    };
    const QStringList before = counts();
    for (const char* branch : {"Korvash", "Head Office"}) {
        // A string of ones as long as the list of rights grants them all, so that no launcher is
        // held back by a missing right.
        logIn(QString(app::rights::Count, QLatin1Char('1')), QString::fromLatin1(branch));
        for (const char* launcher : {"Banking1", "BranchAlert1", "Complaints1", "CVRegister1", "Messages2",
                                     "IncidentReport1", "StockTransfer1", "ripAuth1"}) {
            item(launcher).click();
            EXPECT_TRUE(desktop.messages().empty()) << launcher;
        }
    }
    EXPECT_EQ(counts(), before);
}

} // namespace
