// The mortuary charts against the real server: the temperature bars and
// their colours, the water use worked out from the daily meter readings,
// the windows on the fake clock and the pickers both charts share.

#include "support/mainwindowfixture.h"
#include "tombstones/mortuarycharts.h"
#include "tombstones/mortuarylog.h"

#include <gtest/gtest.h>

namespace {

using tombstones::DailyConsumption;
using tombstones::DailyReadings;

// A Friday at 10:00. The expected windows count from it: the first temperature window starts four
// days earlier, on 11/03, and the water window seven days earlier, on 08/03.
const QDateTime MortChartNow(QDate(2024, 3, 15), QTime(10, 0, 0));

// Names make a failed comparison readable. A colour outside the three comes out as hex digits, so
// it still differs from the expected word.
QString mortChartColourName(ui::Colour c)
{
    return c == ui::colour::Green ? QStringLiteral("green")
           : c == ui::colour::Red ? QStringLiteral("red")
           : c == ui::colour::None ? QStringLiteral("none")
                                   : QString::number(c, 16);
}

/** The chart's bars, "label value colour" each. */
QStringList mortChartBars(const ui::Chart& chart)
{
    QStringList out;
    for (const ui::ChartBar& b : chart.bars())
        out << QStringLiteral("%1 %2 %3").arg(b.label).arg(b.value).arg(mortChartColourName(b.colour));
    return out;
}

/** The bars' values only. */
QList<double> mortChartValues(const ui::Chart& chart)
{
    QList<double> out;
    for (const ui::ChartBar& b : chart.bars())
        out << b.value;
    return out;
}

// Signs in at Head Office with the clock held at MortChartNow and opens the log with the
// temperature panel showing. The tests then fill morttemp themselves and draw by choosing a site.
class MortuaryCharts : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function only, so without this
        // check the sign-in would run on a database that failed to start.
        if (HasFatalFailure())
            return;
        // Set before the screen opens, so that the dates it takes from the clock agree with the
        // expected titles.
        desktop.fakeClock().set(MortChartNow);
        signIn(params(), QStringLiteral("Nomsa"), QStringLiteral("Head Office"));
        form.get<ui::Panel>("Login").hide();
        m.MortuaryTemp1Click();
        ASSERT_TRUE(m.Panel73.visible());
    }

    // The temperature goes in as text, which lets a test store a reading that is no number. The
    // meter columns are left out.
    void temp(const char* site, const QDateTime& when, const char* celsius)
    {
        insert("morttemp", {{"branch", site}, {"temptime", when}, {"temp", celsius}});
    }
    // Stores a row with meters but no temperature. The returned id lets a test move the row to
    // another time later.
    qint64 water(const char* site, const QDateTime& when, const char* waterm, const char* waterm2 = "")
    {
        return insert("morttemp", {{"branch", site}, {"temptime", when}, {"waterm", waterm}, {"waterm2", waterm2}});
    }
    /** A reading at 08:00 on the day this many days before today. */
    static QDateTime daysAgo(int days) { return QDateTime(MortChartNow.date().addDays(-days), QTime(8, 0)); }

    tombstones::MortuaryLogScreen& m = *form.MortTemp;
};

TEST(MortuaryTemperatureColours, red_above_four_green_to_zero_none_to_minus_one_then_red)
{
    // The bands meet at these edges: 4.0 and 0.0 are still green, while -1.0 is already red, so
    // only values strictly between -1 and 0 have no colour.
    const struct
    {
        double celsius;
        ui::Colour colour;
    } cases[] = {{4.0, ui::colour::Green}, {4.1, ui::colour::Red},   {0.0, ui::colour::Green},
                 {-0.5, ui::colour::None}, {-1.0, ui::colour::Red}, {-7.5, ui::colour::Red},
                 {25, ui::colour::Red}};
    for (const auto& c : cases)
        EXPECT_EQ(mortChartColourName(tombstones::TemperatureBarColour(c.celsius)), mortChartColourName(c.colour))
            << c.celsius;
}

