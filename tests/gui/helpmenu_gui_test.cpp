/*
 * Fills the database with alarm codes, training manuals and a help entry whose picture is drawn
 * here, then opens the Help menu's screens one after another through their menu items. Each screen
 * is grabbed to a picture and its layout faults are compared with an empty string. The whole walk
 * is one test over one main window, so a step starts from whatever the step before left open, and
 * the buttons pressed between screens matter. The errors the desktop has gathered on the way are
 * looked at once, at the end.
 */
#include "app/branchcodes.h"
#include "gui/mainwindowhost.h"
#include "gui/renderer.h"
#include "layoutfaults.h"
#include "office/helpindex.h"
#include "office/helpmenu.h"
#include "office/trainingmanuals.h"
#include "shell/tform1.h"
#include "support/mainwindowfixture.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

using guitest::grabTo;
using guitest::layoutFaults;
using guitest::lines;

/** Three help pages of 1,000 x 737, each with its number and lines, as one JPEG. */
QByteArray helpPages()
{
    // The pages are stacked in one picture, so its height is 3 x 737 = 2211 and page n starts at n
    // x 737.
    QImage image(1000, 3 * office::HelpPageHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    QFont f = p.font();
    // A size in pixels, not points, keeps the lettering the same height whatever resolution the
    // image reports.
    f.setPixelSize(28);
    p.setFont(f);
    for (int page = 0; page < 3; ++page) {
        const int top = page * office::HelpPageHeight;
        p.drawRect(10, top + 10, 980, office::HelpPageHeight - 20);
        p.drawText(40, top + 60, QStringLiteral("Taking a receipt - page %1").arg(page + 1));
        // The twelve lines run from top + 110 to top + 110 + 11 x 45 = top + 605, inside the
        // frame, which ends at about top + 727.
        for (int line = 0; line < 12; ++line)
            p.drawLine(40, top + 110 + line * 45, 900, top + 110 + line * 45);
    }
    // Painting is ended before the image is encoded, so that the drawing is complete and the
    // painter no longer holds the image.
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // An EXPECT and not an ASSERT: a fatal assertion returns without a value, which does not
    // compile in a function that returns one.
    EXPECT_TRUE(image.save(&buffer, "JPEG"));
    return bytes;
}

// The Help menu's screens as an operator finds them, filled, checked for
// fit and grabbed to PNGs: the training manuals, the alarm codes, a help
// entry scrolled half-way down and the version history.
class HelpMenuGui : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        signIn(params(), QStringLiteral("Nomsa"), QStringLiteral("Korvash"));
        form.get<ui::Panel>("Login").hide();
        // One fresh key goes both into the settings and into the storing of the codes. With two
        // different keys the screen could not read back what was stored.
        const QString key = app::branchcodes::generateKey();
        // The operator named here has to be the one signed in above, Nomsa.
        settings = platform::EditionSettings::parse("AlarmCodeOperators=Nomsa\nBranchCodesKey=" + key + "\n");
        // Two codes for each of four branches, eight in all. They are stored in the order 48213,
        // 90357, and the test expects the screen to show the later one first.
        for (const char* branch : {"Korvash", "Dravell", "Saltrey", "Brimhollow"})
            for (const char* code : {"48213", "90357"})
                app::branchcodes::StoreAlarmCode(db(), key, branch, "Thandi", code);
        for (const char* name : {"Cash handling at the counter", "Embalming basics", "Vehicle checks"})
            insert("trainme", {{"opname", name}, {"opdesc", QString::fromLatin1(name) + " for new staff"},
                               {"branch", "All"}});
        // The page count and width describe the picture from helpPages, so they have to change
        // together with it.
        insert("systemhelp", {{"helpname", "Receipts"}, {"helpdesc", "Taking a receipt"}, {"nrpages", 3},
                              {"pagesw", 1000}, {"helptext", helpPages()}});
    }

    // Runs a step through the desktop's dispatcher as operator input, instead of calling the
    // control straight from the test.
    void operate(const std::function<void()>& action) { form.desktop().dispatcher().operatorInput(action); }
};

TEST_F(HelpMenuGui, the_help_screens_fit_and_grab_to_pngs)
{
    gui::MainWindowHost host(form);
    host.show();

    office::TrainingManualScreen& training = *form.TrainingManuals;
    operate([this] { form.get<ui::MenuItem>("raningManual1").click(); });
    grabTo(host, QStringLiteral("training-manuals"));
    EXPECT_EQ(lines(layoutFaults(host, training.traman, {"Panel143"})), "");
    operate([&] { training.Button445.click(); });
    grabTo(host, QStringLiteral("training-manuals-create"));
    EXPECT_EQ(lines(layoutFaults(host, training.Panel141)), "");
    operate([&] { training.Button444.click(); });
    grabTo(host, QStringLiteral("training-manuals-upload"));
    EXPECT_EQ(lines(layoutFaults(host, training.Panel148)), "");
    operate([&] { training.Button442.click(); });

    office::HelpMenu& help = *form.Help;
    operate([this] { form.get<ui::MenuItem>("AlarmCodes1").click(); });
    // Proves that the codes came back readable before the screen is grabbed; a mismatch ends the
    // test here.
    ASSERT_EQ(help.KorvashCodes.caption(), "90357      48213");
    grabTo(host, QStringLiteral("alarm-codes"));
    EXPECT_EQ(lines(layoutFaults(host, help.alarmcode)), "");
    operate([&] { help.Button508.click(); });

    office::HelpIndexScreen& index = *form.HelpIndex;
    operate([this] { form.get<ui::MenuItem>("Index1").click(); });
    grabTo(host, QStringLiteral("help-index"));
    EXPECT_EQ(lines(layoutFaults(host, index.ghelp)), "");
    operate([&] { index.sg78.selectCell(0, 1); });
    ASSERT_TRUE(index.Panel88.visible());
    host.renderer().flush();
    // The renderer's pending changes and Qt's own events are worked off first, so that the scroll
    // area knows the height of its contents before it is asked to scroll.
    QCoreApplication::processEvents();
    // Half-way down the three pages, as the operator would drag it.
    operate([&] { index.ScrollBox3.scrollTo(0, 3 * office::HelpPageHeight / 2); });
    grabTo(host, QStringLiteral("help-entry-scrolled"));
    auto* area = qobject_cast<QScrollArea*>(host.renderer().widget(index.ScrollBox3));
    // The cast gives null if the scroll box is drawn by another kind of widget, and the lines
    // below would then follow a null pointer.
    ASSERT_NE(area, nullptr);
    // The step asks for 2211 / 2 = 1105, but a scroll bar stops at its own maximum, which depends
    // on the height in view. So the test asks just for a value above zero.
    EXPECT_GT(area->verticalScrollBar()->value(), 0);
    // The contents must be the full 2211 high, which shows that the three pages are neither shrunk
    // nor cut.
    EXPECT_EQ(area->widget()->height(), 3 * office::HelpPageHeight);
    EXPECT_EQ(lines(layoutFaults(host, index.Panel88)), "");
    operate([&] { index.Button154.click(); });

    operate([this] { form.get<ui::MenuItem>("VersionInformation2").click(); });
    grabTo(host, QStringLiteral("version-history"));
    EXPECT_EQ(lines(layoutFaults(host, help.Verpan)), "");
    // Checked last so that it covers the whole walk; the gathered messages are printed if there
    // are any.
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
}

} // namespace
