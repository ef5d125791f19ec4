/*
 * Prepares the signature window and the pad for the step of a new application named by Label2796.
 * PrepareNewPolicyPage reads the application screen, writes the window's labels and returns a
 * title together with the lines for the pad. Steps "1" to "5" take their fixed wording from the
 * tables here, while "stop" and "debit" fill an authority and leave the label texts to its writer.
 * The small date, month and sign-on helpers are kept outside the unnamed namespace, and the
 * declaration code uses the first two for its foot.
 */
#include "signing/newpolicypages.h"

#include "signing/authoritylines.h"

#include "amendments/branchnewscreen.h"
#include "members/memberscreen.h"
#include "shell/tform1.h"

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

// Titles, pad lines and bodies share one index, the step less one: step "3" reads entry 2 of each.
// A change to the order of one table must be made in all of them.
const char* const PageTitles[5] = {"VLM GROUP Application for membership", "VLM GROUP Important Information",
                                   "VLM GROUP Client Declaration", "VLM GROUP Compliance", "VLM GROUP Compliance"};
const char* const PageDocumentLines[5] = {"New Member", "VLM GROUP Compliance", "New Member", "VLM GROUP Compliance",
                                          "VLM GROUP Compliance"};

// The order must match the columns of PageBodies, since the caption loop pairs them by position:
// entry 4 is Label15 and entry 5 is Label91. The pointers refer to labels inside the window and
// are valid only as long as it is.
std::array<ui::Label*, 12> bodyLabels(TForm3& w)
{
    return {&w.Label11, &w.Label12, &w.Label13, &w.Label14, &w.Label15, &w.Label91,
            &w.Label92, &w.Label93, &w.Label94, &w.Label95, &w.Label96, &w.Label97};
}


} // namespace

// Adds the document's name below the prompt, 40 further down than its 290.
PageText SignatureLines(const QString& documentLine)
{
    PageText lines = SignOnLines();
    lines.push_back({50, 330, documentLine});
    return lines;
}

// Heights on the pad grow downwards, the reverse of the PDF pages: the prompt at 290 stands under
// the rule of 36 underscores at 260, which is why it can speak of the line above.
PageText SignOnLines()
{
    return {{20, 260, QString(36, QLatin1Char('_'))}, {50, 290, QStringLiteral("Please sign on the above line")}};
}

// Month and day are not padded, so 5 March 2024 becomes "2024-3-5". Text that is compared or
// sorted by this form would not follow date order.
QString DocumentDate(const QDate& date)
{
    return QStringLiteral("%1-%2-%3").arg(date.year()).arg(date.month()).arg(date.day());
}

// The names are fixed in English and do not depend on the workstation's locale. Month 3 reads
// entry 2; a number outside 1 to 12, such as 0 or 13, gives an empty string and never reads past
// the table.
QString EnglishMonth(int month)
{
    static const char* const Names[12] = {"January", "February", "March",     "April",   "May",      "June",
                                          "July",    "August",   "September", "October", "November", "December"};
    return month >= 1 && month <= 12 ? QString::fromLatin1(Names[month - 1]) : QString();
}

