// The trip lists of the vehicle movement screen beyond the open trips: the
// completed view of the last eighteen months with its vehicle filter, and
// opening a trip from any of the three lists into the trip form.

#include "fleet/tripopening.h"

#include "app/rights.h"
#include "data/querycolumn.h"
#include "data/data.h"
#include "fleet/gridlist.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

namespace fleet {

namespace {

/** The completed view reaches this many months back. */
constexpr int CompletedMonths = 18;
/** The "New Driver" list of an opening is read again while it holds fewer names than this. */
constexpr int OpeningNewDriverList = 3;
/** The column of the reason, where a selection opens nothing. */
constexpr int ReasonColumn = 7;
/** Times before this year are no times (the "not yet" stamps of 2006). */
constexpr int FirstRealYear = 2007;
/** An open trip's end stands in this year. */
constexpr int OpenTripYear = 2006;

} // namespace

// Works from the three stored texts and the list alone, without touching the form, so openTrip can
// apply the result in one go. Fields not set here keep their TripOffer defaults, so an offer
// starts with the route locked and everything else off.
TripOffer OfferOnOpening(TripList list, const TripOpeningState& trip, const QString& rights, const QString& branch)
{
    const bool exMunicipal = trip.canauth == QLatin1String("1");
    TripOffer o;
    o.authorised = trip.authby.size() >= 3;
    o.cancelled = trip.tripcanwho.size() > 4;
    o.vigilShown = list == TripList::Vigil;
    // The condition groups as (completed list or not ex-municipal). A trip with canauth "1"
    // therefore asks for right 130 from the open and vigil lists, but for right 140 from the
    // completed list.
    o.authoriseRight = list == TripList::Completed || !exMunicipal ? TripAuthRight : TripExMunicipalRight;
    if (o.authorised) {
        o.okEnabled = true;
        o.reprintShown = true;
    } else {
        // For a trip not yet authorised, OK and "Authorize" stand or fall together on the right
        // chosen above, while the route is unlocked whether or not the operator holds it.
        o.okEnabled = o.authorizeShown = shell::SecurePosition(rights, o.authoriseRight);
        o.routeLocked = false;
    }
    // Must come after the authorised branch, because it replaces that branch's answer for the
    // vigil list. With canauth "1" and a five-character authby the trip counts as authorised, yet
    // "Re-Print" is hidden; with canauth "0" it is shown even when authby is empty.
    if (list == TripList::Vigil)
        o.reprintShown = !(exMunicipal && trip.authby.size() < 6);
    // A cancelled trip keeps cancelEnabled false. Otherwise a yard branch may cancel from any
    // list, and other branches need right 140 and a list other than the trips not completed.
    if (!o.cancelled)
        o.cancelEnabled = YardBranch(branch)
                          || (list != TripList::NotCompleted && shell::SecurePosition(rights, TripAuthRight));
    return o;
}

QDate CompletedViewFrom(const QDate& today)
{
    // addMonths settles on the last valid day when the target month is shorter: 31 August 2024
    // goes back to 28 February 2023, and the result is 1 February 2023.
    const QDate back = today.addMonths(-CompletedMonths);
    return QDate(back.year(), back.month(), 1);
}

QString CompletedTripsSql(bool byVehicle)
{
    // The comparison is strict, so a trip starting exactly at the bound moment is left out. The
    // `:reg` placeholder exists only when byVehicle is true, and the caller has to bind to match.
    return QStringLiteral("SELECT tranid, branch, timeauth, authby, driver, vehreg, timestart, reason FROM trip "
                          "WHERE timestart > :from")
           + (byVehicle ? QStringLiteral(" AND vehreg = :reg") : QString()) + QStringLiteral(" ORDER BY tranid DESC");
}

// The order of the cells matters to the selection handlers: cell 0 is the key sg35SelectCell
// passes to openTrip, and the reason must stay at ReasonColumn.
QStringList TripScreen::tripListCells(data::Query& r) const
{
    const shell::FormatSettings& f = m_form.login.aformat;
    return ui::gridRow(r.field("tranid").asString(), r.field("branch").asString(), f.dateText(r.field("timeauth")),
                       r.field("authby").asString(), r.field("driver").asString(), r.field("vehreg").asString(),
                       f.dateTimeText(r.field("timestart")), r.field("reason").asString());
}

// Switches between the open and the completed trips, using the visibility of sg34 as the state.
// The button's caption names the list the next press brings, not the one on show.
void TripScreen::Button182Click(bool fromFilter)
{
    m_form.login.Nowlogged = 0;
    // A change of filter must reload the completed view rather than leave it. Making sg34 visible
    // first lets the test below fall through to the query.
    if (fromFilter)
        showOpenTrips(true);
    if (!sg34.visible()) {
        showOpenTrips(true);
        Button182.setCaption(QStringLiteral("Completed"));
        return;
    }
    Button182.setCaption(QStringLiteral("Waiting"));
    showOpenTrips(false);
    Panel61.hide();
    sg35.show();
    sg35.bringToFront();
    GridListFill fill(sg35, Headings);
    const QString vehicle = ComboBox204.text();
    // The same emptiness test decides the SQL text here and the `:reg` binding below; the two must
    // stay in step.
    data::Query q(m_form.db(), CompletedTripsSql(!vehicle.isEmpty()));
    q.bind("from", QDateTime(CompletedViewFrom(m_form.desktop().clock().now().date()), QTime(0, 0)));
    if (!vehicle.isEmpty())
        q.bind("reg", vehicle);
    q.open();
    fill.expect(q.recordCount());
    for (data::Query& r : q.rows())
        fill.add(tripListCells(r));
}

// Passing false hides the open list without showing sg35, which Button182Click does itself.
void TripScreen::showOpenTrips(bool open)
{
    sg34.setVisible(open);
    OpenTripsCaption.setVisible(open);
    if (open)
        sg35.hide();
}

void TripScreen::sg34SelectCell(int col, int row)
{
    m_form.login.Nowlogged = 0;
    // Runs before the column test, so even a click on the reason refreshes a short list of names.
    if (ComboBox149.count() < OpeningNewDriverList) {
        data::Query q(m_form.db(), QStringLiteral("SELECT `Name` FROM users WHERE driver = 'Y' ORDER BY `Name`"));
        ComboBox149.setItems(data::QueryColumn(q));
    }
    if (col == ReasonColumn)
        return;
    openTrip(sg34.cell(0, row), TripList::NotCompleted);
}

void TripScreen::sg35SelectCell(int col, int row)
{
    m_form.login.Nowlogged = 0;
    if (col == ReasonColumn) {
        sg35.hide();
        return;
    }
    openTrip(sg35.cell(0, row), TripList::Completed);
}

void TripScreen::sg111SelectCell(int /*col*/, int row)
{
    m_form.login.Nowlogged = 0;
    // An empty row returns before Label1977 or the trip form is touched, whereas openTrip would
    // hide Panel60 on a key it turns down.
    const QString key = sg111.cell(0, row);
    if (key.isEmpty())
        return;
    Label1977.setCaption(key);
    openTrip(key, TripList::Vigil);
}

// Loads one trip into the form and returns true, or hides Panel60 and returns false when the key
// is turned down or no row matches. Label1373 shows the key in either case.
bool TripScreen::openTrip(const QString& key, TripList list)
{
    const shell::LoginState& login = m_form.login;
    const shell::FormatSettings& f = login.aformat;
    Label1373.setCaption(key);
    if (list != TripList::Vigil)
        RichEdit13.clear();
    trips = QStringLiteral("010");
    if (!GridListKey(key)) {
        Panel60.hide();
        return false;
    }
    data::Query r(m_form.db(), QStringLiteral("SELECT * FROM trip WHERE tranid = :id"));
    r.bind("id", key.toLongLong()).open();
    if (r.eof()) {
        Panel60.hide();
        return false;
    }
    const auto text = [&](const char* column) { return r.field(column).asString(); };
    // Gives an empty text for a null, invalid or pre-2007 time, so a 2006 stamp shows as blank
    // instead of as a date.
    const auto when = [&](const char* column) {
        const QDateTime t = r.field(column).isNull() ? QDateTime() : r.field(column).asDateTime();
        return t.isValid() && t.date().year() >= FirstRealYear ? f.dateTimeText(t) : QString();
    };

    Panel60.show();
    Panel60.bringToFront();
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Label2880, &Label1777, &Button345})
        c->hide();
    dt341.setFontColour(ui::colour::Black);

    ComboBox54.setText(text("reason"));
    ComboBox52.setText(text("vehreg"));
    ComboBox53.setText(text("driver"));
    ComboBox200.setText(text("otherp"));
    ComboBox149.setText(text("fueldriver"));
    Edit536.setText(text("fuell"));
    Edit580.setText(text("fuelauth"));
    Edit293.setText(text("startkm"));
    Edit294.setText(text("endkm"));
    const QDateTime start = r.field("timestart").asDateTime();
    DT33.setDateTime(start);
    dt331.setDateTime(start);
    const auto boxes = passengers();
    // Columns pass1 to pass9 fill boxes 0 to 8. The temporary byte array lives until the end of
    // the full statement, so the pointer stays valid during the call.
    for (int i = 0; i < 9; ++i)
        boxes[i]->setText(text(QStringLiteral("pass%1").arg(i + 1).toLatin1().constData()));
    Edit688.setText(text("tcnr"));
    Edit686.setText(text("2fuel"));
    Edit687.setText(text("2lit"));
    ComboBox111.setText(text("tplace"));
    Edit503.setText(text("trnr"));
    Edit297.setText(text("deceased"));
    Edit298.setText(text("mortno"));
    Edit298.setFontColour(ui::colour::Black);
    Edit299.setText(text("member"));
    RichEdit13.setText(text("route"));
    // The legs are saved from the ticks: left from the trip opened before,
    // a save would write that trip's legs over these. The ticks are set
    // without their own actions (ticking "Cancel Trip" would cancel).
    const char* legColumns[] = {"htom", "mtoh", "htoc", "ctog"};
    // legs() must return its ticks in the order of legColumns, as the two are paired by index.
    const auto ticks = legs();
    for (int i = 0; i < 4; ++i)
        TickWithoutAction(*ticks[i], text(legColumns[i]) == QLatin1String("1"));
    TickWithoutAction(CheckBox372, false);

    // For RichEdit13 this is provisional: the offer's routeLocked sets it again near the end.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&ComboBox52, &ComboBox53, &ComboBox54, &DT33, &dt331,
                                                              &RichEdit13})
        c->setEnabled(false);
    // A reading too short for the save to take stays open to be put right, as a missing one does.
    const bool startOpen = Edit293.text().isEmpty() || Edit293.text() == QLatin1String("0")
                           || Edit293.text().size() < ShortestStartReading;
    Edit293.setEnabled(startOpen);
    Edit293.setReadOnly(!startOpen);

    const QString reason = ComboBox54.text();
    const bool refuel = reason == QLatin1String("Re-Fuel");
    for (ui::Control* c : std::initializer_list<ui::Control*>{&NewDriverCaption, &ComboBox149, &LitresCaption, &Edit536})
        c->setVisible(refuel);
    TrNumberCaption.setVisible(reason == QLatin1String("Tombstone Erection"));
    Edit503.setVisible(TrNumberCaption.visible());
    if (list == TripList::Completed) {
        FuelAuthCaption.setVisible(refuel);
        Edit580.setVisible(refuel);
    }
    boxes[0]->show();
    // Each box appears when the one before it is filled, leaving one blank box for the next name:
    // with pass1 and pass2 filled and pass3 empty, three boxes show.
    for (int i = 1; i < 9; ++i)
        boxes[i]->setVisible(!boxes[i - 1]->text().isEmpty());

    // The three texts fill TripOpeningState by position. All are strings, so a swapped order would
    // compile and decide wrongly.
    const TripOffer offer =
        OfferOnOpening(list, {text("authby"), text("canauth"), text("tripcanwho")}, login.SecureString,
                       login.UserBranch);
    TickWithoutAction(CheckBox505, offer.cancelled);
    CheckBox505.setEnabled(offer.cancelEnabled);
    CheckBox505.setFontColour(offer.cancelled ? ui::colour::Red : ui::colour::Black);
    if (offer.cancelled) {
        // A missing cancellation time leaves just the name in the caption.
        const QDateTime at = r.field("tripcanwhen").isNull() ? QDateTime() : r.field("tripcanwhen").asDateTime();
        Label2399.setCaption(text("tripcanwho") + QLatin1Char(' ') + (at.isValid() ? f.dateTimeText(at) : QString()));
        Label2399.setFontColour(ui::colour::Red);
    } else {
        Label2399.setCaption(QString());
    }
    TickWithoutAction(CheckBox78, text("canauth") == QLatin1String("1"));
    Label2219.setCaption(QStringLiteral("Created : ") + f.dateTimeText(r.field("timeauth")));
    Label2220.setCaption(QStringLiteral("Updated : ") + f.dateTimeText(r.field("tup")));

    const QDateTime end = r.field("timeend").asDateTime();
    const bool open = !end.isValid() || end.date().year() == OpenTripYear;
    // A finished trip shows its stored end. One still open has no usable end, so the vigil list
    // proposes the present moment and the other lists repeat the start time.
    const QDateTime shownEnd = !open ? end : list == TripList::Vigil ? m_form.desktop().clock().now() : start;
    dt34.setDateTime(shownEnd);
    dt341.setDateTime(shownEnd);
    Label2286.setCaption(when("nowtime1"));
    Label2287.setCaption(when("nowtime2"));

    Label2276.setVisible(offer.authorised);
    // Cleared when not authorised, so the authoriser of the trip opened before does not linger.
    Label2277.setCaption(offer.authorised ? text("authby") : QString());
    Label2278.setCaption(offer.authorised ? f.dateTimeText(r.field("authdate")) : QString());
    Label2277.setVisible(offer.authorised);
    Label2278.setVisible(offer.authorised);
    RichEdit13.setEnabled(!offer.routeLocked);
    Button104.setEnabled(offer.okEnabled);
    Button113.setVisible(offer.authorizeShown);
    Button257.setVisible(offer.reprintShown);
    Button345.setVisible(offer.vigilShown);
    // Kept in the member because the right depends on the list the trip was opened from, which is
    // not stored here otherwise.
    authoriseRight = offer.authoriseRight;
    return true;
}

} // namespace fleet
