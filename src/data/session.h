#pragma once

namespace data {

/**
 * The workstation's offset from UTC now, in seconds east of it (7200 for
 * UTC+2), as its local time reads it: the TZ variable or the system's zone,
 * summer time included.
 */
int localUtcOffsetSeconds();

} // namespace data
