/*
 * Builds ui::Form models, puts a window host over them and checks the traffic both ways: keys and
 * clicks sent to the Qt widgets must reach the model and its handlers, and changes made on the
 * model must show in the widgets. Widgets are found by the names given to the model's controls, so
 * those names are part of what the tests rely on. The lazy, covered and hidden-window tests ask
 * when a widget comes to exist at all, and there a lookup that finds nothing is an expected
 * result. Most tests run on a HeadlessDesktop, which keeps the messages raised for the test to
 * read; two use GuiDesktop because they need real timers or a real modal question box.
 */
#include <QElapsedTimer>
#include "gui/datebox.h"
#include "gui/guidesktop.h"
#include "gui/mainwindowhost.h"
#include "gui/renderer.h"
#include "support/headlessdesktop.h"
#include "ui/ui.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using testsupport::HeadlessDesktop;

namespace {

/** A login-like screen with one control of most kinds. */
struct LoginScreen
{
    // The handlers set here capture this, so the screen has to stay at one address for as long as
    // its controls can fire.
    explicit LoginScreen(ui::Form& form) : Login(form, "Login")
    {
        Login.setBounds(4, 8, 787, 495);
        Label1.setCaption("UserName");
        Label1.setBounds(250, 150, 100, 20);
        UsersName1.setBounds(360, 150, 150, 22);
        Label2.setCaption("Password");
        Label2.setBounds(250, 180, 100, 20);
        Password.setBounds(360, 180, 150, 22);
        Password.setPasswordChar('*');
        DataName.setBounds(360, 210, 150, 22);
        DataName.setItems({"demo", "tarvik"});
        DataName.setItemIndex(0);
        CheckBox1.setCaption("Remember");
        CheckBox1.setBounds(360, 240, 150, 22);
        GoIn.setCaption("Enter");
        GoIn.setBounds(360, 270, 75, 25);
        Label1900.setBounds(250, 310, 300, 20);
        Label1900.setFontColour(ui::colour::Red);
        StringGrid1.setBounds(20, 340, 500, 120);
        StringGrid1.setColCount(3);
        StringGrid1.setRowCount(3);
        StringGrid1.setRowCells(0, {"No", "Name", "Key"});
        StringGrid1.setRowCells(1, {"1", "Anna", "k1"});
        StringGrid1.setRowCells(2, {"2", "Ben", "k2"});
        // A width of -1 hides the column while its cells stay filled; the grid test looks for
        // column 2 hidden.
        StringGrid1.setColWidth(2, -1);
        Born.setBounds(560, 150, 110, 22);
        // The handlers are attached after the starting values are set, so nothing done during
        // setup can add to the counters.
        UsersName1.onChange = [this] { ++nameChanges; };
        DataName.onChange = [this] { ++dataChanges; };
        CheckBox1.onClick = [this] { ++checkClicks; };
        GoIn.onClick = [this] { Label1900.setCaption("Invalid user " + UsersName1.text()); };
    }
    // Declared ahead of the other controls because they take it as their parent, and C++
    // initialises members in the order of declaration.
    ui::Panel Login;
    ui::Label Label1{Login, "Label1"}, Label2{Login, "Label2"};
    ui::Edit UsersName1{Login, "UsersName1"}, Password{Login, "Password"};
    ui::ComboBox DataName{Login, "DataName"};
    ui::CheckBox CheckBox1{Login, "CheckBox1"};
    ui::DateTimePicker Born{Login, "Born"};
    ui::Button GoIn{Login, "GoIn"};
    ui::Label Label1900{Login, "Label1900"};
    ui::StringGrid StringGrid1{Login, "StringGrid1"};
    int nameChanges = 0, dataChanges = 0, checkClicks = 0;
};

// Holds one login screen and the window over it, both made afresh for each test. The window is
// built but not shown, so a test can still change the model before it calls host.show().
class Gui : public ::testing::Test
{
protected:
    Gui()
    {
        form.setCaption("VLM - INTRANET   Ver : 1.8.1.5");
        // The picture test expects a grab at least as wide as the 797 set here, so the two numbers
        // go together.
        form.setBounds(0, 0, 797, 517);
    }
    // Finds a widget by name and Qt type among those already made; it builds nothing, unlike the
    // host's widgetOf. A miss is recorded as a failure but does not end the test, and the null
    // pointer still goes back to the caller.
    template <class W>
    W* widget(const char* name)
    {
        auto* w = host.findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // The order matters: the form needs the desktop, the screen adds its controls to the form, and
    // the host comes last so that it finds them there. Destruction runs the other way, so the
    // window goes before the model it shows.
    HeadlessDesktop desktop;
    ui::Form form{desktop, "Form1"};
    LoginScreen s{form};
    gui::MainWindowHost host{form};
};

TEST_F(Gui, typing_into_an_edit_box_changes_the_model_and_runs_its_event)
{
    host.show();
    auto* edit = widget<QLineEdit>("UsersName1");
    QTest::keyClicks(edit, "anna");
    EXPECT_EQ(s.UsersName1.text(), "anna");
    // The event runs once for each key, so the four letters of "anna" make four changes.
    EXPECT_EQ(s.nameChanges, 4);
    s.UsersName1.setText("ben");
    EXPECT_EQ(edit->text(), "ben");
    EXPECT_EQ(widget<QLineEdit>("Password")->echoMode(), QLineEdit::Password);
}

// A size limit reaches the widget, and releasing it lets the widget grow again.
TEST_F(Gui, size_limits_reach_the_widget_and_zero_releases_them)
{
    host.show();
    auto* edit = widget<QLineEdit>("UsersName1");
    s.UsersName1.setMaxHeight(16);
    EXPECT_EQ(edit->maximumHeight(), 16);
    // The limit acts at once on a box already on show: its 22 pixels shrink to 16 without a new
    // height being set.
    EXPECT_EQ(edit->height(), 16);
    s.UsersName1.setMaxHeight(0);
    EXPECT_EQ(edit->maximumHeight(), QWIDGETSIZE_MAX);
    s.UsersName1.setHeight(24);
    EXPECT_EQ(edit->height(), 24);
    s.UsersName1.setMinHeight(21);
    s.UsersName1.setHeight(10);
    // The model asks for 10, which is under the minimum of 21, so the widget stops at 21.
    EXPECT_EQ(edit->height(), 21);
    EXPECT_EQ(edit->minimumHeight(), 21);
}

// The login's screen-centred placement: the window moves to the middle of the work area, once.
TEST_F(Gui, a_form_centred_on_the_screen_moves_its_window_to_the_middle_of_the_work_area)
{
    host.show();
    // Starts the window in the corner, so that ending in the middle can be put down to the
    // centring.
    host.move(0, 0);
    form.centreOnScreen();
    const QRect room = host.screen()->availableGeometry();
    // The centre is taken from the frame, title bar and borders included. One pixel either way is
    // allowed, since halving an odd width or height has to round.
    const QPoint off = host.frameGeometry().center() - room.center();
    EXPECT_LE(std::abs(off.x()), 1) << off.x();
    EXPECT_LE(std::abs(off.y()), 1) << off.y();
    host.move(0, 0);
    form.setCaption(QStringLiteral("moved by the operator"));
    EXPECT_EQ(host.pos(), QPoint(0, 0)); // another change of the form leaves the window where it is
}

TEST_F(Gui, button_click_runs_the_handler_and_the_label_shows_it)
{
    host.show();
    // The name is set on the model and the handler reads it from there. The click then makes the
    // whole round: Qt button, model event, label caption, Qt label.
    s.UsersName1.setText("x");
    QTest::mouseClick(widget<QPushButton>("GoIn"), Qt::LeftButton);
    EXPECT_EQ(widget<QLabel>("Label1900")->text(), "Invalid user x");
}

TEST_F(Gui, check_box_and_drop_down_follow_operator_and_model)
{
    host.show();
    QTest::mouseClick(widget<QCheckBox>("CheckBox1"), Qt::LeftButton);
    EXPECT_TRUE(s.CheckBox1.checked());
    EXPECT_EQ(s.checkClicks, 1);
    s.CheckBox1.setChecked(false);
    EXPECT_FALSE(widget<QCheckBox>("CheckBox1")->isChecked());
    auto* combo = widget<QComboBox>("DataName");
    // Choosing an item from code moves the drop-down but does not run onChange, hence the count of
    // 0 below. Only the operator's choice counts, and Qt's activated signal stands for that, as it
    // is not emitted for changes made by code.
    s.DataName.setItemIndex(1);
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(s.dataChanges, 0);
    emit combo->activated(0); // what Qt emits when the operator picks an item
    EXPECT_EQ(s.DataName.itemIndex(), 0);
    EXPECT_EQ(s.dataChanges, 1);
}

TEST_F(Gui, a_date_picker_without_a_value_shows_an_empty_box)
{
    s.Born.setDate(QDate(1978, 4, 12));
    host.show();
    auto* e = widget<gui::DateBox>("Born");
    EXPECT_EQ(e->text(), "12/04/1978");
    s.Born.setDateTime(QDateTime());
    // Compared trimmed, so a box holding nothing but blanks also passes as empty.
    EXPECT_EQ(e->text().trimmed(), "");
    s.Born.setDate(QDate(1980, 1, 2));
    EXPECT_EQ(e->text(), "02/01/1980");
    // With no earlier value to start from, setting a date alone gives midnight as the time of day.
    EXPECT_EQ(s.Born.dateTime(), QDateTime(QDate(1980, 1, 2), QTime(0, 0)));
}

TEST_F(Gui, a_time_box_takes_the_hours_and_minutes_typed_once_they_are_complete)
{
    // The mode and the value are set before the window is shown, so the box first appears as a
    // time box reading 14:05.
    s.Born.setMode(ui::DateTimePicker::Mode::Time);
    s.Born.setDateTime(QDateTime(QDate(2025, 3, 4), QTime(14, 5)));
    int changes = 0;
    s.Born.onChange = [&] { ++changes; };
    host.show();
    host.activateWindow();
    QCoreApplication::processEvents();
    auto* box = widget<gui::DateBox>("Born");
    // Clicking four pixels from the left edge puts the cursor in the hours, so the digits that
    // follow fill the hours first and then the minutes.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    QTest::keyClicks(box, "0930");
    EXPECT_EQ(box->text(), "09:30");
    // The box already reads 09:30 but the model has not been told: a typed time is handed over on
    // Return or on leaving the box, not key by key.
    EXPECT_EQ(changes, 0);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(s.Born.dateTime(), QDateTime(QDate(2025, 3, 4), QTime(9, 30))) << "the day kept";
    // A time of day that is none: the box shows the value again and says why.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    // The digits make hour 25 and minute 61. Tab leaves the box and so forces the decision: the
    // count of changes stays at 1, the box goes back to 09:30, and the warning quotes what was
    // typed.
    QTest::keyClicks(box, "2561");
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(box->text(), "09:30");
    ASSERT_EQ(desktop.messagesOf(ui::MessageKind::Warning).size(), 1U);
    EXPECT_TRUE(desktop.messagesOf(ui::MessageKind::Warning)[0].text.startsWith("\"25:61\" is not a time"));
}

TEST_F(Gui, a_model_that_rewrites_what_is_typed_never_moves_the_operators_place)
{
    // The screen's handlers put every letter in capitals, as the member boxes do.
    s.UsersName1.onChange = [this] { s.UsersName1.setText(s.UsersName1.text().toUpper()); };
    // This memo and the drop-down below are made after the fixture's host, which does not pick up
    // controls added later. That is why the test opens a second window over the same form and
    // looks the widgets up there instead of through widget().
    ui::Memo notes(s.Login, "Notes");
    notes.setBounds(20, 40, 200, 60);
    notes.onChange = [&] { notes.setText(notes.text().toUpper()); };
    ui::ComboBox town(s.Login, "Town");
    town.setStyle(ui::ComboBox::Style::DropDown);
    town.setBounds(20, 110, 150, 22);
    town.setItems({"Korvash", "Dravell"});
    town.onChange = [&] { town.setText(town.text().toUpper()); };
    gui::MainWindowHost window(form);
    window.show();
    window.activateWindow();
    QCoreApplication::processEvents();

    auto* edit = window.findChild<QLineEdit*>("UsersName1");
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClicks(edit, "o'brien");
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClicks(edit, "d ");
    EXPECT_EQ(s.UsersName1.text(), "D O'BRIEN");
    EXPECT_EQ(edit->text(), "D O'BRIEN");
    // Traced: "o'brien" becomes "O'BRIEN", Home goes to position 0, and "d " puts two characters
    // in front. The handler replaces the whole text after each key, which would throw the cursor
    // to the end if the place were not restored; it must stand at 2.
    EXPECT_EQ(edit->cursorPosition(), 2) << "after what was typed, not at the end";

    auto* memo = window.findChild<QPlainTextEdit*>("Notes");
    memo->setFocus();
    QTest::keyClicks(memo, "line one");
    QTest::keyClick(memo, Qt::Key_Home);
    QTest::keyClicks(memo, "a ");
    EXPECT_EQ(notes.text(), "A LINE ONE");
    EXPECT_EQ(memo->textCursor().position(), 2);

    auto* combo = window.findChild<QComboBox*>("Town");
    ASSERT_NE(combo->lineEdit(), nullptr);
    combo->setFocus();
    // Selecting everything first makes the typed town replace whatever the box holds, so the
    // expected text does not depend on how the list starts out.
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo, "port ");
    // A letter no key of the test's keyboard bears, as a layout gives it.
    QTest::sendKeyEvent(QTest::Click, combo, Qt::Key_Eacute, QStringLiteral("é"), Qt::NoModifier);
    QTest::keyClicks(combo, "lise");
    QTest::keyClick(combo, Qt::Key_Home);
    QTest::keyClicks(combo, "N ");
    EXPECT_EQ(town.text(), "N PORT ÉLISE");
    EXPECT_EQ(combo->lineEdit()->cursorPosition(), 2);
}

TEST_F(Gui, grid_hides_width_minus_one_columns_and_shows_cells)
{
    host.show();
    host.renderer().flush();
    auto* t = widget<QTableWidget>("StringGrid1");
    EXPECT_TRUE(t->isColumnHidden(2));
    EXPECT_EQ(t->item(1, 1)->text(), "Anna");
    // The model takes column then row, while the Qt table takes row then column: cell (1, 2) here
    // is item(2, 1) below, where "Ben" stood. Events are processed before the check so that a
    // repaint put off until then has been done.
    s.StringGrid1.setCell(1, 2, "Carl");
    QCoreApplication::processEvents();
    EXPECT_EQ(t->item(2, 1)->text(), "Carl");
}

TEST_F(Gui, panels_hide_and_stack_and_the_close_box_can_do_nothing)
{
    ui::Panel other(form, "Other"); // made after the host: not rendered; the stack below is of Login only
    host.show();
    s.Login.hide();
    EXPECT_FALSE(widget<QWidget>("Login")->isVisible());
    s.Login.show();
    EXPECT_TRUE(widget<QWidget>("Login")->isVisible());
    // With closing disabled the host turns down the close request, so close() returns false and
    // the window stays up.
    form.setCloseEnabled(false);
    EXPECT_FALSE(host.close());
    EXPECT_TRUE(host.isVisible());
}

TEST_F(Gui, a_panel_titled_by_a_heading_label_of_its_own_keeps_its_caption_undrawn)
{
    host.show();
    // A panel's caption is drawn by a child label named after the panel with "_caption" added.
    auto* drawn = host.findChild<QLabel*>("Login_caption");
    ASSERT_NE(drawn, nullptr);
    s.Login.setCaption("Sign In");
    EXPECT_EQ(drawn->text(), "Sign In");
    s.Login.setCaptionDrawn(false);
    EXPECT_EQ(s.Login.caption(), "Sign In") << "the caption stays the panel's";
    EXPECT_TRUE(drawn->text().isEmpty());
    // Changed while it is not drawn, the caption must stay out of sight yet be remembered: when
    // drawing is turned on again "Log In" appears, not the earlier "Sign In".
    s.Login.setCaption("Log In");
    EXPECT_TRUE(drawn->text().isEmpty());
    s.Login.setCaptionDrawn(true);
    EXPECT_EQ(drawn->text(), "Log In");
}

TEST_F(Gui, main_menu_on_the_menu_bar)
{
    ui::MainMenu menu(form, "MainMenu1");
    ui::MenuItem members(menu, "Members1"), additionals(members, "Additionals1");
    members.setCaption("Members");
    additionals.setCaption("Additionals");
    int clicks = 0;
    additionals.onClick = [&] { ++clicks; };
    // The menu is made after the host, and it is this call that brings its items to the menu bar.
    // Each becomes a QAction named after its item.
    form.setMenu(&menu);
    auto* action = host.menuBar()->findChild<QAction*>("Additionals1");
    ASSERT_NE(action, nullptr);
    action->trigger();
    EXPECT_EQ(clicks, 1);
    additionals.hide();
    EXPECT_FALSE(action->isVisible());
}

TEST_F(Gui, every_menu_item_gets_a_letter_of_its_own_among_its_neighbours)
{
    host.show();
    ui::MainMenu menu(form, "MainMenu1");
    ui::MenuItem members(menu, "Members1"), maintenance(menu, "Maintenance1"), policy(menu, "Policy1");
    ui::MenuItem add(members, "Add1"), additionals(members, "Additionals1"), audio(members, "Audio1");
    members.setCaption("Members");
    maintenance.setCaption("Maintenance");
    policy.setCaption("&Policy Information");
    add.setCaption("Add");
    additionals.setCaption("Additionals");
    audio.setCaption("Record Audio");
    form.setMenu(&menu);
    const auto text = [&](const char* name) { return host.menuBar()->findChild<QAction*>(name)->text().toStdString(); };
    // Letters are given out in order among items of one parent. Members takes M, so Maintenance
    // moves on to its second letter, A. Below Members a new round starts: Add may take A again,
    // Additionals finds A gone and takes D, and Record Audio gets R.
    EXPECT_EQ(text("Members1"), "&Members");
    EXPECT_EQ(text("Maintenance1"), "M&aintenance");
    EXPECT_EQ(text("Policy1"), "&Policy Information") << "its own letter kept";
    EXPECT_EQ(text("Add1"), "&Add");
    EXPECT_EQ(text("Additionals1"), "A&dditionals");
    EXPECT_EQ(text("Audio1"), "&Record Audio");
    audio.setCaption("Record Sound"); // a caption changed later keeps its letter
    EXPECT_EQ(text("Audio1"), "&Record Sound");
}

TEST_F(Gui, rendered_form_grabs_to_a_png_offscreen)
{
    host.show();
    s.UsersName1.setText("demo");
    s.Label1900.setCaption("Login refused : wrong password");
    // Flushing the renderer and then processing events lets the texts set just above reach the
    // widgets before the picture is taken.
    host.renderer().flush();
    QCoreApplication::processEvents();
    const QPixmap px = host.grab();
    EXPECT_GE(px.width(), 797);
    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/gui_login.png");
    EXPECT_TRUE(px.save(file)) << file.toStdString();
    EXPECT_TRUE(QFile::exists(file));
}

/**
 * A window of two screens, one shown: the hidden one, a dialog panel in it
 * and the second page of a page control wait for their widgets.
 */
class LazyGui : public ::testing::Test
{
protected:
    LazyGui()
    {
        form.setBounds(0, 0, 600, 400);
        for (ui::Panel* p : {&front, &screen})
            p->setBounds(0, 0, 600, 400);
        // Hidden before the host is made, as the dialog is below; the state the host first sees
        // decides which widgets it builds straight away.
        screen.hide();
        name.setBounds(10, 10, 150, 22);
        dialog.setBounds(200, 100, 200, 100);
        dialog.hide();
        answer.setBounds(10, 10, 100, 22);
        pages.setBounds(10, 50, 400, 200);
        pages.setActivePage(&first);
        onFirst.setBounds(10, 10, 100, 22);
        onSecond.setBounds(10, 10, 100, 22);
        host = std::make_unique<gui::MainWindowHost>(form); // the window as the model stands now
    }
    // Reports what exists without causing it to be built, so null means "not made yet". Using
    // widgetOf here would build the widget and spoil the test.
    QWidget* built(const char* name) { return host->findChild<QWidget*>(name); }

