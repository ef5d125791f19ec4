/*
 * Runs the program's three update routes, leaving through the welcome panel, the menu's check for
 * updates and the Update button, against a database and a temporary program folder. Update rows
 * are signed with a key pair made for the run, whose public half goes into the edition settings of
 * the window. A click then reads the rows, checks signature, name and version, writes files and
 * hands over to an updater, whose start is recorded instead of carried out. Results are read back
 * from the audit log, the folder, the messages shown and the recorded starts.
 */
#include "app/programupdate.h"

#include "app/logoff.h"
#include "app/programversion.h"
#include "app/updaterows.h"
#include "app/updatesignature.h"
#include "platform/editionsettings.h"
#include "platform/paths.h"
#include "shell/pleasewait.h"
#include "shell/tform1.h"
#include "shell/welcomepanel.h"
#include "support/dbfixture.h"
#include "support/fakeworkstation.h"
#include "support/headlessdesktop.h"
#include "support/mainwindowfixture.h"
#include "ui/ui.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace {

namespace sig = app::updatesignature;

// Generated once per run. The settings and the signed rows must use the same pair, or each row
// would be refused.
const sig::KeyPair& publisher()
{
    static const sig::KeyPair k = sig::generate();
    return k;
}

const QString kCaption = QStringLiteral("VLM - INTRANET   Ver : 1.8.1.5") + QString(8, QLatin1Char(' ')) +
                         QStringLiteral("0A-1B-2C-3D-4E-5F");

// One recorded updater start. The third argument of the callback is dropped.
struct Started
{
    QString program;
    QStringList args;
};

/**
 * The main window after "Ann Lee" has logged in at the workstation
 * "TESTPC", in the program folder "c:\brannock", with the updaters
 * installed there and the publisher's key in the edition settings.
 */
class ProgramUpdateTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base set-up does not stop this function by itself, hence the
        // check before the database is used.
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        // The operator begins as logged on, so that the change to "N" can be seen after logging
        // off.
        insert("users", {{"Name", "Ann Lee"}, {"Code", "annl"}, {"LoggedOn", "Y"}});
        make(QStringLiteral("UpdatePublicKey=%1\nNoUpdatePcPrefix=%2\n").arg(publisher().publicKey, prefix));
    }

    // Builds the window afresh, and a test may call it again with other settings. The old window
    // is destroyed before the settings it was made with are replaced, and the folder is created
    // before the two updaters are written into it.
    void make(const QString& editionIni)
    {
        form.reset();
        settings = platform::EditionSettings::parse(editionIni);
        QDir().mkpath(local(QString()));
        form = testsupport::MakeMainWindow(shell::Services{desktop, paths, settings, workstation});
        form->db().open(params());
        form->setCaption(kCaption);
        form->login.UserName = QStringLiteral("Ann Lee");
        form->login.mymac = QStringLiteral("0A-1B-2C-3D-4E-5F");
        // Deliberately different from the workstation's name "TESTPC", so a test can see that
        // leaving the program fills in the real one.
        form->login.pcname = QStringLiteral("aa");
        // This number ends up in the audit rows about updates; the log-off rows have no member.
        form->member.CurrentMem = QStringLiteral("00001234");
        // Replaces the real process start. Returning true reports success, so the code under test
        // carries on as if the updater were running.
        form->update->startDetached = [this](const QString& program, const QStringList& args, const QString&) {
            started.push_back({program, args});
            return true;
        };
        // Both updaters are needed: the Update button starts update1.exe and leaving the program
        // starts u1.exe.
        writeFile(QStringLiteral("update1.exe"), "updater");
        writeFile(QStringLiteral("u1.exe"), "updater");
    }

    QString local(const QString& name) const { return root.path() + QStringLiteral("/c/brannock/") + name; }
    // Replaces earlier content. The file is closed, and so flushed, when the local object goes out
    // of scope.
    void writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile f(local(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // The marker text keeps an absent file apart from an empty one, so a test can state directly
    // that nothing was written.
    QByteArray readFile(const QString& name)
    {
        QFile f(local(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }

    /**
     * An update row as the publishing command stores it, published for
     * version and signed for fileName; tampered: its bytes changed after
     * signing.
     */
    void addRow(const char* kind, const QString& description, const QByteArray& bytes, bool tampered,
                const QString& version, const QString& fileName)
    {
        app::updaterows::Row row;
        row.kind = QString::fromLatin1(kind);
        row.description = description;
        row.version = version;
        // The signature below covers the bytes as given, so the extra "!" in the stored bytes
        // makes the two disagree.
        row.bytes = tampered ? bytes + "!" : bytes;
        // The file name is signed but is not set in the row. The program has to supply it when it
        // checks: the description for a system file, new1.exe for a program.
        row.signature = sig::sign(publisher().secretKey, {row.kind, description, version, fileName, bytes});
        app::updaterows::Store(db(), row);
    }
    /** A system file published with the running program's version (or the one given). */
    void addSystemFile(const QString& name, const QByteArray& bytes, bool tampered = false,
                       const QString& version = QStringLiteral("1.8.1.5"))
    {
        // The description serves as the file name too, which is why it is passed twice.
        addRow(app::updaterows::SystemFile, name, bytes, tampered, version, name);
    }
    void addProgram(const QString& description, bool tampered = false)
    {
        addRow(app::updaterows::SystemUpdate, description, "new program " + description.toLatin1(), tampered,
               app::ProgramVersion::fromText(description).toString(), QStringLiteral("new1.exe"));
    }

    // Gives "description | member" for each row in tranid order, so a test can compare the whole
    // log, order included. A row without a member ends in "| ".
    QStringList audit()
    {
        data::Query q(db(), QStringLiteral("SELECT `Description`, `Member`, `User` FROM accesslog ORDER BY tranid"));
        q.open();
        QStringList rows;
        for (; !q.eof(); q.next())
            rows << q.field("Description").asString() + QStringLiteral(" | ") + q.field("Member").asString();
        return rows;
    }
    // Adds " lastlog" when that column is filled, which separates the two ways of logging off:
    // leaving gives "N lastlog", the Update button gives "N".
    QString loggedOn()
    {
        data::Query q(db(), QStringLiteral("SELECT LoggedOn, lastlog FROM users WHERE `Name` = 'Ann Lee'"));
        q.open();
        return q.field("LoggedOn").asString() + (q.field("lastlog").isNull() ? "" : " lastlog");
    }

    void exitClick() { form->Welcome->BitBtn11.click(); }
    void check() { form->get<ui::MenuItem>(QStringLiteral("CheckforUpdates1")).click(); }

    QString prefix = QStringLiteral("WS-NOUPD");
    // Order matters from here on: paths is built from root and so comes after it, and form is
    // declared after the objects it was made with, so it is destroyed before them.
    QTemporaryDir root;
    testsupport::HeadlessDesktop desktop;
    platform::EditionSettings settings;
    testsupport::FakeWorkstation workstation{QStringLiteral("0A-1B-2C-3D-4E-5F"), QStringLiteral("TESTPC")};
    platform::Paths paths{root.path(), root.path() + QStringLiteral("/c/brannock")};
    std::unique_ptr<program::MainWindow> form;
    std::vector<Started> started;
};

TEST_F(ProgramUpdateTest, ExitWithTheSystemFilesInstalledAndNoNewerProgramOnlyLogsOff)
{
    writeFile(QStringLiteral("borlndmm.dll"), "runtime");
    addSystemFile(QStringLiteral("help.dat"), "help");
    addProgram(QStringLiteral("Ver 1.8.1.4"));
    exitClick();
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    EXPECT_EQ(audit(), QStringList({"Operator logged off. | ", "No System update 1815 - 1814 | 00001234"}));
    EXPECT_EQ(readFile("help.dat"), "(missing)");
    EXPECT_EQ(loggedOn(), "N lastlog");
    EXPECT_EQ(form->login.pcname, "TESTPC");
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(desktop.quitRequested());
}

TEST_F(ProgramUpdateTest, ExitWithoutTheRuntimeWritesOnlyTheMissingFiles)
{
    // Upper case on purpose: the file must be recognised as help.dat whatever its letter case, and
    // kept rather than replaced.
    writeFile(QStringLiteral("HELP.DAT"), "kept");
    addSystemFile(QStringLiteral("help.dat"), "new help");
    addSystemFile(QStringLiteral("logo.bmp"), "logo");
    // The same version as the running one, which is not newer, so the log ends with "1815 - 1815"
    // and no transfer.
    addProgram(QStringLiteral("Ver 1.8.1.5"));
    exitClick();
    EXPECT_EQ(readFile("HELP.DAT"), "kept");
    EXPECT_EQ(readFile("logo.bmp"), "logo");
    EXPECT_EQ(audit(), QStringList({"Operator logged off. | ",
                                    "System file transferred : c:\\brannock\\logo.bmp | 00001234",
                                    "No System update 1815 - 1815 | 00001234"}));
    EXPECT_TRUE(desktop.quitRequested());
}

TEST_F(ProgramUpdateTest, ExitWithANewerProgramHandsOverToTheUpdater)
{
    writeFile(QStringLiteral("borlndmm.dll"), "runtime");
    // Left over from an earlier attempt; the new bytes must replace it.
    writeFile(QStringLiteral("new1.exe"), "stale");
    addSystemFile(QStringLiteral("logo.bmp"), "logo");
    addProgram(QStringLiteral("Ver 1.8.1.6"));
    exitClick();
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    EXPECT_EQ(readFile("new1.exe"), "new program Ver 1.8.1.6");
    EXPECT_EQ(readFile("logo.bmp"), "logo") << "missing files come along whether or not the runtime is there";
    // The order is part of the check: log-off first, then the program itself, then the system
    // files that were absent.
    EXPECT_EQ(audit(), QStringList({"Operator logged off. | ",
                                    "System update, file transfer started 1815 - 1816 | 00001234",
                                    "System update, file transfer finished | 00001234",
                                    "System file transferred : c:\\brannock\\logo.bmp | 00001234"}));
    EXPECT_EQ(form->PleaseWait->Edit818.text(), "1815 - 1816");
    EXPECT_TRUE(form->PleaseWait->Edit818.visible());
    EXPECT_TRUE(form->login.tryupdate);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].program, local("u1.exe"));
    // The first four arguments are skipped here; the pair that follows tells the updater where the
    // new program lies.
    EXPECT_EQ(started[0].args.mid(4), QStringList({"--new", local("new1.exe")}));
    EXPECT_TRUE(desktop.quitRequested());
}

TEST_F(ProgramUpdateTest, ExitWithoutAnUpdateRowLogsOffAndFetchesMissingFiles)
{
    addSystemFile(QStringLiteral("logo.bmp"), "logo");
    exitClick();
    // Without a program row there is nothing to compare, so no "No System update" line is written,
    // yet absent system files are still fetched.
    EXPECT_EQ(audit(), QStringList({"Operator logged off. | ",
                                    "System file transferred : c:\\brannock\\logo.bmp | 00001234"}));
    EXPECT_TRUE(desktop.quitRequested());
}

TEST_F(ProgramUpdateTest, AnExcludedWorkstationOnlyLogsOff)
{
    // The name begins with the excluded prefix "WS-NOUPD" and goes on after it, so the test covers
    // a match on the beginning and not on the whole name. It is assigned into the object the
    // window was made with.
    workstation = testsupport::FakeWorkstation(QStringLiteral("0A-1B-2C-3D-4E-5F"), QStringLiteral("WS-NOUPD-7"));
    addSystemFile(QStringLiteral("logo.bmp"), "logo");
    addProgram(QStringLiteral("Ver 1.8.1.6"));
    exitClick();
    EXPECT_EQ(audit(), QStringList({"Operator logged off. | "}));
    EXPECT_EQ(readFile("logo.bmp"), "(missing)");
    EXPECT_EQ(readFile("new1.exe"), "(missing)");
    EXPECT_TRUE(desktop.quitRequested());

    // Check for Updates does nothing there; Update logs off and ends.
    form->login.pcname = QStringLiteral("WS-NOUPD-7");
    check();
    EXPECT_FALSE(form->update->Panel2.visible());
    EXPECT_FALSE(form->update->UpdateProg.visible());
    // The check left the panel hidden, so the button is enabled and shown by hand to prove that
    // the click itself refuses to fetch or start anything here.
    form->update->Button66.setEnabled(true);
    form->update->UpdateProg.show();
    form->update->Button66.click();
    EXPECT_EQ(readFile("new1.exe"), "(missing)");
    EXPECT_TRUE(started.empty());
}

TEST_F(ProgramUpdateTest, CheckForUpdatesWithNoSystemFilesStillReportsTheProgram)
{
    check();
    EXPECT_EQ(form->update->messageLine.caption(), "No updates are available.");
    EXPECT_FALSE(form->update->Button66.enabled());
    EXPECT_TRUE(form->update->UpdateProg.visible());
    EXPECT_FALSE(form->update->Panel2.visible());

    // The same window is checked a second time, so the message and the button must follow the new
    // row and not keep the first answer.
    addProgram(QStringLiteral("Ver 1.8.1.6"));
    check();
    EXPECT_EQ(form->update->messageLine.caption(), "Ver 1.8.1.6 is now available.");
    EXPECT_TRUE(form->update->Button66.enabled());
    EXPECT_TRUE(audit().isEmpty());
}

// Unlike leaving the program, which keeps a file that is already there, this route overwrites
// help.dat. It also leaves no audit row for the files it writes.
TEST_F(ProgramUpdateTest, CheckForUpdatesRewritesEverySystemFile)
{
    writeFile(QStringLiteral("help.dat"), "old help");
    addSystemFile(QStringLiteral("help.dat"), "new help");
    addSystemFile(QStringLiteral("logo.bmp"), "logo");
    check();
    EXPECT_EQ(readFile("help.dat"), "new help");
    EXPECT_EQ(readFile("logo.bmp"), "logo");
    EXPECT_TRUE(audit().isEmpty());
}

TEST_F(ProgramUpdateTest, UpdatePressedTwiceTakesTheUpdateOnce)
{
    addProgram(QStringLiteral("Ver 1.8.1.6"));
    check();
    form->update->Button66.click();
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    EXPECT_EQ(readFile("new1.exe"), "new program Ver 1.8.1.6");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].program, local("update1.exe"));
    // No " lastlog" here: this route marks the operator as logged off without filling that column.
    EXPECT_EQ(loggedOn(), "N");
    EXPECT_TRUE(desktop.quitRequested());

    // With the first copy removed, a second fetch would show up as a new file. The second click
    // still logs off, which is why the log holds that line twice, but it starts no further
    // updater.
    QFile::remove(local("new1.exe"));
    form->update->Button66.click();
    EXPECT_EQ(readFile("new1.exe"), "(missing)");
    EXPECT_EQ(started.size(), 1u);
    EXPECT_EQ(audit(), QStringList({"Operator logged off. | ", "Operator logged off. | "}));
}

