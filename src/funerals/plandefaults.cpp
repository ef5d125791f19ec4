// The plan benefit tables: by plan and coffin size (the size boxes and a plan
// change), by plan and insured person (page 1's Next), and the policy values.
// Every text stands as the branches have always had it, capitals and
// decimals included: "1000" and "1000.00" are different texts.

#include "funerals/plandefaults.h"

#include <QHash>

#include <algorithm>
#include <cstring>
#include <span>
#include <stdexcept>

namespace funerals {

namespace {

using S = CoffinSize;

// E writes an empty text into the box, wiping what stood there; U makes PageOne::writeBenefits
// skip the field, so what the box holds survives.
constexpr Cell E = Cell::empty();
// In the tables below U stands only for MortAm, GraveTentAm, Stone and BodyBag, the four fields
// clearedByPlanChange leaves out. A mortuary amount already on the page therefore stays when
// Economy's Years6to13 column is written.
constexpr Cell U = Cell::unchanged();

// ---------------------------------------------------------------------------
// By plan and coffin size. Each plan's table lists its fields down and its
// sizes across, as the benefit sheets do.

struct SizeRow
{
    BenefitField field;
    // Cell i belongs to sizes[i] of the table that holds the row, so the two lists must have the
    // same length and order.
    std::vector<Cell> cells; // one per size of the table, in its order
};

// One plan's ordinary benefits. A size missing from the list has no column, and sizeBenefits then
// returns nothing for it: "Pensioner" and "Old Age" fill the page for Adult and OverSize only.
struct SizeTable
{
    // Becomes part of the lookup key as it is spelled here; letter case counts, unlike in
    // policyValue.
    const char* plan;
    std::vector<CoffinSize> sizes;
    std::vector<SizeRow> rows;
};

// The six-cell rows below are read in this order. Swapping two sizes here would move their amounts
// to the wrong size, and the width check would not notice because the count stays the same.
const std::vector<CoffinSize> kAllSizes{S::StillBorn, S::Years0to5, S::Years6to13,
                                        S::Years14to21, S::Adult, S::OverSize};
// Serves as the column list of two plans and as the size group of many pension differences, so a
// change here reaches both.
const std::vector<CoffinSize> kAdultSizes{S::Adult, S::OverSize};

/** Shroud and grocery description: every column of the size tables empties them. */
void appendEmptied(std::vector<SizeRow>& rows, std::size_t sizes)
{
    // The new rows are as wide as the table they join, so they pass the same width check as the
    // written ones and bring a column from 18 fields to 21.
    for (BenefitField f : {BenefitField::Shroud, BenefitField::ShroudAm, BenefitField::GrocMon})
        rows.push_back({f, std::vector<Cell>(sizes, E)});
}

// Builds the ordinary variant only; sizeColumns derives the pension variant from it. It runs
// inside that function's static initialiser, so a badly shaped row shows as a std::logic_error on
// the first size lookup.
std::vector<SizeTable> makeSizeTables()
{
    std::vector<SizeTable> t;
    // This plan has a single column, stored under Adult. sizeBenefits sends any size, or no size,
    // to it, so the key here and the size set there must agree.
    t.push_back({"Express Plan", {S::Adult}, {
        {BenefitField::Coffin, {"Chip - 6ft - Flat Lid - Shell - Maluti"}},
        {BenefitField::CoffinAm, {"984.40"}},
        {BenefitField::TentAm, {"0"}},
        {BenefitField::MortAm, {"0"}},
        {BenefitField::LowerAm, {"0"}},
        {BenefitField::GraveTentAm, {"0"}},
        {BenefitField::ProgAm, {"300"}},
        {BenefitField::ProgQuan, {"100"}},
        {BenefitField::Stone, {E}},
        {BenefitField::StoneAm, {E}},
        {BenefitField::BodyBag, {"1"}},
        {BenefitField::BodyBagAm, {"30"}},
        {BenefitField::AdminAm, {"180"}},
        {BenefitField::HandAm, {"189"}},
        {BenefitField::ServAm, {"48.18"}},
        {BenefitField::GrocMonAm, {E}},
        {BenefitField::VehCost, {"900"}},
        {BenefitField::Edit169, {E}},
    }});
    //                 StillBorn                0-5                     6-13                    14-21                              Adult                   OverSize
    t.push_back({"Economy", kAllSizes, {
        {BenefitField::Coffin,      {"Painted Coffin - 1ft6", "PAINTED COFFIN - 4FT", "Painted Coffin - 4ft", "Painted Coffin - 6ft", "PAINTED COFFIN - 6FT", "PAINTED COFFIN - 6FT"}},
        {BenefitField::CoffinAm,    {"260", "400", "750", "900", "900", "900"}},
        {BenefitField::TentAm,      {E, E, E, "800", "800", "800"}},
        {BenefitField::MortAm,      {U, U, U, "100", "200", "200"}},
        {BenefitField::LowerAm,     {E, E, E, "100", "200", "200"}},
        {BenefitField::GraveTentAm, {U, U, U, "100", "50", "50"}},
        {BenefitField::ProgAm,      {E, E, E, "100", "50", "50"}},
        {BenefitField::ProgQuan,    {E, E, E, "100", "100", "100"}},
        {BenefitField::Stone,       {E, E, E, E, "003", "003"}},
        {BenefitField::StoneAm,     {E, E, E, E, "250", "250"}},
        {BenefitField::BodyBag,     {E, "1", "1", "1", "1", "1"}},
        {BenefitField::BodyBagAm,   {E, "30", "30", "30", "50", "50"}},
        {BenefitField::AdminAm,     {E, E, E, E, "63.16", "63.16"}},
        {BenefitField::HandAm,      {E, E, E, E, "100", "100"}},
        {BenefitField::ServAm,      {E, E, E, "100", "100", "100"}},
        {BenefitField::GrocMonAm,   {E, E, E, E, "1500", "1500"}},
        {BenefitField::VehCost,     {"178.60", "447.19", "535.79", "401.58", "1000.00", "1000.00"}},
        {BenefitField::Edit169,     {E, E, E, "0", "0", "0"}},
    }});
    // A code and its amount can be treated differently in one column. Still Born leaves Stone and
    // BodyBag alone but empties StoneAm and BodyBagAm, and Years0to5 leaves BodyBag alone while
    // setting BodyBagAm to "30.00".
    t.push_back({"Luxury", kAllSizes, {
        {BenefitField::Coffin,      {"Painted Coffin - 1ft6", "Painted Coffin - 3ft", "Painted Coffin - 4ft", "Foil Coffin - Raised Open Faced", "CASKET - 6ft Painted", "CASKET - 6ft Painted"}},
        {BenefitField::CoffinAm,    {"350.00", "550.00", "850", "900", "1900.00", "1900.00"}},
        {BenefitField::TentAm,      {E, E, E, "800", "800", "800"}},
        {BenefitField::MortAm,      {U, U, U, "300", "300", "300"}},
        {BenefitField::LowerAm,     {E, E, E, "350", "600", "600"}},
        {BenefitField::GraveTentAm, {U, U, U, U, "400", "400"}},
        {BenefitField::ProgAm,      {E, "263.00", "263", "200", "300", "300"}},
        {BenefitField::ProgQuan,    {E, E, "100", "100", "100", "100"}},
        {BenefitField::Stone,       {U, U, E, E, "046", "046"}},
        {BenefitField::StoneAm,     {E, E, E, E, "500", "500"}},
        {BenefitField::BodyBag,     {U, U, "1", "1", "1", "1"}},
        {BenefitField::BodyBagAm,   {E, "30.00", "90", "90", "90", "90"}},
        {BenefitField::AdminAm,     {"365.00", "365.00", E, E, "200", "200"}},
        {BenefitField::HandAm,      {"189.00", "189.00", E, E, "150", "150"}},
        {BenefitField::ServAm,      {"231.79", "345.98", E, E, "150", "150"}},
        {BenefitField::GrocMonAm,   {E, E, E, E, "2200", "2200"}},
        {BenefitField::VehCost,     {"180.00", "450.00", "551.39", "868.77", "2059.12", "2059.12"}},
        {BenefitField::Edit169,     {"0", "0", E, "0", "0", "0"}},
    }});
    //                  Adult                   OverSize
    t.push_back({"Pensioner", kAdultSizes, {
        {BenefitField::Coffin,      {"PAINTED COFFIN - 6FT", "PAINTED COFFIN - 6FT"}},
        {BenefitField::CoffinAm,    {"900", "900"}},
        {BenefitField::TentAm,      {E, E}},
        {BenefitField::MortAm,      {"350", "350"}},
        {BenefitField::LowerAm,     {"450", "450"}},
        {BenefitField::GraveTentAm, {"150.00", "150.00"}},
        {BenefitField::ProgAm,      {"200", "200"}},
        {BenefitField::ProgQuan,    {"100", "100"}},
        {BenefitField::Stone,       {E, E}},
        {BenefitField::StoneAm,     {E, E}},
        {BenefitField::BodyBag,     {"1", "1"}},
        {BenefitField::BodyBagAm,   {"90", "90"}},
        {BenefitField::AdminAm,     {E, E}},
        {BenefitField::HandAm,      {E, E}},
        {BenefitField::ServAm,      {E, E}},
        {BenefitField::GrocMonAm,   {"500", "500"}},
        {BenefitField::VehCost,     {"868.77", "868.77"}},
        {BenefitField::Edit169,     {E, E}},
    }});
    // The one plan whose Adult and OverSize amounts differ, such as "900" against "1265.19" for
    // the coffin. That is why its pension differences are listed for the two sizes separately
    // instead of through kAdultSizes.
    t.push_back({"Old Age", kAdultSizes, {
        {BenefitField::Coffin,      {"PAINTED COFFIN - 6FT", "Painted Coffin - 6ft"}},
        {BenefitField::CoffinAm,    {"900", "1265.19"}},
        {BenefitField::TentAm,      {E, E}},
        {BenefitField::MortAm,      {"300", "300"}},
        {BenefitField::LowerAm,     {"301.58", "800.00"}},
        {BenefitField::GraveTentAm, {"100", "150"}},
        {BenefitField::ProgAm,      {"100", "300.00"}},
        {BenefitField::ProgQuan,    {"100", "100"}},
        {BenefitField::Stone,       {E, U}},
        {BenefitField::StoneAm,     {E, E}},
        {BenefitField::BodyBag,     {"1", U}},
        {BenefitField::BodyBagAm,   {"30", "30.00"}},
        {BenefitField::AdminAm,     {E, "365.00"}},
        {BenefitField::HandAm,      {E, "189.00"}},
        {BenefitField::ServAm,      {"100", "48.18"}},
        {BenefitField::GrocMonAm,   {E, E}},
        {BenefitField::VehCost,     {"800", "800.00"}},
        {BenefitField::Edit169,     {E, "0"}},
    }});
    //                 StillBorn                0-5                     6-13                    14-21                              Adult                              OverSize
    t.push_back({"Executive", kAllSizes, {
        {BenefitField::Coffin,      {"PAINTED COFFIN - 1FT6", "PAINTED COFFIN - 3FT", "PAINTED COFFIN - 4FT", "Foil Coffin - Raised Open Faced", "Foil Coffin - Raised Open Faced", "Foil Coffin - Raised Open Faced"}},
        {BenefitField::CoffinAm,    {"260", "400", "750", "900", "900.00", "900.00"}},
        {BenefitField::TentAm,      {E, E, E, "800", "800", "800"}},
        {BenefitField::MortAm,      {U, U, U, "100", "200", "200"}},
        {BenefitField::LowerAm,     {E, E, E, "100", "200", "200"}},
        {BenefitField::GraveTentAm, {U, U, U, "100", "50", "50"}},
        {BenefitField::ProgAm,      {E, E, E, "100", "50", "50"}},
        {BenefitField::ProgQuan,    {E, E, E, "100", "100", "100"}},
        {BenefitField::Stone,       {E, E, E, E, "003", "003"}},
        {BenefitField::StoneAm,     {E, E, E, E, "250", "250"}},
        {BenefitField::BodyBag,     {E, "1", "1", "1", "1", "1"}},
        {BenefitField::BodyBagAm,   {E, "30", "30", "30", "50", "50"}},
        {BenefitField::AdminAm,     {E, E, E, E, "63.16", "63.16"}},
        {BenefitField::HandAm,      {E, E, E, E, "100", "100"}},
        {BenefitField::ServAm,      {E, E, E, "100", "100", "100"}},
        {BenefitField::GrocMonAm,   {E, E, E, E, "1500", "1500"}},
        {BenefitField::VehCost,     {"178.60", "447.19", "535.79", "401.58", "1000", "1000"}},
        {BenefitField::Edit169,     {"0", "0", "0", E, "0", "0"}},
    }});
    // Adult and OverSize name the same coffin with different capitals. The spelling matters: the
    // pension difference for Adult must repeat the capitals exactly, and fixedCoffinPrice knows
    // this plan's casket only as "Casket - 6ft Painted".
    t.push_back({"Golden", kAllSizes, {
        {BenefitField::Coffin,      {"PAINTED COFFIN - 1FT6", "PAINTED COFFIN - 3FT", "PAINTED COFFIN - 4FT", "Foil Coffin - Raised Open Faced", "CASKET - 6FT PAINTED", "Casket - 6ft Painted"}},
        {BenefitField::CoffinAm,    {"350", "550", "850", "900", "1900", "1900"}},
        {BenefitField::TentAm,      {E, E, E, "800", "800", "800"}},
        {BenefitField::MortAm,      {U, U, U, "300", "300", "300"}},
        {BenefitField::LowerAm,     {E, E, E, "350", "600", "600"}},
        {BenefitField::GraveTentAm, {U, U, U, U, "400", "400"}},
        {BenefitField::ProgAm,      {E, "263", "263", "200", "300", "300"}},
        {BenefitField::ProgQuan,    {E, "100", "100", "100", "100", "100"}},
        {BenefitField::Stone,       {E, E, E, E, "046", "046"}},
        {BenefitField::StoneAm,     {E, E, E, E, "500", "500"}},
        {BenefitField::BodyBag,     {E, "1", "1", "1", "1", "1"}},
        {BenefitField::BodyBagAm,   {E, "30", "90", "90", "90", "90"}},
        {BenefitField::AdminAm,     {E, E, E, E, "200", "200"}},
        {BenefitField::HandAm,      {E, E, E, E, "150", "150"}},
        {BenefitField::ServAm,      {E, E, E, E, "150", "150"}},
        {BenefitField::GrocMonAm,   {E, E, E, E, "2200", "2200"}},
        {BenefitField::VehCost,     {"527.19", "472.79", "551.39", "868.77", "2059.12", "2059.12"}},
        {BenefitField::Edit169,     {"0", "0", E, "0", "0", "0"}},
    }});
    for (SizeTable& table : t) {
        // Appended before the check below, so that the added rows are checked too.
        appendEmptied(table.rows, table.sizes.size());
        // sizeColumns indexes the cells of a row by the position of the size. A row one cell short
        // would be read past its end there, so a wrong width stops the build here.
        for (const SizeRow& row : table.rows)
            if (row.cells.size() != table.sizes.size())
                throw std::logic_error("size table row of the wrong width");
    }
    return t;
}

/** A pension-deduction cell: the plan's ordinary cell and what replaces it. */
struct SizeDifference
{
    const char* plan;
    // One entry serves several sizes only when their ordinary cells are equal, since the same
    // ordinary and pension cells are used for each of them.
    std::vector<CoffinSize> sizes;
    BenefitField field;
    // Repeats the table's cell exactly. Changing Economy's Adult HandAm from "100" in the table
    // without changing it here makes sizeColumns throw on its first use.
    Cell ordinary;
    // May be E or U as well as a text: E empties the box for pension payers, U leaves it as it
    // stands.
    Cell pension;
};

// Lists just the cells that change. Economy for an adult on pension deduction loses its "200"
// mortuary amount and gets "800" instead of "1500" for groceries, while the coffin amount, not
// listed, stays "900". "Express Plan" has no entry, so its two variants are equal. Some entries
// change only the spelling, as "30" to "30.00" for Old Age.
const std::vector<SizeDifference>& sizeDifferences()
{
    // Built on the first call and shared afterwards; callers get a const reference and cannot
    // alter the list.
    static const std::vector<SizeDifference> d{
        {"Economy", {S::Years0to5}, BenefitField::Edit169, E, "0"},
        {"Economy", {S::Years14to21}, BenefitField::Edit169, "0", E},
        {"Economy", kAdultSizes, BenefitField::MortAm, "200", E},
        {"Economy", kAdultSizes, BenefitField::AdminAm, "63.16", "100"},
        {"Economy", kAdultSizes, BenefitField::HandAm, "100", "85.96"},
        {"Economy", kAdultSizes, BenefitField::GrocMonAm, "1500", "800"},
        {"Economy", kAdultSizes, BenefitField::Edit169, "0", E},
        {"Luxury", kAdultSizes, BenefitField::AdminAm, "200", "100"},
        {"Luxury", kAdultSizes, BenefitField::ServAm, "150", "72.82"},
        {"Luxury", kAdultSizes, BenefitField::GrocMonAm, "2200", "1500"},
        {"Luxury", kAdultSizes, BenefitField::Edit169, "0", E},
        {"Pensioner", kAdultSizes, BenefitField::MortAm, "350", E},
        {"Pensioner", kAdultSizes, BenefitField::LowerAm, "450", "301.58"},
        {"Pensioner", kAdultSizes, BenefitField::GraveTentAm, "150.00", E},
        {"Pensioner", kAdultSizes, BenefitField::ProgAm, "200", "100"},
        {"Pensioner", kAdultSizes, BenefitField::BodyBagAm, "90", "30"},
        {"Pensioner", kAdultSizes, BenefitField::VehCost, "868.77", "800"},
        {"Old Age", {S::Adult}, BenefitField::Coffin, "PAINTED COFFIN - 6FT", "Painted Coffin - 6ft"},
        {"Old Age", {S::Adult}, BenefitField::CoffinAm, "900", "900.00"},
        {"Old Age", {S::Adult}, BenefitField::MortAm, "300", E},
        {"Old Age", {S::Adult}, BenefitField::LowerAm, "301.58", "300.00"},
        {"Old Age", {S::Adult}, BenefitField::GraveTentAm, "100", E},
        {"Old Age", {S::Adult}, BenefitField::ProgAm, "100", "263.00"},
        {"Old Age", {S::Adult}, BenefitField::Stone, E, U},
        {"Old Age", {S::Adult}, BenefitField::BodyBag, "1", U},
        {"Old Age", {S::Adult}, BenefitField::BodyBagAm, "30", "30.00"},
        {"Old Age", {S::Adult}, BenefitField::ServAm, "100", E},
        {"Old Age", {S::Adult}, BenefitField::VehCost, "800", "261.39"},
        {"Old Age", {S::Adult}, BenefitField::Edit169, E, "0"},
        {"Old Age", {S::OverSize}, BenefitField::CoffinAm, "1265.19", "900.00"},
        {"Old Age", {S::OverSize}, BenefitField::MortAm, "300", E},
        {"Old Age", {S::OverSize}, BenefitField::LowerAm, "800.00", "300.00"},
        {"Old Age", {S::OverSize}, BenefitField::GraveTentAm, "150", E},
        {"Old Age", {S::OverSize}, BenefitField::ProgAm, "300.00", "263.00"},
        {"Old Age", {S::OverSize}, BenefitField::AdminAm, "365.00", E},
        {"Old Age", {S::OverSize}, BenefitField::HandAm, "189.00", E},
        {"Old Age", {S::OverSize}, BenefitField::ServAm, "48.18", E},
        {"Old Age", {S::OverSize}, BenefitField::VehCost, "800.00", "261.39"},
        {"Executive", kAdultSizes, BenefitField::Edit169, "0", E},
        {"Golden", {S::Years6to13}, BenefitField::Edit169, E, "0"},
        {"Golden", {S::Adult}, BenefitField::Coffin, "CASKET - 6FT PAINTED", "Casket - 6ft Painted"},
        {"Golden", kAdultSizes, BenefitField::Edit169, "0", "4385.97"},
    };
    return d;
}

/** One column of a size table, keyed by plan, size and variant. */
struct SizeKey
{
    // Compared with its capitals, so the plan passed to sizeBenefits must be spelled as in the
    // tables.
    QString plan;
    CoffinSize size;
    // False selects the ordinary column, true the one for pension deduction.
    bool pension;
    // Equality and qHash must cover the same three members. A member added to the key but left out
    // of this pair's agreement would let equal keys hash differently and lookups miss.
    bool operator==(const SizeKey&) const = default;
};

// QHash finds this overload through the key's namespace, so it has to stay beside SizeKey. The
// size is hashed as its integer value.
size_t qHash(const SizeKey& k, size_t seed = 0) { return qHashMulti(seed, k.plan, int(k.size), k.pension); }

/**
 * Every column of both variants. The pension-deduction variant is the
 * ordinary one with its differences laid over; a difference whose ordinary
 * cell is not the table's means the two were copied apart, and is refused.
 */
const QHash<SizeKey, Benefits>& sizeColumns()
{
    // Filled once, on the first lookup. If a check throws, the static stays uninitialised and the
    // next call runs the whole build again, so a table mistake keeps showing instead of leaving
    // half-filled columns in use.
    static const QHash<SizeKey, Benefits> columns = [] {
        QHash<SizeKey, Benefits> out;
        for (const SizeTable& table : makeSizeTables()) {
            // Turns the tables from rows into columns. For Economy, i = 4 is Adult and takes cell
            // 4 of each row: "900" for CoffinAm, "003" for Stone, "250" for StoneAm. The cells
            // keep the order of the rows, which is also the order in which the page writes them.
            for (std::size_t i = 0; i < table.sizes.size(); ++i) {
                Benefits column;
                for (const SizeRow& row : table.rows)
                    column.push_back({row.field, row.cells[i]});
                const QString plan = QString::fromUtf8(table.plan);
                out.insert({plan, table.sizes[i], false}, column);
                // The pension variant starts as a copy of the ordinary column; the differences
                // below then change this copy alone.
                out.insert({plan, table.sizes[i], true}, column);
            }
        }
        // Runs after the tables are all stored, so a difference may name any plan whatever the
        // order of the two lists.
        for (const SizeDifference& d : sizeDifferences()) {
            for (CoffinSize size : d.sizes) {
                // Only the key with pension set is looked up, which keeps the ordinary column as
                // the table has it.
                auto it = out.find({QString::fromUtf8(d.plan), size, true});
                // Reached by a misspelt plan or by a size the plan has no column for, such as a
                // child size under "Pensioner".
                if (it == out.end())
                    throw std::logic_error("pension difference for a column the tables lack");
                auto cell = std::ranges::find(*it, d.field, &BenefitCell::field);
                // Also guards against two entries for one cell: the second would be compared with
                // the replacement made by the first, not with the table, and be refused unless the
                // two happen to be equal.
                if (cell == it->end() || !(cell->cell == d.ordinary))
                    throw std::logic_error("pension difference does not match the ordinary table");
                // Replaced in place, so the field keeps its position in the column.
                cell->cell = d.pension;
            }
        }
        return out;
    }();
    return columns;
}

// ---------------------------------------------------------------------------
// By plan and insured person (page 1's Next).

/** The fields of a row, in the order of its cells. */
constexpr BenefitField kPersonFields[] = {BenefitField::Coffin,  BenefitField::CoffinAm,  BenefitField::TentAm,  BenefitField::MortAm,    BenefitField::LowerAm, BenefitField::GraveTentAm,
                                          BenefitField::ProgQuan, BenefitField::ProgAm,   BenefitField::Stone,   BenefitField::StoneAm,   BenefitField::BodyBag, BenefitField::BodyBagAm,
                                          BenefitField::AdminAm, BenefitField::HandAm,    BenefitField::ServAm,  BenefitField::GrocMonAm, BenefitField::VehCost};
// Ties the width of a person row to the field list: a row with more cells than fields does not
// compile. Edit169, Shroud, ShroudAm and GrocMon are not in the list, so page 1's Next leaves them
// alone unless an overlay adds them.
constexpr std::size_t kPersonWidth = std::size(kPersonFields);

/** "Express Plan"'s one row stands for every insured person. */
constexpr const char* kAnyone = "";
// Also stands for a spouse, whom pageOneDefaults looks up under this name.
constexpr const char* kMainMember = "Main Member";

// One line of benefits for a plan and an insured person. The cells carry no field names; their
// position in kPersonFields says which box they fill.
struct PersonRow
{
    const char* plan;
    // Matched exactly, capitals included, against the insured person chosen on page 1.
    const char* insured;
    // ProgQuan comes before ProgAm here, the other way round from the size tables, so a row cannot
    // be copied across by position.
    std::array<Cell, kPersonWidth> cells;
};

// Kept independently of the size tables, and the two do differ: Economy's Child 6-13 gets a 5FT
// coffin here and a 4ft one there. A benefit that should change for both ways of filling page 2
// has to be changed in both. "Pensioner" and "Old Age" have a Main Member row only, so a child
// under them gets no defaults.
const PersonRow kPersonRows[] = {
    //                                    Coffin                               CoffinAm  TentAm MortAm LowerAm  GraveTentAm ProgQuan ProgAm Stone  StoneAm BodyBag BodyBagAm AdminAm HandAm ServAm    GrocMonAm VehCost
    {"Express Plan", kAnyone,       {{"Chip - 6ft - Flat Lid - Shell - Maluti", "984.40", "0",   "0",   "0",     "0",        "100",   "300", E,     E,      "1",    "30",     "180",  "189", "48.18",   E,        "900"}}},
    {"Economy",   "Main Member",    {{"PAINTED COFFIN - 6FT",            "900",     "800", "200", "200",   "50",       "100",   "50",  "003", "250",  "1",    "50",     "63.16", "100", "100",    "1500",   "1000.00"}}},
    {"Economy",   "Child 14-21",    {{"PAINTED COFFIN - 6FT",            "900",     "800", "100", "100",   "100",      "100",   "100", E,     E,      "1",    "30",     E,      E,     "100",     E,        "401.58"}}},
    {"Economy",   "Child 6-13",     {{"PAINTED COFFIN - 5FT",            "750",     E,     U,     E,       U,          E,       E,     E,     E,      "1",    "30",     E,      E,     E,         E,        "535.79"}}},
    {"Economy",   "Child 0-5",      {{"PAINTED COFFIN - 4FT",            "400",     E,     U,     E,       U,          E,       E,     E,     E,      "1",    "30",     E,      E,     E,         E,        "447.19"}}},
    {"Economy",   "Still Born",     {{"PAINTED COFFIN - 1FT6",           "260",     E,     U,     E,       U,          E,       E,     E,     E,      E,      E,        E,      E,     E,         E,        "178.60"}}},
    {"Luxury",    "Main Member",    {{"CASKET - 6ft Painted",            "1900.00", "800", "300", "600",   "400",      "100",   "300", "046", "500",  "1",    "90",     "200",  "150", "150",     "2200",   "2059.12"}}},
    {"Luxury",    "Child 14-21",    {{"Foil Coffin - Raised Open Faced", "900",     "800", "300", "350",   U,          "100",   "200", E,     E,      "1",    "90",     E,      E,     E,         E,        "868.77"}}},
    {"Luxury",    "Child 6-13",     {{"PAINTED COFFIN - 4FT",            "850",     E,     U,     E,       U,          "100",   "263", E,     E,      "1",    "90",     E,      E,     E,         E,        "551.39"}}},
    {"Luxury",    "Child 0-5",      {{"PAINTED COFFIN - 3FT",            "550",     E,     U,     E,       U,          "100",   "263", E,     E,      "1",    "30",     "365",  "189", "345.98",  E,        "450"}}},
    {"Luxury",    "Still Born",     {{"PAINTED COFFIN - 1FT6",           "350",     E,     U,     E,       U,          E,       E,     E,     E,      E,      E,        "365",  "189", "231.78",  E,        "180"}}},
    {"Pensioner", "Main Member",    {{"PAINTED COFFIN - 6FT",            "900",     E,     "350", "450",   "150.00",   "100",   "200", E,     E,      "1",    "90",     E,      E,     E,         "500",    "868.77"}}},
    {"Old Age",   "Main Member",    {{"PAINTED COFFIN - 6FT",            "900",     E,     "300", "301.58", "100",     "100",   "100", E,     E,      "1",    "30",     E,      E,     "100",     E,        "800"}}},
    {"Executive", "Main Member",    {{"Foil Coffin - Raised Open Faced", "900.00",  "800", "200", "200",   "50",       "100",   "50",  "003", "250",  "1",    "50",     "63.16", "100", "100",    "1500",   "1000"}}},
    {"Executive", "Child 14-21",    {{"PAINTED COFFIN - 6FT",            "900",     "800", "100", "100",   "100",      "100",   "100", E,     E,      "1",    "30",     E,      E,     "100",     E,        "401.58"}}},
    {"Executive", "Child 6-13",     {{"PAINTED COFFIN - 4FT",            "750",     E,     U,     E,       U,          E,       E,     E,     E,      "1",    "30",     E,      E,     E,         E,        "535.79"}}},
    {"Executive", "Child 0-5",      {{"PAINTED COFFIN - 3FT",            "400",     E,     U,     E,       U,          E,       E,     E,     E,      "1",    "30",     E,      E,     E,         E,        "447.19"}}},
    {"Executive", "Still Born",     {{"PAINTED COFFIN - 1FT6",           "260",     E,     U,     E,       U,          E,       E,     E,     E,      E,      E,        E,      E,     E,         E,        "178.60"}}},
    {"Golden",    "Main Member",    {{"CASKET - 6FT PAINTED",            "1900",    "800", "300", "600",   "400",      "100",   "300", "046", "500",  "1",    "90",     "200",  "150", "150",     "2200",   "2059.12"}}},
    {"Golden",    "Child 14-21",    {{"Foil Coffin - Raised Open Faced", "900",     "800", "300", "350",   U,          "100",   "200", E,     E,      "1",    "90",     E,      E,     E,         E,        "868.77"}}},
    {"Golden",    "Child 6-13",     {{"PAINTED COFFIN - 4FT",            "850",     E,     U,     E,       U,          "100",   "263", E,     E,      "1",    "90",     E,      E,     E,         E,        "551.39"}}},
    {"Golden",    "Child 0-5",      {{"PAINTED COFFIN - 3FT",            "550",     E,     U,     E,       U,          "100",   "263", E,     E,      "1",    "30",     E,      E,     E,         E,        "472.79"}}},
    {"Golden",    "Still Born",     {{"PAINTED COFFIN - 1FT6",           "350",     E,     U,     E,       U,          E,       E,     E,     E,      E,      E,        E,      E,     E,         E,        "527.19"}}},
};

/** Rows that also empty the shroud and its price. */
struct ExtraCells
{
    const char* plan;
    // Names the person as kPersonRows does. "Spouse" would never match here, because it has become
    // "Main Member" before the overlays run.
    const char* insured;
    // A field already in the row is replaced, one that is missing is added at the end; overlay
    // decides which.
    std::vector<BenefitCell> cells;
};

// The person rows have no shroud columns, so for these two the cells are added and the result
// grows from 17 fields to 19. Other rows leave a shroud on the page as it is.
const std::vector<ExtraCells>& personExtras()
{
    static const std::vector<ExtraCells> x{
        {"Luxury", "Child 6-13", {{BenefitField::Shroud, E}, {BenefitField::ShroudAm, E}}},
        {"Golden", "Child 6-13", {{BenefitField::Shroud, E}, {BenefitField::ShroudAm, E}}},
    };
    return x;
}

/** The cells a pensioner's row has in place of the table's. */
const std::vector<ExtraCells>& personPensionCells()
{
    // Unlike the size differences, these entries do not repeat the ordinary cell, so nothing
    // checks them against kPersonRows when an amount there changes. Old Age's main member goes
    // from "301.58" to "300" for LowerAm and from "100" to "263" for ProgAm, and loses the "100"
    // of ServAm. Children have no entry and keep the ordinary row.
    static const std::vector<ExtraCells> x{
        {"Economy", kMainMember, {{BenefitField::MortAm, E}, {BenefitField::AdminAm, "100"}, {BenefitField::HandAm, "85.96"}, {BenefitField::GrocMonAm, "800"}}},
        {"Luxury", kMainMember, {{BenefitField::AdminAm, "100"}, {BenefitField::ServAm, "72.82"}, {BenefitField::GrocMonAm, "1500"}}},
        {"Pensioner", kMainMember,
         {{BenefitField::MortAm, E}, {BenefitField::LowerAm, "301.58"}, {BenefitField::GraveTentAm, E}, {BenefitField::ProgAm, "100"}, {BenefitField::BodyBagAm, "30"},
          {BenefitField::VehCost, "800"}}},
        {"Old Age", kMainMember,
         {{BenefitField::CoffinAm, "900.00"}, {BenefitField::MortAm, E}, {BenefitField::LowerAm, "300"}, {BenefitField::GraveTentAm, E}, {BenefitField::ProgAm, "263"},
          {BenefitField::ServAm, E}, {BenefitField::VehCost, "261.39"}}},
        {"Golden", kMainMember, {{BenefitField::Coffin, "Casket - 6ft Painted"}}},
    };
    return x;
}

// Exact comparison with capitals. Callers that want to ignore case raise their text first, as
// policyValue does.
bool same(const char* a, const QString& b) { return b == QString::fromUtf8(a); }

// Changes the row in place. Matching entries are applied in list order, so a later one wins over
// an earlier one for the same field.
void overlay(Benefits& row, const std::vector<ExtraCells>& extras, const QString& plan, const QString& insured)
{
    for (const ExtraCells& x : extras) {
        // Plan and person must both match, and the search goes on after a match, so several
        // entries may serve one row.
        if (!same(x.plan, plan) || !same(x.insured, insured))
            continue;
        for (const BenefitCell& c : x.cells) {
            // The first cell of the field is the one replaced; adding only when none is found
            // keeps a field from standing twice in the row.
            auto it = std::ranges::find(row, c.field, &BenefitCell::field);
            if (it != row.end())
                it->cell = c.cell;
            else
                row.push_back(c);
        }
    }
}

// ---------------------------------------------------------------------------
// Policy values, whole rands.

struct ValueRow
{
    // Written in capitals because policyValue raises the plan before comparing; a name in mixed
    // case here would never be found.
    const char* plan;
    // Main Member or Spouse, Child 14-21, Child 6-13, Child 0-5, Still Born
    std::array<const char*, 5> values;
};

// A "0" is a real answer, a policy worth nothing, and differs from the empty result that
// policyValue gives for an unknown plan or member type.
const ValueRow kOrdinaryValues[] = {
    {"EXPRESS PLAN", {"3000", "3000", "3000", "3000", "3000"}},
    {"ECONOMY", {"6000", "3000", "1500", "1000", "500"}},
    {"LUXURY", {"11000", "4000", "2000", "2500", "1500"}},
    {"PENSIONER", {"4000", "0", "0", "0", "0"}},
    {"OLD AGE", {"3000", "0", "0", "0", "0"}},
    {"EXECUTIVE", {"6000", "3000", "1500", "1000", "500"}},
    {"GOLDEN", {"11000", "4000", "2000", "1500", "1000"}},
};

// Pension deduction: "Express Plan" has no value.
const ValueRow kPensionValues[] = {
    {"ECONOMY", {"5000", "3000", "1500", "1000", "500"}},
    {"LUXURY", {"10000", "4000", "2000", "2500", "1500"}},
    {"PENSIONER", {"3000", "0", "0", "0", "0"}},
    {"OLD AGE", {"2000", "0", "0", "0", "0"}},
    {"EXECUTIVE", {"6000", "3000", "1500", "1000", "500"}},
    {"GOLDEN", {"11000", "4000", "2000", "1500", "1000"}},
};

// The position of a name pair here is the index into ValueRow::values, so both must keep the same
// order and length. The second name is an alias that shares the value; nullptr marks a type
// without one.
constexpr const char* kValueTypes[5][2] = {
    {"MAIN MEMBER", "SPOUSE"}, {"CHILD 14-21", nullptr}, {"CHILD 6-13", nullptr},
    {"CHILD 0-5", nullptr},    {"STILL BORN", nullptr},
};

} // namespace

// Texts are compared by content, since equal literals need not share an address. The pointers are
// read only when both cells are texts; two empty or two unchanged cells are equal by kind alone.
// "1000" and "1000.00" differ, which the check of the pension differences relies on.
bool Cell::operator==(const Cell& o) const
{
    return m_kind == o.m_kind && (m_kind != Kind::Text || std::strcmp(m_text, o.m_text) == 0);
}

// The enumerator's integer value picks the name, so the list must follow the order of
// BenefitField. An enumerator added without a name here would read past the array.
QString fieldName(BenefitField field)
{
    static const char* const names[] = {"Coffin",    "CoffinAm", "TentAm",  "MortAm", "LowerAm", "GraveTentAm",
                                        "ProgAm",    "ProgQuan", "Stone",   "StoneAm", "BodyBag", "BodyBagAm",
                                        "AdminAm",   "HandAm",   "ServAm",  "GrocMonAm", "VehCost", "Edit169",
                                        "Shroud",    "ShroudAm", "GrocMon"};
    return QString::fromLatin1(names[int(field)]);
}

// Emptied by PageOne::PolTipeChange before the new column is written, even when the member number
// is too short for any benefits to follow. Ticking a size box takes the same path. MortAm,
// GraveTentAm, Stone and BodyBag are not in the list, so they keep their contents until a column
// writes them.
const std::vector<BenefitField>& clearedByPlanChange()
{
    static const std::vector<BenefitField> f{BenefitField::Edit169, BenefitField::VehCost,  BenefitField::Coffin,    BenefitField::CoffinAm, BenefitField::AdminAm,
                                             BenefitField::HandAm,  BenefitField::BodyBagAm, BenefitField::ServAm,   BenefitField::TentAm,   BenefitField::LowerAm,
                                             BenefitField::ProgQuan, BenefitField::ProgAm,  BenefitField::StoneAm,   BenefitField::Shroud,   BenefitField::ShroudAm,
                                             BenefitField::GrocMonAm, BenefitField::GrocMon};
    return f;
}

// Looks up a finished column and returns a copy, which the caller may change without touching the
// shared table. With pension deduction, Luxury for Adult gives "72.82" for ServAm instead of
// "150".
Benefits sizeBenefits(const QString& plan, std::optional<CoffinSize> size, bool pensionDeduction)
{
    // Replaces even a size the caller did give, since the plan has no other column.
    if (plan == kExpressPlan)
        size = CoffinSize::Adult; // its one column
    // Without a size there is no column to choose; the empty result makes the page write nothing.
    if (!size)
        return {};
    // QHash::value gives an empty list for a key it does not hold, so an unknown plan, or a child
    // size under "Old Age", is no error and writes nothing.
    return sizeColumns().value({plan, *size, pensionDeduction});
}

// Finds the column by member type, then the row by plan. "Economy" with "Child 6-13" and no
// pension deduction gives index 2 of the ECONOMY row, "1500"; "Luxury" with "Spouse" on pension
// deduction gives index 0, "10000".
std::optional<QString> policyValue(const QString& plan, const QString& memberType, bool pensionDeduction)
{
    // Raising both texts makes this lookup ignore case, which the benefit lookups do not.
    const QString p = plan.toUpper(), m = memberType.toUpper();
    const auto type = std::ranges::find_if(kValueTypes, [&](const auto& names) {
        // The null test must come first: fromUtf8 turns a null pointer into a null QString, which
        // Qt holds equal to an empty one, so a blank member type would otherwise match "CHILD
        // 14-21".
        return same(names[0], m) || (names[1] && same(names[1], m));
    });
    if (type == std::end(kValueTypes))
        return std::nullopt;
    // The two tables have different lengths and so different array types; spans give the
    // conditional one common type.
    const std::span<const ValueRow> rows = pensionDeduction ? std::span<const ValueRow>(kPensionValues)
                                                            : std::span<const ValueRow>(kOrdinaryValues);
    const auto row = std::ranges::find_if(rows, [&](const ValueRow& r) { return same(r.plan, p); });
    // "Express Plan" on pension deduction ends here, as does a plan the tables do not name.
    if (row == rows.end())
        return std::nullopt;
    // The distance from the start of kValueTypes is the value's index, from 0 for a main member or
    // spouse to 4 for a still born child.
    return QString::fromLatin1(row->values[std::size_t(type - std::begin(kValueTypes))]);
}

// Chooses by funeral type: a policy funeral gets a whole person row with its overlays, a cash
// funeral at most a vehicle cost. For a spouse under Economy on pension deduction the Main Member
// row is taken, then MortAm is emptied and AdminAm becomes "100", HandAm "85.96" and GrocMonAm
// "800"; the coffin stays at "900".
Benefits pageOneDefaults(const PageOneChoice& choice)
{
    if (choice.funeralType == QLatin1String("VLM Policy")) {
        // A spouse has the main member's benefits, so the tables hold no rows of their own for
        // one.
        const QString insured = choice.insured == QLatin1String("Spouse") ? QString::fromLatin1(kMainMember)
                                                                          : choice.insured;
        const bool express = choice.plan == kExpressPlan;
        const auto row = std::ranges::find_if(kPersonRows, [&](const PersonRow& r) {
            // For the express plan the person is not compared, since its single row serves anyone.
            return same(r.plan, choice.plan) && (express || same(r.insured, insured));
        });
        // No row for this plan and person, such as a child under "Pensioner": the page is left as
        // it stands.
        if (row == std::end(kPersonRows))
            return {};
        Benefits out;
        // Gives the row's unnamed cells their fields by position; U cells are carried along and
        // skipped when the page writes.
        for (std::size_t i = 0; i < kPersonWidth; ++i)
            out.push_back({kPersonFields[i], row->cells[i]});
        // Taken from the row found, so the overlays are chosen by the same person as the row.
        const QString key = QString::fromUtf8(row->insured);
        // The pension cells are laid on last and would win over an extra cell for the same field.
        // At present no person has both kinds.
        overlay(out, personExtras(), choice.plan, key);
        // Compares the payment method that page 1 read for the member; any other method keeps the
        // ordinary row.
        if (choice.paymentMethod == kPensionDeduction)
            overlay(out, personPensionCells(), choice.plan, key);
        return out;
    }
    // Both texts must match exactly. The single cell returned leaves the other boxes untouched.
    if (choice.funeralType == QLatin1String("Cash Funeral") && choice.vehicleType == QLatin1String("Executive"))
        return {{BenefitField::VehCost, "1500"}};
    // Other funeral types, and cash funerals with another vehicle, have no defaults.
    return {};
}

} // namespace funerals
