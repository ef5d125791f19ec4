/*
 * Fills the member's document list and turns clicks on it, and on the upload and delete controls,
 * into store operations. Entering the tab reads the rows once and leaves them in the grid; opening
 * and deleting then take id, description and type from the grid's cells, so the column constants
 * must match the order in which rows are filled. An upload picks an unlisted description, stores
 * the file, then adds its own row to the grid without rereading the list. A clicked cell leads to
 * the delete confirmation, to opening the document or, for the update member, to saving a program
 * file. That last path needs setProgramUpdate to have been called.
 */
#include "memberdocs/imagestab.h"

#include "app/loginpanel.h"
#include "app/programupdate.h"
#include "app/rights.h"
#include "app/updaterows.h"
#include "data/auditrow.h"
#include "data/data.h"
#include "memberdocs/documentstore.h"
#include "members/memberscreen.h"
#include "platform/editionsettings.h"
#include "platform/paths.h"
#include "shell/busynotice.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

#include <stdexcept>

namespace memberdocs {

namespace {

// Positions looked up in the login's SecureString. The delete right has effect only together with
// the view right, because ImageGridSelectCell tests the view right first.
constexpr int UploadRight = 55;
constexpr int ViewRight = 56;
constexpr int DeleteRight = 138;

// The list's columns.
constexpr int IdCol = 0, OperatorCol = 1, DateCol = 2, DescriptionCol = 3, TypeCol = 4;

// Pads to at least two digits and never cuts: 3 gives "03", 100 gives "100".
QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

void FillFirstFreeRow(ui::StringGrid& grid, const QStringList& cells)
{
    // Row 0 holds the headings, so the search starts below it.
    int row = 1;
    while (row < grid.rowCount() && !grid.cell(IdCol, row).isEmpty())
        ++row;
    // With four rows, three of them filled documents, the search ends at 4 and the grid grows to
    // five. After an empty listing, the blank row 1 is used instead.
    if (row >= grid.rowCount())
        grid.setRowCount(row + 1);
    grid.setRowCells(row, cells);
}

QString UnlistedDescription(const QStringList& listed, const QString& typed)
{
    QString description = typed;
    int counter = 0;
    // One pass is not enough when the list is in an unlucky order. With "Receipt 01" listed before
    // "RECEIPT", typing "Receipt" gives "Receipt 01" in the first pass, and only the second pass
    // meets that name and moves on to "Receipt 02". Each new name is built from the typed text, so
    // suffixes do not pile up.
    for (int pass = 0; pass < 20; ++pass)
        for (const QString& d : listed)
            if (d.compare(description, Qt::CaseInsensitive) == 0)
                description = typed + QLatin1Char(' ') + twoDigits(++counter);
    return description;
}

QStringList ListedDescriptions(const ui::StringGrid& grid)
{
    QStringList listed;
    // A blank row adds an empty string, which can match only an empty typed description.
    for (int r = 1; r < grid.rowCount(); ++r)
        listed << grid.cell(DescriptionCol, r);
    return listed;
}

void LayOutUploadBox(const UploadBox& box, const QString& prompt, const QString& descriptionLabel,
                     const QString& badType)
{
    box.prompt.setCaption(prompt);
    box.prompt.setBounds(16, 8, 200, 17);
    box.fileName.setBounds(16, 26, 330, 21);
    box.choose.setCaption(QStringLiteral("?"));
    box.choose.setBounds(352, 25, 32, 23);
    box.descriptionLabel.setCaption(descriptionLabel);
    box.descriptionLabel.setBounds(16, 52, 200, 17);
    box.description.setBounds(16, 70, 368, 21);
    box.noFile.setCaption(QStringLiteral("You must select a file to upload !"));
    box.noFile.setBounds(16, 114, 368, 17);
    box.badType.setCaption(badType);
    box.badType.setBounds(16, 136, 368, 17);
    // Both messages start hidden; OkUploadClick shows them and UploadClick hides them again when
    // the box is next opened.
    for (ui::Label* l : {&box.noFile, &box.badType}) {
        l->setFontColour(ui::colour::Red);
        l->hide();
    }
    box.ok.setCaption(QStringLiteral("OK"));
    box.ok.setBounds(216, 166, 80, 24);
    box.cancel.setCaption(QStringLiteral("Cancel"));
    box.cancel.setBounds(304, 166, 80, 24);
}

void LayOutDeleteConfirmation(ui::Panel& panel, ui::Label& question, ui::Button& remove, ui::Button& cancel)
{
    panel.setCaption(QStringLiteral("Image Delete"));
    panel.setBounds(240, 60, 300, 130);
    question.setCaption(QStringLiteral("Do you want to delete this image ?"));
    question.setBounds(20, 24, 260, 17);
    remove.setCaption(QStringLiteral("Delete"));
    remove.setBounds(60, 88, 80, 24);
    cancel.setCaption(QStringLiteral("Cancel"));
    cancel.setBounds(160, 88, 80, 24);
    panel.hide();
}

// The question and the two buttons are constructed inside Panel71. C++ initialises members in the
// order the class declares them, so Panel71 must stay declared before them.
ImagesTab::ImagesTab(shell::TForm1& form, members::MemberScreen& memberScreen)
    : Upload(memberScreen.ImagesTab, QStringLiteral("Upload"))
    , UploadPrompt(memberScreen.UploadNow, {})
    , UploadFileName(memberScreen.UploadNow, QStringLiteral("UploadFileName"))
    , GetUploadFile(memberScreen.UploadNow, QStringLiteral("GetUploadFile"))
    , UploadDescriptionLabel(memberScreen.UploadNow, {})
    , UploadDescription(memberScreen.UploadNow, QStringLiteral("UploadDescription"))
    , UploadNoFile(memberScreen.UploadNow, QStringLiteral("UploadNoFile"))
    , UploadBadType(memberScreen.UploadNow, QStringLiteral("UploadBadType"))
    , OkUpload(memberScreen.UploadNow, QStringLiteral("OkUpload"))
    , CancelUpload(memberScreen.UploadNow, QStringLiteral("CancelUpload"))
    , Panel71(memberScreen.ImagesTab, QStringLiteral("Panel71"))
    , Panel71Question(Panel71, {})
    , Button139(Panel71, QStringLiteral("Button139"))
    , Button140(Panel71, QStringLiteral("Button140"))
    , m_form(form)
    , m_members(memberScreen)
{
    members::MemberScreen& m = memberScreen;
    // The list leaves a row for "Upload" beneath it, as the Claims tab does for its buttons.
    m.ImageGrid.setBounds(4, 4, 771, 218);
    for (const auto& [col, width] : {std::pair{IdCol, 50}, {OperatorCol, 130}, {DateCol, 100},
                                     {DescriptionCol, 440}, {TypeCol, 45}})
        m.ImageGrid.setColWidth(col, width);
    Upload.setCaption(QStringLiteral("Upload"));
    Upload.setBounds(8, 228, 100, 24);

    // The upload box (400 x 200 over the list): its boxes above the caption
    // the panel shows in its middle, the messages below it, and "Acquire"
    // keeps its place at the bottom left.
    LayOutUploadBox({UploadPrompt, UploadFileName, GetUploadFile, UploadDescriptionLabel, UploadDescription,
                     UploadNoFile, UploadBadType, OkUpload, CancelUpload},
                    QStringLiteral("Select image to upload"), QStringLiteral("Description"),
                    QStringLiteral("File type not supported !"));

    LayOutDeleteConfirmation(Panel71, Panel71Question, Button139, Button140);

    // The handlers capture this object's address, some of them in controls that belong to the
    // member screen, so the tab must stay where it is for as long as those controls can fire.
    m.ImagesEnter = [this] { ImagesEnter(); };
    Upload.onClick = [this] { UploadClick(); };
    GetUploadFile.onClick = [this] { GetUploadFileClick(); };
    CancelUpload.onClick = [this] { CancelUploadClick(); };
    OkUpload.onClick = [this] { OkUploadClick(); };
    Button139.onClick = [this] { Button139Click(); };
    Button140.onClick = [this] { Button140Click(); };
    m.ImageGrid.onSelectCell = [this](int col, int row, bool&) { ImageGridSelectCell(col, row); };
}

bool ImagesTab::allowed(int position) const
{
    return shell::SecurePosition(m_form.login.SecureString, position);
}

// Without withMember the audit row's member field stays empty; deleteDocument uses this and puts
// the member number into the text.
void ImagesTab::audit(const QString& description, bool withMember)
{
    const shell::LoginState& s = m_form.login;
    data::WriteAuditRow(m_form.db(), {s.UserName, s.mymac, withMember ? m_form.member.CurrentMem : QString()},
                        description);
}

// Keeps only a pointer and takes no ownership, so the update must live as long as the tab may use
// it.
void ImagesTab::setProgramUpdate(app::ProgramUpdate& update)
{
    m_update = &update;
}

app::ProgramUpdate& ImagesTab::programUpdate() const
{
    if (!m_update)
        throw std::logic_error("The Images tab was given no program update.");
    return *m_update;
}

QString ImagesTab::dataName() const
{
    return m_form.dataName();
}

void ImagesTab::ImagesEnter()
{
    members::MemberScreen& m = m_members;
    ui::StringGrid& g = m.ImageGrid;
    Panel71.hide();
    // While the flag is set the database is not read again, which is why an upload has to add its
    // row to the grid itself.
    if (!m_form.member.ImagesLoaded) {
        // Old rows are blanked before the grid shrinks to the heading and one row. The remaining
        // row 1 must have an empty id, since FillFirstFreeRow and the click handler take that as a
        // free row.
        for (int r = 1; r < g.rowCount(); ++r)
            g.setRowCells(r, QStringList(5, QString()));
        g.setRowCount(2);
        g.setRowCells(0, {QStringLiteral("ID"), QStringLiteral("Operator"), QStringLiteral("Date Uploaded"),
                          QStringLiteral("Description"), QString()});
        const QList<Document> rows = ListDocuments(m_form.db(), m_form.member.CurrentMem, Listing::Documents);
        int r = 1;
        for (const Document& d : rows) {
            if (r >= g.rowCount())
                g.setRowCount(r + 1);
            g.setRowCells(r++, {QString::number(d.tranid), d.user, d.datemod.date().toString(QStringLiteral("dd/MM/yyyy")),
                                d.description, d.type});
        }
        // Set last, so a listing that throws is tried again on the next entry.
        m_form.member.ImagesLoaded = true;
    }
    Panel71.hide();
    m.UploadNow.hide();
}

void ImagesTab::UploadClick()
{
    m_form.login.Nowlogged = 0;
    if (!allowed(UploadRight))
        return;
    UploadNoFile.hide();
    UploadBadType.hide();
    m_members.UploadNow.show();
    m_members.UploadNow.bringToFront();
    UploadFileName.setText(QString());
    UploadDescription.setText(QString());
    UploadFileName.setFocus();
}

void ImagesTab::GetUploadFileClick()
{
    ChooseUploadFile(m_form.desktop(), m_form.paths(), UploadFileName);
    UploadDescription.setFocus();
}

void ImagesTab::CancelUploadClick()
{
    m_members.UploadNow.hide();
}

void ImagesTab::OkUploadClick()
{
    m_form.login.Nowlogged = 0;
    members::MemberScreen& m = m_members;
    ui::StringGrid& g = m.ImageGrid;
    const QString member = m_form.member.CurrentMem;
    const QString file = UploadFileName.text();

    // A description already listed gets the next number of this upload.
    QString description = UnlistedDescription(ListedDescriptions(g), UploadDescription.text());
    // The user sees the name chosen, and another OK after a refusal starts from this text.
    UploadDescription.setText(description);

    // Both texts need at least six characters, counted after numbering: "Form" alone is refused,
    // but with "form" already listed it becomes "Form 01" and passes.
    if (description.size() <= 5 || file.size() <= 5) {
        UploadNoFile.show();
        const QString last3 = file.right(3);
        if (last3 != QLatin1String("jpg") && last3 != QLatin1String("bmp") && member != QLatin1String(UpdateMember))
            UploadBadType.show();
        return;
    }
    // The description becomes part of the file name on the scans share, where separators would not
    // make a plain name: "Q1/Q2 form" is stored as "Q1Q2 form".
    for (const char* c : {"\\", "/", "?"})
        description.remove(QLatin1String(c));
    // Four characters cover types with and without a fourth letter: "scan.pdf" gives ".pdf" and
    // then "pdf", "photo.jpeg" gives "jpeg". The case is kept as typed.
    QString type = file.right(4);
    if (type.startsWith(QLatin1Char('.')))
        type = type.mid(1);
    if (!IsPlainName(type)) {
        // The type names the working file when the document is opened: no folder may hide in it.
        m_form.desktop().warning(
            QStringLiteral("The file type \"%1\" cannot be stored: the file name must end in a type such as .pdf.").arg(type));
        return;
    }
    // The file is read before the row is inserted: a file that cannot be read stores nothing.
    qint64 id = 0;
    {
        shell::BusyNotice busy(m_form);
        // If this throws, the box stays open with its texts, and neither the grid nor the audit
        // gets a row.
        id = StoreDocumentFile(m_form.db(), m_form.paths(), member, description, type, file, m_form.login.UserName);
        m.UploadNow.hide();
    }
    // The grid shows this machine's date, while the stored row carries the server's timestamp, so
    // the two can differ until the list is read again.
    const QDate today = m_form.desktop().clock().now().date();
    FillFirstFreeRow(g, {QString::number(id), m_form.login.UserName, today.toString(QStringLiteral("dd/MM/yyyy")),
                         description, type});
    audit(QStringLiteral("Image Uploaded : ") + description);
}

void ImagesTab::ImageGridSelectCell(int col, int row)
{
    m_form.login.Nowlogged = 0;
    const ui::StringGrid& g = m_members.ImageGrid;
    // Headings and blank rows carry no document, so a click on them ends here.
    if (row < 1 || !allowed(ViewRight) || g.cell(IdCol, row).isEmpty())
        return;
    // Without the delete right, a click on the date opens the document like any other cell.
    if (col == DateCol && allowed(DeleteRight)) {
        // The row is copied now because Button139Click runs later, when the grid's selection may
        // have moved.
        heldId = g.cell(IdCol, row);
        heldDescription = g.cell(DescriptionCol, row);
        heldType = g.cell(TypeCol, row);
        Panel71.show();
        Panel71.bringToFront();
        return;
    }
    if (m_form.member.CurrentMem == QLatin1String(UpdateMember))
        saveUpdateFile(g.cell(IdCol, row).toLongLong());
    else
        openDocument(row);
}

void ImagesTab::openDocument(int row)
{
    const ui::StringGrid& g = m_members.ImageGrid;
    const platform::Paths& paths = m_form.paths();
    const QString member = m_form.member.CurrentMem;
    const qint64 id = g.cell(IdCol, row).toLongLong();
    const QString description = g.cell(DescriptionCol, row);
    const QString type = g.cell(TypeCol, row);
    // Made once, so that writing or downloading and then opening use the same name even if the
    // clock moves on. A type that is not a plain name throws here, before the blob is read.
    const QString working = WorkingFileName(m_form.desktop().clock().now(), type);
    {
        const std::optional<QByteArray> blob = ReadBlob(m_form.db(), member, id);
        shell::BusyNotice busy(m_form);
        if (blob) {
            WriteWorkingFile(paths, working, *blob);
        } else {
            // No blob means the file is looked for on the mirror, under a name rebuilt from the
            // listed description and type.
            const ShareFile file = ShareFile::of(dataName(), member, description, type);
            paths.makeFolder(QStringLiteral("c:\\reports"));
            DownloadFromMirror(m_form.ftp, file, paths.toLocal(working));
        }
    }
    OpenWorkingFile(m_form.desktop(), paths, working, type);
    audit(QStringLiteral("Image viewed : ") + description);
}

void ImagesTab::saveUpdateFile(qint64 id)
{
    // The lookup is tied to the update member, so an id belonging to another member finds nothing
    // and ends quietly.
    const std::optional<Document> doc = FindDocument(m_form.db(), QString::fromLatin1(UpdateMember), id);
    if (!doc)
        return;
    const std::optional<QString> target = UpdateTargetName(doc->description);
    if (!target)
        throw std::runtime_error(QStringLiteral("The update file \"%1\" has no file name to be saved as: its description "
                                                "must begin \"Ver\", \"Hel\" or \"Upd\".")
                                     .arg(doc->description)
                                     .toStdString());
    // Written only when the publisher signed it for this very file name, as
    // the program update checks it: a signed file of another name is refused.
    app::updaterows::Row update{doc->tranid, doc->user, doc->description, {}, {}, {}};
    {
        // The plain table is named directly because the update member's rows have no table number.
        data::Query q(m_form.db(),
                      QStringLiteral("SELECT Signature, UpdateVersion FROM imagelibrary WHERE tranid = :id"));
        q.bind("id", doc->tranid);
        q.open();
        update.signature = q.field("Signature").asString();
        update.version = q.field("UpdateVersion").asString();
    }
    // Nothing here fills update.bytes before this call, so it must come before writeFile. A
    // refusal leaves the program folder and the audit untouched.
    if (!programUpdate().loadVerified(update, *target, true))
        return;
    {
        shell::BusyNotice busy(m_form);
        programUpdate().writeFile(*target, update.bytes);
    }
    audit(QStringLiteral("Manual update completed. ") + doc->description);
}

void ImagesTab::Button139Click()
{
    m_form.login.Nowlogged = 0;
    deleteDocument(Panel71, heldId, heldDescription, heldType);
}

void ImagesTab::deleteDocument(ui::Panel& confirmation, const QString& id, const QString& description, const QString& type)
{
    members::MemberScreen& m = m_members;
    const QString member = m_form.member.CurrentMem;
    // The result is not looked at: if the row is already gone, the share copy is still removed and
    // the member reloaded.
    DeleteDocument(m_form.db(), member, id.toLongLong());
    // A copy that is not on the share is no error; a name that is not plain leaves the share untouched.
    const QString root = m_form.settings().value(platform::EditionKey::ScansShare);
    // With no share configured, only the database row is deleted.
    if (!root.isEmpty()) {
        try {
            // By now the row is deleted, so a name that is not plain only brings a warning, and
            // the audit and reload still follow.
            ScansShare(m_form.paths(), root).remove(ShareFile::of(dataName(), member, description, type));
        } catch (const NotPlainName& e) {
            m_form.desktop().warning(QStringLiteral("The copy on the scans share was not deleted. ")
                                     + QString::fromUtf8(e.what()));
        }
    }
    confirmation.hide();
    // Compared before setText, since afterwards the two would be equal in any case and the reload
    // below could not tell whether the box had changed.
    const bool sameText = m.EditFind.text() == member;
    m.EditFind.setText(member);
    audit(QStringLiteral("Image deleted : ") + member + QStringLiteral(" Transaction : ") + id, false);
    // A changed box has reloaded the member through its change event already.
    if (sameText)
        m.EditFindChange();
}

void ImagesTab::Button140Click()
{
    // The held values stay as they are; the next click that opens the confirmation overwrites
    // them.
    Panel71.hide();
}

} // namespace memberdocs
