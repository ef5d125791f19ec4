// "Search" by the deceased's identity number against the real server: the
// numbers not looked up, the order made from an accepted cash-funeral claim
// and found again, the whole order opened so that a Save keeps it, the late
// fee, a member's balance, the search's stock check and its action panel.

#include "support/atonce.h"
#include "support/mainwindowfixture.h"
#include "tombstones/marketing.h"
#include "tombstones/steprules.h"
#include "tombstones/stonesearch.h"
#include "tombstones/tombstonescreen.h"

#include <gtest/gtest.h>

#include <array>
#include <mutex>
#include <set>

namespace {

using testsupport::Cell;

// Thirteen characters, the length the search accepts. The first six digits are the birth date as
// year, month and day: 800101 gives the 01/01/1980 expected in the new order.
const QString Id = QStringLiteral("8001015009087");

/** The tombstone screen of Ann Smith at head office, every right, on 15 March 2024. */
class StoneSearch : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        // Written before the sign-in, so that the branch row is there by the time the screen
        // opens.
        insert("branch", {{"branchname", "Head Office"}, {"tombinv", "120"}});
        signIn(params(), QStringLiteral("Ann Smith"), QStringLiteral("Head Office"));
        s.TombStClick();
        ASSERT_TRUE(s.TombPan.visible());
    }

    // Funeral dates are counted back from this day, so the 366-day and 97-day cases hold only
    // while the screen works with the same date.
    QDate today() const { return QDate(2024, 3, 15); }

    /** An accepted cash-funeral claim for the identity number. */
    qint64 claim(const QString& id, std::initializer_list<Cell> more = {})
    {
        std::vector<Cell> cells{{"DeceasedId", id},        {"cashfuneral", 1},          {"ClaimStatus", "Accepted"},
                                {"DateOfDeath", QDate(2023, 5, 7)}, {"DeceasedIni", "T"}, {"DeceasedSur", "Mokoena"},
                                {"tombnr", "ST003"},       {"ClaimSur", "Lindiwe Dube"}, {"claimtel", "0821234567"},
                                {"LidNo", "20000002"}};
        // Replaces the value of a column already in the list above, as {"cashfuneral", 0} does
        // with the 1. A column that is not in that list is dropped without a message, so a test
        // that needs a new one must first add it to the defaults.
        for (const Cell& c : more)
            for (Cell& d : cells)
                if (d.column == c.column)
                    d = c;
        return insertAll("claims", cells);
    }

    // Goes through the edit box and the button as a user would, so the length check, the audit
    // entry and the opening of the order all take part.
    void search(const QString& id)
    {
        s.Edit441.setText(id);
        s.Button224.click();
    }

    QString column(qint64 tranid, const char* name)
    {
        // A column name cannot be a bound parameter, so it is put into the text between backticks;
        // the key is bound. NULL comes back as "<null>", which keeps a column never written apart
        // from one holding an empty string.
        data::Query q(db(), QStringLiteral("SELECT `%1` FROM tombstone WHERE tranid = :id").arg(QString::fromLatin1(name)));
        q.bind("id", tranid).open();
        return q.field(0).isNull() ? QStringLiteral("<null>") : q.field(0).asString();
    }

    /** The one order of the identity number. */
    qint64 orderOf(const QString& id)
    {
        data::Query q(db(), QStringLiteral("SELECT tranid FROM tombstone WHERE decid = :id"));
        q.bind("id", id).open();
        // This makes the helper a check as well: no order or a second one for the number fails the
        // test, and some callers use it for that alone.
        EXPECT_EQ(q.recordCount(), 1);
        return q.field(0).asInt64();
    }

    tombstones::TombstoneScreen& s = *form.Tombstones;
};

// The first two claims would qualify but for their numbers of 12 and 14 characters. The other two
// have a valid length and each fails one condition, the cash-funeral mark or the accepted status.
TEST_F(StoneSearch, numbers_not_of_13_characters_and_claims_that_make_no_order_are_not_found)
{
    claim(QStringLiteral("800101500908"));
    claim(QStringLiteral("80010150090871"));
    claim(QStringLiteral("7001015009083"), {{"cashfuneral", 0}});
    claim(QStringLiteral("6001015009085"), {{"ClaimStatus", "Waiting"}});
    for (const char* id : {"800101500908", "80010150090871", "7001015009083", "6001015009085"}) {
        SCOPED_TRACE(id);
        search(QString::fromLatin1(id));
        EXPECT_TRUE(s.Label1694.visible());
        EXPECT_EQ(s.Label1694.caption(), "ID Not Found !");
        EXPECT_FALSE(s.pageOne.StoneDet.visible());
        EXPECT_EQ(auditCount(QStringLiteral("Tombstone search not found : ") + QString::fromLatin1(id)), 1);
        // The label stays up after a failed search, so it is hidden here to make the next round
        // prove that its own search showed it.
        s.Label1694.hide();
    }
    // A refused search must not leave a half-made order behind either.
    EXPECT_EQ(rowCount(QStringLiteral("tombstone")), 0);
}

