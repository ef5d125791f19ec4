// The change review screen against the real server: its lists, the request
// panel and the three votes, cast from one window and from many connections.

#include "changereviewfixture.h"

#include "amendments/changereview.h"
#include "amendments/changereviewrequest.h"
#include "amendments/reviewslots.h"
#include "data/query.h"

#include <thread>

namespace {

using namespace amendmentstest;
using amendments::ChangeReview;
using testsupport::rightsWith;

using ChangeReviewTest = ChangeReviewFixture;

// Drives the list through its state boxes and the refresh button, then checks that the request
// panel and the remembered request do not outlive the list they came from.
TEST_F(ChangeReviewTest, ListsByStateAndView)
{
    const qint64 waiting = request("00001002", 4);
    const qint64 accepted = request("00001002", 4, {{"status", "Accepted"}});
    const qint64 cancelPolicy = request("00001002", 15);

    // Opened with no box ticked: "Waiting" is ticked and listed, in the column order.
    review().PolicyChanges1Click();
    EXPECT_TRUE(review().HeadChange.visible());
    EXPECT_TRUE(review().CheckBox7.checked());
    // The accepted request is left out, and the two waiting ones come in the order they were
    // inserted.
    EXPECT_EQ(listed(), ids({waiting, cancelPolicy}));
    EXPECT_EQ(review().Changes.rowCells(0),
              QStringList({"Member Nr", "Change Type", "Change Date", "Value 1", "Value 2", "Operator", "", "ID"}));
    EXPECT_EQ(review().Changes.rowCells(1), QStringList({"00001002", "Cancel dependent", "01/07/2026", "first",
                                                         "second", "bongani", "", QString::number(waiting)}));
    // Cells are addressed column first, so this is the change type of the second request.
    EXPECT_EQ(review().Changes.cell(1, 2), "") << "code 15 has no list name";
    // Row 0 holds the titles, so 13 rows are the titles and twelve request rows. The grid keeps
    // that size even with two requests listed.
    EXPECT_EQ(review().Changes.rowCount(), 13);

    // Ticking another box unticks the others and lists its state.
    review().CheckBox8.toggle();
    EXPECT_FALSE(review().CheckBox7.checked());
    EXPECT_EQ(listed(), ids({accepted}));
    review().CheckBox8.toggle(); // unticking changes nothing
    EXPECT_EQ(listed(), ids({accepted}));

    // A thirteenth request adds a row; a refresh with fewer returns to 13.
    review().CheckBox7.toggle();
    // Eleven more on top of the two waiting requests make thirteen. With the title row that is 14
    // rows, one above the minimum.
    for (int i = 0; i < 11; ++i)
        request("00001002", 18);
    // The new requests went straight into the database, so the list shows them only after this
    // refresh.
    review().Button49.click();
    EXPECT_EQ(listed().size(), 13);
    EXPECT_EQ(review().Changes.rowCount(), 14);
    review().CheckBox9.toggle();
    EXPECT_EQ(listed(), QStringList());
    EXPECT_EQ(review().Changes.rowCount(), 13);

    // Code 15 opens under its heading.
    show(cancelPolicy);
    EXPECT_EQ(review().Label654.caption(), "Cancel Policy");
    // A list refresh hides the panel; an empty row opens nothing.
    review().Button49.click();
    EXPECT_FALSE(review().DepenChange.visible());
    review().CheckBox9.toggle();
    // The column comes first here too: this is row 5 of a list that has no requests.
    review().Changes.selectCell(0, 5);
    EXPECT_FALSE(review().DepenChange.visible());
    // The id of the cancelled policy's request, opened above, must be gone, or a later vote could
    // land on a request that is no longer on show.
    EXPECT_EQ(review().CChange, "");
}

// Policy 00001001 pays by debit order, 00001002 by cash and 00001003 by stop order. The requests
// mix these methods with the payment codes, so each list can be checked for changes towards its
// method as well as away from it.
TEST_F(ChangeReviewTest, PaymentListsFollowThePolicysMethodAndVoteViewsIgnoreTheBoxes)
{
    const qint64 toStopOfDebit = request("00001001", 8);
    const qint64 toDebit = request("00001002", 7);
    const qint64 toCashOfCash = request("00001002", 6);
    const qint64 bank = request("00001001", 10);
    const qint64 toPensionOfDebit = request("00001001", 9);
    const qint64 toCashOfDebit = request("00001001", 6);
    // An accepted request must stay out of the payment lists, which take waiting ones only.
    request("00001002", 7, {{"status", "Accepted"}});
    const qint64 toDebitOfStop = request("00001003", 7);
    const qint64 toStopOfStop = request("00001003", 8);
    const qint64 toCashOfStop = request("00001003", 6);
    const qint64 firstRejected = request("00001002", 4, {{"vote1", "thabo"}, {"vote1res", "Reject"}});
    const qint64 twoVotes = request("00001002", 4, {{"vote1", "thabo"}, {"vote2", "lerato"}, {"vote2res", "Accept"}});

    review().PolicyChanges1Click();
    review().ComboBox263.choose("Debit Order Waiting List");
    // Two groups follow each other. First come codes 7 and 10 whatever the policy pays by, then
    // the other payment changes of policies now on debit order. Each group keeps insertion order,
    // which is why toStopOfDebit, the oldest request, stands fourth.
    EXPECT_EQ(listed(), ids({toDebit, bank, toDebitOfStop, toStopOfDebit, toPensionOfDebit, toCashOfDebit}));
    EXPECT_FALSE(listed().contains(QString::number(toCashOfCash))) << "a cash policy's change to cash";
    review().ComboBox263.choose("Stop Order Waiting Lists");
    // Built the same way for stop orders: code 8 first, then changes away from stop order.
    // toStopOfDebit and toDebitOfStop concern both methods and so appear in both lists.
    // toStopOfStop fits both groups but is listed once.
    EXPECT_EQ(listed(), ids({toStopOfDebit, toStopOfStop, toDebitOfStop, toCashOfStop}));

    // The vote views list waiting requests whatever box is ticked.
    review().CheckBox9.toggle();
    review().ComboBox263.choose("First Vote Not Done");
    // Twelve requests were made. One is accepted and two already have a first vote, which leaves
    // nine.
    EXPECT_EQ(listed().size(), 9);
    EXPECT_FALSE(listed().contains(QString::number(firstRejected)));
    review().ComboBox263.choose("Second Vote Not Done");
    // A first vote that rejects still leaves the request waiting for its second vote.
    EXPECT_EQ(listed(), ids({firstRejected}));
    review().ComboBox263.choose("Third Vote Not Done");
    EXPECT_EQ(listed(), ids({twoVotes}));
    // Text that names no view lists nothing instead of falling back to the ticked box.
    review().ComboBox263.type("Something else");
    EXPECT_EQ(listed(), QStringList());
}

// ReviewPanelOf works from plain values, so this test needs neither screen nor database. One set
// of values goes through many codes, and the table shows which value each code puts in which of
// the seven slots.
TEST(ReviewPanel, EachCodeFillsItsHeadingSlotsAndDate)
{
    amendments::RequestValues r;
    // The array counts from 0 and the values from 1, so cv[0] holds "v1". Each value names its own
    // origin: "v9" under Paypoint can only have come from cv[8].
    for (int i = 0; i < 9; ++i)
        r.cv[i] = QStringLiteral("v%1").arg(i + 1);
    r.changedate1 = QDate(2026, 7, 1);
    // Differs from changedate1 so that the table can tell the two apart. Of the codes listed, only
    // 13 shows this one.
    r.datemod = QDate(2026, 6, 14);
    using S = amendments::ReviewSlot;
    const struct
    {
        int code;
        const char* heading;
        // Slots left out of a row are empty and are compared as well. Code 2 therefore has to
        // leave slot 6 blank although v6 is filled, while code 3 shows it as "Prev Pol".
        std::array<S, 7> expected;
        const char* dateCaption;
        QDate date;
    } cases[] = {
        {2, "Add dependent",
         {S{"First Name", "v1"}, {"Last Name", "v2"}, {"Id Nr", "v3"}, {"Relation", "v4"}, {"Premium", "v5"}, {},
          {"Gender", "v7"}},
         "Join Date", r.changedate1},
        {3, "Add dependent no waiting period",
         {S{"First Name", "v1"}, {"Last Name", "v2"}, {"Id Nr", "v3"}, {"Relation", "v4"}, {"Premium", "v5"},
          {"Prev Pol", "v6"}, {"Gender", "v7"}},
         "Join Date", r.changedate1},
        {5, "Change policy plan",
         {S{"Change plan to", "v1"}, {"Value 2", "v2"}, {"Value 3", "v3"}, {}, {"Value 5", "v5"}},
         "Change Date", r.changedate1},
        {7, "Change payment method to debit order",
         {S{"Account Holder", "v1"}, {"Bank Name", "v2"}, {"Branch Name", "v3"}, {"Branch nr", "v4"},
          {"Account nr", "v5"}, {"Deduction day", "v6"}, {"Account type", "v7"}},
         "Change Date", r.changedate1},
        {8, "Change payment method to stop order",
         {S{"Employer 1", "v1"}, {"Employer 2", "v2"}, {"Payer Name", "v3"}, {"Payer ID", "v4"}, {"Salary Nr", "v5"},
          {"Paypoint", "v9"}},
         "Change Date", r.changedate1},
        {9, "Change payment method to pensioners",
         {S{"Value 1", "v1"}, {"Value 2", "v2"}, {"Value 3", "v3"}, {"", "v4"}, {"", "v5"}, {"", "v7"}},
         "Change Date", r.changedate1},
        {11, "Change main member details",
         {S{"v1", "v2"}, {"Value 2", "v3"}, {"Value 3", "v4"}, {"Value 4", "v5"}, {"", "v6"}, {"", "v8"}},
         "Change Date", r.changedate1},
        {13, "Main member deceased", {S{"Signed by", "v1"}, {"Relation", "v2"}, {"ID No", "v3"}, {"Cell Nr", "v4"}},
         "Date", r.datemod},
        {15, "Cancel Policy", {S{"Signed by", "v1"}, {"Relation", "v2"}, {"ID No", "v3"}, {"Cell Nr", "v4"}}, "Date",
         r.changedate1},
        {17, "Receive proof of disability, over 21", {S{"Dependent", "v1"}}, "Cancel Date", r.changedate1},
        {18, "Rejoin dependent", {S{"Name", "v1"}}, "Join Date", r.changedate1},
        {23, "Move child to express plan", {S{"Dependant", "v1"}, {"Title", "v2"}}, "Date", r.changedate1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const amendments::ReviewPanel p = amendments::ReviewPanelOf(c.code, r);
        EXPECT_EQ(p.heading, c.heading);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(p.slotTexts[i], c.expected[i]) << "slot " << i + 1;
        EXPECT_EQ(p.dateCaption, c.dateCaption);
        EXPECT_EQ(p.date, c.date);
        // Code 11 takes the caption of slot 1 from the request itself, v1, and its value from v2.
        // That free text is why it alone asks for the wide caption.
        EXPECT_EQ(p.wideFirstCaption, c.code == 11);
    }
    // Codes 8 and 26 alike; an unknown code and a legacy code 1 blank.
    const auto stop = amendments::ReviewPanelOf(8, r), stopDetails = amendments::ReviewPanelOf(26, r);
    EXPECT_EQ(stop.heading, stopDetails.heading);
    EXPECT_EQ(stop.slotTexts, stopDetails.slotTexts);
    // Code 1 still has a legacy meaning, but the panel does not use it.
    for (int code : {1, 16, 0}) {
        const auto blank = amendments::ReviewPanelOf(code, r);
        EXPECT_EQ(blank.heading, "");
        EXPECT_EQ(blank.slotTexts, (std::array<S, 7>{}));
        EXPECT_FALSE(blank.date);
    }

    // The details of a dependant caption their slots; an extra child's premium names it.
    r.cv[1] = "Surname";
    // For code 12, cv[1] names the detail being changed and also decides where the new value is
    // read. "Surname" takes it from cv[2], here "Dlamini", and "Relation" from cv[3], still "v4".
    r.cv[2] = "Dlamini";
    auto detail = amendments::ReviewPanelOf(12, r);
    EXPECT_EQ(detail.slotTexts[0], (S{"Surname", "v1"}));
    EXPECT_EQ(detail.slotTexts[1], (S{"New Surname", "Dlamini"}));
    r.cv[1] = "Relation";
    detail = amendments::ReviewPanelOf(12, r);
    EXPECT_EQ(detail.slotTexts[1], (S{"New Relation", "v4"}));
    // A premium of "10" replaces the relation "v4" in slot 4 with the extra child text.
    r.cv[4] = "10";
    EXPECT_EQ(amendments::ReviewPanelOf(2, r).slotTexts[3], (S{"Relation", "CHILD - EXTRA"}));
    // Nothing chosen in the capture's box shows blank.
    r.cv[1] = amendments::UnchosenValue;
    EXPECT_EQ(amendments::ReviewPanelOf(13, r).slotTexts[1], (S{"Relation", ""}));
    EXPECT_EQ(amendments::ReviewPanelOf(23, r).slotTexts[1], (S{"Title", ""}));
    EXPECT_EQ(amendments::ReviewPanelOf(11, r).slotTexts[0].value, "");
}

// Opens a stop order request on a debit order policy, then a title change on the same policy, then
// the first again. This shows both what the panel fills in and what it must clear or put back
// between requests.
TEST_F(ChangeReviewTest, PanelShowsTheRequestThePolicyAndItsContactDetails)
{
    insert("extrapol", {{"mainpol", "00001001"}, {"secpol1", "00002001"}, {"secpol2", "00002002"}});
    const qint64 stop = request("00001001", 26,
                                {{"cv8", "Sergeant"}, {"cv9", "Pay point 4"}, {"pa1", "PO Box 99"}, {"pa4", "0099"},
                                 {"telc", "0829990000"}, {"notes", "Called the member"}});
    show(stop);
    ChangeReview& s = review();
    EXPECT_EQ(s.Label654.caption(), "Change payment method to stop order");
    EXPECT_EQ(s.Label2537.caption(), "Paypoint");
    EXPECT_EQ(s.Label2538.caption(), "Pay point 4");
    EXPECT_EQ(s.Label2567.caption(), "") << "the rank is not shown";
    EXPECT_EQ(s.Label661.caption(), "Change Date");
    EXPECT_EQ(s.dt229.date(), QDate(2026, 7, 1));
    EXPECT_EQ(s.Label2570.caption(), "Current : Debit Order");
    // The trailing spaces are part of the caption, so trimming it would fail here.
    EXPECT_EQ(s.Label2571.caption(), "Extra Policies : 00002001 00002002     ");
    EXPECT_EQ(s.Label653.caption(), "00001001");
    EXPECT_EQ(s.Label2518.caption(), "Mr Thabo Mokoena");
    EXPECT_EQ(s.Label2519.caption(), "7804125009087");
    // Edit717 and Edit727 show the contact details stored for the policy. Edit721, Edit724 and
    // Edit730 show those the request asks for, taken from pa1, pa4 and telc.
    EXPECT_EQ(s.Edit717.text(), "PO Box 12");
    EXPECT_EQ(s.Edit727.text(), "0825550303");
    EXPECT_EQ(s.Edit721.text(), "PO Box 99");
    EXPECT_EQ(s.Edit724.text(), "0099");
    EXPECT_EQ(s.Edit730.text(), "0829990000");
    EXPECT_EQ(s.Label657.caption(), "User : bongani Korvash 14/06/2026 09:30:00");
    EXPECT_EQ(s.Memo29.text(), "Called the member");
    EXPECT_EQ(s.cbranch, "Korvash");
    // Only the first vote is open on a fresh request. It shows the question and a live button,
    // while the second has a blank caption and a disabled button.
    EXPECT_EQ(s.Label658.caption(), "Accept / Reject Now ?");
    EXPECT_TRUE(s.Button538.enabled());
    EXPECT_FALSE(s.Button540.enabled());
    EXPECT_EQ(s.Label2531.caption(), "");

    // A main-member change captions slot 1 with its kind and moves its value
    // right; another request puts it back. Not a payment kind: no method shown.
    const qint64 title = request("00001001", 11, {{"cv1", "Change main member title"}, {"cv2", "ComboBox244"}});
    show(title);
    EXPECT_EQ(s.Label650.caption(), "Change main member title");
    EXPECT_EQ(s.Label655.caption(), "");
    EXPECT_EQ(s.Label655.left(), 220);
    EXPECT_EQ(s.Label2570.caption(), "");
    // The extra policies are still in the table, but this line too is cleared for a request that
    // is not about payment.
    EXPECT_EQ(s.Label2571.caption(), "");
    show(stop);
    EXPECT_EQ(s.Label655.left(), 145);
}

// Takes one request through three accepting votes and the contact decision. The counter starts at
// 500 and each recorded vote uses one number, so the votes get 500, 501 and 502 and leave 503
// behind.
TEST_F(ChangeReviewTest, VotesNeedSixCharactersOfNotesAndTakeSuccessiveReferences)
{
    const qint64 id = request("00001001", 4, {{"cv1", "Lindiwe Mokoena"}});
    as("Thabo", {AcceptChanges, Vote1, Vote2, Vote3}); // a five-letter name votes like any other
    show(id);

    // Five characters are one too few. The vote is not written, the counter stays at 500, and the
    // focus goes to the notes for the user to complete them.
    cast(review().Button538, "12345");
    EXPECT_EQ(column(id, "vote1"), "");
    EXPECT_EQ(namend(), "500");
    EXPECT_TRUE(review().Memo29.focused());

    cast(review().Button538, "123456");
    EXPECT_EQ(column(id, "vote1"), "Thabo");
    EXPECT_EQ(column(id, "vote1res"), "Accept");
    EXPECT_EQ(column(id, "vote1ref"), "500");
    EXPECT_EQ(column(id, "notes"), "123456");
    EXPECT_FALSE(column(id, "vote1date").isEmpty());
    EXPECT_EQ(review().Edit57.text(), "500");
    EXPECT_EQ(review().Label658.caption(), "Accept Thabo");
    EXPECT_EQ(review().Label2534.caption(), "15/06/2026 10:00:00");
    EXPECT_FALSE(review().Button538.enabled());
    EXPECT_TRUE(review().Button540.enabled()) << "vote 2 opens to right 118";

    // Shown again the same: the short name counts as a cast vote.
    show(id);
    EXPECT_EQ(review().Label658.caption(), "Accept Thabo");
    EXPECT_FALSE(review().Button538.enabled());
    EXPECT_TRUE(review().Button540.enabled());

    as("ann", {AcceptChanges, Vote2, Vote3});
    cast(review().Button540);
    EXPECT_TRUE(review().Button542.enabled());
    cast(review().Button542, "All in order");
    EXPECT_EQ(column(id, "vote2ref"), "501");
    EXPECT_EQ(column(id, "vote3ref"), "502");
    EXPECT_EQ(column(id, "vote3"), "ann");
    // The third acceptance is the one that settles the request. It also writes the member note,
    // which carries the reference of this last vote, 502, and its notes.
    EXPECT_EQ(column(id, "status"), "Accepted");
    EXPECT_EQ(namend(), "503");
    EXPECT_EQ(memberNotes("00001001"),
              QStringList({QStringLiteral("Amend accepted %1 Auth 502 Branch Korvash | Cancel dependent "
                                          "Lindiwe Mokoena      01/07/2026 All in order")
                               .arg(id)}));
    EXPECT_TRUE(review().Button536.enabled());

    // The contact details: "Update " writes the Current boxes, once.
    review().Edit717.type("PO Box 7");
    review().Edit727.type("0831112222");
    review().Button536.click();
    EXPECT_EQ(column(id, "addup"), "ann");
    EXPECT_EQ(column(id, "addupres"), "Accept");
    EXPECT_EQ(review().Label2524.caption(), "ann Accept");
    EXPECT_FALSE(review().Button537.enabled());
    // The boxes go to differently named columns: Edit717 to pobox and Edit727 to opmaak. The
    // street was not edited and has to keep its value.
    data::Query m(db(), "SELECT pobox, opmaak, street FROM lededata WHERE lidno = '00001001'");
    m.open();
    EXPECT_EQ(m.field("pobox").asString(), "PO Box 7");
    EXPECT_EQ(m.field("opmaak").asString(), "0831112222");
    EXPECT_EQ(m.field("street").asString(), "4 Main Road");
    // Button537 is disabled by now, so the handler is called directly. It has to refuse by itself,
    // leave the earlier "Accept" in place and report that the decision was already made.
    review().Button537Click();
    EXPECT_EQ(column(id, "addupres"), "Accept");
    EXPECT_EQ(desktop.messages().back().text, ChangeReview::AlreadyCast);
}

// Follows a request through two rejections. The first is recorded but settles nothing, so there is
// no member note yet. The second sets the status and writes the note.
TEST_F(ChangeReviewTest, RejectionsFirstLeavesTheRequestOpenSecondEndsIt)
{
    const qint64 id = request("00001002", 18, {{"cv1", "Sipho"}});
    exec("UPDATE branch SET namend = '' WHERE branchname = 'Head Office'"); // an empty counter counts as 0
    as("lerato", {AcceptChanges, Vote1});
    show(id);
    cast(review().Button539, "Not signed properly");
    EXPECT_EQ(column(id, "vote1ref"), "0");
    EXPECT_EQ(column(id, "vote1res"), "Reject");
    EXPECT_EQ(column(id, "status"), "Waiting");
    EXPECT_EQ(memberNotes("00001002"), QStringList());
    EXPECT_FALSE(review().Button540.enabled()) << "a rejection opens nothing here";

    // Vote 2 is offered to right 118 all the same.
    as("sibusiso", {AcceptChanges, Vote2});
    show(id);
    EXPECT_EQ(review().Label658.caption(), "Reject lerato");
    EXPECT_EQ(review().Label2531.caption(), "Accept / Reject Now ?");
    EXPECT_TRUE(review().Button540.enabled());
    // Vote 3 stays without a question as long as vote 2 is undecided.
    EXPECT_EQ(review().Label2532.caption(), "");
    cast(review().Button541, "Agree, reject");
    EXPECT_EQ(column(id, "vote2"), "sibusiso");
    EXPECT_EQ(column(id, "vote2res"), "Reject");
    // The empty counter gave the first vote reference 0, so this one takes 1, and the same number
    // appears in the member note.
    EXPECT_EQ(column(id, "vote2ref"), "1");
    EXPECT_EQ(column(id, "status"), "Rejected");
    EXPECT_EQ(memberNotes("00001002"),
              QStringList({QStringLiteral("Amend rejected %1 Auth 1 Branch Korvash | Rejoin dependent Sipho"
                                          "     01/07/2026 Agree, reject")
                               .arg(id)}));

    // After the rejection vote 3 stands open in words only.
    as("ann", {AcceptChanges, Vote1, Vote2, Vote3});
    review().CheckBox9.toggle();
    // The rejected request is the only one in this list, so it sits in row 1, just below the
    // titles.
    review().Changes.selectCell(0, 1);
    EXPECT_EQ(review().CChange, QString::number(id));
    EXPECT_EQ(review().Label2532.caption(), "Accept / Reject Now ?");
    EXPECT_FALSE(review().Button542.enabled());
    EXPECT_FALSE(review().Button543.enabled());
    EXPECT_FALSE(review().Button536.enabled());
}

// Rights are checked in three places: when a vote opens the next one, in the vote handlers, and
// when the list is opened. Each user here lacks exactly the right under test.
TEST_F(ChangeReviewTest, EachVoteNeedsItsOwnRight)
{
    const qint64 id = request("00001002", 18);
    as("lerato", {AcceptChanges, Vote1});
    show(id);
    cast(review().Button538);
    EXPECT_FALSE(review().Button540.enabled()) << "vote 2 needs right 118";

    as("sibusiso", {AcceptChanges, Vote1, Vote2});
    show(id);
    cast(review().Button540);
    EXPECT_FALSE(review().Button542.enabled()) << "vote 3 needs right 119";
    // Two votes were recorded, which moves the counter from 500 to 502.
    EXPECT_EQ(namend(), "502");

    // The handlers test the right themselves, whatever the buttons show.
    review().Memo29.setText("Forced through");
    // Calling the handlers directly gets past the disabled buttons. The notes are long enough, so
    // they cannot be the reason for refusal. Neither a vote nor a used reference may result.
    review().Button542Click();
    review().Button543Click();
    EXPECT_EQ(column(id, "vote3"), "");
    EXPECT_EQ(namend(), "502");
    as("thandi", {Vote1, Vote2, Vote3});
    // The list is still visible from the fixture or earlier steps unless hidden, and only from a
    // hidden start does staying hidden show that opening it was refused.
    review().HeadChange.hide();
    review().PolicyChanges1Click();
    EXPECT_FALSE(review().HeadChange.visible()) << "the list needs right 46";
}

// The panel can be out of date by the time a button is clicked. The vote must therefore be tested
// against the stored row, and a refusal must reload the panel so that the user sees what was
// really cast.
TEST_F(ChangeReviewTest, AVoteCastElsewhereSinceThePanelWasShownIsNotOverwritten)
{
    const qint64 id = request("00001002", 18);
    as("lerato", {AcceptChanges, Vote1, Vote2, Vote3});
    show(id);
    {
        // A second connection plays another workstation. The vote it casts is number 1, a
        // rejection, and the panel opened above knows nothing of it.
        data::Connection other(params());
        ASSERT_TRUE(amendments::RecordVote(other, id, {1, false, "sibusiso", "Rejected at the desk"}));
    }
    cast(review().Button538);
    EXPECT_EQ(desktop.messages().back().text, ChangeReview::AlreadyCast);
    EXPECT_EQ(column(id, "vote1"), "sibusiso");
    EXPECT_EQ(column(id, "vote1res"), "Reject");
    EXPECT_EQ(namend(), "501") << "no reference spent on the refused vote";
    // Shown again: the vote cast elsewhere, vote 2 open.
    EXPECT_EQ(review().Label658.caption(), "Reject sibusiso");
    EXPECT_EQ(review().Memo29.text(), "Rejected at the desk");
    EXPECT_TRUE(review().Button540.enabled());

    // Out of order: vote 3 before vote 2, and votes on a closed request.
    data::Connection& c = db();
    // Vote 1 has been cast but vote 2 has not, so vote 3 is refused. The rejection in the next
    // line then closes the request, and the same vote 3 is refused for that reason.
    EXPECT_FALSE(amendments::RecordVote(c, id, {3, true, "ann", "skipping"}));
    EXPECT_TRUE(amendments::RecordVote(c, id, {2, false, "ann", "rejected"}));
    EXPECT_FALSE(amendments::RecordVote(c, id, {3, true, "ann", "too late"}));
    EXPECT_FALSE(amendments::RecordContactDecision(c, id, "ann", true)) << "only an accepted request";
    // Of all the attempts only two votes were recorded, at 500 and 501. The refused ones used no
    // number.
    EXPECT_EQ(namend(), "502");
}

// Lets several threads cast the same vote at once. One must win, the others must be refused
// without an error, and the counter must move by one.
TEST_F(ChangeReviewTest, ManyConnectionsCastingOneVoteCastItOnce)
{
    // Returns how many voters succeeded. Every thread opens its own connection and writes only to
    // its own places in the two vectors, which are sized beforehand, so the results need no lock.
    const auto race = [this](int voters, const amendments::VoteCast& vote, qint64 id) {
        std::vector<std::thread> threads;
        std::vector<int> outcome(voters, -1); // 1 cast, 0 refused, -1 failed
        std::vector<std::string> failures(voters);
        for (int w = 0; w < voters; ++w)
            threads.emplace_back([&, w] {
                // An exception leaving a thread's function would end the whole program. Its text
                // is kept instead and checked after the join, while the outcome stays -1 and is
                // not counted as a refusal.
                try {
                    data::Connection c(params());
                    amendments::VoteCast mine = vote;
                    mine.voter = QStringLiteral("voter%1").arg(w);
                    outcome[w] = amendments::RecordVote(c, id, mine).has_value() ? 1 : 0;
                } catch (const std::exception& e) {
                    failures[w] = e.what();
                }
            });
        // All threads must have finished before the results are read, and destroying a thread that
        // was never joined would also end the program.
        for (std::thread& t : threads)
            t.join();
        for (int w = 0; w < voters; ++w)
            EXPECT_EQ(failures[w], "") << "voter " << w;
        return std::count(outcome.begin(), outcome.end(), 1);
    };

    const qint64 first = request("00001002", 18);
    // Eight voters compete and seven are refused. The counter goes from 500 to 501, so no loser
    // has used up a reference.
    EXPECT_EQ(race(8, {1, true, {}, "First vote"}, first), 1);
    EXPECT_EQ(namend(), "501") << "one reference taken";
    EXPECT_EQ(column(first, "vote1ref"), "500");

    // Two votes are filled in beforehand because vote 3 is refused without them. This race is for
    // the vote that settles the request, and again only one number is used, from 501 to 502.
    const qint64 last = request("00001002", 18, {{"vote1", "thabo"}, {"vote2", "lerato"}, {"vote2res", "Accept"}});
    EXPECT_EQ(race(2, {3, true, {}, "Third vote"}, last), 1);
    EXPECT_EQ(column(last, "status"), "Accepted");
    EXPECT_EQ(namend(), "502");
}

} // namespace