    HeadlessDesktop desktop;
    ui::Form form{desktop, "Form1"};
    ui::Panel front{form, "Front"}, screen{form, "Screen"};
    ui::Edit name{screen, "Name"};
    ui::Panel dialog{screen, "Dialog"};
    ui::Label answer{dialog, "Answer"};
    ui::PageControl pages{front, "Pages"};
    ui::TabSheet first{pages, "First"}, second{pages, "Second"};
    ui::Edit onFirst{first, "OnFirst"}, onSecond{second, "OnSecond"};
    // Held by pointer because the host must be made after the constructor body has hidden and
    // placed the controls; a plain member would be built before that body runs.
    std::unique_ptr<gui::MainWindowHost> host;
};

TEST_F(LazyGui, a_hidden_screen_gets_its_widgets_when_first_shown_as_the_model_holds_it_then)
{
    host->show();
    EXPECT_EQ(built("Screen"), nullptr) << "a screen not shown yet has no widget yet";
    EXPECT_EQ(built("Name"), nullptr) << "nor anything inside it";
    // There is no widget to receive this text, so the box built later has to take it from the
    // model.
    name.setText("typed before");
    screen.show();
    auto* edit = qobject_cast<QLineEdit*>(built("Name"));
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->text(), "typed before");
    EXPECT_EQ(edit->geometry(), QRect(10, 10, 150, 22));
    EXPECT_EQ(built("Dialog"), nullptr) << "the dialog panel in it waits for its own showing";
    EXPECT_EQ(built("Answer"), nullptr);
    answer.setCaption("Done !");
    dialog.show();
    ASSERT_NE(built("Dialog"), nullptr);
    EXPECT_TRUE(built("Dialog")->isVisible());
    EXPECT_EQ(built("Dialog")->geometry(), QRect(200, 100, 200, 100));
    auto* label = qobject_cast<QLabel*>(built("Answer"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Done !");
    name.setText("after");
    EXPECT_EQ(edit->text(), "after") << "built once, then it follows the model";
}

TEST_F(LazyGui, asking_for_a_widget_builds_it_and_its_containers_without_showing_them)
{
    QWidget* w = host->widgetOf(QStringLiteral("Answer"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w, built("Answer"));
    // The window is not shown yet, so isVisible() would be false whatever the dialog's state.
    // isVisibleTo() asks whether the dialog would appear if the window did.
    EXPECT_FALSE(built("Dialog")->isVisibleTo(host.get()));
    // Name was not asked for. It came along because building Answer meant building its screen, and
    // the screen's own shown controls are made with it.
    EXPECT_NE(built("Name"), nullptr);
    host->show();
    EXPECT_FALSE(w->isVisible());
}

TEST_F(LazyGui, a_page_not_in_front_gets_its_widgets_when_chosen)
{
    host->show();
    EXPECT_NE(built("OnFirst"), nullptr);
    EXPECT_EQ(built("OnSecond"), nullptr);
    pages.setActivePage(&second);
    ASSERT_NE(built("OnSecond"), nullptr);
    auto* tabs = qobject_cast<QTabWidget*>(built("Pages"));
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->currentWidget(), built("Second"));
    EXPECT_TRUE(built("OnSecond")->isVisible());
}

TEST_F(LazyGui, a_control_gone_before_its_screen_is_shown_leaves_no_widget)
{
    auto extra = std::make_unique<ui::Edit>(screen, "Extra");
    host->show();
    // The control goes while its widget is still waiting to be made, so the host has to drop it
    // from what is waiting. Showing the screen then builds Name and leaves Extra out.
    extra.reset();
    screen.show();
    EXPECT_NE(built("Name"), nullptr);
    EXPECT_EQ(built("Extra"), nullptr);
}

/**
 * A window whose login panel lies over the whole of two screens: the
 * screens beneath wait, as a window of many starts with one showing.
 */
class CoveredGui : public ::testing::Test
{
protected:
    CoveredGui()
    {
        form.setBounds(0, 0, 600, 400);
        for (ui::Panel* p : {&welcome, &other, &login})
            p->setBounds(0, 0, 600, 400);
        small.setBounds(10, 10, 100, 100);
        for (ui::Edit* e : {&onWelcome, &onOther, &user, &password, &late, &onSmall})
            e->setBounds(10, 10, 100, 22);
        password.setTop(40);
        late.setTop(70);
        late.hide();
        slip.hide();
        host = std::make_unique<gui::MainWindowHost>(form);
        host->show();
    }
    QWidget* built(const char* name) { return host->findChild<QWidget*>(name); }

    HeadlessDesktop desktop;
    ui::Form form{desktop, "Form1"};
    // The order of declaration is the stacking order, later panels above earlier ones: Other lies
    // over Welcome and Small, and Login over all three. Changing it changes which panels wait.
    ui::Panel welcome{form, "Welcome"}, small{form, "Small"}, other{form, "Other"};
    ui::Memo slip{form, "Slip"};
    ui::Panel login{form, "Login"};
    ui::Edit onWelcome{welcome, "OnWelcome"}, onSmall{small, "OnSmall"}, onOther{other, "OnOther"};
    // Late is declared between User and Password although it is placed below both. The tab order
    // follows the order of making, not the position, and the tab test depends on the difference.
    ui::Edit user{login, "User"}, late{login, "Late"}, password{login, "Password"};
    std::unique_ptr<gui::MainWindowHost> host;
};

TEST_F(CoveredGui, panels_under_the_login_wait_until_it_goes_and_then_show_as_the_model_holds_them)
{
    EXPECT_NE(built("User"), nullptr);
    for (const char* under : {"OnWelcome", "OnSmall", "OnOther"})
        EXPECT_EQ(built(under), nullptr) << under << " lies under the login";
    onWelcome.setText("while covered");
    // The lower 200 pixels of the screens are now uncovered, so Other is built. Welcome is still
    // wholly under Other, and Small, which ends at 110, is still wholly under Login.
    login.setBounds(0, 0, 600, 200); // no longer over the whole of the screens
    ASSERT_NE(built("OnOther"), nullptr);
    EXPECT_TRUE(built("OnOther")->isVisible());
    EXPECT_EQ(built("OnWelcome"), nullptr) << "still under the other screen";
    EXPECT_EQ(built("OnSmall"), nullptr);
    other.hide();
    ASSERT_NE(built("OnWelcome"), nullptr) << "the small panel above it leaves most of it to be seen";
    EXPECT_EQ(qobject_cast<QLineEdit*>(built("OnWelcome"))->text(), "while covered");
    EXPECT_EQ(built("OnSmall"), nullptr) << "still under the login";
    login.hide();
    ASSERT_NE(built("OnSmall"), nullptr);
    EXPECT_TRUE(built("OnSmall")->isVisible());
}

TEST_F(CoveredGui, a_covered_panel_raised_above_its_cover_is_built)
{
    // Welcome is now above Login and is built, though nothing was hidden or moved. Other keeps its
    // place beneath and goes on waiting.
    welcome.bringToFront();
    ASSERT_NE(built("OnWelcome"), nullptr);
    EXPECT_TRUE(built("OnWelcome")->isVisible());
    EXPECT_EQ(built("OnOther"), nullptr);
    EXPECT_NE(host->widgetOf(QStringLiteral("OnOther")), nullptr) << "asked for, it is made at once";
}

TEST_F(CoveredGui, a_hidden_control_has_no_widget_until_shown_and_then_keeps_its_place_in_the_tab_order)
{
    EXPECT_EQ(built("Slip"), nullptr) << "a slip's memo that never shows is never drawn";
    slip.setLines({"first", "second"});
    EXPECT_EQ(built("Late"), nullptr);
    late.show();
    ASSERT_NE(built("Late"), nullptr);
    EXPECT_EQ(built("Late")->geometry(), QRect(10, 70, 100, 22));
    EXPECT_EQ(built("User")->nextInFocusChain(), built("Late")) << "between the boxes made before and after it";
    EXPECT_EQ(built("Late")->nextInFocusChain(), built("Password"));
    auto* memo = qobject_cast<QPlainTextEdit*>(host->widgetOf(QStringLiteral("Slip")));
    // Asking for the memo builds it but does not show it. The renderer is flushed before the lines
    // are read, and the memo must still be invisible afterwards.
    ASSERT_NE(memo, nullptr);
    host->renderer().flush();
    EXPECT_EQ(memo->toPlainText(), "first\nsecond");
    EXPECT_FALSE(memo->isVisible());
}

TEST(HiddenWindowGui, a_window_not_shown_yet_gets_its_widgets_when_it_shows)
{
    HeadlessDesktop desktop;
    ui::Form form{desktop, "Form3"};
    form.setBounds(0, 0, 300, 200);
    form.hide();
    ui::Edit box{form, "Box"};
    box.setBounds(10, 10, 100, 22);
    gui::MainWindowHost host(form);
    EXPECT_EQ(host.findChild<QWidget*>("Box"), nullptr);
    box.setText("set while hidden");
    // The host is never shown directly here: showing the form on the model both brings up the
    // window and builds the box inside it.
    form.show();
    auto* edit = host.findChild<QLineEdit*>("Box");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), "set while hidden");
    EXPECT_TRUE(edit->isVisible());
}

