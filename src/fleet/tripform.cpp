// The trip form `Panel60` of the vehicle movement screen: New Trip, saving a
// new or an opened trip, authorising it, and the boxes that complete
// themselves (mortuary number, litres, legs, passengers).

#include "app/rights.h"
#include "data/data.h"
#include "data/transaction.h"
#include "fleet/tripscreen.h"
#include "fleet/vehiclerow.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/layout.h"
#include "ui/wholenumber.h"

namespace fleet {

namespace {

// Lets the operator choose "Senior Management" as driver; tested in `fillTripLists`.
constexpr int SeniorTripsRight = 114;
// Needed to authorise a trip stored with `canauth` 1, the out of municipal area tick.
constexpr int ExMunicipalAuthRight = 130;
// The right `Button113Click` asks for when neither the form nor the trip names another.
constexpr int AuthTripsRight = 140;
/** An end this far past the start, or more, is no day's driving. */
constexpr qint64 TooFar = 5000;
/** The shortest vehicle, driver, reason and route a trip takes. */
constexpr int ShortestText = 5;
/** A body tag: two branch letters and seven digits. */
constexpr int BodyTagDigits = 7, BodyTagLength = 9;

// The form of a tick in the trip's columns. `Button113Click` compares `canauth` with "1", so both
// sides must change together.
QString tripFlag(bool ticked) { return ticked ? QStringLiteral("1") : QStringLiteral("0"); }

/** A date and a time box as one value, to the minute. */
QDateTime toMinute(const ui::DateTimePicker& date, const ui::DateTimePicker& time)
{
    // Seconds are dropped: 08:15:42 becomes 08:15:00.
    const QTime t = time.time();
    return QDateTime(date.date(), QTime(t.hour(), t.minute()));
}

// Keeps the seconds and drops the milliseconds; the yard's correction in `saveOpenedTrip` stores
// its times this way.
QDateTime toSecond(const ui::DateTimePicker& date, const ui::DateTimePicker& time)
{
    const QTime t = time.time();
    return QDateTime(date.date(), QTime(t.hour(), t.minute(), t.second()));
}

} // namespace

// `combobox54Change` compares "Re-Fuel", "Tombstone Erection" and "Long Distance" in capitals, so
// rewording one of them here would switch off its boxes. An entry needs at least `ShortestText`
// characters to be saved; "Other" has exactly 5.
const QStringList TripScreen::Reasons = {
    QStringLiteral("Banking"),        QStringLiteral("Branch Visit By Workshop"), QStringLiteral("Call Out"),
    QStringLiteral("Drop Off"),       QStringLiteral("Head Office"),              QStringLiteral("Home Affairs"),
    QStringLiteral("Marketing"),      QStringLiteral("Other"),                    QStringLiteral("Re-Fuel"),
    QStringLiteral("Shift of Corps"), QStringLiteral("Test Drive"),               QStringLiteral("Tombstone Erection"),
    QStringLiteral("Tyre Inflation"), QStringLiteral("Vehicle Service"),          QStringLiteral("Workshop"),
    QStringLiteral("Long Distance")};

// When the login name equals one of these exactly, `fillTripLists` adds it to the drivers, even if
// the query for drivers did not return it.
const QStringList TripScreen::SharedDriverAccounts = {
    QStringLiteral("Dravell Driver 1"),    QStringLiteral("Dravell Driver 2"),    QStringLiteral("Korvash Driver 1"),
    QStringLiteral("Korvash Driver 2"),    QStringLiteral("Fenrock Driver 1"),    QStringLiteral("Fenrock Driver 2"),
    QStringLiteral("Saltrey Driver 1"),    QStringLiteral("Saltrey Driver 2"),    QStringLiteral("Brimhollow Driver 1"),
    QStringLiteral("Brimhollow Driver 2")};

// An end reading of 0 marks a trip as open, which is what `insertNewTrip` stores. A trip with a
// canceller no longer blocks its vehicle. `saveNewTrip` asks this twice, before the lock and under
// it.
bool HasUnfinishedTrip(data::Connection& db, const QString& registration)
{
    data::Query q(db, QStringLiteral("SELECT 1 FROM trip WHERE vehreg = :reg AND endkm = 0 "
                                     "AND tripcanwho IS NULL LIMIT 1"));
    q.bind("reg", registration).open();
    return !q.eof();
}

// Writes only where no authoriser stands yet, so the first name and its time are kept when two
// operators press the button. False means that nothing was changed.
bool AuthoriseTrip(data::Connection& db, qint64 trip, const QString& who)
{
    data::Query up(db, QStringLiteral("UPDATE trip SET authby = :who, authdate = current_timestamp "
                                      "WHERE tranid = :id AND (authby IS NULL OR authby = '')"));
    up.bind("who", who).bind("id", trip);
    return up.execSql() == 1;
}

// The order is a contract: box i is stored as `pass1` to `pass9` by both saves, and
// `passengerChanged` takes the next entry as the box to reveal.
std::array<ui::Edit*, 9> TripScreen::passengers()
{
    return {&Edit311, &Edit312, &Edit313, &Edit314, &Edit315, &Edit316, &Edit317, &Edit318, &Edit319};
}

// The order must match the `legNames` tables in both saves. "Branch Transfer" is not among them,
// so it can be ticked together with a leg.
std::array<ui::CheckBox*, 4> TripScreen::legs() { return {&CheckBox281, &CheckBox282, &CheckBox283, &CheckBox284}; }

// Sets captions, places and handlers once for the whole form. Its contents are reset separately by
// `Button103Click`, and several controls placed here get their visibility from the chosen reason.
void TripScreen::layOutTripForm()
{
    namespace L = ui::layout;
    Panel60.setCaptionDrawn(false);
    Panel60.setBounds(4, 4, 779, 487);
    Panel60Title.setCaption(QStringLiteral("Trip Authorization"));
    Panel60Title.setBold(true);
    Panel60Title.setFontSize(10);
    Panel60Title.setBounds(10, 6, 160, L::RowHeight);
    Label1373.setBounds(700, 6, 60, L::RowHeight - 3);
    // Stays hidden because it serves as storage: its caption is the number of the opened trip,
    // read by saving, authorising, cancelling and printing.
    Label1373.hide();

    // Left: the vehicle, driver, readings, times, reason and route.
    const std::pair<ui::Label*, const char*> captions[] = {
        {&VehicleRegCaption, "Vehicle Registration Nr :"}, {&DriverCaption, "Driver :"},
        {&OtherPersonCaption, "Other Person"},              {&StartKmCaption, "Start Km :"},
        {&EndKmCaption, "End Km :"},                        {&StartTimeCaption, " Start Time :"},
        {&EndTimeCaption, " End Time :"},                   {&ReasonCaption, "Reason For Trip :"},
        {&RouteCaption, "Specify Route :"},                 {&DeceasedCaption, "Deceased :"},
        {&MortuaryCaption, "Mortuary Nr :"},                {&MemberCaption, "Member Nr :"},
        {&PlaceCaption, "Place :"},                         {&TrNumberCaption, "Tr Number"},
        {&FuelAuthCaption, "Re-Fuel Auth"},                 {&LitresCaption, "Liters  00.00"},
        {&TcNrCaption, "TC Nr"},                            {&FuelAuth2Caption, "2nd Re-Fuel Auth"},
        {&Litres2Caption, "2nd Liters 00.00"},              {&NewDriverCaption, "New Driver"}};
    for (auto [label, text] : captions)
        label->setCaption(QString::fromLatin1(text));
    // All positions on the left derive from these. A caption is 176 - 10 - 4 = 162 wide, and row n
    // lies at 32 + 25n, so the End Km row, n = 4, is at 132.
    constexpr int Left = 10, Box = 176, BoxWidth = 150, Step = 25, Top = 32;
    CheckBox595.setCaption(QStringLiteral("Show vehicles not in my branch"));
    CheckBox595.setBounds(Box, 6, 250, L::RowHeight);
    const std::pair<ui::Label*, ui::Control*> rows[] = {{&VehicleRegCaption, &ComboBox52},
                                                        {&DriverCaption, &ComboBox53},
                                                        {&OtherPersonCaption, &ComboBox200},
                                                        {&StartKmCaption, &Edit293},
                                                        {&EndKmCaption, &Edit294}};
    for (int i = 0; i < 5; ++i) {
        rows[i].first->setBounds(Left, Top + i * Step, Box - Left - 4, L::RowHeight);
        rows[i].second->setBounds(Box, Top + i * Step, BoxWidth, L::RowHeight);
    }
    Label2880.setCaption(QStringLiteral("End km to high !"));
    Label2880.setFontColour(ui::colour::Red);
    // Same row as End Km, just right of its box at 176 + 150 + 6 = 332; `endKmCheck` shows and
    // hides it.
    Label2880.setBounds(Box + BoxWidth + 6, Top + 4 * Step, 120, L::RowHeight);
    StartTimeCaption.setBounds(Left, Top + 5 * Step, Box - Left - 4, L::RowHeight);
    DT33.setBounds(Box, Top + 5 * Step, 84, L::RowHeight);
    dt331.setMode(ui::DateTimePicker::Mode::Time);
    // The date's 84, a gap of 4 and the time's 62 add up to `BoxWidth`, so the pair ends flush
    // with the boxes above.
    dt331.setBounds(Box + 88, Top + 5 * Step, 62, L::RowHeight);
    Label2286.setBounds(Box + BoxWidth + 6, Top + 5 * Step, 130, L::RowHeight);
    EndTimeCaption.setBounds(Left, Top + 6 * Step, Box - Left - 4, L::RowHeight);
    dt34.setBounds(Box, Top + 6 * Step, 84, L::RowHeight);
    dt341.setMode(ui::DateTimePicker::Mode::Time);
    dt341.setBounds(Box + 88, Top + 6 * Step, 62, L::RowHeight);
    Label2287.setBounds(Box + BoxWidth + 6, Top + 6 * Step, 130, L::RowHeight);
    ReasonCaption.setBounds(Left, Top + 7 * Step, Box - Left - 4, L::RowHeight);
    ComboBox54.setBounds(Box, Top + 7 * Step, BoxWidth, L::RowHeight);
    ComboBox54.setItems(Reasons);
    RouteCaption.setBounds(Left, Top + 8 * Step, Box - Left - 4, L::RowHeight);
    RichEdit13.setBounds(Box, Top + 8 * Step, 240, 56);
    CheckBox78.setCaption(QStringLiteral("Out of municipal area"));
    CheckBox78.setBounds(Left, Top + 8 * Step + 62, 160, L::RowHeight);
    CheckBox505.setCaption(QStringLiteral("Cancel Trip"));
    CheckBox505.setBounds(Box, Top + 8 * Step + 62, 90, L::RowHeight);
    Label2399.setBounds(Box + 94, Top + 8 * Step + 62, 150, L::RowHeight);

    // Right: the deceased with the leg driven, then the passengers.
    constexpr int Right = 470, RightWidth = 779 - Right - 10;
    DeceasedGroup.setCaption(QStringLiteral("Deceased"));
    DeceasedGroup.setBounds(Right, 28, RightWidth, 188);
    // `RightWidth` is 779 - 470 - 10 = 299, which leaves 299 - 8 - 94 - 10 = 187 for these boxes.
    L::fields({{&DeceasedCaption, &Edit297}, {&MortuaryCaption, &Edit298}, {&MemberCaption, &Edit299}}, 8, 18, 90,
              RightWidth - 8 - 94 - 10);
    const std::pair<ui::CheckBox*, const char*> ticks[] = {
        {&CheckBox281, "Body Collection"}, {&CheckBox282, "Mortuary To Home"}, {&CheckBox283, "Home To Church"},
        {&CheckBox284, "Church To Grave"}, {&CheckBox372, "Branch Transfer"}};
    for (int i = 0; i < 5; ++i) {
        ticks[i].first->setCaption(QString::fromLatin1(ticks[i].second));
        // Two ticks a line: the fifth, i = 4, stands alone at x 8, y 96 + 40 = 136, above the
        // place row at 160.
        ticks[i].first->setBounds(8 + (i % 2) * 145, 96 + (i / 2) * 20, 135, L::RowHeight - 2);
    }
    PlaceCaption.setBounds(8, 160, 90, L::RowHeight);
    ComboBox111.setBounds(8 + 94, 160, RightWidth - 8 - 94 - 10, L::RowHeight);
    PassengerGroup.setCaption(QStringLiteral("Indemnity Passengers"));
    PassengerGroup.setBounds(Right, 222, RightWidth, 98);
    const auto boxes = passengers();
    // Three boxes a row share what remains after the margins and two gaps. The division rounds
    // down, so the row never gets too wide.
    const int passengerWidth = (RightWidth - 16 - 2 * L::Gap) / 3;
    for (int i = 0; i < 9; ++i)
        boxes[i]->setBounds(8 + (i % 3) * (passengerWidth + L::Gap), 18 + (i / 3) * Step, passengerWidth,
                            L::RowHeight);

    // Below both: the tombstone and re-fuel boxes, four pairs a row.
    constexpr int BandTop = 330, PairWidth = 190, Caption = 112, FuelBox = 70;
    const std::pair<ui::Label*, ui::Edit*> band[] = {{&TrNumberCaption, &Edit503}, {&FuelAuthCaption, &Edit580},
                                                     {&LitresCaption, &Edit536},   {&TcNrCaption, &Edit688},
                                                     {&FuelAuth2Caption, &Edit686}, {&Litres2Caption, &Edit687}};
    for (int i = 0; i < 6; ++i) {
        // Pair 5 goes to column 1 of the second row, at 10 + 190 = 200 and 330 + 25 = 355.
        const int left = Left + (i % 4) * PairWidth, top = BandTop + (i / 4) * Step;
        band[i].first->setBounds(left, top, Caption, L::RowHeight);
        band[i].second->setBounds(left + Caption + 2, top, FuelBox, L::RowHeight);
    }
    // Uses the two slots the six pairs leave free in the second row, which is why the list can be
    // nearly two pairs wide. A seventh pair in the band would land on it.
    NewDriverCaption.setBounds(Left + 2 * PairWidth, BandTop + Step, 80, L::RowHeight);
    ComboBox149.setBounds(Left + 2 * PairWidth + 82, BandTop + Step, 2 * PairWidth - 82 - 10, L::RowHeight);

    // 330 + 50 + 6 = 386, below both rows of the band.
    constexpr int InfoTop = BandTop + 2 * Step + 6;
    Label2276.setCaption(QStringLiteral("Trip Authorized by :"));
    Label2276.setBounds(Left, InfoTop, 130, L::RowHeight);
    Label2277.setBounds(Left + 134, InfoTop, 160, L::RowHeight);
    Label2278.setBounds(Left + 298, InfoTop, 120, L::RowHeight);
    Label2219.setBounds(Right, InfoTop, RightWidth, L::RowHeight);
    Label2220.setBounds(Right, InfoTop + 23, RightWidth, L::RowHeight);
    Label1777.setCaption(QStringLiteral("There are previous unfinished trips !"));
    Label1777.setFontColour(ui::colour::Red);
    Label1777.setBold(true);
    Label1777.setBounds(Left, InfoTop + 24, 400, L::RowHeight);

    Button104.setCaption(QStringLiteral("OK"));
    Button105.setCaption(QStringLiteral("Cancel"));
    Button113.setCaption(QStringLiteral("Authorize"));
    Button257.setCaption(QStringLiteral("Re-Print"));
    Button345.setCaption(QStringLiteral("Vigil"));
    // Five steps of 81 reserved from the right margin start the row at 779 - 10 - 405 = 364.
    L::buttonRow({&Button113, &Button257, &Button345, &Button105, &Button104}, 779 - 10 - 5 * 81, 487 - 34, 75);

    Button104.onClick = [this] { Button104Click(); };
    Button105.onClick = [this] { Button105Click(); };
    Button113.onClick = [this] { Button113Click(); };
    Edit298.onExit = [this] { Edit298Exit(); };
    Edit536.onExit = [this] { Edit536Exit(); };
    // The pointer is captured by value, as the loop variable is gone by the time of a click.
    for (ui::CheckBox* leg : legs())
        leg->onClick = [this, leg] { legTicked(*leg); };
    // Stops at the eighth box: the ninth has no successor, and `passengerChanged` would read past
    // the array.
    for (int i = 0; i < 8; ++i)
        boxes[i]->onChange = [this, i] { passengerChanged(i); };
    // Filled from the vehicle's last ended trip when a vehicle is chosen.
    Edit293.setReadOnly(true);
}

// Empties values but does not touch visibility or the pickers, which `Button103Click` handles. It
// also resets the font colours, because saving reads one of them as a state.
void TripScreen::emptyTripForm()
{
    for (ui::ComboBox* box : {&ComboBox52, &ComboBox53, &ComboBox200, &ComboBox54, &ComboBox111, &ComboBox149})
        box->setText(QString());
    for (ui::Edit* box : {&Edit293, &Edit294, &Edit297, &Edit298, &Edit299, &Edit503, &Edit536, &Edit580, &Edit688,
                          &Edit686, &Edit687})
        box->setText(QString());
    for (ui::Edit* box : passengers())
        box->setText(QString());
    RichEdit13.clear();
    for (ui::Label* label : {&Label1373, &Label2219, &Label2220, &Label2286, &Label2287, &Label2277, &Label2278,
                             &Label2399})
        label->setCaption(QString());
    for (ui::CheckBox* tick : {&CheckBox505, &CheckBox78, &CheckBox372, &CheckBox281, &CheckBox282, &CheckBox283,
                               &CheckBox284})
        tick->setChecked(false);
    // Red means that the body tag was not found. Left over from the previous trip, it would make
    // `saveNewTrip` refuse a tag.
    Edit298.setFontColour(ui::colour::Black);
    // A new trip has no stored row to cancel yet.
    CheckBox505.setEnabled(false);
    CheckBox505.setFontColour(ui::colour::Black);
}

// Brings the form into the state of a new trip: mode first, then optional controls hidden,
// contents emptied, times set and lists filled. Nothing is written to the database until OK.
void TripScreen::Button103Click()
{
    shell::LoginState& login = m_form.login;
    login.Nowlogged = 0;
    Panel60.show();
    Panel60.bringToFront();
    // The mode `Button104Click` decides by: "100" inserts a trip, "010" updates the opened one,
    // and another value saves nothing.
    trips = QStringLiteral("100");
    // 0 means that no right was fixed beforehand, so `Button113Click` finds it from the trip's
    // `canauth`.
    authoriseRight = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &Label1777, &Label2880, &Button113, &Button257, &Button345, &TrNumberCaption, &Edit503, &FuelAuthCaption,
             &Edit580, &NewDriverCaption, &ComboBox149, &LitresCaption, &Edit536, &FuelAuth2Caption, &Edit686,
             &Litres2Caption, &Edit687})
        c->hide();
    emptyTripForm();

    // One reading of the clock for all four pickers, so start and end are equal and
    // `endTimeInOrder` accepts times left untouched.
    const QDateTime now = m_form.desktop().clock().now();
    for (ui::DateTimePicker* d : {&DT33, &dt34, &dt331, &dt341})
        d->setDateTime(now);
    dt341.setFontColour(ui::colour::Black);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Button104, &ComboBox52, &ComboBox53, &ComboBox54, &DT33,
                                                              &dt331, &RichEdit13, &Edit293})
        c->setEnabled(true);
    // An opening leaves the start reading open to typing when the trip had none.
    Edit293.setReadOnly(true);
    const auto boxes = passengers();
    // The other boxes appear one by one as the one before is filled.
    for (int i = 0; i < 9; ++i)
        boxes[i]->setVisible(i == 0);
    fillTripLists();
}

