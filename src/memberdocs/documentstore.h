#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/plainname.h"

#include <optional>
#include <stdexcept>

namespace data {
class Connection;
}

namespace platform {
class Paths;
struct FtpAccount;
} // namespace platform

namespace ui {
class Desktop;
class Edit;
} // namespace ui

/**
 * The member document store: every member's scanned forms, pictures,
 * signed PDFs, letters and recordings, one row each in one of the tables
 * `imagelibrary00` to `imagelibrary99` chosen by the member number, the
 * plain `imagelibrary` holding the update files of the pseudo member
 * "00getnew". Rows whose blob was moved out live as files on the scans
 * share, which the database host's FTP server mirrors.
 *
 * Every writer of the store (the Images and Voice tabs, the recorder, the
 * signed documents, letters, claims) goes through these operations; none
 * builds a table name, a share path or a working file of its own.
 */
namespace memberdocs {

/** The pseudo member whose rows in the plain table are the program's update files. */
inline constexpr char UpdateMember[] = "00getnew";

// The author and creator of every signed PDF the store is given (the signed documents, the filed letters).
inline constexpr char SignedPdfAuthor[] = "Signature File";
inline constexpr char SignedPdfCreator[] = "Brannock Signature";

/** The member number names no document table; the dispatcher shows it as the standard error message. */
class NoDocumentTable : public std::runtime_error
{
public:
    explicit NoDocumentTable(const QString& lidno);
};

/** A name that is not a plain name (a share folder, a description, a type); nothing was touched. */
class NotPlainName : public std::runtime_error
{
public:
    NotPlainName(const QString& what, const QString& name);
};

/**
 * The table number of a member: "" for "00getnew" (the plain table), else
 * the first pair of digits among the 7th and 8th, the 6th and 7th, the 5th
 * and 6th characters, in their order; nullopt when there is none. Only ASCII
 * digits count, so the result is always safe to append to a table name.
 */
std::optional<QString> ImageTableSuffix(const QString& lidno);

/** "imagelibrary" and the member's table number; throws NoDocumentTable. */
QString DocumentTable(const QString& lidno);

/** A plain name for a file or folder (platform/plainname.h): what is not could lead out of its folder. */
using platform::IsPlainName;

/** One row of the store, without its bytes. */
struct Document
{
    qint64 tranid = 0;
    QString lidno;
    QString description;
    QString type; ///< `ImageType`
    QString user;
    QDateTime datemod;
};

enum class Listing { Documents, Recordings };

/** The member's documents (or recordings) in the order the database returns them; never reads a blob. */
QList<Document> ListDocuments(data::Connection& db, const QString& lidno, Listing which);

/**
 * Stores bytes for the member in three steps: the row without blob (the
 * server's timestamp), the key its own insert produced, the bytes loaded
 * into that row. Returns the key. Throws NoDocumentTable before anything
 * is written.
 */
qint64 StoreDocument(data::Connection& db, const QString& lidno, const QString& description, const QString& type,
                     const QByteArray& bytes, const QString& user);

/**
 * The open-file dialog of an upload, starting at "c:\": the chosen file's
 * Windows path into the box; a cancelled dialog leaves the box as it is.
 */
void ChooseUploadFile(ui::Desktop& desktop, const platform::Paths& paths, ui::Edit& box,
                      const QString& filter = QStringLiteral("All files (*)"));

/**
 * Stores the file at the Windows path: the file is read first, so one that
 * cannot be read throws platform::FileError and inserts nothing.
 */
qint64 StoreDocumentFile(data::Connection& db, const platform::Paths& paths, const QString& lidno,
                         const QString& description, const QString& type, const QString& windowsFile,
                         const QString& user);

/**
 * The bytes of the file at the Windows path, read whole before anything is
 * stored; a file that is missing or cannot be read throws platform::FileError.
 */
QByteArray ReadDocumentFile(const platform::Paths& paths, const QString& windowsFile);

/** The key of the member's first row with this description; nullopt when there is none. */
std::optional<qint64> FindDescribedDocument(data::Connection& db, const QString& lidno, const QString& description);

/** Loads the bytes into the member's rows with this description (a document kept under one name). */
void LoadDescribedBlob(data::Connection& db, const QString& lidno, const QString& description, const QByteArray& bytes);

/** Deletes the member's rows with this description; returns how many there were. */
qint64 DeleteDescribedDocuments(data::Connection& db, const QString& lidno, const QString& description);

/** A row without blob (its file lies on the scans share); returns its key. */
qint64 RegisterShareDocument(data::Connection& db, const QString& lidno, const QString& description,
                             const QString& type, const QString& user);

/** The bytes of the member's row, nullopt when there is no such row or its blob is null. */
std::optional<QByteArray> ReadBlob(data::Connection& db, const QString& lidno, qint64 tranid);

/** A row's stored type and bytes. */
struct StoredFile
{
    QString type; ///< `ImageType`
    QByteArray bytes;
};

/** The type and bytes of the member's row, nullopt when there is no such row or its blob is null. */
std::optional<StoredFile> ReadStoredFile(data::Connection& db, const QString& lidno, qint64 tranid);

/** One row by its key with the member's number; nullopt when there is none. */
std::optional<Document> FindDocument(data::Connection& db, const QString& lidno, qint64 tranid);

/** Deletes the member's row of that key; returns whether there was one. */
bool DeleteDocument(data::Connection& db, const QString& lidno, qint64 tranid);

/**
 * A document's file on the scans share and its FTP mirror: the database
 * folder (the login's `DataName`), the table number's folder (none for the
 * plain table) and "<lidno> <description>.<type>". Every part is checked to
 * be a plain name when it is made (NotPlainName, NoDocumentTable).
 */
struct ShareFile
{
    QString dataName;
    QString tableNumber;
    QString fileName;

