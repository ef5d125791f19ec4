// The new task form: its opening state, the assignee list loaded once, the
// recurrence options, the day, date and time fields, the exclusive person
// and role pickers on the form and the editor, and the Task To page check;
// and "Save": its checks, the row it writes, IR numbers and the link back.
#include "support/atonce.h"
#include "support/mainwindowfixture.h"
#include "tasks/newtask.h"
#include "tasks/taskmanagerscreen.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include <functional>

namespace {

// These are inserted as codes in this order, and the picker test expects them in the same order
// after the staff names, so a reordering here changes both the stored rows and the expected list.
const QStringList Roles{"HOD", "Cashier", "Manager", "Workshop_Admin", "Workshop_Officials",
                        "Workshop_Official_on_call", "Workshop_Official_not_on_call", "Assistant_Vallo"};
/** Wednesday 14 March 2018, mid-morning. */
const QDateTime kFormNow(QDate(2018, 3, 14), QTime(10, 12));

// Joins the test database to a main window on a fake desktop. After SetUp the task manager is in
// front and Ann Smith is signed in at Korvash, but the form is still closed, so a test can plant
// old state or change rights before it calls open().
class NewTaskForm : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure in the base SetUp ends only that function, not this one. Without this
        // check the inserts and the sign-in would carry on with a half-made fixture.
        if (HasFatalFailure())
            return;
        // The clock is set before the sign-in and before the form opens, because the form's
        // default dates are checked against it: 14 March as the start and 15 March as the end.
        desktop.fakeClock().set(kFormNow);
        // Stored out of name order, with one operator who cannot log in.
        const struct
        {
            // The name also serves as the operator's code. In the rights string the first
            // character decides about logging in, so Dan Moyo with "01" is the one left out of
            // Staff.
            const char* name;
            const char* rights;
        } operators[] = {{"Cara Nkosi", "1"}, {"Ann Smith", "11"}, {"Dan Moyo", "01"}, {"Ben Dube", "1"}};
        for (const auto& o : operators)
            insert("users", {{"Name", o.name}, {"Code", o.name}, {"LidNo", o.rights}});
        insertCodes(43, 1, Roles);
        // The sign-in names an operator from the rows above, so it has to come after the inserts.
        signIn(params(), "Ann Smith", "Korvash");
        t().taskman.show();
        t().taskman.bringToFront();
    }

    tasks::TaskManagerScreen& t() { return *form.Tasks; }
    // Clicks the same button a user would, so each call runs the whole opening again. Tests call
    // it a second time to get a reset form after a save or a cancel.
    void open() { t().Button162.click(); }
    /** Leaves a control by moving the focus to the summary box. */
    void leave(ui::Control& c)
    {
        // The control must hold the focus first, or moving to the summary box would not count as
        // leaving it. For the same reason the summary box itself cannot be passed in.
        c.focus();
        t().newTaskForm.Edit339.focus();
    }

    // The expected names in name order, although the rows went in as Cara, Ann, Dan, Ben.
    // Comparing with this list therefore checks both the sorting and the login filter.
    const QStringList Staff{"Ann Smith", "Ben Dube", "Cara Nkosi"};
};

// Plants leftovers from an earlier use before opening. Each empty field below then proves that
// opening cleared it, and each surviving tick proves that opening left it alone.
TEST_F(NewTaskForm, opens_empty_with_todays_dates_and_normal_priority)
{
    t().lists.Panel78.show();
    t().newTaskForm.CheckBox584.setChecked(true);
    t().newTaskForm.CheckBox597.setChecked(true);
    t().newTaskForm.Edit339.setText("Old summary");
    t().newTaskForm.RichEdit17.setText("old details");
    t().newTaskForm.Label2852.setCaption("17");
    open();

    EXPECT_TRUE(t().newTaskForm.Panel77.showing());
    EXPECT_FALSE(t().newTaskForm.Panel116.visible());
    EXPECT_FALSE(t().lists.Panel78.visible());
    EXPECT_FALSE(t().editor.Panel79.visible());
    EXPECT_FALSE(t().newTaskForm.Label1571.visible());
    EXPECT_EQ(t().newTaskForm.Label1502.caption(), "New Task");
    EXPECT_EQ(t().newTaskForm.Label2852.caption(), "");
    EXPECT_EQ(t().newTaskForm.ComboBox94.text(), "Ann Smith");
    EXPECT_EQ(t().newTaskForm.ComboBox66.text(), "Normal");
    EXPECT_EQ(t().newTaskForm.ComboBox67.text(), "Not Started");
    EXPECT_FALSE(t().newTaskForm.ComboBox67.visible());
    // The day field starts with the day of the month from the clock, here 14, even though it stays
    // hidden until recurrence is ticked.
    EXPECT_EQ(t().newTaskForm.Edit341.text(), "14");
    EXPECT_EQ(t().newTaskForm.Edit339.text(), "");
    EXPECT_EQ(t().newTaskForm.RichEdit17.text(), "");
    EXPECT_EQ(t().newTaskForm.Edit785.text(), "");
    EXPECT_TRUE(t().newTaskForm.CheckBox584.checked()) << "Request IR Nr keeps its tick";
    EXPECT_TRUE(t().newTaskForm.CheckBox597.checked()) << "the training box keeps its tick";
    EXPECT_FALSE(t().newTaskForm.CheckBox313.checked());
    for (ui::CheckBox* option : t().newTaskForm.formOptions())
        EXPECT_FALSE(option->visible()) << option->name().toStdString();
    EXPECT_FALSE(t().newTaskForm.Edit341.visible());

    // The default span runs from today at 08:00 to tomorrow at 09:00. The second date and time
    // pair, dt82 and dt83, starts out equal to the end.
    const QDate today = kFormNow.date(), tomorrow = today.addDays(1);
    EXPECT_EQ(t().newTaskForm.dt46.date(), today);
    EXPECT_EQ(t().newTaskForm.dt47.time(), QTime(8, 0));
    for (ui::DateTimePicker* d : {&t().newTaskForm.dt48, &t().newTaskForm.dt82})
        EXPECT_EQ(d->date(), tomorrow) << d->name().toStdString();
    for (ui::DateTimePicker* d : {&t().newTaskForm.dt49, &t().newTaskForm.dt83})
        EXPECT_EQ(d->time(), QTime(9, 0)) << d->name().toStdString();
}

// Only the rights string changes between the two openings, so the test also shows that the right
// is looked up again each time the form opens. Without it the box still shows the signed-in
// operator but cannot be changed.
TEST_F(NewTaskForm, task_from_is_enabled_only_by_right_81)
{
    open();
    EXPECT_TRUE(t().newTaskForm.ComboBox94.enabled());
    t().newTaskForm.Button164.click();
    EXPECT_FALSE(t().newTaskForm.Panel77.visible()) << "Cancel hides the form";

    form.login.SecureString = testsupport::rightsWithout({81});
    open();
    EXPECT_FALSE(t().newTaskForm.ComboBox94.enabled());
    EXPECT_EQ(t().newTaskForm.ComboBox94.text(), "Ann Smith");
}

