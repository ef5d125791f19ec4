#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <span>

namespace amendments {

/** The amendment types of the screen's first list. */
enum class AmendmentType { None, Dependent, Plan, PaymentMethod, MainMember };

/** When the screen offers a kind, by the member's plan, payment method and paid-up state. */
enum class Offer {
    Always,
    NotPensionOrExpressPlan, ///< the plan is none of the pensioner, old-age and express plans
    NotEconomyPlan,          ///< nor the pensioner or old-age plan
    NotLuxuryPlan,           ///< nor the pensioner or old-age plan
    NotCash,
    NotStopOrder,
    NotDebitOrder,
    DebitOrder,
    StopOrder,
    PaidUp,                  ///< the message line does not say the policy is not paid up
    Never,                   ///< reached only by typing the kind in full
};

/**
 * One kind of change request: the text the amendment screen offers and the
 * documents print, the code stored in `branchchanges`.`changetype`, the
 * name of that code in the review list and the heading the review panel
 * shows (and the final vote applies by), and what the code meant to the
 * older branch request screen, which used codes 1 to 8 for other requests.
 * A row without a kind text is a code only the older screen writes.
 */
struct ChangeKind
{
    const char* kind;
    AmendmentType type;
    Offer offer;
    int code;
    const char* listName;
    const char* heading;
    const char* legacyMeaning;
};

/** Every kind, in the order the screen offers them within a type. */
std::span<const ChangeKind> ChangeKinds();

/** The row of a kind text (exact), or null. */
const ChangeKind* FindChangeKind(const QString& kind);

/** The review list's name of a stored code; empty for code 15 and unknown codes. */
QString ChangeListName(int code);
/** The review panel's heading of a stored code; empty for an unknown code. */
QString ChangeHeading(int code);
/** What a code 1 to 8 meant to the older branch request screen; empty otherwise. */
QString LegacyChangeMeaning(int code);

/** The type of the first list's text ("Dependent", "Plan", "Payment Method", "Main Member Details"). */
AmendmentType AmendmentTypeNamed(const QString& text);

/** What the offer of a kind depends on. */
struct PolicyTerms
{
    QString plan;          ///< the plan's name as the member screen shows it
    QString paymentMethod; ///< the payment method's name, any case
    bool notPaidUp = false; ///< the message line holds the not-paid-up message
};

bool IsOffered(Offer offer, const PolicyTerms& terms);

/** The kinds of a type that the policy allows, in the table's order. */
QStringList OfferedKinds(AmendmentType type, const PolicyTerms& terms);

/** Whether the kind text is this one, compared exactly as every step compares the kind. */
bool IsKind(const QString& kind, const char* name);
/** Whether the kind text is one of these, compared exactly. */
bool IsAnyKind(const QString& kind, std::initializer_list<const char*> names);

/** The relationship word of a dependant's code (`afhank`.`verwskap`); empty for another code. */
QString RelationWord(int code);

} // namespace amendments
