#pragma once

#include "print/printers.h"
#include "receipts/slipnotes.h"
#include "shell/toplevelpanels.h"
#include "tombstones/funeralslip.h"
#include "ui/controls.h"

#include <QDate>
#include <QString>

#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace shell {
class TForm1;
}

namespace print {
class AnswerTime;
}

namespace data {
class Connection;
}

namespace receipts {
struct DoubtsOfSave;
class DoubtWatch;
}

namespace tombstones {

/**
 * The body tag a funeral receipt looks up: "0" in front until the typed
 * number has seven characters, then the two-letter code of the operator's
 * branch town ("1234" at Korvash is "KO0001234"); other branches add none.
 */
QString ReceiptBodyTag(const QString& typed, const QString& branch);

/**
 * The comma rule of new funeral and coffin / flower amounts, with the
 * amount check: only the first "," counts; two characters after it make
 * it a decimal point ("150,50" is "150.50"), three are a thousands mark
 * and are joined ("1,500" is "1500"). Anything that then is not whole
 * rands or rands and two decimals is refused (nullopt): "12,5" and "12.5"
 * would be banked at a tenth or ten times the rands typed. So is an amount
 * outside ReceiptAmountInBounds.
 */
std::optional<QString> NormaliseReceiptAmount(const QString& typed);

/**
 * An amount stored as typed (tombstone receipts, edits): digits, or digits,
 * "." or "," and two digits, within ReceiptAmountInBounds.
 */
bool ReceiptAmountAccepted(const QString& amount);

/**
 * Whether an amount of rands (digits, then "." or "," and two digits, or
 * none) is one a receipt takes: more than nought, and at most as many rands
 * as any price of stock may have (stock::MostPriceRandDigits digits,
 * 999999999.99).
 */
bool ReceiptAmountInBounds(const QString& amount);

/** A receipt is authorised when its `authname` holds 5 characters or more. */
bool ReceiptAuthorised(const QString& authname);

/** The whole rands of a stored stock price: "1500.00" and "1500" both give "1500". */
QString WholeRandPrice(const QString& stored);

/** A card number counts as scanned while the keystroke counter is below 10. */
inline bool CardScanned(int cardcount) { return cardcount < 10; }

/**
 * The member check of a card typed into the discount box: "" when it
 * passes, else the message for the message line ("No such policy",
 * "Policy not active", "Card not scanned").
 */
QString CardMemberCheck(data::Connection& db, const QString& card, int cardcount);

/** A receipt number taken from the branch's counter, with the branch's telephone read with it. */
struct ReceiptNumber
{
    qint64 number = 0;
    QString branchTel;
};

/** Takes the next funeral-side receipt number of this branch (its `FunRec` counter, left raised). */
ReceiptNumber TakeReceiptNumber(data::Connection& db, const QString& branch);

/** A new funeral-side receipt as Save writes it. */
struct CapturedReceipt
{
    QString what; ///< "Funeral", "Tombstone" or "Coffin / Flower"
    QString branch, user, payer, amount, comments;
    QDate recDate;
    /** The kind's own columns, in order, with their values. */
    std::vector<std::pair<const char*, QString>> columns;
};

/** A receipt Save took. */
struct TakenReceipt
{
    qint64 number = 0;
    QString branchTel; ///< the branch's telephone, read with the number
};

/**
 * Takes a new receipt in one short transaction: the branch's `funrec`
 * counter (its row held until the commit), the `funrec` row and the
 * branch's telephone; all of it is stored or none. A transaction the
 * server refused at once is run again.
 *
 * doubts, when given, holds the desk's doubts on the branch's `funrec`
 * counter row (saves whose commit was never answered). Their transactions
 * held the same row, so once it is held here they have ended: each is
 * looked up by its own row (key, number, amount) and settled; none is ever
 * taken for this receipt. The doubt its commit sends is of the kind `what`
 * and " receipt", paid by its payer.
 *
 * Throws DatabaseError (MissingBranchRow without the branch's row).
 * Whatever it throws nothing was written, unless the server was lost in the
 * commit itself (DatabaseError::isCommitOutcomeUnknown()): then
 * doubts->committing holds the receipt sent, to be kept in doubt.
 */
TakenReceipt SaveNewReceipt(data::Connection& db, const CapturedReceipt& r,
                            receipts::DoubtsOfSave* doubts = nullptr);

/** The `BranchTel` of a branch's row; nullopt when the branch has no row. */
std::optional<QString> BranchTelephone(data::Connection& db, const QString& branch);

/** A `funrec` row as the authorisation list and the print read it. */
struct StoredReceipt
{
    qint64 tranid = 0;
    QString recNr, what, branch, user, payer, amount, comments;
    QString deceased, decid, mortNo, payerCont;      ///< Funeral (`decid` and `MortNo` also Coffin / Flower)
    QString stonenr, jobnr, stonetel;                ///< Tombstone
    QString item, cofname, itemnr;                   ///< Coffin / Flower
    QString authname, stockdone;
    QDate dateMod, recDate;
};

/** The receipt of that `tranid`, or nullopt. */
std::optional<StoredReceipt> ReadReceipt(data::Connection& db, qint64 tranid);

/**
 * Takes a printed coffin / flower receipt's sale out of stock, once: marks
 * the receipt's `stockdone` "Y" by one update made only while it is not
 * "Y", and only when that update changed the row sets the unit's `used`
 * (the operator, " cash sale , " and the payer), lowers the selling
 * branch's on hand of the item by one and journals it as "Sales from
 * branch" with the receipt number. True when this call moved it; two
 * prints at once move it once.
 */
bool MoveSoldStock(data::Connection& db, const StoredReceipt& receipt, const QString& user, const QString& branch);

/**
 * The funeral-side receipts screen `recfune`: the kind box, the Funeral,
 * Tombstone and Coffin / Flower capture panels, and Save, Cancel,
 * "Re-Print" and "Authorize". The authorisation list `Panel193` and the
 * re-print panel `Panel41` are laid over it, closed.
 */
class FuneralReceiptsScreen
{
public:
    /**
     * The slips are composed in the counter receipt screen's slip box
     * `RichEdit1` and printed from it, headed with the company's long name
     * (the member screen's `Label46`, which the login fills).
     */
    FuneralReceiptsScreen(shell::TForm1& form, ui::RichEdit& receiptSlip, const ui::Label& companyLongName,
                          receipts::DoubtWatch& doubts);
    ~FuneralReceiptsScreen();

