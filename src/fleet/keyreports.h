#pragma once

#include <QDate>
#include <QString>

namespace shell {
struct FormatSettings;
}
namespace data {
class ResultFile;
class Connection;
}

/**
 * The three key reports of the register, each written whole into a result
 * file: fields joined by "," as they stand (no quoting), dates
 * "dd/mm/yyyy", a line holding one blank before each block. A key counts as
 * held ("Y") while its return's operator has fewer than five characters.
 */
namespace fleet {

/** "Key Nr , Description , Date Rec, Branch , Have Key": every user by branch then name, with every key given. */
void WriteKeyPeopleReport(data::Connection& db, data::ResultFile& file, const shell::FormatSettings& format);

/** "User , Date Rec, Branch , Have Key": every key (or the one of this number) with every holder it had. */
void WriteKeyKeysReport(data::Connection& db, data::ResultFile& file, const shell::FormatSettings& format,
                        const QString& onlyNumber = QString());

/**
 * "Key Inventory , " and the day as year/month/day; for every finding of
 * the day (after 00:01 and before 23:59) its holder, the keys the holder
 * holds now and the keys the finding names.
 */
void WriteKeyInventoryReport(data::Connection& db, data::ResultFile& file, const QDate& day);

/** A report's file name: the prefix, the hour, minute and second joined by "-" without leading zeros, ".csv". */
QString KeyReportName(const QString& prefix, const QTime& at);

} // namespace fleet
