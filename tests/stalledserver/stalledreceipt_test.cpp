// The counter receipt at a desk whose database server stops answering in
// the middle of the save (stopped with SIGSTOP while the receipt's row waits
// for the end of the receipt ledger, which another desk holds, or while its
// COMMIT waits behind a backup's block of commits) and answers again:
// nothing of the receipt is half stored, the screen says so, and a receipt
// whose commit went unanswered is looked up by the desk itself as soon as
// the server can tell and told before any new payment, however long ago it
// was lost; a later payment that looks the same is always a receipt of its
// own, and "New Rec" works again.
#include "../receipts/receiptfixture.h"

#include "amendments/amendmentscreens.h"
#include "amendments/legacyrequests.h"
#include "amendments/newmemberreceipt.h"
#include "memberdocs/cardrequests.h"
#include "receipts/bankfeereceipt.h"
#include "receipts/documentrequests.h"
#include "receipts/counterreceipt.h"
#include "receipts/doubtslips.h"
#include "receipts/doubtwatch.h"
#include "receipts/receiptdoubts.h"
#include "receipts/receiptscreens.h"
#include "receipts/wrongamount.h"
#include "data/schemaupgrade.h"
#include "secondserver.h"
#include "shell/navigation.h"
#include "stock/salesscreen.h"
#include "stock/stockscreens.h"
#include "support/stoppedserver.h"
#include "tombstones/funeralreceipts.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QScopeGuard>

#include <optional>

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
        const qint64 session = testsupport::SessionOf(form.db());
        data::Connection otherDesk(params());
        otherDesk.exec("START TRANSACTION");
        otherDesk.exec("SELECT tranid FROM lidkwit WHERE tranid >= 0 FOR UPDATE");
        const bool stopped =
            testsupport::StopTheServerAtTheFirstWait(pidFile(), [this] { receipts().SaveRec.click(); });
        otherDesk.exec("ROLLBACK");
        ASSERT_TRUE(stopped) << "the receipt never waited for the ledger";
        testsupport::WaitUntilSessionGone(db(), session);
    }

    void TearDown() override
    {
        m_held.cutTheLine();
        ReceiptScreenFixture::TearDown();
    }

    /**
     * New Rec, R100 typed, Save: every statement of the receipt runs, and
     * its COMMIT waits behind a backup's block of commits; then the server
     * is stopped, and answers again once the desk has given up. The line to
     * the server stays open on its side (as when the answer is lost on the
     * way), so the session still waits to commit. Returns that session; the
     * caller lets the commit through (letTheCommitThrough) or ends the
     * session first (endTheSessionFirst).
     */
    qint64 saveWhileTheCommitStops(data::Connection& backup, const std::function<void()>& whileHeld = {})
    {
        members().NewRec.click();
        EXPECT_TRUE(members().PanNewRec.visible());
        receipts().Payment.type("100");
        receipts().RecDesc.type("Paid by \"Gogo\", cash");
        const qint64 session = testsupport::SessionOf(form.db());
        m_held.hold(form.db(), backup);
        EXPECT_TRUE(testsupport::StopTheServerAtTheFirstWait(pidFile(), [this] { receipts().SaveRec.click(); },
                                                             whileHeld))
            << "the commit never waited";
        return session;
    }

    /** The held COMMIT let through: the lost save is stored. Returns once its session is gone. */
    void letTheCommitThrough(data::Connection& backup, qint64 session)
    {
        m_held.letThrough(backup, db(), session);
    }

    /** The lost session ended before its held COMMIT is let through: nothing of it is stored. */
    void endTheSessionFirst(data::Connection& backup, qint64 session)
    {
        m_held.endTheSessionFirst(backup, db(), session);
    }

    testsupport::HeldCommit m_held;

    /** The desk's receipts in doubt on this server. */
    std::vector<receipts::ReceiptInDoubt> kept() { return receipts::ReceiptDoubts::ofDesk(form.paths(), db()).all(); }

    QString stored(const char* sql) { return value(QString::fromLatin1(sql)); }

    /** The same payment taken at the same moment at another desk of the branch, by the same cashier's name. */
    void anotherDeskTakesTheSamePayment()
    {
        data::Connection desk(params());
        receipts::CounterReceipt r;
        r.member = "00005001";
        r.allPremie = "100";
        r.amount = "100";
        r.description = "Paid by \"Gogo\", cash";
        r.branch = "Korvash";
        r.operatorName = form.login.UserName;
        r.mac = "00-1A-2B-3C-4D-99";
        ASSERT_EQ(receipts::SaveCounterReceipt(desk, r, "Receipt").outcome, receipts::SaveOutcome::Saved);
    }

    /** A cashier at head office taking R150 on the R100 policy: Save, and the code and OK when the panel asks. */
    void receiveWrongAmount()
    {
        receive("150");
        if (receipts().AuthRec.visible()) {
            receipts().RecAuthCode.type("HQ1");
            receipts().OkAuth.click();
        }
    }

    /** The same wrong amount taken at the same moment at another desk of head office. */
    void anotherDeskTakesTheSameWrongAmount()
    {
        data::Connection desk(params());
        receipts::WrongAmountReceipt r;
        r.member = "00005001";
        r.premium = 100;
        r.amount = 150;
        r.shownPremium = "100";
        r.branch = "Head Office";
        r.operatorName = form.login.UserName;
        r.mac = "00-1A-2B-3C-4D-99";
        ASSERT_TRUE(receipts::SaveWrongAmountReceipt(desk, r).saved);
    }

    /**
     * New Rec, R150 typed, Save: the wrong-amount panel; the code typed, OK
     * pressed while the server stops (pressWhileTheServerStops, the receipt's
     * row waiting for the end of the receipt ledger).
     */
    qint64 okWhileTheServerStops(data::Connection* backup)
    {
        members().NewRec.click();
        EXPECT_TRUE(members().PanNewRec.visible());
        receipts().Payment.type("150");
        receipts().RecDesc.type("Paid by \"Gogo\", cash");
        receipts().SaveRec.click();
        EXPECT_TRUE(receipts().AuthRec.visible());
        receipts().RecAuthCode.type("HQ1");
        return pressWhileTheServerStops("lidkwit", backup, [this] { receipts().OkAuth.click(); });
    }

    /**
     * Presses: the receipt's row waits for the end of its ledger, which
     * another desk holds. With no backup given the server is stopped then.
     * With one, the commits are blocked behind the backup and the ledger let
     * go: every statement runs and the COMMIT waits; then the server is
     * stopped, the line kept open on its side (see saveWhileTheCommitStops).
     * The server answers again once the desk has given up. Returns the
     * desk's session.
     */
    qint64 pressWhileTheServerStops(const char* ledger, data::Connection* backup, const std::function<void()>& press)
    {
        const qint64 session = testsupport::SessionOf(form.db());
        if (backup)
            m_held.keepTheLine(form.db());
        data::Connection otherDesk(params());
        otherDesk.exec("START TRANSACTION");
        otherDesk.exec(QStringLiteral("SELECT tranid FROM %1 WHERE tranid >= 0 FOR UPDATE").arg(QLatin1String(ledger)));
        enum { Ledger, LetGo, Commit, Stopped } step = Ledger;
        {
            const data::WaitSign sign([&](bool waiting) {
                if (step == Ledger && waiting && backup) {
                    testsupport::HeldCommit::blockCommits(*backup);
                    otherDesk.exec("ROLLBACK");
                    step = LetGo;
                } else if (step == LetGo && !waiting) {
                    step = Commit; // the row is in: the next wait is the commit's
                } else if ((step == Ledger || step == Commit) && waiting) {
                    step = Stopped;
                    testsupport::FreezeServer(pidFile());
                }
            });
            press();
        }
        testsupport::WakeServer(pidFile());
        if (!backup)
            otherDesk.exec("ROLLBACK");
        EXPECT_EQ(step, Stopped) << "the receipt never waited";
        return session;
    }

    /**
     * The program started again at this desk (as a frozen desk is closed and
     * opened): a new window, nothing of the old one's memory, over the same
     * local folders, signed in as before (or over another name of the
     * server) with the member screen in front.
     */
    std::unique_ptr<testsupport::MainWindow> restart(const std::optional<data::ConnectionParams>& over = std::nullopt)
    {
        auto w = std::make_unique<testsupport::MainWindow>();
        w->paths = paths;
        // The clock first: the look the connection's making asks for falls due on it.
        w->desktop.fakeClock().set(desktop.fakeClock().now());
        w->signIn(over.value_or(params()), "ann", "Korvash");
        w->form.login.UserName = form.login.UserName;
        w->form.login.PrinterOn = "N";
        w->showMemberScreen();
        return w;
    }

    static QStringList infosOf(testsupport::HeadlessDesktop& d)
    {
        QStringList out;
        for (const auto& m : d.messagesOf(ui::MessageKind::Information))
            out << m.text;
        return out;
    }

    /** The desk's own look at its doubts once the action that made the connection has ended (its start). */
    static void lookAtStart(testsupport::MainWindow& w)
    {
        w.desktop.fakeClock().advance(receipts::DoubtWatch::SoonMs);
    }

    /** The policy's receipt in doubt, as the operator is told of it. */
    QString counterReceipt(int k, const char* amount = "100", const char* lidno = "00005001") const
    {
        return QStringLiteral("Counter receipt %1 of R %2 on policy %3").arg(number(k), amount, lidno);
    }

    /** The desk's payment panels after a press that lost the server: closed, the desk free to act. */
    void expectTheDeskFree()
    {
        EXPECT_FALSE(receipts().AuthRec.visible()) << "OK is offered again for a receipt that may be stored";
        EXPECT_FALSE(members().PanNewRec.visible());
        EXPECT_TRUE(receipts().SaveRec.enabled());
        EXPECT_TRUE(members().NewRec.enabled());
        EXPECT_TRUE(members().EditFind.enabled());
    }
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

TEST_F(StalledServer, AnEarlierReceiptOfTheSameAmountNeverStandsInForASaveKnownToHaveFailed)
{
    receive("100"); // the April premium, paid and stored
    ASSERT_EQ(rowCount("lidkwit"), 1);
    ASSERT_EQ(stored("SELECT bettot AS v FROM lededata"), "30/04/2024");
    desktop.clearMessages();

    saveWhileTheServerStops(); // May's
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors().front().startsWith(receipts::ReceiptScreen::SaveLost));
    EXPECT_EQ(rowCount("lidkwit"), 1);

    // Nothing of it was written: the next press takes the receipt, with no lookup at all.
    desktop.clearMessages();
    receive("100");
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_TRUE(infos().isEmpty()) << infos().join("; ").toStdString();
    EXPECT_EQ(rowCount("lidkwit"), 2) << "the cash is in the drawer and no receipt says so";
    EXPECT_EQ(stored("SELECT bettot AS v FROM lededata"), "31/05/2024");
    EXPECT_EQ(members().Recs.cell(0, 1), number(1));
}

