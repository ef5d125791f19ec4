#include "app/displaylayout.h"
#include "shell/toplevelpanels.h"
#include "support/mainwindowfixture.h"
#include "ui/ui.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QSet>

#include <functional>
#include <memory>

namespace {

using app::ApplyDisplayLayout;
using app::LayoutStep;
using namespace app::displaylayout;

/**
 * Controls the tables name whose screens are still being built elsewhere.
 * Empty it as those screens arrive: a name on it that the window now has
 * fails the test below.
 */
const QSet<QString> NamesStillToCome = {
    // Member screen, accounts tab: a fourth label of the bank-fees loader, which has three.
    QStringLiteral("Label397"),
    // Users and rights screen: two check boxes of the rights pages.
    QStringLiteral("CheckBox488"), QStringLiteral("CheckBox437"),
    // Stock screen: the group box of its font step.
    QStringLiteral("GroupBox5"),
};

/** A main window of its own on the headless desktop, enlarged for a display as "Enter" enlarges it. */
std::unique_ptr<testsupport::MainWindow> enlargedFor(QSize display)
{
    auto w = std::make_unique<testsupport::MainWindow>();
    w->desktop.setDisplaySize(display);
    ApplyDisplayLayout(w->form, 8, LayoutStep::Enlarge);
    return w;
}

/** The main window on the headless desktop, laid out for one display. */
class Layout : public testing::Test, protected testsupport::MainWindow
{
protected:
    void layOut(QSize display, int mainFontSize = 8)
    {
        desktop.setDisplaySize(display);
        ApplyDisplayLayout(form, mainFontSize, LayoutStep::Enlarge);
        ApplyDisplayLayout(form, mainFontSize, LayoutStep::ShortScreen);
    }
    ui::Control& control(const char* name) { return form.get<ui::Control>(QString::fromLatin1(name)); }
    static QRect bounds(const ui::Control& c) { return {c.left(), c.top(), c.width(), c.height()}; }
};

const char* nameOf(DisplayClass c)
{
    switch (c) {
    case DisplayClass::Wide: return "wide";
    case DisplayClass::Standard: return "standard";
    case DisplayClass::ShortScreen: return "short screen";
    case DisplayClass::Design: return "design";
    }
    return "?";
}

struct SizeCase
{
    int width, height;
    DisplayClass expected;
};

const SizeCase Sizes[] = {
    {1360, 768, DisplayClass::Wide},         {1920, 1080, DisplayClass::Wide},
    {1359, 768, DisplayClass::Design},       {1366, 767, DisplayClass::Design},
    {1024, 768, DisplayClass::Standard},     {1280, 800, DisplayClass::Standard},
    {1280, 1024, DisplayClass::Standard},    {1023, 768, DisplayClass::Design},
    {1281, 1024, DisplayClass::Design},      {1280, 720, DisplayClass::Design},
    {800, 600, DisplayClass::ShortScreen},   {1024, 600, DisplayClass::ShortScreen},
    {1280, 600, DisplayClass::ShortScreen},  {800, 601, DisplayClass::Design},
};

TEST(DisplayClass, FollowsTheDisplaysFullSize)
{
    for (const SizeCase& s : Sizes)
        EXPECT_STREQ(nameOf(classOf({s.width, s.height})), nameOf(s.expected)) << s.width << " x " << s.height;
}

// Each size laid out on a window of its own: the window's client area, a
// full-screen panel, the claim panels and the member header show the class.
TEST(DisplayClass, GivesTheWindowAndItsScreensTheirSizes)
{
    for (const SizeCase& s : Sizes) {
        SCOPED_TRACE(testing::Message() << s.width << " x " << s.height);
        testsupport::MainWindow w;
        w.desktop.setDisplaySize({s.width, s.height});
        ApplyDisplayLayout(w.form, 8, LayoutStep::Enlarge);
        ApplyDisplayLayout(w.form, 8, LayoutStep::ShortScreen);
        auto at = [&](const char* name) {
            const ui::Control& c = qstrcmp(name, "Form1") == 0 ? w.form : w.form.get<ui::Control>(QString::fromLatin1(name));
            return QRect(c.left(), c.top(), c.width(), c.height());
        };
        const QSize client(w.form.width(), w.form.height());
        switch (s.expected) {
        case DisplayClass::Wide:
            EXPECT_EQ(at("Form1"), QRect(2, 2, 1344, 690));
            EXPECT_EQ(at("Members"), QRect(2, 2, 1340, 654));
            EXPECT_EQ(at("diary"), QRect(2, 2, 1340, 654));
            EXPECT_EQ(at("ClaimOver"), QRect(2, 2, 1320, 654));
            EXPECT_EQ(at("ClaimDet").width(), 1340);
            EXPECT_EQ(at("ClaimPan").width(), 984);
            EXPECT_EQ(w.form.get<ui::Control>("ALScrollingText1").top(), 650);
            break;
        case DisplayClass::Standard:
            EXPECT_EQ(at("Form1"), QRect(5, 5, 1004, 690));
            EXPECT_EQ(at("Members"), QRect(10, 10, 984, 650));
            EXPECT_EQ(at("diary"), QRect(2, 2, 984, 650));
            EXPECT_EQ(at("carwash"), QRect(10, 10, 984, 650)) << "over the screen beneath it, one frame";
            EXPECT_EQ(at("ClaimOver"), QRect(10, 10, 984, 650));
            EXPECT_EQ(at("ClaimDet").width(), 984);
            EXPECT_EQ(at("ClaimPan").width(), 984);
            EXPECT_EQ(w.form.get<ui::Control>("ALScrollingText1").top(), 654);
            break;
        case DisplayClass::ShortScreen:
        case DisplayClass::Design:
            EXPECT_EQ(client, QSize(797, 517));
            EXPECT_EQ(at("Members"), QRect(4, 8, 787, 495));
            EXPECT_EQ(at("ClaimOver"), QRect(4, 8, 787, 495));
            break;
        }
        const bool shortScreen = s.expected == DisplayClass::ShortScreen;
        for (const char* edit : {"MTitle", "MemAge", "Id"})
            EXPECT_EQ(at(edit).height() == 16, shortScreen) << edit;
        EXPECT_EQ(w.form.get<ui::Control>("EaPol1").fontSize(),
                  s.expected == DisplayClass::Wide || s.expected == DisplayClass::Standard ? 9 : 0);
    }
}

// The enlarged layouts stretch every screen panel the window makes but the
// three the design keeps at their size, and two dialogs: a screen kept at
// its design size by mistake would stay in the corner of the enlarged
// window.
TEST_F(Layout, EveryScreenPanelButThreeAndTwoDialogsAreTheFullScreenPanels)
{
    const QStringList full = fullScreenPanels(form);
    QStringList kept, enlargedDialogs;
    for (const shell::TopLevelPanel* p : shell::toplevel::panels(form)) {
        const bool screen = p->row().kind == shell::toplevel::Kind::Screen;
        if (screen && !full.contains(p->name()))
            kept << p->name();
        if (!screen && full.contains(p->name()))
            enlargedDialogs << p->name();
    }
    kept.sort();
    enlargedDialogs.sort();
    EXPECT_EQ(kept, (QStringList{"Login", "Panel202", "bankdates"}));
    // Two dialogs fill the screen area in the enlarged layouts.
    EXPECT_EQ(enlargedDialogs, (QStringList{"ViewImage", "printrepcard"}));
    // The screens made by the composition root, with no screen class of their own, are among them.
    EXPECT_TRUE(full.contains("postbook") && full.contains("PdfPan")) << full.join(", ").toStdString();
}

TEST_F(Layout, TheFontStepGivesTheListedControlsOnePointMoreAtEightAndSevenAndNothingAtSix)
{
    for (const auto& [f, expected] : {std::pair{8, 9}, std::pair{7, 8}, std::pair{6, 0}})
        EXPECT_EQ(fontStepSize(f), expected) << f;
    EXPECT_EQ(fontStepSize(9), 0);
    EXPECT_EQ(fontStepSize(0), 0);

    for (const auto& [f, expected] : {std::pair{8, 9}, std::pair{7, 8}}) {
        testsupport::MainWindow w;
        w.desktop.setDisplaySize({1920, 1080});
        ApplyDisplayLayout(w.form, f, LayoutStep::Enlarge);
        for (const char* name : {"EaPol1", "Eapol10am", "stg6", "CheckPost", "StockGrid", "ComboBox23", "UserGrid",
                                 "PageControl2", "Newname", "NewLogin", "NewDate", "UBranch", "Label1900"})
            EXPECT_EQ(w.form.get<ui::Control>(QString::fromLatin1(name)).fontSize(), expected) << name << " at F " << f;
        // An unlisted control keeps following the window's font.
        EXPECT_EQ(w.form.get<ui::Control>("GoIn").fontSize(), 0);
    }

    // At 6 points the tables apply without the step: the listed controls keep the window's font.
    const QString fontBefore = control("EaPol1").fontName();
    layOut({1920, 1080}, 6);
    EXPECT_EQ(form.width(), 1344);
    EXPECT_EQ(control("EaPol1").fontSize(), 0);
    EXPECT_EQ(control("UserGrid").fontSize(), 0);
    EXPECT_EQ(control("EaPol1").fontName(), fontBefore);
}

TEST_F(Layout, TheFontStepKeepsTheFontsNameAndStyle)
{
    ui::Control& label = control("EaPol1");
    label.setFontName(QStringLiteral("Book Antiqua"));
    label.setBold(true);
    layOut({1280, 1024});
    EXPECT_EQ(label.fontSize(), 9);
    EXPECT_EQ(label.fontName(), QStringLiteral("Book Antiqua"));
    EXPECT_TRUE(label.bold());
}

TEST_F(Layout, TheEnlargedLayoutsSetTheGivenCaptionsColumnsAndFlags)
{
    layOut({1280, 1024});
    EXPECT_EQ(control("Button20").caption(), QStringLiteral("History"));
    EXPECT_EQ(control("CancelPrintFun").caption(), QStringLiteral("Close"));
    EXPECT_EQ(control("CardPay").caption(), QStringLiteral("Receipt"));
    auto& depen = form.get<ui::StringGrid>("Depen");
    EXPECT_EQ(depen.colWidth(0), 140);
    EXPECT_EQ(depen.colWidth(8), 90);
    EXPECT_EQ(form.get<ui::StringGrid>("sg55").colWidth(6), -1);
    EXPECT_EQ(control("StartDate").fontName(), QStringLiteral("Lucida Sans Typewriter"));
    EXPECT_EQ(control("StartDate").maxWidth(), 110);
    EXPECT_LE(control("StartDate").width(), 110);
    EXPECT_EQ(form.get<ui::PageControl>("PageControl2").tabWidth(), 140);
    EXPECT_EQ(bounds(control("LookHist")), QRect(5, 40, 974, 260));
    EXPECT_EQ(bounds(control("NewDepen")), QRect(200, 204, 400, 350));
    EXPECT_EQ(control("Eapol10").top(), 237);
    EXPECT_EQ(control("remadd10").height(), 21);
    EXPECT_EQ(control("CheckBox20").top(), 174);
    EXPECT_EQ(control("CheckBox586").top(), 216);
    EXPECT_EQ(QPoint(control("AddAdd").left(), control("AddAdd").top()), QPoint(220, 350));
    EXPECT_EQ(QPoint(control("CloseAdd").left(), control("CloseAdd").top()), QPoint(300, 350));
    EXPECT_EQ(control("PrintTo").minHeight(), 21);
    EXPECT_GE(control("PrintTo").height(), 21);
    EXPECT_EQ(control("BitBtn11").left(), 894);
    EXPECT_EQ(control("BitBtn11").top(), 590);
    EXPECT_EQ(control("Label1900").left(), 27);
    EXPECT_EQ(control("Panel92").left(), 700);
    EXPECT_EQ(control("Panel92").top(), 400);
    // The marquee lies over every screen.
    EXPECT_EQ(form.children().back()->name(), QStringLiteral("ALScrollingText1"));
}

TEST_F(Layout, TheTwoEnlargedLayoutsDifferWhereTheyAreSaidTo)
{
    testsupport::MainWindow wide;
    wide.desktop.setDisplaySize({1920, 1080});
    ApplyDisplayLayout(wide.form, 8, LayoutStep::Enlarge);
    layOut({1024, 768});
    auto in = [](testsupport::MainWindow& w, const char* name) -> ui::Control& {
        return w.form.get<ui::Control>(QString::fromLatin1(name));
    };
    EXPECT_EQ(in(wide, "mc11").left(), 1094);
    EXPECT_EQ(control("mc11").left(), 754);
    EXPECT_EQ(in(wide, "mc11").height(), 560);
    EXPECT_EQ(control("mc11").height(), 560);
    EXPECT_EQ(in(wide, "sg55").width(), 670);
    EXPECT_EQ(control("sg55").width(), 570);
    EXPECT_EQ(in(wide, "Label2906").left(), 940);
    EXPECT_EQ(control("Label2906").left(), 640);
    EXPECT_EQ(control("Button164").left(), 450);
    EXPECT_EQ(in(wide, "Button663").left(), 1270);
    EXPECT_EQ(control("Button663").left(), 910);
    EXPECT_EQ(in(wide, "Panel132").width(), 1336);
    EXPECT_EQ(control("Panel132").width(), 980);
}

TEST_F(Layout, TheShortScreenAdjustmentLeavesTheHeaderBoxesSixteenHighAndTheListsWithoutALimit)
{
    const int comboHeight = control("Comp").height();
    layOut({1024, 600});
    for (const char* edit : {"MTitle", "MemAge", "Id"})
        EXPECT_EQ(control(edit).height(), 16) << edit;
    for (const char* list :
         {"Comp", "PolType", "CanCode", "Marry", "Langu", "Status", "Gender", "Recruit", "TypeDate", "StatusDay"}) {
        EXPECT_EQ(control(list).maxHeight(), 0) << list;
        EXPECT_LE(control(list).height(), 16) << list;
    }
    EXPECT_GT(comboHeight, 16);
    // Nothing else moves: the window keeps its design.
    EXPECT_EQ(form.width(), 797);
    EXPECT_EQ(control("EaPol1").fontSize(), 0);
}

TEST_F(Layout, TheTablesRepaintOnceRightAfterTheWelcomeExitButtonIsPlaced)
{
    const Table wideOne = wideTable(form), standardOne = standardTable(form);
    for (const auto table : {wideOne.entries(), standardOne.entries()}) {
        int repaints = 0;
        for (std::size_t i = 0; i < table.size(); ++i)
            if (table[i].property == Property::Repaint) {
                ++repaints;
                ASSERT_GT(i, 0u);
                EXPECT_STREQ(table[i - 1].control, "BitBtn11");
            }
        EXPECT_EQ(repaints, 1);
    }
    const int before = desktop.repaints();
    layOut({1920, 1080});
    EXPECT_EQ(desktop.repaints(), before + 1);
}

// Every name of both tables, the short-screen steps and the font step is a
// control of the window (of the kind its property needs, which applying the
// tables checks); the font step's controls lie on their screens.
TEST_F(Layout, EveryEntryFindsItsControl)
{
    QStringList missing, arrived;
    auto check = [&](const char* name) {
        const QString n = QString::fromLatin1(name);
        const bool found = controlOf(form, name) != nullptr;
        if (NamesStillToCome.contains(n)) {
            if (found)
                arrived << n;
        } else if (!found) {
            missing << n;
        }
    };
    const Table wideOne = wideTable(form), standardOne = standardTable(form);
    for (const auto table : {wideOne.entries(), standardOne.entries(), shortScreenSteps()})
        for (const Entry& e : table)
            if (e.property != Property::Repaint)
                check(e.control);
    int listed = 0;
    for (const FontStepScreen& screen : fontStepScreens()) {
        const ui::Control& panel = form.get<ui::Control>(QString::fromLatin1(screen.panel));
        for (const char* name : screen.controls) {
            ++listed;
            check(name);
            if (const ui::Control* c = form.findControl(QString::fromLatin1(name))) {
                const ui::Control* p = c->parent();
                while (p && p != &panel)
                    p = p->parent();
                EXPECT_EQ(p, &panel) << name << " is not on " << screen.panel;
            }
        }
    }
    missing.removeDuplicates();
    arrived.removeDuplicates();
    EXPECT_TRUE(missing.isEmpty()) << "no control named " << missing.join(", ").toStdString();
    EXPECT_TRUE(arrived.isEmpty()) << "take off the list of names still to come: " << arrived.join(", ").toStdString();
    EXPECT_EQ(fontStepScreens().size(), 27u);
    EXPECT_GT(listed, 850);

    EXPECT_NO_THROW(applyTable(form, wideOne.entries()));
    EXPECT_NO_THROW(applyTable(form, standardOne.entries()));
    EXPECT_NO_THROW(applyTable(form, shortScreenSteps()));
}

// The two tables in their printed form (control, property, value), written
// beside the test program for comparing.
TEST_F(Layout, TheTablesPrintOneEntryALine)
{
    const Table wideOne = wideTable(form), standardOne = standardTable(form);
    const auto write = [](const Table& t, const QString& file) {
        QFile out(QCoreApplication::applicationDirPath() + QLatin1Char('/') + file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const Entry& e : t.entries())
            out.write(printed(e).toUtf8() + '\n');
    };
    write(wideOne, QStringLiteral("layout-wide.txt"));
    write(standardOne, QStringLiteral("layout-standard.txt"));
    EXPECT_GT(standardOne.entries().size(), 3000u);
}

/** Every control's bounds and the frames' visibility, by the control's address in the tables. */
QMap<QString, QRect> boundsOf(const ui::Control& c, const QString& address = {})
{
    QMap<QString, QRect> all;
    all.insert(address, QRect(c.left(), c.top(), c.width(), c.visible() ? c.height() : -c.height()));
    for (std::size_t i = 0; i < c.children().size(); ++i) {
        const ui::Control& ch = *c.children()[i];
        const QString a = ch.name().isEmpty() ? address + QLatin1Char('/') + QString::number(i) : ch.name();
        all.insert(boundsOf(ch, a));
    }
    return all;
}

TEST_F(Layout, PressingEnterAgainLeavesEveryControlAsTheFirstPressSetIt)
{
    for (const QSize display : {QSize(1024, 768), QSize(1920, 1080)}) {
        const auto window = enlargedFor(display);
        testsupport::MainWindow& w = *window;
        const QMap<QString, QRect> first = boundsOf(w.form);
        ApplyDisplayLayout(w.form, 8, LayoutStep::Enlarge);
        const QMap<QString, QRect> second = boundsOf(w.form);
        QStringList moved;
        for (auto it = first.begin(); it != first.end(); ++it)
            if (second.value(it.key()) != it.value())
                moved << it.key();
        EXPECT_TRUE(moved.isEmpty()) << display.width() << ": " << moved.join(", ").toStdString();
    }
}

// The member header at the 21-pixel pitch, the same in both classes.
TEST_F(Layout, TheMemberHeaderShowsTwoColumnsOfLabelAndFieldAtTheTwentyOnePixelPitch)
{
    for (const QSize display : {QSize(1024, 768), QSize(1920, 1080)}) {
        const auto window = enlargedFor(display);
        testsupport::MainWindow& w = *window;
        auto at = [&](const char* name) -> ui::Control& { return w.form.get<ui::Control>(QString::fromLatin1(name)); };
        const char* personFields[] = {"Ini", "Sur", "Id", "Gender", "EMail", "Recruit", "Rdate", "MemAge", "Marry", "MemDob"};
        const char* policyFields[] = {"Comp", "PolType", "TypeDate", "CanCode", "Langu", "Status", "StatusDay", "TotPrem",
                                      "AllPremie", "ComboBox76"};
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(QRect(at(personFields[i]).left(), at(personFields[i]).top(), 0, at(personFields[i]).height()),
                      QRect(115, 37 + 21 * i, 0, 21)) << personFields[i];
            EXPECT_EQ(QRect(at(policyFields[i]).left(), at(policyFields[i]).top(), 0, at(policyFields[i]).height()),
                      QRect(468, 16 + 21 * i, 0, 21)) << policyFields[i];
        }
        EXPECT_EQ(at("SurLabel").left(), 27);
        EXPECT_EQ(at("CompLabel").left(), 340);
        EXPECT_EQ(at("TypeDateLabel").left(), 355);
        EXPECT_EQ(at("MemDob").top(), 226);
        EXPECT_EQ(at("ComboBox76").top(), 205);
        EXPECT_EQ(QRect(at("ClientHist").left(), at("ClientHist").top(), at("ClientHist").width(), at("ClientHist").height()),
                  QRect(455, 5, 510, 245));
        EXPECT_EQ(QPoint(at("Button20").left(), at("Button20").top()), QPoint(820, 220));
        EXPECT_EQ(QPoint(at("SaveMem").left(), at("SaveMem").top()), QPoint(900, 220));
        // The boxes keep 21 pixels under the larger font.
        for (const char* box : {"Ini", "Comp", "MemDob", "TypeDate"})
            EXPECT_EQ(at(box).maxHeight(), 21) << box;
    }
}

