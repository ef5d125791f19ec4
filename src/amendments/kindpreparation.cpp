// The amendment screen's choice of type and kind, and the preparation of
// each kind's panel from the member on the member screen.

#include "amendments/amendmentscreen.h"
#include "amendments/changekinds.h"
#include "amendments/memberdependants.h"
#include "amendments/requestdates.h"
#include "members/memberscreen.h"
#include "shell/navigation.h"
#include "shell/tform1.h"

#include <array>

namespace amendments {

namespace {

const QString SelectDependent = QStringLiteral("Select dependent");

} // namespace

// The third term is read back from the screen: it is true only while Label2483 still shows the
// not-paid-up message. ComboBox234Change blanks that label, so the answer depends on when this is
// called.
PolicyTerms AmendmentScreen::terms() const
{
    const members::MemberScreen& m = m_members;
    return {m.PolType.text(), m.PayMeth.text(), Label2483.caption() == notPaidUpMessage()};
}

// A new type makes the previous kind meaningless, so its panel is hidden and forgotten before the
// list of kinds is refilled for this type and the policy's terms.
void AmendmentScreen::ComboBox233Change()
{
    Button555.hide();
    Shape130.hide();
    hideKindPanels();
    // Button535Click shows whatever this points to; left set, it would reopen the panel of a kind
    // that belongs to the former type.
    m_kindPanel = nullptr;
    Button530.show();
    ComboBox234.clearItems();
    ComboBox234.setText(QString());
    ComboBox234.setItems(OfferedKinds(AmendmentTypeNamed(ComboBox233.text()), terms()));
}

// Resets the screen, copies the contact details from the member screen, prepares the kind's panel
// and then lays Panel160 over it. Button535Click takes the user on from there.
void AmendmentScreen::ComboBox234Change()
{
    const members::MemberScreen& m = m_members;
    // Cleared before prepareKind runs, because a refusal writes its reason into this same label;
    // clearing it afterwards would wipe the message.
    Label2483.setCaption(QString());
    Edit735.setText(QString());
    ComboBox244.setItemIndex(-1);
    // Some main member kinds lock this date. It is unlocked here so that a lock from the kind
    // chosen before does not linger.
    dt226.setEnabled(true);
    Button555.hide();
    Shape130.hide();
    Button530.show();

    // The contact details the request carries, to be confirmed first.
    Edit710.setText(m.MAdd1.text());
    Edit711.setText(m.Madd2.text());
    Edit712.setText(m.madd3.text());
    Edit713.setText(m.MCode.text());
    Edit714.setText(m.TelH.text());
    Edit715.setText(m.TelW.text());
    Edit716.setText(m.Cell.text());
    ComboBox239.setText(QStringLiteral("Branch"));
    ComboBox240.setText(m_form.login.UserBranch);

    // The kind's panel behind the client details; "OK" uncovers it.
    hideKindPanels();
    // Null when the kind has no panel here or was refused. Panel160 still comes up in that case,
    // but Button535Click then has no kind panel to uncover.
    m_kindPanel = prepareKind(ComboBox234.text());
    // Panel166, the one prepareUpdate returns, is not shown yet; it first appears when
    // Button535Click shows it.
    if (m_kindPanel && m_kindPanel != &Panel166)
        m_kindPanel->show();
    Panel160.show();
    Panel160.bringToFront();
}

// Starts the signing step, takes Panel160 away and brings the prepared panel to the front. Signing
// is started whether or not there is a kind panel.
void AmendmentScreen::Button535Click()
{
    m_form.navigation->startSigning();
    Panel160.hide();
    // prepareUpdate does not touch dt230, so the start date of a dependant update is set here,
    // just before its panel appears.
    if (ComboBox234.text() == QLatin1String("Update dependent"))
        dt230.setDate(DefaultStartDate(today()));
    if (m_kindPanel) {
        m_kindPanel->show();
        m_kindPanel->bringToFront();
    }
}

// Only writes the reason in red. The caller must still return nullptr itself, or the refused
// kind's panel would open all the same.
void AmendmentScreen::refuse(const QString& message)
{
    Label2483.setCaption(message);
    Label2483.setFontColour(ui::colour::Red);
}

// Picks the preparation for a kind and returns its panel without showing it; showing is left to
// the caller. The first match wins, and a kind that matches nothing gives nullptr.
ui::Panel* AmendmentScreen::prepareKind(const QString& kind)
{
    if (IsKind(kind, "Move child to express plan"))
        return prepareExpressPlan();
    // The express and plan kinds are matched by name ahead of the table lookup, so they cannot end
    // up in the payment or main member branch whatever type the table gives them.
    if (IsAnyKind(kind, {"Change plan to economy", "Change plan to luxury"}))
        return preparePlan(kind);
    // A kind found in the table with another type is not finished here: it falls through to the
    // name tests below, which cover the dependant kinds.
    if (const ChangeKind* k = FindChangeKind(kind)) {
        // Code 9 goes to the payment panel whatever type it is listed under.
        if (k->type == AmendmentType::PaymentMethod || k->code == 9)
            return preparePayment(kind);
        if (k->type == AmendmentType::MainMember)
            return prepareMainMember(kind);
    }
    if (IsKind(kind, "Update dependent"))
        return prepareUpdate();
    if (IsAnyKind(kind, {"Cancel dependent", "Cancel spouse", "Cancel dependent over 21"}))
        return prepareCancel(kind);
    if (IsAnyKind(kind, {"Receive proof of registration, over 21", "Receive proof of disability, over 21",
                       "Rejoin dependent"}))
        return prepareProof(kind);
    if (IsAnyKind(kind, {"Add dependent", "Add spouse", "Add dependent with no waiting period"}))
        return prepareAdd();
    return nullptr;
}

// Offers the current member's children as of today and starts the contact boxes from the member
// screen. The start date and the 15 in Edit790 are fixed: both controls are locked against
// changes.
ui::Panel* AmendmentScreen::prepareExpressPlan()
{
    const members::MemberScreen& m = m_members;
    ComboBox320.setItems(ExpressPlanChildren(m_form.db(), m_form.member.CurrentMem, today()));
    ComboBox320.setText(QString());
    dt301.setDate(DefaultStartDate(today()));
    dt301.setEnabled(false);
    Edit790.setText(QStringLiteral("15"));
    Edit790.setReadOnly(true);
    ComboBox321.setItemIndex(-1);
    Label2783.setCaption(QString());
    Edit791.setText(m.MAdd1.text());
    Edit792.setText(m.Madd2.text());
    Edit793.setText(m.madd3.text());
    Edit794.setText(m.MCode.text());
    Edit795.setText(m.TelW.text());
    Edit796.setText(m.TelH.text());
    Edit797.setText(m.Cell.text());
    return &Panel186;
}

// The date is derived from the paid-to date, not from today, and is locked. The box holds just the
// chosen kind, already selected, so there is nothing left to pick.
ui::Panel* AmendmentScreen::preparePlan(const QString& kind)
{
    dt227.setDate(PlanChangeDate(m_members.PaidTo.date()));
    dt227.setEnabled(false);
    Label2558.setCaption(QStringLiteral("Plan Change"));
    ComboBox242.setItems({kind});
    ComboBox242.setItemIndex(0);
    return &Panel163;
}

// Lays out the payment panel's two blocks of rows. Captions fill each block from the top and
// surplus rows are hidden: five employer captions show Edit739 to Edit743 and hide Edit744 and
// Edit745. It empties every box as well, so present values must be filled in after this call.
void AmendmentScreen::paymentRows(const QStringList& first, const QStringList& last)
{
    const std::array<std::pair<ui::Label*, ui::Edit*>, 7> rows{{{&Label2551, &Edit739},
                                                                {&Label2552, &Edit740},
                                                                {&Label2553, &Edit741},
                                                                {&Label2554, &Edit742},
                                                                {&Label2555, &Edit743},
                                                                {&Label2556, &Edit744},
                                                                {&Label2557, &Edit745}}};
    const std::array<std::pair<ui::Label*, ui::Edit*>, 3> more{
        {{&Label2562, &Edit746}, {&Label2563, &Edit747}, {&Label2564, &Edit748}}};
    // Generic in its first parameter because the two blocks are arrays of different sizes, seven
    // rows and three.
    const auto set = [](const auto& pairs, const QStringList& captions) {
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            // The position in the list decides, not the text: an empty caption inside the list
            // still shows its row and box.
            const bool shown = qsizetype(i) < captions.size();
            pairs[i].first->setCaption(shown ? captions[qsizetype(i)] : QString());
            pairs[i].first->setVisible(shown);
            pairs[i].second->setText(QString());
            pairs[i].second->setVisible(shown);
        }
    };
    set(rows, first);
    set(more, last);
    Label2561.setCaption(QString());
}

