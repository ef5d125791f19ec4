// The task list views end to end (the view's handler, its statements, the
// row filler and the grid) beside the same statements sent by the mysql
// client on the same server. Run against a database made by
// bench/make-tasks, with the server's settings as scripts/dbserver env
// prints them:
//
//   bench/make-tasks DIR b_tasks
//   BRANNOCK_BENCH_DB=b_tasks build/bench/bench_tasklists
//
// Each view first lists once and is checked against the client: the grid
// must hold the ids the client gets, in its order, less the rows the view's
// own row test passes over; a difference stops the benchmark. Then the
// view's time, the client's and their ratio: each a median after a warm-up.
// The IR panel's "All" and "All tasks in progress" views are checked the
// same way on the task ids of their grid. Each task list view adds its case
// to Views. A view without an order is
// checked as the client orders it: the server's order of the same statement.
#include "data/serverenvironment.h"
#include "literalsql.h"
#include "mysqlclient.h"
#include "tasks/calendarday.h"
#include "platform/clock.h"
#include "tasks/assignedtome.h"
#include "tasks/future.h"
#include "tasks/irnumbers.h"
#include "tasks/newupdated.h"
#include "tasks/ownlists.h"
#include "tasks/taskprint.h"
#include "tasks/tasksearch.h"
#include "tasks/taskmanagerscreen.h"
#include "tasks/urgenttraining.h"
#include "window.h"

#include <QGuiApplication>
#include <QHash>
#include <QProcessEnvironment>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int Runs = 15;
constexpr int ClientRepeats = 10;

// The operator bench/make-tasks gives about 200 tasks in the default view.
const QString Operator = QStringLiteral("Operator001");
const QString Branch = QStringLiteral("Korvash");
const QString FirstRole = QStringLiteral("HOD"), SecondRole = QStringLiteral("Cashier");

data::ConnectionParams params()
{
    return data::privateServerParams(QProcessEnvironment::systemEnvironment().value(QStringLiteral("BRANNOCK_BENCH_DB")));
}

/** The main window with the operator signed in and the task manager open. */
struct Window : bench::Window
{
    Window()
    {
        form.db().open(params());
        form.login.UserName = Operator;
        form.login.UserBranch = Branch;
        form.login.SecureString = QString(200, QLatin1Char('1'));
        tasks().reports.Label1569.setCaption(FirstRole);
        tasks().reports.Label1570.setCaption(SecondRole);
        tasks().taskman.show();
    }
    tasks::TaskManagerScreen& tasks() { return *form.Tasks; }

    QStringList listedIds()
    {
        QStringList ids;
        const int count = tasks().Label2672.caption().toInt();
        for (int r = 1; r <= count; ++r)
            ids << tasks().lists.sg55.cell(tasks::listcol::Id, r);
        return ids;
    }
};

using bench::literal;
using bench::stampText;

/** One of the rows the client printed, by column name. */
using ClientRow = QHash<QByteArray, QByteArray>;

/** A statement of a view as the client sends it, and the row test the view applies to its rows. */
struct ClientStatement
{
    QByteArray sql;
    std::function<bool(const ClientRow&)> keep{};
    /** The column whose values the view lists, lower case. */
    QByteArray key = "tranid";
};

struct ViewCase
{
    const char* name;
    /** Runs the view once, end to end. */
    std::function<void(Window&)> run;
    /** The same statements in the order the view runs them, at this moment. */
    std::function<std::vector<ClientStatement>(const QDateTime& now)> statements;
    /** The ids the view listed; empty: the task list's. */
    std::function<QStringList(Window&)> listed{};
};

/** The own-slot test of the personal selections: a slot holding exactly the operator, not "Completed". */
bool ownOpenSlot(const ClientRow& row)
{
    for (int n = 1; n <= tasks::SlotCount; ++n)
        if (QString::fromUtf8(row.value("taskto" + QByteArray::number(n))) == Operator
            && row.value("taskstat" + QByteArray::number(n)) != "Completed")
            return true;
    return false;
}

