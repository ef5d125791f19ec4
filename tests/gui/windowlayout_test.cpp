// One layout check over the whole main window: every panel, tab sheet,
// group box and dialog panel found by walking the control tree is shown with
// all its own controls and checked, and grabbed to a PNG under "layout/" in
// the build folder for a reviewer to look at.

#include "app/displaylayout.h"
#include "gui/mainwindowhost.h"
#include "gui/renderer.h"
#include "layoutcheck.h"
#include "support/mainwindowfixture.h"
#include "ui/ui.h"

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

/**
 * What the Parts place over other controls by design, although it is shown
 * when its screen is built (child panels hidden then are dialogs that open
 * over their screen and need no entry), and the messages that take turns in
 * one place.
 */
const QStringList ByDesignOverlays = {
    "Image3",       // the image viewer's picture fills the panel, over its caption
    "StoneRecGrid", // a tombstone's receipt list, laid over its detail page while it shows
    "Panel78",      // the task list, laid over the task manager's view boxes while it shows
};
const std::vector<QStringList> OneAtATime = {
    {"Label2692", "Label2693", "Label2694", "Label2695"}, // Welcome: the install's name, telephone and fax
    {"Label1904", "Label1905"},                           // Login: "Loading." or "Connecting :"
    {"RelNow", "okpass"},                                 // release a login, or reset its password
    {"SecRelDone", "SecRelNotLogged"},                    // "Done !" or "Not logged on !"
    {"ComboBox76", "Label1546"},                          // the grocery money, and its value as loaded (never shown)
    {"FunCom", "FunRecGrid"},                             // an arrangement's comments, or its receipts
    {"Memo33", "Memo34"},                                 // a banking's notes, or the note being written
    {"Edit734", "ComboBox246"},                           // a dependant's new detail, typed or chosen
    {"Edit735", "ComboBox244"},                           // a main member's new detail, typed or chosen
    {"VehGrid", "ScGrid"},                                // the vehicle list, or the repatriation trips over it
    {"StockGrid", "StockGridAll"},                        // the stock list, or a row's movements over it
    {"OrdGrid", "OrdStock"},                              // an order request's lines, and the stock list kept under them (never shown)
    {"sg21", "sg22", "sg25"},                             // the vehicle register's battery, tyre or service due list
    {"sg71", "sg72"},                                     // the CV register of a branch, or of head office
    {"RichEdit19", "RichEdit24"},                         // a task's note log, or the note being written over it
    {"sg34", "sg35"},                                     // the trips not completed, or the completed view in their place
    {"RichEdit26", "RichEdit27"},                         // a diary entry's note log, or the note being written over it
    // A diary invitee's response: shown read-only, or in a box to answer.
    {"Label2941", "ComboBox402"}, {"Label2942", "ComboBox403"}, {"Label2943", "ComboBox404"},
    {"Label2944", "ComboBox405"}, {"Label2945", "ComboBox406"}, {"Label2946", "ComboBox407"},
    {"Label2947", "ComboBox408"}, {"Label2948", "ComboBox409"}, {"Label2949", "ComboBox410"},
    {"Label2950", "ComboBox411"},
};

/**
 * The panels that open over part of their screen while the operator goes on
 * using the rest of it: each covers a control whole or not at all.
 */
const QStringList Alongside = {
    "Panel78",  // the task list, over the view boxes
    "Panel178", // the task search, in front of the list it fills
    "Panel77",  // the new task form, over the list beside the calendar
};

/**
 * The task marquee at its design place (56, 496, 681 x 25) reaches 4 pixels
 * below the window's design client area, and in the enlarged layouts lies
 * over the screens' bottom edge: the window clips the empty lower edge of
 * its line, the text stays inside.
 */
const QStringList PastWindowEdge = {"ALScrollingText1"};
/**
 * The member screen's parts that the enlarged layouts give places reaching
 * 2 pixels past the standard screen's edge (984 x 650): the new-member panel
 * (top 42, 610 high) and the access notice (left 2, 984 wide).
 */
