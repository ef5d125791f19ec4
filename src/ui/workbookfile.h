#pragma once
// A workbook handed to the operator: saved under its Windows name and opened
// with the workstation's program for it, where the operator reads, saves
// again or prints it.

#include <QString>

#include <functional>

namespace platform {
class Paths;
class Workbook;
} // namespace platform

namespace ui {

class Desktop;

/**
 * Saves the workbook (platform::FileError when it cannot be written) and
 * opens the file with its program. The shell's result is not the
 * workbook's: a file that is written stays written, opened or not.
 */
void SaveAndOpenWorkbook(Desktop& desktop, const platform::Paths& paths, const platform::Workbook& book,
                         const QString& windowsName);

/**
 * Fills the workbook, then saves and opens it under the name given at
 * that moment. A fill that fails still saves and opens what it filled,
 * so the operator keeps the work done; then its failure goes on (a
 * failure to save after it is not told: the first is the one that counts).
 */
void FillSaveAndOpenWorkbook(Desktop& desktop, const platform::Paths& paths, const platform::Workbook& book,
                             const std::function<QString()>& windowsName, const std::function<void()>& fill);

} // namespace ui
