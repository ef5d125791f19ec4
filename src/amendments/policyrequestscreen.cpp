#include "amendments/policyrequestscreen.h"

namespace amendments {

PolicyRequestScreen::PolicyRequestScreen(ui::Form& form)
    : ReqPol(form, QStringLiteral("ReqPol"))
{
    ReqPol.setCaption(QStringLiteral("Request Policy Changes"));
    PolicyNumberLabel.setCaption(QStringLiteral("Policy Number :"));
    CloseReqChange.setCaption(QStringLiteral("Close"));
    RejoinNow.setCaption(QStringLiteral("Re-Join Member"));
    ChangesPol.setStyle(ui::ComboBox::Style::DropDownList);

    // The screen's caption is drawn in its middle, where the kinds' panels
    // open over it.
    constexpr int Row = 21;
    PolicyNumberLabel.setBounds(8, 8, 100, Row);
    Label537.setBounds(112, 8, 120, Row);
    ChangesPol.setBounds(112, 36, 250, Row);
    CloseReqChange.setBounds(699, 8, 80, 24);
    for (ui::Panel* p : {&UpdateMemName, &UpdateTel, &ChangeAdd, &ChangePolType, &RejoinNow, &ChangeDepen}) {
        p->setBounds(8, 66, 771, 421);
        p->hide();
    }
    CloseReqChange.onClick = [this] { CloseReqChangeClick(); };
}

void PolicyRequestScreen::CloseReqChangeClick()
{
    ReqPol.hide();
}

} // namespace amendments
