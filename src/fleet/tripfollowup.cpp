// What happens around a trip on the vehicle movement screen: the re-print
// with the indemnity agreement, the vigil list and confirmation, the
// drivers' kilometres, cancelling a trip, and the trip form's helpers (the
// vehicle list's branch filter, the start reading from the vehicle's last
// trip, the boxes of the chosen reason).

#include "app/rights.h"
#include "data/querycolumn.h"
#include "data/data.h"
#include "fleet/gridlist.h"
#include "fleet/tripprint.h"
#include "fleet/tripscreen.h"
#include "members/memberscreen.h"
#include "print/pagejobs.h"
#include "print/printers.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/layout.h"
#include "ui/screenparts.h"

namespace fleet {

namespace {

/** Right 140 "Auth Trips": cancels trips outside the yard. */
constexpr int CancelTripsRight = 140;
/** A stored canceller this long or longer counts as done. */
constexpr int CancellerFrom = 6;
/** The vigil list takes the trips that ended after this. */
const QDateTime VigilFrom(QDate(2007, 1, 1), QTime(1, 1));
/** The "New Driver" list is read again while it holds fewer names than this. */
constexpr int FilledNewDriverList = 3;
/** The vigil list starts with its header and this many empty rows. */
constexpr int VigilBaseRows = 8;

} // namespace

// The order is shared with the cells that `Button343Click` adds and with the widths in
// `layOutFollowUpBoxes`; a heading moved alone would stand over the wrong values. The "Auth"
// column holds the trip's `tranid`.
const QStringList TripScreen::VigilHeadings = {
    QStringLiteral("Auth"),   QStringLiteral("Branch"),     QStringLiteral("Date"),   QStringLiteral("Auth By"),
    QStringLiteral("Driver"), QStringLiteral("Start Time"), QStringLiteral("Reason"), QStringLiteral("End Time")};

// Same order as the cells built in `Button596Click`, name and branch first, then the four sums
// from the shortest period to the longest.
const QStringList TripScreen::DriverKmHeadings = {QStringLiteral("Name"),    QStringLiteral("Branch"),
                                                  QStringLiteral("30 Days"), QStringLiteral("60 Days"),
                                                  QStringLiteral("90 Days"), QStringLiteral("All")};

// The condition on `vigil` sits in the UPDATE itself, so test and write are one step and the first
// confirmation wins. False means that no row changed: the trip does not exist or already has an
// answer.
bool ConfirmVigil(data::Connection& db, qint64 trip, const QString& vigil, const QString& note)
{
    data::Query up(db, QStringLiteral("UPDATE trip SET vigil = :vigil, violat = :note "
                                      "WHERE tranid = :id AND (vigil IS NULL OR vigil = '')"));
    up.bind("vigil", vigil).bind("note", note).bind("id", trip);
    return up.execSql() == 1;
}

// The length test stands in the WHERE clause, so two cancellations cannot both succeed. A stored
// canceller of 5 characters is overwritten, one of 6 stays and the result is false; NULL counts as
// length 0.
bool CancelTrip(data::Connection& db, qint64 trip, const QString& who)
{
    data::Query up(db, QStringLiteral("UPDATE trip SET tripcanwho = :who, tripcan = 'Y', "
                                      "tripcanwhen = current_timestamp "
                                      "WHERE tranid = :id AND CHAR_LENGTH(COALESCE(tripcanwho, '')) < :from"));
    up.bind("who", who).bind("id", trip).bind("from", CancellerFrom);
    return up.execSql() == 1;
}

// Besides placing the boxes, this connects the handlers of the follow-up controls, some of which
// are placed by `layOutTripForm`. The handlers hold `this`, so they must not be called after the
// screen is gone.
void TripScreen::layOutFollowUpBoxes()
{
    namespace L = ui::layout;

    // The vigil list covers the movement list; its eight columns take the screen's width.
    constexpr int VigilWidth = 779;
    Panel136.setBounds(4, 40, VigilWidth, 440);
    L::titleBox(Panel136, Panel136Title, QStringLiteral("Vigil confirm trip"), VigilWidth);
    sg111.setBounds(10, 32, VigilWidth - 20, 360);
    // The extra row is the header: 8 empty rows and 1 heading row make 9.
    L::listGrid(sg111, VigilHeadings, {50, 90, 120, 90, 100, 120, 100, 120}, VigilBaseRows + 1);
    Button344.setCaption(QStringLiteral("Close"));
    Button344.setBounds(VigilWidth - 10 - 80, 440 - L::ButtonHeight - 10, 80, L::ButtonHeight);
    Panel136.hide();

    // The confirmation lies over the trip form it confirms.
    constexpr int ConfirmWidth = 360, ConfirmHeight = 230;
    Panel137.setBounds(200, 120, ConfirmWidth, ConfirmHeight);
    L::titleBox(Panel137, Panel137Title, QStringLiteral("Vigil confirm trip"), ConfirmWidth);
    CheckBox460.setCaption(QStringLiteral("Trip ok"));
    CheckBox460.setBounds(10, 34, 120, L::RowHeight);
    CheckBox461.setCaption(QStringLiteral("Trip not ok"));
    CheckBox461.setBounds(140, 34, 120, L::RowHeight);
    ViolationCaption.setCaption(QStringLiteral("Violations :"));
    ViolationCaption.setBounds(10, 62, 120, L::RowHeight);
    Memo6.setBounds(10, 84, ConfirmWidth - 20, 100);
    Button346.setCaption(QStringLiteral("Save"));
    Button347.setCaption(QStringLiteral("Cancel"));
    // The row starts at 360 - 10 - 162 = 188, leaving a step of 81 for each of the two buttons of
    // width 75.
    L::buttonRow({&Button347, &Button346}, ConfirmWidth - 10 - 2 * 81, ConfirmHeight - L::ButtonHeight - 10, 75);
    Panel137.hide();
    // Not for the eye: the caption carries the number of the trip being confirmed, and
    // `Button346Click` reads it back as the key.
    Label1977.setBounds(16, 460, 60, L::RowHeight - 3);
    Label1977.hide();

    // The drivers' kilometres, in the place the screen's boxes open.
    constexpr int KmWidth = 560, KmHeight = 340;
    Panel175.setBounds(110, 100, KmWidth, KmHeight);
    L::titleBox(Panel175, Panel175Title, QStringLiteral("Driver Km Travelled"), KmWidth);
    sg118.setBounds(10, 32, KmWidth - 20, KmHeight - 32 - L::ButtonHeight - 20);
    L::listGrid(sg118, DriverKmHeadings, {170, 110, 60, 60, 60, 60});
    Button597.setCaption(QStringLiteral("Close"));
    Button597.setBounds(KmWidth - 10 - 80, KmHeight - L::ButtonHeight - 10, 80, L::ButtonHeight);

    Button257.onClick = [this] { Button257Click(); };
    Button343.onClick = [this] { Button343Click(); };
    Button344.onClick = [this] { Button344Click(); };
    Button345.onClick = [this] { Button345Click(); };
    Button346.onClick = [this] { Button346Click(); };
    Button347.onClick = [this] { Button347Click(); };
    Button596.onClick = [this] { Button596Click(); };
    Button597.onClick = [this] { Button597Click(); };
    CheckBox505.onClick = [this] { CheckBox505Click(); };
    CheckBox595.onClick = [this] { CheckBox595Click(); };
    ComboBox52.onChange = [this] { ComboBox52Change(); };
    ComboBox54.onChange = [this] { combobox54Change(); };
}

// Prints from what the form's boxes show now, not from the stored trip, so typed changes appear on
// paper even if they were not saved. The first job is the authorisation; the indemnity follows as
// a job of its own.
void TripScreen::Button257Click()
{
    shell::LoginState& login = m_form.login;
    login.Nowlogged = 0;
    // Pending messages are handled before the boxes are read, so a change they make still reaches
    // the print.
    m_form.desktop().processMessages();
    const QDate today = m_form.desktop().clock().now().date();
    TripPrintValues v;
    v.company = m_companyLongName.caption();
    v.branch = login.UserBranch;
    v.today = login.aformat.dateText(today);
    v.todayDate = today;
    v.vehicle = ComboBox52.text();
    v.driver = ComboBox53.text();
    v.startKm = Edit293.text();
    v.startTime = dt331.time();
    v.reason = ComboBox54.text();
    v.deceased = Edit297.text();
    v.mortuaryNr = Edit298.text();
    v.memberNr = Edit299.text();
    v.doneBy = login.UserName;
    v.route = RichEdit13.lines();
    // The passengers keep their box order on paper. `v.passengers` needs at least as many places
    // as `passengers()` returns, because the index is not checked.
    const auto boxes = passengers();
    for (std::size_t i = 0; i < boxes.size(); ++i)
        v.passengers[i] = boxes[i]->text();

    const int spacing = login.recSpacing();
    const QString trip = Label1373.caption();
    // The rows are built before printing and the drawing function refers to them and to `spacing`
    // by reference, so the drawing has to happen before this method returns.
    const std::vector<print::PageRow> authorisation = TripAuthorisationRows(v);
    print::PrintOnCurrentPrinter(*m_form.printers, QStringLiteral("Trip Authorization ") + trip, 1,
                                 [&](print::Canvas& c) { print::DrawPageRows(c, authorisation, 10, spacing); });
    // No rows means there is no agreement to sign, and then no second job is started.
    const std::vector<print::PageRow> indemnity = IndemnityAgreementRows(v);
    if (!indemnity.empty())
        print::PrintOnCurrentPrinter(*m_form.printers, QStringLiteral("Indemnity Agreement ") + trip, 1,
                                     [&](print::Canvas& c) { print::DrawPageRows(c, indemnity, 10, spacing); });
}

// Opens the vigil list and reads it afresh; `Button346Click` calls it too, so that a confirmed
// trip drops out. A trip still under way has `endkm` 0 from its insert and therefore does not
// appear.
void TripScreen::Button343Click()
{
    const shell::LoginState& login = m_form.login;
    m_form.login.Nowlogged = 0;
    Panel136.show();
    Panel136.bringToFront();
    GridListFill fill(sg111, VigilHeadings, VigilBaseRows);
    // Every branch's trips: the vigil office confirms them all.
    data::Query q(m_form.db(), QStringLiteral("SELECT tranid, branch, timeauth, `user`, driver, timestart, reason, "
                                              "timeend FROM trip WHERE timeend > :from AND endkm > 0 "
                                              "AND (vigil IS NULL OR vigil = '') ORDER BY tranid"));
    q.bind("from", VigilFrom).open();
    fill.expect(q.recordCount());
    // Turns a date column of the current row into text in the login's format; used for the start,
    // end and authorisation times alike.
    const auto when = [&](data::Query& r, const char* column) {
        return login.aformat.dateTimeText(r.field(column));
    };
    for (data::Query& r : q.rows())
        fill.add(ui::gridRow(r.field("tranid").asString(), r.field("branch").asString(), when(r, "timeauth"),
                             r.field("user").asString(), r.field("driver").asString(), when(r, "timestart"),
                             r.field("reason").asString(), when(r, "timeend")));
}

void TripScreen::Button344Click()
{
    m_form.login.Nowlogged = 0;
    Panel136.hide();
}

// The ticks and the note are cleared before the panel shows. Without that, the answer given for
// the previous trip could be saved for this one.
void TripScreen::Button345Click()
{
    m_form.login.Nowlogged = 0;
    CheckBox460.setChecked(false);
    CheckBox461.setChecked(false);
    Memo6.clear();
    Panel137.show();
    Panel137.bringToFront();
}

// With neither box ticked nothing happens and the panel stays open. If both are ticked, "Trip ok"
// wins and `Y` is stored. The result of the update is not used: the panels close and the list is
// read again in either case, so it shows what the database holds.
void TripScreen::Button346Click()
{
    m_form.login.Nowlogged = 0;
    if (!CheckBox460.checked() && !CheckBox461.checked())
        return;
    const QString trip = Label1977.caption();
    if (!GridListKey(trip))
        return;
    // A trip confirmed meanwhile at another workstation keeps that confirmation.
    ConfirmVigil(m_form.db(), trip.toLongLong(), CheckBox460.checked() ? QStringLiteral("Y") : QStringLiteral("N"),
                 Memo6.text());
    Panel137.hide();
    Panel60.hide();
    Button343Click();
}

void TripScreen::Button347Click()
{
    m_form.login.Nowlogged = 0;
    Panel137.hide();
}

// Sums kilometres per driver in one query, with periods that contain each other: a trip begun 40
// days ago counts under 60, 90 and All, but not under 30. The LEFT JOIN keeps drivers without
// trips in the list, and cancelled trips are left out of all four sums.
void TripScreen::Button596Click()
{
    ui::Desktop& desktop = m_form.desktop();
    Panel175.show();
    Panel175.bringToFront();
    desktop.processMessages();
    ResetGridList(sg118, DriverKmHeadings);
    const QDate today = desktop.clock().now().date();
    // Periods start at midnight so that the hour of asking does not matter: asked on 31 March, 30
    // days reach back to 1 March 00:00. The comparison is strict, so a trip begun exactly then is
    // outside.
    const auto midnight = [&](int days) { return QDateTime(today.addDays(-days), QTime(0, 0)); };
    // The trips summed once per driver name; an ended trip shorter than its start counts 0, so an open one does too.
    data::Query q(m_form.db(), QStringLiteral(
        "SELECT u.Name, u.Branch, k.d30, k.d60, k.d90, k.total FROM users u LEFT JOIN ("
        "SELECT driver, SUM(CASE WHEN timestart > :from30 THEN GREATEST(endkm - startkm, 0) ELSE 0 END) AS d30, "
        "SUM(CASE WHEN timestart > :from60 THEN GREATEST(endkm - startkm, 0) ELSE 0 END) AS d60, "
        "SUM(CASE WHEN timestart > :from90 THEN GREATEST(endkm - startkm, 0) ELSE 0 END) AS d90, "
        "SUM(GREATEST(endkm - startkm, 0)) AS total FROM trip "
        "WHERE tripcanwho IS NULL OR tripcanwho = '' GROUP BY driver) k ON k.driver = u.Name "
        "WHERE u.driver = 'Y' AND u.LidNo LIKE '1%' ORDER BY u.Branch, u.Name"));
    q.bind("from30", midnight(30)).bind("from60", midnight(60)).bind("from90", midnight(90)).open();
    // Row 0 is taken by the headings.
    int row = 1;
    for (data::Query& r : q.rows()) {
        // A sum that is not a whole number ends the list with the standard message; the rows before it stay.
        const auto km = [&](const char* column) { return QString::number(r.field(column).asInt64()); };
        const QStringList cells{r.field("Name").asString(), r.field("Branch").asString(), km("d30"), km("d60"),
                                km("d90"), km("total")};
        PutGridListRow(sg118, row++, cells);
        // Lets the screen paint while a long list is still filling.
        desktop.processMessages();
    }
}

void TripScreen::Button597Click() { Panel175.hide(); }

// A tick cancels the stored trip at once, without waiting for OK. Taking the tick away only turns
// the label black; the stored cancellation is not undone. Yard branches may cancel without the
// right, others need it.
void TripScreen::CheckBox505Click()
{
    shell::LoginState& login = m_form.login;
    login.Nowlogged = 0;
    const bool allowed = YardBranch(login.UserBranch) || shell::SecurePosition(login.SecureString, CancelTripsRight);
    if (!CheckBox505.checked() || !allowed) {
        Label2399.setFontColour(ui::colour::Black);
        return;
    }
    // The number comes from the form's hidden label, which `emptyTripForm` clears for a new trip.
    const QString trip = Label1373.caption();
    if (!GridListKey(trip))
        return;
    // An earlier canceller is kept, and then the label must not show this operator's name.
    if (!CancelTrip(m_form.db(), trip.toLongLong(), login.UserName))
        return;
    // The label takes its time from the desktop clock while the row takes the database's, so the
    // two can differ slightly.
    Label2399.setCaption(login.UserName + QLatin1Char(' ')
                         + login.aformat.dateTimeText(m_form.desktop().clock().now()));
    Label2399.setFontColour(ui::colour::Red);
}

void TripScreen::CheckBox595Click() { fillTripVehicles(); }

// Offers available vehicles of the user's own branch, or of all branches for a yard branch or when
// the box is ticked. Runs at each click on that box and whenever the trip form's lists are filled.
void TripScreen::fillTripVehicles()
{
    const shell::LoginState& login = m_form.login;
    const bool every = CheckBox595.checked() || YardBranch(login.UserBranch);
    data::Query q(m_form.db(), QStringLiteral("SELECT RegNr FROM vehicle WHERE Available = 'Y'")
                                   + (every ? QString() : QStringLiteral(" AND branch = :branch"))
                                   + QStringLiteral(" ORDER BY RegNr"));
    // The `:branch` placeholder exists only in the filtered statement, so this condition must
    // match the one that builds the text.
    if (!every)
        q.bind("branch", login.UserBranch);
    ComboBox52.setItems(data::QueryColumn(q));
}

// Takes the start reading from the newest trip by `tranid` that has an end reading and is not
// cancelled. If that trip ended at 45210, the new one starts at 45210. A vehicle without such a
// trip gets "0", while no selection leaves the box empty, and `Button104Click` refuses a new trip
// with an empty start.
void TripScreen::ComboBox52Change()
{
    if (ComboBox52.itemIndex() < 0) {
        Edit293.setText(QString());
        return;
    }
    data::Query q(m_form.db(), QStringLiteral("SELECT endkm FROM trip WHERE vehreg = :reg AND endkm <> 0 "
                                              "AND (tripcanwho IS NULL OR tripcanwho = '') "
                                              "ORDER BY tranid DESC LIMIT 1"));
    q.bind("reg", ComboBox52.selectedItem()).open();
    Edit293.setText(q.eof() ? QStringLiteral("0") : q.field("endkm").asString());
}

// Visibility is more than looks here: `saveNewTrip` demands a known tombstone number whenever
// `Edit503` is visible. The reason is compared in capitals, so "Re-Fuel" from `Reasons` matches
// "RE-FUEL".
void TripScreen::combobox54Change()
{
    m_form.login.Nowlogged = 0;
    const QString reason = ComboBox54.text().toUpper();
    const auto show = [](std::initializer_list<ui::Control*> controls, bool visible) {
        for (ui::Control* c : controls)
            c->setVisible(visible);
    };
    // Hidden first for all reasons; the re-fuel and long distance branch alone brings the second
    // pair back.
    show({&FuelAuth2Caption, &Edit686, &Litres2Caption, &Edit687}, false);
    if (reason == QLatin1String("TOMBSTONE ERECTION")) {
        show({&TrNumberCaption, &Edit503}, true);
        show({&NewDriverCaption, &ComboBox149, &LitresCaption, &Edit536}, false);
    } else if (reason == QLatin1String("RE-FUEL") || reason == QLatin1String("LONG DISTANCE")) {
        show({&FuelAuthCaption, &Edit580}, true);
        show({&TrNumberCaption, &Edit503}, false);
        // A driver or litres left from an earlier choice must not pass for this one's.
        ComboBox149.setText(QString());
        Edit536.setText(QString());
        show({&NewDriverCaption, &ComboBox149, &LitresCaption, &Edit536, &FuelAuth2Caption, &Edit686,
              &Litres2Caption, &Edit687},
             true);
        // With 2 names the list is read again, with 3 it is kept, which spares the query on later
        // changes of reason.
        if (ComboBox149.count() < FilledNewDriverList) {
            data::Query q(m_form.db(), QStringLiteral("SELECT `Name` FROM users WHERE driver = 'Y' "
                                                      "AND LidNo LIKE '1%' ORDER BY `Name`"));
            q.open();
            QStringList drivers;
            for (data::Query& r : q.rows())
                drivers << r.field("Name").asString();
            ComboBox149.setItems(drivers);
        }
    } else {
        show({&TrNumberCaption, &Edit503, &FuelAuthCaption, &Edit580, &NewDriverCaption, &ComboBox149,
              &LitresCaption, &Edit536},
             false);
        // Saving reads these boxes even while they are hidden, so a number left behind would end
        // up in the trip's row.
        Edit503.setText(QString());
        Edit536.setText(QString());
    }
}

} // namespace fleet
