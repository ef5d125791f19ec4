// The slip of a receipt just stored, at the counter: the desk keeps a note of
// the receipt from its commit until the slip is out or the cashier is told it
// is not, so that a program ended meanwhile names it at the next start; a
// print system that does not answer leaves the receipt stored once, the
// cashier told with the way to print it again, which works once it answers.
// The print system here is the private print server behind queues that can
// say, at once, that it did not answer in time: the wait itself is tested
// against a stopped server (tests/gui, slipprinterstall_gui_test.cpp).
#include "receiptfixture.h"

#include "print/printers.h"
#include "print/printqueues.h"
#include "print/printthread.h"
#include "receipts/bankfeereceipt.h"
#include "receipts/receipthistory.h"
#include "receipts/receiptscreens.h"
#include "receipts/slipnotes.h"

#include <QFile>

#include <atomic>
#include <mutex>

namespace {

/** The real queues, which can be made not to answer in time, and which look at the desk's note while a slip prints. */
class WatchedQueues final : public print::PrintQueues
{
public:
    explicit WatchedQueues(QString noteFile) : m_noteFile(std::move(noteFile)) {}

    QStringList names() const override
    {
        if (!answering)
            throw print::PrinterNotAnswering();
        return m_real.names();
    }
    QString systemDefault() const override { return m_real.systemDefault(); }
    std::unique_ptr<print::PageJob> startPageJob(const QString& q, const QString& t,
                                                 const print::PageFormat& f) override
    {
        QFile note(m_noteFile);
        const std::lock_guard lock(m_mutex);
        notesWhilePrinting << (note.open(QIODevice::ReadOnly) ? QString::fromUtf8(note.readAll()) : QString());
        return m_real.startPageJob(q, t, f);
    }
    int sendRaw(const QString& q, const QString& t, const QByteArray& b) override { return m_real.sendRaw(q, t, b); }

    std::atomic<bool> answering = true;
    /** The note file's text as each page job started (empty: no file). */
    QStringList notesWhilePrinting;

private:
    print::CupsQueues m_real;
    QString m_noteFile;
    mutable std::mutex m_mutex;
};

class SlipNotesTest : public receipttest::ReceiptScreenFixture
{
protected:
    void SetUp() override
    {
        ReceiptScreenFixture::SetUp();
        if (HasFatalFailure())
            return;
        auto queues = std::make_unique<WatchedQueues>(noteFile());
        watched = queues.get();
        form.printQueues = std::move(queues);
        form.printers = std::make_unique<print::Printers>(*form.printQueues, &desktop);
        today(QDate(2024, 3, 15));
        // The desk's server time is the day's too: the receipt is today's for its reprint.
        form.db().exec(QStringLiteral("SET timestamp = %1").arg(desktop.fakeClock().now().toSecsSinceEpoch()));
    }

    QString noteFile() const
    {
        return local(testsupport::kProgramFolder + QLatin1Char('/') + QLatin1String(receipts::SlipsNotPrintedFile));
    }
    QStringList warnings() const
    {
        QStringList out;
        for (const auto& m : desktop.messagesOf(ui::MessageKind::Warning))
            out << m.text;
        return out;
    }