// Has two results: the labels of the window are changed in place, and the title and pad lines are
// returned. An unknown step returns nothing and leaves the labels as they were.
std::optional<NewPolicyPage> PrepareNewPolicyPage(TForm3& w, shell::TForm1& main)
{
    const amendments::BranchNewScreen& s = w.screens().branchApplication;
    const QString step = s.Label2796.caption();
    const QString name = s.brfirst.text() + QLatin1Char(' ') + s.BrSur.text();
    const QString id = s.brid.text(), premium = s.brPrem.text();
    const std::array<ui::Label*, 12> body = bodyLabels(w);

    static const QString Pages[5] = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                     QStringLiteral("4"), QStringLiteral("5")};
    // The captions differ from one another, so at most one pass gets beyond the test, and it
    // returns from inside the loop. Step "4" is handled with p at 3.
    for (int p = 0; p < 5; ++p) {
        if (step != Pages[p])
            continue;
        w.Label8.setCaption(QStringLiteral("New Policy"));
        w.Label9.setCaption(QStringLiteral("Join Date: ") + DocumentDate(s.brdate.date()));
        w.Label10.setCaption(QStringLiteral("Policy Plan : ") + s.Brpol.text());
        w.Label5.setCaption(QStringLiteral("Premium : ") + premium);
        // The other pages clear this label, since the same window is used for each step and
        // "Declaration" would otherwise remain from page 1.
        w.Label6.setCaption(p == 0 ? QStringLiteral("Declaration") : QString());
        w.Label1.setCaption(QStringLiteral("Member : New"));
        w.Label2.setCaption(QStringLiteral("Name : ") + name);
        w.Label3.setCaption(QStringLiteral("ID Nr : ") + id);
        w.Label4.setCaption(QStringLiteral("Contact : ") + s.Brcell.text());
        // Empty entries are written too, and they matter: page 2 fills all twelve labels, and the
        // four blanks at the end of page 3 wipe Label94 to Label97.
        for (size_t i = 0; i < body.size(); ++i)
            body[i]->setCaption(QString::fromLatin1(PageBodies[p][i]));
        // Label13 is entry 2 of the body, which is blank in this page's table. The line has to be
        // set after the loop, or the loop would erase it.
        if (p == 3) {
            // Only an exact "No" means the client has no other cover.
            const QString& other = s.ComboBox319.text();
            w.Label13.setCaption(other == QLatin1String("No")
                                     ? QStringLiteral("Current product experience : None")
                                     : QStringLiteral("Current product experience : ") + s.Edit789.text());
        }
        // The numbered pages also show the applicant's name on the pad, under the document line at
        // 330; the two authorities below do not.
        PageText pad = SignatureLines(QString::fromLatin1(PageDocumentLines[p]));
        pad.push_back({40, 370, name});
        return NewPolicyPage{QString::fromLatin1(PageTitles[p]), std::move(pad)};
    }

    // The writer fills the window from the authority and its return value becomes the title.
    // Edit798, Edit803 and dt302 are read for both authorities with different meanings: here they
    // are the department, the salary number and the first deduction.
    if (step == QLatin1String("stop")) {
        StopOrderAuthority a;
        a.fullName = name;
        a.rank = s.Edit806.text();
        a.salaryNr = s.Edit803.text();
        a.headquarters = s.Edit808.text();
        a.payPoint = s.Edit807.text();
        a.idNumber = id;
        a.department = s.Edit798.text();
        a.premium = premium;
        a.reference = id; // no policy number exists yet
        a.firstDeduction = s.dt302.date();
        return NewPolicyPage{WriteStopOrderAuthority(w, main, a), SignatureLines(QStringLiteral("Stop Order Authority"))};
    }

    // For this step the same three inputs are the account holder, the account number and the
    // commencing date, so a change to one of them on the screen affects both authorities.
    if (step == QLatin1String("debit")) {
        DebitOrderAuthority a;
        a.name = name;
        a.idNumber = id;
        a.premium = premium;
        a.policy = id; // no policy number exists yet
        a.bank = s.Edit800.text();
        a.branch = s.Edit801.text();
        a.accountNr = s.Edit803.text();
        a.accountType = s.Edit805.text();
        a.branchCode = s.Edit802.text();
        a.accountHolder = s.Edit798.text();
        a.deductionDay = s.Edit804.text();
        a.commencing = s.dt302.date();
        return NewPolicyPage{WriteDebitOrderAuthority(w, main, a), SignatureLines(QStringLiteral("Debit Order Authority"))};
    }
    // Reached for a caption other than "1" to "5", "stop" and "debit", an empty one included.
    // Callers must test the result before using it.
    return std::nullopt;
}

} // namespace signing
