#pragma once

#include "shell/toplevelpanels.h"
#include "ui/controls.h"

namespace shell {
class TForm1;
}

namespace fleet {

/**
 * The key register `Keys` (Security > "Keys"): the people with the keys
 * they hold and the keys with their holders, and the panels laid over both:
 * key administration `Panel62`, the holder's keys `Panel64`, the key
 * inventory `Panel81` with its condition panel `Panel169`, and the key
 * reports `Panel86`. The two lists are built only when the register opens.
 */
class KeyRegisterScreen
{
private:
    shell::TForm1& m_form;

public:
    explicit KeyRegisterScreen(shell::TForm1& form);

    shell::ScreenPanel Keys;
    ui::Label Heading{Keys, QString()};       ///< "Key Register"
    ui::Label PeopleCaption{Keys, QString()}; ///< "People"
    ui::StringGrid sg64{Keys, "sg64"};
    ui::Label KeysCaption{Keys, QString()};   ///< "Keys"
    ui::StringGrid sg65{Keys, "sg65"};
    ui::Button Button524{Keys, "Button524"};  ///< "Reports"
    ui::Button Button519{Keys, "Button519"};  ///< "Inventory"
    ui::Button Button427{Keys, "Button427"};  ///< "Key Admin"
    ui::Button Button426{Keys, "Button426"};  ///< "Close"

    ui::Panel Panel62{Keys, "Panel62"};       ///< "Key Admin"
    ui::Label AdminTitle{Panel62, QString()};
    ui::GroupBox AddKeyBox{Panel62, QString()};      ///< "Add Key"
    ui::Label KeyNrCaption{AddKeyBox, QString()};    ///< "Company Key Nr"
    ui::Edit Edit693{AddKeyBox, "Edit693"};
    ui::Label DescriptionCaption{AddKeyBox, QString()};
    ui::Edit Edit695{AddKeyBox, "Edit695"};
    ui::Label BranchCaption{AddKeyBox, QString()};
    ui::ComboBox ComboBox230{AddKeyBox, "ComboBox230"};
    ui::Label OrigKeyCaption{AddKeyBox, QString()};  ///< "Original key nr"
    ui::Edit Edit733{AddKeyBox, "Edit733"};
    ui::Button Button434{AddKeyBox, "Button434"};    ///< "Add" or "Update"
    ui::GroupBox RemoveKeyBox{Panel62, QString()};   ///< "Remove Key"
    ui::Label RemoveNrCaption{RemoveKeyBox, QString()}; ///< "Key Nr"
    ui::ComboBox ComboBox227{RemoveKeyBox, "ComboBox227"};
    ui::Button Button482{RemoveKeyBox, "Button482"}; ///< "Remove"
    ui::Label Label2462{Panel62, "Label2462"};       ///< "Done", "Not Done !", "This key is in use !"
    /** The `tranid` of the key being edited, empty for a new key; never shown. */
    ui::Label Label2689{Panel62, "Label2689"};
    ui::Button Button484{Panel62, "Button484"};      ///< "Close"

    ui::Panel Panel64{Keys, "Panel64"};       ///< "Holder Admin"
    ui::Label HolderTitle{Panel64, QString()};
    ui::Label Label2460{Panel64, "Label2460"};       ///< the holder
    ui::CheckBox CheckBox516{Panel64, "CheckBox516"}; ///< "Show All"
    ui::Label CurrentCaption{Panel64, QString()};    ///< "Current Keys"
    ui::StringGrid sg66{Panel64, "sg66"};
    ui::Label GiveCaption{Panel64, QString()};       ///< "Give Key"
    ui::ComboBox ComboBox228{Panel64, "ComboBox228"};
    ui::Button Button502{Panel64, "Button502"};      ///< "Give"
    ui::Label ReceiveCaption{Panel64, QString()};    ///< "Receive back"
    ui::ComboBox ComboBox229{Panel64, "ComboBox229"};
    ui::Button Button517{Panel64, "Button517"};      ///< "Receive"
    ui::CheckBox CheckBox525{Panel64, "CheckBox525"}; ///< "Print receipt now"
    ui::Button Button518{Panel64, "Button518"};      ///< "Close"

