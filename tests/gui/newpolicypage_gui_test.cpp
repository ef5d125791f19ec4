// The signature window on page 1 of a branch's new-policy application,
// shown by the Qt renderer and grabbed to a PNG beside the test program.
#include "amendments/branchnewscreen.h"
#include "gui/mainwindowhost.h"
#include "gui/onscreenpad.h"
#include "layoutfaults.h"
#include "shell/screens.h"
#include "signing/launchers.h"
#include "support/mainwindowfixture.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

struct OnScreenPadFirst
{
    gui::OnScreenPad pad;
};

class NewPolicyPageGui : public testing::Test, protected OnScreenPadFirst, protected testsupport::MainWindow
{
};

TEST_F(NewPolicyPageGui, page_one_grabs_to_a_png)
{
    signatureWindow.setPadDriver(pad);
    desktop.fakeClock().set(QDateTime(QDate(2026, 6, 10), QTime(9, 0)));
    amendments::BranchNewScreen& s = form.screens->BranchNew;
    s.brfirst.setText(QStringLiteral("Thabo"));
    s.BrSur.setText(QStringLiteral("Mokoena"));
    s.brid.setText(QStringLiteral("8001015009087"));
    s.Brcell.setText(QStringLiteral("0821234567"));
    s.brdate.setDate(QDate(2026, 7, 1));
    s.Brpol.setText(QStringLiteral("Economy"));
    s.brPrem.setText(QStringLiteral("120"));
    s.Label2796.setCaption(QStringLiteral("1"));

    gui::MainWindowHost signHost(signatureWindow);
    desktop.dispatcher().fire([&] { form.Launchers->sign_now(s.SaveBrNew); });
    ASSERT_TRUE(signHost.isVisible());
    auto* title = qobject_cast<QLabel*>(signHost.widgetOf("Label7"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "VLM GROUP Application for membership");
    guitest::grabTo(signHost, QStringLiteral("newpolicy-page1"));
}

} // namespace
