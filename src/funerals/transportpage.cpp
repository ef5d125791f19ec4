// The transport page: the incoming and outgoing kilometres at the
// installation's rate, the funeral vehicle offered only when it is free for
// the church-to-grave leg, the vehicle that brings the deceased home, the
// transport amount, the mortuary-to-home distance warning, the leg dates
// that follow one another, and the lowering devices free at the lowering.
// Nothing here writes the database.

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

const QString kTotal = QStringLiteral("Total : ");

/** Each later leg date that lies before the date is moved onto it; the others stay. */
void notBefore(const ui::DateTimePicker& date, std::initializer_list<ui::DateTimePicker*> later)
{
    for (ui::DateTimePicker* d : later)
        if (d->date() < date.date())
            d->setDate(date.date());
}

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
    transportPage.KmIn1.onExit = [this] { KmIn1Exit(); };
    transportPage.KmIn2.onExit = [this] { KmIn1Exit(); };
    transportPage.KmOut1.onExit = [this] { KmOut1Exit(); };
    transportPage.KmOut2.onExit = [this] { KmOut1Exit(); };
    transportPage.VehTipe.onChange = [this] { VehTipeChange(); };
    transportPage.CheckBox280.onClick = [this] { CheckBox280Click(); };
    transportPage.VehReg.onChange = [this] { VehRegChange(); };
    transportPage.ComboBox44.onChange = [this] { combobox44Change(); };
    for (ui::Edit* e : {&transportPage.Edit188, &transportPage.Edit189, &transportPage.Edit190, &transportPage.Edit191})
        e->onExit = [this] { Edit191Exit(); };
    transportPage.ComboBox108.onChange = [this] { combobox108Change(); };
    transportPage.MortOut.onExit = [this] { MortOutExit(); };
    transportPage.MortToHome.onExit = [this] { MortToHomeExit(); };
    transportPage.ChurchToGrave.onExit = [this] { ChurchToGraveExit(); };
    transportPage.T2.onExit = [this] { T2Exit(); };
    transportPage.Label224.onClick = [this] { Label224Click(); };
}

void ArrangementsScreen::kilometresExit(ui::Edit& from, ui::Edit& to, ui::Label& distance, ui::Edit& cost)
{
    if (from.text().isEmpty() || to.text().isEmpty()) {
        distance.setCaption(kTotal);
        return;
    }
    const qint64 toKm = ui::wholeNumber(to.text()), fromKm = ui::wholeNumber(from.text());
    const qint64 km = toKm - fromKm;
    distance.setCaption(kTotal + QString::number(km));
    // Without an installation row the charge stays as it was.
    if (const std::optional<data::InstallRow> install = data::ReadInstallRow(m_form.db()))
        cost.setText(showAmount(km * install->kmRate));
}

void ArrangementsScreen::KmIn1Exit()
{
    kilometresExit(transportPage.KmIn1, transportPage.KmIn2, transportPage.Label207, transportPage.KmInTot);
}

void ArrangementsScreen::KmOut1Exit()
{
    kilometresExit(transportPage.KmOut1, transportPage.KmOut2, transportPage.Label210, transportPage.KmOutTot);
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
    if (!NewFun)
        sql += QStringLiteral(" AND tranid <> :open");
    sql += QStringLiteral(" LIMIT 1");
    data::Query q(m_form.db(), sql);
    q.bind("reg", transportPage.VehReg.selectedItem())
        .bind("legstart", pickedMoment(transportPage.ChurchToGrave, transportPage.T5))
        .bind("legend", pickedMoment(transportPage.ChurchToGrave, transportPage.DateTimePicker3));
    if (!NewFun)
        q.bind("open", FunSel);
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
                 (packageChosen() || (!NewFun && package.size() > 5 && package != kNoPackage));
    if (const std::optional<QString> amount = transportAmount(in))
        transportPage.Edit194.setText(*amount);
}

void ArrangementsScreen::combobox108Change()
{
    if (transportPage.ComboBox108.itemIndex() < 0)
        return;
    data::Query q(m_form.db(), QStringLiteral("SELECT startkm, endkm FROM trip WHERE tplace = :place"));
    q.bind("place", transportPage.ComboBox108.selectedItem()).open();
    qint64 recorded = 0;
    bool counted = false;
    for (data::Query& r : q.rows()) {
        // Open trips (no end reading yet) and readings that are no distance do not count.
        bool okStart = false, okEnd = false;
        const qint64 start = r.field("startkm").asString().trimmed().toLongLong(&okStart);
        const qint64 end = r.field("endkm").asString().trimmed().toLongLong(&okEnd);
        if (okStart && okEnd && end > 0 && start < end) {
            recorded += end - start;
            counted = true;
        }
    }
    const std::optional<QString> warning =
        counted ? homeDistanceWarning(ui::wholeNumber(transportPage.Edit190.text()), recorded) : std::nullopt;
    if (warning) {
        transportPage.Label1664.setCaption(*warning);
        transportPage.Label1664.show();
    } else {
        transportPage.Label1664.hide();
    }
}

void ArrangementsScreen::MortOutExit()
{
    notBefore(transportPage.MortOut, {&transportPage.MortToHome, &transportPage.ChurchToGrave,
                                      &transportPage.HomeToChurch, &transportPage.dt51});
}

void ArrangementsScreen::MortToHomeExit()
{
    notBefore(transportPage.MortToHome,
              {&transportPage.ChurchToGrave, &transportPage.HomeToChurch, &transportPage.dt51});
}

void ArrangementsScreen::ChurchToGraveExit() { m_form.desktop().processMessages(); }

void ArrangementsScreen::T2Exit()
{
    for (ui::DateTimePicker* t : {&transportPage.dt52, &transportPage.T3, &transportPage.T5})
        t->setTime(transportPage.T2.time());
}

void ArrangementsScreen::Label224Click() { transportPage.DateTimePicker2.setTime(QTime(23, 15)); }

void ArrangementsScreen::t7Exit()
{
    pageTwo.LowerDev.clearItems();
    // The operator's branch, not the arrangement's as on page 2.
    pageTwo.LowerDev.setItems(freeLoweringDevices(pickedMoment(pageTwo.LowerDate, pageTwo.T4),
                                          seesEveryBranch() ? std::nullopt : std::optional(m_form.login.UserBranch)));
}

} // namespace funerals
