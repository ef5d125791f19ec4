/*
 * Keeps small stocks of random authorisation numbers in the database and shows them on three
 * panels, for wrong payments, bank fees and the new-member age override. A menu handler first
 * checks the branch or the operator's right, then opens its panel, reads the spare numbers and
 * tops up the stock. The two receipt tables share one path, in which added numbers show at the
 * next opening; the new-member panel shows them at once and also lists the latest used ones. The
 * tables' unique key, not this code, keeps numbers from repeating.
 */
#include "receipts/authnumbers.h"

#include "app/rights.h"
#include "data/error.h"
#include "data/query.h"
#include "platform/sodium.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/form.h"

#include <functional>

namespace receipts {

namespace {

// MySQL's error number for a row refused by a unique key.
constexpr unsigned DuplicateKey = 1062;
// This and the next are positions that SecurePosition tests in the operator's `SecureString`.
constexpr int AuthBankFeesRight = 104;
constexpr int MemberAgeAuthRight = 147;

/** Adds a drawn number as a spare one; false when the table already holds it (the unique key refuses it). */
bool insertAuthNumber(data::Connection& db, data::AuthTable table, const QString& number)
{
    data::Query q(db);
    // The tables mark a spare number differently: `newmemauth` by a NULL `user`, the others by the
    // text 'None'. The insert leaves `user` out for the former, and the queries for spare numbers
    // follow the same split.
    if (table == data::AuthTable::newmemauth)
        q.setSql(QStringLiteral("INSERT INTO newmemauth (authno) VALUES (:authno)"));
    else
        q.setSql(QStringLiteral("INSERT INTO %1 (authno, `user`) VALUES (:authno, 'None')")
                     .arg(data::authTableName(table)));
    q.bind("authno", number);
    try {
        q.execSql();
    } catch (const data::DatabaseError& e) {
        // Only the duplicate is an expected outcome; any other database error goes on to the
        // caller.
        if (e.errorNumber() == DuplicateKey)
            return false;
        throw;
    }
    return true;
}

/** Labels named prefix + first to prefix + first + count - 1 on the panel, hidden. */
std::vector<std::unique_ptr<ui::Label>> numberLabels(ui::Control& parent, int first, int count)
{
    // A first number of 2185 and a count of 10 give Label2185 to Label2194.
    std::vector<std::unique_ptr<ui::Label>> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(std::make_unique<ui::Label>(parent, QStringLiteral("Label%1").arg(first + i)));
        out.back()->hide();
    }
    return out;
}

} // namespace

// Builds six digits from three pairs. The upper bound is exclusive, so a pair runs from 00 to 98,
// and padding keeps its leading zero: 7, 0 and 98 give "070098". The result must stay text, or
// such zeros would be lost.
QString DrawAuthNumber()
{
    const platform::Sodium& sodium = platform::sodium();
    QString number;
    for (int pair = 0; pair < 3; ++pair)
        number += QStringLiteral("%1").arg(sodium.randombytes_uniform(99), 2, 10, QLatin1Char('0'));
    return number;
}

// Reads up to ten spare numbers, oldest first, then fills up a little. With 7 found, places 9, 8
// and 7 (counted from 0) are empty and give three attempts; with 2 found there are still just
// four, so an empty stock takes several openings to fill. A number already in the table is not
// drawn again, and new ones are counted in `inserted` but not added to `shown`.
AuthStock TopUpReceiptAuthNumbers(data::Connection& db, data::AuthTable table)
{
    constexpr int Places = 10;
    AuthStock out;
    data::Query spare(db, QStringLiteral("SELECT authno FROM %1 WHERE `user` = 'None' ORDER BY tranid LIMIT %2")
                              .arg(data::authTableName(table))
                              .arg(Places));
    spare.open();
    for (; !spare.eof(); spare.next())
        out.shown << spare.field("authno").asString();
    // The tenth to the seventh place, each left empty, give one attempt.
    for (int place = Places - 1; place >= Places - 4; --place) {
        if (place >= out.shown.size() && insertAuthNumber(db, table, DrawAuthNumber()))
            ++out.inserted;
    }
    return out;
}

