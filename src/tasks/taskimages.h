#pragma once

#include "ui/controls.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace data {
class Connection;
}

namespace shell {
class TForm1;
}

/**
 * The files attached to a task: one row each in one of the tables
 * `taskimag00` to `taskimag99`, chosen by the task id, and the panel
 * `taskimag` of the task manager that lists, uploads, opens and deletes
 * them. A row whose blob the administration run moved to the scans share
 * is fetched from the share's FTP mirror. The table rule, the statements,
 * the list and the working name are the attachment family's, which the
 * diary's files (diary/diaryimages.h) share.
 */
namespace tasks {

class TaskManagerScreen;

/** The owner's id names no attachment table; the dispatcher shows it as the standard error message. */
class NoAttachmentTable : public std::runtime_error
{
public:
    /** `owner` says whose id it is ("task id", "diary entry"). */
    NoAttachmentTable(const QString& owner, const QString& id);
};

/** The task id names no attachment table. */
class NoTaskImageTable : public NoAttachmentTable
{
public:
    explicit NoTaskImageTable(const QString& taskId);
};

/**
 * The two digits that choose an owner's table in a family of one hundred
 * attachment tables (the task files' `taskimag`, the diary files'
 * `diaryimag`): the owner's id as text, "0" in front while it is shorter
 * than `padTo` characters, its last two characters. Nullopt for an empty id,
 * which is no owner's, and unless they are two ASCII digits, so the result
 * is always safe in a table name. Each family gives its own padding.
 */
std::optional<QString> AttachmentTableNumber(const QString& ownerId, int padTo);

/** The table number of a task: the attachment table rule padded to three characters. */
std::optional<QString> TaskImageTableNumber(const QString& taskId);

/** "taskimag" and the task's table number; throws NoTaskImageTable. */
QString TaskImageTable(const QString& taskId);

/**
 * The type an uploaded file is stored with: of the file's own name (the
 * folders left out), its last four characters when the fourth-last is ".",
 * else its last five when the fifth-last is ".", else empty. A type that is
 * not "." and letters or digits is empty: it becomes part of the working
 * file of whoever opens the file.
 */
QString UploadFileType(const QString& windowsFile);

/** Whether a stored type may name a working file: empty, or "." and letters or digits. */
bool IsSafeFileType(const QString& type);

/** What the list shows of a file: its description and its type, ".pdf" for a file without one. */
QString ListedDescription(const QString& description, const QString& type);

/**
 * The working file of an opened attachment (a task's or a diary entry's):
 * "c:\reports\ " (the folder and a blank), the hour, minute and second
 * without leading zeros and the type (".pdf" when empty). Throws
 * memberdocs::NotPlainName for an unsafe type.
 */
QString AttachmentOpenName(const QTime& now, const QString& type);

/** The type an attachment is opened as, without its point: the stored one, "pdf" for none. */
QString AttachmentOpenType(const QString& type);

/**
 * A family of one hundred attachment tables of one layout (`tranid`, the
 * owner's id as text, `user`, `dateup`, `imagedesc`, `imagetype`, the blob
 * `imag1`): the prefix of their names, the column naming the owner and the
 * padding of the owner's id in the table rule.
 */
struct AttachmentFamily
{
    const char* prefix;      ///< "taskimag"
    const char* ownerColumn; ///< "taskid"
    int padTo;               ///< see AttachmentTableNumber
    const char* owner;       ///< whose id it is, for the message: "task id"

