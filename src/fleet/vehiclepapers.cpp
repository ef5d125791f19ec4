// A vehicle's papers on its own row: the Finance tab, the logbook panel with
// the change of ownership, the two one-time logbook stamps, the
// roadworthiness tests (code "22") and the licence renewal panel.

#include "app/rights.h"
#include "data/data.h"
#include "fleet/fleetdates.h"
#include "fleet/gridlist.h"
#include "fleet/recordtablayout.h"
#include "fleet/vehiclerecordrow.h"
#include "fleet/vehiclerenewal.h"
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
/** Right 98: the record's "Update" beside "Lic Exp :", which opens the renewal panel. */
constexpr int RenewalOpenRight = 98;
/** A roadworthiness result is recorded from this many characters. */
constexpr int CorResultLength = 4;
/** "Purchase Order" alone is written from this many characters. */
constexpr int PurchaseOrderLength = 3;

constexpr int PaperRow = ui::layout::RowHeight, PaperPitch = PaperRow + 4;

const QString CorTestEvent = QStringLiteral("22");

/** The letter of a hidden "Y"/"N" label at that place; anything else counts as not "N". */
bool loadedNo(const QString& letters, int at) { return letters.size() > at && letters.at(at) == QLatin1Char('N'); }

} // namespace

VehicleRenewalPanel::VehicleRenewalPanel(shell::TForm1& form, ui::Panel& register_, const ui::Label& vehicleId,
                                         ui::DateTimePicker& licenceExpiry, const bool& newVehicle,
                                         VehicleRecord& opened)
    : VehicleRecordTab(form, opened)
    , m_register(register_)
    , m_vehicleId(vehicleId)
    , m_licenceExpiry(licenceExpiry)
    , m_newVehicle(newVehicle)
{
    layOut();
    Button241.onClick = [this] { Button241Click(); };
    Button242.onClick = [this] { Button242Click(); };
}

void VehicleRenewalPanel::layOut()
{
    Panel4.setCaptionApart(QStringLiteral("Vehicle Registration Update"));
    Panel4.setBounds(200, 100, 380, 230);
    Panel4.hide();
    Panel4Title.setCaption(QStringLiteral("Vehicle Registration Update"));
    Panel4Title.setBold(true);
    Panel4Title.setBounds(12, 10, 300, PaperRow);
    CheckBox385.setCaption(QStringLiteral("New Registration Complete"));
    CheckBox385.setBounds(12, 44, 240, PaperRow);
    ExpiryCaption.setCaption(QStringLiteral("New Expiry Date"));
    ExpiryCaption.setBounds(12, 79, 120, PaperRow - 3);
    dt100.setBounds(140, 76, 130, PaperRow);
    PurOrdCaption.setCaption(QStringLiteral("Purchase Order"));
    PurOrdCaption.setBounds(12, 109, 120, PaperRow - 3);
    Edit465.setBounds(140, 106, 130, PaperRow);
    CheckBox387.setCaption(QStringLiteral("Placed On Vehicle"));
    CheckBox387.setBounds(12, 136, 240, PaperRow);
    Label843.setBounds(290, 136, 40, PaperRow - 3);
    Label843.hide();
    ui::layout::buttonRow({&Button241, &Button242}, 12, 182, 90);
    Button241.setCaption(QStringLiteral("Update"));
    Button242.setCaption(QStringLiteral("Close"));
    ui::layout::buttonRow({&Button241, &Button242}, 12, 182, 90);
}

void VehicleRenewalPanel::load(const VehicleRecord& r)
{
    const auto flag = VehicleRecord::flag;
    const auto letter = [](bool yes) { return yes ? QStringLiteral("Y") : QStringLiteral("N"); };
    Edit465.setText(r.regpurord);
    recordtab::PutDay(dt100, m_licenceExpiry.date());
    CheckBox385.setChecked(flag(r.regdone));
    CheckBox387.setChecked(flag(r.plonveh));
    Label843.setCaption(letter(flag(r.regdone)) + letter(flag(r.plonveh)));
}

void VehicleRenewalPanel::open()
{
    touch();
    if (!shell::SecurePosition(m_form.login.SecureString, RenewalOpenRight))
        return;
    CheckBox385.setChecked(false);
    dt100.setDateTime(QDateTime(today().addYears(1), QTime(0, 0)));
    Panel4.show();
    Panel4.bringToFront();
}

void VehicleRenewalPanel::Button241Click()
{
    touch();
    if (!shell::SecurePosition(m_form.login.SecureString, RenewalRight))
        return;
    // A new vehicle not yet saved: the hidden id still names the vehicle opened before.
    if (m_newVehicle)
        return;
    const QString id = m_vehicleId.caption(), loaded = Label843.caption();
    const bool renewal = CheckBox385.checked();

    if (renewal && dt100.date() > PlusCalendarMonths(today(), 1) && loadedNo(loaded, 0)) {
        data::Query up(m_form.db(), QStringLiteral(
            "UPDATE vehicle SET regdate = :expiry, regpurord = :order WHERE tranid = :id"));
        up.bind("expiry", dt100.date()).bind("order", Edit465.text()).bind("id", id);
        up.execSql();
        Panel4.hide();
        m_licenceExpiry.setDateTime(QDateTime(dt100.date(), QTime(0, 0)));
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

void VehicleRenewalPanel::Button242Click()
{
    touch();
    Panel4.hide();
}

} // namespace fleet
