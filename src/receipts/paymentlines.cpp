/*
 * Turns one line of a payment file into typed fields, with one reader for each layout. A reader
 * first tests the line's length or opening characters and answers notUsed when they do not fit.
 * After that, fields that cannot be made out give unreadable with a reason, and the others are
 * returned through read. Amounts pass through ReadWholeAmount, so one limit holds for every reader
 * that takes money. A debit reference goes through CleanDebitReference and then, unless it is a
 * group code, through DebitMemberNumber. Nothing is kept between lines, so the order of calls does
 * not matter.
 */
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
    // Testing the start first keeps line.size() - from above zero. The part may be shorter than
    // asked: 2 characters from index 24 of a 25-character line give 1.
    if (from < 0 || from >= line.size() || length <= 0)
        return {};
    return line.mid(from, std::min(length, line.size() - from));
}

} // namespace

namespace {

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
        // The limit is tested after each digit, so value stays below ten times the limit plus ten
        // and cannot overflow, however long the field is. Leading zeros do not count towards the
        // nine digits: "0000000000085" gives 85.
        if (value > LargestFileAmount)
            return {false, 0, QStringLiteral("the amount has more than 9 digits")};
    }
    return {true, value, {}};
}

LineReading<DeductionFields> ReadPensionerLine(QStringView line)
{
    using R = LineReading<DeductionFields>;
    if (line.size() < 6)
        return R::notUsed();
    // Positions count from 1 and indexes from 0, so position 25 is index 24. A line of 6 to 24
    // characters passes the first test but has no amount, which makes it unreadable and not merely
    // unused.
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
    // Each turn passes one word and the blanks after it. The first word is the one that begins
    // with "QR", so i ends on the fourth word or at n.
    for (int word = 0; word < 3; ++word) {
        while (i < n && !isBlank(line[i]))
            ++i;
        while (i < n && isBlank(line[i]))
            ++i;
    }
    while (i < n && !isDigitChar(line[i]))
        ++i;
    // This step can carry i beyond the end of the line. The loop below then does not run, and the
    // i >= n test must come before line.mid uses i.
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
    // The 2 characters after the blanks may also lie past the end. The slice is then empty and the
    // line is reported as ending before the amount.
    const QStringView amountField = slice(line, i + 2, 6);
    if (amountField.isEmpty())
        return R::unreadable(EndsBeforeAmount);
    const WholeAmount amount = ReadWholeAmount(amountField);
    if (!amount.ok)
        return R::unreadable(amount.reason);
    return R::read({data::PaddedMemberNumber(member), amount.value});
}

LineReading<DeductionFields> ReadNatureConservationLine(QStringView line)
{
    using R = LineReading<DeductionFields>;
    if (!line.startsWith(QLatin1String("NY")))
        return R::notUsed();
    QStringView fields[6];
    const int count = data::splitCommaFields(line, fields, 6);
    // The two tests tell a line without field 4 from one that has the member number but stops
    // before field 6, so that the reason names the first thing lacking.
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
    // The field is cut at the point before its digits are gathered, otherwise the cents would join
    // the rands: "R 1 250.00" becomes "R 1 250" and then 1250, not 125000.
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
    return R::read({data::PaddedMemberNumber(member), amount.value});
}

namespace {

/** The unpaid reason: past the comma that ends field 10 and one more character, to the next comma; then to the one after. */
QString unpaidReason(QStringView line)
{
    qsizetype at = 0;
    // Each turn leaves the index just after a comma, so after ten turns it stands at the start of
    // field 11. Fewer than ten commas give an empty reason.
    for (int comma = 0; comma < 10; ++comma) { // the comma that ends field 10
        at = line.indexOf(QLatin1Char(','), at);
        if (at < 0)
            return {};
        ++at;
    }
    // The skipped character decides which field is returned. With text in field 11, the next comma
    // ends that field and the reason is field 12. With field 11 empty, the skipped character is
    // its closing comma, the next one ends field 12, and the reason is field 13.
    at += 1; // the character after that comma
    if (at >= line.size())
        return {};
    const qsizetype from = line.indexOf(QLatin1Char(','), at);
    if (from < 0)
        return {};
    const qsizetype to = line.indexOf(QLatin1Char(','), from + 1);
    return (to < 0 ? line.mid(from + 1) : line.mid(from + 1, to - from - 1)).toString();
}

} // namespace

