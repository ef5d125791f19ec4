#include "gui/mainwindowhost.h"
#include "layoutcheck.h"
#include "gui/renderer.h"
#include "members/memberscreen.h"
#include "receipts/receiptscreen.h"
#include "support/mainwindowfixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

/** The member screen on the main window, shown by the Qt renderer offscreen, over the demonstration data. */
class MemberScreenGui : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        data::ConnectionParams p = params();
        p.multiStatements = true;
        data::Connection loader(p);
        for (const char* file : {"01-shared.sql", "03-members.sql"}) {
            QFile f(QStringLiteral(BRANNOCK_SCHEMA_DIR "/seed/") + QLatin1String(file));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file;
            loader.execScript(QString::fromUtf8(f.readAll()));
        }
        // The pictures of the program folder, named as the installation names them.
        writePicture(testsupport::kProgramFolder + QStringLiteral("/DECEASED.BMP"), Qt::black);
        writePicture(testsupport::kProgramFolder + QStringLiteral("/cANCELLED.BMP"), Qt::red);

        signIn(params(), QStringLiteral("ann"), QStringLiteral("Head Office"));
        form.Members->loadCodeLists(form.db());
        form.get<ui::Panel>("Login").hide();
        form.Members->Members.show();
        form.Members->Members.bringToFront();
    }
};

TEST_F(MemberScreenGui, seeded_member_with_deceased_and_cancelled_dependants_grabs_to_a_png)
{
    gui::MainWindowHost host(form);
    host.show();
    members::MemberScreen& s = *form.Members;
    s.EditFind.type(QStringLiteral("00001002"));
    ASSERT_EQ(s.Ini.text(), "Anna");
    s.Pages.choose(s.DependantsTab);
    host.renderer().flush();
    QCoreApplication::processEvents();

    auto* grid = qobject_cast<QTableWidget*>(host.widgetOf(QStringLiteral("Depen")));
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(grid->isVisible());
    EXPECT_EQ(grid->item(1, 0)->text(), "Pieter");
    EXPECT_EQ(grid->item(2, 7)->text(), "CANCELLED");
    // The status cells of the deceased and the cancelled dependant carry their pictures; others do not.
    EXPECT_FALSE(grid->item(1, 7)->background().texture().isNull());
    EXPECT_FALSE(grid->item(2, 7)->background().texture().isNull());
    EXPECT_TRUE(grid->item(1, 6)->background().texture().isNull());

    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/memberscreen.png");
    const QPixmap px = host.grab();
    EXPECT_GE(px.width(), 787);
    EXPECT_TRUE(px.save(file)) << file.toStdString();
}

/** Shows what the model changed and grabs the window to a PNG beside the test program. */
void grabTo(gui::MainWindowHost& host, const QString& name)
{
    host.renderer().flush();
    QCoreApplication::processEvents();
    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/") + name + QStringLiteral(".png");
    EXPECT_TRUE(host.grab().save(file)) << file.toStdString();
}

TEST_F(MemberScreenGui, header_and_every_tab_show_their_controls_whole_and_apart)
{
    gui::MainWindowHost host(form);
    host.show();
    members::MemberScreen& s = *form.Members;
    // An active policy with an additional policy and a bank debit order; a
    // cash policy with alerts, post waiting and a second policy under its number.
    for (const QString& member : {QStringLiteral("00001001"), QStringLiteral("00001002")}) {
        SCOPED_TRACE(member.toStdString());
        s.EditFind.setText(QString());
        s.EditFind.type(member);
        ASSERT_TRUE(s.Pages.visible());
        for (ui::TabSheet* tab : s.Pages.pages()) {
            SCOPED_TRACE(tab->name().toStdString());
            s.Pages.choose(*tab);
            grabTo(host, QStringLiteral("memberscreen-%1-%2").arg(member, tab->caption().toLower()));
            // With the member's own texts in place, which the window's layout test does not see.
            for (ui::Control* c : std::initializer_list<ui::Control*>{&s.Members, &s.LookHist, tab})
                EXPECT_EQ(layoutcheck::lines(layoutcheck::faults(host.renderer(), *c)), "");
            for (ui::Panel* panel : {&s.PanDebit, &s.PanStop}) {
                if (tab == &s.AccountsTab && panel->visible()) {
                    EXPECT_EQ(layoutcheck::lines(layoutcheck::faults(host.renderer(), *panel)), "");
                }
            }
        }
    }
}

