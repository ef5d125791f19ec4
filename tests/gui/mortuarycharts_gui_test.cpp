// The mortuary charts as QtCharts draws them: each bar in its colour at its
// place in the plot area of an 800 x 400 image, and both chart panels over
// the log whole and apart; images and screenshots beside the test program.

#include "gui/chartmodule.h"
#include "layoutfaults.h"
#include "support/mainwindowfixture.h"
#include "tombstones/mortuarylog.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

using guitest::grabTo;
using guitest::layoutFaults;
using guitest::lines;

// Stores nine temperature and water-meter readings for one branch, draws the two charts made from
// them and checks the pixels, then checks how their panels lie in the window. The fixed time below
// is both the clock the screens see and the base that the readings' dates count back from, so the
// bar counts hold on whatever day the tests run. Bars are judged by sampling one pixel at the
// middle that renderChart reports for each, turned into a colour word and compared as a list in
// bar order.
const QDateTime MortChartGuiNow(QDate(2024, 3, 15), QTime(10, 0, 0));

/** What the image shows at a bar's middle: "green", "red" or "none" (the clear back wall). */
QString mortChartPixel(const QImage& image, const QPointF& at)
{
    // The fractional middle is rounded to the nearest pixel and the match is exact, so a shade
    // blended at a bar's edge counts as neither green nor red.
    const QColor c = image.pixelColor(at.toPoint());
    if (c == QColor(0, 128, 0))
        return QStringLiteral("green");
    if (c == QColor(255, 0, 0))
        return QStringLiteral("red");
    if (c == QColor(Qt::white))
        return QStringLiteral("none");
    // An unexpected colour comes back as its #rrggbb name, so a failed list comparison shows what
    // was drawn.
    return c.name();
}

QStringList mortChartPixels(const gui::ChartImage& drawn)
{
    QStringList out;
    for (const QPointF& at : drawn.barMiddles) {
        // A middle outside the plot area fails here but is still sampled, which keeps the list as
        // long as the bar list.
        EXPECT_TRUE(drawn.plotArea.contains(at)) << at.x() << "," << at.y();
        out << mortChartPixel(drawn.image, at);
    }
    return out;
}

void mortChartSaveBeside(const QImage& image, const QString& name)
{
    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/") + name + QStringLiteral(".png");
    EXPECT_TRUE(image.save(file)) << file.toStdString();
}

class MortuaryChartsGui : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the inserts would run on with no usable database.
        if (HasFatalFailure())
            return;
        desktop.fakeClock().set(MortChartGuiNow);
        signIn(params(), QStringLiteral("System Administrator"), QStringLiteral("Head Office"));
        form.get<ui::Panel>("Login").hide();
        // Three days before the temperature window, then one reading a day or two.
        const struct
        {
            int daysAgo, hour;
            const char *temp, *waterm;
        } readings[] = {{7, 8, "1", "990"},     {6, 8, "1", "994"},  {5, 8, "1", "996"},
                        {4, 8, "3.0", "1000"}, {4, 16, "6.5", "1012"}, {3, 9, "-0.5", "1020"},
                        {2, 8, "-3", "1031"},  {1, 8, "2", "1040"},    {0, 7, "4.0", "1050"}};
        for (const auto& r : readings)
            insert("morttemp", {{"branch", "Korvash"},
                                {"temptime", QDateTime(MortChartGuiNow.date().addDays(-r.daysAgo), QTime(r.hour, 0))},
                                {"temp", r.temp},
                                {"waterm", r.waterm}});
    }
};

TEST_F(MortuaryChartsGui, each_bar_shows_in_its_colour_at_its_place_in_the_plot_area)
{
    tombstones::MortuaryLogScreen& m = *form.MortTemp;
    m.MortuaryTemp1Click();
    m.ComboBox62.choose("Korvash");
    ASSERT_EQ(m.Chart1.bars().size(), 6);
    const gui::ChartImage temperatures = gui::renderChart(m.Chart1, QSize(800, 400));
    EXPECT_EQ(temperatures.image.size(), QSize(800, 400));
    mortChartSaveBeside(temperatures.image, QStringLiteral("mortuary-temperature-chart-800x400"));
    // The six bars are the readings from four days ago onwards, oldest first: 3.0 green, 6.5 red,
    // -0.5 with nothing at its middle, -3 red, 2 and 4.0 green.
    EXPECT_EQ(mortChartPixels(temperatures), (QStringList{"green", "red", "none", "red", "green", "green"}));
    // The bars stand in order from left to right.
    for (int i = 1; i < temperatures.barMiddles.size(); ++i)
        EXPECT_LT(temperatures.barMiddles[i - 1].x(), temperatures.barMiddles[i].x());

    m.Button475.click();
    m.ComboBox202.choose("Korvash");
    // Nine readings on eight different days, two of them four days ago, give seven bars here.
    ASSERT_EQ(m.Chart2.bars().size(), 7);
    const gui::ChartImage water = gui::renderChart(m.Chart2, QSize(800, 400));
    mortChartSaveBeside(water.image, QStringLiteral("mortuary-water-chart-800x400"));
    EXPECT_EQ(mortChartPixels(water), QStringList(7, QStringLiteral("green")));
}

TEST_F(MortuaryChartsGui, both_chart_panels_lie_whole_and_apart_over_the_log)
{
    gui::MainWindowHost host(form);
    host.show();
    tombstones::MortuaryLogScreen& m = *form.MortTemp;
    m.MortuaryTemp1Click();
    m.ComboBox62.choose("Korvash");
    grabTo(host, QStringLiteral("mortuary-temperature-chart"));
    EXPECT_EQ(lines(layoutFaults(host, m.Panel73)), "");

    // The test opens the second chart without closing the first itself, so the last check below
    // covers the log after both have been opened.
    m.Button475.click();
    m.ComboBox202.choose("Korvash");
    grabTo(host, QStringLiteral("mortuary-water-chart"));
    EXPECT_EQ(lines(layoutFaults(host, m.Panel150)), "");
    EXPECT_EQ(lines(layoutFaults(host, m.morttemp, {"Panel73", "Panel150"})), "");
}

} // namespace
