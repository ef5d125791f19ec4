/*
 * Drives the diary window: a calendar and day grid, the entry form, and side panels for people,
 * notes and images. Diary1Click opens the window and ends in mc2Click, which fills the grid; a
 * click in the grid then opens a stored entry through OpenDiaryEntry or prepares a blank one
 * through StartDiaryEntry, and Button183Click saves either. Much of the state lives in the
 * controls: Label2951 holds the entry number, Label2955 the stored owner, and ComboBox412 the
 * diary being shown. OpenDiaryEntry also keeps the people fingerprint, which Button648Click needs
 * for the owner's store.
 */
#include "diary/diaryscreen.h"

#include "app/operators.h"
#include "data/codegroup.h"
#include "shell/tform1.h"
#include "shell/toplevelpanels.h"
#include "tasks/taskeditor.h"
#include "tasks/taskrules.h"
#include "ui/desktop.h"
#include "ui/layout.h"

namespace diary {

namespace {

// The caption of Label2951 while the form holds an entry that is not stored yet; entryNumber()
// turns it into 0, which the handlers test for.
const QString NewEntry = QStringLiteral("0");
// Display text for an empty response. It goes into the label, while stores take the text of the
// response box, so it does not reach the database.
const QString WaitingForResponse = QStringLiteral("Waiting for response");

QString name(const char* prefix, int number)
{
    return QString::fromLatin1(prefix) + QString::number(number);
}

} // namespace

// The three pointer arrays list the controls in slot order, so index n - 1 is slot n. They and the
// handlers hold addresses inside this object, which must therefore stay where it was constructed.
// Images receives Label2951 itself, not its text, and so follows the form from entry to entry.
DiaryScreen::DiaryScreen(shell::TForm1& form, tasks::TaskEditor& taskEditor)
    : m_form(form)
    , m_taskEditor(taskEditor)
    , diary(form, QStringLiteral("diary"))
    , DiariesCaption(diary, QString())
    , ComboBox412(diary, QStringLiteral("ComboBox412"))
    , Button662(diary, QStringLiteral("Button662"))
    , mc2(diary, QStringLiteral("mc2"))
    , StringGrid17(diary, QStringLiteral("StringGrid17"))
    , FilterCaption(diary, QString())
    , ComboBox417(diary, QStringLiteral("ComboBox417"))
    , Button665(diary, QStringLiteral("Button665"))
    , Button669(diary, QStringLiteral("Button669"))
    , Button663(diary, QStringLiteral("Button663"))
    , Panel196(diary, QStringLiteral("Panel196"))
    , Label2953(Panel196, QStringLiteral("Label2953"))
    , Label2954(Panel196, QStringLiteral("Label2954"))
    , Label2955(Panel196, QStringLiteral("Label2955"))
    , SummaryCaption(Panel196, QString())
    , DateCaption(Panel196, QString())
    , EndDateCaption(Panel196, QString())
    , LocationCaption(Panel196, QString())
    , TaskCaption(Panel196, QString())
    , DescriptionCaption(Panel196, QString())
    , Edit816(Panel196, QStringLiteral("Edit816"))
    , dt430(Panel196, QStringLiteral("dt430"))
    , dt431(Panel196, QStringLiteral("dt431"))
    , dt432(Panel196, QStringLiteral("dt432"))
    , dt433(Panel196, QStringLiteral("dt433"))
    , ComboBox391(Panel196, QStringLiteral("ComboBox391"))
    , Edit817(Panel196, QStringLiteral("Edit817"))
    , Button668(Panel196, QStringLiteral("Button668"))
    , RichEdit25(Panel196, QStringLiteral("RichEdit25"))
    , CheckBox613(Panel196, QStringLiteral("CheckBox613"))
    , Label2982(Panel196, QStringLiteral("Label2982"))
    , Label2951(Panel196, QStringLiteral("Label2951"))
    , Button619(Panel196, QStringLiteral("Button619"))
    , Button595(Panel196, QStringLiteral("Button595"))
    , Button676(Panel196, QStringLiteral("Button676"))
    , Button183(Panel196, QStringLiteral("Button183"))
    , Button664(Panel196, QStringLiteral("Button664"))
    , Panel195(diary, QStringLiteral("Panel195"))
    , PeopleHeading(Panel195, QString())
    , NameCaption(Panel195, QString())
    , ResponseCaption(Panel195, QString())
    , ComboBox392(Panel195, name("ComboBox", 392))
    , ComboBox393(Panel195, name("ComboBox", 393))
    , ComboBox394(Panel195, name("ComboBox", 394))
    , ComboBox395(Panel195, name("ComboBox", 395))
    , ComboBox396(Panel195, name("ComboBox", 396))
    , ComboBox397(Panel195, name("ComboBox", 397))
    , ComboBox398(Panel195, name("ComboBox", 398))
    , ComboBox399(Panel195, name("ComboBox", 399))
    , ComboBox400(Panel195, name("ComboBox", 400))
    , ComboBox401(Panel195, name("ComboBox", 401))
    , Label2941(Panel195, name("Label", 2941))
    , Label2942(Panel195, name("Label", 2942))
    , Label2943(Panel195, name("Label", 2943))
    , Label2944(Panel195, name("Label", 2944))
    , Label2945(Panel195, name("Label", 2945))
    , Label2946(Panel195, name("Label", 2946))
    , Label2947(Panel195, name("Label", 2947))
    , Label2948(Panel195, name("Label", 2948))
    , Label2949(Panel195, name("Label", 2949))
    , Label2950(Panel195, name("Label", 2950))
    , ComboBox402(Panel195, name("ComboBox", 402))
    , ComboBox403(Panel195, name("ComboBox", 403))
    , ComboBox404(Panel195, name("ComboBox", 404))
    , ComboBox405(Panel195, name("ComboBox", 405))
    , ComboBox406(Panel195, name("ComboBox", 406))
    , ComboBox407(Panel195, name("ComboBox", 407))
    , ComboBox408(Panel195, name("ComboBox", 408))
    , ComboBox409(Panel195, name("ComboBox", 409))
    , ComboBox410(Panel195, name("ComboBox", 410))
    , ComboBox411(Panel195, name("ComboBox", 411))
    , Button648(Panel195, QStringLiteral("Button648"))
    , Button647(Panel195, QStringLiteral("Button647"))
    , Panel197(diary, QStringLiteral("Panel197"))
    , NotesHeading(Panel197, QString())
    , RichEdit26(Panel197, QStringLiteral("RichEdit26"))
    , RichEdit27(Panel197, QStringLiteral("RichEdit27"))
    , Button667(Panel197, QStringLiteral("Button667"))
    , Button666(Panel197, QStringLiteral("Button666"))
    , Settings(form, diary)
    , Images(form, diary, Label2951)
    , m_names{&ComboBox392, &ComboBox393, &ComboBox394, &ComboBox395, &ComboBox396,
              &ComboBox397, &ComboBox398, &ComboBox399, &ComboBox400, &ComboBox401}
    , m_responseLabels{&Label2941, &Label2942, &Label2943, &Label2944, &Label2945,
                       &Label2946, &Label2947, &Label2948, &Label2949, &Label2950}
    , m_responseBoxes{&ComboBox402, &ComboBox403, &ComboBox404, &ComboBox405, &ComboBox406,
                      &ComboBox407, &ComboBox408, &ComboBox409, &ComboBox410, &ComboBox411}
{
    DiariesCaption.setCaption(QStringLiteral("Available Diaries"));
    ComboBox412.setStyle(ui::ComboBox::Style::DropDownList);
    ComboBox417.setStyle(ui::ComboBox::Style::DropDownList);
    Button662.setCaption(QStringLiteral("New"));
    StringGrid17.setColCount(DayGridColumns);
    StringGrid17.setFixedRows(0);
    StringGrid17.setFixedCols(0);
    StringGrid17.setRowCount(1);
    // The loop reads one width per grid column, so this array must grow with DayGridColumns. Other
    // methods rely on two of these columns: column 3 holds the entry number and column 4 a "Y"
    // that colours the row's text.
    const int widths[] = {50, 285, 120, 40, -1};
    for (int c = 0; c < DayGridColumns; ++c)
        StringGrid17.setColWidth(c, widths[c]);
    FilterCaption.setCaption(QStringLiteral("Show"));
    ComboBox417.setItems({QStringLiteral("All"), QStringLiteral("New"), QStringLiteral("Updated")});
    ComboBox417.setText(QStringLiteral("All"));
    Button665.setCaption(QStringLiteral("Month"));
    Button669.setCaption(QStringLiteral("Settings"));
    Button663.setCaption(QStringLiteral("Close"));

    Panel196.setCaptionDrawn(false);
    Label2953.setFontColour(ui::colour::Red);
    Label2954.setCaption(QStringLiteral("From : "));
    SummaryCaption.setCaption(QStringLiteral("Summary"));
    DateCaption.setCaption(QStringLiteral("Date"));
    EndDateCaption.setCaption(QStringLiteral("End Date"));
    LocationCaption.setCaption(QStringLiteral("Location"));
    TaskCaption.setCaption(QStringLiteral("Task"));
    DescriptionCaption.setCaption(QStringLiteral("Description"));
    dt430.setMode(ui::DateTimePicker::Mode::Date);
    dt431.setMode(ui::DateTimePicker::Mode::Time);
    dt432.setMode(ui::DateTimePicker::Mode::Date);
    dt433.setMode(ui::DateTimePicker::Mode::Time);
    Edit816.setMaxLength(255);
    Edit817.setMaxLength(20);
    Button668.setCaption(QStringLiteral("Open Task"));
    Label2982.setCaption(QStringLiteral("Completed"));
    // Starts at "0", so code that asks for the entry number before any entry was opened sees a new
    // one. The label is hidden because it carries state rather than something to read.
    Label2951.setCaption(NewEntry);
    Label2951.hide();
    Button619.setCaption(QStringLiteral("Notes"));
    Button595.setCaption(QStringLiteral("People"));
    Button676.setCaption(QStringLiteral("Images"));
    Button183.setCaption(QStringLiteral("Update"));
    Button664.setCaption(QStringLiteral("Cancel"));

    Panel195.setCaptionDrawn(false);
    PeopleHeading.setCaption(QStringLiteral("People"));
    PeopleHeading.setBold(true);
    NameCaption.setCaption(QStringLiteral("Name"));
    ResponseCaption.setCaption(QStringLiteral("Response"));
    for (int n = 1; n <= DiarySlots; ++n) {
        responseLabel(n).hide();
        responseBox(n).hide();
    }
    Button648.setCaption(QStringLiteral("Update"));
    Button647.setCaption(QStringLiteral("Close"));

    Panel197.setCaptionDrawn(false);
    NotesHeading.setCaption(QStringLiteral("Notes"));
    NotesHeading.setBold(true);
    RichEdit26.setReadOnly(true);
    RichEdit27.hide();
    Button667.setCaption(QStringLiteral("Update"));
    Button666.setCaption(QStringLiteral("Close"));

    layOut();
    Panel196.hide();
    Panel195.hide();
    Panel197.hide();

    Button662.onClick = [this] { Button662Click(); };
    mc2.onClick = [this] { mc2Click(); };
    mc2.onGetMonthInfo = [this](unsigned month, quint32& boldDays) { mc2GetMonthInfo(month, boldDays); };
    StringGrid17.onDrawCell = [this](int col, int row, ui::CellStyle& style) { StringGrid17DrawCell(col, row, style); };
    StringGrid17.onClick = [this] { StringGrid17Click(); };
    ComboBox412.onChange = [this] { ComboBox412Change(); };
    ComboBox417.onChange = [this] { ComboBox417Change(); };
    Button665.onClick = [this] { Button665Click(); };
    Button663.onClick = [this] { Button663Click(); };
    Button183.onClick = [this] { Button183Click(); };
    Button595.onClick = [this] { Button595Click(); };
    Button648.onClick = [this] { Button648Click(); };
    Button619.onClick = [this] { Button619Click(); };
    Button667.onClick = [this] { Button667Click(); };
    Button664.onClick = [this] { Button664Click(); };
    Button647.onClick = [this] { Button647Click(); };
    Button666.onClick = [this] { Button666Click(); };
    Button669.onClick = [this] { Settings.Button669Click(); };
    Button676.onClick = [this] { Images.Button676Click(); };
    Button668.onClick = [this] { m_taskEditor.Button668Click(Edit817); };
    // The button belongs to the task editor, but its click leads into the diary, so its handler is
    // set from here.
    m_taskEditor.Button682.onClick = [this] { Button682Click(); };
    bindListFillers();
}

void DiaryScreen::layOut()
{
    // The 787 x 495 screen: the selector and "New" along the top; the entry
    // form on the left, the people or the notes panel beside it on the right,
    // so an entry and its invitees are seen together.
    // The day view below them: the calendar, the filter and the buttons on
    // the left, the day grid on the right.
    using namespace ui::layout;
    DiariesCaption.setBounds(Margin, Margin + 4, 110, RowHeight);
    ComboBox412.setBounds(Margin + 114, Margin + 2, 220, RowHeight);
    Button662.setBounds(ComboBox412.left() + ComboBox412.width() + Gap, Margin, 75, ButtonHeight);

    // The entry form and the side panels share this top and height, which lets one `foot` value
    // place the buttons of all of them.
    const int top = 44, height = shell::toplevel::ScreenHeight - top - Margin;
    const int calendarWidth = 240;
    mc2.setBounds(Margin, top, calendarWidth, 170);
    FilterCaption.setBounds(Margin, top + 182, 50, RowHeight);
    ComboBox417.setBounds(Margin + 54, top + 180, calendarWidth - 54, RowHeight);
    Button665.setBounds(Margin, top + 212, 75, ButtonHeight);
    Button669.setBounds(Margin + 75 + Gap, top + 212, 75, ButtonHeight);
    // "Close" at the foot of the day grid, on the right, where the enlarged
    // layouts keep it (no larger than their place for it allows).
    // 66 x 22: at the wide layout's place (1270, 630 of 1340 x 654) it ends inside the screen's border.
    Button663.setBounds(shell::toplevel::ScreenWidth - Margin - 66, shell::toplevel::ScreenHeight - Margin - 22, 66, 22);
    const int gridLeft = Margin + calendarWidth + Margin;
    StringGrid17.setBounds(gridLeft, top, shell::toplevel::ScreenWidth - gridLeft - Margin,
                           height - ButtonHeight - Gap);
    // The side panels start where the entry form ends and take the rest of the screen's width, so
    // widening the form narrows them.
    const int formWidth = 400, sideLeft = Margin + formWidth + Gap;
    const int sideWidth = shell::toplevel::ScreenWidth - sideLeft - Margin;
    const int foot = height - Margin - ButtonHeight;

    Panel196.setBounds(Margin, top, formWidth, height);
    const int captionWidth = 84, boxLeft = Margin + captionWidth + 4, boxWidth = formWidth - boxLeft - Margin;
    Label2953.setBounds(Margin, Margin, formWidth - 2 * Margin, RowHeight);
    Label2954.setBounds(Margin, 34, captionWidth, RowHeight);
    Label2955.setBounds(boxLeft, 34, boxWidth, RowHeight);
    fields({{&SummaryCaption, &Edit816}}, Margin, 60, captionWidth, boxWidth);
    const int rowStep = RowHeight + 5;
    // The form's rows start at 60 and follow each other by rowStep: the summary is row 0, the two
    // date rows are 1 and 2, the location 3 and the task 4. A new row means moving the multipliers
    // below it.
    const struct
    {
        ui::Label* caption;
        ui::DateTimePicker* date;
        ui::DateTimePicker* time;
        int top;
    } times[] = {{&DateCaption, &dt430, &dt431, 60 + rowStep}, {&EndDateCaption, &dt432, &dt433, 60 + 2 * rowStep}};
    for (const auto& t : times) {
        t.caption->setBounds(Margin, t.top, captionWidth, RowHeight);
        t.date->setBounds(boxLeft, t.top, 120, RowHeight);
        t.time->setBounds(boxLeft + 120 + Gap, t.top, 90, RowHeight);
    }
    const int locationTop = 60 + 3 * rowStep, taskTop = 60 + 4 * rowStep;
    fields({{&LocationCaption, &ComboBox391}}, Margin, locationTop, captionWidth, boxWidth);
    TaskCaption.setBounds(Margin, taskTop, captionWidth, RowHeight);
    Edit817.setBounds(boxLeft, taskTop, 120, RowHeight);
    Button668.setBounds(boxLeft + 120 + Gap, taskTop - 2, 90, ButtonHeight);
    const int descriptionTop = taskTop + rowStep + 4;
    DescriptionCaption.setBounds(Margin, descriptionTop, captionWidth, RowHeight);
    RichEdit25.setBounds(boxLeft, descriptionTop, boxWidth, 150);
    const int completedTop = descriptionTop + 150 + Gap;
    CheckBox613.setBounds(boxLeft, completedTop, 20, RowHeight);
    Label2982.setBounds(boxLeft + 22, completedTop, 100, RowHeight);
    Label2951.setBounds(boxLeft + 130, completedTop, 60, RowHeight);
    // Five buttons and the four gaps between them share the inner width. The division drops the
    // remainder, so a few pixels may stay free at the right.
    const int buttonWidth = (formWidth - 2 * Margin - 4 * Gap) / 5;
    int left = Margin;
    for (ui::Button* b : {&Button619, &Button595, &Button676, &Button183, &Button664}) {
        b->setBounds(left, foot, buttonWidth, ButtonHeight);
        left += buttonWidth + Gap;
    }

    Panel195.setBounds(sideLeft, top, sideWidth, height);
    const int columnWidth = (sideWidth - 2 * Margin - Gap) / 2, responseLeft = Margin + columnWidth + Gap;
    PeopleHeading.setBounds(Margin, Margin, 200, RowHeight);
    NameCaption.setBounds(Margin, 34, columnWidth, RowHeight);
    ResponseCaption.setBounds(responseLeft, 34, columnWidth, RowHeight);
    // The label and the box of a slot get the same place because OpenDiaryEntry shows one or the
    // other, never both.
    for (int n = 1; n <= DiarySlots; ++n) {
        const int rowTop = 58 + (n - 1) * rowStep;
        nameBox(n).setBounds(Margin, rowTop, columnWidth, RowHeight);
        responseLabel(n).setBounds(responseLeft, rowTop, columnWidth, RowHeight);
        responseBox(n).setBounds(responseLeft, rowTop, columnWidth, RowHeight);
    }
    Button647.setBounds(sideWidth - Margin - 75, foot, 75, ButtonHeight);
    Button648.setBounds(Button647.left() - Gap - 75, foot, 75, ButtonHeight);

    Panel197.setBounds(sideLeft, top, sideWidth, height);
    NotesHeading.setBounds(Margin, Margin, 200, RowHeight);
    const int logHeight = foot - Gap - 34;
    RichEdit26.setBounds(Margin, 34, sideWidth - 2 * Margin, logHeight);
    // The box for a new note lies exactly over the log, and Button667Click brings it to the front
    // for typing.
    RichEdit27.setBounds(Margin, 34, sideWidth - 2 * Margin, logHeight);
    Button666.setBounds(sideWidth - Margin - 75, foot, 75, ButtonHeight);
    Button667.setBounds(Button666.left() - Gap - 75, foot, 75, ButtonHeight);

    Settings.place(gridLeft, top, shell::toplevel::ScreenWidth - gridLeft - Margin, height);
    Images.place(sideLeft, top, sideWidth, height);
}

void DiaryScreen::bindListFillers()
{
    // Every focus refills the box's items from its code group, in the order
    // the server gives them; the text the box shows stays.
    struct Filler
    {
        ui::ComboBox* box;
        int group;
    };
    std::vector<Filler> fillers{{&ComboBox391, LocationGroup}};
    for (int n = 1; n <= DiarySlots; ++n)
        fillers.push_back({&responseBox(n), ResponseGroup});
    // The box pointer and the group are captured by value, since `fillers` is gone once this
    // method returns while the handlers live on.
    for (const Filler& f : fillers)
        f.box->onEnter = [this, box = f.box, group = f.group] {
            QStringList items;
            for (const data::CodeRow& row : data::LoadCodeGroup(m_form.db(), {group}, data::CodeOrder::TableOrder))
                items << row.description;
            // Saved before the items are replaced and put back afterwards, so a refill cannot cost
            // a response or location already entered.
            const QString text = box->text();
            box->setItems(items);
            box->setText(text);
        };
}

QString DiaryScreen::diaryShown() const
{
    return ComboBox412.selectedItem();
}

qint64 DiaryScreen::entryNumber() const
{
    // A caption that is not a number also gives 0 and so counts as a new entry.
    return Label2951.caption().toLongLong();
}

DiaryEntryFields DiaryScreen::formFields() const
{
    // Each moment is put together from two pickers, the date from one and the time from the other.
    // The values are matched to DiaryEntryFields by position, location before summary; as the last
    // four are all strings, swapping two would still compile.
    return {QDateTime(dt430.date(), dt431.time()),
            QDateTime(dt432.date(), dt433.time()),
            ComboBox391.text(),
            Edit816.text(),
            RichEdit25.text(),
            Edit817.text()};
}

std::array<DiarySlot, DiarySlots> DiaryScreen::shownSlots() const
{
    std::array<DiarySlot, DiarySlots> invitees;
    for (int n = 1; n <= DiarySlots; ++n) {
        const ui::ComboBox& box = *m_names[std::size_t(n - 1)];
        // The staff flag is worked out against the box's own list, so a name typed in by hand that
        // is not on it gets "N". Button595Click fills those lists when the people panel opens,
        // before names can be entered there.
        invitees[std::size_t(n - 1)] = {box.text(), StaffFlag(box.text(), box.items()),
                                     m_responseBoxes[std::size_t(n - 1)]->text()};
    }
    return invitees;
}

void DiaryScreen::showLog(const QString& stored)
{
    RichEdit26.setLines(tasks::TildeLines(stored));
}

// The line speaks up when the diary shown is not that of the logged-in user, and is emptied
// otherwise.
void DiaryScreen::setNoteLine()
{
    const QString shown = diaryShown();
    Label2953.setCaption(shown != m_form.login.UserName ? QStringLiteral("This diary entry is for ") + shown : QString());
    Label2953.setFontColour(ui::colour::Red);
}

// Brings the window to a known start: today in the calendar, the filter on "All" and the panels
// over the grid hidden. Button682Click runs it too before it looks for a task's entry.
void DiaryScreen::Diary1Click()
{
    m_form.login.Nowlogged = 0;
    mc2.setDate(m_form.desktop().clock().now().date());
    ComboBox417.setText(QStringLiteral("All"));
    diary.show();
    Images.Panel199.hide();
    diary.bringToFront();
    Panel195.hide();
    Panel196.hide();
    Panel197.hide();
    Settings.Panel198.hide();
    // Once per login: the list stays until the window is made again.
    if (ComboBox412.count() == 0) {
        const QString me = m_form.login.UserName;
        ComboBox412.setItems(DiaryListNames(me, ReadSharingSlots(m_form.db(), me)));
        // The first name is selected at once, because diaryShown() must give a diary before
        // mc2Click below reads its entries.
        ComboBox412.setItemIndex(0);
    }
    // One read of both groups; the boxes refill themselves at each focus after this.
    if (responseBox(1).count() < 2) {
        // Fewer than two items counts as not filled yet. The first slot stands for all ten, as the
        // loop fills them together.
        const PickLists lists = ReadPickLists(m_form.db());
        for (int n = 1; n <= DiarySlots; ++n) {
            responseBox(n).setItems(lists.responses);
            responseBox(n).setText(QString());
        }
        ComboBox391.setItems(lists.locations);
        ComboBox391.setText(QString());
    }
    // Last, since the grid depends on the date, the selected diary and the filter set above.
    mc2Click();
}

// Fills the grid with the selected day of the diary shown. It is also the way back from the "New"
// and "Updated" lists and the reaction to choosing another diary. The entry form is hidden on the
// way, so what was typed there and not saved goes out of sight.
void DiaryScreen::mc2Click()
{
    m_form.login.Nowlogged = 0;
    ComboBox417.setText(QStringLiteral("All"));
    Panel196.hide();
    Panel195.hide();
    Panel197.hide();
    const QDate day = mc2.date();
    const std::vector<ListedEntry> entries = ReadDayEntries(m_form.db(), diaryShown(), day);
    const std::vector<QStringList> rows = DayGridRows(entries, ReadHoliday(m_form.db(), day));
    // The row count is set before the cells, so each row exists by the time it is written.
    StringGrid17.setRowCount(int(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r)
        StringGrid17.setRowCells(int(r), rows[r]);
}

void DiaryScreen::mc2GetMonthInfo(unsigned, quint32&) {}

void DiaryScreen::StringGrid17DrawCell(int col, int row, ui::CellStyle& style)
{
    constexpr ui::Colour Violet = 0x9400D3; // RGB(148, 0, 211)
    // A holiday colours the whole of row 0. In other rows just the text in column 1 changes, and
    // only when column 4 holds "Y".
    if ((row == 0 && StringGrid17.cell(0, 0) == QLatin1String("Holiday"))
        || (col == 1 && StringGrid17.cell(4, row) == QLatin1String("Y")))
        style.fontColour = Violet;
}

void DiaryScreen::StringGrid17Click()
{
    m_form.login.Nowlogged = 0;
    Panel197.hide();
    Panel195.hide();
    Images.Panel199.hide();
    const int row = StringGrid17.row();
    // A number in column 3 means the row is a stored entry, in the day view and the lists alike.
    // Rows without one are free places where a new entry can start.
    const QString number = StringGrid17.cell(3, row);
    if (!number.isEmpty()) {
        OpenDiaryEntry(number.toLongLong());
        return;
    }
    const QString label = StringGrid17.cell(0, row);
    // Decided here: the line of an empty list holds no time and starts nothing.
    if (label == QLatin1String("No entries"))
        return;
    const QDate day = mc2.date();
    if (label == QLatin1String("Holiday")) {
        // The holiday row carries no time of its own, so a new entry there is given a fixed half
        // hour.
        StartDiaryEntry(day, QTime(8, 0), QTime(8, 30));
        return;
    }
    // An empty time belongs to the labelled row above it.
    QString time = label;
    // Climbs to the nearest row with a label: with "9:00" in row 4 and empty labels in rows 5 and
    // 6, a click on row 6 passes row 5 and takes "9:00". Reaching the top without one leaves the
    // time empty.
    for (int r = row - 1; time.isEmpty() && r >= 0; --r)
        time = StringGrid17.cell(0, r);
    // "H:mm" reads hours without a leading zero, so "9:00" gives a start of 9:00 and an end of
    // 9:30. A label that is no time fails the test below, and the times already in the pickers are
    // used.
    const QTime start = QTime::fromString(time, QStringLiteral("H:mm"));
    if (start.isValid())
        StartDiaryEntry(day, start, start.addSecs(30 * 60));
    else
        StartDiaryEntry(day, dt431.time(), dt433.time());
}

void DiaryScreen::ComboBox412Change()
{
    m_form.login.Nowlogged = 0;
    // An unsaved entry stays on screen when the diary changes; only the note line follows.
    // Button183Click reads the selection at the moment of saving, so the entry goes into the diary
    // chosen last.
    if (Panel196.visible() && entryNumber() == 0) {
        Button619.hide();
        Button676.hide();
        setNoteLine();
        return;
    }
    mc2Click();
}

void DiaryScreen::showList(const std::vector<ListedEntry>& entries)
{
    // Row 0 outlives the cut to one row, so it is blanked first. Otherwise "No entries" would
    // replace column 0 alone, and an old entry number left in column 3 would still open on a
    // click.
    StringGrid17.setRowCells(0, QStringList(DayGridColumns));
    StringGrid17.setRowCount(1);
    if (entries.empty()) {
        StringGrid17.setCell(0, 0, QStringLiteral("No entries"));
        return;
    }
    StringGrid17.setRowCount(int(entries.size()));
    for (std::size_t r = 0; r < entries.size(); ++r)
        StringGrid17.setRowCells(int(r), ListRow(entries[r]) << QString());
}

void DiaryScreen::ComboBox417Change()
{
    m_form.login.Nowlogged = 0;
    const QString view = ComboBox417.text();
    if (view == QLatin1String("New"))
        showList(ReadNewEntries(m_form.db(), diaryShown()));
    else if (view == QLatin1String("Updated"))
        showList(ReadUpdatedEntries(m_form.db(), diaryShown()));
    else if (view == QLatin1String("All"))
        mc2Click();
}

void DiaryScreen::Button665Click()
{
    m_form.login.Nowlogged = 0;
    const QDate day = mc2.date();
    // The list covers the whole month of the selected day: 17 February 2024 gives a start of 1
    // February and a length of 29 days.
    const QDate first(day.year(), day.month(), 1);
    showList(ReadPeriodEntries(m_form.db(), diaryShown(), first, first.daysInMonth()));
}

void DiaryScreen::Button663Click()
{
    m_form.login.Nowlogged = 0;
    diary.hide();
}

// Comes from the task editor and ends in one of three ways: a task entry that is not ours leaves
// just the diary open, an open one is shown, and otherwise a new entry is started with the task
// number filled in.
void DiaryScreen::Button682Click()
{
    // Must come first: it fills the diary selector, which the steps below read, and hides the
    // entry form, which they may show again.
    Diary1Click();
    diary.show();
    diary.bringToFront();
    const QString taskId = m_taskEditor.Label1524.caption();
    const TaskEntry found = FindTaskEntry(m_form.db(), taskId, m_form.login.UserName);
    if (found.kind == TaskEntry::Kind::NotOurs)
        return;
    if (found.kind == TaskEntry::Kind::Open) {
        OpenDiaryEntry(found.tranid);
        // Has to follow OpenDiaryEntry, which shows the notes button for any entry it opens; here
        // it stays only when the entry belongs to the diary shown.
        Button619.setVisible(Label2955.caption() == diaryShown());
        return;
    }
    const QDateTime now = m_form.desktop().clock().now();
    StartDiaryEntry(now.date(), now.time(), now.time());
    // After StartDiaryEntry, which empties this box.
    Edit817.setText(taskId);
}

void DiaryScreen::Button662Click()
{
    m_form.login.Nowlogged = 0;
    const QDateTime now = m_form.desktop().clock().now();
    // Start and end are the same moment here, unlike a click on a time in the grid, which proposes
    // half an hour.
    StartDiaryEntry(now.date(), now.time(), now.time());
}

// Prepares the form and writes nothing: the entry gets its row and number when Button183Click
// saves it, so leaving the form before that leaves no trace in the table.
void DiaryScreen::StartDiaryEntry(const QDate& date, const QTime& start, const QTime& end)
{
    Panel196.show();
    Panel196.bringToFront();
    Panel197.hide();
    Panel195.hide();

    // This caption makes Button183Click insert instead of update, and keeps ComboBox412Change from
    // closing the form.
    Label2951.setCaption(NewEntry);
    Button183.setCaption(QStringLiteral("Save"));
    Button183.show();
    // Notes and images are stored under an entry number, which a new entry does not have yet.
    Button619.hide();
    Button676.hide();

    setNoteLine();

    Edit816.setText(QString());
    CheckBox613.setChecked(false);
    Label2982.setFontColour(ui::colour::Black);

    // Both pickers of a pair get the full date and time, although formFields() later takes only
    // the date from one and the time from the other.
    dt430.setDateTime(QDateTime(date, start));
    dt431.setDateTime(QDateTime(date, start));
    dt432.setDateTime(QDateTime(date, end));
    dt433.setDateTime(QDateTime(date, end));

    RichEdit25.clear();
    ComboBox391.setText(QString());
    // A new entry has no responses to show, and InsertDiaryEntry stores names and flags alone, so
    // both response controls of each slot stay hidden.
    for (int n = 1; n <= DiarySlots; ++n) {
        nameBox(n).setText(QString());
        responseBox(n).hide();
        responseLabel(n).hide();
    }
    Label2955.setCaption(QString());
    Edit817.setText(QString());
}

void DiaryScreen::OpenDiaryEntry(qint64 tranid)
{
    const std::optional<DiaryEntry> read = ReadDiaryEntry(m_form.db(), tranid);
    // When the entry has been deleted meanwhile, the form stays exactly as it was.
    if (!read)
        return;
    const DiaryEntry& e = *read;
    const QString shown = diaryShown();
    // Compares the owner with the diary shown, not with the logged-in user: someone working in
    // another person's diary gets that person's view.
    const bool ownerView = e.owner == shown;
    // Must belong to the names put on screen below, because Button648Click hands it to
    // StoreDiaryPeople as the state the owner started from.
    m_peopleAsLoaded = e.peopleAsLoaded;

    Label2951.setCaption(QString::number(e.tranid));
    Label2955.setCaption(e.owner);
    Button183.setCaption(QStringLiteral("Update"));
    Edit816.setText(e.summary);
    dt430.setDateTime(e.start);
    dt431.setDateTime(e.start);
    dt432.setDateTime(e.end);
    dt433.setDateTime(e.end);
    RichEdit25.setText(e.description);
    ComboBox391.setText(e.location);
    Edit817.setText(e.taskId);
    const bool completed = e.complete == QLatin1String("Y");
    CheckBox613.setChecked(completed);
    // Completion can be ticked only from the owner's diary; in an invitee's the box shows the
    // state and no more.
    CheckBox613.setEnabled(ownerView);
    Label2982.setFontColour(completed ? ui::colour::Red : ui::colour::Black);

    // Each slot shows either an editable box or a plain label. In the owner's view a staff invitee
    // gets the label and an outside guest the box. With Ann's diary shown for an entry someone
    // else owns, the slot naming Ann gets the box and the others get labels.
    for (int n = 1; n <= DiarySlots; ++n) {
        const DiarySlot& s = e.invitees[std::size_t(n - 1)];
        nameBox(n).setText(s.name);
        responseBox(n).setText(s.response);
        responseLabel(n).setCaption(s.response.isEmpty() ? WaitingForResponse : s.response);
        // The owner answers for invitees from outside the staff, who cannot
        // answer themselves; an invitee answers in the slot naming the diary
        // shown, the slot the people panel's "Update" stores.
        const bool box = ownerView ? s.staff != QLatin1String("Y") : s.name == shown;
        responseBox(n).setVisible(box);
        responseLabel(n).setVisible(!box);
    }
    // Invitees can read the entry but get no button to change its fields; their response goes
    // through the people panel.
    Button183.setVisible(ownerView);

    showLog(e.log);
    Panel195.hide();
    Panel196.show();
    Panel196.bringToFront();
    Button619.show();
    Button676.show();

    // Done last, so an error while the form is being filled leaves the entry marked as unseen.
    MarkDiaryEntrySeen(m_form.db(), e, shown);
}

void DiaryScreen::Button183Click()
{
    m_form.login.Nowlogged = 0;
    const DiaryEntryFields fields = formFields();
    const qint64 number = entryNumber();
    if (number == 0) {
        // The owner is the diary shown and the maker the logged-in user, and the two differ when
        // an entry is made for someone else. The names in the people panel go in with the same
        // insert.
        InsertDiaryEntry(m_form.db(), diaryShown(), m_form.login.UserName, fields, shownSlots());
        Panel196.hide();
        return;
    }
    // The row is read again so that the block quotes the times as stored now, and this has to
    // happen before UpdateDiaryEntry overwrites them. A stored 10:00 against 10:00:30 in the form
    // adds nothing; against 10:15 it adds one block.
    if (const std::optional<DiaryEntry> stored = ReadDiaryEntry(m_form.db(), number);
        stored && (DifferByTheMinute(stored->start, fields.start) || DifferByTheMinute(stored->end, fields.end)))
        AppendToDiaryLog(m_form.db(), number,
                         TimeChangeBlock(m_form.login.UserName, stored->start, stored->end, ToTheMinute(fields.start),
                                         ToTheMinute(fields.end), m_form.desktop().clock().now()));
    UpdateDiaryEntry(m_form.db(), number, fields, CheckBox613.checked());
    // UpdateDiaryEntry touches no marks, and the log block above sets them only when a time has
    // moved, so this call covers the other changes.
    MarkDiaryEntryChanged(m_form.db(), number);
    Panel196.hide();
}

void DiaryScreen::Button595Click()
{
    m_form.login.Nowlogged = 0;
    Panel195.show();
    Panel195.bringToFront();
    // For an unsaved entry the names are stored by the form's own "Save", so the panel offers no
    // "Update".
    Button648.setVisible(entryNumber() != 0);
    // The first box speaks for all ten, since the loop fills them together. The names from the
    // entry are already shown at this point, hence the text saved and put back round each refill.
    if (ComboBox392.count() < 2) {
        // The boxes keep the names they show: only their lists are filled.
        const QStringList staff = app::EnabledOperatorNames(m_form.db(), app::OperatorOrder::ByName);
        for (int n = 1; n <= DiarySlots; ++n) {
            const QString text = nameBox(n).text();
            nameBox(n).setItems(staff);
            nameBox(n).setText(text);
        }
    }
}

void DiaryScreen::Button648Click()
{
    m_form.login.Nowlogged = 0;
    const qint64 number = entryNumber();
    if (number == 0)
        return;
    const QString shown = diaryShown();
    // The owner stores all ten slots at once; anyone else stores just a response, in the slots
    // that name the diary shown.
    if (Label2955.caption() == shown) {
        if (!StoreDiaryPeople(m_form.db(), number, shownSlots(), m_peopleAsLoaded)) {
            // Changed on another workstation since it was opened: shown again as it stands.
            m_form.desktop().warning(PeopleChangedElsewhere);
            // Reading the entry again also renews the fingerprint, so a second try starts from the
            // current names. What the owner had changed in the panel is replaced and must be
            // entered again. OpenDiaryEntry hides the people panel, and Button595Click brings it
            // back.
            OpenDiaryEntry(number);
            Button595Click();
        }
        return;
    }
    // Read afresh because the owner may have moved or removed the invitee since the form was
    // opened. StoreDiaryResponse tests the name once more as it writes.
    const std::optional<DiaryEntry> stored = ReadDiaryEntry(m_form.db(), number);
    if (!stored)
        return;
    for (int n = 1; n <= DiarySlots; ++n)
        if (stored->invitees[std::size_t(n - 1)].name == shown)
            StoreDiaryResponse(m_form.db(), number, n, shown, responseBox(n).text());
    MarkDiaryEntryChanged(m_form.db(), number);
}

void DiaryScreen::Button619Click()
{
    m_form.login.Nowlogged = 0;
    RichEdit26.clear();
    RichEdit27.clear();
    // Takes the log from the database rather than from the opened entry, so notes added elsewhere
    // in the meantime are included.
    showLog(ReadDiaryLog(m_form.db(), entryNumber()));
    Panel197.show();
    Panel197.bringToFront();
    RichEdit26.show();
    RichEdit26.setReadOnly(true);
    RichEdit27.hide();
    // More than a label: Button667Click decides by this caption what a press does, so it must be
    // put back each time the panel opens.
    Button667.setCaption(QStringLiteral("Update"));
}

// One button with two steps, told apart by its caption. The first press lays an empty box over the
// log and turns the caption to "Save"; the second stores the text and closes the panel.
void DiaryScreen::Button667Click()
{
    m_form.login.Nowlogged = 0;
    if (Button667.caption() != QLatin1String("Save")) {
        RichEdit27.show();
        RichEdit27.bringToFront();
        RichEdit27.clear();
        RichEdit27.setFocus();
        Button667.setCaption(QStringLiteral("Save"));
        return;
    }
    RichEdit27.hide();
    // An empty note adds nothing, so neither a bare signature nor new update marks result from it.
    if (!RichEdit27.text().isEmpty())
        AppendToDiaryLog(m_form.db(), entryNumber(),
                         DiaryNoteBlock(RichEdit27.lines(), m_form.login.UserName, m_form.desktop().clock().now()));
    // The log behind the box does not hold the new note yet; opening the panel again through
    // Button619Click reads it.
    Panel197.hide();
    Button667.setCaption(QStringLiteral("Update"));
}

// Writes nothing. The typed values stay in the hidden controls until opening or starting an entry
// replaces them.
void DiaryScreen::Button664Click()
{
    m_form.login.Nowlogged = 0;
    Panel196.hide();
}

void DiaryScreen::Button647Click()
{
    m_form.login.Nowlogged = 0;
    Panel195.hide();
}

// A note being typed is not stored. The caption may still read "Save" afterwards, until
// Button619Click resets it and empties the box.
void DiaryScreen::Button666Click()
{
    m_form.login.Nowlogged = 0;
    Panel197.hide();
}

} // namespace diary
