#include "platform/oneline.h"

#include <algorithm>

namespace platform {

namespace {

/** C0, DEL and the C1 controls (U+0080 to U+009F, the "next line" U+0085 among them). */
bool Control(QChar c)
{
    return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F);
}

} // namespace

QString OneLine(const QString& text)
{
    if (std::none_of(text.begin(), text.end(), Control))
        return text; // shared, not copied: the usual value
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!Control(text[i])) {
            out += text[i];
            continue;
        }
        // A Windows line end is one break, one blank.
        if (text[i] == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            ++i;
        out += QLatin1Char(' ');
    }
    return out;
}

} // namespace platform
