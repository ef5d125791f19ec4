#pragma once

namespace reports {

class ReportRun;

/** The three lists of children and students about to turn or older than 21. */
enum class OverAgeList {
    /** "Child Over 21" (`Button83`): children over 7665 days, the latest receipt read newest first. */
    ChildOver21,
    /** "Student Over 21" (`Button76`): students over 7665 days, all receipts read to reach the latest. */
    StudentOver21,
    /** "Child Almost 21" (`Button84`): children of 7604 to 7666 days. */
    ChildAlmost21,
};

/**
 * One of the lists: the dependants of the list's relationships and age in
 * days (or born after today) of active and re-joined policies, one line per
 * member with up to five of them and the member's latest receipt, into
 * "c:\reports\<prefix><month>_<day>.csv".
 */
void OverAgeDependants(ReportRun& run, OverAgeList list);

} // namespace reports
