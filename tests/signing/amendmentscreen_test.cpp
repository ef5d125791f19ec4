/*
 * Checks the amendment screen from the operator's side: a test stores policies and dependants
 * through the fixture, opens a policy by its number and works the boxes and buttons. Choosing a
 * type fills the list of kinds, and "OK" on the client details then brings up the chosen kind's
 * panel with its date, or a message when the policy is not paid far enough. Rows have to be stored
 * before the step that reads them. Dates are worked out from the fixture's day, 15 June 2026
 * unless a test moves it.
 */
#include "amendments/amendmentfixture.h"

#include "signing/launchers.h"

#include <cstdlib>

namespace {

using namespace amendmentstest;

// Adds nothing to the fixture; the derived class only gives these tests a suite name of their own.
class AmendmentScreenTest : public AmendmentFixture
{
};

// The order counts as much as the wording, because the list is compared entry by entry with what
// the screen offers.
const QStringList MainMemberKinds = {
    "Change main member name",          "Change main member surname",       "Change main member id nr",
    "Change main member gender",        "Change main member title",         "Change main member marital status",
    "Change main member cell nr",       "Change main member postal address", "Change main member beneficiary",
    "Main member deceased",             "Cancel Policy"};

// One policy is stored and opened for each row of the table, all paid two months ahead so that the
// kinds depend on plan and payment method alone. The overdue policy is tried separately at the
// end.
TEST_F(AmendmentScreenTest, KindsFollowThePlanThePaymentMethodAndThePaidUntilDate)
{
    // The full list, expected for the economy plan. The order is the screen's own and not
    // alphabetical, so a new kind has to be added here at its real place.
    const QStringList allDependent = {"Add dependent with no waiting period",
                                      "Cancel dependent",
                                      "Cancel dependent over 21",
                                      "Cancel spouse",
                                      "Update dependent",
                                      "Receive proof of registration, over 21",
                                      "Receive proof of disability, over 21",
                                      "Rejoin dependent",
                                      "Move child to express plan",
                                      "Add spouse",
                                      "Add dependent"};
    // What is left for the pensioner, old-age and express plans: the full list without the three
    // ways to add somebody, without "Cancel dependent" and without "Rejoin dependent".
    const QStringList fewerDependent = {"Cancel dependent over 21",
                                        "Cancel spouse",
                                        "Update dependent",
                                        "Receive proof of registration, over 21",
                                        "Receive proof of disability, over 21",
                                        "Move child to express plan"};
    const struct
    {
        const char* name;
        Plan plan;
        Method method;
        const char* type;
        // An empty list is a real expectation: the pensioner plan has no plan change to offer.
        QStringList kinds;
    } cases[] = {
        {"economy, dependants", Economy, Cash, "Dependent", allDependent},
        {"pensioner plan", Pensioner, Cash, "Dependent", fewerDependent},
        {"old-age plan", OldAge, Cash, "Dependent", fewerDependent},
        {"express plan", Express, Cash, "Dependent", fewerDependent},
        {"economy plan", Economy, Cash, "Plan", {"Change plan to luxury"}},
        {"luxury plan", Luxury, Cash, "Plan", {"Change plan to economy"}},
        {"pensioner plan changes no plan", Pensioner, Cash, "Plan", {}},
        {"cash", Economy, Cash, "Payment Method",
         {"Change payment method to stop order", "Change payment method to debit order"}},
        {"debit order", Economy, DebitOrder, "Payment Method",
         {"Change payment method to cash", "Change payment method to stop order", "Change bank details"}},
        {"stop order", Economy, StopOrder, "Payment Method",
         {"Change payment method to cash", "Change payment method to debit order", "Change stop order details"}},
        {"main member, paid up", Economy, Cash, "Main Member Details", MainMemberKinds},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives every row a policy of its own. The counter is padded to two digits, so the first
        // row gets 00006001 and the eleventh 00006011; the number keeps its eight digits up to 99
        // rows.
        const QString lidno = QString("000060%1").arg(++n, 2, 10, QChar('0'));
        policy(lidno, c.plan, c.method, today().addMonths(2));
        open(lidno);
        // Leaves a text behind on purpose. The check after the type is chosen can then tell a box
        // that was emptied from one that was empty all along.
        screen().ComboBox234.setText("left over");
        EXPECT_EQ(kindsOf(c.type), c.kinds);
        EXPECT_EQ(screen().ComboBox234.text(), "");
        EXPECT_TRUE(screen().Button530.visible());
    }

    // Paid until yesterday: the main member's type alone, and in it only the cancellation.
    policy("00007001", Economy, Cash, today().addDays(-1));
    // The policy ran out on 14 June, one day before the fixture's today, which is the smallest
    // arrear possible.
    open("00007001");
    // The types offered shrink as soon as the policy is opened, before any of them is chosen.
    EXPECT_EQ(screen().ComboBox233.items(), QStringList{"Main Member Details"});
    EXPECT_EQ(kindsOf("Main Member Details"), QStringList{"Cancel Policy"});
}

// Pins down a difference in spelling: the list of kinds accepts the payment method's description
// in capitals, while the step after "OK" opens nothing for it and gives no message either.
TEST_F(AmendmentScreenTest, BankDetailsOfADebitOrderInCapitalsAreOfferedButShowNoPanel)
{
    // Rewrites the stored description of the debit order method. It has to happen before loadCodes
    // and before the policy is opened, or the screen would still work with the usual spelling.
    exec("UPDATE generics SET GenericDescriptionENG = 'DEBIT ORDER' WHERE GenGroupID = 3 AND GenericID = 3");
    loadCodes();
    policy("00006001", Economy, DebitOrder, today().addMonths(2));
    open("00006001");
    EXPECT_EQ(kindsOf("Payment Method"),
              (QStringList{"Change payment method to cash", "Change payment method to stop order", "Change bank details"}));
    screen().ComboBox234.choose("Change bank details");
    screen().Button535.click();
    // Nothing is in front at all, so the client details have closed as well, and the empty label
    // shows that this is not one of the refusals with a message.
    EXPECT_FALSE(screen().Panel164.visible());
    EXPECT_EQ(panelInFront(), nullptr);
    EXPECT_EQ(screen().Label2483.caption(), "");
}

// Walks kinds through the client details to their panels, with today and the paid-until date
// placed on both sides of the limits. Each row shows which panel opens, which date picker is
// filled, whether it can be edited and what a refusal says.
TEST_F(AmendmentScreenTest, EachKindPreparesItsPanelAndDatesBehindTheClientDetails)
{
    amendments::AmendmentScreen& a = screen();
    const struct
    {
        const char* kind;
        // The two dates that decide a row. Payment changes need the policy paid beyond the new
        // date: a stop order from 1 July is refused when the policy is paid to 1 July and accepted
        // when it is paid to 2 July.
        QDate today, paidTo;
        const ui::Panel* panel; // null: refused
        const ui::DateTimePicker* picker;
        // Joining and cancelling go by the 15th: on 15 June the date is 1 June, on 16 June it is 1
        // July, and on 16 December it rolls over to 1 January 2027. Plan changes follow the
        // paid-until date instead: paid to 31 August gives 1 September, while paid to 1 August
        // stays 1 August. For pensioners the limit is the 7th: 7 June gives 7 August, two months
        // on, and 8 June gives 8 September, three months on.
        QDate date;
        // Only compared when a panel opens, so the value in a refused row has no effect.
        bool editable;
        // Empty for an accepted row. The pensioner refusal of 8 June asks for payment to 2026-9
        // because its date, 8 September, lies past the paid-until date of 31 August.
        const char* message;
    } cases[] = {
        {"Add dependent", {2026, 6, 15}, {2026, 8, 31}, &a.Panel153, &a.dt250, {2026, 6, 1}, false, ""},
        {"Add spouse", {2026, 6, 16}, {2026, 8, 31}, &a.Panel153, &a.dt250, {2026, 7, 1}, false, ""},
        {"Cancel spouse", {2026, 12, 16}, {2027, 1, 31}, &a.Panel162, &a.dt231, {2027, 1, 1}, true, ""},
        {"Receive proof of registration, over 21", {2026, 6, 3}, {2026, 8, 31}, &a.Panel171, &a.dt228, {2026, 6, 1},
         false, ""},
        {"Rejoin dependent", {2026, 6, 20}, {2026, 8, 31}, &a.Panel171, &a.dt250, {2026, 7, 1}, false, ""},
        {"Move child to express plan", {2026, 6, 20}, {2026, 8, 31}, &a.Panel186, &a.dt301, {2026, 7, 1}, false, ""},
        {"Change plan to economy", {2026, 6, 15}, {2026, 8, 1}, &a.Panel163, &a.dt227, {2026, 8, 1}, false, ""},
        {"Change plan to luxury", {2026, 6, 15}, {2026, 8, 31}, &a.Panel163, &a.dt227, {2026, 9, 1}, false, ""},
        {"Change main member name", {2026, 6, 16}, {2026, 8, 31}, &a.Panel165, &a.dt226, {2026, 7, 1}, true, ""},
        {"Change main member postal address", {2026, 6, 10}, {2026, 8, 31}, &a.Panel165, &a.dt226, {2026, 6, 1},
         false, ""},
        {"Cancel Policy", {2026, 6, 15}, {2026, 7, 31}, &a.Panel165, &a.dt226, {2026, 8, 1}, false, ""},
        {"Change payment method to cash", {2026, 6, 15}, {2026, 8, 31}, &a.Panel164, &a.dt228, {2026, 9, 1}, false,
         ""},
        {"Change payment method to debit order", {2026, 6, 16}, {2026, 7, 31}, &a.Panel164, &a.dt228, {2026, 8, 1},
         false, ""},
        {"Change payment method to debit order", {2026, 6, 17}, {2026, 7, 16}, nullptr, &a.dt228, {2026, 7, 17},
         false, "Issue receipt first !"},
        {"Change payment method to pensioners", {2026, 6, 7}, {2026, 8, 31}, &a.Panel164, &a.dt228, {2026, 8, 7},
         false, ""},
        {"Change payment method to pensioners", {2026, 6, 8}, {2026, 8, 31}, nullptr, &a.dt228, {2026, 9, 8}, false,
         "This policy must be paid to 2026-9 Issue receipt first !"},
        {"Change stop order details", {2026, 6, 15}, {2026, 6, 15}, nullptr, &a.dt228, {2026, 7, 1}, false,
         "This policy must be paid until 2026-7 Issue receipt first."},
        {"Change payment method to stop order", {2026, 6, 15}, {2026, 7, 1}, nullptr, &a.dt228, {2026, 7, 1}, false,
         "This policy must be paid until 2026-7 Issue receipt first."},
        {"Change payment method to stop order", {2026, 6, 15}, {2026, 7, 2}, &a.Panel164, &a.dt228, {2026, 7, 1},
         false, ""},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " on " + c.today.toString(Qt::ISODate).toStdString());
        // The day has to be set before the policy is opened and the kind typed, since the expected
        // dates are worked out from it.
        setToday(c.today);
        const QString lidno = QString("000080%1").arg(++n, 2, 10, QChar('0'));
        // The policy is luxury and paid in cash in every row, even where the kind would not be
        // offered for it; what differs is the paid-until date.
        policy(lidno, Luxury, Cash, c.paidTo);
        open(lidno);
        a.ComboBox233.choose("Main Member Details");
        // Typed and not picked from the list, because many of these kinds do not belong to "Main
        // Member Details". The panel therefore follows the text in the box and not the chosen
        // type.
        a.ComboBox234.type(c.kind);
        // The client details lie in front of the kind's panel until "OK".
        EXPECT_TRUE(a.Panel160.visible());
        EXPECT_EQ(panelInFront(), &a.Panel160);
        // The client details come filled from the stored member, and the branch box with the
        // branch's name.
        EXPECT_EQ(a.Edit710.text(), "PO Box 12");
        EXPECT_EQ(a.Edit716.text(), "0825550303");
        EXPECT_EQ(a.ComboBox239.text(), "Branch");
        EXPECT_EQ(a.ComboBox240.text(), "Korvash");
        a.Button535.click();
        EXPECT_FALSE(a.Panel160.visible());
        EXPECT_EQ(form.Launchers->Label2565.caption(), "start");
        // For a refused row both sides are null: the client details have closed and no other panel
        // has taken their place.
        EXPECT_EQ(panelInFront(), c.panel);
        // Checked for refused rows too, because the date is filled in before the policy is found
        // short: the refused debit order still leaves 17 July, the day after the paid-until date.
        EXPECT_EQ(c.picker->date(), c.date);
        if (c.panel) {
            EXPECT_EQ(c.picker->enabled(), c.editable);
        }
        EXPECT_EQ(a.Label2483.caption(), c.message);
    }
}

