#pragma once

#include "shell/toplevelpanels.h"
#include "ui/controls.h"

#include <array>
#include <memory>

namespace shell {
class TForm1;
}

namespace stock {

struct Asset;

/**
 * The asset register `assetman` ("Asset Management"): the assets of the
 * branch chosen in `ComboBox22` (or "All") listed in `StringGrid3`, the
 * editor `Panel7` ("Add Asset") that adds one or saves an opened one, its
 * change of branch recorded in `assetmove`, and the list printed on the
 * program's current printer and written to "c:\reports\asset_H_M.txt".
 */
class AssetScreen
{
private:
    shell::TForm1& m_form;

public:
    explicit AssetScreen(shell::TForm1& form);

    shell::ScreenPanel assetman;
    ui::Label Heading{assetman, QString()};
    ui::Label FilterCaption{assetman, QString()}; ///< "Branch :"
    ui::ComboBox ComboBox22{assetman, "ComboBox22"};
    ui::Button Butt76{assetman, "Butt76"};         ///< "Add New"
    ui::Button PrintAss{assetman, "PrintAss"};     ///< "Print"
    ui::StringGrid StringGrid3{assetman, "StringGrid3"};
    ui::Button Button71{assetman, "Button71"};     ///< "Close"

    // The editor.
    ui::Panel Panel7{assetman, "Panel7"};
    ui::Label EditorHeading{Panel7, QString()};
    ui::Label ComboBox21Label{Panel7, QString()};
    ui::ComboBox ComboBox21{Panel7, "ComboBox21"};
    ui::Label Edit160Label{Panel7, QString()};
    ui::Edit Edit160{Panel7, "Edit160"};           ///< asset number
    ui::Label Edit161Label{Panel7, QString()};
    ui::Edit Edit161{Panel7, "Edit161"};           ///< description
    ui::Label Edit162Label{Panel7, QString()};
    ui::Edit Edit162{Panel7, "Edit162"};           ///< serial number
    ui::Label Edit163Label{Panel7, QString()};
    ui::Edit Edit163{Panel7, "Edit163"};           ///< comments
    ui::Label ComboBox113Label{Panel7, QString()};
    ui::ComboBox ComboBox113{Panel7, "ComboBox113"}; ///< condition
    ui::CheckBox CheckBox374{Panel7, "CheckBox374"}; ///< "Needs service"
    ui::Label dt32Label{Panel7, QString()};
    ui::DateTimePicker dt32{Panel7, "dt32"};       ///< service date
    ui::Label Edit412Label{Panel7, QString()};
    ui::Edit Edit412{Panel7, "Edit412"};           ///< service comment
    ui::CheckBox CheckBox29{Panel7, "CheckBox29"}; ///< "This asset has Multiple Parts"
    /** One part's row: "Part n :" and its name, "Serial Nr :" and its serial number. */
    struct PartRow
    {
        std::unique_ptr<ui::Label> nameLabel;
        std::unique_ptr<ui::Edit> name;
        std::unique_ptr<ui::Label> serialLabel;
        std::unique_ptr<ui::Edit> serial;
    };
    std::array<PartRow, 7> Parts;
    ui::Button Button77{Panel7, "Button77"};       ///< "Save"
    ui::Button Button78{Panel7, "Button78"};       ///< "Cancel"
    ui::Label AssetInUse{Panel7, "AssetInUse"};    ///< "This asset number is allready in use !"

    /** The list's headings over columns 1 to 7 (column 0 holds the hidden key). */
    static const QStringList Headings;
    /** The list's rows under its headings when it is filled. */
    static constexpr int ListRows = 14;

    /** The branch filter changed: the list filled. */
    void combobox22Change();
    /** A list row clicked: its asset opened in the editor. */
    void StringGrid3SelectCell(int row);
    /** "Add New": an empty editor for a new asset. */
    void Butt76Click();
    /** "This asset has Multiple Parts": the part rows shown or hidden. */
    void CheckBox29Click();
    /** "Needs service" clicked: the service date and comment shown (a new asset's set afresh) or hidden. */
    void CheckBox374Click();
    /** Leaving "Needs service": as a click. */
    void CheckBox374Exit();
    /** "Save": the new asset inserted or the opened one updated. */
    void Button77Click();
    /** "Cancel": the editor hidden. */
    void Button78Click();
    /** "Print": the list printed and written to the text file. */
    void PrintAssClick();
    /** "Close": the screen hidden. */
    void Button71Click();

private:
    void layOutEditor();
    void showParts(bool shown);
    void showService(bool shown);
    Asset editedAsset() const;
    /** The list row's cells 1 to 7 from the asset. */
    void showInList(int row, const Asset& asset);

    bool m_newAsset = true;
    int m_openRow = 0;
    qint64 m_openKey = 0;
    QString m_loadedBranch;
};

} // namespace stock
