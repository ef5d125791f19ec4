#pragma once

#include "ui/controls.h"

namespace data {
class Connection;
}
namespace shell {
struct LoginState;
}
namespace platform {
class Clock;
}

namespace members {

/**
 * The identity number check of the member details: leaving `Id` shows the
 * age in `MemAge` when the number passes, or the panel `IdErr` each time it
 * does not, a number kept with "Ok" included. The number stays as typed
 * either way.
 */
class MemberIdCheck
{
public:
    /** parent: the member screen's panel; id, memAge: its `Id` and `MemAge` boxes. */
    MemberIdCheck(ui::Control& parent, shell::LoginState& login, platform::Clock& clock, ui::Edit& id,
                  ui::Edit& memAge);

    ui::Panel IdErr;
    ui::Label IdErrLabel1{IdErr, QStringLiteral("IdErrLabel1")};
    ui::Label IdErrLabel2{IdErr, QStringLiteral("IdErrLabel2")};
    ui::Label IdErrLabel3{IdErr, QStringLiteral("IdErrLabel3")};
    ui::Button IdErrOk{IdErr, QStringLiteral("IdErrOk")};
    ui::Button IdErrCan{IdErr, QStringLiteral("IdErrCan")};

    /** `OnExit` of `Id`. */
    void IdExit();
    /** "Ok": hides the panel, focus back into `Id`; the number is kept. */
    void IdErrOkClick();
    /** "Cancel": the same, so that the operator changes the number. */
    void IdErrCanClick();
    /** Another member is shown: the panel, about the member before, goes. */
    void anotherMemberShown();

private:
    shell::LoginState& m_login;
    platform::Clock& m_clock;
    ui::Edit& m_id;
    ui::Edit& m_memAge;
};

/** The controls of the new-member form that its identity number check reads and writes. */
struct NewMemberIdControls
{
    ui::MaskEdit& NId;      ///< the number: 0 to 13 digits (its value())
    ui::DateTimePicker& DOB;
    ui::Edit& NewMemAge;
    ui::Edit& NMemNo;       ///< the new policy's number, "Auto Allocate" until it has one
    ui::Label& Label2753;   ///< the form's mode: "New Member" or the re-join heading
};

/**
 * The identity number check of the new-member form `PanNewMem`: the check
 * digit (`NewMemIdErr`), the date of birth and age, and the search for the
 * number on another policy, dependant or queued application (`IDUsed`).
 */
class NewMemberIdCheck
{
public:
    /** parent: `PanNewMem`. */
    NewMemberIdCheck(ui::Control& parent, data::Connection& db, shell::LoginState& login, platform::Clock& clock,
                     NewMemberIdControls controls);

    ui::Panel NewMemIdErr;
    ui::Label NewMemIdErrLabel1{NewMemIdErr, QStringLiteral("NewMemIdErrLabel1")};
    ui::Label NewMemIdErrLabel2{NewMemIdErr, QStringLiteral("NewMemIdErrLabel2")};
    ui::Label NewMemIdErrLabel3{NewMemIdErr, QStringLiteral("NewMemIdErrLabel3")};
    ui::Button NewMemIdErrOk{NewMemIdErr, QStringLiteral("NewMemIdErrOk")};
    ui::Panel IDUsed;
    ui::Label IDUsedLabel1{IDUsed, QStringLiteral("IDUsedLabel1")};
    ui::Label IDUsedLabel2{IDUsed, QStringLiteral("IDUsedLabel2")};
    ui::Label IDUsedLabel3{IDUsed, QStringLiteral("IDUsedLabel3")};
    ui::Label Label2907{IDUsed, QStringLiteral("Label2907")};
    ui::Button IdUsedOk{IDUsed, QStringLiteral("IdUsedOk")};

    /** While a branch application is being completed the queue is not searched. */
    bool addingfrombranch = false;

    /** `OnExit` of `NId`. */
    void NIdExit();
    void NewMemIdErrOkClick();
    void IdUsedOkClick();

    /**
     * Whether the new policy save may take the number: 13 digits with a
     * right check digit. The panel says "You may not continue without a
     * valid ID Nr": a wrong number is refused by the save, not only shown.
     */
    static bool acceptable(const QString& id);

private:
    data::Connection& m_db;
    shell::LoginState& m_login;
    platform::Clock& m_clock;
    NewMemberIdControls m_c;
};

} // namespace members
