// The statements the ticks run every few seconds or minutes, and those of
// the lists a screen fills on opening or on a click, each read through a key
// of every table that grows with the business (receipts, tasks, the audit
// rows, trips): the server's EXPLAIN of each, against the schema, must show
// no full scan of such a table.
//
// On tables of a handful of rows the optimizer scans whatever keys there
// are, so the fixture first gives each growing table a few thousand rows
// spread as a branch network's are (many operators, a year of dates, most
// tasks completed) and has the server count them (ANALYZE TABLE): a plan
// that still reads the whole table then has no key it can use. Only the
// tables below may be read whole; they hold codes, branches and the fleet's
// vehicles, which do not grow with the years. Each statement is explained
// with the values the screens bind (prepared, so the server plans with
// them).

#include "fleet/tripopening.h"
#include "fleet/tripscreen.h"
#include "fleet/vehiclescreen.h"
#include "tasks/calendarday.h"
#include "program/sevensecondtick.h"
#include "program/twominutetick.h"
#include "support/dbfixture.h"
#include "tasks/assignedtome.h"
#include "tasks/future.h"
#include "tasks/irnumbers.h"
#include "tasks/newupdated.h"
#include "tasks/ownlists.h"
#include "tasks/taskprint.h"
#include "tasks/taskrules.h"
#include "tasks/urgenttraining.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace indexuse_test {

/**
 * The tables a statement may read whole: the code lists, the branches and the
 * register of vehicles (the edition's settings are a file, not a table).
 */
const QSet<QString> kMayScan = {QStringLiteral("generics"), QStringLiteral("branch"), QStringLiteral("vehicle")};

const QString kCashier = QStringLiteral("Thandi Mokoena-O'Neill"); // her login is "op7"
const QString kBranch = QStringLiteral("Korvash");
const QDateTime kNow(QDate(2024, 6, 14), QTime(10, 30));

struct Named
{
    const char* name;
    QString sql;
};