    static inline const QString SaveLost =
        QStringLiteral("The connection to the database was lost while the receipt was being saved: nothing of it was "
                       "written. Take the receipt again once the database answers.");
    static inline const QString SaveUnknown =
        QStringLiteral("The connection to the database was lost while the receipt was being stored: whether it was "
                       "stored is not known. The program looks it up itself as soon as the database answers and says "
                       "what it found: take the receipt again only if it says it was not stored.");

    shell::ScreenPanel recfune;
    ui::Label KindCaption{recfune, ""};
    ui::ComboBox ComboBox46{recfune, "ComboBox46"};

    // Funeral.
    ui::Panel Panel38{recfune, "Panel38"};
    ui::Label FunHeading{Panel38, ""};
    ui::Label FunCaptions[7]{{Panel38, ""}, {Panel38, ""}, {Panel38, ""}, {Panel38, ""},
                             {Panel38, ""}, {Panel38, ""}, {Panel38, ""}};
    ui::Edit Edit245{Panel38, "Edit245"}; ///< "Deceased :"
    ui::Edit Edit246{Panel38, "Edit246"}; ///< "Id No :"
    ui::Edit Edit247{Panel38, "Edit247"}; ///< "Mortuary Number :"
    ui::Edit Edit248{Panel38, "Edit248"}; ///< "Payer Name :"
    ui::Edit Edit249{Panel38, "Edit249"}; ///< "Amount :"
    ui::Edit Edit250{Panel38, "Edit250"}; ///< "Contact Tel Nr :"
    ui::RichEdit richedit6{Panel38, "richedit6"};
    ui::Label Label1687{Panel38, "Label1687"}; ///< "No such Body !"
    ui::Label FunNotice{Panel38, ""};
    ui::Button Cancel{Panel38, "Cancel"};

