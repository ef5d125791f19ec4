/*
 * Runs the panel on which a repatriation claim is entered, shown, saved and printed. The
 * constructor pairs the plain text boxes with their columns in m_boxes, and clearing, loading and
 * collecting walk that one table; dates, status, policy number and tick box are handled by hand
 * beside it. NewRepatClick and openStored put the panel into one of two modes through
 * NewRepatClaim, and SaveRepatClick inserts or updates accordingly, with CurrRepat as the key of
 * the update. Layout is worked out once, in place(), from the top of each column down.
 */
#include "claims/repatclaimpanel.h"

#include "members/memberscreen.h"
#include "print/printers.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/layout.h"

namespace claims {

namespace {

// The longest text a column of `claimsrepat` holds.
constexpr int RepatBoxLength = 255;

// Used both in the status list and in the test of openStored, so the wording offered and the
// wording tested can't drift apart.
const QString RepatAccepted = QStringLiteral("Accepted");
const QString RepatCompleted = QStringLiteral("Completed");

} // namespace

// A control takes its parent in its constructor, and C++ builds members in the order the class
// declares them, not in the order of this list. A group box must therefore be declared ahead of
// the boxes inside it. The trip confirmation button comes from the caller, and the panel only
// shows and hides it.
RepatClaimPanel::RepatClaimPanel(shell::TForm1& form, members::MemberScreen& members, ui::Button& tripConfirmation)
    : m_form(form)
    , m_members(members)
    , m_tripConfirmation(tripConfirmation)
    , RepatClaimPan(m_members.Members, QStringLiteral("RepatClaimPan"))
    , ReceivedOn(RepatClaimPan, QStringLiteral("ReceivedOn"))
    , Label768(RepatClaimPan, QStringLiteral("Label768"))
    , Label769(RepatClaimPan, QStringLiteral("Label769"))
    , RepatCall(RepatClaimPan, QStringLiteral("RepatCall"))
    , Edit70(RepatCall, QStringLiteral("Edit70"))
    , Edit71(RepatCall, QStringLiteral("Edit71"))
    , Edit72(RepatCall, QStringLiteral("Edit72"))
    , Edit73(RepatCall, QStringLiteral("Edit73"))
    , RepatDeceased(RepatClaimPan, QStringLiteral("RepatDeceased"))
    , Edit9(RepatDeceased, QStringLiteral("Edit9"))
    , Edit74(RepatDeceased, QStringLiteral("Edit74"))
    , Edit75(RepatDeceased, QStringLiteral("Edit75"))
    , Edit76(RepatDeceased, QStringLiteral("Edit76"))
    , DateRepat1(RepatDeceased, QStringLiteral("DateRepat1"))
    , Edit77(RepatDeceased, QStringLiteral("Edit77"))
    , Edit78(RepatDeceased, QStringLiteral("Edit78"))
    , Edit79(RepatDeceased, QStringLiteral("Edit79"))
    , RepatCharge(RepatClaimPan, QStringLiteral("RepatCharge"))
    , Edit102(RepatCharge, QStringLiteral("Edit102"))
    , Edit103(RepatCharge, QStringLiteral("Edit103"))
    , Edit104(RepatCharge, QStringLiteral("Edit104"))
    , Edit105(RepatCharge, QStringLiteral("Edit105"))
    , Edit106(RepatCharge, QStringLiteral("Edit106"))
    , Edit107(RepatCharge, QStringLiteral("Edit107"))
    , RepatDetails(RepatClaimPan, QStringLiteral("RepatDetails"))
    , RepatCurrent(RepatDetails, QStringLiteral("RepatCurrent"))
    , Edit80(RepatCurrent, QStringLiteral("Edit80"))
    , Edit81(RepatCurrent, QStringLiteral("Edit81"))
    , Edit82(RepatCurrent, QStringLiteral("Edit82"))
    , Edit83(RepatCurrent, QStringLiteral("Edit83"))
    , Edit84(RepatCurrent, QStringLiteral("Edit84"))
    , Edit85(RepatCurrent, QStringLiteral("Edit85"))
    , RepatDestination(RepatDetails, QStringLiteral("RepatDestination"))
    , Edit86(RepatDestination, QStringLiteral("Edit86"))
    , Edit87(RepatDestination, QStringLiteral("Edit87"))
    , Edit88(RepatDestination, QStringLiteral("Edit88"))
    , Edit89(RepatDestination, QStringLiteral("Edit89"))
    , Edit90(RepatDestination, QStringLiteral("Edit90"))
    , Edit91(RepatDestination, QStringLiteral("Edit91"))
    , Edit92(RepatDestination, QStringLiteral("Edit92"))
    , RepatDate2(RepatDestination, QStringLiteral("RepatDate2"))
    , RepatFamily(RepatClaimPan, QStringLiteral("RepatFamily"))
    , CheckBox11(RepatFamily, QStringLiteral("CheckBox11"))
    , Edit93(RepatFamily, QStringLiteral("Edit93"))
    , Edit94(RepatFamily, QStringLiteral("Edit94"))
    , RepatAccom(RepatFamily, QStringLiteral("RepatAccom"))
    , Edit95(RepatAccom, QStringLiteral("Edit95"))
    , Edit96(RepatAccom, QStringLiteral("Edit96"))
    , Edit97(RepatAccom, QStringLiteral("Edit97"))
    , Edit98(RepatAccom, QStringLiteral("Edit98"))
    , Edit99(RepatAccom, QStringLiteral("Edit99"))
    , Edit100(RepatFamily, QStringLiteral("Edit100"))
    , Edit101(RepatFamily, QStringLiteral("Edit101"))
    , StatusCaption(RepatClaimPan, QStringLiteral("StatusCaption"))
    , ComboBox18(RepatClaimPan, QStringLiteral("ComboBox18"))
    , SaveRepat(RepatClaimPan, QStringLiteral("SaveRepat"))
    , CanRepatClaim(RepatClaimPan, QStringLiteral("CanRepatClaim"))
    , Button57(RepatClaimPan, QStringLiteral("Button57"))
    , Button55(RepatClaimPan, QStringLiteral("Button55"))
{
    // A death has been: its day is not after today.
    DateRepat1.setSpan(ui::DateTimePicker::Span::UpToToday);
    using T = RepatText;
    // A text box added to the panel is cleared, loaded, saved and limited in length once it is
    // listed here with its column. Edit75, the two date pickers, ComboBox18 and CheckBox11 are
    // absent because they are not plain text columns, so clearBoxes, openStored, values and
    // formValues name them where they need them.
    m_boxes = {{&Edit70, T::ReportBy},     {&Edit71, T::CompName},      {&Edit72, T::ContactTel},
               {&Edit73, T::FaxEmail},     {&Edit9, T::DecName},        {&Edit74, T::DecId},
               {&Edit76, T::Payroll},      {&Edit77, T::CauseDeath},    {&Edit78, T::TownDeath},
               {&Edit79, T::TownBurial},   {&Edit102, T::ChargeName},   {&Edit103, T::ChargeId},
               {&Edit104, T::ChargeTell},  {&Edit105, T::ChargeHome},   {&Edit106, T::ChargeWork},
               {&Edit107, T::ChargeRelate}, {&Edit80, T::CurrCity},     {&Edit81, T::CurrProvince},
               {&Edit82, T::CurrNameHosp}, {&Edit83, T::CurrAddress},   {&Edit84, T::CurrTel},
               {&Edit85, T::CurrCont},     {&Edit86, T::NextCity},      {&Edit87, T::NextProvince},
               {&Edit88, T::NextNameHosp}, {&Edit89, T::NextAddress},   {&Edit90, T::NextTel},
               {&Edit91, T::NextCont},     {&Edit92, T::NextContAH},    {&Edit93, T::FamName},
               {&Edit94, T::FamCont},      {&Edit95, T::FamAccHold},    {&Edit96, T::FamBank},
               {&Edit97, T::FamBranch},    {&Edit98, T::FamAccNum},     {&Edit99, T::FamAccType},
               {&Edit100, T::FamVenue},    {&Edit101, T::FamVenueAddress}};
    // Stops the typing at the column's length, before a text reaches the database.
    for (const auto& [box, column] : m_boxes)
        box->setMaxLength(RepatBoxLength);
    ComboBox18.setItems({QStringLiteral("Waiting Documents"), QStringLiteral("Waiting"), RepatAccepted, RepatCompleted});

    place();
    // Hidden until NewRepatClick or openStored shows it; the trip button waits longer, for a
    // stored claim.
    RepatClaimPan.hide();
    Button55.hide();

    // The "new" button belongs to the members screen, not to this panel. The handlers hold this
    // pointer, so the panel has to exist for as long as these buttons can be clicked.
    m_members.NewRepat.onClick = [this] { NewRepatClick(); };
    CheckBox11.onClick = [this] { CheckBox11Click(); };
    SaveRepat.onClick = [this] { SaveRepatClick(); };
    CanRepatClaim.onClick = [this] { CanRepatClaimClick(); };
    Button57.onClick = [this] { Button57Click(); };
}

RepatClaimPanel::~RepatClaimPanel() = default;

void RepatClaimPanel::place()
{
    using namespace ui::layout;
    // Three columns of group boxes: the call and the deceased with the
    // status; the person in charge and the family; the repatriation itself
    // with the buttons under it.
    constexpr int Pitch = RowHeight + 2, Inset = 6, TitleRoom = 20;
    // Room for the title, one pitch per row and 4 below: six rows take 20 + 6 * Pitch + 4.
    const auto groupHeight = [](int rows) { return TitleRoom + rows * Pitch + 4; };
    // Puts a caption and its box on the given row, counted from 0 below the title. The caption is
    // made on the box's own parent, so both share the coordinates of that group.
    const auto field = [&](ui::Control& box, const char* text, int row, int captionWidth, int boxWidth) {
        fields({{&caption(*box.parent(), text), &box}}, Inset, TitleRoom + row * Pitch, captionWidth, boxWidth);
    };
    // Sets title and bounds together. Code further down reads top() and height() back from the
    // groups, so a group must be placed before whatever is stacked under it.
    const auto group = [](ui::GroupBox& g, const char* title, int left, int top, int width, int height) {
        g.setCaption(QString::fromUtf8(title));
        g.setBounds(left, top, width, height);
    };

    // The columns start at 6, 278 and 517, each 6 after the end of the one before, and the last
    // ends at 779, inside the panel's width of 783. Widening one column shifts those to its right
    // and must still fit.
    RepatClaimPan.setBounds(2, 2, 783, 491);
    // The caption columns hold the longest caption of each box in the window's font.
    constexpr int A = 6, AWidth = 266, B = A + AWidth + 6, BWidth = 233, C = B + BWidth + 6, CWidth = 262;

    // Column A: its captions as wide as "Town Of Death Registration".
    constexpr int ACaption = 138, ABox = AWidth - 2 * Inset - ACaption - 4;
    // The boxes of column A come out 112 wide: 266 less two insets of 6, the caption of 138 and a
    // gap of 4.
    ReceivedOn.setCaption(QStringLiteral("Received On :"));
    // The three labels run from 12 to 96, 100 to 176 and 180 to 256, side by side within column A.
    ReceivedOn.setBounds(A + Inset, 8, 84, RowHeight);
    Label768.setBounds(A + Inset + 88, 8, 76, RowHeight);
    Label769.setBounds(A + Inset + 168, 8, 76, RowHeight);
    group(RepatCall, "Call Received", A, 34, AWidth, groupHeight(4));
    field(Edit70, "Reported By :", 0, ACaption, ABox);
    field(Edit71, "Company Name :", 1, ACaption, ABox);
    field(Edit72, "Contact Tel Nr :", 2, ACaption, ABox);
    field(Edit73, "Fax / EMail Details :", 3, ACaption, ABox);
    // Taken from the real bounds of the group above, so another row there moves the deceased and
    // the status down by itself.
    const int deceasedTop = RepatCall.top() + RepatCall.height() + 6;
    group(RepatDeceased, "Deceased", A, deceasedTop, AWidth, groupHeight(8));
    field(Edit9, "Full Names", 0, ACaption, ABox);
    field(Edit74, "ID Nr", 1, ACaption, ABox);
    field(Edit75, "Policy Nr:", 2, ACaption, ABox);
    field(Edit76, "Payroll ", 3, ACaption, ABox);
    field(DateRepat1, "Date Of Death", 4, ACaption, ABox);
    field(Edit77, "Cause Of Death", 5, ACaption, ABox);
    field(Edit78, "Town Of Death Registration", 6, ACaption, ABox);
    field(Edit79, "Town Of burial / cremation", 7, ACaption, ABox);
    const int statusTop = RepatDeceased.top() + RepatDeceased.height() + 8;
    StatusCaption.setCaption(QStringLiteral("Status"));
    // StatusCaption is a member of the panel, so it is handed over as it is instead of being made
    // by caption().
    fields({{&StatusCaption, &ComboBox18}}, A + Inset, statusTop, ACaption, ABox);

    // Column B: the person in charge, then the family with its account;
    // the family's captions as wide as "Address Accommodation".
    constexpr int BCaption = 60, BBox = BWidth - 2 * Inset - BCaption - 4;
    // The longer family captions leave boxes of 91, against 157 in the group above.
    constexpr int FamCaption = 126, FamBox = BWidth - 2 * Inset - FamCaption - 4;
    group(RepatCharge, "Funeral Arrangements", B, 8, BWidth, groupHeight(6));
    field(Edit102, "Name", 0, BCaption, BBox);
    field(Edit103, "ID Nr", 1, BCaption, BBox);
    field(Edit104, "Tel Cell", 2, BCaption, BBox);
    field(Edit105, "Tel Home", 3, BCaption, BBox);
    field(Edit106, "Tel Work", 4, BCaption, BBox);
    field(Edit107, "Relation", 5, BCaption, BBox);
    // Only the top is known yet; the family group gets its bounds last, once the height of its
    // contents has been worked out.
    const int familyTop = RepatCharge.top() + RepatCharge.height() + 6;
    CheckBox11.setCaption(QStringLiteral("Family Accompany MFU"));
    // The tick box fills row 0, which is why the fields below begin at row 1.
    CheckBox11.setBounds(Inset, TitleRoom, BWidth - 2 * Inset, RowHeight);
    field(Edit93, "Name and Surname", 1, FamCaption, FamBox);
    field(Edit94, "Telephone Nr", 2, FamCaption, FamBox);
    // The account group lies inside the family group, so the inset is taken off twice: it is 221
    // wide and its boxes 121.
    constexpr int AccomWidth = BWidth - 2 * Inset, AccomCaption = 84, AccomBox = AccomWidth - 2 * Inset - AccomCaption - 4;
    // Below three rows: the tick box, the name and the telephone number.
    const int accomTop = TitleRoom + 3 * Pitch;
    group(RepatAccom, "Accomodation fee tranfer details", Inset, accomTop, AccomWidth, groupHeight(5));
    field(Edit95, "Account Holder", 0, AccomCaption, AccomBox);
    field(Edit96, "Bank", 1, AccomCaption, AccomBox);
    field(Edit97, "Branch Code", 2, AccomCaption, AccomBox);
    field(Edit98, "Acc Number", 3, AccomCaption, AccomBox);
    field(Edit99, "Type Account", 4, AccomCaption, AccomBox);
    const int afterAccom = accomTop + RepatAccom.height() + 4;
    // These two rows follow the nested group and no longer fit the row grid that field() counts
    // from the title, so their top is passed directly.
    fields({{&caption(RepatFamily, "Name Accommodation"), &Edit100},
            {&caption(RepatFamily, "Address Accommodation"), &Edit101}},
           Inset, afterAccom, FamCaption, FamBox);
    // The height runs to the foot of the last two rows plus 4, measured inside the group.
    group(RepatFamily, "Family", B, familyTop, BWidth, afterAccom + 2 * Pitch + 4);

    // Column C: where the body lies and where it goes, each in its own box;
    // the captions as wide as "Name of Funeral / Hospital".
    constexpr int SubInset = 4, SubWidth = CWidth - 2 * SubInset, CCaption = 134;
    // Inside a group of 254 this leaves boxes of 104 beside captions of 134.
    constexpr int CBox = SubWidth - 2 * Inset - CCaption - 4;
    group(RepatCurrent, "Current Location of Cadaver", SubInset, TitleRoom, SubWidth, groupHeight(6));
    field(Edit80, "City / Town", 0, CCaption, CBox);
    field(Edit81, "Province", 1, CCaption, CBox);
    field(Edit82, "Name of Funeral / Hospital", 2, CCaption, CBox);
    field(Edit83, "Physical address :", 3, CCaption, CBox);
    field(Edit84, "Telephone Nr :", 4, CCaption, CBox);
    field(Edit85, "Contact Person", 5, CCaption, CBox);
    // Like the tops in column A, this needs RepatCurrent to have its bounds already.
    const int destinationTop = RepatCurrent.top() + RepatCurrent.height() + 4;
    group(RepatDestination, "Destination of Cadaver", SubInset, destinationTop, SubWidth, groupHeight(8));
    field(Edit86, "City / Town", 0, CCaption, CBox);
    field(Edit87, "Province", 1, CCaption, CBox);
    field(Edit88, "Name of Funeral / Hospital", 2, CCaption, CBox);
    field(Edit89, "Physical Address", 3, CCaption, CBox);
    field(Edit90, "Telephone Nr", 4, CCaption, CBox);
    field(Edit91, "Contact Person", 5, CCaption, CBox);
    field(Edit92, "Contact Person A/H", 6, CCaption, CBox);
    field(RepatDate2, "Date Of Funeral", 7, CCaption, CBox);
    // Sized after both inner groups, since its height is the foot of the destination group plus 6.
    group(RepatDetails, "Repatriation Details", C, 8, CWidth,
          destinationTop + RepatDestination.height() + 6);

    // The buttons along the foot of column C.
    SaveRepat.setCaption(QStringLiteral("Save"));
    CanRepatClaim.setCaption(QStringLiteral("Cancel"));
    Button57.setCaption(QStringLiteral("Print"));
    Button55.setCaption(QStringLiteral("Trip"));
    // Three gaps of 5 leave 247 for four buttons, which whole-number division makes 61 each; the
    // row is 259 wide and fits the column's 262.
    constexpr int ButtonGap = 5, ButtonWidth = (CWidth - 3 * ButtonGap) / 4;
    int left = C;
    for (ui::Button* b : {&SaveRepat, &CanRepatClaim, &Button57, &Button55}) {
        // Measured up from the panel's foot, so the panel's own bounds must be set first. The
        // buttons start at 517, 583, 649 and 715.
        b->setBounds(left, RepatClaimPan.height() - Margin - ButtonHeight, ButtonWidth, ButtonHeight);
        left += ButtonWidth + ButtonGap;
    }
}

// Sets the login's Nowlogged back to 0. The click handlers and openStored call it before anything
// else, and a new handler should do the same.
void RepatClaimPanel::touch()
{
    m_form.login.Nowlogged = 0;
}

// Empties what m_boxes lists and the policy number, sets both dates to today and unticks the box.
// The received labels are left to the callers, which set them in different ways.
void RepatClaimPanel::clearBoxes()
{
    for (const auto& [box, column] : m_boxes)
        box->setText(QString());
    Edit75.setText(QString());
    // Today comes from the desktop's clock and is read once, so both pickers get the same day even
    // around midnight.
    const QDate today = m_form.desktop().clock().now().date();
    DateRepat1.setDate(today);
    RepatDate2.setDate(today);
    CheckBox11.setChecked(false);
    // Also when the box was unticked already, which runs no click.
    CheckBox11Click();
}

// Changes visibility only. The captions keep their text while hidden, and formValues still reads
// them.
void RepatClaimPanel::showReceived(bool shown)
{
    for (ui::Label* l : {&ReceivedOn, &Label768, &Label769})
        l->setVisible(shown);
}

void RepatClaimPanel::showConfirmation(bool shown)
{
    m_tripConfirmation.setVisible(shown);
}

void RepatClaimPanel::NewRepatClick()
{
    touch();
    RepatClaimPan.show();
    RepatClaimPan.bringToFront();
    // From here until openStored succeeds, "Save" inserts a row instead of updating the one in
    // CurrRepat.
    NewRepatClaim = true;
    Button55.hide();
    // The received labels are emptied too: a claim not yet stored
    // prints no time of receipt, rather than that of the claim shown before.
    clearBoxes();
    // Needed besides hiding the labels, because printing takes the captions whether they are
    // visible or not.
    Label768.setCaption(QString());
    Label769.setCaption(QString());
    showReceived(false);
    // Brings "Save" back after an insert that failed and left it disabled.
    SaveRepat.setEnabled(true);
    showConfirmation(false);
}

// Also called by clearBoxes, not only by a click. It switches the nine family boxes on or off but
// keeps their text, which values() collects either way.
void RepatClaimPanel::CheckBox11Click()
{
    touch();
    const bool accompanies = CheckBox11.checked();
    for (ui::Edit* e : {&Edit93, &Edit94, &Edit95, &Edit96, &Edit97, &Edit98, &Edit99, &Edit100, &Edit101})
        e->setEnabled(accompanies);
}

// Loads the claim with this key and switches the panel to updating it. Returns false when no claim
// is read, before any box is changed.
bool RepatClaimPanel::openStored(const QString& tranid)
{
    touch();
    CurrRepat = tranid;
    Button55.hide();
    const std::optional<RepatClaim> claim = ReadRepatClaim(m_form.db(), tranid.toLongLong());
    if (!claim)
        return false;
    RepatClaimPan.show();
    RepatClaimPan.bringToFront();
    NewRepatClaim = false;
    // The trip button is offered only with a stored claim on the panel.
    Button55.show();
    // Must run before the boxes are filled: it would wipe the loaded texts, and it supplies the
    // dates that the two tests below may leave alone.
    clearBoxes();
    const RepatValues& v = claim->values;
    for (const auto& [box, column] : m_boxes)
        box->setText(v[column]);
    // A claim without a date of death leaves today in the picker, as put there by clearBoxes; the
    // funeral date works the same way.
    if (v.dateDeath.isValid())
        DateRepat1.setDate(v.dateDeath);
    if (v.dateFun.isValid())
        RepatDate2.setDate(v.dateFun);
    // 5 March shows as 05/03 and the year, with the time in its own label beside it.
    Label768.setCaption(claim->dateReceived.date().toString(QStringLiteral("dd/MM/yyyy")));
    Label769.setCaption(claim->dateReceived.time().toString(QStringLiteral("hh:mm:ss")));
    showReceived(true);
    // The policy number comes from the member now open on the form, not from the claim that was
    // read.
    Edit75.setText(m_form.member.CurrentMem);
    ComboBox18.setText(v[RepatText::ClaimStatus]);
    const QString& status = v[RepatText::ClaimStatus];
    // The trip confirmation is offered for these two statuses only, and the wording must match
    // exactly, case included.
    showConfirmation(status == RepatAccepted || status == RepatCompleted);
    return true;
}

// Collects the panel as it stands, without checking anything. Neither the policy number nor the
// tick is part of the result; SaveRepatClick passes the member apart, and formValues adds both for
// printing.
RepatValues RepatClaimPanel::values() const
{
    RepatValues v;
    for (const auto& [box, column] : m_boxes)
        v[column] = box->text();
    v[RepatText::ClaimStatus] = ComboBox18.text();
    v.dateDeath = DateRepat1.date();
    v.dateFun = RepatDate2.date();
    return v;
}

// Adds to the claim's values what only the printed form needs. The time of receipt is taken as the
// text of the labels, so it is empty for a claim not yet stored.
RepatFormValues RepatClaimPanel::formValues() const
{
    return {values(), Edit75.text(), Label768.caption(), Label769.caption(), CheckBox11.checked()};
}

void RepatClaimPanel::SaveRepatClick()
{
    touch();
    // The mode was set by whichever of NewRepatClick and openStored last filled the panel.
    if (NewRepatClaim) {
        // A failing insert ends the action here, leaving "Save" disabled until the next "New Claim".
        SaveRepat.setEnabled(false);
        InsertRepatClaim(m_form.db(), m_form.member.CurrentMem, values());
        SaveRepat.setEnabled(true);
        RepatClaimPan.hide();
        // Reached only after the insert has returned, so a failure leaves the flag as it was and
        // the panel open with its text.
        m_form.member.ClaimsLoaded = false;
        return;
    }
    // Updates the row that openStored noted. If this throws, the panel stays open.
    UpdateRepatClaim(m_form.db(), CurrRepat.toLongLong(), values());
    RepatClaimPan.hide();
}

// Writes nothing and clears nothing: what was typed stays in the hidden boxes until clearBoxes
// next runs.
void RepatClaimPanel::CanRepatClaimClick()
{
    touch();
    RepatClaimPan.hide();
}

// Prints what the boxes hold at this moment, saved or not, for a new claim as well as a stored
// one.
void RepatClaimPanel::Button57Click()
{
    touch();
    PrintRepatForm(*m_form.printers, formValues(), m_form.login.recSpacing());
}

} // namespace claims