// The vehicles are read at each call, since availability and the branch tick can change between
// trips. The other three lists are read only while they hold fewer than 2 entries, so a person or
// place added later is not seen in a list already filled.
void TripScreen::fillTripLists()
{
    const shell::LoginState& login = m_form.login;
    const bool yard = YardBranch(login.UserBranch);
    data::Connection& db = m_form.db();

    fillTripVehicles();

    // The person lists are built once after login: they only grow.
    if (ComboBox53.count() < 2) {
        // Continues from the entries already there, so they keep their places at the head of the
        // list.
        QStringList drivers = ComboBox53.items();
        if (m_form.edition == shell::Edition::Dorsql6 && shell::SecurePosition(login.SecureString, SeniorTripsRight))
            drivers << QStringLiteral("Senior Management");
        const QDate today = m_form.desktop().clock().now().date();
        // A driver whose `driverex` is today, earlier or NULL is not offered. Without a yard
        // branch the list is also limited to the user's branch, and the placeholder is bound under
        // the same condition.
        data::Query q(db, QStringLiteral("SELECT `Name` FROM users WHERE driver = 'Y' AND driverex > :today")
                              + (yard ? QString() : QStringLiteral(" AND Branch = :branch"))
                              + QStringLiteral(" ORDER BY tranid"));
        q.bind("today", today);
        if (!yard)
            q.bind("branch", login.UserBranch);
        q.open();
        for (data::Query& r : q.rows())
            drivers << r.field("Name").asString();
        if (SharedDriverAccounts.contains(login.UserName))
            drivers << login.UserName;
        ComboBox53.setItems(drivers);
    }
    if (ComboBox200.count() < 2) {
        data::Query q(db, QStringLiteral("SELECT `Name` FROM users ORDER BY tranid"));
        q.open();
        QStringList people = ComboBox200.items();
        for (data::Query& r : q.rows())
            people << r.field("Name").asString();
        ComboBox200.setItems(people);
    }
    if (ComboBox111.count() < 2) {
        data::Query q(db, QStringLiteral("SELECT GenericDescriptionENG FROM generics WHERE GenGroupID = 37 "
                                         "ORDER BY GenericDescriptionENG"));
        q.open();
        // Starts empty, unlike the two lists of persons, so whatever the box held is replaced.
        QStringList places;
        for (data::Query& r : q.rows())
            places << r.field("GenericDescriptionENG").asString();
        ComboBox111.setItems(places);
    }
}

