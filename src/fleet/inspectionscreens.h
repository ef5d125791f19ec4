#pragma once

#include "shell/toplevelpanels.h"
#include "ui/controls.h"

namespace shell {
class TForm1;
}

namespace fleet {

/** The branch inspection screen `branchinsp` (Tasks > Inspections > "Branch"): its title and "Close". */
class BranchInspectionScreen
{
public:
    explicit BranchInspectionScreen(shell::TForm1& form);

    shell::ScreenPanel branchinsp;
    ui::Label BranchInspTitle{branchinsp, ""};
    ui::Button CanBrInsp{branchinsp, "CanBrInsp"}; ///< "Close"

    /** The screen in front. */
    void BranchInspection1Click();

private:
    shell::TForm1& m_form;
};

/**
 * The lowering machine inspection screen `lowerinsp` (Tasks >
 * Inspections > "Lowering Machines"): the machine, the eleven equipment
 * counts and the damages to the equipment.
 */
class LoweringInspectionScreen
{
public:
    /** `companyLongName`: the label whose caption is the company's long name, printed at the form's head. */
    LoweringInspectionScreen(shell::TForm1& form, const ui::Label& companyLongName);

    shell::ScreenPanel lowerinsp;
    ui::Label LowerInspTitle{lowerinsp, ""};
    ui::Label MachineCaption{lowerinsp, ""};
    ui::ComboBox ComboBox130{lowerinsp, "ComboBox130"}; ///< "Lowering Machine :"
    /** "Belts", "Spanner", ... "Wood C/T Box": `Edit511` to `Edit521`. */
    ui::Label CountCaptions[11]{{lowerinsp, ""}, {lowerinsp, ""}, {lowerinsp, ""}, {lowerinsp, ""},
                                {lowerinsp, ""}, {lowerinsp, ""}, {lowerinsp, ""}, {lowerinsp, ""},
                                {lowerinsp, ""}, {lowerinsp, ""}, {lowerinsp, ""}};
    ui::Edit Counts[11]{{lowerinsp, "Edit511"}, {lowerinsp, "Edit512"}, {lowerinsp, "Edit513"},
                        {lowerinsp, "Edit514"}, {lowerinsp, "Edit515"}, {lowerinsp, "Edit516"},
                        {lowerinsp, "Edit517"}, {lowerinsp, "Edit518"}, {lowerinsp, "Edit519"},
                        {lowerinsp, "Edit520"}, {lowerinsp, "Edit521"}};
    ui::Label DamagesCaption{lowerinsp, ""};
    ui::Edit Edit522{lowerinsp, "Edit522"}; ///< "Damages to equipment :"
    ui::Button Button294{lowerinsp, "Button294"}; ///< "Save"
    ui::Button Button295{lowerinsp, "Button295"}; ///< "Cancel"

    /** The screen in front, every box empty; the machines listed on the first opening that finds fewer than two. */
    void LoweringMachines1Click();
    /**
     * "Save": with "Belts" and "Spanner" filled and a machine id longer than
     * 2 characters, the inspection stored and its form printed on the
     * current printer; then the screen hidden.
     */
    void Button294Click();
    /** "Cancel": the screen hidden and the window repainted. */
    void Button295Click();

private:
    shell::TForm1& m_form;
    const ui::Label& m_companyLongName;
};

} // namespace fleet
