#include "receipts/cutoffcalendar.h"

#include "app/rights.h"
#include "data/query.h"
#include "receipts/paiduntil.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

#include <optional>

namespace receipts {

namespace {

constexpr int CutoffRight = 135;
const QString CutoffKindDebit = QStringLiteral("Debit");
const QString CutoffKindStop = QStringLiteral("Stop");

QDate CutoffFirstOfMonth(const QDate& d)
{
    return QDate(d.year(), d.month(), 1);
}

QDate CutoffNinthOf(const QDate& month)
{
    return QDate(month.year(), month.month(), 9);
}

/** The stored row of one period: its key and cut-off. */
struct CutoffRow
{
    qint64 tranid = 0;
    QDate cutdate;
};

/** The first row the server returns for the query, if any. */
std::optional<CutoffRow> CutoffFirstRow(data::Query& q)
{
    q.open();
    if (q.eof())
        return std::nullopt;
    return CutoffRow{q.field("tranid").asInt64(), q.field("cutdate").asDate()};
}

std::optional<CutoffRow> FindDebitCutoff(data::Connection& db, const QString& debitDate)
{
    data::Query q(db, "SELECT tranid, cutdate FROM cutdate WHERE whatcut = :kind AND debitdate = :debitdate "
                      "ORDER BY tranid LIMIT 1");
    q.bind("kind", CutoffKindDebit).bind("debitdate", debitDate);
    return CutoffFirstRow(q);
}

/** A month's "Stop" row: its cut-off lies within the month, the first and the last day included. */
std::optional<CutoffRow> FindStopCutoff(data::Connection& db, const StopCutoffPeriod& month)
{
    data::Query q(db, "SELECT tranid, cutdate FROM cutdate WHERE whatcut = :kind "
                      "AND cutdate BETWEEN :first AND :last ORDER BY tranid LIMIT 1");
    q.bind("kind", CutoffKindStop).bind("first", data::DateYmd(month.firstDay)).bind("last", data::DateYmd(month.lastDay));
    return CutoffFirstRow(q);
}

/** The month a "Stop" cut-off belongs to, as its period key holds it ("2026/7"). */
QString CutoffMonthKey(const QDate& cutoff) { return QStringLiteral("%1/%2").arg(cutoff.year()).arg(cutoff.month()); }

/**
 * Writes a period's cut-off: its row updated when there is one, else a new
 * row. The new row carries its period (the debit date, or the month of a
 * "Stop" cut-off) under a unique key, so that two workstations saving one
 * period at once make one row: the second insert updates the first's. A
 * "Stop" row moved out of its month gives up the key, which then stays free
 * for that month's own row.
 */
void SaveCutoff(data::Connection& db, const std::optional<CutoffRow>& row, const QString& kind,
                const QDate& cutoff, const QString& debitDate, const QString& user)
{
    const QString period = kind == CutoffKindDebit ? debitDate : CutoffMonthKey(cutoff);
    if (row) {
        data::Query q(db, "UPDATE cutdate SET `user` = :user, datemod = current_timestamp, cutdate = :cutdate, "
                          "period = IF(whatcut = 'Stop' AND NOT (period <=> :period), NULL, period) "
                          "WHERE tranid = :id");
        q.bind("user", user).bind("cutdate", data::DateYmd(cutoff)).bind("period", period).bind("id", row->tranid);
        q.execSql();
        return;
    }
    // A "Stop" row has no debit date: it belongs to the month of its cut-off.
    data::Query q(db, kind == CutoffKindDebit
                          ? "INSERT INTO cutdate (cutdate, whatcut, `user`, datemod, debitdate, period) "
                            "VALUES (:cutdate, :kind, :user, current_timestamp, :debitdate, :period) "
                            "ON DUPLICATE KEY UPDATE cutdate = VALUES(cutdate), `user` = VALUES(`user`), "
                            "datemod = VALUES(datemod)"
                          : "INSERT INTO cutdate (cutdate, whatcut, `user`, datemod, period) "
                            "VALUES (:cutdate, :kind, :user, current_timestamp, :period) "
                            "ON DUPLICATE KEY UPDATE cutdate = VALUES(cutdate), `user` = VALUES(`user`), "
                            "datemod = VALUES(datemod)");
    q.bind("cutdate", data::DateYmd(cutoff)).bind("kind", kind).bind("user", user).bind("period", period);
    if (kind == CutoffKindDebit)
        q.bind("debitdate", debitDate);
    q.execSql();
}

void CutoffShow(ui::DateTimePicker& picker, const QDate& d)
{
    picker.setDateTime(QDateTime(d, QTime(0, 0)));
}

} // namespace

void SaveDebitCutoff(data::Connection& db, const QString& debitDate, const QDate& cutoff, const QString& user)
{
    SaveCutoff(db, FindDebitCutoff(db, debitDate), CutoffKindDebit, cutoff, debitDate, user);
}

void SaveStopCutoff(data::Connection& db, const StopCutoffPeriod& month, const QDate& cutoff, const QString& user)
{
    SaveCutoff(db, FindStopCutoff(db, month), CutoffKindStop, cutoff, QString(), user);
}

std::array<DebitCutoffPeriod, 9> DebitCutoffPeriods(const QDate& today)
{
    std::array<DebitCutoffPeriod, 9> periods;
    const QDate thisMonth = CutoffFirstOfMonth(today);
    const char* const days[] = {"01", "15", "25"};
    for (int m = 0; m < 3; ++m) {
        const QDate month = thisMonth.addMonths(m);
        for (int d = 0; d < 3; ++d)
            periods[m * 3 + d] = {QStringLiteral("%1/%2/%3").arg(month.year()).arg(month.month()).arg(QLatin1String(days[d])),
                                  CutoffNinthOf(month.addMonths(-1))};
    }
    return periods;
}

std::array<StopCutoffPeriod, 5> StopCutoffPeriods(const QDate& today)
{
    std::array<StopCutoffPeriod, 5> periods;
    const QDate thisMonth = CutoffFirstOfMonth(today);
    for (int m = 0; m < 5; ++m) {
        const QDate month = thisMonth.addMonths(m);
        periods[m] = {QStringLiteral("%1/%2").arg(month.year()).arg(month.month()), month,
                      month.addMonths(1).addDays(-1), CutoffNinthOf(month)};
    }
    return periods;
}

CutoffCalendar::CutoffCalendar(shell::TForm1& form)
    : m_form(form)
    , bankdates(form, QStringLiteral("bankdates"), shell::ScreenPanel::AtStart::Hidden,
                shell::ScreenPanel::Enlarged::No)
    , Label2815(bankdates, QStringLiteral("Label2815"))
    , Label2816(bankdates, QStringLiteral("Label2816"))
    , Label2817(bankdates, QStringLiteral("Label2817"))
    , Label2818(bankdates, QStringLiteral("Label2818"))
    , Label2819(bankdates, QStringLiteral("Label2819"))
    , Label2840(bankdates, QStringLiteral("Label2840"))
    , Label2841(bankdates, QStringLiteral("Label2841"))
    , Label2842(bankdates, QStringLiteral("Label2842"))
    , Label2843(bankdates, QStringLiteral("Label2843"))
    , dt401(bankdates, QStringLiteral("dt401"))
    , dt402(bankdates, QStringLiteral("dt402"))
    , dt403(bankdates, QStringLiteral("dt403"))
    , dt404(bankdates, QStringLiteral("dt404"))
    , dt405(bankdates, QStringLiteral("dt405"))
    , dt411(bankdates, QStringLiteral("dt411"))
    , dt412(bankdates, QStringLiteral("dt412"))
    , dt413(bankdates, QStringLiteral("dt413"))
    , dt414(bankdates, QStringLiteral("dt414"))
    , Button652(bankdates, QStringLiteral("Button652"))
    , Label2820(bankdates, QStringLiteral("Label2820"))
    , Label2821(bankdates, QStringLiteral("Label2821"))
    , Label2822(bankdates, QStringLiteral("Label2822"))
    , Label2823(bankdates, QStringLiteral("Label2823"))
    , Label2824(bankdates, QStringLiteral("Label2824"))
    , dt406(bankdates, QStringLiteral("dt406"))
    , dt407(bankdates, QStringLiteral("dt407"))
    , dt408(bankdates, QStringLiteral("dt408"))
    , dt409(bankdates, QStringLiteral("dt409"))
    , dt410(bankdates, QStringLiteral("dt410"))
    , Button653(bankdates, QStringLiteral("Button653"))
    , Button654(bankdates, QStringLiteral("Button654"))
{
    // Two columns, debit dates on the left and stop-order months on the
    // right; the panel's caption is drawn in the middle, between them.
    constexpr int LineHeight = 21, Step = 30, Top = 52;
    const auto heading = [&form, this](const char* text, int x) {
        ui::Label& l = form.make<ui::Label>(bankdates, QString());
        l.setCaption(QString::fromLatin1(text));
        l.setBold(true);
        l.setBounds(x, 20, 230, LineHeight);
    };
    const auto place = [](auto rows, int x) {
        int y = Top;
        for (Row& r : rows) {
            r.label.setBounds(x, y, 100, LineHeight);
            r.picker.setBounds(x + 104, y - 1, 120, 23);
            r.picker.setMode(ui::DateTimePicker::Mode::Date);
            y += Step;
        }
        return y;
    };
    bankdates.setCaption(QStringLiteral("Debit Order / Stop Order cut off dates"));
    heading("Debit Order", 24);
    const int debitEnd = place(debitRows(), 24);
    Button652.setCaption(QStringLiteral("Update"));
    Button652.setBounds(128, debitEnd + 4, 120, 25);
    heading("Stop Order", 536);
    const int stopEnd = place(stopRows(), 536);
    Button653.setCaption(QStringLiteral("Update"));
    Button653.setBounds(640, stopEnd + 4, 120, 25);
    Button654.setCaption(QStringLiteral("Close"));
    Button654.setBounds(699, 462, 80, 25);

    Button652.onClick = [this] { Button652Click(); };
    Button653.onClick = [this] { Button653Click(); };
    Button654.onClick = [this] { Button654Click(); };
    form.get<ui::MenuItem>(QStringLiteral("Stopdebitorderdates1")).onClick = [this] { Stopdebitorderdates1Click(); };
}

std::array<CutoffCalendar::Row, 9> CutoffCalendar::debitRows()
{
    return {{{Label2815, dt401}, {Label2816, dt402}, {Label2817, dt403}, {Label2818, dt404}, {Label2819, dt405},
             {Label2840, dt411}, {Label2841, dt412}, {Label2842, dt413}, {Label2843, dt414}}};
}

std::array<CutoffCalendar::Row, 5> CutoffCalendar::stopRows()
{
    return {{{Label2820, dt406}, {Label2821, dt407}, {Label2822, dt408}, {Label2823, dt409}, {Label2824, dt410}}};
}

bool CutoffCalendar::mayKeepDates() const
{
    return shell::SecurePosition(m_form.login.SecureString, CutoffRight);
}

void CutoffCalendar::Stopdebitorderdates1Click()
{
    if (!mayKeepDates())
        return;
    bankdates.show();
    bankdates.bringToFront();
    data::Connection& db = m_form.db();
    const QDate today = m_form.desktop().clock().now().date();

    const auto debit = DebitCutoffPeriods(today);
    auto debitControls = debitRows();
    for (std::size_t i = 0; i < debit.size(); ++i) {
        debitControls[i].label.setCaption(debit[i].debitDate);
        const std::optional<CutoffRow> row = FindDebitCutoff(db, debit[i].debitDate);
        CutoffShow(debitControls[i].picker, row ? row->cutdate : debit[i].defaultCutoff);
    }
    const auto stop = StopCutoffPeriods(today);
    auto stopControls = stopRows();
    for (std::size_t i = 0; i < stop.size(); ++i) {
        stopControls[i].label.setCaption(stop[i].month);
        const std::optional<CutoffRow> row = FindStopCutoff(db, stop[i]);
        CutoffShow(stopControls[i].picker, row ? row->cutdate : stop[i].defaultCutoff);
    }
}

void CutoffCalendar::Button652Click()
{
    if (!mayKeepDates())
        return;
    data::Connection& db = m_form.db();
    // Each row is saved to the debit date its label shows, as opened.
    for (Row& r : debitRows()) {
        SaveDebitCutoff(db, r.label.caption(), r.picker.date(), m_form.login.UserName);
    }
}

void CutoffCalendar::Button653Click()
{
    if (!mayKeepDates())
        return;
    data::Connection& db = m_form.db();
    // The months are counted again from the day of saving. Every month's
    // row is found before any is written: a cut-off moved into a later month
    // would otherwise be taken for that month's row and overwritten.
    const auto months = StopCutoffPeriods(m_form.desktop().clock().now().date());
    std::array<std::optional<CutoffRow>, 5> found;
    for (std::size_t i = 0; i < months.size(); ++i)
        found[i] = FindStopCutoff(db, months[i]);
    auto rows = stopRows();
    for (std::size_t i = 0; i < months.size(); ++i)
        SaveCutoff(db, found[i], CutoffKindStop, rows[i].picker.date(), QString(), m_form.login.UserName);
}

void CutoffCalendar::Button654Click()
{
    bankdates.hide();
    m_form.desktop().processMessages();
}

} // namespace receipts
