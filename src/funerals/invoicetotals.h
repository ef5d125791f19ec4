#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>

namespace platform {
class EditionSettings;
}

namespace funerals {

/** The editions whose wizard pages total an invoice. */
enum class InvoiceEdition { Tarvik, Harwick, Other };

/** The caption of the page-3 total, followed by the amount. */
inline const QString kTotalCaption = QStringLiteral("Total      R ");

/**
 * What the itemised invoice is computed from: the texts of the amount
 * boxes by control name (page 2's items, the transport page's vehicle,
 * kilometre and transport amounts, the cremation fees, `Edit169`, the
 * page-3 upgrade amounts `Edit406`, `Edit407`, `Edit409`, `Edit410`), the
 * plan, the policy value and the page-3 boxes.
 */
struct InvoiceInput
{
    QHash<QString, QString> fields;
    QString plan;          ///< `PolTipe`
    QString policyValue;   ///< `FunValue`, whole rands
    bool upgradeShown = false;   ///< `Edit406` visible
    bool noTent = false;         ///< `CheckBox441`
    bool noGroceries = false;    ///< `CheckBox449`
    InvoiceEdition edition = InvoiceEdition::Other;
    bool trace = false;          ///< the operator is one of `CalcTraceOperators`
};

/**
 * The itemised invoice and the member upgrade as page 2's Next shows them.
 * A text is set only when the calculation got that far: a conversion error
 * ends it, and the labels not reached keep what they show.
 */
struct InvoiceTotals
{
    std::optional<QString> sub;          ///< `Label883`
    std::optional<QString> vat;          ///< `Label886`
    std::optional<QString> total;        ///< `Total`
    std::optional<QString> balance;      ///< `FunBal`
    std::optional<QString> upgradeTotal; ///< `Label1927`
    std::optional<QString> upgradeVat;   ///< `Label1929`
    /** Fields the calculation rewrote, by control name (`Edit169`, `Edit194`, `TentAm`, `GrocMonAm`). */
    QHash<QString, QString> changed;
    /** The tombstone benefit pays towards the upgrade coffin: `CheckBox625` ticked and disabled. */
    bool tombstoneToCoffin = false;
    /** Lines for the comments memo `FunCom`. */
    QStringList trace;
    /** The conversion error that ended the calculation. */
    std::optional<QString> error;
};

InvoiceTotals invoiceTotals(const InvoiceInput& input);

/** The control names of every amount box InvoiceInput::fields holds, items first in the order they are added. */
std::span<const char* const> invoiceFieldNames();

/** Whether the calculation writes its trace lines for this operator: the name exactly as listed. */
bool tracesCalculation(const platform::EditionSettings& settings, const QString& userName);

} // namespace funerals
