#include "amendments/changekinds.h"

#include <array>

namespace amendments {

namespace {

using T = AmendmentType;
using O = Offer;

constexpr const char* Added = "Add dependent";
constexpr const char* NoWait = "Add dependent no waiting period";
constexpr const char* Cancelled = "Cancel dependent";
constexpr const char* Cash = "Change payment method to cash";
constexpr const char* Debit = "Change payment method to debit order";
constexpr const char* Stop = "Change payment method to stop order";
constexpr const char* Pension = "Change payment method to pensioners";
constexpr const char* Bank = "Change bank details";
constexpr const char* MainDetails = "Change main member details";
constexpr const char* Deceased = "Main member deceased";
constexpr const char* Registration = "Receive proof of registration, over 21";
constexpr const char* Disability = "Receive proof of disability, over 21";
constexpr const char* Rejoin = "Rejoin dependent";

// What codes 1 to 8 meant to the older branch request screen.
constexpr const char* L2 = "change the policy type";
constexpr const char* L3 = "telephone numbers";
constexpr const char* L4 = "postal address";
constexpr const char* L5 = "add a dependant";
constexpr const char* L6 = "cancel a dependant";
constexpr const char* L7 = "re-activate a dependant";
constexpr const char* L8 = "main member's title, name, surname and ID number";

constexpr std::array Kinds{
    ChangeKind{"Add dependent with no waiting period", T::Dependent, O::NotPensionOrExpressPlan, 3, NoWait, NoWait, L3},
    ChangeKind{"Cancel dependent", T::Dependent, O::NotPensionOrExpressPlan, 4, Cancelled, Cancelled, L4},
    ChangeKind{"Cancel dependent over 21", T::Dependent, O::Always, 4, Cancelled, Cancelled, L4},
    ChangeKind{"Cancel spouse", T::Dependent, O::Always, 4, Cancelled, Cancelled, L4},
    ChangeKind{"Update dependent", T::Dependent, O::Always, 12, "Change dependant details", "Change dependent details", ""},
    ChangeKind{Registration, T::Dependent, O::Always, 14, Registration, Registration, ""},
    ChangeKind{Disability, T::Dependent, O::Always, 17, Disability, Disability, ""},
    ChangeKind{Rejoin, T::Dependent, O::NotPensionOrExpressPlan, 18, Rejoin, Rejoin, ""},
    ChangeKind{"Move child to express plan", T::Dependent, O::Always, 23, "Join Express Plan", "Move child to express plan", ""},
    ChangeKind{"Add spouse", T::Dependent, O::NotPensionOrExpressPlan, 2, Added, Added, L2},
    ChangeKind{"Add dependent", T::Dependent, O::NotPensionOrExpressPlan, 2, Added, Added, L2},
    ChangeKind{"Change plan to economy", T::Plan, O::NotEconomyPlan, 5, "Change plan", "Change policy plan", L5},
    ChangeKind{"Change plan to luxury", T::Plan, O::NotLuxuryPlan, 5, "Change plan", "Change policy plan", L5},
    ChangeKind{Cash, T::PaymentMethod, O::NotCash, 6, Cash, Cash, L6},
    ChangeKind{Stop, T::PaymentMethod, O::NotStopOrder, 8, Stop, Stop, L8},
    ChangeKind{Debit, T::PaymentMethod, O::NotDebitOrder, 7, Debit, Debit, L7},
    ChangeKind{Bank, T::PaymentMethod, O::DebitOrder, 10, Bank, Bank, ""},
    ChangeKind{"Change stop order details", T::PaymentMethod, O::StopOrder, 26, "Change stop order details", Stop, ""},
    ChangeKind{"Change main member name", T::MainMember, O::PaidUp, 11, MainDetails, MainDetails, ""},
    ChangeKind{"Change main member surname", T::MainMember, O::PaidUp, 11, MainDetails, MainDetails, ""},
    ChangeKind{"Change main member id nr", T::MainMember, O::PaidUp, 11, MainDetails, MainDetails, ""},
    ChangeKind{"Change main member gender", T::MainMember, O::PaidUp, 11, MainDetails, MainDetails, ""},
    ChangeKind{"Change main member title", T::MainMember, O::PaidUp, 11, MainDetails, MainDetails, ""},
    ChangeKind{"Change main member marital status", T::MainMember, O::PaidUp, 11, MainDetails, MainDetails, ""},
    ChangeKind{"Change main member cell nr", T::MainMember, O::PaidUp, 11, MainDetails, MainDetails, ""},
    ChangeKind{"Change main member postal address", T::MainMember, O::PaidUp, 11, MainDetails, MainDetails, ""},
    ChangeKind{"Change main member beneficiary", T::MainMember, O::PaidUp, 11, MainDetails, MainDetails, ""},
    ChangeKind{Deceased, T::MainMember, O::PaidUp, 13, Deceased, Deceased, ""},
    // Code 15 has no name in the review list.
    ChangeKind{"Cancel Policy", T::MainMember, O::Always, 15, "", "Cancel Policy", ""},
    ChangeKind{Pension, T::None, O::Never, 9, Pension, Pension, ""},
    // Written only by the older screen; it has no current meaning.
    ChangeKind{"", T::None, O::Never, 1, "", "", "re-join a cancelled policy"},
};

const ChangeKind* FirstOfCode(int code)
{
    for (const ChangeKind& k : Kinds)
        if (k.code == code)
            return &k;
    return nullptr;
}

} // namespace

std::span<const ChangeKind> ChangeKinds()
{
    return Kinds;
}

const ChangeKind* FindChangeKind(const QString& kind)
{
    if (kind.isEmpty())
        return nullptr;
    for (const ChangeKind& k : Kinds)
        if (kind == QLatin1String(k.kind))
            return &k;
    return nullptr;
}

QString ChangeListName(int code)
{
    const ChangeKind* k = FirstOfCode(code);
    return k ? QString::fromLatin1(k->listName) : QString();
}

QString ChangeHeading(int code)
{
    const ChangeKind* k = FirstOfCode(code);
    return k ? QString::fromLatin1(k->heading) : QString();
}

QString LegacyChangeMeaning(int code)
{
    const ChangeKind* k = FirstOfCode(code);
    return k && code >= 1 && code <= 8 ? QString::fromLatin1(k->legacyMeaning) : QString();
}

AmendmentType AmendmentTypeNamed(const QString& text)
{
    if (text == QLatin1String("Dependent"))
        return T::Dependent;
    if (text == QLatin1String("Plan"))
        return T::Plan;
    if (text == QLatin1String("Payment Method"))
        return T::PaymentMethod;
    if (text == QLatin1String("Main Member Details"))
        return T::MainMember;
    return T::None;
}

bool IsOffered(Offer offer, const PolicyTerms& terms)
{
    const QString& plan = terms.plan;
    const bool pensionPlan = plan == QLatin1String("CC Plan C Pensioner") || plan == QLatin1String("DD Plan D Old Age");
    const QString method = terms.paymentMethod.toUpper();
    switch (offer) {
    case O::Always:
        return true;
    case O::NotPensionOrExpressPlan:
        return !pensionPlan && plan != QLatin1String("Express Plan");
    case O::NotEconomyPlan:
        return !pensionPlan && plan != QLatin1String("AA Plan A Economy");
    case O::NotLuxuryPlan:
        return !pensionPlan && plan != QLatin1String("BB Plan B Luxury");
    case O::NotCash:
        return method != QLatin1String("CASH");
    case O::NotStopOrder:
        return method != QLatin1String("STOP ORDER");
    case O::NotDebitOrder:
        return method != QLatin1String("DEBIT ORDER");
    case O::DebitOrder:
        return method == QLatin1String("DEBIT ORDER");
    case O::StopOrder:
        return method == QLatin1String("STOP ORDER");
    case O::PaidUp:
        return !terms.notPaidUp;
    case O::Never:
        return false;
    }
    return false;
}

QStringList OfferedKinds(AmendmentType type, const PolicyTerms& terms)
{
    QStringList kinds;
    if (type == T::None)
        return kinds;
    for (const ChangeKind& k : Kinds)
        if (k.type == type && IsOffered(k.offer, terms))
            kinds << QString::fromLatin1(k.kind);
    return kinds;
}

QString RelationWord(int code)
{
    static const char* const words[] = {"SPOUSE", "CHILD", "WIFE", "HUSBAND", "PARENT", "STUDENT", "CHILD - EXTRA",
                                        "CHILD - DISABLED"};
    return code >= 1 && code <= 8 ? QString::fromLatin1(words[code - 1]) : QString();
}

bool IsKind(const QString& kind, const char* name)
{
    return kind == QLatin1String(name);
}

bool IsAnyKind(const QString& kind, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (IsKind(kind, n))
            return true;
    return false;
}

} // namespace amendments
