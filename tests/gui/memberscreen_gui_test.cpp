/*
 * Drives the member screen and the panels that open over it through a real Qt window, and checks
 * that what the operator sees is whole, tidy and in step with the model. Each test builds a
 * `MainWindowHost` over the fixture's `form`, changes the model directly or sends mouse and key
 * events to the widgets, and then compares both sides. Model changes reach the widgets only after
 * a flush and a round of events, so `grabTo` or `settle` normally comes before a widget is
 * examined. Layout checks look only at the controls directly on the container they are given, so a
 * nested panel needs a check of its own. Panels meant to cover their siblings are named as
 * overlays when the parent is checked.
 */
#include "gui/mainwindowhost.h"
#include "layoutcheck.h"
#include "gui/renderer.h"
#include "layoutfaults.h"
#include "operatorinput.h"
#include "memberdocs/postregister.h"
#include "members/memberscreen.h"
#include "members/movements.h"
#include "receipts/paymentimportscreen.h"
#include "receipts/receiptscreen.h"
#include "receipts/receiptscreens.h"
#include "support/mainwindowfixture.h"
#include "support/memberscreenfixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using guitest::grabTo;
using guitest::layoutFaults;
using guitest::lines;

/** The member screen on the main window, shown by the Qt renderer offscreen, over the demonstration data. */
class MemberScreenGui : public testsupport::MemberScreenTest
{
protected:
    void beforeSignIn() override
    {
        // The pictures of the program folder, named as the installation names them.
        writePicture(testsupport::kProgramFolder + QStringLiteral("/DECEASED.BMP"), Qt::black);
        // The odd mix of capitals matters: where file names are case-sensitive, another spelling
        // would be another file.
        writePicture(testsupport::kProgramFolder + QStringLiteral("/cANCELLED.BMP"), Qt::red);
    }

    /** The window shown and Members > New chosen, as the operator opens the new member form. */
    members::NewMemberForm& openNewMember(gui::MainWindowHost& host)
    {
        // The window is shown and made active before the form opens, because Qt gives keyboard
        // focus only within an active window, and the callers go on to click and type.
        host.show();
        host.activateWindow();
        members::NewMemberForm& f = form.Members->NewMember;
        // The handler runs inside the dispatcher's `operatorInput`, as an operator's action would,
        // rather than as a bare call. `settle` then lets the widgets catch up before the caller
        // looks for them. The reference returned belongs to the fixture's `form`, not to `host`.
        desktop.dispatcher().operatorInput([&] { f.MemAddClick(); });
        guitest::settle(host);
        return f;
    }
};

// Goes from the member number to the painted cells: the number loads the member, the tab shows the
// grid, and the grid's items are then read from the Qt table itself.
TEST_F(MemberScreenGui, seeded_member_with_deceased_and_cancelled_dependants_grabs_to_a_png)
{
    // The host is a local of the test, so it is destroyed before the fixture's `form`, which it
    // shows.
    gui::MainWindowHost host(form);
    host.show();
    members::MemberScreen& s = *form.Members;
    s.EditFind.type(QStringLiteral("00001002"));
    // The initials prove that the member was loaded; without them the grid checks below would fail
    // for a misleading reason.
    ASSERT_EQ(s.Ini.text(), "Anna");
    s.Pages.choose(s.DependantsTab);
    // Brings the chosen tab and the grid's contents to the widgets; the table read below is the
    // widget, not the model.
    host.renderer().flush();
    QCoreApplication::processEvents();

    // The cast gives null both for a missing widget and for one of another type, so the assertion
    // after it covers the two cases before the pointer is used.
    auto* grid = qobject_cast<QTableWidget*>(host.widgetOf(QStringLiteral("Depen")));
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(grid->isVisible());
    // Qt's `item` takes the row first and then the column, the reverse of the model's
    // `cell(column, row)` used in the search tests. So (1, 0) is the first column of the first
    // dependant, below the headings in row 0.
    EXPECT_EQ(grid->item(1, 0)->text(), "Pieter");
    EXPECT_EQ(grid->item(2, 7)->text(), "CANCELLED");
    // The status cells of the deceased and the cancelled dependant carry their pictures; others do not.
    EXPECT_FALSE(grid->item(1, 7)->background().texture().isNull());
    EXPECT_FALSE(grid->item(2, 7)->background().texture().isNull());
    // Column 6 of the deceased dependant's row is the counter-check: the picture belongs to the
    // status cell in column 7, not to the whole row.
    EXPECT_TRUE(grid->item(1, 6)->background().texture().isNull());

    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/memberscreen.png");
    const QPixmap px = host.grab();
    EXPECT_GE(px.width(), 787);
    EXPECT_TRUE(px.save(file)) << file.toStdString();
}

