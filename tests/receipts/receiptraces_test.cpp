// Two desks on one policy at once, each a test program of its own with its
// own main window and connection: one receipt cancelled at both.
#include "receiptfixture.h"

#include "receipts/receiptcancel.h"
#include "receipts/receiptscreens.h"

namespace {

constexpr int Rounds = 50;

class ReceiptRace : public receipttest::ReceiptScreenFixture
{
protected:
    // Rounds share no rows: round 0 works on policy 40000001 with receipt 7000, round 49 on policy
    // 40000050 with receipt 7049.
    static QString lidno(int round) { return QString::number(40000001 + round); }
    static QString receiptNo(int round) { return QString::number(7000 + round); }

    receipts::ReceiptCancellation& cancel() { return form.receiptScreens->Cancellation; }

    /** The desk's cashier: names that differ from the login name. */
    void signInDesk(int desk)
    {
        form.login.UserName = desk == 0 ? QStringLiteral("Nomsa Khumalo") : QStringLiteral("Pieter de Villiers-Ngcobo");
        form.login.mymac = desk == 0 ? QStringLiteral("00-1A-2B-3C-4D-5E") : QStringLiteral("00-1A-2B-3C-4D-5F");
        form.login.PrinterOn = "N";
    }

    // Reports what this desk was told. An error wins over a notice, and "told" needs the exact
    // notice for this round's receipt. "cancelled" means just that neither was shown, so the test
    // also counts the rows in the database.
    QString outcome()
    {
        if (!desktop.errors().isEmpty())
            return QStringLiteral("error: ") + desktop.errors().join(QStringLiteral("; "));
        for (const auto& m : desktop.messagesOf(ui::MessageKind::Information))
            if (m.text == receipts::ReceiptCancellation::CancelledMeanwhile.arg(receiptNo(m_round)))
                return QStringLiteral("told");
        return QStringLiteral("cancelled");
    }
    int m_round = 0;
};

TEST_F(ReceiptRace, AReceiptCancelledAtTwoDesksIsReversedOnce)
{
    testsupport::ProcessRace race;
    race.rounds = Rounds;
    race.setUp = [&](int round) {
        today(QDate(2017, 4, 20));
        policy(lidno(round), QDate(2017, 4, 30));
        exec(QStringLiteral("UPDATE lededata SET krediet = '30', sur = 'O''Neill, \"Zan\"' WHERE lidno = '%1'")
                 .arg(lidno(round)));
        // One receipt of 100 on a policy paid to 30 April 2017, the starting point for the date
        // checked at the end.
        insert("lidkwit", {{"LIDNO", lidno(round)}, {"KWITNO", receiptNo(round)},
                           {"DATUM", QDateTime(QDate(2017, 4, 2), QTime(9, 0))}, {"BEDRAG", "100"},
                           {"DESCR", "Premium, \"cash\""}, {"BETMET", "1"}, {"Operator", "Lindiwe Mthembu"},
                           {"Bettot", QDate(2017, 4, 30)}});
    };
    race.prepare = [&](int desk, int round) {
        // outcome() builds the notice it looks for from this number, so it must be set before
        // press runs.
        m_round = round;
        if (round == 0)
            signInDesk(desk);
        today(QDate(2017, 4, 20));
        desktop.clearMessages();
        open(lidno(round));
        // The steps up to the last one happen here, so press is left with the single click that
        // has to collide with the other desk's.
        members().CancRec.click();
        ASSERT_TRUE(cancel().CanRect.visible());
        cancel().SelRec.choose(0);
        ASSERT_TRUE(cancel().SelRec.selectedItem().startsWith(receiptNo(round) + " "));
        // toggle() flips the box, so a box that is already ticked must be left alone or it would
        // be cleared.
        if (!cancel().CanSure.checked())
            cancel().CanSure.toggle();
    };
    race.press = [&](int, int) {
        cancel().OkCan.click();
        return outcome();
    };
    const std::vector<QStringList> outcomes = testsupport::RunProcessRace(race);
    ASSERT_EQ(outcomes.size(), std::size_t(Rounds));

    int doubled = 0;
    for (int round = 0; round < Rounds; ++round) {
        const QString l = lidno(round);
        // A reversal is a row of its own with the amount negated. A count other than 1 is tallied,
        // so a round with no reversal fails as well.
        const QString reversals = value("SELECT COUNT(*) AS v FROM lidkwit WHERE LIDNO = '" + l + "' AND BEDRAG = '-100'");
        const QString audits = value("SELECT COUNT(*) AS v FROM accesslog WHERE Member = '" + l
                                     + "' AND Description LIKE 'Receipt cancelled : %'");
        if (reversals != "1" || audits != "1")
            ++doubled;
        // One premium of 100 taken back moves the paid-to date from 30 April to 31 March, and the
        // credit of 30 stays. CONCAT turns the date into text in the database, hence the ISO form.
        EXPECT_EQ(value("SELECT CONCAT(bettot, ' ', krediet) AS v FROM lededata WHERE lidno = '" + l + "'"),
                  "2017-03-31 30")
            << "round " << round;
        EXPECT_EQ(outcomes[std::size_t(round)].count("cancelled"), 1) << outcomes[std::size_t(round)].join(" | ").toStdString();
        EXPECT_EQ(outcomes[std::size_t(round)].count("told"), 1) << outcomes[std::size_t(round)].join(" | ").toStdString();
    }
    EXPECT_EQ(doubled, 0) << "rounds of " << Rounds << " with two reversing rows or two audit rows";
}

} // namespace
