// The passenger check of the vehicle movement screen: every indemnity
// passenger of every trip, slot by slot, until an operator ticks the name
// off.

#include "data/data.h"
#include "fleet/gridlist.h"
#include "fleet/tripreports.h"
#include "fleet/tripscreen.h"
#include "shell/tform1.h"

namespace fleet {

namespace {

/** A slot's name shorter than this is no passenger. */
constexpr int ShortestPassenger = 4;
/** The hidden columns of the list: the trip and the slot's tick column. */
constexpr int PassengerTripColumn = 3, PassengerTickColumn = 4;

} // namespace

const PassengerSlot PassengerSlots[9] = {{"pass1", "pass1ch"}, {"pass2", "pass2ch"}, {"pass3", "pass3ch"},
                                         {"pass4", "pass4ch"}, {"pass5", "pass5ch"}, {"pass6", "pass6ch"},
                                         {"pass7", "pass7ch"}, {"pass8", "pass8ch"}, {"pass9", "pass9ch"}};

const QStringList TripScreen::PassengerHeadings = {QStringLiteral("Name"), QStringLiteral("Branch"),
                                                   QStringLiteral("Date")};

void TripScreen::Button133Click()
{
    m_form.login.Nowlogged = 0;
    data::Connection& db = m_form.db();
    sg110.setColWidth(PassengerTripColumn, -1);
    sg110.setColWidth(PassengerTickColumn, -1);
    GridListFill fill(sg110, PassengerHeadings);
    Panel60.hide();
    Panel61.hide();
    Panel100.show();
    Panel100.bringToFront();
    for (const PassengerSlot& slot : PassengerSlots) {
        // The column names come from the table above, never from the list.
        const QString name = QLatin1String(slot.name), tick = QLatin1String(slot.tick);
        // A slot without a passenger is done with in one statement, so two
        // workstations building the list at once tick the same rows.
        data::Query done(db, QStringLiteral("UPDATE trip SET %1 = 'Y' WHERE %1 IS NULL "
                                            "AND CHAR_LENGTH(COALESCE(%2, '')) < :shortest")
                                 .arg(tick, name));
        done.bind("shortest", ShortestPassenger).execSql();
        data::Query q(db, QStringLiteral("SELECT tranid, %1 AS passenger, branch, timestart FROM trip "
                                         "WHERE %2 IS NULL ORDER BY tranid")
                              .arg(name, tick));
        q.open();
        for (data::Query& r : q.rows())
            fill.add(ui::gridRow(r.field("passenger").asString(), r.field("branch").asString(),
                                 GridListDate(r.field("timestart")), r.field("tranid").asString(), tick));
    }
}

const PassengerSlot* PassengerSlotOfTick(const QString& tickColumn)
{
    for (const PassengerSlot& s : PassengerSlots)
        if (tickColumn == QLatin1String(s.tick))
            return &s;
    return nullptr;
}

bool TickOffPassenger(data::Connection& db, qint64 trip, const QString& tickColumn)
{
    const PassengerSlot* slot = PassengerSlotOfTick(tickColumn);
    if (slot == nullptr)
        return false;
    // The column's name comes from the slot table, never from the caller's text.
    data::Query up(db, QStringLiteral("UPDATE trip SET %1 = 'Y' WHERE tranid = :id AND %1 IS NULL")
                           .arg(QLatin1String(slot->tick)));
    up.bind("id", trip);
    return up.execSql() == 1;
}

void TripScreen::sg110SelectCell(int /*col*/, int row)
{
    m_form.login.Nowlogged = 0;
    if (row < 1 || sg110.cell(0, row).isEmpty())
        return;
    const QString trip = sg110.cell(PassengerTripColumn, row);
    const QString tick = sg110.cell(PassengerTickColumn, row);
    if (PassengerSlotOfTick(tick) == nullptr || !GridListKey(trip))
        return;
    // Ticked meanwhile at another workstation: the list built again drops it all the same.
    TickOffPassenger(m_form.db(), trip.toLongLong(), tick);
    Button133Click();
}

void TripScreen::Button136Click()
{
    m_form.login.Nowlogged = 0;
    Panel100.hide();
}

} // namespace fleet
