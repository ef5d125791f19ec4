/*
 * Gives the register's parts their idle reset, current date and audit row. A tab is saved by
 * copying the opened row, letting `store` overwrite its own fields and handing both versions to
 * SaveChangedColumns.
 */
#include "fleet/vehiclepart.h"

#include "data/auditrow.h"
#include "fleet/vehiclerecordrow.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

namespace fleet {

void VehiclePart::touch() { m_form.login.Nowlogged = 0; }

QDate VehiclePart::today() const { return m_form.desktop().clock().now().date(); }

void VehiclePart::audit(const QString& description)
{
    const shell::LoginState& login = m_form.login;
    data::WriteAuditRow(m_form.db(), {login.UserName, login.mymac, m_form.member.CurrentMem}, description);
}

void VehicleRecordTab::saveChanged(const QString& vehicleId)
{
    saveChanged(vehicleId, [this](VehicleRecord& r) { store(r); });
}

void VehicleRecordTab::saveChanged(const QString& vehicleId, const std::function<void(VehicleRecord&)>& store)
{
    VehicleRecord edited = m_opened;
    store(edited);
    SaveChangedColumns(m_form.db(), vehicleId, m_opened, edited);
    // The next Update compares against this, so it does not write the same change twice.
    m_opened = edited;
}

} // namespace fleet
