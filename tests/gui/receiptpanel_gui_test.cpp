// The receipt panel in the window on each display class, keys typed into its
// real boxes as a cashier types them: the premium box takes none, and a
// payment that would carry the policy past the last date a policy can hold
// is refused by name with nothing stored; the panel stays open for it.
#include "app/displaylayout.h"
#include "gui/mainwindowhost.h"
#include "layoutfaults.h"
#include "members/memberscreen.h"
#include "operatorinput.h"
#include "receipts/paiduntil.h"
#include "receipts/receiptscreen.h"
#include "support/mainwindowfixture.h"
#include "support/memberscreenfixture.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ReceiptPanelGui : public testsupport::MemberScreenTest,
                        public testing::WithParamInterface<QSize>
{
protected:
    void beforeSignIn() override
    {
        exec("UPDATE lededata SET initialpayment = '90', premie = '90', bettot = '2024-03-31' WHERE lidno = '00001002'");
        desktop.setDisplaySize(GetParam());
        desktop.fakeClock().set(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
    }

    void afterSignIn() override
    {
        // The window laid out for the display as the login lays it out.
        app::ApplyDisplayLayout(form, 8, app::LayoutStep::Enlarge);
        app::ApplyDisplayLayout(form, 8, app::LayoutStep::ShortScreen);
        form.login.PrinterOn = "N";
    }

    QString stored(const char* sql)
    {
        data::Query q(db(), QString::fromLatin1(sql));
        q.open();
        return q.eof() ? QStringLiteral("<none>") : q.field("v").asString();
    }
};

TEST_P(ReceiptPanelGui, the_premium_box_takes_no_keys_and_a_payment_past_the_last_date_is_refused_by_name)
{
    gui::MainWindowHost host(form);
    host.show();
    members::MemberScreen& s = *form.Members;
    s.EditFind.type(QStringLiteral("00001002"));
    s.Pages.choose(s.ReceiptsTab);
    guitest::press(host, QStringLiteral("NewRec"));
    ASSERT_TRUE(s.PanNewRec.visible());
    const QString size = QStringLiteral("%1x%2").arg(GetParam().width()).arg(GetParam().height());
    auto* premium = qobject_cast<QLineEdit*>(host.widgetOf(QStringLiteral("RecPrem")));
    ASSERT_NE(premium, nullptr);
    ASSERT_EQ(premium->text(), "90");
    const qint64 receiptsBefore = rowCount("lidkwit");

    // Keys into the premium box change nothing.
    guitest::typeInto(host, QStringLiteral("RecPrem"), QStringLiteral("790"));
    EXPECT_EQ(premium->text(), "90");
    EXPECT_EQ(form.Receipts->RecPrem.text(), "90");
    EXPECT_TRUE(premium->isReadOnly());

    // R9 000 000 on R90: 100 000 months, past December 9999.
    guitest::typeInto(host, QStringLiteral("Payment"), QStringLiteral("9000000"));
    QTest::keyClick(host.widgetOf(QStringLiteral("Payment")), Qt::Key_Tab);
    guitest::settle(host);
    guitest::press(host, QStringLiteral("SaveRec"));
    EXPECT_EQ(desktop.errors(), QStringList{receipts::BeyondPaidUntilMessage("9000000")});
    EXPECT_EQ(rowCount("lidkwit"), receiptsBefore);
    EXPECT_EQ(stored("SELECT DATE_FORMAT(bettot, '%Y-%m-%d') AS v FROM lededata WHERE lidno = '00001002'"),
              "2024-03-31");
    EXPECT_TRUE(s.PanNewRec.visible()) << "the cashier puts the amount right";
    guitest::grabTo(host, QStringLiteral("receiptpanel-refused-") + size);
    EXPECT_EQ(guitest::lines(guitest::layoutFaults(host, form, *host.widgetOf(QStringLiteral("PanNewRec")))), "");

    // Put right, it is taken, with the member's premium on the receipt.
    desktop.clearMessages();
    guitest::typeInto(host, QStringLiteral("Payment"), QStringLiteral("180"));
    QTest::keyClick(host.widgetOf(QStringLiteral("Payment")), Qt::Key_Tab);
    guitest::settle(host);
    guitest::press(host, QStringLiteral("SaveRec"));
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_EQ(rowCount("lidkwit"), receiptsBefore + 1);
    EXPECT_EQ(stored("SELECT CONCAT_WS('|', BEDRAG, Premium, DATE_FORMAT(Bettot, '%Y-%m-%d')) AS v FROM lidkwit "
                     "WHERE LIDNO = '00001002' ORDER BY tranid DESC LIMIT 1"),
              "180|90|2024-05-31");
}

INSTANTIATE_TEST_SUITE_P(DisplayClasses, ReceiptPanelGui,
                         testing::Values(QSize(800, 600), QSize(1024, 768), QSize(1280, 1024)),
                         [](const testing::TestParamInfo<QSize>& p) {
                             return std::to_string(p.param.width()) + "x" + std::to_string(p.param.height());
                         });

} // namespace