// Every tab is visited for both members, and on each the header, `LookHist` and the tab itself are
// checked one by one.
TEST_F(MemberScreenGui, header_and_every_tab_show_their_controls_whole_and_apart)
{
    gui::MainWindowHost host(form);
    host.show();
    members::MemberScreen& s = *form.Members;
    // An active policy with an additional policy and a bank debit order; a
    // cash policy with alerts and post waiting.
    for (const QString& member : {QStringLiteral("00001001"), QStringLiteral("00001002")}) {
        // Adds the member's number to any failure message below; the trace inside the inner loop
        // adds the tab's name.
        SCOPED_TRACE(member.toStdString());
        // Empties the box so that the second pass does not start with the first member's number
        // still in it.
        s.EditFind.setText(QString());
        s.EditFind.type(member);
        // A failed assertion leaves the whole test, so the second member is then not tried either.
        ASSERT_TRUE(s.Pages.visible());
        for (ui::TabSheet* tab : s.Pages.pages()) {
            SCOPED_TRACE(tab->name().toStdString());
            s.Pages.choose(*tab);
            // The grab also flushes the renderer, so it has to come before the layout checks,
            // which measure the widgets. The pictures are named after both member and tab,
            // beginning with memberscreen-00001001- for the first member, so that no member
            // overwrites the other's.
            grabTo(host, QStringLiteral("memberscreen-%1-%2").arg(member, tab->caption().toLower()));
            // With the member's own texts in place, which the window's layout test does not see.
            for (ui::Control* c : std::initializer_list<ui::Control*>{&s.Members, &s.LookHist, tab})
                EXPECT_EQ(layoutcheck::lines(layoutcheck::faults(host.renderer(), *c)), "");
            // These two panels hold controls of their own, which the check of the tab does not
            // descend into. They are examined only on the accounts tab, and only when the member
            // shown makes them visible.
            for (ui::Panel* panel : {&s.PanDebit, &s.PanStop}) {
                if (tab == &s.AccountsTab && panel->visible()) {
                    EXPECT_EQ(layoutcheck::lines(layoutcheck::faults(host.renderer(), *panel)), "");
                }
            }
        }
    }
}