// Each branch settles whether the change may go ahead, then lays out the rows, fills in present
// values and sets dt228. A refusal returns nullptr with its reason on the screen, by which time
// dt228 already holds the date that was tested.
ui::Panel* AmendmentScreen::preparePayment(const QString& kind)
{
    const members::MemberScreen& m = m_members;
    const QDate paidTo = m.PaidTo.date();
    const QDate now = today();
    const QStringList account = {QStringLiteral("Account Holder"), QStringLiteral("Bank Name"),
                                 QStringLiteral("Branch Name"),    QStringLiteral("Branch Nr"),
                                 QStringLiteral("Account Nr"),     QStringLiteral("Day To Deduct 1 / 15 / 25"),
                                 QStringLiteral("Account Type")};
    const QStringList employer = {QStringLiteral("Employer name 1"), QStringLiteral("Employer name 2"),
                                  QStringLiteral("Payer Name"), QStringLiteral("Payer ID Nr"),
                                  QStringLiteral("Salary Nr")};
    const QStringList stopMore = {QStringLiteral("Rank"), QStringLiteral("Pay Point"), QStringLiteral("Head Quarters")};

    if (IsKind(kind, "Change bank details")) {
        // Offered for any spelling of the method, prepared for this one only.
        if (m.PayMeth.text() != QLatin1String("Debit Order"))
            return nullptr;
        // The rows come first because laying them out empties the boxes filled below. Edit741, the
        // branch name, gets no value from the member screen and starts empty.
        paymentRows({QStringLiteral("Account Holder"), QStringLiteral("Bank Name"), QStringLiteral("Branch name"),
                     QStringLiteral("Branch nr"), QStringLiteral("Account nr"),
                     QStringLiteral("Day To Deduct 1 / 15 / 25"), QStringLiteral("Account type")},
                    {});
        Edit739.setText(m.AccName.text());
        Edit740.setText(m.BankName.text());
        Edit742.setText(m.BranchNr.text());
        Edit743.setText(m.AccNr.text());
        Edit744.setText(m.BankDay.text());
        Edit745.setText(m.AccTipe.text());
        // The one payment kind whose date stays open to the user; it merely starts a month from
        // today.
        dt228.setDate(now.addMonths(1));
        dt228.setEnabled(true);
        return &Panel164;
    }
    if (IsKind(kind, "Change payment method to pensioners")) {
        dt228.setDate(PensionChangeDate(now));
        // Being paid exactly to the change date is enough: if that date is 1 June, a policy paid
        // to 1 June passes and one paid to 31 May is refused.
        if (dt228.date() > paidTo) {
            refuse(QStringLiteral("This policy must be paid to ") + YearMonth(dt228.date())
                   + QStringLiteral(" Issue receipt first !"));
            return nullptr;
        }
        paymentRows({QStringLiteral("Payment method change to pensioners."), {}, {}, {}, {}, {}}, {});
        dt228.setEnabled(false);
        return &Panel164;
    }
    if (IsKind(kind, "Change payment method to debit order")) {
        // dt228 serves twice in this branch. Here it holds the date the policy must be paid to,
        // purely for the test below.
        dt228.setDate(DebitOrderCheckDate(now));
        if (dt228.date() > paidTo) {
            refuse(QStringLiteral("Issue receipt first !"));
            return nullptr;
        }
        paymentRows(account, {});
        // With the test passed, the check date is replaced by the date the request carries, which
        // follows from the paid-to date and not from today.
        dt228.setDate(FirstOfNextMonth(paidTo));
        dt228.setEnabled(false);
        return &Panel164;
    }
    const bool stopDetails = IsKind(kind, "Change stop order details");
    // Both stop order kinds share the date, the rows and the lock. They differ in the paid-up test
    // and in whether the employer boxes start filled.
    if (stopDetails || IsKind(kind, "Change payment method to stop order")) {
        dt228.setDate(StopOrderChangeDate(m_form.db(), now));
        // The details may change while the policy is paid beyond today; the
        // method only while it is paid beyond the first deduction.
        const bool paidFarEnough = stopDetails ? now < paidTo : paidTo > dt228.date();
        // Both tests are strict, unlike the pensioner one. With a first deduction on 1 June and a
        // policy paid to 1 June, a change of method is refused, while a change of details made on
        // 20 May goes through.
        if (!paidFarEnough) {
            refuse(QStringLiteral("This policy must be paid until ") + YearMonth(dt228.date())
                   + QStringLiteral(" Issue receipt first."));
            return nullptr;
        }
        paymentRows(employer, stopMore);
        // Only existing details have something to start from; a switch to stop order begins with
        // empty boxes. Rank, pay point and head quarters start empty for both kinds.
        if (stopDetails) {
            Edit739.setText(m.Empname1.text());
            Edit740.setText(m.EmpName2.text());
            Edit741.setText(m.EmpPayer.text());
            Edit742.setText(m.EmpPayerId.text());
            Edit743.setText(m.EmpSal.text());
        }
        // The date is the calendar's.
        dt228.setEnabled(false);
        return &Panel164;
    }
    if (IsKind(kind, "Change payment method to cash")) {
        paymentRows({QStringLiteral("Change payment method to cash.")}, {});
        // paymentRows has just shown this box beside the caption, and a change to cash has nothing
        // to type in. Hiding it before that call would have no effect.
        Edit739.hide();
        dt228.setDate(FirstOfNextMonth(paidTo));
        dt228.setEnabled(false);
        return &Panel164;
    }
    return nullptr;
}

