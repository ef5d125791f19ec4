#pragma once
// The main window of the System Admin panel's benchmarks: signed in at head
// office as an operator of AdminOperators with every right, on the
// benchmark's database; the wall time of a piece of work; and the check that
// a run the panel was asked for was started and finished, not refused.

#include "admin/adminrun.h"
#include "admin/systemadminscreen.h"
#include "app/loginpanel.h"
#include "data/data.h"
#include "window.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace bench {

struct AdminWindow : Window
{
    /** moreSettings: further lines of the edition settings ("UnderwriterClientId=BENCH\n"). */
    explicit AdminWindow(const data::ConnectionParams& database, const QString& moreSettings = QString())
        : Window(QStringLiteral("AdminOperators=bench\n") + moreSettings)
    {
        form.db().open(database);
        // The panel admits by the login name typed at sign-in, not by the operator's name.
        form.Login->UsersName1.setText(QStringLiteral("bench"));
        form.login.UserName = QStringLiteral("Bench Operator");
        form.login.UserBranch = QStringLiteral("Head Office");
        form.login.SecureString = QString(200, QLatin1Char('1'));
    }
};

/** The seconds the work took on the wall clock. */
inline double seconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/**
 * Stops the benchmark program when the last admin run is not one started
 * after afterRun (its tranid) and finished: a refused run measures nothing.
 */
inline void requireFinishedRun(data::Connection& db, qint64 afterRun, const char* what)
{
    data::Query last(db, QStringLiteral("SELECT tranid, state FROM adminrun ORDER BY tranid DESC LIMIT 1"));
    last.open();
    if (last.eof() || last.field(0).asInt64() <= afterRun ||
        last.field(1).asString() != QLatin1String(admin::runstate::Finished)) {
        std::fprintf(stderr, "%s: the run was refused or did not finish; nothing was measured\n", what);
        std::exit(1);
    }
}

/** The tranid of the last admin run, 0 when there is none. */
inline qint64 lastRunId(data::Connection& db)
{
    data::Query last(db, QStringLiteral("SELECT COALESCE(MAX(tranid), 0) FROM adminrun"));
    last.open();
    return last.field(0).asInt64();
}

} // namespace bench
