// Transfer requests between branches against the real server: the list by
// operator branch and filters, the rights of "New" and "Cancel Transfer",
// the unit and driver assignments, the dispatch and receipt sign-offs with
// the stock they move, a receipt signed on two workstations at once, and
// the comment log.

#include "app/rights.h"
#include "shell/tform1.h"
#include "stock/stockscreens.h"
#include "stock/stocktransferscreen.h"
#include "stock/transferrequests.h"
#include "support/atonce.h"
#include "support/mainwindowfixture.h"

#include <gtest/gtest.h>

namespace {

using stock::InspectionTicks;

// Exercises transfer requests from creation to receipt, partly through the screen and partly by
// calling the stock functions on two connections at once. A request starts as Waiting, gets a
// unit, then a driver and vehicle, and only then can the sending and receiving branches sign their
// inspections; the receipt is the step that moves stock. The fixture seeds stock, units, drivers
// and vehicles, including some that must not be offered, and signs in with every right. Tests
// change the login's branch or rights directly, so the order matters: the request panel takes the
// branch current when a request is selected.
const QString Everything(app::rights::Count, QLatin1Char('1'));

/** Every right but these. */
QString without(std::initializer_list<int> positions)
{
    return testsupport::rightsWithout(positions);
}

// The first six ticks confirm quality, while the seventh reports damage and is therefore left off
// in a clean pass. Stored as letters this reads YYYYYYN.
constexpr InspectionTicks QualityOnly{true, true, true, true, true, true, false};
// Six quality ticks with damage reported as well: the goods still move, but the status becomes
// Damaged.
constexpr InspectionTicks AllSeven{true, true, true, true, true, true, true};
// The third quality tick is missing, so the inspection fails and is stored as YYNYYYN.
constexpr InspectionTicks NoLid{true, true, false, true, true, true, false};

class TransferRequestTest : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    stock::StockTransferScreen& s = form.stockScreens->stocktrans;

    void SetUp() override
    {
        DbTest::SetUp();
        // Without this check the seeding would carry on after a failed database set-up.
        if (HasFatalFailure())
            return;
        // The seconds matter: the expected stamps end in 09:00:05 and so show that the time comes
        // from this clock.
        desktop.fakeClock().set(QDateTime(QDate(2018, 3, 15), QTime(9, 0, 5)));
        item("CF001", "Pine Coffin", "Korvash", "4");
        item("CF001", "Pine Coffin", "Dravell", "2");
        item("CF002", "Oak Coffin", "Korvash", "3");
        // Neither coffin nor needed by a request; it is here to be absent from the item list of a
        // new request.
        item("SH001", "Shroud", "Korvash", "9");
        unit("K1", "Korvash");
        // Already in use, so this unit must not be offered although it stands at the sending
        // branch.
        unit("K2", "Korvash", "funeral : KV1");
        unit("K3", "Korvash");
        // Of the three users only this one qualifies: the second has a driverex before the clock's
        // day and the third is not marked as a driver. In the same way only one of the two
        // vehicles is available.
        insert("users", {{"name", "Sipho Mabena"}, {"code", "sipho"}, {"driver", "Y"}, {"driverex", QDate(2019, 1, 1)}});
        insert("users", {{"name", "Piet Lapsed"}, {"code", "piet"}, {"driver", "Y"}, {"driverex", QDate(2018, 1, 1)}});
        insert("users", {{"name", "Anna Clerk"}, {"code", "anna"}, {"driver", "N"}, {"driverex", QDate(2019, 1, 1)}});
        insert("vehicle", {{"regnr", "ABC123"}, {"available", "Y"}});
        insert("vehicle", {{"regnr", "OLD001"}, {"available", "N"}});
        signIn(params(), QStringLiteral("Thandiwe"), QStringLiteral("Head Office"));
        form.login.SecureString = Everything;
    }