QString CleanDebitReference(QStringView field)
{
    QString ref;
    ref.reserve(field.size());
    for (const QChar c : field) {
        if (!isBlank(c))
            ref.append(c);
    }
    // Each mark is tried once, in this order, against what the marks before it have left. "SN
    // 12345 GE" loses its blanks, then "S", "N", "E" and "G", and gives "12345". "SGS12" loses one
    // "S" and gives the group code "GS12".
    for (const char mark : {'S', 'N', 'S', 'N'}) {
        if (ref.startsWith(QLatin1Char(mark)))
            ref.remove(0, 1);
    }
    for (const char mark : {'E', 'G'}) {
        if (ref.endsWith(QLatin1Char(mark)))
            ref.chop(1);
    }
    return ref;
}

QString DebitMemberNumber(QStringView cleaned)
{
    QStringView number = cleaned;
    // Two leading characters at most are dropped, so "AB1234X" becomes "1234X" here, "1234" after
    // the next step and "00001234" once padded. A third leading letter would stay in the number.
    for (int k = 0; k < 2; ++k) {
        if (!number.isEmpty() && !isDigitChar(number.front()))
            number = number.mid(1);
    }
    if (!number.isEmpty() && !isDigitChar(number.back()) && number.back() != QLatin1Char('S'))
        number.chop(1);
    QString member = data::PaddedMemberNumber(number);
    if (member.endsWith(QLatin1Char('s')))
        member.back() = QLatin1Char('S');
    return member;
}

LineReading<DebitOrderFields> ReadDebitOrderLine(QStringView line)
{
    using R = LineReading<DebitOrderFields>;
    // The length must be tested first, since line[0] and line[1] are read directly after it.
    if (line.size() < 66 || line[0] == QLatin1Char('T') || line[0] == QLatin1Char('C')
        || line[1] == QLatin1Char('O') || line[1] == QLatin1Char('o'))
        return R::notUsed();
    QStringView fields[10];
    const int count = data::splitCommaFields(line, fields, 10);
    if (count < 5)
        return R::unreadable(EndsBeforeAmount);
    DebitOrderFields f;
    for (const QChar c : fields[4]) {
        if (isDigitChar(c))
            f.amountDigits.append(c);
    }
    if (f.amountDigits.isEmpty())
        return R::unreadable(QStringLiteral("the amount holds no digit"));
    const WholeAmount amount = ReadWholeAmount(f.amountDigits);
    if (!amount.ok)
        return R::unreadable(amount.reason);
    f.amount = amount.value;
    f.reference = CleanDebitReference(fields[0]);
    f.name = fields[1].toString();
    // Status and reason stay empty when the line has fewer than ten fields; such a line is still
    // read, so the caller has to allow for an empty status.
    if (count >= 10) {
        f.status = fields[9].toString();
        if (f.status.toUpper() == QLatin1String("UNPAID"))
            f.reason = unpaidReason(line);
    }
    // The group test works on the cleaned reference, as the bank's marks may stand before "GS".
    // For a group line the member is left empty and the reference carries the code.
    f.group = f.reference.startsWith(QLatin1String("GS"));
    if (!f.group)
        f.member = DebitMemberNumber(f.reference);
    return R::read(std::move(f));
}

LineReading<StopOrderFields> ReadStopOrderLine(QStringView line)
{
    using R = LineReading<StopOrderFields>;
    if (!line.startsWith(QLatin1String("60")))
        return R::notUsed();
    QStringView fields[6];
    const int count = data::splitCommaFields(line, fields, 6);
    if (count < 6)
        return R::unreadable(EndsBeforeAmount);
    const QStringView first = fields[0];
    QString member;
    // The first field may be only "60", so the start is held to its size.
    for (const QChar c : first.mid(std::min<qsizetype>(3, first.size()))) {
        if (isDigitChar(c))
            member.append(c);
    }
    if (first.endsWith(QLatin1Char('S')))
        member.append(QLatin1Char('S'));
    // The final "S" counts towards the length: "60 12345S" gives "12345S", 6 characters, padded to
    // "0012345S". Numbers shorter than 3 or longer than 7 characters are passed on as they are.
    if (member.size() >= 3 && member.size() <= 7)
        member = data::PaddedMemberNumber(member);
    QString digits;
    // Reading stops at the first character that is not a digit, which leaves out the cents:
    // "85.00" gives 85.
    for (const QChar c : fields[5]) {
        if (!isDigitChar(c))
            break;
        digits.append(c);
    }
    if (digits.isEmpty())
        return R::unreadable(QStringLiteral("the amount starts with no digit"));
    const WholeAmount amount = ReadWholeAmount(digits);
    if (!amount.ok)
        return R::unreadable(amount.reason);
    return R::read({member, amount.value});
}

