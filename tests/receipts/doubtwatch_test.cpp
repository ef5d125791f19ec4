// The desk's own look at its receipts in doubt, on the real window and the
// real server: a doubt whose row the lost transaction still holds is looked
// up again every minute on the program's clock (and a save on that very row
// takes nothing meanwhile, saying why), one is looked up as soon as a
// connection is made, an entry that names only its database takes no money
// at the desk, and an import at a desk whose note cannot be read imports
// nothing. A stored one is told with what became of its slip, in its kind's
// words; no look holds the window, however many doubts other desks hold the
// rows of, nor a note that is not a file.
#include "receiptfixture.h"
#include "importfixture.h"

#include "data/branchcounter.h"
#include "receipts/doubtslips.h"
#include "receipts/doubtwatch.h"
#include "receipts/importbatch.h"
#include "receipts/receiptdoubts.h"
#include "receipts/slipnotes.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>

#include <sys/stat.h>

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
    EXPECT_EQ(infos(), QStringList{receipttest::FoundStored("Counter receipt 7301 of R 100 on policy 00005001")});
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

TEST_F(DoubtWatchTest, AStoredDoubtIsToldWithItsSlipNotPrintedAndHowItIsPrintedInItsKindsWords)
{
    using receipts::CounterHolder;
    using data::BranchCounter;
    const QString policyRow = receipts::PolicyHolder("00005002");
    const QString notPrinted = receipts::SlipNeverPrintedText + QLatin1Char(' ');
    struct Case
    {
        const char* kind;
        QString holder;
        ReceiptLedger ledger;
        const char* table;
        std::array<const char*, 2> columns; ///< the number's and the amount's
        const char* member;
        QString slip; ///< what the operator is told of it
    };
    const Case cases[] = {
        {receipts::DoubtCounter, policyRow, ReceiptLedger::lidkwit, "lidkwit", {"KWITNO", "BEDRAG"}, "00005002",
         notPrinted + receipts::ReprintFromReceiptsTab},
        {receipts::DoubtWrongAmount, policyRow, ReceiptLedger::lidkwit, "lidkwit", {"KWITNO", "BEDRAG"}, "00005002",
         notPrinted + receipts::ReprintFromReceiptsTab},
        {receipts::DoubtBankFee, policyRow, ReceiptLedger::lidkwit, "lidkwit", {"KWITNO", "BEDRAG"}, "00005002",
         notPrinted + receipts::ReprintFromReceiptsTab},
        {receipts::DoubtDocumentRequest, CounterHolder(BranchCounter::otherrec, "Korvash"), ReceiptLedger::otherkwit,
         "otherkwit", {"RecNr", "RecAmount"}, "00005002", notPrinted + receipts::NoReprint},
        {receipts::DoubtCashSale, CounterHolder(BranchCounter::otherrec, "Korvash"), ReceiptLedger::otherkwit,
         "otherkwit", {"RecNr", "RecAmount"}, "", notPrinted + receipts::NoReprint},
        {receipts::DoubtCardFee, CounterHolder(BranchCounter::cardrec, "Korvash"), ReceiptLedger::cardreceipt,
         "cardreceipt", {"receiptnr", "amount"}, "00005002", notPrinted + receipts::NoReprint},
        {"Tombstone receipt", CounterHolder(BranchCounter::funrec, "Korvash"), ReceiptLedger::funrec, "funrec",
         {"RecNr", "Amount"}, "", receipts::SlipOnAuthorisingText},
    };
    QStringList expected;
    int number = 7301;
    for (const Case& c : cases) {
        const QString nr = QString::number(number++);
        const qint64 row = insert(c.table, {{c.columns[0], nr}, {c.columns[1], "120,50"}});
        ReceiptInDoubt d{c.kind, c.holder, c.member, "120,50", {{c.ledger, row, nr, "120,50"}}};
        if (QLatin1String(c.kind) == QLatin1String("Tombstone receipt"))
            d.payer = QStringLiteral("O'Neill, \"Zan\"");
        doubts().keep(d);
        expected << receipts::DoubtFoundStored.arg(receipts::DoubtInWords(d), c.slip);
    }
    // An import batch prints no slip: its own words, nothing of a slip.
    const qint64 batchRow = insert("lidkwit", {{"LIDNO", "00005002"}, {"KWITNO", "7390"}, {"BEDRAG", "70"}});
    ReceiptInDoubt batch{receipts::DoubtImportBatch, CounterHolder(BranchCounter::NextRec, "Korvash"), {}, {},
                         {{ReceiptLedger::lidkwit, batchRow, "7390", "70"}}};
    batch.file = QStringLiteral("c:\\imports\\March, \"final\".csv");
    batch.firstLine = 1;
    batch.lastLine = 1;
    doubts().keep(batch);
    expected << receipts::BatchFoundText(batch, true);

    // Told as the next panel that takes money opens, each once.
    members().NewRec.click();
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_EQ(infos(), expected);
    EXPECT_EQ(infos()[0], "Counter receipt 7301 of R 120,50 on policy 00005002, whose save was cut off before the "
                          "database answered (the connection lost or the program closed), was stored: it stands and "
                          "is not taken again. Its slip was not printed: the save was cut off before it. "
                          + receipts::ReprintFromReceiptsTab);
    EXPECT_FALSE(infos().back().contains("slip")) << infos().back().toStdString();
    EXPECT_TRUE(doubts().all().empty());
}

