/*
 * Loads the operators into the chooser and counts one month's receipts per day and hour slot into
 * a CSV file. A click on `CheckBox559` appends entries of the form "name-branch" to `ComboBox312`;
 * CashierTimes takes the chosen entry apart at its last "-" again, unless it is a town of the
 * fixed table. That choice decides which statement runs, which parameter is bound and how the
 * heading lines are ordered. The same query object is then run again for each day, and
 * CashierTimeSlots turns each receipt's time into the counters to raise.
 */
#include "reports/cashiertimes.h"

#include "data/query.h"
#include "data/reportfile.h"
#include "receipts/importpaiduntil.h"
#include "reports/reportscreen.h"
#include "reports/runframe.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

#include <array>

namespace reports {

namespace {

/** The towns of the list, each with the digit its receipt numbers begin with. */
struct CashierTimesTown
{
    const char* name;
    const char* digit;
};
// Matched by exact name, so any other text in `ComboBox312` is taken for an operator.
constexpr CashierTimesTown CashierTimesTowns[] = {
    {"Korvash", "1"}, {"Dravell", "3"}, {"Fenrock", "5"}, {"Saltrey", "4"}, {"Brimhollow", "2"},
};

/** The list stops growing from this many entries: the towns and at least four operators. */
constexpr int CashierTimesListFull = 9;

// The blank first column stands over the day number; the eleven after it follow the slot order.
const QString CashierTimesSlotHeader = QStringLiteral(
    " , 07:00 to 08:00 , 08:00 to 09:00 , 09:00 to 10:00 , 10:00 to 11:00 , 11:00 to 12:00 , 12:00 to 13:00 , "
    "13:00 to 14:00 , 14:00 to 15:00 , 15:00 to 16:00 , 16:00 to 17:00, 17:00 to 19:00");

} // namespace

QList<int> CashierTimeSlots(const QTime& time)
{
    struct Bounds
    {
        QTime after, before;
    };
    // Built once, on the first call. Lower bounds ending in 59:59 let the full hour in despite the
    // strict comparison: slot 3 runs from 08:59:59 to 10:00:00, so 09:00:00 belongs to it and not
    // to slot 2.
    static const std::array<Bounds, CashierTimeSlotCount> slotBounds = [] {
        std::array<Bounds, CashierTimeSlotCount> b{};
        b[0] = {QTime(6, 0, 0), QTime(8, 0, 0)};
        for (int slot = 2; slot <= 10; ++slot)
            b[slot - 1] = {QTime(slot + 5, 59, 59), QTime(slot + 7, 0, 0)};
        b[10] = {QTime(16, 59, 59), QTime(19, 0, 0)};
        return b;
    }();
    // A list, because neighbouring slots overlap within a second: 07:59:59.500 is in slots 1 and
    // 2.
    QList<int> held;
    for (int i = 0; i < CashierTimeSlotCount; ++i)
        if (time > slotBounds[i].after && time < slotBounds[i].before)
            held << i + 1;
    return held;
}

void ReportScreen::CheckBox559Click()
{
    m_form.login.Nowlogged = 0;
    if (ComboBox312.count() >= CashierTimesListFull)
        return;
    data::Query q(m_form.db(), QStringLiteral("SELECT name, branch FROM users WHERE LEFT(LidNo, 1) = :granted "
                                              "ORDER BY name"));
    q.bind("granted", "1");
    q.open();
    for (; !q.eof(); q.next())
        ComboBox312.addItem(q.field("name").asString() + QLatin1Char('-') + q.field("branch").asString());
}

void CashierTimes(ReportRun& run)
{
    ReportScreen& s = run.screen;
    // Tested before the RunFile is opened, so no report is started without a choice.
    if (s.ComboBox312.itemIndex() < 0)
        return;
    data::Connection& db = run.form.db();
    const QString chosen = s.ComboBox312.text();
    const CashierTimesTown* town = nullptr;
    for (const CashierTimesTown& t : CashierTimesTowns)
        if (chosen == QLatin1String(t.name))
            town = &t;

    QString name;
    QString branch;
    if (!town) {
        // "name-branch": a name may hold a "-" of its own ("Mokoena-Khumalo"), a branch does not.
        name = chosen.section(QLatin1Char('-'), 0, -2);
        s.ComboBox312.setText(name);
        data::Query user(db, QStringLiteral("SELECT branch FROM users WHERE name = :name ORDER BY tranid LIMIT 1"));
        user.bind("name", name);
        user.open();
        branch = user.field("branch").asString();
    }

    RunFile file(run, data::ReportFileName(run.form.desktop().clock(), QStringLiteral("br_"), data::Stamp::MinuteSecond));
    const QDate month = s.dt300.date();
    const QString yearMonth = QStringLiteral("%1-%2").arg(month.year()).arg(month.month());
    file.line(QStringLiteral("Cashier Times"));
    if (town) {
        file.line(QLatin1String(town->name) + QStringLiteral(" Branch"));
        file.line(CashierTimesSlotHeader);
        file.line(yearMonth);
    } else {
        file.line(data::ReportValue(name + QLatin1Char(' ') + branch));
        file.line(yearMonth);
        file.line(CashierTimesSlotHeader);
    }

    // Each variant has a parameter of its own, `:digit` or `:name`; the loop must bind the one
    // that fits.
    data::Query receipts(db, town ? QStringLiteral("SELECT DATUM FROM lidkwit WHERE LEFT(KWITNO, 1) = :digit "
                                                   "AND DATUM > :from AND DATUM < :to")
                                  : QStringLiteral("SELECT DATUM FROM lidkwit WHERE Operator = :name "
                                                   "AND DATUM > :from AND DATUM < :to"));
    // The true month end: the Fixed table's 28 would leave 29 February uncounted.
    const int days = receipts::MonthEndOf(month.year(), month.month(), receipts::MonthEnd::Calendar).day();
    for (int d = 1; d <= days; ++d) {
        std::array<int, CashierTimeSlotCount> counts{};
        run.setStep(QStringLiteral("day %1 of %2").arg(d).arg(days));
        // The two-minute tick may run at the repaint: a long run is no idle operator.
        run.keepAwake();
        run.repaint();
        const QDate day(month.year(), month.month(), d);
        if (town)
            receipts.bind("digit", town->digit);
        else
            receipts.bind("name", name);
        // Both ends are left out. A receipt of 06:30 is not read although slot 1 reaches back to
        // 06:00; one of 19:30 is read but raises no counter.
        receipts.bind("from", QDateTime(day, QTime(7, 0, 0)));
        receipts.bind("to", QDateTime(day, QTime(20, 0, 0)));
        receipts.open();
        for (; !receipts.eof(); receipts.next()) {
            run.countRead();
            for (int slot : CashierTimeSlots(receipts.field("DATUM").asDateTime().time()))
                ++counts[slot - 1];
        }
        // The day, then its eleven counts: "5,0,3,..." is 5 January with none in slot 1 and three
        // in slot 2, if January is the month.
        QString line = QString::number(d);
        for (int c : counts)
            line += QLatin1Char(',') + QString::number(c);
        file.line(line);
    }
    file.close();
}

} // namespace reports