// Checks the receipts tab three ways: plain, with the receipt panel over it, and then with each of
// the smaller dialogs in turn.
TEST_F(MemberScreenGui, receipt_panel_opens_over_the_receipts_grid_with_save_and_cancel_in_reach)
{
    gui::MainWindowHost host(form);
    host.show();
    members::MemberScreen& s = *form.Members;
    receipts::ReceiptScreen& r = *form.Receipts;
    // The headings as the login writes them: each fits its column.
    s.Recs.setRowCells(0, {"Receipt Nr", "Date", "Amount", "Method", "Description", "Operator", "Paid Until",
                           "Card Used", "Declaration"});
    s.EditFind.type(QStringLiteral("00001002"));
    s.Pages.choose(s.ReceiptsTab);
    // No overlay is allowed yet: with the receipt panel closed, nothing on this tab may cover
    // anything else.
    EXPECT_EQ(layoutcheck::lines(layoutcheck::faults(host.renderer(), s.ReceiptsTab)), "");
    s.NewRec.click();
    ASSERT_TRUE(s.PanNewRec.visible());
    grabTo(host, QStringLiteral("receiptpanel"));

    // The receipt panel filled for the member opens over the receipts grid.
    layoutcheck::Exemptions overGrid;
    // `PanNewRec` is a sibling of the grid it covers, so the tab's check would report the overlap
    // unless it is named here. The exemption concerns the tab only; the panel's own controls are
    // checked separately afterwards.
    overGrid.overlays = QStringList{QStringLiteral("PanNewRec")};
    EXPECT_EQ(layoutcheck::lines(layoutcheck::faults(host.renderer(), s.ReceiptsTab, overGrid)), "");
    EXPECT_EQ(layoutcheck::lines(layoutcheck::faults(host.renderer(), s.PanNewRec)), "");
    // Save and Cancel lie inside the window, where the cashier can press them.
    QWidget* window = host.widgetOf(QStringLiteral("Members"));
    // `mapTo` turns the button's corner into coordinates of the `Members` widget, which has to be
    // an ancestor of the button. The whole rectangle must fit, so a button cut off at an edge
    // fails as well.
    for (const char* button : {"SaveRec", "CancelRec"}) {
        QWidget* b = host.widgetOf(QString::fromLatin1(button));
        const QRect onScreen(b->mapTo(window, QPoint()), b->size());
        EXPECT_TRUE(window->rect().contains(onScreen)) << button;
    }

    // The wrong-amount panel opens over the receipt panel; the others open
    // in its place. Each lies inside its parent and is tidy.
    receipts::ReceiptScreens& more = *form.receiptScreens;
    // Each panel is paired with the name of its picture. `AuthRec` must stay first, because it is
    // the only one examined with the receipt panel still open beneath it.
    const std::pair<ui::Panel*, const char*> dialogs[] = {
        {&r.AuthRec, "receiptpanel-wrongamount"}, {&r.Panel191, "receiptpanel-arrears"},
        {&s.Panel63, "receiptpanel-authorise"}, {&s.Panel98, "receiptpanel-problem"},
        {&more.History.RePrint, "receiptstab-reprint"}, {&s.RecLookUp, "receiptstab-lookup"},
        {&more.Cancellation.CanRect, "receiptstab-cancel"}, {&s.Panel124, "receiptstab-bankfees"}};
    for (const auto& [panel, png] : dialogs) {
        SCOPED_TRACE(panel->name().toStdString());
        // On the first pass the receipt panel stays. On the second, for `Panel191`, it is still
        // visible and is cancelled; later passes find it closed and skip the click.
        if (panel != &r.AuthRec && s.PanNewRec.visible())
            r.CancelRec.click();
        // The panels are shown directly instead of through the actions that open them, so this
        // loop tests their place and layout, not the way they are reached.
        panel->show();
        panel->bringToFront();
        grabTo(host, QString::fromLatin1(png));
        QWidget* w = host.widgetOf(panel->name());
        // A widget's geometry is given in its parent's coordinates, so it can be compared with the
        // parent's `rect()` without any mapping.
        EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry()));
        EXPECT_EQ(lines(layoutFaults(host, form, *w)), "");
        // Hidden again so that it does not lie over, or show in the picture of, the next panel.
        panel->hide();
    }
}

// No number is typed into `EditFind` here, so the lookup has to open without a member loaded.
TEST_F(MemberScreenGui, receipt_lookup_opens_from_the_menu_over_the_screen_with_no_member_shown)
{
    gui::MainWindowHost host(form);
    host.show();
    members::MemberScreen& s = *form.Members;
    form.get<ui::MenuItem>("ReceiptLookup1").click();
    ASSERT_TRUE(s.RecLookUp.showing());
    grabTo(host, QStringLiteral("memberscreen-receiptlookup"));
    QWidget* w = host.widgetOf(QStringLiteral("RecLookUp"));
    ASSERT_TRUE(w->isVisible());
    EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry()));
    EXPECT_EQ(lines(layoutFaults(host, form, *w)), "");
    layoutcheck::Exemptions overTabs;
    // The lookup covers part of the header it opens over, so it is named as an overlay when
    // `Members` is checked; its own controls were checked just before without any exemption.
    overTabs.overlays = QStringList{QStringLiteral("RecLookUp")};
    EXPECT_EQ(layoutcheck::lines(layoutcheck::faults(host.renderer(), s.Members, overTabs)), "");
}