// Completes a short body tag and looks it up. For a branch starting with "AB", "1234" is padded to
// "0001234" and becomes "AB0001234". Input of 8 or more characters is taken as typed.
void TripScreen::Edit298Exit()
{
    m_form.login.Nowlogged = 0;
    QString tag = Edit298.text();
    while (tag.size() < BodyTagDigits)
        tag.prepend(u'0');
    // Exactly 7 characters means that the branch letters are still missing; a full tag of 9 must
    // not get them twice.
    if (tag.size() == BodyTagDigits)
        tag.prepend(m_form.login.UserBranch.left(2));
    Edit298.setText(tag);
    data::Query q(m_form.db(), QStringLiteral("SELECT 1 FROM body WHERE bodytag = :tag LIMIT 1"));
    q.bind("tag", tag).open();
    if (q.eof()) {
        // The colour is also the result of the lookup: both saves test the font for red instead of
        // asking the database again.
        Edit298.setFontColour(ui::colour::Red);
        Edit298.setFocus();
    } else {
        Edit298.setFontColour(ui::colour::Black);
    }
}

// Adds the decimals to a bare number: "45" becomes "45.00". Text with a point, or of three
// characters and more, such as "120", stays as it is.
void TripScreen::Edit536Exit()
{
    m_form.login.Nowlogged = 0;
    const QString litres = Edit536.text();
    if (!litres.isEmpty() && litres.size() <= 2 && !litres.contains(u'.'))
        Edit536.setText(litres + QStringLiteral(".00"));
}

