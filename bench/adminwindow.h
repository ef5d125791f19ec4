#pragma once
// The main window of the System Admin panel's benchmarks: signed in at head
// office as an operator of AdminOperators with every right, on the
// benchmark's database, with a desktop that never waits; and the wall time
// of a piece of work.

#include "admin/systemadminscreen.h"
#include "data/data.h"
#include "platform/editionsettings.h"
#include "platform/paths.h"
#include "platform/workstation.h"
#include "quietdesktop.h"
#include "shell/tform1.h"

#include <QTemporaryDir>

#include <chrono>
#include <functional>

namespace bench {

struct AdminWindow
{
    explicit AdminWindow(const data::ConnectionParams& database)
        : form({desktop, paths, settings, workstation})
    {
        form.db().open(database);
        form.login.UserName = QStringLiteral("Bench");
        form.login.UserBranch = QStringLiteral("Head Office");
        form.login.SecureString = QString(200, QLatin1Char('1'));
    }

    QTemporaryDir root;
    platform::EditionSettings settings = platform::EditionSettings::parse(QStringLiteral("AdminOperators=Bench\n"));
    platform::SystemWorkstation workstation;
    platform::Paths paths{root.path(), root.path()};
    QuietDesktop desktop;
    shell::TForm1 form;
};

/** The seconds the work took on the wall clock. */
inline double seconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace bench
