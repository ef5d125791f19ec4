#pragma once

#include "platform/fileerror.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace data {
class Connection;
struct ConnectionParams;
} // namespace data

namespace receipts {

/**
 * The server and database a desk's note was made on. It is known by what
 * the database itself holds (data::DatabaseIdentity): the database's value
 * and the server's own name for itself, the same whichever name or socket
 * the desk reached it by. The host and port (or the socket) and the
 * database's name the desk used are kept for the messages only.
 *
 * A note is only ever looked up on the server it was made on: two servers
 * may hold databases of one name, and a row of one says nothing of the
 * other; nor does a copy of the database on another server (or another
 * database of the server) tell what became of a save made on the first.
 */
struct DeskServer
{
    QString host;     ///< empty when reached over a socket
    unsigned port = 0;
    QString socket;   ///< the unix socket, when the connection is made over one
    QString database;
    /** The database's identity value; empty for a database without one, and in a note made before it was kept. */
    QString identity;
    /** The server's own name for itself (data::DatabaseIdentity::server); empty with no identity. */
    QString instance;

    /** The connection's server: its names, and what the database says it is (asked once per connection). Throws DatabaseError. */
    static DeskServer of(data::Connection& db);
    /** The names of the connection only, for a note that must be kept when the server cannot be asked. */
    static DeskServer named(const data::ConnectionParams& params);
    /** As a note's entry holds it: {"host", "port"} or {"socket"}, "database", and "identity" and "instance". */
    static DeskServer fromJson(const QJsonObject& o);
    QJsonObject toJson() const;

    /** What a note made on `noted` is to the connection's server (this). */
    enum class Match {
        Same,   ///< made here: looked up here
        Other,  ///< made on another server or database: kept as it is, unseen
        Unsure, ///< may have been made here and cannot be told apart: never looked up here, never dropped
    };
    /**
     * Same when both name one database by its identity on one server (and
     * by the database's name), Other for another identity; a copy of this
     * database (its identity on another server, or in a database of another
     * name) is Unsure. Where either has no identity, another database's name
     * is Other; a note without one that names exactly this connection's
     * socket, or host (in any letters) and port, and database, is Same, as
     * it was before identities were kept; anything else of this database's
     * name is Unsure (this server by another name, or another server).
     */
    Match match(const DeskServer& noted) const;
    /** "10.0.0.5:84, database pkr", for the operator and the administrator. */
    QString inWords() const;
};

/**
 * A note file of the desk exists and cannot be read as one: cut short,
 * empty, not the file's shape, a folder, a pipe, a device or a link to
 * nothing in its place, larger than any note, or unreadable. It is never
 * taken for "nothing noted" nor written over.
 */
class DeskNoteUnreadable : public platform::FileError
{
public:
    DeskNoteUnreadable(const QString& windowsName, const QString& detail)
        : platform::FileError(windowsName, QStringLiteral("Cannot read file"), detail)
        , m_detail(detail)
    {
    }
    /** What is wrong with it, in words. */
    const QString& detail() const { return m_detail; }

private:
    QString m_detail;
};

/**
 * A note the desk keeps in a file of the workstation's own (the program
 * folder), for what must outlive the program and the server: a JSON object
 * whose entries stand in a list under one key. Whatever else the object
 * holds is written back as it was; the file goes once nothing is left in it.
 */
class DeskNoteFile
{
public:
    /** listKey: the key of the entries; shape: what the file is, in words, when it is not that. */
    DeskNoteFile(QString file, QString windowsName, QString listKey, QString shape);

    struct Contents
    {
        QJsonObject top;     ///< the file's object, every field the program does not know kept
        QJsonArray entries;  ///< its entries, as the file holds them
    };

    /**
     * The most a note may hold, 4 MiB: a receipt's entry is under a
     * kilobyte and a payment import batch's, of at most BatchLines (500)
     * receipts, some 60 KB, so no note a desk wrote comes near it.
     */
    static constexpr qint64 MaxBytes = 4 * 1024 * 1024;

    /** Whether the file (or a link in its place) is there. */
    bool present() const;
    /**
     * The file's contents; nothing when it is not there. Only a file (or a
     * link to one) is read: a folder, a pipe, a device or a link to nothing
     * in its place is refused without being opened, and so is one larger
     * than MaxBytes. Throws DeskNoteUnreadable.
     */
    Contents read() const;
    /** Writes it whole, or removes the file when it holds nothing more. Throws platform::FileError. */
    void write(const Contents& contents) const;

    const QString& windowsName() const { return m_windowsName; }

private:
    QString m_file;
    QString m_windowsName;
    QString m_listKey;
    QString m_shape;
};

} // namespace receipts
