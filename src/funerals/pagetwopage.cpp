// The wizard's page 2: its boxes, made in the order the window shows them,
// the coffin options, the programme stock check and its part of a stored
// arrangement's load.

#include "funerals/pagetwopage.h"

#include "data/data.h"
#include "funerals/arrangementcolumns.h"
#include "funerals/pagetwoentry.h"
#include "funerals/pagetwopricing.h"
#include "funerals/wizardstate.h"
#include "shell/tform1.h"
#include "ui/wholenumber.h"

#include <tuple>

namespace funerals {

namespace {

/** Units on hand of the branch's first stock row of that description; none without a row. */
std::optional<qint64> onHand(data::Connection& db, const QString& branch, const QString& description)
{
    data::Query q(db, QStringLiteral("SELECT onhand FROM stock WHERE branch = :branch AND description = :d "
                                     "ORDER BY tranid LIMIT 1"));
    q.bind("branch", branch).bind("d", description).open();
    if (q.eof())
        return std::nullopt;
    // An empty count is none on hand; any other text must be a whole number.
    const QString count = q.field("onhand").asString();
    return count.trimmed().isEmpty() ? 0 : ui::wholeNumber(count);
}

} // namespace

PageTwo::PageTwo(shell::TForm1& form, ui::Control& parent, WizardState& wizard)
    : FunArrP2(parent, QStringLiteral("FunArrP2"))
    , m_form(form)
    , m_wizard(wizard)
{
    Coffin.onChange = [this] { CoffinChange(); };
    CoffinAm.onExit = [this] { CoffinamExit(); };
    FlowerAm.onExit = [this] { FloweramExit(); };
    FlowerAm.onChange = [this] { FlowerAmChange(); };
    Shroud.onExit = [this] { ShroudExit(); };
    ShroudAm.onExit = [this] { ShroudAmExit(); };
    MortAm.onExit = [this] { MortAmExit(); };
    LowerDev.onEnter = [this] { LowerDevEnter(); };
    LowerDev.onExit = [this] { LowerDevExit(); };
    LowerAm.onExit = [this] { LowerAmExit(); };
    CheckBox36.onClick = [this] { CheckBox36Click(); };
    CheckBox352.onClick = [this] { CheckBox352Click(); };
    CheckBox38.onClick = [this] { CheckBox38Click(); };
    CheckBox353.onClick = [this] { CheckBox353Click(); };
    CheckBox37.onClick = [this] { CheckBox37Click(); };
    CheckBox354.onClick = [this] { CheckBox354Click(); };
    Edit168.onExit = [this] { Edit168Exit(); };
    Edit353.onExit = [this] { Edit168Exit(); };
}

QStringList PageTwo::stockCoffinsBeginning(int n)
{
    // The coffin's first characters match only themselves: a "%" or "_" in it is no wildcard.
    data::Query q(m_form.db(), QStringLiteral("SELECT description FROM stock WHERE branch = :branch AND "
                                              "stockcode LIKE 'CF%' AND description LIKE :prefix ESCAPE '!' "
                                              "ORDER BY stockcode"));
    q.bind("branch", m_wizard.arrangementBranch())
        .bind("prefix", likeItself(Coffin.text().left(n)) + QLatin1Char('%'))
        .open();
    QStringList options;
    for (data::Query& r : q.rows())
        options << r.field("description").asString();
    return options;
}

QStringList PageTwo::coffinOptions(int n)
{
    return stockCoffinsBeginning(n) + fixedCoffinOptions(Coffin.text());
}

void PageTwo::addCoffinOptions(const QStringList& options)
{
    // Several steps offer the same options again; the list shows each once.
    for (const QString& o : options)
        if (!ComboBox189.items().contains(o, Qt::CaseInsensitive))
            ComboBox189.addItem(o);
}

void PageTwo::emptyCoffinOptions()
{
    ComboBox189.clearItems();
    ComboBox189.setText(QString());
}

void PageTwo::coffinOptionStockCheck()
{
    if (ComboBox189.text().size() > 3)
        Label2067.setVisible(onHand(m_form.db(), m_wizard.arrangementBranch(), ComboBox189.text()).value_or(0) < 1);
}

void PageTwo::programmeStockCheck()
{
    if (ProgQuan.text().isEmpty())
        return;
    const qint64 quantity = ui::wholeNumber(ProgQuan.text());
    // A programme the branch does not stock has none on hand.
    Label2612.setVisible(onHand(m_form.db(), m_wizard.arrangementBranch(), ProgTipe.text()).value_or(0) <
                                 quantity);
}

void PageTwo::loadCommissions(data::Query& row)
{
    // The boxes first: their clicks empty the amount boxes the stored amounts then fill.
    for (auto [amountColumn, pay, fixed, amount] :
         {std::tuple{"funcomm", &CheckBox36, &CheckBox37, &Edit168},
          {"funcomm2", &CheckBox352, &CheckBox354, &Edit353}}) {
        const QString stored = row.field(QString::fromLatin1(amountColumn)).asString();
        if (stored.isEmpty()) {
            // Nothing left ticked from the arrangement opened before.
            fixed->setChecked(false);
            pay->setChecked(false);
            amount->hide();
        } else {
            pay->setChecked(true);
            pay->show();
            fixed->setChecked(true);
            fixed->show();
            amount->show();
        }
        amount->setText(stored);
    }
}

void PageTwo::load(data::Query& row)
{
    LoadColumns(FunArrP2.form(), row, {"Coffin", "CofCost"});
    OldCoffinam.setText(row.field(QStringLiteral("CofCost")).asString());
    oldcoffinam2.setText(row.field(QStringLiteral("CofCost")).asString());
    LoadColumns(FunArrP2.form(), row,
                {"NameCof", "CofNameCost", "tentref", "tentplace", "TentChair", "TentChairCost", "Public", "PublicCost",
                 "MortDesc"});
    emptyCoffinOptions();
    LoadColumns(FunArrP2.form(), row,
                {"Toilet", "ToiletCost", "MortCost", "LowerPlace", "LowerDate", "LowerCost", "GraveTentDesc",
                 "GraveTentCost", "ProgType", "ProgAmount", "ProgCost", "FlowerDesc", "FlowerCost", "StoneDesc",
                 "StoneCost", "Shroud", "ShroudCost", "Crossy", "CrossCost", "BodyBag", "BodyBagCost", "Blanket",
                 "BlanketCost", "AdminFee", "AdminCost", "Handling", "HandlingCost", "Service", "ServiceCost", "AhIn",
                 "AhInCost", "AhOut", "AhOutCost", "PrepareBody", "PrepareCost", "Grocery", "GroceryCost", "CofStand",
                 "CofStandCost"});
    // The stock coffins the coffin may be: by its first characters, then those of its type, each once.
    const int prefix = Coffin.text().size() >= 11 ? 11 : Coffin.text().size() >= 6 ? 6 : 0;
    emptyCoffinOptions();
    addCoffinOptions(stockCoffinsBeginning(prefix));
    const StoredCoffinOptions ofType = storedCoffinOptions(Coffin.text());
    addCoffinOptions(ofType.options);
    if (ofType.enablesList)
        ComboBox189.setEnabled(true);
    ComboBox189.setItemIndex(-1);
    ComboBox189.setText(row.field(QStringLiteral("actcof")).asString());
}

} // namespace funerals
