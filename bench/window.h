#pragma once
// The main window a benchmark drives: on a temporary drive root, with the
// system workstation and a desktop that never waits. No database is open
// and nobody is signed in: each benchmark does that as its work needs.

#include "platform/editionsettings.h"
#include "platform/paths.h"
#include "platform/workstation.h"
#include "quietdesktop.h"
#include "program/mainwindow.h"
#include "shell/tform1.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

namespace bench {

struct Window
{
    /** settingsText: the edition settings as "edition.ini" would hold them; none unless given. */
    explicit Window(const QString& settingsText = QString())
        : settings(platform::EditionSettings::parse(settingsText)), form({desktop, paths, settings, workstation})
    {
    }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    QTemporaryDir root;
    platform::EditionSettings settings;
    platform::SystemWorkstation workstation;
    platform::Paths paths{root.path(), root.path()};
    QuietDesktop desktop;
    program::MainWindow form;

    /**
     * Takes away the files the last runs left in the Windows folder, so that
     * a report naming its file by the second finds its name new, as an
     * operator's run does. Called outside the timed part.
     */
    void emptyFolder(const QString& windowsFolder) const
    {
        QDir folder(paths.toLocal(windowsFolder));
        for (const QString& name : folder.entryList(QDir::Files))
            folder.remove(name);
    }
};

} // namespace bench