TEST_F(StoneSearch, an_accepted_cash_funeral_becomes_an_order_waiting_to_be_claimed_and_is_found_again)
{
    claim(Id);
    // A second accepted claim for the same number. The order is expected to hold the stone and
    // claimant of the first one, ST003 and not ST010.
    claim(Id, {{"tombnr", "ST010"}, {"ClaimSur", "Second Claimant"}});
    search(Id);
    const qint64 id = orderOf(Id);
    // Steps not yet taken hold the word "None", while "<null>" marks columns the new order leaves
    // unset. DateFun repeats the date of death, and ismemb takes the claim's LidNo, not the "Y"
    // that the balance test uses for a member's order.
    const std::pair<const char*, const char*> written[] = {
        {"Deceased", "T Mokoena"},  {"StoneNr", "ST003"},        {"DateDeath", "07/05/2023"},
        {"DateFun", "07/05/2023"},  {"StoneName", "T Mokoena"},  {"StoneDate1", "01/01/1980"},
        {"StoneDate2", "07/05/2023"}, {"ArrangeName", "Lindiwe Dube"}, {"ArrangeContact", "0821234567"},
        {"AuthName", "None"},       {"StoneCut", "None"},         {"StoneErect", "None"},
        {"InvAmount", "0"},         {"stonedone", "None"},        {"decid", "8001015009087"},
        {"ismemb", "20000002"},     {"membstone", "ST003"},       {"layb", "N"},
        {"transname", "None"},      {"docrecwho", "None"},        {"funname", "None"},
        {"retname", "None"},        {"reusewho", "None"},         {"Claimed", "None"},
        {"Purchaser", "<null>"},    {"AuthNo", "<null>"},         {"balance", "<null>"},
        {"user", "<null>"},         {"ClaimDate", "<null>"},
    };
    for (const auto& [name, value] : written)
        EXPECT_EQ(column(id, name), value) << name;

    EXPECT_TRUE(s.pageOne.StoneDet.visible());
    EXPECT_FALSE(s.Label1694.visible());
    // The search that makes the order also opens it, so no second click is needed.
    EXPECT_EQ(s.StoneRow, id);
    EXPECT_EQ(s.pageOne.StoneDec.text(), "T Mokoena");
    EXPECT_EQ(s.Actions.ClaimUser.text(), "None");
    EXPECT_TRUE(s.Actions.ClaimNow.enabled());
    EXPECT_EQ(auditCount(QStringLiteral("Tombstone search found : ") + Id), 1);
    // An order opened through the search is logged as found and not also as opened.
    EXPECT_EQ(auditCount(QStringLiteral("Tombstone opened : T Mokoena")), 0);

    // Listed as not yet claimed; the second search opens it and makes nothing.
    s.pageOne.Button6.click();
    s.WaitClaim.click();
    EXPECT_EQ(s.StoneGrid.cell(0, 1), QString::number(id));
    search(Id);
    // Fails if the second search made another order from the claims, which are still accepted.
    EXPECT_EQ(orderOf(Id), id);
    EXPECT_EQ(s.StoneRow, id);
    EXPECT_EQ(auditCount(QStringLiteral("Tombstone search found : ") + Id), 2);
}

