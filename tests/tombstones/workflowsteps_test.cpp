// The workflow steps of an order against the real server: the action
// panel as an opening sets it for each state and right, the questions and
// what "OK" writes with and without the step's right, the cut's stock moves
// (once per cut, also at two workstations at once) and the delivery slips.

#include "print/printers.h"
#include "print/printqueues.h"
#include "print/recordingcanvas.h"
#include "support/atonce.h"
#include "support/mainwindowfixture.h"
#include "support/printserver.h"
#include "support/recordedqueues.h"
#include "tombstones/deliveryslips.h"
#include "tombstones/steprules.h"
#include "tombstones/tombstonescreen.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using testsupport::Cell;
using tombstones::Step;

using testsupport::RecordedQueues;

/** The tombstone screen of Ann Smith at head office on 15 March 2024, the slip logo in the program folder. */
class TombstoneSteps : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    // Runs the base set-up first, then seeds the two branches before signing in at one of them,
    // and opens the tombstone screen last, once the logo and the print queues are in place.
    void SetUp() override
    {
        DbTest::SetUp();
        // A failed ASSERT inside DbTest::SetUp() only returns from that function, so it is checked
        // here. Otherwise the inserts below would run without a working database.
        if (HasFatalFailure())
            return;
        // Head Office's 120 is the next invoice number an authorisation should take. Korvash's 900
        // is there to show up if the number were ever read from the wrong branch.
        insert("branch", {{"branchname", "Head Office"}, {"tombinv", "120"}});
        insert("branch", {{"branchname", "Korvash"}, {"tombinv", "900"}});
        signIn(params(), QStringLiteral("Ann Smith"), QStringLiteral("Head Office"));
        writePicture(testsupport::kProgramFolder + QStringLiteral("/tarvik.BMP"), Qt::black);
        // The form takes ownership of the queues, and the raw pointer is kept so that tests can
        // read the recorded jobs. It is valid only while form.printQueues still holds this object,
        // so a test that swaps the queues must not use it.
        auto queues = std::make_unique<RecordedQueues>();
        recorded = queues.get();
        form.printQueues = std::move(queues);
        // Printers is built on a reference to the queues, so it has to be made after the move and
        // made again whenever form.printQueues is replaced.
        form.printers = std::make_unique<print::Printers>(*form.printQueues);
        s.TombStClick();
        ASSERT_TRUE(s.TombPan.visible());
    }

    // The fixed day that the expected texts rely on, such as "15/03/2024" for an authorisation.
    // The day limits are counted from it too: addDays(-22) is 22 February 2024.
    QDate today() const { return QDate(2024, 3, 15); }

    /** A stored order with a TR number, unclaimed unless the cells say otherwise. */
    qint64 order(std::initializer_list<Cell> cells)
    {
        // The cells passed in win: a default is added only when its column is not among them, so
        // no column is named twice in the insert. order({{"StoneNr", "ST007"}}) keeps ST007 and
        // gains the other five defaults. Step columns such as "Claimed" get no default here and
        // are left out of the cells.
        std::vector<Cell> all(cells);
        for (Cell d : {Cell{"Deceased", "Thandi Mokoena"}, Cell{"Branch", "Korvash"}, Cell{"StoneNr", "ST003"},
                       Cell{"AuthNo", "TR5521"}, Cell{"hotnr", "HOT12345"}, Cell{"ErectDate", today()}})
            if (std::none_of(all.begin(), all.end(), [&](const Cell& c) { return c.column == d.column; }))
                all.push_back(d);
        return insertAll("tombstone", all);
    }

    // Selects an order as a click in the grid would: the tranid goes into the first column of row
    // 1, then the selection handler is called. The check on StoneRow proves the screen took up
    // this order. Being an ASSERT in a helper, it ends the helper and not the calling test.
    void open(qint64 tranid)
    {
        s.StoneGrid.setCell(0, 1, QString::number(tranid));
        s.StoneGridSelectCell(0, 1);
        ASSERT_EQ(s.StoneRow, tranid);
    }

    /** Opens an order and its action panel, as "Action" on the detail page does. */
    void openActions(qint64 tranid)
    {
        open(tranid);
        s.pageOne.Button275.click();
        ASSERT_TRUE(s.Actions.Panel115.visible());
    }

    // Reads one column afresh from the database, so tests see what was written and not what the
    // screen shows. A missing row and a NULL come back as two different markers, so neither can
    // pass for an empty text.
    QString column(qint64 tranid, const char* name)
    {
        // A bound parameter cannot stand for a column name, so the name is put into the SQL text.
        // Callers pass literals from this test file, while the id is bound.
        data::Query q(db(), QStringLiteral("SELECT `%1` FROM tombstone WHERE tranid = :id").arg(QString::fromLatin1(name)));
        q.bind("id", tranid).open();
        if (q.eof())
            return QStringLiteral("<no order>");
        return q.field(0).isNull() ? QStringLiteral("<null>") : q.field(0).asString();
    }

    // Returns the figure as text, because the tests compare it with strings. A missing stock row
    // gives "<no row>", which differs from an empty onhand.
    QString onhand(const char* code, const char* branch = "Head Office")
    {
        data::Query q(db(), QStringLiteral("SELECT onhand FROM stock WHERE stockcode = :c AND branch = :b"));
        q.bind("c", code).bind("b", branch).open();
        return q.eof() ? QStringLiteral("<no row>") : q.field(0).asString();
    }

    // Reads the field without testing for an empty result, so the Head Office row must still
    // exist. A test that deletes the branch has to call this before the delete.
    QString tombinv()
    {
        data::Query q(db(), QStringLiteral("SELECT tombinv FROM branch WHERE branchname = 'Head Office'"));
        q.open();
        return q.field(0).asString();
    }

    /** The moves of the journal, one "code amount on-hand" a row, in order. */
    QStringList moves()
    {
        // Ordering by tranid gives the moves in the order they were written, so a test can compare
        // the whole list. A row reads like "ST003 -1 4": code, amount and the stock left
        // afterwards.
        data::Query q(db(), QStringLiteral("SELECT stockcode, moveamount, stockonhand FROM stockmove ORDER BY tranid"));
        q.open();
        QStringList out;
        for (data::Query& r : q.rows())
            out << r.field(0).asString() + ' ' + r.field(1).asString() + ' ' + r.field(2).asString();
        return out;
    }

    /** The step buttons offered, by caption, "Received" aside. */
    QStringList offered()
    {
        // The captions come out in the fixed order of the buttons below, not in the order of the
        // expected texts. With both enabled, "Erect / Collect" precedes "Re-Use" because ErectNow
        // is listed before Button282. Only enabled() counts here, not whether the panel is
        // visible.
        QStringList out;
        for (ui::Button* b : {&s.Actions.ClaimNow, &s.Actions.AuthNow, &s.Actions.CutNow, &s.Actions.BlastStone,
                              &s.Actions.Button279, &s.Actions.ErectNow, &s.Actions.Button281, &s.Actions.Button282})
            if (b->enabled())
                out << b->caption();
        return out;
    }

    // Replaces the rights of the signed-in user as a whole. The buttons are set when an order is
    // opened, so call this before open() if the test looks at which steps are offered.
    void withRights(std::initializer_list<int> positions) { form.login.SecureString = testsupport::rightsWith(positions); }

    // Bound while the fixture is being constructed, before SetUp() runs. This works because the
    // base MainWindow, and with it the form, is constructed before the members of this class.
    tombstones::TombstoneScreen& s = *form.Tombstones;
    RecordedQueues* recorded = nullptr;
};

