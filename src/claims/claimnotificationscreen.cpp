/*
 * Runs the form on which a claim notification is entered, looked up, accepted and saved. The
 * string currnoti steers it: "0" makes the next save insert a row, another value is the key of the
 * row that the save updates. Opening empties the form, loads the member's oldest recent
 * notification if there is one, and ends by deciding whether Save is enabled. The document boxes
 * are stored as one string of ones and zeros, read and written in the same box order. A save
 * checks the entries, stores them, then has a new notification signed or prints a receipt for a
 * stored one, and refreshes the list if that is visible.
 */
#include "claims/claimnotificationscreen.h"

#include "app/branches.h"
#include "app/rights.h"
#include "claims/claimnotificationlist.h"
#include "claims/notificationreceipt.h"
#include "claims/storedvalues.h"
#include "data/query.h"
#include "members/memberscreen.h"
#include "receipts/counterreceipt.h"
#include "shell/toplevelpanels.h"
#include "shell/navigation.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/layout.h"

#include <algorithm>

namespace claims {

namespace {

// The branch list is narrowed at every opening.
constexpr int BranchListWidth = 140;

const QString Yes = QStringLiteral("Yes");

/** The answer to a correctness question as loaded: "Yes" when none was stored. */
QString answerOrYes(const QString& stored)
{
    return stored.isEmpty() ? Yes : stored;
}

} // namespace

// Prepares the controls but loads nothing; that waits for ClaimNotification1Click. The saves, and
// the opening for an operator who accepts, use m_list without a test, so it must be set before
// either runs.
ClaimNotificationScreen::ClaimNotificationScreen(shell::TForm1& form, members::MemberScreen& members)
    : m_form(form)
    , m_members(members)
    , ClaimNot(form, QStringLiteral("ClaimNot"))
    , BClaimNr(ClaimNot, QStringLiteral("BClaimNr"))
    , Branch(ClaimNot, QStringLiteral("Branch"))
    , DecName(ClaimNot, QStringLiteral("DecName"))
    , ComboBox430(ClaimNot, QStringLiteral("ComboBox430"))
    , Label3039(ClaimNot, QStringLiteral("Label3039"))
    , Edit843(ClaimNot, QStringLiteral("Edit843"))
    , ComboBox431(ClaimNot, QStringLiteral("ComboBox431"))
    , Label3041(ClaimNot, QStringLiteral("Label3041"))
    , Edit844(ClaimNot, QStringLiteral("Edit844"))
    , Cause(ClaimNot, QStringLiteral("Cause"))
    , DateDeath(ClaimNot, QStringLiteral("DateDeath"))
    , DPaidTo(ClaimNot, QStringLiteral("DPaidTo"))
    , ClamDat(ClaimNot, QStringLiteral("ClamDat"))
    , ClaimType(ClaimNot, QStringLiteral("ClaimType"))
    , Label2218(ClaimNot, QStringLiteral("Label2218"))
    , Edit636(ClaimNot, QStringLiteral("Edit636"))
    , Edit638(ClaimNot, QStringLiteral("Edit638"))
    , Reporting(ClaimNot, QStringLiteral("Reporting"))
    , Edit233(ClaimNot, QStringLiteral("Edit233"))
    , Edit826(ClaimNot, QStringLiteral("Edit826"))
    , Claimant(ClaimNot, QStringLiteral("Claimant"))
    , Edit234(ClaimNot, QStringLiteral("Edit234"))
    , Edit827(ClaimNot, QStringLiteral("Edit827"))
    , ComboBox429(ClaimNot, QStringLiteral("ComboBox429"))
    , ComboBox260(ClaimNot, QStringLiteral("ComboBox260"))
    , DeathNote(ClaimNot, QStringLiteral("DeathNote"))
    , ClaimNoti(ClaimNot, QStringLiteral("ClaimNoti"))
    , ClaimForm(ClaimNot, QStringLiteral("ClaimForm"))
    , OrderReq(ClaimNot, QStringLiteral("OrderReq"))
    , IDDec(ClaimNot, QStringLiteral("IDDec"))
    , IDClaim(ClaimNot, QStringLiteral("IDClaim"))
    , MarryCert(ClaimNot, QStringLiteral("MarryCert"))
    , VLMAff(ClaimNot, QStringLiteral("VLMAff"))
    , PolAff(ClaimNot, QStringLiteral("PolAff"))
    , MedRep(ClaimNot, QStringLiteral("MedRep"))
    , DecPol(ClaimNot, QStringLiteral("DecPol"))
    , Still(ClaimNot, QStringLiteral("Still"))
    , ApplicForm(ClaimNot, QStringLiteral("ApplicForm"))
    , premEnq(ClaimNot, QStringLiteral("premEnq"))
    , Ammend(ClaimNot, QStringLiteral("Ammend"))
    , DeathCert(ClaimNot, QStringLiteral("DeathCert"))
    , BI(ClaimNot, QStringLiteral("BI"))
    , FunCheck(ClaimNot, QStringLiteral("FunCheck"))
    , Accepted(ClaimNot, QStringLiteral("Accepted"))
    , ErrorMess(ClaimNot, QStringLiteral("ErrorMess"))
    , Button574(ClaimNot, QStringLiteral("Button574"))
    , SaveNot(ClaimNot, QStringLiteral("SaveNot"))
    , CloseNot(ClaimNot, QStringLiteral("CloseNot"))
{
    // A death has been: its day is not after today.
    DateDeath.setSpan(ui::DateTimePicker::Span::UpToToday);
    ComboBox430.setItems({Yes, QStringLiteral("No")});
    ComboBox431.setItems({Yes, QStringLiteral("No")});
    // These words are compared elsewhere in the code: CauseChange looks for "Natural Causes"
    // exactly, while NotificationCheckList compares the other one in capitals. A changed spelling
    // must be carried through to both.
    Cause.setItems({QStringLiteral("Natural Causes"), QStringLiteral("UnNatural Causes")});
    ClaimType.setItems({QStringLiteral("Cash"), QStringLiteral("Funeral")});
    // The chosen word is stored as it stands in `rel1` and put back as text on loading, so a
    // changed spelling would no longer agree with the rows already stored.
    ComboBox429.setItems({QStringLiteral("Child"), QStringLiteral("Parent"), QStringLiteral("Spouce"),
                          QStringLiteral("Family"), QStringLiteral("Friend")});
    DPaidTo.setEnabled(false);
    ClamDat.setEnabled(false);
    // Edit638 keeps the authorisation number as it was loaded. saveStored compares it with Edit636
    // to see whether the operator changed the number.
    Edit638.hide();
    ErrorMess.setFontColour(ui::colour::Red);
    // No longer than their columns take.
    for (ui::Edit* e : {&BClaimNr, &Edit844, &Edit636, &Edit233, &Edit826, &Edit234, &Edit827})
        e->setMaxLength(60);
    for (ui::Edit* e : {&Edit843, &Reporting, &Claimant})
        e->setMaxLength(255);
    place();
    ClaimNot.hide();

    // Attached last, so that filling the lists and laying out the form cannot run a handler.
    Button574.onClick = [this] { Button574Click(); };
    DecName.onChange = [this] { DecNameChange(); };
    Cause.onChange = [this] { CauseChange(); };
    ClaimType.onChange = [this] { ClaimTypeChange(); };
    ComboBox430.onChange = [this] { ComboBox430Change(); };
    ComboBox431.onChange = [this] { ComboBox431Change(); };
    ComboBox260.onChange = [this] { ComboBox260Change(); };
    SaveNot.onClick = [this] { SaveNotClick(); };
    CloseNot.onClick = [this] { CloseNotClick(); };
}

ClaimNotificationScreen::~ClaimNotificationScreen() = default;

// These four are ticked and locked by defaultBoxes, and ClaimTypeChange skips them when it enables
// the rest.
std::array<ui::CheckBox*, 4> ClaimNotificationScreen::alwaysAsked()
{
    return {&OrderReq, &MedRep, &ApplicForm, &FunCheck};
}

// The order is part of the stored format: the box at index i belongs to checklist position i + 2.
// MedRep at index 8 is position 10, DecPol at 9 is position 11 and BI at 15 is position 17, the
// three that NotificationCheckList treats specially. Reordering the boxes would change the meaning
// of every checklist already stored.
std::array<ui::CheckBox*, DocumentCount> ClaimNotificationScreen::documentBoxes()
{
    return {&ClaimNoti, &ClaimForm, &OrderReq, &IDDec,    &IDClaim,   &MarryCert, &VLMAff, &PolAff,  &MedRep,
            &DecPol,    &Still,     &ApplicForm, &premEnq, &Ammend, &DeathCert, &BI,     &FunCheck};
}

// m_captions owns the label. The returned reference stays good when more captions are added,
// because the container holds pointers and the labels themselves do not move.
ui::Label& ClaimNotificationScreen::caption(const char* text, int left, int top, int width)
{
    auto label = std::make_unique<ui::Label>(ClaimNot, QString());
    label->setCaption(QString::fromUtf8(text));
    label->setBounds(left, top, width, ui::layout::RowHeight);
    m_captions.push_back(std::move(label));
    return *m_captions.back();
}

void ClaimNotificationScreen::place()
{
    using ui::layout::ButtonHeight;
    using ui::layout::RowHeight;
    constexpr int Margin = 8, Pitch = 23, Top = 36;
    namespace top = shell::toplevel;
    ClaimNot.setBounds(top::ScreenLeft, top::ScreenTop, top::ScreenWidth, top::ScreenHeight);
    // The deceased and the claim on the left, the people and the notes on
    // the right, the documents across the foot, the buttons under them.
    constexpr int LeftCaption = 205, LeftBox = 180, LeftBoxAt = Margin + LeftCaption + 4;
    constexpr int RightAt = LeftBoxAt + LeftBox + 8, RightCaption = 156, RightBoxAt = RightAt + RightCaption + 4;
    const int rightBox = ClaimNot.width() - Margin - RightBoxAt;

    ui::Label& title = caption("Document Confirmation ", Margin, Margin, 300);
    title.setBold(true);

    // Both columns and the document boxes are placed by this one row scale: row 0 is at 36, row 4
    // at 36 + 4 * 23 = 128.
    const auto leftRow = [&](int row) { return Top + row * Pitch; };
    const std::pair<const char*, ui::Control*> left[] = {
        {"Branch Claim Nr", &BClaimNr}, {"Branch", &Branch},
        {"Deceased", &DecName},         {"Is the deceased name correct", &ComboBox430},
        {nullptr, &Edit843},            {"Is the deceased id no correct", &ComboBox431},
        {nullptr, &Edit844},            {"Cause Of Death", &Cause},
        {"Date Of Death", &DateDeath},  {"Policy Paid To", &DPaidTo},
        {"Policy Claim Date", &ClamDat}, {"Type Of Claim", &ClaimType},
        {nullptr, &Edit636}};
    int row = 0;
    // An entry without text still takes up a row. Its label is a member of the class, placed
    // separately below, because it is shown and hidden together with its box.
    for (const auto& [text, box] : left) {
        if (text)
            caption(text, Margin, leftRow(row), LeftCaption);
        box->setBounds(LeftBoxAt, leftRow(row), LeftBox, RowHeight);
        ++row;
    }
    Branch.setWidth(BranchListWidth);
    for (ui::Control* answer : {&ComboBox430, &ComboBox431})
        answer->setWidth(60);
    // The rows 4, 6 and 12 used here are the places of Edit843, Edit844 and Edit636 in the table
    // above. Inserting a row before them means changing these numbers too.
    Label3039.setCaption(QStringLiteral("Enter correct name"));
    Label3039.setBounds(Margin, leftRow(4), LeftCaption, RowHeight);
    Label3041.setCaption(QStringLiteral("Enter correct id no"));
    Label3041.setBounds(Margin, leftRow(6), LeftCaption, RowHeight);
    Label2218.setCaption(QStringLiteral("Auth Nr"));
    Label2218.setBounds(Margin, leftRow(12), LeftCaption, RowHeight);
    // Never shown: clear of the boxes all the same.
    Edit638.setBounds(LeftBoxAt + 120, Margin, 100, RowHeight);

    const std::pair<const char*, ui::Control*> right[] = {
        {"Person Reporting Death", &Reporting}, {"Telephone Nr :", &Edit233}, {"Id Nr", &Edit826},
        {"Claimant", &Claimant},                {"Telephone Nr :", &Edit234}, {"Id Nr", &Edit827},
        {"Relation", &ComboBox429}};
    row = 0;
    for (const auto& [text, box] : right) {
        caption(text, RightAt, leftRow(row), RightCaption);
        box->setBounds(RightBoxAt, leftRow(row), rightBox, RowHeight);
        ++row;
    }
    const int rightWidth = ClaimNot.width() - Margin - RightAt;
    // The row counter has gone past the last entry, so this caption lands on row 7, directly under
    // the relation.
    caption("Work with another claim notification", RightAt, leftRow(row), rightWidth);
    ComboBox260.setBounds(RightAt, leftRow(row) + RowHeight + 2, rightWidth, RowHeight);
    const int noteTop = ComboBox260.top() + RowHeight + 6;
    ErrorMess.setBounds(RightAt, leftRow(12), rightWidth, RowHeight);
    // The notes take whatever height is left between the choice of notification and the error
    // line, which is fixed at row 12.
    DeathNote.setBounds(RightAt, noteTop, rightWidth, ErrorMess.top() - 4 - noteTop);

    const std::pair<ui::CheckBox*, const char*> documents[] = {
        {&ClaimNoti, "Claim Notification"},  {&ClaimForm, "Death Calim Form"},
        {&OrderReq, "Order Request Form"},   {&IDDec, "Proof Of ID Deceased"},
        {&IDClaim, "Proof Of ID Claimant"},  {&MarryCert, "Marriage Certicate"},
        {&VLMAff, "Affidavit"},              {&PolAff, "Police Affidavit"},
        {&MedRep, "Medical Report"},         {&DecPol, "Declaration By Police"},
        {&Still, "Still Birth Form"},        {&ApplicForm, "Application Form"},
        {&premEnq, "Premium Enquiry"},       {&Ammend, "Amendment"},
        {&DeathCert, "Death Certificate"},   {&BI, "BI-1663"},
        {&FunCheck, "Funeral Checklist"},    {&Accepted, "Documents Accepted"}};
    constexpr int Columns = 4, BoxPitch = 22;
    // The boxes start under row 13, clear of the last entry on the left. Eighteen boxes in four
    // columns make five rows; the last, with n = 17, falls in column 1 of row 4, both counted from
    // 0.
    const int boxTop = leftRow(13) + 8;
    const int boxWidth = (ClaimNot.width() - 2 * Margin) / Columns;
    int n = 0;
    for (const auto& [box, text] : documents) {
        box->setCaption(QString::fromLatin1(text));
        box->setBounds(Margin + (n % Columns) * boxWidth, boxTop + (n / Columns) * BoxPitch, boxWidth - 6, RowHeight);
        ++n;
    }

    Button574.setCaption(QStringLiteral("New"));
    SaveNot.setCaption(QStringLiteral("Save"));
    CloseNot.setCaption(QStringLiteral("Close"));
    const int buttonTop = ClaimNot.height() - Margin - ButtonHeight;
    constexpr int ButtonWidth = 80;
    // Three buttons and the two gaps between them, measured back from the right margin.
    int at = ClaimNot.width() - Margin - 3 * ButtonWidth - 2 * Margin;
    for (ui::Button* b : {&Button574, &SaveNot, &CloseNot}) {
        b->setBounds(at, buttonTop, ButtonWidth, ButtonHeight);
        at += ButtonWidth + Margin;
    }
}

void ClaimNotificationScreen::touch()
{
    m_form.login.Nowlogged = 0;
}

bool ClaimNotificationScreen::granted(int position) const
{
    return shell::SecurePosition(m_form.login.SecureString, position);
}

// Any answer but "Yes" shows the pair, so an unusual stored answer is seen as well.
// ShowNotification has already replaced an empty answer with "Yes".
void ClaimNotificationScreen::showCorrection(ui::Label& label, ui::Edit& box, const QString& answer)
{
    const bool shown = answer != Yes;
    label.setVisible(shown);
    box.setVisible(shown);
}

// Finds the entry by its text and takes the first of equal ones. A name that was typed, or loaded
// from a notification and absent from the list last built by emptyForNew, gives no result.
std::optional<DeceasedCandidate> ClaimNotificationScreen::chosenDeceased() const
{
    for (const DeceasedCandidate& c : candidates)
        if (c.text == DecName.text())
            return c;
    return std::nullopt;
}

// Two or more entries mean that the list has been read before, so repeated calls cost no query.
// Several paths can be the first to show the form, which is why each calls this.
void ClaimNotificationScreen::fillBranches()
{
    if (Branch.count() >= 2)
        return;
    Branch.setItems(app::FuneralBranchNames(m_form.db()));
}

// The order matters: the member's account is loaded first, then the form is emptied, then a recent
// notification is put on it, since emptying later would wipe it. An operator without the right to
// submit skips the form, and one who may accept also gets the list, which comes up in front.
// Saving a notification runs this again to refresh the screen.
void ClaimNotificationScreen::ClaimNotification1Click()
{
    shell::LoginState& login = m_form.login;
    // Disabled until the end of the opening, where it is decided anew whatever happened in
    // between.
    SaveNot.setEnabled(false);
    touch();
    if (!m_form.member.accountloaded)
        m_members.AccountClick();
    if (granted(SubmitClaimNote)) {
        Edit636.setEnabled(granted(AuthCashClaim));
        // Set before any notification is loaded. If none is recent, the form stays on "0" and the
        // next save inserts.
        currnoti = QStringLiteral("0");
        Edit636.show();
        Label2218.hide();
        Edit636.setText(QString());
        Edit638.setText(QString());
        ClaimNot.show();
        Branch.setWidth(BranchListWidth);
        ClaimNot.bringToFront();
        ApplicForm.setEnabled(false);
        Accepted.setEnabled(false);
        DeathRepClick();
        // emptyForNew does not touch the branch, so the operator's own is proposed here. A
        // notification loaded below replaces it with the stored one.
        Branch.setText(login.UserBranch);
        const std::vector<NotificationRow> recent = RecentNotifications(
            m_form.db(), m_form.member.CurrentMem, RecentNotificationsSince(m_form.desktop().clock().now().date()));
        if (!recent.empty()) {
            ShowNotification(recent.front());
            ComboBox260.setItems({recent.front().deceased});
            ComboBox260.setText(recent.front().deceased);
            ComboBox260.setEnabled(false);
            // The choice is enabled only from the second notification on, as a single one is
            // already on the form. With three recent ones the box lists all three and shows the
            // oldest.
            for (std::size_t i = 1; i < recent.size(); ++i) {
                ComboBox260.addItem(recent[i].deceased);
                ComboBox260.setEnabled(true);
            }
            Accepted.setEnabled(granted(AcceptClaimNote));
        }
    }
    if (granted(AcceptClaimNote))
        m_list->ShowOpen();
    const qsizetype typed = m_members.EditFind.text().size();
    // The search text must be 8 or 12 characters long, except for a user whose branch is "Head
    // Office". This replaces any state set earlier during the opening.
    SaveNot.setEnabled(typed == 8 || typed == 12 || login.UserBranch == QLatin1String("Head Office"));
    fillBranches();
    m_form.desktop().processMessages();
}

// Also clears the choice of other notifications, which emptyForNew leaves alone. It does not reset
// currnoti; ClaimNotification1Click has done so before calling it.
void ClaimNotificationScreen::DeathRepClick()
{
    touch();
    emptyForNew();
    ComboBox260.clearItems();
    ComboBox260.setText(QString());
}

// Unticks everything, then ticks and locks the four that are always asked for. Whether the other
// boxes are enabled is not changed here, so a caller that wants them open must do that itself.
// Accepted is not among the document boxes and keeps its state.
void ClaimNotificationScreen::defaultBoxes()
{
    for (ui::CheckBox* box : documentBoxes())
        box->setChecked(false);
    for (ui::CheckBox* box : alwaysAsked()) {
        box->setChecked(true);
        box->setEnabled(false);
    }
}

// Works in two parts: the common fields are emptied for everybody, while showing the form and
// building the deceased list need the right to submit. currnoti is left to the caller.
void ClaimNotificationScreen::emptyForNew()
{
    // Edit636 and its copy Edit638 are emptied together, so that they do not count as a changed
    // authorisation number.
    for (ui::Edit* e : {&BClaimNr, &Reporting, &Claimant, &Edit636, &Edit638, &Edit233, &Edit234})
        e->setText(QString());
    for (ui::ComboBox* c : {&Cause, &DecName, &ClaimType})
        c->setText(QString());
    DeathNote.setText(QString());
    DateDeath.setDate(m_form.desktop().clock().now().date());
    defaultBoxes();
    Edit636.show();
    Label2218.hide();
    // The box keeps its tick: only an operator who accepts changes it.
    Accepted.setEnabled(granted(AcceptClaimNote));
    if (granted(SubmitClaimNote)) {
        ClaimNot.show();
        Branch.setWidth(BranchListWidth);
        ClaimNot.bringToFront();
        for (ui::Edit* e : {&Edit826, &Edit827, &Edit843, &Edit844})
            e->setText(QString());
        for (ui::ComboBox* c : {&ComboBox429, &ComboBox430, &ComboBox431})
            c->setText(QString());
        // Labels and edit boxes are different types, so the element type has to be written out for
        // the list to be accepted.
        for (ui::Control* c : std::initializer_list<ui::Control*>{&Label3039, &Edit843, &Label3041, &Edit844})
            c->hide();
        // The deceased list is read from the member screen's dependants grid, so the dependants
        // have to be loaded before it is built.
        if (!m_form.member.CDepen)
            m_members.DepentClick();
        candidates = DeceasedCandidates(m_members.Ini.text(), m_members.Sur.text(), m_members.Depen);
        QStringList entries;
        for (const DeceasedCandidate& c : candidates)
            entries << c.text;
        DecName.setItems(entries);
        // This is the date of the member on screen; ShowNotification replaces it with that of the
        // notification's own member.
        DPaidTo.setDate(m_members.PaidTo.date());
    }
    fillBranches();
}

// Fills the form from a stored row and makes that row the target of the next save. It neither
// brings the form to the front nor decides whether Save and Accepted are enabled; the callers do
// that, as it depends on how the notification was reached.
void ClaimNotificationScreen::ShowNotification(const NotificationRow& row)
{
    currnoti = QString::number(row.tranid);
    BClaimNr.setText(row.branchClaim);
    DecName.setText(row.deceased);
    Cause.setText(row.causeDeath);
    // The picker gets the zero date for a missing one. bindSaved recognises it and stores NULL
    // again, so loading and saving does not invent a day of death.
    DateDeath.setDate(row.dateDeath.isValid() ? row.dateDeath : data::Field::zeroDate());
    Reporting.setText(row.personReport);
    Claimant.setText(row.claimant);
    DeathNote.setText(row.notes);
    Edit233.setText(row.telrep);
    Edit234.setText(row.telclaim);
    // The position advances with the box, relying on the order of documentBoxes. Documents that
    // the last save counted as handed in come back ticked: on a "Funeral" claim the BI box is
    // ticked even if nobody ticked it.
    int position = FirstDocumentPosition;
    for (ui::CheckBox* box : documentBoxes())
        box->setChecked(CheckListTicked(row.checkList, position++));
    // Both boxes get the stored number, so they differ later only if the number on the form was
    // changed.
    Edit636.setText(row.authnr);
    Edit638.setText(row.authnr);
    Label2218.setCaption(QStringLiteral("Auth : ") + row.authby);
    // The identity number's pair follows its answer as the name's does,
    // so that a stored correction is seen.
    ComboBox429.setText(row.rel1);
    ComboBox430.setText(answerOrYes(row.namecorr));
    ComboBox431.setText(answerOrYes(row.idcorr));
    Edit843.setText(row.corrname);
    Edit844.setText(row.corrid);
    showCorrection(Label3039, Edit843, ComboBox430.text());
    showCorrection(Label3041, Edit844, ComboBox431.text());
    Edit826.setText(row.id1);
    Edit827.setText(row.id2);
    ClaimType.setText(row.claimtype);
    Edit636.show();
    Label2218.show();
    Branch.setText(row.branch);
    // Just "0" means open, in step with the condition in ListedNotifications; any other stored
    // value shows the tick.
    Accepted.setChecked(row.accepted != QLatin1String("0"));
    // The paid-until date of the notification's own member, who need not be the one on screen.
    data::Query q(m_form.db(), QStringLiteral("SELECT bettot FROM lededata WHERE lidno = :lidno ORDER BY tranid LIMIT 1"));
    q.bind("lidno", row.lidno);
    q.open();
    // A member without a row, or with an empty date in it, ends up with the zero date in place of
    // the previous notification's.
    const QDate paidTo = q.eof() ? QDate() : dateOrNone(q.field("bettot"));
    DPaidTo.setDate(paidTo.isValid() ? paidTo : data::Field::zeroDate());
}

// Setting currnoti to "0" is what makes the next save insert. ComboBox260 is not cleared, so the
// operator can still go back to one of the member's recent notifications.
void ClaimNotificationScreen::Button574Click()
{
    touch();
    currnoti = QStringLiteral("0");
    emptyForNew();
}

// A still-born child has no name or identity number on the policy, so both questions are answered
// "No" and corrections are proposed from the surname and today's date.
void ClaimNotificationScreen::DecNameChange()
{
    // Runs while the operator types: the idle counter is left alone.
    if (DecName.text().left(9) == QLatin1String("Stillborn")) {
        ComboBox430.setText(QStringLiteral("No"));
        ComboBox431.setText(QStringLiteral("No"));
        Edit843.setText(QStringLiteral("Baby ") + m_members.Sur.text());
        const QDate today = m_form.desktop().clock().now().date();
        // Builds year, month and day with two digits each, padded with zeros: 7 April 2031 gives
        // "310407".
        Edit844.setText(QStringLiteral("%1%2%3")
                            .arg(today.year() - 2000, 2, 10, QLatin1Char('0'))
                            .arg(today.month(), 2, 10, QLatin1Char('0'))
                            .arg(today.day(), 2, 10, QLatin1Char('0')));
        // Shown directly, so the corrections appear whether or not setting the answers above runs
        // their change handlers.
        for (ui::Control* c : std::initializer_list<ui::Control*>{&Label3039, &Edit843, &Label3041, &Edit844})
            c->show();
    } else {
        ComboBox430.setText(QString());
        ComboBox431.setText(QString());
    }
}

// The police declaration can be ticked unless the cause is natural, where the checklist counts it
// as handed in anyway. An empty or unknown cause leaves it enabled.
void ClaimNotificationScreen::CauseChange()
{
    touch();
    DecPol.setEnabled(Cause.text() != QLatin1String("Natural Causes"));
    MedRep.setEnabled(false);
}

// Every change of type starts the boxes afresh through defaultBoxes, so ticks made before it are
// lost. The type should therefore be chosen before the documents are ticked.
void ClaimNotificationScreen::ClaimTypeChange()
{
    touch();
    // Copied once into a local array, as the search below needs its begin and end to come from the
    // same object.
    const auto asked = alwaysAsked();
    const auto enableOthers = [&] {
        for (ui::CheckBox* box : documentBoxes())
            if (std::find(asked.begin(), asked.end(), box) == asked.end())
                box->setEnabled(true);
    };
    Edit636.show();
    if (ClaimType.text() == QLatin1String("Cash")) {
        // The number can be entered only by an operator with the right to authorise cash claims;
        // for others it stays visible but locked.
        Edit636.setEnabled(granted(AuthCashClaim));
        Label2218.show();
        defaultBoxes();
        // An authorised cash claim may be given every document; until then
        // the boxes keep what they were.
        if (Edit636.text().size() >= 3)
            enableOthers();
    } else {
        // A claim that is not "Cash" needs no authorisation, so its boxes are opened at once. An
        // empty type is treated the same way, but the save refuses it.
        Label2218.hide();
        defaultBoxes();
        enableOthers();
    }
}

// The pair appears for exactly "No". The empty answer that a new form starts with keeps it hidden.
void ClaimNotificationScreen::ComboBox430Change()
{
    const bool shown = ComboBox430.text() == QLatin1String("No");
    Label3039.setVisible(shown);
    Edit843.setVisible(shown);
}

void ClaimNotificationScreen::ComboBox431Change()
{
    const bool shown = ComboBox431.text() == QLatin1String("No");
    Label3041.setVisible(shown);
    Edit844.setVisible(shown);
}

// Looks among the notifications of the member on screen, by name and without the limit to recent
// ones; the oldest that names this person wins. Text that matches none leaves the form and
// currnoti untouched.
void ClaimNotificationScreen::ComboBox260Change()
{
    touch();
    const std::optional<NotificationRow> row =
        FirstNotificationOf(m_form.db(), m_form.member.CurrentMem, ComboBox260.text());
    if (!row)
        return;
    ShowNotification(*row);
    const bool accepts = granted(AcceptClaimNote);
    Accepted.setEnabled(accepts);
    // A notification fetched this way is an existing one, and from here just an operator who
    // accepts may save it again.
    SaveNot.setEnabled(accepts);
}

// Only hides the form. Its entries and currnoti stay until the next opening, loading or "New".
void ClaimNotificationScreen::CloseNotClick()
{
    touch();
    ClaimNot.hide();
}

// Collects the ticks in the order of documentBoxes, which NotificationCheckList expects. The
// exemptions depend on the type and cause now on the form, so the string must be built at the
// moment of saving.
QString ClaimNotificationScreen::checkList()
{
    std::array<bool, DocumentCount> ticked{};
    const auto boxes = documentBoxes();
    for (std::size_t i = 0; i < boxes.size(); ++i)
        ticked[i] = boxes[i]->checked();
    return NotificationCheckList(ticked, ClaimType.text(), Cause.text());
}

// Leaves out the checklist and the accepted mark, which SaveNotClick adds. `lidno` is the member
// on screen, who can be another than the one of a notification opened from the list. That does no
// harm on an update, which does not write the member.
NotificationRow ClaimNotificationScreen::entered() const
{
    NotificationRow n;
    n.branchClaim = BClaimNr.text();
    n.dateDeath = DateDeath.date();
    n.lidno = m_form.member.CurrentMem;
    n.deceased = DecName.text();
    n.causeDeath = Cause.text();
    n.relation = QStringLiteral("0");
    n.notes = DeathNote.text();
    n.personReport = Reporting.text();
    n.claimant = Claimant.text();
    n.user = m_form.login.UserName;
    n.branch = Branch.text();
    n.telrep = Edit233.text();
    n.telclaim = Edit234.text();
    n.claimtype = ClaimType.text();
    n.namecorr = ComboBox430.text();
    n.idcorr = ComboBox431.text();
    n.corrname = Edit843.text();
    n.corrid = Edit844.text();
    n.id1 = Edit826.text();
    n.id2 = Edit827.text();
    n.rel1 = ComboBox429.text();
    n.authnr = Edit636.text();
    return n;
}

// The right to submit is tested again here, apart from whether the button is enabled. With a
// message nothing is stored, and the form stays as it is for correction.
void ClaimNotificationScreen::SaveNotClick()
{
    touch();
    if (!granted(SubmitClaimNote))
        return;
    ErrorMess.setCaption(QString());
    const QString message =
        NotificationCheckMessage({BClaimNr.text(), Branch.text(), DecName.text(), Cause.text(), ClaimType.text()});
    ErrorMess.setCaption(message);
    NotificationRow n = entered();
    n.checkList = checkList();
    n.accepted = QLatin1String(Accepted.checked() ? "1" : "0");
    if (!message.isEmpty())
        return;
    // With currnoti "0" a row is inserted; with "57" the row of that key is updated.
    if (currnoti == QLatin1String("0"))
        saveNew(std::move(n));
    else
        saveStored(std::move(n));
}

// Inserts first, because the reference number shown for signing is the new row's key. The form is
// then opened again on that row, which sets currnoti, so a further save updates it and does not
// insert a second one.
void ClaimNotificationScreen::saveNew(NotificationRow n)
{
    // The box is the accepting operator's: anyone else's new notification is open.
    if (!granted(AcceptClaimNote))
        n.accepted = QStringLiteral("0");
    // The key of this very row, whatever other notification has the same branch number.
    const qint64 key = InsertNotification(m_form.db(), n);
    // The pad's page reads the form as saved.
    m_form.navigation->signClaimNotification(SaveNot,
                                             QStringLiteral("Your Reference Number : ") + QString::number(key));
    // What the pad's completion reads later is this notification.
    reopenHolding(key);
    // Hidden once the notification is held. If the list is visible, opening again refreshes it and
    // brings the form back with the same notification. Otherwise the form stays out of sight but
    // keeps its contents.
    ClaimNot.hide();
    if (m_list->claimnotif.visible())
        reopenHolding(key);
}

// Reads the row before updating it, because the accepted mark and the member may have to come from
// what was stored. If the row no longer exists, the mark falls back to "0", the member to the one
// on screen, and the update changes nothing.
void ClaimNotificationScreen::saveStored(NotificationRow n)
{
    const qint64 key = currnoti.toLongLong();
    const std::optional<NotificationRow> stored = ReadNotification(m_form.db(), key);
    // Only an operator who accepts may change the tick; a box left ticked by
    // an earlier load changes nothing.
    if (!granted(AcceptClaimNote))
        n.accepted = stored ? stored->accepted : QStringLiteral("0");
    UpdateNotification(m_form.db(), key, n);
    // Only an operator who authorises cash claims gives the number.
    if (Edit636.text() != Edit638.text() && granted(AuthCashClaim))
        StampAuthorisation(m_form.db(), key, m_form.login.UserName, Edit636.text());
    // The receipt of this notification, of its own member, wherever it was opened from.
    if (!(Edit636.visible() && Edit636.text().isEmpty())) {
        // Reached when Edit636 is hidden or holds a number; a visible, empty one means no receipt.
        // The values come from the entries just saved, so the slip shows the new state.
        NotificationReceiptValues v;
        v.header = m_form.login.recHeader;
        v.deceased = n.deceased;
        v.cashier = m_form.login.UserName;
        v.reference = QString::number(key);
        v.policyNr = stored ? stored->lidno : n.lidno;
        v.dateDeath = n.dateDeath;
        v.claimType = n.claimtype;
        v.reporting = n.personReport;
        v.claimant = n.claimant;
        v.checkList = n.checkList;
        v.printedAt = m_form.desktop().clock().now();
        PrintNotificationReceipt(*m_form.printers, v, m_form.login.recSpacing(),
                                 receipts::ReadSlipLogo(m_form.paths()));
    }
    ClaimNot.hide();
    // Opening again refills the list with the notifications still open, so one that was just
    // accepted drops out. Unlike saveNew, nothing afterwards needs this key, so the form may
    // settle on another notification.
    if (m_list->claimnotif.visible())
        ClaimNotification1Click();
}

// ClaimNotification1Click loads the oldest recent notification, which need not be the wanted one.
// If 40 and 57 are both recent and 57 was just saved, the opening holds 40 and the code below
// replaces it with 57. When the opening already holds the key, nothing more is read.
void ClaimNotificationScreen::reopenHolding(qint64 key)
{
    ClaimNotification1Click();
    if (currnoti == QString::number(key))
        return;
    if (const std::optional<NotificationRow> row = ReadNotification(m_form.db(), key)) {
        ShowNotification(*row);
        // The opening put the oldest notification's name in this box, so it is set to match the
        // one now on the form.
        ComboBox260.setText(row->deceased);
    }
}

} // namespace claims
