#pragma once

#include <QString>

#include <optional>

namespace data {

class Connection;

/** The single row of installation settings, `install`. */
struct InstallRow
{
    QString instId;     ///< `Inst_Id`: installation code
    QString canrecauth; ///< code that authorises a receipt on a policy that is not active
    int kmRate = 0;     ///< `Km_Rate`: whole-number rate per kilometre
    QString longName;   ///< `LongName`: company long name
    QString instNaam;   ///< `inst_naam`: company name
    QString instNaam2;  ///< `inst_naam2`: second name
    QString instTel;    ///< `inst_tel`
    QString instFax;    ///< `inst_fax`
};

/** Reads the `install` row (the first, should there be more); nothing when the table is empty. */
std::optional<InstallRow> ReadInstallRow(Connection& db);

} // namespace data