// Keeps at most one leg ticked; having none ticked is allowed. Should `setChecked` raise a click
// on the others, that call ends at the test for an unticked box and does not go round in circles.
void TripScreen::legTicked(ui::CheckBox& leg)
{
    m_form.login.Nowlogged = 0;
    if (!leg.checked())
        return;
    for (ui::CheckBox* other : legs())
        if (other != &leg)
            other->setChecked(false);
}

// Shows or hides the box after this one; a single space counts as empty. `index` may be at most 7,
// as the next entry is read without a check.
void TripScreen::passengerChanged(int index)
{
    m_form.login.Nowlogged = 0;
    const QString name = passengers()[index]->text();
    passengers()[index + 1]->setVisible(!name.isEmpty() && name != QStringLiteral(" "));
}

// Discards by hiding alone; the typed contents stay in the boxes until `Button103Click` empties
// them for the next new trip.
void TripScreen::Button105Click()
{
    m_form.login.Nowlogged = 0;
    Panel60.hide();
}

// Times are compared only when both dates are equal: 14:30 to 14:10 on one day is refused, while a
// trip past midnight passes. Equal times are in order. On refusal the end time turns red and takes
// the focus; the next accepted check turns it black again.
bool TripScreen::endTimeInOrder()
{
    if (dt34.date() == DT33.date() && dt341.time() < dt331.time()) {
        dt341.setFontColour(ui::colour::Red);
        dt341.setFocus();
        return false;
    }
    dt341.setFontColour(ui::colour::Black);
    return true;
}

