#pragma once

namespace app {

/**
 * The application's screen object: the display's own pixels per inch, as the
 * system reports it when the program starts, and the application-wide value
 * that windows are scaled against. The main window's creation sets the
 * application value to 120 before the signature window is made; it stays so
 * for the whole run. Qt does the real scaling of windows and fonts; this
 * object keeps the numbers that the layout and the login's diagnostic box
 * read.
 *
 * One instance per program, made before any window (see program::Program).
 */
class TAppScreen
{
public:
    /** The screen of a display whose own value is displayPixelsPerInch; the application value starts equal to it. */
    explicit TAppScreen(int displayPixelsPerInch = 96);

    /** The application-wide pixels per inch, as last set. */
    int PixelsPerInch() const { return m_FPixelsPerInch; }
    /** Sets the application-wide pixels per inch. */
    void setPixelsPerInch(int value) { m_FPixelsPerInch = value; }

    /** The display's own pixels per inch, which fonts convert points and pixels by. */
    int displayPixelsPerInch() const { return m_displayPixelsPerInch; }

    /** The height in pixels of the main window's font in its design. */
    static constexpr int MainFontHeight = 11;

    /**
     * The main window's font size in points ("F"): its 11-pixel height at the
     * display's own value, 8 at 96, 7 at 120, 6 at 144.
     */
    int mainFontSize() const { return fontPoints(MainFontHeight, m_displayPixelsPerInch); }

    /** A font's size in points from its height in pixels at ppi: height x 72 / ppi, halves away from zero. */
    static int fontPoints(int heightPixels, int ppi);
    /** A font's height in pixels from its size in points at ppi: points x ppi / 72, halves away from zero. */
    static int fontHeight(int points, int ppi);

private:
    int m_FPixelsPerInch;
    int m_displayPixelsPerInch;
};

} // namespace app
