#include "admin/archiveruns.h"

#include "admin/adminrun.h"
#include "admin/systemadminscreen.h"
#include "data/query.h"
#include "reports/reportformats.h"
#include "shell/tform1.h"

namespace admin {

void MoveAuditRows(AdminRun& run, const AuditArchiveMove& move)
{
    data::Connection& db = run.form.db();
    // Table names only from the two fixed stages.
    const QString from = QLatin1String(move.from), into = QLatin1String(move.into);
    data::Query batch(db, QStringLiteral("SELECT tranid, `User`, `Date`, `Member`, `Description`, mac FROM %1 "
                                         "WHERE tranid > :after AND tranid < :bound ORDER BY tranid LIMIT %2")
                              .arg(from)
                              .arg(AuditMoveBatch));
    data::Query remove(db, QStringLiteral("DELETE FROM %1 WHERE tranid = :id").arg(from));
    data::Query insert(db, QStringLiteral("INSERT INTO %1 (`User`, `Date`, `Member`, `Description`, mac) "
                                          "VALUES (:user, :date, :member, :description, :mac)")
                               .arg(into));
    const app::FormatSettings& format = run.form.login.aformat;
    ui::Edit& progress = run.screen.Edit6;
    qint64 after = 0, count = 0;
    batch.bind("bound", move.bound);
    for (;;) {
        batch.bind("after", after);
        batch.open();
        if (batch.eof())
            break;
        for (; !batch.eof(); batch.next()) {
            const qint64 id = batch.field("tranid").asInt64();
            const QDateTime date = batch.field("Date").asDateTime();
            after = id;
            if (++count % AuditMovePauseEvery == 0) {
                run.pause(AuditMovePauseMs);
                progress.setText(reports::ReportDate(format, date.date()) + QLatin1Char(' ')
                                 + reports::ReportTime(date.time()));
                run.repaint();
            }
            run.form.login.Nowlogged = 0;
            run.at(QStringLiteral("%1 row %2").arg(from).arg(id));
            AdminRun::Change change(run);
            // Gone since the batch was read: nothing to move, nothing copied.
            if (remove.bind("id", id).execSql() == 0)
                continue;
            insert.bind("user", batch.field("User").asString())
                .bind("date", date)
                .bind("member", batch.field("Member").asString())
                .bind("description", batch.field("Description").asString())
                .bind("mac", batch.field("mac").asString());
            insert.execSql();
            change.commit();
            progress.setText(QString::number(id));
            if (move.repaintEveryRow)
                run.repaint();
            run.step();
        }
        batch.close();
    }
}

void SystemAdminScreen::MoveAccessClick()
{
    if (!adminOperator())
        return;
    m_form.login.Nowlogged = 0;
    AdminRun::execute(m_form, *this, QLatin1String(AccessLogToArchive.kind),
                      [](AdminRun& run) { MoveAuditRows(run, AccessLogToArchive); });
}

void SystemAdminScreen::Button359Click()
{
    if (!adminOperator())
        return;
    m_form.login.Nowlogged = 0;
    AdminRun::execute(m_form, *this, QLatin1String(ArchiveToSecondArchive.kind),
                      [](AdminRun& run) { MoveAuditRows(run, ArchiveToSecondArchive); });
}

} // namespace admin
