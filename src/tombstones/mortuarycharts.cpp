// The mortuary charts over the log: the cold-room temperatures of a site
// over a few days and its daily water use over a week, both read from
// `morttemp`, their windows kept in the hidden pickers `DT17` and `dt18`.

#include "tombstones/mortuarycharts.h"

#include "data/data.h"
#include "funerals/statementdates.h"
#include "shell/tform1.h"
#include "tombstones/mortuarylog.h"
#include "ui/desktop.h"
#include "ui/layout.h"

namespace tombstones {

namespace {

// The two window lengths are the distance from first day to last, so a water window covers eight
// calendar days: seven uses need the reading before the first of them. The look-back is counted
// from the window's last day as well, not from its first.
constexpr int MortChartTemperatureDays = 4, MortChartWaterDays = 7, MortChartLookBackDays = 20;

QString mortChartDay(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// Midnight at the start of the day. It is both the value a picker holds and the bound the queries
// compare `temptime` with.
QDateTime mortChartStartOf(const QDate& d)
{
    return QDateTime(d, QTime(0, 0));
}

/** A window picker holds a day. */
void mortChartSetDay(ui::DateTimePicker& picker, const QDate& d)
{
    picker.setDateTime(mortChartStartOf(d));
}

} // namespace

// The tests run from warm to cold and each relies on the one before it having failed. So 4.1 is
// red, 4 and 0 are green, -0.5 has no colour, and -1 falls through to the last line and is red.
ui::Colour TemperatureBarColour(double celsius)
{
    if (celsius > 4)
        return ui::colour::Red;
    if (celsius >= 0)
        return ui::colour::Green;
    if (celsius > -1)
        return ui::colour::None;
    return ui::colour::Red;
}

QStringList MortuaryWaterSites(shell::Edition edition)
{
    // "Water" builds its list by its own edition rule, not the opener's: the
    // named sites everywhere but in "C:\DORSQL6", "Branch 1" and "Branch 2"
    // everywhere but in "C:\RNL".
    QStringList sites;
    // The default edition is asked for because its list holds both groups of sites; the filter
    // below then drops the group this edition does not show. With Dorsql6 only "Branch 1" and
    // "Branch 2" remain, with Rnl only the named sites.
    for (const QString& site : MortuaryChartSites(shell::Edition::Default)) {
        const bool numberedBranch = site.startsWith(QLatin1String("Branch "));
        if (numberedBranch ? edition == shell::Edition::Rnl : edition == shell::Edition::Dorsql6)
            continue;
        sites << site;
        // The suffix is not part of a stored branch name: WaterMeterOf() knows these two entries
        // and takes it off again. A further site with a second meter has to be added in both
        // places.
        if (site == QLatin1String("Korvash") || site == QLatin1String("Head Office"))
            sites << site + QStringLiteral(" 2");
    }
    return sites;
}

// The two entries are compared whole rather than by their ending, because "Branch 2" also ends in
// " 2" and is a site of its own. The column returned is pasted into the SQL text by drawWater(),
// so it must stay one of these two fixed names.
WaterMeter WaterMeterOf(const QString& entry)
{
    if (entry == QLatin1String("Korvash 2") || entry == QLatin1String("Head Office 2"))
        return {entry.chopped(2), QStringLiteral("waterm2")};
    return {entry, QStringLiteral("waterm")};
}

// Index 7 is the window's last day. A 0 stands for a day without a reading here and in
// WaterConsumption(), so a meter that really stood at 0 counts as unread.
bool WaterLookBackApplies(const DailyReadings& r)
{
    for (int i = 0; i < 7; ++i)
        if (r[i] != 0)
            return false;
    return r[7] != 0;
}

// Works on meter positions, oldest first: entry i of the result is the use between day i and day i
// + 1, in whole units.
DailyConsumption WaterConsumption(const DailyReadings& r, std::optional<WaterLookBack> lookBack)
{
    DailyConsumption d{};
    // The check on the days keeps the division from a zero divisor. With 1000 read 10 days back
    // and 1100 on the last day, all seven entries become (1100 - 1000) / 10 = 10.
    if (lookBack && lookBack->days > 0 && WaterLookBackApplies(r)) {
        d.fill((r[7] - lookBack->reading) / lookBack->days);
        return d;
    }
    // Both readings must exist, otherwise a meter at 5000 after an unread day would show as a use
    // of 5000.
    for (int i = 0; i < 7; ++i)
        d[i] = r[i] != 0 && r[i + 1] != 0 ? r[i + 1] - r[i] : 0;
    // Fills a single unread day. Readings 110, 0, 130 gave 0 and 0 above and now give (130 - 110)
    // / 2 = 10 for both; an odd difference loses its remainder, 15 giving 7 and 7. Two unread days
    // in a row stay 0, since each lacks a read neighbour. The index stops at 6 because the day
    // after it is read too.
    for (int i = 1; i <= 6; ++i)
        if (r[i] == 0 && r[i - 1] != 0 && r[i + 1] != 0)
            d[i - 1] = d[i] = (r[i + 1] - r[i - 1]) / 2;
    return d;
}

// Must run after the constructor has placed Label1671 and both chart panels, because all positions
// here are measured from them. Panel150 is not measured: it has the same bounds as Panel73.
void MortuaryLogScreen::setUpCharts()
{
    DT17.setMode(ui::DateTimePicker::Mode::Date);
    dt18.setMode(ui::DateTimePicker::Mode::Date);
    const int pickersTop = Label1671.top();
    DT17.setBounds(Label1671.left() + Label1671.width() + 12, pickersTop, 110, ui::layout::RowHeight);
    dt18.setBounds(DT17.left() + DT17.width() + 8, pickersTop, 110, ui::layout::RowHeight);
    // The pickers only carry the window from one click to the next. Both charts use the same pair,
    // so drawing one chart moves the window the other would step from.
    DT17.hide();
    dt18.hide();

    const int width = Panel73.width(), height = Panel73.height();
    const int buttonTop = height - ui::layout::ButtonHeight - 10;
    // Holds references to the controls of one chart, so that one loop lays out both panels alike.
    struct ChartPanel
    {
        ui::Label& caption;
        ui::ComboBox& sites;
        ui::Button &back, &on, &now, &close;
        ui::Chart& chart;
    };
    for (const ChartPanel& p : {ChartPanel{SiteCaption, ComboBox62, Button143, Button144, Button145, Button150, Chart1},
                                ChartPanel{WaterSiteCaption, ComboBox202, Button471, Button472, Button473, Button474,
                                           Chart2}}) {
        p.caption.setCaption(QStringLiteral("Select Branch"));
        p.caption.setBounds(16, 15, 100, ui::layout::RowHeight - 3);
        p.sites.setStyle(ui::ComboBox::Style::DropDownList);
        p.sites.setBounds(120, 12, 200, ui::layout::RowHeight);
        int left = 336;
        // The three buttons start at 336, 382 and 428: 40 wide with a gap of 6.
        for (auto [button, caption] : {std::pair{&p.back, "<<"}, std::pair{&p.on, ">>"}, std::pair{&p.now, "="}}) {
            button->setCaption(QString::fromLatin1(caption));
            button->setBounds(left, 10, 40, ui::layout::ButtonHeight);
            left += 46;
        }
        p.chart.setBounds(8, 44, width - 16, buttonTop - 44 - 8);
        p.chart.setLeftAxisTitle(QStringLiteral("Date"));
        p.chart.setBackWallClear(true);
        p.close.setCaption(QStringLiteral("Close"));
        p.close.setBounds(width - 106, buttonTop, 96, ui::layout::ButtonHeight);
    }
    Button151.onClick = [this] { Button151Click(); };
    Button475.onClick = [this] { Button475Click(); };
    ComboBox62.onChange = [this] { combobox62Change(); };
    // "=" runs the same handler as choosing a site, which puts the window back to the days ending
    // today.
    Button145.onClick = [this] { combobox62Change(); };
    Button143.onClick = [this] { Button143Click(); };
    Button144.onClick = [this] { Button144Click(); };
    Button150.onClick = [this] { Button150Click(); };
    ComboBox202.onChange = [this] { ComboBox202Change(); };
    Button473.onClick = [this] { ComboBox202Change(); };
    Button471.onClick = [this] { Button471Click(); };
    Button472.onClick = [this] { Button472Click(); };
    Button474.onClick = [this] { Button474Click(); };
}

void MortuaryLogScreen::Button151Click()
{
    m_form.login.Nowlogged = 0;
    Panel73.show();
    Panel73.bringToFront();
    Label2018.hide();
    Edit561.hide();
    Edit561.setText(QString());
}

void MortuaryLogScreen::Button475Click()
{
    m_form.login.Nowlogged = 0;
    Panel150.show();
    Panel150.bringToFront();
    // The water list is refilled at each opening; the temperature list is filled by
    // MortuaryTemp1Click() instead. Emptying the text leaves the user to choose a site before
    // anything is drawn.
    ComboBox202.setItems(MortuaryWaterSites(m_form.edition));
    ComboBox202.setText(QString());
    Label2018.hide();
    Edit561.hide();
    Edit561.setText(QString());
}

void MortuaryLogScreen::Button150Click()
{
    m_form.login.Nowlogged = 0;
    Panel73.hide();
}

void MortuaryLogScreen::Button474Click()
{
    m_form.login.Nowlogged = 0;
    Panel150.hide();
}

void MortuaryLogScreen::combobox62Change()
{
    m_form.login.Nowlogged = 0;
    if (ComboBox62.itemIndex() < 0)
        return;
    const QDate today = m_form.desktop().clock().now().date();
    // On the 20th the window runs from the 16th to the 20th. Passing true leaves the query without
    // an upper bound, so that today's readings appear too.
    mortChartSetDay(dt18, today);
    mortChartSetDay(DT17, today.addDays(-MortChartTemperatureDays));
    drawTemperatures(true);
}

void MortuaryLogScreen::Button143Click()
{
    m_form.login.Nowlogged = 0;
    // The old first day becomes the new last day, so it must be copied before DT17 moves: 16th to
    // 20th becomes 12th to 16th.
    mortChartSetDay(dt18, DT17.date());
    if (ComboBox62.itemIndex() < 0)
        return;
    mortChartSetDay(DT17, dt18.date().addDays(-MortChartTemperatureDays));
    drawTemperatures(false);
}

void MortuaryLogScreen::Button144Click()
{
    m_form.login.Nowlogged = 0;
    if (ComboBox62.itemIndex() < 0)
        return;
    // Both ends move by the window's length, so 12th to 16th becomes 16th to 20th and neighbouring
    // windows meet at one midnight.
    mortChartSetDay(dt18, dt18.date().addDays(MortChartTemperatureDays));
    mortChartSetDay(DT17, DT17.date().addDays(MortChartTemperatureDays));
    drawTemperatures(false);
}

void MortuaryLogScreen::drawTemperatures(bool firstView)
{
    const QDate first = DT17.date(), last = dt18.date();
    Chart1.setTitle(QStringLiteral("Mortuary Temperature  ") + mortChartDay(first) + QStringLiteral(" To ")
                    + mortChartDay(last));
    Chart1.clearBars();
    // The first view runs up to now; a moved window stops at the start of its last day. A water
    // reading stored without a temperature is no reading of the cold room: it gives no bar.
    data::Query q(m_form.db(), QStringLiteral("SELECT `temp`, temptime FROM morttemp WHERE branch = :branch "
                                              "AND `temp` <> '' AND temptime >= :first%1 ORDER BY temptime")
                                   .arg(firstView ? QString() : QStringLiteral(" AND temptime <= :last")));
    q.bind("branch", ComboBox62.text()).bind("first", mortChartStartOf(first));
    // `:last` is in the SQL only for a moved window, so it is bound under the same condition that
    // put it there.
    if (!firstView)
        q.bind("last", mortChartStartOf(last));
    for (q.open(); !q.eof(); q.next()) {
        // `temp` is stored as the text typed on the entry form and becomes a number only here, for
        // both the bar's height and its colour.
        const double celsius = q.field("temp").asDouble();
        Chart1.addBar(celsius, funerals::statementMoment(q.field("temptime").asDateTime()),
                      TemperatureBarColour(celsius));
    }
}

void MortuaryLogScreen::ComboBox202Change()
{
    m_form.login.Nowlogged = 0;
    if (ComboBox202.itemIndex() < 0)
        return;
    const QDate today = m_form.desktop().clock().now().date();
    mortChartSetDay(dt18, today);
    // On the 20th this gives the 13th to the 20th, eight days to read and seven bars. Only this
    // handler asks for a first view, and so only it can lead to a look-back.
    mortChartSetDay(DT17, today.addDays(-MortChartWaterDays));
    drawWater(true);
}

void MortuaryLogScreen::Button471Click()
{
    m_form.login.Nowlogged = 0;
    if (ComboBox202.itemIndex() < 0)
        return;
    // Steps from dt18 and derives DT17 from it, because drawWater() leaves DT17 on the day after
    // the window rather than on its first day.
    mortChartSetDay(dt18, dt18.date().addDays(-MortChartWaterDays));
    mortChartSetDay(DT17, dt18.date().addDays(-MortChartWaterDays));
    drawWater(false);
}

void MortuaryLogScreen::Button472Click()
{
    m_form.login.Nowlogged = 0;
    if (ComboBox202.itemIndex() < 0)
        return;
    // As with the step back, the new first day comes from the last day, never from DT17 itself.
    mortChartSetDay(dt18, dt18.date().addDays(MortChartWaterDays));
    mortChartSetDay(DT17, dt18.date().addDays(-MortChartWaterDays));
    drawWater(false);
}

void MortuaryLogScreen::drawWater(bool firstView)
{
    // The first day must be copied before the loop below, which moves DT17 one day on with each
    // reading.
    const QDate first = DT17.date(), last = dt18.date();
    Chart2.setTitle(QStringLiteral("Water Meter  ") + mortChartDay(first) + QStringLiteral(" To ")
                    + mortChartDay(last));
    Chart2.clearBars();
    const WaterMeter meter = WaterMeterOf(ComboBox202.text());

    // Each day's latest reading; a day starts from nothing, never from the day before's.
    DailyReadings readings{};
    // One query serves all eight days: the column is fixed in its text, and the loop binds a new
    // day and opens it again.
    data::Query day(m_form.db(), QStringLiteral("SELECT `%1` FROM morttemp WHERE branch = :branch "
                                                "AND temptime > :from AND temptime < :to "
                                                "ORDER BY temptime DESC LIMIT 1")
                                     .arg(meter.column));
    for (int k = 0; k < 8; ++k) {
        const QDate d = first.addDays(k);
        day.bind("branch", meter.site)
            .bind("from", QDateTime(d, QTime(0, 1)))
            .bind("to", QDateTime(d, QTime(23, 59)))
            .open();
        // A day without a row is stored as 0, the mark for "no reading" that the consumption rules
        // test for.
        readings[k] = day.eof() ? 0 : day.field(0).asInt64();
        // The first-day picker walks the days, as the shared window has always shown.
        mortChartSetDay(DT17, d.addDays(1));
    }

    std::optional<WaterLookBack> lookBack;
    // Without this, a site read today for the first time in over a week would show seven zero
    // bars.
    if (firstView && WaterLookBackApplies(readings)) {
        data::Query q(m_form.db(), QStringLiteral("SELECT `%1`, temptime FROM morttemp WHERE branch = :branch "
                                                  "AND temptime > :from AND temptime < :to "
                                                  "ORDER BY temptime DESC LIMIT 1")
                                       .arg(meter.column));
        // Takes the newest reading older than the window's first day. With a last day of the 30th
        // that is after the 10th and before the 23rd, both at midnight.
        q.bind("branch", meter.site)
            .bind("from", mortChartStartOf(last.addDays(-MortChartLookBackDays)))
            .bind("to", mortChartStartOf(last.addDays(-MortChartWaterDays)))
            .open();
        if (!q.eof()) {
            // Counts whole days up to the start of the day before the last. For a last day of the
            // 30th, a reading on the 15th at 08:00 lies 13 days and 16 hours before the 29th,
            // which gives 13.
            const qint64 seconds = q.field("temptime").asDateTime().secsTo(mortChartStartOf(last.addDays(-1)));
            lookBack = WaterLookBack{q.field(0).asInt64(), seconds / 86400};
        }
    }
    // Without a look-back, on a moved window or when nothing older was found, a window read only
    // on its last day comes out as seven zeros.
    const DailyConsumption use = WaterConsumption(readings, lookBack);
    // The first day only supplies the starting position and gets no bar; the use between day k - 1
    // and day k is drawn at day k.
    for (int k = 1; k <= 7; ++k)
        Chart2.addBar(double(use[k - 1]), funerals::statementDate(first.addDays(k)), ui::colour::Green);
}

} // namespace tombstones