    /** The prefix and the owner's table number; throws NoAttachmentTable. */
    QString table(const QString& ownerId) const;
};

/** The task files: `taskimag00` to `taskimag99` by `taskid`, the id padded to three. */
inline constexpr AttachmentFamily TaskFiles{"taskimag", "taskid", 3, "task id"};

/** One attachment row without its bytes. */
struct AttachedFile
{
    qint64 tranid = 0;
    QString user;
    QString description; ///< `imagedesc`
    QDateTime dateup;
    QString type; ///< `imagetype`, with its point
};
using TaskImage = AttachedFile;

/** The owner's attachments in the order the server returns them; never reads a blob. */
QList<AttachedFile> ListAttachments(data::Connection& db, const AttachmentFamily& family, const QString& ownerId);

/**
 * Stores a file for the owner: the row without bytes (the server's time),
 * then the bytes into the row of that insert's own key, so two desks
 * uploading to one owner keep each file in its own row. Returns the key.
 * Throws NoAttachmentTable before anything is written.
 */
qint64 StoreAttachment(data::Connection& db, const AttachmentFamily& family, const QString& ownerId,
                       const QString& description, const QString& type, const QByteArray& bytes, const QString& user);

/** A row's type and bytes: no bytes while its blob is null (a task file on the scans share). */
struct StoredAttachment
{
    QString type;
    std::optional<QByteArray> bytes;
};
using StoredTaskImage = StoredAttachment;

/** The owner's row of that key; nullopt when there is none. */
std::optional<StoredAttachment> ReadAttachment(data::Connection& db, const AttachmentFamily& family,
                                               const QString& ownerId, qint64 tranid);

/**
 * A list grid of attachments made empty: the headings (column 0 empty,
 * "Date", "User", "Description"), row 1 emptied, two rows, column 0 (the
 * key) hidden.
 */
void ClearAttachmentGrid(ui::StringGrid& grid);

/**
 * The files written into the emptied grid from row 1, a row added as
 * needed: the key, the upload date "dd/mm/yyyy", the uploader and the
 * listed description.
 */
void FillAttachmentGrid(ui::StringGrid& grid, const QList<AttachedFile>& files);

/**
 * The upload boxes' check: both the file name and the description longer
 * than two characters. Otherwise the focus goes to the file name when it is
 * shorter than three characters, then to the description when that is, and
 * false is returned.
 */
bool UploadBoxesFilled(ui::Edit& fileName, ui::Edit& description);

/** The task's attachments in the order the server returns them; never reads a blob. */
QList<TaskImage> ListTaskImages(data::Connection& db, const QString& taskId);

/** StoreAttachment for the task. */
qint64 StoreTaskImage(data::Connection& db, const QString& taskId, const QString& description, const QString& type,
                      const QByteArray& bytes, const QString& user);

/** The task's row of that key; nullopt when there is none. */
std::optional<StoredTaskImage> ReadTaskImage(data::Connection& db, const QString& taskId, qint64 tranid);

/** Deletes the task's row of that key; returns whether there was one. */
bool DeleteTaskImage(data::Connection& db, const QString& taskId, qint64 tranid);

/**
 * The archived file on the FTP mirror, folder by folder: the database
 * (`DataName`), "tasks", and the task id, a blank and the listed
 * description. Throws memberdocs::NotPlainName for a part that is not a
 * plain name.
 */
QStringList TaskArchiveParts(const QString& dataName, const QString& taskId, const QString& listedDescription);

/**
 * The panel `taskimag` ("Task Images") over the task manager: the list
 * `sg178` of the attachments of the task open in the editor (`Label1524`),
 * its upload page `Panel180` ("Image Upload") with the delete row for
 * holders of right 142 "Delete image", and opening a listed file. The
 * panels are the task manager's; this class adds their controls and
 * handlers, and the editor's "Images".
 */
class TaskImagesPanel
{
public:
    TaskImagesPanel(shell::TForm1& form, TaskManagerScreen& tasks);

    // On taskimag.
    ui::StringGrid sg178;
    ui::Button Button611; ///< "Close"
    ui::Button Button612; ///< "Upload"
    // On the upload page Panel180.
    ui::Edit Edit635;     ///< "File Name"
    ui::Button Button613; ///< "?"
    ui::Edit Edit765;     ///< "Description"
    ui::Button Button614; ///< "Upload"
    ui::Button Button615; ///< "Cancel"
    ui::Label deleteCaption; ///< "Delete Images"
    ui::ComboBox ComboBox338;
    ui::Button Button509; ///< "Delete"

    /** "Images" on the editor: the open task's attachments listed (also after every upload and delete). */
    void Button610Click();
    void Button611Click();
    /** The upload page, with one delete item per listed file for holders of right 142. */
    void Button612Click();
    void Button613Click();
    void Button614Click();
    void Button615Click();
    void Button509Click();
    /** A click on the list: the file of the current row opened. */
    void sg178Click();

private:
    QString taskId() const;
    void place();
    void touch();

    shell::TForm1& m_form;
    TaskManagerScreen& m_tasks;
    ui::Label m_title;
    ui::Label m_uploadTitle;
    ui::Label m_fileCaption;
    ui::Label m_descriptionCaption;
};

} // namespace tasks
