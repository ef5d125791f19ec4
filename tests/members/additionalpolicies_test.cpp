/*
 * Drives the dialog that attaches up to ten additional policies to a main policy, and checks every
 * change in the database row, in the dialog and on the member screen. The fixture creates the
 * policies; a test may fill slots with storeSlots, and must do so before the look-up if the screen
 * is to show them, then opens the dialog and adds or removes. One extrapol row holds the ten
 * numbered slots with their premiums, and they are kept without gaps. The totals expected are the
 * main policy's 150 plus the premiums of the filled slots.
 */
#include "memberfixture.h"

namespace {

// The main policy 00001001 (premium 150) and the policies that may become
// its additional policies, each with its own premium.
class AdditionalPoliciesTest : public memberstest::MemberFixture
{
protected:
    void SetUp() override
    {
        MemberFixture::SetUp();
        if (HasFatalFailure())
            return;
        policy("00001001");
        // The number is padded to two digits, so 2 gives 00001002 with premium 20 and 12 gives
        // 00001012 with premium 120. A distinct premium for each policy shows whether a premium
        // moved along with its number.
        for (int n = 2; n <= 12; ++n)
            policy(QStringLiteral("000010%1").arg(n, 2, 10, QLatin1Char('0')), {{"initialpayment", QString::number(n * 10)}});
        // A twelve-character number with a premium that does not follow the pattern, so 60 can
        // only have been read from the policy itself.
        policy("F90000000012", {{"initialpayment", "60"}});
    }

    members::AdditionalPolicies& dialog() { return screen().Additionals; }

