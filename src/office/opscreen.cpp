#include "office/opscreen.h"

#include "app/rights.h"
#include "data/auditrow.h"
#include "data/query.h"
#include "memberdocs/documentstore.h"
#include "office/procedurerules.h"
#include "office/proceduretext.h"
#include "office/storeopener.h"
#include "print/rtf.h"
#include "shell/pleasewait.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/layout.h"

#include <algorithm>
#include <array>

namespace office {

namespace {

/** Right 59 "View All OP": every procedure in the chapters' listings. */
constexpr int ViewAllOpRight = 59;
/** Right 60 "Edit OP": editing, creating, deleting, chapters and forms. */
constexpr int EditOpRight = 60;
/** The code group of the procedures' chapters. */
constexpr int ChapterCodeGroup = 39;
/** Characters the document area holds. */
constexpr qsizetype DocumentCharacters = 100000;

} // namespace

OpScreen::OpScreen(shell::TForm1& form)
    : m_form(form)
    , opPanel(form, QStringLiteral("opPanel"))
    , Heading(opPanel, QString())
    , ComboBox48(opPanel, QStringLiteral("ComboBox48"))
    , Label1260(opPanel, QStringLiteral("Label1260"))
    , RichEdit9(opPanel, QStringLiteral("RichEdit9"))
    , RichEdit10(opPanel, QStringLiteral("RichEdit10"))
    , Editop(opPanel, QStringLiteral("Editop"))
    , delops(opPanel, QStringLiteral("delops"))
    , Newop(opPanel, QStringLiteral("Newop"))
    , OpLogs(opPanel, QStringLiteral("OpLogs"))
    , Button476(opPanel, QStringLiteral("Button476"))
    , Button465(opPanel, QStringLiteral("Button465"))
    , SaveOps(opPanel, QStringLiteral("SaveOps"))
    , EditingNote(opPanel, QStringLiteral("EditingNote"))
    , Label1262(opPanel, QStringLiteral("Label1262"))
    , Button160(opPanel, QStringLiteral("Button160"))
    , Button326(opPanel, QStringLiteral("Button326"))
    , CloseOP(opPanel, QStringLiteral("CloseOP"))
    , Panel75(opPanel, QStringLiteral("Panel75"))
    , IndexHeading(Panel75, QString())
    , sg88(Panel75, QStringLiteral("sg88"))
    , Panel131(opPanel, QStringLiteral("Panel131"))
    , SearchHeading(Panel131, QString())
    , SearchText(Panel131, QStringLiteral("OpSearchText"))
    , Button327(Panel131, QStringLiteral("Button327"))
    , Button328(Panel131, QStringLiteral("Button328"))
    , sg70(Panel131, QStringLiteral("sg70"))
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
    , Panel46(opPanel, QStringLiteral("Panel46"))
    , DeleteHeading(Panel46, QString())
    , DeleteQuestion(Panel46, QString())
    , yesdelop(Panel46, QStringLiteral("yesdelop"))
    , nodelop(Panel46, QStringLiteral("nodelop"))
    , Panel45(opPanel, QStringLiteral("Panel45"))
    , CreateHeading(Panel45, QString())
    , NamePrompt(Panel45, QString())
    , NewOpName(Panel45, QStringLiteral("NewOpName"))
    , DescPrompt(Panel45, QString())
    , NewOpDesc(Panel45, QStringLiteral("NewOpDesc"))
    , SecurityPrompt(Panel45, QString())
    , NewOpBranch(Panel45, QStringLiteral("NewOpBranch"))
    , NewOpBranch1(Panel45, QStringLiteral("NewOpBranch1"))
    , NewOpBranch2(Panel45, QStringLiteral("NewOpBranch2"))
    , CreateOp(Panel45, QStringLiteral("CreateOp"))
    , CancelCreate(Panel45, QStringLiteral("CancelCreate"))
    , Panel49(opPanel, QStringLiteral("Panel49"))
    , LogsHeading(Panel49, QString())
    , Panel50(Panel49, QStringLiteral("Panel50"))
    , Panel51(opPanel, QStringLiteral("Panel51"))
    , AddReadHeading(Panel51, QString())
{
    opPanel.setCaptionApart(QStringLiteral("Operating Procedures"));
    Heading.setCaption(QStringLiteral("Operating Procedures"));
    Heading.setBold(true);
    Editop.setCaption(QStringLiteral("Edit"));
    delops.setCaption(QStringLiteral("Delete"));
    Newop.setCaption(QStringLiteral("New"));
    OpLogs.setCaption(QStringLiteral("Logs"));
    Button476.setCaption(QStringLiteral("Images"));
    Button465.setCaption(QStringLiteral("Edit Index"));
    SaveOps.setCaption(QStringLiteral("Update"));
    EditingNote.setCaption(QStringLiteral("You are editing this document !"));
    EditingNote.setFontColour(ui::colour::Red);
    EditingNote.setBold(true);
    Label1262.setCaption(QStringLiteral("Lines :"));
    Button160.setCaption(QStringLiteral("Index"));
    Button326.setCaption(QStringLiteral("Search"));
    CloseOP.setCaption(QStringLiteral("Close"));
    Label1260.setBold(true);
    RichEdit9.setMaxLength(DocumentCharacters);
    Panel75.setCaptionApart(QStringLiteral("Operating Procedures Index"));
    IndexHeading.setCaption(QStringLiteral("Operating Procedures Index"));
    IndexHeading.setBold(true);
    SearchHeading.setCaption(QStringLiteral("Search"));
    SearchHeading.setBold(true);
    Button327.setCaption(QStringLiteral("Search"));
    Button328.setCaption(QStringLiteral("Close"));
    Panel149.setCaptionApart(QStringLiteral("Edit OP Index"));
    ChapterHeading.setCaption(QStringLiteral("Edit OP Index"));
    ChapterHeading.setBold(true);
    ChapterPrompt.setCaption(QStringLiteral("Select OP :"));
    NewTitlePrompt.setCaption(QStringLiteral("New title :"));
    NewChapterPrompt.setCaption(QStringLiteral("New chapter :"));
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
    Panel46.setCaptionApart(QStringLiteral("Delete OP"));
    DeleteHeading.setCaption(QStringLiteral("Delete OP"));
    DeleteHeading.setBold(true);
    DeleteQuestion.setCaption(QStringLiteral("Do you really want to delete this op ?"));
    yesdelop.setCaption(QStringLiteral("Yes"));
    nodelop.setCaption(QStringLiteral("No"));
    Panel45.setCaptionApart(QStringLiteral("Create New OP"));
    CreateHeading.setCaption(QStringLiteral("Create New OP"));
    CreateHeading.setBold(true);
    NamePrompt.setCaption(QStringLiteral("Name :"));
    DescPrompt.setCaption(QStringLiteral("Description : "));
    SecurityPrompt.setCaption(QStringLiteral("Security :"));
    NewOpBranch.setStyle(ui::ComboBox::Style::DropDownList);
    CreateOp.setCaption(QStringLiteral("Create"));
    CancelCreate.setCaption(QStringLiteral("Cancel"));
    Panel49.setCaptionApart(QStringLiteral("OP Logs"));
    LogsHeading.setCaption(QStringLiteral("OP Logs"));
    LogsHeading.setBold(true);
    Panel50.setCaptionDrawn(false);
    Panel51.setCaptionApart(QStringLiteral("Add Read OP"));
    AddReadHeading.setCaption(QStringLiteral("Add Read OP"));
    AddReadHeading.setBold(true);

    // The 787 x 495 screen: the title, the editing signs and "Index" and
    // "Search" on top; the list and the description under them; the
    // document below; the buttons at the foot; the index over the document.
    using namespace ui::layout;
    Heading.setBounds(Margin, Margin, 190, RowHeight);
    Label1262.setBounds(204, Margin, 110, RowHeight);
    EditingNote.setBounds(318, Margin, 222, RowHeight);
    Button160.setBounds(546, 6, 75, ButtonHeight);
    Button326.setBounds(627, 6, 75, ButtonHeight);
    // Never shown; given a place of its own beside the buttons.
    RichEdit10.setBounds(708, Margin, 71, RowHeight);
    RichEdit10.hide();
    ComboBox48.setBounds(Margin, 36, 300, RowHeight);
    Label1260.setBounds(316, 36, 463, RowHeight);
    RichEdit9.setBounds(Margin, 64, 771, 384);
    buttonRow({&Editop, &SaveOps, &delops, &Newop, &OpLogs, &Button476, &Button465}, Margin, 458);
    CloseOP.setBounds(787 - Margin - 80, 458, 80, ButtonHeight);
    SaveOps.hide();
    EditingNote.hide();

    Panel75.setBounds(Margin, 64, 771, 384);
    IndexHeading.setBounds(Margin, Margin, 400, RowHeight);
    sg88.setBounds(Margin, 36, 755, 340);
    sg88.setColCount(3);
    sg88.setFixedCols(0);
    sg88.setRowCount(21);
    sg88.setColWidth(0, 300);
    sg88.setColWidth(1, 330);
    sg88.setColWidth(2, 100);
    Panel75.hide();

    Panel131.setBounds(143, 90, 500, 300);
    SearchHeading.setBounds(Margin, Margin, 300, RowHeight);
    SearchText.setBounds(Margin, 38, 300, RowHeight);
    buttonRow({&Button327, &Button328}, 316, 36);
    sg70.setBounds(Margin, 68, 484, 224);
    sg70.setColCount(3);
    sg70.setFixedCols(0);
    sg70.setRowCount(2);
    sg70.setColWidth(0, -1);
    sg70.setColWidth(1, 340);
    sg70.setColWidth(2, 110);
    sg70.setCell(1, 0, QStringLiteral("OP"));
    sg70.setCell(2, 0, QStringLiteral("Where"));

    Panel149.setBounds(203, 120, 380, 200);
    ChapterHeading.setBounds(Margin, Margin, 300, RowHeight);
    fields({{&ChapterPrompt, &ComboBox201}, {&NewTitlePrompt, &Edit645}, {&NewChapterPrompt, &Edit646}}, Margin, 40,
           96, 264);
    buttonRow({&Button467, &Button468, &Button469, &Button466}, Margin, 150);

    Panel151.setBounds(203, 120, 380, 200);
    FormsHeading.setBounds(Margin, Margin, 300, RowHeight);
    fields({{&FormsPrompt, &ComboBox203}, {&FilePrompt, &Edit647}}, Margin, 40, 96, 230);
    Button479.setBounds(340, 68, 32, RowHeight + 2);
    buttonRow({&Button478, &Button477}, Margin, 150);

    Panel46.setBounds(243, 170, 300, 130);
    DeleteHeading.setBounds(Margin, Margin, 280, RowHeight);
    DeleteQuestion.setBounds(Margin, 44, 284, RowHeight);
    buttonRow({&yesdelop, &nodelop}, Margin, 92);

    Panel45.setBounds(143, 90, 500, 280);
    CreateHeading.setBounds(Margin, Margin, 300, RowHeight);
    fields({{&NamePrompt, &NewOpName}, {&DescPrompt, &NewOpDesc}, {&SecurityPrompt, &NewOpBranch}}, Margin, 40, 110,
           370);
    NewOpBranch1.setBounds(NewOpBranch.left(), NewOpBranch.top() + 28, NewOpBranch.width(), RowHeight);
    NewOpBranch2.setBounds(NewOpBranch.left(), NewOpBranch.top() + 56, NewOpBranch.width(), RowHeight);
    buttonRow({&CreateOp, &CancelCreate}, Margin, 240);

    Panel49.setBounds(Margin, 36, 771, 414);
    LogsHeading.setBounds(Margin, Margin, 300, RowHeight);
    Panel50.setBounds(Margin, 36, 755, 370);
    Panel51.setBounds(203, 150, 380, 160);
    AddReadHeading.setBounds(Margin, Margin, 300, RowHeight);
    for (ui::Panel* box : {&Panel131, &Panel149, &Panel151, &Panel46, &Panel45, &Panel49, &Panel50, &Panel51})
        box->hide();

    CloseOP.onClick = [this] { CloseOPClick(); };
    sg88.onSelectCell = [this](int col, int row, bool&) { sg88SelectCell(col, row); };
    Button160.onClick = [this] { Button160Click(); };
    Editop.onClick = [this] { EditopClick(); };
    SaveOps.onClick = [this] { SaveOpsClick(); };
    Newop.onClick = [this] { NewopClick(); };
    CreateOp.onClick = [this] { CreateOpClick(); };
    CancelCreate.onClick = [this] { CancelCreateClick(); };
    delops.onClick = [this] { delopsClick(); };
    yesdelop.onClick = [this] { yesdelopClick(); };
    nodelop.onClick = [this] { nodelopClick(); };
    Button326.onClick = [this] { Button326Click(); };
    Button327.onClick = [this] { Button327Click(); };
    Button328.onClick = [this] { Button328Click(); };
    Button465.onClick = [this] { Button465Click(); };
    Button466.onClick = [this] { Button466Click(); };
    Button467.onClick = [this] { Button467Click(); };
    Button468.onClick = [this] { Button468Click(); };
    Button469.onClick = [this] { Button469Click(); };
    Button476.onClick = [this] { Button476Click(); };
    Button477.onClick = [this] { Button477Click(); };
    Button478.onClick = [this] { Button478Click(); };
    Button479.onClick = [this] { Button479Click(); };
    RichEdit9.onMouseDown = [this] { RichEdit9MouseDown(); };
    RichEdit9.onMouseUp = [this] { RichEdit9MouseUp(); };
}

void OpScreen::ReadOP1Click()
{
    // The area is emptied: an Update pressed now would store an empty text
    // over the procedure, so the editing ends here, whatever the button shows.
    m_editing = false;
    OpenStore(m_form, {ReadingStore::Procedures,
                       "ops",
                       "OP Opened",
                       opPanel,
                       {&Panel131, &Panel149, &Panel151, &Editop, &Label1262, &Panel46, &OpLogs, &Panel49, &Panel50,
                        &delops, &Panel45, &Panel51},
                       {&OpLogs, &Newop, &Button476, &Button465},
                       ComboBox48,
                       RichEdit9,
                       RichEdit10,
                       Label1260,
                       sg88,
                       Panel75,
                       IndexFill::Chapters});
}

void OpScreen::CloseOPClick()
{
    m_form.login.Nowlogged = 0;
    opPanel.hide();
    audit(QStringLiteral("OP Closed : ") + currentName);
}

void OpScreen::audit(const QString& description)
{
    data::WriteAuditRow(m_form.db(), {m_form.login.UserName, m_form.login.mymac, QString()}, description);
}

bool OpScreen::mayEdit() const
{
    return app::SecurePosition(m_form.login.SecureString, EditOpRight);
}

// The index ------------------------------------------------------------------

void OpScreen::sg88SelectCell(int col, int row)
{
    m_form.login.Nowlogged = 0;
    if (row < 1)
        return;
    if (col == 0)
        listChapter(row);
    else if (col == 1)
        openProcedure(row);
    else if (col == 2 && !sg88.cell(1, row).isEmpty())
        openForm(row);
}

void OpScreen::listChapter(int row)
{
    // 1. Column 1 emptied, the rows cut to the last chapter.
    int lastChapter = 0;
    for (int r = 1; r < sg88.rowCount(); ++r) {
        sg88.setCell(1, r, QString());
        if (!sg88.cell(0, r).isEmpty())
            lastChapter = r;
    }
    sg88.setRowCount(lastChapter + 1);
    const QString title = sg88.cell(0, row);
    if (title.isEmpty())
        return;

    // 2. to 4.
    const QString start = ChapterPrefix(title) + QLatin1Char('.');
    data::Query who(m_form.db(), QStringLiteral("SELECT opsec FROM users WHERE Name = :name"));
    who.bind("name", m_form.login.UserName).open();
    const ProcedureReader reader{m_form.login.UserBranch, who.eof() ? QString() : who.field("opsec").asString(),
                                 app::SecurePosition(m_form.login.SecureString, ViewAllOpRight)};
    data::Query q(m_form.db(), QStringLiteral("SELECT opname, branch, branch1, branch2, secure FROM ops "
                                              "WHERE LEFT(opname, CHAR_LENGTH(:start)) COLLATE utf8mb4_bin = :start "
                                              "ORDER BY opname, tranid"));
    q.bind("start", start).open();

    // 5. and 6.
    int at = 1;
    for (data::Query& r : q.rows()) {
        const ProcedureAudience p{r.field("branch").asString(), r.field("branch1").asString(),
                                  r.field("branch2").asString(), r.field("secure").asString()};
        if (!ProcedureVisible(p, reader))
            continue;
        if (at >= sg88.rowCount())
            sg88.setRowCount(at + 1);
        sg88.setCell(1, at, r.field("opname").asString());
        sg88.setCell(2, at, QStringLiteral("View Forms"));
        ++at;
    }
}

void OpScreen::openProcedure(int row)
{
    const QString name = sg88.cell(1, row);
    Label1260.setCaption(QString());
    RichEdit9.clear();
    if (name.isEmpty())
        return;
    Panel75.hide();
    m_editing = false;
    data::Query q(m_form.db(), QStringLiteral("SELECT tranid, opname, opdesc, optext FROM ops "
                                              "WHERE opname COLLATE utf8mb4_bin = :name ORDER BY tranid LIMIT 1"));
    q.bind("name", name).open();
    if (q.eof()) {
        thisops = 0;
        currentName.clear();
        m_storedText.clear();
        RichEdit10.clear();
        Editop.hide();
        delops.hide();
        return;
    }
    thisops = q.field("tranid").asInt64();
    currentName = q.field("opname").asString();
    Label1260.setCaption(q.field("opdesc").asString());
    m_storedText = q.field("optext").asString();
    RichEdit10.setLines(print::ReadRtfLines(m_storedText));
    RichEdit9.setStyledLines(ShownLines(RichEdit10.lines()));
    audit(QStringLiteral("OP viewed : ") + currentName);
    RichEdit9.setReadOnly(true);
    SaveOps.hide();
    EditingNote.hide();
    Editop.setVisible(mayEdit());
    delops.setVisible(mayEdit());
}

void OpScreen::openForm(int row)
{
    data::Query q(m_form.db(),
                  QStringLiteral("SELECT image1 FROM opimage WHERE opname = :name ORDER BY tranid LIMIT 1"));
    q.bind("name", sg88.cell(1, row)).open();
    if (q.eof() || q.field("image1").isNull())
        return;
    const QByteArray form = q.field("image1").asBytes();
    const platform::Paths& paths = m_form.paths();
    const QString working = memberdocs::WorkingFileName(m_form.desktop().clock().now(), QStringLiteral("pdf"));
    memberdocs::WriteWorkingFile(paths, working, form);
    m_form.PleaseWait->PleaseWait.hide();
    memberdocs::OpenWorkingFile(m_form.desktop(), paths, working, QStringLiteral("pdf"));
}

void OpScreen::Button160Click()
{
    m_form.login.Nowlogged = 0;
    Panel75.show();
    Panel75.bringToFront();
}

// Editing ----------------------------------------------------------------------

void OpScreen::EditopClick()
{
    m_form.login.Nowlogged = 0;
    if (!mayEdit() || thisops == 0)
        return;
    SaveOps.show();
    EditingNote.show();
    RichEdit9.setReadOnly(false);
    RichEdit9.setLines(RichEdit10.lines());
    Label1262.setCaption(QStringLiteral("Char : ") + QString::number(RichEdit9.characterCount()));
    Label1262.show();
    m_editing = true;
    audit(QStringLiteral("OP Edit Started : ") + currentName);
}

void OpScreen::SaveOpsClick()
{
    m_form.login.Nowlogged = 0;
    if (!mayEdit() || thisops == 0 || !m_editing)
        return;
    const QString text = QString::fromLatin1(print::WriteRtf(RichEdit9.styledLines()));
    // The whole text is written by its key, and only over the text this Edit
    // began from: another desk's save in between is not overwritten unasked.
    QString expected = m_storedText;
    for (;;) {
        const TextSave done = SaveProcedureText(m_form.db(), thisops, expected, text);
        if (done.outcome == TextSave::Outcome::Saved)
            break;
        if (done.outcome == TextSave::Outcome::Gone) {
            m_form.desktop().error(QStringLiteral("This procedure has been deleted at another workstation. "
                                                  "Nothing was saved; your text is still in the editor."));
            return;
        }
        if (!m_form.desktop().question(QStringLiteral("Changed at another workstation since you opened it. Save over it ?")))
            return;
        expected = done.stored;
    }
    m_storedText = text;
    RichEdit10.setLines(print::ReadRtfLines(text));
    audit(QStringLiteral("OP Updates Saved : ") + currentName);
}

void OpScreen::RichEdit9MouseDown()
{
    m_form.login.Nowlogged = 0;
}

void OpScreen::RichEdit9MouseUp()
{
    m_form.login.Nowlogged = 0;
}

// New and Delete ---------------------------------------------------------------

void OpScreen::NewopClick()
{
    m_form.login.Nowlogged = 0;
    if (!mayEdit())
        return;
    Panel45.show();
    Panel45.bringToFront();
    NewOpName.setText(QString());
    NewOpDesc.setText(QString());
    const std::array<ui::ComboBox*, 3> lists{&NewOpBranch, &NewOpBranch1, &NewOpBranch2};
    if (NewOpBranch.count() < 2) {
        QStringList entries{QStringLiteral("All")};
        data::Query q(m_form.db(), QStringLiteral("SELECT branchname FROM branch ORDER BY branchname"));
        q.open();
        for (data::Query& r : q.rows())
            entries << r.field("branchname").asString();
        for (ui::ComboBox* list : lists)
            list->setItems(entries);
    }
    for (ui::ComboBox* list : lists) {
        list->setItemIndex(-1);
        list->setText(QString());
    }
    NewOpName.setFocus();
}

void OpScreen::CreateOpClick()
{
    m_form.login.Nowlogged = 0;
    const QString name = NewOpName.text(), description = NewOpDesc.text();
    if (!mayEdit() || description.size() <= 5 || NewOpBranch.itemIndex() < 0 || name.size() <= 5
        || !(name[0] >= QLatin1Char('0') && name[0] <= QLatin1Char('9')))
        return;
    data::Query add(m_form.db(), QStringLiteral("INSERT INTO ops (opname, opdesc, branch, branch1, branch2) "
                                                "VALUES (:name, :description, :branch, :branch1, :branch2)"));
    add.bind("name", name)
        .bind("description", description)
        .bind("branch", NewOpBranch.selectedItem())
        .bind("branch1", NewOpBranch1.text())
        .bind("branch2", NewOpBranch2.text());
    add.execSql();
    Panel45.hide();
    audit(QStringLiteral("OP created : ") + description);
    ReadOP1Click();
    audit(QStringLiteral("OP created : ") + name);
}

void OpScreen::CancelCreateClick()
{
    m_form.login.Nowlogged = 0;
    Panel45.hide();
}

void OpScreen::delopsClick()
{
    m_form.login.Nowlogged = 0;
    if (!mayEdit())
        return;
    Panel46.show();
    Panel46.bringToFront();
}

void OpScreen::yesdelopClick()
{
    m_form.login.Nowlogged = 0;
    if (!mayEdit() || thisops == 0)
        return;
    data::Query del(m_form.db(), QStringLiteral("DELETE FROM ops WHERE tranid = :id"));
    del.bind("id", thisops).execSql();
    const QString deleted = currentName;
    thisops = 0;
    currentName.clear();
    m_storedText.clear();
    Panel46.hide();
    RichEdit9.clear();
    Label1260.setCaption(QString());
    ReadOP1Click();
    audit(QStringLiteral("OP deleted : ") + deleted);
}

void OpScreen::nodelopClick()
{
    m_form.login.Nowlogged = 0;
    Panel46.hide();
}

// Search -----------------------------------------------------------------------

void OpScreen::Button326Click()
{
    m_form.login.Nowlogged = 0;
    Panel131.show();
    Panel131.bringToFront();
    SearchText.setText(QString());
    sg70.setColWidth(0, -1);
}

void OpScreen::Button327Click()
{
    m_form.login.Nowlogged = 0;
    const QString wanted = SearchText.text();
    if (wanted.size() <= 3)
        return;
    sg70.setRowCount(2);
    for (int c = 0; c < sg70.colCount(); ++c)
        sg70.setCell(c, 1, QString());
    data::Query q(m_form.db(), QStringLiteral("SELECT tranid, opname, opdesc, optext FROM ops ORDER BY tranid"));
    q.open();
    int at = 1;
    for (data::Query& r : q.rows()) {
        const QString name = r.field("opname").asString();
        QString where;
        if (name.contains(wanted, Qt::CaseSensitive))
            where = QStringLiteral("In Name");
        else if (r.field("opdesc").asString().contains(wanted, Qt::CaseSensitive))
            where = QStringLiteral("In Desc");
        else {
            const QStringList lines = print::ReadRtfLines(r.field("optext").asString());
            if (std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.contains(wanted, Qt::CaseSensitive); }))
                where = QStringLiteral("In Text");
        }
        if (where.isEmpty())
            continue;
        if (at >= sg70.rowCount())
            sg70.setRowCount(at + 1);
        sg70.setRowCells(at, {r.field("tranid").asString(), name, where});
        ++at;
    }
}

