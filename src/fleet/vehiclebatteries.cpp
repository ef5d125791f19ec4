// The Battery tab of the vehicle record: the test panel that records a test
// or a replacement with the next test date, the charge panel, the water
// checks and the tab's own Update.

#include "app/rights.h"
#include "data/auditrow.h"
#include "data/data.h"
#include "fleet/fleetdates.h"
#include "fleet/gridlist.h"
#include "fleet/recordtablayout.h"
#include "fleet/vehiclebattery.h"
#include "fleet/vehiclerecordrow.h"
#include "platform/clock.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/layout.h"

#include <initializer_list>
#include <memory>
#include <utility>

namespace fleet {

namespace {

// Rows inside the two pop-up panels sit this far apart, leaving a gap of 4 between boxes. The tab
// sheet itself is spaced by the recordtab Pitch instead.
constexpr int BatteryRow = ui::layout::RowHeight, BatteryPitch = BatteryRow + 4;
/** Right 85 "Check Battery": the tab's "Test" and "Update". */
constexpr int BatteryRight = 85;
/** A volt reading, and a battery or order number of a replacement, are taken from this many characters. */
constexpr int BatteryBoxLength = 2;
/** A load reading this long or longer is taken only after the vehicle stood for four hours. */
constexpr int LoadReadingLength = 3;

// These codes are text in vehevent.vehwhat. The query in fillBatteryList spells the same four out
// again, so a code added or changed here has to be changed there too, or its rows drop out of the
// list.
const QString BatteryTestEvent = QStringLiteral("2"), BatteryReplacedEvent = QStringLiteral("3"),
              BatteryWaterEvent = QStringLiteral("10"), BatteryChargedEvent = QStringLiteral("21");

// Used for rows appended straight after a save: 5 March 2024 becomes 05/03/2024. The capital MM
// matters, as Qt reads lower-case mm as minutes.
QString batteryListDay(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

/** A charge's end as an edit stores it: to the minute. */
QDateTime toTheMinute(const QDateTime& t) { return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute())); }

/** The key column of the list, and the column whose text tells whether a row opens. */
constexpr int BatteryKey = 6, BatteryVolt = 2;

} // namespace

// The click handlers take the registration from m_registration and the vehicle's row id from
// m_vehicleId at the moment of the click, not from the record given to load. Both must therefore
// name the same vehicle whenever a button is pressed.
VehicleBatteryTab::VehicleBatteryTab(shell::TForm1& form, ui::TabSheet& sheet, ui::Panel& record,
                                     const ui::Edit& registration,
                                     const ui::Label& vehicleId, VehicleRecord& opened)
    : VehicleRecordTab(form, opened)
    , m_sheet(sheet)
    , m_record(record)
    , m_registration(registration)
    , m_vehicleId(vehicleId)
{
    layOut();
    bind();
}

// Puts a vehicle's stored values into the tab and resets what was typed for the previous one. The
// battery number goes to both the tab and the test panel, but Button252Click empties the panel's
// copy on opening, while the order number from the record stays.
void VehicleBatteryTab::load(const VehicleRecord& r)
{
    Edit449.setText(QString());
    recordtab::PutDay(dt68, today());
    CheckBox24.setChecked(false);
    Edit472.setText(r.batnr);
    recordtab::PutDate(dt105, r.batwarex);
    Edit450.setText(r.batnr);
    Edit473.setText(r.batord);
    Memo5.setText(r.battcomm);

}

// With reload false, the "Hydro" column shows what is stored; the refills after a save pass true
// and show a word for tests and replacements.
void VehicleBatteryTab::fillLists(const QString& registration) { fillBatteryList(registration, false); }

