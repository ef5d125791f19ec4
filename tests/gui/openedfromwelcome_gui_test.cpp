// The screens as an operator reaches them after the program's own login at
// each display class: opened from the Welcome panel by the mouse, every
// control the screen offers at rest to be seen, not covered and clickable,
// and the keyboard kept to what can be seen.

#include "gui/mainwindowhost.h"
#include "gui/renderer.h"
#include "layoutfaults.h"
#include "shell/tform1.h"
#include "support/mainwindowfixture.h"
#include "tasks/taskmanagerscreen.h"
#include "ui/ui.h"

#include <QAction>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <iostream>
#include <set>
#include <vector>

namespace {

using testsupport::rightsWithout;

const QString kPassword = QStringLiteral("Heron-77");
const QDateTime kServerNow(QDate(2024, 11, 6), QTime(9, 15, 0));

/** Thandiwe Nkosi ("thandi") of head office, logged in by the login panel on a display of the given size. */
class OpenedFromWelcome : public testsupport::LoginDbTest, public testing::WithParamInterface<QSize>
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        loadSeed({"01-shared.sql", "03-members.sql", "16-stock.sql"});
        if (HasFatalFailure())
            return;
        settings = platform::EditionSettings::parse(serverSettings());
        desktop.setDisplaySize(GetParam());
        startOnTestDatabase(testsupport::kProgramFolder, kServerNow, QStringLiteral("0A-1B-2C-3D-4E-5F"),
                            QStringLiteral("N"));
        addOperator("thandi", "Thandiwe Nkosi", kPassword, rightsWithout({84, 126}), "Head Office",
                    kServerNow.addMonths(3));
        host = std::make_unique<gui::MainWindowHost>(form());
        host->show();
        host->activateWindow();
        logIn("thandi", kPassword);
        ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
        settle();
        ASSERT_EQ(top(), "Welcome");
    }

    void settle()
    {
        host->renderer().flush();
        QCoreApplication::processEvents();
    }

    QWidget* widget(const char* name) { return host->widgetOf(QString::fromLatin1(name)); }

    /** The operator clicks the middle of a control's widget (a check box on its box). */
    void clickOn(const char* name)
    {
        QWidget* w = widget(name);
        ASSERT_NE(w, nullptr) << name;
        const QPoint at = qobject_cast<QCheckBox*>(w) ? QPoint(7, w->height() / 2) : w->rect().center();
        QTest::mouseClick(w, Qt::LeftButton, {}, at);
        settle();
    }

    /**
     * What keeps the control from the operator: its widget not shown, or a
     * point of it (the middle and four points just inside its corners) under
     * another widget. Empty when the whole of it is there.
     */
    std::string hidden(const char* name)
    {
        QWidget* w = widget(name);
        if (!w)
            return std::string(name) + " has no widget";
        if (!w->isVisible())
            return std::string(name) + " is not shown";
        const QRect r = w->rect().adjusted(2, 2, -2, -2);
        for (const QPoint p : {r.center(), r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()}) {
            QWidget* at = host->childAt(w->mapTo(host.get(), p));
            if (at != w && !w->isAncestorOf(at))
                return std::string(name) + " lies under " + (at ? at->objectName().toStdString() : "nothing")
                       + " at " + std::to_string(p.x()) + "," + std::to_string(p.y());
        }
        return {};
    }

    /**
     * What keeps a focused widget from the operator's sight: not shown, its
     * rectangle not wholly within the window or its parents, or a point of
     * it (the middle and points just inside its corners) under another
     * widget. Empty when the whole of it is there.
     */
    std::string outOfSight(QWidget* w)
    {
        if (!w->isVisible())
            return "not shown";
        for (QWidget* p = w->parentWidget(); p && p != host.get(); p = p->parentWidget())
            if (!qobject_cast<QAbstractScrollArea*>(p->parentWidget())
                && !p->rect().contains(QRect(w->mapTo(p, QPoint(0, 0)), w->size())))
                return "cut off by " + p->objectName().toStdString();
        const QRect r = w->rect().adjusted(1, 1, -1, -1);
        for (const QPoint p : {r.center(), r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()}) {
            QWidget* at = host->childAt(w->mapTo(host.get(), p));
            if (at != w && !w->isAncestorOf(at))
                return "under " + (at ? at->objectName().toStdString() + " " + at->metaObject()->className() : "nothing")
                       + " at " + std::to_string(p.x()) + "," + std::to_string(p.y());
        }
        return {};
    }

    /**
     * Tab pressed again and again, through more stops than the form has:
     * each focus lands on a control of the form in front, wholly in sight.
     * stops: the controls reached.
     */
    std::string tabsStayInSight(const ui::Control& front, int presses, std::set<QWidget*>* stops = nullptr)
    {
        std::string faults;
        for (int i = 0; i < presses; ++i) {
            QWidget* from = QApplication::focusWidget();
            QTest::keyClick(from ? from : static_cast<QWidget*>(host.get()), Qt::Key_Tab);
            QCoreApplication::processEvents();
            QWidget* now = QApplication::focusWidget();
            ui::Control* c = controlOf(now);
            if (!now || !c) {
                faults += "Tab " + std::to_string(i + 1) + " reached no control ("
                          + (now ? now->metaObject()->className() + (" " + now->objectName().toStdString()) : "no focus")
                          + ")\n";
                continue;
            }
            bool inFront = false;
            for (const ui::Control* p = c; p; p = p->parent())
                inFront = inFront || p == &front;
            const std::string sight = outOfSight(now);
            if (!inFront || !sight.empty())
                faults += "Tab " + std::to_string(i + 1) + " reached " + c->name().toStdString() + " ("
                          + (inFront ? sight : "not on " + front.name().toStdString()) + ")\n";
            if (stops)
                stops->insert(now);
        }
        return faults;
    }

    /** The control a focused widget shows: the nearest of it and its parents that bears a control's name. */
    ui::Control* controlOf(QWidget* w)
    {
        for (; w; w = w->parentWidget())
            if (ui::Control* c = form().findControl(w->objectName()); c && host->widgetOf(c->name()) == w)
                return c;
        return nullptr;
    }

    /**
     * Tab pressed again and again, through more stops than the screen has:
     * every control it reaches is on the screen in front, shown and not buried.
     */
    std::string tabsStayOn(const ui::Control& screen, int presses = 90)
    {
        std::string faults;
        for (int i = 0; i < presses; ++i) {
            QWidget* from = QApplication::focusWidget();
            QTest::keyClick(from ? from : static_cast<QWidget*>(host.get()), Qt::Key_Tab);
            QCoreApplication::processEvents();
            QWidget* now = QApplication::focusWidget();
            ui::Control* c = controlOf(now);
            if (!now || !c) {
                faults += "Tab " + std::to_string(i + 1) + " reached no control\n";
                continue;
            }
            bool onScreen = false;
            for (const ui::Control* p = c; p; p = p->parent())
                onScreen = onScreen || p == &screen;
            if (!onScreen || !c->showing() || c->buried() || !now->isVisible())
                faults += "Tab " + std::to_string(i + 1) + " reached " + c->name().toStdString()
                          + (onScreen ? " (hidden or covered)" : " (not on the screen in front)") + "\n";
        }
        return faults;
    }

    std::unique_ptr<gui::MainWindowHost> host;
};

