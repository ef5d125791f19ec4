#include <QCoreApplication>
#include <QFileInfo>
#include "admin/systemadminscreen.h"
#include "amendments/branchnewscreen.h"
#include "app/branchcodes.h"
#include "app/login.h"
#include "fleet/generatorscreen.h"
#include "data/password.h"
#include "data/wrongpasswords.h"
#include "support/atonce.h"
#include "members/memberscreen.h"
#include "office/helpmenu.h"
#include "platform/tunedevice.h"
#include "receipts/slipnotes.h"
#include "shell/menubar.h"
#include "shell/welcomepanel.h"
#include "support/mainwindowfixture.h"
#include "support/workstationzone.h"
#include "ui/ui.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

using testsupport::rightsWithout;

const QString kLoginPassword = QStringLiteral("Kestrel42");
const QString kFileMac = QStringLiteral("11-22-33-44-55-66");  // line 1 of "vlm2.ini"
const QString kCardMac = QStringLiteral("0A-1B-2C-3D-4E-5F");  // the workstation's network interface
const QString kCaption = QStringLiteral("VLM - INTRANET   Ver : 1.8.1.5");
// The server's time in every test: each test's session runs on it.
const QDateTime kLoginServerNow(QDate(2024, 3, 15), QTime(10, 0, 0));

/**
 * The program started in a program folder under a temporary drive root, on
 * the headless desktop, whose login reaches this test program's database on
 * the test server through the edition's socket setting.
 */
class LoginTest : public testsupport::LoginDbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        settings = platform::EditionSettings::parse(serverSettings(
            // tarvik's host is on the internet: its edition names the CA (the socket stays plain).
            QStringLiteral("LanDbHost=lan.example\nTarvikDbHost=tarvik.example\nDbSslCa=/etc/brannock/db-ca.pem\n"
                           "SupportOperators=Sup\n")));
        workstation.setMacAddress(kCardMac);
        insert("branch", {{"branchname", "Head Office"}, {"BranchTel", "011 555 0100"}});
        insert("branch", {{"branchname", "Dravell"}, {"BranchTel", "015 555 0300"}});
        insert("branch", {{"branchname", "Korvash"}, {"BranchTel", "013 555 0200"}});
        insert("generics", {{"GenGroupID", 32}, {"GenericID", 2}, {"GenericDescriptionENG", "Second Co"}});
        insert("generics", {{"GenGroupID", 32}, {"GenericID", 1}, {"GenericDescriptionENG", "First Co"}});
        insert("generics", {{"GenGroupID", 33}, {"GenericID", 1}, {"GenericDescriptionENG", "Family"},
                            {"BranchDesc", "Family Plan"}});
        insert("generics", {{"GenGroupID", 33}, {"GenericID", 2}, {"GenericDescriptionENG", "Single"},
                            {"BranchDesc", "S1"}});
        insert("generics", {{"GenGroupID", 14}, {"GenericID", 1}, {"GenericDescriptionENG", "SPOUSE"}});
        insert("generics", {{"GenGroupID", 10}, {"GenericID", 1}, {"GenericDescriptionENG", "New"}});
        insert("generics", {{"GenGroupID", 10}, {"GenericID", 2}, {"GenericDescriptionENG", "Active"}});
        insert("install", {{"LongName", "Funeral Services"}, {"inst_naam", "Brannock"}, {"inst_naam2", "Cover"},
                           {"inst_tel", "011 1"}, {"inst_fax", "011 2"}});
    }

    /** Starts the program in the local folder (default edition's "c/brannock"), with the login boxes set for the test database. */
    void start(const QString& folder = testsupport::kProgramFolder)
    {
        startOnTestDatabase(folder, kLoginServerNow, kFileMac, QStringLiteral("Y"));
        ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    }

    qint64 addOperator(const QString& code, const QString& name, const QString& rights = rightsWithout({}),
                       const QDateTime& expire = kLoginServerNow.addMonths(1), const QString& loggedOn = "N",
                       const QString& lastMac = QString(), const QString& branch = "Head Office")
    {
        return LoginDbTest::addOperator(code, name, kLoginPassword, rights, branch, expire,
                                        {{"LoggedOn", loggedOn}, {"LastMac", lastMac}, {"Logout", 12},
                                         {"role1", "Cashier"}, {"remind1", "Ring"}});
    }

    void press(const QString& name, const QString& password = kLoginPassword) { logIn(name, password); }

    /** One row of the operator's table. */
    QString userColumn(const QString& code, const char* column)
    {
        data::Query q(db(), QStringLiteral("SELECT %1 AS v FROM users WHERE `Code` = :c").arg(QLatin1String(column)));
        q.bind("c", code).open();
        return q.field("v").asString();
    }
    /** The accesslog rows as "User|Description|mac", in order. */
    QStringList audit()
    {
        data::Query q(db(), QStringLiteral("SELECT `User`, `Description`, mac FROM accesslog ORDER BY tranid"));
        q.open();
        QStringList rows;
        for (; !q.eof(); q.next())
            rows << q.field("User").asString() + '|' + q.field("Description").asString() + '|'
                        + q.field("mac").asString();
        return rows;
    }
};

// --- The clock check --------------------------------------------------------

struct ClockCase
{
    const char* name;
    int offsetSeconds; // workstation minus server
    bool accepted;
    int zoneEastOfServer = 0; // the workstation's time zone, seconds east of the server's own
};

class ClockCheck : public LoginTest, public testing::WithParamInterface<ClockCase>
{
};