void VehicleBatteryTab::layOut()
{
    using namespace recordtab;
    const auto caption = Caption;
    const auto buttons = Buttons;
    constexpr int FieldsLeft = 430;
    sg38.setBounds(4, 4, 420, GridHeight);
    // Column positions count from 0: the one given -1 is number 6, where fillBatteryList puts the
    // tranid. Moving a column means changing BatteryKey and BatteryVolt as well.
    ShapeGrid(sg38, 8, {70, 70, 50, 50, 50, 50, -1, 60});
    Place(m_captions, m_sheet, {{"Battery Nr ", &Edit472}, {"Warrantee Expire", &dt105}}, FieldsLeft, 4, 110, 130, 2);
    caption(CheckBox458, "Battery water checked", FieldsLeft, 4 + 2 * Pitch, 170);
    caption(CheckBox459, "Battery water topped up", FieldsLeft, 4 + 3 * Pitch, 170);
    // One date serves both water boxes. It starts 174 to the right, just past the 170 wide check
    // box and a gap of 4.
    dt208.setBounds(FieldsLeft + 174, 4 + 2 * Pitch, 110, Row);
    Button342.setCaption(QStringLiteral("Update"));
    Button342.setBounds(FieldsLeft + 174, 4 + 3 * Pitch, 110, ButtonHeight);
    buttons({{&Button348, "Charge"}, {&Button252, "Test"}, {&Button73, "Update"}}, FieldsLeft, 4 + 5 * Pitch);

    // "Battery Test": the test on the left, a replacement on the right, the
    // six cells and the comments across below them.
    recordtab::RecordPanel(Panel106, Panel106Title, "Battery Test", 40, 40, 704, 390);
    // Both columns start at Top. The first box uses y as it is, and each later call raises y by
    // BatteryPitch within its own argument, so inserting a line pushes down those after it.
    constexpr int Top = 40, Right = 372;
    int y = Top;
    recordtab::CaptionedBox(m_captions, Panel106, "New Test Date", dt68, 12, y, 150, 150);
    recordtab::CaptionedBox(m_captions, Panel106, "Result Volt", Edit449, 12, y += BatteryPitch, 150, 150);
    recordtab::CaptionedBox(m_captions, Panel106, "Result Load", Edit490, 12, y += BatteryPitch, 150, 150);
    CheckBox457.setCaption(QStringLiteral("Vehicle has been standing for 4 hours."));
    CheckBox457.setBounds(12, y += BatteryPitch, 330, BatteryRow);
    recordtab::CaptionedBox(m_captions, Panel106, "Test pass / fail", ComboBox214, 12, y += BatteryPitch, 150, 150);
    ComboBox214.setStyle(ui::ComboBox::Style::DropDownList);
    ComboBox214.setItems({QStringLiteral("Pass"), QStringLiteral("Fail")});
    recordtab::CaptionedBox(m_captions, Panel106, "Ir Nr", Edit666, 12, y += BatteryPitch, 150, 150);
    y = Top;
    CheckBox24.setCaption(QStringLiteral("Battery replaced"));
    CheckBox24.setBounds(Right, y, 200, BatteryRow);
    recordtab::CaptionedBox(m_captions, Panel106, "Battery Nr", Edit450, Right, y += BatteryPitch, 150, 150);
    recordtab::CaptionedBox(m_captions, Panel106, "Order Nr", Edit473, Right, y += BatteryPitch, 150, 150);
    recordtab::CaptionedBox(m_captions, Panel106, "Warrantee Expire", dt108, Right, y += BatteryPitch, 150, 150);
    recordtab::CaptionedBox(m_captions, Panel106, "Price", Edit486, Right, y += BatteryPitch, 150, 150);
    recordtab::CaptionedBox(m_captions, Panel106, "Make", Edit538, Right, y += BatteryPitch, 150, 150);
    recordtab::CaptionedBox(m_captions, Panel106, "Model", Edit539, Right, y += BatteryPitch, 150, 150);
    // At this point y is the last row of the right column, which has seven rows against the left's
    // six, so the cells below clear both columns.
    y += BatteryPitch + 8;
    // The readings run from full to flat, an empty item after 1.26 and 1.18.
    const QStringList readings = {QStringLiteral("1.30"), QStringLiteral("1.28"), QStringLiteral("1.26"), QString(),
                                  QStringLiteral("1.24"), QStringLiteral("1.22"), QStringLiteral("1.20"),
                                  QStringLiteral("1.18"), QString(),             QStringLiteral("1.16"),
                                  QStringLiteral("1.14"), QStringLiteral("1.12"), QStringLiteral("1.10")};
    recordtab::CaptionedBox(m_captions, Panel106, "Result Hydro", ComboBox183, 12, y, 150, 70);
    // CaptionedBox has already placed the first cell for the sake of its caption; the loop sets
    // its bounds again with the others. The cells start at 166 and step by 76, so the sixth runs
    // from 546 to 616.
    int x = 12 + 154;
    for (ui::ComboBox* cell : {&ComboBox183, &ComboBox184, &ComboBox185, &ComboBox186, &ComboBox187, &ComboBox188}) {
        cell->setStyle(ui::ComboBox::Style::DropDownList);
        cell->setItems(readings);
        cell->setBounds(x, y, 70, BatteryRow);
        x += 76;
    }
    y += BatteryPitch + 4;
    auto comments = std::make_unique<ui::Label>(Panel106, QString());
    comments->setCaption(QStringLiteral("Comments"));
    comments->setBounds(12, y + 3, 150, BatteryRow - 3);
    // The label must be handed to m_captions, which keeps it alive. Held by the local pointer
    // alone, it would be destroyed when layOut returns.
    m_captions.push_back(std::move(comments));
    Memo5.setBounds(166, y, 524, 64);
    // The 390 repeats the panel height given to RecordPanel above, keeping the buttons 40 above
    // the bottom edge. Change both together.
    recordtab::Buttons({{&Button251, "Save"}, {&Button250, "Close"}}, 12, 390 - 40);

    // "Battery Charge": start and end, each a date and a time of day.
    recordtab::RecordPanel(Panel158, Panel158Title, "Battery Charge", 180, 90, 420, 230);
    y = Top;
    recordtab::CaptionedBox(m_captions, Panel158, "Start Time", dt203, 12, y, 150, 120);
    dt204.setMode(ui::DateTimePicker::Mode::Time);
    dt204.setBounds(290, y, 110, BatteryRow);
    recordtab::CaptionedBox(m_captions, Panel158, "End Time", dt205, 12, y += BatteryPitch, 150, 120);
    dt206.setMode(ui::DateTimePicker::Mode::Time);
    dt206.setBounds(290, y, 110, BatteryRow);
    recordtab::CaptionedBox(m_captions, Panel158, "Volt Meter before", Edit662, 12, y += BatteryPitch, 150, 120);
    recordtab::CaptionedBox(m_captions, Panel158, "Volt Meter Next day", Edit665, 12, y += BatteryPitch, 150, 120);
    // This hidden label holds state rather than text for the user: the tranid of the charge being
    // edited, or nothing for a new one. Button500Click chooses between insert and update by it.
    Label2369.setBounds(330, 10, 70, BatteryRow - 3);
    Label2369.hide();
    recordtab::Buttons({{&Button500, "Save"}, {&Button501, "Cancel"}}, 12, 230 - 40);
}