// Every kind a save keeps in doubt is named by a constant Doubt...[] of the
// code (a funeral-side receipt's by its screen's kinds: tests/tombstones);
// one without its slip's words would be told found stored saying nothing of
// its slip.
TEST(DoubtKinds, EveryKindTheCodeNamesHasItsSlipsWords)
{
    const QRegularExpression kindConstant(QStringLiteral(R"re(constexpr\s+char\s+(Doubt\w+)\[\]\s*=\s*"([^"]+)")re"));
    QStringList found;
    QDirIterator files(QStringLiteral(BRANNOCK_SOURCE_DIR "/src"), {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile f(files.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        for (const QRegularExpressionMatch& m : kindConstant.globalMatch(QString::fromUtf8(f.readAll()))) {
            found << m.captured(1);
            EXPECT_TRUE(receipts::DoubtSlipOf(m.captured(2)).has_value())
                << m.captured(1).toStdString() << " (\"" << m.captured(2).toStdString() << "\") has no row in "
                << "receipts::DoubtSlips()";
        }
    }
    EXPECT_GE(found.size(), 7) << found.join(", ").toStdString();
    // And the scan sees what it must: an unknown kind has no row.
    EXPECT_FALSE(receipts::DoubtSlipOf(QStringLiteral("Hearse hire receipt")).has_value());
    EXPECT_EQ(receipts::DoubtSlipText(ReceiptInDoubt{"Hearse hire receipt", {}, {}, {}, {}}), receipts::UnknownSlipText);
}

TEST_F(DoubtWatchTest, NoLookHoldsTheWindowWhateverOtherDesksHoldOrWhatStandsInPlaceOfTheNote)
{
    // Three doubts, each on a policy whose row another desk holds (for as long as it likes).
    const char* const held[] = {"00005003", "00005004", "00005005"};
    for (const char* lidno : held) {
        policy(lidno, QDate(2024, 3, 31));
        const qint64 row = insert("lidkwit", {{"LIDNO", lidno}, {"KWITNO", lidno}, {"BEDRAG", "100"}});
        doubts().keep({receipts::DoubtCounter, receipts::PolicyHolder(lidno), lidno, "100",
                       {{ReceiptLedger::lidkwit, row, lidno, "100"}}});
    }
    std::vector<std::unique_ptr<data::Connection>> otherDesks;
    for (const char* lidno : held) {
        auto& desk = otherDesks.emplace_back(std::make_unique<data::Connection>(params()));
        desk->exec("START TRANSACTION");
        desk->exec(QStringLiteral("SELECT bettot FROM lededata WHERE lidno = '%1' FOR UPDATE").arg(QLatin1String(lidno)));
    }
    // The window is held for as long as the press, the timer's look or the save runs (real time: the clock is fake).
    constexpr qint64 BoundMs = 300;
    QElapsedTimer took;
    const auto holding = [&](const std::function<void()>& what) {
        took.start();
        what();
        return took.elapsed();
    };

    EXPECT_LT(holding([&] { members().NewRec.click(); }), BoundMs) << "the panel's opening look";
    ASSERT_TRUE(members().PanNewRec.visible()) << "nothing could be told: the panel opens";
    EXPECT_TRUE(infos().isEmpty()) << infos().join("; ").toStdString();
    receipts().CancelRec.click();
    EXPECT_LT(holding([&] { desktop.fakeClock().advance(receipts::DoubtWatch::LookAgainMs); }), BoundMs)
        << "the minute's look";
    EXPECT_TRUE(watch().Timer.enabled());
    open("00005003");
    desktop.clearMessages();
    EXPECT_LT(holding([&] { receive("100"); }), BoundMs) << "a save on a held doubt's policy";
    ASSERT_EQ(desktop.messagesOf(ui::MessageKind::Warning).size(), 1u);
    EXPECT_EQ(desktop.messagesOf(ui::MessageKind::Warning).front().text,
              receipts::DoubtStillOpenText.arg("Counter receipt 00005003 of R 100 on policy 00005003"));
    EXPECT_EQ(receiptsOn("00005003"), 1) << "taken before its doubt could be told";
    EXPECT_EQ(doubts().all().size(), 3u);

    // Let go: each is told at the next look.
    otherDesks.clear();
    desktop.clearMessages();
    desktop.fakeClock().advance(receipts::DoubtWatch::LookAgainMs);
    EXPECT_EQ(infos().size(), 3) << infos().join("; ").toStdString();
    EXPECT_TRUE(doubts().all().empty());

    // A pipe in the note's place (no writer ever comes) and a link to a
    // device: refused at once, no money taken, never read.
    for (const char* standsIn : {"a pipe", "a link to /dev/zero"}) {
        SCOPED_TRACE(standsIn);
        QFile::remove(doubtsFile());
        if (QLatin1String(standsIn) == QLatin1String("a pipe"))
            ASSERT_EQ(::mkfifo(QFile::encodeName(doubtsFile()).constData(), 0600), 0);
        else
            ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), doubtsFile()));
        desktop.clearMessages();
        form.db().open(params()); // the connection made again looks soon after
        EXPECT_LT(holding([&] { desktop.fakeClock().advance(receipts::DoubtWatch::SoonMs); }), BoundMs);
        EXPECT_LT(holding([&] { members().NewRec.click(); }), BoundMs);
        EXPECT_FALSE(members().PanNewRec.visible()) << "money taken with the note unusable";
        ASSERT_FALSE(desktop.errors().isEmpty());
        EXPECT_TRUE(desktop.errors().back().startsWith(
            receipts::DoubtsUnusableText.arg(QStringLiteral("c:\\brannock\\ReceiptsInDoubt.json"))))
            << desktop.errors().back().toStdString();
        EXPECT_TRUE(desktop.errors().back().contains("not a file")) << desktop.errors().back().toStdString();
    }
    QFile::remove(doubtsFile());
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
