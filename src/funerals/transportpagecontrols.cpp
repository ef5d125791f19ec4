// The wizard's transport page: its boxes, made in the order the window shows
// them, and what they do on this page alone: the incoming and outgoing
// kilometres at the installation's rate, the mortuary-to-home distance
// warning and the leg dates and times that follow one another. Nothing here
// writes the database.

#include "funerals/transportpagecontrols.h"

#include "data/data.h"
#include "data/installrow.h"
#include "funerals/amounts.h"
#include "funerals/arrangementcolumns.h"
#include "funerals/branchplanner.h"
#include "funerals/wizardstate.h"
#include "funerals/transportamount.h"
#include "shell/tform1.h"
#include "shell/welcomepanel.h"
#include "ui/desktop.h"
#include "ui/wholenumber.h"

#include <initializer_list>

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

TransportPage::TransportPage(shell::TForm1& form, ui::Control& parent, WizardState& wizard)
    : Panel19(parent, QStringLiteral("Panel19"))
    , m_form(form)
    , m_wizard(wizard)
{
    VehTipe.onChange = [this] { VehTipeChange(); };
    CheckBox280.onClick = [this] { CheckBox280Click(); };
    VehReg.onChange = [this] { VehRegChange(); };
    ComboBox44.onChange = [this] { combobox44Change(); };
    for (ui::Edit* e : {&Edit188, &Edit189, &Edit190, &Edit191})
        e->onExit = [this] { Edit191Exit(); };
    KmIn1.onExit = [this] { KmIn1Exit(); };
    KmIn2.onExit = [this] { KmIn1Exit(); };
    KmOut1.onExit = [this] { KmOut1Exit(); };
    KmOut2.onExit = [this] { KmOut1Exit(); };
    ComboBox108.onChange = [this] { combobox108Change(); };
    MortOut.onExit = [this] { MortOutExit(); };
    MortToHome.onExit = [this] { MortToHomeExit(); };
    ChurchToGrave.onExit = [this] { ChurchToGraveExit(); };
    T2.onExit = [this] { T2Exit(); };
    Label224.onClick = [this] { Label224Click(); };
}

void TransportPage::kilometresExit(ui::Edit& from, ui::Edit& to, ui::Label& distance, ui::Edit& cost)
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

void TransportPage::KmIn1Exit()
{
    kilometresExit(KmIn1, KmIn2, Label207, KmInTot);
}

void TransportPage::KmOut1Exit()
{
    kilometresExit(KmOut1, KmOut2, Label210, KmOutTot);
}

void TransportPage::combobox108Change()
{
    if (ComboBox108.itemIndex() < 0)
        return;
    data::Query q(m_form.db(), QStringLiteral("SELECT startkm, endkm FROM trip WHERE tplace = :place"));
    q.bind("place", ComboBox108.selectedItem()).open();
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
        counted ? homeDistanceWarning(ui::wholeNumber(Edit190.text()), recorded) : std::nullopt;
    if (warning) {
        Label1664.setCaption(*warning);
        Label1664.show();
    } else {
        Label1664.hide();
    }
}

void TransportPage::MortOutExit()
{
    notBefore(MortOut, {&MortToHome, &ChurchToGrave,
                                      &HomeToChurch, &dt51});
}

void TransportPage::MortToHomeExit()
{
    notBefore(MortToHome,
              {&ChurchToGrave, &HomeToChurch, &dt51});
}

void TransportPage::ChurchToGraveExit() { m_form.desktop().processMessages(); }

void TransportPage::T2Exit()
{
    for (ui::DateTimePicker* t : {&dt52, &T3, &T5})
        t->setTime(T2.time());
}

void TransportPage::Label224Click() { DateTimePicker2.setTime(QTime(23, 15)); }

QStringList TransportPage::funeralVehicles(const QString& type, bool free)
{
    const bool everyBranch = seesEveryBranch(m_form.login.UserBranch);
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
        q.bind("legstart", pickedMoment(ChurchToGrave, T5))
            .bind("legend", pickedMoment(ChurchToGrave, DateTimePicker3));
    q.open();
    QStringList regs;
    for (data::Query& r : q.rows())
        regs << r.field("RegNr").asString();
    return regs;
}

void TransportPage::VehTipeChange()
{
    if (const std::optional<QString> cost = vehicleCostDefault(VehTipe.text()))
        VehCost.setText(*cost);
    VehReg.clearItems();
    VehReg.setItems(funeralVehicles(VehTipe.text(), !CheckBox280.checked()));
    Edit191Exit();
}

