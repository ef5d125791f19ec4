#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

/** The user's temporary folder (TMPDIR, else the system's), absolute, without a trailing slash. */
QString UserTempFolder();

/**
 * A new file of its own in the local folder, as the Windows temporary-file
 * service names one: prefix, four hexadecimal digits, ".tmp", then suffix
 * ("tmp1A2F.tmp.pdf"). The file is created only when no file of that name
 * exists (never over another file or through a link), readable by its owner
 * alone, and holds the bytes; it stays when the program ends. Returns its
 * local path. A folder where no name is free, or a file that cannot be
 * written, throws FileError (what was written of it is removed).
 */
QString WriteNewTempFile(const QString& folder, const QString& prefix, const QString& suffix, const QByteArray& bytes);

/** The same, trying the numbers from firstNumber (0 to 0xFFFF) upward, then from 0. */
QString WriteNewTempFile(const QString& folder, const QString& prefix, const QString& suffix, const QByteArray& bytes,
                         int firstNumber);

} // namespace platform