// Lays out up to four captioned boxes, hides the rest and empties them all, so callers fill in
// values afterwards. When choices are given, ComboBox244 takes the place of the first box; without
// them it is hidden.
void AmendmentScreen::mainMemberRows(const QStringList& captions, const QStringList& choices)
{
    const std::array<std::pair<ui::Label*, ui::Edit*>, 4> rows{
        {{&Label2547, &Edit735}, {&Label2548, &Edit736}, {&Label2549, &Edit737}, {&Label2550, &Edit738}}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const bool shown = qsizetype(i) < captions.size();
        rows[i].first->setCaption(shown ? captions[qsizetype(i)] : QString());
        rows[i].first->setVisible(shown);
        rows[i].second->setText(QString());
        rows[i].second->setVisible(shown);
    }
    ComboBox244.setItems(choices);
    ComboBox244.setVisible(!choices.isEmpty());
    // Has to follow the loop, which makes Edit735 visible whenever there is a first caption.
    if (!choices.isEmpty())
        Edit735.hide();
}

// Sets the usual start date first, and the branches then override or lock it where their kind
// calls for that. The rows are laid out before the present values go in, since mainMemberRows
// empties the boxes.
ui::Panel* AmendmentScreen::prepareMainMember(const QString& kind)
{
    const members::MemberScreen& m = m_members;
    const QDate start = DefaultStartDate(today());
    dt226.setDate(start);
    dt226.setEnabled(true);
    const QStringList signer = {QStringLiteral("Name"), QStringLiteral("Relation"), QStringLiteral("Id Nr"),
                                QStringLiteral("Cell Nr")};
    // Name and surname are asked for together whichever of the two kinds was chosen, so both boxes
    // start with the present values.
    if (IsAnyKind(kind, {"Change main member name", "Change main member surname"})) {
        mainMemberRows({QStringLiteral("Name"), QStringLiteral("Surname")});
        Edit735.setText(m.Ini.text());
        Edit736.setText(m.Sur.text());
    } else if (IsKind(kind, "Change main member id nr")) {
        mainMemberRows({QStringLiteral("Id Nr")});
        Edit735.setText(m.Id.text());
    } else if (IsKind(kind, "Change main member gender")) {
        mainMemberRows({QStringLiteral("Gender")}, {QStringLiteral("Male"), QStringLiteral("Female")});
        // The member's present value goes into the box that stands in for Edit735, once the
        // choices have been loaded.
        ComboBox244.setText(m.Gender.text());
    } else if (IsKind(kind, "Change main member title")) {
        mainMemberRows({QStringLiteral("Title")}, {QStringLiteral("Mr"), QStringLiteral("Mrs"), QStringLiteral("Miss")});
        ComboBox244.setText(m.MTitle.text());
    } else if (IsKind(kind, "Change main member marital status")) {
        mainMemberRows({QStringLiteral("Marital status")}, {QStringLiteral("MARRIED"), QStringLiteral("SINGLE"),
                                                            QStringLiteral("WIDOWED"), QStringLiteral("DIVORCED")});
        ComboBox244.setText(m.Marry.text());
    } else if (IsKind(kind, "Change main member cell nr")) {
        // The home and work numbers start as they are: applying the request
        // writes all three, so boxes left empty would erase them.
        mainMemberRows({QStringLiteral("Cell Nr"), QStringLiteral("Home Nr"), QStringLiteral("Work Nr")});
        Edit735.setText(m.Cell.text());
        Edit736.setText(m.TelH.text());
        Edit737.setText(m.TelW.text());
        dt226.setEnabled(false);
    } else if (IsKind(kind, "Change main member postal address")) {
        mainMemberRows({QStringLiteral("Care Off"), QStringLiteral("Box Nr"), QStringLiteral("Town"),
                        QStringLiteral("Post Code")});
        Edit735.setText(m.MAdd1.text());
        Edit736.setText(m.Madd2.text());
        Edit737.setText(m.madd3.text());
        Edit738.setText(m.MCode.text());
        dt226.setEnabled(false);
    } else if (IsKind(kind, "Change main member beneficiary")) {
        // The member record holds no beneficiary surname: its box starts empty.
        mainMemberRows({QStringLiteral("Beneficiary Name"), QStringLiteral("Beneficiary SurName"),
                        QStringLiteral("Beneficiary Id"), QStringLiteral("Relationship")});
        Edit735.setText(m.BenName.text());
        Edit737.setText(m.BenId.text());
        Edit738.setText(m.BenRel.text());
    } else if (IsKind(kind, "Main member deceased")) {
        mainMemberRows(signer);
    } else if (IsKind(kind, "Cancel Policy")) {
        mainMemberRows(signer);
        // Replaces the usual start date: the cancellation begins the day after the paid-to date,
        // so a policy paid to 30 June is cancelled from 1 July. The lock keeps it there.
        dt226.setDate(m.PaidTo.date().addDays(1));
        dt226.setEnabled(false);
    } else {
        return nullptr;
    }
    return &Panel165;
}

