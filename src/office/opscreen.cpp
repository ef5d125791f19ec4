/*
 * Adds chapter editing and form upload to the shared StoreScreen for the operating procedures.
 * ProceduresSetup describes the store to the base class, and the constructor then builds two
 * further panels over the same screen. Panel149 changes the chapter titles kept in generics, and
 * each change ends in ReadOP1Click. Panel151 stores one document per procedure name in opimage,
 * which openForm later looks up by the name in the index row, writes to a working file and opens.
 * The handlers that open a panel or change a table ask mayEdit first.
 */
#include "office/opscreen.h"

#include "data/query.h"
#include "memberdocs/documentstore.h"
#include "shell/pleasewait.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/layout.h"

namespace office {

namespace {

/** The code group of the procedures' chapters. */
constexpr int ProcedureChapterGroup = 39;

// Chapters fill the index here and forms are switched on, so this store relies on the openForm
// callback and the chapter panel that OpScreen adds.
const StoreSetup& ProceduresSetup()
{
    // One constant for the whole run: the base class receives a reference, which must not end with
    // this call.
    static const StoreSetup setup{
        .store = ReadingStore::Procedures,
        .table = "ops",
        .readTable = "opsread",
        .flagsColumn = "opsec",
        .directives = DirectiveWidth::Three,
        .forms = true,
        .logPrefix = "op ",
        .logReport = true,
        .fill = IndexFill::Chapters,
        .audits = {.opened = "OP Opened",
                   .viewed = "OP viewed : ",
                   .editStarted = "OP Edit Started : ",
                   .saved = "OP Updates Saved : ",
                   .created = "OP created : ",
                   .deleted = "OP deleted : ",
                   .closed = "OP Closed : "},
        .captions = {.screen = "Operating Procedures", .index = "Operating Procedures Index", .search = "Search"},
        .names = {.screen = "opPanel",
                  .list = "ComboBox48",
                  .title = "Label1260",
                  .area = "RichEdit9",
                  .copy = "RichEdit10",
                  .edit = "Editop",
                  .update = "SaveOps",
                  .editingLabel = "EditingNote",
                  .linesLabel = "Label1262",
                  .remove = "delops",
                  .create = "Newop",
                  .logs = "OpLogs",
                  .index = "Button160",
                  .search = "Button326",
                  .close = "CloseOP",
                  .indexBox = "Panel75",
                  .indexGrid = "sg88",
                  .searchBox = "Panel131",
                  .searchText = "OpSearchText",
                  .searchGo = "Button327",
                  .searchClose = "Button328",
                  .searchGrid = "sg70",
                  .deleteBox = "Panel46",
                  .yes = "yesdelop",
                  .no = "nodelop",
                  .createBox = "Panel45",
                  .newName = "NewOpName",
                  .newDesc = "NewOpDesc",
                  .newBranch = "NewOpBranch",
                  .newBranch1 = "NewOpBranch1",
                  .newBranch2 = "NewOpBranch2",
                  .createGo = "CreateOp",
                  .createCancel = "CancelCreate",
                  .registerBox = "Panel49",
                  .employees = "sg18",
                  .readRows = "sg50",
                  .addRead = "AddOppread",
                  .closeRegister = "CloseOpLog",
                  .chosenEmployee = "Label1305",
                  .viewLogs = "VieOpLogs",
                  .addBox = "Panel51",
                  .addList = "ReadOpList",
                  .addGo = "AddReadOp",
                  .addCancel = "CancelReadOp",
                  .logBox = "Panel50",
                  .logFrom = "OpLogFrom",
                  .logTo = "OpLogTo",
                  .logNames = "ComboBox271",
                  .logView = "Button72",
                  .logClose = "CloseOpText",
                  .logGrid = "sg19"},
    };
    return setup;
}

} // namespace

// The base class runs first with the setup, and the added controls then take opPanel, or a panel
// placed on it, as their parent. A panel must therefore be constructed before the controls on it.
OpScreen::OpScreen(shell::TForm1& form)
    : StoreScreen(form, ProceduresSetup())
    , Button476(opPanel, QStringLiteral("Button476"))
    , Button465(opPanel, QStringLiteral("Button465"))
    , Panel149(opPanel, QStringLiteral("Panel149"))
    , ChapterHeading(Panel149, QString())
    , ChapterPrompt(Panel149, QString())
    , ComboBox201(Panel149, QStringLiteral("ComboBox201"))
    , NewTitlePrompt(Panel149, QString())
    , Edit645(Panel149, QStringLiteral("Edit645"))
    , NewChapterPrompt(Panel149, QString())
    , Edit646(Panel149, QStringLiteral("Edit646"))
    , Button467(Panel149, QStringLiteral("Button467"))
    , Button468(Panel149, QStringLiteral("Button468"))
    , Button469(Panel149, QStringLiteral("Button469"))
    , Button466(Panel149, QStringLiteral("Button466"))
    , Panel151(opPanel, QStringLiteral("Panel151"))
    , FormsHeading(Panel151, QString())
    , FormsPrompt(Panel151, QString())
    , ComboBox203(Panel151, QStringLiteral("ComboBox203"))
    , FilePrompt(Panel151, QString())
    , Edit647(Panel151, QStringLiteral("Edit647"))
    , Button479(Panel151, QStringLiteral("Button479"))
    , Button478(Panel151, QStringLiteral("Button478"))
    , Button477(Panel151, QStringLiteral("Button477"))
{
    Button476.setCaption(QStringLiteral("Images"));
    Button465.setCaption(QStringLiteral("Edit Index"));
    Panel149.setCaptionApart(QStringLiteral("Edit OP Index"));
    ChapterHeading.setCaption(QStringLiteral("Edit OP Index"));
    ChapterHeading.setBold(true);
    ChapterPrompt.setCaption(QStringLiteral("Select OP :"));
    NewTitlePrompt.setCaption(QStringLiteral("New title :"));
    NewChapterPrompt.setCaption(QStringLiteral("New chapter :"));
    // The list style allows a choice but no typing, so itemIndex tells the handlers whether an
    // existing chapter was picked.
    ComboBox201.setStyle(ui::ComboBox::Style::DropDownList);
    Button467.setCaption(QStringLiteral("Delete"));
    Button468.setCaption(QStringLiteral("Update"));
    Button469.setCaption(QStringLiteral("New"));
    Button466.setCaption(QStringLiteral("Close"));
    Panel151.setCaptionApart(QStringLiteral("Upload images"));
    FormsHeading.setCaption(QStringLiteral("Upload images"));
    FormsHeading.setBold(true);
    FormsPrompt.setCaption(QStringLiteral("Select OP"));
    FilePrompt.setCaption(QStringLiteral("File to upload"));
    ComboBox203.setStyle(ui::ComboBox::Style::DropDownList);
    Button479.setCaption(QStringLiteral("?"));
    Button478.setCaption(QStringLiteral("Upload"));
    Button477.setCaption(QStringLiteral("Close"));

    using namespace ui::layout;
    buttonRow({&Button476, &Button465}, m_buttonsRight, 458);

    // Panel149 and Panel151 take the same place on the screen, so the handler that opens one also
    // brings it to the front.
    Panel149.setBounds(203, 120, 380, 200);
    ChapterHeading.setBounds(Margin, Margin, 300, RowHeight);
    fields({{&ChapterPrompt, &ComboBox201}, {&NewTitlePrompt, &Edit645}, {&NewChapterPrompt, &Edit646}}, Margin, 40,
           96, 264);
    buttonRow({&Button467, &Button468, &Button469, &Button466}, Margin, 150);

    Panel151.setBounds(203, 120, 380, 200);
    FormsHeading.setBounds(Margin, Margin, 300, RowHeight);
    fields({{&FormsPrompt, &ComboBox203}, {&FilePrompt, &Edit647}}, Margin, 40, 96, 230);
    // Starts at 340 and is 32 wide, so it ends at 372, inside the 380-wide panel.
    Button479.setBounds(340, 68, 32, RowHeight + 2);
    buttonRow({&Button478, &Button477}, Margin, 150);
    Panel149.hide();
    Panel151.hide();

    // The added panels and buttons are entered in these lists beside the controls named in the
    // setup; a further panel or edit button on this screen needs its entry too.
    m_alsoHidden = {&Panel149, &Panel151};
    m_alsoEditing = {&Button476, &Button465};
    // The callback passes on a row number of the index grid, which openForm turns into a procedure
    // name.
    m_openForm = [this](int row) { openForm(row); };

    Button465.onClick = [this] { Button465Click(); };
    Button466.onClick = [this] { Button466Click(); };
    Button467.onClick = [this] { Button467Click(); };
    Button468.onClick = [this] { Button468Click(); };
    Button469.onClick = [this] { Button469Click(); };
    Button476.onClick = [this] { Button476Click(); };
    Button477.onClick = [this] { Button477Click(); };
    Button478.onClick = [this] { Button478Click(); };
    Button479.onClick = [this] { Button479Click(); };
}

// Gets a form from the table to the viewer in one pass: the name from the grid, the bytes from
// opimage, then a working file, which must be written before it can be opened.
void OpScreen::openForm(int row)
{
    // Should a name have several rows, the one with the lowest tranid is taken, so the choice
    // stays the same from call to call.
    data::Query q(m_form.db(),
                  QStringLiteral("SELECT image1 FROM opimage WHERE opname = :name ORDER BY tranid LIMIT 1"));
    // Column 1 of sg88 holds the procedure name; column 0, read by Button465Click, holds the
    // chapter title.
    q.bind("name", sg88.cell(1, row)).open();
    // A procedure without a row, or with a row whose image is NULL, ends here with no file written
    // and nothing opened.
    if (q.eof() || q.field("image1").isNull())
        return;
    const QByteArray form = q.field("image1").asBytes();
    const platform::Paths& paths = m_form.paths();
    // The working name is made from the current time, not from the procedure name, so characters
    // in that name cannot spoil the file name.
    const QString working = memberdocs::WorkingFileName(m_form.desktop().clock().now(), QStringLiteral("pdf"));
    memberdocs::WriteWorkingFile(paths, working, form);
    m_form.PleaseWait->PleaseWait.hide();
    memberdocs::OpenWorkingFile(m_form.desktop(), paths, working, QStringLiteral("pdf"));
}

// Chapters -----------------------------------------------------------------------

void OpScreen::Button465Click()
{
    m_form.login.Nowlogged = 0;
    if (!mayEdit())
        return;
    QStringList chapters;
    // Starts at 1 to leave out the grid's heading row: a grid of four rows gives three titles, and
    // one with the heading alone gives an empty list.
    for (int r = 1; r < sg88.rowCount(); ++r)
        chapters << sg88.cell(0, r);
    ComboBox201.setItems(chapters);
    // With nothing selected, Delete and Update do nothing until the operator picks a chapter.
    ComboBox201.setItemIndex(-1);
    Edit645.setText(QString());
    Edit646.setText(QString());
    Panel149.show();
    Panel149.bringToFront();
}

void OpScreen::Button466Click()
{
    m_form.login.Nowlogged = 0;
    Panel149.hide();
}

void OpScreen::Button467Click()
{
    m_form.login.Nowlogged = 0;
    if (!mayEdit() || ComboBox201.itemIndex() < 0)
        return;
    // The binary collation compares titles exactly, so deleting "Fleet" leaves "FLEET" alone. The
    // match is by title and not by key, so it takes all rows of the group with that very title;
    // the group condition keeps other lists in generics untouched.
    data::Query del(m_form.db(), QStringLiteral("DELETE FROM generics WHERE GenGroupID = :group "
                                                "AND GenericDescriptionENG COLLATE utf8mb4_bin = :title"));
    del.bind("group", ProcedureChapterGroup).bind("title", ComboBox201.selectedItem()).execSql();
    Panel149.hide();
    // Comes last, after the delete has run and the panel is hidden, so the index is opened again
    // without the removed chapter. Update and New end the same way.
    ReadOP1Click();
}

void OpScreen::Button468Click()
{
    m_form.login.Nowlogged = 0;
    // A new title needs at least five characters, blanks counted: "Keys" is refused and "Fleet"
    // passes. A refused click leaves the panel open with its text.
    if (!mayEdit() || ComboBox201.itemIndex() < 0 || Edit645.text().size() <= 4)
        return;
    // The old title from the list finds the row and the typed one replaces it, under the same
    // exact comparison as the delete.
    data::Query retitle(m_form.db(), QStringLiteral("UPDATE generics SET GenericDescriptionENG = :title "
                                                    "WHERE GenGroupID = :group "
                                                    "AND GenericDescriptionENG COLLATE utf8mb4_bin = :old"));
    retitle.bind("title", Edit645.text()).bind("group", ProcedureChapterGroup).bind("old", ComboBox201.selectedItem()).execSql();
    Panel149.hide();
    ReadOP1Click();
}

void OpScreen::Button469Click()
{
    m_form.login.Nowlogged = 0;
    // No selection is asked for, because the title comes from Edit646 alone; the limit of five
    // characters is the same as for Update.
    if (!mayEdit() || Edit646.text().size() <= 4)
        return;
    data::Query add(m_form.db(),
                    QStringLiteral("INSERT INTO generics (GenGroupID, GenericDescriptionENG) VALUES (:group, :title)"));
    add.bind("group", ProcedureChapterGroup).bind("title", Edit646.text()).execSql();
    Panel149.hide();
    ReadOP1Click();
}

// Forms --------------------------------------------------------------------------

void OpScreen::Button476Click()
{
    m_form.login.Nowlogged = 0;
    if (!mayEdit())
        return;
    QStringList names;
    // The names come from the table and not from the grid, so the list does not depend on what the
    // index shows. The tranid settles the order of equal names.
    data::Query q(m_form.db(), QStringLiteral("SELECT opname FROM ops ORDER BY opname, tranid"));
    q.open();
    for (data::Query& r : q.rows())
        names << r.field("opname").asString();
    ComboBox203.setItems(names);
    ComboBox203.setItemIndex(-1);
    Edit647.setText(QString());
    Panel151.show();
    Panel151.bringToFront();
}

void OpScreen::Button477Click()
{
    m_form.login.Nowlogged = 0;
    Panel151.hide();
}

void OpScreen::Button478Click()
{
    m_form.login.Nowlogged = 0;
    const QString file = Edit647.text();
    // The path needs at least six characters: "a.pdf" has five and is refused, "ab.pdf" passes.
    // The checks come before the file is read, so a refused click touches neither disk nor
    // database.
    if (!mayEdit() || ComboBox203.itemIndex() < 0 || file.size() <= 5)
        return;
    // Read whole before anything is written: a file that cannot be read stores nothing.
    const QByteArray form = memberdocs::ReadDocumentFile(m_form.paths(), file);
    // One row per name: the first upload makes it, a later one replaces the form only.
    data::Query store(m_form.db(), QStringLiteral("INSERT INTO opimage (opname, user, imagedate, image1) "
                                                  "VALUES (:name, :user, NOW(), :form) "
                                                  "ON DUPLICATE KEY UPDATE image1 = VALUES(image1)"));
    // The operator and the date are written by the insert only, so after a replacement they still
    // tell of the first upload. The update branch depends on a unique key that covers the name.
    store.bind("name", ComboBox203.selectedItem()).bind("user", m_form.login.UserName).bind("form", form).execSql();
    // Clearing the choice and the path keeps a second click from storing the same file again,
    // while the panel stays open for the next upload.
    ComboBox203.setItemIndex(-1);
    ComboBox203.setText(QString());
    Edit647.setText(QString());
}

void OpScreen::Button479Click()
{
    m_form.login.Nowlogged = 0;
    // The chooser is given Edit647, the same field Button478Click reads its path from. A path
    // typed there by hand goes through the same checks at upload.
    memberdocs::ChooseUploadFile(m_form.desktop(), m_form.paths(), Edit647);
}

} // namespace office