    void item(const char* code, const char* description, const char* branch, const char* onhand)
    {
        insert("stock", {{"stockcode", code}, {"description", description}, {"branch", branch}, {"onhand", onhand}});
    }
    // Without a value for used the column is left out of the insert and keeps its default, which
    // counts as free.
    void unit(const char* nr, const char* branch, const char* used = nullptr)
    {
        if (used)
            insert("stockitem", {{"itemnr", nr}, {"stockcode", "CF001"}, {"description", "Pine Coffin"},
                                 {"branch", branch}, {"used", used}});
        else
            insert("stockitem",
                   {{"itemnr", nr}, {"stockcode", "CF001"}, {"description", "Pine Coffin"}, {"branch", branch}});
    }
    // Goes straight into the table, so any status can be set up without passing through the
    // screen. The two fixed dates reappear in the expected texts: 1 March is when it was entered,
    // 20 March when the transfer is due.
    qint64 request(const char* what, const char* from, const char* to, const char* status = "Waiting",
                   const char* quantity = "1")
    {
        return insert("stockman", {{"user", "Lerato Manager"},
                                   {"datedone", QDateTime(QDate(2018, 3, 1), QTime(8, 30, 15))},
                                   {"tranwhat", what},
                                   {"tranquan", quantity},
                                   {"frombranch", from},
                                   {"tobranch", to},
                                   {"status1", status},
                                   {"trandate", QDateTime(QDate(2018, 3, 20), QTime(10, 0, 0))}});
    }
    /** A request with its unit K1 and driver and vehicle saved. */
    qint64 assigned(const char* what = "Pine Coffin", const char* quantity = "1")
    {
        const qint64 id = request(what, "Korvash", "Dravell", "Waiting", quantity);
        // Both stage operators need names of more than five characters, or the screen would treat
        // the stages as not done and keep the inspections disabled.
        update("stockman", id, {{"stockitem", "K1"}, {"itemwho", "Thandiwe"}, {"stdriver", "Sipho Mabena"},
                                {"stveh", "ABC123"}, {"workwho", "Thandiwe"}});
        return id;
    }
    QString column(qint64 id, const char* name)
    {
        // A column name cannot be a bound parameter, so it is put into the text, while the id is
        // bound.
        data::Query q(db(), QStringLiteral("SELECT %1 FROM stockman WHERE tranid = :id").arg(QLatin1String(name)));
        q.bind("id", id).open();
        return q.field(name).asString();
    }
    QString onHand(const char* description, const char* branch)
    {
        data::Query q(db(), QStringLiteral("SELECT onhand FROM stock WHERE description = :d AND branch = :b"));
        q.bind("d", description).bind("b", branch).open();
        // Tells a branch without the item apart from one whose on hand is empty.
        return q.eof() ? QStringLiteral("(none)") : q.field("onhand").asString();
    }
    QString unitBranch(const char* nr)
    {
        data::Query q(db(), QStringLiteral("SELECT branch FROM stockitem WHERE itemnr = :n"));
        q.bind("n", nr).open();
        return q.field("branch").asString();
    }

    /** The launcher as an operator of the branch, then the filters (when they may be chosen). */
    void launch(const char* branch, const char* branchFilter = nullptr, const char* status = nullptr)
    {
        // Must come before the click, since opening the screen sets the filters and the list for
        // this branch.
        form.login.UserBranch = QString::fromLatin1(branch);
        form.get<ui::MenuItem>(QStringLiteral("StockTransfer1")).click();
        // Town branches cannot change the boxes, so their cases pass null and keep what the screen
        // has set.
        if (branchFilter)
            s.ComboBox248.choose(QString::fromLatin1(branchFilter));
        if (status)
            s.ComboBox249.choose(QString::fromLatin1(status));
    }
    /** The numbers in the list's "Ref" column. */
    QStringList listed()
    {
        QStringList refs;
        // Row 0 holds the headings, and an empty list still has one blank row, which the check on
        // the cell skips.
        for (int row = 1; row < s.sg60.rowCount(); ++row)
            if (!s.sg60.cell(4, row).isEmpty())
                refs << s.sg60.cell(4, row);
        return refs;
    }
    /** Opens the request from an every-branch list, as an operator of the branch. */
    void open(qint64 id, const char* branch = "Head Office")
    {
        // Lists every branch and status first, so a request is found whatever state it is in or
        // whoever is to open it.
        launch("Head Office", "All", "All");
        // The branch is switched after listing but before selecting, because selecting the row
        // fills the panel for the current operator.
        form.login.UserBranch = QString::fromLatin1(branch);
        for (int row = 1; row < s.sg60.rowCount(); ++row)
            if (s.sg60.cell(4, row) == QString::number(id)) {
                s.sg60.selectCell(0, row);
                return;
            }
        // Records the failure without ending the test, so later expectations still report.
        ADD_FAILURE() << "request " << id << " not listed";
    }
    void tick(const InspectionTicks& ticks)
    {
        for (std::size_t k = 0; k < ticks.size(); ++k)
            s.InspectionItems[k]->setChecked(ticks[k]);
    }
};