// Two of the four views ticked here, 319 and 548, belong to the seven that opening clears. The
// other two, 601 and 602, do not, and must come through still ticked.
TEST_F(NewTaskForm, unticks_the_seven_views_it_names_and_keeps_urgent_and_training)
{
    // Ticked without running their views, which would untick one another.
    for (ui::CheckBox* view :
         {&t().lists.CheckBox319, &t().lists.CheckBox548, &t().lists.CheckBox601, &t().lists.CheckBox602}) {
        // Setting a tick from code runs the click handler, so the handler is taken off for the
        // moment of ticking. It goes back before open(), which then works on check boxes with
        // their normal behaviour.
        const std::function<void()> own = view->onClick;
        view->onClick = nullptr;
        view->setChecked(true);
        view->onClick = own;
    }
    open();
    for (ui::CheckBox* view :
         {&t().lists.CheckBox318, &t().lists.CheckBox319, &t().lists.CheckBox320, &t().lists.CheckBox321,
          &t().lists.CheckBox332, &t().lists.CheckBox548, &t().lists.CheckBox549})
        EXPECT_FALSE(view->checked()) << view->name().toStdString();
    EXPECT_TRUE(t().lists.CheckBox601.checked());
    EXPECT_TRUE(t().lists.CheckBox602.checked());
}

// Collects every picker that shares the list and compares each with staff followed by roles. The
// order is part of the check, since items() is compared as a whole list.
TEST_F(NewTaskForm, the_assignee_list_is_loaded_once_into_every_picker)
{
    open();
    const QStringList list = Staff + Roles;
    std::vector<ui::ComboBox*> pickers{&t().newTaskForm.ComboBox65, &t().newTaskForm.ComboBox95, &t().editor.ComboBox68,
                                       &t().editor.ComboBox96};
    for (const auto& boxes : {t().newTaskForm.formSlotBoxes(), t().editor.people.editorSlotBoxes()})
        pickers.insert(pickers.end(), boxes.begin(), boxes.end());
    const std::vector<ui::ComboBox*> people = t().editor.people.peopleBoxes();
    // The first five boxes of the People panel are skipped because they take a different list, and
    // do so later. That leaves 10 of its 15.
    pickers.insert(pickers.end(), people.begin() + 5, people.end());
    // Guards the loop below: 4 single pickers, 15 form slots, 15 editor slots and 10 People boxes
    // make 44. If a helper returned too few boxes, the loop would pass without having looked at
    // the rest.
    EXPECT_EQ(pickers.size(), 4u + 15 + 15 + 10);
    for (ui::ComboBox* box : pickers)
        EXPECT_EQ(box->items(), list) << box->name().toStdString();
    // The People panel's slots 1 to 5 get the staff list, without the roles, when the panel opens.
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(people[i]->items(), QStringList()) << people[i]->name().toStdString();

    // This name sorts before Ann Smith and the operator may log in, so a reload on the second
    // opening would put it at the top of the list and fail the comparison.
    insert("users", {{"Name", "Abe Added"}, {"Code", "abe"}, {"LidNo", "1"}});
    t().newTaskForm.Button164.click();
    open();
    EXPECT_EQ(t().newTaskForm.ComboBox65.items(), list) << "an operator added later is not offered until the next run";
}

// Leaving the field strips whatever is not a digit and then caps the number at 28, a day that
// every month has. The rule applies only while the " Day" option is ticked.
TEST_F(NewTaskForm, the_day_field_keeps_its_digits_up_to_28_when_day_is_ticked)
{
    open();
    // Recurrence is ticked first because its tick brings up the options, and " Day" is one of
    // them.
    t().newTaskForm.CheckBox313.toggle();
    t().newTaskForm.CheckBox317.toggle();
    const struct
    {
        // "3a1" becomes 31 and is capped to 28, while "1 5" joins up to 15. "007" is within the
        // limit, so its text stays with the zeros. The twenty nines do not fit a 64-bit integer
        // and must still end as 28, and "x" leaves an empty field, not a zero.
        const char* typed;
        const char* left;
    } cases[] = {{"3a1", "28"}, {"7", "7"}, {"28", "28"}, {"29", "28"}, {"x", ""},
                 {"007", "007"}, {"99999999999999999999", "28"}, {"1 5", "15"}};
    for (const auto& c : cases) {
        t().newTaskForm.Edit341.focus();
        t().newTaskForm.Edit341.type(QString::fromLatin1(c.typed));
        leave(t().newTaskForm.Edit341);
        EXPECT_EQ(t().newTaskForm.Edit341.text(), c.left) << c.typed;
    }
    t().newTaskForm.CheckBox317.toggle();
    t().newTaskForm.Edit341.focus();
    t().newTaskForm.Edit341.type("3a1");
    leave(t().newTaskForm.Edit341);
    EXPECT_EQ(t().newTaskForm.Edit341.text(), "3a1") << "without \" Day\" the field is left as typed";
}

// Ticks options one after another and checks after each step that only the latest is set. It then
// unticks recurrence while an option is set, which must both clear and hide that option.
TEST_F(NewTaskForm, recurrence_options_are_exclusive_and_hide_with_recurrence)
{
    open();
    t().newTaskForm.CheckBox313.toggle();
    for (ui::Control* c : std::initializer_list<ui::Control*>{&t().newTaskForm.CheckBox314,
                                                              &t().newTaskForm.CheckBox434, &t().newTaskForm.Edit341,
                                                              &t().newTaskForm.ComboBox71, &t().newTaskForm.Edit419})
        EXPECT_TRUE(c->visible()) << c->name().toStdString();

    t().newTaskForm.CheckBox314.toggle(); // "Every Day"
    t().newTaskForm.CheckBox433.toggle(); // "Weekly"
    // Comparing each option's address with the expected one lets a single loop check that this box
    // is ticked and that the others are not.
    for (ui::CheckBox* option : t().newTaskForm.formOptions())
        EXPECT_EQ(option->checked(), option == &t().newTaskForm.CheckBox433) << option->name().toStdString();
    t().newTaskForm.CheckBox317.toggle(); // " Day"
    t().newTaskForm.CheckBox376.toggle(); // "Every" months
    for (ui::CheckBox* option : t().newTaskForm.formOptions())
        EXPECT_EQ(option->checked(), option == &t().newTaskForm.CheckBox376) << option->name().toStdString();
    // Unticking the current option must leave none ticked. The exclusion works only when a box is
    // ticked, so no other option steps in.
    t().newTaskForm.CheckBox376.toggle();
    for (ui::CheckBox* option : t().newTaskForm.formOptions())
        EXPECT_FALSE(option->checked()) << "unticking changes nothing else";

    // An option is set on purpose before recurrence goes off. A tick left on a hidden box would
    // otherwise still count when the task is saved.
    t().newTaskForm.CheckBox434.toggle(); // "Monthly"
    t().newTaskForm.CheckBox313.toggle();
    EXPECT_FALSE(t().newTaskForm.CheckBox434.checked());
    EXPECT_FALSE(t().newTaskForm.CheckBox434.visible());
    EXPECT_FALSE(t().newTaskForm.Edit419.visible());
}

