#pragma once

#include "shell/toplevelpanels.h"
#include "ui/controls.h"

namespace shell {
class TForm1;
}

namespace receipts {
class DoubtWatch;
}

namespace stock {

struct CashSaleLine;

/**
 * The cash-sale screen `SalesPan` ("Sales"): the operator's branch's stock
 * codes picked in `ComboBox15` or scanned by barcode, each with its amount
 * in `MaskEdit2`, go into the sale grid `SalesGrid`; "Ok" stores the sale
 * when the amount received in `Edit60` is its total, and prints the receipt
 * with the cash drawer when the workstation prints receipts.
 */
class SalesScreen
{
private:
    shell::TForm1& m_form;
    receipts::DoubtWatch& m_doubts;

public:
    /** The sale is taken through the desk's doubts. */
    SalesScreen(shell::TForm1& form, receipts::DoubtWatch& doubts);

    shell::ScreenPanel SalesPan;
    ui::Label Heading{SalesPan, QString()};
    ui::Label ItemCaption{SalesPan, QString()};     ///< "Select Stock Item :"
    ui::ComboBox ComboBox15{SalesPan, "ComboBox15"};
    ui::Label Label677{SalesPan, "Label677"};       ///< the item's description
    ui::Label AmountCaption{SalesPan, QString()};   ///< "Select Amount :"
    ui::Edit MaskEdit2{SalesPan, "MaskEdit2"};
    ui::Label PriceCaption{SalesPan, QString()};    ///< "Sales Price :"
    ui::Label Label689{SalesPan, "Label689"};       ///< the item's price
    ui::Label LineCaption{SalesPan, QString()};     ///< "Total Price :"
    ui::Label Label690{SalesPan, "Label690"};       ///< the line total
    ui::Button AddSalesItem{SalesPan, "AddSalesItem"}; ///< "Add"
    ui::StringGrid SalesGrid{SalesPan, "SalesGrid"};
    ui::Label TotalCaption{SalesPan, QString()};    ///< "Sales Total :"
    ui::Label Label693{SalesPan, "Label693"};       ///< the sale total
    ui::Label ReceivedCaption{SalesPan, QString()}; ///< "Amount Received :"
    ui::Edit Edit60{SalesPan, "Edit60"};
    ui::Button OkSale{SalesPan, "OkSale"};          ///< "Ok"
    ui::Button CancelSale{SalesPan, "CancelSale"};  ///< "Cancel"

    /** The grid's line rows when it is empty; it never has fewer. */
    static constexpr int LineRows = 5;

    /** The item box changed: a 13-character barcode, or a code of the list, looked up. */
    void combobox15Change();
    /** The amount changed: the line total. */
    void MaskEdit2Change();
    /** "Add": the line into the sale (another sale than one whose Ok lost its answer). */
    void AddSalesItemClick();
    /** A click on a sale line: removed from the sale (another sale, as with Add). */
    void SalesGridSelectCell(int row);
    /**
     * "Ok": with the amount received equal to the total, the sale stored and
     * its receipt printed. A press that lost the server says whether nothing
     * was written (SaleLost) or whether that is not known (SaleUnknown) and
     * leaves the sale on the screen; after the second the sale is kept in
     * doubt at the desk, which looks it up itself and says what it found
     * (receipts::DoubtWatch). Ok again on that very sale, still on the
     * screen with nothing else opened or added in between, is the same
     * sale: found stored nothing is sold again and no stock moved
     * (TakenBeforeTheLoss), found not stored it is said so
     * (NotStoredBeforeTheLoss) and sold. Found stored by the desk's own look
     * meanwhile, the screen starts the next sale. Every other Ok is a sale of
     * its own.
     */
    void OkSaleClick();
    static inline const QString SaleLost =
        QStringLiteral("The connection to the database was lost while the sale was being saved: nothing of it was "
                       "written and no stock was moved. Press Ok again once the database answers.");
    static inline const QString SaleUnknown =
        QStringLiteral("The connection to the database was lost while the sale was being stored: whether it was "
                       "stored is not known. The program looks it up itself as soon as the database answers and says "
                       "what it found; Ok again on this sale takes it, and moves its stock, only when it was not "
                       "stored.");
    /** %1: the receipt's number, %2: the total. */
    static inline const QString TakenBeforeTheLoss =
        QStringLiteral("Cash sale receipt %1 of R %2 was stored by a save cut off before the database answered: it "
                       "is not taken again and its stock is not moved again.");
    /** %1: the number of the receipt taken now. */
    static inline const QString NotStoredBeforeTheLoss =
        QStringLiteral("The cash sale whose save was cut off before the database answered was not stored: it is "
                       "taken now as receipt %1.");
    /** "Cancel": the screen hidden; nothing stored. */
    void CancelSaleClick();

    /** A new sale: its running total back to nought (the opening empties the grid). */
    void resetSale() { m_totalSale = 0; }
    /** The running total of the sale's lines, in cents. */
    qint64 saleTotal() const { return m_totalSale; }
    /** Whether the item in the box came from a scanned barcode. */
    bool scanned() const { return m_scanned; }

private:
    /** Empties the screen for the next sale. */
    void startNextSale();
    /** Shows the code's first stock row of any branch: description and price; false without one. */
    bool lookUpItem(const QString& code);
    /** The grid's filled lines, top first. */
    std::vector<CashSaleLine> filledLines() const;
    /** Item box, amount, price, line total and description emptied. */
    void clearEntry();
    /** The stored sale's receipt printed, the desk's note of it kept meanwhile (receipts::PrintStoredSlip). */
    void printReceipt(const QStringList& lines, const QString& receiptNr, const QString& total);

    qint64 m_totalSale = 0; ///< the lines added, in cents
    qint64 m_price = 0;     ///< the item's stored price: cents, a coffin's whole rands
    bool m_scanned = false; ///< the item came from a barcode: it counts as chosen
};

} // namespace stock