// Two panels in one run: the import panel in its busiest state, then the grid that starting the
// import opens on the member screen.
TEST_F(MemberScreenGui, payment_import_panel_and_the_account_name_grid_open_tidy_over_the_screen)
{
    gui::MainWindowHost host(form);
    host.show();
    receipts::PaymentImportScreen& p = *form.PaymentImport;
    p.ImportDebitOrder1Click();
    p.ImportFile.setText(QStringLiteral("c:\\imports\\debits.txt"));
    p.ImportTipe.choose(QStringLiteral("Debit Order Rejections"));
    // The bar and both labels are made visible by hand, since hidden controls take no part in the
    // layout check. Position 40 gives the bar something to paint.
    p.Probar1.show(); // as during a run, with both labels in their places
    p.Probar1.setPosition(40);
    p.Label368.show();
    p.Label367.show();
    grabTo(host, QStringLiteral("paymentimport"));
    QWidget* panel = host.widgetOf(QStringLiteral("Import"));
    EXPECT_TRUE(panel->parentWidget()->rect().contains(panel->geometry()));
    EXPECT_EQ(lines(layoutFaults(host, form, *panel)), "");

    // The mode is switched before the start, and the start is what brings up `UpdatePan`, a panel
    // of the member screen and not of the import screen.
    p.UpdateMode.toggle();
    p.StartImport.click(); // a missing file: the grid with its headings only
    ASSERT_TRUE(form.Members->UpdatePan.visible());
    grabTo(host, QStringLiteral("paymentimport-updatepan"));
    QWidget* grid = host.widgetOf(QStringLiteral("UpdatePan"));
    EXPECT_TRUE(grid->parentWidget()->rect().contains(grid->geometry()));
    EXPECT_EQ(lines(layoutFaults(host, form, *grid)), "");
}

// Follows a search from its button to the listed surnames, checking the model's order and cells
// first and the widgets' visibility and widths afterwards.
TEST_F(MemberScreenGui, member_search_shows_its_boxes_and_results_in_front_of_the_member_screen)
{
    int n = 0;
    // The counter is raised before use, so the four members get the numbers 00002001 to 00002004.
    // They are inserted before the search runs, and all four surnames begin with the "Mo" searched
    // for.
    for (const char* surname : {"Molefe", "Moloi", "Mothibi", "Motaung"})
        insert("lededata", {{"lidno", QStringLiteral("0000200%1").arg(++n)}, {"sur", surname}, {"ini", "Neo"},
                            {"status", "3"}, {"lidtipe", "1"}, {"branch", "Dravell"}});
    gui::MainWindowHost host(form);
    host.show();
    members::MemberScreen& s = *form.Members;
    members::SearchPanel& search = s.Search;
    s.SearchMem.click();
    ASSERT_TRUE(search.SearchPan.visible());
    // The last child of a container is the one drawn in front, so the panel must have become the
    // last.
    EXPECT_EQ(s.Members.children().back(), &search.SearchPan) << "in front of the member screen";
    search.SearchSur.type(QStringLiteral("Mo"));
    search.SearchNow.click();
    ASSERT_EQ(search.SearchGrid.cell(0, 0), "Member No");
    QStringList found;
    // Row 0 holds the headings, so counting starts at 1. It stops at the first row without a
    // member number or at the end of the grid, whichever comes first. Column 0 is the number,
    // column 1 the surname.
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
    // Six pixels are added to the text's width for the space around it: a surname 60 pixels wide
    // needs a column of at least 66.
    for (const QString& surname : found)
        EXPECT_LE(grid->fontMetrics().horizontalAdvance(surname) + 6, grid->columnWidth(1)) << surname.toStdString();

    search.CloseSearch.click();
    EXPECT_FALSE(search.SearchPan.visible());
}

// Each pass repeats the whole search, because opening a member closes the search panel.
TEST_F(MemberScreenGui, a_mouse_click_on_any_result_row_opens_that_member_the_first_row_too)
{
    // Together with the seeded Mokoena this makes two matches for "Mo", so that row 2 exists as
    // well as row 1.
    insert("lededata", {{"lidno", "00002001"}, {"sur", "Molefe"}, {"ini", "Neo"}, {"status", "3"}, {"lidtipe", "1"},
                        {"branch", "Dravell"}});
    gui::MainWindowHost host(form);
    host.show();
    members::MemberScreen& s = *form.Members;
    members::SearchPanel& search = s.Search;
    // The first result row is the grid's current row when the results come:
    // a click on it must still open its member.
    for (int row : {1, 2, 1}) {
        SCOPED_TRACE(row);
        s.SearchMem.click();
        search.SearchSur.type(QStringLiteral("Mo"));
        search.SearchNow.click();
        // The click below goes to a place on the painted grid, so the results must have reached
        // the widget first.
        host.renderer().flush();
        QCoreApplication::processEvents();
        auto* grid = qobject_cast<QTableWidget*>(host.widgetOf(QStringLiteral("SearchGrid")));
        ASSERT_NE(grid, nullptr);
        ASSERT_TRUE(grid->isVisible());
        // Read before the click, while the results are still on show, to be compared with the
        // member box afterwards.
        const QString number = search.SearchGrid.cell(0, row);
        ASSERT_FALSE(number.isEmpty());
        // `visualRect` answers in the viewport's coordinates, which is why the click is sent to
        // the viewport and not to the grid. The row must also be scrolled into view, or the point
        // would lie outside it; the assertion that follows makes sure of that.
        const QRect cell = grid->visualRect(grid->model()->index(row, 1));
        ASSERT_TRUE(grid->viewport()->rect().contains(cell.center()));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QCoreApplication::processEvents();
        EXPECT_FALSE(search.SearchPan.visible());
        EXPECT_EQ(s.EditFind.text(), number);
    }
}

