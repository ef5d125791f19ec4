#pragma once

#include "shell/toplevelpanels.h"
#include "stock/stocktake.h"
#include "stock/unitstocktake.h"
#include "ui/controls.h"

#include <array>
#include <optional>

namespace shell {
class TForm1;
}

namespace stock {

/**
 * The count by stock code `stocktake`: nineteen rows of a description and
 * its count box, filled with the branch's coffins and programmes not yet
 * counted. Stock > "Stocktake" opens the real count, Stock > "Stocktake
 * Demo" the practice count, whose three "DEMO !" labels show; "Update"
 * records the filled rows and shows the next items.
 */
class StocktakePage
{
private:
    shell::TForm1& m_form;
    CountFlagColumns m_flags;

public:
    explicit StocktakePage(shell::TForm1& form);

    shell::ScreenPanel stocktake;
    ui::Label Label2161{stocktake, "Label2161"}; ///< "Stocktake"
    ui::Label Label2162{stocktake, "Label2162"}; ///< "Description"
    ui::Label Label2163{stocktake, "Label2163"}; ///< "Quantity In Stock"
    /** Row k's description label (`Label2164` to `Label2182`) and count box (`Edit471`, `Edit605` to `Edit622`). */
    std::array<ui::Label*, CountPageRows> descriptions{};
    std::array<ui::Edit*, CountPageRows> counts{};
    ui::Label Label2215{stocktake, "Label2215"}; ///< "DEMO !": shown, the page is the practice count
    ui::Label Label2216{stocktake, "Label2216"};
    ui::Label Label2217{stocktake, "Label2217"};
    ui::Button Button419{stocktake, "Button419"}; ///< "Update"
    ui::Button Button418{stocktake, "Button418"}; ///< "Close"

    /** Stock > "Stocktake": the real count's first items not yet counted. */
    void Stocktake1Click();
    /** Stock > "Stocktake Demo": the practice count, when the Monday rule lets it open. */
    void StocktakeDemo1Click();
    /** "Update": records every filled row, then shows the next items of the page's count. */
    void Button419Click();
    void Button418Click();
    /** Leaving a count box: text that is not digits only (pasted) empties it. */
    void countBoxLeft(int row);

private:
    void fill(CountMode mode, const QString& quotedFlag);
};

/**
 * The unit stocktake `Panel80` ("Stocktake 2"): seventeen rows of a due
 * unit and its three answers, the control item among them; "Save" records
 * the answered rows and lists the due units again. "Print" (head office
 * only) runs the coffin stock report.
 */
class UnitStocktakePage
{
private:
    shell::TForm1& m_form;
    std::optional<ControlItem> m_control;

public:
    explicit UnitStocktakePage(shell::TForm1& form);

    shell::ScreenPanel Panel80;
    ui::Label Label2909{Panel80, "Label2909"}; ///< "Stocktake 2"
    /** Row k's unit (`Label2910` to `Label2926`), condition (`ComboBox339` to `ComboBox355`), number (`ComboBox356` to `ComboBox372`) and tag (`ComboBox373` to `ComboBox389`). */
    std::array<ui::Label*, UnitStocktakeRows> items{};
    std::array<ui::ComboBox*, UnitStocktakeRows> conditions{}, numbers{}, tags{};
    /** The control item's text and code, for right 113 only; "Label2927" until one is picked. */
    ui::Label Label2927{Panel80, "Label2927"};
    ui::Label Label2928{Panel80, "Label2928"};
    /** The hidden working list: every due entry, one a row. */
    ui::StringGrid sg300{Panel80, "sg300"};
    ui::Button Button590{Panel80, "Button590"}; ///< "Save"
    ui::Button Button592{Panel80, "Button592"}; ///< "Print"
    ui::Button Button575{Panel80, "Button575"}; ///< "Close"

    /** The draws of the control item's pick: uniform, seeded at run time. */
    RandomDraw draw;

    /** Stock > "Stocktake 2": opens the page, picks the control item when none is held, lists the due units. */
    void Stoctake21Click();
    /** "Save": records the answered rows and lists the due units again. */
    void Button590Click();
    void Button575Click();
    /** "Print": the coffin stock report. */
    void Button592Click();

private:
    void listUnits();
};

} // namespace stock
