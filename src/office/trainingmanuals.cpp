/*
 * Sets up and runs the screen on which staff open training manuals stored as files in `trainme`. A
 * static setup table and the constructor adapt the shared store screen, and open() then fills the
 * index grid with the manuals the operator's branch may read. Later steps depend on that grid: a
 * click in it looks the manual up by name and passes its bytes through a working file to the
 * viewer, and the upload panel takes its choices from the same rows. Rights are asked again in the
 * handlers that change data, not just when the buttons are shown.
 */
#include "office/trainingmanuals.h"

#include "data/auditrow.h"
#include "data/query.h"
#include "memberdocs/documentstore.h"
#include "platform/paths.h"
#include "shell/pleasewait.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/layout.h"

namespace office {

namespace {

/** The code group of the training index entries. */
constexpr int TrainingIndexGroup = 38;
/** An index entry is stored only when longer than this. */
constexpr int IndexEntryShortest = 3;

// Holds the setup in a function-local static, so the reference handed to the base constructor
// stays valid for the whole run and the table is built on first use.
const StoreSetup& TrainingSetup()
{
    // Designated initialisers must follow the order in which the members are declared, here and in
    // the nested groups. An entry moved out of that order does not compile.
    static const StoreSetup setup{
        .store = ReadingStore::Training,
        .table = "trainme",
        .readTable = "insread",
        .flagsColumn = "insec",
        .directives = DirectiveWidth::Three,
        .forms = false,
        .logPrefix = "Trai",
        .logReport = false,
        .fill = IndexFill::DorsqlTitlesOnly,
        .audits = {.opened = "Training Opened",
                   .viewed = "Training viewed : ",
                   .editStarted = "Training Edit Started : ",
                   .saved = "",
                   .created = "Training created : ",
                   .deleted = "Training deleted : ",
                   .closed = "Training Closed : "},
        .captions = {.screen = "Training Manuals", .index = "Training Manual Index", .search = "Search"},
        .anyFirstCharacter = true,
        .createLists = &TrainingAudiences(),
        .names = {.screen = "traman",
                  .list = "TrainingList",
                  .title = "TrainingTitle",
                  .area = "RichEdit23",
                  .copy = "TrainingCopy",
                  .edit = "Button444",
                  .update = "TrainingUpdate",
                  .editingLabel = "TrainingEditing",
                  .linesLabel = "TrainingLines",
                  .remove = "Button446",
                  .create = "Button445",
                  .logs = "Button447",
                  .index = "Button448",
                  .search = "Button449",
                  .close = "Button442",
                  .indexBox = "Panel143",
                  .indexGrid = "StringGrid10",
                  .searchBox = "Panel147",
                  .searchText = "Edit642",
                  .searchGo = "Button457",
                  .searchClose = "Button458",
                  .searchGrid = "StringGrid14",
                  .deleteBox = "Panel142",
                  .yes = "Button440",
                  .no = "Button441",
                  .createBox = "Panel141",
                  .newName = "Edit641",
                  .newDesc = "Edit640",
                  .newBranch = "ComboBox194",
                  .newBranch1 = "ComboBox195",
                  .newBranch2 = "ComboBox196",
                  .createGo = "Button439",
                  .createCancel = "Button438",
                  .registerBox = "Panel144",
                  .employees = "StringGrid12",
                  .readRows = "StringGrid11",
                  .addRead = "Button450",
                  .closeRegister = "Button451",
                  .chosenEmployee = "TrainReadEmployee",
                  .viewLogs = "Button452",
                  .addBox = "Panel146",
                  .addList = "ComboBox198",
                  .addGo = "Button455",
                  .addCancel = "Button456",
                  .logBox = "Panel145",
                  .logFrom = "DateTimePicker31",
                  .logTo = "DateTimePicker32",
                  .logNames = "",
                  .logView = "Button453",
                  .logClose = "Button454",
                  .logGrid = "StringGrid13"},
    };
    return setup;
}

/** Sets a box's caption and its heading's to the same text. */
void titled(ui::Panel& box, ui::Label& heading, const QString& text)
{
    box.setCaptionApart(text);
    heading.setCaption(text);
    heading.setBold(true);
}

} // namespace

// The setup keeps a pointer to this list in `createLists`, so it has to be a static that outlives
// each caller. Returning a temporary would leave that pointer dangling.
const QStringList& TrainingAudiences()
{
    static const QStringList audiences{
        QStringLiteral("All"),     QStringLiteral("Funeral"), QStringLiteral("Admin"),      QStringLiteral("Head Office"),
        QStringLiteral("Finance"), QStringLiteral("Workshop"), QStringLiteral("Ostwyn"),    QStringLiteral("Korvash"),
        QStringLiteral("Dravell"), QStringLiteral("Brimhollow"), QStringLiteral("Saltrey"), QStringLiteral("Fenrock"),
    };
    return audiences;
}

// The base is built first from the setup, so `screen` already exists when the two extra panels
// take it as their parent. Members are initialised in the order the class declares them, not in
// the order written here, so each panel must stay declared above the controls placed in it.
TrainingManualScreen::TrainingManualScreen(shell::TForm1& form)
    : StoreScreen(form, TrainingSetup())
    , Panel148(screen, QStringLiteral("Panel148"))
    , UploadHeading(Panel148, QString())
    , UploadManualPrompt(Panel148, QString())
    , ComboBox199(Panel148, QStringLiteral("ComboBox199"))
    , UploadFilePrompt(Panel148, QString())
    , Edit644(Panel148, QStringLiteral("Edit644"))
    , Button462(Panel148, QStringLiteral("Button462"))
    , Button464(Panel148, QStringLiteral("Button464"))
    , Button463(Panel148, QStringLiteral("Button463"))
    , Button461(screen, QStringLiteral("Button461"))
    , Panel138(screen, QStringLiteral("Panel138"))
    , IndexEntryHeading(Panel138, QString())
    , IndexEntryPrompt(Panel138, QString())
    , Edit643(Panel138, QStringLiteral("Edit643"))
    , Button460(Panel138, QStringLiteral("Button460"))
    , Button459(Panel138, QStringLiteral("Button459"))
{
    using namespace ui::layout;

    titled(deleteBox, deleteHeading, QStringLiteral("Delete Training Manual"));
    titled(createBox, createHeading, QStringLiteral("Create New Training Manual"));
    titled(registerBox, registerHeading, QStringLiteral("Training Logs"));
    readCaption.setCaption(QStringLiteral("Training Manual Read"));
    titled(addBox, addHeading, QStringLiteral("Add Read Training Manual"));
    titled(Panel148, UploadHeading, QStringLiteral("Edit Training Manual"));
    titled(Panel138, IndexEntryHeading, QStringLiteral("Add Index Entry"));
    UploadManualPrompt.setCaption(QStringLiteral("Select Training to update :"));
    UploadFilePrompt.setCaption(QStringLiteral("File To Upload :"));
    Button462.setCaption(QStringLiteral("?"));
    Button464.setCaption(QStringLiteral("Upload"));
    Button463.setCaption(QStringLiteral("Cancel"));
    Button461.setCaption(QStringLiteral("New Index"));
    IndexEntryPrompt.setCaption(QStringLiteral("Add This index :"));
    Button460.setCaption(QStringLiteral("Add"));
    Button459.setCaption(QStringLiteral("Cancel"));

    // The manuals are files: no document list, no text, no editing of it.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&list, &updateButton, &editingLabel, &linesLabel, &area})
        c->hide();
    // `m_buttonsRight` belongs to the base and must have its value before this line, which is why
    // the button is placed here and not in the setup.
    buttonRow({&Button461}, m_buttonsRight, 458);
    // Column 0 holds the manual's name and column 1 its description. open() fills them in that
    // order, and indexSelectCell() relies on the name being in column 0.
    indexGrid.setColWidth(0, 300);
    indexGrid.setColWidth(1, 430);
    indexGrid.setRowCount(2);
    // A drop-down list takes only listed entries, so these two audiences can be picked but not
    // typed.
    newBranch1.setStyle(ui::ComboBox::Style::DropDownList);
    newBranch2.setStyle(ui::ComboBox::Style::DropDownList);

    Panel148.setBounds(143, 110, 500, 200);
    UploadHeading.setBounds(Margin, Margin, 300, RowHeight);
    fields({{&UploadManualPrompt, &ComboBox199}, {&UploadFilePrompt, &Edit644}}, Margin, 44, 170, 270);
    ComboBox199.setStyle(ui::ComboBox::Style::DropDownList);
    // Placed from the bounds of Edit644, which fields() has just set. Moved above that call, the
    // button would be laid out from the old bounds.
    Button462.setBounds(Edit644.left() + Edit644.width() + Gap, Edit644.top(), 24, RowHeight);
    buttonRow({&Button464, &Button463}, Margin, 160);

    Panel138.setBounds(193, 150, 400, 140);
    IndexEntryHeading.setBounds(Margin, Margin, 300, RowHeight);
    fields({{&IndexEntryPrompt, &Edit643}}, Margin, 44, 110, 270);
    buttonRow({&Button460, &Button459}, Margin, 100);

    for (ui::Panel* box : {&Panel148, &Panel138})
        box->hide();

    // The handlers capture `this`, so they are good only while this object stays at its address.
    // The buttons are its own members and go with it.
    Button462.onClick = [this] { Button462Click(); };
    Button464.onClick = [this] { Button464Click(); };
    Button463.onClick = [this] { Button463Click(); };
    Button461.onClick = [this] { Button461Click(); };
    Button460.onClick = [this] { Button460Click(); };
    Button459.onClick = [this] { Button459Click(); };
}

// Brings the screen back to its starting state and reads the index again. It runs from the menu
// and also after a new index entry, so it cannot assume that the panels are closed or the grid is
// empty.
void TrainingManualScreen::open()
{
    shell::LoginState& login = m_form.login;
    // The handlers below begin with the same reset, ahead of any early return, so it happens even
    // when the click is then refused.
    login.Nowlogged = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{&searchBox, &Panel138, &editButton, &linesLabel,
                                                               &deleteBox, &logsButton, &logBox, &registerBox})
        c->hide();
    screen.show();
    screen.bringToFront();
    title.setCaption(QString());
    area.clear();
    // Delete stays hidden, for editors too, until indexSelectCell() has handled a chosen manual.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&deleteButton, &createBox, &addBox, &Panel148})
        c->hide();
    // Asked once and used for the buttons here and for Edit at the end, so that they all follow
    // the same answer.
    const bool editor = mayEdit();
    for (ui::Control* c : std::initializer_list<ui::Control*>{&logsButton, &newButton, &Button461})
        c->setVisible(editor);
    audit(QString::fromLatin1(m_setup.audits.opened));