TEST(MortuaryWaterConsumption, daily_use_from_eight_readings)
{
    const struct
    {
        const char* what;
        // Eight daily readings, oldest first, where 0 stands for a day without one.
        DailyReadings readings;
        // An earlier reading and the days since it, used when only the last day was read: (1140 -
        // 1000) / 14 gives 10 for each day, and (1100 - 1000) / 14 gives 7 with the rest dropped.
        std::optional<tombstones::WaterLookBack> lookBack;
        // Seven differences between neighbouring days. One gap is shared out: 1010, 0, 1030 gives
        // 10 and 10, and 1000, 0, 1005 gives 2 and 2. With two gaps in a row, a difference that
        // touches a 0 counts as 0, so no false leak or negative use appears.
        DailyConsumption use;
    } cases[] = {
        {"one missing day is split", {1000, 1010, 0, 1030, 1040, 1040, 1050, 1060}, {}, {10, 10, 10, 10, 0, 10, 10}},
        {"two missing days are not split, and show no use",
         {1000, 1010, 0, 0, 1040, 1050, 1060, 1070},
         {},
         {10, 0, 0, 0, 10, 10, 10}},
        {"a first day without a reading shows no leak", {0, 1010, 1020, 1030, 1040, 1050, 1060, 1070}, {},
         {0, 10, 10, 10, 10, 10, 10}},
        {"a last day without a reading shows no negative use", {1000, 1010, 1020, 1030, 1040, 1050, 1060, 0}, {},
         {10, 10, 10, 10, 10, 10, 0}},
        {"a split truncates toward zero", {1000, 0, 1005, 1005, 1005, 1005, 1005, 1005}, {}, {2, 2, 0, 0, 0, 0, 0}},
        {"a meter read only on the last day, looked back on", {0, 0, 0, 0, 0, 0, 0, 1140},
         tombstones::WaterLookBack{1000, 14}, {10, 10, 10, 10, 10, 10, 10}},
        {"the look-back truncates toward zero", {0, 0, 0, 0, 0, 0, 0, 1100}, tombstones::WaterLookBack{1000, 14},
         {7, 7, 7, 7, 7, 7, 7}},
        {"the same without a look-back shows no use", {0, 0, 0, 0, 0, 0, 0, 1140}, {}, {0, 0, 0, 0, 0, 0, 0}},
        {"a look-back does not apply where the week has readings", {1000, 0, 0, 0, 0, 0, 0, 1140},
         tombstones::WaterLookBack{900, 14}, {0, 0, 0, 0, 0, 0, 0}},
        {"no readings", {}, {}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tombstones::WaterConsumption(c.readings, c.lookBack), c.use) << c.what;
}

TEST(MortuaryWaterSites, the_second_meters_follow_their_sites)
{
    // The order matters as well as the names, because the lists are compared whole. A second meter
    // stands directly after its own site.
    const QStringList named = {"Korvash",  "Korvash 2",   "Dravell",       "Dravell House", "Brimhollow",
                               "Saltrey",  "Fenrock",     "Workshop",      "Head Office",   "Head Office 2",
                               "Quist House", "Darro House"};
    const QStringList numbered = {"Branch 1", "Branch 2"};
    EXPECT_EQ(tombstones::MortuaryWaterSites(shell::Edition::Dorsql6), numbered) << "no named sites there";
    EXPECT_EQ(tombstones::MortuaryWaterSites(shell::Edition::Rnl), named) << "no numbered branches there";
    EXPECT_EQ(tombstones::MortuaryWaterSites(shell::Edition::Default), named + numbered);
    // "Korvash 2" is an entry in the picker and no branch in the table: its readings are in the
    // rows of Korvash, in the other meter column.
    EXPECT_EQ(tombstones::WaterMeterOf("Korvash 2").site, "Korvash");
    EXPECT_EQ(tombstones::WaterMeterOf("Korvash 2").column, "waterm2");
    EXPECT_EQ(tombstones::WaterMeterOf("Head Office 2").site, "Head Office");
    EXPECT_EQ(tombstones::WaterMeterOf("Dravell").column, "waterm");
}

TEST_F(MortuaryCharts, temperature_bars_oldest_first_coloured_by_band)
{
    temp("Korvash", QDateTime(QDate(2024, 3, 10), QTime(23, 59)), "9"); // the day before the window
    // Midnight of the first day belongs to the window, while the reading one minute earlier does
    // not.
    temp("Korvash", QDateTime(QDate(2024, 3, 11), QTime(0, 0)), "4.0");
    // The rows go in out of time order, so the expected bars show sorting by temptime and not by
    // insertion.
    temp("Korvash", QDateTime(QDate(2024, 3, 13), QTime(8, 5)), "-0.5");
    temp("Korvash", QDateTime(QDate(2024, 3, 12), QTime(14, 30)), "4.1");
    temp("Korvash", QDateTime(QDate(2024, 3, 13), QTime(7, 0)), "0.0");
    temp("Korvash", QDateTime(QDate(2024, 3, 15), QTime(9, 15)), "-1.0"); // today, up to now
    temp("Saltrey", QDateTime(QDate(2024, 3, 14), QTime(9, 0)), "2");
    // This row lies inside the window and has the right site, so only its lack of a temperature
    // can keep it out of the chart.
    water("Korvash", QDateTime(QDate(2024, 3, 14), QTime(9, 0)), "5120"); // a meter read without a temperature
    m.ComboBox62.choose("Korvash");
    EXPECT_EQ(m.Chart1.title(), "Mortuary Temperature  11/03/2024 To 15/03/2024");
    // Labels carry no leading zeros: 08:05 on 13 March reads "2024/3/13 8:5".
    EXPECT_EQ(mortChartBars(m.Chart1), (QStringList{"2024/3/11 0:0 4 green", "2024/3/12 14:30 4.1 red",
                                             "2024/3/13 7:0 0 green", "2024/3/13 8:5 -0.5 none",
                                             "2024/3/15 9:15 -1 red"}));
    EXPECT_EQ(m.Chart1.leftAxisTitle(), "Date");
    EXPECT_TRUE(m.Chart1.backWallClear());
}

TEST_F(MortuaryCharts, temperature_windows_move_by_four_days_and_leave_out_the_last_days_readings)
{
    // Each value is unique, so the value lists below tell exactly which rows a window took in.
    temp("Fenrock", QDateTime(QDate(2024, 3, 7), QTime(0, 0)), "1");
    temp("Fenrock", QDateTime(QDate(2024, 3, 9), QTime(12, 0)), "2");
    temp("Fenrock", QDateTime(QDate(2024, 3, 11), QTime(0, 0)), "3"); // the start of day E: shown
    temp("Fenrock", QDateTime(QDate(2024, 3, 11), QTime(6, 0)), "5"); // during day E: not shown
    temp("Fenrock", QDateTime(QDate(2024, 3, 15), QTime(9, 0)), "6");
    m.ComboBox62.choose("Fenrock");
    // The first view runs up to the present moment, so it includes today's 09:00 reading. The
    // moved windows below end at the start of their last day instead.
    EXPECT_EQ(mortChartValues(m.Chart1), (QList<double>{3, 5, 6}));

    m.Button143.click();
    EXPECT_EQ(m.Chart1.title(), "Mortuary Temperature  07/03/2024 To 11/03/2024");
    // The window now ends at 11/03 00:00. The 3 taken at that moment is in, and the 5 taken six
    // hours later is out. The 3 therefore shows in both neighbouring windows.
    EXPECT_EQ(mortChartValues(m.Chart1), (QList<double>{1, 2, 3}));

    m.Button144.click();
    EXPECT_EQ(m.Chart1.title(), "Mortuary Temperature  11/03/2024 To 15/03/2024");
    EXPECT_EQ(mortChartValues(m.Chart1), (QList<double>{3, 5})) << "today's readings after its start are left out";
    m.Button144.click();
    EXPECT_EQ(m.Chart1.title(), "Mortuary Temperature  15/03/2024 To 19/03/2024");
    // Today's reading appears once 15/03 is the first day, since the whole of that day then lies
    // before the window's end.
    EXPECT_EQ(mortChartValues(m.Chart1), (QList<double>{6}));
    m.Button144.click();
    EXPECT_TRUE(m.Chart1.bars().isEmpty()) << "past today";

    // Goes back to the view ending now from wherever the window stands, so today's 6 returns
    // beside the 3 and the 5.
    m.Button145.click();
    EXPECT_EQ(m.Chart1.title(), "Mortuary Temperature  11/03/2024 To 15/03/2024");
    EXPECT_EQ(mortChartValues(m.Chart1), (QList<double>{3, 5, 6}));
}

TEST_F(MortuaryCharts, without_a_site_the_temperature_buttons_draw_nothing)
{
    m.ComboBox62.choose("Korvash");
    // The earlier choice draws once and sets a title and a window. Taking the site away afterwards
    // leaves both to compare against.
    m.ComboBox62.setItemIndex(-1);
    const QString title = m.Chart1.title();
    // The button changes the end date before the missing site stops the drawing, so both pickers
    // show 11/03 while the title stays.
    m.Button143.click();
    EXPECT_EQ(m.dt18.date(), QDate(2024, 3, 11)) << "\"<<\" still ends the window on its first day";
    EXPECT_EQ(m.DT17.date(), QDate(2024, 3, 11));
    // Neither of these two buttons moves the last day when no site is chosen.
    m.Button144.click();
    m.Button145.click();
    EXPECT_EQ(m.Chart1.title(), title);
    EXPECT_EQ(m.dt18.date(), QDate(2024, 3, 11));
}

TEST_F(MortuaryCharts, water_use_of_the_week_ending_today)
{
    // One reading a day from 8 to 15 March. The empty place is 10 March, whose neighbours 1010 and
    // 1030 are 20 apart, giving 10 for each of the two days.
    const char* readings[] = {"1000", "1010", nullptr, "1030", "1040", "1040", "1050", "1060"};
    for (int k = 0; k < 8; ++k)
        if (readings[k])
            water("Dravell", daysAgo(7 - k), readings[k]);
    water("Dravell", QDateTime(QDate(2024, 3, 9), QTime(0, 0, 30)), "9999"); // the day's first minute
    // Stored last but taken before 08:00. The day must still count as 1010: 1001 would make its
    // use 1, and 9999 would make it 8999.
    water("Dravell", QDateTime(QDate(2024, 3, 9), QTime(7, 0)), "1001");      // an earlier reading that day
    m.Button475.click();
    ASSERT_TRUE(m.Panel150.visible());
    m.ComboBox202.choose("Dravell");
    // The title starts on 08/03 but the first bar is 09/03, because the reading of the eighth only
    // serves as the start of the first difference.
    EXPECT_EQ(m.Chart2.title(), "Water Meter  08/03/2024 To 15/03/2024");
    EXPECT_EQ(mortChartBars(m.Chart2), (QStringList{"2024/3/9 10 green", "2024/3/10 10 green", "2024/3/11 10 green",
                                             "2024/3/12 10 green", "2024/3/13 0 green", "2024/3/14 10 green",
                                             "2024/3/15 10 green"}));

    m.Button472.click();
    EXPECT_EQ(m.Chart2.title(), "Water Meter  15/03/2024 To 22/03/2024");
    // The window has the reading 1060 on its first day and none after it. The missing days give 0
    // and not -1060.
    EXPECT_EQ(mortChartValues(m.Chart2), (QList<double>{0, 0, 0, 0, 0, 0, 0})) << "past today";
}

TEST_F(MortuaryCharts, a_meter_read_only_today_is_averaged_since_an_earlier_reading_in_the_first_view_only)
{
    // 14 whole days before the day before today, and 140 lower.
    const qint64 earlier = water("Saltrey", QDateTime(QDate(2024, 2, 29), QTime(0, 0)), "1000");
    // The only reading inside the week, which is the condition for looking back. The rise of 140
    // over 14 days is shown as 10 on each of the seven bars.
    const qint64 today = water("Saltrey", daysAgo(0), "1140");
    m.Button475.click();
    m.ComboBox202.choose("Saltrey");
    EXPECT_EQ(mortChartValues(m.Chart2), (QList<double>{10, 10, 10, 10, 10, 10, 10}));

    // One window earlier: read only on its last day, with no look-back.
    update("morttemp", earlier, {{"temptime", QDateTime(QDate(2024, 2, 22), QTime(0, 0))}});
    // Both rows move back by seven days, so their distance and difference stay the same. Only the
    // view differs from the first half, which makes it the cause of the zeros.
    update("morttemp", today, {{"temptime", daysAgo(7)}});
    m.Button471.click();
    EXPECT_EQ(m.Chart2.title(), "Water Meter  01/03/2024 To 08/03/2024");
    EXPECT_EQ(mortChartValues(m.Chart2), (QList<double>{0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(MortuaryCharts, the_second_meter_entries_read_waterm2_of_their_site)
{
    // The first meter rises by 100 a day and the second by 3, so the height of the bars tells
    // which column was read.
    for (int k = 0; k < 8; ++k)
        water("Korvash", daysAgo(7 - k), QByteArray::number(5000 + 100 * k).constData(),
              QByteArray::number(200 + 3 * k).constData());
    m.Button475.click();
    // Opening the water panel chooses no site, so nothing is drawn until an entry is picked.
    EXPECT_EQ(m.ComboBox202.text(), "");
    m.ComboBox202.choose("Korvash 2");
    EXPECT_EQ(mortChartValues(m.Chart2), (QList<double>{3, 3, 3, 3, 3, 3, 3}));
    m.ComboBox202.choose("Korvash");
    EXPECT_EQ(mortChartValues(m.Chart2), (QList<double>{100, 100, 100, 100, 100, 100, 100}));
}

TEST_F(MortuaryCharts, a_reading_that_is_no_number_ends_the_drawing_with_the_standard_error)
{
    temp("Brimhollow", daysAgo(3), "3");
    // Placed between two good readings to show where the drawing stops: the 3 before it keeps its
    // bar, and the 4 after it gets none.
    temp("Brimhollow", daysAgo(2), "warm");
    temp("Brimhollow", daysAgo(1), "4");
    m.ComboBox62.choose("Brimhollow");
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_EQ(mortChartValues(m.Chart1), (QList<double>{3})) << "the bars before it stay";

    water("Brimhollow", daysAgo(2).addSecs(3600), "12a");
    m.Button475.click();
    m.ComboBox202.choose("Brimhollow");
    // The error list is not emptied between the charts: one entry is from the temperature and one
    // from the meter.
    ASSERT_EQ(desktop.errors().size(), 2);
    EXPECT_TRUE(desktop.errors().last().contains("'12a' is not a valid integer value"))
        << desktop.errors().last().toStdString();
    // Unlike the temperature chart, nothing is drawn at all, even for the days before the bad
    // reading.
    EXPECT_TRUE(m.Chart2.bars().isEmpty());
}

// The charts share one pair of dates, so a button starts from whatever the other chart left there.
// The titles below follow from that and depend on the order of the clicks.
TEST_F(MortuaryCharts, both_charts_move_the_one_window_the_other_left)
{
    m.ComboBox62.choose("Korvash");
    m.Button475.click();
    m.ComboBox202.choose("Korvash");
    ASSERT_EQ(m.Chart2.title(), "Water Meter  08/03/2024 To 15/03/2024");
    // After a water drawing the first day has walked on to the day after the last.
    m.Button143.click();
    // The water drawing left the first day on 16/03. Button143 makes that the last day and goes
    // back four days, to 12/03.
    EXPECT_EQ(m.Chart1.title(), "Mortuary Temperature  12/03/2024 To 16/03/2024");

    m.Button471.click();
    // The last day 16/03 goes back seven days to 09/03, and the first day is set seven before
    // that.
    EXPECT_EQ(m.Chart2.title(), "Water Meter  02/03/2024 To 09/03/2024") << "from the temperature's last day";
    // Adds four days to each end: the walked-on first day 10/03 becomes 14/03, and the last day
    // 09/03 becomes 13/03.
    m.Button144.click();
    EXPECT_EQ(m.Chart1.title(), "Mortuary Temperature  14/03/2024 To 13/03/2024");
}

TEST_F(MortuaryCharts, graphs_water_and_close_open_and_shut_the_charts)
{
    // An answer with a light off brings up the incident number box, which gives the chart buttons
    // something to hide and empty.
    m.ComboBox156.choose("3 of the 4 lights are on");
    m.Edit561.type("IR7");
    // SetUp leaves the temperature panel open. It is shut first, so that its return can only come
    // from Button151.
    m.Button150.click();
    EXPECT_FALSE(m.Panel73.visible());
    m.Button151.click();
    EXPECT_TRUE(m.Panel73.visible());
    EXPECT_EQ(m.morttemp.children().back(), &m.Panel73);
    EXPECT_FALSE(m.Edit561.visible());
    EXPECT_FALSE(m.Label2018.visible());
    EXPECT_EQ(m.Edit561.text(), "");

    // Filled in again because opening the temperature chart emptied it. Opening the water chart
    // must clear the box too.
    m.ComboBox156.choose("3 of the 4 lights are on");
    m.Edit561.type("IR8");
    m.Button475.click();
    EXPECT_TRUE(m.Panel150.visible());
    EXPECT_EQ(m.morttemp.children().back(), &m.Panel150);
    // The twelve named entries and the two numbered branches of the default list.
    EXPECT_EQ(m.ComboBox202.count(), 14);
    EXPECT_FALSE(m.Edit561.visible());
    EXPECT_EQ(m.Edit561.text(), "");
    // Closes the water panel only, and the temperature panel that was open before it is still
    // there.
    m.Button474.click();
    EXPECT_FALSE(m.Panel150.visible());
    EXPECT_TRUE(m.Panel73.visible());
}

} // namespace