// With no filters given, the status stays at Waiting. The branch filter matches either end of a
// transfer: Korvash finds requests one and four, which it sends, and two, which it receives.
TEST_F(TransferRequestTest, the_list_shows_what_the_operators_branch_and_the_filters_name)
{
    const QString one = QString::number(request("Pine Coffin", "Korvash", "Dravell"));
    const QString two = QString::number(request("Pine Coffin", "Dravell", "Korvash", "Completed"));
    const QString three = QString::number(request("Oak Coffin", "Saltrey", "Fenrock"));
    const QString four = QString::number(request("Oak Coffin", "Korvash", "Saltrey", "Cancelled"));
    const struct
    {
        const char* operatorBranch;
        const char* branchFilter;
        const char* status;
        QStringList refs;
    } cases[] = {
        {"Dravell", nullptr, nullptr, {one}},
        {"Fenrock", nullptr, nullptr, {three}},
        {"Brimhollow", nullptr, nullptr, {}},
        {"Head Office", nullptr, nullptr, {one, three}},
        {"Finance", "All", "All", {one, two, three, four}},
        {"Head Office", "Korvash", "All", {one, two, four}},
        {"Head Office", "Saltrey", "Cancelled", {four}},
        {"Head Office", "All", "Damaged", {}},
    };
    for (const auto& c : cases) {
        launch(c.operatorBranch, c.branchFilter, c.status);
        EXPECT_EQ(listed(), c.refs) << c.operatorBranch << " " << (c.branchFilter ? c.branchFilter : "");
        EXPECT_EQ(s.sg60.rowCells(0), stock::StockTransferScreen::Headings);
        // Even when nothing matches, the headings and one row remain.
        EXPECT_GE(s.sg60.rowCount(), 2);
    }
    launch("Head Office");
    // The date shown is the due date of the transfer, not the day the request was entered.
    EXPECT_EQ(s.sg60.rowCells(1), (QStringList{"Korvash", "20/03/2018 10:00:00", "Lerato Manager", "Pine Coffin", one}));
}

// Rights are tested twice, once for showing or enabling a button and again when its handler runs,
// since they can change while the screen is open.
TEST_F(TransferRequestTest, new_needs_right_123_and_cancel_needs_right_124_and_a_waiting_request)
{
    form.login.SecureString = without({123});
    launch("Head Office");
    // Calls the handler directly, because a click on the disabled button would not show whether
    // the handler tests the right itself.
    s.Button558Click();
    EXPECT_FALSE(s.Panel168.visible()) << "the click tests the right, not only the button's enabling";

    const qint64 waiting = request("Pine Coffin", "Korvash", "Dravell");
    const qint64 done = request("Pine Coffin", "Korvash", "Dravell", "Completed");
    // The cancel button needs both conditions; taking away either the right or the Waiting status
    // hides it.
    const struct
    {
        qint64 id;
        QString rights;
        bool shown;
    } cases[] = {
        {waiting, Everything, true},
        {waiting, without({124}), false},
        {done, Everything, false},
    };
    for (const auto& c : cases) {
        form.login.SecureString = c.rights;
        open(c.id);
        EXPECT_TRUE(s.Panel168.visible());
        EXPECT_EQ(s.Button566.visible(), c.shown) << c.id;
    }

    // Opened with the right, the right withdrawn before the click: nothing.
    form.login.SecureString = Everything;
    open(waiting);
    form.login.SecureString = without({124});
    s.Button566Click();
    EXPECT_EQ(column(waiting, "status1"), "Waiting");
}

// Cancelling depends on the status stored at that moment, not on the one the screen showed when
// the request was opened.
TEST_F(TransferRequestTest, cancel_from_a_screen_opened_earlier_leaves_a_request_completed_meanwhile)
{
    const qint64 id = request("Pine Coffin", "Korvash", "Dravell");
    open(id);
    ASSERT_TRUE(s.Button566.visible());
    // Changes the row behind the open panel, as another workstation would.
    exec(QStringLiteral("UPDATE stockman SET status1 = 'Completed'"));
    s.Button566.click();
    EXPECT_EQ(column(id, "status1"), "Completed");
    // The panel closes even though nothing was cancelled.
    EXPECT_FALSE(s.Panel168.visible());

    // The counterpart: with nothing changed in between, the same click does cancel.
    const qint64 other = request("Pine Coffin", "Korvash", "Dravell");
    open(other);
    s.Button566.click();
    EXPECT_EQ(column(other, "status1"), "Cancelled");
}

