// The plan's benefits on the wizard's pages: the size boxes and a plan change
// fill page 2 by coffin size, page 1's Next by the person who died;
// "Funeral / Cremate" keeps or clears the cremation fees. (The member type's
// policy value and the funeral type's cash fields are page 1's own.) Nothing
// here writes the database: the items are stored with the arrangement.

#include "data/data.h"
#include "funerals/arrangementsscreen.h"
#include "funerals/packagedeals.h"
#include "funerals/pageonepage.h"
#include "funerals/plandefaults.h"
#include "shell/tform1.h"
#include "shell/welcomepanel.h"

namespace funerals {

namespace {

constexpr int MemberNumberLength = 8;

/** The box of a benefit field: page 2's coffin and shroud are lists that take any text, the rest edit boxes. */
void setField(ArrangementsScreen& s, BenefitField field, const QString& text)
{
    using F = BenefitField;
    ui::Edit* box = nullptr;
    switch (field) {
    case F::Coffin: s.pageTwo.Coffin.setText(text); return;
    case F::Shroud: s.pageTwo.Shroud.setText(text); return;
    case F::ShroudAm: box = &s.pageTwo.ShroudAm; break;
    case F::CoffinAm: box = &s.pageTwo.CoffinAm; break;
    case F::TentAm: box = &s.pageTwo.TentAm; break;
    case F::MortAm: box = &s.pageTwo.MortAm; break;
    case F::LowerAm: box = &s.pageTwo.LowerAm; break;
    case F::GraveTentAm: box = &s.pageTwo.GraveTentAm; break;
    case F::ProgAm: box = &s.pageTwo.ProgAm; break;
    case F::ProgQuan: box = &s.pageTwo.ProgQuan; break;
    case F::Stone: box = &s.pageTwo.Stone; break;
    case F::StoneAm: box = &s.pageTwo.StoneAm; break;
    case F::BodyBag: box = &s.pageTwo.BodyBag; break;
    case F::BodyBagAm: box = &s.pageTwo.BodyBagAm; break;
    case F::AdminAm: box = &s.pageTwo.AdminAm; break;
    case F::HandAm: box = &s.pageTwo.HandAm; break;
    case F::ServAm: box = &s.pageTwo.ServAm; break;
    case F::GrocMonAm: box = &s.pageTwo.GrocMonAm; break;
    case F::VehCost: box = &s.transportPage.VehCost; break;
    case F::Edit169: box = &s.pageOne.Edit169; break;
    case F::GrocMon: box = &s.pageTwo.GrocMon; break;
    }
    box->setText(text);
}

void write(ArrangementsScreen& s, const Benefits& cells)
{
    for (const BenefitCell& c : cells)
        if (c.cell.kind() != Cell::Kind::Unchanged)
            setField(s, c.field, c.cell.text());
}

} // namespace

void ArrangementsScreen::bindPlanBenefits()
{
    pageOne.PolTipe.onChange = [this] { PolTipeChange(); };
    pageOne.CheckBox1.onClick = [this] { CheckBox1Click(); };
    pageOne.CheckBox2.onClick = [this] { CheckBox2Click(); };
    pageOne.CheckBox3.onClick = [this] { CheckBox3Click(); };
    pageOne.CheckBox4.onClick = [this] { CheckBox4Click(); };
    pageOne.CheckBox5.onClick = [this] { CheckBox5Click(); };
    pageOne.CheckBox39.onClick = [this] { CheckBox39Click(); };
    pageOne.ComboBox34.onChange = [this] { combobox34Change(); };
}

void ArrangementsScreen::PolTipeChange()
{
    m_form.login.Nowlogged = 0;
    for (BenefitField f : clearedByPlanChange())
        setField(*this, f, QString());
    if (pageOne.FunLidno.text().size() < 2)
        return;
    pageOne.FunLidno.setText(pageOne.FunLidno.text().rightJustified(MemberNumberLength, QLatin1Char('0')));
    const bool pension = paymentMethod(m_form.db(), pageOne.FunLidno.text(), QString()) == kPensionDeduction;

    const QString plan = pageOne.PolTipe.text();
    if (plan == kExpressPlan) {
        write(*this, sizeBenefits(plan, std::nullopt, pension));
        return;
    }
    using Size = CoffinSize;
    const auto box = [this](Size size) -> ui::CheckBox& {
        switch (size) {
        case Size::OverSize: return pageOne.CheckBox1;
        case Size::Adult: return pageOne.CheckBox2;
        case Size::Years14to21: return pageOne.CheckBox3;
        case Size::Years6to13: return pageOne.CheckBox4;
        case Size::Years0to5: return pageOne.CheckBox5;
        case Size::StillBorn: break;
        }
        return pageOne.CheckBox39;
    };
    for (Size size : kSizeOrder)
        if (box(size).checked())
            write(*this, sizeBenefits(plan, size, pension));
}

void ArrangementsScreen::CheckBox39Click() { sizeBoxClick(pageOne.CheckBox39); }
void ArrangementsScreen::CheckBox1Click() { sizeBoxClick(pageOne.CheckBox1); }
void ArrangementsScreen::CheckBox2Click() { sizeBoxClick(pageOne.CheckBox2); }
void ArrangementsScreen::CheckBox3Click() { sizeBoxClick(pageOne.CheckBox3); }
void ArrangementsScreen::CheckBox4Click() { sizeBoxClick(pageOne.CheckBox4); }
void ArrangementsScreen::CheckBox5Click() { sizeBoxClick(pageOne.CheckBox5); }

void ArrangementsScreen::sizeBoxClick(ui::CheckBox& box)
{
    m_form.login.Nowlogged = 0;
    if (!box.checked())
        return;
    // Unticking runs each box's own click, which does nothing for an unticked box.
    for (ui::CheckBox* other : {&pageOne.CheckBox1, &pageOne.CheckBox2, &pageOne.CheckBox3, &pageOne.CheckBox4,
                                &pageOne.CheckBox5, &pageOne.CheckBox39})
        if (other != &box)
            other->setChecked(false);
    PolTipeChange();
}

void ArrangementsScreen::combobox34Change()
{
    m_form.login.Nowlogged = 0;
    if (pageOne.ComboBox34.text().toUpper() != QLatin1String("CREMATION"))
        for (ui::Edit* fee :
             {&cremationPage.Edit197, &cremationPage.Edit198, &cremationPage.Edit199, &cremationPage.Edit200,
              &cremationPage.Edit201, &cremationPage.Edit202, &cremationPage.Edit203, &cremationPage.Edit204})
            fee->setText(QString());
    pageOne.ComboBox35.setVisible(isCashFuneral(pageOne.FunTipe.text()));
}

void ArrangementsScreen::applyPageOneDefaults()
{
    const PageOneChoice choice{pageOne.PolTipe.text(), pageOne.ComboBox33.text(),
                               paymentMethod(m_form.db(), pageOne.FunLidno.text(), QStringLiteral("0")),
                               pageOne.FunTipe.text(), transportPage.VehTipe.text()};
    write(*this, pageOneDefaults(choice));
}

} // namespace funerals