// Opens each state once per right. An unclaimed order offers "Claim" with any of the four rights,
// while later steps appear only for their own right. The cases for 21 and 22 days lie on either
// side of the limit after which "Return to WS" is offered.
TEST_F(TombstoneSteps, each_state_offers_its_step_to_the_right_it_needs)
{
    // Each constant is the mark left by one step, so a case reads as the list of steps taken.
    // "passed" sets the erection date 22 days back, the first day on which a return is offered.
    const Cell claimed{"Claimed", "Sipho Ndlovu"}, authorised{"AuthName", "Sipho Ndlovu"},
        cut{"StoneCut", "Piet Botha"}, doneStone{"stonedone", "Piet Botha"}, transported{"transname", "Piet Botha"},
        passed{"ErectDate", today().addDays(-22)}, returned{"retname", "Piet Botha"};
    const struct
    {
        const char* state;
        std::vector<Cell> cells;
        // The buttons offered with right 30, 31, 32 and 100.
        QStringList with30, with31, with32, with100;
    } cases[] = {
        {"unclaimed", {}, {"Claim"}, {"Claim"}, {"Claim"}, {"Claim"}},
        {"claimed", {claimed}, {"Authorize"}, {}, {}, {}},
        {"authorised", {claimed, authorised}, {}, {"Cut"}, {}, {}},
        {"cut", {claimed, authorised, cut, {"stonedone", "N"}}, {}, {}, {"Done"}, {}},
        {"done", {claimed, authorised, cut, doneStone}, {}, {}, {}, {"Transport"}},
        {"transported", {claimed, authorised, cut, doneStone, transported}, {}, {}, {"Erect / Collect"}, {}},
        {"transported, 21 days after the date",
         {claimed, authorised, cut, doneStone, transported, {"ErectDate", today().addDays(-21)}},
         {}, {}, {"Erect / Collect"}, {}},
        {"transported, 22 days after the date",
         {claimed, authorised, cut, doneStone, transported, passed}, {}, {}, {"Erect / Collect"}, {"Return to WS"}},
        {"erected", {claimed, authorised, cut, doneStone, transported, passed, {"StoneErect", "Piet Botha"}}, {}, {}, {}, {}},
        {"returned", {claimed, authorised, cut, doneStone, transported, passed, returned},
         {}, {}, {"Erect / Collect", "Re-Use"}, {"Return to WS"}},
        {"re-used", {claimed, authorised, cut, doneStone, transported, passed, returned, {"reusewho", "Piet Botha"}},
         {}, {}, {"Erect / Collect"}, {"Return to WS"}},
    };
    for (const auto& c : cases) {
        // order() takes an initializer list and cannot be given the vector of a case, so the row
        // is put together here. ErectDate is added only if the case did not set its own, which
        // keeps the cases with 21 and 22 days intact.
        const qint64 id = insertAll("tombstone", [&] {
            std::vector<Cell> all = c.cells;
            for (Cell d : {Cell{"Deceased", "Thandi Mokoena"}, Cell{"StoneNr", "ST003"}, Cell{"AuthNo", "TR5521"}})
                all.push_back(d);
            if (std::none_of(all.begin(), all.end(), [](const Cell& x) { return x.column == "ErectDate"; }))
                all.push_back({"ErectDate", today()});
            return all;
        }());
        const std::pair<int, QStringList> byRight[] = {{30, c.with30}, {31, c.with31}, {32, c.with32}, {100, c.with100}};
        for (const auto& [right, expected] : byRight) {
            SCOPED_TRACE(std::string(c.state) + ", right " + std::to_string(right));
            // The order itself stays the same for the four rights. It is opened again each time
            // because the buttons are worked out at opening.
            withRights({right});
            open(id);
            EXPECT_EQ(offered(), expected);
            // "Received" depends on neither the state nor these four rights: no case fills
            // docrecwho, so the button stays enabled throughout.
            EXPECT_TRUE(s.Actions.Button280.enabled());
        }
    }
}