TEST_F(TransferRequestTest, a_new_request_lists_the_sending_coffins_shows_both_counts_and_is_stored_waiting)
{
    launch("Head Office");
    s.Button558.click();
    ASSERT_TRUE(s.Panel168.visible());
    EXPECT_FALSE(s.ComboBox253.visible());
    EXPECT_FALSE(s.Button562.visible());
    EXPECT_FALSE(s.Button566.visible());
    EXPECT_FALSE(s.Memo30.readOnly());
    // The date box starts at the workstation's day, and that day becomes part of the stored due
    // date.
    EXPECT_EQ(s.dt160.date(), QDate(2018, 3, 15));
    // The item list is filled when the sending branch box loses the focus, so it has to receive it
    // first.
    s.ComboBox251.focus();
    s.ComboBox251.choose("Korvash");
    s.Edit751.focus(); // leaving "From where"
    EXPECT_EQ(s.ComboBox250.items(), (QStringList{"Pine Coffin", "Oak Coffin"})) << "coffins only, in stored order";
    s.ComboBox250.choose("Pine Coffin");
    EXPECT_EQ(s.TransferFromOnHand.caption(), "") << "no receiving branch chosen yet";
    s.ComboBox252.choose("Dravell");
    // Both counts need both branches, so the item is chosen again now that the receiving branch is
    // known.
    s.ComboBox250.choose("Pine Coffin");
    EXPECT_EQ(s.TransferFromOnHand.caption(), "4 at branch");
    EXPECT_EQ(s.TransferToOnHand.caption(), "2 at branch");
    s.ComboBox250.choose("Oak Coffin");
    EXPECT_EQ(s.TransferFromOnHand.caption(), "3 at branch");
    EXPECT_EQ(s.TransferToOnHand.caption(), "") << "Dravell holds no oak coffin";

    s.ComboBox250.choose("Pine Coffin");
    s.Edit751.type("3");
    s.ComboBox256.choose("Replacement");
    // Joined to the date box's 15 March, this gives the stored trandate 15/03/2018 14:45:30.
    s.dt161.setTime(QTime(14, 45, 30));
    s.Memo30.type("Needed for Friday");
    s.Button560.click();
    // Storing a new request leaves the panel open, unlike saving a unit.
    EXPECT_TRUE(s.Panel168.visible());
    data::Query q(db(), QStringLiteral("SELECT * FROM stockman"));
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field("user").asString(), "Thandiwe");
    EXPECT_EQ(q.field("tranwhat").asString(), "Pine Coffin");
    EXPECT_EQ(q.field("tranquan").asString(), "3");
    EXPECT_EQ(q.field("frombranch").asString(), "Korvash");
    EXPECT_EQ(q.field("tobranch").asString(), "Dravell");
    EXPECT_EQ(q.field("status1").asString(), "Waiting");
    EXPECT_EQ(q.field("trantype").asString(), "Replacement");
    EXPECT_EQ(q.field("trandate").asString(), "15/03/2018 14:45:30");
    // The comment is followed by a new row with operator and time, the same form that later
    // comments use.
    EXPECT_EQ(q.field("comment").asString(), "Needed for Friday\r\nThandiwe 15/03/2018 09:00:05");
    EXPECT_FALSE(q.field("datedone").isNull());

    // The second request has branches but no item, and saving it must leave the table at one row.
    s.Button558.click();
    s.ComboBox251.choose("Korvash");
    s.ComboBox252.choose("Dravell");
    s.Button560.click(); // no item
    EXPECT_EQ(rowCount("stockman"), 1);
}

// Saving compares the chosen unit with the stored one and writes only when they differ, so the
// first operator's stamp survives a repeated save.
TEST_F(TransferRequestTest, the_unit_is_saved_once_and_re_stamped_only_when_another_is_chosen)
{
    const qint64 id = request("Pine Coffin", "Korvash", "Dravell");
    open(id);
    // K2 is in use and therefore missing.
    EXPECT_EQ(s.ComboBox253.items(), (QStringList{"K1", "K3"})) << "free units at the sending branch";
    EXPECT_EQ(s.ComboBox253.text(), "");
    s.ComboBox253.choose("K1");
    s.Button560.click();
    EXPECT_FALSE(s.Panel168.visible());
    EXPECT_EQ(column(id, "stockitem"), "K1");
    EXPECT_EQ(column(id, "itemwho"), "Thandiwe");

    // Plants a different name so that an unwanted rewrite by the signed-in operator would show.
    update("stockman", id, {{"itemwho", "Marked Earlier"}});
    open(id);
    EXPECT_EQ(s.ComboBox253.text(), "K1");
    EXPECT_TRUE(s.TransferUnitStamp.caption().startsWith("Marked Earlier ")) << s.TransferUnitStamp.caption().toStdString();
    s.Button560.click();
    EXPECT_EQ(column(id, "itemwho"), "Marked Earlier") << "the same unit again writes nothing";
    // The panel stays open when there was nothing to write, while a save that wrote a unit closed
    // it.
    EXPECT_TRUE(s.Panel168.visible());
    s.ComboBox253.choose("K3");
    s.Button560.click();
    EXPECT_EQ(column(id, "stockitem"), "K3");
    EXPECT_EQ(column(id, "itemwho"), "Thandiwe");

    // Right 121 is tested by the save.
    form.login.SecureString = without({121});
    open(id);
    // The box still lets K1 be chosen without the right; it is the save that leaves K3 in place.
    s.ComboBox253.choose("K1");
    s.Button560.click();
    EXPECT_EQ(column(id, "stockitem"), "K3");
}

