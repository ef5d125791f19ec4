// Branch banking driven as a cashier drives it, on the real main window
// against the real database: Tasks > Banking, New, the last receipt number,
// Next, the bank, OK.
#include "support/mainwindowfixture.h"

#include "receipts/bankingamounts.h"
#include "receipts/bankingscreen.h"

#include "data/query.h"

#include <optional>

namespace {

using receipts::BankingScreen;

// ---------------------------------------------------------------- amounts

struct FuneralAmountCase
{
    // The amount as text, in the form a funrec row holds it.
    const char* typed;
    // Empty when the text cannot be read, which is different from a blank amount counting as 0.
    std::optional<qint64> cents;
};

TEST(BankingAmounts, funeral_amounts_are_cents_with_a_separator_and_whole_rands_without)
{
    // With a point or comma the digits are taken together as cents, so "150,50" gives 15050 and
    // "1.5" gives 15. Without one the number is whole rands and is multiplied by 100. Outer spaces
    // are ignored, and the last case ends in the letter O, not a nought.
    const FuneralAmountCase cases[] = {
        {"150", 15000},  {"150.00", 15000}, {"150,50", 15050}, {"", 0},        {" 150 ", 15000},
        {"0", 0},        {"1.5", 15},       {"R150", std::nullopt}, {"15O", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(receipts::FuneralAmountCents(QString::fromUtf8(c.typed)), c.cents) << c.typed;
}

TEST(BankingAmounts, totals_in_cents_show_a_point_before_the_last_two_digits_from_three_digits_on)
{
    const std::pair<qint64, const char*> cases[] = {
        {12345678, "123456.78"}, {150000, "1500.00"}, {100, "1.00"}, {99, "99"}, {5, "5"}, {0, "0"}, {-15050, "-150.50"},
    };
    for (const auto& [cents, shown] : cases) {
        EXPECT_EQ(receipts::CentsText(cents), QString::fromLatin1(shown)) << cents;
        // Reading the text back must give the same cents. A short text such as "99" is therefore
        // 99 cents here, while FuneralAmountCents would take a number without a separator as
        // rands.
        EXPECT_EQ(receipts::CentsOfText(QString::fromLatin1(shown)), cents) << shown;
    }
    EXPECT_EQ(receipts::CentsOfText(""), 0);
}

TEST(BankingAmounts, whole_rands_take_a_sign_and_count_blank_as_nought)
{
    // Negative amounts have to be accepted because a premium receipt can carry one, such as the
    // -50 in the first screen test.
    EXPECT_EQ(receipts::WholeRands("100"), 100);
    EXPECT_EQ(receipts::WholeRands("-100"), -100);
    EXPECT_EQ(receipts::WholeRands(""), 0);
    EXPECT_EQ(receipts::WholeRands("10.5"), std::nullopt);
    EXPECT_EQ(receipts::WholeRands("ten"), std::nullopt);
}

// ---------------------------------------------------------------- the screen

const QDate Today(2026, 6, 15);

// Each test puts takings into the tables, lets New collect them and Next add the premium receipts,
// and then reads the screen or the stored banking. What New collects depends on the marks in the
// branch's row, which record how far earlier bankings got, and on the time of the fake clock.
class BankingTest : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure inside the base SetUp returns only from that function, so it is checked
        // here before anything uses the database.
        if (HasFatalFailure())
            return;
        // Two in the afternoon is past the noon limit, so tests that don't set the time get the
        // day's cards and applications without a cut-off.
        at(QTime(14, 0));
        // banklid is the first receipt number still to be banked and bankleft the pages left in
        // the deposit book. Korvash goes in first, which is why later tests change it as row 1.
        for (const char* b : {"Korvash", "Dravell", "Head Office"})
            insert("branch", {{"branchname", b}, {"banklid", "100000"}, {"bankleft", "20"}});
        // A premium receipt is inserted without a branch and is tied to one through its cashier,
        // so dan's receipts count for Dravell and those of ann and bob for Korvash.
        for (const auto& [name, branch] : {std::pair{"ann", "Korvash"}, {"bob", "Korvash"}, {"dan", "Dravell"}})
            insert("users", {{"Code", name}, {"Name", name}, {"Branch", branch}});
        signIn(params(), "ann", "Korvash");
    }

    BankingScreen& bank() { return *form.Bankings; }
    void at(const QTime& t) { desktop.fakeClock().set(QDateTime(Today, t)); }

    // The amount is in whole rands. Change the cashier to give the receipt to another branch.
    void premium(const QString& number, const QString& amount, const QString& cashier = "ann",
                 const QDateTime& when = QDateTime(Today, QTime(9, 0)))
    {
        insert("lidkwit", {{"LIDNO", "F100"}, {"KWITNO", number}, {"BEDRAG", amount}, {"Operator", cashier},
                           {"DATUM", when}});
    }
    void funeral(const QString& recnr, const QString& amount, const QDateTime& when = QDateTime(Today, QTime(9, 0)),
                 const QString& branch = "Korvash")
    {
        insert("funrec", {{"branch", branch}, {"datemod", when}, {"recnr", recnr}, {"amount", amount}});
    }
    // Returns the new row's id, which is what the branch's card mark holds after a banking.
    qint64 card(const QString& nr, const QString& amount, const QTime& t, const QString& branch = "Korvash")
    {
        return insert("cardreceipt", {{"branch", branch}, {"date", QDateTime(Today, t)}, {"receiptnr", nr},
                                      {"amount", amount}});
    }
    qint64 application(const QString& idno, const QString& amount, const QTime& t)
    {
        return insert("branchmember", {{"branch", "Korvash"}, {"datemod", QDateTime(Today, t)}, {"IdNo", idno},
                                       {"AmountPaid", amount}});
    }
    // Type 23 is the kind that is banked; cv1 is the text that appears in the list on the screen.
    qint64 amendment(const QString& cv1, const QString& amount, const QString& type = "23")
    {
        return insert("branchchanges", {{"branch", "Korvash"}, {"changetype", type}, {"cv1", cv1},
                                        {"amountpaid", amount}});
    }

    /** Tasks > Banking, then New. */
    void newBanking()
    {
        form.get<ui::MenuItem>("Banking1").click();
        ASSERT_TRUE(bank().Banking.visible());
        bank().Button626.click();
        ASSERT_TRUE(bank().Panel181.visible());
    }
    /** The last receipt number typed, Next. */
    void next(const QString& last)
    {
        // Typing a number disables OK, so Next has to come after it.
        bank().Edit778.type(last);
        bank().Button629.click();
    }

    QString value(const QString& sql)
    {
        data::Query q(db(), sql);
        q.open();
        // A missing row gives a text of its own, so it can't be mistaken for an empty column.
        return q.eof() ? QStringLiteral("<none>") : q.field("v").asString();
    }
    QString mark(const char* column, const char* branch = "Korvash")
    {
        return value(QStringLiteral("SELECT %1 AS v FROM branch WHERE branchname = '%2'").arg(column, branch));
    }
    QStringList gridRows()
    {
        QStringList rows;
        // Row 0 is the header, so reading starts at row 1.
        for (int r = 1; r < bank().StringGrid16.rowCount(); ++r)
            rows << bank().StringGrid16.rowCells(r).join('|');
        return rows;
    }
};

TEST_F(BankingTest, a_branch_without_takings_banks_its_premium_receipts_alone)
{
    premium("100000", "150");
    premium("100001", "-50");
    premium("100002", "70");
    newBanking();
    EXPECT_EQ(bank().Label2734.caption(), "0");
    // The first number comes from banklid and is read-only: the cashier only decides where the
    // banking ends.
    EXPECT_EQ(bank().Edit777.text(), "100000");
    EXPECT_TRUE(bank().Edit777.readOnly());
    for (ui::Edit* e : {&bank().Edit779, &bank().Edit780, &bank().Edit781, &bank().Edit799})
        EXPECT_EQ(e->text(), "") << e->name().toStdString();
    for (ui::Label* l : {&bank().Label2723, &bank().Label2724, &bank().Label2725, &bank().Label2785})
        EXPECT_EQ(l->caption(), "0") << l->name().toStdString();
    EXPECT_EQ(bank().Label2744.caption(), "20");
    EXPECT_FALSE(bank().Button628.enabled());
    EXPECT_TRUE(bank().Button629.enabled());

    next("100001");
    EXPECT_EQ(bank().Label2728.caption(), "");
    // 150 and -50 make 100. Receipt 100002 lies after the last number typed and stays out.
    EXPECT_EQ(bank().Label2722.caption(), "100");
    // The premium total above is in whole rands, while the grand total is shown in cents with a
    // point.
    EXPECT_EQ(bank().Label2726.caption(), "100.00");
    EXPECT_TRUE(bank().Button628.enabled());
    // Another number typed: Next must be pressed again.
    bank().Edit778.type("100002");
    EXPECT_FALSE(bank().Button628.enabled());
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
}

TEST_F(BankingTest, before_noon_cards_and_applications_after_five_wait_and_from_noon_all_come)
{
    card("C1", "20", QTime(4, 59));
    card("C2", "30", QTime(5, 30));
    application("7001015800085", "100", QTime(4, 0));
    application("7001015800086", "200", QTime(10, 0));
    // The amendment has no time and the funeral receipt below is from 9:30, yet both are collected
    // before noon: the five o'clock limit holds back only cards and applications.
    amendment("Thabo", "40");
    amendment("Lindiwe", "60", "12"); // another kind of request is not banked
    funeral("501", "150", QDateTime(Today, QTime(9, 30)));

    at(QTime(11, 59));
    newBanking();
    // Each entry in a list is written with a space in front, so a list that isn't empty starts
    // with one.
    EXPECT_EQ(bank().Edit781.text(), " C1");
    EXPECT_EQ(bank().Label2725.caption(), "20");
    EXPECT_EQ(bank().Edit780.text(), " 7001015800085");
    EXPECT_EQ(bank().Label2724.caption(), "100");
    EXPECT_EQ(bank().Edit799.text(), " Thabo");
    EXPECT_EQ(bank().Label2785.caption(), "40");
    EXPECT_EQ(bank().Edit779.text(), " 501");
    EXPECT_EQ(bank().Label2723.caption(), "150.00");

    at(QTime(12, 0));
    // Pressing New again collects from the start. If it added to the old list, C1 would appear
    // twice and the card total would be 70 instead of 50.
    bank().Button626.click();
    EXPECT_EQ(bank().Edit781.text(), " C1 C2");
    EXPECT_EQ(bank().Label2725.caption(), "50");
    EXPECT_EQ(bank().Edit780.text(), " 7001015800085 7001015800086");
    EXPECT_EQ(bank().Label2724.caption(), "300");
}

TEST_F(BankingTest, funeral_receipts_count_in_cents_and_old_or_other_branch_rows_stay_out)
{
    funeral("501", "150");
    funeral("502", "150.00");
    funeral("503", "150,50");
    // A blank amount still puts its receipt number in the list but adds nothing to the total.
    funeral("504", "");
    // Exactly four months old is already too old.
    funeral("500", "999", QDateTime(Today.addMonths(-4), QTime(0, 0)));
    funeral("509", "999", QDateTime(Today, QTime(9, 0)), "Dravell");
    funeral("508", "999", QDateTime(Today, QTime(9, 0)), "");
    premium("100000", "10");
    // The count is taken beforehand because opening the window may have repainted already; only
    // the difference matters.
    const int repaints = desktop.repaints();
    newBanking();
    EXPECT_EQ(desktop.repaints() - repaints, 4); // one after each funeral receipt
    EXPECT_EQ(bank().Edit779.text(), " 501 502 503 504");
    // 15000, 15000, 15050 and 0 cents make 45050. The premium of 10 rands then adds 1000 cents for
    // the 460.50 below.
    EXPECT_EQ(bank().Label2723.caption(), "450.50");
    next("100000");
    EXPECT_EQ(bank().Label2726.caption(), "460.50");
}

TEST_F(BankingTest, a_funeral_amount_that_cannot_be_read_ends_new_naming_the_receipt)
{
    funeral("501", "150");
    funeral("577", "R150");
    newBanking();
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors().first().contains("funeral receipt 577")) << desktop.errors().first().toStdString();
    // Next and OK both stay disabled, so a total that lacks the unreadable receipt cannot be
    // banked.
    EXPECT_FALSE(bank().Button629.enabled());
    EXPECT_FALSE(bank().Button628.enabled());
}

