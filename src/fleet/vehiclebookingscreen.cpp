// The vehicle bookings: a day's bookings of funeral vehicles, a new booking
// for a branch and a person, and the deletion of one by the holders of right
// 75. The funeral arrangement's save books its vehicle into the same table.

#include "fleet/vehiclebookingscreen.h"

#include "app/branches.h"
#include "app/rights.h"
#include "data/querycolumn.h"
#include "data/data.h"
#include "data/daytext.h"
#include "fleet/gridlist.h"
#include "platform/clock.h"
#include "shell/navigation.h"
#include "shell/tform1.h"
#include "shell/toplevelpanels.h"
#include "ui/desktop.h"
#include "ui/layout.h"
#include "ui/screenparts.h"

namespace fleet {

namespace {

/** Right 75 "Manual trips": a new booking and a deletion. */
constexpr int BookingRight = 75;
/** The lists of the new-booking panel are loaded while they hold fewer items. */
constexpr int BookersListed = 3, BranchesListed = 2;
/** A booking made on this screen runs from 08:00 to 09:00 of its day. */
const QTime BookingStart(8, 0), BookingEnd(9, 0);

} // namespace

const QStringList VehicleBookingScreen::Headings = {QString(), QStringLiteral("Veh Reg"), QStringLiteral("Branch"),
                                                    QStringLiteral("User"), QStringLiteral("Date Booked")};

std::vector<DayBooking> BookingsOfDay(data::Connection& db, const QDate& day)
{
    // The day's first and last minute are left out, as the screen always had it.
    data::Query q(db, QStringLiteral(
        "SELECT tranid, whatnr, branch, bookwho, bookdate FROM bookings "
        "WHERE bookwhat = '1' AND starttime > :from AND starttime < :to ORDER BY starttime, tranid"));
    q.bind("from", QDateTime(day, QTime(0, 0))).bind("to", QDateTime(day, QTime(23, 59)));
    q.open();
    std::vector<DayBooking> out;
    out.reserve(std::size_t(q.recordCount()));
    for (data::Query& r : q.rows()) {
        // The moment as stored, with no local time made of it: a booking made in
        // the hour the clocks skip keeps its time, and a day's list pays no zone rules.
        const data::Field made = r.field("bookdate");
        out.push_back({r.field("tranid").asString(), r.field("whatnr").asString(), r.field("branch").asString(),
                       r.field("bookwho").asString(),
                       made.isNull() ? QDateTime() : QDateTime(made.asDate(), made.asTime(), Qt::UTC)});
    }
    return out;
}

void BookVehicle(data::Connection& db, const QString& vehicle, const QString& branch, const QString& bookedBy,
                 const QDate& day)
{
    data::Query q(db, QStringLiteral(
        "INSERT INTO bookings (bookwhat, branch, bookwho, bookwhere, starttime, endtime, bookdate, whatnr) "
        "VALUES ('1', :branch, :who, :branch2, :start, :end, CURRENT_TIMESTAMP, :reg)"));
    q.bind("branch", branch)
        .bind("who", bookedBy)
        .bind("branch2", branch)
        .bind("start", QDateTime(day, BookingStart))
        .bind("end", QDateTime(day, BookingEnd))
        .bind("reg", vehicle);
    q.execSql();
}

VehicleBookingScreen::VehicleBookingScreen(shell::TForm1& form)
    : m_form(form)
    , vehbook(form, QStringLiteral("vehbook"))
{
    layOut();
    dt29.onChange = [this] { dt29Change(); };
    Button172.onClick = [this] { Button172Click(); };
    Button173.onClick = [this] { Button173Click(); };
    Button174.onClick = [this] { Button174Click(); };
    Button175.onClick = [this] { Button175Click(); };
    sg14.onSelectCell = [this](int col, int row, bool&) { sg14SelectCell(col, row); };
    Button176.onClick = [this] { Button176Click(); };
    Button177.onClick = [this] { Button177Click(); };
}

void VehicleBookingScreen::layOut()
{
    using namespace ui::layout;
    using shell::toplevel::ScreenHeight, shell::toplevel::ScreenWidth;
    vehbook.setCaptionApart(QStringLiteral("Vehicle Bookings"));
    heading(Heading, vehbook.caption(), ScreenWidth);
    DateCaption.setCaption(QStringLiteral("Select Date :"));
    fields({{&DateCaption, &dt29}}, 16, 44, 90, 120);

    // Ten rows shown whole: the heading and nine bookings.
    constexpr int GridTop = 76, GridWidth = 640;
    sg14.setBounds(16, GridTop, GridWidth, ListRows * 24 + 6);
    listGrid(sg14, Headings, {-1, 120, 150, 190, 170}, ListRows);
    const int below = GridTop + sg14.height() + 10;
    Button173.setCaption(QStringLiteral("New"));
    Button173.setBounds(16, below, 90, ButtonHeight);
    closeAtFoot(Button172, ScreenWidth, ScreenHeight);

    // The two boxes open over the list, one at a time, each titled above its boxes.
    auto title = [](ui::Panel& box, ui::Label& label, const QString& text, int width) {
        titleBox(box, label, text, width);
        box.hide();
    };
    constexpr int NewWidth = 380, NewCaption = 90, NewBox = 240;
    Panel82.setBounds(140, 96, NewWidth, 200);
    title(Panel82, Panel82Title, QStringLiteral("New Vehicle Booking"), NewWidth);
    VehicleCaption.setCaption(QStringLiteral("Vehicle :"));
    BranchCaption.setCaption(QStringLiteral("Branch :"));
    BookedByCaption.setCaption(QStringLiteral("Booked By :"));
    BookDateCaption.setCaption(QStringLiteral("Date :"));
    const int saveTop = fields({{&VehicleCaption, &ComboBox73}, {&BranchCaption, &ComboBox74},
                                {&BookedByCaption, &ComboBox75}, {&BookDateCaption, &dt26}},
                               12, 40, NewCaption, NewBox);
    Button174.setCaption(QStringLiteral("Save"));
    Button175.setCaption(QStringLiteral("Cancel"));
    buttonRow({&Button174, &Button175}, 12 + NewCaption + 4, saveTop + 4, 90);
    Panel82.setHeight(saveTop + 4 + ButtonHeight + 14);

    constexpr int DeleteWidth = 380;
    Panel83.setBounds(140, 120, DeleteWidth, 126);
    title(Panel83, Panel83Title, QStringLiteral("Delete Booking"), DeleteWidth);
    DeleteQuestion.setCaption(QStringLiteral("Do you want to delete this booking ?"));
    DeleteQuestion.setBounds(12, 40, 280, RowHeight);
    BookingId.setBounds(300, 40, 68, RowHeight);
    BookingId.hide();
    Button176.setCaption(QStringLiteral("Yes"));
    Button177.setCaption(QStringLiteral("No"));
    buttonRow({&Button176, &Button177}, 12, 80, 90);
}

bool VehicleBookingScreen::mayBook() const { return shell::SecurePosition(m_form.login.SecureString, BookingRight); }

void VehicleBookingScreen::VehicleBooking1Click()
{
    m_form.login.Nowlogged = 0;
    vehbook.show();
    vehbook.bringToFront();
    Panel82.hide();
    Panel83.hide();
    ResetGridList(sg14, Headings, ListRows - 1);
    sg14.setColWidth(IdColumn, -1);
    // The screen opens on today's bookings: an empty list would hide them until the day is changed.
    dt29.setDate(m_form.desktop().clock().now().date());
    dt29Change();
}

void VehicleBookingScreen::Button172Click() { m_form.navigation->closeScreen(vehbook); }

void VehicleBookingScreen::dt29Change()
{
    m_form.login.Nowlogged = 0;
    const std::vector<DayBooking> bookings = BookingsOfDay(m_form.db(), dt29.date());
    const shell::FormatSettings& format = m_form.login.aformat;
    GridListFill fill(sg14, Headings, ListRows - 1);
    for (const DayBooking& b : bookings) {
        const QString booked = b.booked.isValid()
                                   ? format.dateText(b.booked.date()) + QStringLiteral("  ") + data::TimeText(b.booked.time())
                                   : QString();
        fill.add(ui::gridRow(b.id, b.vehicle, b.branch, b.bookedBy, booked));
    }
}

void VehicleBookingScreen::Button173Click()
{
    m_form.login.Nowlogged = 0;
    // Login enables "New" for the right; the click asks again, so a button
    // enabled by mistake books nothing.
    if (!mayBook())
        return;
    Panel83.hide();
    Panel82.show();
    Panel82.bringToFront();
    for (ui::ComboBox* list : {&ComboBox73, &ComboBox74, &ComboBox75})
        list->setText(QString());
    dt26.setDate(m_form.desktop().clock().now().date());

    data::Query vehicles(m_form.db(), QStringLiteral(
        "SELECT RegNr FROM vehicle WHERE Available = 'Y' AND funeral = 'Y' ORDER BY RegNr"));
    ComboBox73.setItems(data::QueryColumn(vehicles));
    if (ComboBox75.count() < BookersListed) {
        data::Query people(m_form.db(), QStringLiteral(
            "SELECT `Name` FROM users WHERE LidNo LIKE '1%' AND Branch IN "
            "('Korvash', 'Dravell', 'Fenrock', 'Brimhollow', 'Saltrey', 'Workshop') ORDER BY `Name`"));
        ComboBox75.setItems(data::QueryColumn(people));
    }
    if (ComboBox74.count() < BranchesListed)
        ComboBox74.setItems(app::FuneralBranchNames(m_form.db()));
}

void VehicleBookingScreen::Button174Click()
{
    m_form.login.Nowlogged = 0;
    const QString vehicle = ComboBox73.text(), branch = ComboBox74.text(), bookedBy = ComboBox75.text();
    if (vehicle.isEmpty() || branch.isEmpty() || bookedBy.isEmpty())
        return;
    BookVehicle(m_form.db(), vehicle, branch, bookedBy, dt26.date());
    Panel82.hide();
}

void VehicleBookingScreen::Button175Click()
{
    m_form.login.Nowlogged = 0;
    Panel82.hide();
}

void VehicleBookingScreen::sg14SelectCell(int, int row)
{
    m_form.login.Nowlogged = 0;
    if (!mayBook() || row < 1 || row >= sg14.rowCount())
        return;
    Panel82.hide();
    Panel83.show();
    Panel83.bringToFront();
    BookingId.setCaption(sg14.cell(IdColumn, row));
}

void VehicleBookingScreen::Button176Click()
{
    m_form.login.Nowlogged = 0;
    if (!mayBook())
        return;
    // An empty row offers a booking without a number: "Yes" deletes nothing.
    const QString id = BookingId.caption();
    if (GridListKey(id)) {
        data::Query q(m_form.db(), QStringLiteral("DELETE FROM bookings WHERE tranid = :id"));
        q.bind("id", id.toLongLong());
        q.execSql();
    }
    Panel83.hide();
    dt29Change();
}

void VehicleBookingScreen::Button177Click()
{
    m_form.login.Nowlogged = 0;
    Panel83.hide();
}

} // namespace fleet