// Prepares several kinds one after another on the same open policy. Some share a panel, so each
// step also shows that captions, values and hidden boxes of the kind before do not linger.
TEST_F(AmendmentScreenTest, ThePanelsShowTheMembersValues)
{
    amendments::AmendmentScreen& a = screen();
    // The marital status is stored as a number that counts from one in the list of words, so 3
    // comes out as WIDOWED. Paying three months ahead keeps the switch to cash from being refused.
    policy("00006001", Luxury, Cash, today().addMonths(3),
           {{"benefname", "Lerato"}, {"benefid", "8001015009087"}, {"benefrelation", "Sister"}, {"troustat", "3"}});
    open("00006001");

    // The cell-number request keeps the home and work numbers unless the operator changes them.
    prepare("Change main member cell nr");
    EXPECT_EQ(a.Label2547.caption(), "Cell Nr");
    EXPECT_EQ(a.Edit735.text(), "0825550303");
    EXPECT_EQ(a.Label2548.caption(), "Home Nr");
    EXPECT_EQ(a.Edit736.text(), "0115550101");
    EXPECT_EQ(a.Label2549.caption(), "Work Nr");
    EXPECT_EQ(a.Edit737.text(), "0115550202");
    // This kind needs three rows, so the fourth label and its box are hidden, and so is the list
    // that only some kinds use.
    EXPECT_FALSE(a.Label2550.visible());
    EXPECT_FALSE(a.Edit738.visible());
    EXPECT_FALSE(a.ComboBox244.visible());

    prepare("Change main member beneficiary");
    EXPECT_EQ(a.Edit735.text(), "Lerato");
    // Empty and not the home number 0115550101 that the cell-number request put into the same box
    // a moment ago.
    EXPECT_EQ(a.Edit736.text(), "");
    EXPECT_EQ(a.Edit737.text(), "8001015009087");
    EXPECT_EQ(a.Edit738.text(), "Sister");
    EXPECT_TRUE(a.dt226.enabled());

    prepare("Change main member marital status");
    EXPECT_EQ(a.Label2547.caption(), "Marital status");
    // The first row changes from a text box to a list here, while its label stays in use.
    EXPECT_FALSE(a.Edit735.visible());
    EXPECT_TRUE(a.ComboBox244.visible());
    EXPECT_EQ(a.ComboBox244.items(), (QStringList{"MARRIED", "SINGLE", "WIDOWED", "DIVORCED"}));
    EXPECT_EQ(a.ComboBox244.text(), "WIDOWED");
    EXPECT_FALSE(a.Label2548.visible());

    // Paying in cash needs no further details, so the panel shows its heading without the box and
    // second label.
    prepare("Change payment method to cash");
    EXPECT_EQ(a.Label2551.caption(), "Change payment method to cash.");
    EXPECT_FALSE(a.Edit739.visible());
    EXPECT_FALSE(a.Label2552.visible());

    prepare("Move child to express plan");
    EXPECT_EQ(a.Edit790.text(), "15");
    EXPECT_TRUE(a.Edit790.readOnly());
    const QStringList contact = {a.Edit791.text(), a.Edit792.text(), a.Edit793.text(), a.Edit794.text(),
                                 a.Edit795.text(), a.Edit796.text(), a.Edit797.text()};
    // The work number comes before the home number here, the other way round from the panel for
    // the cell number.
    EXPECT_EQ(contact, (QStringList{"PO Box 12", "4 Main Road", "Korvash", "0042", "0115550202", "0115550101",
                                    "0825550303"}));

    prepare("Add dependent");
    // The full list of relations is offered whatever the member has already; the premium box below
    // can be read but not typed into.
    EXPECT_EQ(a.ComboBox235.items(), (QStringList{"MEMBER", "SPOUSE", "CHILD", "STUDENT", "CHILD - EXTRA",
                                                  "CHILD - DISABLED"}));
    EXPECT_FALSE(a.CheckBox520.visible());
    EXPECT_TRUE(a.Edit701.readOnly());
}

