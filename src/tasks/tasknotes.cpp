/*
 * Composes the entries of a task's note log and writes them, with the flags and stamps that go
 * with a note, to the task's `tasks` row. An entry is first built as one "~"-separated text by
 * NoteEntry or AlertEntry, then handed to AppendToNoteLog. ReadNoteParticipants must run before
 * MarkNoteWritten, which picks its statements by comparing the writer with the names read. Nothing
 * is kept between calls: connection, task id and names come in as arguments.
 */
#include "tasks/tasknotes.h"

#include "data/data.h"

namespace tasks {

namespace {

// Must equal the size of NoteParticipants::to, which the loops below index with n - 1.
constexpr int SlotsOfTask = 15;
const QString LocationBoxInitial = QStringLiteral("Edit852");

/** "newt1 = NULL, ..." for every slot but `except` (0: none). */
QString clearedSeenFlags(int except)
{
    // With `except` 2 the list runs "newt1 = NULL, newt3 = NULL" and on to newt15; 0 matches no
    // slot number, so all fifteen are named.
    QStringList sets;
    for (int n = 1; n <= SlotsOfTask; ++n)
        if (n != except)
            sets << QStringLiteral("newt%1 = NULL").arg(n);
    return sets.join(QStringLiteral(", "));
}

void runMark(data::Connection& db, const QString& sql, const QString& taskId)
{
    data::Query q(db, sql);
    q.bind("id", taskId);
    q.execSql();
}

} // namespace

QString NoteRule()
{
    return QStringLiteral("~") + QString(32, QLatin1Char('_')) + QStringLiteral("~");
}

QString SignatureLine(const QString& userName, const QDateTime& now)
{
    return userName + QLatin1Char(' ') + now.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ')
           + now.toString(QStringLiteral("hh:mm:ss"));
}

QString LocationLine(const QString& locationBox, const QString& mapLinkPrefix)
{
    if (!locationBox.isEmpty() && locationBox != LocationBoxInitial)
        return locationBox;
    return mapLinkPrefix + QStringLiteral("place/0,0");
}

QString NoteEntry(const QStringList& lines, const QString& location, const QString& signature)
{
    QString entry;
    for (const QString& line : lines)
        entry += line + QLatin1Char('~');
    // The signature gets no "~" of its own: the rule begins with one, and that ends the signature
    // line.
    return entry + location + QLatin1Char('~') + signature + NoteRule();
}

QString AlertCaption(bool on)
{
    return on ? QStringLiteral("Urgent Alert on") : QStringLiteral("Urgent Alert off");
}

QString AlertMarker(bool on)
{
    return on ? QStringLiteral("~ Urgent Alert on  ~") : QStringLiteral("~ Urgent Alert off ~");
}

QString AlertEntry(bool on, const QString& signature)
{
    return AlertMarker(on) + signature + NoteRule();
}

bool AppendToNoteLog(data::Connection& db, const QString& taskId, const QString& entry, bool note)
{
    // CONCAT yields NULL as soon as one argument is NULL, so without COALESCE the first entry on a
    // NULL log would be lost.
    data::Query q(db, note ? QStringLiteral("UPDATE tasks SET tasknote = CONCAT(COALESCE(tasknote, ''), :entry), "
                                            "emailcomm = '1' WHERE tranid = :id")
                           : QStringLiteral("UPDATE tasks SET tasknote = CONCAT(COALESCE(tasknote, ''), :entry) "
                                            "WHERE tranid = :id"));
    q.bind("entry", entry);
    q.bind("id", taskId);
    return q.execSql() > 0;
}

NoteParticipants ReadNoteParticipants(data::Connection& db, const QString& taskId)
{
    QStringList columns{QStringLiteral("taskfrom")};
    for (int n = 1; n <= SlotsOfTask; ++n)
        columns << QStringLiteral("taskto%1").arg(n);
    data::Query q(db, QStringLiteral("SELECT %1 FROM tasks WHERE tranid = :id").arg(columns.join(QStringLiteral(", "))));
    q.bind("id", taskId);
    q.open();
    NoteParticipants who;
    if (q.eof())
        return who;
    who.found = true;
    who.from = q.field("taskfrom").asString();
    for (int n = 1; n <= SlotsOfTask; ++n)
        who.to[std::size_t(n - 1)] = q.field(QStringLiteral("taskto%1").arg(n)).asString();
    return who;
}

int MarkNoteWritten(data::Connection& db, const QString& taskId, const NoteParticipants& who,
                    const QString& userName)
{
    if (!who.found)
        return 0;
    int statements = 0;
    // The column names come from slot numbers alone.
    if (who.from == userName) {
        runMark(db, QStringLiteral("UPDATE tasks SET %1, taskreset = current_timestamp, comadddate = current_timestamp "
                                   "WHERE tranid = :id")
                        .arg(clearedSeenFlags(0)),
                taskId);
        ++statements;
    }
    // No early exit: a writer may hold several parts, and a creator who is also in slot 3 runs two
    // statements and gets 2 back.
    for (int n = 1; n <= SlotsOfTask; ++n) {
        if (who.to[std::size_t(n - 1)] != userName)
            continue;
        // The flag list goes in first and holds no "%", so the second arg() finds only the %2 of
        // `comadddate`; for slot 3 that gives comadddate3, with newt3 left as it is.
        runMark(db, QStringLiteral("UPDATE tasks SET %1, newtf = NULL, taskreset = current_timestamp, "
                                   "comadddate%2 = current_timestamp WHERE tranid = :id")
                        .arg(clearedSeenFlags(n))
                        .arg(n),
                taskId);
        ++statements;
    }
    return statements;
}

} // namespace tasks
