// The amendment screen's checks and "Save" buttons: the add-dependant
// panel's premiums, ages and lookups, the update panel's boxes, the debit
// deduction day, and each panel handing its request to the pad.
#include "amendmentpadfixture.h"

#include "amendments/addingrules.h"
#include "amendments/requestdates.h"
#include "shell/welcomepanel.h"
#include "signing/launchers.h"
#include "signing/tform3.h"

namespace {

using namespace amendmentstest;

// A two-digit year is read as the latest year that does not lie after the given one. In 2104 "05"
// is 2005 because 2105 is still ahead, and in 2004 it is 1905. The current year itself is allowed,
// so "26" in 2026 is 2026 while "27" is 1927. A text that does not begin with a readable year
// gives no value instead of a wrong one.
TEST(AddingRules, ReadTheYearOfBirthTheChildsNumberAndTheEntrysId)
{
    const struct
    {
        const char* id;
        int year;
        std::optional<int> born;
    } years[] = {
        {"0506155009081", 2026, 2005}, {"0506155009081", 2104, 2005}, {"0506155009081", 2004, 1905},
        {"2601015009087", 2026, 2026}, {"2701015009087", 2026, 1927}, {"6401015009087", 2026, 1964},
        {"AB01015009087", 2026, std::nullopt}, {"5", 2026, std::nullopt}, {"", 2026, std::nullopt},
    };
    for (const auto& y : years) {
        SCOPED_TRACE(std::string(y.id) + " in " + std::to_string(y.year));
        EXPECT_EQ(amendments::BirthYearOf(y.id, y.year), y.born);
    }
    // Six digits, the birth date part, are enough for a child. Five characters, or a letter among
    // the six, make the number unreadable.
    EXPECT_TRUE(amendments::ChildIdReadable("050615"));
    EXPECT_FALSE(amendments::ChildIdReadable("05061"));
    EXPECT_FALSE(amendments::ChildIdReadable("0A0615"));

    // The id is the number that closes the list entry, whatever words stand before it. An entry
    // without a number, such as the prompt of the list, gives 0, which callers can take as "nobody
    // chosen".
    EXPECT_EQ(amendments::DependantIdOf("Ann Mokoena CHILD - EXTRA 4127"), 4127);
    EXPECT_EQ(amendments::DependantIdOf("Ann2 Mokoena 15"), 15) << "digits in a name are not the id";
    EXPECT_EQ(amendments::DependantIdOf("Select Dependent"), 0);
}

// The day stays in this month while it is at least four days ahead. On 21 June the 25th is exactly
// four days away and stays, on 22 June it is three days away and moves to 25 July. A day that is
// today or already past moves as well, and from December the move carries into the next year.
TEST(AddingRules, ADeductionDayWithoutCalendarIsThisMonthsUnlessWithinFourDays)
{
    const struct
    {
        QDate today;
        int day;
        QDate date;
    } cases[] = {
        {{2026, 6, 15}, 25, {2026, 6, 25}}, {{2026, 6, 15}, 15, {2026, 7, 15}}, {{2026, 6, 15}, 1, {2026, 7, 1}},
        {{2026, 6, 21}, 25, {2026, 6, 25}}, {{2026, 6, 22}, 25, {2026, 7, 25}}, {{2026, 12, 20}, 15, {2027, 1, 15}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(amendments::DeductionDayWithoutCalendar(c.today, c.day), c.date) << c.today.toString().toStdString();
}

// Sets up the amendment screen with a signature pad attached and gives the tests short names for
// what they look at. A test puts rows in the tables, opens the policy, picks an amendment kind
// with prepare(), fills the panel and clicks its "Save". Whether the request was accepted is read
// from the number of pages on the pad and from the signature window.
class AmendmentRequests : public AmendmentOnPad
{
protected:
    void SetUp() override
    {
        AmendmentFixture::SetUp();
        // A fatal assertion leaves only the function it stands in, so a failed base set-up would
        // otherwise run on and attach a pad to an unfinished fixture.
        if (HasFatalFailure())
            return;
        attachPad();
    }

    amendments::AmendmentScreen& a() { return screen(); }
    // The tests set this caption to "end" before a click and expect "start" after it, which shows
    // that the click itself wrote it.
    ui::Label& step() { return form.Launchers->Label2565; }
    /** Pages written to the pad so far: each successful "Save" writes one. */
    std::size_t signings() const { return pads.writes().size(); }
    // Called after each case, so that a window left open by one case cannot pass for the result of
    // the next.
    void closeSignatureWindow() { signatureWindow.hide(); }

    /** The add-dependant panel filled as an operator fills it; the relation is chosen after the number. */
    void fillAdd(const QString& kind, const QString& first, const QString& id, const QString& relation,
                 const QString& gender = "Female")
    {
        // Choosing the kind comes first, because it brings up the panel that the following lines
        // fill.
        prepare(kind);
        a().Edit698.type(first);
        a().Edit699.type("Mokoena");
        a().Edit700.type(id);
        // Typing the number empties the relation, so choosing it earlier would lose it. An empty
        // argument leaves the box unchosen, which is how the cases for a missing relation or
        // gender are made.
        if (!relation.isEmpty())
            a().ComboBox235.choose(relation);
        if (!gender.isEmpty())
            a().ComboBox247.choose(gender);
    }
};

TEST_F(AmendmentRequests, TheRelationGivesThePremiumByTheActiveChildrenAndSpouses)
{
    // The premium depends on those already on the policy, not counting the new one. With six
    // children the next is free, with seven it costs 10. One active spouse still allows another at
    // "0", while two give "ERR". A relation other than these two leaves the premium box as it was,
    // here empty.
    const struct
    {
        const char* name;
        int children, spouses;
        const char* relation;
        const char* premium;
    } cases[] = {
        {"six children", 6, 0, "CHILD", "0"},
        {"seven children", 7, 0, "CHILD", "10"},
        {"one spouse", 0, 1, "SPOUSE", "0"},
        {"two spouses", 0, 2, "SPOUSE", "ERR"},
        {"no spouse", 0, 0, "SPOUSE", "0"},
        {"another relation leaves it", 7, 2, "STUDENT", ""},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a policy number of its own, from "00006001" to "00006006", so the
        // dependants of one case are not counted in the next.
        const QString lidno = QString("000060%1").arg(++n, 2, 10, QChar('0'));
        policy(lidno, Economy, Cash, today().addMonths(3));
        for (int i = 0; i < c.children; ++i)
            dependant(lidno, QString("Child%1").arg(i));
        // The first spouse is stored with relation code 1 and the second with 3. The row with two
        // spouses gives "ERR" only if both codes are counted.
        for (int i = 0; i < c.spouses; ++i)
            dependant(lidno, QString("Spouse%1").arg(i), {{"verwskap", i == 0 ? "1" : "3"}});
        // Neither a cancelled child nor a re-joined spouse counts.
        dependant(lidno, "Gone", {{"status", "CANCELLED"}});
        // These two extra rows sit right at the limits. Counting the cancelled child would turn
        // six children into seven and the premium into "10"; counting this spouse would turn one
        // into two and give "ERR".
        dependant(lidno, "Back", {{"verwskap", "4"}, {"status", "RE-JOINED"}});
        open(lidno);
        fillAdd("Add dependent", "Lindiwe", "1006155009081", c.relation);
        EXPECT_EQ(a().Edit701.text(), c.premium);
    }
}

TEST_F(AmendmentRequests, AChildsNumberDecidesTheStudentProof)
{
    policy("00006001", Economy, Cash, today().addMonths(3)); // today 15 June 2026
    open("00006001");
    // The age is the current year less the year in the number: 2026 - 2005 = 21 asks for proof,
    // 2026 - 2006 = 20 does not. An unreadable number is reported and does not bring up the
    // student box. The rows share one open screen, so the second also shows that the box and
    // message of the first are gone.
    const struct
    {
        const char* id;
        bool studentBox;
        const char* message;
    } cases[] = {
        {"0506155009081", true, "You need proof that this dependant is a student"}, // 21 by years
        {"0606155009081", false, ""},                                             // 20
        {"AB06155009081", false, "Id Nr Wrong !"},
        {"05061", false, "Id Nr Wrong !"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        fillAdd("Add dependent", "Lindiwe", c.id, "CHILD");
        EXPECT_EQ(a().CheckBox520.visible(), c.studentBox);
        // The box must come up unticked: a tick carried over from an earlier dependant would count
        // as proof for this one.
        EXPECT_FALSE(a().CheckBox520.checked());
        EXPECT_EQ(a().Label2491.caption(), c.message);
    }
    // Typing the number again empties the relation: it is chosen after the number.
    a().Edit700.type("0606155009081");
    EXPECT_EQ(a().ComboBox235.text(), "");
}

TEST_F(AmendmentRequests, SaveAddsADependantOnlyWhenEveryCheckPasses)
{
    policy("00006001", Economy, Cash, today().addMonths(3));
    // Four people who already appear in the tables, one for each outcome of the lookup: a holder
    // in force, a holder of a cancelled policy, a dependant in force and a cancelled dependant.
    // The rows below refer to them by id number.
    insert("lededata", {{"lidno", "00009001"}, {"idno", "8001015009087"}, {"status", "8"}});
    insert("lededata", {{"lidno", "00009002"}, {"idno", "8101015009087"}, {"status", "6"}}); // cancelled: free
    dependant("00009003", "Elsewhere", {{"idno", "9001015009087"}, {"status", "RE-JOINED"}});
    dependant("00009004", "Former", {{"idno", "9101015009087"}, {"status", "CANCELLED"}});
    open("00006001");
    amendments::AmendmentScreen& s = a();
    // Ages are again differences of years: a spouse born in 1963 is 63 and passes, one born in
    // 1962 is 64 and is refused. Refusals differ in how they show. Some write a message, a missing
    // or short field moves the focus, and a missing gender or student proof does neither. Moving a
    // dependant from another policy needs no gender.
    const struct
    {
        const char* name;
        const char* kind;
        const char* first;
        const char* id;
        const char* relation;
        const char* gender;
        bool tick;
        bool signs;
        const char* message;
        // In the row with several faults the name, number and relation are all wrong and the focus
        // ends on the relation. The checks therefore do not stop at the first fault, and each one
        // that fails takes the focus from the one before.
        const ui::Control* focus; // null: the focus stays where it was
    } cases[] = {
        {"a spouse of 63", "Add spouse", "Lindiwe", "6301015009087", "SPOUSE", "Female", false, true, "", nullptr},
        {"a spouse of 64", "Add spouse", "Lindiwe", "6201015009087", "SPOUSE", "Female", false, false,
         "Dependent too old !", nullptr},
        {"a child of 20", "Add dependent", "Lindiwe", "0606155009081", "CHILD", "Female", false, true, "", nullptr},
        {"a child of 21 without proof", "Add dependent", "Lindiwe", "0506155009081", "CHILD", "Female", false, false,
         "", nullptr},
        {"a child of 21 with proof", "Add dependent", "Lindiwe", "0506155009081", "CHILD", "Female", true, true, "",
         nullptr},
        {"holder of a policy in force", "Add spouse", "Lindiwe", "8001015009087", "SPOUSE", "Female", false, false,
         "Allready on policy : 00009001", nullptr},
        {"holder of a cancelled policy", "Add spouse", "Lindiwe", "8101015009087", "SPOUSE", "Female", false, true, "",
         nullptr},
        {"dependant in force elsewhere", "Add spouse", "Lindiwe", "9001015009087", "SPOUSE", "Female", false, false,
         "Allready on policy : 00009003", nullptr},
        {"a number of letters", "Add spouse", "Lindiwe", "AB01015009087", "SPOUSE", "Female", false, false,
         "Id Nr Wrong !", nullptr},
        {"no gender", "Add spouse", "Lindiwe", "6301015009087", "SPOUSE", "", false, false, "", nullptr},
        {"a short name", "Add spouse", "Ann", "6301015009087", "SPOUSE", "Female", false, false, "", &s.Edit698},
        {"a short number", "Add spouse", "Lindiwe", "630101500908", "SPOUSE", "Female", false, false, "", &s.Edit700},
        {"no relation", "Add spouse", "Lindiwe", "6301015009087", "", "Female", false, false, "", &s.ComboBox235},
        {"the last missing field wins", "Add spouse", "Ann", "63010150", "", "Female", false, false, "",
         &s.ComboBox235},
        {"moving from another policy", "Add dependent with no waiting period", "Lindiwe", "9101015009087", "CHILD", "",
         false, true, "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fillAdd(c.kind, c.first, c.id, c.relation, c.gender);
        if (c.tick)
            s.CheckBox520.click();
        // The focus is parked here so that a check that moves it can be told from one that leaves
        // it alone.
        s.Button530.setFocus(); // somewhere outside the panel's boxes
        const std::size_t before = signings();
        // "Save" writes "start" even when it refuses the request, so this is expected for every
        // row and not only for those that sign.
        step().setCaption("end");
        s.Button531.click();
        EXPECT_EQ(step().caption(), "start");
        EXPECT_EQ(signings(), before + (c.signs ? 1 : 0));
        // For the child of 21 without proof this is empty, although choosing the relation had put
        // the request for proof there. "Save" thus replaces the earlier message with its own
        // result.
        EXPECT_EQ(s.Label2491.caption(), c.message);
        EXPECT_EQ(s.Label2491.fontColour(), ui::colour::Red);
        if (c.focus)
            EXPECT_TRUE(c.focus->focused());
        else
            EXPECT_TRUE(s.Button530.focused());
        closeSignatureWindow();
    }
    // Moving without waiting names the policy the dependant leaves; unknown, nothing is signed.
    EXPECT_EQ(s.Label2494.caption(), "00009004");
    // This number is in neither table. The refusal is written to the label that otherwise names
    // the policy being left, not to the panel's message label, and the focus returns to the
    // number.
    fillAdd("Add dependent with no waiting period", "Lindiwe", "9201015009087", "CHILD", "");
    const std::size_t before = signings();
    s.Button531.click();
    EXPECT_EQ(signings(), before);
    EXPECT_EQ(s.Label2494.caption(), "Dependant not found on another policy ?");
    EXPECT_TRUE(s.Edit700.focused());
}

TEST_F(AmendmentRequests, LeavingTheNumberOfANewDependantChecksItsLengthAndItsPolicies)
{
    policy("00006001", Economy, Cash, today().addMonths(3));
    insert("lededata", {{"lidno", "00009001"}, {"idno", "8001015009087"}, {"status", "3"}});
    dependant("00009002", "Active", {{"idno", "9001015009087"}});
    dependant("00009003", "Rejoined", {{"idno", "9101015009087"}, {"status", "RE-JOINED"}});
    open("00006001");
    amendments::AmendmentScreen& s = a();
    // Here a re-joined dependant is let through, while "Save" refuses one as being on another
    // policy. A number of the wrong length holds the focus in the box; an empty one gives the same
    // message but lets the operator leave.
    const struct
    {
        const char* id;
        const char* message;
        bool keepsFocus;
    } cases[] = {
        {"8001015009087", "This id nr already has a policy !", false},
        {"9001015009087", "This id nr already has a policy !", false},
        {"9101015009087", "", false},
        {"123", "Id Nr Not correct", true},
        {"", "Id Nr Not correct", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        prepare("Add dependent");
        // The check runs when the box loses the focus, so the box must have it first. Typing alone
        // would not start the check; moving to the name box does.
        s.Edit700.focus();
        s.Edit700.type(c.id);
        s.Edit698.focus();
        EXPECT_EQ(s.Label2491.caption(), c.message);
        EXPECT_EQ(s.Edit700.focused(), c.keepsFocus);
    }
    // Only "Add dependent" checks on leaving the box.
    prepare("Add spouse");
    s.Edit700.focus();
    s.Edit700.type("123");
    s.Edit698.focus();
    EXPECT_EQ(s.Label2491.caption(), "");
}

TEST_F(AmendmentRequests, UpdatingADependantShowsTheBoxOfTheItem)
{
    policy("00006001", Economy, Cash, today().addMonths(3));
    const qint64 ann = dependant("00006001", "Ann");
    open("00006001");
    amendments::AmendmentScreen& s = a();
    prepare("Update dependent");
    // An item is either typed or picked from a list, and just one of the two boxes is shown for
    // it. For a typed item the list must also be empty, so that no choices of the previous item
    // remain.
    const struct
    {
        const char* item;
        bool typed;
        QStringList choices;
    } items[] = {
        {"Name", true, {}},
        {"Surname", true, {}},
        {"ID No", true, {}},
        {"Relation", false, {"Parent", "Husband", "Wife", "Child", "Spouse"}},
        {"Gender", false, {"Male", "Female"}},
    };
    for (const auto& i : items) {
        SCOPED_TRACE(i.item);
        s.ComboBox245.choose(i.item);
        EXPECT_EQ(s.Label2559.caption(), i.item);
        EXPECT_EQ(s.Edit734.visible(), i.typed);
        EXPECT_EQ(s.ComboBox246.visible(), !i.typed);
        EXPECT_EQ(s.ComboBox246.items(), i.choices);
        // Switching from "Relation" to "Gender" must not keep a chosen value, or it could be saved
        // under the wrong item.
        EXPECT_EQ(s.ComboBox246.text(), "");
    }

    // No dependant chosen: the focus goes to the list.
    s.Button551.click();
    // The loop ended on "Gender" with nothing picked, so both the dependant and the value are
    // missing here. The focus goes to the dependant; the value is asked for on the next click,
    // once a dependant is chosen.
    EXPECT_TRUE(s.ComboBox243.focused());
    s.ComboBox243.choose(QString("Ann Mokoena %1").arg(ann));
    s.Button551.click(); // "Gender" and no choice
    EXPECT_TRUE(s.ComboBox246.focused());
    s.ComboBox245.choose("Name");
    // Three letters are too short for a name here, as on the add panel, so this click moves the
    // focus and signs nothing. "Thomas" then passes.
    s.Edit734.type("Tom");
    s.Button551.click();
    EXPECT_TRUE(s.Edit734.focused());
    EXPECT_EQ(signings(), 0u);
    s.Edit734.type("Thomas");
    s.Button551.click();
    EXPECT_EQ(signings(), 1u);
}

TEST_F(AmendmentRequests, TheDeductionDaySetsTheChangeDateFromTheDebitCalendar)
{
    policy("00006001", Economy, Cash, QDate(2026, 12, 31)); // today 15 June 2026
    open("00006001");
    amendments::AmendmentScreen& s = a();

    // No debit cut-off after today: the day of this month, or of the next within four days.
    insert("cutdate", {{"whatcut", "Debit"}, {"cutdate", QDate(2026, 6, 9)}, {"debitdate", "2026/6/25"}});
    // The debit cut-off of 9 June is already past, and this later one is not for debit. If it were
    // counted, the calendar would have a cut-off after today and the plain rule for the day would
    // not be used.
    insert("cutdate", {{"whatcut", "Stop"}, {"cutdate", QDate(2026, 6, 30)}});
    prepare("Change payment method to debit order");
    ASSERT_TRUE(s.Panel164.visible());
    // Before a day is typed the change date is the day after the policy's date, 31 December 2026.
    EXPECT_EQ(s.dt228.date(), QDate(2027, 1, 1));
    s.Edit744.type("25");
    // The 25th is ten days away and stays in June. The 15th is today, so it moves to July.
    EXPECT_EQ(s.dt228.date(), QDate(2026, 6, 25));
    s.Edit744.type("15");
    EXPECT_EQ(s.dt228.date(), QDate(2026, 7, 15));

    // A day the debit order does not take changes nothing, and "Save" stays on the day box.
    s.Edit744.type("5");
    EXPECT_EQ(s.dt228.date(), QDate(2026, 7, 15));
    // Emptied first, so that the check after the click shows that a refused save does not write
    // the payment kind.
    s.Label2569.setCaption("");
    s.Button553.click();
    EXPECT_TRUE(s.Edit744.focused());
    EXPECT_EQ(s.Label2569.caption(), "");
    EXPECT_EQ(signings(), 0u);

    // The first cut-off after today whose deduction falls on the day.
    insert("cutdate", {{"whatcut", "Debit"}, {"cutdate", QDate(2026, 8, 9)}, {"debitdate", "2026/8/15"}});
    // The August row goes in before the July ones on purpose. Both 15 July and 15 August fall on
    // the 15th, and the result must be July because its cut-off, 9 July, comes first, whatever the
    // order of the rows.
    insert("cutdate", {{"whatcut", "Debit"}, {"cutdate", QDate(2026, 6, 20)}, {"debitdate", "2026/7/1"}});
    insert("cutdate", {{"whatcut", "Debit"}, {"cutdate", QDate(2026, 7, 9)}, {"debitdate", "2026/7/15"}});
    s.Edit744.type("1");
    EXPECT_EQ(s.dt228.date(), QDate(2026, 7, 1));
    s.Edit744.type("15");
    EXPECT_EQ(s.dt228.date(), QDate(2026, 7, 15));
    // Cut-offs, but none deducting on the 25th: the date stays.
    s.Edit744.type("25");
    // The deduction of 25 June belongs to the cut-off of 9 June, which has passed. Since other
    // cut-offs lie ahead, the plain rule is not used either, and the 15 July of the previous entry
    // remains. "Save" does not refuse the request for this.
    EXPECT_EQ(s.dt228.date(), QDate(2026, 7, 15));
    s.Button553.click();
    EXPECT_EQ(s.Label2569.caption(), "debit");
    EXPECT_EQ(signings(), 1u);
}

TEST_F(AmendmentRequests, EachPanelsSaveOpensTheSignatureWindowOnceItsChecksPass)
{
    amendments::AmendmentScreen& s = a();
    policy("00006001", Economy, DebitOrder, today().addMonths(6));
    const qint64 ann = dependant("00006001", "Ann");
    const qint64 gone = dependant("00006001", "Cas", {{"status", "CANCELLED"}});
    const qint64 grown = dependant("00006001", "Grown", {{"gebdat", QDate(2005, 12, 15)}, {"idno", "0512155009082"}});
    // The lists for cancelling and rejoining show the relation between the name and the id, while
    // those for updating and moving a child leave it out. The text chosen must match the entry of
    // the list in question.
    const auto entry = [](const char* name, const char* word, qint64 id) {
        return QString("%1 Mokoena %2 %3").arg(name, word).arg(id);
    };
    open("00006001");
    form.Welcome->Label2693.setCaption("VLM GROUP"); // the company's short name names the screens
    const struct
    {
        const char* kind;
        // The plain kinds leave this function empty, and the loop then skips the refused save,
        // since there is nothing the operator could have forgotten.
        std::function<void()> fill; // what the operator fills in; empty when the panel passes as prepared
        // Several kinds share one panel and its button: the three payment kinds that save here and
        // the bank details all use Button553, and the caption of Label2569 tells them apart.
        ui::Button& save;
        const char* payment;        // Label2569 afterwards
        const char* refusal = "";   // what the refused save says
    } cases[] = {
        {"Add dependent",
         [&] {
             s.Edit698.type("Lindiwe");
             s.Edit699.type("Mokoena");
             s.Edit700.type("1006155009081");
             s.ComboBox235.choose("CHILD");
             s.ComboBox247.choose("Female");
         },
         s.Button531, ""},
        {"Update dependent",
         [&] {
             s.ComboBox243.choose(QString("Ann Mokoena %1").arg(ann));
             s.ComboBox245.choose("Gender");
             s.ComboBox246.choose("Male");
         },
         s.Button551, ""},
        {"Cancel dependent", [&] { s.ComboBox241.choose(entry("Ann", "CHILD", ann)); }, s.Button545, "",
         "Please choose the dependant to cancel."},
        {"Rejoin dependent", [&] { s.ComboBox262.choose(entry("Cas", "CHILD", gone)); }, s.Button578, ""},
        {"Move child to express plan",
         [&] {
             s.ComboBox320.choose(QString("Grown Mokoena %1").arg(grown));
             s.ComboBox321.choose("Miss");
         },
         s.Button642, ""},
        {"Change main member beneficiary", [&] { s.Edit737.type("8001015009087"); }, s.Button552, ""},
        {"Change main member title", {}, s.Button552, ""},
        {"Change plan to luxury", {}, s.Button554, ""},
        {"Change payment method to cash", {}, s.Button553, "cash"},
        {"Change payment method to stop order", {}, s.Button553, "stop"},
        {"Change bank details", [&] { s.Edit744.type("25"); }, s.Button553, "debit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        prepare(c.kind);
        s.Label2569.setCaption("");
        const std::size_t before = signings();
        if (c.fill) {
            // Not yet filled in: refused, and nothing goes to the pad.
            desktop.clearMessages();
            // The first click comes before the fields are filled and must leave no trace on the
            // pad. Of these panels only the one for cancelling a dependant answers with a message
            // box; the others refuse without one.
            c.save.click();
            EXPECT_EQ(signings(), before);
            EXPECT_FALSE(signatureWindow.visible());
            EXPECT_EQ(desktop.messageTexts(), *c.refusal ? QStringList{QString::fromLatin1(c.refusal)} : QStringList());
            c.fill();
        }
        step().setCaption("end");
        c.save.click();
        EXPECT_EQ(step().caption(), "start");
        // Exactly one page more: the refused click before must not have left a request that is
        // written now.
        EXPECT_EQ(signings(), before + 1);
        EXPECT_TRUE(signatureWindow.visible());
        EXPECT_EQ(signatureWindow.Label7.caption(), "VLM GROUP Policy Amendment");
        EXPECT_EQ(s.Label2569.caption(), c.payment);
        closeSignatureWindow();
    }
    // This is the id number of the child moved to the express plan, several rows earlier. The
    // saves after it have not overwritten it.
    EXPECT_EQ(s.Label2783.caption(), "0512155009082");

    // The change to pension deduction has no "Save".
    prepare("Change payment method to pensioners");
    // The last row left "debit" here, so without emptying it the next check could not show that
    // this click does nothing.
    s.Label2569.setCaption("");
    s.Button553.click();
    EXPECT_EQ(s.Label2569.caption(), "");
    EXPECT_FALSE(signatureWindow.visible());
}

TEST_F(AmendmentRequests, SignMandateShowsTheKindsAuthorityAfterThePauseAndKeepsIt)
{
    amendments::AmendmentScreen& s = a();
    policy("00006001", Economy, Cash, today().addMonths(6));
    open("00006001");
    // The authority follows from the payment method, so changing to a method and changing its
    // details lead to the same panel: Panel2 for debit orders, Panel1 for stop orders and Panel3
    // for pensioners.
    const struct
    {
        const char* kind;
        const ui::Panel* authority;
    } cases[] = {
        {"Change payment method to debit order", &signatureWindow.Panel2},
        {"Change bank details", &signatureWindow.Panel2},
        {"Change payment method to stop order", &signatureWindow.Panel1},
        {"Change stop order details", &signatureWindow.Panel1},
        {"Change payment method to pensioners", &signatureWindow.Panel3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        s.ComboBox234.setText(QString());
        s.ComboBox234.type(c.kind);
        // The completion of the amendment shows "Sign Mandate" in its frame.
        s.Button555.show();
        // Starts from the exact opposite of the result: the right panel hidden and the other two
        // shown. The click must therefore both show the one and hide the others to pass.
        for (ui::Panel* p : {&signatureWindow.Panel1, &signatureWindow.Panel2, &signatureWindow.Panel3})
            p->setVisible(p != c.authority);
        const QDateTime before = desktop.fakeClock().now();
        s.Button555.click();
        // The pause is measured on the desktop's fake clock, which must have moved on by two
        // seconds during the click.
        EXPECT_EQ(before.secsTo(desktop.fakeClock().now()), 2);
        for (const ui::Panel* p : {&signatureWindow.Panel1, &signatureWindow.Panel2, &signatureWindow.Panel3})
            EXPECT_EQ(p->visible(), p == c.authority) << p->name().toStdString();
        EXPECT_TRUE(signatureWindow.visible());
        EXPECT_EQ(step().caption(), "start");
        closeSignatureWindow();
    }
}

TEST_F(AmendmentRequests, WithoutAPadTheRequestKeepsItsValuesForAnotherSave)
{
    testsupport::ScriptedPad none;
    // Replaces the pad attached in SetUp with one on which no device is set up, so the save passes
    // the panel's checks and fails only when the pad is needed.
    signatureWindow.setPadDriver(none);
    amendments::AmendmentScreen& s = a();
    policy("00006001", Economy, Cash, today().addMonths(3));
    open("00006001");
    fillAdd("Add spouse", "Lindiwe", "6301015009087", "SPOUSE");
    s.Button531.click();
    // Must be fatal, because the next line reads the first message and would go past the end of an
    // empty list.
    ASSERT_EQ(desktop.messagesOf(ui::MessageKind::Information).size(), 1u);
    EXPECT_EQ(desktop.messagesOf(ui::MessageKind::Information)[0].text, "No STU devices attached");
    EXPECT_FALSE(signatureWindow.visible());
    EXPECT_TRUE(s.Panel153.visible());
    // Includes the premium "0", which was worked out from the relation and not typed, so the
    // operator need not choose the relation again.
    const QStringList kept = {s.Edit698.text(), s.Edit699.text(), s.Edit700.text(), s.ComboBox235.text(),
                              s.Edit701.text(), s.ComboBox247.text()};
    EXPECT_EQ(kept, (QStringList{"Lindiwe", "Mokoena", "6301015009087", "SPOUSE", "0", "Female"}));

    signatureWindow.setPadDriver(pads);
    // The same button is clicked again without refilling the panel. A total of one page shows that
    // the attempt without a pad wrote nothing.
    s.Button531.click();
    EXPECT_TRUE(signatureWindow.visible());
    EXPECT_EQ(signings(), 1u);
}

} // namespace
