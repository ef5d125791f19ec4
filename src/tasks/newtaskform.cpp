// The new task form's handlers, and those the task editor shares with it:
// the recurrence options, the exclusive person and role pickers, the day,
// date and time fields, the Task To page.
#include "tasks/taskmanagerscreen.h"

#include "app/rights.h"
#include "shell/tform1.h"
#include "tasks/newtask.h"
#include "tasks/peopleassigned.h"
#include "tasks/taskrules.h"
#include "ui/desktop.h"

#include <stdexcept>

namespace tasks {

namespace {

/** Rights position "Change Task From": the creator's name may be changed. */
constexpr int ChangeTaskFromRight = 81;
/** The highest day of the month a monthly task can recur on. */
constexpr int LastRecurDay = 28;

/** Empties a picker's choice and text. */
void clearPicker(ui::ComboBox& box)
{
    box.setItemIndex(-1);
    box.setText(QString());
}

/** A Task To box is wrong when it holds a text that begins in lower case or was not chosen from its list. */
bool wrongSlotName(const ui::ComboBox& box)
{
    if (box.text().isEmpty())
        return false;
    return BeginsLowerCase(box.text()) || box.itemIndex() < 0 || box.selectedItem() != box.text();
}

/** The day field as leaving it leaves it with " Day" ticked: its digits only, at most 28. */
QString cleanedDay(const QString& typed)
{
    QString digits;
    for (const QChar c : typed)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    // Compared as a number of any length: "007" stays, a long run of digits is past 28.
    QString value = digits;
    while (value.startsWith(QLatin1Char('0')))
        value.remove(0, 1);
    if (value.size() > 2 || value.toInt() > LastRecurDay)
        digits = QString::number(LastRecurDay);
    return digits;
}

/** A name typed into an assignee box instead of chosen: more than one character, not the chosen item. */
bool typedAssignee(const ui::ComboBox& box)
{
    return box.text().size() > 1 && (box.itemIndex() < 0 || box.selectedItem() != box.text());
}

} // namespace

void TaskManagerScreen::bindForm()
{
    Button162.onClick = [this] { Button162Click(); };
    Button655.onClick = [this] { Button655Click(); };
    Button164.onClick = [this] { Button164Click(); };
    Button165.onClick = [this] { Button165Click(); };
    CheckBox313.onClick = [this] { CheckBox313Click(); };
    // The editor's box changes its own tick only: what the editor shows of
    // recurrence is set when a task is opened.
    CheckBox322.onClick = [this] { touch(); };
    bindExclusive(formOptions());
    bindExclusive(editorOptions());
    Edit341.onExit = [this] { Edit341Exit(); };
    dt46.onExit = [this] { dt46Exit(); };
    dt47.onExit = [this] { dt47Exit(); };
    ComboBox65.onChange = [this] { ComboBox65Change(); };
    ComboBox95.onChange = [this] { ComboBox95Change(); };
    ComboBox68.onChange = [this] { ComboBox68Change(); };
    ComboBox96.onChange = [this] { ComboBox96Change(); };
    Button307.onClick = [this] { Button307Click(); };
    Button308.onClick = [this] { Button308Click(); };
}

void TaskManagerScreen::bindExclusive(const std::vector<ui::CheckBox*>& options)
{
    for (ui::CheckBox* box : options)
        box->onClick = [this, box, options] {
            touch();
            if (!box->checked())
                return;
            for (ui::CheckBox* other : options)
                if (other != box)
                    other->setChecked(false);
        };
}

void TaskManagerScreen::loadAssigneeList()
{
    if (ComboBox65.count() >= 2)
        return;
    const QStringList list = LoadAssigneeList(m_form.db());
    std::vector<ui::ComboBox*> pickers{&ComboBox65, &ComboBox95, &ComboBox68, &ComboBox96};
    for (const auto& boxes : {formSlotBoxes(), editorSlotBoxes()})
        pickers.insert(pickers.end(), boxes.begin(), boxes.end());
    // The People panel's slots 1 to 5 take the staff list alone, when the panel opens.
    const std::vector<ui::ComboBox*> people = peopleBoxes();
    pickers.insert(pickers.end(), people.begin() + 5, people.end());
    for (ui::ComboBox* box : pickers)
        box->setItems(list);
}

void TaskManagerScreen::Button162Click()
{
    touch();
    // A "Link" of the editor puts the open task's id here instead.
    Label2852.setCaption(QString());
    openNewTaskForm();
}

void TaskManagerScreen::Button655Click()
{
    touch();
    Label2852.setCaption(Label1524.caption());
    openNewTaskForm();
}

void TaskManagerScreen::openNewTaskForm()
{
    shell::LoginState& login = m_form.login;
    const QDate today = m_form.desktop().clock().now().date();
    // The list and the views it was showing are put aside: the operator
    // picks a view again after the form. The urgent and training views keep
    // their ticks, as no other screen's box is touched.
    Panel78.hide();
    for (ui::CheckBox* view : {&CheckBox319, &CheckBox318, &CheckBox320, &CheckBox321, &CheckBox332, &CheckBox548,
                               &CheckBox549})
        view->setChecked(false);
    Label1502.setCaption(QStringLiteral("New Task"));
    Edit341.setText(QString::number(today.day()));
    ComboBox67.setText(QStringLiteral("Not Started"));
    for (ui::Panel* p : {&Panel79, &Panel189, &tasknote})
        p->hide();
    clearPicker(ComboBox95);
    loadAssigneeList();
    ComboBox94.setText(login.UserName);
    ComboBox94.setEnabled(shell::SecurePosition(login.SecureString, ChangeTaskFromRight));
    CheckBox313.setChecked(false);
    ComboBox66.setText(QStringLiteral("Normal"));
    for (ui::Control* c : formRecurrenceFields())
        c->hide();
    for (ui::CheckBox* box : {&CheckBox317, &CheckBox327, &CheckBox330})
        box->setChecked(false);
    Edit419.setText(QString());
    clearPicker(ComboBox71);
    RichEdit17.clear();
    const QTime eight(8, 0), nine(9, 0);
    dt46.setDateTime(QDateTime(today, eight));
    dt47.setDateTime(QDateTime(today, eight));
    for (ui::DateTimePicker* d : {&dt48, &dt49, &dt82, &dt83})
        d->setDateTime(QDateTime(today.addDays(1), nine));
    clearPicker(ComboBox65);
    for (ui::ComboBox* box : formSlotBoxes())
        clearPicker(*box);
    Edit339.setText(QString());
    Edit785.setText(QString());
    Panel77.show();
    Panel116.hide();
    Panel77.bringToFront();
    Label1571.hide();
    m_form.desktop().processMessages();
}

void TaskManagerScreen::Button165Click()
{
    touch();
    // The checks, in order; the first that fails writes nothing and leaves the form open.
    std::vector<ui::ComboBox*> assignees = formSlotBoxes();
    assignees.front() = &ComboBox65; // "Assign To :" in place of slot 1, which shows it
    for (ui::ComboBox* box : assignees)
        if (typedAssignee(*box)) {
            BalloonHint1.showOn(ComboBox65, QStringLiteral("Assign to error"),
                                {QStringLiteral("Select a name from the list."),
                                 QStringLiteral("Do not type in the task to box.")});
            return;
        }
    const std::vector<ui::CheckBox*> options = formOptions();
    std::optional<Recurrence> option;
    for (std::size_t i = 0; i < options.size(); ++i)
        if (options[i]->checked())
            option = Recurrence(i);
    const bool recurring = CheckBox313.checked();
    if (recurring && !option) {
        BalloonHint1.showOn(CheckBox313, QStringLiteral("Recurrence error"),
                            {QStringLiteral("When creating a recurring task,"),
                             QStringLiteral("you have to select the recur interval.")});
        return;
    }
    if (!recurring)
        option.reset();
    if ((ComboBox65.itemIndex() < 0 && ComboBox95.itemIndex() < 0) || Edit339.text().size() < 4) {
        Label1571.show();
        return;
    }
    // A day of the month is cleaned as leaving its field cleans it; without
    // one no day would ever match, so an empty or zero day is refused too.
    if (option == Recurrence::DayOfMonth) {
        Edit341.setText(cleanedDay(Edit341.text()));
        if (Edit341.text().toInt() == 0) {
            Label1571.show();
            return;
        }
    }

    // The first occurrence.
    int weekday = 0;
    if (option == Recurrence::EveryNamedWeekday) {
        weekday = WeekdayNumber(ComboBox71.text());
        if (weekday == 0)
            throw std::runtime_error(
                QStringLiteral("'%1' is not a weekday.").arg(ComboBox71.text()).toStdString());
    }
    const QDateTime start(dt46.date(), dt47.time());
    const QDateTime first = FirstOccurrence(start, option, Edit341.text().toInt(), weekday);
    dt53.setDateTime(first);

    // The IR number, the row and the link back.
    NewTask task;
    task.from = ComboBox94.text();
    task.to << (ComboBox65.text().isEmpty() ? ComboBox95.text() : ComboBox65.text());
    for (const ui::ComboBox* box : formSlotBoxes())
        if (box != &ComboBox136)
            task.to << box->text();
    task.summary = Edit339.text();
    task.recurrence = option;
    task.recurDay = Edit341.text();
    task.recurWeekday = ComboBox71.text();
    task.recurMonths = Edit419.text();
    task.start = start;
    task.end = QDateTime(dt48.date(), dt49.time());
    task.review = QDateTime(dt82.date(), dt83.time());
    task.firstOccurrence = first;
    task.priority = ComboBox66.text();
    task.status = ComboBox67.text();
    task.details = RichEdit17.lines();
    task.training = CheckBox597.checked();
    task.requestIr = CheckBox584.checked();
    task.linkTo = Label2852.caption();
    task.userName = m_form.login.UserName;
    task.userBranch = m_form.login.UserBranch;
    CreateTask(m_form.db(), task, m_form.desktop().clock().now().date().year());

    Panel77.hide();
    Label1571.hide();
    m_form.desktop().processMessages();
}

void TaskManagerScreen::Button164Click()
{
    touch();
    Panel77.hide();
}

void TaskManagerScreen::CheckBox313Click()
{
    touch();
    const bool shown = CheckBox313.checked();
    for (ui::CheckBox* option : formOptions())
        option->setChecked(false);
    for (ui::Control* c : formRecurrenceFields())
        c->setVisible(shown);
}

void TaskManagerScreen::Edit341Exit()
{
    touch();
    if (!CheckBox317.checked())
        return;
    Edit341.setText(cleanedDay(Edit341.text()));
}

void TaskManagerScreen::dt46Exit()
{
    touch();
    dt48.setDate(dt46.date());
}

void TaskManagerScreen::dt47Exit()
{
    touch();
    dt49.setTime(dt47.time().addSecs(3600));
}

void TaskManagerScreen::ComboBox65Change()
{
    touch();
    if (ComboBox65.itemIndex() < 0)
        return;
    clearPicker(ComboBox95);
    ComboBox136.setText(ComboBox65.text());
}

void TaskManagerScreen::ComboBox95Change()
{
    touch();
    if (ComboBox95.itemIndex() < 0)
        return;
    clearPicker(ComboBox65);
}

void TaskManagerScreen::ComboBox68Change()
{
    touch();
    if (ComboBox68.itemIndex() < 0)
        return;
    clearPicker(ComboBox96);
    ComboBox141.setText(ComboBox68.text());
}

void TaskManagerScreen::ComboBox96Change()
{
    touch();
    if (ComboBox96.itemIndex() < 0)
        return;
    clearPicker(ComboBox68);
}

void TaskManagerScreen::Button307Click()
{
    touch();
    Panel116.show();
    Panel116.bringToFront();
}

void TaskManagerScreen::Button308Click()
{
    touch();
    const std::vector<ui::ComboBox*> boxes = formSlotBoxes();
    bool wrong = false;
    for (std::size_t i = 1; i < boxes.size(); ++i)
        wrong = wrongSlotName(*boxes[i]) || wrong;
    if (!wrong) {
        Panel116.hide();
        return;
    }
    // The page stays open; each lower-case name takes the focus in turn, so
    // the last of them keeps it.
    for (std::size_t i = 1; i < boxes.size(); ++i)
        if (BeginsLowerCase(boxes[i]->text()))
            boxes[i]->setFocus();
}

} // namespace tasks