// The branch decides what can be assigned: Head Office and Finance get the units, Head Office and
// Workshop the drivers and vehicles. The others still read the saved unit, but have no choices.
TEST_F(TransferRequestTest, other_branches_see_the_saved_unit_and_only_workshop_and_head_office_get_drivers)
{
    const qint64 id = request("Pine Coffin", "Korvash", "Dravell");
    update("stockman", id, {{"stockitem", "K1"}, {"itemwho", "Thandiwe"}});
    const struct
    {
        const char* branch;
        QStringList units, drivers, vehicles;
    } cases[] = {
        {"Head Office", {"K1", "K3"}, {"Sipho Mabena"}, {"ABC123"}},
        {"Finance", {"K1", "K3"}, {}, {}},
        {"Workshop", {}, {"Sipho Mabena"}, {"ABC123"}},
        {"Korvash", {}, {}, {}},
    };
    for (const auto& c : cases) {
        open(id, c.branch);
        EXPECT_EQ(s.ComboBox253.items(), c.units) << c.branch;
        EXPECT_EQ(s.ComboBox253.text(), "K1") << c.branch;
        EXPECT_EQ(s.ComboBox254.items(), c.drivers) << c.branch;
        EXPECT_EQ(s.ComboBox255.items(), c.vehicles) << c.branch;
        // A saved unit is not enough; the inspections also wait for the driver and vehicle stage.
        EXPECT_FALSE(s.Button562.enabled()) << "no inspection before the assignment: " << c.branch;
        EXPECT_FALSE(s.Button563.enabled()) << c.branch;
    }

    open(id, "Workshop");
    s.ComboBox254.choose("Sipho Mabena");
    s.ComboBox255.choose("ABC123");
    // The date and the time come from two separate boxes and are stored together as depart.
    s.dt162.setDate(QDate(2018, 3, 19));
    s.dt163.setTime(QTime(7, 30, 0));
    s.Button560.click();
    EXPECT_EQ(column(id, "stdriver"), "Sipho Mabena");
    EXPECT_EQ(column(id, "stveh"), "ABC123");
    EXPECT_EQ(column(id, "workwho"), "Thandiwe");
    EXPECT_EQ(column(id, "depart"), "19/03/2018 07:30:00");
    // Saving the driver and vehicle must not disturb the unit assigned before.
    EXPECT_EQ(column(id, "stockitem"), "K1");

    // The sending branch gets the dispatch inspection, the receiving branch the receipt, Workshop
    // both, and a branch at neither end none.
    const struct
    {
        const char* branch;
        bool dispatch, receipt;
    } buttons[] = {
        {"Korvash", true, false},
        {"Dravell", false, true},
        {"Saltrey", false, false},
        {"Workshop", true, true},
        {"Finance", false, false},
    };
    for (const auto& b : buttons) {
        open(id, b.branch);
        EXPECT_EQ(s.Button562.caption(), "Korvash coffin inspection");
        EXPECT_EQ(s.Button563.caption(), "Dravell coffin inspection");
        EXPECT_EQ(s.Button562.enabled(), b.dispatch) << b.branch;
        EXPECT_EQ(s.Button563.enabled(), b.receipt) << b.branch;
    }
    EXPECT_EQ(s.TransferItemLine.caption(), "Pine Coffin , Item : K1");
    EXPECT_EQ(s.TransferDoneBy.caption(), "Transfer done by : Lerato Manager on : 01/03/2018 08:30:15");
}

// Whether a stage is done is read from the length of its operator's name: five letters count as
// not done, six as done.
TEST_F(TransferRequestTest, a_stage_operator_of_five_characters_or_fewer_counts_as_not_done)
{
    for (const auto& [who, done] : {std::pair{"", false}, std::pair{"Ann", false}, std::pair{"Bongi", false},
                                    std::pair{"Thandi", true}})
        EXPECT_EQ(stock::StageDone(QString::fromLatin1(who)), done) << who;
    const qint64 id = request("Pine Coffin", "Korvash", "Dravell");
    // Unit and vehicle are filled in, but the five-letter operator makes both stages count as
    // open, so the boxes show nothing and the inspection stays disabled.
    update("stockman", id, {{"stockitem", "K1"}, {"itemwho", "Bongi"}, {"stveh", "ABC123"}, {"workwho", "Bongi"}});
    open(id);
    EXPECT_EQ(s.ComboBox253.text(), "");
    EXPECT_EQ(s.ComboBox255.text(), "");
    EXPECT_FALSE(s.Button562.enabled());
}

