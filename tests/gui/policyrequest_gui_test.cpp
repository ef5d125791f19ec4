// "Request Policy Changes" on the demonstration data, shown by the Qt
// renderer and grabbed to PNGs beside the test program: the dependants panel
// with its rows, the new dependant over it, and the re-join's receipt.
#include "amendments/amendmentscreens.h"
#include "amendments/legacyrequests.h"
#include "amendments/policyrequestscreen.h"
#include "gui/mainwindowhost.h"
#include "layoutfaults.h"
#include "members/memberscreen.h"
#include "shell/tform1.h"
#include "support/mainwindowfixture.h"
#include "support/memberscreenfixture.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

using guitest::grabTo;
using guitest::layoutFaults;
using guitest::lines;

class PolicyRequestGui : public testsupport::MemberScreenTest
{
protected:
    PolicyRequestGui() : MemberScreenTest(QStringLiteral("Korvash")) {}

    void beforeSignIn() override
    {
        desktop.fakeClock().set(QDateTime(QDate(2024, 2, 10), QTime(9, 0)));
    }
};

TEST_F(PolicyRequestGui, the_dependants_panel_and_the_new_dependant_grab_to_pngs)
{
    gui::MainWindowHost host(form);
    host.show();
    form.Members->EditFind.type(QStringLiteral("00001001"));
    form.Members->ReqChange.click();
    amendments::PolicyRequestScreen& s = form.amendmentScreens->ReqPol;
    ASSERT_TRUE(s.ReqPol.visible());
    s.ReqPol.bringToFront();
    s.ChangesPol.choose(QString::fromLatin1(amendments::legacy::DependantsKind));
    grabTo(host, QStringLiteral("policy-request-dependants"));
    EXPECT_TRUE(host.widgetOf(QStringLiteral("ChangeDepen1"))->isVisible());
    EXPECT_EQ(lines(layoutFaults(host, s.ChangeDepen)), "");

    s.Button45.click();
    grabTo(host, QStringLiteral("policy-request-new-dependant"));
    EXPECT_TRUE(host.widgetOf(QStringLiteral("BrNewId"))->isVisible());
    EXPECT_EQ(lines(layoutFaults(host, s.NewBrDepen)), "");

    s.ChangesPol.choose(QString::fromLatin1(amendments::legacy::AddressKind));
    grabTo(host, QStringLiteral("policy-request-address"));
    EXPECT_EQ(lines(layoutFaults(host, s.ChangeAdd)), "");
}

} // namespace