TEST_F(TombstoneSteps, the_name_fields_and_boxes_follow_the_step_columns)
{
    const qint64 id = order({{"Claimed", "Sipho Ndlovu"}, {"ClaimDate", QDateTime(QDate(2024, 3, 1), QTime(10, 5))},
                             {"AuthName", "Sipho Ndlovu"}, {"AuthDate", QDate(2024, 3, 2)},
                             {"stonedone", "N"}, {"StoneCut", "Piet Botha"}, {"CutDate", QDate(2024, 3, 4)},
                             {"retname", "Piet Botha"}, {"retdate", QDateTime(QDate(2024, 3, 9), QTime(8, 0))},
                             {"docrecwho", "Lerato Dube"}, {"docrecwhen", QDateTime(QDate(2024, 3, 3), QTime(8, 0))}});
    open(id);
    EXPECT_EQ(s.Actions.ClaimUser.text(), "Sipho Ndlovu 01/03/2024");
    EXPECT_EQ(s.Actions.AuthName.text(), "Sipho Ndlovu 02/03/2024");
    EXPECT_EQ(s.Actions.CutName.text(), "Piet Botha 04/03/2024");
    // "N" in stonedone means cut but not yet done. It is not taken for a person's name, so the
    // field shows "None" and CheckBox49 below stays clear.
    EXPECT_EQ(s.Actions.Edit205.text(), "None");
    EXPECT_EQ(s.Actions.Edit500.text(), "Lerato Dube 03/03/2024");
    // The return field joins name and date without a blank, unlike the other fields. The expected
    // text keeps it that way.
    EXPECT_EQ(s.Actions.Edit502.text(), "Piet Botha09/03/2024");
    EXPECT_EQ(s.Actions.Edit506.text(), "None");
    EXPECT_TRUE(s.Actions.StoneClaimed.checked());
    EXPECT_TRUE(s.Actions.SelStoneCut.checked());
    EXPECT_FALSE(s.Actions.CheckBox49.checked());
    EXPECT_FALSE(s.Actions.CheckBox423.checked());
    EXPECT_TRUE(s.Actions.CheckBox424.checked());
    // docrecwho is filled, so the documents count as received and the button is off.
    EXPECT_FALSE(s.Actions.Button280.enabled());
}

TEST_F(TombstoneSteps, a_reset_claim_reads_as_claimed_without_a_name_and_is_offered_authorisation)
{
    // Stores an explicit NULL, which is not the same as leaving "Claimed" out: order({}) gives an
    // order that can still be claimed, while this one reads as claimed already.
    const qint64 id = order({{"Claimed", data::null}});
    withRights({30});
    open(id);
    EXPECT_TRUE(s.Actions.StoneClaimed.checked());
    // The text is an empty name, a blank and the date. With no ClaimDate set the date shows as
    // 30/12/1899, the zero day of Delphi's date type.
    EXPECT_EQ(s.Actions.ClaimUser.text(), " 30/12/1899");
    EXPECT_EQ(offered(), QStringList{"Authorize"});
}

