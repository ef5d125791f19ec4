#pragma once

#include "data/authnumbers.h"
#include "shell/toplevelpanels.h"
#include "ui/controls.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace shell {
class TForm1;
}

namespace data {
class Connection;
}

namespace receipts {

/**
 * A new authorisation number: three pairs of digits, each drawn uniformly
 * from 00 to 98 by the system's cryptographic generator, joined in the order
 * drawn ("070598").
 */
QString DrawAuthNumber();

/** What opening an issue screen found and added. */
struct AuthStock
{
    QStringList shown; ///< the spare numbers shown, in the order the labels take them
    int inserted = 0;  ///< the numbers added to the stock
};

/**
 * Wrong Payment and Bank Fees Auth: the first ten spare numbers of premauth
 * or bfauth are shown; then each of the tenth to the seventh place left
 * without a number gives one attempt to add a drawn number, which the table's
 * unique key drops when it exists (added numbers show at the next opening).
 */
AuthStock TopUpReceiptAuthNumbers(data::Connection& db, data::AuthTable table);

/** The "Already Used" lines of New Member Age: number, operator and time of use, newest first, at most five. */
QStringList UsedNewMemberNumbers(data::Connection& db);

/**
 * The three issue screens of the Security menu's "Auth" submenu: "Wrong
 * Payment" (`paywrong`, premauth), "Bank Fees Auth" (`bankfees`, bfauth) and
 * "New Member Age" (`Panel202`, newmemauth). Each shows the spare numbers
 * of its kind and tops the stock up. Made by the main window after its menu.
 */
class AuthNumberScreens
{
public:
    explicit AuthNumberScreens(shell::TForm1& form);
    ~AuthNumberScreens();

    shell::ScreenPanel paywrong;
    ui::Button Button420; ///< "Close"
    shell::ScreenPanel bankfees;
    ui::Button Button61; ///< "Close"
    shell::ScreenPanel Panel202;
    ui::GroupBox GroupBox63; ///< "Already Used"
    ui::Button Button685; ///< "Close"

    /** `Label2185` to `Label2194`: the spare wrong-payment numbers. */
    std::vector<std::unique_ptr<ui::Label>> paywrongLabels;
    /** `Label1868` to `Label1877`: the spare bank-fee numbers. */
    std::vector<std::unique_ptr<ui::Label>> bankfeesLabels;
    /** `Label2968` to `Label2972`: the spare new-member numbers. */
    std::vector<std::unique_ptr<ui::Label>> newMemberLabels;
    /** `Label2973` to `Label2977`: the numbers used last. */
    std::vector<std::unique_ptr<ui::Label>> usedLabels;

    /** Security > Auth > "Wrong Payment": head office only. */
    void WrongPayment1Click();
    /** Security > Auth > "Bank Fees Auth": right 104. */
    void BankfeesAuth1Click();
    /** Security > Auth > "New Member Age": right 147. */
    void NewMemberAge1Click();
    void Button420Click();
    void Button61Click();
    void Button685Click();

private:
    void openReceiptAuth(ui::Panel& panel, std::vector<std::unique_ptr<ui::Label>>& labels, data::AuthTable table);
    void show(ui::Panel& panel);

    shell::TForm1& m_form;
    std::vector<std::unique_ptr<ui::Label>> m_captions;
};

} // namespace receipts