// The form is opened directly and worked through the model's own focus and typing; no mouse or key
// events are sent to widgets.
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
    // Moving the focus to another box is what leaves `NId` and so sets off the check.
    f.NMemNo.focus();
    ASSERT_TRUE(f.IdCheck.NewMemIdErr.visible());
    // The birth date is filled in although the number is refused: its first six digits, 800101,
    // give 1 January 1980.
    EXPECT_EQ(f.DOB.date(), QDate(1980, 1, 1));

    grabTo(host, QStringLiteral("memberscreen-newmember-idwrong"));
}

// The identity number box takes digits only, 13 at most: a letter O typed
// for a nought is not taken. The form's heading stands beside the number box.
TEST_F(MemberScreenGui, the_new_member_id_box_takes_no_letter_and_the_heading_stands_beside_the_number)
{
    gui::MainWindowHost host(form);
    members::NewMemberForm& f = openNewMember(host);
    ASSERT_TRUE(f.PanNewMem.visible());
    EXPECT_STREQ(f.NId.kind(), "MaskEdit");
    auto* id = qobject_cast<QLineEdit*>(host.widgetOf(QStringLiteral("NId")));
    ASSERT_NE(id, nullptr);
    QTest::mouseClick(id, Qt::LeftButton);
    // Fourteen keys are sent, with the letter in ninth place. Dropping it leaves 8001015090871,
    // exactly the 13 digits the box holds, so the refused letter must not use up a place or stop
    // the digits after it.
    QTest::keyClicks(id, QStringLiteral("80010150O90871"));
    guitest::settle(host);
    EXPECT_EQ(f.NId.value(), QStringLiteral("8001015090871")) << "the letter dropped, 13 digits kept";
    // The line above reads the model's value; this one reads what the box actually displays, mask
    // included.
    EXPECT_FALSE(id->displayText().contains(QLatin1Char('O'))) << id->displayText().toStdString();

    // The heading is found by its caption among the panel's direct children; if several labels
    // carried that text, the last would be taken.
    const ui::Label* heading = nullptr;
    for (const ui::Control* c : f.PanNewMem.children())
        if (auto* l = dynamic_cast<const ui::Label*>(c); l && l->caption() == QLatin1String("Add New Member"))
            heading = l;
    ASSERT_NE(heading, nullptr);
    EXPECT_TRUE(heading->visible());
    EXPECT_EQ(heading->top(), f.NMemNo.top());
    // The label's right edge must end before the box begins; merely touching it fails.
    EXPECT_LT(heading->left() + heading->width(), f.NMemNo.left()) << "left of the number box";
    EXPECT_EQ(layoutcheck::lines(layoutcheck::faults(host.renderer(), f.PanNewMem)), "");
    grabTo(host, QStringLiteral("memberscreen-newmember"));
}

// Escape on the new member form with the initials typed asks; Enter on that
// question is its default "No": the form stays with what was typed.
TEST_F(MemberScreenGui, escape_then_enter_on_the_new_member_form_keeps_what_was_typed)
{
    gui::MainWindowHost host(form);
    members::NewMemberForm& f = openNewMember(host);
    ASSERT_TRUE(f.PanNewMem.visible());
    QWidget* initials = host.widgetOf(QStringLiteral("NInit"));
    ASSERT_NE(initials, nullptr);
    QTest::mouseClick(initials, Qt::LeftButton);
    QTest::keyClicks(initials, QStringLiteral("Zanele O'Neil-Mokoena"));
    // The reply has to be arranged before the key that raises the question. It stands for pressing
    // Enter, so the outcome depends on the question's default button and not on an answer chosen
    // by the test.
    desktop.answerEnter();
    // Sent to whichever widget has the focus, as a keyboard would, and not to the initials box by
    // name.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    guitest::settle(host);
    const auto asked = desktop.messagesOf(ui::MessageKind::Question);
    // Exactly one question is expected; on failure the desktop's collected errors are printed. The
    // size must be asserted before `asked[0]` is read.
    ASSERT_EQ(asked.size(), 1U) << desktop.errorsText().toStdString();
    EXPECT_TRUE(asked[0].text.contains(QStringLiteral("without saving"))) << asked[0].text.toStdString();
    EXPECT_EQ(asked[0].enterPresses, ui::Answer::No);
    EXPECT_TRUE(f.PanNewMem.visible()) << "Enter keeps the form";
    EXPECT_EQ(f.NInit.text(), QStringLiteral("Zanele O'Neil-Mokoena"));
    // Staying open is not enough: the operator must be able to type on in the same box.
    EXPECT_EQ(QApplication::focusWidget(), initials);
}