TEST_F(MemberScreenGui, receipt_panel_opens_over_the_receipts_grid_with_save_and_cancel_in_reach)
{
    gui::MainWindowHost host(form);
    host.show();
    members::MemberScreen& s = *form.Members;
    s.EditFind.type(QStringLiteral("00001002"));
    s.Pages.choose(s.ReceiptsTab);
    s.NewRec.click();
    ASSERT_TRUE(s.PanNewRec.visible());
    grabTo(host, QStringLiteral("receiptpanel"));

    // The receipt panel filled for the member opens over the receipts grid.
    layoutcheck::Exemptions overGrid;
    overGrid.overlays = QStringList{QStringLiteral("PanNewRec")};
    EXPECT_EQ(layoutcheck::lines(layoutcheck::faults(host.renderer(), s.ReceiptsTab, overGrid)), "");
    EXPECT_EQ(layoutcheck::lines(layoutcheck::faults(host.renderer(), s.PanNewRec)), "");
    // Save and Cancel lie inside the window, where the cashier can press them.
    QWidget* window = host.widgetOf(QStringLiteral("Members"));
    for (const char* button : {"SaveRec", "CancelRec"}) {
        QWidget* b = host.widgetOf(QString::fromLatin1(button));
        const QRect onScreen(b->mapTo(window, QPoint()), b->size());
        EXPECT_TRUE(window->rect().contains(onScreen)) << button;
    }
}

TEST_F(MemberScreenGui, member_search_shows_its_boxes_and_results_in_front_of_the_member_screen)
{
    int n = 0;
    for (const char* surname : {"Molefe", "Moloi", "Mothibi", "Motaung"})
        insert("lededata", {{"lidno", QStringLiteral("0000200%1").arg(++n)}, {"sur", surname}, {"ini", "Neo"},
                            {"status", "3"}, {"lidtipe", "1"}, {"branch", "Dravell"}});
    gui::MainWindowHost host(form);
    host.show();
    members::MemberScreen& s = *form.Members;
    members::SearchPanel& search = s.Search;
    s.SearchMem.click();
    ASSERT_TRUE(search.SearchPan.visible());
    EXPECT_EQ(s.Members.children().back(), &search.SearchPan) << "in front of the member screen";
    search.SearchSur.type(QStringLiteral("Mo"));
    search.SearchNow.click();
    ASSERT_EQ(search.SearchGrid.cell(0, 0), "Member No");
    QStringList found;
    for (int row = 1; row < search.SearchGrid.rowCount() && !search.SearchGrid.cell(0, row).isEmpty(); ++row)
        found << search.SearchGrid.cell(1, row);
    EXPECT_EQ(found.size(), 5) << found.join(", ").toStdString(); // the seeded Mokoena and the four above
    grabTo(host, QStringLiteral("membersearch"));

    for (const char* box : {"SearchId", "SearchSur", "SearchIni", "SearchBank", "SearchSal", "SearchMemno",
                            "SearchNow", "CloseSearch", "SearchGrid"})
        EXPECT_TRUE(host.widgetOf(QString::fromLatin1(box))->isVisible()) << box;
    EXPECT_EQ(layoutcheck::lines(layoutcheck::faults(host.renderer(), search.SearchPan)), "");
    // Every surname listed fits its column.
    auto* grid = qobject_cast<QTableWidget*>(host.widgetOf(QStringLiteral("SearchGrid")));
    for (const QString& surname : found)
        EXPECT_LE(grid->fontMetrics().horizontalAdvance(surname) + 6, grid->columnWidth(1)) << surname.toStdString();

    search.CloseSearch.click();
    EXPECT_FALSE(search.SearchPan.visible());
}

TEST_F(MemberScreenGui, leaving_a_wrong_id_number_on_the_new_member_form_shows_its_message)
{
    gui::MainWindowHost host(form);
    host.show();
    members::NewMemberForm& f = form.Members->NewMember;
    ASSERT_FALSE(f.PanNewMem.visible()) << "the form opens from Members > New only";
    f.PanNewMem.show();
    f.PanNewMem.bringToFront();

    // Leaving the number box runs the check: a wrong check digit.
    f.NId.focus();
    f.NId.type(QStringLiteral("8001015009088"));
    f.NMemNo.focus();
    ASSERT_TRUE(f.IdCheck.NewMemIdErr.visible());
    EXPECT_EQ(f.DOB.date(), QDate(1980, 1, 1));

    grabTo(host, QStringLiteral("memberscreen-newmember-idwrong"));
}

} // namespace
