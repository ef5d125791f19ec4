// The amendment screen's checks and "Save" buttons: each panel's request is
// checked where it stands and, when it passes, handed to the pad through the
// signature launcher. Nothing is stored here; the signed document writes the
// request from these controls.

#include "amendments/addingrules.h"
#include "amendments/amendmentscreen.h"
#include "amendments/changekinds.h"
#include "amendments/memberdependants.h"
#include "amendments/requestdates.h"
#include "members/idinuse.h"
#include "shell/navigation.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

namespace amendments {

namespace {

namespace idinuse = members::idinuse;

/** What a kind asks of the payment authority signed after the amendment. */
enum class Authority { None, Cash, Stop, Debit, Pension };

// Button553Click and Button555Click both decide by this mapping, so the panel saved and the
// authority shown for it stay in step. A kind listed in none of the groups gets no authority.
Authority AuthorityOf(const QString& kind)
{
    if (IsKind(kind, "Change payment method to cash"))
        return Authority::Cash;
    if (IsAnyKind(kind, {"Change stop order details", "Change payment method to stop order"}))
        return Authority::Stop;
    if (IsAnyKind(kind, {"Change bank details", "Change payment method to debit order"}))
        return Authority::Debit;
    if (IsKind(kind, "Change payment method to pensioners"))
        return Authority::Pension;
    return Authority::None;
}

// Goes by the selected index, not by the text shown in the control.
bool Chosen(const ui::ItemList& list)
{
    return list.itemIndex() >= 0;
}

} // namespace

// The control handed over tells the launcher which panel is being signed, which is why the
// cancelling and proof panels pass Button531 instead of their own button.
void AmendmentScreen::sign(ui::Control& sender)
{
    m_form.navigation->signNow(sender);
}

void AmendmentScreen::Edit700Change()
{
    // Premium and student proof are worked out from number and relation together, so a changed
    // number drops the relation. Button531Click signs nothing while it is empty, which makes the
    // user choose it again.
    ComboBox235.setText(QString());
}

void AmendmentScreen::ComboBox235Change()
{
    m_form.login.Nowlogged = 0;
    checkRelation();
}

// Prices the dependant from the relation and the member's active dependants, and for a child also
// decides whether proof of study is needed. It runs when the relation changes and when the number
// field is left, because the result depends on both.
void AmendmentScreen::checkRelation()
{
    if (!Chosen(ComboBox235))
        return;
    const QString relation = ComboBox235.text().trimmed().toUpper();
    const bool child = relation == QLatin1String("CHILD");
    if (!child && relation != QLatin1String("HUSBAND") && relation != QLatin1String("WIFE")
        && relation != QLatin1String("SPOUSE"))
        return;
    // The dependants are read afresh at each check, so the premium follows what is stored now.
    const std::vector<Dependant> dependants = DependantsOf(m_form.db(), m_form.member.CurrentMem);
    if (!child) {
        Edit701.setText(SpousePremium(ActiveWithRelation(dependants, {1, 3, 4})));
        return;
    }
    // The premium is set before the number is looked at, so a child is priced even when its number
    // can't be read.
    Edit701.setText(ChildPremium(ActiveWithRelation(dependants, {2})));
    const QString id = Edit700.text();
    if (!ChildIdReadable(id)) {
        Label2491.setCaption(QStringLiteral("Id Nr Wrong !"));
        return;
    }
    // The age is dereferenced without a test of its own: the ChildIdReadable check above must stay
    // in front of it. The comparison is strict, so a child exactly ChildWithoutProof years old
    // needs no proof.
    const bool student = *AgeByYearsOf(id, today().year()) > ChildWithoutProof;
    CheckBox520.setVisible(student);
    // The tick is cleared at each run, so proof confirmed for one number does not carry over to
    // the next. Button531Click asks for the tick only while the box is visible.
    if (student)
        CheckBox520.setChecked(false);
    Label2491.setCaption(student ? QStringLiteral("You need proof that this dependant is a student") : QString());
}

void AmendmentScreen::Edit700Exit()
{
    if (!IsKind(kind(), "Add dependent"))
        return;
    const QString id = Edit700.text();
    if (id.size() == 13) {
        data::Connection& db = m_form.db();
        const bool insured = idinuse::inForcePolicyHolding(db, id) || idinuse::activeDependantHolding(db, id);
        Label2491.setCaption(insured ? QStringLiteral("This id nr already has a policy !") : QString());
    } else {
        Label2491.setCaption(QStringLiteral("Id Nr Not correct"));
        // A number of the wrong length brings the user back to the field; an empty one lets them
        // leave it, and the save refuses it later.
        if (!id.isEmpty())
            Edit700.setFocus();
    }
    checkRelation();
}

// The checks run from the general to the particular: a policy in force under this number, then the
// kind without waiting period, which ends in its own branch, then age and completeness for the
// ordinary kinds. Each refusal returns before sign, so the pad is reached only from a form that
// passed its whole branch.
void AmendmentScreen::Button531Click()
{
    m_form.login.Nowlogged = 0;
    data::Connection& db = m_form.db();
    Label2491.setCaption(QString());
    m_form.navigation->startSigning();
    const QString id = Edit700.text();

    // An empty number is nobody's: it is refused below, not found on a policy without one.
    if (!id.isEmpty()) {
        if (const std::optional<QString> policy = idinuse::inForcePolicyHolding(db, id)) {
            Label2491.setCaption(QStringLiteral("Allready on policy : ") + *policy);
            return;
        }
    }
    // Both names need at least four characters: "Anna" counts as filled in, "Ann" does not.
    const bool named = Edit698.text().size() > 3 && Edit699.text().size() > 3;
    const bool fullId = id.size() == 13;
    const bool related = !ComboBox235.text().isEmpty();

    // This branch returns before the age, premium, proof and gender tests below, so they do not
    // apply to a dependant who comes over from another policy.
    if (IsKind(kind(), "Add dependent with no waiting period")) {
        if (!named || !fullId || !related)
            return;
        // The dependant comes over from the policy it leaves, without waiting anew.
        const std::optional<QString> from = idinuse::anyDependantHolding(db, id);
        if (!from) {
            Label2494.setCaption(QStringLiteral("Dependant not found on another policy ?"));
            Edit700.setFocus();
            return;
        }
        // The policy being left must be on the label before signing, since the signed document
        // takes its values from the controls.
        Label2494.setCaption(*from);
        sign(Button531);
        return;
    }

    // Only today's year is passed, so the age is a difference of calendar years and the birthday
    // plays no part.
    const std::optional<int> age = AgeByYearsOf(id, today().year());
    // The message is shown even while fields are missing. It does not return; the refusal itself
    // is the age test in front of sign.
    if (age && *age >= TooOldToAdd)
        Label2491.setCaption(QStringLiteral("Dependent too old !"));
    if (!IsAnyKind(kind(), {"Add dependent", "Add spouse"}))
        return;
    const bool priced = !Edit701.text().isEmpty();
    // A hidden box means no proof was asked for, so it counts as proven.
    const bool proven = !CheckBox520.visible() || CheckBox520.checked();
    const bool gendered = !ComboBox247.text().isEmpty();
    if (named && fullId && related && priced && proven && gendered) {
        // Looked up only once the form is complete: a number held as a dependant elsewhere is
        // refused with that policy's number.
        if (const std::optional<QString> policy = idinuse::dependantHolding(db, id, false)) {
            Label2491.setCaption(QStringLiteral("Allready on policy : ") + *policy);
            return;
        }
        // A number whose first two characters give no year tells no age: refused, not guessed.
        if (!age) {
            Label2491.setCaption(QStringLiteral("Id Nr Wrong !"));
            return;
        }
        if (*age < TooOldToAdd)
            sign(Button531);
        return;
    }
    // Nothing is said of a missing field: the focus goes to the last one of these that is missing.
    ui::Control* missing = nullptr;
    // Later tests overwrite earlier ones, so the relation wins over the number and the number over
    // the name. With name and relation both missing, the focus goes to ComboBox235.
    if (!named || !priced)
        missing = &Edit698;
    if (!fullId)
        missing = &Edit700;
    if (!related)
        missing = &ComboBox235;
    if (missing)
        missing->setFocus();
}

// Swaps the input for the new value to suit the detail chosen: Edit734 for typed details,
// ComboBox246 for those with a fixed list, and neither for other text. Button551Click relies on
// this visibility to know which input to check.
void AmendmentScreen::ComboBox245Change()
{
    m_form.login.Nowlogged = 0;
    // The old list and text go first, so a choice made for the previous detail can't be saved
    // under the new one.
    ComboBox246.clearItems();
    ComboBox246.setText(QString());
    const QString item = ComboBox245.text();
    Label2559.setCaption(item);
    const bool typed =
        QStringList{QStringLiteral("Name"), QStringLiteral("Surname"), QStringLiteral("ID No")}.contains(item);
    QStringList choices;
    if (item == QLatin1String("Relation"))
        choices = {QStringLiteral("Parent"), QStringLiteral("Husband"), QStringLiteral("Wife"), QStringLiteral("Child"),
                   QStringLiteral("Spouse")};
    else if (item == QLatin1String("Gender"))
        choices = {QStringLiteral("Male"), QStringLiteral("Female")};
    Edit734.setVisible(typed);
    ComboBox246.setItems(choices);
    ComboBox246.setVisible(!choices.isEmpty());
}

void AmendmentScreen::Button551Click()
{
    m_form.login.Nowlogged = 0;
    m_form.navigation->startSigning();
    if (!Chosen(ComboBox243) || !Chosen(ComboBox245)) {
        ComboBox243.setFocus();
        return;
    }
    // Only the input on show is tested, so text left in the hidden one neither blocks nor passes
    // the save. A typed value needs four characters or more.
    if (Edit734.visible() && Edit734.text().size() <= 3) {
        Edit734.setFocus();
        return;
    }
    if (ComboBox246.visible() && !Chosen(ComboBox246)) {
        ComboBox246.setFocus();
        return;
    }
    sign(Button551);
}

void AmendmentScreen::Button642Click()
{
    m_form.login.Nowlogged = 0;
    m_form.navigation->startSigning();
    if (!Chosen(ComboBox320)) {
        ComboBox320.setFocus();
        return;
    }
    if (!Chosen(ComboBox321)) {
        ComboBox321.setFocus();
        return;
    }
    // Only a dependant of this member moves: the id comes from the list, the number from the policy.
    const std::optional<QString> idno =
        DependantIdNumber(m_form.db(), m_form.member.CurrentMem, DependantIdOf(ComboBox320.text()));
    if (!idno)
        return;
    // The number has to be on the label when sign runs, as the document is filled from the
    // controls.
    Label2783.setCaption(*idno);
    sign(Button642);
}

// Reacts while the day is being typed: text that IsDeductionDay refuses is ignored, and toInt sees
// only text it accepted. A day without a matching cut-off leaves dt228 as it was.
void AmendmentScreen::Edit744Change()
{
    if (!IsAnyKind(kind(), {"Change bank details", "Change payment method to debit order"})
        || !IsDeductionDay(Edit744.text()))
        return;
    if (const std::optional<QDate> date = DebitOrderChangeDate(m_form.db(), today(), Edit744.text().toInt()))
        dt228.setDate(*date);
}

// ComboBox244 is required only while visible, and the two identity fields only for their own
// kinds. Of those numbers just the length of 13 is tested here.
void AmendmentScreen::Button552Click()
{
    m_form.login.Nowlogged = 0;
    m_form.navigation->startSigning();
    if (ComboBox244.visible() && ComboBox244.text().isEmpty()) {
        ComboBox244.setFocus();
        return;
    }
    if (IsKind(kind(), "Change main member id nr") && Edit735.text().size() != 13) {
        Edit735.setFocus();
        return;
    }
    if (IsKind(kind(), "Change main member beneficiary") && Edit737.text().size() != 13) {
        Edit737.setFocus();
        return;
    }
    sign(Button552);
}

void AmendmentScreen::Button554Click()
{
    m_form.login.Nowlogged = 0;
    m_form.navigation->startSigning();
    sign(Button554);
}

void AmendmentScreen::Button545Click()
{
    m_form.login.Nowlogged = 0;
    m_form.navigation->startSigning();
    if (!Chosen(ComboBox241)) {
        ComboBox241.setFocus();
        return m_form.desktop().information(QStringLiteral("Please choose the dependant to cancel."));
    }
    // The cancelling and proof panels sign as the add-dependant panel does.
    sign(Button531);
}

void AmendmentScreen::Button578Click()
{
    m_form.login.Nowlogged = 0;
    m_form.navigation->startSigning();
    if (!Chosen(ComboBox262)) {
        ComboBox262.setFocus();
        return;
    }
    sign(Button531);
}

void AmendmentScreen::Button553Click()
{
    m_form.login.Nowlogged = 0;
    const Authority authority = AuthorityOf(kind());
    // A change to pension deduction has no "Save" of its own.
    if (authority == Authority::None || authority == Authority::Pension)
        return;
    m_form.navigation->startSigning();
    switch (authority) {
    case Authority::Cash:
        Label2569.setCaption(QStringLiteral("cash"));
        break;
    case Authority::Stop:
        Label2569.setCaption(QStringLiteral("stop"));
        break;
    case Authority::Debit:
        // The day is checked before the label is written, so a refused debit order leaves
        // Label2569 unchanged.
        if (!IsDeductionDay(Edit744.text())) {
            Edit744.setFocus();
            return;
        }
        Label2569.setCaption(QStringLiteral("debit"));
        break;
    // None and Pension have already returned above, so this is not reached.
    default:
        break;
    }
    sign(Button553);
}

void AmendmentScreen::Button555Click()
{
    m_form.login.Nowlogged = 0;
    m_form.desktop().pause(2000);
    using Mandate = shell::Navigation::Mandate;
    const Authority authority = AuthorityOf(kind());
    // The authority must be on show before sign is called. Unlike Button553Click this accepts
    // pension kinds, and a kind without authority passes None and is still signed.
    m_form.navigation->showMandate(authority == Authority::Debit     ? Mandate::DebitOrder
                                   : authority == Authority::Stop    ? Mandate::StopOrder
                                   : authority == Authority::Pension ? Mandate::Pension
                                                                     : Mandate::None);
    // The launcher keeps the authority shown for this sender.
    sign(Button555);
}

} // namespace amendments