    static ShareFile of(const QString& dataName, const QString& lidno, const QString& description,
                        const QString& type);
    /**
     * An employee's contract: the database folder, "Contracts" (kept in
     * tableNumber, the folder below the database's) and "<employee>.<type>";
     * NotPlainName when a part is not a plain name.
     */
    static ShareFile contract(const QString& dataName, const QString& employee, const QString& type);
    /** The folders and the file below the share's root, in order. */
    QStringList parts() const;
};

/** The scans share: the edition setting `ScansShare`, a Windows folder ("\\server\scans"). */
class ScansShare
{
public:
    ScansShare(const platform::Paths& paths, const QString& root);

    /** The Windows path of the file ("\\server\scans\qdm\78\12345678 Form.pdf"); throws when it falls outside the root. */
    QString windowsPath(const ShareFile& file) const;
    /** Deletes the file; one that is not there is not an error. Returns whether a file was removed. */
    bool remove(const ShareFile& file) const;
    /** Writes the file unless it exists (then false, nothing changed); throws platform::FileError. */
    bool write(const ShareFile& file, const QByteArray& bytes) const;
    /**
     * Writes the file under a name of its own beside it, then renames it over
     * the one there, so the old file stays whole until the new one is; on a
     * failure nothing of the new file is left. Throws platform::FileError.
     */
    void replace(const ShareFile& file, const QByteArray& bytes) const;

private:
    QString localPath(const ShareFile& file) const;

    const platform::Paths& m_paths;
    QString m_root;
};

/** Downloads the file from the FTP mirror of the share to the local path, which must not exist. Throws platform::FtpError. */
void DownloadFromMirror(const platform::FtpAccount& account, const ShareFile& file, const QString& localPath);

/**
 * The working file of an opened document: "c:\reports\tempFile", the day and
 * month, "_", hour, minute and second (no leading zeros), "." and the type.
 * Throws NotPlainName for a type that is not a plain name.
 */
QString WorkingFileName(const QDateTime& now, const QString& type);

/**
 * The working file of a played recording: "c:\reports\tempFile", the day,
 * "_", the month, "_", the hour, "_", the minute (no leading zeros), "." and
 * the type, so recordings of one type played within a minute share it.
 * Throws NotPlainName for a type that is not a plain name.
 */
QString RecordingWorkingFileName(const QDateTime& now, const QString& type);

/**
 * The working file of a viewed attachment: as RecordingWorkingFileName, the
 * stored type its extension only when it is ASCII letters and digits, else
 * no extension, so a stored type never steers the path.
 */
QString AttachmentWorkingFileName(const QDateTime& now, const QString& storedType);

/** Writes bytes to the working file (an existing one is overwritten); throws platform::FileError. */
void WriteWorkingFile(const platform::Paths& paths, const QString& windowsName, const QByteArray& bytes);

/** Whether files of the type are documents or media the opener hands to their program (one table, any case). */
bool IsOpenableType(const QString& type);

/**
 * Opens the working file with its program when its type is openable; any
 * other file (it may be a program) is left written and its path shown.
 * The shell's result is ignored.
 */
void OpenWorkingFile(ui::Desktop& desktop, const platform::Paths& paths, const QString& windowsName,
                     const QString& type);

/** The program-folder file an update row of "00getnew" is saved as, by its description's first three characters. */
std::optional<QString> UpdateTargetName(const QString& description);

} // namespace memberdocs
