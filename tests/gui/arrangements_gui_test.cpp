// The arrangements screen and the wizard's pages and side panels as the Qt
// renderer shows them: every control whole, inside its panel and apart from
// the others; a screenshot of each beside the test program.

#include "funerals/arrangementsscreen.h"
#include "layoutfaults.h"
#include "shell/welcomepanel.h"
#include "support/mainwindowfixture.h"

#include <QApplication>
#include <QFile>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using guitest::grabTo;
using guitest::layoutFaults;
using guitest::lines;

// Draws the main window through the Qt host, brings arrangement pages and panels to the front,
// saves screenshots and asks the layout checker for faults, where an empty text means none. The
// first fixture works without a database and shows controls by hand. The later ones insert rows or
// load seed scripts, sign in and then reach pages through menu handlers, buttons and grid cells;
// the last sends real mouse and key events to try Escape. They share one pattern: the form comes
// from the main window base, the login panel is hidden before the host draws, and the arrangements
// screen is reached through that form.
class ArrangementsGui : public testing::Test, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        // Nobody signs in here, so the login panel is put away by hand and the list is brought to
        // the front in its place.
        form.get<ui::Panel>("Login").hide();
        s.ViewArrange.show();
        s.ViewArrange.bringToFront();
    }

    /** The faults of a shown panel and of the group boxes on it. */
    QStringList faults(gui::MainWindowHost& host, const ui::Control& panel, const QStringList& overlays = {})
    {
        // The panel's own faults come first and those of its group boxes are added to the same
        // list, so one comparison with an empty text covers both. The overlays count for the panel
        // only; group boxes are checked without them.
        QStringList out = layoutFaults(host, panel, overlays);
        groupBoxFaults(host, panel, out);
        return out;
    }
    // Walks down the tree of children and appends to out. It goes on through controls that are not
    // group boxes, because a box may sit deeper inside another container. A hidden control ends
    // its branch, so a box below it is left out even if that box is itself marked visible.
    void groupBoxFaults(gui::MainWindowHost& host, const ui::Control& c, QStringList& out)
    {
        for (const ui::Control* ch : c.children()) {
            if (!ch->visible())
                continue;
            if (dynamic_cast<const ui::GroupBox*>(ch))
                out << layoutFaults(host, *ch);
            groupBoxFaults(host, *ch, out);
        }
    }

    // Bound after the base classes are built, so form already exists when it is read here.
    funerals::ArrangementsScreen& s = *form.Arrange;
};

TEST_F(ArrangementsGui, the_list_shows_its_windows_grid_and_buttons_apart)
{
    gui::MainWindowHost host(form);
    host.show();
    grabTo(host, QStringLiteral("arrangements-list"));
    EXPECT_EQ(lines(faults(host, s.ViewArrange)), "");
}

TEST_F(ArrangementsGui, each_wizard_page_empty_lies_over_the_list_tidy)
{
    gui::MainWindowHost host(form);
    host.show();
    const std::pair<ui::Panel*, const char*> pages[] = {{&s.pageOne.FunArr, "page1"},
                                                        {&s.transportPage.Panel19, "transport"},
                                                        {&s.cremationPage.Panel23, "cremation"},
                                                        {&s.pageTwo.FunArrP2, "page2"},
                                                        {&s.pageThree.FunArrP3, "page3"}};
    for (const auto& [page, png] : pages) {
        // EXPECT lets the loop go on after a fault, so the trace puts the page's name into each
        // failure message.
        SCOPED_TRACE(page->name().toStdString());
        page->show();
        page->bringToFront();
        grabTo(host, QStringLiteral("arrangements-") + QLatin1String(png));
        EXPECT_EQ(lines(faults(host, *page)), "");
        // Hidden again so that the next page is judged over the list and not over the page before
        // it.
        page->hide();
    }
}

