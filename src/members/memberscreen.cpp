/*
 * Runs the member screen: it builds and places the controls, looks a member up from the number box
 * or a search, fills the tabs and sets which buttons the operator may use. A lookup starts in
 * EditFindChange, which resets the state shared through the form's CurrentMember, calls loadPolicy
 * and then derives locks and totals from what the controls show. The Contacts, Dependants and
 * Accounts data are read once per member, each guarded by a loaded flag that a lookup clears.
 * loadCodeLists has to fill the lists before a member is loaded, because codes are shown by their
 * position in a list.
 */
#include "members/memberscreen.h"

#include "app/rights.h"
#include "data/auditrow.h"
#include "data/codegroup.h"
#include "data/query.h"
#include "members/memberrules.h"
#include "members/premium.h"
#include "platform/paths.h"
#include "shell/columnlimits.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

#include <QFileInfo>

#include <set>

namespace members {

namespace {

// Doubles as a flag: EditFindChange writes it into the initials box when no policy is shown, and
// both it and ContClick later compare that box with it. Writer and readers must keep using this
// one constant.
const QString NoSuchMember = QStringLiteral("No such member !");
const QString HeadOffice = QStringLiteral("Head Office");

// Reads text as a whole number and gives 0 for whatever does not parse in full: " 120 " gives 120,
// while "" and "12.50" give 0. The totals on this screen are summed through it, so an unreadable
// amount adds nothing instead of stopping the load.
qint64 screenWholeNumber(const QString& text)
{
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

// An empty or unreadable code becomes 0. Callers that select a list entry with code - 1 then get
// -1, which is no selection.
int code(const QString& text)
{
    return int(screenWholeNumber(text));
}

// Gives the date boxes and grid texts a value when the database has no usable date. Code that must
// tell a missing date from a real one has to test the stored date, not the one shown.
QDate shownDate(const QDate& d)
{
    return d.isValid() ? d : data::Field::zeroDate();
}

} // namespace

// The helper objects receive *this or single controls while the screen is still being built.
// Captions, lists, sizes and handlers are set in the body below, so the constructors of those
// helpers cannot count on them yet. The search gets a callback into EditFindChange, which is how a
// member picked there enters the same path as a typed number.
MemberScreen::MemberScreen(shell::TForm1& form)
    : Members(form, QStringLiteral("Members"))
    , Search(Members, form.db(), form.login, form.member, EditFind, [this](bool byRow) { EditFindChange(byRow); })
    , IdCheck(Members, form.login, form.desktop().clock(), Id, MemAge)
    , NewMember(form, *this)
    , BankFees(AccountsTab, form)
    , Additionals(form, *this)
    , History(form, *this)
    , Details(form, *this)
    , Dependants(form, *this)
    , m_form(form)
    , m_records(form.db())
{
    // A birth has been: its day is not after today.
    MemDob.setSpan(ui::DateTimePicker::Span::UpToToday);
    Members.setBounds(4, 8, 787, 495);
    Members.hide();

    EditFindLabel.setCaption(QStringLiteral("Member Number"));
    SearchMem.setCaption(QStringLiteral("Search"));
    MemPrint.setCaption(QStringLiteral("Print"));
    Button9.setCaption(QStringLiteral("Close"));
    Button29.setCaption(QStringLiteral("Open CashRegister"));
    Button529.setCaption(QStringLiteral("Amend"));
    SaveMem.setCaption(QStringLiteral("Save"));
    const std::pair<ui::Label*, const char*> captions[] = {
        {&IniLabel, "Initials"}, {&MTitleLabel, "Title"}, {&SurLabel, "Surname"}, {&IdLabel, "ID Number"},
        {&EMailLabel, "E-Mail Address"}, {&GenderLabel, "Gender"}, {&CompLabel, "Company Name"},
        {&PolTypeLabel, "Policy Type"}, {&MarryLabel, "Marriage Status"}, {&LanguLabel, "Language"},
        {&StatusLabel, "Status"}, {&TypeDateLabel, "Policy Date"}, {&StatusDayLabel, "Status Date"},
        {&RecruitLabel, "Recruiter"}, {&MemDobLabel, "Date Of Birth"}, {&MemAgeLabel, "Age"},
        {&TotPremLabel, "Premium"}, {&AllPremieLabel, "Total Premium"}, {&CanCodeLabel, "Cancell Code"},
        {&ComboBox76Label, "Grocery Money"},
        {&Label165, "Postal Address Incorrect"}, {&Label166, "Id Number Incorrect"},
        {&Label167, "CellPhone Number Incorrect"}, {&Label168, "Please Contact Head Office"},
        {&Label827, "Check Dependants"}, {&Label828, "Check Premiums"}, {&Label829, "Read Notes"},
        {&Label2650, "Stop Order Premium"}, {&Label2851, "Check Express Post"},
        {&Label157, "Additional / Extra Policies"}, {&Label159, "Policy Nr"}, {&Label1618, "Policy Nr"},
        {&Label428, "Premie"}, {&Label1619, "Premie"}, {&Label1249, "Extra Policy Total :"},
        {&Label1269, "Check Post "}, {&NrDepenLabel, "Dependants :"}, {&Label426, "Active          :"},
        {&Label171, "PayPoint"}, {&Label2001, "Access Denied"},
        {&Label2002, "You may not access this member's information !"},
        {&AccessDeniedAdvice, "Contact your head of department ,If you think you have received this message in error."},
    };
    for (const auto& [label, text] : captions)
        label->setCaption(QString::fromUtf8(text));
    const std::pair<ui::TabSheet*, const char*> tabs[] = {
        {&HomeTab, "Home"}, {&ContactsTab, "Contacts"}, {&DependantsTab, "Dependants"}, {&AccountsTab, "Accounts"},
        {&ReceiptsTab, "Receipts"}, {&NotesTab, "Notes"}, {&ClaimsTab, "Claims"}, {&ImagesTab, "Images"},
        {&TabSheet7, "Letters"}, {&TabSheet12, "Voice"},
    };
    for (const auto& [tab, text] : tabs)
        tab->setCaption(QString::fromUtf8(text));
    ReqChange.setCaption(QStringLiteral("Request Policy Changes"));
    SendPostNw.setCaption(QStringLiteral("Send Post"));
    VieOld.setCaption(QStringLiteral("View Old"));
    NewClaim.setCaption(QStringLiteral("Add Claim"));
    CloseAccess.setCaption(QStringLiteral("Close"));
    PanDebit.setCaption(QStringLiteral("Bank Detail"));
    PanStop.setCaption(QStringLiteral("Stop Order"));
    Switch1.setCaption(QStringLiteral("<< >>"));
    Switch2.setCaption(QStringLiteral("<< >>"));
    Button21.setCaption(QStringLiteral("Bank Fees"));
    Label20.setCaption(QStringLiteral("Telephone"));
    NewNoteDes.setCaption(QStringLiteral("Enter new note description ..."));
    UploadNow.setCaption(QStringLiteral("Upload Image"));
    Acquire.setCaption(QStringLiteral("Acquire"));
    SaveDepen.setCaption(QStringLiteral("Save"));

    // The order matters: showPolicy selects entry 0 for a male and entry 1 for anyone else.
    Gender.setItems({QStringLiteral("Male"), QStringLiteral("Female")});
    // The numbers in these texts have gaps (14 is followed by 17), so a position in this list is
    // not the code. showPolicy therefore sets the box by text and not by index.
    CanCode.setItems({QStringLiteral("01 Insufficient Funds One"), QStringLiteral("02 Payment Stopped By You"),
                      QStringLiteral("03 Account Closed"), QStringLiteral("04 Rejected By Bank - Incorrect Details"),
                      QStringLiteral("05 Debits Not Allowed To Account"), QStringLiteral("06 Account Frozen"),
                      QStringLiteral("07 No Authority To Debit"), QStringLiteral("08 Account Effects Not Cleared"),
                      QStringLiteral("09 Cancellation From Branch"), QStringLiteral("10 Cancellation From Client"),
                      QStringLiteral("11 Insufficient Funds Two"), QStringLiteral("12 Main Member Deceased"),
                      QStringLiteral("13 Amendmend Cancellation"), QStringLiteral("14 No Such Account"),
                      QStringLiteral("17 Cancelled By Goverment"), QStringLiteral("29 Prev. Stopped Via Advice"),
                      QStringLiteral("34 Account Holder Deceased"), QStringLiteral("35 Cancelled By Head Office"),
                      QStringLiteral("46 Acc Transfer ( Within Bank )")});
    AccTipe.setItems({QStringLiteral("Savings"), QStringLiteral("Cheque"), QStringLiteral("Transmission")});
    ComboBox76.setItems({QStringLiteral("500"), QStringLiteral("1000"), QStringLiteral("1500"), QStringLiteral("2000")});
    // These boxes carry text that need not be in their list. ContClick, for example, puts the
    // stored town into madd3 before the list of towns has been read.
    for (ui::ComboBox* typed : {&madd3, &GroupSc, &Recruit, &MemberBranch, &Empname1, &EmpName2, &ComboBox76})
        typed->setStyle(ui::ComboBox::Style::DropDown);

    placeControls();

    // Row 0 is the heading row, so seven rows leave room for six dependants; loadDependants adds
    // rows beyond that.
    Depen.setColCount(12);
    Depen.setRowCount(7);
    Recs.setColCount(9);
    NoteList.setColCount(4);
    NoteList.setRowCount(4);
    ImageGrid.setColCount(5);

    // Panels that open over the screen start hidden.
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &NewDepen, &ClaimPan, &ClaimDet, &ClientHist, &RecLookUp, &Panel124, &Panel12, &Panel93, &Panel98,
             &Panel63, &Panel47, &Panel48, &Panel42, &Panel43, &PanNewRec, &Panel134, &Panel135, &Panel203,
             &UpdatePan, &AccessDenied,
             &PanDebit, &PanStop, &Switch1, &Switch2, &Label846, &Label2607, &Label2608, &Label2609, &Label2619,
             &Label1269, &Label1249, &Label1250, &Label1546, &ReqCard, &Pages, &NewNoteDes, &UploadNow, &Acquire})
        c->hide();
    for (ui::Label* a : {&Label165, &Label166, &Label167, &Label168, &Label827, &Label828, &Label829, &Label2650,
                         &Label2851})
        a->hide();
    for (const Slot& s : extraSlots()) {
        s.number->hide();
        s.amount->hide();
    }

