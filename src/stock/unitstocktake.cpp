/*
 * Builds the list of free units a branch still has to check, slips one made-up entry in among them
 * and records the answers. PickControlItem makes that entry, DueUnits reads the real ones and
 * UnitWorkingList merges the two. RecordUnitAnswer then writes an answer row and, for a real unit,
 * the stamp that DueUnits compares with the cut-off, so an answered unit drops out of the next
 * list. A listed entry is also the key: its first two words are split out again to find the unit.
 */
#include "stock/unitstocktake.h"

#include "data/data.h"

#include <algorithm>

namespace stock {

// The last text is made from UnitNotAtBranch because UnitAnswerRecorded compares the box's text
// with that same constant.
const QStringList UnitConditions = {QStringLiteral("Item is at branch and is in good condition"),
                                    QStringLiteral("Item is at branch and is damaged"),
                                    QString::fromLatin1(UnitNotAtBranch)};
const QStringList UnitNumberAnswers = {QStringLiteral("Nr is written on coffin"),
                                       QStringLiteral("Nr is not written on coffin")};
const QStringList UnitTagAnswers = {QStringLiteral("Tag is on coffin"), QStringLiteral("Tag is not on coffin")};

QDateTime UnitCountCutOff(const QDateTime& now)
{
    // At 10:30 the cut-off is 09:30. The stamps compared with it are written with the database's
    // CURRENT_TIMESTAMP, so a now from a clock that differs shifts the hour.
    return now.addSecs(-3600);
}

std::optional<int> ControlItemPlace(int draw, int listSize)
{
    // Clamped to 1 to 7, so the code with the most on hand (place 0) is never picked. A draw of 8
    // gives place 7, which needs at least eight rows: with seven, nothing is returned.
    const int place = std::min(std::max(draw, 1), 7);
    if (place >= listSize)
        return std::nullopt;
    return place;
}

int ControlItemNumber(int a, int b, int c)
{
    // Three draws of 98 give 294, then 194, then 94. A sum of exactly 100 stays 100, and three
    // zeros give 0.
    int n = a + b + c;
    while (n > 100)
        n -= 100;
    return n;
}

std::optional<ControlItem> PickControlItem(data::Connection& db, const QString& branch, const RandomDraw& draw)
{
    // The on hand is text: the most first as a number, as the counts are.
    data::Query q(db, QStringLiteral("SELECT stockcode, description FROM stock WHERE branch = :branch "
                                     "AND stockcode LIKE 'CF%' ORDER BY CAST(onhand AS SIGNED) DESC, tranid "
                                     "LIMIT 10"));
    q.bind("branch", branch);
    std::vector<ControlItem> top;
    for (q.open(); !q.eof(); q.next())
        top.push_back({q.field("description").asString(), q.field("stockcode").asString()});
    // The place is drawn first; when the list is too short, the three number draws are not made.
    const std::optional<int> place = ControlItemPlace(draw(8), int(top.size()));
    if (!place)
        return std::nullopt;
    const int a = draw(98), b = draw(98), c = draw(98);
    const ControlItem& row = top[std::size_t(*place)];
    // Code and description go in by one two-argument call, so a "%" sequence inside the code is
    // not taken for a placeholder. The number is not padded beyond the fixed zero: 94 gives
    // "094/16" and 5 gives "05/16".
    return ControlItem{QStringLiteral("0%1/16 %2 %3").arg(ControlItemNumber(a, b, c)).arg(row.code, row.text),
                       row.code};
}

std::vector<DueUnit> DueUnits(data::Connection& db, const QString& branch, const QDateTime& cutOff)
{
    // A unit is free while `used` is null; units some screens released left it empty.
    data::Query q(db, QStringLiteral("SELECT itemnr, stockcode, description FROM stockitem WHERE branch = :branch "
                                     "AND (used IS NULL OR used = '') AND (stocktake2 IS NULL OR stocktake2 < :cutoff) "
                                     "ORDER BY stockcode, tranid"));
    q.bind("branch", branch).bind("cutoff", cutOff);
    std::vector<DueUnit> out;
    for (q.open(); !q.eof(); q.next()) {
        const QString code = q.field("stockcode").asString();
        // Number and code must stay the first two words, parted by single blanks: RecordUnitAnswer
        // reads them back by position.
        out.push_back({q.field("itemnr").asString() + QLatin1Char(' ') + code + QLatin1Char(' ')
                           + q.field("description").asString(),
                       code});
    }
    return out;
}

bool ControlItemAnsweredSince(data::Connection& db, const QString& text, const QDateTime& cutOff)
{
    data::Query q(db, QStringLiteral("SELECT tranid FROM stocktake2 WHERE item = :item AND datedone > :cutoff LIMIT 1"));
    q.bind("item", text).bind("cutoff", cutOff).open();
    return !q.eof();
}

QStringList UnitWorkingList(const std::vector<DueUnit>& units, const std::optional<ControlItem>& control,
                            bool placeControl)
{
    QStringList out;
    // Cleared once the text is placed, so it appears a single time however many units share the
    // code. With no unit of that code it is left out.
    bool toPlace = placeControl && control.has_value();
    for (const DueUnit& u : units) {
        if (toPlace && u.code.compare(control->code, Qt::CaseInsensitive) == 0) {
            out << control->text;
            toPlace = false;
        }
        out << u.entry;
    }
    return out;
}

bool UnitAnswerRecorded(const UnitAnswer& answer)
{
    // A page row without an item is skipped whatever its boxes hold.
    if (answer.item.isEmpty())
        return false;
    return answer.condition == QLatin1String(UnitNotAtBranch)
           || (answer.conditionChosen && answer.numberChosen && answer.tagChosen);
}

void RecordUnitAnswer(data::Connection& db, const QString& user, const QString& branch, const UnitAnswer& answer,
                      const QString& controlText)
{
    // Only the text tells the control item from a unit, so controlText has to be exactly what
    // UnitWorkingList placed.
    const bool real = answer.item != controlText;
    data::Query row(db, QStringLiteral("INSERT INTO stocktake2 (`user`, branch, datedone, item, itemr, nron, ton, icond) "
                                       "VALUES (:user, :branch, CURRENT_TIMESTAMP, :item, :itemr, :nron, :ton, :icond)"));
    row.bind("user", user)
        .bind("branch", branch)
        .bind("item", answer.item)
        .bind("itemr", real ? QStringLiteral("Y") : QStringLiteral("N"))
        .bind("nron", answer.number)
        .bind("ton", answer.tag)
        .bind("icond", answer.condition)
        .execSql();
    // The control item has no unit to stamp; its answer row's own datedone is what
    // ControlItemAnsweredSince looks for.
    if (!real)
        return;
    // From "vlmg042/18 CF01 Oak" come the unit "vlmg042/18" and the code "CF01". A blank within
    // either would shift the split and the update would match no such unit.
    const QString unit = answer.item.section(QLatin1Char(' '), 0, 0);
    const QString code = answer.item.section(QLatin1Char(' '), 1, 1);
    data::Query stamp(db, QStringLiteral("UPDATE stockitem SET stocktake2 = CURRENT_TIMESTAMP WHERE branch = :branch "
                                         "AND itemnr = :unit AND stockcode = :code"));
    stamp.bind("branch", branch).bind("unit", unit).bind("code", code).execSql();
}

} // namespace stock
