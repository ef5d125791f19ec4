/*
 * Reads whole numbers with Qt's conversions and turns a failed one, which would otherwise pass as
 * 0, into an exception quoting the untrimmed text.
 */
#include "ui/wholenumber.h"

namespace ui {

NotWholeNumber::NotWholeNumber(const QString& text)
    : std::runtime_error(QStringLiteral("'%1' is not a valid integer value").arg(text).toStdString())
{
}

int wholeNumber(const QString& text, Blanks blanks)
{
    // Qt's own reading passes over the ASCII blanks only.
    bool ok = false;
    const int n = (blanks == Blanks::Any ? text.trimmed() : text).toInt(&ok);
    if (!ok)
        throw NotWholeNumber(text);
    return n;
}

qint64 wholeNumber64(const QString& text)
{
    bool ok = false;
    // The text is trimmed in every case here, as under Blanks::Any.
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw NotWholeNumber(text);
    return n;
}

} // namespace ui
