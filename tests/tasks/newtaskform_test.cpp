// The new task form: its opening state, the assignee list loaded once, the
// recurrence options, the day, date and time fields, the exclusive person
// and role pickers on the form and the editor, and the Task To page check.
#include "support/mainwindowfixture.h"
#include "tasks/taskmanagerscreen.h"

#include <gtest/gtest.h>

namespace {

const QStringList Roles{"HOD", "Cashier", "Manager", "Workshop_Admin", "Workshop_Officials",
                        "Workshop_Official_on_call", "Workshop_Official_not_on_call", "Assistant_Vallo"};
/** Wednesday 14 March 2018, mid-morning. */
const QDateTime Now(QDate(2018, 3, 14), QTime(10, 12));

class NewTaskForm : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        desktop.fakeClock().set(Now);
        // Stored out of name order, with one operator who cannot log in.
        const struct
        {
            const char* name;
            const char* rights;
        } operators[] = {{"Cara Nkosi", "1"}, {"Ann Smith", "11"}, {"Dan Moyo", "01"}, {"Ben Dube", "1"}};
        for (const auto& o : operators)
            insert("users", {{"Name", o.name}, {"Code", o.name}, {"LidNo", o.rights}});
        insertCodes(43, 1, Roles);
        signIn(params(), "Ann Smith", "Korvash");
        t().taskman.show();
        t().taskman.bringToFront();
    }

    tasks::TaskManagerScreen& t() { return *form.Tasks; }
    void open() { t().Button162.click(); }
    /** Leaves a control by moving the focus to the summary box. */
    void leave(ui::Control& c)
    {
        c.focus();
        t().Edit339.focus();
    }

    const QStringList Staff{"Ann Smith", "Ben Dube", "Cara Nkosi"};
};

TEST_F(NewTaskForm, opens_empty_with_todays_dates_and_normal_priority)
{
    t().Panel78.show();
    t().CheckBox584.setChecked(true);
    t().CheckBox597.setChecked(true);
    t().Edit339.setText("Old summary");
    t().RichEdit17.setText("old details");
    t().Label2852.setCaption("17");
    open();

    EXPECT_TRUE(t().Panel77.showing());
    EXPECT_FALSE(t().Panel116.visible());
    EXPECT_FALSE(t().Panel78.visible());
    EXPECT_FALSE(t().Panel79.visible());
    EXPECT_FALSE(t().Label1571.visible());
    EXPECT_EQ(t().Label1502.caption(), "New Task");
    EXPECT_EQ(t().Label2852.caption(), "");
    EXPECT_EQ(t().ComboBox94.text(), "Ann Smith");
    EXPECT_EQ(t().ComboBox66.text(), "Normal");
    EXPECT_EQ(t().ComboBox67.text(), "Not Started");
    EXPECT_FALSE(t().ComboBox67.visible());
    EXPECT_EQ(t().Edit341.text(), "14");
    EXPECT_EQ(t().Edit339.text(), "");
    EXPECT_EQ(t().RichEdit17.text(), "");
    EXPECT_EQ(t().Edit785.text(), "");
    EXPECT_TRUE(t().CheckBox584.checked()) << "Request IR Nr keeps its tick";
    EXPECT_TRUE(t().CheckBox597.checked()) << "the training box keeps its tick";
    EXPECT_FALSE(t().CheckBox313.checked());
    for (ui::CheckBox* option : t().formOptions())
        EXPECT_FALSE(option->visible()) << option->name().toStdString();
    EXPECT_FALSE(t().Edit341.visible());

    const QDate today = Now.date(), tomorrow = today.addDays(1);
    EXPECT_EQ(t().dt46.date(), today);
    EXPECT_EQ(t().dt47.time(), QTime(8, 0));
    for (ui::DateTimePicker* d : {&t().dt48, &t().dt82})
        EXPECT_EQ(d->date(), tomorrow) << d->name().toStdString();
    for (ui::DateTimePicker* d : {&t().dt49, &t().dt83})
        EXPECT_EQ(d->time(), QTime(9, 0)) << d->name().toStdString();
}

TEST_F(NewTaskForm, task_from_is_enabled_only_by_right_81)
{
    open();
    EXPECT_TRUE(t().ComboBox94.enabled());
    t().Button164.click();
    EXPECT_FALSE(t().Panel77.visible()) << "Cancel hides the form";

    form.login.SecureString = testsupport::rightsWithout({81});
    open();
    EXPECT_FALSE(t().ComboBox94.enabled());
    EXPECT_EQ(t().ComboBox94.text(), "Ann Smith");
}