TEST_F(ProgramUpdateTest, ASignedUpdateIsTakenAndATamperedOneRefused)
{
    addSystemFile(QStringLiteral("good.dll"), "good");
    addSystemFile(QStringLiteral("bad.dll"), "bad", true);
    // Its signature is valid, so the refusal has to come from the name. Followed as a path from
    // the program folder it would land one level up, which is the place checked below.
    addSystemFile(QStringLiteral("..\\outside.dll"), "signed, but a path");
    addProgram(QStringLiteral("Ver 1.8.1.6"), true);
    exitClick();
    EXPECT_EQ(readFile("good.dll"), "good");
    EXPECT_EQ(readFile("bad.dll"), "(missing)");
    EXPECT_FALSE(QFile::exists(root.path() + "/c/outside.dll"));
    EXPECT_EQ(readFile("new1.exe"), "(missing)");
    EXPECT_TRUE(started.empty());
    const QStringList rows = audit();
    EXPECT_TRUE(rows.contains("System file transferred : c:\\brannock\\good.dll | 00001234"));
    EXPECT_TRUE(rows.contains("System file refused : bad.dll : it does not carry a valid signature of the "
                              "publisher | 00001234"));
    EXPECT_TRUE(rows.contains("System file refused : ..\\outside.dll : its name is not a plain file name | 00001234"));
    EXPECT_TRUE(rows.contains("System update refused : Ver 1.8.1.6 : it does not carry a valid signature of the "
                              "publisher | 00001234"));
    // The signature is checked before the transfer is announced, so a refused program leaves its
    // refusal in the log and no start line.
    EXPECT_FALSE(rows.join('\n').contains("transfer started"));
    // One warning for each refusal: bad.dll, the path name and the program. The good file is
    // installed in spite of them.
    EXPECT_EQ(desktop.messagesOf(ui::MessageKind::Warning).size(), 3u);
    EXPECT_TRUE(desktop.quitRequested());
}

