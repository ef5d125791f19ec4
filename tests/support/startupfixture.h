#pragma once

#include "support/mainwindowfixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace startuptest {

/** Edition settings of a test installation; the passwords must never show. */
inline const char* const kEditionIni = "LanDbHost=lan.example\n"
                                       "PublicDbHost=public.example\n"
                                       "DbSslCa=/etc/brannock/db-ca.pem\n"
                                       "TarvikDbHost=tarvik.example\n"
                                       "ClientDbHost=client.example\n"
                                       "HarwickDbHost=harwick.example\n"
                                       "DbUser=intranet\n"
                                       "DbPassword=Secret-Db-1\n"
                                       "TarvikDbPassword=Secret-Tarvik-2\n"
                                       "FtpPassword=Secret-Ftp-3\n";

/**
 * The program started the way its entry starts it, from a program folder
 * under a temporary drive root, on the headless desktop.
 */
class StartUpTest : public testing::Test, protected testsupport::StartedProgram
{
protected:
    StartUpTest() : StartedProgram(QString::fromLatin1(kEditionIni)) {}

    /** Starts the program installed in the local folder programFolder under the root, on date. */
    void start(const QString& programFolder, const QDate& date = QDate(2024, 3, 15), int displayPpi = 96)
    {
        StartedProgram::start(programFolder, QDateTime(date, QTime(8, 30)), displayPpi);
    }
};

} // namespace startuptest
