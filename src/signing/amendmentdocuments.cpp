// The signed amendment: the change request it records, its one-page PDF
// filed with the member, the notification slip and, for a child moving to
// the express plan, the R 15 receipt. Every kind runs the same sequence;
// the table below says what each kind puts into it.
#include "signing/amendmentdocuments.h"

#include "amendments/addingrules.h"
#include "amendments/amendmentscreen.h"
#include "amendments/changekinds.h"
#include "data/query.h"
#include "members/memberscreen.h"
#include "platform/editionsettings.h"
#include "print/pdfdocument.h"
#include "receipts/receiptscreen.h"
#include "shell/tform1.h"
#include "shell/welcomepanel.h"
#include "signing/amendmentslip.h"
#include "signing/authoritylines.h"
#include "signing/completion.h"
#include "signing/newpolicypages.h"
#include "signing/tform3.h"

#include <initializer_list>
#include <memory>
#include <utility>

namespace signing {

// A namespace of its own: the unity build joins this file's helpers with those of the other pages.
namespace amendmentdocs {

namespace {

using amendments::AmendmentScreen;
using amendments::IsAnyKind;
using amendments::IsKind;

const QString Blank = QStringLiteral(" ");

/** What the kinds read: the screens, the login and the time of the signing. */
struct Sources
{
    shell::TForm1& main;
    const members::MemberScreen& m;
    AmendmentScreen& a;
    // Read once in sourcesOf, so the page's date, the first-of-month line and the footer agree
    // even when the signing runs past midnight.
    QDateTime now;
    // A copy of the choice in `ComboBox234`, taken once: the table row, the columns, the printed
    // lines and the change code are all picked from this same text.
    QString kind;