TEST_F(StalledServer, AReceiptItsCommitStoredIsToldHoweverLongTheStallBeforeTheNextPayment)
{
    receive("100"); // April's, stored: it looks just like May's
    ASSERT_EQ(rowCount("lidkwit"), 1);
    desktop.clearMessages();

    data::Connection backup(params());
    const qint64 session = saveWhileTheCommitStops(backup);
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors().front().startsWith(receipts::ReceiptScreen::SaveUnknown))
        << desktop.errors().front().toStdString();
    EXPECT_FALSE(desktop.errors().front().contains("Look the receipt up")) << "the cashier is sent to look it up";
    // The server had the COMMIT before it stopped: once let through, it stores May's receipt.
    letTheCommitThrough(backup, session);
    ASSERT_EQ(rowCount("lidkwit"), 2) << "the commit was not made";
    ASSERT_EQ(stored("SELECT bettot AS v FROM lededata"), "31/05/2024");
    // The cashier comes back to the policy long after: a day, as far as the
    // rows tell; meanwhile another desk took the same amount on it.
    exec("UPDATE lidkwit SET DATUM = DATUM - INTERVAL 1 DAY, datemod = datemod - INTERVAL 1 DAY");
    anotherDeskTakesTheSamePayment();
    ASSERT_EQ(rowCount("lidkwit"), 3);

    // New Rec: the desk says what became of May's receipt before it takes anything.
    desktop.clearMessages();
    members().NewRec.click();
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_EQ(infos(), QStringList{receipttest::FoundStored(counterReceipt(1))});
    EXPECT_EQ(rowCount("lidkwit"), 3);
    EXPECT_TRUE(receipts::ReceiptDoubts::ofDesk(paths, form.db()).all().empty()) << "settled, and forgotten";

    // The R100 the cashier then takes is a payment of its own.
    desktop.clearMessages();
    ASSERT_TRUE(members().PanNewRec.visible());
    receipts().Payment.type("100");
    receipts().RecDesc.focus();
    receipts().SaveRec.click();
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_TRUE(infos().isEmpty()) << infos().join("; ").toStdString();
    EXPECT_EQ(rowCount("lidkwit"), 4) << "a payment swallowed by a receipt that merely looks the same";
    EXPECT_EQ(stored("SELECT bettot AS v FROM lededata"), "31/07/2024");
    EXPECT_FALSE(members().PanNewRec.visible());
    EXPECT_TRUE(members().NewRec.enabled());
}

TEST_F(StalledServer, ACommitThatNeverHappenedIsToldAndTheNextPaymentTakenThoughAnEarlierReceiptLooksTheSame)
{
    receive("100"); // April's, stored a moment ago by the same cashier at the same desk
    ASSERT_EQ(rowCount("lidkwit"), 1);
    desktop.clearMessages();

    data::Connection backup(params());
    const qint64 session = saveWhileTheCommitStops(backup);
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors().front().startsWith(receipts::ReceiptScreen::SaveUnknown));
    // The server ends the lost session before its commit is let through: May's receipt is rolled back.
    endTheSessionFirst(backup, session);
    ASSERT_EQ(rowCount("lidkwit"), 1);
    ASSERT_EQ(stored("SELECT bettot AS v FROM lededata"), "30/04/2024");
    // Another desk takes the same amount on the policy in the meantime: not this desk's either.
    anotherDeskTakesTheSamePayment();
    ASSERT_EQ(rowCount("lidkwit"), 2);

    desktop.clearMessages();
    receive("100");
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_EQ(infos(), QStringList{receipts::DoubtFoundNotStored.arg(counterReceipt(1))})
        << "an earlier receipt stood in for May's";
    EXPECT_EQ(rowCount("lidkwit"), 3);
    EXPECT_EQ(stored("SELECT bettot AS v FROM lededata"), "30/06/2024");
    EXPECT_EQ(members().Recs.cell(0, 1), stored("SELECT MAX(KWITNO) AS v FROM lidkwit"));
}

TEST_F(StalledServer, NewRecOnAStoppedServerIsUsableOnceItAnswers)
{
    const qint64 session = testsupport::SessionOf(form.db());
    testsupport::FreezeServer(pidFile());
    members().NewRec.click();
    testsupport::WakeServer(pidFile());
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(members().NewRec.enabled()) << "the clerk would have to open the member again";
    // The audit row sent to the stopped server may still be written once it runs again.
    testsupport::WaitUntilSessionGone(db(), session);
    const qint64 before = auditCount("Issue receipt process started.");

    desktop.clearMessages();
    members().NewRec.click();
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_TRUE(members().PanNewRec.visible());
    EXPECT_EQ(auditCount("Issue receipt process started."), before + 1);
}

} // namespace

namespace {

// The wrong-amount receipt (head office's code, so that nothing but the
// lookup stands between a second OK and a second receipt): R150 on the R100
// policy, the April premium and R50 credit each time.
class StalledWrongAmount : public StalledServer
{
protected:
    void SetUp() override
    {
        StalledServer::SetUp();
        if (HasFatalFailure())
            return;
        form.login.UserBranch = "Head Office";
        receiveWrongAmount(); // a genuine one first, stored: it looks just like the next one
        ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
        ASSERT_EQ(rowCount("lidkwit"), 1);
        ASSERT_EQ(stored("SELECT CONCAT(DATE_FORMAT(bettot, '%Y-%m-%d'), ' ', krediet) AS v FROM lededata"),
                  "2024-04-30 50");
        desktop.clearMessages();
    }

    QString policyMoney()
    {
        return stored("SELECT CONCAT(DATE_FORMAT(bettot, '%Y-%m-%d'), ' ', krediet) AS v FROM lededata");
    }
};

TEST_F(StalledWrongAmount, AnOkThatLostTheServerStoresNothingAndTheNextIsTakenWithNoLookup)
{
    const qint64 session = okWhileTheServerStops(nullptr);
    testsupport::WaitUntilSessionGone(db(), session);
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors().front().startsWith(receipts::ReceiptScreen::SaveLost))
        << desktop.errors().front().toStdString();
    expectTheDeskFree();
    EXPECT_EQ(rowCount("lidkwit"), 1);
    EXPECT_EQ(policyMoney(), "2024-04-30 50");

    desktop.clearMessages();
    receiveWrongAmount();
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_TRUE(infos().isEmpty()) << infos().join("; ").toStdString();
    EXPECT_EQ(rowCount("lidkwit"), 2) << "the cash is in the drawer and no receipt says so";
    EXPECT_EQ(policyMoney(), "2024-06-30 0");
    EXPECT_EQ(stored("SELECT MAX(KWITNO) AS v FROM lidkwit"), number(1));
}

TEST_F(StalledWrongAmount, AnOkItsCommitStoredIsToldBeforeTheNextPaymentWhichIsTakenAsItsOwn)
{
    data::Connection backup(params());
    const qint64 session = okWhileTheServerStops(&backup);
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors().front().startsWith(receipts::ReceiptScreen::SaveUnknown))
        << desktop.errors().front().toStdString();
    expectTheDeskFree();
    // The server had the COMMIT before it stopped: once let through, it stores the receipt.
    letTheCommitThrough(backup, session);
    ASSERT_EQ(rowCount("lidkwit"), 2) << "the commit was not made";
    ASSERT_EQ(policyMoney(), "2024-06-30 0");
    // Long after, as far as the rows tell; meanwhile another desk took the same amount.
    exec("UPDATE lidkwit SET DATUM = DATUM - INTERVAL 1 DAY, datemod = datemod - INTERVAL 1 DAY");
    anotherDeskTakesTheSameWrongAmount();
    ASSERT_EQ(rowCount("lidkwit"), 3);

    desktop.clearMessages();
    members().NewRec.click();
    EXPECT_EQ(infos(), QStringList{receipttest::FoundStored(
                           QStringLiteral("Wrong-amount receipt %1 of R 150 on policy 00005001").arg(number(1)))});
    EXPECT_EQ(rowCount("lidkwit"), 3) << "told after a payment was taken";
    receipts().CancelRec.click();

    // The next R150 is a receipt of its own.
    desktop.clearMessages();
    receiveWrongAmount();
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_TRUE(infos().isEmpty()) << infos().join("; ").toStdString();
    EXPECT_EQ(rowCount("lidkwit"), 4) << "a payment swallowed by a receipt that merely looks the same";
    expectTheDeskFree();
}

TEST_F(StalledWrongAmount, AnOkItsCommitNeverMadeIsToldAndTheNextTakenThoughEarlierReceiptsLookTheSame)
{
    data::Connection backup(params());
    const qint64 session = okWhileTheServerStops(&backup);
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors().front().startsWith(receipts::ReceiptScreen::SaveUnknown));
    expectTheDeskFree();
    // The server ends the lost session before its commit is let through: the receipt is rolled back.
    endTheSessionFirst(backup, session);
    ASSERT_EQ(rowCount("lidkwit"), 1);
    ASSERT_EQ(policyMoney(), "2024-04-30 50");
    anotherDeskTakesTheSameWrongAmount(); // not this desk's either
    ASSERT_EQ(rowCount("lidkwit"), 2);
    ASSERT_EQ(policyMoney(), "2024-06-30 0");

    desktop.clearMessages();
    receiveWrongAmount();
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_EQ(infos(), QStringList{receipts::DoubtFoundNotStored.arg(
                           QStringLiteral("Wrong-amount receipt %1 of R 150 on policy 00005001").arg(number(1)))})
        << "an earlier receipt stood in for the lost one";
    EXPECT_EQ(rowCount("lidkwit"), 3);
    EXPECT_EQ(policyMoney(), "2024-07-31 50");
    EXPECT_EQ(stored("SELECT MAX(KWITNO) AS v FROM lidkwit"), number(2));
}

} // namespace

namespace {

// The policy document request's fee of R 120 (its own receipt, numbered from
// the branch's `otherrec`): "Request Policy Docs", 120, OK.
class StalledDocumentRequest : public StalledServer
{
protected:
    receipts::DocumentRequests& requests() { return *form.DocRequests; }

    void request()
    {
        members().Pages.choose(members().HomeTab);
        requests().Button199.click();
        ASSERT_TRUE(form.Members->Panel93.visible());
        requests().Edit402.type(receipts::DocumentFee);
        requests().Button200.click();
    }

