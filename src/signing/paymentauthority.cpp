// The payment authority of a new-policy application paid by debit order or
// stop order: the sixth signing, after the application is recorded.
#include "signing/applicationdocuments.h"

#include "amendments/branchnewscreen.h"
#include "data/data.h"
#include "members/memberscreen.h"
#include "platform/editionsettings.h"
#include "print/pdfdocument.h"
#include "shell/screens.h"
#include "shell/tform1.h"
#include "shell/welcomepanel.h"
#include "signing/completion.h"
#include "signing/newpolicypages.h"

#include <stdexcept>

namespace signing {

namespace {

using amendments::BranchNewScreen;

// Either authority goes through this one file; the debit order's spelling of it finds the same file.
const QString AuthorityFile = QStringLiteral("c:\\reports\\Stop Order sign branch.pdf");

/** One line of the page: the left end of its baseline in points from the bottom left, and its text. */
struct AuthorityLine
{
    double x, y;
    QString text;
};

QString number(int n)
{
    return QString::number(n);
}

/** The month and year of a date: "January 2027". */
QString monthYear(const QDate& d)
{
    return EnglishMonth(d.month()) + QLatin1Char(' ') + number(d.year());
}

/** What the authority prints, read from the payment panel, the capture screen and the login. */
struct Authority
{
    bool stopOrder = false;
    QString company, institutions, branch;
    QString firstNames, surname, idNumber, premium;
    // Edit798 to Edit808 as the panel labels them for the method.
    QString field798, field800, field801, field802, field803, field804, field805, field806, field807, field808;
    QDate changeDate;
    QDateTime now;
    QString deductionCode, institutionCode;
};

Authority readAuthority(const BranchNewScreen& s, const shell::TForm1& m, const QDateTime& now)
{
    Authority a;
    a.stopOrder = s.Label2796.caption() == QLatin1String("stop");
    a.company = m.Members->Label46.caption();
    a.institutions = m.Welcome->Label2692.caption();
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
    a.deductionCode = m.settings().value(platform::EditionKey::PayrollDeductionCode);
    a.institutionCode = m.settings().value(platform::EditionKey::PayrollInstitutionCode);
    return a;
}

/** The debit order's page; the first line is the heading. */
std::vector<AuthorityLine> debitOrderPage(const Authority& a)
{
    const QDate& d = a.changeDate;
    const QString holder = a.field798;
    return {
        {80, 800, a.company},
        {40, 770, QStringLiteral("Debit Order Authority")},
        {40, 750, QStringLiteral("I, ") + holder + QString(10, QLatin1Char(' ')) + QStringLiteral("I.d. ") + a.idNumber},
        {40, 730, QStringLiteral("Hereby authorize ") + a.company + QStringLiteral(" to deduct an insurance premium of R ")
                      + a.premium},
        {40, 710, QStringLiteral("from my bank account in respect of policy number ") + a.idNumber},
        {40, 690, QStringLiteral("Bank ") + a.field800 + QStringLiteral("     Branch ") + a.field801},
        {40, 670, QStringLiteral("Account nr ") + a.field803 + QStringLiteral("     Account type ") + a.field805},
        {40, 650, QStringLiteral("Branch code ") + a.field802 + QStringLiteral("     Account holder ") + holder},
        {40, 630, QStringLiteral("Deduction will be done on day ") + a.field804
                      + QStringLiteral(" of each and every month commencing on ") + number(d.day()) + QLatin1Char('-')
                      + number(d.month()) + QLatin1Char('-') + number(d.year())},
        {40, 610, QStringLiteral("In the event that the payment day falls on a saturday, sunday, or public holiday the "
                                 "payment")},
        {40, 590, QStringLiteral("will automatically be the next ordinary business day.")},
        {40, 550, QStringLiteral("I understand that my bank will apply charges at their ruling rates for unmet "
                                 "transactions.")},
        {40, 530, QStringLiteral("I understand that any banking fees incurred by ") + a.institutions
                      + QStringLiteral(" may be recovered ")},
        {40, 510, QStringLiteral("in the event of unmet transactions.")},
        {40, 490, QStringLiteral("I/We agree that although this Authority and Mandate may be cancelled by me/us, such "
                                 "cancellation will not")},
        {40, 470, QStringLiteral("cancel the service agreement. I/We shall not be entitled to any refund of amounts "
                                 "which you have ")},
        {40, 450, QStringLiteral("withdrawn while this authority was in force, if such amounts were legally owing to "
                                 "you.")},
    };
}

/** The stop order's page; the first line is the heading. Rank, pay point and head quarters are printed only. */
std::vector<AuthorityLine> stopOrderPage(const Authority& a)
{
    const QString month = monthYear(a.changeDate);
    return {
        {100, 800, QStringLiteral("Brannock Life")},
        {80, 770, QStringLiteral("Administered by ") + a.company},
        {70, 750, QStringLiteral("Deduction and pay - over authority : funeral insurance")},
        {40, 730, QStringLiteral("For use in respect of funeral insurance by all government departments in the "
                                 "republic of south africa")},
        {40, 710, QStringLiteral("I the undersigned :")},
        {40, 690, QStringLiteral("(a) Full name ") + a.firstNames + QLatin1Char(' ') + a.surname},
        {40, 670, QStringLiteral("(b) Rank ") + a.field806 + QStringLiteral("      (c) Salary Nr ") + a.field803},
        {40, 650, QStringLiteral("(d) Headquarters ") + a.field808 + QStringLiteral("     (e) Pay point ") + a.field807},
        {40, 630, QStringLiteral("(f) Identity No ") + a.idNumber},
        {40, 600, QStringLiteral("hereby autorize the accountant of the department of ") + a.field798},
        {40, 580, QStringLiteral("to deduct R ") + a.premium + QStringLiteral(" (premium and stamp duty) for the month of ")
                      + month},
        {40, 560, QStringLiteral("and monthly with effect from ") + month + QStringLiteral(" the premium of R ")
                      + a.premium + QStringLiteral(" from my")},
        {40, 530, QStringLiteral("salary and to remit it to brannock life / quorel (deduction code ") + a.deductionCode
                      + QStringLiteral(") ( institution code ") + a.institutionCode + QStringLiteral(")")},
        {40, 510, QStringLiteral("Reference number (policy number) ") + a.idNumber
                      + QStringLiteral(" from who i have obtained a funeral insurance policy.")},
        {40, 490, QStringLiteral("Should he relevant premium be adjusted by the brannock life / quorel according to the "
                                 "policy i agree that")},
        {40, 470, QStringLiteral("the adjusted premium (including stamp duty) may be deducted from my salary acount, "
                                 "until such time as")},
        {40, 450, QStringLiteral("I or brannock life / quorel cancel this authority in writing or until i substitute it "
                                 "with a new authority")},
    };
}

/** The lines below either page: where, when and by whom it was signed. */
std::vector<AuthorityLine> signedLines(const Authority& a)
{
    const QDate today = a.now.date();
    const QTime t = a.now.time();
    return {
        {320, 46, QStringLiteral("Signed at ") + a.branch + QStringLiteral(" on this ") + number(today.day())
                      + QStringLiteral(" day of ") + monthYear(today)},
        {320, 28, QStringLiteral("Signed by : ") + (a.stopOrder ? a.field801 : a.field798)},
        {320, 10, DocumentDate(today) + QLatin1Char(' ') + number(t.hour()) + QLatin1Char(':') + number(t.minute())
                      + QLatin1Char(':') + number(t.second())},
        {20, 10, QStringLiteral("end page.")},
    };
}

void drawAuthority(print::PdfDocument& doc, const Authority& a, const print::Bitmap& ink)
{
    std::vector<AuthorityLine> lines = a.stopOrder ? stopOrderPage(a) : debitOrderPage(a);
    for (AuthorityLine& l : signedLines(a))
        lines.push_back(std::move(l));
    print::Font font;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        font.size = k == 0 ? 12 : 10;
        doc.setFont(font);
        doc.textOut(lines[k].x, lines[k].y, lines[k].text);
    }
    SignedCompletion::placeSignature(doc, QStringLiteral("image6"), ink, SingleSignerPlace);
}

/**
 * The payment columns of the application's row. The stop order stores
 * neither rank, pay point nor head quarters; the debit order's change date
 * is its first deduction.
 */
void writePaymentColumns(data::Connection& db, const QString& tranid, const Authority& a)
{
    const QString sql =
        a.stopOrder ? QStringLiteral("UPDATE branchmember SET emp1 = :f798, emp2 = :f800, payername = :f801, "
                                     "payerid = :f802, salnr = :f803, startdatest = :changed WHERE tranid = :tranid")
                    : QStringLiteral("UPDATE branchmember SET accholder = :f798, bankname = :f800, branchname = :f801, "
                                     "branchnr = :f802, accnr = :f803, daydeduct = :f804, acctype = :f805, "
                                     "startdate = :changed WHERE tranid = :tranid");
    data::Query q(db, sql);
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
    BranchNewScreen& s = m.screens->BranchNew;
    const Authority a = readAuthority(s, m, c.now());
    // Done before the page is drawn: a failure from here on leaves nothing more to sign.
    s.Label2796.setCaption(QString::fromLatin1(StepDone));
    const QString caption = s.SaveBrNew.caption();
    c.showPleaseWait();

    const std::unique_ptr<print::PdfDocument> doc = c.newDocument();
    drawAuthority(*doc, a, c.signature());
    const QByteArray bytes = c.saveDocument(*doc, AuthorityFile);

    // The row the application's insert made, also when the authority is signed after midnight.
    if (s.signedApplicationId.isEmpty())
        throw std::runtime_error("The application of this authority is not recorded: the signed authority is not "
                                 "stored.");
    data::Connection& db = m.db();
    writePaymentColumns(db, s.signedApplicationId, a);
    data::Query q(db, QStringLiteral("UPDATE branchmember SET memsignstop = :authority WHERE tranid = :tranid"));
    q.bind("authority", bytes);
    q.bind("tranid", s.signedApplicationId);
    q.execSql();

    s.SaveBrNew.setCaption(caption);
    s.Button67.show();
}

} // namespace signing
