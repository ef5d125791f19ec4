/*
 * Exports access log rows to a CSV file, either for a span of days or for one member. Both reports
 * leave an audit row, open a file, write the shared header and pass an open query to
 * WriteAccessLines. The period report reads one table, while the member report runs the same
 * selection over three and gathers the results in one file.
 */
#include "reports/accessreports.h"

#include "data/query.h"
#include "data/reportfile.h"
#include "reports/reportformats.h"
#include "reports/reportscreen.h"
#include "reports/runframe.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

namespace reports {

namespace {

/** The audit tables a member's history is read from, oldest first; only these names are ever put into a statement. */
constexpr const char* HistoryTables[] = {"accesslogold", "accesslogold1", "accesslog"};

/** Writes the rows of an open selection of `User`, `Date`, `Member` and `Description`, one line each. */
void WriteAccessLines(ReportRun& run, RunFile& file, data::Query& rows)
{
    const shell::FormatSettings& format = run.form.login.aformat;
    const QString sep = QStringLiteral(" , ");
    // Starts at the row the query stands on, so the caller must have opened it. The rows are
    // closed at the end but the file is not, which lets MemberAccess append several tables to it.
    for (; !rows.eof(); rows.next()) {
        run.countRead();
        const QDateTime at = rows.field("Date").asDateTime();
        // Time and member are joined by a bare comma, the other fields by a comma with spaces
        // around it.
        file.line(data::ReportValue(rows.field("User").asString()) + sep + ReportDate(format, at.date()) + sep
                  + ReportTime(at.time()) + QLatin1Char(',') + data::ReportValue(rows.field("Member").asString()) + sep
                  + data::ReportValue(rows.field("Description").asString()));
    }
    rows.close();
}

} // namespace

void MembersAccessByPeriod(ReportRun& run)
{
    shell::TForm1& form = run.form;
    run.audit(QStringLiteral("Report, Policies : Access log history."));
    data::Query rows(form.db(), QStringLiteral("SELECT `User`, `Date`, `Member`, `Description` FROM accesslog "
                                               "WHERE `Date` >= :from AND `Date` < :to ORDER BY tranid"));
    rows.bind("from", QDateTime(run.screen.Log1.date(), QTime(0, 0)));
    // The upper bound is the start of the following day and is excluded: 1 to 3 March selects from
    // 1 March 00:00 up to, but not including, 4 March 00:00. An end day before the start day
    // selects nothing and leaves only the header.
    rows.bind("to", QDateTime(run.screen.Log2.date().addDays(1), QTime(0, 0)));
    rows.open();
    RunFile file(run, data::ReportFileName(form.desktop().clock(), QStringLiteral("AccessLog_"), data::Stamp::MonthDay));
    file.line(QString::fromLatin1(AccessLogHeader));
    WriteAccessLines(run, file, rows);
    file.close();
}

void MemberAccess(ReportRun& run)
{
    shell::TForm1& form = run.form;
    const QString member = run.screen.Edit166.text();
    if (member.isEmpty())
        return;
    run.audit(QStringLiteral("Report, Policies : Access log Member: ") + member);
    RunFile file(run, data::ReportFileName(form.desktop().clock(), QStringLiteral("AccessLog_Member_"),
                                           data::Stamp::MonthDay));
    file.line(QString::fromLatin1(AccessLogHeader));
    for (const char* table : HistoryTables) {
        run.setStep(QString::fromLatin1(table));
        // The key settles the order of rows with equal dates. Sorting holds within one table;
        // across tables the order is that of the list.
        data::Query rows(form.db(), QStringLiteral("SELECT `User`, `Date`, `Member`, `Description` FROM %1 "
                                                   "WHERE `Member` = :member ORDER BY `Date`, tranid")
                                        .arg(QLatin1String(table)));
        rows.bind("member", member);
        rows.open();
        WriteAccessLines(run, file, rows);
        run.repaint();
    }
    file.close();
}

} // namespace reports
