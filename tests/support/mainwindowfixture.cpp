/*
 * Prepares the program for tests on the headless desktop, with its files under root. MainWindow
 * builds the main window alone, and signIn() fills in the login state directly. StartedProgram
 * creates a whole program::Program, which LoginDbTest takes through the real login panel using
 * files and operator rows it has written. Both ways share the settings, paths and file writers of
 * MainWindowParts, and both switch off the seven-second timer. A database must be open before the
 * member screen is shown, and start() must have run before anything touches the program.
 */
#include "mainwindowfixture.h"

#include "app/login.h"
#include "app/loginpanel.h"
#include "data/password.h"
#include "members/memberscreen.h"
#include "program/sevensecondtick.h"
#include "shell/welcomepanel.h"
#include "signing/tform3.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <map>

namespace testsupport {

std::unique_ptr<program::MainWindow> MakeMainWindow(shell::Services services)
{
    return std::make_unique<program::MainWindow>(services);
}

namespace {

/** length characters of others, with listed at the given positions. */
QString rightsString(std::initializer_list<int> positions, int length, QChar listed, QChar others)
{
    // Positions count from 1 and must not exceed length. For positions 1 and 3 of 5, rightsWith
    // gives 10100 and rightsWithout gives 01011.
    QString s(length, others);
    for (int p : positions) {
        EXPECT_LE(p, length);
        s[p - 1] = listed;
    }
    return s;
}

} // namespace

QString rightsWith(std::initializer_list<int> positions, int length)
{
    return rightsString(positions, length, QLatin1Char('1'), QLatin1Char('0'));
}

QString rightsWithout(std::initializer_list<int> positions, int length)
{
    return rightsString(positions, length, QLatin1Char('0'), QLatin1Char('1'));
}

const QString& passwordHash(const QString& password)
{
    // Each password is hashed once per test process. Entries of a std::map do not move, so the
    // returned reference stays valid as more passwords are added.
    static std::map<QString, QString> hashes;
    auto it = hashes.find(password);
    if (it == hashes.end())
        it = hashes.emplace(password, data::password::hash(password)).first;
    return it->second;
}

// local() reads root, so root has to be constructed before paths. The program folder is only named
// here, not created.
MainWindowParts::MainWindowParts(const QString& editionIni, const QString& programFolder)
    : settings(platform::EditionSettings::parse(editionIni))
    , paths(root.path(), local(programFolder))
{
}

QString MainWindowParts::local(const QString& relative) const
{
    return relative.isEmpty() ? root.path() : root.path() + QLatin1Char('/') + relative;
}

void MainWindowParts::setProgramFolder(const QString& relative)
{
    QDir().mkpath(local(relative));
    // The paths are replaced as a whole, so this has to come before the program that is to use
    // them is built.
    paths = platform::Paths(root.path(), local(relative));
}

void MainWindowParts::writeFile(const QString& relative, const QStringList& lines)
{
    const QString path = local(relative);
    // A failed ASSERT_TRUE leaves only this function; the caller carries on with the failure
    // recorded.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    for (const QString& l : lines)
        f.write((l + QStringLiteral("\r\n")).toUtf8());
}

void MainWindowParts::writePicture(const QString& relative, const QColor& colour, const QSize& size)
{
    const QString path = local(relative);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    // The format is given outright, so the file is a BMP whatever its extension.
    ASSERT_TRUE(img.save(path, "BMP")) << path.toStdString();
}

void MainWindowParts::writeGlyphs(const QString& folder)
{
    // The names come from the welcome panel's own list, so a launcher added there gets its glyph
    // file too.
    for (const shell::WelcomePanel::Launcher& l : shell::WelcomePanel::launchers())
        writeBitmap(folder + QLatin1Char('/') + QString::fromLatin1(l.glyph));
}

void MainWindowParts::writeLoginFiles(const QString& folder, const QString& mac, const QString& printerOn)
{
    writeFile(folder + QStringLiteral("/vlm2.ini"), {mac});
    // Eight different texts, so that each line can be recognised wherever it turns up.
    writeFile(folder + QStringLiteral("/Rec.Ini"), {"H1", "H2", "H3", "H4", "F1", "F2", "F3", "F4"});
    writeFile(folder + QStringLiteral("/vlm4.ini"), {printerOn});
    writeGlyphs(folder);
}

// settings and paths belong to the base class and so exist before form is built. signatureWindow
// refers to the object m_signatureWindow owns, so the pointer must be initialised first.
MainWindow::MainWindow(const QString& editionIni, const QString& programFolder)
    : MainWindowParts(editionIni, programFolder)
    , form(services(desktop))
    , m_signatureWindow(std::make_unique<signing::TForm3>(desktop))
    , signatureWindow(*m_signatureWindow)
{
    QDir().mkpath(paths.programDir());
    form.joinSignatureWindow(signatureWindow);
    form.setTuneDevice(tunes);
    // A test that sets the fake clock years ahead would otherwise run every
    // seven-second tick of the gap; the tests of the tick start it themselves.
    form.sevenSecondTick->Timer2.setEnabled(false);
}

// Defaulted here, where signing::TForm3 is a complete type, as deleting it through the unique_ptr
// requires.
MainWindow::~MainWindow() = default;

QString MainWindow::loginNameOf(const QString& name)
{
    // The first letter of the first word and the whole last word, in lower case: "Test Van
    // Operator" gives "toperator". A single word gets a 1 instead, so "Test" gives "test1".
    const QStringList words = name.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() < 2)
        return name.toLower() + QLatin1Char('1');
    return words.front().left(1) + words.back();
}

