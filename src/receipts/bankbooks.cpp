/*
 * Keeps the count of pages left in a branch's deposit book, through a dialog built on the banking
 * screen's own panel. The banking screen's Button635 opens it with nothing chosen; New Book then
 * adds a book's pages to the stored count, while Update replaces the count with the one typed.
 * Opening and both writes check the login's branch for themselves, so none relies on the button
 * being out of reach. A write is followed by its audit row and clears the branch, so the next
 * press needs a fresh choice.
 */
#include "receipts/bankbooks.h"

#include "data/auditrow.h"
#include "data/query.h"
#include "data/transaction.h"
#include "receipts/bankingscreen.h"
#include "shell/tform1.h"

#include <QRegularExpression>

#include <stdexcept>

namespace receipts {

namespace {

const QString BooksHeadOffice = QStringLiteral("Head Office");
const QString BooksChooseBranch = QStringLiteral("Choose a branch from the list.");
const QString BooksEnterPages = QStringLiteral("Enter the pages left in the book, in digits.");

// The "+" needs at least one digit, so blank text fails, and so do "-5", "1.5" and " 12". The
// class is 0-9 and not \d, so the rule for what counts as a digit is spelled out here.
bool BooksAllDigits(const QString& text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return digits.match(text).hasMatch();
}

} // namespace

// The controls are children of the banking screen's panel, so that screen must be built first. The
// handlers capture this: the object must stay where it is for as long as the buttons can be
// pressed.
BankBooks::BankBooks(shell::TForm1& form, BankingScreen& banking)
    : m_form(form)
    , m_banking(banking)
    , branchCaption(banking.Panel183, QString())
    , ComboBox310(banking.Panel183, QStringLiteral("ComboBox310"))
    , Button637(banking.Panel183, QStringLiteral("Button637"))
    , pagesCaption(banking.Panel183, QString())
    , Edit784(banking.Panel183, QStringLiteral("Edit784"))
    , Button638(banking.Panel183, QStringLiteral("Button638"))
    , message(banking.Panel183, QString())
    , Button636(banking.Panel183, QStringLiteral("Button636"))
{
    // A dialog over the banking list; its caption is drawn in its middle,
    // between the two lines and the message.
    ui::Panel& panel = banking.Panel183;
    panel.setCaption(QStringLiteral("Bank Book Admin"));
    panel.setBounds(190, 212, 400, 190);
    branchCaption.setCaption(QStringLiteral("Select Branch"));
    branchCaption.setBounds(8, 12, 140, 21);
    ComboBox310.setStyle(ui::ComboBox::Style::DropDownList);
    // These names are the keys looked up in branch.branchname. One that differs from the table
    // makes New Book throw, because it finds no row.
    ComboBox310.setItems({QStringLiteral("Korvash"), QStringLiteral("Dravell"), QStringLiteral("Brimhollow"),
                          QStringLiteral("Saltrey"), QStringLiteral("Fenrock")});
    ComboBox310.setBounds(152, 11, 120, 23);
    Button637.setCaption(QStringLiteral("New Book"));
    Button637.setBounds(280, 10, 110, 25);
    pagesCaption.setCaption(QStringLiteral("Update pages in book"));
    pagesCaption.setBounds(8, 46, 140, 21);
    Edit784.setBounds(152, 46, 120, 21);
    // Nine digits, at most 999999999, is also the longest stored count that New Book accepts.
    Edit784.setMaxLength(9);
    Button638.setCaption(QStringLiteral("Update"));
    Button638.setBounds(280, 44, 110, 25);
    message.setBounds(8, 122, 382, 21);
    Button636.setCaption(QStringLiteral("Close"));
    Button636.setBounds(310, 157, 80, 25);

    // This button belongs to the banking screen; its press is handled here.
    banking.Button635.onClick = [this] { Button635Click(); };
    Button637.onClick = [this] { Button637Click(); };
    Button638.onClick = [this] { Button638Click(); };
    Button636.onClick = [this] { Button636Click(); };
}

bool BankBooks::atHeadOffice() const
{
    return m_form.login.UserBranch == BooksHeadOffice;
}

void BankBooks::audit(const QString& description)
{
    const shell::LoginState& s = m_form.login;
    data::WriteAuditRow(m_form.db(), {s.UserName, s.mymac, m_form.member.CurrentMem}, description);
}

void BankBooks::Button635Click()
{
    if (!atHeadOffice())
        return;
    m_banking.Panel183.show();
    m_banking.Panel183.bringToFront();
    ComboBox310.setItemIndex(-1);
    Edit784.setText(QString());
    message.setCaption(QString());
}

// Adds one book to the chosen branch. A missing row or an unreadable count throws before the
// update, so the count stays as it was and no audit row is written.
void BankBooks::Button637Click()
{
    if (!atHeadOffice())
        return;
    if (ComboBox310.itemIndex() < 0) {
        message.setCaption(BooksChooseBranch);
        return;
    }
    message.setCaption(QString());
    const QString branch = ComboBox310.selectedItem();
    data::Connection& db = m_form.db();
    {
        // Read and written back under the branch row's lock, as the counters are.
        data::Transaction t(db);
        // FOR UPDATE makes a second desk wait until this commit and then read the new count.
        // Without it two desks could both read 40 and both write 190, losing a book. If the branch
        // has several rows, the lowest tranid is the one read and written.
        data::Query row(db, "SELECT tranid, bankleft FROM branch WHERE branchname = :branch "
                            "ORDER BY tranid LIMIT 1 FOR UPDATE");
        row.bind("branch", branch);
        row.open();
        if (row.eof())
            throw std::runtime_error(
                QStringLiteral("The branch \"%1\" has no row in the branch table.").arg(branch).toStdString());
        const QString stored = row.field("bankleft").asString().trimmed();
        if (!BooksAllDigits(stored) || stored.size() > 9)
            throw std::runtime_error(QStringLiteral("The pages left in the bank book of %1 (\"%2\") are not a number: "
                                                    "set them with Update first.")
                                         .arg(branch, stored)
                                         .toStdString());
        data::Query write(db, "UPDATE branch SET bankleft = :pages WHERE tranid = :id");
        // A stored "40" becomes "190". The row is addressed by the tranid just locked, not by
        // name.
        write.bind("pages", QString::number(stored.toLongLong() + PagesInBook)).bind("id", row.field("tranid").asInt64());
        write.execSql();
        t.commit();
    }
    audit(QStringLiteral("Bank book to branch ") + branch);
    // With no branch chosen, a second press asks for one instead of adding another 150 pages.
    ComboBox310.setItemIndex(-1);
}

// Sets the count outright. Nothing is read first, so no lock is needed; unlike New Book, the
// update goes by branch name.
void BankBooks::Button638Click()
{
    if (!atHeadOffice())
        return;
    const QString pages = Edit784.text();
    // A missing branch is reported before missing pages. The text is not trimmed, so "12 " is
    // refused.
    if (ComboBox310.itemIndex() < 0 || !BooksAllDigits(pages)) {
        message.setCaption(ComboBox310.itemIndex() < 0 ? BooksChooseBranch : BooksEnterPages);
        return;
    }
    message.setCaption(QString());
    const QString branch = ComboBox310.selectedItem();
    data::Query q(m_form.db(), "UPDATE branch SET bankleft = :pages WHERE branchname = :branch");
    q.bind("pages", pages).bind("branch", branch);
    q.execSql();
    audit(QStringLiteral("Bank book update ") + branch + QLatin1Char(' ') + pages);
    ComboBox310.setItemIndex(-1);
    Edit784.setText(QString());
}

void BankBooks::Button636Click()
{
    m_banking.Panel183.hide();
}

} // namespace receipts
