#pragma once

#include "ui/controls.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace data {
class Connection;
struct AuditContext;
} // namespace data

namespace program {

class MainWindow;


/** The tick's interval: two minutes. */
inline constexpr int TwoMinuteTickMs = 120000;
/** A cashier holding more than this many rands since the last cash-up is warned. */
inline constexpr qint64 CashLimitRands = 1800;

/**
 * The caption the tick gives the window of a named edition: the edition's
 * text, its blanks, the workstation id, 16 blanks, the idle count, " / " and
 * the idle limit. Nothing for any other program folder (upper-cased
 * Windows form, "C:\DNM").
 */
std::optional<QString> IdleCountCaption(const QString& programFolder, const QString& mymac, int nowlogged,
                                        int loginDay);

/**
 * What the tick asks of the task table for the marquee: the operator, the
 * two role labels, the branch and "now" on the workstation's clock.
 */
struct DueTaskAsk
{
    QString userName;
    QString firstRole;
    QString secondRole;
    QString userBranch;
    QDateTime now;
};

/**
 * The marquee text of the operator's due tasks: for every task read, its
 * creator, " : ", its summary and 13 blanks; the personal one-off tasks,
 * the personal recurring ones, then the role tasks (one-off for the first
 * role and the second, recurring for the first and the second). The role
 * statements name the branch's columns only through the branch map of the
 * task rules; a branch the map lacks reads no role task.
 */
QString DueTaskText(data::Connection& db, const DueTaskAsk& ask);

/**
 * One statement of the marquee text, in DueTaskText's order: it binds `:now`
 * and, for a personal statement (empty `role`), `:me` with the operator's
 * name, else `:role` with `role`.
 */
struct DueTaskStatement
{
    QString sql;
    QString role;
};

/** The statements DueTaskText runs for the ask, in its order. */
std::vector<DueTaskStatement> DueTaskStatements(const DueTaskAsk& ask);

/** The cashier's receipts since the last cash-up: binds `:cashup`, `:today` and `:name`. */
QString CashierReceiptsSql();

/**
 * A cashier's takings since the last cash-up today: the whole rands of the
 * receipts numbered above `users`.`cashup` (both read as numbers, empty as
 * 0) written after startOfToday by this operator, less the day's removal
 * from the register when `withRemoval` and it was made today. Nothing when
 * the operator has no `users` row. An amount that is not whole rands counts
 * as 0.
 */
std::optional<qint64> CashierTakings(data::Connection& db, const QString& name, const QDateTime& startOfToday,
                                     bool withRemoval, const std::function<void()>& beforeEachReceipt = {});

/**
 * A forced log-off: the operator's own `users` row (by its unique name) set
 * logged off, and its audit row without member.
 */
void RecordForcedLogOff(data::Connection& db, const data::AuditContext& who, const QString& description);

/**
 * The main window's two-minute tick `Timer1`: the house-keeping no screen
 * does. It runs as a timer's action (never inside another action); input
 * arriving while it lets the window repaint is kept and runs after it.
 */
class TwoMinuteTick
{
public:
    explicit TwoMinuteTick(MainWindow& form);

    ui::Timer Timer1;

    void Timer1Timer();

private:
    void refreshMarquee(QString& text, const QDateTime& now);
    void checkCashLimit(QString& text, const QDateTime& now);
    void refreshCashierMonitor(const QDateTime& now);
    void forcedLogOffs(const QDateTime& now);
    void logOff(const QString& description);

    MainWindow& m_form;
};

} // namespace program