// Stores one dependant for each state and relationship that matters and then checks which of them
// each kind lists. Gus, who is suspended, appears in no list: he is neither on cover nor
// cancelled.
TEST_F(AmendmentScreenTest, DependantListsFollowTheStateAndTheRelationship)
{
    policy("00006001", Economy, Cash, today().addMonths(3));
    const qint64 child = dependant("00006001", "Ann");
    // A dependant who re-joined counts as being on cover, so Ben is expected wherever an active
    // spouse would be.
    const qint64 spouse = dependant("00006001", "Ben", {{"verwskap", "1"}, {"status", "RE-JOINED"}});
    const qint64 gone = dependant("00006001", "Cas", {{"status", "CANCELLED"}});
    const qint64 parent = dependant("00006001", "Dee", {{"verwskap", "5"}});
    const qint64 wife = dependant("00006001", "Eve", {{"verwskap", "3"}});
    // Relationship 0 has no word. Such a dependant still shows in the general lists but neither
    // among the spouses nor among those over 21.
    const qint64 member = dependant("00006001", "Fay", {{"verwskap", "0"}});
    const qint64 suspended = dependant("00006001", "Gus", {{"status", "SUSPENDED"}});
    dependant("00006002", "Other"); // another policy's
    // Builds the text of a list entry, which ends in the row's id. Name and word are filled in
    // together, so a percent sign in one could not be taken for a place of the other.
    const auto entry = [](const char* name, const char* word, qint64 id) {
        return QString("%1 Mokoena %2 %3").arg(name, word).arg(id);
    };
    const QString a = entry("Ann", "CHILD", child), b = entry("Ben", "SPOUSE", spouse),
                  c = entry("Cas", "CHILD", gone), d = entry("Dee", "PARENT", parent), e = entry("Eve", "WIFE", wife),
                  f = entry("Fay", "", member);
    // Guards the expected text itself: with an empty word the entry keeps both spaces around it,
    // and the lists are compared to the letter.
    ASSERT_EQ(f, QString("Fay Mokoena  %1").arg(member));
    (void)suspended;
    amendments::AmendmentScreen& s = screen();
    // "Cancel spouse" takes SPOUSE and WIFE, the over-21 cancellation takes CHILD and PARENT, and
    // rejoining takes only the cancelled. The list for updating leaves the relationship word out.
    const struct
    {
        const char* kind;
        const ui::ComboBox* list;
        QStringList entries;
    } cases[] = {
        {"Cancel dependent", &s.ComboBox241, {a, b, d, e, f}},
        {"Cancel dependent over 21", &s.ComboBox241, {a, d}},
        {"Cancel spouse", &s.ComboBox241, {b, e}},
        {"Receive proof of registration, over 21", &s.ComboBox262, {a, b, d, e, f}},
        {"Receive proof of disability, over 21", &s.ComboBox262, {a, b, d, e, f}},
        {"Rejoin dependent", &s.ComboBox262, {c}},
        {"Update dependent", &s.ComboBox243,
         {QString("Ann Mokoena %1").arg(child), QString("Ben Mokoena %1").arg(spouse),
          QString("Dee Mokoena %1").arg(parent), QString("Eve Mokoena %1").arg(wife),
          QString("Fay Mokoena %1").arg(member)}},
    };
    open("00006001");
    for (const auto& k : cases) {
        SCOPED_TRACE(k.kind);
        prepare(k.kind);
        EXPECT_EQ(k.list->items(), k.entries);
    }
    prepare("Cancel spouse");
    // The prompts of the two lists differ in one capital letter, and the comparison is
    // case-sensitive.
    EXPECT_EQ(s.ComboBox241.text(), "Select dependent");
    prepare("Update dependent");
    EXPECT_EQ(s.ComboBox243.text(), "Select Dependent");
    EXPECT_EQ(s.dt230.date(), QDate(2026, 6, 1));
    EXPECT_EQ(panelInFront(), &s.Panel166);
}