    // Row 1 is emptied too: a manual listed to the operator before stays no
    // choice for one whose branch may not read it.
    indexGrid.setRowCount(2);
    indexGrid.setRowCells(1, {QString(), QString()});
    indexBox.show();
    indexBox.bringToFront();
    // Yields the operator's audiences by position: 0 own, 1 all, 2 other. value() gives an empty
    // string for a missing position instead of reading past the end.
    const QStringList audiences = ReaderAudiences(m_setup.store, login.UserBranch, login.databasename);
    // A manual is listed when at least one of its three branch columns names one of the three
    // audiences. With "Funeral" as the other audience, a manual with branch "Admin" and branch1
    // "Funeral" is found through the second test.
    data::Query q(m_form.db(), QStringLiteral("SELECT opname, opdesc FROM trainme WHERE branch IN (:own, :all, :other) "
                                              "OR branch1 IN (:own, :all, :other) OR branch2 IN (:own, :all, :other) "
                                              "ORDER BY opname, tranid"));
    q.bind("own", audiences.value(0)).bind("all", audiences.value(1)).bind("other", audiences.value(2));
    // Row 0 is the heading, so manuals start at row 1. The first fits the two rows set above; for
    // the second, row 2 is not below the count of 2, so the grid grows to 3.
    int row = 1;
    for (q.open(); !q.eof(); q.next()) {
        if (row >= indexGrid.rowCount())
            indexGrid.setRowCount(row + 1);
        indexGrid.setRowCells(row++, {q.field("opname").asString(), q.field("opdesc").asString()});
    }
    editButton.setVisible(editor);
}