TEST(StackedGui, a_frame_shape_lies_beneath_the_buttons_sent_behind_it_and_a_buried_box_is_not_shown)
{
    HeadlessDesktop desktop;
    ui::Form form{desktop, "Form1"};
    form.setBounds(0, 0, 600, 400);
    ui::Panel screen{form, "taskman"};
    screen.setBounds(0, 0, 600, 400);
    ui::Button newTask{screen, "Button162"};
    newTask.setCaption("New Task");
    newTask.setBounds(16, 350, 80, 25);
    ui::Edit summary{screen, "Edit339"};
    summary.setBounds(16, 40, 200, 22);
    ui::Shape frame{screen, "TasksFrame"};
    frame.setBounds(2, 2, 596, 396);
    frame.setColour(ui::colour::BtnFace);
    ui::Panel list{screen, "Panel78"};
    list.setBounds(8, 8, 300, 300);
    list.hide();
    gui::MainWindowHost host(form);
    host.show();
    // The order of the two calls counts: the button is sent back last and so ends up behind the
    // frame, which covers nearly the whole screen. Stacked just as the model says, the button
    // could not be seen or clicked.
    frame.sendToBack();
    newTask.sendToBack(); // behind the shape in the children's order, as the task manager's opener sends it
    QCoreApplication::processEvents();
    QWidget* button = host.widgetOf("Button162");
    ASSERT_NE(button, nullptr);
    // Asks the window which widget lies at the middle of the button, which is where a mouse click
    // would land.
    EXPECT_EQ(host.childAt(button->mapTo(&host, button->rect().center())), button) << "not under the frame";

    list.show();
    list.bringToFront();
    QWidget* box = host.widgetOf("Edit339");
    // The list reaches from 8 to 308 both ways and the box from 16 to 216 across and 40 to 62
    // down, so the box is covered completely. The button starts at 350 down and is clear of it.
    EXPECT_FALSE(box->isVisible()) << "whole under the list";
    EXPECT_TRUE(summary.visible()) << "the model keeps it shown";
    EXPECT_TRUE(button->isVisible()) << "beside the list";
    // The list now ends at 58 while the box runs down to 62, and those four pixels are enough for
    // the box to be shown again.
    list.setBounds(8, 8, 300, 50); // the list now covers part of the box only
    EXPECT_TRUE(box->isVisible());
    list.setBounds(8, 8, 300, 300);
    list.hide();
    EXPECT_TRUE(box->isVisible()) << "uncovered again";
}

