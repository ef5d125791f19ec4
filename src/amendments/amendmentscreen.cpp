#include "amendments/amendmentscreen.h"

namespace amendments {

AmendmentScreen::AmendmentScreen(ui::Form& form)
    : Panel123(form, QStringLiteral("Panel123"))
{
    Button530.setCaption(QStringLiteral("Close"));
    TypeLabel.setCaption(QStringLiteral("Select Amendment Type"));
    KindLabel.setCaption(QStringLiteral("Select Amendment"));
    Button555.setCaption(QStringLiteral("Sign Mandate"));
    Button581.setCaption(QStringLiteral("Upload Docs"));
    Shape130.setPenColour(ui::colour::Red);
    Panel160.setCaption(QStringLiteral("Client Details"));
    Panel153.setCaption(QStringLiteral("Add Dependant"));
    RelationLabel.setCaption(QStringLiteral("Relation"));
    Panel166.setCaption(QStringLiteral("Update Dependent details"));
    Panel186.setCaption(QStringLiteral("Child Join Express Plan"));
    Panel165.setCaption(QStringLiteral("Change Main Member Details"));
    Panel163.setCaption(QStringLiteral("Change Plan"));
    Panel162.setCaption(QStringLiteral("Cancel Dependant"));
    Panel164.setCaption(QStringLiteral("Change Payment Method"));
    Panel172.setCaption(QStringLiteral("Upload Additional docs"));
    for (ui::ComboBox* c : {&ComboBox233, &ComboBox234, &ComboBox235})
        c->setStyle(ui::ComboBox::Style::DropDownList);

    // The heading and the choice of type and kind above; the kinds' panels
    // open one at a time below, each with its boxes above its caption.
    constexpr int Row = 21, Pitch = 23;
    Label2474.setBounds(8, 8, 110, Row);
    Label2476.setBounds(122, 8, 330, Row);
    Label2478.setBounds(456, 8, 130, Row);
    Label2480.setBounds(590, 8, 100, Row);
    Button530.setBounds(699, 8, 80, 24);
    TypeLabel.setBounds(8, 38, 140, Row);
    ComboBox233.setBounds(150, 38, 200, Row);
    KindLabel.setBounds(362, 38, 110, Row);
    ComboBox234.setBounds(474, 38, 305, Row);
    Label2483.setBounds(8, 64, 771, Row);
    Shape130.setBounds(8, 90, 8, 24);
    Button555.setBounds(20, 90, 100, 24);
    Button581.setBounds(126, 90, 100, 24);
    for (ui::Panel* p : {&Panel160, &Panel153, &Panel166, &Panel171, &Panel186, &Panel165, &Panel163, &Panel162,
                         &Panel164, &Panel172}) {
        p->setBounds(8, 120, 771, 367);
        p->hide();
    }
    RelationLabel.setBounds(8, 8, 60, Row);
    ComboBox235.setBounds(72, 8, 200, Row);
    ui::Edit* const payment[] = {&Edit739, &Edit740, &Edit741, &Edit742, &Edit743,
                                 &Edit744, &Edit745, &Edit746, &Edit747, &Edit748};
    for (int i = 0; i < 10; ++i)
        payment[i]->setBounds(8 + (i / 5) * 260, 8 + (i % 5) * Pitch, 250, Row);
    Label2671.setBounds(8, 8, 755, Row);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Shape130, &Button555, &Button581})
        c->hide();

    Button530.onClick = [this] { Button530Click(); };
}

void AmendmentScreen::Button530Click()
{
    Panel123.hide();
}

} // namespace amendments