    QString shortDate(const QDate& d) const { return d.toString(main.login.aformat.shortDateFormat); }
    QString firstOfMonth() const { return FirstOfMonthLine(now.date()); }
    // Used for the name in the page header, for the footer and for the parent's line on the
    // express plan; mandateSigner puts the same three boxes together for the mandates.
    QString signer() const { return m.MTitle.text() + Blank + m.Ini.text() + Blank + m.Sur.text(); }
};

// The result holds references to the main form and the two screens and owns only the time and the
// kind, so it must not outlive the completion it came from.
Sources sourcesOf(SignedCompletion& c)
{
    AmendmentScreen& a = c.screens().amendment;
    return {c.main(), c.screens().member, a, c.now(), a.ComboBox234.text()};
}

/** The name of a dependant item: every character but its digits, blanks included. */
QString nameOf(const QString& item)
{
    // An item "Anna Nel 123" gives "Anna Nel " with the blank at its end kept; digits go wherever
    // they stand, not only at the end.
    QString out;
    for (const QChar ch : item)
        if (!ch.isDigit())
            out += ch;
    return out;
}

/** The digits of a dependant item: the dependant's `afhank`.`tranid`; empty without any. */
QString digitsOf(const QString& item)
{
    const qint64 id = amendments::DependantIdOf(item);
    // An id of 0 counts as no id and gives an empty string, so the request stores no "0" as if it
    // were a dependant.
    return id ? QString::number(id) : QString();
}

using Columns = std::vector<std::pair<QString, QString>>;

/** A line of the kind's own text: one step below the line before, or at its own height. */
struct BodyLine
{
    QString text;
    double y = 0; ///< 0: one step below the line before
};
using Lines = std::vector<BodyLine>;

// Chooses which seven boxes requestRow writes to the contact columns. With None those columns are
// left out of the INSERT altogether, which is not the same as writing them empty.
enum class Contact {
    Client,    ///< `Edit710` to `Edit716`, as the client details confirmed them
    None,      ///< the two proofs write none
    NewPolicy, ///< the express plan's new policy
};

/** When the kind's notification slip is printed. */
enum class SlipAt {
    // The slip waits until the document is saved and filed, so an exception in either step means
    // no slip is printed.
    AfterFiling,
    WhileDrawing,  ///< right after the kind's own lines, before the rest of the page
    WithAuthority, ///< none here: the payment authority prints it
};

using Panel = ui::Panel AmendmentScreen::*;
using Picker = ui::DateTimePicker AmendmentScreen::*;

/** What one kind or group of kinds puts into the sequence. */
struct Kind
{
    // The list does not own its strings' array: that lives as long as the Kind it was braced into,
    // here a table at namespace scope. A copy taken from a temporary Kind would be left pointing
    // at a dead array.
    std::initializer_list<const char*> kinds;
    // A pointer to a member, not to a control: requestRow applies it to the screen of the running
    // completion, so the table can be built before any screen exists.
    Picker changeDate;
    Contact contact;
    // The names returned here go into the SQL text, so they must be fixed names from the code;
    // only the values may come from the screens.
    Columns (*columns)(const Sources&);
    Lines (*lines)(const Sources&);
    double notesY;             ///< the first line of the notes block; 0: no notes, schedule or declaration
    bool noDependentsLine;     ///< "No dependents" when the schedule reads no row
    // Applied without a null test in record, so every kind must name a panel here, unlike
    // `hiddenBeforeSlip`.
    Panel hiddenAfterRecord;   ///< once the request is written
    // Hidden only as part of printing the slip, so a panel named here for a WithAuthority kind
    // would stay visible.
    Panel hiddenBeforeSlip;    ///< once the document is filed (or drawn, for a slip while drawing); null: none
    SlipAt slip;
    // A text given here must also be known to paymentStepTaken, or the same payment change could
    // be recorded a second time.
    const char* paymentStep;   ///< `Label2569` after the amendment; null: unchanged
    bool payment;              ///< recorded only while no payment step is pending or done
    AmendmentWord word = AmendmentWord::Amendment;
};

// The further columns of each kind.

Columns expressPlanColumns(const Sources& s)
{
    // `cv3` and `cv4` are named with empty values here, so they are still part of the INSERT; the
    // amount is the fixed text "15", not read from a screen.
    return {{"cv1", s.a.ComboBox320.text()}, {"cv2", s.a.ComboBox321.text()}, {"cv3", {}}, {"cv4", {}},
            {"amountpaid", QStringLiteral("15")}};
}

// Both the typed value (`cv3`) and the chosen one (`cv4`) are stored whatever is being changed;
// `cv2` tells which of the two counts, by the rule in the table of updateLines.
Columns updateColumns(const Sources& s)
{
    const AmendmentScreen& a = s.a;
    return {{"cv1", a.ComboBox243.text()}, {"cv2", a.ComboBox245.text()}, {"cv3", a.Edit734.text()},
            {"cv4", a.ComboBox246.text()}};
}

// For these two kinds the four boxes describe the person who signs: endingLines prints them as
// name, relation, ID number and cell number.
Columns endingColumns(const Sources& s)
{
    const AmendmentScreen& a = s.a;
    return {{"cv1", a.Edit735.text()}, {"cv2", a.Edit736.text()}, {"cv3", a.Edit737.text()}, {"cv4", a.Edit738.text()}};
}

// All four boxes and the choice are stored for each of these kinds, used or not. What a column
// means follows from the kind in `cv1`: `cv3` is a name for one kind and an ID number or a cell
// number for another.
Columns mainMemberColumns(const Sources& s)
{
    const AmendmentScreen& a = s.a;
    return {{"cv1", s.kind},           {"cv2", a.ComboBox244.text()}, {"cv3", a.Edit735.text()},
            {"cv4", a.Edit736.text()}, {"cv5", a.Edit737.text()},     {"cv6", a.Edit738.text()}};
}

// Name and surname share `cv3`, so the beneficiary's ID number from `Edit737` lands in `cv4`,
// where the other main member kinds keep `Edit736`. A reader of the row has to look at `cv1`
// first.
Columns beneficiaryColumns(const Sources& s)
{
    const AmendmentScreen& a = s.a;
    return {{"cv1", s.kind},
            {"cv2", a.ComboBox244.text()},
            {"cv3", a.Edit735.text() + Blank + a.Edit736.text()},
            {"cv4", a.Edit737.text()},
            {"cv5", a.Edit738.text()},
            {"cv6", a.Edit738.text()}};
}

// One layout serves every payment kind, though the boxes change meaning: `Edit739` is printed as
// the account holder for a debit order and as an employer name for a stop order, and `Edit743` as
// account number or salary number.
Columns paymentColumns(const Sources& s, const QString& premium)
{
    const AmendmentScreen& a = s.a;
    return {{"cv1", a.Edit739.text()}, {"cv2", a.Edit740.text()}, {"cv3", a.Edit741.text()},
            {"cv4", a.Edit742.text()}, {"cv5", a.Edit743.text()}, {"cv6", a.Edit744.text()},
            {"cv7", a.Edit745.text()}, {"cv8", a.Edit746.text()}, {"cv9", a.Edit747.text()},
            {"premium", premium}};
}

Columns paymentAtPolicyPremium(const Sources& s)
{
    return paymentColumns(s, s.m.TotPrem.text());
}

/** A debit or stop order deducts the additional policies too, when the member screen shows their total. */
Columns paymentWithAdditionalPolicies(const Sources& s)
{
    // CompleteAmendmentStopOrder makes the same choice for the premium on its mandate; change both
    // together, or the request and the signed stop order will show different amounts.
    return paymentColumns(s, s.m.Label1250.visible() ? s.m.Label1250.caption() : s.m.TotPrem.text());
}

Columns planColumns(const Sources& s)
{
    return {{"cv1", s.kind}};
}

Columns cancelColumns(const Sources& s)
{
    // The whole item goes to `cv1` for reading and its number alone to `cv2`: "Anna Nel 123" is
    // stored as that text and "123".
    const QString item = s.a.ComboBox241.text();
    return {{"cv1", item}, {"cv2", digitsOf(item)}};
}

// Shared by the two proofs and by rejoining, which all pick their dependant in `ComboBox262`.
Columns listedDependantColumns(const Sources& s)
{
    return {{"cv1", s.a.ComboBox262.text()}};
}

Columns addColumns(const Sources& s, const QString& otherPolicy)
{
    const AmendmentScreen& a = s.a;
    // `cv7` standing before `cv5` does no harm: each value travels with its column name, so the
    // order of the pairs never decides where a value is stored.
    return {{"cv1", a.Edit698.text()},     {"cv2", a.Edit699.text()}, {"cv3", a.Edit700.text()},
            {"cv4", a.ComboBox235.text()}, {"cv7", a.ComboBox247.text()}, {"cv5", a.Edit701.text()},
            {"cv6", otherPolicy}};
}

/** The Save found the number among no active dependant, or the pad would not have started. */
Columns addedColumns(const Sources& s)
{
    return addColumns(s, QString());
}

/** The other policy that lists the same number, as the Save showed it. */
Columns addedWithoutWaitingColumns(const Sources& s)
{
    return addColumns(s, s.a.Label2494.caption());
}

// The kind's own lines on the document.

Lines expressPlanLines(const Sources& s)
{
    // These lines carry their own consent wording and signer, which is why body() leaves out the
    // "Please amend my policy" line for this kind.
    const AmendmentScreen& a = s.a;
    return {{QStringLiteral("I hereby consent that my child, ") + nameOf(a.ComboBox320.text()) +
             QStringLiteral(" , ID No : ") + a.Label2783.caption() + QStringLiteral(" be removed")},
            {QStringLiteral("from my policy as dependant and be covered on the Express Plan with his/her own policy number")},
            {QStringLiteral("Join Date : ") + s.firstOfMonth()},
            {QStringLiteral("Client Objective : To take out funeral cover in order to cover burial costs")},
            {QStringLiteral("Affordability : Client can afford premium for this policy.")},
            {QStringLiteral("I hereby confirm that i am the main member")},
            {QStringLiteral("and that all relevant information supplied by me is correct.")},
            {QStringLiteral("Signed by : ") + s.signer() + QStringLiteral("    Relation : Parent ")},
            {QStringLiteral("Id No : ") + s.m.Id.text() + QStringLiteral("    Cell Nr : ") + a.Edit716.text()}};
}

Lines updateLines(const Sources& s)
{
    const AmendmentScreen& a = s.a;
    // `choice` is compared with `ComboBox245` exactly, case included. `chosen` says where the new
    // value is read from, so a new entry needs the right flag or the wrong box is printed.
    static const struct
    {
        const char* choice;
        const char* word;
        bool chosen; ///< the new value chosen in `ComboBox246`, not typed in `Edit734`
    } Changes[] = {{"Name", " name", false},
                   {"Surname", " surname", false},
                   {"ID No", " ID No", false},
                   {"Relation", " relation", true},
                   {"Gender", " Gender", true}};
    // Both stay empty when no entry matches; the lines are still printed, without a field name or
    // a value. With "Surname" chosen and "Nel" typed they read "Change dependent ... surname" and
    // "to  : Nel".
    QString word, value;
    for (const auto& c : Changes)
        if (a.ComboBox245.text() == QLatin1String(c.choice)) {
            word = QString::fromLatin1(c.word);
            value = c.chosen ? a.ComboBox246.text() : a.Edit734.text();
        }
    return {{s.kind},
            {QStringLiteral("Change dependent ") + a.ComboBox243.text() + word},
            {QStringLiteral("to  : ") + value},
            {QStringLiteral("Date : ") + s.shortDate(a.dt230.date())}};
}

// Deceased and cancelled policies differ only in the request sentence. The signer comes from the
// boxes, not from the member screen, because another person may sign, with a relation to state.
Lines endingLines(const Sources& s, const char* request)
{
    const AmendmentScreen& a = s.a;
    return {{s.kind},
            {QString::fromLatin1(request)},
            {QStringLiteral("Signed by : ") + a.Edit735.text() + QStringLiteral("    Relation : ") + a.Edit736.text()},
            {QStringLiteral("Id No : ") + a.Edit737.text() + QStringLiteral("    Cell Nr : ") + a.Edit738.text()},
            {QStringLiteral("Date : ") + s.firstOfMonth()}};
}

Lines deceasedLines(const Sources& s)
{
    return endingLines(s, "Please change policy status to deceased");
}

Lines cancelPolicyLines(const Sources& s)
{
    return endingLines(s, "Please cancel policy");
}

Lines mainMemberLines(const Sources& s)
{
    const AmendmentScreen& a = s.a;
    // What each box holds depends on the kind: `Edit735` is a first name, an ID number, a cell
    // number or a care-of line in the branches below.
    const QString e735 = a.Edit735.text(), e736 = a.Edit736.text(), e737 = a.Edit737.text(), e738 = a.Edit738.text();
    const QString choice = a.ComboBox244.text();
    const QString& k = s.kind;
    Lines out{{k}};
    // Adds one line with no height of its own, so it lands one step below the line before.
    const auto add = [&out](const char* caption, const QString& value) {
        out.push_back({QString::fromLatin1(caption) + value});
    };
    // At most one branch runs. A kind that matches none still gets its own name and the date, with
    // no value between them, so a new main member kind needs a branch here as well as a row in the
    // table.
    if (IsKind(k, "Change main member name"))
        add("Change name to  : ", e735);
    else if (IsKind(k, "Change main member surname"))
        add("Change surname to  : ", e736);
    else if (IsKind(k, "Change main member id nr"))
        add("Change id nr to  : ", e735);
    else if (IsKind(k, "Change main member gender"))
        add("Change gender to  : ", choice);
    else if (IsKind(k, "Change main member title"))
        add("Change title to  : ", choice);
    else if (IsKind(k, "Change main member marital status"))
        add("Change marital status to  : ", choice);
    else if (IsKind(k, "Change main member cell nr")) {
        add("Change cell nr to  : ", e735);
        add("Change home nr to  : ", e736);
        add("Change work nr to  : ", e737);
    } else if (IsKind(k, "Change main member postal address")) {
        add("Care off  : ", e735);
        add("Box nr  : ", e736);
        add("Town  : ", e737);
        add("Post code  : ", e738);
    } else if (IsKind(k, "Change main member beneficiary")) {
        // The name and surname run together here; the request stores them a blank apart.
        add("Beneficiary name  : ", e735 + e736);
        add("Beneficiary id  : ", e737);
        add("Beneficiary relation  : ", e738);
    }
    // The date has a fixed height so that it stands in the same place however many values were
    // printed. With 18-point steps from 688, the opening line, the kind and four address lines end
    // at 598, one step above 580; with 20-point steps from 680 the fourth would fall on 580
    // itself.
    out.push_back({QStringLiteral("Date : ") + s.shortDate(a.dt226.date()), 580});
    return out;
}

Lines cashLines(const Sources& s)
{
    return {{s.kind}, {QStringLiteral("Date : ") + s.shortDate(s.a.dt228.date())}};
}

// Also serves "Change bank details", so the first line, the kind, is what tells the two documents
// apart.
Lines debitLines(const Sources& s)
{
    const AmendmentScreen& a = s.a;
    return {{s.kind},
            {QStringLiteral("Account Holder  : ") + a.Edit739.text()},
            {QStringLiteral("Bank  : ") + a.Edit740.text() + QStringLiteral(" / Branch : ") + a.Edit741.text()},
            {QStringLiteral("Account nr  : ") + a.Edit743.text() + QStringLiteral("        Account type : ") +
             a.Edit745.text()},
            {QStringLiteral("Deduction day  : ") + a.Edit744.text() + QStringLiteral("      Start date : ") +
             s.shortDate(a.dt228.date())}};
}

// Reads the same boxes as debitLines under other captions; a box given a new use on the screen has
// to be changed in both, and in the two mandates.
Lines stopLines(const Sources& s)
{
    const AmendmentScreen& a = s.a;
    return {{s.kind},
            {QStringLiteral("Employer name 1 : ") + a.Edit739.text() + QStringLiteral("Employer name 2 : ") +
             a.Edit740.text()},
            {QStringLiteral("Payer name  : ") + a.Edit741.text()},
            {QStringLiteral("Payer id  : ") + a.Edit742.text() + QStringLiteral("         Salary nr  : ") +
             a.Edit743.text()},
            {QStringLiteral("Start date  : ") + s.shortDate(a.dt228.date())}};
}

Lines pensionerLines(const Sources& s)
{
    return {{s.kind}, {QStringLiteral("Start date  : ") + s.shortDate(s.a.dt228.date())}};
}

Lines planLines(const Sources& s)
{
    // The date is fixed at 580 so that the notes, which start at 560 for this kind, follow one
    // 20-point step below it.
    return {{s.kind}, {QStringLiteral("Date : ") + s.shortDate(s.a.dt227.date()), 580}};
}

Lines cancelLines(const Sources& s)
{
    return {{QStringLiteral("Cancel Dependent : ") + s.a.ComboBox241.text()},
            {QStringLiteral("Date : ") + s.firstOfMonth()}};
}

Lines proofLines(const Sources& s)
{
    return {{s.kind + Blank + s.a.ComboBox262.text()}};
}

Lines addLines(const Sources& s)
{
    const AmendmentScreen& a = s.a;
    // Two dates are printed: the join date as picked in `dt250`, and a "Date" line that is the
    // first of a month worked out from the day of signing.
    return {{QStringLiteral("Add Dependent : ") + a.Edit698.text() + Blank + a.Edit699.text() +
             QStringLiteral("  Id Nr : ") + a.Edit700.text()},
            {QStringLiteral("Relation : ") + a.ComboBox235.text() + QStringLiteral("  Join Date : ") +
             DocumentDate(a.dt250.date()) + QStringLiteral("  Premium Increase : ") + a.Edit701.text()},
            {QStringLiteral("Date : ") + s.firstOfMonth()}};
}

Lines rejoinLines(const Sources& s)
{
    // The empty line is there for its height: with it the body has three lines of its own and ends
    // one step above 600, where the notes of this kind begin.
    return {{QStringLiteral("Rejoin Dependent : ") + s.a.ComboBox262.text()},
            {QString()},
            {QStringLiteral("Date : ") + s.firstOfMonth()}};
}

using A = AmendmentScreen;

// Kept outside the table because it has its own completion. body() recognises it by address, so
// record must be given this very object; a copy would get the ordinary opening line.
const Kind ExpressPlan{{"Move child to express plan"}, &A::dt301, Contact::NewPolicy, expressPlanColumns,
                       expressPlanLines, 0, false, &A::Panel162, nullptr, SlipAt::AfterFiling, nullptr, false};

/** The amendment kinds in the order the completion tries them. */
const Kind Kinds[] = {
    {{"Update dependent"}, &A::dt230, Contact::Client, updateColumns, updateLines, 598, true, &A::Panel162,
     &A::Panel166, SlipAt::AfterFiling, nullptr, false, AmendmentWord::Amend},
    {{"Main member deceased"}, &A::dt226, Contact::Client, endingColumns, deceasedLines, 0, false, &A::Panel162,
     nullptr, SlipAt::AfterFiling, nullptr, false},
    {{"Cancel Policy"}, &A::dt226, Contact::Client, endingColumns, cancelPolicyLines, 0, false, &A::Panel162,
     nullptr, SlipAt::AfterFiling, nullptr, false},
    {{"Change main member name", "Change main member surname", "Change main member id nr",
      "Change main member gender", "Change main member title", "Change main member marital status",
      "Change main member cell nr", "Change main member postal address"},
     &A::dt226, Contact::Client, mainMemberColumns, mainMemberLines, 562, true, &A::Panel162, nullptr,
     SlipAt::AfterFiling, nullptr, false},
    {{"Change main member beneficiary"}, &A::dt226, Contact::Client, beneficiaryColumns, mainMemberLines, 562, true,
     &A::Panel162, nullptr, SlipAt::AfterFiling, nullptr, false},
    {{"Change payment method to cash"}, &A::dt228, Contact::Client, paymentAtPolicyPremium, cashLines, 560, true,
     &A::Panel162, &A::Panel164, SlipAt::WhileDrawing, nullptr, true},
    {{"Change payment method to debit order"}, &A::dt228, Contact::Client, paymentWithAdditionalPolicies,
     debitLines, 560, true, &A::Panel162, nullptr, SlipAt::WithAuthority, "debit done", true},
    {{"Change bank details"}, &A::dt228, Contact::Client, paymentAtPolicyPremium, debitLines, 560, true,
     &A::Panel162, nullptr, SlipAt::WithAuthority, "debit done", true},
    {{"Change payment method to stop order", "Change stop order details"}, &A::dt228, Contact::Client,
     paymentWithAdditionalPolicies, stopLines, 560, true, &A::Panel162, nullptr, SlipAt::WithAuthority, "stop done",
     true},
    {{"Change payment method to pensioners"}, &A::dt228, Contact::Client, paymentAtPolicyPremium, pensionerLines,
     560, true, &A::Panel162, nullptr, SlipAt::WhileDrawing, "pens done", true},
    {{"Change plan to economy", "Change plan to luxury"}, &A::dt227, Contact::Client, planColumns, planLines, 560,
     true, &A::Panel162, &A::Panel163, SlipAt::AfterFiling, nullptr, false},
    {{"Cancel dependent", "Cancel spouse", "Cancel dependent over 21"}, &A::dt231, Contact::Client, cancelColumns,
     cancelLines, 620, true, &A::Panel162, nullptr, SlipAt::AfterFiling, nullptr, false},
    {{"Receive proof of registration, over 21", "Receive proof of disability, over 21"}, &A::dt228, Contact::None,
     listedDependantColumns, proofLines, 560, true, &A::Panel162, nullptr, SlipAt::AfterFiling, nullptr, false},
    {{"Add dependent", "Add spouse"}, &A::dt250, Contact::Client, addedColumns, addLines, 600, false, &A::Panel153,
     nullptr, SlipAt::AfterFiling, nullptr, false},
    {{"Add dependent with no waiting period"}, &A::dt250, Contact::Client, addedWithoutWaitingColumns, addLines, 600,
     false, &A::Panel153, nullptr, SlipAt::AfterFiling, nullptr, false},
    {{"Rejoin dependent"}, &A::dt250, Contact::Client, listedDependantColumns, rejoinLines, 600, false,
     &A::Panel153, nullptr, SlipAt::AfterFiling, nullptr, false},
};

// The first row that lists the text wins; a text put in two rows would only ever use the earlier
// one. Null means that nothing may be recorded for this choice.
const Kind* kindOf(const QString& text)
{
    for (const Kind& k : Kinds)
        if (IsAnyKind(text, k.kinds))
            return &k;
    return nullptr;
}

/** The payment steps under which a payment kind records nothing: its authority is pending or done. */
bool paymentStepTaken(const QString& step)
{
    // These texts must stay equal, letter for letter, to the `paymentStep` values in the table and
    // to the "all done" that the mandates set.
    for (const char* s : {"stop done", "debit done", "pens done", "all done"})
        if (step == QLatin1String(s))
            return true;
    return false;
}

/** The change date as the request stores it: year/month/day without leading zeros. */
QString changeDate(const QDate& d)
{
    // 5 March 2024 becomes "2024/3/5". An invalid date has year, month and day 0 in Qt and would
    // be stored as "0/0/0".
    return QStringLiteral("%1/%2/%3").arg(d.year()).arg(d.month()).arg(d.day());
}

Columns requestRow(const Kind& k, const Sources& s)
{
    const AmendmentScreen& a = s.a;
    // Null when the kind has no entry; the request is then still written, with change type 0.
    const amendments::ChangeKind* kind = amendments::FindChangeKind(s.kind);
    Columns row{{"lidno", s.main.member.CurrentMem},
                {"changetype", QString::number(kind ? kind->code : 0)},
                {"changedate1", changeDate((a.*k.changeDate).date())},
                {"operator", s.main.login.UserName},
                {"status", QStringLiteral("Waiting")},
                {"branch", s.main.login.UserBranch}};
    const auto contact = [&row](std::initializer_list<const ui::Edit*> boxes) {
        // The boxes are matched to these names by position and the counter is not checked, so a
        // list must never hold more than seven boxes.
        static const char* const ContactColumns[] = {"pa1", "pa2", "pa3", "pa4", "telh", "telw", "telc"};
        int i = 0;
        for (const ui::Edit* box : boxes)
            row.push_back({QString::fromLatin1(ContactColumns[i++]), box->text()});
    };
    switch (k.contact) {
    case Contact::Client:
        contact({&a.Edit710, &a.Edit711, &a.Edit712, &a.Edit713, &a.Edit714, &a.Edit715, &a.Edit716});
        break;
    case Contact::NewPolicy:
        // `Edit796` comes before `Edit795` because position decides the column: 796 fills `telh`
        // and 795 fills `telw`. Sorting the list by number would swap the two.
        contact({&a.Edit791, &a.Edit792, &a.Edit793, &a.Edit794, &a.Edit796, &a.Edit795, &a.Edit797});
        break;
    case Contact::None:
        break;
    }
    // The kind's columns follow the common ones. A name already used above must not come back
    // here, since an INSERT that names a column twice is refused.
    for (auto& column : k.columns(s))
        row.push_back(std::move(column));
    return row;
}

/** Writes the request and returns its key: the amendment number, whoever writes for the member meanwhile. */
qint64 recordRequest(data::Connection& db, const Columns& row)
{
    QStringList names, values;
    for (std::size_t i = 0; i < row.size(); ++i) {
        names << QLatin1Char('`') + row[i].first + QLatin1Char('`');
        // The placeholder carries the pair's index and the second loop binds by that same index,
        // so both loops must run over an unchanged row. Two columns give ":v0, :v1", bound as "v0"
        // and "v1".
        values << QStringLiteral(":v%1").arg(i);
    }
    // Only column names are put into the text; what was typed on the screens is bound, so quotes
    // in a surname cannot break the statement. `datemod` comes from the database's clock, not from
    // the time of signing.
    data::Query q(db, QStringLiteral("INSERT INTO branchchanges (%1, datemod) VALUES (%2, current_timestamp)")
                          .arg(names.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));
    for (std::size_t i = 0; i < row.size(); ++i)
        q.bind(QStringLiteral("v%1").arg(i), row[i].second);
    q.execSql();
    return q.lastInsertId();
}

/** The page as it is drawn, the kind's slip printed between its upper part and the rest when it is due then. */
class AmendmentPage
{
public:
    AmendmentPage(print::PdfDocument& doc, const Sources& s, qint64 number, bool shortSteps)
        : m_doc(doc), m_s(s), m_number(number), m_step(shortSteps ? 18 : 20), m_flow(doc, m_step)
    {
    }

