#pragma once

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace funerals {

/**
 * One cell of a benefit table: the text the field gets, an empty text, or
 * the field left as it was. The three are kept apart: an empty text is not
 * "leave it", and "0" is a text like any other.
 */
class Cell
{
public:
    enum class Kind { Text, Empty, Unchanged };

    /** A text cell; an empty literal does not compile (write Cell::empty()). */
    consteval Cell(const char* text)
        : m_kind(Kind::Text)
        , m_text(text)
    {
        if (*text == '\0')
            throw "an empty cell is Cell::empty()";
    }
    static constexpr Cell empty() { return Cell(Kind::Empty); }
    static constexpr Cell unchanged() { return Cell(Kind::Unchanged); }

    Kind kind() const { return m_kind; }
    /** The text the field gets: the cell's text, or "" for an empty cell (not for an unchanged one). */
    QString text() const { return m_kind == Kind::Text ? QString::fromUtf8(m_text) : QString(); }

    bool operator==(const Cell& o) const;

private:
    constexpr explicit Cell(Kind kind)
        : m_kind(kind)
    {
    }

    Kind m_kind;
    const char* m_text = "";
};

/** The fields the plan defaults write, named as their boxes: page 2, the transport page's `VehCost`, page 1's `Edit169`. */
enum class BenefitField {
    Coffin,
    CoffinAm,
    TentAm,
    MortAm,
    LowerAm,
    GraveTentAm,
    ProgAm,
    ProgQuan,
    Stone,
    StoneAm,
    BodyBag,
    BodyBagAm,
    AdminAm,
    HandAm,
    ServAm,
    GrocMonAm,
    VehCost,
    Edit169, ///< the repatriation charge
    Shroud,
    ShroudAm,
    GrocMon,
};

/** The box name of a field ("CoffinAm"). */
QString fieldName(BenefitField field);

struct BenefitCell
{
    BenefitField field;
    Cell cell;
};

/** The cells one table row or column gives, in table order; a field not listed is left as it was. */
using Benefits = std::vector<BenefitCell>;

/** The coffin sizes of page 1's "Coffin Size" group. */
enum class CoffinSize { OverSize, Adult, Years14to21, Years6to13, Years0to5, StillBorn };

/** The order in which a plan change tests the size boxes: the later column written wins. */
inline constexpr std::array<CoffinSize, 6> kSizeOrder{CoffinSize::StillBorn,   CoffinSize::Years0to5,
                                                      CoffinSize::Years6to13,  CoffinSize::Years14to21,
                                                      CoffinSize::Adult,       CoffinSize::OverSize};

/** The plan whose benefits do not depend on the coffin size. */
inline const QString kExpressPlan = QStringLiteral("Express Plan");

/** The payment method of a pensioner paid by pension deduction (`lededata`.`betmet`). */
inline const QString kPensionDeduction = QStringLiteral("10");

/** The fields a plan change empties before it writes a column; mortuary, grave tent, tombstone code and body bags stay. */
const std::vector<BenefitField>& clearedByPlanChange();

/**
 * The column of the size benefit table for a plan and a coffin size, in the
 * ordinary or the pension-deduction variant. "Express Plan" has one column
 * whatever the size (also with none); for any other plan, no size or a size
 * the plan has no column for gives nothing. Plan names match exactly.
 */
Benefits sizeBenefits(const QString& plan, std::optional<CoffinSize> size, bool pensionDeduction);

/**
 * The policy value (cover amount, whole rands) of a plan and a member type,
 * both compared in upper case, "Main Member" and "Spouse" sharing one value.
 * Nothing for a pair that has no value (the box then keeps its text).
 */
std::optional<QString> policyValue(const QString& plan, const QString& memberType, bool pensionDeduction);

/** What page 1's Next bases its defaults on. */
struct PageOneChoice
{
    QString plan;          ///< `PolTipe`
    QString insured;       ///< `ComboBox33`
    QString paymentMethod; ///< `betmet` of page 1's member, "0" without one
    QString funeralType;   ///< `FunTipe`
    QString vehicleType;   ///< `VehTipe`
};

/**
 * Page 1's defaults by the person who died: for a "VLM Policy" funeral
 * (exactly so written) the row of the plan and the insured person, "Spouse"
 * taking "Main Member"'s row and payment method "10" its pensioner cells;
 * otherwise, for a "Cash Funeral" with an "Executive" funeral vehicle, the
 * vehicle amount "1500". Nothing for any other choice.
 */
Benefits pageOneDefaults(const PageOneChoice& choice);

} // namespace funerals
