/*
 * Builds a fixed table of start-up settings, one row per install folder, and picks the row that
 * fits the program folder. The table is made once, on first use, and callers get references into
 * it, never copies. A lookup walks the rows in order and falls back to the first row, so that row
 * has to stay the default one.
 */
#include "app/editionprofile.h"

namespace app {

namespace {

using platform::EditionKey;

std::vector<EditionProfile> makeProfiles()
{
    std::vector<EditionProfile> rows;

    // Must be pushed first, because defaultEditionProfile returns the front row. Its installFolder
    // stays empty, which keeps the lookup from matching it by folder.
    EditionProfile def;
    def.caption = QStringLiteral("VLM - INTRANET   Ver : 1.8.1.5");
    def.loginLabel = def.welcomeLabel = QStringLiteral("VLM");
    def.databaseItems = {QStringLiteral("demo")};
    rows.push_back(def);

    EditionProfile tarvik;
    tarvik.edition = shell::Edition::Dorsql6;
    tarvik.installFolder = QStringLiteral("C:\\DORSQL6");
    tarvik.caption = QStringLiteral("Tarvik - INTRANET   Ver : 1.8.1.5");
    tarvik.loginLabel = tarvik.welcomeLabel = QStringLiteral("Tarvik");
    tarvik.logo = QStringLiteral("c:\\dorsql6\\tarvik-hands.bmp");
    tarvik.settingsFile = QStringLiteral("c:\\dorsql6\\DataSet.Ini");
    tarvik.boxesFromSettingsFile = true;
    tarvik.databaseItems = {QStringLiteral("tarvik"), QStringLiteral("corvanta")}; // after the design's "demo"
    tarvik.hostItems = {EditionKey::LanDbHost, EditionKey::PublicDbHost};
    tarvik.graveCleanItem = QStringLiteral("VLM");
    rows.push_back(tarvik);

    // The three client firms on their own internet host.
    auto client = [](shell::Edition e, const char* folder, const char* caption, const char* label, const char* logo,
                     const char* settings) {
        EditionProfile p;
        p.edition = e;
        p.installFolder = QString::fromLatin1(folder);
        p.caption = QString::fromLatin1(caption);
        p.loginLabel = p.welcomeLabel = QString::fromLatin1(label);
        p.logo = QString::fromLatin1(logo);
        p.settingsFile = QString::fromLatin1(settings);
        p.boxesFromSettingsFile = true;
        p.hostItems = {EditionKey::ClientDbHost};
        return p;
    };
    rows.push_back(client(shell::Edition::Pellbrook, "C:\\PELLBROOK", "Pellbrook - INTRANET Ver : 1.8.1.5", "Pellbrook",
                          "c:\\Pellbrook\\m.bmp", "c:\\pellbrook\\DataSet.Ini"));
    rows.push_back(client(shell::Edition::Dnm, "C:\\DNM", "Dunmoor - INTRANET Ver : 1.8.1.5", "Dunmoor", "c:\\dnm\\m.bmp",
                          "c:\\dnm\\DataSet.Ini"));
    EditionProfile kdv = client(shell::Edition::Kdv, "C:\\KDV", "KD VARNHOLT - INTRANET Ver : 1.8.1.5", "KD VARNHOLT",
                                "c:\\KDV\\KDV.bmp", "c:\\KDV\\DataSet.Ini");
    // Replaces the ClientDbHost entry that the helper put in; it must happen before push_back,
    // which copies the row.
    kdv.hostItems = {EditionKey::LanDbHost, EditionKey::PublicDbHost};
    rows.push_back(kdv);

    // Two firms with one database each on the company's network; their
    // settings file is read for the print spacings only.
    auto single = [](shell::Edition e, const char* folder, const char* caption, const char* loginLabel,
                     const char* welcomeLabel, const char* settings, const char* database, const char* memberLabel) {
        EditionProfile p;
        p.edition = e;
        p.installFolder = QString::fromLatin1(folder);
        p.caption = QString::fromLatin1(caption);
        p.loginLabel = QString::fromLatin1(loginLabel);
        p.welcomeLabel = QString::fromLatin1(welcomeLabel);
        p.loginLabelLeft = 150;
        p.welcomeLabelLeft = 340;
        p.hideLogos = true;
        p.settingsFile = QString::fromLatin1(settings);
        p.replaceDatabaseItems = true;
        p.databaseItems = {QString::fromLatin1(database)};
        p.databaseText = QString::fromLatin1(database);
        p.replaceHostItems = true;
        p.hostItems = {EditionKey::LanDbHost};
        p.hostText = EditionKey::LanDbHost;
        p.memberLabel = QString::fromLatin1(memberLabel);
        // The database argument fills three fields: for the Mycomp row, "MyComp" becomes the sole
        // database item, the box's text and the grave-cleaning item.
        p.graveCleanItem = QString::fromLatin1(database);
        return p;
    };
    rows.push_back(single(shell::Edition::Mycomp, "C:\\MYCOMP", "KTW - INTRANET Ver : 1.8.1.5", "My Company", "KTW",
                          "c:\\mycomp\\DataSet.Ini", "MyComp", "My Comp"));
    EditionProfile rnl = single(shell::Edition::Rnl, "C:\\RNL", "RNL - INTRANET Ver : 1.8.1.5", "Harwick", "RNL",
                                "c:\\rnl\\DataSet.Ini", "RNL", "Harwick");
    // Swaps in a two-host list but leaves hostText at LanDbHost, which is still one of the items.
    rnl.hostItems = {EditionKey::LanDbHost, EditionKey::HarwickDbHost};
    rows.push_back(rnl);
    return rows;
}

} // namespace

const std::vector<EditionProfile>& editionProfiles()
{
    // The function-local static is filled on the first call, and C++ makes that initialisation
    // thread-safe. The vector is const afterwards, so references to its rows stay valid until the
    // program ends.
    static const std::vector<EditionProfile> rows = makeProfiles();
    return rows;
}

const EditionProfile& defaultEditionProfile()
{
    return editionProfiles().front();
}

const EditionProfile& editionProfileFor(const QString& curdir)
{
    // Only the case is evened out: "c:\dnm" becomes "C:\DNM" and finds the Dnm row, while
    // "C:\DNM\" with a trailing backslash matches no row and gets the default. A new row must
    // therefore spell its installFolder in upper case, or it can never match.
    const QString folder = curdir.toUpper();
    for (const EditionProfile& p : editionProfiles()) {
        // The empty test skips the default row, so an empty curdir reaches the fallback below.
        if (!p.installFolder.isEmpty() && p.installFolder == folder)
            return p;
    }
    return defaultEditionProfile();
}

} // namespace app