TEST_F(ArrangementsGui, every_control_a_page_can_show_has_a_place_of_its_own)
{
    gui::MainWindowHost host(form);
    host.show();
    // What an operation shows: the hidden fields, notices, package boxes,
    // commissions, the sleep-out, the notes, the coffin list of a package.
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &s.pageOne.Label2003,     &s.pageOne.Label2617,       &s.pageOne.ComboBox259,
             &s.pageOne.Label2618,     &s.pageOne.Edit755,         &s.transportPage.Label1500,
             &s.tracker.Label1530,     &s.transportPage.Label1531, &s.transportPage.Label1664,
             &s.pageTwo.ComboBox189,   &s.pageTwo.Label2067,       &s.pageTwo.Label2612,
             &s.pageTwo.Edit168,       &s.pageTwo.CheckBox352,     &s.pageTwo.CheckBox353,
             &s.pageTwo.CheckBox354,   &s.pageTwo.Edit353,         &s.pageThree.Edit411,
             &s.pageThree.CheckBox541, &s.pageThree.CheckBox542,   &s.pageThree.RichEdit5,
             &s.pageThree.Button62,    &s.pageThree.Button353})
        c->show();
    // The extra controls were shown while their pages were still hidden, so each page now comes up
    // with them in place and the checker sees the fullest layout.
    for (ui::Panel* page : {&s.pageOne.FunArr, &s.transportPage.Panel19, &s.pageTwo.FunArrP2, &s.pageThree.FunArrP3}) {
        SCOPED_TRACE(page->name().toStdString());
        page->show();
        page->bringToFront();
        grabTo(host, QStringLiteral("arrangements-full-") + page->name().toLower());
        EXPECT_EQ(lines(faults(host, *page)), "");
        page->hide();
    }
    // The overlays open over their page.
    s.transportPage.Panel19.show();
    s.transportPage.Panel19.bringToFront();
    s.tracker.Panel101.show();
    grabTo(host, QStringLiteral("arrangements-panel101"));
    EXPECT_EQ(lines(faults(host, s.tracker.Panel101)), "");
    // Panel101 is still open over Panel19 and is meant to cover part of it, so it is passed by
    // name as an overlay. The line above checks the overlay itself, this one the page below it.
    EXPECT_EQ(lines(faults(host, s.transportPage.Panel19, {QStringLiteral("Panel101")})), "");
    s.pageThree.FunArrP3.show();
    // Page 3 has to come forward before DevProb does: the last one brought to the front lies on
    // top, and the warning is to be seen over its page.
    s.pageThree.FunArrP3.bringToFront();
    s.deviceWarning.DevProb.show();
    s.deviceWarning.DevProb.bringToFront();
    grabTo(host, QStringLiteral("arrangements-devprob"));
    EXPECT_EQ(lines(faults(host, s.deviceWarning.DevProb)), "");
}

TEST_F(ArrangementsGui, each_side_panel_opens_tidy_inside_the_screen)
{
    gui::MainWindowHost host(form);
    host.show();
    const std::initializer_list<ui::Panel*> panels = {&s.transfers.Panel72,    &s.workshop.Panel140,
                                                      &s.authCancel.Panel20,   &s.management.Panel59,
                                                      &s.specialCoffin.Panel34, &s.planner.Panel132};
    for (ui::Panel* p : panels) {
        SCOPED_TRACE(p->name().toStdString());
        p->show();
        p->bringToFront();
        grabTo(host, QStringLiteral("arrangements-") + p->name().toLower());
        QWidget* w = host.renderer().widget(*p);
        // A widget's geometry is given in its parent's coordinates, so it can be compared directly
        // with the parent's rect, which starts at 0,0. A panel that sticks out on one side fails
        // even if its own contents are tidy.
        EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry()));
        EXPECT_EQ(lines(faults(host, *p)), "");
        p->hide();
    }
}

/** The list as the run command's demonstration database shows it. */
class ArrangementsSeedGui : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be asked
        // for here before the connection parameters are used.
        if (HasFatalFailure())
            return;
        data::ConnectionParams p = params();
        // Each seed file is sent as one text holding many statements, which a connection must
        // allow explicitly. The flag is set on a local copy of the parameters and serves the
        // loader alone; the sign-in below takes fresh ones from params().
        p.multiStatements = true;
        data::Connection loader(p);
        for (const char* file : {"01-shared.sql", "03-members.sql", "09-funerals.sql"}) {
            QFile f(QStringLiteral(BRANNOCK_SCHEMA_DIR "/seed/") + QLatin1String(file));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file;
            loader.execScript(QString::fromUtf8(f.readAll()));
        }
        signIn(params(), QStringLiteral("ann"), QStringLiteral("Head Office"));
        form.get<ui::Panel>("Login").hide();
        // The seed dates its funerals from the server's day.
        data::Query now(db(), QStringLiteral("SELECT NOW() AS n"));
        now.open();
        // The fake clock takes the server's time, so the screen's idea of today agrees with the
        // day the seed counted from. With another day the rows could fall outside the weeks the
        // list shows.
        desktop.fakeClock().set(now.field("n").asDateTime());
    }
};