// Checks the readings, then hands over to the insert or the update according to `trips`. A refusal
// keeps the form open with its contents, so the operator can correct and press OK again.
void TripScreen::Button104Click()
{
    m_form.login.Nowlogged = 0;
    // An empty end reading means that the trip is still under way, which the trip table expresses
    // as 0.
    if (Edit294.text().isEmpty())
        Edit294.setText(QStringLiteral("0"));
    // Both readings are whole numbers before anything is written; a new
    // trip without a start reading is refused below.
    const qint64 end = ui::wholeNumber64(Edit294.text());
    // An empty start is remembered apart from the number, since 0 is itself a valid start, the one
    // offered for a vehicle without an ended trip.
    const bool noStart = Edit293.text().trimmed().isEmpty();
    const qint64 start = noStart ? 0 : ui::wholeNumber64(Edit293.text());
    // The trip's columns and the vehicle's odometer take readings an odometer can show.
    for (const auto& [reading, box] : {std::pair{start, &Edit293}, std::pair{end, &Edit294}}) {
        // Both limits are inclusive. The end reading is tested for a new trip too, although the
        // insert stores 0.
        if (reading < 0 || reading > LargestOdometerReading) {
            m_form.desktop().warning(ReadingRefused(box->text().trimmed(), QStringLiteral("the trip is not stored"), "km"));
            return;
        }
    }
    if (endTimeInOrder()) {
        bool saved = false;
        if (trips == QLatin1String("010"))
            saved = saveOpenedTrip(start, end);
        else if (trips == QLatin1String("100"))
            saved = !noStart && saveNewTrip(start);
        // The form closes only after a successful save, and before the handler that follows it
        // runs.
        if (saved) {
            Panel60.hide();
            ripAuth1Click();
        }
    }
    // After a save the form is hidden and this returns at once; after a refusal it explains an odd
    // end reading.
    endKmCheck();
}