// The date is the first of the month after the next "Stop" cut-off that lies later than today. The
// policy is paid to the end of the year, so neither date can be refused for lack of payment.
TEST_F(AmendmentScreenTest, StopOrderDatesComeFromTheFirstCutOffAfterToday)
{
    policy("00006001", Economy, Cash, QDate(2026, 12, 31));
    open("00006001");
    amendments::AmendmentScreen& a = screen();

    prepare("Change payment method to stop order");
    EXPECT_EQ(a.dt228.date(), QDate(2026, 7, 1)) << "no cut-off row: the first of next month";

    insert("cutdate", {{"whatcut", "Stop"}, {"cutdate", QDate(2026, 6, 10)}});
    insert("cutdate", {{"whatcut", "Stop"}, {"cutdate", QDate(2026, 6, 15)}}); // today counts as past
    // Stored before the earlier 31 July row, so taking the first row found would give 1 September
    // and fail.
    insert("cutdate", {{"whatcut", "Stop"}, {"cutdate", QDate(2026, 8, 9)}});
    insert("cutdate", {{"whatcut", "Stop"}, {"cutdate", QDate(2026, 7, 31)}});
    // A cut-off of the other sort that would come first by date. If it were counted, the result
    // would be 1 July.
    insert("cutdate", {{"whatcut", "Debit"}, {"cutdate", QDate(2026, 6, 20)}, {"debitdate", "2026/7/1"}});
    // The policy is not opened again, so the new rows only show if the cut-offs are read afresh
    // each time the kind is prepared.
    prepare("Change payment method to stop order");
    EXPECT_EQ(a.dt228.date(), QDate(2026, 8, 1));
    EXPECT_EQ(a.Label2551.caption(), "Employer name 1");
    EXPECT_EQ(a.Label2564.caption(), "Head Quarters");
    EXPECT_FALSE(a.Edit744.visible());
}

