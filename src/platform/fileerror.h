#pragma once

#include <QString>

#include <stdexcept>

namespace platform {

/**
 * A file operation that failed: a settings file that cannot be read, a report
 * that cannot be written, a folder that cannot be made. The event dispatcher
 * shows its message as the standard error message and ends the action, as it
 * does for a failing statement. The message names the file by its Windows
 * name, the form the operator knows ("c:\reports\x.csv").
 */
class FileError : public std::runtime_error
{
public:
    /**
     * A failure of action ("Cannot read file") on the file whose Windows name
     * is windowsName; detail, when given, is the system's reason.
     */
    FileError(const QString& windowsName, const QString& action, const QString& detail = {});

    /** The Windows name of the file or folder. */
    const QString& fileName() const { return m_fileName; }

private:
    QString m_fileName;
};

} // namespace platform
