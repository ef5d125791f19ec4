// The event log of the vehicle register: a fleet-wide list of things to be
// done about vehicles, each event numbered from its vehicle's own counter
// `nextref`, completed by the holders of right 134.

#include "app/rights.h"
#include "data/data.h"
#include "fleet/gridlist.h"
#include "fleet/vehicleeventlog.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/layout.h"
#include "ui/screenparts.h"

namespace fleet {

namespace {

/** Right 134 "Complete Events". */
constexpr int CompleteEventsRight = 134;
/** A completion name of fewer characters counts as none: the event still waits. */
constexpr int CompletionNameLength = 6;
/** A description is taken only past this many characters. */
constexpr int EventDescriptionLength = 1;
/** The entry panel's vehicle list is loaded while it holds fewer items. */
constexpr int EventVehicleListed = 3;
/** The hidden column of `sg209` holding the event's `tranid`. */
constexpr int EventIdColumn = 5;

// The `EventId` caption that means no stored event is open. Button601Click compares against it to
// choose between INSERT and UPDATE.
const QString NewEventId = QStringLiteral("0");

// The headings used when a filter button fills the list. They lack the two last columns of
// `eventLogHeader`, the hidden id and the task number.
const QStringList EventLogHeadings = {QStringLiteral("Vehicle"), QStringLiteral("User"), QStringLiteral("Date"),
                                      QStringLiteral("Category"), QStringLiteral("Ref Nr")};

// Seven headings, one for each cell that open() puts in a row. The empty sixth stands over column
// 5, `EventIdColumn`; a heading that moves must take its grid cell and its width in layOut with
// it.
const QStringList& eventLogHeader()
{
    static const QStringList header = {QStringLiteral("Vehicle"), QStringLiteral("User"), QStringLiteral("Date"),
                                       QStringLiteral("Category"), QStringLiteral("Ref Nr"), QString(),
                                       QStringLiteral("Task Nr")};
    return header;
}

/** The stored counter as the next event number: empty is 1; anything but a whole number above 0 is refused. */
qint64 eventNumberFrom(const QString& registration, const QString& stored)
{
    // Blanks around the number are tolerated, so a counter holding only blanks also starts at 1.
    const QString text = stored.trimmed();
    if (text.isEmpty())
        return 1;
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    // toLongLong accepts a leading plus sign, so that is refused separately: " 12 " gives 12,
    // while "+12", "0", "-3" and "12a" throw. The throw comes before the UPDATE and the INSERT are
    // sent.
    if (!ok || n < 1 || text.front() == QLatin1Char('+'))
        throw data::DatabaseError(QStringLiteral("The next event number of vehicle \"%1\" reads \"%2\", which is not "
                                                 "a number; the event was not saved.")
                                      .arg(registration, text));
    return n;
}

} // namespace

// The list is built at the first call and the same object is handed out afterwards. The chosen
// text itself is stored in `categ`, so renaming an entry leaves older events with the former word.
const QStringList& VehicleEventCategories()
{
    static const QStringList categories = {QStringLiteral("Damage"),  QStringLiteral("Netstar"),
                                           QStringLiteral("Battery"), QStringLiteral("Tyres"),
                                           QStringLiteral("Service"), QStringLiteral("Consumables"),
                                           QStringLiteral("Parts")};
    return categories;
}

// Counter and event are written in one transaction, so that they stand or fall together. `year`
// only goes into the reference: `nextref` runs on over the years and does not start again at 1 in
// January.
QString InsertVehicleEvent(data::Connection& db, const NewVehicleEvent& event, int year)
{
    // Declared outside the lambda because the body may run more than once. Each run reads the
    // counter afresh and overwrites the reference, so the one returned belongs to the run that
    // committed.
    QString reference;
    data::RunRefusedAgain(db, [&] {
        // Read committed: a workstation that waited for the vehicle's rows
        // reads the counter the other one raised.
        data::Transaction t(db, data::Transaction::Isolation::ReadCommitted);
        // FOR UPDATE holds the rows of this registration until the transaction ends, which makes a
        // second workstation wait here. Where several rows carry the registration, the one with
        // the lowest `tranid` supplies the counter.
        data::Query counter(db, QStringLiteral(
            "SELECT nextref FROM vehicle WHERE RegNr = :reg ORDER BY tranid FOR UPDATE"));
        counter.bind("reg", event.registration);
        counter.open();
        // A registration with no vehicle row is treated like an empty counter: eventNumberFrom
        // gets an empty text and answers 1.
        const qint64 number =
            eventNumberFrom(event.registration, counter.eof() ? QString() : counter.field("nextref").asString());

        // Every row of the registration gets the raised number, so they agree whichever is read
        // first. If 7 was read, 8 is stored here and 7 goes to this event.
        data::Query raise(db, QStringLiteral("UPDATE vehicle SET nextref = :next WHERE RegNr = :reg"));
        raise.bind("next", QString::number(number + 1)).bind("reg", event.registration);
        raise.execSql();

        // Registration "ABC123", year 2024 and number 7 give "ABC123/2024/7".
        reference = event.registration + QLatin1Char('/') + QString::number(year) + QLatin1Char('/') +
                    QString::number(number);
        data::Query insert(db, QStringLiteral(
            "INSERT INTO vehlog (vehreg, `user`, `date`, categ, desc1, refnr, tmref) "
            "VALUES (:reg, :user, NOW(), :categ, :desc, :ref, :task)"));
        insert.bind("reg", event.registration)
            .bind("user", event.user)
            .bind("categ", event.category)
            .bind("desc", event.description)
            .bind("ref", reference)
            .bind("task", event.taskNumber);
        insert.execSql();
        t.commit();
    });
    return reference;
}

bool CompleteVehicleEvent(data::Connection& db, qint64 id, const QString& user, const QString& description,
                          const QString& taskNumber)
{
    // The test for a waiting event is part of the UPDATE, so the server checks and writes in one
    // statement and no earlier read can be out of date. COALESCE gives a null name the length 0;
    // without it the comparison would yield null and an event never completed would not match.
    data::Query done(db, QStringLiteral(
        "UPDATE vehlog SET whenconf = NOW(), whoconf = :user, desc1 = :desc, tmref = :task "
        "WHERE tranid = :id AND CHAR_LENGTH(COALESCE(whoconf, '')) < :named"));
    done.bind("user", user).bind("desc", description).bind("task", taskNumber).bind("id", id).bind(
        "named", CompletionNameLength);
    done.execSql();
    // False covers both an unknown id and an event that already has a full completion name; the
    // two are not told apart.
    return done.rowsAffected() > 0;
}

// The child controls are built by their initialisers in the header, in order of declaration, so
// `Panel176` must stay declared ahead of them and `EventPanel` ahead of its own children. layOut
// runs before bind, so no handler is attached while the starting states are set.
VehicleEventLog::VehicleEventLog(shell::TForm1& form, ui::Control& parent)
    : VehiclePart(form)
    , Panel176{parent, "Panel176"}
{
    layOut();
    bind();
}

// Sets captions, places and starting states once. No query runs here: open() fills the list, and
// loadEventVehicles fills the vehicle box when the entry panel is first needed.
void VehicleEventLog::layOut()
{
    using namespace ui::layout;
    // Over the whole register: the list on top, its filters and buttons
    // below it, the entry panel at the foot, so an event opened stays beside
    // the list it came from.
    Panel176.setCaptionApart(QStringLiteral("Event Log"));
    Panel176.setBounds(2, 2, 783, 491);
    Panel176.hide();
    Panel176Title.setCaption(Panel176.caption());
    Panel176Title.setBold(true);
    Panel176Title.setBounds(Margin, Margin, 300, RowHeight);
    sg209.setBounds(Margin, 34, 767, 226);
    // One width for each heading. The -1 hides the id column, which sg209SelectCell still reads to
    // learn which event a row stands for.
    listGrid(sg209, eventLogHeader(), {90, 110, 140, 100, 160, -1, 140});
    RadioButton18.setCaption(QStringLiteral("Waiting"));
    RadioButton19.setCaption(QStringLiteral("Completed"));
    RadioButton18.setBounds(Margin, 268, 100, RowHeight);
    RadioButton19.setBounds(Margin + 108, 268, 110, RowHeight);
    RadioButton18.setChecked(true);
    Button599.setCaption(QStringLiteral("New"));
    Button598.setCaption(QStringLiteral("Close"));
    Button599.setBounds(583, 266, 90, ButtonHeight);
    Button598.setBounds(685, 266, 90, ButtonHeight);

    EventPanel.setCaptionApart(QStringLiteral("New Event"));
    EventPanel.setBounds(Margin, 300, 767, 183);
    EventPanel.hide();
    EventTitle.setCaption(EventPanel.caption());
    EventTitle.setBold(true);
    EventTitle.setBounds(Margin, 6, 200, RowHeight);
    EventVehicleCaption.setCaption(QStringLiteral("Vehicle"));
    EventCategoryCaption.setCaption(QStringLiteral("Category"));
    EventTaskCaption.setCaption(QStringLiteral("Task Manager"));
    fields({{&EventVehicleCaption, &EventVehicle}, {&EventCategoryCaption, &EventCategory},
            {&EventTaskCaption, &EventTaskNr}},
           Margin, 34, 96, 150);
    EventCategory.setItems(VehicleEventCategories());
    EventDescCaption.setCaption(QStringLiteral("Description"));
    EventDescCaption.setBounds(270, 34, 100, RowHeight);
    EventDesc.setBounds(370, 34, 280, 110);
    EventDesc.setWordWrap(true);
    EventCompleted.setBounds(Margin, 152, 640, RowHeight);
    EventId.setCaption(NewEventId);
    EventId.setBounds(270, 122, 60, RowHeight);
    EventId.hide();
    Button603.setCaption(QStringLiteral("Event Done"));
    Button602.setCaption(QStringLiteral("Cancel"));
    Button601.setCaption(QStringLiteral("Save"));
    Button603.hide();
    int top = 34;
    // Each button stands `ButtonHeight + Gap` below the one before. `Button603` keeps its place
    // while hidden, so showing it moves nothing.
    for (ui::Button* b : {&Button601, &Button602, &Button603}) {
        b->setBounds(665, top, 90, ButtonHeight);
        top += ButtonHeight + Gap;
    }
}

// The handlers capture `this`, so the object must stay where it was built for as long as its
// controls can fire.
void VehicleEventLog::bind()
{
    Button599.onClick = [this] { Button599Click(); };
    // The bool reference is left untouched, so this handler never refuses a selection.
    sg209.onSelectCell = [this](int col, int row, bool&) { sg209SelectCell(col, row); };
    Button601.onClick = [this] { Button601Click(); };
    Button603.onClick = [this] { Button603Click(); };
    Button602.onClick = [this] { Button602Click(); };
    Button598.onClick = [this] { Button598Click(); };
    RadioButton18.onClick = [this] { RadioButton18Click(); };
    RadioButton19.onClick = [this] { RadioButton19Click(); };
}

// A filled list is kept, so opening one event after another does not repeat the query. With only
// one or two unsold vehicles the list stays under the limit and is read again each time.
void VehicleEventLog::loadEventVehicles()
{
    if (EventVehicle.count() >= EventVehicleListed)
        return;
    data::Query q(m_form.db(),
                  QStringLiteral("SELECT RegNr FROM vehicle WHERE COALESCE(vehsold, '') = '' ORDER BY RegNr"));
    q.open();
    QStringList regs;
    for (data::Query& r : q.rows())
        regs << r.field("RegNr").asString();
    EventVehicle.setItems(regs);
}

// Resets the view and reads the list afresh, which is why Save and Event Done end with it: a new
// event appears and a completed one drops out. The rows come by rising `tranid`, unlike the
// newest-first order of listEventLog.
void VehicleEventLog::open()
{
    touch();
    Panel176.show();
    Panel176.bringToFront();
    EventPanel.hide();
    // The list shows the waiting events, whichever filter was chosen before.
    RadioButton18.setChecked(true);
    GridListFill fill(sg209, eventLogHeader());
    data::Query q(m_form.db(), QStringLiteral(
        "SELECT tranid, vehreg, `user`, `date`, categ, refnr, tmref FROM vehlog "
        "WHERE whoconf IS NULL OR whoconf = '' ORDER BY tranid"));
    q.open();
    const shell::FormatSettings& format = m_form.login.aformat;
    // The cells must follow `eventLogHeader`, with `tranid` in sixth place where sg209SelectCell
    // looks for it. A null date becomes an empty cell and never reaches the formatter.
    for (data::Query& r : q.rows())
        fill.add(ui::gridRow(r.field("vehreg").asString(), r.field("user").asString(),
                             r.field("date").isNull() ? QString() : format.dateTimeText(r.field("date")),
                             r.field("categ").asString(), r.field("refnr").asString(), r.field("tranid").asString(),
                             r.field("tmref").asString()));
}

// Puts the panel into its new-event state whatever was open before. Resetting `EventId` is the
// step that matters: with an old id left there, Save would overwrite that event.
void VehicleEventLog::Button599Click()
{
    touch();
    loadEventVehicles();
    EventPanel.show();
    EventPanel.bringToFront();
    EventVehicle.setText(QString());
    EventCategory.setText(QString());
    EventTaskNr.setText(QString());
    EventDesc.clear();
    EventId.setCaption(NewEventId);
    EventCompleted.setCaption(QString());
    Button603.hide();
}

// Reads the event again from the database, because the list has no description and may be older
// than the row. The heading row, a row out of range and a row without an id open nothing.
void VehicleEventLog::sg209SelectCell(int, int row)
{
    touch();
    EventDesc.clear();
    const QString id = row > 0 && row < sg209.rowCount() ? sg209.cell(EventIdColumn, row) : QString();
    if (id.isEmpty())
        return;
    data::Query q(m_form.db(), QStringLiteral(
        "SELECT tranid, vehreg, categ, tmref, desc1, whoconf, whenconf FROM vehlog WHERE tranid = :id"));
    q.bind("id", id);
    q.open();
    // The event may have gone since the list was filled.
    if (q.eof())
        return;
    loadEventVehicles();
    EventPanel.show();
    EventPanel.bringToFront();
    EventVehicle.setText(q.field("vehreg").asString());
    EventCategory.setText(q.field("categ").asString());
    EventTaskNr.setText(q.field("tmref").asString());
    EventDesc.setText(q.field("desc1").asString());
    // From here on Save and Event Done act on this id.
    EventId.setCaption(q.field("tranid").asString());

    const QString who = q.field("whoconf").asString();
    // The same six-character limit as in CompleteVehicleEvent, so the button is offered where the
    // update can take effect. Button603Click tests the right again by itself.
    if (who.size() < CompletionNameLength) {
        EventCompleted.setCaption(QString());
        Button603.setVisible(shell::SecurePosition(m_form.login.SecureString, CompleteEventsRight));
    } else {
        EventCompleted.setCaption(QStringLiteral("Completed : ") + who + QLatin1Char(' ') +
                                  m_form.login.aformat.dateTimeText(q.field("whenconf")));
        Button603.hide();
    }
}

// `EventId` decides whether a new event is inserted or the open one updated. An early return
// leaves the panel open with what was typed.
void VehicleEventLog::Button601Click()
{
    touch();
    const QString description = EventDesc.text();
    if (description.size() <= EventDescriptionLength)
        return;
    if (EventId.caption() == NewEventId) {
        // A new event needs a vehicle and a category selected from the lists. The update below has
        // no such test, so an event of a vehicle sold since, which loadEventVehicles leaves out,
        // can still be saved.
        if (EventVehicle.itemIndex() < 0 || EventCategory.itemIndex() < 0)
            return;
        // The braces fill `NewVehicleEvent` by position. All five fields are QString, so two in
        // the wrong order would still compile.
        InsertVehicleEvent(m_form.db(),
                           {EventVehicle.text(), EventCategory.text(), description, EventTaskNr.text(),
                            m_form.login.UserName},
                           m_form.desktop().clock().now().date().year());
    } else {
        // `refnr`, `whoconf` and `whenconf` are not set here, so an edit keeps the reference and
        // any completion, while `user` and `date` become those of the latest save.
        data::Query up(m_form.db(), QStringLiteral(
            "UPDATE vehlog SET vehreg = :reg, `user` = :user, `date` = NOW(), categ = :categ, desc1 = :desc, "
            "tmref = :task WHERE tranid = :id"));
        up.bind("reg", EventVehicle.text())
            .bind("user", m_form.login.UserName)
            .bind("categ", EventCategory.text())
            .bind("desc", description)
            .bind("task", EventTaskNr.text())
            .bind("id", EventId.caption());
        up.execSql();
    }
    EventPanel.hide();
    open();
}

// The description and task number go in as they stand in the boxes, so completing also saves
// changes to these two; a changed vehicle or category is not written.
void VehicleEventLog::Button603Click()
{
    touch();
    if (!shell::SecurePosition(m_form.login.SecureString, CompleteEventsRight))
        return;
    bool ok = false;
    // The "0" of a new event, or a caption that is no number, completes nothing; the panel still
    // closes and the list is still read again.
    const qint64 id = EventId.caption().toLongLong(&ok);
    // Completed meanwhile on another workstation: its completion stands, and the list shows it gone.
    if (ok && id > 0)
        CompleteVehicleEvent(m_form.db(), id, m_form.login.UserName, EventDesc.text(), EventTaskNr.text());
    EventPanel.hide();
    open();
}

// Drops what was typed without touching the list. `EventId` may keep its old value, since both
// ways back into the panel set it again.
void VehicleEventLog::Button602Click()
{
    touch();
    EventPanel.hide();
}

void VehicleEventLog::Button598Click()
{
    touch();
    EventPanel.hide();
    Panel176.hide();
}

// One query serves both filters, with the waiting condition put in as it stands or negated.
// `EventPanel` is left alone, so a half-typed event survives a change of filter.
void VehicleEventLog::listEventLog(bool completed)
{
    // Choosing a filter is no operator action for the idle counter.
    sg209.setColWidth(EventIdColumn, -1);
    GridListFill fill(sg209, EventLogHeadings);
    const QString waiting = QStringLiteral("(whoconf IS NULL OR whoconf = '')");
    // A null `whoconf` makes the condition true through IS NULL, so its negation is false and not
    // null: each event falls in exactly one of the two lists. `tranid` settles the order of events
    // with the same time.
    data::Query q(m_form.db(), QStringLiteral("SELECT tranid, vehreg, `user`, `date`, categ, refnr FROM vehlog "
                                              "WHERE %1 ORDER BY `date` DESC, tranid DESC")
                                   .arg(completed ? QStringLiteral("NOT ") + waiting : waiting));
    q.open();
    const shell::FormatSettings& format = m_form.login.aformat;
    // The id goes sixth here as well, so a row can be opened whichever method filled the list.
    for (data::Query& r : q.rows())
        fill.add(ui::gridRow(r.field("vehreg").asString(), r.field("user").asString(),
                             r.field("date").isNull() ? QString() : format.dateTimeText(r.field("date")),
                             r.field("categ").asString(), r.field("refnr").asString(), r.field("tranid").asString(), QString()));
}

void VehicleEventLog::RadioButton18Click() { listEventLog(false); }

void VehicleEventLog::RadioButton19Click() { listEventLog(true); }

} // namespace fleet
