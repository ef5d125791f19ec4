#pragma once

#include "shell/toplevelpanels.h"
#include "ui/controls.h"

#include <vector>

namespace data {
class Query;
}
namespace shell {
class TForm1;
}

namespace funerals {

struct WizardState;

/**
 * "Transfers" of the transport page, the dialog panel `Panel72`: body
 * transfers between branches and ex-municipal collections, each with its
 * vehicle and odometer readings and its kilometres; the arrangement's save
 * stores them.
 */
class TransfersPanel
{
public:
    explicit TransfersPanel(shell::TForm1& form);

    shell::DialogPanel Panel72;
    ui::ComboBox ComboBox163{Panel72, "ComboBox163"};
    ui::Edit Edit565{Panel72, "Edit565"};
    ui::Edit Edit566{Panel72, "Edit566"};
    ui::Edit Edit567{Panel72, "Edit567"};
    ui::ComboBox ComboBox164{Panel72, "ComboBox164"};
    ui::Edit Edit568{Panel72, "Edit568"};
    ui::Edit Edit569{Panel72, "Edit569"};
    ui::Edit Edit570{Panel72, "Edit570"};
    ui::ComboBox ComboBox165{Panel72, "ComboBox165"};
    ui::Edit Edit571{Panel72, "Edit571"};
    ui::Edit Edit572{Panel72, "Edit572"};
    ui::Edit Edit573{Panel72, "Edit573"};
    ui::ComboBox ComboBox166{Panel72, "ComboBox166"};
    ui::Edit Edit574{Panel72, "Edit574"};
    ui::Edit Edit576{Panel72, "Edit576"};
    ui::ComboBox ComboBox167{Panel72, "ComboBox167"};
    ui::Edit Edit575{Panel72, "Edit575"};
    ui::Edit Edit577{Panel72, "Edit577"};
    ui::Edit Edit578{Panel72, "Edit578"};
    ui::Edit Edit579{Panel72, "Edit579"};
    // "Close"
    ui::Button Button383{Panel72, "Button383"};

    void bind();
    /** An opened arrangement's transfers, their kilometres emptied; opened by the deceased, the LTA boxes too. */
    void load(data::Query& row, bool openedByDeceased);
    /** "Transfers": the transfers panel in front, its vehicle lists filled once. */
    void Button382Click();
    /** The transfers panel's "Close". */
    void Button383Click();
    /** A transfer's end odometer left: its kilometres, or an empty Km box. */
    void Edit566Exit();
    void Edit569Exit();
    void Edit572Exit();

private:
    /** One transfer's kilometres: end less start, or empty unless both are typed. */
    void transferKilometres(const ui::Edit& start, const ui::Edit& end, ui::Edit& km);

    shell::TForm1& m_form;
};

/**
 * "Netstar Km" of the transport page, the panel `Panel101` over it: per leg
 * the two odometer readings, the date, the times left and arrived and
 * "filled" (see trackerrows.h), and the coordinates of the home, church and
 * grave. Its Save writes them straight into the open arrangement.
 */
class TrackerPanel
{
public:
    /** southWarning: the transport page's label that warns of the home's South coordinate. */
    TrackerPanel(ui::Control& parent, shell::TForm1& form, const WizardState& wizard, ui::Label& southWarning);