// The form and the editor both carry a "Months" label without a name, so code that looks labels up
// by caption could reach the wrong sheet. The editor's label must stay visible through every step
// on the form.
TEST_F(NewTaskForm, its_recurrence_shows_and_hides_its_own_words_and_not_the_editors)
{
    // The unnamed words beside the day and the months boxes, on a sheet.
    const auto words = [](const ui::Control& sheet) {
        // These labels have no name to reach them by, so they are found among the sheet's direct
        // children by an empty name together with one of the two captions.
        std::vector<const ui::Control*> found;
        for (const ui::Control* c : sheet.children())
            if (c->name().isEmpty()
                && (c->caption() == QLatin1String("of every month.") || c->caption() == QLatin1String("Months")))
                found.push_back(c);
        return found;
    };
    const std::vector<const ui::Control*> formWords = words(t().newTaskForm.Panel77);
    const std::vector<const ui::Control*> editorWords = words(t().editor.Panel79);
    // Both counts are fatal checks. With no labels found, the loops below would pass without
    // checking anything and front() would be called on an empty vector.
    ASSERT_EQ(formWords.size(), 2u);
    ASSERT_EQ(editorWords.size(), 1u) << "the editor's \"of every month.\" is Label1526";

    open();
    for (const ui::Control* c : formWords)
        EXPECT_FALSE(c->visible()) << c->caption().toStdString();
    EXPECT_TRUE(editorWords.front()->visible()) << "opening the form";
    t().newTaskForm.CheckBox313.toggle();
    for (const ui::Control* c : formWords)
        EXPECT_TRUE(c->visible()) << c->caption().toStdString();
    t().newTaskForm.CheckBox313.toggle();
    for (const ui::Control* c : formWords)
        EXPECT_FALSE(c->visible()) << c->caption().toStdString();
    EXPECT_TRUE(editorWords.front()->visible()) << "unticking the form's recurrence";
}

// The editor shares the form's rule that options exclude each other, but not its recurrence
// behaviour: its recurrence box neither clears nor hides the option that is set.
TEST_F(NewTaskForm, the_editors_options_are_exclusive_and_its_recurrence_box_changes_only_its_tick)
{
    t().editor.Panel79.show();
    t().editor.CheckBox323.setChecked(true); // a tick set from code runs the click
    t().editor.CheckBox431.setChecked(true);
    for (ui::CheckBox* option : t().editor.editorOptions())
        EXPECT_EQ(option->checked(), option == &t().editor.CheckBox431) << option->name().toStdString();

    t().editor.CheckBox322.toggle();
    EXPECT_TRUE(t().editor.CheckBox322.checked());
    EXPECT_TRUE(t().editor.CheckBox431.checked());
    EXPECT_TRUE(t().editor.CheckBox431.visible());
}

// Leaving the start date copies it to the end date, so the end becomes 19 March itself and not the
// day after. Leaving the start time sets the end time one hour later. Neither step touches the
// other half of the end.
TEST_F(NewTaskForm, the_start_date_and_time_set_the_end)
{
    open();
    t().newTaskForm.dt46.focus();
    t().newTaskForm.dt46.choose(QDate(2018, 3, 19)); // next Monday
    leave(t().newTaskForm.dt46);
    EXPECT_EQ(t().newTaskForm.dt48.date(), QDate(2018, 3, 19));
    EXPECT_EQ(t().newTaskForm.dt49.time(), QTime(9, 0)) << "the end time is kept";

    const struct
    {
        // 10:30 gives 11:30. 23:30 passes midnight and gives 00:30, and the end date is expected
        // not to move with it.
        QTime start, end;
    } cases[] = {{QTime(10, 30), QTime(11, 30)}, {QTime(23, 30), QTime(0, 30)}};
    for (const auto& c : cases) {
        t().newTaskForm.dt47.focus();
        t().newTaskForm.dt47.choose(QDateTime(kFormNow.date(), c.start));
        leave(t().newTaskForm.dt47);
        EXPECT_EQ(t().newTaskForm.dt49.time(), c.end) << c.start.toString().toStdString();
        EXPECT_EQ(t().newTaskForm.dt48.date(), QDate(2018, 3, 19)) << "the end date stays";
    }
}

// Choosing in one picker empties the other, in both directions. ComboBox136 on the form and
// ComboBox141 on the editor take over the chosen person, and they keep that name when a role is
// chosen afterwards.
TEST_F(NewTaskForm, a_person_and_a_role_exclude_each_other_on_the_form_and_the_editor)
{
    open();
    t().newTaskForm.ComboBox65.choose("Ben Dube");
    EXPECT_EQ(t().newTaskForm.ComboBox136.text(), "Ben Dube");
    t().newTaskForm.ComboBox95.choose("HOD");
    EXPECT_EQ(t().newTaskForm.ComboBox65.text(), "") << "a role after a person";
    t().newTaskForm.ComboBox65.choose("Cara Nkosi");
    EXPECT_EQ(t().newTaskForm.ComboBox95.text(), "") << "a person after a role";
    EXPECT_EQ(t().newTaskForm.ComboBox136.text(), "Cara Nkosi");
    t().newTaskForm.ComboBox95.choose("Manager");
    // Typed text alone is not a choice. The role therefore stays, and ComboBox136 still holds Cara
    // Nkosi from the last real choice.
    t().newTaskForm.ComboBox65.type("Ben");
    EXPECT_EQ(t().newTaskForm.ComboBox95.text(), "Manager") << "typing without choosing changes nothing";
    EXPECT_EQ(t().newTaskForm.ComboBox136.text(), "Cara Nkosi");

    t().newTaskForm.Panel77.hide();
    t().editor.Panel79.show();
    t().editor.ComboBox96.choose("Cashier");
    t().editor.ComboBox68.choose("Ann Smith");
    EXPECT_EQ(t().editor.ComboBox96.text(), "");
    EXPECT_EQ(t().editor.people.ComboBox141.text(), "Ann Smith");
    t().editor.ComboBox96.choose("Cashier");
    EXPECT_EQ(t().editor.ComboBox68.text(), "");
    t().editor.ComboBox68.type("Cara");
    EXPECT_EQ(t().editor.ComboBox96.text(), "Cashier");
    EXPECT_EQ(t().editor.people.ComboBox141.text(), "Ann Smith");
}

