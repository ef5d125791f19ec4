#include "signing/newpolicypages.h"

#include "amendments/branchnewscreen.h"
#include "members/memberscreen.h"
#include "platform/editionsettings.h"
#include "shell/screens.h"
#include "shell/tform1.h"
#include "shell/welcomepanel.h"
#include "ui/desktop.h"

#include <array>

namespace signing {

namespace {

using Lines = std::array<const char*, 12>;

/** The body lines Label11 to Label15 and Label91 to Label97 of the five application pages. */
const Lines PageBodies[5] = {
    {"I declare that my family and I are in good health and that none of us,",
     "to the best of my knowledge, has an illness that will lead to the event ", "of an early death.",
     "I declare that all statements given in this application are true.",
     "Should there be any changes to the original details supplied by you",
     "at the time of the application of the policy you must noify us in writing",
     "within 30 days of such change occuring.",
     "I accept that there is a 6 month waiting period for causes of death due", "to natural illnesses.",
     "I accept that unnatural / accidental death cover will commence after",
     "registration and receipt of the first premium by VLM GROUP.", ""},
    {"Premiums", "To be paid monthly before the 7th of each month.",
     "Are payable monthly in advance and continuously as long as the member",
     "or any of his family members enjoy cover under the scheme.",
     "Any benefits under the scheme can be immediatly cancelled if premiums are", "in arrears.",
     "A period of grace of 15 days is permitted for the payment of premiums.",
     "If the premium is not paid within this period brannock life limited has",
     "the right to, subject to the provisions of the long term insurance act", "reject claims.",
     "With all payments clients must obtain an official VLM GROUP electronic",
     "receipt for any payment made at branch level."},
    {"I confirm that a contact stage letter, setting out the representatives ",
     "particulars, has been made available to me.", "I confirm that all required documents were fully completed prior",
     "to my signing them.", "The different policy types were shown to me and the principal terms and",
     "conditions explained to me.", "I have been informed of my monthly premium cost and penalties", "of non-payment.",
     "", "", "", ""},
    {"Client objective : Take out funeral cover in order to cover burial costs.",
     "Affordability : Client can afford this policy.", "", "", "", "", "", "", "",
     "I declare that i have seen the main member", "and the member undertood the declaration.", "Cashier sign"},
    {"Cashier sign compliance", "", "", "", "", "", "", "", "", "", "", "Cashier sign compliance"},
};

const char* const PageTitles[5] = {"VLM GROUP Application for membership", "VLM GROUP Important Information",
                                   "VLM GROUP Client Declaration", "VLM GROUP Compliance", "VLM GROUP Compliance"};
const char* const PageDocumentLines[5] = {"New Member", "VLM GROUP Compliance", "New Member", "VLM GROUP Compliance",
                                          "VLM GROUP Compliance"};

std::array<ui::Label*, 12> bodyLabels(TForm3& w)
{
    return {&w.Label11, &w.Label12, &w.Label13, &w.Label14, &w.Label15, &w.Label91,
            &w.Label92, &w.Label93, &w.Label94, &w.Label95, &w.Label96, &w.Label97};
}

QString padded(const char* text, int width)
{
    return QString::fromLatin1(text).leftJustified(width, QLatin1Char(' '));
}

QString spaces(int n)
{
    return QString(n, QLatin1Char(' '));
}

/** "Signed at <branch> on this <day> day of <month> <year>", for today. */
QString signedAt(const QString& branch, const QDate& today)
{
    return QStringLiteral("Signed at %1 on this %2 day of %3 %4")
        .arg(branch, QString::number(today.day()), EnglishMonth(today.month()), QString::number(today.year()));
}

} // namespace

PageText SignatureLines(const QString& documentLine)
{
    return {{20, 260, QString(36, QLatin1Char('_'))}, {50, 290, QStringLiteral("Please sign on the above line")},
            {50, 330, documentLine}};
}

QString DocumentDate(const QDate& date)
{
    return QStringLiteral("%1-%2-%3").arg(date.year()).arg(date.month()).arg(date.day());
}

QString EnglishMonth(int month)
{
    static const char* const Names[12] = {"January", "February", "March",     "April",   "May",      "June",
                                          "July",    "August",   "September", "October", "November", "December"};
    return month >= 1 && month <= 12 ? QString::fromLatin1(Names[month - 1]) : QString();
}

std::optional<NewPolicyPage> PrepareNewPolicyPage(TForm3& w, shell::TForm1& main)
{
    const amendments::BranchNewScreen& s = main.screens->BranchNew;
    const QString step = s.Label2796.caption();
    const QString name = s.brfirst.text() + QLatin1Char(' ') + s.BrSur.text();
    const QString id = s.brid.text(), premium = s.brPrem.text();
    const QDate today = main.desktop().clock().now().date();
    const std::array<ui::Label*, 12> body = bodyLabels(w);

    static const QString Pages[5] = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                     QStringLiteral("4"), QStringLiteral("5")};
    for (int p = 0; p < 5; ++p) {
        if (step != Pages[p])
            continue;
        w.Label8.setCaption(QStringLiteral("New Policy"));
        w.Label9.setCaption(QStringLiteral("Join Date: ") + DocumentDate(s.brdate.date()));
        w.Label10.setCaption(QStringLiteral("Policy Plan : ") + s.Brpol.text());
        w.Label5.setCaption(QStringLiteral("Premium : ") + premium);
        w.Label6.setCaption(p == 0 ? QStringLiteral("Declaration") : QString());
        w.Label1.setCaption(QStringLiteral("Member : New"));
        w.Label2.setCaption(QStringLiteral("Name : ") + name);
        w.Label3.setCaption(QStringLiteral("ID Nr : ") + id);
        w.Label4.setCaption(QStringLiteral("Contact : ") + s.Brcell.text());
        for (size_t i = 0; i < body.size(); ++i)
            body[i]->setCaption(QString::fromLatin1(PageBodies[p][i]));
        if (p == 3) {
            // Only an exact "No" means the client has no other cover.
            const QString& other = s.ComboBox319.text();
            w.Label13.setCaption(other == QLatin1String("No")
                                     ? QStringLiteral("Current product experience : None")
                                     : QStringLiteral("Current product experience : ") + s.Edit789.text());
        }
        PageText pad = SignatureLines(QString::fromLatin1(PageDocumentLines[p]));
        pad.push_back({40, 370, name});
        return NewPolicyPage{QString::fromLatin1(PageTitles[p]), std::move(pad)};
    }

