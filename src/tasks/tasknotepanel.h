#pragma once

#include "ui/controls.h"

#include <functional>
#include <memory>
#include <vector>

namespace shell {
class TForm1;
}

namespace tasks {

class TaskManagerScreen;

/** The notes panel `tasknote`: the note log of the task open in the editor and its urgent alert. */
class TaskNotesPanel
{
public:
    TaskNotesPanel(TaskManagerScreen& screen, shell::TForm1& form, ui::Panel& taskman);
    ~TaskNotesPanel();

private:
    friend class TaskManagerScreen;
    TaskManagerScreen& m_screen;
    shell::TForm1& m_form;
    ui::Panel& taskman; ///< the screen's panel, made before its parts: what their controls stand on

public:
    /** The notes panel: the note log of the open task and its urgent alert. */
    ui::Panel tasknote{taskman, "tasknote"};
    ui::RichEdit RichEdit19{tasknote, "RichEdit19"}; ///< the note log, read only
    ui::CheckBox CheckBox612{tasknote, "CheckBox612"}; ///< the urgent alert; login shows it by right 146
    ui::Button Button585{tasknote, "Button585"};       ///< "Update", or "Cancel" while the new note shows
    ui::Label Label1523{tasknote, "Label1523"};        ///< "Notes"; a click in the log writes its line number here
    ui::RichEdit RichEdit24{tasknote, "RichEdit24"};   ///< the new note, over the log while "Update" shows it
    ui::Button Button171{tasknote, "Button171"};       ///< "Save"
    ui::Button Button170{tasknote, "Button170"};       ///< "Close"
    /** "Notes" on the editor: the notes panel in front, the new note hidden and empty, "Update" unless a training task. */
    void Button169Click();
    /** "Update" shows an empty new note over the log (then "Cancel"); "Cancel" hides it, keeping its text. */
    void Button585Click();
    /** "Save": the new note appended to the open task's log with its location, signature and rule, then the panel hidden. */
    void Button171Click();
    /** "Close": the notes panel hidden. */
    void Button170Click();
    /** A click in the log: the line's number (from 0) in the title; a map line there too, and opened. */
    void RichEdit19Click();
    /** The alert box: a tick that disagrees with its caption stores the alert on or off and appends its entry. */
    void CheckBox612Click();

private:
    void placeNotes();
};

} // namespace tasks
