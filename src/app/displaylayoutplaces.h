#pragma once
// How the enlarged layouts place the controls inside the screens: from each
// screen's design, for the enlarged screen area. Shared by the tables.

#include "app/displaylayout.h"

#include <QHash>
#include <QRect>

#include <optional>

namespace app::displaylayout {

/** The geometry that fixed entries give one control; what they leave keeps its design value. */
struct Given
{
    std::optional<int> left, top, width, height;
};
/** By control name in lower case, as the window finds names. */
using GivenPlaces = QHash<QString, Given>;

/** The geometry each control's entries set, the later winning. */
GivenPlaces givenPlaces(std::span<const Entry> entries);

/** What the fixed entries of the two classes give, which the places made from the design keep. */
struct Fixed
{
    GivenPlaces standard, wide;                    ///< outside the differences: silent properties keep their design value
    GivenPlaces standardDifferences, wideDifferences; ///< the differences: silent properties are placed like the rest
    std::span<const char* const> designPlaceInOneClass; ///< placed apart by one class, at their design place in the other
};

/**
 * Places the controls inside the full-screen panels (for the screen area
 * PlacedWidth x PlacedHeight) and the dialogs (for their given size), from
 * their design: every edge moves with its container's growth, so controls
 * apart in the design stay apart; controls of one line keep their height;
 * containers place their own controls for the size they get (for the
 * standard layout's, which the wide layout's places hold). Appends an entry
 * for each value that changes and that no fixed entry gives.
 */
void placeScreens(const ui::Form& form, const Fixed& fixed, Table& t);

/**
 * The member screen's edit boxes, date pickers and drop-down lists of the
 * font step get a height of 21 and a limit of 21, so that the larger font
 * does not make them taller.
 */
void limitBoxes(const ui::Form& form, Table& t);

/** Shows each frame shape at 2, 2 of its panel, 4 pixels narrower and lower than the panel as the table leaves it. */
void placeFrames(const ui::Form& form, Table& t);

} // namespace app::displaylayout
