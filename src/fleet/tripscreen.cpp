/*
 * Builds the vehicle movement screen and fills its opening view with the trips still open and the
 * vehicles available. The constructor places the controls and connects the buttons;
 * `ripAuth1Click` then brings the screen into its starting state, and "Refresh" runs the same
 * path. The operator's branch, read from the login, decides both which buttons show and whether
 * the trip query is limited to that branch. A trip counts as open while its end time equals the
 * placeholder from `TripNotYetSet`, so the stored value and that function have to agree exactly.
 */
#include "fleet/tripscreen.h"

#include "app/rights.h"
#include "data/data.h"
#include "fleet/gridlist.h"
#include "shell/navigation.h"
#include "shell/tform1.h"
#include "shell/toplevelpanels.h"
#include "ui/desktop.h"
#include "ui/layout.h"
#include "ui/screenparts.h"

namespace fleet {

namespace {

/** Right 64 "Admin Trip": the "Reports" button. */
constexpr int AdminTripRight = 64;
/** Right 109 "Vigil trips": the "Vigil" button. */
constexpr int VigilTripsRight = 109;
/** The vehicle box is read again while it holds fewer entries than this. */
constexpr int FilledVehicleList = 3;

/** The yard and "Finance" see the open trips of every branch. */
bool seesEveryBranchTrip(const QString& branch)
{
    // "Finance" is added here and not in `YardBranch`, so it lists every branch's trips without
    // getting the yard's buttons. The names are compared exactly, including upper and lower case.
    return YardBranch(branch) || branch == QLatin1String("Finance");
}

} // namespace

QDateTime TripNotYetSet()
{
    // `fillOpenTrips` looks for this value with an equals sign, so changing even the minute would
    // empty the list of trips stored with the old one. The reports test only its year.
    return QDateTime(QDate(2006, 1, 1), QTime(1, 1));
}

bool YardBranch(const QString& branch)
{
    return branch == QLatin1String("Workshop") || branch == QLatin1String("Head Office");
}

// Eight headings, matched by the eight widths given for `sg34` and again for `sg35`; a new column
// needs a width in both places.
const QStringList TripScreen::Headings = {
    QStringLiteral("Auth Nr"), QStringLiteral("Branch"),  QStringLiteral("Date"),       QStringLiteral("Auth By"),
    QStringLiteral("Driver"),  QStringLiteral("Vehicle"), QStringLiteral("Start Time"), QStringLiteral("Reason")};

// The form and the label are kept as references, so both must outlive the screen. `tripauth` is
// declared ahead of the controls because they are constructed with it as their parent.
TripScreen::TripScreen(shell::TForm1& form, const ui::Label& companyLongName)
    : m_form(form)
    , m_companyLongName(companyLongName)
    , tripauth(form, QStringLiteral("tripauth"))
{
    using namespace ui::layout;
    using shell::toplevel::ScreenHeight, shell::toplevel::ScreenWidth;
    tripauth.setCaptionApart(QStringLiteral("Vehicle movement"));
    heading(Heading, tripauth.caption(), ScreenWidth);
    Button133.setCaption(QStringLiteral("Show Passengers"));
    Button596.setCaption(QStringLiteral("Driver Km"));
    Button182.setCaption(QStringLiteral("Completed"));
    Button343.setCaption(QStringLiteral("Vigil"));
    Button106.setCaption(QStringLiteral("Reports"));
    Button103.setCaption(QStringLiteral("New Trip"));
    Button114.setCaption(QStringLiteral("Refresh"));
    buttonRow({&Button103, &Button114, &Button133, &Button596, &Button182, &Button343, &Button106}, 16, 44, 90);
    VehicleCaption.setCaption(QStringLiteral("Vehicle :"));
    fields({{&VehicleCaption, &ComboBox204}}, 16, 78, 70, 160);

    OpenTripsCaption.setCaption(QStringLiteral("Trips Not Completed "));
    OpenTripsCaption.setBounds(16, 104, 200, 18);
    sg34.setBounds(16, 124, ScreenWidth - 32, 174);
    listGrid(sg34, Headings, {60, 90, 80, 110, 110, 80, 130, 80});
    sg35.setBounds(16, 306, ScreenWidth - 32, 140);
    sg35.setFixedCols(0);
    sg35.setRowCount(2);

    // Their contents come with the fleet's trip handlers.
    overlayBoxes({{&Panel100, "Passengers"},
                  {&Panel175, "Driver Km Travelled"},
                  {&Panel60, "Trip Authorization"},
                  {&Panel61, "Trip Reports"}});
    sg35.hide();

    // These calls follow the placing of `sg34` and the boxes, because `layOutListsAndReports`
    // reads the bounds of that grid and gives `sg35`, `Panel61` and `Panel100` their final ones.
    layOutTripForm();
    layOutFollowUpBoxes();
    layOutListsAndReports();

    closeAtFoot(Button102, ScreenWidth, ScreenHeight);
    Button102.onClick = [this] { Button102Click(); };
    Button114.onClick = [this] { Button114Click(); };
    Button103.onClick = [this] { Button103Click(); };
}

void TripScreen::Button102Click()
{
    m_form.login.Nowlogged = 0;
    m_form.navigation->closeScreen(tripauth);
}

void TripScreen::Button114Click()
{
    m_form.login.Nowlogged = 0;
    ripAuth1Click();
}

void TripScreen::ripAuth1Click()
{
    shell::LoginState& login = m_form.login;
    ui::Desktop& desktop = m_form.desktop();
    login.Nowlogged = 0;
    tripauth.show();
    // A box or the completed view left open from the last visit would otherwise still be there
    // when the screen comes up again.
    for (ui::Control* box : std::initializer_list<ui::Control*>{&Panel100, &Panel175, &Panel60, &sg35, &Panel61, &Panel136, &Panel137})
        box->hide();
    tripauth.bringToFront();
    // "Completed" goes with "Driver Km": neither is the work of a town branch.
    const bool yard = YardBranch(login.UserBranch);
    Button596.setVisible(yard);
    Button182.setVisible(yard);
    // The list filled below is the one shown, whichever view was open before.
    showOpenTrips(true);
    // The button may still offer the way back from the completed view, which has just been closed.
    // Other branches do not see it, so its caption is left alone for them.
    if (yard)
        Button182.setCaption(QStringLiteral("Completed"));
    Button343.setVisible(shell::SecurePosition(login.SecureString, VigilTripsRight));
    Button106.setVisible(shell::SecurePosition(login.SecureString, AdminTripRight));
    // The list is emptied and the messages handled before the queries run, so the screen can
    // appear without showing the previous rows as if they were current.
    ResetGridList(sg34, Headings);
    desktop.processMessages();
    fillOpenTrips();
    fillVehicles();
    desktop.processMessages();
}

// A canceller that is null or empty both mean not cancelled. The branch is left as a placeholder,
// so its text never becomes part of the statement.
QString OpenTripsSql(bool everyBranch)
{
    return QStringLiteral("SELECT tranid, branch, timeauth, authby, driver, vehreg, timestart, reason "
                          "FROM trip WHERE timeend = :open AND (tripcanwho IS NULL OR tripcanwho = '')")
           + (everyBranch ? QString() : QStringLiteral(" AND branch = :branch"));
}

void TripScreen::fillOpenTrips()
{
    const shell::LoginState& login = m_form.login;
    // One flag decides both the statement and the binding below, because `:branch` exists only in
    // the limited form.
    const bool everyBranch = seesEveryBranchTrip(login.UserBranch);
    data::Query q(m_form.db(), OpenTripsSql(everyBranch));
    q.bind("open", TripNotYetSet());
    if (!everyBranch)
        q.bind("branch", login.UserBranch);
    q.open();
    GridListFill fill(sg34, Headings);
    for (data::Query& r : q.rows())
        fill.add(tripListCells(r));
}

// A box with three or more entries is left as it is, so "Refresh" does not read the vehicles again
// in that case.
void TripScreen::fillVehicles()
{
    if (ComboBox204.count() >= FilledVehicleList)
        return;
    data::Query q(m_form.db(), QStringLiteral("SELECT RegNr FROM vehicle WHERE Available = 'Y' ORDER BY RegNr"));
    q.open();
    QStringList vehicles;
    for (data::Query& r : q.rows())
        vehicles << r.field("RegNr").asString();
    // In place of what it held: with one or two vehicles every opening would list them again.
    ComboBox204.setItems(vehicles);
}

} // namespace fleet