// The frame shapes: hidden in the design, drawn just inside their panel in
// the enlarged layouts, behind every other control of the panel.
TEST_F(Layout, TheFrameShapesShowJustInsideTheirPanelsAsTheClassLeavesThem)
{
    ASSERT_GT(framedPanels(form).size(), 60);
    for (const QString& name : framedPanels(form)) {
        const auto& frame = form.get<ui::Shape>(name + QStringLiteral("Frame"));
        EXPECT_FALSE(frame.visible()) << name.toStdString();
        EXPECT_EQ(frame.penColour(), ui::colour::Teal);
        EXPECT_EQ(frame.penWidth(), 2);
        EXPECT_EQ(frame.colour(), ui::colour::BtnFace);
        EXPECT_EQ(frame.parent()->children().front(), &frame)
            << name.toStdString() << " lies behind its panel's controls";
    }
    for (const QSize display : {QSize(1024, 768), QSize(1920, 1080)}) {
        const auto window = enlargedFor(display);
        testsupport::MainWindow& w = *window;
        for (const QString& name : framedPanels(w.form)) {
            const auto& panel = w.form.get<ui::Control>(name);
            const auto& frame = w.form.get<ui::Shape>(name + QStringLiteral("Frame"));
            EXPECT_TRUE(frame.visible()) << name.toStdString();
            EXPECT_EQ(QRect(frame.left(), frame.top(), frame.width(), frame.height()),
                      QRect(2, 2, panel.width() - 4, panel.height() - 4))
                << name.toStdString() << " at " << display.width();
        }
    }
}

