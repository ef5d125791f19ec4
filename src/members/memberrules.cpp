/*
 * Decides how member numbers, status codes, payment methods, alert flags, ages and identity
 * numbers are read from or written as text. The functions keep no state, so calls may come in any
 * order. Ages run through one chain: cutYears turns days into a scaled whole number, fixed prints
 * it, and splitAgeText takes the printed text apart again for childAgeAlert, so the text format is
 * a contract between them.
 */
#include "members/memberrules.h"

namespace members {

bool isLookupLength(const QString& text)
{
    return text.size() == MemberNumberLength || text.size() == FundNumberLength;
}

QString withoutCardPrefix(const QString& text)
{
    // The length test keeps a lone "P", which emptiesMemberBox handles instead.
    if (text.size() > 1 && text.startsWith(QLatin1Char('P')))
        return text.mid(1);
    return text;
}

bool emptiesMemberBox(const QString& text)
{
    return text.compare(QLatin1String("P"), Qt::CaseInsensitive) == 0 || text == QLatin1String(" ");
}

QString formatMemberNumber(qint64 number, bool hospitalDatabase, bool funeral)
{
    const int width = hospitalDatabase ? 11 : MemberNumberLength;
    // Padding never cuts: a number wider than the width keeps its digits. 1234 gives "00001234",
    // or "F00000001234" for a funeral policy, which is 12 characters and so passes isLookupLength.
    QString digits = QString::number(number).rightJustified(width, QLatin1Char('0'));
    if (hospitalDatabase && funeral)
        digits.prepend(QLatin1Char('F'));
    return digits;
}

bool policyInForce(const QString& code)
{
    return code == QLatin1String(status::Active) || code == QLatin1String(status::ReJoined)
        || code == QLatin1String(status::Suspended);
}

bool policyInForceForImport(const QString& code)
{
    return policyInForce(code) || code == QLatin1String(status::FullyPaidUp);
}

bool dependantInForce(const QString& w)
{
    const QString upper = w.toUpper();
    return upper == QLatin1String(word::Active) || upper == QLatin1String(word::ReJoined);
}

bool methodHasDebitOrder(const QString& method)
{
    return method == QLatin1String("Debit Order") || method == QLatin1String("Debit + Stop Order");
}

bool methodHasStopOrder(const QString& method)
{
    return method == QLatin1String("Stop Order") || method == QLatin1String("Debit + Stop Order");
}

bool isMale(const QString& sex)
{
    return sex == QLatin1String("1");
}

QString genderText(const QString& sex)
{
    return isMale(sex) ? QStringLiteral("Male") : QStringLiteral("Female");
}

bool alertRaised(const QString& flags, int k)
{
    return k >= 1 && k <= AlertCount && k <= flags.size() && flags.at(k - 1) == QLatin1Char('Y');
}

namespace {

// Years are days / 365.25 = days * 4 / 1461; cutting to n decimals is the
// whole part of days * 4 * 10^n / 1461, exact in integers.
qint64 cutYears(const QDate& birth, const QDate& today, qint64 scale)
{
    // 7305 days at scale 100 give 7305 * 400 / 1461 = 2000, or 20.00 years. An invalid date counts
    // as 0 days.
    const qint64 days = birth.isValid() && today.isValid() ? qMax<qint64>(0, birth.daysTo(today)) : 0;
    return days * 4 * scale / 1461;
}

QString fixed(qint64 scaled, int decimals, int wholeWidth)
{
    qint64 unit = 1;
    for (int i = 0; i < decimals; ++i)
        unit *= 10;
    return QStringLiteral("%1.%2")
        .arg(scaled / unit, wholeWidth, 10, QLatin1Char('0'))
        .arg(scaled % unit, decimals, 10, QLatin1Char('0'));
}

} // namespace

QString dependantAgeText(const QDate& birth, const QDate& today)
{
    const qint64 tenThousandths = cutYears(birth, today, 10000);
    // Each band cuts again from the days with its own number of decimals: 36 days give 985 here
    // and print as " 0.0985", while 37 days give 1012 and print as " 0.101".
    if (tenThousandths >= 100 * 10000)
        return fixed(cutYears(birth, today, 10), 1, 1);
    if (tenThousandths >= 10 * 10000)
        return QLatin1Char(' ') + fixed(cutYears(birth, today, 100), 2, 1);
    if (tenThousandths >= 1000)
        return QLatin1Char(' ') + fixed(cutYears(birth, today, 1000), 3, 1);
    return QLatin1Char(' ') + fixed(tenThousandths, 4, 1);
}

QString memberAgeText(const QDate& birth, const QDate& today)
{
    return fixed(cutYears(birth, today, 100), 2, 2);
}

AgeParts splitAgeText(const QString& ageText)
{
    AgeParts parts;
    const qsizetype dot = ageText.indexOf(QLatin1Char('.'));
    const QString whole = (dot < 0 ? ageText : ageText.left(dot)).trimmed();
    parts.years = whole.isEmpty() ? 0 : whole.toInt();
    if (dot >= 0)
        parts.decimals = ageText.mid(dot + 1);
    return parts;
}

ChildAgeAlert childAgeAlert(const QString& ageText)
{
    const AgeParts parts = splitAgeText(ageText);
    if (parts.years > 20)
        return ChildAgeAlert::Over21;
    // Text order, not number order: "60" is greater than "6" because it is longer, "59" is
    // smaller.
    if (parts.years == 20 && parts.decimals > QLatin1String("6"))
        return ChildAgeAlert::Almost21;
    return ChildAgeAlert::None;
}

bool dependantIdWrong(const QString& idno)
{
    // Another length is not judged here and gives false.
    if (idno.size() != 13)
        return false;
    const QString four = idno.mid(6, 4);
    return four == QLatin1String("0000") || four == QLatin1String("9999") || idno.mid(6, 5) == QLatin1String("11111");
}

} // namespace members
