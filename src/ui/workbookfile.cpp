#include "ui/workbookfile.h"

#include "platform/paths.h"
#include "platform/workbook.h"
#include "ui/desktop.h"

namespace ui {

void SaveAndOpenWorkbook(Desktop& desktop, const platform::Paths& paths, const platform::Workbook& book,
                         const QString& windowsName)
{
    book.save(paths, windowsName);
    try {
        desktop.openWithProgram(paths.toLocal(windowsName));
    } catch (const std::exception&) {
        // The workbook is saved where the operator finds it.
    }
}

} // namespace ui