    ui::Panel Panel81{Keys, "Panel81"};       ///< "Key Inventory"
    ui::Label InventoryTitle{Panel81, QString()};
    ui::Label NameCaption{Panel81, QString()};       ///< "Select Name"
    ui::ComboBox ComboBox231{Panel81, "ComboBox231"};
    ui::StringGrid sg61{Panel81, "sg61"};
    ui::Button Button522{Panel81, "Button522"};      ///< "Save"
    ui::Button Button520{Panel81, "Button520"};      ///< "Close"
    ui::Panel Panel169{Panel81, "Panel169"};  ///< "Key Condition"
    ui::Label ConditionTitle{Panel169, QString()};
    ui::Label Label2628{Panel169, "Label2628"};      ///< the key
    ui::Label ConditionQuestion{Panel169, QString()}; ///< "What is this keys condition"
    ui::Label ConditionCaption{Panel169, QString()}; ///< "Select Condition"
    ui::ComboBox ComboBox232{Panel169, "ComboBox232"};
    ui::Label Label2627{Panel169, "Label2627"};      ///< "IR Required to continue"
    ui::Edit Edit749{Panel169, "Edit749"};
    ui::Button Button521{Panel169, "Button521"};     ///< "Save"
    ui::Button Button523{Panel169, "Button523"};     ///< "Cancel"

    ui::Panel Panel86{Keys, "Panel86"};       ///< "Key Reports"
    ui::Label ReportsTitle{Panel86, QString()};
    ui::CheckBox CheckBox517{Panel86, "CheckBox517"}; ///< "People"
    ui::CheckBox CheckBox518{Panel86, "CheckBox518"}; ///< "Keys"
    ui::ComboBox ComboBox261{Panel86, "ComboBox261"}; ///< "All" or a key number
    ui::CheckBox CheckBox519{Panel86, "CheckBox519"}; ///< "Key Inventory"
    ui::DateTimePicker dt137{Panel86, "dt137"};
    ui::Label Label2469{Panel86, "Label2469"};       ///< the status
    ui::Button Button526{Panel86, "Button526"};      ///< "Run"
    ui::Button Button525{Panel86, "Button525"};      ///< "Close"

    static const QStringList PeopleHeadings, KeysHeadings, CurrentHeadings, InventoryHeadings;
    /** The spare-key holders listed after the people in the "C:\DORSQL6" edition. */
    static const QStringList SpareHolders;

    /** Security > "Keys" (right 115): the register in front, its panels hidden, both lists rebuilt. */
    void Keys1Click();
    /** "Close": the register hidden. */
    void Button426Click();

    /** "Key Admin": the panel for a new key, the removal and branch lists filled once. */
    void Button427Click();
    /** "Add" (checked) or "Update" (the edited key's row, unchecked). */
    void Button434Click();
    /** "Remove": a key nobody holds. */
    void Button482Click();
    /** "Close" of key administration. */
    void Button484Click();

    /** "Give": the key chosen to the holder, once. */
    void Button502Click();
    /** "Receive": the key chosen taken back from the holder. */
    void Button517Click();
    /** "Show All": every key ever given to the holder, or only those held. */
    void CheckBox516Click();
    /**
     * "Close" of the holder panel; with "Print receipt now" ticked, the day's
     * receipt and return forms, each on the current printer with its audit row.
     */
    void Button518Click();

    /** "Inventory": the inventory panel, emptied, the names filled once. */
    void Button519Click();
    /** "Select Name": the person's keys still to be checked today. */
    void ComboBox231Change();
    /** "Select Condition": the IR box for every condition but the first. */
    void ComboBox232Change();
    /** "Save" of the condition panel: the condition and IR number on every row of the key. */
    void Button521Click();
    /** "Cancel" of the condition panel. */
    void Button523Click();
    /** "Save" of the inventory: one row a key with a condition. */
    void Button522Click();
    /** "Close" of the inventory. */
    void Button520Click();

    /** "Reports": the reports panel for today, nothing ticked, the key list "All" and every key. */
    void Button524Click();
    /** "Run": the ticked reports, people, keys and inventory in that order, each a file of its own. */
    void Button526Click();
    /** "Close" of the reports panel. */
    void Button525Click();

    /** A person of the list: the holder panel for that person. */
    void sg64SelectCell(int col, int row);
    /** A key of the list: key administration editing that key. */
    void sg65SelectCell(int col, int row);
    /** A key of the inventory list: the condition panel for it. */
    void sg61SelectCell(int col, int row);

private:
    /** Empties the combo box and gives it these items. */
    static void refill(ui::ComboBox& box, const QStringList& items);
    /** "Current Keys" and "Receive back" from the holder's rows: all, or those held. */
    void listHolderKeys(bool all);
    /** The inventory list emptied to its heading and one row. */
    void emptyInventory();
    /** The holder's receipt form when keys were given today, then the return form when keys came back today. */
    void printTodaysForms(const QString& holder);
    /** Fills the branch list when it holds fewer than two. */
    void fillBranches();
};

} // namespace fleet