// Leaving `Id` with a wrong number shows "This ID Nr is not valid." every
// time, also after "Ok" kept the number: the question reminds the operator
// that it is still wrong. Another member shown takes the panel away.
TEST_F(MemberScreenGui, leaving_the_id_box_with_a_wrong_number_asks_every_time_until_another_member_is_shown)
{
    gui::MainWindowHost host(form);
    host.show();
    host.activateWindow();
    members::MemberScreen& s = *form.Members;
    // Here the number goes in through the widget, unlike the model's own `type` used in other
    // tests, so the later focus changes start from a true keyboard state.
    guitest::typeInto(host, QStringLiteral("EditFind"), QStringLiteral("00001001"));
    ASSERT_EQ(s.EditFind.text(), "00001001");
    auto* id = qobject_cast<QLineEdit*>(host.widgetOf(QStringLiteral("Id")));
    ASSERT_NE(id, nullptr);
    QWidget* panel = host.widgetOf(QStringLiteral("IdErr"));
    ASSERT_NE(panel, nullptr);
    // Leaves the box by Tab, as an operator does, and waits for the result. It is used once for
    // the first wrong entry and once in each round below, so the panel has to come up three times
    // in all.
    const auto leaveId = [&] {
        QTest::keyClick(id, Qt::Key_Tab);
        guitest::settle(host);
    };

    // A check digit wrong by one, typed over the member's number.
    QTest::mouseClick(id, Qt::LeftButton);
    // Selecting everything makes the new digits replace the member's number instead of being added
    // to it.
    id->selectAll();
    QTest::keyClicks(id, QStringLiteral("8001015009088"));
    leaveId();
    // The model's panel and its widget are checked separately, here and below, since either could
    // be right without the other.
    ASSERT_TRUE(s.IdCheck.IdErr.visible());
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(layoutcheck::lines(layoutcheck::faults(host.renderer(), s.IdCheck.IdErr)), "");
    grabTo(host, QStringLiteral("memberscreen-iderr"));

    // "Ok" keeps the number and puts the focus back into the box; leaving it again asks again, each time.
    for (int leave = 1; leave <= 2; ++leave) {
        SCOPED_TRACE(testing::Message() << "leaving the kept number, time " << leave);
        guitest::press(host, QStringLiteral("IdErrOk"));
        EXPECT_FALSE(panel->isVisible());
        // Asserted, because pressing Tab proves something about leaving the box only if the box
        // has the focus.
        ASSERT_EQ(QApplication::focusWidget(), id);
        EXPECT_EQ(id->text(), "8001015009088");
        leaveId();
        EXPECT_TRUE(s.IdCheck.IdErr.visible());
        EXPECT_TRUE(panel->isVisible());
    }

    // Another member shown by another screen while the panel is up (filing a document sets the member
    // box): the panel was about the member before and goes.
    desktop.dispatcher().operatorInput([&] { s.EditFind.setText(QStringLiteral("00001002")); });
    // The member change and the removal of the panel must both reach the widgets before `panel` is
    // examined.
    guitest::settle(host);
    ASSERT_EQ(s.Ini.text(), "Anna");
    EXPECT_FALSE(s.IdCheck.IdErr.visible());
    EXPECT_FALSE(panel->isVisible());
}