TEST_F(BankingTest, premium_receipts_are_the_branchs_own_by_number_within_four_months)
{
    // The range runs from six digits into seven. Compared as text, 1000000 would sort before
    // 999998 and be lost, so the numbers have to be compared as numbers.
    update("branch", 1, {{"banklid", "999998"}});
    // Each amount is double the one before, so the total shows exactly which receipts were
    // counted: 710 is 10 + 20 + 40 + 640.
    premium("999998", "10");
    premium("999999", "20");
    premium("1000000", "40");
    premium("1000001", "80");                                                        // after the last
    premium("999999", "160", "dan");                                                 // Dravell's own number
    premium("999999", "320", "ann", QDateTime(Today.addMonths(-4), QTime(0, 0)));    // too old
    // One day inside the four months, so this receipt counts although it shares its number with
    // three others.
    premium("999999", "640", "ann", QDateTime(Today.addMonths(-4).addDays(1), QTime(0, 0)));
    newBanking();
    next("1000000");
    EXPECT_EQ(bank().Label2728.caption(), "");
    EXPECT_EQ(bank().Label2722.caption(), "710");
}

TEST_F(BankingTest, next_refuses_a_short_number_and_one_the_branch_never_issued)
{
    premium("200000", "10", "dan");
    newBanking();
    // Fewer than six characters brings the first message. "12345x" is long enough to pass that
    // check and fails only because no such receipt exists.
    const std::pair<const char*, const char*> cases[] = {
        {"12345", "Enter receipt nr !"},
        {"", "Enter receipt nr !"},
        {"123456", "No such receipt !"},
        {"200000", "No such receipt !"}, // Dravell's
        {"12345x", "No such receipt !"},
    };
    for (const auto& [typed, message] : cases) {
        next(typed);
        EXPECT_EQ(bank().Label2728.caption(), message) << typed;
        EXPECT_FALSE(bank().Button628.enabled()) << typed;
    }
}

