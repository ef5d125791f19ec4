/*
 * Lets a cashier file a change to an existing policy: the kind chosen in `ChangesPol` opens its
 * panel, OK tests what was typed, a request is stored and a slip with its reference is printed.
 * Kinds without money go through `record()`. Re-join and policy type change first quote a premium,
 * keep it in `m_rejoinPremium` or `m_typePremium`, and then go through `takePayment()`, which
 * stores receipt and request together under the desk's doubts. The member's present values are
 * read from the member screen, so that screen must hold the member the request is for. In each
 * path storing comes before printing, because the slip carries the reference that storing returns.
 */
#include "amendments/policyrequestscreen.h"

#include "amendments/legacyrequests.h"
#include "receipts/doubtwatch.h"
#include "shell/loginstate.h"
#include "data/codegroup.h"
#include "members/idinuse.h"
#include "members/idnumber.h"
#include "members/memberscreen.h"
#include "print/printers.h"
#include "receipts/plainslip.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/wholenumber.h"

namespace amendments {

namespace {

// A caption starts at 8 and is 110 wide, so it ends at 118, four pixels before the boxes at 122.
// Widening `ReqCaptionWidth` alone would run the captions into the boxes.
constexpr int ReqRow = 21, ReqButtonHeight = 25, ReqCaptionWidth = 110, ReqBoxLeft = 122;

const char* const CurrentHeading = "Current";
const char* const NewHeading = "New";

} // namespace

// Builds the dependant rows, places all controls and then connects the handlers. The handlers
// capture `this`, so the screen must stay at its address for as long as its controls can fire.
PolicyRequestScreen::PolicyRequestScreen(shell::TForm1& form, members::MemberScreen& members,
                                         receipts::DoubtWatch& doubts)
    : ReqPol(form, QStringLiteral("ReqPol"))
    , m_form(form)
    , m_members(members)
    , m_doubts(doubts)
{
    // A birth has been: its day is not after today.
    BrNewDob.setSpan(ui::DateTimePicker::Span::UpToToday);
    // Rows count from 1, as the rows read from the member screen's grid do in `fillDependants()`,
    // where grid row 0 is passed over.
    for (int i = 1; i <= DependantRows; ++i) {
        DependantRow& r = dependantRow(i);
        r.name = std::make_unique<ui::Label>(ChangeDepen, QStringLiteral("DepenName%1").arg(i));
        r.surname = std::make_unique<ui::Label>(ChangeDepen, QStringLiteral("DepenSur%1").arg(i));
        r.relation = std::make_unique<ui::Label>(ChangeDepen, QStringLiteral("DepenRel%1").arg(i));
        r.status = std::make_unique<ui::Label>(ChangeDepen, QStringLiteral("DepenStat%1").arg(i));
        r.action = std::make_unique<ui::Button>(ChangeDepen, QStringLiteral("ChangeDepen%1").arg(i));
        // `i` is captured by value: each button keeps its own row number after the loop has ended.
        r.action->onClick = [this, i] { ChangeDepen1Click(i); };
        r.action->hide();
    }
    // Only after the loop above: `layOut()` dereferences the labels and the button of every
    // dependant row.
    layOut();

    ChangesPol.onChange = [this] { ChangesPolChange(); };
    CloseReqChange.onClick = [this] { CloseReqChangeClick(); };
    OkReJoin.onClick = [this] { OkReJoinClick(); };
    OkReJoinRec.onClick = [this] { OkReJoinRecClick(); };
    OkDoneReq.onClick = [this] { OkDoneReqClick(); };
    Button37.onClick = [this] { Button37Click(); };
    Button40.onClick = [this] { Button40Click(); };
    Button41.onClick = [this] { Button41Click(); };
    UpdateTelOk.onClick = [this] { UpdateTelOkClick(); };
    OkAdd.onClick = [this] { OkAddClick(); };
    MaskEdit3.onExit = [this] { MaskEdit3Exit(); };
    OkReqName.onClick = [this] { OkReqNameClick(); };
    Button45.onClick = [this] { Button45Click(); };
    BrNewId.onExit = [this] { BrNewIdExit(); };
    OkNewDepen.onClick = [this] { OkNewDepenClick(); };

    // Every cancel and close button hides its own panel.
    const std::pair<ui::Button*, ui::Panel*> closers[] = {
        {&CancelReJoin, &RejoinNow}, {&CanReJoinRec, &RejoinRec}, {&Button35, &ChangePolType},
        {&Button38, &ChangeRec1},    {&UpdateTelCan, &UpdateTel}, {&CancelAdd, &ChangeAdd},
        {&Button46, &ChangeDepen},   {&CanNewDepen, &NewBrDepen}, {&CanReqName, &UpdateMemName}};
    // The lambda copies the panel's pointer, since `closers` is gone once the constructor returns.
    // Cancelling stores nothing and leaves the typed text in the boxes; they are emptied when the
    // panel is next opened.
    for (const auto& [button, panel] : closers)
        button->onClick = [this, panel] {
            touch();
            panel->hide();
        };
}

PolicyRequestScreen::~PolicyRequestScreen() = default;

// Makes a fixed text that no other code needs to reach by name. `m_captions` owns the label; the
// returned reference stays good while more captions are added, because the container moves the
// pointers and not the labels.
ui::Label& PolicyRequestScreen::caption(ui::Control& parent, const QString& text, bool bold)
{
    auto label = std::make_unique<ui::Label>(parent, QString());
    label->setCaption(text);
    label->setBold(bold);
    m_captions.push_back(std::move(label));
    return *m_captions.back();
}

// Sets captions, styles, limits and positions once, from the constructor. A second call would
// create every `caption()` label again on top of the first.
void PolicyRequestScreen::layOut()
{
    // Buttons are 80 wide, so a pair at 8 and 94 has a gap of 6 between them.
    const auto button = [](ui::Button& b, const char* text, int left, int top) {
        b.setCaption(QString::fromLatin1(text));
        b.setBounds(left, top, 80, ReqButtonHeight);
    };
    // Refusal messages start hidden; the handler that makes the test shows its own message and
    // hides it again.
    const auto message = [](ui::Label& l, const char* text, int left, int top, int width) {
        l.setCaption(QString::fromLatin1(text));
        l.setFontColour(ui::colour::Red);
        l.setBounds(left, top, width, ReqRow);
        l.hide();
    };
    const auto field = [this](ui::Control& parent, const char* text, ui::Control& box, int top, int boxWidth) {
        caption(parent, QString::fromLatin1(text)).setBounds(8, top, ReqCaptionWidth, ReqRow);
        box.setBounds(ReqBoxLeft, top, boxWidth, ReqRow);
    };

    ReqPol.setCaption(QStringLiteral("Request Policy Changes"));
    PolicyNumberLabel.setCaption(QStringLiteral("Policy Number :"));
    ChangesPol.setStyle(ui::ComboBox::Style::DropDownList);
    // The screen's caption is drawn in its middle, where the kinds' panels open over it.
    PolicyNumberLabel.setBounds(8, 8, 100, ReqRow);
    Label537.setBounds(112, 8, 120, ReqRow);
    ChangesPol.setBounds(112, 36, 250, ReqRow);
    button(CloseReqChange, "Close", 699, 8);
    // The six kind panels share one rectangle, so whichever is opened must also be brought to the
    // front; `showOnly` in `ChangesPolChange()` does both.
    for (ui::Panel* p : {&UpdateMemName, &UpdateTel, &ChangeAdd, &ChangePolType, &RejoinNow, &ChangeDepen}) {
        p->setBounds(8, 66, 771, 421);
        p->hide();
    }

    // Each kind's panel and dialog is titled by a heading at its top left, not
    // by a caption drawn in its middle, where its boxes lie. The re-join and
    // the type change keep their choice on the left and open the receipt and
    // the end on the right.
    caption(RejoinNow, QStringLiteral("Re-Join Member"), true).setBounds(8, 8, 300, ReqRow);
    PolchangeTipe.setStyle(ui::ComboBox::Style::DropDownList);
    field(RejoinNow, "Policy Type :", PolchangeTipe, 34, 250);
    field(RejoinNow, "Re-Join Date :", ReJoinDate, 60, 120);
    // The date is worked out when the kind is chosen and is only shown here; the cashier cannot
    // alter it. `ChDate1` below is treated alike.
    ReJoinDate.setEnabled(false);
    message(RejoinPlanMsg, "You must select a policy type  !", 8, 86, 360);
    button(OkReJoin, "OK", 8, 116);
    button(CancelReJoin, "Cancel", 94, 116);

    caption(ChangePolType, QStringLiteral("Change Policy Type."), true).setBounds(8, 8, 300, ReqRow);
    ComboBox14.setStyle(ui::ComboBox::Style::DropDownList);
    field(ChangePolType, "Policy Type :", ComboBox14, 34, 250);
    field(ChangePolType, "Change Date :", ChDate1, 60, 120);
    ChDate1.setEnabled(false);
    message(TypePlanMsg, "You must select a policy type !", 8, 86, 360);
    button(Button37, "OK", 8, 116);
    button(Button35, "Cancel", 94, 116);

    // The receipt panels end at 8 + 180 = 188 and the end panels further down start at 196, so the
    // two never overlap. Both end at 400 + 362 = 762, inside the 771 of the kind panel.
    for (ui::Panel* p : {&RejoinRec, &ChangeRec1}) {
        p->setBounds(400, 8, 362, 180);
        p->hide();
        caption(*p, QStringLiteral("Issue Receipt"), true).setBounds(8, 8, 200, ReqRow);
    }
    caption(RejoinRec, QStringLiteral("This member must pay")).setBounds(8, 32, 200, ReqRow);
    RejoinPremium.setBounds(8, 56, 50, ReqRow);
    caption(RejoinRec, QStringLiteral("To Re-Join.")).setBounds(62, 56, 120, ReqRow);
    caption(RejoinRec, QStringLiteral(" Amount Received :")).setBounds(8, 82, 130, ReqRow);
    RejoinAmount.setBounds(142, 82, 80, ReqRow);
    // Four characters keep the amount at 9999 or below; `MaskEdit1` has the same limit.
    RejoinAmount.setMaxLength(4);
    message(RejoinAmountMsg, "Amount Not Correct !", 8, 108, 250);
    button(OkReJoinRec, "OK", 8, 140);
    button(CanReJoinRec, "Cancel", 94, 140);

    caption(ChangeRec1, QStringLiteral("Next payment for this")).setBounds(8, 32, 200, ReqRow);
    TypePremium.setBounds(8, 56, 250, ReqRow);
    caption(ChangeRec1, QStringLiteral("Amount Received")).setBounds(8, 82, 130, ReqRow);
    MaskEdit1.setBounds(142, 82, 80, ReqRow);
    MaskEdit1.setMaxLength(4);
    message(TypeAmountMsg, "Amount not correct !", 8, 108, 250);
    button(Button40, "OK", 8, 140);
    button(Button38, "Cancel", 94, 140);

    for (ui::Panel* p : {&RejoinDone, &ChangePolDone}) {
        p->setBounds(400, 196, 362, 150);
        p->hide();
    }
    caption(RejoinDone, QStringLiteral("Request Completed"), true).setBounds(8, 8, 250, ReqRow);
    caption(RejoinDone, QStringLiteral("Your Request has been completed.")).setBounds(8, 32, 300, ReqRow);
    caption(RejoinDone, QStringLiteral("Click ok to continue.")).setBounds(8, 56, 250, ReqRow);
    button(OkDoneReq, "OK", 8, 100);
    caption(ChangePolDone, QStringLiteral("Your policy change request has been completed.")).setBounds(8, 8, 346, ReqRow);
    caption(ChangePolDone, QStringLiteral("Hit OK to continue !")).setBounds(8, 32, 250, ReqRow);
    button(Button41, "OK", 8, 100);

    // The new values beside the member's present ones.
    const auto headings = [this](ui::Panel& p, const char* title) {
        caption(p, QString::fromLatin1(title), true).setBounds(8, 8, 300, ReqRow);
        caption(p, QString::fromLatin1(NewHeading)).setBounds(ReqBoxLeft, 34, 200, ReqRow);
        caption(p, QString::fromLatin1(CurrentHeading)).setBounds(330, 34, 250, ReqRow);
    };
    // Places one line of a "New" and "Current" table, counting rows from 0 at 60 in steps of 26:
    // row 3 lies at 60 + 3 * 26 = 138. The next step, 164, is where the four-row panels put their
    // message.
    const auto pair = [&](ui::Panel& p, const char* text, ui::Edit& box, ui::Label& current, int row) {
        const int top = 60 + row * 26;
        field(p, text, box, top, 200);
        current.setBounds(330, top, 250, ReqRow);
    };
    // The title is the same constant that `ChangesPolChange()` compares the chosen kind with, so
    // changing its text changes the match as well.
    headings(UpdateTel, legacy::TelephoneKind);
    pair(UpdateTel, "Cell Phone :", Edit48, CurrentCell, 0);
    pair(UpdateTel, "Work :", Edit49, CurrentTelW, 1);
    pair(UpdateTel, "Home :", Edit50, CurrentTelH, 2);
    button(UpdateTelOk, "OK", 8, 150);
    button(UpdateTelCan, "Cancel", 94, 150);

    headings(ChangeAdd, legacy::AddressKind);
    pair(ChangeAdd, "Address 1 :", Edit52, CurrentAdd1, 0);
    pair(ChangeAdd, "Address 2 :", Edit53, CurrentAdd2, 1);
    pair(ChangeAdd, "Address 3 :", Edit54, CurrentAdd3, 2);
    pair(ChangeAdd, "Postal Code :", Edit55, CurrentCode, 3);
    message(AddressMsg, "You must enter a valid address !", 8, 164, 300);
    button(OkAdd, "OK", 8, 194);
    button(CancelAdd, "Cancel", 94, 194);

    headings(UpdateMemName, legacy::NameKind);
    pair(UpdateMemName, "Title :", Edit65, CurrentTitle, 0);
    pair(UpdateMemName, "Name :", Edit66, CurrentName, 1);
    pair(UpdateMemName, "Surname :", Edit67, CurrentSurname, 2);
    pair(UpdateMemName, "Id Nr :", MaskEdit3, CurrentId, 3);
    MaskEdit3.setMaxLength(13);
    message(NameIdMsg, "This id number is wrong !", 8, 164, 300);
    button(OkReqName, "OK", 8, 194);
    button(CanReqName, "Cancel", 94, 194);

    caption(ChangeDepen, QStringLiteral("Change Dependants"), true).setBounds(8, 8, 300, ReqRow);
    // Five columns but four titles: the last column holds the row's button and has no heading.
    // Each column ends at least 4 pixels before the next starts, as 8 + 120 = 128 against 132.
    constexpr int Cols[] = {8, 132, 256, 390, 484};
    constexpr int Widths[] = {120, 120, 130, 90, 70};
    const char* const titles[] = {"Name", "Surname", "Relationship", "Status"};
    for (int c = 0; c < 4; ++c)
        caption(ChangeDepen, QString::fromLatin1(titles[c]), true).setBounds(Cols[c], 32, Widths[c], ReqRow);
    for (int i = 1; i <= DependantRows; ++i) {
        DependantRow& r = dependantRow(i);
        // Rows are 25 apart and the button in them is 23 high. Above the buttons at 388 there is
        // room for 13 rows: the 13th runs from 356 to 379, and a 14th would start at 381 and run
        // into them.
        const int top = 56 + (i - 1) * 25;
        ui::Control* cells[] = {r.name.get(), r.surname.get(), r.relation.get(), r.status.get(), r.action.get()};
        for (int c = 0; c < 5; ++c)
            cells[c]->setBounds(Cols[c], top, Widths[c], c == 4 ? 23 : ReqRow);
    }
    button(Button45, "Add New", 8, 388);
    button(Button46, "Close", 94, 388);

    // "Add Dependant" opens over the right of the list.
    NewBrDepen.setBounds(390, 8, 372, 320);
    NewBrDepen.hide();
    caption(NewBrDepen, QStringLiteral("Add Dependant"), true).setBounds(8, 8, 300, ReqRow);
    const auto depField = [this](const char* text, ui::Control& box, int top, int width) {
        caption(NewBrDepen, QString::fromLatin1(text)).setBounds(8, top, 100, ReqRow);
        box.setBounds(112, top, width, ReqRow);
    };
    depField("Name :", BrNewName, 34, 250);
    depField("Surname :", BrNewSur, 60, 250);
    depField("Id Nr :", BrNewId, 86, 150);
    depField("Relationship :", BrNewRel, 112, 250);
    depField("Birth Date :", BrNewDob, 138, 120);
    depField("Join Date :", NewBrJoin, 164, 120);
    // Thirteen is also the length at which `newDependantIdAccepted()` looks the number up in the
    // database.
    BrNewId.setMaxLength(13);
    BrNewRel.setStyle(ui::ComboBox::Style::DropDownList);
    message(BrNewIdMsg, "Id Nr Wrong !", 8, 196, 350);
    message(BrNewPolicyMsg, "This member allready has a policy !", 8, 220, 350);
    message(BrNewFieldsMsg, "You must complete all the fields !", 8, 244, 350);
    button(OkNewDepen, "OK", 8, 280);
    button(CanNewDepen, "Cancel", 94, 280);
}

// Every click handler here and the choice of a kind call this first, before any test can return
// early. Leaving an id box does not call it.
void PolicyRequestScreen::touch()
{
    m_form.login.Nowlogged = 0;
}

// Opens the panel of the chosen kind in a fresh state: messages hidden, new values emptied,
// present values copied from the member screen. A text that matches none of the kinds changes
// nothing on the screen.
void PolicyRequestScreen::ChangesPolChange()
{
    touch();
    members::MemberScreen& ms = m_members;
    const QString kind = ChangesPol.text();
    const QDate today = m_form.desktop().clock().now().date();
    const auto showOnly = [](ui::Panel& shown, std::initializer_list<ui::Panel*> hidden) {
        for (ui::Panel* p : hidden)
            p->hide();
        shown.show();
        shown.bringToFront();
    };

    if (kind == QLatin1String(legacy::RejoinKind)) {
        showOnly(RejoinNow, {&UpdateMemName, &ChangeAdd, &UpdateTel, &ChangePolType, &ChangeDepen});
        RejoinPlanMsg.hide();
        PolchangeTipe.setItems(legacy::Plans(m_form.db()));
        // With no plan preselected, `OkReJoinClick()` refuses until the cashier has picked one.
        PolchangeTipe.setText(QString());
        ReJoinDate.setDate(legacy::RejoinDate(today));
    } else if (kind == QLatin1String(legacy::PolicyTypeKind)) {
        showOnly(ChangePolType, {&UpdateMemName, &UpdateTel, &RejoinNow, &ChangeDepen});
        TypePlanMsg.hide();
        ComboBox14.setItems(legacy::Plans(m_form.db()));
        ComboBox14.setText(QString());
        // The change date is derived from the date the member is paid to, while the re-join date
        // above is derived from today.
        ChDate1.setDate(legacy::PolicyTypeChangeDate(ms.PaidTo.date()));
    } else if (kind == QLatin1String(legacy::TelephoneKind)) {
        // In front as well: a kind panel this one leaves open lies in the same place.
        showOnly(UpdateTel, {&UpdateMemName, &ChangeAdd});
        // The captions below are copied from the member screen's contact boxes, so `ContClick()`
        // has to run before them when `CContact` is not set.
        if (!m_form.member.CContact)
            ms.ContClick();
        // Emptied so that what was typed for an earlier request is not filed with this one.
        for (ui::Edit* e : {&Edit48, &Edit49, &Edit50})
            e->setText(QString());
        CurrentCell.setCaption(ms.Cell.text());
        CurrentTelW.setCaption(ms.TelW.text());
        CurrentTelH.setCaption(ms.TelH.text());
    } else if (kind == QLatin1String(legacy::AddressKind)) {
        showOnly(ChangeAdd, {&UpdateMemName, &UpdateTel});
        AddressMsg.hide();
        if (!m_form.member.CContact)
            ms.ContClick();
        for (ui::Edit* e : {&Edit52, &Edit53, &Edit54, &Edit55})
            e->setText(QString());
        CurrentAdd1.setCaption(ms.MAdd1.text());
        CurrentAdd2.setCaption(ms.Madd2.text());
        CurrentAdd3.setCaption(ms.madd3.text());
        CurrentCode.setCaption(ms.MCode.text());
    } else if (kind == QLatin1String(legacy::NameKind)) {
        showOnly(UpdateMemName, {&ChangeAdd, &RejoinNow, &ChangePolType, &UpdateTel, &ChangeDepen});
        NameIdMsg.hide();
        for (ui::Edit* e : std::initializer_list<ui::Edit*>{&Edit65, &Edit66, &Edit67, &MaskEdit3})
            e->setText(QString());
        CurrentTitle.setCaption(ms.MTitle.text());
        CurrentName.setCaption(ms.Ini.text());
        CurrentSurname.setCaption(ms.Sur.text());
        CurrentId.setCaption(ms.Id.text());
    } else if (kind == QLatin1String(legacy::DependantsKind)) {
        showOnly(ChangeDepen, {&ChangeAdd, &RejoinNow, &ChangePolType, &UpdateTel, &UpdateMemName});
        fillDependants();
    }
}

// Copies the member screen's grid into the fixed rows: column 0 is the name, 1 the surname, 4 the
// relationship and 7 the status. Rows beyond the grid are blanked, and grid rows beyond
// `DependantRows` are not shown.
void PolicyRequestScreen::fillDependants()
{
    members::MemberScreen& ms = m_members;
    if (!m_form.member.CDepen)
        ms.DepentClick();
    const ui::StringGrid& grid = ms.Depen;
    for (int i = 1; i <= DependantRows; ++i) {
        DependantRow& r = dependantRow(i);
        // The reference belongs to a request filed from the row's former contents; it is dropped
        // before the row is filled with another dependant.
        r.reference = 0;
        // The row count is tested before the cell is read. With a `rowCount()` of 3, rows 1 and 2
        // can be filled and all later ones come out blank.
        const bool listed = i < grid.rowCount() && !grid.cell(0, i).isEmpty();
        r.name->setCaption(listed ? grid.cell(0, i) : QString());
        r.surname->setCaption(listed ? grid.cell(1, i) : QString());
        r.relation->setCaption(listed ? grid.cell(4, i) : QString());
        r.status->setCaption(listed ? grid.cell(7, i) : QString());
        // This text is more than a label: `ChangeDepen1Click()` reads it back to decide what to
        // record. An empty text means the status allows no action, and the button is hidden.
        const QString action = listed ? legacy::DependantAction(grid.cell(7, i)) : QString();
        r.action->setCaption(action);
        r.action->setVisible(!action.isEmpty());
    }
}

// First step of a re-join: tests the plan, quotes its premium and opens the receipt panel. Nothing
// is stored until `OkReJoinRecClick()`.
void PolicyRequestScreen::OkReJoinClick()
{
    touch();
    RejoinAmountMsg.hide();
    const QString plan = PolchangeTipe.text();
    if (plan.isEmpty()) {
        RejoinPlanMsg.show();
        return;
    }
    RejoinPlanMsg.hide();
    // The desk's doubts looked up before a panel that takes money opens.
    if (!m_doubts.opening())
        return;
    // Kept for `takePayment()`, which judges the amount against this figure, the one shown to the
    // cashier, and does not look the premium up again.
    m_rejoinPremium = legacy::RejoinPremium(m_form.db(), plan);
    RejoinPremium.setCaption(QStringLiteral("R") + m_rejoinPremium);
    RejoinRec.show();
    RejoinRec.bringToFront();
    RejoinAmount.setText(QString());
    RejoinAmount.setFocus();
}

void PolicyRequestScreen::OkReJoinRecClick()
{
    touch();
    takePayment(true);
}

// After a re-join the whole request screen closes; `Button41Click()` closes only the type change
// panel, so that another kind can be chosen at once.
void PolicyRequestScreen::OkDoneReqClick()
{
    touch();
    RejoinDone.hide();
    RejoinNow.hide();
    ReqPol.hide();
}

// First step of a type change, the counterpart of `OkReJoinClick()`: the plan is tested, the
// doubts are looked up, and only then is the premium quoted and the receipt panel opened.
void PolicyRequestScreen::Button37Click()
{
    touch();
    const QString plan = ComboBox14.text();
    if (plan.isEmpty()) {
        TypePlanMsg.show();
        return;
    }
    TypePlanMsg.hide();
    if (!m_doubts.opening())
        return;
    m_typePremium = legacy::PolicyTypePremium(m_form.db(), plan);
    TypePremium.setCaption(QStringLiteral("member is : R ") + m_typePremium);
    ChangeRec1.show();
    ChangeRec1.bringToFront();
    TypeAmountMsg.hide();
    MaskEdit1.setText(QString());
    MaskEdit1.setFocus();
}

void PolicyRequestScreen::Button40Click()
{
    touch();
    takePayment(false);
}

void PolicyRequestScreen::Button41Click()
{
    touch();
    ChangePolDone.hide();
    ChangePolType.hide();
}

// Second step of both paid kinds; `rejoin` selects which set of boxes, panels and texts is used.
// False means the amount was refused or the desk's doubts did not let the payment through, and
// then no end panel opens and no slip is printed. True says the payment went through, whether or
// not a slip was printed.
bool PolicyRequestScreen::takePayment(bool rejoin)
{
    const shell::LoginState& login = m_form.login;
    members::MemberScreen& ms = m_members;
    const QString amountText = rejoin ? RejoinAmount.text() : MaskEdit1.text();
    const QDate start = rejoin ? ReJoinDate.date() : ChDate1.date();
    ui::Label& refused = rejoin ? RejoinAmountMsg : TypeAmountMsg;

    // One call both tests the amount against the quoted premium and yields the date it pays to. No
    // date means the amount does not fit, and the click ends before anything is written.
    const std::optional<QDate> paidUntil =
        legacy::PaidUntilFor(amountText, rejoin ? m_rejoinPremium : m_typePremium, start);
    if (!paidUntil) {
        refused.show();
        return false;
    }
    refused.hide();

    legacy::Receipt receipt;
    receipt.branch = login.UserBranch;
    receipt.description = rejoin ? QStringLiteral("Re_Joined From Branch") : QStringLiteral("Policy Type Change From Branch");
    // The text is turned into a number only after `PaidUntilFor()` has accepted it.
    receipt.amount = ui::wholeNumber(amountText);
    // The company is stored counting from 1 and the list counts from 0: its first entry, index 0,
    // becomes 1. The plan on the next line is stored as the bare index.
    receipt.company = ms.Comp.itemIndex() + 1;
    receipt.plan = ms.PolType.itemIndex();
    receipt.paidUntil = *paidUntil;
    receipt.mac = login.mymac;
    legacy::Request request;
    request.code = rejoin ? legacy::Code::Rejoin : legacy::Code::PolicyType;
    request.member = m_form.member.CurrentMem;
    request.memberRow = m_form.member.cmemb;
    request.operatorName = login.UserName;
    // The plan just chosen goes into the request; the receipt above carries the one shown on the
    // member screen.
    request.values = {rejoin ? PolchangeTipe.text() : ComboBox14.text()};
    request.changedate1 = start;
    // The desk's doubts on this policy are looked up first; this payment is one of its own.
    ui::Panel& receiptPanel = rejoin ? RejoinRec : ChangeRec1;
    receipts::DoubtsOfSave taken;
    legacy::PaidRequest paid;
    // Receipt and request are written by a single call, so that a payment is tied to the change it
    // pays for. The result lands in `paid`, which is read only once `take()` has returned true.
    const auto save = [&](receipts::DoubtsOfSave& d) {
        paid = legacy::RecordPaidRequest(m_form.db(), receipt, request, &d);
    };
    // The doubt is filed under this screen and the policy's holder. `PaymentLost` and
    // `PaymentUnknown` are kept apart because a payment known to be unwritten may be taken again,
    // while one whose fate is unknown has to be looked up first.
    if (!m_doubts.take({this, receipts::PolicyHolder(request.member)}, taken, save,
                       [&receiptPanel] { receiptPanel.hide(); }, PaymentLost, PaymentUnknown))
        return false;

    // The end panel before the slip: a slip that fails to print cannot lead
    // the cashier to take the payment again.
    ui::Panel& done = rejoin ? RejoinDone : ChangePolDone;
    receiptPanel.hide();
    done.show();
    done.bringToFront();

    const QDate today = m_form.desktop().clock().now().date();
    printSlip(rejoin ? legacy::RejoinLines(paid.receiptNo, receipt.amount, today, start, *paidUntil, paid.reference)
                     : legacy::PolicyTypeLines(paid.receiptNo, receipt.amount, today, *paidUntil, paid.reference),
              paid.reference);
    return true;
}

// Stores a request that costs nothing, for the member now open, and returns the reference its slip
// is printed with. `code` is a `legacy::Code` passed as an int. The order of `values` differs by
// kind and must stay as each caller gives it; only a new dependant uses `date2`.
qint64 PolicyRequestScreen::record(int code, const QStringList& values, const QDate& date1, const QDate& date2)
{
    legacy::Request r;
    r.code = legacy::Code(code);
    r.member = m_form.member.CurrentMem;
    r.memberRow = m_form.member.cmemb;
    r.operatorName = m_form.login.UserName;
    r.values = values;
    r.changedate1 = date1;
    r.changedate2 = date2;
    return legacy::InsertRequest(m_form.db(), r);
}

void PolicyRequestScreen::UpdateTelOkClick()
{
    touch();
    const QDate today = m_form.desktop().clock().now().date();
    // The order is cell, work, home, the same as on the slip. The panel is hidden only afterwards:
    // if storing throws, it stays open with the numbers still in it.
    const qint64 reference =
        record(int(legacy::Code::Telephone), {Edit48.text(), Edit49.text(), Edit50.text()}, today);
    UpdateTel.hide();
    printSlip(legacy::TelephoneLines(Edit48.text(), Edit49.text(), Edit50.text(), today, reference), reference);
}

void PolicyRequestScreen::OkAddClick()
{
    touch();
    // Refused only when both of the first two lines have 5 characters or fewer. "12 Oak" has 6 and
    // passes with an empty second line. The third line and the postal code are not tested.
    if (Edit52.text().size() <= 5 && Edit53.text().size() <= 5) {
        AddressMsg.show();
        return;
    }
    const QDate today = m_form.desktop().clock().now().date();
    const QStringList address = {Edit52.text(), Edit53.text(), Edit54.text(), Edit55.text()};
    const qint64 reference = record(int(legacy::Code::Address), address, today);
    ChangeAdd.hide();
    printSlip(legacy::AddressLines(address, today, reference), reference);
}

// Message and OK button follow the same test, so OK is off whenever the message shows after the
// box is left.
void PolicyRequestScreen::MaskEdit3Exit()
{
    const bool valid = members::idnumber::checkDigitValid(MaskEdit3.text());
    NameIdMsg.setVisible(!valid);
    OkReqName.setEnabled(valid);
}

void PolicyRequestScreen::OkReqNameClick()
{
    touch();
    // Switched off before anything is stored, so that a second click cannot file the same request
    // twice. `MaskEdit3Exit()` switches it on again when the box is left with a valid number.
    OkReqName.setEnabled(false);
    const QStringList details = {Edit65.text(), Edit66.text(), Edit67.text(), MaskEdit3.text()};
    // With nothing to change the click ends quietly: no row, no slip, and the panel stays open.
    if (!legacy::NameRequestHoldsSomething(details[0], details[1], details[2], details[3]))
        return;
    const QString& id = details[3];
    // Characters other than digits end the click with an exception carrying the text, ahead of the
    // check digit test and of `record()`.
    if (!members::idnumber::allDigits(id))
        throw ui::NotWholeNumber(id);
    // The box checks the number when it is left; one typed and not left yet is checked here.
    if (!id.isEmpty() && !members::idnumber::checkDigitValid(id)) {
        NameIdMsg.show();
        return;
    }
    const QDate today = m_form.desktop().clock().now().date();
    const qint64 reference = record(int(legacy::Code::Name), details, today);
    UpdateMemName.hide();
    printSlip(legacy::NameLines(details, today, reference), reference);
}

// Opens "Add Dependant" emptied. The relationships are read from the database at each opening, and
// none is preselected, so `OkNewDepenClick()` insists on a choice.
void PolicyRequestScreen::Button45Click()
{
    touch();
    NewBrDepen.show();
    NewBrDepen.bringToFront();
    for (ui::Label* l : {&BrNewIdMsg, &BrNewPolicyMsg, &BrNewFieldsMsg})
        l->hide();
    for (ui::Edit* e : {&BrNewName, &BrNewSur, &BrNewId})
        e->setText(QString());
    QStringList relations;
    for (const data::CodeRow& r : data::LoadCodeGroup(m_form.db(), {14}, data::CodeOrder::ByGenericId))
        relations << r.description;
    BrNewRel.setItems(relations);
    BrNewRel.setText(QString());
    const QDate today = m_form.desktop().clock().now().date();
    // Only a starting value: leaving the id box replaces it when a birth date can be read from the
    // number.
    BrNewDob.setDate(today);
    NewBrJoin.setDate(today);
    // A refused number may have left the button off when the panel was last open.
    OkNewDepen.setEnabled(true);
    BrNewName.setFocus();
}

// Tests the new dependant's number and sets both messages and the OK button to match. It runs when
// the box is left and again on OK, so it starts by hiding the messages of the run before.
bool PolicyRequestScreen::newDependantIdAccepted()
{
    BrNewIdMsg.hide();
    BrNewPolicyMsg.hide();
    const QString id = BrNewId.text();
    if (!legacy::NewDependantIdWellFormed(id)) {
        BrNewIdMsg.show();
    } else if (id.size() == 13) {
        data::Connection& db = m_form.db();
        // Dependants are searched only when no policy holder has the number; either find shows the
        // same message.
        if (members::idinuse::policyHolding(db, id, QString())
            || members::idinuse::dependantHolding(db, id, true))
            BrNewPolicyMsg.show();
    }
    // The two messages hold the result of the tests, so a new test that shows one of them refuses
    // the number without further code.
    const bool accepted = !BrNewIdMsg.visible() && !BrNewPolicyMsg.visible();
    OkNewDepen.setEnabled(accepted);
    return accepted;
}

void PolicyRequestScreen::BrNewIdExit()
{
    newDependantIdAccepted();
    // Only a malformed number stops here. One already in use still fills in the birth date, though
    // OK is off.
    if (BrNewIdMsg.visible())
        return;
    const QDate today = m_form.desktop().clock().now().date();
    // When no birth date can be derived, the date already in the box stays.
    if (const std::optional<QDate> born = legacy::NewDependantBirthDate(BrNewId.text(), today))
        BrNewDob.setDate(*born);
}

void PolicyRequestScreen::OkNewDepenClick()
{
    touch();
    // The box checks the number when it is left; one typed and not left yet is checked here.
    if (!newDependantIdAccepted())
        return;
    // Name and surname need at least 4 characters each: "Anna" passes, "Ann" is refused. A
    // relationship must be chosen too.
    if (BrNewName.text().size() <= 3 || BrNewSur.text().size() <= 3 || BrNewRel.text().isEmpty()) {
        BrNewFieldsMsg.show();
        return;
    }
    BrNewFieldsMsg.hide();
    const QDate today = m_form.desktop().clock().now().date();
    // The two dates have fixed places: birth first, joining second. The other kinds stored through
    // `record()` pass today as their first date.
    const qint64 reference = record(int(legacy::Code::AddDependant),
                                    {BrNewName.text(), BrNewSur.text(), BrNewId.text(), BrNewRel.text()},
                                    BrNewDob.date(), NewBrJoin.date());
    NewBrDepen.hide();
    printSlip(legacy::NewDependantLines(BrNewName.text(), BrNewSur.text(), BrNewId.text(), today, reference),
              reference);
}

// The button's caption is the row's state: "Cancel" or "Active" files a request and turns into
// "Done", and further clicks on "Done" reuse the reference kept in the row. `fillDependants()`
// starts the cycle again.
void PolicyRequestScreen::ChangeDepen1Click(int i)
{
    touch();
    DependantRow& r = dependantRow(i);
    const QString action = r.action->caption();
    const QDate today = m_form.desktop().clock().now().date();
    const QString name = r.name->caption(), surname = r.surname->caption(), relation = r.relation->caption();
    // "Done" records nothing: the slip of the row's request is printed again.
    if (action == QLatin1String("Cancel") || action == QLatin1String("Active")) {
        const legacy::Code code = action == QLatin1String("Cancel") ? legacy::Code::CancelDependant
                                                                     : legacy::Code::ActivateDependant;
        // The reference is stored before the caption changes. If storing throws, the button keeps
        // its action and can be clicked again.
        r.reference = record(int(code), {name, surname, relation, action}, today);
        r.action->setCaption(QStringLiteral("Done"));
    }
    printSlip(legacy::DependantStatusLines(name, surname, relation, action, today, r.reference), r.reference);
}

void PolicyRequestScreen::CloseReqChangeClick()
{
    touch();
    ReqPol.hide();
}

// Puts the kind's own lines between the branch's header and footer and prints them. Call it only
// once the request is stored: the message for a missing printer tells the cashier that it is
// recorded.
void PolicyRequestScreen::printSlip(const QStringList& kindLines, qint64 reference)
{
    const shell::LoginState& login = m_form.login;
    // With the printer not set to "Y" the cash drawer is not opened either, since that is asked
    // for along with the slip. The callers are not told.
    if (login.PrinterOn != QLatin1String("Y"))
        return;
    const members::MemberScreen& ms = m_members;
    legacy::SlipHead head;
    head.header = login.recHeader;
    head.footer = login.recFooter;
    head.branch = login.UserBranch;
    head.branchTel = login.BrTel;
    head.cashier = login.UserName;
    head.member = m_form.member.CurrentMem;
    head.company = ms.Comp.text();
    head.policy = ms.PolType.text();
    const QStringList lines = legacy::ComposeSlip(head, kindLines);
    // Every request's slip asks for the drawer to be opened, those that take no money included.
    receipts::PrintPlainSlip(*m_form.printers, m_form.paths(), m_form.desktop(), login.recSpacing(),
                             {.title = QStringLiteral("Change Request ") + QString::number(reference),
                              .lines = lines,
                              .openDrawer = true,
                              .noPrinter = QStringLiteral("No printer named \"Receipt\" is installed: request %1 is "
                                                          "recorded, but its slip was not printed and the cash "
                                                          "drawer was not opened.")
                                               .arg(reference)});
}

} // namespace amendments