class IndexUse : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        fill();
    }

    /** A year of a busy network, in miniature: every value spread over many operators, days and vehicles. */
    void fill()
    {
        exec(QStringLiteral(
            "INSERT INTO users (`Name`, `Code`, LidNo, Branch, role1, role2, cashup) "
            "SELECT IF(seq = 7, 'Thandi Mokoena-O''Neill', CONCAT('Cashier ', seq, ', Dravell')), CONCAT('op', seq), "
            "RPAD('1', 150, '1'), ELT(1 + seq MOD 5, 'Korvash', 'Dravell', 'Fenrock', 'Saltrey', 'Head Office'), "
            "ELT(1 + seq MOD 3, 'Cashier', 'HOD', 'Manager'), IF(seq MOD 2 = 0, 'Cashier', ''), CONCAT(seq * 1000) "
            "FROM seq_1_to_300"));
        // Receipts over the year before now, by sixty cashiers; today's few among them.
        exec(QStringLiteral(
            "INSERT INTO lidkwit (LIDNO, KWITNO, DATUM, BEDRAG, DESCR, `Operator`, datemod) "
            "SELECT LPAD(1 + seq MOD 2000, 8, '0'), CONCAT(seq), '2024-06-14 09:00' - INTERVAL (seq MOD 365) DAY, "
            "'120', 'Premium, June', IF(seq MOD 60 = 7, 'Thandi Mokoena-O''Neill', CONCAT('Cashier ', seq MOD 60, "
            "', Dravell')), '2024-06-14 09:00' - INTERVAL (seq MOD 365) DAY FROM seq_1_to_8000"));
        // Tasks: most completed, each slot to one of 300 operators, one in ten to a role.
        QString slotColumns, slotValues;
        for (int n = 1; n <= tasks::SlotCount; ++n) {
            slotColumns += QStringLiteral(", taskto%1, taskstat%1, recurdate%1, newt%1, comadd%1").arg(n);
            slotValues += QStringLiteral(", IF(seq MOD 10 = 0 AND %1 = 1, 'Cashier', IF(%1 <= 1 + seq MOD 4, "
                                     "IF((seq * %1) MOD 300 = 7, 'Thandi Mokoena-O''Neill', "
                                     "CONCAT('Cashier ', (seq * %1) MOD 300, ', Dravell')), 'None')), "
                                     "IF(seq MOD 20 = 0, NULL, 'Completed'), '2024-06-13' + INTERVAL (seq MOD 9) DAY, "
                                     "IF(seq MOD 3 = 0, 'Y', NULL), IF(seq MOD 4 = 0, 'Y', NULL)")
                          .arg(n);
        }
        exec(QStringLiteral(
                 "INSERT INTO tasks (taskfrom, description, recur, startdate, enddate, revdate, taskprior, taskstat, "
                 "urgentn, train, irnr, taskdate, korvashstat, korvashrecur%1) "
                 "SELECT CONCAT('Cashier ', seq MOD 300, ', Dravell'), CONCAT('Task ', seq, ', \"urgent\"'), "
                 "IF(seq MOD 4 = 1, '1', '0'), '2023-06-14' + INTERVAL (seq MOD 365) DAY, "
                 "'2023-07-14' + INTERVAL (seq MOD 700) DAY, '2024-06-10' + INTERVAL (seq MOD 400) HOUR, "
                 "ELT(1 + seq MOD 4, 'Low ', 'Normal', 'High', 'Very Urgent'), "
                 "IF(seq MOD 20 = 0, 'In Progress', 'Completed'), IF(seq MOD 40 = 0, 'Y', 'N'), "
                 "IF(seq MOD 50 = 0, 'Y', 'N'), IF(seq MOD 5 = 2, CONCAT(LPAD(seq, 4, '0'), '/24'), ''), "
                 "'2023-06-14' + INTERVAL (seq MOD 365) DAY, IF(seq MOD 30 = 0, 'In Progress', 'Completed'), "
                 "'2024-06-13' + INTERVAL (seq MOD 9) DAY %2 FROM seq_1_to_4000")
                 .arg(slotColumns, slotValues));
        exec(QStringLiteral(
            "INSERT INTO accesslog (`User`, `Date`, `Member`, `Description`, mac) "
            "SELECT CONCAT('Cashier ', seq MOD 300, ', Dravell'), '2024-06-14' - INTERVAL seq MINUTE, "
            "LPAD(seq MOD 2000, 8, '0'), IF(seq MOD 2 = 0, CONCAT('Task opened : ', seq MOD 4000), "
            "CONCAT('Receipt Printed : ', seq)), 'AA-BB-CC' FROM seq_1_to_8000"));
        exec(QStringLiteral("INSERT INTO vehicle (RegNr, branch, `type`) "
                            "SELECT CONCAT('FL ', LPAD(seq, 3, '0'), ' GP'), ELT(1 + seq MOD 3, 'Korvash', 'Dravell', "
                            "'Fenrock'), '2 X 4' FROM seq_1_to_60"));
        exec(QStringLiteral(
            "INSERT INTO trip (vehreg, branch, driver, timestart, timeend, reason, startkm, endkm) "
            "SELECT CONCAT('FL ', LPAD(1 + seq MOD 60, 3, '0'), ' GP'), ELT(1 + seq MOD 3, 'Korvash', 'Dravell', "
            "'Fenrock'), CONCAT('Driver ', seq MOD 40), '2022-06-14' + INTERVAL (seq * 5) HOUR, "
            "IF(seq MOD 100 = 0, '2006-01-01 01:01', '2022-06-14' + INTERVAL (seq * 5 + 2) HOUR), 'Funeral', "
            "seq * 40, seq * 40 + 35 FROM seq_1_to_4000"));
        exec(QStringLiteral("ANALYZE TABLE users, lidkwit, tasks, accesslog, vehicle, trip"));
    }

    /** The plan's rows that read a table that grows whole, each as "table: type, key ...". */
    QStringList fullScans(const QString& sql)
    {
        static const QRegularExpression placeholder(QStringLiteral(":([A-Za-z][A-Za-z0-9_]*)"));
        const QHash<QString, data::Value> values = {
            {QStringLiteral("me"), kCashier},
            {QStringLiteral("name"), kCashier},
            {QStringLiteral("role"), QStringLiteral("Cashier")},
            {QStringLiteral("branch"), kBranch},
            {QStringLiteral("cashup"), QStringLiteral("7990")},
            {QStringLiteral("now"), kNow},
            {QStringLiteral("today"), kNow.date().startOfDay()},
            {QStringLiteral("stamp"), kNow},
            {QStringLiteral("endofday"), QDateTime(kNow.date(), QTime(23, 59, 59))},
            {QStringLiteral("windowend"), kNow.date().addDays(30)},
            {QStringLiteral("after"), QDateTime(kNow.date().addDays(3), QTime(0, 0))},
            {QStringLiteral("before"), QDateTime(kNow.date().addDays(4), QTime(0, 0))},
            {QStringLiteral("from"), QDateTime(kNow.date().addDays(3), QTime(0, 0))},
            {QStringLiteral("to"), QDateTime(kNow.date().addDays(4), QTime(0, 0))},
            {QStringLiteral("description"), tasks::TaskOpenedDescription(QStringLiteral("42"))},
            {QStringLiteral("open"), fleet::TripNotYetSet()},
            {QStringLiteral("reg"), QStringLiteral("FL 007 GP")},
            {QStringLiteral("completed"), QStringLiteral("Completed")},
            {QStringLiteral("rows"), qint64(20)},
        };
        data::Query explain(db(), QStringLiteral("EXPLAIN ") + sql);
        QSet<QString> bound;
        for (const QRegularExpressionMatch& m : placeholder.globalMatch(sql)) {
            const QString name = m.captured(1).toLower();
            if (bound.contains(name))
                continue;
            const auto it = values.constFind(name);
            if (it == values.constEnd()) {
                ADD_FAILURE() << "no value for :" << name.toStdString() << " in " << sql.toStdString();
                return {};
            }
            explain.bind(name, *it);
            bound.insert(name);
        }
        explain.open();
        QStringList scans;
        for (; !explain.eof(); explain.next()) {
            const QString table = explain.field("table").asString();
            const QString type = explain.field("type").asString();
            // "<derivedN>" and "<unionN,M>" are the statement's own results.
            if (table.startsWith(QLatin1Char('<')) || kMayScan.contains(table.toLower()))
                continue;
            if (type == QLatin1String("ALL") || type == QLatin1String("index"))
                scans << QStringLiteral("%1: %2, possible keys %3, %4 rows")
                             .arg(table, type, explain.field("possible_keys").asString(),
                                  explain.field("rows").asString());
        }
        return scans;
    }

    void expectIndexed(const std::vector<Named>& statements)
    {
        for (const Named& s : statements) {
            SCOPED_TRACE(s.name);
            const QStringList scans = fullScans(s.sql);
            EXPECT_TRUE(scans.isEmpty()) << s.name << " reads whole tables: " << scans.join("; ").toStdString()
                                         << "\n" << s.sql.toStdString();
        }
    }
};