// A warning only: the refusal itself is made in `saveOpenedTrip`. From 1000, an end of 6000 shows
// it and 5999 does not. An end below the start shows it too, except 0, which stands for no end
// yet.
void TripScreen::endKmCheck()
{
    if (!Panel60.visible())
        return;
    const qint64 end = ui::wholeNumber64(Edit294.text());
    const qint64 start = Edit293.text().trimmed().isEmpty() ? 0 : ui::wholeNumber64(Edit293.text());
    Label2880.setVisible(end - start >= TooFar || (end < start && end != 0));
}

// Goes through the refusals first and writes last, under the vehicle's lock. Some refusals set a
// message in `Label1777`, others return without one.
bool TripScreen::saveNewTrip(qint64 start)
{
    data::Connection& db = m_form.db();
    const QString reg = ComboBox52.text();
    // The box is visible when the reason is a tombstone erection, and then its number has to exist
    // as an `AuthNo`.
    if (Edit503.visible()) {
        data::Query q(db, QStringLiteral("SELECT 1 FROM tombstone WHERE AuthNo = :nr LIMIT 1"));
        q.bind("nr", Edit503.text()).open();
        if (q.eof())
            return false;
    }
    // Asked again under the vehicle's lock below: another workstation may open a trip in between.
    const bool checksUnfinished = Edit293.text().size() > 2;
    // `Label1777` is shared by several messages, so the caption is set again before it is shown.
    const auto refuseUnfinished = [this] {
        Label1777.setCaption(QStringLiteral("There are previous unfinished trips !"));
        Label1777.show();
        return false;
    };
    // The check depends on the length of the start reading: "120" is checked, "0" or "99" is not.
    // This early question spares the operator the other checks; the one under the lock decides.
    if (checksUnfinished && HasUnfinishedTrip(db, reg))
        return refuseUnfinished();
    // Vehicle and driver must be picked from their lists; typed text without a selected entry has
    // index -1.
    if (ComboBox52.itemIndex() < 0 || ComboBox53.itemIndex() < 0)
        return false;
    // An empty tag is fine even in red, as a trip need not carry a deceased.
    if (Edit298.fontColour() == ui::colour::Red && !Edit298.text().isEmpty())
        return false;
    if (reg.size() < ShortestText || ComboBox53.text().size() < ShortestText || ComboBox54.text().size() < ShortestText
        || RichEdit13.text().size() < ShortestText)
        return false;
    if (Edit503.visible() && Edit503.text().size() <= 2)
        return false;
    // The earlier reasons for refusal are gone, so an old message must not stay beside the new
    // outcome.
    Label1777.hide();
    {
        // One `vehhist` row with `mustrep` Y whose `netcheck` is NULL or N is enough to hold the
        // vehicle back.
        data::Query q(db, QStringLiteral("SELECT 1 FROM vehhist WHERE vehreg = :reg AND mustrep = 'Y' "
                                         "AND (netcheck IS NULL OR netcheck = 'N') LIMIT 1"));
        q.bind("reg", reg).open();
        if (!q.eof()) {
            Label1777.setCaption(QStringLiteral("Netstar check not done !"));
            Label1777.show();
            return false;
        }
    }

    // One open trip per vehicle: the check and the insert under the vehicle's
    // lock, so of two workstations opening a trip at once the second is refused.
    bool unfinished = false;
    // The function returns whether the trip was inserted. `unfinished` is kept outside it because
    // a plain false would not say why, and the message is shown only after the locked part has
    // ended.
    const bool saved = DecideUnderVehicleLock(db, reg, [&] {
        unfinished = checksUnfinished && HasUnfinishedTrip(db, reg);
        if (unfinished)
            return false;
        insertNewTrip(start);
        return true;
    });
    if (unfinished)
        return refuseUnfinished();
    return saved;
}

