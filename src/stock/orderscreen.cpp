#include "stock/orderscreen.h"

namespace stock {

OrderScreen::OrderScreen(ui::Form& form)
    : OrderPan(form, QStringLiteral("OrderPan"))
{
    OrderPan.setBounds(4, 8, 787, 495);
    const struct
    {
        ui::RadioButton* option;
        const char* caption;
        int left, top;
    } options[] = {
        {&RadioButton4, "Done by me - Waiting ", 24, 40},      {&RadioButton5, "Done by me - Completed", 24, 56},
        {&RadioButton8, "Done by me - Received", 24, 72},      {&RadioButton6, "Assigned to me - Waiting", 224, 40},
        {&RadioButton7, "Assigned to me - Completed", 224, 56}, {&RadioButton9, "Assigned to me - Received", 224, 72},
        {&RadioButton10, "Waiting Authority", 480, 64},
    };
    for (const auto& o : options) {
        o.option->setCaption(QString::fromLatin1(o.caption));
        o.option->setBounds(o.left, o.top, 190, 16);
    }
    SG5.setBounds(24, 104, 513, 209);
    SG5.setColCount(8);
    Panel25.setBounds(24, 104, 513, 209);
    Panel25.hide();
    RadioButton6.onClick = [this] { RadioButton6Click(); };
}

void OrderScreen::RadioButton6Click()
{
    for (ui::RadioButton* other : {&RadioButton4, &RadioButton5, &RadioButton8, &RadioButton7, &RadioButton9,
                                   &RadioButton10})
        other->setChecked(false);
    SG5.clearCells();
    SG5.setRowCount(2);
    SG5.setRowCells(0, {QStringLiteral("From"), QStringLiteral("To"), QStringLiteral("Date"), QStringLiteral("Status"),
                        QStringLiteral("Done"), QStringLiteral("Rec")});
}

} // namespace stock