// Opens the additional policies dialog, its inner panel and then the policy history in turn,
// closing each before the next.
TEST_F(MemberScreenGui, additionals_dialog_and_policy_history_open_tidy)
{
    gui::MainWindowHost host(form);
    host.show();
    members::MemberScreen& s = *form.Members;
    members::AdditionalPolicies& a = s.Additionals;
    members::PolicyHistory& h = s.History;
    // Writes three movements for the member, alike except for their codes, before the member is
    // opened, so that the history has rows to show.
    for (const char* code : {"3", "2", "4"})
        members::WriteMovement(form.db(), {QString::fromLatin1(code), QStringLiteral("00001001"), QStringLiteral("3"),
                                           QStringLiteral("6"), QString(), QStringLiteral("2018/2/01"),
                                           QStringLiteral("ann"), QStringLiteral("150"), QStringLiteral("0")});
    s.EditFind.type(QStringLiteral("00001001"));
    ASSERT_TRUE(s.Pages.visible());
    grabTo(host, QStringLiteral("memberscreen-home-viewhistory"));
    EXPECT_EQ(lines(layoutFaults(host, form, *host.widgetOf(QStringLiteral("HomeTab")))), "");

    form.get<ui::MenuItem>("Additionals1").click();
    ASSERT_TRUE(a.Addpoly.visible());
    grabTo(host, QStringLiteral("additionals"));
    QWidget* dialog = host.widgetOf(QStringLiteral("Addpoly"));
    EXPECT_TRUE(dialog->parentWidget()->rect().contains(dialog->geometry()));
    EXPECT_EQ(lines(layoutFaults(host, form, *dialog)), "");
    a.AddAdd.click();
    a.PolToAdd.type(QStringLiteral("123"));
    a.AddAddPolNow.click();
    ASSERT_TRUE(a.Label431.visible());
    grabTo(host, QStringLiteral("additionals-add"));
    EXPECT_EQ(lines(layoutFaults(host, form, *host.widgetOf(QStringLiteral("AddPolNow")))), "");
    // The dialog is checked again with the inner panel open, this time allowing `AddPolNow` to
    // cover its siblings; the inner panel itself was checked just above.
    EXPECT_EQ(lines(layoutFaults(host, form, *dialog, {QStringLiteral("AddPolNow")})), "");
    // The inner panel is cancelled before the dialog around it is closed, so nothing of either
    // remains over the history.
    a.CancAddPol.click();
    a.CloseAdd.click();

    h.Button20.click();
    ASSERT_TRUE(s.ClientHist.visible());
    // Row 1 is the first below the headings; choosing it opens `Panel8`, whose controls then need
    // a check of their own.
    h.HistGrid.selectCell(0, 1);
    ASSERT_TRUE(h.Panel8.visible());
    grabTo(host, QStringLiteral("policyhistory"));
    QWidget* panel = host.widgetOf(QStringLiteral("ClientHist"));
    EXPECT_TRUE(panel->parentWidget()->rect().contains(panel->geometry()));
    EXPECT_EQ(lines(layoutFaults(host, form, *panel)), "");
    EXPECT_EQ(lines(layoutFaults(host, form, *host.widgetOf(QStringLiteral("Panel8")))), "");
}

TEST_F(MemberScreenGui, dependant_panel_and_question_open_tidy)
{
    gui::MainWindowHost host(form);
    host.show();
    members::MemberScreen& s = *form.Members;
    members::DependantsPanel& d = s.Dependants;
    s.EditFind.type(QStringLiteral("00001001"));
    s.Pages.choose(s.DependantsTab);
    s.AddDep.click();
    ASSERT_TRUE(s.NewDepen.visible());
    // Shown by hand so that the layout is also measured with this label in place.
    d.Label420.show();
    grabTo(host, QStringLiteral("memberscreen-newdependant"));
    EXPECT_EQ(lines(layoutFaults(host, form, *host.widgetOf(QStringLiteral("NewDepen")))), "");
    // The dependant panel is closed first, so that the question is grabbed and measured without
    // it.
    d.ExitAddDepen.click();

    d.PanAskDepen.show();
    d.PanAskDepen.bringToFront();
    grabTo(host, QStringLiteral("memberscreen-askdependants"));
    EXPECT_EQ(lines(layoutFaults(host, form, *host.widgetOf(QStringLiteral("PanAskDepen")))), "");
}

