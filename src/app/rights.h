#pragma once

#include "shell/loginstate.h"

#include <QString>

#include <array>
#include <span>

namespace app {

/**
 * The operator's rights string: one character per right, "1" grants it.
 * Stored per operator in `users`.`LidNo`, held after login as `SecureString`.
 */
namespace rights {

/** Number of rights; the Security screen writes exactly this many characters. */
inline constexpr int Count = shell::RightPositions;

/** The rights string a new operator gets: Login Enabled, Submit Claim Note, Assign Tasks, Except Tasks. */
inline constexpr const char* NewOperator =
    "1000000000000100000000000000000000000000000000000000000000000000000011";

/** The Security screen tabs that hold the rights' check boxes, in tab order. */
enum class Tab { Policies, ClaimsFunerals, Vehicles, StockReports, Misc, Tasks, Tombstone, Other };

/** One right: its position in the string, its check box caption and the tab it sits on. */
struct Right
{
    int position;
    const char* caption;
    Tab tab;
};

/** Every right in position order: table()[p - 1] is position p. */
std::span<const Right, Count> table();

/** The caption of position p (1 to Count), or an empty text outside that range. */
QString caption(int position);

/** The caption of a Security screen tab ("Claims / Funerals"). */
QString tabCaption(Tab tab);

/** Every tab in tab order. */
std::span<const Tab> tabs();

/**
 * A stored string as login and the Security screen read it: padded on the
 * right with "0" to Count characters; a longer string stays whole.
 */
QString padded(const QString& stored);

/** The string the Security screen saves: Count characters, "1" where ticked[p - 1]. */
QString build(const std::array<bool, Count>& ticked);

} // namespace rights

} // namespace app