std::vector<ClientStatement> assignedToMeStatements(const QDateTime& now)
{
    using S = tasks::AssignedToMeStatements;
    const tasks::RoleSelections roles = tasks::RoleSelectionsFor(FirstRole, SecondRole, Branch);
    const QString stamp = stampText(tasks::StartStamp(now));
    std::vector<ClientStatement> out;
    for (const QString& role : roles.roles)
        out.push_back({literal(S::roleOneOffSql(roles.columns.stat), {{"role", role}, {"stamp", stamp}})});
    for (const QString& role : roles.roles)
        out.push_back({literal(S::roleRecurringSql(roles.columns.recur), {{"role", role}, {"stamp", stamp}})});
    out.push_back({literal(S::personalOneOffSql(false),
                           {{"me", Operator}, {"endofday", stampText(tasks::EndOfToday(now.date()))}}),
                   ownOpenSlot});
    out.push_back({literal(S::personalRecurringSql(false), {{"me", Operator}, {"stamp", stamp}})});
    return out;
}

/** The view of what the operator has not opened, or not seen: one statement, every row taken. */
std::function<std::vector<ClientStatement>(const QDateTime&)> unreadStatements(tasks::Unread which)
{
    return [which](const QDateTime&) {
        return std::vector<ClientStatement>{
            {literal(tasks::NewUpdatedStatements::sql(which, false), {{"me", Operator}})}};
    };
}

/** "Tasks In The Future" under this window, for everyone: its six statements in their order. */
std::function<std::vector<ClientStatement>(const QDateTime&)> futureStatements(const char* window)
{
    return [window](const QDateTime& now) {
        using S = tasks::FutureStatements;
        const QString stamp = stampText(tasks::StartStamp(now));
        const std::optional<QDate> end = tasks::FutureWindowEnd(QString::fromLatin1(window), now.date());
        QHash<QString, QString> own{{"me", Operator}, {"stamp", stamp}};
        if (end)
            own.insert(QStringLiteral("windowend"), end->toString(QStringLiteral("yyyy/M/d")));
        std::vector<ClientStatement> out;
        for (const QString& role : {FirstRole, SecondRole})
            out.push_back({literal(S::roleOneOffSql(), {{"role", role}, {"stamp", stamp}})});
        out.push_back({literal(S::ownOneOffSql(end.has_value(), false), own)});
        out.push_back({literal(S::ownRecurringSql(end.has_value(), false), own)});
        const QString recur = tasks::BranchColumnsFor(Branch)->recur;
        for (const QString& role : {SecondRole, FirstRole})
            out.push_back({literal(S::roleRecurringSql(recur), {{"role", role}, {"stamp", stamp}})});
        return out;
    };
}

/** The completed-slot rule as the views apply it: a row whose fifteen slot statuses all read "Completed" is passed over. */
bool notAllSlotsCompleted(const ClientRow& row)
{
    for (int n = 1; n <= tasks::SlotCount; ++n)
        if (row.value("taskstat" + QByteArray::number(n)) != "Completed")
            return true;
    return false;
}

/** "Urgent Tasks": the created tasks, then the assigned ones, in the review window of today. */
std::vector<ClientStatement> urgentStatements(const QDateTime& now)
{
    using S = tasks::UrgentTrainingStatements;
    const tasks::ReviewWindow window = tasks::ReviewWindowFrom(now.date());
    const QHash<QString, QString> values{
        {"me", Operator}, {"after", stampText(window.after)}, {"before", stampText(window.before)}};
    return {{literal(S::createdUrgentSql(), values), notAllSlotsCompleted},
            {literal(S::assignedUrgentSql(), values), notAllSlotsCompleted}};
}

std::vector<ClientStatement> trainingStatements(const QDateTime&)
{
    return {{literal(tasks::UrgentTrainingStatements::trainingSql(), {{"me", Operator}}), notAllSlotsCompleted}};
}

/** A view of the IR panel, chosen in its view box. */
std::function<void(Window&)> irView(tasks::IrView view)
{
    return [view](Window& w) {
        w.tasks().irPanel.ComboBox335.setText(tasks::IrViewNames()[int(view)]);
        w.tasks().irPanel.ComboBox335Change();
    };
}

