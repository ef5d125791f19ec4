/*
 * Lays typed text into a mask's places and reads it back out. fit starts from the blank mask that
 * withPlaces makes and overwrites its places, so a filled box is exactly as long as its mask, and
 * yield takes such a text apart by position. The functions keep no state.
 */
#include "ui/mask.h"

namespace ui::mask {

namespace {

constexpr QChar Place = QLatin1Char('9');
constexpr QChar Blank = QLatin1Char(' ');

} // namespace

QString withPlaces(const QString& mask, const QString& places)
{
    QString out = mask;
    int next = 0;
    for (QChar& c : out) {
        if (c != Place)
            continue;
        c = next < places.size() ? places.at(next) : Blank;
        ++next;
    }
    return out;
}

QString fit(const QString& mask, const QString& t)
{
    if (mask.isEmpty())
        return t;
    QString out = withPlaces(mask, QString());
    bool anyDigit = false;
    qsizetype pos = 0;
    for (const QChar ch : t) {
        if (pos >= mask.size())
            break;
        if (ch.isDigit() || ch == Blank) {
            // A blank where the mask has a fixed blank is that blank.
            if (ch == Blank && mask.at(pos) == Blank) {
                ++pos;
                continue;
            }
            // Steps to the next place: with "R999.99" the 6 of "65" passes the R and lands at
            // index 1.
            while (pos < mask.size() && mask.at(pos) != Place)
                ++pos;
            if (pos >= mask.size())
                break;
            if (ch.isDigit()) {
                // isDigit also accepts the digits of other scripts; digitValue brings them to 0 to
                // 9.
                out[pos] = QLatin1Char(char('0' + ch.digitValue()));
                anyDigit = true;
            }
            ++pos;
            continue;
        }
        // Without a match pos stays where it is, which is how a stray character is dropped.
        for (qsizetype i = pos; i < mask.size(); ++i)
            if (mask.at(i) != Place && mask.at(i) == ch) {
                pos = i + 1;
                break;
            }
    }
    return anyDigit ? out : QString();
}

QString yield(const QString& mask, const QString& text)
{
    if (mask.isEmpty())
        return text;
    QString out;
    for (qsizetype i = 0; i < mask.size(); ++i)
        if (mask.at(i) == Place)
            out += i < text.size() && text.at(i).isDigit() ? text.at(i) : Blank;
    while (out.endsWith(Blank))
        out.chop(1);
    return out;
}

} // namespace ui::mask
