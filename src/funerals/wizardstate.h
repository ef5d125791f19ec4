#pragma once

#include <QString>

#include <functional>

namespace funerals {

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

    /** Page 1's plan `PolTipe`. */
    std::function<QString()> plan;
    /** Page 1's funeral type `FunTipe`. */
    std::function<QString()> funeralType;
    /** Page 1's arranging branch `FunBranch`. */
    std::function<QString()> arrangementBranch;
    /** Page 1's package deal, chosen now or stored (PageOne::packageDeal). */
    std::function<bool()> packageDeal;
    /** The coffin whose units page 3 offers (ArrangementsScreen::arrangementCoffin). */
    std::function<QString()> arrangementCoffin;
    /** Page 3 totalled again from the earlier pages (page 2's Next). */
    std::function<void()> retotal;
};

} // namespace funerals