TEST_F(ArrangementsSeedGui, the_list_shows_the_coming_weeks_arrangements_of_both_branches)
{
    gui::MainWindowHost host(form);
    host.show();
    funerals::ArrangementsScreen& s = *form.Arrange;
    s.ViewArrangements1Click();
    ASSERT_TRUE(s.ViewArrange.visible());
    QStringList branches;
    // Cells are addressed column first, then row. Row 0 is skipped as the heading, and an empty
    // first column marks the end of the filled rows, since the grid may have more rows than
    // entries.
    for (int r = 1; r < s.list.FunGrid.rowCount() && !s.list.FunGrid.cell(0, r).isEmpty(); ++r)
        branches << s.list.FunGrid.cell(1, r);
    // Only the set of branches matters, not how many rows each has or how they are ordered, so
    // repeats are dropped and the names sorted before the comparison.
    branches.removeDuplicates();
    branches.sort();
    EXPECT_EQ(branches, (QStringList{"Dravell", "Korvash"}));
    grabTo(host, QStringLiteral("arrangements-list-seed"));
    s.list.NextAll.click();
    grabTo(host, QStringLiteral("arrangements-list-seed-future"));
}

TEST_F(ArrangementsSeedGui, a_stored_arrangement_opened_from_the_list_shows_its_pages_tidy)
{
    gui::MainWindowHost host(form);
    host.show();
    funerals::ArrangementsScreen& s = *form.Arrange;
    s.ViewArrangements1Click();
    s.list.NextAll.click();
    // Without a filled first row there would be nothing to open, so the test stops here and not
    // with a misleading failure on page 1.
    ASSERT_FALSE(s.list.FunGrid.cell(0, 1).isEmpty());
    // Selecting a cell in column 7 of the first data row is what opens the arrangement; the two
    // checks below confirm that page 1 came up with a name on it.
    s.list.FunGrid.selectCell(7, 1);
    ASSERT_TRUE(s.pageOne.FunArr.visible());
    EXPECT_FALSE(s.pageOne.FunName.text().isEmpty());
    for (ui::Panel* page : {&s.pageOne.FunArr, &s.pageTwo.FunArrP2, &s.pageThree.FunArrP3}) {
        SCOPED_TRACE(page->name().toStdString());
        page->show();
        // The pages are not hidden between rounds here. Each is raised over the one before, so the
        // order of this loop decides what lies beneath a page in its screenshot.
        page->bringToFront();
        grabTo(host, QStringLiteral("arrangements-opened-") + page->name().toLower());
        EXPECT_EQ(lines(layoutFaults(host, *page)), "");
    }
}

TEST_F(ArrangementsSeedGui, a_mouse_click_on_the_first_row_of_the_list_opens_that_arrangement)
{
    gui::MainWindowHost host(form);
    host.show();
    funerals::ArrangementsScreen& s = *form.Arrange;
    s.ViewArrangements1Click();
    s.list.NextAll.click();
    // The click below aims at real widget positions, so pending changes must reach the Qt table
    // and its events must run before a cell is measured.
    host.renderer().flush();
    QCoreApplication::processEvents();
    const QString name = s.list.FunGrid.cell(0, 1);
    ASSERT_FALSE(name.isEmpty());
    auto* grid = qobject_cast<QTableWidget*>(host.widgetOf(QStringLiteral("FunGrid")));
    ASSERT_NE(grid, nullptr);
    // The Qt model takes row first and column second, the reverse of the grid's own cell(0, 1)
    // above. Both mean the first column of the first data row.
    const QRect cell = grid->visualRect(grid->model()->index(1, 0));
    // visualRect answers in viewport coordinates. A cell scrolled out of view would still give a
    // rectangle, but a click at its centre would miss the table.
    ASSERT_TRUE(grid->viewport()->rect().contains(cell.center()));
    // The click goes to the viewport and not to the table widget, because a Qt item view receives
    // its mouse events there.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QCoreApplication::processEvents();
    ASSERT_TRUE(s.pageOne.FunArr.visible());
    EXPECT_FALSE(s.pageOne.FunName.text().isEmpty());
}