// The latest five by row order, not by `dateused`. Each line is the number, the user and the date,
// separated by blanks.
QStringList UsedNewMemberNumbers(data::Connection& db)
{
    data::Query used(db, QStringLiteral("SELECT authno, `user`, dateused FROM newmemauth WHERE `user` IS NOT NULL "
                                        "ORDER BY tranid DESC LIMIT 5"));
    used.open();
    QStringList out;
    for (; !used.eof(); used.next())
        out << used.field("authno").asString() + QLatin1Char(' ') + used.field("user").asString() + QLatin1Char(' ')
                   + used.field("dateused").asString();
    return out;
}

AuthNumberScreens::AuthNumberScreens(shell::TForm1& form)
    : paywrong(form, QStringLiteral("paywrong"))
    , Button420(paywrong, QStringLiteral("Button420"))
    , bankfees(form, QStringLiteral("bankfees"))
    , Button61(bankfees, QStringLiteral("Button61"))
    , Panel202(form, QStringLiteral("Panel202"), shell::ScreenPanel::AtStart::Hidden,
               shell::ScreenPanel::Enlarged::No)
    , GroupBox63(Panel202, QStringLiteral("GroupBox63"))
    , Button685(Panel202, QStringLiteral("Button685"))
    , paywrongLabels(numberLabels(paywrong, 2185, 10))
    , bankfeesLabels(numberLabels(bankfees, 1868, 10))
    , newMemberLabels(numberLabels(Panel202, 2968, 5))
    , usedLabels(numberLabels(GroupBox63, 2973, 5))
    , m_form(form)
{
    // The numbers in a column at the top left of the screen, large enough
    // to read out over the telephone; the panel's caption stays free in its
    // middle and Close sits at the bottom right.
    constexpr int Row = 27;
    const auto column = [](std::vector<std::unique_ptr<ui::Label>>& labels, int left, int top, int width) {
        // Each label sits one row lower than the last: from a top of 40 the fourth is at 40 + 3 *
        // 27 = 121.
        for (std::size_t i = 0; i < labels.size(); ++i) {
            labels[i]->setBounds(left, top + int(i) * Row, width, Row - 3);
            labels[i]->setFontSize(12);
        }
    };
    const auto heading = [this](ui::Control& parent, const char* text, int left, int top, int width) {
        auto label = std::make_unique<ui::Label>(parent, QString());
        label->setCaption(QString::fromUtf8(text));
        label->setBounds(left, top, width, 21);
        label->setBold(true);
        // The list owns the heading labels; without it each would be destroyed when this lambda
        // returns.
        m_captions.push_back(std::move(label));
    };

    paywrong.setCaption(QStringLiteral("Wrong Payment Auth NR"));
    heading(paywrong, "Spare numbers", 24, 12, 200);
    column(paywrongLabels, 24, 40, 120);
    Button420.setCaption(QStringLiteral("Close"));
    Button420.setBounds(683, 455, 80, 24);

    bankfees.setCaption(QStringLiteral("Bank Fees Auth NR"));
    heading(bankfees, "Spare numbers", 24, 12, 200);
    column(bankfeesLabels, 24, 40, 120);
    Button61.setCaption(QStringLiteral("Close"));
    Button61.setBounds(683, 455, 80, 24);

    Panel202.setCaption(QStringLiteral("New member age override"));
    heading(Panel202, "Spare numbers", 24, 12, 200);
    column(newMemberLabels, 24, 40, 120);
    GroupBox63.setCaption(QStringLiteral("Already Used"));
    GroupBox63.setBounds(300, 12, 460, 170);
    column(usedLabels, 12, 24, 436);
    // These stay visible for good, as an unused line is given an empty caption instead of being
    // hidden.
    for (auto& l : usedLabels)
        l->show();
    Button685.setCaption(QStringLiteral("Close"));
    Button685.setBounds(683, 455, 80, 24);

    Button420.onClick = [this] { Button420Click(); };
    Button61.onClick = [this] { Button61Click(); };
    Button685.onClick = [this] { Button685Click(); };
    const std::pair<const char*, std::function<void()>> items[] = {
        {"WrongPayment1", [this] { WrongPayment1Click(); }},
        {"BankFeesAuth2", [this] { BankfeesAuth1Click(); }},
        {"NewMemberAge1", [this] { NewMemberAge1Click(); }},
    };
    // A menu without one of these items is accepted; that screen then simply has no way in from
    // there.
    for (const auto& [name, handler] : items)
        if (auto* item = form.find<ui::MenuItem>(QString::fromLatin1(name)))
            item->onClick = handler;
}

