/*
 * Adds an arrangement's amount boxes into the invoice's subtotal, VAT, total and balance, then
 * works out the member's upgrade. Sums run in whole cents and become text when stored in the
 * result. Both passes share one Run, which reads a box from the changes made so far before the
 * input, so the input stays untouched. The itemised pass comes first, because the upgrade pass
 * replaces its balance when an upgrade box is filled.
 */
#include "funerals/invoicetotals.h"

#include "funerals/amounts.h"
#include "platform/editionsettings.h"
#include "ui/wholenumber.h"

#include <QRegularExpression>

namespace funerals {

namespace {

// The item amounts in the order they are added (the trace step of each is
// its place from 1), then the member's upgrade amounts.
constexpr const char* kFields[] = {
    "VehCost",  "KmInTot", "CoffinAm",  "TentAm",    "MortAm",      "ShroudAm", "BlanketAm", "PublicAddAm", "ProgAm",
    "AhInAm",   "BodPrepAm", "GrocMonAm", "AdminAm", "FlowerAm",    "LowerAm",  "CrossAm",   "ServAm",      "KmOutTot",
    "NameCofAm", "ToiletAm", "GraveTentAm", "StoneAm", "BodyBagAm", "HandAm",   "AhOutAm",   "CofStandAm",  "Edit169",
    "Edit194",  "Edit197",  "Edit198",   "Edit199",   "Edit200",     "Edit201",  "Edit202",   "Edit203",     "Edit204",
    "Edit406",  "Edit407",  "Edit409",   "Edit410"};
// Leaves out the last four names, the upgrade amounts. A name added before them needs this count
// raised and moves the later trace steps, while memberUpgrade has 37 to 40 written out.
constexpr std::span<const char* const> kItemFields{kFields, 36};

constexpr qint64 kExecutiveCoffinCredit = 78000;
constexpr qint64 kCoffinCredit = 120000;
constexpr qint64 kCheapCoffinCredit = 78000;
constexpr qint64 kCheapCoffinLimit = 200000; // R 2000.00
constexpr qint64 kTentCredit = 80000;

/** One run of the calculation: the fields as the run changes them, and its trace. */
class Run
{
public:
    explicit Run(const InvoiceInput& input, InvoiceTotals& out)
        : m_in(input)
        , m_out(out)
    {
    }

    QString field(const char* name) const
    {
        const QString key = QString::fromLatin1(name);
        // A box emptied by the run counts as changed, so Edit169 once cleared reads as empty and
        // does not fall back to its input text.
        return m_out.changed.contains(key) ? m_out.changed.value(key) : m_in.fields.value(key);
    }
    void change(const char* name, const QString& text) { m_out.changed.insert(QString::fromLatin1(name), text); }

    /** Reads an amount box, remembering its digits for the trace. */
    std::optional<qint64> read(const char* name)
    {
        const QString text = field(name);
        const std::optional<qint64> cents = readAmount(text);
        // Text that gives no amount leaves the earlier digits, so a later trace line shows the
        // last box that could be read.
        if (cents)
            m_lastDigits = amountDigits(text);
        return cents;
    }

