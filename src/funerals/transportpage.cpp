// What the wizard does on the transport page with the other pages: the
// funeral vehicle offered only when it is free for the church-to-grave leg,
// the vehicle that brings the deceased home, the transport amount of the
// package and the funeral type, and the lowering devices free at the
// lowering. Nothing here writes the database.

#include "data/data.h"
#include "data/installrow.h"
#include "funerals/amounts.h"
#include "funerals/arrangementsscreen.h"
#include "funerals/packagedeals.h"
#include "funerals/transportamount.h"
#include "shell/tform1.h"
#include "shell/welcomepanel.h"
#include "ui/desktop.h"
#include "ui/wholenumber.h"

namespace funerals {

namespace {

/** An empty estimate box counts as no kilometres, and shows so. */
const QString& estimate(ui::Edit& box)
{
    if (box.text().isEmpty())
        box.setText(QStringLiteral("0"));
    return box.text();
}

} // namespace

void ArrangementsScreen::bindTransport()
{
    transportPage.VehTipe.onChange = [this] { VehTipeChange(); };
    transportPage.CheckBox280.onClick = [this] { CheckBox280Click(); };
    transportPage.VehReg.onChange = [this] { VehRegChange(); };
    transportPage.ComboBox44.onChange = [this] { combobox44Change(); };
    for (ui::Edit* e : {&transportPage.Edit188, &transportPage.Edit189, &transportPage.Edit190, &transportPage.Edit191})
        e->onExit = [this] { Edit191Exit(); };
}

QStringList ArrangementsScreen::funeralVehicles(const QString& type, bool free)
{
    const bool everyBranch = seesEveryBranch();
    QString sql = QStringLiteral(
        "SELECT v.RegNr FROM vehicle v WHERE v.`type` = :type AND v.Available = 'Y' AND v.funeral = 'Y'");
    if (!everyBranch)
        sql += QStringLiteral(" AND v.branch = :branch");
    // A vehicle booked for any part of the church-to-grave leg serves another
    // funeral then; a booking that ends as the leg starts leaves it free.
    if (free)
        sql += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM bookings b WHERE b.bookwhat = '1' AND "
                              "b.whatnr = v.RegNr AND b.starttime < :legend AND b.endtime > :legstart)");
    sql += QStringLiteral(" ORDER BY v.tranid");
    data::Query q(m_form.db(), sql);
    q.bind("type", type);
    if (!everyBranch)
        q.bind("branch", m_form.login.UserBranch);
    if (free)
        q.bind("legstart", pickedMoment(transportPage.ChurchToGrave, transportPage.T5))
            .bind("legend", pickedMoment(transportPage.ChurchToGrave, transportPage.DateTimePicker3));
    q.open();
    QStringList regs;
    for (data::Query& r : q.rows())
        regs << r.field("RegNr").asString();
    return regs;
}

void ArrangementsScreen::VehTipeChange()
{
    if (const std::optional<QString> cost = vehicleCostDefault(transportPage.VehTipe.text()))
        transportPage.VehCost.setText(*cost);
    transportPage.VehReg.clearItems();
    transportPage.VehReg.setItems(funeralVehicles(transportPage.VehTipe.text(), !transportPage.CheckBox280.checked()));
    Edit191Exit();
}

void ArrangementsScreen::CheckBox280Click() { VehTipeChange(); }

void ArrangementsScreen::VehRegChange()
{
    if (transportPage.VehReg.itemIndex() < 0) {
        transportPage.Label1500.hide();
        return;
    }
    // Another arrangement whose funeral vehicle leaves for the grave within
    // this leg, both ends included. A new arrangement has no row of its own
    // yet, so every row counts against it.
    QString sql = QStringLiteral("SELECT tranid FROM funeral WHERE VehReg = :reg AND ChurchToGrave >= :legstart AND "
                                 "ChurchToGrave <= :legend");
    if (!m_wizard.NewFun)
        sql += QStringLiteral(" AND tranid <> :open");
    sql += QStringLiteral(" LIMIT 1");
    data::Query q(m_form.db(), sql);
    q.bind("reg", transportPage.VehReg.selectedItem())
        .bind("legstart", pickedMoment(transportPage.ChurchToGrave, transportPage.T5))
        .bind("legend", pickedMoment(transportPage.ChurchToGrave, transportPage.DateTimePicker3));
    if (!m_wizard.NewFun)
        q.bind("open", m_wizard.FunSel);
    q.open();
    if (q.eof() || transportPage.CheckBox280.checked()) {
        transportPage.Label1500.hide();
    } else if (!transportPage.VehReg.text().isEmpty()) {
        transportPage.Label1500.show();
        transportPage.VehReg.setFocus();
    }
}

void ArrangementsScreen::combobox44Change()
{
    transportPage.ComboBox45.setItems(funeralVehicles(transportPage.ComboBox44.text(), false));
}

void ArrangementsScreen::Edit191Exit()
{
    const shell::Edition edition = m_form.edition;
    if (edition != shell::Edition::Rnl && edition != shell::Edition::Dorsql6)
        return;
    TransportInput in;
    in.edition = edition;
    in.churchToGrave = estimate(transportPage.Edit188);
    in.homeToChurch = estimate(transportPage.Edit189);
    in.mortuaryToHome = estimate(transportPage.Edit190);
    in.toMortuary = estimate(transportPage.Edit191);
    in.mortuaryToHomeStart = pickedMoment(transportPage.MortToHome, transportPage.T2);
    in.homeToChurchStart = pickedMoment(transportPage.HomeToChurch, transportPage.T3);
    in.churchToGraveStart = pickedMoment(transportPage.ChurchToGrave, transportPage.T5);
    in.funeralType = pageOne.FunTipe.text();
    in.policyFuneral = m_form.Welcome->Label2693.caption() + QStringLiteral(" Policy");
    in.vehicleType = transportPage.VehTipe.text();
    // A package chosen now, or one a stored arrangement was saved with.
    const QString package = pageOne.ComboBox259.text();
    in.package = pageOne.ComboBox259.visible() &&
                 (pageOne.packageChosen() || (!m_wizard.NewFun && package.size() > 5 && package != kNoPackage));
    if (const std::optional<QString> amount = transportAmount(in))
        transportPage.Edit194.setText(*amount);
}

void ArrangementsScreen::t7Exit()
{
    pageTwo.LowerDev.clearItems();
    // The operator's branch, not the arrangement's as on page 2.
    pageTwo.LowerDev.setItems(freeLoweringDevices(m_form.db(), pickedMoment(pageTwo.LowerDate, pageTwo.T4),
                                          seesEveryBranch() ? std::nullopt : std::optional(m_form.login.UserBranch)));
}

} // namespace funerals
