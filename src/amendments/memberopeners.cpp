// The change request and the amendment screen opened from the member
// screen, with the kinds of change the policy allows.

#include "amendments/amendmentscreen.h"
#include "amendments/policyrequestscreen.h"
#include "members/memberrecords.h"
#include "members/memberscreen.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

namespace amendments {

// Shows `ReqPol` with the kinds the member's status allows, read from the member screen as it
// stands. A cancelled policy gets the re-join first, an active or re-joined one the type change
// first, each followed by the four common kinds; another status gets just those four.
void PolicyRequestScreen::openFromMemberScreen()
{
    const members::MemberScreen& m = m_members;
    ReqPol.show();
    ReqPol.bringToFront();

    const QString status = m.Status.text().toUpper();
    QStringList kinds;
    if (status == QLatin1String("CANCELLED"))
        kinds << QStringLiteral("Policy Status to RE-JOIN");
    if (status == QLatin1String("ACTIVE") || status == QLatin1String("RE-JOINED"))
        kinds << QStringLiteral("Change Policy Type");
    kinds << QStringLiteral("Add / Remove Dependants") << QStringLiteral("Telephone Number Change")
          << QStringLiteral("Address Change") << QStringLiteral("Member Name / Id Nr.");
    ChangesPol.setItems(kinds);

    Label537.setCaption(m_form.member.CurrentMem);
    // Panels left open by an earlier request are hidden and the choice is emptied, so the screen
    // opens with no kind picked.
    for (ui::Panel* p : {&UpdateMemName, &UpdateTel, &ChangeAdd, &ChangePolType, &RejoinNow, &ChangeDepen})
        p->hide();
    ChangesPol.setText(QString());
}

void AmendmentScreen::openFromMemberScreen()
{
    members::MemberScreen& m = m_members;
    shell::CurrentMember& cm = m_form.member;

    Panel123.show();
    Panel123.bringToFront();
    Label2671.setCaption(QString());
    Label2483.setCaption(QString());
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Button581, &Panel172, &Button555, &Shape130, &Panel186,
                                                              &Panel153, &Panel164, &Panel160, &Panel165, &Panel163,
                                                              &Panel166, &Panel162, &Panel171})
        c->hide();

    // The account is loaded before the lines below read the member screen, since the paid-to date
    // decides further down whether the policy is in arrears.
    if (!cm.accountloaded)
        m.AccountClick();
    Label2474.setCaption(cm.CurrentMem);
    Label2476.setCaption(m.MTitle.text() + QLatin1Char(' ') + m.Ini.text() + QLatin1Char(' ') + m.Sur.text());
    Label2478.setCaption(m.Id.text());
    Label2480.setCaption(members::dateText(m.PaidTo.date()));

    // A warning counts while its label shows; the dependant and
    // beneficiary labels also need a text.
    ComboBox233.setText(QString());
    ComboBox234.setText(QString());
    ComboBox233.clearItems();
    const auto shown = [](const ui::Label& l) { return l.visible(); };
    const auto named = [](const ui::Label& l) { return l.visible() && !l.caption().isEmpty(); };
    bool anyWarning = false;
    for (const ui::Label* l : {&m.Label165, &m.Label166, &m.Label167, &m.Label168, &m.Label827, &m.Label828,
                               &m.Label829, &m.Label1269})
        anyWarning = anyWarning || shown(*l);
    for (const ui::Label* l : {&m.Label2607, &m.Label2608, &m.Label2609, &m.Label2619})
        anyWarning = anyWarning || named(*l);
    const QString dependant = QStringLiteral("Dependent"), mainMember = QStringLiteral("Main Member Details");
    // Without a warning all four subjects are offered. With one, the list starts empty and gets
    // just what the labels below add; a warning on Label168 alone, for example, adds nothing.
    if (!anyWarning)
        ComboBox233.setItems({dependant, QStringLiteral("Plan"), QStringLiteral("Payment Method"), mainMember});
    if (shown(m.Label165) || shown(m.Label166) || shown(m.Label167))
        ComboBox233.addItem(mainMember);
    if (named(m.Label2619))
        ComboBox233.addItem(mainMember);
    if (named(m.Label2607) || named(m.Label2608) || named(m.Label2609)) {
        // Label2607 outranks the main member warnings: it drops what they added, so "Dependent" is
        // left as the only subject.
        if (named(m.Label2607))
            ComboBox233.clearItems();
        ComboBox233.addItem(dependant);
    }

    // A policy in arrears may only have its main member's details amended.
    if (m_form.desktop().clock().now().date() > m.PaidTo.date()) {
        // The test is on whole days and strict: paid to 31 May, the policy is still in order on 31
        // May and in arrears from 1 June. It runs after the warnings so that its list replaces
        // whatever they built.
        Label2483.setCaption(notPaidUpMessage());
        Label2483.setFontColour(ui::colour::Red);
        ComboBox233.clearItems();
        ComboBox234.clearItems();
        ComboBox233.addItem(mainMember);
    }

    if (!cm.CContact)
        m.ContClick();
    if (!cm.CDepen)
        m.DepentClick();
}

} // namespace amendments