// The check looks at how a name got into its box, not just at the text. A name that is on the list
// but was typed is set beside wrong and lower-case entries, and none of these texts may be altered
// by the refused close.
TEST_F(NewTaskForm, the_task_to_page_closes_only_on_names_chosen_from_the_list)
{
    open();
    t().newTaskForm.Button307.click();
    ASSERT_TRUE(t().newTaskForm.Panel116.showing());
    t().newTaskForm.ComboBox138.choose("Ben Dube");
    t().newTaskForm.ComboBox276.type("Cara Nkosi");  // typed, though on the list
    t().newTaskForm.ComboBox277.type("cara nkosi");  // lower case
    t().newTaskForm.ComboBox305.type("Zed Unknown"); // not on the list
    // The focus is moved off the page first, so the focus found after the click was put there by
    // the check and is not left over from typing.
    t().newTaskForm.Edit339.focus();
    t().newTaskForm.Button308.click();
    EXPECT_TRUE(t().newTaskForm.Panel116.visible()) << "the page stays open";
    EXPECT_TRUE(t().newTaskForm.ComboBox277.focused()) << "the lower-case box has the focus";
    EXPECT_EQ(t().newTaskForm.ComboBox276.text(), "Cara Nkosi");
    EXPECT_EQ(t().newTaskForm.ComboBox277.text(), "cara nkosi");
    EXPECT_EQ(t().newTaskForm.ComboBox305.text(), "Zed Unknown");
    EXPECT_EQ(t().newTaskForm.ComboBox138.text(), "Ben Dube");

    t().newTaskForm.ComboBox303.type("abe"); // a later lower-case box keeps the focus
    t().newTaskForm.Button308.click();
    EXPECT_TRUE(t().newTaskForm.ComboBox303.focused());

    // An empty box passes the check, so the typed entries are cleared before the page can close.
    // Cara Nkosi is then chosen in the box where typing her name was not enough.
    for (ui::ComboBox* box : {&t().newTaskForm.ComboBox276, &t().newTaskForm.ComboBox277, &t().newTaskForm.ComboBox303,
                              &t().newTaskForm.ComboBox305})
        box->type("");
    t().newTaskForm.ComboBox276.choose("Cara Nkosi");
    t().newTaskForm.ComboBox307.choose("Workshop_Admin");
    t().newTaskForm.Button308.click();
    EXPECT_FALSE(t().newTaskForm.Panel116.visible());
    EXPECT_TRUE(t().newTaskForm.Panel77.visible());
    EXPECT_EQ(t().newTaskForm.ComboBox276.text(), "Cara Nkosi");
}

// Slot one belongs to the Assign To box on the main form, so the page closes whatever it holds. A
// typed name in Assign To is caught later, by the save.
TEST_F(NewTaskForm, slot_one_is_not_checked_by_the_task_to_page)
{
    open();
    t().newTaskForm.ComboBox65.type("someone typed");
    // Typing in Assign To does not reach this box, so the test puts the text in directly.
    t().newTaskForm.ComboBox136.setText("someone typed");
    t().newTaskForm.Button307.click();
    t().newTaskForm.Button308.click();
    EXPECT_FALSE(t().newTaskForm.Panel116.visible());
}

/** The form filled as for a task that saves: a person, a summary and "Request IR Nr". */
class SavingTask : public NewTaskForm
{
protected:
    void SetUp() override
    {
        NewTaskForm::SetUp();
        if (HasFatalFailure())
            return;
        // Three rows with the same counter let the tests see that taking a number raises every
        // branch row and not only that of Korvash, where the operator is signed in.
        for (const char* branch : {"Korvash", "Fenrock", "Head Office"})
            insert("branch", {{"branchname", branch}, {"nextir", "42"}});
        open();
        t().newTaskForm.ComboBox65.choose("Ben Dube");
        t().newTaskForm.Edit339.type("Fix the roof");
        t().newTaskForm.CheckBox584.setChecked(true);
    }

    /** Saves and returns the new task's id, or 0 when no row was written. */
    qint64 save()
    {
        // The row count before and after the click decides whether a save took place, so a refused
        // save gives 0 and not the id of an older task.
        const qint64 before = rowCount("tasks");
        t().newTaskForm.Button165.click();
        if (rowCount("tasks") == before)
            return 0;
        // The newest row is taken to be the one with the highest id. That holds while nothing else
        // writes to the table, so the tests with two workstations read their ids from CreateTask
        // instead.
        data::Query q(db(), "SELECT MAX(tranid) AS id FROM tasks");
        q.open();
        return q.field("id").asInt64();
    }

    /** One row of `tasks`, open on that row. */
    std::unique_ptr<data::Query> task(qint64 id)
    {
        // The query is handed over on the heap and the caller owns it. It must be kept as long as
        // its fields are read, which is why tests with several checks store it in a variable
        // first.
        auto q = std::make_unique<data::Query>(db(), "SELECT * FROM tasks WHERE tranid = :id");
        q->bind("id", id);
        q->open();
        // A fatal ASSERT can be used only in functions that return nothing, so a missing row is
        // reported here and the caller still gets the query.
        EXPECT_FALSE(q->eof()) << "task " << id;
        return q;
    }

    /** The IR counter of every `branch` row. */
    QStringList counters()
    {
        QStringList values;
        data::Query q(db(), "SELECT nextir FROM branch ORDER BY tranid");
        for (q.open(); !q.eof(); q.next())
            values << q.field("nextir").asString();
        return values;
    }

    /** A task as another workstation's form would hand it over. */
    tasks::NewTask plainTask(const QString& linkTo = {}) const
    {
        tasks::NewTask n;
        n.from = "Ann Smith";
        n.to = {"Ben Dube"};
        n.summary = "Fix the roof";
        n.start = n.firstOccurrence = QDateTime(kFormNow.date(), QTime(8, 0));
        n.end = n.review = QDateTime(kFormNow.date().addDays(1), QTime(9, 0));
        n.priority = "Normal";
        n.status = "Not Started";
        n.requestIr = true;
        n.linkTo = linkTo;
        n.userName = "Ann Smith";
        n.userBranch = "Korvash";
        return n;
    }
};

