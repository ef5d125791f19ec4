#pragma once

#include "ui/controls.h"

#include <QString>
#include <QStringList>

#include <array>

namespace data {
class Connection;
}

namespace shell {
class TForm1;
}

/**
 * The diary's settings: its two shared pick lists, the locations (code
 * group 44) and the responses (group 45), and who may see the operator's
 * diary. Sight is kept on the viewer's side: the viewer's `users` row holds
 * the owner's name in one of its slots `diary1` to `diary10`, which the day
 * view's diary list reads.
 */
namespace diary {

inline constexpr int LocationGroup = 44, ResponseGroup = 45;

/** How many people the settings panel offers as viewers, and how many owners a viewer's row holds. */
inline constexpr int SightSlots = 10;

/** The texts of the two pick lists, each in table order. */
struct PickLists
{
    QStringList locations, responses;
};

/** Both pick lists in one read of groups 44 and 45. */
PickLists ReadPickLists(data::Connection& db);

/** A row of the group holding only the group and the text, as typed. */
void AddPickText(data::Connection& db, int group, const QString& text);

/** Deletes every row of the group with that text; returns how many there were. */
qint64 DeletePickText(data::Connection& db, int group, const QString& text);

/** The names of the rows holding the owner's name in any slot, by name, the first SightSlots of them. */
QStringList ReadDiaryViewers(data::Connection& db, const QString& owner);

/** Empties every slot holding the owner's name, one statement a slot in slot order. */
void RevokeDiarySight(data::Connection& db, const QString& owner);

/**
 * Writes the owner's name into the lowest-numbered empty slot of the
 * viewer's row. Decided here: a slot is claimed only while it is still
 * empty, and when another workstation took it first the next free slot is
 * tried, so two owners granting one viewer at once both keep their grant.
 * Returns false when the viewer has no row or no free slot.
 */
bool GrantDiarySight(data::Connection& db, const QString& owner, const QString& viewer);

/**
 * The settings panel `Panel198` ("Diary Settings") over the diary's day
 * grid: the location and response lists with their add or delete buttons
 * and the ten pick-only lists of the people who may see the operator's
 * diary. No right guards it and nothing of it writes an audit row.
 */
class DiarySettingsPanel
{
public:
    DiarySettingsPanel(shell::TForm1& form, ui::Panel& diary);

    ui::Panel Panel198;
    ui::ComboBox ComboBox413; ///< "Location"
    ui::Button Button670;     ///< "Add" or "Delete" for the location
    ui::ComboBox ComboBox414; ///< "Response"
    ui::Button Button671;     ///< "Add" or "Delete" for the response
    ui::ComboBox ComboBox415, ComboBox416, ComboBox418, ComboBox419, ComboBox420, ComboBox421, ComboBox422,
        ComboBox423, ComboBox424, ComboBox425; ///< "People that can see my diary", the first to the tenth
    ui::Button Button673; ///< "Update"
    ui::Button Button672; ///< "Close"

    /** "Settings": the panel in front, every list filled from the database (also after each add or delete). */
    void Button669Click();
    /** Adds a typed location, or deletes the chosen one. */
    void Button670Click();
    /** Adds a typed response, or deletes the chosen one. */
    void Button671Click();
    /** Either list changed: each button "Add" while its list has no chosen item, else "Delete". */
    void ComboBox413Change();
    void ComboBox414Change();
    /** "Update": the operator's sight taken from everyone, then given to each chosen person. */
    void Button673Click();
    /** "Close". */
    void Button672Click();

    /** The panel placed over the diary's day grid at these bounds, its controls laid out in it. */
    void place(int left, int top, int width, int height);

    /** The people list n (1 to 10). */
    ui::ComboBox& peopleBox(int n) { return *m_people[std::size_t(n - 1)]; }

private:
    void addOrDelete(ui::ComboBox& box, int group);

    shell::TForm1& m_form;
    ui::Label m_heading, m_locationCaption, m_responseCaption, m_peopleCaption;
    std::array<ui::ComboBox*, SightSlots> m_people;
};

} // namespace diary