TEST_F(TombstoneSteps, erection_waits_for_a_hot_number_of_five_characters)
{
    // Four and five characters lie on either side of the limit. All the other columns are those of
    // a transported stone, so the hot number alone decides.
    for (const auto& [hot, erect] : {std::pair{"1234", false}, std::pair{"12345", true}}) {
        SCOPED_TRACE(hot);
        const qint64 id = order({{"Claimed", "Sipho Ndlovu"}, {"AuthName", "Sipho Ndlovu"}, {"StoneCut", "Piet Botha"},
                                 {"stonedone", "Piet Botha"}, {"transname", "Piet Botha"}, {"hotnr", hot}});
        open(id);
        s.pageOne.Button275.click();
        EXPECT_TRUE(s.Actions.Panel115.visible());
        EXPECT_EQ(s.Actions.ErectNow.enabled(), erect);
        EXPECT_EQ(s.Actions.ErectName.text(), erect ? "None" : "Obtain HOT nr first");
        s.Actions.Button276.click();
        EXPECT_FALSE(s.Actions.Panel115.visible());
    }
    // Both orders carry the same name and each was opened and closed once, so each audit text is
    // expected twice.
    EXPECT_EQ(auditCount(QStringLiteral("Tombstone action clicked : Thandi Mokoena")), 2);
    EXPECT_EQ(auditCount(QStringLiteral("Tombstone action closed : Thandi Mokoena")), 2);
}