    /** The foot's place, first: the lines keep clear of it, on to a next page if need be. */
    void reserveFoot()
    {
        // foot() draws from this plan, so reserveFoot has to run before it, and before the first
        // line, for the flow to know which space to leave free.
        m_foot = PlanSignedFoot(m_doc, SignedPdfFooter(m_s.main.login.UserBranch, m_s.now, m_s.signer()),
                                AmendmentSignerPlace.x, AmendmentSignerPlace.y);
        ReserveSignedFoot(m_flow, m_foot);
    }
    /** The signature and the footer, on the last page. */
    void foot(const print::Bitmap& ink) { DrawSignedFoot(m_doc, m_foot, QStringLiteral("image1"), ink); }

    void header()
    {
        const members::MemberScreen& m = m_s.m;
        m_doc.setFont({QStringLiteral("Arial"), 12});
        m_flow.line(20, 800, m_s.main.Welcome->Label2693.caption() + QStringLiteral(" Policy Amendment"));
        m_doc.setFont({QStringLiteral("Arial"), 10});
        const QString left[] = {QStringLiteral("Amendment Nr : ") + QString::number(m_number),
                                QStringLiteral("Date : ") + DocumentDate(m_s.now.date()),
                                QStringLiteral("Policy Paid To : ") + DocumentDate(m.PaidTo.date()),
                                QStringLiteral("Amendment done by : ") + m_s.main.login.UserName};
        const QString right[] = {QStringLiteral("Member : ") + m_s.main.member.CurrentMem,
                                 QStringLiteral("Name : ") + m_s.signer(), QStringLiteral("ID Nr : ") + m.Id.text(),
                                 QStringLiteral("Contact : ") + m.Cell.text()};
        // Four lines go down from 770, the starting value of `m_y`; each line's returned height
        // less one step gives the next.
        for (const QString& text : left)
            m_y = m_flow.line(40, m_y, text) - m_step;
        // Back to the top, so the right column stands level with the left one.
        m_y = 770;
        for (const QString& text : right)
            m_y = m_flow.line(350, m_y, text) - m_step;
        // The body starts 10 points below the next free line of the columns. Four lines from 770
        // leave 698 with 18-point steps and 690 with 20-point steps, hence 688 and 680.
        m_y = m_step == 18 ? 688 : 680;
    }

