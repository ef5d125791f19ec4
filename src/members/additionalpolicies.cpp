/*
 * Lets an operator with right 44 add or remove the extra policies of the member shown, kept in ten
 * numbered slots of one `extrapol` row. The visibility of a slot's number label on the member
 * screen decides whether that slot is in use: opening the dialog, finding a free slot and adding
 * up premiums all read it. An addition writes one slot and then shows it, while a removal rewrites
 * the whole row, reads it back and redraws the slots. Both end by recomputing the total premium,
 * and closing the dialog updates the extra-policy total.
 */
#include "members/additionalpolicies.h"

#include "app/rights.h"
#include "data/data.h"
#include "members/memberrules.h"
#include "members/memberscreen.h"
#include "shell/tform1.h"
#include "ui/wholenumber.h"

#include <algorithm>

namespace members {

namespace {

/** Right 44 "Update Additionals". */
constexpr int UpdateAdditionals = 44;

/** The controls of each slot by name, as the screens name them; slot k is row k - 1. */
constexpr struct
{
    const char* number;       // member screen
    const char* premium;      // member screen
    const char* panelNumber;  // Addpoly
    const char* panelPremium; // Addpoly
    const char* remove;       // Addpoly
} SlotNames[10] = {
    {"EPol1", "Epol1Am", "EaPol1", "Eapol1Am", "RemAdd1"},
    {"Epol2", "Epol2Am", "EaPol2", "Eapol2Am", "RemAdd2"},
    {"Epol3", "Epol3Am", "EaPol3", "Eapol3Am", "RemAdd3"},
    {"Epol4", "Epol4Am", "EaPol4", "Eapol4Am", "RemAdd4"},
    {"Epol5", "Epol5Am", "EaPol5", "Eapol5Am", "RemAdd5"},
    {"Epol6", "Epol6Am", "EaPol6", "Eapol6Am", "RemAdd6"},
    {"Epol7", "Epol7Am", "EaPol7", "Eapol7Am", "RemAdd7"},
    {"epol8", "epol8am", "EaPol8", "EaPol8Am", "remadd8"},
    {"epol9", "epol9am", "Eapol9", "eapol9am", "remadd9"},
    {"epol10", "epol10am", "Eapol10", "Eapol10am", "remadd10"},
};

const QString NoSuchPolicy = QStringLiteral("No such policy ?");
const QString AlreadyAdded = QStringLiteral("Policy allready added !");

/** The `initialpayment` of the first policy stored under exactly this number, if there is one. */
std::optional<QString> additionalPolicyPremium(data::Connection& db, const QString& number)
{
    // Ordering by `tranid` makes the choice among several rows with the same number repeatable:
    // the lowest `tranid` wins.
    data::Query q(db, QStringLiteral("SELECT lidno, addprem, initialpayment FROM lededata WHERE lidno = :n "
                                     "ORDER BY tranid"));
    q.bind("n", number);
    q.open();
    // The server matches numbers without regard to case or trailing blanks; a slot holds the number itself.
    for (data::Query& r : q.rows())
        if (r.field("lidno").asString() == number)
            return r.field("initialpayment").asString();
    // No value means that the policy does not exist. A policy found with an empty premium still
    // returns a value, so the caller can tell the two apart.
    return std::nullopt;
}

/** Writes slot k (1 to 10) of the `extrapol` row. */
void writeExtraSlot(data::Connection& db, qint64 row, int k, const QString& number, const QString& premium)
{
    // The column names come from the slot number, never from input.
    data::Query q(db, QStringLiteral("UPDATE extrapol SET secpol%1 = :n, secpol%1premie = :p WHERE tranid = :id").arg(k));
    q.bind("n", number).bind("p", premium).bind("id", row);
    q.execSql();
}

/** Writes all twenty slot columns of the `extrapol` row in one statement. */
void writeExtraSlots(data::Connection& db, const ExtraPolicyRow& r)
{
    QStringList sets;
    // For k = 2 this adds "secpol2 = :n2, secpol2premie = :p2". The second loop must bind the same
    // parameter names, while the arrays count from 0, hence k - 1.
    for (int k = 1; k <= 10; ++k)
        sets << QStringLiteral("secpol%1 = :n%1, secpol%1premie = :p%1").arg(k);
    data::Query q(db, QStringLiteral("UPDATE extrapol SET %1 WHERE tranid = :id").arg(sets.join(QStringLiteral(", "))));
    for (int k = 1; k <= 10; ++k)
        q.bind(QStringLiteral("n%1").arg(k), r.number[k - 1]).bind(QStringLiteral("p%1").arg(k), r.premium[k - 1]);
    q.bind("id", r.tranid);
    q.execSql();
}

} // namespace

AdditionalPolicies::AdditionalPolicies(shell::TForm1& form, MemberScreen& screen)
    : Addpoly(form, QStringLiteral("Addpoly"), 400, 400)
    , m_form(form)
    , m_screen(screen)
    , m_records(form.db())
{
    Addpoly.setCaption(QStringLiteral("Additional / Extra Policies"));
    PolicyNrHeading.setCaption(QStringLiteral("Policy Nr"));
    PremieHeading.setCaption(QStringLiteral("Premie"));
    AddAdd.setCaption(QStringLiteral("Add Policy"));
    CloseAdd.setCaption(QStringLiteral("&Close"));
    AddPolNow.setCaption(QStringLiteral("Add Additional / Extra Policy"));
    PolToAddLabel.setCaption(QStringLiteral("Member Number"));
    AddAddPolNow.setCaption(QStringLiteral("Add"));
    CancAddPol.setCaption(QStringLiteral("Cancel"));
    Label431.setFontColour(ui::colour::Red);

    for (int i = 0; i < 10; ++i) {
        const auto& n = SlotNames[i];
        // Hands the control to `m_owned` and returns its plain pointer for the slot. The control
        // itself stays at the same address when the vector grows, so the pointer remains valid.
        const auto own = [this](auto control) {
            auto* raw = control.get();
            m_owned.push_back(std::move(control));
            return raw;
        };
        // The two member screen labels are only looked up and belong to the form; the three panel
        // controls are created here. The order must match the fields of `Slot`.
        m_slots[i] = {&form.get<ui::Label>(QString::fromLatin1(n.number)),
                      &form.get<ui::Label>(QString::fromLatin1(n.premium)),
                      own(std::make_unique<ui::Label>(Addpoly, QString::fromLatin1(n.panelNumber))),
                      own(std::make_unique<ui::Label>(Addpoly, QString::fromLatin1(n.panelPremium))),
                      own(std::make_unique<ui::Button>(Addpoly, QString::fromLatin1(n.remove)))};
        ui::Button& remove = *m_slots[i].remove;
        remove.setCaption(QStringLiteral("Remove"));
        // All ten buttons share one handler, which works out the slot from the button passed. The
        // captured reference is to the control held in `m_owned`, not to a loop variable.
        remove.onClick = [this, &remove] { RemAdd1Click(remove); };
        m_slots[i].panelNumber->hide();
        m_slots[i].panelPremium->hide();
        remove.hide();
    }
    AddPolNow.hide();
    Label431.hide();
    place();

    AddAdd.onClick = [this] { AddAddClick(); };
    CloseAdd.onClick = [this] { CloseAddClick(); };
    AddAddPolNow.onClick = [this] { AddAddPolNowClick(); };
    CancAddPol.onClick = [this] { CancAddPolClick(); };
}

AdditionalPolicies::~AdditionalPolicies() = default;

void AdditionalPolicies::place()
{
    // The 400 x 400 dialog: five slots above its caption, which is drawn in
    // its middle, five below, the buttons at the foot. The number box opens
    // over the middle.
    constexpr int Row = 21, Pitch = 23;
    PolicyNrHeading.setBounds(40, 8, 120, Row);
    PremieHeading.setBounds(170, 8, 80, Row);
    for (int i = 0; i < 10; ++i) {
        // Slots 1 to 5 start at 34, 57, 80, 103 and 126, and slots 6 to 10 at 224 up to 316. The
        // gap between 147 and 224 is left for the dialog's caption.
        const int top = i < 5 ? 34 + i * Pitch : 224 + (i - 5) * Pitch;
        m_slots[i].panelNumber->setBounds(40, top, 120, Row);
        m_slots[i].panelPremium->setBounds(170, top, 80, Row);
        m_slots[i].remove->setBounds(270, top, 80, Row);
    }
    AddAdd.setBounds(114, 362, 76, 25); // 80 apart from Close, as the enlarged layouts place them
    CloseAdd.setBounds(210, 362, 80, 25);

    AddPolNow.setBounds(40, 110, 320, 170);
    PolToAddLabel.setBounds(16, 16, 100, Row);
    PolToAdd.setBounds(120, 16, 184, Row);
    Label431.setBounds(16, 42, 288, Row);
    AddAddPolNow.setBounds(78, 130, 75, 25);
    CancAddPol.setBounds(167, 130, 75, 25);
}

// Every click handler calls this first. `Nowlogged` is reset before the right is tested, so that
// happens even when the answer is no.
bool AdditionalPolicies::allowed()
{
    m_form.login.Nowlogged = 0;
    // The menu entry is shown only with the right; a handler reached otherwise does nothing without it.
    return shell::SecurePosition(m_form.login.SecureString, UpdateAdditionals);
}

// Keeps the member screen and the panel in step. The "Remove" button is not touched here, so
// callers set it themselves.
void AdditionalPolicies::showSlot(const Slot& s, const QString& number, const QString& premium)
{
    s.number->setCaption(number);
    s.panelNumber->setCaption(number);
    s.premium->setCaption(premium);
    s.panelPremium->setCaption(premium);
    for (ui::Label* l : {s.number, s.premium, s.panelNumber, s.panelPremium})
        l->show();
}

// Only hides the labels; their captions stay. A caller emptying a slot must also clear the number
// caption, because the duplicate test in `AddAddPolNowClick` compares captions of hidden slots
// too.
void AdditionalPolicies::hideSlot(const Slot& s)
{
    for (ui::Label* l : {s.number, s.premium, s.panelNumber, s.panelPremium})
        l->hide();
}

void AdditionalPolicies::showHeadings(bool show)
{
    for (ui::Label* h : {&m_screen.Label157, &m_screen.Label159, &m_screen.Label428, &m_screen.Label1618,
                         &m_screen.Label1619})
        h->setVisible(show);
}

int AdditionalPolicies::shownPremiums() const
{
    // A shown slot whose premium is not a whole number fails the total, as the
    // totals fail on such a premium everywhere.
    int sum = 0;
    for (const Slot& s : m_slots)
        if (shown(s))
            sum += ui::wholeNumber(s.premium->caption());
    return sum;
}

void AdditionalPolicies::totalPremium()
{
    const QString own = m_screen.TotPrem.text();
    // An own premium of fewer than two characters, empty included, counts as 0 without being
    // parsed. With "120" in the box and shown premiums of 50 and 30 the total is 200.
    const int total = (own.size() < 2 ? 0 : ui::wholeNumber(own)) + shownPremiums();
    m_screen.AllPremie.setText(QString::number(total));
}

void AdditionalPolicies::Additionals1Click()
{
    if (!allowed())
        return;
    // The panel is filled from the member screen's labels, not from the database. Captions of
    // unused slots are left as they were, since those labels are hidden.
    for (const Slot& s : m_slots) {
        const bool on = shown(s);
        if (on) {
            s.panelNumber->setCaption(s.number->caption());
            s.panelPremium->setCaption(s.premium->caption());
        }
        s.panelNumber->setVisible(on);
        s.panelPremium->setVisible(on);
        s.remove->setVisible(on);
    }
    Addpoly.show();
    Addpoly.bringToFront();
    // Slots fill from the first free one and a removal closes the gap, so a visible tenth slot
    // means the list is full.
    AddAdd.setEnabled(!m_slots[9].panelNumber->visible());
}

void AdditionalPolicies::AddAddClick()
{
    if (!allowed())
        return;
    Label431.hide();
    AddPolNow.show();
    AddPolNow.bringToFront();
    PolToAdd.setText(QString());
    PolToAdd.setFocus();
}

void AdditionalPolicies::CancAddPolClick()
{
    if (!allowed())
        return;
    AddPolNow.hide();
}

// Checks run from cheap to costly: length, then the member's own number and the slots, and the
// database only last. A refusal leaves the number box open with its message, so the operator can
// correct the entry.
void AdditionalPolicies::AddAddPolNowClick()
{
    if (!allowed())
        return;
    const QString n = PolToAdd.text();
    const QString& main = m_form.member.CurrentMem;
    const auto refuse = [this](const QString& message) {
        Label431.setCaption(message);
        Label431.show();
    };
    const auto inSlot = [&] {
        return std::any_of(m_slots.begin(), m_slots.end(), [&](const Slot& s) { return s.number->caption() == n; });
    };

    if (n.size() != MemberNumberLength && n.size() != FundNumberLength) {
        refuse(NoSuchPolicy);
    } else if (n == main || inSlot()) {
        refuse(AlreadyAdded);
    } else if (const std::optional<QString> p = additionalPolicyPremium(m_form.db(), n); !p) {
        refuse(NoSuchPolicy);
    } else {
        // The first hidden slot is taken: with slots 1 to 3 shown, the target is 4. The starting
        // value 10 remains only if slots 1 to 9 are shown.
        int target = 10;
        for (int k = 1; k <= 10; ++k) {
            if (!shown(slot(k))) {
                target = k;
                break;
            }
        }
        if (const std::optional<ExtraPolicyRow> row = m_records.extraPolicies(main)) {
            writeExtraSlot(m_form.db(), row->tranid, target, n, *p);
        } else {
            // A member without an `extrapol` row gets one here, with the policy in slot 1. This
            // agrees with `target` as long as no slot is shown for such a member.
            data::Query ins(m_form.db(), QStringLiteral("INSERT INTO extrapol (mainpol, secpol1, secpol1premie) "
                                                        "VALUES (:main, :n, :p)"));
            ins.bind("main", main).bind("n", n).bind("p", *p);
            ins.execSql();
        }
        AddPolNow.hide();
        const Slot& s = slot(target);
        showSlot(s, n, *p);
        s.remove->show();
        showHeadings(true);
        AddAdd.setEnabled(target != 10);
    }
    // Also after a refusal.
    totalPremium();
}

void AdditionalPolicies::RemAdd1Click(ui::Control& sender)
{
    if (!allowed())
        return;
    // 0 stands for a sender that is none of the ten buttons; real slots count from 1.
    int k = 0;
    for (int i = 0; i < 10; ++i)
        if (m_slots[i].remove == &sender)
            k = i + 1;
    if (k == 0)
        return;
    const QString& main = m_form.member.CurrentMem;

    if (std::optional<ExtraPolicyRow> row = m_records.extraPolicies(main)) {
        // Removing slot 3 copies 4 into 3, 5 into 4 and so on up to 10 into 9. For slot 10 the
        // loop does not run, and clearing the last slot below does the whole removal.
        for (int j = k; j <= 9; ++j) {
            row->number[j - 1] = row->number[j];
            row->premium[j - 1] = row->premium[j];
        }
        row->number[9].clear();
        row->premium[9].clear();
        writeExtraSlots(m_form.db(), *row);
    }

    // The row is read again so that the labels show what is stored, not what was meant to be
    // stored.
    if (const std::optional<ExtraPolicyRow> row = m_records.extraPolicies(main)) {
        // Clearing the numbers first lets a policy just removed be added again, because `hideSlot`
        // would leave its caption to be found as a duplicate.
        for (const Slot& s : m_slots)
            s.number->setCaption(QString());
        for (int i = 0; i < 10; ++i) {
            // A stored number of fewer than three characters counts as an empty slot.
            if (row->number[i].size() < 3)
                hideSlot(m_slots[i]);
            else
                showSlot(m_slots[i], row->number[i], row->premium[i]);
        }
    }
    if (std::none_of(m_slots.begin(), m_slots.end(), [this](const Slot& s) { return shown(s); }))
        showHeadings(false);
    totalPremium();
    // Neither `showSlot` nor `hideSlot` handles the buttons, so they follow the panel labels here.
    // After one of four policies is removed, it is the fourth button that disappears.
    for (const Slot& s : m_slots)
        if (!s.panelPremium->visible())
            s.remove->hide();
    AddAdd.setEnabled(true);
}

void AdditionalPolicies::CloseAddClick()
{
    if (!allowed())
        return;
    // Hiding the dialog first does not change the sum, because `shownPremiums` looks at the member
    // screen's labels.
    Addpoly.hide();
    // The additional policies alone; the label stays as visible as it was.
    m_screen.Label1250.setCaption(QString::number(shownPremiums()));
}

} // namespace members