    // Tombstone.
    ui::Panel Panel39{recfune, "Panel39"};
    ui::Label StoneHeading{Panel39, ""};
    ui::Label StoneCaptions[8]{{Panel39, ""}, {Panel39, ""}, {Panel39, ""}, {Panel39, ""},
                               {Panel39, ""}, {Panel39, ""}, {Panel39, ""}, {Panel39, ""}};
    ui::Edit Edit251{Panel39, "Edit251"}; ///< "Payer Name :"
    ui::Edit Edit252{Panel39, "Edit252"}; ///< "Id Nr :"
    ui::Edit Edit253{Panel39, "Edit253"}; ///< "Amount :"
    ui::Edit Edit254{Panel39, "Edit254"}; ///< "Stone Nr :"
    ui::Edit Edit255{Panel39, "Edit255"}; ///< "Job Nr :"
    ui::Edit Edit417{Panel39, "Edit417"}; ///< "Payer Tel Nr :"
    ui::Edit Edit634{Panel39, "Edit634"}; ///< "Deceased Id nr"
    ui::RichEdit richedit7{Panel39, "richedit7"};
    ui::Label StoneNotice{Panel39, ""};
    ui::Button Button567{Panel39, "Button567"};

    // Coffin / Flower.
    ui::Panel Panel40{recfune, "Panel40"};
    ui::Label CofHeading{Panel40, ""};
    ui::Label CofCaptions[8]{{Panel40, ""}, {Panel40, ""}, {Panel40, ""}, {Panel40, ""},
                             {Panel40, ""}, {Panel40, ""}, {Panel40, ""}, {Panel40, ""}};
    ui::Edit Edit256{Panel40, "Edit256"};           ///< "Payer Name :"
    ui::Edit Edit257{Panel40, "Edit257"};           ///< "Id Nr :"
    ui::Edit Edit258{Panel40, "Edit258"};           ///< "Item Sold :"
    ui::Edit Edit259{Panel40, "Edit259"};           ///< "Amount Paid :"
    ui::Edit Edit423{Panel40, "Edit423"};           ///< "Mortuary Nr :"
    ui::ComboBox ComboBox191{Panel40, "ComboBox191"}; ///< "Coffin :"
    ui::ComboBox ComboBox237{Panel40, "ComboBox237"}; ///< "Coffin Stock Nr"
    ui::RichEdit Richedit8{Panel40, "Richedit8"};
    ui::CheckBox CheckBox538{Panel40, "CheckBox538"};
    ui::Edit Edit753{Panel40, "Edit753"};
    ui::Label Label2606{Panel40, "Label2606"};
    ui::Label CofNotice{Panel40, ""};
    ui::Button Button550{Panel40, "Button550"};

    // The re-print panel.
    ui::Panel Panel41{recfune, "Panel41"};
    ui::Label ReprintCaption{Panel41, ""};
    ui::ComboBox ComboBox47{Panel41, "ComboBox47"}; ///< "Select receipt to  re-print :"
    ui::Button Printfunrecre{Panel41, "Printfunrecre"}; ///< Print
    ui::Button ClosePanel41{Panel41, "ClosePanel41"};   ///< Cancel

    // The authorisation list "Receipt Auth".
    ui::Panel Panel193{recfune, "Panel193"};
    ui::Label AuthHeading{Panel193, ""};
    ui::StringGrid sg204{Panel193, "sg204"};
    ui::Label AuthCaptions[6]{{Panel193, ""}, {Panel193, ""}, {Panel193, ""},
                              {Panel193, ""}, {Panel193, ""}, {Panel193, ""}};
    ui::Label Label2893{Panel193, "Label2893"}; ///< "Receipt for": `what`
    ui::Label Label2894{Panel193, "Label2894"}; ///< "Payer"
    ui::Label Label2895{Panel193, "Label2895"}; ///< "What sold": `cofname` and `itemnr`
    ui::Label Label2896{Panel193, "Label2896"}; ///< "Amount paid"
    ui::Label Label2897{Panel193, "Label2897"}; ///< "Mortuary nr"
    ui::Label Label2898{Panel193, "Label2898"}; ///< "Deceased": `deceased` and `decid`
    ui::Label Label2886{Panel193, "Label2886"}; ///< the `tranid` selected last
    ui::Button Button547{Panel193, "Button547"}; ///< Close
    ui::Button Button548{Panel193, "Button548"}; ///< Authorize
    ui::Button Button549{Panel193, "Button549"}; ///< Print

    ui::Button PrintFunRec{recfune, "PrintFunRec"};       ///< Save
    ui::Button CancelPrintFun{recfune, "CancelPrintFun"}; ///< Cancel
    ui::Button Reprintfun{recfune, "Reprintfun"};         ///< "Re-Print"
    ui::Button Button533{recfune, "Button533"};           ///< "Authorize"