void VehicleBatteryTab::bind()
{
    sg38.onSelectCell = [this](int col, int row, bool&) { sg38SelectCell(col, row); };
    Button252.onClick = [this] { Button252Click(); };
    Button251.onClick = [this] { Button251Click(); };
    Button250.onClick = [this] { Button250Click(); };
    Button348.onClick = [this] { Button348Click(); };
    Button500.onClick = [this] { Button500Click(); };
    Button501.onClick = [this] { Button501Click(); };
    Button342.onClick = [this] { Button342Click(); };
    Button73.onClick = [this] { Button73Click(); };
}

// Rereads the vehicle's battery events, oldest tranid first. The result columns change meaning
// with vehwhat: vehres2 is the hydro readings of a test, the make of a replacement and the volts
// before a charge; vehres3 is the load, the model and the volts next day.
void VehicleBatteryTab::fillBatteryList(const QString& registration, bool reload)
{
    data::Query q(m_form.db(), QStringLiteral(
        "SELECT * FROM vehevent WHERE vehreg = :reg AND vehwhat IN ('2', '3', '10', '21') ORDER BY tranid"));
    q.bind("reg", registration);
    q.open();
    GridListFill fill(sg38, {QStringLiteral("Date"), QStringLiteral("User"), QStringLiteral("Volt"),
                             QStringLiteral("Hydro"), QStringLiteral("Load"), QStringLiteral("Amount"), QString(),
                             QStringLiteral("Pass/Fail")});
    auto s = [](data::Query& r, const char* col) { return r.field(col).asString(); };
    for (data::Query& r : q.rows()) {
        // A test stored as "1.28 1.26" and so on shows those readings on the first fill and "Test"
        // on a reload. A replacement shows its make first, then "Replace". Water checks and
        // charges look the same either way.
        QString hydro = s(r, "vehres2");
        if (reload && s(r, "vehwhat") == BatteryTestEvent)
            hydro = QStringLiteral("Test");
        else if (reload && s(r, "vehwhat") == BatteryReplacedEvent)
            hydro = QStringLiteral("Replace");
        // The cells must keep the order of the headings. sg38SelectCell depends on vehres being at
        // BatteryVolt and tranid at BatteryKey.
        fill.add(ui::gridRow(GridListDate(r.field("vehwhen")), s(r, "vehuser"), s(r, "vehres"), hydro, s(r, "vehres3"),
                             s(r, "veham"), s(r, "tranid"), s(r, "battpass")));
    }
}

