#pragma once

#include "members/idcheckpanels.h"
#include "ui/controls.h"

#include <memory>
#include <vector>

namespace data {
class Connection;
}
namespace app {
struct LoginState;
}
namespace platform {
class Clock;
class EditionSettings;
}

namespace members {

/**
 * The new-member form `PanNewMem` on the member screen, hidden until
 * Members > New or a queued branch application opens it. Login fills its
 * lists; leaving the identity number box runs the number check.
 */
class NewMemberForm
{
public:
    /** parent: the member screen's panel `Members`; settings: the installation's, for the town table. */
    NewMemberForm(ui::Control& parent, data::Connection& db, app::LoginState& login, platform::Clock& clock,
                  const platform::EditionSettings& settings);

    ui::Panel PanNewMem;
    /** The form's mode: "New Member", or "ReJoin " and a former member's number. */
    ui::Label Label2753{PanNewMem, QStringLiteral("Label2753")};
    /** The new policy's number: "Auto Allocate" until the operator types one. */
    ui::Edit NMemNo{PanNewMem, QStringLiteral("NMemNo")};
    ui::Edit NId{PanNewMem, QStringLiteral("NId")};
    ui::DateTimePicker DOB{PanNewMem, QStringLiteral("DOB")};
    ui::Edit NewMemAge{PanNewMem, QStringLiteral("NewMemAge")};
    ui::ComboBox NComp{PanNewMem, QStringLiteral("NComp")};
    ui::ComboBox NPol{PanNewMem, QStringLiteral("NPol")};
    ui::ComboBox NMarried{PanNewMem, QStringLiteral("NMarried")};
    ui::ComboBox NLang{PanNewMem, QStringLiteral("NLang")};
    ui::ComboBox Recrui{PanNewMem, QStringLiteral("Recrui")};
    ui::ComboBox NewBranch{PanNewMem, QStringLiteral("NewBranch")};
    ui::ComboBox NBetmet{PanNewMem, QStringLiteral("NBetmet")};
    /** The postal address's town (code group 41, any town may be typed) and its postal code. */
    ui::ComboBox npadd3{PanNewMem, QStringLiteral("npadd3")};
    ui::Edit NPAddCode{PanNewMem, QStringLiteral("NPAddCode")};
    // The save's messages.
    ui::Panel MemNrWrong{PanNewMem, QStringLiteral("MemNrWrong")};
    ui::Panel JoinDateWrong{PanNewMem, QStringLiteral("JoinDateWrong")};
    /** The identity number check of `NId` and its panels `NewMemIdErr` and `IDUsed`. */
    NewMemberIdCheck IdCheck;

    /** A town chosen or typed in `npadd3`: a town of the installation's table puts its code into `NPAddCode`. */
    void npadd3Change();

private:
    void place();
    void caption(const char* text, ui::Control& box);

    // The plain captions beside the boxes; destroyed before the panel that holds them.
    std::vector<std::unique_ptr<ui::Label>> m_captions;
    app::LoginState& m_login;
    const platform::EditionSettings& m_settings;
};

} // namespace members
