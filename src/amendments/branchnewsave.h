#pragma once

#include "members/telesalesscreen.h"

#include <QDate>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace data {
class Connection;
}
namespace shell {
class TForm1;
}

namespace amendments {

class BranchNewScreen;

/** What a first receipt records on the application row. */
struct FirstReceiptColumns
{
    QString receiptNo;    ///< `RecNr`
    QString amountPaid;   ///< `AmountPaid`
    QString insurerContr; ///< `insurercontr`
    QString joiningFee;   ///< `II`: "Y" or "N" (written by an insert only)
};

/**
 * Inserts the screen's application into `branchmember` and returns the new
 * row's `tranid`. Without a receipt it is the save of a branch without pad
 * signing: `RecNr` the identity number, `AmountPaid` the premium, "Waiting",
 * `insurercontr` "0", `II` "N" and the detail columns (title, payment
 * method, genders, marital status, beneficiary). With a receipt: its
 * columns, "Busy" and no detail columns.
 */
qint64 InsertApplication(data::Connection& db, const BranchNewScreen& s, const QString& operatorName,
                         const QString& branch, const std::optional<FirstReceiptColumns>& receipt);

/**
 * Writes the screen's main and dependant columns into the row `tranid` and
 * makes it "Busy"; with a receipt also `RecNr`, `AmountPaid` and
 * `insurercontr`.
 */
void UpdateApplication(data::Connection& db, const BranchNewScreen& s, const QString& tranid,
                       const std::optional<FirstReceiptColumns>& receipt);

/**
 * Writes into the row `tranid` again what InsertApplication without a
 * receipt writes, `datemod` the server's time now: a signed application
 * recorded once and signed again.
 */
void RewriteApplication(data::Connection& db, const BranchNewScreen& s, const QString& tranid,
                        const QString& operatorName, const QString& branch);

/** Whether a dependant's identity number is showing red ("Id used !!!"): the save and the receipt wait for it. */
bool AnyDependantIdRed(const BranchNewScreen& s);

/**
 * The capture operations of the branch application screen: the plan and
 * premium, the dependant rows, the identity-number checks, the save of the
 * branches without pad signing and closing the screen. The tele-sales
 * screen's dependant surnames reveal this screen's rows as well.
 */
class BranchNewCapture
{
public:
    /** telesalesDependants: the tele-sales sheet's dependant rows, whose surnames reveal this screen's rows too. */
    BranchNewCapture(shell::TForm1& form, BranchNewScreen& screen,
                     const std::array<members::TelesalesScreen::DependantRow, 9>& telesalesDependants);

    void BrpolChange();
    /** Leaving row n's surname (1 to 8): `Edit1Exit`, `Edit16Exit` ... `Edit34Exit`. */
    void RowSurnameExit(int n);
    void bridExit();
    /** A change of row n's identity number (1 to 9): `Edit4Change` and its eight twins. */
    void Edit4Change(int n);
    void BrSurExit();
    void SaveBrNewClick();
    void CloseBrNewClick();
    void OkIDErrClick();

    /** A new application: every field and relation empty, one dependant row shown, the applicant's boxes open. */
    void startAfresh();
    /** Up to the 14th the application joins this month, later the next. */
    void proposeJoinDate(const QDate& today);
    /** The plans offered at this branch: "Quellmar" has its own, elsewhere the list filled at login stays. */
    void offerBranchPlans(const QString& branch);

    /** The advice flow's continuation of the save, after the common checks; set by the screen's opener. */
    std::function<void()> onAdviceSave;

    /** The last save found the applicant's number on a policy in force: the advice flow sends it to the override. */
    bool overrideNeeded = false;

private:
    shell::TForm1& m_form;
    BranchNewScreen& m_screen;
};

} // namespace amendments