    void body(const Kind& k)
    {
        if (&k != &ExpressPlan)
            line(QStringLiteral("Please amend my policy as follows : "));
        for (const BodyLine& l : k.lines(m_s)) {
            // A given height replaces the running one, and lines after it continue from there.
            if (l.y != 0)
                m_y = l.y;
            line(l.text);
        }
    }

    /** The notes block, the dependants on cover and the declaration. */
    void schedule(const Kind& k)
    {
        // The express plan, a deceased member and a cancelled policy end here: their page has only
        // the header, the lines and the foot.
        if (k.notesY == 0)
            return;
        // A fixed start that takes no account of where the body ended, so a kind that gains a line
        // needs a lower `notesY`. For "Cancel dependent" the opening line is at 680 and its own
        // two at 660 and 640, which leaves 620, the value in its row.
        m_y = k.notesY;
        for (const char* text : {"Please note the above change/s will be done on the effective date",
                                 "stipulated above. Please save guard this slip as proof. You may be",
                                 "asked to provide a copy at any given stage.", "Official document",
                                 "The amendment policy schedule reflects the following dependents :"})
            line(QString::fromLatin1(text));

        const std::optional<AmendmentNotification> n = NotificationFor(m_s.main, m_s.a, m_s.m, NotificationCaller::Amendment);
        // Without a notification for this kind the schedule is still read, under a default rule.
        const DependantRule rule = n ? n->dependants : DependantRule{};
        // The dependant being added is taken from the notification and printed above the rows read
        // from the database.
        if (n && n->added) {
            const ScheduleDependant& d = *n->added;
            line(d.firstNames + Blank + d.surname + Blank + d.relation + Blank + d.idno);
        }
        const std::vector<ScheduleRow> rows = ReadSchedule(m_s.main.db(), m_s.main.member.CurrentMem, rule);
        // Tests the rows read, not the rows printed: when rows exist but none is marked as listed,
        // neither a dependant nor "No dependents" appears.
        if (rows.empty() && k.noDependentsLine)
            line(QStringLiteral("No dependents"));
        for (const ScheduleRow& r : rows)
            if (r.listed)
                line(r.dependant.firstNames + Blank + r.dependant.surname + Blank + r.dependant.relation + Blank +
                     r.dependant.idno);

        // Leaves two empty steps between the last dependant and the declaration, whose height
        // therefore moves with the number of dependants.
        m_y -= 2 * m_step;
        const QString company = m_s.main.Welcome->Label2693.caption();
        const QString longName = m_s.m.Label46.caption();
        const QString telephone = m_s.main.settings().value(platform::EditionKey::HeadOfficeTelephone);
        // Each entry is one printed line, broken by hand. A sentence runs on over several entries,
        // so rewording one means reading its neighbours too.
        for (const QString& text :
             {QStringLiteral("It is the policy holder's responsiblity to immediately"),
              QStringLiteral("inform ") + company + QStringLiteral(" Administrators , in writing, if any details of"),
              QStringLiteral("dependents reflect as per the schedule above is incorrect."),
              QStringLiteral("Failure to comply with this requirement might result in"),
              QStringLiteral("invalid claim."),
              QStringLiteral("The policyholder hereby declare by signing this amendment"),
              QStringLiteral("form that the policyholder is the biological parent or "),
              QStringLiteral("the court appointed legal guardian of the child / children"),
              QStringLiteral("stipulated above. If neither then child / children cannot"),
              QStringLiteral("be covered as dependents on this policy. Proof need to be"),
              QStringLiteral("submitted at claim stage."),
              QStringLiteral("Members to regard this amendment policy document as the active"),
              QStringLiteral("and current authorized policy document that is in effect,"),
              QStringLiteral("unless ") + longName + QStringLiteral(" inform the policy holder"),
              QStringLiteral(", within 60 days, by means of written or sms communication"),
              QStringLiteral(", that this requested amendment was declined."),
              QStringLiteral("Any queries please contact HEAD OFFICE at") + Blank + telephone,
              QStringLiteral("during 08h00 - 16h00 monday to friday.")})
            line(text);
    }

private:
    // Continues from the height the flow returns, not the one asked for, since the flow may have
    // moved the line to a next page to keep clear of the foot.
    void line(const QString& text) { m_y = m_flow.line(40, m_y, text) - m_step; }

