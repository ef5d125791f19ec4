#pragma once

#include "ui/controls.h"

#include <QDate>
#include <QImage>
#include <QRect>
#include <QStringList>

#include <memory>
#include <vector>

namespace shell {
class TForm1;
}

namespace members {
class MemberScreen;
}

namespace print {
class Canvas;
}

namespace data {
class Query;
}

namespace receipts {

/** The name of a payment method code `BETMET` as the receipts grid shows it; empty for an unknown code. */
QString PaymentMethodName(const QString& betmet);

/** What a copy slip says: the receipt as the grid shows it, and where the copy is printed. */
struct CopySlipValues
{
    QStringList header;     ///< the four header lines ("Rec.Ini" lines 1 to 4)
    QStringList footer;     ///< the four footer lines
    QString branch;         ///< the cashier's branch (or "Quellmar" at a Quellmar counter)
    QString telephone;      ///< that branch's telephone, or the company's
    QString cashier;        ///< the grid's Operator
    QString member;         ///< `CurrentMem`
    QString receiptNo;
    QString amount;
    QString date;           ///< the grid's Date, "dd/mm/yyyy"
    QString paidUntil;      ///< the grid's Paid Until
    QString operatorBranch; ///< `UserBranch`, for the season's greeting
    QDate today;
    QString companyName;    ///< `install`.`inst_naam`
};

/** The lines of a receipt copy, line 0 first. */
QStringList ComposeCopySlip(const CopySlipValues& v);


/**
 * The Receipts tab's history: the grid `Recs` loaded on every first visit
 * after a lookup (`RecClick`), cancelled receipts marked with "canrec.BMP",
 * the archive appended by "View Old", the payment history printed on the
 * report printer; the reprint of a receipt chosen in the grid (panel
 * `RePrint`); and the receipt lookup panel `RecLookUp` of the Members menu.
 * Made by the main window after its menu.
 */
class ReceiptHistory
{
private:
    shell::TForm1& m_form;
    members::MemberScreen& m_members;
    /** The receipt screen's slip box `RichEdit1`: a reprinted slip is shown in it. */
    ui::RichEdit& m_receiptSlip;

public:
    ReceiptHistory(shell::TForm1& form, members::MemberScreen& members, ui::RichEdit& receiptSlip);
    ~ReceiptHistory();

    // "RePrint Receipt"
    ui::Panel RePrint;
    ui::Button Button32;      ///< "Print"
    ui::Button CancelRePrint; ///< "Cancel"
    /** The grid row whose reprint is pending. */
    int reprintthis = 0;

    // "Receipt Lookup" (the member screen's RecLookUp)
    ui::Edit lookRec;
    ui::Edit lookmem;
    ui::Edit lookdate;
    ui::Edit lookam;
    ui::Button lookNow;   ///< "Display"
    ui::Button CloseLook; ///< "&Close"

    /** The Receipts tab became the active tab: loads the grid unless loaded; always writes the audit row. */
    void RecClick();
    /**
     * How many times "canrec.BMP" marks the cell: a Description cell of a
     * receipt row reading "Cancelled Receipt" in any case once, any other
     * once for every other row of the same receipt number (never for the
     * placeholder numbers "000000" and "00000").
     */
    int RecsMarks(int col, int row) const;
    /** Draws the cell's marks at its left edge, 2 pixels below its top; nothing when "canrec.BMP" is missing. Returns the marks drawn. */
    int RecsDrawCell(int col, int row, print::Canvas& canvas, const QRect& cell);
    /** "View Old": appends the member's archived receipts, once until the next lookup. */
    void VieOldClick();
    /** "Print": the grid as the member's payment history on the report printer, 36 rows a page. */
    void PrintRecClick();
    /** A cell of the grid chosen: the reprint rule. */
    void RecsSelectCell(int col, int row, bool& canSelect);
    /** "Print" of the reprint panel: the copy slip on the slip printer. */
    void Button32Click();
    /** "Cancel" of the reprint panel. */
    void CancelRePrintClick();
    /** Members > "Receipt Lookup". */
    void ReceiptLookup1Click();
    /** "Display": the member, date and amount of the first receipt of the number typed. */
    void lookNowClick();
    /** "Close" of the lookup panel. */
    void CloseLookClick();

private:
    void touch();
    void audit(const QString& description);
    /** The local path of "canrec.BMP" in the program folder, empty when there is none. */
    QString markFile() const;
    /** Writes the receipts of the query (lidkwit or oldkwit) of the current member from the grid row on, adding rows as needed. */
    void writeRows(data::Query& q, int fromRow);

    std::vector<std::unique_ptr<ui::Label>> m_captions;
};

} // namespace receipts