// A two-digit year above this year's two digits belongs to the 1900s, else to the 2000s. In 2055,
// 56 is above 55 and gives 1956; in 2056 it no longer is and gives 2056. In 2024, 24 gives 2024
// and 25 gives 1925.
TEST_F(StoneSearch, the_birth_date_takes_its_century_from_this_year)
{
    const struct
    {
        const char* id;
        int year;
        const char* birth;
    } cases[] = {
        {"5603145009087", 2000, "1956/03/14"}, {"5603145009087", 2024, "1956/03/14"},
        {"5603145009087", 2055, "1956/03/14"}, {"5603145009087", 2056, "2056/03/14"},
        {"2403145009087", 2024, "2024/03/14"}, {"2503145009087", 2024, "1925/03/14"},
        {"0012315009087", 2024, "2000/12/31"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tombstones::BirthDateFromId(QString::fromLatin1(c.id), QDate(c.year, 6, 1)), c.birth)
            << c.id << " in " << c.year;

    // A number whose digits are no real date still makes the order, without a birth date.
    claim(QStringLiteral("8013015009087"));
    // The digits 801301 would be month 13. The search must neither report an error nor refuse the
    // order, but leave StoneDate1 NULL.
    search(QStringLiteral("8013015009087"));
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    EXPECT_EQ(column(orderOf(QStringLiteral("8013015009087")), "StoneDate1"), "<null>");
}

// Save writes the screen's fields back to the row, so a column that the search did not load would
// be lost by an untouched Save.
TEST_F(StoneSearch, a_save_after_a_search_keeps_the_costing_wording_and_hot_number)
{
    insert("stock", {{"stockcode", "ST003"}, {"branch", "Head Office"}, {"onhand", "5"}, {"SellPrice", "2500"}});
    // The amounts agree with each other: 2500 + 800 + 45 + 300 = 3645, the InvAmount. The funeral
    // is 30 days back, well short of the late fee's limit, so no fee comes into play.
    const qint64 id = insertAll(
        "tombstone",
        {{"decid", Id},           {"Deceased", "Thandi Mokoena"}, {"StoneNr", "ST003"},     {"AuthNo", "TR5521"},
         {"hotnr", "HOT12345"},   {"Claimed", "Sipho Ndlovu"},    {"Purchaser", "Lerato Dube"},
         {"PurTelC", "0821234567"}, {"yard", "Private"},          {"Destination", "Branch"}, {"roadacc", "Tar road"},
         {"stoneam", "2500"},     {"curbam", "800"},              {"wordam", "45"},         {"addwork", "Vase"},
         {"addworkam", "300"},    {"InvAmount", "3645"},          {"StoneName", "Thandi Mokoena"},
         {"StoneMess", "Rest in peace"}, {"stonemess2", "Beloved mother"}, {"wordbase", "1950 - 2023"},
         {"wordpill", "Mama"},    {"ordpay", "Client"},           {"pastord", "PO881"},     {"workplan", "Polish first"},
         {"gpss", "25.7461"},     {"odoest", "42"},               {"DateFun", today().addDays(-30)}});
    search(Id);
    ASSERT_EQ(s.StoneRow, id);
    // Three samples from different parts of the screen show that the whole order was loaded before
    // anything is saved.
    EXPECT_EQ(s.pageOne.Edit813.text(), "HOT12345");
    EXPECT_EQ(s.pageOne.Edit494.text(), "2500");
    EXPECT_EQ(s.SidePanels.Memo4.text(), "Polish first");
    // The two clicks lead through both pages to the save, seen below in the closed detail and the
    // "Tombstone updated" entry.
    s.pageOne.Button214.click();
    s.pageTwo.Button8.click();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    EXPECT_FALSE(s.pageOne.StoneDet.visible());
    // Looks for columns that the save turned into NULL; the exact values of three of them are
    // compared after the loop.
    for (const char* name : {"hotnr", "AuthNo", "stoneam", "curbam", "wordam", "addwork", "addworkam", "InvAmount",
                             "StoneName", "StoneMess", "stonemess2", "wordbase", "wordpill", "ordpay", "pastord",
                             "workplan", "gpss", "odoest", "Purchaser", "Claimed"})
        EXPECT_NE(column(id, name), "<null>") << name;
    EXPECT_EQ(column(id, "hotnr"), "HOT12345");
    EXPECT_EQ(column(id, "stonemess2"), "Beloved mother");
    EXPECT_EQ(column(id, "curbam"), "800");
    EXPECT_EQ(auditCount(QStringLiteral("Tombstone updated : Thandi Mokoena")), 1);
}

TEST_F(StoneSearch, the_late_fee_of_st003_and_st046_is_shown_once_the_funeral_is_over_366_days_back)
{
    insertCodes(46, 1, {"st003", "st046", "st010"});
    // Gives each stone a fee text of its own, so the expected value also tells which row was read.
    exec(QStringLiteral("UPDATE generics SET BranchDesc = CONCAT('fee-', GenericDescriptionENG) WHERE GenGroupID = 46"));
    // The limit is strict: 366 days back shows nothing, 367 shows the fee. ST010 has a fee row too
    // but gets none, and "st003" gets none even at 400 days, because the order's stone number is
    // compared with its case although the codes are in lower case.
    const struct
    {
        const char* stone;
        int daysBack;
        const char* fee;
    } cases[] = {
        {"ST003", 366, ""}, {"ST003", 367, "fee-st003"}, {"ST046", 366, ""},
        {"ST046", 367, "fee-st046"}, {"ST010", 367, ""}, {"st003", 400, ""},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stone) + " " + std::to_string(c.daysBack));
        // Eleven fixed digits and a two-digit counter make 13 characters. Each case needs its own
        // number, since the orders of earlier cases stay in the table and the search goes by that
        // number.
        const QString id = QStringLiteral("80010150090%1").arg(n++, 2, 10, QLatin1Char('0'));
        const qint64 order = insert("tombstone", {{"decid", id}, {"Deceased", "Thandi Mokoena"}, {"StoneNr", c.stone},
                                                  {"DateFun", today().addDays(-c.daysBack)}, {"latefee", "77"}});
        search(id);
        EXPECT_EQ(s.pageTwo.Edit623.text(), c.fee);
        // The fee is only displayed: the stored 77 is neither shown in the box nor overwritten.
        EXPECT_EQ(column(order, "latefee"), "77");
    }
}

