// What the vehicle record's tabs show by themselves: the fuel consumption on
// "Fuel", the washes on "Wash"; a past battery charge, tracking-unit event,
// tyre repair or service opened from its list into its panel; the service
// type's caption colour.

#include "data/data.h"
#include "fleet/gridlist.h"
#include "fleet/vehiclefigures.h"
#include "fleet/vehiclescreen.h"
#include "shell/tform1.h"
#include "ui/layout.h"
#include "ui/screenparts.h"

namespace fleet {

namespace {

/** The key columns of the lists, and the column whose text tells whether a row opens. */
constexpr int BatteryKey = 6, BatteryVolt = 2, TrackingKey = 3, TyreKey = 7, TyreWhat = 3, ServiceKey = 4;

void inFront(ui::Panel& panel)
{
    panel.show();
    panel.bringToFront();
}

/** A stored date and time into a date picker and a time picker. */
void putMoment(ui::DateTimePicker& date, ui::DateTimePicker& time, const data::Field& f)
{
    const QDateTime t = f.isNull() ? QDateTime() : f.asDateTime();
    date.setDateTime(QDateTime(t.date(), QTime(0, 0)));
    time.setDateTime(t);
}

void putEventDate(ui::DateTimePicker& box, const data::Field& f)
{
    box.setDateTime(f.isNull() ? QDateTime() : QDateTime(f.asDate(), QTime(0, 0)));
}

} // namespace

void VehicleScreen::bindRecordFigures()
{
    PageControl4.onChange = [this] { PageControl4Change(); };
    sg38.onSelectCell = [this](int col, int row, bool&) { sg38SelectCell(col, row); };
    netstar.sg40.onSelectCell = [this](int col, int row, bool&) { sg40SelectCell(col, row); };
    sg41.onSelectCell = [this](int col, int row, bool&) { sg41SelectCell(col, row); };
    sg42.onSelectCell = [this](int col, int row, bool&) { sg42SelectCell(col, row); };
    ComboBox120.onChange = [this] { combobox120Change(); };
}

void VehicleScreen::PageControl4Change()
{
    touch();
    ui::TabSheet* page = PageControl4.activePage();
    // Choosing a tab also enters its sheet; each filling runs once per opened vehicle.
    if (page == &TabSheet25)
        info.TabSheet25Enter();
    else if (page == &TabSheet26)
        fuel.TabSheet26Enter();
    else if (page == &TabSheet27)
        wash.TabSheet27Enter();
}

void VehicleScreen::reloadFigures()
{
    fuel.forget();
    wash.forget();
}

std::unique_ptr<data::Query> VehicleScreen::openedEvent(const ui::StringGrid& list, int keyColumn, int row)
{
    const QString key = row > 0 && row < list.rowCount() ? list.cell(keyColumn, row) : QString();
    if (!GridListKey(key))
        return nullptr;
    auto q = std::make_unique<data::Query>(m_form.db(), QStringLiteral("SELECT * FROM vehevent WHERE tranid = :id"));
    q->bind("id", key.toLongLong());
    q->open();
    if (q->eof())
        return nullptr;
    return q;
}

void VehicleScreen::sg38SelectCell(int, int row)
{
    touch();
    // Only a charge opens: a test's row shows its reading under "Volt".
    if (sg38.cell(BatteryVolt, row) != QLatin1String("Charged"))
        return;
    const std::unique_ptr<data::Query> e = openedEvent(sg38, BatteryKey, row);
    if (!e)
        return;
    inFront(Panel158);
    Label2369.setCaption(e->field("tranid").asString());
    putMoment(dt203, dt204, e->field("vehwhen"));
    putMoment(dt205, dt206, e->field("vehwhen2"));
    Edit662.setText(e->field("vehres2").asString());
    Edit665.setText(e->field("vehres3").asString());
}

void VehicleScreen::sg40SelectCell(int, int row)
{
    touch();
    const std::unique_ptr<data::Query> e = openedEvent(netstar.sg40, TrackingKey, row);
    if (!e)
        return;
    netstar.Label2366.setCaption(e->field("tranid").asString());
    netstar.Label2398.setCaption(e->field("tranid").asString());
    const QString code = e->field("vehwhat").asString();
    if (code == QLatin1String("1")) {
        inFront(netstar.Panel109);
        putEventDate(netstar.dt120, e->field("vehwhen"));
        netstar.Edit476.setText(e->field("ordnr").asString());
        netstar.Edit664.setText(e->field("irnr").asString());
        netstar.CheckBox397.setChecked(e->field("servtyp").asString() == QLatin1String("Y"));
        netstar.Memo22.setText(e->field("servcom").asString());
    } else if (code == QLatin1String("111")) {
        inFront(netstar.Panel159);
        putEventDate(netstar.dt67, e->field("vehwhen"));
        netstar.ComboBox213.setText(e->field("vehres").asString());
        netstar.Memo24.setText(e->field("servcom").asString());
    }
}

void VehicleScreen::sg41SelectCell(int, int row)
{
    touch();
    if (sg41.cell(TyreWhat, row) != QLatin1String("Repair"))
        return;
    const QDateTime now(today(), QTime(0, 0));
    dt210.setDateTime(now);
    dt211.setDateTime(now);
    ComboBox215.setText(QString());
    inFront(Panel157);
    const std::unique_ptr<data::Query> e = openedEvent(sg41, TyreKey, row);
    // A repair gone meanwhile leaves the panel for a new one, so "Ok" changes no other row.
    Label2375.setCaption(e ? e->field("tranid").asString() : QString());
    if (!e)
        return;
    putEventDate(dt202, e->field("vehwhen"));
    ComboBox209.setText(e->field("vehwheel").asString());
    ComboBox210.setText(e->field("vehres").asString());
    Edit659.setText(e->field("ordnr").asString());
    Edit660.setText(e->field("vehkm").asString());
    Memo23.setText(e->field("servcom").asString());
}

void VehicleScreen::sg42SelectCell(int, int row)
{
    touch();
    const std::unique_ptr<data::Query> e = openedEvent(sg42, ServiceKey, row);
    if (!e)
        return;
    inFront(Panel5);
    Label2362.setCaption(e->field("tranid").asString());
    Label2362.show();
    const auto text = [&](const char* col) { return e->field(col).asString(); };
    putEventDate(dt55, e->field("vehwhen"));
    Edit453.setText(text("vehkm"));
    ComboBox120.setText(text("vehwheel"));
    Edit452.setText(text("vehres"));
    Edit354.setText(text("vehres2"));
    Edit435.setText(text("vehres3"));
    Edit466.setText(text("ordnr"));
    MechReportCaption.show();
    Memo1.show();
    Memo1.setText(text("mechrep"));
    putEventDate(DateTimePicker28, e->field("servddate"));
    ComboBox211.setText(text("servtyp"));
    Memo21.setText(text("servcom"));
    Edit670.setText(text("servby"));
    Edit543.setText(text("brlin"));
    Edit544.setText(text("brpad"));
    const bool replaced = text("servlrep") == QLatin1String("Y");
    CheckBox504.setChecked(replaced);
    BrandCaption.setVisible(replaced);
    Edit671.setVisible(replaced);
    Edit671.setText(replaced ? text("linbra") : QString());
}

void VehicleScreen::combobox120Change()
{
    touch();
    if (ComboBox120.text() != QLatin1String("Warrantee"))
        Label1724.setFontColour(ui::colour::Black);
}

} // namespace fleet