TEST_F(BankingTest, ok_stores_the_banking_and_moves_only_the_marks_of_kinds_banked)
{
    // A value of its own, so the check further down can tell a mark that was left alone from one
    // that was cleared or set.
    update("branch", 1, {{"banknew", "7"}});
    premium("100000", "150");
    premium("100001", "50");
    // The ids are kept because the marks for cards, amendments and funerals hold the id of the
    // last row banked, whereas banklid holds a receipt number.
    const qint64 lastCard = card("C1", "20", QTime(4, 0));
    const qint64 lastAmendment = amendment("Thabo", "40");
    const qint64 lastFuneral = insert("funrec", {{"branch", "Korvash"}, {"datemod", QDateTime(Today, QTime(9, 0))},
                                                 {"recnr", "501"}, {"amount", "150,50"}});
    newBanking();
    next("100001");
    bank().ComboBox311.choose("Standard Bank");
    bank().Button628.click();
    EXPECT_FALSE(bank().Panel181.visible());
    ASSERT_EQ(rowCount("banki"), 1);
    data::Query row(db(), "SELECT * FROM banki");
    row.open();
    EXPECT_EQ(row.field("user").asString(), "ann");
    EXPECT_EQ(row.field("branch").asString(), "Korvash");
    EXPECT_FALSE(row.field("datedone").isNull());
    EXPECT_EQ(row.field("firstrec").asString(), "100000");
    EXPECT_EQ(row.field("lastrec").asString(), "100001");
    EXPECT_EQ(row.field("memtot").asString(), "200");
    EXPECT_EQ(row.field("cards").asString(), " C1");
    EXPECT_EQ(row.field("cardstot").asString(), "20");
    EXPECT_EQ(row.field("amenddet").asString(), " Thabo");
    EXPECT_EQ(row.field("amendam").asString(), "40");
    EXPECT_EQ(row.field("newmem").asString(), "");
    EXPECT_EQ(row.field("newmemtot").asString(), "0");
    EXPECT_EQ(row.field("funrec").asString(), " 501");
    EXPECT_EQ(row.field("funtot").asString(), "150.50");
    // 200 of premiums, 20 of cards, 40 of amendments and 150.50 of funerals.
    EXPECT_EQ(row.field("banktot").asString(), "410.50");
    // The stored banking shows one page fewer than the 20 in the branch's row, although this bank
    // leaves the branch's own count unchanged, as checked below.
    EXPECT_EQ(row.field("bankleft").asString(), "19");
    EXPECT_EQ(row.field("bankname").asString(), "Standard Bank");
    // A new banking has no status yet, and the waiting list counts that as waiting.
    EXPECT_TRUE(row.field("status").isNull());

    // One past the last receipt banked, so that receipt isn't offered again.
    EXPECT_EQ(mark("banklid"), "100002");
    EXPECT_EQ(mark("bankcard"), QString::number(lastCard));
    EXPECT_EQ(mark("bankfun"), QString::number(lastFuneral));
    EXPECT_EQ(mark("bankamend"), QString::number(lastAmendment));
    EXPECT_EQ(mark("banknew"), "7"); // nothing included: the mark stays
    EXPECT_EQ(mark("bankleft"), "20"); // another bank uses no page of the deposit book
    EXPECT_EQ(rowCount("accesslog"), 0);

    // The next banking starts after what was banked.
    newBanking();
    // The card list is empty as well, because C1 now lies behind the card mark.
    EXPECT_EQ(bank().Edit777.text(), "100002");
    EXPECT_EQ(bank().Edit781.text(), "");
}

