// The signature window on page 1 of a branch's new-policy application and
// on its stop-order authority signed on the on-screen pad, shown by the Qt
// renderer and grabbed to PNGs beside the test program.
#include "amendments/amendmentscreens.h"
#include "amendments/branchnewscreen.h"
#include "gui/mainwindowhost.h"
#include "gui/onscreenpad.h"
#include "layoutfaults.h"
#include "members/memberscreen.h"
#include "shell/tform1.h"
#include "signing/launchers.h"
#include "signing/tform3.h"
#include "support/mainwindowfixture.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

// Fills in a branch's new-policy application, launches the signature window for a chosen page and
// checks its text before grabbing it to a picture. The caption of Label2796 picks what is signed:
// "1" for the first page, "stop" for the stop-order authority. The pad sits in a base class of its
// own because bases are built in the order listed and destroyed in reverse: named before
// MainWindow, it exists before the signature window that is handed it as driver and outlives it.
struct OnScreenPadFirst
{
    gui::OnScreenPad pad;
};

// Keep OnScreenPadFirst ahead of MainWindow in this list; swapping them would destroy the pad
// while the signature window still exists.
class NewPolicyPageGui : public testing::Test, protected OnScreenPadFirst, protected testsupport::MainWindow
{
protected:
    NewPolicyPageGui() : MainWindow(QStringLiteral("PayrollDeductionCode=4711\nPayrollInstitutionCode=0815")) {}

    /** The applicant as the capture screen holds it. */
    amendments::BranchNewScreen& applicant()
    {
        // This is the form's own screen, not a copy, so a test can fill in further boxes through
        // the returned reference before it signs.
        amendments::BranchNewScreen& s = form.amendmentScreens->BranchNew;
        s.brfirst.setText(QStringLiteral("Thabo"));
        s.BrSur.setText(QStringLiteral("Mokoena"));
        s.brid.setText(QStringLiteral("8001015009087"));
        s.Brcell.setText(QStringLiteral("0821234567"));
        s.brdate.setDate(QDate(2026, 7, 1));
        s.Brpol.setText(QStringLiteral("Economy"));
        s.brPrem.setText(QStringLiteral("120"));
        return s;
    }
};

/** The signer drags the mouse over the on-screen pad along the path. */
void drag(QWidget& w, const std::vector<QPoint>& path)
{
    const auto mouse = [&w](QEvent::Type type, const QPoint& at, Qt::MouseButtons held) {
        // Qt names the button that changed for a press or release and none for a move; the buttons
        // still down travel separately in held.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, QPointF(at), w.mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
        // sendEvent delivers at once, so the stroke has been handled when drag returns and no
        // event loop is needed.
        QApplication::sendEvent(&w, &e);
    };
    // The path needs at least one point, as front() and back() are undefined on an empty vector.
    mouse(QEvent::MouseButtonPress, path.front(), Qt::LeftButton);
    for (std::size_t i = 1; i < path.size(); ++i)
        mouse(QEvent::MouseMove, path[i], Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, path.back(), Qt::NoButton);
}

TEST_F(NewPolicyPageGui, page_one_grabs_to_a_png)
{
    signatureWindow.setPadDriver(pad);
    desktop.fakeClock().set(QDateTime(QDate(2026, 6, 10), QTime(9, 0)));
    amendments::BranchNewScreen& s = applicant();
    s.Label2796.setCaption(QStringLiteral("1"));

    gui::MainWindowHost signHost(signatureWindow);
    desktop.dispatcher().fire([&] { form.Launchers->sign_now(s.SaveBrNew); });
    // The test never shows the host itself, so being visible here proves that the launch opened
    // the window.
    ASSERT_TRUE(signHost.isVisible());
    auto* title = qobject_cast<QLabel*>(signHost.widgetOf("Label7"));
    // The cast gives null both for a missing widget and for one that is not a label, so this
    // guards the text() call either way.
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "VLM GROUP Application for membership");
    guitest::grabTo(signHost, QStringLiteral("newpolicy-page1"));
}

TEST_F(NewPolicyPageGui, stop_order_authority_with_ink_grabs_to_a_png)
{
    signatureWindow.setPadDriver(pad);
    desktop.fakeClock().set(QDateTime(QDate(2026, 12, 20), QTime(10, 4)));
    amendments::BranchNewScreen& s = applicant();
    s.Edit798.setText(QStringLiteral("Department of Health"));
    s.Edit801.setText(QStringLiteral("T J Mokoena"));
    s.Edit803.setText(QStringLiteral("PS-88812"));
    s.Edit806.setText(QStringLiteral("Nurse Grade 2"));
    s.Edit807.setText(QStringLiteral("Ward 7"));
    s.Edit808.setText(QStringLiteral("Dravell Head Office"));
    s.dt302.setDate(QDate(2027, 1, 1));
    s.Label2796.setCaption(QStringLiteral("stop"));
    form.Members->Label46.setCaption(QStringLiteral("Quorel Funeral Services"));
    form.login.UserBranch = QStringLiteral("Korvash");

    gui::MainWindowHost signHost(signatureWindow);
    desktop.dispatcher().fire([&] { form.Launchers->sign_now(s.SaveBrNew); });
    ASSERT_TRUE(signHost.isVisible());
    drag(pad.window(), {{120, 200}, {180, 150}, {260, 230}, {340, 160}, {420, 220}, {500, 170}});
    EXPECT_FALSE(signatureWindow.PadStrokes.empty()) << "the ink reaches the signature window";
    auto* line = qobject_cast<QLabel*>(signHost.widgetOf("Label14"));
    ASSERT_NE(line, nullptr);
    // The amount is the 120 typed into brPrem. The month agrees with dt302, 1 January 2027, and
    // not with brdate's July 2026 or the clock's December 2026.
    EXPECT_EQ(line->text(), "to deduct R 120 (premium and stamp duty) for the month of January 2027");
    guitest::grabTo(signHost, QStringLiteral("newpolicy-stop-order-authority"));
}

} // namespace
