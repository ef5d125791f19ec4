// The pages of the claim documents and the arrears declaration: one
// signature line on the pad with the signer's role, the document's lines in
// the window for the completion to write into its PDF.
#include "signing/claimpages.h"

#include "claims/claimnotificationscreen.h"
#include "claims/claimoverviewscreen.h"
#include "members/memberscreen.h"
#include "receipts/receiptscreen.h"
#include "shell/tform1.h"
#include "signing/newpolicypages.h"
#include "signing/tform3.h"
#include "ui/desktop.h"

#include <array>
#include <map>

namespace signing {

namespace {

// CompleteSignedDocument runs its blocks only while the step label reads this, so a page that is
// to be completed needs it set.
const QString Start = QString::fromLatin1(StepStart);

/** The role line of each signer step; a step not listed draws none. */
using Roles = std::map<QString, QString>;

// The order is the order in which the pages fill them: Label91 follows Label15. Label6 is left out
// because connectdec puts it in front itself and claimPage blanks it.
std::array<ui::Label*, 12> bodyLines(TForm3& w)
{
    return {&w.Label11, &w.Label12, &w.Label13, &w.Label14, &w.Label15, &w.Label91,
            &w.Label92, &w.Label93, &w.Label94, &w.Label95, &w.Label96, &w.Label97};
}

/** The signature line, its prompt and, when there is one, the role line. */
PageText roleLines(const QString& role)
{
    // Relies on SignatureLines putting the role line last: without a role that line is dropped,
    // and the signature line and its prompt stay.
    PageText pad = SignatureLines(role);
    if (role.isEmpty())
        pad.pop_back();
    return pad;
}

// An unknown step, an empty caption included, gives an empty role, which roleLines turns into a
// page without a role line.
QString roleOf(const Roles& roles, const QString& step)
{
    const auto it = roles.find(step);
    return it == roles.end() ? QString() : it->second;
}

} // namespace

// connectdec reads entries 0 to 2 without a check, so there must be at least three lines. The text
// is broken by hand to the width of a label, and the number "1." is part of the first line.
QStringList DeclarationNotice(const QString& member)
{
    return {QStringLiteral("1. Notification is hereby given by VLM GROUP with regards to policy number ") + member
                + QStringLiteral(" that"),
            QStringLiteral("premiums for the current month are required to be paid before closure of the 7th "
                           "business day of each"),
            QStringLiteral("month, or policy benefits will be suspended and the policy may lapse.")};
}

// The longest result has to fit the thirteen labels of connectdec, with a blank after each item.
// Kind "2" takes 2 + 1 + 2 + 1 + 4 + 1 = 11 of them, kind "1" takes 2 + 1 + 4 + 1 = 8. Count again
// before adding a line.
std::vector<QStringList> DeclarationItems(const QString& kind)
{
    const QStringList late{
        QStringLiteral("In the event that premiums can only be paid between the 8th and last day of the month, "
                       "notification"),
        QStringLiteral("is given that such premiums must be in advance for the month to follow.")};
    const QStringList noClaims{
        QStringLiteral("The premium payer hereby declares that there is no outstanding claims in regards with "
                       "un-reported "),
        QStringLiteral("deaths on this policy and VLM GROUP places on record that it receives the arrear premium for"),
        QStringLiteral("the sole purpose of bringing the policy contributions up to date for policy benefits to be"),
        QStringLiteral("un-suspended and be made active from the date and time the premium was received.")};
    const QStringList doublePremium{
        QStringLiteral("The policy is currently in arrears and requies a double (2X) premium to be paid in order"),
        QStringLiteral("to bring the policy up to date and un-suspend the policy benefits.")};
    // The items are returned in reading order, and the double premium comes ahead of the two that
    // both kinds share.
    if (kind == QLatin1String("1"))
        return {late, noClaims};
    if (kind == QLatin1String("2"))
        return {doublePremium, late, noClaims};
    return {};
}

// Label1 to Label4 are the same on each page here, so the pages call this from within their
// ShowPage callback, next to their own lines.
void TForm3::writeMemberLines()
{
    const shell::TForm1& m = main();
    const members::MemberScreen& s = screens().member;
    Label1.setCaption(QStringLiteral("Member : ") + m.member.CurrentMem);
    Label2.setCaption(QStringLiteral("Name : ") + s.Ini.text() + QLatin1Char(' ') + s.Sur.text());
    Label3.setCaption(QStringLiteral("ID Nr : ") + s.Id.text());
    Label4.setCaption(QStringLiteral("Contact : ") + s.Cell.text());
}

// Builds the pad's lines first, then has the window's captions written through the callback. The
// kind comes from the receipt screen's Label2873 and decides how many items follow the notice.
void TForm3::connectdec(const platform::PadUsbDevice& usbDevice)
{
    const QString title = QStringLiteral("VLM GROUP Policy Declaration");
    shell::TForm1& m = main();
    const receipts::ReceiptScreen& r = screens().receipt;
    PageText pad = SignatureLines(QStringLiteral("Policy Declaration"));
    pad.push_back({40, 370, r.Edit139.text()});
    ShowPage(usbDevice, title, title, pad, [&] {
        const QStringList notice = DeclarationNotice(m.member.CurrentMem);
        Label8.setCaption(notice[0]);
        Label9.setCaption(notice[1]);
        Label10.setCaption(notice[2]);
        Label5.setCaption(QString());
        const std::vector<QStringList> items = DeclarationItems(r.Label2873.caption());
        // A kind without items leaves Label6 and the body labels as they are; only the notice,
        // Label5 and the member lines are written.
        if (!items.empty()) {
            // One line a label from Label6 down, an empty one between items.
            std::vector<ui::Label*> lines{&Label6};
            for (ui::Label* l : bodyLines(*this))
                lines.push_back(l);
            std::size_t at = 0;
            // The index at runs on across the items. The text lines are written without a bounds
            // check, so the items must fit; only the blank after an item is checked, since the
            // last item may end on the last label.
            for (const QStringList& item : items) {
                for (const QString& text : item)
                    lines[at++]->setCaption(text);
                if (at < lines.size())
                    lines[at++]->setCaption(QString());
            }
            // Blanks what is left, so that lines of a longer page shown before do not remain under
            // this one. For kind "1" that is the last five labels.
            while (at < lines.size())
                lines[at++]->setCaption(QString());
        }
        writeMemberLines();
    });
    // Records which document the signer has in front of them. blockTestHolds compares it, so
    // without this line the client declaration would not be completed.
    PadPageShown = {PadDocument::Declaration, {}};
}

// The common page of both death claims and the management comments. lines[0] goes to Label5 and
// lines[1] to lines[5] go to Label11 to Label15; the role comes from the caller, as each document
// names its signers differently.
void TForm3::claimPage(const platform::PadUsbDevice& usbDevice, const QString& title, const QString& role,
                       const std::array<QString, 6>& lines)
{
    shell::TForm1& m = main();
    const claims::ClaimOverviewScreen& o = screens().claimOverview;
    // The callback holds lines by reference, and callers may pass a temporary, so it may run only
    // during this call and must not be kept for later.
    ShowPage(usbDevice, title, title, roleLines(role), [&] {
        Label8.setCaption(QStringLiteral("Branch : ") + m.login.UserBranch);
        Label9.setCaption(QStringLiteral("Deceased : ") + o.Label3009.caption() + QStringLiteral("        Id No : ")
                          + o.Label3010.caption());
        Label10.setCaption(QStringLiteral("Policy : ") + m.member.CurrentMem);
        Label6.setCaption(QString());
        Label5.setCaption(lines[0]);
        const std::array<ui::Label*, 12> body = bodyLines(*this);
        // At i = 4 Label15 takes lines[5]; from i = 5, Label91, the seven labels left over are
        // emptied so no text of another page stays.
        for (std::size_t i = 0; i < body.size(); ++i)
            body[i]->setCaption(i < 5 ? lines[i + 1] : QString());
        writeMemberLines();
    });
}

/** The lines of a death claim: the claimant's direction to the company named. */
std::array<QString, 6> TForm3::deathClaimLines(const QString& company) const
{
    const claims::ClaimOverviewScreen& o = screens().claimOverview;
    // Exactly six lines, cut by hand to fit claimPage: the first three are the direction to the
    // company, the last three the acknowledgement about the original documents.
    return {QStringLiteral("I, ") + o.Label3030.caption() + QLatin1Char(' ') + o.Label3032.caption()
                + QStringLiteral(" to the deceased,"),
            QStringLiteral("hereby direct  ") + company + QStringLiteral(" to dispose of the above claim"),
            QStringLiteral("amount as detailed above"),
            QStringLiteral("I understand and acknowledge that i will submit all "),
            QStringLiteral("original claim documents for my claim before it can"), QStringLiteral("be processed.")};
}

// The claimant signs at steps "1" and "2" and the employee at "3". Only the role line depends on
// the step: blockTestHolds does not look at the signer for this document, so one block serves all
// three.
void TForm3::connecttarvikdeathclaim(const platform::PadUsbDevice& usbDevice)
{
    static const Roles roles{{QStringLiteral("1"), QStringLiteral("Claimant Sign")},
                             {QStringLiteral("2"), QStringLiteral("Claimant Sign")},
                             {QStringLiteral("3"), QStringLiteral("Employee Sign")}};
    const QString title = QStringLiteral("Tarvik Death Claim");
    // blockTestHolds compares Label7 with this exact text, so a changed title has to be changed
    // there too.
    Label7.setCaption(title);
    stepLabel().setCaption(Start);
    claimPage(usbDevice, title, roleOf(roles, screens().claimOverview.Label3011.caption()),
              deathClaimLines(QStringLiteral("Tarvik")));
    PadPageShown = {PadDocument::InsurerDeathClaim, {}};
}

// Label3011 holds the signer's number. It picks the role drawn here and later, in blockTestHolds,
// which of the three death claim blocks runs, so the roles here and the cases there must keep the
// same numbers.
void TForm3::connectdeathclaim(const platform::PadUsbDevice& usbDevice)
{
    static const Roles roles{{QStringLiteral("1"), QStringLiteral("Account Holder Sign")},
                             {QStringLiteral("2"), QStringLiteral("Claimant Sign")},
                             {QStringLiteral("3"), QStringLiteral("Employee Sign")}};
    const QString title = QStringLiteral("VLM GROUP Death Claim");
    Label7.setCaption(title);
    stepLabel().setCaption(Start);
    claimPage(usbDevice, title, roleOf(roles, screens().claimOverview.Label3011.caption()),
              deathClaimLines(QStringLiteral("VLM GROUP")));
    PadPageShown = {PadDocument::CompanyDeathClaim, {}};
}

// Shows the comments for the client at step "1" and the manager at "2"; each has a block of its
// own in blockTestHolds.
void TForm3::connectmansig(const platform::PadUsbDevice& usbDevice)
{
    static const Roles roles{{QStringLiteral("1"), QStringLiteral("Client Sign")},
                             {QStringLiteral("2"), QStringLiteral("Manager Sign")}};
    const claims::ClaimOverviewScreen& o = screens().claimOverview;
    // A line beyond the comments' last reads as empty; a sixth is not shown.
    const QStringList& memo = o.Memo37.lines();
    // lines[0] stays empty, so Label5 is blank and the comments start at Label11. With three
    // comments, lines[1] to lines[3] are filled and Label14 and Label15 come out empty.
    std::array<QString, 6> lines;
    for (int i = 0; i < 5; ++i)
        lines[std::size_t(i + 1)] = memo.value(i);
    claimPage(usbDevice, QStringLiteral("VLM GROUP Management Comments"), roleOf(roles, o.Label3011.caption()),
              lines);
    PadPageShown = {PadDocument::ManagementComments, {}};
}

// Does not use claimPage, because the details come from the notification screen and not from the
// claim overview. CompleteClaimNotification later copies Label5, Label6 and Label10 to Label15
// into the PDF, so what is written here is also what is filed.
void TForm3::connectclaimnot(const platform::PadUsbDevice& usbDevice)
{
    stepLabel().setCaption(Start);
    shell::TForm1& m = main();
    const claims::ClaimNotificationScreen& n = screens().claimNotification;
    const QString& dateFormat = m.login.aformat.shortDateFormat;
    ShowPage(usbDevice, QStringLiteral("VLM GROUP Claim"), QStringLiteral("VLM GROUP Claim Notification"),
             roleLines(QStringLiteral("Claim Notification")), [&] {
                 // This time is for the window only; the completion reads the clock again for the
                 // time it prints.
                 const QDateTime now = m.desktop().clock().now();
                 Label8.setCaption(QStringLiteral("Your claim has been received :"));
                 Label9.setCaption(now.date().toString(dateFormat) + QLatin1Char(' ')
                                   + now.time().toString(QStringLiteral("hh:mm:ss")));
                 Label10.setCaption(QStringLiteral("Cashier : ") + m.login.UserName);
                 Label6.setCaption(QStringLiteral("Policy Number : ") + m.member.CurrentMem);
                 // Label5 keeps the reference line the save wrote before the launcher.
                 const QString corrected = n.Edit843.text();
                 // A filled Edit843 takes the place of the chosen name, and this choice reaches
                 // the PDF through the caption.
                 Label11.setCaption(QStringLiteral("Deceased : ") + (corrected.isEmpty() ? n.DecName.text() : corrected));
                 Label12.setCaption(QStringLiteral("Date of death : ") + n.DateDeath.date().toString(dateFormat));
                 Label13.setCaption(QStringLiteral("Claim Type : ") + n.ClaimType.text());
                 Label14.setCaption(QStringLiteral("Claim reported by : ") + n.Reporting.text());
                 Label15.setCaption(QStringLiteral("Claimant : ") + n.Claimant.text());
                 // The claim pages and the declaration share these labels, so their text has to be
                 // cleared here.
                 for (ui::Label* l : {&Label91, &Label92, &Label93, &Label94, &Label95, &Label96, &Label97})
                     l->setCaption(QString());
                 writeMemberLines();
             });
    PadPageShown = {PadDocument::ClaimNotification, {}};
}

} // namespace signing
