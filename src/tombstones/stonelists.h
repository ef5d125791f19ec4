#pragma once

#include <QDate>
#include <QString>

#include <array>

namespace tombstones {

/**
 * The lists of the tombstone register, one per radio button of the
 * tombstone screen, each a stage of the order's workflow.
 */
enum class StoneList {
    NotClaimed,       ///< `WaitClaim` "Not yet claimed"
    WaitingAuth,      ///< `WaitAuth` "Waiting Authorization"
    ToCut,            ///< `WaitCut` "Stones to be cut"
    ToFinish,         ///< `RadioButton3` "Stones to be done"
    ToTransport,      ///< `RadioButton15` "Stones to be transported"
    ToErect,          ///< `WaitErect` "Stones to be erected"
    ToCollect,        ///< `WaitCollect` "Stones to be collected "
    Erected,          ///< `StDone` "Allready Erected"
    ReturnToWorkshop, ///< `RadioButton16` "Return to workshop."
    BackAtWorkshop,   ///< `RadioButton17` "Back at workshop"
};

inline constexpr std::array<StoneList, 10> kStoneLists = {
    StoneList::NotClaimed,  StoneList::WaitingAuth, StoneList::ToCut,   StoneList::ToFinish,
    StoneList::ToTransport, StoneList::ToErect,     StoneList::ToCollect, StoneList::Erected,
    StoneList::ReturnToWorkshop, StoneList::BackAtWorkshop};

/**
 * The condition of a list on `tombstone`, as SQL text without values; the
 * "Return to workshop." list binds `:cutoff` (see returnCutoff). A column
 * that is null meets neither an equality nor an inequality; only the list
 * of stones to be collected takes a null `retname` as "None". An empty
 * `AuthName` counts as "None": the order waits for its authorisation.
 */
QString stoneListCondition(StoneList list);

/** Whether the branch box narrows the list ("Not yet claimed" lists every branch). */
bool branchApplies(StoneList list);

/**
 * The cut-off of "Return to workshop.": today six calendar months back, on
 * the same day of the month or, when that month is shorter, on its last day
 * (31 August 2017 gives 28 February 2017).
 */
QDate returnCutoff(const QDate& today);

/**
 * The select of a list: the grid's columns of the matching orders, ordered
 * by `tranid`, narrowed to `:branch` when `narrowed` (the branch box does
 * not read "All" and the list takes the branch).
 */
QString stoneListSelect(StoneList list, bool narrowed);

} // namespace tombstones

namespace tombstones {

/** The five branch towns, whose operators the tombstone screens treat apart (their own branch only, locked orders). */
bool isBranchTown(const QString& branch);

/** "Head Office", "Workshop" and "Finance": the branches whose operators work on the orders of every branch. */
bool worksForEveryBranch(const QString& branch);

} // namespace tombstones
