#pragma once

#include "ui/controls.h"

namespace shell {
class TForm1;
}

namespace office {

/**
 * The instructions store `Instruct` ("Instructions"), opened by Tasks >
 * "Read Instruction": the instructions the operator's branch may read in
 * `ComboBox179`, the document area `RichEdit20` with its hidden stored copy
 * `RichEdit21`, and the index `Panel96` with `StringGrid8` in front, whose
 * chapter titles only the edition of "C:\DORSQL6" writes. Built on the
 * pattern of the procedures store, without forms or chapter editing.
 */
class InstructScreen
{
private:
    shell::TForm1& m_form;

public:
    explicit InstructScreen(shell::TForm1& form);

    ui::Panel Instruct;
    ui::Label Heading; ///< "Instructions"
    ui::ComboBox ComboBox179;
    ui::Label Label2099; ///< the open instruction's description
    ui::RichEdit RichEdit20;
    /** The instruction as loaded, never shown: where "Edit" starts from. */
    ui::RichEdit RichEdit21;
    ui::Button Button412; ///< "Edit"
    ui::Button Button414; ///< "Delete"
    ui::Button Button413; ///< "New"
    ui::Button Button415; ///< "Logs"
    ui::Label Label2101;  ///< "Lines :"
    ui::Button Button410; ///< "Close"

    // "Instructions Index": chapter, instruction.
    ui::Panel Panel96;
    ui::Label IndexHeading;
    ui::StringGrid StringGrid8;

    ui::Panel Panel113; ///< the search box
    ui::Label SearchHeading; ///< "Enter text to seacrh for"
    ui::Panel Panel114; ///< "Delete OP"
    ui::Label DeleteHeading;
    ui::Label DeleteQuestion; ///< "Do you really want to delete this op ?"
    ui::Panel Panel122; ///< "Create New OP"
    ui::Label CreateHeading;
    ui::Panel Panel37; ///< "OP Logs"
    ui::Label LogsHeading;
    ui::Panel Panel76; ///< "View Log", inside the logs box
    ui::Label ViewLogHeading;
    ui::Panel Panel90; ///< "Add Read OP"
    ui::Label AddReadHeading;

    /** Tasks > "Read Instruction", and the store's return to a fresh screen after a change. */
    void ReadInstruction1Click();
    /** "Close": hides the screen; the audit row names the open instruction (none yet: nothing after the text). */
    void Button410Click();

    /** The `opname` of the instruction on display; empty when none. */
    QString currentName;
};

} // namespace office
