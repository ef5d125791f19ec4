#pragma once

#include "shell/toplevelpanels.h"
#include "ui/controls.h"

namespace data {
class Query;
}

namespace shell {
class TForm1;
}

namespace funerals {

struct WizardState;

/** The operator's name, today's date and the time, as the panels stamp what an operator did. */
QString operatorStamp(const shell::TForm1& form);

/**
 * The management comments `Panel59` of a stored arrangement, opened by page
 * 3's "Management"; only the management operators update them.
 */
class ManagementPanel
{
public:
    ManagementPanel(ui::Control& parent, shell::TForm1& form, const WizardState& wizard);

    ui::Panel Panel59;
    ui::Memo Memo20{Panel59, "Memo20"};
    ui::Button Button435{Panel59, "Button435"};
    ui::Button Button433{Panel59, "Button433"};

    void bind();
    /** The stored comments of an arrangement opened. */
    void load(data::Query& row);
    /** "Management": on a stored arrangement the comments in front, "Update" for the management operators. */
    void Button388Click();
    /** The comments' "Update": `mancomm` written, for the management operators only. */
    void Button435Click();
    /** The comments' "Close". */
    void Button433Click();

private:
    shell::TForm1& m_form;
    const WizardState& m_wizard;
};

/**
 * The workshop arrangements `Panel140` of a stored arrangement, a dialog
 * panel of the window opened by page 3's "Workshop": the nine booking
 * numbers with their comments, the branch's acknowledgement and the Ex Mun
 * and LTA numbers.
 */
class WorkshopPanel
{
public:
    WorkshopPanel(shell::TForm1& form, const WizardState& wizard);

    shell::DialogPanel Panel140;
    ui::Edit Edit549{Panel140, "Edit549"};
    ui::Edit Edit550{Panel140, "Edit550"};
    ui::Edit Edit551{Panel140, "Edit551"};
    ui::Edit Edit552{Panel140, "Edit552"};
    ui::Edit Edit553{Panel140, "Edit553"};
    ui::Edit Edit563{Panel140, "Edit563"};
    ui::Edit Edit564{Panel140, "Edit564"};
    ui::Edit Edit581{Panel140, "Edit581"};
    ui::Edit Edit582{Panel140, "Edit582"};
    // the comments under the nine booking numbers
    ui::Memo Memo9{Panel140, "Memo9"};
    ui::Memo Memo10{Panel140, "Memo10"};
    ui::Memo Memo11{Panel140, "Memo11"};
    ui::Memo Memo12{Panel140, "Memo12"};
    ui::Memo Memo13{Panel140, "Memo13"};
    ui::Memo Memo14{Panel140, "Memo14"};
    ui::Memo Memo15{Panel140, "Memo15"};
    ui::Memo Memo17{Panel140, "Memo17"};
    ui::Memo Memo18{Panel140, "Memo18"};
    ui::Edit Edit639{Panel140, "Edit639"};
    ui::Button Button437{Panel140, "Button437"};
    ui::Edit Edit143{Panel140, "Edit143"};
    ui::Button Button375{Panel140, "Button375"};
    ui::CheckBox CheckBox465{Panel140, "CheckBox465"};
    ui::Label Label1998{Panel140, "Label1998"};
    ui::Button Button355{Panel140, "Button355"};
    ui::Button Button354{Panel140, "Button354"};

    void bind();
    /** An opened arrangement's acknowledgement, bookings and numbers; "Update" by the operator's branch. */
    void load(data::Query& row);
    /** "Workshop": on a stored arrangement the workshop panel in front, its boxes by the operator's branch. */
    void Button353Click();
    /** The workshop panel's "Update" ("Workshop" and "Head Office"): the nine bookings and their comments. */
    void Button355Click();
    /** The workshop panel's "Close": a branch's acknowledgement stamped, the panel hidden. */
    void Button354Click();
    /** "Ex Mun Auth" and "LTA" "Auth": the number typed recorded with the operator and the time. */
    void Button375Click();
    void Button437Click();
    /** The acknowledgement: "Close" by workshopCloseEnabled. */
    void CheckBox465Click();

private:
    shell::TForm1& m_form;
    const WizardState& m_wizard;
};

} // namespace funerals
