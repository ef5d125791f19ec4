#pragma once

#include "office/storescreen.h"

namespace shell {
class TForm1;
}

namespace office {

/**
 * The instructions store `Instruct` ("Instructions"), opened by Tasks >
 * "Read Instruction": the procedures store's screen over `instruct`, its
 * register in `insread` and the operator's classes in `users`.`insec`. Its
 * directives take four characters (the blank after them too), it has no
 * forms and no chapter editing (only the edition of "C:\DORSQL6" writes
 * chapter titles into `StringGrid8`), and its log view lists the "ins"
 * audit rows into the grid only.
 */
class InstructScreen : public StoreScreen
{
public:
    explicit InstructScreen(shell::TForm1& form);

    // The store's controls under this screen's names.
    ui::Panel& Instruct = screen;
    ui::ComboBox& ComboBox179 = list;
    ui::Label& Label2099 = title;
    ui::RichEdit& RichEdit20 = area;
    ui::RichEdit& RichEdit21 = copy;
    ui::Button& Button412 = editButton;
    ui::Button& Button411 = updateButton;
    ui::Label& Label2100 = editingLabel;
    ui::Label& Label2101 = linesLabel;
    ui::Button& Button414 = deleteButton;
    ui::Button& Button413 = newButton;
    ui::Button& Button415 = logsButton;
    ui::Button& Button416 = indexButton;
    ui::Button& Button417 = searchButton;
    ui::Button& Button410 = closeButton;
    ui::Panel& Panel96 = indexBox;
    ui::StringGrid& StringGrid8 = indexGrid;
    ui::Panel& Panel113 = searchBox;
    ui::Edit& Edit599 = searchText;
    ui::Button& Button404 = searchGo;
    ui::Button& Button405 = searchClose;
    ui::StringGrid& StringGrid9 = searchGrid;
    ui::Panel& Panel114 = deleteBox;
    ui::Button& Button406 = yesButton;
    ui::Button& Button407 = noButton;
    ui::Panel& Panel122 = createBox;
    ui::Edit& Edit601 = newName;
    ui::Edit& Edit600 = newDesc;
    ui::ComboBox& ComboBox176 = newBranch;
    ui::ComboBox& ComboBox177 = newBranch1;
    ui::ComboBox& ComboBox178 = newBranch2;
    ui::Button& Button409 = createGo;
    ui::Button& Button408 = createCancel;
    ui::Panel& Panel37 = registerBox;
    ui::StringGrid& StringGrid6 = employees;
    ui::StringGrid& StringGrid7 = readRows;
    ui::Button& Button399 = addRead;
    ui::Button& Button400 = closeRegister;
    ui::Button& Button401 = viewLogs;
    ui::Panel& Panel90 = addBox;
    ui::ComboBox& ComboBox175 = addList;
    ui::Button& Button402 = addGo;
    ui::Button& Button403 = addCancel;
    ui::Panel& Panel76 = logBox;
    ui::DateTimePicker& DateTimePicker26 = logFrom;
    ui::DateTimePicker& DateTimePicker27 = logTo;
    ui::Button& Button397 = logView;
    ui::Button& Button398 = logClose;
    ui::StringGrid& StringGrid2 = logGrid;

    /** Tasks > "Read Instruction", and the store's return to a fresh screen after a creation or a deletion. */
    void ReadInstruction1Click() { open(); }

    /** `thisinstruct`: the `tranid` of the instruction last opened from the index; 0 when none. */
    qint64& thisinstruct = current;
};

} // namespace office