TEST_P(ClockCheck, RefusesMoreThan300SecondsEitherWay)
{
    const ClockCase& c = GetParam();
    // Both clocks right, the server in its zone and the workstation in its own.
    std::optional<testsupport::WorkstationZone> zone;
    if (c.zoneEastOfServer)
        zone.emplace(testsupport::WorkstationZone::serverOffsetSeconds(db()) + c.zoneEastOfServer);
    start();
    addOperator("ann", "Ann Smith");
    desktop.fakeClock().set(kLoginServerNow.addSecs(c.offsetSeconds));
    press("ann");

    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    ASSERT_FALSE(audit().isEmpty());
    EXPECT_EQ(audit().first(), "ann|Time Check|00-00-00-00-00-00");
    if (c.accepted) {
        EXPECT_EQ(top(), "Welcome");
        EXPECT_FALSE(login().Label1906.visible());
        EXPECT_TRUE(login().GoIn.enabled());
    } else {
        EXPECT_EQ(top(), "Login");
        EXPECT_TRUE(login().Label1906.showing());
        EXPECT_FALSE(login().GoIn.enabled());
        EXPECT_EQ(audit(), QStringList{"ann|Time Check|00-00-00-00-00-00"});
        EXPECT_EQ(userColumn("ann", "LoggedOn"), "N");
        EXPECT_EQ(userColumn("ann", "lastlog"), "");
        // The Enter key of the password box is refused too.
        login().Password.pressKey(Qt::Key_Return);
        EXPECT_EQ(audit().size(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Offsets, ClockCheck,
                         testing::Values(ClockCase{"Ahead300", 300, true}, ClockCase{"Behind300", -300, true},
                                         ClockCase{"Ahead301", 301, false}, ClockCase{"Behind301", -301, false},
                                         ClockCase{"ZoneTwoHoursEastRight", 0, true, 7200},
                                         ClockCase{"ZoneTwoHoursWestAhead300", 300, true, -7200},
                                         ClockCase{"ZoneTwoHoursEastAhead301", 301, false, 7200},
                                         ClockCase{"ZoneTwoHoursWestBehind301", -301, false, -7200}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Every zone a workstation may be set to ---------------------------------

class ZoneLogin : public LoginTest, public testing::WithParamInterface<int>
{
};

// The server takes session zones from -12:59 to +13:00 only; real zones reach +14:00.
TEST_P(ZoneLogin, LogsInAndTheServerStoresTheWorkstationsLocalTime)
{
    const testsupport::WorkstationZone zone(GetParam() * 60);
    // Both clocks right, as at a site: the server's own and the workstation's.
    const QDateTime before = QDateTime::currentDateTime().addMSecs(-999);
    ASSERT_EQ(before.offsetFromUtc(), GetParam() * 60);
    startOnTestDatabase(testsupport::kProgramFolder, before, kFileMac, QStringLiteral("Y"));
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    form().db().exec(QStringLiteral("SET timestamp = DEFAULT"));
    addOperator("ann", "Ann Smith", rightsWithout({}), before.addMonths(1));
    desktop.fakeClock().set(QDateTime::currentDateTime());
    press("ann");
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    EXPECT_EQ(top(), "Welcome");

    // What the server stamps, in the session the login keeps and in one of its own, reads the workstation's clock.
    form().db().exec(QStringLiteral("INSERT INTO accesslog (`User`, `Description`) VALUES ('ann', 'Zone, \"stamped\"')"));
    data::Connection other(testsupport::testServerParams(testsupport::testDatabaseName()));
    other.exec(QStringLiteral("INSERT INTO accesslog (`User`, `Description`) VALUES ('ann', 'Zone, other')"));
    data::Query q(other, QStringLiteral("SELECT `Date` AS d FROM accesslog ORDER BY tranid"));
    q.open();
    const QDateTime after = QDateTime::currentDateTime();
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    int stamps = 0;
    for (; !q.eof(); q.next(), ++stamps) {
        const QString stored = q.field("d").asDateTime().toString(format);
        EXPECT_LE(before.toString(format).toStdString(), stored.toStdString());
        EXPECT_GE(after.toString(format).toStdString(), stored.toStdString());
    }
    EXPECT_GE(stamps, 3) << "the login's own rows and the two stamped here";
}

INSTANTIATE_TEST_SUITE_P(Offsets, ZoneLogin, testing::Values(-720, -570, 0, 345, 765, 780, 825, 840),
                         [](const auto& info) {
                             const int m = std::abs(info.param);
                             return std::string(info.param < 0 ? "West" : "East") + std::to_string(m / 60) + "h"
                                    + std::to_string(m % 60);
                         });

// --- Refused logins ---------------------------------------------------------

struct RefusalCase
{
    const char* name;
    const char* typedName;
    const char* typedPassword;
    const char* rights;   // nullptr: every right
    bool expired;
    const char* loggedOn;
    const char* lastMac;
    const char* message;
    const char* description;
};

class Refusal : public LoginTest, public testing::WithParamInterface<RefusalCase>
{
};

TEST_P(Refusal, ShowsItsMessageAuditsTheTypedNameAndLetsTheOperatorTryAgain)
{
    const RefusalCase& c = GetParam();
    start();
    QString rights = rightsWithout({});
    if (c.rights)
        rights = QString::fromLatin1(c.rights);
    addOperator("ann", "Ann Smith", rights, c.expired ? kLoginServerNow.addDays(-1) : kLoginServerNow.addMonths(1),
                QString::fromLatin1(c.loggedOn), QString::fromLatin1(c.lastMac));
    press(QString::fromLatin1(c.typedName), QString::fromLatin1(c.typedPassword));

    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    EXPECT_EQ(top(), "Login");
    EXPECT_TRUE(login().Label1900.showing());
    EXPECT_EQ(login().Label1900.caption(), c.message);
    EXPECT_TRUE(login().GoIn.enabled());
    EXPECT_EQ(form().menu(), nullptr);
    // The refusal's workstation id is the network interface's.
    EXPECT_EQ(form().login.mymac, kCardMac);
    EXPECT_EQ(form().login.PrinterOn, "Y");
    const QStringList rows = audit();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1], QString::fromLatin1(c.typedName) + '|' + c.description + '|' + kCardMac);
    // A refused login records no login time and marks nobody logged on.
    EXPECT_EQ(userColumn("ann", "lastlog"), "");
    EXPECT_EQ(userColumn("ann", "LoggedOn"), QString::fromLatin1(c.loggedOn));
    EXPECT_EQ(form().caption(), kCaption);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Refusal,
    testing::Values(
        RefusalCase{"UnknownName", "bob", "Kestrel42", nullptr, false, "N", "", "Password Wrong",
                    "Login error : Operator not found. "},
        RefusalCase{"PasswordInOtherCase", "ann", "KESTREL42", nullptr, false, "N", "", "Password Wrong",
                    "Login error : Operator Password wrong. "},
        RefusalCase{"LoggedOnElsewhere", "ann", "Kestrel42", nullptr, false, "Y", "99-99-99-99-99-99",
                    "You are allready logged on !", "Login error : Operator allready logged in."},
        RefusalCase{"DisabledEvenWhenExpired", "ann", "Kestrel42",
                    "0111111111111111111111111111111111111111111111111111111111111111111111", true, "N", "",
                    "Can Not Login", "Login error : Operator disabled "}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The display layout at every press --------------------------------------

/** How every control of the window looks, in name order: place, size, limits and font. */
QStringList layoutOf(ui::Control& root)
{
    QStringList out;
    std::function<void(ui::Control&)> walk = [&](ui::Control& c) {
        out << QStringLiteral("%1 %2,%3 %4x%5 max %6x%7 min %8x%9 font %10 %11 %12")
                   .arg(c.name())
                   .arg(c.left())
                   .arg(c.top())
                   .arg(c.width())
                   .arg(c.height())
                   .arg(c.maxWidth())
                   .arg(c.maxHeight())
                   .arg(c.minWidth())
                   .arg(c.minHeight())
                   .arg(c.fontSize())
                   .arg(c.fontName())
                   .arg(c.bold());
        for (ui::Control* child : c.children())
            walk(*child);
    };
    walk(root);
    out.sort(); // the login brings screens to the front: their order is no part of the layout
    return out;
}

TEST_F(LoginTest, EveryPressLaysTheWindowOutForTheDisplayAsTheFirstDid)
{
    start();
    addOperator("ann", "Ann Smith");
    desktop.setDisplaySize({1920, 1080});
    const int centred = form().centreRequests();
    press("ann", "wrong1");
    ASSERT_EQ(login().Label1900.caption(), "Password Wrong");
    EXPECT_EQ(form().width(), 1344);
    EXPECT_EQ(control("Members").width(), 1340);
    EXPECT_EQ(control("EaPol1").fontSize(), 9);
    EXPECT_EQ(login().Label1900.left(), 27);
    EXPECT_EQ(form().centreRequests(), centred + 1);
    const QStringList first = layoutOf(form());
    auto changedSinceFirst = [&] {
        const QStringList now = layoutOf(form());
        QStringList changed;
        for (qsizetype i = 0; i < std::min(now.size(), first.size()); ++i)
            if (now[i] != first[i])
                changed << first[i] + QStringLiteral(" -> ") + now[i];
        if (now.size() != first.size())
            changed << QStringLiteral("%1 controls, were %2").arg(now.size()).arg(first.size());
        return changed.join(QLatin1Char('\n')).toStdString();
    };

    press("ann", "wrong2"); // after a refused login
    EXPECT_EQ(changedSinceFirst(), "");
    press("ann"); // and once more, logging in
    EXPECT_EQ(top(), "Welcome");
    EXPECT_EQ(changedSinceFirst(), "");
}

TEST_F(LoginTest, TheShortScreenAdjustmentRunsAtThePressToo)
{
    start();
    addOperator("ann", "Ann Smith");
    desktop.setDisplaySize({1024, 600});
    press("ann");
    EXPECT_EQ(top(), "Welcome");
    EXPECT_EQ(control("MTitle").height(), 16);
    EXPECT_EQ(control("Comp").maxHeight(), 0);
    EXPECT_EQ(form().width(), 797);
}

TEST_F(LoginTest, ARefusedOperatorCanLogInAtTheNextPress)
{
    start();
    addOperator("ann", "Ann Smith");
    press("ann", "wrong1");
    ASSERT_EQ(login().Label1900.caption(), "Password Wrong");
    press("ann");
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    EXPECT_EQ(top(), "Welcome");
    EXPECT_FALSE(login().Label1900.visible());
    // The refusal gave the workstation its interface's id; the log-on keeps it.
    EXPECT_EQ(userColumn("ann", "LastMac"), kCardMac);
}

// --- Wrong passwords slow the next attempt -----------------------------------

TEST_F(LoginTest, WrongPasswordsAfterTheFifthWaitLongerEachTimeAndTheRightOneResets)
{
    start();
    addOperator("ann", "Ann Smith");
    struct Attempt
    {
        const char* name; // as typed: any spelling of the operator counts
        bool right;
        qint64 waitMs;    // how far the desktop clock moved during the press
    };
    const Attempt attempts[] = {
        {"ann", false, 0},     {"ann", false, 0},     {"ANN", false, 0},     {"ann", false, 0},
        {"ann", false, 0},     {"ann", false, 2000},  {"Ann", false, 4000},  {"ann", false, 8000},
        {"ann", false, 16000}, {"ann", false, 32000}, {"ann", false, 60000}, {"ann", false, 60000},
        // The right password waits as long as a wrong one would, then logs in.
        {"ann", true, 60000},
    };
    for (const Attempt& a : attempts) {
        const QDateTime before = desktop.fakeClock().now();
        form().db().exec(QStringLiteral("SET timestamp = %1").arg(before.toSecsSinceEpoch()));
        // What the red line says each time the window repaints during the press.
        QStringList said;
        bool pressing = true;
        std::function<void()> watch = [&] {
            if (!pressing)
                return;
            said << login().Label1900.caption();
            desktop.duringRepaint(watch);
        };
        desktop.duringRepaint(watch);
        press(QString::fromLatin1(a.name), a.right ? kLoginPassword : QStringLiteral("wrong"));
        pressing = false;
        desktop.processMessages(); // the watch still waiting runs now, while it may
        const QString waitLine = QStringLiteral("Too many wrong passwords: please wait %1 seconds.").arg(a.waitMs / 1000);
        EXPECT_EQ(said.contains(waitLine), a.waitMs > 0) << said.join(" | ").toStdString();
        ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
        EXPECT_EQ(before.msecsTo(desktop.fakeClock().now()), a.waitMs) << a.name << " " << a.waitMs;
        EXPECT_EQ(top(), a.right ? "Welcome" : "Login");
        if (!a.right) {
            EXPECT_EQ(login().Label1900.caption(), "Password Wrong");
        }
    }
}

TEST_F(LoginTest, TheRightPasswordAfterFourWrongOnesLogsInAtOnce)
{
    start();
    addOperator("ann", "Ann Smith");
    addOperator("bob", "Bob Jones");
    const QDateTime began = desktop.fakeClock().now();
    for (int i = 0; i < 4; ++i)
        press("ann", "wrong");
    // Another operator's wrong passwords are counted apart.
    for (int i = 0; i < 6; ++i)
        press("bob", "wrong");
    EXPECT_EQ(began.msecsTo(desktop.fakeClock().now()), 2000);
    const QDateTime beforeAnn = desktop.fakeClock().now();
    press("ann");
    ASSERT_EQ(top(), "Welcome");
    EXPECT_EQ(desktop.fakeClock().now(), beforeAnn);
}

TEST_F(LoginTest, TheWaitsGoOnFromTheServersCountAfterARestartAndFromAnotherWorkstation)
{
    start();
    addOperator("ann", "Ann Smith");
    addOperator("mo.dlamini", "Mokgadi Dlamini-O'Neill");
    auto waitOfPress = [&](const char* name) {
        const QDateTime before = desktop.fakeClock().now();
        press(QString::fromLatin1(name), QStringLiteral("wrong, \"again\""));
        EXPECT_EQ(login().Label1900.caption(), "Password Wrong");
        return before.msecsTo(desktop.fakeClock().now());
    };
    for (int i = 0; i < 6; ++i)
        waitOfPress("ann");
    EXPECT_EQ(waitOfPress("ann"), 4000);

    // The program started again: a new login, nothing of the count in it.
    const auto restarted = std::make_unique<app::Login>(form(), *form().Login);
    form().logon = restarted.get();
    EXPECT_EQ(waitOfPress("ANN"), 8000);

    // Two other workstations type wrong passwords for her at the same moment, both counted.
    const qint64 ann = userColumn("ann", "tranid").toLongLong();
    EXPECT_EQ(testsupport::CountAtOnce(testsupport::testServerParams(testsupport::testDatabaseName()), 2,
                                       [ann](data::Connection& other, int) {
                                           data::CountWrongPassword(other, ann);
                                           return true;
                                       }),
              2);
    EXPECT_EQ(data::WrongPasswordsInARow(db(), ann), 10);
    EXPECT_EQ(waitOfPress("ann"), 60000);
    // Another operator's count stands apart.
    EXPECT_EQ(waitOfPress("mo.dlamini"), 0);

    // The right password, on the restarted program, resets it for every workstation.
    const QDateTime before = desktop.fakeClock().now();
    press("ann");
    ASSERT_EQ(top(), "Welcome");
    EXPECT_EQ(before.msecsTo(desktop.fakeClock().now()), 60000);
    EXPECT_EQ(data::WrongPasswordsInARow(db(), ann), 0);
    EXPECT_FALSE(userColumn("ann", "lastwrong").isEmpty());
    EXPECT_EQ(userColumn("mo.dlamini", "wrongpasswords"), "1");
    // Each wrong one still has its audit row.
    EXPECT_EQ(audit().filter(QStringLiteral("Operator Password wrong")).size(), 10);
}

// An unknown name, a wrong password and a disabled operator's wrong password
// cannot be told apart: the same message after the same wait, press by press.
TEST_F(LoginTest, AnUnknownNameAWrongPasswordAndADisabledOperatorAreAnsweredAlike)
{
    start();
    addOperator("ann", "Ann Smith");
    addOperator("th.mokoena", "Thandi Mokoena-O'Brien", rightsWithout({1}));
    struct Answer
    {
        QString message;
        qint64 waitMs;
        bool enterEnabled;
        QString top;
        bool operator==(const Answer&) const = default;
    };
    auto answers = [&](const QString& name, const QString& password, int presses) {
        std::vector<Answer> out;
        for (int i = 0; i < presses; ++i) {
            const QDateTime before = desktop.fakeClock().now();
            press(name, password);
            EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
            out.push_back({login().Label1900.caption(), before.msecsTo(desktop.fakeClock().now()),
                           login().GoIn.enabled(), top()});
        }
        return out;
    };
    const std::vector<Answer> unknown = answers("b.ndlovu", "Kestrel42", 8);
    const std::vector<Answer> expected = {
        {"Password Wrong", 0, true, "Login"},    {"Password Wrong", 0, true, "Login"},
        {"Password Wrong", 0, true, "Login"},    {"Password Wrong", 0, true, "Login"},
        {"Password Wrong", 0, true, "Login"},    {"Password Wrong", 2000, true, "Login"},
        {"Password Wrong", 4000, true, "Login"}, {"Password Wrong", 8000, true, "Login"},
    };
    EXPECT_TRUE(unknown == expected);
    EXPECT_TRUE(answers("ann", "wrong, \"again\"", 8) == expected);
    EXPECT_TRUE(answers("th.mokoena", "Kestrel4", 8) == expected);

    // The disabled operator's right password has its own answer, after the
    // same wait, and leaves her count as it was.
    const std::vector<Answer> disabled = answers("th.mokoena", kLoginPassword, 2);
    EXPECT_TRUE(disabled == (std::vector<Answer>{{"Can Not Login", 16000, true, "Login"},
                                                 {"Can Not Login", 16000, true, "Login"}}));
    EXPECT_EQ(userColumn("th.mokoena", "wrongpasswords"), "8");
    EXPECT_TRUE(answers("th.mokoena", "Kestrel4", 1) == (std::vector<Answer>{{"Password Wrong", 16000, true, "Login"}}));

    // The audit rows still tell the office which it was.
    const QStringList rows = audit();
    EXPECT_EQ(rows.filter(QStringLiteral("b.ndlovu|Login error : Operator not found. |")).size(), 8);
    EXPECT_EQ(rows.filter(QStringLiteral("ann|Login error : Operator Password wrong. |")).size(), 8);
    EXPECT_EQ(rows.filter(QStringLiteral("th.mokoena|Login error : Operator Password wrong. |")).size(), 9);
    EXPECT_EQ(rows.filter(QStringLiteral("th.mokoena|Login error : Operator disabled |")).size(), 2);
}

// Whatever the stored password's kind, a login does the work of one
// password check: an older database's typed password, or none, answers no
// sooner than a hash, so such accounts cannot be picked out from outside.
TEST_F(LoginTest, EveryLoginDoesTheWorkOfOneCheckWhateverThePasswordStored)
{
    const QString legacy = QStringLiteral("Ou wagwoord, \"1998\"");
    start();
    addOperator("ann", "Ann Smith");
    const qint64 oldId = addOperator("b.dube", "Bongani O'Neill-Dube");
    const qint64 emptyId = addOperator("c.naidoo", "Chantal Naidoo");
    for (const auto& [id, stored] : {std::pair{oldId, legacy}, std::pair{emptyId, QString()}}) {
        data::Query q(db(), QStringLiteral("UPDATE users SET PassW = :p WHERE tranid = :id"));
        q.bind("p", stored).bind("id", id).execSql();
    }
    auto work = [&](const QString& name, const QString& typed) {
        const unsigned long long before = data::password::hashingsDone();
        press(name, typed);
        EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
        return data::password::hashingsDone() - before;
    };
    struct Case
    {
        const char* what;
        const char* name;
        QString typed;
    };
    for (const Case& c : {Case{"an unknown name", "d.mokoena", kLoginPassword},
                          Case{"a wrong password for a hash", "ann", QStringLiteral("kestrel42")},
                          Case{"a wrong password for a typed one", "b.dube", QStringLiteral("Ou wagwoord, \"1999\"")},
                          Case{"nothing typed for a typed one", "b.dube", QString()},
                          Case{"nothing stored, nothing typed", "c.naidoo", QString()},
                          Case{"nothing stored", "c.naidoo", legacy}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(work(QString::fromLatin1(c.name), c.typed), 1u);
        EXPECT_EQ(login().Label1900.caption(), "Password Wrong");
    }
    EXPECT_EQ(userColumn("b.dube", "PassW"), legacy) << "a wrong password rewrites nothing";

    // The right typed password: the check, and the hash it is stored as from now on.
    EXPECT_EQ(work(QStringLiteral("b.dube"), legacy), 2u);
    EXPECT_EQ(top(), "Welcome");
    EXPECT_EQ(data::password::verify(userColumn("b.dube", "PassW"), legacy), data::password::Check::Right);
}

// The count of an unknown name is the server's, kept for the name as the
// login name column compares it, from every workstation.
TEST_F(LoginTest, AnUnknownNameIsCountedHoweverItIsTypedAndFromEveryWorkstation)
{
    start();
    auto waitOfPress = [&](const QString& name) {
        const QDateTime before = desktop.fakeClock().now();
        press(name, QStringLiteral("Kestrel42"));
        EXPECT_EQ(login().Label1900.caption(), "Password Wrong");
        return before.msecsTo(desktop.fakeClock().now());
    };
    for (const char* typed : {"zoë.van-der-merwe", "ZOE.VAN-DER-MERWE", "zoe.van-der-merwe   ", "Zoé.Van-der-Merwe",
                              "zoe.van-der-merwe"})
        EXPECT_EQ(waitOfPress(QString::fromUtf8(typed)), 0) << typed;
    EXPECT_EQ(waitOfPress(QStringLiteral("ZOE.van-der-merwe")), 2000);
    // Another name is counted apart.
    EXPECT_EQ(waitOfPress(QStringLiteral("z.vandermerwe")), 0);

    // Two other workstations try the name at the same moment: both counted.
    const data::LoginNameColumn column = data::LoginNameColumn::read(db());
    EXPECT_EQ(testsupport::CountAtOnce(testsupport::testServerParams(testsupport::testDatabaseName()), 2,
                                       [&column](data::Connection& other, int) {
                                           data::CountWrongGuess(other, column, QStringLiteral("Zoe.Van-Der-Merwe"));
                                           return true;
                                       }),
              2);
    EXPECT_EQ(data::WrongGuessesInARow(db(), column, QString::fromUtf8("zoë.van-der-merwe")), 8);
    EXPECT_EQ(waitOfPress(QStringLiteral("zoe.van-der-merwe")), 16000);
    // The program started again goes on from the server's count.
    const auto restarted = std::make_unique<app::Login>(form(), *form().Login);
    form().logon = restarted.get();
    EXPECT_EQ(waitOfPress(QStringLiteral("zoe.van-der-merwe")), 32000);
}

// Every spelling that finds the operator (the column compares without
// letter case, trailing blanks or accents) logs in as the login name the
// database holds: the operator lists, the rows written and the screens that
// ask later all see that one.
TEST_F(LoginTest, TheLoginNameAsStoredIsTheOneTheListsAndTheRowsUseHoweverItWasTyped)
{
    const QString key = app::branchcodes::generateKey();
    for (const char* typed : {"zoe.oneill", "ZOE.ONEILL", "zoe.oneill   ", "zoë.oneill", "Zoé.ONeill"}) {
        SCOPED_TRACE(typed);
        settings = platform::EditionSettings::parse(serverSettings(
            QStringLiteral("AdminOperators=Boss, zoe.oneill\nSupportOperators=zoe.oneill\n"
                           "LogbookOperators=zoe.oneill\nImageDeleteOperators=zoe.oneill\nBranchCodesKey=%1\n")
                .arg(key)));
        start();
        exec("DELETE FROM users");
        exec("DELETE FROM accesslog");
        addOperator("zoe.oneill", "Zoë O'Neill-Dlamini", rightsWithout({}), kLoginServerNow.addMonths(1), "N",
                    QString(), "Finance");
        // A wrong password first: its row carries the stored name too.
        press(QString::fromUtf8(typed), QStringLiteral("Kestrel4"));
        ASSERT_EQ(login().Label1900.caption(), "Password Wrong");
        press(QString::fromUtf8(typed));
        ASSERT_EQ(top(), "Welcome") << desktop.errors().join('\n').toStdString();
        EXPECT_EQ(form().loginName(), "zoe.oneill");
        EXPECT_TRUE(form().Welcome->Edit822.visible());
        EXPECT_TRUE(control("PrintRec").visible());
        EXPECT_TRUE(control("CheckBox392").enabled());
        EXPECT_TRUE(control("DelImage").visible());
        EXPECT_TRUE(control("TabSheet6").visible());
        ASSERT_TRUE(control("SystemAdmin1").visible());
        control<ui::MenuItem>("SystemAdmin1").click();
        EXPECT_TRUE(form().SystemAdmin->Sysadmin.showing());
        EXPECT_EQ(audit(), (QStringList{"zoe.oneill|Time Check|00-00-00-00-00-00",
                                        "zoe.oneill|Login error : Operator Password wrong. |" + kCardMac,
                                        "zoe.oneill|Time Check|00-00-00-00-00-00",
                                        "Zoë O'Neill-Dlamini|Operator logged on :  * " + kCaption + " * |" + kCardMac}));
        EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    }
}

// A name longer than the login name column is no operator's: refused as an
// unknown name is, its rows holding what of it fits.
TEST_F(LoginTest, ANameLongerThanTheColumnIsRefusedWithTheLoginsOwnMessageAndAudited)
{
    start();
    addOperator("ann", "Ann Smith");
    const QString accented = QString::fromUtf8("Ñandú-Øster, \"the\" 'longest' name ") + QString(40, QChar(0x00e9));
    for (const QString& typed : {accented.left(61), accented + QString(300, QLatin1Char('x')),
                                 QStringLiteral("ann") + QString(60, QLatin1Char(' '))}) {
        SCOPED_TRACE(typed.size());
        exec("DELETE FROM accesslog");
        press(typed);
        EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
        EXPECT_EQ(login().Label1900.caption(), "Password Wrong");
        EXPECT_EQ(top(), "Login");
        EXPECT_TRUE(login().GoIn.enabled());
        EXPECT_EQ(audit(), (QStringList{typed.left(60) + "|Time Check|00-00-00-00-00-00",
                                        typed.left(60) + "|Login error : Operator not found. |" + kCardMac}));
    }
    EXPECT_EQ(userColumn("ann", "lastlog"), "");
}

TEST_F(LoginTest, ARefusalWithoutANetworkCardTakesTheWorkstationIdFromTheFile)
{
    workstation.setMacAddress(QString());
    start();
    press("bob");
    ASSERT_EQ(login().Label1900.caption(), "Password Wrong");
    EXPECT_EQ(form().login.mymac, kFileMac);
    EXPECT_EQ(audit().last(), "bob|Login error : Operator not found. |" + kFileMac);
}

// --- Accepted logins --------------------------------------------------------

TEST_F(LoginTest, LogsOnAtTheWorkstationOfTheLastLoginAndOpensTheWelcomePanel)
{
    start();
    addOperator("ann", "Ann Smith", rightsWithout({}), kLoginServerNow.addMonths(1), "Y", kFileMac);
    press("ANN"); // login names match without regard to case

    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    EXPECT_EQ(top(), "Welcome");
    EXPECT_FALSE(login().Login.visible());
    EXPECT_FALSE(control("ChangePass").visible());
    EXPECT_EQ(form().menu(), &form().Menu->MainMenu1);
    EXPECT_TRUE(form().Welcome->BitBtn1.enabled());
    EXPECT_TRUE(login().GoIn.enabled());

    const shell::LoginState& s = form().login;
    EXPECT_EQ(s.UserName, "Ann Smith");
    EXPECT_EQ(s.UserBranch, "Head Office");
    EXPECT_EQ(s.LoginDay, 12);
    EXPECT_EQ(s.BrTel, "011 555 0100");
    EXPECT_EQ(s.mymac, kFileMac);
    EXPECT_EQ(s.databasename, testsupport::testDatabaseName());
    EXPECT_EQ(s.recHeader, (QStringList{"H1", "H2", "H3", "H4"}));
    EXPECT_EQ(s.recFooter, (QStringList{"F1", "F2", "F3", "F4"}));

    // The caption gains eight blanks and the workstation id; the audit row has the caption before that.
    EXPECT_EQ(form().caption(), kCaption + QString(8, QLatin1Char(' ')) + kFileMac);
    // The clock check's row carries her login name as stored, not as typed.
    EXPECT_EQ(audit(), (QStringList{"ann|Time Check|00-00-00-00-00-00",
                                    "Ann Smith|Operator logged on :  * " + kCaption + " * |" + kFileMac}));
    EXPECT_EQ(userColumn("ann", "LoggedOn"), "Y");
    EXPECT_EQ(userColumn("ann", "LastMac"), kFileMac);
    EXPECT_EQ(userColumn("ann", "lastlog"), "15/03/2024 10:00:00");

    // Lists, labels and masks the log-on fills.
    EXPECT_EQ(form().Members->Comp.items(), (QStringList{"First Co", "Second Co"}));
    EXPECT_EQ(form().Members->NewDStatus.items(), (QStringList{"New", "Active"})) << "each status once";
    EXPECT_EQ(control<ui::ItemList>("Brpol").items(), QStringList{"Family Plan"});
    EXPECT_EQ(control<ui::ItemList>("BrNewDepen").items(), QStringList{"SPOUSE"});
    EXPECT_EQ(control<ui::ItemList>("WhatBranch").items(), (QStringList{"All", "Dravell", "Head Office", "Korvash"}));
    EXPECT_EQ(control<ui::ItemList>("ComboBox22").items(),
              (QStringList{"IT", "All", "Dravell", "Head Office", "Korvash"}));
    EXPECT_EQ(control<ui::ItemList>("FunTipe").items(), (QStringList{"Cash Funeral", "Brannock Policy"}));
    EXPECT_EQ(control("Label46").caption(), "Funeral Services");
    EXPECT_EQ(form().Welcome->Label2692.caption(), "Brannock / Cover");
    EXPECT_EQ(control<ui::StringGrid>("NoteList").cell(1, 0), "User");
    EXPECT_EQ(form().Members->EditFind.passwordChar(), QLatin1Char('*'));
    EXPECT_TRUE(control("Label873").visible());

    // The tune output is opened once, with program 0 selected.
    EXPECT_EQ(tunes.opens, 1);
    ASSERT_EQ(tunes.messages.size(), 1u);
    EXPECT_EQ(tunes.messages[0].message, platform::MidiProgramChange(0));
}

TEST_F(LoginTest, AnExpireEqualToNowShowsThePasswordChangeAndDoesNotLogOn)
{
    start();
    addOperator("ann", "Ann Smith", rightsWithout({}), kLoginServerNow);
    press("ann");

    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    EXPECT_EQ(top(), "ChangePass");
    EXPECT_EQ(form().menu(), nullptr);
    EXPECT_EQ(form().login.UserName, "Ann Smith");
    EXPECT_EQ(userColumn("ann", "LoggedOn"), "N");
    EXPECT_EQ(userColumn("ann", "lastlog"), "");
    EXPECT_EQ(form().caption(), kCaption);
    EXPECT_TRUE(login().GoIn.enabled());
    EXPECT_EQ(tunes.opens, 0) << "the tune output waits for the log-on";
}

TEST_F(LoginTest, TheRightsStringIsPaddedTo150AndALongerOneStaysWhole)
{
    for (int length : {120, 160}) {
        SCOPED_TRACE(length);
        exec(QStringLiteral("DELETE FROM users"));
        start();
        addOperator("ann", "Ann Smith", rightsWithout({}, length));
        press("ann");
        ASSERT_EQ(top(), "Welcome");
        const QString s = form().login.SecureString;
        EXPECT_EQ(s.size(), std::max(length, 150));
        EXPECT_EQ(s.left(length), QString(length, QLatin1Char('1')));
        if (length == 120) {
            EXPECT_EQ(s.mid(120), QString(30, QLatin1Char('0')));
            // Positions 121 to 150 are refused: "Very Urgent" (146) is not offered.
            EXPECT_FALSE(control("CheckBox612").visible());
            EXPECT_FALSE(control("Button683").visible()); // 145 "Task log"
        } else {
            EXPECT_TRUE(control("CheckBox612").visible());
        }
        program.reset();
    }
}

TEST_F(LoginTest, RightsShowHideEnableAndDisableTheNamedControlsAndMenuItems)
{
    start();
    addOperator("ann", "Ann Smith", rightsWithout({8, 16, 85, 48, 63, 64, 84}));
    press("ann");
    ASSERT_EQ(top(), "Welcome");

    EXPECT_FALSE(control("NewRec").visible());      // 8: hidden when "0"
    EXPECT_FALSE(control("CancRec").enabled());     // 16: disabled when "0"
    EXPECT_TRUE(control("NewClaim").visible());     // 7 granted
    EXPECT_FALSE(control("Button252").enabled());   // 85
    EXPECT_FALSE(control("Button73").enabled());
    EXPECT_TRUE(control("Button246").enabled());    // 86 granted
    EXPECT_TRUE(control("PrintMemb").enabled());    // 57: enabled when "1"
    EXPECT_FALSE(control("Sales1").visible());      // 48
    EXPECT_FALSE(control("ripAuth1").visible());    // 63 and 64
    EXPECT_TRUE(control("Open1").visible());        // 69, 70
    EXPECT_EQ(control<ui::ItemList>("ComboBox66").items(), (QStringList{"Low ", "Normal", "High", "Very Urgent"})); // 146: a fourth item
}

// --- The connection ---------------------------------------------------------

TEST_F(LoginTest, DemoBecomesQdmAndAConnectionThatFailsLetsTheOperatorCorrectIt)
{
    start();
    form().db().close();
    login().DataName.setText(QStringLiteral("Demo"));
    press("ann");

    EXPECT_EQ(login().DataName.text(), "qdm");
    EXPECT_EQ(form().login.databasename, "qdm");
    EXPECT_EQ(form().db().params().database, "qdm");
    ASSERT_EQ(desktop.errors().size(), 1); // the test server has no database "qdm"
    EXPECT_FALSE(desktop.errors().first().contains(params().password));
    EXPECT_TRUE(login().GoIn.enabled());
    EXPECT_EQ(top(), "Login");

    // Corrected, the same run logs in (on the server's own time now).
    addOperator("ann", "Ann Smith", rightsWithout({}), QDateTime(QDate(2099, 1, 1), QTime(0, 0)));
    login().DataName.setText(testsupport::testDatabaseName());
    desktop.fakeClock().set(QDateTime::currentDateTime());
    press("ann");
    EXPECT_EQ(desktop.errors().size(), 1);
    EXPECT_EQ(top(), "Welcome");
}

TEST_F(LoginTest, AnEmptyDatabaseBoxFailsTheClockCheckAndLetsTheOperatorCorrectIt)
{
    start();
    form().db().close();
    login().DataName.setText(QString());
    press("ann");
    ASSERT_EQ(desktop.errors().size(), 1); // the server has no database to write the clock check in
    EXPECT_TRUE(login().GoIn.enabled());
    EXPECT_FALSE(login().Label1906.visible());
}

TEST_F(LoginTest, AMissingReceiptLinesFileEndsTheLogOnAndEnterWorksOnceItIsBack)
{
    start();
    ASSERT_TRUE(QFile::remove(local("c/brannock/Rec.Ini")));
    addOperator("ann", "Ann Smith");
    press("ann");
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors().first().contains("Rec.Ini", Qt::CaseInsensitive));
    EXPECT_TRUE(login().GoIn.enabled());
    EXPECT_EQ(form().menu(), nullptr);
    EXPECT_EQ(top(), "Login");

    writeFile("c/brannock/Rec.Ini", {"H1", "H2", "H3", "H4", "F1", "F2", "F3", "F4"});
    login().GoIn.click(); // the workstation of the half-done log-on may log in again
    EXPECT_EQ(desktop.errors().size(), 1);
    EXPECT_EQ(top(), "Welcome");
}

TEST_F(LoginTest, EveryLoginRefusedOrFailedAfterTheConnectionLeavesEnterEnabled)
{
    start();
    addOperator("ann", "Ann Smith");
    addOperator("bongani", "Bongani Dlamini-O'Neil");
    addOperator("carol", "Carol Müller", testsupport::rightsWith({}));
    const struct
    {
        const char* why;
        const char* login;
        const char* password;
        bool statementFails; // the login's session reads a table without the column it asks for
    } cases[] = {
        {"no such operator", "nobody", "Kestrel42", false},
        {"a wrong password", "ann", "kestrel42", false},
        {"login disabled (right 1 off)", "carol", "Kestrel42", false},
        {"a statement refused once connected", "bongani", "Kestrel42", true},
    };
    for (const auto& c : cases) {
        desktop.clearMessages();
        if (c.statementFails)
            form().db().exec(QStringLiteral("CREATE TEMPORARY TABLE branch (branchname VARCHAR(50))"));
        press(QString::fromUtf8(c.login), QString::fromUtf8(c.password));
        if (c.statementFails)
            form().db().exec(QStringLiteral("DROP TEMPORARY TABLE branch"));
        EXPECT_EQ(desktop.errors().size(), c.statementFails ? 1 : 0) << c.why;
        EXPECT_EQ(top(), "Login") << c.why;
        EXPECT_TRUE(login().GoIn.enabled()) << c.why;
    }
    desktop.clearMessages();
    press("bongani");
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    EXPECT_EQ(top(), "Welcome");
}

struct ParamsCase
{
    const char* name;
    const char* host;
    const char* database;
    const char* physical;
    const char* user;
    unsigned port;
    bool socket;
};

class ConnectionParams : public testing::TestWithParam<ParamsCase>
{
};

TEST_P(ConnectionParams, FollowTheHostAndTheDatabaseBox)
{
    const ParamsCase& c = GetParam();
    const platform::EditionSettings settings = platform::EditionSettings::parse(QStringLiteral(
        "LanDbHost=lan.example\nTarvikDbHost=tarvik.example\nDbUser=intranet\nDbPassword=pw-1\n"
        "TarvikDbUser=tarvikuser\nTarvikDbPassword=pw-2\nDbSocket=/run/db.sock\nDbSslCa=/etc/brannock/db-ca.pem\n"));
    const data::ConnectionParams p =
        app::loginConnectionParams(QString::fromLatin1(c.host), QString::fromLatin1(c.database), settings);
    EXPECT_EQ(p.database, c.physical);
    EXPECT_EQ(p.user, c.user);
    EXPECT_EQ(p.password, QString::fromLatin1(c.user) == "tarvikuser" ? "pw-2" : "pw-1");
    EXPECT_EQ(p.host, c.host);
    EXPECT_EQ(p.port, c.port);
    EXPECT_EQ(p.unixSocket, c.socket ? "/run/db.sock" : "");
    EXPECT_TRUE(p.compressed);
    EXPECT_EQ(p.maxAllowedPacket, 200UL * 1024 * 1024);
}

INSTANTIATE_TEST_SUITE_P(
    Hosts, ConnectionParams,
    testing::Values(ParamsCase{"LanHostPort84", "lan.example", "qdm", "qdm", "intranet", 84, false},
                    ParamsCase{"OtherHostPort3306", "db.example", "qdm", "qdm", "intranet", 3306, false},
                    ParamsCase{"LanHostOtherCaseIsAnotherHost", "LAN.example", "qdm", "qdm", "intranet", 3306, false},
                    ParamsCase{"DemoIsQdm", "lan.example", "demo", "qdm", "intranet", 84, false},
                    ParamsCase{"TarvikOnItsHost", "tarvik.example", "tarvik", "pkr", "tarvikuser", 3306, false},
                    ParamsCase{"TarvikOnAnotherHost", "lan.example", "tarvik", "pkr", "intranet", 84, false},
                    ParamsCase{"Corvanta", "db.example", "corvanta", "pkr", "intranet", 3306, false},
                    ParamsCase{"UpperCaseDemoUnchanged", "db.example", "DEMO", "DEMO", "intranet", 3306, false},
                    ParamsCase{"EmptyHostUsesTheSocket", "", "qdm", "qdm", "intranet", 3306, true},
                    ParamsCase{"LocalhostUsesTheSocket", "localhost", "qdm", "qdm", "intranet", 3306, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LoginConnection, APlainNetworkIsAcceptedOnlyInSoManyWords)
{
    auto params = [](const char* line) {
        return app::loginConnectionParams(QStringLiteral("db.example"), QStringLiteral("qdm"),
                                          platform::EditionSettings::parse(QString::fromLatin1(line)));
    };
    EXPECT_FALSE(params("DbUser=intranet\n").plainNetworkAccepted);
    EXPECT_TRUE(params("DbPlainNetwork=accepted\n").plainNetworkAccepted);
    for (const char* unclear : {"DbPlainNetwork=Y\n", "DbPlainNetwork=yes\n", "DbPlainNetwork=Accepted\n"}) {
        try {
            params(unclear);
            ADD_FAILURE() << unclear << " accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("DbPlainNetwork"), std::string::npos) << e.what();
        }
    }
}

namespace {

/** A tool of the workstations run with the edition's settings; its exit code and what it said. */
std::pair<int, QString> runTool(const char* program, const QString& settings, const QStringList& args)
{
    QTemporaryDir folder;
    QFile ini(folder.filePath(QStringLiteral("edition.ini")));
    if (!ini.open(QIODevice::WriteOnly) || ini.write(settings.toUtf8()) < 0)
        return {-1, QStringLiteral("edition.ini not written")};
    ini.close();
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("BRANNOCK_PROGRAM_DIR"), folder.path());
    tool.setProcessEnvironment(env);
    tool.start(QString::fromLocal8Bit(program), args);
    if (!tool.waitForFinished(60000))
        return {-1, QStringLiteral("still running")};
    return {tool.exitCode(), QString::fromLocal8Bit(tool.readAllStandardError() + tool.readAllStandardOutput())};
}

} // namespace

// The pellbrook and dnm editions reach only ClientDbHost, the C:\RNL edition
// HarwickDbHost besides its LAN host, tarvik its own TarvikDbHost: hosts on
// the internet, as PublicDbHost. Without a CA the start-up check, the login,
// the upgrade tool and the site loader each refuse them before connecting.
TEST(LoginConnection, EveryInternetHostIsReachedOnlyWithACa)
{
    const QStringList hosts = {"PublicDbHost", "TarvikDbHost", "ClientDbHost", "HarwickDbHost"};
    QStringList listed;
    for (const platform::EditionKey key : app::InternetDatabaseHosts)
        listed << platform::EditionSettings::keyName(key);
    EXPECT_EQ(listed, hosts);
    for (const QString& key : hosts) {
        SCOPED_TRACE(key.toStdString());
        const QString host = QStringLiteral("LanDbHost=lan.example\n%1=db.example.net\nDbUser=intranet\n"
                                            "TarvikDbUser=tarvik\n")
                                 .arg(key);
        const std::string refused = "The edition settings name a " + key.toStdString()
                                    + " but no DbSslCa: a database host on the internet is reached only over TLS, "
                                      "verified with the server's CA file.";
        const platform::EditionSettings settings = platform::EditionSettings::parse(host);
        try {
            app::checkDatabaseSettings(settings);
            ADD_FAILURE() << "the start-up took it without a CA";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), refused);
        }
        // The login, to that host and to the LAN's.
        for (const char* to : {"db.example.net", "lan.example"}) {
            try {
                app::loginConnectionParams(QString::fromLatin1(to), QStringLiteral("demo"), settings);
                ADD_FAILURE() << "connected to " << to << " without a CA";
            } catch (const std::runtime_error& e) {
                EXPECT_EQ(std::string(e.what()), refused);
            }
        }
        const struct
        {
            const char* program;
            QStringList args;
        } tools[] = {
            {BRANNOCK_UPGRADE_DB,
             {"--schema", QStringLiteral(BRANNOCK_SCHEMA_DIR), "--host", "db.example.net", "demo"}},
            {BRANNOCK_LOAD_SITE, {"--host", "db.example.net", "demo", QStringLiteral(BRANNOCK_SCHEMA_DIR "/site")}},
        };
        for (const auto& t : tools) {
            SCOPED_TRACE(t.program);
            const auto [exitCode, said] = runTool(t.program, host, t.args);
            EXPECT_EQ(exitCode, 1);
            EXPECT_TRUE(said.contains(QString::fromStdString(refused))) << said.toStdString();
        }
        const data::ConnectionParams p = app::loginConnectionParams(
            QStringLiteral("db.example.net"), QStringLiteral("demo"),
            platform::EditionSettings::parse(host + QStringLiteral("DbSslCa=/etc/brannock/db-ca.pem\n")));
        EXPECT_EQ(p.sslCa, QStringLiteral("/etc/brannock/db-ca.pem"));
    }
}

TEST(LoginConnection, AnUnsetLanHostMatchesNoHost)
{
    const platform::EditionSettings none;
    EXPECT_EQ(app::loginConnectionParams(QString(), "qdm", none).port, 3306u);
}

TEST_F(LoginTest, TarvikKeepsItsNameWhileTheConnectionUsesPkr)
{
    start();
    form().db().close();
    login().DataName.setText(QStringLiteral("tarvik"));
    press("ann");
    EXPECT_EQ(form().login.databasename, "tarvik");
    EXPECT_EQ(login().DataName.text(), "tarvik");
    EXPECT_EQ(form().db().params().database, "pkr");
    EXPECT_EQ(desktop.errors().size(), 1);
}

// --- The reduced editions ---------------------------------------------------

class ReducedEdition : public LoginTest
{
protected:
    void startKdv()
    {
        writeBitmap("c/kdv/KDV.bmp");
        writeFile("c/kdv/DataSet.Ini", {testsupport::testDatabaseName(), "", "0", "0"});
        start("c/kdv");
        ASSERT_EQ(form().edition, shell::Edition::Kdv);
    }
    QStringList welcomeButtonsShown()
    {
        QStringList shown;
        for (const shell::WelcomePanel::Launcher& l : shell::WelcomePanel::launchers())
            if (form().Welcome->button(l).visible())
                shown << QString::fromLatin1(l.button);
        return shown;
    }
};

TEST_F(ReducedEdition, ARefusedLoginStillCutsTheEditionDown)
{
    startKdv();
    press("nobody");
    ASSERT_EQ(login().Label1900.caption(), "Password Wrong");
    EXPECT_EQ(welcomeButtonsShown(), (QStringList{"BitBtn19", "BitBtn11"}));
    EXPECT_FALSE(control("Member1").visible());
    EXPECT_TRUE(control("ReadOP1").visible()); // shown in this edition
}

TEST_F(ReducedEdition, ASuccessfulLoginLeavesTheTaskManagerExitAndMembersForSupport)
{
    startKdv();
    addOperator("sup", "Sue Port");
    press("SUP");
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    ASSERT_EQ(top(), "Welcome");
    EXPECT_EQ(welcomeButtonsShown(), (QStringList{"BitBtn1", "BitBtn19", "BitBtn11"}));
    EXPECT_FALSE(control("Funerals1").visible());
    EXPECT_FALSE(control("Banking1").visible());
    EXPECT_TRUE(control("ripAuth1").visible());
}

} // namespace

namespace {

TEST_F(LoginTest, SetsTheFtpAccountAndRemovesAStaleProgramCopyButNotAFolder)
{
    settings = platform::EditionSettings::parse(
        serverSettings(QStringLiteral("FtpUser=archive\nFtpPassword=ftp-secret\n")));
    const QString programName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    writeFile(QStringLiteral("c/") + programName, {QStringLiteral("old copy")});
    start();
    addOperator("ann", "Ann Smith");
    const QString host = login().DataHost.text();
    press("ann");

    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    EXPECT_EQ(form().ftp.host, host);
    EXPECT_EQ(form().ftp.user, "archive");
    EXPECT_EQ(form().ftp.password, "ftp-secret");
    EXPECT_FALSE(QFileInfo::exists(local(QStringLiteral("c/") + programName)));
    for (const auto& m : desktop.messages())
        EXPECT_FALSE(m.text.contains("ftp-secret"));
}

TEST_F(LoginTest, AFolderWithTheProgramsNameAtTheRootOfCStays)
{
    // The default edition's program folder is c:\brannock, the program's own
    // name: only a file of that name is a stale copy.
    const QString programName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    writeFile(QStringLiteral("c/") + programName + QStringLiteral("/keep.txt"), {QStringLiteral("kept")});
    start();
    addOperator("ann", "Ann Smith");
    press("ann");

    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    EXPECT_TRUE(QFileInfo::exists(local(QStringLiteral("c/") + programName + QStringLiteral("/keep.txt"))));
}

// --- The operator lists ------------------------------------------------------

/**
 * Every operator list of the edition, each listing Thandi by one of her two
 * names: her login name "tmokoena" (typed in another letter case, where the
 * list matches without regard to case) or her name "Thandi Mokoena". Only
 * the list's own kind of name gives her what it governs, at login and in
 * the handlers that ask again.
 */
TEST_F(LoginTest, EachOperatorListMatchesTheLoginNameOrTheOperatorsNameAsItsKindSays)
{
    enum class By { Login, Name };
    const QString key = app::branchcodes::generateKey();
    const QString loginName = QStringLiteral("tmokoena"), name = QStringLiteral("Thandi Mokoena");
    const struct
    {
        const char* list;
        By by;                      // which of her names the list's entries are
        bool caseBlind;             // entries matched without regard to case
        std::function<bool()> gets; // what the list governs, shown and working
    } lists[] = {
        {"SupportOperators", By::Login, true,
         [&] { return form().Welcome->Edit822.visible() && control("PrintRec").visible(); }},
        {"AdminOperators", By::Login, true,
         [&] {
             const bool shown = control("SystemAdmin1").visible() && control("TabSheet6").visible()
                                && control("Acquire").visible();
             control<ui::MenuItem>("SystemAdmin1").click();
             return shown && form().SystemAdmin->Sysadmin.showing();
         }},
        {"LogbookOperators", By::Login, true, [&] { return control("CheckBox392").enabled(); }},
        {"ImageDeleteOperators", By::Login, true, [&] { return control("DelImage").visible(); }},
        {"AlarmCodeOperators", By::Name, false,
         [&] {
             const bool shown = control("AlarmCodes1").visible();
             form().Help->AlarmCodes1Click();
             return shown && form().Help->alarmcode.showing();
         }},
        {"GeneratorAuthOperators", By::Name, false,
         [&] {
             form().Generators->Messages2Click();
             return form().Generators->Button486.visible();
         }},
        {"RecordOfAdviceOperators", By::Name, false,
         [&] { return amendments::InAdviceFlow(form().login, form().settings()); }},
    };
    for (const auto& l : lists) {
        for (const By listed : {By::Login, By::Name}) {
            QString entry = listed == By::Login ? loginName : name;
            if (l.caseBlind)
                entry = entry.toUpper();
            const QString what = QStringLiteral("%1 listing %2").arg(QLatin1String(l.list), entry);
            SCOPED_TRACE(what.toStdString());
            settings = platform::EditionSettings::parse(
                serverSettings(QStringLiteral("%1=Boss, %2\nBranchCodesKey=%3\n").arg(QLatin1String(l.list), entry, key)));
            start();
            exec("DELETE FROM users");
            addOperator(loginName, name, rightsWithout({}), kLoginServerNow.addMonths(1), "N", QString(), "Finance");
            press(loginName);
            ASSERT_EQ(top(), "Welcome") << desktop.errors().join('\n').toStdString();
            EXPECT_EQ(l.gets(), listed == l.by);
            EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
        }
    }
}

// --- A receipt whose slip never printed ------------------------------------

// The program was killed after a receipt's COMMIT while its slip waited for
// the printer: the note it kept is named at the next log-on at this desk,
// with the way to print the slip again, and forgotten once told; a note of
// another server waits for that server.
TEST_F(LoginTest, a_receipt_stored_when_the_program_ended_before_its_slip_is_named_at_the_next_log_on)
{
    addOperator("ann", "Ann Smith");
    start();
    const QString file = local(testsupport::kProgramFolder + "/" + receipts::SlipsNotPrintedFile);
    const receipts::StoredSlip slip{"Receipt", "150", "00001003", "", "150", receipts::ReprintFromReceiptsTab};
    receipts::SlipNotes::ofDesk(form().paths(), form().db()).keep(slip, QDateTime(QDate(2024, 3, 15), QTime(9, 58)));
    receipts::SlipNotes elsewhere(file, "C:\\brannock\\SlipsNotPrinted.json", {"10.0.0.9", 3306, {}, "pkr", {}, {}});
    elsewhere.keep({"Card receipt", "12", "00002002", "", "50", receipts::NoReprint},
                   QDateTime(QDate(2024, 3, 14), QTime(16, 0)));

    press("ann");
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    EXPECT_EQ(top(), "Welcome");
    QStringList told;
    for (const auto& m : desktop.messagesOf(ui::MessageKind::Warning))
        told << m.text;
    EXPECT_EQ(told, QStringList{"Receipt 150 of R 150 on policy 00001003 was stored at this desk on 15/03/2024 at "
                                "09:58, but its slip may not have been printed: the program ended before it could "
                                "tell. The money is taken: do not take it again. " + receipts::ReprintFromReceiptsTab});
    ASSERT_EQ(elsewhere.all().size(), 1u) << "the other server's note is kept";
    EXPECT_EQ(elsewhere.all().front().slip.receiptNo, "12");
    EXPECT_TRUE(receipts::SlipNotes::ofDesk(form().paths(), form().db()).all().empty()) << "told once";

    // The next log-on has nothing more to tell.
    desktop.clearMessages();
    start();
    press("ann");
    EXPECT_TRUE(desktop.messagesOf(ui::MessageKind::Warning).empty());
}

// A note names its server by the identity its database holds: one kept over
// another name of this server (TCP where the desk now uses the socket, or
// the other way) is this server's; one an earlier program kept by another
// name only may be this server's, and is told with its server named.
TEST_F(LoginTest, a_note_kept_over_another_name_of_this_server_is_named_at_log_on_and_one_of_names_only_with_them)
{
    addOperator("ann", "Ann Smith");
    start();
    const QString file = local(testsupport::kProgramFolder + "/" + receipts::SlipsNotPrintedFile);
    const QString windowsName = "C:\\brannock\\SlipsNotPrinted.json";
    // The test server by the other way the desk could reach it.
    data::ConnectionParams otherName = params();
    otherName.database = form().db().params().database;
    if (!form().db().params().unixSocket.isEmpty())
        otherName.unixSocket.clear();
    ASSERT_NE(otherName.unixSocket, form().db().params().unixSocket);
    data::Connection overOtherName(otherName);
    receipts::SlipNotes(file, windowsName, receipts::DeskServer::of(overOtherName))
        .keep({"Receipt", "151", "00001003", "", "150,50", receipts::ReprintFromReceiptsTab},
              QDateTime(QDate(2024, 3, 15), QTime(9, 58)));
    receipts::DeskServer byNames{"db.example.net", 3306, {}, form().db().params().database, {}, {}};
    receipts::SlipNotes(file, windowsName, byNames)
        .keep({"Card receipt", "12", "00002002", "", "50", receipts::NoReprint},
              QDateTime(QDate(2024, 3, 14), QTime(16, 0)));

    press("ann");
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    QStringList told;
    for (const auto& m : desktop.messagesOf(ui::MessageKind::Warning))
        told << m.text;
    const QString stored = "was stored at this desk on %1, but its slip may not have been printed: the program ended "
                           "before it could tell. The money is taken: do not take it again. ";
    EXPECT_EQ(told, (QStringList{"Receipt 151 of R 150,50 on policy 00001003 " + stored.arg("15/03/2024 at 09:58")
                                     + receipts::ReprintFromReceiptsTab,
                                 "Card receipt 12 of R 50 on policy 00002002 (server db.example.net:3306, database "
                                     + form().db().params().database + ") " + stored.arg("14/03/2024 at 16:00")
                                     + receipts::NoReprint}));
    EXPECT_FALSE(QFile::exists(file)) << "told, and kept";
}

// A note that cannot be read is never taken for "no receipt": the operator is
// told to look the receipts up, and the file is left as it is.
TEST_F(LoginTest, a_damaged_note_of_slips_not_printed_is_named_at_log_on_and_left_as_it_is)
{
    addOperator("ann", "Ann Smith");
    const QString file = local(testsupport::kProgramFolder + "/" + receipts::SlipsNotPrintedFile);
    for (const QByteArray& damaged : {QByteArray("{\"slips\": [{\"id\": \"5f\", \"receipt\": \"15"), QByteArray(),
                                      QByteArray("\x01\xfe garbage"), QByteArray("{\"slips\": \"none\"}")}) {
        desktop.clearMessages();
        start();
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(damaged);
        }
        press("ann");
        EXPECT_EQ(top(), "Welcome") << damaged.toStdString();
        ASSERT_EQ(desktop.errors().size(), 1) << damaged.toStdString();
        EXPECT_TRUE(desktop.errors()[0].startsWith(receipts::SlipNotesUnreadable)) << desktop.errors()[0].toStdString();
        EXPECT_TRUE(desktop.errors()[0].contains(receipts::SlipsNotPrintedFile)) << desktop.errors()[0].toStdString();
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "never deleted: " << damaged.toStdString();
        EXPECT_EQ(f.readAll(), damaged) << "never written over";
    }

    // An entry of a shape the program does not read is kept and named.
    desktop.clearMessages();
    start();
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{\"slips\": [{\"kind\": \"Receipt\", \"slip\": 7}]}");
    }
    press("ann");
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    QStringList told;
    for (const auto& m : desktop.messagesOf(ui::MessageKind::Warning))
        told << m.text;
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains("does not read")) << told[0].toStdString();
    EXPECT_TRUE(QFile::exists(file));
}

} // namespace