const QStringList PastPanelEdge = {"PanNewMem", "AccessDenied"};
/**
 * In the enlarged layouts the additional-policies dialog's ten rows (tops 48
 * to 237) run through its middle, where its caption is drawn; in the wide
 * layout the claim details and the tele-sales screen are wider than the
 * area their controls are placed in, and their middle falls among them.
 */
const QStringList CaptionUnderRows = {"Addpoly"};
const QStringList CaptionUnderWideScreens = {"ClaimDet", "Telesales"};

bool isContainer(const ui::Control& c)
{
    return dynamic_cast<const ui::Form*>(&c) || dynamic_cast<const ui::Panel*>(&c)
           || dynamic_cast<const ui::TabSheet*>(&c) || dynamic_cast<const ui::GroupBox*>(&c);
}

void collect(ui::Control& c, std::vector<ui::Control*>& into)
{
    if (isContainer(c))
        into.push_back(&c);
    for (ui::Control* ch : c.children())
        collect(*ch, into);
}

/**
 * Shows a container as an operator sees it when it is open: itself and every
 * parent up to the window shown and in front, each tab sheet on the way the
 * active page, and all its own controls shown. Puts everything back after.
 */
class Opened
{
public:
    explicit Opened(ui::Control& container)
    {
        std::vector<ui::Control*> chain;
        for (ui::Control* c = &container; c && !dynamic_cast<ui::Form*>(c); c = c->parent())
            chain.insert(chain.begin(), c);
        for (ui::Control* c : chain) {
            if (auto* sheet = dynamic_cast<ui::TabSheet*>(c)) {
                ui::PageControl& pages = sheet->pageControl();
                const bool tab = sheet->tabVisible();
                ui::TabSheet* active = pages.activePage();
                m_undo.push_back([sheet, &pages, tab, active] {
                    pages.setActivePage(active);
                    sheet->setTabVisible(tab);
                });
                sheet->setTabVisible(true);
                pages.setActivePage(sheet);
            } else {
                remember(*c);
                c->show();
                c->bringToFront();
            }
        }
        for (ui::Control* ch : container.children()) {
            if (dynamic_cast<ui::TabSheet*>(ch))
                continue;
            remember(*ch);
            ch->show();
        }
    }
    ~Opened()
    {
        for (auto it = m_undo.rbegin(); it != m_undo.rend(); ++it)
            (*it)();
    }
    Opened(const Opened&) = delete;
    Opened& operator=(const Opened&) = delete;

private:
    void remember(ui::Control& c)
    {
        const bool was = c.visible();
        m_undo.push_back([&c, was] { c.setVisible(was); });
    }
    std::vector<std::function<void()>> m_undo;
};

/** The program as its entry starts it, shown by the Qt renderer offscreen. */
class WindowLayout : public testing::Test, protected testsupport::StartedProgram
{
protected:
    WindowLayout()
    {
        start(testsupport::kProgramFolder, QDateTime(QDate(2024, 3, 15), QTime(8, 30)));
        host = std::make_unique<gui::MainWindowHost>(form());
        host->show();
        collect(form(), containers);
        allowed.overlays = ByDesignOverlays;
        allowed.oneAtATime = OneAtATime;
        allowed.pastWindowEdge = PastWindowEdge;
        allowed.pastPanelEdge = PastPanelEdge;
        allowed.alongside = Alongside;
        // Which child panels are dialogs: those hidden as the window is built.
        for (ui::Control* p : containers)
            for (ui::Control* c : p->children())
                if (!c->visible()) {
                    allowed.hiddenAtRest.insert(c);
                    if (dynamic_cast<ui::Panel*>(c) && !dynamic_cast<ui::Form*>(c->parent()))
                        allowed.dialogs.insert(c);
                }
    }

    /** The faults of one container opened, and its picture saved when pngFolder is given. */
    QStringList check(ui::Control& container, const QString& pngFolder = {})
    {
        Opened open(container);
        host->renderer().flush();
        QCoreApplication::processEvents();
        const QStringList found = layoutcheck::faults(host->renderer(), container, allowed);
        if (!pngFolder.isEmpty()) {
            const QString name = container.name().isEmpty() ? QString::fromLatin1(container.kind()) : container.name();
            EXPECT_TRUE(host->renderer().widget(container)->grab().save(pngFolder + QLatin1Char('/') + name + QStringLiteral(".png")))
                << name.toStdString();
        }
        return found;
    }

