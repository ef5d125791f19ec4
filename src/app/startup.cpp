#include "app/startup.h"

#include "app/editionprofile.h"
#include "app/login.h"
#include "app/loginpanel.h"
#include "platform/editionsettings.h"
#include "platform/fileerror.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "ui/controls.h"
#include "ui/desktop.h"
#include "ui/wholenumber.h"

namespace app {

namespace {

// The earliest workstation date that can be right: an earlier one would
// stamp receipts and audit rows with an impossible date.
const QDate kEarliestDate(2016, 1, 20);

void loadLogo(shell::TForm1& form, ui::Image& image, const QString& logo)
{
    if (!form.paths().exists(logo))
        throw platform::FileError(logo, QStringLiteral("Cannot open file"),
                                  QStringLiteral("The system cannot find the file specified."));
    image.loadPicture(form.paths().toLocal(logo));
}

void applyProfile(shell::TForm1& form, LoginPanel& login, const EditionProfile& p)
{
    // The controls of other screens that the edition changes, by name.
    auto& welcomeLabel = form.get<ui::Label>(QStringLiteral("Label2602"));
    auto& welcomeLogo = form.get<ui::Image>(QStringLiteral("Image1"));

    form.edition = p.edition;
    form.setCaption(p.caption);
    login.Label2604.setCaption(p.loginLabel);
    if (p.loginLabelLeft)
        login.Label2604.setLeft(*p.loginLabelLeft);
    welcomeLabel.setCaption(p.welcomeLabel);
    if (p.welcomeLabelLeft)
        welcomeLabel.setLeft(*p.welcomeLabelLeft);

    if (p.hideLogos) {
        login.Image6.hide();
        welcomeLogo.hide();
    } else if (!p.logo.isEmpty()) {
        loadLogo(form, login.Image6, p.logo);
        loadLogo(form, welcomeLogo, p.logo);
    }

    // The default edition has no settings file of its own: the print spacings the printer setup
    // keeps in the program folder's "DataSet.Ini" are read back from there, when it is there.
    if (p.settingsFile.isEmpty()) {
        const QString kept = form.paths().inProgramFolder(QStringLiteral("DataSet.Ini"));
        if (form.paths().exists(kept)) {
            // Lines the login's "Default" button left empty, or a file of other lines, leave the standard spacing.
            const platform::TextFile dataSet = platform::TextFile::read(form.paths(), kept);
            bool rec = false, rep = false;
            const int recSpace = dataSet.line(3).trimmed().toInt(&rec);
            const int repSpace = dataSet.line(4).trimmed().toInt(&rep);
            if (rec)
                form.login.PrintSpaceRec = recSpace;
            if (rep)
                form.login.PrintSpaceRep = repSpace;
        }
    } else {
        const platform::TextFile dataSet = platform::TextFile::read(form.paths(), p.settingsFile);
        if (p.boxesFromSettingsFile) {
            login.DataName.setText(dataSet.line(1));
            login.DataHost.setText(dataSet.line(2));
        }
        // The spacing lines are read as they stand: a no-break space beside the number is refused.
        form.login.PrintSpaceRec = ui::wholeNumber(dataSet.line(3), ui::Blanks::Ascii);
        form.login.PrintSpaceRep = ui::wholeNumber(dataSet.line(4), ui::Blanks::Ascii);
    }

    if (p.replaceDatabaseItems)
        login.DataName.setItems(p.databaseItems);
    else
        for (const QString& item : p.databaseItems)
            if (!login.DataName.items().contains(item))
                login.DataName.addItem(item);
    if (p.databaseText)
        login.DataName.setText(*p.databaseText);

    QStringList hosts;
    for (platform::EditionKey key : p.hostItems)
        hosts.append(form.settings().value(key));
    if (p.replaceHostItems)
        login.DataHost.setItems(hosts);
    else
        for (const QString& host : hosts)
            login.DataHost.addItem(host);
    if (p.hostText)
        login.DataHost.setText(form.settings().value(*p.hostText));

    if (!p.memberLabel.isEmpty())
        form.get<ui::Label>(QStringLiteral("Label46")).setCaption(p.memberLabel);
    if (!p.graveCleanItem.isEmpty())
        form.get<ui::ItemList>(QStringLiteral("GraveClean")).addItem(p.graveCleanItem);
}

} // namespace

void FormCreate(shell::TForm1& form, LoginPanel& login, TAppScreen& screen)
{
    ui::Desktop& desktop = form.desktop();

    screen.setPixelsPerInch(120);

    form.login.aformat = shell::FormatSettings{};
    form.login.aformat.locale = QLocale::system();
    form.login.aformat.shortDateFormat = QStringLiteral("dd/MM/yyyy");
    form.login.aformat.dateSeparator = QLatin1Char('/');

    form.login.tasktimer = 11;
    form.login.Nowlogged = 0;
    form.login.writecon = false;

    form.login.curdir = form.paths().curdir();

    form.setCloseEnabled(false); // the program ends only through its Exit buttons and a forced log-off

    desktop.processMessages();
    login.Login.show();
    login.Login.bringToFront();
    form.login.UserName.clear();
    login.UsersName1.setEnabled(true);
    login.UsersName1.show();
    form.setMenu(nullptr); // login attaches the main menu
    form.get<ui::Button>(QStringLiteral("BitBtn1")).setEnabled(false); // the Welcome panel's "Members", until login
    desktop.processMessages();

    if (desktop.clock().now().date() < kEarliestDate) {
        login.GoIn.setEnabled(false);
        login.Login.show();
        login.Login.bringToFront();
        login.Label1906.show();
        desktop.processMessages();
    }

    applyProfile(form, login, editionProfileFor(form.login.curdir));
    // Told now, not first at a login; every login refuses them too.
    checkDatabaseSettings(form.settings());
}

} // namespace app