    qint64 requestWhileTheServerStops(data::Connection* backup)
    {
        members().Pages.choose(members().HomeTab);
        requests().Button199.click();
        EXPECT_TRUE(form.Members->Panel93.visible());
        requests().Edit402.type(receipts::DocumentFee);
        return pressWhileTheServerStops("otherkwit", backup, [this] { requests().Button200.click(); });
    }

    QString otherNumber(int k) { return QString::number(m_firstOther + k); }

    void SetUp() override
    {
        StalledServer::SetUp();
        if (HasFatalFailure())
            return;
        m_firstOther = 7301;
        exec(QStringLiteral("UPDATE branch SET otherrec = '%1'").arg(m_firstOther));
        request(); // a genuine request first, stored: it looks just like the next one
        ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
        ASSERT_EQ(rowCount("otherkwit"), 1);
        desktop.clearMessages();
    }

    /** The requests and receipts stored, and the counter. */
    QString stored()
    {
        return value("SELECT CONCAT((SELECT COUNT(*) FROM docrequest), ' ', (SELECT COUNT(*) FROM otherkwit), ' ', "
                     "(SELECT otherrec FROM branch WHERE branchname = 'Korvash')) AS v");
    }

    qint64 m_firstOther = 0;
};

TEST_F(StalledDocumentRequest, AnOkThatLostTheServerStoresNothingAndTheNextIsTakenWithNoLookup)
{
    const qint64 session = requestWhileTheServerStops(nullptr);
    testsupport::WaitUntilSessionGone(db(), session);
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors().front().startsWith(receipts::DocumentRequests::RequestLost))
        << desktop.errors().front().toStdString();
    EXPECT_FALSE(form.Members->Panel93.visible()) << "OK is offered again for a fee that may be stored";
    EXPECT_EQ(stored(), "1 1 " + otherNumber(1));

    desktop.clearMessages();
    request();
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_TRUE(infos().isEmpty()) << infos().join("; ").toStdString();
    EXPECT_EQ(stored(), "2 2 " + otherNumber(2));
}

TEST_F(StalledDocumentRequest, AnOkItsCommitStoredIsToldAndTheMembersRequestOfALaterDayTakenAsItsOwn)
{
    data::Connection backup(params());
    const qint64 session = requestWhileTheServerStops(&backup);
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors().front().startsWith(receipts::DocumentRequests::RequestUnknown))
        << desktop.errors().front().toStdString();
    EXPECT_FALSE(form.Members->Panel93.visible()) << "OK is offered again for a fee that may be stored";
    letTheCommitThrough(backup, session);
    ASSERT_EQ(stored(), "2 2 " + otherNumber(2)) << "the commit was not made";

    // A later day the member asks for the documents again: told first, then a request of its own.
    today(QDate(2024, 4, 22));
    desktop.clearMessages();
    request();
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_EQ(infos(), QStringList{receipttest::FoundStored(
                           QStringLiteral("Document request receipt %1 of R 120 on policy 00005001").arg(otherNumber(1)))});
    EXPECT_EQ(stored(), "3 3 " + otherNumber(3)) << "the member's fee swallowed by the earlier one";
    EXPECT_FALSE(form.Members->Panel93.visible());
}

TEST_F(StalledDocumentRequest, AnOkItsCommitNeverMadeIsToldAndTheNextTakenThoughAnEarlierRequestLooksTheSame)
{
    data::Connection backup(params());
    const qint64 session = requestWhileTheServerStops(&backup);
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors().front().startsWith(receipts::DocumentRequests::RequestUnknown));
    endTheSessionFirst(backup, session);
    ASSERT_EQ(stored(), "1 1 " + otherNumber(1));

    desktop.clearMessages();
    request();
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_EQ(infos(), QStringList{receipts::DoubtFoundNotStored.arg(
                           QStringLiteral("Document request receipt %1 of R 120 on policy 00005001").arg(otherNumber(1)))});
    EXPECT_EQ(stored(), "2 2 " + otherNumber(2)) << "an earlier request stood in for the lost one";
}

} // namespace

namespace {

// A tombstone receipt on the funeral-side receipts screen (numbered from the
// branch's `funrec`): the kind chosen, the boxes typed, Save.
class StalledFuneralReceipt : public StalledServer
{
protected:
    tombstones::FuneralReceiptsScreen& screen() { return *form.FunReceipts; }

    /** The screen opened from the menu, Tombstone chosen and the receipt typed. */
    void capture()
    {
        tombstones::FuneralReceiptsScreen& s = screen();
        s.PrintReceipt1Click();
        s.ComboBox46.choose("Tombstone");
        ASSERT_TRUE(s.Panel39.visible());
        s.Edit251.type("O'Neill, \"Zan\"");
        s.Edit252.type("7001015009087");
        s.Edit417.type("082 555 0142");
        s.Edit253.type("1500,50");
        s.Edit254.type("ST-12");
        s.Edit255.type("Job 88, Dlamini");
        ASSERT_TRUE(s.PrintFunRec.visible());
    }

    void save()
    {
        capture();
        screen().PrintFunRec.click();
    }

    qint64 saveWhileTheServerStops(data::Connection* backup)
    {
        capture();
        return pressWhileTheServerStops("funrec", backup, [this] { screen().PrintFunRec.click(); });
    }

    QString funNumber(int k) { return QString::number(m_firstFun + k); }

    void SetUp() override
    {
        StalledServer::SetUp();
        if (HasFatalFailure())
            return;
        m_firstFun = 8101;
        exec(QStringLiteral("UPDATE branch SET funrec = '%1'").arg(m_firstFun));
        save(); // a genuine receipt first, stored: it looks just like the next one
        ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
        ASSERT_EQ(rowCount("funrec"), 1);
        desktop.clearMessages();
    }

    /** The receipts stored, their numbers, and the counter. */
    QString stored()
    {
        return value("SELECT CONCAT((SELECT COUNT(*) FROM funrec), ' [', "
                     "(SELECT GROUP_CONCAT(RecNr ORDER BY tranid SEPARATOR ',') FROM funrec), '] ', "
                     "(SELECT funrec FROM branch WHERE branchname = 'Korvash')) AS v");
    }
    QString numbers(std::initializer_list<int> ks)
    {
        QStringList out;
        for (int k : ks)
            out << funNumber(k);
        return out.join(',');
    }

    /** After a press that lost the server: the panel closed, Save not offered for a receipt that may be stored. */
    void expectClosed()
    {
        EXPECT_FALSE(screen().Panel39.visible()) << "the panel stays open on a receipt that may be stored";
        EXPECT_FALSE(screen().PrintFunRec.visible());
        EXPECT_TRUE(screen().PrintFunRec.enabled());
    }

    qint64 m_firstFun = 0;
};

TEST_F(StalledFuneralReceipt, ASaveThatLostTheServerStoresNothingAndTheNextIsTakenWithNoLookup)
{
    const qint64 session = saveWhileTheServerStops(nullptr);
    testsupport::WaitUntilSessionGone(db(), session);
    ASSERT_EQ(desktop.errors().size(), 1) << desktop.errors().join("; ").toStdString();
    EXPECT_TRUE(desktop.errors().front().startsWith(tombstones::FuneralReceiptsScreen::SaveLost))
        << desktop.errors().front().toStdString();
    expectClosed();
    EXPECT_EQ(stored(), "1 [" + numbers({0}) + "] " + funNumber(1)) << "a number taken for nothing";

    desktop.clearMessages();
    save();
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_TRUE(infos().isEmpty()) << infos().join("; ").toStdString();
    EXPECT_EQ(stored(), "2 [" + numbers({0, 1}) + "] " + funNumber(2));
}

TEST_F(StalledFuneralReceipt, ASaveItsCommitStoredIsToldAndAnotherPayersReceiptOfTheSameAmountTaken)
{
    data::Connection backup(params());
    const qint64 session = saveWhileTheServerStops(&backup);
    ASSERT_EQ(desktop.errors().size(), 1) << desktop.errors().join("; ").toStdString();
    EXPECT_TRUE(desktop.errors().front().startsWith(tombstones::FuneralReceiptsScreen::SaveUnknown))
        << desktop.errors().front().toStdString();
    expectClosed();
    letTheCommitThrough(backup, session);
    ASSERT_EQ(stored(), "2 [" + numbers({0, 1}) + "] " + funNumber(2)) << "the commit was not made";

    // Another payer, of another job, pays R1500,50 too: told of the first, and taken.
    desktop.clearMessages();
    tombstones::FuneralReceiptsScreen& s = screen();
    s.PrintReceipt1Click();
    s.ComboBox46.choose("Tombstone");
    EXPECT_EQ(infos(), QStringList{receipttest::FoundStored(
                           QStringLiteral("Tombstone receipt %1 of R 1500,50 paid by O'Neill, \"Zan\"").arg(funNumber(1)))});
    ASSERT_TRUE(s.Panel39.visible());
    s.Edit251.type("Dlamini-Botha, Thandi");
    s.Edit252.type("6502025009081");
    s.Edit417.type("083 555 0177");
    s.Edit253.type("1500,50");
    s.Edit254.type("ST-40");
    s.Edit255.type("Job 91, Ngema");
    desktop.clearMessages();
    s.PrintFunRec.click();
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_TRUE(infos().isEmpty()) << infos().join("; ").toStdString();
    EXPECT_EQ(stored(), "3 [" + numbers({0, 1, 2}) + "] " + funNumber(3)) << "another payer's money swallowed";
    EXPECT_EQ(value("SELECT Payer AS v FROM funrec ORDER BY tranid DESC LIMIT 1"), "Dlamini-Botha, Thandi");
}

TEST_F(StalledFuneralReceipt, ASaveItsCommitNeverMadeIsToldAndTheNextTakenThoughAnEarlierReceiptLooksTheSame)
{
    data::Connection backup(params());
    const qint64 session = saveWhileTheServerStops(&backup);
    ASSERT_EQ(desktop.errors().size(), 1) << desktop.errors().join("; ").toStdString();
    EXPECT_TRUE(desktop.errors().front().startsWith(tombstones::FuneralReceiptsScreen::SaveUnknown))
        << desktop.errors().front().toStdString();
    endTheSessionFirst(backup, session);
    ASSERT_EQ(stored(), "1 [" + numbers({0}) + "] " + funNumber(1));

    desktop.clearMessages();
    save();
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_EQ(infos(), QStringList{receipts::DoubtFoundNotStored.arg(
                           QStringLiteral("Tombstone receipt %1 of R 1500,50 paid by O'Neill, \"Zan\"").arg(funNumber(1)))});
    EXPECT_EQ(stored(), "2 [" + numbers({0, 1}) + "] " + funNumber(2))
        << "an earlier receipt stood in for the lost one";
}

} // namespace