// Asks each question first without the step's right, where "OK" must leave both the question and
// the row as they were, and then with it. "Done" is not in the table because it also needs the
// inspection box; each_step_leaves_its_row_of_the_panel_done covers it.
TEST_F(TombstoneSteps, ok_performs_the_step_asked_only_with_its_right)
{
    const struct
    {
        Step step;
        // A pointer to member, so that the table can name a button without having a panel; it is
        // applied to s.Actions in the loop.
        ui::Button tombstones::OrderActionPanel::*button;
        const char* question;
        // This is the right checked on "OK", which need not be the right that offers the button.
        // Transport is offered with 100 but confirmed with 32, and a re-use is offered with 32 but
        // confirmed with 30.
        int right; // 0: none needed
        const char* who;
        const char* when;
        // The columns an order needs beforehand, not its full history: transport, for instance,
        // sets only stonedone.
        std::vector<Cell> cells;
    } cases[] = {
        {Step::Claim, &tombstones::OrderActionPanel::ClaimNow, "Claim this stone now ?", 0, "Claimed", "ClaimDate", {}},
        {Step::Authorise, &tombstones::OrderActionPanel::AuthNow, "Authorize this stone now ?", 30, "AuthName",
         "AuthDate", {{"Claimed", "Sipho Ndlovu"}}},
        {Step::Cut, &tombstones::OrderActionPanel::CutNow, "This stone has been cut ?", 31, "StoneCut", "CutDate",
         {{"Claimed", "Sipho Ndlovu"}, {"AuthName", "Sipho Ndlovu"}}},
        {Step::Transport, &tombstones::OrderActionPanel::Button279, "This stone has been transported ?", 32,
         "transname", "transdate", {{"stonedone", "Piet Botha"}}},
        {Step::Erect, &tombstones::OrderActionPanel::ErectNow, "This stone has been erected / collected ?", 32,
         "StoneErect", "ErectedDate", {{"transname", "Piet Botha"}}},
        {Step::Return, &tombstones::OrderActionPanel::Button281, "This stone has been returned ?", 30, "retname",
         "retdate", {{"transname", "Piet Botha"}}},
        {Step::Reuse, &tombstones::OrderActionPanel::Button282, "This stone has been re-used ?", 30, "reusewho",
         "reusewhen", {{"retname", "Piet Botha"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.question);
        EXPECT_EQ(tombstones::QuestionFor(c.step), c.question);
        const qint64 id = insertAll("tombstone", [&] {
            std::vector<Cell> all = c.cells;
            all.push_back({"Deceased", "Thandi Mokoena"});
            all.push_back({"StoneNr", "ST009"});
            return all;
        }());
        openActions(id);
        // Remembered rather than assumed, because the column need not be NULL before the step is
        // taken.
        const QString before = column(id, c.who);
        ui::Button& button = s.Actions.*c.button;
        if (c.right != 0) {
            // Takes away just the one right and leaves the others, so a refusal can only come from
            // this right. Further down rightsWith() gives this right alone, which shows that it is
            // enough.
            form.login.SecureString = testsupport::rightsWithout({c.right});
            // Calls the handler directly, so the question appears whether or not the button is
            // enabled for this order and these rights.
            button.onClick();
            ASSERT_TRUE(s.Actions.ActNow.visible());
            EXPECT_EQ(s.Actions.Label326.caption(), c.question);
            s.Actions.StoneNext.click();
            EXPECT_TRUE(s.Actions.ActNow.visible());
            EXPECT_EQ(column(id, c.who), before);
            // The rights change while the question is still open. What counts is what the user
            // holds when "OK" is pressed.
            form.login.SecureString = testsupport::rightsWith({c.right});
        }
        button.onClick();
        EXPECT_EQ(s.Actions.Label326.caption(), c.question);
        s.Actions.StoneNext.click();
        EXPECT_FALSE(s.Actions.ActNow.visible());
        EXPECT_EQ(column(id, c.who), "Ann Smith");
        EXPECT_NE(column(id, c.when), "<null>");
    }
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    // The transport and the erection each printed their slip twice.
    ASSERT_EQ(recorded->jobs.size(), 4u);
    // Transport stands before erection in the table, so jobs 0 and 1 are its two copies and jobs 2
    // and 3 those of the erection. The total of four also shows that the refused attempts printed
    // nothing.
    EXPECT_EQ(recorded->jobs[0]->title, "Tombstone transport ST009, copy 1 of 2");
    EXPECT_EQ(recorded->jobs[3]->title, "Tombstone collection / erection ST009, copy 2 of 2");
}

// Takes one order from claim to receipt without reopening it, so each step has to update its own
// row of the panel and enable the next button by itself.
TEST_F(TombstoneSteps, each_step_leaves_its_row_of_the_panel_done)
{
    const qint64 id = order({});
    openActions(id);
    s.Actions.ClaimNow.click();
    s.Actions.StoneNext.click();
    EXPECT_FALSE(s.Actions.ClaimNow.enabled());
    // Right after the step the field holds the name alone. The date is added when the order is
    // opened again, as in "Sipho Ndlovu 01/03/2024".
    EXPECT_EQ(s.Actions.ClaimUser.text(), "Ann Smith");
    EXPECT_TRUE(s.Actions.StoneClaimed.checked());
    EXPECT_TRUE(s.Actions.AuthNow.enabled());

    s.Actions.AuthNow.click();
    s.Actions.StoneNext.click();
    EXPECT_EQ(s.Actions.AuthName.text(), "Ann Smith");
    EXPECT_TRUE(s.Actions.SelAuth.checked());
    EXPECT_TRUE(s.Actions.CutNow.enabled());
    // 120 is the tombinv of Head Office from SetUp(). It must reach both the detail page and the
    // row.
    EXPECT_EQ(s.pageOne.StoneInv.text(), "120");
    EXPECT_EQ(column(id, "InvNr"), "120");
    EXPECT_EQ(column(id, "AuthDate"), "15/03/2024");

    s.Actions.CutNow.click();
    s.Actions.StoneNext.click();
    // The cut writes "N" here, and that mark is what makes "Done" available.
    EXPECT_EQ(column(id, "stonedone"), "N");
    EXPECT_TRUE(s.Actions.BlastStone.enabled());

    // "Done" asks nothing until the stone is inspected.
    s.Actions.BlastStone.click();
    EXPECT_FALSE(s.Actions.ActNow.visible());
    // Ticking this box is the inspection: the same button that did nothing a moment ago now asks
    // its question.
    s.Actions.CheckBox423.click();
    s.Actions.BlastStone.click();
    EXPECT_EQ(s.Actions.Label326.caption(), "This stone has been completed ?");
    s.Actions.StoneNext.click();
    EXPECT_EQ(column(id, "stonedone"), "Ann Smith");
    EXPECT_EQ(s.Actions.Edit205.text(), "Ann Smith");
    EXPECT_TRUE(s.Actions.CheckBox49.checked());
    // Transport is offered after "Done" only for a name of more than five characters.
    EXPECT_TRUE(s.Actions.Button279.enabled());

    // "Received" writes at once, with no question and no "OK", and its field shows the date
    // straight away.
    s.Actions.Button280.click();
    EXPECT_EQ(column(id, "docrecwho"), "Ann Smith");
    EXPECT_EQ(s.Actions.Edit500.text(), "Ann Smith 15/03/2024");
    EXPECT_FALSE(s.Actions.Button280.enabled());

    // "Cancel" closes the question and writes nothing.
    s.Actions.Button279.click();
    s.Actions.CancelStoneNext.click();
    EXPECT_FALSE(s.Actions.ActNow.visible());
    // "None" is the text of a step column that has not been taken, so the cancelled transport left
    // no trace.
    EXPECT_EQ(column(id, "transname"), "None");
}

// The order is deleted after its panel was opened, as if from another workstation. "OK" must then
// neither bring the row back nor use up an invoice number.
TEST_F(TombstoneSteps, a_missing_order_is_neither_claimed_authorised_nor_re_used)
{
    for (Step step : {Step::Claim, Step::Authorise, Step::Reuse}) {
        const qint64 id = order({});
        openActions(id);
        exec(QStringLiteral("DELETE FROM tombstone WHERE tranid = %1").arg(id));
        // "OK" learns from this caption which step is meant. Setting it and showing ActNow
        // therefore stands in for the step's button, even where that button would be disabled.
        s.Actions.Label326.setCaption(tombstones::QuestionFor(step));
        s.Actions.ActNow.show();
        s.Actions.StoneNext.click();
        EXPECT_EQ(column(id, "tranid"), "<no order>");
        // The number may be taken only if there is an order to receive it; otherwise each such
        // attempt would leave a gap.
        EXPECT_EQ(tombinv(), "120");
        EXPECT_EQ(s.pageOne.StoneInv.text(), "");
    }
}

TEST_F(TombstoneSteps, every_authorisation_takes_a_new_invoice_number)
{
    // The order starts with a number of its own, 77, to show that an authorisation replaces it and
    // does not keep it.
    const qint64 id = order({{"Claimed", "Sipho Ndlovu"}, {"InvNr", "77"}});
    openActions(id);
    for (const char* expected : {"120", "121"}) {
        // Calls the handler directly because the second authorisation is asked for without
        // reopening the order, whatever state the button is in by then.
        s.Actions.AuthNowClick();
        s.Actions.StoneNext.click();
        EXPECT_EQ(column(id, "InvNr"), expected);
    }
    // tombinv holds the next free number: two authorisations took 120 and 121, which leaves 122.
    EXPECT_EQ(tombinv(), "122");

    // Without the head office row there is no number and no error.
    exec(QStringLiteral("DELETE FROM branch WHERE branchname = 'Head Office'"));
    s.Actions.AuthNowClick();
    s.Actions.StoneNext.click();
    // The order keeps the last number it was given; it is not cleared when no new one can be had.
    EXPECT_EQ(column(id, "InvNr"), "121");
    EXPECT_TRUE(desktop.errors().isEmpty());
}

TEST_F(TombstoneSteps, a_return_confirmed_again_is_overwritten_and_re_use_closes_it_until_the_next_opening)
{
    // Thirty days past the erection date is beyond the limit of 21, so the return is offered.
    const qint64 id = order({{"transname", "Piet Botha"}, {"stonedone", "Piet Botha"},
                             {"ErectDate", today().addDays(-30)}});
    openActions(id);
    ASSERT_TRUE(s.Actions.Button281.enabled());
    s.Actions.Button281.click();
    s.Actions.StoneNext.click();
    // The return is closed off in the open panel only. Opening the order again offers it once
    // more, as the next part shows.
    EXPECT_FALSE(s.Actions.Button281.enabled());
    EXPECT_TRUE(s.Actions.CheckBox424.checked());

    // A second user makes the overwriting visible; with the same name the two returns could not be
    // told apart.
    form.login.UserName = QStringLiteral("Piet Botha");
    openActions(id);
    ASSERT_TRUE(s.Actions.Button281.enabled());
    EXPECT_TRUE(s.Actions.Button282.enabled());
    s.Actions.Button281.click();
    s.Actions.StoneNext.click();
    EXPECT_EQ(column(id, "retname"), "Piet Botha");

    openActions(id);
    s.Actions.Button282.click();
    s.Actions.StoneNext.click();
    EXPECT_EQ(column(id, "reusewho"), "Piet Botha");
    EXPECT_EQ(s.Actions.Edit506.text(), "Piet Botha");
    EXPECT_TRUE(s.Actions.CheckBox426.checked());
    // In the open panel a re-use disables the return but leaves its own button enabled. After the
    // next opening it is the other way round.
    EXPECT_FALSE(s.Actions.Button281.enabled());
    EXPECT_TRUE(s.Actions.Button282.enabled());
    openActions(id);
    EXPECT_TRUE(s.Actions.Button281.enabled());
    EXPECT_FALSE(s.Actions.Button282.enabled());
}

// "003" and "ST003" share a stock code, but only the second also takes its base, so ST003 goes 5,
// 4, 3 and BA003 goes 2, 1. "st046" finds the row of ST046 and is journalled as typed. The empty
// figure of BA046 counts as 0 and becomes -1. ST009 has no stock row and so makes no move.
TEST_F(TombstoneSteps, a_cut_moves_the_stone_and_for_two_numbers_its_base_out_of_stock)
{
    const struct
    {
        const char* stoneNr;
        QStringList moved;
    } cases[] = {
        {"003", {"ST003 -1 4"}},
        {"ST003", {"ST003 -1 3", "BA003 -1 1"}},
        {"st046", {"st046 -1 5", "BA046 -1 -1"}},
        {"ST009", {}},
    };
    insert("stock", {{"stockcode", "ST003"}, {"branch", "Head Office"}, {"onhand", "5"}});
    // The 9 never enters the sum. The first cut writes 4 to both rows of ST003 and the second
    // writes 3.
    insert("stock", {{"stockcode", "ST003"}, {"branch", "Korvash"}, {"onhand", "9"}});
    insert("stock", {{"stockcode", "BA003"}, {"branch", "Head Office"}, {"onhand", "2"}});
    insert("stock", {{"stockcode", "ST046"}, {"branch", "Head Office"}, {"onhand", "6"}});
    insert("stock", {{"stockcode", "BA046"}, {"branch", "Head Office"}, {"onhand", ""}});
    // The journal is not emptied between cases, so the expected moves are collected and the whole
    // list is compared each time.
    QStringList all;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stoneNr);
        const qint64 id = order({{"StoneNr", c.stoneNr}, {"Claimed", "Sipho Ndlovu"}, {"AuthName", "Sipho Ndlovu"}});
        openActions(id);
        s.Actions.CutNow.click();
        s.Actions.StoneNext.click();
        EXPECT_EQ(column(id, "StoneCut"), "Ann Smith");
        all << c.moved;
        EXPECT_EQ(moves(), all);
    }
    // The first row's figure less one is written to every row of the code.
    EXPECT_EQ(onhand("ST003", "Korvash"), "3");
    // A stone without a stock row, like ST009, is cut without any message to the user.
    EXPECT_TRUE(desktop.messages().empty());
    data::Query q(db(), QStringLiteral("SELECT description, movedate, branch, `user` FROM stockmove ORDER BY tranid LIMIT 1"));
    q.open();
    EXPECT_EQ(q.field(0).asString(), "Funeral Thandi Mokoena");
    EXPECT_EQ(q.field(1).asDate(), today());
    // The move is booked at the branch the user signed in at, not at Korvash, the branch of the
    // order.
    EXPECT_EQ(q.field(2).asString(), "Head Office");
    EXPECT_EQ(q.field(3).asString(), "Ann Smith");
}

