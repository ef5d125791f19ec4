#pragma once

#include "ui/controls.h"

namespace data {
class Query;
}
namespace shell {
class TForm1;
}

namespace funerals {

struct WizardState;

/** What page 3's package options and upgrade coffin read and write of the earlier pages. */
struct PageThreeReach
{
    /** Page 1's package `ComboBox259`. */
    const ui::ComboBox& package;
    /** The transport page's transport amount `Edit194`, which the package options raise. */
    ui::Edit& transportAmount;
    /** Page 2's `OldCoffinam`, the coffin amount the upgrade coffin's price becomes. */
    ui::Edit& coffinBase;
};

/**
 * The wizard's page 3 `FunArrP3`: the member's upgrades, the package
 * options, the invoice and its total, the authorisation, the unit and crew,
 * the notes, and the buttons that save, print, authorise and open the side
 * panels; the deceased's receipts are laid over it. The fields that act on
 * the page, the receipts, the after-hours number and the load of its
 * columns are here; each amount left re-totals the page through the
 * wizard's shared state, and the package options and the upgrade coffin
 * reach the earlier pages only through the boxes `PageThreeReach` names.
 * The wizard binds the buttons that save, print, authorise, move between
 * the pages and open the side panels.
 */
class PageThree
{
public:
    PageThree(shell::TForm1& form, ui::Control& parent, WizardState& wizard, PageThreeReach reach);

    ui::Panel FunArrP3;
    // the member-upgrade block
    ui::Label Label1653{FunArrP3, "Label1653"};
    ui::ComboBox ComboBox105{FunArrP3, "ComboBox105"};
    ui::Edit Edit406{FunArrP3, "Edit406"};
    ui::ComboBox ComboBox106{FunArrP3, "ComboBox106"};
    ui::Edit Edit407{FunArrP3, "Edit407"};
    ui::ComboBox ComboBox107{FunArrP3, "ComboBox107"};
    ui::Edit Edit408{FunArrP3, "Edit408"};
    ui::Edit Edit409{FunArrP3, "Edit409"};
    ui::ComboBox ComboBox112{FunArrP3, "ComboBox112"};
    ui::Edit Edit410{FunArrP3, "Edit410"};
    ui::Label Label1927{FunArrP3, "Label1927"};
    ui::Label Label1929{FunArrP3, "Label1929"};
    ui::CheckBox CheckBox625{FunArrP3, "CheckBox625"};
    ui::CheckBox CheckBox441{FunArrP3, "CheckBox441"};
    ui::CheckBox CheckBox449{FunArrP3, "CheckBox449"};
    ui::Edit FunBal{FunArrP3, "FunBal"};
    // the package options
    ui::CheckBox CheckBox541{FunArrP3, "CheckBox541"};
    ui::CheckBox CheckBox542{FunArrP3, "CheckBox542"};
    // the invoice
    ui::Label Label883{FunArrP3, "Label883"};
    ui::Label Label886{FunArrP3, "Label886"};
    ui::Label Total{FunArrP3, "Total"};
    ui::Edit InvNo{FunArrP3, "InvNo"};
    ui::Edit AuthNo{FunArrP3, "AuthNo"};
    // the authorisation number as loaded; hidden
    ui::Label Label1650{FunArrP3, "Label1650"};
    ui::Edit Edit206{FunArrP3, "Edit206"};
    // "Coffin Stock Nr", the unit and its received date
    ui::Label Label2493{FunArrP3, "Label2493"};
    ui::ComboBox ComboBox236{FunArrP3, "ComboBox236"};
    ui::Label Label2908{FunArrP3, "Label2908"};
    ui::CheckBox CheckBox371{FunArrP3, "CheckBox371"};
    ui::Edit Edit411{FunArrP3, "Edit411"};
    ui::Edit Arrange{FunArrP3, "Arrange"};
    ui::ComboBox Arrangerel{FunArrP3, "Arrangerel"};
    ui::ComboBox ComboBox151{FunArrP3, "ComboBox151"};
    ui::ComboBox ComboBox152{FunArrP3, "ComboBox152"};
    ui::Memo FunCom{FunArrP3, "FunCom"};
    ui::CheckBox CheckBox61{FunArrP3, "CheckBox61"};
    ui::RichEdit RichEdit5{FunArrP3, "RichEdit5"};
    ui::Button SaveFunArr{FunArrP3, "SaveFunArr"};
    ui::Button IssueFunRec{FunArrP3, "IssueFunRec"};
    ui::Button ViewRec{FunArrP3, "ViewRec"};
    // "Print"
    ui::Button Button62{FunArrP3, "Button62"};
    ui::Button Quote{FunArrP3, "Quote"};
    // "2": the after-hours authorisation
    ui::Button FunauthAft{FunArrP3, "FunauthAft"};
    // "Authorize", "Auth Cancel", "Management", "Workshop"
    ui::Button Button591{FunArrP3, "Button591"};
    ui::Button Button384{FunArrP3, "Button384"};
    ui::Button Button388{FunArrP3, "Button388"};
    ui::Button Button353{FunArrP3, "Button353"};
    ui::Button PrevP3{FunArrP3, "PrevP3"};
    ui::Button CancelP3{FunArrP3, "CancelP3"};
    // the funeral-side receipts of the deceased, laid over the page
    ui::StringGrid FunRecGrid{FunArrP3, "FunRecGrid"};

