// The member screen's launchers of the change-request and the amendment
// screens, with the kinds of change the policy allows.

#include "amendments/amendmentscreens.h"
#include "app/rights.h"
#include "members/memberrecords.h"
#include "members/memberscreen.h"
#include "shell/tform1.h"

namespace members {

namespace {

constexpr int IssueReceiptRight = 8;
constexpr int PolicyAmendRight = 120;

} // namespace

void MemberScreen::ReqChangeClick()
{
    touch();
    if (!app::SecurePosition(m_form.login.SecureString, IssueReceiptRight))
        return;
    amendments::PolicyRequestScreen& r = m_form.amendmentScreens->ReqPol;
    r.ReqPol.show();
    r.ReqPol.bringToFront();

    const QString status = Status.text().toUpper();
    QStringList kinds;
    if (status == QLatin1String("CANCELLED"))
        kinds << QStringLiteral("Policy Status to RE-JOIN");
    if (status == QLatin1String("ACTIVE") || status == QLatin1String("RE-JOINED"))
        kinds << QStringLiteral("Change Policy Type");
    kinds << QStringLiteral("Add / Remove Dependants") << QStringLiteral("Telephone Number Change")
          << QStringLiteral("Address Change") << QStringLiteral("Member Name / Id Nr.");
    r.ChangesPol.setItems(kinds);

    r.Label537.setCaption(m_form.member.CurrentMem);
    for (ui::Panel* p : {&r.UpdateMemName, &r.UpdateTel, &r.ChangeAdd, &r.ChangePolType, &r.RejoinNow, &r.ChangeDepen})
        p->hide();
    r.ChangesPol.setText(QString());
}

void MemberScreen::Button529Click()
{
    touch();
    if (!app::SecurePosition(m_form.login.SecureString, PolicyAmendRight))
        return;
    CurrentMember& cm = m_form.member;
    amendments::AmendmentScreen& a = m_form.amendmentScreens->Panel123;

    // 1.
    a.Panel123.show();
    a.Panel123.bringToFront();
    a.Label2671.setCaption(QString());
    a.Label2483.setCaption(QString());
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &a.Button581, &a.Panel172, &a.Button555, &a.Shape130, &a.Panel186, &a.Panel153, &a.Panel164, &a.Panel160,
             &a.Panel165, &a.Panel163, &a.Panel166, &a.Panel162, &a.Panel171})
        c->hide();

    // 2, 3.
    if (!cm.accountloaded)
        AccountClick();
    a.Label2474.setCaption(cm.CurrentMem);
    a.Label2476.setCaption(MTitle.text() + QLatin1Char(' ') + Ini.text() + QLatin1Char(' ') + Sur.text());
    a.Label2478.setCaption(Id.text());
    a.Label2480.setCaption(dateText(PaidTo.date()));

    // 4 to 6. A warning counts while its label shows; the dependant and
    // beneficiary labels also need a text.
    a.ComboBox233.setText(QString());
    a.ComboBox234.setText(QString());
    a.ComboBox233.clearItems();
    const auto shown = [](const ui::Label& l) { return l.visible(); };
    const auto named = [](const ui::Label& l) { return l.visible() && !l.caption().isEmpty(); };
    bool anyWarning = false;
    for (const ui::Label* l : {&Label165, &Label166, &Label167, &Label168, &Label827, &Label828, &Label829, &Label1269})
        anyWarning = anyWarning || shown(*l);
    for (const ui::Label* l : {&Label2607, &Label2608, &Label2609, &Label2619})
        anyWarning = anyWarning || named(*l);
    const QString dependant = QStringLiteral("Dependent"), mainMember = QStringLiteral("Main Member Details");
    if (!anyWarning)
        a.ComboBox233.setItems({dependant, QStringLiteral("Plan"), QStringLiteral("Payment Method"), mainMember});
    if (shown(Label165) || shown(Label166) || shown(Label167))
        a.ComboBox233.addItem(mainMember);
    if (named(Label2619))
        a.ComboBox233.addItem(mainMember);
    if (named(Label2607) || named(Label2608) || named(Label2609)) {
        if (named(Label2607))
            a.ComboBox233.clearItems();
        a.ComboBox233.addItem(dependant);
    }

    // 7. A policy in arrears may only have its main member's details amended.
    if (today() > PaidTo.date()) {
        a.Label2483.setCaption(amendments::AmendmentScreen::notPaidUpMessage());
        a.Label2483.setFontColour(ui::colour::Red);
        a.ComboBox233.clearItems();
        a.ComboBox234.clearItems();
        a.ComboBox233.addItem(mainMember);
    }

    // 8.
    if (!cm.CContact)
        ContClick();
    if (!cm.CDepen)
        DepentClick();
}

} // namespace members
