/*
 * Turns a stored request into the captions, values and date of its review panel. A constant table
 * gives each kind code its layout: which of the request's numbered `cv` columns goes into which of
 * seven slots, and where the date comes from. ReviewPanelOf fills the slots from that table first
 * and then applies the few kinds whose captions or values depend on the data. Two small helpers
 * classify payment-method codes and name the current payment method.
 */
#include "amendments/reviewslots.h"

#include "amendments/changekinds.h"

namespace amendments {

namespace {
// Named, so that the short names of the table meet no other file's in a unity build.
namespace kindtable {

/** A slot as a kind fills it: its caption and the number of the `cv` column shown (0: not filled). */
struct SlotRule
{
    const char* caption = nullptr;
    int cv = 0;
    bool unchosenBlank = false; ///< a stored UnchosenValue shows blank
};

// Tells which of the request's two dates the panel shows; of the kinds listed, only 13 uses
// DateMod.
enum class DateFrom { ChangeDate1, DateMod };

/** The kinds that need more than a column per slot. */
enum class Special {
    None,
    Relation,         ///< slot 4 reads "CHILD - EXTRA" when the premium column holds "10"
    MainMemberDetail, ///< slot 1's caption is `cv1`, the kind text
    DependantDetail,  ///< slots 1 and 2 are captioned by the detail changed
};

using Slots = std::array<SlotRule, 7>;

// The last two members have defaults, so a row that stops after its date caption shows ChangeDate1
// and gets no special treatment.
struct Layout
{
    int code;
    Slots slotRules;
    const char* dateCaption;
    DateFrom date = DateFrom::ChangeDate1;
    Special special = Special::None;
};

constexpr SlotRule S(const char* caption, int cv, bool unchosenBlank = false)
{
    return {caption, cv, unchosenBlank};
}
// Slots are filled by position, so a gap must be written out to keep later ones in place: without
// it AddDependant's gender would land in slot 6. Slots left off at the end come out unfilled by
// themselves.
constexpr SlotRule Unfilled{};
// Unlike Unfilled, such a slot still shows its value, and kinds 11 and 12 put a caption from the
// data on some of them.
constexpr const char* Blank = ""; // a slot shown without a caption

constexpr Slots AddDependant{S("First Name", 1), S("Last Name", 2), S("Id Nr", 3), S("Relation", 4),
                             S("Premium", 5),    Unfilled,          S("Gender", 7)};
constexpr Slots NoWaitingPeriod{S("First Name", 1), S("Last Name", 2),    S("Id Nr", 3), S("Relation", 4),
                                S("Premium", 5),    S("Prev Pol", 6),     S("Gender", 7)};
constexpr Slots OneDependant{S("Dependent", 1)};
constexpr Slots DebitOrder{S("Account Holder", 1), S("Bank Name", 2),     S("Branch Name", 3), S("Branch nr", 4),
                           S("Account nr", 5),     S("Deduction day", 6), S("Account type", 7)};
// Slot and column numbers need not agree: Paypoint stands in slot 6 but is read from `cv9`.
constexpr Slots StopOrder{S("Employer 1", 1), S("Employer 2", 2), S("Payer Name", 3),
                          S("Payer ID", 4),   S("Salary Nr", 5),  S("Paypoint", 9)};
constexpr Slots Deceased{S("Signed by", 1), S("Relation", 2, true), S("ID No", 3), S("Cell Nr", 4)};

// Slots 1 to 7 in order; only the slots named are filled.
constexpr Layout Layouts[] = {
    {2, AddDependant, "Join Date", DateFrom::ChangeDate1, Special::Relation},
    {3, NoWaitingPeriod, "Join Date", DateFrom::ChangeDate1, Special::Relation},
    {4, OneDependant, "Cancel Date"},
    {5, {S("Change plan to", 1), S("Value 2", 2), S("Value 3", 3), Unfilled, S("Value 5", 5)}, "Change Date"},
    {6,
     {S("Change payment method to cash", 1), S("Value 2", 2), S("Value 3", 3), S("Value 4", 4), S("Value 5", 5),
      S("Value 7", 7)},
     "Change Date"},
    {7, DebitOrder, "Change Date"},
    {8, StopOrder, "Change Date"},
    {9, {S("Value 1", 1), S("Value 2", 2), S("Value 3", 3), S(Blank, 4), S(Blank, 5), S(Blank, 7)}, "Change Date"},
    {10, DebitOrder, "Change Date"},
    {11,
     {S(Blank, 2, true), S("Value 2", 3), S("Value 3", 4), S("Value 4", 5), S(Blank, 6), S(Blank, 8)},
     "Change Date",
     DateFrom::ChangeDate1,
     Special::MainMemberDetail},
    {12,
     {S(Blank, 1), S(Blank, 3), Unfilled, S("Value 4", 5), S(Blank, 5), S(Blank, 7)},
     "Change Date",
     DateFrom::ChangeDate1,
     Special::DependantDetail},
    {13, Deceased, "Date", DateFrom::DateMod},
    {14, OneDependant, "Cancel Date"},
    {15, Deceased, "Date"},
    {17, OneDependant, "Cancel Date"},
    {18, {S("Name", 1)}, "Join Date"},
    {23, {S("Dependant", 1), S("Title", 2, true)}, "Date"},
    {26, StopOrder, "Change Date"},
};

} // namespace kindtable


// Returns null for a code without a row, such as 16; the pointer otherwise refers to the constant
// table and is not owned by the caller.
const kindtable::Layout* reviewLayoutOf(int code)
{
    for (const kindtable::Layout& l : kindtable::Layouts)
        if (l.code == code)
            return &l;
    return nullptr;
}

} // namespace

ReviewPanel ReviewPanelOf(int code, const RequestValues& r)
{
    ReviewPanel panel;
    const kindtable::Layout* layout = reviewLayoutOf(code);
    // An unknown code yields the default panel, without heading, slots or date.
    if (!layout)
        return panel;
    // Columns count from 1 and the array from 0, so cv(5) reads r.cv[4]. It must not be called
    // with 0, which the loop skips beforehand.
    const auto cv = [&r](int n) { return r.cv[n - 1]; };
    panel.heading = ChangeHeading(code);
    for (int i = 0; i < 7; ++i) {
        const kindtable::SlotRule& rule = layout->slotRules[i];
        if (rule.cv == 0)
            continue;
        QString value = cv(rule.cv);
        // Only slots marked for it are blanked; elsewhere the same stored text is shown as it is.
        if (rule.unchosenBlank && value == QLatin1String(UnchosenValue))
            value.clear();
        panel.slotTexts[i] = {QString::fromUtf8(rule.caption), value};
    }
    // Runs after the loop because these cases overwrite what the table put into the slots.
    switch (layout->special) {
    case kindtable::Special::None: break;
    case kindtable::Special::Relation:
        // Compared as text, so "10" matches and "10.00" does not. Index 3 is slot 4, the relation.
        if (cv(5) == QLatin1String("10"))
            panel.slotTexts[3].value = QStringLiteral("CHILD - EXTRA");
        break;
    case kindtable::Special::MainMemberDetail:
        panel.slotTexts[0].caption = cv(1);
        panel.wideFirstCaption = true;
        break;
    case kindtable::Special::DependantDetail: {
        // With "Surname" the captions become "Surname" and "New Surname" and the value comes from
        // `cv3`; with "Gender" it comes from `cv4`. These are the same three typed details that
        // ComboBox245Change separates from the listed ones.
        const QString detail = cv(2);
        panel.slotTexts[0].caption = detail;
        panel.slotTexts[1].caption = QStringLiteral("New ") + detail;
        static const QStringList textDetails = {QStringLiteral("Name"), QStringLiteral("Surname"),
                                                QStringLiteral("ID No")};
        panel.slotTexts[1].value = textDetails.contains(detail) ? cv(3) : cv(4);
        break;
    }
    }
    panel.dateCaption = QString::fromUtf8(layout->dateCaption);
    panel.date = layout->date == kindtable::DateFrom::DateMod ? r.datemod : r.changedate1;
    return panel;
}

bool IsPaymentMethodCode(int code)
{
    // Code 26 lies outside the range but shares the stop-order slots of code 8.
    return (code >= 6 && code <= 10) || code == 26;
}

QString CurrentPaymentMethod(const QString& betmet)
{
    static const std::pair<const char*, const char*> names[] = {
        {"1", "Current : Cash"},        {"2", "Current : Direct Deposit"}, {"3", "Current : Debit Order"},
        {"6", "Current : Stop Order"},  {"10", "Current : Pensioners"},    {"9", "Current : Staff"},
    };
    // Matches the stored code as text, so "3" gives "Current : Debit Order" while "03", or a code
    // not listed, gives an empty string.
    for (const auto& [code, name] : names)
        if (betmet == QLatin1String(code))
            return QString::fromLatin1(name);
    return {};
}

} // namespace amendments
