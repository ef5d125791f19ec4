#pragma once

#include "members/memberrecords.h"
#include "shell/toplevelpanels.h"
#include "ui/controls.h"

#include <array>
#include <memory>
#include <vector>

namespace shell {
class TForm1;
}

namespace members {

class MemberScreen;

/**
 * The additionals dialog `Addpoly` (menu Members > "Additionals"): the
 * additional policies of the member shown, in the ten slots of its
 * `extrapol` row; "Add Policy" puts a policy into the first free slot and
 * each slot's "Remove" takes it out, moving the later slots down. The
 * member screen's Home tab shows the same slots; every add and removal
 * updates both and the "Total Premium" box. Operators need right 44
 * "Update Additionals".
 */
class AdditionalPolicies
{
public:
    AdditionalPolicies(shell::TForm1& form, MemberScreen& screen);
    ~AdditionalPolicies();

    shell::DialogPanel Addpoly;
    ui::Label PolicyNrHeading{Addpoly, {}};
    ui::Label PremieHeading{Addpoly, {}};
    // "Add Policy", "&Close"
    ui::Button AddAdd{Addpoly, QStringLiteral("AddAdd")};
    ui::Button CloseAdd{Addpoly, QStringLiteral("CloseAdd")};
    // "Add Additional / Extra Policy"
    ui::Panel AddPolNow{Addpoly, QStringLiteral("AddPolNow")};
    ui::Label PolToAddLabel{AddPolNow, {}};
    ui::Edit PolToAdd{AddPolNow, QStringLiteral("PolToAdd")};
    // "No such policy ?" or "Policy allready added !"
    ui::Label Label431{AddPolNow, QStringLiteral("Label431")};
    ui::Button AddAddPolNow{AddPolNow, QStringLiteral("AddAddPolNow")};
    ui::Button CancAddPol{AddPolNow, QStringLiteral("CancAddPol")};

    /** One slot: its two labels on the member screen, its two on the panel, its "Remove" button. */
    struct Slot
    {
        ui::Label* number;
        ui::Label* premium;
        ui::Label* panelNumber;
        ui::Label* panelPremium;
        ui::Button* remove;
    };
    /** Slot k, 1 to 10. */
    const Slot& slot(int k) const { return m_slots.at(k - 1); }

    /** Members > "Additionals": copies the shown slots onto the panel and opens it. */
    void Additionals1Click();
    /** "Add Policy": opens the number box. */
    void AddAddClick();
    /** "Cancel": closes the number box. */
    void CancAddPolClick();
    /** "Add": puts the policy typed into the first free slot, or says why not in `Label431`. */
    void AddAddPolNowClick();
    /** Every "Remove": empties the sender's slot and moves the later slots down. */
    void RemAdd1Click(ui::Control& sender);
    /** "&Close": closes the panel and sets the extra-policy total `Label1250`. */
    void CloseAddClick();

private:
    bool allowed();
    void place();
    bool shown(const Slot& s) const { return s.number->visible(); }
    void showSlot(const Slot& s, const QString& number, const QString& premium);
    void hideSlot(const Slot& s);
    void showHeadings(bool show);
    int shownPremiums() const;
    void totalPremium();

    shell::TForm1& m_form;
    MemberScreen& m_screen;
    MemberRecords m_records;
    // The panel's slot controls, made from the table of names; destroyed before the panel.
    std::vector<std::unique_ptr<ui::Control>> m_owned;
    std::array<Slot, 10> m_slots{};
};

} // namespace members
