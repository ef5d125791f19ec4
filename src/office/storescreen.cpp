/*
 * Runs a document store's screen, with StoreSetup supplying the table, the control names and the
 * audit texts. The index leads in: listChapter lists a chapter's documents, and openDocument loads
 * one into current, currentName and m_storedText, on which the later handlers work. Editing goes
 * from editClick, which sets m_editing, to updateClick, which refuses without it and saves only
 * over m_storedText. Creating and deleting end in open(), which resets the screen. In the register
 * the hidden label chosenEmployee holds the employee the add handlers act on.
 */
#include "office/storescreen.h"

#include "app/rights.h"
#include "data/auditrow.h"
#include "data/query.h"
#include "data/reportfile.h"
#include "office/proceduretext.h"
#include "office/readregister.h"
#include "print/rtf.h"
#include "reports/reportformats.h"
#include "shell/columnlimits.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/layout.h"

#include <algorithm>
#include <array>
#include <optional>

namespace office {

namespace {

/** Right 59 "View All OP": every document in the chapters' listings. */
constexpr int ViewAllRight = 59;
/** Right 60 "Edit OP": editing, creating, deleting and the register. */
constexpr int EditRight = 60;
/** Characters the document area holds. */
constexpr qsizetype AreaCharacters = 100000;
/** Rows of the register's employee grid at every opening: the heading and nine. */
constexpr int EmployeeRows = 10;
/** Rows of the log grid at every reset: the heading and six. */
constexpr int LogRows = 7;
/** The name list and the add list are filled while they hold fewer entries than these. */
constexpr int NameListFilled = 5, AddListFilled = 3;
/** The column of the register rows whose click signs or unsigns. */
constexpr int SignedColumn = 3;

// The setup's fixed texts, captions as well as control names, become QStrings here, read as
// Latin-1.
QString objectName(const char* fixed)
{
    return QString::fromLatin1(fixed);
}

/** Empties rows 1 on and sets the grid to this many rows. */
void resetGrid(ui::StringGrid& grid, int rows)
{
    grid.setRowCount(rows);
    // Starts at row 1, so the heading written by the constructor outlives each reset.
    for (int r = 1; r < rows; ++r)
        for (int c = 0; c < grid.colCount(); ++c)
            grid.setCell(c, r, QString());
}

/** Writes the cells into the row, adding it when the grid ends before it. */
void putRow(ui::StringGrid& grid, int row, const QStringList& cells)
{
    // Grows to exactly the row needed, so a long list gets no blank tail: in a grid of 10 rows the
    // tenth employee goes to row 10 and makes it 11.
    if (row >= grid.rowCount())
        grid.setRowCount(row + 1);
    grid.setRowCells(row, cells);
}

} // namespace

// Builds the controls, lays them out and ties them to their handlers. Each control takes its
// parent by reference, and members are initialised in the order the class declares them, so a box
// has to be declared before the controls inside it.
StoreScreen::StoreScreen(shell::TForm1& form, const StoreSetup& setup)
    : m_form(form)
    , m_setup(setup)
    , screen(form, objectName(setup.names.screen))
    , heading(screen, QString())
    , list(screen, objectName(setup.names.list))
    , title(screen, objectName(setup.names.title))
    , area(screen, objectName(setup.names.area))
    , copy(screen, objectName(setup.names.copy))
    , editButton(screen, objectName(setup.names.edit))
    , updateButton(screen, objectName(setup.names.update))
    , deleteButton(screen, objectName(setup.names.remove))
    , newButton(screen, objectName(setup.names.create))
    , logsButton(screen, objectName(setup.names.logs))
    , editingLabel(screen, objectName(setup.names.editingLabel))
    , linesLabel(screen, objectName(setup.names.linesLabel))
    , indexButton(screen, objectName(setup.names.index))
    , searchButton(screen, objectName(setup.names.search))
    , closeButton(screen, objectName(setup.names.close))
    , indexBox(screen, objectName(setup.names.indexBox))
    , indexHeading(indexBox, QString())
    , indexGrid(indexBox, objectName(setup.names.indexGrid))
    , searchBox(screen, objectName(setup.names.searchBox))
    , searchHeading(searchBox, QString())
    , searchText(searchBox, objectName(setup.names.searchText))
    , searchGo(searchBox, objectName(setup.names.searchGo))
    , searchClose(searchBox, objectName(setup.names.searchClose))
    , searchGrid(searchBox, objectName(setup.names.searchGrid))
    , deleteBox(screen, objectName(setup.names.deleteBox))
    , deleteHeading(deleteBox, QString())
    , deleteQuestion(deleteBox, QString())
    , yesButton(deleteBox, objectName(setup.names.yes))
    , noButton(deleteBox, objectName(setup.names.no))
    , createBox(screen, objectName(setup.names.createBox))
    , createHeading(createBox, QString())
    , namePrompt(createBox, QString())
    , newName(createBox, objectName(setup.names.newName))
    , descPrompt(createBox, QString())
    , newDesc(createBox, objectName(setup.names.newDesc))
    , securityPrompt(createBox, QString())
    , newBranch(createBox, objectName(setup.names.newBranch))
    , newBranch1(createBox, objectName(setup.names.newBranch1))
    , newBranch2(createBox, objectName(setup.names.newBranch2))
    , createGo(createBox, objectName(setup.names.createGo))
    , createCancel(createBox, objectName(setup.names.createCancel))
    , registerBox(screen, objectName(setup.names.registerBox))
    , registerHeading(registerBox, QString())
    , employeesCaption(registerBox, QString())
    , employees(registerBox, objectName(setup.names.employees))
    , readCaption(registerBox, QString())
    , readRows(registerBox, objectName(setup.names.readRows))
    , addRead(registerBox, objectName(setup.names.addRead))
    , viewLogs(registerBox, objectName(setup.names.viewLogs))
    , closeRegister(registerBox, objectName(setup.names.closeRegister))
    , chosenEmployee(registerBox, objectName(setup.names.chosenEmployee))
    , addBox(screen, objectName(setup.names.addBox))
    , addHeading(addBox, QString())
    , addPrompt(addBox, QString())
    , addEmployee(addBox, QString())
    , addList(addBox, objectName(setup.names.addList))
    , addGo(addBox, objectName(setup.names.addGo))
    , addCancel(addBox, objectName(setup.names.addCancel))
    , logBox(registerBox, objectName(setup.names.logBox))
    , logHeading(logBox, QString())
    , fromPrompt(logBox, QString())
    , logFrom(logBox, objectName(setup.names.logFrom))
    , toPrompt(logBox, QString())
    , logTo(logBox, objectName(setup.names.logTo))
    , logView(logBox, objectName(setup.names.logView))
    , logClose(logBox, objectName(setup.names.logClose))
    , logGrid(logBox, objectName(setup.names.logGrid))
{
    // Without logReport both pointers stay null, and code that uses them has to test first.
    // OpScreen binds ComboBox271 to *logNames while it is being built, so its setup must have
    // logReport set.
    if (setup.logReport) {
        namesPrompt = std::make_unique<ui::Label>(logBox, QString());
        logNames = std::make_unique<ui::ComboBox>(logBox, objectName(setup.names.logNames));
    }

    screen.setCaptionApart(objectName(setup.captions.screen));
    heading.setCaption(objectName(setup.captions.screen));
    heading.setBold(true);
    editButton.setCaption(QStringLiteral("Edit"));
    deleteButton.setCaption(QStringLiteral("Delete"));
    newButton.setCaption(QStringLiteral("New"));
    logsButton.setCaption(QStringLiteral("Logs"));
    updateButton.setCaption(QStringLiteral("Update"));
    editingLabel.setCaption(QStringLiteral("You are editing this document !"));
    editingLabel.setFontColour(ui::colour::Red);
    editingLabel.setBold(true);
    linesLabel.setCaption(QStringLiteral("Lines :"));
    indexButton.setCaption(QStringLiteral("Index"));
    searchButton.setCaption(QStringLiteral("Search"));
    closeButton.setCaption(QStringLiteral("Close"));
    title.setBold(true);
    area.setMaxLength(AreaCharacters);
    indexBox.setCaptionApart(objectName(setup.captions.index));
    indexHeading.setCaption(objectName(setup.captions.index));
    indexHeading.setBold(true);
    searchHeading.setCaption(objectName(setup.captions.search));
    searchHeading.setBold(true);
    searchGo.setCaption(QStringLiteral("Search"));
    searchClose.setCaption(QStringLiteral("Close"));
    deleteBox.setCaptionApart(QStringLiteral("Delete OP"));
    deleteHeading.setCaption(QStringLiteral("Delete OP"));
    deleteHeading.setBold(true);
    deleteQuestion.setCaption(QStringLiteral("Do you really want to delete this op ?"));
    yesButton.setCaption(QStringLiteral("Yes"));
    noButton.setCaption(QStringLiteral("No"));
    createBox.setCaptionApart(QStringLiteral("Create New OP"));
    createHeading.setCaption(QStringLiteral("Create New OP"));
    createHeading.setBold(true);
    namePrompt.setCaption(QStringLiteral("Name :"));
    descPrompt.setCaption(QStringLiteral("Description : "));
    securityPrompt.setCaption(QStringLiteral("Security :"));
    // Only a listed entry can be chosen, which createClick relies on when it tests itemIndex;
    // newBranch1 and newBranch2 are read by their text instead and may stay empty.
    newBranch.setStyle(ui::ComboBox::Style::DropDownList);
    createGo.setCaption(QStringLiteral("Create"));
    createCancel.setCaption(QStringLiteral("Cancel"));
    registerBox.setCaptionApart(QStringLiteral("OP Logs"));
    registerHeading.setCaption(QStringLiteral("OP Logs"));
    registerHeading.setBold(true);
    employeesCaption.setCaption(QStringLiteral("Employes"));
    readCaption.setCaption(QStringLiteral("OPs Read"));
    addRead.setCaption(QStringLiteral("Add"));
    viewLogs.setCaption(QStringLiteral("Logs"));
    closeRegister.setCaption(QStringLiteral("Close"));
    addBox.setCaptionApart(QStringLiteral("Add Read OP"));
    addHeading.setCaption(QStringLiteral("Add Read OP"));
    addHeading.setBold(true);
    addPrompt.setCaption(QStringLiteral("Add read op for user :"));
    addEmployee.setBold(true);
    addList.setStyle(ui::ComboBox::Style::DropDownList);
    addGo.setCaption(QStringLiteral("Add"));
    addCancel.setCaption(QStringLiteral("Cancel"));
    logBox.setCaptionApart(QStringLiteral("View Log"));
    logHeading.setCaption(QStringLiteral("View Log"));
    logHeading.setBold(true);
    fromPrompt.setCaption(QStringLiteral("From"));
    toPrompt.setCaption(QStringLiteral("To"));
    logView.setCaption(QStringLiteral("View"));
    logClose.setCaption(QStringLiteral("Close"));

    // The 787 x 495 screen: the title, the editing signs and "Index" and
    // "Search" on top; the list and the description under them; the
    // document below; the buttons at the foot; the index over the document.
    using namespace ui::layout;
    heading.setBounds(Margin, Margin, 190, RowHeight);
    linesLabel.setBounds(204, Margin, 110, RowHeight);
    editingLabel.setBounds(318, Margin, 222, RowHeight);
    indexButton.setBounds(546, 6, 75, ButtonHeight);
    searchButton.setBounds(627, 6, 75, ButtonHeight);
    // Never shown; given a place of its own beside the buttons.
    copy.setBounds(708, Margin, 71, RowHeight);
    copy.hide();
    list.setBounds(Margin, 36, 300, RowHeight);
    title.setBounds(316, 36, 463, RowHeight);
    area.setBounds(Margin, 64, 771, 384);
    m_buttonsRight = buttonRow({&editButton, &updateButton, &deleteButton, &newButton, &logsButton}, Margin, 458);
    closeButton.setBounds(787 - Margin - 80, 458, 80, ButtonHeight);
    // open() does not name these two in its own list of controls to hide; editClick shows them and
    // openDocument hides them again.
    updateButton.hide();
    editingLabel.hide();

    indexBox.setBounds(Margin, 64, 771, 384);
    indexHeading.setBounds(Margin, Margin, 400, RowHeight);
    indexGrid.setBounds(Margin, 36, 755, 340);
    indexGrid.setFixedCols(0);
    indexGrid.setRowCount(21);
    // Both layouts use 730 of the grid's 755: 300 + 330 + 100 with the "View Forms" column, 370 +
    // 360 without it.
    if (setup.forms) {
        indexGrid.setColCount(3);
        indexGrid.setColWidth(0, 300);
        indexGrid.setColWidth(1, 330);
        indexGrid.setColWidth(2, 100);
    } else {
        indexGrid.setColCount(2);
        indexGrid.setColWidth(0, 370);
        indexGrid.setColWidth(1, 360);
    }
    indexBox.hide();

    searchBox.setBounds(143, 90, 500, 300);
    searchHeading.setBounds(Margin, Margin, 300, RowHeight);
    searchText.setBounds(Margin, 38, 300, RowHeight);
    buttonRow({&searchGo, &searchClose}, 316, 36);
    searchGrid.setBounds(Margin, 68, 484, 224);
    searchGrid.setColCount(3);
    searchGrid.setFixedCols(0);
    searchGrid.setRowCount(2);
    // Column 0 takes the tranid of each hit, written by searchGoClick; the columns with headings
    // start at 1.
    searchGrid.setColWidth(0, -1);
    searchGrid.setColWidth(1, 340);
    searchGrid.setColWidth(2, 110);
    searchGrid.setCell(1, 0, QStringLiteral("OP"));
    searchGrid.setCell(2, 0, QStringLiteral("Where"));

    deleteBox.setBounds(243, 170, 300, 130);
    deleteHeading.setBounds(Margin, Margin, 280, RowHeight);
    deleteQuestion.setBounds(Margin, 44, 284, RowHeight);
    buttonRow({&yesButton, &noButton}, Margin, 92);

    createBox.setBounds(143, 90, 500, 280);
    createHeading.setBounds(Margin, Margin, 300, RowHeight);
    fields({{&namePrompt, &newName}, {&descPrompt, &newDesc}, {&securityPrompt, &newBranch}}, Margin, 40, 110, 370);
    newBranch1.setBounds(newBranch.left(), newBranch.top() + 28, newBranch.width(), RowHeight);
    newBranch2.setBounds(newBranch.left(), newBranch.top() + 56, newBranch.width(), RowHeight);
    buttonRow({&createGo, &createCancel}, Margin, 240);

    // The register over the document: employees at the left, their rows at the right.
    registerBox.setBounds(Margin, 36, 771, 414);
    registerHeading.setBounds(Margin, Margin, 200, RowHeight);
    chosenEmployee.setBounds(420, Margin, 200, RowHeight);
    // Hidden, yet in use: it keeps the name of the selected employee, set by employeesSelectCell
    // and read by addReadClick and addGoClick.
    chosenEmployee.hide();
    employeesCaption.setBounds(Margin, 36, 200, RowHeight);
    employees.setBounds(Margin, 58, 300, 310);
    employees.setColCount(2);
    employees.setFixedCols(0);
    employees.setColWidth(0, 160);
    employees.setColWidth(1, 115);
    employees.setCell(0, 0, QStringLiteral("Name"));
    employees.setCell(1, 0, QStringLiteral("Branch"));
    readCaption.setBounds(316, 36, 200, RowHeight);
    readRows.setBounds(316, 58, 447, 310);
    readRows.setColCount(4);
    readRows.setFixedCols(0);
    readRows.setRowCount(2);
    // Column 0 carries the row's tranid for readRowsSelectCell, so it must keep its place although
    // it has no heading.
    readRows.setColWidth(0, -1);
    readRows.setColWidth(1, 135);
    readRows.setColWidth(2, 190);
    readRows.setColWidth(3, 90);
    readRows.setRowCells(0, {QString(), QStringLiteral("Date"), QStringLiteral("OP Name"), QStringLiteral("Signed")});
    buttonRow({&addRead, &viewLogs}, Margin, 378);
    closeRegister.setBounds(771 - Margin - 80, 378, 80, ButtonHeight);

    addBox.setBounds(203, 150, 380, 160);
    addHeading.setBounds(Margin, Margin, 300, RowHeight);
    // Measured from the caption, so the employee's name starts right behind the prompt and takes
    // the rest of the 380 wide box.
    const int promptWidth = textWidth(addPrompt.caption());
    addPrompt.setBounds(Margin, 40, promptWidth, RowHeight);
    addEmployee.setBounds(Margin + promptWidth + Gap, 40, 380 - 2 * Margin - promptWidth - Gap, RowHeight);
    addList.setBounds(Margin, 70, 364, RowHeight);
    buttonRow({&addGo, &addCancel}, Margin, 110);

    // The log view over the register's grids: the period (and the name) on
    // one row, the buttons on the next, the rows below.
    logBox.setBounds(Margin, 36, 755, 334);
    logHeading.setBounds(Margin, Margin, 200, RowHeight);
    fromPrompt.setBounds(Margin, 40, 40, RowHeight);
    logFrom.setBounds(52, 38, 120, RowHeight);
    toPrompt.setBounds(184, 40, 24, RowHeight);
    logTo.setBounds(212, 38, 120, RowHeight);
    // Without the name list the log view has no filter by user, and logViewClick takes the rows of
    // all users.
    if (logNames) {
        namesPrompt->setCaption(QStringLiteral("Name"));
        namesPrompt->setBounds(344, 40, 40, RowHeight);
        logNames->setBounds(388, 38, 200, RowHeight);
        logNames->setStyle(ui::ComboBox::Style::DropDownList);
    }
    buttonRow({&logView, &logClose}, Margin, 66);
    logGrid.setBounds(Margin, 98, 739, 228);
    logGrid.setColCount(3);
    logGrid.setFixedCols(0);
    logGrid.setRowCount(LogRows);
    logGrid.setColWidth(0, 150);
    logGrid.setColWidth(1, 130);
    logGrid.setColWidth(2, 430);
    logGrid.setRowCells(0, {QStringLiteral("Date"), QStringLiteral("User"), QStringLiteral("Description")});

    // logBox is a child of registerBox, so it can be seen only while the register is; the other
    // boxes lie on the screen itself.
    for (ui::Panel* box : {&searchBox, &deleteBox, &createBox, &registerBox, &logBox, &addBox})
        box->hide();

    // The handlers capture this, so the object must stay where it was built and must not be copied
    // or moved.
    closeButton.onClick = [this] { closeClick(); };
    // The grid's bool argument is left untouched here and in the two other grid handlers, so none
    // of them refuses a selection.
    indexGrid.onSelectCell = [this](int col, int row, bool&) { indexSelectCell(col, row); };
    indexButton.onClick = [this] { indexClick(); };
    editButton.onClick = [this] { editClick(); };
    updateButton.onClick = [this] { updateClick(); };
    newButton.onClick = [this] { newClick(); };
    createGo.onClick = [this] { createClick(); };
    createCancel.onClick = [this] { cancelCreateClick(); };
    deleteButton.onClick = [this] { deleteClick(); };
    yesButton.onClick = [this] { yesClick(); };
    noButton.onClick = [this] { noClick(); };
    searchButton.onClick = [this] { searchClick(); };
    searchGo.onClick = [this] { searchGoClick(); };
    searchClose.onClick = [this] { searchCloseClick(); };
    area.onMouseDown = [this] { areaMouse(); };
    area.onMouseUp = [this] { areaMouse(); };
    logsButton.onClick = [this] { logsClick(); };
    employees.onSelectCell = [this](int col, int row, bool&) { employeesSelectCell(col, row); };
    addRead.onClick = [this] { addReadClick(); };
    addGo.onClick = [this] { addGoClick(); };
    addCancel.onClick = [this] { addCancelClick(); };
    readRows.onSelectCell = [this](int col, int row, bool&) { readRowsSelectCell(col, row); };
    viewLogs.onClick = [this] { viewLogsClick(); };
    logView.onClick = [this] { logViewClick(); };
    logClose.onClick = [this] { logCloseClick(); };
    closeRegister.onClick = [this] { closeRegisterClick(); };
}

// Returns the store to its starting state; createClick and yesClick also call it after a change.
// It leaves current and currentName as they are, so a caller that has removed the document must
// clear them first.
void StoreScreen::open()
{
    // The area is emptied: an Update pressed now would store an empty text
    // over the document, so the editing ends here, whatever the button shows.
    m_editing = false;
    // Edit and Delete are hidden here and not listed under editing below, because openDocument
    // shows them once there is a document to act on.
    std::vector<ui::Control*> hidden{&searchBox, &editButton, &linesLabel, &deleteBox, &logsButton, &registerBox,
                                     &logBox,    &deleteButton, &createBox, &addBox};
    hidden.insert(hidden.end(), m_alsoHidden.begin(), m_alsoHidden.end());
    std::vector<ui::Control*> editing{&logsButton, &newButton};
    editing.insert(editing.end(), m_alsoEditing.begin(), m_alsoEditing.end());
    // The values follow the member order of StoreOpening. Some neighbours share a type, such as
    // table and openedAudit or area and copy, so a swap would compile unnoticed.
    OpenStore(m_form, {m_setup.store, m_setup.table, m_setup.audits.opened, screen, std::move(hidden),
                       std::move(editing), list, area, copy, title, indexGrid, indexBox, m_setup.fill});
}

// The audit row names the document last opened; with none opened it is the fixed text alone. The
// screen is only hidden, and its document state is left as it is.
void StoreScreen::closeClick()
{
    m_form.login.Nowlogged = 0;
    screen.hide();
    audit(text(m_setup.audits.closed) + currentName);
}

void StoreScreen::audit(const QString& description)
{
    data::WriteAuditRow(m_form.db(), {m_form.login.UserName, m_form.login.mymac, QString()}, description);
}

// Reads the login each time and keeps no copy, so the answer follows a change of rights without a
// new opening.
bool StoreScreen::mayEdit() const
{
    return shell::SecurePosition(m_form.login.SecureString, EditRight);
}

// The index ------------------------------------------------------------------

void StoreScreen::indexSelectCell(int col, int row)
{
    // Nowlogged is set to 0 before any test, here and in the other handlers, so a refused click
    // resets it too.
    m_form.login.Nowlogged = 0;
    if (row < 1)
        return;
    // Column 0 lists a chapter, column 1 opens a document and column 2 hands the row to
    // m_openForm. The last needs a name in column 1, because listChapter does not empty column 2
    // and "View Forms" may still stand beside a row without a document.
    if (col == 0)
        listChapter(row);
    else if (col == 1)
        openDocument(row);
    else if (col == 2 && m_setup.forms && m_openForm && !indexGrid.cell(1, row).isEmpty())
        m_openForm(row);
}

// Fills column 1 with those documents of the row's chapter that the operator may see. Column 0
// keeps its chapters, so another can be picked straight after.
void StoreScreen::listChapter(int row)
{
    // Column 1 emptied, the rows cut to the last chapter.
    int lastChapter = 0;
    for (int r = 1; r < indexGrid.rowCount(); ++r) {
        indexGrid.setCell(1, r, QString());
        if (!indexGrid.cell(0, r).isEmpty())
            lastChapter = r;
    }
    // Drops the rows a longer listing added: with chapters in rows 1 to 12 the grid goes back to
    // 13 rows before it is filled again.
    indexGrid.setRowCount(lastChapter + 1);
    const QString chapter = indexGrid.cell(0, row);
    if (chapter.isEmpty())
        return;

    // The point closes the number: a chapter 1 looks for "1.", which finds "1.4" but not "10.4" or
    // "11.2".
    const QString start = ChapterPrefix(chapter) + QLatin1Char('.');
    // An operator without a users row gets empty flags, which PaddedFlags turns into "000", so no
    // security class opens a document to that operator.
    data::Query who(m_form.db(), QStringLiteral("SELECT %1 AS flags FROM users WHERE Name = :name")
                                     .arg(QLatin1String(m_setup.flagsColumn)));
    who.bind("name", m_form.login.UserName).open();
    const ProcedureReader reader{m_form.login.UserBranch, who.eof() ? QString() : who.field("flags").asString(),
                                 shell::SecurePosition(m_form.login.SecureString, ViewAllRight)};
    // The prefix is compared as plain text of its own length and not with LIKE, so a % or _ in a
    // title has no special meaning, and utf8mb4_bin makes letter case count.
    data::Query q(m_form.db(), QStringLiteral("SELECT opname, branch, branch1, branch2, secure FROM %1 "
                                              "WHERE LEFT(opname, CHAR_LENGTH(:start)) COLLATE utf8mb4_bin = :start "
                                              "ORDER BY opname, tranid")
                                   .arg(QLatin1String(m_setup.table)));
    q.bind("start", start).open();

    int at = 1;
    for (data::Query& r : q.rows()) {
        const ProcedureAudience p{r.field("branch").asString(), r.field("branch1").asString(),
                                  r.field("branch2").asString(), r.field("secure").asString()};
        // Visibility is decided row by row here, and at moves on only for a document that is
        // shown, so the listing has no gaps.
        if (!ProcedureVisible(p, reader))
            continue;
        // A chapter may hold more documents than there are chapter rows; the grid then grows one
        // row at a time.
        if (at >= indexGrid.rowCount())
            indexGrid.setRowCount(at + 1);
        indexGrid.setCell(1, at, r.field("opname").asString());
        if (m_setup.forms)
            indexGrid.setCell(2, at, QStringLiteral("View Forms"));
        ++at;
    }
}

// Loads the document named in column 1 for reading. The grid holds no key, so the document is
// found by name, and current then takes its tranid, by which saving and deleting go.
void StoreScreen::openDocument(int row)
{
    const QString wanted = indexGrid.cell(1, row);
    title.setCaption(QString());
    area.clear();
    if (wanted.isEmpty())
        return;
    indexBox.hide();
    // Ends an edit left open on another document, so updateClick refuses until Edit is pressed for
    // this one.
    m_editing = false;
    // Of several documents with the same name the one with the lowest tranid opens; letter case
    // must match.
    data::Query q(m_form.db(), QStringLiteral("SELECT tranid, opname, opdesc, optext FROM %1 "
                                              "WHERE opname COLLATE utf8mb4_bin = :name ORDER BY tranid LIMIT 1")
                                   .arg(QLatin1String(m_setup.table)));
    q.bind("name", wanted).open();
    // The document can have been deleted since its chapter was listed. With current at 0 the
    // handlers of Edit, Update and Yes refuse, so none of them acts on the document opened before.
    if (q.eof()) {
        current = 0;
        currentName.clear();
        m_storedText.clear();
        copy.clear();
        editButton.hide();
        deleteButton.hide();
        return;
    }
    current = q.field("tranid").asInt64();
    currentName = q.field("opname").asString();
    title.setCaption(q.field("opdesc").asString());
    // From here the document is held in three forms: m_storedText exactly as stored, which
    // updateClick compares with the table; copy with its plain lines, directives included; and
    // area with the lines as shown.
    m_storedText = q.field("optext").asString();
    copy.setLines(print::ReadRtfLines(m_storedText));
    // The shown lines have lost their directives, so this form must not be saved; editClick puts
    // the full lines back first.
    area.setStyledLines(ShownLines(copy.lines(), m_setup.directives));
    audit(text(m_setup.audits.viewed) + currentName);
    area.setReadOnly(true);
    updateButton.hide();
    editingLabel.hide();
    editButton.setVisible(mayEdit());
    deleteButton.setVisible(mayEdit());
}

// Brings the index back as it was last filled, without a new query, so the chapter's listing is
// still there.
void StoreScreen::indexClick()
{
    m_form.login.Nowlogged = 0;
    indexBox.show();
    indexBox.bringToFront();
}

// Editing ----------------------------------------------------------------------

void StoreScreen::editClick()
{
    m_form.login.Nowlogged = 0;
    if (!mayEdit() || current == 0)
        return;
    updateButton.show();
    editingLabel.show();
    area.setReadOnly(false);
    // Loads the full lines in place of the shown ones, so the "/." directives can be edited and
    // are not lost when the text is saved.
    area.setLines(copy.lines());
    // Counted after the loading, so the figure belongs to the full text and not to the shorter one
    // shown for reading.
    linesLabel.setCaption(QStringLiteral("Char : ") + QString::number(area.characterCount()));
    linesLabel.show();
    // Set only once the area holds the full text, since this flag is what lets updateClick write.
    m_editing = true;
    audit(text(m_setup.audits.editStarted) + currentName);
}

// Saves the text of the area over the stored one. Without m_editing it refuses, because the area
// may then be empty or hold the shown lines without their directives.
void StoreScreen::updateClick()
{
    m_form.login.Nowlogged = 0;
    if (!mayEdit() || current == 0 || !m_editing)
        return;
    const QString written = QString::fromLatin1(print::WriteRtf(area.styledLines()));
    // The whole text is written by its key, and only over the text this Edit
    // began from: another desk's save in between is not overwritten unasked.
    QString expected = m_storedText;
    // Each round writes only over expected. If the document was opened as A and another desk saved
    // B, a Yes sets expected to B; should C have come in by then, the next round is refused as
    // well and the question is put again.
    for (;;) {
        const TextSave done = SaveProcedureText(m_form.db(), current, expected, written, m_setup.table);
        if (done.outcome == TextSave::Outcome::Saved)
            break;
        // Returns with the area, m_storedText and m_editing untouched, so the typed text is not
        // lost.
        if (done.outcome == TextSave::Outcome::Gone) {
            m_form.desktop().error(QStringLiteral("This document has been deleted at another workstation. "
                                                  "Nothing was saved; your text is still in the editor."));
            return;
        }
        if (!m_form.desktop().question(QStringLiteral("Changed at another workstation since you opened it. Save over it ?")))
            return;
        expected = done.stored;
    }
    // The next Edit starts from what is stored now, so a second edit keeps the first.
    m_storedText = written;
    // Read back from what was written and not taken from the area, so copy and m_storedText match
    // as they do after openDocument.
    copy.setLines(print::ReadRtfLines(written));
    audit(text(m_setup.audits.saved) + currentName);
}

void StoreScreen::areaMouse()
{
    m_form.login.Nowlogged = 0;
}

// New and Delete ---------------------------------------------------------------

void StoreScreen::newClick()
{
    m_form.login.Nowlogged = 0;
    if (!mayEdit())
        return;
    createBox.show();
    createBox.bringToFront();
    newName.setText(QString());
    newDesc.setText(QString());
    shell::LimitToColumns(m_form.db(), QString::fromLatin1(m_setup.table), {{&newName, "opname"}, {&newDesc, "opdesc"}});
    const std::array<ui::ComboBox*, 3> lists{&newBranch, &newBranch1, &newBranch2};
    // With createLists the three lists are set from it at each click; otherwise they offer "All"
    // and the branches.
    if (m_setup.createLists) {
        for (ui::ComboBox* l : lists)
            l->setItems(*m_setup.createLists);
    } else if (newBranch.count() < 2) {
        // Reached only while the first list has fewer than two entries, so later clicks reuse what
        // is loaded. "All" is the word by which ProcedureVisible lets everybody in.
        QStringList entries{QStringLiteral("All")};
        data::Query q(m_form.db(), QStringLiteral("SELECT branchname FROM branch ORDER BY branchname"));
        q.open();
        for (data::Query& r : q.rows())
            entries << r.field("branchname").asString();
        for (ui::ComboBox* l : lists)
            l->setItems(entries);
    }
    // Leaves nothing chosen, so createClick refuses until an entry is picked and the choice made
    // for an earlier document does not carry over.
    for (ui::ComboBox* l : lists) {
        l->setItemIndex(-1);
        l->setText(QString());
    }
    newName.setFocus();
}

// Stops at the first entry that fails, with the box still open and the typed text kept; otherwise
// inserts the document and reopens the store. The insert carries no text, which is written later
// through Edit and Update.
void StoreScreen::createClick()
{
    m_form.login.Nowlogged = 0;
    const QString docName = newName.text(), description = newDesc.text();
    if (!mayEdit())
        return;
    // Each refusal names what the new document still lacks.
    const auto refuse = [this](const QString& why) { m_form.desktop().information(why); };
    // Five characters are refused and six pass. This test has to come first, as it makes sure that
    // docName[0] exists in the next one.
    if (docName.size() <= 5)
        return refuse(QStringLiteral("Please enter a name of more than 5 characters."));
    if (!m_setup.anyFirstCharacter && !(docName[0] >= QLatin1Char('0') && docName[0] <= QLatin1Char('9')))
        return refuse(QStringLiteral("The name must begin with its number, as in \"12 Cash handling\"."));
    if (description.size() <= 5)
        return refuse(QStringLiteral("Please enter a description of more than 5 characters."));
    // Only the first of the three lists must have a choice.
    if (newBranch.itemIndex() < 0)
        return refuse(QStringLiteral("Please choose who may read it under \"Security :\"."));
    // secure and optext are not named, so they take the table's defaults; a null optext is met by
    // the COALESCE in SaveProcedureText.
    data::Query add(m_form.db(), QStringLiteral("INSERT INTO %1 (opname, opdesc, branch, branch1, branch2) "
                                                "VALUES (:name, :description, :branch, :branch1, :branch2)")
                                     .arg(QLatin1String(m_setup.table)));
    // The second and third audience may be stored empty, which opens the document to nobody
    // further.
    add.bind("name", docName)
        .bind("description", description)
        .bind("branch", newBranch.selectedItem())
        .bind("branch1", newBranch1.text())
        .bind("branch2", newBranch2.text());
    add.execSql();
    createBox.hide();
    // Two rows with the same fixed text are written: the description now and the name after
    // open(), with the opening's own audit row between them.
    audit(text(m_setup.audits.created) + description);
    open();
    audit(text(m_setup.audits.created) + docName);
}

void StoreScreen::cancelCreateClick()
{
    m_form.login.Nowlogged = 0;
    createBox.hide();
}

// Only puts the question; whether a document is loaded is tested in yesClick.
void StoreScreen::deleteClick()
{
    m_form.login.Nowlogged = 0;
    if (!mayEdit())
        return;
    deleteBox.show();
    deleteBox.bringToFront();
}

// Deletes the loaded document by its key and returns the store to a fresh screen.
void StoreScreen::yesClick()
{
    m_form.login.Nowlogged = 0;
    if (!mayEdit() || current == 0)
        return;
    data::Query del(m_form.db(), QStringLiteral("DELETE FROM %1 WHERE tranid = :id").arg(QLatin1String(m_setup.table)));
    del.bind("id", current).execSql();
    // Kept for the audit row, because currentName is cleared before that row is written.
    const QString deleted = currentName;
    // Cleared here because open() leaves these values alone; a second Yes then finds current at 0
    // and does nothing.
    current = 0;
    currentName.clear();
    m_storedText.clear();
    deleteBox.hide();
    area.clear();
    title.setCaption(QString());
    open();
    audit(text(m_setup.audits.deleted) + deleted);
}

void StoreScreen::noClick()
{
    m_form.login.Nowlogged = 0;
    deleteBox.hide();
}

// Search -----------------------------------------------------------------------

void StoreScreen::searchClick()
{
    m_form.login.Nowlogged = 0;
    searchBox.show();
    searchBox.bringToFront();
    searchText.setText(QString());
    searchGrid.setColWidth(0, -1);
}

// Goes through the whole table in order of tranid and lists a document once, with the first place
// where the text was found. The text may stand anywhere in the field, but its letter case must
// match.
void StoreScreen::searchGoClick()
{
    m_form.login.Nowlogged = 0;
    const QString wanted = searchText.text();
    // Three characters or fewer do nothing and leave the former hits standing: "cas" is ignored,
    // "cash" is searched.
    if (wanted.size() <= 3)
        return;
    // Back to the heading and one blank row, which is also what remains when nothing is found.
    searchGrid.setRowCount(2);
    for (int c = 0; c < searchGrid.colCount(); ++c)
        searchGrid.setCell(c, 1, QString());
    data::Query q(m_form.db(), QStringLiteral("SELECT tranid, opname, opdesc, optext FROM %1 ORDER BY tranid")
                                   .arg(QLatin1String(m_setup.table)));
    q.open();
    int at = 1;
    for (data::Query& r : q.rows()) {
        const QString found = r.field("opname").asString();
        QString where;
        // The name comes before the description and the text: a document with the word in both its
        // name and its text is listed as "In Name", and its text is not converted at all.
        if (found.contains(wanted, Qt::CaseSensitive))
            where = QStringLiteral("In Name");
        else if (r.field("opdesc").asString().contains(wanted, Qt::CaseSensitive))
            where = QStringLiteral("In Desc");
        else {
            // The text is stored as RTF and searched as plain lines, since the stored form would
            // also match control words. Each line is tested alone, so a phrase broken over two
            // lines is not found.
            const QStringList lines = print::ReadRtfLines(r.field("optext").asString());
            if (std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.contains(wanted, Qt::CaseSensitive); }))
                where = QStringLiteral("In Text");
        }
        if (where.isEmpty())
            continue;
        putRow(searchGrid, at, {r.field("tranid").asString(), found, where});
        ++at;
    }
}