LineReading<StaffFields> ReadStaffLine(QStringView line)
{
    using R = LineReading<StaffFields>;
    if (line.size() < 11)
        return R::notUsed();
    // Where each of the first ten fields starts, and the field itself.
    qsizetype starts[10];
    QStringView fields[10];
    const int count = data::splitCommaFields(line, fields, 10, starts);
    if (count < 4)
        return R::unreadable(EndsBeforeAmount);
    const WholeAmount total = ReadWholeAmount(fields[3]);
    if (!total.ok)
        return R::unreadable(total.reason);
    StaffFields f;
    f.total = total.value;
    f.members << data::PaddedMemberNumber(count > 4 ? fields[4] : QStringView());
    // The list is filled to six entries whatever the line holds, so callers can rely on its
    // length. The test k < count must come first, because only the starts of fields found are
    // looked at. A field whose first character is the line's last counts as empty.
    for (int k = 5; k < 10; ++k) {
        const bool read = k < count && starts[k] < line.size() - 1;
        f.members << data::PaddedMemberNumber(read ? fields[k] : QStringView());
    }
    return R::read(std::move(f));
}

LineReading<RejectionFields> ReadRejectionLine(QStringView line)
{
    using R = LineReading<RejectionFields>;
    // The third character is looked at only when there is one, so a line of two characters can
    // still be used. This reader has no unreadable result; a short line gives an empty reason
    // text.
    if (line.size() < 2 || isBlank(line[1]) || (line.size() > 2 && isBlank(line[2])))
        return R::notUsed();
    qsizetype end = 1;
    while (end < line.size() && !isBlank(line[end]))
        ++end;
    QStringView reference = line.mid(1, end - 1);
    // The front is cleared before the back, and both loops stop on an empty reference.
    // "XABC12345DE" gives the reference "ABC12345DE", then "12345DE", then "12345", padded to
    // "00012345".
    for (int k = 0; k < 3 && !reference.isEmpty() && !isDigitChar(reference.front()); ++k)
        reference = reference.mid(1);
    for (int k = 0; k < 2 && !reference.isEmpty() && !isDigitChar(reference.back())
                    && reference.back() != QLatin1Char('S');
         ++k)
        reference.chop(1);
    return R::read({data::PaddedMemberNumber(reference), slice(line, 104, line.size()).toString()});
}

LineReading<NameCheckFields> ReadNameCheckDebitLine(QStringView line)
{
    using R = LineReading<NameCheckFields>;
    if (line.size() < 91 || line[0] == QLatin1Char('C') || line[1] == QLatin1Char('0') || line[2] == QLatin1Char('n'))
        return R::notUsed();
    QStringView fields[2];
    const int count = data::splitCommaFields(line, fields, 2);
    QString reference = fields[0].toString();
    // The order differs from CleanDebitReference: "N" goes before "S", each once, and blanks are
    // kept. "NS12345GE" gives "00012345".
    if (reference.startsWith(QLatin1Char('N')))
        reference.remove(0, 1);
    if (reference.startsWith(QLatin1Char('S')))
        reference.remove(0, 1);
    if (reference.endsWith(QLatin1Char('E')))
        reference.chop(1);
    if (reference.endsWith(QLatin1Char('G')))
        reference.chop(1);
    return R::read({data::PaddedMemberNumber(reference), count > 1 ? fields[1].toString() : QString()});
}

LineReading<NameCheckFields> ReadNameCheckStopLine(QStringView line)
{
    using R = LineReading<NameCheckFields>;
    if (!line.startsWith(QLatin1String("60")))
        return R::notUsed();
    const qsizetype n = line.size();
    qsizetype i = 2;
    QString member;
    while (i < n && !isBlank(line[i])) {
        if (isDigitChar(line[i]))
            member.append(line[i]);
        ++i;
    }
    if (member.size() >= 3 && member.size() <= 7)
        member = data::PaddedMemberNumber(member);
    while (i < n && isBlank(line[i]))
        ++i;
    i += 35; // from the first character after the blanks
    while (i < n && isDigitChar(line[i]))
        ++i;
    // Passes blanks and returns the next word, moving i behind it. The skip of 35 may have put i
    // past the end, so the start is held to n and the word comes back empty.
    const auto word = [&] {
        while (i < n && isBlank(line[i]))
            ++i;
        const qsizetype from = i;
        while (i < n && !isBlank(line[i]))
            ++i;
        return line.mid(std::min(from, n), i - std::min(from, n));
    };
    const QStringView first = word();
    const QStringView second = word();
    if (first.isEmpty())
        return R::unreadable(QStringLiteral("the line ends before the name"));
    // Only the first word is required. With no second word the name keeps the joining blank at its
    // end.
    return R::read({member, first.toString() + QLatin1Char(' ') + second.toString()});
}

} // namespace receipts