// To be called from within the vehicle's lock, after the check for open trips; it checks nothing
// itself. The trip starts as open: `endkm` is a literal 0, and the end typed on the form is not
// stored.
void TripScreen::insertNewTrip(qint64 start)
{
    const shell::LoginState& login = m_form.login;
    data::Connection& db = m_form.db();
    const QString reg = ComboBox52.text();
    data::Query ins(db, QStringLiteral(
        "INSERT INTO trip (`user`, branch, timeauth, vehreg, driver, startkm, endkm, timestart, timeend, reason, "
        "route, deceased, mortno, `member`, tup, canauth, pass1, pass2, pass3, pass4, pass5, pass6, pass7, pass8, "
        "pass9, htom, mtoh, htoc, ctog, tplace, trnr, fueldriver, fuell, otherp, nowtime1, fuelauth, tcnr, `2fuel`, "
        "`2lit`) VALUES (:user, :branch, current_timestamp, :reg, :driver, :start, 0, :timestart, :notyet, :reason, "
        ":route, :deceased, :mortno, :member, :notyet, :canauth, :p1, :p2, :p3, :p4, :p5, :p6, :p7, :p8, :p9, "
        ":htom, :mtoh, :htoc, :ctog, :place, :trnr, :fueldriver, :fuell, :otherp, current_timestamp, :fuelauth, "
        ":tcnr, :fuel2, :lit2)"));
    // `:notyet` is bound once and fills two columns, `timeend` and `tup`, so both hold the value
    // for a moment not yet set.
    ins.bind("user", login.UserName)
        .bind("branch", login.UserBranch)
        .bind("reg", reg)
        .bind("driver", ComboBox53.text())
        .bind("start", start)
        .bind("timestart", toMinute(DT33, dt331))
        .bind("notyet", TripNotYetSet())
        .bind("reason", ComboBox54.text())
        .bind("route", RichEdit13.text())
        .bind("deceased", Edit297.text())
        .bind("mortno", Edit298.text())
        .bind("member", Edit299.text())
        .bind("canauth", tripFlag(CheckBox78.checked()))
        .bind("place", ComboBox111.text())
        .bind("trnr", Edit503.text())
        .bind("fueldriver", ComboBox149.text())
        .bind("fuell", Edit536.text())
        .bind("otherp", ComboBox200.text())
        .bind("fuelauth", Edit580.text())
        .bind("tcnr", Edit688.text())
        .bind("fuel2", Edit686.text())
        .bind("lit2", Edit687.text());
    // i + 1 turns the array's 0 to 8 into `p1` to `p9`. Boxes still hidden are bound as well, as
    // the statement needs all nine.
    const auto boxes = passengers();
    for (int i = 0; i < 9; ++i)
        ins.bind(QStringLiteral("p%1").arg(i + 1), boxes[i]->text());
    // Paired by position with `legs()`; a changed order here would store the tick under another
    // leg.
    const char* legNames[] = {"htom", "mtoh", "htoc", "ctog"};
    const auto ticks = legs();
    for (int i = 0; i < 4; ++i)
        ins.bind(legNames[i], tripFlag(ticks[i]->checked()));
    ins.execSql();
    // Only a trip that is taken moves the vehicle's odometer, and never back.
    if (!CheckBox505.checked())
        RaiseOdometer(db, reg, QString::number(start));
}

