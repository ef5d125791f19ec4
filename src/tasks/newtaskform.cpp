// The new task form's handlers, and those the task editor shares with it:
// the recurrence options, the exclusive person and role pickers, the day,
// date and time fields, the Task To page.
#include "tasks/newtaskform.h"

#include "tasks/taskmanagerscreen.h"

#include "app/rights.h"
#include "shell/tform1.h"
#include "tasks/newtask.h"
#include "tasks/peopleassigned.h"
#include "tasks/sheetdates.h"
#include "tasks/taskrules.h"
#include "ui/desktop.h"
#include "ui/layout.h"

#include <stdexcept>

namespace tasks {

namespace {

/**
 * The new task form is as large as the enlarged screens make it (560 x 457),
 * so that its controls stand where they are designed in every display class.
 * The summary rows run across it; below them the details on the left and the
 * dates, priority and recurrence on the right, at the 21-pixel row pitch.
 */
constexpr int FormWidth = 560, FormHeight = 457;
constexpr int FormCaptionWidth = 84, FormBoxLeft = 96, FormColumnRight = 292;
constexpr int FormRightCaption = 300, FormRightCaptionWidth = 70, FormRightBox = 374;
constexpr int FormDatesTop = 88, FormDateStep = 23, FormOptionStep = 21;
constexpr int FormRecurrenceTop = FormDatesTop + 5 * FormDateStep;
/** "More", Save and Cancel stand where the standard layout puts them. */
constexpr int FormMoreLeft = 480, FormSaveLeft = 360, FormCancelLeft = 450, FormFootTop = 420;
/** The Task To page lies over the right column, as the standard layout places it. */
constexpr int FormPageLeft = 205, FormPageTop = 5, FormPageWidth = 355;

/** Rights position "Change Task From": the creator's name may be changed. */
constexpr int ChangeTaskFromRight = 81;
/** The highest day of the month a monthly task can recur on. */
constexpr int LastRecurDay = 28;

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

void ClearPicker(ui::ComboBox& box)
{
    box.setItemIndex(-1);
    box.setText(QString());
}

NewTaskForm::NewTaskForm(TaskManagerScreen& screen, shell::TForm1& form, ui::Panel& taskman)
    : m_screen(screen)
    , m_form(form)
    , taskman(taskman)
{
}

NewTaskForm::~NewTaskForm() = default;

void NewTaskForm::bindForm()
{
    m_screen.Button162.onClick = [this] { Button162Click(); };
    m_screen.editor.Button655.onClick = [this] { Button655Click(); };
    Button164.onClick = [this] { Button164Click(); };
    Button165.onClick = [this] { Button165Click(); };
    CheckBox313.onClick = [this] { CheckBox313Click(); };
    BindExclusive(formOptions(), m_screen);
    Edit341.onExit = [this] { Edit341Exit(); };
    dt46.onExit = [this] { dt46Exit(); };
    dt47.onExit = [this] { dt47Exit(); };
    ComboBox65.onChange = [this] { ComboBox65Change(); };
    ComboBox95.onChange = [this] { ComboBox95Change(); };
    Button307.onClick = [this] { Button307Click(); };
    Button308.onClick = [this] { Button308Click(); };
}

void BindExclusive(const std::vector<ui::CheckBox*>& options, TaskManagerScreen& screen)
{
    for (ui::CheckBox* box : options)
        box->onClick = [&screen, box, options] {
            screen.touch();
            if (!box->checked())
                return;
            for (ui::CheckBox* other : options)
                if (other != box)
                    other->setChecked(false);
        };
}

void NewTaskForm::loadAssigneeList()
{
    if (ComboBox65.count() >= 2)
        return;
    const QStringList list = LoadAssigneeList(m_form.db());
    std::vector<ui::ComboBox*> pickers{&ComboBox65, &ComboBox95, &m_screen.editor.ComboBox68,
                                       &m_screen.editor.ComboBox96};
    for (const auto& boxes : {formSlotBoxes(), m_screen.editor.people.editorSlotBoxes()})
        pickers.insert(pickers.end(), boxes.begin(), boxes.end());
    // The People panel's slots 1 to 5 take the staff list alone, when the panel opens.
    const std::vector<ui::ComboBox*> people = m_screen.editor.people.peopleBoxes();
    pickers.insert(pickers.end(), people.begin() + 5, people.end());
    for (ui::ComboBox* box : pickers)
        box->setItems(list);
}

void NewTaskForm::Button162Click()
{
    m_screen.touch();
    // A "Link" of the editor puts the open task's id here instead.
    Label2852.setCaption(QString());
    openNewTaskForm();
}

void NewTaskForm::Button655Click()
{
    m_screen.touch();
    Label2852.setCaption(m_screen.editor.Label1524.caption());
    openNewTaskForm();
}

void NewTaskForm::openNewTaskForm()
{
    shell::LoginState& login = m_form.login;
    const QDate today = m_form.desktop().clock().now().date();
    // The list and the views it was showing are put aside: the operator
    // picks a view again after the form. The urgent and training views keep
    // their ticks, as no other screen's box is touched.
    m_screen.lists.Panel78.hide();
    for (ui::CheckBox* view : {&m_screen.lists.CheckBox319, &m_screen.lists.CheckBox318, &m_screen.lists.CheckBox320,
                               &m_screen.lists.CheckBox321, &m_screen.lists.CheckBox332, &m_screen.lists.CheckBox548,
                               &m_screen.lists.CheckBox549})
        view->setChecked(false);
    Label1502.setCaption(QStringLiteral("New Task"));
    Edit341.setText(QString::number(today.day()));
    ComboBox67.setText(QStringLiteral("Not Started"));
    for (ui::Panel* p : {&m_screen.editor.Panel79, &m_screen.links.Panel189, &m_screen.notes.tasknote})
        p->hide();
    ClearPicker(ComboBox95);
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
    ClearPicker(ComboBox71);
    RichEdit17.clear();
    const QTime eight(8, 0), nine(9, 0);
    dt46.setDateTime(QDateTime(today, eight));
    dt47.setDateTime(QDateTime(today, eight));
    for (ui::DateTimePicker* d : {&dt48, &dt49, &dt82, &dt83})
        d->setDateTime(QDateTime(today.addDays(1), nine));
    ClearPicker(ComboBox65);
    for (ui::ComboBox* box : formSlotBoxes())
        ClearPicker(*box);
    Edit339.setText(QString());
    Edit785.setText(QString());
    Panel77.show();
    Panel116.hide();
    Panel77.bringToFront();
    Label1571.hide();
    m_form.desktop().processMessages();
}

void NewTaskForm::Button165Click()
{
    m_screen.touch();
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

void NewTaskForm::Button164Click()
{
    m_screen.touch();
    Panel77.hide();
}

void NewTaskForm::CheckBox313Click()
{
    m_screen.touch();
    const bool shown = CheckBox313.checked();
    for (ui::CheckBox* option : formOptions())
        option->setChecked(false);
    for (ui::Control* c : formRecurrenceFields())
        c->setVisible(shown);
}

void NewTaskForm::Edit341Exit()
{
    m_screen.touch();
    if (!CheckBox317.checked())
        return;
    Edit341.setText(cleanedDay(Edit341.text()));
}

void NewTaskForm::dt46Exit()
{
    m_screen.touch();
    dt48.setDate(dt46.date());
}

void NewTaskForm::dt47Exit()
{
    m_screen.touch();
    dt49.setTime(dt47.time().addSecs(3600));
}

void NewTaskForm::ComboBox65Change()
{
    m_screen.touch();
    if (ComboBox65.itemIndex() < 0)
        return;
    ClearPicker(ComboBox95);
    ComboBox136.setText(ComboBox65.text());
}

void NewTaskForm::ComboBox95Change()
{
    m_screen.touch();
    if (ComboBox95.itemIndex() < 0)
        return;
    ClearPicker(ComboBox65);
}

void NewTaskForm::Button307Click()
{
    m_screen.touch();
    Panel116.show();
    Panel116.bringToFront();
}

void NewTaskForm::Button308Click()
{
    m_screen.touch();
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

std::vector<ui::ComboBox*> NewTaskForm::formSlotBoxes()
{
    return {&ComboBox136, &ComboBox137, &ComboBox138, &ComboBox139, &ComboBox140,
            &ComboBox275, &ComboBox276, &ComboBox277, &ComboBox278, &ComboBox279,
            &ComboBox303, &ComboBox304, &ComboBox305, &ComboBox306, &ComboBox307};
}

std::vector<ui::CheckBox*> NewTaskForm::formOptions()
{
    return {&CheckBox314, &CheckBox315, &CheckBox316, &CheckBox317, &CheckBox327,
            &CheckBox330, &CheckBox376, &CheckBox433, &CheckBox434};
}

void NewTaskForm::placeForm()
{
    using ui::layout::ButtonHeight;
    using ui::layout::RowHeight;
    Panel77.setBounds(SheetLeft, SheetTop, FormWidth, FormHeight);
    Panel77.hide();
    Label1502.setCaption(QStringLiteral("New Task"));
    Label1502.setBold(true);
    Label1502.setBounds(8, 8, 200, RowHeight);

    m_captions.add(Panel77, "Task From :", 8, 36, FormCaptionWidth);
    ComboBox94.setBounds(FormBoxLeft, 36, 170, RowHeight);
    m_captions.add(Panel77, "Assign To :", 8, 62, FormCaptionWidth);
    ComboBox65.setBounds(FormBoxLeft, 62, 170, RowHeight);
    ComboBox95.setBounds(FormBoxLeft + 176, 62, FormMoreLeft - 6 - (FormBoxLeft + 176), RowHeight);
    Button307.setCaption(QStringLiteral("More"));
    Button307.setBounds(FormMoreLeft, 60, 60, ButtonHeight);
    m_captions.add(Panel77, "Task Summary :", 8, 88, FormCaptionWidth);
    Edit339.setBounds(FormBoxLeft, 88, FormColumnRight - FormBoxLeft, RowHeight);
    Edit339.setMaxLength(30);
    m_captions.add(Panel77, "IR Nr", 8, 114, FormCaptionWidth);
    Edit785.setBounds(FormBoxLeft, 114, 90, RowHeight);
    Edit785.setReadOnly(true);
    CheckBox584.setCaption(QStringLiteral("Request IR Nr"));
    CheckBox584.setBounds(FormBoxLeft + 96, 114, FormColumnRight - (FormBoxLeft + 96), RowHeight);
    CheckBox597.setCaption(QStringLiteral("This is a training task"));
    CheckBox597.setBounds(8, 140, 200, RowHeight);
    // The details, then the message that Save shows when a field is missing.
    RichEdit17.setBounds(8, 166, FormColumnRight - 8, 224);
    Label1571.setCaption(QStringLiteral("You must complete all the fields."));
    Label1571.setBold(true);
    Label1571.setFontColour(ui::colour::Red);
    Label1571.setBounds(8, 396, FormColumnRight - 8, RowHeight);
    Label1571.hide();

    PlaceTaskDates({&dt46, &dt47, &dt82, &dt83, &dt48, &dt49}, FormRightBox, FormDatesTop, FormDateStep,
                   [this](const char* text, int top) {
                       m_captions.add(Panel77, text, FormRightCaption, top, FormRightCaptionWidth);
                   });
    m_captions.add(Panel77, "Priority", FormRightCaption, FormDatesTop + 3 * FormDateStep, FormRightCaptionWidth);
    ComboBox66.setStyle(ui::ComboBox::Style::DropDownList);
    ComboBox66.setItems({QStringLiteral("Low "), QStringLiteral("Normal"), QStringLiteral("High")});
    ComboBox66.setBounds(FormRightBox, FormDatesTop + 3 * FormDateStep, 120, RowHeight);
    m_statusCaption =
        &m_captions.add(Panel77, "Status", FormRightCaption, FormDatesTop + 4 * FormDateStep, FormRightCaptionWidth);
    ComboBox67.setStyle(ui::ComboBox::Style::DropDownList);
    ComboBox67.setItems({QStringLiteral("Not Started"), QStringLiteral("In Progress"), QStringLiteral("Completed"),
                         QStringLiteral("Waiting On Someone Else"), QStringLiteral("Deferred")});
    ComboBox67.setBounds(FormRightBox, FormDatesTop + 4 * FormDateStep, 159, RowHeight);
    m_statusCaption->hide();
    ComboBox67.hide();

    CheckBox313.setCaption(QStringLiteral("Recurrence"));
    CheckBox313.setBounds(FormRightCaption, FormRecurrenceTop, 120, RowHeight);
    const std::vector<ui::CheckBox*> options = formOptions();
    for (std::size_t i = 0; i < options.size(); ++i) {
        options[i]->setCaption(QString::fromLatin1(OptionCaptions[i]));
        options[i]->setBounds(FormRightCaption, FormRecurrenceTop + FormOptionStep * int(i + 1), 190, RowHeight);
    }
    // The fields stand right of their boxes, which are as wide as their captions.
    const int dayTop = CheckBox317.top(), weekdayTop = CheckBox330.top(), monthsTop = CheckBox376.top();
    CheckBox317.setWidth(50);
    Edit341.setBounds(FormRightCaption + 54, dayTop, 36, RowHeight);
    m_dayWords = &m_captions.add(Panel77, "of every month.", FormRightCaption + 94, dayTop, 110);
    CheckBox330.setWidth(60);
    ComboBox71.setStyle(ui::ComboBox::Style::DropDownList);
    ComboBox71.setItems({QStringLiteral("Monday"), QStringLiteral("Tuesday"), QStringLiteral("Wednesday"),
                         QStringLiteral("Thursday"), QStringLiteral("Friday"), QStringLiteral("Saturday"),
                         QStringLiteral("Sunday")});
    ComboBox71.setBounds(FormRightCaption + 64, weekdayTop, 110, RowHeight);
    CheckBox376.setWidth(60);
    Edit419.setBounds(FormRightCaption + 64, monthsTop, 40, RowHeight);
    m_monthsWord = &m_captions.add(Panel77, "Months", FormRightCaption + 108, monthsTop, 60);
    for (ui::Control* c : formRecurrenceFields())
        c->hide();

    // The foot: the link, the working date, then Save and Cancel.
    Label2852.setBounds(8, FormFootTop + 2, FormCaptionWidth, RowHeight);
    dt53.setBounds(FormBoxLeft, FormFootTop + 2, 95, RowHeight);
    dt53.hide();
    Button165.setCaption(QStringLiteral("Save"));
    Button165.setBounds(FormSaveLeft, FormFootTop, 80, ButtonHeight);
    Button164.setCaption(QStringLiteral("Cancel"));
    Button164.setBounds(FormCancelLeft, FormFootTop, 80, ButtonHeight);
}

std::vector<ui::Control*> NewTaskForm::formRecurrenceFields()
{
    const std::vector<ui::CheckBox*> options = formOptions();
    std::vector<ui::Control*> fields(options.begin(), options.end());
    // The form's own words only: the editor's "Months" is the editor's to show.
    fields.insert(fields.end(), {&Edit341, &ComboBox71, &Edit419, m_dayWords, m_monthsWord});
    return fields;
}

void NewTaskForm::placeFormTaskTo()
{
    using ui::layout::ButtonHeight;
    using ui::layout::RowHeight;
    constexpr int pageWidth = FormPageWidth;
    const std::vector<ui::ComboBox*> boxes = formSlotBoxes();
    const int closeTop = SlotTop + SlotStep * int(boxes.size()) + 6;
    Panel116.setBounds(FormPageLeft, FormPageTop, pageWidth, closeTop + ButtonHeight + 8);
    m_captions.add(Panel116, "Task To", 8, 8, 200).setBold(true);
    for (std::size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setBounds(8, SlotTop + SlotStep * int(i), SlotWidth, RowHeight);
    ComboBox136.setEnabled(false);
    m_captions.add(Panel116, "Assign on previous page", 8 + SlotWidth + 4, SlotTop, pageWidth - SlotWidth - 20);
    Button308.setCaption(QStringLiteral("Close"));
    Button308.setBounds(pageWidth - 8 - 80, closeTop, 80, ButtonHeight);
    Panel116.hide();
}

} // namespace tasks
