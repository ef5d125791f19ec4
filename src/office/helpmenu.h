#pragma once

#include "shell/toplevelpanels.h"
#include "ui/controls.h"

#include <QString>
#include <QStringList>

namespace shell {
class TForm1;
}

namespace office {

/**
 * Opens the user manual of a topic ("claims", "security", ...): the newest
 * `usermanual` row of the topic (by `uploaddate`, then `tranid`) gives the
 * version and, when this workstation has no file of that version yet in
 * the program folder ("manual-" topic "-" version ".pdf"), the bytes
 * written there; the file then goes to the desktop's opener. A version that
 * is not a plain name opens nothing. With showWait the wait panel stands in
 * front while the bytes are fetched.
 */
void OpenUserManual(shell::TForm1& form, const QString& topic, bool showWait);

/** The program's release history, one list line a line, newest release first. */
const QStringList& VersionHistoryLines();

/**
 * The Help menu's own items: the user manuals, the latest alarm codes of the
 * four branches (`alarmcode`) and the version history (`Verpan`).
 */
class HelpMenu
{
public:
    explicit HelpMenu(shell::TForm1& form);

private:
    shell::TForm1& m_form;

public:
    // "User Manual": one topic each.
    void Claims2Click();
    void Funerals2Click();
    void Keys2Click();
    void Members1Click();
    void Security2Click();
    void Stock2Click();
    void askDiary1Click();
    void ombStone1Click();
    void Vehicle2Click();

    shell::DialogPanel alarmcode;
    ui::Label AlarmHeading; ///< "Alarm Codes"
    ui::Label LastCaption;  ///< "Last"
    ui::Label PrevCaption;  ///< "Prev"
    ui::Label KorvashCaption, DravellCaption, SaltreyCaption, BrimhollowCaption;
    /** Each branch's newest code, six blanks and the one before. */
    ui::Label KorvashCodes, DravellCodes, SaltreyCodes, BrimhollowCodes;
    ui::Button Button508; ///< "Close"

    /** Help > "Alarm Codes": only for the operators of `AlarmCodeOperators`. */
    void AlarmCodes1Click();
    void Button508Click();

    shell::DialogPanel Verpan;
    ui::Label VerHeading; ///< "Version Information"
    ui::ListBox VerList;
    ui::Button Button19; ///< "Close"

    /** Help > "Version Information": the audit row, then the history listed anew. */
    void VersionInformation1Click();
    void Button19Click();
};

} // namespace office
