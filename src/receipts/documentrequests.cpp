#include "receipts/documentrequests.h"

#include "data/branchcounter.h"
#include "data/query.h"
#include "data/transaction.h"
#include "members/memberscreen.h"
#include "receipts/counterreceipt.h"
#include "receipts/moneytables.h"
#include "receipts/paiduntil.h"
#include "receipts/plainslip.h"
#include "receipts/doubtwatch.h"
#include "receipts/slipnotes.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/layout.h"


namespace receipts {

namespace {

/** What the receipt is for, in both its columns. */
constexpr char PaidForDocuments[] = "Docs : Policy";

} // namespace

qint64 InsertOtherReceipt(data::Connection& db, const OtherReceipt& r)
{
    data::Query receipt = PaymentStatement(
        db,
        QStringLiteral("INSERT INTO otherkwit (RecNr, RecDate, RecAmount, PaidFor, Comments, "
                       "`User`, DateMod, Branch) VALUES (:nr, CURRENT_TIMESTAMP, :amount, "
                       ":paidfor, :comments, :user, CURRENT_TIMESTAMP, :branch)"));
    receipt.bind("nr", QString::number(r.number))
        .bind("amount", r.amount)
        .bind("paidfor", r.paidFor)
        .bind("comments", r.comments)
        .bind("user", r.operatorName)
        .bind("branch", r.branch);
    receipt.execSql();
    return receipt.lastInsertId();
}

RecordedRequest RecordDocumentRequest(data::Connection& db, const DocumentRequest& r, DoubtsOfSave* doubts)
{
    // The rows are written while the counter's row is held: a request never
    // stands without its receipt, and a number is never taken for nothing.
    RecordedRequest out;
    data::RunRefusedAgain(db, [&] {
        out = {};
        data::Transaction t(db, data::Transaction::Isolation::ReadCommitted);
        const qint64 number = data::TakeHeldBranchCounter(db, data::BranchCounter::otherrec, r.branch);
        // The lost saves' transactions held this row too: they have ended,
        // and their receipts are there now or never will be.
        if (doubts)
            doubts->settle(db);
        data::Query request(db, QStringLiteral("INSERT INTO docrequest (lidno, reqdate, requser, status) "
                                               "VALUES (:lidno, CURRENT_TIMESTAMP, :user, 'Waiting')"));
        request.bind("lidno", r.member).bind("user", r.operatorName);
        request.execSql();
        const qint64 row =
            InsertOtherReceipt(db, {number, QString::fromLatin1(DocumentFee), QString::fromLatin1(PaidForDocuments),
                                    QString::fromLatin1(PaidForDocuments), r.operatorName, r.branch});
        CommitKeepingDoubt(
            t, doubts,
            ReceiptInDoubt{
                QString::fromLatin1(DoubtDocumentRequest), CounterHolder(data::BranchCounter::otherrec, r.branch),
                r.member, QString::fromLatin1(DocumentFee),
                {{ReceiptLedger::otherkwit, row, QString::number(number), QString::fromLatin1(DocumentFee)}}});
        out.number = number;
    });
    return out;
}

QStringList ComposeDocumentRequestSlip(const DocumentSlipValues& v)
{
    QStringList out;
    for (int i = 0; i < 4; ++i)
        out << v.header.value(i);
    out << QStringLiteral(" ") << QStringLiteral("Policy Document Request.") << QStringLiteral("Branch :  ") + v.branch
        << QStringLiteral("Tel :  ") + v.branchTel << QStringLiteral("Cashier :  ") + v.cashier
        << QStringLiteral(" Receipt Nr : ") + v.receiptNo << QStringLiteral(" Payment Received : R 120.00")
        << QStringLiteral(" Paid On : ") + data::DateDdMmYyyy(v.today) << QStringLiteral(" ") << QStringLiteral(" ")
        << QStringLiteral("Your policy document request ") << QStringLiteral("have been received. ")
        << QString(32, QLatin1Char(' ')) + QChar(0x00A4) + QLatin1Char(' ')
        << QStringLiteral("Thank you for your support.  ") << QStringLiteral(" ");
    for (int i = 0; i < 4; ++i)
        out << v.footer.value(i);
    return out;
}

DocumentRequests::DocumentRequests(shell::TForm1& form, members::MemberScreen& members, ui::RichEdit& receiptSlip,
                                   DoubtWatch& doubts)
    : m_form(form)
    , m_box(members.Panel93)
    , m_receiptSlip(receiptSlip)
    , m_doubts(doubts)
    , Button199(members.HomeTab, QStringLiteral("Button199"))
    , Heading(m_box, QString())
    , FeeText(m_box, QString())
    , AmountLabel(m_box, QString())
    , Edit402(m_box, QStringLiteral("Edit402"))
    , Button200(m_box, QStringLiteral("Button200"))
    , Button201(m_box, QStringLiteral("Button201"))
{
    Button199.setCaption(QStringLiteral("Request Policy Docs"));
    Heading.setCaption(QStringLiteral("Request Policy Documents"));
    Heading.setBold(true);
    FeeText.setCaption(QStringLiteral("Client must pay R 120 for these policy documents."));
    AmountLabel.setCaption(QStringLiteral("Receipt Amount :"));
    Button200.setCaption(QStringLiteral("OK"));
    Button201.setCaption(QStringLiteral("Cancel"));

    // On the Home tab under the alerts, above "View Alerts Accepted"; the
    // box over the middle of the tab.
    using namespace ui::layout;
    // Under the requests of the middle column, clear of the History button the enlarged layouts put at the lower right.
    Button199.setBounds(372, 152, 180, 23);
    const int lineWidth = textWidth(FeeText.caption());
    const int width = lineWidth + 2 * (Margin + 4);
    m_box.setBounds(190, 30, width, 160);
    Heading.setBounds(Margin + 4, 12, lineWidth, RowHeight);
    FeeText.setBounds(Margin + 4, 44, lineWidth, RowHeight);
    AmountLabel.setBounds(Margin + 4, 78, 110, RowHeight);
    Edit402.setBounds(Margin + 4 + 114, 78, 100, RowHeight);
    Button201.setBounds(width - Margin - 4 - 80, 122, 80, ButtonHeight);
    Button200.setBounds(Button201.left() - Gap - 80, 122, 80, ButtonHeight);

    Button199.onClick = [this] { Button199Click(); };
    Button200.onClick = [this] { Button200Click(); };
    Button201.onClick = [this] { Button201Click(); };
}

DocumentRequests::~DocumentRequests() = default;

void DocumentRequests::Button199Click()
{
    m_form.login.Nowlogged = 0;
    if (!m_doubts.opening())
        return;
    m_box.show();
    m_box.bringToFront();
    Edit402.setText(QString());
}

void DocumentRequests::Button201Click()
{
    m_form.login.Nowlogged = 0;
    m_box.hide();
}

void DocumentRequests::Button200Click()
{
    shell::LoginState& login = m_form.login;
    login.Nowlogged = 0;
    // Anything but the fee exactly as written is passed over without a word.
    if (Edit402.text() != QLatin1String(DocumentFee))
        return;

    // The desk's doubts on the branch's counter are looked up first; this request is one of its own.
    const QString& member = m_form.member.CurrentMem;
    DoubtsOfSave done;
    RecordedRequest recorded;
    if (!m_doubts.take(
            {this, CounterHolder(data::BranchCounter::otherrec, login.UserBranch)}, done,
            [&](DoubtsOfSave& d) {
                recorded = RecordDocumentRequest(m_form.db(), {member, login.UserBranch, login.UserName}, &d);
            },
            [this] { m_box.hide(); }, RequestLost, RequestUnknown))
        return;
    const QString receiptNo = QString::number(recorded.number);
    // Closed before printing: a slip that fails to print cannot lead the
    // cashier to press "OK" again and charge the fee twice.
    m_box.hide();

    DocumentSlipValues v;
    v.header = login.recHeader;
    v.footer = login.recFooter;
    v.branch = login.UserBranch;
    v.branchTel = login.BrTel;
    v.cashier = login.UserName;
    v.receiptNo = receiptNo;
    v.today = m_form.desktop().clock().now().date();
    const QStringList lines = ComposeDocumentRequestSlip(v);
    m_receiptSlip.setLines(lines);

    if (login.PrinterOn != QLatin1String("Y"))
        return;
    const StoredSlip stored{QString::fromLatin1(DoubtDocumentRequest), receiptNo, member, QString(),
                            QString::fromLatin1(DocumentFee), NoReprint};
    PrintStoredPlainSlip(m_form, stored, login.recSpacing(),
                         {.title = QStringLiteral("Document Request ") + receiptNo,
                          .lines = lines,
                          .openDrawer = true,
                          .noPrinter = NoSlipPrinter(stored)});
}

} // namespace receipts
