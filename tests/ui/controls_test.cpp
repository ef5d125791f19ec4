/*
 * These tests drive the ui controls without a real window: a HeadlessDesktop stands in for the
 * platform, a Form sits on it, and a small Screen of controls hangs from the form. They call a
 * control either as program code does (setText, setChecked) or as the operator does (type, choose,
 * click), then read back its state and counters bumped by its event handlers. Much of what they
 * pin down is which of the two paths raises an event. Later tests cover stacking order, grids,
 * focus, keys, menus and size limits, partly through observers that count change notices.
 */
#include "support/headlessdesktop.h"
#include "ui/ui.h"

using testsupport::HeadlessDesktop;

namespace {

/** A small screen as the subsystems write them: controls as members, handlers as methods. */
struct Screen
{
    // The handlers capture this, so a Screen has to stay where it was built: a copy or a moved one
    // would carry handlers that still point at the old object. The body runs after the member
    // controls below have been constructed, which is why it may already use them.
    explicit Screen(ui::Form& form) : Login(form, "Login")
    {
        UsersName1.onChange = [this] { ++nameChanges; };
        DataName.setStyle(ui::ComboBox::Style::DropDownList);
        DataName.setItems({"demo", "tarvik"});
        DataName.onChange = [this] { ++dataChanges; };
        CheckBox1.onClick = [this] { ++checkClicks; };
        GoIn.onClick = [this] { GoInClick(); };
    }
    // Leaves a visible trace in UsersName1, so a test can tell whether the button's handler ran by
    // comparing that text with "pressed" or "".
    void GoInClick() { UsersName1.setText("pressed"); }

