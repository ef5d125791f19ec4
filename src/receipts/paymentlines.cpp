#include "receipts/paymentlines.h"

namespace receipts {

namespace {

bool isDigitChar(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ');
}

/** The part of the line from index from, at most length characters; empty past the end. */
QStringView slice(QStringView line, qsizetype from, qsizetype length)
{
    if (from < 0 || from >= line.size() || length <= 0)
        return {};
    return line.mid(from, std::min(length, line.size() - from));
}

const QString EndsBeforeAmount = QStringLiteral("the line ends before the amount");
const QString EndsBeforeMember = QStringLiteral("the line ends before the member number");

} // namespace

WholeAmount ReadWholeAmount(QStringView field)
{
    const QStringView digits = field.trimmed();
    if (digits.isEmpty())
        return {false, 0, QStringLiteral("the amount is empty")};
    qint64 value = 0;
    for (const QChar c : digits) {
        if (!isDigitChar(c))
            return {false, 0, QStringLiteral("the amount is not a whole number")};
        value = value * 10 + (c.unicode() - '0');
        if (value > LargestFileAmount)
            return {false, 0, QStringLiteral("the amount has more than 9 digits")};
    }
    return {true, value, {}};
}

QString PaddedMemberNumber(QStringView number)
{
    return number.toString().rightJustified(8, QLatin1Char('0'));
}

LineReading<DeductionFields> ReadPensionerLine(QStringView line)
{
    using R = LineReading<DeductionFields>;
    if (line.size() < 6)
        return R::notUsed();
    const QStringView amountField = slice(line, 24, 2);
    if (amountField.isEmpty())
        return R::unreadable(EndsBeforeAmount);
    const WholeAmount amount = ReadWholeAmount(amountField);
    if (!amount.ok)
        return R::unreadable(amount.reason);
    return R::read({slice(line, 1, 8).toString(), amount.value});
}

LineReading<DeductionFields> ReadSassaLine(QStringView line)
{
    using R = LineReading<DeductionFields>;
    if (line.size() < 31 || !line.startsWith(QLatin1String("QR")))
        return R::notUsed();
    const qsizetype n = line.size();
    qsizetype i = 0;
    for (int word = 0; word < 3; ++word) {
        while (i < n && !isBlank(line[i]))
            ++i;
        while (i < n && isBlank(line[i]))
            ++i;
    }
    while (i < n && !isDigitChar(line[i]))
        ++i;
    i += 12 + 1; // the 12 characters from the first digit are not used, nor the one after them
    qsizetype end = i;
    while (end < n && !isBlank(line[end]))
        ++end;
    if (i >= n || end == i)
        return R::unreadable(EndsBeforeMember);
    const QStringView member = line.mid(i, end - i);
    i = end;
    while (i < n && isBlank(line[i]))
        ++i;
    const QStringView amountField = slice(line, i + 2, 6);
    if (amountField.isEmpty())
        return R::unreadable(EndsBeforeAmount);
    const WholeAmount amount = ReadWholeAmount(amountField);
    if (!amount.ok)
        return R::unreadable(amount.reason);
    return R::read({PaddedMemberNumber(member), amount.value});
}

LineReading<DeductionFields> ReadNatureConservationLine(QStringView line)
{
    using R = LineReading<DeductionFields>;
    if (!line.startsWith(QLatin1String("NY")))
        return R::notUsed();
    QStringView fields[6];
    int count = 0;
    qsizetype start = 0;
    while (count < 6) {
        const qsizetype comma = line.indexOf(QLatin1Char(','), start);
        fields[count++] = comma < 0 ? line.mid(start) : line.mid(start, comma - start);
        if (comma < 0)
            break;
        start = comma + 1;
    }
    if (count < 4)
        return R::unreadable(EndsBeforeMember);
    if (count < 6)
        return R::unreadable(EndsBeforeAmount);
    QStringView member = fields[3];
    for (qsizetype k = 0; k < member.size(); ++k) {
        if (member[k] == QLatin1Char('/') || member[k] == QLatin1Char('\\')) {
            member = member.left(k);
            break;
        }
    }
    QStringView amountField = fields[5];
    if (const qsizetype dot = amountField.indexOf(QLatin1Char('.')); dot >= 0)
        amountField = amountField.left(dot);
    QString digits;
    for (const QChar c : amountField) {
        if (isDigitChar(c))
            digits.append(c);
    }
    if (digits.isEmpty())
        return R::unreadable(QStringLiteral("the amount holds no digit"));
    const WholeAmount amount = ReadWholeAmount(digits);
    if (!amount.ok)
        return R::unreadable(amount.reason);
    return R::read({PaddedMemberNumber(member), amount.value});
}

} // namespace receipts
