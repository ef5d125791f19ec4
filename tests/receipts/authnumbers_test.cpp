// Authorisation numbers against the real server: the drawn numbers, the
// three issue screens that top the stock up, and spending a number once.
#include "receiptfixture.h"

#include "data/authnumbers.h"
#include "receipts/receiptscreens.h"
#include "shell/tform1.h"

#include "support/atonce.h"

#include <QSet>

namespace {

using data::AuthTable;

// Fills the number tables through the issue screens or straight through spare(), then reads
// labels, row counts and columns back to see what each call did. A number waits in its table as a
// spare row until SpendAuthNumber writes the operator and the details of the use into that same
// row, so spending never changes a row count. The screens work on the same tables: opening one
// shows spare numbers and adds new ones while the stock is short. The last test has separate
// connections compete for one row.
class AuthNumberTest : public receipttest::ReceiptScreenFixture
{
protected:
    receipts::AuthNumberScreens& screens() { return form.receiptScreens->AuthNumbers; }

    /** The numbers the labels show, in label order. */
    static QStringList shown(const std::vector<std::unique_ptr<ui::Label>>& labels)
    {
        // Hidden labels are skipped, so the size of the result is how many numbers a cashier would
        // see, not how many labels the screen owns.
        QStringList out;
        for (const auto& l : labels)
            if (l->visible())
                out << l->caption();
        return out;
    }

