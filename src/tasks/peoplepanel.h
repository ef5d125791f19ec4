#pragma once

#include "tasks/opentask.h"
#include "tasks/peopleassigned.h"
#include "ui/controls.h"

#include <vector>

namespace shell {
class TForm1;
}

namespace tasks {

class TaskEditor;
class TaskManagerScreen;

/**
 * The task editor's Task To page `Panel126` and its People panel `Panel173`:
 * one box a slot on each, the People panel's status and assigned labels,
 * and the handlers that write a changed slot back.
 */
class TaskPeoplePanel
{
public:
    TaskPeoplePanel(TaskEditor& editor, TaskManagerScreen& screen, shell::TForm1& form, ui::Panel& Panel79);
    ~TaskPeoplePanel();

private:
    friend class TaskEditor;
    friend class TaskManagerScreen;
    TaskEditor& m_editor;
    TaskManagerScreen& m_screen;
    shell::TForm1& m_form;
    ui::Panel& Panel79; ///< the editor's sheet, which the two pages lie on

public:
    /** The editor's Task To page: slot 1 (`ComboBox141`, disabled) to slot 15. */
    ui::Panel Panel126{Panel79, "Panel126"};
    ui::ComboBox ComboBox141{Panel126, "ComboBox141"}, ComboBox142{Panel126, "ComboBox142"},
        ComboBox143{Panel126, "ComboBox143"}, ComboBox144{Panel126, "ComboBox144"},
        ComboBox145{Panel126, "ComboBox145"}, ComboBox280{Panel126, "ComboBox280"},
        ComboBox281{Panel126, "ComboBox281"}, ComboBox282{Panel126, "ComboBox282"},
        ComboBox283{Panel126, "ComboBox283"}, ComboBox284{Panel126, "ComboBox284"},
        ComboBox298{Panel126, "ComboBox298"}, ComboBox299{Panel126, "ComboBox299"},
        ComboBox300{Panel126, "ComboBox300"}, ComboBox301{Panel126, "ComboBox301"},
        ComboBox302{Panel126, "ComboBox302"};
    /** The People panel: one name box a slot, slot 1 to 15. */
    ui::Panel Panel173{Panel79, "Panel173"};
    ui::ComboBox ComboBox264{Panel173, "ComboBox264"}, ComboBox265{Panel173, "ComboBox265"},
        ComboBox266{Panel173, "ComboBox266"}, ComboBox267{Panel173, "ComboBox267"},
        ComboBox268{Panel173, "ComboBox268"}, ComboBox285{Panel173, "ComboBox285"},
        ComboBox286{Panel173, "ComboBox286"}, ComboBox287{Panel173, "ComboBox287"},
        ComboBox288{Panel173, "ComboBox288"}, ComboBox289{Panel173, "ComboBox289"},
        ComboBox293{Panel173, "ComboBox293"}, ComboBox294{Panel173, "ComboBox294"},
        ComboBox295{Panel173, "ComboBox295"}, ComboBox296{Panel173, "ComboBox296"},
        ComboBox297{Panel173, "ComboBox297"};
    /** The People panel's status labels, slot 1 to 15. */
    ui::Label Label2641{Panel173, "Label2641"}, Label2642{Panel173, "Label2642"}, Label2643{Panel173, "Label2643"},
        Label2644{Panel173, "Label2644"}, Label2645{Panel173, "Label2645"}, Label2658{Panel173, "Label2658"},
        Label2659{Panel173, "Label2659"}, Label2660{Panel173, "Label2660"}, Label2661{Panel173, "Label2661"},
        Label2662{Panel173, "Label2662"}, Label2680{Panel173, "Label2680"}, Label2681{Panel173, "Label2681"},
        Label2682{Panel173, "Label2682"}, Label2683{Panel173, "Label2683"}, Label2684{Panel173, "Label2684"};
    /** The People panel's assigned labels (when the slot got its person), slot 1 to 15. */
    ui::Label Label2825{Panel173, "Label2825"}, Label2826{Panel173, "Label2826"}, Label2827{Panel173, "Label2827"},
        Label2828{Panel173, "Label2828"}, Label2829{Panel173, "Label2829"}, Label2830{Panel173, "Label2830"},
        Label2831{Panel173, "Label2831"}, Label2832{Panel173, "Label2832"}, Label2833{Panel173, "Label2833"},
        Label2834{Panel173, "Label2834"}, Label2835{Panel173, "Label2835"}, Label2836{Panel173, "Label2836"},
        Label2837{Panel173, "Label2837"}, Label2838{Panel173, "Label2838"}, Label2839{Panel173, "Label2839"};
    ui::Label Label2936{Panel173, "Label2936"};    ///< "Task Status : " and the task's status
    ui::Button Button589{Panel173, "Button589"};   ///< "Update"
    ui::Button Button588{Panel173, "Button588"};   ///< "Close"
    ui::Button Button309{Panel126, "Button309"};   ///< "Close" of the editor's Task To page

    /** The editor's Task To boxes in slot order: [0] is slot 1 (`ComboBox141`). */
    std::vector<ui::ComboBox*> editorSlotBoxes();
    /** The People panel's name boxes in slot order. */
    std::vector<ui::ComboBox*> peopleBoxes();
    /** The People panel's status and assigned labels in slot order. */
    std::vector<ui::Label*> peopleStatusLabels();
    std::vector<ui::Label*> peopleAssignedLabels();
    /**
     * "People" on the editor: the People panel in front; the boxes of slots
     * 1 to 5, and of 6 to 15, given the staff list while their first holds
     * fewer than three entries; "Update" enabled for a supervisor or the
     * task's creator; each box's name of three or more characters that is
     * an entry selected. The idle counter is left alone.
     */
    void Button587Click();
    /** "Close" of the People panel: hidden. */
    void Button588Click();
    /**
     * "Update" of the People panel: with every name box accepted
     * (SlotNameAccepted, SlotBoxRule::PeoplePanel), each slot the operator
     * changed and whose stored name differs starts again with its new name
     * (ReassignSlots); else nothing is written, nothing shown, and each
     * refused box beginning in lower case takes the focus in turn. The
     * labels keep the opening's values; the idle counter is left alone.
     */
    void Button589Click();
    /** A People name box changed (`ComboBox264Change` .. `ComboBox297Change`): its text into the slot's Task To box. */
    void peopleNameChange(std::size_t slot);
    /** "More" on the editor: the Task To page in front. */
    void Button310Click();
    /**
     * "Close" of the Task To page: with the role box and slots 2 to 15
     * accepted (SlotBoxRule::TaskToPage), each slot the operator changed
     * written as "Update" writes it (slot 1 from the role box, only when it
     * holds a role), then the page hidden; else the page stays, nothing
     * written, the focus as "Update" gives it.
     */
    void Button309Click();

private:
    /** The handlers of both pages bound. */
    void bind();
    void placePeople();
    /** The name boxes' texts checked in slot order; a refused box in lower case takes the focus. */
    bool slotNamesAccepted(const std::vector<ui::ComboBox*>& boxes, SlotBoxRule rule);
    /** The slots among these (slot number, box text) whose box differs from m_slotsAsOpened, written; the base then follows. */
    void reassignChanged(const std::vector<SlotName>& names, bool followBase);
};

} // namespace tasks