void StoreScreen::searchCloseClick()
{
    m_form.login.Nowlogged = 0;
    searchBox.hide();
}

// The read-and-sign register -------------------------------------------------------

void StoreScreen::logsClick()
{
    m_form.login.Nowlogged = 0;
    if (!mayEdit())
        return;
    // closeRegisterClick hides only the register itself, so an add box or log view left open
    // before is closed here.
    addBox.hide();
    logBox.hide();
    // No employee is chosen yet, so addReadClick refuses until a filled row of the grid is
    // clicked.
    chosenEmployee.setCaption(QString());
    resetGrid(employees, EmployeeRows);
    readRows.setColWidth(0, -1);
    registerBox.show();
    registerBox.bringToFront();
    int at = 1;
    for (const Employee& e : LoginEnabledOperators(m_form.db(), EmployeeOrder::ByName))
        putRow(employees, at++, {e.name, e.branch});
}

// Chooses the employee for the add box and lists that employee's register rows. A click on a blank
// row clears the choice and empties the list.
void StoreScreen::employeesSelectCell(int, int row)
{
    m_form.login.Nowlogged = 0;
    if (row < 1 || !mayEdit())
        return;
    const QString employee = employees.cell(0, row);
    chosenEmployee.setCaption(employee);
    resetGrid(readRows, 2);
    if (employee.isEmpty())
        return;
    int at = 1;
    // SignDateShown leaves column 3 empty for an unsigned row, and readRowsSelectCell goes by that
    // cell to decide whether a click signs or unsigns.
    for (const RegisterRow& r : RegisterRows(m_form.db(), m_setup.readTable, employee))
        putRow(readRows, at++, {QString::number(r.tranid), r.date, r.description, SignDateShown(r.signdate)});
}

