#pragma once

#include "app/loginpanel.h"
#include "app/startup.h"
#include "support/fakeworkstation.h"
#include "support/headlessdesktop.h"
#include "platform/editionsettings.h"
#include "platform/paths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace startuptest {

/** Edition settings of a test installation; the passwords must never show. */
inline const char* const kEditionIni = "LanDbHost=lan.example\n"
                                       "PublicDbHost=public.example\n"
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
class StartUpTest : public testing::Test
{
protected:
    StartUpTest() : settings(platform::EditionSettings::parse(QString::fromLatin1(kEditionIni))) {}

    /** The local path of a file or folder under the drive root ("c/dnm/m.bmp"). */
    QString local(const QString& relative) const { return root.path() + QLatin1Char('/') + relative; }

    /** Writes a file under the drive root, making its folder; lines end in CR LF. */
    void writeFile(const QString& relative, const QStringList& lines)
    {
        const QString path = local(relative);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const QString& l : lines)
            f.write((l + QStringLiteral("\r\n")).toUtf8());
    }
    /** A small bitmap file (only its presence matters to start-up). */
    void writeBitmap(const QString& relative) { writeFile(relative, {QStringLiteral("BM")}); }

    /** Starts the program installed in the local folder programFolder under the root, on date. */
    void start(const QString& programFolder, const QDate& date = QDate(2024, 3, 15), int displayPpi = 96)
    {
        QDir().mkpath(local(programFolder));
        desktop.fakeClock().set(QDateTime(date, QTime(8, 30)));
        paths.emplace(root.path(), local(programFolder));
        program = std::make_unique<app::Program>(shell::Services{desktop, *paths, settings, workstation}, displayPpi);
    }

    shell::TForm1& form() { return program->mainWindow(); }
    app::LoginPanel& login() { return *form().Login; }

    QTemporaryDir root;
    testsupport::HeadlessDesktop desktop;
    platform::EditionSettings settings;
    testsupport::FakeWorkstation workstation;
    std::optional<platform::Paths> paths;
    std::unique_ptr<app::Program> program;
};

} // namespace startuptest
