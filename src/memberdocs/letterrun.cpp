/*
 * Runs the Print button of the member screen's letter tab: list letters for the members named in a
 * text file, then the shown member's welcome and amendment letters, then one post entry for the
 * latter. The tick boxes and text fields are the run's only input and are read while it goes on.
 * Values for the shown member come from the screen's controls, so the tabs holding them are loaded
 * first; values for list members come from the database. Printing and PDF filing are left to
 * MemberLetters. Errors are not caught here, so one ends the run and keeps what was done before
 * it.
 */
#include "memberdocs/letterrun.h"
#include "ui/importfile.h"

#include "app/rights.h"
#include "data/auditrow.h"
#include "data/query.h"
#include "memberdocs/letterfiling.h"
#include "memberdocs/postregister.h"
#include "members/memberrecords.h"
#include "members/memberscreen.h"
#include "platform/editionsettings.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "receipts/paymentimport.h"
#include "shell/tform1.h"
#include "shell/welcomepanel.h"
#include "ui/desktop.h"

#include <QFileInfo>

namespace memberdocs {

namespace {

// The position in the login's SecureString that must be granted before letters are printed.
constexpr int PrintLettersRight = 57;
/** A list line shorter than this names no member. */
constexpr int ShortestListLine = 3;
// Member numbers are padded to this width before the lookup.
constexpr int ListNumberWidth = 8;
/** Fields 2 to 5 of a list line; the rest are ignored. */
constexpr int ListLetterFieldCount = 4;
/** The wait before a run, with the accounts tab loaded. */
constexpr int LetterRunPause = 1000;

// One text for both tables: the delivered marks in postsend and the description of the member's
// comment.
const QString& postSendMark()
{
    static const QString mark = QStringLiteral("Post send");
    return mark;
}

} // namespace

// Splits a line at its commas: "12345,a,b" gives the number "00012345" and the fields a and b. A
// number longer than eight characters is kept whole, not cut. Nothing is trimmed, so blanks count
// towards the shortest length and stay in the number.
std::optional<MemberListLine> ParseMemberListLine(const QString& line)
{
    if (line.size() < ShortestListLine)
        return std::nullopt;
    const QStringList fields = line.split(QLatin1Char(','));
    MemberListLine parsed;
    parsed.lidno = fields.front().rightJustified(ListNumberWidth, QLatin1Char('0'));
    parsed.fields = fields.mid(1, ListLetterFieldCount);
    return parsed;
}

// Each later test replaces the text of an earlier one, so the order of the tests is the ranking:
// an amendment and a card ticked together give "membership card". With no choice set the kind
// stays empty.
QString LetterPostKind(const LetterPostChoice& choice)
{
    QString kind;
    if (choice.amendment)
        kind = QStringLiteral("amend letter");
    if (choice.card)
        kind = QStringLiteral("membership card");
    if (choice.includeWelcome)
        kind = QStringLiteral("welcome letter and membership card");
    return kind;
}

qint64 RegisterLetterPost(data::Connection& db, const LetterPost& post)
{
    // The entry starts as received by "Nobody"; MarkLetterPostDelivered overwrites that when the
    // post has already gone to the member. The returned key is what ties the two steps together.
    PostRegistration r{post.lidno, post.branch, post.operatorName, post.kind};
    r.recby = QStringLiteral("Nobody");
    return RegisterPost(db, r);
}

void MarkLetterPostDelivered(data::Connection& db, const LetterPost& post, qint64 tranid)
{
    // The row just inserted, by its own key: the member's newest row by
    // date may be another of the same second, or another workstation's.
    data::Query mark(db, QStringLiteral("UPDATE postsend SET recdate = CURRENT_TIMESTAMP, recby = :mark, "
                                        "recbranch = :branch, formback = :mark, formbackdate = CURRENT_TIMESTAMP, "
                                        "scanby = :mark, scandate = CURRENT_TIMESTAMP WHERE tranid = :id"));
    // The mark is bound once by name although the statement uses it three times, for recby,
    // formback and scanby.
    mark.bind("mark", postSendMark()).bind("branch", QStringLiteral("Head Office")).bind("id", tranid);
    mark.execSql();
    // The delivery is also noted among the member's comments, with the key in the text, such as
    // "Post 123 send to member.", so the entry can be found from there.
    data::Query note(db, QStringLiteral("INSERT INTO tblcomments (LidNo, TranDate, TranDescr, TranComment, TranUserID, "
                                        "datemod) VALUES (:lidno, CURRENT_DATE, :descr, :comment, :user, "
                                        "CURRENT_TIMESTAMP)"));
    note.bind("lidno", post.lidno).bind("descr", postSendMark());
    note.bind("comment", QStringLiteral("Post %1 send to member.").arg(tranid)).bind("user", post.operatorName);
    note.execSql();
}

// Creates the run's own controls on the member screen's tab and group, then lays them out together
// with controls the screen already owns. The click handlers capture this, and PrintMemb belongs to
// the screen, so the object must stay at its address for as long as the button can be clicked.
LetterRun::LetterRun(shell::TForm1& form, members::MemberScreen& memberScreen)
    : Label1147(memberScreen.TabSheet7, QStringLiteral("Label1147"))
    , CheckBox616(memberScreen.GroupBox62, QStringLiteral("CheckBox616"))
    , CheckBox606(memberScreen.GroupBox62, QStringLiteral("CheckBox606"))
    , CheckBox615(memberScreen.GroupBox62, QStringLiteral("CheckBox615"))
    , CheckBox605(memberScreen.GroupBox62, QStringLiteral("CheckBox605"))
    , CheckBox607(memberScreen.GroupBox62, QStringLiteral("CheckBox607"))
    , Button675(memberScreen.GroupBox62, QStringLiteral("Button675"))
    , CheckBox623(memberScreen.GroupBox62, QStringLiteral("CheckBox623"))
    , m_form(form)
    , m_members(memberScreen)
{
    place();
    members::MemberScreen& m = memberScreen;
    m.PrintMemb.onClick = [this] { PrintMembClick(); };
    Button675.onClick = [this] { Button675Click(); };
}

void LetterRun::place()
{
    // Rows on the left start at 6 and follow every 26 pixels, so the fourth, the membership card,
    // sits at 6 + 3 * 26 = 84.
    constexpr int Row = 21, Pitch = 26, Left = 8, BoxWidth = 140, TextLeft = 152, TextWidth = 240;
    members::MemberScreen& m = m_members;

    // The shown member's letters down the left, each amendment text beside its box.
    Label1147.setCaption(QStringLiteral("Send Letter"));
    Label1147.setBold(true);
    Label1147.setBounds(Left, 6, 200, Row);
    m.CheckBox59.setCaption(QStringLiteral("Amendment"));
    m.CheckBox59.setBounds(Left, 6 + Pitch, BoxWidth, Row);
    m.Edit237.setBounds(TextLeft, 6 + Pitch, TextWidth, Row);
    m.CheckBox212.setCaption(QStringLiteral("Quorel Amend"));
    m.CheckBox212.setBounds(Left, 6 + 2 * Pitch, BoxWidth, Row);
    m.Edit327.setBounds(TextLeft, 6 + 2 * Pitch, TextWidth, Row);
    m.CheckBox296.setCaption(QStringLiteral("Membership Card"));
    m.CheckBox296.setBounds(Left, 6 + 3 * Pitch, 200, Row);
    m.CheckBox445.setCaption(QStringLiteral("Include welcome letter"));
    m.CheckBox445.setBounds(Left, 6 + 4 * Pitch, 240, Row);
    m.CheckBox557.setCaption(QStringLiteral("This post was send to the member"));
    m.CheckBox557.setBounds(Left, 6 + 5 * Pitch, 300, Row);

    // The list letters in their group on the right.
    m.GroupBox62.setCaption(QStringLiteral("Multiple letters"));
    m.GroupBox62.setBounds(420, 6, 350, 180);
    // The captions pair with the same boxes that PrintMembClick maps to list letters; a change to
    // one table needs the same change in the other.
    const std::pair<ui::CheckBox*, const char*> lists[] = {
        {&CheckBox616, "Double deduct 2"}, {&CheckBox606, "Cancellation"}, {&CheckBox615, "Arrears2"}};
    for (int i = 0; i < 3; ++i) {
        lists[i].first->setCaption(QString::fromLatin1(lists[i].second));
        lists[i].first->setBounds(12, 22 + i * Pitch, 160, Row);
    }
    CheckBox605.setCaption(QStringLiteral("Arrears"));
    CheckBox605.setBounds(180, 22, 150, Row);
    CheckBox605.hide();
    CheckBox607.setCaption(QStringLiteral("Double Deduct"));
    CheckBox607.setBounds(180, 22 + Pitch, 150, Row);
    CheckBox607.hide();
    // Below the three list boxes, at 22 + 3 * 26 + 4 = 104 within the group, stands the path of
    // the list file that listRun reads.
    m.Edit819.setBounds(12, 22 + 3 * Pitch + 4, 286, Row);
    Button675.setCaption(QStringLiteral("?"));
    Button675.setBounds(304, 22 + 3 * Pitch + 3, 32, 23);
    CheckBox623.setCaption(QStringLiteral("Don't print this letter"));
    CheckBox623.setBounds(12, 22 + 4 * Pitch + 8, 250, Row);

    m.PrintMemb.setCaption(QStringLiteral("Print"));
    // The right edge, 690 + 80 = 770, lines up with that of the group at 420 + 350.
    m.PrintMemb.setBounds(690, 228, 80, 24);
}

// The chooser works on Edit819, the field from which listRun takes its path at print time, so a
// path typed by hand serves just as well.
void LetterRun::Button675Click()
{
    m_form.login.Nowlogged = 0;
    ui::ChooseImportFile(m_form.desktop(), m_form.paths(), m_members.Edit819);
}

// Works through the ticks in a fixed order: list letters, welcome letter, the two amendment
// letters, post entry. The entry comes last, so a letter that throws leaves no post registered for
// the shown member. List letters alone make no entry.
void LetterRun::PrintMembClick()
{
    m_form.login.Nowlogged = 0;
    // The button is enabled only for the right; a run never starts without it.
    if (!shell::SecurePosition(m_form.login.SecureString, PrintLettersRight))
        return;
    members::MemberScreen& m = m_members;
    // Loaded before the pause, so that the wait also gives the tab its time.
    if (!m_form.member.accountloaded)
        m.AccountClick();
    m_form.desktop().pause(LetterRunPause);
    // Each list kind reads the list from its first line.
    const std::pair<const ui::CheckBox*, print::ListLetter> lists[] = {
        {&CheckBox616, print::ListLetter::DoubleDeduct2},
        {&CheckBox606, print::ListLetter::Cancellation},
        {&CheckBox615, print::ListLetter::Arrears2}};
    for (const auto& [box, letter] : lists) {
        if (box->checked())
            listRun(letter);
    }
    // The card tick is what prints and files the welcome letter; CheckBox445 only affects the kind
    // written in the post entry.
    const bool card = m.CheckBox296.checked();
    if (card)
        welcomeLetter();
    // An amendment letter needs its text: a ticked box beside an empty field prints nothing.
    const bool quorel = m.CheckBox212.checked() && !m.Edit327.text().isEmpty();
    if (quorel)
        amendmentLetter(print::AmendmentLetter::QuorelAmend, m.Edit327.text());
    const bool amendment = m.CheckBox59.checked() && !m.Edit237.text().isEmpty();
    if (amendment)
        amendmentLetter(print::AmendmentLetter::Amendment, m.Edit237.text());
    // What was sent counts the ticks, texts or not.
    if (card || quorel || amendment)
        postEntry({m.CheckBox59.checked() || m.CheckBox212.checked(), card, m.CheckBox445.checked()});
}

// Handles one kind of letter for the whole list, one member at a time: look up, print if wanted,
// file. An error ends the run with the earlier letters already filed, and a second run on the same
// day starts from the first line and files those again under numbered names, such as "Cancel
// Letter-2024-3-5 01".
void LetterRun::listRun(print::ListLetter letter)
{
    const platform::Paths& paths = m_form.paths();
    const QString file = m_members.Edit819.text();
    // An empty path or one that is no file skips this kind quietly, and the run goes on with the
    // other ticks.
    if (file.isEmpty() || !QFileInfo(paths.toLocal(file)).isFile())
        return;
    const MemberLetters letters(m_form);
    members::MemberRecords records(m_form.db());
    const platform::TextFile list = platform::TextFile::read(paths, file);
    for (const QString& line : list.lines()) {
        const std::optional<MemberListLine> member = ParseMemberListLine(line);
        if (!member)
            continue;
        // Filing pauses for every letter, so a long list takes a while; messages are handled
        // between members to keep the window responding.
        m_form.desktop().processMessages();
        const std::vector<members::PolicyRow> rows = records.policiesByNumber(member->lidno);
        // A number without a policy is passed over without a message. The test also guards
        // rows.front() below, which must not be called on an empty vector.
        if (rows.empty())
            continue;
        const print::ListLetterValues v =
            ListLetterValuesOf(rows.front(), member->fields, m_form.desktop().clock().now().date());
        // The tick suppresses the paper only; the PDF is filed either way. Printing comes first,
        // so a letter whose filing fails may already be on paper.
        if (!CheckBox623.checked())
            letters.printListLetter(letter, v);
        letters.fileListLetter(letter, v);
    }
}

// Clicks open the tabs whose controls shownMemberValues reads, skipping those already loaded. The
// state is held by reference, so each test sees what the click before it changed.
void LetterRun::loadTabs(bool dependants)
{
    members::MemberScreen& m = m_members;
    const shell::CurrentMember& cm = m_form.member;
    if (!cm.CContact)
        m.ContClick();
    if (!cm.accountloaded)
        m.AccountClick();
    if (dependants && !cm.CDepen)
        m.DepentClick();
}

// Collects the letter's values from the controls as they stand, so the letter says what the screen
// shows. It loads nothing itself: call loadTabs first, or fields of an unopened tab may be empty
// or out of date. The dependants are left for the caller to add.
print::MemberLetterValues LetterRun::shownMemberValues(const QString& amendment) const
{
    const members::MemberScreen& m = m_members;
    print::MemberLetterValues v;
    v.title = m.MTitle.text();
    v.initials = m.Ini.text();
    v.surname = m.Sur.text();
    v.postal = {m.MAdd1.text(), m.Madd2.text(), m.madd3.text(), m.MCode.text()};
    // The number comes from the current member, not from a control; filing and the dependants'
    // lookup both go by it.
    v.lidno = m_form.member.CurrentMem;
    v.id = m.Id.text();
    v.gender = m.Gender.text();
    v.plan = m.PolType.text();
    v.status = m.Status.text();
    v.statusDay = m.StatusDay.date();
    v.cell = m.Cell.text();
    v.telHome = m.TelH.text();
    v.telWork = m.TelW.text();
    v.benName = m.BenName.text();
    v.benId = m.BenId.text();
    v.benRel = m.BenRel.text();
    v.payMethod = m.PayMeth.text();
    v.paidTo = m.PaidTo.date();
    v.premium = m.TotPrem.text();
    v.employer1 = m.Empname1.text();
    v.employer2 = m.EmpName2.text();
    v.payer = m.EmpPayer.text();
    v.payerId = m.EmpPayerId.text();
    v.salaryNr = m.EmpSal.text();
    v.accName = m.AccName.text();
    v.bankName = m.BankName.text();
    v.branchNr = m.BranchNr.text();
    v.accNr = m.AccNr.text();
    v.accType = m.AccTipe.text();
    v.bankDay = m.BankDay.text();
    v.amendment = amendment;
    // The company's telephone number is taken from a caption on the welcome panel, so that label
    // must be filled before letters are made.
    v.companyTel = m_form.Welcome->Label2694.caption();
    v.slogan = m_form.settings().value(platform::EditionKey::LetterSlogan);
    v.today = m_form.desktop().clock().now().date();
    return v;
}

void LetterRun::welcomeLetter()
{
    // The welcome letter receives no dependants, so their tab is not asked for.
    loadTabs(false);
    const print::MemberLetterValues v = shownMemberValues(QString());
    const MemberLetters letters(m_form);
    letters.printWelcomeLetter(v);
    letters.fileWelcomeLetter(v);
}

// Amendment letters are printed only; no PDF is filed for them. The tabs must be loaded before the
// values are taken, and the dependants are then read from the database under the member number
// just collected.
void LetterRun::amendmentLetter(print::AmendmentLetter letter, const QString& text)
{
    loadTabs(true);
    print::MemberLetterValues v = shownMemberValues(text);
    members::MemberRecords records(m_form.db());
    for (const members::DependantRow& d : records.dependants(v.lidno))
        v.dependants.push_back({d.ini, d.sur, d.idno, d.gebdat, d.premie, d.status, d.statusDate});
    MemberLetters(m_form).printAmendmentLetter(letter, v);
}

// Registers one post for everything sent to the shown member in this run, however many letters it
// was. The key from the registration is kept because the delivered marks must go to exactly that
// row.
void LetterRun::postEntry(const LetterPostChoice& choice)
{
    members::MemberScreen& m = m_members;
    const shell::LoginState& login = m_form.login;
    LetterPost post;
    post.lidno = m_form.member.CurrentMem;
    post.branch = PostBranch(m.MemberBranch.text(), m.Recruit.text());
    post.operatorName = login.UserName;
    post.kind = LetterPostKind(choice);
    post.delivered = m.CheckBox557.checked();
    const qint64 tranid = RegisterLetterPost(m_form.db(), post);
    // The run's one audit row, naming no member, before the delivered marks.
    data::WriteAuditRow(m_form.db(), {login.UserName, login.mymac, QString()}, QStringLiteral("Post send "));
    if (post.delivered)
        MarkLetterPostDelivered(m_form.db(), post, tranid);
}

} // namespace memberdocs
