/*
 * Turns diary entries into rows of the `diary` table and back, and composes the "~"-separated text
 * that goes into the entry's log. Values travel as bound parameters, while the numbered columns
 * are spelled from slot numbers 1 to DiarySlots. ReadDiaryEntry takes a fingerprint of the people
 * columns along with the row, and StoreDiaryPeople writes only while the row still gives that
 * fingerprint, so both must use the DiaryPeopleColumns list. No transaction is opened here: a
 * caller that runs several of these functions gets several separate writes.
 */
#include "diary/diaryentries.h"

#include "data/asloaded.h"
#include "data/data.h"
#include "tasks/tasknotes.h"

namespace diary {

namespace {

// Puts the slot number in place of "%1", so "user%1upd = 'Y'" with slot 3 gives "user3upd = 'Y'".
// The same helper spells columns, placeholders and bind names, which keeps the three in step.
QString slotColumn(const char* pattern, int slot)
{
    return QString::fromLatin1(pattern).arg(slot);
}

/** "userupd = 'Y', user1upd = 'Y', ..., user10upd = 'Y'". */
QString allUpdateMarks()
{
    // The owner's mark has no number, so it starts the list and the loop adds the ten invitee
    // marks: eleven assignments in all.
    QStringList sets{QStringLiteral("userupd = 'Y'")};
    for (int n = 1; n <= DiarySlots; ++n)
        sets << slotColumn("user%1upd = 'Y'", n);
    return sets.join(QStringLiteral(", "));
}

QString stamp(const QDateTime& value)
{
    return value.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

// Shared by the insert and the update, so the SQL of both must contain these six placeholders.
// Cutting the times here means both paths store whole minutes, whatever seconds the caller passes.
void bindFields(data::Query& q, const DiaryEntryFields& f)
{
    q.bind("sdate", ToTheMinute(f.start));
    q.bind("edate", ToTheMinute(f.end));
    q.bind("locat", f.location);
    q.bind("desc1", f.summary);
    q.bind("notes", f.description);
    q.bind("taskid", f.taskId);
}

// For statements whose only placeholder is :id. The row count is dropped, so a caller cannot tell
// from it that the entry is gone.
void runOnEntry(data::Connection& db, const QString& sql, qint64 tranid)
{
    data::Query q(db, sql);
    q.bind("id", tranid);
    q.execSql();
}

} // namespace

QString DiaryRule()
{
    return QStringLiteral("~") + QString(22, QLatin1Char('_')) + QStringLiteral("~");
}

QDateTime ToTheMinute(const QDateTime& value)
{
    // An invalid value goes back as it came; without this test its hour and minute, both -1, would
    // be used to build a time.
    if (!value.isValid())
        return value;
    const QTime t = value.time();
    // The two-argument QTime leaves seconds and milliseconds at zero: 09:30:45.120 becomes
    // 09:30:00.000.
    return QDateTime(value.date(), QTime(t.hour(), t.minute()));
}

bool DifferByTheMinute(const QDateTime& a, const QDateTime& b)
{
    // Both sides are cut before comparing, so 10:15:05 and 10:15:59 count as equal, while 10:15:59
    // and 10:16:00 differ although they are one second apart.
    return ToTheMinute(a) != ToTheMinute(b);
}

QString StaffFlag(const QString& name, const QStringList& staff)
{
    // The emptiness test comes first so that a blank item in the list cannot turn an empty slot
    // into a staff slot. Case counts: "ann" does not match "Ann".
    return !name.isEmpty() && staff.contains(name, Qt::CaseSensitive) ? QStringLiteral("Y") : QStringLiteral("N");
}

QString TimeChangeBlock(const QString& userName, const QDateTime& oldStart, const QDateTime& oldEnd,
                        const QDateTime& newStart, const QDateTime& newEnd, const QDateTime& now)
{
    // The stamps print seconds as they are given, so the caller cuts the new times to the minute
    // beforehand if the log is to show what gets stored.
    return QStringLiteral("~Diary time updated by ") + userName + QStringLiteral("~Previous start time ")
           + stamp(oldStart) + QStringLiteral("~Previous end time ") + stamp(oldEnd)
           + QStringLiteral("~New start time ") + stamp(newStart) + QStringLiteral("~New end time ") + stamp(newEnd)
           + QStringLiteral("~") + tasks::SignatureLine(QStringLiteral("Diary time"), now) + DiaryRule();
}

QString DiaryNoteBlock(const QStringList& lines, const QString& userName, const QDateTime& now)
{
    // The leading "~" ends whatever line the stored log stops on. Lines "a" and "b" give "~a~b~"
    // ahead of the signature.
    QString block = QStringLiteral("~");
    for (const QString& line : lines)
        block += line + QLatin1Char('~');
    return block + tasks::SignatureLine(userName, now) + DiaryRule();
}

const QStringList& DiaryPeopleColumns()
{
    // Built once, on the first call, in the order user1, user1sys, user2, user2sys and so on:
    // twenty names. The response columns are left out, so an invitee who answers while the owner
    // has the entry open does not make the owner's store fail.
    static const QStringList columns = [] {
        QStringList c;
        for (int n = 1; n <= DiarySlots; ++n)
            c << QStringLiteral("user%1").arg(n) << QStringLiteral("user%1sys").arg(n);
        return c;
    }();
    return columns;
}

std::optional<DiaryEntry> ReadDiaryEntry(data::Connection& db, qint64 tranid)
{
    // The fingerprint comes from the same SELECT as the names, so the two describe one state of
    // the row; a second query could see a later one.
    data::Query q(db, QStringLiteral("SELECT *, %1 AS peopleasloaded FROM diary WHERE tranid = :id")
                          .arg(data::RowFingerprint(DiaryPeopleColumns())));
    q.bind("id", tranid);
    q.open();
    if (q.eof())
        return std::nullopt;
    DiaryEntry e;
    e.tranid = tranid;
    e.owner = q.field("user").asString();
    e.doneBy = q.field("doneby").asString();
    e.start = q.field("sdate").asDateTime();
    e.end = q.field("edate").asDateTime();
    e.location = q.field("locat").asString();
    e.summary = q.field("desc1").asString();
    e.description = q.field("notes").asString();
    e.taskId = q.field("taskid").asString();
    e.complete = q.field("complete").asString();
    e.log = q.field("comm").asString();
    for (int n = 1; n <= DiarySlots; ++n) {
        // Columns count from 1 and the array from 0: slot 10 lies at index 9.
        DiarySlot& s = e.invitees[std::size_t(n - 1)];
        s.name = q.field(slotColumn("user%1", n)).asString();
        s.staff = q.field(slotColumn("user%1sys", n)).asString();
        s.response = q.field(slotColumn("user%1ans", n)).asString();
    }
    e.peopleAsLoaded = q.field("peopleasloaded").asString();
    return e;
}

QString ReadDiaryLog(data::Connection& db, qint64 tranid)
{
    data::Query q(db, QStringLiteral("SELECT comm FROM diary WHERE tranid = :id"));
    q.bind("id", tranid);
    q.open();
    return q.field("comm").asString();
}

qint64 InsertDiaryEntry(data::Connection& db, const QString& owner, const QString& doneBy,
                        const DiaryEntryFields& fields, const std::array<DiarySlot, DiarySlots>& invitees)
{
    // The two lists run in parallel, so a column added to one needs its value at the same position
    // in the other. Nine fixed pairs and two for each of the ten slots make 29.
    QStringList columns{QStringLiteral("`user`"), QStringLiteral("doneby"), QStringLiteral("datedone"),
                        QStringLiteral("sdate"),  QStringLiteral("edate"),  QStringLiteral("locat"),
                        QStringLiteral("desc1"),  QStringLiteral("notes"),  QStringLiteral("taskid")};
    QStringList values{QStringLiteral(":owner"), QStringLiteral(":doneby"), QStringLiteral("current_timestamp"),
                       QStringLiteral(":sdate"), QStringLiteral(":edate"),  QStringLiteral(":locat"),
                       QStringLiteral(":desc1"), QStringLiteral(":notes"),  QStringLiteral(":taskid")};
    for (int n = 1; n <= DiarySlots; ++n) {
        columns << slotColumn("user%1", n) << slotColumn("user%1sys", n);
        values << slotColumn(":name%1", n) << slotColumn(":sys%1", n);
    }
    data::Query q(db, QStringLiteral("INSERT INTO diary (%1) VALUES (%2)")
                          .arg(columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));
    q.bind("owner", owner);
    q.bind("doneby", doneBy);
    bindFields(q, fields);
    for (int n = 1; n <= DiarySlots; ++n) {
        const DiarySlot& s = invitees[std::size_t(n - 1)];
        q.bind(slotColumn("name%1", n), s.name);
        q.bind(slotColumn("sys%1", n), s.staff);
    }
    q.execSql();
    return q.lastInsertId();
}

bool AppendToDiaryLog(data::Connection& db, qint64 tranid, const QString& block)
{
    // In MySQL, CONCAT with a NULL argument gives NULL, so without COALESCE the first block of an
    // entry whose log is still NULL would be lost.
    data::Query q(db, QStringLiteral("UPDATE diary SET comm = CONCAT(COALESCE(comm, ''), :block), %1 "
                                     "WHERE tranid = :id")
                          .arg(allUpdateMarks()));
    q.bind("block", block);
    q.bind("id", tranid);
    return q.execSql() > 0;
}

// Leaves the update marks alone; the caller follows it with MarkDiaryEntryChanged so that the
// change shows as an update.
void UpdateDiaryEntry(data::Connection& db, qint64 tranid, const DiaryEntryFields& fields, bool completed)
{
    data::Query q(db, QStringLiteral("UPDATE diary SET datedone = current_timestamp, sdate = :sdate, edate = :edate, "
                                     "locat = :locat, desc1 = :desc1, notes = :notes, taskid = :taskid, "
                                     "complete = :complete WHERE tranid = :id"));
    bindFields(q, fields);
    q.bind("complete", completed ? QStringLiteral("Y") : QStringLiteral("N"));
    q.bind("id", tranid);
    q.execSql();
}

void MarkDiaryEntryChanged(data::Connection& db, qint64 tranid)
{
    runOnEntry(db, QStringLiteral("UPDATE diary SET %1 WHERE tranid = :id").arg(allUpdateMarks()), tranid);
}

// Picks the statements from the entry as it was read, then repeats the name test in each WHERE,
// because the row may have changed since. An owner who also stands in slot 4 gets two statements.
// The result counts statements run, not rows changed.
int MarkDiaryEntrySeen(data::Connection& db, const DiaryEntry& entry, const QString& shown)
{
    int statements = 0;
    if (entry.owner == shown) {
        data::Query q(db, QStringLiteral("UPDATE diary SET userupd = NULL WHERE tranid = :id AND `user` = :shown"));
        q.bind("id", entry.tranid);
        q.bind("shown", shown);
        q.execSql();
        ++statements;
    }
    for (int n = 1; n <= DiarySlots; ++n) {
        if (entry.invitees[std::size_t(n - 1)].name != shown)
            continue;
        data::Query q(db, QStringLiteral("UPDATE diary SET user%1upd = NULL, user%1new = 'N' "
                                         "WHERE tranid = :id AND user%1 = :shown")
                              .arg(n));
        q.bind("id", entry.tranid);
        q.bind("shown", shown);
        q.execSql();
        ++statements;
    }
    return statements;
}

bool StoreDiaryPeople(data::Connection& db, qint64 tranid, const std::array<DiarySlot, DiarySlots>& invitees,
                      QString& peopleAsLoaded)
{
    // A stored response survives when the stored flag is 'Y' and the stored name equals the new
    // one; otherwise the response handed in is written. The <=> operator gives true or false even
    // when the stored name is NULL. If slot 2 holds Ann, "Y" and "Yes", storing Ann again keeps
    // "Yes" whatever :ans2 says.
    QStringList sets;
    // The response before the name: it reads the slot as stored.
    for (int n = 1; n <= DiarySlots; ++n)
        sets << QStringLiteral("user%1ans = IF(user%1sys = 'Y' AND user%1 <=> :name%1, user%1ans, :ans%1), "
                               "user%1 = :name%1, user%1sys = :sys%1")
                    .arg(n);
    // The fingerprint is tested in the WHERE of the update itself, so no other change can slip in
    // between the test and the write.
    data::Query q(db, QStringLiteral("UPDATE diary SET %1 WHERE tranid = :id AND %2 = :asloaded")
                          .arg(sets.join(QStringLiteral(", ")), data::RowFingerprint(DiaryPeopleColumns())));
    for (int n = 1; n <= DiarySlots; ++n) {
        const DiarySlot& s = invitees[std::size_t(n - 1)];
        q.bind(slotColumn("name%1", n), s.name);
        q.bind(slotColumn("sys%1", n), s.staff);
        q.bind(slotColumn("ans%1", n), s.response);
    }
    q.bind("id", tranid);
    // The :asloaded placeholder is still unbound here: the query goes to SaveAsLoaded not yet run,
    // together with the fingerprint it is to be compared with.
    return data::SaveAsLoaded(db, q, QStringLiteral("diary"), DiaryPeopleColumns(), tranid, peopleAsLoaded);
}

bool StoreDiaryResponse(data::Connection& db, qint64 tranid, int slot, const QString& invitee, const QString& response)
{
    // The slot becomes part of a column name, so it is checked before any SQL is built: 0 or 11
    // returns false and no statement runs.
    if (slot < 1 || slot > DiarySlots)
        return false;
    data::Query q(db, QStringLiteral("UPDATE diary SET user%1ans = :ans WHERE tranid = :id AND user%1 = :invitee").arg(slot));
    q.bind("ans", response);
    q.bind("id", tranid);
    q.bind("invitee", invitee);
    return q.execSql() > 0;
}

} // namespace diary
