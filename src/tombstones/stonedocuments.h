#pragma once

#include "tombstones/deliveryslips.h"

#include <QDate>
#include <QDateTime>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

namespace platform {
class EditionSettings;
}

namespace print {
class Canvas;
}

namespace tombstones {

/** Year, month and day as plain numbers without leading zeros, joined by "/" (2027/2/28). */
QString PlainYmd(const QDate& day);
/** Day, month and year as plain numbers without leading zeros, joined by "/" (5/3/2024). */
QString PlainDmy(const QDate& day);
/** The day one calendar month before, clamped to the end of a shorter month (31 March gives 28 February). */
QDate OneMonthBefore(const QDate& day);
/** The day 30 days before. */
QDate ThirtyDaysBefore(const QDate& day);

/** What the tombstone order form prints, as the detail page shows it. */
struct StoneOrderFormValues
{
    QStringList header;   ///< the receipt header lines ("Rec.Ini"); the first three print
    QString dateReceived; ///< `Label1688`, "dd/mm/yyyy"
    QString branch;       ///< `StoneBr`
    QString stoneNr;      ///< `StoneNr`
    QString purchaser;    ///< `PurName`
    QString telW, telH, telC;
    QString destination; ///< `StoneDest`: "Erection", "Branch" or anything else
    QDate erectDate;     ///< `ErectDate`
    QDate collectionDate; ///< `dt74`
    QString graveClean, graveCover;
    /** The wording on the stone: name, the two dates as "dd/mm/yyyy", the two message lines. */
    QString stoneName, stoneDate1, stoneDate2, message1, message2;
    bool layby = false; ///< `CheckBox402`
};

/** The rows of the order form under its head, in the order they print. */
std::vector<StonePageRow> StoneOrderFormRows(const StoneOrderFormValues& v);

/** What the acknowledgement of the balance prints. */
struct StoneAcknowledgementValues
{
    QStringList header;   ///< the receipt header lines; all four print
    QString cashier;      ///< the operator's name
    QDateTime now;        ///< the workstation's date and time
    QString deceased;     ///< `StoneDec`
    QString balance;      ///< `RecAmount` as shown
    QDate collectionDate; ///< `dt74`
    QString arrangedBy;   ///< `ArrangeName`
    QString company;      ///< the installation's name
};

/** The rows of the acknowledgement under its head, in the order they print. */
std::vector<StonePageRow> StoneAcknowledgementRows(const StoneAcknowledgementValues& v);

/** What the purchase order prints besides its fixed texts. */
struct PurchaseOrderValues
{
    QStringList letterhead;  ///< the four letterhead lines
    QString branch;          ///< `StoneBr`
    QStringList branchLines; ///< the branch's three postal lines; empty when none are configured
    QString supplier;        ///< the tombstone supplier's name line
    QString orderNr;         ///< `StoneOrder`
    QDate today;
    QString stoneNr, trNr, deceased, purchaser;
    QString amount; ///< `Edit560` as typed
};

/** A text of the purchase order at its place in the printer's dots. */
struct PlacedText
{
    QPoint at;
    QString text;

    friend bool operator==(const PlacedText&, const PlacedText&) = default;
};

/** The eight rectangles of the purchase order, each from its left, top to its right, bottom. */
std::vector<QRect> PurchaseOrderRectangles();
/** Every text of the purchase order at its place, in the order they print. */
std::vector<PlacedText> PurchaseOrderTexts(const PurchaseOrderValues& v);
/** Draws the purchase order in Arial 8 plain: its rectangles, then its texts. */
void DrawPurchaseOrder(print::Canvas& canvas, const PurchaseOrderValues& v);

/** The letterhead lines of the purchase order: `PurchaseOrderLetterhead`, four lines separated by "|". */
QStringList PurchaseOrderLetterhead(const platform::EditionSettings& settings);
/**
 * The three postal lines of a branch: the setting `BranchPostal` followed
 * by the branch's name without blanks, lines separated by "|"; empty for a
 * branch that has no such setting.
 */
QStringList BranchPostalLines(const platform::EditionSettings& settings, const QString& branch);

} // namespace tombstones
