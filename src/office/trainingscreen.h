#pragma once

#include "shell/toplevelpanels.h"
#include "ui/controls.h"

#include <array>

namespace shell {
class TForm1;
}

namespace office {

/** The trainings an operator's record `traini` flags, one character a position from 1. */
inline constexpr int TrainingCount = 11;

/**
 * The operators' training records `Training` (Security > "Training", right
 * 112 "Train Users"): every operator who may log in with the first four
 * trainings in the grid, and the eleven trainings of the chosen one, kept
 * as "1" and "0" in `users`.`traini`.
 */
class TrainingScreen
{
private:
    shell::TForm1& m_form;

public:
    explicit TrainingScreen(shell::TForm1& form);

    shell::ScreenPanel Training;
    ui::Label Heading{Training, QString()};        ///< "Staff Training"
    ui::StringGrid sg103{Training, "sg103"};
    ui::Label UserCaption{Training, QString()};    ///< "User :"
    ui::Label TrainUser{Training, "TrainUser"};    ///< the chosen operator
    ui::Label BranchCaption{Training, QString()};  ///< "Branch :"
    ui::ComboBox TrainBranch{Training, "TrainBranch"};
    /** Position 1 to 11 in order. */
    std::array<ui::CheckBox, TrainingCount> Trainings;
    ui::Button Button337{Training, "Button337"};   ///< "Update"
    ui::Button Button338{Training, "Button338"};   ///< "Close"

    static const QStringList Headings;

    /** Security > "Training". */
    void raining1Click();
    void sg103SelectCell(int col, int row, bool& canSelect);
    void Button337Click();
    void Button338Click();

private:
    bool mayTrain() const;
    void fillOperators();
};

} // namespace office