void OpScreen::Button328Click()
{
    m_form.login.Nowlogged = 0;
    Panel131.hide();
}

// Chapters -----------------------------------------------------------------------

void OpScreen::Button465Click()
{
    m_form.login.Nowlogged = 0;
    if (!mayEdit())
        return;
    QStringList chapters;
    for (int r = 1; r < sg88.rowCount(); ++r)
        chapters << sg88.cell(0, r);
    ComboBox201.setItems(chapters);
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
    data::Query del(m_form.db(), QStringLiteral("DELETE FROM generics WHERE GenGroupID = :group "
                                                "AND GenericDescriptionENG COLLATE utf8mb4_bin = :title"));
    del.bind("group", ChapterCodeGroup).bind("title", ComboBox201.selectedItem()).execSql();
    Panel149.hide();
    ReadOP1Click();
}

void OpScreen::Button468Click()
{
    m_form.login.Nowlogged = 0;
    if (!mayEdit() || ComboBox201.itemIndex() < 0 || Edit645.text().size() <= 4)
        return;
    data::Query retitle(m_form.db(), QStringLiteral("UPDATE generics SET GenericDescriptionENG = :title "
                                                    "WHERE GenGroupID = :group "
                                                    "AND GenericDescriptionENG COLLATE utf8mb4_bin = :old"));
    retitle.bind("title", Edit645.text()).bind("group", ChapterCodeGroup).bind("old", ComboBox201.selectedItem()).execSql();
    Panel149.hide();
    ReadOP1Click();
}

