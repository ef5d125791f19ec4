// The Insurance tab of the vehicle record.

#include "fleet/vehicleinsurance.h"

#include "app/rights.h"
#include "fleet/recordtablayout.h"
#include "fleet/vehiclerecordrow.h"
#include "shell/tform1.h"

namespace fleet {

namespace {

constexpr int InsuranceRight = 92;

} // namespace

// The id label and the sheet are kept by reference, so both must outlive the tab.
VehicleInsuranceTab::VehicleInsuranceTab(shell::TForm1& form, ui::TabSheet& sheet, const ui::Label& vehicleId,
                                         VehicleRecord& opened)
    : VehicleRecordTab(form, opened)
    , m_sheet(sheet)
    , m_vehicleId(vehicleId)
{
    layOut();
    Button235.onClick = [this] { Button235Click(); };
}

void VehicleInsuranceTab::layOut()
{
    using namespace recordtab;
    Place(m_captions, m_sheet,
          {{"Insured", &Edit460}, {"Policy Nr", &Edit461}, {"Premium", &Edit462}, {"Amount Insured", &Edit464}}, 4, 4,
          110, 200, 4);
    // The top allows one Pitch for each of the four boxes plus two margins of 4; a fifth box needs
    // 5 * Pitch here.
    Buttons({{&Button235, "Update"}}, 118, 4 + 4 * Pitch + 4);
}

void VehicleInsuranceTab::Button235Click()
{
    touch();
    // Without right 92 the press ends here, before anything is saved, and the typed text stays in
    // the boxes.
    if (!shell::SecurePosition(m_form.login.SecureString, InsuranceRight))
        return;
    // The id is read at the press, not at construction, so the label must name the opened vehicle
    // by then.
    saveChanged(m_vehicleId.caption());
}

void VehicleInsuranceTab::load(const VehicleRecord& r)
{
    Edit460.setText(r.insure);
    Edit461.setText(r.inspol);
    Edit462.setText(r.insprem);
    Edit464.setText(r.insam);
}

// Mirrors load() box for box, so a pair changed in one must change in the other; premium and
// amount pass as typed, with no number check.
void VehicleInsuranceTab::store(VehicleRecord& r) const
{
    r.insure = Edit460.text();
    r.inspol = Edit461.text();
    r.insprem = Edit462.text();
    r.insam = Edit464.text();
}

} // namespace fleet
