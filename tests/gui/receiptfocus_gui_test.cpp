// The receipt flow under the cashier's keys and mouse: where the focus is
// after New Rec, after a message about the amount and after each panel
// closes, and Tab kept inside the panel that holds the work.

#include "members/memberscreen.h"
#include "operatorinput.h"
#include "receipts/receiptscreen.h"
#include "support/mainwindowfixture.h"
#include "support/memberscreenfixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

/** Head office's Ann on the member screen over the demonstration members, in the real window. */
class ReceiptFocus : public testsupport::MemberScreenTest
{
protected:
    void SetUp() override
    {
        MemberScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        host = std::make_unique<gui::MainWindowHost>(form);
        host->show();
        host->activateWindow();
        QCoreApplication::processEvents();
        // The member number typed into its box, as the cashier does.
        QWidget* find = host->widgetOf(QStringLiteral("EditFind"));
        QTest::mouseClick(find, Qt::LeftButton);
        QTest::keyClicks(find, QStringLiteral("00001002"));
        guitest::settle(*host);
        form.Members->Pages.choose(form.Members->ReceiptsTab);
        guitest::settle(*host);
    }

    QWidget* widget(const char* name) { return host->widgetOf(QString::fromLatin1(name)); }
    static QString focusName()
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("(none)");
    }

    std::unique_ptr<gui::MainWindowHost> host;
};

TEST_F(ReceiptFocus, new_rec_puts_the_focus_in_the_amount_and_a_refused_amount_brings_it_back_there)
{
    members::MemberScreen& m = *form.Members;
    ASSERT_EQ(QApplication::focusWidget(), widget("EditFind"));
    guitest::press(*host, "NewRec");
    ASSERT_TRUE(m.PanNewRec.visible());
    EXPECT_EQ(QApplication::focusWidget(), widget("Payment")) << focusName().toStdString();
    // What the cashier types next is the amount, never the member number.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("9O"));
    EXPECT_EQ(m.EditFind.text(), "00001002");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    guitest::settle(*host);
    ASSERT_EQ(desktop.messagesOf(ui::MessageKind::Information).size(), 1U);
    EXPECT_TRUE(desktop.messagesOf(ui::MessageKind::Information)[0].text.contains("not a whole number"));
    EXPECT_EQ(QApplication::focusWidget(), widget("Payment")) << focusName().toStdString();
    EXPECT_EQ(form.Receipts->Payment.text(), "");

    // Payment Method takes its items only: typed letters pick no new method.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("90"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    guitest::settle(*host);
    ASSERT_EQ(QApplication::focusWidget(), widget("RecMeth")) << focusName().toStdString();
    auto* method = qobject_cast<QComboBox*>(widget("RecMeth"));
    ASSERT_NE(method, nullptr);
    EXPECT_FALSE(method->isEditable());
    QTest::keyClicks(method, QStringLiteral("Bitcoin"));
    guitest::settle(*host);
    EXPECT_TRUE(m.PayMeth.items().contains(form.Receipts->RecMeth.text())) << form.Receipts->RecMeth.text().toStdString();

    // Tab goes round the receipt panel, never to the member header behind it.
    QWidget* panel = widget("PanNewRec");
    std::set<QWidget*> stops;
    for (int i = 0; i < 24; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_TRUE(panel->isAncestorOf(QApplication::focusWidget())) << i << ": " << focusName().toStdString();
        stops.insert(QApplication::focusWidget());
    }
    EXPECT_TRUE(stops.count(widget("SaveRec")) && stops.count(widget("Payment")));
    // Back round with Shift+Tab too.
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_TRUE(panel->isAncestorOf(QApplication::focusWidget())) << i << ": " << focusName().toStdString();
    }
}

TEST_F(ReceiptFocus, when_the_receipt_panel_closes_the_focus_goes_back_to_new_rec)
{
    members::MemberScreen& m = *form.Members;
    guitest::press(*host, "NewRec");
    ASSERT_TRUE(m.PanNewRec.visible());
    guitest::press(*host, "CancelRec");
    QCoreApplication::processEvents();
    EXPECT_FALSE(m.PanNewRec.visible());
    EXPECT_EQ(QApplication::focusWidget(), widget("NewRec")) << focusName().toStdString();
    EXPECT_EQ(QApplication::activeWindow(), host.get());
    // Opened and closed by the keyboard: Escape is the panel's Cancel, nothing typed in it.
    QTest::keyClick(widget("NewRec"), Qt::Key_Space);
    guitest::settle(*host);
    ASSERT_TRUE(m.PanNewRec.visible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(m.PanNewRec.visible());
    EXPECT_EQ(QApplication::focusWidget(), widget("NewRec")) << focusName().toStdString();
}

} // namespace