// Each case starts from a form that would save and spoils one thing. A bad name or a missing
// recurrence option is answered by a balloon, the other gaps by the message label. Either way
// there is no row, no IR number and no error box, and the entries stay.
TEST_F(SavingTask, each_failing_check_shows_its_message_and_writes_nothing)
{
    const QString assignTitle = "Assign to error", recurTitle = "Recurrence error";
    const QStringList assignLines{"Select a name from the list.", "Do not type in the task to box."};
    const QStringList recurLines{"When creating a recurring task,", "you have to select the recur interval."};
    const struct
    {
        const char* what;
        std::function<void(tasks::TaskManagerScreen&)> spoil;
        QString balloonOn; ///< empty: the message label
    } cases[] = {
        {"a name typed in slot 7",
         [](auto& s) {
             s.newTaskForm.Button307.click();
             s.newTaskForm.ComboBox276.type("Cara Nkosi");
         },
         "ComboBox65"},
        {"a name typed in slot 15",
         [](auto& s) {
             s.newTaskForm.Button307.click();
             s.newTaskForm.ComboBox307.type("Zed Unknown");
         },
         "ComboBox65"},
        {"a name typed in Assign To", [](auto& s) { s.newTaskForm.ComboBox65.type("Ben"); }, "ComboBox65"},
        {"recurrence without an option", [](auto& s) { s.newTaskForm.CheckBox313.toggle(); }, "CheckBox313"},
        {"nothing chosen in either picker",
         [](auto& s) {
             // Clears both the chosen item and the shown text, so neither can still count as an
             // assignee. The role picker is empty already, as a person was chosen last.
             s.newTaskForm.ComboBox65.setItemIndex(-1);
             s.newTaskForm.ComboBox65.setText("");
         },
         ""},
        {"a summary of three characters", [](auto& s) { s.newTaskForm.Edit339.type("Fix"); }, ""},
        {"an empty day",
         [](auto& s) {
             s.newTaskForm.CheckBox313.toggle();
             s.newTaskForm.CheckBox317.toggle();
             s.newTaskForm.Edit341.type("");
         },
         ""},
        {"day zero",
         [](auto& s) {
             s.newTaskForm.CheckBox313.toggle();
             s.newTaskForm.CheckBox317.toggle();
             // Only the digit is kept, which leaves "0". The field is not empty, so this case
             // shows that the save looks at the number as well as at the presence of text.
             s.newTaskForm.Edit341.type("x0");
         },
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open();
        t().newTaskForm.ComboBox65.choose("Ben Dube");
        t().newTaskForm.Edit339.type("Fix the roof");
        c.spoil(t());
        // Read after the spoiling, so the later comparison is with what the user left in the
        // fields and not with the good values.
        const QString summary = t().newTaskForm.Edit339.text(), assignee = t().newTaskForm.ComboBox65.text();
        // The desktop keeps the balloons of all earlier cases, so each case compares with the
        // count it started from.
        const std::size_t balloonsBefore = desktop.balloons().size();

        EXPECT_EQ(save(), 0);
        EXPECT_EQ(rowCount("tasks"), 0);
        EXPECT_EQ(counters(), QStringList({"42", "42", "42"})) << "no IR number taken";
        EXPECT_TRUE(t().newTaskForm.Panel77.showing()) << "the form stays open";
        EXPECT_EQ(t().newTaskForm.Edit339.text(), summary);
        EXPECT_EQ(t().newTaskForm.ComboBox65.text(), assignee);
        EXPECT_EQ(desktop.errors(), QStringList());
        if (c.balloonOn.isEmpty()) {
            EXPECT_TRUE(t().newTaskForm.Label1571.visible());
            EXPECT_EQ(t().newTaskForm.Label1571.caption(), "You must complete all the fields.");
            EXPECT_EQ(desktop.balloons().size(), balloonsBefore);
        } else {
            EXPECT_FALSE(t().newTaskForm.Label1571.visible());
            // A fatal check, because the next line takes the last balloon and there has to be one.
            ASSERT_EQ(desktop.balloons().size(), balloonsBefore + 1);
            const testsupport::ShownBalloon& b = desktop.balloons().back();
            EXPECT_EQ(b.control, c.balloonOn);
            const bool assign = c.balloonOn == "ComboBox65";
            EXPECT_EQ(b.title, assign ? assignTitle : recurTitle);
            EXPECT_EQ(b.lines, assign ? assignLines : recurLines);
            EXPECT_TRUE(t().newTaskForm.BalloonHint1.showing());
            // Lets the balloon run out its four seconds, so the next case does not start with it
            // still on the screen.
            desktop.fakeClock().advance(4000);
        }
        EXPECT_FALSE(t().newTaskForm.BalloonHint1.visible());
    }
}

// The balloon appears at 0 s and again at 3 s. A timer still counting from the first showing would
// hide it at 4 s, but it must be there at 6.999 s and gone at 7 s.
TEST_F(SavingTask, the_balloon_goes_after_four_seconds_counted_from_its_last_showing)
{
    t().newTaskForm.Button307.click();
    // The wrong name sits in slot two on the Task To page, yet the balloon points at Assign To on
    // the main form.
    t().newTaskForm.ComboBox137.type("Zed Unknown");
    save();
    EXPECT_TRUE(t().newTaskForm.BalloonHint1.visible());
    desktop.fakeClock().advance(3000);
    save(); // shown again: counted from now
    desktop.fakeClock().advance(3999);
    EXPECT_TRUE(t().newTaskForm.BalloonHint1.visible());
    EXPECT_EQ(t().newTaskForm.BalloonHint1.target(), &t().newTaskForm.ComboBox65);
    desktop.fakeClock().advance(1);
    EXPECT_FALSE(t().newTaskForm.BalloonHint1.visible());
    ASSERT_EQ(desktop.balloons().size(), 2u);
    EXPECT_EQ(desktop.balloons()[1].at, kFormNow.addSecs(3));
    EXPECT_TRUE(t().newTaskForm.ComboBox65.hint().isEmpty()) << "the balloon is not the tooltip";
}

// Follows one saved form into nearly every column of its row, including those that must be empty
// text and those that must stay null. A second save then covers the two things that differ at head
// office with a role as assignee.
TEST_F(SavingTask, a_one_off_task_fills_its_row)
{
    t().newTaskForm.Button307.click();
    t().newTaskForm.ComboBox137.type("x"); // one typed character passes and is kept
    t().newTaskForm.ComboBox305.choose("Workshop_Admin");
    t().newTaskForm.CheckBox584.setChecked(false);
    // The blank at the end is part of the list item and is stored with it, so both this line and
    // the expected value need it.
    t().newTaskForm.ComboBox66.choose("Low ");
    // Line ends are stored as tildes, and the last line gets one too, so these two lines become
    // "a~b~".
    t().newTaskForm.RichEdit17.setText("a\r\nb");
    // The date is chosen without moving the focus away afterwards, so the end does not follow it.
    // The row is expected to keep the end at 15 March 09:00.
    t().newTaskForm.dt46.choose(QDate(2018, 3, 20));
    t().newTaskForm.dt47.choose(QDateTime(kFormNow.date(), QTime(7, 45)));
    // Shows the message label as if an earlier save had been refused, to prove that a successful
    // save takes it away.
    t().newTaskForm.Label1571.show();
    const qint64 id = save();
    ASSERT_GT(id, 0);
    EXPECT_FALSE(t().newTaskForm.Panel77.visible());
    EXPECT_FALSE(t().newTaskForm.Label1571.visible());
    EXPECT_FALSE(t().lists.Panel78.visible()) << "no view is run";
    EXPECT_EQ(rowCount("accesslog"), 0) << "creating a task writes no audit row";

    const auto q = task(id);
    const QDateTime start(QDate(2018, 3, 20), QTime(7, 45));
    // The page's boxes map to columns by slot: ComboBox137 fills taskto2 and ComboBox305 fills
    // taskto13. The day field is stored even for a one-off task, hence the 14 in recurday.
    const struct
    {
        const char* column;
        QString value;
    } texts[] = {{"taskfrom", "Ann Smith"}, {"taskto1", "Ben Dube"}, {"taskto2", "x"}, {"taskto3", ""},
                 {"taskto13", "Workshop_Admin"}, {"taskto15", ""}, {"description", "Fix the roof"},
                 {"recur", "0"}, {"taskprior", "Low "}, {"taskstat", "Not Started"}, {"taskfull", "a~b~"},
                 {"recurday", "14"}, {"recdayofweek", ""}, {"recurgam", ""}, {"taskorder", "1"},
                 {"taskby", "Ann Smith"}, {"taskuser", "Ann Smith"}, {"irnr", ""}, {"linkup1", ""}, {"train", "N"}};
    for (const auto& c : texts)
        EXPECT_EQ(q->field(c.column).asString(), c.value) << c.column;
    for (char option = 'a'; option <= 'i'; ++option)
        EXPECT_EQ(q->field(QStringLiteral("recur") + QLatin1Char(option)).asString(), "0") << option;
    EXPECT_EQ(q->field("startdate").asDateTime(), start);
    EXPECT_EQ(q->field("enddate").asDateTime(), QDateTime(QDate(2018, 3, 15), QTime(9, 0)));
    EXPECT_EQ(q->field("revdate").asDateTime(), QDateTime(QDate(2018, 3, 15), QTime(9, 0)));
    // All 15 slots get a start date and the "Y" flag, including those without an assignee, while
    // their comment and status columns stay null.
    for (int slot = 1; slot <= 15; ++slot) {
        EXPECT_EQ(q->field(QStringLiteral("recurdate%1").arg(slot)).asDateTime(), start) << slot;
        EXPECT_EQ(q->field(QStringLiteral("newt%1").arg(slot)).asString(), "Y") << slot;
        EXPECT_TRUE(q->field(QStringLiteral("comadd%1").arg(slot)).isNull()) << slot;
        EXPECT_TRUE(q->field(QStringLiteral("taskstat%1").arg(slot)).isNull()) << slot;
        EXPECT_FALSE(q->field(QStringLiteral("task%1date").arg(slot)).isNull()) << slot;
    }
    EXPECT_EQ(q->field("newtf").asString(), "Y");
    EXPECT_TRUE(q->field("comaddf").isNull());
    for (const char* branch : {"korvash", "dravell", "fenrock", "saltrey", "brimhollow", "workshop", "HeadOffice"}) {
        EXPECT_EQ(q->field(QString::fromLatin1(branch) + "recur").asDateTime(), start) << branch;
        // The status column has to be set and empty, which is not the same as null, so it takes
        // both checks.
        EXPECT_FALSE(q->field(QString::fromLatin1(branch) + "stat").isNull()) << branch;
        EXPECT_EQ(q->field(QString::fromLatin1(branch) + "stat").asString(), "") << branch;
    }
    for (const char* stamped : {"taskdate", "statusday"})
        EXPECT_FALSE(q->field(stamped).isNull()) << stamped;
    for (const char* untouched : {"tasknote", "urgentn", "linkup2", "linkdo1", "korvashwho"})
        EXPECT_TRUE(q->field(untouched).isNull()) << untouched;
    // The age is worked out by the server, because the test's own clock stands in 2018. There is
    // just one task at this point, so the query needs no condition.
    data::Query server(db(), "SELECT TIMESTAMPDIFF(SECOND, taskdate, CURRENT_TIMESTAMP) AS age FROM tasks");
    server.open();
    EXPECT_LE(server.field("age").asInt(), 60) << "stamped with the server's time";

    // At head office the order is "5".
    form.login.UserBranch = "Head Office";
    open();
    // With no person chosen the role goes into taskto1, so one of the two pickers is enough for a
    // save.
    t().newTaskForm.ComboBox95.choose("HOD");
    t().newTaskForm.Edit339.type("Count the stock");
    const qint64 office = save();
    ASSERT_GT(office, 0);
    EXPECT_EQ(task(office)->field("taskorder").asString(), "5");
    EXPECT_EQ(task(office)->field("taskto1").asString(), "HOD");
}

// The row keeps the chosen start in startdate, while the recurrence dates of the slots and
// branches get the first date that fits the option.
TEST_F(SavingTask, a_recurring_task_starts_at_its_first_occurrence)
{
    const struct
    {
        const char* what;
        QDate today, start;
        // A pointer to member lets the table name a check box before there is a form; it is
        // applied to the open form further down.
        ui::CheckBox tasks::NewTaskForm::*option;
        char column;
        // The move counts from the start date and not from today: a start on Saturday 24 March
        // gives Monday 26 March, though the task is saved on Friday 16 March. Monthly means the
        // last day of the month, so 10 February 2019 becomes 28 February.
        QDate first;
    } cases[] = {
        {"every weekday saved on a Saturday, starting today", QDate(2018, 3, 17), QDate(2018, 3, 17),
         &tasks::NewTaskForm::CheckBox315, 'b', QDate(2018, 3, 19)},
        {"every weekday saved on a Friday, starting next Saturday", QDate(2018, 3, 16), QDate(2018, 3, 24),
         &tasks::NewTaskForm::CheckBox315, 'b', QDate(2018, 3, 26)},
        {"monthly from 10 February", QDate(2019, 2, 1), QDate(2019, 2, 10), &tasks::NewTaskForm::CheckBox434, 'i',
         QDate(2019, 2, 28)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The clock has to change before open(), which reads today's date for its defaults.
        desktop.fakeClock().set(QDateTime(c.today, QTime(10, 0)));
        open();
        t().newTaskForm.ComboBox65.choose("Cara Nkosi");
        t().newTaskForm.Edit339.type("Check the hearse");
        t().newTaskForm.CheckBox313.toggle();
        (t().newTaskForm.*c.option).toggle();
        t().newTaskForm.dt46.choose(c.start);
        const qint64 id = save();
        ASSERT_GT(id, 0);
        const auto q = task(id);
        EXPECT_EQ(q->field("recur").asString(), "1");
        // The nine options fill the columns recura to recuri, and exactly one of them may be "1",
        // the one named by the case.
        for (char option = 'a'; option <= 'i'; ++option)
            EXPECT_EQ(q->field(QStringLiteral("recur") + QLatin1Char(option)).asString(), option == c.column ? "1" : "0");
        const QDateTime first(c.first, QTime(8, 0));
        EXPECT_EQ(q->field("startdate").asDateTime(), QDateTime(c.start, QTime(8, 0)));
        EXPECT_EQ(q->field("recurdate1").asDateTime(), first);
        EXPECT_EQ(q->field("recurdate15").asDateTime(), first);
        EXPECT_EQ(q->field("HeadOfficerecur").asDateTime(), first);
        // The save also leaves the first date in dt53 on the form.
        EXPECT_EQ(t().newTaskForm.dt53.date(), c.first);
    }
}

// The first half saves with an uncleaned day, the second with "Every" ticked and its weekday
// missing. After that error the form stays open with its entries, so choosing a weekday is enough
// to save it.
TEST_F(SavingTask, the_day_and_the_weekday_are_stored_as_the_form_holds_them)
{
    t().newTaskForm.CheckBox313.toggle();
    t().newTaskForm.CheckBox317.toggle();
    t().newTaskForm.Edit341.type("3a1"); // not left: the save cleans it
    t().newTaskForm.dt46.choose(QDate(2018, 3, 20));
    const qint64 id = save();
    ASSERT_GT(id, 0);
    EXPECT_EQ(t().newTaskForm.Edit341.text(), "28");
    EXPECT_EQ(task(id)->field("recurday").asString(), "28");
    // Day 28 is still to come when the start is 20 March, so the first occurrence stays in the
    // same month.
    EXPECT_EQ(task(id)->field("recurdate1").asDateTime(), QDateTime(QDate(2018, 3, 28), QTime(8, 0)));

    // "Every" with no weekday chosen: the standard error, nothing written.
    open();
    t().newTaskForm.ComboBox65.choose("Ben Dube");
    t().newTaskForm.Edit339.type("Wash the cars");
    t().newTaskForm.CheckBox313.toggle();
    t().newTaskForm.CheckBox330.toggle();
    const QStringList before = counters();
    EXPECT_EQ(save(), 0);
    EXPECT_EQ(desktop.errors().size(), 1);
    EXPECT_EQ(counters(), before) << "the error comes before the IR number";
    EXPECT_TRUE(t().newTaskForm.Panel77.visible());

    // The start is itself a Wednesday, and a start that already fits is the first occurrence, so
    // nothing moves to 21 March.
    t().newTaskForm.ComboBox71.choose("Wednesday"); // from Wednesday 14 March
    const qint64 weekly = save();
    ASSERT_GT(weekly, 0);
    EXPECT_EQ(task(weekly)->field("recdayofweek").asString(), "Wednesday");
    EXPECT_EQ(task(weekly)->field("recurf").asString(), "1");
    EXPECT_EQ(task(weekly)->field("recurdate1").asDateTime(), QDateTime(kFormNow.date(), QTime(8, 0)));
}

// A number is the counter padded to four digits, a slash and the last two digits of the year, so
// 42 in 2018 gives 0042/18. The row gets the value from before the increase, and two saves take
// the counter from 42 to 44.
TEST_F(SavingTask, ir_numbers_follow_each_other_and_raise_every_branch_row)
{
    const qint64 first = save();
    open();
    t().newTaskForm.ComboBox65.choose("Ben Dube");
    t().newTaskForm.Edit339.type("Fix the gate");
    const qint64 second = save();
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    EXPECT_EQ(task(first)->field("irnr").asString(), "0042/18");
    EXPECT_EQ(task(second)->field("irnr").asString(), "0043/18");
    EXPECT_EQ(counters(), QStringList({"44", "44", "44"}));

    open();
    t().newTaskForm.ComboBox65.choose("Ben Dube");
    t().newTaskForm.Edit339.type("No number");
    // Reopening the form keeps the tick for an IR number. The second task could rely on that, but
    // this one has to remove it.
    t().newTaskForm.CheckBox584.setChecked(false);
    const qint64 none = save();
    EXPECT_EQ(task(none)->field("irnr").asString(), "");
    EXPECT_EQ(counters(), QStringList({"44", "44", "44"}));
}

// Two connections create a task at the same moment. Reading the counter and raising it must act as
// one step, or both tasks could get 0042/18 and the counter would stop at 43.
TEST_F(SavingTask, two_workstations_saving_at_once_take_two_ir_numbers)
{
    QString irnr[2];
    const int made = testsupport::CountAtOnce(params(), 2, [&](data::Connection& own, int i) {
        // Each worker writes only its own array element, so the two need no lock between them.
        irnr[i] = tasks::CreateTask(own, plainTask(), 2018).irnr;
        return true;
    });
    EXPECT_EQ(made, 2);
    EXPECT_NE(irnr[0], irnr[1]);
    // Either worker may come first, so the test does not say who gets which number. Two different
    // values that both match the pattern can only be 0042/18 and 0043/18.
    EXPECT_EQ(QStringList({irnr[0], irnr[1]}).filter(QRegularExpression("^004[23]/18$")).size(), 2);
    EXPECT_EQ(counters(), QStringList({"44", "44", "44"}));
}

// The child stores its parent in linkup1, and the parent stores the child in its first free linkup
// column. A parent whose ten columns are taken stays as it is, while the child is still saved with
// its own link.
TEST_F(SavingTask, a_task_made_from_link_is_linked_both_ways)
{
    // The second column holds empty text and not null, to show that both count as free.
    insert("tasks", {{"tranid", 120}, {"description", "Parent"}, {"linkup1", "7"}, {"linkup2", ""}});
    std::vector<testsupport::Cell> full{{"tranid", 130}, {"description", "Full"}};
    for (int n = 1; n <= 10; ++n)
        full.push_back({QStringLiteral("linkup%1").arg(n), QString::number(200 + n)});
    insertAll("tasks", full);

    // This label carries the parent's id into the save. Opening the form clears it, so it has to
    // be set after open(), here after the one in SetUp.
    t().newTaskForm.Label2852.setCaption("120");
    const qint64 child = save();
    ASSERT_GT(child, 130);
    EXPECT_EQ(task(child)->field("linkup1").asString(), "120");
    const auto parent = task(120);
    EXPECT_EQ(parent->field("linkup1").asString(), "7");
    EXPECT_EQ(parent->field("linkup2").asString(), QString::number(child)) << "the first empty column";
    EXPECT_TRUE(parent->field("linkup3").isNull());

    open();
    t().newTaskForm.Label2852.setCaption("130");
    t().newTaskForm.ComboBox65.choose("Ben Dube");
    t().newTaskForm.Edit339.type("Another");
    const qint64 unlinked = save();
    ASSERT_GT(unlinked, 0);
    EXPECT_EQ(task(unlinked)->field("linkup1").asString(), "130");
    const auto full130 = task(130);
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(full130->field(QStringLiteral("linkup%1").arg(n)).asString(), QString::number(200 + n));
}

// Two children look for a free column in the same parent at the same time. If both found column 1
// free, the later write would replace the earlier link.
TEST_F(SavingTask, two_tasks_linked_to_one_parent_at_once_take_two_columns)
{
    insert("tasks", {{"tranid", 120}, {"description", "Parent"}});
    qint64 ids[2] = {};
    int columns[2] = {};
    testsupport::CountAtOnce(params(), 2, [&](data::Connection& own, int i) {
        const tasks::CreatedTask made = tasks::CreateTask(own, plainTask("120"), 2018);
        ids[i] = made.id;
        columns[i] = made.linkColumn;
        return true;
    });
    EXPECT_NE(ids[0], ids[1]);
    // Two children in the same column would give an even sum, and with column numbers from 1
    // upwards only 1 and 2 add up to 3.
    EXPECT_EQ(columns[0] + columns[1], 3) << "columns 1 and 2";
    const auto parent = task(120);
    // Sets are compared because either child may have come first.
    EXPECT_EQ(QSet<QString>({parent->field("linkup1").asString(), parent->field("linkup2").asString()}),
              QSet<QString>({QString::number(ids[0]), QString::number(ids[1])}));
}

// Tests the date rule without a form or a database. The result is the first fitting day on or
// after the start, and the time of day, 07:45 here, is carried over unchanged.
TEST(FirstOccurrence, moves_the_start_by_the_option_and_keeps_its_time)
{
    using R = tasks::Recurrence;
    const QTime at(7, 45);
    const struct
    {
        const char* what;
        std::optional<R> option;
        QDate start;
        // The day matters only for DayOfMonth and the weekday only for EveryNamedWeekday, counted
        // from Monday as 1. The other rows pass 0.
        int day, weekday;
        // Weekly means the next Sunday, so Monday 19 March gives 25 March while Sunday the 18th
        // stays. Day 5 has passed on 20 March and moves to 5 April, and day 28 from 29 December
        // moves into January of the next year. EveryMonths leaves the start where it is.
        QDate first;
    } cases[] = {
        {"one-off", std::nullopt, QDate(2019, 2, 10), 0, 0, QDate(2019, 2, 10)},
        {"every day", R::EveryDay, QDate(2019, 2, 10), 0, 0, QDate(2019, 2, 10)},
        {"monthly", R::Monthly, QDate(2019, 2, 10), 0, 0, QDate(2019, 2, 28)},
        {"last day of every month", R::LastDayOfMonth, QDate(2019, 2, 10), 0, 0, QDate(2019, 2, 28)},
        {"last day, leap year", R::LastDayOfMonth, QDate(2020, 2, 29), 0, 0, QDate(2020, 2, 29)},
        {"weekly from a Sunday", R::Weekly, QDate(2018, 3, 18), 0, 0, QDate(2018, 3, 18)},
        {"weekly from a Monday", R::Weekly, QDate(2018, 3, 19), 0, 0, QDate(2018, 3, 25)},
        {"day 5 from 20 March", R::DayOfMonth, QDate(2018, 3, 20), 5, 0, QDate(2018, 4, 5)},
        {"day 20 from 20 March", R::DayOfMonth, QDate(2018, 3, 20), 20, 0, QDate(2018, 3, 20)},
        {"day 28 over the year's end", R::DayOfMonth, QDate(2018, 12, 29), 28, 0, QDate(2019, 1, 28)},
        {"every weekday from a Saturday", R::EveryWeekday, QDate(2018, 3, 17), 0, 0, QDate(2018, 3, 19)},
        {"every weekday from a Sunday", R::EveryWeekday, QDate(2018, 3, 18), 0, 0, QDate(2018, 3, 19)},
        {"every weekday from a Friday", R::EveryWeekday, QDate(2018, 3, 16), 0, 0, QDate(2018, 3, 16)},
        {"except Sunday from a Sunday", R::EveryDayExceptSunday, QDate(2018, 3, 18), 0, 0, QDate(2018, 3, 19)},
        {"except Sunday from a Saturday", R::EveryDayExceptSunday, QDate(2018, 3, 17), 0, 0, QDate(2018, 3, 17)},
        {"every Wednesday from a Monday", R::EveryNamedWeekday, QDate(2018, 3, 19), 0, 3, QDate(2018, 3, 21)},
        {"every Monday from a Monday", R::EveryNamedWeekday, QDate(2018, 3, 19), 0, 1, QDate(2018, 3, 19)},
        {"every Sunday from a Monday", R::EveryNamedWeekday, QDate(2018, 3, 19), 0, 7, QDate(2018, 3, 25)},
        {"every 3 months", R::EveryMonths, QDate(2018, 3, 19), 0, 0, QDate(2018, 3, 19)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tasks::FirstOccurrence(QDateTime(c.start, at), c.option, c.day, c.weekday), QDateTime(c.first, at))
            << c.what;
    // Zero is neither a day of the month nor a weekday, so it is refused with an exception and no
    // date is made up.
    EXPECT_THROW(tasks::FirstOccurrence(QDateTime(QDate(2018, 3, 19), at), R::DayOfMonth, 0, 0), std::invalid_argument);
    EXPECT_THROW(tasks::FirstOccurrence(QDateTime(QDate(2018, 3, 19), at), R::EveryNamedWeekday, 0, 0),
                 std::invalid_argument);
}

// The numbers agree with those of QDate::dayOfWeek, from Monday as 1 to Sunday as 7. Only the
// exact English name matches; another case, a short form or a leading blank gives 0, a weekday
// that FirstOccurrence refuses for EveryNamedWeekday.
TEST(FirstOccurrence, weekday_names_are_numbered_from_monday)
{
    EXPECT_EQ(tasks::WeekdayNumber("Monday"), 1);
    EXPECT_EQ(tasks::WeekdayNumber("Wednesday"), 3);
    EXPECT_EQ(tasks::WeekdayNumber("Sunday"), 7);
    for (const char* other : {"", "monday", "Mon", " Monday"})
        EXPECT_EQ(tasks::WeekdayNumber(other), 0) << other;
}

} // namespace