// Offers the dependants that can be updated and clears whatever an earlier update left behind, so
// no old choice or value is carried into a new request.
ui::Panel* AmendmentScreen::prepareUpdate()
{
    QStringList entries;
    // The status is compared exactly, capitals included; a dependant with any other status is not
    // listed.
    for (const Dependant& d : DependantsOf(m_form.db(), m_form.member.CurrentMem))
        if (d.status == QLatin1String("ACTIVE") || d.status == QLatin1String("RE-JOINED"))
            entries << ShortDependantEntry(d);
    ComboBox243.setItems(entries);
    ComboBox243.setText(QStringLiteral("Select Dependent"));
    ComboBox245.setItemIndex(-1);
    Label2559.setCaption(QString());
    Edit734.setText(QString());
    ComboBox246.clearItems();
    // No detail chosen yet: neither the typed nor the chosen value.
    Edit734.hide();
    ComboBox246.hide();
    return &Panel166;
}

// One panel serves the three cancel kinds. The kind only changes the filter, and with it which of
// the member's dependants are listed.
ui::Panel* AmendmentScreen::prepareCancel(const QString& kind)
{
    dt231.setDate(DefaultStartDate(today()));
    ComboBox241.setItems(DependantEntries(DependantsOf(m_form.db(), m_form.member.CurrentMem), DependantFilterOf(kind)));
    ComboBox241.setText(SelectDependent);
    return &Panel162;
}

