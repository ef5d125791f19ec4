#include "tasks/taskmanagerscreen.h"

#include "shell/tform1.h"
#include "tasks/sheetdates.h"
#include "tasks/tasknotes.h"
#include "ui/layout.h"

namespace tasks {

namespace {

/** The editor lies over the whole task manager. */
constexpr int SheetLeft = 8, SheetTop = 8, SheetWidth = 771, SheetHeight = 479;
/** The editor's left column: captions, then their boxes; right column: the dates, the priority, the recurrence. */
constexpr int BoxLeft = 112, RightCaption = 520, RightBox = 604;
/** The recurrence options: one a row, from the "Recurrence" box down. */
constexpr int RecurrenceTop = 170, OptionStep = 22;
/** A Task To page: the slot boxes one a row below its title. */
constexpr int PageLeft = 400, PageTop = 8, PageWidth = 363, SlotTop = 34, SlotStep = 24, SlotWidth = 180;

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

const char* const OptionCaptions[] = {"Every Day", "Every Weekday", "Every Day Except Sunday", " Day",
                                      "Last day of every month", "Every", "Every", "Weekly", "Monthly"};

} // namespace

void PlaceTaskDates(const std::array<ui::DateTimePicker*, 6>& pickers, int boxLeft, int firstTop, int step,
                    const std::function<void(const char* text, int top)>& caption)
{
    const char* const texts[] = {"Start Date", "Review Date", "End Date"};
    for (std::size_t row = 0; row < 3; ++row) {
        const int top = firstTop + step * int(row);
        caption(texts[row], top);
        ui::DateTimePicker& date = *pickers[2 * row];
        ui::DateTimePicker& time = *pickers[2 * row + 1];
        date.setMode(ui::DateTimePicker::Mode::Date);
        date.setBounds(boxLeft, top, 95, ui::layout::RowHeight);
        time.setMode(ui::DateTimePicker::Mode::Time);
        time.setBounds(boxLeft + 99, top, 60, ui::layout::RowHeight);
    }
}

TaskManagerScreen::TaskManagerScreen(shell::TForm1& form)
    : taskman(form, QStringLiteral("taskman"))
    , m_form(form)
{
    CheckBox318.setCaption(QStringLiteral("Assigned By Me"));
    CheckBox319.setCaption(QStringLiteral("Assigned To Me"));
    CheckBox320.setCaption(QStringLiteral("Assigned To Me"));
    CheckBox321.setCaption(QStringLiteral("Assigned By Me"));
    CheckBox332.setCaption(QStringLiteral("Tasks In The Future"));
    CheckBox548.setCaption(QStringLiteral("New Tasks"));
    CheckBox549.setCaption(QStringLiteral("Updated Tasks"));
    CheckBox602.setCaption(QStringLiteral("Training Tasks"));
    CheckBox612.setCaption(AlertCaption(false));
    Button147.setCaption(QStringLiteral("Reports"));
    Button683.setCaption(QStringLiteral("Logs"));
    for (ui::Label* reminder : {&Label3042, &Label3043}) {
        reminder->setBold(true);
        reminder->setFontColour(ui::colour::Red);
    }
    Button162.setCaption(QStringLiteral("New Task"));
    Button161.setCaption(QStringLiteral("Close"));
    Button618.setCaption(QStringLiteral("Print"));
    CheckBox320.onClick = [this] { CheckBox320Click(); };
    CheckBox321.onClick = [this] { CheckBox321Click(); };
    CheckBox318.onClick = [this] { CheckBox318Click(); };
    CheckBox319.onClick = [this] { CheckBox319Click(); };
    CheckBox601.onClick = [this] { CheckBox601Click(); };
    CheckBox602.onClick = [this] { CheckBox602Click(); };
    CheckBox548.onClick = [this] { CheckBox548Click(); };
    CheckBox549.onClick = [this] { CheckBox549Click(); };
    CheckBox332.onClick = [this] { CheckBox332Click(); };
    ComboBox292.onChange = [this] { CheckBox332Click(); };
    ComboBox274.onChange = [this] { ComboBox274Change(); };
    mc11.setFirstDayOfWeek(Qt::Monday);
    mc11.onClick = [this] { mc11Click(); };
    mc11.onGetMonthInfo = [this](unsigned month, quint32& boldDays) { mc11GetMonthInfo(month, boldDays); };
    Button161.onClick = [this] { Button161Click(); };
    Button166.onClick = [this] { Button166Click(); };
    sg55.onDrawCell = [this](int col, int row, ui::CellStyle& style) { sg55DrawCell(col, row, style); };
    sg55.onFixedCellClick = [this](int col, int row) { sg55FixedCellClick(col, row); };
    place();
    bindForm();
    bindPeople();
    bindOpeners();
}

TaskManagerScreen::~TaskManagerScreen() = default;

std::vector<ui::ComboBox*> TaskManagerScreen::formSlotBoxes()
{
    return {&ComboBox136, &ComboBox137, &ComboBox138, &ComboBox139, &ComboBox140,
            &ComboBox275, &ComboBox276, &ComboBox277, &ComboBox278, &ComboBox279,
            &ComboBox303, &ComboBox304, &ComboBox305, &ComboBox306, &ComboBox307};
}

std::vector<ui::ComboBox*> TaskManagerScreen::editorSlotBoxes()
{
    return {&ComboBox141, &ComboBox142, &ComboBox143, &ComboBox144, &ComboBox145,
            &ComboBox280, &ComboBox281, &ComboBox282, &ComboBox283, &ComboBox284,
            &ComboBox298, &ComboBox299, &ComboBox300, &ComboBox301, &ComboBox302};
}

std::vector<ui::ComboBox*> TaskManagerScreen::peopleBoxes()
{
    return {&ComboBox264, &ComboBox265, &ComboBox266, &ComboBox267, &ComboBox268,
            &ComboBox285, &ComboBox286, &ComboBox287, &ComboBox288, &ComboBox289,
            &ComboBox293, &ComboBox294, &ComboBox295, &ComboBox296, &ComboBox297};
}

std::vector<ui::CheckBox*> TaskManagerScreen::formOptions()
{
    return {&CheckBox314, &CheckBox315, &CheckBox316, &CheckBox317, &CheckBox327,
            &CheckBox330, &CheckBox376, &CheckBox433, &CheckBox434};
}

std::vector<ui::CheckBox*> TaskManagerScreen::editorOptions()
{
    return {&CheckBox323, &CheckBox324, &CheckBox325, &CheckBox326, &CheckBox328,
            &CheckBox331, &CheckBox375, &CheckBox431, &CheckBox432};
}

ui::Label& TaskManagerScreen::caption(ui::Control& parent, const char* text, int left, int top, int width)
{
    auto label = std::make_unique<ui::Label>(parent, QString());
    label->setCaption(QString::fromLatin1(text));
    label->setBounds(left, top, width, ui::layout::RowHeight);
    m_captions.push_back(std::move(label));
    return *m_captions.back();
}

void TaskManagerScreen::setListHeadings()
{
    const struct
    {
        int col;
        const char* heading;
    } headings[] = {{0, "ID"}, {1, "From"}, {2, "Description"}, {3, "Review date"},
                    {4, "End Date"}, {5, "Status"}, {8, "Start Date"}};
    sg55.setColCount(std::max(sg55.colCount(), 9));
    for (const auto& h : headings)
        sg55.setCell(h.col, 0, QString::fromLatin1(h.heading));
}

void TaskManagerScreen::place()
{
    // The calendar stands beside the task list; the panels that open over
    // the screen start hidden, in one place.
    placeList();
    // Right of the new task form (8 to 568), which opens over the list beside it.
    mc11.setBounds(572, 8, 207, 170);
    for (ui::Panel* p : {&Panel178, &Panel189, &Panel190, &Panel184, &taskimag, &taskrep, &tasknote}) {
        p->setBounds(93, 48, 600, 400);
        p->hide();
    }
    Panel77.setBounds(SheetLeft, SheetTop, FormWidth, FormHeight);
    Panel77.hide();
    Panel79.setBounds(SheetLeft, SheetTop, SheetWidth, SheetHeight);
    Panel79.hide();
    placeForm();
    placeFormTaskTo();
    placeEditor();
    placeEditorFields();
    placeEditorButtons();
    placePeople();
    placeSidePanels();
    placeIrPanel();
    placeSearchPanel();
    placeTaskLog();
    placeTaskReports();
    // The pages lie over their sheet's captions, which are made after them.
    for (ui::Panel* page : {&Panel116, &Panel126, &Panel173})
        page->bringToFront();
}

void TaskManagerScreen::placeForm()
{
    using ui::layout::ButtonHeight;
    using ui::layout::RowHeight;
    Label1502.setCaption(QStringLiteral("New Task"));
    Label1502.setBold(true);
    Label1502.setBounds(8, 8, 200, RowHeight);

    caption(Panel77, "Task From :", 8, 36, FormCaptionWidth);
    ComboBox94.setBounds(FormBoxLeft, 36, 170, RowHeight);
    caption(Panel77, "Assign To :", 8, 62, FormCaptionWidth);
    ComboBox65.setBounds(FormBoxLeft, 62, 170, RowHeight);
    ComboBox95.setBounds(FormBoxLeft + 176, 62, FormMoreLeft - 6 - (FormBoxLeft + 176), RowHeight);
    Button307.setCaption(QStringLiteral("More"));
    Button307.setBounds(FormMoreLeft, 60, 60, ButtonHeight);
    caption(Panel77, "Task Summary :", 8, 88, FormCaptionWidth);
    Edit339.setBounds(FormBoxLeft, 88, FormColumnRight - FormBoxLeft, RowHeight);
    Edit339.setMaxLength(30);
    caption(Panel77, "IR Nr", 8, 114, FormCaptionWidth);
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
                   [this](const char* text, int top) { caption(Panel77, text, FormRightCaption, top, FormRightCaptionWidth); });
    caption(Panel77, "Priority", FormRightCaption, FormDatesTop + 3 * FormDateStep, FormRightCaptionWidth);
    ComboBox66.setStyle(ui::ComboBox::Style::DropDownList);
    ComboBox66.setItems({QStringLiteral("Low "), QStringLiteral("Normal"), QStringLiteral("High")});
    ComboBox66.setBounds(FormRightBox, FormDatesTop + 3 * FormDateStep, 120, RowHeight);
    m_statusCaption = &caption(Panel77, "Status", FormRightCaption, FormDatesTop + 4 * FormDateStep, FormRightCaptionWidth);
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
    caption(Panel77, "of every month.", FormRightCaption + 94, dayTop, 110);
    CheckBox330.setWidth(60);
    ComboBox71.setStyle(ui::ComboBox::Style::DropDownList);
    ComboBox71.setItems({QStringLiteral("Monday"), QStringLiteral("Tuesday"), QStringLiteral("Wednesday"),
                         QStringLiteral("Thursday"), QStringLiteral("Friday"), QStringLiteral("Saturday"),
                         QStringLiteral("Sunday")});
    ComboBox71.setBounds(FormRightCaption + 64, weekdayTop, 110, RowHeight);
    CheckBox376.setWidth(60);
    Edit419.setBounds(FormRightCaption + 64, monthsTop, 40, RowHeight);
    caption(Panel77, "Months", FormRightCaption + 108, monthsTop, 60);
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

std::vector<ui::Control*> TaskManagerScreen::formRecurrenceFields()
{
    const std::vector<ui::CheckBox*> options = formOptions();
    std::vector<ui::Control*> fields(options.begin(), options.end());
    fields.insert(fields.end(), {&Edit341, &ComboBox71, &Edit419});
    for (const auto& c : m_captions)
        if (c->caption() == QLatin1String("of every month.") || c->caption() == QLatin1String("Months"))
            fields.push_back(c.get());
    return fields;
}

void TaskManagerScreen::placeFormTaskTo()
{
    using ui::layout::ButtonHeight;
    using ui::layout::RowHeight;
    constexpr int pageWidth = FormPageWidth;
    const std::vector<ui::ComboBox*> boxes = formSlotBoxes();
    const int closeTop = SlotTop + SlotStep * int(boxes.size()) + 6;
    Panel116.setBounds(FormPageLeft, FormPageTop, pageWidth, closeTop + ButtonHeight + 8);
    caption(Panel116, "Task To", 8, 8, 200).setBold(true);
    for (std::size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setBounds(8, SlotTop + SlotStep * int(i), SlotWidth, RowHeight);
    ComboBox136.setEnabled(false);
    caption(Panel116, "Assign on previous page", 8 + SlotWidth + 4, SlotTop, pageWidth - SlotWidth - 20);
    Button308.setCaption(QStringLiteral("Close"));
    Button308.setBounds(pageWidth - 8 - 80, closeTop, 80, ButtonHeight);
    Panel116.hide();
}

void TaskManagerScreen::placeEditor()
{
    using ui::layout::RowHeight;
    // What the editor's recurrence and assignee handlers serve; the rest of
    // the editor is placed by placeEditorFields. Its recurrence stands a row
    // lower than the form's, under the next occurrence.
    constexpr int EditorRecurrenceTop = RecurrenceTop + 24;
    ComboBox68.setBounds(BoxLeft, 36, 170, RowHeight);
    ComboBox96.setBounds(BoxLeft + 176, 36, 150, RowHeight);
    CheckBox322.setCaption(QStringLiteral("Recurrence"));
    CheckBox322.setBounds(RightCaption, EditorRecurrenceTop, 120, RowHeight);
    const std::vector<ui::CheckBox*> options = editorOptions();
    for (std::size_t i = 0; i < options.size(); ++i) {
        options[i]->setCaption(QString::fromLatin1(OptionCaptions[i]));
        options[i]->setBounds(RightCaption, EditorRecurrenceTop + OptionStep * int(i + 1), 190, RowHeight);
    }
    CheckBox326.setCaption(QStringLiteral("Day"));
    CheckBox326.setWidth(50);
    Edit342.setBounds(RightCaption + 54, CheckBox326.top(), 36, RowHeight);
    CheckBox331.setWidth(60);
    ComboBox72.setStyle(ui::ComboBox::Style::DropDownList);
    ComboBox72.setItems(ComboBox71.items());
    ComboBox72.setBounds(RightCaption + 64, CheckBox331.top(), 110, RowHeight);
    CheckBox375.setWidth(60);
    Edit418.setBounds(RightCaption + 64, CheckBox375.top(), 40, RowHeight);

    const std::vector<ui::ComboBox*> boxes = editorSlotBoxes();
    Panel126.setBounds(PageLeft, PageTop, PageWidth, SlotTop + SlotStep * int(boxes.size()) + 8);
    caption(Panel126, "Task To", 8, 8, 200).setBold(true);
    for (std::size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setBounds(8, SlotTop + SlotStep * int(i), SlotWidth, RowHeight);
    ComboBox141.setEnabled(false);
    caption(Panel126, "Assign on previous page", 8 + SlotWidth + 4, SlotTop, PageWidth - SlotWidth - 20);
    Panel126.hide();

    // The People panel's rows stand 22 pixels apart.
    const std::vector<ui::ComboBox*> people = peopleBoxes();
    constexpr int PeopleTop = 36, PeopleStep = 22;
    Panel173.setBounds(200, 8, 216 + 100, PeopleTop + PeopleStep * int(people.size()) + 8);
    caption(Panel173, "People assigned to this task", 8, 8, 300).setBold(true);
    for (std::size_t i = 0; i < people.size(); ++i)
        people[i]->setBounds(8, PeopleTop + PeopleStep * int(i), 200, RowHeight);
    Panel173.hide();
}

void TaskManagerScreen::touch()
{
    m_form.login.Nowlogged = 0;
}

} // namespace tasks
