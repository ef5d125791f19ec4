// The payment import at a desk whose server stops answering while a batch's
// COMMIT waits behind a backup's block of commits, and answers again: the
// run stops saying which lines and receipts are in doubt, the desk keeps the
// batch in its program folder, and the next import there looks it up first
// and says what it found; the batch is never posted twice, and a batch that
// was never committed left nothing behind.
#include "../receipts/importfixture.h"

#include "data/branchcounter.h"
#include "receipts/doubtslips.h"
#include "receipts/importbatch.h"
#include "receipts/paymentimport.h"
#include "receipts/receiptdoubts.h"
#include "support/stoppedserver.h"

#include <functional>

namespace {

constexpr unsigned ImportAnswerSeconds = 2;

class StalledImport : public testsupport::PaymentImportTest
{
protected:
    void SetUp() override
    {
        PaymentImportTest::SetUp();
        if (HasFatalFailure())
            return;
        // The desk gives up on a server that does not answer after two seconds.
        data::ConnectionParams p = params();
        p.readWriteTimeoutSeconds = ImportAnswerSeconds;
        p.connectTimeoutSeconds = ImportAnswerSeconds;
        form.db().open(p);
        form.login.UserName = QStringLiteral("Zanele O'Neill");
        for (const char* m : {"00000011", "00000012", "00000013", "00000014"})
            policy(m, QDate(2024, 3, 14), "70");
    }

    void TearDown() override
    {
        m_held.cutTheLine();
        PaymentImportTest::TearDown();
    }

    static QString pidFile() { return qEnvironmentVariable("BRANNOCK_STALLED_SERVER_PID"); }
    static QString line(const char* member) { return QStringLiteral("NY,O'Neill \"Zan\" Trust,2024,%1,e,70").arg(member); }
    QString keptFile()
    {
        return form.paths().toLocal(form.paths().inProgramFolder(QString::fromLatin1(receipts::ReceiptsInDoubtFile)));
    }

    /** The batches the desk keeps in doubt. */
    std::vector<receipts::ReceiptInDoubt> kept() { return receipts::ReceiptDoubts::ofDesk(form.paths(), db()).all(); }

    /**
     * The panel opened, then "Start" on the file: every statement of the
     * batch runs and its COMMIT waits behind a backup's block of commits;
     * then the server is stopped, and answers again once the desk has given
     * up. The line stays open on the server's side. Returns the session.
     */
    qint64 importWhileTheCommitStops(data::Connection& backup, const QStringList& lines,
                                     const std::function<void()>& whileHeld = {})
    {
        writeFile("c/imports/pay.txt", lines);
        screen().ImportDebitOrder1Click(); // its audit row committed before the commits are blocked
        screen().ImportFile.setText("c:\\imports\\pay.txt");
        screen().ImportTipe.choose("Nature Conservation");
        const qint64 session = testsupport::SessionOf(form.db());
        m_held.hold(form.db(), backup);
        EXPECT_TRUE(testsupport::StopTheServerAtTheFirstWait(pidFile(), [this] { screen().StartImport.click(); },
                                                             whileHeld))
            << "the commit never waited";
        return session;
    }

    /** The next import at the desk: the panel opened again (the desk connects again) and a file of one line started. */
    void importAgain(const char* member)
    {
        desktop.clearMessages();
        today(QDate(2024, 3, 16));
        run("Nature Conservation", {line(member)}, "next.txt");
    }

    QStringList receipts()
    {
        return column("SELECT CONCAT_WS('|', LIDNO, KWITNO, DATE_FORMAT(Bettot, '%Y-%m-%d')) AS v FROM lidkwit "
                      "ORDER BY tranid");
    }

