#pragma once

#include <QString>

namespace gui {

/**
 * The Welcome buttons' glyphs as the program folder holds them: small
 * bitmaps of our own, a coloured shape with a letter each. Drawing text
 * needs a QGuiApplication.
 */
namespace glyphset {

/**
 * Writes every glyph into the folder (made when missing), with the program
 * folder's other pictures: "DECEASED.BMP" and "cANCELLED.BMP" for the
 * dependants grid, the slip's logo "tarvik.BMP", the claim documents' logo
 * "logo1.bmp", the letters' logo "test15.BMP" and the "Quorel Amend"
 * heading "quorel1.bmp", the membership cards' "card1.BMP", "card2.BMP"
 * and "logo.bmp", the body tag's "body.BMP", the cancelled receipt mark
 * "canrec.BMP" and the editions' logos ("tarvik-hands.bmp", "m.bmp",
 * "KDV.bmp"). Existing files are replaced. Throws std::runtime_error when one cannot be written.
 */
void write(const QString& folder);

/** What writeMissing did: the files made, and those left as they were. */
struct Written
{
    int made = 0;
    int kept = 0;
};

/**
 * The same files of write() and, when logoFolder is not empty, of
 * writeDocumentLogo(), but only those missing: a file there (a site's own
 * logo) is left as it is.
 */
Written writeMissing(const QString& folder, const QString& logoFolder = {});

/**
 * Writes the logo of the signed new-member application, "logo1.bmp", and
 * the insurer's logo of its claim form, "tarvik-blue.bmp", into the folder
 * (made when missing; "c:\dorsql6\" of the drive root), replacing those
 * there. Throws std::runtime_error when it cannot be written.
 */
void writeDocumentLogo(const QString& folder);

} // namespace glyphset
} // namespace gui
