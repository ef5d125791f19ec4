/*
 * Does the main window's periodic house-keeping: on each run it can refresh the due-task marquee,
 * warn a cashier about the cash held, update the cashier monitor and log an idle operator off. The
 * free functions build the SQL and do the sums from the values passed to them; the class reads
 * screens and login state and puts the results on the controls. One text goes from the marquee
 * step to the cash step, which appends to it, so their order matters. The idle count `Nowlogged`
 * is shared with other screens: the timer handler raises it and operator actions set it back to 0.
 */
#include "program/twominutetick.h"

#include "program/mainwindow.h"

#include "admin/systemadminscreen.h"
#include "app/loginpanel.h"
#include "app/programupdate.h"
#include "app/updaterows.h"
#include "data/auditrow.h"
#include "data/data.h"
#include "memberdocs/memberdocscreens.h"
#include "platform/editionsettings.h"
#include "platform/paths.h"
#include "platform/workstation.h"
#include "receipts/wrongamount.h"
#include "reports/reportscreen.h"
#include "shell/menubar.h"
#include "shell/tform1.h"
#include "tasks/taskmanagerscreen.h"
#include "tasks/taskrules.h"
#include "ui/desktop.h"
#include "ui/scrollingtext.h"

#include <QFile>

#include <array>

namespace program {

namespace {

// One edition's caption parts, picked by comparing the whole program folder.
struct TickEdition
{
    // Must be upper case: the tick upper-cases the current folder before the comparison, which is
    // case-sensitive.
    const char* folder;
    const char* text;
    // Blanks between the text and the workstation id.
    int blanks;
};

// The tick's own caption texts, which differ from the ones start-up sets.
constexpr std::array<TickEdition, 6> TickEditions = {{
    {"C:\\DORSQL6", "Tarvik - INTRANET   Ver : 1.8.1.5", 16},
    {"C:\\MYCOMP", "MyComp - INTRANET Ver : 1.8.1.5", 16},
    {"C:\\RNL", "RNL - INTRANET   Ver : 1.8.1.5", 16},
    {"C:\\DNM", "Dunmoor - INTRANET   Ver : 1.8.1.5", 12},
    {"C:\\KDV", "KD VARNHOLT - INTRANET   Ver : 1.8.1.5", 7},
    {"C:\\PELLBROOK", "PELLBROOK - INTRANET   Ver : 1.8.1.5", 8},
}};

// Compared exactly, case included, with the captions of the two role labels.
const QString CashierRole = QStringLiteral("Cashier");

// With creator "ANN" and description "Call bank" this gives "ANN : Call bank" and 13 blanks. Even
// two empty fields give 16 characters, which refreshMarquee relies on to tell one task from none.
QString MarqueePiece(const data::Query& q)
{
    return q.field("Taskfrom").asString() + QStringLiteral(" : ") + q.field("description").asString()
           + QString(13, QLatin1Char(' '));
}

// The caller must have bound every parameter before, because the query is opened here. A query
// without rows leaves the text as it was.
void AppendPieces(QString& text, data::Query& q)
{
    q.open();
    for (; !q.eof(); q.next())
        text += MarqueePiece(q);
}

} // namespace

// The match is on the whole folder, so a subfolder of a listed one gets no caption and the caller
// keeps the old title. With a count of 3 and a limit of 10 the caption ends in "3 / 10".
std::optional<QString> IdleCountCaption(const QString& programFolder, const QString& mymac, int nowlogged,
                                        int loginDay)
{
    for (const TickEdition& e : TickEditions)
        if (programFolder == QLatin1String(e.folder))
            return QString::fromLatin1(e.text) + QString(e.blanks, QLatin1Char(' ')) + mymac
                   + QString(16, QLatin1Char(' ')) + QString::number(nowlogged) + QStringLiteral(" / ")
                   + QString::number(loginDay);
    return std::nullopt;
}

// Only SQL text is built here; names and times stay parameters. In the one-off statement the part
// under NOT uses the null-safe `<=>`: an empty slot or status then compares as false. With a plain
// `=` it could give NULL, NOT would keep it NULL, and the task would drop out of the list.
std::vector<DueTaskStatement> DueTaskStatements(const DueTaskAsk& ask)
{
    // A task is left out when any of the operator's own slots is done,
    // even while another of them is still open.
    std::vector<DueTaskStatement> out = {
        {QStringLiteral("SELECT Taskfrom, description FROM tasks WHERE recur = '0' "
                        "AND taskstat <> 'Completed' AND startdate <= :now AND ")
             + tasks::AnySlotSql(
                 QStringLiteral("taskto%N = :me AND (taskstat%N <> 'Completed' OR taskstat%N IS NULL)"))
             + QStringLiteral(" AND NOT ")
             + tasks::AnySlotSql(QStringLiteral("taskto%N <=> :me AND taskstat%N <=> 'Completed'")),
         {}},
        {QStringLiteral("SELECT Taskfrom, description FROM tasks WHERE recur = '1' "
                        "AND taskstat <> 'Completed' AND startdate <= :now AND ")
             + tasks::AnySlotSql(QStringLiteral("taskto%N = :me AND (taskstat%N <> 'Completed' OR taskstat%N IS NULL) "
                                                "AND recurdate%N <= :now AND recurdate%N < enddate")),
         {}}};
    // Without a column pair for the branch the role statements cannot be written, so the personal
    // two are all that run.
    const std::optional<tasks::BranchColumns> branch = tasks::BranchColumnsFor(ask.userBranch);
    if (!branch)
        return out;
    // A column name cannot be a bound parameter, so these two go into the SQL text itself, taken
    // from the branch map and quoted, never from the raw branch name.
    const QString stat = tasks::QuotedBranchColumn(branch->stat);
    const QString recur = tasks::QuotedBranchColumn(branch->recur);
    // Adds nothing for a label caption that is not a role name. The `sql` part must begin with
    // AND, as it continues the WHERE clause.
    const auto roleTasks = [&](const QString& role, const QString& sql) {
        if (tasks::IsRoleName(role))
            out.push_back({QStringLiteral("SELECT Taskfrom, description FROM tasks WHERE taskto1 = :role ") + sql, role});
    };
    const QString oneOff = QStringLiteral("AND recur = '0' AND startdate <= :now AND %1 <> 'Completed'").arg(stat);
    roleTasks(ask.firstRole, oneOff);
    roleTasks(ask.secondRole, oneOff);
    // The first role's recurring tasks are read whatever their overall
    // status, the second role's only while not completed: operators rely on
    // seeing the first role's tasks as they always have.
    const QString recurring =
        QStringLiteral("AND recur = '1' AND startdate <= :now AND enddate >= :now AND %1 <= :now").arg(recur);
    // The order of these calls is the order of the pieces in the marquee.
    roleTasks(ask.firstRole, recurring);
    roleTasks(ask.secondRole, recurring + QStringLiteral(" AND taskstat <> 'Completed'"));
    return out;
}

// Each statement gets its own query, and which second parameter it has depends on `role`: binding
// follows the same rule by which DueTaskStatements wrote the text, so the two must change
// together.
QString DueTaskText(data::Connection& db, const DueTaskAsk& ask)
{
    QString text;
    for (const DueTaskStatement& s : DueTaskStatements(ask)) {
        data::Query q(db, s.sql);
        q.bind("now", ask.now);
        if (s.role.isEmpty())
            q.bind("me", ask.userName);
        else
            q.bind("role", s.role);
        AppendPieces(text, q);
    }
    return text;
}

QString CashierReceiptsSql()
{
    // Receipt numbers and the cash-up number are texts holding numbers: the
    // server compares them as numbers ("10" after "9"), an empty one as 0.
    // The operator's receipts of the day are found by their key; the number
    // test is made on those few.
    return QStringLiteral("SELECT BEDRAG FROM lidkwit WHERE CAST(KWITNO AS SIGNED) > CAST(:cashup AS SIGNED) "
                          "AND datemod > :today AND `Operator` = :name");
}

// The removal is subtracted after the receipts are added up. Receipts of 900 and 1200 with 300
// removed today give 1800, or 2100 when `withRemoval` is false. No `users` row gives nothing
// rather than 0, so callers can tell an unknown name from an empty register.
std::optional<qint64> CashierTakings(data::Connection& db, const QString& name, const QDateTime& startOfToday,
                                     bool withRemoval, const std::function<void()>& beforeEachReceipt)
{
    data::Query user(db, QStringLiteral("SELECT cashup, regremove, regremdate FROM users WHERE `Name` = :name"));
    user.bind("name", name).open();
    if (user.eof())
        return std::nullopt;
    // The cash-up number is bound as the text it is stored as; the cast to a number is left to the
    // server, as for the receipt numbers.
    data::Query receipts(db, CashierReceiptsSql());
    receipts.bind("cashup", user.field("cashup").asString()).bind("today", startOfToday).bind("name", name);
    receipts.open();
    qint64 sum = 0;
    for (; !receipts.eof(); receipts.next()) {
        // Runs before each receipt is added, so a caller can keep the window alive during a long
        // list.
        if (beforeEachReceipt)
            beforeEachReceipt();
        sum += receipts::WholeRands(receipts.field("BEDRAG").asString()).value_or(0);
    }
    // A removal without a date, or dated before today, belongs to an earlier count and is not
    // taken off.
    if (withRemoval && !user.field("regremdate").isNull() && user.field("regremdate").asDateTime() > startOfToday)
        sum -= user.field("regremove").asInt64();
    return sum;
}

// The `users` row is updated before the audit row is written, so an update that throws leaves no
// audit row of a log-off that was not stored.
void RecordForcedLogOff(data::Connection& db, const data::AuditContext& who, const QString& description)
{
    data::Query off(db, QStringLiteral("UPDATE users SET LoggedOn = 'N' WHERE `Name` = :name"));
    off.bind("name", who.user).execSql();
    data::WriteAuditRow(db, who, description);
}

// The handler captures `this`, so the object must stay at the same address for as long as its
// timer can fire.
TwoMinuteTick::TwoMinuteTick(MainWindow& form)
    : Timer1(form, QStringLiteral("Timer1"))
    , m_form(form)
{
    Timer1.setInterval(TwoMinuteTickMs);
    Timer1.onTimer = [this] { Timer1Timer(); };
}

void TwoMinuteTick::Timer1Timer()
{
    shell::LoginState& s = m_form.login;
    ui::Desktop& desktop = m_form.desktop();
    // A tick that falls due after a log-off has asked the program to end
    // would act for an operator who has gone.
    if (desktop.quitRequested())
        return;
    // While the login panel is up no operator is at work: the tick ends before the idle count is
    // raised and before any query is made.
    if (m_form.Login->Login.showing()) {
        desktop.processMessages();
        return;
    }
    // The first three ticks with an update waiting only count; the fourth asks the program to end.
    // There is no return here, so the steps below still follow in that tick.
    if (s.tryupdate) {
        ++s.updatetimes;
        if (s.updatetimes > 3)
            desktop.quit();
    }
    m_form.update->renewPcName();
    m_form.setCloseEnabled(false);

    const platform::Paths& paths = m_form.paths();
    const QString leftover = paths.inProgramFolder(QString::fromLatin1(app::updaterows::NewProgramFile));
    if (paths.exists(leftover)) {
        QFile::remove(paths.toLocal(leftover)); // tried again at the next tick
        desktop.processMessages();
    }

    // The label's caption serves as the state: as long as it reads "Recording", a hidden panel is
    // brought back.
    memberdocs::RecordingPanel& recording = m_form.memberDocScreens->Panel92;
    if (recording.Label1610.caption() == QLatin1String("Recording") && !recording.Panel92.visible())
        recording.Panel92.show();

    // Read once, so that the marquee, the cash check and the monitor all work with the same moment
    // and the same day.
    const QDateTime now = desktop.clock().now();
    // Stays empty when refreshMarquee returns early; a cash warning then stands in the marquee
    // alone.
    QString text;
    refreshMarquee(text, now);
    checkCashLimit(text, now);
    refreshCashierMonitor(now);
    desktop.processMessages();
    // The clock is read again because the queries above may have taken a while. The idle test
    // comes before the count is raised: with a limit of 10 and a count just reset to 0, the
    // twelfth tick is the first to find 11 and log off.
    forcedLogOffs(desktop.clock().now());
    ++s.Nowlogged;
    if (const std::optional<QString> caption = IdleCountCaption(paths.curdir().toUpper(), s.mymac, s.Nowlogged,
                                                                s.LoginDay))
        m_form.setCaption(*caption);
    desktop.processMessages();
}

// The task table is read at counts 0, 3, 6 and so on, thus at every third tick while nobody resets
// the count, and only with the reminders menu item checked. On an early return the marquee keeps
// what it shows.
void TwoMinuteTick::refreshMarquee(QString& text, const QDateTime& now)
{
    const shell::LoginState& s = m_form.login;
    if (s.UserName.isEmpty() || s.Nowlogged % 3 != 0 || !m_form.Menu->item("Reminders1").checked())
        return;
    text = DueTaskText(m_form.db(), {.userName = s.UserName,
                                     .firstRole = m_form.Tasks->reports.Label1569.caption(),
                                     .secondRole = m_form.Tasks->reports.Label1570.caption(),
                                     .userBranch = s.UserBranch,
                                     .now = now});
    ui::ScrollingText& marquee = *m_form.ALScrollingText1;
    // Any task gives at least 16 characters, so a shorter text means nothing is due.
    if (text.size() < 5) {
        marquee.setText(QString());
        marquee.setVisible(false);
    } else {
        marquee.setText(text);
        marquee.setVisible(true);
    }
}

// Applies when either role label reads "Cashier". It does not look at the reminders menu item, so
// the warning also shows a marquee the operator has hidden.
void TwoMinuteTick::checkCashLimit(QString& text, const QDateTime& now)
{
    const tasks::TaskReportsPanel& roles = m_form.Tasks->reports;
    if (roles.Label1569.caption() != CashierRole && roles.Label1570.caption() != CashierRole)
        return;
    const shell::LoginState& s = m_form.login;
    const std::optional<qint64> sum = CashierTakings(m_form.db(), s.UserName, now.date().startOfDay(), true);
    if (!sum)
        return;
    // Exactly 1800 passes; 1801 warns. The test runs at every tick, so an audit row is added each
    // time until the sum drops.
    if (*sum > CashLimitRands) {
        text += QString(5, QLatin1Char(' ')) + QStringLiteral("Too much money in your register : R ")
                + QString::number(*sum) + QStringLiteral(" !");
        m_form.ALScrollingText1->setText(text);
        m_form.ALScrollingText1->setVisible(true);
        data::WriteAuditRow(m_form.db(), {s.UserName, s.mymac, m_form.member.CurrentMem},
                            QStringLiteral("Cashier too much money warning. R") + QString::number(*sum));
    }
    m_form.desktop().processMessages();
}

// Fills the amount column for the cashiers named in the grid's first column, from row 1 on. Queued
// messages are handled between cashiers and between receipts, because many receipts would
// otherwise freeze the window.
void TwoMinuteTick::refreshCashierMonitor(const QDateTime& now)
{
    reports::ReportScreen& report = *m_form.Report;
    if (!report.CashMon.checked()) {
        report.Label722.setFontColour(ui::colour::Red);
        return;
    }
    ui::Desktop& desktop = m_form.desktop();
    desktop.processMessages();
    ui::StringGrid& grid = report.Mongrid;
    for (int row = 1; row < grid.rowCount(); ++row) {
        const QString cashier = grid.cell(0, row);
        if (cashier.isEmpty())
            continue;
        desktop.processMessages();
        // The removal is left out, so this amount can be higher than the one that cashier's own
        // warning is based on.
        const std::optional<qint64> sum = CashierTakings(m_form.db(), cashier, now.date().startOfDay(), false,
                                                         [&desktop] { desktop.processMessages(); });
        // An unknown name keeps whatever its row showed before.
        if (!sum)
            continue;
        grid.setCell(2, row, QStringLiteral("R ") + QString::number(*sum));
        // Set again after each cashier, so the time shown is that of the last row updated.
        report.Label722.setCaption(reports::MonitorTime(desktop.clock().now().time()));
        report.Label722.setFontColour(ui::colour::Green);
    }
}

void TwoMinuteTick::forcedLogOffs(const QDateTime& now)
{
    shell::LoginState& s = m_form.login;
    // Both conditions are needed: a listed name alone does not exempt, nor does the "NO EXIT" text
    // alone.
    const bool exempt =
        m_form.settings().listContains(platform::EditionKey::ForcedLogoffExempt, s.UserName, Qt::CaseInsensitive)
        && m_form.SystemAdmin->Edit6.text() == QLatin1String("NO EXIT");
    if (exempt)
        return;
    const auto showing = [this](const char* name) { return m_form.get<ui::Panel>(QString::fromLatin1(name)).showing(); };
    // Either of these panels being open holds back the idle log-off, but not the after-hours one
    // below.
    if (s.Nowlogged > s.LoginDay && !showing("ghelp") && !showing("opPanel")) {
        // Too short for a workstation id, so it is read anew before logOff puts it in the audit
        // row.
        if (s.mymac.size() < 8)
            s.mymac = m_form.workstation().macAddress();
        logOff(QStringLiteral("Operator forced log off."));
    }
    // An hour above 16 means from 17:00 on; at 16:59 this does not apply. The count must have
    // reached 12, whatever the operator's own limit is.
    if (s.Nowlogged > 11 && now.time().hour() > 16)
        logOff(QStringLiteral("Operator forced log off, after hours."));
}

// The database is written before the program is asked to end. The quit request is also what makes
// a later tick return at once.
void TwoMinuteTick::logOff(const QString& description)
{
    const shell::LoginState& s = m_form.login;
    RecordForcedLogOff(m_form.db(), {s.UserName, s.mymac, QString()}, description);
    m_form.desktop().processMessages();
    m_form.desktop().quit();
}

} // namespace program