    const QString company = main.Members->Label46.caption();
    const QString branch = main.login.UserBranch;
    const QDate first = s.dt302.date();
    const QString deductionMonth = EnglishMonth(first.month()) + QLatin1Char(' ') + QString::number(first.year());

    if (step == QLatin1String("stop")) {
        const platform::EditionSettings& settings = main.settings();
        const QString title = spaces(35) + QStringLiteral("Brannock Life");
        w.Label8.setCaption(spaces(23) + QStringLiteral("Administered by ") + company);
        w.Label9.setCaption(spaces(15) + QStringLiteral("Deduction and pay - over authority : funeral insurance"));
        w.Label10.setCaption(QStringLiteral(
            "For use in respect of funeral insurance by all government departments in the republic of south africa"));
        w.Label5.setCaption(padded("(a) Full name", 19) + name);
        w.Label6.setCaption(padded("(b) Rank", 19) + s.Edit806.text() + spaces(14) + padded("(c) Salary Nr", 22)
                            + s.Edit803.text());
        w.Label11.setCaption(padded("(d) Headquarters", 18) + s.Edit808.text() + spaces(15)
                             + padded("(e) Pay point", 20) + s.Edit807.text());
        w.Label12.setCaption(padded("(f) Identity No", 18) + id);
        w.Label13.setCaption(QStringLiteral("hereby authorize the accountant of the department of ") + s.Edit798.text());
        w.Label14.setCaption(QStringLiteral("to deduct R ") + premium
                             + QStringLiteral(" (premium and stamp duty) for the month of ") + deductionMonth);
        w.Label15.setCaption(QStringLiteral("and monthly with effect from ") + deductionMonth
                             + QStringLiteral(" the premium of R ") + premium + QStringLiteral(" from my"));
        w.Label91.setCaption(QStringLiteral("salary and to remit it to brannock life / quorel (deduction code ")
                             + settings.value(platform::EditionKey::PayrollDeductionCode)
                             + QStringLiteral(")(institution code ")
                             + settings.value(platform::EditionKey::PayrollInstitutionCode) + QStringLiteral(")"));
        w.Label92.setCaption(QStringLiteral("reference number (policy number) ") + id
                             + QStringLiteral(" from whom i have obtained a funeral insurance policy."));
        w.Label93.setCaption(QStringLiteral(
            "Should the relevant premium be adjusted by the brannock life / quorel according to the policy i agree that"));
        w.Label94.setCaption(QStringLiteral(
            "the adjusted premium (including stamp duty) may be deducted from my salary account, until such time as"));
        w.Label95.setCaption(QStringLiteral(
            "I or brannock life / quorel cancel this authority in writing or until i substitute it with a new authority"));
        w.Label96.setCaption(signedAt(branch, today));
        w.Label97.setCaption(QString());
        return NewPolicyPage{title, SignatureLines(QStringLiteral("Stop Order Authority"))};
    }