    // Has to stay the first control declared: members are built in declaration order and the four
    // below take Login as their parent. It is also destroyed after them.
    ui::Panel Login;
    ui::Edit UsersName1{Login, "UsersName1"};
    ui::ComboBox DataName{Login, "DataName"};
    ui::CheckBox CheckBox1{Login, "CheckBox1"};
    ui::Button GoIn{Login, "GoIn"};
    int nameChanges = 0, dataChanges = 0, checkClicks = 0;
};

// Builds a fresh desktop, form and screen for each test. The order of the members matters, since
// the form needs the desktop and the screen needs the form, and destruction runs the other way
// round.
class Controls : public ::testing::Test
{
protected:
    HeadlessDesktop desktop;
    ui::Form form{desktop, "Form1"};
    Screen s{form};
};

TEST_F(Controls, edit_text_set_from_code_runs_change_but_combo_does_not)
{
    s.UsersName1.setText("anna");
    EXPECT_EQ(s.nameChanges, 1);
    s.UsersName1.setText("anna"); // same text: no change event, as in the toolkit
    EXPECT_EQ(s.nameChanges, 1);
    // Both calls alter the selection, first to item 1 ("tarvik"), then by its text back to item 0
    // ("demo"), yet the counter stays at 0. The same kind of selection made through choose, the
    // operator's path, raises it to 1.
    s.DataName.setItemIndex(1);
    s.DataName.setText("demo");
    EXPECT_EQ(s.dataChanges, 0);
    EXPECT_EQ(s.DataName.itemIndex(), 0);
    s.DataName.choose("tarvik");
    EXPECT_EQ(s.dataChanges, 1);
    EXPECT_EQ(s.DataName.text(), "tarvik");
}

TEST_F(Controls, a_pick_only_list_keeps_a_stored_value_it_does_not_hold_only_when_shown_as_a_value)
{
    // In the DropDownList style, setText selects an item, and a text that matches none leaves the
    // box empty. showValue takes the same foreign text and displays it, with item index -1 to say
    // that no item is selected.
    s.DataName.setText("Brimhollow");
    EXPECT_EQ(s.DataName.text(), "");
    s.DataName.showValue("Brimhollow");
    EXPECT_EQ(s.DataName.text(), "Brimhollow");
    EXPECT_EQ(s.DataName.itemIndex(), -1);
    s.DataName.showValue("TARVIK");
    EXPECT_EQ(s.DataName.text(), "tarvik") << "an equal item is chosen, as the list spells it";
    EXPECT_EQ(s.DataName.itemIndex(), 1);
    EXPECT_EQ(s.dataChanges, 0);
}

TEST_F(Controls, operator_typing_runs_change_and_respects_max_length_and_read_only)
{
    s.UsersName1.setMaxLength(3);
    // The typed text is cut to the first three characters and counts as one change, not one per
    // key. The typing after setReadOnly is dropped without an event, so the counter ends at 1.
    s.UsersName1.type("abcdef");
    EXPECT_EQ(s.UsersName1.text(), "abc");
    s.UsersName1.setReadOnly(true);
    s.UsersName1.type("zz");
    EXPECT_EQ(s.UsersName1.text(), "abc");
    EXPECT_EQ(s.nameChanges, 1);
}

TEST_F(Controls, check_box_ticked_from_code_clicks_once_per_change)
{
    s.CheckBox1.setChecked(true);
    // Setting the state it already has raises nothing. The count goes 1 for false to true, still 1
    // here, 2 for true to false, and 3 for the toggle.
    s.CheckBox1.setChecked(true);
    EXPECT_EQ(s.checkClicks, 1);
    s.CheckBox1.setChecked(false);
    EXPECT_EQ(s.checkClicks, 2);
    s.CheckBox1.toggle();
    EXPECT_TRUE(s.CheckBox1.checked());
    EXPECT_EQ(s.checkClicks, 3);
}

TEST_F(Controls, radio_buttons_group_by_parent)
{
    // Two parents make two groups: a and b exclude each other, while c is alone in g2 and can be
    // checked at the same time as either.
    ui::GroupBox g1(s.Login, "g1"), g2(s.Login, "g2");
    ui::RadioButton a(g1, "a"), b(g1, "b"), c(g2, "c");
    int clicksA = 0, clicksB = 0;
    a.onClick = [&] { ++clicksA; };
    b.onClick = [&] { ++clicksB; };
    // Checking from code does run onClick, which is where the single click counted for a comes
    // from. When b later takes over, a is unchecked silently and its count stays at 1.
    a.setChecked(true);
    c.setChecked(true);
    b.click(); // operator
    EXPECT_FALSE(a.checked());
    EXPECT_TRUE(b.checked());
    EXPECT_TRUE(c.checked()); // other group untouched
    EXPECT_EQ(clicksA, 1);    // unchecking runs nothing
    EXPECT_EQ(clicksB, 1);
    b.click(); // already checked: no change, no event
    EXPECT_EQ(clicksB, 1);
}

TEST_F(Controls, button_clicked_from_code_inside_an_action_runs_its_handler)
{
    ui::Button other(s.Login, "Other");
    // The second button is clicked while the first one's action is still running. The nested click
    // is neither dropped nor put off, because GoIn is a different control from the one whose
    // handler is active.
    other.onClick = [&] { s.GoIn.click(); };
    other.click();
    EXPECT_EQ(s.UsersName1.text(), "pressed");
}

TEST_F(Controls, disabled_or_hidden_controls_take_no_operator_input)
{
    s.GoIn.setEnabled(false);
    s.GoIn.click();
    EXPECT_EQ(s.UsersName1.text(), "");
    s.GoIn.setEnabled(true);
    // Hiding the parent is enough to block the button, though GoIn itself is still enabled and was
    // never hidden. Showing the panel again restores it with no further call on the button.
    s.Login.hide();
    s.GoIn.click();
    EXPECT_EQ(s.UsersName1.text(), "");
    s.Login.show();
    s.GoIn.click();
    EXPECT_EQ(s.UsersName1.text(), "pressed");
}

TEST_F(Controls, find_by_name_and_kind)
{
    EXPECT_EQ(form.find<ui::Edit>("UsersName1"), &s.UsersName1);
    EXPECT_EQ(form.find<ui::Edit>("usersname1"), &s.UsersName1); // names compare without case
    EXPECT_EQ(form.find<ui::Edit>("Nobody"), nullptr);
    // A name that exists with another kind is an error and throws, whereas a name that does not
    // exist makes find return null. get treats the absent name as an error as well.
    EXPECT_THROW(form.find<ui::Button>("UsersName1"), std::logic_error);
    EXPECT_THROW(form.get<ui::Edit>("Nobody"), std::logic_error);
    // Asking for the base class Control matches a control of a derived kind.
    EXPECT_EQ(form.find<ui::Control>("GoIn"), &s.GoIn);
    // Names are unique across kinds: GoIn is a button, and an edit box of that name is refused in
    // its constructor.
    EXPECT_THROW(ui::Edit dup(s.Login, "GoIn"), std::logic_error);
    {
        // Leaving this scope destroys the label, which must also take its name off the form;
        // otherwise the lookup after the block would return a dangling pointer.
        ui::Label l(s.Login, "Temp");
        EXPECT_EQ(form.find<ui::Label>("Temp"), &l);
    }
    EXPECT_EQ(form.findControl("Temp"), nullptr);
}

TEST_F(Controls, panels_stack_and_hiding_the_top_uncovers_the_one_beneath)
{
    ui::Panel welcome(form, "Welcome"), report(form, "Report"), members(form, "Members");
    members.hide();
    report.hide();
    welcome.bringToFront();
    EXPECT_EQ(form.topPanel(), &welcome);
    report.show();
    report.bringToFront();
    EXPECT_EQ(form.topPanel(), &report);
    // From here the visible panels lie, bottom to top, welcome, members, report. Hiding report
    // therefore uncovers members, and hiding that one uncovers welcome, without another
    // bringToFront.
    members.show();
    members.bringToFront();
    report.bringToFront();
    EXPECT_EQ(form.topPanel(), &report);
    report.hide();
    EXPECT_EQ(form.topPanel(), &members);
    members.hide();
    EXPECT_EQ(form.topPanel(), &welcome);
}

TEST_F(Controls, graphic_controls_lie_beneath_windowed_ones_and_each_kind_keeps_its_own_order)
{
    // The task manager's case: a frame shape sent to the back, then its buttons sent behind it.
    ui::Panel screen(form, "taskman");
    screen.setBounds(0, 0, 984, 650);
    ui::Shape frame(screen, "TasksFrame");
    ui::Label urgent(screen, "Label2906");
    ui::Button newTask(screen, "Button162"), close(screen, "Button161");
    ui::Image logo(screen, "Image7");
    frame.setBounds(2, 2, 980, 646);
    // Each sendToBack moves the control to the front of the children list. After the three calls
    // the list is close, newTask, frame, urgent, logo, so close, sent last, comes first.
    frame.sendToBack();
    newTask.sendToBack();
    close.sendToBack();
    EXPECT_EQ(screen.children().front(), &close) << "children keep the order they were given";
    // Runs from the lowest drawn to the highest. The children list is split by kind: frame, urgent
    // and logo are graphic and come first, then the windowed close and newTask, each kind in its
    // children order.
    const std::vector<ui::Control*> drawn = screen.stackingOrder();
    ASSERT_EQ(drawn.size(), 5u);
    EXPECT_EQ(drawn, (std::vector<ui::Control*>{&frame, &urgent, &logo, &close, &newTask}))
        << "the graphic ones first, each kind in its order";
    EXPECT_TRUE(close.drawnAbove(frame));
    EXPECT_TRUE(newTask.drawnAbove(close));
    EXPECT_TRUE(urgent.drawnAbove(frame));
    EXPECT_FALSE(frame.drawnAbove(urgent));
    logo.sendToBack();
    EXPECT_TRUE(frame.drawnAbove(logo)) << "sent to the back among the graphic ones";
    EXPECT_FALSE(logo.drawnAbove(close));
    newTask.bringToFront();
    urgent.bringToFront();
    EXPECT_TRUE(newTask.drawnAbove(urgent)) << "a label brought to the front stays under the buttons";
    // Nothing of the screen is buried by its frame, which is drawn beneath it.
    for (const ui::Control* c : std::initializer_list<const ui::Control*>{&newTask, &close, &urgent})
        EXPECT_FALSE(c->buried()) << c->name().toStdString();
}

TEST_F(Controls, a_control_whole_under_a_windowed_sibling_drawn_above_it_is_buried)
{
    // Two panels with the same bounds: tasks is made second, so it lies above welcome and covers
    // it whole.
    ui::Panel welcome(form, "Welcome"), tasks(form, "taskman");
    for (ui::Panel* p : {&welcome, &tasks})
        p->setBounds(4, 8, 787, 495);
    ui::Button security(welcome, "BitBtn9");
    security.setBounds(283, 150, 90, 68);
    ui::Panel list(tasks, "Panel78");
    // The list spans 8 to 533 across and 8 to 408 down. The box (24 to 194, 40 to 61) and the
    // heading (16 to 186, 16 to 37) fit inside, but beside runs from 500 to 670 and sticks out on
    // the right.
    list.setBounds(8, 8, 525, 400);
    ui::CheckBox box(tasks, "CheckBox320"), beside(tasks, "CheckBox602");
    box.setBounds(24, 40, 170, 21);
    beside.setBounds(500, 40, 170, 21); // only partly under the list
    ui::Label heading(tasks, "Label1511");
    heading.setBounds(16, 16, 170, 21);
    EXPECT_FALSE(box.buried()) << "made after the list, it lies above it";
    list.bringToFront(); // as the list is shown

    // underSibling looks at the control's own parent level alone, while buried also counts an
    // ancestor that lies under one of its siblings. Hence security is buried through welcome but
    // has nothing over it on its own panel.
    EXPECT_TRUE(welcome.underSibling());
    EXPECT_TRUE(security.buried()) << "the Welcome panel lies whole under the task manager";
    EXPECT_FALSE(security.underSibling()) << "not on its own panel";
    EXPECT_TRUE(box.buried()) << "under the list laid over it";
    EXPECT_TRUE(heading.buried()) << "a label, beneath the list whatever the order";
    EXPECT_FALSE(beside.buried()) << "part of it shows";
    EXPECT_FALSE(tasks.buried());

    list.hide();
    EXPECT_FALSE(box.buried());
    EXPECT_FALSE(heading.buried());
    tasks.hide();
    EXPECT_FALSE(security.buried()) << "the screen closed: Welcome is seen again";
    tasks.show();
    welcome.bringToFront();
    EXPECT_FALSE(security.buried());
    EXPECT_TRUE(tasks.underSibling());
    tasks.bringToFront();
    // Now tasks ends at 604 while welcome reaches 791. The button, at 287 to 377 on the form, is
    // still within the area of tasks, but it no longer counts as buried: each level is compared
    // with its own siblings, not the button's place on the form.
    tasks.setBounds(4, 8, 600, 495); // no longer over the whole of Welcome
    EXPECT_FALSE(security.buried());
}

TEST_F(Controls, grid_headings_hidden_columns_and_cells)
{
    ui::StringGrid g(s.Login, "StringGrid1");
    g.setColCount(3);
    g.setRowCount(2);
    g.setRowCells(0, {"No", "Name", "Key"});
    // The width -1 is kept as given and the column still exists: the selection further down lands
    // on column 2.
    g.setColWidth(2, -1);
    EXPECT_EQ(g.colWidth(2), -1);
    EXPECT_EQ(g.colWidth(0), 64);
    g.setCell(1, 1, "Anna");
    EXPECT_EQ(g.cell(1, 1), "Anna");
    // Reading outside the grid gives an empty text, while writing to a negative column throws, as
    // the last line checks.
    EXPECT_EQ(g.cell(9, 9), "");
    EXPECT_TRUE(g.cellStyle(1, 0).fixed);
    g.setRowCount(1);
    g.setRowCount(2); // the toolkit keeps cells when the count shrinks and grows again
    EXPECT_EQ(g.cell(1, 1), "Anna");
    g.onSelectCell = [](int, int row, bool& can) { can = row != 1 || true; };
    int clicks = 0;
    g.onClick = [&] { ++clicks; };
    // Arguments are column, then row. An accepted selection moves the current cell and runs
    // onClick.
    g.selectCell(2, 1);
    EXPECT_EQ(g.row(), 1);
    EXPECT_EQ(g.col(), 2);
    EXPECT_EQ(clicks, 1);
    g.onSelectCell = [](int, int, bool& can) { can = false; };
    // The handler now refuses by setting can to false, so the current column stays at 2.
    g.selectCell(0, 1);
    EXPECT_EQ(g.col(), 2);
    // cellStyle runs this handler over the cell's style, so the colouring can be checked without
    // painting.
    g.onDrawCell = [](int, int row, ui::CellStyle& st) { if (row == 1) st.colour = ui::colour::Red; };
    EXPECT_EQ(g.cellStyle(0, 1).colour, ui::colour::Red);
    EXPECT_THROW(g.setCell(-1, 0, "x"), std::out_of_range);
}

TEST_F(Controls, a_row_written_whole_reads_back_as_cell_by_cell_and_keeps_the_cells_after_it)
{
    ui::StringGrid g(s.Login, "StringGrid1");
    g.setColCount(4);
    g.setRowCount(3);
    int told = 0;
    // Attached after the counts are set, so told starts from 0; the comparison adds 1 for a Cells
    // change and 0 for others.
    g.observe([&](ui::Control&, ui::Change c) { told += c == ui::Change::Cells; });
    g.setRowCells(1, {"a", "b", "c", "d"});
    EXPECT_EQ(told, 1);
    g.setRowCells(1, {"x", ""}); // a shorter row: the cells after it stay
    EXPECT_EQ(g.rowCells(1), QStringList({"x", "", "c", "d"}));
    EXPECT_EQ(told, 2);
    g.setRowCells(2, {"", ""}); // empty cells in a row never written: nothing changes
    g.setRowCells(1, {"x", "", "c", "d"}); // the same texts
    EXPECT_EQ(told, 2);
    g.setRowCells(5, {"é, \"q\"", "line\nbreak"}); // past the rows: kept for when the count grows
    EXPECT_EQ(told, 3);
    g.setRowCount(6);
    EXPECT_EQ(g.cell(0, 5), "é, \"q\"");
    EXPECT_EQ(g.cell(1, 5), "line\nbreak");
    EXPECT_EQ(g.cell(2, 5), "");
    // Neither an empty list nor the refused negative row is told, so the one new notice since 3
    // comes from setRowCount(6).
    g.setRowCells(0, {});
    EXPECT_THROW(g.setRowCells(-1, {"x"}), std::out_of_range);
    EXPECT_EQ(told, 4); // the count grew
    g.clearRowsFrom(2); // row 5 is emptied, rows 0 and 1 stay, the count too
    EXPECT_EQ(told, 5);
    EXPECT_EQ(g.rowCount(), 6);
    EXPECT_EQ(g.cell(0, 5), "");
    EXPECT_EQ(g.cell(0, 1), "x");
    g.clearRowsFrom(2); // nothing left there: nothing changes
    EXPECT_EQ(told, 5);
    const QStringList given = {"k, 1", "k2", "k3"};
    g.setRowCells(2, given);
    g.setRowCells(2, {"y"}); // written over where the row is: the list it was given stays as it was
    EXPECT_EQ(given, QStringList({"k, 1", "k2", "k3"}));
    EXPECT_EQ(g.rowCells(2), QStringList({"y", "k2", "k3", ""}));
    EXPECT_EQ(told, 7);
    // told is declared after the grid and so is destroyed before it. The observer holds a
    // reference to told and is removed while that is still valid.
    g.observe({});
}

TEST_F(Controls, a_grid_filled_in_one_go_tells_the_window_once_and_only_when_the_fill_ends)
{
    ui::StringGrid g(s.Login, "StringGrid1");
    g.setColCount(2);
    int told = 0;
    g.observe([&](ui::Control&, ui::Change c) { told += c == ui::Change::Cells; });
    {
        // A Filling holds the notices back for as long as it lives, and its destructor sends at
        // most one. Without it, growing the count and writing a row would each tell the observer
        // on every pass.
        const ui::StringGrid::Filling outer(g, 1000);
        for (int row = 1; row <= 1000; ++row) {
            g.setRowCount(row + 1);
            g.setRowCells(row, {QString::number(row), QStringLiteral("Ann-%1").arg(row)});
        }
        {
            // Fills nest: the end of this inner one tells nothing, since the outer is still open.
            const ui::StringGrid::Filling inner(g);
            g.setCell(1, 1, "Bob");
        }
        EXPECT_EQ(told, 0); // the window's repaints while the list loads draw no half-filled grid
        EXPECT_EQ(g.cell(1, 1), "Bob"); // what is written reads back at once
        EXPECT_EQ(g.rowCount(), 1001);
    }
    EXPECT_EQ(told, 1);
    EXPECT_EQ(g.cell(0, 1000), "1000");
    {
        // A fill in which no cell changed ends without any notice.
        const ui::StringGrid::Filling nothing(g);
        g.setCell(0, 1, "1"); // the same text: no change
    }
    EXPECT_EQ(told, 1);
    g.setCell(0, 1, "one"); // outside a fill, every change is told
    EXPECT_EQ(told, 2);
    g.observe({});
}

TEST_F(Controls, page_control_and_date_picker_change_only_on_operator_input)
{
    ui::PageControl pc(s.Login, "PageControl1");
    ui::TabSheet t1(pc, "TabSheet1"), t2(pc, "TabSheet2");
    ui::Edit onT2(t2, "OnT2");
    int pageChanges = 0;
    pc.onChange = [&] { ++pageChanges; };
    // The first sheet made becomes the active page, so an edit box on the second one is not
    // showing until that page is activated.
    EXPECT_EQ(pc.activePage(), &t1);
    EXPECT_FALSE(onT2.showing());
    pc.setActivePage(&t2);
    EXPECT_EQ(pageChanges, 0);
    EXPECT_TRUE(onT2.showing());
    pc.choose(0);
    EXPECT_EQ(pageChanges, 1);
    EXPECT_EQ(pc.activePageIndex(), 0);

    ui::DateTimePicker dp(s.Login, "DateTimePicker1");
    // A new picker starts at the date of the desktop's fake clock, which keeps the check
    // independent of the day the test runs.
    EXPECT_EQ(dp.date(), desktop.fakeClock().now().date());
    int dateChanges = 0;
    dp.onChange = [&] { ++dateChanges; };
    dp.setDate(QDate(2020, 1, 1));
    EXPECT_EQ(dateChanges, 0);
    dp.choose(QDate(2021, 2, 3));
    EXPECT_EQ(dateChanges, 1);
    EXPECT_EQ(dp.date(), QDate(2021, 2, 3));
}

TEST_F(Controls, focus_runs_exit_and_enter)
{
    ui::Edit password(s.Login, "Password");
    QStringList log;
    s.UsersName1.onExit = [&] { log << "exit name"; };
    password.onEnter = [&] { log << "enter password"; };
    s.UsersName1.setFocus();
    password.setFocus();
    // The control losing the focus is told first, then the one that gains it.
    EXPECT_EQ(log, QStringList({"exit name", "enter password"}));
    EXPECT_EQ(form.activeControl(), &password);
}

TEST_F(Controls, key_press_reaches_key_down_then_key_press)
{
    QStringList log;
    s.UsersName1.onKeyDown = [&](int& key, ui::Shift) { log << QString::number(key); };
    s.UsersName1.onKeyPress = [&](QChar& c) { log << QString(c); };
    // Return is pressed without a character, so it reaches onKeyDown alone. The A carries 'a' and
    // reaches both handlers, which makes three entries in the log.
    s.UsersName1.pressKey(Qt::Key_Return);
    s.UsersName1.pressKey(Qt::Key_A, Qt::NoModifier, QChar('a'));
    EXPECT_EQ(log, QStringList({QString::number(Qt::Key_Return), QString::number(Qt::Key_A), "a"}));
}

TEST_F(Controls, menus_click_and_check)
{
    ui::MainMenu menu(form, "MainMenu1");
    ui::MenuItem settings(menu, "Settings1"), printOn(settings, "PrintReceiptsOn1");
    settings.setCaption("Settings");
    printOn.setAutoCheck(true);
    printOn.setChecked(true);
    int clicks = 0;
    printOn.onClick = [&] { ++clicks; };
    form.setMenu(&menu);
    // With auto check on, a click flips the mark, here from true to false, besides running
    // onClick. A disabled item runs nothing.
    printOn.click();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(printOn.checked());
    printOn.setEnabled(false);
    printOn.click();
    EXPECT_EQ(clicks, 1);
}

TEST_F(Controls, missing_picture_file_fails_as_the_toolkit_load_does)
{
    ui::Image img(s.Login, "Image6");
    ui::BitBtn b(s.Login, "BitBtn1");
    EXPECT_THROW(img.loadPicture("/no/such/file.bmp"), std::runtime_error);
    EXPECT_THROW(b.loadGlyph("/no/such/5.bmp"), std::runtime_error);
    EXPECT_FALSE(img.hasPicture());
}

} // namespace

