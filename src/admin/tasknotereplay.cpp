/*
 * Carries out three runs started from buttons, each handed to AdminRun::execute once adminOperator
 * has agreed. The extraction gathers the dump lines, scans them together and writes two files at
 * the end; the replay goes file by file and note by note, committing as it goes; the count only
 * reads. The first two meet in the numbered file names: file 5864, which the extraction writes, is
 * among those the replay reads back. A failure leaves a run as an exception, and what was written
 * or committed before it stays.
 */
#include "admin/tasknotereplay.h"

#include "admin/adminrun.h"
#include "admin/systemadminscreen.h"
#include "admin/tasknotefile.h"
#include "data/query.h"
#include "platform/editionsettings.h"
#include "platform/fileerror.h"
#include "platform/paths.h"
#include "shell/tform1.h"

#include <QFile>
#include <QSaveFile>

#include <stdexcept>

namespace admin {

namespace replay {

QString prefix(shell::TForm1& form, platform::EditionKey key, const char* fallback)
{
    // A setting that is present but empty counts as not set and gives the fallback too.
    const QString value = form.settings().value(key);
    return value.isEmpty() ? QString::fromLatin1(fallback) : value;
}

/** The whole file at the Windows name, or FileError naming it. */
QByteArray readWhole(const platform::Paths& paths, const QString& windowsName)
{
    QFile in(paths.toLocal(windowsName));
    if (!in.open(QIODevice::ReadOnly))
        throw platform::FileError(windowsName, QStringLiteral("Cannot read file"), in.errorString());
    return in.readAll();
}

/** The bytes as the whole new content of the file: written under a temporary name, then renamed. */
void writeWhole(const platform::Paths& paths, const QString& windowsName, const QByteArray& bytes)
{
    QSaveFile out(paths.toLocal(windowsName));
    // The order matters: a failed open or a short write never reaches commit(), and QSaveFile then
    // drops its temporary file, so the old content stays as it was.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        throw platform::FileError(windowsName, QStringLiteral("Cannot write file"), out.errorString());
}

/** What `Edit8` shows of a note taken: the id and the note's start. */
QString noteShown(const TaskNote& n)
{
    constexpr int Shown = 40;
    return QString::number(n.id) + QStringLiteral(" : ") + n.note.left(Shown);
}

} // namespace replay

QString NumberedFileName(const QString& prefix, int number)
{
    // Six is a least width, so a longer number would keep all its digits. The prefix is joined
    // with + and stays out of arg(), so a percent sign in a configured path is kept as it is.
    return prefix + QStringLiteral("%1").arg(number, 6, 10, QLatin1Char('0'));
}

void RunTaskNoteExtraction(AdminRun& run)
{
    shell::TForm1& form = run.form;
    SystemAdminScreen& s = run.screen;
    run.ownCounter();
    const QString dump = NumberedFileName(
        replay::prefix(form, platform::EditionKey::BinlogDumpPrefix, DefaultBinlogDumpPrefix), DumpFileNumber);
    const QString target = NumberedFileName(
        replay::prefix(form, platform::EditionKey::ReplayFilePrefix, DefaultReplayFilePrefix), DumpFileNumber);
    s.Edit7.setText(QString::number(DumpFileNumber));

    QFile in(form.paths().toLocal(dump));
    if (!in.open(QIODevice::ReadOnly))
        throw platform::FileError(dump, QStringLiteral("Cannot read file"), in.errorString());
    QList<QByteArray> lines;
    while (lines.size() < DumpMaxLines && !in.atEnd()) {
        QByteArray line = in.readLine();
        // LF goes first because in a CR LF ending the CR is last only once the LF is gone. A final
        // line without a line end is kept whole.
        if (line.endsWith('\n'))
            line.chop(1);
        if (line.endsWith('\r'))
            line.chop(1);
        // Empty lines are kept as well, so that a line's place in the list, counted from 1, is its
        // line number in the dump; the rejected numbers rely on this.
        lines.push_back(std::move(line));
        s.Edit6.setText(QString::number(lines.size()));
        run.step();
    }
    in.close();

    // The scan needs the lines together, since a literal may run over into the next one.
    const DumpScan scan = ScanChangeLogDump(lines);
    for (const TaskNote& n : scan.notes) {
        s.Edit8.setText(replay::noteShown(n));
        run.step();
    }
    QByteArray rejected;
    for (int line : scan.rejectedLines)
        rejected += QByteArray::number(line) + "\r\n";
    // Two separate renames: if the second write fails, the new notes file is already in place.
    // With nothing rejected, the second file is still written, empty, and replaces the list of an
    // earlier run.
    replay::writeWhole(form.paths(), target, WriteTaskNoteFile(scan.notes));
    replay::writeWhole(form.paths(), target + QStringLiteral(".rejected"), rejected);
    s.Edit8.setText(QStringLiteral("done"));
}

void RunTaskNoteReplay(AdminRun& run)
{
    shell::TForm1& form = run.form;
    SystemAdminScreen& s = run.screen;
    data::Connection& db = form.db();
    run.ownCounter();
    const QString prefix = replay::prefix(form, platform::EditionKey::ReplayFilePrefix, DefaultReplayFilePrefix);

    // FOR UPDATE holds the row until the transaction ends, so the old note put in the record is
    // the very one the update replaces. Both queries are made once and bound again for each note.
    data::Query current(db, QStringLiteral("SELECT tasknote FROM tasks WHERE tranid = :id FOR UPDATE"));
    data::Query write(db, QStringLiteral("UPDATE tasks SET tasknote = :note WHERE tranid = :id"));
    // Both counts run on over all the files and are not reset for each one.
    qint64 lines = 0, missing = 0;
    for (int number = ReplayFirstFile; number <= ReplayLastFile; ++number) {
        s.Edit7.setText(QString::number(number));
        const QString name = NumberedFileName(prefix, number);
        run.at(name);
        // A missing file ends the run here: the files before stay applied.
        const TaskNoteReading reading = ReadTaskNoteFile(replay::readWhole(form.paths(), name));
        if (reading.refusal)
            throw std::runtime_error(QStringLiteral("%1 line %2 : %3")
                                         .arg(name)
                                         .arg(reading.refusal->line)
                                         .arg(reading.refusal->reason)
                                         .toStdString());
        for (const TaskNote& n : reading.notes) {
            // The running count takes every line, as the old replay counted every statement it ran.
            s.Edit8.setText(QString::number(++lines));
            // One transaction for each note, opened before the locking read. A failure at the
            // fifth note of a file leaves the first four committed, and a new run begins again at
            // ReplayFirstFile.
            AdminRun::Change change(run);
            current.bind("id", n.id).open();
            const bool found = !current.eof();
            // The old note has to be taken before close(), while the query still stands on its
            // row.
            const QString old = found ? current.field("tasknote").asString() : QString();
            current.close();
            if (!found) {
                s.Edit6.setText(QString::number(++missing));
                run.step();
                continue; // the change rolls back: nothing was written
            }
            write.bind("note", n.note).bind("id", n.id).execSql();
            // Recorded before the commit, so that the update and its record row stand or fall
            // together.
            change.record(QStringLiteral("tasks"), n.id, QStringLiteral("tasknote"), old, n.note);
            change.commit();
            run.step();
        }
    }
    run.at({});
}

void RunDeclarationCount(AdminRun& run)
{
    SystemAdminScreen& s = run.screen;
    data::Connection& db = run.form.db();
    run.ownCounter();
    qint64 total = 0;
    s.Edit6.setText(QString::number(total));
    // The numbers 0 to 99 padded to two digits give imagelibrary00 to imagelibrary99. A table name
    // cannot be a bound value, so it is built into the text.
    for (int table = 0; table < 100; ++table) {
        // The table's name comes from this fixed loop only.
        data::Query q(db, QStringLiteral("SELECT COUNT(*) AS n FROM imagelibrary%1 "
                                         "WHERE datemod > :since AND description LIKE :start")
                              .arg(table, 2, 10, QLatin1Char('0')));
        // The wildcard belongs to the bound value, which makes the pattern "Client Dec%":
        // descriptions that begin with these words.
        q.bind("since", DeclarationsSince).bind("start", QString::fromLatin1(DeclarationPrefix) + QLatin1Char('%'));
        q.open();
        total += q.field("n").asInt64();
        s.Edit6.setText(QString::number(total));
        run.repaint();
    }
}

void SystemAdminScreen::Button586Click()
{
    // The check stands in the click handlers because the Run functions make none themselves.
    if (!adminOperator())
        return;
    AdminRun::execute(m_form, *this, QStringLiteral("Button586"), [](AdminRun& run) { RunTaskNoteExtraction(run); });
}

void SystemAdminScreen::Button712Click()
{
    if (!adminOperator())
        return;
    AdminRun::execute(m_form, *this, QStringLiteral("insert"), [](AdminRun& run) { RunTaskNoteReplay(run); });
}

void SystemAdminScreen::Button31Click()
{
    if (!adminOperator())
        return;
    AdminRun::execute(m_form, *this, QStringLiteral("dec signed"), [](AdminRun& run) { RunDeclarationCount(run); });
}

} // namespace admin
