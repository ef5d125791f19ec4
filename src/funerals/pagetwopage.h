#pragma once

#include "ui/controls.h"

namespace funerals {

/**
 * The wizard's page 2 `FunArrP2`: the coffin and its options, the items of
 * the funeral with their amounts, the two commissions and the prices kept
 * before them. The wizard binds its boxes and buttons, which reach across
 * the pages.
 */
class PageTwo
{
public:
    explicit PageTwo(ui::Control& parent);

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
};

} // namespace funerals
