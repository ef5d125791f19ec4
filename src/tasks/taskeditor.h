#pragma once

#include "tasks/opentask.h"
#include "tasks/peopleassigned.h"
#include "tasks/peoplepanel.h"
#include "tasks/taskcaptions.h"
#include "ui/controls.h"

#include <functional>
#include <memory>
#include <vector>

namespace claims {
class ClaimOverviewScreen;
}
namespace shell {
class TForm1;
}

namespace tasks {

class TaskManagerScreen;
struct EditedTask;
struct TaskSaver;

/**
 * The task editor `Panel79`, with its Task To page and People panel
 * (TaskPeoplePanel `people`): the open procedure every way into it runs (the
 * task list, the links, the IR list, the diary and the claims overview), and
 * its Save, Cancel and "Start Next Recurrence".
 */
class TaskEditor
{
public:
    TaskEditor(TaskManagerScreen& screen, shell::TForm1& form, ui::Panel& taskman);
    ~TaskEditor();

private:
    friend class TaskManagerScreen;
    friend class TaskPeoplePanel;
    TaskManagerScreen& m_screen;
    shell::TForm1& m_form;
    ui::Panel& taskman; ///< the screen's panel, made before its parts: what their controls stand on

public:
    /** The task editor; what it shows of a task comes with opening a task. */
    ui::Panel Panel79{taskman, "Panel79"};
    ui::ComboBox ComboBox68{Panel79, "ComboBox68"}; ///< "Assign To :"
    ui::ComboBox ComboBox96{Panel79, "ComboBox96"}; ///< the role box beside it
    ui::CheckBox CheckBox322{Panel79, "CheckBox322"}; ///< "Recurrence"
    ui::CheckBox CheckBox323{Panel79, "CheckBox323"}; ///< "Every Day"
    ui::CheckBox CheckBox324{Panel79, "CheckBox324"}; ///< "Every Weekday"
    ui::CheckBox CheckBox325{Panel79, "CheckBox325"}; ///< "Every Day Except Sunday"
    ui::CheckBox CheckBox326{Panel79, "CheckBox326"}; ///< "Day", with the day of the month Edit342
    ui::Edit Edit342{Panel79, "Edit342"};
    ui::CheckBox CheckBox328{Panel79, "CheckBox328"}; ///< "Last day of every month"
    ui::CheckBox CheckBox331{Panel79, "CheckBox331"}; ///< "Every", with the weekday ComboBox72
    ui::ComboBox ComboBox72{Panel79, "ComboBox72"};
    ui::CheckBox CheckBox375{Panel79, "CheckBox375"}; ///< "Every", with the months Edit418
    ui::Edit Edit418{Panel79, "Edit418"};
    ui::CheckBox CheckBox431{Panel79, "CheckBox431"}; ///< "Weekly"
    ui::CheckBox CheckBox432{Panel79, "CheckBox432"}; ///< "Monthly"
    /** The Task To page `Panel126` and the People panel `Panel173`, made here among the editor's controls. */
    TaskPeoplePanel people{*this, m_screen, m_form, Panel79};
    // What opening a task fills on the editor.
    ui::Label Label1514{Panel79, "Label1514"};     ///< the title, "Task Status " and the id
    ui::Label Label1515{Panel79, "Label1515"};     ///< "Task To : " (creator) or "Task From : "
    ui::Button Button310{Panel79, "Button310"};    ///< "More": the Task To page, for the creator
    ui::Edit Edit340{Panel79, "Edit340"};          ///< "Task Summary :"
    ui::Label Label1522{Panel79, "Label1522"};     ///< beside "Task Created :"
    ui::Edit Edit809{Panel79, "Edit809"};          ///< "IR Nr", read only
    ui::CheckBox CheckBox585{Panel79, "CheckBox585"}; ///< "Request IR Nr", only while there is none
    ui::CheckBox CheckBox596{Panel79, "CheckBox596"}; ///< "This is a training task", the creator's
    ui::RichEdit RichEdit18{Panel79, "RichEdit18"}; ///< the details
    ui::DateTimePicker dt101{Panel79, "dt101"}, dt102{Panel79, "dt102"}; ///< "Start Date": date, time
    ui::DateTimePicker dt84{Panel79, "dt84"}, dt85{Panel79, "dt85"};     ///< "Review Date"
    ui::DateTimePicker dt103{Panel79, "dt103"}, dt104{Panel79, "dt104"}; ///< "End Date"
    ui::ComboBox ComboBox70{Panel79, "ComboBox70"}; ///< "Priority"; login adds "Very Urgent" by name
    ui::ComboBox ComboBox69{Panel79, "ComboBox69"}; ///< "Status": the operator's own slot's
    ui::Label Label1528{Panel79, "Label1528"};     ///< the next occurrence, or the last status change
    ui::Label Label1526{Panel79, "Label1526"};     ///< "of every month.", after the day
    /** The forward links `linkup1` to `linkup10` under "Linked Tasks". */
    ui::Label Label2853{Panel79, "Label2853"}, Label2854{Panel79, "Label2854"}, Label2855{Panel79, "Label2855"},
        Label2856{Panel79, "Label2856"}, Label2857{Panel79, "Label2857"}, Label2858{Panel79, "Label2858"},
        Label2859{Panel79, "Label2859"}, Label2860{Panel79, "Label2860"}, Label2861{Panel79, "Label2861"},
        Label2862{Panel79, "Label2862"};
    // Hidden: what the open leaves for the editor's other operations.
    ui::Label Label1524{Panel79, "Label1524"};     ///< the open task's id
    ui::Label Label1527{Panel79, "Label1527"};     ///< the own status, for Save's change test
    ui::Label Label1572{Panel79, "Label1572"};     ///< the own-slot name
    ui::Label Label2847{Panel79, "Label2847"};     ///< the return task, which Cancel reopens
    ui::DateTimePicker dt106{Panel79, "dt106"}, dt107{Panel79, "dt107"}; ///< the next occurrence: date, time
    // The editor's buttons; most of their handlers belong to the operations they name.
    ui::Button Button587{Panel79, "Button587"};    ///< "People"
    ui::Button Button169{Panel79, "Button169"};    ///< "Notes"
    ui::Button Button655{Panel79, "Button655"};    ///< "Link"
    ui::Button Button610{Panel79, "Button610"};    ///< "Images"
    ui::Button Button682{Panel79, "Button682"};    ///< "Diary"
    ui::Button Button618{Panel79, "Button618"};    ///< "Print", shown by right 128
    ui::Button Button683{Panel79, "Button683"};    ///< "Logs", shown by right 145
    ui::Button Button609{Panel79, "Button609"};    ///< "Start Next Recurrence", for a recurring task
    ui::Button Button167{Panel79, "Button167"};    ///< "Save"
    ui::Button Button168{Panel79, "Button168"};    ///< "Cancel"
    std::vector<ui::CheckBox*> editorOptions();
    /** The editor's twins of ComboBox65Change and ComboBox95Change. */
    void ComboBox68Change();
    void ComboBox96Change();
    /** Where an opening of the editor takes its task and how it differs from the list's. */
    struct TaskOpening
    {
        QString id;
        /** The title: "Task Status " and the id, or and the task's status. */
        enum class Title { Id, Status } title = Title::Id;
        /** The return task `Label2847`: emptied, set to the task shown so far, or kept. */
        enum class ReturnTask { Empty, TaskShown, Kept } returnTask = ReturnTask::Empty;
        /** Whether the audit row "Task opened : " is written. */
        bool audit = true;
        /** Whether the list panel is hidden (else the editor comes in front of it). */
        bool hideList = true;
        /** Read before anything changes: false stops the opening with nothing changed. Empty: no check. */
        std::function<bool(const OpenedTask&)> mayOpen{};
        /** Whether the task manager comes in front before the editor (an opening from outside it). */
        bool showManager = false;
        /** Whether the linked-tasks panel closes as the editor opens. */
        bool hideLinks = false;
    };
    /** The open procedure every way into the editor runs. */
    void openTask(const TaskOpening& opening);
    /**
     * "Open Task" on the diary's entry form and the claims overview's three
     * task labels: the editor over the task manager with the task of the
     * control's id (the diary's task box as typed, a label's digits after its
     * first blank), the title its status, no audit row, the return task kept;
     * only for the task's creator or a slot holder, silently nothing else.
     */
    void Button668Click(const ui::Control& sender);
    /**
     * A forward-link label: the task of its caption, for a participant or
     * with right 144 "See All" (else nothing changes, not even the idle
     * counter); the return task becomes the task shown.
     */
    void Label2853Click(const ui::Label& link);
    /** A cell of the linked tasks: its row's task, the return task the task shown, the panel closed; nothing for an empty or blank cell or row 0. */
    void sg80SelectCell(int col, int row);
    /** A cell of the IR list: its row's "Task ID", the return task emptied, the IR panel left behind the editor; nothing for an empty or blank cell. */
    void sg82SelectCell(int col, int row);
    /** The status box `ComboBox69` as the last opening left it (m_statusAsOpened). */
    const QString& statusAsOpened() const { return m_statusAsOpened; }
    /**
     * "Save": what the operator may change of the task written back
     * (SaveEditedTask), then the editor hidden, the list panel shown and
     * the ticked view rebuilt. A failing statement ends it with the
     * standard error message, the editor open as typed.
     */
    void Button167Click();
    /**
     * "Cancel": the editor and its panels hidden, the list shown; the return
     * task reopened when the list shows it (nothing rebuilt either way);
     * else the ticked view rebuilt, the default view ticked when none is.
     */
    void Button168Click();
    /**
     * "Start Next Recurrence": hidden at once; for an operator who may change
     * the task's status, the occurrence of slot 1 filed and every next date
     * moved (StartNextRecurrence), `dt106`/`dt107` keeping the working date.
     * A next date that cannot be formed ends it with the standard error
     * message before anything is written.
     */
    void Button609Click();
    /** A click on the task list: the task of the clicked row, unless the clicked cell is empty or one blank. */
    void sg55Click();
    /** The forward-link labels in order, `Label2853` first. */
    std::vector<ui::Label*> forwardLinkLabels();

private:
    void placeEditor();
    void placeEditorFields();
    void placeEditorButtons();
    /** What a found task fills of the editor when it opens. */
    void fillEditor(const OpenedTask& task);
    void applyLayout(const OpenedTask& task);
    void refillLinks(const OpenedTask& task);
    /** The editor's fields as Save reads them. */
    EditedTask editedTask();
    /** The operator at the editor, as Save and the start of the next recurrence test and sign. */
    TaskSaver currentSaver();
    /** The recurrence options' and the assignee pickers' handlers. */
    void bindPickers();
    /** The openers from outside the list: links, the IR list, the diary and the claims overview. */
    void bindOpeners(claims::ClaimOverviewScreen& claimOverview);
    /**
     * The status box `ComboBox69` as the last opening left it, beside the
     * own status `Label1527`: what Save tells a changed status by.
     */
    QString m_statusAsOpened;
    /**
     * The slot names as the last opening loaded them, and as the People
     * panel and the Task To page wrote them since: what Save, "Update" and
     * the Task To page's "Close" tell an operator's change by.
     */
    std::array<QString, SlotCount> m_slotsAsOpened;
    QString m_detailsAsOpened;
    Captions m_captions;
};

} // namespace tasks
