// Head office's application queue shown by the Qt renderer and grabbed to a
// PNG beside the test program: three applications listed and the status
// override open over the list.
#include "amendments/amendmentscreens.h"
#include "amendments/applicationqueue.h"
#include "amendments/branchnewscreen.h"
#include "gui/mainwindowhost.h"
#include "layoutfaults.h"
#include "shell/tform1.h"
#include "support/mainwindowfixture.h"

#include "members/memberscreen.h"
#include "members/newmemberform.h"

#include <QComboBox>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using guitest::grabTo;

// Shows head office's queue of branch applications in the Qt window and follows one application
// through to a saved policy. SetUp signs in at head office and stores three applications; the
// tests open the queue from its menu item, and the second adds a fourth application whose values
// are missing from the drop-down lists. Clicking that row fills the new member form, and the last
// checks read both the policy and the application's status from the database. Changes made in the
// form reach the widgets only after the renderer is flushed and Qt's events are processed, so the
// helpers and tests do both before they rely on the window.
class ApplicationQueueGui : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        desktop.fakeClock().set(QDateTime(QDate(2026, 6, 15), QTime(9, 0)));
        signIn(params(), QStringLiteral("anna"), QStringLiteral("Head Office"));
        // The login panel is hidden so that it does not appear in the grabbed picture.
        form.get<ui::Panel>("Login").hide();
        const struct
        {
            const char *surname, *names, *id, *plan, *status;
        } rows[] = {
            {"Mokoena", "Thabo Johannes", "8001015009087", "Economy", "Waiting"},
            {"Dlamini", "Zodwa", "7505050101084", "Luxury", "Busy"},
            {"van der Merwe", "Pieter", "6606065009080", "OldAge", "Waiting"},
        };
        // The rows share dates and amounts and differ in surname, plan and status, with one Busy
        // between two Waiting.
        for (const auto& r : rows)
            insert("branchmember", {{"SurName", r.surname}, {"FirstName", r.names}, {"IdNo", r.id},
                                    {"PolTipe", r.plan}, {"JoinDate", QDate(2026, 7, 1)}, {"Premium", "80"},
                                    {"Operator", "piet"}, {"AmountPaid", "160"}, {"Status", r.status},
                                    {"datemod", QDateTime(QDate(2026, 6, 12), QTime(9, 41, 7))}});
    }
};

TEST_F(ApplicationQueueGui, the_queue_with_the_override_grabs_to_a_png)
{
    gui::MainWindowHost host(form);
    host.show();
    form.get<ui::MenuItem>("NewMembers1").click();
    amendments::ApplicationQueue& q = form.BranchNewOpen->queue();
    ASSERT_TRUE(form.amendmentScreens->BranchNew.AccNewMem.visible());
    grabTo(host, QStringLiteral("applicationqueue"));
    // The check returns a list of faults, empty when the layout is in order; the second call only
    // puts them into the failure message.
    EXPECT_TRUE(guitest::layoutFaults(host, form.amendmentScreens->BranchNew.AccNewMem).isEmpty())
        << guitest::layoutFaults(host, form.amendmentScreens->BranchNew.AccNewMem).join(QStringLiteral("; ")).toStdString();

    q.OverRide.click();
    // The application is picked by its position and the status by its text.
    q.ComboBox5.choose(0);
    q.ComboBox12.choose(QStringLiteral("Rejected"));
    q.Memo36.type(QStringLiteral("No copy of the identity document."));
    grabTo(host, QStringLiteral("applicationqueue-override"));
    EXPECT_TRUE(guitest::layoutFaults(host, q.StatOverRide).isEmpty())
        << guitest::layoutFaults(host, q.StatOverRide).join(QStringLiteral("; ")).toStdString();
}

/** Clicks the queue's row of the application in the window. */
void clickApplication(gui::MainWindowHost& host, const QString& surname)
{
    // The rows must have reached the grid and been laid out before a cell's position can be asked
    // for.
    host.renderer().flush();
    QCoreApplication::processEvents();
    auto* grid = qobject_cast<QTableWidget*>(host.widgetOf(QStringLiteral("NewMemGrid")));
    // A failed ASSERT here leaves only this helper; the caller stops at its own check that the
    // form is visible.
    ASSERT_NE(grid, nullptr);
    // The search begins at row 1, and a cell without an item is passed over.
    for (int r = 1; r < grid->rowCount(); ++r)
        if (grid->item(r, 0) && grid->item(r, 0)->text() == surname) {
            // An item view takes its mouse events on the viewport, and visualItemRect() answers in
            // the viewport's coordinates.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(r, 0)).center());
            host.renderer().flush();
            QCoreApplication::processEvents();
            return;
        }
    FAIL() << surname.toStdString() << " is not listed";
}