/** The branch planner over a week of one branch, authorised rows black and the others red. */
class PlannerGui : public testsupport::DbTest, protected testsupport::MainWindow
{
};

TEST_F(PlannerGui, the_planner_shows_a_branchs_legs_whole_in_red_and_black)
{
    ASSERT_FALSE(HasFatalFailure());
    signIn(params(), QStringLiteral("Ann"), QStringLiteral("Head Office"));
    form.get<ui::Panel>("Login").hide();
    const auto at = [](int day, int hour, int minute) { return QDateTime(QDate(2024, 3, day), QTime(hour, minute)); };
    // This arrangement has three journeys, MortToHome, HomeToChurch and ChurchToGrave, and is the
    // only one of the three with an authno. The other two have a ChurchToGrave alone, which makes
    // five legs in all.
    insert("funeral", {{"DecName", "Thandi Mokoena"}, {"Branch", "Korvash"}, {"LowerDate", at(16, 11, 0)},
                       {"authno", "104"}, {"bodytag", "Ko0001234"}, {"cofupname", "Casket Royal Mahogany"},
                       {"VehReg", "KV 12 GP"}, {"LowerPlace", "LD3"}, {"fundrv", "Sipho Ndlovu"},
                       {"funass", "Jabu Khumalo"}, {"MortToHome", "2024/3/15 15:0"}, {"tohomeest", "12"},
                       {"HomeToChurch", "2024/3/16 8:30"}, {"toShuEst", "8"}, {"ChurchToGrave", at(16, 10, 15)},
                       {"toGraEst", "25"}});
    insert("funeral", {{"DecName", "Pieter van der Merwe"}, {"Branch", "Korvash"}, {"LowerDate", at(18, 9, 0)},
                       {"bodytag", "Ko0001240"}, {"Coffin", "Flat Lid Pine"}, {"VehReg", "KV 40 GP"},
                       {"fundrv", "Sipho Ndlovu"}, {"ChurchToGrave", at(18, 8, 0)}, {"toGraEst", "140"}});
    insert("funeral", {{"DecName", "Grace Dube"}, {"Branch", "Korvash"}, {"LowerDate", at(20, 12, 0)},
                       {"Coffin", "Casket - Dome"}, {"ChurchToGrave", at(20, 11, 0)}});

    gui::MainWindowHost host(form);
    host.show();
    funerals::ArrangementsScreen& s = *form.Arrange;
    s.ViewArrangements1Click();
    s.list.Button330.click();
    s.planner.CheckBox450.setChecked(true);
    s.planner.ComboBox148.choose(QStringLiteral("Korvash"));
    // Five legs and the heading row: 3 + 1 + 1 + 1 = 6. Row 1 belongs to the authorised
    // arrangement and is black; row 5 belongs to one without an authno and is red.
    ASSERT_EQ(s.planner.sg101.rowCount(), 6);
    ASSERT_EQ(s.planner.sg101.cellStyle(4, 1).fontColour, ui::colour::Black);
    ASSERT_EQ(s.planner.sg101.cellStyle(4, 5).fontColour, ui::colour::Red);
    grabTo(host, QStringLiteral("arrangements-planner"));
    EXPECT_EQ(lines(layoutFaults(host, s.planner.Panel132)), "");
    auto* grid = qobject_cast<QTableWidget*>(host.renderer().widget(s.planner.sg101));
    ASSERT_TRUE(grid);
    EXPECT_TRUE(grid->isColumnHidden(0));
    // The same two cells as above, now read from the Qt table to show that the colours reach the
    // widget. The indexes are turned round: item(5, 4) is row 5, column 4, which the grid calls
    // cell (4, 5).
    EXPECT_EQ(grid->item(5, 4)->foreground().color(), QColor(Qt::red));
    EXPECT_EQ(grid->item(1, 4)->foreground().color(), QColor(Qt::black));
}

/** Page 1 of a new arrangement as a lookup by the deceased's identity number fills it. */
class ArrangementsLookupGui : public testsupport::DbTest, protected testsupport::MainWindow
{
};