namespace {

// The size limits: a limit clamps the size at once and every size given while
// it holds; a limit of 0 releases it without giving the old size back.
TEST_F(Controls, size_limits_clamp_the_size_and_zero_releases_them)
{
    ui::Edit& e = s.UsersName1;
    int geometryChanges = 0;
    e.observe([&](ui::Control&, ui::Change c) { geometryChanges += c == ui::Change::Geometry; });
    e.setBounds(10, 10, 200, 24);
    e.setMaxHeight(21);
    EXPECT_EQ(e.height(), 21);
    e.setHeight(30);
    EXPECT_EQ(e.height(), 21);
    e.setHeight(16);
    EXPECT_EQ(e.height(), 16);
    e.setMaxHeight(0);
    EXPECT_EQ(e.height(), 16);
    e.setHeight(30);
    EXPECT_EQ(e.height(), 30);

    // The minimum works the other way: 12 is lifted to 21. It must be released before the last
    // setBounds, or that height of 12 would be lifted again, just as the width of 300 would be cut
    // to 110.
    e.setMinHeight(21);
    e.setHeight(12);
    EXPECT_EQ(e.height(), 21);
    e.setMaxWidth(110);
    EXPECT_EQ(e.width(), 110);
    e.setWidth(300);
    EXPECT_EQ(e.width(), 110);
    e.setMinWidth(0);
    e.setMaxWidth(0);
    e.setMinHeight(0);
    e.setBounds(0, 0, 300, 12);
    EXPECT_EQ(e.width(), 300);
    EXPECT_EQ(e.height(), 12);
    // At most seven calls above move or resize the box. At one notice per call, the eighth has to
    // come from a call that left the size alone, such as one releasing a limit.
    EXPECT_GE(geometryChanges, 8); // each limit reaches the renderer
    // The edit box belongs to the fixture and outlives this test's counter, so the observer that
    // refers to it is removed here.
    e.observe({});
}

} // namespace
