/*
 * Runs the entry form for a new policy, from opening it blank to storing what was typed. A save
 * checks the identity number, gathers the boxes into one row, adds the premium values from the
 * rate table, and only then numbers and stores the policy, followed by its deduction details. The
 * text of `Label2753` is the state shared by these steps: it decides between inserting a new
 * policy and re-joining a former one. A queued application uses the same save through callbacks,
 * which must be set before it starts. A failed check inside the storing step leaves by an
 * exception, so a claimed application can be given back.
 */
#include "members/newmemberform.h"

#include "shell/loginstate.h"
#include "app/rights.h"
#include "data/auditrow.h"
#include "data/codegroup.h"
#include "data/data.h"
#include "members/deductiondetails.h"
#include "members/idinuse.h"
#include "members/memberrules.h"
#include "members/memberscreen.h"
#include "members/newpolicy.h"
#include "members/premium.h"
#include "members/towncodes.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/hourglass.h"
#include "ui/wholenumber.h"

namespace members {

namespace {

/** Right 42 "Create Members". */
constexpr int CreateMembers = 42;
/** Right 120 "Policy Amend". */
constexpr int NewFormPolicyAmend = 120;

// This text is a state as well as a caption: `newPolicyMode()` compares the label with it, so both
// must use this constant.
const QString NewMemberMode = QStringLiteral("New Member");

/** A list's position plus one, or 0 when nothing is chosen. */
int codeOf(const ui::ComboBox& list)
{
    // The third entry has position 2 and gives code 3; no choice is position -1 and gives 0.
    // Reordering a list therefore changes the codes that are stored.
    return list.itemIndex() + 1;
}

/** Neither empty nor a single blank. */
bool filledIn(const QString& text)
{
    // Only the empty text and exactly one blank are refused; two blanks count as filled in.
    return !text.isEmpty() && text != QLatin1String(" ");
}

} // namespace

// `IdCheck` takes references to boxes declared before it in the class, so they exist when it is
// built. The body fills and places the controls first and connects the handlers last, so nothing
// set up here can call them.
NewMemberForm::NewMemberForm(shell::TForm1& form, MemberScreen& screen)
    : m_form(form)
    , m_screen(screen)
    , PanNewMem(screen.Members, QStringLiteral("PanNewMem"))
    , IdCheck(PanNewMem, form.db(), form.login, form.desktop().clock(),
              NewMemberIdControls{NId, DOB, NewMemAge, NMemNo, Label2753})
{
    // A birth has been: its day is not after today.
    DOB.setSpan(ui::DateTimePicker::Span::UpToToday);
    Label2753.setCaption(NewMemberMode);
    Label2753.setBold(true);
    NMemNo.setText(QString::fromLatin1(newpolicy::AutoAllocate));
    NId.setMask(QStringLiteral("9999999999999")); // 13 optional digits: a letter is not taken
    Label1616.setCaption(QStringLiteral("Type :"));
    ComboBox93.setItems({QString::fromLatin1(newpolicy::FuneralKind)});
    // The order matters: `memberRow()` stores the position itself, so Female is 0 and Male is 1.
    Gend.setItems({QStringLiteral("Female"), QStringLiteral("Male")});
    NAccTipe.setItems({QStringLiteral("Savings"), QStringLiteral("Cheque"), QStringLiteral("Transmission")});
    NStopEmp1.setItems(StopOrderEmployers1());
    NStopEmp2.setItems(StopOrderEmployers2());
    // The code lists are picked from; towns, recruiters and employers may be typed.
    // The plan of a queued application stands as the branch stored it until head office picks one.
    for (ui::ComboBox* list : {&ComboBox93, &Gend, &NMarried, &NLang, &NComp, &NewBranch, &NBetmet, &NAccTipe})
        list->setStyle(ui::ComboBox::Style::DropDownList);
    NPrem.setReadOnly(true);
    AddMem.setCaption(QStringLiteral("Save"));
    NewMemCancel.setCaption(QStringLiteral("Cancel"));
    Button651.setCaption(QStringLiteral("Image 1"));
    Button650.setCaption(QStringLiteral("Image 2"));
    AddDebit.setCaption(QStringLiteral("Bank Detail"));
    AddStop.setCaption(QStringLiteral("Stop Order"));
    Switch3.setCaption(QStringLiteral("<< >>"));
    Switch4.setCaption(QStringLiteral("<< >>"));
    MemNrWrong.setCaption(QStringLiteral("Member Nr Allready in use ?"));
    MemNoWrongOk.setCaption(QStringLiteral("OK"));
    JoinDateWrong.setCaption(QStringLiteral("Join Date is not correct ?"));
    BitBtn4.setCaption(QStringLiteral("OK"));
    // Placing also creates the caption labels, so it has to come before the panels below are
    // raised over them.
    place();
    // The messages lie over the captions made after them.
    for (ui::Panel* p : {&AddDebit, &AddStop, &MemNrWrong, &JoinDateWrong, &IdCheck.NewMemIdErr, &IdCheck.IDUsed})
        p->bringToFront();

    for (ui::Control* c : std::initializer_list<ui::Control*>{&PanNewMem, &MemNrWrong, &JoinDateWrong, &AddDebit,
                                                              &AddStop, &Switch3, &Switch4, &Button651, &Button650,
                                                              &Label1616, &ComboBox93})
        c->hide();
    NId.onExit = [this] { IdCheck.NIdExit(); };
    npadd3.onChange = [this] { npadd3Change(); };
    NBetmet.onChange = [this] { NBetmetChange(); };
    NPol.onChange = [this] { NPolChange(); };
    DateJoin.onChange = [this] { DateJoinChange(); };
    PolDate.onChange = [this] { PolDateChange(); };
    Switch3.onClick = [this] { Switch3Click(); };
    Switch4.onClick = [this] { Switch4Click(); };
    AddMem.onClick = [this] { AddMemClick(); };
    NewMemCancel.onClick = [this] { NewMemCancelClick(); };
    MemNoWrongOk.onClick = [this] { MemNoWrongOkClick(); };
    BitBtn4.onClick = [this] { BitBtn4Click(); };
}

NewMemberForm::~NewMemberForm() = default;

// Each click and change method of this form calls this before anything else, even when a missing
// right then ends it. The save calls it again once an application is claimed.
void NewMemberForm::touch()
{
    m_form.login.Nowlogged = 0;
}

// The entry names the member that the main form holds at that moment, not the number being typed
// or allocated here.
void NewMemberForm::audit(const QString& description)
{
    data::WriteAuditRow(m_form.db(), {m_form.login.UserName, m_form.login.mymac, m_form.member.CurrentMem},
                        description);
}

// Any other caption counts as re-join mode, so a changed word in the label would switch off the
// insert of a new policy.
bool NewMemberForm::newPolicyMode() const
{
    return Label2753.caption() == NewMemberMode;
}

bool NewMemberForm::hospitalDatabase() const
{
    return m_form.login.databasename == QLatin1String(HospitalDatabase);
}

// Raising is needed as well as showing, because the detail panels share one place and the messages
// lie over the boxes.
void NewMemberForm::showInFront(ui::Panel& panel)
{
    panel.show();
    panel.bringToFront();
}

// Whatever an earlier application or re-join left behind is reset here: the branch flag, its key,
// the mode caption and the document buttons. The callbacks stay set, but the save does not use
// them in new-policy mode without the branch flag.
void NewMemberForm::MemAddClick()
{
    touch();
    shell::LoginState& login = m_form.login;
    if (!shell::SecurePosition(login.SecureString, CreateMembers))
        return;
    MemberScreen& s = m_screen;

    addingfrombranch = false;
    s.Members.show();
    s.MemPrint.setEnabled(login.UserBranch == QLatin1String("Head Office")
                          || login.UserBranch == QLatin1String("Finance"));
    // With 0 the save also searches the application queue for the identity number; a key left from
    // an earlier application would skip that search.
    BranchMemid = 0;
    s.Button529.setVisible(shell::SecurePosition(login.SecureString, NewFormPolicyAmend));
    IdCheck.IDUsed.hide();
    s.Members.bringToFront();

    const platform::Paths& paths = m_form.paths();
    const QString binoc = paths.inProgramFolder(QStringLiteral("binoc.bmp"));
    if (paths.exists(binoc))
        s.SearchMem.loadGlyph(paths.toLocal(binoc));

    s.PanDebit.hide();
    // The documents of a queued application are not this policy's.
    Button651.hide();
    Button650.hide();
    PanNewMem.show();
    Label2753.setCaption(NewMemberMode);
    m_form.desktop().processMessages();
    PanNewMem.bringToFront();
    Label1616.setVisible(hospitalDatabase());
    ComboBox93.setVisible(hospitalDatabase());

    // Gender and branch keep their last values.
    NMemNo.setText(QString::fromLatin1(newpolicy::AutoAllocate));
    for (ui::Edit* e : std::initializer_list<ui::Edit*>{
             &NInit, &NTit, &NSur, &NId, &NEmail, &NewMemAge, &NPrem, &NCell, &NPWork, &NPHome, &NBenName, &NBenId,
             &NBenRel, &NPAdd1, &NPAdd2, &NPAddCode, &NPhAdd1, &NPhAdd2, &NPhAdd3, &NPhCode, &NAcc, &NBank, &NBranch,
             &NAccNr, &NDayDeduct, &NsalNr, &NPayName, &NPayId})
        e->setText(QString());
    for (ui::ComboBox* c : {&ComboBox93, &NComp, &NPol, &NMarried, &NLang, &Recrui, &NBetmet, &npadd3, &NAccTipe,
                            &NStopEmp1, &NStopEmp2})
        c->setText(QString());
    // The clock is read once, so all five pickers start on the same day, even around midnight.
    const QDate today = m_form.desktop().clock().now().date();
    for (ui::DateTimePicker* d : {&DOB, &PolDate, &DateJoin, &NDebitStart, &NStopStart})
        d->setDate(today);

    audit(QStringLiteral("New member process started."));
    NInit.setFocus();
    // Towns are read from the database only while the list has fewer than two entries; later
    // openings use the list already loaded.
    if (npadd3.count() < 2) {
        // The text is kept aside and put back, so that replacing the entries cannot lose it.
        const QString town = npadd3.text();
        QStringList towns;
        for (const data::CodeRow& r : data::LoadCodeGroup(m_form.db(), {41}, data::CodeOrder::ByDescription))
            towns << r.description;
        npadd3.setItems(towns);
        npadd3.setText(town);
    }
}

// The order is right, identity number, claim, rate, number and row, deduction details, then the
// screen. Everything up to the claim can return freely; after it, each stop before the policy is
// stored has to release the application.
void NewMemberForm::AddMemClick()
{
    touch();
    // A queued application is saved without right 42; the operator's own new policy needs it.
    if (!addingfrombranch && !shell::SecurePosition(m_form.login.SecureString, CreateMembers))
        return;
    data::Connection& db = m_form.db();
    ui::Label& where = IdCheck.Label2907;
    const QString id = NId.value();

    // Where the identity number is held already.
    bool held = false;
    // An application being completed is itself in the queue and would be found as its own
    // duplicate, so the queue is searched only without one.
    if (BranchMemid == 0 && idinuse::inApplicationQueue(db, id)) {
        held = true;
        where.setCaption(QStringLiteral("Import queue"));
    }
    // A policy found here replaces the queue text in the label, so the operator sees the member
    // number when both hold the identity number.
    if (const auto lidno = idinuse::policyHolding(db, id, NMemNo.text())) {
        held = true;
        where.setCaption(*lidno);
    }
    if (!held) {
        if (const auto lidno = idinuse::dependantHolding(db, id, false)) {
            held = true;
            where.setCaption(*lidno);
        }
    }
    // In re-join mode a number found here does not stop the save, since the former policy can hold
    // it. A dependant holding it is still caught by `checkIdAgain()`.
    if (held && newPolicyMode()) {
        showInFront(IdCheck.IDUsed);
        return;
    }

    // One desk completes an application: the one that takes it.
    const bool claimed = addingfrombranch && claimApplication;
    // Up to here `claimed` only says that there is a claim to make; past this line it means the
    // application is held and must be released on failure.
    if (claimed && !claimApplication())
        return;

    touch();
    const ui::HourGlass hourGlass(m_form);
    newpolicy::MemberRow row = memberRow();
    // The chosen company takes part in this lookup but not in the one behind `NPrem`, so the
    // stored premium can differ from the one shown.
    const premium::TableRate rate = premium::lookup(db, row.orgid, row.lidtipe, 0);
    row.premium = rate.premium;
    row.coveramount = rate.coverAmount;
    row.insurercontr = rate.found ? ui::wholeNumber(rate.insurerShare) : 0;

    QString number;
    try {
        if (NMemNo.text() == QLatin1String(newpolicy::AutoAllocate)) {
            // The number is taken and its row written while the
            // counter is locked; a check that stops leaves the counter as it was.
            const bool funeral = ComboBox93.text() == QLatin1String(newpolicy::FuneralKind);
            // The funeral flag counts only in the hospital database; elsewhere both flags are
            // false, whatever the hidden box holds.
            const newpolicy::NumberForm shape{hospitalDatabase(), hospitalDatabase() && funeral};
            // `row` is captured by reference, so `storePolicy()` can put the allocated number into
            // it before the insert.
            number = newpolicy::allocateMemberNumber(db, m_form.login.UserBranch, shape, [&](const QString& n) {
                checkIdAgain();
                checkComplete(false);
                storePolicy(row, n);
            });
        } else {
            // The padded number goes back into the box first, so the check for a used number, the
            // insert and the deduction details work with the same text.
            NMemNo.setText(newpolicy::paddedMemberNumber(NMemNo.text()));
            number = NMemNo.text();
            checkIdAgain();
            bool incomplete = false;
            if (newPolicyMode() && newpolicy::memberNumberUsed(db, number)) {
                showInFront(MemNrWrong);
                // The save does not stop here: the flag makes `checkComplete()` throw without
                // showing a second message over this panel.
                incomplete = true;
            }
            checkComplete(incomplete);
            storePolicy(row, number);
        }
    } catch (const Stopped&) {
        // `Stopped` ends the save quietly because a failed check has shown its own message; other
        // exceptions are passed on below after the same release.
        if (claimed && releaseApplication)
            releaseApplication();
        return;
    } catch (...) {
        // A policy not stored leaves the application waiting for the next try.
        if (claimed && releaseApplication)
            releaseApplication();
        throw;
    }
    // A re-joined policy keeps its former number, though one was allocated.
    if (!newPolicyMode())
        number = rejoinNumber();

    // The policy is stored by now, so an error from here on no longer releases the application.
    // Both sets of details are handed over whatever the payment method; the method's text goes
    // with them.
    writeDeductionDetails(db, number, NBetmet.text(),
                          {NAcc.text(), NAccNr.text(), NAccTipe.text(), NBank.text(), NBranch.text(),
                           NDebitStart.date(), NDayDeduct.text()},
                          {NStopEmp1.text(), NStopEmp2.text(), NsalNr.text(), NPayName.text(), NPayId.text(),
                           NStopStart.date()});

    PanNewMem.hide();
    if (!addingfrombranch)
        showInFront(m_screen.Dependants.PanAskDepen);
    // The application is completed last, with the final number, which after a re-join is the
    // former policy's.
    if (addingfrombranch && completeApplication)
        completeApplication(number);

    // The box may hold the number already, which changes nothing by itself.
    if (m_screen.EditFind.text() == number)
        m_screen.EditFindChange();
    else
        m_screen.EditFind.setText(number);

    audit(QStringLiteral("New member process completed."));
}

// The earlier check ran before the claim and the number; this one runs directly before storing,
// and for an allocated number inside the allocation. Re-join mode skips the search of policies, as
// the former policy may hold the number, but still searches dependants.
void NewMemberForm::checkIdAgain()
{
    data::Connection& db = m_form.db();
    const QString id = NId.value();
    std::optional<QString> holder = newPolicyMode() ? newpolicy::policyWithId(db, id) : std::nullopt;
    if (!holder)
        holder = idinuse::dependantHolding(db, id, false);
    if (holder) {
        IdCheck.Label2907.setCaption(*holder);
        showInFront(IdCheck.IDUsed);
        throw Stopped{};
    }
}

// Missing boxes stop only a new policy, while an empty identity number stops both modes. With no
// initials and no plan chosen, the message ends in "Please fill in: Initials, Policy Type."
void NewMemberForm::checkComplete(bool incomplete)
{
    QStringList missing;
    if (!filledIn(NInit.text()))
        missing << QStringLiteral("Initials");
    if (!filledIn(NSur.text()))
        missing << QStringLiteral("Surname");
    // A list counts as filled by its chosen position, not by its text, because the position is
    // what becomes the stored code.
    for (const auto& [list, caption] : {std::pair{&NComp, "Company Name"}, std::pair{&NPol, "Policy Type"},
                                        std::pair{&NBetmet, "Payment Method"}})
        if (list->itemIndex() < 0)
            missing << QString::fromLatin1(caption);
    if ((incomplete || !missing.isEmpty()) && newPolicyMode()) {
        // A wrong member number has said so already in its own panel.
        if (!incomplete)
            m_form.desktop().information(QStringLiteral("The policy is not saved. Please fill in: %1.")
                                             .arg(missing.join(QStringLiteral(", "))));
        throw Stopped{};
    }
    if (NId.value().isEmpty()) {
        showInFront(IdCheck.NewMemIdErr);
        throw Stopped{};
    }
}

// Both ways of numbering end here. A new policy is inserted under the given number; a re-join
// ignores that number and hands the row to the callback under the former one.
void NewMemberForm::storePolicy(newpolicy::MemberRow& row, const QString& number)
{
    if (newPolicyMode()) {
        row.lidno = newpolicy::paddedMemberNumber(number);
        newpolicy::insertMemberRow(m_form.db(), row);
    } else if (rejoin) {
        row.lidno = rejoinNumber();
        rejoin(row);
    } else {
        // Re-join mode without its callback has nowhere to put the row; throwing lets the save
        // release the application and end.
        throw Stopped{};
    }
}

QString NewMemberForm::rejoinNumber() const
{
    // "ReJoin " has seven characters, so "ReJoin 00123" gives "00123". In new-policy mode the
    // result would be "ber", so the mode must be checked first.
    return Label2753.caption().mid(7);
}

// Copies the boxes without checking them. The member number, premium, cover amount and insurer's
// share are not set here; the save and `storePolicy()` add them.
newpolicy::MemberRow NewMemberForm::memberRow() const
{
    newpolicy::MemberRow r;
    r.sur = NSur.text();
    r.ini = NInit.text();
    r.shortname = NTit.text();
    r.orgid = codeOf(NComp);
    r.lidtipe = codeOf(NPol);
    r.gebdat = DOB.date();
    // `PolDate` is not read, because the two pickers are kept on the same date.
    r.joinDate = DateJoin.date();
    r.troustat = codeOf(NMarried);
    r.pobox = NPAdd1.text();
    r.street = NPAdd2.text();
    r.city = npadd3.text();
    r.zip = NPAddCode.text();
    r.physline1 = NPhAdd1.text();
    r.physline2 = NPhAdd2.text();
    r.physline3 = NPhAdd3.text();
    r.physcode = NPhCode.text();
    r.idno = NId.value();
    // Unlike the other lists there is no plus one; `max` keeps the -1 of an unchosen list out of
    // the row.
    r.sex = std::max(Gend.itemIndex(), 0);
    r.taal = codeOf(NLang);
    r.telh = NPHome.text();
    r.telw = NPWork.text();
    // The method's own code, as the Accounts tab stores it: "Debit + Stop
    // Order" must not read as cash with its deduction details hidden.
    r.betmet = codeOf(NBetmet);
    // The cell phone number is kept in the field `opmaak`.
    r.opmaak = NCell.text();
    r.email = NEmail.text();
    r.recruiter = Recrui.text();
    r.benefname = NBenName.text();
    r.benefid = NBenId.text();
    r.benefrelation = NBenRel.text();
    r.branch = NewBranch.text();
    return r;
}

// Both panels are hidden first, so a method that needs no details, or an emptied box, leaves
// neither open. The choice goes by the method's text, which must match the list entry exactly.
void NewMemberForm::NBetmetChange()
{
    touch();
    AddStop.hide();
    AddDebit.hide();
    const QString method = NBetmet.text();
    if (method == QLatin1String("Debit Order")) {
        showInFront(AddDebit);
        Switch3.hide();
        Switch4.hide();
    } else if (method == QLatin1String("Stop Order")) {
        showInFront(AddStop);
        Switch3.hide();
        Switch4.hide();
    } else if (method == QLatin1String("Debit + Stop Order")) {
        // Both sets are needed here, so the bank details open first and the switch buttons, hidden
        // for a single method, lead from one panel to the other.
        AddDebit.show();
        Switch3.show();
        Switch4.show();
    }
    audit(QStringLiteral("Payment method changed."));
}

void NewMemberForm::Switch3Click()
{
    touch();
    AddDebit.hide();
    showInFront(AddStop);
}

void NewMemberForm::Switch4Click()
{
    touch();
    showInFront(AddDebit);
    AddStop.hide();
}

void NewMemberForm::NPolChange()
{
    touch();
    const premium::TableRate rate = premium::lookup(m_form.db(), std::nullopt, codeOf(NPol), 0);
    // A plan without a rate empties the box, so it cannot be mistaken for a premium of 0.
    NPrem.setText(rate.found ? QString::number(rate.premium) : QString());
}

// This and `PolDateChange()` set each other's picker, so they depend on `setDate` reporting no
// change when the date stays the same; otherwise they would call each other without end.
void NewMemberForm::DateJoinChange()
{
    touch();
    PolDate.setDate(DateJoin.date());
}

void NewMemberForm::PolDateChange()
{
    touch();
    DateJoin.setDate(PolDate.date());
}

void NewMemberForm::NewMemCancelClick()
{
    touch();
    PanNewMem.hide();
    audit(QStringLiteral("New member process cancelled."));
}

void NewMemberForm::MemNoWrongOkClick()
{
    touch();
    NMemNo.setFocus();
    MemNrWrong.hide();
}

void NewMemberForm::BitBtn4Click()
{
    touch();
    JoinDateWrong.hide();
}

void NewMemberForm::npadd3Change()
{
    touch();
    // A town missing from the table leaves the postal code as it is, so a code typed by hand is
    // kept.
    if (const std::optional<QString> zip = PostalCodeOfTown(m_form.settings(), npadd3.text()))
        NPAddCode.setText(*zip);
}

void NewMemberForm::place()
{
    // Over the member screen's header and tabs: the number and the buttons
    // on top, three columns of caption and box below, the addresses under
    // the first two and the deduction details under the third.
    constexpr int Row = 21, Pitch = 23, Top = 40, Lower = 280;
    // Columns are 258 apart: 100 for the caption, 150 for the box and 8 between. The first ends at
    // 8 + 100 + 150 = 258 and the next starts at 266.
    constexpr int Columns[3] = {8, 266, 524};
    PanNewMem.setBounds(2, 32, 783, 461);
    // The heading, the number box beside it, then the mode ("ReJoin " and a number fits).
    heading("Add New Member", 8, 8, 100);
    NMemNo.setBounds(112, 8, 90, Row);
    Label2753.setBounds(208, 8, 108, Row);
    Label1616.setBounds(320, 8, 40, Row);
    ComboBox93.setBounds(362, 8, 92, Row);
    // Four buttons at steps of 79 start at 462, 541, 620 and 699; the last ends at 774, inside the
    // panel's width of 783.
    int left = 462;
    for (ui::Button* b : {&Button651, &Button650, &AddMem, &NewMemCancel}) {
        b->setBounds(left, 6, 75, 25);
        left += 79;
    }

    // An entry without a box becomes a heading and still takes a full row: "Beneficiary", fourth
    // in its column, lies at 40 + 3 * 23 = 109 and "Name" follows at 132.
    const auto column = [this](int x, int top, std::initializer_list<std::pair<const char*, ui::Control*>> rows) {
        int y = top;
        for (const auto& [text, box] : rows) {
            if (box) {
                box->setBounds(x + 100, y, box == &NPAddCode || box == &NPhCode ? 60 : 150, Row);
                caption(text, *box);
            } else {
                heading(text, x, y, 250);
            }
            y += Pitch;
        }
    };
    // Ten rows are the most that fit above the addresses: the last starts at 40 + 9 * 23 = 247 and
    // ends at 268, while the lower part begins at 280.
    column(Columns[0], Top,
           {{"Title", &NTit}, {"Initials", &NInit}, {"Surname", &NSur}, {"ID Number", &NId}, {"Date Of Birth", &DOB},
            {"Age", &NewMemAge}, {"Gender", &Gend}, {"E-Mail Address", &NEmail}, {"Marriage Status", &NMarried},
            {"Language", &NLang}});
    column(Columns[1], Top,
           {{"Company Name", &NComp}, {"Policy Type", &NPol}, {"Policy Date", &PolDate}, {"Join Date", &DateJoin},
            {"Total Premium", &NPrem}, {"Recruiter", &Recrui}, {"Branch", &NewBranch}, {"Payment Method", &NBetmet}});
    column(Columns[2], Top,
           {{"Tel Home", &NPHome}, {"Tel Work", &NPWork}, {"Cell Phone", &NCell}, {"Beneficiary", nullptr},
            {"Name", &NBenName}, {"Id Nr", &NBenId}, {"Relationship", &NBenRel}});
    column(Columns[0], Lower,
           {{"Postal Address", nullptr}, {"Care Off", &NPAdd1}, {"P.O. Box", &NPAdd2}, {"Town", &npadd3},
            {"Code", &NPAddCode}});
    column(Columns[1], Lower,
           {{"Physical Address", nullptr}, {"Line 1", &NPhAdd1}, {"Line 2", &NPhAdd2}, {"Line 3", &NPhAdd3},
            {"Code", &NPhCode}});

    // The two detail panels take turns in one place. Their captions are
    // drawn in their middle: a gap there between the two halves of boxes.
    const int upper[] = {6, 6 + Pitch, 6 + 2 * Pitch, 6 + 3 * Pitch};
    // The upper four boxes end at 6 + 3 * 23 + 21 = 96 and these start at 140, which leaves the
    // panel's middle at 121 free for its caption.
    const int lower[] = {140, 140 + Pitch, 140 + 2 * Pitch, 140 + 3 * Pitch};
    // The caption is placed from the box, so the bounds have to be set first; its left edge is 94
    // - 84 - 4 = 6.
    const auto detail = [this](ui::Control& box, const char* text, int y, int width) {
        box.setBounds(94, y, width, Row);
        caption(text, box, 84);
    };
    // The third column's seven rows end at 199, so the panels start below it at 212 and end at
    // 454, within the form's height of 461.
    for (ui::Panel* p : {&AddDebit, &AddStop})
        p->setBounds(520, 212, 255, 242);
    detail(NAcc, "Acc Holder", upper[0], 150);
    detail(NBank, "Bank Name", upper[1], 150);
    detail(NBranch, "Branch Nr", upper[2], 150);
    detail(NAccNr, "Account Number", upper[3], 150);
    detail(NAccTipe, "Account Type", lower[0], 150);
    detail(NDebitStart, "Start Date", lower[1], 110);
    detail(NDayDeduct, "Day To Deduct", lower[2], 40);
    // Shares the row of the short day box, which ends at 94 + 40 = 134; the start date above is
    // wider and reaches 204.
    Switch3.setBounds(188, lower[2], 56, Row);
    detail(NStopEmp1, "Employer 1", upper[0], 150);
    detail(NStopEmp2, "Employer 2", upper[1], 150);
    detail(NsalNr, "Salary Nr", upper[2], 150);
    detail(NPayName, "Payer Name", upper[3], 150);
    detail(NPayId, "Payer ID", lower[0], 150);
    detail(NStopStart, "Start Date", lower[1], 110);
    Switch4.setBounds(188, lower[3], 56, Row);

    // The messages open one at a time in the middle of the form.
    const int mleft = (783 - 400) / 2, mtop = 160;
    for (ui::Panel* p : {&MemNrWrong, &JoinDateWrong})
        p->setBounds(mleft, mtop, 400, 120);
    MemNoWrongOk.setBounds(160, 88, 80, 25);
    BitBtn4.setBounds(160, 88, 80, 25);
    NewMemberIdCheck& c = IdCheck;
    c.NewMemIdErr.setBounds(mleft, mtop, 400, 150);
    c.NewMemIdErrLabel1.setBounds(10, 10, 380, Row);
    c.NewMemIdErrLabel2.setBounds(10, 34, 380, Row);
    c.NewMemIdErrLabel3.setBounds(10, 58, 380, Row);
    c.NewMemIdErrOk.setBounds(160, 110, 80, 24);
    c.IDUsed.setBounds(mleft, mtop, 400, 150);
    c.IDUsedLabel1.setBounds(10, 10, 380, Row);
    c.IDUsedLabel2.setBounds(10, 32, 380, Row);
    c.IDUsedLabel3.setBounds(10, 54, 380, Row);
    c.Label2907.setBounds(10, 76, 380, Row);
    c.IdUsedOk.setBounds(160, 110, 80, 24);
}

// Gives the label no name and keeps it only in `m_captions`, so it cannot be reached or changed
// later.
void NewMemberForm::heading(const char* text, int left, int top, int width)
{
    auto label = std::make_unique<ui::Label>(PanNewMem, QString());
    label->setCaption(QString::fromUtf8(text));
    label->setBold(true);
    label->setBounds(left, top, width, 21);
    m_captions.push_back(std::move(label));
}

// The label gets the box's own parent, so captions of the detail panels appear and vanish with
// their panel. The box must be placed already: at left 108 with the default width, the caption
// starts at 108 - 96 - 4 = 8.
void NewMemberForm::caption(const char* text, ui::Control& box, int width)
{
    auto label = std::make_unique<ui::Label>(*box.parent(), QString());
    label->setCaption(QString::fromUtf8(text));
    label->setBounds(box.left() - width - 4, box.top(), width, box.height());
    // `m_captions` is the last member of the class, so the labels are destroyed before the panels
    // that hold them.
    m_captions.push_back(std::move(label));
}

} // namespace members
