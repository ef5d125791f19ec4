// The task marquee as the Qt renderer draws it, grabbed without a display,
// and pictures of the main window with it scrolling and of the reminder box.

#include "gui/mainwindowhost.h"
#include "gui/renderer.h"
#include "gui/scrollingtextview.h"
#include "program/taskreminders.h"
#include "shell/taskreminderspanel.h"
#include "shell/tform1.h"
#include "support/headlessdesktop.h"
#include "support/mainwindowfixture.h"
#include "ui/ui.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Checks the scrolling text control pixel by pixel and by mouse click, then saves pictures of the
// started program with the control and the reminder box in view. The pixel tests work on a bare
// form holding just the marquee; they grab its widget and compare each pixel with the text colour
// or the palette's background. The last test runs the whole program on a fake clock, so the
// scrolling needs no real waiting.
const QRgb kTeal = qRgb(0, 128, 128);

class MarqueeGui : public ::testing::Test
{
protected:
    // The marquee gets its set-up and text before the host is shown, and the pending events are
    // then handled, so each test starts from a drawn control.
    MarqueeGui()
    {
        form.setBounds(0, 0, 797, 517);
        program::TaskReminders::setUpMarquee(marquee);
        marquee.setText(QStringLiteral("Hearse service due"));
        marquee.show();
        host.show();
        QCoreApplication::processEvents();
    }

    // Format_RGB32 makes every pixel opaque, so pixel values can be compared directly with qRgb
    // constants and with background().
    QImage grab() { return host.renderer().widget(marquee)->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QRgb background() { return host.renderer().widget(marquee)->palette().color(QPalette::Button).rgb() | 0xFF000000u; }

    // The order of these members matters: the form is built on the desktop, the marquee and the
    // host on the form, and they are destroyed in reverse.
    testsupport::HeadlessDesktop desktop;
    ui::Form form{desktop, "Form1"};
    ui::ScrollingText marquee{form, "ALScrollingText1"};
    gui::MainWindowHost host{form};
};

TEST_F(MarqueeGui, the_first_control_width_of_a_cycle_is_an_empty_line_in_the_background_colour)
{
    ASSERT_EQ(marquee.position(), 0) << "right to left starts with the text beyond the right edge";
    const QImage image = grab();
    ASSERT_EQ(image.size(), QSize(681, 25));
    // Counting the differing pixels gives one result for the image instead of up to 17,025
    // separate failures (681 x 25).
    int other = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            other += image.pixel(x, y) != background();
    EXPECT_EQ(other, 0);
}

TEST_F(MarqueeGui, text_in_the_middle_shows_teal_and_fades_to_the_background_at_the_outermost_columns)
{
    ASSERT_GT(marquee.textExtent().width, 60) << "measured in the bold 16-pixel font";
    // Text narrower than 651 pixels fits between the 15 columns left out at each end once it is
    // centred.
    ASSERT_LT(marquee.textExtent().width, 681 - 30);
    // Step until the text's middle reaches the control's middle.
    while (marquee.textLeft() + marquee.position() + marquee.textExtent().width / 2 > 681 / 2)
        marquee.doScroll();
    // The loop has stopped at the first step that puts the text's middle at or left of column 340,
    // which is 681 / 2 in whole numbers.
    const QImage image = grab();
    int teal = 0, foreign = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // True for columns 15 to 665; blended colours are accepted outside them, where the
            // text fades.
            const bool middle = x >= 15 && x < 681 - 15;
            teal += middle && p == kTeal;
            foreign += p != kTeal && p != background() && middle;
        }
        EXPECT_EQ(image.pixel(0, y), background()) << "row " << y;
        EXPECT_EQ(image.pixel(680, y), background()) << "row " << y;
    }
    EXPECT_GT(teal, 100) << "the text shows in the font colour";
    EXPECT_EQ(foreign, 0) << "no blend of the transparent colour: text or background only";
    // Left of the text and right of it: the empty line.
    const int textFrom = marquee.textLeft() + marquee.position();
    // With a width of 200 and the text starting at 240, the columns checked are 237 and 443, three
    // pixels clear of the text on either side.
    for (int y = 0; y < image.height(); ++y) {
        EXPECT_EQ(image.pixel(textFrom - 3, y), background());
        EXPECT_EQ(image.pixel(textFrom + marquee.textExtent().width + 3, y), background());
    }
}

TEST_F(MarqueeGui, a_click_on_the_text_runs_its_click_and_a_disabled_one_takes_none)
{
    int clicks = 0;
    marquee.onClick = [&] { ++clicks; };
    QWidget* view = host.renderer().widget(marquee);
    // The marquee has not scrolled yet, so this point lies on empty background: the click counts
    // without hitting a letter.
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(300, 12));
    EXPECT_EQ(clicks, 1);
    marquee.setEnabled(false); // shown, but disabled: it takes no click
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(300, 12));
    // The count stays at 1 because the second click added nothing.
    EXPECT_EQ(clicks, 1);
}

/** The program as it starts, the marquee ticked on, and the reminder box open: pictures for a reviewer. */
class MarqueeWindow : public ::testing::Test, protected testsupport::StartedProgram
{
protected:
    MarqueeWindow()
    {
        start(testsupport::kProgramFolder, QDateTime(QDate(2024, 3, 15), QTime(8, 30)));
        host = std::make_unique<gui::MainWindowHost>(form());
        host->show();
    }
    QString folder()
    {
        const QString f = QCoreApplication::applicationDirPath() + QStringLiteral("/layout");
        QDir().mkpath(f);
        return f;
    }
    // A pointer, because the host needs the form of the started program, and a plain member would
    // be built before the constructor's body calls start().
    std::unique_ptr<gui::MainWindowHost> host;
};

TEST_F(MarqueeWindow, the_window_with_the_marquee_scrolling_and_the_reminder_box_with_its_buttons)
{
    auto& welcome = control<ui::Panel>("Welcome");
    welcome.show();
    welcome.bringToFront();
    control<ui::Panel>("Login").hide();
    // Raised after the Welcome panel, which would otherwise lie in front of it wherever the two
    // overlap.
    form().ALScrollingText1->bringToFront();
    form().reminders->Reminders1Click();
    form().ALScrollingText1->setText(QStringLiteral("3 tasks due: inspect the hearse, order wreaths, call the florist"));
    // Moves the fake clock on by 9,600 in one call; the events this leaves pending are handled
    // before the picture is taken.
    desktop.fakeClock().advance(80 * 120);
    QCoreApplication::processEvents();
    EXPECT_TRUE(host->renderer().widget(*form().ALScrollingText1)->isVisible());
    EXPECT_TRUE(host->grab().save(folder() + QStringLiteral("/marquee-window.png")));

    auto& box = *form().ReminderBox;
    box.Panel211.show();
    box.Panel211.bringToFront();
    QCoreApplication::processEvents();
    QWidget* save = host->renderer().widget(box.Button710);
    QWidget* close = host->renderer().widget(box.Button709);
    // Stops the test here if either button has no widget, since both pointers are dereferenced
    // below.
    ASSERT_TRUE(save && close);
    EXPECT_TRUE(save->isVisible() && close->isVisible());
    EXPECT_FALSE(save->geometry().intersects(close->geometry()));
    EXPECT_TRUE(host->renderer().widget(box.Panel211)->grab().save(folder() + QStringLiteral("/reminder-box.png")));
}

} // namespace