// Refuses on the form's values first, then writes the trip, the vehicle's odometer, the funeral
// and the tombstone in one transaction. The order of the writes matters, as the yard's correction
// goes over columns set before it.
bool TripScreen::saveOpenedTrip(qint64 start, qint64 end)
{
    const shell::LoginState& login = m_form.login;
    data::Connection& db = m_form.db();
    const QString mortno = Edit298.text();
    if (Edit293.text().size() < ShortestStartReading) {
        Label1777.setCaption(QStringLiteral("Start Km must have at least 3 digits !"));
        Label1777.show();
        return false;
    }
    // An end equal to the start is refused along with a lower one, while 0 passes as a trip still
    // open.
    if (end != 0 && start >= end)
        return false;
    // 1000 to 6000 is 5000 and refused, 5999 is accepted. With an end of 0 the difference is not
    // positive and passes.
    if (end - start >= TooFar)
        return false;
    // Milder than for a new trip: an unknown tag is let through when it has the full 9 characters.
    if (Edit298.fontColour() == ui::colour::Red && !mortno.isEmpty() && mortno.size() != BodyTagLength)
        return false;
    // The route is not tested here, unlike in `saveNewTrip`.
    if (ComboBox52.text().size() < ShortestText || ComboBox53.text().size() < ShortestText
        || ComboBox54.text().size() < ShortestText)
        return false;
    Label1777.hide();

    const qint64 trip = ui::wholeNumber64(Label1373.caption());
    const bool cancelled = CheckBox505.checked();
    // A trip ends only with its end reading: without one it stays on the
    // open list for as long as it blocks its vehicle.
    const data::Value endTime =
        end != 0 ? data::Value(toMinute(dt34, dt341)) : data::Value(TripNotYetSet());
    const auto ticks = legs();

    // Opened after the last refusal, so none of the returns above leaves a transaction behind.
    data::Transaction t(db);
    data::Query up(db, QStringLiteral(
        "UPDATE trip SET deceased = :deceased, mortno = :mortno, `member` = :member, pass1 = :p1, pass2 = :p2, "
        "pass3 = :p3, pass4 = :p4, pass5 = :p5, pass6 = :p6, pass7 = :p7, pass8 = :p8, pass9 = :p9, htom = :htom, "
        "mtoh = :mtoh, htoc = :htoc, ctog = :ctog, tplace = :place, fueldriver = :fueldriver, fuell = :fuell, "
        "fuelauth = :fuelauth, route = :route, tcnr = :tcnr, `2fuel` = :fuel2, `2lit` = :lit2, "
        "tup = current_timestamp, nowtime2 = current_timestamp%1 WHERE tranid = :id")
                            // A start reading the operator put in on opening is the one the trip keeps.
                            .arg(Edit293.readOnly() ? QString() : QStringLiteral(", startkm = :start")));
    // The same condition as in the statement's text: `:start` is present only when the box was
    // open to typing.
    if (!Edit293.readOnly())
        up.bind("start", start);
    up.bind("deceased", Edit297.text())
        .bind("mortno", mortno)
        .bind("member", Edit299.text())
        .bind("place", ComboBox111.text())
        .bind("fueldriver", ComboBox149.text())
        .bind("fuell", Edit536.text())
        .bind("fuelauth", Edit580.text())
        .bind("route", RichEdit13.text())
        .bind("tcnr", Edit688.text())
        .bind("fuel2", Edit686.text())
        .bind("lit2", Edit687.text())
        .bind("id", trip);
    const auto boxes = passengers();
    for (int i = 0; i < 9; ++i)
        up.bind(QStringLiteral("p%1").arg(i + 1), boxes[i]->text());
    // Same order as in `insertNewTrip`, again paired with `legs()`.
    const char* legNames[] = {"htom", "mtoh", "htoc", "ctog"};
    for (int i = 0; i < 4; ++i)
        up.bind(legNames[i], tripFlag(ticks[i]->checked()));
    up.execSql();

    // This label stands beside "Trip Authorized by :", so the end reading and time are stored here
    // only when it shows 5 characters or more. The yard's update further down has no such
    // condition.
    if (Label2277.caption().size() > 4) {
        data::Query ending(db, QStringLiteral("UPDATE trip SET endkm = :end, timeend = :timeend WHERE tranid = :id"));
        ending.bind("end", end).bind("timeend", endTime).bind("id", trip).execSql();
    }
    // 0 is no reading but an open trip, so it must not reach the odometer.
    if (!cancelled && end != 0)
        RaiseOdometer(db, ComboBox52.text(), QString::number(end));
    // A yard branch may also correct vehicle, driver, reason, start and times. This runs after the
    // general updates so that its values stand, with the end time to the second where the one
    // above is cut to the minute.
    if (YardBranch(login.UserBranch)) {
        const data::Value correctedEnd =
            end != 0 ? data::Value(toSecond(dt34, dt341)) : data::Value(TripNotYetSet());
        data::Query full(db, QStringLiteral(
            "UPDATE trip SET vehreg = :reg, driver = :driver, startkm = :start, endkm = :end, timestart = :timestart, "
            "timeend = :timeend, reason = :reason, deceased = :deceased, mortno = :mortno, `member` = :member "
            "WHERE tranid = :id"));
        full.bind("reg", ComboBox52.text())
            .bind("driver", ComboBox53.text())
            .bind("start", start)
            .bind("end", end)
            .bind("timestart", toSecond(DT33, dt331))
            .bind("timeend", correctedEnd)
            .bind("reason", ComboBox54.text())
            .bind("deceased", Edit297.text())
            .bind("mortno", mortno)
            .bind("member", Edit299.text())
            .bind("id", trip)
            .execSql();
    }
    // Copies the readings to the funeral the body belongs to. If several carry the same tag, the
    // one with the lowest `tranid` is taken; without one the trip is saved all the same.
    if (mortno.size() > 5 && !cancelled) {
        data::Query fun(db, QStringLiteral("SELECT tranid FROM funeral WHERE bodytag = :tag ORDER BY tranid LIMIT 1"));
        fun.bind("tag", mortno).open();
        if (!fun.eof()) {
            const qint64 funeral = fun.field("tranid").asInt64();
            // Each name is a stem for two columns: "tomortodo" gives `tomortodo1` for the start
            // and `tomortodo2` for the end. The transfer tick is independent of the legs, so one
            // trip can fill two pairs.
            const std::pair<ui::CheckBox*, const char*> legColumns[] = {
                {&CheckBox281, "tomortodo"}, {&CheckBox282, "tohomeodo"}, {&CheckBox283, "tochuodo"},
                {&CheckBox284, "tograodo"},  {&CheckBox372, "bodtranodo"}};
            for (auto [tick, column] : legColumns) {
                if (!tick->checked())
                    continue;
                // The column names come from the table above, never from the form.
                data::Query leg(db, QStringLiteral("UPDATE funeral SET %1 = :start, %2 = :end WHERE tranid = :id")
                                        .arg(QLatin1String(column) + u'1', QLatin1String(column) + u'2'));
                leg.bind("start", QString::number(start)).bind("end", QString::number(end)).bind("id", funeral);
                leg.execSql();
            }
        }
    }
    // Tests the reason as well as the number, because the number alone does not prove that this
    // trip went to put up the stone.
    if (ComboBox54.text().toUpper() == QLatin1String("TOMBSTONE ERECTION") && !cancelled && Edit503.text().size() > 2) {
        data::Query stone(db, QStringLiteral("UPDATE tombstone SET odo1 = :start, odo2 = :end WHERE AuthNo = :nr"));
        stone.bind("start", QString::number(start)).bind("end", QString::number(end)).bind("nr", Edit503.text());
        stone.execSql();
    }
    // Until here nothing is final, so trip, odometer, funeral and tombstone change together.
    t.commit();
    return true;
}

// Finds the right this trip needs, then signs it with the operator's name. A right set in
// `authoriseRight` goes first; otherwise `canauth` 1 asks for 130 and everything else for 140.
void TripScreen::Button113Click()
{
    shell::LoginState& login = m_form.login;
    login.Nowlogged = 0;
    const qint64 trip = ui::wholeNumber64(Label1373.caption());
    int right = authoriseRight != 0 ? authoriseRight : AuthTripsRight;
    if (authoriseRight == 0) {
        // The stored value decides, not the tick on the form, so changing the tick without saving
        // does not change the right needed.
        data::Query q(m_form.db(), QStringLiteral("SELECT canauth FROM trip WHERE tranid = :id"));
        q.bind("id", trip).open();
        if (!q.eof() && q.field("canauth").asString() == QLatin1String("1"))
            right = ExMunicipalAuthRight;
    }
    // The button shows only for the right; an operator without it writes nothing.
    if (!shell::SecurePosition(login.SecureString, right))
        return;
    // The result is not used: if another operator was first, that name stays and the form closes
    // just the same.
    AuthoriseTrip(m_form.db(), trip, login.UserName);
    Panel60.hide();
}

} // namespace fleet
