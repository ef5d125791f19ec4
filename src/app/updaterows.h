#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace data {
class Connection;
}

namespace app {

/**
 * The program's update files: rows of the document table `imagelibrary`
 * under the pseudo member "00getnew". A "System File" row holds a file of
 * the program folder under its file name; the "System Update" row, whose
 * description is "Ver" and the version, holds the new program.
 */
namespace updaterows {

inline constexpr const char* Member = "00getnew";
inline constexpr const char* SystemFile = "System File";
inline constexpr const char* SystemUpdate = "System Update";
/** The name the new program of the "System Update" row is written as in the program folder (and signed for). */
inline constexpr const char* NewProgramFile = "new1.exe";

/** One update row; `bytes` is loaded only by the readers that say so. */
struct Row
{
    qint64 tranid = 0;
    QString kind;        ///< `user`: SystemFile or SystemUpdate
    QString description; ///< the file name, or "Ver" and the version
    QString signature;   ///< the publisher's signature (see updatesignature.h)
    QByteArray bytes;
    QString version;     ///< `UpdateVersion`: the program version it was published for (signed)
};

/** The "System File" rows in the table's order, without their bytes. */
QList<Row> SystemFiles(data::Connection& db);

/** The first "System Update" row whose description begins "Ver", without its bytes; nullopt when there is none. */
std::optional<Row> SystemUpdateRow(data::Connection& db);

/** Loads the row's bytes (an empty blob reads as no bytes). */
void LoadBytes(data::Connection& db, Row& row);

/**
 * Stores an update row as every writer of the document store does: the row
 * first, its bytes after. Returns its `tranid`.
 */
qint64 Store(data::Connection& db, const Row& row);

/**
 * Whether a row's file name is a plain file name: not empty, no folder
 * ("/", "\", ":" or a drive), not "." or "..", no control character, not
 * ending in a blank or a point (which Windows drops), at most 200
 * characters. Anything else would be written outside the program folder or
 * over another file.
 */
bool IsPlainFileName(const QString& name);

} // namespace updaterows
} // namespace app
