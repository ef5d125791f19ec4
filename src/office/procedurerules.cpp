/*
 * Decides how a stored line is shown, who may see a procedure and which name prefix a chapter
 * stands for, working on its arguments alone with no state of its own. ShownLines passes every
 * line through ShownLine and leaves out those that come back as nullopt. ProcedureVisible tries
 * the audience words first, then the operator's own branch, then the security classes, and falls
 * back on viewAll.
 */
#include "office/procedurerules.h"

#include <array>

namespace office {

namespace {

constexpr int SecurityClasses = 3;

bool fieldIs(const ProcedureAudience& p, QLatin1String value)
{
    return p.branch == value || p.branch1 == value || p.branch2 == value;
}

template <size_t N>
bool oneOf(const QString& branch, const std::array<QLatin1String, N>& branches)
{
    for (QLatin1String b : branches)
        if (branch == b)
            return true;
    return false;
}

constexpr std::array AdminBranches{QLatin1String("Head Office"), QLatin1String("Workshop"), QLatin1String("Ostwyn"),
                                   QLatin1String("Finance")};
constexpr std::array FuneralBranches{QLatin1String("Korvash"), QLatin1String("Dravell"), QLatin1String("Brimhollow"),
                                     QLatin1String("Saltrey"), QLatin1String("Fenrock")};

} // namespace

std::optional<print::StyledLine> ShownLine(const QString& stored, DirectiveWidth width)
{
    // The enum's value is the number of characters cut: with Three "/.b/.uTitle" becomes "Title"
    // in bold and underlined, and with Four "/.b /.u Title" gives the same.
    const int taken = int(width);
    if (stored.startsWith(QLatin1String("/.b"))) {
        QString rest = stored.mid(taken);
        print::LineStyle style = print::LineStyle::Bold;
        if (rest.startsWith(QLatin1String("/."))) {
            if (rest.size() >= 3 && rest[2] == QLatin1Char('u'))
                style = print::LineStyle::BoldUnderlined;
            rest = rest.mid(taken);
        }
        return print::StyledLine{rest, style};
    }
    // A "/.b" line has already returned above; a bare "/." of two characters falls through and is
    // shown as text.
    if (stored.startsWith(QLatin1String("/.")) && stored.size() >= 3)
        return std::nullopt;
    return print::StyledLine{stored, print::LineStyle::Normal};
}

std::vector<print::StyledLine> ShownLines(const QStringList& stored, DirectiveWidth width)
{
    std::vector<print::StyledLine> shown;
    for (const QString& line : stored)
        if (std::optional<print::StyledLine> s = ShownLine(line, width))
            shown.push_back(std::move(*s));
    return shown;
}

QString PaddedFlags(const QString& flags)
{
    return flags.left(SecurityClasses).leftJustified(SecurityClasses, QLatin1Char('0'));
}

bool ProcedureVisible(const ProcedureAudience& p, const ProcedureReader& reader)
{
    if (fieldIs(p, QLatin1String("All")))
        return true;
    if (fieldIs(p, QLatin1String("Admin")) && oneOf(reader.branch, AdminBranches))
        return true;
    if (fieldIs(p, QLatin1String("Funeral")) && oneOf(reader.branch, FuneralBranches))
        return true;
    // An empty field names nobody, also not an operator without a branch.
    if (!reader.branch.isEmpty()
        && (p.branch == reader.branch || p.branch1 == reader.branch || p.branch2 == reader.branch))
        return true;
    // Padding gives both strings exactly three characters, so the indexing below cannot run past
    // the end: "01" becomes "010" and meets "110" in the second class.
    const QString mine = PaddedFlags(reader.opsec), theirs = PaddedFlags(p.secure);
    for (int k = 0; k < SecurityClasses; ++k)
        if (mine[k] == QLatin1Char('1') && theirs[k] == QLatin1Char('1'))
            return true;
    return reader.viewAll;
}

QString ChapterPrefix(const QString& title)
{
    // "6 Cooling" and "6. Cooling" both give "6", "10 Branch" gives "10", and a title of one
    // character comes back whole.
    if (title.size() >= 2 && (title[1] == QLatin1Char(' ') || title[1] == QLatin1Char('.')))
        return title.left(1);
    return title.left(2);
}

} // namespace office
