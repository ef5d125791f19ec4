/*
 * Lists a member's voice recordings on a tab of the member screen and lets the operator upload,
 * play and delete them. Entering the tab fills the grid once per loaded member, guarded by
 * member.voiceLoaded; after an upload the new row is added to the grid without reading the list
 * again. A click on a row leads to the delete question, to saving an update file or to playing,
 * depending on column, operator and member. Hidden id and type columns carry what those actions
 * need. Deletion and update files are handed to the Images tab's object.
 */
#include "memberdocs/voicetab.h"

#include "app/loginpanel.h"
#include "app/rights.h"
#include "data/auditrow.h"
#include "memberdocs/documentstore.h"
#include "memberdocs/imagestab.h"
#include "members/memberscreen.h"
#include "platform/editionsettings.h"
#include "platform/paths.h"
#include "shell/busynotice.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

namespace memberdocs {

namespace {

// The position in the login's SecureString that a click on a row requires. It is tested before the
// column is looked at, so deleting needs it as well as a place in the list of delete operators.
constexpr int PlayRight = 56;

// The list's columns; the id and the type are hidden.
constexpr int VoiceIdCol = 0, VoiceOperatorCol = 1, VoiceDateCol = 2, VoiceDescriptionCol = 3, VoiceTypeCol = 4;
/** The heading and the seven rows an empty list shows. */
constexpr int EmptyRows = 8;
/** A description or a file name must be longer than this. */
constexpr int ShortestText = 5;

// The one date format of the list, so that rows read from the database and rows added after an
// upload look alike.
QString dayText(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

// Builds the controls on the member screen's TabSheet12 and hooks voiceenter into that screen. The
// hook and the click handlers capture this, so the tab must live as long as they can be called.
VoiceTab::VoiceTab(shell::TForm1& form, members::MemberScreen& memberScreen, ImagesTab& images)
    : VoiceGrid(memberScreen.TabSheet12, QStringLiteral("VoiceGrid"))
    , Button163(memberScreen.TabSheet12, QStringLiteral("Button163"))
    , Panel89(memberScreen.TabSheet12, QStringLiteral("Panel89"))
    , Panel89Prompt(Panel89, {})
    , VoiceFileName(Panel89, QStringLiteral("VoiceFileName"))
    , Button674(Panel89, QStringLiteral("Button674"))
    , Panel89DescriptionLabel(Panel89, {})
    , VoiceDescription(Panel89, QStringLiteral("VoiceDescription"))
    , VoiceNoFile(Panel89, QStringLiteral("VoiceNoFile"))
    , VoiceBadType(Panel89, QStringLiteral("VoiceBadType"))
    , Button185(Panel89, QStringLiteral("Button185"))
    , Button184(Panel89, QStringLiteral("Button184"))
    , VoiceDelete(memberScreen.TabSheet12, QStringLiteral("VoiceDelete"))
    , VoiceDeleteQuestion(VoiceDelete, {})
    , VoiceDeleteOk(VoiceDelete, QStringLiteral("VoiceDeleteOk"))
    , VoiceDeleteCancel(VoiceDelete, QStringLiteral("VoiceDeleteCancel"))
    , m_form(form)
    , m_members(memberScreen)
    , m_images(images)
{
    // The list as the Images tab has it, "Upload" beneath it.
    VoiceGrid.setBounds(4, 4, 771, 218);
    VoiceGrid.setColCount(5);
    VoiceGrid.setRowCount(EmptyRows);
    // A width of -1 hides a column; its cells can still be read, which playing and deleting rely
    // on.
    for (const auto& [col, width] : {std::pair{VoiceIdCol, -1}, {VoiceOperatorCol, 150}, {VoiceDateCol, 110},
                                     {VoiceDescriptionCol, 480}, {VoiceTypeCol, -1}})
        VoiceGrid.setColWidth(col, width);
    VoiceGrid.setRowCells(0, {QStringLiteral("ID"), QStringLiteral("Operator"), QStringLiteral("Date Uploaded"),
                              QStringLiteral("Description"), QString()});
    Button163.setCaption(QStringLiteral("Upload"));
    Button163.setBounds(8, 228, 100, 24);

    // The upload box over the list, as the Images tab's.
    Panel89.setBounds(190, 30, 400, 200);
    LayOutUploadBox({Panel89Prompt, VoiceFileName, Button674, Panel89DescriptionLabel, VoiceDescription, VoiceNoFile,
                     VoiceBadType, Button185, Button184},
                    QStringLiteral("Upload new recording :"), QStringLiteral("Description :"),
                    QStringLiteral("Type not supported !"));
    Panel89.hide();

    LayOutDeleteConfirmation(VoiceDelete, VoiceDeleteQuestion, VoiceDeleteOk, VoiceDeleteCancel);

    memberScreen.voiceenter = [this] { voiceenter(); };
    Button163.onClick = [this] { Button163Click(); };
    Button674.onClick = [this] { Button674Click(); };
    Button184.onClick = [this] { Button184Click(); };
    Button185.onClick = [this] { Button185Click(); };
    VoiceDeleteOk.onClick = [this] { VoiceDeleteOkClick(); };
    VoiceDeleteCancel.onClick = [this] { VoiceDeleteCancelClick(); };
    VoiceGrid.onSelectCell = [this](int col, int row, bool&) { VoiceGridSelectCell(col, row); };
}

// Writes the row under the member current at the time of the call, with the operator and mymac
// from the login state.
void VoiceTab::audit(const QString& description)
{
    const shell::LoginState& s = m_form.login;
    data::WriteAuditRow(m_form.db(), {s.UserName, s.mymac, m_form.member.CurrentMem}, description);
}

// Closes any open box on every visit, even when the list is kept, so an unanswered delete question
// does not survive leaving and re-entering the tab. The list itself is read only while voiceLoaded
// is false.
void VoiceTab::voiceenter()
{
    m_images.Panel71.hide();
    VoiceDelete.hide();
    VoiceGrid.setColWidth(VoiceIdCol, -1);
    VoiceGrid.setColWidth(VoiceTypeCol, -1);
    Panel89.hide();
    if (m_form.member.voiceLoaded)
        return;
    // Every cell of the blank rows is emptied, the hidden type as well:
    // a stored upload fills only the first free row's visible cells.
    VoiceGrid.setRowCount(EmptyRows);
    for (int r = 1; r < EmptyRows; ++r)
        VoiceGrid.setRowCells(r, QStringList(5, QString()));
    VoiceGrid.setRowCells(0, {QStringLiteral("ID"), QStringLiteral("Operator"), QStringLiteral("Date Uploaded"),
                              QStringLiteral("Description"), QString()});
    const QList<Document> rows = ListDocuments(m_form.db(), m_form.member.CurrentMem, Listing::Recordings);
    int r = 1;
    for (const Document& d : rows) {
        // Row 0 is the heading, so seven recordings fit the 8 starting rows; the eighth arrives
        // with r at 8 and grows the grid to 9.
        if (r >= VoiceGrid.rowCount())
            VoiceGrid.setRowCount(r + 1);
        VoiceGrid.setRowCells(r++, {QString::number(d.tranid), d.user, dayText(d.datemod.date()), d.description, d.type});
    }
    // Set only after the rows are in, so a listing that throws is tried again on the next visit.
    m_form.member.voiceLoaded = true;
}

void VoiceTab::Button163Click()
{
    m_form.login.Nowlogged = 0;
    Panel89.show();
    Panel89.bringToFront();
    VoiceFileName.setText(QString());
    VoiceDescription.setText(QString());
    VoiceNoFile.hide();
    VoiceBadType.hide();
}

void VoiceTab::Button674Click()
{
    m_form.login.Nowlogged = 0;
    ChooseUploadFile(m_form.desktop(), m_form.paths(), VoiceFileName);
}

void VoiceTab::Button184Click()
{
    m_form.login.Nowlogged = 0;
    Panel89.hide();
}

// Checks the box's entries, stores the file, then updates the list and the audit trail. Each
// refusal leaves the box open with its texts, so the operator can correct them.
void VoiceTab::Button185Click()
{
    m_form.login.Nowlogged = 0;
    const QString member = m_form.member.CurrentMem;
    const QString file = VoiceFileName.text();
    QString description = VoiceDescription.text();

    // Upper case serves the comparison only: "call.wav" passes as WAV, while the type stored
    // further down keeps the file name's own case.
    const QString last3 = file.right(3).toUpper();
    // Five characters are still too few: "a.wav" is refused and "ab.wav" is long enough. Both
    // notices can show at once, as the two tests are made separately.
    const bool tooShort = description.size() <= ShortestText || file.size() <= ShortestText;
    const bool badType = last3 != QLatin1String("WAV") && last3 != QLatin1String("MP3") && last3 != QLatin1String("MP4")
                         && member != QLatin1String(UpdateMember);
    if (tooShort || badType) {
        VoiceNoFile.setVisible(tooShort);
        VoiceBadType.setVisible(badType);
        return;
    }
    for (const char* c : {"\\", "/", "?"})
        description.remove(QLatin1String(c));
    const QString type = file.right(3);
    // For members other than UpdateMember the type is already one of the three accepted, so this
    // test matters for UpdateMember, whose files may have other endings.
    if (!IsPlainName(type)) {
        // The type names the working file when the recording is played: no folder may hide in it.
        m_form.desktop().warning(
            QStringLiteral("The file type \"%1\" cannot be stored: the file name must end in a type such as .wav.").arg(type));
        return;
    }
    // The file is read before the row is inserted: a file that cannot be read stores nothing.
    const qint64 id = StoreDocumentFile(m_form.db(), m_form.paths(), member, description, type, file,
                                        m_form.login.UserName);
    Panel89.hide();
    addStored(id, description, type);
    audit(QStringLiteral("Voice uploaded : ") + description);
}

// Also called by the recording panel after its own save. The date shown is the desktop clock's,
// not one read back from the database. If the list has not been loaded yet, the next voiceenter
// empties the rows and reads them afresh, so the entry is not listed twice.
void VoiceTab::addStored(qint64 id, const QString& description, const QString& type)
{
    FillFirstFreeRow(VoiceGrid, {QString::number(id), m_form.login.UserName,
                                 dayText(m_form.desktop().clock().now().date()), description, type});
}

// The heading, blank rows and operators without the right are ignored. A click on the date asks
// about deletion for a listed delete operator; for others it acts like a click on any other
// column.
void VoiceTab::VoiceGridSelectCell(int col, int row)
{
    m_form.login.Nowlogged = 0;
    if (row < 1 || !shell::SecurePosition(m_form.login.SecureString, PlayRight) || VoiceGrid.cell(VoiceIdCol, row).isEmpty())
        return;
    if (col == VoiceDateCol
        && m_form.settings().listContains(platform::EditionKey::VoiceDeleteOperators, m_form.login.UserName,
                                          Qt::CaseInsensitive)) {
        // Kept for VoiceDeleteOkClick, which acts on these values and not on the grid's selection;
        // a later date click on another row replaces them.
        heldId = VoiceGrid.cell(VoiceIdCol, row);
        heldDescription = VoiceGrid.cell(VoiceDescriptionCol, row);
        heldType = VoiceGrid.cell(VoiceTypeCol, row);
        VoiceDelete.show();
        VoiceDelete.bringToFront();
        return;
    }
    // The files of this member are saved through the Images tab instead of being played.
    if (m_form.member.CurrentMem == QLatin1String(UpdateMember)) {
        m_images.saveUpdateFile(VoiceGrid.cell(VoiceIdCol, row).toLongLong());
        return;
    }
    play(row);
}

// Prefers the copy in the database and downloads from the mirror when there is none. Either way
// the recording goes to a working file, which is then opened. The row must hold an id, which
// VoiceGridSelectCell has checked.
void VoiceTab::play(int row)
{
    const platform::Paths& paths = m_form.paths();
    const QString member = m_form.member.CurrentMem;
    const qint64 id = VoiceGrid.cell(VoiceIdCol, row).toLongLong();
    const QString description = VoiceGrid.cell(VoiceDescriptionCol, row);
    const QString listedType = VoiceGrid.cell(VoiceTypeCol, row);
    // Written before the recording is looked for, so it stays when playing fails.
    audit(QStringLiteral("Voice found in database : ") + description + QLatin1Char('.') + listedType);
    QString working, type;
    {
        const std::optional<StoredFile> stored = ReadStoredFile(m_form.db(), member, id);
        // Lives only to the end of this block, so the notice is gone before the recording is
        // opened.
        shell::BusyNotice busy(m_form);
        // The stored type wins over the listed one, so the working file's name fits the bytes
        // written into it.
        type = stored ? stored->type : listedType;
        working = RecordingWorkingFileName(m_form.desktop().clock().now(), type);
        if (stored) {
            WriteWorkingFile(paths, working, stored->bytes);
        } else {
            const ShareFile file = ShareFile::of(m_form.dataName(), member, description, listedType);
            paths.makeFolder(QStringLiteral("c:\\reports"));
            DownloadFromMirror(m_form.ftp, file, paths.toLocal(working));
        }
    }
    OpenWorkingFile(m_form.desktop(), paths, working, type);
    // Reached only when fetching and opening raised no error; a play that throws leaves just the
    // first audit row.
    audit(QStringLiteral("Image viewed : ") + description);
}

void VoiceTab::VoiceDeleteOkClick()
{
    m_form.login.Nowlogged = 0;
    // The member reload that ends it clears the list's flag: the next visit reads it afresh.
    m_images.deleteDocument(VoiceDelete, heldId, heldDescription, heldType);
}

// Only hides the question. The held values stay but do no harm, since the next date click
// overwrites them before the question shows again.
void VoiceTab::VoiceDeleteCancelClick()
{
    m_form.login.Nowlogged = 0;
    VoiceDelete.hide();
}

} // namespace memberdocs
