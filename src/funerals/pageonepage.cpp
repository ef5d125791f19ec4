// The wizard's page 1: its boxes, made in the order the window shows them,
// its load, and the boxes that act on it alone: the body tag box it
// completes, the policy value by the member type, the cash-funeral fields by
// the funeral type, and the number of the member who referred a package
// deal, taken only from a membership card.

#include "funerals/pageonepage.h"

#include "funerals/arrangementcolumns.h"
#include "data/codegroup.h"
#include "data/data.h"
#include "funerals/bodytag.h"
#include "funerals/packagedeals.h"
#include "funerals/plandefaults.h"
#include "funerals/wizardstate.h"
#include "members/memberrules.h"
#include "shell/tform1.h"
#include "shell/welcomepanel.h"

#include <algorithm>

namespace funerals {

namespace {

/** A card's "P" and its eight digits count nine changes of the referral box; typing after a correction counts more. */
constexpr int MaxCardChanges = 9;

bool isOneOf(const QString& value, std::initializer_list<const char*> values)
{
    return std::ranges::any_of(values, [&](const char* v) { return value == QLatin1String(v); });
}

} // namespace

QString paymentMethod(data::Connection& db, const QString& lidno, const QString& missing)
{
    data::Query q(db, QStringLiteral("SELECT betmet FROM lededata WHERE lidno = :lidno ORDER BY tranid LIMIT 1"));
    q.bind("lidno", lidno).open();
    return q.eof() ? missing : q.field("betmet").asString();
}

bool isCashFuneral(const QString& funeralType) { return funeralType.toUpper() == QLatin1String("CASH FUNERAL"); }

PageOne::PageOne(shell::TForm1& form, ui::Control& parent, WizardState& wizard)
    : FunArr(parent, QStringLiteral("FunArr"))
    , m_form(form)
    , m_wizard(wizard)
{
    Edit338.onExit = [this] { Edit338Exit(); };
    ComboBox33.onChange = [this] { combobox33Change(); };
    FunTipe.onChange = [this] { FunTipeChange(); };
    Edit755.onKeyDown = [this](int& key, ui::Shift shift) { Edit755KeyDown(key, shift); };
    Edit755.onChange = [this] { Edit755Change(); };
    Edit755.onExit = [this] { Edit755Exit(); };
}

bool PageOne::packageChosen() const { return ComboBox259.itemIndex() >= 0; }

bool PageOne::packageDeal() const
{
    const QString package = ComboBox259.text();
    return ComboBox259.visible() &&
           (packageChosen() || (!m_wizard.NewFun && package.size() > 5 && package != kNoPackage));
}

void PageOne::load(data::Query& row)
{
    const ui::Form& form = FunArr.form();
    // The particulars; the area and town stay as the deceased's.
    LoadColumns(form, row,
                {"LidNo", "MortNo", "Branch", "DateRec", "DecName", "DecId", "addarea", "addtown", "decarea", "dectown",
                 "DecGend", "DeathCause", "DeathDate", "DeathAddress", "FunType"});
    LoadColumns(form, row, {"membpack"});
    // The package boxes belong to the funerals other than the firm's policy funeral.
    const bool policy = FunTipe.text() == QLatin1String("VLM Policy");
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Label2617, &ComboBox259, &Label2618, &Edit755})
        c->setVisible(!policy);
    LoadColumns(form, row, {"MemType", "Value"});
    Edit169.setText(QString());
    LoadColumns(form, row,
                {"ReportName", "ReportId", "ReportRel", "ReportPhone", "quote", "credit", "bodytag", "cremate", "depen"});
}

void PageOne::replacePlansOutsideVlm()
{
    if (m_form.Welcome->Label2693.caption() == QLatin1String("VLM"))
        return;
    QStringList plans;
    for (const data::CodeRow& r : data::LoadCodeGroup(m_form.db(), {33}, data::CodeOrder::TableOrder))
        plans << r.branchDesc;
    PolTipe.setItems(plans);
}

void PageOne::loadPackage(data::Query& row)
{
    // Its options on page 3 recompute the package amounts from it.
    const QString package = row.field(QStringLiteral("package")).asString();
    ComboBox259.setText(package.size() < 3 ? kNoPackage : package);
}

void PageOne::loadCashPackage(data::Query& row)
{
    // A cash funeral shows the package as stored, and the member who referred it.
    if (!isCashFuneral(FunTipe.text()))
        return;
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Label2617, &ComboBox259, &Label2618, &Edit755})
        c->show();
    ComboBox259.setText(row.field(QStringLiteral("package")).asString());
    Edit755.setText(row.field(QStringLiteral("membpack")).asString());
}

