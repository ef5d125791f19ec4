#pragma once

#include "ui/controls.h"

namespace shell {
class TForm1;
}

namespace receipts {

class BankingScreen;

/**
 * `Panel183` "Bank Book Admin", head office only: the pages left in each
 * branch's deposit book (`branch`.`bankleft`). A new book adds 150 pages;
 * Update sets the count. Each writes an audit row.
 */
class BankBooks
{
private:
    shell::TForm1& m_form;
    BankingScreen& m_banking;

public:
    BankBooks(shell::TForm1& form, BankingScreen& banking);

    ui::Label branchCaption;
    ui::ComboBox ComboBox310; ///< the branch
    ui::Button Button637;     ///< "New Book"
    ui::Label pagesCaption;
    ui::Edit Edit784;     ///< the pages left in the book
    ui::Button Button638; ///< "Update"
    ui::Label message;    ///< what is missing before New Book or Update can run
    ui::Button Button636; ///< "Close"

    /** The pages of a new deposit book. */
    static constexpr int PagesInBook = 150;

    void Button635Click();
    void Button637Click();
    void Button638Click();
    void Button636Click();

private:
    bool atHeadOffice() const;
    void audit(const QString& description);
};

} // namespace receipts
