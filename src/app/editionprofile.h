#pragma once

#include "shell/edition.h"
#include "platform/editionsettings.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace app {

/**
 * What an edition changes on the main window at start-up: the face and the
 * database choices of one client firm. One row per install folder; the
 * default edition keeps the main window's design values.
 */
struct EditionProfile
{
    shell::Edition edition = shell::Edition::Default;
    /** The install folder, upper case, compared exactly with the upper-cased program folder ("C:\DNM"). */
    QString installFolder;
    /** The window caption. */
    QString caption;
    /** The company labels of the login panel (`Label2604`) and of the Welcome panel (`Label2602`). */
    QString loginLabel, welcomeLabel;
    /** Their new left positions, when the edition moves them. */
    std::optional<int> loginLabelLeft, welcomeLabelLeft;
    /** The logo bitmap (Windows path) loaded into `Image6` and `Image1`; empty keeps the design pictures. */
    QString logo;
    /** Both logos hidden. */
    bool hideLogos = false;
    /** The settings file "DataSet.Ini" (Windows path); empty for none. */
    QString settingsFile;
    /** Lines 1 and 2 of the settings file become the database and host boxes' texts. */
    bool boxesFromSettingsFile = false;
    /** The database box: its items are replaced (else added to), then its text set when given. */
    bool replaceDatabaseItems = false;
    QStringList databaseItems;
    std::optional<QString> databaseText;
    /** The host box: items from the edition settings, replaced or added; its text when given. */
    bool replaceHostItems = false;
    std::vector<platform::EditionKey> hostItems;
    std::optional<platform::EditionKey> hostText;
    /** The member screen's company label (`Label46`), when the edition sets it. */
    QString memberLabel;
    /** The item the tombstone screen's grave-cleaning list (`GraveClean`) gains, when any. */
    QString graveCleanItem;
};

/** Every edition, the default first. */
const std::vector<EditionProfile>& editionProfiles();

/** The default edition: the main window's design values. */
const EditionProfile& defaultEditionProfile();

/**
 * The profile of the program folder curdir (Windows form): the row whose
 * install folder equals curdir upper-cased, else the default.
 */
const EditionProfile& editionProfileFor(const QString& curdir);

} // namespace app