// Places children just inside and just outside each limit: age, length of id number, a policy of
// their own and a waiting move. Only Grown, Accepted and Older may remain.
TEST_F(AmendmentScreenTest, ExpressPlanListsGrownChildrenWithoutAPolicyOrAWaitingMove)
{
    policy("00006001", Economy, Cash, today().addMonths(3)); // today 15 June 2026
    const auto child = [&](const char* name, const QDate& born, const char* idno) {
        return dependant("00006001", name, {{"gebdat", born}, {"idno", idno}});
    };
    // At 244 full months Young is left out, while Grown at 246 is listed.
    child("Young", QDate(2006, 2, 15), "0602155009081");     // 20 years and 4 months
    const qint64 grown = child("Grown", QDate(2005, 12, 15), "0512155009082"); // 20 years and 6 months
    const qint64 waiting = child("Waiting", QDate(2005, 12, 1), "0512015009083");
    const qint64 accepted = child("Accepted", QDate(2005, 11, 1), "0511015009084");
    child("Insured", QDate(2005, 10, 1), "0510015009085");
    // Old enough, but the id number has twelve digits instead of thirteen, and that alone keeps
    // the child off the list.
    child("Short", QDate(2005, 10, 1), "051001500908");
    child("Oldest", QDate(1996, 8, 15), "9608155009086");     // 358 months
    // Born one day after Oldest, so only 357 full months old today and still listed; 358 is
    // already too many.
    const qint64 older = child("Older", QDate(1996, 8, 16), "9608165009087");
    // Another member's policy carries the same id number as Insured, which takes that child off
    // the list.
    insert("lededata", {{"lidno", "00009001"}, {"idno", "0510015009085"}, {"status", "6"}});
    insert("branchchanges", {{"lidno", "00006001"}, {"changetype", "23"}, {"status", "Waiting"},
                             {"cv1", QString("Waiting Mokoena %1").arg(waiting)}});
    insert("branchchanges", {{"lidno", "00006001"}, {"changetype", "23"}, {"status", "Accepted"},
                             {"cv1", QString("Accepted Mokoena %1").arg(accepted)}});
    // A waiting request of another kind, or of another row whose id ends alike, keeps the child listed.
    insert("branchchanges", {{"lidno", "00006001"}, {"changetype", "4"}, {"status", "Waiting"},
                             {"cv1", QString("Grown Mokoena %1").arg(grown)}});
    // With an id of 12 the text would end in 912. The whole last word has to be compared, for a
    // match on the ending alone would wrongly drop Older.
    insert("branchchanges", {{"lidno", "00006001"}, {"changetype", "23"}, {"status", "Waiting"},
                             {"cv1", QString("Someone 9%1").arg(older)}});

    open("00006001");
    prepare("Move child to express plan");
    // The expected order is both the order of storing and youngest first, so a change of either
    // kind in the sorting has to keep these three in place.
    EXPECT_EQ(screen().ComboBox320.items(),
              (QStringList{QString("Grown Mokoena %1").arg(grown), QString("Accepted Mokoena %1").arg(accepted),
                           QString("Older Mokoena %1").arg(older)}));
}

