// What runs every few minutes or seconds at every desk, and the lists most
// opened, over a year of a large branch network: one cashier's two-minute
// tick (the marquee of due tasks and the takings since the cash-up), the
// seven-second tick's poll for urgent tasks not seen, the task manager's
// default view and the vehicle register, each beside the same statements
// sent by the mysql client on the same server, on databases made by
// bench/make-year at the full size and at a tenth of it:
//
//   bench/make-year DIR b_year; bench/make-year DIR b_year10 10
//   BRANNOCK_BENCH_DB=b_year BRANNOCK_BENCH_SMALL_DB=b_year10 build-bench/bench/bench_ticks
//
// For each database and case, after a warm-up, rounds of the program's
// median of a few runs beside the client's time for one run (many runs in
// one client less one run, so that its start is left out): the medians of
// the rounds' times and ratios; then each case's time at the full size
// over its time at the tenth. The protocol is the plain one (the client
// likewise); BRANNOCK_BENCH_COMPRESSED=1 measures the compressed one
// instead. BRANNOCK_BENCH_ONLY=TEXT runs only the cases whose name holds
// TEXT ("tick", "register").
#include "app/loginpanel.h"
#include "data/data.h"
#include "data/serverenvironment.h"
#include "fleet/vehiclescreen.h"
#include "literalsql.h"
#include "mysqlclient.h"
#include "platform/clock.h"
#include "shell/menubar.h"
#include "program/sevensecondtick.h"
#include "shell/tform1.h"
#include "program/twominutetick.h"
#include "tasks/assignedtome.h"
#include "tasks/taskmanagerscreen.h"
#include "tasks/taskrules.h"
#include "window.h"

#include <QGuiApplication>
#include <QProcessEnvironment>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int Rounds = 9, RunsPerRound = 5;
constexpr int ClientRepeats = 10;

// bench/make-year's cashier, who is also a head of department at Korvash.
const QString Operator = QStringLiteral("Operator001");
const QString Branch = QStringLiteral("Korvash");
const QString FirstRole = QStringLiteral("HOD"), SecondRole = QStringLiteral("Cashier");

QString env(const char* name)
{
    return QProcessEnvironment::systemEnvironment().value(QString::fromLatin1(name));
}

data::ConnectionParams params(const QString& database)
{
    data::ConnectionParams p = data::privateServerParams(database);
    p.compressed = env("BRANNOCK_BENCH_COMPRESSED") == QLatin1String("1");
    return p;
}

/** The main window on the database, the operator signed in, Settings > "Tasks" ticked, the login form gone. */
struct Window : bench::Window
{
    explicit Window(const data::ConnectionParams& p)
    {
        form.db().open(p);
        shell::LoginState& s = form.login;
        s.UserName = Operator;
        s.UserBranch = Branch;
        s.mymac = QStringLiteral("AA-BB-CC-DD-EE-FF");
        s.SecureString = QString(200, QLatin1Char('1'));
        s.LoginDay = 1000000; // never idle long enough to be logged off
        form.Tasks->reports.Label1569.setCaption(FirstRole);
        form.Tasks->reports.Label1570.setCaption(SecondRole);
        form.Login->Login.hide();
        form.Menu->item("Reminders1").setChecked(true);
    }
};

