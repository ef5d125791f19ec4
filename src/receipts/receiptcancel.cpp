/*
 * Cancels a stored receipt by adding a reversing row to lidkwit with the same number and the
 * amount preceded by "-"; the original row is left in place. CancRecClick fills the choice from
 * the member screen's grid, and OkCanClick finds the chosen row again, works out the premium and
 * writes the reversal. For an ordinary receipt ReverseReceipt also gives the policy's new
 * paid-until date and credit, while a bank fee leaves both alone. The leading "-" is what marks a
 * receipt as cancelled, both when the list is filled and when the row is written.
 */
#include "receipts/receiptcancel.h"

#include "app/rights.h"
#include "data/auditrow.h"
#include "data/query.h"
#include "data/transaction.h"
#include "members/memberscreen.h"
#include "receipts/moneytables.h"
#include "receipts/paiduntil.h"
#include "receipts/wrongamount.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

#include <QRegularExpression>

#include <stdexcept>

namespace receipts {

namespace {

constexpr int CancelReceiptRight = 16;

/** Whole rands of a text the member screen or the grid shows; fails with the standard error message otherwise. */
qint64 wholeOrFail(const QString& text, const char* what)
{
    // Some calls come from inside the transaction, where the throw leaves before the commit.
    const std::optional<qint64> v = WholeRands(text);
    if (!v)
        throw std::runtime_error(QStringLiteral("The %1 \"%2\" is not a whole number of rands: the receipt is not "
                                                "cancelled.")
                                     .arg(QLatin1String(what), text)
                                     .toStdString());
    return *v;
}

} // namespace

// Takes back the whole months the amount paid for and charges the remainder to the credit; if the
// credit runs short, one more month is given up and its premium added. With premium 100, amount
// 250 and credit 20, 2 months leave a rest of 50 and a credit of -30, which becomes 3 months and a
// credit of 70. The premium must be above zero, as it is the divisor. Since the rest is below one
// premium, a single extra month is enough for any credit that is not negative.
Reversal ReverseReceipt(qint64 amount, qint64 premium, qint64 credit, const QDate& paidTo)
{
    Reversal out;
    qint64 months = amount / premium;
    const qint64 rest = amount - months * premium;
    out.credit = credit - rest;
    if (out.credit < 0) {
        out.credit += premium;
        ++months;
    }
    // Whole months back from the paid-until month, to its last day; none
    // before FirstPaidUntil(): such a reversal is left without a date.
    const std::optional<QDate> until = PaidUntilWithin(QDate(paidTo.year(), paidTo.month(), 1), -months);
    // Without a date the months are set to 0 too, so the caller must test paidUntil before using
    // the result.
    out.months = until ? int(months) : 0;
    out.paidUntil = until.value_or(QDate());
    return out;
}

// Reads year/month/day text and answers the last day of that month, or a null date when the text
// has another form or the month does not exist. The day must be present but its value is not used:
// "2024/2/9" gives 29 February 2024.
QDate MonthEndOf(const QString& ymd)
{
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d{4})/(\\d{1,2})/(\\d{1,2})\\s*$"));
    const QRegularExpressionMatch m = form.match(ymd);
    if (!m.hasMatch())
        return {};
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), 1);
    return d.isValid() ? QDate(d.year(), d.month(), d.daysInMonth()) : QDate();
}