// A dispatch never moves stock; it only leaves the request Waiting or makes it Damaged. A receipt
// moves one coffin when the six quality ticks are all set, even if the seventh reports damage,
// which affects only the status. One missing quality tick means Damaged and no move.
TEST_F(TransferRequestTest, signing_off_sets_the_state_and_only_a_passed_receipt_moves_one_coffin)
{
    const struct
    {
        const char* name;
        bool receipt;
        InspectionTicks ticks;
        const char* status;
        const char* answers;
        bool moves;
    } cases[] = {
        {"dispatch without item 3", false, NoLid, "Damaged", "YYNYYYN", false},
        {"dispatch passed", false, QualityOnly, "Waiting", "YYYYYYN", false},
        {"receipt passed", true, QualityOnly, "Completed", "YYYYYYN", true},
        {"receipt with damage too", true, AllSeven, "Damaged", "YYYYYYY", true},
        {"receipt without item 3", true, NoLid, "Damaged", "YYNYYYN", false},
    };
    for (const auto& c : cases) {
        // Brings both branches back to 4 and 2, since an earlier receipt may have changed them;
        // the units are put back for the same reason.
        exec(QStringLiteral("UPDATE stock SET onhand = IF(branch = 'Korvash', '4', '2') WHERE stockcode = 'CF001'"));
        exec(QStringLiteral("UPDATE stockitem SET branch = 'Korvash'"));
        // A quantity of 3 is requested on purpose: the move must still be one, from 4 to 3 and
        // from 2 to 3.
        const qint64 id = assigned("Pine Coffin", "3");
        // Each inspection is opened by the branch it belongs to, as the other button would be
        // disabled.
        open(id, c.receipt ? "Dravell" : "Korvash");
        (c.receipt ? s.Button563 : s.Button562).click();
        ASSERT_TRUE(s.Panel167.visible()) << c.name;
        tick(c.ticks);
        s.Edit752.type("IR77");
        s.Button565.click();
        EXPECT_FALSE(s.Panel167.visible()) << c.name;
        EXPECT_EQ(s.TransferSignOff.caption(), "Completed by : Thandiwe on 15/03/2018 09:00:05") << c.name;
        EXPECT_EQ(column(id, "status1"), c.status) << c.name;
        // The ticks are stored as one letter each, in the order of the items, with separate
        // columns for dispatch and receipt.
        EXPECT_EQ(column(id, c.receipt ? "recstr" : "sendstr"), c.answers) << c.name;
        EXPECT_EQ(column(id, c.receipt ? "recir" : "sendir"), "IR77") << c.name;
        EXPECT_EQ(column(id, c.receipt ? "recuser" : "senduser"), "Thandiwe") << c.name;
        EXPECT_EQ(onHand("Pine Coffin", "Korvash"), c.moves ? "3" : "4") << c.name << ": one unit whatever tranquan";
        EXPECT_EQ(onHand("Pine Coffin", "Dravell"), c.moves ? "3" : "2") << c.name;
        EXPECT_EQ(unitBranch("K1"), c.moves ? "Dravell" : "Korvash") << c.name;
        // The request panel closes only when goods were moved; otherwise it stays open behind the
        // inspection.
        EXPECT_EQ(s.Panel168.visible(), !c.moves) << c.name;
    }
    EXPECT_EQ(rowCount("stockmove"), 0) << "no journal row";
}

TEST_F(TransferRequestTest, a_signed_inspection_reopens_locked_and_save_then_does_nothing)
{
    const qint64 id = assigned();
    open(id, "Korvash");
    s.Button562.click();
    // Saving with no tick at all is ignored: nothing is signed and the panel stays.
    s.Button565.click(); // nothing ticked
    EXPECT_TRUE(s.Panel167.visible());
    EXPECT_EQ(column(id, "senduser"), "");
    tick(NoLid);
    s.Button565.click();
    // The failed dispatch had set Damaged. Putting Waiting back means a second save that still
    // wrote something would be noticed.
    update("stockman", id, {{"status1", "Waiting"}});

    open(id); // head office: both inspections open
    s.Button562.click();
    // The first 26 characters end just before the time of the stamp.
    EXPECT_EQ(s.TransferSignOff.caption().left(26), "Completed by : Thandiwe on");
    for (std::size_t k = 0; k < s.InspectionItems.size(); ++k) {
        EXPECT_EQ(s.InspectionItems[k]->checked(), NoLid[k]) << k;
        EXPECT_FALSE(s.InspectionItems[k]->enabled()) << k;
    }
    s.Button565.click();
    EXPECT_EQ(column(id, "status1"), "Waiting");
    EXPECT_TRUE(s.Panel167.visible());

    // Button564 leaves the inspection without signing. The receipt opened next has its own
    // sign-off and is therefore still unlocked.
    s.Button564.click();
    EXPECT_FALSE(s.Panel167.visible());
    s.Button563.click(); // the receipt is not signed yet
    EXPECT_EQ(s.TransferSignOff.caption(), "");
    EXPECT_TRUE(s.InspectionItems[0]->enabled());
    EXPECT_FALSE(s.InspectionItems[2]->checked());
}

