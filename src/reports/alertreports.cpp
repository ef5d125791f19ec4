/*
 * Produces three CSV reports about policies: alerts switched on, documents filed by an operator,
 * and alerts acknowledged. Each one leaves an audit row, opens its file, writes a header and then
 * turns selected rows into lines, counting them for the progress as it goes. They differ in how
 * they select: one query per alert column, one per document table, or a single query.
 */
#include "reports/alertreports.h"

#include "shell/loginstate.h"
#include "data/query.h"
#include "data/reportfile.h"
#include "members/membersearch.h"
#include "reports/reportformats.h"
#include "reports/reportscreen.h"
#include "reports/runframe.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

namespace reports {

namespace {

/** The seven member alerts: the column that switches each on, and the text ending its lines. */
constexpr std::pair<const char*, const char*> MemberAlertKinds[] = {
    {"aldate1", ", Postal address incorrect. "}, {"aldate2", ", Id number incorrect. "},
    {"aldate3", ", Cellphone number incorrect. "}, {"aldate4", ", Contact Head Office. "},
    {"aldate5", ", Check Dependants. "},         {"aldate6", ", Check premium. "},
    {"aldate7", ", Check notes. "}};

/** The member document tables, numbered 00 to 99. */
constexpr int DocumentTableCount = 100;

} // namespace

// The output is grouped by alert and not by member, so a policy with three alerts on appears three
// times, once in each group.
void BranchAlerts(ReportRun& run)
{
    shell::TForm1& form = run.form;
    run.audit(QStringLiteral("Report, Policies : alerts "));
    RunFile file(run, data::ReportFileName(form.desktop().clock(), QStringLiteral("alerts_"), data::Stamp::MinuteSecond));
    file.line(QStringLiteral("Member, Branch, Date, Alert "));

    // Switching an alert off stores an earlier date (1960/01/01): on means after 2010/01/01.
    const QDateTime switchedOn(QDate(2010, 1, 1), QTime(0, 0));
    const QLatin1Char comma(',');
    for (const auto& [column, text] : MemberAlertKinds) {
        const QString dateColumn = QString::fromLatin1(column);
        run.setStep(dateColumn);
        // A column name cannot be bound as a parameter, so it is put into the text, in both places
        // of %1; it comes only from the constant list above. A null date fails the comparison and
        // leaves the member out, as does a date of exactly 2010/01/01 00:00.
        data::Query members(form.db(), QStringLiteral("SELECT lidno, branch, %1 FROM lededata WHERE %1 > :on "
                                                      "ORDER BY tranid")
                                           .arg(dateColumn));
        members.bind("on", switchedOn);
        members.open();
        for (; !members.eof(); members.next()) {
            run.countRead();
            // The date as stored, as the alert screen shows it.
            file.line(data::ReportValue(members.field("lidno").asString()) + comma
                      + data::ReportValue(members.field("branch").asString()) + comma
                      + data::ReportValue(members.field(dateColumn).asString()) + QString::fromLatin1(text));
        }
    }
    file.close();
}

// Searches the document tables one after another and writes all matches to a single file. Rows are
// in key order within a table, so the file as a whole is not sorted by date.
void DocumentsFiledBy(ReportRun& run)
{
    shell::TForm1& form = run.form;
    const shell::FormatSettings& format = form.login.aformat;
    const QString who = run.screen.Edit326.text();
    // The audit row keeps the text as typed, before it is made into a pattern.
    run.audit(QStringLiteral("Report, Policies : Images scan ") + who);
    RunFile file(run, data::ReportFileName(form.desktop().clock(), QStringLiteral("Images_Scanned_"),
                                           data::Stamp::HourMinuteSecond));
    file.line(QStringLiteral("Member , Date, Description"));

    // The typed text is a prefix taken literally ("%" and "_" match only themselves); empty: every operator.
    const QString pattern = members::search::beginsWithPattern(who);
    const QDateTime from = PeriodBound(run.screen.dt41.date(), 0, 0);
    const QDateTime to = PeriodBound(run.screen.dt42.date(), 23, 59);
    for (int table = 0; table < DocumentTableCount; ++table) {
        // Pads to two digits, as the table names need: 7 becomes "07" and selects from
        // imagelibrary07. The loop stops at 99, so the number never grows to three digits.
        const QString number = QStringLiteral("%1").arg(table, 2, 10, QLatin1Char('0'));
        // The progress text counts from 1, so imagelibrary00 is shown as "table 1 of 100".
        run.setStep(QStringLiteral("table %1 of %2").arg(table + 1).arg(DocumentTableCount));
        // Only the table number is put into the text; the operator pattern and both dates are
        // bound. The escape character named here must be the one the pattern was built with, or a
        // typed "%" would act as a wildcard.
        data::Query documents(form.db(), QStringLiteral("SELECT LidNo, `Description`, Datemod FROM imagelibrary%1 "
                                                        "WHERE `user` LIKE :who ESCAPE '!' AND Datemod >= :from "
                                                        "AND Datemod <= :to ORDER BY tranid")
                                             .arg(number));
        documents.bind("who", pattern).bind("from", from).bind("to", to);
        documents.open();
        for (; !documents.eof(); documents.next()) {
            run.countRead();
            // Date and time go into one column, parted by two spaces, which keeps the line at the
            // three columns of the header.
            const QDateTime filed = documents.field("Datemod").asDateTime();
            file.line(data::ReportValue(documents.field("LidNo").asString()) + QStringLiteral(" , ")
                      + ReportDate(format, filed.date()) + QStringLiteral("  ") + ReportTime(filed.time())
                      + QStringLiteral(" , ") + data::ReportValue(documents.field("Description").asString()));
            // Repaints after each row, so a table with many matches does not leave the screen
            // stale until it is done.
            run.repaint();
        }
    }
    file.close();
}

void AlertsAcknowledged(ReportRun& run)
{
    shell::TForm1& form = run.form;
    const shell::FormatSettings& format = form.login.aformat;
    // The clock is read once for both the date and the time in the file name. Two readings around
    // midnight could pair one day's date with the next day's time.
    const QDateTime now = form.desktop().clock().now();
    run.audit(QStringLiteral("Report, Policies : Alert updated "));
    const QDate day = now.date();
    // Year, month and day are written without leading zeros: 5 March 2024 begins the name with
    // "alert_2024-3-5_".
    RunFile file(run, QString::fromLatin1(data::ReportsFolder)
                          + QStringLiteral("alert_%1-%2-%3_").arg(day.year()).arg(day.month()).arg(day.day())
                          + data::StampText(now, data::Stamp::HourMinuteSecondDash) + QStringLiteral(".csv"));
    file.line(QStringLiteral("Member, User, Date, Alert, Comments"));

    // Both bounds are exclusive, unlike those of DocumentsFiledBy: an alert stamped exactly 00:00
    // on the first day is left out.
    data::Query alerts(form.db(), QStringLiteral("SELECT lidno, `user`, whena, what, comments FROM alert "
                                                 "WHERE whena > :from AND whena < :to ORDER BY tranid"));
    alerts.bind("from", PeriodBound(run.screen.dt115.date(), 0, 0));
    alerts.bind("to", PeriodBound(run.screen.dt111.date(), 23, 59));
    alerts.open();
    const QLatin1Char comma(',');
    for (; !alerts.eof(); alerts.next()) {
        run.countRead();
        const QDateTime when = alerts.field("whena").asDateTime();
        // Date and time share one column with a space between them, so the line has the five
        // columns of the header.
        file.line(data::ReportValue(alerts.field("lidno").asString()) + comma
                  + data::ReportValue(alerts.field("user").asString()) + comma + ReportDate(format, when.date())
                  + QLatin1Char(' ') + ReportTime(when.time()) + comma
                  + data::ReportValue(alerts.field("what").asString()) + comma
                  + data::ReportValue(alerts.field("comments").asString()));
    }
    file.close();
}

} // namespace reports