QString when(const QDateTime& t)
{
    return t.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

/** The two-minute tick of the cashier, on a tick that reads the marquee (every third). */
void cashierTick(Window& w)
{
    w.form.login.Nowlogged = 0;
    w.form.twoMinuteTick->Timer1Timer();
}

QByteArray cashierTickStatements(data::Connection& db, const QDateTime& now)
{
    QByteArray script;
    for (const program::DueTaskStatement& s :
         program::DueTaskStatements({Operator, FirstRole, SecondRole, Branch, now}))
        script += bench::literal(s.sql, {{"now", when(now)}, {s.role.isEmpty() ? "me" : "role",
                                                               s.role.isEmpty() ? Operator : s.role}});
    script += bench::literal(QStringLiteral("SELECT cashup, regremove, regremdate FROM users WHERE `Name` = :name"),
                             {{"name", Operator}});
    data::Query user(db, QStringLiteral("SELECT cashup FROM users WHERE `Name` = :name"));
    user.bind("name", Operator).open();
    script += bench::literal(program::CashierReceiptsSql(), {{"cashup", user.field("cashup").asString()},
                                                          {"today", when(now.date().startOfDay())},
                                                          {"name", Operator}});
    return script;
}

/** The seven-second tick that polls (every eleventh). */
void urgentPoll(Window& w)
{
    w.form.login.tasktimer = program::UrgentPollAbove;
    w.form.sevenSecondTick->Timer2Timer();
}

QByteArray urgentPollStatements(data::Connection&, const QDateTime&)
{
    return bench::literal(program::UrgentUnseenSql(), {{"me", Operator}});
}

/** "Tasks assigned to me : In Progress", the view the task manager opens on. */
void defaultView(Window& w)
{
    w.form.Tasks->lists.CheckBox320.setChecked(true);
    w.form.Tasks->lists.CheckBox320Click();
}

QByteArray defaultViewStatements(data::Connection&, const QDateTime& now)
{
    using S = tasks::AssignedToMeStatements;
    const tasks::RoleSelections roles = tasks::RoleSelectionsFor(FirstRole, SecondRole, Branch);
    const QString stamp = bench::stampText(tasks::StartStamp(now));
    QByteArray script;
    for (const QString& role : roles.roles)
        script += bench::literal(S::roleOneOffSql(roles.columns.stat), {{"role", role}, {"stamp", stamp}});
    for (const QString& role : roles.roles)
        script += bench::literal(S::roleRecurringSql(roles.columns.recur), {{"role", role}, {"stamp", stamp}});
    script += bench::literal(S::personalOneOffSql(false),
                             {{"me", Operator}, {"endofday", bench::stampText(tasks::EndOfToday(now.date()))}});
    script += bench::literal(S::personalRecurringSql(false), {{"me", Operator}, {"stamp", stamp}});
    return script;
}

/** Funerals > "Vehicles": the register's list and its audit row. */
void vehicleRegister(Window& w)
{
    w.form.Vehicles->Vehicles1Click();
}

QByteArray vehicleRegisterStatements(data::Connection&, const QDateTime&)
{
    return bench::literal(fleet::VehicleListSql(false), {})
           + bench::literal(QStringLiteral("INSERT INTO accesslog (`User`, `Date`, `Member`, `Description`, mac) "
                                           "VALUES (:user, CURRENT_TIMESTAMP, :member, :description, :mac)"),
                            {{"user", Operator}, {"member", QString()}, {"description", QStringLiteral("Vehicle opened")},
                             {"mac", QStringLiteral("AA-BB-CC-DD-EE-FF")}});
}

struct Case
{
    const char* name;
    std::function<void(Window&)> run;
    std::function<QByteArray(data::Connection&, const QDateTime&)> statements;
};

const Case Cases[] = {
    {"cashier's two-minute tick", cashierTick, cashierTickStatements},
    {"seven-second tick, the poll", urgentPoll, urgentPollStatements},
    {"task manager's default view", defaultView, defaultViewStatements},
    {"vehicle register", vehicleRegister, vehicleRegisterStatements},
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Figures
{
    double program = 0, client = 0, ratio = 0;
};

/**
 * Rounds of the program (the median of a few runs) and the client (one run
 * of many in one client), each round's ratio taken side by side, so that a
 * shared machine's load moves both alike; the medians of the rounds.
 */
Figures measure(Window& w, const data::ConnectionParams& p, const Case& c)
{
    const QByteArray script = c.statements(w.form.db(), QDateTime::currentDateTime());
    c.run(w); // warm-up of both
    bench::mysqlClientSecondsPerRun(p, script, 2);
    std::vector<double> program, client, ratio;
    for (int round = 0; round < Rounds; ++round) {
        std::vector<double> mine;
        for (int i = 0; i < RunsPerRound; ++i) {
            const auto start = std::chrono::steady_clock::now();
            c.run(w);
            mine.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        program.push_back(median(mine));
        client.push_back(bench::mysqlClientSecondsPerRun(p, script, ClientRepeats));
        ratio.push_back(client.back() > 0 ? program.back() / client.back() : 0.0);
    }
    return {median(program), median(client), median(ratio)};
}

std::vector<Figures> measureAll(const QString& database)
{
    const data::ConnectionParams p = params(database);
    Window w(p);
    std::vector<Figures> out;
    const QString only = env("BRANNOCK_BENCH_ONLY");
    for (const Case& c : Cases) {
        if (!QString::fromLatin1(c.name).contains(only)) {
            out.push_back({});
            continue;
        }
        const Figures f = measure(w, p, c);
        std::printf("%s, %s: program %.2f ms, mysql client %.2f ms, ratio %.2f (medians of %d rounds)\n",
                    qPrintable(database), c.name, f.program * 1000, f.client * 1000, f.ratio, Rounds);
        out.push_back(f);
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    platform::NameSystemZoneOnce(); // as the program's own start-up does
    QGuiApplication app(argc, argv);
    const QString full = env("BRANNOCK_BENCH_DB"), small = env("BRANNOCK_BENCH_SMALL_DB");
    if (full.isEmpty()) {
        std::fprintf(stderr, "bench_ticks: BRANNOCK_BENCH_DB names the database of bench/make-year\n");
        return 2;
    }
    std::printf("protocol: %s\n", params(full).compressed ? "compressed" : "plain");
    const std::vector<Figures> big = measureAll(full);
    if (small.isEmpty())
        return 0;
    const std::vector<Figures> tenth = measureAll(small);
    for (std::size_t i = 0; i < big.size(); ++i)
        std::printf("%s: full size over a tenth, program %.2fx, mysql client %.2fx\n", Cases[i].name,
                    tenth[i].program > 0 ? big[i].program / tenth[i].program : 0.0,
                    tenth[i].client > 0 ? big[i].client / tenth[i].client : 0.0);
    return 0;
}