TEST_F(IndexUse, TheTicksReadThroughKeys)
{
    std::vector<Named> statements;
    const program::DueTaskAsk ask{kCashier, QStringLiteral("Cashier"), QStringLiteral("HOD"), kBranch, kNow};
    for (const program::DueTaskStatement& s : program::DueTaskStatements(ask))
        statements.push_back({s.role.isEmpty() ? "marquee, own tasks" : "marquee, role tasks", s.sql});
    statements.push_back({"cash limit, the operator", QStringLiteral("SELECT cashup, regremove, regremdate FROM users "
                                                                     "WHERE `Name` = :name")});
    statements.push_back({"cash limit, the day's receipts", program::CashierReceiptsSql()});
    statements.push_back({"forced log-off", QStringLiteral("UPDATE users SET LoggedOn = 'N' WHERE `Name` = :name")});
    statements.push_back({"urgent tasks not seen", program::UrgentUnseenSql()});
    statements.push_back({"reminder lines", QStringLiteral("SELECT remind1, remind2 FROM users WHERE `Name` = :name")});
    ASSERT_EQ(statements.size(), 6u + 5u) << "the marquee of a cashier and head of department reads six statements";
    expectIndexed(statements);
}

TEST_F(IndexUse, TheTaskListsReadThroughKeys)
{
    const tasks::BranchColumns branch = *tasks::BranchColumnsFor(kBranch);
    const QString& stat = branch.stat;
    const QString& recur = branch.recur;
    using A = tasks::AssignedToMeStatements;
    using F = tasks::FutureStatements;
    using O = tasks::OwnListsStatements;
    using U = tasks::UrgentTrainingStatements;
    using C = tasks::CalendarDayStatements;
    std::vector<Named> statements = {
        {"assigned to me, role one-off", A::roleOneOffSql(stat)},
        {"assigned to me, role recurring", A::roleRecurringSql(recur)},
        {"assigned to me, own one-off", A::personalOneOffSql(false)},
        {"assigned to me, own recurring", A::personalRecurringSql(false)},
        {"new tasks", tasks::NewUpdatedStatements::sql(tasks::Unread::NotOpened, false)},
        {"updated tasks", tasks::NewUpdatedStatements::sql(tasks::Unread::NotSeen, false)},
        {"future, role one-off", F::roleOneOffSql()},
        {"future, own one-off", F::ownOneOffSql(true, false)},
        {"future, own one-off, all", F::ownOneOffSql(false, false)},
        {"future, own recurring", F::ownRecurringSql(true, false)},
        {"future, role recurring", F::roleRecurringSql(recur)},
        {"urgent, created", U::createdUrgentSql()},
        {"urgent, assigned", U::assignedUrgentSql()},
        {"training", U::trainingSql()},
        {"assigned by me, in progress", O::byMeInProgressSql(false)},
        {"assigned by me, completed", O::byMeCompletedSql(false)},
        {"assigned to me, completed one-off", O::toMeCompletedOneOffSql(false)},
        {"assigned to me, completed recurring", O::toMeCompletedRecurringSql(false)},
        {"the marquee's list, one-off", O::marqueeOneOffSql()},
        {"the marquee's list, recurring", O::marqueeRecurringSql()},
        {"IR numbers, last 20", tasks::IrViewSql(tasks::IrView::Last20)},
        {"IR numbers, in progress", tasks::IrViewSql(tasks::IrView::InProgress)},
        {"the task log", tasks::TaskLogSql()},
        {"calendar day, role one-off", C::roleOneOffSql(stat)},
        {"calendar day, role recurring", C::roleRecurringSql(recur)},
        {"calendar day, own one-off", C::ownOneOffSql()},
        {"calendar day, own recurring", C::ownRecurringSql()},
    };
    expectIndexed(statements);
}

TEST_F(IndexUse, TheFleetListsReadThroughKeys)
{
    expectIndexed({
        {"vehicle register", fleet::VehicleListSql(false)},
        {"vehicle register, sold too", fleet::VehicleListSql(true)},
        {"open trips, a branch", fleet::OpenTripsSql(false)},
        {"open trips, every branch", fleet::OpenTripsSql(true)},
        {"completed trips", fleet::CompletedTripsSql(false)},
        {"completed trips of a vehicle", fleet::CompletedTripsSql(true)},
    });
}

} // namespace indexuse_test
