#pragma once
// The count by stock code: a branch's coffins and programmes counted page by
// page beside the quantity on hand, each counted item marked in the flag
// column of the operator's branch. Counting changes no stock.

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace data {
class Connection;
}

namespace stock {

/** The real count writes `stocktake` and the branch's own flag; the practice count `stocktakedemo` and its "demo" flag. */
enum class CountMode { Real, Practice };

/** The items one page of the count shows. */
inline constexpr int CountPageRows = 19;

/**
 * The flag columns of `stock`, read once from the database's own list of
 * columns. A branch's prefix (the first three characters of its name, case
 * kept) names a column only when it is three letters or digits and `stock`
 * has a column of that name (with "demo" for the practice count); the name
 * then goes into statements quoted.
 */
class CountFlagColumns
{
public:
    /**
     * The quoted flag column of the branch in the mode ("`Kor`",
     * "`Kordemo`"). A branch without its column is refused with
     * data::DatabaseError naming the column, before anything is written.
     */
    QString quoted(data::Connection& db, const QString& branch, CountMode mode);

private:
    std::optional<QSet<QString>> m_columns; ///< lower case
};

/**
 * The descriptions of the branch's items not yet counted in the mode
 * (flag null or "N"), coffins ("CF") and programmes ("PR") in stock code
 * order, at most `limit`; the real count leaves out rows whose `canuse` is
 * set.
 */
QStringList UncountedItems(data::Connection& db, const QString& branch, const QString& quotedFlag, CountMode mode,
                           int limit = CountPageRows);

/** One filled row of the page. */
struct CountEntry
{
    QString user, branch, description;
    QString counted; ///< as typed
};

/**
 * Records one count: a row of the mode's table beside the on hand and code
 * of the branch's first row of the description (0 and empty when there is
 * none), then marks every row of the description at the branch counted.
 */
void RecordCount(data::Connection& db, CountMode mode, const QString& quotedFlag, const CountEntry& entry);

/**
 * Whether the practice count opens for the branch now: on a Monday only
 * after the branch has written a real count row after 00:01 today, or for
 * "Finance" and "Head Office"; always on other days.
 */
bool PracticeCountOpens(data::Connection& db, const QString& branch, const QDateTime& now);

/** A count box's text is fit to keep: empty, or digits "0" to "9" only. */
bool CountTextFits(const QString& text);

} // namespace stock