namespace {

// Every lost commit's receipt stays in doubt at the desk until the desk has
// looked it up itself, as soon as the server can tell: at the program's
// start, before a panel that takes money opens, every minute while any is
// left. The operator is told before any new payment, and no later payment
// is ever taken for it. The doubts are kept where the program started
// again finds them, by the server they were lost on, and a note of them
// that cannot be read takes no money at the desk at all.
class StalledDoubts : public StalledServer
{
protected:
    void SetUp() override
    {
        StalledServer::SetUp();
        if (HasFatalFailure())
            return;
        policy("00005002", QDate(2024, 3, 31));
    }

    /** R100 saved on the member shown while its COMMIT is held; the commit then let through: it is stored. */
    void loseACommitThatLands()
    {
        data::Connection backup(params());
        const qint64 session = saveWhileTheCommitStops(backup);
        ASSERT_EQ(desktop.errors().size(), 1);
        EXPECT_TRUE(desktop.errors().front().startsWith(receipts::ReceiptScreen::SaveUnknown))
            << desktop.errors().front().toStdString();
        letTheCommitThrough(backup, session);
        desktop.clearMessages();
    }

    qint64 receiptsOn(const char* lidno)
    {
        return value(QStringLiteral("SELECT COUNT(*) AS v FROM lidkwit WHERE LIDNO = '%1'").arg(QLatin1String(lidno)))
            .toLongLong();
    }
    /** The program started again (restart()) with this policy's receipts in front. */
    std::unique_ptr<testsupport::MainWindow> restartOn(const char* lidno)
    {
        std::unique_ptr<testsupport::MainWindow> again = restart();
        members::MemberScreen& m = *again->form.Members;
        m.EditFind.type(QString::fromLatin1(lidno));
        EXPECT_EQ(again->form.member.CurrentMem, QString::fromLatin1(lidno));
        m.Pages.choose(m.ReceiptsTab);
        return again;
    }

    /** New Rec, the amount typed and Save, in that window. */
    static void receiveIn(testsupport::MainWindow& w, const char* amount)
    {
        w.form.Members->NewRec.click();
        ASSERT_TRUE(w.form.Members->PanNewRec.visible());
        w.form.Receipts->Payment.type(QString::fromLatin1(amount));
        w.form.Receipts->RecDesc.focus();
        w.form.Receipts->SaveRec.click();
    }

    /**
     * The program started again: as soon as its connection is made it says
     * that the receipt the lost commit stored was stored, before anything
     * else is done, and forgets it.
     */
    std::unique_ptr<testsupport::MainWindow>
    restartAndBeToldOfTheStoredReceipt(const std::optional<data::ConnectionParams>& over = std::nullopt)
    {
        std::unique_ptr<testsupport::MainWindow> again = restart(over);
        EXPECT_TRUE(infosOf(again->desktop).isEmpty()) << "told while the login was still under way";
        lookAtStart(*again);
        EXPECT_TRUE(again->desktop.errors().isEmpty()) << again->desktop.errors().join("; ").toStdString();
        EXPECT_EQ(infosOf(again->desktop), QStringList{receipttest::FoundStored(counterReceipt(0))});
        EXPECT_EQ(receiptsOn("00005001"), 1);
        EXPECT_TRUE(receipts::ReceiptDoubts::ofDesk(paths, form.db()).all().empty()) << "settled, and forgotten";
        EXPECT_FALSE(again->form.doubtWatch->Timer.enabled()) << "looking again with nothing left to look up";
        return again;
    }

    QString paidUntil(const char* lidno)
    {
        return value(QStringLiteral("SELECT DATE_FORMAT(bettot, '%Y-%m-%d') AS v FROM lededata WHERE lidno = '%1'")
                         .arg(QLatin1String(lidno)));
    }

    /**
     * The suite's shared server as another server of this desk's, its
     * database of this one's name made and loaded on first use, then the
     * branch, the code lists and policy 00005001 (paid to March) as here.
     */
    static data::ConnectionParams secondServer(const QString& database)
    {
        const data::ConnectionParams* suite = stalledtest::SuiteServer();
        if (!suite)
            throw std::runtime_error("no shared server exported beside the program's own (run through scripts/test)");
        data::ConnectionParams p = *suite;
        static bool made = false;
        if (!made) {
            data::Connection admin(p);
            admin.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(database));
            admin.exec(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci").arg(database));
            p.database = database;
            data::Connection loader(p);
            data::schemaupgrade::upgrade(loader, QStringLiteral(BRANNOCK_SCHEMA_DIR));
            made = true;
        }
        p.database = database;
        data::Connection c(p);
        testsupport::emptyTables(c);
        const auto insert = [&c](const QString& sql, std::initializer_list<std::pair<const char*, QString>> values) {
            data::Query q(c, sql);
            for (const auto& [name, value] : values)
                q.bind(name, value);
            q.execSql();
        };
        const QString code = QStringLiteral("INSERT INTO generics (GenGroupID, GenericID, GenericDescriptionENG) "
                                            "VALUES (:g, :id, :d)");
        const std::pair<int, QStringList> lists[] = {{10, testsupport::kPolicyStatuses},
                                                     {3, {"Cash", "Direct deposit", "Debit Order"}},
                                                     {32, {"VLM", "Tarvik"}},
                                                     {33, {"VLM Family", "VLM Single Economy 21", "VLM Single Luxury 21"}}};
        for (const auto& [group, items] : lists)
            for (int i = 0; i < items.size(); ++i)
                insert(code, {{"g", QString::number(group)}, {"id", QString::number(i + 1)}, {"d", items[i]}});
        insert(QStringLiteral("INSERT INTO branch (branchname, NextRec) VALUES (:b, '4001')"), {{"b", "Korvash"}});
        insert(QStringLiteral("INSERT INTO lededata (lidno, sur, ini, status, branch, initialpayment, premie, mndagter, "
                              "orgid, lidtipe, bettot, gebdat, datadr) VALUES (:lidno, 'Mokoena', 'T', '3', 'Korvash', "
                              "'100', '100', '12', '1', '1', '2024-03-31', '1970-01-01', '2030-01-01')"),
               {{"lidno", "00005001"}});
        return p;
    }

    /** The receipts the other server holds. */
    static qint64 receiptsThere(const data::ConnectionParams& there)
    {
        data::Connection c(there);
        data::Query q(c, QStringLiteral("SELECT COUNT(*) AS v FROM lidkwit"));
        q.open();
        return q.field("v").asInt64();
    }