ReceiptCancellation::ReceiptCancellation(shell::TForm1& form, members::MemberScreen& members,
                                         std::function<void()> reloadMember)
    : m_form(form)
    , m_members(members)
    , m_reloadMember(std::move(reloadMember))
    , CanRect(m_members.ReceiptsTab, QStringLiteral("CanRect"))
    , SelRec(CanRect, QStringLiteral("SelRec"))
    , CanSure(CanRect, QStringLiteral("CanSure"))
    , OkCan(CanRect, QStringLiteral("OkCan"))
    , Button1(CanRect, QStringLiteral("Button1"))
{
    // Over the grid; the panel's caption is drawn in its middle, between
    // the choice above and the buttons below.
    CanRect.setCaption(QStringLiteral("Cancel Receipt"));
    CanRect.setBounds(220, 62, 340, 180);
    auto prompt = std::make_unique<ui::Label>(CanRect, QString());
    prompt->setCaption(QStringLiteral("Select receipt to cancell :"));
    prompt->setBounds(10, 8, 320, 21);
    m_captions.push_back(std::move(prompt));
    SelRec.setBounds(10, 31, 320, 21);
    CanSure.setCaption(QStringLiteral("I am sure !"));
    CanSure.setBounds(10, 116, 150, 21);
    OkCan.setCaption(QStringLiteral("OK"));
    OkCan.setBounds(160, 146, 80, 24);
    Button1.setCaption(QStringLiteral("Exit"));
    Button1.setBounds(250, 146, 80, 24);
    CanRect.hide();

    // The button belongs to the member screen, yet its handler holds this object, so this object
    // must live as long as the button can be clicked.
    m_members.CancRec.onClick = [this] { CancRecClick(); };
    OkCan.onClick = [this] { OkCanClick(); };
    Button1.onClick = [this] { Button1Click(); };
}

ReceiptCancellation::~ReceiptCancellation() = default;

void ReceiptCancellation::touch()
{
    // Each click handler calls this before its checks, so a click that is then turned down still
    // resets the value.
    m_form.login.Nowlogged = 0;
}

bool ReceiptCancellation::allowed() const
{
    // Asked when the panel opens and again on "OK", so an open panel alone does not give the right
    // to cancel.
    return shell::SecurePosition(m_form.login.SecureString, CancelReceiptRight);
}

QStringList ReceiptCancellation::reversedNumbers()
{
    // A reversing row carries the number of the receipt it cancels, so the numbers of rows with a
    // negative amount are the cancelled receipts. Only the current member's rows are looked at.
    data::Query q(m_form.db(), QStringLiteral("SELECT DISTINCT KWITNO FROM lidkwit WHERE LIDNO = :lidno AND "
                                              "BEDRAG LIKE '-%'"));
    q.bind("lidno", m_form.member.CurrentMem);
    q.open();
    QStringList out;
    for (; !q.eof(); q.next())
        out << q.field("KWITNO").asString();
    return out;
}

void ReceiptCancellation::CancRecClick()
{
    touch();
    if (!allowed())
        return;
    CanRect.show();
    CanRect.bringToFront();
    // A receipt that has its reversing row is not offered again.
    const QStringList reversed = reversedNumbers();
    const ui::StringGrid& g = m_members.Recs;
    QStringList items;
    // Row 0 is passed over. Rows without a number, reversing rows themselves and receipts already
    // reversed are left out of the choice.
    for (int r = 1; r < g.rowCount(); ++r) {
        const QString number = g.cell(0, r);
        if (number.isEmpty() || number == QLatin1String(" ") || g.cell(2, r).startsWith(QLatin1Char('-'))
            || reversed.contains(number))
            continue;
        // The number must come first and be followed by a blank, because OkCanClick takes the text
        // up to the first blank as the receipt number.
        items << number + QLatin1Char(' ') + g.cell(1, r) + QLatin1Char(' ') + g.cell(2, r);
    }
    SelRec.setItems(items);
    // Nothing is chosen at first, and OkCanClick does nothing until the operator picks a receipt.
    SelRec.setItemIndex(-1);
}