// Walks through the post panels in the order they open from one another, closing them on the way.
TEST_F(MemberScreenGui, post_send_client_post_and_the_hand_over_open_tidy_on_the_home_tab)
{
    gui::MainWindowHost host(form);
    host.show();
    members::MemberScreen& s = *form.Members;
    memberdocs::PostRegister& p = *form.Post;
    // The item is inserted before the member is chosen, so it is already there when the screen
    // reads the post. It was sent on 3 February 2024 and carries 9 February as both its received
    // and form-back dates.
    insert("postsend", {{"lidno", "00001002"}, {"whatsend", "Policy Owner Notification of New Underwriter"},
                        {"sendby", "System Attendant"}, {"recby", "ann"}, {"formback", "System Scan"},
                        {"datesend", QDateTime(QDate(2024, 2, 3), QTime(9, 0))},
                        {"recdate", QDateTime(QDate(2024, 2, 9), QTime(9, 0))},
                        {"formbackdate", QDateTime(QDate(2024, 2, 9), QTime(9, 0))}});
    s.EditFind.type(QStringLiteral("00001002"));
    ASSERT_TRUE(s.SendPostNw.visible());
    s.SendPostNw.click();
    ASSERT_TRUE(s.Panel47.visible());
    grabTo(host, QStringLiteral("memberscreen-postsend"));
    EXPECT_EQ(lines(layoutFaults(host, form, *host.widgetOf(QStringLiteral("Panel47")))), "");

    // The item sent by the system attendant, not yet scanned (the server lists it first).
    form.login.SecureString = testsupport::rightsWithout({});
    // Column 8 of row 1, the first row below the headings. Choosing this cell for the unscanned
    // item is what opens `Panel85`.
    p.sg29.selectCell(8, 1);
    ASSERT_TRUE(p.Panel85.visible());
    grabTo(host, QStringLiteral("memberscreen-postback"));
    EXPECT_EQ(lines(layoutFaults(host, form, *host.widgetOf(QStringLiteral("Panel85")))), "");
    // The two panels are closed from the inside out before the client post is opened from the home
    // tab.
    p.Button180.click();
    p.CanLetSend.click();

    s.Label1269.click();
    ASSERT_TRUE(s.Panel48.visible());
    grabTo(host, QStringLiteral("memberscreen-clientpost"));
    EXPECT_EQ(lines(layoutFaults(host, form, *host.widgetOf(QStringLiteral("Panel48")))), "");
    p.Label1274.click();
    ASSERT_TRUE(s.Panel12.visible());
    grabTo(host, QStringLiteral("memberscreen-posthandover"));
    EXPECT_EQ(lines(layoutFaults(host, form, *host.widgetOf(QStringLiteral("Panel12")))), "");
    p.Button370.click();

    s.Pages.choose(s.ReceiptsTab);
    // Each panel is shown, checked and hidden before the next, so the two are never on show
    // together.
    for (ui::Panel* panel : {&s.Panel134, &s.Panel135}) {
        SCOPED_TRACE(panel->name().toStdString());
        panel->show();
        panel->bringToFront();
        EXPECT_EQ(lines(layoutFaults(host, form, *host.widgetOf(panel->name()))), "");
        panel->hide();
    }
}

TEST_F(MemberScreenGui, authorisation_number_screens_show_their_numbers_whole)
{
    gui::MainWindowHost host(form);
    host.show();
    receipts::AuthNumberScreens& a = form.receiptScreens->AuthNumbers;
    // Both of these screens are opened three times over, while `NewMemberAge1Click` below runs
    // once.
    for (int opening = 0; opening < 3; ++opening) {
        a.WrongPayment1Click();
        a.BankfeesAuth1Click();
    }
    a.NewMemberAge1Click();
    for (ui::Panel* panel : {&a.paywrong, &a.bankfees, &a.Panel202}) {
        SCOPED_TRACE(panel->name().toStdString());
        // Leaves exactly one of the three panels visible on each pass, so that none is grabbed or
        // measured with another over it.
        for (ui::Panel* other : {&a.paywrong, &a.bankfees, &a.Panel202})
            other->setVisible(other == panel);
        panel->bringToFront();
        grabTo(host, QStringLiteral("authnumbers-") + panel->name().toLower());
        EXPECT_EQ(lines(layoutFaults(host, form, *host.widgetOf(panel->name()))), "");
    }
    // The last pass leaves `Panel202` on show and the other two hidden, and the group box is
    // checked in that state.
    EXPECT_EQ(lines(layoutFaults(host, form, *host.widgetOf(QStringLiteral("GroupBox63")))), "");
}

} // namespace
