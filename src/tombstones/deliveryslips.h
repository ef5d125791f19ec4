#pragma once

#include "print/pagerows.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <vector>

namespace print {
class Canvas;
class Printers;
} // namespace print

namespace tombstones {

/** The two delivery slips of a tombstone order. */
enum class DeliverySlip {
    CollectionErection, ///< printed when the stone is erected or collected
    Transport,          ///< printed when the stone is transported to its branch
};

/** What a delivery slip says besides its fixed lines. */
struct DeliverySlipValues
{
    QStringList header;   ///< the receipt header lines ("Rec.Ini"); the first three print
    QString deceased;     ///< `StoneDec`
    QString stoneNr;      ///< `StoneNr`
    QString trNr;         ///< `StoneAuth`
    QString branch;       ///< `StoneBr`, the branch the transport slip names
    QString installation; ///< the installation's name
};

/** One line of a slip's body: its line number on the slip's grid and its text. */
struct SlipLine
{
    int line;
    QString text;

    friend bool operator==(const SlipLine&, const SlipLine&) = default;
};

/** One row of a tombstone page: its row on the page's grid, the size of its Arial, its text. */
using StonePageRow = print::PageRow;

/** The body lines of a slip (the header aside), in the order they print. */
std::vector<SlipLine> DeliverySlipLines(DeliverySlip slip, const DeliverySlipValues& v);

/**
 * Draws a slip: the logo stretched into (1, 1)-(70, 50), header line 1 in
 * Arial 30 at (80, spacing + 10), lines 2 and 3 in Arial 10 on lines 2 and
 * 3, the body lines at x 10 and y 60 + line x spacing.
 */
void DrawDeliverySlip(print::Canvas& canvas, DeliverySlip slip, const DeliverySlipValues& v, int spacing,
                      const QImage& logo);

/** Prints the slip's two copies on the current printer, each a job of its own. */
void PrintDeliverySlip(print::Printers& printers, DeliverySlip slip, const DeliverySlipValues& v, int spacing,
                       const QImage& logo);

} // namespace tombstones
