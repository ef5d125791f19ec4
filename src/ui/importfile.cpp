/*
 * Fills an import box from the open-file chooser, mapping the starting folder to a local path and
 * the choice back to a Windows one.
 */
#include "ui/importfile.h"

#include "platform/paths.h"
#include "ui/controls.h"
#include "ui/desktop.h"

namespace ui {

void ChooseImportFile(Desktop& desktop, const platform::Paths& paths, Edit& box)
{
    const std::optional<QString> chosen =
        desktop.openFile(QStringLiteral("Open"), QString(), paths.toLocal(QStringLiteral("c:\\")));
    if (chosen)
        box.setText(paths.toWindows(*chosen));
}

} // namespace ui
