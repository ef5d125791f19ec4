#pragma once

#include <thread>

namespace gui {

/**
 * The font library's set-up, started on a thread of its own as soon as the
 * application exists: the first measure of a text reads the font
 * configuration and fills the toolkit's font database (about 9 ms here),
 * which the model of the screens does not need, so the two go side by side.
 * The font database is safe to use from any thread. wait() (or the
 * destructor) joins it; call it before the first widget is made, so that
 * no widget is built while the thread still runs.
 */
class FontSetUp
{
public:
    FontSetUp();
    ~FontSetUp() { wait(); }
    FontSetUp(const FontSetUp&) = delete;
    FontSetUp& operator=(const FontSetUp&) = delete;

    void wait();

private:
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