/** What a drop-down box of the window shows. */
QString shown(gui::MainWindowHost& host, const char* box)
{
    auto* q = qobject_cast<QComboBox*>(host.widgetOf(QString::fromLatin1(box)));
    // A value that is not in the list leaves no current index, and the box then carries it as
    // placeholder text. "Brimhollow" is shown this way, since the list holds only "Head Office"
    // and "Korvash".
    return !q ? QStringLiteral("<no box>") : q->currentIndex() >= 0 ? q->currentText() : q->placeholderText();
}

TEST_F(ApplicationQueueGui, values_the_lists_do_not_hold_are_shown_as_the_branch_typed_them_and_saved)
{
    members::NewMemberForm& f = form.Members->NewMember;
    // The lists as login fills them: this database has no company "VLM" in its code list.
    f.NComp.setItems({"QUOREL", "Vlakte Begrafnis, Bpk."});
    f.NPol.setItems({"AA Plan A Economy", "BB Plan B Luxury", "DD Plan D Old Age"});
    f.NMarried.setItems({"MARRIED", "SINGLE", "WIDOWED", "DIVORCED"});
    f.NLang.setItems({"Afrikaans", "English"});
    f.NBetmet.setItems({"Cash", "Debit Order", "Stop Order"});
    f.NewBranch.setItems({"Head Office", "Korvash"});
    insert("branch", {{"branchname", "Head Office"}, {"nextmember", "5000"}});
    insert("branch", {{"branchname", "Korvash"}, {"nextmember", "1000"}});
    // The id is kept because the first application from SetUp has the same IdNo, so only tranid
    // tells the two apart at the end.
    const qint64 id = insert("branchmember", {{"SurName", "O'Connor-Ndlovu"}, {"FirstName", "Zoë"},
                                              {"IdNo", "8001015009087"}, {"PolTipe", "Economy"},
                                              {"JoinDate", QDate(2026, 7, 1)}, {"Operator", "piet"},
                                              {"Status", "Waiting"}, {"maingend", "Unknown"},
                                              {"married", "Separated"}, {"paymeth", "Staff Payment"},
                                              {"branch", "Brimhollow"},
                                              {"datemod", QDateTime(QDate(2026, 6, 12), QTime(9, 41, 7))}});
    gui::MainWindowHost host(form);
    host.show();
    form.get<ui::MenuItem>("NewMembers1").click();
    clickApplication(host, QStringLiteral("O'Connor-Ndlovu"));
    ASSERT_TRUE(f.PanNewMem.visible());
    EXPECT_EQ(shown(host, "Gend"), "Unknown");
    EXPECT_EQ(shown(host, "NMarried"), "Separated");
    EXPECT_EQ(shown(host, "NBetmet"), "Staff Payment");
    EXPECT_EQ(shown(host, "NewBranch"), "Brimhollow");
    EXPECT_EQ(shown(host, "NComp"), "VLM");
    // The form's own control must hold the value too, not just the widget that displays it.
    EXPECT_EQ(f.NewBranch.text(), "Brimhollow");
    grabTo(host, QStringLiteral("applicationqueue-typed-values"));

    // With a company and a payment method picked the policy is saved with the branch the application names.
    for (const char* box : {"NComp", "NBetmet"}) {
        // With nothing selected, the Down key moves to the first entry, which gives "QUOREL" and
        // "Cash".
        QWidget* q = host.widgetOf(QString::fromLatin1(box));
        q->setFocus();
        QTest::keyClick(q, Qt::Key_Down);
    }
    host.renderer().flush();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.NComp.text(), "QUOREL");
    EXPECT_EQ(f.NBetmet.text(), "Cash");
    // The branch was not touched and must still show the application's value after the other boxes
    // changed.
    EXPECT_EQ(shown(host, "NewBranch"), "Brimhollow");
    QTest::mouseClick(host.widgetOf(QStringLiteral("AddMem")), Qt::LeftButton);
    data::Query q(db(), "SELECT branch, troustat, sex FROM lededata WHERE idno = '8001015009087'");
    q.open();
    // If nothing was saved, the failure message lists the error boxes that were shown.
    ASSERT_FALSE(q.eof()) << desktop.errors().join("; ").toStdString();
    EXPECT_EQ(q.field("branch").asString(), "Brimhollow");
    // "Separated" and "Unknown" match no list entry, and the policy is stored with 0 in both
    // columns.
    EXPECT_EQ(q.field("troustat").asString(), "0");
    EXPECT_EQ(q.field("sex").asString(), "0");
    EXPECT_EQ(desktop.errors(), QStringList());
    data::Query st(db(), QStringLiteral("SELECT `Status` FROM branchmember WHERE tranid = %1").arg(id));
    st.open();
    // Saving the policy also moves the application on from "Waiting".
    EXPECT_EQ(st.field("Status").asString(), "Completed");
}

} // namespace
