#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace data {
class Connection;
}
namespace platform {
class EditionSettings;
class Paths;
} // namespace platform

/**
 * The vehicle image tables: one table per vehicle, `vehimage` followed by
 * the vehicle's table number, each row one stored file. The register's
 * import, the images panel's upload, list and opening all name the table
 * through VehicleImageTable and store through StoreVehicleImage.
 */
namespace fleet {

/** "General", "Hire", ... "Tripsheet", "Vehicle-Info": the kinds of image, in list order. */
const QStringList& VehicleImageTypes();

/**
 * The edition setting `VehImageTables`: "registration:number" pairs,
 * comma-separated, for the vehicles whose registration gives no digits or
 * digits another's also gives. The registration is compared exactly.
 */
std::optional<QString> ListedImageTableNumber(const platform::EditionSettings& settings, const QString& registration);

/**
 * The one rule that names a vehicle's image table: `vehimage` and the
 * number listed in `VehImageTables`, else the registration's ASCII digits in
 * their order ("ND 123-456" gives vehimage123456), else the plain
 * `vehimage`. Returned backtick-quoted, ready to join into a statement. A
 * listed number that is not 1 to 18 digits, or a registration of more than
 * 18 digits, names no table: std::runtime_error, shown as the standard error
 * message, before anything is read or written.
 */
QString VehicleImageTable(const platform::EditionSettings& settings, const QString& registration);

/** Whether the operator is the one named by the edition setting `AdminUser` (exactly, letter case included). */
bool IsAdminUser(const platform::EditionSettings& settings, const QString& userName);

/** The stored file type of a file name: its last three characters ("scan.jpeg" gives "peg"). */
QString StoredImageType(const QString& fileName);

/**
 * The extension a stored type is written with when it is opened: the type
 * itself when it is only ASCII letters and digits, else none, so that no
 * stored type leads the working file out of its folder.
 */
QString WorkingFileType(const QString& storedType);

/** What one stored file is filed under. */
struct VehicleImageRow
{
    QString registration; ///< `vehreg`
    QString user;
    QString description;
    QString imagetype;
    QString itype;
};

/**
 * One file into the table, its bytes bound in the same insert as its row
 * (the server's time in `datemod`), so the file lands in its own row
 * whatever another workstation uploads meanwhile. Returns the row's key.
 */
qint64 StoreVehicleImage(data::Connection& db, const QString& table, const VehicleImageRow& row, const QByteArray& bytes);

/** One listed image, without its bytes. */
struct VehicleImage
{
    qint64 tranid = 0;
    QString registration;
    QString user;
    QString description;
    QDateTime datemod;
    QString itype;
};

/**
 * The table's images of the registration and the type; "All" for either
 * drops that filter. A table that does not exist lists nothing.
 */
QList<VehicleImage> ListVehicleImages(data::Connection& db, const QString& table, const QString& registration,
                                      const QString& type);

/** A stored file: its type and bytes. */
struct VehicleImageFile
{
    QString imagetype;
    QByteArray bytes;
};

/** The row of that key in the table; nullopt when there is none (or no such table). */
std::optional<VehicleImageFile> ReadVehicleImage(data::Connection& db, const QString& table, qint64 tranid);

/**
 * The files the import's "File Name :" finds, as Windows paths in name
 * order: a folder gives its files; a last part holding "*" or "?" is a
 * pattern over the files of the folder before it (letter case ignored); a
 * file gives itself. Nothing found: none.
 */
QStringList ImportFiles(const platform::Paths& paths, const QString& fileNameText);

} // namespace fleet
