/*
 * Lets an operator edit two pick lists, stored as rows of `generics`, and choose who may see the
 * operator's own diary. Sharing is stored on the viewer's side: a viewer's row in `users` holds
 * owners' names in its numbered diary columns, so finding an owner's viewers means searching those
 * columns across the table. Opening the panel loads everything afresh. Adding or deleting a pick
 * text is written at once and ends in the same reload, which also puts the people boxes back to
 * the stored viewers. Choices of people reach the database only through "Update", which revokes
 * first and then grants again.
 */
#include "diary/diarysettings.h"

#include "app/operators.h"
#include "data/codegroup.h"
#include "data/data.h"
#include "diary/dayview.h"
#include "shell/tform1.h"
#include "ui/layout.h"

namespace diary {

namespace {

// Slots count from 1, so 3 gives "diary3". The name is put into the SQL text because a column name
// cannot be a bound parameter; callers here pass only their loop counters.
QString slotColumn(int n)
{
    return QStringLiteral("diary%1").arg(n);
}

} // namespace

// One query fetches both groups and the rows are split by group number. Whatever is not a location
// counts as a response, so a third group added to the query would land among the responses.
PickLists ReadPickLists(data::Connection& db)
{
    PickLists lists;
    for (const data::CodeRow& row : data::LoadCodeGroup(db, {LocationGroup, ResponseGroup}, data::CodeOrder::TableOrder))
        (row.group == LocationGroup ? lists.locations : lists.responses) << row.description;
    return lists;
}

void AddPickText(data::Connection& db, int group, const QString& text)
{
    data::Query q(db, QStringLiteral("INSERT INTO generics (GenGroupID, GenericDescriptionENG) VALUES (:grp, :text)"));
    q.bind("grp", group).bind("text", text).execSql();
}

// The text is the key, not a row number: if a group holds the same text twice, both rows go.
qint64 DeletePickText(data::Connection& db, int group, const QString& text)
{
    data::Query q(db, QStringLiteral("DELETE FROM generics WHERE GenGroupID = :grp AND GenericDescriptionENG = :text"));
    q.bind("grp", group).bind("text", text);
    return q.execSql();
}

// The IN test is turned round: the owner's name is the value and the slot columns are the list. A
// viewer therefore comes back once, whichever slot holds the owner, and empty or NULL slots do not
// match.
QStringList ReadDiaryViewers(data::Connection& db, const QString& owner)
{
    QStringList columns;
    for (int n = 1; n <= SightSlots; ++n)
        columns << slotColumn(n);
    data::Query q(db, QStringLiteral("SELECT `Name` FROM users WHERE :owner IN (%1) ORDER BY `Name` LIMIT %2")
                          .arg(columns.join(QStringLiteral(", ")))
                          .arg(SightSlots));
    q.bind("owner", owner);
    q.open();
    QStringList names;
    for (; !q.eof(); q.next())
        names << q.field("Name").asString();
    return names;
}

// Each column needs its own statement, since a row may hold this owner in one slot and other
// owners in the rest, which must stay. A freed slot becomes '' rather than NULL; GrantDiarySight
// takes both as empty.
void RevokeDiarySight(data::Connection& db, const QString& owner)
{
    for (int n = 1; n <= SightSlots; ++n) {
        data::Query q(db, QStringLiteral("UPDATE users SET %1 = '' WHERE %1 = :owner").arg(slotColumn(n)));
        q.bind("owner", owner).execSql();
    }
}

// Returns true once a slot is claimed and false when none could be. It does not look whether the
// viewer already holds this owner, so earlier grants have to be revoked first.
bool GrantDiarySight(data::Connection& db, const QString& owner, const QString& viewer)
{
    // This read only picks candidates; the UPDATE's own condition decides. With slots "A", "", ""
    // the loop skips 1 and tries 2; if 2 was filled meanwhile, no row changes and 3 is tried.
    const QStringList held = ReadSharingSlots(db, viewer);
    for (int n = 1; n <= int(held.size()); ++n) {
        if (!held[n - 1].isEmpty())
            continue;
        // Claimed only while still empty: another owner's grant of the same
        // moment keeps the slot it took, and this one tries the next.
        data::Query q(db, QStringLiteral("UPDATE users SET %1 = :owner WHERE `Name` = :viewer AND (%1 = '' OR %1 IS NULL)")
                              .arg(slotColumn(n)));
        q.bind("owner", owner).bind("viewer", viewer);
        if (q.execSql() > 0)
            return true;
    }
    return false;
}

// The address list m_people gives the boxes their order, first to tenth. ComboBox417 is absent
// from it because that is the day view's filter.
DiarySettingsPanel::DiarySettingsPanel(shell::TForm1& form, ui::Panel& diary)
    : Panel198(diary, QStringLiteral("Panel198"))
    , ComboBox413(Panel198, QStringLiteral("ComboBox413"))
    , Button670(Panel198, QStringLiteral("Button670"))
    , ComboBox414(Panel198, QStringLiteral("ComboBox414"))
    , Button671(Panel198, QStringLiteral("Button671"))
    , ComboBox415(Panel198, QStringLiteral("ComboBox415"))
    , ComboBox416(Panel198, QStringLiteral("ComboBox416"))
    , ComboBox418(Panel198, QStringLiteral("ComboBox418"))
    , ComboBox419(Panel198, QStringLiteral("ComboBox419"))
    , ComboBox420(Panel198, QStringLiteral("ComboBox420"))
    , ComboBox421(Panel198, QStringLiteral("ComboBox421"))
    , ComboBox422(Panel198, QStringLiteral("ComboBox422"))
    , ComboBox423(Panel198, QStringLiteral("ComboBox423"))
    , ComboBox424(Panel198, QStringLiteral("ComboBox424"))
    , ComboBox425(Panel198, QStringLiteral("ComboBox425"))
    , Button673(Panel198, QStringLiteral("Button673"))
    , Button672(Panel198, QStringLiteral("Button672"))
    , m_form(form)
    , m_heading(Panel198, QString())
    , m_locationCaption(Panel198, QString())
    , m_responseCaption(Panel198, QString())
    , m_peopleCaption(Panel198, QString())
    , m_people{&ComboBox415, &ComboBox416, &ComboBox418, &ComboBox419, &ComboBox420,
               &ComboBox421, &ComboBox422, &ComboBox423, &ComboBox424, &ComboBox425}
{
    Panel198.setCaptionApart(QStringLiteral("Diary Settings"));
    m_heading.setCaption(QStringLiteral("Diary Settings"));
    m_heading.setBold(true);
    m_locationCaption.setCaption(QStringLiteral("Location"));
    m_responseCaption.setCaption(QStringLiteral("Response"));
    m_peopleCaption.setCaption(QStringLiteral("People that can see my diary"));
    Button670.setCaption(QStringLiteral("Add"));
    Button671.setCaption(QStringLiteral("Add"));
    Button673.setCaption(QStringLiteral("Update"));
    Button672.setCaption(QStringLiteral("Close"));
    // People can only be picked from the list. The two pick-list boxes are left out, because
    // typing into them is how a new text is added.
    for (ui::ComboBox* box : m_people)
        box->setStyle(ui::ComboBox::Style::DropDownList);
    Panel198.hide();

    Button670.onClick = [this] { Button670Click(); };
    Button671.onClick = [this] { Button671Click(); };
    ComboBox413.onChange = [this] { ComboBox413Change(); };
    ComboBox414.onChange = [this] { ComboBox414Change(); };
    Button673.onClick = [this] { Button673Click(); };
    Button672.onClick = [this] { Button672Click(); };
}

void DiarySettingsPanel::place(int left, int top, int width, int height)
{
    // Over the day grid, the calendar left in sight: the two pick lists on
    // top, the ten people lists in one column below them, first to tenth.
    using namespace ui::layout;
    Panel198.setBounds(left, top, width, height);
    constexpr int CaptionWidth = 84, BoxLeft = Margin + CaptionWidth + 4, BoxWidth = 260, RowStep = RowHeight + 5;
    m_heading.setBounds(Margin, Margin, 200, RowHeight);
    const struct
    {
        ui::Label* caption;
        ui::ComboBox* box;
        ui::Button* button;
        int top;
    } picks[] = {{&m_locationCaption, &ComboBox413, &Button670, 36}, {&m_responseCaption, &ComboBox414, &Button671, 66}};
    for (const auto& p : picks) {
        p.caption->setBounds(Margin, p.top, CaptionWidth, RowHeight);
        p.box->setBounds(BoxLeft, p.top, BoxWidth, RowHeight);
        p.button->setBounds(BoxLeft + BoxWidth + Gap, p.top - 2, 75, ButtonHeight);
    }
    // The width is measured from the caption, so the caption must be set before this runs.
    m_peopleCaption.setBounds(Margin, 102, textWidth(m_peopleCaption.caption()), RowHeight);
    for (int n = 1; n <= SightSlots; ++n)
        peopleBox(n).setBounds(BoxLeft, 128 + (n - 1) * RowStep, BoxWidth, RowHeight);
    // The buttons are placed from the bottom right corner; Button672 goes first because Button673
    // takes its position from it.
    const int foot = height - Margin - ButtonHeight;
    Button672.setBounds(width - Margin - 75, foot, 75, ButtonHeight);
    Button673.setBounds(Button672.left() - Gap - 75, foot, 75, ButtonHeight);
}

void DiarySettingsPanel::Button669Click()
{
    m_form.login.Nowlogged = 0;
    data::Connection& db = m_form.db();
    Panel198.show();
    Panel198.bringToFront();
    for (ui::ComboBox* box : {&ComboBox413, &ComboBox414}) {
        box->clearItems();
        box->setText(QString());
    }
    const PickLists lists = ReadPickLists(db);
    ComboBox413.setItems(lists.locations);
    ComboBox414.setItems(lists.responses);
    Button670.setCaption(QStringLiteral("Add"));
    Button671.setCaption(QStringLiteral("Add"));
    // The blank first item lets a chosen person be withdrawn again; real names start at index 1.
    const QStringList people = QStringList{QString()} + app::EnabledOperatorNames(db, app::OperatorOrder::ByName);
    for (ui::ComboBox* box : m_people) {
        box->setItems(people);
        box->setItemIndex(-1);
    }
    // A viewer the lists do not offer (login disabled) leaves its list without a selection.
    const QStringList viewers = ReadDiaryViewers(db, m_form.login.UserName);
    for (int n = 1; n <= int(viewers.size()) && n <= SightSlots; ++n) {
        ui::ComboBox& box = peopleBox(n);
        const int index = int(box.items().indexOf(viewers[n - 1]));
        // A missing name gives -1 and the blank item 0, and both leave the box unselected. With
        // the items "", "A", "B", the viewer "B" selects index 2.
        box.setItemIndex(index > 0 ? index : -1);
    }
}

// The selection decides, as it does for the button's caption: no chosen item means add the typed
// text, a chosen item means delete it.
void DiarySettingsPanel::addOrDelete(ui::ComboBox& box, int group)
{
    m_form.login.Nowlogged = 0;
    const QString text = box.text();
    if (box.itemIndex() < 0) {
        // A typed text is added; an empty box does nothing.
        if (text.isEmpty())
            return;
        AddPickText(m_form.db(), group, text);
    } else {
        DeletePickText(m_form.db(), group, text);
    }
    box.setText(QString());
    Button669Click();
}

void DiarySettingsPanel::Button670Click()
{
    addOrDelete(ComboBox413, LocationGroup);
}

void DiarySettingsPanel::Button671Click()
{
    addOrDelete(ComboBox414, ResponseGroup);
}

// Both captions are worked out again whichever box changed, so one handler serves both. The test
// must stay the same as in addOrDelete, or a button would do other than it says.
void DiarySettingsPanel::ComboBox413Change()
{
    m_form.login.Nowlogged = 0;
    Button670.setCaption(ComboBox413.itemIndex() < 0 ? QStringLiteral("Add") : QStringLiteral("Delete"));
    Button671.setCaption(ComboBox414.itemIndex() < 0 ? QStringLiteral("Add") : QStringLiteral("Delete"));
}

void DiarySettingsPanel::ComboBox414Change()
{
    ComboBox413Change();
}

// The boxes are taken as the complete list: a viewer not selected in one of them loses sight of
// the diary. Revoking first also frees the slots that the grants then look for.
void DiarySettingsPanel::Button673Click()
{
    m_form.login.Nowlogged = 0;
    const QString me = m_form.login.UserName;
    RevokeDiarySight(m_form.db(), me);
    // A person without a free slot is skipped silently.
    for (ui::ComboBox* box : m_people) {
        const QString chosen = box->selectedItem();
        // Passes over the blank item, and names of one or two characters as well.
        if (chosen.size() > 2)
            GrantDiarySight(m_form.db(), me, chosen);
    }
}

// Writes nothing: people chosen without "Update" are dropped at the next opening, while pick-list
// changes are already stored.
void DiarySettingsPanel::Button672Click()
{
    m_form.login.Nowlogged = 0;
    Panel198.hide();
}

} // namespace diary
