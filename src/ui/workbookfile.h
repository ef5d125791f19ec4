#pragma once
// A workbook handed to the operator: saved under its Windows name and opened
// with the workstation's program for it, where the operator reads, saves
// again or prints it.

#include <QString>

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

} // namespace ui
