// The rules of a task's values: roles, assigned slots, the sort key, the IR
// number, the "~" texts, dates not set and the branch columns of role tasks.
#include "tasks/taskrules.h"

#include <gtest/gtest.h>

namespace {

// Each test passes fixed values to plain functions and compares what comes back, with no database
// or form. Some functions judge a name, some turn values into text and back, and the last test
// joins two of the rules: RoleSelectionsFor gives roles only for exact role names at a branch that
// has columns. No state is shared, so the tests can run in any order.
TEST(TaskRules, role_names_are_the_seven_exactly_and_other_group_entries_are_people)
{
    EXPECT_EQ(tasks::RoleNames(),
              (QStringList{"HOD", "Cashier", "Manager", "Workshop_Admin", "Workshop_Officials",
                           "Workshop_Official_on_call", "Workshop_Official_not_on_call"}));
    const struct
    {
        const char* name;
        bool role;
    } cases[] = {{"HOD", true},           {"hod", false},     {"Workshop_Official_on_call", true},
                 {"Assistant_Vallo", false}, {"HOD ", false},  {"", false},
                 {"Manager", true},       {"Ann Smith", false}};
    for (const auto& c : cases)
        EXPECT_EQ(tasks::IsRoleName(QString::fromLatin1(c.name)), c.role) << c.name;
}

TEST(TaskRules, a_slot_is_assigned_when_longer_than_five_characters)
{
    // Length alone decides: "Ann S" has five characters and counts as free, "Ann Sm" has six. So
    // "Nobody" is assigned, while the role HOD is not.
    const struct
    {
        const char* taskto;
        bool assigned;
    } cases[] = {{"None", false}, {"", false}, {"Nobody", true}, {"Ann S", false}, {"Ann Sm", true}, {"HOD", false}};
    for (const auto& c : cases)
        EXPECT_EQ(tasks::IsAssignedSlot(QString::fromLatin1(c.taskto)), c.assigned) << c.taskto;
}

TEST(TaskRules, head_office_tasks_sort_first)
{
    // Head Office gets the higher key, so it comes first only where the key is sorted downwards.
    // Case is ignored, but a second space between the words makes it an ordinary branch.
    EXPECT_EQ(tasks::TaskOrder("Head Office"), "5");
    EXPECT_EQ(tasks::TaskOrder("HEAD office"), "5");
    EXPECT_EQ(tasks::TaskOrder("Head  Office"), "1");
    EXPECT_EQ(tasks::TaskOrder("Korvash"), "1");
    EXPECT_EQ(tasks::TaskOrder(""), "1");
}

TEST(TaskRules, the_ir_number_is_padded_to_four_digits_and_never_cut)
{
    // Only the number is padded: 42 becomes 0042, and 2018 - 2000 gives 18.
    EXPECT_EQ(tasks::IrNumberText(42, 2018), "0042/18");
    EXPECT_EQ(tasks::IrNumberText(12345, 2018), "12345/18");
    EXPECT_EQ(tasks::IrNumberText(1, 2024), "0001/24");
    EXPECT_EQ(tasks::IrNumberText(9999, 2031), "9999/31");
    EXPECT_EQ(tasks::IrNumberText(0, 2005), "0000/5") << "the year less 2000, as a plain number";
}

TEST(TaskRules, tilde_texts_show_a_line_per_tilde_and_write_one_after_every_line)
{
    // A line counts only once its ~ is reached, so showing "a~b~c" and writing it back would give
    // "a~b~" and lose the c.
    EXPECT_EQ(tasks::TildeLines("a~b~c"), (QStringList{"a", "b"})) << "text after the last ~ is not shown";
    EXPECT_EQ(tasks::TildeLines("a~b~"), (QStringList{"a", "b"}));
    EXPECT_EQ(tasks::TildeLines("a~~b~"), (QStringList{"a", "", "b"}));
    EXPECT_EQ(tasks::TildeLines("no tilde"), QStringList());
    EXPECT_EQ(tasks::TildeLines(""), QStringList());
    EXPECT_EQ(tasks::TildeText({"a", "b"}), "a~b~");
    EXPECT_EQ(tasks::TildeText({"a", "", "b"}), "a~~b~");
    EXPECT_EQ(tasks::TildeText({}), "");
    // The round trip holds because TildeText ends the last line with ~ as well, and the empty line
    // in the middle is kept.
    const QStringList lines{"Member : 00002001", "", "Call the family"};
    EXPECT_EQ(tasks::TildeLines(tasks::TildeText(lines)), lines);
}

TEST(TaskRules, a_date_is_not_set_when_null_or_in_1899)
{
    EXPECT_TRUE(tasks::DateNotSet(QDateTime()));
    EXPECT_TRUE(tasks::DateNotSet(QDateTime(QDate(1899, 12, 30), QTime(0, 0))));
    // The year decides, not the exact zero date: 1 January 1899 with a time of day is unset too,
    // while the first day of 1900 is a date.
    EXPECT_TRUE(tasks::DateNotSet(QDateTime(QDate(1899, 1, 1), QTime(13, 5))));
    EXPECT_FALSE(tasks::DateNotSet(QDateTime(QDate(1900, 1, 1), QTime(0, 0))));
    EXPECT_FALSE(tasks::DateNotSet(QDateTime(QDate(2018, 3, 5), QTime(9, 7))));
}

TEST(TaskRules, branch_columns_come_from_the_fixed_map_only)
{
    // The prefix is the map's spelling and not the input's: KORVASH gives korvashstat. A column
    // name cannot be bound like a value, so a text outside the map has to yield nothing.
    const struct
    {
        const char* branch;
        const char* prefix; // null: the branch has no columns
    } cases[] = {
        {"Head Office", "HeadOffice"}, {"korvash", "korvash"},   {"Korvash", "korvash"},
        {"KORVASH", "korvash"},        {"Dravell", "dravell"},   {"Fenrock", "fenrock"},
        {"Saltrey", "saltrey"},        {"Brimhollow", "brimhollow"}, {"Workshop", "workshop"},
        {"HeadOffice", "HeadOffice"},  {"Finance", nullptr},     {"Head  Office", nullptr},
        {"Korvash'; DROP TABLE tasks; --", nullptr}, {"Kor`vash", nullptr}, {"", nullptr},
        {" Korvash", nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<tasks::BranchColumns> columns = tasks::BranchColumnsFor(QString::fromLatin1(c.branch));
        if (!c.prefix) {
            EXPECT_FALSE(columns.has_value()) << c.branch;
            continue;
        }
        // An ASSERT, since the checks below read through the optional and must not do so when it
        // is empty.
        ASSERT_TRUE(columns.has_value()) << c.branch;
        const QString p = QString::fromLatin1(c.prefix);
        EXPECT_EQ(columns->stat, p + "stat") << c.branch;
        EXPECT_EQ(columns->when, p + "when") << c.branch;
        EXPECT_EQ(columns->who, p + "who") << c.branch;
        EXPECT_EQ(columns->recur, p + "recur") << c.branch;
    }
}

TEST(TaskRules, the_role_rule_asks_the_second_role_first_and_only_exact_role_names_at_a_branch_with_columns)
{
    // The roles stand in the order they are asked, so HOD and Cashier give Cashier first, and the
    // same role twice stays twice. Names that are no roles leave the list empty but keep the
    // columns; a branch without columns empties both. "head office" in small letters has none,
    // although "WORKSHOP" in capitals is found.
    const struct
    {
        const char *first, *second, *branch;
        QStringList roles;
        const char* stat;
    } cases[] = {
        {"HOD", "Cashier", "Korvash", {"Cashier", "HOD"}, "korvashstat"},
        {"Manager", "", "Head Office", {"Manager"}, "HeadOfficestat"},
        {"", "Workshop_Admin", "WORKSHOP", {"Workshop_Admin"}, "workshopstat"},
        {"HOD", "HOD", "Dravell", {"HOD", "HOD"}, "dravellstat"},
        {"hod", "HOD ", "Korvash", {}, "korvashstat"},
        {"Assistant_Vallo", "", "Korvash", {}, "korvashstat"},
        {"HOD", "Cashier", "Finance", {}, ""},
        {"HOD", "", "head office", {}, ""},
    };
    for (const auto& c : cases) {
        const tasks::RoleSelections r = tasks::RoleSelectionsFor(c.first, c.second, c.branch);
        EXPECT_EQ(r.roles, c.roles) << c.first << "/" << c.second << " at " << c.branch;
        EXPECT_EQ(r.columns.stat, QString::fromLatin1(c.stat)) << c.branch;
    }
}

} // namespace