TEST_F(NewTaskForm, unticks_the_seven_views_it_names_and_keeps_urgent_and_training)
{
    for (ui::CheckBox* view : {&t().CheckBox319, &t().CheckBox548, &t().CheckBox601, &t().CheckBox602})
        view->setChecked(true);
    open();
    for (ui::CheckBox* view : {&t().CheckBox318, &t().CheckBox319, &t().CheckBox320, &t().CheckBox321,
                               &t().CheckBox332, &t().CheckBox548, &t().CheckBox549})
        EXPECT_FALSE(view->checked()) << view->name().toStdString();
    EXPECT_TRUE(t().CheckBox601.checked());
    EXPECT_TRUE(t().CheckBox602.checked());
}

TEST_F(NewTaskForm, the_assignee_list_is_loaded_once_into_every_picker)
{
    open();
    const QStringList list = Staff + Roles;
    std::vector<ui::ComboBox*> pickers{&t().ComboBox65, &t().ComboBox95, &t().ComboBox68, &t().ComboBox96};
    for (const auto& boxes : {t().formSlotBoxes(), t().editorSlotBoxes(), t().peopleBoxes()})
        pickers.insert(pickers.end(), boxes.begin(), boxes.end());
    EXPECT_EQ(pickers.size(), 4u + 15 + 15 + 15);
    for (ui::ComboBox* box : pickers)
        EXPECT_EQ(box->items(), list) << box->name().toStdString();

    insert("users", {{"Name", "Abe Added"}, {"Code", "abe"}, {"LidNo", "1"}});
    t().Button164.click();
    open();
    EXPECT_EQ(t().ComboBox65.items(), list) << "an operator added later is not offered until the next run";
}

TEST_F(NewTaskForm, the_day_field_keeps_its_digits_up_to_28_when_day_is_ticked)
{
    open();
    t().CheckBox313.toggle();
    t().CheckBox317.toggle();
    const struct
    {
        const char* typed;
        const char* left;
    } cases[] = {{"3a1", "28"}, {"7", "7"}, {"28", "28"}, {"29", "28"}, {"x", ""},
                 {"007", "007"}, {"99999999999999999999", "28"}, {"1 5", "15"}};
    for (const auto& c : cases) {
        t().Edit341.focus();
        t().Edit341.type(QString::fromLatin1(c.typed));
        leave(t().Edit341);
        EXPECT_EQ(t().Edit341.text(), c.left) << c.typed;
    }
    t().CheckBox317.toggle();
    t().Edit341.focus();
    t().Edit341.type("3a1");
    leave(t().Edit341);
    EXPECT_EQ(t().Edit341.text(), "3a1") << "without \" Day\" the field is left as typed";
}

TEST_F(NewTaskForm, recurrence_options_are_exclusive_and_hide_with_recurrence)
{
    open();
    t().CheckBox313.toggle();
    for (ui::Control* c : std::initializer_list<ui::Control*>{&t().CheckBox314, &t().CheckBox434, &t().Edit341,
                                                               &t().ComboBox71, &t().Edit419})
        EXPECT_TRUE(c->visible()) << c->name().toStdString();

    t().CheckBox314.toggle(); // "Every Day"
    t().CheckBox433.toggle(); // "Weekly"
    for (ui::CheckBox* option : t().formOptions())
        EXPECT_EQ(option->checked(), option == &t().CheckBox433) << option->name().toStdString();
    t().CheckBox317.toggle(); // " Day"
    t().CheckBox376.toggle(); // "Every" months
    for (ui::CheckBox* option : t().formOptions())
        EXPECT_EQ(option->checked(), option == &t().CheckBox376) << option->name().toStdString();
    t().CheckBox376.toggle();
    for (ui::CheckBox* option : t().formOptions())
        EXPECT_FALSE(option->checked()) << "unticking changes nothing else";

    t().CheckBox434.toggle(); // "Monthly"
    t().CheckBox313.toggle();
    EXPECT_FALSE(t().CheckBox434.checked());
    EXPECT_FALSE(t().CheckBox434.visible());
    EXPECT_FALSE(t().Edit419.visible());
}

TEST_F(NewTaskForm, the_editors_options_are_exclusive_and_its_recurrence_box_changes_only_its_tick)
{
    t().Panel79.show();
    t().CheckBox323.setChecked(true); // a tick set from code runs the click
    t().CheckBox431.setChecked(true);
    for (ui::CheckBox* option : t().editorOptions())
        EXPECT_EQ(option->checked(), option == &t().CheckBox431) << option->name().toStdString();

    t().CheckBox322.toggle();
    EXPECT_TRUE(t().CheckBox322.checked());
    EXPECT_TRUE(t().CheckBox431.checked());
    EXPECT_TRUE(t().CheckBox431.visible());
}

