/*
 * Lists, uploads and opens the files attached to a diary entry, leaving storage to the task
 * attachment functions, which are told to work on the DiaryFiles family. The entry is not passed
 * in: the handlers read its number from the entry form's label when they run. Button676Click opens
 * the panel and fills the list, and an upload ends by calling it again so that the new file
 * appears. A click on a row goes back to the database for the bytes, writes them to a working file
 * and has the desktop open that.
 */
#include "diary/diaryimages.h"

#include "memberdocs/documentstore.h"
#include "platform/clock.h"
#include "platform/fileerror.h"
#include "platform/paths.h"
#include "shell/busynotice.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/layout.h"

#include <QFile>

namespace diary {

namespace {

// These must match the grid's column order: the first cell of a row is the key used to read the
// file back, the last of the four its description.
constexpr int ImageIdCol = 0, ImageDescriptionCol = 3;

} // namespace

QString DiaryImageTable(const QString& entryId)
{
    return DiaryFiles.table(entryId);
}

// The form and the label are kept as references and must outlive this panel. The click handlers
// capture `this`, so the panel has to stay at the address where it was constructed.
DiaryImagesPanel::DiaryImagesPanel(shell::TForm1& form, ui::Panel& diary, const ui::Label& entryNumber)
    : Panel199(diary, QStringLiteral("Panel199"))
    , StringGrid18(Panel199, QStringLiteral("StringGrid18"))
    , Button678(Panel199, QStringLiteral("Button678"))
    , Button677(Panel199, QStringLiteral("Button677"))
    , Panel200(Panel199, QStringLiteral("Panel200"))
    , Edit820(Panel200, QStringLiteral("Edit820"))
    , Button679(Panel200, QStringLiteral("Button679"))
    , Edit821(Panel200, QStringLiteral("Edit821"))
    , Button681(Panel200, QStringLiteral("Button681"))
    , Button680(Panel200, QStringLiteral("Button680"))
    , m_form(form)
    , m_entryNumber(entryNumber)
    , m_heading(Panel199, QString())
    , m_fileCaption(Panel200, QString())
    , m_descriptionCaption(Panel200, QString())
{
    Panel199.setCaptionApart(QStringLiteral("Images"));
    m_heading.setCaption(QStringLiteral("Images"));
    m_heading.setBold(true);
    StringGrid18.setColCount(4);
    StringGrid18.setFixedCols(0);
    tasks::ClearAttachmentGrid(StringGrid18);
    Button678.setCaption(QStringLiteral("Upload"));
    Button677.setCaption(QStringLiteral("Close"));
    Panel200.setCaptionDrawn(false);
    m_fileCaption.setCaption(QStringLiteral("Filename"));
    m_descriptionCaption.setCaption(QStringLiteral("Description"));
    Button679.setCaption(QStringLiteral("?"));
    Button681.setCaption(QStringLiteral("Upload"));
    Button680.setCaption(QStringLiteral("Close"));
    // Both panels start hidden; Button676Click shows the list and Button678Click the upload boxes.
    Panel199.hide();
    Panel200.hide();

    Button677.onClick = [this] { Button677Click(); };
    Button678.onClick = [this] { Button678Click(); };
    Button679.onClick = [this] { Button679Click(); };
    Button681.onClick = [this] { Button681Click(); };
    Button680.onClick = [this] { Button680Click(); };
    StringGrid18.onClick = [this] { StringGrid18Click(); };
}

void DiaryImagesPanel::place(int left, int top, int width, int height)
{
    // Beside the entry form, so an entry and its files show together; the
    // upload panel over the list's lower part and the panel's buttons.
    using namespace ui::layout;
    Panel199.setBounds(left, top, width, height);
    m_heading.setBounds(Margin, Margin, 200, RowHeight);
    const int foot = height - Margin - ButtonHeight;
    // The list starts at 34, under the heading, and its height is chosen so that it ends one Gap
    // above the buttons.
    StringGrid18.setBounds(Margin, 34, width - 2 * Margin, foot - Gap - 34);
    constexpr int DateWidth = 76, UserWidth = 90;
    StringGrid18.setColWidth(1, DateWidth);
    StringGrid18.setColWidth(2, UserWidth);
    // The description takes the width the date and user columns leave, less 8: a list 300 wide
    // gives it 300 - 76 - 90 - 8 = 126.
    StringGrid18.setColWidth(3, width - 2 * Margin - DateWidth - UserWidth - 8);
    Button677.setBounds(width - Margin - 75, foot, 75, ButtonHeight);
    // Placed from the right edge inwards, so Button677 needs its bounds before its left side is
    // read here.
    Button678.setBounds(Button677.left() - Gap - 75, foot, 75, ButtonHeight);

    constexpr int PageHeight = 100, CaptionWidth = 76, BoxLeft = Margin + CaptionWidth + 4;
    // Over the panel's own "Upload" and "Close", so one pair shows at a time.
    Panel200.setBounds(Margin, height - Margin - PageHeight, width - 2 * Margin, PageHeight);
    const int pageWidth = Panel200.width();
    m_fileCaption.setBounds(Margin, Margin, CaptionWidth, RowHeight);
    Button679.setBounds(pageWidth - Margin - 32, Margin - 1, 32, ButtonHeight - 2);
    // The box stretches up to the "?" button, which is why that button is placed first.
    Edit820.setBounds(BoxLeft, Margin, Button679.left() - Gap - BoxLeft, RowHeight);
    m_descriptionCaption.setBounds(Margin, Margin + 28, CaptionWidth, RowHeight);
    Edit821.setBounds(BoxLeft, Margin + 28, pageWidth - Margin - BoxLeft, RowHeight);
    const int pageFoot = PageHeight - Margin - ButtonHeight;
    Button680.setBounds(pageWidth - Margin - 75, pageFoot, 75, ButtonHeight);
    Button681.setBounds(Button680.left() - Gap - 75, pageFoot, 75, ButtonHeight);
}

QString DiaryImagesPanel::entryId() const
{
    return m_entryNumber.caption();
}

// Runs both for the "Images" button and after an upload, and hides the upload panel in either
// case.
void DiaryImagesPanel::Button676Click()
{
    m_form.login.Nowlogged = 0;
    Panel199.show();
    Panel199.bringToFront();
    Panel200.hide();
    // Emptied before the read, so a failing read leaves no other entry's files listed.
    tasks::ClearAttachmentGrid(StringGrid18);
    tasks::FillAttachmentGrid(StringGrid18, tasks::ListAttachments(m_form.db(), DiaryFiles, entryId()));
}

void DiaryImagesPanel::Button677Click()
{
    m_form.login.Nowlogged = 0;
    Panel199.hide();
}

void DiaryImagesPanel::Button678Click()
{
    m_form.login.Nowlogged = 0;
    Panel200.show();
    Panel200.bringToFront();
    Edit820.setText(QString());
    Edit821.setText(QString());
}

void DiaryImagesPanel::Button679Click()
{
    m_form.login.Nowlogged = 0;
    memberdocs::ChooseUploadFile(m_form.desktop(), m_form.paths(), Edit820);
}

void DiaryImagesPanel::Button681Click()
{
    m_form.login.Nowlogged = 0;
    // With a box left unfilled the upload stops here and the panel stays open.
    if (!tasks::UploadBoxesFilled(Edit820, Edit821))
        return;
    const QString file = Edit820.text();
    const QString type = tasks::UploadFileType(file);
    // The table and the file first: a file that cannot be read stores no row.
    const QString id = entryId();
    // Called for its exception alone: a number that has no attachment table throws here, before
    // the file is read.
    DiaryImageTable(id);
    const QByteArray bytes = memberdocs::ReadDocumentFile(m_form.paths(), file);
    {
        // The inner block ends the notice as soon as the store is over, by return or by exception,
        // so it is gone before the list is read again.
        shell::BusyNotice busy(m_form);
        tasks::StoreAttachment(m_form.db(), DiaryFiles, id, Edit821.text(), type, bytes, m_form.login.UserName);
    }
    // Reached only after a successful store; an exception above leaves the upload panel open with
    // its boxes as typed.
    Panel200.hide();
    Button676Click();
}

void DiaryImagesPanel::Button680Click()
{
    m_form.login.Nowlogged = 0;
    Panel200.hide();
}

void DiaryImagesPanel::StringGrid18Click()
{
    m_form.login.Nowlogged = 0;
    const int row = StringGrid18.row();
    // Row 0 holds the headings, and a row without a description holds no file, so a click on
    // either does nothing.
    if (row < 1 || row >= StringGrid18.rowCount() || StringGrid18.cell(ImageDescriptionCol, row).isEmpty())
        return;
    const QString id = entryId();
    // A key that does not parse as a number is treated like a row that has been deleted: nothing
    // is read and the message below is raised.
    bool isNumber = false;
    const qint64 rowId = StringGrid18.cell(ImageIdCol, row).toLongLong(&isNumber);
    const std::optional<tasks::StoredAttachment> stored =
        isNumber ? tasks::ReadAttachment(m_form.db(), DiaryFiles, id, rowId) : std::nullopt;
    if (!stored)
        throw std::runtime_error(QStringLiteral("The file \"%1\" is no longer attached to diary entry %2.")
                                     .arg(StringGrid18.cell(ImageDescriptionCol, row), id)
                                     .toStdString());
    ui::Desktop& desktop = m_form.desktop();
    const platform::Paths& paths = m_form.paths();
    const QString working = tasks::AttachmentOpenName(desktop.clock().now().time(), stored->type);
    // Content stored as NULL is written as an empty file rather than treated as an error.
    memberdocs::WriteWorkingFile(paths, working, stored->bytes.value_or(QByteArray()));
    // Opened once for reading as a check, so that a file that did not arrive raises an error
    // naming it and the reason instead of going on to the desktop.
    QFile check(paths.toLocal(working));
    if (!check.open(QIODevice::ReadOnly))
        throw platform::FileError(working, QStringLiteral("Cannot read file"), check.errorString());
    // Closed before the pause, so this handle is not held while the file is being opened
    // elsewhere.
    check.close();
    desktop.pause(400);
    memberdocs::OpenWorkingFile(desktop, paths, working, tasks::AttachmentOpenType(stored->type));
}

} // namespace diary
