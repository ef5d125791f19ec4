/*
 * Cuts a line at its commas into views of the caller's text, which must outlive them, and pads
 * member numbers.
 */
#include "data/commafields.h"

namespace data {

int splitCommaFields(QStringView line, QStringView* fields, int most, qsizetype* starts)
{
    int count = 0;
    qsizetype start = 0;
    while (count < most) {
        const qsizetype comma = line.indexOf(QLatin1Char(','), start);
        if (starts)
            starts[count] = start;
        // Without a further comma the rest is the last field: "a," gives "a" and an empty one.
        fields[count++] = comma < 0 ? line.mid(start) : line.mid(start, comma - start);
        if (comma < 0)
            break;
        start = comma + 1;
    }
    return count;
}

QString PaddedMemberNumber(QStringView number)
{
    return number.toString().rightJustified(8, QLatin1Char('0'));
}

} // namespace data
