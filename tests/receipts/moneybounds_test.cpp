// Amounts that would wreck a policy, typed at the counter as a cashier types
// them: every amount a receipt, a wrong-amount receipt or a cancellation
// turns into months keeps the paid-until date a real date a policy can hold,
// and one that would not, or that is too long to be an amount, is refused
// with a message naming it and nothing stored. The premium box shows the
// member's premium, takes no keys, and the receipt stores that premium.
#include "receiptfixture.h"

#include "receipts/paiduntil.h"
#include "receipts/receiptcancel.h"
#include "receipts/receiptscreens.h"

namespace {

class MoneyBounds : public receipttest::ReceiptScreenFixture
{
protected:
    void SetUp() override
    {
        ReceiptScreenFixture::SetUp();
        if (HasFatalFailure())
            return;
        today(QDate(2024, 3, 15));
        // Head office takes any number of premiums at once: the four-premium limit of a branch stays out of it.
        form.login.UserBranch = "Head Office";
        form.login.PrinterOn = "N";
    }

    /** Everything a refused amount must have left as it was. */
    QString untouched(const QString& lidno)
    {
        return value(QStringLiteral("SELECT CONCAT_WS('|', DATE_FORMAT(bettot, '%Y-%m-%d'), COALESCE(krediet, ''), "
                                    "(SELECT COUNT(*) FROM lidkwit WHERE LIDNO = '%1'), "
                                    "(SELECT NextRec FROM branch WHERE branchname = 'Head Office')) AS v "
                                    "FROM lededata WHERE lidno = '%1'")
                         .arg(lidno));
    }
};

TEST_F(MoneyBounds, TheCounterTakesWhatAPolicyCanHoldAndRefusesTheRestByName)
{
    // R90 a month, paid to 31/03/2024: 95 709 premiums reach December 9999, the last month a date holds.
    struct Case
    {
        const char* typed;
        const char* stored; // the policy's paid-until date after Save; empty: refused, nothing stored
        QString message;    // the error Save shows
    };
    const Case cases[] = {
        {"9000000", "", receipts::BeyondPaidUntilMessage("9000000")},
        {"8613900", "", receipts::BeyondPaidUntilMessage("8613900")}, // one premium past the last month
        {"12345678901234567890", "", receipts::ReceiptScreen::NotAnAmount.arg("12345678901234567890")},
        {"9999999999999", "", receipts::ReceiptScreen::NotAnAmount.arg("9999999999999")},
        {"8613810", "9999-12-31", {}}, // the last month there is
    };
    int k = 0;
    for (const Case& c : cases) {
        const QString lidno = QStringLiteral("0000710%1").arg(k++);
        policy(lidno, QDate(2024, 3, 31), "3", "1", "90");
        open(lidno);
        const QString before = untouched(lidno);
        desktop.clearMessages();
        receive(c.typed);
        if (!*c.stored) {
            EXPECT_EQ(desktop.errors(), QStringList{c.message}) << c.typed;
            EXPECT_EQ(untouched(lidno), before) << c.typed;
            EXPECT_TRUE(members().PanNewRec.visible()) << c.typed << ": the cashier puts the amount right";
            EXPECT_TRUE(receipts().SaveRec.enabled()) << c.typed;
            receipts().CancelRec.click();
            continue;
        }
        EXPECT_TRUE(desktop.errors().isEmpty()) << c.typed << ": " << desktop.errors().join("; ").toStdString();
        EXPECT_EQ(value(QStringLiteral("SELECT CONCAT_WS('|', DATE_FORMAT(l.bettot, '%Y-%m-%d'), "
                                       "DATE_FORMAT(k.Bettot, '%Y-%m-%d'), k.BEDRAG, k.Premium) AS v FROM lededata l "
                                       "JOIN lidkwit k ON k.LIDNO = l.lidno WHERE l.lidno = '%1'")
                          .arg(lidno)),
                  QStringLiteral("%1|%1|%2|90").arg(QLatin1String(c.stored), QLatin1String(c.typed)));
        EXPECT_EQ(members().Label530.caption(), "This Policy Paid Until : 31/12/9999");
    }

    // Not digits: the box clears it on leaving and says why; Save then has nothing to take.
    const QString lidno = QStringLiteral("00007199");
    policy(lidno, QDate(2024, 3, 31), "3", "1", "90");
    open(lidno);
    const QString before = untouched(lidno);
    for (const char* typed : {"-90", "9O", "90,00"}) {
        desktop.clearMessages();
        receive(typed);
        EXPECT_EQ(receipts().Payment.text(), "") << typed;
        EXPECT_EQ(desktop.messageTexts().size(), 1) << typed;
        EXPECT_TRUE(desktop.messageTexts().value(0).contains(QLatin1String(typed))) << typed;
        receipts().CancelRec.click();
    }
    EXPECT_EQ(untouched(lidno), before);
}

TEST_F(MoneyBounds, ThePremiumBoxTakesNoKeysAndTheReceiptStoresTheMembersPremium)
{
    policy("00007201", QDate(2024, 3, 31), "3", "1", "90");
    open("00007201");
    members().NewRec.click();
    ASSERT_TRUE(members().PanNewRec.visible());
    receipts::ReceiptScreen& r = receipts();
    EXPECT_EQ(r.RecPrem.text(), "90");
    EXPECT_TRUE(r.RecPrem.readOnly());
    r.RecPrem.focus();
    r.RecPrem.type("790");
    EXPECT_EQ(r.RecPrem.text(), "90");
    r.Payment.type("90");
    r.RecDesc.focus();
    r.SaveRec.click();
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_EQ(value("SELECT CONCAT_WS('|', BEDRAG, Premium) AS v FROM lidkwit"), "90|90");
    EXPECT_EQ(value("SELECT bettot AS v FROM lededata"), "30/04/2024");
}

TEST_F(MoneyBounds, AWrongAmountReceiptThatWouldPassTheLastDateIsRefusedWithNothingStored)
{
    policy("00007301", QDate(2024, 3, 31), "3", "1", "90");
    open("00007301");
    const QString before = untouched("00007301");
    receive("9000005");
    ASSERT_TRUE(receipts().AuthRec.visible());
    receipts().RecAuthCode.type("HQ1");
    receipts().OkAuth.click();
    EXPECT_EQ(desktop.errors(), QStringList{receipts::BeyondPaidUntilMessage("9000005")});
    EXPECT_EQ(untouched("00007301"), before);
    receipts().CanAuth.click();
    receipts().CancelRec.click();

    // The last month there is, with the rand over kept as credit.
    desktop.clearMessages();
    receive("8613815");
    ASSERT_TRUE(receipts().AuthRec.visible());
    receipts().RecAuthCode.type("HQ1");
    receipts().OkAuth.click();
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_EQ(value("SELECT CONCAT_WS('|', DATE_FORMAT(bettot, '%Y-%m-%d'), krediet) AS v FROM lededata"),
              "9999-12-31|5");
    EXPECT_EQ(value("SELECT CONCAT_WS('|', BEDRAG, Premium, DATE_FORMAT(Bettot, '%Y-%m-%d')) AS v FROM lidkwit"),
              "8613815|90|9999-12-31");
}

TEST_F(MoneyBounds, ACancellationThatWouldGoBackPastTheFirstDateIsRefusedWithNothingStored)
{
    // A receipt the counter took before amounts were bounded: R9 000 000 on R90.
    policy("00007401", QDate(2024, 3, 31), "3", "1", "90");
    insert("lidkwit", {{"LIDNO", "00007401"}, {"KWITNO", "4401"}, {"DATUM", QDateTime(QDate(2024, 3, 2), QTime(9, 0))},
                       {"BEDRAG", "9000000"}, {"DESCR", "Premium"}, {"BETMET", "1"}, {"Operator", "ann"},
                       {"Bettot", QDate(2024, 3, 31)}});
    open("00007401");
    members().TotPrem.setText("90");
    receipts::ReceiptCancellation& cancel = form.receiptScreens->Cancellation;
    members().CancRec.click();
    ASSERT_EQ(cancel.SelRec.count(), 1);
    cancel.SelRec.choose(0);
    if (!cancel.CanSure.checked())
        cancel.CanSure.toggle();
    cancel.OkCan.click();
    EXPECT_EQ(desktop.errors(), QStringList{receipts::BeyondPaidUntilMessage("9000000")});
    EXPECT_EQ(rowCount("lidkwit"), 1);
    EXPECT_EQ(value("SELECT bettot AS v FROM lededata"), "31/03/2024");
    EXPECT_EQ(value("SELECT COUNT(*) AS v FROM accesslog WHERE Description LIKE 'Receipt cancelled%'"), "0");
}

TEST(PaidUntilWithin, EveryNumberOfMonthsEndsInsideTheDatesAPolicyCanHold)
{
    using receipts::PaidUntilWithin;
    const QDate paidTo(2024, 3, 31);
    EXPECT_EQ(PaidUntilWithin(paidTo, 2), QDate(2024, 5, 31));
    EXPECT_EQ(PaidUntilWithin(paidTo, 95709), QDate(9999, 12, 31));
    EXPECT_EQ(PaidUntilWithin(paidTo, 95710), std::nullopt);
    EXPECT_EQ(PaidUntilWithin(paidTo, -12290), QDate(1000, 1, 31));
    EXPECT_EQ(PaidUntilWithin(paidTo, -12291), std::nullopt);
    for (const qint64 months : {qint64(1) << 31, qint64(1) << 40, std::numeric_limits<qint64>::max(),
                                std::numeric_limits<qint64>::min()})
        EXPECT_EQ(PaidUntilWithin(paidTo, months), std::nullopt) << months;
    EXPECT_EQ(PaidUntilWithin(QDate(), 1), std::nullopt);
    // R1 000 000 000 000 on a premium of one cent: months beyond int, refused, not wrapped.
    EXPECT_EQ(receipts::MonthsPaidFor(qint64(999999999999) * 100, 1, paidTo), qint64(99999999999900));
}

} // namespace