// Looks the manual up by the name in column 0, makes it the current one and opens its file. A
// click on the heading or on an empty cell only clears the title and leaves the current manual as
// it was.
void TrainingManualScreen::indexSelectCell(int col, int row)
{
    m_form.login.Nowlogged = 0;
    if (row < 1 || indexGrid.cell(col, row).isEmpty()) {
        title.setCaption(QString());
        return;
    }
    indexBox.hide();
    title.setCaption(QString());
    // The grid carries no `tranid`, so the name is the key. The binary collation keeps "Guide" and
    // "guide" apart, and where a name occurs twice the lowest `tranid` is taken, the same row that
    // an upload changes.
    data::Query q(m_form.db(), QStringLiteral("SELECT tranid, opname, opdesc, imag1 FROM trainme "
                                              "WHERE opname COLLATE utf8mb4_bin = :name ORDER BY tranid LIMIT 1"));
    q.bind("name", indexGrid.cell(0, row)).open();
    // The manual can have been removed since the index was filled. Clearing both fields keeps the
    // one opened earlier from still counting as current.
    if (q.eof()) {
        current = 0;
        currentName.clear();
    } else {
        current = q.field("tranid").asInt64();
        currentName = q.field("opname").asString();
        const QByteArray file = q.field("imag1").asBytes();
        if (file.isEmpty()) {
            // An empty file would only make the viewer report a damaged document.
            m_form.desktop().information(QStringLiteral("No file uploaded."));
        } else {
            const platform::Paths& paths = m_form.paths();
            // One name serves both calls: the file has to be written under it before the viewer is
            // asked to open it.
            const QString working = memberdocs::WorkingFileName(m_form.desktop().clock().now(), QStringLiteral("pdf"));
            memberdocs::WriteWorkingFile(paths, working, file);
            m_form.PleaseWait->PleaseWait.hide();
            memberdocs::OpenWorkingFile(m_form.desktop(), paths, working, QStringLiteral("pdf"));
        }
        // Logged with the description, not the name, and also when the manual has no file yet.
        audit(QString::fromLatin1(m_setup.audits.viewed) + q.field("opdesc").asString());
    }
    editButton.setVisible(mayEdit());
    deleteButton.setVisible(mayEdit());
    indexBox.show();
    indexBox.bringToFront();
}

