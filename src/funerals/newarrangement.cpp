// Starting a new arrangement: the wizard cleared, its pick lists filled and
// page 1 in front; and leaving the wizard from page 1 or the transport page.

#include "data/auditrow.h"
#include "data/codegroup.h"
#include "funerals/arrangementsscreen.h"
#include "funerals/packagedeals.h"
#include "platform/editionsettings.h"
#include "shell/tform1.h"
#include "shell/welcomepanel.h"
#include "ui/desktop.h"

#include <algorithm>

namespace funerals {

namespace {

/** Every text box, list text and memo under the control emptied; labels and check boxes are left to the caller. */
void emptyFieldsUnder(ui::Control& parent)
{
    for (ui::Control* c : parent.children()) {
        if (auto* edit = dynamic_cast<ui::Edit*>(c))
            edit->setText(QString());
        else if (auto* memo = dynamic_cast<ui::Memo*>(c))
            memo->clear();
        else if (auto* combo = dynamic_cast<ui::ComboBox*>(c))
            combo->setText(QString());
        emptyFieldsUnder(*c);
    }
}

bool isBranch(const QString& branch, std::initializer_list<const char*> names)
{
    return std::ranges::any_of(names, [&](const char* n) { return branch == QLatin1String(n); });
}

} // namespace

void ArrangementsScreen::clearWizard()
{
    // The commissions first: unticking runs their clicks, which must find
    // nothing saved to restore and must not touch the emptied amounts.
    pageTwo.forgetCoffinBeforeCommissions();
    for (ui::CheckBox* b : {&pageTwo.CheckBox36, &pageTwo.CheckBox37, &pageTwo.CheckBox38, &pageTwo.CheckBox352,
                            &pageTwo.CheckBox353, &pageTwo.CheckBox354})
        b->setChecked(false);

    for (ui::Control* page : std::initializer_list<ui::Control*>{
             &pageOne.FunArr, &transportPage.Panel19, &cremationPage.Panel23, &pageTwo.FunArrP2, &pageThree.FunArrP3,
             &transfers.Panel72, &workshop.Panel140, &authCancel.Panel20, &management.Panel59})
        emptyFieldsUnder(*page);
    for (ui::Label* l : {&pageTwo.Label889, &pageTwo.Label890, &authCancel.Label2065, &pageOne.Label2066,
                         &pageThree.Label1650, &workshop.Label1998})
        l->setCaption(QString());
    // The hidden mortuary number waits for the first save; the package box shows that none is chosen.
    pageOne.MortNo.setText(QStringLiteral("< Auto Allocate >"));
    pageOne.ComboBox259.setText(kNoPackage);
    pageOne.Edit338.setFontColour(ui::colour::Black);

    for (ui::CheckBox* b : {&pageOne.CheckBox1, &pageOne.CheckBox2, &pageOne.CheckBox3, &pageOne.CheckBox4,
                            &pageOne.CheckBox5, &pageOne.CheckBox39, &pageOne.CheckBox47, &pageThree.CheckBox61,
                            &transportPage.CheckBox280, &pageThree.CheckBox371})
        b->setChecked(false);

    const QDateTime now = m_form.desktop().clock().now();
    for (ui::DateTimePicker* d :
         {&pageOne.FunRec, &pageOne.DeathDate, &pageTwo.Tent, &pageTwo.PublicAdd, &pageTwo.Toilet, &pageTwo.LowerDate,
          &pageTwo.AhIn, &pageTwo.AhOut, &transportPage.MortOut, &transportPage.MortToHome, &transportPage.HomeToChurch,
          &transportPage.ChurchToGrave, &transportPage.dt51})
        d->setDate(now.date());
    for (ui::DateTimePicker* t : {&transportPage.dt52, &transportPage.dt54})
        t->setTime(now.time());
}

void ArrangementsScreen::Arrangements1Click()
{
    shell::LoginState& login = m_form.login;
    login.Nowlogged = 0;
    const QString& branch = login.UserBranch;

    // The list with page 1 in front; the side panels, notices and optional boxes hidden.
    ViewArrange.show();
    ViewArrange.bringToFront();
    pageOne.FunArr.show();
    pageOne.FunArr.bringToFront();
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &transfers.Panel72,     &specialCoffin.Panel34,   &authCancel.Panel20,      &workshop.Panel140,
             &cremationPage.Panel23, &deviceWarning.DevProb,   &pageThree.Button62,      &pageOne.Label2003,
             &pageTwo.Label2067,     &transportPage.Label1500, &transportPage.Label1664, &pageOne.Label2617,
             &pageOne.ComboBox259,   &pageOne.Label2618,       &pageOne.Edit755,         &pageTwo.CheckBox352,
             &pageTwo.CheckBox353,   &pageTwo.CheckBox354,     &pageThree.Button353,     &pageThree.Edit411})
        c->hide();

    // What the operator's branch may reach.
    const bool finance = branch == QLatin1String("Finance");
    for (ui::RadioButton* r : {&list.Pastweek, &list.PastMonth, &list.AllPast})
        r->setEnabled(finance || branch == QLatin1String("Head Office"));
    pageThree.Edit206.setEnabled(finance || m_form.settings().listContains(platform::EditionKey::FinAuthOperators,
                                                                 login.UserName, Qt::CaseInsensitive));
    pageOne.FunBranch.setText(branch);
    pageOne.FunBranch.setEnabled(isBranch(branch, {"Head Office", "Finance", "Workshop"}) ||
                         m_form.edition == shell::Edition::Rnl);

    // An empty arrangement.
    clearWizard();
    pageOne.FunBranch.setText(branch);
    m_wizard.NewFun = true;
    m_wizard.page2done = false;
    pageTwo.forgetCoffinBeforeCommissions();
    deviceWarning.reset();
    m_form.member.cardcount = 50;

    // The pick lists; outside the "VLM" firm the plans are the firm's own.
    fillPickLists();
    pageOne.replacePlansOutsideVlm();

    pageOne.FunId.setFocus();
}

void ArrangementsScreen::auditWizard(const char* description)
{
    const shell::LoginState& login = m_form.login;
    // Named by page 1's own deceased: the claim notification's name box holds whoever it showed last.
    data::WriteAuditRow(m_form.db(), {login.UserName, login.mymac, QString()},
                        QString::fromLatin1(description) + pageOne.FunName.text());
}

void ArrangementsScreen::CancelP1Click()
{
    m_form.login.Nowlogged = 0;
    hideWizardPages();
    auditWizard("Funeral cancel edit p1 ");
    list.NewFunButton.setFocus();
}

} // namespace funerals