TEST_F(BankingTest, first_national_bank_uses_a_page_of_the_deposit_book)
{
    premium("100000", "150");
    newBanking();
    next("100000");
    bank().ComboBox311.choose("First National Bank");
    bank().Button628.click();
    // Here the branch's own count goes down too, and the stored banking agrees with it.
    EXPECT_EQ(mark("bankleft"), "19");
    EXPECT_EQ(value("SELECT bankleft AS v FROM banki"), "19");
}

TEST_F(BankingTest, ok_stores_nothing_without_a_first_receipt_or_a_bank)
{
    premium("100000", "150");
    newBanking();
    next("100000");
    bank().Button628.click(); // no bank chosen
    EXPECT_EQ(rowCount("banki"), 0);
    // The panel stays open with its figures, so the cashier can still choose a bank.
    EXPECT_TRUE(bank().Panel181.visible());

    // A branch without a mark has no first receipt. Next and a chosen bank don't make up for that,
    // and OK must not write a mark either.
    update("branch", 1, {{"banklid", ""}});
    bank().Button626.click();
    EXPECT_EQ(bank().Edit777.text(), "");
    next("100000");
    bank().ComboBox311.choose("Absa Bank");
    bank().Button628.click();
    EXPECT_EQ(rowCount("banki"), 0);
    EXPECT_EQ(mark("banklid"), "");
}

