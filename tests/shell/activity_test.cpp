// Typing is the operator's activity on the main window: it resets the idle
// counter, while a tick runs too (before the tick's later steps read it).

#include "support/mainwindowfixture.h"

#include <gtest/gtest.h>

namespace {

class MainWindowActivity : public testing::Test, protected testsupport::MainWindow
{
protected:
    ui::Edit& box() { return form.Login->UsersName1; }
};

TEST_F(MainWindowActivity, a_typed_character_resets_the_idle_counter)
{
    ASSERT_TRUE(box().showing());
    form.login.Nowlogged = 7;
    box().pressKey(Qt::Key_J, Qt::NoModifier, QChar('j'));
    EXPECT_EQ(form.login.Nowlogged, 0);
}

TEST_F(MainWindowActivity, typing_kept_during_a_tick_is_seen_by_the_ticks_later_steps)
{
    ui::Timer& tick = form.make<ui::Timer>(form, QStringLiteral("TestTick"));
    tick.setInterval(120000);
    int seen = -1;
    tick.onTimer = [&] {
        desktop.processMessages();
        seen = form.login.Nowlogged;
    };
    form.login.Nowlogged = 7;
    desktop.duringRepaint([this] { box().type(QStringLiteral("jdoe")); });
    desktop.fakeClock().advance(120000);
    EXPECT_EQ(seen, 0);
    EXPECT_EQ(box().text(), "jdoe");
}

} // namespace
