/*
 * Turns an order request into the rows of a printed page and sends them to the current printer.
 * OrderFormRows reads quantities as whole numbers and prices as cents, adds up the totals in
 * 64-bit integers and throws OrderFormError at the first line it cannot use. It hands back
 * finished rows and PrintOrderForm draws what it is given, so a bad line stops the form before the
 * printer is involved.
 */
#include "stock/orderform.h"

#include "print/pagejobs.h"

#include <QRegularExpression>

#include <limits>

namespace stock {

namespace {

// The runs of blanks of each line: after the quantity, and before the price.
constexpr int kOrderFormRunAfterQuantity[OrderLines] = {12, 11, 11, 11, 12, 11, 11, 10, 12, 11};
// Fixed runs, not padding to a width: a longer quantity or description pushes the rest of its line
// to the right. Both arrays are indexed by the line number less one.
constexpr int kOrderFormRunBeforePrice[OrderLines] = {14, 11, 12, 12, 12, 12, 12, 12, 12, 12};

// Beyond these a line's total could leave a 64-bit count of cents.
constexpr int OrderFormMaxDigits = 12;

bool orderLineInUse(const QString& item)
{
    return !item.isEmpty() && item != QLatin1String(OrderUnfilled);
}

// Blanks around the digits are ignored, so " 7 " gives 7; empty text, a sign or a decimal point
// throws. The digit limit keeps toLongLong in range, as it would return 0 on overflow.
qint64 orderQuantity(int line, const QString& quantity)
{
    static const QRegularExpression whole(QStringLiteral("^[0-9]{1,%1}$").arg(OrderFormMaxDigits));
    if (!whole.match(quantity.trimmed()).hasMatch())
        throw OrderFormError(QStringLiteral("The quantity \"%1\" of line %2 is not a whole number; "
                                            "the order form was not printed.")
                                 .arg(quantity)
                                 .arg(line)
                                 .toStdString());
    return quantity.trimmed().toLongLong();
}

} // namespace

std::optional<qint64> OrderPriceCents(const QString& price)
{
    static const QRegularExpression rands(QStringLiteral("^([0-9]{1,%1})(?:\\.([0-9]{0,2}))?$").arg(OrderFormMaxDigits));
    const QRegularExpressionMatch m = rands.match(price.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    // Padding on the right makes the decimals count as cents: "5" becomes "50", so "12.5" gives 12
    // * 100 + 50 = 1250, and "12." gives 1200.
    const QString cents = m.captured(2).leftJustified(2, u'0');
    return m.captured(1).toLongLong() * 100 + cents.toLongLong();
}

QString OrderAmountText(qint64 cents)
{
    // The sign is taken off first because -5 / 100 is 0 and would lose it; -5 comes out as
    // "-0.05".
    const QString sign = cents < 0 ? QStringLiteral("-") : QString();
    const qint64 whole = cents < 0 ? -cents : cents;
    return sign + QString::number(whole / 100) + u'.' + QStringLiteral("%1").arg(whole % 100, 2, 10, QLatin1Char('0'));
}

qint64 OrderVatCents(qint64 subTotalCents)
{
    // Multiplying before dividing keeps the cents: 2855 * 14 = 39970, which gives 399. The sub
    // total must not exceed the 64-bit maximum divided by 14, a bound OrderFormRows enforces.
    return subTotalCents * 14 / 100;
}

std::vector<print::PageRow> OrderFormRows(const OrderFormValues& v)
{
    const auto big = [](int row, const QString& text) { return print::PageRow{row, 14, text, true}; };
    const auto plain = [](int row, const QString& text) { return print::PageRow{row, 10, text}; };
    std::vector<print::PageRow> rows{
        big(1, QString(21, u' ') + v.companyName),
        big(2, QStringLiteral("          Order Request")),
        plain(4, QStringLiteral("  Date : ")
                     + (v.date.isValid() ? QStringLiteral("%1/%2/%3").arg(v.date.year()).arg(v.date.month()).arg(v.date.day())
                                         : QString())),
        plain(5, QStringLiteral("  From : ") + v.from),
        plain(6, QStringLiteral("  To : ") + v.to),
        plain(7, QStringLiteral("  Company : ") + v.company),
        plain(9, QStringLiteral("  Quantity         Description                         Unit Price      Total Price")),
    };
    qint64 subTotal = 0;
    for (int n = 1; n <= OrderLines; ++n) {
        const std::size_t i = std::size_t(n - 1);
        if (n > 1 && !orderLineInUse(v.item[i]))
            continue;
        const qint64 quantity = orderQuantity(n, v.quantity[i]);
        const std::optional<qint64> unit = OrderPriceCents(v.price[i]);
        if (!unit)
            throw OrderFormError(QStringLiteral("The price \"%1\" of line %2 is not an amount in rands; "
                                                "the order form was not printed.")
                                     .arg(v.price[i])
                                     .arg(n)
                                     .toStdString());
        qint64 total = 0;
        // Two twelve-digit figures can still overflow when multiplied, so both steps are checked.
        // The last test leaves room for the multiplication by 14 in OrderVatCents and for sub
        // total plus VAT.
        if (__builtin_mul_overflow(*unit, quantity, &total) || __builtin_add_overflow(subTotal, total, &subTotal)
            || subTotal > std::numeric_limits<qint64>::max() / 14)
            throw OrderFormError(QStringLiteral("The amounts of line %1 are too large to print; "
                                                "the order form was not printed.")
                                     .arg(n)
                                     .toStdString());
        rows.push_back(plain(9 + n, QStringLiteral("  ") + v.quantity[i] + QString(kOrderFormRunAfterQuantity[i], u' ')
                                        + v.item[i] + u' ' + v.otherDesc[i] + QString(kOrderFormRunBeforePrice[i], u' ')
                                        + v.price[i] + QStringLiteral("    ") + OrderAmountText(total)));
    }
    const qint64 vat = OrderVatCents(subTotal);
    rows.push_back(plain(21, QStringLiteral("   Sub Total : ") + OrderAmountText(subTotal)));
    rows.push_back(plain(22, QStringLiteral("         Vat : ") + OrderAmountText(vat)));
    rows.push_back(plain(23, QStringLiteral("  Total : ") + OrderAmountText(subTotal + vat)));
    rows.push_back(plain(25, QStringLiteral("Comments :")));
    // The memo's lines run on in the one row, a blank where each broke.
    QString comment = v.comment;
    // The pair is replaced first; otherwise "\r\n" would turn into two blanks.
    comment.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\n', u' ').replace(u'\r', u' ');
    rows.push_back(plain(26, comment));
    return rows;
}

void PrintOrderForm(print::Printers& printers, const std::vector<print::PageRow>& rows, int spacing)
{
    print::PrintOnCurrentPrinter(printers, QStringLiteral("Order Request"), 1, [&](print::Canvas& canvas) {
        print::DrawPageRows(canvas, rows, 10, spacing);
    });
}

} // namespace stock