TEST_F(StoneSearch, a_members_balance_counts_the_months_to_the_first_anniversary)
{
    insert("stock", {{"stockcode", "ST003"}, {"branch", "Head Office"}, {"onhand", "5"}, {"SellPrice", "2999"}});
    // The price with cents serves the last check of this test alone.
    insert("stock", {{"stockcode", "ST010"}, {"branch", "Head Office"}, {"onhand", "5"}, {"SellPrice", "2999.50"}});
    // In the first case 97 / 30.4375 is 3.19, so three whole months count, and the balance is
    // three tenths of the price: 2999 x 3 / 10 = 899.7. In the others the 500 stored beforehand
    // has to survive, which shows that no balance was written.
    const struct
    {
        const char* id;
        const char* ismemb;
        QDate death;
        const char* stone;
        const char* balance; // stored and shown afterwards
    } cases[] = {
        // The anniversary 97 days ahead: 3 months of 30.4375 days.
        {"8001015009001", "Y", QDate(2023, 6, 20), "ST003", "899.7"},
        // 17 days ahead: no whole month, nothing written.
        {"8001015009002", "Y", QDate(2023, 4, 1), "ST003", "500"},
        // The anniversary passed.
        {"8001015009003", "Y", QDate(2023, 3, 1), "ST003", "500"},
        // Not a member's order, or no stock row for its stone.
        {"8001015009004", "20000002", QDate(2023, 6, 20), "ST003", "500"},
        {"8001015009005", "Y", QDate(2023, 6, 20), "ST046", "500"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const qint64 order = insert("tombstone", {{"decid", c.id}, {"Deceased", "Thandi Mokoena"}, {"StoneNr", c.stone},
                                                  {"ismemb", c.ismemb}, {"DateDeath", c.death}, {"balance", "500"}});
        search(QString::fromLatin1(c.id));
        EXPECT_EQ(column(order, "balance"), c.balance);
        // The screen shows the balance as it stands after the calculation, not the one read before
        // it.
        EXPECT_EQ(s.pageOne.RecAmount.text(), c.balance);
        EXPECT_TRUE(s.pageOne.Button616.visible());
    }

    // A price that is no whole number ends the balance with the standard error message.
    const qint64 order = insert("tombstone", {{"decid", "8001015009006"}, {"StoneNr", "ST010"}, {"ismemb", "Y"},
                                              {"DateDeath", QDate(2023, 6, 20)}, {"balance", "500"}});
    search(QStringLiteral("8001015009006"));
    // Counts every message since the start of the test, so it also proves that none of the cases
    // above raised one.
    EXPECT_EQ(desktop.errors().size(), 1);
    // The failure comes before the write, so the old balance remains.
    EXPECT_EQ(column(order, "balance"), "500");
}

TEST_F(StoneSearch, the_search_counts_every_uncut_order_of_the_stone_for_head_office_workshop_and_finance)
{
    insert("stock", {{"stockcode", "ST003"}, {"branch", "Head Office"}, {"onhand", "2"}});
    insert("stock", {{"stockcode", "ST004"}, {"branch", "Head Office"}, {"onhand", "0"}});
    for (int i = 0; i < 2; ++i)
        insert("tombstone", {{"Deceased", "Other"}, {"StoneNr", "ST003"}});
    // This order has a cutter's name and must not be counted: with it, three on hand would no
    // longer be enough in the Workshop case.
    insert("tombstone", {{"Deceased", "Cut"}, {"StoneNr", "ST003"}, {"StoneCut", "Piet Botha"}});
    insert("tombstone", {{"decid", Id}, {"Deceased", "Thandi Mokoena"}, {"StoneNr", "ST003"}});
    insert("tombstone", {{"decid", "7001015009083"}, {"Deceased", "Sipho Ndlovu"}, {"StoneNr", "ST004"}});
    insert("tombstone", {{"decid", "6001015009085"}, {"Deceased", "Lerato Dube"}, {"StoneNr", "ST099"}});

    // ST004 has a stock row with nothing on hand and ST099 has no row at all; both give the same
    // warning. The last case repeats the ST004 order from another branch, where the warning stays
    // away.
    const struct
    {
        const char* branch;
        QString id;
        int onhand;
        const char* warning;
    } cases[] = {
        // Two uncut orders besides this one, none authorised: two on hand are not enough, three are.
        {"Head Office", Id, 2, "Not enough stock for this stone !"},
        {"Workshop", Id, 3, ""},
        {"Finance", QStringLiteral("7001015009083"), 0, "This stone is not in stock !"},
        {"Head Office", QStringLiteral("6001015009085"), 0, "This stone is not in stock !"},
        {"Korvash", QStringLiteral("7001015009083"), 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.branch) + " " + c.id.toStdString());
        // Changes the ST003 row only. The number on hand therefore matters just for the cases that
        // search Id; ST004 keeps its 0.
        exec(QStringLiteral("UPDATE stock SET onhand = '%1' WHERE stockcode = 'ST003'").arg(c.onhand));
        // Set directly instead of signing in again, as the check takes the branch at the time of
        // the search.
        form.login.UserBranch = QString::fromLatin1(c.branch);
        search(c.id);
        EXPECT_EQ(s.pageOne.Label1690.visible(), *c.warning != '\0');
        if (*c.warning) {
            EXPECT_EQ(s.pageOne.Label1690.caption(), c.warning);
        }
    }
}

