/*
 * Tells which server and database a desk's note belongs to, and reads and writes the JSON file
 * that holds such notes. A DeskServer is built from a live connection, from its parameters or from
 * a note's entry, and match() sets the connection's own against the one from the note.
 * DeskNoteFile hands out the file's whole object together with its entry list, and write() expects
 * both back, so a change starts from read() and fields unknown here survive it.
 */
#include "receipts/desknote.h"

#include "data/connection.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace receipts {

DeskServer DeskServer::of(data::Connection& db)
{
    DeskServer s = named(db.params());
    const data::DatabaseIdentity& identity = db.identity();
    s.identity = identity.database;
    // The server's name is kept only beside an identity, since match() compares it only when both
    // sides have one.
    if (!s.identity.isEmpty())
        s.instance = identity.server;
    return s;
}

DeskServer DeskServer::named(const data::ConnectionParams& params)
{
    DeskServer s;
    if (params.unixSocket.isEmpty()) {
        s.host = params.host;
        s.port = params.port;
    } else {
        s.socket = params.unixSocket;
    }
    s.database = params.database;
    return s;
}

DeskServer DeskServer::fromJson(const QJsonObject& o)
{
    // A missing key reads as empty or 0, so an entry without an identity still loads and match()
    // falls back to the names.
    DeskServer s;
    s.host = o.value("host").toString();
    s.port = unsigned(o.value("port").toInt());
    s.socket = o.value("socket").toString();
    s.database = o.value("database").toString();
    s.identity = o.value("identity").toString();
    s.instance = o.value("instance").toString();
    return s;
}

QJsonObject DeskServer::toJson() const
{
    QJsonObject o;
    if (socket.isEmpty()) {
        o.insert("host", host);
        o.insert("port", int(port));
    } else {
        o.insert("socket", socket);
    }
    o.insert("database", database);
    if (!identity.isEmpty()) {
        o.insert("identity", identity);
        o.insert("instance", instance);
    }
    return o;
}

DeskServer::Match DeskServer::match(const DeskServer& noted) const
{
    // With two identities the host, port and socket play no part: the same identity and instance
    // reached by another host name is still Same.
    if (!identity.isEmpty() && !noted.identity.isEmpty()) {
        if (noted.identity != identity)
            return Match::Other;
        return noted.instance == instance && noted.database == database ? Match::Same : Match::Unsure;
    }
    if (noted.database != database)
        return Match::Other;
    // Both sides have to use the same socket, or both none; only without one do host and port
    // decide, so "DESK:3306" equals "desk:3306".
    const bool sameNames = noted.socket == socket
                           && (!socket.isEmpty()
                               || (noted.host.compare(host, Qt::CaseInsensitive) == 0 && noted.port == port));
    // If the note has an identity and this connection has none, equal names are not enough and the
    // answer is Unsure.
    return noted.identity.isEmpty() && sameNames ? Match::Same : Match::Unsure;
}

QString DeskServer::inWords() const
{
    return (socket.isEmpty() ? host + QLatin1Char(':') + QString::number(port) : socket)
           + QStringLiteral(", database ") + database;
}

DeskNoteFile::DeskNoteFile(QString file, QString windowsName, QString listKey, QString shape)
    : m_file(std::move(file))
    , m_windowsName(std::move(windowsName))
    , m_listKey(std::move(listKey))
    , m_shape(std::move(shape))
{
}

bool DeskNoteFile::present() const
{
    const QFileInfo info(m_file);
    // exists() follows links and is false for one that leads nowhere; isSymLink() catches that
    // case, so read() refuses it instead of reporting no note.
    return info.exists() || info.isSymLink();
}

DeskNoteFile::Contents DeskNoteFile::read() const
{
    if (!present())
        return {};
    // Whatever stops it being read as the note is said, and the file left as
    // it is: it is never taken for "nothing noted", nor written over. What
    // is not a file is never opened: a pipe would hold the window until a
    // writer came, a device would be read without end.
    const QFileInfo info(m_file);
    if (info.isDir())
        throw DeskNoteUnreadable(m_windowsName, QStringLiteral("a folder stands in its place"));
    if (!info.isFile())
        throw DeskNoteUnreadable(m_windowsName, info.exists()
                                                    ? QStringLiteral("something that is not a file (a pipe or a "
                                                                     "device) stands in its place")
                                                    : QStringLiteral("a link to nothing stands in its place"));
    const auto tooLarge = [&](qint64 bytes) {
        return DeskNoteUnreadable(m_windowsName, QStringLiteral("it holds %1 bytes, more than any note (at most %2)")
                                                     .arg(bytes)
                                                     .arg(MaxBytes));
    };
    if (info.size() > MaxBytes)
        throw tooLarge(info.size());
    // Opened without waiting, and read only if it is still a file: one put
    // in its place since it was looked at is refused the same way.
    const int fd = ::open(QFile::encodeName(m_file).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        throw DeskNoteUnreadable(m_windowsName, QString::fromLocal8Bit(std::strerror(errno)));
    QFile f;
    // Once this succeeds, f owns the descriptor and closes it on every throw below; until then it
    // has to be closed by hand.
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw DeskNoteUnreadable(m_windowsName, f.errorString());
    }
    struct stat st = {};
    // Asks about the opened descriptor, not the path, so the answer holds for what is about to be
    // read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        throw DeskNoteUnreadable(m_windowsName, QStringLiteral("something that is not a file stands in its place"));
    // One byte past the limit is enough to notice a file that grew after its size was checked,
    // without reading all of it.
    const QByteArray bytes = f.read(MaxBytes + 1);
    if (f.error() != QFileDevice::NoError)
        throw DeskNoteUnreadable(m_windowsName, f.errorString());
    if (bytes.size() > MaxBytes)
        throw tooLarge(std::max<qint64>(f.size(), bytes.size()));
    if (bytes.trimmed().isEmpty())
        throw DeskNoteUnreadable(m_windowsName, QStringLiteral("it is empty"));
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parse);
    if (parse.error != QJsonParseError::NoError)
        throw DeskNoteUnreadable(m_windowsName, QStringLiteral("it is cut short or damaged (%1 at character %2)")
                                                    .arg(parse.errorString())
                                                    .arg(parse.offset));
    if (!doc.isObject() || !doc.object().value(m_listKey).isArray())
        throw DeskNoteUnreadable(m_windowsName, m_shape);
    return {doc.object(), doc.object().value(m_listKey).toArray()};
}

void DeskNoteFile::write(const Contents& contents) const
{
    QJsonObject top = contents.top;
    // Replaces the list still held in the object, so changes count only if made in `entries`.
    top.insert(m_listKey, contents.entries);
    // A size of 1 means the list's key is the only one; with other fields present the file stays,
    // holding an empty list.
    if (contents.entries.isEmpty() && top.size() == 1) {
        // Nothing left in it: no file, as on a desk that never needed one.
        QFile f(m_file);
        if (f.exists() && !f.remove())
            throw platform::FileError(m_windowsName, QStringLiteral("Cannot delete file"), f.errorString());
        return;
    }
    // Written whole and then put in place: a crash never leaves half a file.
    QSaveFile f(m_file);
    // The data goes to a temporary file until commit() renames it into place; a failure at any of
    // the three steps leaves the previous note standing.
    if (!f.open(QIODevice::WriteOnly) || f.write(QJsonDocument(top).toJson()) < 0 || !f.commit())
        throw platform::FileError(m_windowsName, QStringLiteral("Cannot write file"), f.errorString());
}

} // namespace receipts