TEST_F(ArrangementsLookupGui, page_one_filled_by_a_lookup_shows_every_field_whole)
{
    ASSERT_FALSE(HasFatalFailure());
    signIn(params(), QStringLiteral("Ann"), QStringLiteral("Korvash"));
    form.get<ui::Panel>("Login").hide();
    form.Welcome->Label2693.setCaption(QStringLiteral("VLM"));
    form.edition = shell::Edition::Dorsql6;
    funerals::ArrangementsScreen& s = *form.Arrange;
    s.pageOne.FunTipe.addItem(QStringLiteral("VLM Policy"));
    // This row and the body row below carry the same idno that is later typed into FunId, and that
    // number is what the lookup has to go by. The name expected on the page is ini and sur joined:
    // "T J" and "Mokoena" give "T J Mokoena".
    insert("lededata", {{"lidno", "00004321"}, {"idno", "6501015800081"}, {"status", "3"}, {"ini", "T J"},
                        {"sur", "Mokoena"}, {"sex", "2"}, {"lidtipe", "39"}, {"betmet", "3"}});
    insert("body", {{"bodytag", "Ko0000042"}, {"idno", "6501015800081"}, {"branch", "Korvash"}});

    gui::MainWindowHost host(form);
    host.show();
    s.ViewArrange.show();
    s.list.NewFunButton.click();
    s.pageOne.FunId.type(QStringLiteral("6501015800081"));
    // Focus leaves FunId once the number is complete, as it would for an operator who goes on to
    // the next field, before the reporter's details are typed.
    s.pageOne.ReportName.focus();
    s.pageOne.ReportName.type(QStringLiteral("Lerato Mokoena"));
    s.pageOne.ReportRel.type(QStringLiteral("Daughter"));
    s.pageOne.ReportPhone.type(QStringLiteral("0821234567"));
    // These stop the test if the lookup filled nothing; an empty page would pass the layout check
    // without proving that the filled fields fit.
    ASSERT_EQ(s.pageOne.FunName.text(), "T J Mokoena");
    ASSERT_EQ(s.pageOne.PolTipe.text(), "Golden");
    grabTo(host, QStringLiteral("arrangements-page1-lookup"));
    EXPECT_EQ(lines(layoutFaults(host, s.pageOne.FunArr)), "");
    EXPECT_EQ(lines(layoutFaults(host, s.pageOne.GroupBox1)), "");

    // A refused page: its red captions still fit.
    s.pageOne.ReportPhone.type(QStringLiteral("08"));
    s.pageOne.NextP1.click();
    // The red caption proves that Next refused the two-digit phone number, so the screenshot shows
    // the refused state and not the page as it was before.
    ASSERT_EQ(s.pageOne.ReportPhoneCaption.fontColour(), ui::colour::Red);
    grabTo(host, QStringLiteral("arrangements-page1-refused"));
}

/** Page 3 as page 2's Next builds it: an itemised arrangement and a package deal. */
class ArrangementsPageThreeGui : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        signIn(params(), QStringLiteral("Ann"), QStringLiteral("Head Office"));
        form.get<ui::Panel>("Login").hide();
        form.Welcome->Label2693.setCaption(QStringLiteral("VLM"));
        form.edition = shell::Edition::Dorsql6;
        desktop.fakeClock().set(QDateTime(QDate(2024, 5, 11), QTime(10, 0)));
        // The funinv of this branch is the number that page 3 is expected to show as InvNo,
        // leading zeros included, so it is kept as text.
        insert("branch", {{"branchname", "Korvash"}, {"funinv", "00417"}});
        // The two stock items differ in description, so a test can tell by item number whether
        // page 3 offers only the stock of the coffin chosen on page 2.
        insert("stockitem", {{"itemnr", "C-101"}, {"description", "Casket - Dome"}, {"branch", "Korvash"},
                             {"daterec", QDate(2024, 2, 1)}});
        insert("stockitem", {{"itemnr", "F-7"}, {"description", "Foil Coffin - 3Tier"}, {"branch", "Korvash"},
                             {"daterec", QDate(2024, 3, 9)}});
        s.Arrangements1Click();
        // Page 1 is filled directly and swapped for page 2 by hand, so its own Next and the checks
        // behind it play no part. The tests start on page 2 and press only that page's Next.
        s.pageOne.FunBranch.setText(QStringLiteral("Korvash"));
        s.pageOne.FunName.setText(QStringLiteral("T J Mokoena"));
        s.pageOne.FunTipe.setText(QStringLiteral("Cash Funeral"));
        s.pageOne.FunArr.hide();
        s.pageTwo.FunArrP2.show();
        s.pageTwo.FunArrP2.bringToFront();
    }

    funerals::ArrangementsScreen& s = *form.Arrange;
};

