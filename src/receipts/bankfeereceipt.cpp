/*
 * Takes a bank fee at the counter as a receipt of its own, against an authorisation number that is
 * spent with it. Button300 checks the right and the policy's status, has outstanding doubts looked
 * up and opens the panel. OK gathers the screen's values into a BankFee and passes TakeBankFee to
 * the DoubtWatch, which runs it and deals with a lost connection. The database work is one
 * transaction; the slip is composed, shown and printed after it, so printing has no part in
 * whether the fee is stored.
 */
#include "receipts/bankfeereceipt.h"

#include "app/rights.h"
#include "data/auditrow.h"
#include "data/authnumbers.h"
#include "data/branchcounter.h"
#include "data/query.h"
#include "data/transaction.h"
#include "members/memberscreen.h"
#include "receipts/moneytables.h"
#include "receipts/plainslip.h"
#include "receipts/paiduntil.h"
#include "receipts/doubtwatch.h"
#include "receipts/slipnotes.h"
#include "shell/tform1.h"
#include "ui/desktop.h"


namespace receipts {

namespace {

// The position in the login's SecureString that must be granted; it is tested when the panel opens
// and again on OK.
constexpr int IssueReceiptRightForFees = 8;

} // namespace

// The length is fixed at 24: four header lines, sixteen of text, four footer lines. value(i) gives
// an empty string past the end of a short list, so a header of two lines still fills four and the
// lines below keep their places.
QStringList ComposeBankFeeSlip(const BankFeeSlipValues& v)
{
    QStringList out;
    for (int i = 0; i < 4; ++i)
        out << v.header.value(i);
    out << QStringLiteral(" ") << QStringLiteral("Branch :  ") + v.branch << QStringLiteral("Tel :  ") + v.branchTel
        << QStringLiteral("Cashier :  ") + v.cashier << QStringLiteral(" Member Nr : ") + v.member
        << QStringLiteral(" Company : ") + v.company + QStringLiteral("   Policy : ") + v.policy
        << QStringLiteral(" Receipt Nr : ") + v.receiptNo << QStringLiteral(" Payment Received : R") + v.fee
        << QStringLiteral(" Paid On : ") + data::DateDdMmYyyy(v.today) << QStringLiteral(" ")
        << QStringLiteral(" Payment received for bankfees.") << QStringLiteral(" Your Policy is paid until : ")
        << QString(6, QLatin1Char(' ')) + data::DateDdMmYyyy(v.paidTo) << QStringLiteral(" ")
        << QString(32, QLatin1Char(' ')) + QChar(0x00A4) + QLatin1Char(' ') << QStringLiteral(" ");
    for (int i = 0; i < 4; ++i)
        out << v.footer.value(i);
    return out;
}

// Returns a value only once the commit has gone through. An empty result means that the
// authorisation number was not spent; failures leave as exceptions.
std::optional<BankFeeTaken> TakeBankFee(data::Connection& db, const BankFee& f, DoubtsOfSave* doubts)
{
    // One short transaction with the policy's row held: the number spent,
    // the receipt number taken and the receipt written together or not at all.
    std::optional<BankFeeTaken> out;
    data::RunRefusedAgain(db, [&] {
        // Should the body run again, a result left from an earlier run must not survive an early
        // return.
        out.reset();
        data::Transaction t(db);
        // Selected for its lock alone; no field is read. Other transactions that lock this
        // policy's row wait until this one ends.
        data::Query policy(db, QStringLiteral("SELECT lidno FROM lededata WHERE lidno = :lidno FOR UPDATE"));
        policy.bind("lidno", f.member).open();
        policy.close();
        // The lost saves' transactions held this row too: they have ended.
        if (doubts)
            doubts->settle(db);
        // A number that is not spare, or that another counter spent a moment
        // before, takes nothing (one conditional statement).
        if (!data::SpendAuthNumber(db, data::AuthTable::bfauth, f.authNo,
                                   {f.operatorName, f.branch, f.member, f.fee, {}}))
            return;

        // Taken after the authorisation number is spent, so a refused number returns above without
        // using up a receipt number.
        const QString receiptNo =
            QString::number(data::TakeHeldBranchCounter(db, data::BranchCounter::NextRec, f.branch));
        // The policy's paid-until date goes into Bettot unchanged, and Premium and InitialPayment
        // are '0': the row records money received without moving the policy forward.
        data::Query ins = PaymentStatement(db, QStringLiteral(
            "INSERT INTO lidkwit (LIDNO, KWITNO, DATUM, BEDRAG, DESCR, BETMET, InitialPayment, `Operator`, Premium, "
            "OrgID, GroupID, InsurerContr, Bettot, II, mac, datemod) VALUES (:lidno, :kwitno, CURRENT_TIMESTAMP, "
            ":bedrag, 'Bank Fees', :betmet, '0', :operator, '0', :orgid, :groupid, '0', :bettot, '0', :mac, "
            "CURRENT_TIMESTAMP)"));
        // The boxes count from 0 and the stored ids from 1, so the first company is written as
        // "1"; an index of -1, nothing chosen, becomes "0".
        ins.bind("lidno", f.member)
            .bind("kwitno", receiptNo)
            .bind("bedrag", f.fee)
            .bind("betmet", QString::fromLatin1(f.debitOrder ? "3" : "1"))
            .bind("operator", f.operatorName)
            .bind("orgid", QString::number(f.companyIndex + 1))
            .bind("groupid", QString::number(f.planIndex + 1))
            .bind("bettot", f.paidTo)
            .bind("mac", f.mac);
        ins.execSql();
        // Read before the audit row is written on the same connection, since a later insert can
        // replace the last insert id.
        const qint64 row = ins.lastInsertId();
        data::WriteAuditRow(db, {f.operatorName, f.mac, f.member}, QStringLiteral("Bank fees received."));
        // The doubt carries what is needed to find this receipt again: its ledger, row id, receipt
        // number and amount. It is handed over with the commit because a connection lost there
        // leaves the outcome unknown.
        CommitKeepingDoubt(t, doubts,
                           ReceiptInDoubt{QString::fromLatin1(DoubtBankFee), PolicyHolder(f.member), f.member, f.fee,
                                          {{ReceiptLedger::lidkwit, row, receiptNo, f.fee}}});
        out = BankFeeTaken{receiptNo};
    });
    return out;
}

// The controls are placed on the member screen's tab and panel, while the slip box and receipt
// number are borrowed by reference from elsewhere. All of these must outlive this object.
BankFeeReceipt::BankFeeReceipt(shell::TForm1& form, members::MemberScreen& members, ui::RichEdit& receiptSlip,
                               ui::Edit& receiptNumber, DoubtWatch& doubts)
    : m_form(form)
    , m_members(members)
    , m_receiptSlip(receiptSlip)
    , m_receiptNumber(receiptNumber)
    , m_doubts(doubts)
    , Button300(m_members.ReceiptsTab, QStringLiteral("Button300"))
    , edit523(m_members.Panel124, QStringLiteral("edit523"))
    , Edit12(m_members.Panel124, QStringLiteral("Edit12"))
    , ComboBox146(m_members.Panel124, QStringLiteral("ComboBox146"))
    , Button301(m_members.Panel124, QStringLiteral("Button301"))
    , Button302(m_members.Panel124, QStringLiteral("Button302"))
{
    constexpr int Row = 21;
    // Puts a caption beside a box, on the same parent. The label is owned by m_captions; without
    // that it would be destroyed when the helper returns.
    const auto field = [this](ui::Control& box, const char* text, int y) {
        auto label = std::make_unique<ui::Label>(*box.parent(), QString());
        label->setCaption(QString::fromUtf8(text));
        label->setBounds(10, y, 130, Row);
        m_captions.push_back(std::move(label));
        box.setBounds(144, y, 120, Row);
    };
    // After "View Old" in the row of the tab's buttons.
    Button300.setCaption(QStringLiteral("Bank Fee"));
    Button300.setBounds(344, 30, 80, 24);

    // Over the grid; the fee above the panel's caption, the payment below.
    ui::Panel& p = m_members.Panel124;
    p.setCaption(QStringLiteral("Bank Fees"));
    p.setBounds(240, 62, 300, 190);
    field(edit523, "Bank fees received :", 8);
    field(Edit12, "Auth Nr :", 31);
    field(ComboBox146, "Payment Method :", 110);
    // The chosen text is itself the amount: it goes unchanged into the receipt row, the doubt and
    // the slip.
    edit523.setItems({QStringLiteral("10"), QStringLiteral("20")});
    // Order and wording both matter: Button300Click picks the method by index (0 or 1), and
    // Button301Click compares the text "Debit Order".
    ComboBox146.setItems({QStringLiteral("Cash"), QStringLiteral("Debit Order")});
    Button301.setCaption(QStringLiteral("OK"));
    Button301.setBounds(120, 156, 80, 24);
    Button302.setCaption(QStringLiteral("Cancel"));
    Button302.setBounds(210, 156, 80, 24);

    Button300.onClick = [this] { Button300Click(); };
    Button301.onClick = [this] { Button301Click(); };
    Button302.onClick = [this] { Button302Click(); };
}

BankFeeReceipt::~BankFeeReceipt() = default;

void BankFeeReceipt::touch()
{
    m_form.login.Nowlogged = 0;
}

bool BankFeeReceipt::allowed() const
{
    return shell::SecurePosition(m_form.login.SecureString, IssueReceiptRightForFees);
}

// Any status other than the two named leaves the panel closed without a message. The authorisation
// number is cleared at each opening, but the fee last chosen stays selected.
void BankFeeReceipt::Button300Click()
{
    touch();
    const QString status = m_members.Status.selectedItem().toUpper();
    if (!allowed() || (status != QLatin1String("ACTIVE") && status != QLatin1String("RE-JOINED")))
        return;
    if (!m_doubts.opening())
        return;
    Edit12.setText(QString());
    const QString& branch = m_form.login.UserBranch;
    const bool office = branch == QLatin1String("Finance") || branch == QLatin1String("Head Office");
    // Finance and Head Office start on Debit Order and may change it; other branches get Cash with
    // the box disabled.
    ComboBox146.setItemIndex(office ? 1 : 0);
    ComboBox146.setEnabled(office);
    m_members.Panel124.show();
    m_members.Panel124.bringToFront();
}

void BankFeeReceipt::Button301Click()
{
    shell::LoginState& login = m_form.login;
    shell::CurrentMember& cm = m_form.member;
    touch();
    // Six characters is the length of a drawn number, three pairs of digits. Another length stops
    // here, before the database is asked.
    if (!allowed() || Edit12.text().size() != 6)
        return;
    const QString fee = edit523.selectedItem();
    if (fee.isEmpty()) {
        edit523.setFocus();
        return;
    }

    BankFee f;
    f.member = cm.CurrentMem;
    f.authNo = Edit12.text();
    f.fee = fee;
    f.debitOrder = ComboBox146.selectedItem() == QLatin1String("Debit Order");
    f.companyIndex = m_members.Comp.itemIndex();
    f.planIndex = m_members.PolType.itemIndex();
    f.paidTo = m_members.PaidTo.date();
    f.branch = login.UserBranch;
    f.operatorName = login.UserName;
    f.mac = login.mymac;
    // The desk's doubts on this policy are looked up first; this fee is one of its own.
    DoubtsOfSave done;
    std::optional<BankFeeTaken> taken;
    // A false result means the press ends here, with no slip. The save is passed as a function so
    // that the watch can run it with the doubts it has gathered for this policy.
    if (!m_doubts.take({this, PolicyHolder(f.member)}, done,
                       [&](DoubtsOfSave& d) { taken = TakeBankFee(m_form.db(), f, &d); },
                       [this] { m_members.Panel124.hide(); }, FeeLost, FeeUnknown))
        return;
    // The number was not spare. The panel stays open with its entries, so another number can be
    // typed.
    if (!taken)
        return;
    const QString receiptNo = taken->receiptNo;
    m_receiptNumber.setText(receiptNo);

    BankFeeSlipValues v;
    v.header = login.recHeader;
    v.footer = login.recFooter;
    v.branch = login.UserBranch;
    v.branchTel = login.BrTel;
    v.cashier = login.UserName;
    v.member = cm.CurrentMem;
    v.company = m_members.Comp.selectedItem();
    v.policy = m_members.PolType.selectedItem();
    v.receiptNo = receiptNo;
    v.fee = fee;
    // The slip's date comes from the desktop's clock, while the stored row is stamped by the
    // database server.
    v.today = m_form.desktop().clock().now().date();
    v.paidTo = f.paidTo;
    const QStringList lines = ComposeBankFeeSlip(v);
    m_receiptSlip.setLines(lines);

    if (login.PrinterOn != QLatin1String("Y"))
        return;
    const StoredSlip stored{QString::fromLatin1(DoubtBankFee), receiptNo, f.member, QString(), fee,
                            ReprintFromReceiptsTab};
    // The fee is already committed, so a slip that fails to print takes nothing back. The stored
    // slip's details go along with the lines to identify the receipt.
    if (!PrintStoredPlainSlip(m_form, stored, login.recSpacing(),
                              {.title = QStringLiteral("Bank Fees ") + receiptNo,
                               .lines = lines,
                               .openDrawer = true,
                               .noPrinter = NoSlipPrinter(stored)}))
        return;
    m_members.Panel124.hide();
}

// Nothing is written before OK, so hiding the panel is all that cancelling needs.
void BankFeeReceipt::Button302Click()
{
    touch();
    m_members.Panel124.hide();
}

} // namespace receipts
