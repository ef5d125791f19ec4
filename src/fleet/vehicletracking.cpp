// The Netstar tab of the vehicle record: the tracking contract, the one-time
// record of the debit order change, the unit replacements (code "1") and the
// unit tests (code "111"), each new or edited from its list row.

#include "app/rights.h"
#include "data/data.h"
#include "fleet/gridlist.h"
#include "fleet/recordtablayout.h"
#include "fleet/vehiclerecordrow.h"
#include "fleet/vehicletracking.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

namespace fleet {

namespace {

/** The key column of the list. */
constexpr int TrackingKey = 3;

/** Right 95 "Netstar Battery": the tab's "Update", "Replace Unit" and the replacement's "Save". */
constexpr int TrackingRight = 95;

// These are the values stored in `vehwhat`. The list query and `sg40SelectCell` spell the same
// codes as literals, so a change here has to be made there too.
const QString UnitReplacedEvent = QStringLiteral("1"), UnitTestEvent = QStringLiteral("111");

// The column names go into the SQL text itself, so they must stay constants of this file and never
// come from input.
struct StampColumns
{
    const char *who, *when;
    /** A stored name this long or longer counts as done. */
    int doneFrom;
};

// `ReRegistered` breaks out to the last return, which also serves any value outside the
// enumeration, so every path yields a usable set of columns.
StampColumns stampColumns(VehicleStamp stamp)
{
    switch (stamp) {
    case VehicleStamp::DebitOrderChanged:
        return {"netcontuser", "netcontdate", 6};
    case VehicleStamp::LogbookScanned:
        return {"logscanwho", "logscanwhen", 5};
    case VehicleStamp::ReRegistered:
        break;
    }
    return {"reregwho", "reregwhen", 5};
}

} // namespace

bool StampVehicle(data::Connection& db, VehicleStamp stamp, const QString& registration, const QString& user)
{
    const StampColumns c = stampColumns(stamp);
    // A column name cannot be bound as a parameter, so `arg` puts the names in and only the values
    // are bound. A null name counts as length 0. For the debit order the limit is 6: a stored name
    // of five characters is still overwritten, one of six stays.
    data::Query up(db, QStringLiteral("UPDATE vehicle SET %1 = :user, %2 = current_timestamp "
                                      "WHERE regnr = :reg AND CHAR_LENGTH(COALESCE(%1, '')) < :done")
                           .arg(QLatin1String(c.who), QLatin1String(c.when)));
    up.bind("user", user).bind("reg", registration).bind("done", c.doneFrom);
    // No row changed means either that the stamp was already there or that no row has this
    // registration; the caller cannot tell the two apart from the result.
    return up.execSql() > 0;
}

bool StampNewLogbook(data::Connection& db, const QString& vehicleId)
{
    // Without `COALESCE` a null `lrec` would make the comparison null and the row would be passed
    // over. The statement leaves `lrec` itself alone, so it has to run before "Y" is stored there;
    // afterwards it matches nothing.
    data::Query up(db, QStringLiteral(
        "UPDATE vehicle SET newlogrec = current_timestamp WHERE tranid = :id AND COALESCE(lrec, '') <> 'Y'"));
    up.bind("id", vehicleId);
    return up.execSql() > 0;
}

// The registration box and the id label are kept as references and read at each click, so they
// must outlive the tab and always name the vehicle now on screen.
VehicleTrackingTab::VehicleTrackingTab(shell::TForm1& form, ui::TabSheet& sheet, const ui::Edit& registration,
                                       const ui::Label& vehicleId, VehicleRecord& opened)
    : VehicleRecordTab(form, opened)
    , m_sheet(sheet)
    , m_registration(registration)
    , m_vehicleId(vehicleId)
{
    // The handlers are attached after the layout, so nothing set while laying out can reach them.
    layOut();
    bind();
}

void VehicleTrackingTab::layOut()
{
    using namespace recordtab;
    constexpr int TabRow = Row, TabPitch = Pitch, GridH = GridHeight;
    const auto caption = Caption;
    const auto buttons = Buttons;
    const auto panel = SheetPanel;
    sg40.setBounds(4, 4, 330, GridH);
    ShapeGrid(sg40, 4, {80, 110, 120});
    HideColumn(sg40, 3);
    Place(m_captions, m_sheet,
          {{"Netstar System :", &NetSys}, {"Contract Type", &ComboBox212}, {"Contract Start", &dt66},
                       {"Contract Expire", &NetExp}},
          344, 4, 110, 130, 4);
    ComboBox212.setStyle(ui::ComboBox::Style::DropDownList);
    ComboBox212.setItems({QStringLiteral("Month to month"), QStringLiteral("36 Months")});
    caption(CheckBox503, "Contract debit order changed on expire", 344, 4 + 4 * TabPitch, 260);
    // The label starts just right of the tick box: 344 + 260 wide + 4 gap = 608.
    Label2367.setBounds(608, 4 + 4 * TabPitch + 3, 144, TabRow - 3);
    buttons({{&Button505, "Test"}, {&Button258, "Replace Unit"}, {&Button70, "Update"}}, 344, 4 + 5 * TabPitch + 2);
    panel(Panel109, "Netstar Unit Replacement");
    Place(m_captions, Panel109, {{"Replace Unit", &dt120}, {"Order Nr", &Edit476}, {"IR Nr", &Edit664}}, 10, 10, 100,
          130, 3);
    caption(CheckBox397, "Unit has been replaced", 10, 10 + 3 * TabPitch, 220);
    Memo22.setBounds(270, 10, 300, 100);
    // This hidden label is state, not display: it holds the `tranid` of the event being edited,
    // and empty text makes Save insert a new one. `Label2398` does the same for the test panel.
    Label2366.setBounds(600, 10, 40, TabRow - 3);
    Label2366.hide();
    buttons({{&Button260, "Save"}, {&Button259, "Cancel"}}, 10, 120);
    panel(Panel159, "Netstar Test");
    Place(m_captions, Panel159, {{"Netstar Test :", &dt67}, {"Result", &ComboBox213}}, 10, 10, 100, 130, 2);
    ComboBox213.setStyle(ui::ComboBox::Style::DropDownList);
    // `Button507Click` checks a new test against these items, so changing them also changes which
    // results can be saved.
    ComboBox213.setItems({QStringLiteral("Pass"), QStringLiteral("Fail"), QStringLiteral("Unit Faulty")});
    Memo24.setBounds(270, 10, 300, 100);
    Label2398.setBounds(600, 10, 40, TabRow - 3);
    Label2398.hide();
    buttons({{&Button507, "Save"}, {&Button506, "Cancel"}}, 10, 120);
}

// The handlers capture this object by pointer, so it must stay at its address for as long as its
// controls can fire.
void VehicleTrackingTab::bind()
{
    sg40.onSelectCell = [this](int col, int row, bool&) { sg40SelectCell(col, row); };
    Button70.onClick = [this] { Button70Click(); };
    CheckBox503.onClick = [this] { CheckBox503Click(); };
    Button258.onClick = [this] { Button258Click(); };
    Button260.onClick = [this] { Button260Click(); };
    Button259.onClick = [this] { Button259Click(); };
    Button505.onClick = [this] { Button505Click(); };
    Button507.onClick = [this] { Button507Click(); };
    Button506.onClick = [this] { Button506Click(); };
}

void VehicleTrackingTab::Button70Click()
{
    touch();
    if (!shell::SecurePosition(m_form.login.SecureString, TrackingRight))
        return;
    saveChanged(m_vehicleId.caption());
}

void VehicleTrackingTab::load(const VehicleRecord& r)
{
    NetSys.setText(r.netsys);
    ComboBox212.setText(r.conttype);
    recordtab::PutDate(dt66, r.contend);
    recordtab::PutDate(NetExp, r.netexp);
    // The limit of six must agree with `doneFrom` for `DebitOrderChanged`. If they differed, the
    // box could be open for a stamp the update refuses, or locked for one it would still accept.
    if (r.netcontuser.size() < 6) {
        CheckBox503.setChecked(false);
        CheckBox503.setEnabled(true);
        Label2367.setCaption(QString());
    } else {
        // Disabled and captioned before the tick, so the tick records nothing.
        CheckBox503.setEnabled(false);
        const QDateTime& when = r.netcontdate;
        // The text has the same form that `CheckBox503Click` builds, so a stamp looks alike when
        // just made and when loaded. Being non-empty, it also blocks a second recording.
        Label2367.setCaption(r.netcontuser + QLatin1Char(' ') + when.toString(QStringLiteral("dd/MM/yyyy")) +
                             QLatin1Char(' ') + when.toString(QStringLiteral("hh:mm:ss")));
        CheckBox503.setChecked(true);
    }
    recordtab::PutDate(dt120, r.netbat);
    Edit476.setText(r.netbatord);
    CheckBox397.setChecked(VehicleRecord::flag(r.netbatcomp));
    recordtab::PutDay(dt67, today());
    ComboBox213.setText(QString());
}

// Only the contract boxes are handed back. The debit order stamp and the replacement columns are
// left out because their own handlers write them directly.
void VehicleTrackingTab::store(VehicleRecord& r) const
{
    r.netsys = NetSys.text();
    r.netexp = NetExp.date();
    r.conttype = ComboBox212.text();
    r.contend = dt66.date();
}

void VehicleTrackingTab::fillLists(const QString& registration)
{
    // Both event kinds share one list, in order of their keys. The key is selected last so that it
    // lands in hidden column 3, where `TrackingKey` looks for it; moving a column means changing
    // both.
    data::Query q(m_form.db(), QStringLiteral(
        "SELECT vehwhen, vehuser, vehres, tranid FROM vehevent WHERE vehreg = :reg AND vehwhat IN ('1', '111') "
        "ORDER BY tranid"));
    q.bind("reg", registration);
    q.open();
    GridListFill fill(sg40, {QStringLiteral("Date"), QStringLiteral("User"), QStringLiteral("Result"), QString()});
    for (data::Query& r : q.rows())
        fill.add(ui::gridRow(GridListDate(r.field("vehwhen")), r.field("vehuser").asString(),
                             r.field("vehres").asString(), r.field("tranid").asString()));
}

void VehicleTrackingTab::clearForNew()
{
    NetSys.setText(QString());
    recordtab::PutDay(NetExp, today());
}

void VehicleTrackingTab::CheckBox503Click()
{
    touch();
    // The record opener ticks a recorded change with the box disabled; only the operator's own tick records.
    if (!CheckBox503.enabled() || !CheckBox503.checked() || !Label2367.caption().isEmpty())
        return;
    const QString& user = m_form.login.UserName;
    // This workstation's clock serves only the caption; the stored time is the server's, so the
    // caption may differ slightly once the record is loaded again.
    const QDateTime now = m_form.desktop().clock().now();
    QString shown = user + QLatin1Char(' ') + now.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') +
                    now.toString(QStringLiteral("hh:mm:ss"));
    if (!StampVehicle(m_form.db(), VehicleStamp::DebitOrderChanged, m_registration.text(), user)) {
        // Another workstation recorded it first: its record is the one shown.
        data::Query q(m_form.db(), QStringLiteral(
            "SELECT netcontuser, netcontdate FROM vehicle WHERE regnr = :reg ORDER BY tranid LIMIT 1"));
        q.bind("reg", m_registration.text());
        q.open();
        if (!q.eof() && !q.field("netcontuser").asString().isEmpty()) {
            const QDateTime when = q.field("netcontdate").asDateTime();
            shown = q.field("netcontuser").asString() + QLatin1Char(' ') +
                    when.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') +
                    when.toString(QStringLiteral("hh:mm:ss"));
        }
    }
    // From here the disabled box and the filled label each turn away a further click, until `load`
    // sets them for the next record.
    CheckBox503.setEnabled(false);
    Label2367.setCaption(shown);
}

void VehicleTrackingTab::Button258Click()
{
    touch();
    if (!shell::SecurePosition(m_form.login.SecureString, TrackingRight))
        return;
    // Emptying the key makes the next Save insert; a key left from an opened list row would make
    // it edit that row instead.
    Label2366.setCaption(QString());
    Panel109.show();
    Panel109.bringToFront();
}

void VehicleTrackingTab::Button260Click()
{
    touch();
    if (!shell::SecurePosition(m_form.login.SecureString, TrackingRight))
        return;
    // The same letter goes to `netbatcomp` on the vehicle and to `servtyp` on the event.
    // `sg40SelectCell` ticks the box again only for exactly "Y".
    const QString replaced = CheckBox397.checked() ? QStringLiteral("Y") : QStringLiteral("N");
    const QString id = Label2366.caption(), reg = m_registration.text();
    // A new replacement marks the vehicle row, found by its `tranid`, and adds an event under the
    // registration. An edit changes the event alone, and a key that `GridListKey` refuses writes
    // nothing.
    if (id.isEmpty()) {
        data::Query up(m_form.db(), QStringLiteral(
            "UPDATE vehicle SET netbatcomp = :replaced, netbatdone = :user, netbatwhen = current_timestamp "
            "WHERE tranid = :id"));
        up.bind("replaced", replaced).bind("user", m_form.login.UserName).bind("id", m_vehicleId.caption());
        up.execSql();
        // `vehwhen` takes the date chosen in the panel, while `nowdate` records when the row was
        // entered. The fixed "Replaced" is what the list shows under Result.
        data::Query ins(m_form.db(), QStringLiteral(
            "INSERT INTO vehevent (vehreg, vehwhat, vehwhen, vehuser, nowdate, vehres, servcom, irnr, ordnr, servtyp) "
            "VALUES (:reg, :what, :when, :user, current_timestamp, 'Replaced', :notes, :ir, :order, :replaced)"));
        ins.bind("reg", reg)
            .bind("what", UnitReplacedEvent)
            .bind("when", dt120.date())
            .bind("user", m_form.login.UserName)
            .bind("notes", Memo22.text())
            .bind("ir", Edit664.text())
            .bind("order", Edit476.text())
            .bind("replaced", replaced);
        ins.execSql();
    } else if (GridListKey(id)) {
        // The registration and the code are matched as well as the key. If a test with key 57 was
        // opened, `Label2366` holds 57 too, but the code "1" here keeps this update off that test
        // row.
        data::Query up(m_form.db(), QStringLiteral(
            "UPDATE vehevent SET vehwhen = :when, servcom = :notes, irnr = :ir, ordnr = :order, servtyp = :replaced "
            "WHERE tranid = :id AND vehreg = :reg AND vehwhat = :what"));
        up.bind("when", dt120.date())
            .bind("notes", Memo22.text())
            .bind("ir", Edit664.text())
            .bind("order", Edit476.text())
            .bind("replaced", replaced)
            .bind("id", id)
            .bind("reg", reg)
            .bind("what", UnitReplacedEvent);
        up.execSql();
    }
    Panel109.hide();
}

void VehicleTrackingTab::Button259Click()
{
    touch();
    Panel109.hide();
}

void VehicleTrackingTab::Button505Click()
{
    touch();
    // The time is set to midnight because only the date counts: Save binds `dt67.date()`.
    dt67.setDateTime(QDateTime(today(), QTime(0, 0)));
    ComboBox213.setText(QString());
    Memo24.setText(QString());
    // The empty key tells `Button507Click` to insert a test rather than edit the one last opened.
    Label2398.setCaption(QString());
    Panel159.show();
    Panel159.bringToFront();
}

void VehicleTrackingTab::Button507Click()
{
    touch();
    const QString id = Label2398.caption(), reg = m_registration.text(), result = ComboBox213.text();
    if (id.isEmpty()) {
        // A new test without one of the results is skipped; the panel stays open.
        if (!ComboBox213.items().contains(result))
            return;
        data::Query ins(m_form.db(), QStringLiteral(
            "INSERT INTO vehevent (vehreg, vehwhat, vehwhen, vehuser, nowdate, vehres, servcom) "
            "VALUES (:reg, :what, :when, :user, current_timestamp, :result, :notes)"));
        ins.bind("reg", reg)
            .bind("what", UnitTestEvent)
            .bind("when", dt67.date())
            .bind("user", m_form.login.UserName)
            .bind("result", result)
            .bind("notes", Memo24.text());
        ins.execSql();
        // The key stays empty after an insert, so clearing the result means another Save needs a
        // fresh choice before it can add a second test.
        ComboBox213.setText(QString());
    } else if (GridListKey(id)) {
        // As with replacements, the key alone is not enough: the row must also belong to this
        // registration and be a test. The user and `nowdate` of the first entry are kept.
        data::Query up(m_form.db(), QStringLiteral(
            "UPDATE vehevent SET vehwhen = :when, vehres = :result, servcom = :notes "
            "WHERE tranid = :id AND vehreg = :reg AND vehwhat = :what"));
        up.bind("when", dt67.date())
            .bind("result", result)
            .bind("notes", Memo24.text())
            .bind("id", id)
            .bind("reg", reg)
            .bind("what", UnitTestEvent);
        up.execSql();
    }
    Panel159.hide();
}

void VehicleTrackingTab::Button506Click()
{
    touch();
    Panel159.hide();
}

// The column is ignored, so a click anywhere in a row opens its event.
void VehicleTrackingTab::sg40SelectCell(int, int row)
{
    touch();
    // A null result means there is no event to open, and the panels and keys stay as they were.
    // The pointer owns the query, which must live until the last field has been read.
    const std::unique_ptr<data::Query> e = recordtab::OpenedEvent(m_form.db(), sg40, TrackingKey, row);
    if (!e)
        return;
    // Both panels get the key before the code is looked at, though only one of them opens. That is
    // harmless to the other because each Save matches its own code, and "Replace Unit" and "Test"
    // empty their label first.
    Label2366.setCaption(e->field("tranid").asString());
    Label2398.setCaption(e->field("tranid").asString());
    const QString code = e->field("vehwhat").asString();
    // The code decides the panel and how the shared columns are read: a replacement uses the order
    // number, IR number and `servtyp`, a test uses `vehres`. `servcom` holds the notes of both.
    if (code == QLatin1String("1")) {
        recordtab::InFront(Panel109);
        recordtab::PutEventDate(dt120, e->field("vehwhen"));
        Edit476.setText(e->field("ordnr").asString());
        Edit664.setText(e->field("irnr").asString());
        CheckBox397.setChecked(e->field("servtyp").asString() == QLatin1String("Y"));
        Memo22.setText(e->field("servcom").asString());
    } else if (code == QLatin1String("111")) {
        recordtab::InFront(Panel159);
        recordtab::PutEventDate(dt67, e->field("vehwhen"));
        ComboBox213.setText(e->field("vehres").asString());
        Memo24.setText(e->field("servcom").asString());
    }
}

} // namespace fleet