    ui::Panel Panel101;
    ui::Edit Edit425{Panel101, "Edit425"};
    ui::Edit Edit430{Panel101, "Edit430"};
    ui::DateTimePicker DateTimePicker4{Panel101, "DateTimePicker4"};
    ui::DateTimePicker DateTimePicker5{Panel101, "DateTimePicker5"};
    ui::DateTimePicker DateTimePicker7{Panel101, "DateTimePicker7"};
    ui::CheckBox CheckBox478{Panel101, "CheckBox478"};
    ui::Edit Edit426{Panel101, "Edit426"};
    ui::Edit Edit431{Panel101, "Edit431"};
    ui::DateTimePicker DateTimePicker8{Panel101, "DateTimePicker8"};
    ui::DateTimePicker DateTimePicker9{Panel101, "DateTimePicker9"};
    ui::DateTimePicker DateTimePicker6{Panel101, "DateTimePicker6"};
    ui::CheckBox CheckBox479{Panel101, "CheckBox479"};
    ui::Edit Edit583{Panel101, "Edit583"};
    ui::Edit Edit584{Panel101, "Edit584"};
    ui::DateTimePicker DateTimePicker10{Panel101, "DateTimePicker10"};
    ui::DateTimePicker DateTimePicker11{Panel101, "DateTimePicker11"};
    ui::CheckBox CheckBox480{Panel101, "CheckBox480"};
    ui::Edit Edit427{Panel101, "Edit427"};
    ui::Edit Edit432{Panel101, "Edit432"};
    ui::DateTimePicker DateTimePicker12{Panel101, "DateTimePicker12"};
    ui::DateTimePicker DateTimePicker13{Panel101, "DateTimePicker13"};
    ui::DateTimePicker DateTimePicker14{Panel101, "DateTimePicker14"};
    ui::CheckBox CheckBox481{Panel101, "CheckBox481"};
    ui::Edit Edit428{Panel101, "Edit428"};
    ui::Edit Edit433{Panel101, "Edit433"};
    ui::DateTimePicker DateTimePicker15{Panel101, "DateTimePicker15"};
    ui::DateTimePicker DateTimePicker16{Panel101, "DateTimePicker16"};
    ui::DateTimePicker DateTimePicker17{Panel101, "DateTimePicker17"};
    ui::CheckBox CheckBox482{Panel101, "CheckBox482"};
    ui::Edit Edit586{Panel101, "Edit586"};
    ui::Edit Edit587{Panel101, "Edit587"};
    ui::DateTimePicker DateTimePicker18{Panel101, "DateTimePicker18"};
    ui::DateTimePicker DateTimePicker19{Panel101, "DateTimePicker19"};
    ui::CheckBox CheckBox483{Panel101, "CheckBox483"};
    ui::Edit Edit588{Panel101, "Edit588"};
    ui::Edit Edit589{Panel101, "Edit589"};
    ui::DateTimePicker DateTimePicker20{Panel101, "DateTimePicker20"};
    ui::DateTimePicker DateTimePicker21{Panel101, "DateTimePicker21"};
    ui::CheckBox CheckBox484{Panel101, "CheckBox484"};
    ui::Edit Edit429{Panel101, "Edit429"};
    ui::Edit Edit434{Panel101, "Edit434"};
    ui::DateTimePicker DateTimePicker22{Panel101, "DateTimePicker22"};
    ui::DateTimePicker DateTimePicker23{Panel101, "DateTimePicker23"};
    ui::CheckBox CheckBox485{Panel101, "CheckBox485"};
    ui::Edit Edit590{Panel101, "Edit590"};
    ui::Edit Edit591{Panel101, "Edit591"};
    ui::DateTimePicker DateTimePicker24{Panel101, "DateTimePicker24"};
    ui::DateTimePicker DateTimePicker25{Panel101, "DateTimePicker25"};
    ui::CheckBox CheckBox486{Panel101, "CheckBox486"};
    // East and South of the home, the church and the grave
    ui::Edit Edit336{Panel101, "Edit336"};
    ui::Edit Edit337{Panel101, "Edit337"};
    ui::Edit Edit585{Panel101, "Edit585"};
    ui::Edit Edit592{Panel101, "Edit592"};
    ui::Edit Edit593{Panel101, "Edit593"};
    ui::Edit Edit594{Panel101, "Edit594"};
    // the home East coordinate's warning
    ui::Label Label1530{Panel101, "Label1530"};
    // "Save" and "Cancel"
    ui::Button Button218{Panel101, "Button218"};
    ui::Button Button219{Panel101, "Button219"};

    void bind();
    /** An opened arrangement's coordinates, the legs' readings and times, and the legs filled: what its Save writes. */
    void load(data::Query& row);
    /** "Netstar Km": the tracker panel in front. */
    void Button217Click();
    /** The tracker panel's "Save": the ticked legs, the coordinates and the filled flags into the open arrangement. */
    void Button218Click();
    /** The tracker panel's "Cancel": hidden, nothing written. */
    void Button219Click();
    /** The home coordinates changed: "Not in SA !" for a whole degree outside 17 to 31. */
    void Edit336Change();
    void Edit337Change();

    /** A tracker row's controls, found once from the row table. */
    struct TrackerLine
    {
        ui::Edit *odometer1, *odometer2;
        ui::DateTimePicker *date, *left, *arrived;
        ui::CheckBox* filled;
        /** The date picker is this row's own, not an earlier row's. */
        bool ownDate;
    };
    std::vector<TrackerLine> trackerLines();

private:
    shell::TForm1& m_form;
    const WizardState& m_wizard;
    ui::Label& m_southWarning;
};

} // namespace funerals
