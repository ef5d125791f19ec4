#pragma once

#include "print/pagerows.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <vector>

namespace fleet {

/** The kit of a lowering machine, in the order the inspection asks and prints it. */
inline constexpr int LoweringKitItems = 11;

/** What a lowering machine inspection prints: the heading, the machine, the typed items and who did it. */
struct LoweringInspectionValues
{
    QString company;  ///< the company's long name
    QString machine;
    QString branch;   ///< the operator's branch
    QString today;    ///< the workstation's date as "dd/mm/yyyy"
    QString now;      ///< the workstation's time of day
    std::array<QString, LoweringKitItems> items;
    QString doneBy;
};

/** The form's heading rows, drawn at left 5: the company at size 12, the machine, the branch line and the faults note at 10. */
std::vector<print::PageRow> LoweringInspectionHeadRows(const LoweringInspectionValues& v);

/**
 * The form's rows below the picture, drawn at left 10 at size 8: the items
 * with their typed texts from row 17, the confirmation, three signature
 * blocks and "Completed by : " on row 49.
 */
std::vector<print::PageRow> LoweringInspectionBodyRows(const LoweringInspectionValues& v);

/** Where the form's picture "lower.BMP" of the program folder is drawn, its top left corner. */
inline constexpr int LoweringPictureLeft = 30, LoweringPictureTop = 90;

} // namespace fleet
