/*
 * Issues the first receipt of a new member's application and prints its slip. DoNewRecClick checks
 * the form and opens the payment panel, JoinFeeClick adjusts the amounts, and OKNewMemRecClick
 * runs issue, which validates the amount, stores application and receipt in one transaction
 * through TakeFirstReceipt, and then prints. A receipt whose commit got no answer is kept in
 * m_lost, and followLost must clear it up before another is taken. Once a receipt is known to be
 * stored, recorded ties the screen to its row and disables the receipt button.
 */
#include "amendments/newmemberreceipt.h"

#include "amendments/branchnewsave.h"
#include "amendments/branchnewscreen.h"
#include "data/auditrow.h"
#include "data/branchcounter.h"
#include "data/data.h"
#include "data/installrow.h"
#include "data/transaction.h"
#include "print/printers.h"
#include "receipts/doubtslips.h"
#include "receipts/doubtwatch.h"
#include "receipts/plainslip.h"
#include "receipts/paiduntil.h"
#include "receipts/receiptdoubts.h"
#include "receipts/slipnotes.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/wholenumber.h"

#include <algorithm>

namespace amendments {

namespace {

/** At "Quellmar" the joining fee is always this much, and the first months are counted after it. */
constexpr int QuellmarJoiningFee = 100;

bool isQuellmar(const QString& branch)
{
    return branch == QLatin1String("Quellmar");
}

} // namespace

// The months the amount covers, in whole-number division. At Quellmar 700 with a premium of 200
// gives (700 - 100) / 200 = 3; elsewhere 600 with 200 gives 3 without a joining fee and 1 with
// one, whatever the amount. The premium must not be 0, which issue makes sure of before calling.
int FirstReceiptMonths(int amount, int premium, bool joiningFee, bool quellmar)
{
    if (quellmar)
        return (amount - QuellmarJoiningFee) / premium;
    return joiningFee ? 1 : amount / premium;
}

// A join on the 15th or later moves the start a month on: 14 March stays, 20 March becomes 20
// April. The start month is itself the first one paid, hence one month less is passed on, and 0
// months gives the same date as 1.
QDate FirstReceiptPaidUntil(const QDate& joinDate, int months)
{
    const QDate start = joinDate.day() >= 15 ? joinDate.addMonths(1) : joinDate;
    return receipts::PaidUntilAfter(start, std::max(0, months - 1));
}

// Tries the ID number with each suffix in turn and returns the first result that neither a
// `lidkwit` row nor another application holds; for 123456 the suffix "1" makes 1234561 and "12"
// makes 12345612. The application's own row is left out so that it does not block itself. Nothing
// is returned when all are taken.
std::optional<QString> FirstReceiptNumber(data::Connection& db, const QString& idNumber, qint64 ownApplication)
{
    // An application's own number is its first receipt's: one whose commit went unanswered holds it as well.
    data::Query q(db, QStringLiteral("SELECT 1 FROM lidkwit WHERE KWITNO = :kwitno UNION ALL "
                                     "SELECT 1 FROM branchmember WHERE RecNr = :kwitno AND tranid <> :own LIMIT 1"));
    q.bind("own", ownApplication);
    for (const char* suffix : {"", "1", "12"}) {
        const QString number = idNumber + QLatin1String(suffix);
        q.bind("kwitno", number);
        q.open();
        const bool taken = !q.eof();
        q.close();
        if (!taken)
            return number;
    }
    return std::nullopt;
}

QStringList ComposeFirstReceiptSlip(const FirstReceiptSlip& v)
{
    QStringList lines = v.header;
    lines << QStringLiteral(" ") << QStringLiteral("Branch :  ") + v.branch << QStringLiteral("Tel :  ") + v.branchTel
          << QStringLiteral("Cashier :  ") + v.cashier << QStringLiteral(" Member Nr : ") + v.idNumber;
    if (isQuellmar(v.branch))
        lines << QStringLiteral(" Company : Aurelon     Policy : ") + v.plan;
    else
        lines << QStringLiteral(" Company : ") + v.company + QStringLiteral("     Policy : ") + v.plan;
    lines << QStringLiteral(" Receipt Nr : ") + v.receiptNo << QStringLiteral(" Payment Received : R") + v.amount
          << QStringLiteral(" Paid On : ") + data::DateDdMmYyyy(v.today) << QStringLiteral(" ")
          << QStringLiteral(" Your policy is now paid until : ")
          << QString(8, QLatin1Char(' ')) + data::DateYmd(v.paidUntil)
          << QString(32, QLatin1Char(' ')) + QChar(0x00A4) + QLatin1Char(' ')
          << QStringLiteral("Thank you for your support.  ") << QStringLiteral(" ");
    lines << v.footer;
    return lines;
}

namespace {

/** What the first receipt's transaction stored. */
struct FirstReceiptTaken
{
    qint64 application = 0;
    QString receiptNo;
};

/** The application's columns, the receipt's among them, stored with the receipt in doubt (NewMemberReceipt::issue). */
std::optional<FirstReceiptTaken> TakeFirstReceipt(data::Connection& db, const BranchNewScreen& s,
                                                  const shell::LoginState& login, FirstReceiptColumns receipt,
                                                  receipts::DoubtsOfSave* doubts)
{
    const data::AuditContext audit{login.UserName, login.mymac, QString()};
    std::optional<FirstReceiptTaken> out;
    data::RunRefusedAgain(db, [&] {
        // Each run starts without a result, and one is set only after the commit, so an attempt
        // that ended early cannot pass for a stored receipt.
        out.reset();
        data::Transaction t(db);
        // The branch's row held to the commit: the application's row does not exist before its insert, so a
        // look at this receipt's doubt holds this one and waits for the end of its transaction.
        data::Query branch(db, QStringLiteral("SELECT %1 FROM branch WHERE branchname = :b FOR UPDATE")
                                   .arg(data::counterColumn(data::BranchCounter::NextRec)));
        branch.bind("b", login.UserBranch).open();
        if (branch.eof())
            throw data::MissingBranchRow(data::BranchCounter::NextRec, login.UserBranch);
        branch.close();
        // Settled under the branch lock and before a number is looked for, so that the search sees
        // what the earlier receipts really left behind.
        if (doubts)
            doubts->settle(db);
        // An unsaved application has no row yet; 0 stands for that until the insert returns the
        // key.
        const qint64 own = s.NewmemSaved ? s.newmemid.toLongLong() : 0;
        const std::optional<QString> number = FirstReceiptNumber(db, s.brid.text(), own);
        // Leaving here skips the commit and returns no result, which issue reports as a receipt
        // that can not be issued.
        if (!number)
            return;
        receipt.receiptNo = *number;
        FirstReceiptTaken taken{own, *number};
        qint64 proof = 0;
        if (!s.NewmemSaved) {
            taken.application = InsertApplication(db, s, login.UserName, login.UserBranch, receipt);
            data::WriteAuditRow(db, audit, QStringLiteral("New Member Added "));
        } else {
            UpdateApplication(db, s, s.newmemid, receipt);
            // The row was there before, perhaps with this number and amount already: its audit row proves the update.
            proof = data::WriteAuditRow(db, audit, QStringLiteral("New Member Updated "));
        }
        // Names the row, number and amount by which a later look-up can tell whether the commit
        // took effect. The proof stays 0 for an insert, where the application's row is itself new.
        receipts::ReceiptInDoubt doubt{QString::fromLatin1(DoubtNewMember),
                                       receipts::CounterHolder(data::BranchCounter::NextRec, login.UserBranch),
                                       {},
                                       receipt.amountPaid,
                                       {{receipts::ReceiptLedger::branchmember, taken.application, *number,
                                         receipt.amountPaid, proof}}};
        doubt.payer = s.brfirst.text() + QLatin1Char(' ') + s.BrSur.text();
        receipts::CommitKeepingDoubt(t, doubts, std::move(doubt));
        out = taken;
    });
    return out;
}

} // namespace

// Keeps references to the form, screen and doubts, and its button handlers capture this object, so
// all three must outlive it and no click may arrive after it is gone.
NewMemberReceipt::NewMemberReceipt(shell::TForm1& form, BranchNewScreen& screen, receipts::DoubtWatch& doubts)
    : m_form(form)
    , m_screen(screen)
    , m_doubts(doubts)
{
    BranchNewScreen& s = m_screen;
    s.DoNewRec.onClick = [this] { DoNewRecClick(); };
    s.JoinFee.onClick = [this] { JoinFeeClick(); };
    s.OKNewMemRec.onClick = [this] { OKNewMemRecClick(); };
    s.CancelNewmemRec.onClick = [this] { CancelNewmemRecClick(); };
}

void NewMemberReceipt::DoNewRecClick()
{
    m_form.login.Nowlogged = 0;
    BranchNewScreen& s = m_screen;
    // At the advice branches the slip comes with the signed application.
    if (InAdviceFlow(m_form.login, m_form.settings()) || AnyDependantIdRed(s))
        return;
    s.Label491.hide();
    if (s.Brpol.text().isEmpty()) {
        s.Label490.setCaption(QStringLiteral("You must select a policy type !"));
        return;
    }
    if (s.BrSur.text().isEmpty() || s.brfirst.text().isEmpty() || s.brid.text().isEmpty()) {
        s.Label490.setCaption(QStringLiteral("You must enter the new member name, and id number !"));
        return;
    }
    s.Label490.setCaption(QString());
    // The desk's doubts looked up first, this application's lost receipt among them: found stored, it is the
    // application's own and no second one is offered.
    if (!m_doubts.opening(this) || !followLost() || !s.DoNewRec.enabled())
        return;
    s.NewMemRec.show();
    s.NewMemRec.bringToFront();
    // Switched on again here because an exception in issue leaves it off.
    s.OKNewMemRec.setEnabled(true);
    s.NewAmPrem.setText(s.brPrem.text());
}

// Keeps the amount asked for and the amount paid in step with the tick. With a premium of 150,
// ticking at Quellmar asks for 250 and leaves the amount paid to the cashier; elsewhere a fee of
// 50 sets both to 200 and locks the amount paid. Unticking puts both back to the plain premium.
void NewMemberReceipt::JoinFeeClick()
{
    BranchNewScreen& s = m_screen;
    if (!s.JoinFee.checked()) {
        s.NewAmPrem.setText(s.brPrem.text());
        s.NewAmPaid.setText(s.brPrem.text());
        s.NewAmPaid.setReadOnly(false);
        return;
    }
    if (isQuellmar(m_form.login.UserBranch)) {
        s.NewAmPrem.setText(QString::number(ui::wholeNumber(s.NewAmPrem.text()) + QuellmarJoiningFee));
        return;
    }
    data::Query q(m_form.db(), QStringLiteral(
        "SELECT PremInitialPremium FROM tblpremium WHERE GroupID = :plan ORDER BY tranid LIMIT 1"));
    q.bind("plan", s.newmempol);
    q.open();
    // A plan without a premium row has no fee to add, so the amounts stay as they are.
    if (q.eof())
        return;
    const int fee = ui::wholeNumber(q.field("PremInitialPremium").asString());
    s.NewAmPrem.setText(QString::number(ui::wholeNumber(s.NewAmPrem.text()) + fee));
    s.NewAmPaid.setText(s.NewAmPrem.text());
    s.NewAmPaid.setReadOnly(true);
}

void NewMemberReceipt::OKNewMemRecClick()
{
    m_form.login.Nowlogged = 0;
    BranchNewScreen& s = m_screen;
    if (AnyDependantIdRed(s))
        return;
    s.OKNewMemRec.setEnabled(false);
    // An amount or premium that is not a whole number ends here with the standard message; OK stays off
    // until the panel is opened again.
    issue();
    s.OKNewMemRec.setEnabled(true);
}

// Checks the amount, works out the paid-until date, takes the receipt through DoubtWatch and
// prints the slip. A refusal before the take leaves the database unwritten; once the receipt is
// stored, a slip that fails to print does not undo it.
void NewMemberReceipt::issue()
{
    BranchNewScreen& s = m_screen;
    const shell::LoginState& login = m_form.login;
    data::Connection& db = m_form.db();

    const QString amountText = s.NewAmPaid.text(), premiumText = s.NewAmPrem.text();
    const int amount = ui::wholeNumber(amountText);
    const int premium = ui::wholeNumber(premiumText);
    // Nothing paid is no receipt; a premium of nothing has no multiples.
    const bool whole = amountText == premiumText || (premium > 0 && amount % premium == 0);
    // With a premium of 150, 450 passes and 400 is refused, as it leaves 100 over. Equal texts
    // pass without the division, and as the amount must be above 0 the premium then is too.
    if (amount <= 0 || !whole) {
        s.Label491.setCaption(QStringLiteral("Amount not correct !"));
        s.Label491.show();
        return;
    }
    const bool joiningFee = s.JoinFee.checked();
    const int months = FirstReceiptMonths(amount, premium, joiningFee, isQuellmar(login.UserBranch));
    const QDate paidUntil = FirstReceiptPaidUntil(s.brdate.date(), months);

    data::Query share(db, QStringLiteral(
        "SELECT InsurerContr FROM tblpremium WHERE OrgID = :org AND PremPremium = :premium ORDER BY tranid LIMIT 1"));
    // Matched on the plain premium from `brPrem`, since `NewAmPrem` may include the joining fee.
    // Without a matching row the share is stored as "0".
    share.bind("org", QString::number(s.Brpol.itemIndex())).bind("premium", s.brPrem.text());
    share.open();
    FirstReceiptColumns receipt;
    receipt.amountPaid = QString::number(amount);
    receipt.insurerContr = share.eof() ? QStringLiteral("0") : share.field("InsurerContr").asString();
    receipt.joiningFee = joiningFee ? QStringLiteral("Y") : QStringLiteral("N");
    share.close();

    // Asked again because the panel may have been open for a while; a lost receipt found stored by
    // now disables the button and ends the press without a second one.
    if (!followLost() || !s.DoNewRec.enabled())
        return;
    // The press again of a receipt whose commit went unanswered is looked up first (DoubtWatch::take).
    receipts::DoubtsOfSave done;
    std::optional<FirstReceiptTaken> taken;
    receipts::DoubtWatch::Press press{this, receipts::CounterHolder(data::BranchCounter::NextRec, login.UserBranch),
                                      true, [this](bool stored) {
                                          if (stored && m_lost)
                                              recorded(m_lost->rows.front().row, m_lost->receiptNo());
                                          m_lost.reset();
                                      }};
    if (!m_doubts.take(
            press, done, [&](receipts::DoubtsOfSave& d) { taken = TakeFirstReceipt(db, s, login, receipt, &d); },
            [&s] { s.NewMemRec.hide(); }, ReceiptLost, ReceiptUnknown)) {
        // The receipt whose commit was under way is copied, as `done` ends with this method and
        // followLost needs it at the next press.
        if (done.committing)
            m_lost = std::make_unique<receipts::ReceiptInDoubt>(*done.committing);
        return;
    }
    m_lost.reset();
    // Nothing new was taken here, so the method ends before the slip is composed.
    if (done.retry && done.retry->stored) {
        // The very receipt, stored before the loss: the application on the screen is that row.
        recorded(done.retry->doubt.rows.front().row, done.retry->doubt.receiptNo());
        s.NewMemRec.hide();
        m_form.desktop().information(receipts::DoubtFoundText(done.retry->doubt, true));
        return;
    }
    if (!taken) {
        s.Label491.setCaption(QStringLiteral("Can not issue receipt for new member !"));
        s.Label491.show();
        return;
    }
    const QString receiptNo = taken->receiptNo;
    // Done before printing, so that the screen is tied to the stored row even when no slip comes
    // out.
    recorded(taken->application, receiptNo);
    const data::AuditContext audit{login.UserName, login.mymac, QString()};

    FirstReceiptSlip v;
    v.header = login.recHeader;
    v.footer = login.recFooter;
    v.branch = login.UserBranch;
    v.branchTel = login.BrTel;
    v.cashier = login.UserName;
    v.idNumber = s.brid.text();
    if (const std::optional<data::InstallRow> install = data::ReadInstallRow(db))
        v.company = install->instNaam;
    v.plan = s.Brpol.text();
    v.receiptNo = receiptNo;
    v.amount = QString::number(amount);
    v.today = m_form.desktop().clock().now().date();
    v.paidUntil = paidUntil;
    const QStringList lines = ComposeFirstReceiptSlip(v);
    s.NewMemRec.hide();

    // With the printer off the receipt stands as recorded, but no slip is printed and no "Printed"
    // audit row is written.
    if (login.PrinterOn != QLatin1String("Y"))
        return;
    // The desk notes the receipt while its slip prints; it has no reprint.
    const receipts::StoredSlip stored{QStringLiteral("New member receipt"), receiptNo, QString(), QString(),
                                      QString::number(amount), receipts::NoReprint};
    if (!receipts::PrintStoredPlainSlip(m_form, stored, login.recSpacing(),
                                        {.title = QStringLiteral("New Member Receipt ") + receiptNo,
                                         .lines = lines,
                                         .openDrawer = true,
                                         .noPrinter = QStringLiteral("No printer named \"Receipt\" is installed: "
                                                                     "receipt %1 is recorded on the application, but "
                                                                     "its slip was not printed and the cash drawer was "
                                                                     "not opened.")
                                                          .arg(receiptNo)}))
        return;
    // Reached only when the slip printed, which is what this audit row states.
    data::WriteAuditRow(db, audit, QStringLiteral("New Member Receipt Printed "));
}

// Defined here, where ReceiptInDoubt is a complete type, as destroying m_lost needs.
NewMemberReceipt::~NewMemberReceipt() = default;

// Returns true when the press may go on and false when the server could not be asked. Going on
// does not mean the receipt is still to be taken: callers must test the button afterwards, since a
// stored receipt switches it off.
bool NewMemberReceipt::followLost()
{
    if (!m_lost)
        return true;
    const std::vector<receipts::ReceiptInDoubt> kept =
        receipts::ReceiptDoubts::ofDesk(m_form.paths(), m_form.db()).all();
    if (std::find(kept.begin(), kept.end(), *m_lost) != kept.end())
        return true; // still the desk's to settle: DoubtWatch::take looks it up as this screen's own
    try {
        // The desk no longer keeps this doubt, so the database is asked directly. If the receipt
        // is not stored, m_lost is dropped below and a new one may be taken.
        if (receipts::LookUp(m_form.db(), *m_lost) == receipts::DoubtLookup::Stored)
            recorded(m_lost->rows.front().row, m_lost->receiptNo());
    } catch (const data::DatabaseError& e) {
        // Only a lost server is handled: m_lost stays for the next try and the user is warned.
        // Other database errors go up to the caller.
        if (!e.isServerLost())
            throw;
        m_form.desktop().warning(receipts::DoubtStillOpenText.arg(receipts::DoubtInWords(*m_lost)));
        return false;
    }
    m_lost.reset();
    return true;
}

void NewMemberReceipt::recorded(qint64 application, const QString& receiptNo)
{
    BranchNewScreen& s = m_screen;
    // One application, one first receipt: the applicant, the plan and the join date are now fixed.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&s.BrSur, &s.brfirst, &s.brid, &s.Brpol, &s.brdate})
        c->setEnabled(false);
    // With the key and the saved flag set, a later run of TakeFirstReceipt would update this row
    // instead of inserting a second application.
    s.newmemid = QString::number(application);
    s.NewmemSaved = true;
    s.Edit5.setText(receiptNo);
    s.DoNewRec.setEnabled(false);
}

void NewMemberReceipt::startAfresh()
{
    // Another application: a lost receipt is no longer the one on the screen.
    m_doubts.changed(this);
    m_lost.reset();
    m_screen.JoinFee.setChecked(false);
    m_screen.NewAmPaid.setText(QString());
    m_screen.NewAmPaid.setReadOnly(false);
}

// Hides the panel only. The amounts and m_lost stay, so a lost receipt is still followed up at the
// next press.
void NewMemberReceipt::CancelNewmemRecClick()
{
    m_form.login.Nowlogged = 0;
    m_screen.NewMemRec.hide();
}

} // namespace amendments
