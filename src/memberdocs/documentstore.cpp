/*
 * Keeps members' documents as database rows and as files on a share, and makes the working copies
 * that are opened at the desk. The functions that touch the database get their table from the
 * member number through DocumentTable, which throws before any SQL runs when the number gives
 * none. Files on the share are described by a ShareFile, whose factories refuse parts that are not
 * plain names; ScansShare joins those parts to its root and checks the resulting path again before
 * touching the disk. Paths travel in Windows form and are mapped by platform::Paths where a file
 * is used, so errors and messages show the Windows name.
 */
#include "memberdocs/documentstore.h"

#include "data/data.h"
#include "platform/fileerror.h"
#include "platform/ftpclient.h"
#include "platform/paths.h"
#include "ui/controls.h"
#include "ui/desktop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <array>

namespace memberdocs {

namespace {

bool isAsciiDigit(QChar c)
{
    // Only ASCII digits count. QChar::isDigit would also accept digits of other scripts, and these
    // characters end up in a table name.
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

/** The list's columns: never the blob. */
constexpr char ListColumns[] = "LidNo, tranid, `Description`, `user`, Datemod, ImageType";

Document documentOf(const data::Query& q)
{
    // The values are given by position, so their order must follow the fields of Document. The
    // query must have selected ListColumns and stand on a row.
    return {q.field("tranid").asInt64(), q.field("LidNo").asString(), q.field("Description").asString(),
            q.field("ImageType").asString(), q.field("user").asString(), q.field("Datemod").asDateTime()};
}

} // namespace

NoDocumentTable::NoDocumentTable(const QString& lidno)
    : std::runtime_error(QStringLiteral("The member number \"%1\" has no document table.").arg(lidno).toStdString())
{
}

NotPlainName::NotPlainName(const QString& what, const QString& name)
    : std::runtime_error(QStringLiteral("The %1 \"%2\" is not a plain name: it may not be empty, \".\" or \"..\", "
                                        "nor hold \"/\", \"\\\" or a control character.")
                             .arg(what, name)
                             .toStdString())
{
}

std::optional<QString> ImageTableSuffix(const QString& lidno)
{
    // An empty suffix is a valid answer meaning the unnumbered table; callers must tell it apart
    // from nullopt, which means there is no table.
    if (lidno == QLatin1String(UpdateMember))
        return QString();
    // Character positions counted from 1: (7, 8), then (6, 7), then (5, 6).
    for (const int first : {7, 6, 5}) {
        // The length test comes first and keeps both indexes inside the string. "AB12345678"
        // matches at once on its 7th and 8th characters and gives "56"; "AB1234" is too short for
        // the first two pairs and gives "34" from its 5th and 6th.
        if (lidno.size() >= first + 1 && isAsciiDigit(lidno[first - 1]) && isAsciiDigit(lidno[first]))
            return lidno.mid(first - 1, 2);
    }
    return std::nullopt;
}

QString DocumentTable(const QString& lidno)
{
    const std::optional<QString> suffix = ImageTableSuffix(lidno);
    if (!suffix)
        throw NoDocumentTable(lidno);
    // A table name cannot be bound as a parameter, so callers paste this result into their SQL
    // text. That rests on the suffix being either empty or exactly two ASCII digits.
    return QStringLiteral("imagelibrary") + *suffix;
}

QList<Document> ListDocuments(data::Connection& db, const QString& lidno, Listing which)
{
    // The two listings share one query and differ only in the NOT before the test on sound and
    // video types. A row whose ImageType is NULL appears in neither, because the test is then NULL
    // with or without NOT.
    const QString table = DocumentTable(lidno);
    // In the order the documents were filed: without it the server may answer in any order between runs.
    data::Query q(db, QStringLiteral("SELECT %1 FROM %2 WHERE LidNo = :lidno AND %3 ImageType IN ('wav', 'mp3', 'mp4') "
                                     "ORDER BY tranid")
                          .arg(QLatin1String(ListColumns), table,
                               which == Listing::Documents ? QStringLiteral("NOT") : QString()));
    q.bind("lidno", lidno);
    q.open();
    QList<Document> rows;
    for (; !q.eof(); q.next())
        rows.append(documentOf(q));
    return rows;
}

// Inserts the row without setting ImageBlob, and returns its new key. StoreDocument builds on this
// and fills the blob in a second statement.
qint64 RegisterShareDocument(data::Connection& db, const QString& lidno, const QString& description,
                             const QString& type, const QString& user)
{
    data::Query ins(db, QStringLiteral("INSERT INTO %1 (LidNo, `Description`, ImageType, `user`, Datemod) "
                                       "VALUES (:lidno, :description, :type, :user, CURRENT_TIMESTAMP)")
                            .arg(DocumentTable(lidno)));
    ins.bind("lidno", lidno).bind("description", description).bind("type", type).bind("user", user);
    ins.execSql();
    return ins.lastInsertId();
}

qint64 StoreDocument(data::Connection& db, const QString& lidno, const QString& description, const QString& type,
                     const QByteArray& bytes, const QString& user)
{
    // Worked out first, so that a member number without a table throws before the size check and
    // before a transaction is opened.
    const QString table = DocumentTable(lidno);
    // A file the server cannot take is refused before the row is made; the
    // row and its bytes stand or fall together.
    db.checkFits(bytes.size());
    data::Transaction both(db);
    // The row, and the key of this insert (not the newest row of the member).
    const qint64 id = RegisterShareDocument(db, lidno, description, type, user);
    // The bytes into that row.
    data::Query blob(db, QStringLiteral("UPDATE %1 SET ImageBlob = :bytes WHERE tranid = :id").arg(table));
    blob.bind("bytes", bytes).bind("id", id).execSql();
    both.commit();
    return id;
}

void ChooseUploadFile(ui::Desktop& desktop, const platform::Paths& paths, ui::Edit& box, const QString& filter)
{
    const std::optional<QString> chosen =
        desktop.openFile(QStringLiteral("Open"), filter, paths.toLocal(QStringLiteral("c:\\")));
    // A cancelled dialog leaves the box as it was. The choice is put back in Windows form because
    // ReadDocumentFile expects that form and maps it again.
    if (chosen)
        box.setText(paths.toWindows(*chosen));
}

QByteArray ReadDocumentFile(const platform::Paths& paths, const QString& windowsFile)
{
    QFile f(paths.toLocal(windowsFile));
    if (!QFileInfo(f).isFile() || !f.open(QIODevice::ReadOnly))
        throw platform::FileError(windowsFile, QStringLiteral("Cannot read file"),
                                  f.exists() ? f.errorString() : QStringLiteral("The file does not exist."));
    QByteArray bytes = f.readAll();
    // readAll returns whatever it got and gives no sign of a failure midway, so the error state
    // must be checked or a cut-off file would be stored as whole. An empty file is no error and
    // yields an empty array.
    if (f.error() != QFileDevice::NoError)
        throw platform::FileError(windowsFile, QStringLiteral("Cannot read file"), f.errorString());
    return bytes;
}

qint64 StoreDocumentFile(data::Connection& db, const platform::Paths& paths, const QString& lidno,
                         const QString& description, const QString& type, const QString& windowsFile,
                         const QString& user)
{
    DocumentTable(lidno); // no table: nothing is read either
    const QByteArray bytes = ReadDocumentFile(paths, windowsFile);
    return StoreDocument(db, lidno, description, type, bytes, user);
}

// Several rows of a member may carry the same description; the one with the lowest tranid is
// returned.
std::optional<qint64> FindDescribedDocument(data::Connection& db, const QString& lidno, const QString& description)
{
    data::Query q(db, QStringLiteral("SELECT tranid FROM %1 WHERE LidNo = :lidno AND `Description` = :description "
                                     "ORDER BY tranid LIMIT 1")
                          .arg(DocumentTable(lidno)));
    q.bind("lidno", lidno).bind("description", description);
    q.open();
    if (q.eof())
        return std::nullopt;
    return q.field("tranid").asInt64();
}

// Writes the bytes into every row of the member with this description. When none matches, nothing
// is written and the caller is not told, so use FindDescribedDocument first where that matters.
void LoadDescribedBlob(data::Connection& db, const QString& lidno, const QString& description, const QByteArray& bytes)
{
    data::Query st(db, QStringLiteral("UPDATE %1 SET ImageBlob = :bytes WHERE LidNo = :lidno AND `Description` = :description")
                           .arg(DocumentTable(lidno)));
    st.bind("bytes", bytes).bind("lidno", lidno).bind("description", description).execSql();
}

qint64 DeleteDescribedDocuments(data::Connection& db, const QString& lidno, const QString& description)
{
    data::Query st(db, QStringLiteral("DELETE FROM %1 WHERE LidNo = :lidno AND `Description` = :description")
                           .arg(DocumentTable(lidno)));
    st.bind("lidno", lidno).bind("description", description);
    return st.execSql();
}

// Gives nullopt both for a missing row and for a row whose blob is NULL, as ReadStoredFile leaves
// both out. A blob of zero length still comes back as a value.
std::optional<QByteArray> ReadBlob(data::Connection& db, const QString& lidno, qint64 tranid)
{
    std::optional<StoredFile> file = ReadStoredFile(db, lidno, tranid);
    if (!file)
        return std::nullopt;
    return std::move(file->bytes);
}

std::optional<StoredFile> ReadStoredFile(data::Connection& db, const QString& lidno, qint64 tranid)
{
    data::Query q(db, QStringLiteral("SELECT ImageType, ImageBlob FROM %1 WHERE tranid = :id AND ImageBlob IS NOT NULL")
                          .arg(DocumentTable(lidno)));
    q.bind("id", tranid);
    q.open();
    if (q.eof())
        return std::nullopt;
    return StoredFile{q.field("ImageType").asString(), q.field("ImageBlob").asBytes()};
}

// Members with the same suffix share a table, so the member number is part of the condition: a
// tranid that belongs to another member is reported as not found.
std::optional<Document> FindDocument(data::Connection& db, const QString& lidno, qint64 tranid)
{
    data::Query q(db, QStringLiteral("SELECT %1 FROM %2 WHERE tranid = :id AND LidNo = :lidno")
                          .arg(QLatin1String(ListColumns), DocumentTable(lidno)));
    q.bind("id", tranid).bind("lidno", lidno);
    q.open();
    if (q.eof())
        return std::nullopt;
    return documentOf(q);
}

// True only when a row was really removed; a tranid that is gone already or belongs to another
// member gives false.
bool DeleteDocument(data::Connection& db, const QString& lidno, qint64 tranid)
{
    data::Query q(db, QStringLiteral("DELETE FROM %1 WHERE tranid = :id AND LidNo = :lidno").arg(DocumentTable(lidno)));
    q.bind("id", tranid).bind("lidno", lidno);
    return q.execSql() > 0;
}

ShareFile ShareFile::of(const QString& dataName, const QString& lidno, const QString& description,
                        const QString& type)
{
    const std::optional<QString> number = ImageTableSuffix(lidno);
    if (!number)
        throw NoDocumentTable(lidno);
    // Member "AB123456" with description "ID copy" and type "pdf" gives the folder "56" and the
    // file "AB123456 ID copy.pdf".
    ShareFile f{dataName, *number, lidno + QLatin1Char(' ') + description + QLatin1Char('.') + type};
    if (!IsPlainName(f.dataName))
        throw NotPlainName(QStringLiteral("database folder"), f.dataName);
    // The type is tested by itself because the joined name would hide an empty one: "AB123456 ID
    // copy." still passes as a plain name.
    if (!IsPlainName(type))
        throw NotPlainName(QStringLiteral("file type"), type);
    if (!IsPlainName(f.fileName))
        throw NotPlainName(QStringLiteral("file name"), f.fileName);
    return f;
}

ShareFile ShareFile::contract(const QString& dataName, const QString& employee, const QString& type)
{
    ShareFile f{dataName, QStringLiteral("Contracts"), employee + QLatin1Char('.') + type};
    if (!IsPlainName(f.dataName))
        throw NotPlainName(QStringLiteral("database folder"), f.dataName);
    if (!IsPlainName(type))
        throw NotPlainName(QStringLiteral("file type"), type);
    // The employee is tested apart from the file name, since an empty one would give ".pdf", which
    // is a plain name.
    if (!IsPlainName(employee) || !IsPlainName(f.fileName))
        throw NotPlainName(QStringLiteral("file name"), f.fileName);
    return f;
}

QStringList ShareFile::parts() const
{
    QStringList p{dataName};
    // An empty table number, as the update member has, adds no folder: the file then lies directly
    // in the database folder.
    if (!tableNumber.isEmpty())
        p << tableNumber;
    p << fileName;
    return p;
}

ScansShare::ScansShare(const platform::Paths& paths, const QString& root)
    : m_paths(paths)
    , m_root(root)
{
    // Trailing backslashes are dropped, but a root of three characters is left alone: "D:\scans\"
    // becomes "D:\scans", while "D:\" keeps its backslash and still means the drive's root.
    while (m_root.endsWith(QLatin1Char('\\')) && m_root.size() > 3)
        m_root.chop(1);
}

QString ScansShare::windowsPath(const ShareFile& file) const
{
    // A missing root is reported when a path is first needed and not in the constructor, so a
    // ScansShare can be built without one.
    if (m_root.isEmpty())
        throw platform::FileError(file.fileName, QStringLiteral("Cannot reach the scans share"),
                                  QStringLiteral("The edition settings name no ScansShare."));
    QString path = m_root;
    if (!path.endsWith(QLatin1Char('\\')))
        path += QLatin1Char('\\');
    return path + file.parts().join(QLatin1Char('\\'));
}

QString ScansShare::localPath(const ShareFile& file) const
{
    const QString windowsName = windowsPath(file);
    const QString root = QDir::cleanPath(m_paths.toLocal(m_root));
    const QString local = QDir::cleanPath(m_paths.toLocal(windowsName));
    // Plain parts cannot climb out; this holds the promise should the mapping ever resolve otherwise.
    if (!local.startsWith(root + QLatin1Char('/')))
        throw platform::FileError(windowsName, QStringLiteral("Refused file"),
                                  QStringLiteral("The path lies outside the scans share."));
    return local;
}

// False covers both a file that is not there and one that could not be deleted.
bool ScansShare::remove(const ShareFile& file) const
{
    const QString local = localPath(file);
    return QFileInfo(local).isFile() && QFile::remove(local);
}

bool ScansShare::write(const ShareFile& file, const QByteArray& bytes) const
{
    const QString windowsName = windowsPath(file);
    const QString local = localPath(file);
    // An existing file is never overwritten here: the caller gets false and nothing is changed.
    // Use replace to overwrite.
    if (QFileInfo::exists(local))
        return false;
    m_paths.makeFolder(windowsName.left(windowsName.lastIndexOf(QLatin1Char('\\'))));
    QFile f(local);
    // NewOnly makes the open fail if another desk created the file after the check above. The
    // flush belongs to the test because buffered bytes may fail only when they reach the disk.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly) || f.write(bytes) != bytes.size() || !f.flush()) {
        // Taken before close and remove, which can reset the error text.
        const QString reason = f.errorString();
        // The file is open only if this call created it, so a half-written file is removed but one
        // made by another desk is left alone.
        if (f.isOpen()) {
            f.close();
            f.remove();
        }
        throw platform::FileError(windowsName, QStringLiteral("Cannot write file"), reason);
    }
    return true;
}

void ScansShare::replace(const ShareFile& file, const QByteArray& bytes) const
{
    const QString windowsName = windowsPath(file);
    const QString local = localPath(file);
    m_paths.makeFolder(windowsName.left(windowsName.lastIndexOf(QLatin1Char('\\'))));
    // Written beside the old file under a name of its own and renamed over it
    // on commit: the old copy stays whole until the new one is, and two desks
    // replacing one file never write into each other's.
    QSaveFile f(local);
    if (f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit())
        return;
    // When commit is not reached or fails, QSaveFile discards its temporary file and the old copy
    // stays in place.
    const QString reason = f.errorString();
    throw platform::FileError(windowsName, QStringLiteral("Cannot write file"), reason);
}

void DownloadFromMirror(const platform::FtpAccount& account, const ShareFile& file, const QString& localPath)
{
    // The mirror is addressed by the same parts as the share, so both must have the same folder
    // layout.
    platform::FtpDownload(account, file.parts(), localPath);
}

QString WorkingFileName(const QDateTime& now, const QString& type)
{
    if (!IsPlainName(type))
        throw NotPlainName(QStringLiteral("file type"), type);
    const QDate d = now.date();
    const QTime t = now.time();
    // Numbers are not padded: 5 March at 14:07:09 with type "pdf" gives "tempFile53_1479.pdf". The
    // type is filled in last so that a "%" and digit inside it is not taken for a place marker.
    return QStringLiteral("c:\\reports\\tempFile%1%2_%3%4%5.%6")
        .arg(d.day())
        .arg(d.month())
        .arg(t.hour())
        .arg(t.minute())
        .arg(t.second())
        .arg(type);
}

QString RecordingWorkingFileName(const QDateTime& now, const QString& type)
{
    if (!IsPlainName(type))
        throw NotPlainName(QStringLiteral("file type"), type);
    const QDate d = now.date();
    const QTime t = now.time();
    // Like WorkingFileName but with separators and no seconds: 5 March at 14:07 gives
    // "tempFile5_3_14_7.wav". Calls within one minute give the same name, and WriteWorkingFile
    // then replaces the earlier content.
    return QStringLiteral("c:\\reports\\tempFile%1_%2_%3_%4.%5")
        .arg(d.day())
        .arg(d.month())
        .arg(t.hour())
        .arg(t.minute())
        .arg(type);
}

QString AttachmentWorkingFileName(const QDateTime& now, const QString& storedType)
{
    bool extension = !storedType.isEmpty();
    // The stored type becomes the extension only if it consists wholly of ASCII letters and
    // digits; a single other character drops it altogether.
    for (QChar c : storedType)
        if (c.unicode() > 127 || !c.isLetterOrNumber())
            extension = false;
    if (extension)
        return RecordingWorkingFileName(now, storedType);
    // "x" stands in to satisfy the plain-name check, and chopping two characters takes ".x" off
    // again, leaving for example "tempFile5_3_14_7".
    QString bare = RecordingWorkingFileName(now, QStringLiteral("x"));
    bare.chop(2);
    return bare;
}

void WriteWorkingFile(const platform::Paths& paths, const QString& windowsName, const QByteArray& bytes)
{
    paths.makeFolder(windowsName.left(windowsName.lastIndexOf(QLatin1Char('\\'))));
    QFile f(paths.toLocal(windowsName));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() || !f.flush())
        throw platform::FileError(windowsName, QStringLiteral("Cannot write file"), f.errorString());
}