// Opens the add box for the employee chosen in the grid, and does nothing while none is chosen.
void StoreScreen::addReadClick()
{
    m_form.login.Nowlogged = 0;
    if (!mayEdit() || chosenEmployee.caption().isEmpty())
        return;
    // Nothing is preselected, so addGoClick refuses until a document is picked.
    addList.setItemIndex(-1);
    addList.setText(QString());
    addEmployee.setCaption(chosenEmployee.caption());
    addBox.show();
    addBox.bringToFront();
    if (addList.count() < AddListFilled) {
        QStringList names;
        data::Query q(m_form.db(), QStringLiteral("SELECT opname FROM %1 ORDER BY opname, tranid")
                                       .arg(QLatin1String(m_setup.table)));
        q.open();
        for (data::Query& r : q.rows())
            names << r.field("opname").asString();
        addList.setItems(names);
        addList.setItemIndex(-1);
    }
}

// Writes the register row for the picked document. The employee comes from chosenEmployee, the
// label the grid sets, and not from the add box's own label.
void StoreScreen::addGoClick()
{
    m_form.login.Nowlogged = 0;
    const QString employee = chosenEmployee.caption();
    if (!mayEdit() || employee.isEmpty() || addList.itemIndex() < 0)
        return;
    AddRegisterRow(m_form.db(), m_setup.readTable, employee, addList.selectedItem());
    addBox.hide();
}