// Opens the upload panel with the names now in the index grid, so only manuals listed for this
// operator can be chosen. Empty cells are skipped, which leaves out the blank row of an empty
// index.
void TrainingManualScreen::editClick()
{
    m_form.login.Nowlogged = 0;
    if (!mayEdit())
        return;
    Panel148.show();
    Panel148.bringToFront();
    Edit644.setText(QString());
    QStringList listed;
    for (int r = 1; r < indexGrid.rowCount(); ++r)
        if (!indexGrid.cell(0, r).isEmpty())
            listed << indexGrid.cell(0, r);
    ComboBox199.setItems(listed);
    // Nothing is preselected, and Upload refuses an index below 0, so the operator has to pick the
    // manual whose file is replaced.
    ComboBox199.setItemIndex(-1);
    ComboBox199.setText(QString());
    // No manual is picked in the box yet, so the entry names the one last opened from the index.
    audit(QString::fromLatin1(m_setup.audits.editStarted) + currentName);
}

void TrainingManualScreen::Button462Click()
{
    m_form.login.Nowlogged = 0;
    const platform::Paths& paths = m_form.paths();
    // The dialog works with local paths while the edit box holds the Windows form, so the path is
    // converted both ways. Cancelling returns no value and leaves the box as it was.
    if (const std::optional<QString> chosen =
            m_form.desktop().openFile(QStringLiteral("Open"), QString(), paths.toLocal(QStringLiteral("c:\\"))))
        Edit644.setText(paths.toWindows(*chosen));
}

void TrainingManualScreen::Button464Click()
{
    m_form.login.Nowlogged = 0;
    const QString file = Edit644.text();
    // The path may have been typed by hand, hence the check that it exists. A refusal is silent
    // and leaves the panel open with its entries.
    if (!mayEdit() || ComboBox199.itemIndex() < 0 || file.isEmpty() || !m_form.paths().exists(file))
        return;
    // Read whole first: a file that cannot be read replaces nothing.
    const QByteArray bytes = memberdocs::ReadDocumentFile(m_form.paths(), file);
    // Uses the same name match, order and limit as indexSelectCell(), so the row that gets the
    // file is the one the index opens. Change the two together.
    data::Query q(m_form.db(), QStringLiteral("UPDATE trainme SET imag1 = :file WHERE opname COLLATE utf8mb4_bin = :name "
                                              "ORDER BY tranid LIMIT 1"));
    q.bind("file", bytes).bind("name", ComboBox199.selectedItem()).execSql();
    // The index is not read again, because an upload changes neither the name nor the description
    // shown there.
    Panel148.hide();
}

void TrainingManualScreen::Button463Click()
{
    m_form.login.Nowlogged = 0;
    Panel148.hide();
}

void TrainingManualScreen::Button461Click()
{
    m_form.login.Nowlogged = 0;
    if (!mayEdit())
        return;
    Panel138.show();
    Panel138.bringToFront();
    Edit643.setText(QString());
}

void TrainingManualScreen::Button460Click()
{
    m_form.login.Nowlogged = 0;
    const QString entry = Edit643.text();
    // The limit itself is refused: "Van" with 3 characters is dropped, "Vans" with 4 is stored.
    // Spaces count, as the text is not trimmed.
    if (!mayEdit() || entry.size() <= IndexEntryShortest)
        return;
    data::Query q(m_form.db(), QStringLiteral("INSERT INTO generics (GenGroupID, GenericID, GenericDescriptionENG) "
                                              "VALUES (:group, :id, :text)"));
    q.bind("group", TrainingIndexGroup).bind("id", 1).bind("text", entry).execSql();
    Panel138.hide();
    // Starting afresh also writes another "Training Opened" entry to the audit.
    open();
}

void TrainingManualScreen::Button459Click()
{
    m_form.login.Nowlogged = 0;
    Panel138.hide();
}

} // namespace office