std::function<std::vector<ClientStatement>(const QDateTime&)> irStatements(tasks::IrView view)
{
    return [view](const QDateTime&) {
        QString sql = tasks::IrViewSql(view);
        sql.replace(QStringLiteral(":rows"), QString::number(tasks::IrViewLimit(view)));
        return std::vector<ClientStatement>{{literal(sql, {{"completed", QStringLiteral("Completed")}})}};
    };
}

/** The task ids of the IR grid, from row 1 to the empty row after the last. */
QStringList irListedIds(Window& w)
{
    QStringList ids;
    for (int r = 1; r < w.tasks().irPanel.sg82.rowCount() && !w.tasks().irPanel.sg82.cell(1, r).isEmpty(); ++r)
        ids << w.tasks().irPanel.sg82.cell(1, r);
    return ids;
}

/** "Tasks assigned by me", in progress or completed, for everyone. */
std::vector<ClientStatement> byMeInProgressStatements(const QDateTime&)
{
    return {{literal(tasks::OwnListsStatements::byMeInProgressSql(false), {{"me", Operator}}), notAllSlotsCompleted}};
}

std::vector<ClientStatement> byMeCompletedStatements(const QDateTime&)
{
    return {{literal(tasks::OwnListsStatements::byMeCompletedSql(false), {{"me", Operator}})}};
}

/** "Tasks assigned to me : Completed", for everyone: the one-off tasks, then the recurring ones. */
std::vector<ClientStatement> toMeCompletedStatements(const QDateTime&)
{
    using S = tasks::OwnListsStatements;
    return {{literal(S::toMeCompletedOneOffSql(false), {{"me", Operator}})},
            {literal(S::toMeCompletedRecurringSql(false), {{"me", Operator}})}};
}

/** The list of a click on the marquee. */
std::vector<ClientStatement> marqueeStatements(const QDateTime& now)
{
    using S = tasks::OwnListsStatements;
    const QHash<QString, QString> values{{"me", Operator}, {"stamp", stampText(tasks::StartStamp(now))}};
    return {{literal(S::marqueeOneOffSql(), values)}, {literal(S::marqueeRecurringSql(), values)}};
}

/** The search by a piece of the summary: the operator's tasks among every match. */
constexpr const char* SearchedSummary = "Task 1";

void searchSummary(Window& w)
{
    w.tasks().search.Edit750.setText(QString());
    w.tasks().search.Edit764.setText(QString::fromLatin1(SearchedSummary));
    w.tasks().search.Button606Click();
}

std::vector<ClientStatement> searchStatements(const QDateTime&)
{
    return {{literal(tasks::SummarySearchSql(), {{"summary", QStringLiteral("%%1%").arg(QLatin1String(SearchedSummary))}}),
             [](const ClientRow& row) {
                 if (QString::fromUtf8(row.value("taskfrom")) == Operator)
                     return true;
                 for (int n = 1; n <= tasks::SlotCount; ++n)
                     if (QString::fromUtf8(row.value("taskto" + QByteArray::number(n))) == Operator)
                         return true;
                 return false;
             }}};
}

/**
 * The day the calendar picks: three days ahead, where bench/make-tasks puts
 * the review dates of almost half its tasks.
 */
QDate calendarDay()
{
    return QDate::currentDate().addDays(3);
}

/** The day picked in the calendar: the six statements in their order. */
std::vector<ClientStatement> calendarDayStatements(const QDateTime& now)
{
    using S = tasks::CalendarDayStatements;
    const tasks::RoleSelections roles = tasks::RoleSelectionsFor(FirstRole, SecondRole, Branch);
    const QDate day = calendarDay();
    const QString stamp = stampText(tasks::StartStamp(now));
    const auto [from, to] = tasks::DayReviewWindow(day);
    const auto [occurFrom, occurTo] = tasks::OccurrenceWindow(day);
    const QHash<QString, QString> window{{"from", stampText(from)}, {"to", stampText(to)}};
    std::vector<ClientStatement> out;
    for (const QString& role : roles.roles)
        out.push_back({literal(S::roleOneOffSql(roles.columns.stat), {{"role", role}, {"from", window["from"]},
                                                                      {"to", window["to"]}})});
    for (const QString& role : roles.roles)
        out.push_back({literal(S::roleRecurringSql(roles.columns.recur),
                               {{"role", role}, {"from", window["from"]}, {"to", window["to"]}, {"stamp", stamp}})});
    out.push_back({literal(S::ownOneOffSql(), {{"me", Operator}, {"from", window["from"]}, {"to", window["to"]}}),
                   ownOpenSlot});
    out.push_back({literal(S::ownRecurringSql(), {{"me", Operator},
                                                  {"from", stampText(occurFrom)},
                                                  {"to", stampText(occurTo)},
                                                  {"stamp", stamp}}),
                   ownOpenSlot});
    return out;
}

