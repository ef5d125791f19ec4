/*
 * Finds the table that holds a vehicle's images, stores, lists and reads the files in it, and
 * expands the import's file name into a list of files. A registration is first turned into a
 * quoted table name, from the edition settings or from its own digits, and that name is then
 * passed to the storing, listing and reading functions, which join it into their SQL as it stands.
 * Nothing is kept between calls; connection, settings and paths come from the caller. Listing and
 * reading treat a missing table as one without images, while storing lets that error through.
 */
#include "fleet/vehicleimages.h"

#include "data/data.h"
#include "platform/editionsettings.h"
#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <stdexcept>

namespace fleet {

namespace {

// The server's "table does not exist".
constexpr unsigned NoSuchTable = 1146;
// Longer numbers could not be told apart from one another by the server's own limits on names.
constexpr int MaxTableDigits = 18;

// Compares with '0' to '9' directly because QChar::isDigit also accepts the digits of other
// scripts, which must not get into a table name.
bool isTableNumber(const QString& text)
{
    if (text.isEmpty() || text.size() > MaxTableDigits)
        return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Does no checking or escaping of its own; both callers pass 1 to 18 ASCII digits.
QString quotedImageTable(const QString& number) { return QStringLiteral("`vehimage%1`").arg(number); }

} // namespace

const QStringList& VehicleImageTypes()
{
    // Built at the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const QStringList types = {
        QStringLiteral("General"),  QStringLiteral("Hire"),    QStringLiteral("Inspection"),
        QStringLiteral("Licence-Disk"), QStringLiteral("Log-Book"), QStringLiteral("Netstar"),
        QStringLiteral("Reports"),  QStringLiteral("Service-History"), QStringLiteral("Tripsheet"),
        QStringLiteral("Vehicle-Info"),
    };
    return types;
}

std::optional<QString> ListedImageTableNumber(const platform::EditionSettings& settings, const QString& registration)
{
    for (const QString& pair : settings.list(platform::EditionKey::VehImageTables)) {
        // Split at the last colon, so a registration may itself contain one. Entries without a
        // colon are passed over, and the first matching pair wins.
        const qsizetype colon = pair.lastIndexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        // A pair with nothing after its colon returns an empty text, not nullopt;
        // VehicleImageTable then refuses it and does not fall back on the registration's digits.
        if (pair.left(colon).trimmed() == registration)
            return pair.mid(colon + 1).trimmed();
    }
    return std::nullopt;
}

QString VehicleImageTable(const platform::EditionSettings& settings, const QString& registration)
{
    // The listed number comes first because it is what separates vehicles with equal digits: "ND
    // 123" and "CA 123" would otherwise both give vehimage123.
    if (const std::optional<QString> listed = ListedImageTableNumber(settings, registration)) {
        if (!isTableNumber(*listed))
            throw std::runtime_error(
                QStringLiteral("The image table number \"%1\" of \"%2\" in VehImageTables is not a number of 1 to %3 digits.")
                    .arg(*listed, registration)
                    .arg(MaxTableDigits)
                    .toStdString());
        return quotedImageTable(*listed);
    }
    // Collected as text, so leading zeros survive: "CA 012-34" gives 01234, a different table from
    // 1234.
    QString digits;
    for (QChar c : registration)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    if (digits.isEmpty())
        return QStringLiteral("`vehimage`");
    if (digits.size() > MaxTableDigits)
        throw std::runtime_error(
            QStringLiteral("The registration \"%1\" has more than %2 digits: it names no image table.")
                .arg(registration)
                .arg(MaxTableDigits)
                .toStdString());
    return quotedImageTable(digits);
}

bool IsAdminUser(const platform::EditionSettings& settings, const QString& userName)
{
    const QString admin = settings.value(platform::EditionKey::AdminUser);
    // With the setting left empty nobody is the administrator, not even an operator whose name is
    // empty.
    return !admin.isEmpty() && admin == userName;
}

// A name of fewer than three characters comes back whole, and a short extension brings its dot
// along: "scan.ps" gives ".ps", for which WorkingFileType returns no extension.
QString StoredImageType(const QString& fileName) { return fileName.right(3); }

QString WorkingFileType(const QString& storedType)
{
    // The test for 127 is needed beside isLetterOrNumber, which also accepts letters beyond ASCII.
    // One unfit character drops the whole type; an empty type stays empty.
    for (QChar c : storedType)
        if (c.unicode() > 127 || !c.isLetterOrNumber())
            return QString();
    return storedType;
}

qint64 StoreVehicleImage(data::Connection& db, const QString& table, const VehicleImageRow& row, const QByteArray& bytes)
{
    // A table name can't be bound as a parameter, so it is joined in and has to come from
    // VehicleImageTable; the row's values are all bound.
    data::Query q(db, QStringLiteral("INSERT INTO %1 (vehreg, `user`, description, datemod, imagetype, itype, image1) "
                                     "VALUES (:reg, :user, :description, CURRENT_TIMESTAMP, :imagetype, :itype, :bytes)")
                          .arg(table));
    q.bind("reg", row.registration)
        .bind("user", row.user)
        .bind("description", row.description)
        .bind("imagetype", row.imagetype)
        .bind("itype", row.itype)
        .bind("bytes", bytes);
    q.execSql();
    return q.lastInsertId();
}

QList<VehicleImage> ListVehicleImages(data::Connection& db, const QString& table, const QString& registration,
                                      const QString& type)
{
    const QString all = QStringLiteral("All");
    // Leaves image1 out, so listing doesn't fetch the files themselves; ReadVehicleImage gets one
    // by its tranid.
    QString sql = QStringLiteral("SELECT tranid, `user`, description, vehreg, datemod, itype FROM %1").arg(table);
    QStringList where;
    if (registration != all)
        where << QStringLiteral("vehreg = :reg");
    if (type != all)
        where << QStringLiteral("itype = :type");
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    QList<VehicleImage> out;
    try {
        data::Query q(db, sql);
        // These conditions repeat the ones that built the WHERE clause, so that a parameter is
        // bound exactly when the statement contains it.
        if (registration != all)
            q.bind("reg", registration);
        if (type != all)
            q.bind("type", type);
        q.open();
        for (data::Query& r : q.rows())
            out.append({r.field("tranid").asInt64(), r.field("vehreg").asString(), r.field("user").asString(),
                        r.field("description").asString(), r.field("datemod").asDateTime(), r.field("itype").asString()});
    } catch (const data::DatabaseError& e) {
        // A vehicle whose table doesn't exist gives an empty list; any other database error goes
        // on to the caller.
        if (e.errorNumber() != NoSuchTable)
            throw;
    }
    return out;
}

std::optional<VehicleImageFile> ReadVehicleImage(data::Connection& db, const QString& table, qint64 tranid)
{
    try {
        data::Query q(db, QStringLiteral("SELECT imagetype, image1 FROM %1 WHERE tranid = :id").arg(table));
        q.bind("id", tranid);
        q.open();
        // A key without a row gives nullopt, as a missing table does, so the caller can't tell the
        // two apart.
        if (q.eof())
            return std::nullopt;
        return VehicleImageFile{q.field("imagetype").asString(), q.field("image1").asBytes()};
    } catch (const data::DatabaseError& e) {
        if (e.errorNumber() != NoSuchTable)
            throw;
    }
    return std::nullopt;
}

QStringList ImportFiles(const platform::Paths& paths, const QString& fileNameText)
{
    const QString text = fileNameText.trimmed();
    if (text.isEmpty())
        return {};
    QString folder = text;
    QString pattern;
    const QFileInfo whole(paths.toLocal(text));
    // An existing file is returned as typed, apart from outer blanks, and not converted through
    // toWindows.
    if (whole.isFile())
        return {text};
    if (!whole.isDir()) {
        // Either slash separates. "C:\scans\*.pdf" gives the folder "C:\scans" and the pattern
        // "*.pdf"; a bare "*.pdf" has no separator, so cut is -1 and mid(0) takes the whole text.
        const qsizetype cut = std::max(text.lastIndexOf(QLatin1Char('\\')), text.lastIndexOf(QLatin1Char('/')));
        const QString last = text.mid(cut + 1);
        if (!last.contains(QLatin1Char('*')) && !last.contains(QLatin1Char('?')))
            return {};
        folder = cut < 0 ? QString() : text.left(cut);
        pattern = last;
    }
    // The folder is empty when only a pattern was typed, and the current folder from paths is
    // searched.
    const QString localFolder = paths.toLocal(folder.isEmpty() ? paths.curdir() : folder);
    QDir dir(localFolder);
    if (!dir.exists())
        return {};
    // Hidden files are included and subfolders are not entered.
    QStringList names = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    if (!pattern.isEmpty()) {
        // Windows matches names without regard to case.
        const QRegularExpression wanted(QRegularExpression::wildcardToRegularExpression(pattern),
                                        QRegularExpression::CaseInsensitiveOption);
        // The expression is anchored at both ends, so "*.jp" doesn't find "a.jpg". Filtering keeps
        // the name order.
        names = names.filter(wanted);
    }
    QStringList out;
    for (const QString& name : names)
        out << paths.toWindows(dir.filePath(name));
    return out;
}

} // namespace fleet
