#include "support/shellfixture.h"

#include "shell/pleasewait.h"
#include "shell/toplevelpanels.h"

#include <QRect>
#include <QSet>

using namespace shelltest;
namespace toplevel = shell::toplevel;

TEST_F(ShellTest, the_main_window_has_67_screen_and_19_dialog_panels_at_their_design_places)
{
    int screens = 0, dialogs = 0;
    QSet<QString> names;
    for (const toplevel::PanelInfo& info : toplevel::table()) {
        const QString name = QString::fromLatin1(info.name);
        names.insert(name.toLower());
        ui::Panel& p = form.get<ui::Panel>(name);
        EXPECT_EQ(p.parent(), &form) << info.name << " is not a top-level panel";
        if (info.kind == toplevel::Kind::Screen) {
            ++screens;
            EXPECT_EQ(QRect(p.left(), p.top(), p.width(), p.height()), QRect(4, 8, 787, 495)) << info.name;
        } else {
            ++dialogs;
            EXPECT_EQ(p.width(), info.width) << info.name;
            EXPECT_EQ(p.height(), info.height) << info.name;
            // Laid over the middle of the screen area.
            EXPECT_GE(p.left(), 4) << info.name;
            EXPECT_LE(p.left() + p.width(), 4 + 787) << info.name;
            EXPECT_GE(p.top(), 8) << info.name;
            EXPECT_LE(p.top() + p.height(), 8 + 495) << info.name;
        }
    }
    EXPECT_EQ(screens, 67);
    EXPECT_EQ(dialogs, 19);
    EXPECT_EQ(names.size(), 86) << "a panel is listed twice";

    // No other top-level panel exists beside the table's.
    int topLevel = 0;
    for (ui::Control* c : form.children())
        if (dynamic_cast<ui::Panel*>(c)) {
            ++topLevel;
            EXPECT_TRUE(names.contains(c->name().toLower())) << c->name().toStdString() << " is not in the table";
        }
    EXPECT_EQ(topLevel, 86);
}

TEST_F(ShellTest, before_login_only_three_panels_are_visible_with_the_login_screen_on_top)
{
    QStringList visible;
    for (ui::Control* c : form.children())
        if (dynamic_cast<ui::Panel*>(c) && c->visible())
            visible << c->name();
    visible.sort();
    EXPECT_EQ(visible, (QStringList{"ChangePass", "Login", "Welcome"}));
    EXPECT_EQ(top(), "Login");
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
    int i = 0;
    for (const auto& e : expected) {
        const ui::BitBtn& b = button(e.button);
        EXPECT_EQ(b.caption(), e.caption);
        EXPECT_EQ(QString::fromLatin1(shell::WelcomePanel::launcher(e.button)->glyph), e.glyph);
        EXPECT_EQ(b.width(), 90);
        EXPECT_EQ(b.height(), 68);
        EXPECT_TRUE(b.glyphAbove());
        EXPECT_EQ(b.parent(), &panel("Welcome"));
        // Row by row, left to right.
        const ui::BitBtn& first = button(expected[(i / 4) * 4].button);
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
    const QStringList files = {"5.bmp", "repo7.bmp", "secu2.bmp", "cal1.bmp", "gofun.bmp", "tomb3.bmp", "bod2.bmp",
                               "asset1.bmp", "sale1.bmp", "stock1.bmp", "ord1.bmp", "help1.bmp", "exit1.bmp"};
    for (const QString& f : files) {
        QFile file(paths.programDir() + "/" + f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("BM");
    }
    form.Welcome->loadGlyphs(paths);
    for (const shell::WelcomePanel::Launcher& l : shell::WelcomePanel::launchers())
        EXPECT_TRUE(form.Welcome->button(l).glyphFile().endsWith(QString::fromLatin1(l.glyph))) << l.button;

    QFile::remove(paths.programDir() + "/help1.bmp");
    EXPECT_THROW(form.Welcome->loadGlyphs(paths), std::runtime_error);
}

TEST_F(ShellTest, wait_notice_shows_its_two_red_lines_and_hides_the_progress_lines)
{
    const shell::PleaseWaitPanel& w = *form.PleaseWait;
    EXPECT_EQ(w.updatingLine.caption(), "Updating Account :");
    EXPECT_EQ(w.waitLine.caption(), "Please Wait !");
    EXPECT_EQ(w.waitLine.fontColour(), ui::colour::Red);
    for (const ui::Label* l : {&w.checkLine, &w.prepareLine, &w.downloadLine, &w.doneLine})
        EXPECT_FALSE(l->visible()) << l->caption().toStdString();
    EXPECT_EQ(w.doneLine.caption(), "Done. Closing now ...");
    EXPECT_FALSE(w.Edit818.visible());
    EXPECT_FALSE(w.updateText.visible());
    EXPECT_FALSE(w.PleaseWait.visible());
}
