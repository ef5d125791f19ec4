/*
 * Reads diary entries and lays them out as text rows for the day grid and the lists. The list
 * queries share one set of columns and one reader, so they all yield ListedEntry, which
 * DayGridRows and ListRow turn into cells without touching the database. DayGridRows walks the
 * entries once with a single index and so needs them sorted by start, as ReadDayEntries delivers
 * them. FindTaskEntry goes the other way, from a task to its diary entry, and checks that the
 * operator takes part in it.
 */
#include "diary/dayview.h"

#include "data/data.h"
#include "diary/diaryentries.h"
#include "tasks/opentask.h"

namespace diary {

namespace {

// Both hours are included: 2 * (17 - 8) = 18, and counting from 0 to 18 gives nineteen slots, the
// last at 17:00.
constexpr int FirstSlotHour = 8, LastSlotHour = 17;
constexpr int SharingSlots = 10;
constexpr int ShortestSharedName = 3;

// The outer brackets are needed because ReadPeriodEntries adds its dates with AND, which binds
// tighter than OR: without them the dates would limit only the last slot's test.
QString shownIsOwnerOrInvitee()
{
    QStringList tests{QStringLiteral("`user` = :shown")};
    for (int n = 1; n <= DiarySlots; ++n)
        tests << QStringLiteral("user%1 = :shown").arg(n);
    return QLatin1Char('(') + tests.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

std::vector<ListedEntry> readEntries(data::Query& q)
{
    q.open();
    std::vector<ListedEntry> entries;
    for (; !q.eof(); q.next())
        entries.push_back({q.field("tranid").asInt64(), q.field("sdate").asDateTime(), q.field("desc1").asString(),
                           q.field("user").asString(), q.field("complete").asString()});
    return entries;
}

// Ends in WHERE, so a query appends its condition directly. readEntries fetches all five columns
// by these names.
const QString ListColumns = QStringLiteral("SELECT tranid, sdate, desc1, `user`, complete FROM diary WHERE ");

// The entry number in cell 3 also tells DayGridRows whether a row holds an entry, when it looks
// for a place for the holiday line.
QStringList entryCells(const QString& time, const ListedEntry& e)
{
    return {time, e.summary, e.owner, QString::number(e.tranid), e.complete};
}

} // namespace

QString GridTime(const QTime& t)
{
    return QString::number(t.hour()) + QLatin1Char(':') + QStringLiteral("%1").arg(t.minute(), 2, 10, QLatin1Char('0'));
}

std::vector<QStringList> DayGridRows(const std::vector<ListedEntry>& entries, const std::optional<QString>& holiday)
{
    const QStringList empty(DayGridColumns);
    std::vector<QStringList> rows;
    if (entries.empty()) {
        for (int half = 0; half <= 2 * (LastSlotHour - FirstSlotHour); ++half) {
            QStringList row = empty;
            // For half = 3 the hour is 8 + 1 = 9 and the minute 1 * 30, so the label is "9:30".
            row[0] = GridTime(QTime(FirstSlotHour + half / 2, half % 2 * 30));
            rows.push_back(row);
        }
        if (holiday) {
            rows[0][0] = QStringLiteral("Holiday");
            rows[0][1] = *holiday;
        }
        return rows;
    }

    // Row 0 is there from the start and stays blank when nothing begins before 8:00, since the
    // slots start one row further down.
    rows.push_back(empty);
    std::size_t next = 0;
    // Adds at most one row, so a caller may go no further than one past the last row; current
    // therefore rises by one at a time.
    const auto take = [&](int row, const ListedEntry& e, const QString& time) {
        if (row >= int(rows.size()))
            rows.push_back(empty);
        rows[std::size_t(row)] = entryCells(time, e);
    };
    int current = 0;
    // Before 8:00, a row each from row 0.
    for (; next < entries.size() && entries[next].start.time().hour() < FirstSlotHour; ++next) {
        // The first early entry uses row 0. With two of them rows 0 and 1 are filled, and "8:00"
        // lands on row 2.
        if (next > 0)
            ++current;
        take(current, entries[next], GridTime(entries[next].start.time()));
    }
    // The half-hour slots, each from the next row.
    for (int half = 0; half <= 2 * (LastSlotHour - FirstSlotHour); ++half) {
        const QTime from(FirstSlotHour + half / 2, half % 2 * 30);
        const QTime to = from.addSecs(30 * 60);
        ++current;
        if (current >= int(rows.size()))
            rows.push_back(empty);
        rows[std::size_t(current)] = empty;
        rows[std::size_t(current)][0] = GridTime(from);
        // The slot's first entry takes over the labelled row and shows the slot's time, not its
        // own: starts at 9:05 and 9:20 give one row with "9:00" and one with an empty time.
        bool first = true;
        for (; next < entries.size(); ++next) {
            const QTime t = entries[next].start.time();
            // The index stays on the entry that does not fit, for a later slot to take. An entry
            // out of order would hold back all those behind it until the last loop.
            if (t < from || t >= to)
                break;
            if (!first)
                ++current;
            take(current, entries[next], first ? GridTime(from) : QString());
            first = false;
        }
    }
    // From 17:30, a row each.
    for (; next < entries.size(); ++next)
        take(++current, entries[next], GridTime(entries[next].start.time()));

    if (holiday) {
        // The line goes where no entry stands, else above everything.
        if (rows[0][3].isEmpty())
            rows[0] = empty;
        else
            rows.insert(rows.begin(), empty);
        rows[0][0] = QStringLiteral("Holiday");
        rows[0][1] = *holiday;
    }
    return rows;
}

QStringList ListRow(const ListedEntry& e)
{
    const QDate d = e.start.date();
    return {QStringLiteral("%1/%2/%3").arg(d.day()).arg(d.month()).arg(d.year()), e.summary, e.owner,
            QString::number(e.tranid)};
}

QStringList DiaryListNames(const QString& userName, const QStringList& sharing)
{
    // The operator's own name is not held to the shortest length. Among the slots "Al" is skipped
    // and "Ann" kept; a name in two slots is listed twice.
    QStringList names{userName};
    for (const QString& name : sharing)
        if (name.size() >= ShortestSharedName)
            names << name;
    return names;
}

QStringList ReadSharingSlots(data::Connection& db, const QString& userName)
{
    QStringList columns;
    for (int n = 1; n <= SharingSlots; ++n)
        columns << QStringLiteral("diary%1").arg(n);
    data::Query q(db, QStringLiteral("SELECT %1 FROM users WHERE name = :name").arg(columns.join(QStringLiteral(", "))));
    q.bind("name", userName);
    q.open();
    QStringList values;
    // No row gives an empty list; a row gives ten values, blank ones included, so diary1 is always
    // at index 0.
    if (q.eof())
        return values;
    for (const QString& c : columns)
        values << q.field(c).asString();
    return values;
}

std::vector<ListedEntry> ReadDayEntries(data::Connection& db, const QString& shown, const QDate& day)
{
    return ReadPeriodEntries(db, shown, day, 1);
}

std::vector<ListedEntry> ReadPeriodEntries(data::Connection& db, const QString& shown, const QDate& first, int days)
{
    // The end is excluded: an entry at 00:00 belongs to the day it opens, not to the one before.
    // The entry number settles equal starts, so their order does not change between reads.
    data::Query q(db, ListColumns + shownIsOwnerOrInvitee()
                          + QStringLiteral(" AND sdate >= :from AND sdate < :to ORDER BY sdate, tranid"));
    q.bind("shown", shown);
    q.bind("from", QDateTime(first, QTime(0, 0)));
    q.bind("to", QDateTime(first.addDays(days), QTime(0, 0)));
    return readEntries(q);
}

std::vector<ListedEntry> ReadNewEntries(data::Connection& db, const QString& shown)
{
    QStringList tests;
    // Name and mark are tested within one slot, so a NULL mark in another invitee's slot does not
    // count for the diary shown.
    for (int n = 1; n <= DiarySlots; ++n)
        tests << QStringLiteral("(user%1 = :shown AND user%1new IS NULL)").arg(n);
    data::Query q(db, ListColumns + tests.join(QStringLiteral(" OR ")));
    q.bind("shown", shown);
    return readEntries(q);
}

std::vector<ListedEntry> ReadUpdatedEntries(data::Connection& db, const QString& shown)
{
    // The owner's mark carries no number; an invitee's goes with the slot, user3 with user3upd.
    QStringList tests{QStringLiteral("(`user` = :shown AND userupd = 'Y')")};
    for (int n = 1; n <= DiarySlots; ++n)
        tests << QStringLiteral("(user%1 = :shown AND user%1upd = 'Y')").arg(n);
    data::Query q(db, ListColumns + tests.join(QStringLiteral(" OR ")));
    q.bind("shown", shown);
    return readEntries(q);
}

TaskEntry FindTaskEntry(data::Connection& db, const QString& taskId, const QString& userName)
{
    QString diaryId;
    // Text that is not a task key skips this query and leaves diaryId empty, so the search by
    // taskid below decides.
    if (tasks::IsTaskKey(taskId)) {
        data::Query t(db, QStringLiteral("SELECT diaryid FROM tasks WHERE tranid = :id"));
        t.bind("id", taskId);
        t.open();
        diaryId = t.field("diaryid").asString();
    }
    qint64 found = 0;
    // A filled diaryid decides alone: if its entry is gone or names other people, the answer is
    // NotOurs and the search by taskid is not tried.
    if (!diaryId.isEmpty()) {
        if (!tasks::IsTaskKey(diaryId))
            return {TaskEntry::Kind::NotOurs};
        found = diaryId.toLongLong();
    } else {
        QStringList tests{QStringLiteral("`user` = :me")};
        for (int n = 1; n <= DiarySlots; ++n)
            tests << QStringLiteral("user%1 = :me").arg(n);
        // Left open which of several opens: the first by number.
        data::Query q(db, QStringLiteral("SELECT tranid FROM diary WHERE taskid = :task AND (%1) ORDER BY tranid LIMIT 1")
                              .arg(tests.join(QStringLiteral(" OR "))));
        q.bind("task", taskId);
        q.bind("me", userName);
        q.open();
        if (q.eof())
            return {TaskEntry::Kind::None};
        found = q.field("tranid").asInt64();
    }
    // Both ways meet here. The number from diaryid has not been checked against the operator yet,
    // and the entry may no longer exist.
    const std::optional<DiaryEntry> entry = ReadDiaryEntry(db, found);
    if (!entry)
        return {TaskEntry::Kind::NotOurs};
    bool ours = entry->owner == userName;
    for (const DiarySlot& s : entry->invitees)
        ours = ours || s.name == userName;
    return ours ? TaskEntry{TaskEntry::Kind::Open, found} : TaskEntry{TaskEntry::Kind::NotOurs};
}

std::optional<QString> ReadHoliday(data::Connection& db, const QDate& day)
{
    data::Query q(db, QStringLiteral("SELECT description FROM holiday WHERE holiday = :day"));
    q.bind("day", day);
    q.open();
    // Only a missing row means no holiday. An empty description is still a value, and DayGridRows
    // then shows the holiday line without text.
    if (q.eof())
        return std::nullopt;
    return q.field("description").asString();
}

} // namespace diary
