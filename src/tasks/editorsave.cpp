// The task editor's Save and Cancel: what the operator may change written
// back (tasksave.h), then the list panel again with the ticked view rebuilt;
// Cancel reopens the task a link was followed from.
#include "tasks/taskeditor.h"

#include "tasks/taskmanagerscreen.h"

#include "platform/clock.h"
#include "platform/editionsettings.h"
#include "shell/tform1.h"
#include "tasks/recurring.h"
#include "tasks/tasksave.h"
#include "ui/desktop.h"

namespace tasks {

namespace {

/** A date picker's day with a time picker's time, to the second as the task columns hold it. */
QDateTime pickedAt(const ui::DateTimePicker& date, const ui::DateTimePicker& time)
{
    const QTime t = time.time();
    return QDateTime(date.date(), QTime(t.hour(), t.minute(), t.second()));
}

} // namespace

EditedTask TaskEditor::editedTask()
{
    EditedTask e;
    e.id = Label1524.caption();
    e.description = Edit340.text();
    e.status = ComboBox69.text();
    e.priority = ComboBox70.text();
    e.dates = {pickedAt(dt101, dt102), pickedAt(dt84, dt85), pickedAt(dt103, dt104)};
    e.training = CheckBox596.checked();
    e.recur = CheckBox322.checked();
    const std::vector<ui::CheckBox*> options = editorOptions();
    for (std::size_t i = 0; i < e.options.size(); ++i)
        e.options[i] = options[i]->checked();
    e.recurDay = Edit342.text();
    e.recurWeekday = ComboBox72.text();
    e.recurMonths = Edit418.text();
    const std::vector<ui::ComboBox*> page = people.editorSlotBoxes();
    for (std::size_t i = 0; i < e.to.size(); ++i)
        e.to[i] = page[i]->text();
    e.details = RichEdit18.lines();
    e.requestIr = CheckBox585.checked();
    e.irShown = Edit809.text();
    e.ownStatus = Label1527.caption();
    e.statusAsOpened = m_statusAsOpened;
    e.toAsOpened = m_slotsAsOpened;
    e.detailsAsOpened = m_detailsAsOpened;
    e.occurrence = pickedAt(dt106, dt107);
    e.peopleBox = ComboBox68.text();
    e.ownSlotName = Label1572.caption();
    return e;
}

TaskSaver TaskEditor::currentSaver()
{
    const shell::LoginState& login = m_form.login;
    return {login.UserName, login.UserBranch, m_screen.reports.Label1569.caption(),
            m_screen.reports.Label1570.caption(),
            m_form.settings().listContains(platform::EditionKey::TaskSupervisors, login.UserName, Qt::CaseSensitive)};
}

void TaskEditor::Button167Click()
{
    m_screen.touch();
    // A failing statement, or a next occurrence that cannot be formed, ends here: the editor stays open
    // with what was typed.
    SaveEditedTask(m_form.db(), editedTask(), currentSaver(), m_form.desktop().clock().now());
    Panel79.hide();
    m_screen.links.Panel189.hide();
    m_screen.notes.tasknote.hide();
    m_screen.lists.Panel78.show();
    m_form.desktop().processMessages();
    m_screen.lists.rerunTickedViews();
}

void TaskEditor::Button609Click()
{
    // Each opening allows one start.
    m_screen.touch();
    Button609.hide();
    // Only those who may change the task's status start it.
    const TaskSaver saver = currentSaver();
    const OpenedTask task = ReadOpenedTask(m_form.db(), Label1524.caption(), saver.userBranch);
    if (!MayChangeStatus(task, saver))
        return;
    const StartedRecurrence started =
        StartNextRecurrence(m_form.db(), task, ChoiceOf(editedTask()), pickedAt(dt103, dt104), saver.userName);
    if (started.working.isValid()) {
        dt106.setDateTime(started.working);
        dt107.setDateTime(started.working);
    }
}

void TaskEditor::Button168Click()
{
    m_screen.touch();
    for (ui::Panel* p : {&Panel79, &m_screen.taskimag, &m_screen.links.Panel189, &m_screen.notes.tasknote})
        p->hide();
    m_screen.lists.Panel78.show();
    // Opening it clears the return task.
    const QString returnTask = Label2847.caption();
    if (!returnTask.isEmpty()) {
        for (int row = 1; row < m_screen.lists.sg55.rowCount(); ++row) {
            if (m_screen.lists.sg55.cell(listcol::Id, row) != returnTask)
                continue;
            m_screen.lists.sg55.setRow(row);
            m_screen.lists.sg55.setCol(listcol::Id);
            sg55Click();
            break;
        }
        return;
    }
    // Ticking the default view runs it.
    if (!m_screen.lists.rerunTickedViews())
        m_screen.lists.CheckBox320.setChecked(true);
}

} // namespace tasks
