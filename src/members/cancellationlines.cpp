/*
 * Turns one line of the cancellation file into a CancellationLine, or into the reason it cannot be
 * used. The checks run in a fixed order and the first that fails decides the reason: length,
 * number of fields, status word, date, length of the code. CancellationFailPiece then gives the
 * text for that reason, and the import appends it to the member number.
 */
#include "members/cancellationlines.h"

#include "data/commafields.h"

namespace members {

namespace {

// Only 0 to 9 count, since number() subtracts '0'; QChar::isDigit would also let through digits of
// other scripts.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

/** Digits from..from+count of text as a number; text holds them (checked by the caller). */
int number(QStringView text, qsizetype from, qsizetype count)
{
    int n = 0;
    for (qsizetype i = from; i < from + count; ++i)
        n = n * 10 + (text[i].unicode() - '0');
    return n;
}

/** A date written exactly "yyyy/mm/dd" that is a day of the calendar; an invalid date otherwise. */
QDate statementDate(QStringView text)
{
    // "2016/1/1" fails here on its length, while "2016/02/30" has the right form and comes out of
    // QDate as invalid.
    if (text.size() != 10 || text[4] != QLatin1Char('/') || text[7] != QLatin1Char('/'))
        return {};
    for (qsizetype i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!isDigit(text[i]))
            return {};
    return QDate(number(text, 0, 4), number(text, 5, 2), number(text, 8, 2));
}

} // namespace

CancellationLine ReadCancellationLine(QStringView line)
{
    // Four fields are enough: anything after a fourth comma is ignored.
    QStringView fields[4];
    const int count = data::splitCommaFields(line, fields, 4);
    CancellationLine out;
    // Filled before any check, so that the result line of a refused line still names its member.
    out.member = data::PaddedMemberNumber(fields[0].trimmed());
    // The length is that of the whole line, blanks included.
    if (line.size() < ShortestCancellationLine) {
        out.use = CancellationUse::TooShort;
        return out;
    }
    if (count < 4) {
        out.use = CancellationUse::FieldsMissing;
        return out;
    }
    const QString word = fields[2].trimmed().toString().toUpper();
    if (word == QLatin1String("CANCELLED"))
        out.newStatus = QStringLiteral("6");
    else if (word == QLatin1String("DECEASED"))
        out.newStatus = QStringLiteral("7");
    else {
        out.use = CancellationUse::StatusWord;
        return out;
    }
    const QDate date = statementDate(fields[3].trimmed());
    if (!date.isValid()) {
        out.use = CancellationUse::BadDate;
        return out;
    }
    const QStringView code = fields[1].trimmed();
    // Only the upper length is checked; a blank code is accepted and stored as empty text.
    if (code.size() > LongestCancelCode) {
        out.use = CancellationUse::CodeTooLong;
        return out;
    }
    out.use = CancellationUse::Read;
    out.code = code.toString();
    out.statusWord = word;
    out.date = date;
    return out;
}

QString CancellationFailPiece(CancellationUse use)
{
    switch (use) {
    case CancellationUse::Read:
        return {};
    case CancellationUse::TooShort:
        return QStringLiteral(", Line too short ");
    case CancellationUse::FieldsMissing:
        return QStringLiteral(", Fields missing ");
    case CancellationUse::StatusWord:
        return QStringLiteral(", Status fail ");
    case CancellationUse::BadDate:
        return QStringLiteral(", Date fail ");
    case CancellationUse::CodeTooLong:
        return QStringLiteral(", Cancel code too long ");
    }
    // Reached only by a value outside the enumeration, as each enumerator returns above.
    return QStringLiteral(", Line not read ");
}

} // namespace members
