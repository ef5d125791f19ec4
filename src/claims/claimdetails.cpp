/*
 * Takes a claim through the member screen, from choosing the deceased to the recorded row and its
 * effect on the member. selClaim() lists the candidates, Goselect() prepares the panel for the
 * chosen one as a new claim, and openStored() fills the same panel from a recorded claim.
 * ClaimSaveClick() branches on NewClaimed to recordNew() or updateStored(), which work from what
 * values() reads off the panel and may call applyDeath(). NewClaimed, StoredClaimKey, ClaimFrom
 * and ClaimR carry the panel's state between these calls, so they must agree with what the panel
 * shows. A completed save reloads the member on screen.
 */
#include "claims/claimdetails.h"

#include "app/rights.h"
#include "data/auditrow.h"
#include "data/branchcounter.h"
#include "data/query.h"
#include "members/memberrecords.h"
#include "members/memberscreen.h"
#include "platform/editionsettings.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/layout.h"

namespace claims {

namespace {

// Rights of the claim details.
constexpr int UpdateClaims = 7, ClaimComments = 34, BeneficiaryName = 35;

const QString Other = QStringLiteral("Other");
// One constant serves the status list, ClaimStatusChange() and openStored(), so the text offered
// and the text compared cannot drift apart.
const QString Waiting = QStringLiteral("Waiting");

// ClaimGrid: claim number, claim date, initials, surname, death date, status, and the hidden id.
constexpr int ClaimGridColumns = 7, ClaimGridId = 6;

// Counts an empty text and exactly one space as blank. The text is not trimmed, so two spaces pass
// as filled in.
bool blank(const QString& text)
{
    return text.isEmpty() || text == QLatin1String(" ");
}

} // namespace

// C++ initialises members in declaration order, not in the order of this list. The two references
// and each panel must therefore stay declared before the controls built on them, as SelectClaim is
// before DecChoice and ClaimFin before claimpaid. The caption member is declared last, yet it is
// ready for place() because the body runs after all members exist.
ClaimDetails::ClaimDetails(shell::TForm1& form, members::MemberScreen& members)
    : m_form(form)
    , m_members(members)
    , SelectClaim(m_members.Members, QStringLiteral("SelectClaim"))
    , DecChoice(SelectClaim, QStringLiteral("DecChoice"))
    , StartClaim(SelectClaim, QStringLiteral("StartClaim"))
    , Button17(SelectClaim, QStringLiteral("Button17"))
    , ComboBox193(m_members.ClaimDet, QStringLiteral("ComboBox193"))
    , ClPolType(m_members.ClaimDet, QStringLiteral("ClPolType"))
    , ClaimNr(m_members.ClaimDet, QStringLiteral("ClaimNr"))
    , ClaimDate(m_members.ClaimDet, QStringLiteral("ClaimDate"))
    , ClaimAmount(m_members.ClaimDet, QStringLiteral("ClaimAmount"))
    , ClGrocery(m_members.ClaimDet, QStringLiteral("ClGrocery"))
    , PayTipe(m_members.ClaimDet, QStringLiteral("PayTipe"))
    , FunAmount(m_members.ClaimDet, QStringLiteral("FunAmount"))
    , DecAge(m_members.ClaimDet, QStringLiteral("DecAge"))
    , DecIni(m_members.ClaimDet, QStringLiteral("DecIni"))
    , DecSur(m_members.ClaimDet, QStringLiteral("DecSur"))
    , DecID(m_members.ClaimDet, QStringLiteral("DecID"))
    , ClaimRelate(m_members.ClaimDet, QStringLiteral("ClaimRelate"))
    , CauseDeath2(m_members.ClaimDet, QStringLiteral("CauseDeath2"))
    , CauseDeath(m_members.ClaimDet, QStringLiteral("CauseDeath"))
    , ClDeathDate(m_members.ClaimDet, QStringLiteral("ClDeathDate"))
    , BenefName(m_members.ClaimDet, QStringLiteral("BenefName"))
    , BenefId(m_members.ClaimDet, QStringLiteral("BenefId"))
    , ClaimName(m_members.ClaimDet, QStringLiteral("ClaimName"))
    , ClaimId(m_members.ClaimDet, QStringLiteral("ClaimId"))
    , ClaimRel(m_members.ClaimDet, QStringLiteral("ClaimRel"))
    , Edit208(m_members.ClaimDet, QStringLiteral("Edit208"))
    , ClaimAdd1(m_members.ClaimDet, QStringLiteral("ClaimAdd1"))
    , ClaimAdd2(m_members.ClaimDet, QStringLiteral("ClaimAdd2"))
    , ClaimAdd3(m_members.ClaimDet, QStringLiteral("ClaimAdd3"))
    , ClBank(m_members.ClaimDet, QStringLiteral("ClBank"))
    , ClBranchNr(m_members.ClaimDet, QStringLiteral("ClBranchNr"))
    , ClAccTipe(m_members.ClaimDet, QStringLiteral("ClAccTipe"))
    , ClAccHolder(m_members.ClaimDet, QStringLiteral("ClAccHolder"))
    , ClAccountNr(m_members.ClaimDet, QStringLiteral("ClAccountNr"))
    , PolDur(m_members.ClaimDet, QStringLiteral("PolDur"))
    , ClStatus(m_members.ClaimDet, QStringLiteral("ClStatus"))
    , ClStatusDate(m_members.ClaimDet, QStringLiteral("ClStatusDate"))
    , ApprovalDate(m_members.ClaimDet, QStringLiteral("ApprovalDate"))
    , EffectiveDate(m_members.ClaimDet, QStringLiteral("EffectiveDate"))
    , ClaimStatus(m_members.ClaimDet, QStringLiteral("ClaimStatus"))
    , ClaimStat2(m_members.ClaimDet, QStringLiteral("ClaimStat2"))
    , ClaimApp(m_members.ClaimDet, QStringLiteral("ClaimApp"))
    , ClaimSettled(m_members.ClaimDet, QStringLiteral("ClaimSettled"))
    , StoneIrLabel(m_members.ClaimDet, QStringLiteral("StoneIrLabel"))
    , StoneIr(m_members.ClaimDet, QStringLiteral("StoneIr"))
    , ClaimNotes(m_members.ClaimDet, QStringLiteral("ClaimNotes"))
    , DecKind(m_members.ClaimDet, QStringLiteral("DecKind"))
    , Button363(m_members.ClaimDet, QStringLiteral("Button363"))
    , ClaimCancel(m_members.ClaimDet, QStringLiteral("ClaimCancel"))
    , ClaimFin(m_members.Members, QStringLiteral("ClaimFin"))
    , claimpaid(ClaimFin, QStringLiteral("claimpaid"))
    , PaidLabel(ClaimFin, QStringLiteral("PaidLabel"))
    , CheckBox467(ClaimFin, QStringLiteral("CheckBox467"))
    , GrocPaidLabel(ClaimFin, QStringLiteral("GrocPaidLabel"))
    , Button364(ClaimFin, QStringLiteral("Button364"))
{
    // A death has been: its day is not after today.
    ClDeathDate.setSpan(ui::DateTimePicker::Span::UpToToday);
    const auto list = [](ui::ComboBox& box, QStringList items) {
        box.setStyle(ui::ComboBox::Style::DropDownList);
        box.setItems(items);
    };
    // Starts empty because selClaim() fills it anew from the member on screen each time it opens
    // the choice.
    list(DecChoice, {});
    list(ComboBox193, {QStringLiteral("None"), QStringLiteral("ST003"), QStringLiteral("ST046")});
    // The order matters: openStored() uses the stored cashfuneral as the index here, 0 for Cash
    // and 1 for Funeral, and values() turns the text back into the same numbers.
    list(PayTipe, {QStringLiteral("Cash"), QStringLiteral("Funeral")});
    // Goselect() sets the relationship from these same constants and applyDeath() compares the
    // text with MainMember to pick whose death is applied, so list and logic must share them.
    list(ClaimRelate, {QString::fromLatin1(Dependant), QString::fromLatin1(MainMember), QString::fromLatin1(StillBorn)});
    list(CauseDeath2, {QStringLiteral("Natural"), QStringLiteral("UnNatural")});
    list(ClaimStatus, {QStringLiteral("Accepted"), Waiting, QStringLiteral("Completed"), QStringLiteral("InValid")});
    list(ClaimStat2, {QStringLiteral("File Closed"), QStringLiteral("Waiting Documents")});

    // The longest text each column of the register holds: what is typed fits the row.
    const std::pair<ui::Edit*, int> lengths[] = {
        {&ClaimAmount, 20}, {&ClGrocery, 20}, {&FunAmount, 20}, {&DecIni, 100}, {&DecSur, 100}, {&DecID, 20},
        {&CauseDeath, 255}, {&BenefName, 100}, {&BenefId, 20}, {&ClaimName, 100}, {&ClaimId, 20}, {&ClaimRel, 60},
        {&Edit208, 30}, {&ClaimAdd1, 100}, {&ClaimAdd2, 100}, {&ClaimAdd3, 100}, {&ClBank, 100},
        {&ClBranchNr, 20}, {&ClAccTipe, 30}, {&ClAccHolder, 100}, {&ClAccountNr, 40}, {&StoneIr, 60}};
    for (const auto& [edit, length] : lengths)
        edit->setMaxLength(length);
    // The number is not typed: Goselect() puts a placeholder here and recordNew() replaces it with
    // the one taken from the branch counter.
    ClaimNr.setEnabled(false);
    PolDur.setEnabled(false);
    for (ui::Edit* e : {&ClPolType, &DecAge, &ClStatus, &ClStatusDate})
        e->setReadOnly(true);

    // Positions and captions come first, then the parts that start out of sight are hidden until a
    // handler shows them.
    place();
    for (ui::Control* c : std::initializer_list<ui::Control*>{&SelectClaim, &ClaimFin, &ClaimStat2, &StoneIr,
                                                              &StoneIrLabel, &DecKind})
        c->hide();

    // NewClaim and ClaimSave are buttons of the member screen, but their work is done here. The
    // handlers capture this object, so it must live as long as those buttons can be clicked.
    m_members.NewClaim.onClick = [this] { selClaim(); };
    StartClaim.onClick = [this] { Goselect(); };
    Button17.onClick = [this] { Button17Click(); };
    m_members.ClaimSave.onClick = [this] { ClaimSaveClick(); };
    ClaimCancel.onClick = [this] { ClaimCancelClick(); };
    ClaimStatus.onChange = [this] { ClaimStatusChange(); };
}

ClaimDetails::~ClaimDetails() = default;

// Lays out the three panels on a grid of numbered rows. Positions follow from the constants below,
// so moving a field means changing its row or column rather than pixel values.
void ClaimDetails::place()
{
    using namespace ui::layout;
    // Column is the full width of a caption, its gap and its box: 96 + 4 + 150 = 250. The
    // headings, the notes and the button row use it to line up with the fields.
    constexpr int Pitch = RowHeight + 2, CaptionWidth = 96, BoxWidth = 150, Column = CaptionWidth + 4 + BoxWidth;
    const auto row = [](int r) { return Margin + r * Pitch; };
    // The caption is made on the box's own parent, so the same helper works for whichever panel
    // the box lies on. A null text makes no caption, for check boxes that carry their own and for
    // the second status under the first.
    const auto field = [&](ui::Control* box, const char* text, int x, int r) {
        ui::Label* label = text ? &caption(*box->parent(), text) : nullptr;
        fields({{label, box}}, x, row(r), CaptionWidth, BoxWidth);
    };
    const auto heading = [&](ui::Control& parent, const char* text, int x, int r) {
        ui::Label& h = caption(parent, text);
        h.setBold(true);
        h.setBounds(x, row(r), Column, RowHeight);
    };

    // "Select Deceased" over the Claims tab's list: the choice above the panel's
    // caption (drawn in its middle), the buttons below it.
    SelectClaim.setCaption(QStringLiteral("Select Deceased"));
    SelectClaim.setBounds(203, 250, 380, 140);
    caption(SelectClaim, "Deceased").setBounds(Margin + 4, Margin, 200, RowHeight);
    DecChoice.setBounds(Margin + 4, Margin + Pitch, 356, RowHeight);
    StartClaim.setCaption(QStringLiteral("Start Claim"));
    Button17.setCaption(QStringLiteral("Cancel"));
    buttonRow({&StartClaim, &Button17}, 105, 100, 80);

    // "Claim Details" over the whole member screen in three columns: the
    // claim, the deceased and the claimer, the beneficiary and the payment.
    // The panel's caption is drawn in its middle, which the middle column
    // leaves free.
    ui::Panel& det = m_members.ClaimDet;
    det.setCaption(QStringLiteral("Claim Details"));
    det.setBounds(2, 2, 783, 491);
    // Each column starts 258 after the one before it, its width of 250 plus a gap of 8.
    constexpr int A = Margin, B = Margin + Column + 8, C = Margin + 2 * (Column + 8);
    field(&ClaimNr, "Claim Nr", A, 0);
    field(&ClaimDate, "Claim Date", A, 1);
    field(&PayTipe, "Claim Tipe", A, 2);
    field(&ClaimAmount, "Claim Amount", A, 3);
    field(&FunAmount, "Funeral Amount", A, 4);
    field(&ClGrocery, "Grocery", A, 5);
    field(&ComboBox193, "TombStone Nr", A, 6);
    StoneIrLabel.setCaption(QStringLiteral("TombStone ir"));
    // Uses the member label instead of field(), because the caption has to be hidden together with
    // its box and field() keeps no handle on the one it makes.
    fields({{&StoneIrLabel, &StoneIr}}, A, row(7), CaptionWidth, BoxWidth);
    field(&ClPolType, "Policy Type", A, 8);
    field(&PolDur, "Policy Duration", A, 9);
    field(&ClStatus, "Status", A, 10);
    field(&ClStatusDate, "Status Date", A, 11);
    field(&ApprovalDate, "Approval Date", A, 12);
    field(&EffectiveDate, "Effective Date", A, 13);
    field(&ClaimStatus, "Claim Status", A, 14);
    field(&ClaimStat2, nullptr, A, 15);
    ClaimApp.setCaption(QStringLiteral("Approved"));
    ClaimSettled.setCaption(QStringLiteral("Claim Settled"));
    field(&ClaimApp, nullptr, A, 16);
    field(&ClaimSettled, nullptr, A, 17);

    heading(det, "Deceased", B, 0);
    field(&DecIni, "Initials", B, 1);
    field(&DecSur, "SurName", B, 2);
    field(&DecID, "ID Nr", B, 3);
    field(&DecAge, "Deceased Age", B, 4);
    field(&ClaimRelate, "Relationship", B, 5);
    field(&ClDeathDate, "Death Date", B, 6);
    field(&CauseDeath2, "Cause Of Death", B, 7);
    CauseDeath.setBounds(B, row(8), Column, RowHeight);
    DecKind.setBounds(B, row(9), 60, RowHeight);
    heading(det, "Claimer", B, 11);
    field(&ClaimName, "Name", B, 12);
    field(&ClaimId, "ID Nr", B, 13);
    field(&ClaimRel, "Relation", B, 14);
    field(&Edit208, "Cell nr", B, 15);
    field(&ClaimAdd1, "Address 1", B, 16);
    field(&ClaimAdd2, "Address 2", B, 17);
    field(&ClaimAdd3, "Address 3", B, 18);

    heading(det, "Beneficiary", C, 0);
    field(&BenefName, "Name", C, 1);
    field(&BenefId, "ID Nr", C, 2);
    field(&ClBank, "Bank Name", C, 3);
    field(&ClBranchNr, "Branch Nr", C, 4);
    field(&ClAccTipe, "Account Tipe", C, 5);
    field(&ClAccHolder, "Account Name", C, 6);
    field(&ClAccountNr, "Account Nr", C, 7);
    // The height runs from the top of row 8 to the bottom of row 18, so the notes end level with
    // the last address line in the middle column.
    ClaimNotes.setBounds(C, row(8), Column, row(18) + RowHeight - row(8));
    Button363.setCaption(QStringLiteral("Finance"));
    m_members.ClaimSave.setCaption(QStringLiteral("Save"));
    ClaimCancel.setCaption(QStringLiteral("Cancel"));
    // The buttons end where the column ends.
    constexpr int ButtonWidth = 80, ButtonGap = (Column - 3 * ButtonWidth) / 2;
    // With a column of 250 and three buttons of 80, the gap is (250 - 240) / 2 = 5. The buttons
    // start at C, C + 85 and C + 170, and the last ends at C + 250.
    int left = C;
    for (ui::Button* b : {&Button363, &m_members.ClaimSave, &ClaimCancel}) {
        b->setBounds(left, row(19) + 4, ButtonWidth, ButtonHeight);
        left += ButtonWidth + ButtonGap;
    }

    // "Claim Finance Details": a mark and who made it on each line.
    ClaimFin.setCaption(QStringLiteral("Claim Finance Details"));
    ClaimFin.setBounds(213, 160, 360, 150);
    claimpaid.setCaption(QStringLiteral("Claim Paid"));
    CheckBox467.setCaption(QStringLiteral("Grocery Paid"));
    claimpaid.setBounds(Margin + 4, Margin, 120, RowHeight);
    PaidLabel.setBounds(140, Margin, 208, RowHeight);
    CheckBox467.setBounds(Margin + 4, Margin + Pitch, 120, RowHeight);
    GrocPaidLabel.setBounds(140, Margin + Pitch, 208, RowHeight);
    Button364.setCaption(QStringLiteral("Close"));
    buttonRow({&Button364}, 142, 112, 80);
}

// Sets the login's Nowlogged back to 0. The click and change handlers and openStored() call it
// first, before any early return.
void ClaimDetails::touch()
{
    m_form.login.Nowlogged = 0;
}

// The row names the user, the machine value of the login and CurrentMem, the member on screen at
// the moment of the call, which need not be the member a stored claim belongs to.
void ClaimDetails::audit(const QString& description)
{
    data::WriteAuditRow(m_form.db(), {m_form.login.UserName, m_form.login.mymac, m_form.member.CurrentMem},
                        description);
}

// Takes the day from the desktop's clock, so the new claim's dates, its policy duration and the ID
// check share one source of time.
QDate ClaimDetails::today() const
{
    return m_form.desktop().clock().now().date();
}

// The decision is made by ClaimFinanceAllowed() from the login and the operator list in the
// settings. It is repeated each time the panel is opened, so a different login takes effect at the
// next opening.
void ClaimDetails::enableFinance()
{
    const shell::LoginState& login = m_form.login;
    Button363.setEnabled(ClaimFinanceAllowed(login.UserBranch, login.UserName,
                                             m_form.settings().list(platform::EditionKey::ClaimFinanceOperators)));
}

// Sets both fields in either direction, so a field locked under one login opens again under
// another that has the right.
void ClaimDetails::applyEditRights()
{
    const QString& rights = m_form.login.SecureString;
    ClaimNotes.setReadOnly(!shell::SecurePosition(rights, ClaimComments));
    BenefName.setReadOnly(!shell::SecurePosition(rights, BeneficiaryName));
}

// Builds the drop-down list and m_candidates side by side: the index in DecChoice is also the
// index in m_candidates. With two dependants that have initials, index 0 is the main member, 1 and
// 2 are the dependants and 3 is Other. Anything added to one list must be added to the other.
void ClaimDetails::selClaim()
{
    touch();
    members::MemberScreen& s = m_members;
    m_candidates.clear();
    QStringList items;
    SelectClaim.show();
    SelectClaim.bringToFront();
    items << QStringLiteral("Main Member , ") + s.Ini.text() + QLatin1Char(' ') + s.Sur.text();
    m_candidates.push_back({});
    // The dependants with initials, in the list's order.
    if (!m_form.member.CDepen)
        s.DepentClick();
    for (int r = 1; r < s.Depen.rowCount(); ++r) {
        // Cells are addressed column first, then row. Row 0 is left out by the loop, and a row
        // without initials is skipped in both lists, so grid rows and list indexes may differ.
        const QString initials = s.Depen.cell(0, r);
        if (initials.isEmpty())
            continue;
        items << s.Depen.cell(4, r) + QStringLiteral(" , ") + initials + QLatin1Char(' ') + s.Depen.cell(1, r);
        // Column 9 holds the dependant's key, which Goselect() uses to read the record, and column
        // 5 the age, which it copies into the panel as shown in the grid.
        m_candidates.push_back({s.Depen.cell(9, r).toLongLong(), s.Depen.cell(5, r)});
    }
    items << Other;
    // The empty last entry keeps the lists equally long and lets Goselect() recognise Other by
    // position instead of by text.
    m_candidates.push_back({});
    DecChoice.setItems(items);
    // Nothing is preselected, so a deceased is not taken over from an earlier choice.
    DecChoice.setItemIndex(-1);
}

void ClaimDetails::Button17Click()
{
    touch();
    SelectClaim.hide();
}

// Leaves the dates, the claim number, the policy type and the status date alone. Goselect() has
// filled some of these before calling it, so clearing them here would lose those values.
void ClaimDetails::clearFields()
{
    for (ui::Edit* e : {&ClaimAmount, &ClGrocery, &FunAmount, &DecAge, &DecIni, &DecSur, &DecID, &CauseDeath,
                        &BenefName, &BenefId, &ClaimName, &ClaimId, &ClaimRel, &Edit208, &ClaimAdd1, &ClaimAdd2,
                        &ClaimAdd3, &ClBank, &ClBranchNr, &ClAccTipe, &ClAccHolder, &ClAccountNr, &PolDur,
                        &ClStatus, &StoneIr})
        e->setText(QString());
    for (ui::ComboBox* c : {&PayTipe, &ClaimRelate, &ClaimStatus, &ClaimStat2, &ComboBox193, &CauseDeath2})
        c->setItemIndex(-1);
    for (ui::CheckBox* c : {&ClaimApp, &ClaimSettled, &claimpaid, &CheckBox467})
        c->setChecked(false);
    ClaimNotes.clear();
    DecKind.setCaption(QString());
}

// Prepares the panel in a fixed order: copy the member's values and today's date, mark the claim
// as new, clear the fields, then fill in the deceased. The clearing must come before the filling,
// or it would wipe what the chosen candidate supplies.
void ClaimDetails::Goselect()
{
    touch();
    members::MemberScreen& s = m_members;
    const QDate now = today();
    ClStatusDate.setText(members::dateText(s.StatusDay.date()));
    ClPolType.setText(s.PolType.text());
    SelectClaim.hide();
    for (ui::DateTimePicker* d : {&ClDeathDate, &ClaimDate, &ApprovalDate, &EffectiveDate})
        d->setDate(now);
    s.ClaimDet.show();
    s.ClaimDet.bringToFront();
    // Directs the next save to recordNew(). The key is zeroed as well, so the panel no longer
    // points at a claim opened earlier.
    NewClaimed = true;
    StoredClaimKey = 0;
    enableFinance();
    clearFields();
    // Stands in until the real number is taken on saving, so a new claim that is cancelled uses up
    // no number. It also lets the number pass the blank check in recordable().
    ClaimNr.setText(QString::fromLatin1(AutoAllocate));
    ClaimStat2.hide();
    StoneIr.hide();
    StoneIrLabel.hide();
    applyEditRights();
    const int chosen = DecChoice.itemIndex();
    // Index of Other. With no candidates this is -1, the same as an unset choice, which is why the
    // last branch below also asks for chosen > 0.
    const int last = int(m_candidates.size()) - 1;
    if (chosen == 0) {
        DecIni.setText(s.Ini.text());
        DecSur.setText(s.Sur.text());
        DecID.setText(s.Id.text());
        ClaimRelate.setText(QString::fromLatin1(MainMember));
        DecKind.setCaption(QStringLiteral("0"));
        ClStatus.setText(s.Status.text());
        DecAge.setText(s.MemAge.text());
    } else if (chosen > 0 && chosen < last) {
        const Candidate& c = m_candidates[size_t(chosen)];
        // The name, ID and status are read from the dependant's record by key, while the age comes
        // from the candidate, as selClaim() took it from the grid.
        data::Query q(m_form.db(), QStringLiteral("SELECT ini, sur, idno, status FROM afhank WHERE tranid = :id"));
        q.bind("id", c.dependant);
        q.open();
        DecKind.setCaption(QString::number(c.dependant));
        DecIni.setText(q.field("ini").asString());
        DecSur.setText(q.field("sur").asString());
        DecID.setText(q.field("idno").asString());
        // Shows both statuses, the member's first and the dependant's after the comma.
        ClStatus.setText(s.Status.text() + QStringLiteral(" , ") + q.field("status").asString());
        DecAge.setText(c.age);
        ClaimRelate.setText(QString::fromLatin1(Dependant));
    } else if (chosen == last && chosen > 0) {
        ClaimRelate.setText(QString::fromLatin1(StillBorn));
        DecKind.setCaption(QStringLiteral("1"));
    }
    audit(QStringLiteral("New claim process started."));
    // Runs from the member's status date to today. It has to follow clearFields(), which empties
    // this field.
    PolDur.setText(PolicyDuration(s.StatusDay.date(), now));
}

// Reads the panel without changing it. The claim number, deceased age and deceased kind are not
// part of the result; the number is passed separately to InsertClaim().
ClaimValues ClaimDetails::values() const
{
    ClaimValues v;
    // None stands for no tombstone and is stored as an empty text; openStored() turns the empty
    // text back into None. The comparison ignores case.
    v.tombnr = ComboBox193.text().toUpper() == QLatin1String("NONE") ? QString() : ComboBox193.text();
    v.claimDate = ClaimDate.date();
    v.claimAmount = ClaimAmount.text();
    v.grocery = ClGrocery.text();
    v.funeralAmount = FunAmount.text();
    // Cash gives 0 and any other text 1, an empty choice included. recordable() stops a new claim
    // whose choice is empty.
    v.cashfuneral = PayTipe.text() == QLatin1String("Cash") ? 0 : 1;
    v.deceasedIni = DecIni.text();
    v.deceasedSur = DecSur.text();
    v.deceasedId = DecID.text();
    v.claimRelate = ClaimRelate.text();
    v.causeDeath = CauseDeath.text();
    v.causeDeath2 = CauseDeath2.text();
    v.dateOfDeath = ClDeathDate.date();
    v.benefName = BenefName.text();
    v.benefId = BenefId.text();
    v.claimSur = ClaimName.text();
    v.claimId = ClaimId.text();
    v.claimRel = ClaimRel.text();
    v.claimtel = Edit208.text();
    v.claimadd1 = ClaimAdd1.text();
    v.claimadd2 = ClaimAdd2.text();
    v.claimadd3 = ClaimAdd3.text();
    v.bank = ClBank.text();
    v.branchNr = ClBranchNr.text();
    v.accTipe = ClAccTipe.text();
    v.accHolder = ClAccHolder.text();
    v.accountNr = ClAccountNr.text();
    v.polduration = PolDur.text();
    v.appovaldate = ApprovalDate.date();
    v.effectiveDate = EffectiveDate.date();
    v.claimStatus = ClaimStatus.text();
    v.claimstat2 = ClaimStat2.text();
    v.claimApp = QLatin1String(ClaimApp.checked() ? "Y" : "N");
    v.claimSettled = ClaimSettled.checked() ? 1 : 0;
    v.stoneir = StoneIr.text();
    v.comments = ClaimNotes.text();
    v.paid = QLatin1String(claimpaid.checked() ? "Y" : "N");
    return v;
}

// Runs through all checks instead of stopping at the first failure. If both the ID and the
// tombstone text fail, the focus ends on the tombstone text, as it is set last. The final group of
// required fields fails without moving the focus.
bool ClaimDetails::recordable()
{
    bool ok = true;
    if (!ClaimIdAcceptable(DecID.text(), today())) {
        ok = false;
        DecID.setFocus();
    }
    // Required only while the field is visible, since a user could not fill in a hidden one.
    if (StoneIr.visible() && StoneIr.text().isEmpty()) {
        ok = false;
        StoneIr.setFocus();
    }
    if (PayTipe.text().isEmpty() || ComboBox193.text().isEmpty() || blank(DecIni.text()) || blank(DecSur.text())
        || blank(ClaimNr.text()) || ClaimStatus.text().isEmpty())
        ok = false;
    return ok;
}

// Without the right the click ends before anything is changed. Otherwise the amounts are completed
// first, so that values() picks up the zeros, and the claim is then inserted or updated. The audit
// row and the reload are reached only when that branch has not returned early.
void ClaimDetails::ClaimSaveClick()
{
    touch();
    if (!shell::SecurePosition(m_form.login.SecureString, UpdateClaims))
        return;
    // Empty amounts are stored, and shown, as "0".
    for (ui::Edit* amount : {&ClaimAmount, &FunAmount, &ClGrocery})
        if (amount->text().isEmpty())
            amount->setText(QStringLiteral("0"));
    // Evaluated for every claim; they hold back only a new one.
    const bool passed = recordable();
    if (NewClaimed) {
        if (!passed)
            return;
        recordNew(values());
    } else {
        // The stored row supplies the claim's own member and number, because a claim opened from
        // the claims list may be of someone other than the member on screen. It also gives the
        // effective date to compare with the panel.
        const std::optional<ClaimRow> stored = ReadClaim(m_form.db(), StoredClaimKey);
        if (!stored)
            return;
        updateStored(stored->lidno, stored->claimNr, stored->values.effectiveDate);
    }
    audit(QStringLiteral("Claim add / update complete."));
    // The member on screen is reloaded, whichever member the claim was of.
    shell::CurrentMember& cm = m_form.member;
    // Marks the dependants as not loaded, so the next selClaim() calls DepentClick() before
    // reading the grid, which matters after a death has been applied.
    cm.CDepen = false;
    const QString number = cm.CurrentMem;
    // When the search box already holds the number there is no new text to set, so its change
    // handler is called directly to get the reload.
    if (m_members.EditFind.text() != number)
        m_members.EditFind.setText(number);
    else
        m_members.EditFindChange();
}

// Takes the number, inserts the claim, shows it in the grid, switches the panel to the stored
// claim and applies the death last. The values were read before the number was known, which is
// harmless because they do not contain it.
void ClaimDetails::recordNew(const ClaimValues& v)
{
    data::Connection& db = m_form.db();
    const QString lidno = m_form.member.CurrentMem;
    // A branch without a counter ends the save here, before anything is written.
    const qint64 number = data::TakeBranchCounter(db, data::BranchCounter::nextclaim, m_form.login.UserBranch);
    ClaimNr.setText(QString::number(number));
    const qint64 tranid = InsertClaim(db, lidno, ClaimNr.text(), v, m_form.login.UserName);
    // The panel now holds the recorded claim: saving again updates it.
    m_members.ClaimDet.hide();
    ui::StringGrid& grid = m_members.ClaimGrid;
    // Looks for the first row from 1 on with an empty claim number. If rows 1 to 3 of a grid with
    // 4 rows are filled, the search stops at 4, one past the end, and showInClaimGrid() enlarges
    // the grid to 5 rows.
    int row = 1;
    while (row < grid.rowCount() && !grid.cell(0, row).isEmpty())
        ++row;
    showInClaimGrid(row, ClaimNr.text(), v, tranid);
    NewClaimed = false;
    // The claim now has a row in the member's own grid, so a later update must refresh that row,
    // just as if it had been opened from there.
    ClaimFrom = QStringLiteral("M");
    ClaimR = row;
    StoredClaimKey = tranid;
    cclaimnr = ClaimNr.text();
    applyDeath(lidno, true);
}

// Works on the claim's member, passed in as lidno, not on the member on screen. With an unchanged
// effective date the death is not applied again and only the claim row is updated.
void ClaimDetails::updateStored(const QString& lidno, const QString& claimNr, const QDate& storedEffective)
{
    // A changed effective date applies the death again, from the new date.
    if (EffectiveDate.date() != storedEffective)
        applyDeath(lidno, false);
    const ClaimValues v = values();
    UpdateClaim(m_form.db(), StoredClaimKey, v);
    // ClaimR is a row of the member's grid only for claims opened from it. For one from the claims
    // list the number belongs to another list, and writing here would overwrite an unrelated row.
    if (ClaimFrom == QLatin1String("M"))
        showInClaimGrid(ClaimR, claimNr, v, StoredClaimKey);
    m_members.ClaimDet.hide();
}

// Writes one claim into the member's grid, enlarging it where needed. The first six cells follow
// the column order given at ClaimGridColumns, and the key goes into the seventh.
void ClaimDetails::showInClaimGrid(int row, const QString& claimNr, const ClaimValues& v, qint64 tranid)
{
    ui::StringGrid& grid = m_members.ClaimGrid;
    // Row 0 and below are refused, as claims are kept from row 1 on.
    if (row < 1)
        return;
    if (grid.colCount() < ClaimGridColumns)
        grid.setColCount(ClaimGridColumns);
    // Rows count from 0, so writing row 4 needs a count of 5.
    if (row >= grid.rowCount())
        grid.setRowCount(row + 1);
    grid.setRowCells(row, {claimNr, members::dateText(v.claimDate), v.deceasedIni, v.deceasedSur,
                           members::dateText(v.dateOfDeath), v.claimStatus});
    grid.setCell(ClaimGridId, row, QString::number(tranid));
}

// Applies the death to the main member or to the dependants, never both from here. It reads the
// relationship, effective date and ID from the panel, so the panel must still hold the claim when
// this is called.
void ClaimDetails::applyDeath(const QString& lidno, bool newClaim)
{
    data::Connection& db = m_form.db();
    shell::CurrentMember& cm = m_form.member;
    const bool shown = !lidno.isEmpty() && lidno == cm.CurrentMem;
    // The death is dated by the effective date, not by the death date field. The policy row is
    // known only for the member on screen; for another member 0 is passed.
    const Death death{lidno, shown ? cm.rowId() : 0, EffectiveDate.date(), DecID.text(), m_form.login.UserName};
    // A stored claim of a member already Deceased marks dependants only.
    const bool mainMember = ClaimRelate.text() == QLatin1String(MainMember)
                            && (newClaim || PolicyStatus(db, lidno, death.policyRow) != QLatin1String("7"));
    if (!mainMember) {
        MarkDependantsDeceased(db, death);
        return;
    }
    ApplyMainMemberDeath(db, death);
    // The screen shows another member's policy if the claim is not of the current one, so its
    // status and date are changed only on a match.
    if (shown) {
        m_members.Status.setText(QStringLiteral("Deceased"));
        m_members.StatusDay.setDate(death.date);
    }
}

// Writes nothing to the claim. The audit text is the same whether the panel held a new or a stored
// claim.
void ClaimDetails::ClaimCancelClick()
{
    touch();
    m_members.ClaimDet.hide();
    audit(QStringLiteral("New claim process cancelled."));
}

// Only the visibility changes: values() reads the second status whether or not it is shown.
void ClaimDetails::ClaimStatusChange()
{
    touch();
    ClaimStat2.setVisible(ClaimStatus.text() == Waiting);
}

// Fills the panel from the stored row and sets the state that a later save depends on. The list
// origin and the new-claim mark are set before the read, while the row, key and number change only
// once the claim is found.
bool ClaimDetails::openStored(qint64 tranid, const QString& from, int row)
{
    touch();
    ClaimFrom = from;
    NewClaimed = false;
    applyEditRights();
    const std::optional<ClaimRow> r = ReadClaim(m_form.db(), tranid);
    if (!r)
        return false;
    ClaimR = row;
    StoredClaimKey = tranid;
    cclaimnr = r->claimNr;
    const ClaimValues& v = r->values;
    ComboBox193.setText(v.tombnr.isEmpty() ? QStringLiteral("None") : v.tombnr);
    ClaimNr.setText(r->claimNr);
    ClaimDate.setDate(v.claimDate);
    ClaimAmount.setText(v.claimAmount);
    ClGrocery.setText(v.grocery);
    // A stored value other than 0 or 1 has no entry in the list and leaves the choice empty.
    PayTipe.setItemIndex(v.cashfuneral == 0 || v.cashfuneral == 1 ? v.cashfuneral : -1);
    FunAmount.setText(v.funeralAmount);
    DecAge.setText(r->memage);
    DecIni.setText(v.deceasedIni);
    DecSur.setText(v.deceasedSur);
    DecID.setText(v.deceasedId);
    ClaimRelate.setText(v.claimRelate);
    CauseDeath2.setText(v.causeDeath2);
    CauseDeath.setText(v.causeDeath);
    ClDeathDate.setDate(v.dateOfDeath);
    BenefName.setText(v.benefName);
    BenefId.setText(v.benefId);
    ClaimName.setText(v.claimSur);
    ClaimId.setText(v.claimId);
    ClaimRel.setText(v.claimRel);
    Edit208.setText(v.claimtel);
    ClaimAdd1.setText(v.claimadd1);
    ClaimAdd2.setText(v.claimadd2);
    ClaimAdd3.setText(v.claimadd3);
    ClBank.setText(v.bank);
    ClBranchNr.setText(v.branchNr);
    ClAccTipe.setText(v.accTipe);
    ClAccHolder.setText(v.accHolder);
    ClAccountNr.setText(v.accountNr);
    PolDur.setText(v.polduration);
    ApprovalDate.setDate(v.appovaldate);
    EffectiveDate.setDate(v.effectiveDate);
    ClaimStatus.setText(v.claimStatus);
    ClaimStat2.setText(v.claimstat2);
    // Set from the stored status directly, so the result does not depend on whether filling the
    // box above runs its change handler.
    ClaimStat2.setVisible(v.claimStatus == Waiting);
    ClaimApp.setChecked(v.claimApp == QLatin1String("Y"));
    ClaimSettled.setChecked(v.claimSettled != 0);
    StoneIr.setText(v.stoneir);
    ClaimNotes.setText(v.comments);
    // A save writes `paid` from this box: it starts as stored.
    claimpaid.setChecked(v.paid == QLatin1String("Y"));
    enableFinance();
    m_members.ClaimDet.show();
    m_members.ClaimDet.bringToFront();
    return true;
}

} // namespace claims