    // The user "None" marks a number in bfauth or premauth as not yet spent. The newmemauth row in
    // the spending test is inserted without a user and can be spent as well.
    void spare(const char* table, const QString& number) { insert(table, {{"authno", number}, {"user", "None"}}); }
};

TEST_F(AuthNumberTest, DrawnNumbersAreSixDigitsOfPairsFromNoughtToNinetyEight)
{
    // 3000 draws give 9000 pairs for 99 possible values, about 91 of each if they are drawn
    // evenly, so a missing pair points to a wrong range and not to bad luck.
    QSet<QString> pairs;
    for (int i = 0; i < 3000; ++i) {
        const QString n = receipts::DrawAuthNumber();
        ASSERT_EQ(n.size(), 6) << n.toStdString();
        for (int p = 0; p < 6; p += 2) {
            bool ok = false;
            const int pair = n.mid(p, 2).toInt(&ok);
            ASSERT_TRUE(ok && pair >= 0 && pair <= 98) << n.toStdString();
            pairs.insert(n.mid(p, 2));
        }
    }
    EXPECT_EQ(pairs.size(), 99) << "every pair from 00 to 98 occurs";
}

TEST_F(AuthNumberTest, TheIssueScreensTopTheStockUpTowardsTenAndFive)
{
    // Bank Fees Auth, from an empty table.
    struct Step { int shown; int stock; };
    // Each step is the labels shown and the rows stored after one opening. The screen shows what
    // was spare before it added up to four more, so the first opening shows 0 and leaves 4, and
    // the third shows 8 and adds only 2 to stop at ten.
    const Step steps[] = {{0, 4}, {4, 8}, {8, 10}, {10, 10}, {10, 10}};
    receipts::AuthNumberScreens& s = screens();
    for (const Step& step : steps) {
        form.get<ui::MenuItem>("BankFeesAuth2").click();
        EXPECT_TRUE(s.bankfees.visible());
        EXPECT_EQ(shown(s.bankfeesLabels).size(), step.shown);
        EXPECT_EQ(rowCount("bfauth"), step.stock);
        s.Button61.click();
        EXPECT_FALSE(s.bankfees.visible());
    }
    EXPECT_EQ(rowCount("premauth"), 0);
    // The labels show the stock in the order the numbers were added.
    data::Query q(db(), "SELECT authno FROM bfauth ORDER BY tranid LIMIT 10");
    q.open();
    QStringList stock;
    for (; !q.eof(); q.next())
        stock << q.field("authno").asString();
    // Button61 has already hidden the panel, but the labels keep their own captions and
    // visibility, so the last opening can still be read here.
    EXPECT_EQ(shown(s.bankfeesLabels), stock);

    // Eleven spare wrong-payment numbers: ten shown, none added.
    form.login.UserBranch = "Head Office";
    // The padding to two digits gives 100000 to 100010, all six digits long, with 100000 inserted
    // first and so expected on the first label.
    for (int i = 0; i < 11; ++i)
        spare("premauth", QStringLiteral("1000%1").arg(i, 2, 10, QLatin1Char('0')));
    s.WrongPayment1Click();
    EXPECT_TRUE(s.paywrong.visible());
    EXPECT_EQ(shown(s.paywrongLabels).size(), 10);
    EXPECT_EQ(shown(s.paywrongLabels).first(), "100000");
    EXPECT_EQ(rowCount("premauth"), 11);
    s.Button420.click();
    EXPECT_FALSE(s.paywrong.visible());

    // New Member Age, from an empty table: five at once, nothing used yet.
    s.NewMemberAge1Click();
    EXPECT_TRUE(s.Panel202.visible());
    // Unlike the bank-fee screen, this one shows the numbers it has just drawn. The list is kept
    // because the labels are filled again on the next opening.
    const QStringList fresh = shown(s.newMemberLabels);
    EXPECT_EQ(fresh.size(), 5);
    EXPECT_EQ(rowCount("newmemauth"), 5);
    for (const auto& l : s.usedLabels)
        EXPECT_EQ(l->caption(), "");
    // One used: four spare shown and one more drawn; the used one listed.
    ASSERT_TRUE(data::SpendAuthNumber(db(), AuthTable::newmemauth, fresh[2],
                                      {"ben", "Korvash", {}, {}, "7001015800087"}));
    s.Button685.click();
    s.NewMemberAge1Click();
    EXPECT_EQ(shown(s.newMemberLabels).size(), 5);
    EXPECT_FALSE(shown(s.newMemberLabels).contains(fresh[2]));
    // Five drawn at first plus one to replace the spent number; the spent row stays in the table
    // and supplies the line on the used label.
    EXPECT_EQ(rowCount("newmemauth"), 6);
    EXPECT_TRUE(s.usedLabels[0]->caption().startsWith(fresh[2] + " ben ")) << s.usedLabels[0]->caption().toStdString();
    EXPECT_EQ(s.usedLabels[1]->caption(), "");
}

TEST_F(AuthNumberTest, EachScreenAsksWhatItsMenuItemAsks)
{
    receipts::AuthNumberScreens& s = screens();
    // The branch stays as signed in, while the earlier test set Head Office before calling
    // WrongPayment1Click.
    form.login.SecureString = testsupport::rightsWithout({104, 147});
    s.WrongPayment1Click(); // at a branch
    s.BankfeesAuth1Click();
    s.NewMemberAge1Click();
    EXPECT_FALSE(s.paywrong.visible());
    EXPECT_FALSE(s.bankfees.visible());
    EXPECT_FALSE(s.Panel202.visible());
    // A refused screen must not draw numbers either, so all three tables are still empty.
    EXPECT_EQ(rowCount("premauth") + rowCount("bfauth") + rowCount("newmemauth"), 0);
}

TEST_F(AuthNumberTest, ANumberIsSpentOnceWithItsUse)
{
    spare("bfauth", "123456");
    insert("newmemauth", {{"authno", "654321"}});
    // The fields are operator, branch, policy number, amount and identity number. Bank fees fill
    // the first four; the new-member uses below leave policy and amount empty and give the
    // identity number.
    const data::AuthUse use{"ann", "Korvash", "00001234", "20", {}};
    // The value with a trailing space matters because SQL text comparison can ignore such spaces
    // under some collations. None of these attempts may use up 123456, which is spent successfully
    // afterwards.
    for (const char* wrong : {"", "12345", "123456 ", "1234567", "12345a"})
        EXPECT_FALSE(data::SpendAuthNumber(db(), AuthTable::bfauth, wrong, use)) << wrong;
    EXPECT_FALSE(data::SpendAuthNumber(db(), AuthTable::premauth, "123456", use)) << "another table's number";
    EXPECT_TRUE(data::SpendAuthNumber(db(), AuthTable::bfauth, "123456", use));
    EXPECT_FALSE(data::SpendAuthNumber(db(), AuthTable::bfauth, "123456", use)) << "a used number";
    data::Query q(db(), "SELECT `user`, lidno, amount, branch, dateused FROM bfauth");
    q.open();
    EXPECT_EQ(q.field("user").asString(), "ann");
    EXPECT_EQ(q.field("lidno").asString(), "00001234");
    EXPECT_EQ(q.field("amount").asString(), "20");
    EXPECT_EQ(q.field("branch").asString(), "Korvash");
    EXPECT_FALSE(q.field("dateused").isNull());

    EXPECT_TRUE(data::SpendAuthNumber(db(), AuthTable::newmemauth, "654321", {"ann", "Korvash", {}, {}, "8001"}));
    // The second attempt names another operator and identity number, so the read below shows that
    // a refused call leaves the first use as it was.
    EXPECT_FALSE(data::SpendAuthNumber(db(), AuthTable::newmemauth, "654321", {"ben", "Korvash", {}, {}, "8002"}));
    data::Query n(db(), "SELECT `user`, idno FROM newmemauth");
    n.open();
    EXPECT_EQ(n.field("user").asString(), "ann");
    EXPECT_EQ(n.field("idno").asString(), "8001");
}

TEST_F(AuthNumberTest, EightCountersSpendingOneNumberAtOnceSpendItOnce)
{
    spare("premauth", "424242");
    // Each of the eight calls gets its own connection, so the decision has to be made in the
    // database. Looking for a spare number and marking it in two unguarded steps could let several
    // cashiers succeed.
    const int spent = testsupport::CountAtOnce(params(), 8, [](data::Connection& own, int c) {
        return data::SpendAuthNumber(own, AuthTable::premauth, "424242",
                                     {QStringLiteral("cashier%1").arg(c), "Korvash", "1", "50", {}});
    });
    EXPECT_EQ(spent, 1);
    // The number is spent in place: its row is neither removed nor copied.
    EXPECT_EQ(rowCount("premauth"), 1);
}

} // namespace
