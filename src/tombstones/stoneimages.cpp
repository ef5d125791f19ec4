/*
 * Lists the files stored for the order in StoneRow, uploads new ones and writes a chosen one back
 * to disk. Button225Click fills the grid; Button227Click opens the upload box, whose file name
 * Button230Click may supply and whose contents Button228Click reads and hands to StoreStoneImage.
 * sg33SelectCell goes the other way, from the key in the grid to the stored bytes and a working
 * file. The type is cut from the file name at upload and checked only when the file is read back,
 * before it becomes part of a name on disk. Every handler first sets the login's Nowlogged to 0.
 */
#include "tombstones/stoneimages.h"

#include "data/auditrow.h"
#include "data/data.h"
#include "memberdocs/documentstore.h"
#include "platform/paths.h"
#include "shell/busynotice.h"
#include "shell/tform1.h"
#include "tombstones/tombstonescreen.h"
#include "ui/desktop.h"
#include "ui/layout.h"

#include <stdexcept>

namespace tombstones {

namespace {

// Button225Click puts tranid in this column and sg33SelectCell reads it back as the key, so the
// two must change together.
constexpr int StoneFileIdCol = 0;
constexpr int StoneFilesWidth = 420, StoneFilesHeight = 280;
constexpr int StoneUploadWidth = 392, StoneUploadHeight = 150;

/** The stored type refused as a part of the working file's name; nothing has been written. */
class StoneImageTypeRefused : public std::runtime_error
{
public:
    // Thrown by sg33SelectCell before the working file's name is built; the message quotes the
    // refused type.
    explicit StoneImageTypeRefused(const QString& type)
        : std::runtime_error(QStringLiteral("The stored file type \"%1\" is not made of letters and digits only: "
                                            "the file is not written.")
                                 .arg(type)
                                 .toStdString())
    {
    }
};

} // namespace

// The dot is not looked for, and a name shorter than three characters comes back whole, so the
// result may hold other characters than letters and digits; IsStoneImageType decides on that
// later.
QString StoneImageType(const QString& fileName)
{
    return fileName.right(3);
}

// Compares with plain ASCII ranges because QChar's own letter test would also accept letters of
// other alphabets. "peg" and "PDF" pass; "a/b" and ".ab" do not.
bool IsStoneImageType(const QString& type)
{
    // The loop below would find nothing wrong with an empty type.
    if (type.isEmpty())
        return false;
    for (const QChar c : type)
        if (!(c >= QLatin1Char('a') && c <= QLatin1Char('z')) && !(c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            && !(c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            return false;
    return true;
}

qint64 StoreStoneImage(data::Connection& db, int stoneref, const QString& user, const QString& description,
                       const QString& type, const QByteArray& bytes)
{
    // The row and its bytes stand or fall together; a file too large is refused before either.
    db.checkFits(bytes.size());
    data::Transaction both(db);
    data::Query insert(db, QStringLiteral("INSERT INTO stoneimage (`user`, description, datemod, imagetype, stoneref) "
                                          "VALUES (:user, :description, current_timestamp, :type, :ref)"));
    insert.bind("user", user).bind("description", description).bind("type", type).bind("ref", stoneref).execSql();
    // The key comes from the insert itself and ties the UPDATE below to this very row, whatever
    // other workstations add meanwhile.
    const qint64 id = insert.lastInsertId();
    data::Query store(db, QStringLiteral("UPDATE stoneimage SET image1 = :bytes WHERE tranid = :id"));
    store.bind("bytes", bytes).bind("id", id).execSql();
    // Must follow both statements: a failure in either leaves before this line, and no key is
    // returned.
    both.commit();
    return id;
}

// Members are built in the order the class declares them, so Panel104 must stay declared before
// the controls that take it as their parent. The handlers capture this, and Button225 belongs to
// the screen's page, so the object must stay at its address for as long as that button can be
// pressed.
StoneImagesPanel::StoneImagesPanel(shell::TForm1& form, TombstoneScreen& screen)
    : Title(screen.Panel103, QString())
    , sg33(screen.Panel103, QStringLiteral("sg33"))
    , Button227(screen.Panel103, QStringLiteral("Button227"))
    , Button226(screen.Panel103, QStringLiteral("Button226"))
    , Panel104(screen.Panel103, QStringLiteral("Panel104"))
    , UploadTitle(Panel104, QString())
    , Edit443Caption(Panel104, QString())
    , Edit443(Panel104, QStringLiteral("Edit443"))
    , Edit444Caption(Panel104, QString())
    , Edit444(Panel104, QStringLiteral("Edit444"))
    , Button230(Panel104, QStringLiteral("Button230"))
    , Button228(Panel104, QStringLiteral("Button228"))
    , Button229(Panel104, QStringLiteral("Button229"))
    , m_form(form)
    , m_screen(screen)
{
    // Reads m_screen, which is initialised after the controls, so it can run only in the
    // constructor's body.
    placeControls();
    screen.pageOne.Button225.onClick = [this] { Button225Click(); };
    Button226.onClick = [this] { Button226Click(); };
    Button227.onClick = [this] { Button227Click(); };
    Button230.onClick = [this] { Button230Click(); };
    Button228.onClick = [this] { Button228Click(); };
    Button229.onClick = [this] { Button229Click(); };
    sg33.onSelectCell = [this](int col, int row, bool&) { sg33SelectCell(col, row); };
}

void StoneImagesPanel::placeControls()
{
    namespace layout = ui::layout;
    // The list with its title over the order's page, "UpLoad" and "Close"
    // along its bottom; the upload box opens over the list.
    ui::Panel& panel = m_screen.Panel103;
    const ui::Panel& page = m_screen.TombPan;
    // Centred by the page's size at construction; nothing here moves it when the page is resized
    // later.
    panel.setBounds((page.width() - StoneFilesWidth) / 2, (page.height() - StoneFilesHeight) / 2, StoneFilesWidth,
                    StoneFilesHeight);
    panel.hide();
    const int buttonTop = StoneFilesHeight - layout::ButtonHeight - 10;
    Title.setCaption(QStringLiteral("TombStone Images"));
    Title.setBold(true);
    Title.setBounds(layout::Margin + 4, layout::Margin, 300, layout::RowHeight);
    const int gridTop = layout::Margin + layout::RowHeight + 6;
    sg33.setBounds(layout::Margin, gridTop, StoneFilesWidth - 2 * layout::Margin, buttonTop - 8 - gridTop);
    sg33.setColCount(3);
    sg33.setFixedCols(0);
    // The heading and one empty row, which is also how an order without files looks.
    sg33.setRowCount(2);
    int col = 0;
    for (int w : {60, 150, 170})
        sg33.setColWidth(col++, w);
    sg33.setRowCells(0, {QStringLiteral("ID"), QStringLiteral("User"), QStringLiteral("Date")});
    Button227.setCaption(QStringLiteral("UpLoad"));
    Button227.setBounds(layout::Margin, buttonTop, 90, layout::ButtonHeight);
    Button226.setCaption(QStringLiteral("Close"));
    Button226.setBounds(StoneFilesWidth - 98, buttonTop, 90, layout::ButtonHeight);

    Panel104.setBounds((StoneFilesWidth - StoneUploadWidth) / 2, gridTop + 6, StoneUploadWidth, StoneUploadHeight);
    Panel104.hide();
    UploadTitle.setCaption(QStringLiteral("Upload Image"));
    UploadTitle.setBold(true);
    UploadTitle.setBounds(layout::Margin + 4, layout::Margin, 200, layout::RowHeight);
    Edit443Caption.setCaption(QStringLiteral("Description"));
    Edit444Caption.setCaption(QStringLiteral("FileName"));
    // 392 - 12 - 80 - 4 - 12 leaves 284 for a box.
    constexpr int CaptionWidth = 80, BoxWidth = StoneUploadWidth - 12 - CaptionWidth - 4 - 12;
    const int boxesTop = layout::Margin + layout::RowHeight + 8;
    layout::fields({{&Edit443Caption, &Edit443}, {&Edit444Caption, &Edit444}}, 12, boxesTop, CaptionWidth, BoxWidth);
    // "?" at the end of the file name's box.
    Edit444.setWidth(BoxWidth - 30);
    Button230.setCaption(QStringLiteral("?"));
    // Needs the narrowed width set above: 254 for the box, 5 of gap and 25 for the button make
    // 284, so its right edge lines up with that of Edit443.
    Button230.setBounds(Edit444.left() + Edit444.width() + 5, Edit444.top(), 25, layout::RowHeight);
    const int uploadButtons = StoneUploadHeight - layout::ButtonHeight - 10;
    Button228.setCaption(QStringLiteral("Upload"));
    Button228.setBounds(12, uploadButtons, 90, layout::ButtonHeight);
    Button229.setCaption(QStringLiteral("Cancel"));
    Button229.setBounds(StoneUploadWidth - 102, uploadButtons, 90, layout::ButtonHeight);
}

void StoneImagesPanel::Button225Click()
{
    m_form.login.Nowlogged = 0;
    // Drops the rows of the order listed before and blanks the one that remains; otherwise a
    // shorter list would still show old keys that could be chosen.
    sg33.setRowCount(2);
    sg33.setRowCells(1, {QString(), QString(), QString()});
    ui::Panel& panel = m_screen.Panel103;
    panel.show();
    // The upload box may still be open from an earlier visit, as Button226Click hides only the
    // outer panel.
    Panel104.hide();
    panel.bringToFront();
    // The four columns, never a file's bytes. The description is read but the grid has no column for it.
    data::Query files(m_form.db(), QStringLiteral("SELECT tranid, `user`, description, datemod FROM stoneimage "
                                                  "WHERE stoneref = :ref ORDER BY tranid"));
    files.bind("ref", m_screen.StoneRow).open();
    int row = 1;
    for (data::Query& f : files.rows()) {
        // The first file takes the empty row; each further one adds a row, so three files end with
        // a row count of 4.
        if (row >= sg33.rowCount())
            sg33.setRowCount(row + 1);
        sg33.setRowCells(row++, {f.field("tranid").asString(), f.field("user").asString(),
                                 f.field("datemod").asString()});
    }
    // The audit row names neither member nor deceased.
    data::WriteAuditRow(m_form.db(), {m_form.login.UserName, m_form.login.mymac, QString()},
                        QStringLiteral("Tombstone images open."));
}

void StoneImagesPanel::Button226Click()
{
    m_form.login.Nowlogged = 0;
    m_screen.Panel103.hide();
    m_screen.auditStone(QStringLiteral("Tombstone image upload cancel : "));
}

void StoneImagesPanel::Button227Click()
{
    m_form.login.Nowlogged = 0;
    Panel104.show();
    Panel104.bringToFront();
    // Cancelling or finishing an upload leaves the old texts in the boxes, so they are emptied on
    // opening.
    Edit443.setText(QString());
    Edit444.setText(QString());
    m_screen.auditStone(QStringLiteral("Tombstone new image clicked: "));
}

void StoneImagesPanel::Button230Click()
{
    m_form.login.Nowlogged = 0;
    memberdocs::ChooseUploadFile(m_form.desktop(), m_form.paths(), Edit444);
}

void StoneImagesPanel::Button228Click()
{
    m_form.login.Nowlogged = 0;
    const QString description = Edit443.text();
    const QString file = Edit444.text();
    // Both need at least six characters: "photo" stops here, "C:\a.b" goes on. The box stays open
    // with its texts.
    if (description.size() <= 5 || file.size() <= 5)
        return;
    // The file first: one that cannot be read ends here with nothing inserted.
    const QByteArray bytes = memberdocs::ReadDocumentFile(m_form.paths(), file);
    // If storing throws, the lines below are not reached: the box stays open and no upload is
    // audited.
    StoreStoneImage(m_form.db(), m_screen.StoneRow, m_form.login.UserName, description, StoneImageType(file), bytes);
    // The list is not refilled: the file shows the next time "Images" is pressed.
    Panel104.hide();
    m_screen.auditStone(QStringLiteral("Tombstone image uploaded : "));
}

void StoneImagesPanel::Button229Click()
{
    m_form.login.Nowlogged = 0;
    Panel104.hide();
    m_screen.auditStone(QStringLiteral("Tombstone image upload cancel : "));
}

void StoneImagesPanel::sg33SelectCell(int, int row)
{
    m_form.login.Nowlogged = 0;
    // The empty row of an empty list names no file.
    bool isKey = false;
    // The heading's "ID" fails the conversion just as an empty cell does.
    const qint64 id = sg33.cell(StoneFileIdCol, row).toLongLong(&isKey);
    if (!isKey)
        return;
    data::Query file(m_form.db(), QStringLiteral("SELECT imagetype, image1 FROM stoneimage WHERE tranid = :id"));
    file.bind("id", id).open();
    // The row may have been deleted since the list was filled.
    if (file.eof())
        return;
    const QString type = file.field("imagetype").asString();
    // Must come before WorkingFileName, since the type comes from the database and ends up in a
    // file name.
    if (!IsStoneImageType(type))
        throw StoneImageTypeRefused(type);
    const platform::Paths& paths = m_form.paths();
    const QString working = memberdocs::WorkingFileName(m_form.desktop().clock().now(), type);
    {
        // The inner block ends the notice once the file is written, before another program is
        // started.
        shell::BusyNotice busy(m_form);
        memberdocs::WriteWorkingFile(paths, working, file.field("image1").asBytes());
    }
    // Only PDF documents are opened; any other file stays written in the reports folder.
    if (type.toUpper() != QLatin1String("PDF"))
        return;
    // Covers only the opening; a failure to read or write the file above still reaches the caller.
    try {
        m_form.desktop().openWithProgram(paths.toLocal(working));
    } catch (const std::exception&) {
        // The shell's result is not the document's: the file stays written.
    }
}

} // namespace tombstones