TEST_F(NewTaskForm, the_start_date_and_time_set_the_end)
{
    open();
    t().dt46.focus();
    t().dt46.choose(QDate(2018, 3, 19)); // next Monday
    leave(t().dt46);
    EXPECT_EQ(t().dt48.date(), QDate(2018, 3, 19));
    EXPECT_EQ(t().dt49.time(), QTime(9, 0)) << "the end time is kept";

    const struct
    {
        QTime start, end;
    } cases[] = {{QTime(10, 30), QTime(11, 30)}, {QTime(23, 30), QTime(0, 30)}};
    for (const auto& c : cases) {
        t().dt47.focus();
        t().dt47.choose(QDateTime(Now.date(), c.start));
        leave(t().dt47);
        EXPECT_EQ(t().dt49.time(), c.end) << c.start.toString().toStdString();
        EXPECT_EQ(t().dt48.date(), QDate(2018, 3, 19)) << "the end date stays";
    }
}

TEST_F(NewTaskForm, a_person_and_a_role_exclude_each_other_on_the_form_and_the_editor)
{
    open();
    t().ComboBox65.choose("Ben Dube");
    EXPECT_EQ(t().ComboBox136.text(), "Ben Dube");
    t().ComboBox95.choose("HOD");
    EXPECT_EQ(t().ComboBox65.text(), "") << "a role after a person";
    t().ComboBox65.choose("Cara Nkosi");
    EXPECT_EQ(t().ComboBox95.text(), "") << "a person after a role";
    EXPECT_EQ(t().ComboBox136.text(), "Cara Nkosi");
    t().ComboBox95.choose("Manager");
    t().ComboBox65.type("Ben");
    EXPECT_EQ(t().ComboBox95.text(), "Manager") << "typing without choosing changes nothing";
    EXPECT_EQ(t().ComboBox136.text(), "Cara Nkosi");

    t().Panel77.hide();
    t().Panel79.show();
    t().ComboBox96.choose("Cashier");
    t().ComboBox68.choose("Ann Smith");
    EXPECT_EQ(t().ComboBox96.text(), "");
    EXPECT_EQ(t().ComboBox141.text(), "Ann Smith");
    t().ComboBox96.choose("Cashier");
    EXPECT_EQ(t().ComboBox68.text(), "");
    t().ComboBox68.type("Cara");
    EXPECT_EQ(t().ComboBox96.text(), "Cashier");
    EXPECT_EQ(t().ComboBox141.text(), "Ann Smith");
}

TEST_F(NewTaskForm, the_task_to_page_closes_only_on_names_chosen_from_the_list)
{
    open();
    t().Button307.click();
    ASSERT_TRUE(t().Panel116.showing());
    t().ComboBox138.choose("Ben Dube");
    t().ComboBox276.type("Cara Nkosi");  // typed, though on the list
    t().ComboBox277.type("cara nkosi");  // lower case
    t().ComboBox305.type("Zed Unknown"); // not on the list
    t().Edit339.focus();
    t().Button308.click();
    EXPECT_TRUE(t().Panel116.visible()) << "the page stays open";
    EXPECT_TRUE(t().ComboBox277.focused()) << "the lower-case box has the focus";
    EXPECT_EQ(t().ComboBox276.text(), "Cara Nkosi");
    EXPECT_EQ(t().ComboBox277.text(), "cara nkosi");
    EXPECT_EQ(t().ComboBox305.text(), "Zed Unknown");
    EXPECT_EQ(t().ComboBox138.text(), "Ben Dube");

    t().ComboBox303.type("abe"); // a later lower-case box keeps the focus
    t().Button308.click();
    EXPECT_TRUE(t().ComboBox303.focused());

    for (ui::ComboBox* box : {&t().ComboBox276, &t().ComboBox277, &t().ComboBox303, &t().ComboBox305})
        box->type("");
    t().ComboBox276.choose("Cara Nkosi");
    t().ComboBox307.choose("Workshop_Admin");
    t().Button308.click();
    EXPECT_FALSE(t().Panel116.visible());
    EXPECT_TRUE(t().Panel77.visible());
    EXPECT_EQ(t().ComboBox276.text(), "Cara Nkosi");
}

TEST_F(NewTaskForm, slot_one_is_not_checked_by_the_task_to_page)
{
    open();
    t().ComboBox65.type("someone typed");
    t().ComboBox136.setText("someone typed");
    t().Button307.click();
    t().Button308.click();
    EXPECT_FALSE(t().Panel116.visible());
}

} // namespace