TEST_F(StoneSearch, two_workstations_searching_one_number_at_once_make_one_order_and_one_follow_up)
{
    // Whether the two calls overlap depends on timing, so one round could pass by luck; ten make a
    // clash more likely to show.
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        // Both tables are emptied, so that each round starts with one claim and no order and the
        // two calls compete to make it.
        exec("DELETE FROM tombstone");
        exec("DELETE FROM claims");
        claim(Id);
        // Both calls have to succeed, also the one that finds the order already made, since either
        // workstation goes on to open it.
        EXPECT_EQ(testsupport::CountAtOnce(params(), 2, [&](data::Connection& own, int) {
                      return tombstones::CreateOrderFromClaim(own, Id, today());
                  }),
                  2);
        // Called for its check that exactly one order exists; the key is not needed.
        orderOf(Id);
    }
    search(Id);
    EXPECT_EQ(s.StoneRow, orderOf(Id)) << "the search finds it";

    // Two workstations choosing one funeral on the marketing list: one follow-up, its key for both.
    const qint64 funeral = insert("funeral", {{"DecName", "Thandi Mokoena"}});
    // The two calls run at the same time and std::set is not made for concurrent inserts.
    std::mutex m;
    std::set<qint64> keys;
    EXPECT_EQ(testsupport::CountAtOnce(params(), 2, [&](data::Connection& own, int) {
                  // Called before the lock is taken. Holding the lock here would make the calls
                  // run one after the other and hide the race being tested.
                  const qint64 key = tombstones::FirstFollowUp(own, funeral);
                  std::lock_guard lock(m);
                  keys.insert(key);
                  return key > 0;
              }),
              2);
    // Both workstations got the same key, and the row count below shows that no spare follow-up
    // was left behind.
    EXPECT_EQ(keys.size(), 1u);
    EXPECT_EQ(rowCount("tombmark"), 1);
}