    QString doubtsFile() const
    {
        return paths.toLocal(paths.inProgramFolder(QString::fromLatin1(receipts::ReceiptsInDoubtFile)));
    }
    QByteArray doubtsBytes() const
    {
        QFile f(doubtsFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void writeDoubts(const QByteArray& bytes) const
    {
        QFile f(doubtsFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
};

TEST_F(StalledDoubts, ALandedDoubtNeverSwallowsTheMembersNextPaymentWhenOtherMembersWereServedInBetween)
{
    loseACommitThatLands(); // 00005001's R100
    ASSERT_EQ(receiptsOn("00005001"), 1) << "the commit was not made";
    ASSERT_EQ(paidUntil("00005001"), "2024-04-30");

    // The cashier serves another member: told of the lost receipt as the receipt panel opens, before any payment.
    open("00005002");
    members().NewRec.click();
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_EQ(infos(), QStringList{receipttest::FoundStored(counterReceipt(0))});
    EXPECT_EQ(rowCount("lidkwit"), 1);
    ASSERT_TRUE(members().PanNewRec.visible());
    receipts().Payment.type("100");
    receipts().RecDesc.focus();
    receipts().SaveRec.click();
    EXPECT_EQ(receiptsOn("00005002"), 1);

    // A month later the first member pays the next R100 at this desk: a receipt of its own, nothing said.
    today(QDate(2024, 4, 15));
    desktop.clearMessages();
    open("00005001");
    receive("100");
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_TRUE(infos().isEmpty()) << infos().join("; ").toStdString();
    EXPECT_EQ(receiptsOn("00005001"), 2) << "the member's cash in the drawer and no receipt for it";
    EXPECT_EQ(paidUntil("00005001"), "2024-05-31");
    EXPECT_EQ(members().Recs.cell(0, 1), number(2));
}

TEST_F(StalledDoubts, TwoLostCommitsOnTwoPoliciesAreEachToldOnceAndSwallowNeitherPolicysNextPayment)
{
    loseACommitThatLands(); // 00005001's R100
    open("00005002");
    // 00005002's: its New Rec tells of the first before it loses its own.
    data::Connection backup(params());
    const qint64 session = saveWhileTheCommitStops(backup);
    EXPECT_EQ(infos(), QStringList{receipttest::FoundStored(counterReceipt(0))});
    letTheCommitThrough(backup, session);
    ASSERT_EQ(receiptsOn("00005002"), 1) << "the commit was not made";

    desktop.clearMessages();
    open("00005001");
    receive("100");
    EXPECT_EQ(infos(), QStringList{receipttest::FoundStored(counterReceipt(1, "100", "00005002"))});
    desktop.clearMessages();
    open("00005002");
    receive("100");
    EXPECT_TRUE(infos().isEmpty()) << "told twice: " << infos().join("; ").toStdString();
    EXPECT_EQ(receiptsOn("00005001"), 2);
    EXPECT_EQ(receiptsOn("00005002"), 2);
    EXPECT_EQ(paidUntil("00005001"), "2024-05-31");
    EXPECT_EQ(paidUntil("00005002"), "2024-05-31");
}

TEST_F(StalledDoubts, ADoubtSettledBeforeAnotherAmountNeverSwallowsALaterPaymentOfItsOwn)
{
    loseACommitThatLands(); // R100, stored
    ASSERT_EQ(receiptsOn("00005001"), 1) << "the commit was not made";

    // The member pays R200 instead: told first, as the receipt panel opens.
    receive("200");
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_EQ(infos(), QStringList{receipttest::FoundStored(counterReceipt(0))});
    EXPECT_EQ(receiptsOn("00005001"), 2);
    EXPECT_EQ(paidUntil("00005001"), "2024-06-30");

    // Later a genuine R100 at this desk: a receipt of its own, nothing said.
    desktop.clearMessages();
    receive("100");
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_TRUE(infos().isEmpty()) << infos().join("; ").toStdString();
    EXPECT_EQ(receiptsOn("00005001"), 3) << "cash in the drawer and no receipt for it";
    EXPECT_EQ(paidUntil("00005001"), "2024-07-31");
    EXPECT_EQ(members().Recs.cell(0, 1), number(2));
}

TEST_F(StalledDoubts, ADoubtOutlivesTheProgramAndIsToldAtItsStartBeforeAnyPayment)
{
    loseACommitThatLands();
    ASSERT_EQ(receiptsOn("00005001"), 1) << "the commit was not made";

    // The frozen desk is closed and started again: only its own files remain.
    const std::unique_ptr<testsupport::MainWindow> again = restartAndBeToldOfTheStoredReceipt();

    // The member's next R100 is a receipt of its own.
    members::MemberScreen& m = *again->form.Members;
    m.EditFind.type("00005001");
    m.Pages.choose(m.ReceiptsTab);
    again->desktop.clearMessages();
    ASSERT_NO_FATAL_FAILURE(receiveIn(*again, "100"));
    EXPECT_TRUE(infosOf(again->desktop).isEmpty()) << infosOf(again->desktop).join("; ").toStdString();
    EXPECT_EQ(receiptsOn("00005001"), 2);
    EXPECT_EQ(paidUntil("00005001"), "2024-05-31");
}

TEST_F(StalledDoubts, ADeskKilledWhileItsCommitWaitsLeftTheDoubtAndTheNextStartTellsOfIt)
{
    // The desk freezes in the COMMIT and is killed: what the file holds then is all a restart finds.
    const QString file = doubtsFile();
    std::vector<receipts::ReceiptInDoubt> whileHeld;
    QByteArray leftBehind;
    data::Connection backup(params());
    const qint64 session = saveWhileTheCommitStops(backup, [&] {
        whileHeld = receipts::ReceiptDoubts::ofDesk(paths, form.db()).all();
        QFile f(file);
        if (f.open(QIODevice::ReadOnly))
            leftBehind = f.readAll();
    });
    ASSERT_EQ(whileHeld.size(), 1u) << "the COMMIT was sent with no doubt kept";
    EXPECT_EQ(whileHeld.front().kind, receipts::DoubtCounter);
    EXPECT_EQ(whileHeld.front().member, "00005001");
    EXPECT_EQ(whileHeld.front().amount, "100");
    EXPECT_EQ(whileHeld.front().receiptNo(), number(0));
    // The killed program never got to its error: the desk's file is as it was while the commit waited.
    {
        QSaveFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(leftBehind);
        ASSERT_TRUE(f.commit());
    }
    letTheCommitThrough(backup, session); // and the commit lands
    ASSERT_EQ(receiptsOn("00005001"), 1) << "the commit was not made";

    const std::unique_ptr<testsupport::MainWindow> again = restartAndBeToldOfTheStoredReceipt();

    // A commit answered leaves nothing kept: the next R100 is a receipt of its own.
    members::MemberScreen& m = *again->form.Members;
    m.EditFind.type("00005001");
    m.Pages.choose(m.ReceiptsTab);
    again->desktop.clearMessages();
    ASSERT_NO_FATAL_FAILURE(receiveIn(*again, "100"));
    EXPECT_TRUE(infosOf(again->desktop).isEmpty()) << infosOf(again->desktop).join("; ").toStdString();
    EXPECT_EQ(receiptsOn("00005001"), 2);
    EXPECT_TRUE(receipts::ReceiptDoubts::ofDesk(paths, form.db()).all().empty());
}

TEST_F(StalledDoubts, AReceiptWhoseDoubtCannotBeKeptIsNotTakenAndTheOperatorIsTold)
{
    // The program folder gone from under the desk: the doubts file cannot be written.
    const QString folder = paths.programDir();
    ASSERT_TRUE(QDir().rename(folder, folder + QStringLiteral(".away")));
    const QString nextBefore = stored("SELECT NextRec AS v FROM branch WHERE branchname = 'Korvash'");
    receive("100");
    ASSERT_TRUE(QDir().rename(folder + QStringLiteral(".away"), folder));
    ASSERT_EQ(desktop.errors().size(), 1) << desktop.errors().join("; ").toStdString();
    EXPECT_TRUE(desktop.errors().front().startsWith(receipts::DoubtNotKeptText)) << desktop.errors().front().toStdString();
    EXPECT_TRUE(desktop.errors().front().contains(receipts::ReceiptsInDoubtFile))
        << "the file's error is not named: " << desktop.errors().front().toStdString();
    EXPECT_EQ(rowCount("lidkwit"), 0) << "money taken with no doubt recordable";
    EXPECT_EQ(paidUntil("00005001"), "2024-03-31");
    EXPECT_EQ(stored("SELECT NextRec AS v FROM branch WHERE branchname = 'Korvash'"), nextBefore);
    EXPECT_EQ(auditCount("Current Printer : "), 0);
    expectTheDeskFree();

    // With the folder back the same press takes it once.
    desktop.clearMessages();
    receive("100");
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_EQ(rowCount("lidkwit"), 1);
    EXPECT_EQ(paidUntil("00005001"), "2024-04-30");
    EXPECT_TRUE(receipts::ReceiptDoubts::ofDesk(paths, form.db()).all().empty());
}

TEST_F(StalledDoubts, ANoteThatCannotBeReadTakesNoMoneyAtTheDeskUntilTheAdministratorSetsItAside)
{
    loseACommitThatLands(); // R100 on 00005001, stored, its doubt in the note
    const QByteArray whole = doubtsBytes();
    ASSERT_TRUE(whole.contains(number(0).toUtf8()));
    const qint64 receiptsBefore = rowCount("lidkwit");
    const QString nextBefore = stored("SELECT NextRec AS v FROM branch WHERE branchname = 'Korvash'");

    struct Case
    {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"cut short", whole.left(whole.size() / 2)},
        {"emptied", QByteArray()},
        {"garbage", QByteArray("\xff\xfe\x00G\x00a\x00r", 8)},
        {"of a shape the program does not know", R"({"receiptsInDoubt": [{"receipt": "7301"}]})"},
        {"an entry of a shape the program does not know",
         R"({"doubts": [{"kind": "Counter receipt", "member": "00005001", "amount": "100", "receipt": "7301"}]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeDoubts(c.bytes);
        // New Rec, and Save on a panel opened before the note went bad: nothing taken, the note named.
        desktop.clearMessages();
        members().NewRec.click();
        EXPECT_FALSE(members().PanNewRec.visible()) << "a receipt panel opened with the note unusable";
        ASSERT_EQ(desktop.errors().size(), 1) << desktop.errors().join("; ").toStdString();
        EXPECT_TRUE(desktop.errors().front().startsWith(receipts::DoubtsUnusableText.arg(
            QStringLiteral("c:\\brannock\\") + receipts::ReceiptsInDoubtFile)))
            << desktop.errors().front().toStdString();
        EXPECT_TRUE(infos().isEmpty()) << "taken for no doubts: " << infos().join("; ").toStdString();

        writeDoubts(whole);
        members().NewRec.click();
        ASSERT_TRUE(members().PanNewRec.visible());
        receipts().Payment.type("100");
        receipts().RecDesc.focus();
        writeDoubts(c.bytes);
        desktop.clearMessages();
        receipts().SaveRec.click();
        ASSERT_EQ(desktop.errors().size(), 1) << desktop.errors().join("; ").toStdString();
        EXPECT_TRUE(desktop.errors().front().startsWith(receipts::DoubtsUnusableText.arg(
            QStringLiteral("c:\\brannock\\") + receipts::ReceiptsInDoubtFile)));
        expectTheDeskFree();

        // The other panels that take money stay shut as well.
        desktop.clearMessages();
        members().Pages.choose(members().HomeTab);
        form.DocRequests->Button199.click();
        EXPECT_FALSE(form.Members->Panel93.visible());
        form.navigation->openCashSales();
        EXPECT_FALSE(form.stockScreens->SalesPan.SalesPan.visible());
        EXPECT_EQ(desktop.errors().size(), 2);
        members().Pages.choose(members().ReceiptsTab);

        EXPECT_EQ(rowCount("lidkwit"), receiptsBefore) << "money taken with the note unread";
        EXPECT_EQ(stored("SELECT NextRec AS v FROM branch WHERE branchname = 'Korvash'"), nextBefore);
        EXPECT_TRUE(QFile::exists(doubtsFile())) << "the note gone";
        EXPECT_EQ(doubtsBytes(), c.bytes) << "the note written over";
    }

    // A folder in its place is refused the same way.
    ASSERT_TRUE(QFile::remove(doubtsFile()));
    ASSERT_TRUE(QDir().mkdir(doubtsFile()));
    desktop.clearMessages();
    members().NewRec.click();
    EXPECT_FALSE(members().PanNewRec.visible());
    EXPECT_EQ(desktop.errors().size(), 1);
    ASSERT_TRUE(QDir().rmdir(doubtsFile()));

    // The administrator checks the receipts it names and sets it aside, as
    // docs/settings.md says: renamed in the program folder, kept. The desk
    // takes money again, and nothing of the note is looked up any more.
    writeDoubts(whole.left(whole.size() / 2));
    const QString setAside = doubtsFile() + QStringLiteral(".checked-2024-03-15");
    ASSERT_TRUE(QFile::rename(doubtsFile(), setAside));
    desktop.clearMessages();
    receive("100");
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_TRUE(infos().isEmpty()) << infos().join("; ").toStdString();
    EXPECT_EQ(rowCount("lidkwit"), receiptsBefore + 1);
    EXPECT_TRUE(QFile::exists(setAside));
}

TEST_F(StalledDoubts, ADoubtOfOneServerIsNeverLookedUpOnAnotherWithTheSameDatabaseName)
{
    loseACommitThatLands(); // R100 on 00005001 at this server, stored: number(0)
    const data::ConnectionParams here = form.db().params();

    // The desk's other edition reaches another server whose database has the
    // same name: there receipt number(0) never was, and the policy is paid to March.
    const data::ConnectionParams there = secondServer(here.database);
    {
        data::Connection thereDb(there);
        ASSERT_EQ(receipts::DeskServer::of(form.db()).match(receipts::DeskServer::of(thereDb)),
                  receipts::DeskServer::Match::Other);
    }
    std::unique_ptr<testsupport::MainWindow> other = restart(there);
    lookAtStart(*other);
    other->form.Members->EditFind.type("00005001");
    other->form.Members->Pages.choose(other->form.Members->ReceiptsTab);
    ASSERT_NO_FATAL_FAILURE(receiveIn(*other, "100"));
    EXPECT_TRUE(other->desktop.errors().isEmpty()) << other->desktop.errors().join("; ").toStdString();
    EXPECT_TRUE(infosOf(other->desktop).isEmpty())
        << "looked up where it was never lost: " << infosOf(other->desktop).join("; ").toStdString();
    EXPECT_EQ(receiptsThere(there), 1);
    other.reset();
    EXPECT_EQ(receipts::ReceiptDoubts::ofDesk(paths, form.db()).all().size(), 1u) << "forgotten on the other server";

    // Back on its own server it is looked up, and said.
    const std::unique_ptr<testsupport::MainWindow> again = restartAndBeToldOfTheStoredReceipt();
}

TEST_F(StalledDoubts, ADoubtLostOverTheSocketIsToldWhenTheDeskComesBackOverTheNetworkToTheSameServer)
{
    ASSERT_FALSE(form.db().params().unixSocket.isEmpty()) << "the desk is to reach its server over the socket first";
    loseACommitThatLands(); // R100 on 00005001 over the socket, stored: number(0)

    // The desk started again by its edition's other host: TCP to the same server.
    data::ConnectionParams overTcp = params();
    overTcp.unixSocket.clear();
    overTcp.host = QStringLiteral("127.0.0.1");
    const std::unique_ptr<testsupport::MainWindow> again = restartAndBeToldOfTheStoredReceipt(overTcp);
    EXPECT_TRUE(again->form.db().params().unixSocket.isEmpty());

    // The member's next R100 there is a receipt of its own, nothing more said.
    members::MemberScreen& m = *again->form.Members;
    m.EditFind.type("00005001");
    m.Pages.choose(m.ReceiptsTab);
    again->desktop.clearMessages();
    ASSERT_NO_FATAL_FAILURE(receiveIn(*again, "100"));
    EXPECT_TRUE(again->desktop.errors().isEmpty()) << again->desktop.errors().join("; ").toStdString();
    EXPECT_TRUE(infosOf(again->desktop).isEmpty()) << infosOf(again->desktop).join("; ").toStdString();
    EXPECT_EQ(receiptsOn("00005001"), 2);
    EXPECT_FALSE(QFile::exists(doubtsFile())) << "the entry stays in the note, neither settled nor told";
}

TEST_F(StalledDoubts, ACopyOfTheDatabaseOnAnotherServerNeverSettlesADoubtOfTheFirstAndTakesNoMoneyUntilItIsChecked)
{
    loseACommitThatLands(); // R100 on 00005001 at this server, stored: number(0)
    const QString identity = value("SELECT dbid AS v FROM dbidentity");
    ASSERT_EQ(identity.size(), 36) << "the database was made without its identity";

    // The database restored on another server (as a dump carries it): the
    // same identity, and there receipt number(0) never was.
    const data::ConnectionParams there = secondServer(form.db().params().database);
    data::Connection copy(there);
    const QString ownIdentity = [&] {
        data::Query q(copy, QStringLiteral("SELECT dbid FROM dbidentity"));
        q.open();
        return q.field("dbid").asString();
    }();
    ASSERT_NE(ownIdentity, identity) << "two databases made apart share an identity";
    const auto setIdentity = [&](const QString& value) {
        data::Query q(copy, QStringLiteral("UPDATE dbidentity SET dbid = :v"));
        q.bind("v", value).execSql();
    };
    setIdentity(identity);
    const auto restore = qScopeGuard([&] { setIdentity(ownIdentity); });
    std::unique_ptr<testsupport::MainWindow> other = restart(there);
    lookAtStart(*other);
    ASSERT_EQ(other->desktop.errors().size(), 1) << other->desktop.errors().join("; ").toStdString();
    const QString said = other->desktop.errors().front();
    EXPECT_TRUE(said.startsWith(receipts::DoubtsUnusableText.arg(QStringLiteral("c:\\brannock\\")
                                                                 + receipts::ReceiptsInDoubtFile)))
        << said.toStdString();
    EXPECT_TRUE(said.contains(counterReceipt(0) + ", lost on ")) << said.toStdString();
    EXPECT_TRUE(said.contains("of which this one is a copy")) << said.toStdString();
    EXPECT_TRUE(infosOf(other->desktop).isEmpty()) << "looked up on the copy: " << infosOf(other->desktop).join("; ").toStdString();
    other->form.Members->EditFind.type("00005001");
    other->form.Members->Pages.choose(other->form.Members->ReceiptsTab);
    other->form.Members->NewRec.click();
    EXPECT_FALSE(other->form.Members->PanNewRec.visible()) << "money taken beside a doubt it cannot tell";
    EXPECT_EQ(receiptsThere(there), 0);
    other.reset();
    EXPECT_EQ(receipts::ReceiptDoubts::ofDesk(paths, form.db()).all().size(), 1u) << "forgotten on the copy";

    // Back on its own server it is looked up, and said.
    const std::unique_ptr<testsupport::MainWindow> again = restartAndBeToldOfTheStoredReceipt();
}

// The replacement card's fee of R50 (numbered from the card counter).
class StalledCardFee : public StalledServer
{
protected:
    void SetUp() override
    {
        StalledServer::SetUp();
        if (HasFatalFailure())
            return;
        exec("UPDATE lededata SET cardsprinted = '1'");
        exec("UPDATE branch SET cardrec = '6101'");
    }

    memberdocs::CardRequests& cards() { return *form.CardRequests; }

    /** "Request Membership card", "Issue Receipt": the fee's panel. */
    void openTheFee()
    {
        members().Pages.choose(members().HomeTab);
        members().ReqCard.click();
        ASSERT_TRUE(cards().NewCard.visible());
        ASSERT_TRUE(cards().CardPay.visible());
        cards().CardPay.click();
        ASSERT_TRUE(cards().RecCard.visible());
    }

    qint64 printWhileTheServerStops(data::Connection* backup)
    {
        openTheFee();
        return pressWhileTheServerStops("cardreceipt", backup, [this] { cards().Button26.click(); });
    }

    /** The operator comes back to the fee: Print while it is offered, else the request panel and its fee. */
    void payAgain()
    {
        if (!cards().RecCard.visible()) {
            members().Pages.choose(members().HomeTab);
            members().ReqCard.click();
            if (!cards().CardPay.visible())
                return;
            cards().CardPay.click();
        }
        cards().Button26.click();
    }

    /** Card receipts and paid requests stored, and the counter. */
    QString stored()
    {
        return value("SELECT CONCAT((SELECT COUNT(*) FROM cardreceipt), ' ', "
                     "(SELECT COUNT(*) FROM cardrequest WHERE receiptNr <> ''), ' ', "
                     "(SELECT cardrec FROM branch WHERE branchname = 'Korvash')) AS v");
    }
};

TEST_F(StalledCardFee, AFeeItsCommitStoredIsToldAndTheMembersFeeOfALaterDayTakenAsItsOwn)
{
    data::Connection backup(params());
    const qint64 session = printWhileTheServerStops(&backup);
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors().front().startsWith(memberdocs::CardRequests::PaymentUnknown))
        << desktop.errors().front().toStdString();
    EXPECT_FALSE(cards().RecCard.visible()) << "Print is offered again for a fee that may be stored";
    letTheCommitThrough(backup, session);
    ASSERT_EQ(stored(), "1 1 6102") << "the commit was not made";

    // While the paid request waits the member's card cannot be asked for again.
    desktop.clearMessages();
    payAgain();
    EXPECT_EQ(stored(), "1 1 6102") << "one fee taken twice";
    EXPECT_TRUE(cards().RefuseLine1.visible()) << "the stored request waits";
    cards().CancelCard.click();

    // A later day that card has been printed and the member loses it again: told first, then a fee of its own.
    exec("UPDATE cardrequest SET `status` = 'Printed'");
    exec("UPDATE lededata SET cardsprinted = '2'");
    today(QDate(2024, 5, 6));
    desktop.clearMessages();
    openTheFee();
    EXPECT_EQ(infos(), QStringList{receipttest::FoundStored("Card receipt 6101 of R 50 on policy 00005001")});
    cards().Button26.click();
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_EQ(stored(), "2 2 6103") << "the member's fee swallowed by the earlier one";
    EXPECT_EQ(value("SELECT GROUP_CONCAT(receiptnr ORDER BY tranid) AS v FROM cardreceipt WHERE Lidno = '00005001'"),
              "6101,6102");
}

TEST_F(StalledCardFee, AFeeItsCommitNeverMadeIsToldAtTheNextStartAndTheFeeTakenOnce)
{
    data::Connection backup(params());
    const qint64 session = printWhileTheServerStops(&backup);
    ASSERT_EQ(desktop.errors().size(), 1);
    endTheSessionFirst(backup, session);
    ASSERT_EQ(stored(), "0 0 6101");

    const std::unique_ptr<testsupport::MainWindow> again = restart();
    lookAtStart(*again);
    EXPECT_EQ(infosOf(again->desktop),
              QStringList{receipts::DoubtFoundNotStored.arg("Card receipt 6101 of R 50 on policy 00005001")});
    again->desktop.clearMessages();
    members::MemberScreen& m = *again->form.Members;
    memberdocs::CardRequests& c = *again->form.CardRequests;
    m.EditFind.type("00005001");
    m.Pages.choose(m.HomeTab);
    m.ReqCard.click();
    ASSERT_TRUE(c.CardPay.visible());
    c.CardPay.click();
    c.Button26.click();
    EXPECT_TRUE(again->desktop.errors().isEmpty()) << again->desktop.errors().join("; ").toStdString();
    EXPECT_TRUE(infosOf(again->desktop).isEmpty()) << infosOf(again->desktop).join("; ").toStdString();
    EXPECT_EQ(stored(), "1 1 6102");
}

// A cash sale at the branch (numbered from its `otherrec`), two shrouds.
class StalledCashSale : public StalledServer
{
protected:
    void SetUp() override
    {
        StalledServer::SetUp();
        if (HasFatalFailure())
            return;
        exec("UPDATE branch SET otherrec = '7301'");
        insert("stock", {{"stockcode", "SH01"}, {"description", "Shroud, \"Lily\""}, {"branch", "Korvash"},
                         {"SellPrice", "12345"}, {"onhand", "5"}});
    }

    static stock::SalesScreen& sales(testsupport::MainWindow& w) { return w.form.stockScreens->SalesPan; }

    /** The sale opened and its line added, the amount received typed. */
    void enter(testsupport::MainWindow& w)
    {
        w.form.navigation->openCashSales();
        stock::SalesScreen& s = sales(w);
        s.ComboBox15.choose("SH01");
        s.MaskEdit2.type("2");
        s.AddSalesItem.click();
        ASSERT_EQ(s.Label693.caption(), "246.90");
        s.Edit60.type("246.90");
    }

    /** Sale receipts stored, the shrouds on hand and their journal rows, and the counter. */
    QString stored()
    {
        return value("SELECT CONCAT((SELECT COUNT(*) FROM otherkwit), ' ', "
                     "(SELECT onhand FROM stock WHERE stockcode = 'SH01'), ' ', (SELECT COUNT(*) FROM stockmove), ' ', "
                     "(SELECT otherrec FROM branch WHERE branchname = 'Korvash')) AS v");
    }

    qint64 sellWhileTheCommitStops(data::Connection& backup)
    {
        enter(*this);
        return pressWhileTheServerStops("otherkwit", &backup, [this] { sales(*this).OkSale.click(); });
    }
};

TEST_F(StalledCashSale, OkAgainOnTheSaleStillShownIsThatSaleAndItsStockIsNotMovedTwice)
{
    data::Connection backup(params());
    const qint64 session = sellWhileTheCommitStops(backup);
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors().front().startsWith(stock::SalesScreen::SaleUnknown))
        << desktop.errors().front().toStdString();
    letTheCommitThrough(backup, session);
    ASSERT_EQ(stored(), "1 3 1 7302") << "the commit was not made";

    // Ok again on the very sale, still on the screen: it is the one stored.
    desktop.clearMessages();
    sales(*this).OkSale.click();
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_EQ(infos(), QStringList{stock::SalesScreen::TakenBeforeTheLoss.arg("7301", "246.90") + " "
                                   + receipts::SlipNeverPrintedText + " " + receipts::NoReprint});
    EXPECT_EQ(stored(), "1 3 1 7302") << "one sale taken twice, its stock moved twice";
    EXPECT_EQ(sales(*this).Label693.caption(), "") << "the next sale starts";
    EXPECT_TRUE(receipts::ReceiptDoubts::ofDesk(paths, form.db()).all().empty());
}

TEST_F(StalledCashSale, OkAgainOnTheSaleStillShownWhoseCommitNeverLandedSellsItOnce)
{
    data::Connection backup(params());
    const qint64 session = sellWhileTheCommitStops(backup);
    ASSERT_EQ(desktop.errors().size(), 1);
    endTheSessionFirst(backup, session);
    ASSERT_EQ(stored(), "0 5 0 7301");

    desktop.clearMessages();
    sales(*this).OkSale.click();
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_EQ(infos(), QStringList{stock::SalesScreen::NotStoredBeforeTheLoss.arg("7301")});
    EXPECT_EQ(stored(), "1 3 1 7302");
    sales(*this).OkSale.click();
    EXPECT_EQ(stored(), "1 3 1 7302") << "the screen moved on";
}

TEST_F(StalledCashSale, TheSaleStillShownFoundStoredByTheDesksOwnLookIsNotLeftToBeSoldAgain)
{
    data::Connection backup(params());
    const qint64 session = sellWhileTheCommitStops(backup);
    ASSERT_EQ(desktop.errors().size(), 1);
    letTheCommitThrough(backup, session);

    // A minute on, the desk looks: the operator is told, and the screen starts the next sale.
    desktop.clearMessages();
    desktop.fakeClock().advance(receipts::DoubtWatch::LookAgainMs);
    EXPECT_EQ(infos(), QStringList{receipttest::FoundStored("Cash sale receipt 7301 of R 246.90")});
    EXPECT_EQ(sales(*this).Label693.caption(), "");
    EXPECT_FALSE(form.doubtWatch->Timer.enabled()) << "looking again with nothing left to look up";
    sales(*this).OkSale.click();
    EXPECT_EQ(stored(), "1 3 1 7302") << "one sale taken twice, its stock moved twice";
}

TEST_F(StalledCashSale, TheNextCustomerBuyingTheSameIsASaleOfItsOwnAndTheStockMovesTwice)
{
    data::Connection backup(params());
    const qint64 session = sellWhileTheCommitStops(backup);
    ASSERT_EQ(desktop.errors().size(), 1);
    letTheCommitThrough(backup, session);
    ASSERT_EQ(stored(), "1 3 1 7302") << "the commit was not made";

    // The next customer: the cashier opens a new sale, and is told of the first as it opens.
    desktop.clearMessages();
    ASSERT_NO_FATAL_FAILURE(enter(*this));
    EXPECT_EQ(infos(), QStringList{receipttest::FoundStored("Cash sale receipt 7301 of R 246.90")});
    desktop.clearMessages();
    sales(*this).OkSale.click();
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_TRUE(infos().isEmpty()) << infos().join("; ").toStdString();
    EXPECT_EQ(stored(), "2 1 2 7303") << "the customer's sale swallowed and the stock left as it was";
}

TEST_F(StalledCashSale, ASaleChangedOnTheScreenAfterTheLossIsASaleOfItsOwnAndTheLostOneIsToldFirst)
{
    data::Connection backup(params());
    const qint64 session = sellWhileTheCommitStops(backup);
    ASSERT_EQ(desktop.errors().size(), 1);
    letTheCommitThrough(backup, session);

    // A line taken off and put back: another sale, never the one lost.
    stock::SalesScreen& s = sales(*this);
    s.SalesGridSelectCell(1);
    s.ComboBox15.choose("SH01");
    s.MaskEdit2.type("2");
    s.AddSalesItem.click();
    ASSERT_EQ(s.Label693.caption(), "246.90");
    desktop.clearMessages();
    s.OkSale.click();
    EXPECT_EQ(infos(), (QStringList{receipttest::FoundStored("Cash sale receipt 7301 of R 246.90"),
                                    receipts::DoubtLookedUpFirstText}));
    EXPECT_EQ(stored(), "1 3 1 7302") << "sold before the operator was told of the lost sale";

    // Ok again: the operator takes it as the sale of its own it is.
    desktop.clearMessages();
    s.OkSale.click();
    EXPECT_TRUE(infos().isEmpty()) << infos().join("; ").toStdString();
    EXPECT_EQ(stored(), "2 1 2 7303");
}

TEST_F(StalledCashSale, ASaleItsCommitStoredIsToldAfterARestartAndTheSaleThenIsOneOfItsOwn)
{
    data::Connection backup(params());
    const qint64 session = sellWhileTheCommitStops(backup);
    ASSERT_EQ(desktop.errors().size(), 1);
    letTheCommitThrough(backup, session);
    ASSERT_EQ(stored(), "1 3 1 7302") << "the commit was not made";

    const std::unique_ptr<testsupport::MainWindow> again = restart();
    lookAtStart(*again);
    EXPECT_EQ(infosOf(again->desktop),
              QStringList{receipttest::FoundStored("Cash sale receipt 7301 of R 246.90")});
    again->desktop.clearMessages();
    ASSERT_NO_FATAL_FAILURE(enter(*again));
    sales(*again).OkSale.click();
    EXPECT_TRUE(again->desktop.errors().isEmpty()) << again->desktop.errors().join("; ").toStdString();
    EXPECT_TRUE(infosOf(again->desktop).isEmpty()) << infosOf(again->desktop).join("; ").toStdString();
    EXPECT_EQ(stored(), "2 1 2 7303");
}

} // namespace

namespace {

// The bank fee (a single-use authorisation number spent with its receipt).
class StalledRejoin : public StalledServer
{
protected:
    void SetUp() override
    {
        StalledServer::SetUp();
        if (HasFatalFailure())
            return;
        insert("generics", {{"GenGroupID", 33}, {"GenericID", 90}, {"GenericDescriptionENG", "Gold Plan"},
                            {"GenericDescriptionAFR", "100"}, {"BranchDesc", "Gold Plan"}});
        policy("00005002", QDate(2024, 2, 29), "6");
    }