    std::unique_ptr<gui::MainWindowHost> host;
    std::vector<ui::Control*> containers;
    layoutcheck::Exemptions allowed;
};

/**
 * Every container at each display class: the design (800 x 600, where the
 * pictures go to "layout/"), the standard layout (1024 x 768 and 1280 x 1024,
 * pictured at the first) and the wide one (1920 x 1080), laid out as the
 * login lays the window out.
 */
class EveryDisplay : public WindowLayout, public testing::WithParamInterface<QSize>
{
};

TEST_P(EveryDisplay, every_panel_tab_sheet_and_dialog_holds_its_controls_whole_and_apart)
{
    const QSize display = GetParam();
    desktop.setDisplaySize(display);
    using app::displaylayout::DisplayClass;
    const DisplayClass cls = app::displaylayout::classOf(display);
    if (cls != DisplayClass::Design && cls != DisplayClass::ShortScreen)
        allowed.captionUnderControls = CaptionUnderRows;
    if (cls == DisplayClass::Wide)
        allowed.captionUnderControls << CaptionUnderWideScreens;
    // The enlarging step only: at 800 x 600 the design is checked (the
    // short-screen step squeezes three header boxes below their text's height by design).
    app::ApplyDisplayLayout(form(), 8, app::LayoutStep::Enlarge);
    const bool design = display == QSize(800, 600);
    // The standard class places every control at 1280 x 1024 as at 1024 x 768,
    // where it is pictured: checked again, not pictured twice (the pictures
    // are most of the test's time).
    const bool pictured = display != QSize(1280, 1024);
    const QString folder = QCoreApplication::applicationDirPath()
                           + (design ? QStringLiteral("/layout")
                                     : QStringLiteral("/layout-%1x%2").arg(display.width()).arg(display.height()));
    if (pictured) {
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
    }
    ASSERT_GT(containers.size(), 100u) << "the walk found the window's panels";

    QStringList all;
    for (ui::Control* c : containers)
        all << check(*c, pictured ? folder : QString());
    EXPECT_EQ(layoutcheck::lines(all), "") << all.size() << " faults";
}

INSTANTIATE_TEST_SUITE_P(DisplayClasses, EveryDisplay,
                         testing::Values(QSize(800, 600), QSize(1024, 768), QSize(1280, 1024), QSize(1920, 1080)),
                         [](const testing::TestParamInfo<QSize>& p) {
                             return std::to_string(p.param.width()) + "x" + std::to_string(p.param.height());
                         });

TEST_F(WindowLayout, a_control_moved_over_a_sibling_or_out_of_its_panel_fails_naming_both)
{
    auto& login = form().get<ui::Panel>(QStringLiteral("Login"));
    auto& enter = form().get<ui::Button>(QStringLiteral("GoIn"));
    auto& exit = form().get<ui::Button>(QStringLiteral("ExitProg"));
    ASSERT_EQ(layoutcheck::lines(check(login)), "");
    const QRect was(enter.left(), enter.top(), enter.width(), enter.height());

    // A broken copy of the login panel: "Enter" over "Exit", then outside the panel.
    enter.setBounds(exit.left() + 4, exit.top() + 2, was.width(), was.height());
    const QStringList over = check(login);
    enter.setBounds(login.width() - 10, was.top(), was.width(), was.height());
    const QStringList outside = check(login);
    enter.setBounds(was.left(), was.top(), was.width(), was.height());

    ASSERT_FALSE(over.isEmpty());
    EXPECT_TRUE(over.filter(QStringLiteral("GoIn")).filter(QStringLiteral("lies over ExitProg")).size() == 1
                || over.filter(QStringLiteral("ExitProg")).filter(QStringLiteral("lies over GoIn")).size() == 1)
        << layoutcheck::lines(over);
    EXPECT_EQ(over.filter(QStringLiteral("on Login")).size(), over.size()) << layoutcheck::lines(over);
    EXPECT_EQ(outside.filter(QRegularExpression(QStringLiteral("^GoIn .* reaches outside Login"))).size(), 1)
        << layoutcheck::lines(outside);
    EXPECT_EQ(outside.filter(QStringLiteral("Login (")).filter(QStringLiteral("too small for its controls")).size(), 1)
        << layoutcheck::lines(outside);
    EXPECT_EQ(layoutcheck::lines(check(login)), "") << "put back whole";
}