    EditFind.onChange = [this] { EditFindChange(); };
    EditFind.onKeyDown = [this](int& key, ui::Shift shift) { EditFindKeyDown(key, shift); };
    Pages.onChange = [this] { PagesChange(); };
    Button9.onClick = [this] { Button9Click(); };
    CloseAccess.onClick = [this] { CloseAccessClick(); };
    Comp.onChange = [this] { CompChange(); };
    TypeDate.onChange = [this] { TypeDateChange(); };
    StatusDay.onChange = [this] { StatusDayChange(); };
    PayMeth.onChange = [this] { PayMethChange(&PayMeth); };
    PolType.onChange = [this] { PolTypeChange(); };
    // The handler returns the path of a picture file, or an empty string when the cell has none.
    Depen.onDrawCell = [this](int col, int row, ui::CellStyle& style) { style.picture = DepenDrawCell(col, row); };
    SearchMem.onClick = [this] { Search.SearchMemClick(); };
    Id.onExit = [this] { IdCheck.IdExit(); };
    ReqChange.onClick = [this] { ReqChangeClick(); };
    Button529.onClick = [this] { Button529Click(); };
    setUpAccounts();
    setUpAlerts();
    setUpNotes();
}

// Gives the header controls, the tab control and the panels that open over the screen their fixed
// places, then leaves the inside of the tabs to placeTabs. Positions are plain pixels, so a wider
// control means working through its neighbours by hand.
void MemberScreen::placeControls()
{
    // Places on the 787 x 495 screen: the header above, the tabs below;
    // rows of 21 pixels. Each control has a place of its own, so that none
    // lies over another or cuts its caption off.
    constexpr int Row = 21, Pitch = 23;
    LookHist.setBounds(2, 2, 783, 200);
    EditFindLabel.setBounds(8, 8, 100, Row);
    EditFind.setBounds(110, 8, 110, Row);
    SearchMem.setBounds(224, 8, 64, Row);
    CurrentMem.setBounds(294, 8, 90, Row);
    // The buttons run on from each other with gaps of 4: they start at 395, 459, 523, 587 and 715,
    // and the last one ends at 775, inside the 787 pixels of the screen. A further button of 60
    // would not fit.
    int left = 395;
    for (ui::Button* b : {&SaveMem, &Button529, &MemPrint, &Button29, &Button9}) {
        const int width = b == &Button29 ? 124 : 60;
        b->setBounds(left, 8, width, Row);
        left += width + 4;
    }
    // Three columns: the person, then language and recruitment (the
    // recruitment date under the recruiter), then the policy.
    const std::pair<ui::Control*, ui::Control*> fields[] = {
        {&IniLabel, &Ini}, {&MTitleLabel, &MTitle}, {&SurLabel, &Sur}, {&IdLabel, &Id}, {&GenderLabel, &Gender},
        {&MemDobLabel, &MemDob}, {&MemAgeLabel, &MemAge},
        {&EMailLabel, &EMail}, {&MarryLabel, &Marry}, {&LanguLabel, &Langu}, {&RecruitLabel, &Recruit},
        {nullptr, &Rdate}, {&ComboBox76Label, &ComboBox76}, {&CanCodeLabel, &CanCode},
        {&CompLabel, &Comp}, {&PolTypeLabel, &PolType}, {&TypeDateLabel, &TypeDate}, {&StatusLabel, &Status},
        {&StatusDayLabel, &StatusDay}, {&TotPremLabel, &TotPrem}, {&AllPremieLabel, &AllPremie}};
    // The order of the table is the layout: entry i goes to column i / 7 and row i % 7. Rdate is
    // entry 11, so it lands in the second column at y = 36 + 4 * 23 = 128, right below Recruit at
    // 105, and has no label. An entry put in the middle moves those after it.
    constexpr int PerColumn = 7, ColumnWidth = 258;
    for (int i = 0; i < int(std::size(fields)); ++i) {
        const int x = 8 + (i / PerColumn) * ColumnWidth, y = 36 + (i % PerColumn) * Pitch;
        if (fields[i].first)
            fields[i].first->setBounds(x, y, 96, Row);
        fields[i].second->setBounds(x + 98, y, 150, Row);
    }
    // The grocery money as loaded is kept, never shown, behind its list.
    Label1546.setBounds(ComboBox76.left(), ComboBox76.top(), ComboBox76.width(), ComboBox76.height());

    Pages.setBounds(2, 204, 783, 288);
    placeTabs();

    // Panels of other screens that open over this one: the claim, the
    // policy history and the cancellation file.
    ClaimPan.setBounds(93, 60, 600, 380);
    ClaimDet.setBounds(93, 60, 600, 380);
    Panel203.setBounds(143, 100, 500, 300);
    // The payer names of a payment import, over the screen.
    UpdatePan.setBounds(143, 100, 500, 300);
    Label499.setBounds(8, 8, 200, Row);

    // The post hand-over, over the Home tab: the item, then who collects it.
    Panel12.setBounds(150, 6, 480, 250);
    Panel12.setCaptionApart(QStringLiteral("This post has been given to the client :"));
    Panel12Title.setCaption(QStringLiteral("This post has been given to the client :"));
    Panel12Title.setBold(true);
    Panel12Title.setBounds(8, 8, 464, Row);
    Label2019.setBounds(8, 31, 464, Row);
    const std::pair<ui::Label*, const char*> collector[] = {
        {&Edit770Label, "Received by"}, {&Edit771Label, "Relation"}, {&Edit772Label, "Cell Nr"},
        {&Edit773Label, "Address 1"},   {&Edit774Label, "Box"},      {&Edit775Label, "Town"},
        {&Edit776Label, "Code"}};
    ui::Edit* const collectorBoxes[] = {&Edit770, &Edit771, &Edit772, &Edit773, &Edit774, &Edit775, &Edit776};
    // Both arrays are walked in step, so another collector line needs an entry in each and a
    // higher bound. The seventh row ends at 56 + 6 * 23 + 21 = 215, within the panel's height of
    // 250.
    for (int i = 0; i < 7; ++i) {
        collector[i].first->setCaption(QString::fromLatin1(collector[i].second));
        collector[i].first->setBounds(8, 56 + i * Pitch, 100, Row);
        collectorBoxes[i]->setBounds(112, 56 + i * Pitch, 360, Row);
    }

    // Opened over the screen when the branch lock refuses the member.
    AccessDenied.setBounds(93, 150, 600, 150);
    Label2001.setBounds(10, 10, 580, Row);
    Label2002.setBounds(10, 40, 580, Row);
    AccessDeniedAdvice.setBounds(10, 64, 580, Row);
    CloseAccess.setBounds(260, 110, 80, 24);
}

