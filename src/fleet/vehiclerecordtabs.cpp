// The vehicle record's tabs and its opening from the vehicle list: the
// header and every tab box from the `vehicle` row, then the ten history lists.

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

namespace {

constexpr int TabRow = recordtab::Row, TabButton = recordtab::ButtonHeight, TabPitch = recordtab::Pitch;

using TabField = recordtab::Field;
using recordtab::HideColumn;
using recordtab::ShapeGrid;

QString tabFlag(bool ticked) { return ticked ? QStringLiteral("Y") : QStringLiteral("N"); }


} // namespace

std::vector<VehicleRecordTab*> VehicleScreen::tabs()
{
    return {&netstar, &battery, &tyres, &transfer, &finance, &insurance, &consumables, &parts, &warrantee, &info, &fuel, &wash, &testDrive};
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

    // Captioned boxes in columns of `rows` rows from (left, top).
    auto place = [this](ui::Control& parent, std::initializer_list<TabField> fields, int left, int top, int captionWidth,
                        int boxWidth, int rows) {
        recordtab::Place(m_tabCaptions, parent, fields, left, top, captionWidth, boxWidth, rows);
    };
    const auto caption = recordtab::Caption;
    const auto buttons = recordtab::Buttons;
    constexpr int GridH = recordtab::GridHeight;

    // Damage.
    sgd6.setBounds(4, 4, 600, GridH);
    ShapeGrid(sgd6, 6, {-1, 80, 70, 70, 70, 290});
    caption(CheckBox134, "Show All", 614, 6, 130);
    caption(CheckBox200, "Not Repaired", 614, 6 + TabPitch, 130);
    caption(CheckBox201, "Repaired", 614, 6 + 2 * TabPitch, 130);
    buttons({{&Button122, "New Event"}}, 614, 6 + 4 * TabPitch);


    // Service.
    sg42.setBounds(4, 4, 380, GridH);
    ShapeGrid(sg42, 5, {80, 110, 80, 90});
    HideColumn(sg42, 4);
    place(TabSheet17, {{"Next Service :", &NextServ}, {"Vehicle Km", &Edit453}, {nullptr, &ComboBox120},
                       {"Service Interval", &Edit467}, {"Months", &Edit532}, {"Brake Pad Replace", &Edit709}},
          394, 4, 120, 120, 6);
    Label1724.setCaption(QStringLiteral("Type"));
    Label1724.setBounds(394, 4 + 2 * TabPitch + 3, 120, TabRow - 3);
    ComboBox120.setStyle(ui::ComboBox::Style::DropDownList);
    ComboBox120.setItems({QStringLiteral("Minor"), QStringLiteral("Mayor"), QStringLiteral("Warrantee")});
    Button245.setCaption(QStringLiteral("Service"));
    Button245.setBounds(660, 4, 90, TabButton);
    Button232.setCaption(QStringLiteral("Update"));
    Button232.setBounds(660, 4 + TabButton + 6, 90, TabButton);

    // The panels a sheet opens lie over the captions made above.
    for (ui::Panel* p : {&netstar.Panel109, &netstar.Panel159, &battery.Panel106, &battery.Panel158, &tyres.Panel105, &tyres.Panel157, &finance.Panel67, &parts.Panel111})
        p->bringToFront();

    VehGrid.onSelectCell = [this](int col, int row, bool&) { VehGridSelectCell(col, row); };
}

void VehicleScreen::VehGridSelectCell(int /*col*/, int row)
{
    touch();
    if (row < 1 || row >= VehGrid.rowCount())
        return;
    const QDate now = today();

    // Nothing of the vehicle shown before stays.
    info.forgetKm();
    for (ui::Panel* p : {&Panel5, &tyres.Panel105, &battery.Panel106, &netstar.Panel159, &images.Panel97, &images.Panel99,
                         &netstar.Panel109, &finance.Panel67, &Panel161, &finance.Panel108, &parts.Panel111, &tyres.Panel157, &battery.Panel158, &Panel65})
        p->hide();
    clearDamageReport(); // another vehicle's report is never saved onto this one
    for (ui::CheckBox* filter : {&CheckBox134, &CheckBox200, &CheckBox201})
        filter->setChecked(false);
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

    // The tabs' entry fields.
    Edit453.setText(QString());
    ComboBox120.setText(QString());
    for (ui::DateTimePicker* d : {&dt55})
        recordtab::PutDay(*d, now);

    // The vehicle row.
    const bool found = loadVehicleRow(reg);
    const bool maySell = shell::SecurePosition(m_form.login.SecureString, 106);
    NewVehSold.setEnabled(maySell);
    NewVehSave.setEnabled(!NewVehSold.checked() || maySell);
    (void)found;

    m_newVehicle = false;
    fillRecordLists(reg);
    audit(QStringLiteral("Vehicle opened : ") + reg);
}

