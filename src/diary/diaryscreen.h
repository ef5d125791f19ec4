#pragma once

#include "diary/dayview.h"
#include "diary/diaryentries.h"
#include "diary/diaryimages.h"
#include "diary/diarysettings.h"
#include "shell/toplevelpanels.h"
#include "ui/controls.h"

#include <array>

namespace shell {
class TForm1;
}
namespace tasks {
class TaskEditor;
}

namespace diary {

/**
 * The diary panel `diary` (Help > "Diary"): the selector of the diary shown
 * `ComboBox412` ("Available Diaries"), the day view (the calendar `mc2`, the
 * day grid `StringGrid17`, the filter `ComboBox417`) and, laid over the
 * panel, the entry form `Panel196`, the people panel `Panel195`, the notes panel
 * `Panel197`, the settings panel `Panel198` and the image panel `Panel199`. Every action is for the diary shown, the selector's chosen
 * item, not for the operator: a new entry goes into that diary and opening
 * an entry marks it seen there. No right guards the diary and nothing of it
 * writes an audit row.
 */
class DiaryScreen
{
private:
    shell::TForm1& m_form;
    /** The task manager's editor: "Open Task" opens a task in it, its "Diary" opens the task's entry here. */
    tasks::TaskEditor& m_taskEditor;

public:
    DiaryScreen(shell::TForm1& form, tasks::TaskEditor& taskEditor);

    shell::ScreenPanel diary;
    ui::Label DiariesCaption; ///< "Available Diaries"
    ui::ComboBox ComboBox412;
    ui::Button Button662; ///< "New"
    // The day view.
    ui::MonthCalendar mc2;        ///< the day shown
    ui::StringGrid StringGrid17;  ///< time, summary, owner, entry number, completed flag (hidden)
    ui::Label FilterCaption;      ///< "Show"
    ui::ComboBox ComboBox417;     ///< "All", "New", "Updated"
    ui::Button Button665;         ///< "Month"
    ui::Button Button669;         ///< "Settings"
    ui::Button Button663;         ///< "Close"

    // The entry form.
    ui::Panel Panel196;
    ui::Label Label2953;            ///< the red note "This diary entry is for " and the diary shown, or empty
    ui::Label Label2954, Label2955; ///< "From : " and the owner
    ui::Label SummaryCaption, DateCaption, EndDateCaption, LocationCaption, TaskCaption, DescriptionCaption;
    ui::Edit Edit816;                     ///< summary
    ui::DateTimePicker dt430, dt431;      ///< start date and time
    ui::DateTimePicker dt432, dt433;      ///< end date and time
    ui::ComboBox ComboBox391;             ///< location (code group 44)
    ui::Edit Edit817;                     ///< task number
    ui::Button Button668;                 ///< "Open Task": the task manager's Button668Click
    ui::RichEdit RichEdit25;              ///< description
    ui::CheckBox CheckBox613;             ///< completed
    ui::Label Label2982;                  ///< "Completed", red for a completed entry
    ui::Label Label2951;                  ///< hidden: the entry number, "0" for a new entry
    ui::Button Button619;                 ///< "Notes"
    ui::Button Button595;                 ///< "People"
    ui::Button Button676;                 ///< "Images"
    ui::Button Button183;                 ///< "Update", or "Save" for a new entry
    ui::Button Button664;                 ///< "Cancel"

    // The people panel: per slot a name box, and in one place its response label or box.
    ui::Panel Panel195;
    ui::Label PeopleHeading, NameCaption, ResponseCaption;
    ui::ComboBox ComboBox392, ComboBox393, ComboBox394, ComboBox395, ComboBox396, ComboBox397, ComboBox398,
        ComboBox399, ComboBox400, ComboBox401;
    ui::Label Label2941, Label2942, Label2943, Label2944, Label2945, Label2946, Label2947, Label2948, Label2949,
        Label2950;
    ui::ComboBox ComboBox402, ComboBox403, ComboBox404, ComboBox405, ComboBox406, ComboBox407, ComboBox408,
        ComboBox409, ComboBox410, ComboBox411;
    ui::Button Button648; ///< "Update"
    ui::Button Button647; ///< "Close"

    // The notes panel: the log and, in its place, the note being written.
    ui::Panel Panel197;
    ui::Label NotesHeading;
    ui::RichEdit RichEdit26; ///< the log, read-only
    ui::RichEdit RichEdit27; ///< the note editor
    ui::Button Button667;    ///< "Update", "Save" while a note is written
    ui::Button Button666;    ///< "Close"

