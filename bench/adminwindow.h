#pragma once
// The main window of the System Admin panel's benchmarks: signed in at head
// office as an operator of AdminOperators with every right, on the
// benchmark's database; and the wall time of a piece of work.

#include "admin/systemadminscreen.h"
#include "data/data.h"
#include "window.h"

#include <chrono>
#include <functional>

namespace bench {

struct AdminWindow : Window
{
    /** moreSettings: further lines of the edition settings ("UnderwriterClientId=BENCH\n"). */
    explicit AdminWindow(const data::ConnectionParams& database, const QString& moreSettings = QString())
        : Window(QStringLiteral("AdminOperators=Bench\n") + moreSettings)
    {
        form.db().open(database);
        form.login.UserName = QStringLiteral("Bench");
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

} // namespace bench