// Serves rejoining and both proofs on one panel. The caption, the date control and the dependant
// filter depend on the kind.
ui::Panel* AmendmentScreen::prepareProof(const QString& kind)
{
    if (IsKind(kind, "Rejoin dependent")) {
        Label2633.setCaption(QStringLiteral("Rejoin dependent"));
        // The request takes its date from the join date: a date of its own.
        dt250.setDate(DefaultStartDate(today()));
        dt250.setEnabled(false);
    } else {
        Label2633.setCaption(kind);
        // The proofs use dt228, the same control the payment kinds set, so it must be set and
        // locked afresh here and not taken as found.
        dt228.setDate(DefaultStartDate(today()));
        dt228.setEnabled(false);
    }
    ComboBox262.setItems(DependantEntries(DependantsOf(m_form.db(), m_form.member.CurrentMem), DependantFilterOf(kind)));
    ComboBox262.setText(QString());
    return &Panel171;
}

// Empties everything typed or chosen for an earlier dependant. The start date goes into dt250,
// which rejoining uses too, so each preparation sets it again.
ui::Panel* AmendmentScreen::prepareAdd()
{
    for (ui::Edit* e : {&Edit698, &Edit699, &Edit700, &Edit701})
        e->setText(QString());
    ComboBox247.setItemIndex(-1);
    ComboBox235.setItemIndex(-1);
    CheckBox520.setChecked(false);
    CheckBox520.hide();
    Label2491.setCaption(QString());
    Label2494.setCaption(QString());
    dt250.setDate(DefaultStartDate(today()));
    dt250.setEnabled(false);
    Edit701.setReadOnly(true);
    // The relations are read from the database only while the box holds fewer than three entries;
    // later openings reuse the list already loaded.
    if (ComboBox235.count() < 3)
        ComboBox235.setItems(AddableRelations(m_form.db()));
    return &Panel153;
}

} // namespace amendments