TEST_F(AmendmentScreenTest, ChoosingATypeAgainStartsOverAndTheClosersHideTheirPanels)
{
    amendments::AmendmentScreen& a = screen();
    policy("00006001", Economy, Cash, today().addMonths(3));
    open("00006001");
    kindsOf("Dependent");
    a.ComboBox234.choose("Add dependent");
    a.Button535.click();
    ASSERT_TRUE(a.Panel153.visible());
    // Sets three controls by hand to the opposite of what a fresh start shows, so that the checks
    // below can only pass if choosing a type resets them.
    a.Button555.show();
    a.Shape130.show();
    a.Button530.hide();
    kindsOf("Plan");
    EXPECT_FALSE(a.Panel153.visible());
    EXPECT_FALSE(a.Button555.visible());
    EXPECT_FALSE(a.Shape130.visible());
    EXPECT_TRUE(a.Button530.visible());

    // Pairs each kind with the panel it opens and the button that closes it. Panel123 has to stay
    // visible, because cancelling a kind must not close the whole screen.
    const struct
    {
        const char* kind;
        ui::Panel& panel;
        ui::Button& cancel;
    } closers[] = {{"Add dependent", a.Panel153, a.Button532},
                   {"Cancel spouse", a.Panel162, a.Button546},
                   {"Rejoin dependent", a.Panel171, a.Button579}};
    for (const auto& c : closers) {
        SCOPED_TRACE(c.kind);
        prepare(c.kind);
        ASSERT_TRUE(c.panel.visible());
        c.cancel.click();
        EXPECT_FALSE(c.panel.visible());
        EXPECT_TRUE(a.Panel123.visible());
    }
    a.Panel172.show();
    a.Button584.click();
    EXPECT_FALSE(a.Panel172.visible());
    // Has to come last, because it hides Panel123, which the closers before it are expected to
    // leave open.
    a.Button530.click();
    EXPECT_FALSE(a.Panel123.visible());
}