    WatchedQueues* watched = nullptr;
};

TEST_F(SlipNotesTest, the_receipt_is_noted_while_its_slip_prints_and_forgotten_once_it_is_out)
{
    policy("00007101", QDate(2024, 3, 31));
    open("00007101");
    receive("200");
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_EQ(audits().last(), "Receipt Print Completed.");
    ASSERT_EQ(watched->notesWhilePrinting.size(), 1);
    const QString note = watched->notesWhilePrinting.front();
    for (const QString& held : {"\"receipt\": \"" + number() + "\"", QStringLiteral("\"member\": \"00007101\""),
                                QStringLiteral("\"amount\": \"200\"")})
        EXPECT_TRUE(note.contains(held)) << held.toStdString() << " in " << note.toStdString();
    EXPECT_FALSE(QFile::exists(noteFile())) << "nothing left to tell";
}

TEST_F(SlipNotesTest, a_printer_that_does_not_answer_leaves_the_receipt_stored_once_the_cashier_told_how_to_reprint)
{
    watched->answering = false;
    policy("00007102", QDate(2024, 3, 31));
    open("00007102");
    receive("200");
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_EQ(warnings(), QStringList{receipts::SavedNotPrinted.arg(receipts::NotAnsweredText(), "receipt", number(),
                                                                    receipts::ReprintFromReceiptsTab)});
    EXPECT_EQ(value("SELECT COUNT(*) AS v FROM lidkwit WHERE LIDNO = '00007102'"), "1");
    EXPECT_EQ(value("SELECT bettot AS v FROM lededata"), "31/05/2024");
    // The printer was not known: the audit row names none, and no slip is said to be printed.
    EXPECT_EQ(audits(), QStringList({"Issue receipt process started.", "Current Printer : "}));
    EXPECT_FALSE(members().PanNewRec.visible()) << "Save is not offered again for the stored receipt";
    EXPECT_FALSE(QFile::exists(noteFile())) << "the cashier was told";
    EXPECT_EQ(testsupport::jobNumberByTitle("Receipt", "Receipt " + number()), 0);

    // Once the printer answers, the receipt's row on the Receipts tab prints its slip.
    watched->answering = true;
    receipts::ReceiptHistory& history = form.receiptScreens->History;
    ASSERT_EQ(members().Recs.cell(0, 1), number());
    members().Recs.selectCell(0, 1);
    ASSERT_TRUE(history.RePrint.visible());
    history.Button32.click();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    const int copy = testsupport::jobNumberByTitle("Receipt", "Receipt Copy " + number());
    ASSERT_GT(copy, 0);
    EXPECT_TRUE(testsupport::pdfLines(testsupport::jobBytes("Receipt", copy)).join('\n').contains(number()));
    EXPECT_EQ(audits().last(), "Receipt Re-Printed : " + number());
    EXPECT_EQ(value("SELECT COUNT(*) AS v FROM lidkwit WHERE LIDNO = '00007102'"), "1");
}

TEST_F(SlipNotesTest, a_wrong_amount_receipt_whose_printer_does_not_answer_is_stored_once_and_said_so)
{
    watched->answering = false;
    insert("premauth", {{"authno", "111111"}, {"user", "None"}});
    policy("00007104", QDate(2024, 3, 31));
    open("00007104");
    receive("150");
    ASSERT_TRUE(receipts().AuthRec.visible());
    receipts().RecAuthCode.type("111111");
    receipts().OkAuth.click();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_EQ(warnings(), QStringList{receipts::SavedNotPrinted.arg(receipts::NotAnsweredText(), "receipt", number(),
                                                                    receipts::ReprintFromReceiptsTab)});
    EXPECT_EQ(rowCount("lidkwit"), 1);
    EXPECT_EQ(value("SELECT `user` AS v FROM premauth WHERE authno = '111111'"), "ann");
    EXPECT_EQ(audits().count("Receipt Print Completed."), 0);
    EXPECT_FALSE(receipts().AuthRec.visible());
    EXPECT_FALSE(members().PanNewRec.visible());
    EXPECT_FALSE(QFile::exists(noteFile()));
}

TEST_F(SlipNotesTest, a_bank_fee_whose_printer_does_not_answer_is_stored_once_and_said_so)
{
    watched->answering = false;
    insert("bfauth", {{"authno", "135790"}, {"user", "None"}});
    policy("00007105", QDate(2024, 3, 31));
    open("00007105");
    receipts::BankFeeReceipt& fees = form.receiptScreens->BankFees;
    fees.Button300.click();
    ASSERT_TRUE(members().Panel124.visible());
    fees.edit523.choose("10");
    fees.Edit12.type("135790");
    fees.Button301.click();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_EQ(warnings(), QStringList{receipts::SavedNotPrinted.arg(receipts::NotAnsweredText(), "bank-fee receipt",
                                                                    number(), receipts::ReprintFromReceiptsTab)});
    EXPECT_EQ(rowCount("lidkwit"), 1);
    EXPECT_EQ(value("SELECT `user` AS v FROM bfauth WHERE authno = '135790'"), "ann");
    EXPECT_FALSE(QFile::exists(noteFile()));
}

TEST_F(SlipNotesTest, a_note_that_cannot_be_kept_stops_no_slip_and_a_damaged_file_is_left_as_it_is)
{
    const QByteArray damaged("{\"slips\": [{\"id\": \"a1\", \"receipt\": \"4");
    {
        QFile f(noteFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(damaged);
    }
    policy("00007103", QDate(2024, 3, 31));
    open("00007103");
    receive("200");
    EXPECT_EQ(audits().last(), "Receipt Print Completed.");
    EXPECT_GT(testsupport::jobNumberByTitle("Receipt", "Receipt " + number()), 0);
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors()[0].startsWith(receipts::SlipNoteNotKept)) << desktop.errors()[0].toStdString();
    EXPECT_TRUE(desktop.errors()[0].contains(receipts::SlipsNotPrintedFile)) << desktop.errors()[0].toStdString();
    QFile f(noteFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "the damaged file is never deleted";
    EXPECT_EQ(f.readAll(), damaged) << "nor written over";
}

} // namespace
