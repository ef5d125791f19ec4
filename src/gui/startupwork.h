#pragma once

#include <QFont>

#include <future>
#include <optional>
#include <thread>

namespace gui {

/**
 * The font library's set-up on a thread of its own, from the program's first
 * line: the font configuration is read (about 7 ms here, which the toolkit
 * would spend at the first measure of a text) while the application starts;
 * once applicationStarted() gives it the application's font, the toolkit's
 * font database is filled and that font's face found (the font database is
 * safe to use from any thread, so widgets may be made meanwhile: one that
 * needs a font waits for it). wait() (or the destructor) joins it.
 */
class FontSetUp
{
public:
    FontSetUp();
    ~FontSetUp();
    FontSetUp(const FontSetUp&) = delete;
    FontSetUp& operator=(const FontSetUp&) = delete;

    /** Once the application exists: the toolkit's part may start. */
    void applicationStarted();
    void wait();

private:
    std::promise<std::optional<QFont>> m_font;
    bool m_told = false;
    std::thread m_thread;
};

/**
 * Gives the style's group box frame picture to the pixmap cache before the
 * first paint, read as the PNG it is. Left to the style, its load by file
 * name asks every image format plug-in whether it reads PNG, which opens
 * all nine of them and their libraries before the login window is drawn.
 * Should the toolkit name its cache entry otherwise, the style loads the
 * picture itself as before: only the time is lost.
 */
void preloadStylePictures();

} // namespace gui
