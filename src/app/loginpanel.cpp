/*
 * Builds the login screen and turns its key presses, clicks and edits into calls. The "Enter"
 * button and the Enter key in the password box meet in GoInClick, which only runs the `login`
 * callback; connecting and checking the password are left to whoever fills it. The box handlers
 * share the main window's login state and reset its `Nowlogged` to 0 on a key press or change. Two
 * files in the program folder are used: one is read for the last login name, the other is
 * rewritten with the chosen database and host.
 */
#include "app/loginpanel.h"

#include "platform/editionsettings.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

namespace app {

namespace {

bool isEnterKey(int key)
{
    // Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter; testing one alone
    // would leave the other without effect in both boxes.
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

const QString kDataSetFile = QStringLiteral("DataSet.Ini");
const QString kLastLogFile = QStringLiteral("lastlog.ini");

} // namespace

// Members are constructed in the order the header declares them, not in the order of this list, so
// `Login` and `DataBase` must stay declared before the controls that are built on them. The
// handlers bound at the end capture this, so the panel has to stay at one address for as long as
// its controls can raise events.
LoginPanel::LoginPanel(shell::TForm1& form)
    // Kept at its design size in the enlarged layouts: any screen over it covers it whole.
    : Login(form, QStringLiteral("Login"), shell::ScreenPanel::AtStart::Shown, shell::ScreenPanel::Enlarged::No)
    , Image6(Login, QStringLiteral("Image6"))
    , Label2604(Login, QStringLiteral("Label2604"))
    , Label2605(Login, QStringLiteral("Label2605"))
    , UserNameLabel(Login, QString())
    , UsersName1(Login, QStringLiteral("UsersName1"))
    , PasswordLabel(Login, QString())
    , Password(Login, QStringLiteral("Password"))
    , DataBase(Login, QString())
    , DataNameLabel(DataBase, QString())
    , DataName(DataBase, QStringLiteral("DataName"))
    , DataHostLabel(DataBase, QString())
    , DataHost(DataBase, QStringLiteral("DataHost"))
    , GoIn(Login, QStringLiteral("GoIn"))
    , ExitProg(Login, QStringLiteral("ExitProg"))
    , Button220(Login, QStringLiteral("Button220"))
    , Label1900(Login, QStringLiteral("Label1900"))
    , Label1904(Login, QStringLiteral("Label1904"))
    , Label1905(Login, QStringLiteral("Label1905"))
    , Label1906(Login, QStringLiteral("Label1906"))
    , ProgressBar1(Login, QStringLiteral("ProgressBar1"))
    , m_form(form)
{
    // A full-screen panel of the 800 x 600 design; the logo on the left, the
    // boxes in a column on the right.
    Login.setBounds(4, 8, 787, 495);

    Image6.setBounds(40, 40, 200, 200);
    Image6.setStretch(true);
    Label2604.setBounds(300, 40, 300, 32);
    Label2604.setCaption(QStringLiteral("VLM"));
    Label2604.setFontSize(20);
    Label2604.setBold(true);
    Label2605.setBounds(300, 76, 300, 24);
    Label2605.setCaption(QStringLiteral("INTRANET"));
    Label2605.setFontSize(14);

    UserNameLabel.setBounds(300, 134, 80, 16);
    UserNameLabel.setCaption(QStringLiteral("UserName"));
    UsersName1.setBounds(390, 130, 200, 22);
    PasswordLabel.setBounds(300, 166, 80, 16);
    PasswordLabel.setCaption(QStringLiteral("Password"));
    Password.setBounds(390, 162, 200, 22);
    Password.setPasswordChar(QLatin1Char('*'));

    DataBase.setBounds(300, 200, 290, 84);
    DataBase.setCaption(QStringLiteral("DataBase"));
    // The four controls built on `DataBase` are placed from its corner, not the panel's:
    // `DataName` at 90 lands at 300 + 90 = 390, in line with `UsersName1` and `Password`.
    DataNameLabel.setBounds(10, 24, 70, 16);
    DataNameLabel.setCaption(QStringLiteral("Database"));
    DataName.setBounds(90, 20, 190, 22);
    DataName.setItems({QStringLiteral("demo")});
    DataHostLabel.setBounds(10, 54, 70, 16);
    DataHostLabel.setCaption(QStringLiteral("Host"));
    DataHost.setBounds(90, 50, 190, 22);

    GoIn.setBounds(390, 300, 95, 28);
    GoIn.setCaption(QStringLiteral("Enter"));
    ExitProg.setBounds(495, 300, 95, 28);
    ExitProg.setCaption(QStringLiteral("Exit"));
    Button220.setBounds(600, 256, 80, 24);
    Button220.setCaption(QStringLiteral("Default"));
    Button220.hide();

    Label1900.setBounds(300, 344, 420, 16);
    Label1900.setFontColour(ui::colour::Red);
    Label1904.setBounds(300, 368, 300, 16);
    Label1904.setCaption(QStringLiteral("Loading.    Please wait :"));
    Label1904.setFontColour(ui::colour::Green);
    Label1904.hide();
    // Same place as `Label1904`: the two texts would overlap if both were shown at once.
    Label1905.setBounds(300, 368, 300, 16);
    Label1905.setCaption(QStringLiteral("Connecting : Please wait !"));
    Label1905.setFontColour(ui::colour::Red);
    Label1905.hide();
    Label1906.setBounds(300, 106, 300, 20);
    Label1906.setCaption(QStringLiteral("System Date Wrong !"));
    Label1906.setFontColour(ui::colour::Red);
    Label1906.setBold(true);
    Label1906.hide();
    ProgressBar1.setBounds(300, 392, 290, 16);
    ProgressBar1.hide();

    GoIn.onClick = [this] { GoInClick(); };
    ExitProg.onClick = [this] { ExitProgClick(); };
    UsersName1.onKeyDown = [this](int& key, ui::Shift shift) { UsersName1KeyDown(key, shift); };
    UsersName1.onDblClick = [this] { UsersName1DblClick(); };
    Password.onKeyDown = [this](int& key, ui::Shift shift) { PasswordKeyDown(key, shift); };
    DataName.onChange = [this] { DataNameChange(); };
    DataHost.onChange = [this] { DataHostChange(); };
    Button220.onClick = [this] { Button220Click(); };
}

void LoginPanel::GoInClick()
{
    // Calling an empty std::function throws std::bad_function_call, so a panel with nothing hooked
    // in must stop here.
    if (login)
        login();
}

void LoginPanel::UsersName1KeyDown(int& key, ui::Shift)
{
    m_form.login.Nowlogged = 0;
    if (isEnterKey(key)) {
        Password.setFocus();
        m_form.desktop().processMessages();
    }
}

void LoginPanel::UsersName1DblClick()
{
    const QString file = m_form.paths().inProgramFolder(kLastLogFile);
    if (!m_form.paths().exists(file))
        return;
    UsersName1.setText(platform::TextFile::read(m_form.paths(), file).line(1));
    Password.setFocus();
}

void LoginPanel::PasswordKeyDown(int& key, ui::Shift)
{
    m_form.login.Nowlogged = 0;
    // "Enter" is disabled while a press is under way and after a failed date
    // or clock check; the key must not get round that.
    if (isEnterKey(key) && GoIn.enabled()) {
        GoInClick();
        m_form.desktop().processMessages();
    }
}

void LoginPanel::DataNameChange()
{
    m_form.login.Nowlogged = 0;
    if (DataName.itemIndex() < 0) // typed, not picked from the list
        return;
    // Only two names preset a host; any other pick, such as "demo", leaves the host box as it was
    // and still shows "Default".
    const platform::EditionSettings& settings = m_form.settings();
    if (DataName.text() == QLatin1String("tarvik"))
        DataHost.setText(settings.value(platform::EditionKey::TarvikDbHost));
    else if (DataName.text() == QLatin1String("corvanta"))
        DataHost.setText(settings.value(platform::EditionKey::PublicDbHost));
    Button220.show();
}

void LoginPanel::DataHostChange()
{
    m_form.login.Nowlogged = 0;
    // No connection is made here: the label is up only for one run of the message loop, which
    // gives it the chance to be painted before it is hidden again.
    Label1905.show();
    m_form.desktop().processMessages();
    Button220.show();
    Label1905.hide();
    m_form.desktop().processMessages();
}

void LoginPanel::Button220Click()
{
    m_form.login.Nowlogged = 0;
    const QString file = m_form.paths().inProgramFolder(kDataSetFile);
    const platform::TextFile old = platform::TextFile::read(m_form.paths(), file); // missing: nothing is written
    platform::TextFile::write(m_form.paths(), file, {DataName.text(), DataHost.text(), old.line(3), old.line(4)});
    m_form.desktop().processMessages();
}

void LoginPanel::ExitProgClick()
{
    m_form.desktop().quit();
}

} // namespace app
