/*
 * Checks the window's panels: where they stand, which are shown before a login, and what the
 * Welcome and wait panels hold. One helper compares the declared panels with the window's actual
 * children in both directions and returns readable lines, an empty list meaning agreement; another
 * counts the two sources separately. A sample screen lets a test add panels the way a subsystem
 * would, after which toplevel::place has to run before their positions hold. The remaining tests
 * read captions, glyphs and visibility from the controls themselves.
 */
#include "support/shellfixture.h"

#include "shell/pleasewait.h"
#include "shell/toplevelpanels.h"

#include <QRect>
#include <QSet>

using namespace shelltest;
namespace toplevel = shell::toplevel;

namespace {

/**
 * What is wrong with the window's top-level panels, one line a fault: each
 * declared panel (a shell::ScreenPanel or shell::DialogPanel) a direct child
 * of the window at its design place and hidden unless its row says shown, no
 * name twice, and no other top-level panel beside them.
 */
QStringList panelFaults(const ui::Form& form)
{
    // Faults pile up instead of stopping at the first, so one failing run names every panel to be
    // put right.
    QStringList faults;
    QSet<QString> names;
    const std::vector<shell::TopLevelPanel*> declared = toplevel::panels(form);
    for (const shell::TopLevelPanel* p : declared) {
        const toplevel::PanelInfo& row = p->row();
        const QString name = p->name();
        // Names are compared in lower case, so two that differ only in case count as one declared
        // twice.
        if (names.contains(name.toLower()))
            faults << name + QStringLiteral(" is declared twice");
        names.insert(name.toLower());
        if (p->parent() != &form)
            faults << name + QStringLiteral(" is not a top-level panel");
        const QRect at(p->left(), p->top(), p->width(), p->height());
        const QRect area(toplevel::ScreenLeft, toplevel::ScreenTop, toplevel::ScreenWidth, toplevel::ScreenHeight);
        // A screen must fill the area exactly, while a dialog's centre may be one pixel off,
        // because halving an odd difference rounds down. A 300 by 120 dialog has its centre at
        // 396, 254 and the 787 by 495 area at 397, 255.
        if (row.kind == toplevel::Kind::Screen) {
            if (at != area)
                faults << name + QStringLiteral(" is not over the working area");
        } else if (at.size() != QSize(row.width, row.height) || !area.contains(at)
                   || qAbs(at.center().x() - area.center().x()) > 1 || qAbs(at.center().y() - area.center().y()) > 1) {
            // Laid over the middle of the screen area at its design size.
            faults << name + QStringLiteral(" is not at its design size over the middle of the screens");
        }
        // Compares with the state at start, so the result is meaningful only before a test has
        // opened or closed a panel.
        if (p->visible() != row.visibleAtStart)
            faults << name + (row.visibleAtStart ? QStringLiteral(" is hidden") : QStringLiteral(" is shown"));
    }
    // The other direction: a plain panel has no row and is absent from the declared list, so the
    // loop above cannot see it. Children that are not panels, such as labels, are passed over.
    for (const ui::Control* c : form.children())
        if (dynamic_cast<const ui::Panel*>(c) && !dynamic_cast<const shell::TopLevelPanel*>(c))
            faults << c->name() + QStringLiteral(" is a top-level panel that declares no row: "
                                                 "make it a shell::ScreenPanel or a shell::DialogPanel");
    return faults;
}

/** The window's top-level panels counted: all of them, and the screens and dialogs among those declared. */
struct PanelCounts
{
    int topLevel = 0, screens = 0, dialogs = 0;
};

// topLevel comes from the window's children, the other two from the declared rows. The sums agree
// only if each panel has a row and each declared panel sits directly on the window.
PanelCounts countPanels(const ui::Form& form)
{
    PanelCounts n;
    for (const ui::Control* c : form.children())
        if (dynamic_cast<const ui::Panel*>(c))
            ++n.topLevel;
    // The conditional yields the counter itself, not a copy, so the increment lands in n. Whatever
    // is not a screen counts as a dialog.
    for (const shell::TopLevelPanel* p : toplevel::panels(form))
        ++(p->row().kind == toplevel::Kind::Screen ? n.screens : n.dialogs);
    return n;
}

/** A screen as a subsystem adds one: its screen panel and a dialog over it, each declared where it is made. */
struct NewScreen
{
    // Only the dialog states a size: a screen takes the whole working area when it is placed.
    explicit NewScreen(ui::Form& form)
        : screen(form, QStringLiteral("newscreen"))
        , dialog(form, QStringLiteral("newdialog"), 300, 120)
    {
    }
    // Members are built in the order they are declared, and the close button takes screen as its
    // parent, so screen must come before it.
    shell::ScreenPanel screen;
    ui::Button close{screen, QStringLiteral("newclose")};
    shell::DialogPanel dialog;
};

} // namespace

