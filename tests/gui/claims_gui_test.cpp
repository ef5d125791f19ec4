#include "claims/claimdetails.h"
#include "gui/mainwindowhost.h"
#include "layoutfaults.h"
#include "members/memberscreen.h"
#include "support/mainwindowfixture.h"

#include <gtest/gtest.h>

namespace {

using guitest::grabTo;
using guitest::layoutFaults;
using guitest::lines;

/** Claim capture on the member screen, shown by the Qt renderer offscreen, over the demonstration data. */
class ClaimsGui : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        loadSeed({"01-shared.sql", "03-members.sql"});
        if (HasFatalFailure())
            return;
        signIn(params(), QStringLiteral("ann"), QStringLiteral("Korvash"));
        form.Members->loadCodeLists(form.db());
        form.get<ui::Panel>("Login").hide();
        form.Members->Members.show();
        form.Members->Members.bringToFront();
    }
};

TEST_F(ClaimsGui, a_new_dependant_claim_shows_its_details_whole_and_apart)
{
    gui::MainWindowHost host(form);
    host.show();
    members::MemberScreen& s = *form.Members;
    claims::ClaimDetails& c = *form.Claims;
    s.EditFind.type(QStringLiteral("00001001"));
    s.Pages.choose(s.ClaimsTab);
    s.NewClaim.click();
    ASSERT_TRUE(c.SelectClaim.visible());
    grabTo(host, QStringLiteral("claims-selectdeceased"));
    EXPECT_EQ(lines(layoutFaults(host, c.SelectClaim)), "");

    c.DecChoice.choose(1);
    c.StartClaim.click();
    ASSERT_TRUE(s.ClaimDet.visible());
    ASSERT_EQ(c.DecIni.text(), "Lerato");
    c.ClaimStatus.choose(QStringLiteral("Waiting"));
    grabTo(host, QStringLiteral("claims-claimdetails"));
    EXPECT_EQ(lines(layoutFaults(host, s.ClaimDet)), "");
    // Save and Cancel lie inside the window, where the operator can press them.
    QWidget* window = host.widgetOf(QStringLiteral("Members"));
    for (const char* name : {"ClaimSave", "ClaimCancel"}) {
        QWidget* button = host.widgetOf(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(window->rect().contains(QRect(button->mapTo(window, QPoint()), button->size()))) << name;
    }
}

} // namespace
