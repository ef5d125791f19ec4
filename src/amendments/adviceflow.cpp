/*
 * Leads a new application from the advice questions to signing. A fresh start with advice opens
 * Panel185; complete answers open Panel187, and accepting its declarations closes both and fixes
 * the join date. ContinueSave later checks ages against the plan, asks for an override number
 * where needed, and goes to signing either directly or by way of the payment fields in Panel188.
 * The caption of Label2796 is the shared state: "1" after a start with advice, "0" after a cancel,
 * and the payment fields appear only while it is "1". Once an application is signed, a document
 * can be stored with it.
 */
#include "amendments/adviceflow.h"

#include "amendments/branchnewsave.h"
#include "amendments/branchnewscreen.h"
#include "amendments/eligibility.h"
#include "data/authnumbers.h"
#include "data/data.h"
#include "members/idnumber.h"
#include "members/memberrules.h"
#include "platform/paths.h"
#include "receipts/moneytables.h"
#include "shell/navigation.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

#include <QFile>

#include <algorithm>

namespace amendments {

namespace {

const QString Yes = QStringLiteral("Yes");
const QString OverridePrompt = QStringLiteral("Check member / dependant age and plan or enter override");

/** The names the plan boxes give `Brpol`, in the order of CheckBox560 to CheckBox564. */
const char* const PlanNames[5] = {"Economy", "Luxury", "Express", "Pensioner", "OldAge"};

/** The age an identity number gives today, 0 when it is too short or holds no date. */
double ageOf(const QString& id, const QDate& today)
{
    if (id.size() <= 5)
        return 0;
    const std::optional<QDate> birth = members::idnumber::dependantBirthDate(id, today);
    return birth ? AgeInYears(*birth, today) : 0;
}

/** The captions of Edit798 ... Edit808 and dt302 for an authority; empty: the field is hidden. */
std::array<const char*, 11> paymentCaptions(bool stopOrder)
{
    // The captions go by position and must keep the order of the fields array in
    // ShowPaymentFields. A stop order leaves Edit804 and Edit805 without one, a debit order
    // Edit806 to Edit808.
    if (stopOrder)
        return {"Employer name 1", "Employer name 2", "Payer Name", "Payer ID Nr", "Salary Nr", "", "", "Rank",
                "Pay Point", "Head Quarters", "Change date"};
    return {"Account Holder", "Bank Name", "Branch name", "Branch nr", "Account nr", "Day To Deduct 1 / 15 / 25",
            "Account type", "", "", "", "Change date"};
}

} // namespace

AdviceFlow::AdviceFlow(shell::TForm1& form, BranchNewScreen& screen, BranchNewCapture& capture)
    : m_form(form)
    , m_screen(screen)
    , m_capture(capture)
{
    // The handlers set below keep this object's address, so it must neither move nor go away while
    // the screen can still call them.
    BranchNewScreen& s = m_screen;
    s.Button643.onClick = [this] { Button643Click(); };
    s.Button641.onClick = [this] { Button641Click(); };
    s.Button645.onClick = [this] { Button645Click(); };
    s.Button644.onClick = [this] { Button644Click(); };
    ui::CheckBox* const plans[5] = {&s.CheckBox560, &s.CheckBox561, &s.CheckBox562, &s.CheckBox563, &s.CheckBox564};
    for (int n = 0; n < 5; ++n)
        plans[n]->onClick = [this, n] { PlanBoxClick(n); };
    s.Button649.onClick = [this] { Button649Click(); };
    s.Panel188.onClick = [this] { Panel188Click(); };
    s.Button67.onClick = [this] { Button67Click(); };
    s.Button436.onClick = [this] { Button436Click(); };
    s.Button298.onClick = [this] { Button298Click(); };
    s.Button213.onClick = [this] { Button213Click(); };
}

void AdviceFlow::Button643Click()
{
    BranchNewScreen& s = m_screen;
    const bool otherPolicies = s.ComboBox319.text() == Yes;
    const qsizetype details = s.Edit789.text().size();
    bool ticked = true;
    for (ui::CheckBox* c : {&s.CheckBox565, &s.CheckBox566, &s.CheckBox567, &s.CheckBox568, &s.CheckBox569,
                            &s.CheckBox570, &s.CheckBox571, &s.CheckBox572})
        ticked = ticked && c->checked();
    // One ticked plan is enough; PlanBoxClick unticks the other four whenever one is chosen.
    bool plan = false;
    for (ui::CheckBox* c : {&s.CheckBox560, &s.CheckBox561, &s.CheckBox562, &s.CheckBox563, &s.CheckBox564})
        plan = plan || c->checked();
    const bool noOther = s.ComboBox319.text() == QLatin1String("No");

    // Panel187 opens only with both first answers "Yes", all the boxes ticked, a plan chosen, and
    // other policies either denied or described in at least four characters.
    if (s.ComboBox317.text() == Yes && s.ComboBox318.text() == Yes && (noOther || (otherPolicies && details > 3))
        && ticked && plan) {
        s.Panel187.show();
        s.Panel187.bringToFront();
        return;
    }
    if (otherPolicies && details < 3)
        s.Edit789.setFocus();
    if (noOther || (otherPolicies && details < 4))
        s.Label2794.show();
}

void AdviceFlow::cancel()
{
    BranchNewScreen& s = m_screen;
    // With "0" here ContinueSave passes over the payment fields, until startAfresh sets "1" again.
    s.Label2796.setCaption(QStringLiteral("0"));
    s.Panel185.hide();
    s.Panel187.hide();
    s.BranchNew.hide();
}

void AdviceFlow::Button641Click()
{
    cancel();
}

void AdviceFlow::Button645Click()
{
    cancel();
}

void AdviceFlow::Button644Click()
{
    BranchNewScreen& s = m_screen;
    bool accepted = true;
    for (ui::CheckBox* c : {&s.CheckBox573, &s.CheckBox574, &s.CheckBox575, &s.CheckBox576, &s.CheckBox577,
                            &s.CheckBox578, &s.CheckBox579, &s.CheckBox580, &s.CheckBox581, &s.CheckBox583})
        accepted = accepted && c->checked();
    for (ui::ComboBox* c : {&s.ComboBox322, &s.ComboBox323, &s.ComboBox324, &s.ComboBox390})
        accepted = accepted && c->text() == Yes;
    // One missing tick or one answer other than "Yes" keeps both panels open and shows Label2795.
    if (!accepted) {
        s.Label2795.show();
        return;
    }
    s.Panel185.hide();
    s.Panel187.hide();
    s.Label2795.hide();
    // The join date is worked out from the desktop's clock and then locked, so it cannot be typed
    // over.
    s.brdate.setDate(DeclaredJoinDate(m_form.desktop().clock().now().date()));
    s.brdate.setEnabled(false);
}

void AdviceFlow::PlanBoxClick(int n)
{
    BranchNewScreen& s = m_screen;
    ui::CheckBox* const plans[5] = {&s.CheckBox560, &s.CheckBox561, &s.CheckBox562, &s.CheckBox563, &s.CheckBox564};
    // Unticking the chosen box by hand also ends here, and Brpol keeps the plan it had.
    if (!plans[n]->checked())
        return;
    // Unticking the others runs their handlers, which do nothing for a box that is not ticked.
    for (int k = 0; k < 5; ++k)
        if (k != n)
            plans[k]->setChecked(false);
    s.Brpol.setText(QString::fromLatin1(PlanNames[n]));
    s.Brpol.setEnabled(false);
    // Called once Brpol holds the new name, so that the capture works with the plan just chosen.
    m_capture.BrpolChange();
}

bool AdviceFlow::needsOverride(bool inForce)
{
    BranchNewScreen& s = m_screen;
    const QDate today = m_form.desktop().clock().now().date();
    EligibilityCase c;
    c.plan = s.Brpol.text();
    c.inForce = inForce;
    c.firstDependantName = s.dependant(1).firstNames->text();
    if (s.brid.text().size() > 5) {
        c.mainAge = ageOf(s.brid.text(), today);
        // Besides gathering the case, this refreshes the age shown in Edit11. A number without a
        // readable date leaves the text there unchanged.
        if (const std::optional<QDate> birth = members::idnumber::dependantBirthDate(s.brid.text(), today))
            s.Edit11.setText(members::memberAgeText(*birth, today));
    }
    for (int n = 1; n <= 9; ++n) {
        const BranchNewScreen::DependantRow& r = s.dependant(n);
        // A hidden row still adds an entry, 0, so that the age of row n is always at index n - 1.
        c.dependantAges.push_back(r.idNumber->visible() ? ageOf(r.idNumber->text(), today) : 0);
    }
    return NeedsOverride(c);
}

bool AdviceFlow::spendOverride()
{
    BranchNewScreen& s = m_screen;
    const QString number = s.Edit823.text();
    // On the first pass the field is usually still hidden, so the code below shows it and the save
    // stops. The next save comes here with the number typed, which needs at least four characters.
    if (s.Edit823.visible() && number.size() > 3) {
        data::AuthUse use;
        use.user = m_form.login.UserName;
        use.branch = m_form.login.UserBranch;
        use.idno = s.brid.text();
        // The number is used up here, before signing, along with the user, the branch and the
        // applicant's identity number.
        if (data::SpendAuthNumber(m_form.db(), data::AuthTable::newmemauth, number, use))
            return true;
    }
    s.Label2811.setCaption(OverridePrompt);
    s.Edit823.show();
    s.Label2966.show();
    // Emptied so that a number just refused is not sent again by the next save; another has to be
    // typed.
    s.Edit823.setText(QString());
    return false;
}

void AdviceFlow::ContinueSave(bool inForce)
{
    BranchNewScreen& s = m_screen;
    // The override is spent only when the ages call for one. If spendOverride gives false it has
    // already put its prompt on the screen, and the save ends here until it is started again.
    if (needsOverride(inForce) && !spendOverride())
        return;
    const QString method = s.ComboBox313.text();
    const bool authority = method == QLatin1String("Debit Order") || method == QLatin1String("Stop Order");
    // A "Debit Order" after a start with advice stops at the payment fields, and Button649 goes on
    // from there. With another method, or with the caption at "0", signing follows at once.
    if (authority && s.Label2796.caption() == QLatin1String("1")) {
        showPaymentDetails();
        return;
    }
    m_form.navigation->signNow(s.SaveBrNew);
}

void ShowPaymentFields(BranchNewScreen& s, bool stopOrder)
{
    const std::array<const char*, 11> captions = paymentCaptions(stopOrder);
    ui::Control* const fields[11] = {&s.Edit798, &s.Edit800, &s.Edit801, &s.Edit802, &s.Edit803, &s.Edit804,
                                     &s.Edit805, &s.Edit806, &s.Edit807, &s.Edit808, &s.dt302};
    for (size_t i = 0; i < 11; ++i) {
        // An empty caption hides the field together with its label.
        const bool shown = *captions[i] != '\0';
        s.paymentCaptions[i]->setCaption(QString::fromLatin1(captions[i]));
        s.paymentCaptions[i]->setVisible(shown);
        fields[i]->setVisible(shown);
        // Hidden fields are emptied too, so nothing typed for one kind of authority lingers under
        // the other. Only text fields are cleared here; showPaymentDetails sets the date in dt302
        // afterwards.
        if (auto* e = dynamic_cast<ui::Edit*>(fields[i]))
            e->setText(QString());
    }
}

void AdviceFlow::showPaymentDetails()
{
    BranchNewScreen& s = m_screen;
    const QString method = s.ComboBox313.text();
    // This must come before the panel is shown, since the same fields serve both authorities under
    // different captions.
    ShowPaymentFields(s, method == QLatin1String("Stop Order"));
    s.dt302.setDate(FirstDeductionDate(method, m_form.desktop().clock().now().date()));
    s.dt302.setEnabled(false);
    s.Panel188.show();
    s.Panel188.bringToFront();
}

void AdviceFlow::Button649Click()
{
    BranchNewScreen& s = m_screen;
    // These four fields are shown for both authorities, so one check serves both. Each needs at
    // least three characters; otherwise the panel simply stays open.
    for (ui::Edit* e : {&s.Edit798, &s.Edit800, &s.Edit801, &s.Edit802})
        if (e->text().size() <= 2)
            return;
    s.Panel188.hide();
    // Goes straight to signing and not back through ContinueSave, which would check the ages again
    // and could ask for a second override number.
    m_form.navigation->signNow(s.SaveBrNew);
}

void AdviceFlow::Button67Click()
{
    BranchNewScreen& s = m_screen;
    // Cleared on opening, so that a file chosen on an earlier visit is not stored by mistake.
    s.Edit811.setText(QString());
    s.Edit812.setText(QString());
    s.Panel192.show();
    s.Panel192.bringToFront();
}

void AdviceFlow::Button436Click()
{
    // When the dialog gives no file, the path already in Edit811 stays.
    if (const std::optional<QString> file = m_form.desktop().openFile(QStringLiteral("Open")))
        m_screen.Edit811.setText(*file);
}

void AdviceFlow::Button298Click()
{
    BranchNewScreen& s = m_screen;
    // Only the application signed in this visit takes the file: nothing else may be written over.
    if (s.signedApplicationId.isEmpty())
        return;
    const QString chosen = s.Edit811.text().trimmed();
    QFile file(chosen.isEmpty() ? QString() : m_form.paths().toLocal(chosen));
    // The empty path is tested first, so open() is never tried without a name.
    if (chosen.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        m_form.desktop().information(QStringLiteral("The file could not be read."));
        return;
    }
    data::Connection& db = m_form.db();
    try {
        // The size is checked before readAll(), so a file over the limit is neither loaded into
        // memory nor sent to the server.
        db.checkFits(file.size());
    } catch (const data::DatabaseError& tooLarge) {
        m_form.desktop().information(tooLarge.message()); // the size and the server's limit
        return;
    }
    data::Query q = receipts::NoMoneyStatement(
        db, receipts::NoMoney::SameAgain,
        QStringLiteral("UPDATE branchmember SET adddoc = :doc WHERE tranid = :tranid"));
    q.bind("doc", file.readAll());
    q.bind("tranid", s.signedApplicationId);
    q.execSql();
    // Reached only when the update went through; an exception from it leaves the panel open with
    // the path still in it.
    s.Panel192.hide();
}

void AdviceFlow::Button213Click()
{
    m_screen.Panel192.hide();
}

void AdviceFlow::startAfresh(bool recordOfAdvice)
{
    BranchNewScreen& s = m_screen;
    if (recordOfAdvice) {
        // Arms the payment step: ContinueSave will ask for the payment fields of a debit or stop
        // order.
        s.Label2796.setCaption(QStringLiteral("1"));
        s.Edit789.setText(QString());
        for (ui::ComboBox* c : s.adviceAnswers())
            c->setItemIndex(-1);
        for (ui::CheckBox* c : s.adviceBoxes())
            c->setChecked(false);
        s.Label2794.hide();
        s.Label2795.hide();
        s.Panel185.show();
        s.Panel185.bringToFront();
        s.Panel187.hide();
    } else {
        s.Panel185.hide();
        s.Panel187.hide();
    }
}

} // namespace amendments
