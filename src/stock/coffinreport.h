#pragma once
// The coffin stock report: for four fixed branches every coffin code with
// stock on hand and the numbers of its free units, written as a report file
// and then as a workbook of one worksheet per branch.

#include "data/query.h"

#include <QString>
#include <QStringList>

#include <vector>
namespace platform {
class Clock;
class Paths;
class Workbook;
} // namespace platform
namespace ui {
class Desktop;
}

namespace stock {

/** A branch of the report and the worksheet that holds it. */
struct CoffinReportBranch
{
    const char* branch;
    int sheet;
};
inline constexpr CoffinReportBranch CoffinReportBranches[] = {
    {"Korvash", 4}, {"Dravell", 3}, {"Brimhollow", 2}, {"Saltrey", 1}};

/** One listed code: branch, code, description, on hand as stored, and " unit" for every free unit. */
struct CoffinLine
{
    QString branch, code, description, onhand, items;
    QStringList values() const { return {branch, code, description, onhand, items}; }
};

/**
 * The coffin codes ("cf", any case) of the four branches with more than 0 on
 * hand, by branch and code, each with its free units. An on hand that is no
 * whole number, an empty one included, ends it with an error before the
 * line.
 */
class CoffinLines
{
public:
    explicit CoffinLines(data::Connection& db);
    /** The next line; false at the end. */
    bool next(CoffinLine& line);

private:
    std::vector<CoffinLine> m_rows;
    data::Query m_units; ///< a listed code's free units
    std::size_t m_at = 0;
};

/** The workbook of the lines: the branch titles, the headings, the rows from 3 and the layout. */
platform::Workbook CoffinWorkbook(const std::vector<CoffinLine>& lines);

/**
 * "Print" on the unit stocktake: the report file "c:\reports\cofin_stock_-"
 * + hour-minute-second + ".csv", then the workbook saved beside it as
 * ".xlsx" and opened with its program. Returns the report file's name.
 */
QString RunCoffinReport(data::Connection& db, const platform::Paths& paths, const platform::Clock& clock,
                        ui::Desktop& desktop);

} // namespace stock