TEST(GuiDesktop, timers_run_on_qtimer_and_pauses_process_events)
{
    gui::GuiDesktop desktop;
    ui::Form form(desktop, "Form1");
    ui::Timer timer(form, "Timer1");
    timer.setInterval(10);
    // Starting at -1 tells a handler that never ran apart from one that ran and saw no ticks.
    int ticks = 0, ticksDuringAction = -1;
    timer.onTimer = [&] { ++ticks; };
    ui::Button b(form, "Button1");
    // Real timers on a loaded machine: wait for the effect with a generous
    // bound instead of trusting one short pause.
    b.onClick = [&] {
        // Holds the action for at least 50 ms against a timer of 10 ms, so several ticks fall due
        // while it runs. They must not pile up: one tick follows when the action ends.
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 50)
            desktop.pause(10);
        ticksDuringAction = ticks;
    };
    b.click();
    EXPECT_EQ(ticksDuringAction, 0); // ticks wait while the action runs
    EXPECT_EQ(ticks, 1);             // then run once
    // Stops as soon as the second tick arrives; a thousand pauses of 10 ms put the limit at about
    // ten seconds.
    for (int i = 0; i < 1000 && ticks < 2; ++i)
        desktop.pause(10);
    EXPECT_GE(ticks, 2);
}