// Two receipts of the same request compete, and exactly one may report Signed. The stock shows the
// same: one coffin leaves, 4 to 3, and one arrives, 2 to 3; a second move would give 2 and 4.
TEST_F(TransferRequestTest, one_receipt_signed_on_two_workstations_at_once_moves_one_coffin)
{
    const qint64 id = assigned();
    const int signedOff = testsupport::CountAtOnce(params(), 2, [&](data::Connection& own, int i) {
        return stock::SignReceipt(own, id, {QStringLiteral("Workstation %1").arg(i), QualityOnly, {}, {}})
            == stock::SignOffOutcome::Signed;
    });
    EXPECT_EQ(signedOff, 1);
    EXPECT_EQ(onHand("Pine Coffin", "Korvash"), "3");
    EXPECT_EQ(onHand("Pine Coffin", "Dravell"), "3");
    EXPECT_EQ(column(id, "status1"), "Completed");
}

// Either side may win, but never both. If the receipt is first the request is Completed and the
// coffin moves; if the cancel is first it is Cancelled and the stock stays.
TEST_F(TransferRequestTest, a_cancel_and_a_receipt_at_once_never_move_stock_for_a_cancelled_request)
{
    // The order in which the two connections meet differs from run to run, so the race is repeated
    // to reach both outcomes.
    constexpr int Rounds = 50;
    int movedWhenCancelled = 0;
    for (int round = 0; round < Rounds; ++round) {
        // Without going back to 4 and 2, the on hand of 3 that signals a move would be left over
        // from an earlier round.
        exec(QStringLiteral("UPDATE stock SET onhand = IF(branch = 'Korvash', '4', '2') WHERE stockcode = 'CF001'"));
        const qint64 id = assigned();
        bool cancelled = false, received = false;
        // Each worker sets only its own flag, and both are read after the call has returned; the
        // count it returns is not needed here.
        testsupport::CountAtOnce(params(), 2, [&](data::Connection& own, int i) {
            if (i == 0)
                return cancelled = stock::CancelTransferRequest(own, id);
            stock::Inspection receipt{QStringLiteral("Nomsa Dube"), QualityOnly, QStringLiteral("IR \"12\", Dravell"), {}};
            // Tells the sign-off which status the operator was looking at, so that a request
            // cancelled since then is refused.
            receipt.statusSeen = QStringLiteral("Waiting");
            return received = stock::SignReceipt(own, id, receipt) == stock::SignOffOutcome::Signed;
        });
        movedWhenCancelled += cancelled && received;
        const bool moved = onHand("Pine Coffin", "Dravell") == "3";
        EXPECT_EQ(moved, received) << "round " << round;
        EXPECT_EQ(column(id, "status1"), received ? "Completed" : "Cancelled") << "round " << round;
        EXPECT_NE(cancelled, received) << "round " << round;
    }
    EXPECT_EQ(movedWhenCancelled, 0) << movedWhenCancelled << " of " << Rounds
                                     << " rounds received a cancelled request and moved its coffin";
}

// The status seen on opening is compared with the stored one when signing. A difference refuses
// the receipt with a message naming the new status, and leaves signature, stock and unit as they
// were.
TEST_F(TransferRequestTest, a_receipt_on_a_request_cancelled_or_damaged_meanwhile_says_so_and_moves_nothing)
{
    for (const char* meanwhile : {"Cancelled", "Damaged"}) {
        SCOPED_TRACE(meanwhile);
        exec(QStringLiteral("UPDATE stock SET onhand = IF(branch = 'Korvash', '4', '2') WHERE stockcode = 'CF001'"));
        desktop.clearMessages();
        const qint64 id = assigned();
        open(id, "Dravell");
        s.Button563.click();
        tick(QualityOnly);
        update("stockman", id, {{"status1", meanwhile}}); // another desk
        s.Button565.click();
        // Asserted rather than expected, because the next check reads the first message and needs
        // one to exist.
        ASSERT_EQ(desktop.messages().size(), 1u);
        EXPECT_TRUE(desktop.messages().front().text.contains(QString::fromLatin1(meanwhile).toLower()))
            << desktop.messages().front().text.toStdString();
        EXPECT_EQ(column(id, "recuser"), "");
        EXPECT_EQ(column(id, "status1"), meanwhile);
        EXPECT_EQ(onHand("Pine Coffin", "Korvash"), "4");
        EXPECT_EQ(onHand("Pine Coffin", "Dravell"), "2");
        EXPECT_EQ(unitBranch("K1"), "Korvash");
    }
    // A request already damaged when opened is received as before: the receipt decides.
    exec(QStringLiteral("UPDATE stock SET onhand = IF(branch = 'Korvash', '4', '2') WHERE stockcode = 'CF001'"));
    const qint64 id = assigned();
    // Here the status changes before the request is opened, so seen and stored agree and the
    // passed receipt turns Damaged into Completed.
    update("stockman", id, {{"status1", "Damaged"}});
    open(id, "Dravell");
    s.Button563.click();
    tick(QualityOnly);
    s.Button565.click();
    EXPECT_EQ(column(id, "status1"), "Completed");
    EXPECT_EQ(onHand("Pine Coffin", "Dravell"), "3");
}

