// The task editor as opening a task fills it: the rest of its controls, the
// People panel's rows, the linked-tasks and notes panels, and the open
// procedure every way into the editor runs.
#include "tasks/taskeditor.h"

#include "tasks/taskmanagerscreen.h"

#include "app/rights.h"
#include "data/auditrow.h"
#include "platform/clock.h"
#include "platform/editionsettings.h"
#include "shell/tform1.h"
#include "tasks/sheetdates.h"
#include "tasks/tasknotes.h"
#include "tasks/taskprint.h"
#include "tasks/tasksave.h"
#include "ui/desktop.h"
#include "ui/layout.h"

namespace tasks {

namespace {

/** The editor lies over the whole task manager. */
constexpr int EditorHeight = 479;
/** The recurrence options: one a row, from the "Recurrence" box down. */
constexpr int RecurrenceTop = 170, OptionStep = 22;
/** The Task To page: right of the summary rows. */
constexpr int PageLeft = 400, PageTop = 8, PageWidth = 363;
/** The editor's columns: captions, then their boxes; the dates, priority and status on the right. */
constexpr int EditorBox = 112, EditorRightCaption = 520, EditorRightBox = 604;
// The right-hand boxes end at 604 + 159 = 763 and the Task To page at 400 + 363 = 763; 8 pixels of
// margin make 771.
constexpr int EditorWidth = 771;
/** The two rows of buttons at the editor's foot. */
constexpr int EditorButtonsTop = 418, EditorFootTop = 446;
/** Rights positions the editor tests. */
constexpr int ChangeTaskFromPosition = 81, ShowLocationPosition = 150;

/** A date and time as the editor's labels show them. */
QString shownDateTime(const QDateTime& when)
{
    return when.isValid() ? when.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : QString();
}

// Both pickers of a pair are handed the whole date and time, and the mode of each decides which
// half it shows.
void setPicker(ui::DateTimePicker& date, ui::DateTimePicker& time, const QDateTime& when)
{
    date.setDateTime(when);
    time.setDateTime(when);
}

} // namespace

TaskEditor::TaskEditor(TaskManagerScreen& screen, shell::TForm1& form, ui::Panel& taskman)
    : m_screen(screen)
    , m_form(form)
    , taskman(taskman)
{
}

TaskEditor::~TaskEditor() = default;

// The order is that of `linkUp`: fillEditor writes entry i to label i, so a label moved here would
// show another link.
std::vector<ui::Label*> TaskEditor::forwardLinkLabels()
{
    return {&Label2853, &Label2854, &Label2855, &Label2856, &Label2857,
            &Label2858, &Label2859, &Label2860, &Label2861, &Label2862};
}

// Runs after placeEditor: Label1526 and the "Months" caption take their places from Edit342,
// Edit418 and their check boxes, which placeEditor positions.
void TaskEditor::placeEditorFields()
{
    using ui::layout::RowHeight;
    Label1514.setBold(true);
    Label1514.setBounds(8, 8, 400, RowHeight);
    Label1515.setCaption(QStringLiteral("Task To : "));
    Label1515.setBounds(8, 36, 100, RowHeight);
    Button310.setCaption(QStringLiteral("More"));
    Button310.setBounds(EditorBox + 332, 34, 60, ui::layout::ButtonHeight);
    m_captions.add(Panel79, "Task Summary :", 8, 62, 100);
    Edit340.setBounds(EditorBox, 62, 392, RowHeight);
    m_captions.add(Panel79, "Task Created :", 8, 88, 100);
    Label1522.setBounds(EditorBox, 88, 140, RowHeight);
    m_captions.add(Panel79, "IR Nr", EditorBox + 146, 88, 40);
    Edit809.setBounds(EditorBox + 188, 88, 80, RowHeight);
    Edit809.setReadOnly(true);
    CheckBox585.setCaption(QStringLiteral("Request IR Nr"));
    CheckBox585.setBounds(EditorBox + 274, 88, 118, RowHeight);
    CheckBox596.setCaption(QStringLiteral("This is a training task"));
    CheckBox596.setBounds(8, 114, 200, RowHeight);
    RichEdit18.setBounds(8, 140, 496, 200);

    // The forward links, five to a row.
    m_captions.add(Panel79, "Linked Tasks", 8, 348, 100);
    const std::vector<ui::Label*> links = forwardLinkLabels();
    // For i = 7, 7 % 5 = 2 and 7 / 5 = 1, so the label stands at left 112 + 156 = 268 and top 348
    // + 24 = 372.
    for (std::size_t i = 0; i < links.size(); ++i)
        links[i]->setBounds(EditorBox + 78 * int(i % 5), 348 + 24 * int(i / 5), 72, RowHeight);

    // The pairs go in as start, review, end. Their rows stand at 36, 62 and 88, so the priority
    // follows one step lower at 114.
    PlaceTaskDates({&dt101, &dt102, &dt84, &dt85, &dt103, &dt104}, EditorRightBox, 36, 26,
                   [this](const char* text, int top) { m_captions.add(Panel79, text, EditorRightCaption, top, 80); });
    m_captions.add(Panel79, "Priority", EditorRightCaption, 114, 80);
    // Typed as well as chosen, so that a stored priority the list lacks still shows.
    ComboBox70.setItems({QStringLiteral("Low "), QStringLiteral("Normal"), QStringLiteral("High")});
    ComboBox70.setBounds(EditorRightBox, 114, 120, RowHeight);
    m_captions.add(Panel79, "Status", EditorRightCaption, 140, 80);
    // Unlike the priority, the status can only be chosen from its list, not typed.
    ComboBox69.setStyle(ui::ComboBox::Style::DropDownList);
    ComboBox69.setItems({QStringLiteral("Not Started"), QStringLiteral("In Progress"), QStringLiteral("Completed"),
                         QStringLiteral("Waiting On Someone Else"), QStringLiteral("Deferred")});
    ComboBox69.setBounds(EditorRightBox, 140, 159, RowHeight);
    Label1528.setBounds(EditorRightBox, 166, 159, RowHeight);
    // The recurrence's words beside its day and months boxes.
    Label1526.setCaption(QStringLiteral("of every month."));
    Label1526.setBounds(Edit342.left() + Edit342.width() + 4, CheckBox326.top(), 110, RowHeight);
    m_captions.add(Panel79, "Months", Edit418.left() + Edit418.width() + 4, CheckBox375.top(), 60);

    // The hidden values the editor's operations hand on, in a row at the foot.
    const std::vector<std::pair<ui::Control*, int>> hidden = {
        {&Label1524, 50}, {&Label1527, 70}, {&Label1572, 70}, {&Label2847, 50}, {&dt106, 95}, {&dt107, 60}};
    // Starts past "Start Next Recurrence", which takes 8 to 158, with a gap of 6 pixels.
    int left = 8 + 150 + 6;
    for (const auto& [c, width] : hidden) {
        c->setBounds(left, EditorFootTop + 2, width, RowHeight);
        c->hide();
        left += width + 4;
    }
    dt106.setMode(ui::DateTimePicker::Mode::Date);
    dt107.setMode(ui::DateTimePicker::Mode::Time);
}

// The upper row gets only its captions and places here; the three buttons of the foot row are
// bound to their handlers as well.
void TaskEditor::placeEditorButtons()
{
    const struct
    {
        ui::Button& button;
        const char* text;
    } row[] = {{Button587, "People"}, {Button169, "Notes"},  {Button655, "Link"}, {Button610, "Images"},
               {Button682, "Diary"},  {Button618, "Print"}, {Button683, "Logs"}};
    for (const auto& b : row)
        b.button.setCaption(QString::fromLatin1(b.text));
    ui::layout::buttonRow({&Button587, &Button169, &Button655, &Button610, &Button682, &Button618, &Button683}, 8,
                          EditorButtonsTop, 80);
    Button609.setCaption(QStringLiteral("Start Next Recurrence"));
    Button609.setBounds(8, EditorFootTop, 150, ui::layout::ButtonHeight);
    // Stays hidden until openTask shows a recurring task whose status the operator may change.
    Button609.hide();
    Button167.setCaption(QStringLiteral("Save"));
    Button168.setCaption(QStringLiteral("Cancel"));
    // The left edge, 771 - 8 - 80 - 6 - 80 = 597, leaves room for two buttons of 80, the gap
    // between them and the right margin.
    ui::layout::buttonRow({&Button167, &Button168}, EditorWidth - 8 - 80 - 6 - 80, EditorFootTop, 80);
    Button609.onClick = [this] { Button609Click(); };
    Button167.onClick = [this] { Button167Click(); };
    Button168.onClick = [this] { Button168Click(); };
}

// The clicked cell only decides whether anything opens; the id comes from the Id column of the
// same row, so a click on any filled cell opens that row's task.
void TaskEditor::sg55Click()
{
    m_screen.touch();
    const QString clicked = m_screen.lists.sg55.cell(m_screen.lists.sg55.col(), m_screen.lists.sg55.row());
    // A cell holding a single space counts as empty.
    if (clicked.isEmpty() || clicked == QLatin1String(" "))
        return;
    openTask({.id = m_screen.lists.sg55.cell(listcol::Id, m_screen.lists.sg55.row())});
}

// Works in three stages: the caller's `mayOpen` test, which can stop it before anything changes;
// the read of the task and fillEditor; then the adjustments that override what fillEditor and
// applyLayout set. Moving an adjustment ahead of fillEditor would lose it.
void TaskEditor::openTask(const TaskOpening& o)
{
    shell::LoginState& login = m_form.login;
    data::Connection& db = m_form.db();
    // The test gets a read of its own. A refusal returns before the audit row, the open flags and
    // the controls are touched, so the editor keeps the task it showed.
    if (o.mayOpen && !o.mayOpen(ReadOpenedTask(db, o.id, login.UserBranch)))
        return;
    // Must come before fillEditor, which overwrites Label1524 with the new id: TaskShown keeps the
    // id of the task being left. Any other value than these two leaves Label2847 as it was.
    if (o.returnTask == TaskOpening::ReturnTask::Empty)
        Label2847.setCaption(QString());
    else if (o.returnTask == TaskOpening::ReturnTask::TaskShown)
        Label2847.setCaption(Label1524.caption());
    if (o.hideList)
        m_screen.lists.Panel78.hide();
    // Written before the task is read, so an id that turns out not to exist is recorded too.
    if (o.audit)
        data::WriteAuditRow(db, {login.UserName, login.mymac, QStringLiteral("Task")},
                            TaskOpenedDescription(o.id));
    m_screen.newTaskForm.loadAssigneeList();
    m_screen.touch();
    // Read afresh even when `mayOpen` was given its own read; the editor is filled from this one.
    const OpenedTask task = ReadOpenedTask(db, o.id, login.UserBranch);
    const bool training = task.training == QLatin1String("Y");
    CheckBox596.setChecked(training);
    m_screen.notes.Button585.setEnabled(!training);
    // With the status title the task's status follows the words; otherwise its id does, or the id
    // asked for when no such task was found.
    Label1514.setCaption(QStringLiteral("Task Status ")
                         + (o.title == TaskOpening::Title::Status ? task.status : task.found ? task.id : o.id));
    m_screen.newTaskForm.Panel77.hide();
    if (o.showManager) {
        taskman.show();
        taskman.bringToFront();
    }
    Panel79.show();
    Button682.show();
    m_screen.taskimag.hide();
    m_screen.Panel180.hide();
    Panel79.bringToFront();
    people.Panel126.hide();
    people.Panel173.hide();
    if (o.hideLinks)
        m_screen.links.Panel189.hide();
    if (task.found) {
        fillEditor(task);
    } else {
        // Nothing of the task shown before may stay where a save could reach it.
        OpenedTask none;
        none.id = o.id;
        fillEditor(none);
        // These stay disabled until fillEditor is given a task that was found, which enables them
        // again.
        for (ui::Control* c : std::initializer_list<ui::Control*>{&Button167, &Button609, &people.Button589})
            c->setEnabled(false);
    }
    // fillEditor writes the stored day whichever option is ticked; the box keeps it only when the
    // "Day" option is on.
    if (!CheckBox326.checked())
        Edit342.setText(QString());
    m_screen.notes.Button585.setVisible(task.recur != QLatin1String("1"));
    refillLinks(task);
    // Has to follow fillEditor, because applyLayout disables these four pickers for anyone but the
    // creator. The name must match the setting in case as well. The review pickers are not among
    // those applyLayout disables, so they are not listed.
    if (m_form.settings().listContains(platform::EditionKey::TaskSupervisors, login.UserName, Qt::CaseSensitive))
        for (ui::DateTimePicker* d : {&dt101, &dt102, &dt103, &dt104})
            d->setEnabled(true);
    // The tick was set by fillEditor from `recur`, so it tells a recurring task from a one-off one
    // here.
    if (CheckBox322.checked()) {
        // Starting one rewrites every next date and may complete every status: only for those who may change it.
        Button609.setVisible(MayChangeStatus(task, currentSaver()));
    } else {
        Button609.hide();
        ComboBox69.setEnabled(true);
        m_screen.notes.Button585.setEnabled(true);
        if (task.found)
            Button167.setEnabled(true);
    }
    m_form.desktop().processMessages();
}

// Fills the controls from `task`, which may also be a blank one with `found` false: that one gives
// empty texts and the present time in the pickers. Several steps lean on earlier ones: the options
// are ticked before the boxes that depend on them are filled, and applyLayout comes late because
// it settles who may edit what was filled.
void TaskEditor::fillEditor(const OpenedTask& task)
{
    shell::LoginState& login = m_form.login;
    const bool creator = task.found && task.from == login.UserName;
    CheckBox596.setEnabled(creator);
    if (task.found) {
        // Filling is more than display: for a task that was found, the opening is also written to
        // the database under the operator's name.
        WriteOpenFlags(m_form.db(), task, login.UserName);
        for (ui::Control* c : std::initializer_list<ui::Control*>{&Button167, &Button609, &people.Button589})
            c->setEnabled(true);
    }
    // Ticking an option runs its handler, which unticks the others: the last flag set stays.
    CheckBox322.setChecked(false);
    const std::vector<ui::CheckBox*> options = editorOptions();
    // All options are cleared first, so a tick left from the task shown before cannot survive when
    // this one has no option set.
    for (ui::CheckBox* box : options)
        box->setChecked(false);
    Label1524.setCaption(task.id);
    Edit340.setText(task.description);
    CheckBox322.setChecked(task.recur == QLatin1String("1"));
    for (std::size_t i = 0; i < options.size(); ++i)
        if (task.options[i] == QLatin1String("1"))
            options[i]->setChecked(true);
    // These lists run parallel to `to`, `slotStatus` and `assigned`: index i means the same slot
    // in each, so their orders must change together.
    const std::vector<ui::ComboBox*> page = people.editorSlotBoxes(), names = people.peopleBoxes();
    const std::vector<ui::Label*> statuses = people.peopleStatusLabels(), assigned = people.peopleAssignedLabels();
    for (std::size_t i = 0; i < page.size(); ++i) {
        page[i]->setText(task.to[i]);
        names[i]->setText(task.to[i]);
        statuses[i]->setCaption(task.found ? PeopleStatusText(task.to[i], task.slotStatus[i]) : QString());
        assigned[i]->setCaption(AssignedText(task.to[i], task.assigned[i]));
    }
    people.Label2936.setCaption(task.found ? QStringLiteral("Task Status : ") + task.status : QString());
    // The months and the weekday appear only while their own option is ticked, which is why the
    // ticks are set further up.
    Edit418.setText(CheckBox375.checked() ? task.recurMonths : QString());
    ComboBox72.setText(CheckBox331.checked() ? task.recurWeekday : QString());
    const QDateTime now = m_form.desktop().clock().now();
    const QDateTime start = task.found ? task.start : now;
    setPicker(dt101, dt102, start);
    setPicker(dt103, dt104, task.found ? task.end : now);
    // A task without a review date shows its start there instead.
    setPicker(dt84, dt85, DateNotSet(task.review) ? start : task.review);
    ComboBox70.setText(task.priority);
    Edit809.setText(task.irnr);
    CheckBox585.setChecked(false);
    // A number can be requested only while the task has none.
    CheckBox585.setEnabled(task.irnr.isEmpty());
    Label1522.setCaption(shownDateTime(task.created));

    // Works out what concerns the operator's own place in the task: the slot's name, its status
    // and its next occurrence. It is matched by the user name and the two captions held by the
    // reports part.
    const SlotValues own = SlotValuesFor(
        task, {login.UserName, m_screen.reports.Label1569.caption(), m_screen.reports.Label1570.caption()});
    Label1572.setCaption(own.ownSlotName);
    Label1527.setCaption(own.ownStatus);
    // Without a next occurrence the hidden pickers take the present time, so they are never handed
    // an invalid date.
    const QDateTime next = own.nextOccurrence.isValid() ? own.nextOccurrence : now;
    setPicker(dt106, dt107, next);
    Label1528.setCaption(shownDateTime(own.shownDate));
    Edit342.setText(task.recurDay);
    ComboBox69.setText(own.statusBox);
    // Taken back from the box rather than from `own.statusBox`, so it is the text as the box
    // itself holds it.
    m_statusAsOpened = ComboBox69.text();
    m_slotsAsOpened = task.to;
    m_detailsAsOpened = task.details;

    RichEdit18.setLines(TildeLines(task.details));
    // Only a starting state: applyLayout, called below, opens the details again for the creator.
    RichEdit18.setReadOnly(true);
    // Positions count from 1, so 150 is index 149. Only a "0" there hides the location; a rights
    // string shorter than 150 characters gives an empty piece, which differs from "0", and the
    // location is shown.
    const bool showLocation = login.SecureString.mid(ShowLocationPosition - 1, 1) != QLatin1String("0");
    m_screen.notes.RichEdit19.setLines(
        ShownNoteLines(task.notes, m_form.settings().value(platform::EditionKey::TaskMapLinkPrefix), showLocation));

    // The caption first, so the tick agrees with it and the alert's handler stores nothing.
    const bool urgent = task.urgent == QLatin1String("Y");
    m_screen.notes.CheckBox612.setCaption(AlertCaption(urgent));
    m_screen.notes.CheckBox612.setChecked(urgent);

    // After the details and the ticks are set, since it has the last word here on what is enabled.
    applyLayout(task);
    const std::vector<ui::Label*> links = forwardLinkLabels();
    for (std::size_t i = 0; i < links.size(); ++i)
        links[i]->setCaption(task.linkUp[i]);
}

// Splits the editor into what only the creator may change and what others may. A task that was not
// found has no creator, so its creator-only controls are disabled.
void TaskEditor::applyLayout(const OpenedTask& task)
{
    shell::LoginState& login = m_form.login;
    const bool creator = task.found && task.from == login.UserName;
    Label1515.setCaption(creator ? QStringLiteral("Task To : ") : QStringLiteral("Task From : "));
    // Both boxes are emptied because only one is filled below; the other would otherwise keep a
    // name from the task shown before.
    for (ui::ComboBox* box : {&ComboBox68, &ComboBox96}) {
        box->setItemIndex(-1);
        box->setText(QString());
    }
    // The creator sees the first assignee, anyone else sees who sent the task. A role name goes to
    // ComboBox96 and a person's to ComboBox68.
    const QString& shown = creator ? task.to[0] : task.from;
    (IsRoleName(shown) ? ComboBox96 : ComboBox68).setText(shown);
    Button310.setVisible(creator);
    // ComboBox96 is left out because being the creator is not enough for it: it also needs the
    // right at position 81, tested below.
    std::vector<ui::Control*> creatorOnly{&Edit340, &ComboBox68, &CheckBox322, &Label1526, &ComboBox72, &Edit342,
                                          &dt101,   &dt102,      &dt103,       &dt104,     &ComboBox70};
    for (ui::CheckBox* option : editorOptions())
        creatorOnly.push_back(option);
    for (ui::Control* c : creatorOnly)
        c->setEnabled(creator);
    ComboBox96.setEnabled(creator && shell::SecurePosition(login.SecureString, ChangeTaskFromPosition));
    RichEdit18.setReadOnly(!creator);
    // The status is not reserved for the creator, so an assignee can report progress.
    ComboBox69.setEnabled(true);
    CheckBox596.setEnabled(creator);
}

// Lists the links of `task` in the links grid with one spare row at the end. The panel's own
// visibility is left to openTask.
void TaskEditor::refillLinks(const OpenedTask& task)
{
    const std::vector<LinkRow> rows = LinkRows(task);
    m_screen.links.sg80.setColCount(3);
    // One row more for the heading and one for the empty last row: three links make 5 rows, with
    // the links in rows 1 to 3 and row 4 empty. No links still leave 2.
    m_screen.links.sg80.setRowCount(int(rows.size()) + 2);
    m_screen.links.sg80.setFixedRows(1);
    m_screen.links.sg80.clearCells();
    m_screen.links.sg80.setRowCells(0, {QStringLiteral("ID"), QStringLiteral("Description"), QStringLiteral("U/D")});
    // The direction stays in the cells for code that reads the grid, but its column gets no
    // visible width.
    m_screen.links.sg80.setColWidth(2, -1);
    for (std::size_t i = 0; i < rows.size(); ++i)
        m_screen.links.sg80.setRowCells(int(i) + 1, {rows[i].id, rows[i].description, rows[i].direction});
    // The empty last row becomes current, which runs the grid's selection (it opens nothing there).
    const int last = m_screen.links.sg80.rowCount() - 1;
    m_screen.links.sg80.setRow(last);
    m_screen.links.sg80.setCol(0);
    // The handler is called by hand, and only if one is bound. Its `canSelect` answer is not used,
    // as the row is current already.
    if (m_screen.links.sg80.onSelectCell) {
        bool canSelect = true;
        m_screen.links.sg80.onSelectCell(0, last, canSelect);
    }
}

// The order is shared by the stored flags and the captions: entry i goes with `task.options[i]`
// and `OptionCaptions[i]`. Index 3, for instance, is CheckBox326, the "Day" option. Reordering
// this list alone would tick the wrong boxes.
std::vector<ui::CheckBox*> TaskEditor::editorOptions()
{
    return {&CheckBox323, &CheckBox324, &CheckBox325, &CheckBox326, &CheckBox328,
            &CheckBox331, &CheckBox375, &CheckBox431, &CheckBox432};
}

// Runs before placeEditorFields, which measures from the boxes placed here, and after the new task
// form has filled its weekday box, whose items are taken over below.
void TaskEditor::placeEditor()
{
    using ui::layout::RowHeight;
    Panel79.setBounds(SheetLeft, SheetTop, EditorWidth, EditorHeight);
    Panel79.hide();
    // What the editor's recurrence and assignee handlers serve; the rest of
    // the editor is placed by placeEditorFields. Its recurrence stands a row
    // lower than the form's, under the next occurrence.
    constexpr int EditorRecurrenceTop = RecurrenceTop + 24;
    ComboBox68.setBounds(EditorBox, 36, 170, RowHeight);
    ComboBox96.setBounds(EditorBox + 176, 36, 150, RowHeight);
    CheckBox322.setCaption(QStringLiteral("Recurrence"));
    CheckBox322.setBounds(EditorRightCaption, EditorRecurrenceTop, 120, RowHeight);
    const std::vector<ui::CheckBox*> options = editorOptions();
    // With the recurrence box at 170 + 24 = 194, the first option stands at 216 and the ninth at
    // 194 + 22 * 9 = 392, above the buttons at 418.
    for (std::size_t i = 0; i < options.size(); ++i) {
        options[i]->setCaption(QString::fromLatin1(OptionCaptions[i]));
        options[i]->setBounds(EditorRightCaption, EditorRecurrenceTop + OptionStep * int(i + 1), 190, RowHeight);
    }
    // The shared caption has a leading space meant for another layout of the row, so it is
    // replaced. The width of 190 from the loop would cover Edit342, which begins 54 pixels in; 50
    // ends short of it.
    CheckBox326.setCaption(QStringLiteral("Day"));
    CheckBox326.setWidth(50);
    Edit342.setBounds(EditorRightCaption + 54, CheckBox326.top(), 36, RowHeight);
    CheckBox331.setWidth(60);
    ComboBox72.setStyle(ui::ComboBox::Style::DropDownList);
    // Takes the weekdays from the new task form, so both sheets offer the same words.
    ComboBox72.setItems(m_screen.newTaskForm.ComboBox71.items());
    ComboBox72.setBounds(EditorRightCaption + 64, CheckBox331.top(), 110, RowHeight);
    CheckBox375.setWidth(60);
    Edit418.setBounds(EditorRightCaption + 64, CheckBox375.top(), 40, RowHeight);

    const std::vector<ui::ComboBox*> boxes = people.editorSlotBoxes();
    // The height follows the number of slot boxes: ten boxes would need 34 + 24 * 10 + 8 = 282
    // pixels.
    people.Panel126.setBounds(PageLeft, PageTop, PageWidth, SlotTop + SlotStep * int(boxes.size()) + 8);
    m_captions.add(people.Panel126, "Task To", 8, 8, 200).setBold(true);
    for (std::size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setBounds(8, SlotTop + SlotStep * int(i), SlotWidth, RowHeight);
    // Never typed into here: ComboBox68Change copies the person picked on the main sheet into it,
    // as the caption beside it tells the operator.
    people.ComboBox141.setEnabled(false);
    m_captions.add(people.Panel126, "Assign on previous page", 8 + SlotWidth + 4, SlotTop, PageWidth - SlotWidth - 20);
    people.Panel126.hide();

    // The People panel's rows stand 22 pixels apart.
    const std::vector<ui::ComboBox*> names = people.peopleBoxes();
    constexpr int PeopleTop = 36, PeopleStep = 22;
    people.Panel173.setBounds(200, 8, 216 + 100, PeopleTop + PeopleStep * int(names.size()) + 8);
    m_captions.add(people.Panel173, "People assigned to this task", 8, 8, 300).setBold(true);
    for (std::size_t i = 0; i < names.size(); ++i)
        names[i]->setBounds(8, PeopleTop + PeopleStep * int(i), 200, RowHeight);
    people.Panel173.hide();
}

void TaskEditor::bindPickers()
{
    // The editor's box changes its own tick only: what the editor shows of
    // recurrence is set when a task is opened.
    CheckBox322.onClick = [this] { m_screen.touch(); };
    // Makes the nine options exclude one another; fillEditor counts on this when it ticks the
    // stored ones in turn.
    BindExclusive(editorOptions(), m_screen);
    ComboBox68.onChange = [this] { ComboBox68Change(); };
    ComboBox96.onChange = [this] { ComboBox96Change(); };
}

// A task goes to a person or to a role, so picking a person here clears the role box and passes
// the name on to the Task To page.
void TaskEditor::ComboBox68Change()
{
    m_screen.touch();
    // A negative index means no list entry is chosen, as when the box is cleared from code; the
    // other box is then left alone.
    if (ComboBox68.itemIndex() < 0)
        return;
    ClearPicker(ComboBox96);
    people.ComboBox141.setText(ComboBox68.text());
}

// The counterpart of ComboBox68Change: a role picked clears the person, and the same index test
// keeps a cleared box from clearing its partner in return.
void TaskEditor::ComboBox96Change()
{
    m_screen.touch();
    if (ComboBox96.itemIndex() < 0)
        return;
    ClearPicker(ComboBox68);
}

} // namespace tasks