/** The task manager's controls at rest: "New Task", "Close" and every view box. */
const char* const TaskManagerControls[] = {"CheckBox320", "CheckBox321", "CheckBox319", "CheckBox318",
                                           "CheckBox332", "CheckBox548", "CheckBox549", "CheckBox601",
                                           "CheckBox602", "Button162",   "Button161"};

TEST_P(OpenedFromWelcome, task_manager_shows_new_task_close_and_every_view_box_and_tab_keeps_to_it)
{
    tasks::TaskManagerScreen& t = *form().Tasks;
    clickOn("BitBtn19");
    ASSERT_EQ(top(), "taskman");
    ASSERT_TRUE(t.lists.Panel78.visible()) << "the urgent tasks listed over the view boxes";
    EXPECT_EQ(hidden("Button166"), "");
    // Over the list: the hidden Welcome buttons (Security third, Members first) never take a key.
    EXPECT_EQ(tabsStayOn(t.taskman), "");
    clickOn("Button166"); // the list's "Close", by the mouse
    ASSERT_FALSE(t.lists.Panel78.visible());

    for (const char* name : TaskManagerControls)
        EXPECT_EQ(hidden(name), "") << "at " << GetParam().width() << " x " << GetParam().height();
    EXPECT_EQ(tabsStayOn(t.taskman), "");
    // Where Tab three times and Space opened Security, and Tab and Space Members.
    const auto press = [&](int tabs) {
        for (int i = 0; i < tabs; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        settle();
    };
    press(3);
    EXPECT_FALSE(form().get<ui::Panel>("Security").visible());
    press(1);
    EXPECT_FALSE(form().get<ui::Panel>("Members").visible());
    EXPECT_TRUE(t.taskman.visible());
    for (ui::Panel* over : {&t.lists.Panel78, &t.newTaskForm.Panel77})
        over->hide();
    settle();

    const QString folder = QCoreApplication::applicationDirPath()
                           + QStringLiteral("/opened-%1x%2").arg(GetParam().width()).arg(GetParam().height());
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(host->grab().save(folder + QStringLiteral("/taskman.png")));

    // Each box and button takes the mouse: its click reaches the screen.
    for (const char* name : TaskManagerControls) {
        if (std::string_view(name) == "Button161")
            continue;
        ui::Control& c = form().get<ui::Control>(QString::fromLatin1(name));
        int clicks = 0;
        const std::function<void()> was = c.onClick;
        c.onClick = [&clicks, was] {
            ++clicks;
            if (was)
                was();
        };
        clickOn(name);
        c.onClick = was;
        EXPECT_EQ(clicks, 1) << name;
        for (ui::Panel* over : {&t.lists.Panel78, &t.newTaskForm.Panel77})
            over->hide(); // the list or the new task form a click opens, put aside for the next
        settle();
    }
    clickOn("Button161");
    EXPECT_FALSE(t.taskman.visible());
    EXPECT_EQ(top(), "Welcome");
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
}

TEST_P(OpenedFromWelcome, member_stock_and_report_screens_open_whole_and_are_pictured)
{
    const QString folder = QCoreApplication::applicationDirPath()
                           + QStringLiteral("/opened-%1x%2").arg(GetParam().width()).arg(GetParam().height());
    ASSERT_TRUE(QDir().mkpath(folder));
    const auto open = [&](const char* launcher, const char* panel) {
        clickOn(launcher);
        EXPECT_EQ(top(), panel) << launcher;
        const QString name = QString::fromLatin1(panel);
        EXPECT_TRUE(host->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"))) << panel;
        return &form().get<ui::Panel>(name);
    };

    ui::Panel* members = open("BitBtn1", "Members");
    auto* initials = qobject_cast<QLineEdit*>(widget("Ini"));
    ASSERT_NE(initials, nullptr);
    ASSERT_EQ(initials->text(), "No such member !");
    EXPECT_EQ(initials->cursorPosition(), 0) << "the box shows the text from its start, not its tail";
    clickOn("Button9"); // "Close": the Welcome panel again
    EXPECT_FALSE(members->visible());

    ui::Panel* stock = open("GoStock", "StockMain");
    EXPECT_EQ(guitest::lines(guitest::layoutFaults(*host, *stock)), "") << "at " << GetParam().width();
    stock->hide();
    settle();

    ui::Panel* report = open("GoRepo", "Report");
    EXPECT_TRUE(report->visible());
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
}


TEST_P(OpenedFromWelcome, the_new_member_form_holds_the_keyboard_and_the_mouse_and_one_save_is_in_reach)
{
    clickOn("BitBtn1");
    ASSERT_EQ(top(), "Members");
    auto* add = host->findChild<QAction*>(QStringLiteral("Add1")); // Members > New
    ASSERT_NE(add, nullptr);
    add->trigger();
    settle();
    ui::Panel& newMember = form().get<ui::Panel>("PanNewMem");
    ASSERT_TRUE(newMember.visible());
    const QString folder = QCoreApplication::applicationDirPath()
                           + QStringLiteral("/opened-%1x%2").arg(GetParam().width()).arg(GetParam().height());
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(host->grab().save(folder + QStringLiteral("/newmember.png")));

    // The member's own Save, Amend and Close behind the form: out of reach wherever they show.
    for (const char* behind : {"SaveMem", "Button9", "EditFind"}) {
        QWidget* w = widget(behind);
        ASSERT_NE(w, nullptr) << behind;
        EXPECT_FALSE(w->isVisible() && w->isEnabled()) << behind << " in reach behind the form";
    }
    int saves = 0;
    ui::Control& save = form().get<ui::Control>("SaveMem");
    save.onClick = [&] { ++saves; };
    QWidget* saveWidget = widget("SaveMem");
    QTest::mouseClick(saveWidget, Qt::LeftButton, {}, saveWidget->rect().center());
    settle();
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(hidden("AddMem"), "");
    EXPECT_EQ(hidden("NewMemCancel"), "");

    // The surname typed by Tab from the form's first box reaches the form, never the member behind it.
    const QString shownMember = form().get<ui::Edit>("Sur").text();
    std::set<QWidget*> stops;
    EXPECT_EQ(tabsStayInSight(newMember, 80, &stops), "");
    EXPECT_GE(stops.size(), 30U);
    EXPECT_LE(stops.size(), 45U) << "a date box is one stop";
    QTest::keyClicks(QApplication::focusWidget(), "ZZZ");
    EXPECT_EQ(form().get<ui::Edit>("Sur").text(), shownMember);

    // Escape is the form's Cancel, which gives the screen its keyboard and mouse back: after
    // "Yes" to leaving what was typed.
    desktop.answerYes();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(desktop.messagesOf(ui::MessageKind::Question).size(), 1U);
    EXPECT_FALSE(newMember.visible());
    EXPECT_TRUE(widget("SaveMem")->isEnabled());
    // Enter presses the button that has the focus.
    add->trigger();
    settle();
    ASSERT_TRUE(newMember.visible());
    QWidget* cancel = widget("NewMemCancel");
    cancel->setFocus(Qt::TabFocusReason);
    QTest::keyClick(cancel, Qt::Key_Return);
    settle();
    EXPECT_FALSE(newMember.visible());
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
}

/** Leaf items of the main menu, in menu order, that are shown and enabled. */
std::vector<QAction*> menuItems(QWidget* menu)
{
    std::vector<QAction*> items;
    for (QAction* a : menu->actions()) {
        if (!a->isVisible() || !a->isEnabled() || a->isSeparator())
            continue;
        if (a->menu())
            for (QAction* sub : menuItems(a->menu()))
                items.push_back(sub);
        else
            items.push_back(a);
    }
    return items;
}

TEST_P(OpenedFromWelcome, tab_through_every_screen_the_menu_opens_lands_on_controls_in_sight)
{
    // Items that open no screen of the window: a file, a page, a printer, a message or the program's end.
    const QStringList elsewhere = {"CheckforUpdates1", "ReceiveFiles1", "Index1", "raningManual1", "UserManual1",
                                   "Claims2", "Funerals2", "Keys2", "Members1", "Stock2", "askDiary1", "ombStone1",
                                   "Vehicle2", "Security2", "VersionInformation2", "ReadInstruction1",
                                   "ReadMyContract1", "ReadOP1", "PrintOfflineLists1", "Printmultiple1",
                                   "PrintCertificate1", "MailingList1", "SMS1", "CancelFile1", "NewMembers1",
                                   "ImportDebitOrder1", "PolicyChanges1", "Print1", "Printer1"};
    int screens = 0;
    std::set<QWidget*> stops;
    std::string faults;
    for (QAction* item : menuItems(host->menuBar())) {
        if (elsewhere.contains(item->objectName()))
            continue;
        SCOPED_TRACE(item->objectName().toStdString());
        item->trigger();
        settle();
        ui::Panel* front = form().topPanel();
        if (!front || front->name() == QLatin1String("Welcome"))
            continue;
        ++screens;
        const std::string seen = tabsStayInSight(*front, 45, &stops);
        if (!seen.empty())
            faults += item->objectName().toStdString() + " (" + front->name().toStdString() + "):\n" + seen;
        // Back to the Welcome panel for the next item.
        for (ui::Control* c : form().children())
            if (auto* p = dynamic_cast<ui::Panel*>(c); p && p->visible() && p->name() != QLatin1String("Welcome"))
                p->hide();
        form().get<ui::Panel>("Welcome").bringToFront();
        settle();
    }
    std::cerr << GetParam().width() << "x" << GetParam().height() << ": " << screens << " screens, " << stops.size()
              << " focus stops\n";
    EXPECT_GE(screens, 30);
    EXPECT_EQ(faults, "");
}

INSTANTIATE_TEST_SUITE_P(DisplayClasses, OpenedFromWelcome,
                         testing::Values(QSize(800, 600), QSize(1024, 768), QSize(1280, 1024), QSize(1920, 1080)),
                         [](const testing::TestParamInfo<QSize>& p) {
                             return std::to_string(p.param.width()) + "x" + std::to_string(p.param.height());
                         });

} // namespace
