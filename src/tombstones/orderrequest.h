#pragma once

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
 * The order request `Panel24` of the order open on the pages, opened by
 * "Order Req" on page 1: the amount for the request and its payer, with
 * who saved them and when, and the purchase order's number, with who
 * printed it and when. "Print" stores the number and prints the purchase
 * order from page 1's details.
 */
class OrderRequestPanel
{
private:
    shell::TForm1& m_form;
    TombstoneScreen& m_screen;
    ui::Panel& m_tombPan;

public:
    OrderRequestPanel(shell::TForm1& form, TombstoneScreen& screen, ui::Panel& tombPan);

    ui::Panel Panel24{m_tombPan, "Panel24"};
    ui::Label OrderRequestTitle{Panel24, ""};
    ui::Label Edit560Caption{Panel24, ""};
    ui::Edit Edit560{Panel24, "Edit560"};
    ui::Label Label2279{Panel24, "Label2279"};
    ui::Label Label2280{Panel24, "Label2280"};
    ui::Label ComboBox238Caption{Panel24, ""};
    ui::ComboBox ComboBox238{Panel24, "ComboBox238"};
    ui::Label Edit708Caption{Panel24, ""};
    ui::Edit Edit708{Panel24, "Edit708"};
    ui::Label Label2498{Panel24, "Label2498"};
    ui::Label Label2499{Panel24, "Label2499"};
    ui::Button Button534{Panel24, "Button534"}; ///< "Save"
    ui::Button Button366{Panel24, "Button366"}; ///< "Print", the purchase order
    ui::Button Button367{Panel24, "Button367"}; ///< "Cancel"

    /** The panel's captions and places over the pages, centred in a page of this size, hidden. */
    void place(int pageWidth, int pageHeight);
    void bindHandlers();
    /** The request's amount, payer and order number, with who stored them and when, from an order being opened. */
    void load(const data::Query& order);
    /** "Order Req": the panel in front, its amount emptied for a new one. */
    void open();

    /** "Save": its amount, payer, operator and time on the order; the panel stays open. */
    void Button534Click();
    /** "Print": with an order number, stores it and prints the purchase order; audit row. */
    void Button366Click();
    /** "Cancel": closed, nothing stored; audit row. */
    void Button367Click();
};

} // namespace tombstones