TEST_F(ShellTest, every_top_level_panel_is_declared_with_its_screen_and_stands_at_its_design_place)
{
    // Comparing the joined text with an empty string makes a failure print the faults themselves.
    EXPECT_EQ(panelFaults(form).join('\n').toStdString(), "");
    const PanelCounts n = countPanels(form);
    const std::size_t declared = toplevel::panels(form).size();
    EXPECT_EQ(std::size_t(n.screens + n.dialogs), declared);
    EXPECT_EQ(std::size_t(n.topLevel), declared);
    // Without these two an empty window would pass the equalities above with zero on both sides.
    EXPECT_GT(n.screens, 0);
    EXPECT_GT(n.dialogs, 0);
    // Looked up by type as well as by name, which pins the kind each of these panels was declared
    // with.
    for (const char* name : {"Login", "Welcome", "Members", "postbook", "PdfPan", "Lower", "opPanel"})
        EXPECT_NE(form.find<shell::ScreenPanel>(QString::fromLatin1(name)), nullptr) << name;
    for (const char* name : {"PleaseWait", "Panel211", "f9nr"})
        EXPECT_NE(form.find<shell::DialogPanel>(QString::fromLatin1(name)), nullptr) << name;
}

// A new screen declares its panels where it makes them; placing the window
// sets them out and the counts follow, with no number of the test edited.
TEST_F(ShellTest, a_new_screens_panels_are_placed_and_counted_from_their_own_rows)
{
    const PanelCounts before = countPanels(form);
    NewScreen added(form);
    // Has to follow the construction of the new screen: this call gives its panels their places,
    // and the fault check would report them otherwise.
    toplevel::place(form);
    EXPECT_EQ(panelFaults(form).join('\n').toStdString(), "");
    const PanelCounts after = countPanels(form);
    EXPECT_EQ(after.screens, before.screens + 1);
    EXPECT_EQ(after.dialogs, before.dialogs + 1);
    EXPECT_EQ(after.topLevel, before.topLevel + 2);
    EXPECT_EQ(QRect(added.screen.left(), added.screen.top(), added.screen.width(), added.screen.height()),
              QRect(4, 8, 787, 495));
    // Integer division rounds down: left is 4 + 487 / 2 = 247 and top is 8 + 375 / 2 = 195.
    EXPECT_EQ(QRect(added.dialog.left(), added.dialog.top(), added.dialog.width(), added.dialog.height()),
              QRect(4 + (787 - 300) / 2, 8 + (495 - 120) / 2, 300, 120));
    EXPECT_FALSE(added.screen.visible());
    EXPECT_FALSE(added.dialog.visible());

    // A top-level panel made as a plain panel has no row: the check names it.
    form.make<ui::Panel>(form, QStringLiteral("undeclared"));
    const QStringList faults = panelFaults(form);
    // Exactly one fault also shows that the two declared panels still raise none. ASSERT ends the
    // test here, since front() needs a list that is not empty.
    ASSERT_EQ(faults.size(), 1) << faults.join('\n').toStdString();
    EXPECT_TRUE(faults.front().startsWith(QStringLiteral("undeclared is a top-level panel that declares no row")));
}

TEST_F(ShellTest, before_login_only_three_panels_are_visible_with_the_login_screen_on_top)
{
    QStringList visible;
    for (ui::Control* c : form.children())
        if (dynamic_cast<ui::Panel*>(c) && c->visible())
            visible << c->name();
    // Sorted because the children come in the window's own order, which is not what this test is
    // about.
    visible.sort();
    EXPECT_EQ(visible, (QStringList{"ChangePass", "Login", "Welcome"}));
    EXPECT_EQ(top(), "Login");
    // No menu is attached until a login puts MainMenu1 there.
    EXPECT_EQ(form.menu(), nullptr);
    EXPECT_FALSE(button("BitBtn1").enabled()) << "Members opens only after a login";
    EXPECT_EQ(form.width(), 797);
    EXPECT_EQ(form.height(), 517);
}