TEST_F(TombstoneSteps, one_cut_moves_one_stone_however_often_it_is_confirmed)
{
    insert("stock", {{"stockcode", "ST007"}, {"branch", "Head Office"}, {"onhand", "10"}});
    const qint64 id = order({{"StoneNr", "ST007"}, {"AuthName", "Sipho Ndlovu"}});
    openActions(id);
    // The second round confirms a cut that is already recorded. The stock must go from 10 to 9 and
    // no further.
    for (int i = 0; i < 2; ++i) {
        s.Actions.CutNowClick();
        s.Actions.StoneNext.click();
    }
    EXPECT_EQ(onhand("ST007"), "9");

    // Two workstations confirming one cut at once.
    const qint64 other = order({{"StoneNr", "ST007"}, {"AuthName", "Sipho Ndlovu"}});
    // Holds the same facts the screen would gather, so that RecordCut can be called without a
    // screen for each workstation.
    const tombstones::StoneCutting cut{QStringLiteral("Piet Botha"), today(), QStringLiteral("ST007"),
                                       QStringLiteral("Thandi Mokoena"), QStringLiteral("Korvash")};
    // Both calls race for the same order, each on a connection of its own, and exactly one may
    // report that it made the cut. Without that the stock would drop by two for one stone.
    EXPECT_EQ(testsupport::CountAtOnce(params(), 2,
                                       [&](data::Connection& c, int) { return tombstones::RecordCut(c, int(other), cut); }),
              1);
    EXPECT_EQ(onhand("ST007"), "8");
    // One move for the first order and one for the second. ST007 has no base, so a cut writes a
    // single row.
    EXPECT_EQ(moves().size(), 2);

    // The stone of an order deleted meanwhile was cut all the same.
    const qint64 gone = order({{"StoneNr", "ST007"}, {"AuthName", "Sipho Ndlovu"}});
    // The panel is opened before the delete, so the screen still knows the stone number it needs
    // for the stock move.
    openActions(gone);
    exec(QStringLiteral("DELETE FROM tombstone WHERE tranid = %1").arg(gone));
    s.Actions.CutNowClick();
    s.Actions.StoneNext.click();
    EXPECT_EQ(onhand("ST007"), "7");
}

