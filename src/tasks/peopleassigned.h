#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace data {
class Connection;
}

namespace tasks {

/**
 * Who holds a task's slots, as the editor's People panel and Task To page
 * change them, free of the display.
 */

/** Whether a slot box's text begins with a lower-case letter "a" to "z". */
bool BeginsLowerCase(const QString& text);

/** Where a slot name is checked: the People panel also takes any single character that is not a lower-case letter. */
enum class SlotBoxRule { PeoplePanel, TaskToPage };

/**
 * Whether a slot box may hold this text: empty, or not beginning with a
 * lower-case letter and equal (letter case counting) to an entry of the
 * box's list; on the People panel also one character that is not a
 * lower-case letter, on the list or not.
 */
bool SlotNameAccepted(const QString& text, const QStringList& list, SlotBoxRule rule);

/** A slot (1 to 15) and the name its box now holds. */
struct SlotName
{
    int slot = 0;
    QString name;
};

/**
 * Gives each slot its new name: one statement a slot, written only while
 * the stored `taskto`N differs from the name (letter case and blanks
 * counting, a NULL slot as the empty text), setting `taskto`N, "Not
 * Started" in `taskstat`N and the server's time in `task`N`date`, so the
 * new person starts afresh and does not inherit the previous one's status.
 * Slots not given are not touched, whatever another workstation stored in
 * them. Returns the slots written, in the order given.
 */
std::vector<int> ReassignSlots(data::Connection& db, const QString& id, const std::vector<SlotName>& names);

/** `taskfrom` of the task with this id (bound as its text); empty when there is none. */
QString ReadTaskCreator(data::Connection& db, const QString& id);

} // namespace tasks
