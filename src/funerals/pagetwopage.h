#pragma once

#include "ui/controls.h"

#include <QDateTime>

#include <optional>

namespace data {
class Connection;
class Query;
} // namespace data
namespace shell {
class TForm1;
}

namespace funerals {

struct WizardState;
enum class BenefitField;

/**
 * The lowering devices, of the branch or of every branch, that no
 * arrangement holds at the moment: from its lowering to the time the
 * device is free again.
 */
QStringList freeLoweringDevices(data::Connection& db, const QDateTime& at, const std::optional<QString>& branch);

/**
 * The wizard's page 2 `FunArrP2`: the coffin and its options, the items of
 * the funeral with their amounts, the two commissions and the prices kept
 * before them. The items priced within their stock bounds, the lowering
 * devices, the two commissions, the coffin options and the load of its
 * columns act here; the wizard binds its buttons, which reach across the
 * pages. Page 1's facts and the open arrangement come from the wizard's
 * shared state.
 */
class PageTwo
{
public:
    PageTwo(shell::TForm1& form, ui::Control& parent, WizardState& wizard);

    ui::Panel FunArrP2;
    ui::ComboBox ComboBox189{FunArrP2, "ComboBox189"};
    ui::ComboBox Coffin{FunArrP2, "Coffin"};
    ui::Edit CoffinAm{FunArrP2, "CoffinAm"};
    ui::Edit NameCof{FunArrP2, "NameCof"};
    ui::Edit NameCofAm{FunArrP2, "NameCofAm"};
    ui::DateTimePicker Tent{FunArrP2, "Tent"};
    ui::DateTimePicker TT{FunArrP2, "TT"};
    ui::Edit TentAm{FunArrP2, "TentAm"};
    ui::Edit Edit195{FunArrP2, "Edit195"};
    ui::Edit Edit244{FunArrP2, "Edit244"};
    ui::DateTimePicker PublicAdd{FunArrP2, "PublicAdd"};
    ui::Edit PublicAddAm{FunArrP2, "PublicAddAm"};
    ui::DateTimePicker Toilet{FunArrP2, "Toilet"};
    ui::Edit ToiletAm{FunArrP2, "ToiletAm"};
    ui::Edit MortDesc{FunArrP2, "MortDesc"};
    ui::Edit MortAm{FunArrP2, "MortAm"};
    ui::ComboBox LowerDev{FunArrP2, "LowerDev"};
    ui::DateTimePicker LowerDate{FunArrP2, "LowerDate"};
    ui::DateTimePicker T4{FunArrP2, "T4"};
    ui::Edit LowerAm{FunArrP2, "LowerAm"};
    ui::Edit GraveTent{FunArrP2, "GraveTent"};
    ui::Edit GraveTentAm{FunArrP2, "GraveTentAm"};
    ui::ComboBox ProgTipe{FunArrP2, "ProgTipe"};
    ui::Edit ProgQuan{FunArrP2, "ProgQuan"};
    ui::Edit ProgAm{FunArrP2, "ProgAm"};
    ui::ComboBox Flower{FunArrP2, "Flower"};
    ui::Edit FlowerAm{FunArrP2, "FlowerAm"};
    ui::Edit Stone{FunArrP2, "Stone"};
    ui::Edit StoneAm{FunArrP2, "StoneAm"};
    ui::ComboBox Shroud{FunArrP2, "Shroud"};
    ui::Edit ShroudAm{FunArrP2, "ShroudAm"};
    ui::Edit Cross{FunArrP2, "Cross"};
    ui::Edit CrossAm{FunArrP2, "CrossAm"};
    ui::Edit BodyBag{FunArrP2, "BodyBag"};
    ui::Edit BodyBagAm{FunArrP2, "BodyBagAm"};
    ui::Edit Blanket{FunArrP2, "Blanket"};
    ui::Edit BlanketAm{FunArrP2, "BlanketAm"};
    ui::Edit Admin{FunArrP2, "Admin"};
    ui::Edit AdminAm{FunArrP2, "AdminAm"};
    ui::Edit Hand{FunArrP2, "Hand"};
    ui::Edit HandAm{FunArrP2, "HandAm"};
    ui::Edit Serv{FunArrP2, "Serv"};
    ui::Edit ServAm{FunArrP2, "ServAm"};
    ui::DateTimePicker AhIn{FunArrP2, "AhIn"};
    ui::Edit AhInAm{FunArrP2, "AhInAm"};
    ui::DateTimePicker AhOut{FunArrP2, "AhOut"};
    ui::Edit AhOutAm{FunArrP2, "AhOutAm"};
    ui::Edit BodPrep{FunArrP2, "BodPrep"};
    ui::Edit BodPrepAm{FunArrP2, "BodPrepAm"};
    ui::Edit GrocMon{FunArrP2, "GrocMon"};
    ui::Edit GrocMonAm{FunArrP2, "GrocMonAm"};
    ui::Edit CofStand{FunArrP2, "CofStand"};
    ui::Edit CofStandAm{FunArrP2, "CofStandAm"};
    // "Coffin not in stock !" and "No stock"
    ui::Label Label2067{FunArrP2, "Label2067"};
    ui::Label Label2612{FunArrP2, "Label2612"};
    // commissions: "Pay Commission" with "Coffin %" and "Fixed Amount", and the second
    ui::CheckBox CheckBox36{FunArrP2, "CheckBox36"};
    ui::CheckBox CheckBox38{FunArrP2, "CheckBox38"};
    ui::CheckBox CheckBox37{FunArrP2, "CheckBox37"};
    ui::Edit Edit168{FunArrP2, "Edit168"};
    ui::CheckBox CheckBox352{FunArrP2, "CheckBox352"};
    ui::CheckBox CheckBox353{FunArrP2, "CheckBox353"};
    ui::CheckBox CheckBox354{FunArrP2, "CheckBox354"};
    ui::Edit Edit353{FunArrP2, "Edit353"};
    ui::Label Label889{FunArrP2, "Label889"};
    ui::Label Label890{FunArrP2, "Label890"};
    // hidden: the prices before a commission or a change
    ui::Edit OldCoffinam{FunArrP2, "OldCoffinam"};
    ui::Edit oldcoffinam2{FunArrP2, "oldcoffinam2"};
    ui::Edit oldmortcost{FunArrP2, "oldmortcost"};
    ui::Button PrevP2{FunArrP2, "PrevP2"};
    ui::Button CancelP2{FunArrP2, "CancelP2"};
    ui::Button NextP2{FunArrP2, "NextP2"};

