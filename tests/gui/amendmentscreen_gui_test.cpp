// The amendment screen on the demonstration data, shown by the Qt renderer
// and grabbed to PNGs beside the test program: the client details in front
// of the add-dependant panel, then that panel and the payment panel uncovered.
#include "amendments/amendmentscreen.h"
#include "amendments/amendmentscreens.h"
#include "gui/mainwindowhost.h"
#include "gui/renderer.h"
#include "layoutfaults.h"
#include "members/memberscreen.h"
#include "shell/tform1.h"
#include "support/mainwindowfixture.h"
#include "support/memberscreenfixture.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

using guitest::grabTo;

class AmendmentScreenGui : public testsupport::MemberScreenTest
{
protected:
    AmendmentScreenGui() : MemberScreenTest(QStringLiteral("Korvash")) {}

    void beforeSignIn() override
    {
        // A day the family policy is paid up to.
        desktop.fakeClock().set(QDateTime(QDate(2024, 2, 10), QTime(9, 0)));
    }
};

TEST_F(AmendmentScreenGui, client_details_in_front_of_the_add_dependant_panel_grab_to_pngs)
{
    gui::MainWindowHost host(form);
    host.show();
    form.Members->EditFind.type(QStringLiteral("00001001"));
    form.Members->Button529.click();
    amendments::AmendmentScreen& a = form.amendmentScreens->Panel123;
    ASSERT_TRUE(a.Panel123.visible());
    a.ComboBox233.choose(QStringLiteral("Dependent"));
    a.ComboBox234.choose(QStringLiteral("Add dependent"));
    grabTo(host, QStringLiteral("amendment-client-details"));
    EXPECT_TRUE(host.widgetOf(QStringLiteral("Edit710"))->isVisible());

    a.Button535.click();
    grabTo(host, QStringLiteral("amendment-add-dependant"));
    EXPECT_TRUE(host.widgetOf(QStringLiteral("Edit698"))->isVisible());

    a.ComboBox233.choose(QStringLiteral("Dependent"));
    a.ComboBox234.type(QStringLiteral("Change stop order details"));
    a.Button535.click();
    grabTo(host, QStringLiteral("amendment-stop-order-details"));
}

} // namespace
