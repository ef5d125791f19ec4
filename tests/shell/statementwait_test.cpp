// A statement the server is slow to answer: the main window shows the
// hourglass and keeps repainting while it waits, and the arrow again after.

#include "support/shellfixture.h"

namespace {

class StatementWait : public shelltest::ShellTest
{
};

TEST_F(StatementWait, the_hourglass_shows_while_the_server_is_slow_to_answer_and_the_arrow_comes_back)
{
    std::vector<ui::Cursor> whileWaiting;
    const auto watch = [&] { whileWaiting.push_back(form.cursor()); };
    for (int i = 0; i < 3; ++i)
        desktop.duringRepaint(watch);

    // A quick answer shows nothing.
    const int before = desktop.repaints();
    desktop.dispatcher().fire([&] { form.db().exec(QStringLiteral("DO 1")); });
    EXPECT_EQ(desktop.repaints(), before);

    // One the server takes 0.7 s over: the hourglass, repainting each tenth of a second.
    bool answered = false;
    desktop.dispatcher().fire([&] {
        form.db().exec(QStringLiteral("DO SLEEP(0.7)"));
        answered = true;
    });
    EXPECT_TRUE(answered);
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    ASSERT_EQ(whileWaiting.size(), 3u) << "repainted " << desktop.repaints() - before << " times";
    for (ui::Cursor c : whileWaiting)
        EXPECT_EQ(c, ui::Cursor::HourGlass);
    EXPECT_EQ(form.cursor(), ui::Cursor::Default);

    // An action that shows the hourglass itself keeps it after the wait.
    desktop.dispatcher().fire([&] {
        form.setCursor(ui::Cursor::HourGlass);
        form.db().exec(QStringLiteral("DO SLEEP(0.5)"));
        EXPECT_EQ(form.cursor(), ui::Cursor::HourGlass);
        form.setCursor(ui::Cursor::Default);
    });
}

} // namespace
