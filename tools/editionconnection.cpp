/*
 * Builds connection parameters from the program folder's edition settings, an optional host and a
 * database box entry, leaving the mapping to app::loginConnectionParams; a lacking settings file
 * or server throws here, before the caller has anything to connect with.
 */
#include "editionconnection.h"

#include "app/login.h"
#include "platform/editionsettings.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>

#include <stdexcept>

namespace tools {

data::ConnectionParams editionConnection(const std::optional<QString>& host, const QString& databaseBox)
{
    const platform::Paths paths =
        platform::Paths::fromEnvironment(QProcessEnvironment::systemEnvironment(), QDir::currentPath());
    const QString file = QDir(paths.programDir()).filePath(platform::EditionSettings::fileName());
    if (!QFile::exists(file))
        throw std::runtime_error(QStringLiteral("there is no %1 in %2: set BRANNOCK_PROGRAM_DIR to the program "
                                                "folder")
                                     .arg(platform::EditionSettings::fileName(), paths.programDir())
                                     .toStdString());
    const platform::EditionSettings settings = platform::EditionSettings::load(paths);
    // Only an absent host falls back to the setting: an empty string given as the host stays empty
    // and is passed on.
    const QString chosen = host.value_or(settings.value(platform::EditionKey::LanDbHost));
    const data::ConnectionParams p = app::loginConnectionParams(chosen, databaseBox, settings);
    // Tested on the finished parameters, because either a socket or a host alone is enough.
    if (p.unixSocket.isEmpty() && p.host.isEmpty())
        throw std::runtime_error(QStringLiteral("%1 names no LanDbHost and no DbSocket: give --host")
                                     .arg(platform::EditionSettings::fileName())
                                     .toStdString());
    return p;
}

} // namespace tools
