// The branch application screen shown by the Qt renderer and grabbed to a
// PNG beside the test program: an applicant with three dependants and the
// first receipt's panel over the form.
#include "amendments/amendmentscreens.h"
#include "amendments/branchnewscreen.h"
#include "gui/mainwindowhost.h"
#include "layoutfaults.h"
#include "shell/tform1.h"
#include "support/mainwindowfixture.h"

#include <gtest/gtest.h>

namespace {

using guitest::grabTo;

// Fixture for a Lowveld operator with the clock held at 10 June 2026, 09:00, and one policy in
// generics, whose description the test also puts on the policy list.
class BranchNewGui : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        insert("generics", {{"GenGroupID", 33}, {"GenericID", 18}, {"GenericDescriptionENG", "Single 50"},
                            {"GenericDescriptionAFR", "50"}, {"BranchDesc", "Single 50"}});
        desktop.fakeClock().set(QDateTime(QDate(2026, 6, 10), QTime(9, 0)));
        signIn(params(), QStringLiteral("ann"), QStringLiteral("Lowveld"));
        form.get<ui::Panel>("Login").hide();
    }
};

TEST_F(BranchNewGui, three_dependants_and_the_receipt_panel_grab_to_a_png)
{
    gui::MainWindowHost host(form);
    host.show();
    amendments::BranchNewScreen& s = form.amendmentScreens->BranchNew;
    s.Brpol.setItems({QStringLiteral("Single 50")});
    // Dependant rows count from 1. The relation lists of all nine are filled by hand before the
    // form is opened, so that choosing by index works below.
    for (int n = 1; n <= 9; ++n)
        s.dependant(n).relation->setItems({QStringLiteral("SPOUSE"), QStringLiteral("Child")});
    form.get<ui::MenuItem>("BranchNew1").click();
    ASSERT_TRUE(s.BranchNew.visible());

    s.BrSur.type(QStringLiteral("Mokoena"));
    s.brfirst.type(QStringLiteral("Thabo"));
    s.brid.type(QStringLiteral("8001015009087"));
    s.Brpol.choose(QStringLiteral("Single 50"));
    s.ComboBox313.choose(QStringLiteral("Cash"));
    const char* names[] = {"Lerato", "Sipho", "Naledi"};
    // Row n takes names[n - 1]. The relation index is 0 (SPOUSE) for the first row and 1 (Child)
    // for the others; the gender index is 1 for row 2 alone.
    for (int n = 1; n <= 3; ++n) {
        const auto& r = s.dependant(n);
        r.surname->type(QStringLiteral("Mokoena"));
        r.surname->focus();
        r.firstNames->focus(); // leaving the surname brings the next row
        r.firstNames->type(QString::fromLatin1(names[n - 1]));
        r.relation->choose(n == 1 ? 0 : 1);
        r.gender->choose(n == 2 ? 1 : 0);
    }
    // Leaving the surname of row 3 must have brought row 4, although nothing is typed there.
    EXPECT_TRUE(s.dependant(4).surname->visible());
    s.DoNewRec.click();
    // Fatal, since the amount typed next and the layout check both need the receipt panel open.
    ASSERT_TRUE(s.NewMemRec.visible());
    s.NewAmPaid.type(QStringLiteral("150"));
    grabTo(host, QStringLiteral("branchnew-receipt"));
    // The streamed part is evaluated only when the expectation fails, so the second layoutFaults
    // call costs nothing on a pass and lists the faults otherwise.
    EXPECT_TRUE(guitest::layoutFaults(host, s.NewMemRec).isEmpty())
        << guitest::layoutFaults(host, s.NewMemRec).join(QStringLiteral("; ")).toStdString();
}

} // namespace
