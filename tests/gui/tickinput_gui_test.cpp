// A key typed into a box while a tick lets the window repaint stays in the
// box through the repaint and reaches the model once the tick has ended.

#include "gui/guidesktop.h"
#include "gui/mainwindowhost.h"
#include "ui/ui.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

TEST(TickInputGui, a_key_typed_during_a_ticks_repaint_stays_in_the_box_and_reaches_the_model_after)
{
    gui::GuiDesktop desktop;
    ui::Form form(desktop, "Form1");
    form.setBounds(0, 0, 400, 200);
    ui::Panel panel(form, "Panel1");
    panel.setBounds(0, 0, 400, 200);
    ui::Edit note(panel, "Edit1");
    note.setBounds(10, 10, 200, 22);
    QStringList changes;
    note.onChange = [&] { changes << note.text(); };
    // Run from the test below, never by the clock.
    ui::Timer timer(form, "Timer1");
    timer.setInterval(24 * 60 * 60 * 1000);
    gui::MainWindowHost host(form);
    host.show();
    auto* box = host.findChild<QLineEdit*>("Edit1");
    ASSERT_NE(box, nullptr);

    QString widgetAfterRepaint, modelAfterRepaint;
    timer.onTimer = [&] {
        QCoreApplication::postEvent(box, new QKeyEvent(QEvent::KeyPress, Qt::Key_N, Qt::NoModifier, QStringLiteral("n")));
        desktop.processMessages();
        widgetAfterRepaint = box->text();
        modelAfterRepaint = note.text();
    };
    desktop.dispatcher().tick(timer);

    EXPECT_EQ(widgetAfterRepaint, "n") << "the key stays in the box through the tick";
    EXPECT_EQ(modelAfterRepaint, "") << "the tick's later steps do not see it";
    EXPECT_EQ(note.text(), "n");
    EXPECT_EQ(changes, QStringList{"n"});
    EXPECT_EQ(box->text(), "n");
}

} // namespace