/** The ids of the task list from row 1 to the first empty ID (the calendar writes no count). */
QStringList gridIds(Window& w)
{
    QStringList ids;
    for (int r = 1; r < w.tasks().lists.sg55.rowCount() && !w.tasks().lists.sg55.cell(tasks::listcol::Id, r).isEmpty(); ++r)
        ids << w.tasks().lists.sg55.cell(tasks::listcol::Id, r);
    return ids;
}

/** The task log of the much-opened task bench/make-tasks gives. */
constexpr const char* MuchOpenedTask = "7";

void taskLog(Window& w)
{
    w.tasks().editor.Label1524.setCaption(QString::fromLatin1(MuchOpenedTask));
    w.tasks().taskLog.Button683Click();
}

std::vector<ClientStatement> taskLogStatements(const QDateTime&)
{
    return {{literal(tasks::TaskLogSql(),
                     {{"description", tasks::TaskOpenedDescription(QString::fromLatin1(MuchOpenedTask))}}),
             {}, "user"}};
}

/** The users of the log's rows, newest first. */
QStringList taskLogUsers(Window& w)
{
    QStringList users;
    for (int r = 1; r < w.tasks().taskLog.StringGrid19.rowCount() && !w.tasks().taskLog.StringGrid19.cell(1, r).isEmpty(); ++r)
        users << w.tasks().taskLog.StringGrid19.cell(1, r);
    return users;
}

/** A view run by its box: ticked when it is not, its handler called again when it is. */
std::function<void(Window&)> byBox(ui::CheckBox& (*box)(Window&))
{
    return [box](Window& w) {
        ui::CheckBox& b = box(w);
        if (b.checked())
            b.onClick();
        else
            b.setChecked(true);
    };
}

const ViewCase Views[] = {
    {"Tasks assigned to me : In Progress",
     [](Window& w) {
         w.tasks().lists.CheckBox320.setChecked(true);
         w.tasks().lists.CheckBox320Click();
     },
     assignedToMeStatements},
    {"New Tasks", byBox([](Window& w) -> ui::CheckBox& { return w.tasks().lists.CheckBox548; }),
     unreadStatements(tasks::Unread::NotOpened)},
    {"Updated Tasks", byBox([](Window& w) -> ui::CheckBox& { return w.tasks().lists.CheckBox549; }),
     unreadStatements(tasks::Unread::NotSeen)},
    {"Tasks In The Future, All",
     [](Window& w) {
         w.tasks().lists.ComboBox292.setText(QStringLiteral("All"));
         byBox([](Window& v) -> ui::CheckBox& { return v.tasks().lists.CheckBox332; })(w);
     },
     futureStatements("All")},
    {"Tasks In The Future, 30 Days",
     [](Window& w) {
         w.tasks().lists.ComboBox292.setText(QStringLiteral("30 Days"));
         byBox([](Window& v) -> ui::CheckBox& { return v.tasks().lists.CheckBox332; })(w);
     },
     futureStatements("30 Days")},
    {"Urgent Tasks", byBox([](Window& w) -> ui::CheckBox& { return w.tasks().lists.CheckBox601; }), urgentStatements},
    {"Training Tasks", byBox([](Window& w) -> ui::CheckBox& { return w.tasks().lists.CheckBox602; }), trainingStatements},
    {"IR Nr, All", irView(tasks::IrView::All), irStatements(tasks::IrView::All), irListedIds},
    {"IR Nr, All tasks in progress", irView(tasks::IrView::InProgress), irStatements(tasks::IrView::InProgress),
     irListedIds},
    {"Tasks assigned by me : In Progress", byBox([](Window& w) -> ui::CheckBox& { return w.tasks().lists.CheckBox321; }),
     byMeInProgressStatements},
    {"Tasks assigned by me : Completed", byBox([](Window& w) -> ui::CheckBox& { return w.tasks().lists.CheckBox318; }),
     byMeCompletedStatements},
    {"Tasks assigned to me : Completed", byBox([](Window& w) -> ui::CheckBox& { return w.tasks().lists.CheckBox319; }),
     toMeCompletedStatements},
    {"The marquee list", [](Window& w) { w.tasks().lists.ALScrollingText1Click(); }, marqueeStatements},
    {"Task search by summary \"Task 1\"", searchSummary, searchStatements, gridIds},
    {"Task log of a much-opened task", taskLog, taskLogStatements, taskLogUsers},
    {"The calendar, a day picked",
     [](Window& w) {
         w.tasks().calendar.mc11.setDate(calendarDay());
         w.tasks().calendar.mc11Click();
     },
     calendarDayStatements, gridIds},
};