// Places the controls of the tabs, with coordinates relative to the page or panel that holds each
// one. Many captions are made here on the fly through caption, while labels that other code shows,
// hides or rewrites are members and are placed by name.
void MemberScreen::placeTabs()
{
    // A tab page is 779 x 261 pixels; rows of 21 at a pitch of 21 or 23.
    constexpr int Row = 21, Pitch = 23;
    // Puts a caption and its box on one row, the box 4 pixels after the label. PAdd1 at x = 8 with
    // a label of 104 gets its box at 116, which is the x used for PAdd2 and PAdd3 below. A null
    // text places the box alone, as for Edit171, whose label is the member Label171.
    const auto field = [this](ui::Control& box, const char* text, int x, int y, int labelWidth, int boxWidth) {
        if (text)
            caption(*box.parent(), text, x, y, labelWidth);
        box.setBounds(x + labelWidth + 4, y, boxWidth, Row);
    };

    // Home: the extra policies on the left, the company, post and requests
    // in the middle, the alerts on the right and the dependant alerts below.
    Label157.setBounds(8, 3, 250, Row);
    Label159.setBounds(8, 24, 100, Row);
    Label428.setBounds(112, 24, 60, Row);
    Label1618.setBounds(190, 24, 100, Row);
    Label1619.setBounds(294, 24, 60, Row);
    const std::array<Slot, 10> all = extraSlots();
    // Five slots to a column: slot index 7 lands at x = 190 and y = 45 + 2 * 21 = 87, under the
    // headings placed at 190 and 294.
    for (int i = 0; i < 10; ++i) {
        const int x = 8 + (i / 5) * 182, top = 45 + (i % 5) * 21;
        all[i].number->setBounds(x, top, 100, Row);
        all[i].amount->setBounds(x + 104, top, 60, Row);
    }
    Label1249.setBounds(8, 150, 130, Row);
    Label1250.setBounds(140, 150, 60, Row);
    Label46.setBounds(372, 3, 180, Row);
    Label1269.setBounds(372, 24, 180, Row);
    ReqCard.setBounds(372, 48, 180, 23);
    ReqChange.setBounds(372, 74, 180, 23);
    SendPostNw.setBounds(372, 100, 180, 23);
    Label2619.setBounds(372, 126, 180, Row);
    // Nine alerts of 21 pixels run from 3 to 192, which leaves the space above CheckAlerts at 228
    // free.
    int y = 3;
    for (ui::Label* a : {&Label165, &Label166, &Label167, &Label168, &Label827, &Label828, &Label829, &Label2650,
                         &Label2851}) {
        a->setBounds(560, y, 210, Row);
        y += 21;
    }
    y = 192;
    for (ui::Label* a : {&Label2607, &Label2608, &Label2609}) {
        a->setBounds(8, y, 540, Row);
        y += 21;
    }
    CheckAlerts.setBounds(560, 228, 210, 24);

    // Contacts: the physical address, the postal address, the telephones.
    field(PAdd1, "Physical Address", 8, 8, 104, 176);
    PAdd2.setBounds(116, 8 + Pitch, 176, Row);
    PAdd3.setBounds(116, 8 + 2 * Pitch, 176, Row);
    field(PCode, "Code", 8, 8 + 3 * Pitch, 104, 80);
    caption(ContactsTab, "Postal Address", 304, 8, 160);
    field(MAdd1, "Care Off", 304, 8 + Pitch, 64, 176);
    field(Madd2, "P.O. Box", 304, 8 + 2 * Pitch, 64, 176);
    field(madd3, "Town", 304, 8 + 3 * Pitch, 64, 176);
    field(MCode, "Code", 304, 8 + 4 * Pitch, 64, 80);
    field(dt232, "Date", 304, 8 + 5 * Pitch, 64, 110);
    Label20.setBounds(564, 8, 140, Row);
    field(TelH, "Tel Home", 564, 8 + Pitch, 66, 140);
    field(TelW, "Tel Work", 564, 8 + 2 * Pitch, 66, 140);
    field(Cell, "Cell Phone", 564, 8 + 3 * Pitch, 66, 140);
    SaveCont.setBounds(690, 228, 80, 24);
    SaveCont.setCaption(QStringLiteral("Save"));

    // Dependants: the grid fills its tab above the counts.
    Depen.setBounds(4, 4, 767, 200);
    const std::pair<int, int> widths[] = {{0, 140}, {1, 140}, {2, 90}, {4, 90}, {5, 60}, {7, 110}, {8, 90}};
    Depen.setColCount(12);
    for (const auto& [col, width] : widths)
        Depen.setColWidth(col, width);
    NrDepenLabel.setBounds(8, 210, 90, Row);
    NrDepen.setBounds(100, 210, 40, Row);
    Label426.setBounds(150, 210, 90, Row);
    NrADepen.setBounds(242, 210, 40, Row);
    AddDep.setBounds(680, 210, 90, 24);
    AddDep.setCaption(QStringLiteral("Add"));

    // Accounts: the policy's account, the beneficiary, and on the right the
    // bank or the stop-order panel (one shows at a time).
    field(JoinDat, "Join Date", 8, 8, 98, 140);
    field(ClaimDat, "Claim Date", 8, 8 + Pitch, 98, 140);
    field(PaidTo, "Paid Up To", 8, 8 + 2 * Pitch, 98, 140);
    field(Cover, "Cover Amount", 8, 8 + 3 * Pitch, 98, 140);
    field(PayMeth, "Payment Method", 8, 8 + 4 * Pitch, 98, 140);
    Label171.setBounds(8, 8 + 5 * Pitch, 98, Row);
    field(Edit171, nullptr, 8, 8 + 5 * Pitch, 98, 140);
    field(MemberBranch, "Branch", 8, 8 + 6 * Pitch, 98, 140);
    caption(AccountsTab, "Beneficiary", 258, 8, 150);
    field(BenName, "Name", 258, 8 + Pitch, 76, 160);
    field(BenId, "Id Nr", 258, 8 + 2 * Pitch, 76, 160);
    field(BenRel, "Relationship", 258, 8 + 3 * Pitch, 76, 160);
    field(dt233, "Date", 258, 8 + 4 * Pitch, 76, 110);
    AccSave.setBounds(418, 228, 80, 24);
    AccSave.setCaption(QStringLiteral("Save"));
    // The panels' captions are drawn in their middle: a gap there between
    // the two halves of the boxes.
    for (ui::Panel* p : {&PanDebit, &PanStop})
        p->setBounds(502, 2, 272, 255);
    // The upper rows end at 6 + 4 * 23 + 21 = 119 and the lower ones start at 140, which keeps 21
    // pixels free around the middle of the 255-pixel panel. Both panels use these rows, so a
    // change here moves the boxes of the bank and the stop order together.
    const int upper[] = {6, 6 + Pitch, 6 + 2 * Pitch, 6 + 3 * Pitch, 6 + 4 * Pitch};
    const int lower[] = {140, 140 + Pitch, 140 + 2 * Pitch, 140 + 3 * Pitch};
    field(GroupSc, "GroupScheme", 6, upper[0], 92, 160);
    field(AccName, "Acc Holder", 6, upper[1], 92, 160);
    field(BankName, "Bank Name", 6, upper[2], 92, 160);
    field(AccNr, "Account Number", 6, upper[3], 92, 160);
    field(AccTipe, "Account Type", 6, upper[4], 92, 160);
    field(BranchNr, "Branch Nr", 6, lower[0], 92, 160);
    field(StartDate, "Start Date", 6, lower[1], 92, 110);
    field(BankDay, "Day To Deduct", 6, lower[2], 92, 36);
    Switch1.setBounds(142, lower[2], 56, Row);
    Button21.setBounds(202, lower[2], 64, Row);
    Label846.setBounds(6, lower[3], 256, 2 * Row);
    Label846.setWordWrap(true);
    field(EmpSal, "Salary Nr", 6, upper[0], 92, 160);
    field(EmpPayer, "Payer Name", 6, upper[1], 92, 160);
    field(EmpPayerId, "Payer ID", 6, upper[2], 92, 160);
    field(Empname1, "Employer 1", 6, lower[0], 92, 160);
    field(EmpName2, "Employer 2", 6, lower[1], 92, 160);
    field(EmpStartDate, "Start Date", 6, lower[2], 92, 104);
    Switch2.setBounds(210, lower[2], 56, Row);

    // Receipts: the credit and the paid-until date, the buttons, the grid;
    // the receipt panels open over the grid.
    field(AccCredit, "Credit", 8, 6, 40, 80);
    Label691.setBounds(146, 6, 220, Row);
    Label530.setBounds(372, 6, 250, Row);
    int left = 8;
    for (ui::Button* b : {&NewRec, &CancRec, &PrintRec, &VieOld}) {
        b->setBounds(left, 30, 80, 24);
        left += 84;
    }
    CancRec.setCaption(QStringLiteral("Cancell"));
    PrintRec.setCaption(QStringLiteral("Print"));
    Recs.setBounds(4, 58, 771, 198);
    // The post notice and the post prompt open over the grid.
    Panel134.setBounds(190, 80, 400, 100);
    Panel135.setBounds(190, 60, 400, 140);

    // Notes: the list, the text of the note chosen, the buttons under it.
    NoteList.setBounds(4, 4, 440, 250);
    NotesDet.setBounds(450, 4, 324, 218);
    NewNoteDes.setBounds(200, 70, 380, 120);
    NewNote.setBounds(606, 228, 80, 24);
    NewNote.setCaption(QStringLiteral("New"));
    SaveNote.setBounds(692, 228, 80, 24);
    SaveNote.setCaption(QStringLiteral("Save"));

    // Claims.
    ClaimGrid.setBounds(4, 4, 771, 218);
    NewClaim.setBounds(8, 228, 100, 24);
    NewRepat.setBounds(112, 228, 100, 24);
    NewRepat.setCaption(QStringLiteral("New Claim"));

    // Images: the document list; the upload box opens over it.
    ImageGrid.setBounds(4, 4, 771, 250);
    UploadNow.setBounds(190, 30, 400, 200);
    Acquire.setBounds(10, 166, 80, 24);

}