    amendments::PolicyRequestScreen& requests() { return form.amendmentScreens->ReqPol; }

    /**
     * The cancelled policy looked up (unless it is shown: a lookup writes its
     * audit row, which a backup's block of commits holds up), "Request Policy
     * Changes", re-join on the Gold Plan: its receipt panel.
     */
    void openTheRejoin()
    {
        if (form.member.CurrentMem != QLatin1String("00005002")) {
            members().EditFind.type(QString());
            members().EditFind.type("00005002");
            ASSERT_EQ(form.member.CurrentMem, "00005002");
        }
        members().ReqChange.click();
        ASSERT_TRUE(requests().ReqPol.visible());
        requests().ChangesPol.choose(QString::fromLatin1(amendments::legacy::RejoinKind));
        requests().PolchangeTipe.choose("Gold Plan");
        requests().OkReJoin.click();
    }

    /** The re-join's receipts and requests stored. */
    QString stored()
    {
        return value("SELECT CONCAT((SELECT COUNT(*) FROM lidkwit WHERE LIDNO = '00005002'), ' ', "
                     "(SELECT COUNT(*) FROM branchchanges WHERE lidno = '00005002')) AS v");
    }
};

TEST_F(StalledRejoin, APaymentItsCommitStoredIsKeptInDoubtAndOkAgainTakesNoSecondReceiptNorRequest)
{
    openTheRejoin();
    ASSERT_TRUE(requests().RejoinRec.visible());
    requests().RejoinAmount.type("100");
    data::Connection backup(params());
    const qint64 session =
        pressWhileTheServerStops("lidkwit", &backup, [this] { requests().OkReJoinRec.click(); });
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors().front().startsWith(amendments::PolicyRequestScreen::PaymentUnknown))
        << desktop.errors().front().toStdString();
    EXPECT_FALSE(requests().RejoinRec.visible()) << "OK is offered again for a payment that may be stored";
    const std::vector<receipts::ReceiptInDoubt> doubts = kept();
    ASSERT_EQ(doubts.size(), 1u) << "the COMMIT was sent with no doubt kept";
    EXPECT_EQ(doubts.front().kind, amendments::legacy::DoubtRejoin);
    EXPECT_EQ(doubts.front().holder, receipts::PolicyHolder("00005002"));
    const QString words = QStringLiteral("Re-join receipt %1 of R 100 on policy 00005002").arg(number(0));
    EXPECT_EQ(receipts::DoubtInWords(doubts.front()), words);

