#pragma once

#include "tasks/taskcaptions.h"
#include "ui/controls.h"

#include <functional>
#include <memory>
#include <vector>

namespace shell {
class TForm1;
}

namespace tasks {

class TaskManagerScreen;

/** The IR panel `Panel190`: the tasks that have an IR number, by view, and the next number. */
class IrPanel
{
public:
    IrPanel(TaskManagerScreen& screen, shell::TForm1& form, ui::Panel& taskman);
    ~IrPanel();

private:
    friend class TaskManagerScreen;
    TaskManagerScreen& m_screen;
    shell::TForm1& m_form;
    ui::Panel& taskman; ///< the screen's panel, made before its parts: what their controls stand on

public:
    ui::Panel Panel190{taskman, "Panel190"};
    /** The IR panel "IR Nr": the view box, the list of numbered tasks, the next number, "Close". */
    ui::ComboBox ComboBox335{Panel190, "ComboBox335"}; ///< "Select View"
    ui::StringGrid sg82{Panel190, "sg82"};
    ui::Label Label2850{Panel190, "Label2850"};        ///< "Next IR Nr : " and the counter
    ui::Button Button661{Panel190, "Button661"};       ///< "Close"
    /**
     * Opens the IR panel in front, no view chosen (the grid keeps its rows),
     * the list, the editor, the form and the notes hidden, and the next
     * number's counter as stored.
     */
    void Button660Click();
    /** A view chosen from the box lists it; a typed text that names no item changes nothing. */
    void ComboBox335Change();
    /** The description of a task not "Completed" in blue. */
    void sg82DrawCell(int col, int row, ui::CellStyle& style);
    /** "Close": the IR panel hidden, nothing else shown again. */
    void Button661Click();

private:
    void placeIrPanel();
    Captions m_captions;
};

} // namespace tasks