TEST(DateGui, a_button_that_takes_no_focus_reads_the_date_typed_before_it_and_a_half_typed_one_is_refused_first)
{
    HeadlessDesktop desktop;
    ui::Form form{desktop, "Form1"};
    form.setBounds(0, 0, 400, 200);
    ui::Panel panel{form, "Panel1"};
    panel.setBounds(4, 4, 380, 180);
    ui::DateTimePicker born{panel, "Born"};
    born.setBounds(10, 10, 110, 22);
    born.setDate(QDate(1978, 4, 12));
    ui::BitBtn print{panel, "PrintBorn"};
    print.setBounds(130, 10, 60, 22);
    print.setCaption("Print");
    QDate read;
    print.onClick = [&] { read = born.date(); };
    gui::MainWindowHost host{form};
    host.show();
    host.activateWindow();
    QCoreApplication::processEvents();
    auto* box = dynamic_cast<gui::DateBox*>(host.widgetOf("Born"));
    auto* button = qobject_cast<QToolButton*>(host.widgetOf("PrintBorn"));
    ASSERT_TRUE(box && button);
    // The case depends on this: a button that takes no focus on a click leaves the cursor in the
    // date box, so the box is never left and the click itself has to make it hand over its date.
    ASSERT_FALSE(button->focusPolicy() & Qt::ClickFocus);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    // Day first: 01, 02, 1985 is the first of February, and the separators are not typed.
    QTest::keyClicks(box, "01021985");
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(read, QDate(1985, 2, 1)) << "the button's work reads the date the box shows";
    EXPECT_EQ(QApplication::focusWidget(), box);
    // Half a date, then the button: refused first, the work reads the date kept.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    QTest::keyClicks(box, "3");
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(desktop.messagesOf(ui::MessageKind::Warning).size(), 1U);
    EXPECT_TRUE(desktop.messagesOf(ui::MessageKind::Warning)[0].text.contains("is not a date"));
    EXPECT_EQ(box->text(), "01/02/1985");
    EXPECT_EQ(read, QDate(1985, 2, 1));
}

} // namespace

