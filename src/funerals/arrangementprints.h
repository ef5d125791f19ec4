#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace print {
class Canvas;
} // namespace print

namespace funerals {

/** One line of the confirmation or the quote: its place on the line grid, its text and its Arial. */
struct ArrangementPrintLine
{
    int line;
    QString text;
    double size;
    bool bold = false;
    bool italic = false;
    /** Device units below the line's own place. */
    int below = 0;

    friend bool operator==(const ArrangementPrintLine&, const ArrangementPrintLine&) = default;
};

/** Where both documents start their text, in device units from the left. */
inline constexpr int ArrangementPrintLeft = 30;

/**
 * Draws the lines in the printer's dots: text from x 30, line n at
 * n x `spacing` (plus its own `below`) from the top, in Arial.
 */
void DrawArrangementLines(print::Canvas& canvas, const std::vector<ArrangementPrintLine>& lines, int spacing);

/** What the confirmation of the arrangement says, as the wizard shows it; dates and times already written out. */
struct ConfirmationValues
{
    QString longName;  ///< the company's long name (`Label46`)
    QString company;   ///< the installation's name (`Label2693`)
    QString telephone; ///< the installation's telephone (`Label2694`)
    QString deceased;
    QString memberNo;
    QString upgradeCoffin; ///< page 3's upgrade coffin
    QString coffin;        ///< page 2's coffin
    QString vehicleType;
    /** A transport leg: its distance estimate, date and start time. */
    struct Leg
    {
        QString estimate, date, time;
    };
    /** Mortuary to home, home to church, church to grave. */
    std::array<Leg, 3> legs;
    QString loweringDevice, loweringDate, loweringTime;
    QString graveTentAmount;
    QString programmeType, programmeQuantity;
    QString flowers, tombstone, shroud, cross, blanket, coffinStand;
    QString upgradeFlowers, upgradeShroud;
    QString authNo;
};

/** Every line of the confirmation, in the order they print. */
std::vector<ArrangementPrintLine> ConfirmationLines(const ConfirmationValues& v);

/**
 * The quote's coffin size, by the first ticked of "OverSize", "Adult",
 * "14-21 Years", "6-13 Years" and "0-5 Years"; the age bands printed are not
 * the boxes' captions.
 */
QString QuoteCoffinSize(bool overSize, bool adult, bool years14to21, bool years6to13, bool years0to5);

/** What the quote says, as the wizard shows it; dates and times already written out. */
struct QuoteValues
{
    // First page.
    QString branch, company, authNo, plan, value;
    QString receivedDate, receivedTime, mortuaryNo;
    QString deceased, deceasedId, coffinSize, gender, cause, deathDate, deathAddress;
    QString reporter, reporterId, relation, reporterPhone;
    QString kmInFrom, kmInTo, kmInTotal, kmInCost;
    QString kmOutFrom, kmOutTo, kmOutTotal, kmOutCost;
    QString vehicleType, vehicleReg, vehicleCost;
    QString coffinAmount;
    QString nameOnCoffin, nameOnCoffinAmount;
    QString tentDate, tentAmount;
    QString publicAddressDate, publicAddressAmount;
    QString toiletDate, toiletAmount;
    QString mortuary, mortuaryOutDate, mortuaryOutTime, mortuaryAmount;
    QString mortuaryToHome, homeToChurch, churchToGrave;
    QString loweringDevice, loweringDate, loweringTime, loweringAmount;
    QString graveTent, graveTentAmount;
    // Second page.
    QString programmeType, programmeQuantity, programmeAmount;
    QString flowersAmount;
    QString tombstone, tombstoneAmount;
    QString shroud, shroudAmount;
    QString cross, crossAmount;
    QString bodyBag, bodyBagAmount;
    QString blanket, blanketAmount;
    QString admin, adminAmount;
    QString handling, handlingAmount;
    QString service, serviceAmount;
    QString afterHoursInDate, afterHoursInTime, afterHoursInAmount;
    QString afterHoursOutDate, afterHoursOutTime, afterHoursOutAmount;
    QString bodyPreparation, bodyPreparationAmount;
    QString grocery, groceryAmount;
    QString coffinStand, coffinStandAmount;
    QStringList comments;
    /** `Rec1Nr` to `Rec3Nr` of the first arrangement stored with the mortuary number. */
    std::array<QString, 3> receiptNos;
    QString invoiceNo, balance;
};

/** The quote's first page, in the order the lines print. */
std::vector<ArrangementPrintLine> QuoteFirstPageLines(const QuoteValues& v);
/** The quote's second page, in the order the lines print. */
std::vector<ArrangementPrintLine> QuoteSecondPageLines(const QuoteValues& v);

} // namespace funerals
