#pragma once

#include <QString>

#include <functional>

namespace funerals {

enum class BenefitField;

/**
 * What the wizard's pages share, held by the arrangements screen and given
 * by reference to the pages that act on it: which arrangement is open, and
 * page 1's facts that the later pages price by, read through callbacks the
 * screen sets so that no page holds another page or the screen.
 */
struct WizardState
{
    /** The wizard holds a new arrangement (false: a stored one, or none yet). */
    bool NewFun = false;
    /** The `tranid` of the stored arrangement open in the wizard. */
    int FunSel = 0;
    /** Page 2 has been left at least once. */
    bool page2done = false;
    /** A stored arrangement is open: the side panels write to its row. */
    bool storedArrangementOpen() const { return !NewFun && FunSel > 0; }

    /** Page 1's plan `PolTipe`. */
    std::function<QString()> plan;
    /** Page 1's funeral type `FunTipe`. */
    std::function<QString()> funeralType;
    /** Page 1's arranging branch `FunBranch`. */
    std::function<QString()> arrangementBranch;
    /** Page 1's deceased's identity number `FunId`. */
    std::function<QString()> deceasedId;
    /** Page 1's package deal, chosen now or stored (PageOne::packageDeal). */
    std::function<bool()> packageDeal;
    /** Page 2's coffin: the option chosen, else the coffin (PageTwo::chosenCoffin); page 3 offers its units. */
    std::function<QString()> pageTwoCoffin;
    /** A plan benefit written into its box on page 2 or the transport page (page 1's own it writes itself). */
    std::function<void(BenefitField field, const QString& text)> writeBenefit;
    /** The transport page's vehicle type `VehTipe`. */
    std::function<QString()> vehicleType;
    /** The transport page's funeral vehicle `VehTipe` and its amount `VehCost` set, in that order. */
    std::function<void(const QString& type, const QString& amount)> chooseVehicle;
    /** The cremation page's fees emptied. */
    std::function<void()> clearCremationFees;
    /** Page 3 totalled again from the earlier pages (page 2's Next). */
    std::function<void()> retotal;
};

} // namespace funerals