// Makes a label that no member names and hands it to m_captions, which owns it. The vector holds
// pointers, so the reference returned stays valid when later captions make it grow.
ui::Label& MemberScreen::caption(ui::Control& parent, const char* text, int left, int top, int width)
{
    auto label = std::make_unique<ui::Label>(parent, QString());
    label->setCaption(QString::fromUtf8(text));
    label->setBounds(left, top, width, 21);
    m_captions.push_back(std::move(label));
    return *m_captions.back();
}

// The order is the slot number: loadExtraPolicies matches index i with the i-th number and premium
// of the stored row and writes back to slot i + 1. Swapping two pairs here would show and save
// premiums under the wrong policy.
std::array<MemberScreen::Slot, 10> MemberScreen::extraSlots()
{
    return {{{&EPol1, &Epol1Am}, {&Epol2, &Epol2Am}, {&Epol3, &Epol3Am}, {&Epol4, &Epol4Am}, {&Epol5, &Epol5Am},
             {&Epol6, &Epol6Am}, {&Epol7, &Epol7Am}, {&epol8, &epol8am}, {&epol9, &epol9am}, {&epol10, &epol10am}}};
}

// Operator actions such as typing in the member box, changing tabs or closing the screen set
// Nowlogged back to 0; drawing a grid cell does not.
void MemberScreen::touch()
{
    m_form.login.Nowlogged = 0;
}

// Taken from the desktop's clock, so that ages, the birthday colour and the editing lock go by the
// same day, and a clock set there governs them together.
QDate MemberScreen::today() const
{
    return m_form.desktop().clock().now().date();
}

// The row names the member in CurrentMem at the moment of the call, so a caller that is about to
// clear the number has to audit first.
void MemberScreen::audit(const QString& description)
{
    data::WriteAuditRow(m_form.db(), {m_form.login.UserName, m_form.login.mymac, m_form.member.CurrentMem},
                        description);
}

void MemberScreen::setMenuItem(const char* name, bool visible, bool enabled)
{
    // The main menu belongs to the main window; a window built without it (a test) has none to set.
    if (auto* item = m_form.find<ui::MenuItem>(QString::fromLatin1(name))) {
        item->setVisible(visible);
        item->setEnabled(enabled);
    }
}