void PageOne::loadCancelledNote(data::Query& row, bool fromList)
{
    const auto text = [&](const char* column) { return row.field(QString::fromLatin1(column)).asString(); };
    if (text("authcan") != QLatin1String("Y")) {
        Label2066.setCaption(QString());
        return;
    }
    // The note is the list's: opened by the deceased, page 1 shows none.
    if (!fromList)
        return;
    data::Query other(m_form.db(), QStringLiteral("SELECT authno FROM funeral WHERE decid = :decid AND "
                                                  "authcan IS NULL ORDER BY tranid LIMIT 1"));
    other.bind("decid", text("DecId")).open();
    Label2066.setCaption(QStringLiteral("This auth cancelled. Please see auth : ") +
                         (other.eof() ? QString() : other.field("authno").asString()));
}

void PageOne::loadCoffinSize(data::Query& row)
{
    // Ticking the stored size applies the plan's defaults, which the items loaded after it overwrite.
    ui::CheckBox* const sizes[] = {&CheckBox1, &CheckBox2, &CheckBox3, &CheckBox4, &CheckBox5};
    for (ui::CheckBox* b : sizes)
        b->setChecked(false);
    const int size = row.field(QStringLiteral("CofSize")).asString().toInt();
    if (size >= 1 && size <= 5)
        sizes[size - 1]->setChecked(true);
}

void PageOne::Edit338Exit()
{
    m_form.login.Nowlogged = 0;
    if (m_form.edition != shell::Edition::Dorsql6)
        return;
    Edit338.setText(formatBodyTag(Edit338.text(), FunBranch.text(), m_form.login.UserBranch));
    Edit338.setFontColour(inBodyRegister(m_form.db(), Edit338.text()) ? ui::colour::Black : ui::colour::Red);
}

void PageOne::combobox33Change()
{
    m_form.login.Nowlogged = 0;
    if (FunLidno.text().size() >= 2)
        FunLidno.setText(FunLidno.text().rightJustified(members::MemberNumberLength, QLatin1Char('0')));
    const QString policyFuneral = m_form.Welcome->Label2693.caption() + QStringLiteral(" POLICY");
    if (FunTipe.text().toUpper() != policyFuneral || PolTipe.text().isEmpty() ||
        ComboBox33.text().isEmpty() || FunLidno.text().size() != members::MemberNumberLength) {
        FunValue.setText(QString());
        return;
    }
    const bool pension = paymentMethod(m_form.db(), FunLidno.text(), QStringLiteral("1")) == kPensionDeduction;
    if (const std::optional<QString> value = policyValue(PolTipe.text(), ComboBox33.text(), pension))
        FunValue.setText(*value);
}

void PageOne::FunTipeChange()
{
    m_form.login.Nowlogged = 0;
    const bool cash = isCashFuneral(FunTipe.text());
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &ComboBox35, &Label2617, &ComboBox259, &Label2618, &Edit755})
        c->setVisible(cash);
    ComboBox259.setText(kNoPackage);
    Edit755.setText(QString());
}

void PageOne::Edit755KeyDown(int& key, ui::Shift)
{
    m_form.login.Nowlogged = 0;
    if (!m_wizard.NewFun)
        return;
    if (key == Qt::Key_P) {
        // A card's code begins with "P": the count starts again.
        Edit755.setText(QString());
        m_form.member.cardcount = 0;
    }
    if (key == Qt::Key_Space || !packageChosen())
        Edit755.setText(QString());
}

void PageOne::Edit755Change()
{
    m_form.login.Nowlogged = 0;
    if (!m_wizard.NewFun)
        return;
    const QString text = Edit755.text();
    if (!text.isEmpty())
        ++m_form.member.cardcount;
    if (text.toUpper() == QLatin1String("P") || text == QLatin1String(" ") || !packageChosen())
        Edit755.setText(QString());
}

void PageOne::Edit755Exit()
{
    m_form.login.Nowlogged = 0;
    const QString number = Edit755.text();
    if (!m_wizard.NewFun || number.isEmpty())
        return;
    bool accepted = false;
    if (number.size() == members::MemberNumberLength) {
        data::Query q(m_form.db(), QStringLiteral("SELECT betmet, status FROM lededata WHERE lidno = :lidno "
                                                  "ORDER BY tranid LIMIT 1"));
        q.bind("lidno", number).open();
        namespace st = members::status;
        accepted = !q.eof() && isOneOf(q.field("status").asString(), {st::Active, st::ReJoined}) &&
                   q.field("betmet").asString() != QLatin1String("9") && m_form.member.cardcount <= MaxCardChanges;
    }
    if (accepted)
        return;
    Edit755.setText(QString());
    FunArr.show();
    FunArr.bringToFront();
    Edit755.setFocus();
}

} // namespace funerals
