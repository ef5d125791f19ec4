#pragma once

#include "fleet/generatorrecord.h"
#include "ui/controls.h"

#include <QStringList>

namespace shell {
class TForm1;
}

namespace fleet {

/**
 * "Generator Details" `Panel117` over the generator list: the selected
 * generator's key `Label1825`, its totals and consumption, its last
 * inspection, its next service with Update, its events `sg44`, the buttons
 * that open the other panels (bound by the screen) and the manager's
 * confirmation of the open run `Button319`.
 */
class GeneratorDetailsPanel
{
public:
    GeneratorDetailsPanel(shell::TForm1& form, ui::Control& screen);

    ui::Panel Panel117;                                ///< "Generator Details"
    ui::Label Panel117Title{Panel117, QString()};
    ui::Label Label1825{Panel117, "Label1825"};       ///< the selected generator's `tranid`, hidden
    ui::Label FuelAtBranchCaption{Panel117, QString()}; ///< "Fuel At Branch : "
    ui::Label Label1830{Panel117, "Label1830"};
    ui::Label Label1831{Panel117, "Label1831"};       ///< litres put into the generator, hidden
    ui::Label RunTimeCaption{Panel117, QString()};    ///< "Total Run Time :"
    ui::Label Label1833{Panel117, "Label1833"};
    ui::Label Label1834{Panel117, "Label1834"};       ///< "Minutes / Litre : "
    ui::Label Label1835{Panel117, "Label1835"};       ///< "Litre / Hour : "
    ui::Label Label1940{Panel117, "Label1940"};       ///< "Last Inspection : "
    ui::Label NextServiceCaption{Panel117, QString()}; ///< "Next Service"
    ui::Edit Edit329{Panel117, "Edit329"};
    ui::DateTimePicker dt220{Panel117, "dt220"};
    ui::Button Button112{Panel117, "Button112"};      ///< "Update"
    /** "Time 1", "Time 2", "User", "What", "M/L", the event's `tranid` hidden in column 5. */
    ui::StringGrid sg44{Panel117, "sg44"};
    ui::Button Button285{Panel117, "Button285"};      ///< "Run"
    ui::Button Button287{Panel117, "Button287"};      ///< "Fuel"
    ui::Button Button489{Panel117, "Button489"};      ///< "Service"
    ui::Button RepairButton{Panel117, "RepairButton"}; ///< "Repair", as "Service"
    ui::Button Button320{Panel117, "Button320"};      ///< "Inspect"
    ui::Button Button319{Panel117, "Button319"};      ///< "I confirm this generator is running"
    ui::Button Button283{Panel117, "Button283"};      ///< "Close"

    /** The event list's headings; column 5, the key, is hidden. */
    static const QStringList EventHeadings;

    /**
     * A generator opened: its totals, "Last Inspection : " (empty without
     * one), the consumption lines, the next service (`dt220` today before
     * FirstServiceYear) and `Button319` for an open run waiting for a
     * manager (right 108). Throws DatabaseError, after the totals, when a
     * total is no whole number.
     */
    void load(const GeneratorRecord& r);
    /** The totals of the refreshed row. */
    void showTotals(const GeneratorRecord& r);
    /** The events of the selected generator, "FUEL GEN", "FUEL BRA" and "RUN", newest start first. */
    void fillEvents();

    /**
     * "Update" of the next service: of `nextserv` and `servdate` those
     * changed since the generator was opened written (SaveNextService), the
     * details hidden.
     */
    void Button112Click();
    /** "I confirm this generator is running", with right 108: the confirmation recorded and the button hidden. */
    void Button319Click();
    /** "Close" of the details. */
    void Button283Click();

private:
    void layOut();
    QString generator() const { return Label1825.caption(); }

    shell::TForm1& m_form;
    /** The generator's row as its selection read it, and as the next service's Update then wrote it. */
    GeneratorRecord m_opened;
};

} // namespace fleet
