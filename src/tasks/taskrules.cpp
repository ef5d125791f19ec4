/*
 * Turns the texts of a `tasks` row and of an operator's branch and roles into decisions and pieces
 * of SQL. Only the two list loaders touch the database; the other functions work from their
 * arguments and fixed tables, so they can run in any order. The role rules build on each other:
 * RoleSelectionsFor takes its columns from BranchColumnsFor and filters its roles through
 * IsRoleName.
 */
#include "tasks/taskrules.h"

#include "app/operators.h"
#include "data/codegroup.h"

#include <array>

namespace tasks {

namespace {

/** The branch words that own role-task columns, spelt as the columns are. */
constexpr std::array<const char*, 7> BranchWords = {"korvash",    "dravell",  "fenrock",   "saltrey",
                                                    "brimhollow", "workshop", "HeadOffice"};

} // namespace

const QStringList& RoleNames()
{
    static const QStringList names = {
        QStringLiteral("HOD"),
        QStringLiteral("Cashier"),
        QStringLiteral("Manager"),
        QStringLiteral("Workshop_Admin"),
        QStringLiteral("Workshop_Officials"),
        QStringLiteral("Workshop_Official_on_call"),
        QStringLiteral("Workshop_Official_not_on_call"),
    };
    return names;
}

bool IsRoleName(const QString& name)
{
    return RoleNames().contains(name, Qt::CaseSensitive);
}

bool IsAssignedSlot(const QString& taskto)
{
    return taskto.size() > 5;
}

QString TaskOrder(const QString& userBranch)
{
    return userBranch.toUpper() == QLatin1String("HEAD OFFICE") ? QStringLiteral("5") : QStringLiteral("1");
}

QString IrNumberText(qint64 counter, int year)
{
    return QStringLiteral("%1/%2").arg(counter, 4, 10, QLatin1Char('0')).arg(year - 2000);
}

QStringList TildeLines(const QString& stored)
{
    // The split keeps empty parts, so there is an element to remove even for an empty text. "a~b~"
    // splits into "a", "b" and "" and shows two lines; "a~b~c" shows the same two.
    QStringList lines = stored.split(QLatin1Char('~'));
    lines.removeLast(); // what follows the last "~", or the whole text when it has none
    return lines;
}

QString TildeText(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + QLatin1Char('~');
    return text;
}

bool DateNotSet(const QDateTime& value)
{
    return !value.isValid() || value.date().year() == 1899;
}

std::optional<BranchColumns> BranchColumnsFor(const QString& userBranch)
{
    QString word = userBranch;
    word.replace(QStringLiteral("Head Office"), QStringLiteral("HeadOffice"));
    for (const char* known : BranchWords) {
        // The result is spelt as the table spells it, whatever case the argument has: "KORVASH"
        // gives `korvashstat`. QuotedBranchColumn puts the name into SQL as it stands, so it must
        // come from here.
        const QString column = QString::fromLatin1(known);
        if (word.compare(column, Qt::CaseInsensitive) == 0)
            return BranchColumns{column + QStringLiteral("stat"), column + QStringLiteral("when"),
                                 column + QStringLiteral("who"), column + QStringLiteral("recur")};
    }
    return std::nullopt;
}

RoleSelections RoleSelectionsFor(const QString& firstRole, const QString& secondRole, const QString& userBranch)
{
    RoleSelections r;
    const std::optional<BranchColumns> columns = BranchColumnsFor(userBranch);
    if (!columns)
        return r;
    r.columns = *columns;
    for (const QString& role : {secondRole, firstRole})
        if (IsRoleName(role))
            r.roles << role;
    return r;
}

QString AnySlotSql(const QString& slotTest)
{
    QStringList slotTests;
    // Each round needs a fresh copy, since replace edits in place and would leave no "%N" for the
    // next slot. The test `taskto%N = :name` becomes `(taskto1 = :name) OR (taskto2 = :name)` and
    // so on to 15; the outer brackets let a caller join the whole with AND.
    for (int n = 1; n <= SlotCount; ++n)
        slotTests << QLatin1Char('(') + QString(slotTest).replace(QStringLiteral("%N"), QString::number(n))
                     + QLatin1Char(')');
    return QLatin1Char('(') + slotTests.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

QString QuotedBranchColumn(const QString& name)
{
    return QLatin1Char('`') + name + QLatin1Char('`');
}

QStringList LoadAssigneeList(data::Connection& db)
{
    QStringList list = LoadStaffList(db);
    for (const data::CodeRow& row : data::LoadCodeGroup(db, {TaskRoleGroup}, data::CodeOrder::TableOrder))
        list << row.description;
    return list;
}

QStringList LoadStaffList(data::Connection& db)
{
    return app::EnabledOperatorNames(db, app::OperatorOrder::ByName);
}

} // namespace tasks
