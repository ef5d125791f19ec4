#pragma once

#include "ui/controls.h"

namespace shell {
class TForm1;
}

namespace fleet {

/**
 * The generators screen `Generate` (Tasks > "Generators"): every generator
 * in `sg27`, its asset numbers in the generator box `ComboBox206`, and for
 * the operators who authorise generator work "Next Auth" with its
 * authorisation number `Edit654`. The boxes over the list come with the
 * generator handlers.
 */
class GeneratorScreen
{
private:
    shell::TForm1& m_form;

public:
    explicit GeneratorScreen(shell::TForm1& form);

    ui::Panel Generate;
    ui::Label Heading{Generate, QString()};           ///< "Generators"
    ui::Button Button486{Generate, "Button486"};      ///< "Next Auth"
    ui::ComboBox ComboBox206{Generate, "ComboBox206"};
    ui::Edit Edit654{Generate, "Edit654"};
    ui::StringGrid sg27{Generate, "sg27"};
    ui::Button CloseGenerators{Generate, "CloseGenerators"}; ///< "Close"
    ui::Panel Panel117{Generate, "Panel117"};         ///< "Generator Details"
    ui::Panel Panel154{Generate, "Panel154"};         ///< "Generator Safety Checks "
    ui::Panel Panel156{Generate, "Panel156"};         ///< the service box
    ui::Panel Panel119{Generate, "Panel119"};         ///< "Fuel Movement"

    static const QStringList Headings;

    /**
     * Tasks > "Generators", with right 101 "Generator" (without it nothing
     * opens): the list and the generator box refilled, the authorisation
     * controls for "Workshop" and "Head Office" and the operators of the
     * edition setting GeneratorAuthOperators.
     */
    void Messages2Click();
};

} // namespace fleet