    /** The settings panel `Panel198` over the day grid. */
    DiarySettingsPanel Settings;
    /** The image panel `Panel199` of a stored entry, beside the entry form. */
    DiaryImagesPanel Images;

    /** The diary shown: the selector's chosen item ("" when none). */
    QString diaryShown() const;

    /**
     * Help > "Diary": the panel in front on today, the entry panels hidden,
     * the diary list built while empty, the response and location lists
     * filled while the first response box holds fewer than two, the day grid.
     */
    void Diary1Click();
    /** The day grid of the day shown in the diary shown; the filter back to "All", the entry panels hidden. */
    void mc2Click();
    /** The calendar marks no day bold. */
    void mc2GetMonthInfo(unsigned month, quint32& boldDays);
    /** The holiday line and a completed entry's summary in violet. */
    void StringGrid17DrawCell(int col, int row, ui::CellStyle& style);
    /** A row: its entry opened, or a new entry started at its time. */
    void StringGrid17Click();
    /** Another diary shown: the grid rebuilt, or during an unsaved new entry only its note line. */
    void ComboBox412Change();
    /** "All" the day grid again; "New" and "Updated" the entries so marked for the diary shown. */
    void ComboBox417Change();
    /** "Month": the month's entries of the diary shown. */
    void Button665Click();
    /** "Close": the panel hidden. */
    void Button663Click();
    /**
     * "Diary" on the task editor: the diary on today, then the operator's
     * entry for the open task opened ("Notes" only when its owner is the
     * diary shown), or a new entry carrying the task's id; an entry that is
     * not the operator's opens nothing.
     */
    void Button682Click();

    /** "New": a new entry on today's date, the current time as start and end. */
    void Button662Click();
    /** The entry form made ready for a new entry on this date, from start to end. */
    void StartDiaryEntry(const QDate& date, const QTime& start, const QTime& end);
    /** The stored entry in the form, the response boxes set by role, marked seen for the diary shown. */
    void OpenDiaryEntry(qint64 tranid);

    /** The entry form's save: a new entry inserted, or the stored one updated with a time-change block. */
    void Button183Click();
    /** "People": the people panel, its name boxes given the staff list once. */
    void Button595Click();
    /** "Update" on the people panel: invitees and responses (owner) or the diary shown's response (invitee). */
    void Button648Click();
    /** The owner's "Update" onto invitees another workstation changed since the entry was opened: nothing is written. */
    static inline const QString PeopleChangedElsewhere =
        QStringLiteral("The people of this entry were changed on another workstation since it was opened. "
                       "Nothing was saved: they are shown again as they stand.");
    /** "Notes": the note log. */
    void Button619Click();
    /** "Update" opens the note editor; "Save" appends the note. */
    void Button667Click();
    /** "Cancel" on the entry form, "Close" on the people and the notes panel: each only hides its panel. */
    void Button664Click();
    void Button647Click();
    void Button666Click();

    /** The slot's name box, response label and response box (slot 1 to 10). */
    ui::ComboBox& nameBox(int slot) { return *m_names[std::size_t(slot - 1)]; }
    ui::Label& responseLabel(int slot) { return *m_responseLabels[std::size_t(slot - 1)]; }
    ui::ComboBox& responseBox(int slot) { return *m_responseBoxes[std::size_t(slot - 1)]; }

private:
    void layOut();
    void bindListFillers();
    /** The entry number the form holds (0 for a new entry). */
    qint64 entryNumber() const;
    DiaryEntryFields formFields() const;
    /** The slots as the people panel shows them, each staff flag worked out from its name box's list. */
    std::array<DiarySlot, DiarySlots> shownSlots() const;
    void showLog(const QString& stored);
    /** The note line of a new entry for the diary shown. */
    void setNoteLine();
    /** The grid emptied to one row, then a list's rows, "No entries" when there are none. */
    void showList(const std::vector<ListedEntry>& entries);

    std::array<ui::ComboBox*, DiarySlots> m_names{};
    std::array<ui::Label*, DiarySlots> m_responseLabels{};
    std::array<ui::ComboBox*, DiarySlots> m_responseBoxes{};
    /** The invitees of the entry in the form as it was opened, or as the owner last stored them here. */
    QString m_peopleAsLoaded;
};

} // namespace diary