/** The caption drawn on a box's row to its left, or empty when there is none. */
QString CaptionBeside(const ui::Control& box)
{
    // The search covers labels with the same parent whose top is within 4 of the box's top, and
    // keeps the one farthest to the right that still starts left of the box. With labels at 10 and
    // 80 and a box at 120, the one at 80 wins. The box must have a parent.
    const ui::Label* nearest = nullptr;
    for (const ui::Control* c : box.parent()->children())
        if (const auto* l = dynamic_cast<const ui::Label*>(c);
            l && std::abs(l->top() - box.top()) <= 4 && l->left() < box.left() && (!nearest || l->left() > nearest->left()))
            nearest = l;
    return nearest ? nearest->caption() : QString();
}

// Ties the numbered boxes to the words an operator reads next to them. Only positions and captions
// are compared, so no policy is opened; moving a label by more than 4 up or down breaks its row.
TEST_F(AmendmentScreenTest, TheBoxesCarryTheirCaptions)
{
    amendments::AmendmentScreen& a = screen();
    const struct
    {
        const ui::Control& box;
        const char* caption;
    } rows[] = {
        {a.ComboBox239, "Amendment letter go to"},
        {a.ComboBox240, "Future post to branch"},
        {a.Edit698, "First Name"},
        {a.Edit700, "Id Nr"},
        {a.ComboBox235, "Relation"},
        {a.dt250, "Join Date"},
        {a.Edit701, "Premium"},
        {a.ComboBox247, "Gender"},
        {a.ComboBox243, "Select Dependent"},
        {a.ComboBox245, "What to update"},
        {a.ComboBox262, "Select dependent"},
        {a.ComboBox320, "Select child to join express plan"},
        {a.ComboBox321, "Dependant Tilte"},
        {a.Edit790, "Payment Received"},
        {a.Edit791, "Postal address c/o"},
        {a.Edit797, "Cell"},
        {a.dt226, "Change date"},
        {a.ComboBox241, "Select dependant to cancel"},
        {a.dt231, "Date"},
        {a.dt228, "Change date"},
        {a.Edit760, "Description"},
        {a.Edit761, "File"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.caption);
        EXPECT_EQ(CaptionBeside(r.box), QString::fromUtf8(r.caption));
    }
}

} // namespace