TEST_F(ProgramUpdateTest, ASystemFileOfAnOlderReleaseIsRefusedAndNoSignatureMovesAVersionOrAName)
{
    struct Case
    {
        const char* name;
        const char* publishedFor;
        const char* signedVersion; // what the signature covers, when the row says otherwise
        const char* signedName;
        const char* refusal;       // nullptr: written
    };
    const Case cases[] = {
        {"older.dll", "1.8.1.4", nullptr, nullptr, "it is for version 1.8.1.4, older than this program's 1.8.1.5"},
        {"same.dll", "1.8.1.5", nullptr, nullptr, nullptr},
        {"newer.dll", "1.8.2", nullptr, nullptr, nullptr},
        // An older file whose row was given a newer version after signing.
        {"raised.dll", "1.8.1.9", "1.8.1.4", nullptr, "it does not carry a valid signature of the publisher"},
        // A file signed for another name, stored under this one.
        {"renamed.dll", "1.8.1.5", nullptr, "other.dll", "it does not carry a valid signature of the publisher"},
        {"unversioned.dll", "", nullptr, nullptr, "it carries no program version"},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        app::updaterows::Row row;
        row.kind = QString::fromLatin1(app::updaterows::SystemFile);
        row.description = name;
        row.version = QString::fromLatin1(c.publishedFor);
        row.bytes = "bytes of " + QByteArray(c.name);
        // Signed by hand and not through the fixture's helper, because the signed version or name
        // may differ from what the row stores.
        row.signature = sig::sign(publisher().secretKey,
                                  {row.kind, name, c.signedVersion ? QString::fromLatin1(c.signedVersion) : row.version,
                                   c.signedName ? QString::fromLatin1(c.signedName) : name, row.bytes});
        app::updaterows::Store(db(), row);
    }
    check();
    const QStringList rows = audit();
    for (const Case& c : cases) {
        if (c.refusal) {
            EXPECT_EQ(readFile(QString::fromLatin1(c.name)), "(missing)") << c.name;
            // The text ends in an empty member: a refusal on the menu route is logged without the
            // member number that the leaving route adds. The list is searched for the whole row,
            // so a longer one would not match.
            EXPECT_TRUE(rows.contains(QStringLiteral("System file refused : %1 : %2 | ")
                                          .arg(QLatin1String(c.name), QLatin1String(c.refusal))))
                << c.name << "\n" << rows.join('\n').toStdString();
        } else {
            EXPECT_EQ(readFile(QString::fromLatin1(c.name)), "bytes of " + QByteArray(c.name)) << c.name;
        }
    }
    const auto warnings = desktop.messagesOf(ui::MessageKind::Warning);
    ASSERT_FALSE(warnings.empty());
    // The first warning belongs to the first case, and its text repeats the reason that went into
    // the log.
    EXPECT_EQ(warnings.front().text, "The system file \"older.dll\" was not installed: it is for version 1.8.1.4, "
                                     "older than this program's 1.8.1.5.");
}

