#pragma once
// The unit stocktake: a branch's free numbered units checked one by one,
// each answered unit stamped so that it leaves the list for an hour, with a
// made-up control item among them that tells a careful count from a
// careless one.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace data {
class Connection;
}

namespace stock {

/** The rows of the page. */
inline constexpr int UnitStocktakeRows = 17;

/** The answers of the three boxes, in their lists' order. */
extern const QStringList UnitConditions; ///< "Item is at branch and is in good condition", ...
extern const QStringList UnitNumberAnswers;
extern const QStringList UnitTagAnswers;
/** The condition that is recorded without the other two answers. */
inline constexpr char UnitNotAtBranch[] = "Item is not at branch";

/** A unit is due while its stamp is older than this: an hour before now. */
QDateTime UnitCountCutOff(const QDateTime& now);

/** A uniform draw from 0 to highest, both included. */
using RandomDraw = std::function<int(int highest)>;

/** The control item held until the program ends: its text and its stock code. */
struct ControlItem
{
    QString text, code;
};

/**
 * The place (from 0) in the branch's top coffin codes of the one a draw
 * from 0 to 8 picks: the second for 0 and 1, the eighth for 7 and 8, the
 * (draw + 1)-th otherwise; nothing when the list is shorter.
 */
std::optional<int> ControlItemPlace(int draw, int listSize);

/** The control item's number from three draws of 0 to 98: their sum, less 100 while above 100. */
int ControlItemNumber(int a, int b, int c);

/**
 * Picks the control item from the branch's coffin codes with the most on
 * hand (at most ten): one draw for the code, three for the number. Nothing
 * when the list has no row at the drawn place.
 */
std::optional<ControlItem> PickControlItem(data::Connection& db, const QString& branch, const RandomDraw& draw);

/** A due unit as listed: "itemnr code description", and its code. */
struct DueUnit
{
    QString entry, code;
};

/** The branch's free units not counted since the cut-off, in stock code order. */
std::vector<DueUnit> DueUnits(data::Connection& db, const QString& branch, const QDateTime& cutOff);

/** Whether the control item's answers were recorded after the cut-off. */
bool ControlItemAnsweredSince(data::Connection& db, const QString& text, const QDateTime& cutOff);

/**
 * The working list: the units in order, with the control item's text just
 * before the first unit of its code (any letter case) when it is to be
 * placed.
 */
QStringList UnitWorkingList(const std::vector<DueUnit>& units, const std::optional<ControlItem>& control,
                            bool placeControl);

/** One row of the page as the operator left it. */
struct UnitAnswer
{
    QString item;                 ///< the row's label
    QString condition, number, tag; ///< each box's text
    bool numberChosen = false, tagChosen = false, conditionChosen = false;
};

/** A row is recorded when it lists an item and is "Item is not at branch" or fully answered. */
bool UnitAnswerRecorded(const UnitAnswer& answer);

/**
 * Records one answered row: its `stocktake2` row ("N" for the control
 * item's text, else "Y") and, for a real unit, the stamp of the branch's
 * unit of that number and code.
 */
void RecordUnitAnswer(data::Connection& db, const QString& user, const QString& branch, const UnitAnswer& answer,
                      const QString& controlText);

} // namespace stock
