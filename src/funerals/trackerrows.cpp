/*
 * Holds the tracker legs as one constant table and, apart from it, the order they are saved in.
 * Both are handed out as spans over static arrays, so callers copy nothing and may keep them. The
 * save order refers to the table by position, which ties the two together.
 */
#include "funerals/trackerrows.h"

namespace funerals {

namespace {

// A row's position is its identity: moving or inserting one shifts the indexes in kSaveOrder and
// the flags in `netfilled`. Row 2 shares DateTimePicker8 with row 1, and rows 5 to 8 share
// DateTimePicker15 with row 4.
constexpr TrackerRow kRows[] = {
    {"Take To Mortuary :", "Edit425", "Edit430", "DateTimePicker4", "DateTimePicker5", "DateTimePicker7",
     "CheckBox478", "netstkm1", "netstkm6", "tomorttime1", "tomorttime2"},
    {"Mortuary To Home :", "Edit426", "Edit431", "DateTimePicker8", "DateTimePicker9", "DateTimePicker6",
     "CheckBox479", "netstkm2", "netstkm7", "tohometime1", "tohometime2"},
    {"Back to branch :", "Edit583", "Edit584", "DateTimePicker8", "DateTimePicker10", "DateTimePicker11",
     "CheckBox480", "netodobb1", "netodobb2", "branchtime1", "branchtime2"},
    {"Branch Transfer :", "Edit427", "Edit432", "DateTimePicker12", "DateTimePicker13", "DateTimePicker14",
     "CheckBox481", "netstkm3", "netstkm8", "tohometime3", "tohometime4"},
    {"Home To Church :", "Edit428", "Edit433", "DateTimePicker15", "DateTimePicker16", "DateTimePicker17",
     "CheckBox482", "netstkm4", "netstkm9", "tochutime1", "tochutime2"},
    {"Back to home :", "Edit586", "Edit587", "DateTimePicker15", "DateTimePicker18", "DateTimePicker19",
     "CheckBox483", "netodobg1", "netodobg2", "tochutime3", "tochutime4"},
    {"Home to grave", "Edit588", "Edit589", "DateTimePicker15", "DateTimePicker20", "DateTimePicker21",
     "CheckBox484", "netodobh1", "netodobh2", "tochutime5", "tochutime6"},
    {"Church To Grave :", "Edit429", "Edit434", "DateTimePicker15", "DateTimePicker22", "DateTimePicker23",
     "CheckBox485", "netstkm5", "netstkm10", "togratime1", "togratime2"},
    {"Grave to church", "Edit590", "Edit591", "DateTimePicker15", "DateTimePicker24", "DateTimePicker25",
     "CheckBox486", "netodobctoch1", "netodobctoch2", "togratime3", "togratime4"},
};

// Holds each index of kRows exactly once; a leg added there but not here would be missing from
// this order.
constexpr int kSaveOrder[] = {2, 0, 1, 3, 4, 5, 6, 7, 8};

} // namespace

std::span<const TrackerRow> trackerRows() { return kRows; }

std::span<const int> trackerSaveOrder() { return kSaveOrder; }

} // namespace funerals