    // The items priced within their stock bounds (pagetwoitems.cpp).
    /**
     * The coffin chosen or typed (Tarvik edition): the fixed price, else the
     * stock price; a coffin the list does not hold stays only on the firm's
     * policy funeral.
     */
    void CoffinChange();
    /** The coffin amount left: held within the stock item's selling price bounds; the base of commission. */
    void CoffinamExit();
    /** The flowers amount left: raised to the stock item's lowest selling price. */
    void FloweramExit();
    /** A flowers stock code typed: the amount follows its selling price. */
    void FlowerAmChange();
    /** The shroud left: its selling price. */
    void ShroudExit();
    /** The shroud amount left: raised to the stock item's lowest selling price (whole rands). */
    void ShroudAmExit();
    void MortAmExit();
    /** A new arrangement's lowering-device list: the devices in scope not booked over the lowering moment. */
    void LowerDevEnter();
    /** The transport page's Next: the lowering devices in the operator's scope free at the lowering moment. */
    void listDevicesFreeInOperatorScope();
    /** A branch's device without a charge is charged "600". */
    void LowerDevExit();
    /** No charge, no device. */
    void LowerAmExit();

    // The two commissions added into the coffin amount (commission.cpp).
    // "Pay Commission" and "2nd Commission".
    void CheckBox36Click();
    void CheckBox352Click();
    // "Coffin %" of the first and the second commission.
    void CheckBox38Click();
    void CheckBox353Click();
    // "Fixed Amount" of the first and the second commission.
    void CheckBox37Click();
    void CheckBox354Click();
    /** Either commission amount left: the coffin amount rebuilt from its base and both commissions. */
    void Edit168Exit();
    /** The first commission's coffin amount saved before it was added. */
    const QString& coffinBeforeCommission() const { return oldcoffin; }
    /** Neither commission has a coffin amount saved, as a new or a cleared arrangement starts. */
    void forgetCoffinBeforeCommissions();

    // The coffin options `ComboBox189` (pagetwopage.cpp).
    /** The coffin page 2 holds: the option chosen, else the coffin. */
    QString chosenCoffin() const { return ComboBox189.itemIndex() < 0 ? Coffin.text() : ComboBox189.text(); }
    /**
     * The arrangement branch's coffins whose description begins with the
     * first n characters of the coffin, in stock code order, then the
     * coffin's fixed options.
     */
    QStringList coffinOptions(int n);
    /**
     * The arrangement branch's coffins whose description begins with the
     * coffin's first n characters (all for 0), in stock code order.
     */
    QStringList stockCoffinsBeginning(int n);
    /** Appends the options that `ComboBox189` does not hold yet: each option stands once. */
    void addCoffinOptions(const QStringList& options);
    /** `ComboBox189` emptied, its items and its text. */
    void emptyCoffinOptions();
    /** "Coffin not in stock !" when the arrangement branch holds none of the option chosen (of more than three characters). */
    void coffinOptionStockCheck();
    /** "No stock" when the programme quantity is above what the arrangement branch holds of the programme. */
    void programmeStockCheck();

    // The page's part of a stored arrangement's load (pagetwopage.cpp), in the wizard's order.
    /** The two commissions: their boxes, then their amounts. */
    void loadCommissions(data::Query& row);
    /** The items and the stock coffins the coffin may be. */
    void load(data::Query& row);
    /** A plan benefit into its box of this page (planbenefits.cpp); false for a field of another page. */
    bool writeBenefit(BenefitField field, const QString& text);

private:
    shell::TForm1& m_form;
    WizardState& m_wizard;
    /** The coffin amounts saved before the first and the second commission. */
    QString oldcoffin = QStringLiteral("0");
    QString oldcoffin2 = QStringLiteral("0");
};

} // namespace funerals