void MainWindow::signIn(const data::ConnectionParams& database, const QString& name, const QString& branch,
                        const QString& loginName)
{
    // No password is checked and no operator row is looked up here; the state is simply written
    // into the form.
    form.db().open(database);
    form.Login->UsersName1.setText(loginName.isEmpty() ? loginNameOf(name) : loginName);
    shell::LoginState& s = form.login;
    s.UserName = name;
    s.UserBranch = branch;
    s.UserLock = QStringLiteral("1");
    s.mymac = kWorkstationId;
    // Every right is granted. A test of a missing right replaces this string afterwards, for
    // instance with one from rightsWithout().
    s.SecureString = QString(app::rights::Count, QLatin1Char('1'));
}

void MainWindow::showMemberScreen()
{
    // The code lists are read through form.db(), so signIn() or another open() has to come first.
    form.Members->loadCodeLists(form.db());
    form.get<ui::Panel>("Login").hide();
    form.Members->Members.show();
    form.Members->Members.bringToFront();
}

void StartedProgram::start(const QString& programFolder, const QDateTime& now, int displayPpi)
{
    program.reset(); // one main window at a time, as in the program
    setProgramFolder(programFolder);
    // The clock is set, not advanced, so the jump runs no timers, and the new program already sees
    // this time while it is being built.
    desktop.fakeClock().set(now);
    program = std::make_unique<program::Program>(services(desktop), displayPpi);
    program->mainWindow().setTuneDevice(tunes);
    program->mainWindow().sevenSecondTick->Timer2.setEnabled(false); // as in MainWindow
}

QString StartedProgram::top() const
{
    ui::Panel* p = program->mainWindow().topPanel();
    return p ? p->name() : QStringLiteral("(none)");
}

QString LoginDbTest::serverSettings(const QString& extra) const
{
    const data::ConnectionParams server = params();
    // Every line ends in a newline, so extra can follow directly as further whole lines. The
    // database name is left out; startOnTestDatabase() enters it in the login panel.
    return QStringLiteral("DbUser=%1\nDbPassword=%2\nDbSocket=%3\n").arg(server.user, server.password, server.unixSocket)
           + extra;
}

void LoginDbTest::startOnTestDatabase(const QString& folder, const QDateTime& serverNow, const QString& fileMac,
                                      const QString& printerOn)
{
    // The files are written before start(), so they are in place while the program is being
    // created.
    writeLoginFiles(folder, fileMac, printerOn);
    start(folder, serverNow);
    login().DataName.setText(testDatabaseName());
    login().DataHost.setText(QString());
    // The login keeps its session open on the same server; on the test's
    // server time, what it writes and compares is the same on every run.
    form().db().open(app::loginConnectionParams(QString(), login().DataName.text(), settings));
    // This setting belongs to the database session, so it must follow open() and would be lost
    // with a new connection. It takes whole seconds since 1970.
    form().db().exec(QStringLiteral("SET timestamp = %1").arg(serverNow.toSecsSinceEpoch()));
}

qint64 LoginDbTest::addOperator(const QString& code, const QString& name, const QString& password,
                                const QString& rights, const QString& branch, const QDateTime& expire,
                                std::initializer_list<Cell> more)
{
    std::vector<Cell> cells{{"Code", code},     {"Name", name},     {"PassW", passwordHash(password)},
                            {"LidNo", rights}, {"Branch", branch}, {"Expire", expire}};
    // The cells of more are added to the six above and do not replace them, so they should name
    // other columns.
    cells.insert(cells.end(), more.begin(), more.end());
    return insertAll(QStringLiteral("users"), cells);
}

void LoginDbTest::logIn(const QString& name, const QString& password)
{
    // Goes through the panel's own fields and button, as an operator would. The password is given
    // in plain text, while addOperator() stores its hash.
    login().UsersName1.setText(name);
    login().Password.setText(password);
    login().GoIn.click();
}

} // namespace testsupport
