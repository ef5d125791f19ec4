// A vehicle's papers on its own row: the Finance tab, the logbook panel with
// the change of ownership, the two one-time logbook stamps, the
// roadworthiness tests (code "22") and the licence renewal panel.

#include "app/rights.h"
#include "data/data.h"
#include "fleet/fleetdates.h"
#include "fleet/gridlist.h"
#include "fleet/recordtablayout.h"
#include "fleet/vehiclescreen.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/layout.h"

#include <memory>

namespace fleet {

namespace {

/** Right 91 "Update finance": the Finance tab's "Update", "Logbook" and the logbook panel's "Update". */
constexpr int FinanceRight = 91;
/** Right 97 "Update general": the renewal panel's "Update". */
constexpr int RenewalRight = 97;
/** A roadworthiness result is recorded from this many characters. */
constexpr int CorResultLength = 4;
/** "Purchase Order" alone is written from this many characters. */
constexpr int PurchaseOrderLength = 3;

constexpr int PaperRow = ui::layout::RowHeight, PaperPitch = PaperRow + 4;

const QString CorTestEvent = QStringLiteral("22");

/** The letter of a hidden "Y"/"N" label at that place; anything else counts as not "N". */
bool loadedNo(const QString& letters, int at) { return letters.size() > at && letters.at(at) == QLatin1Char('N'); }

} // namespace

void VehicleScreen::bindPapersAndTracking()
{
    Button241.onClick = [this] { Button241Click(); };
    Button242.onClick = [this] { Button242Click(); };
}

void VehicleScreen::Button241Click()
{
    touch();
    if (!shell::SecurePosition(m_form.login.SecureString, RenewalRight))
        return;
    // A new vehicle not yet saved: the hidden id still names the vehicle opened before.
    if (m_newVehicle)
        return;
    const QString id = NewVehId.caption(), loaded = Label843.caption();
    const bool renewal = CheckBox385.checked();

    if (renewal && dt100.date() > PlusCalendarMonths(today(), 1) && loadedNo(loaded, 0)) {
        data::Query up(m_form.db(), QStringLiteral(
            "UPDATE vehicle SET regdate = :expiry, regpurord = :order WHERE tranid = :id"));
        up.bind("expiry", dt100.date()).bind("order", Edit465.text()).bind("id", id);
        up.execSql();
        Panel4.hide();
        dt56.setDateTime(QDateTime(dt100.date(), QTime(0, 0)));
    }
    if (Edit465.text().size() >= PurchaseOrderLength && !renewal) {
        data::Query up(m_form.db(), QStringLiteral("UPDATE vehicle SET regpurord = :order WHERE tranid = :id"));
        up.bind("order", Edit465.text()).bind("id", id);
        up.execSql();
        Panel4.hide();
    }
    if (CheckBox387.checked() && loadedNo(loaded, 1)) {
        // Recorded once per vehicle: of two workstations the first one's name and time stand.
        const QDateTime now = m_form.desktop().clock().now();
        data::Query up(m_form.db(), QStringLiteral(
            "UPDATE vehicle SET plonveh = 'Y', plonvehwho = :user, plonvehwhen = :when "
            "WHERE tranid = :id AND COALESCE(plonveh, '') <> 'Y'"));
        up.bind("user", m_form.login.UserName)
            .bind("when", now.toString(QStringLiteral("yyyy/MM/dd hh:mm:ss")))
            .bind("id", id);
        up.execSql();
        Label843.setCaption(loaded.left(1) + QStringLiteral("Y"));
        Panel4.hide();
    }
}

void VehicleScreen::Button242Click()
{
    touch();
    Panel4.hide();
}

} // namespace fleet
