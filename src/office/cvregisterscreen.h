#pragma once

#include "ui/controls.h"

namespace shell {
class TForm1;
}

namespace office {

/**
 * The CV register `cvreg` (Tasks > "CV Register", right 116 "Register cv"):
 * a branch's operators see in `sg71` the CVs received at their branch that
 * wait for the branch interview's result; "Head Office" sees in `sg72` the
 * whole register, the declined applicants only with "Include declined".
 */
class CvRegisterScreen
{
private:
    shell::TForm1& m_form;

public:
    explicit CvRegisterScreen(shell::TForm1& form);

    ui::Panel cvreg;
    ui::Label Heading{cvreg, QString()};              ///< "CV Register"
    ui::Label PositionCaption{cvreg, QString()};      ///< "Position"
    ui::ComboBox ComboBox221{cvreg, "ComboBox221"};
    ui::Label StatusCaption{cvreg, QString()};        ///< "Status"
    ui::ComboBox ComboBox222{cvreg, "ComboBox222"};
    ui::CheckBox CheckBox593{cvreg, "CheckBox593"};   ///< "Include declined"
    ui::StringGrid sg71{cvreg, "sg71"};
    ui::StringGrid sg72{cvreg, "sg72"};
    ui::Button CloseCvRegister{cvreg, "CloseCvRegister"}; ///< "Close"
    ui::Panel Panel179{cvreg, "Panel179"};            ///< "CV Search"
    ui::Panel Panel6{cvreg, "Panel6"};                ///< "New CV Received"
    ui::Panel Panel32{cvreg, "Panel32"};              ///< "Edit CV Details"

    static const QStringList BranchHeadings;
    static const QStringList HeadOfficeHeadings;

    /** Tasks > "CV Register"; also what rebuilds the register after a CV is saved. */
    void CVRegister1Click();

private:
    void fillBranchList();
    void fillHeadOfficeList();
};

} // namespace office
