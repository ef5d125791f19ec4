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

void FillSaveAndOpenWorkbook(Desktop& desktop, const platform::Paths& paths, const platform::Workbook& book,
                             const std::function<QString()>& windowsName, const std::function<void()>& fill)
{
    try {
        fill();
    } catch (...) {
        try {
            SaveAndOpenWorkbook(desktop, paths, book, windowsName());
        } catch (const std::exception&) {
            // The fill's failure is the one the operator is told.
        }
        throw;
    }
    SaveAndOpenWorkbook(desktop, paths, book, windowsName());
}

} // namespace ui
