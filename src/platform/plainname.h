#pragma once

#include <QString>

namespace platform {

/**
 * Whether name is a plain name for a file or folder: not empty, not "." or
 * "..", no "/", "\" or control character. A plain name cannot lead out of
 * the folder it is put in, on the disk or on a server.
 */
bool IsPlainName(const QString& name);

} // namespace platform
