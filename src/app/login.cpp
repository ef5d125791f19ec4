#include "app/login.h"

#include "app/appscreen.h"
#include "app/displaylayout.h"
#include "app/loginpanel.h"
#include "app/rights.h"
#include "data/auditrow.h"
#include "data/codegroup.h"
#include "data/data.h"
#include "data/installrow.h"
#include "data/password.h"
#include "data/wrongpasswords.h"
#include "platform/editionsettings.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "platform/tunedevice.h"
#include "platform/workstation.h"
#include "shell/menubar.h"
#include "shell/navigation.h"
#include "shell/tform1.h"
#include "shell/welcomepanel.h"
#include "ui/desktop.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <exception>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

namespace app {

namespace {

using platform::EditionKey;

const QString kWorkstationIdFile = QStringLiteral("vlm2.ini");
const QString kReceiptLinesFile = QStringLiteral("Rec.Ini");
const QString kSearchMaskFile = QStringLiteral("vlm4.ini");
const QString kReportsFolder = QStringLiteral("c:\\reports");
const QString kTimeCheckMac = QStringLiteral("00-00-00-00-00-00");
// The one answer to a name that matches no operator, a wrong password and a
// disabled operator's wrong password: nothing in it tells which.
const QString kLoginRefused = QStringLiteral("Password Wrong");
// The one value of DbPlainNetwork that lets a server on another host be reached without TLS: a site says it in so
// many words, not with a "Y" left over from another setting.
const QString kPlainNetworkAccepted = QStringLiteral("accepted");

// The largest difference between the workstation's clock and the server's
// that a login accepts: receipts and audit rows carry both.
constexpr qint64 kClockToleranceSeconds = 300;

// Wrong passwords in a row for one login name (kept by the server, counted
// from every workstation) that are answered at once;
// each further attempt waits first, doubling from the first wait to the
// longest. Slowed, never locked: nobody can lock an operator out.
constexpr int kWrongPasswordsAnsweredAtOnce = 5;
constexpr int kFirstLoginWaitMs = 2000;
constexpr int kLongestLoginWaitMs = 60000;

} // namespace

int loginWaitMilliseconds(int wrongPasswords)
{
    if (wrongPasswords < kWrongPasswordsAnsweredAtOnce)
        return 0;
    int wait = kFirstLoginWaitMs;
    for (int n = kWrongPasswordsAnsweredAtOnce; n < wrongPasswords && wait < kLongestLoginWaitMs; ++n)
        wait *= 2;
    return std::min(wait, kLongestLoginWaitMs);
}

namespace {

// The code lists of screens other than the member screen (which fills its
// own, the new dependant's status among them: once), by code group. The branch application form's `Brpol` takes
// `BranchDesc` and is filled apart.
const std::map<int, std::vector<const char*>> kCodeLists = {
    {32, {"NComp"}},
    {33, {"NPol"}},
    {12, {"NMarried"}},
    {11, {"NLang"}},
    {14, {"BrNewDepen", "ComboBox1", "ComboBox2", "ComboBox3", "ComboBox4", "ComboBox7", "ComboBox8", "ComboBox9",
          "ComboBox10", "ComboBox11"}},
    {3, {"NBetmet", "RecMeth"}},
    {35, {"Recrui"}},
};

// The branch lists that receive every branch name, but the member screen's
// `MemberBranch` (the member screen fills it with its code lists).
constexpr const char* kBranchLists[] = {"FunBranch", "ComboBox23", "NewBranch", "UBranch", "ComboBox21",
                                        "ComboBox22", "WhatBranch", "StockInBr", "ComboBox6", "StockOutBr",
                                        "BuiltBranch", "ComboBox24", "ComboBox29"};

} // namespace

QString physicalDatabaseName(const QString& databaseBox)
{
    if (databaseBox == QLatin1String("demo"))
        return QStringLiteral("qdm");
    if (databaseBox == QLatin1String("corvanta") || databaseBox == QLatin1String("tarvik"))
        return QStringLiteral("pkr");
    return databaseBox;
}

void checkDatabaseSettings(const platform::EditionSettings& settings)
{
    for (const EditionKey key : InternetDatabaseHosts)
        if (!settings.value(key).isEmpty() && settings.value(EditionKey::DbSslCa).isEmpty())
            throw std::runtime_error("The edition settings name a "
                                     + platform::EditionSettings::keyName(key).toStdString()
                                     + " but no DbSslCa: a database host on the internet is reached only over TLS, "
                                       "verified with the server's CA file.");
    const QString plain = settings.value(EditionKey::DbPlainNetwork);
    if (!plain.isEmpty() && plain != kPlainNetworkAccepted)
        throw std::runtime_error(("The edition setting DbPlainNetwork '" + plain + "' is not understood: only \""
                                  + kPlainNetworkAccepted + "\" accepts a database server on another host "
                                  "that offers no TLS.").toStdString());
    const QString timeout = settings.value(EditionKey::DbTimeout);
    bool ok = true;
    if (!timeout.isEmpty() && (timeout.toUInt(&ok), !ok))
        throw std::runtime_error(("The edition setting DbTimeout '" + timeout
                                  + "' is not a whole number of seconds.").toStdString());
}

data::ConnectionParams loginConnectionParams(const QString& host, const QString& databaseBox,
                                             const platform::EditionSettings& settings)
{
    // A host setting left empty must not capture the empty host box.
    auto isHost = [&](EditionKey key) {
        const QString h = settings.value(key);
        return !h.isEmpty() && host == h;
    };
    data::ConnectionParams p;
    p.database = physicalDatabaseName(databaseBox);
    const bool tarvik = isHost(EditionKey::TarvikDbHost);
    p.user = settings.value(tarvik ? EditionKey::TarvikDbUser : EditionKey::DbUser);
    p.password = settings.secret(tarvik ? EditionKey::TarvikDbPassword : EditionKey::DbPassword);
    p.host = host;
    p.port = isHost(EditionKey::LanDbHost) ? 84 : 3306;
    p.compressed = true;
    p.maxAllowedPacket = 200UL * 1024 * 1024;
    const QString socket = settings.value(EditionKey::DbSocket);
    if (!socket.isEmpty() && (host.isEmpty() || host == QLatin1String("localhost")))
        p.unixSocket = socket;
    checkDatabaseSettings(settings);
    if (const QString timeout = settings.value(EditionKey::DbTimeout); !timeout.isEmpty())
        p.readWriteTimeoutSeconds = timeout.toUInt();
    p.sslCa = settings.value(EditionKey::DbSslCa);
    p.sslCert = settings.value(EditionKey::DbSslCert);
    p.sslKey = settings.value(EditionKey::DbSslKey);
    p.plainNetworkAccepted = settings.value(EditionKey::DbPlainNetwork) == kPlainNetworkAccepted;
    return p;
}

// ---------------------------------------------------------------------------

namespace {

/**
 * The controls login changes, by name. Every one exists from the main
 * window's creation: a name that finds none (a renamed control) fails the
 * login with an error naming it, instead of leaving a right unapplied.
 */
class Controls
{
public:
    explicit Controls(ui::Form& form) : m_form(form) {}