// Runs when the member box changes and, with fromSearch set, when the search has picked a row. It
// first puts the panels, flags and captions back to the state of no member, then tries to load a
// policy, and last works out locks, headings and the extra total from the controls. A text that is
// neither 8 nor 12 characters long is not looked up, so the previous member disappears as soon as
// a new number is being typed. The steps after the load depend on its results and cannot move
// above it.
void MemberScreen::EditFindChange(bool fromSearch)
{
    shell::CurrentMember& cm = m_form.member;
    // Dates are shown "dd/mm/yyyy" with "/".
    m_form.login.aformat.shortDateFormat = QStringLiteral("dd/MM/yyyy");
    m_form.login.aformat.dateSeparator = QLatin1Char('/');
    touch();

    // The panels of a previous member go.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&NewDepen, &ClaimPan, &ClaimDet, &ClientHist,
                                                              &RecLookUp, &Panel124, &Panel12, &Panel93, &Panel98,
                                                              &Panel63, &Panel47, &Panel48, &Panel42, &Panel43,
                                                              &PanNewRec})
        c->hide();
    if (auto* wait = m_form.find<ui::Panel>(QStringLiteral("PleaseWait")))
        wait->hide();
    IdCheck.anotherMemberShown();
    cm.voiceLoaded = false;
    // The recorder panel's "Upload To Policy :" (made after this screen; a window built without it has none).
    if (auto* policyBox = m_form.find<ui::Edit>(QStringLiteral("Edit399")))
        policyBox->setText(EditFind.text());
    for (ui::Label* l : {&Label1613, &Label1614, &Label1615})
        l->setCaption(QString());
    // Reaching the member box left the Notes tab, whose exit hides its "Save".
    SaveNote.hide();
    for (ui::Edit* e : {&Edit237, &Edit819, &Edit327})
        e->setText(QString());
    CheckBox59.setChecked(false);
    CheckBox557.setChecked(false);

    cm.changesaved = true;
    MemPrint.setEnabled(true);
    SendPostNw.setVisible(m_form.login.UserBranch == HeadOffice);
    for (ui::Label* a : {&Label165, &Label166, &Label167, &Label168, &Label827, &Label828, &Label829})
        a->setFontColour(ui::colour::Red);
    cm.RemHist = QStringLiteral("0");
    VieOld.setEnabled(true);

    // Cleared before the lookup so that no tab takes the previous member's data for loaded.
    // m_found stays false unless loadPolicy succeeds.
    m_found = false;
    cm.CContact = false;
    cm.accountloaded = false;
    cm.ImagesLoaded = false;
    Pages.hide();

    // Card scan. Changing the box runs this lookup again for the new
    // text, which then does all the work: this run ends there, so a scan
    // loads the member once and the screen shows what the box names.
    const QString text = EditFind.text();
    // Counts the runs that find text in the box; a lone "P" or blank puts the count back to 0.
    if (!text.isEmpty())
        ++cm.cardcount;
    // Has to come before the prefix is removed: a lone "P" is too short for withoutCardPrefix and
    // would otherwise stay in the box in front of the digits that follow.
    if (emptiesMemberBox(text)) {
        cm.cardcount = 0;
        EditFind.setText(QString());
        return;
    }
    // A scanned "P00001234" is 9 characters and would not pass isLookupLength. Writing "00001234"
    // back starts the run that does the lookup, and this one returns.
    if (const QString number = withoutCardPrefix(text); number != text) {
        EditFind.setText(number);
        return;
    }

    ReqCard.hide();
    for (const Slot& s : extraSlots()) {
        s.number->hide();
        s.amount->hide();
    }
    Label1249.hide();
    Label1250.hide();
    cm.ClaimsLoaded = false;
    cm.StopLoaded = false;
    cm.DebitLoaded = false;
    cm.NotesLoaded = false;
    setMenuItem("ClaimNotification1", false, true);

    // A row picked in the search is loaded by its row id, so the length of the text in the box
    // does not matter then.
    if (fromSearch || isLookupLength(text))
        m_found = loadPolicy(fromSearch);

    // No policy shown. Every header box that shows policy data is
    // emptied, the dates, premiums and codes too: a clerk must not take the
    // previous member's details for those of the number typed.
    if (!m_found) {
        Ini.setText(NoSuchMember);
        for (ui::Edit* e : {&MTitle, &Cover, &Sur, &Id, &EMail, &MemAge, &TotPrem, &AllPremie})
            e->setText(QString());
        for (ui::ComboBox* c : {&Recruit, &ComboBox76, &CanCode})
            c->setText(QString());
        // Index -1 selects nothing. The status is read from its box further down, so leaving the
        // old entry selected would apply the previous member's status to the locks and buttons.
        for (ui::ComboBox* c : {&PolType, &Marry, &Gender, &Langu, &Status, &Comp})
            c->setItemIndex(-1);
        for (ui::DateTimePicker* d : {&TypeDate, &StatusDay, &Rdate, &MemDob})
            d->setDateTime(QDateTime());
        MemDob.setColour(ui::colour::White);
        for (ui::Label* a : {&Label165, &Label166, &Label167, &Label168, &Label827, &Label828, &Label829, &Label2650,
                             &Label2851})
            a->hide();
        setMenuItem("BranchAlert1", true, false);
    }

    // The status is taken from the text selected in the box, not from the policy's code. The
    // comparisons here and in editingLock therefore depend on the descriptions loaded into the
    // list, compared in upper case.
    const QString s = Status.selectedItem().toUpper();
    editingLock(s);
    // Slots may have been filled from other policies under the same number even when the member
    // has no extrapol row. loadExtraPolicies hides the headings in that case, so they are decided
    // again here from the slots that are really shown.
    bool anySlot = false;
    for (const Slot& slot : extraSlots())
        anySlot = anySlot || slot.number->visible();
    for (ui::Label* h : {&Label157, &Label159, &Label1618, &Label428, &Label1619})
        h->setVisible(anySlot);
    ReqCard.setVisible(s == QLatin1String("ACTIVE") || s == QLatin1String("RE-JOINED")
                       || s == QLatin1String("SUSPENDED"));
    Pages.setVisible(Ini.text() != NoSuchMember);
    ReqChange.setEnabled(shell::SecurePosition(m_form.login.SecureString, 8));

    if (AllPremie.text().isEmpty())
        AllPremie.setText(QStringLiteral("0"));
    // Adds the extra policies to the member's own total, each policy number once. With AllPremie
    // at 150, two slots for the same other number at 50 and one further number at 30, the caption
    // reads 230. Slots with the current member's number are left out because loadPolicy has
    // already added them to AllPremie.
    if (EPol1.visible()) {
        qint64 total = screenWholeNumber(AllPremie.text());
        std::set<QString> counted;
        for (const Slot& slot : extraSlots())
            if (slot.number->visible() && slot.number->caption() != cm.CurrentMem
                && counted.insert(slot.number->caption()).second)
                total += screenWholeNumber(slot.amount->caption());
        Label1250.setCaption(QString::number(total));
        Label1249.show();
        Label1250.show();
    }

    EditFind.setEnabled(true);
    EditFind.setFocus();

    // Comes after editingLock and replaces what that set for this button. "ACTIVE" and "RE-JOINED"
    // allow a receipt at any branch, Head Office may also take one for other statuses, and
    // "SUSPENDED" refuses it even at Head Office.
    NewRec.setEnabled((s == QLatin1String("ACTIVE") || s == QLatin1String("RE-JOINED")
                       || m_form.login.UserBranch == HeadOffice)
                      && s != QLatin1String("SUSPENDED"));
}

// Reads one policy and fills the screen from it, by row id after a search or else by the number in
// the box. It returns false when nothing matches or when the branch lock refuses the member;
// CurrentMem and cmemb are then empty and EditFindChange blanks the header. The later queries go
// by CurrentMem, so it is set before them.
bool MemberScreen::loadPolicy(bool fromSearch)
{
    shell::CurrentMember& cm = m_form.member;

    // Read the policy.
    setMenuItem("ClaimNotification1", true, true);
    std::optional<PolicyRow> policy;
    // Records whether m_sameNumber belongs to this lookup. After a search it does not, and
    // loadSameNumberPolicies then reads the list itself.
    m_sameNumberRead = !fromSearch;
    if (fromSearch) {
        policy = m_records.policyByRow(cm.rowId());
    } else {
        // The same rows serve the other policies under the same number: the
        // server matched the box's text as it matches the number stored.
        m_sameNumber = m_records.policiesByNumber(EditFind.text());
        // The first row is the policy shown; the others are offered later in free slots by
        // loadSameNumberPolicies.
        if (!m_sameNumber.empty())
            policy = m_sameNumber.front();
    }
    // CurrentMem takes the number as stored, which may be written differently from the text typed.
    // cmemb holds the row's tranid, which tells policies with the same number apart.
    cm.CurrentMem = policy ? policy->lidno : QString();
    cm.cmemb = policy ? QString::number(policy->tranid) : QString();
    CurrentMem.setCaption(cm.CurrentMem);

    PanDebit.hide();
    cm.CContact = false;
    cm.CDepen = false;
    cm.StopLoaded = false;
    cm.CRec = false;
    Pages.setActivePage(&HomeTab);

    if (!policy)
        return false;
    const PolicyRow& p = *policy;

    // An operator locked to a branch sees only that branch's members.
    const QString& lock = m_form.login.UserLock;
    // A lock text of up to two characters counts as no lock. With a longer one the branch has to
    // match exactly, including upper and lower case.
    if (lock.size() > 2 && p.branch != lock) {
        // Written before the number is cleared, because the audit row takes the member from
        // CurrentMem.
        audit(QStringLiteral("Member access denied."));
        cm.CurrentMem.clear();
        cm.cmemb.clear();
        CurrentMem.setCaption(QString());
        setMenuItem("ClaimNotification1", false, true);
        AccessDenied.show();
        AccessDenied.bringToFront();
        CloseAccess.setFocus();
        return false;
    }

    CheckBox557.setChecked(false);
    cm.CurrMemInsCont = code(p.mndagter);
    cm.TotMemPrem = code(p.initialpayment);
    cm.CurrMemOrg = code(p.orgid);
    cm.CurrMemTipe = code(p.lidtipe);
    cm.CurrPolDate = dateText(p.aanstdat);
    cm.CurrStatus = code(p.status);
    cm.CurrStatusDate = dateText(p.datadr);
    setMenuItem("BranchAlert1", true, true);

    showPolicy(p);
    m_form.desktop().processMessages();

    loadExtraPolicies();
    // The policy's own premium stands here just long enough to set currprem; the sum worked out
    // further down replaces it.
    AllPremie.setText(p.initialpayment);
    cm.currprem = code(AllPremie.text());

    // Alerts.
    ui::Label* const alerts[AlertCount] = {&Label165, &Label166, &Label167, &Label168, &Label827,
                                           &Label828, &Label829, &Label2650, &Label2851};
    // The order of the labels is the order of the characters in newprelidno: "00Y" shows Label167
    // and hides the other eight. Each label is set either way, so an alert of the previous member
    // cannot remain.
    for (int k = 1; k <= AlertCount; ++k)
        alerts[k - 1]->setVisible(alertRaised(p.newprelidno, k));

    Label530.setCaption(QStringLiteral("This Policy Paid Until : ") + dateText(PaidTo.date()));
    for (int r = 1; r <= 3 && r < NoteList.rowCount(); ++r) // the Notes tab may have shortened the list
        NoteList.setCell(0, r, QString());
    NotesDet.clear();
    MemAge.setText(memberAgeText(shownDate(p.gebdat), today()));
    TotPrem.setText(p.shownPremium());

    // Other in-force policies under the same number.
    loadSameNumberPolicies();
    // The slots that carry the current number come in here, so the same-number policies have to be
    // loaded first. A premium of 120 with a second policy of 80 under the same number gives "200".
    qint64 all = screenWholeNumber(TotPrem.text());
    for (const Slot& s : extraSlots())
        if (s.number->visible() && s.number->caption() == cm.CurrentMem)
            all += screenWholeNumber(s.amount->caption());
    AllPremie.setText(QString::number(all));

    // Post waiting to be collected.
    Label1269.setVisible(m_records.hasWaitingPost(cm.CurrentMem));
    Panel134.hide();
    Panel135.hide();

    // Fills the dependants grid, since CDepen was cleared above. dependantAlerts reads that grid
    // and not the database, so the two calls cannot change places.
    DepentClick();
    dependantAlerts();
    audit(QStringLiteral("Member info opened."));
    return true;
}

