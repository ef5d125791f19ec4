// The plan's benefits, a page 1 matter: the size boxes and a plan change
// fill page 2 by coffin size, page 1's Next by the person who died;
// "Funeral / Cremate" keeps or clears the cremation fees. Page 1 writes its
// own repatriation charge and hands every other benefit to the wizard,
// which puts it on page 2 or the transport page. (The member type's policy
// value and the funeral type's cash fields are page 1's own too.) Nothing
// here writes the database: the items are stored with the arrangement.

#include "data/data.h"
#include "funerals/packagedeals.h"
#include "funerals/pageonepage.h"
#include "funerals/pagetwopage.h"
#include "funerals/plandefaults.h"
#include "funerals/wizardstate.h"
#include "shell/tform1.h"
#include "shell/welcomepanel.h"

namespace funerals {

namespace {

constexpr int MemberNumberLength = 8;

} // namespace

bool PageTwo::writeBenefit(BenefitField field, const QString& text)
{
    // The coffin and shroud are lists that take any text, the rest edit boxes.
    using F = BenefitField;
    ui::Edit* box = nullptr;
    switch (field) {
    case F::Coffin: Coffin.setText(text); return true;
    case F::Shroud: Shroud.setText(text); return true;
    case F::ShroudAm: box = &ShroudAm; break;
    case F::CoffinAm: box = &CoffinAm; break;
    case F::TentAm: box = &TentAm; break;
    case F::MortAm: box = &MortAm; break;
    case F::LowerAm: box = &LowerAm; break;
    case F::GraveTentAm: box = &GraveTentAm; break;
    case F::ProgAm: box = &ProgAm; break;
    case F::ProgQuan: box = &ProgQuan; break;
    case F::Stone: box = &Stone; break;
    case F::StoneAm: box = &StoneAm; break;
    case F::BodyBag: box = &BodyBag; break;
    case F::BodyBagAm: box = &BodyBagAm; break;
    case F::AdminAm: box = &AdminAm; break;
    case F::HandAm: box = &HandAm; break;
    case F::ServAm: box = &ServAm; break;
    case F::GrocMonAm: box = &GrocMonAm; break;
    case F::GrocMon: box = &GrocMon; break;
    case F::VehCost:
    case F::Edit169: return false;
    }
    box->setText(text);
    return true;
}

void PageOne::writeBenefit(BenefitField field, const QString& text)
{
    if (field == BenefitField::Edit169)
        Edit169.setText(text);
    else
        m_wizard.writeBenefit(field, text);
}

void PageOne::writeBenefits(const Benefits& cells)
{
    for (const BenefitCell& c : cells)
        if (c.cell.kind() != Cell::Kind::Unchanged)
            writeBenefit(c.field, c.cell.text());
}

void PageOne::bind()
{
    PolTipe.onChange = [this] { PolTipeChange(); };
    CheckBox1.onClick = [this] { CheckBox1Click(); };
    CheckBox2.onClick = [this] { CheckBox2Click(); };
    CheckBox3.onClick = [this] { CheckBox3Click(); };
    CheckBox4.onClick = [this] { CheckBox4Click(); };
    CheckBox5.onClick = [this] { CheckBox5Click(); };
    CheckBox39.onClick = [this] { CheckBox39Click(); };
    ComboBox34.onChange = [this] { combobox34Change(); };
    FunId.onExit = [this] { FunIdExit(); };
}

void PageOne::PolTipeChange()
{
    m_form.login.Nowlogged = 0;
    for (BenefitField f : clearedByPlanChange())
        writeBenefit(f, QString());
    if (FunLidno.text().size() < 2)
        return;
    FunLidno.setText(FunLidno.text().rightJustified(MemberNumberLength, QLatin1Char('0')));
    const bool pension = paymentMethod(m_form.db(), FunLidno.text(), QString()) == kPensionDeduction;

    const QString plan = PolTipe.text();
    if (plan == kExpressPlan) {
        writeBenefits(sizeBenefits(plan, std::nullopt, pension));
        return;
    }
    using Size = CoffinSize;
    const auto box = [this](Size size) -> ui::CheckBox& {
        switch (size) {
        case Size::OverSize: return CheckBox1;
        case Size::Adult: return CheckBox2;
        case Size::Years14to21: return CheckBox3;
        case Size::Years6to13: return CheckBox4;
        case Size::Years0to5: return CheckBox5;
        case Size::StillBorn: break;
        }
        return CheckBox39;
    };
    for (Size size : kSizeOrder)
        if (box(size).checked())
            writeBenefits(sizeBenefits(plan, size, pension));
}

void PageOne::CheckBox39Click() { sizeBoxClick(CheckBox39); }
void PageOne::CheckBox1Click() { sizeBoxClick(CheckBox1); }
void PageOne::CheckBox2Click() { sizeBoxClick(CheckBox2); }
void PageOne::CheckBox3Click() { sizeBoxClick(CheckBox3); }
void PageOne::CheckBox4Click() { sizeBoxClick(CheckBox4); }
void PageOne::CheckBox5Click() { sizeBoxClick(CheckBox5); }

void PageOne::sizeBoxClick(ui::CheckBox& box)
{
    m_form.login.Nowlogged = 0;
    if (!box.checked())
        return;
    // Unticking runs each box's own click, which does nothing for an unticked box.
    for (ui::CheckBox* other : {&CheckBox1, &CheckBox2, &CheckBox3, &CheckBox4, &CheckBox5, &CheckBox39})
        if (other != &box)
            other->setChecked(false);
    PolTipeChange();
}

void PageOne::combobox34Change()
{
    m_form.login.Nowlogged = 0;
    if (ComboBox34.text().toUpper() != QLatin1String("CREMATION"))
        m_wizard.clearCremationFees();
    ComboBox35.setVisible(isCashFuneral(FunTipe.text()));
}

void PageOne::applyPageOneDefaults()
{
    const PageOneChoice choice{PolTipe.text(), ComboBox33.text(),
                               paymentMethod(m_form.db(), FunLidno.text(), QStringLiteral("0")), FunTipe.text(),
                               m_wizard.vehicleType()};
    writeBenefits(pageOneDefaults(choice));
}

} // namespace funerals
