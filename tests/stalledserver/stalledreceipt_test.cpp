// The counter receipt at a desk whose database server stops answering in
// the middle of the save (stopped with SIGSTOP while the receipt's row waits
// for the end of the receipt ledger, which another desk holds) and answers
// again: nothing of the receipt is half stored, the screen says so, the
// second press takes one receipt, or shows the one stored before the loss,
// and "New Rec" works again.
#include "../receipts/receiptfixture.h"

#include "support/stoppedserver.h"

#include <QElapsedTimer>
#include <QThread>

namespace {

constexpr unsigned AnswerSeconds = 2;

class StalledServer : public receipttest::ReceiptScreenFixture
{
protected:
    void SetUp() override
    {
        ReceiptScreenFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The desk gives up on a server that does not answer after two seconds, not half a minute.
        data::ConnectionParams p = params();
        p.readWriteTimeoutSeconds = AnswerSeconds;
        p.connectTimeoutSeconds = AnswerSeconds;
        form.db().open(p);
        form.login.UserName = QStringLiteral("Nomsa Khumalo");
        form.login.PrinterOn = "N";
        today(QDate(2024, 3, 15));
        policy("00005001", QDate(2024, 3, 31));
        exec("UPDATE lededata SET sur = 'O''Neill, \"Zan\"'");
        open("00005001");
    }

    static QString pidFile() { return qEnvironmentVariable("BRANNOCK_STALLED_SERVER_PID"); }

    qint64 sessionOf(data::Connection& c)
    {
        data::Query q(c, "SELECT CONNECTION_ID() AS id");
        q.open();
        return q.field("id").asInt64();
    }

    /** Returns once the server has ended the session the desk gave up on (and rolled back its part). */
    void waitUntilGone(qint64 session)
    {
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            data::Query q(db(), "SELECT COUNT(*) AS n FROM information_schema.PROCESSLIST WHERE ID = :id");
            q.bind("id", session).open();
            if (q.field("n").asInt() == 0)
                return;
            ASSERT_LT(waited.elapsed(), 30000) << "the server kept the lost session";
            QThread::yieldCurrentThread();
        }
    }

    /**
     * New Rec, R100 typed, Save: while the receipt's row waits for the end of
     * the ledger, held by another desk, the server is stopped; it answers
     * again once the desk has given up.
     */
    void saveWhileTheServerStops()
    {
        members().NewRec.click();
        ASSERT_TRUE(members().PanNewRec.visible());
        receipts().Payment.type("100");
        receipts().RecDesc.type("Paid by \"Gogo\", cash");
        const qint64 session = sessionOf(form.db());
        data::Connection otherDesk(params());
        otherDesk.exec("START TRANSACTION");
        otherDesk.exec("SELECT tranid FROM lidkwit WHERE tranid >= 0 FOR UPDATE");
        bool stopped = false;
        {
            const data::WaitSign sign([&](bool waiting) {
                if (waiting && !stopped) {
                    stopped = true;
                    testsupport::FreezeServer(pidFile());
                }
            });
            receipts().SaveRec.click();
        }
        testsupport::WakeServer(pidFile());
        otherDesk.exec("ROLLBACK");
        ASSERT_TRUE(stopped) << "the receipt never waited for the ledger";
        waitUntilGone(session);
    }

    QString stored(const char* sql) { return value(QString::fromLatin1(sql)); }
};

TEST_F(StalledServer, ASaveThatLostTheServerStoresNothingAndTheSecondPressTakesOneReceipt)
{
    const QString nextBefore = stored("SELECT NextRec AS v FROM branch WHERE branchname = 'Korvash'");
    saveWhileTheServerStops();
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors().front().startsWith(receipts::ReceiptScreen::SaveLost))
        << desktop.errors().front().toStdString();
    // Nothing of it: no receipt row, the policy's month, the counter and the audit row as they were.
    EXPECT_EQ(rowCount("lidkwit"), 0);
    EXPECT_EQ(stored("SELECT bettot AS v FROM lededata"), "31/03/2024");
    EXPECT_EQ(stored("SELECT NextRec AS v FROM branch WHERE branchname = 'Korvash'"), nextBefore);
    EXPECT_EQ(auditCount("Current Printer : "), 0);
    // The desk can act again.
    EXPECT_TRUE(members().NewRec.enabled());
    EXPECT_TRUE(receipts().SaveRec.enabled());
    EXPECT_TRUE(members().EditFind.enabled());
    EXPECT_FALSE(members().PanNewRec.visible());

    desktop.clearMessages();
    receive("100");
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_EQ(rowCount("lidkwit"), 1);
    EXPECT_EQ(stored("SELECT bettot AS v FROM lededata"), "30/04/2024");
    EXPECT_EQ(stored("SELECT CONCAT(KWITNO, ' ', BEDRAG, ' ', `Operator`) AS v FROM lidkwit"),
              nextBefore + " 100 Nomsa Khumalo");
    EXPECT_EQ(members().Recs.cell(0, 1), nextBefore);
}

TEST_F(StalledServer, AReceiptStoredBeforeTheAnswerWasLostIsShownNotTakenAgain)
{
    saveWhileTheServerStops();
    ASSERT_EQ(desktop.errors().size(), 1);
    // The commit the server made before it stopped answering stored this.
    {
        data::Connection atTheServer(params());
        data::Query receipt(atTheServer,
                            "INSERT INTO lidkwit (LIDNO, KWITNO, DATUM, BEDRAG, DESCR, `Operator`, Bettot, mac) VALUES "
                            "('00005001', '4242', CURRENT_TIMESTAMP, '100', 'Paid by \"Gogo\", cash', :op, "
                            "'2024-04-30', :mac)");
        receipt.bind("op", form.login.UserName).bind("mac", form.login.mymac).execSql();
        atTheServer.exec("UPDATE lededata SET bettot = '2024-04-30'");
    }
    desktop.clearMessages();
    receive("100");
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_EQ(infos(), QStringList{receipts::ReceiptScreen::TakenBeforeTheLoss.arg("4242", "100")});
    EXPECT_EQ(rowCount("lidkwit"), 1) << "one payment taken twice";
    EXPECT_EQ(stored("SELECT bettot AS v FROM lededata"), "30/04/2024");
    EXPECT_EQ(members().Recs.cell(0, 1), "4242") << "the receipt list shows it";
    EXPECT_FALSE(members().PanNewRec.visible());
    EXPECT_TRUE(members().NewRec.enabled());

    // Another payment of the same amount afterwards is a receipt of its own.
    desktop.clearMessages();
    receive("100");
    EXPECT_EQ(rowCount("lidkwit"), 2);
    EXPECT_EQ(stored("SELECT bettot AS v FROM lededata"), "31/05/2024");
}

TEST_F(StalledServer, NewRecOnAStoppedServerIsUsableOnceItAnswers)
{
    const qint64 session = sessionOf(form.db());
    testsupport::FreezeServer(pidFile());
    members().NewRec.click();
    testsupport::WakeServer(pidFile());
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(members().NewRec.enabled()) << "the clerk would have to open the member again";
    // The audit row sent to the stopped server may still be written once it runs again.
    waitUntilGone(session);
    const qint64 before = auditCount("Issue receipt process started.");

    desktop.clearMessages();
    members().NewRec.click();
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_TRUE(members().PanNewRec.visible());
    EXPECT_EQ(auditCount("Issue receipt process started."), before + 1);
}

} // namespace