// Escape on a form that holds typed work asks before it leaves; the real
// question box's default button is "No", so an Enter typed on at once keeps
// the work, and only "Yes" chosen leaves it.
TEST(GuiDesktop, escape_then_enter_keeps_the_typed_form_and_yes_leaves_it)
{
    gui::GuiDesktop desktop;
    ui::Form form{desktop, "Form1"};
    form.setBounds(0, 0, 600, 400);
    ui::Panel screen{form, "Screen"};
    screen.setBounds(0, 0, 600, 400);
    ui::Edit find{screen, "Find"};
    find.setBounds(16, 16, 200, 22);
    ui::Panel newOne{screen, "NewOne"}; // a form over the screen's own boxes
    newOne.setCaption("New Member");
    newOne.setBounds(8, 8, 400, 200);
    ui::Edit initials{newOne, "Initials"};
    initials.setBounds(16, 30, 200, 22);
    ui::Button cancel{newOne, "Cancel"};
    cancel.setCaption("Cancel");
    cancel.setBounds(16, 150, 80, 25);
    // Nothing else in the test hides NewOne, so its being gone at the end shows that Escape came
    // through to Cancel's work.
    cancel.onClick = [&] { newOne.hide(); };
    gui::MainWindowHost host(form);
    host.show();
    host.activateWindow();
    newOne.bringToFront();
    host.renderer().flush();
    QCoreApplication::processEvents();

    QWidget* box = host.widgetOf("Initials");
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClicks(box, QStringLiteral("Ze O'Neil, Jr"));
    // The question is a modal box: the keys reach it once it is up.
    QString asked, defaultButton;
    // Has to be called before Escape is sent: the modal box holds up that key press until it is
    // answered, and the zero timer fires inside the box's own event loop. Key and click are
    // captured by value because this call has returned by then. With NoButton the key is sent to
    // the box; otherwise the named button is clicked and the key is not used.
    const auto answerWith = [&](Qt::Key key, QMessageBox::StandardButton click) {
        QTimer::singleShot(0, [&, key, click] {
            auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(question, nullptr) << "no question box";
            asked = question->text();
            defaultButton = question->defaultButton() ? question->defaultButton()->text() : QString();
            if (click != QMessageBox::NoButton)
                QTest::mouseClick(question->button(click), Qt::LeftButton);
            else
                QTest::keyClick(question, key);
        });
    };
    answerWith(Qt::Key_Return, QMessageBox::NoButton);
    QTest::keyClick(box, Qt::Key_Escape);
    host.renderer().flush();
    QCoreApplication::processEvents();
    EXPECT_TRUE(asked.contains(QStringLiteral("without saving"))) << asked.toStdString();
    // The ampersand that marks the button's shortcut letter is taken out before the label is
    // compared.
    EXPECT_EQ(defaultButton.remove(QLatin1Char('&')), QStringLiteral("No"));
    EXPECT_TRUE(newOne.visible()) << "Enter keeps the form";
    EXPECT_EQ(initials.text(), QStringLiteral("Ze O'Neil, Jr"));

    // Emptied so that text found here afterwards proves the question was put a second time.
    asked.clear();
    answerWith(Qt::Key_unknown, QMessageBox::Yes);
    QTest::keyClick(box, Qt::Key_Escape);
    host.renderer().flush();
    QCoreApplication::processEvents();
    EXPECT_FALSE(asked.isEmpty());
    EXPECT_FALSE(newOne.visible()) << "Yes leaves it";
}