void VehicleBatteryTab::Button252Click()
{
    touch();
    // Without the right, the click ends before a box is cleared, so the panel stays as it was.
    if (!shell::SecurePosition(m_form.login.SecureString, BatteryRight))
        return;
    for (ui::Edit* e : {&Edit450, &Edit486, &Edit490, &Edit538, &Edit539, &Edit666})
        e->setText(QString());
    for (ui::ComboBox* c :
         {&ComboBox183, &ComboBox184, &ComboBox185, &ComboBox186, &ComboBox187, &ComboBox188, &ComboBox214})
        c->setText(QString());
    // The warranty is proposed as one year from today. addYears falls back to the last valid day,
    // so 29 February 2024 gives 28 February 2025.
    dt108.setDateTime(QDateTime(today().addYears(1), QTime(0, 0)));
    Panel106.show();
    Panel106.bringToFront();
}

// Saves either a test or a replacement, as the "Battery replaced" tick decides. Each writes an
// event, adds a list row, moves the next test date on and updates the vehicle.
void VehicleBatteryTab::Button251Click()
{
    touch();
    const QString& user = m_form.login.UserName;
    const QString reg = m_registration.text(), volt = Edit449.text(), load = Edit490.text();
    const QDate now = today();
    // The length of the text is checked, not its value. An empty load passes; "250" passes with
    // the four-hour box ticked and fails without it; "99" fails either way.
    const bool loadTaken = load.isEmpty() || (load.size() >= LoadReadingLength && CheckBox457.checked());
    // Because this needs CheckBox24 clear and a replacement needs it ticked, the two can't both be
    // true. A volt reading of "12" is long enough, "9" is not.
    const bool test = volt.size() >= BatteryBoxLength && !CheckBox24.checked() && loadTaken;
    const bool replacement =
        CheckBox24.checked() && Edit450.text().size() >= BatteryBoxLength && Edit473.text().size() >= BatteryBoxLength;

    if (test) {
        data::WriteAuditRow(m_form.db(), {user, m_form.login.mymac, QString()},
                            QStringLiteral("Vehicle battery test ") + reg);
        // Empty cells are joined too, so the text has five separators however many cells were
        // filled. With just the first set to 1.28, it is "1.28" followed by five blanks.
        QStringList cells;
        for (const ui::ComboBox* c : {&ComboBox183, &ComboBox184, &ComboBox185, &ComboBox186, &ComboBox187, &ComboBox188})
            cells << c->text();
        // Here nowdate is the database's own time, whereas a replacement binds this program's
        // current date.
        data::Query ev(m_form.db(), QStringLiteral(
            "INSERT INTO vehevent (vehreg, vehwhat, vehwhen, vehuser, nowdate, vehres, vehres2, vehres3, battpass, irnr) "
            "VALUES (:reg, :what, :when, :user, current_timestamp, :volt, :hydro, :load, :passed, :ir)"));
        ev.bind("reg", reg)
            .bind("what", BatteryTestEvent)
            .bind("when", dt68.date())
            .bind("user", user)
            .bind("volt", volt)
            .bind("hydro", cells.join(QLatin1Char(' ')))
            .bind("load", load)
            .bind("passed", ComboBox214.text())
            .bind("ir", Edit666.text());
        ev.execSql();
        AddToGridList(sg38, {batteryListDay(now), user, volt, QStringLiteral("Test")});
        // This must follow the insert, which stores the date as entered, and come before the
        // update, which stores the moved date as nextbat.
        dt68.setDate(NextCheckDate(dt68.date()));
        Panel106.hide();
        // The comments are saved along with a test; the replacement branch leaves battcomm alone.
        data::Query up(m_form.db(), QStringLiteral(
            "UPDATE vehicle SET nextbat = :next, battcomm = :comments WHERE tranid = :id"));
        up.bind("next", dt68.date()).bind("comments", Memo5.text()).bind("id", m_vehicleId.caption());
        up.execSql();
    } else if (replacement) {
        data::Query ev(m_form.db(), QStringLiteral(
            "INSERT INTO vehevent (vehreg, vehwhat, vehwhen, vehuser, nowdate, vehres, veham, vehres2, vehres3) "
            "VALUES (:reg, :what, :when, :user, :today, :volt, :price, :make, :model)"));
        ev.bind("reg", reg)
            .bind("what", BatteryReplacedEvent)
            .bind("when", dt108.date())
            .bind("user", user)
            .bind("today", now)
            .bind("volt", volt)
            .bind("price", Edit486.text())
            .bind("make", Edit538.text())
            .bind("model", Edit539.text());
        ev.execSql();
        AddToGridList(sg38, {batteryListDay(now), user, volt, QStringLiteral("Replace")});
        dt68.setDate(NextCheckDate(dt68.date()));
        // A warranty running past today clears the three expiry marks in the same update.
        const bool underWarranty = now < dt108.date();
        // The comparison is strict: on 10 May, a warranty to 11 May clears the marks and one to 10
        // May does not. Both statements use the same four parameters, so one chain of binds serves
        // either.
        data::Query up(m_form.db(), underWarranty
                                        ? QStringLiteral("UPDATE vehicle SET nextbat = :next, batnr = :nr, "
                                                         "batwarex = :warranty, batex3 = NULL, batex1 = NULL, "
                                                         "batex0 = NULL WHERE tranid = :id")
                                        : QStringLiteral("UPDATE vehicle SET nextbat = :next, batnr = :nr, "
                                                         "batwarex = :warranty WHERE tranid = :id"));
        up.bind("next", dt68.date())
            .bind("nr", Edit450.text())
            .bind("warranty", dt108.date())
            .bind("id", m_vehicleId.caption());
        up.execSql();
        // The tab's own boxes take over the new warranty and number. Otherwise a later "Update"
        // through Button73Click would write the old battery's values back.
        dt105.setDateTime(QDateTime(dt108.date(), QTime(0, 0)));
        Edit472.setText(Edit450.text());
        Panel106.hide();
    }
    // Neither: nothing written, the panel stays open.
}