TEST_F(BankingTest, a_second_banking_prepared_at_the_same_time_is_refused)
{
    premium("100000", "150");
    card("C1", "20", QTime(4, 0));
    // A second main window with its own desktop and clock but the same database, as on another
    // counter. Its clock has to be set separately.
    testsupport::MainWindow other;
    other.signIn(params(), "bob", "Korvash");
    other.desktop.fakeClock().set(QDateTime(Today, QTime(14, 0)));
    BankingScreen& second = *other.form.Bankings;

    // Both windows prepare their banking before either stores it, so the second still holds
    // figures from before the first one's OK.
    newBanking();
    other.form.get<ui::MenuItem>("Banking1").click();
    second.Button626.click();
    second.Edit778.type("100000");
    second.Button629.click();
    second.ComboBox311.choose("Absa Bank");

    next("100000");
    bank().ComboBox311.choose("Absa Bank");
    bank().Button628.click();
    ASSERT_EQ(rowCount("banki"), 1);

    second.Button628.click();
    EXPECT_EQ(rowCount("banki"), 1);
    ASSERT_EQ(other.desktop.messages().size(), 1u);
    EXPECT_EQ(other.desktop.messages().front().text, BankingScreen::AlreadyBanked);
    // OK is switched off after the refusal, so the outdated figures can't be sent again.
    EXPECT_FALSE(second.Button628.enabled());
    // The mark moved once, from 100000 to 100001; the refused banking didn't touch it.
    EXPECT_EQ(mark("banklid"), "100001");
}

