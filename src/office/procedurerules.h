#pragma once
// The rules of the operating procedures store that need no database: how a
// stored line is shown, who may see a procedure, which names a chapter holds.

#include "print/rtf.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace office {

/**
 * How many characters a directive takes off its line: the procedures take
 * the three of "/.b"; the instructions also the one after it (a blank).
 */
enum class DirectiveWidth { Three = 3, Four = 4 };

/**
 * A stored line as the viewer shows it: "/.b" and the rest in bold, the
 * rest's own leading "/.?" taken off too (bold and underlined when its third
 * character is "u"), each directive taking the width's characters (all the
 * rest when it is shorter); any other line of three or more characters
 * beginning "/." is a directive and not shown (nullopt); every other line
 * unchanged.
 */
std::optional<print::StyledLine> ShownLine(const QString& stored, DirectiveWidth width = DirectiveWidth::Three);

/** The shown lines of a document's stored lines, in order. */
std::vector<print::StyledLine> ShownLines(const QStringList& stored, DirectiveWidth width = DirectiveWidth::Three);

/** Three security-class flags: the first three characters, padded with "0" on the right. */
QString PaddedFlags(const QString& flags);

/** Who a procedure is for: its three visibility fields and its security classes. */
struct ProcedureAudience
{
    QString branch, branch1, branch2;
    QString secure;
};

/** The operator reading the index. */
struct ProcedureReader
{
    QString branch; ///< `UserBranch`, compared exactly
    QString opsec;  ///< the operator's `users`.`opsec`, as stored
    bool viewAll = false; ///< right 59 "View All OP"
};

/**
 * Whether the operator sees the procedure in a chapter's listing: a field
 * is "All", or "Admin" for the branches "Head Office", "Workshop", "Ostwyn"
 * and "Finance", or "Funeral" for "Korvash", "Dravell", "Brimhollow",
 * "Saltrey" and "Fenrock", or the operator's branch; or a security class is
 * set in both the operator's and the procedure's flags; or right 59.
 */
bool ProcedureVisible(const ProcedureAudience& procedure, const ProcedureReader& reader);

/**
 * The name prefix of a chapter's procedures by its title: its first two
 * characters, or the first alone when the second is a blank or a point.
 * A procedure belongs to the chapter when its name begins with the prefix
 * and a point.
 */
QString ChapterPrefix(const QString& title);

} // namespace office
