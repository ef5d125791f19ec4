#pragma once

#include "shell/toplevelpanels.h"
#include "ui/controls.h"

#include <array>

namespace shell {
class TForm1;
}

namespace members {

/**
 * The tele-sales call sheet `Telesales` (Members > "Tele-Sales"): checks the
 * number phoned against the call list and the ID number against members
 * and dependants, holds the prospect's details while the call lasts, and
 * records the call into a wave file in the reports folder through the main
 * window's recorder. Nothing typed here is stored: "Save" has no action.
 *
 * Made by the main window after its menu, whose item `eleSales1` opens it
 * (the menu shows the item only to holders of right 79).
 */
class TelesalesScreen
{
private:
    shell::TForm1& m_form;

public:
    explicit TelesalesScreen(shell::TForm1& form);

    shell::ScreenPanel Telesales;

    // The call.
    ui::Edit Edit357;           ///< "Number Phoned :"
    ui::Label Label1586;        ///< the call-list check
    ui::Edit Edit358;           ///< "Surname :"
    ui::Edit Edit359;           ///< "First Name :"
    ui::Edit Edit367;           ///< "ID Nr :"
    ui::Label Label1592;        ///< the ID check
    ui::CheckBox CheckBox356;   ///< "I want a policy"
    // Telephones and address.
    ui::Edit Edit360;           ///< "Telephone Home :"
    ui::Edit Edit361;           ///< "Telephone Work :"
    ui::Edit Edit362;           ///< "Cell Phone :"
    ui::Edit Edit363;           ///< "Care Off :"
    ui::Edit Edit364;           ///< "Postal Add :"
    ui::Edit Edit365;           ///< "Town :"
    ui::Edit Edit366;           ///< "Code :"
    // Payment.
    ui::ComboBox ComboBox81;    ///< "Payment Method :"
    ui::Button Button190;       ///< "Details"

    /** The nine dependant rows: surname, first name, ID number and relation (typed, no list). */
    struct DependantRow
    {
        ui::Edit& surname;
        ui::Edit& firstName;
        ui::Edit& idNumber;
        ui::ComboBox& relation;
    };
    ui::Edit Edit368, Edit373, Edit374, Edit389, Edit390, Edit391, Edit392, Edit393, Edit394;
    ui::Edit Edit369, Edit372, Edit375, Edit383, Edit384, Edit385, Edit386, Edit387, Edit388;
    ui::Edit Edit370, Edit371, Edit376, Edit377, Edit378, Edit379, Edit380, Edit381, Edit382;
    ui::ComboBox ComboBox82, ComboBox83, ComboBox84, ComboBox85, ComboBox86, ComboBox87, ComboBox88, ComboBox89,
        ComboBox90;
    std::array<DependantRow, 9> dependants();

    /** "Member has this info !" */
    ui::GroupBox GroupBox45;
    ui::CheckBox CheckBox357, CheckBox358, CheckBox359, CheckBox360, CheckBox361, CheckBox362, CheckBox363,
        CheckBox364, CheckBox365, CheckBox366, CheckBox367, CheckBox368;
    /** The twelve checklist boxes in their order. */
    std::array<ui::CheckBox*, 12> checklist();

    // Recording.
    ui::BitBtn BitBtn26;        ///< "Start Record"
    ui::BitBtn BitBtn27;        ///< "Stop Record"
    ui::Label Label1606;        ///< "Recording" or "Not Recording"
    ui::Label Label1607;        ///< hidden: the Windows name of the recording's file

    ui::Button Button189;       ///< "Cancel"
    ui::Button Button188;       ///< "Save": no action

    /** "Payment Method Details", over the sheet. */
    ui::Panel Panel91;
    ui::Label Label1599, Label1600, Label1601, Label1602, Label1603;
    ui::ComboBox ComboBox91, ComboBox92;
    ui::Edit Edit395, Edit396, Edit397;
    ui::Label Label1604;        ///< "Day to deduct", debit orders only
    ui::Edit Edit398;
    ui::Label Label1605;        ///< "Start Date"
    ui::DateTimePicker dt1;
    ui::Button Button191;       ///< "OK"

    void eleSales1Click();
    void Edit357Change();
    void Edit367Change();
    void Button190Click();
    void Button191Click();
    void CheckBox357Exit();
    void BitBtn26Click();
    void BitBtn27Click();
    void Button189Click();

private:
    void layOut();
    void setDetailCaptions(const QStringList& captions);
};

} // namespace members