    template <class T = ui::Control>
    T& get(const char* name) const
    {
        return m_form.get<T>(QString::fromLatin1(name));
    }

    /** Shown or hidden; a tab sheet shows or hides its tab. */
    void show(const char* name, bool shown) const
    {
        ui::Control& c = get(name);
        if (auto* tab = dynamic_cast<ui::TabSheet*>(&c))
            tab->setTabVisible(shown);
        else
            c.setVisible(shown);
    }
    void enable(const char* name, bool enabled) const { get(name).setEnabled(enabled); }
    /** An edit box's text or a label's caption. */
    void setText(const char* name, const QString& text) const
    {
        ui::Control& c = get(name);
        if (auto* e = dynamic_cast<ui::Edit*>(&c))
            e->setText(text);
        else
            c.setCaption(text);
    }
    void addItem(const char* name, const QString& item) const { get<ui::ItemList>(name).addItem(item); }
    void hideColumn(const char* grid, int col) const { get<ui::StringGrid>(grid).setColWidth(col, -1); }
    void headings(const char* grid, const QStringList& cells) const
    {
        ui::StringGrid& g = get<ui::StringGrid>(grid);
        if (g.colCount() < cells.size())
            g.setColCount(int(cells.size()));
        g.setRowCells(0, cells);
    }

private:
    ui::Form& m_form;
};

// The rights applied to the screens' controls (the menu items' rules are
// in the menu's own table). Positions of the rights string.
enum class Effect {
    HideWhenZero,    ///< hidden when the position is "0", else left
    DisableWhenZero, ///< disabled when "0", else left
    EnableWhenOne,   ///< enabled when "1", else left
    Shown,           ///< shown when "1", hidden when "0"
    Enabled,         ///< enabled when "1", disabled when "0"
};

struct RightRule
{
    int position;
    Effect effect;
    std::initializer_list<const char*> controls;
};

const RightRule kRightRules[] = {
    {2, Effect::HideWhenZero, {"SaveCont"}},
    {3, Effect::HideWhenZero, {"AddDep"}},
    {4, Effect::HideWhenZero, {"AccSave"}},
    {5, Effect::HideWhenZero, {"SaveMem"}},
    {6, Effect::HideWhenZero, {"ClaimsTab"}},
    {7, Effect::HideWhenZero, {"NewClaim"}},
    {8, Effect::HideWhenZero, {"NewRec"}},
    {16, Effect::DisableWhenZero, {"CancRec"}},
    {57, Effect::EnableWhenOne, {"PrintMemb"}},
    {58, Effect::Shown, {"RadioButton10"}},
    {67, Effect::Shown, {"Button125"}},
    {75, Effect::Enabled, {"Button173"}},
    {76, Effect::Enabled, {"Button147"}},
    {77, Effect::Enabled, {"ComboBox76"}},
    {82, Effect::Shown, {"Button133"}},
    {85, Effect::Enabled, {"Button252", "Button73"}},
    {86, Effect::Enabled, {"Button246", "Button74"}},
    {87, Effect::Enabled, {"Button271"}},
    {88, Effect::Enabled, {"Button122"}},
    {89, Effect::Enabled, {"Button232", "Button245"}},
    {90, Effect::Enabled, {"Button233"}},
    {91, Effect::Enabled, {"Button256", "Button234", "Button254"}},
    {92, Effect::Enabled, {"Button235"}},
    {93, Effect::Enabled, {"Button261"}},
    {94, Effect::Enabled, {"Button266"}},
    {95, Effect::Enabled, {"Button260", "Button258", "Button70"}},
    {96, Effect::Enabled, {"Button237"}},
    {97, Effect::Enabled, {"Button241"}},
    {98, Effect::Enabled, {"Button75"}},
    {99, Effect::Enabled, {"Button236"}},
    {145, Effect::Shown, {"Button683"}},
    {10, Effect::Shown, {"NewNote", "SaveNote"}},
    {47, Effect::Enabled, {"TabMon"}},
};

} // namespace

Login::Login(shell::TForm1& form, LoginPanel& panel) : m_form(form), m_panel(panel)
{
    m_panel.login = [this] { GoInClick(); };
}

QString Login::GetMACAdress() const
{
    return m_form.workstation().macAddress();
}

bool Login::hasRight(int p) const
{
    return shell::SecurePosition(m_form.login.SecureString, p);
}

void Login::readWorkstationIdFile()
{
    const platform::TextFile file =
        platform::TextFile::read(m_form.paths(), m_form.paths().inProgramFolder(kWorkstationIdFile));
    m_form.login.mymac = file.line(1);
}

// An old copy of the program at the root of drive C, under the program
// file's own name, is removed at every login. Only a file: a folder of that
// name (a program folder, say) is left alone.
void Login::removeStaleProgramCopy()
{
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    if (name.isEmpty())
        return;
    const QFileInfo stale(m_form.paths().toLocal(QStringLiteral("c:\\") + name));
    if (stale.isFile())
        QFile::remove(stale.filePath());
}

void Login::GoInClick()
{
    LoginPanel& panel = m_panel;
    prepare();
    // Whatever fails from here on, before or after the connection is made
    // (a statement refused, a file missing), "Enter" is enabled again so
    // that the operator can press it once the fault is put right.
    struct EnterAgainOnFailure
    {
        ui::Button& enter;
        int failing = std::uncaught_exceptions();
        ~EnterAgainOnFailure()
        {
            if (std::uncaught_exceptions() > failing)
                enter.setEnabled(true);
        }
    } enterAgain{panel.GoIn};
    data::Connection& db = m_form.db();
    shell::LoginState& state = m_form.login;
    const QString typedName = panel.UsersName1.text();
    Controls controls(m_form);

    // The operator, found as the login name column compares names ("ANN",
    // "ann " and "ánn" find "ann"), is read before the clock check so that
    // every row this press writes carries the name as the database holds it.
    data::Query user(db);
    data::LoginNameColumn column;
    bool found = false;
    QString auditName;
    bool clockRight = false;
    try {
        connect();
        column = data::LoginNameColumn::read(db);
        // No operator has a longer name; the row of such a name holds what fits.
        if (typedName.size() <= column.length) {
            user.setSql(QStringLiteral("SELECT tranid, `Code`, PassW, remind1, remind2, lastlog, role1, role2, LoggedOn, "
                                       "LastMac, `Name`, Branch, UserLock, Logout, LidNo, Expire FROM users "
                                       "WHERE `Code` = :code"));
            user.bind("code", typedName).open();
            found = !user.eof();
        }
        auditName = found ? user.field("Code").asString() : typedName.left(std::min(column.length, column.auditLength));
        clockRight = clockIsRight(auditName);
    } catch (...) {
        // A mistyped host or database (no such server, no such database, a
        // database without the program's tables) must be correctable
        // without a restart.
        panel.GoIn.setEnabled(true);
        throw;
    }
    if (!clockRight) {
        panel.Label1906.show();
        endOfPress(false); // "Enter" stays disabled: the clock must be put right first
        return;
    }

    // An unknown name, a wrong password and a disabled operator's wrong
    // password are answered alike: the same wait first (from the count the
    // server keeps for the name typed), the same work of one check (also for
    // a stored password that is no hash), the same message. The wait comes
    // before the check, right password or wrong: an answer that came sooner
    // for the right one would tell it.
    const qint64 operatorId = found ? user.field("tranid").asInt64() : 0;
    const int wrongBefore = found ? data::WrongPasswordsInARow(db, operatorId)
                                  : data::WrongGuessesInARow(db, column, typedName);
    if (const int wait = loginWaitMilliseconds(wrongBefore)) {
        // The operator sees why nothing happens yet.
        panel.Label1900.setCaption(QStringLiteral("Too many wrong passwords: please wait %1 seconds.").arg(wait / 1000));
        panel.Label1900.show();
        m_form.desktop().processMessages();
        m_form.desktop().pause(wait);
    }
    bool right = false;
    if (found)
        right = data::CheckOperatorPassword(db, operatorId, user.field("PassW").asString(), panel.Password.text());
    else
        data::password::spendOneCheck(panel.Password.text());
    if (!right) {
        if (found)
            data::CountWrongPassword(db, operatorId);
        else
            data::CountWrongGuess(db, column, typedName);
        refuse(kLoginRefused,
               found ? QStringLiteral("Login error : Operator Password wrong. ")
                     : QStringLiteral("Login error : Operator not found. "),
               auditName);
        return;
    }
    // A disabled operator's right password keeps the count: it is no login.
    if (shell::SecurePosition(rights::padded(user.field("LidNo").asString()), 1))
        data::ForgetWrongPasswords(db, operatorId);
    state.loginCode = auditName;
    const QString& loginName = state.loginCode;
    m_form.Welcome->Edit822.setVisible(
        m_form.settings().listContains(EditionKey::SupportOperators, loginName, Qt::CaseInsensitive));

    controls.setText("Label3042", user.field("remind1").asString());
    controls.setText("Edit848", user.field("remind1").asString());
    controls.setText("Label3043", user.field("remind2").asString());
    controls.setText("Edit849", user.field("remind2").asString());
    // The login time is written by completeLogOn, once the log-on is accepted.
    const QDateTime previousLogin = user.field("lastlog").asDateTime();
    controls.get<ui::DateTimePicker>("dt303").setDateTime(previousLogin);
    controls.get<ui::DateTimePicker>("dt304").setDateTime(previousLogin);
    m_form.Welcome->BitBtn1.setEnabled(true);
    controls.setText("Label1569", user.field("role1").asString());
    controls.setText("Label1570", user.field("role2").asString());

    // One live login per operator; the workstation of the last login may log in again.
    if (user.field("LoggedOn").asString() != QLatin1String("N") && user.field("LastMac").asString() != state.mymac) {
        refuse(QStringLiteral("You are allready logged on !"), QStringLiteral("Login error : Operator allready logged in."),
               loginName, true);
        return;
    }

    applyOperatorLists();
    state.UserName = user.field("Name").asString();
    state.UserBranch = user.field("Branch").asString();
    state.UserLock = user.field("UserLock").asString();
    if (m_form.settings().listContains(EditionKey::SupportOperators, loginName, Qt::CaseInsensitive))
        controls.show("PrintRec", true);
    state.LoginDay = user.field("Logout").asInt();
    state.Nowlogged = 0;

    data::Query tel(db, QStringLiteral("SELECT BranchTel FROM branch WHERE branchname = :branch"));
    tel.bind("branch", state.UserBranch).open();
    state.BrTel = tel.field("BranchTel").asString();

    if (state.UserBranch == QLatin1String("Head Office"))
        controls.show("PrintRec", true);
    const bool headOfficeBranch = state.UserBranch == QLatin1String("Head Office")
                                  || state.UserBranch == QLatin1String("Finance")
                                  || state.UserBranch == QLatin1String("Workshop");
    controls.show("Label873", headOfficeBranch);
    controls.show("ComboBox23", headOfficeBranch);

    state.SecureString = rights::padded(user.field("LidNo").asString());
    if (hasRight(146)) {
        controls.addItem("ComboBox66", QStringLiteral("Very Urgent"));
        controls.addItem("ComboBox70", QStringLiteral("Very Urgent"));
        controls.show("CheckBox612", true);
    } else {
        controls.show("CheckBox612", false);
    }

    if (!hasRight(1)) {
        refuse(QStringLiteral("Can Not Login"), QStringLiteral("Login error : Operator disabled "), loginName);
        return;
    }

    applyRights();

    if (m_form.desktop().clock().now() >= user.field("Expire").asDateTime()) {
        showPasswordChange();
        endOfPress();
        return;
    }
    completeLogOn(normalLogOn());
}

int Login::mainFontSize() const
{
    // A window made without the program's screen object is at the design's 96 pixels per inch.
    return m_appScreen ? m_appScreen->mainFontSize() : TAppScreen().mainFontSize();
}

void Login::prepare()
{
    LoginPanel& panel = m_panel;
    shell::LoginState& state = m_form.login;
    ui::Desktop& desktop = m_form.desktop();
    Controls controls(m_form);
    const QString loginName = panel.UsersName1.text();

    state.Nowlogged = 0;
    state.loginCode.clear();
    if (!m_form.paths().exists(kReportsFolder))
        m_form.paths().makeFolder(kReportsFolder);
    m_form.ftp = {panel.DataHost.text(), m_form.settings().value(EditionKey::FtpUser),
                  m_form.settings().secret(EditionKey::FtpPassword)};

    auto& edit822 = m_form.Welcome->Edit822;
    edit822.setVisible(m_form.settings().listContains(EditionKey::SupportOperators, loginName, Qt::CaseInsensitive));
    if (m_appScreen)
        edit822.setText(QString::number(m_appScreen->PixelsPerInch()) + QLatin1Char(' ')
                        + QString::number(m_appScreen->mainFontSize()));

    state.tombchst = false;
    state.databasename = panel.DataName.text();
    state.barl = state.bart = state.barw = state.barh = QStringLiteral("0");
    state.tryupdate = false;
    state.updatetimes = 0;
    controls.hideColumn("ImageGrid", 4);
    controls.show("GetF9number1", panel.DataName.text() == QLatin1String("medrin"));

    if (panel.DataName.text().toUpper() == QLatin1String("DEMO"))
        panel.DataName.setText(QStringLiteral("qdm"));
    state.databasename = panel.DataName.text();
    desktop.processMessages();
    ApplyDisplayLayout(m_form, mainFontSize(), LayoutStep::Enlarge);

    controls.get<ui::ItemList>("ComboBox50").clearItems();
    state.lettersloaded = false;
    state.fromveh = false;
    state.currord.clear();
    removeStaleProgramCopy();

    m_form.member.cardcount = 10;
    state.pcname = QStringLiteral("aa");
    state.checkupdate = false;
    m_form.centreOnScreen();
    desktop.processMessages();
    panel.Button220.hide();
    desktop.processMessages();

    controls.hideColumn("Depen", 9);
    controls.hideColumn("ClaimGrid", 6);
    controls.hideColumn("ImageGrid", 0);

    if (state.mymac.isEmpty())
        readWorkstationIdFile();

    panel.Label1900.hide();
    desktop.processMessages();
    ApplyDisplayLayout(m_form, mainFontSize(), LayoutStep::ShortScreen);

    desktop.processMessages();
    controls.show("NewClaim", true);
    controls.show("NewRepat", panel.DataName.text() == QLatin1String("qdm"));
    panel.GoIn.setEnabled(false);
    desktop.processMessages();
}

void Login::connect()
{
    LoginPanel& panel = m_panel;
    const data::ConnectionParams params =
        loginConnectionParams(panel.DataHost.text(), panel.DataName.text(), m_form.settings());
    m_form.desktop().processMessages();
    data::Connection& db = m_form.db();
    // Pressed again after a refusal: the session open on the same server stays.
    if (db.isOpen() && db.params() == params)
        return;
    db.open(params);
}

bool Login::clockIsRight(const QString& name)
{
    data::Connection& db = m_form.db();
    data::Query check(db, QStringLiteral("INSERT INTO accesslog (`User`, `Date`, `Member`, `Description`, mac) "
                                         "VALUES (:user, CURRENT_TIMESTAMP, '', 'Time Check', :mac)"));
    check.bind("user", name).bind("mac", kTimeCheckMac);
    check.execSql();
    // The row just written, by its key: another workstation's check under the
    // same typed name cannot come in between.
    data::Query back(db, QStringLiteral("SELECT `Date` FROM accesslog WHERE tranid = :id"));
    back.bind("id", check.lastInsertId()).open();
    // The workstation's local time, whatever the server's zone: the session's is the workstation's.
    const QDateTime server = back.field("Date").asDateTime();
    const qint64 seconds = qAbs(m_form.desktop().clock().now().msecsTo(server)) / 1000;
    return seconds <= kClockToleranceSeconds;
}

void Login::refuse(const QString& message, const QString& description, const QString& name, bool repaintFirst)
{
    LoginPanel& panel = m_panel;
    shell::LoginState& state = m_form.login;
    panel.Label1900.setCaption(message);
    panel.Label1900.show();
    if (repaintFirst)
        m_form.desktop().processMessages();
    state.mymac = GetMACAdress();
    if (state.mymac.isEmpty())
        readWorkstationIdFile();
    state.PrinterOn = QStringLiteral("Y");
    data::WriteAuditRow(m_form.db(), {name, state.mymac, QString()}, description);
    endOfPress();
}

void Login::applyOperatorLists()
{
    const platform::EditionSettings& settings = m_form.settings();
    const QString loginName = m_form.loginName();
    Controls controls(m_form);
    const bool admin = settings.listContains(EditionKey::AdminOperators, loginName, Qt::CaseInsensitive);
    controls.show("Acquire", admin);
    controls.show("TabSheet6", admin);
    controls.enable("CheckBox392", settings.listContains(EditionKey::LogbookOperators, loginName, Qt::CaseInsensitive));
    controls.show("DelImage", settings.listContains(EditionKey::ImageDeleteOperators, loginName, Qt::CaseInsensitive));
}

void Login::applyRights()
{
    Controls controls(m_form);
    for (const RightRule& r : kRightRules) {
        const bool granted = hasRight(r.position);
        for (const char* name : r.controls) {
            switch (r.effect) {
            case Effect::HideWhenZero:
                if (!granted)
                    controls.show(name, false);
                break;
            case Effect::DisableWhenZero:
                if (!granted)
                    controls.enable(name, false);
                break;
            case Effect::EnableWhenOne:
                if (granted)
                    controls.enable(name, true);
                break;
            case Effect::Shown:
                controls.show(name, granted);
                break;
            case Effect::Enabled:
                controls.enable(name, granted);
                break;
            }
        }
    }
    // The password-change panel asks for the branch's alarm code and safe
    // codes only of operators who keep them.
    const bool alarm = hasRight(84);
    controls.show("Label1919", alarm);
    controls.show("Edit436", alarm);
    if (!alarm)
        controls.show("Label20", false);
    const bool safe = hasRight(126);
    controls.show("Label2626", safe);
    controls.show("Edit756", safe);
    controls.show("Edit757", safe);
    if (safe) {
        controls.setText("Edit756", QString());
        controls.setText("Edit757", QString());
    }
    // Operators who may log others off reach the Security screen without
    // being able to change passwords or operators.
    if (hasRight(50) && !hasRight(13))
        for (const char* name : {"UserPass", "NewUser", "SaveUser"})
            controls.enable(name, false);

    // The menu items' own rules: rights, branch, operator lists, database.
    m_form.Menu->applyLoginRules(shell::LoggedInContext(m_form));
}

void Login::showPasswordChange()
{
    Controls controls(m_form);
    ui::Panel& changePass = m_form.get<ui::Panel>(QStringLiteral("ChangePass"));
    changePass.show();
    changePass.bringToFront();
    controls.get("Newpass").setFocus();
    controls.show("Label2059", false);
    controls.show("Label2060", false);
    m_form.desktop().processMessages();
}

void Login::completeLogOn(const Completion& how)
{
    LoginPanel& panel = m_panel;
    shell::LoginState& state = m_form.login;
    ui::Desktop& desktop = m_form.desktop();
    data::Connection& db = m_form.db();
    Controls controls(m_form);

    data::Query lastlog(db, QStringLiteral("UPDATE users SET lastlog = CURRENT_TIMESTAMP WHERE `Code` = :code"));
    lastlog.bind("code", m_form.loginName()).execSql();
    platform::OpenTuneDevice(m_form.tuneDevice());

    panel.Label1904.show();
    panel.ProgressBar1.show();
    desktop.processMessages();

    if (how.markLoggedOnFirst) {
        data::Query on(db, QStringLiteral("UPDATE users SET LoggedOn = 'Y' WHERE `Name` = :name"));
        on.bind("name", state.UserName).execSql();
        panel.ProgressBar1.setPosition(2);
        desktop.processMessages();
    }

    state.PrinterOn = QStringLiteral("Y");
    if (how.macAfresh)
        state.mymac = GetMACAdress();
    if (state.mymac.isEmpty())
        readWorkstationIdFile();

    if (how.auditLoggedOn)
        data::WriteAuditRow(db, {state.UserName, state.mymac, QString()},
                            QStringLiteral("Operator logged on :  * ") + m_form.caption() + QStringLiteral(" * "));
    if (!db.isOpen())
        db.open();

    m_form.setCaption(m_form.caption() + QString(8, QLatin1Char(' ')) + state.mymac);

    data::Query mark(db, QStringLiteral("UPDATE users SET LoggedOn = 'Y', LastMac = :mac WHERE `Name` = :name"));
    mark.bind("mac", state.mymac).bind("name", state.UserName).execSql();
    if (!db.isOpen())
        db.open();
    panel.ProgressBar1.setPosition(5);
    desktop.processMessages();

    if (!db.isOpen())
        db.open();

    resetMemberScreen(how);
    loadCodeLists(how);

    const platform::TextFile rec =
        platform::TextFile::read(m_form.paths(), m_form.paths().inProgramFolder(kReceiptLinesFile));
    state.recHeader = {rec.line(1), rec.line(2), rec.line(3), rec.line(4)};
    state.recFooter = {rec.line(5), rec.line(6), rec.line(7), rec.line(8)};
    state.PrinterSetTo.clear();

    loadBranchLists(how);
    loadInstallLabels();

    const platform::TextFile mask =
        platform::TextFile::read(m_form.paths(), m_form.paths().inProgramFolder(kSearchMaskFile));
    if (mask.line(1) == QLatin1String("Y"))
        m_form.get<ui::Edit>(QStringLiteral("EditFind")).setPasswordChar(QLatin1Char('*'));

    if (how.reapplyOperatorLists) {
        const QString loginName = m_form.loginName();
        const platform::EditionSettings& settings = m_form.settings();
        const bool admin = settings.listContains(EditionKey::AdminOperators, loginName, Qt::CaseInsensitive);
        controls.show("SystemAdmin1", admin);
        controls.show("TabSheet6", admin);
        controls.show("DelImage",
                      settings.listContains(EditionKey::ImageDeleteOperators, loginName, Qt::CaseInsensitive));
        controls.show("Print2", state.UserBranch.toUpper() == QLatin1String("HEAD OFFICE"));
    }

    desktop.processMessages();
    desktop.processMessages();
    m_form.Welcome->loadGlyphs(m_form.paths());

    desktop.processMessages();
    m_form.Welcome->Welcome.show();
    panel.Login.hide();
    m_form.get<ui::Panel>(QStringLiteral("ChangePass")).hide();
    m_form.Welcome->Welcome.bringToFront();
    m_form.setMenu(&m_form.Menu->MainMenu1);
    endOfPress();
    if (loggedOn)
        loggedOn();
}

void Login::resetMemberScreen(const Completion& how)
{
    shell::CurrentMember& cm = m_form.member;
    Controls controls(m_form);
    controls.get<ui::PageControl>("Pages").setActivePage(&controls.get<ui::TabSheet>("HomeTab"));
    cm.fromsearch = cm.NewPolNow = cm.PremieLoaded = cm.CRec = cm.PayLoaded = cm.CDepen = cm.NotesLoaded =
        cm.CContact = cm.NewDepLoaded = false;
    for (const char* name : {"NewNoteDes", "MemNrWrong", "JoinDateWrong", "PanDebit"})
        controls.show(name, false);
    m_form.desktop().processMessages();

    controls.headings("Recs", {"Receipt Nr", "Date", "Amount", "Method", "Description", "Operator", "Paid Until",
                               "Card Used", "Declaration"});
    controls.headings("NoteList", {"Date", "User", "Description"});
    controls.headings("ClaimGrid", {"Claim Nr", "Claim Date", "Initials", "SurName", "Death Date", "Status", "id"});
    if (how.dependantHeadings)
        controls.headings("Depen", {"Initials", "Surname", "BirthDay", "Gender", "Relationship", "Age", "Premie",
                                    "Status", "Status Date", "id"});
}

void Login::loadCodeLists(const Completion& how)
{
    ui::ProgressBar& progress = m_panel.ProgressBar1;
    Controls controls(m_form);
    progress.setPosition(7);
    const std::vector<data::CodeRow> rows =
        data::LoadCodeGroup(m_form.db(), data::LoginCodeGroups, data::CodeOrder::ByGenericId);
    progress.setPosition(10);
    m_form.navigation->loadMemberCodeLists();
    for (const data::CodeRow& r : rows) {
        if (auto it = kCodeLists.find(r.group); it != kCodeLists.end())
            for (const char* list : it->second)
                controls.addItem(list, r.description);
        if (r.group == 33 && r.branchDesc.size() > 2)
            controls.addItem("Brpol", r.branchDesc);
        if (r.group == 14 && how.amendmentRelations)
            controls.addItem("ComboBox235", r.description);
        progress.stepBy(1);
        m_form.desktop().processMessages();
    }
}

void Login::loadBranchLists(const Completion& how)
{
    Controls controls(m_form);
    if (how.branchListExtras)
        controls.addItem("WhatBranch", QStringLiteral("All"));
    data::Query q(m_form.db(), how.branchesByName ? QStringLiteral("SELECT branchname FROM branch ORDER BY branchname")
                                                  : QStringLiteral("SELECT branchname FROM branch ORDER BY tranid"));
    q.open();
    if (how.branchListExtras) {
        controls.addItem("ComboBox21", QStringLiteral("IT"));
        controls.addItem("ComboBox22", QStringLiteral("IT"));
        controls.addItem("ComboBox22", QStringLiteral("All"));
        controls.addItem("ComboBox23", QStringLiteral("All"));
    }
    for (; !q.eof(); q.next()) {
        const QString name = q.field("branchname").asString();
        for (const char* list : kBranchLists)
            controls.addItem(list, name);
    }
}

void Login::loadInstallLabels()
{
    Controls controls(m_form);
    const std::optional<data::InstallRow> row = data::ReadInstallRow(m_form.db());
    const data::InstallRow install = row.value_or(data::InstallRow{});
    controls.setText("Label46", row ? install.longName : QStringLiteral("Insurance Services"));
    if (m_form.login.UserBranch == QLatin1String("Quellmar"))
        controls.setText("Label46", QStringLiteral("Aurelon"));
    shell::WelcomePanel& welcome = *m_form.Welcome;
    welcome.Label2692.setCaption(install.instNaam2.size() >= 2 ? install.instNaam + QStringLiteral(" / ") + install.instNaam2
                                                               : install.instNaam);
    welcome.Label2693.setCaption(install.instNaam);
    welcome.Label2694.setCaption(install.instTel);
    welcome.Label2695.setCaption(install.instFax);
    controls.addItem("FunTipe", install.instNaam + QStringLiteral(" Policy"));
}

void Login::endOfPress(bool enableEnter)
{
    LoginPanel& panel = m_panel;
    if (enableEnter) {
        panel.GoIn.setEnabled(true);
        m_form.desktop().processMessages();
    }
    m_form.Menu->applyReducedEdition(shell::LoggedInContext(m_form), *m_form.Welcome);
}

} // namespace app
