/*
 * Fills the signing window's labels and builds the pad's text for a member who signs an amendment,
 * a receipt for post or a deduction authority. PrepareAmendmentPage bundles the main window's
 * screens into Sources and hands one AmendmentPage through its tests, so a later screen can
 * replace the title, pad and labels of an earlier one. kindScreen turns the kind text and the
 * amendment boxes into a KindScreen value without touching the window, and showKind then writes
 * that value out. The payment step in Label2569 links one call to the next: showKind sets it, and
 * its "done" texts bring up showAuthority.
 */
#include "signing/amendmentpages.h"

#include "amendments/amendmentscreen.h"
#include "amendments/changekinds.h"
#include "members/memberscreen.h"
#include "shell/tform1.h"
#include "shell/welcomepanel.h"
#include "signing/authoritylines.h"
#include "signing/newpolicypages.h"
#include "signing/tform3.h"
#include "ui/desktop.h"

#include <array>
#include <optional>

namespace signing {

namespace {

using amendments::IsAnyKind;
using amendments::IsKind;
using Body = std::array<QString, 5>; ///< Label11 to Label15

/** The screen of one amendment kind: its pad lines, its body lines and the payment step it sets. */
struct KindScreen
{
    std::optional<QString> documentLine; ///< none: the pad shows no document line
    int detailX = 50;
    QString detail;
    std::optional<Body> body; ///< none: Label11 to Label15 keep their texts
    // Null leaves Label2569 as it stands, so a kind that sets no step does not clear one set by an
    // earlier amendment.
    const char* paymentStep = nullptr;
};

/** What the screens read of the main window. */
struct Sources
{
    shell::TForm1& main;
    const members::MemberScreen& m;
    // Not const, unlike the member screen, because showKind writes the payment step here; a const
    // Sources still allows it, since constness does not reach through a reference member.
    amendments::AmendmentScreen& a;
    // Read from the clock once per call, so two screens written in the same call carry the same
    // date even when midnight passes between them.
    QDate today;

