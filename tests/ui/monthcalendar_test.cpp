// The month calendar's month information: the day set a handler returns,
// what the calendar keeps of it, a failing handler, the first day of the week.
#include "support/headlessdesktop.h"
#include "ui/ui.h"

#include <gtest/gtest.h>

#include <stdexcept>

// Named, so that its values do not meet those of the other tests built with it.
namespace monthcalendar {
namespace {

class MonthInfo : public ::testing::Test
{
protected:
    testsupport::HeadlessDesktop desktop;
    ui::Form form{desktop, "Form1"};
    ui::Panel panel{form, "Panel1"};
    ui::MonthCalendar mc{panel, "mc1"};
};

TEST_F(MonthInfo, the_calendar_keeps_the_day_set_of_each_month_as_the_handler_returned_it)
{
    std::vector<unsigned> asked;
    std::vector<quint32> given;
    mc.onGetMonthInfo = [&](unsigned month, quint32& days) {
        asked.push_back(month);
        given.push_back(days);
        if (month == 4)
            days |= 1u << 2 | 1u << 30;
    };
    const struct
    {
        int year, month;
        quint32 days;
    } cases[] = {{2024, 4, 1u << 2 | 1u << 30}, {2024, 3, 0}, {2023, 4, 1u << 2 | 1u << 30}, {2024, 12, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(mc.askMonthInfo(c.year, c.month), c.days) << c.month;
    EXPECT_EQ(asked, (std::vector<unsigned>{4, 3, 4, 12}));
    EXPECT_EQ(given, (std::vector<quint32>{0, 0, 0, 0})) << "each month is asked with an empty set";

    EXPECT_TRUE(mc.isBold(QDate(2024, 4, 3)));
    EXPECT_FALSE(mc.isBold(QDate(2024, 4, 4)));
    EXPECT_FALSE(mc.isBold(QDate(2024, 4, 30))) << "bit 30 is the 31st, which April lacks";
    EXPECT_FALSE(mc.isBold(QDate(2024, 3, 3)));
    EXPECT_FALSE(mc.isBold(QDate(2025, 4, 3))) << "a month not asked has no bold day";
    EXPECT_EQ(mc.boldDays(2025, 4), 0u);

    // Kept until the calendar asks again.
    mc.onGetMonthInfo = [](unsigned, quint32&) {};
    EXPECT_TRUE(mc.isBold(QDate(2023, 4, 3)));
    EXPECT_EQ(mc.askMonthInfo(2023, 4), 0u);
    EXPECT_FALSE(mc.isBold(QDate(2023, 4, 3)));
    EXPECT_TRUE(desktop.messages().empty());
}

TEST_F(MonthInfo, no_handler_or_one_that_sets_nothing_leaves_no_bold_day)
{
    EXPECT_EQ(mc.askMonthInfo(2024, 4), 0u);
    mc.onGetMonthInfo = [](unsigned, quint32&) {};
    EXPECT_EQ(mc.askMonthInfo(2024, 5), 0u);
    for (int d = 1; d <= 31; ++d)
        EXPECT_FALSE(mc.isBold(QDate(2024, 5, d))) << d;
}

TEST_F(MonthInfo, a_failing_handler_shows_the_standard_error_and_leaves_that_month_without_bold_days)
{
    mc.onGetMonthInfo = [](unsigned month, quint32& days) {
        days = 0xFFFFFFFFu;
        if (month == 4)
            throw std::runtime_error("Table 'tasks' doesn't exist");
    };
    EXPECT_EQ(mc.askMonthInfo(2024, 3), 0xFFFFFFFFu);
    EXPECT_EQ(mc.askMonthInfo(2024, 4), 0u);
    EXPECT_FALSE(mc.isBold(QDate(2024, 4, 1)));
    EXPECT_TRUE(mc.isBold(QDate(2024, 3, 1)));
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.messages()[0].kind, ui::MessageKind::Error);
    EXPECT_EQ(desktop.messages()[0].text, "Table 'tasks' doesn't exist");

    // Asked inside a running action (a handler that sets the calendar's page),
    // the failure is shown there and the action goes on.
    bool wentOn = false;
    panel.onClick = [&] {
        mc.askMonthInfo(2024, 4);
        wentOn = true;
    };
    panel.click();
    EXPECT_TRUE(wentOn);
    EXPECT_EQ(desktop.messages().size(), 2u);
}

TEST_F(MonthInfo, the_first_day_of_the_week_is_the_locales_until_set)
{
    EXPECT_EQ(mc.firstDayOfWeek(), std::nullopt);
    mc.setFirstDayOfWeek(Qt::Monday);
    EXPECT_EQ(mc.firstDayOfWeek(), Qt::Monday);
    mc.setFirstDayOfWeek(std::nullopt);
    EXPECT_EQ(mc.firstDayOfWeek(), std::nullopt);
}

} // namespace
} // namespace monthcalendar