// After the first save the panel stands for the stored request and shows its number, so the second
// press finds nothing new to insert or stamp.
TEST_F(TransferRequestTest, save_pressed_again_on_a_new_request_stores_it_once)
{
    launch("Head Office");
    s.Button558.click();
    s.ComboBox251.focus();
    s.ComboBox251.choose("Korvash");
    // Leaving the sending branch box fills the item list from which the coffin is then chosen.
    s.Edit751.focus();
    s.ComboBox252.choose("Dravell");
    s.ComboBox250.choose("Pine Coffin");
    s.Edit751.type("1");
    s.Memo30.type("For the Dube family, Saturday 10:00");
    s.Button560.click();
    s.Button560.click();
    const auto stored = [&](const char* sql) {
        data::Query q(db(), QString::fromLatin1(sql));
        q.open();
        return q.field(0).asString();
    };
    EXPECT_EQ(rowCount("stockman"), 1);
    // Saving the same text again would otherwise add a second stamp beneath the first.
    EXPECT_EQ(stored("SELECT comment FROM stockman"),
              "For the Dube family, Saturday 10:00\r\nThandiwe 15/03/2018 09:00:05")
        << "stamped once";
    EXPECT_EQ(s.TransferNr.caption(), stored("SELECT tranid FROM stockman"));
}

// Only Korvash has oak coffins, so there is no row at Dravell to add to. The receipt fails as a
// whole: no signature, the status still Waiting, the sender still at 3 and the unit not moved.
TEST_F(TransferRequestTest, a_receipt_at_a_branch_without_the_item_shows_the_error_and_writes_nothing)
{
    const qint64 id = assigned("Oak Coffin");
    open(id, "Dravell");
    s.Button563.click();
    tick(QualityOnly);
    s.Button565.click();
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors().front().contains("Oak Coffin")) << desktop.errors().front().toStdString();
    EXPECT_EQ(column(id, "recuser"), "");
    EXPECT_EQ(column(id, "status1"), "Waiting");
    EXPECT_EQ(onHand("Oak Coffin", "Korvash"), "3");
    EXPECT_EQ(unitBranch("K1"), "Korvash");
    EXPECT_TRUE(s.Panel167.visible()) << "the ticks stay for another try";
}

// One button serves two steps: the first press opens an empty box and turns the caption to "Save",
// the second stores the text and turns it back.
TEST_F(TransferRequestTest, update_comments_adds_text_with_its_stamp_and_an_empty_box_writes_nothing)
{
    const qint64 id = request("Pine Coffin", "Korvash", "Dravell");
    update("stockman", id, {{"comment", "First note\r\nLerato Manager 01/03/2018 08:30:15"}});
    open(id);
    EXPECT_TRUE(s.Memo30.readOnly());
    EXPECT_FALSE(s.Memo31.visible());
    // Two empty rounds show that the button returns to its first state each time and that no bare
    // stamp is added.
    for (int round = 0; round < 2; ++round) {
        s.Button561.click();
        EXPECT_TRUE(s.Memo31.visible());
        EXPECT_EQ(s.Button561.caption(), "Save");
        s.Button561.click();
        EXPECT_FALSE(s.Memo31.visible());
        EXPECT_EQ(s.Button561.caption(), "Update Comments");
    }
    EXPECT_EQ(column(id, "comment"), "First note\r\nLerato Manager 01/03/2018 08:30:15");
    s.Button561.click();
    s.Memo31.type("Driver delayed");
    s.Button561.click();
    // New text goes after the old on a row of its own, followed by its own stamp; the earlier note
    // and its stamp stay unchanged.
    EXPECT_EQ(column(id, "comment"),
              "First note\r\nLerato Manager 01/03/2018 08:30:15\r\nDriver delayed\r\nThandiwe 15/03/2018 09:00:05");
}

} // namespace
