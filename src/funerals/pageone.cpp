// Page 1's "Next >>".
// Next works in the Tarvik and Harwick editions only; every edition writes
// its audit row.

#include "data/data.h"
#include "funerals/arrangementsscreen.h"
#include "funerals/bodytag.h"
#include "funerals/packagedeals.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

#include <algorithm>

namespace funerals {

namespace {

/** Arrangements of the last 90 days whose authorisation stands count as done. */
constexpr int DuplicateWindowDays = 90;
// Counted in characters of the text as typed, so seven characters pass and six do not.
constexpr int ContactMinLength = 7;
constexpr int ReporterMinLength = 5;

// Passing resets the colour as well, so a caption marked red by an earlier attempt loses its mark
// once its field is right.
void markCaption(ui::Control& caption, bool failed)
{
    caption.setFontColour(failed ? ui::colour::Red : ui::colour::Default);
}

} // namespace

void showInFront(ui::Panel& page)
{
    page.show();
    page.bringToFront();
}

void ArrangementsScreen::showTransportPage()
{
    showInFront(transportPage.Panel19);
    // Available only for a stored arrangement; a new one has it disabled.
    transportPage.Button217.setEnabled(!m_wizard.NewFun);
    for (ui::Control* c :
         std::initializer_list<ui::Control*>{&tracker.Label1530, &transportPage.Label1531, &tracker.Panel101})
        c->hide();
}

// A duplicate body stops the operator here. Otherwise a package deal goes straight to transport, a
// new arrangement whose page 2 is not done is checked first, and any other just moves on to the
// cremation or transport page.
void ArrangementsScreen::NextP1Click()
{
    m_form.login.Nowlogged = 0;
    const shell::Edition edition = m_form.edition;
    const bool tarvik = edition == shell::Edition::Dorsql6;
    if (tarvik || edition == shell::Edition::Rnl) {
        data::Connection& db = m_form.db();
        const QString cremation = QStringLiteral("Cremation");
        const QString tag = formatBodyTag(pageOne.Edit338.text(), pageOne.FunBranch.text(), m_form.login.UserBranch);

        // A body already arranged for. The tag is looked for both as typed
        // and completed, so that a tag typed without its branch letters finds
        // the completed tag an earlier arrangement stored.
        bool duplicate = false;
        // Asked for new arrangements only, since a stored one could find its own row and be taken
        // for a duplicate.
        if (m_wizard.NewFun) {
            // One row is enough to prove a duplicate, hence the limit. The date test is strict: a
            // daterec equal to the day 90 days back no longer counts.
            data::Query q(db, QStringLiteral("SELECT tranid FROM funeral WHERE (bodytag = :typed OR bodytag = :tag) "
                                             "AND daterec > :since AND authcan IS NULL LIMIT 1"));
            q.bind("typed", pageOne.Edit338.text())
                .bind("tag", tag)
                .bind("since", m_form.desktop().clock().now().date().addDays(-DuplicateWindowDays))
                .open();
            duplicate = !q.eof();
        }
        // Only the notice is shown, and page 1 stays in front with its fields untouched.
        if (duplicate) {
            pageOne.Label2003.show();
        } else {
            // Harwick's plan packages choose the coffin.
            if (edition == shell::Edition::Rnl && m_wizard.NewFun)
                if (const std::optional<QString> coffin = planPackageCoffin(pageOne.PolTipe.text()))
                    pageTwo.Coffin.setText(*coffin);

            // A chosen package counts only while its box is visible. This branch passes over the
            // contact, reporter and size checks, the upgrade block and the cremation page.
            if (pageOne.ComboBox259.visible() && pageOne.packageChosen()) {
                // A package deal: its coffin, straight on to transport.
                if (tarvik)
                    if (const std::optional<QString> coffin = packageCoffin(pageOne.ComboBox259.text()))
                        pageTwo.Coffin.setText(*coffin);
                showInFront(transportPage.Panel19);
                tracker.Panel101.hide();
                pageOne.Edit169.setText(QString());
                pageOne.Label2003.hide();
            } else {
                pageOne.Edit169.setText(QString());
                pageOne.Label2003.hide();
                // Marks left by an earlier refused attempt are cleared before the fields are
                // judged again.
                for (ui::Control* c :
                     std::initializer_list<ui::Control*>{&pageOne.ReportPhoneCaption, &pageOne.ReportNameCaption,
                                                         &pageOne.FunBranchCaption, &pageOne.GroupBox1})
                    c->setFontColour(ui::colour::Default);
                // The member's upgrades belong to the firm's own policy funerals.
                const QString policyFuneral =
                    edition == shell::Edition::Rnl ? QStringLiteral("RNL POLICY") : QStringLiteral("VLM POLICY");
                // The comparison ignores case; any other funeral type hides the upgrade block
                // again.
                const bool upgrades = pageOne.FunTipe.text().toUpper() == policyFuneral;
                for (ui::Control* c : upgradeBlock())
                    c->setVisible(upgrades);

                if (m_wizard.NewFun && !m_wizard.page2done) {
                    // A new arrangement's page 1 checked before it moves on.
                    pageOne.Edit338.setText(tag);
                    // Black is set first because the register is consulted in the Tarvik edition
                    // only; there, red then shows a tag the register does not hold.
                    pageOne.Edit338.setFontColour(ui::colour::Black);
                    bool registered = false;
                    if (tarvik) {
                        registered = inBodyRegister(db, tag);
                        pageOne.Edit338.setFontColour(registered ? ui::colour::Black : ui::colour::Red);
                    }
                    const bool shortContact = pageOne.ReportPhone.text().size() < ContactMinLength;
                    const bool shortReporter = pageOne.ReportName.text().size() < ReporterMinLength;
                    // One ticked box of the six is enough.
                    const bool noSize = std::ranges::none_of(
                        std::initializer_list<ui::CheckBox*>{&pageOne.CheckBox1, &pageOne.CheckBox2, &pageOne.CheckBox3,
                                                             &pageOne.CheckBox4, &pageOne.CheckBox5,
                                                             &pageOne.CheckBox39},
                        [](ui::CheckBox* b) { return b->checked(); });
                    // In the Tarvik edition a short contact number holds the page back only when
                    // the body is in the register. With a six-character number and an unregistered
                    // tag the page passes there, while Harwick refuses it.
                    const bool contactNeeded = !tarvik || registered;
                    if (!(shortContact && contactNeeded) && !shortReporter && !noSize) {
                        for (ui::Control* c : std::initializer_list<ui::Control*>{
                                 &pageOne.ReportPhoneCaption, &pageOne.ReportNameCaption, &pageOne.FunBranchCaption,
                                 &pageOne.GroupBox1})
                            c->setFontColour(ui::colour::Default);
                        if (pageOne.ComboBox34.text() == cremation)
                            showInFront(cremationPage.Panel23);
                        else
                            showTransportPage();
                    } else {
                        // All three captions are set in one pass, so the operator sees every field
                        // that falls short at once. No other page is shown, which leaves page 1 in
                        // front.
                        markCaption(pageOne.ReportPhoneCaption, shortContact);
                        markCaption(pageOne.ReportNameCaption, shortReporter);
                        markCaption(pageOne.GroupBox1, noSize);
                    }
                    // The plan's defaults go on page 2 whether or not the page was accepted.
                    if (tarvik)
                        pageOne.applyPageOneDefaults();
                } else if (pageOne.ComboBox34.text() == cremation) {
                    // Only moving on.
                    cremationPage.showWithUrns();
                } else {
                    showTransportPage();
                }
            }
        }
    }
    // Runs after every outcome, a duplicate or a refused page included, so the row records the
    // click and not that the wizard moved on.
    auditWizard("Funeral p1 next ");
}

} // namespace funerals
