#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>

namespace data {
class Connection;
}

namespace tasks {

/**
 * The entries of a task's note log `tasknote` (lines each ended by "~") and
 * the statements that append them, free of the notes panel.
 */

/** The rule that closes every entry: "~", 32 underscores, "~". */
QString NoteRule();

/** The signature line: the user name, the date "dd/mm/yyyy" and the time "09:07:03", blank apart. */
QString SignatureLine(const QString& userName, const QDateTime& now);

/**
 * The location line of a note: the workstation's map link when the System
 * Admin box holds one (any text but empty or its initial "Edit852"), else
 * the map service address followed by "place/0,0".
 */
QString LocationLine(const QString& locationBox, const QString& mapLinkPrefix);

/** A note entry: each line and "~", the location line and "~", the signature line and the rule. */
QString NoteEntry(const QStringList& lines, const QString& location, const QString& signature);

/** The alert box's caption, which records what is stored: "Urgent Alert on" or "Urgent Alert off". */
QString AlertCaption(bool on);

/** The marker of an alert entry, 20 characters: "~ Urgent Alert on  ~" or "~ Urgent Alert off ~". */
QString AlertMarker(bool on);

/** An alert entry: the marker, the signature line and the rule. */
QString AlertEntry(bool on, const QString& signature);

/**
 * Appends an entry to the task's log in one statement on the server (the
 * stored log, empty when NULL, followed by the entry), so entries appended
 * by two workstations at once both stay. A note also sets `emailcomm` to
 * "1". False when no task has the id.
 */
bool AppendToNoteLog(data::Connection& db, const QString& taskId, const QString& entry, bool note);

/** Who takes part in a task: its creator and the fifteen slots, as stored. */
struct NoteParticipants
{
    bool found = false;
    QString from;
    std::array<QString, 15> to;
};

NoteParticipants ReadNoteParticipants(data::Connection& db, const QString& taskId);

/**
 * What a saved note tells the others, one statement for each part the
 * writer takes, creator first: as creator every slot's seen flag is emptied
 * and `comadddate` stamped; as the holder of slot N the creator's and every
 * other slot's flag are emptied and `comadddate`N stamped; each stamps
 * `taskreset`, all with the server's time. Names are compared exactly. An
 * outsider changes nothing here. Returns the statements run.
 */
int MarkNoteWritten(data::Connection& db, const QString& taskId, const NoteParticipants& who,
                    const QString& userName);

} // namespace tasks