// Every (control, property) pair both tables set ends with the same value in
// both, but for the window, the full-screen panels, the marquee and the
// controls the two layouts place apart (and the frames of panels they size apart).
TEST_F(Layout, TheTwoTablesDifferOnlyWhereTheClassesAreSaidToDiffer)
{
    const QSet<QString> apart = {
        "form1", "claimover", "claimdet", "alscrollingtext1", "mc11", "label1511", "label1512", "checkbox318",
        "checkbox319", "checkbox320", "checkbox321", "checkbox332", "checkbox548", "checkbox549", "checkbox601",
        "checkbox602", "combobox292", "label2906", "panel78", "sg55", "panel77", "panel116", "tasknote", "richedit19",
        "richedit24", "button682", "button618", "button166", "label3042", "label3043", "panel173", "button164",
        "button165", "button170", "button171", "button307", "button663", "button625", "panel132", "sg101",
        "button596", "panel60", "panel14", "panel15", "panel74", "checkbox446", "checkbox599", "dt3", "dt4", "dt256",
        "dt257", "checkbox488", "checkbox437", "panel178", "login"};
    const auto finalValues = [](const Table& t) {
        QMap<QString, QString> values;
        for (const Entry& e : t.entries()) {
            if (e.property == Property::Repaint || e.property == Property::BringToFront)
                continue;
            QStringList line = printed(e).split(QLatin1Char('\t'));
            const QString value = line.takeLast();
            values.insert(line.join(QLatin1Char('\t')), value);
        }
        return values;
    };
    const QMap<QString, QString> wide = finalValues(wideTable(form)), standard = finalValues(standardTable(form));
    QSet<QString> screens;
    for (const QString& name : app::displaylayout::fullScreenPanels(form))
        screens.insert(name.toLower());
    QStringList unexpected;
    QSet<QString> keys(wide.keyBegin(), wide.keyEnd());
    keys.unite(QSet<QString>(standard.keyBegin(), standard.keyEnd()));
    for (const QString& key : keys) {
        if (wide.value(key) == standard.value(key) && wide.contains(key) == standard.contains(key))
            continue;
        const QString control = key.section(QLatin1Char('\t'), 0, 0).toLower();
        const QString framed = control.endsWith(QLatin1String("frame")) ? control.chopped(5) : QString();
        if (apart.contains(control) || screens.contains(control) || apart.contains(framed) || screens.contains(framed))
            continue;
        unexpected << key + QStringLiteral(": ") + wide.value(key) + QStringLiteral(" / ") + standard.value(key);
    }
    EXPECT_TRUE(unexpected.isEmpty()) << unexpected.join(QLatin1Char('\n')).toStdString();
}

// A screen that moves a box at run time keeps to the layout's places: the
// complaint form's member and complainant boxes side by side, or the
// complainant's alone in the member's place, at each class.
TEST_F(Layout, TheComplaintBoxesMovedAtRunTimeKeepToTheEnlargedPlaces)
{
    for (const QSize display : {QSize(800, 601), QSize(1024, 768), QSize(1920, 1080)}) {
        const auto window = enlargedFor(display);
        testsupport::MainWindow& w = *window;
        auto& member = w.form.get<ui::Control>("GroupBox18");
        auto& complainant = w.form.get<ui::Control>("GroupBox19");
        const int laidOut = complainant.left();
        auto& tick = w.form.get<ui::CheckBox>("CheckBox72");
        for (ui::Control* c = &tick; c != &w.form; c = c->parent())
            c->show();
        tick.click(); // a member's complaint: both boxes
        EXPECT_NEAR(complainant.left(), laidOut, 1) << display.width();
        EXPECT_GT(complainant.left(), member.left() + member.width()) << display.width();
        tick.click(); // not a member: the complainant's box alone, in the member's place
        EXPECT_EQ(complainant.left(), member.left()) << display.width();
    }
}

} // namespace
