#pragma once

namespace platform {
class Paths;
}

namespace ui {

class Desktop;
class Edit;

/**
 * The "?" of an import panel: the open-file chooser, starting in "c:\"; the
 * file chosen goes into the box as its Windows name, and the box keeps its
 * text when the chooser is cancelled.
 */
void ChooseImportFile(ui::Desktop& desktop, const platform::Paths& paths, ui::Edit& box);

} // namespace ui