    /** The slot numbers of the main policy's extrapol row, slot 1 first. */
    QStringList stored()
    {
        data::Query q(db(), "SELECT * FROM extrapol WHERE mainpol = '00001001' ORDER BY tranid");
        q.open();
        QStringList numbers;
        // The result has ten entries, with an empty string for a free slot, so a test can compare
        // the whole row and notice gaps.
        for (int k = 1; k <= 10; ++k)
            numbers << q.field(QStringLiteral("secpol%1").arg(k)).asString();
        return numbers;
    }
    /** An extrapol row for the main policy holding these numbers (premium: 10 times the number's last two digits). */
    void storeSlots(const QStringList& numbers)
    {
        // Columns count from 1 and the list from 0. Slots beyond the given numbers are not
        // mentioned in the insert and so stay empty.
        std::vector<testsupport::Cell> cells{{"mainpol", "00001001"}};
        for (int k = 1; k <= numbers.size(); ++k) {
            cells.emplace_back(QStringLiteral("secpol%1").arg(k), numbers[k - 1]);
            cells.emplace_back(QStringLiteral("secpol%1premie").arg(k), QString::number(numbers[k - 1].right(2).toInt() * 10));
        }
        insertAll("extrapol", cells);
    }
    // Both ends are included: 2 to 6 gives five numbers, 00001002 to 00001006.
    static QStringList numbers(int from, int to)
    {
        QStringList n;
        for (int i = from; i <= to; ++i)
            n << QStringLiteral("000010%1").arg(i, 2, 10, QLatin1Char('0'));
        return n;
    }
    void open()
    {
        lookUp("00001001");
        form.get<ui::MenuItem>("Additionals1").click();
        // A failed assertion here leaves this helper but not the test that called it.
        ASSERT_TRUE(dialog().Addpoly.visible());
    }
    void add(const QString& number)
    {
        // The first button brings up the entry box and the last one carries out the add. The
        // result is not checked, so refused numbers can be passed as well.
        dialog().AddAdd.click();
        dialog().PolToAdd.type(number);
        dialog().AddAddPolNow.click();
    }
    /** The numbers the member screen shows in its slots, "" for a slot not shown. */
    QStringList shownOnScreen()
    {
        QStringList out;
        // Here number is the label on the member screen; the dialog's own label for the same slot
        // is panelNumber.
        for (int k = 1; k <= 10; ++k)
            out << (dialog().slot(k).number->visible() ? dialog().slot(k).number->caption() : QString());
        return out;
    }
};

TEST_F(AdditionalPoliciesTest, AddingRefusesWrongNumbersAndTakesTheFirstFreeSlot)
{
    // With slot 1 taken, the first free slot is 2, which the accepted case must fill.
    storeSlots({"00001002"});
    open();
    members::AdditionalPolicies& d = dialog();
    EXPECT_EQ(d.Addpoly.caption(), "Additional / Extra Policies");
    EXPECT_TRUE(d.slot(1).panelNumber->visible());
    EXPECT_EQ(d.slot(1).panelNumber->caption(), "00001002");
    EXPECT_EQ(d.slot(1).panelPremium->caption(), "20");
    EXPECT_TRUE(d.slot(1).remove->visible());
    EXPECT_FALSE(d.slot(2).remove->visible());

    struct Case
    {
        const char* typed;
        const char* message; // null: accepted
    };
    // The accepted number has to stay last: it changes the row and the total that the refused
    // cases are compared with.
    const Case cases[] = {
        {"12345678901", "No such policy ?"},         // 11 characters: no statement runs
        {"00009999", "No such policy ?"},            // no such policy
        {"00001001", "Policy allready added !"},     // the main policy itself
        {"00001002", "Policy allready added !"},     // already in a slot
        {"F90000000012", nullptr},                   // 12 characters that exist (the medrin form)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        d.AddAdd.click();
        EXPECT_FALSE(d.Label431.visible());
        EXPECT_TRUE(d.PolToAdd.focused());
        d.PolToAdd.type(QString::fromLatin1(c.typed));
        // The statements the screen's session runs: the counter's own read, and those of the add.
        const qint64 before = sessionCounter("Com_stmt_execute");
        // Reading the counter may itself run a counted statement, so two readings in a row first
        // measure that cost. If it is 1, an add that runs nothing also shows a difference of 1.
        const qint64 own = sessionCounter("Com_stmt_execute") - before;
        const qint64 executed = sessionCounter("Com_stmt_execute");
        d.AddAddPolNow.click();
        if (c.message) {
            EXPECT_TRUE(d.AddPolNow.visible());
            EXPECT_TRUE(d.Label431.visible());
            EXPECT_EQ(d.Label431.caption(), QString::fromLatin1(c.message));
            EXPECT_EQ(stored(), QStringList({"00001002", "", "", "", "", "", "", "", "", ""}));
            if (QByteArray(c.typed).size() == 11) {
                // A difference equal to the cost of reading means the add reached no statement:
                // the length alone ruled the number out.
                EXPECT_EQ(sessionCounter("Com_stmt_execute") - executed, own);
            }
        } else {
            EXPECT_FALSE(d.AddPolNow.visible());
            EXPECT_EQ(stored(), QStringList({"00001002", "F90000000012", "", "", "", "", "", "", "", ""}));
            EXPECT_EQ(value("SELECT secpol2premie AS v FROM extrapol"), "60");
            EXPECT_EQ(screen().Epol2.caption(), "F90000000012");
            EXPECT_EQ(screen().Epol2Am.caption(), "60");
            EXPECT_TRUE(screen().Epol2.visible());
            EXPECT_TRUE(d.slot(2).panelNumber->visible());
            EXPECT_TRUE(d.slot(2).remove->visible());
            EXPECT_TRUE(d.AddAdd.enabled());
        }
        // Every add, refused or not, totals the policy and the slots shown.
        EXPECT_EQ(screen().AllPremie.text(), c.message ? "170" : "230");
    }
    EXPECT_TRUE(desktop.errors().isEmpty());
}

TEST_F(AdditionalPoliciesTest, FirstAddInsertsTheRowWithTheSlotAndItsRemoveButton)
{
    open();
    EXPECT_FALSE(screen().Label157.visible());
    add("00001003");
    // There was no row before, so the first add has to insert one; later adds must reuse it.
    EXPECT_EQ(rowCount("extrapol"), 1);
    EXPECT_EQ(stored().first(), "00001003");
    EXPECT_EQ(value("SELECT secpol1premie AS v FROM extrapol"), "30");
    EXPECT_TRUE(screen().EPol1.visible());
    EXPECT_TRUE(form.get<ui::Button>("RemAdd1").visible());
    // These headings are hidden while there is no additional policy and appear together with the
    // first one.
    for (ui::Label* h : {&screen().Label157, &screen().Label159, &screen().Label428, &screen().Label1618,
                         &screen().Label1619})
        EXPECT_TRUE(h->visible()) << h->name().toStdString();
    EXPECT_EQ(screen().AllPremie.text(), "180");
}

TEST_F(AdditionalPoliciesTest, RemovingMovesTheLaterSlotsDownInOneWrite)
{
    // The five slots carry the premiums 20, 30, 40, 50 and 60.
    storeSlots(numbers(2, 6));
    open();
    const qint64 updates = sessionCounter("Handler_update");
    form.get<ui::Button>("RemAdd3").click();
    // The server counts row updates, so a difference of 1 means the shift was written in one go
    // and the row never held a half-moved state.
    EXPECT_EQ(sessionCounter("Handler_update") - updates, 1);
    const QStringList after = {"00001002", "00001003", "00001005", "00001006", "", "", "", "", "", ""};
    EXPECT_EQ(stored(), after);
    EXPECT_EQ(shownOnScreen(), after);
    // 00001005 has moved from slot 4 to slot 3 and brought its 50 along, on the member screen and
    // in the dialog alike.
    EXPECT_EQ(screen().Epol3Am.caption(), "50");
    EXPECT_EQ(form.get<ui::Label>("Eapol3Am").caption(), "50");
    for (int k = 1; k <= 10; ++k)
        EXPECT_EQ(dialog().slot(k).remove->visible(), k <= 4) << k;
    // 150 + 20 + 30 + 50 + 60, without the 40 of the policy removed.
    EXPECT_EQ(screen().AllPremie.text(), "310");
    EXPECT_TRUE(dialog().AddAdd.enabled());
}

TEST_F(AdditionalPoliciesTest, RemovingTheOnlySlotKeepsTheRowForTheNextAdd)
{
    storeSlots({"00001002"});
    open();
    form.get<ui::Button>("RemAdd1").click();
    for (ui::Label* h : {&screen().Label157, &screen().Label159, &screen().Label428, &screen().Label1618,
                         &screen().Label1619})
        EXPECT_FALSE(h->visible()) << h->name().toStdString();
    EXPECT_EQ(screen().AllPremie.text(), "150");
    EXPECT_FALSE(dialog().slot(1).remove->visible());
    // The row stays, with ten empty slots, so the next add fills it instead of inserting a second
    // row for the same main policy.
    EXPECT_EQ(rowCount("extrapol"), 1);
    EXPECT_EQ(stored(), QStringList(10, QString()));

    add("00001004");
    EXPECT_EQ(rowCount("extrapol"), 1);
    EXPECT_EQ(stored().first(), "00001004");
    add("00001005");
    EXPECT_EQ(stored().mid(0, 2), QStringList({"00001004", "00001005"}));

    // "Close" totals the additional policies alone, leaving the label as visible as it was.
    const bool totalShown = screen().Label1250.visible();
    // Closing changes the label's text to 40 + 50 = 90, without the main policy's 150, but must
    // not show or hide the label.
    dialog().CloseAdd.click();
    EXPECT_FALSE(dialog().Addpoly.visible());
    EXPECT_EQ(screen().Label1250.caption(), "90");
    EXPECT_EQ(screen().Label1250.visible(), totalShown);
}

TEST_F(AdditionalPoliciesTest, TenthSlotDisablesAddUntilAnyRemoval)
{
    // Nine slots are filled, one short of the limit, so adding is still possible.
    storeSlots(numbers(2, 10));
    open();
    EXPECT_TRUE(dialog().AddAdd.enabled());
    add("00001011");
    EXPECT_FALSE(dialog().AddAdd.enabled());
    EXPECT_EQ(stored().last(), "00001011");
    EXPECT_TRUE(screen().epol10.visible());
    EXPECT_TRUE(form.get<ui::Button>("remadd10").visible());

    // The button's state must be worked out again from the slots on reopening, or an eleventh
    // policy could be attempted.
    dialog().CloseAdd.click();
    form.get<ui::MenuItem>("Additionals1").click();
    EXPECT_FALSE(dialog().AddAdd.enabled());
    EXPECT_EQ(form.get<ui::Label>("Eapol10").caption(), "00001011");

    // Slot 4 held 00001005. The six later policies each move down one, which empties slot 10 and
    // makes room again.
    form.get<ui::Button>("RemAdd4").click();
    EXPECT_TRUE(dialog().AddAdd.enabled());
    EXPECT_EQ(stored(), QStringList({"00001002", "00001003", "00001004", "00001006", "00001007", "00001008",
                                     "00001009", "00001010", "00001011", ""}));
    EXPECT_FALSE(form.get<ui::Button>("remadd10").visible());
    EXPECT_FALSE(screen().epol10.visible());
}

TEST_F(AdditionalPoliciesTest, WithoutRight44NothingOpensAndNothingIsWritten)
{
    storeSlots({"00001002"});
    lookUp("00001001");
    // The right is withdrawn after the look-up, so the screen already shows slot 1 and a removal
    // would have something to act on.
    withoutRights({44});
    members::AdditionalPolicies& d = dialog();
    form.get<ui::MenuItem>("Additionals1").click();
    EXPECT_FALSE(d.Addpoly.visible());
    // Reached from code all the same.
    d.PolToAdd.setText("00001003");
    // The handlers are called directly, past the menu that refused to open the dialog. 00001003
    // exists and is not yet attached, so only the missing right can keep it out, and the refusal
    // shows no message.
    d.AddAddPolNowClick();
    d.RemAdd1Click(*d.slot(1).remove);
    EXPECT_EQ(stored(), QStringList({"00001002", "", "", "", "", "", "", "", "", ""}));
    EXPECT_FALSE(d.Label431.visible());
    EXPECT_TRUE(screen().EPol1.visible());
}

} // namespace
