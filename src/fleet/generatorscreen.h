#pragma once

#include "fleet/generatorchecks.h"
#include "fleet/generatordetails.h"
#include "fleet/generatorfuelpanel.h"
#include "fleet/generatorrunpanel.h"
#include "fleet/generatorservices.h"
#include "shell/toplevelpanels.h"
#include "ui/controls.h"

namespace shell {
class TForm1;
}

namespace fleet {

/**
 * The generators screen `Generate` (Tasks > "Generators"): every generator
 * in `sg27`, its asset numbers in the generator box `ComboBox206`, and for
 * the operators who authorise generator work "Next Auth" with its
 * authorisation number `Edit654`. Over the list lie its panels, each a class
 * with its controls and handlers, composed in the order their controls were
 * always made: the details `details` (`Panel117`, which holds the selected
 * generator's key `Label1825` the other panels act on), the run `run`
 * (`Panel118`), the fuel `fuel` (`Panel119`), the safety checks `safety`
 * (`Panel154`), the inspection `inspection` (`Panel130`) and the services
 * and repairs `services` (`Panel156`, `Panel155`). The screen keeps the
 * handlers that span them: the opening, the selection of a generator and of
 * a past event, and the details refresh.
 */
class GeneratorScreen
{
private:
    shell::TForm1& m_form;

public:
    explicit GeneratorScreen(shell::TForm1& form);

    shell::ScreenPanel Generate;
    ui::Label Heading{Generate, QString()};           ///< "Generators"
    ui::Button Button486{Generate, "Button486"};      ///< "Next Auth"
    ui::ComboBox ComboBox206{Generate, "ComboBox206"};
    ui::Edit Edit654{Generate, "Edit654"};
    ui::StringGrid sg27{Generate, "sg27"};
    ui::Button Button272{Generate, "Button272"};      ///< "Close"

    /** "Generator Details" `Panel117`. */
    GeneratorDetailsPanel details{m_form, Generate};
    /** "Run Generator" `Panel118`. */
    GeneratorRunPanel run{m_form, Generate, details.Label1825, [this] { refreshDetails(); }};
    /** "Fuel Movement" `Panel119`. */
    GeneratorFuelPanel fuel{m_form, Generate, details.Label1825, [this] { refreshDetails(); }};
    /** "Generator Safety Checks " `Panel154`. */
    GeneratorSafetyPanel safety{m_form, Generate, details.Label1825, run.Button284};
    /** "Generator Inspection" `Panel130`. */
    GeneratorInspectionPanel inspection{m_form, Generate, details.Label1825};
    /** "Services and Repairs" `Panel156` and its entry `Panel155`. */
    GeneratorServicesPanel services{m_form, Generate, details.Label1825, details.Label1833};

    static const QStringList Headings;

    /**
     * Tasks > "Generators", with right 101 "Generator" (without it nothing
     * opens): the list and the generator box refilled, the authorisation
     * controls for "Workshop" and "Head Office" and the operators of the
     * edition setting GeneratorAuthOperators.
     */
    void Messages2Click();
    /** "Next Auth": the next authorisation number of the chosen asset number into `Edit654`. */
    void Button486Click();
    /** "Close" of the screen. */
    void Button272Click();

    /**
     * A generator chosen in the list (a row with a key): its details in
     * front, the other boxes hidden, its totals, consumption, inspection and
     * next service, the run panel and the safety boxes for its open run or
     * for none, and its events.
     */
    void sg27SelectCell(int col, int row);
    /** A past event chosen in the details' event list: the run panel showing it, Update disabled, the review boxes set. */
    void sg44SelectCell(int col, int row);

    /**
     * The details refresh: the totals, the run's status and times, and the
     * event list of the selected generator, newest start first.
     */
    void refreshDetails();

private:
    /** The buttons of one panel that open another. */
    void bindAcross();
};

} // namespace fleet