// Copies a policy into the header and part of the Accounts tab without writing to the database.
// Most list codes count from 1, so code n selects entry n - 1: status "3" selects index 2. This
// holds while the lists from loadCodeLists keep their codes in unbroken order. The lists are set
// to no selection first, so nothing of the previous member can show through.
void MemberScreen::showPolicy(const PolicyRow& p)
{
    for (ui::ComboBox* c : {&Gender, &Comp, &PolType, &Marry, &Langu, &Status, &PayMeth})
        c->setItemIndex(-1);
    Ini.setText(p.ini);
    MTitle.setText(p.shortname);
    Sur.setText(p.sur);
    Id.setText(p.idno);
    EMail.setText(p.email);
    Gender.setItemIndex(isMale(p.sex) ? 0 : 1);
    Comp.setItemIndex(code(p.orgid) - 1);
    PolType.setItemIndex(code(p.lidtipe) >= 1 ? code(p.lidtipe) - 1 : -1);
    const int marital = code(p.troustat);
    // A marital code outside 1 to 4 leaves the box without a selection.
    Marry.setItemIndex(marital >= 1 && marital <= 4 ? marital - 1 : -1);
    Langu.setItemIndex(code(p.taal) - 1);
    Status.setItemIndex(code(p.status) >= 0 ? code(p.status) - 1 : -1);
    TypeDate.setDate(shownDate(p.aanstdat));
    StatusDay.setDate(shownDate(p.datadr));
    Recruit.setText(p.recruiter);
    Rdate.setDateTime(p.recruitdate.isValid() ? p.recruitdate : data::Field::zeroDateTime());
    MemDob.setDate(shownDate(p.gebdat));
    // Month and day are compared without the year. An invalid birth date ends in white, which also
    // removes the colour left by the previous member.
    const QDate now = today();
    if (p.gebdat.isValid() && p.gebdat.month() == now.month() && p.gebdat.day() == now.day())
        MemDob.setColour(ui::colour::Red);
    else if (p.gebdat.isValid() && p.gebdat.month() == now.month() && p.gebdat.day() == now.day() + 1)
        MemDob.setColour(ui::colour::Green);
    else
        MemDob.setColour(ui::colour::White);
    CanCode.setText(p.cancode);
    ComboBox76.setText(p.grocery);
    Label1546.setCaption(p.grocery);

    Cover.setText(p.coveramount);
    PayMeth.setItemIndex(code(p.betmet) - 1);
    PaidTo.setDate(shownDate(p.bettot));
    // Keeps the date as stored, before shownDate replaces a missing one, so that it can still be
    // told from the date in the box.
    m_form.member.paidToAsLoaded = p.bettot;
    MemberBranch.setText(p.branch);
    BenName.setText(p.benefname);
    BenId.setText(p.benefid);
    BenRel.setText(p.benefrelation);
    dt233.setDate(shownDate(p.benefdate));
    AccCredit.setText(p.krediet);
    Label691.setCaption(QStringLiteral("Payment Method : ") + PayMeth.selectedItem());
    // Names the next card: with 2 printed the button asks for card 3, and an empty count asks for
    // card 1.
    ReqCard.setCaption(QStringLiteral("Request Membership card ") + QString::number(screenWholeNumber(p.cardsprinted) + 1));
}

// Fills the ten slots from the member's extrapol row and brings their premiums up to date.
// EditFindChange has already hidden the slots, so without a row it is enough to empty the captions
// and hide the headings. It has to run before loadSameNumberPolicies, which uses the slots left
// free here.
void MemberScreen::loadExtraPolicies()
{
    const shell::CurrentMember& cm = m_form.member;
    data::Connection& db = m_form.db();
    const std::array<Slot, 10> all = extraSlots();
    ui::Label* const headers[] = {&Label157, &Label159, &Label1618, &Label428, &Label1619};

    // The slots of the extrapol row.
    const std::optional<ExtraPolicyRow> row = m_records.extraPolicies(cm.CurrentMem);
    if (!row) {
        for (ui::Label* h : headers)
            h->hide();
        for (const Slot& s : all) {
            s.number->setCaption(QString());
            s.amount->setCaption(QString());
        }
        return;
    }
    for (ui::Label* h : headers)
        h->show();
    bool anyNumber = false;
    for (int i = 0; i < 10; ++i) {
        all[i].number->setCaption(row->number[i]);
        all[i].amount->setCaption(row->premium[i]);
        // Number and amount are judged separately: a number needs at least 8 characters and an
        // amount at least 2, so a premium of "0" stays hidden while "50" is shown. Later steps
        // take a slot with a visible number as used.
        all[i].number->setVisible(row->number[i].size() > 7);
        all[i].amount->setVisible(row->premium[i].size() > 1);
        anyNumber = anyNumber || all[i].number->visible();
    }
    if (!anyNumber) {
        for (ui::Label* h : headers)
            h->hide();
        Label1249.hide();
        Label1250.hide();
    }

    // Slots 1 to 7 follow the additional policy's current premium.
    for (int i = 0; i < 7; ++i) {
        // A slot without a shown premium is left alone, so nothing is written back for it.
        if (!all[i].amount->visible())
            continue;
        const std::optional<QString> current = m_records.initialPayment(all[i].number->caption());
        // Opening a member can therefore write to the database: a slot holding "50" for a policy
        // that now costs "60" is stored and shown as "60". The two are compared as text, so "60"
        // and "60.00" count as different. When no premium is found, the stored one stays.
        if (current && *current != all[i].amount->caption()) {
            writeExtraPolicyPremium(db, cm.CurrentMem, i + 1, *current);
            all[i].amount->setCaption(*current);
        }
    }
}

// Puts the other in-force policies with the same number into the first free slots, under the
// current member's number. That number is how loadPolicy recognises them when it adds up the total
// premium.
void MemberScreen::loadSameNumberPolicies()
{
    const shell::CurrentMember& cm = m_form.member;
    const std::array<Slot, 10> all = extraSlots();
    if (!m_sameNumberRead)
        m_sameNumber = m_records.policiesByNumber(cm.CurrentMem);
    for (const PolicyRow& other : m_sameNumber) {
        // The policy on the screen is told from its namesakes by tranid, as the number is the
        // same. Without this test its premium would be counted twice.
        if (QString::number(other.tranid) == cm.cmemb || !policyInForce(other.status))
            continue;
        for (const Slot& s : all) {
            // A slot is free while its number is hidden. When the ten slots are used up, further
            // policies are neither shown nor added to the total.
            if (s.number->visible())
                continue;
            s.number->setCaption(cm.CurrentMem);
            s.amount->setCaption(other.shownPremium());
            s.number->show();
            s.amount->show();
            break;
        }
    }
}