void OpScreen::Button469Click()
{
    m_form.login.Nowlogged = 0;
    if (!mayEdit() || Edit646.text().size() <= 4)
        return;
    data::Query add(m_form.db(),
                    QStringLiteral("INSERT INTO generics (GenGroupID, GenericDescriptionENG) VALUES (:group, :title)"));
    add.bind("group", ChapterCodeGroup).bind("title", Edit646.text()).execSql();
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
    if (!mayEdit() || ComboBox203.itemIndex() < 0 || file.size() <= 5)
        return;
    // Read whole before anything is written: a file that cannot be read stores nothing.
    const QByteArray form = memberdocs::ReadDocumentFile(m_form.paths(), file);
    // One row per name: the first upload makes it, a later one replaces the form only.
    data::Query store(m_form.db(), QStringLiteral("INSERT INTO opimage (opname, user, imagedate, image1) "
                                                  "VALUES (:name, :user, NOW(), :form) "
                                                  "ON DUPLICATE KEY UPDATE image1 = VALUES(image1)"));
    store.bind("name", ComboBox203.selectedItem()).bind("user", m_form.login.UserName).bind("form", form).execSql();
    ComboBox203.setItemIndex(-1);
    ComboBox203.setText(QString());
    Edit647.setText(QString());
}

void OpScreen::Button479Click()
{
    m_form.login.Nowlogged = 0;
    memberdocs::ChooseUploadFile(m_form.desktop(), m_form.paths(), Edit647);
}

} // namespace office
