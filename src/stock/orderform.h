#pragma once

#include "print/pagerows.h"
#include "stock/orders.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>
#include <stdexcept>
#include <vector>

namespace print {
class Printers;
}

namespace stock {

/** What the printed order form is filled from: the stored request and the details view as it shows it. */
struct OrderFormValues
{
    QString companyName;                       ///< the company's long name
    QDate date;                                ///< `OrdDate`
    QString from, to, company;                 ///< `OrdFrom`, `OrdTo`, `toco`
    std::array<QString, OrderLines> quantity;  ///< `ItemNQuan`
    std::array<QString, OrderLines> otherDesc; ///< `otherdescN`
    std::array<QString, OrderLines> item;      ///< the view's item of each line
    std::array<QString, OrderLines> price;     ///< the view's price of each line
    QString comment;                           ///< the view's comment box, whole
};

/** A quantity or price of a printed line that does not read as a number: nothing of the page is printed. */
class OrderFormError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/** A price as cents: rands with up to two decimals ("12.5" is 1250, "12" is 1200); nothing when it is no such number. */
std::optional<qint64> OrderPriceCents(const QString& price);

/** Cents written as rands and cents: 2850 is "28.50", 7 is "0.07", 0 is "0.00". */
QString OrderAmountText(qint64 cents);

/** VAT of 14 percent on a sub total in cents, the fraction of a cent dropped. */
qint64 OrderVatCents(qint64 subTotalCents);

/**
 * The rows of the form, in row order: the company and the title in Arial 14
 * bold, the rest in Arial 10. Line 1 always, lines 2 to 10 when their item
 * is neither empty nor "0". Throws OrderFormError for a printed line whose
 * quantity is not whole digits or whose price does not read, before any row
 * is drawn.
 */
std::vector<print::PageRow> OrderFormRows(const OrderFormValues& v);

/** Prints the rows as one page on the program's current printer, row r at y 10 + r x spacing. */
void PrintOrderForm(print::Printers& printers, const std::vector<print::PageRow>& rows, int spacing);

} // namespace stock
