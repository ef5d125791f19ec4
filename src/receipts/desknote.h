#pragma once

#include "platform/fileerror.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace data {
struct ConnectionParams;
}

namespace receipts {

/**
 * The server a desk's note was made on: by the host and port the desk
 * reached it on (or its unix socket), and the database. A note is only ever
 * looked up on the server it was made on: two servers may hold databases of
 * one name, and a row of one says nothing of the other.
 */
struct DeskServer
{
    QString host;     ///< empty when reached over a socket
    unsigned port = 0;
    QString socket;   ///< the unix socket, when the connection is made over one
    QString database;

    static DeskServer of(const data::ConnectionParams& params);
    /** As a note's entry holds it: {"host", "port"} or {"socket"}, and "database". */
    static DeskServer fromJson(const QJsonObject& o);
    QJsonObject toJson() const;
    /** The same server and database: the socket, or the host (in any letters) and the port. */
    bool sameAs(const DeskServer& other) const;
    /** "10.0.0.5:84, database pkr", for the operator and the administrator. */
    QString inWords() const;
};

/**
 * A note file of the desk exists and cannot be read as one: cut short,
 * empty, not the file's shape, a folder in its place, or unreadable. It is
 * never taken for "nothing noted" nor written over.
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

    /** Whether the file (or a link in its place) is there. */
    bool present() const;
    /** The file's contents; nothing when it is not there. Throws DeskNoteUnreadable. */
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
