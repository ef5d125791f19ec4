#include "tasks/taskmanagerscreen.h"

#include "diary/tasknotes.h"
#include "shell/tform1.h"
#include "tasks/sheetdates.h"
#include "ui/layout.h"

namespace tasks {

namespace {

/** The form and the editor lie over the whole task manager. */
constexpr int SheetLeft = 8, SheetTop = 8, SheetWidth = 771, SheetHeight = 479;
/** Left column: captions, then their boxes; right column: the dates, the priority, the recurrence. */
constexpr int BoxLeft = 112, RightCaption = 520, RightBox = 604;
/** The recurrence options: one a row, from the "Recurrence" box down. */
constexpr int RecurrenceTop = 170, OptionStep = 22;
/** A Task To page: the slot boxes one a row below its title. */
constexpr int PageLeft = 400, PageTop = 8, PageWidth = 363, SlotTop = 34, SlotStep = 24, SlotWidth = 180;

const char* const OptionCaptions[] = {"Every Day", "Every Weekday", "Every Day Except Sunday", " Day",
                                      "Last day of every month", "Every", "Every", "Weekly", "Monthly"};

} // namespace

void PlaceTaskDates(const std::array<ui::DateTimePicker*, 6>& pickers, int boxLeft,
                    const std::function<void(const char* text, int top)>& caption)
{
    const char* const texts[] = {"Start Date", "Review Date", "End Date"};
    for (std::size_t row = 0; row < 3; ++row) {
        const int top = 36 + 26 * int(row);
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
    CheckBox612.setCaption(diary::AlertCaption(false));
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
    mc11.setBounds(539, 8, 240, 170);
    for (ui::Panel* p : {&Panel178, &Panel189, &Panel190, &Panel184, &taskimag, &taskrep, &tasknote}) {
        p->setBounds(93, 48, 600, 400);
        p->hide();
    }
    for (ui::Panel* sheet : {&Panel77, &Panel79}) {
        sheet->setBounds(SheetLeft, SheetTop, SheetWidth, SheetHeight);
        sheet->hide();
    }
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

    caption(Panel77, "Task From :", 8, 36, 100);
    ComboBox94.setBounds(BoxLeft, 36, 170, RowHeight);
    caption(Panel77, "Assign To :", 8, 62, 100);
    ComboBox65.setBounds(BoxLeft, 62, 170, RowHeight);
    ComboBox95.setBounds(BoxLeft + 176, 62, 150, RowHeight);
    Button307.setCaption(QStringLiteral("More"));
    Button307.setBounds(BoxLeft + 332, 60, 60, ButtonHeight);
    caption(Panel77, "Task Summary :", 8, 88, 100);
    Edit339.setBounds(BoxLeft, 88, 392, RowHeight);
    Edit339.setMaxLength(30);
    caption(Panel77, "IR Nr", 8, 114, 100);
    Edit785.setBounds(BoxLeft, 114, 90, RowHeight);
    Edit785.setReadOnly(true);
    CheckBox584.setCaption(QStringLiteral("Request IR Nr"));
    CheckBox584.setBounds(BoxLeft + 100, 114, 130, RowHeight);
    CheckBox597.setCaption(QStringLiteral("This is a training task"));
    CheckBox597.setBounds(8, 140, 200, RowHeight);
    RichEdit17.setBounds(8, 166, 496, 272);

    PlaceTaskDates({&dt46, &dt47, &dt82, &dt83, &dt48, &dt49}, RightBox,
                   [this](const char* text, int top) { caption(Panel77, text, RightCaption, top, 80); });
    caption(Panel77, "Priority", RightCaption, 114, 80);
    ComboBox66.setStyle(ui::ComboBox::Style::DropDownList);
    ComboBox66.setItems({QStringLiteral("Low "), QStringLiteral("Normal"), QStringLiteral("High")});
    ComboBox66.setBounds(RightBox, 114, 120, RowHeight);
    m_statusCaption = &caption(Panel77, "Status", RightCaption, 140, 80);
    ComboBox67.setStyle(ui::ComboBox::Style::DropDownList);
    ComboBox67.setItems({QStringLiteral("Not Started"), QStringLiteral("In Progress"), QStringLiteral("Completed"),
                         QStringLiteral("Waiting On Someone Else"), QStringLiteral("Deferred")});
    ComboBox67.setBounds(RightBox, 140, 159, RowHeight);
    m_statusCaption->hide();
    ComboBox67.hide();

    CheckBox313.setCaption(QStringLiteral("Recurrence"));
    CheckBox313.setBounds(RightCaption, RecurrenceTop, 120, RowHeight);
    const std::vector<ui::CheckBox*> options = formOptions();
    for (std::size_t i = 0; i < options.size(); ++i) {
        options[i]->setCaption(QString::fromLatin1(OptionCaptions[i]));
        options[i]->setBounds(RightCaption, RecurrenceTop + OptionStep * int(i + 1), 190, RowHeight);
    }
    // The fields stand right of their boxes, which are as wide as their captions.
    const int dayTop = CheckBox317.top(), weekdayTop = CheckBox330.top(), monthsTop = CheckBox376.top();
    CheckBox317.setWidth(50);
    Edit341.setBounds(RightCaption + 54, dayTop, 36, RowHeight);
    caption(Panel77, "of every month.", RightCaption + 94, dayTop, 110);
    CheckBox330.setWidth(60);
    ComboBox71.setStyle(ui::ComboBox::Style::DropDownList);
    ComboBox71.setItems({QStringLiteral("Monday"), QStringLiteral("Tuesday"), QStringLiteral("Wednesday"),
                         QStringLiteral("Thursday"), QStringLiteral("Friday"), QStringLiteral("Saturday"),
                         QStringLiteral("Sunday")});
    ComboBox71.setBounds(RightCaption + 64, weekdayTop, 110, RowHeight);
    CheckBox376.setWidth(60);
    Edit419.setBounds(RightCaption + 64, monthsTop, 40, RowHeight);
    caption(Panel77, "Months", RightCaption + 108, monthsTop, 60);
    for (ui::Control* c : formRecurrenceFields())
        c->hide();

    // The foot: the link, the working date, the message, then Save and Cancel.
    const int footTop = SheetHeight - 8 - ButtonHeight;
    Label2852.setBounds(8, footTop + 2, 100, RowHeight);
    dt53.setBounds(BoxLeft, footTop + 2, 95, RowHeight);
    dt53.hide();
    Label1571.setCaption(QStringLiteral("You must complete all the fields."));
    Label1571.setBold(true);
    Label1571.setFontColour(ui::colour::Red);
    Label1571.setBounds(BoxLeft + 104, footTop + 2, 300, RowHeight);
    Label1571.hide();
    Button165.setCaption(QStringLiteral("Save"));
    Button164.setCaption(QStringLiteral("Cancel"));
    ui::layout::buttonRow({&Button165, &Button164}, SheetWidth - 8 - 80 - 6 - 80, footTop, 80);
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
    const std::vector<ui::ComboBox*> boxes = formSlotBoxes();
    const int closeTop = SlotTop + SlotStep * int(boxes.size()) + 6;
    Panel116.setBounds(PageLeft, PageTop, PageWidth, closeTop + ButtonHeight + 8);
    caption(Panel116, "Task To", 8, 8, 200).setBold(true);
    for (std::size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setBounds(8, SlotTop + SlotStep * int(i), SlotWidth, RowHeight);
    ComboBox136.setEnabled(false);
    caption(Panel116, "Assign on previous page", 8 + SlotWidth + 4, SlotTop, PageWidth - SlotWidth - 20);
    Button308.setCaption(QStringLiteral("Close"));
    Button308.setBounds(PageWidth - 8 - 80, closeTop, 80, ButtonHeight);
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
