// The receipt panel in the window at a desk whose note of receipts in doubt
// has been cut short: "New Rec" clicked as a cashier clicks it opens no
// panel, says which file and what to do, and leaves the note as it was;
// once the administrator has set the note aside as docs/settings.md says,
// the same clicks and keys take the receipt once.
#include "gui/mainwindowhost.h"
#include "members/memberscreen.h"
#include "operatorinput.h"
#include "receipts/receiptdoubts.h"
#include "receipts/receiptscreen.h"
#include "support/mainwindowfixture.h"
#include "support/memberscreenfixture.h"

#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ReceiptDoubtsGui : public testsupport::MemberScreenTest
{
protected:
    void beforeSignIn() override
    {
        exec("UPDATE lededata SET initialpayment = '90', premie = '90', bettot = '2024-03-31' WHERE lidno = '00001002'");
        desktop.setDisplaySize(QSize(1024, 768));
        desktop.fakeClock().set(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
        // The note as a desk killed in the middle of writing it by hand would leave it: cut short.
        writeFile(testsupport::kProgramFolder + QStringLiteral("/") + QString::fromLatin1(receipts::ReceiptsInDoubtFile),
                  {R"({"doubts": [{"server": {"host": "10.0.0.5", "port": 84, "database": "pkr"},)",
                   R"( "kind": "Counter receipt", "member": "00001002", "amount": "90", "rows": [{"ledger": "lidk)"});
    }

    void afterSignIn() override { form.login.PrinterOn = "N"; }

    QString note() const
    {
        return paths.toLocal(paths.inProgramFolder(QString::fromLatin1(receipts::ReceiptsInDoubtFile)));
    }
    QByteArray noteBytes() const
    {
        QFile f(note());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(ReceiptDoubtsGui, new_rec_at_a_desk_whose_note_is_cut_short_takes_nothing_until_the_note_is_set_aside)
{
    gui::MainWindowHost host(form);
    host.show();
    members::MemberScreen& s = *form.Members;
    s.EditFind.type(QStringLiteral("00001002"));
    s.Pages.choose(s.ReceiptsTab);
    const QByteArray cutShort = noteBytes();
    ASSERT_FALSE(cutShort.isEmpty());
    const qint64 receiptsBefore = rowCount("lidkwit");

    desktop.clearMessages();
    guitest::press(host, QStringLiteral("NewRec"));
    EXPECT_FALSE(s.PanNewRec.visible()) << "a receipt panel opened with the note unusable";
    EXPECT_FALSE(host.widgetOf(QStringLiteral("PanNewRec"))->isVisible());
    ASSERT_EQ(desktop.errors().size(), 1) << desktop.errorsText().toStdString();
    const QString said = desktop.errors().front();
    EXPECT_TRUE(said.startsWith(receipts::DoubtsUnusableText.arg(QStringLiteral("c:\\brannock\\ReceiptsInDoubt.json"))))
        << said.toStdString();
    EXPECT_TRUE(said.contains("cut short")) << said.toStdString();
    EXPECT_TRUE(s.NewRec.enabled());
    EXPECT_EQ(noteBytes(), cutShort) << "the note written over";
    EXPECT_EQ(rowCount("lidkwit"), receiptsBefore);

    // The administrator has checked the receipt it names and set the note aside, renamed in the program folder.
    ASSERT_TRUE(QFile::rename(note(), note() + QStringLiteral(".checked-2024-03-15")));
    desktop.clearMessages();
    guitest::press(host, QStringLiteral("NewRec"));
    ASSERT_TRUE(s.PanNewRec.visible());
    guitest::typeInto(host, QStringLiteral("Payment"), QStringLiteral("90"));
    QTest::keyClick(host.widgetOf(QStringLiteral("Payment")), Qt::Key_Tab);
    guitest::settle(host);
    guitest::press(host, QStringLiteral("SaveRec"));
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_EQ(rowCount("lidkwit"), receiptsBefore + 1);
    EXPECT_TRUE(QFile::exists(note() + QStringLiteral(".checked-2024-03-15")));
}

} // namespace