TEST_F(ArrangementsPageThreeGui, an_itemised_page_three_shows_its_totals_whole)
{
    gui::MainWindowHost host(form);
    host.show();
    s.pageOne.PolTipe.setText(QStringLiteral("Economy"));
    s.pageOne.FunValue.setText(QStringLiteral("9000"));
    s.pageTwo.Coffin.setText(QStringLiteral("Casket - Dome"));
    // Only the first entry names std::pair; the braces after it take their type from it. Some
    // amounts have cents and some do not, as an operator may type them.
    for (auto [box, amount] : {std::pair{&s.pageTwo.CoffinAm, "12500.00"},
                               {&s.pageTwo.TentAm, "1200"},
                               {&s.pageTwo.GrocMonAm, "1500"},
                               {&s.pageTwo.FlowerAm, "450.00"},
                               {&s.pageThree.Edit406, "14000.00"}})
        box->setText(QString::fromLatin1(amount));
    s.pageThree.AuthNo.setText(QStringLiteral("123456"));
    // Next builds page 3 from what the earlier pages hold, so the coffin, the amounts and the
    // policy type must be set before this click.
    s.pageTwo.NextP2.click();
    s.pageThree.CheckBox441.click();
    ASSERT_TRUE(s.pageThree.FunArrP3.visible());
    ASSERT_EQ(s.pageThree.InvNo.text(), "00417");
    // Only C-101 is described as "Casket - Dome", the coffin set above; F-7 is a different coffin
    // and must not be offered.
    ASSERT_EQ(s.pageThree.ComboBox236.items(), QStringList{"C-101"});
    s.pageThree.ComboBox236.setItemIndex(0);
    grabTo(host, QStringLiteral("arrangements-page3-itemised"));
    EXPECT_EQ(lines(layoutFaults(host, s.pageThree.FunArrP3)), "");
}

TEST_F(ArrangementsPageThreeGui, a_package_page_three_shows_its_options_and_total_whole)
{
    gui::MainWindowHost host(form);
    host.show();
    s.pageOne.ComboBox259.show();
    s.pageOne.ComboBox259.setItems({"Not a package deal", "Adult Foil 3 Tier"});
    // Index 1 takes the package, since entry 0 stands for no package deal. The coffin then comes
    // from ComboBox189 and not from the Coffin box that the itemised test fills.
    s.pageOne.ComboBox259.setItemIndex(1);
    s.pageTwo.ComboBox189.show();
    s.pageTwo.ComboBox189.setItems({"Foil Coffin - 3Tier"});
    s.pageTwo.ComboBox189.setItemIndex(0);
    s.transportPage.Edit194.setText(QStringLiteral("850"));
    s.pageTwo.NextP2.click();
    ASSERT_TRUE(s.pageThree.FunArrP3.visible());
    // The comparison takes in the spaces between the word and the amount, so a change in the
    // caption's padding fails here as well as a change in the sum.
    ASSERT_EQ(s.pageThree.Total.caption(), "Total      R 4650.00");
    ASSERT_EQ(s.pageThree.ComboBox236.items(), QStringList{"F-7"});
    grabTo(host, QStringLiteral("arrangements-page3-package"));
    EXPECT_EQ(lines(layoutFaults(host, s.pageThree.FunArrP3)), "");
}

} // namespace

