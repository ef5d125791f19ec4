// The Info tab of the vehicle record: the vehicle's sizes, warranty, asset,
// year and VIN, and the km driven in the last three months.

#include "fleet/vehicleinfo.h"

#include "data/data.h"
#include "fleet/recordtablayout.h"
#include "fleet/vehiclefigures.h"
#include "fleet/vehiclerecordrow.h"
#include "shell/tform1.h"

#include <utility>

namespace fleet {

namespace {

/** The km figures are still to be worked out while the first label reads its own name. */
const QString KmPlaceholder = QStringLiteral("Label2414");

} // namespace

// Keeps references to the registration box and the id label, not copies of their text, so a save
// or a km lookup uses what they show at that moment. Both must outlive the tab. The class declares
// m_sheet ahead of the boxes because their initialisers use it.
VehicleInfoTab::VehicleInfoTab(shell::TForm1& form, ui::TabSheet& sheet, const ui::Edit& registration,
                               const ui::Label& vehicleId, VehicleRecord& opened)
    : VehicleRecordTab(form, opened)
    , m_sheet(sheet)
    , m_registration(registration)
    , m_vehicleId(vehicleId)
{
    layOut();
    Button336.onClick = [this] { Button336Click(); };
}

void VehicleInfoTab::layOut()
{
    using namespace recordtab;
    Place(m_captions, m_sheet,
          {{"Tyre Size", &Edit537}, {"Weight", &Edit541}, {"Load Capacity", &Edit542},
           {"Warrantee Expire Date", &dt209}, {"Warantee Expire Km", &Edit663}, {"Asset Nr", &AssetNr},
           {"Vehicle Year", &VehYear}, {"Vin Nr", &VinNr}},
          4, 4, 140, 130, 5);
    // Puts the labels in the "not worked out" state, so that the first entry of the tab runs the
    // lookup.
    forgetKm();

    // The three figures under the second column of boxes, caption and figure as its rows.
    constexpr int KmLeft = 286, KmCaptionWidth = 140, KmTop = 4 + 3 * Pitch;
    int top = KmTop;
    const std::pair<ui::Label*, ui::Label*> km[] = {
        {&KmBack1Caption, &Label2414}, {&KmBack2Caption, &Label2415}, {&KmBack3Caption, &Label2416}};
    const char* captions[] = {"Km 1 Months Back", "Km 2 Months Back", "Km 3 Months Back"};
    for (int i = 0; i < 3; ++i) {
        km[i].first->setCaption(QString::fromLatin1(captions[i]));
        km[i].first->setBounds(KmLeft, top + 3, KmCaptionWidth, Row - 3);
        km[i].second->setBounds(KmLeft + KmCaptionWidth + 4, top + 3, 130, Row - 3);
        km[i].second->setBold(true);
        top += Pitch;
    }
    Button336.setCaption(QStringLiteral("Update"));
    Button336.setBounds(148, 4 + 5 * Pitch + 4, 90, ButtonHeight);
}

// Each label gets its own name back as a marker. TabSheet25Enter tests Label2414 alone, so that
// text must stay equal to KmPlaceholder.
void VehicleInfoTab::forgetKm()
{
    Label2414.setCaption(QStringLiteral("Label2414"));
    Label2415.setCaption(QStringLiteral("Label2415"));
    Label2416.setCaption(QStringLiteral("Label2416"));
}

// Fills the same eight fields that store() reads back; a field added to one of them is needed in
// the other too.
void VehicleInfoTab::load(const VehicleRecord& r)
{
    Edit537.setText(r.tyrsize);
    Edit541.setText(r.vehwei);
    Edit542.setText(r.vehload);
    recordtab::PutDate(dt209, r.warexpdate);
    Edit663.setText(r.warexkm);
    AssetNr.setText(r.assetnr);
    VehYear.setText(r.vehyear);
    VinNr.setText(r.vinnr);
}

void VehicleInfoTab::store(VehicleRecord& r) const
{
    r.tyrsize = Edit537.text();
    r.vehwei = Edit541.text();
    r.vehload = Edit542.text();
    r.warexpdate = dt209.date();
    r.warexkm = Edit663.text();
    r.assetnr = AssetNr.text();
    r.vehyear = VehYear.text();
    r.vinnr = VinNr.text();
}

// Empties three of the eight boxes; the other five keep what they show.
void VehicleInfoTab::clearForNew()
{
    for (ui::Edit* box : {&AssetNr, &VehYear, &VinNr})
        box->setText(QString());
}

void VehicleInfoTab::Button336Click()
{
    touch();
    saveChanged(m_vehicleId.caption());
}

// Looks the figures up only while the first label holds the marker. Writing a number there ends
// that state, so later entries cost no query until forgetKm() runs, and a vehicle with 0 km still
// counts as worked out.
void VehicleInfoTab::TabSheet25Enter()
{
    touch();
    if (Label2414.caption() != KmPlaceholder)
        return;
    const KmDriven km = KmDrivenBack(m_form.db(), m_registration.text(), today());
    Label2414.setCaption(QString::number(km.oneMonth));
    Label2415.setCaption(QString::number(km.twoMonths));
    Label2416.setCaption(QString::number(km.threeMonths));
}

} // namespace fleet
