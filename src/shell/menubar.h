#pragma once

#include "shell/edition.h"
#include "ui/controls.h"

#include <QString>

#include <array>
#include <span>

namespace platform {
class EditionSettings;
}

namespace shell {

class TForm1;
class WelcomePanel;

/**
 * The main menu `MainMenu1`, its items made from a table of rows the
 * composition root gives it (program::MenuItems), each with the item's login
 * rule (shown or enabled by rights, the operator's branch, the operator lists
 * of the edition settings or the database) and its cut in the reduced
 * editions. Items are found on the form by name
 * (`form.get<ui::MenuItem>("ripAuth1")`).
 */
class MenuBar
{
public:
    /** What an item's rule looks at. */
    enum class When {
        Always,        ///< no rule: left as made
        AnyRight,      ///< any of the positions is granted
        Branch,        ///< UserBranch is one of the names (exact)
        BranchOrRnl,   ///< as Branch, or the edition of "C:\RNL"
        BranchNoCase,  ///< UserBranch upper-cased equals the one name
        LoginInList,   ///< the typed login name is in the list, without regard to case
        LoginInListOr, ///< as LoginInList, of the fallback list while the list is empty
        NameInList,    ///< UserName is in the list, exactly
        Database,      ///< the database chosen at login is the one name
    };

    /** One condition. */
    struct Condition
    {
        When when = When::Always;
        std::array<int, 5> rights{};    ///< AnyRight: positions, 0 = unused
        std::array<const char*, 2> names{}; ///< Branch*, Database: names, null = unused
        int list = -1;                  ///< *InList: a platform::EditionKey
        int fallback = -1;              ///< LoginInListOr: the platform::EditionKey of an empty list
    };

    /** How the reduced editions treat an item. */
    enum class Cut {
        Keep,      ///< left as the login rules leave it
        Hide,      ///< hidden
        KdvShows,  ///< hidden, but shown in the edition of "C:\KDV" whatever the rules
    };

    /** One menu item: its place in the tree, caption, start state and rules. */
    struct Entry
    {
        const char* parent; ///< name of the parent item; null for the nine menus
        const char* name;
        const char* caption;
        Condition show;     ///< visible = the condition holds
        Condition enable;   ///< enabled = the condition holds
        Cut cut = Cut::Keep;
        bool hiddenAtStart = false;
        bool checkedAtStart = false;
    };

    /** Everything login's rules look at. */
    struct Context
    {
        QString loginName;   ///< as typed on the login panel
        QString userName;    ///< `UserName`
        QString userBranch;  ///< `UserBranch`
        QString secureString;
        QString databaseName; ///< `databasename`
        shell::Edition edition = shell::Edition::Default;
        const platform::EditionSettings* settings = nullptr;
    };

    /** Makes the items of the rows, in their order; the rows outlive the menu. */
    MenuBar(ui::Form& form, std::span<const Entry> items);

    /** Every item in menu order, parents before their items. */
    std::span<const Entry> table() const { return m_items; }

    /** Whether a condition holds for the operator. */
    static bool holds(const Condition& c, const Context& ctx);

    /**
     * Whether the item's show rule holds for the operator: what the screen
     * an item opens tests again, so that it opens for no one the menu hides
     * it from. Throws std::logic_error for a name the table has not.
     */
    bool shows(const char* name, const Context& ctx) const;

    /**
     * Shows, hides, enables and disables every item by its rule for the
     * operator who logs in. One operator per run: nothing re-applies them.
     */
    void applyLoginRules(const Context& ctx);

    /**
     * The reduced editions' cut, the last step of every press of login's
     * "Enter" (a refused one too): hides the items and Welcome buttons that
     * these editions leave out and shows "Members" only to support operators.
     * Does nothing in the other editions.
     */
    void applyReducedEdition(const Context& ctx, WelcomePanel& welcome);

    /** An item by name; throws when there is none. */
    ui::MenuItem& item(const char* name) const;

    ui::MainMenu MainMenu1;

private:
    ui::Form& m_form;
    std::span<const Entry> m_items;
};

/** The rules' context of the operator logged in on the main window (the login name as typed on the login panel). */
MenuBar::Context LoggedInContext(const TForm1& form);

} // namespace shell
