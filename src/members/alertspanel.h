#pragma once

#include "shell/toplevelpanels.h"
#include "ui/controls.h"

#include <array>

namespace shell {
class TForm1;
}

namespace members {

class MemberScreen;

/**
 * The member alerts dialog `Alert` (Tasks > "Branch Alert", right 11): nine
 * check boxes, one per alert of the member shown. "Save" stores them as the
 * nine "Y"/"N" letters of `newprelidno`, shows or hides the member screen's
 * alert labels at once, writes an audit row and stamps or clears the date
 * of each of the first seven alerts that changed since the dialog opened
 * (`Label1995`). "History" lists the member's earlier saves. Right 127
 * "Other Alerts" is needed to change four of the boxes. The dialog belongs
 * to the member it was opened for: after a lookup of another member Save
 * stores nothing and says so. Made by the main window after the menu.
 */
class AlertsPanel
{
public:
    AlertsPanel(shell::TForm1& form, MemberScreen& screen);

    shell::DialogPanel Alert;
    ui::CheckBox CheckPost{Alert, "CheckPost"};
    ui::CheckBox CheckID{Alert, "CheckID"};
    ui::CheckBox CheckCell{Alert, "CheckCell"};
    ui::CheckBox CheckHome{Alert, "CheckHome"};
    ui::CheckBox CheckBox18{Alert, "CheckBox18"};
    ui::CheckBox CheckBox19{Alert, "CheckBox19"};
    ui::CheckBox CheckBox20{Alert, "CheckBox20"};
    ui::CheckBox CheckBox546{Alert, "CheckBox546"};
    ui::CheckBox CheckBox586{Alert, "CheckBox586"};
    /** The opening state: "1" where the alert was set when the dialog opened, "0" where not (hidden). */
    ui::Label Label1995{Alert, "Label1995"};
    // "Save", "Cancel", "History"
    ui::Button AlertOk{Alert, "AlertOk"};
    ui::Button AlertCancel{Alert, "AlertCancel"};
    ui::Button AlHist{Alert, "AlHist"};
    /** The history box: "Alert History", the saves in `stg6`, its "Close". */
    ui::Panel Panel33{Alert, "Panel33"};
    ui::Label HistoryCaption{Panel33, {}};
    ui::StringGrid stg6{Panel33, "stg6"};
    ui::Button AlClose{Panel33, "AlClose"};

    /** Tasks > "Branch Alert": the boxes as the member screen shows the alerts, then the dialog in front. */
    void AlertsClick();
    /** "Save": stores the alerts of the member shown. */
    void AlertOkClick();
    /** "Cancel": hides the dialog; nothing is stored. */
    void AlertCancelClick();
    /** "History": the member's earlier saves, one a row. */
    void AlHistClick();
    /** "Close" of the history box. */
    void AlCloseClick();

    /** Box k (1 to 9) in the order of the flags text. */
    ui::CheckBox& box(int k) { return *m_boxes.at(k - 1); }

private:
    void place();
    /** The member screen's label of alert k (1 to 9). */
    ui::Label& label(int k);

    shell::TForm1& m_form;
    MemberScreen& m_screen;
    std::array<ui::CheckBox*, 9> m_boxes;
    /** The policy row (`cmemb`) and member number shown when the dialog opened. */
    QString m_openedFor, m_openedForNumber;
};

} // namespace members
