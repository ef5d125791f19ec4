/*
 * Removes a vehicle from the register: the panel offers the registrations found in the list,
 * deletes the chosen one from the `vehicle` table, then takes its line out of the same grid
 * without querying again. The grid belongs to the caller and is held by reference, so the choice
 * reflects what it shows when open() runs. The database goes first, and the grid changes after
 * rows were really deleted.
 */
#include "fleet/vehicleremoval.h"

#include "data/data.h"
#include "fleet/gridlist.h"
#include "fleet/vehiclescreen.h"
#include "shell/tform1.h"
#include "ui/layout.h"

namespace fleet {

int VehicleListRowOf(const ui::StringGrid& list, const QString& registration)
{
    // Row 0 holds the headings, so 0 is free to mean "not listed" and callers can test the result
    // as a condition. The scan does not stop at a match, which is why the last one wins. An empty
    // registration matches nothing, though blank lines have an empty first cell too.
    int found = 0;
    for (int row = 1; row < list.rowCount(); ++row)
        if (!registration.isEmpty() && list.cell(0, row) == registration)
            found = row;
    return found;
}

VehicleRemovalPanel::VehicleRemovalPanel(shell::TForm1& form, ui::Panel& register_, ui::StringGrid& list)
    : VehiclePart(form)
    , m_list(list)
    , RemVehPanel(register_, "RemVehPanel")
{
    layOut();
    RemVehNow.onClick = [this] { RemVehNowClick(); };
    CanRem.onClick = [this] { CanRemClick(); };
}

void VehicleRemovalPanel::layOut()
{
    constexpr int Row = ui::layout::RowHeight, Button = ui::layout::ButtonHeight;
    RemVehPanel.setCaptionApart(QStringLiteral("Remove Vehicle"));
    RemVehPanel.setBounds(360, 318, 280, 150);
    RemVehCaption.setCaption(QStringLiteral("Select vehicle to remove"));
    RemVehCaption.setBounds(12, 12, 200, Row);
    RemVehReg.setBounds(12, 38, 200, Row);
    RemVehSure.setCaption(QStringLiteral(" I Am Sure !"));
    RemVehSure.setBounds(12, 68, 150, Row);
    RemVehNow.setCaption(QStringLiteral("Remove"));
    RemVehNow.setBounds(12, 108, 90, Button);
    CanRem.setCaption(QStringLiteral("Cancel"));
    CanRem.setBounds(112, 108, 90, Button);
    RemVehPanel.hide();
}

void VehicleRemovalPanel::open()
{
    touch();
    QStringList listed;
    for (int row = 1; row < m_list.rowCount(); ++row)
        if (!m_list.cell(0, row).isEmpty())
            listed << m_list.cell(0, row);
    RemVehReg.setItems(listed);
    // Text and tick are cleared at every opening, so a confirmation given for one vehicle cannot
    // carry over to the next.
    RemVehReg.setText(QString());
    RemVehSure.setChecked(false);
    RemVehPanel.show();
    RemVehPanel.bringToFront();
}

void VehicleRemovalPanel::RemVehNowClick()
{
    touch();
    const QString reg = RemVehReg.text();
    if (reg.isEmpty() || !RemVehSure.checked())
        return;
    // One statement: what another workstation removed meanwhile is simply not there.
    data::Query del(m_form.db(), QStringLiteral("DELETE FROM vehicle WHERE RegNr = :reg"));
    del.bind("reg", reg);
    // With no row deleted the panel stays open and the list as it was.
    if (del.execSql() == 0)
        return;
    RemVehPanel.hide();
    // A typed registration may be absent from the list, for instance a sold vehicle while those
    // are left out; the row is then 0 and the grid stays untouched.
    if (const int row = VehicleListRowOf(m_list, reg))
        RemoveGridListRow(m_list, row, VehicleScreen::VehBaseRows);
}

void VehicleRemovalPanel::CanRemClick()
{
    touch();
    RemVehPanel.hide();
}

} // namespace fleet
