#include "receipts/desknote.h"

#include "data/connection.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>

#include <utility>

namespace receipts {

DeskServer DeskServer::of(const data::ConnectionParams& params)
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
    DeskServer s;
    s.host = o.value("host").toString();
    s.port = unsigned(o.value("port").toInt());
    s.socket = o.value("socket").toString();
    s.database = o.value("database").toString();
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
    return o;
}

bool DeskServer::sameAs(const DeskServer& other) const
{
    if (database != other.database || socket != other.socket)
        return false;
    return !socket.isEmpty() || (host.compare(other.host, Qt::CaseInsensitive) == 0 && port == other.port);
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
    return info.exists() || info.isSymLink();
}

DeskNoteFile::Contents DeskNoteFile::read() const
{
    if (!present())
        return {};
    // Whatever stops it being read as the note is said, and the file left as
    // it is: it is never taken for "nothing noted", nor written over.
    if (QFileInfo(m_file).isDir())
        throw DeskNoteUnreadable(m_windowsName, QStringLiteral("a folder stands in its place"));
    QFile f(m_file);
    if (!f.open(QIODevice::ReadOnly))
        throw DeskNoteUnreadable(m_windowsName, f.errorString());
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw DeskNoteUnreadable(m_windowsName, f.errorString());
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
    top.insert(m_listKey, contents.entries);
    if (contents.entries.isEmpty() && top.size() == 1) {
        // Nothing left in it: no file, as on a desk that never needed one.
        QFile f(m_file);
        if (f.exists() && !f.remove())
            throw platform::FileError(m_windowsName, QStringLiteral("Cannot delete file"), f.errorString());
        return;
    }
    // Written whole and then put in place: a crash never leaves half a file.
    QSaveFile f(m_file);
    if (!f.open(QIODevice::WriteOnly) || f.write(QJsonDocument(top).toJson()) < 0 || !f.commit())
        throw platform::FileError(m_windowsName, QStringLiteral("Cannot write file"), f.errorString());
}

} // namespace receipts
