// The Tyres tab of the vehicle record: the tab's Update with the tyre check
// and its next check date, the tyre order and the fitting of its tyres one
// wheel at a time, and the repair panel with its alignment and balancing.

#include "app/rights.h"
#include "data/data.h"
#include "fleet/fleetdates.h"
#include "fleet/gridlist.h"
#include "fleet/recordtablayout.h"
#include "fleet/tyreorder.h"
#include "fleet/vehiclerow.h"
#include "fleet/vehiclerecordrow.h"
#include "fleet/vehicletyres.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/layout.h"
#include "ui/wholenumber.h"

#include <initializer_list>
#include <memory>
#include <utility>

namespace fleet {

namespace {

// Every box on the two panels steps down by TyrePitch, one row height plus a gap of 4, so changing
// it moves both panels' contents while their fixed heights of 330 and 380 stay.
constexpr int TyreRow = ui::layout::RowHeight, TyrePitch = TyreRow + 4;
/** Right 86 "Check Tyre": the tab's "Replace" and "Update". */
constexpr int TyreRight = 86;

// These are the `vehwhat` codes this tab writes. fillTyreList() repeats all five as literals in
// its SELECT and pairs each with a caption, so a new code needs an entry in both places: without
// the first its rows are not listed, without the second they show an empty "What".
const QString TyreCheckEvent = QStringLiteral("4"), TyreReplacedEvent = QStringLiteral("5"),
              TyreRepairEvent = QStringLiteral("41"), AlignmentEvent = QStringLiteral("42"),
              BalancingEvent = QStringLiteral("43");

// The day as shown in rows added straight to the list after an insert: 5 March becomes 05/03 and
// the four-digit year. An invalid date gives an empty text.
QString tyreListDay(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

/** The key column of the list, and the column whose text tells whether a row opens. */
constexpr int TyreKey = 7, TyreWhat = 3;

} // namespace

VehicleTyresTab::VehicleTyresTab(shell::TForm1& form, ui::TabSheet& sheet, ui::Panel& record,
                                 const ui::Edit& registration,
                                 const ui::Label& vehicleId, ui::Panel& batteryCharge, const ui::Edit& tyreSize,
                                 VehicleRecord& opened)
    : VehicleRecordTab(form, opened)
    , m_sheet(sheet)
    , m_record(record)
    , m_registration(registration)
    , m_vehicleId(vehicleId)
    , m_batteryCharge(batteryCharge)
    , m_tyreSize(tyreSize)
{
    // The layout comes before the handlers, so filling the lists and shaping the grid cannot run a
    // click or selection handler on a half-built tab.
    layOut();
    bind();
}

// Puts the opened vehicle into the boxes and into two hidden labels that act as the tab's memory.
// Label1757 holds the order number as stored, which Button249Click() compares with the box, and
// Label1756 holds how many tyres are still to be fitted, which Button248Click() tests.
void VehicleTyresTab::load(const VehicleRecord& r)
{
    // The readings start empty because Button74Click() takes an empty box as "not given": no check
    // is recorded unless all of its readings are typed, and an empty km leaves the odometer alone.
    for (ui::Edit* e : {&Edit451, &Edit452, &Edit354, &Edit435, &Edit440})
        e->setText(QString());
    ComboBox118.setText(QString());
    // The wheel and the tick below together arm a replacement in Button74Click() and
    // Button248Click(). Both are cleared here so that a choice made for the vehicle opened before
    // does not carry over to this one.
    ComboBox119.setText(QString());
    CheckBox25.setChecked(false);
    recordtab::PutDay(dt50, today());
    Edit540.setText(r.tyrpres);
    Edit469.setText(r.tyreord);
    Edit470.setText(r.tyreordam);
    Label1757.setCaption(r.tyreord);
    // A vehicle without a count is shown as "0", which Button248Click() reads as no open order to
    // count against.
    Label1756.setCaption(r.tyreorddone.isEmpty() ? QStringLiteral("0") : r.tyreorddone);

}

void VehicleTyresTab::fillLists(const QString& registration) { fillTyreList(registration, false); }

// Takes one tyre off the vehicle's open order and reads back what is left. A stored '3' becomes 2
// and keeps its order number; a stored '1' becomes 0 and blanks the order number in the same
// statement. An empty, non-numeric or zero count matches no row, so the count cannot go below
// zero. The subtraction is done by the server on the stored value, so two users fitting at once
// each take off their own tyre.
TyreFitting FitOrderedTyre(data::Connection& db, const QString& vehicleId)
{
    // `tyreord` is set before `tyreorddone` changes: the server assigns left to right.
    data::Query fit(db, QStringLiteral(
        "UPDATE vehicle SET tyreord = IF(CAST(tyreorddone AS SIGNED) = 1, ' ', tyreord), "
        "tyreorddone = CAST(tyreorddone AS SIGNED) - 1 "
        "WHERE tranid = :id AND TRIM(tyreorddone) REGEXP '^[0-9]+$' AND CAST(tyreorddone AS SIGNED) > 0"));
    fit.bind("id", vehicleId);
    TyreFitting out;
    // True only if the UPDATE changed a row, that is, if there was a tyre left to count.
    out.counted = fit.execSql() == 1;
    data::Query left(db, QStringLiteral("SELECT tyreorddone FROM vehicle WHERE tranid = :id"));
    left.bind("id", vehicleId);
    left.open();
    // A missing vehicle and an empty column both end as "0". For that reason "0" alone does not
    // say that this call finished the order; the caller has to look at `counted` as well.
    out.toFit = left.eof() ? QString() : left.field("tyreorddone").asString();
    if (out.toFit.isEmpty())
        out.toFit = QStringLiteral("0");
    return out;
}

void VehicleTyresTab::layOut()
{
    using namespace recordtab;
    const auto buttons = Buttons;
    constexpr int FieldsLeft = 430;
    sg41.setBounds(4, 4, 420, GridHeight);
    // The eighth column carries the row's `tranid`, the key by which sg41SelectCell() finds the
    // event again. Its position must agree with TyreKey, and that of "What" with TyreWhat.
    ShapeGrid(sg41, 8, {70, 60, 70, 50, 50, 50, 50, -1});
    Place(m_captions, m_sheet, {{"Recommended tyre pressure", &Edit540}, {"Date Done", &dt50}, {"Vehicle km", &Edit451},
                       {"Select Wheel", &ComboBox118}, {"Tyre Pressure", &Edit440}},
          FieldsLeft, 4, 160, 120, 5);
    ComboBox118.setStyle(ui::ComboBox::Style::DropDownList);
    ComboBox118.setItems({QStringLiteral("Left Front"), QStringLiteral("Left Back"), QStringLiteral("Left Back Inner"),
                          QStringLiteral("Right Front"), QStringLiteral("Right Back"),
                          QStringLiteral("Right Back Inner"), QStringLiteral("Spare")});
    // The tread boxes O, M, I share one row.
    Place(m_captions, m_sheet, {{"Tyre Check MM", &Edit452}}, FieldsLeft, 4 + 5 * Pitch, 160, 36, 1);
    // The middle and inner boxes start at 430 + 164 + 42 = 636 and 430 + 164 + 84 = 678. Each is
    // 36 wide, which leaves a gap of 6 between them.
    Edit354.setBounds(FieldsLeft + 164 + 42, 4 + 5 * Pitch, 36, Row);
    Edit435.setBounds(FieldsLeft + 164 + 84, 4 + 5 * Pitch, 36, Row);
    buttons({{&Button497, "Repair"}, {&Button246, "Replace"}, {&Button74, "Update"}}, 4, GridHeight + 8);

    const QStringList sixWheels = {QStringLiteral("Left Front"),       QStringLiteral("Left Back"),
                                   QStringLiteral("Left Back Inner"),  QStringLiteral("Right Front"),
                                   QStringLiteral("Right Back"),       QStringLiteral("Right Back Inner")};

    // "Replace Tyre": the order above, the wheel being fitted below.
    recordtab::RecordPanel(Panel105, Panel105Title, "Replace Tyre", 160, 50, 460, 330);
    // `y` is the top of the current row. Where a call has `y += TyrePitch` as its argument, the
    // step is taken before the box is placed, so the order of these calls is the order on the
    // panel, and removing one moves up all that follow.
    int y = 40;
    recordtab::CaptionedBox(m_captions, Panel105, "Order Nr", Edit469, 12, y, 130, 150);
    recordtab::CaptionedBox(m_captions, Panel105, "Number of Tyres ", Edit470, 12, y += TyrePitch, 130, 150);
    y += TyrePitch + 8;
    CheckBox25.setCaption(QStringLiteral("Replace tyre"));
    CheckBox25.setBounds(12, y, 130, TyreRow);
    ComboBox119.setBounds(146, y, 150, TyreRow);
    ComboBox119.setItems({QStringLiteral("Left Front"), QStringLiteral("Left Back"), QStringLiteral("Right Front"),
                          QStringLiteral("Right Back"), QStringLiteral("Spare")});
    recordtab::CaptionedBox(m_captions, Panel105, "Price per tyre", Edit487, 12, y += TyrePitch, 130, 150);
    recordtab::CaptionedBox(m_captions, Panel105, "Date Replaced", DateTimePicker29, 12, y += TyrePitch, 130, 150);
    recordtab::CaptionedBox(m_captions, Panel105, "Tyre Brand", Edit667, 12, y += TyrePitch, 130, 150);
    recordtab::CaptionedBox(m_captions, Panel105, "Tyre Code", Edit668, 12, y += TyrePitch, 130, 150);
    recordtab::CaptionedBox(m_captions, Panel105, "MM On New Tyre", Edit669, 12, y += TyrePitch, 130, 150);
    // These two labels are never shown to the user. They are state rather than display: the tyres
    // still to fit and the order number last loaded or saved.
    Label1756.setBounds(320, 40, 40, TyreRow - 3);
    Label1757.setBounds(364, 40, 80, TyreRow - 3);
    Label1756.hide();
    Label1757.hide();
    recordtab::Buttons({{&Button248, "Replace"}, {&Button249, "Save"}, {&Button247, "Close"}}, 12, 330 - 40);

    // "Tyre Repair": the repair on the left with its notes beside it, the
    // alignment and balancing of one wheel below.
    recordtab::RecordPanel(Panel157, Panel157Title, "Tyre Repair", 60, 40, 664, 380);
    y = 40;
    recordtab::CaptionedBox(m_captions, Panel157, "Tyre to repair :", ComboBox209, 12, y, 130, 160);
    // Button499Click() accepts only a tyre whose text is in this list, so an entry removed here
    // also makes stored repairs of that wheel impossible to save again.
    ComboBox209.setItems(sixWheels + QStringList{QStringLiteral("Spare")});
    recordtab::CaptionedBox(m_captions, Panel157, "Type of repair", ComboBox210, 12, y += TyrePitch, 130, 160);
    ComboBox210.setItems({QStringLiteral("Fit Tube"), QStringLiteral("Mushroom Plug")});
    recordtab::CaptionedBox(m_captions, Panel157, "Ir Nr", Edit658, 12, y += TyrePitch, 130, 160);
    recordtab::CaptionedBox(m_captions, Panel157, "Order Nr", Edit659, 12, y += TyrePitch, 130, 160);
    recordtab::CaptionedBox(m_captions, Panel157, "Date repaired", dt202, 12, y += TyrePitch, 130, 160);
    recordtab::CaptionedBox(m_captions, Panel157, "OdodMeter", Edit660, 12, y += TyrePitch, 130, 160);
    // The notes are as high as the six rows beside them: six steps less the last gap of 4.
    Memo23.setBounds(330, 40, 320, 6 * TyrePitch - 4);
    y += TyrePitch + 12;
    recordtab::CaptionedBox(m_captions, Panel157, "Wheel Allignment", dt210, 12, y, 130, 160);
    Button503.setCaption(QStringLiteral("Done"));
    Button503.setBounds(312, y - 2, 70, ui::layout::ButtonHeight);
    recordtab::CaptionedBox(m_captions, Panel157, "Wheel Balancing", dt211, 12, y += TyrePitch + 4, 130, 160);
    Button504.setCaption(QStringLiteral("Done"));
    Button504.setBounds(312, y - 2, 70, ui::layout::ButtonHeight);
    recordtab::CaptionedBox(m_captions, Panel157, "Wheel", ComboBox215, 12, y += TyrePitch + 4, 130, 160);
    ComboBox215.setItems({QStringLiteral("Left Front"), QStringLiteral("Right Front"), QStringLiteral("Left Back"),
                          QStringLiteral("Right Back"), QStringLiteral("Left Back Inner"),
                          QStringLiteral("Right Back Inner")});
    // Holds the `tranid` of the repair being edited. Empty means a new repair, and
    // Button499Click() chooses between insert and update by it.
    Label2375.setBounds(600, 10, 50, TyreRow - 3);
    Label2375.hide();
    recordtab::Buttons({{&Button499, "Ok"}, {&Button498, "Cancel"}}, 12, 380 - 40);

}

void VehicleTyresTab::bind()
{
    sg41.onSelectCell = [this](int col, int row, bool&) { sg41SelectCell(col, row); };
    Button74.onClick = [this] { Button74Click(); };
    Button246.onClick = [this] { Button246Click(); };
    Button249.onClick = [this] { Button249Click(); };
    Button248.onClick = [this] { Button248Click(); };
    Button247.onClick = [this] { Button247Click(); };
    Button497.onClick = [this] { Button497Click(); };
    Button499.onClick = [this] { Button499Click(); };
    Button503.onClick = [this] { Button503Click(); };
    Button504.onClick = [this] { Button504Click(); };
    Button498.onClick = [this] { Button498Click(); };
}

// Rebuilds the whole list from the vehicle's tyre events in `tranid` order. `reload` affects
// nothing but the caption of the alignment rows; the query and the columns are the same for both
// values.
void VehicleTyresTab::fillTyreList(const QString& registration, bool reload)
{
    data::Query q(m_form.db(), QStringLiteral(
        "SELECT * FROM vehevent WHERE vehreg = :reg AND vehwhat IN ('4', '5', '41', '42', '43') ORDER BY tranid"));
    q.bind("reg", registration);
    q.open();
    GridListFill fill(sg41, {QStringLiteral("Date"), QStringLiteral("User"), QStringLiteral("Result"),
                             QStringLiteral("What"), QStringLiteral("Km"), QStringLiteral("Wheel"),
                             QStringLiteral("Price"), QString()});
    // Pairs each event code with its caption. "Repair" is more than a display text:
    // sg41SelectCell() opens a row only when it reads exactly that word, so the two must change
    // together.
    const std::pair<const QString*, const char*> what[] = {{&TyreCheckEvent, "Test"},
                                                           {&TyreReplacedEvent, "Replace"},
                                                           {&TyreRepairEvent, "Repair"},
                                                           {&AlignmentEvent, reload ? "Align" : "Allign"},
                                                           {&BalancingEvent, "Balance"}};
    auto s = [](data::Query& r, const char* col) { return r.field(col).asString(); };
    for (data::Query& r : q.rows()) {
        // Stays empty if no code matches. The codes are compared as whole texts, so "4" does not
        // match "41".
        QString kind;
        for (auto [code, caption] : what)
            if (s(r, "vehwhat") == *code)
                kind = QString::fromLatin1(caption);
        // The values follow the order of the headings above. The three results are joined by
        // spaces, so a check with 5, 6 and 4 reads "5 6 4".
        fill.add(ui::gridRow(GridListDate(r.field("vehwhen")), s(r, "vehuser"),
                             s(r, "vehres") + QLatin1Char(' ') + s(r, "vehres2") + QLatin1Char(' ') + s(r, "vehres3"), kind,
                             s(r, "vehkm"), s(r, "vehwheel"), s(r, "veham"), s(r, "tranid")));
    }
}

// Runs up to three separate steps from one click: pressure and odometer, then the tyre check, then
// a replacement. The first is done whenever the right and the km pass; each of the others has its
// own condition and is skipped without a message when that is not met.
void VehicleTyresTab::Button74Click()
{
    touch();
    if (!shell::SecurePosition(m_form.login.SecureString, TyreRight))
        return;
    const QString& user = m_form.login.UserName;
    const QString reg = m_registration.text(), km = Edit451.text();
    const QDate now = today();
    // Tested before the first statement, so a refused reading leaves the vehicle and its events as
    // they were.
    if (!km.isEmpty() && !TypedOdometerReading(km))
        return m_form.desktop().warning(ReadingRefused(km, QStringLiteral("nothing of the check is stored"), "km"));

    // Pressure and km; an empty km box (it starts empty on every
    // opening) keeps the stored odometer, and a lower reading never moves it back.
    data::Query first(m_form.db(), km.isEmpty()
                                       ? QStringLiteral("UPDATE vehicle SET tyrpres = :pressure WHERE tranid = :id")
                                       : QStringLiteral("UPDATE vehicle SET tyrpres = :pressure, odometer = %1 "
                                                        "WHERE tranid = :id").arg(OdometerRaisedTo("km")));
    first.bind("pressure", Edit540.text()).bind("id", m_vehicleId.caption());
    // `:km` exists only in the statement chosen for a typed km, so it is bound under the same
    // condition that chose the statement.
    if (!km.isEmpty())
        first.bind("km", OdometerValue(km));
    first.execSql();

    // The check, when every reading and the wheel are given.
    const QString outer = Edit452.text(), middle = Edit354.text(), inner = Edit435.text();
    const QString pressure = Edit440.text(), wheel = ComboBox118.text();
    // All five values are needed. If, say, only the wheel is missing, no event is stored and the
    // next check date stays, but the pressure and km above are already written.
    if (!pressure.isEmpty() && !outer.isEmpty() && !middle.isEmpty() && !inner.isEmpty() && !wheel.isEmpty()) {
        data::Query ev(m_form.db(), QStringLiteral(
            "INSERT INTO vehevent (vehreg, vehwhat, vehwhen, vehuser, nowdate, vehres, vehres2, vehres3, vehres4, "
            "vehkm, vehwheel) VALUES (:reg, :what, :when, :user, :today, :o, :m, :i, :pressure, :km, :wheel)"));
        ev.bind("reg", reg)
            .bind("what", TyreCheckEvent)
            .bind("when", dt50.date())
            .bind("user", user)
            .bind("today", now)
            .bind("o", outer)
            .bind("m", middle)
            .bind("i", inner)
            .bind("pressure", pressure)
            .bind("km", km)
            .bind("wheel", wheel);
        ev.execSql();
        AddToGridList(sg41, {tyreListDay(now), user, km, outer + QLatin1Char(' ') + middle + QLatin1Char(' ') + inner,
                             wheel, QStringLiteral("Check")});
        // Moves the picker itself and only then stores its value as the vehicle's next check. It
        // has to follow the insert, which takes the date of the check from the same picker.
        dt50.setDate(NextCheckDate(dt50.date()));
        data::Query up(m_form.db(), QStringLiteral(
            "UPDATE vehicle SET nexttyr = :next, tyrsize = :size, tyrpres = :pressure WHERE tranid = :id"));
        // The tyre size comes from a box handed in by the constructor, not from one of this tab's
        // own, and is stored only together with a check.
        up.bind("next", dt50.date())
            .bind("size", m_tyreSize.text())
            .bind("pressure", Edit540.text())
            .bind("id", m_vehicleId.caption());
        up.execSql();
    }

    // A replacement set on the Replace panel; with a check in the same
    // Update the next check moves on a second month.
    const QString fitted = ComboBox119.text();
    // Both the wheel and the tick are required: a wheel chosen without the tick is ignored. This
    // step does not depend on a check having been recorded above.
    if (!fitted.isEmpty() && CheckBox25.checked()) {
        data::Query ev(m_form.db(), QStringLiteral(
            "INSERT INTO vehevent (vehreg, vehwhat, vehwhen, vehuser, nowdate, vehres, vehkm, vehwheel) "
            "VALUES (:reg, :what, :when, :user, :today, '', :km, :wheel)"));
        ev.bind("reg", reg)
            .bind("what", TyreReplacedEvent)
            .bind("when", dt50.date())
            .bind("user", user)
            .bind("today", now)
            .bind("km", km)
            .bind("wheel", fitted);
        ev.execSql();
        AddToGridList(sg41, {tyreListDay(now), user, km, QString(), fitted, QStringLiteral("Replace")});
        dt50.setDate(NextCheckDate(dt50.date()));
        data::Query up(m_form.db(), QStringLiteral("UPDATE vehicle SET nexttyr = :next WHERE tranid = :id"));
        up.bind("next", dt50.date()).bind("id", m_vehicleId.caption());
        up.execSql();
    }
    // The boxes keep their values.
}

// Prepares the panel for the first wheel. The order number and count are left as they are, since
// they belong to the vehicle's open order and may span several fittings.
void VehicleTyresTab::Button246Click()
{
    touch();
    if (!shell::SecurePosition(m_form.login.SecureString, TyreRight))
        return;
    ComboBox119.setText(QString());
    for (ui::Edit* e : {&Edit487, &Edit667, &Edit668, &Edit669})
        e->setText(QString());
    DateTimePicker29.setDateTime(QDateTime(today(), QTime(0, 0)));
    CheckBox25.setChecked(false);
    Panel105.show();
    Panel105.bringToFront();
}

// Stores a new tyre order and starts its countdown.
void VehicleTyresTab::Button249Click()
{
    touch();
    const QString order = Edit469.text(), count = Edit470.text();
    // An unchanged order number ends here with the panel still open. This protects a countdown
    // under way: with 4 ordered and 2 left to fit, saving the same order again would set the count
    // back to 4.
    if (order == Label1757.caption())
        return;
    // Both columns start from the same count. `tyreordam` keeps the number ordered, while
    // `tyreorddone` is lowered by FitOrderedTyre() with each tyre fitted.
    data::Query up(m_form.db(), QStringLiteral(
        "UPDATE vehicle SET tyreord = :order, tyreordam = :count, tyreorddone = :count WHERE tranid = :id"));
    up.bind("order", order).bind("count", count).bind("id", m_vehicleId.caption());
    up.execSql();
    // The hidden labels follow what was just stored. Otherwise another "Save" would write the
    // order again, and "Replace" would test the count of the previous order.
    Label1757.setCaption(order);
    Label1756.setCaption(count);
    Panel105.hide();
}

// Records one fitted tyre as an event and counts it against the open order. Without a wheel and
// the tick it does nothing, and the panel stays as it is.
void VehicleTyresTab::Button248Click()
{
    touch();
    const QString wheel = ComboBox119.text();
    if (wheel.isEmpty() || !CheckBox25.checked())
        return;
    const QString& user = m_form.login.UserName;
    const QString km = Edit451.text();
    const QDate now = today();

    // The fitted tyre's row.
    data::Query ev(m_form.db(), QStringLiteral(
        "INSERT INTO vehevent (vehreg, vehwhat, vehwhen, vehuser, nowdate, vehres, vehkm, vehwheel, ordnr, veham, "
        "battpass, tyrcode, tyrmm) VALUES (:reg, :what, :when, :user, :today, '', :km, :wheel, :order, :price, "
        ":brand, :code, :mm)"));
    // The brand is stored in `battpass`; the tyre code and the tread depth have columns of their
    // own.
    ev.bind("reg", m_registration.text())
        .bind("what", TyreReplacedEvent)
        .bind("when", DateTimePicker29.date())
        .bind("user", user)
        .bind("today", now)
        .bind("km", km)
        .bind("wheel", wheel)
        .bind("order", Edit469.text())
        .bind("price", Edit487.text())
        .bind("brand", Edit667.text())
        .bind("code", Edit668.text())
        .bind("mm", Edit669.text());
    ev.execSql();

    // Counted against the open order; a count that is no number ends
    // here with the standard error message, the row above kept.
    const QString toFit = Label1756.caption();
    // The label only decides whether there is an order to count against. The count itself is taken
    // from the database, so a label gone stale through another user's fitting cannot lower it
    // wrongly.
    if (ui::wholeNumber(toFit.isEmpty() ? QStringLiteral("0") : toFit) > 0) {
        const TyreFitting fitting = FitOrderedTyre(m_form.db(), m_vehicleId.caption());
        Label1756.setCaption(fitting.toFit);
        // Reached with the last tyre of the order: a stored count of 1 gives "0" with `counted`
        // true, and the boxes are emptied. If the count was already 0 in the database, `counted`
        // is false and the boxes keep their text.
        if (fitting.counted && fitting.toFit == QLatin1String("0")) {
            Edit469.setText(QString());
            Edit470.setText(QString());
        }
    }

    // The list row; the panel stays open for the next wheel.
    AddToGridList(sg41, {tyreListDay(now), user, km, QString(), wheel, QStringLiteral("Replace")});
}

void VehicleTyresTab::Button247Click()
{
    touch();
    // Hiding the panel clears nothing: the wheel and the tick stay set, and Button74Click() reads
    // both at the next "Update".
    Panel105.hide();
}

void VehicleTyresTab::Button497Click()
{
    touch();
    ComboBox209.setText(QString());
    ComboBox210.setText(QString());
    for (ui::Edit* e : {&Edit660, &Edit658, &Edit659})
        e->setText(QString());
    Memo23.setText(QString());
    // Without an id, "Ok" inserts. If the id of a repair opened earlier were left here, "Ok" would
    // overwrite that repair instead of adding one.
    Label2375.setCaption(QString());
    const QDateTime midnight(today(), QTime(0, 0));
    dt210.setDateTime(midnight);
    dt211.setDateTime(midnight);
    ComboBox215.setText(QString());
    Panel157.show();
    Panel157.bringToFront();
}

// Stores the repair panel, as a new event or over the one opened from the list, depending on the
// id in Label2375.
void VehicleTyresTab::Button499Click()
{
    touch();
    const QString tyre = ComboBox209.text(), ir = Edit658.text(), order = Edit659.text();
    // An empty tyre is refused by the same test, as it is not in the list. The panel stays open
    // with its values and no message is shown.
    if (!ComboBox209.items().contains(tyre) || ir.isEmpty() || order.isEmpty())
        return;
    const QString id = Label2375.caption();
    if (id.isEmpty()) {
        // The IR number the panel asks for is kept with the repair.
        data::Query ins(m_form.db(), QStringLiteral(
            "INSERT INTO vehevent (vehreg, vehwhat, vehwhen, vehuser, nowdate, vehwheel, vehres, ordnr, vehkm, "
            "servcom, irnr) VALUES (:reg, :what, :when, :user, current_timestamp, :tyre, :kind, :order, :km, "
            ":notes, :ir)"));
        // `nowdate` is set by the server's clock through current_timestamp, while `vehwhen` is the
        // day the user picked for the repair.
        ins.bind("reg", m_registration.text())
            .bind("what", TyreRepairEvent)
            .bind("when", dt202.date())
            .bind("user", m_form.login.UserName)
            .bind("tyre", tyre)
            .bind("kind", ComboBox210.text())
            .bind("order", order)
            .bind("km", Edit660.text())
            .bind("notes", Memo23.text())
            .bind("ir", ir);
        ins.execSql();
    } else if (GridListKey(id)) {
        // An edit keeps the stored IR number: the opened row does not show it.
        data::Query up(m_form.db(), QStringLiteral(
            "UPDATE vehevent SET vehwhen = :when, vehwheel = :tyre, vehres = :kind, ordnr = :order, vehkm = :km, "
            "servcom = :notes WHERE tranid = :id AND vehreg = :reg AND vehwhat = :what"));
        // The id alone would find the row. The registration and the repair code are added so that
        // an id of another vehicle or of another kind of event changes nothing.
        up.bind("when", dt202.date())
            .bind("tyre", tyre)
            .bind("kind", ComboBox210.text())
            .bind("order", order)
            .bind("km", Edit660.text())
            .bind("notes", Memo23.text())
            .bind("id", id)
            .bind("reg", m_registration.text())
            .bind("what", TyreRepairEvent);
        up.execSql();
    }
    Panel157.hide();
    // The list is read again rather than extended, because an edit changes a row that is already
    // in it.
    fillTyreList(m_registration.text(), true);
}

void VehicleTyresTab::Button503Click()
{
    touch();
    recordWheelWork(AlignmentEvent, dt210.date());
}

void VehicleTyresTab::Button504Click()
{
    touch();
    recordWheelWork(BalancingEvent, dt211.date());
}

// Shared by alignment and balancing, which differ only in the code and in the picker their date
// comes from. The wheel has its own box, but the kind, order number, km and notes are taken from
// the repair boxes above it as they stand, and empty ones are stored empty.
void VehicleTyresTab::recordWheelWork(const QString& code, const QDate& done)
{
    data::Query ins(m_form.db(), QStringLiteral(
        "INSERT INTO vehevent (vehreg, vehwhat, vehwhen, vehuser, nowdate, vehwheel, vehres, ordnr, vehkm, servcom) "
        "VALUES (:reg, :what, :when, :user, current_timestamp, :wheel, :kind, :order, :km, :notes)"));
    ins.bind("reg", m_registration.text())
        .bind("what", code)
        .bind("when", done)
        .bind("user", m_form.login.UserName)
        .bind("wheel", ComboBox215.text())
        .bind("kind", ComboBox210.text())
        .bind("order", Edit659.text())
        .bind("km", Edit660.text())
        .bind("notes", Memo23.text());
    ins.execSql();
    Panel157.hide();
}

void VehicleTyresTab::Button498Click()
{
    touch();
    Panel157.hide();
    // "Cancel" also closes the battery charge panel, which is not part of this tab but was handed
    // to the constructor.
    m_batteryCharge.hide();
}


// Opens a repair from the list for editing. The column does not matter, and a row with another
// text under "What", the heading included, opens nothing.
void VehicleTyresTab::sg41SelectCell(int, int row)
{
    touch();
    if (sg41.cell(TyreWhat, row) != QLatin1String("Repair"))
        return;
    const QDateTime now(today(), QTime(0, 0));
    dt210.setDateTime(now);
    dt211.setDateTime(now);
    ComboBox215.setText(QString());
    recordtab::InFront(Panel157);
    // Null when the row's event cannot be found. The query is kept until the end of the method
    // because the boxes below are filled from its current row.
    const std::unique_ptr<data::Query> e = recordtab::OpenedEvent(m_form.db(), sg41, TyreKey, row);
    // A repair gone meanwhile leaves the panel for a new one, so "Ok" changes no other row.
    Label2375.setCaption(e ? e->field("tranid").asString() : QString());
    if (!e)
        return;
    recordtab::PutEventDate(dt202, e->field("vehwhen"));
    ComboBox209.setText(e->field("vehwheel").asString());
    ComboBox210.setText(e->field("vehres").asString());
    Edit659.setText(e->field("ordnr").asString());
    Edit660.setText(e->field("vehkm").asString());
    Memo23.setText(e->field("servcom").asString());
}

} // namespace fleet