TEST_F(ShellTest, welcome_panel_holds_twelve_launchers_in_three_rows_of_four_and_exit)
{
    const struct
    {
        const char* button;
        const char* caption;
        const char* glyph;
    } expected[] = {
        {"BitBtn1", "Members", "5.bmp"},       {"GoRepo", "Reports", "repo7.bmp"},
        {"BitBtn9", "Security", "secu2.bmp"},  {"BitBtn19", "Task Manager", "cal1.bmp"},
        {"GoFun", "Funerals", "gofun.bmp"},    {"BitBtn5", "Tombstones", "tomb3.bmp"},
        {"BitBtn16", "Bodies", "bod2.bmp"},    {"BitBtn15", "Assets", "asset1.bmp"},
        {"BitBtn2", "Sales", "sale1.bmp"},     {"GoStock", "Stock", "stock1.bmp"},
        {"BitBtn17", "Order Req", "ord1.bmp"}, {"BitBtn20", "Help", "help1.bmp"},
    };
    // The table is in reading order, and i turns a row of it into a place in the grid, so
    // reordering the table breaks the layout checks.
    int i = 0;
    for (const auto& e : expected) {
        const ui::BitBtn& b = button(e.button);
        EXPECT_EQ(b.caption(), e.caption);
        // Read from the launcher table, so this checks the file name and not a loaded picture.
        EXPECT_EQ(QString::fromLatin1(shell::WelcomePanel::launcher(e.button)->glyph), e.glyph);
        EXPECT_EQ(b.width(), 90);
        EXPECT_EQ(b.height(), 68);
        EXPECT_TRUE(b.glyphAbove());
        EXPECT_EQ(b.parent(), &panel("Welcome"));
        // Row by row, left to right.
        const ui::BitBtn& first = button(expected[(i / 4) * 4].button);
        // (i / 4) * 4 is the first button of the row. For i = 6, BitBtn16, that is index 4, GoFun:
        // the tops must match, BitBtn5 must lie to the left and BitBtn9, index 2, above.
        EXPECT_EQ(b.top(), first.top()) << e.button;
        if (i % 4 > 0) {
            EXPECT_GT(b.left(), button(expected[i - 1].button).left()) << e.button;
        }
        if (i >= 4) {
            EXPECT_GT(b.top(), button(expected[i - 4].button).top()) << e.button;
        }
        ++i;
    }
    EXPECT_EQ(button("BitBtn11").caption(), "Exit");
    for (const char* hidden : {"Label2692", "Label2693", "Label2694", "Label2695", "Edit822"})
        EXPECT_FALSE(form.findControl(QString::fromLatin1(hidden))->visible()) << hidden;
    EXPECT_EQ(form.get<ui::Label>("Label2602").caption(), "VLM");
    EXPECT_EQ(form.get<ui::Label>("Label2603").caption(), "INTRANET");
}

TEST_F(ShellTest, glyphs_load_from_the_program_folder_and_a_missing_one_fails)
{
    ASSERT_TRUE(QDir().mkpath(paths.programDir()));
    // Thirteen files: one for each of the twelve launchers and exit1.bmp.
    const QStringList files = {"5.bmp", "repo7.bmp", "secu2.bmp", "cal1.bmp", "gofun.bmp", "tomb3.bmp", "bod2.bmp",
                               "asset1.bmp", "sale1.bmp", "stock1.bmp", "ord1.bmp", "help1.bmp", "exit1.bmp"};
    for (const QString& f : files) {
        QFile file(paths.programDir() + "/" + f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Two bytes are no complete picture, so loading must not depend on decoding one. Each file
        // closes at the end of its turn, which puts it on disk before loadGlyphs runs.
        file.write("BM");
    }
    form.Welcome->loadGlyphs(paths);
    for (const shell::WelcomePanel::Launcher& l : shell::WelcomePanel::launchers())
        EXPECT_TRUE(form.Welcome->button(l).glyphFile().endsWith(QString::fromLatin1(l.glyph))) << l.button;

    // One missing file out of thirteen is enough for the whole load to throw.
    QFile::remove(paths.programDir() + "/help1.bmp");
    EXPECT_THROW(form.Welcome->loadGlyphs(paths), std::runtime_error);
}

TEST_F(ShellTest, wait_notice_shows_its_two_red_lines_and_hides_the_progress_lines)
{
    const shell::PleaseWaitPanel& w = *form.PleaseWait;
    EXPECT_EQ(w.updatingLine.caption(), "Updating Account :");
    EXPECT_EQ(w.waitLine.caption(), "Please Wait !");
    EXPECT_EQ(w.waitLine.fontColour(), ui::colour::Red);
    // Pointers, so that the loop looks at the panel's own labels. These lines have their captions
    // from the start and wait hidden.
    for (const ui::Label* l : {&w.checkLine, &w.prepareLine, &w.downloadLine, &w.doneLine})
        EXPECT_FALSE(l->visible()) << l->caption().toStdString();
    EXPECT_EQ(w.doneLine.caption(), "Done. Closing now ...");
    EXPECT_FALSE(w.Edit818.visible());
    EXPECT_FALSE(w.updateText.visible());
    // The notice itself is hidden too: the checks above read its parts without it being on screen.
    EXPECT_FALSE(w.PleaseWait.visible());
}
