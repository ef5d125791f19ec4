#pragma once

#include "tombstones/deliveryslips.h"
#include "tombstones/steprules.h"
#include "ui/controls.h"

namespace shell {
class TForm1;
}

namespace data {
class Query;
}

namespace tombstones {

class TombstoneScreen;

/**
 * The action panel `Panel115` of the order open on the pages, opened by
 * "Action" on page 1: per workflow step a box ticked when it is done, who
 * did it, and its button, which puts the step's question on `ActNow`;
 * "OK" there performs the step on the order (`StoneRow` of the screen).
 * Transport and erection print their delivery slips.
 */
class OrderActionPanel
{
private:
    shell::TForm1& m_form;
    TombstoneScreen& m_screen;
    ui::Panel& m_tombPan;

public:
    OrderActionPanel(shell::TForm1& form, TombstoneScreen& screen, ui::Panel& tombPan);

    ui::Panel Panel115{m_tombPan, "Panel115"};
    ui::CheckBox StoneClaimed{Panel115, "StoneClaimed"};
    ui::Edit ClaimUser{Panel115, "ClaimUser"};
    ui::Button ClaimNow{Panel115, "ClaimNow"};
    ui::CheckBox SelAuth{Panel115, "SelAuth"};
    ui::Edit AuthName{Panel115, "AuthName"};
    ui::Button AuthNow{Panel115, "AuthNow"};
    ui::CheckBox SelStoneCut{Panel115, "SelStoneCut"};
    ui::Edit CutName{Panel115, "CutName"};
    ui::Button CutNow{Panel115, "CutNow"};
    ui::CheckBox CheckBox49{Panel115, "CheckBox49"};
    ui::Edit Edit205{Panel115, "Edit205"};
    ui::Button BlastStone{Panel115, "BlastStone"};
    ui::CheckBox CheckBox423{Panel115, "CheckBox423"};
    ui::CheckBox CheckBox422{Panel115, "CheckBox422"};
    ui::Edit Edit496{Panel115, "Edit496"};
    ui::Button Button279{Panel115, "Button279"};
    ui::CheckBox SelErect{Panel115, "SelErect"};
    ui::Edit ErectName{Panel115, "ErectName"};
    ui::Button ErectNow{Panel115, "ErectNow"};
    ui::Label DocsCaption{Panel115, ""};
    ui::Edit Edit500{Panel115, "Edit500"};
    ui::Button Button280{Panel115, "Button280"};
    ui::CheckBox CheckBox424{Panel115, "CheckBox424"};
    ui::Edit Edit502{Panel115, "Edit502"};
    ui::Button Button281{Panel115, "Button281"};
    ui::CheckBox CheckBox426{Panel115, "CheckBox426"};
    ui::Edit Edit506{Panel115, "Edit506"};
    ui::Button Button282{Panel115, "Button282"};
    ui::Button PrintTomb{Panel115, "PrintTomb"}; ///< "Print", the order form
    ui::Button Button276{Panel115, "Button276"}; ///< "Close"
    // The question a step button puts; "OK" performs the step it names.
    ui::Panel ActNow{m_tombPan, "ActNow"};
    ui::Label Label326{ActNow, "Label326"};
    ui::Button StoneNext{ActNow, "StoneNext"};             ///< "OK"
    ui::Button CancelStoneNext{ActNow, "CancelStoneNext"}; ///< "Cancel"

    /** The panel's rows and buttons, centred in a page of this size, hidden. */
    void place(int pageWidth, int pageHeight);
    /** The question over the middle of the action panel, hidden. */
    void placeConfirmation();
    void bindHandlers();
    /** The rows after an opening, from the order's step columns by the search's rule or the register's; returns them. */
    ActionPanelState set(const data::Query& order, bool afterSearch);

    /** "Close" of the action panel. */
    void Button276Click();
    // The step buttons: each puts its question on `ActNow`; "Done" only once the inspection box is ticked.
    void ClaimNowClick();
    void AuthNowClick();
    void CutNowClick();
    void BlastStoneClick();
    void Button279Click();
    void ErectNowClick();
    void Button281Click();
    void Button282Click();
    /** "Received": the original documents recorded at once, without a question. */
    void Button280Click();
    /** "OK": performs the step the question names, when the operator holds its right; else the question stays open. */
    void StoneNextClick();
    /** "Cancel": the question closed; nothing is written. */
    void CancelStoneNextClick();

private:
    /** Puts a step's question on the confirmation panel. */
    void ask(Step step);
    /** Performs a confirmed step on the open order and updates its row of the panel. */
    void performStep(Step step);
    /** The two copies of a delivery slip of the open order. */
    void printDeliverySlip(DeliverySlip slip);
};

} // namespace tombstones