    // OK again while the lost transaction still waits to commit: nothing is taken.
    desktop.clearMessages();
    openTheRejoin();
    ASSERT_TRUE(requests().RejoinRec.visible());
    requests().RejoinAmount.type("100");
    requests().OkReJoinRec.click();
    EXPECT_EQ(desktop.messagesOf(ui::MessageKind::Warning).size(), 1u);
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();

    letTheCommitThrough(backup, session);
    ASSERT_EQ(stored(), "1 1") << "the commit was not made";
    desktop.clearMessages();
    openTheRejoin();
    EXPECT_EQ(infos(),
              QStringList{receipts::DoubtFoundStored.arg(words, receipts::DoubtSlipOf(receipts::DoubtRejoin)->told)});
    EXPECT_TRUE(kept().empty());
    EXPECT_EQ(stored(), "1 1") << "one R100 taken twice";
}

TEST_F(StalledRejoin, APaymentItsCommitNeverMadeIsToldAndTheNextOkTakesItOnce)
{
    openTheRejoin();
    requests().RejoinAmount.type("100");
    data::Connection backup(params());
    const qint64 session =
        pressWhileTheServerStops("lidkwit", &backup, [this] { requests().OkReJoinRec.click(); });
    endTheSessionFirst(backup, session);
    ASSERT_EQ(stored(), "0 0");

    desktop.clearMessages();
    openTheRejoin();
    EXPECT_EQ(infos(), QStringList{receipts::DoubtFoundNotStored.arg(
                           QStringLiteral("Re-join receipt %1 of R 100 on policy 00005002").arg(number(0)))});
    ASSERT_TRUE(requests().RejoinRec.visible());
    requests().RejoinAmount.type("100");
    requests().OkReJoinRec.click();
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_TRUE(requests().RejoinDone.visible());
    EXPECT_EQ(stored(), "1 1");
}

class StalledNewMember : public StalledServer
{
protected:
    static inline const QString Applicant = QStringLiteral("8001015009087");