bool IsOpenableType(const QString& type)
{
    // A list of what may be opened, not of what may not: a type missing here, the empty one
    // included, is refused. Types are written without the dot and compared regardless of case.
    static constexpr std::array Types{"pdf", "jpg", "jpeg", "png", "bmp",  "gif", "tif", "tiff", "doc", "docx", "xls",
                                      "xlsx", "odt", "ods", "rtf", "txt", "csv", "wav", "mp3",  "mp4"};
    for (const char* t : Types)
        if (type.compare(QLatin1String(t), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void OpenWorkingFile(ui::Desktop& desktop, const platform::Paths& paths, const QString& windowsName,
                     const QString& type)
{
    // The message says the document was saved, so the caller must have written the file before
    // calling this.
    if (!IsOpenableType(type)) {
        desktop.information(QStringLiteral("The document was saved as %1. Files of type \"%2\" are not opened from "
                                           "here, because they may be programs.")
                                .arg(windowsName, type));
        return;
    }
    try {
        desktop.openWithProgram(paths.toLocal(windowsName));
    } catch (const std::exception&) {
        // The shell's result is not the document's: the file stays written.
    }
}

std::optional<QString> UpdateTargetName(const QString& description)
{
    // Only the first three characters decide, and case counts: "Version 2" gives "new1.exe", while
    // "version 2" or a shorter text such as "Ve" gives nullopt.
    const QString head = description.left(3);
    if (head == QLatin1String("Ver"))
        return QStringLiteral("new1.exe");
    if (head == QLatin1String("Hel"))
        return QStringLiteral("HelpMeUpdate.Doc");
    if (head == QLatin1String("Upd"))
        return QStringLiteral("update.exe");
    return std::nullopt;
}

} // namespace memberdocs