void TransportPage::CheckBox280Click() { VehTipeChange(); }

void TransportPage::VehRegChange()
{
    if (VehReg.itemIndex() < 0) {
        Label1500.hide();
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
    q.bind("reg", VehReg.selectedItem())
        .bind("legstart", pickedMoment(ChurchToGrave, T5))
        .bind("legend", pickedMoment(ChurchToGrave, DateTimePicker3));
    if (!m_wizard.NewFun)
        q.bind("open", m_wizard.FunSel);
    q.open();
    if (q.eof() || CheckBox280.checked()) {
        Label1500.hide();
    } else if (!VehReg.text().isEmpty()) {
        Label1500.show();
        VehReg.setFocus();
    }
}

void TransportPage::combobox44Change()
{
    ComboBox45.setItems(funeralVehicles(ComboBox44.text(), false));
}

void TransportPage::Edit191Exit()
{
    const shell::Edition edition = m_form.edition;
    if (edition != shell::Edition::Rnl && edition != shell::Edition::Dorsql6)
        return;
    TransportInput in;
    in.edition = edition;
    in.churchToGrave = estimate(Edit188);
    in.homeToChurch = estimate(Edit189);
    in.mortuaryToHome = estimate(Edit190);
    in.toMortuary = estimate(Edit191);
    in.mortuaryToHomeStart = pickedMoment(MortToHome, T2);
    in.homeToChurchStart = pickedMoment(HomeToChurch, T3);
    in.churchToGraveStart = pickedMoment(ChurchToGrave, T5);
    in.funeralType = m_wizard.funeralType();
    in.policyFuneral = m_form.Welcome->Label2693.caption() + QStringLiteral(" Policy");
    in.vehicleType = VehTipe.text();
    in.package = m_wizard.packageDeal();
    if (const std::optional<QString> amount = transportAmount(in))
        Edit194.setText(*amount);
}

void TransportPage::fillTravelVehicles()
{
    QString sql = QStringLiteral("SELECT RegNr FROM vehicle WHERE Available = 'Y'");
    if (!seesEveryBranch(m_form.login.UserBranch))
        sql += QStringLiteral(" AND branch = :branch");
    data::Query q(m_form.db(), sql + QStringLiteral(" ORDER BY tranid"));
    if (!seesEveryBranch(m_form.login.UserBranch))
        q.bind("branch", m_form.login.UserBranch);
    q.open();
    QStringList regs;
    for (data::Query& r : q.rows())
        regs << r.field("RegNr").asString();
    // Replaced, not added to: every opening would list the fleet once more.
    TravelInVeh.setItems(regs);
    TravelOutVeh.setItems(regs);
}

void TransportPage::load(data::Query& row, bool fromList)
{
    // The funeral vehicle, the travel and the legs; the sub-trip box lists the vehicles again.
    LoadColumns(Panel19.form(), row,
                {"VehType", "VehReg", "VehCost", "tttimes1", "tttimes2", "tttimes3", "bodtranodo1", "bodtranodo2",
                 "bodtranest", "KmIn1", "KmIn2", "KmInCost", "KmOut1", "KmOut2", "KmOutCost", "MortOut", "subtrip",
                 "MortToHome", "morttohomeend", "HomeToChurch", "bodtrandt1", "bodtrandt2", "bodtrandt3",
                 "ChurchToGrave", "tomortest", "tomortodo1", "tomortodo2", "tohomeest", "tohomeodo1", "tohomeodo2",
                 "toShuEst", "toChuOdo1", "ToChuOdo2"});
    // The claims overview's arrangements may hold the box's own name where no estimate was typed.
    if (fromList || row.field(QStringLiteral("toGraEst")).asString() != QLatin1String("Edit188"))
        LoadColumns(Panel19.form(), row, {"toGraEst"});
    LoadColumns(Panel19.form(), row,
                {"ToGraOdo1", "ToGraOdo2", "MortHomeVeh", "TransAmount", "travmtoh", "travhtoh", "travctog"});
    // The claims overview shows the mortuary-to-home leg's own end.
    LoadColumns(Panel19.form(), row, {fromList ? "tttimes1" : "morttohomeend", "tttimes2", "tttimes3"});
    // The size box's defaults and the vehicle type may have changed the vehicle's amount.
    fillTravelVehicles();
    LoadColumns(Panel19.form(), row, {"VehCost"});
}

} // namespace funerals
