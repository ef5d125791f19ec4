/*
 * Checks, offers and installs updates held in the database, both for the program itself and for
 * the system files in its folder. Checking for updates writes the system files first, then
 * compares the stored program's version with the running one. Accepting the update logs the
 * operator off, reads and checks the row again, saves it, starts the updater and quits.
 * loadVerified stands before each write, since writeFile checks nothing itself. The form's login
 * state carries the workstation name and the flag that lets the install step run once.
 */
#include "app/programupdate.h"

#include "app/updatesignature.h"
#include "data/auditrow.h"
#include "data/data.h"
#include "platform/editionsettings.h"
#include "platform/fileerror.h"
#include "platform/paths.h"
#include "platform/workstation.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/form.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSaveFile>

namespace app {

namespace {

// The same name goes into the signature check and into the write, so a program row must be signed
// for exactly this file name.
const QString NewProgram = QString::fromLatin1(updaterows::NewProgramFile);

// A name from the database shown in a message or an audit row: cut short,
// so that a long one cannot make the audit row fail.
QString shortName(const QString& name)
{
    // A name of 120 characters passes unchanged; one of 121 becomes 123 long, 120 plus the three
    // dots.
    return name.size() > 120 ? name.left(120) + QStringLiteral("...") : name;
}

} // namespace

// The labels and buttons are built on the panels by the initialisers in the class, so each panel
// must stay declared before its controls. m_form is declared last and is not yet set while they
// are built.
ProgramUpdate::ProgramUpdate(shell::TForm1& form)
    : Panel2(form, QStringLiteral("Panel2"), 377, 233)
    , UpdateProg(form, QStringLiteral("UpdateProg"), 377, 233)
    , m_form(form)
{
    const struct
    {
        ui::Control& c;
        const char* text;
        int left, top, width, height;
    } layout[] = {
        {receiveTitle, "Receive Files", 16, 12, 340, 24},
        {checkingLine, "Checking database for file updates.", 16, 60, 340, 18},
        {waitLine, "Please wait ...", 16, 90, 340, 18},
        {doneLine, "File download done ...", 16, 120, 340, 18},
        {okButton, "OK", 100, 180, 75, 25},
        {Button69, "Cancel", 200, 180, 75, 25},
        {updateTitle, "Program Updates", 16, 12, 340, 24},
        {messageLine, "", 16, 80, 340, 18},
        {Button66, "Update", 100, 180, 75, 25},
        {Button65, "Cancel", 200, 180, 75, 25},
    };
    for (const auto& l : layout) {
        l.c.setCaption(QString::fromLatin1(l.text));
        l.c.setBounds(l.left, l.top, l.width, l.height);
    }
    receiveTitle.setBold(true);
    updateTitle.setBold(true);
    Panel2.setCaptionApart(QStringLiteral("Receive Files"));
    UpdateProg.setCaptionApart(QStringLiteral("Program Updates"));
    doneLine.hide();

    // The handlers capture this, and the last one is held by a menu item of the form, so the
    // object must stay at its address while that item can be clicked.
    Button65.onClick = [this] { Button65Click(); };
    Button66.onClick = [this] { Button66Click(); };
    Button69.onClick = [this] { Button69Click(); };
    form.get<ui::MenuItem>(QStringLiteral("CheckforUpdates1")).onClick = [this] { CheckforUpdates1Click(); };

    startDetached = [](const QString& program, const QStringList& args, const QString& folder) {
        return QProcess::startDetached(program, args, folder);
    };
}

bool ProgramUpdate::excluded() const
{
    // The empty test is needed because every text starts with the empty text: without it a blank
    // setting would exclude all workstations. The comparison is case-sensitive.
    const QString prefix = m_form.settings().value(platform::EditionKey::NoUpdatePcPrefix);
    return !prefix.isEmpty() && m_form.login.pcname.startsWith(prefix);
}

ProgramVersion ProgramUpdate::programVersion() const
{
    return ProgramVersion::fromText(m_form.caption());
}

std::optional<ProgramUpdate::Offer> ProgramUpdate::readOffer()
{
    std::optional<updaterows::Row> row = updaterows::SystemUpdateRow(m_form.db());
    if (!row)
        return std::nullopt;
    // The version comes from the description, which is still unverified at this point.
    // loadVerified later demands that the signed version field names the same one.
    Offer offer{*row, ProgramVersion::fromText(row->description), false};
    // A row without a version is never newer.
    offer.newer = !offer.version.isEmpty() && programVersion() < offer.version;
    return offer;
}

void ProgramUpdate::audit(const QString& description, bool withMember)
{
    const shell::LoginState& s = m_form.login;
    data::WriteAuditRow(m_form.db(), {s.UserName, s.mymac, withMember ? m_form.member.CurrentMem : QString()},
                        description);
}

void ProgramUpdate::refuse(const updaterows::Row& row, const QString& reason, bool withMember)
{
    const bool program = row.kind == QLatin1String(updaterows::SystemUpdate);
    const QString name = shortName(row.description);
    audit((program ? QStringLiteral("System update refused : ") : QStringLiteral("System file refused : ")) + name +
              QStringLiteral(" : ") + reason,
          withMember);
    // Both texts go in with one arg call, so a "%2" inside the name is not taken for a place
    // marker.
    m_form.desktop().warning((program ? QStringLiteral("The program update \"%1\" was not installed: %2.")
                                      : QStringLiteral("The system file \"%1\" was not installed: %2."))
                                 .arg(name, reason));
}

// The name and key are tested before the bytes are loaded, so a row that fails there costs no
// download. On success row.bytes holds the content to write; a refusal after loading clears it, so
// the caller has nothing left to write.
bool ProgramUpdate::loadVerified(updaterows::Row& row, const QString& fileName, bool withMember)
{
    const bool program = row.kind == QLatin1String(updaterows::SystemUpdate);
    // The name rule is for system files, whose description becomes the file name. A program row's
    // description carries its version, and the row is written as NewProgram.
    if (!program && !updaterows::IsPlainFileName(row.description)) {
        refuse(row, QStringLiteral("its name is not a plain file name"), withMember);
        return false;
    }
    const QString key = m_form.settings().value(platform::EditionKey::UpdatePublicKey);
    if (!updatesignature::isPublicKey(key)) {
        refuse(row, QStringLiteral("the edition settings hold no valid UpdatePublicKey"), withMember);
        return false;
    }
    updaterows::LoadBytes(m_form.db(), row);
    if (!updatesignature::verify(key, {row.kind, row.description, row.version, fileName, row.bytes}, row.signature)) {
        row.bytes.clear();
        refuse(row,
               fileName.compare(row.description, Qt::CaseInsensitive) == 0 || program
                   ? QStringLiteral("it does not carry a valid signature of the publisher")
                   : QStringLiteral("it does not carry a valid signature of the publisher for the file name %1")
                         .arg(shortName(fileName)),
               withMember);
        return false;
    }
    // Signed, so the version is the publisher's: a file of an older release
    // must not come back over a newer program.
    const ProgramVersion version = ProgramVersion::fromText(row.version);
    const ProgramVersion running = programVersion();
    QString reason;
    if (version.isEmpty())
        reason = QStringLiteral("it carries no program version");
    else if (program && ProgramVersion::fromText(row.description) != version)
        reason = QStringLiteral("its version %1 is not the one its description names").arg(version.toString());
    else if (!running.isEmpty() && version < running)
        reason = QStringLiteral("it is for version %1, older than this program's %2")
                     .arg(version.toString(), running.toString());
    if (!reason.isEmpty()) {
        row.bytes.clear();
        refuse(row, reason, withMember);
        return false;
    }
    return true;
}

void ProgramUpdate::writeFile(const QString& name, const QByteArray& bytes)
{
    const platform::Paths& paths = m_form.paths();
    const QString windowsName = paths.inProgramFolder(name);
    // Written beside and then put in place: a failed write leaves the old file.
    QSaveFile f(paths.toLocal(windowsName));
    // A short write counts as a failure too. Without a successful commit QSaveFile drops its
    // temporary file. The exception also ends a caller's loop, so later system files are then not
    // written.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw platform::FileError(windowsName, QStringLiteral("Cannot write file"), f.errorString());
}

void ProgramUpdate::writeAllSystemFiles()
{
    for (updaterows::Row& row : updaterows::SystemFiles(m_form.db())) {
        if (loadVerified(row, row.description, false))
            writeFile(row.description, row.bytes);
        m_form.desktop().processMessages();
    }
}

// Only a plain name is joined to the program folder and looked up. Any other name goes on to
// loadVerified, which refuses it, so it is reported instead of silently skipped.
void ProgramUpdate::writeMissingSystemFiles()
{
    const platform::Paths& paths = m_form.paths();
    for (updaterows::Row& row : updaterows::SystemFiles(m_form.db())) {
        // A name that is not a plain file name is not looked for either.
        if (updaterows::IsPlainFileName(row.description) && paths.exists(paths.inProgramFolder(row.description)))
            continue;
        if (!loadVerified(row, row.description, true))
            continue;
        writeFile(row.description, row.bytes);
        // Audited after the write, so a file that could not be written leaves no "transferred"
        // row.
        audit(QStringLiteral("System file transferred : ") + paths.inProgramFolder(row.description), true);
    }
}

void ProgramUpdate::removeNewProgram(int pauseMs)
{
    const platform::Paths& paths = m_form.paths();
    const QString windowsName = paths.inProgramFolder(NewProgram);
    if (paths.exists(windowsName)) {
        QFile old(paths.toLocal(windowsName));
        if (!old.remove())
            throw platform::FileError(windowsName, QStringLiteral("Cannot delete file"), old.errorString());
        m_form.desktop().pause(pauseMs);
    }
}

// The row must have passed loadVerified with NewProgram as its file name; nothing is checked again
// here.
void ProgramUpdate::writeNewProgram(const updaterows::Row& row)
{
    writeFile(NewProgram, row.bytes);
}

void ProgramUpdate::startUpdater(const QString& name)
{
    const platform::Paths& paths = m_form.paths();
    const QString windowsName = paths.inProgramFolder(name);
    QString program;
    if (paths.exists(windowsName))
        program = paths.toLocal(windowsName);
    else if (QCoreApplication::instance()) {
        const QString beside = QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
        if (QFile::exists(beside))
            program = beside;
    }
    if (program.isEmpty())
        throw platform::FileError(windowsName, QStringLiteral("Cannot start program"),
                                  QStringLiteral("The updater is not installed."));
    const QString self = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    // Windows does not let the file of a running program be overwritten, so the updater gets this
    // process's id and can replace the file only after the client has ended.
    const QStringList args{QStringLiteral("--wait"), QString::number(QCoreApplication::applicationPid()),
                           QStringLiteral("--replace"), self, QStringLiteral("--new"),
                           paths.toLocal(paths.inProgramFolder(NewProgram))};
    if (!startDetached(program, args, paths.programDir()))
        throw platform::FileError(windowsName, QStringLiteral("Cannot start program"));
}

void ProgramUpdate::renewPcName()
{
    shell::LoginState& s = m_form.login;
    // A two-character name is read again from the workstation; an empty answer keeps the old one.
    if (s.pcname.size() < 3) {
        const QString name = m_form.workstation().computerName();
        if (!name.isEmpty())
            s.pcname = name;
    }
    // This also catches a three-character computer name. If the setting is empty, pcname becomes
    // empty and excluded() gives false.
    if (s.pcname.size() < 4)
        s.pcname = m_form.settings().value(platform::EditionKey::NoUpdatePcPrefix);
}

void ProgramUpdate::markLoggedOff(bool withLastlog)
{
    // The time is taken from the database's clock, not the workstation's.
    data::Query q(m_form.db(), withLastlog ? QStringLiteral("UPDATE users SET LoggedOn = 'N', lastlog = "
                                                            "CURRENT_TIMESTAMP WHERE `Name` = :name")
                                           : QStringLiteral("UPDATE users SET LoggedOn = 'N' WHERE `Name` = :name"));
    q.bind("name", m_form.login.UserName).execSql();
    audit(QStringLiteral("Operator logged off."), false);
}

void ProgramUpdate::CheckforUpdates1Click()
{
    // Reset before the exclusion test, so it happens on an excluded workstation as well.
    m_form.login.Nowlogged = 0;
    if (excluded())
        return;
    ui::Desktop& desktop = m_form.desktop();
    Panel2.show();
    Panel2.bringToFront();
    waitLine.show();
    doneLine.hide();
    okButton.hide();
    // Lets the panel be drawn before the writing starts, which keeps this thread busy.
    desktop.processMessages();

    writeAllSystemFiles();

    waitLine.hide();
    okButton.show();
    Panel2.hide();
    UpdateProg.show();
    UpdateProg.bringToFront();
    messageLine.setCaption(QStringLiteral("Checking server. Please wait ..."));
    desktop.processMessages();

    std::optional<Offer> offer = readOffer();
    // loadVerified comes last because it loads the whole program and may show a warning. A refused
    // offer therefore ends as "No updates are available." with the button disabled.
    if (offer && offer->newer && loadVerified(offer->row, NewProgram, false)) {
        messageLine.setCaption(offer->row.description + QStringLiteral(" is now available."));
        Button66.setEnabled(true);
    } else {
        messageLine.setCaption(QStringLiteral("No updates are available."));
        Button66.setEnabled(false);
    }
}

void ProgramUpdate::Button65Click()
{
    m_form.login.Nowlogged = 0;
    UpdateProg.hide();
}

void ProgramUpdate::Button69Click()
{
    m_form.login.Nowlogged = 0;
    Panel2.hide();
    m_form.desktop().processMessages();
}

void ProgramUpdate::Button66Click()
{
    shell::LoginState& s = m_form.login;
    s.Nowlogged = 0;
    markLoggedOff(false);
    // Set before the work begins, so a second click, even after a failed attempt, only logs off
    // and quits.
    if (!s.checkupdate) {
        s.checkupdate = true;
        if (!excluded()) {
            // The row is read and verified afresh, since it may have changed after the offer was
            // shown.
            std::optional<Offer> offer = readOffer();
            if (offer && offer->newer && loadVerified(offer->row, NewProgram, false)) {
                removeNewProgram(2000);
                writeNewProgram(offer->row);
                startUpdater(QStringLiteral("update1.exe"));
            }
        }
    }
    // Reached also when there was nothing to install, but not when a step above throws. It must
    // follow startUpdater, which passes on the id of this still running process.
    m_form.desktop().quit();
}

} // namespace app
