// The two commissions of page 2, each ten percent of the coffin amount or
// a fixed amount, added into the coffin amount so that the invoice carries
// them in the coffin's price. The two are twins: one implementation working
// on either commission's boxes. Screen state only; the wizard stores the
// amounts with the arrangement.

#include "funerals/amounts.h"
#include "funerals/pagetwopage.h"
#include "funerals/wizardstate.h"
#include "funerals/pagetwopricing.h"

namespace funerals {

namespace {

/** A saved coffin amount of "0" means nothing was saved. */
const QString kNothingSaved = QStringLiteral("0");

/** The administration and handling fees copied aside, to come back when an option is unticked. */
void keepFees(PageTwo& s)
{
    s.Label889.setCaption(s.AdminAm.text());
    s.Label890.setCaption(s.HandAm.text());
}

/** One commission's switch, options, amount and the coffin amount saved before it. */
class CommissionTwin
{
public:
    CommissionTwin(PageTwo& s, bool newArrangement, bool first, QString& saved)
        : m_s(s)
        , m_newArrangement(newArrangement)
        , m_first(first)
        , m_pay(first ? s.CheckBox36 : s.CheckBox352)
        , m_percent(first ? s.CheckBox38 : s.CheckBox353)
        , m_fixed(first ? s.CheckBox37 : s.CheckBox354)
        , m_amount(first ? s.Edit168 : s.Edit353)
        , m_saved(saved)
    {
    }

    void switchClick()
    {
        // The first commission leaves an opened arrangement's coffin amount as stored.
        if (!m_first || m_newArrangement)
            m_s.CoffinAm.setText(withCents(m_s.CoffinAm.text()));
        const bool on = m_pay.checked();
        // Unticking from code runs each option's own click.
        m_percent.setChecked(false);
        m_fixed.setChecked(false);
        m_percent.setVisible(on);
        m_fixed.setVisible(on);
        // The second commission's switch is hidden with the first, ticked or not.
        if (m_first)
            m_s.CheckBox352.setVisible(on);
    }

    void percentClick()
    {
        enableSwitch();
        if (noOption())
            restoreCoffin();
        if (!m_percent.checked()) {
            restoreFees();
        } else {
            if (m_fixed.checked()) {
                m_fixed.setChecked(false);
                restoreFees();
            }
            keepFees(m_s);
            m_amount.setText(QString());
            m_amount.show();
            const QString coffin = m_s.CoffinAm.text();
            if (!coffin.isEmpty()) {
                m_saved = coffin;
                const qint64 cents = commissionCents(coffin);
                const qint64 commission = tenPercent(cents);
                m_amount.setText(showAmount(commission));
                m_s.CoffinAm.setText(showAmount(addCents(cents, commission, coffin)));
            }
        }
        if (noOption())
            m_amount.hide();
    }

    void fixedClick()
    {
        // An opened arrangement's first commission keeps its coffin amount: only the amount box opens.
        if (m_first && !m_newArrangement) {
            m_amount.setText(QString());
            m_amount.show();
            return;
        }
        if (!m_fixed.checked())
            restoreCoffin();
        enableSwitch();
        if (!m_fixed.checked()) {
            restoreFees();
        } else {
            if (m_percent.checked()) {
                m_percent.setChecked(false);
                restoreFees();
                restoreCoffin();
            }
            m_amount.setText(QString());
            m_amount.show();
        }
        if (noOption())
            m_amount.hide();
    }

private:
    bool noOption() const { return !m_percent.checked() && !m_fixed.checked(); }

    /** The switch changes only while neither option is ticked. */
    void enableSwitch() { m_pay.setEnabled(noOption()); }

    /** The coffin amount as it was before this commission, when one was saved. */
    void restoreCoffin()
    {
        if (m_saved != kNothingSaved)
            m_s.CoffinAm.setText(m_saved);
    }

    /** The administration and handling fees back from their copies, where there are copies. */
    void restoreFees()
    {
        if (!m_s.Label889.caption().isEmpty())
            m_s.AdminAm.setText(m_s.Label889.caption());
        if (!m_s.Label890.caption().isEmpty())
            m_s.HandAm.setText(m_s.Label890.caption());
    }

    PageTwo& m_s;
    const bool m_newArrangement;
    const bool m_first;
    ui::CheckBox& m_pay;
    ui::CheckBox& m_percent;
    ui::CheckBox& m_fixed;
    ui::Edit& m_amount;
    QString& m_saved;
};


} // namespace

void PageTwo::CheckBox36Click() { CommissionTwin(*this, m_wizard.NewFun, true, oldcoffin).switchClick(); }
void PageTwo::CheckBox352Click() { CommissionTwin(*this, m_wizard.NewFun, false, oldcoffin2).switchClick(); }
void PageTwo::CheckBox38Click() { CommissionTwin(*this, m_wizard.NewFun, true, oldcoffin).percentClick(); }
void PageTwo::CheckBox353Click() { CommissionTwin(*this, m_wizard.NewFun, false, oldcoffin2).percentClick(); }
void PageTwo::CheckBox37Click() { CommissionTwin(*this, m_wizard.NewFun, true, oldcoffin).fixedClick(); }
void PageTwo::CheckBox354Click() { CommissionTwin(*this, m_wizard.NewFun, false, oldcoffin2).fixedClick(); }

void PageTwo::Edit168Exit()
{
    keepFees(*this);
    for (ui::Edit* amount : {&Edit168, &Edit353})
        amount->setText(withCents(amount->text()));
    // Before any exit from the coffin amount there is no base yet: the coffin
    // amount as it stands becomes the base, so that leaving again does not
    // add the commissions twice.
    if (OldCoffinam.text().isEmpty())
        OldCoffinam.setText(CoffinAm.text());
    oldcoffin = OldCoffinam.text();
    const qint64 first = addCents(commissionCents(OldCoffinam.text()), commissionCents(Edit168.text()),
                                  Edit168.text());
    CoffinAm.setText(
        showAmount(addCents(first, commissionCents(Edit353.text()), Edit353.text())));
}

void PageTwo::forgetCoffinBeforeCommissions()
{
    oldcoffin = kNothingSaved;
    oldcoffin2 = kNothingSaved;
}

} // namespace funerals
