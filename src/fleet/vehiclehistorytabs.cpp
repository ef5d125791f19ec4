// The Consumables, Wash and Test drive tabs of the vehicle record.

#include "fleet/vehiclehistorytabs.h"

#include "data/data.h"
#include "fleet/gridlist.h"
#include "fleet/recordtablayout.h"
#include "shell/tform1.h"
#include "ui/screenparts.h"

namespace fleet {

namespace {

// The order matches the cells that TabSheet27Enter adds and the four widths set in the
// constructor.
const QStringList WashHeadings = {QStringLiteral("User"), QStringLiteral("Branch"), QStringLiteral("Date"),
                                  QStringLiteral("Reason")};

/**
 * A wash's moment as stored ("2018/6/14 9:30", with or without leading
 * zeros), shown "dd/mm/yyyy hh:mm:ss"; an empty text or one of another
 * shape as it is.
 */
QString washMoment(const QString& stored, const shell::FormatSettings& format)
{
    // Trimmed for the test only: a text of nothing but blanks goes back unchanged, without being
    // parsed.
    if (stored.trimmed().isEmpty())
        return stored;
    // Gives no value for a text it can't read as a date and time, and the next line then shows the
    // stored text, so an odd entry stays visible in the list.
    const std::optional<QDateTime> t = data::StoredDateTime(stored);
    return t ? format.dateTimeText(*t) : stored;
}

} // namespace

VehicleConsumablesTab::VehicleConsumablesTab(shell::TForm1& form, ui::TabSheet& sheet, VehicleRecord& opened)
    : VehicleRecordTab(form, opened)
    , m_sheet(sheet)
{
    sg32.setBounds(4, 4, 560, recordtab::GridHeight);
    // The count of 5 goes with the five widths here and the five headings in fillLists; the widths
    // add up to 540 within the grid's 560.
    recordtab::ShapeGrid(sg32, 5, {200, 70, 110, 90, 70});
}

// Keeps no loaded flag, unlike the Wash tab: each call queries again for the registration it is
// handed. Rows come in tranid order.
void VehicleConsumablesTab::fillLists(const QString& registration)
{
    data::Query q(m_form.db(), QStringLiteral("SELECT description, moveamount, `user`, movedate, vehkm FROM stockmove "
                                              "WHERE vehreg = :reg ORDER BY tranid"));
    q.bind("reg", registration);
    q.open();
    GridListFill fill(sg32, {QStringLiteral("Stock"), QStringLiteral("Amount"), QStringLiteral("User"),
                             QStringLiteral("Date"), QStringLiteral("Km")});
    // Reads a column of the row as text, so amount and kilometres appear as the field gives them;
    // only movedate goes through GridListDate.
    auto s = [](data::Query& r, const char* col) { return r.field(col).asString(); };
    for (data::Query& r : q.rows())
        fill.add(ui::gridRow(s(r, "description"), s(r, "moveamount"), s(r, "user"), GridListDate(r.field("movedate")),
                             s(r, "vehkm")));
}

// Keeps a reference to the registration box and reads its text when the tab is entered, so the box
// must outlive the tab and hold the opened vehicle's registration by then.
VehicleWashTab::VehicleWashTab(shell::TForm1& form, ui::TabSheet& sheet, const ui::Edit& registration,
                               VehicleRecord& opened)
    : VehicleRecordTab(form, opened)
    , m_sheet(sheet)
    , m_registration(registration)
{
    sg46.setBounds(4, 4, 640, 176);
    ui::layout::listGrid(sg46, WashHeadings, {150, 120, 140, 206});
}

void VehicleWashTab::TabSheet27Enter()
{
    touch();
    // Entering again costs no query until forget() clears the flag, which has to happen when
    // another vehicle is opened, or the earlier vehicle's washes would stay listed.
    if (m_loaded)
        return;
    data::Query q(m_form.db(), QStringLiteral(
        "SELECT `user`, branch, washdate, reason FROM vehwash WHERE vehreg = :reg ORDER BY tranid"));
    q.bind("reg", m_registration.text());
    q.open();
    const shell::FormatSettings& format = m_form.login.aformat;
    GridListFill fill(sg46, WashHeadings);
    // The wash date is taken as text and not as a date, because washMoment has to see the stored
    // characters to fall back on them.
    for (data::Query& r : q.rows())
        fill.add(ui::gridRow(r.field("user").asString(), r.field("branch").asString(),
                             washMoment(r.field("washdate").asString(), format), r.field("reason").asString()));
    // Set after the last row, so a query that throws leaves the tab to be filled at the next
    // entry.
    m_loaded = true;
}

VehicleTestDriveTab::VehicleTestDriveTab(shell::TForm1& form, ui::TabSheet& sheet, VehicleRecord& opened)
    : VehicleRecordTab(form, opened)
    , m_sheet(sheet)
{
    sg20.setBounds(4, 4, 460, recordtab::GridHeight);
    // Four columns to match the four headings in fillLists; the widths add up to 440 within the
    // grid's 460.
    recordtab::ShapeGrid(sg20, 4, {140, 120, 80, 100});
}

// Trips of other reasons share the table, so the fixed reason 'Test Drive' picks out the rows that
// belong here.
void VehicleTestDriveTab::fillLists(const QString& registration)
{
    data::Query q(m_form.db(), QStringLiteral("SELECT timestart, `user`, startkm, branch FROM trip "
                                              "WHERE vehreg = :reg AND reason = 'Test Drive' ORDER BY tranid"));
    q.bind("reg", registration);
    q.open();
    GridListFill fill(sg20, {QStringLiteral("Date"), QStringLiteral("User"), QStringLiteral("Start Km"),
                             QStringLiteral("Branch")});
    for (data::Query& r : q.rows()) {
        QString when;
        // A trip without a start time is still listed, with an empty first cell.
        if (!r.field("timestart").isNull()) {
            const QDateTime t = r.field("timestart").asDateTime();
            // A fixed pattern, independent of the operator's login format that the Wash tab uses.
            // Upper-case MM is the month and lower-case mm the minutes: half past nine on 14 June
            // 2018 shows as "14/06/2018 09:30:00".
            when = t.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') + t.toString(QStringLiteral("hh:mm:ss"));
        }
        fill.add(ui::gridRow(when, r.field("user").asString(), r.field("startkm").asString(),
                             r.field("branch").asString()));
    }
}

} // namespace fleet
