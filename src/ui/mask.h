#pragma once

#include <QString>

/**
 * The literal masks of the masked edit: "9" is a place for an optional digit,
 * every other character is fixed ("R999.99", "99", "R 999.99"). An empty
 * mask masks nothing.
 */
namespace ui::mask {

/**
 * The text a masked box holds once t is typed into it (or set from code):
 * the mask with each place blank, then t's characters taken left to right:
 * a digit or a blank fills the next place (fixed characters are stepped
 * over), a fixed character of the mask moves on to just after its next
 * occurrence (so "65." leaves the third rand place of "R999.99" blank and
 * goes on with the cents), anything else is dropped, and what does not fit
 * is dropped. A t without a digit gives "" (the box is empty), and so does
 * an empty mask give t itself.
 */
QString fit(const QString& mask, const QString& t);

/**
 * What a masked text yields: the characters in its places without the fixed
 * characters, the empty places at the end dropped and those inside kept as
 * blanks ("R65 .00" yields "65 00", "R65 .  " yields "65"). An empty mask
 * yields the text.
 */
QString yield(const QString& mask, const QString& text);

/** The mask with places set into its places in order, blanks for those places does not reach. */
QString withPlaces(const QString& mask, const QString& places);

} // namespace ui::mask
