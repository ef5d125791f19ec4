#pragma once

#include "shell/menubar.h"

#include <span>

namespace program {

/**
 * The main menu's items, in menu order, parents before their items: each
 * item's place, caption, login rules and cut in the reduced editions. An item
 * of a new screen is one row here; the screen binds its click (the window
 * does, for a screen made before the menu).
 */
std::span<const shell::MenuBar::Entry> MenuItems();

} // namespace program