    testsupport::HeldCommit m_held;
};

TEST_F(StalledImport, ABatchItsCommitStoredIsFoundByTheNextImportAndNeverPostedAgain)
{
    data::Connection backup(params());
    // A desk killed while the COMMIT waits leaves what the file holds then: the batch, already.
    std::size_t keptWhileHeld = 0;
    const qint64 session = importWhileTheCommitStops(backup, {line("11"), line("12"), line("13")},
                                                     [&] { keptWhileHeld = kept().size(); });
    EXPECT_EQ(keptWhileHeld, 1u) << "the COMMIT was sent with no doubt kept";
    ASSERT_EQ(desktop.errors().size(), 1);
    const QString lost = QString::fromLatin1(receipts::BatchLostText).arg(1).arg(3).arg("c:\\imports\\pay.txt", "500 to 502");
    EXPECT_TRUE(desktop.errors().front().startsWith(lost)) << desktop.errors().front().toStdString();
    EXPECT_TRUE(QFile::exists(keptFile())) << "the desk forgot the batch in doubt";
    {
        // One store of doubts: the batch in it, every receipt it inserted named, held by the counter row it took.
        const std::vector<receipts::ReceiptInDoubt> doubts = kept();
        ASSERT_EQ(doubts.size(), 1u);
        EXPECT_EQ(doubts.front().kind, receipts::DoubtImportBatch);
        EXPECT_EQ(doubts.front().holder, receipts::CounterHolder(data::BranchCounter::NextRec, "Head Office"));
        QStringList numbers;
        for (const receipts::DoubtRow& r : doubts.front().rows)
            numbers << r.receiptNo;
        EXPECT_EQ(numbers, (QStringList{"500", "501", "502"}));
    }
    // The result file says where the run stopped; no line of the batch is reported posted.
    EXPECT_EQ(onlyResult(), QStringList{lost});
    // The server had the COMMIT before it stopped: once let through, it stores the batch.
    m_held.letThrough(backup, db(), session);
    ASSERT_EQ(rowCount("lidkwit"), 3) << "the commit was not made";

    importAgain("14");
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_EQ(desktop.messageTexts(),
              QStringList{QString::fromLatin1(receipts::BatchFoundStoredText).arg(1).arg(3).arg("c:\\imports\\pay.txt",
                                                                                              "500 to 502")});
    EXPECT_FALSE(QFile::exists(keptFile()));
    EXPECT_EQ(receipts(), (QStringList{"00000011|500|2024-03-31", "00000012|501|2024-03-31", "00000013|502|2024-03-31",
                                       "00000014|503|2024-03-31"}));
    EXPECT_EQ(value("SELECT COUNT(*) AS v FROM lededata WHERE bettot = '2024-03-31'"), "4");

    // Looked up once: the import after it asks nothing more.
    importAgain("14");
    EXPECT_TRUE(desktop.messageTexts().isEmpty()) << desktop.messageTexts().join("; ").toStdString();
    EXPECT_EQ(rowCount("lidkwit"), 5);
}

TEST_F(StalledImport, ABatchNeverCommittedIsFoundMissingAndLeftNothingBehind)
{
    data::Connection backup(params());
    const qint64 session = importWhileTheCommitStops(backup, {line("11"), line("12"), line("13")});
    ASSERT_EQ(desktop.errors().size(), 1);
    // The server ends the lost session before its commit is let through: the batch is rolled back whole.
    m_held.endTheSessionFirst(backup, db(), session);
    ASSERT_EQ(rowCount("lidkwit"), 0);
    EXPECT_EQ(value("SELECT NextRec AS v FROM branch WHERE branchname = 'Head Office'"), "500");

    importAgain("11");
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_EQ(desktop.messageTexts(),
              QStringList{QString::fromLatin1(receipts::BatchFoundNotStoredText)
                              .arg(1)
                              .arg(3)
                              .arg("c:\\imports\\pay.txt", "500 to 502")});
    EXPECT_EQ(receipts(), QStringList{"00000011|500|2024-03-31"});
    EXPECT_EQ(value("SELECT COUNT(*) AS v FROM lededata WHERE bettot = '2024-03-14'"), "3");
}

TEST_F(StalledImport, ADebitOrderLineItsCommitLostIsKeptInDoubtAndToldWhenTheServerCanTell)
{
    // Each debit is posted in a short transaction of its own: the first line's COMMIT waits behind the block.
    insert("tbldebitorder", {{"LidNo", "00000011"}, {"Rek_Naam", "T MOKOENA"}, {"PayerName", "T MOKOENA"},
                             {"Dat1", QDate(2020, 1, 1)}});
    const QString debit = QStringLiteral("00000011,T MOKOENA,62000012345,250655,70,20240301,x,x,x,Successful,x,,"
                                         "padding of the bank's own line");
    writeFile("c/imports/debits.txt", {"HEADING OF THE BANK", debit});
    screen().ImportDebitOrder1Click();
    screen().ImportFile.setText("c:\\imports\\debits.txt");
    screen().ImportTipe.choose("Debit Orders");
    data::Connection backup(params());
    std::size_t keptWhileHeld = 0;
    const qint64 session = testsupport::SessionOf(form.db());
    m_held.hold(form.db(), backup);
    ASSERT_TRUE(testsupport::StopTheServerAtTheFirstWait(pidFile(), [this] { screen().StartImport.click(); },
                                                         [&] { keptWhileHeld = kept().size(); }))
        << "the commit never waited";
    EXPECT_EQ(keptWhileHeld, 1u) << "the COMMIT was sent with no doubt kept";
    const QString words = QStringLiteral("Debit-order receipt 900 of R 70 on policy 00000011");
    const QString lost = receipts::PostLostText.arg(words).arg(2).arg("c:\\imports\\debits.txt");
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors().front().startsWith(lost)) << desktop.errors().front().toStdString();
    {
        const std::vector<receipts::ReceiptInDoubt> doubts = kept();
        ASSERT_EQ(doubts.size(), 1u);
        EXPECT_EQ(doubts.front().holder, receipts::PolicyHolder("00000011"));
        EXPECT_EQ(receipts::DoubtInWords(doubts.front()), words);
    }
    EXPECT_TRUE(onlyResult().contains(lost)) << onlyResult().join("\n").toStdString();

    m_held.letThrough(backup, db(), session);
    ASSERT_EQ(rowCount("lidkwit"), 1) << "the commit was not made";
    // The next import at the desk looks the receipt up before it takes anything, and says what it found.
    importAgain("12");
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    // An imported receipt prints no slip: nothing is said of one.
    EXPECT_EQ(desktop.messageTexts(),
              QStringList{receipts::DoubtFoundStored.arg(words, receipts::DoubtSlipOf(receipts::DoubtDebitOrder)->told)
                              .trimmed()});
    EXPECT_FALSE(QFile::exists(keptFile()));
    EXPECT_EQ(receipts(), (QStringList{"00000011|900|2024-03-31", "00000012|500|2024-03-31"}));
}

} // namespace
