#pragma once

#include "shell/toplevelpanels.h"
#include "ui/controls.h"

#include <QString>

#include <optional>

namespace shell {
class TForm1;
}

namespace tombstones {

/**
 * Whether a picture may be kept under this name in the program folder of
 * every workstation that views it: a plain file name (not empty, "." or
 * "..", no "/", "\" or control character) ending in ".bmp", ".jpg",
 * ".jpeg", ".png" or ".gif", in any case.
 */
bool IsCataloguePictureName(const QString& name);

/** Which stock items a category of the catalogue lists: a stock-code prefix, coffins only while free to sell. */
struct CatalogueCategory
{
    QString codePrefix;
    bool freeToSellOnly = false;
};

/** "Coffins" ("Cf", `canuse` null), "Urns" ("Ur"), "Tombstones" ("St0"); any other text none. */
std::optional<CatalogueCategory> CatalogueCategoryOf(const QString& text);

/**
 * The product catalogue `cofcat` (Help > "Coffin Catalogue"): a category,
 * then an item the operator's branch stocks, and its picture. Pictures are
 * `stockpic` rows keyed by the item's description and kept, once shown, as
 * files of the program folder, shown from there afterwards. The operators of
 * the edition setting `CatalogueUploadOperators` upload them on "Upload
 * Images" `Panel31`. Nothing here writes an audit row.
 */
class CatalogueScreen
{
public:
    explicit CatalogueScreen(shell::TForm1& form);

    shell::ScreenPanel cofcat;
    ui::Label Title;
    ui::Label ComboBox171Caption;
    ui::ComboBox ComboBox171; ///< "Coffins", "Tombstones", "Urns"
    ui::Label ComboBox172Caption;
    ui::ComboBox ComboBox172; ///< the items of the category
    ui::Image Image7;         ///< the picture, 620 by 362
    ui::Label Updated;        ///< "Updated 2013-05-29"
    ui::Button Button393;     ///< "Upload"
    ui::Button Button392;     ///< "Close"

    ui::Panel Panel31; ///< "Upload Images"
    ui::Label UploadTitle;
    ui::Label ComboBox173Caption;
    ui::ComboBox ComboBox173; ///< "Stock Code :", the item
    ui::Label Edit597Caption;
    ui::Edit Edit597; ///< "File Name :", the name to keep the picture under
    ui::Label Edit598Caption;
    ui::Edit Edit598;     ///< "Upload File :", the full path of the picture to upload
    ui::Button Button394; ///< "?"
    ui::Button Button396; ///< "Upload"
    ui::Button Button395; ///< "Close"

    /** Help > "Coffin Catalogue": the screen in front, the category and item emptied, the upload panel hidden. */
    void CoffinCatalogue1Click();
    /** A category chosen: the items of the operator's branch. */
    void ComboBox171Select();
    /** The item box changed: the picture emptied, then the chosen item's picture shown. */
    void ComboBox172Change();
    /** "Upload": the upload panel with every branch's items, for the catalogue upload operators only. */
    void Button393Click();
    /** "?": the picture to upload chosen into `Edit598`. */
    void Button394Click();
    /** "Upload" of the panel: the picture stored as the item's; the panel stays open. */
    void Button396Click();
    /** "Close" of the upload panel. */
    void Button395Click();
    /** "Close": the screen hidden, keeping what it shows. */
    void Button392Click();

private:
    void placeControls();
    /** The picture file of the program folder shown, after checking it can be shown. */
    void showPicture(const QString& windowsFile);

    shell::TForm1& m_form;
};

} // namespace tombstones