TEST_F(TombstoneSteps, the_stock_code_of_a_stone_number)
{
    // A bare number gets "ST" in front, while one that already holds an S or a T, as in "S03" and
    // "XT3", stays as it is. The case is kept, and an empty number gives just "ST".
    const std::pair<const char*, const char*> cases[] = {
        {"003", "ST003"}, {"ST003", "ST003"}, {"st003", "st003"}, {"S03", "S03"}, {"XT3", "XT3"}, {"", "ST"},
    };
    for (const auto& [nr, code] : cases)
        EXPECT_EQ(tombstones::StoneStockCode(QString::fromLatin1(nr)), code) << nr;
    // Only the two numbers with a base of their own give a code, and only when written with the
    // prefix: "003" alone has none. The base comes out in capitals even for "st046".
    for (const auto& [nr, base] : {std::pair{"ST003", "BA003"}, std::pair{"st046", "BA046"}, std::pair{"003", ""},
                                   std::pair{"ST004", ""}})
        EXPECT_EQ(tombstones::StoneBase(QString::fromLatin1(nr)), base) << nr;
}

TEST_F(TombstoneSteps, a_slip_draws_its_header_and_lines_on_the_receipt_spacing)
{
    tombstones::DeliverySlipValues v;
    v.header = {"QUENDALE DIGNITY MUTUAL", "12 Main Road", "Korvash", "unused"};
    v.deceased = "Thandi Mokoena";
    v.stoneNr = "ST003";
    v.trNr = "TR5521";
    v.branch = "Korvash";
    v.installation = "Quendale";
    print::RecordingCanvas canvas;
    // The 40 is the line spacing the positions below are worked out from. The picture is only 8 by
    // 8, so the fixed logo frame cannot come from its size.
    tombstones::DrawDeliverySlip(canvas, tombstones::DeliverySlip::CollectionErection, v, 40, QImage(8, 8, QImage::Format_RGB32));
    ASSERT_EQ(canvas.ops().front().kind, print::CanvasOp::Kind::Picture);
    // QRect includes both corner points, so the logo takes up 70 by 50 units.
    EXPECT_EQ(canvas.ops().front().at, QRect(QPoint(1, 1), QPoint(70, 50)));
    const std::vector<print::CanvasOp> texts = canvas.texts();
    ASSERT_EQ(texts.size(), 20u);
    EXPECT_EQ(texts[0].at.topLeft(), QPoint(80, 50));
    EXPECT_EQ(texts[0].font.size, 30);
    EXPECT_EQ(texts[1].at.topLeft(), QPoint(10, 140));
    EXPECT_EQ(texts[2].at.topLeft(), QPoint(10, 180));
    EXPECT_EQ(texts[2].font.size, 10);
    const std::pair<int, QString> lines[] = {
        {9, "  Tombstone collection / erection : "}, {12, "collected / erected. "},
        {14, " Deceased : Thandi Mokoena"},          {23, "Quendale Employee :  __________________"},
        {25, "Family member :   __________________"}, {27, "*"},
    };
    for (const auto& [line, text] : lines) {
        // Looks a line up by its exact text, leading and trailing blanks included, so the test
        // does not depend on the order of drawing.
        const auto found = std::find_if(texts.begin(), texts.end(), [&](const print::CanvasOp& t) { return t.text == text; });
        ASSERT_NE(found, texts.end()) << text.toStdString();
        EXPECT_EQ(found->at.topLeft(), QPoint(10, 60 + line * 40)) << text.toStdString();
    }
}

