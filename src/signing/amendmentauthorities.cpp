// The mandate signed after a payment amendment: the stop order's or the
// debit order's authority, numbered by the amendment it follows, filed with
// the member with the notification slip; a pensioner's mandate keeps
// nothing. Each ends the amendment's payment step with "all done".
#include "signing/amendmentdocuments.h"

#include "amendments/amendmentscreen.h"
#include "members/memberscreen.h"
#include "print/pdfdocument.h"
#include "shell/tform1.h"
#include "signing/amendmentslip.h"
#include "signing/authoritylines.h"
#include "signing/completion.h"
#include "signing/tform3.h"

#include <memory>
#include <stdexcept>

namespace signing {

namespace {

using amendments::AmendmentScreen;

const QString MandateAllDone = QStringLiteral("all done");

/** The amendment the mandate follows: the number its own completion kept. */
qint64 mandateAmendment(const SignedCompletion& c)
{
    const qint64 number = c.window().AmendmentNumber;
    if (number <= 0)
        throw std::runtime_error("The amendment of this mandate is not recorded: sign the amendment again.");
    return number;
}

/** "Signed by : " of the mandate: the member as the member screen names them. */
QString mandateSigner(const members::MemberScreen& m)
{
    return m.MTitle.text() + QLatin1Char(' ') + m.Ini.text() + QLatin1Char(' ') + m.Sur.text();
}

/** The page, then its signature and footer on its last page, saved to the file; returns the bytes. */
QByteArray drawMandate(SignedCompletion& c, const std::vector<SignedPdfLine>& lines, const QString& file)
{
    shell::TForm1& main = c.main();
    const std::unique_ptr<print::PdfDocument> doc = c.newDocument();
    print::PdfTextFlow flow(*doc, 20);
    const SignedFoot foot =
        PlanSignedFoot(*doc, SignedPdfFooter(main.login.UserBranch, c.now(), mandateSigner(c.screens().member)),
                       AmendmentSignerPlace.x, AmendmentSignerPlace.y);
    ReserveSignedFoot(flow, foot);
    DrawSignedPdfLines(*doc, flow, lines);
    DrawSignedFoot(*doc, foot, QStringLiteral("image1"), c.signature());
    return c.saveDocument(*doc, file);
}

void printMandateSlip(const SignedCompletion& c, qint64 number, NotificationCaller caller)
{
    const SignedScreens& s = c.screens();
    if (const std::optional<AmendmentNotification> n = NotificationFor(c.main(), s.amendment, s.member, caller))
        PrintAmendmentNotification(c.main(), s.member, number, *n);
}

/** The request screen once the mandate is signed: nothing more to sign, the screen may close. */
void mandateSigned(AmendmentScreen& a)
{
    a.Button555.hide();
    a.Shape130.hide();
    a.Button530.show();
}

} // namespace

void CompleteAmendmentStopOrder(SignedCompletion& c)
{
    shell::TForm1& main = c.main();
    AmendmentScreen& a = c.screens().amendment;
    const members::MemberScreen& m = c.screens().member;
    // The amendment kinds do not run in this completion.
    c.setStep(QString::fromLatin1(StepDone));
    a.Panel164.hide();
    const qint64 number = mandateAmendment(c);

    StopOrderAuthority stop;
    stop.fullName = m.Ini.text() + QLatin1Char(' ') + m.Sur.text();
    stop.rank = a.Edit746.text();
    stop.salaryNr = a.Edit743.text();
    stop.headquarters = a.Edit748.text();
    stop.payPoint = a.Edit747.text();
    stop.idNumber = m.Id.text();
    stop.department = a.Edit739.text();
    // With additional policies the deduction covers them too.
    stop.premium = m.Label1250.visible() ? m.Label1250.caption() : m.TotPrem.text();
    stop.reference = main.member.CurrentMem;
    stop.firstDeduction = a.dt228.date();

    const QString& member = main.member.CurrentMem;
    const QString& branch = main.login.UserBranch;
    const QByteArray bytes = drawMandate(c, StopOrderPdfPage(main, m.Label46.caption(), stop, AuthorityWording::Amendment),
                                         StopOrderFile(member, number, branch));
    c.fileDocument(StopOrderDescription(number, branch), bytes);
    printMandateSlip(c, number, NotificationCaller::StopOrderAuthority);
    // Only now: a failure before leaves "stop done", and the mandate is signed again.
    a.Label2569.setCaption(MandateAllDone);
    mandateSigned(a);
}

void CompleteAmendmentDebitOrder(SignedCompletion& c)
{
    shell::TForm1& main = c.main();
    AmendmentScreen& a = c.screens().amendment;
    const members::MemberScreen& m = c.screens().member;
    a.Panel164.hide();
    const qint64 number = mandateAmendment(c);

    DebitOrderAuthority debit;
    debit.name = a.Edit739.text();
    debit.idNumber = m.Id.text();
    debit.premium = m.TotPrem.text();
    debit.policy = main.member.CurrentMem;
    debit.bank = a.Edit740.text();
    debit.branch = a.Edit741.text();
    debit.accountNr = a.Edit743.text();
    debit.accountType = a.Edit745.text();
    debit.branchCode = a.Edit742.text();
    debit.accountHolder = a.Edit739.text();
    debit.deductionDay = a.Edit744.text();
    debit.commencing = a.dt228.date();

    const QString& member = main.member.CurrentMem;
    const QString& branch = main.login.UserBranch;
    const QByteArray bytes =
        drawMandate(c, DebitOrderPdfPage(main, m.Label46.caption(), debit), DebitOrderFile(member, number, branch));
    c.fileDocument(DebitOrderDescription(number, branch), bytes);
    // Done before the slip: a slip that fails leaves nothing more to sign.
    a.Label2569.setCaption(MandateAllDone);
    printMandateSlip(c, number, NotificationCaller::DebitOrderAuthority);
    mandateSigned(a);
}

void CompleteAmendmentPensioners(SignedCompletion& c)
{
    // Nothing is drawn or kept for a pensioner's mandate.
    AmendmentScreen& a = c.screens().amendment;
    a.Label2569.setCaption(MandateAllDone);
    mandateSigned(a);
}

} // namespace signing