void StoreScreen::addCancelClick()
{
    m_form.login.Nowlogged = 0;
    addBox.hide();
}

// A click in the signed column turns the row's state over, in the table first and then in the
// cell; a click in another column changes nothing.
void StoreScreen::readRowsSelectCell(int col, int row)
{
    m_form.login.Nowlogged = 0;
    if (col != SignedColumn || row < 1 || !mayEdit())
        return;
    bool known = false;
    // The blank row of an empty list has no number in column 0, so known comes back false and
    // nothing is written.
    const qint64 tranid = readRows.cell(0, row).toLongLong(&known);
    if (!known)
        return;
    // The state is judged by the cell on the screen and not read again from the table; the signing
    // day comes from the desktop's clock.
    if (readRows.cell(SignedColumn, row).isEmpty()) {
        const QDate today = m_form.desktop().clock().now().date();
        SetRegisterSigned(m_form.db(), m_setup.readTable, tranid, today);
        // Same format as in SignDateShown, so the cell reads alike when the rows are listed again:
        // 7 March 2024 stands as "07/03/2024".
        readRows.setCell(SignedColumn, row, today.toString(QStringLiteral("dd/MM/yyyy")));
    } else {
        // An invalid QDate makes SetRegisterSigned store the unsigned state.
        SetRegisterSigned(m_form.db(), m_setup.readTable, tranid, QDate());
        readRows.setCell(SignedColumn, row, QString());
    }
}