/**
 * Screens as the operator sees them when they open, laid out for a display:
 * each panel in front with the controls it shows at rest (and one page of it
 * shown where named), pictured under "screens-WxH/" for a reviewer and
 * checked as shown.
 */
class OpenedScreens : public WindowLayout
{
protected:
    struct Screen
    {
        QString panel;
        const char* page = nullptr;
    };

    QStringList picture(QSize display, const std::vector<Screen>& screens)
    {
        desktop.setDisplaySize(display);
        app::ApplyDisplayLayout(form(), 8, app::LayoutStep::Enlarge);
        const QString folder = QCoreApplication::applicationDirPath()
                               + QStringLiteral("/screens-%1x%2").arg(display.width()).arg(display.height());
        QDir(folder).removeRecursively();
        EXPECT_TRUE(QDir().mkpath(folder));
        QStringList all;
        for (const Screen& s : screens) {
            auto& panel = form().get<ui::Panel>(s.panel);
            ui::Control* page = s.page ? &form().get<ui::Control>(QString::fromLatin1(s.page)) : nullptr;
            const bool panelWas = panel.visible(), pageWas = page && page->visible();
            for (ui::Control* c : {static_cast<ui::Control*>(&panel), page})
                if (c) {
                    c->show();
                    c->bringToFront();
                }
            host->renderer().flush();
            QCoreApplication::processEvents();
            const QString file = s.panel + (page ? QLatin1Char('-') + page->name() : QString());
            EXPECT_TRUE(host->renderer().widget(form())->grab().save(folder + QLatin1Char('/') + file + QStringLiteral(".png")));
            all << layoutcheck::faults(host->renderer(), page ? *page : panel, allowed);
            if (page)
                page->setVisible(pageWas);
            panel.setVisible(panelWas);
        }
        return all;
    }
};

TEST_F(OpenedScreens, every_screen_at_the_standard_layout_is_pictured_whole)
{
    // The full-screen panels, and the dialogs and screens the menus open that keep their size.
    std::vector<Screen> screens;
    for (const QString& name : app::displaylayout::fullScreenPanels(form()))
        screens.push_back({name});
    for (const char* name : {"Addpoly", "Alert", "Verpan", "Panel92", "bankdates", "Panel202"})
        screens.push_back({name});
    EXPECT_EQ(layoutcheck::lines(picture({1024, 768}, screens)), "");
}

// The standard layout on the larger display: the same places in a larger
// window, each full-screen panel covering what lies beneath it.
TEST_F(OpenedScreens, every_screen_at_1280_by_1024_is_pictured_whole)
{
    std::vector<Screen> screens;
    for (const QString& name : app::displaylayout::fullScreenPanels(form()))
        screens.push_back({name});
    EXPECT_EQ(layoutcheck::lines(picture({1280, 1024}, screens)), "");
    // The password change opens over the login panel, which shows nowhere beside it.
    const auto rect = [this](const char* name) {
        const ui::Control& c = form().get<ui::Control>(QString::fromLatin1(name));
        return QRect(c.left(), c.top(), c.width(), c.height());
    };
    EXPECT_TRUE(rect("ChangePass").contains(rect("Login"))) << "the login panel lies whole under the password change";
}

TEST_F(OpenedScreens, the_member_arrangement_task_and_report_screens_at_the_wide_layout_are_pictured_whole)
{
    const QStringList faults = picture({1920, 1080}, {{"Members"}, {"ViewArrange", "FunArr"}, {"ViewArrange", "FunArrP2"},
                                                      {"ViewArrange", "FunArrP3"}, {"taskman"}, {"Report"}});
    EXPECT_EQ(layoutcheck::lines(faults), "");
}

} // namespace
