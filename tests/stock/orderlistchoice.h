#pragma once
// The order screen's list buttons as the tests choose them.

#include "stock/orders.h"
#include "stock/orderscreen.h"

#include <stdexcept>

namespace testsupport {

inline ui::RadioButton& OrderListButton(stock::OrderScreen& s, stock::OrderList list)
{
    using stock::OrderList;
    switch (list) {
    case OrderList::DoneWaiting: return s.RadioButton4;
    case OrderList::DoneCompleted: return s.RadioButton5;
    case OrderList::DoneReceived: return s.RadioButton8;
    case OrderList::AssignedWaiting: return s.RadioButton6;
    case OrderList::AssignedCompleted: return s.RadioButton7;
    case OrderList::AssignedReceived: return s.RadioButton9;
    case OrderList::WaitingAuthority: return s.RadioButton10;
    }
    throw std::logic_error("no such list");
}

/** The operator chooses a list anew: every button off, then a click on it. */
inline void ChooseOrderList(stock::OrderScreen& s, stock::OrderList list)
{
    for (ui::RadioButton* b : {&s.RadioButton4, &s.RadioButton5, &s.RadioButton8, &s.RadioButton6, &s.RadioButton7,
                               &s.RadioButton9, &s.RadioButton10})
        b->setChecked(false);
    OrderListButton(s, list).click();
}

} // namespace testsupport