void StoreScreen::closeRegisterClick()
{
    m_form.login.Nowlogged = 0;
    registerBox.hide();
}

// The log view ---------------------------------------------------------------------

void StoreScreen::resetLogGrid()
{
    resetGrid(logGrid, LogRows);
}

// Opens the log view with the period set to today alone and an empty grid; rows come only with
// logViewClick.
void StoreScreen::viewLogsClick()
{
    m_form.login.Nowlogged = 0;
    if (!mayEdit())
        return;
    const QDate today = m_form.desktop().clock().now().date();
    logFrom.setDate(today);
    logTo.setDate(today);
    resetLogGrid();
    // logNames is null without logReport, so the pointer is tested before its count. The list is
    // filled with no entry chosen, which logViewClick treats like "All".
    if (logNames && logNames->count() < NameListFilled) {
        QStringList names{QStringLiteral("All")};
        for (const Employee& e : LoginEnabledOperators(m_form.db(), EmployeeOrder::AsStored))
            names << e.name;
        logNames->setItems(names);
        logNames->setItemIndex(-1);
    }
    logBox.show();
    logBox.bringToFront();
}

// Lists the audit rows of the period in the grid and, with logReport, writes the same rows to a
// report file in the same pass.
void StoreScreen::logViewClick()
{
    m_form.login.Nowlogged = 0;
    if (!mayEdit())
        return;
    std::optional<data::ReportFile> file;
    // The file is begun before the rows are read, so a period without rows still gives a report
    // with its heading line.
    if (m_setup.logReport) {
        file.emplace(m_form.paths(), data::ReportFileName(m_form.desktop().clock(), QStringLiteral("op_rep"),
                                                          data::Stamp::HourMinuteSecond));
        file->line(QStringLiteral("User, Date, Description"));
    }
    resetLogGrid();
    const QString chosen = logNames ? logNames->selectedItem() : QString();
    // "All" and no choice both end as an empty user, for which StoreLogRows adds no filter.
    const QString user = chosen == QLatin1String("All") ? QString() : chosen;
    int at = 1;
    for (const LoggedRow& r :
         StoreLogRows(m_form.db(), text(m_setup.logPrefix), logFrom.date(), logTo.date(), user)) {
        // The date takes the format set in the login's aformat, and grid and file get the same
        // text.
        const QString when =
            reports::ReportDate(m_form.login.aformat, r.date.date()) + QLatin1Char(' ') + reports::ReportTime(r.date.time());
        // The grid puts the date first and the file the user, each in the order of its own
        // heading.
        putRow(logGrid, at++, {when, r.user, r.description});
        if (file)
            file->line(data::ReportJoin({r.user, when, r.description}));
    }
    // file holds nothing without logReport, hence the test here and in the loop.
    if (file)
        file->close();
}

void StoreScreen::logCloseClick()
{
    m_form.login.Nowlogged = 0;
    logBox.hide();
}

} // namespace office
