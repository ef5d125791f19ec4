// The desk's own look at its receipts in doubt, on the real window and the
// real server: a doubt whose row the lost transaction still holds is looked
// up again every minute on the program's clock (and a save on that very row
// takes nothing meanwhile, saying why), one is looked up as soon as a
// connection is made, an entry that names only its database takes no money
// at the desk, and an import at a desk whose note cannot be read imports
// nothing.
#include "receiptfixture.h"
#include "importfixture.h"

#include "receipts/doubtwatch.h"
#include "receipts/receiptdoubts.h"

#include <QFile>

namespace {

using receipts::DoubtRow;
using receipts::ReceiptInDoubt;
using receipts::ReceiptLedger;

class DoubtWatchTest : public receipttest::ReceiptScreenFixture
{
protected:
    void SetUp() override
    {
        ReceiptScreenFixture::SetUp();
        if (HasFatalFailure())
            return;
        form.login.UserName = QStringLiteral("Nomsa Khumalo");
        form.login.PrinterOn = "N";
        today(QDate(2024, 3, 15));
        policy("00005001", QDate(2024, 4, 30));
        policy("00005002", QDate(2024, 3, 31));
        open("00005001");
    }

    receipts::DoubtWatch& watch() { return *form.doubtWatch; }
    receipts::ReceiptDoubts doubts() { return receipts::ReceiptDoubts::ofDesk(paths, form.db()); }
    QString doubtsFile() const
    {
        return paths.toLocal(paths.inProgramFolder(QString::fromLatin1(receipts::ReceiptsInDoubtFile)));
    }

    /** April's R100 on 00005001, whose commit went unanswered at this desk: its row stored when `landed`. */
    ReceiptInDoubt lostApril(bool landed)
    {
        const qint64 row = landed ? insert("lidkwit", {{"LIDNO", "00005001"}, {"KWITNO", "7301"}, {"BEDRAG", "100"}})
                                  : 987654;
        const ReceiptInDoubt d{receipts::DoubtCounter, receipts::PolicyHolder("00005001"), "00005001", "100",
                               {{ReceiptLedger::lidkwit, row, "7301", "100"}}};
        doubts().keep(d);
        return d;
    }