    // The receipt open for editing on each panel, "0" for a new one.
    ui::Label Label2900{recfune, "Label2900"}; ///< Funeral
    ui::Label Label2899{recfune, "Label2899"}; ///< Tombstone
    ui::Label Label2901{recfune, "Label2901"}; ///< Coffin / Flower

    /** Keystroke counter of the member-card box. */
    int cardcount = 0;

    void PrintReceipt1Click();
    void combobox46Change();
    void ComboBox191Exit();
    void ComboBox237Change();
    void CheckBox538Click();
    void Edit753KeyDown(int& key);
    void Edit753Change();
    void PrintFunRecClick();
    void CancelPrintFunClick();

    void Button533Click();
    void sg204Click();
    void Button548Click();
    void Button549Click();
    void Button547Click();

    void ReprintfunClick();
    void PrintfunrecreClick();
    void ClosePanel41Click();

    /**
     * The slip job: with printing on, selects the slip printer (telling the
     * cashier when there is no "Receipt" queue) and prints the lines of the
     * slip memo `RichEdit1` that many times on the slip roll, each copy
     * followed by the cash drawer, the audit row and `recfune` hidden.
     * False when nothing was printed. Throws FileError without the logo and
     * PrintError when the printer fails.
     */
    bool printSlips(int copies, const QString& title, const QString& auditText,
                    const SlipSizes& sizes = ReceiptSlipSizes());
    /**
     * As above, the print system asked within the time left (it throws
     * print::PrinterNotAnswering when it does not answer), its progress told.
     */
    bool printSlips(int copies, const QString& title, const QString& auditText, const SlipSizes& sizes,
                    print::AnswerTime& time, print::Printers::SlipProgress& progress);

private:
    void placeControls();
    void bindHandlers();
    void audit(const QString& description);
    QString branch() const;
    /** The amount refused: a message, and the save stops before a number is taken. */
    /** Whether every box holds text; else says which (by caption) do not. */
    bool allFilledIn(std::initializer_list<std::pair<const ui::Edit*, const char*>> boxes);
    void refuseAmount();
    /** After a new receipt's insert: says it is saved under its number when no slip printer "Receipt" is installed. */
    void savedWithoutSlipPrinter(qint64 receiptNo);
    /**
     * Takes the new receipt (SaveNewReceipt) and writes the audit rows of
     * `after` once it is stored; its telephone becomes `BrTel`. A save that
     * lost the server closes the panel and says so (receipts::DoubtWatch);
     * after a commit that went unanswered the desk looks the lost row up
     * itself. Every Save is a receipt of its own. Empty when nothing was
     * taken.
     */
    std::optional<TakenReceipt> takeReceipt(const CapturedReceipt& r, ui::Panel& panel,
                                            std::initializer_list<const char*> after);
    // Each false only when the save lost the server (and said so): nothing more is written then.
    bool saveFuneral();
    bool saveTombstone();
    bool saveCoffinFlower();
    /** Updates the open receipt of a kind when it is still unauthorised; true when written. */
    bool updateUnauthorised(const QString& tranid, const QString& assignments,
                            const std::initializer_list<std::pair<const char*, QString>>& values);

    void placeAuthList();
    bool hasRight(int p) const;
    /** Puts an unauthorised receipt into its kind's capture panel for correction. */
    void openForCorrection(const StoredReceipt& r);
    /** The slip of a receipt, assembled in the slip memo. */
    QStringList assembleSlip(const StoredReceipt& r);
    /** Makes "Receipt" the current printer, asked within time; false (and the cashier told) when there is none. */
    bool selectSlipPrinter(const QString& title, print::AnswerTime& time);
    /**
     * The slips of a receipt just stored or authorised (printSlips), the
     * desk's note of it kept meanwhile and the cashier told when they do
     * not print (receipts::PrintStoredSlip). Whether they printed.
     */
    bool printStoredSlips(const receipts::StoredSlip& slip, int copies, const QString& title,
                          const QString& auditText, const SlipSizes& sizes = ReceiptSlipSizes());
    void noSlipPrinter(const QString& title);
    /** The member-package month credit of a printed funeral receipt, with its member slip. */
    void memberPackageCredit(const StoredReceipt& r);

    void placeReprint();
    /** The `tranid` of each entry of the re-print list, in its order. */
    std::vector<qint64> m_reprintIds;

    shell::TForm1& m_form;
    ui::RichEdit& m_receiptSlip;
    const ui::Label& m_companyLongName;
    receipts::DoubtWatch& m_doubts;
};

} // namespace tombstones
