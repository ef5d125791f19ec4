/*
 * Moves old data out of the working tables in two ways: audit rows go from one table to another,
 * and stored file contents go from a hundred numbered tables to files on a share. Each button
 * handler hands a constant move description and a worker to StartArchiveRun, which checks the
 * operator and runs the worker inside AdminRun::execute. Both workers read batches in ascending
 * `tranid` and carry the last key forward into the next select. Database changes are made row by
 * row, each under its own AdminRun::Change, so a run that stops part way can be started again.
 */
#include "admin/archiveruns.h"

#include "admin/adminrun.h"
#include "admin/systemadminscreen.h"
#include "app/loginpanel.h"
#include "data/query.h"
#include "memberdocs/documentstore.h"
#include "platform/editionsettings.h"
#include "platform/fileerror.h"
#include "platform/paths.h"
#include "reports/reportformats.h"
#include "shell/tform1.h"
#include "tasks/taskimages.h"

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
    const shell::FormatSettings& format = run.form.login.aformat;
    ui::Edit& progress = run.screen.Edit6;
    // Paging is by key, not by offset: deleting rows behind `after` cannot shift the next batch.
    // Both limits are exclusive, so with a bound of 7500001 the last key to move is 7500000, and
    // keys are expected to be above 0.
    qint64 after = 0, count = 0;
    batch.bind("bound", move.bound);
    for (;;) {
        batch.bind("after", after);
        batch.open();
        // An empty batch is the normal end. A short last batch is still followed by one more
        // select, which finds nothing.
        if (batch.eof())
            break;
        for (; !batch.eof(); batch.next()) {
            const qint64 id = batch.field("tranid").asInt64();
            const QDateTime date = batch.field("Date").asDateTime();
            after = id;
            // With 121 the pauses fall at rows 121, 242 and so on, counting rows read rather than
            // rows moved. The pause stands before the Change is opened, so no transaction is held
            // while waiting.
            if (++count % AuditMovePauseEvery == 0) {
                run.pause(AuditMovePauseMs);
                progress.setText(reports::ReportDate(format, date.date()) + QLatin1Char(' ')
                                 + reports::ReportTime(date.time()));
                run.repaint();
            }
            run.form.login.Nowlogged = 0;
            run.at(QStringLiteral("%1 row %2").arg(from).arg(id));
            // The delete goes first because its row count decides whether there is anything to
            // insert; the values come from the batch, so the deleted row is not needed again.
            // Leaving through `continue` skips both the commit and run.step().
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

QString CleanedDescription(const QString& description)
{
    QString cleaned = description;
    // "scan 1/2: a.b" becomes "scan 1-2- a-b". The length stays the same, and cleaning a cleaned
    // text changes nothing, so a repeated run does not write the description back again.
    for (QChar& c : cleaned)
        if (c == u'/' || c == u'\\' || c == u'"' || c == u'\'' || c == u'.' || c == u':')
            c = u'-';
    return cleaned;
}

namespace {

/** Where one row's file goes: its name on the share and in the reports folder. */
struct RowFile
{
    memberdocs::ShareFile share;
    QString local;
};

/** The row's file names; throws memberdocs::NotPlainName (or NoDocumentTable) for a part that is not plain. */
RowFile FilesOf(const BlobArchiveMove& move, const QString& dataName, const QString& number, const QString& owner,
                const QString& cleaned, const QString& type)
{
    const QString reports = QLatin1String(data::ReportsFolder);
    if (move.memberDocuments) {
        memberdocs::ShareFile file = memberdocs::ShareFile::of(dataName, owner, cleaned, type);
        return {file, reports + number + QLatin1Char('\\') + file.fileName};
    }
    // The name the task images' viewer asks the mirror for.
    const QStringList parts = tasks::TaskArchiveParts(dataName, owner, tasks::ListedDescription(cleaned, type));
    // The third part serves twice, as the last field of the share file and as the local name. It
    // lies directly in the reports folder, without the table number's folder that member documents
    // have.
    return {memberdocs::ShareFile{parts[0], parts[1], parts[2]}, reports + parts[2]};
}

} // namespace

void MoveBlobsToShare(AdminRun& run, const BlobArchiveMove& move)
{
    shell::TForm1& form = run.form;
    data::Connection& db = form.db();
    const platform::Paths& paths = form.paths();
    const memberdocs::ScansShare share(paths, form.settings().value(platform::EditionKey::ScansShare));
    const QString dataName = form.dataName();
    const QDateTime before(QDate(move.beforeYear, move.beforeMonth, move.beforeDay), QTime(0, 0));
    const QString owner = QLatin1String(move.ownerColumn), describedBy = QLatin1String(move.descriptionColumn),
                  typeColumn = QLatin1String(move.typeColumn), blob = QLatin1String(move.blobColumn);
    qint64 notMoved = 0;
    run.screen.Edit7.setText(QStringLiteral("0"));
    // The count is kept outside the table loop, so `Edit7` shows one total for all hundred tables
    // of this run.
    const auto keepBlob = [&] { run.screen.Edit7.setText(QString::number(++notMoved)); };

    for (int n = 0; n < 100; ++n) {
        // Two digits with a leading zero: 7 gives "07", so the task images' table is `taskimag07`.
        const QString number = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        const QString table = QLatin1String(move.tablePrefix) + number;
        run.repaint();
        // The first arg call fills %1 to %6 together, and the second then fills the lowest one
        // left, %7. The select leaves the blob out, so a batch of 10000 rows holds no file
        // contents.
        data::Query batch(db, QStringLiteral("SELECT tranid, %2 AS owner, %3 AS described, %4 AS type FROM %1 "
                                             "WHERE %5 < :before AND %6 IS NOT NULL AND tranid > :after "
                                             "ORDER BY tranid LIMIT %7")
                                  .arg(table, owner, describedBy, typeColumn, QLatin1String(move.dateColumn), blob)
                                  .arg(AuditMoveBatch));
        data::Query bytesOf(db, QStringLiteral("SELECT %2 AS bytes FROM %1 WHERE tranid = :id AND %2 IS NOT NULL")
                                    .arg(table, blob));
        data::Query rename(db, QStringLiteral("UPDATE %1 SET %2 = :cleaned WHERE tranid = :id AND %2 = :old")
                                   .arg(table, describedBy));
        // Only a row still named as its file is: the viewer finds it by that name.
        data::Query empty(db, QStringLiteral("UPDATE %1 SET %2 = NULL WHERE tranid = :id AND %2 IS NOT NULL "
                                             "AND %3 = :cleaned")
                                  .arg(table, blob, describedBy));
        batch.bind("before", before);
        // Keys are followed per table, so each table starts from 0 again.
        qint64 after = 0;
        for (;;) {
            batch.bind("after", after).open();
            if (batch.eof())
                break;
            for (; !batch.eof(); batch.next()) {
                const qint64 id = batch.field("tranid").asInt64();
                after = id;
                form.login.Nowlogged = 0;
                run.at(QStringLiteral("%1 row %2").arg(table).arg(id));
                const QString description = batch.field("described").asString();
                const QString cleaned = CleanedDescription(description);
                // Stays empty when either naming exception is caught. Any other exception leaves
                // the loop.
                std::optional<RowFile> file;
                try {
                    file = FilesOf(move, dataName, number, batch.field("owner").asString(), cleaned,
                                   batch.field("type").asString());
                } catch (const memberdocs::NotPlainName&) {
                } catch (const memberdocs::NoDocumentTable&) {
                }
                // Skipped before a file is written or the description changed, so such a row stays
                // exactly as it was.
                if (!file) {
                    keepBlob();
                    run.step();
                    continue;
                }
                bytesOf.bind("id", id).open();
                if (bytesOf.eof()) // emptied since the batch was read
                    continue;
                const QByteArray bytes = bytesOf.field("bytes").asBytes();
                bytesOf.close();

                if (move.memberDocuments) {
                    const QString folder = QLatin1String(data::ReportsFolder) + number;
                    if (!paths.exists(folder))
                        throw platform::FileError(file->local, QStringLiteral("Cannot write file"),
                                                  QStringLiteral("The folder %1 is missing.").arg(folder));
                }
                memberdocs::WriteWorkingFile(paths, file->local, bytes);
                run.pause(move.pauseMs);
                run.screen.Edit6.setText(QString::number(n) + QLatin1Char(' ') + QString::number(id));
                run.repaint();

                // The rename has to come before the emptying, which matches on the cleaned name.
                // If the description was changed since the batch was read, `:old` no longer
                // matches: nothing is updated or recorded here.
                if (cleaned != description) {
                    AdminRun::Change change(run);
                    if (rename.bind("cleaned", cleaned).bind("id", id).bind("old", description).execSql() == 1)
                        change.record(table, id, describedBy, description, cleaned);
                    change.commit();
                }
                // Stays false both when the write reports false and when it throws FileError;
                // either way the emptying is skipped and the row is counted as not moved.
                bool copied = false;
                try {
                    copied = share.write(file->share, bytes);
                } catch (const platform::FileError&) {
                    // The share unreachable: the row keeps its bytes, the run goes on.
                }
                bool emptied = false;
                if (copied) {
                    AdminRun::Change change(run);
                    // Anything but one updated row, such as a description changed meanwhile,
                    // leaves `emptied` false, and the row is counted although its copy was made.
                    // The bytes do not go into the change record: the old value is given as an
                    // empty string.
                    if (empty.bind("id", id).bind("cleaned", cleaned).execSql() == 1) {
                        change.record(table, id, blob, QString(), share.windowsPath(file->share));
                        emptied = true;
                    }
                    change.commit();
                }
                if (!emptied)
                    keepBlob();
                run.step();
            }
            batch.close();
        }
    }
}

namespace {

/** A run of the panel by an operator of `AdminOperators`, under the run frame with its kind. */
template <class Move, class Work>
void StartArchiveRun(SystemAdminScreen& screen, shell::TForm1& form, const Move& move, Work work)
{
    // Anyone else gets no run, and nothing is touched. The template needs only `kind` from the
    // move, which is how one frame serves both move types.
    if (!screen.adminOperator())
        return;
    form.login.Nowlogged = 0;
    AdminRun::execute(form, screen, QLatin1String(move.kind), [&](AdminRun& run) { work(run, move); });
}

} // namespace

void SystemAdminScreen::Button528Click() { StartArchiveRun(*this, m_form, TaskImagesToShare, MoveBlobsToShare); }
void SystemAdminScreen::Button689Click() { StartArchiveRun(*this, m_form, MemberDocumentsToShare, MoveBlobsToShare); }
void SystemAdminScreen::MoveAccessClick() { StartArchiveRun(*this, m_form, AccessLogToArchive, MoveAuditRows); }
void SystemAdminScreen::Button359Click() { StartArchiveRun(*this, m_form, ArchiveToSecondArchive, MoveAuditRows); }

} // namespace admin
