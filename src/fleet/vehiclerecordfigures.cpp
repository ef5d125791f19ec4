// What the vehicle record's tabs show by themselves: the fuel consumption on
// "Fuel", the washes on "Wash"; a past battery charge, tracking-unit event,
// tyre repair or service opened from its list into its panel; the service
// type's caption colour.

#include "data/data.h"
#include "fleet/gridlist.h"
#include "fleet/recordtablayout.h"
#include "fleet/vehiclefigures.h"
#include "fleet/vehiclescreen.h"
#include "shell/tform1.h"
#include "ui/layout.h"
#include "ui/screenparts.h"

namespace fleet {

namespace {

/** The key columns of the lists, and the column whose text tells whether a row opens. */
constexpr int TrackingKey = 3;

} // namespace

void VehicleScreen::bindRecordFigures()
{
    PageControl4.onChange = [this] { PageControl4Change(); };
    netstar.sg40.onSelectCell = [this](int col, int row, bool&) { sg40SelectCell(col, row); };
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

void VehicleScreen::sg40SelectCell(int, int row)
{
    touch();
    const std::unique_ptr<data::Query> e = recordtab::OpenedEvent(m_form.db(), netstar.sg40, TrackingKey, row);
    if (!e)
        return;
    netstar.Label2366.setCaption(e->field("tranid").asString());
    netstar.Label2398.setCaption(e->field("tranid").asString());
    const QString code = e->field("vehwhat").asString();
    if (code == QLatin1String("1")) {
        recordtab::InFront(netstar.Panel109);
        recordtab::PutEventDate(netstar.dt120, e->field("vehwhen"));
        netstar.Edit476.setText(e->field("ordnr").asString());
        netstar.Edit664.setText(e->field("irnr").asString());
        netstar.CheckBox397.setChecked(e->field("servtyp").asString() == QLatin1String("Y"));
        netstar.Memo22.setText(e->field("servcom").asString());
    } else if (code == QLatin1String("111")) {
        recordtab::InFront(netstar.Panel159);
        recordtab::PutEventDate(netstar.dt67, e->field("vehwhen"));
        netstar.ComboBox213.setText(e->field("vehres").asString());
        netstar.Memo24.setText(e->field("servcom").asString());
    }
}

} // namespace fleet
