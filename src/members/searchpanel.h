#pragma once

#include "ui/controls.h"

#include <functional>

namespace data {
class Connection;
}
namespace shell {
struct CurrentMember;
struct LoginState;
}

namespace members {


/**
 * The member search `SearchPan` ("Search for members") on the member screen:
 * by identity number, surname and initials, bank account, salary number or
 * member number. Picking a policy row loads that policy by its row id and
 * leaves its number in the member box, so that later reloads by the box
 * load the same member.
 */
class SearchPanel
{
public:
    /**
     * parent: the member screen's panel; editFind: its member box; lookup:
     * the member lookup (true: load the row `cmemb`, false: by the box).
     */
    SearchPanel(ui::Control& parent, data::Connection& db, shell::LoginState& login, shell::CurrentMember& member,
                ui::Edit& editFind, std::function<void(bool fromSearch)> lookup);

    ui::Panel SearchPan;
    ui::Label SearchIdLabel{SearchPan, QStringLiteral("SearchIdLabel")};
    ui::Edit SearchId{SearchPan, QStringLiteral("SearchId")};
    ui::Label SearchSurLabel{SearchPan, QStringLiteral("SearchSurLabel")};
    ui::Edit SearchSur{SearchPan, QStringLiteral("SearchSur")};
    ui::Edit SearchIni{SearchPan, QStringLiteral("SearchIni")};
    ui::Label SearchBankLabel{SearchPan, QStringLiteral("SearchBankLabel")};
    ui::Edit SearchBank{SearchPan, QStringLiteral("SearchBank")};
    ui::Label SearchSalLabel{SearchPan, QStringLiteral("SearchSalLabel")};
    ui::Edit SearchSal{SearchPan, QStringLiteral("SearchSal")};
    ui::Label SearchMemnoLabel{SearchPan, QStringLiteral("SearchMemnoLabel")};
    ui::Edit SearchMemno{SearchPan, QStringLiteral("SearchMemno")};
    ui::Button SearchNow{SearchPan, QStringLiteral("SearchNow")};
    ui::Button CloseSearch{SearchPan, QStringLiteral("CloseSearch")};
    ui::StringGrid SearchGrid{SearchPan, QStringLiteral("SearchGrid")};

    /** `SearchMem`: opens the panel with the identity, surname, initials and member boxes empty. */
    void SearchMemClick();
    /** "Search": fills the grid. */
    void SearchNowClick();
    /** A pick in the grid: a policy row loads by row id; a dependant row by its member number. */
    void SearchGridSelectCell(int col, int row);
    /** "Close": hides the panel. */
    void CloseSearchClick();

private:
    void place();
    void touch();
    void clearGrid();

    data::Connection& m_db;
    shell::LoginState& m_login;
    shell::CurrentMember& m_member;
    ui::Edit& m_editFind;
    std::function<void(bool)> m_lookup;
};

} // namespace members