    if (step == QLatin1String("debit")) {
        const QString title = spaces(16) + company;
        w.Label8.setCaption(QStringLiteral("Debit Order Authority"));
        w.Label9.setCaption(QStringLiteral("I, ") + name + QStringLiteral("    Id ") + id);
        w.Label10.setCaption(QStringLiteral("hereby authorize ") + company
                             + QStringLiteral(" to deduct an insurance premium of R ") + premium);
        w.Label5.setCaption(QStringLiteral("from my bank account in respect of policy number ") + id);
        w.Label6.setCaption(QStringLiteral("Bank : ") + s.Edit800.text() + QStringLiteral("       Branch : ")
                            + s.Edit801.text());
        w.Label11.setCaption(QStringLiteral("Account nr : ") + s.Edit803.text()
                             + QStringLiteral("     Account type : ") + s.Edit805.text());
        w.Label12.setCaption(QStringLiteral("Branch code : ") + s.Edit802.text()
                             + QStringLiteral("     Account Holder : ") + s.Edit798.text());
        w.Label13.setCaption(QStringLiteral("Deductions will be done on day ") + s.Edit804.text()
                             + QStringLiteral(" of each and every month commencing on ")
                             + first.toString(main.login.aformat.shortDateFormat));
        w.Label14.setCaption(QStringLiteral(
            "In the event that the payment day falls on a saturday, sunday, or public holiday the payment"));
        w.Label15.setCaption(QStringLiteral("will automatically be the next ordinary business day."));
        w.Label91.setCaption(
            QStringLiteral("I understand that my bank will aply charges at their ruling rate for unmet transactions."));
        w.Label92.setCaption(QStringLiteral("I understand that banking fees incurred by ")
                             + main.Welcome->Label2692.caption() + QStringLiteral(" may be recovered"));
        w.Label93.setCaption(QStringLiteral("in the event of unmet transactions."));
        w.Label94.setCaption(QStringLiteral("I / We agree that although this authority and mandate may be cancelled by "
                                            "me / us, such cancellation wil not"));
        w.Label95.setCaption(QStringLiteral(
            "cancel the service agreement. I / We shall not be entitled to any refund of amounts which you have"));
        w.Label96.setCaption(
            QStringLiteral("withdrawn while this authority was in force, if such amounts were legally owing to you."));
        w.Label97.setCaption(signedAt(branch, today));
        return NewPolicyPage{title, SignatureLines(QStringLiteral("Debit Order Authority"))};
    }
    return std::nullopt;
}

} // namespace signing
