/*
 * Builds the text blocks that record a changed date or priority of a task, and appends them to the
 * task's note log. The two Append functions compare the old and new value first, then build a
 * block and hand it to AppendToNoteLog, so an unchanged value writes nothing. Nothing is kept
 * between calls: the user and the time come from the caller and go into the signature as given.
 */
#include "tasks/taskhistory.h"

#include "tasks/tasknotes.h"

#include <array>

namespace tasks {

namespace {

/** A stored or new value of a date's block: the date, a blank, the time. */
QString historyValue(const QDateTime& at)
{
    // An unset date has no text of its own, so a lone blank stands between the wording and the
    // next "~".
    if (!at.isValid())
        return QStringLiteral(" ");
    return at.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') + at.toString(QStringLiteral("hh:mm:ss"));
}

QString historyDateWord(HistoryDate which)
{
    switch (which) {
    case HistoryDate::Start:
        return QStringLiteral("start");
    case HistoryDate::Review:
        return QStringLiteral("review");
    case HistoryDate::End:
        break;
    }
    return QStringLiteral("end");
}

} // namespace

QString DateHistoryBlock(HistoryDate which, const QDateTime& stored, const QDateTime& edited, const QString& userName,
                         const QDateTime& now)
{
    const QString word = historyDateWord(which);
    return QStringLiteral("~ Task %1 date updated from ").arg(word) + historyValue(stored)
           + QStringLiteral("~     Task %1 date updated to ").arg(word) + historyValue(edited) + QLatin1Char('~')
           + SignatureLine(userName, now) + NoteRule();
}

QString PriorityHistoryBlock(const QString& stored, const QString& edited, const QString& userName,
                             const QDateTime& now)
{
    const QString signature = SignatureLine(userName, now);
    return QStringLiteral("~ Task priority updated from ") + stored + QStringLiteral(" to ") + edited
           + QLatin1Char('~') + signature + NoteRule() + signature + NoteRule();
}

// Setting or clearing a date is a change, while two unset dates are equal. 10:15:05 against
// 10:15:50 is no change, but 10:15:59 against 10:16:00 is one, as the minute differs.
bool HistoryDateChanged(const QDateTime& stored, const QDateTime& edited)
{
    if (stored.isValid() != edited.isValid())
        return true;
    if (!stored.isValid())
        return false;
    const QDate a = stored.date(), b = edited.date();
    const QTime s = stored.time(), e = edited.time();
    return a.year() != b.year() || a.month() != b.month() || a.day() != b.day() || s.hour() != e.hour()
           || s.minute() != e.minute();
}

int AppendDateHistory(data::Connection& db, const QString& taskId, const TaskDates& stored, const TaskDates& edited,
                      const QString& userName, const QDateTime& now)
{
    // The pairs point into the caller's two TaskDates and copy nothing; the array's order is the
    // order of the blocks in the log.
    const std::array<std::pair<HistoryDate, std::pair<const QDateTime*, const QDateTime*>>, 3> dates = {{
        {HistoryDate::Start, {&stored.start, &edited.start}},
        {HistoryDate::Review, {&stored.review, &edited.review}},
        {HistoryDate::End, {&stored.end, &edited.end}},
    }};
    int appended = 0;
    for (const auto& [which, values] : dates) {
        if (!HistoryDateChanged(*values.first, *values.second))
            continue;
        AppendToNoteLog(db, taskId, DateHistoryBlock(which, *values.first, *values.second, userName, now),
                               false);
        ++appended;
    }
    return appended;
}

bool AppendPriorityHistory(data::Connection& db, const QString& taskId, const QString& stored, const QString& edited,
                           const QString& userName, const QDateTime& now)
{
    if (stored == edited)
        return false;
    AppendToNoteLog(db, taskId, PriorityHistoryBlock(stored, edited, userName, now), false);
    return true;
}

} // namespace tasks
