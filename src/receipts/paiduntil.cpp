/*
 * Turns typed amounts into cents, cents into months, and months into a policy's new paid-until
 * date, and works out what a policy in arrears has to pay. Amounts enter through ToCents;
 * IsWholePremiums has to hold before MonthsPaidFor divides, and PaidUntilWithin puts a range check
 * around PaidUntilAfter. The arrears functions and LimitedPayment stand beside that path. Nothing
 * here keeps state or touches the database.
 */
#include "receipts/paiduntil.h"

#include <QRegularExpression>

namespace receipts {

std::optional<qint64> ToCents(const QString& text)
{
    // At most 12 digits before the point, so the value times 100 fits a qint64 with room to spare.
    // A sign, a comma or a third decimal gives no match.
    static const QRegularExpression money(QStringLiteral("^\\s*(\\d{1,12})(?:\\.(\\d{1,2}))?\\s*$"));
    const QRegularExpressionMatch m = money.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    qint64 cents = m.captured(1).toLongLong() * 100;
    const QString fraction = m.captured(2);
    // A single decimal digit is tenths: "120.5" gives 12000 + 50, while "120.05" gives 12000 + 5.
    if (!fraction.isEmpty())
        cents += fraction.size() == 1 ? fraction.toInt() * 10 : fraction.toInt();
    return cents;
}

QString RandText(qint64 cents)
{
    if (cents % 100 == 0)
        return QString::number(cents / 100);
    return QStringLiteral("%1.%2").arg(cents / 100).arg(qAbs(cents % 100), 2, 10, QLatin1Char('0'));
}

bool IsWholePremiums(qint64 amountCents, qint64 premiumCents)
{
    return premiumCents > 0 && amountCents > 0 && amountCents % premiumCents == 0;
}

qint64 MonthsPaidFor(qint64 amountCents, qint64 premiumCents, const QDate& paidTo)
{
    // Divides without a test of its own: IsWholePremiums has ruled out a premium of zero. With
    // 36000 cents at 12000 and a policy paid to 10 March this gives 3, less one: 2 months.
    qint64 months = amountCents / premiumCents;
    if (paidTo.day() < 15)
        --months;
    return qMax<qint64>(months, 0);
}

QDate PaidUntilAfter(const QDate& paidTo, int months)
{
    // addMonths shortens the day to fit the month, so 31 January plus one is still in February;
    // the next line then takes that month's last day. Zero months still moves 10 March to 31
    // March.
    const QDate moved = paidTo.addMonths(months);
    return QDate(moved.year(), moved.month(), moved.daysInMonth());
}

QDate FirstPaidUntil()
{
    return QDate(1000, 1, 1);
}

QDate LastPaidUntil()
{
    return QDate(9999, 12, 31);
}

std::optional<QDate> PaidUntilWithin(const QDate& paidTo, qint64 months)
{
    if (!paidTo.isValid())
        return std::nullopt;
    // Counted in months from year 0 first: an amount of any size cannot overflow the date's arithmetic.
    const qint64 from = qint64(paidTo.year()) * 12 + (paidTo.month() - 1);
    const qint64 first = qint64(FirstPaidUntil().year()) * 12;
    const qint64 last = qint64(LastPaidUntil().year()) * 12 + 11;
    // The bounds are moved by `from` instead of adding months to it, so a huge count cannot
    // overflow. From June 2024 (24293) to December 9999 (119999) leaves 95706 months, which also
    // keeps the cast to int below exact.
    if (months < first - from || months > last - from)
        return std::nullopt;
    const QDate moved = PaidUntilAfter(paidTo, int(months));
    if (!moved.isValid() || moved < FirstPaidUntil() || moved > LastPaidUntil())
        return std::nullopt;
    return moved;
}

QString BeyondPaidUntilMessage(const QString& amount)
{
    // The three texts go in through one arg() call, so a percent sign in the typed amount is not
    // taken for a placeholder.
    return QStringLiteral("An amount of R %1 would take this policy's paid-until date outside %2 to %3, the dates a "
                          "policy can hold: nothing was stored. Check the amount.")
        .arg(amount.trimmed(), data::DateDdMmYyyy(FirstPaidUntil()), data::DateDdMmYyyy(LastPaidUntil()));
}

bool ArrearsRulesApply(const QDate& today, const QString& branch)
{
    return today > QDate(2016, 1, 31) && branch != QStringLiteral("Head Office") && branch != QStringLiteral("Quellmar")
           && branch != QStringLiteral("Finance");
}

ArrearsDeclaration ArrearsRuleFor(const QDate& today, const QDate& paidTo, qint64 premiumCents)
{
    ArrearsDeclaration d;
    if (!(today > paidTo))
        return d;
    // Paid to 31 March, the due date is 30 April: 10 April gives B, 20 April gives A, 30 April
    // nothing, 1 May C with two premiums.
    const QDate due = paidTo.addMonths(1);
    if (today < due && today.day() > 15) {
        d = {ArrearsRule::A, 2 * premiumCents, QStringLiteral("2"), true};
    } else if (today < due && today.day() > 7) {
        d = {ArrearsRule::B, premiumCents, QStringLiteral("1"), true};
    } else if (today > due) {
        d = {ArrearsRule::C, 2 * premiumCents, QStringLiteral("2"), true};
        if (today > paidTo.addMonths(2))
            d.amountCents = 3 * premiumCents;
        // Runs after the test for the second month and overwrites its amount; both dates are
        // counted from paidTo, not from each other.
        if (today > paidTo.addMonths(3)) {
            d.amountCents = 4 * premiumCents;
            d.signEnabled = false;
        }
    }
    return d;
}

QString LimitedPayment(const QString& payment, const QString& premium, const QString& branch)
{
    // Comes before the branch test, so the exempt branches have their box cleared too. A decimal
    // point counts as a non-digit.
    for (const QChar c : payment) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return {};
    }
    if (payment.size() < 2 || branch == QStringLiteral("Head Office") || branch == QStringLiteral("Finance")
        || branch == QStringLiteral("Workshop"))
        return payment;
    const std::optional<qint64> premiumCents = ToCents(premium);
    const std::optional<qint64> amountCents = ToCents(payment);
    if (!premiumCents || *premiumCents <= 0 || !amountCents)
        return payment;
    if (*amountCents / *premiumCents > 4)
        return premium;
    return payment;
}

} // namespace receipts