AuthNumberScreens::~AuthNumberScreens() = default;

void AuthNumberScreens::show(ui::Panel& panel)
{
    panel.show();
    panel.bringToFront();
}

// All labels are hidden first, since the stock may be smaller than at the last opening. The
// query's limit of ten matches the ten labels made for each panel, which keeps the index in range;
// raise one and the other must follow.
void AuthNumberScreens::openReceiptAuth(ui::Panel& panel, std::vector<std::unique_ptr<ui::Label>>& labels,
                                        data::AuthTable table)
{
    show(panel);
    for (auto& l : labels)
        l->hide();
    const AuthStock stock = TopUpReceiptAuthNumbers(m_form.db(), table);
    for (int i = 0; i < stock.shown.size(); ++i) {
        labels[std::size_t(i)]->setCaption(stock.shown[i]);
        labels[std::size_t(i)]->show();
    }
}

// Depends on the branch, not on a right; elsewhere the click does nothing and gives no message.
void AuthNumberScreens::WrongPayment1Click()
{
    if (m_form.login.UserBranch != QLatin1String("Head Office"))
        return;
    openReceiptAuth(paywrong, paywrongLabels, data::AuthTable::premauth);
}

void AuthNumberScreens::BankfeesAuth1Click()
{
    if (!shell::SecurePosition(m_form.login.SecureString, AuthBankFeesRight))
        return;
    openReceiptAuth(bankfees, bankfeesLabels, data::AuthTable::bfauth);
}

// Unlike the receipt panels, this one shows the numbers it adds straight away. With 3 spare
// numbers the first three labels are filled from the table and the last two from fresh draws.
void AuthNumberScreens::NewMemberAge1Click()
{
    if (!shell::SecurePosition(m_form.login.SecureString, MemberAgeAuthRight))
        return;
    data::Connection& db = m_form.db();
    show(Panel202);
    data::Query spare(db, QStringLiteral("SELECT authno FROM newmemauth WHERE `user` IS NULL ORDER BY tranid LIMIT 5"));
    spare.open();
    std::size_t filled = 0;
    for (; !spare.eof() && filled < newMemberLabels.size(); spare.next(), ++filled) {
        newMemberLabels[filled]->setCaption(spare.field("authno").asString());
        newMemberLabels[filled]->show();
    }
    for (std::size_t i = filled; i < newMemberLabels.size(); ++i) {
        // Hidden before the attempt, so a refused duplicate leaves the place blank instead of
        // showing an old number that may be used by now.
        newMemberLabels[i]->hide();
        const QString number = DrawAuthNumber();
        if (insertAuthNumber(db, data::AuthTable::newmemauth, number)) {
            newMemberLabels[i]->setCaption(number);
            newMemberLabels[i]->show();
        }
    }
    const QStringList used = UsedNewMemberNumbers(db);
    // Places beyond the numbers found are emptied, so nothing remains from an earlier opening.
    for (std::size_t i = 0; i < usedLabels.size(); ++i)
        usedLabels[i]->setCaption(i < std::size_t(used.size()) ? used[int(i)] : QString());
}

void AuthNumberScreens::Button420Click()
{
    paywrong.hide();
}

void AuthNumberScreens::Button61Click()
{
    bankfees.hide();
}

void AuthNumberScreens::Button685Click()
{
    Panel202.hide();
}

} // namespace receipts
