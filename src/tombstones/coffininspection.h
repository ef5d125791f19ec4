#pragma once

#include "shell/toplevelpanels.h"
#include "ui/controls.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace shell {
class TForm1;
}

namespace data {
class Connection;
}

namespace tombstones {

/** The four conditions a coffin is found in, in the order the lists offer them. */
const QStringList& CoffinConditions();

/** The rows "Unknown" a coffin code gets: its shortfall of free numbered units, at most four. */
int UnknownCoffinRows(qint64 onhand, int freeUnits);

/**
 * The coffins a branch has to inspect today, one grid row each ("Item Nr",
 * "On Hand", description, and empty condition, new item and IR number):
 * for every coffin code on hand at the branch, in stock-code order, its
 * free numbered units not inspected today between 00:01 and 23:59, then
 * its rows "Unknown" (UnknownCoffinRows).
 */
std::vector<QStringList> CoffinsToInspect(data::Connection& db, const QString& branch, const QDate& today);

/**
 * The coffin inspection screen `coffininsp` (Tasks > Inspections >
 * "Coffin"): the branch's coffins in `sg105`, each given a condition on
 * the item-condition dialog `Panel170`, coffins the list lacks added on
 * `Panel174`, and the inspection saved as one `coffininsp` row a coffin.
 * It writes no audit rows.
 */
class CoffinInspectionScreen
{
public:
    explicit CoffinInspectionScreen(shell::TForm1& form);

    shell::ScreenPanel coffininsp;
    ui::Label CoffinTitle{coffininsp, ""};
    ui::Label BranchCaption{coffininsp, ""};
    ui::ComboBox ComboBox257{coffininsp, "ComboBox257"}; ///< "Select branch"
    ui::Button Button571{coffininsp, "Button571"};       ///< "Load Items"
    ui::StringGrid sg105{coffininsp, "sg105"};
    ui::Label Label2646{coffininsp, "Label2646"}; ///< the red message line
    ui::Button Button573{coffininsp, "Button573"}; ///< "Add"
    ui::Button Button572{coffininsp, "Button572"}; ///< "Update"
    ui::Button Button570{coffininsp, "Button570"}; ///< "Close"

    // The item-condition dialog.
    ui::Panel Panel170{coffininsp, "Panel170"};
    ui::Label ConditionTitle{Panel170, ""};
    ui::Label Label2616{Panel170, "Label2616"}; ///< the coffin: item number and description
    ui::Label Label2631{Panel170, "Label2631"}; ///< hidden: the grid row
    ui::Label ConditionCaption{Panel170, ""};
    ui::ComboBox ComboBox258{Panel170, "ComboBox258"}; ///< "Item Condition"
    ui::Label IrCaption{Panel170, ""};                 ///< "IR Nr"
    ui::Edit Edit758{Panel170, "Edit758"};
    ui::Edit Edit754{Panel170, "Edit754"}; ///< hidden "Correct Item Nr", read by nothing
    ui::Button Button576{Panel170, "Button576"}; ///< "Update"
    ui::Button Button577{Panel170, "Button577"}; ///< "Cancel"

    // The add-item dialog.
    ui::Panel Panel174{coffininsp, "Panel174"};
    ui::Label AddTitle{Panel174, ""};
    ui::Label AddCaptions[4]{{Panel174, ""}, {Panel174, ""}, {Panel174, ""}, {Panel174, ""}};
    ui::ComboBox ComboBox272{Panel174, "ComboBox272"}; ///< "Select Item"
    ui::Edit Edit762{Panel174, "Edit762"};             ///< "Item Nr"
    ui::ComboBox ComboBox273{Panel174, "ComboBox273"}; ///< "Condition"
    ui::Edit Edit763{Panel174, "Edit763"};             ///< "Ir Nr"
    ui::Button Button594{Panel174, "Button594"};       ///< "Add"
    ui::Button Button593{Panel174, "Button593"};       ///< "Cancel"

    /** Tasks > Inspections > "Coffin": with right 125 the screen in front; the branch list filled for everyone. */
    void Coffin1Click();
    /** Another branch chosen: the list emptied, its headings rewritten and "New Item" hidden. */
    void ComboBox257Change();
    /** "Load Items": the branch's coffins to inspect. */
    void Button571Click();
    /** A grid row chosen: its coffin on the item-condition dialog. */
    void sg105SelectCell(int col, int row);
    /** A condition chosen: the IR number asked for unless the coffin is in good condition. */
    void ComboBox258Change();
    /** "Update" on the item-condition dialog: the condition into the row. */
    void Button576Click();
    /** "Cancel" on the item-condition dialog. */
    void Button577Click();
    /** "Add": the add-item dialog, only once more than two coffins are listed. */
    void Button573Click();
    /** "Add" on the add-item dialog: a coffin appended to the list. */
    void Button594Click();
    /** "Cancel" on the add-item dialog. */
    void Button593Click();
    /** "Update": the inspection saved, once every coffin has a condition. */
    void Button572Click();
    /** "Close". */
    void Button570Click();

private:
    /** The headings, row 1 emptied and two rows; `spelled` the third heading as branch changes write it. */
    void resetCoffinGrid(bool spelled);
    /** Whether every listed coffin has its condition. */
    bool everyCoffinHasCondition() const;

    shell::TForm1& m_form;
};

} // namespace tombstones