TEST_F(TombstoneSteps, a_missing_logo_ends_the_erection_with_the_standard_error_after_writing_it)
{
    // SetUp() has written the logo for the other tests, so it is taken away here before the slip
    // needs it.
    QFile::remove(local(testsupport::kProgramFolder + QStringLiteral("/tarvik.BMP")));
    const qint64 id = order({{"transname", "Piet Botha"}});
    openActions(id);
    s.Actions.ErectNow.click();
    s.Actions.StoneNext.click();
    // The step is written before the slip is drawn, so a failed print does not undo the erection.
    // Just one error is shown, and no job reaches the queue.
    EXPECT_EQ(column(id, "StoneErect"), "Ann Smith");
    EXPECT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(recorded->jobs.empty());
}

/** The slips on the test print server's "Report" queue, the current printer. */
class TombstoneSlipsPrinted : public TombstoneSteps
{
protected:
    void SetUp() override
    {
        TombstoneSteps::SetUp();
        if (HasFatalFailure())
            return;
        // Replaces the recording queues of the base class with CUPS. The printers must be rebuilt
        // right after, since the old ones refer to the queues just destroyed, and recorded no
        // longer points to anything usable.
        form.printQueues = std::make_unique<print::CupsQueues>();
        form.printers = std::make_unique<print::Printers>(*form.printQueues);
        ASSERT_TRUE(form.printers->SetPrinter2());
        form.login.PrintSpaceRec = 250;
        form.login.recHeader = {"QUENDALE DIGNITY MUTUAL", "12 Main Road", "Korvash", ""};
        // The caption of this label supplies the name in the expected line "Quendale Employee".
        form.get<ui::Label>(QStringLiteral("Label2693")).setCaption(QStringLiteral("Quendale"));
    }
};

TEST_F(TombstoneSlipsPrinted, the_transport_slip_prints_twice_as_two_jobs)
{
    // No other test here uses ST041, so the job titles searched for below belong to this test.
    const qint64 id = order({{"StoneNr", "ST041"}, {"stonedone", "Piet Botha"}});
    openActions(id);
    s.Actions.Button279.click();
    s.Actions.StoneNext.click();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    // The texts are given without leading blanks and with single blanks between words, unlike the
    // strings the drawing test compares.
    const QStringList expected = {"QUENDALE DIGNITY MUTUAL", "12 Main Road", "Korvash", "Tombstone transport :",
                                  "This tombstone has been", "received at branch : Korvash",
                                  "Deceased : Thandi Mokoena", "Stone Nr : ST041", "TR Nr : TR5521",
                                  "Date : ___________ Time : __________", "Place : ______________________",
                                  "Quendale Employee : __________________", "Driver : __________________", "*"};
    // Each job number must be higher than the one before, so the copies are two separate jobs in
    // the right order. Starting at 0 also rejects a lookup that gives 0 or less.
    int previous = 0;
    for (int copy = 1; copy <= 2; ++copy) {
        const int job = testsupport::jobNumberByTitle(QStringLiteral("Report"),
                                                      QStringLiteral("Tombstone transport ST041, copy %1 of 2").arg(copy));
        ASSERT_GT(job, previous) << copy;
        previous = job;
        testsupport::expectSlipPrinted(QStringLiteral("Report"), job, expected);
    }
}

} // namespace