// Builds three lines that name the children over 21, almost 21 or with a wrong identity number. It
// works from the cells of the grid: names in columns 0 and 1, relationship in 4, age in 5, status
// in 7 and identity number in 10. These positions must stay in step with the row that
// loadDependants writes.
void MemberScreen::dependantAlerts()
{
    Label2607.setCaption(QStringLiteral("Check dependent over 21 : "));
    Label2608.setCaption(QStringLiteral("Check dependent almost 21 : "));
    Label2609.setCaption(QStringLiteral("Dependent id wrong : "));
    Label2607.hide();
    Label2608.hide();
    Label2609.hide();
    for (int r = 1; r < Depen.rowCount(); ++r) {
        // Also passes over the blank rows at the end of the grid, whose status is empty.
        if (!dependantInForce(Depen.cell(7, r)))
            continue;
        const QString relation = Depen.cell(4, r).toUpper();
        if (relation != QLatin1String("CHILD") && relation != QLatin1String("CHILD - EXTRA"))
            continue;
        const QString who = QStringLiteral(" > ") + Depen.cell(0, r) + QLatin1Char(' ') + Depen.cell(1, r);
        // The cell holds the text made by dependantAgeText: " 20.75" names the child as almost 21,
        // " 21.00" as over 21, and " 20.59" raises nothing.
        switch (childAgeAlert(Depen.cell(5, r))) {
        case ChildAgeAlert::Over21:
            Label2607.show();
            Label2607.setCaption(Label2607.caption() + who);
            break;
        case ChildAgeAlert::Almost21:
            Label2608.show();
            Label2608.setCaption(Label2608.caption() + who);
            break;
        case ChildAgeAlert::None:
            break;
        }
        const QString id = Depen.cell(10, r);
        if (dependantIdWrong(id)) {
            Label2609.show();
            Label2609.setCaption(Label2609.caption() + who);
        } else if (id.size() != 13) {
            Label2609.setCaption(Label2609.caption() + who); // named, but shown only by another dependant
        }
    }
}

// Enables the saving buttons when the operator has the right for each one and the policy is not
// closed. Taking a right away and locking a policy both end in a disabled button, so neither can
// undo the other.
void MemberScreen::editingLock(const QString& s)
{
    const QString& rights = m_form.login.SecureString;
    // A cancelled or deceased policy can still be amended on its status date itself. With a status
    // date of 10 March the lock starts on 11 March.
    const bool locked = (s == QLatin1String("CANCELLED") || s == QLatin1String("DECEASED")) && today() > StatusDay.date();
    const std::pair<ui::Control*, int> guarded[] = {{&SaveMem, 5}, {&SaveCont, 2}, {&AddDep, 3}, {&SaveDepen, 3},
                                                   {&AccSave, 4}, {&NewNote, 10}, {&SaveNote, 10}};
    for (const auto& [control, right] : guarded)
        control->setEnabled(!locked && shell::SecurePosition(rights, right));
    if (locked)
        return;
    // During a lookup EditFindChange decides this button again right after the call, so its rule
    // is the one that counts there.
    NewRec.setEnabled(true);
    NewClaim.setEnabled(s != QLatin1String("CANCELLED"));
    ClaimSave.setEnabled(s != QLatin1String("CANCELLED"));
}

// Clears the old number when a scan or a new entry begins. The key itself is left as it is, so the
// "P" or blank still reaches the box, where EditFindChange removes it; the digits that follow then
// start in an empty box.
void MemberScreen::EditFindKeyDown(int& key, ui::Shift)
{
    touch();
    if (key == Qt::Key_P || key == Qt::Key_Space)
        EditFind.setText(QString());
}

// Runs the loader of the tab just opened. The page left is known only through m_lastPage, which is
// updated after the check for the Notes tab; updated earlier, NotesExit would never run.
void MemberScreen::PagesChange()
{
    touch();
    const ui::TabSheet* page = Pages.activePage();
    if (m_lastPage == &NotesTab && page != &NotesTab)
        NotesExit();
    m_lastPage = page;
    const std::pair<const ui::TabSheet*, std::function<void()>> loaders[] = {
        {&ContactsTab, [this] { ContClick(); }}, {&DependantsTab, [this] { DepentClick(); }},
        {&AccountsTab, [this] { AccountClick(); }}, {&ReceiptsTab, RecClick}, {&NotesTab, [this] { NotesEnter(); }},
        {&ClaimsTab, ClaimsEnter}, {&ImagesTab, ImagesEnter}, {&TabSheet12, voiceenter},
    };
    // Some entries are handlers set from elsewhere and may be empty. Calling an empty
    // std::function throws, so the loader is tested first. A tab without an entry, such as Home,
    // simply opens.
    for (const auto& [tab, loader] : loaders)
        if (tab == page && loader)
            loader();
}

// Called both when the tab is opened and by loadPolicy for each member found. The rows are read
// once per member, but the audit row is written on each call, so opening a member also records its
// dependants as viewed.
void MemberScreen::DepentClick()
{
    shell::CurrentMember& cm = m_form.member;
    touch();
    // Column 10 holds the identity number that dependantAlerts reads. It has no heading and is not
    // meant as a column to read on the screen.
    Depen.setColWidth(10, -1);
    const QStringList headings = {QStringLiteral("Initials"), QStringLiteral("Surname"), QStringLiteral("BirthDay"),
                                  QStringLiteral("Gender"), QStringLiteral("Relationship"), QStringLiteral("Age"),
                                  QStringLiteral("Premie"), QStringLiteral("Status"), QStringLiteral("Status Date"),
                                  QStringLiteral("?"), QString(), QString()};
    Depen.setRowCells(0, headings);
    if (!cm.CDepen)
        loadDependants();
    audit(QStringLiteral("Dependants Viewed."));
}

// Reads the dependants of the current member into the grid and counts them, in total and in force.
// The caller checks CDepen first; this method sets it once the rows are in.
void MemberScreen::loadDependants()
{
    shell::CurrentMember& cm = m_form.member;
    {
        const std::vector<DependantRow> rows = m_records.dependants(cm.CurrentMem);
        PanDebit.hide();
        // Back to six empty rows, so that a member with fewer dependants does not keep rows of the
        // one before.
        Depen.setRowCount(7);
        for (int r = 1; r < 7; ++r)
            Depen.setRowCells(r, QStringList(12, QString()));
        NrDepen.setCaption(QStringLiteral("0"));
        int filled = 0, active = 0;
        const QDate now = today();
        for (const DependantRow& d : rows) {
            if (d.lidno != cm.CurrentMem) // matched by the server's case-blind, blank-padded comparison only
                continue;
            const int r = ++filled;
            // Rows count from 1 under the headings: the seventh dependant gets r = 7, which a grid
            // of 7 rows does not have, so it grows to 8.
            if (r >= Depen.rowCount())
                Depen.setRowCount(r + 1);
            const int relation = code(d.verwskap);
            const QString id = QString::number(d.tranid);
            // The order of the cells is relied on elsewhere in this class: dependantAlerts reads
            // columns 0, 1, 4, 5, 7 and 10, and DepenDrawCell reads 7. The relationship code is
            // itself the list position, unlike the codes in showPolicy, which are one higher; a
            // code outside the list gives an empty cell.
            Depen.setRowCells(r, {d.ini, d.sur, dateText(shownDate(d.gebdat)), genderText(d.sex),
                                  relation >= 0 && relation < NewDRel.count() ? NewDRel.items().at(relation) : QString(),
                                  dependantAgeText(shownDate(d.gebdat), now), d.premie, d.status,
                                  dateText(d.statusDate), id, d.idno, id});
            if (dependantInForce(d.status))
                ++active;
        }
        NrDepen.setCaption(QString::number(filled));
        cm.CDepen = true;
        NrADepen.setCaption(QString::number(active));
    }
}

// Fills the Contacts tab once per member, reading the policy again by its row id. The flag is set
// even when the row is not found; the boxes are then empty and stay so until the next lookup.
void MemberScreen::ContClick()
{
    shell::CurrentMember& cm = m_form.member;
    touch();
    PanDebit.hide();
    if (!cm.CContact && Ini.text() != NoSuchMember) {
        const std::optional<PolicyRow> p = m_records.policyByRow(cm.rowId());
        for (ui::Edit* e : {&PAdd1, &PAdd2, &PAdd3, &PCode, &MAdd1, &Madd2, &MCode, &TelH, &TelW, &Cell})
            e->setText(QString());
        madd3.setText(QString());
        if (p) {
            PAdd1.setText(p->physline1);
            PAdd2.setText(p->physline2);
            PAdd3.setText(p->physline3);
            PCode.setText(p->physcode);
            // The columns do not follow the captions: "Care Off" shows pobox, "P.O. Box" shows
            // street and, below, "Cell Phone" shows opmaak. limitTextBoxes uses the same pairs, so
            // both have to change together.
            MAdd1.setText(p->pobox);
            Madd2.setText(p->street);
            madd3.setText(p->city);
            MCode.setText(p->zip);
            dt232.setDate(shownDate(p->postdate));
            TelH.setText(p->telh);
            TelW.setText(p->telw);
            Cell.setText(p->opmaak);
        }
        cm.CContact = true;
    }
    audit(QStringLiteral("Contact Details Viewed."));
    // The list of towns is read when it is still empty, not for each member. The text is kept
    // aside and put back, so that filling the list cannot lose the member's town.
    if (madd3.count() == 0) {
        const QString town = madd3.text();
        QStringList towns;
        for (const data::CodeRow& r : data::LoadCodeGroup(m_form.db(), {41}, data::CodeOrder::ByDescription))
            towns << r.description;
        madd3.setItems(towns);
        madd3.setText(town);
    }
}

