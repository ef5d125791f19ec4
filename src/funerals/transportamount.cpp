/*
 * Prices the transport of a funeral from its leg distances by one of two tariffs, chosen by
 * edition. Distances are parsed to whole kilometres, fees are summed in cents as integers, and
 * only the result is turned into text. Two smaller rules beside it give a vehicle type's default
 * cost and compare an estimate with recorded kilometres.
 */
#include "funerals/transportamount.h"

#include "funerals/amounts.h"
#include "ui/wholenumber.h"

namespace funerals {

namespace {

// Harwick: the base fee of a pair of driven legs, and of all three pairs.
constexpr qint64 PairFee = 150000, AllPairsFee = 300000;
constexpr qint64 FreeKilometres = 100, LongLegRate = 350;
constexpr qint64 OddHourFee = 50000;
// Evening includes 17:00 itself; morning ends before 9:00, so a Saturday start at 8:59 pays and
// one at 9:00 does not.
constexpr int EveningFrom = 17, MorningUntil = 9;
// Numbered as QDate::dayOfWeek does, with Monday as 1. An unset start gives day 0 and so matches
// neither.
constexpr int Friday = 5, Saturday = 6;

// Tarvik: rates in cents a kilometre, and the distances they start from.
constexpr qint64 PolicyFreeKilometres = 300, SmallVehicleRate = 650;
constexpr qint64 ExecutiveFee = 1500, ExecutiveFreeKilometres = 200, ExecutiveRate = 750;
constexpr qint64 PackageFreeKilometres = 50, PackageRate = 900;

const QString kNothing = QStringLiteral("0");

/** A leg starting on a Friday evening or before nine on a Saturday. */
bool atOddHour(const QDateTime& start)
{
    const int day = start.date().dayOfWeek(), hour = start.time().hour();
    return (day == Friday && hour >= EveningFrom) || (day == Saturday && hour < MorningUntil);
}

QString harwick(const TransportInput& in)
{
    // All four estimates are parsed before any fee is worked out, so a refused one stops the whole
    // calculation.
    const qint64 toMortuary = ui::wholeNumber(in.toMortuary), toHome = ui::wholeNumber(in.mortuaryToHome),
                 toChurch = ui::wholeNumber(in.homeToChurch), toGrave = ui::wholeNumber(in.churchToGrave);
    // Two driven legs make one pair and three make three, so the count is 0, 1 or 3 and never 2.
    // The leg to the mortuary takes no part.
    const int pairs = int(toChurch >= 1 && toHome >= 1) + int(toGrave >= 1 && toChurch >= 1) +
                      int(toGrave >= 1 && toHome >= 1);
    qint64 cents = pairs == 3 ? AllPairsFee : pairs * PairFee;
    // The free distance applies to each leg separately: 120 and 90 km charge 20 km, 7000 cents,
    // although they total 210.
    for (qint64 km : {toMortuary, toHome, toChurch, toGrave})
        if (km > FreeKilometres)
            cents += (km - FreeKilometres) * LongLegRate;
    for (const auto& [estimate, start] : {std::pair{&in.mortuaryToHome, &in.mortuaryToHomeStart},
                                          {&in.homeToChurch, &in.homeToChurchStart},
                                          {&in.churchToGrave, &in.churchToGraveStart}})
        if (*estimate != kNothing && atOddHour(*start))
            cents += OddHourFee;
    return cents == 0 ? kNothing : showAmount(cents);
}

QString tarvik(const TransportInput& in)
{
    const qint64 toMortuary = ui::wholeNumber(in.toMortuary), toHome = ui::wholeNumber(in.mortuaryToHome),
                 toChurch = ui::wholeNumber(in.homeToChurch), toGrave = ui::wholeNumber(in.churchToGrave);
    const qint64 total = toMortuary + toHome + toChurch + toGrave;
    // Tested first, so a package ignores funeral and vehicle type: 60 km charges 10 km at 900
    // cents, R 90.
    if (in.package)
        return total <= PackageFreeKilometres ? kNothing : showAmount((total - PackageFreeKilometres) * PackageRate);

    const bool policy = in.funeralType == in.policyFuneral;
    const bool cash = in.funeralType == QLatin1String("Cash Funeral");
    const bool smallVehicle = in.vehicleType == QLatin1String("2 X 4");
    // Only the kilometres past the free distance are charged: 320 km gives 20 at 650 cents, R 130.
    if (policy && total > PolicyFreeKilometres && smallVehicle)
        return showAmount((total - PolicyFreeKilometres) * SmallVehicleRate);
    if (cash && total > 1 && smallVehicle)
        return showAmount(total * SmallVehicleRate);
    if (cash && total > 1 && in.vehicleType == QLatin1String("Executive"))
        return showAmount(total <= ExecutiveFreeKilometres
                              ? ExecutiveFee
                              : ExecutiveFee + (total - ExecutiveFreeKilometres) * ExecutiveRate);
    // Other funerals, shorter distances, and vehicle types without a rate.
    return kNothing;
}

} // namespace

std::optional<QString> transportAmount(const TransportInput& in)
{
    switch (in.edition) {
    case shell::Edition::Rnl:
        return harwick(in);
    case shell::Edition::Dorsql6:
        return tarvik(in);
    default:
        return std::nullopt;
    }
}

std::optional<QString> vehicleCostDefault(const QString& type)
{
    // These two types match in any letter case, while "Executive" below must match exactly.
    if (type.compare(QLatin1String("Own Vehicle"), Qt::CaseInsensitive) == 0 ||
        type.compare(QLatin1String("Hired"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("375");
    if (type == QLatin1String("Executive"))
        return QStringLiteral("1500");
    return std::nullopt;
}

std::optional<QString> homeDistanceWarning(qint64 estimate, qint64 recorded)
{
    // Integer division drops fractions of the margin. An estimate of 100 accepts 75 to 120
    // recorded kilometres, both ends included; with 0 recorded, any estimate above 0 is too big.
    if (estimate + estimate / 5 < recorded)
        return QStringLiteral("Mort to home too small !");
    if (estimate - estimate / 4 > recorded)
        return QStringLiteral("Mort to home too big !");
    return std::nullopt;
}

} // namespace funerals