    print::PdfDocument& m_doc;
    // Held by reference: the Sources object must live as long as the page.
    const Sources& m_s;
    qint64 m_number;
    // Must stay declared before `m_flow`: members are initialised in the order of declaration, and
    // the flow's constructor reads this step.
    double m_step;
    print::PdfTextFlow m_flow;
    SignedFoot m_foot;
    double m_y = 770;
};

/** The kind's notification on the slip printer; returns the dependants it read. */
std::vector<ScheduleRow> printNotification(const Sources& s, qint64 number)
{
    const std::optional<AmendmentNotification> n = NotificationFor(s.main, s.a, s.m, NotificationCaller::Amendment);
    // No notification for the kind means that nothing is printed and the list is empty, which a
    // caller cannot tell from a slip that read no dependants.
    return n ? PrintAmendmentNotification(s.main, s.m, number, *n) : std::vector<ScheduleRow>{};
}

/** The sequence every kind runs; returns the dependants its slip read (none when it printed no slip). */
std::vector<ScheduleRow> record(SignedCompletion& c, const Kind& k, const Sources& s)
{
    c.setStep(QString::fromLatin1(StepEnd));
    shell::TForm1& main = s.main;
    AmendmentScreen& a = s.a;

    // The request comes first because its key is the amendment number, needed by the page, the
    // file name, the description and the slip.
    const qint64 number = recordRequest(main.db(), requestRow(k, s));
    // Kept for the mandate signed afterwards: mandateAmendment reads it there and throws when it
    // is not above 0.
    c.window().AmendmentNumber = number;
    // Set as soon as the request exists, before anything is drawn: from here on
    // CompleteAmendmentRequest sees the step and writes no second request for a payment kind. Cash
    // has no step, as no mandate follows it.
    if (k.paymentStep) {
        // The mandate follows: its button waits for it, and the screen stays open until it is signed.
        a.Label2569.setCaption(QString::fromLatin1(k.paymentStep));
        // mandateSigned undoes exactly these three changes, so a control added here must be added
        // there too.
        a.Button555.show();
        a.Shape130.show();
        a.Button530.hide();
    }
    (a.*k.hiddenAfterRecord).hide();

    std::vector<ScheduleRow> slipRows;
    // The panel is hidden before the slip is printed, so it stays hidden even if printing fails.
    // Called from one of two places below, or from neither when the payment authority prints the
    // slip.
    const auto slip = [&] {
        if (k.hiddenBeforeSlip)
            (a.*k.hiddenBeforeSlip).hide();
        slipRows = printNotification(s, number);
    };
    const amendments::ChangeKind* kind = amendments::FindChangeKind(s.kind);
    // The shorter step also moves the start of the body, see header(); the fixed heights in the
    // table have to suit the step their kind gets.
    const bool shortSteps = kind && (kind->code == 11 || kind->code == 12);
    {
        // The block ends the page and the document before a slip due after filing is printed. The
        // page refers to the document, so it is declared after it and destroyed first.
        const std::unique_ptr<print::PdfDocument> doc = c.newDocument();
        AmendmentPage page(*doc, s, number, shortSteps);
        page.reserveFoot();
        page.header();
        page.body(k);
        if (k.slip == SlipAt::WhileDrawing)
            slip();
        // Reads the dependants itself, even when the slip has just read them, so it does not
        // depend on a slip having been printed.
        page.schedule(k);
        page.foot(c.signature());
        // File name and description are built from the same number, branch and word, so the filed
        // entry and its file can be matched.
        const QByteArray bytes = c.saveDocument(*doc, AmendmentFile(main.member.CurrentMem, number,
                                                                    main.login.UserBranch, k.word));
        c.fileDocument(AmendmentDescription(number, main.login.UserBranch, k.word), bytes);
    }
    if (k.slip == SlipAt::AfterFiling)
        slip();
    return slipRows;
}

} // namespace

} // namespace amendmentdocs

QString FirstOfMonthLine(const QDate& today)
{
    // Up to the 15th the current month counts, from the 16th the next: 15 March 2024 gives
    // "01/3/2024" and 16 March "01/4/2024". addMonths carries the year, so 20 December 2024 gives
    // "01/1/2025". The month has no leading zero.
    const QDate first = today.day() < 16 ? QDate(today.year(), today.month(), 1)
                                         : QDate(today.year(), today.month(), 1).addMonths(1);
    return QStringLiteral("01/%1/%2").arg(first.month()).arg(first.year());
}

void CompleteExpressPlanAmendment(SignedCompletion& c)
{
    using namespace amendmentdocs;
    const Sources s = sourcesOf(c);
    // The receipt depends on these rows, so this kind must go on printing its slip inside record;
    // with the slip left to an authority the list would be empty.
    const std::vector<ScheduleRow> rows = record(c, ExpressPlan, s);
    // The receipt is numbered by the child's ID number, from the child's row the slip read.
    const qint64 child = amendments::DependantIdOf(s.a.ComboBox320.text());
    // Stays empty when no row has the child's number, and the receipt is then printed with an
    // empty ID number; should several rows match, the last one counts.
    QString idNumber;
    for (const ScheduleRow& r : rows)
        if (r.dependant.tranid == child)
            idNumber = r.dependant.idno;
    PrintExpressPlanReceipt(s.main, s.a, c.screens().receipt.RichEdit1, idNumber);
    // Comes last, so the panel stays open when the request, the filing, the slip or the receipt
    // throws.
    s.a.Panel186.hide();
}

void CompleteAmendmentRequest(SignedCompletion& c)
{
    using namespace amendmentdocs;
    const Sources s = sourcesOf(c);
    const Kind* k = kindOf(s.kind);
    // The step holds back payment kinds only: with "debit done" showing, "Change bank details"
    // returns without a trace, while "Update dependent" is still recorded. The express plan's text
    // is not in the table either, so it also ends here.
    if (!k || (k->payment && paymentStepTaken(s.a.Label2569.caption())))
        return;
    record(c, *k, s);
}

} // namespace signing
