#pragma once
// The main window of tests, built from its parts without a display: a
// temporary drive root with a program folder, the edition settings, a fake
// workstation and a desktop. Either the window with every screen made (the
// composition root's constructor, no start-up) or the program as its entry
// starts it.
//
//     class MenuTest : public testing::Test, protected testsupport::MainWindow {};
//     class LoginTest : public testsupport::LoginDbTest {};

#include "app/loginpanel.h"
#include "app/rights.h"
#include "program/program.h"
#include "platform/editionsettings.h"
#include "platform/paths.h"
#include "shell/tform1.h"
#include "support/dbfixture.h"
#include "support/fakeworkstation.h"
#include "support/headlessdesktop.h"
#include "support/recordingtunedevice.h"

#include <QColor>
#include <QSize>
#include <QTemporaryDir>

#include <initializer_list>
#include <memory>

namespace signing {
class TForm3;
}

namespace testsupport {

/** The window with every screen made, as the program makes it, for a test that builds the window itself. */
std::unique_ptr<program::MainWindow> MakeMainWindow(shell::Services services);

/** The program folder of the default edition, under the drive root. */
inline const QString kProgramFolder = QStringLiteral("c/brannock");

/** A rights string of this length granting exactly the given positions (1 to length). */
QString rightsWith(std::initializer_list<int> positions, int length = app::rights::Count);

/** A rights string of this length granting everything but the given positions. */
QString rightsWithout(std::initializer_list<int> positions, int length = app::rights::Count);

/** The stored hash of a password, made once per password: hashing is slow on purpose. */
const QString& passwordHash(const QString& password);

/**
 * What the main window is built from, desktop aside: the drive root, the
 * program folder under it, the edition settings and the workstation.
 */
class MainWindowParts
{
public:
    /** What the main window is built from: these edition settings ("Key=value" lines) and the program in programFolder under the root. */
    explicit MainWindowParts(const QString& editionIni = {}, const QString& programFolder = kProgramFolder);

    /** The local path of a file or folder under the drive root ("c/dnm/m.bmp"). */
    QString local(const QString& relative) const;
    /** Moves the program to the local folder under the drive root (making it). */
    void setProgramFolder(const QString& relative);

    /** Writes a file under the drive root, making its folder; lines end in CR LF. */
    void writeFile(const QString& relative, const QStringList& lines);
    /** A small placeholder bitmap (where only its presence matters). */
    void writeBitmap(const QString& relative) { writeFile(relative, {QStringLiteral("BM")}); }
    /** A real bitmap of one colour, for code that decodes it. */
    void writePicture(const QString& relative, const QColor& colour, const QSize& size = QSize(32, 16));
    /** The glyph bitmaps the Welcome panel loads, in the folder under the root. */
    void writeGlyphs(const QString& folder = kProgramFolder);
    /**
     * Every file a login reads from the program folder: the workstation id
     * file holding mac, the receipt header and footer lines, the printer
     * switch ("Y" or "N") and the glyphs.
     */
    void writeLoginFiles(const QString& folder, const QString& mac, const QString& printerOn);

    /** The services the main window is made with. */
    shell::Services services(ui::Desktop& desktop) { return {desktop, paths, settings, workstation}; }

    QTemporaryDir root;
    platform::EditionSettings settings;
    FakeWorkstation workstation;
    platform::Paths paths;
};

/**
 * The main window made by its own constructor on the headless desktop, its
 * program folder in place: no start-up runs.
 */
class MainWindow : public MainWindowParts
{
public:
    explicit MainWindow(const QString& editionIni = {}, const QString& programFolder = kProgramFolder);
    ~MainWindow();

    /**
     * The database session and login state of an operator at work, as a
     * login leaves them: this name and branch, the login name typed on the
     * login panel (loginNameOf(name) when none is given), the workstation id
     * kWorkstationId, every right and the branch lock on.
     */
    void signIn(const data::ConnectionParams& database, const QString& name, const QString& branch,
                const QString& loginName = {});

    /**
     * The login name an operator of this name is given, never the name
     * itself: the initial and the surname in lower case ("Anna Botha" gives
     * "abotha"), a one-word name with a digit after it ("ann" gives "ann1").
     */
    static QString loginNameOf(const QString& name);

    /**
     * The member screen in front with its code lists filled, the login panel
     * hidden: where an operator stands after login opens "Members".
     */
    void showMemberScreen();

    /** The workstation id signIn() gives the session. */
    static inline const QString kWorkstationId = QStringLiteral("AA-BB-CC-DD-EE-FF");

    HeadlessDesktop desktop;
    /** The window's tune output: tests never sound a tune. */
    RecordingTuneDevice tunes{desktop.fakeClock()};
    program::MainWindow form;

private:
    std::unique_ptr<signing::TForm3> m_signatureWindow;

public:
    /**
     * The signature window, hidden, joined to the main window as the program
     * joins them (no pad attached). Only declared here: a test that uses it
     * includes "signing/tform3.h", so the tests of the folders below signing
     * are not compiled against it.
     */
    signing::TForm3& signatureWindow;
};

/** The program started as its entry starts it, on the headless desktop. */
class StartedProgram : public MainWindowParts
{
public:
    using MainWindowParts::MainWindowParts;

    /** Starts the program installed in the local folder under the root, at this time on the fake clock. */
    void start(const QString& programFolder, const QDateTime& now, int displayPpi = 96);

    program::MainWindow& form() { return program->mainWindow(); }
    app::LoginPanel& login() { return *form().Login; }
    /** The name of the panel on top, or "(none)". */
    QString top() const;
    /** A control of the main window by name. */
    template <class T = ui::Control>
    T& control(const char* name)
    {
        return form().get<T>(QString::fromLatin1(name));
    }

    HeadlessDesktop desktop;
    /** The program's tune output: tests never sound a tune. */
    RecordingTuneDevice tunes{desktop.fakeClock()};
    std::unique_ptr<program::Program> program;
};

/**
 * The program started on this test program's database: its edition settings
 * reach the test server, the login boxes name the test database, and the
 * login's own session runs on the server time of the test.
 */
class LoginDbTest : public DbTest, public StartedProgram
{
protected:
    /** Edition settings that reach the test server (user, password, socket), followed by the extra lines. */
    QString serverSettings(const QString& extra = {}) const;

    /**
     * Installs the login files in the folder (see writeLoginFiles), starts
     * the program there at serverNow and opens the login's session on the
     * test database with the server's time set to serverNow.
     */
    void startOnTestDatabase(const QString& folder, const QDateTime& serverNow, const QString& fileMac,
                             const QString& printerOn);

    /**
     * Adds an operator who can log in with this password (stored hashed),
     * holding these rights at this branch until expire; more: other columns
     * of the row. Returns the row's key.
     */
    qint64 addOperator(const QString& code, const QString& name, const QString& password, const QString& rights,
                       const QString& branch, const QDateTime& expire, std::initializer_list<Cell> more = {});

    /** Types the name and password into the login panel and presses Enter. */
    void logIn(const QString& name, const QString& password);
};

} // namespace testsupport