    void SetUp() override
    {
        StalledServer::SetUp();
        if (HasFatalFailure())
            return;
        insert("generics", {{"GenGroupID", 33}, {"GenericID", 17}, {"GenericDescriptionENG", "Family 100"},
                            {"GenericDescriptionAFR", "100"}, {"BranchDesc", "Family 100"}});
        // A branch without pad signing, whose cashier takes the first receipt on the application.
        insert("branch", {{"branchname", "Lowveld"}, {"NextRec", "7000"}});
        form.login.UserBranch = "Lowveld";
        s().Brpol.setItems({"Family 100"});
        for (int n = 1; n <= 9; ++n)
            s().dependant(n).relation->setItems({"MEMBER", "SPOUSE", "CHILD"});
        form.get<ui::MenuItem>("BranchNew1").click();
        ASSERT_TRUE(s().BranchNew.visible());
        s().BrSur.type("O'Neill-Mokoena");
        s().brfirst.type("Thabo \"TJ\"");
        s().brid.type(Applicant);
        s().brid.focus();
        s().Edit787.focus();
        s().Brpol.choose("Family 100");
    }

    amendments::BranchNewScreen& s() { return form.amendmentScreens->BranchNew; }

    /** "Receipt" and R100 typed; OK is the caller's. */
    void typeTheReceipt()
    {
        s().DoNewRec.click();
        ASSERT_TRUE(s().NewMemRec.visible());
        s().NewAmPaid.type("100");
    }

    /** The applications stored, each by its receipt number and amount, in order. */
    QString applications()
    {
        return value("SELECT COALESCE(GROUP_CONCAT(CONCAT_WS('|', RecNr, AmountPaid) ORDER BY tranid SEPARATOR "
                     "'; '), '') AS v FROM branchmember");
    }

    static QString inWords()
    {
        return QStringLiteral("New member receipt %1 of R 100 paid by Thabo \"TJ\" O'Neill-Mokoena").arg(Applicant);
    }
};

TEST_F(StalledNewMember, AReceiptItsCommitStoredIsTheApplicationsOwnAndReceiptAndOkAgainMakeNoSecond)
{
    typeTheReceipt();
    data::Connection backup(params());
    const qint64 session = pressWhileTheServerStops("branchmember", &backup, [this] { s().OKNewMemRec.click(); });
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors().front().startsWith(amendments::NewMemberReceipt::ReceiptUnknown))
        << desktop.errors().front().toStdString();
    EXPECT_FALSE(s().NewMemRec.visible()) << "OK is offered again for a receipt that may be stored";
    const std::vector<receipts::ReceiptInDoubt> doubts = kept();
    ASSERT_EQ(doubts.size(), 1u) << "the COMMIT was sent with no doubt kept";
    EXPECT_EQ(doubts.front().kind, amendments::DoubtNewMember);
    EXPECT_EQ(receipts::DoubtInWords(doubts.front()), inWords());

    // The cashier closes the panel, presses Receipt and OK while the lost commit still waits: nothing is taken.
    desktop.clearMessages();
    typeTheReceipt();
    s().OKNewMemRec.click();
    EXPECT_EQ(desktop.messagesOf(ui::MessageKind::Warning).size(), 1u);
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_FALSE(s().NewMemRec.visible());

    letTheCommitThrough(backup, session);
    ASSERT_EQ(applications(), Applicant + "|100") << "the commit was not made";
    // Receipt again: the lost receipt is found stored and taken for the application's own.
    desktop.clearMessages();
    s().DoNewRec.click();
    EXPECT_EQ(infos(), QStringList{receipts::DoubtFoundStored.arg(
                           inWords(), receipts::DoubtSlipOf(receipts::DoubtNewMember)->told)});
    EXPECT_FALSE(s().NewMemRec.visible()) << "a second receipt is offered for the stored one";
    EXPECT_FALSE(s().DoNewRec.enabled());
    EXPECT_EQ(s().Edit5.text(), Applicant);
    EXPECT_TRUE(s().NewmemSaved);
    EXPECT_EQ(s().newmemid, value("SELECT tranid AS v FROM branchmember"));
    EXPECT_TRUE(kept().empty());
    EXPECT_EQ(applications(), Applicant + "|100") << "one R100 taken twice";
}

TEST_F(StalledNewMember, AReceiptFoundStoredWhileAnotherPanelWasOpenIsStillTheApplicationsOwn)
{
    typeTheReceipt();
    data::Connection backup(params());
    const qint64 session = pressWhileTheServerStops("branchmember", &backup, [this] { s().OKNewMemRec.click(); });
    letTheCommitThrough(backup, session);
    // The cashier takes a counter receipt meanwhile: its panel's look tells of the first receipt.
    desktop.clearMessages();
    members().NewRec.click();
    EXPECT_EQ(infos(), QStringList{receipts::DoubtFoundStored.arg(
                           inWords(), receipts::DoubtSlipOf(receipts::DoubtNewMember)->told)});
    receipts().CancelRec.click();

    // Back on the application: Receipt finds it the application's own, OK is never offered again.
    desktop.clearMessages();
    s().DoNewRec.click();
    EXPECT_FALSE(s().NewMemRec.visible()) << "a second receipt is offered for the stored one";
    EXPECT_FALSE(s().DoNewRec.enabled());
    EXPECT_EQ(s().newmemid, value("SELECT tranid AS v FROM branchmember"));
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_EQ(applications(), Applicant + "|100");
}

TEST_F(StalledNewMember, AReceiptItsCommitNeverMadeIsToldAndTheNextOkTakesItUnderItsOwnNumber)
{
    typeTheReceipt();
    data::Connection backup(params());
    const qint64 session = pressWhileTheServerStops("branchmember", &backup, [this] { s().OKNewMemRec.click(); });
    endTheSessionFirst(backup, session);
    ASSERT_EQ(applications(), "");

    desktop.clearMessages();
    typeTheReceipt();
    EXPECT_EQ(infos(), QStringList{receipts::DoubtFoundNotStored.arg(inWords())});
    s().OKNewMemRec.click();
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_EQ(applications(), Applicant + "|100");
    EXPECT_EQ(s().Edit5.text(), Applicant);
}

TEST_F(StalledNewMember, AnApplicationSavedBeforeItsReceiptIsStoredOnlyByItsOwnUpdate)
{
    // Saved without a receipt first: the row already holds the number and the premium the receipt writes.
    s().ComboBox313.choose("Cash");
    s().ComboBox316.choose("Married");
    s().SaveBrNew.click();
    ASSERT_TRUE(s().NewmemSaved);
    ASSERT_EQ(applications(), Applicant + "|100");
    typeTheReceipt();
    data::Connection backup(params());
    const qint64 session = pressWhileTheServerStops("accesslog", &backup, [this] { s().OKNewMemRec.click(); });
    endTheSessionFirst(backup, session);

    desktop.clearMessages();
    typeTheReceipt();
    EXPECT_EQ(infos(), QStringList{receipts::DoubtFoundNotStored.arg(inWords())})
        << "an update never made taken for stored by the row's earlier values";
}

class StalledBankFee : public StalledServer
{
protected:
    void SetUp() override
    {
        StalledServer::SetUp();
        if (HasFatalFailure())
            return;
        insert("bfauth", {{"authno", "445566"}, {"user", "None"}});
    }

    receipts::BankFeeReceipt& fees() { return form.receiptScreens->BankFees; }

    void typeTheFee()
    {
        fees().Button300.click();
        ASSERT_TRUE(members().Panel124.visible());
        fees().edit523.choose("10");
        fees().Edit12.type("445566");
    }

    /** The fee receipts stored and who the number was spent by. */
    QString stored()
    {
        return value("SELECT CONCAT((SELECT COUNT(*) FROM lidkwit WHERE DESCR = 'Bank Fees'), ' ', "
                     "(SELECT `user` FROM bfauth)) AS v");
    }
};

TEST_F(StalledBankFee, AFeeLostBeforeItsCommitLeavesItsNumberSpareAndTheNextOkTakesIt)
{
    typeTheFee();
    const qint64 session = pressWhileTheServerStops("lidkwit", nullptr, [this] { fees().Button301.click(); });
    testsupport::WaitUntilSessionGone(db(), session);
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors().front().startsWith(receipts::BankFeeReceipt::FeeLost))
        << desktop.errors().front().toStdString();
    EXPECT_FALSE(members().Panel124.visible()) << "OK is offered again for a fee that may be stored";
    EXPECT_EQ(stored(), "0 None") << "the number spent with no receipt for it";

    desktop.clearMessages();
    typeTheFee();
    fees().Button301.click();
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_TRUE(infos().isEmpty()) << infos().join("; ").toStdString();
    EXPECT_EQ(stored(), "1 Nomsa Khumalo");
}

TEST_F(StalledBankFee, AFeeItsCommitStoredIsToldAsThePanelOpensAndItsNumberIsNotSpentAgain)
{
    typeTheFee();
    data::Connection backup(params());
    const qint64 session = pressWhileTheServerStops("lidkwit", &backup, [this] { fees().Button301.click(); });
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors().front().startsWith(receipts::BankFeeReceipt::FeeUnknown))
        << desktop.errors().front().toStdString();
    letTheCommitThrough(backup, session);
    ASSERT_EQ(stored(), "1 Nomsa Khumalo") << "the commit was not made";

    desktop.clearMessages();
    fees().Button300.click();
    EXPECT_EQ(infos(), QStringList{receipttest::FoundStored(
                           QStringLiteral("Bank-fee receipt %1 of R 10 on policy 00005001").arg(number(0)))});
    ASSERT_TRUE(members().Panel124.visible());
    fees().edit523.choose("10");
    fees().Edit12.type("445566");
    fees().Button301.click();
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_EQ(stored(), "1 Nomsa Khumalo") << "one number spent twice";
}

} // namespace
