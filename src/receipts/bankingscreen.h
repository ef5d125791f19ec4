#pragma once

#include "shell/toplevelpanels.h"
#include "ui/controls.h"

#include <memory>

namespace shell {
class TForm1;
}

namespace receipts {

class BankingReview;
class BankingImages;
class BankBooks;

/**
 * The panel `Banking` (Tasks > "Banking"): the list of a branch's bankings
 * and `Panel181`, where a new banking of the branch's takings is prepared
 * (New gathers funeral receipts, applications, card receipts and paid
 * amendments since the branch's marks; Next sums the premium receipts up to
 * the number typed; OK stores the banking and moves the marks). A stored
 * banking chosen in the list is shown on the same panel for review
 * (`Review`), with its proofs of deposit (`Images`); head office keeps the
 * deposit books' pages (`Books`).
 *
 * Made by the main window after its menu, whose item `Banking1` opens it.
 */
class BankingScreen
{
private:
    shell::TForm1& m_form;

public:
    explicit BankingScreen(shell::TForm1& form);
    ~BankingScreen();

    shell::ScreenPanel Banking;
    /** The reference of the banking shown in Panel181; "0" while a new one is prepared. */
    ui::Label Label2734;
    ui::RadioButton RadioButton20; ///< "Waiting"
    ui::RadioButton RadioButton21; ///< "Completed"
    ui::StringGrid StringGrid16;
    ui::Button Button626; ///< "New"
    ui::Button Button635; ///< "Bank Books", head office only
    ui::Button Button625; ///< "Close"

    // "New Banking"
    ui::Panel Panel181;
    ui::Edit Edit777;     ///< first receipt number, from the branch's mark
    ui::Edit Edit778;     ///< last receipt number, typed
    ui::Button Button629; ///< "Next"
    ui::Label Label2728;  ///< messages of Next
    ui::Label Label2722;  ///< premium receipts total, rands
    ui::Edit Edit779;     ///< funeral receipt numbers
    ui::Label Label2723;  ///< funeral receipts total, rands and cents
    ui::Edit Edit780;     ///< identity numbers of the applications
    ui::Label Label2724;  ///< their total, rands
    ui::Edit Edit781;     ///< card receipt numbers
    ui::Label Label2725;  ///< their total, rands
    ui::Edit Edit799;     ///< dependants of the amendment requests (editable)
    ui::Label Label2785;  ///< their total, rands
    ui::Label Label2726;  ///< banking total, rands and cents
    ui::ComboBox ComboBox311;
    ui::Button Button631; ///< "Images"
    ui::Button Button628; ///< "OK"
    ui::Button Button627; ///< "Cancel"
    /** The banking's images (proofs of deposit). */
    ui::Panel Panel182;
    // Hidden fields: pages left in the deposit book, and the key of the last
    // row included of each kind (empty: none of that kind).
    ui::Label Label2744;
    ui::Label Label2729; ///< funeral receipts
    ui::Label Label2730; ///< new members
    ui::Label Label2731; ///< membership cards
    ui::Label Label2786; ///< amendments
    /** The bank books. */
    ui::Panel Panel183;

    // After the panels, whose controls they add (and so go before them).
    std::unique_ptr<BankingReview> Review;
    std::unique_ptr<BankingImages> Images;
    std::unique_ptr<BankBooks> Books;

    void Banking1Click();
    void RadioButton20Click();
    void RadioButton21Click();
    void Button626Click();
    void Button629Click();
    void Edit778Change();
    void Button628Click();
    void Button627Click();
    void Button625Click();

    /** The message at OK when another workstation banked this branch since New. */
    static const QString AlreadyBanked;

    /** Whether the operator may work on bankings: "Banking" or "Accept Banking". */
    bool mayBank() const;

private:
    /** The branch's marks as New read them; OK stores only while they stand. */
    struct BankMarks
    {
        QString banklid, bankfun, banknew, bankcard, bankamend;
        bool operator==(const BankMarks&) const = default;
    };
    BankMarks m_marks;
    qint64 m_funeralCents = 0;

    void fillList(bool waiting);
    void clearNewBanking();
    /** New's gathering; a row whose amount cannot be read ends it with a message naming the row. */
    void gatherTakings();
    void storeNewBanking();
};

} // namespace receipts