TEST_F(BankingTest, the_lists_show_waiting_and_completed_bankings_of_the_operators_branches)
{
    const auto banking = [this](const char* branch, const data::Value& status, const char* total) {
        return insert("banki", {{"user", "x"}, {"branch", branch}, {"datedone", QDateTime(Today, QTime(8, 5, 9))},
                                {"banktot", total}, {"bankleft", "9"}, {"status", status}});
    };
    // The rows get ids 1 to 5 in this order, and the expected grid rows below begin with them. No
    // status and "Waiting" both belong to the waiting list, "Done" to the completed one.
    banking("Korvash", data::null, "1.00");
    banking("Dravell", data::null, "2.00");
    banking("Korvash", QStringLiteral("Waiting"), "3.00");
    banking("Korvash", QStringLiteral("Done"), "4.00");
    banking("Dravell", QStringLiteral("Done"), "5.00");

    form.get<ui::MenuItem>("Banking1").click();
    // The higher id comes first. Dravell's waiting banking is left out because the operator works
    // at Korvash.
    EXPECT_EQ(gridRows(), (QStringList{"3|15/06/2026 08:05:09|Korvash|x|3.00|9", "1|15/06/2026 08:05:09|Korvash|x|1.00|9"}));
    EXPECT_FALSE(bank().Button635.visible());
    bank().RadioButton21.click();
    EXPECT_EQ(gridRows(), (QStringList{"4|15/06/2026 08:05:09|Korvash|x|4.00|9"}));

    // Changing the branch is enough to widen the lists: from Head Office the next filling covers
    // both branches.
    form.login.UserBranch = "Head Office";
    bank().RadioButton20.click();
    EXPECT_EQ(gridRows().size(), 3);
    bank().RadioButton21.click();
    EXPECT_EQ(gridRows(), (QStringList{"5|15/06/2026 08:05:09|Dravell|x|5.00|9", "4|15/06/2026 08:05:09|Korvash|x|4.00|9"}));
    // The menu fills the waiting list, whichever filter is checked.
    form.get<ui::MenuItem>("Banking1").click();
    EXPECT_EQ(gridRows().size(), 3);
    EXPECT_TRUE(bank().RadioButton21.checked());
    EXPECT_TRUE(bank().Button635.visible());

    // An empty list keeps one empty row under the header.
    exec("DELETE FROM banki");
    bank().RadioButton20.click();
    EXPECT_EQ(gridRows(), QStringList{"|||||"});
}

TEST_F(BankingTest, a_stored_banking_is_listed_as_waiting)
{
    premium("100000", "150");
    newBanking();
    next("100000");
    bank().ComboBox311.choose("Absa Bank");
    bank().Button628.click();
    form.get<ui::MenuItem>("Banking1").click();
    ASSERT_EQ(gridRows().size(), 1);
    // Only the end of the row is compared, which leaves out the id and the time stored.
    EXPECT_TRUE(gridRows().first().endsWith("|Korvash|ann|150.00|19")) << gridRows().first().toStdString();
}

TEST_F(BankingTest, without_a_banking_right_nothing_opens_and_cancel_and_close_hide)
{
    // Either right is enough: with both 132 and 133 missing the window stays shut, and with 133
    // alone it opens.
    form.login.SecureString = testsupport::rightsWithout({132, 133});
    // Called directly because newBanking() asserts that the window opens, which is what must not
    // happen here.
    bank().Banking1Click();
    EXPECT_FALSE(bank().Banking.visible());
    form.login.SecureString = testsupport::rightsWith({133});
    newBanking();
    // This button hides only the entry panel and leaves the list open; Button625 closes the whole
    // window.
    bank().Button627.click();
    EXPECT_FALSE(bank().Panel181.visible());
    EXPECT_TRUE(bank().Banking.visible());
    bank().Button625.click();
    EXPECT_FALSE(bank().Banking.visible());
}

} // namespace