    qint64 receiptsOn(const char* lidno)
    {
        return value(QStringLiteral("SELECT COUNT(*) AS v FROM lidkwit WHERE LIDNO = '%1'").arg(QLatin1String(lidno)))
            .toLongLong();
    }
};

TEST_F(DoubtWatchTest, ADoubtItsTransactionStillHoldsIsLookedUpEveryMinuteAndASaveOnItsPolicyWaitsForIt)
{
    lostApril(true);
    // The lost save's transaction has not ended: its policy row is still held.
    data::Connection lostDesk(params());
    lostDesk.exec("START TRANSACTION");
    lostDesk.exec("SELECT bettot FROM lededata WHERE lidno = '00005001' FOR UPDATE");

    // New Rec opens (nothing can be told yet), but Save takes nothing and says why.
    members().NewRec.click();
    EXPECT_TRUE(infos().isEmpty()) << infos().join("; ").toStdString();
    ASSERT_TRUE(members().PanNewRec.visible());
    EXPECT_TRUE(watch().Timer.enabled());
    EXPECT_EQ(watch().Timer.interval(), receipts::DoubtWatch::LookAgainMs);
    receipts().Payment.type("100");
    receipts().RecDesc.focus();
    receipts().SaveRec.click();
    const QStringList warnings = [&] {
        QStringList out;
        for (const auto& m : desktop.messagesOf(ui::MessageKind::Warning))
            out << m.text;
        return out;
    }();
    EXPECT_EQ(warnings, QStringList{receipts::DoubtStillOpenText.arg("Counter receipt 7301 of R 100 on policy 00005001")});
    EXPECT_EQ(receiptsOn("00005001"), 1) << "a payment taken before the lost one could be told";
    EXPECT_FALSE(members().PanNewRec.visible());
    EXPECT_TRUE(receipts().SaveRec.enabled());
    EXPECT_TRUE(members().NewRec.enabled());

    // Another member's payment is taken meanwhile: the desk is not held up by the doubt.
    open("00005002");
    desktop.clearMessages();
    receive("100");
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_EQ(receiptsOn("00005002"), 1);

    // A minute on, still held: nothing said, looked up again later.
    desktop.clearMessages();
    desktop.fakeClock().advance(receipts::DoubtWatch::LookAgainMs);
    EXPECT_TRUE(infos().isEmpty()) << infos().join("; ").toStdString();
    EXPECT_TRUE(watch().Timer.enabled());

    // The lost transaction ends: at the next minute the operator is told, and the desk stops looking.
    lostDesk.exec("ROLLBACK");
    desktop.fakeClock().advance(receipts::DoubtWatch::LookAgainMs);
    EXPECT_EQ(infos(), QStringList{receipts::DoubtFoundStored.arg("Counter receipt 7301 of R 100 on policy 00005001")});
    EXPECT_FALSE(watch().Timer.enabled());
    EXPECT_TRUE(doubts().all().empty());

    // The member's R100 is then a receipt of its own.
    open("00005001");
    desktop.clearMessages();
    receive("100");
    EXPECT_TRUE(infos().isEmpty()) << infos().join("; ").toStdString();
    EXPECT_EQ(receiptsOn("00005001"), 2);
}

TEST_F(DoubtWatchTest, AConnectionMadeAgainLooksTheDoubtsUpAsSoonAsItsActionHasEnded)
{
    // No note: a connection made asks for no look.
    form.db().open(params());
    EXPECT_FALSE(watch().Timer.enabled());

    lostApril(false);
    form.db().open(params()); // the server answering again
    EXPECT_TRUE(infos().isEmpty()) << "looked up while the statement that connected was under way";
    EXPECT_TRUE(watch().Timer.enabled());
    desktop.fakeClock().advance(receipts::DoubtWatch::SoonMs);
    EXPECT_EQ(infos(),
              QStringList{receipts::DoubtFoundNotStored.arg("Counter receipt 7301 of R 100 on policy 00005001")});
    EXPECT_FALSE(watch().Timer.enabled());
    EXPECT_FALSE(QFile::exists(doubtsFile())) << "the last doubt forgotten and the note still there";
}

TEST_F(DoubtWatchTest, AnEntryNotedWithOnlyItsDatabaseTakesNoMoneyHereAndAnotherDatabasesIsLeftAlone)
{
    const QString entry = QStringLiteral(
        R"({"database": "%1", "kind": "Counter receipt", "holder": "lededata 00005001", "member": "00005001", )"
        R"("amount": "100", "rows": [{"ledger": "lidkwit", "row": "41", "receiptNo": "7301", "amount": "100"}]})");
    {
        QFile f(doubtsFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral(R"({"doubts": [%1]})").arg(entry.arg("a_database_of_another_name")).toUtf8());
    }
    receive("100");
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_EQ(receiptsOn("00005001"), 1);

    // One of this database's name may be this server's or another's: never looked up, no money taken.
    {
        QFile f(doubtsFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QStringLiteral(R"({"doubts": [%1]})").arg(entry.arg(form.db().params().database)).toUtf8());
    }
    const QByteArray before = [&] {
        QFile f(doubtsFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    desktop.clearMessages();
    members().NewRec.click();
    EXPECT_FALSE(members().PanNewRec.visible());
    ASSERT_EQ(desktop.errors().size(), 1);
    const QString said = desktop.errors().front();
    EXPECT_TRUE(said.startsWith(receipts::DoubtsUnusableText.arg(QStringLiteral("c:\\brannock\\ReceiptsInDoubt.json"))))
        << said.toStdString();
    EXPECT_TRUE(said.contains("Counter receipt 7301 of R 100 on policy 00005001")) << said.toStdString();
    EXPECT_TRUE(infos().isEmpty()) << "looked up where it may not belong";
    EXPECT_EQ(receiptsOn("00005001"), 1);
    QFile f(doubtsFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

class DoubtWatchImport : public testsupport::PaymentImportTest
{
};

TEST_F(DoubtWatchImport, AnImportAtADeskWhoseNoteCannotBeReadImportsNothing)
{
    policy("00000011", QDate(2024, 3, 14), "70");
    const QString note = form.paths().toLocal(form.paths().inProgramFolder(QString::fromLatin1(receipts::ReceiptsInDoubtFile)));
    {
        QFile f(note);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(R"({"doubts": [{"server": {"socket": "/run)");
    }
    run("Nature Conservation", {"NY,O'Neill \"Zan\" Trust,2024,00000011/001,DEDUCTION,70"});
    EXPECT_FALSE(screen().Import.visible()) << "the import panel opened with the note unusable";
    ASSERT_FALSE(desktop.errors().isEmpty());
    EXPECT_TRUE(desktop.errors().front().startsWith(
        receipts::DoubtsUnusableText.arg(QStringLiteral("c:\\brannock\\ReceiptsInDoubt.json"))))
        << desktop.errorsText().toStdString();
    EXPECT_EQ(rowCount("lidkwit"), 0);
    EXPECT_EQ(value("SELECT NextRec AS v FROM branch WHERE branchname = 'Head Office'"), "500");
    EXPECT_TRUE(resultFiles().isEmpty()) << "a run started";
    EXPECT_TRUE(QFile::exists(note));
}

} // namespace