// The fixture's unnamed namespace has been closed above, but its names stay visible to the end of
// this source file, so the test can still use it.
TEST_F(ArrangementsPageThreeGui, the_receipts_grid_lies_over_page_three_with_the_notes_and_sleep_out_whole)
{
    gui::MainWindowHost host(form);
    host.show();
    // Both receipts carry the decid that is put into FunId below, which ties them to this
    // arrangement. They differ in number, amount and user, so their rows can be told apart.
    for (auto [nr, amount, user] : {std::tuple{"501", "12500.00", "Ann"}, {"502", "250.00", "Bea Smith"}})
        insert("funrec", {{"RecNr", nr}, {"decid", "6501015800081"}, {"Amount", amount}, {"User", user},
                          {"DateMod", QDateTime(QDate(2024, 5, 3), QTime(10, 15))}});
    s.pageOne.PolTipe.setText(QStringLiteral("Economy"));
    s.pageTwo.Coffin.setText(QStringLiteral("Casket - Dome"));
    s.pageTwo.CoffinAm.setText(QStringLiteral("12500.00"));
    s.pageOne.FunId.setText(QStringLiteral("6501015800081"));
    s.pageTwo.NextP2.click();
    ASSERT_TRUE(s.pageThree.FunArrP3.visible());
    s.pageThree.CheckBox61.click();
    s.pageThree.RichEdit5.setLines({QStringLiteral("Family asks for the hymn at the graveside.")});
    s.pageThree.CheckBox371.click();
    s.pageThree.Edit411.show();
    s.pageThree.Edit411.setText(QStringLiteral("150.50"));
    grabTo(host, QStringLiteral("arrangements-page3-notes"));
    EXPECT_EQ(lines(layoutFaults(host, s.pageThree.FunArrP3)), "");

    // The button is enabled by hand, so this test says nothing about when the page itself would
    // allow it.
    s.pageThree.ViewRec.setEnabled(true);
    s.pageThree.ViewRec.click();
    ASSERT_TRUE(s.pageThree.FunRecGrid.visible());
    // Column 1, row 2: with the headings in row 0, the second receipt must follow the first, 501
    // and then 502.
    ASSERT_EQ(s.pageThree.FunRecGrid.cell(1, 2), "502");
    grabTo(host, QStringLiteral("arrangements-page3-receipts"));
    EXPECT_EQ(lines(layoutFaults(host, s.pageThree.FunArrP3, {QStringLiteral("FunRecGrid")})), "");
}

namespace {

/** A new arrangement started from the list, at a branch, in the real window. */
class ArrangementEscape : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        signIn(params(), QStringLiteral("Ann"), QStringLiteral("Korvash"));
        form.get<ui::Panel>("Login").hide();
        // The host is made after the sign-in and kept as a member, so that startNew and the tests
        // work on the same window.
        host = std::make_unique<gui::MainWindowHost>(form);
        host->show();
        // Qt reports a focus widget only for an active window. The tests send keys to
        // QApplication::focusWidget(), so the window is activated and its events are run before
        // they begin.
        host->activateWindow();
        s.ViewArrange.show();
        s.ViewArrange.bringToFront();
        QCoreApplication::processEvents();
    }

    // Presses the list's New button with a real mouse click, then flushes the renderer and runs
    // the events, so that the page and its focus are up to date for the caller. The list must be
    // in front, as SetUp and leaving an arrangement both bring about.
    void startNew()
    {
        QTest::mouseClick(host->widgetOf(QStringLiteral("NewFunButton")), Qt::LeftButton);
        host->renderer().flush();
        QCoreApplication::processEvents();
    }

    funerals::ArrangementsScreen& s = *form.Arrange;
    // Declared in the derived class, so it is destroyed before the base that owns the form it
    // draws.
    std::unique_ptr<gui::MainWindowHost> host;
};

