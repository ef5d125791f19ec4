#pragma once

#include "shell/edition.h"
#include "ui/control.h"

#include <QStringList>

#include <array>
#include <optional>

namespace tombstones {

/** The temperature bar's colour: red above 4 and at -1 or below, green from 0 to 4, none in between. */
ui::Colour TemperatureBarColour(double celsius);

/**
 * The water chart's sites: "Korvash" to "Darro House" in every edition but
 * that of "C:\DORSQL6", then "Branch 1" and "Branch 2" in every edition but
 * that of "C:\RNL"; the second meters of "Korvash" and "Head Office"
 * ("Korvash 2", "Head Office 2") each after its site, where it is listed.
 */
QStringList MortuaryWaterSites(shell::Edition edition);

/** The site and meter column (`waterm` or `waterm2`) a water chart entry reads. */
struct WaterMeter
{
    QString site;
    QString column;
};
WaterMeter WaterMeterOf(const QString& entry);

/** The meter's reading of each of the eight days of a water window, first day first; 0 where there is none. */
using DailyReadings = std::array<qint64, 8>;
/** The consumption of each of the seven days after the first. */
using DailyConsumption = std::array<qint64, 7>;

/** An earlier reading for a window read only on its last day: the reading and the whole days before the day before the last. */
struct WaterLookBack
{
    qint64 reading = 0;
    qint64 days = 0;
};

/** Whether the first view looks further back: no reading on the first seven days, one on the last. */
bool WaterLookBackApplies(const DailyReadings& r);

/**
 * The daily consumption: each day's reading less the day before's. A day
 * between two read days that has no reading shares their difference
 * equally with the day after; any other difference that lacks a reading on
 * either side is 0, never a negative use or a leak that never was. With a
 * look-back (the first view, when it applies and found a reading) every
 * day gets the average use since that reading.
 */
DailyConsumption WaterConsumption(const DailyReadings& r, std::optional<WaterLookBack> lookBack);

} // namespace tombstones
