#pragma once

#include "print/pagerows.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

#include <array>
#include <vector>

namespace fleet {

/** What the re-print of a trip takes from the trip form, the login and the day. */
struct TripPrintValues
{
    QString company;      ///< the company's long name
    QString branch;       ///< the operator's branch
    QString today;        ///< today as the operator's short date
    QDate todayDate;      ///< today, for the indemnity's start
    QString vehicle;
    QString driver;
    QString startKm;
    QTime startTime;
    QString reason;
    QString deceased;
    QString mortuaryNr;
    QString memberNr;
    QString doneBy;       ///< the operator
    QStringList route;    ///< one printed line each
    std::array<QString, 9> passengers;
};

/** The trip authorisation's rows: Arial 14 for the company, 16 for the title, 10 below. */
std::vector<print::PageRow> TripAuthorisationRows(const TripPrintValues& v);

/**
 * The indemnity agreement's rows, empty when the first passenger box holds
 * 3 characters or fewer: the first passenger, the further ones of 4
 * characters or more in box order, the agreement's text, and a signature
 * block for each of them with the witness's below.
 */
std::vector<print::PageRow> IndemnityAgreementRows(const TripPrintValues& v);

} // namespace fleet
