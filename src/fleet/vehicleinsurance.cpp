// The Insurance tab of the vehicle record.

#include "fleet/vehicleinsurance.h"

#include "app/rights.h"
#include "data/data.h"
#include "fleet/recordtablayout.h"
#include "shell/tform1.h"

namespace fleet {

namespace {

constexpr int InsuranceRight = 92;

} // namespace

VehicleInsuranceTab::VehicleInsuranceTab(shell::TForm1& form, ui::TabSheet& sheet, const ui::Label& vehicleId)
    : VehiclePart(form)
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
    Buttons({{&Button235, "Update"}}, 118, 4 + 4 * Pitch + 4);
}

void VehicleInsuranceTab::Button235Click()
{
    touch();
    if (!shell::SecurePosition(m_form.login.SecureString, InsuranceRight))
        return;
    data::Query up(m_form.db(), QStringLiteral(
        "UPDATE vehicle SET insure = :insurer, inspol = :policy, insprem = :premium, insam = :amount WHERE tranid = :id"));
    up.bind("insurer", Edit460.text())
        .bind("policy", Edit461.text())
        .bind("premium", Edit462.text())
        .bind("amount", Edit464.text())
        .bind("id", m_vehicleId.caption());
    up.execSql();
}

} // namespace fleet