TEST_F(ArrangementEscape, escape_on_a_changed_arrangement_asks_and_no_keeps_every_entry)
{
    startNew();
    ASSERT_TRUE(s.pageOne.FunArr.visible());
    // The deceased's name typed; Escape asks before anything is left.
    QWidget* name = host->widgetOf(QStringLiteral("FunName"));
    QTest::mouseClick(name, Qt::LeftButton);
    QTest::keyClicks(name, QStringLiteral("Thandi Nkosi-O'Brien"));
    // The answer must be set before Escape is pressed, because the question is put and answered
    // while that key is being handled.
    desktop.answerNo();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    host->renderer().flush();
    QCoreApplication::processEvents();
    const auto asked = desktop.messagesOf(ui::MessageKind::Question);
    ASSERT_EQ(asked.size(), 1U) << desktop.messages().size() << " messages; "
                                << desktop.errors().join('\n').toStdString();
    EXPECT_TRUE(asked[0].text.contains(QStringLiteral("without saving"))) << asked[0].text.toStdString();
    EXPECT_TRUE(s.pageOne.FunArr.visible()) << "No leaves the arrangement open";
    EXPECT_EQ(s.pageOne.FunName.text(), "Thandi Nkosi-O'Brien");
    // After No the operator must be able to type on at once, so focus has to be back in the field
    // where Escape was pressed.
    EXPECT_EQ(QApplication::focusWidget(), name);

    // Yes leaves it, as page 1's Cancel does.
    desktop.answerYes();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    host->renderer().flush();
    QCoreApplication::processEvents();
    // The count runs over the whole test: one question from the No round and one from this one.
    EXPECT_EQ(desktop.messagesOf(ui::MessageKind::Question).size(), 2U);
    EXPECT_FALSE(s.pageOne.FunArr.visible());
    EXPECT_EQ(QApplication::focusWidget(), host->widgetOf(QStringLiteral("NewFunButton")));

    // A new one left as it came: Escape leaves it without a question.
    startNew();
    ASSERT_TRUE(s.pageOne.FunArr.visible());
    // The pointer was fetched in the first round and is used again after the page was closed and
    // reopened, so the test relies on the renderer keeping the same widget.
    QTest::mouseClick(name, Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    host->renderer().flush();
    QCoreApplication::processEvents();
    EXPECT_FALSE(s.pageOne.FunArr.visible());
    // Still two, so this last Escape put no third question.
    EXPECT_EQ(desktop.messagesOf(ui::MessageKind::Question).size(), 2U);
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
}

// Enter typed on the question at once is its default "No": the new arrangement stays with its entries.
TEST_F(ArrangementEscape, escape_then_enter_keeps_the_new_arrangement)
{
    startNew();
    ASSERT_TRUE(s.pageOne.FunArr.visible());
    QWidget* name = host->widgetOf(QStringLiteral("FunName"));
    QTest::mouseClick(name, Qt::LeftButton);
    QTest::keyClicks(name, QStringLiteral("Thandi Nkosi-O'Brien"));
    desktop.answerEnter();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    host->renderer().flush();
    QCoreApplication::processEvents();
    const auto asked = desktop.messagesOf(ui::MessageKind::Question);
    ASSERT_EQ(asked.size(), 1U) << desktop.errorsText().toStdString();
    // enterPresses tells which button Enter would press, and answer which one was taken. Checking
    // both ties the result to the question's default and not merely to the fake's reply.
    EXPECT_EQ(asked[0].enterPresses, ui::Answer::No);
    EXPECT_EQ(asked[0].answer, ui::Answer::No);
    EXPECT_TRUE(s.pageOne.FunArr.visible()) << "Enter keeps the arrangement";
    EXPECT_EQ(s.pageOne.FunName.text(), "Thandi Nkosi-O'Brien");
}

TEST_F(ArrangementEscape, escape_on_the_transport_page_asks_for_what_page_one_holds)
{
    startNew();
    ASSERT_TRUE(s.pageOne.FunArr.visible());
    QWidget* reporter = host->widgetOf(QStringLiteral("ReportName"));
    QTest::mouseClick(reporter, Qt::LeftButton);
    QTest::keyClicks(reporter, QStringLiteral("Lerato Mokoena"));
    // The next page over page 1, nothing typed on it yet.
    s.transportPage.Panel19.show();
    // The page is raised by hand, so nothing has been entered on it. A question can then only come
    // from the reporter's name typed on page 1.
    s.transportPage.Panel19.bringToFront();
    host->renderer().flush();
    QCoreApplication::processEvents();
    QWidget* cancel = host->widgetOf(QStringLiteral("Button81"));
    ASSERT_TRUE(cancel && cancel->isVisible());
    // Escape has to start from a control on the transport page; left in ReportName, the focus
    // would only repeat the test of page 1.
    cancel->setFocus(Qt::TabFocusReason);
    desktop.answerNo();
    QTest::keyClick(cancel, Qt::Key_Escape);
    host->renderer().flush();
    QCoreApplication::processEvents();
    EXPECT_EQ(desktop.messagesOf(ui::MessageKind::Question).size(), 1U);
    EXPECT_TRUE(s.transportPage.Panel19.visible());
    EXPECT_EQ(s.pageOne.ReportName.text(), "Lerato Mokoena");
}

} // namespace