// Fills the Accounts tab once per member. The panel for the payment method is chosen on each
// visit, because PayMethChange is called outside the loaded check.
void MemberScreen::AccountClick()
{
    shell::CurrentMember& cm = m_form.member;
    touch();
    if (!cm.accountloaded) {
        if (const std::optional<PolicyRow> p = m_records.policyByRow(cm.rowId())) {
            JoinDat.setDate(p->joindat.isValid() ? p->joindat : QDate(1901, 1, 1));
            ClaimDat.setDate(p->eisdat.isValid() && p->eisdat.year() > 1900 ? p->eisdat : QDate(1910, 1, 1));
            BenName.setText(p->benefname);
            BenId.setText(p->benefid);
            BenRel.setText(p->benefrelation);
            dt233.setDate(shownDate(p->benefdate));
            GroupSc.setText(p->groupsc);
            Label171.show();
            Edit171.setText(p->paypoint);
            const int method = code(p->betmet);
            // Method 0 gives index -1, no selection. A code above 9 leaves the selection as
            // showPolicy made it.
            if (method >= 0 && method <= 9)
                PayMeth.setItemIndex(method - 1);

            // One row holds the bank and the stop-order details.
            const QString methodText = PayMeth.selectedItem();
            // "Debit + Stop Order" answers yes to both, and both halves are then filled from the
            // one row read below. Other methods need no query at all.
            const bool debit = methodHasDebitOrder(methodText), stop = methodHasStopOrder(methodText);
            const std::optional<DebitOrderRow> d =
                debit || stop ? m_records.debitOrder(cm.CurrentMem) : std::nullopt;
            if (debit)
                fillDebitHalf(d, true);
            if (stop)
                fillStopHalf(d, true);
        }
        cm.accountloaded = true;
    }
    PayMethChange(&PayMeth);
    // As with the towns, the list is read when it has fewer than two entries, and the scheme's
    // text is kept across the filling.
    if (GroupSc.count() < 2) {
        const QString scheme = GroupSc.text();
        QStringList employers;
        for (const data::CodeRow& r : data::LoadCodeGroup(m_form.db(), {42}, data::CodeOrder::ByDescription))
            employers << r.description;
        GroupSc.setItems(employers);
        GroupSc.setText(scheme);
    }
    audit(QStringLiteral("Account Details Viewed."));
}

// Gives the picture for a status cell, or an empty string for the heading row, other columns and
// other statuses. A picture file that is not in the program folder gives the same empty result, so
// a missing file does no harm to the drawing.
QString MemberScreen::DepenDrawCell(int col, int row) const
{
    if (row < 1 || col != 7)
        return {};
    const QString status = Depen.cell(col, row).toUpper();
    QString file;
    if (status == QLatin1String("DECEASED"))
        file = QStringLiteral("DECEASED.BMP");
    else if (status == QLatin1String("CANCELLED"))
        file = QStringLiteral("cANCELLED.BMP");
    else
        return {};
    const platform::Paths& paths = m_form.paths();
    const QString local = paths.toLocal(paths.inProgramFolder(file));
    return QFileInfo(local).isFile() ? local : QString();
}

// Hides the screen and leaves the member loaded; nothing in CurrentMember is cleared here. The
// Welcome panel is looked up by name and passed over when the window has none.
void MemberScreen::Button9Click()
{
    touch();
    Members.hide();
    if (auto* welcome = m_form.find<ui::Panel>(QStringLiteral("Welcome"))) {
        welcome->show();
        welcome->bringToFront();
    }
    m_form.desktop().processMessages();
}

void MemberScreen::CloseAccessClick()
{
    touch();
    AccessDenied.hide();
    EditFind.setFocus();
}

// Marks the member as changed and blocks printing, so that no print shows values that are not
// saved. The date and policy type handlers go through it too. The next lookup resets both.
void MemberScreen::CompChange()
{
    touch();
    m_form.member.changesaved = false;
    MemPrint.setEnabled(false);
}

void MemberScreen::TypeDateChange()
{
    CompChange();
}

void MemberScreen::StatusDayChange()
{
    CompChange();
}

// Shows what the chosen plan would cost. The list positions are turned back into codes by adding
// 1, the reverse of showPolicy. Without a premium for the pair the box is emptied, so the old
// amount cannot pass for the new plan's. AllPremie is not worked out again here.
void MemberScreen::PolTypeChange()
{
    CompChange();
    const std::optional<int> premium =
        premium::planPreview(m_form.db(), Comp.itemIndex() + 1, PolType.itemIndex() + 1);
    TotPrem.setText(premium ? QString::number(*premium) : QString());
}

// Fills the lists from one read of the code table, split by group. The order by generic id is
// essential, because the screen turns a code into a list position by subtracting 1; sorting by
// description would show wrong statuses and policy types.
void MemberScreen::loadCodeLists(data::Connection& db)
{
    std::map<int, QStringList> lists;
    for (const data::CodeRow& r : data::LoadCodeGroup(db, data::LoginCodeGroups, data::CodeOrder::ByGenericId))
        lists[r.group] << r.description;
    // Indexing the map creates an empty list for a group that has no rows, so such a box ends up
    // empty and nothing fails. Group 10 serves both the policy status and the dependant status.
    Comp.setItems(lists[32]);
    PolType.setItems(lists[33]);
    Marry.setItems(lists[12]);
    Langu.setItems(lists[11]);
    Status.setItems(lists[10]);
    NewDStatus.setItems(lists[10]);
    NewDRel.setItems(lists[14]);
    PayMeth.setItems(lists[3]);
    Recruit.setItems(lists[35]);
    data::Query q(db, QStringLiteral("SELECT branchname FROM branch ORDER BY branchname"));
    q.open();
    QStringList branches;
    for (; !q.eof(); q.next())
        branches << q.field("branchname").asString();
    // Branches are shown and compared by name, not by position, so their alphabetical order
    // carries no meaning.
    MemberBranch.setItems(branches);
    limitTextBoxes(db);
}

// Pairs each text box with the lededata column behind it, for this screen and for the new-member
// form. The new-member boxes use the same columns as their counterparts here, so a text that fits
// in one form also fits in the other. A box paired with the wrong column would get the limit of
// another field.
void MemberScreen::limitTextBoxes(data::Connection& db)
{
    shell::LimitToColumns(db, QStringLiteral("lededata"),
                          {{&Ini, "ini"}, {&Sur, "sur"}, {&MTitle, "shortname"}, {&Id, "idno"}, {&EMail, "email"},
                           {&PAdd1, "physline1"}, {&PAdd2, "physline2"}, {&PAdd3, "physline3"}, {&PCode, "physcode"},
                           {&MAdd1, "pobox"}, {&Madd2, "street"}, {&MCode, "zip"}, {&TelH, "telh"}, {&TelW, "telw"},
                           {&Cell, "opmaak"}, {&BenName, "benefname"}, {&BenId, "benefid"},
                           {&BenRel, "benefrelation"}, {&Edit171, "paypoint"},
                           {&NewMember.NInit, "ini"}, {&NewMember.NSur, "sur"}, {&NewMember.NTit, "shortname"},
                           {&NewMember.NEmail, "email"}, {&NewMember.NPHome, "telh"}, {&NewMember.NPWork, "telw"},
                           {&NewMember.NCell, "opmaak"}, {&NewMember.NBenName, "benefname"},
                           {&NewMember.NBenId, "benefid"}, {&NewMember.NBenRel, "benefrelation"},
                           {&NewMember.NPAdd1, "pobox"}, {&NewMember.NPAdd2, "street"},
                           {&NewMember.NPAddCode, "zip"}, {&NewMember.NPhAdd1, "physline1"},
                           {&NewMember.NPhAdd2, "physline2"}, {&NewMember.NPhAdd3, "physline3"},
                           {&NewMember.NPhCode, "physcode"}});
}

} // namespace members
