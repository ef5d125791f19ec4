// The Service tab of the vehicle record: the service panel `Panel5` that
// plans, completes and edits a service, and the tab's own Update.

#include "app/rights.h"
#include "data/data.h"
#include "fleet/fleetdates.h"
#include "fleet/gridlist.h"
#include "fleet/vehiclerow.h"
#include "fleet/recordtablayout.h"
#include "fleet/vehiclerecordrow.h"
#include "fleet/vehicleservicetab.h"
#include "fleet/vehicletyres.h"
#include "fleet/vehicleservice.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/layout.h"
#include "ui/wholenumber.h"

#include <initializer_list>
#include <utility>

namespace fleet {

namespace {

// Height of one line in the service panel, and the step from one line to the next with 4 pixels
// between them; layOut() counts all rows of `Panel5` in these two.
constexpr int ServiceRow = ui::layout::RowHeight, ServicePitch = ServiceRow + 4;
/** The service right: the Service tab's "Service" and "Update". */
constexpr int ServiceRight = 89;
/** The order number from which a planned service may be marked done. */
constexpr int PlannedOrderLength = 4;

/** "Planned Date" and the other service dates as `vehicle` keeps them in text. */
QString storedServiceDate(const QDate& d) { return d.toString(QStringLiteral("yyyy/MM/dd")); }

// The "nothing planned" value of `servplan`, in the same yyyy/MM/dd text that storedServiceDate()
// gives, so the column keeps one format whether a service is planned or has just been completed.
const QString NoServiceDate = QStringLiteral("1970/01/01");

/** A km or interval box added into a sum: a whole number, or the standard error message. */
qint64 serviceNumber(const QString& text) { return ui::wholeNumber(text); }

/** An odometer box that keeps the stored reading: nothing typed, or "0". */
bool keepsOdometer(const QString& text) { return text.isEmpty() || text == QLatin1String("0"); }

/** The key column of the service list. */
constexpr int ServiceKey = 4;

} // namespace

// Only the tab's own Update and type list are wired here. "Service" and the list `sg42` get their
// handlers from VehicleServicePanel, which therefore has to be constructed after this tab.
VehicleServiceTab::VehicleServiceTab(shell::TForm1& form, ui::TabSheet& sheet, const ui::Label& vehicleId,
                                     VehicleRecord& opened)
    : VehicleRecordTab(form, opened)
    , m_sheet(sheet)
    , m_vehicleId(vehicleId)
{
    layOut();
    Button232.onClick = [this] { Button232Click(); };
    ComboBox120.onChange = [this] { combobox120Change(); };
}

void VehicleServiceTab::layOut()
{
    using namespace recordtab;
    sg42.setBounds(4, 4, 380, GridHeight);
    ShapeGrid(sg42, 5, {80, 110, 80, 90});
    // The hidden fifth column carries the event's `tranid`; it is the column ServiceKey names, by
    // which a click on the list finds its row in `vehevent`.
    HideColumn(sg42, 4);
    // The pair without a caption keeps the third line for the type box. Its caption is
    // `Label1724`, a label of its own because Button245Click() and combobox120Change() change its
    // colour.
    Place(m_captions, m_sheet, {{"Next Service :", &NextServ}, {"Vehicle Km", &Edit453}, {nullptr, &ComboBox120},
                       {"Service Interval", &Edit467}, {"Months", &Edit532}, {"Brake Pad Replace", &Edit709}},
          394, 4, 120, 120, 6);
    Label1724.setCaption(QStringLiteral("Type"));
    // Third line, hence 2 * Pitch: moving the type box within the list above means changing this
    // factor as well.
    Label1724.setBounds(394, 4 + 2 * Pitch + 3, 120, Row - 3);
    ComboBox120.setStyle(ui::ComboBox::Style::DropDownList);
    ComboBox120.setItems({QStringLiteral("Minor"), QStringLiteral("Mayor"), QStringLiteral("Warrantee")});
    Button245.setCaption(QStringLiteral("Service"));
    Button245.setBounds(660, 4, 90, ButtonHeight);
    Button232.setCaption(QStringLiteral("Update"));
    Button232.setBounds(660, 4 + ButtonHeight + 6, 90, ButtonHeight);
}

void VehicleServiceTab::load(const VehicleRecord& r)
{
    // The km box starts empty rather than with the stored reading, so an Update with nothing typed
    // here leaves the odometer alone (see keepsOdometer).
    Edit453.setText(QString());
    NextServ.setText(r.nextserv);
    Edit467.setText(r.servint);
    // A column that holds the box's own name instead of a value counts as not filled in: months
    // then show "0", and the brake pad box below stays empty.
    Edit532.setText(r.servmon == QLatin1String("Edit532") ? QStringLiteral("0") : r.servmon);
    Edit709.setText(r.brakerep == QLatin1String("Edit709") ? QString() : r.brakerep);
    ComboBox120.setText(r.servtype);
}

// Only the next-service figure goes back into the shared row here; the tab's other boxes reach the
// database through Button232Click().
void VehicleServiceTab::store(VehicleRecord& r) const { r.nextserv = NextServ.text(); }

// Services are the vehicle's events with code '6'. Ordering by `tranid` lists them in key order,
// and a vehicle without services adds no rows.
void VehicleServiceTab::fillLists(const QString& registration)
{
    data::Query q(m_form.db(), QStringLiteral(
        "SELECT vehwhen, vehuser, vehkm, vehwheel, tranid FROM vehevent WHERE vehreg = :reg AND vehwhat IN ('6') "
        "ORDER BY tranid"));
    q.bind("reg", registration);
    q.open();
    GridListFill fill(sg42, {QStringLiteral("Date"), QStringLiteral("User"), QStringLiteral("Km"), QStringLiteral("Type"),
                             QString()});
    auto s = [](data::Query& r, const char* col) { return r.field(col).asString(); };
    // The values must follow the column order of the headings above, with `tranid` last, because
    // sg42SelectCell() takes the key from that position.
    for (data::Query& r : q.rows())
        fill.add(ui::gridRow(GridListDate(r.field("vehwhen")), s(r, "vehuser"), s(r, "vehkm"), s(r, "vehwheel"),
                             s(r, "tranid")));
}

// Clears the red that Button245Click() puts on the type caption when it refuses a warranty
// service. While "Warrantee" stays chosen the colour is kept, since the reason for the refusal
// still stands.
void VehicleServiceTab::combobox120Change()
{
    touch();
    if (ComboBox120.text() != QLatin1String("Warrantee"))
        Label1724.setFontColour(ui::colour::Black);
}

// The panel works on boxes that belong to others: km and type on the Service tab, three texts on
// the Tyres tab, the record's odometer and the warranty km on the Finance tab. The constructor
// already sets handlers on the Service tab's controls, so VehicleScreen has to declare this panel
// after the tabs it is given.
VehicleServicePanel::VehicleServicePanel(shell::TForm1& form, ui::Panel& record, VehicleServiceTab& tab,
                                         VehicleTyresTab& tyres,
                                         const ui::Edit& registration, const ui::Label& vehicleId, ui::Edit& odometer,
                                         ui::Edit& warrantyKm, VehicleRecord& opened)
    : VehicleRecordTab(form, opened)
    , m_record(record)
    , m_tab(tab)
    , m_tyres(tyres)
    , m_registration(registration)
    , m_vehicleId(vehicleId)
    , m_odometer(odometer)
    , m_warrantyKm(warrantyKm)
{
    layOut();
    // The tab's "Service" and its list open this panel.
    m_tab.Button245.onClick = [this] { Button245Click(); };
    m_tab.sg42.onSelectCell = [this](int col, int row, bool&) { sg42SelectCell(col, row); };
    Button244.onClick = [this] { Button244Click(); };
    Button243.onClick = [this] { Button243Click(); };
    CheckBox504.onClick = [this] { CheckBox504Click(); };
}

// Shows the vehicle's planned service, or an empty plan dated today. "Service Done" and the
// mechanical report are offered only when there is a plan to complete.
void VehicleServicePanel::load(const VehicleRecord& r)
{
    auto flag = VehicleRecord::flag;
    Edit466.setText(r.servord);
    CheckBox389.setChecked(flag(r.mechread));
    // The length tells a real order number from a blank one: completing a service stores a single
    // space in `servord`, which has size 1 and so counts as no plan, while "1234" brings up the
    // plan.
    if (r.servord.size() > 2) {
        recordtab::PutDate(dt55, r.servplan);
        ComboBox211.setText(r.servtyp);
        CheckBox388.setEnabled(true);
        MechReportCaption.show();
        Memo1.show();
    } else {
        Memo21.setText(QString());
        ComboBox211.setText(QString());
        CheckBox388.setEnabled(false);
        MechReportCaption.hide();
        Memo1.hide();
        recordtab::PutDay(dt55, today());
    }
}

// Opens a past service for editing. When the row yields no event the panel and its boxes stay
// untouched.
void VehicleServicePanel::sg42SelectCell(int, int row)
{
    touch();
    const std::unique_ptr<data::Query> e = recordtab::OpenedEvent(m_form.db(), m_tab.sg42, ServiceKey, row);
    if (!e)
        return;
    recordtab::InFront(Panel5);
    // The caption doubles as the panel's mode: while it holds a `tranid`, Save updates that event,
    // and Button245Click() knows that the order box belongs to a past service rather than to the
    // vehicle's plan.
    Label2362.setCaption(e->field("tranid").asString());
    Label2362.show();
    const auto text = [&](const char* col) { return e->field(col).asString(); };
    recordtab::PutEventDate(dt55, e->field("vehwhen"));
    // Km and type go into the tab's own boxes because the edit branch of Button244Click() reads
    // them from there.
    m_tab.Edit453.setText(text("vehkm"));
    m_tab.ComboBox120.setText(text("vehwheel"));
    // These three texts have no boxes on this panel; they are shown in the Tyres tab's boxes, and
    // bindService() picks them up there again on Save.
    m_tyres.Edit452.setText(text("vehres"));
    m_tyres.Edit354.setText(text("vehres2"));
    m_tyres.Edit435.setText(text("vehres3"));
    Edit466.setText(text("ordnr"));
    MechReportCaption.show();
    Memo1.show();
    Memo1.setText(text("mechrep"));
    recordtab::PutEventDate(DateTimePicker28, e->field("servddate"));
    ComboBox211.setText(text("servtyp"));
    Memo21.setText(text("servcom"));
    Edit670.setText(text("servby"));
    Edit543.setText(text("brlin"));
    Edit544.setText(text("brpad"));
    // Anything but "Y", an empty column included, counts as not replaced; the brand is then hidden
    // and emptied instead of keeping the text of the service opened before.
    const bool replaced = text("servlrep") == QLatin1String("Y");
    CheckBox504.setChecked(replaced);
    BrandCaption.setVisible(replaced);
    Edit671.setVisible(replaced);
    Edit671.setText(replaced ? text("linbra") : QString());
}


void VehicleServicePanel::layOut()
{
    // Over the record, clear of its header buttons: the service's boxes on
    // the left, the two reports on the right, Save and Close below.
    Panel5.setCaptionApart(QStringLiteral("Service Vehicle"));
    Panel5.setBounds(60, 40, 664, 400);
    Panel5.hide();
    Panel5Title.setCaption(QStringLiteral("Service Vehicle"));
    Panel5Title.setBold(true);
    Panel5Title.setFontSize(10);
    Panel5Title.setBounds(12, 8, 300, ServiceRow);

    // The left column ends at 12 + 186 + 4 + 132 = 334, which leaves 16 pixels before the reports
    // at 350. Widening a caption or box beyond that runs into them.
    constexpr int CaptionWidth = 186, BoxWidth = 132, Left = 12, Top = 40;
    int top = Top;
    const std::pair<const char*, ui::Control*> fields[] = {
        {"Planned Date", &dt55},        {"Order Nr", &Edit466},
        {"Type of service", &ComboBox211}, {"OdoMeter", &Edit672},
        {"Serviced By", &Edit670},      {"Date Completed", &DateTimePicker28},
        {"Estimate brake lining mm :", &Edit543}, {"Estimate brake pads km :", &Edit544}};
    // Each pair takes one line, so the eight of them move `top` down by eight pitches and the
    // lines below follow by themselves when a field is added.
    for (auto [caption, box] : fields) {
        auto label = std::make_unique<ui::Label>(Panel5, QString());
        label->setCaption(QString::fromLatin1(caption));
        label->setBounds(Left, top + 3, CaptionWidth, ServiceRow - 3);
        // The member list owns the captions; a label kept only in this loop would be destroyed at
        // the end of its turn.
        m_captions.push_back(std::move(label));
        box->setBounds(Left + CaptionWidth + 4, top, BoxWidth, ServiceRow);
        top += ServicePitch;
    }
    ComboBox211.setStyle(ui::ComboBox::Style::DropDownList);
    ComboBox211.setItems({QStringLiteral("Minor"), QStringLiteral("Major"), QStringLiteral("Warrantee")});
    // The tick box, the brand caption and the brand box share one line; the last two are shown
    // only while "Replaced" is ticked.
    CheckBox504.setCaption(QStringLiteral("Replaced"));
    CheckBox504.setBounds(Left, top, 100, ServiceRow);
    BrandCaption.setCaption(QStringLiteral("Brand"));
    BrandCaption.setBounds(Left + 110, top + 3, 50, ServiceRow - 3);
    Edit671.setBounds(Left + CaptionWidth + 4, top, BoxWidth, ServiceRow);
    top += ServicePitch + 4;
    CheckBox389.setCaption(QStringLiteral("I have read previous mechanical reports."));
    CheckBox389.setBounds(Left, top, 320, ServiceRow);
    top += ServicePitch;
    CheckBox388.setCaption(QStringLiteral("Service Done"));
    CheckBox388.setBounds(Left, top, 200, ServiceRow);

    constexpr int ReportLeft = 350, ReportWidth = 302;
    MechReportCaption.setCaption(QStringLiteral("Mechanical Report"));
    MechReportCaption.setBounds(ReportLeft, Top + 3, 200, ServiceRow - 3);
    Memo1.setBounds(ReportLeft, Top + ServicePitch, ReportWidth, 130);
    // The offset 138 is the report's height of 130 plus a gap of 8, so a change to the height of
    // `Memo1` has to be carried into this line and the next one.
    NotesCaption.setCaption(QStringLiteral("Notes"));
    NotesCaption.setBounds(ReportLeft, Top + ServicePitch + 138, 200, ServiceRow - 3);
    Memo21.setBounds(ReportLeft, Top + 2 * ServicePitch + 138, ReportWidth, 110);

    Label2362.setBounds(600, 8, 52, ServiceRow - 3);
    Label2362.hide();
    Button244.setCaption(QStringLiteral("Save"));
    Button243.setCaption(QStringLiteral("Close"));
    ui::layout::buttonRow({&Button244, &Button243}, Left, 360, 90);
}

// Prepares the panel for planning or completing the vehicle's service. The order of the steps
// matters: the order number is remembered before the mode caption is cleared, and the warranty
// test runs before the panel is shown.
void VehicleServicePanel::Button245Click()
{
    touch();
    if (!shell::SecurePosition(m_form.login.SecureString, ServiceRight))
        return;
    // Empty km boxes become "0" so that the warranty test below has figures to compare. With both
    // empty it compares 0 with 0, which already counts as reached.
    for (ui::Edit* km : {&m_warrantyKm, &m_tab.Edit453})
        if (km->text().isEmpty())
            km->setText(QStringLiteral("0"));
    // The planned service this panel completes, as the record showed it; after a listed service was
    // opened the box holds that one's order number, and the vehicle's own is read instead.
    if (Label2362.caption().isEmpty()) {
        m_serviceOrderSeen = Edit466.text();
    } else {
        data::Query planned(m_form.db(), QStringLiteral("SELECT servord FROM vehicle WHERE tranid = :id"));
        planned.bind("id", m_vehicleId.caption()).open();
        m_serviceOrderSeen = planned.eof() ? QString() : planned.field("servord").asString();
    }
    // From here Save plans or completes instead of editing. The caption may be cleared only now,
    // because the branch above has just decided by it where the order number comes from.
    Label2362.setCaption(QString());
    // A warranty service once the vehicle has reached its warranty km: the
    // label says why the panel stays shut.
    if (m_tab.ComboBox120.text() == QLatin1String("Warrantee")
        && serviceNumber(m_tab.Edit453.text()) >= serviceNumber(m_warrantyKm.text())) {
        // The limit itself is already too far: with a warranty of 100000 km a vehicle at 100000 is
        // refused and one at 99999 is let through. Other service types are not tested.
        m_tab.Label1724.setFontColour(ui::colour::Red);
        return;
    }
    Panel5.show();
    Panel5.bringToFront();
    // What describes the work done starts empty for each service. Order number, planned date and
    // service type are not cleared here, as they carry the plan that load() showed.
    Edit671.setText(QString());
    CheckBox504.setChecked(false);
    BrandCaption.hide();
    Edit671.hide();
    m_tab.Label1724.setFontColour(ui::colour::Black);
    Edit543.setText(QString());
    Edit544.setText(QString());
    DateTimePicker28.setDateTime(QDateTime(today(), QTime(0, 0)));
    Memo1.setText(QString());
    Memo21.setText(QString());
}

// Closing saves nothing and leaves the boxes as they are.
void VehicleServicePanel::Button243Click()
{
    touch();
    Panel5.hide();
}

void VehicleServicePanel::CheckBox504Click()
{
    touch();
    BrandCaption.setVisible(CheckBox504.checked());
    Edit671.setVisible(CheckBox504.checked());
}

// Save has three outcomes. With a `tranid` in `Label2362` it edits that event and stops; with
// "Service Done" unticked it stores the plan on the vehicle; with it ticked it records the service
// as an event and resets the plan in one transaction.
void VehicleServicePanel::Button244Click()
{
    touch();
    const QString replaced = CheckBox504.checked() ? QStringLiteral("Y") : QStringLiteral("N");
    const QString& user = m_form.login.UserName;
    // What a new service row and an edited one take from the panel alike.
    auto bindService = [&](data::Query& q) {
        // `vehwhen` takes the panel's planned date and `servddate` the completion date. Both
        // statements must contain each of these names; what differs between them, such as km and
        // key, is bound by the caller.
        q.bind("when", dt55.date())
            .bind("o", m_tyres.Edit452.text())
            .bind("m", m_tyres.Edit354.text())
            .bind("i", m_tyres.Edit435.text())
            .bind("order", Edit466.text())
            .bind("report", Memo1.text())
            .bind("done", DateTimePicker28.date())
            .bind("type", ComboBox211.text())
            .bind("notes", Memo21.text())
            .bind("by", Edit670.text())
            .bind("replaced", replaced)
            .bind("brand", Edit671.text());
    };

    if (!Label2362.caption().isEmpty()) {
        // An edit changes the service row only; its brake estimates stay.
        data::Query up(m_form.db(), QStringLiteral(
            "UPDATE vehevent SET vehwhen = :when, vehres = :o, vehres2 = :m, vehres3 = :i, vehkm = :km, "
            "vehwheel = :kind, ordnr = :order, mechrep = :report, servddate = :done, servtyp = :type, "
            "servcom = :notes, servby = :by, servlrep = :replaced, linbra = :brand "
            "WHERE tranid = :id AND vehwhat = '6'"));
        bindService(up);
        up.bind("km", m_tab.Edit453.text()).bind("kind", m_tab.ComboBox120.text()).bind("id", Label2362.caption());
        up.execSql();
        Panel5.hide();
        return;
    }

    if (!CheckBox388.checked()) {
        // Planning: the order, date and type wait on the vehicle for the service.
        data::Query plan(m_form.db(), QStringLiteral(
            "UPDATE vehicle SET servord = :order, servplan = :planned, mechread = :read, servtyp = :type, "
            "servcom = :notes WHERE tranid = :id"));
        plan.bind("order", Edit466.text())
            .bind("planned", storedServiceDate(dt55.date()))
            .bind("read", CheckBox389.checked() ? QStringLiteral("Y") : QStringLiteral("N"))
            .bind("type", ComboBox211.text())
            .bind("notes", Memo21.text())
            .bind("id", m_vehicleId.caption());
        plan.execSql();
        // The remembered number follows the plan just stored. Otherwise completing it without
        // reopening the panel would compare the old number with the new one in
        // HoldPlannedService() and be turned away.
        m_serviceOrderSeen = Edit466.text();
        m_odometer.setText(Edit672.text());
        Panel5.hide();
    }

    // This also runs after planning, which does not return above: an order number such as "1234"
    // unlocks "Service Done" for the next time, while "123" is too short and locks it. The
    // unticked box then ends the handler at the test below.
    const bool planned = Edit466.text().size() >= PlannedOrderLength;
    CheckBox388.setEnabled(planned);
    MechReportCaption.setVisible(planned);
    Memo1.setVisible(planned);

    // Completion needs both brake estimates; without them nothing is saved
    // and the panel stays open.
    if (!CheckBox388.checked() || Edit543.text().isEmpty() || Edit544.text().isEmpty())
        return;

    // Every sum before anything is written: a box that is no whole number
    // ends the save here with nothing written, so a second press after
    // mending it records the service once.
    if (!keepsOdometer(Edit672.text()) && !TypedOdometerReading(Edit672.text()))
        return m_form.desktop().warning(ReadingRefused(Edit672.text(), QStringLiteral("the service is not stored")));
    // The next service is due one interval after the present due figure, not after the reading:
    // 100000 with an interval of 15000 gives 115000. If either box is empty, 0 is stored.
    const qint64 next = m_tab.NextServ.text().isEmpty() || m_tab.Edit467.text().isEmpty()
                            ? 0
                            : serviceNumber(m_tab.NextServ.text()) + serviceNumber(m_tab.Edit467.text());
    const QString odometer = m_odometer.text();
    // The estimates are distances still to go, turned into the reading at which the brakes are
    // due: 120000 in the record's odometer box and an estimate of 15000 give 135000. Without an
    // odometer figure both are 0.
    const qint64 liningDue = odometer.isEmpty() ? 0 : serviceNumber(odometer) + serviceNumber(Edit543.text());
    const qint64 padsDue = odometer.isEmpty() ? 0 : serviceNumber(odometer) + serviceNumber(Edit544.text());
    const QString months = m_tab.Edit532.text();
    // No months, or "0", gives the 1970 date that stands for none. Otherwise the months count from
    // the panel's planned date: 10 March with 6 months gives 10 September.
    const QDate nextDate = months.isEmpty() || months == QLatin1String("0")
                               ? QDate(1970, 1, 1)
                               : PlusCalendarMonths(dt55.date(), int(serviceNumber(months)));

    // Taken once, so the event, the list row and the newly proposed date agree even when the save
    // runs across midnight.
    const QDate now = today();
    data::Query ev(m_form.db(), QStringLiteral(
        "INSERT INTO vehevent (vehreg, vehwhat, vehwhen, vehuser, nowdate, vehres, vehres2, vehres3, vehkm, "
        "vehwheel, ordnr, mechrep, servddate, servtyp, servcom, servby, servlrep, linbra, brlin, brpad) "
        "VALUES (:reg, '6', :when, :user, :today, :o, :m, :i, :km, :type, :order, :report, :done, :type, :notes, "
        ":by, :replaced, :brand, :lining, :pads)"));
    bindService(ev);
    ev.bind("reg", m_registration.text())
        .bind("user", user)
        .bind("today", now)
        .bind("km", Edit672.text())
        .bind("lining", Edit543.text())
        .bind("pads", Edit544.text());

    // The odometer only rises: a reading lower than the one stored meanwhile is not written.
    data::Query done(m_form.db(), QStringLiteral(
        "UPDATE vehicle SET servord = ' ', servplan = :none, mechread = 'N', nextserv = :next, `5kkm` = NULL, "
        "brline = :lining, brpad = :pads, brakemail = NULL, odometer = IF(:keep, odometer, %1), "
        "nextdate = :nextdate WHERE tranid = :id").arg(OdometerRaisedTo("odometer")));
    // Emptying `servord` is what makes a second completion fail its check. With `:keep` at 1 the
    // odometer column is set to itself, so an empty or "0" reading box cannot overwrite the stored
    // figure.
    done.bind("none", NoServiceDate)
        .bind("next", QString::number(next))
        .bind("lining", QString::number(liningDue))
        .bind("pads", QString::number(padsDue))
        .bind("keep", keepsOdometer(Edit672.text()) ? 1 : 0)
        .bind("odometer", OdometerValue(Edit672.text()))
        .bind("nextdate", nextDate)
        .bind("id", m_vehicleId.caption());

    // The service row and the vehicle's reset together, decided under the
    // vehicle's lock: the planned service completed once, whichever desk or
    // press comes second.
    bool completed = false;
    data::RunRefusedAgain(m_form.db(), [&] {
        // Reset inside the body, so that a repeated run cannot carry over the result of an earlier
        // one.
        completed = false;
        data::Transaction t(m_form.db());
        // The check has to come inside the transaction and before both writes, as the row lock it
        // takes lasts only until the transaction ends. Leaving here skips the insert, the update
        // and the commit.
        if (!HoldPlannedService(m_form.db(), m_vehicleId.caption().toLongLong(), m_serviceOrderSeen))
            return;
        ev.execSql();
        done.execSql();
        t.commit();
        // Set only after the commit has gone through; the screen below is brought up to date on
        // the strength of this flag.
        completed = true;
    });
    if (!completed) {
        m_form.desktop().information(QStringLiteral("This service was completed at another desk meanwhile: it is not "
                                                    "recorded a second time."));
        Panel5.hide();
        return;
    }

    // The boxes now match what was stored: the new due figure, no order number, and a date a week
    // ahead as the proposal for the next plan.
    m_tab.NextServ.setText(QString::number(next));
    Edit466.setText(QString());
    dt55.setDateTime(QDateTime(now.addDays(7), QTime(0, 0)));
    // The service list shows it at once; its date cell marks a row taken.
    AddToGridList(m_tab.sg42, {now.toString(QStringLiteral("dd/MM/yyyy")), user, m_tab.Edit453.text(), m_tab.ComboBox120.text()});
    Panel5.hide();
}

// Stores the tab's figures on the vehicle without recording an event, under the same right as
// "Service". An empty or "0" km box leaves the odometer as stored; the other boxes are written as
// typed.
void VehicleServiceTab::Button232Click()
{
    touch();
    if (!shell::SecurePosition(m_form.login.SecureString, ServiceRight))
        return;
    data::Query up(m_form.db(), QStringLiteral(
        "UPDATE vehicle SET nextserv = :next, servmon = :months, odometer = IF(:keep, odometer, %1), "
        "servtype = :type, servint = :interval, brakerep = :brakes WHERE tranid = :id").arg(OdometerRaisedTo("odometer")));
    up.bind("next", NextServ.text())
        .bind("months", Edit532.text())
        .bind("keep", keepsOdometer(Edit453.text()) ? 1 : 0)
        .bind("odometer", OdometerValue(Edit453.text()))
        .bind("type", ComboBox120.text())
        .bind("interval", Edit467.text())
        .bind("brakes", Edit709.text())
        .bind("id", m_vehicleId.caption());
    up.execSql();
}

} // namespace fleet

namespace fleet {

// Must be called inside an open transaction that also does the writing: a second desk then waits
// at this query until the first one commits, and afterwards compares with the emptied order
// number.
bool HoldPlannedService(data::Connection& db, qint64 vehicle, const QString& orderSeen)
{
    // COALESCE turns a NULL order number into an empty text; without it the comparison would
    // itself be NULL, and a vehicle without a plan could never match.
    data::Query held(db, QStringLiteral("SELECT COALESCE(servord, '') = :seen AS same FROM vehicle WHERE tranid = :id "
                                        "FOR UPDATE"));
    held.bind("seen", orderSeen).bind("id", vehicle).open();
    // A vehicle that no longer exists returns no row and counts as not held, so nothing is
    // recorded for it.
    return !held.eof() && held.field("same").asInt() == 1;
}

} // namespace fleet