TEST_F(StoneSearch, the_action_panel_after_a_search_shows_the_columns_as_stored)
{
    using tombstones::StepColumns;
    // The same rights serve every case, so that a difference in what is offered comes from the
    // columns alone.
    const QString all = testsupport::rightsWith({30, 31, 32, 100});
    // Each state below copies an earlier one and changes a few columns, so a change here reaches
    // all the later states.
    StepColumns claimed;
    claimed.claimed = QStringLiteral("Sipho Ndlovu");
    claimed.claimDate = QDate(2024, 3, 1);
    StepColumns claimedY = claimed;
    claimedY.claimed = QStringLiteral("Y");
    StepColumns cut = claimed;
    cut.authName = QStringLiteral("Piet Botha");
    cut.stoneCut = QStringLiteral("Piet Botha");
    cut.stoneDone = QStringLiteral("N");
    StepColumns done = cut;
    done.stoneDone = QStringLiteral("Piet Botha");
    // Six characters: enough to count as inspected and to offer Erect / Collect, but Transport
    // stays closed, while the ten-character name in `done` opens it.
    StepColumns shortDone = cut;
    shortDone.stoneDone = QStringLiteral("Piet B");
    StepColumns transported = done;
    transported.transName = QStringLiteral("Piet Botha");

    const struct
    {
        const char* state;
        StepColumns columns;
        // The names expected in the panel. The stored "N" of the cut state is expected as "None",
        // whereas a claim stored as "Y" is shown as it is.
        QString claimName, doneName;
        // Claim, Authorize, Cut, Done, Transport, Erect / Collect.
        std::array<bool, 6> offered;
    } cases[] = {
        {"unclaimed", StepColumns{}, "None", "None", {true, false, false, false, false, false}},
        {"claimed", claimed, "Sipho Ndlovu", "None", {false, true, false, false, false, false}},
        {"claimed as Y", claimedY, "Y", "None", {false, false, false, false, false, false}},
        {"cut", cut, "Sipho Ndlovu", "None", {false, false, false, true, false, false}},
        {"done", done, "Sipho Ndlovu", "Piet Botha", {false, false, false, false, true, true}},
        {"done by a short name", shortDone, "Sipho Ndlovu", "Piet B", {false, false, false, false, false, true}},
        {"transported", transported, "Sipho Ndlovu", "Piet Botha", {false, false, false, false, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        // Works from the columns passed in, without a stored order or a search, so the states can
        // be compared directly.
        const tombstones::ActionPanelState p =
            tombstones::ActionPanelAfterSearch(c.columns, all, QStringLiteral("Head Office"), QDate(2024, 3, 15));
        EXPECT_EQ(p.claim.name, c.claimName);
        EXPECT_EQ(p.done.name, c.doneName);
        const std::array<bool, 6> offered{p.claim.offered, p.authorise.offered, p.cut.offered,
                                          p.done.offered,  p.transport.offered, p.erect.offered};
        EXPECT_EQ(offered, c.offered);
        // The length of the stored text decides, not the name shown: "N" has one character and is
        // not inspected, the six-character name is.
        EXPECT_EQ(p.inspected, c.columns.stoneDone.size() >= 6);
    }

    // On the screen: the names without dates, and the done row's "None" between cut and done.
    insert("tombstone", {{"decid", Id}, {"Deceased", "Thandi Mokoena"}, {"StoneNr", "ST003"}, {"AuthNo", "TR5521"},
                         {"Claimed", "Sipho Ndlovu"}, {"ClaimDate", QDate(2024, 3, 1)}, {"AuthName", "Piet Botha"},
                         {"AuthDate", QDate(2024, 3, 2)}, {"StoneCut", "Piet Botha"}, {"stonedone", "N"}});
    // The same rules once more from a stored row through the search, for an order that is cut but
    // has "N" in stonedone.
    search(Id);
    EXPECT_EQ(s.Actions.ClaimUser.text(), "Sipho Ndlovu");
    EXPECT_EQ(s.Actions.AuthName.text(), "Piet Botha");
    EXPECT_EQ(s.Actions.CutName.text(), "Piet Botha");
    // The "N" reads as "None" here too, so the done step counts as still open.
    EXPECT_EQ(s.Actions.Edit205.text(), "None");
    EXPECT_TRUE(s.Actions.SelStoneCut.checked());
    EXPECT_TRUE(s.Actions.BlastStone.enabled());
    EXPECT_TRUE(s.Actions.Button280.enabled());
}

} // namespace