bool VehicleScreen::loadVehicleRow(const QString& registration)
{
    const std::optional<VehicleRecord> row = LoadVehicleRecord(m_form.db(), registration);
    // A missing row reads as empty columns, so nothing of the last vehicle stays.
    m_opened = row.value_or(VehicleRecord{});
    const VehicleRecord& r = m_opened;
    const QDate now = today();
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

    // Service, with the stored placeholders of the two boxes shown as their meaning.
    NextServ.setText(r.nextserv);
    Edit467.setText(r.servint);
    Edit532.setText(r.servmon == QLatin1String("Edit532") ? QStringLiteral("0") : r.servmon);
    Edit709.setText(r.brakerep == QLatin1String("Edit709") ? QString() : r.brakerep);
    ComboBox120.setText(r.servtype);
    Edit466.setText(r.servord);
    CheckBox389.setChecked(flag(r.mechread));
    if (r.servord.size() > 2) {
        PutDate(dt55, r.servplan);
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
        recordtab::PutDay(dt55, now);
    }

    // The registration update panel and the roadworthiness test.
    Edit465.setText(r.regpurord);
    recordtab::PutDay(dt100, dt56.date());
    CheckBox385.setChecked(flag(r.regdone));
    CheckBox387.setChecked(flag(r.plonveh));
    Label843.setCaption(tabFlag(flag(r.regdone)) + tabFlag(flag(r.plonveh)));
    return row.has_value();
}

void VehicleScreen::fillRecordLists(const QString& registration)
{
    auto rows = [&](const QString& sql) {
        auto q = std::make_unique<data::Query>(m_form.db(), sql);
        q->bind("reg", registration);
        q->open();
        return q;
    };
    auto events = [&](const char* codes) {
        return rows(QStringLiteral("SELECT * FROM vehevent WHERE vehreg = :reg AND vehwhat IN (%1) ORDER BY tranid")
                        .arg(QLatin1String(codes)));
    };
    auto s = [](data::Query& r, const char* col) { return r.field(col).asString(); };

    {
        auto q = rows(QStringLiteral("SELECT tranid, reqdate, kmread, Repaired, Amount, detail FROM vehhist "
                                     "WHERE vehreg = :reg ORDER BY tranid"));
        GridListFill fill(sgd6, {QString(), QStringLiteral("Date"), QStringLiteral("Km Read"), QStringLiteral("Repaired"),
                                 QStringLiteral("Amount"), QStringLiteral("Detail")});
        for (data::Query& r : q->rows())
            fill.add(ui::gridRow(s(r, "tranid"), GridListDate(r.field("reqdate")), s(r, "kmread"), s(r, "Repaired"), s(r, "Amount"),
                                 s(r, "detail")));
    }
    netstar.fillLists(registration);
    battery.fillLists(registration);
    tyres.fillLists(registration);
    {
        auto q = events("'6'");
        GridListFill fill(sg42, {QStringLiteral("Date"), QStringLiteral("User"), QStringLiteral("Km"),
                                 QStringLiteral("Type"), QString()});
        for (data::Query& r : q->rows())
            fill.add(ui::gridRow(GridListDate(r.field("vehwhen")), s(r, "vehuser"), s(r, "vehkm"), s(r, "vehwheel"), s(r, "tranid")));
    }
    transfer.fillLists(registration);
    consumables.fillLists(registration);
    parts.fillLists(registration);
    warrantee.fillLists(registration);
    testDrive.fillLists(registration);
}

} // namespace fleet
