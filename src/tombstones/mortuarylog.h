#pragma once

#include "shell/edition.h"
#include "shell/toplevelpanels.h"
#include "ui/chart.h"
#include "ui/controls.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace shell {
class TForm1;
}

namespace data {
class Connection;
}

namespace tombstones {

/**
 * The sites the temperature chart offers, as the log's opener fills them: the edition of
 * "C:\DORSQL6" its ten sites ("Korvash" to "Darro House"), that of
 * "C:\RNL" its "Branch 1" and "Branch 2", every other edition all twelve,
 * so that the charts serve the default edition too.
 */
QStringList MortuaryChartSites(shell::Edition edition);

/** The two water meters of a reading (`waterm`, `waterm2`). */
struct WaterReadings
{
    QString waterm, waterm2;
    bool operator==(const WaterReadings&) const = default;
};

/**
 * The meters as "Save" stores them, cleaned of what operators type around
 * the digits: from each, the first "." twice, the first "," twice and the
 * first blank once; from the second meter then also the first of each of
 * "e", "m", "p", "[", "]", "E", "M", "P", "(" and ")". Anything else stays.
 */
WaterReadings CleanWaterReadings(WaterReadings typed);

/**
 * The meters of the site's latest `morttemp` row taken after the start of
 * the day seven days before today; nullopt when it has none.
 */
std::optional<WaterReadings> LatestWaterReadings(data::Connection& db, const QString& site, const QDate& today);

/**
 * The mortuary log `morttemp` ("Mortuary Temperature", Tasks > "Mortuary
 * Temp"): one reading of a site's cold-room temperature, surge-protector
 * lights and water meters, with the temperature chart panel `Panel73` and
 * the water chart panel `Panel150` over it. The opener prepares it for
 * branch operators (their own site, now) or for head office (any site, any
 * time, the charts first).
 */
class MortuaryLogScreen
{
public:
    explicit MortuaryLogScreen(shell::TForm1& form);

    shell::ScreenPanel morttemp;
    ui::Label MortTitle{morttemp, ""};
    ui::Label MortCaptions[6]{{morttemp, ""}, {morttemp, ""}, {morttemp, ""},
                              {morttemp, ""}, {morttemp, ""}, {morttemp, ""}};
    ui::DateTimePicker DT75{morttemp, "DT75"};   ///< "Date :"
    ui::DateTimePicker Dt76{morttemp, "Dt76"};   ///< "Time :"
    ui::ComboBox ComboBox63{morttemp, "ComboBox63"}; ///< "Branch"
    ui::Edit Edit328{morttemp, "Edit328"};       ///< "Mortuary Temperature :"
    ui::ComboBox ComboBox156{morttemp, "ComboBox156"}; ///< the surge-protector lights
    ui::Label Label2018{morttemp, "Label2018"};  ///< "You must have an ir number :"
    ui::Edit Edit561{morttemp, "Edit561"};       ///< the incident report number
    ui::Edit Edit637{morttemp, "Edit637"};       ///< "Water meter reading"
    ui::Edit Edit648{morttemp, "Edit648"};       ///< the second water meter
    ui::Label Label2284{morttemp, "Label2284"};  ///< the last reading of the first meter
    ui::Label Label2285{morttemp, "Label2285"};  ///< the last reading of the second meter
    ui::Label Label1671{morttemp, "Label1671"};  ///< the result of the last save
    ui::DateTimePicker DT17{morttemp, "DT17"}; ///< the charts' first day, hidden
    ui::DateTimePicker dt18{morttemp, "dt18"}; ///< the charts' last day, hidden
    ui::Button Button141{morttemp, "Button141"}; ///< "Save"
    ui::Button Button142{morttemp, "Button142"}; ///< "Close"
    ui::Button Button151{morttemp, "Button151"}; ///< "Graphs"
    ui::Button Button475{morttemp, "Button475"}; ///< "Water"

    /** The temperature chart panel. */
    ui::Panel Panel73{morttemp, "Panel73"};
    ui::Label SiteCaption{Panel73, ""};
    ui::ComboBox ComboBox62{Panel73, "ComboBox62"}; ///< "Select Branch"
    ui::Button Button143{Panel73, "Button143"};     ///< "<<"
    ui::Button Button144{Panel73, "Button144"};     ///< ">>"
    ui::Button Button145{Panel73, "Button145"};     ///< "="
    ui::Chart Chart1{Panel73, "Chart1"};            ///< the temperature readings (series `Series1`)
    ui::Button Button150{Panel73, "Button150"};     ///< "Close"
    /** The water chart panel. */
    ui::Panel Panel150{morttemp, "Panel150"};
    ui::Label WaterSiteCaption{Panel150, ""};
    ui::ComboBox ComboBox202{Panel150, "ComboBox202"}; ///< "Select Branch"
    ui::Button Button471{Panel150, "Button471"};       ///< "<<"
    ui::Button Button472{Panel150, "Button472"};       ///< ">>"
    ui::Button Button473{Panel150, "Button473"};       ///< "="
    ui::Chart Chart2{Panel150, "Chart2"};              ///< the daily water use (series `BarSeries1`)
    ui::Button Button474{Panel150, "Button474"};       ///< "Close"

    /** Tasks > "Mortuary Temp": the log prepared by branch class and edition, and the audit row. */
    void MortuaryTemp1Click();
    /** "Save": checks and stores one reading, or refuses it with an audit row. */
    void Button141Click();
    /** "Close": hides the log. */
    void Button142Click();
    /** The branch box changed: the site's last water readings. */
    void ComboBox63Change();
    /** The lights answer changed: the incident report number shown unless all four are on. */
    void ComboBox156Change();
    /** The last water readings of the site in the branch box into `Label2284` and `Label2285`. */
    void showLastWaterReadings();

    // The charts (mortuarycharts.cpp).
    /** "Graphs": the temperature chart in front; the incident report number hidden and cleared. */
    void Button151Click();
    /** "Water": the water chart in front with its site list refilled; the incident report number hidden and cleared. */
    void Button475Click();
    /** A site chosen, or "=": the temperature readings from four days ago up to now. */
    void combobox62Change();
    /** "<<": the temperature window four days back. */
    void Button143Click();
    /** ">>": the temperature window four days on. */
    void Button144Click();
    /** "Close" on the temperature chart. */
    void Button150Click();
    /** A site chosen, or "=": the water use of the week ending today. */
    void ComboBox202Change();
    /** "<<": the water window seven days back. */
    void Button471Click();
    /** ">>": the water window seven days on. */
    void Button472Click();
    /** "Close" on the water chart. */
    void Button474Click();

private:
    void showSaveResult(bool saved);
    void insertReading(bool serverTime);
    void ensureConnection();
    void setUpCharts();
    void drawTemperatures(bool firstView);
    void drawWater(bool firstView);

    shell::TForm1& m_form;
};

} // namespace tombstones