void ReceiptCancellation::OkCanClick()
{
    shell::LoginState& login = m_form.login;
    shell::CurrentMember& cm = m_form.member;
    data::Connection& db = m_form.db();
    touch();
    if (!allowed() || SelRec.itemIndex() < 0 || !CanSure.checked())
        return;

    const QString chosen = SelRec.selectedItem();
    const QString number = chosen.left(chosen.indexOf(QLatin1Char(' ')) < 0 ? chosen.size()
                                                                             : chosen.indexOf(QLatin1Char(' ')));
    const ui::StringGrid& g = m_members.Recs;
    int row = -1;
    for (int r = 1; r < g.rowCount(); ++r)
        if (g.cell(0, r) == number)
            row = r;
    // The grid may have changed since the list was filled; a number no longer in it ends the click
    // without a message.
    if (row < 0)
        return;
    const QString amountText = g.cell(2, row);
    const qint64 amount = wholeOrFail(amountText, "amount");
    const QString description = g.cell(4, row);
    // Both fees the bank-fee panel takes are bank-fee receipts: the policy stays as it is.
    const bool bankFee = description == QLatin1String("Bank Fees") && (amount == 10 || amount == 20);
    QDate monthEnd;
    qint64 premium = 0;
    if (bankFee) {
        // The reversing row of a bank fee carries the month end of the receipt's own paid-until
        // date. It is checked here, before the transaction starts, so an unreadable date costs no
        // lock.
        monthEnd = MonthEndOf(g.cell(6, row));
        if (!monthEnd.isValid())
            throw std::runtime_error(QStringLiteral("The paid-until date \"%1\" of receipt %2 cannot be read: the "
                                                    "receipt is not cancelled.")
                                         .arg(g.cell(6, row), number)
                                         .toStdString());
    } else {
        // The premium, with the additional policies held under the same number.
        premium = wholeOrFail(m_members.TotPrem.text(), "premium");
        const std::pair<ui::Label*, ui::Label*> sameNumberSlots[] = {
            {&m_members.EPol1, &m_members.Epol1Am}, {&m_members.Epol2, &m_members.Epol2Am},
            {&m_members.Epol3, &m_members.Epol3Am}, {&m_members.Epol4, &m_members.Epol4Am},
            {&m_members.Epol5, &m_members.Epol5Am}, {&m_members.Epol6, &m_members.Epol6Am},
            {&m_members.Epol7, &m_members.Epol7Am}, {&m_members.epol8, &m_members.epol8am},
            {&m_members.epol9, &m_members.epol9am}, {&m_members.epol10, &m_members.epol10am},
        };
        // Only visible slots with the current member's number count. A premium of 100 with one
        // such slot of 50 gives 150, and the reversal is then reckoned in months of 150.
        for (const auto& [policy, slotPremium] : sameNumberSlots)
            if (policy->visible() && policy->caption() == cm.CurrentMem)
                premium += wholeOrFail(slotPremium->caption(), "premium");
        // This also protects the division in ReverseReceipt.
        if (premium <= 0)
            throw std::runtime_error("This policy has no premium: the receipt is not cancelled.");
        m_members.TotPrem.setText(QString::number(premium));
    }

    // The policy's row is held from the check that the receipt is not
    // cancelled yet to the commit, and its paid-until date and credit are
    // taken as they are now: a second desk cancelling the same receipt waits,
    // then finds it cancelled and writes nothing.
    bool cancelledMeanwhile = false;
    data::RunRefusedAgain(db, [&] {
        // The body can be run again, so the flag is cleared on each run; otherwise the answer of
        // an earlier run could remain.
        cancelledMeanwhile = false;
        // Read committed lets the query on lidkwit below see a reversing row that another desk
        // committed while this one waited for the policy's row.
        data::Transaction t(db, data::Transaction::Isolation::ReadCommitted);
        data::Query held(db, QStringLiteral("SELECT bettot, krediet FROM lededata WHERE tranid = :id FOR UPDATE"));
        held.bind("id", cm.cmemb).open();
        if (held.eof())
            throw std::runtime_error("This policy is no longer on file: the receipt is not cancelled.");
        const QDate paidTo = held.field("bettot").asDate();
        const QString storedCredit = held.field("krediet").asString();
        held.close();
        // The same test as in reversedNumbers, repeated now that the row is held, because the list
        // dates from the opening of the panel.
        data::Query done(db, QStringLiteral("SELECT 1 AS v FROM lidkwit WHERE LIDNO = :lidno AND KWITNO = :kwitno "
                                            "AND BEDRAG LIKE '-%' LIMIT 1"));
        done.bind("lidno", cm.CurrentMem).bind("kwitno", number).open();
        if (!done.eof()) {
            cancelledMeanwhile = true;
            // Leaves without a commit, as nothing has been written; the message follows after the
            // transaction has ended.
            return;
        }
        done.close();

        data::Query ins = NoMoneyStatement(db, NoMoney::Claimed, QStringLiteral(
            "INSERT INTO lidkwit (LIDNO, KWITNO, DATUM, BEDRAG, DESCR, BETMET, InitialPayment, `Operator`, Premium, "
            "OrgID, GroupID, InsurerContr, Bettot, mac, datemod) VALUES (:lidno, :kwitno, CURRENT_TIMESTAMP, :bedrag, "
            ":descr, :betmet, '0', :operator, :premium, :orgid, :groupid, '0', :bettot, :mac, CURRENT_TIMESTAMP)"));
        // These values are common to both kinds of receipt. The description, betmet, premium and
        // paid-until date are still open, and each branch below must bind all four before execSql.
        ins.bind("lidno", cm.CurrentMem)
            .bind("kwitno", number)
            .bind("bedrag", QStringLiteral("-") + amountText)
            .bind("operator", login.UserName)
            .bind("orgid", QString::number(m_members.Comp.itemIndex() + 1))
            .bind("groupid", QString::number(m_members.PolType.itemIndex() + 1))
            .bind("mac", login.mymac);
        // A bank fee ends here with its own commit: lededata is not updated, so the policy needs
        // neither a valid paid-until date nor a readable credit.
        if (bankFee) {
            ins.bind("descr", QStringLiteral("Cancelled Bank Fees"))
                .bind("betmet", QString::fromLatin1(g.cell(3, row) == QLatin1String("Debit Order") ? "3" : "1"))
                .bind("premium", m_members.TotPrem.text())
                .bind("bettot", monthEnd);
            ins.execSql();
            t.commit();
            return;
        }

        // ReverseReceipt takes the year and month from this date, so it must be valid before the
        // call.
        if (!paidTo.isValid())
            throw std::runtime_error("This policy has no paid-until date: the receipt is not cancelled.");
        const Reversal back = ReverseReceipt(amount, premium, wholeOrFail(storedCredit, "credit"), paidTo);
        // No date means that the months to take back reach before the earliest paid-until date.
        // The throw comes before the insert, so neither table is touched.
        if (!back.paidUntil.isValid())
            throw std::runtime_error(BeyondPaidUntilMessage(amountText).toStdString());
        ins.bind("descr", QStringLiteral("Cancelled Receipt"))
            .bind("betmet", QString::number(m_members.PayMeth.itemIndex() + 1))
            .bind("premium", QString::number(premium))
            .bind("bettot", back.paidUntil);
        ins.execSql();
        // The new values replace the ones read under the lock. The reversing row, this update and
        // the audit row share one commit, so a receipt cannot be marked as cancelled while the
        // policy keeps its months.
        data::Query up(db, QStringLiteral("UPDATE lededata SET bettot = :bettot, krediet = :krediet WHERE tranid = :id"));
        up.bind("bettot", back.paidUntil).bind("krediet", QString::number(back.credit)).bind("id", cm.cmemb);
        up.execSql();
        data::WriteAuditRow(db, {login.UserName, login.mymac, cm.CurrentMem},
                            QStringLiteral("Receipt cancelled : ") + number + QStringLiteral(" + R ") + amountText
                                + QStringLiteral(" Branch : ") + m_members.MemberBranch.text());
        t.commit();
    });
    // Reached only when the body ended without a throw; after an error the panel stays open.
    CanRect.hide();
    if (cancelledMeanwhile)
        m_form.desktop().information(CancelledMeanwhile.arg(number));
    // Reloaded even when the other desk was first, so that the screen shows the policy as that
    // desk left it.
    m_reloadMember();
    if (m_members.RecClick)
        m_members.RecClick();
}

void ReceiptCancellation::Button1Click()
{
    touch();
    CanRect.hide();
}

} // namespace receipts