    /** "Member do not want tent, please use funds here" and the groceries box: page 3 totalled again. */
    void CheckBox441Click();
    void CheckBox449Click();
    /** The upgrade coffin's amount left: ".00" put after it, held within its stock bounds but for management. */
    void Edit406Exit();
    // The flowers, family vehicle and shroud upgrade amounts left.
    void Edit407Exit();
    void Edit409Exit();
    void Edit410Exit();
    /** "Coffin Stock Nr" entered on a new arrangement: the free units of the arrangement's coffin. */
    void ComboBox236Enter();
    /** A unit chosen: its received date beside it. */
    void ComboBox236Change();
    /** The sleep-out amount left: in the form sleepOutAmount gives it. */
    void Edit411Exit();
    /** "Additional Notes": the notes shown exactly while it is ticked. */
    void CheckBox61Click();
    /** The unit numbers of a coffin free at the arrangement's branch (`FunBranch`), in register order. */
    QStringList freeCoffinUnits(const QString& description);
    /**
     * The invoice number the page shows: a new arrangement's is its
     * branch's next one, read without taking it ("00000" without a `branch`
     * row); an opened one's is the number stored with it.
     */
    QString invoiceNumber();
    /** An opened arrangement's booked unit listed and selected, its received date, and "Authorize" for an authoriser without a number. */
    void showCoffinUnitAndAuthorize(bool authoriser);
    /** The coffin whose units the page offers: the upgrade coffin when one is chosen and shown, else page 2's. */
    QString arrangementCoffin() const;
    /** The chosen unit's received date in `Label2908`; empty for no unit or one the register does not hold. */
    void showUnitReceived();

    // The page's part of a stored arrangement's load, in the wizard's order.
    /** The tent and groceries boxes, whose clicks re-total the page. */
    void loadTotalBoxes(data::Query& row);
    /** The authorisation, the unit and crew, the remarks and the invoice. */
    void load(data::Query& row);
    /** The upgrades (once the upgrade coffin list is filled) and the total line. */
    void loadUpgrades(data::Query& row);
    /** The package options, ticked as stored; their clicks recompute the package amounts from page 1's package. */
    void loadPackageOptions(data::Query& row);

    // The fields that reach the earlier pages (pagethreefields.cpp); each re-totals the page.
    /** "Add lowering to this package" and "Upgrade package to executive vehicle": the package total. */
    void CheckBox541Click();
    void CheckBox542Click();
    /** The upgrade coffin chosen: its selling price into its amount and page 2's `OldCoffinam`, the amount focused. */
    void combobox105Change();
    /** The package invoice's total from the package, the transport amount (".00" put after it) and the options. */
    void showPackageTotal();

    /** "2": after hours, an "AH" number of the workstation's clock; at other times nothing (arrangementauth.cpp). */
    void FunauthAftClick();

    // The deceased's receipts (arrangementreceipts.cpp).
    /** "Issue Receipt": the funeral-side receipts screen, opened as Funerals > "Print Receipt" opens it. */
    void IssueFunRecClick();
    /** "View Receipts": the first two receipts of page 1's ID number in the grid over the page; an audit row. */
    void ViewRecClick();
    /** Any cell of the receipts grid, heading included: the grid hidden. */
    void FunRecGridSelectCell(int col, int row, bool& canSelect);

private:
    void bindReceipts();

    shell::TForm1& m_form;
    WizardState& m_wizard;
    PageThreeReach m_reach;
};

} // namespace funerals
