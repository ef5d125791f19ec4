// The two commissions of page 2, each ten percent of the coffin amount or
// a fixed amount, added into the coffin amount so that the invoice carries
// them in the coffin's price. The two are twins: one implementation working
// on either commission's boxes. Screen state only; the wizard stores the
// amounts with the arrangement.

#include "funerals/amounts.h"
#include "funerals/arrangementsscreen.h"
#include "funerals/pagetwopricing.h"

namespace funerals {

namespace {

/** A saved coffin amount of "0" means nothing was saved. */
const QString kNothingSaved = QStringLiteral("0");

/** The administration and handling fees copied aside, to come back when an option is unticked. */
void keepFees(ArrangementsScreen& s)
{
    s.pageTwo.Label889.setCaption(s.pageTwo.AdminAm.text());
    s.pageTwo.Label890.setCaption(s.pageTwo.HandAm.text());
}

/** One commission's switch, options, amount and the coffin amount saved before it. */
class CommissionTwin
{
public:
    CommissionTwin(ArrangementsScreen& s, bool first, QString& saved)
        : m_s(s)
        , m_first(first)
        , m_pay(first ? s.pageTwo.CheckBox36 : s.pageTwo.CheckBox352)
        , m_percent(first ? s.pageTwo.CheckBox38 : s.pageTwo.CheckBox353)
        , m_fixed(first ? s.pageTwo.CheckBox37 : s.pageTwo.CheckBox354)
        , m_amount(first ? s.pageTwo.Edit168 : s.pageTwo.Edit353)
        , m_saved(saved)
    {
    }

    void switchClick()
    {
        // The first commission leaves an opened arrangement's coffin amount as stored.
        if (!m_first || m_s.newArrangement())
            m_s.pageTwo.CoffinAm.setText(withCents(m_s.pageTwo.CoffinAm.text()));
        const bool on = m_pay.checked();
        // Unticking from code runs each option's own click.
        m_percent.setChecked(false);
        m_fixed.setChecked(false);
        m_percent.setVisible(on);
        m_fixed.setVisible(on);
        // The second commission's switch is hidden with the first, ticked or not.
        if (m_first)
            m_s.pageTwo.CheckBox352.setVisible(on);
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
            const QString coffin = m_s.pageTwo.CoffinAm.text();
            if (!coffin.isEmpty()) {
                m_saved = coffin;
                const qint64 cents = commissionCents(coffin);
                const qint64 commission = tenPercent(cents);
                m_amount.setText(showAmount(commission));
                m_s.pageTwo.CoffinAm.setText(showAmount(addCents(cents, commission, coffin)));
            }
        }
        if (noOption())
            m_amount.hide();
    }

    void fixedClick()
    {
        // An opened arrangement's first commission keeps its coffin amount: only the amount box opens.
        if (m_first && !m_s.newArrangement()) {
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
            m_s.pageTwo.CoffinAm.setText(m_saved);
    }

    /** The administration and handling fees back from their copies, where there are copies. */
    void restoreFees()
    {
        if (!m_s.pageTwo.Label889.caption().isEmpty())
            m_s.pageTwo.AdminAm.setText(m_s.pageTwo.Label889.caption());
        if (!m_s.pageTwo.Label890.caption().isEmpty())
            m_s.pageTwo.HandAm.setText(m_s.pageTwo.Label890.caption());
    }

    ArrangementsScreen& m_s;
    const bool m_first;
    ui::CheckBox& m_pay;
    ui::CheckBox& m_percent;
    ui::CheckBox& m_fixed;
    ui::Edit& m_amount;
    QString& m_saved;
};


} // namespace

void ArrangementsScreen::bindCommission()
{
    pageTwo.CheckBox36.onClick = [this] { CheckBox36Click(); };
    pageTwo.CheckBox352.onClick = [this] { CheckBox352Click(); };
    pageTwo.CheckBox38.onClick = [this] { CheckBox38Click(); };
    pageTwo.CheckBox353.onClick = [this] { CheckBox353Click(); };
    pageTwo.CheckBox37.onClick = [this] { CheckBox37Click(); };
    pageTwo.CheckBox354.onClick = [this] { CheckBox354Click(); };
    pageTwo.Edit168.onExit = [this] { Edit168Exit(); };
    pageTwo.Edit353.onExit = [this] { Edit168Exit(); };
}

void ArrangementsScreen::CheckBox36Click() { CommissionTwin(*this, true, oldcoffin).switchClick(); }
void ArrangementsScreen::CheckBox352Click() { CommissionTwin(*this, false, oldcoffin2).switchClick(); }
void ArrangementsScreen::CheckBox38Click() { CommissionTwin(*this, true, oldcoffin).percentClick(); }
void ArrangementsScreen::CheckBox353Click() { CommissionTwin(*this, false, oldcoffin2).percentClick(); }
void ArrangementsScreen::CheckBox37Click() { CommissionTwin(*this, true, oldcoffin).fixedClick(); }
void ArrangementsScreen::CheckBox354Click() { CommissionTwin(*this, false, oldcoffin2).fixedClick(); }

void ArrangementsScreen::Edit168Exit()
{
    keepFees(*this);
    for (ui::Edit* amount : {&pageTwo.Edit168, &pageTwo.Edit353})
        amount->setText(withCents(amount->text()));
    // Before any exit from the coffin amount there is no base yet: the coffin
    // amount as it stands becomes the base, so that leaving again does not
    // add the commissions twice.
    if (pageTwo.OldCoffinam.text().isEmpty())
        pageTwo.OldCoffinam.setText(pageTwo.CoffinAm.text());
    oldcoffin = pageTwo.OldCoffinam.text();
    const qint64 first = addCents(commissionCents(pageTwo.OldCoffinam.text()), commissionCents(pageTwo.Edit168.text()),
                                  pageTwo.Edit168.text());
    pageTwo.CoffinAm.setText(
        showAmount(addCents(first, commissionCents(pageTwo.Edit353.text()), pageTwo.Edit353.text())));
}

} // namespace funerals
