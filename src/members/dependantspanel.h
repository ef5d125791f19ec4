#pragma once

#include "ui/controls.h"

#include <memory>
#include <vector>

namespace shell {
class TForm1;
}

namespace members {

class MemberScreen;

/**
 * Adding and editing dependants: the question `PanAskDepen` ("Add
 * dependants now ?") after a new policy, and the member screen's panel
 * `NewDepen` opened by the Dependants tab's "Add" (add mode) or by a row of
 * the grid `Depen` (edit mode). The save checks the names, the relationship
 * and whether the identity number is in use elsewhere, prices the dependant
 * by the plan and its relationship, and moves the policy's totals and
 * counts. Right 3 "Update Dependants" guards the tab's "Add" and every edit.
 */
class DependantsPanel
{
private:
    shell::TForm1& m_form;
    MemberScreen& m_screen;

public:
    DependantsPanel(shell::TForm1& form, MemberScreen& screen);
    ~DependantsPanel();

    ui::Panel PanAskDepen;
    // "Add dependants now ?"
    ui::Label Label106{PanAskDepen, QStringLiteral("Label106")};
    // "Yes", "No"
    ui::Button AddDepen{PanAskDepen, QStringLiteral("AddDepen")};
    ui::Button NoDepen{PanAskDepen, QStringLiteral("NoDepen")};

    // On NewDepen: "Add New Dependant" or "Edit Dependant"
    ui::Label Label98;
    ui::Edit NewDIni;
    ui::Edit NewDSur;
    ui::DateTimePicker NewDBirth;
    ui::ComboBox NewDGend;
    ui::Edit NewDId;
    ui::DateTimePicker NewDJoin;
    ui::DateTimePicker DepStatDate;
    // "ID number allready has a policy !"
    ui::Label Label420;
    ui::Button ExitAddDepen;

    // The panel's state: add mode, the grid row edited, its premium and status before the edit.
    bool NewDe = true;
    int DRow = 0;
    int DepenPrem = 0;
    QString DepenPrefStat;
    bool iderrordepen = false;

    /** "Yes" after a new policy, and the Dependants tab's "Add" (sender `AddDep`, which needs right 3). */
    void AddDepenClick(ui::Control& sender);
    /** "No": back to the member screen. */
    void NoDepenClick();
    /** "Exit": closes the panel. */
    void ExitAddDepenClick();
    /** A cell of the grid chosen: opens that dependant in edit mode. */
    void DepenSelectCell(int col, int row, bool& canSelect);
    /** "Save": adds or updates the dependant. */
    void SaveDepenClick();

private:
    void place();
    void audit(const QString& description);
    bool allowed() const;
    void saveAdd();
    void saveEdit();
    void count();

    // The insurer share the edited dependant held, which an edit moves the policy's total by.
    int m_oldInsurerShare = 0;
    std::vector<std::unique_ptr<ui::Label>> m_captions;
};

} // namespace members
