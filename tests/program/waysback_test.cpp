#include "support/shellfixture.h"

#include "shell/navigation.h"

#include <functional>

namespace {

using shelltest::ShellTest;

// Every launcher of the Welcome panel and every item of the main menu is
// opened as an operator with every right would open it, and the operator
// finds the way back: the topmost "Close" ("Cancel", "Exit") of whatever lies on
// top is pressed until the Welcome panel is on top again.
class WaysBack : public ShellTest
{
protected:
    /** The topmost way back on a panel: children are searched from the top of the z-order down. */
    static ui::Control* wayBack(ui::Control& parent)
    {
        const auto& children = parent.children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            ui::Control* c = *it;
            if (!c->visible())
                continue;
            if (auto* pages = dynamic_cast<ui::PageControl*>(c)) {
                if (ui::TabSheet* page = pages->activePage())
                    if (ui::Control* inside = wayBack(*page))
                        return inside;
                continue;
            }
            if (dynamic_cast<ui::Panel*>(c) || dynamic_cast<ui::GroupBox*>(c)) {
                if (ui::Control* inside = wayBack(*c))
                    return inside;
                continue;
            }
            const bool button = dynamic_cast<ui::Button*>(c) || dynamic_cast<ui::BitBtn*>(c);
            const QString caption = QString(c->caption()).remove(QLatin1Char('&'));
            if (button && c->effectivelyEnabled()
                && (caption == QLatin1String("Close") || caption == QLatin1String("Cancel")
                    || caption == QLatin1String("Exit")))
                return c;
        }
        return nullptr;
    }

    /** Opens something from the Welcome panel, then walks back; the failure names what was opened. */
    void openAndComeBack(const QString& what, const std::function<void()>& open)
    {
        panel("Welcome").show();
        panel("Welcome").bringToFront();
        // Whatever the opening asks is answered "No", whatever file it asks for is not chosen.
        for (int i = 0; i < 20; ++i) {
            desktop.answerNo();
            desktop.chooseFile(std::nullopt);
        }
        open();
        QStringList path{top()};
        for (int step = 0; step < 6 && top() != QLatin1String("Welcome"); ++step) {
            ui::Panel* onTop = form.topPanel();
            ASSERT_NE(onTop, nullptr) << what.toStdString();
            ui::Control* back = wayBack(*onTop);
            ASSERT_NE(back, nullptr) << what.toStdString() << ": no way back on " << onTop->name().toStdString();
            back->click();
            path << back->name() + QStringLiteral(" -> ") + top();
        }
        EXPECT_EQ(top(), QStringLiteral("Welcome")) << what.toStdString() << ": " << path.join(", ").toStdString();
        desktop.clearMessages();
    }

    static void leaves(ui::Control& c, std::vector<ui::MenuItem*>& out)
    {
        for (ui::Control* child : c.children())
            if (auto* item = dynamic_cast<ui::MenuItem*>(child); item && item->visible() && item->enabled()) {
                if (item->children().empty())
                    out.push_back(item);
                else
                    leaves(*item, out);
            }
    }
};

TEST_F(WaysBack, every_welcome_launcher_and_every_menu_item_comes_back_to_the_welcome_panel)
{
    logIn(QString(app::rights::Count, QLatin1Char('1')));
    int walked = 0;
    for (const shell::WelcomePanel::Launcher& l : shell::WelcomePanel::launchers()) {
        if (QLatin1String(l.button) == QLatin1String("BitBtn11"))
            continue; // "Exit" ends the program
        ui::BitBtn& b = button(l.button);
        openAndComeBack(QString::fromLatin1(l.caption), [&] { b.click(); });
        ++walked;
    }
    std::vector<ui::MenuItem*> items;
    leaves(form.Menu->MainMenu1, items);
    for (ui::MenuItem* item : items) {
        // Log off and exit are the ways out, not screens.
        const QString name = item->name();
        if (name == QLatin1String("LogOff1") || name == QLatin1String("Exit1") || name == QLatin1String("Logoff1"))
            continue;
        openAndComeBack(item->caption() + QStringLiteral(" (") + name + QStringLiteral(")"), [&] { item->click(); });
        ++walked;
    }
    EXPECT_GT(walked, 60);
}

TEST_F(WaysBack, the_task_managers_close_buttons_hide_the_list_then_the_screen)
{
    logIn(QString(app::rights::Count, QLatin1Char('1')));
    button("BitBtn19").click();
    ASSERT_EQ(top(), QStringLiteral("taskman"));
    form.get<ui::Button>(QStringLiteral("Button166")).click();
    EXPECT_FALSE(panel("Panel78").visible());
    EXPECT_EQ(top(), QStringLiteral("taskman"));
    form.login.Nowlogged = 7;
    form.get<ui::Button>(QStringLiteral("Button161")).click();
    EXPECT_EQ(form.login.Nowlogged, 0);
    EXPECT_EQ(top(), QStringLiteral("Welcome"));
}

} // namespace