/** The ids the client lists for the statements, the view's row tests applied. */
QStringList clientIds(const std::vector<ClientStatement>& statements)
{
    QStringList ids;
    for (const ClientStatement& s : statements) {
        const QList<QByteArray> lines = bench::mysqlClientOutput(params(), s.sql).split('\n');
        if (lines.size() < 2)
            continue;
        const QList<QByteArray> names = lines.first().split('\t');
        for (qsizetype i = 1; i < lines.size(); ++i) {
            if (lines[i].isEmpty())
                continue;
            const QList<QByteArray> cells = lines[i].split('\t');
            ClientRow row;
            for (qsizetype c = 0; c < names.size() && c < cells.size(); ++c)
                row.insert(names[c].toLower(), cells[c]);
            if (!s.keep || s.keep(row))
                ids << QString::fromUtf8(row.value(s.key));
        }
    }
    return ids;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double viewSeconds(Window& w, const ViewCase& view)
{
    view.run(w); // warm-up
    std::vector<double> times;
    for (int i = 0; i < Runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        view.run(w);
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return median(times);
}

/** One run of the statements by the client, without the client's own start: many runs less one. */
double clientSeconds(const ViewCase& view)
{
    QByteArray once;
    for (const ClientStatement& s : view.statements(QDateTime::currentDateTime()))
        once += s.sql;
    QByteArray many;
    for (int i = 0; i < ClientRepeats + 1; ++i)
        many += once;
    bench::mysqlClientWallSeconds(params(), many); // warm-up
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
        const double all = bench::mysqlClientWallSeconds(params(), many);
        const double one = bench::mysqlClientWallSeconds(params(), once);
        times.push_back(std::max(0.0, all - one) / ClientRepeats);
    }
    return median(times);
}

} // namespace

int main(int argc, char** argv)
{
    platform::NameSystemZoneOnce(); // as the program's own start-up does
    QGuiApplication app(argc, argv);
    Window w;
    int status = 0;
    for (const ViewCase& view : Views) {
        const QStringList expected = clientIds(view.statements(QDateTime::currentDateTime()));
        view.run(w);
        const QStringList listed = view.listed ? view.listed(w) : w.listedIds();
        if (listed != expected) {
            std::printf("%s: the grid lists %lld rows, the client %lld; first difference at row %lld\n", view.name,
                        qlonglong(listed.size()), qlonglong(expected.size()),
                        qlonglong(std::mismatch(listed.begin(), listed.end(), expected.begin(), expected.end()).first
                                  - listed.begin() + 1));
            status = 1;
            break;
        }
        const double mine = viewSeconds(w, view);
        const double client = clientSeconds(view);
        std::printf("%s: %lld rows; view %.1f ms, mysql client %.1f ms, ratio %.2f (medians of %d after a warm-up)\n",
                    view.name, qlonglong(listed.size()), mine * 1000, client * 1000, client > 0 ? mine / client : 0.0,
                    Runs);
    }
    return status;
}