    void trace(qint64 running, const QString& step)
    {
        if (m_in.trace)
            m_out.trace << QStringLiteral("%1 %2 %3").arg(running).arg(step, m_lastDigits);
    }

private:
    const InvoiceInput& m_in;
    InvoiceTotals& m_out;
    QString m_lastDigits;
};

void appendCents(Run& run, const char* name)
{
    const QString text = run.field(name);
    if (!text.isEmpty() && !text.contains(QLatin1Char('.')))
        run.change(name, text + QStringLiteral(".00"));
}

/** The policy value in cents: whole rands, an empty value none. */
qint64 policyValueCents(const QString& value)
{
    // At most fifteen digits keep the value times 100 inside qint64: "17000" gives 1700000 cents,
    // while "170.50" does not match and throws.
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]{1,15}$"));
    if (value.isEmpty())
        return 0;
    if (!whole.match(value).hasMatch())
        throw ui::NotWholeNumber(value + QStringLiteral("00"));
    return value.toLongLong() * 100;
}

void itemised(Run& run, const InvoiceInput& in, InvoiceTotals& out)
{
    // The extra amount counts only for the one policy value (in the Tarvik
    // edition; elsewhere a plan's own extra stays).
    if (in.edition == InvoiceEdition::Tarvik)
        run.change("Edit169", QString());
    // Has to follow the clearing above, which would otherwise wipe this amount before the sum
    // reads it.
    if (in.policyValue == QLatin1String("17000"))
        run.change("Edit169", QStringLiteral("4385.97"));
    if (in.edition == InvoiceEdition::Harwick && run.field("Edit194").size() > 1)
        appendCents(run, "Edit194");

    qint64 sum = 0;
    int step = 0;
    for (const char* name : kItemFields) {
        // Counted before the read, so a box without an amount still uses up its number: StoneAm is
        // step 22 whatever stands before it.
        ++step;
        if (const std::optional<qint64> cents = run.read(name)) {
            sum += *cents;
            run.trace(sum, QString::number(step));
        }
    }
    out.sub = showAmount(sum);
    const qint64 vat = vatOn(sum);
    out.vat = showAmount(vat);
    const qint64 total = sum + vat;
    out.total = kTotalCaption + showAmount(total);
    // A policy value that is no whole number throws here, with subtotal, VAT and total already
    // stored; the upgrade pass is then skipped.
    out.balance = showAmount(total - policyValueCents(in.policyValue));
}

void memberUpgrade(Run& run, const InvoiceInput& in, InvoiceTotals& out)
{
    qint64 upgrade = 0;
    if (in.upgradeShown) {
        const QString coffin = run.field("Edit406");
        if (!coffin.isEmpty() && coffin != QLatin1String(".00") && coffin != QLatin1String("0.00")
            && coffin != QLatin1String("0")) {
            // With Edit406 at R 5000.00, StoneAm at R 1000.00, a page-2 coffin of R 2500.00 and a
            // plan other than executive, the upgrade runs 500000, 400000, 280000 cents. A coffin
            // of exactly R 2000.00 takes the smaller credit.
            upgrade += run.read("Edit406").value_or(0);
            run.trace(upgrade, QStringLiteral("37"));
            const QString stone = run.field("StoneAm");
            if (!stone.isEmpty() && stone != QLatin1String("0")) {
                upgrade -= run.read("StoneAm").value_or(0);
                out.tombstoneToCoffin = true;
            }
            // The policy's own coffin is credited: the executive plan's, or by the page-2 coffin's price.
            if (in.plan.toUpper() == QLatin1String("EXECUTIVE"))
                upgrade -= kExecutiveCoffinCredit;
            else
                upgrade -= readAmount(run.field("CoffinAm")).value_or(0) > kCheapCoffinLimit ? kCoffinCredit
                                                                                             : kCheapCoffinCredit;
            // The coffin's price was read past Run::read, so this line carries the digits of
            // StoneAm or, failing that, of Edit406.
            run.trace(upgrade, QStringLiteral("37a"));
        }
        for (auto [name, step] : {std::pair{"Edit407", "38"}, {"Edit409", "39"}, {"Edit410", "40"}}) {
            if (const std::optional<qint64> cents = run.read(name)) {
                upgrade += *cents;
                run.trace(upgrade, QString::fromLatin1(step));
            }
        }
        // Changes only the box's text, as the itemised sum is already taken. The tent credit is
        // fixed; the groceries credit is what GrocMonAm holds.
        appendCents(run, "TentAm");
        if (in.noTent)
            upgrade -= kTentCredit;
        run.trace(upgrade, QStringLiteral("50"));
        appendCents(run, "GrocMonAm");
        if (in.noGroceries)
            upgrade -= run.read("GrocMonAm").value_or(0);
        run.trace(upgrade, QStringLiteral("42"));
    }

    // Emptiness decides, not the amount: "0" in one box takes the upgrade path. With all four
    // empty, tent and groceries credits are dropped and the itemised balance stands.
    const bool noUpgrade = std::ranges::all_of(std::initializer_list<const char*>{"Edit406", "Edit407", "Edit409", "Edit410"},
                                               [&](const char* name) { return run.field(name).isEmpty(); });
    // Steps 54 to 58 mark the receipt button and the invoice's VAT, total and balance.
    const auto invoiceSteps = [&] {
        for (const char* step : {"54", "55", "56", "57", "58"})
            run.trace(upgrade, QString::fromLatin1(step));
    };
    if (noUpgrade) {
        out.upgradeTotal = QStringLiteral("0.00");
        out.upgradeVat = QStringLiteral("0.00");
        invoiceSteps();
        return;
    }
    out.upgradeTotal = showAmount(upgrade);
    run.trace(upgrade, QStringLiteral("52"));
    run.trace(upgrade, QStringLiteral("53"));
    invoiceSteps();
    // The upgrade's VAT keeps the upgrade's sign: a credit stays a credit.
    const qint64 vat = vatOn(upgrade);
    for (const char* step : {"59", "60", "62", "63"})
        run.trace(upgrade, QString::fromLatin1(step));
    out.upgradeVat = showAmount(vat);
    // Replaces the itemised balance, so the policy value no longer counts in it.
    out.balance = showAmount(upgrade + vat);
    run.trace(upgrade, QStringLiteral("64"));
}

} // namespace

InvoiceTotals invoiceTotals(const InvoiceInput& input)
{
    InvoiceTotals out;
    Run run(input, out);
    try {
        itemised(run, input, out);
        memberUpgrade(run, input, out);
    } catch (const ui::NotWholeNumber& e) {
        out.error = QString::fromStdString(e.what());
    }
    return out;
}

std::span<const char* const> invoiceFieldNames() { return kFields; }

bool tracesCalculation(const platform::EditionSettings& settings, const QString& userName)
{
    // Upper and lower case must match the listed name.
    return settings.listContains(platform::EditionKey::CalcTraceOperators, userName, Qt::CaseSensitive);
}

} // namespace funerals
