#pragma once

#include <QString>

namespace platform {

/**
 * The text on one line, as a printed line or a record of a text report
 * holds a stored value: each line break (CR LF, CR or LF) one blank, any
 * other control character (a tab, DEL and the C1 controls U+0080 to U+009F
 * among them) a blank. Text without one is given back as it is.
 */
QString OneLine(const QString& text);

} // namespace platform
