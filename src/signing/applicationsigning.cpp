// The block of the branch application: each signing's bitmap, the form,
// the application row and the slip at the fifth, and the step routed on.
#include "signing/applicationdocuments.h"

#include "amendments/branchnewsave.h"
#include "amendments/branchnewscreen.h"
#include "data/data.h"
#include "platform/paths.h"
#include "print/pdfdocument.h"
#include "print/printers.h"
#include "receipts/counterreceipt.h"
#include "receipts/moneytables.h"
#include "receipts/paiduntil.h"
#include "shell/tform1.h"
#include "signing/completion.h"
#include "ui/desktop.h"

namespace signing {

namespace {

using amendments::BranchNewScreen;

// The signing step is kept as text in the caption of Label2796, and these values are compared with
// it as they stand. After the fifth signature the step becomes debit or stop when a payment
// authority is still to be signed.
const QString Step5 = QStringLiteral("5");
const QString StepDebit = QStringLiteral("debit");
const QString StepStop = QStringLiteral("stop");
const QString FormLogo = QStringLiteral("c:\\dorsql6\\logo1.bmp");

// Copies the screen's entries without checking them, so empty fields reach the form empty. Only
// the operator's name, the moment and the letterhead come from elsewhere: the login, the caller's
// clock reading and the settings.
ApplicationForm readForm(const BranchNewScreen& s, const shell::TForm1& m, const QDateTime& now)
{
    ApplicationForm f;
    f.title = s.ComboBox314.text();
    f.surname = s.BrSur.text();
    f.firstNames = s.brfirst.text();
    f.idNumber = s.brid.text();
    f.age = s.Edit11.text();
    f.gender = s.ComboBox315.text();
    f.maritalStatus = s.ComboBox316.text();
    f.careOf = s.Brco.text();
    f.postalBox = s.BrBox.text();
    f.city = s.Brcity.text();
    f.postalCode = s.Brcode.text();
    f.cell = s.Brcell.text();
    f.telHome = s.brtelhome.text();
    f.telWork = s.brtelwork.text();
    f.plan = s.Brpol.text();
    f.premium = s.brPrem.text();
    f.paymentMethod = s.ComboBox313.text();
    f.joinDate = s.brdate.date();
    f.beneficiary = s.Edit786.text();
    f.beneficiaryRelation = s.Edit787.text();
    f.beneficiaryId = s.Edit788.text();
    // Screen rows count from 1 and the form's array from 0, so row 1 goes to element 0 and row 9
    // to element 8. An empty row is copied too, which keeps the others in their places.
    for (int n = 1; n <= 9; ++n) {
        const BranchNewScreen::DependantRow& r = s.dependant(n);
        f.dependants[std::size_t(n - 1)] = {r.surname->text(), r.firstNames->text(), r.idNumber->text(),
                                            r.relation->text(), r.gender->text()};
    }
    f.otherPolicies = s.ComboBox319.text();
    f.otherPolicyDetails = s.Edit789.text();
    // The order of this list decides which place on the form a tick fills: CheckBox560 goes to
    // plansConsidered[0], CheckBox564 to plansConsidered[4].
    const ui::CheckBox* const plans[5] = {&s.CheckBox560, &s.CheckBox561, &s.CheckBox562, &s.CheckBox563,
                                          &s.CheckBox564};
    for (std::size_t k = 0; k < 5; ++k)
        f.plansConsidered[k] = plans[k]->checked();
    f.operatorName = m.login.UserName;
    f.dateAndTime = now.date().toString(m.login.aformat.shortDateFormat) + QLatin1Char(' ')
                  + now.time().toString(QStringLiteral("hh:mm:ss"));
    f.letterhead = Letterhead::fromSettings(m.settings());
    return f;
}

// The row is already written when this runs, so a missing slip printer ends in a warning and does
// not undo the application. Nothing is printed unless PrinterOn is exactly Y; a small y or an
// empty value counts as off.
void printSlip(shell::TForm1& m, const BranchNewScreen& s)
{
    const shell::LoginState& login = m.login;
    if (login.PrinterOn != QLatin1String("Y"))
        return;
    ApplicationSlip v;
    v.header = login.recHeader;
    v.footer = login.recFooter;
    v.branch = login.UserBranch;
    v.branchTel = login.BrTel;
    v.cashier = login.UserName;
    v.idNumber = s.brid.text();
    v.premium = s.brPrem.text();
    v.today = m.desktop().clock().now().date();
    v.joinDate = s.brdate.date();
    const QStringList lines = ComposeApplicationSlip(v);
    const QImage logo = receipts::ReadSlipLogo(m.paths());
    const int spacing = login.recSpacing();
    m.desktop().processMessages();
    // On the slip printer whatever printed last, and the drawer opened after the slip.
    const receipts::SlipOutcome printed = receipts::PrintOnSlipPrinter(
        *m.printers, QStringLiteral("New Member Application ") + v.idNumber,
        [&](print::Canvas& canvas) {
            // The lines, spacing and logo are captured by reference from this method's own
            // variables, so the drawing has to be finished before printSlip returns.
            receipts::DrawPlainSlip(canvas, lines, spacing, logo, QStringLiteral("TARVIK DEVELOPING MARKETS"), 15);
        },
        true);
    if (printed == receipts::SlipOutcome::NoReceiptPrinter)
        m.desktop().warning(QStringLiteral("No printer named \"Receipt\" is installed: the application of %1 is "
                                           "recorded, but its slip was not printed and the cash drawer was not "
                                           "opened.")
                                .arg(v.idNumber));
}

/** The form drawn and saved, then the row written and the form stored in it, then the slip. */
void recordApplication(SignedCompletion& c, BranchNewScreen& s)
{
    shell::TForm1& m = c.main();
    // One reading of the clock serves both the file's name and the date and time drawn on the
    // form, so the two agree.
    const QDateTime now = c.now();
    const QString file = ApplicationFormFile(now.time());
    // Read before the wait message is shown and put back once the row holds its form. route runs
    // after that, so a caption it sets for the next step is not overwritten here.
    const QString caption = s.SaveBrNew.caption();
    c.showPleaseWait();

    const platform::Paths& paths = m.paths();
    ApplicationImages images;
    images.logo = paths.toLocal(FormLogo);
    // The fifth signature is saved by CompleteApplicationSigning just before this method is
    // called. The form needs all five, so that order has to stay.
    for (int k = 1; k <= 5; ++k)
        images.signatures[std::size_t(k - 1)] = paths.toLocal(SignatureFile(k));
    const std::unique_ptr<print::PdfDocument> doc = c.newDocument();
    DrawApplicationForm(*doc, readForm(s, m, now), images);
    // The form is drawn and saved before the row is written, so an exception up to here leaves no
    // new row without its form. The bytes returned go into memsign below.
    const QByteArray bytes = c.saveDocument(*doc, file);

    ui::Desktop& desktop = m.desktop();
    desktop.processMessages();
    desktop.pause(1000);
    // The row is kept by its key: the form, the upload and the authority go into this row and no other,
    // also when it was written just after midnight. Signed again after a failure, it is written again.
    data::Connection& db = m.db();
    const shell::LoginState& login = m.login;
    // An empty key means that no row has been written for this application yet. The key is stored
    // on the screen as soon as the insert returns, so if the update of memsign then fails, the
    // next attempt rewrites that row instead of adding a second.
    if (s.signedApplicationId.isEmpty())
        s.signedApplicationId =
            QString::number(amendments::InsertApplication(db, s, login.UserName, login.UserBranch, std::nullopt));
    else
        amendments::RewriteApplication(db, s, s.signedApplicationId, login.UserName, login.UserBranch);
    data::Query q = receipts::NoMoneyStatement(
        db, receipts::NoMoney::SameAgain,
        QStringLiteral("UPDATE branchmember SET memsign = :form WHERE tranid = :tranid"));
    q.bind("form", bytes);
    q.bind("tranid", s.signedApplicationId);
    q.execSql();
    s.SaveBrNew.setCaption(caption);

    printSlip(m, s);
}

/** The step after a signing, and the sign button's caption for it. */
void route(BranchNewScreen& s)
{
    QString step = s.Label2796.caption();
    if (step == Step5) {
        // The method is compared as exact text. Cash and Staff Payment need no authority, so they
        // finish the signing at once; a method outside these four leaves the step at 5.
        const QString method = s.ComboBox313.text();
        if (method == QLatin1String("Debit Order")) {
            step = StepDebit;
        } else if (method == QLatin1String("Stop Order")) {
            step = StepStop;
        } else if (method == QLatin1String("Cash") || method == QLatin1String("Staff Payment")) {
            step = QString::fromLatin1(StepDone);
            s.Button67.show();
            s.SaveBrNew.setCaption(QStringLiteral("Done"));
        }
    }
    // From "4" down, so that a step moves once.
    for (int n = 4; n >= 1; --n)
        if (step == QString::number(n))
            step = QString::number(n + 1);
    s.Label2796.setCaption(step);

    static const std::pair<const char*, const char*> Captions[] = {
        {"2", "Member sign page 2"}, {"3", "Member sign page 3"}, {"4", "Rep sign page 1"},
        {"5", "Rep sign page 2"},    {"stop", "sign stop order"}, {"debit", "sign debit order"},
    };
    // A step without an entry in the table leaves the button's caption as it is.
    for (const auto& [value, caption] : Captions)
        if (step == QLatin1String(value))
            s.SaveBrNew.setCaption(QString::fromLatin1(caption));
}

} // namespace

// Hour, minute and second are written without leading zeros: 14:05:09 gives newmem1459.pdf.
QString ApplicationFormFile(const QTime& now)
{
    return QStringLiteral("c:\\reports\\newmem%1%2%3.pdf").arg(now.hour()).arg(now.minute()).arg(now.second());
}

// Builds the text from v alone and reads no screen, printer or clock, so printSlip has to fill in
// every value first. The id number serves as both member number and receipt number.
QStringList ComposeApplicationSlip(const ApplicationSlip& v)
{
    const QString blank = QStringLiteral(" ");
    QStringList lines = v.header;
    lines << blank << QStringLiteral("Branch :  ") + v.branch << QStringLiteral("Telephone :  ") + v.branchTel
          << QStringLiteral("Cashier :  ") + v.cashier << QStringLiteral(" Member Number : ") + v.idNumber
          << QStringLiteral(" Receipt Number : ") + v.idNumber
          << QStringLiteral(" Payment Received : R ") + v.premium
          << QStringLiteral(" Paid On : ") + data::DateDdMmYyyy(v.today)
          // The last day of the join month, 29 February in a leap year, as head office writes it.
          << QStringLiteral(" Policy paid until : ") + data::DateYmd(receipts::PaidUntilAfter(v.joinDate, 0))
          << blank << QStringLiteral("Thank you for your support.  ") << blank
          << QStringLiteral("Underwritten by VLM GROUP Developing Markets") << QStringLiteral("    ");
    lines << v.footer;
    lines << blank << blank << QStringLiteral(" .");
    return lines;
}

// Finishes one signature: saves it, does the work that belongs to its step, then moves the step
// on. A payment authority's signature is saved as number 6, the form's own under their step
// number. route comes last, so when an exception ends the work before it, route does not advance
// the step.
void CompleteApplicationSigning(SignedCompletion& c)
{
    BranchNewScreen& s = c.screens().branchApplication;
    const QString step = s.Label2796.caption();
    const bool authority = step == StepDebit || step == StepStop;
    c.saveSignature(authority ? 6 : step.toInt());
    c.setStep(QString::fromLatin1(StepEnd));
    if (authority)
        SignPaymentAuthority(c);
    if (step == Step5)
        recordApplication(c, s);
    route(s);
}

} // namespace signing
