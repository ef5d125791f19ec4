// The payment authority of a new-policy application paid by debit order or
// stop order: the sixth signing, after the application is recorded.
#include "signing/applicationdocuments.h"

#include "amendments/branchnewscreen.h"
#include "data/data.h"
#include "members/memberscreen.h"
#include "print/pdfdocument.h"
#include "receipts/moneytables.h"
#include "shell/tform1.h"
#include "signing/authoritylines.h"
#include "signing/completion.h"
#include "signing/newpolicypages.h"

#include <stdexcept>

namespace signing {

namespace {

using amendments::BranchNewScreen;

// Either authority goes through this one file; the debit order's spelling of it finds the same file.
const QString AuthorityFile = QStringLiteral("c:\\reports\\Stop Order sign branch.pdf");

/** What the authority prints, read from the payment panel, the capture screen and the login; the company's names and codes the pages read themselves. */
struct Authority
{
    bool stopOrder = false;
    QString branch;
    QString firstNames, surname, idNumber, premium;
    // Edit798 to Edit808 as the panel labels them for the method.
    QString field798, field800, field801, field802, field803, field804, field805, field806, field807, field808;
    QDate changeDate;
    QDateTime now;
};

Authority readAuthority(const BranchNewScreen& s, const shell::TForm1& m, const QDateTime& now)
{
    Authority a;
    a.stopOrder = s.Label2796.caption() == QLatin1String("stop");
    a.branch = m.login.UserBranch;
    a.firstNames = s.brfirst.text();
    a.surname = s.BrSur.text();
    a.idNumber = s.brid.text();
    a.premium = s.brPrem.text();
    a.field798 = s.Edit798.text();
    a.field800 = s.Edit800.text();
    a.field801 = s.Edit801.text();
    a.field802 = s.Edit802.text();
    a.field803 = s.Edit803.text();
    a.field804 = s.Edit804.text();
    a.field805 = s.Edit805.text();
    a.field806 = s.Edit806.text();
    a.field807 = s.Edit807.text();
    a.field808 = s.Edit808.text();
    a.changeDate = s.dt302.date();
    a.now = now;
    return a;
}

/** The authority as either page prints it: the applicant has no policy number yet and gives the ID number. */
StopOrderAuthority stopOrderOf(const Authority& a)
{
    StopOrderAuthority stop;
    stop.fullName = a.firstNames + QLatin1Char(' ') + a.surname;
    stop.rank = a.field806;
    stop.salaryNr = a.field803;
    stop.headquarters = a.field808;
    stop.payPoint = a.field807;
    stop.idNumber = a.idNumber;
    stop.department = a.field798;
    stop.premium = a.premium;
    stop.reference = a.idNumber;
    stop.firstDeduction = a.changeDate;
    return stop;
}

DebitOrderAuthority debitOrderOf(const Authority& a)
{
    DebitOrderAuthority debit;
    debit.name = a.field798;
    debit.idNumber = a.idNumber;
    debit.premium = a.premium;
    debit.policy = a.idNumber;
    debit.bank = a.field800;
    debit.branch = a.field801;
    debit.accountNr = a.field803;
    debit.accountType = a.field805;
    debit.branchCode = a.field802;
    debit.accountHolder = a.field798;
    debit.deductionDay = a.field804;
    debit.commencing = a.changeDate;
    return debit;
}

void drawAuthority(print::PdfDocument& doc, const shell::TForm1& m, const QString& companyLongName, const Authority& a,
                   const print::Bitmap& ink)
{
    print::PdfTextFlow flow(doc, 20);
    const SignedFoot foot = PlanSignedFoot(doc, SignedPdfFooter(a.branch, a.now, a.stopOrder ? a.field801 : a.field798),
                                           SingleSignerPlace.x, SingleSignerPlace.y);
    ReserveSignedFoot(flow, foot);
    DrawSignedPdfLines(doc, flow,
                       a.stopOrder ? StopOrderPdfPage(m, companyLongName, stopOrderOf(a), AuthorityWording::NewPolicy)
                                   : DebitOrderPdfPage(m, companyLongName, debitOrderOf(a)));
    DrawSignedFoot(doc, foot, QStringLiteral("image6"), ink);
}

/**
 * The payment columns of the application's row. The stop order stores
 * neither rank, pay point nor head quarters; the debit order's change date
 * is its first deduction.
 */
void writePaymentColumns(data::Connection& db, const QString& tranid, const Authority& a)
{
    data::Query q = receipts::NoMoneyStatement(
        db, receipts::NoMoney::SameAgain,
        a.stopOrder ? QStringLiteral("UPDATE branchmember SET emp1 = :f798, emp2 = :f800, payername = :f801, "
                                     "payerid = :f802, salnr = :f803, startdatest = :changed WHERE tranid = :tranid")
                    : QStringLiteral("UPDATE branchmember SET accholder = :f798, bankname = :f800, branchname = :f801, "
                                     "branchnr = :f802, accnr = :f803, daydeduct = :f804, acctype = :f805, "
                                     "startdate = :changed WHERE tranid = :tranid"));
    q.bind("f798", a.field798);
    q.bind("f800", a.field800);
    q.bind("f801", a.field801);
    q.bind("f802", a.field802);
    q.bind("f803", a.field803);
    if (!a.stopOrder) {
        q.bind("f804", a.field804);
        q.bind("f805", a.field805);
    }
    q.bind("changed", a.changeDate);
    q.bind("tranid", tranid);
    if (q.execSql() == 0)
        throw std::runtime_error("The application of this authority is no longer recorded: the signed authority "
                                 "is not stored.");
}

} // namespace

void SignPaymentAuthority(SignedCompletion& c)
{
    shell::TForm1& m = c.main();
    BranchNewScreen& s = c.screens().branchApplication;
    const Authority a = readAuthority(s, m, c.now());
    // Done before the page is drawn: a failure from here on leaves nothing more to sign.
    s.Label2796.setCaption(QString::fromLatin1(StepDone));
    const QString caption = s.SaveBrNew.caption();
    c.showPleaseWait();

    const std::unique_ptr<print::PdfDocument> doc = c.newDocument();
    drawAuthority(*doc, m, c.screens().member.Label46.caption(), a, c.signature());
    const QByteArray bytes = c.saveDocument(*doc, AuthorityFile);

    // The row the application's insert made, also when the authority is signed after midnight.
    if (s.signedApplicationId.isEmpty())
        throw std::runtime_error("The application of this authority is not recorded: the signed authority is not "
                                 "stored.");
    data::Connection& db = m.db();
    writePaymentColumns(db, s.signedApplicationId, a);
    data::Query q = receipts::NoMoneyStatement(
        db, receipts::NoMoney::SameAgain,
        QStringLiteral("UPDATE branchmember SET memsignstop = :authority WHERE tranid = :tranid"));
    q.bind("authority", bytes);
    q.bind("tranid", s.signedApplicationId);
    q.execSql();

    s.SaveBrNew.setCaption(caption);
    s.Button67.show();
}

} // namespace signing