// Closes without writing and without resetting boxes. Button252Click clears most of them on the
// next opening, but text typed into Memo5 stays until a record is loaded.
void VehicleBatteryTab::Button250Click()
{
    touch();
    Panel106.hide();
}

void VehicleBatteryTab::Button348Click()
{
    touch();
    // Emptying the id makes the next Save insert a new charge, even if an existing one was open
    // before.
    Label2369.setCaption(QString());
    Edit662.setText(QString());
    Edit665.setText(QString());
    const QDateTime now = m_form.desktop().clock().now();
    // Rebuilding the time drops the milliseconds: 14:05:09.730 becomes 14:05:09. All four pickers
    // get this one moment, so start and end are equal until changed.
    const QDateTime stamp(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
    for (ui::DateTimePicker* d : {&dt203, &dt204, &dt205, &dt206})
        d->setDateTime(stamp);
    Panel158.show();
    Panel158.bringToFront();
}

void VehicleBatteryTab::Button500Click()
{
    touch();
    // Each moment is joined from two pickers: the day from the first and the time from the second.
    // The time held by dt203 and the day held by dt204 are ignored.
    const QDateTime start(dt203.date(), dt204.time()), end(dt205.date(), dt206.time());
    const QString id = Label2369.caption(), reg = m_registration.text();
    if (id.isEmpty()) {
        // The word 'Charged' in vehres is what sg38SelectCell looks for to open a row. Changing it
        // here alone would leave new charges that can't be opened.
        data::Query ins(m_form.db(), QStringLiteral(
            "INSERT INTO vehevent (vehreg, vehwhat, vehwhen, vehwhen2, vehuser, nowdate, vehres, vehres2, vehres3) "
            "VALUES (:reg, :what, :start, :end, :user, current_timestamp, 'Charged', :before, :after)"));
        ins.bind("reg", reg)
            .bind("what", BatteryChargedEvent)
            .bind("start", start)
            .bind("end", end)
            .bind("user", m_form.login.UserName)
            .bind("before", Edit662.text())
            .bind("after", Edit665.text());
        ins.execSql();
        // The vehicle's last charge is set only when a charge is first recorded.
        data::Query up(m_form.db(), QStringLiteral(
            "UPDATE vehicle SET batchargedate = :end, batchargeuser = :user WHERE tranid = :id"));
        up.bind("end", end).bind("user", m_form.login.UserName).bind("id", m_vehicleId.caption());
        up.execSql();
    } else if (GridListKey(id)) {
        // The registration and event code in the condition limit the edit to a charge of the
        // vehicle now on the tab, even if the id belongs to another row.
        data::Query up(m_form.db(), QStringLiteral(
            "UPDATE vehevent SET vehwhen = :start, vehwhen2 = :end, vehres2 = :before, vehres3 = :after "
            "WHERE tranid = :id AND vehreg = :reg AND vehwhat = :what"));
        up.bind("start", start)
            .bind("end", toTheMinute(end))
            .bind("before", Edit662.text())
            .bind("after", Edit665.text())
            .bind("id", id)
            .bind("reg", reg)
            .bind("what", BatteryChargedEvent);
        up.execSql();
    }
    Panel158.hide();
    // Reading the list again, rather than appending a row, gives a new charge its tranid in the
    // key column, so it can be opened at once.
    fillBatteryList(reg, true);
}

// The id of an opened charge stays in Label2369, which does no harm to a later entry: both ways of
// opening the panel set the label afresh.
void VehicleBatteryTab::Button501Click()
{
    touch();
    Panel158.hide();
}

void VehicleBatteryTab::Button342Click()
{
    touch();
    const std::pair<ui::CheckBox*, const char*> checks[] = {{&CheckBox458, "Water Checked"},
                                                            {&CheckBox459, "Water Topped up"}};
    // Each ticked box becomes an event of its own, so ticking both stores two rows with the same
    // date. With neither ticked, nothing is inserted and the list is just read again.
    for (auto [box, result] : checks) {
        if (!box->checked())
            continue;
        data::Query ins(m_form.db(), QStringLiteral(
            "INSERT INTO vehevent (vehreg, vehwhat, vehwhen, vehuser, nowdate, vehres) "
            "VALUES (:reg, :what, :when, :user, :today, :result)"));
        ins.bind("reg", m_registration.text())
            .bind("what", BatteryWaterEvent)
            .bind("when", dt208.date())
            .bind("user", m_form.login.UserName)
            .bind("today", today())
            .bind("result", QString::fromLatin1(result));
        ins.execSql();
    }
    // Clearing the ticks keeps a second press from recording the same checks again.
    CheckBox458.setChecked(false);
    CheckBox459.setChecked(false);
    fillBatteryList(m_registration.text(), true);
}

// Corrects the battery number and warranty date on the vehicle itself. No event is recorded, and
// the next test date stays as it is.
void VehicleBatteryTab::Button73Click()
{
    touch();
    if (!shell::SecurePosition(m_form.login.SecureString, BatteryRight))
        return;
    data::Query up(m_form.db(), QStringLiteral("UPDATE vehicle SET batnr = :nr, batwarex = :warranty WHERE tranid = :id"));
    up.bind("nr", Edit472.text()).bind("warranty", dt105.date()).bind("id", m_vehicleId.caption());
    up.execSql();
}


// The column is ignored, so a click on any cell of a charge's row opens it.
void VehicleBatteryTab::sg38SelectCell(int, int row)
{
    touch();
    // Only a charge opens: a test's row shows its reading under "Volt".
    if (sg38.cell(BatteryVolt, row) != QLatin1String("Charged"))
        return;
    const std::unique_ptr<data::Query> e = recordtab::OpenedEvent(m_form.db(), sg38, BatteryKey, row);
    if (!e)
        return;
    recordtab::InFront(Panel158);
    // From here on, Save updates this event instead of inserting one.
    Label2369.setCaption(e->field("tranid").asString());
    // The reverse of the joining in Button500Click: each stored moment is spread over its date
    // picker and its time picker.
    recordtab::PutMoment(dt203, dt204, e->field("vehwhen"));
    recordtab::PutMoment(dt205, dt206, e->field("vehwhen2"));
    Edit662.setText(e->field("vehres2").asString());
    Edit665.setText(e->field("vehres3").asString());
}

} // namespace fleet
