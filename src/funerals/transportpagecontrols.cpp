// The wizard's transport page: its boxes, made in the order the window shows
// them, and what they do on this page alone: the incoming and outgoing
// kilometres at the installation's rate, the mortuary-to-home distance
// warning and the leg dates and times that follow one another. Nothing here
// writes the database.

#include "funerals/transportpagecontrols.h"

#include "data/data.h"
#include "data/installrow.h"
#include "funerals/amounts.h"
#include "funerals/transportamount.h"
#include "shell/tform1.h"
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

} // namespace

TransportPage::TransportPage(shell::TForm1& form, ui::Control& parent)
    : Panel19(parent, QStringLiteral("Panel19"))
    , m_form(form)
{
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

} // namespace funerals
