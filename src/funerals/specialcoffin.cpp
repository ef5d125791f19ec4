// "Special Coffin" on the arrangements list: a one-off coffin created as a
// stock item of a branch, which an arrangement of that branch then chooses
// like any coffin. Its description is "Special Order " and its number, which
// the coffin lists, authorisation and the cancellation of an authorisation
// rely on; the coffin name typed is required but kept nowhere.

#include "funerals/specialcoffin.h"

#include "funerals/amounts.h"
#include "funerals/arrangementsscreen.h"
#include "shell/tform1.h"
#include "stock/specialorder.h"

namespace funerals {

SpecialCoffinPanel::SpecialCoffinPanel(ui::Control& parent, shell::TForm1& form)
    : Panel34(parent, QStringLiteral("Panel34"))
    , m_form(form)
{
}

bool SpecialCoffinPanel::createsSpecialCoffins() const
{
    const QString& b = m_form.login.UserBranch;
    return b == QLatin1String("Head Office") || b == QLatin1String("Finance");
}

void SpecialCoffinPanel::bind()
{
    Button390.onClick = [this] { Button390Click(); };
    Button391.onClick = [this] { Button391Click(); };
}

void SpecialCoffinPanel::openPanel()
{
    m_form.login.Nowlogged = 0;
    if (!createsSpecialCoffins())
        return;
    showInFront(Panel34);
    Edit595.setText(QString());
    Edit596.setText(QString());
    ComboBox168.setText(QString());
    Label2086.setCaption(QString());
}

void SpecialCoffinPanel::Button390Click()
{
    m_form.login.Nowlogged = 0;
    // The button may still show for an operator of another branch.
    if (!createsSpecialCoffins())
        return;
    if (Edit595.text().size() <= 5 || Edit596.text().size() <= 2 || ComboBox168.text().size() <= 4)
        return;
    // The price becomes the coffin's selling price and both its bounds, which
    // every later pricing reads as an amount: one that is no amount is refused
    // here with the conversion error, before a number is taken.
    readAmount(Edit596.text());
    const std::optional<qint64> number = stock::CreateSpecialOrderCoffin(
        m_form.db(), {Edit596.text(), ComboBox168.text(), m_form.login.UserName});
    if (!number)
        return;
    Label2086.setCaption(QStringLiteral("Special order %1 created.").arg(*number));
}

void SpecialCoffinPanel::Button391Click()
{
    m_form.login.Nowlogged = 0;
    Panel34.hide();
}

} // namespace funerals
