/*
 * Turns one `tasks` row into the values the task editor shows, and writes back the flags that mark
 * the task as opened. ReadOpenedTask fetches the row and OpenedTaskFrom copies it into a plain
 * OpenedTask; the slot, note, link and label rules then work on that copy or on plain strings,
 * without the database. Only WriteOpenFlags goes back to the server, using the id and names in the
 * copy. Slots and links count from 1 in column names but from 0 in the arrays, so code crossing
 * between them subtracts one. Names are compared here exactly, letter case included.
 */
#include "tasks/opentask.h"

#include "data/data.h"

#include <algorithm>

namespace tasks {

namespace {

/** The year from which a slot's assignment time is shown: earlier ones are the old default. */
constexpr int FirstShownAssignYear = 2008;

// The position here is the index in OpenedTask::options, whose size bounds the reading loop, so
// the two must keep the same length and order.
const char* const OpenOptionColumns[] = {"recura", "recurb", "recurc", "recurd", "recure",
                                     "recurf", "recurg", "recurh", "recuri"};

QString numberedColumn(const char* stem, int n)
{
    return QString::fromLatin1(stem) + QString::number(n);
}

/** A date-time column, invalid when NULL. */
QDateTime nullableDateTime(const data::Query& q, const QString& name)
{
    const data::Field f = q.field(name);
    return f.isNull() ? QDateTime() : f.asDateTime();
}

} // namespace

bool IsTaskKey(const QString& id)
{
    // The empty test is needed because all_of is true for an empty range. Only the characters 0 to
    // 9 pass, not digits of other scripts, and the length is not limited.
    return !id.isEmpty() && std::all_of(id.begin(), id.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

OpenedTask ReadOpenedTask(data::Connection& db, const QString& id, const QString& userBranch)
{
    // The server would read "12a" or " 12" as task 12: only a whole number is a key.
    if (!IsTaskKey(id))
        return {};
    data::Query q(db, "SELECT * FROM tasks WHERE tranid = :id");
    q.bind("id", id);
    q.open();
    // Without a row the result is a default OpenedTask, whose `found` stays false.
    return q.eof() ? OpenedTask() : OpenedTaskFrom(q, userBranch);
}

OpenedTask OpenedTaskFrom(const data::Query& q, const QString& userBranch)
{
    OpenedTask t;
    // Set without asking the query, so a caller must have ruled out eof first, as ReadOpenedTask
    // does.
    t.found = true;
    const auto text = [&q](const QString& name) { return q.field(name).asString(); };
    t.id = text(QStringLiteral("tranid"));
    t.from = text(QStringLiteral("taskfrom"));
    t.description = text(QStringLiteral("description"));
    t.details = text(QStringLiteral("taskfull"));
    t.notes = text(QStringLiteral("tasknote"));
    t.priority = text(QStringLiteral("taskprior"));
    t.status = text(QStringLiteral("taskstat"));
    t.irnr = text(QStringLiteral("irnr"));
    t.urgent = text(QStringLiteral("urgentn"));
    t.training = text(QStringLiteral("train"));
    t.recur = text(QStringLiteral("recur"));
    for (std::size_t i = 0; i < t.options.size(); ++i)
        t.options[i] = text(QString::fromLatin1(OpenOptionColumns[i]));
    t.recurDay = text(QStringLiteral("recurday"));
    t.recurWeekday = text(QStringLiteral("recdayofweek"));
    t.recurMonths = text(QStringLiteral("recurgam"));
    t.created = nullableDateTime(q, QStringLiteral("taskdate"));
    t.start = nullableDateTime(q, QStringLiteral("startdate"));
    t.end = nullableDateTime(q, QStringLiteral("enddate"));
    t.review = nullableDateTime(q, QStringLiteral("revdate"));
    t.statusDay = nullableDateTime(q, QStringLiteral("statusday"));
    for (int n = 1; n <= SlotCount; ++n) {
        const std::size_t i = std::size_t(n - 1);
        t.to[i] = text(numberedColumn("taskto", n));
        t.slotStatus[i] = text(numberedColumn("taskstat", n));
        // The number stands inside this name, `task3date` for slot 3, so numberedColumn cannot
        // build it.
        t.assigned[i] = nullableDateTime(q, QStringLiteral("task%1date").arg(n));
        t.nextOccurrence[i] = nullableDateTime(q, numberedColumn("recurdate", n));
    }
    // The column name depends on the branch and is read only when the branch has one; otherwise
    // branchNext keeps its invalid default.
    if (const auto branch = BranchColumnsFor(userBranch))
        t.branchNext = nullableDateTime(q, branch->recur);
    for (int k = 1; k <= LinkCount; ++k) {
        const std::size_t i = std::size_t(k - 1);
        t.linkUp[i] = text(numberedColumn("linkup", k));
        t.linkUpDescription[i] = text(numberedColumn("linkupdesc", k));
        t.linkDown[i] = text(numberedColumn("linkdo", k));
        t.linkDownDescription[i] = text(numberedColumn("linkdodesc", k));
    }
    return t;
}

// The ascending order matters: SlotValuesFor takes the last element as the highest slot held.
std::vector<int> HeldSlots(const OpenedTask& task, const QString& userName)
{
    std::vector<int> held;
    for (int n = 1; n <= SlotCount; ++n)
        if (task.to[std::size_t(n - 1)] == userName)
            held.push_back(n);
    return held;
}

int WriteOpenFlags(data::Connection& db, const OpenedTask& task, const QString& userName)
{
    int statements = 0;
    // An operator who holds slots 2 and 7 and also created the task causes three statements: one
    // for each slot and the creator's below. The result counts statements run, not rows changed.
    for (int n : HeldSlots(task, userName)) {
        // The column names come from the slot number alone.
        data::Query q(db, QStringLiteral("UPDATE tasks SET lastopen%1 = current_timestamp, newt%1 = 'Y', "
                                         "comadd%1 = 'Y' WHERE tranid = :id")
                              .arg(n));
        q.bind("id", task.id);
        q.execSql();
        ++statements;
    }
    if (task.from == userName) {
        data::Query q(db, "UPDATE tasks SET lastopen = current_timestamp, newtf = 'Y', comaddf = 'Y' "
                          "WHERE tranid = :id");
        q.bind("id", task.id);
        q.execSql();
        ++statements;
    }
    return statements;
}

SlotValues SlotValuesFor(const OpenedTask& task, const Opener& opener)
{
    SlotValues v;
    const std::vector<int> held = HeldSlots(task, opener.userName);
    const auto slot = [&task](const auto& values, int n) { return values[std::size_t(n - 1)]; };

    v.ownStatus = task.status;
    // Each held slot overwrites the one before, so the highest wins: with slots 2 and 7 held,
    // ownStatus is the status of slot 7. With none held it stays the overall status.
    for (int n : held) {
        v.ownStatus = slot(task.slotStatus, n);
        v.ownSlotName = slot(task.to, n);
    }
    const QString& first = task.to[0];
    // A role counts only when no slot is held by name. It sets the name alone; ownStatus remains
    // the overall status.
    if (held.empty() && IsRoleName(first) && (first == opener.role1 || first == opener.role2))
        v.ownSlotName = first;

    // The occurrence of the last held slot, slot 1 when none is held.
    const QDateTime slotNext = slot(task.nextOccurrence, held.empty() ? 1 : held.back());
    // A role name in slot 1 selects the branch's date even when the operator holds another slot by
    // name. shownDate below still takes the slot's date, so the two can differ for one task.
    if (task.recur == QLatin1String("1"))
        v.nextOccurrence = IsRoleName(first) ? task.branchNext : slotNext;
    v.shownDate = task.recur == QLatin1String("1") ? slotNext : task.statusDay;

    v.statusBox = task.status;
    std::vector<int> order;
    for (int n = 6; n <= SlotCount; ++n)
        order.push_back(n);
    for (int n = 2; n <= 5; ++n)
        order.push_back(n);
    if (IsAssignedSlot(task.to[1]))
        order.push_back(1);
    // The last match wins, so slots 2 to 5 override 6 to 15, and slot 1 overrides them all when it
    // is visited. An operator in slots 3 and 9 gets the status of slot 3 here, while ownStatus
    // holds that of slot 9.
    for (int n : order)
        if (slot(task.to, n) == opener.userName)
            v.statusBox = slot(task.slotStatus, n);
    return v;
}

bool IsMapLine(const QString& line, const QString& mapLinkPrefix)
{
    // Every string starts with the empty string, so without this test an empty prefix would mark
    // every line.
    if (mapLinkPrefix.isEmpty())
        return false;
    if (line.startsWith(mapLinkPrefix))
        return true;
    // The same address without its scheme ("https://").
    const qsizetype scheme = mapLinkPrefix.indexOf(QStringLiteral("://"));
    // The 3 skips the "://" itself: found at position 5, the bare text starts at 8. A prefix
    // without a scheme, or with nothing after it, leaves this empty and must not match.
    const QString bare = scheme < 0 ? QString() : mapLinkPrefix.mid(scheme + 3);
    return !bare.isEmpty() && line.startsWith(bare);
}

QStringList ShownNoteLines(const QString& stored, const QString& mapLinkPrefix, bool showLocation)
{
    QStringList shown;
    for (const QString& line : TildeLines(stored))
        if (showLocation || !IsMapLine(line, mapLinkPrefix))
            shown << line;
    return shown;
}

std::vector<LinkRow> LinkRows(const OpenedTask& task)
{
    std::vector<LinkRow> rows;
    // Empty link columns are skipped, so a row's place in the grid does not tell which link column
    // it came from.
    for (std::size_t i = 0; i < task.linkUp.size(); ++i)
        if (task.linkUp[i].size() > 1)
            rows.push_back({task.linkUp[i], task.linkUpDescription[i], QStringLiteral("U")});
    for (std::size_t i = 0; i < task.linkDown.size(); ++i)
        if (task.linkDown[i].size() > 1)
            rows.push_back({task.linkDown[i], task.linkDownDescription[i], QStringLiteral("D")});
    return rows;
}

QString AssignedText(const QString& name, const QDateTime& when)
{
    // The last second of 2007 gives an empty text, the first of 2008 is shown. Validity is tested
    // before the year because an unset time has no usable year.
    if (name.size() < 6 || !when.isValid() || when.date().year() < FirstShownAssignYear)
        return QString();
    return when.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

QString PeopleStatusText(const QString& name, const QString& status)
{
    if (status.isEmpty() && name.size() > 3)
        return QStringLiteral("Not Started");
    return status;
}

QString OuterOpenerTaskId(const QString& text, bool label)
{
    if (!label)
        return text;
    // For "Claim Task 1234" the scan starts at position 5, passes over "Task" and returns "1234".
    // Digits before the first blank are ignored, and separate groups after it are joined. A
    // caption without digits there gives "", which IsTaskKey refuses.
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return QString();
    QString digits;
    for (qsizetype i = blank; i < text.size(); ++i)
        if (text[i] >= u'0' && text[i] <= u'9')
            digits += text[i];
    return digits;
}

bool TakesPart(const OpenedTask& task, const QString& userName)
{
    // `found` comes first because an empty user name would equal the empty names of a task that
    // was not found.
    return task.found && (task.from == userName || std::find(task.to.begin(), task.to.end(), userName) != task.to.end());
}

} // namespace tasks
