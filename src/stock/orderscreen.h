#pragma once

#include "stock/orders.h"
#include "ui/controls.h"

#include <optional>

namespace shell {
class TForm1;
}

namespace stock {

/**
 * The order-request screen `OrderPan` ("Order Request"): seven list choices
 * above the grid of requests `SG5`, "New" and "Close". Each choice fills
 * the grid with its list when it is chosen; the request views a selected
 * row opens and the new-request form come with them.
 */
class OrderScreen
{
public:
    explicit OrderScreen(shell::TForm1& form);

    ui::Panel OrderPan;
    ui::Label Heading{OrderPan, ""}; ///< "Order Request"
    ui::RadioButton RadioButton4{OrderPan, "RadioButton4"};
    ui::RadioButton RadioButton5{OrderPan, "RadioButton5"};
    ui::RadioButton RadioButton8{OrderPan, "RadioButton8"};
    ui::RadioButton RadioButton6{OrderPan, "RadioButton6"};
    ui::RadioButton RadioButton7{OrderPan, "RadioButton7"};
    ui::RadioButton RadioButton9{OrderPan, "RadioButton9"};
    ui::RadioButton RadioButton10{OrderPan, "RadioButton10"};
    /** The requests: From, To, Date, Status, Done, Rec, and the id in the last column, which the launcher hides. */
    ui::StringGrid SG5{OrderPan, "SG5"};
    ui::Button But76{OrderPan, "But76"}; ///< "New"
    ui::Button But72{OrderPan, "But72"}; ///< "Close"
    // The new-request panel.
    ui::Panel Panel25{OrderPan, "Panel25"};

    /** The grid's column of the request id. */
    static constexpr int IdCol = 7;

    /** "Done by me - Waiting ". Run after a request changed too: it refills only while its list is on, else writes the headings alone. */
    void RadioButton4Click();
    /** "Done by me - Completed". */
    void RadioButton5Click();
    /** "Done by me - Received". */
    void RadioButton8Click();
    /** "Assigned to me - Waiting". */
    void RadioButton6Click();
    /** "Assigned to me - Completed". */
    void RadioButton7Click();
    /** "Assigned to me - Received". */
    void RadioButton9Click();
    /** "Waiting Authority". */
    void RadioButton10Click();
    /** "Close": hides the screen; the grid and the chosen list stay for the next opening. */
    void But72Click();

    /** The list whose button is on, if any. */
    std::optional<OrderList> chosenList() const;

private:
    void layOut();
    /** Fills the grid with a list when its button is on; always writes the headings. */
    void fillList(OrderList list);
    ui::RadioButton& buttonOf(OrderList list);

    shell::TForm1& m_form;
};

} // namespace stock