TEST_F(ProgramUpdateTest, WithoutThePublishersKeyNothingIsInstalled)
{
    // Empty settings leave the window without a public key. Both rows are properly signed, but
    // nothing can confirm it, so each is refused with a warning and the newer program is not
    // offered.
    make(QString());
    addSystemFile(QStringLiteral("good.dll"), "good");
    addProgram(QStringLiteral("Ver 1.8.1.6"));
    check();
    EXPECT_EQ(readFile("good.dll"), "(missing)");
    EXPECT_EQ(form->update->messageLine.caption(), "No updates are available.");
    EXPECT_FALSE(form->update->Button66.enabled());
    EXPECT_EQ(desktop.messagesOf(ui::MessageKind::Warning).size(), 2u);
}

TEST_F(ProgramUpdateTest, AVersionWithMoreThanFourDigitsIsNotOfferedItself)
{
    form->setCaption(QStringLiteral("VLM - INTRANET   Ver : 1.8.1.10"));
    addProgram(QStringLiteral("Ver 1.8.1.10"));
    check();
    EXPECT_EQ(form->update->messageLine.caption(), "No updates are available.");
    writeFile(QStringLiteral("borlndmm.dll"), "runtime");
    exitClick();
    EXPECT_EQ(audit(), QStringList({"Operator logged off. | ", "No System update 1811 - 18110 | 00001234"}));
    EXPECT_EQ(readFile("new1.exe"), "(missing)");
}

} // namespace
