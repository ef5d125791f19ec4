/*
 * Lists, stores, reads and deletes the files attached to a task, and runs the panel that shows
 * them. The last two digits of an owner's id choose the table, and the functions taking an
 * AttachmentFamily do the work that the task functions call with TaskFiles. In the panel,
 * Button610Click fills the list, and a finished upload or delete ends by calling it again. The
 * grid's first column carries each row's key, which opening a file and building the delete choices
 * both rely on. The task is read from the editor's id label at each use, so the panel holds no
 * copy of it.
 */
#include "tasks/taskimages.h"

#include "app/loginpanel.h"
#include "app/rights.h"
#include "data/auditrow.h"
#include "data/data.h"
#include "memberdocs/documentstore.h"
#include "platform/clock.h"
#include "platform/ftpclient.h"
#include "platform/paths.h"
#include "shell/busynotice.h"
#include "shell/tform1.h"
#include "tasks/taskmanagerscreen.h"
#include "ui/desktop.h"
#include "ui/layout.h"

#include <algorithm>
#include <initializer_list>

namespace tasks {

namespace {

// Tested twice: when the upload page opens, to show the delete row, and again in the delete click
// itself.
constexpr int DeleteImageRight = 142;

// The list's columns.
constexpr int ImageIdCol = 0, ImageDateCol = 1, ImageUserCol = 2, ImageDescriptionCol = 3;

// Plain ASCII digits only, unlike QChar::isDigit, which takes digits of other scripts too; the
// accepted characters become part of a table name.
bool isTableNumberDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isImageTypeCharacter(QChar c)
{
    return isTableNumberDigit(c) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

/** The type a working file is named with: the stored one, ".pdf" for none. */
QString openedImageType(const QString& type)
{
    return type.isEmpty() ? QStringLiteral(".pdf") : type;
}

QStringList imageHeadings()
{
    return {QString(), QStringLiteral("Date"), QStringLiteral("User"), QStringLiteral("Description")};
}

} // namespace

NoAttachmentTable::NoAttachmentTable(const QString& owner, const QString& id)
    : std::runtime_error(QStringLiteral("The %1 \"%2\" names no attachment table: it must end in two digits.")
                             .arg(owner, id)
                             .toStdString())
{
}

NoTaskImageTable::NoTaskImageTable(const QString& taskId)
    : NoAttachmentTable(QString::fromLatin1(TaskFiles.owner), taskId)
{
}

// Pads the id with zeros on the left to padTo characters and takes the last two. With padTo 3, "7"
// becomes "007" and gives "07", while "1234" gives "34". An id ending in anything but two digits,
// such as "12a", gives no number, so no such text reaches a statement as part of a table name.
std::optional<QString> AttachmentTableNumber(const QString& ownerId, int padTo)
{
    if (ownerId.isEmpty())
        return std::nullopt; // no owner: no table of its own
    QString padded = ownerId;
    while (padded.size() < padTo)
        padded.prepend(QLatin1Char('0'));
    const QString number = padded.right(2);
    // The size is tested first because a one-character id with a padTo below 2 would leave no
    // second character to index.
    if (number.size() != 2 || !isTableNumberDigit(number[0]) || !isTableNumberDigit(number[1]))
        return std::nullopt;
    return number;
}

std::optional<QString> TaskImageTableNumber(const QString& taskId)
{
    return AttachmentTableNumber(taskId, 3);
}

// For callers that need a table or a stop: a missing number becomes an exception. Button614Click
// calls it for that exception alone.
QString TaskImageTable(const QString& taskId)
{
    const std::optional<QString> number = TaskImageTableNumber(taskId);
    if (!number)
        throw NoTaskImageTable(taskId);
    return QString::fromLatin1(TaskFiles.prefix) + *number;
}

// Throws the base NoAttachmentTable even for TaskFiles, whereas TaskImageTable throws the derived
// NoTaskImageTable; a handler for both must catch the base.
QString AttachmentFamily::table(const QString& ownerId) const
{
    const std::optional<QString> number = AttachmentTableNumber(ownerId, padTo);
    if (!number)
        throw NoAttachmentTable(QString::fromLatin1(owner), ownerId);
    return QString::fromLatin1(prefix) + *number;
}

// Accepts no type at all, or a dot followed by at least one ASCII letter or digit: ".docx" passes,
// "." and ".a b" do not. The type ends up in a file name, so separators and further dots must stay
// out.
bool IsSafeFileType(const QString& type)
{
    if (type.isEmpty())
        return true;
    if (type.size() < 2 || type[0] != QLatin1Char('.'))
        return false;
    for (qsizetype i = 1; i < type.size(); ++i)
        if (!isImageTypeCharacter(type[i]))
            return false;
    return true;
}

// Finds a type of three or four characters after the dot, looking only at the name behind the last
// slash or backslash, so a dot in a folder name does not count. "c:\docs\scan.pdf" gives ".pdf"
// and "photo.jpeg" gives ".jpeg". Other lengths, as in "notes.c" or "archive.7z", give an empty
// type, which the list and the opening treat as ".pdf".
QString UploadFileType(const QString& windowsFile)
{
    const qsizetype folderEnd = std::max(windowsFile.lastIndexOf(QLatin1Char('\\')), windowsFile.lastIndexOf(QLatin1Char('/')));
    const QString name = windowsFile.mid(folderEnd + 1);
    QString type;
    if (name.size() >= 4 && name[name.size() - 4] == QLatin1Char('.'))
        type = name.right(4);
    else if (name.size() >= 5 && name[name.size() - 5] == QLatin1Char('.'))
        type = name.right(5);
    return IsSafeFileType(type) ? type : QString();
}

// The text of the list's last column, and through sg178Click also the end of the archived file's
// name. Changing its form would change which archived file is looked for.
QString ListedDescription(const QString& description, const QString& type)
{
    return description + openedImageType(type);
}

QString AttachmentOpenName(const QTime& now, const QString& type)
{
    if (!IsSafeFileType(type))
        throw memberdocs::NotPlainName(QStringLiteral("file type"), type);
    return QStringLiteral("c:\\reports\\ %1%2%3%4").arg(now.hour()).arg(now.minute()).arg(now.second()).arg(openedImageType(type));
}

// The same type without its dot, so ".jpg" gives "jpg" and an empty type gives "pdf".
QString AttachmentOpenType(const QString& type)
{
    return openedImageType(type).mid(1);
}

QList<AttachedFile> ListAttachments(data::Connection& db, const AttachmentFamily& family, const QString& ownerId)
{
    // Table and column names cannot be bound, so they are put into the text from the family and
    // the checked digits; the owner's id is bound. The owner condition is needed because owners
    // share tables: 134 and 234 both use the one ending in "34". No order is asked for, so the
    // rows come as the server returns them.
    data::Query q(db, QStringLiteral("SELECT tranid, `user`, imagedesc, dateup, imagetype FROM %1 WHERE %2 = :owner")
                          .arg(family.table(ownerId), QString::fromLatin1(family.ownerColumn)));
    q.bind("owner", ownerId);
    q.open();
    QList<AttachedFile> rows;
    for (; !q.eof(); q.next())
        rows.append({q.field("tranid").asInt64(), q.field("user").asString(), q.field("imagedesc").asString(),
                     q.field("dateup").asDateTime(), q.field("imagetype").asString()});
    return rows;
}

qint64 StoreAttachment(data::Connection& db, const AttachmentFamily& family, const QString& ownerId,
                       const QString& description, const QString& type, const QByteArray& bytes, const QString& user)
{
    // An id without a table throws here, before the transaction starts.
    const QString table = family.table(ownerId);
    // The row and its bytes stand or fall together; a file too large is refused before either.
    db.checkFits(bytes.size());
    data::Transaction both(db);
    data::Query ins(db, QStringLiteral("INSERT INTO %1 (imagedesc, %2, `user`, dateup, imagetype) "
                                       "VALUES (:description, :owner, :user, CURRENT_TIMESTAMP, :type)")
                            .arg(table, QString::fromLatin1(family.ownerColumn)));
    ins.bind("description", description).bind("owner", ownerId).bind("user", user).bind("type", type);
    ins.execSql();
    // The key of this very insert: another desk uploading to the owner at the same moment has its own.
    const qint64 id = ins.lastInsertId();
    // The bytes follow in a second statement, addressed by the new key. The commit comes after
    // both, so an exception in either one skips it.
    data::Query blob(db, QStringLiteral("UPDATE %1 SET imag1 = :bytes WHERE tranid = :id").arg(table));
    blob.bind("bytes", bytes).bind("id", id).execSql();
    both.commit();
    return id;
}

// Has three outcomes: no value when the row is gone or belongs to another owner in the shared
// table, a row without bytes when imag1 is NULL, and a row with its bytes. sg178Click fetches the
// archived file in the second case, so the two kinds of emptiness must stay distinct.
std::optional<StoredAttachment> ReadAttachment(data::Connection& db, const AttachmentFamily& family,
                                               const QString& ownerId, qint64 tranid)
{
    data::Query q(db, QStringLiteral("SELECT imagetype, imag1 FROM %1 WHERE tranid = :id AND %2 = :owner")
                          .arg(family.table(ownerId), QString::fromLatin1(family.ownerColumn)));
    q.bind("id", tranid).bind("owner", ownerId);
    q.open();
    if (q.eof())
        return std::nullopt;
    StoredAttachment stored{q.field("imagetype").asString(), std::nullopt};
    if (!q.field("imag1").isNull())
        stored.bytes = q.field("imag1").asBytes();
    return stored;
}

// Leaves the headings and one blank row. That row has no id and no description, which is how the
// click and the delete choices recognise it and pass over it.
void ClearAttachmentGrid(ui::StringGrid& grid)
{
    grid.setRowCells(0, imageHeadings());
    grid.setRowCells(1, QStringList(4, QString()));
    grid.setRowCount(2);
    grid.setColWidth(ImageIdCol, -1);
}

// Expects a grid just emptied by ClearAttachmentGrid: it adds rows but never removes any, so a
// shorter list would otherwise leave old files below it. The first file takes blank row 1, and the
// second raises the row count from 2 to 3.
void FillAttachmentGrid(ui::StringGrid& grid, const QList<AttachedFile>& files)
{
    int r = 1;
    for (const AttachedFile& file : files) {
        if (r >= grid.rowCount())
            grid.setRowCount(r + 1);
        grid.setRowCells(r++, {QString::number(file.tranid), file.dateup.date().toString(QStringLiteral("dd/MM/yyyy")),
                               file.user, ListedDescription(file.description, file.type)});
    }
}

// Each text needs at least three characters, and blanks count because nothing is trimmed. When
// both are too short, the description is focused last.
bool UploadBoxesFilled(ui::Edit& fileName, ui::Edit& description)
{
    const bool fileShort = fileName.text().size() < 3, descriptionShort = description.text().size() < 3;
    if (fileShort)
        fileName.setFocus();
    if (descriptionShort)
        description.setFocus();
    return !fileShort && !descriptionShort;
}

QList<TaskImage> ListTaskImages(data::Connection& db, const QString& taskId)
{
    return ListAttachments(db, TaskFiles, taskId);
}

qint64 StoreTaskImage(data::Connection& db, const QString& taskId, const QString& description, const QString& type,
                      const QByteArray& bytes, const QString& user)
{
    return StoreAttachment(db, TaskFiles, taskId, description, type, bytes, user);
}

std::optional<StoredTaskImage> ReadTaskImage(data::Connection& db, const QString& taskId, qint64 tranid)
{
    return ReadAttachment(db, TaskFiles, taskId, tranid);
}

// False means that no row matched, for instance because it was already deleted. The task condition
// keeps a key from removing a row of another task in the same table.
bool DeleteTaskImage(data::Connection& db, const QString& taskId, qint64 tranid)
{
    data::Query st(db, QStringLiteral("DELETE FROM %1 WHERE tranid = :id AND taskid = :taskid").arg(TaskImageTable(taskId)));
    st.bind("id", tranid).bind("taskid", taskId);
    return st.execSql() > 0;
}

// Gives the archived file's path as separate parts; task 1234 and "Scan.pdf" end in "1234
// Scan.pdf". Each part is checked by itself, since the description was typed by a user and a
// separator in it would point to another place.
QStringList TaskArchiveParts(const QString& dataName, const QString& taskId, const QString& listedDescription)
{
    const QStringList parts{dataName, QStringLiteral("tasks"), taskId + QLatin1Char(' ') + listedDescription};
    // Runs parallel to the parts, so that the exception can say which one was refused; a part
    // added there needs its word here.
    const char* const what[] = {"database folder", "tasks folder", "archived file"};
    for (qsizetype i = 0; i < parts.size(); ++i)
        if (!platform::IsPlainName(parts[i]))
            throw memberdocs::NotPlainName(QString::fromLatin1(what[i]), parts[i]);
    return parts;
}

// The controls stand on panels of the task manager screen, and Button610 belongs to its editor, so
// both must exist before this is built. The handlers hold a pointer to this object, which must
// therefore not move or go away while the buttons can be clicked.
TaskImagesPanel::TaskImagesPanel(shell::TForm1& form, TaskManagerScreen& tasks)
    : sg178(tasks.taskimag, QStringLiteral("sg178"))
    , Button611(tasks.taskimag, QStringLiteral("Button611"))
    , Button612(tasks.taskimag, QStringLiteral("Button612"))
    , Edit635(tasks.Panel180, QStringLiteral("Edit635"))
    , Button613(tasks.Panel180, QStringLiteral("Button613"))
    , Edit765(tasks.Panel180, QStringLiteral("Edit765"))
    , Button614(tasks.Panel180, QStringLiteral("Button614"))
    , Button615(tasks.Panel180, QStringLiteral("Button615"))
    , deleteCaption(tasks.Panel180, {})
    , ComboBox338(tasks.Panel180, QStringLiteral("ComboBox338"))
    , Button509(tasks.Panel180, QStringLiteral("Button509"))
    , m_form(form)
    , m_tasks(tasks)
    , m_title(tasks.taskimag, {})
    , m_uploadTitle(tasks.Panel180, {})
    , m_fileCaption(tasks.Panel180, {})
    , m_descriptionCaption(tasks.Panel180, {})
{
    place();
    tasks.editor.Button610.onClick = [this] { Button610Click(); };
    Button611.onClick = [this] { Button611Click(); };
    Button612.onClick = [this] { Button612Click(); };
    Button613.onClick = [this] { Button613Click(); };
    Button614.onClick = [this] { Button614Click(); };
    Button615.onClick = [this] { Button615Click(); };
    Button509.onClick = [this] { Button509Click(); };
    sg178.onClick = [this] { sg178Click(); };
}

void TaskImagesPanel::place()
{
    using ui::layout::ButtonHeight;
    using ui::layout::RowHeight;
    TaskManagerScreen& t = m_tasks;
    // Over the editor, as wide as the list needs; the upload page covers the list's lower half.
    constexpr int Width = 560, Height = 400;
    t.taskimag.setBounds(110, 40, Width, Height);
    t.taskimag.setCaptionApart(QStringLiteral("Task Images"));
    m_title.setCaption(QStringLiteral("Task Images"));
    m_title.setBold(true);
    m_title.setBounds(8, 8, 300, RowHeight);

    sg178.setColCount(4);
    sg178.setRowCount(2);
    sg178.setFixedCols(0);
    sg178.setDefaultRowHeight(19);
    // This column holds the row's key for the code alone, so it gets no visible width;
    // ClearAttachmentGrid sets the same width again.
    sg178.setColWidth(ImageIdCol, -1);
    sg178.setColWidth(ImageDateCol, 80);
    sg178.setColWidth(ImageUserCol, 120);
    sg178.setColWidth(ImageDescriptionCol, 320);
    sg178.setBounds(8, 34, Width - 16, Height - 34 - ButtonHeight - 16);
    sg178.setRowCells(0, imageHeadings());
    const int buttonsTop = Height - 8 - ButtonHeight;
    Button612.setCaption(QStringLiteral("Upload"));
    Button611.setCaption(QStringLiteral("Close"));
    // The left edge is counted back from the right: 560 less a margin of 8, two buttons of 80 and
    // a gap of 6 gives 386.
    ui::layout::buttonRow({&Button612, &Button611}, Width - 8 - 80 - 6 - 80, buttonsTop, 80);

    constexpr int PageWidth = 420, PageHeight = 170;
    t.Panel180.setBounds((Width - PageWidth) / 2, 120, PageWidth, PageHeight);
    t.Panel180.setCaptionApart(QStringLiteral("Image Upload"));
    m_uploadTitle.setCaption(QStringLiteral("Image Upload"));
    m_uploadTitle.setBold(true);
    m_uploadTitle.setBounds(8, 8, 200, RowHeight);
    constexpr int BoxLeft = 96;
    m_fileCaption.setCaption(QStringLiteral("File Name"));
    m_fileCaption.setBounds(8, 36, BoxLeft - 12, RowHeight);
    Edit635.setBounds(BoxLeft, 36, PageWidth - BoxLeft - 8 - 32 - 6, RowHeight);
    Button613.setCaption(QStringLiteral("?"));
    Button613.setBounds(PageWidth - 8 - 32, 35, 32, ButtonHeight - 2);
    m_descriptionCaption.setCaption(QStringLiteral("Description"));
    m_descriptionCaption.setBounds(8, 64, BoxLeft - 12, RowHeight);
    Edit765.setBounds(BoxLeft, 64, PageWidth - BoxLeft - 8, RowHeight);
    Button614.setCaption(QStringLiteral("Upload"));
    Button615.setCaption(QStringLiteral("Cancel"));
    ui::layout::buttonRow({&Button614, &Button615}, PageWidth - 8 - 80 - 6 - 80, 94, 80);
    // The delete row under them.
    constexpr int DeleteTop = 134;
    deleteCaption.setCaption(QStringLiteral("Delete Images"));
    deleteCaption.setBounds(8, DeleteTop + 2, BoxLeft - 12, RowHeight);
    ComboBox338.setStyle(ui::ComboBox::Style::DropDownList);
    ComboBox338.setBounds(BoxLeft, DeleteTop + 2, PageWidth - BoxLeft - 8 - 80 - 6, RowHeight);
    Button509.setCaption(QStringLiteral("Delete"));
    Button509.setBounds(PageWidth - 8 - 80, DeleteTop, 80, ButtonHeight);
    // The page opens over the list with "Upload".
    t.Panel180.hide();
}

// Read anew at each use, so a list, upload or delete concerns the task the editor holds at that
// moment.
QString TaskImagesPanel::taskId() const
{
    return m_tasks.editor.Label1524.caption();
}

// Each click handler calls this first, so even a click that then does nothing sets the count back.
void TaskImagesPanel::touch()
{
    m_form.login.Nowlogged = 0;
}

// Serves both as the opening click and as the refresh after an upload or a delete, which is why it
// also hides the upload page.
void TaskImagesPanel::Button610Click()
{
    touch();
    TaskManagerScreen& t = m_tasks;
    t.taskimag.show();
    t.Panel180.hide();
    t.taskimag.bringToFront();
    // Emptied before the read: a task without a table shows an empty list beside its message, not the last task's files.
    ClearAttachmentGrid(sg178);
    FillAttachmentGrid(sg178, ListTaskImages(m_form.db(), taskId()));
}

void TaskImagesPanel::Button611Click()
{
    touch();
    m_tasks.taskimag.hide();
    m_form.desktop().processMessages();
}

void TaskImagesPanel::Button612Click()
{
    touch();
    TaskManagerScreen& t = m_tasks;
    t.Panel180.show();
    Edit635.setText(QString());
    Edit765.setText(QString());
    ComboBox338.setText(QString());
    t.Panel180.bringToFront();
    // Without the right the choices are not rebuilt, and the whole delete row is hidden further
    // down.
    const bool mayDelete = shell::SecurePosition(m_form.login.SecureString, DeleteImageRight);
    if (mayDelete) {
        QStringList items;
        // Each choice is the key, a blank and the listed text, such as "57 Scan.pdf".
        // Button509Click reads the key back up to the first blank, so the two must change
        // together.
        for (int r = 1; r < sg178.rowCount(); ++r)
            if (!sg178.cell(ImageIdCol, r).isEmpty())
                items << sg178.cell(ImageIdCol, r) + QLatin1Char(' ') + sg178.cell(ImageDescriptionCol, r);
        ComboBox338.setItems(items);
    }
    for (ui::Control* c : std::initializer_list<ui::Control*>{&deleteCaption, &ComboBox338, &Button509})
        c->setVisible(mayDelete);
    m_form.desktop().processMessages();
}

void TaskImagesPanel::Button613Click()
{
    touch();
    memberdocs::ChooseUploadFile(m_form.desktop(), m_form.paths(), Edit635);
}

void TaskImagesPanel::Button614Click()
{
    touch();
    if (!UploadBoxesFilled(Edit635, Edit765))
        return;
    const QString file = Edit635.text();
    const QString description = Edit765.text();
    const QString type = UploadFileType(file);
    // The table and the file first: a task without a table or a file that cannot be read stores no row.
    const QString id = taskId();
    TaskImageTable(id);
    const QByteArray bytes = memberdocs::ReadDocumentFile(m_form.paths(), file);
    {
        // The inner block ends the notice as soon as the file is stored, before the list is read
        // again. If storing throws, the page stays open with what was typed.
        shell::BusyNotice busy(m_form);
        StoreTaskImage(m_form.db(), id, description, type, bytes, m_form.login.UserName);
    }
    m_tasks.Panel180.hide();
    Button610Click();
}

void TaskImagesPanel::Button615Click()
{
    touch();
    m_tasks.Panel180.hide();
    m_form.desktop().processMessages();
}

// Checks the right again, then takes the key from the chosen text: "57 Scan.pdf" gives 57. A
// missing choice, a text of three characters or fewer, or one without a number before its blank
// ends the click without touching the database.
void TaskImagesPanel::Button509Click()
{
    touch();
    if (!shell::SecurePosition(m_form.login.SecureString, DeleteImageRight))
        return;
    const QString item = ComboBox338.selectedItem();
    if (ComboBox338.itemIndex() < 0 || item.size() <= 3 || !item.contains(QLatin1Char(' ')))
        return;
    bool isNumber = false;
    const qint64 rowId = item.left(item.indexOf(QLatin1Char(' '))).toLongLong(&isNumber);
    if (!isNumber)
        return;
    DeleteTaskImage(m_form.db(), taskId(), rowId);
    // The deleted entry leaves the choices at once; the call below then reloads the list and
    // closes this page.
    QStringList items = ComboBox338.items();
    items.removeAt(ComboBox338.itemIndex());
    ComboBox338.setItems(items);
    ComboBox338.setText(QString());
    Button610Click();
}

// Opens the clicked file: the row is read again from the database, then either its stored bytes or
// the archived file goes into a working file, which is opened. The heading and the blank row do
// nothing.
void TaskImagesPanel::sg178Click()
{
    touch();
    const int row = sg178.row();
    if (row < 1 || row >= sg178.rowCount() || sg178.cell(ImageDescriptionCol, row).isEmpty())
        return;
    const QString id = taskId();
    const QString listed = sg178.cell(ImageDescriptionCol, row);
    bool isNumber = false;
    const qint64 rowId = sg178.cell(ImageIdCol, row).toLongLong(&isNumber);
    // A key that is no number is treated like a row deleted since the list was filled: both end in
    // the message below.
    const std::optional<StoredTaskImage> stored = isNumber ? ReadTaskImage(m_form.db(), id, rowId) : std::nullopt;
    if (!stored)
        throw std::runtime_error(
            QStringLiteral("The file \"%1\" is no longer attached to task %2.").arg(listed, id).toStdString());
    ui::Desktop& desktop = m_form.desktop();
    const platform::Paths& paths = m_form.paths();
    const QString working = AttachmentOpenName(desktop.clock().now().time(), stored->type);
    const QString openAs = AttachmentOpenType(stored->type);
    // The audit row comes last, so a write or an opening that throws leaves none. The archive path
    // below writes no audit row.
    if (stored->bytes) {
        memberdocs::WriteWorkingFile(paths, working, *stored->bytes);
        desktop.pause(400);
        memberdocs::OpenWorkingFile(desktop, paths, working, openAs);
        data::WriteAuditRow(m_form.db(), {m_form.login.UserName, m_form.login.mymac, QStringLiteral("Task ") + id},
                            QStringLiteral("Image found in db"));
        return;
    }
    // Never over a working file already there.
    const QStringList parts = TaskArchiveParts(m_form.dataName(), id, listed);
    paths.makeFolder(QStringLiteral("c:\\reports"));
    platform::FtpDownload(m_form.ftp, parts, paths.toLocal(working));
    memberdocs::OpenWorkingFile(desktop, paths, working, openAs);
}

} // namespace tasks
