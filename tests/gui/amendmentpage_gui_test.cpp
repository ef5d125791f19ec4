// The signature window on an amendment's pad screen and on the stop order
// authority that follows a payment amendment, shown by the Qt renderer and
// grabbed to PNGs beside the test program. (The member screen's post
// hand-over panel is checked and grabbed by the window's layout test.)
#include "amendments/amendmentscreen.h"
#include "amendments/amendmentscreens.h"
#include "gui/mainwindowhost.h"
#include "gui/onscreenpad.h"
#include "layoutfaults.h"
#include "members/memberscreen.h"
#include "shell/tform1.h"
#include "shell/welcomepanel.h"
#include "signing/launchers.h"
#include "signing/tform3.h"
#include "support/mainwindowfixture.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

// Fills an amendment by hand, launches the signature window for it and checks the labels that the
// Qt window shows before grabbing each state to a PNG. The drawing pad sits in a base class of its
// own because bases are built in the order they are declared and destroyed in reverse, so it
// exists before the main window takes it as driver and outlives that window. The fixture needs no
// database: operator, company and member are written straight into the form.
struct OnScreenPadFirst
{
    gui::OnScreenPad pad;
};

class AmendmentPageGui : public testing::Test, protected OnScreenPadFirst, protected testsupport::MainWindow
{
protected:
    AmendmentPageGui()
    {
        signatureWindow.setPadDriver(pad);
        desktop.fakeClock().set(QDateTime(QDate(2026, 6, 10), QTime(9, 0)));
        form.login.UserName = QStringLiteral("ann");
        form.login.UserBranch = QStringLiteral("Korvash");
        form.Welcome->Label2693.setCaption(QStringLiteral("VLM GROUP"));
        members::MemberScreen& m = *form.Members;
        m.Label46.setCaption(QStringLiteral("VLM Group (Pty) Ltd"));
        // The member number is text, and its leading zeros must survive into the label checked at
        // the end.
        form.member.CurrentMem = QStringLiteral("00006001");
        m.MTitle.setText(QStringLiteral("Mr"));
        m.Ini.setText(QStringLiteral("Thabo"));
        m.Sur.setText(QStringLiteral("Mokoena"));
        m.Id.setText(QStringLiteral("7804125009087"));
        m.Cell.setText(QStringLiteral("0825550303"));
        m.TotPrem.setText(QStringLiteral("120"));
    }
    amendments::AmendmentScreen& a() { return form.amendmentScreens->Panel123; }
    QString shown(gui::MainWindowHost& host, const char* name)
    {
        // A missing widget, or one that is not a label, gives a text that fails the comparison
        // instead of a null pointer.
        auto* label = qobject_cast<QLabel*>(host.widgetOf(QString::fromLatin1(name)));
        return label ? label->text() : QStringLiteral("(no label)");
    }
};

TEST_F(AmendmentPageGui, an_added_dependant_and_the_stop_order_authority_grab_to_pngs)
{
    amendments::AmendmentScreen& s = a();
    s.Edit698.setText(QStringLiteral("Lerato"));
    s.Edit699.setText(QStringLiteral("Mokoena"));
    s.Edit700.setText(QStringLiteral("1503035009081"));
    s.ComboBox235.setItems({QStringLiteral("CHILD")});
    s.ComboBox235.setText(QStringLiteral("CHILD"));
    s.dt250.setDate(QDate(2026, 7, 1));
    s.Edit701.setText(QStringLiteral("0"));
    s.ComboBox234.setText(QStringLiteral("Add dependent"));

    gui::MainWindowHost signHost(signatureWindow);
    desktop.dispatcher().fire([&] { form.Launchers->sign_now(s.Button531); });
    ASSERT_TRUE(signHost.isVisible());
    // The company comes from the caption the constructor gave Label2693.
    EXPECT_EQ(shown(signHost, "Label7"), "VLM GROUP Policy Amendment");
    // Names and id number are put together from Edit698, Edit699 and Edit700.
    EXPECT_EQ(shown(signHost, "Label11"), "Add Dependent : Lerato Mokoena  Id Nr : 1503035009081");
    guitest::grabTo(signHost, QStringLiteral("amendment-page-add"));

    s.ComboBox234.setText(QStringLiteral("Change payment method to stop order"));
    // Each box holds its own name, so the picture shows which box a printed value came from.
    for (ui::Edit* e : {&s.Edit739, &s.Edit740, &s.Edit741, &s.Edit742, &s.Edit743, &s.Edit746, &s.Edit747,
                        &s.Edit748})
        e->setText(e->name());
    s.dt228.setDate(QDate(2026, 8, 1));
    s.Label2569.setCaption(QStringLiteral("stop done"));
    desktop.dispatcher().fire([&] { s.Button555Click(); });
    // The title is compared with its 35 leading blanks, so trimming it would fail here. The same
    // host is still in use, so the second document has replaced the first.
    EXPECT_EQ(shown(signHost, "Label7"), QString(35, ' ') + "Brannock Life");
    EXPECT_EQ(shown(signHost, "Label1"), "Member : 00006001");
    guitest::grabTo(signHost, QStringLiteral("amendment-page-stoporder"));
}

} // namespace
