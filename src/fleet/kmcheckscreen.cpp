/*
 * Records km readings for the unsold vehicles that have none yet today. VehicleKm1Click tests the
 * operator, then shows the panel and fills the vehicle list from the database. Button470Click
 * inserts the reading and takes the vehicle out of the list in memory without querying again, so a
 * reading stored from another workstation shows only when the screen is opened anew.
 */
#include "fleet/kmcheckscreen.h"

#include "data/data.h"
#include "fleet/vehiclerow.h"
#include "platform/clock.h"
#include "platform/editionsettings.h"
#include "shell/navigation.h"
#include "shell/tform1.h"
#include "shell/toplevelpanels.h"
#include "ui/desktop.h"
#include "ui/layout.h"
#include "ui/screenparts.h"

namespace fleet {

namespace {

/** A km reading is taken only past this many characters. */
constexpr int KmReadingLength = 2;

} // namespace

QStringList VehiclesWithoutKmCheck(data::Connection& db, const QDate& day)
{
    // The readings of one vehicle after the day's first minute, found by the
    // (vehreg, kmdate) key; a year of daily readings reads only today's.
    data::Query q(db, QStringLiteral(
        "SELECT v.RegNr FROM vehicle v WHERE COALESCE(v.vehsold, '') = '' "
        "AND NOT EXISTS (SELECT 1 FROM vehkm k WHERE k.vehreg = v.RegNr AND k.kmdate > :after) ORDER BY v.RegNr"));
    // The comparison is strict: with this bound a reading stamped 00:01:00 leaves the vehicle on
    // the list, one stamped 00:01:01 takes it off. There is no upper bound, so a reading dated
    // after the day counts as well.
    q.bind("after", QDateTime(day, QTime(0, 1)));
    q.open();
    QStringList regs;
    for (data::Query& r : q.rows())
        regs << r.field("RegNr").asString();
    return regs;
}

bool TakesKmCheck(const platform::EditionSettings& settings, const QString& branch, const QString& userName)
{
    if (branch == QLatin1String("Workshop") || branch == QLatin1String("Head Office"))
        return true;
    // The empty name is ruled out first, so that a login without a name is never looked up in the
    // operator list.
    return !userName.isEmpty() && settings.listContains(platform::EditionKey::KmCheckOperators, userName);
}

KmCheckScreen::KmCheckScreen(shell::TForm1& form)
    : m_form(form)
    , vehcheckkm(form, QStringLiteral("vehcheckkm"))
{
    using namespace ui::layout;
    using shell::toplevel::ScreenHeight, shell::toplevel::ScreenWidth;
    vehcheckkm.setCaptionApart(QStringLiteral("Update Vehicle Check Km"));
    heading(Heading, vehcheckkm.caption(), ScreenWidth);
    Note.setCaption(QStringLiteral("This process does not update vehicle odo meters."));
    Note.setBounds(16, 44, 500, RowHeight);
    VehicleCaption.setCaption(QStringLiteral("Select Vehicle :"));
    KmCaption.setCaption(QStringLiteral("Enter Km :"));
    const int below = fields({{&VehicleCaption, &KmVehicle}, {&KmCaption, &KmRead}}, 16, 80, 120, 180);
    Button470.setCaption(QStringLiteral("Update"));
    // The left edge is 140: the fields' left of 16, their caption width of 120 and 4 more. A
    // change to the fields call has to be carried over here.
    Button470.setBounds(16 + 124, below + Gap, 90, ButtonHeight);
    closeAtFoot(Button483, ScreenWidth, ScreenHeight);
    Button470.onClick = [this] { Button470Click(); };
    Button483.onClick = [this] { Button483Click(); };
}

void KmCheckScreen::VehicleKm1Click()
{
    m_form.login.Nowlogged = 0;
    if (!TakesKmCheck(m_form.settings(), m_form.login.UserBranch, m_form.login.UserName))
        return;
    vehcheckkm.show();
    vehcheckkm.bringToFront();
    KmVehicle.setText(QString());
    KmRead.setText(QString());
    KmVehicle.clearItems();
    KmVehicle.setItems(VehiclesWithoutKmCheck(m_form.db(), m_form.desktop().clock().now().date()));
}

void KmCheckScreen::Button470Click()
{
    m_form.login.Nowlogged = 0;
    const int chosen = KmVehicle.itemIndex();
    const QString km = KmRead.text();
    // Typed text that matches no list entry has no index and ends here without a message. So does
    // a short km: "12" is dropped, "123" goes on to the reading test.
    if (chosen < 0 || km.size() <= KmReadingLength)
        return;
    if (!TypedOdometerReading(km)) {
        // Both boxes keep their contents, so the operator can correct the reading and press the
        // button again.
        m_form.desktop().warning(ReadingRefused(km, QStringLiteral("it is not stored"), "km"));
        return;
    }
    const QString reg = KmVehicle.text();
    data::Query q(m_form.db(), QStringLiteral(
        "INSERT INTO vehkm (vehreg, kmdate, kmread, `user`) VALUES (:reg, NOW(), :km, :user)"));
    q.bind("reg", reg).bind("km", km).bind("user", m_form.login.UserName);
    q.execSql();
    QStringList left = KmVehicle.items();
    // The index was taken before the insert and still fits, because the list has not been touched
    // since. The texts are emptied last, after reg and km have been copied from them.
    left.removeAt(chosen);
    KmVehicle.setItems(left);
    KmVehicle.setText(QString());
    KmRead.setText(QString());
}

void KmCheckScreen::Button483Click() { m_form.navigation->closeScreen(vehcheckkm); }

} // namespace fleet