    QString shortDate(const QDate& d) const { return d.toString(main.login.aformat.shortDateFormat); }
    QString kind() const { return a.ComboBox234.text(); }
    QString name() const { return m.Ini.text() + QLatin1Char(' ') + m.Sur.text(); }
};

const QString Blank = QStringLiteral(" ");

// The order of these pointers is the order of the Body entries: showKind pairs them by index, so
// moving one moves a text to another label.
std::array<ui::Label*, 5> amendmentBody(TForm3& w)
{
    return {&w.Label11, &w.Label12, &w.Label13, &w.Label14, &w.Label15};
}

std::array<ui::Label*, 7> lowerLabels(TForm3& w)
{
    return {&w.Label91, &w.Label92, &w.Label93, &w.Label94, &w.Label95, &w.Label96, &w.Label97};
}

/** The member box at the right. */
void writeMemberBox(TForm3& w, const Sources& s)
{
    w.Label1.setCaption(QStringLiteral("Member : ") + s.main.member.CurrentMem);
    w.Label2.setCaption(QStringLiteral("Name : ") + s.m.MTitle.text() + Blank + s.m.Ini.text() + Blank + s.m.Sur.text());
    w.Label3.setCaption(QStringLiteral("ID Nr : ") + s.m.Id.text());
    w.Label4.setCaption(QStringLiteral("Contact : ") + s.m.Cell.text());
}

/** The lines every amendment screen shares; the request has no number until its completion files it. */
void writeFrame(TForm3& w, const Sources& s)
{
    w.Label8.setCaption(QStringLiteral("Amendment Nr : "));
    w.Label9.setCaption(QStringLiteral("Date : ") + DocumentDate(s.today));
    w.Label10.setCaption(QStringLiteral("Policy Paid To : ") + DocumentDate(s.m.PaidTo.date()));
    w.Label5.setCaption(QStringLiteral("Amendment done by : ") + s.main.login.UserName);
    w.Label6.setCaption(QStringLiteral("Please amend my policy as follows : "));
    writeMemberBox(w, s);
    // These labels belong to none of the lines above, so whatever an earlier page left in them is
    // cleared here instead of showing under the new amendment.
    for (ui::Label* l : lowerLabels(w))
        l->setCaption(QString());
}

/** "Update dependent": the two lines of what is updated; another choice names no screen lines. */
std::optional<Body> dependantUpdate(const Sources& s)
{
    // One row for each choice, with `what` used in both lines. With "ID No" chosen, dependant
    // "Anna" in ComboBox243 and "123" in Edit734, the body reads "Update dependent Anna ID No to"
    // and "new ID No : 123".
    static const struct
    {
        const char* choice;
        const char* what; ///< "... name to", "new name : "
        bool chosen;      ///< the new value chosen in ComboBox246, not typed in Edit734
    } Choices[] = {{"Name", "name", false},
                   {"Surname", "surname", false},
                   {"ID No", "ID No", false},
                   {"Relation", "relation", true},
                   {"Gender", "gender", true}};
    const amendments::AmendmentScreen& a = s.a;
    for (const auto& c : Choices) {
        if (a.ComboBox245.text() != QLatin1String(c.choice))
            continue;
        const QString what = QString::fromLatin1(c.what);
        const QString value = c.chosen ? a.ComboBox246.text() : a.Edit734.text();
        return Body{QStringLiteral("Update dependent ") + a.ComboBox243.text() + Blank + what + QStringLiteral(" to"),
                    QStringLiteral("new ") + what + QStringLiteral(" : ") + value, QString(), QString(), QString()};
    }
    // No choice matched, for instance because ComboBox245 is empty: the caller still shows the
    // title, frame and pad, but the five body labels are left untouched.
    return std::nullopt;
}

/** The screen of an amendment kind, or none for a text that is no kind with a screen. */
std::optional<KindScreen> kindScreen(const Sources& s)
{
    const amendments::AmendmentScreen& a = s.a;
    const QString kind = s.kind();
    // Fills the unused body lines. A Body has five entries and showKind writes them all, so the
    // empty text wipes what an earlier screen put in that label.
    const QString none;
    const auto only = [&](const char* document) {
        return KindScreen{QString::fromLatin1(document), 50, kind, Body{kind, none, none, none, none}};
    };

    if (IsKind(kind, "Update dependent"))
        return KindScreen{QStringLiteral("Policy Amendment : Update dependent"), 50, kind, dependantUpdate(s)};
    // PrepareAmendmentPage can reach this branch twice in one call, through its first test and its
    // last; the result is the same, since nothing here changes what it reads.
    if (IsKind(kind, "Move child to express plan"))
        return KindScreen{QStringLiteral("Update dependent"), 40, kind,
                          Body{kind, a.ComboBox320.text(), QStringLiteral("I hereby confirm that i am the main member"),
                               QStringLiteral("and that all relevant information supplied by me is correct."), none}};

    // The main member's details: the kind, then what it changes to.
    const QString mainMember = QStringLiteral("Policy Amendment : Update Main Member");
    const auto member = [&](Body body) { return KindScreen{mainMember, 50, kind, body}; };
    // These boxes are shared between kinds, so their meaning comes from the kind: Edit735 holds a
    // name, an id number, a cell number or a care-of line, and for an ending policy the person who
    // asks for it. A surname is read from Edit736, also when it is the one thing that changes.
    const QString e735 = a.Edit735.text(), e736 = a.Edit736.text(), e737 = a.Edit737.text(), e738 = a.Edit738.text();
    const QString choice = a.ComboBox244.text();
    if (IsKind(kind, "Change main member name"))
        return member({kind, QStringLiteral("Member name : ") + e735, none, none, none});
    if (IsKind(kind, "Change main member surname"))
        return member({kind, QStringLiteral("Member surname : ") + e736, none, none, none});
    if (IsKind(kind, "Change main member id nr"))
        return member({kind, QStringLiteral("Member id nr : ") + e735, none, none, none});
    if (IsKind(kind, "Change main member gender"))
        return member({kind, QStringLiteral("Member Gender : ") + choice, none, none, none});
    if (IsKind(kind, "Change main member title"))
        return member({kind, QStringLiteral("Member title : ") + choice, none, none, none});
    if (IsKind(kind, "Change main member marital status"))
        return member({kind, QStringLiteral("Marital status : ") + choice, none, none, none});
    if (IsKind(kind, "Change main member cell nr"))
        return member({kind, QStringLiteral("Cell nr : ") + e735, QStringLiteral("Home Nr") + e736,
                       QStringLiteral("Work Nr") + e737, none});
    if (IsKind(kind, "Change main member postal address"))
        return member({kind, QStringLiteral("Care off : ") + e735, QStringLiteral("Box Nr : ") + e736,
                       QStringLiteral("Town : ") + e737, QStringLiteral("Post code : ") + e738});
    if (IsKind(kind, "Change main member beneficiary"))
        return member({kind, QStringLiteral("Beneficiary name : ") + e735 + Blank + e736,
                       QStringLiteral("Beneficiary id : ") + e737, QStringLiteral("Beneficiary relation : ") + e738,
                       none});

    // The policy ends: the screen names who asks for it.
    const auto ending = [&](const char* document, const char* first) {
        // `first` is passed apart from the kind because the two differ for a deceased member: the
        // body says the policy is cancelled, while the pad's detail keeps the kind text.
        return KindScreen{QString::fromLatin1(document), 50, kind,
                          Body{QString::fromLatin1(first), QStringLiteral("Amendmend done by : ") + e735,
                               QStringLiteral("Relation : ") + e736, QStringLiteral("Id No : ") + e737,
                               QStringLiteral("Cell Nr : ") + e738}};
    };
    if (IsKind(kind, "Main member deceased"))
        return ending("Policy Status Deceased", "Main member deceased , policy cancelled");
    if (IsKind(kind, "Cancel Policy"))
        return ending("Cancel Policy", "Cancel Policy");

    // The payment methods.
    const QString startDate = QStringLiteral("Start Date : ") + s.shortDate(a.dt228.date());
    // Shared boxes again: Edit739 is the account holder for a debit order but the first employer
    // name for a stop order, and Edit743 the account number or the salary number. showAuthority
    // reads the same boxes later, so a change of meaning here must be made there as well.
    const QString e739 = a.Edit739.text(), e740 = a.Edit740.text(), e741 = a.Edit741.text(), e742 = a.Edit742.text(),
                  e743 = a.Edit743.text(), e744 = a.Edit744.text(), e745 = a.Edit745.text();
    if (IsKind(kind, "Change payment method to cash"))
        return only("Policy Amendment : Cash Payments");
    // Sets the step to "debit", which is not one of the "done" texts PrepareAmendmentPage tests
    // for, so the authority does not appear until the step has been moved on.
    const auto debit = [&](const char* document) {
        return KindScreen{QString::fromLatin1(document), 50, kind,
                          Body{kind, QStringLiteral("Acc Holder : ") + e739 + QStringLiteral(" / Bank : ") + e740,
                               QStringLiteral("Branch : ") + e741 + QStringLiteral(" / Acc Nr : ") + e743,
                               QStringLiteral("Acc Type : ") + e745 + QStringLiteral(" / Deduction day : ") + e744,
                               startDate},
                          "debit"};
    };
    if (IsKind(kind, "Change payment method to debit order"))
        return debit("Policy Amendment : Debit Order");
    if (IsKind(kind, "Change bank details"))
        return debit("Policy Amendment : Bank details");
    if (IsAnyKind(kind, {"Change payment method to stop order", "Change stop order details"}))
        return KindScreen{
            QStringLiteral("Policy Amendment : Stop Order"), 50, kind,
            Body{kind, QStringLiteral("Employer name 1 : ") + e739 + QStringLiteral(" / Employer name 2 : ") + e740,
                 QStringLiteral("Payer name : ") + e741 + QStringLiteral(" / Payer id : ") + e742,
                 QStringLiteral("Salary nr : ") + e743, startDate},
            "stop"};
    // The one kind without a document line: its pad goes from the sign-on lines straight to the
    // detail line.
    if (IsKind(kind, "Change payment method to pensioners"))
        return KindScreen{std::nullopt, 50, kind, Body{kind, startDate, none, none, none}, "pens"};

    // The dependants.
    if (IsAnyKind(kind, {"Receive proof of registration, over 21", "Receive proof of disability, over 21",
                         "Rejoin dependent"}))
        return KindScreen{QStringLiteral("Update dependent"), 40, kind,
                          Body{kind, a.ComboBox262.text(), none, none, none}};
    if (IsAnyKind(kind, {"Change plan to economy", "Change plan to luxury"}))
        return only("Policy Amendment : Change Plan.");
    // Counted from the member screen's grid as it stands, with no allowance for the dependant
    // being added or cancelled: a grid with three active rows gives a total of 3 in both cases.
    const QString dependants = DependantsLine(s.m.Depen);
    if (IsAnyKind(kind, {"Cancel dependent", "Cancel spouse", "Cancel dependent over 21"})) {
        const QString who = a.ComboBox241.text();
        return KindScreen{QStringLiteral("Policy Amendment : Cancel dependent."), 50, QStringLiteral("Name : ") + who,
                          Body{QStringLiteral("Cancel Dependent : ") + who, none, dependants, none, none}};
    }
    if (IsAnyKind(kind, {"Add dependent", "Add spouse", "Add dependent with no waiting period"})) {
        const QString name = a.Edit698.text() + Blank + a.Edit699.text();
        return KindScreen{
            QStringLiteral("Policy Amendment : Add Dependent."), 50, QStringLiteral("Name : ") + name,
            Body{QStringLiteral("Add Dependent : ") + name + QStringLiteral("  Id Nr : ") + a.Edit700.text(),
                 QStringLiteral("Relation : ") + a.ComboBox235.text() + QStringLiteral("  Join Date : ")
                     + DocumentDate(a.dt250.date()) + QStringLiteral("  Premium Increase : ") + a.Edit701.text(),
                 dependants, none, none}};
    }
    return std::nullopt;
}

/** The pad's lines of a screen: the line to sign on, the document line when it has one, the detail line. */
PageText padText(const std::optional<QString>& documentLine, int detailX, const QString& detail)
{
    // Starts from a fresh set of sign-on lines and returns a whole new pad, so assigning it to the
    // page drops the lines of an earlier screen instead of adding to them.
    PageText pad = SignOnLines();
    if (documentLine)
        pad.push_back({50, 330, *documentLine});
    pad.push_back({detailX, 370, detail});
    return pad;
}

/** Test 1 and test 4: the screen of the kind, over the amendment frame. */
void showKind(TForm3& w, const Sources& s, AmendmentPage& page)
{
    // Worked out in full before the first label is written, so a kind without a screen leaves the
    // window, the title and the pad exactly as the earlier tests left them.
    const std::optional<KindScreen> screen = kindScreen(s);
    if (!screen)
        return;
    page.title = s.main.Welcome->Label2693.caption() + QStringLiteral(" Policy Amendment");
    writeFrame(w, s);
    if (screen->body) {
        const std::array<ui::Label*, 5> labels = amendmentBody(w);
        for (std::size_t i = 0; i < labels.size(); ++i)
            labels[i]->setCaption((*screen->body)[i]);
    }
    page.pad = padText(screen->documentLine, screen->detailX, screen->detail);
    // Written last. PrepareAmendmentPage has read the step before its final test, so a step set
    // here is first acted on at a later call.
    if (screen->paymentStep)
        s.a.Label2569.setCaption(QString::fromLatin1(screen->paymentStep));
}

/** Test 2: the member signs for post handed over; `Label8` tells the completion so. */
void showPostReceipt(TForm3& w, const Sources& s, AmendmentPage& page)
{
    const QString item = s.m.Label2019.caption();
    page.title = QString();
    w.Label8.setCaption(QStringLiteral("Post Received"));
    w.Label9.setCaption(QStringLiteral("Date : ") + DocumentDate(s.today));
    w.Label10.setCaption(QStringLiteral("Policy Paid To : ") + DocumentDate(s.m.PaidTo.date()));
    w.Label5.setCaption(QStringLiteral("Post given by : ") + s.main.login.UserName);
    w.Label6.setCaption(QStringLiteral("Post received : "));
    writeMemberBox(w, s);
    const std::array<ui::Label*, 5> body = amendmentBody(w);
    body[0]->setCaption(item);
    // The item needs just the first label; the other four are emptied because they may still hold
    // an amendment's lines.
    for (std::size_t i = 1; i < body.size(); ++i)
        body[i]->setCaption(QString());
    for (ui::Label* l : lowerLabels(w))
        l->setCaption(QString());
    page.pad = padText(QStringLiteral("Receive Post"), 40, item);
}

/** Test 3: the authority that follows a payment amendment; `Label1` to `Label4` keep the amendment's box. */
void showAuthority(TForm3& w, const Sources& s, const QString& step, AmendmentPage& page)
{
    const amendments::AmendmentScreen& a = s.a;
    const QString member = s.main.member.CurrentMem;
    // The first deduction comes from dt228, the box the kind screen showed as the start date, so
    // the signed amendment and its authority agree as long as the box is not changed between them.
    const QDate first = a.dt228.date();
    if (step == QLatin1String("stop done")) {
        StopOrderAuthority stop;
        stop.fullName = s.name();
        stop.rank = a.Edit746.text();
        stop.salaryNr = a.Edit743.text();
        stop.headquarters = a.Edit748.text();
        stop.payPoint = a.Edit747.text();
        stop.idNumber = s.m.Id.text();
        stop.department = a.Edit739.text();
        // With additional policies the deduction covers them too.
        stop.premium = s.m.Label1250.visible() ? s.m.Label1250.caption() : s.m.TotPrem.text();
        stop.reference = member;
        stop.firstDeduction = first;
        // Called before the labels below are set, so these captions stand over anything the call
        // may write to the same labels.
        page.title = WriteStopOrderAuthority(w, s.main, stop);
        const QString month = EnglishMonth(first.month()) + Blank + QString::number(first.year());
        w.Label34.setCaption(stop.department);
        // The premium and the month each go to two labels; setting just one of a pair would leave
        // the page contradicting itself.
        w.Label36.setCaption(stop.premium);
        w.Label42.setCaption(stop.premium);
        w.Label38.setCaption(month);
        w.Label40.setCaption(month);
        w.Label46.setCaption(member);
        page.pad = padText(QStringLiteral("Stop Order Authority"), 50, s.kind());
    } else if (step == QLatin1String("debit done")) {
        DebitOrderAuthority debit;
        debit.name = s.name();
        debit.idNumber = s.m.Id.text();
        debit.premium = s.m.TotPrem.text();
        debit.policy = member;
        debit.bank = a.Edit740.text();
        debit.branch = a.Edit741.text();
        debit.accountNr = a.Edit743.text();
        debit.accountType = a.Edit745.text();
        debit.branchCode = a.Edit742.text();
        debit.accountHolder = a.Edit739.text();
        debit.deductionDay = a.Edit744.text();
        debit.commencing = first;
        page.title = WriteDebitOrderAuthority(w, s.main, debit);
        w.Label60.setCaption(debit.name);
        w.Label62.setCaption(debit.idNumber);
        w.Label66.setCaption(member);
        w.Label84.setCaption(debit.bank);
        w.Label87.setCaption(debit.branch);
        w.Label85.setCaption(debit.accountNr);
        w.Label88.setCaption(debit.accountType);
        w.Label86.setCaption(debit.branchCode);
        w.Label90.setCaption(debit.accountHolder);
        w.Label73.setCaption(debit.deductionDay);
        w.Label75.setCaption(s.shortDate(first));
        page.pad = padText(QStringLiteral("Debit Order Authority"), 50, s.kind());
    } else if (step == QLatin1String("pens done")) {
        // The window keeps the amendment signed before.
        page.title = QString::fromLatin1(AmendmentPageTitle);
        page.pad = padText(QStringLiteral("Pensioner Deduction Authority"), 50, s.kind());
    }
}

} // namespace

QString DependantsLine(const ui::StringGrid& depen)
{
    // `all` is the total of active rows and not the sum of the other three. Active rows WIFE,
    // CHILD and MOTHER beside a cancelled CHILD give total 3, spouse 1, child 1 and extra child 0.
    int all = 0, spouses = 0, children = 0, extra = 0;
    for (int row = 1; row < depen.rowCount(); ++row) {
        if (depen.cell(7, row).toUpper() != QLatin1String("ACTIVE"))
            continue;
        ++all;
        const QString relation = depen.cell(4, row).toUpper();
        if (relation == QLatin1String("SPOUSE") || relation == QLatin1String("HUSBAND")
            || relation == QLatin1String("WIFE"))
            ++spouses;
        else if (relation == QLatin1String("CHILD"))
            ++children;
        else if (relation == QLatin1String("CHILD - EXTRA"))
            ++extra;
    }
    return QStringLiteral("Total Dependents : %1    Spouse : %2  Child : %3  Extra Child : %4")
        .arg(all)
        .arg(spouses)
        .arg(children)
        .arg(extra);
}

AmendmentPage PrepareAmendmentPage(TForm3& w, shell::TForm1& main)
{
    const Sources s{main, w.screens().member, w.screens().amendment, main.desktop().clock().now().date()};
    AmendmentPage page;
    if (IsKind(s.kind(), "Move child to express plan"))
        showKind(w, s, page);
    // The tests are separate ifs and not a chain: with Panel12 shown and no template up, the post
    // screen is written first and the kind screen, when there is one, over it.
    if (s.m.Panel12.visible())
        showPostReceipt(w, s, page);
    const QString step = s.a.Label2569.caption();
    if (step == QLatin1String("stop done") || step == QLatin1String("debit done")
        || step == QLatin1String("pens done"))
        showAuthority(w, s, step, page);
    // The panels are looked at here, after showAuthority has run, so a template brought up for the
    // authority keeps the amendment screen from covering it.
    if (!w.Panel1.visible() && !w.Panel2.visible() && !w.Panel3.visible())
        showKind(w, s, page);
    return page;
}

} // namespace signing
