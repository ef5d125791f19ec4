// The vehicle record composed of its tabs, and its opening from the vehicle
// list: the `vehicle` row loaded once into the header and every tab, then the
// tabs' history lists.

#include "app/rights.h"
#include "data/data.h"
#include "fleet/gridlist.h"
#include "fleet/recordtablayout.h"
#include "fleet/vehiclerecordrow.h"
#include "fleet/vehiclescreen.h"
#include "shell/tform1.h"
#include "ui/layout.h"

#include <initializer_list>
#include <utility>

namespace fleet {

std::vector<VehicleRecordTab*> VehicleScreen::tabs()
{
    return {&damage, &netstar,   &battery, &tyres, &service, &transfer,  &finance,      &insurance,   &consumables,
            &parts,  &warrantee, &info,    &fuel,  &wash,    &testDrive, &servicePanel, &damageReport};
}

void VehicleScreen::layOutTabs()
{
    const std::pair<ui::TabSheet*, const char*> sheets[] = {
        {&TabSheet13, "Damage"},    {&TabSheet14, "Netstar"},   {&TabSheet15, "Battery"}, {&TabSheet16, "Tyres"},
        {&TabSheet17, "Service"},   {&TabSheet18, "Branch"},    {&TabSheet19, "Finance"}, {&TabSheet20, "Insurance"},
        {&TabSheet21, "Consumables"}, {&TabSheet22, "Parts"},   {&TabSheet23, "Warrantee"}, {&TabSheet25, "Info"},
        {&TabSheet26, "Fuel"},      {&TabSheet27, "Wash"},      {&TabSheet28, "Test drive"}};
    for (auto [sheet, caption] : sheets)
        sheet->setCaption(QString::fromLatin1(caption));
    PageControl4.setActivePage(&TabSheet13);

    // The panels a tab opens lie over the boxes of the tabs.
    for (ui::Panel* p : {&netstar.Panel109, &netstar.Panel159, &battery.Panel106, &battery.Panel158, &tyres.Panel105,
                         &tyres.Panel157, &finance.Panel67, &parts.Panel111})
        p->bringToFront();

    VehGrid.onSelectCell = [this](int col, int row, bool&) { VehGridSelectCell(col, row); };
    PageControl4.onChange = [this] { PageControl4Change(); };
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

void VehicleScreen::VehGridSelectCell(int /*col*/, int row)
{
    touch();
    if (row < 1 || row >= VehGrid.rowCount())
        return;

    // Nothing of the vehicle shown before stays.
    info.forgetKm();
    for (ui::Panel* p : {&servicePanel.Panel5, &tyres.Panel105, &battery.Panel106, &netstar.Panel159, &images.Panel97,
                         &images.Panel99, &netstar.Panel109, &finance.Panel67, &Panel161, &finance.Panel108,
                         &parts.Panel111, &tyres.Panel157, &battery.Panel158, &damageReport.Panel65})
        p->hide();
    Button207.setCaption(QStringLiteral("Images"));
    Button207.show();
    reloadFigures();
    NewVehTitle.setCaption(QStringLiteral("Edit Vehicle"));
    NewVehMsg.hide();
    NewVeh.show();
    NewVeh.bringToFront();
    PageControl4.show();
    PageControl4.setActivePage(&TabSheet13);
    m_listRow = row;

    // The header from the list row.
    const QString reg = VehGrid.cell(0, row);
    NewReg.setText(reg);
    NewVehBr.setText(VehGrid.cell(1, row));
    NewVehType.setText(VehGrid.cell(4, row));
    NewVehAvail.setChecked(VehGrid.cell(2, row) == QLatin1String("Y"));
    NewVehFun.setChecked(VehGrid.cell(3, row) == QLatin1String("Y"));
    NewVehDesc.setText(VehGrid.cell(5, row));

    // The vehicle row into the header and the tabs, then the tabs' lists.
    loadVehicleRow(reg);
    const bool maySell = shell::SecurePosition(m_form.login.SecureString, 106);
    NewVehSold.setEnabled(maySell);
    NewVehSave.setEnabled(!NewVehSold.checked() || maySell);

    m_newVehicle = false;
    for (VehicleRecordTab* tab : tabs())
        tab->fillLists(reg);
    audit(QStringLiteral("Vehicle opened : ") + reg);
}

void VehicleScreen::loadVehicleRow(const QString& registration)
{
    const std::optional<VehicleRecord> row = LoadVehicleRecord(m_form.db(), registration);
    // A missing row reads as empty columns, so nothing of the last vehicle stays.
    m_opened = row.value_or(VehicleRecord{});
    const VehicleRecord& r = m_opened;
    using recordtab::PutDate;
    auto flag = VehicleRecord::flag;

    // The header.
    if (row) {
        NewReg.setText(r.RegNr);
        NewVehBr.setText(r.branch);
        NewVehType.setText(r.type);
        NewVehDesc.setText(r.description);
        NewVehAvail.setChecked(flag(r.Available));
        NewVehFun.setChecked(flag(r.funeral));
        PutDate(dt56, r.regdate);
    }
    NewVehBranch.setCaption(r.branch);
    NewVehMake.setText(r.vehmake);
    NewVehModel.setText(r.vehmodel);
    Edit463.setText(r.odometer);
    NewVehRadio.setText(r.radio);
    NewVehOdoWas.setCaption(r.odometer);
    PutDate(NewVehPolish, r.lpoli);
    NewVehBatt.setChecked(flag(r.chbat));
    NewVehTyre.setChecked(flag(r.chtyr));
    NewVehNet.setChecked(flag(r.chnet));
    NewVehServ.setChecked(flag(r.chser));
    NewVehSold.setChecked(flag(r.vehsold));
    NewVehId.setCaption(r.tranid);
    NewVehNextServ.setCaption(r.nextserv);

    for (VehicleRecordTab* tab : tabs())
        tab->load(r);

    renewal.load(r);
}

} // namespace fleet
