/*
 * Lists the help entries of `systemhelp`, shows an entry's picture and stores new or changed
 * entries. Index1Click fills the grid; a click on a cell then leads to showEntry or editEntry,
 * depending on the column and on isEditor. Adding and editing share Panel87: the hidden Label1566
 * holds 0 for a new entry or the `tranid` of the one being edited, and Button152Click chooses
 * between insert and update by it. The picture is written on insert only. Opening and closing a
 * picture each write an audit row.
 */
#include "office/helpindex.h"

#include "data/auditrow.h"
#include "data/query.h"
#include "memberdocs/documentstore.h"
#include "platform/editionsettings.h"
#include "platform/paths.h"
#include "shell/tform1.h"
#include "shell/toplevelpanels.h"
#include "ui/desktop.h"
#include "ui/layout.h"

#include <QImage>

#include <stdexcept>

namespace office {

namespace {

// The list's columns: name, description, then the hidden `tranid`.
constexpr int HelpNameCol = 0, HelpDescCol = 1, HelpIdCol = 2;

// Binds the four values that the insert and the update have in common, so both statements must use
// these parameter names. Returning the query lets the caller chain its own last parameter, the
// picture or the id.
data::Query& bindHelpEntry(data::Query& q, const HelpEntry& entry)
{
    return q.bind("name", entry.name).bind("desc", entry.description).bind("pages", entry.pages).bind("width", entry.width);
}

} // namespace

// Accepts whole numbers from 1 up, with blanks around them: " 12 " gives 12. Empty text, "0",
// "-3", "2.5" and a number too large for an int all give no value.
std::optional<int> HelpFigure(const QString& typed)
{
    bool ok = false;
    const int value = typed.trimmed().toInt(&ok);
    if (!ok || value < 1)
        return std::nullopt;
    return value;
}

// Stores the picture's bytes as they are handed in; their format is tested in showEntry, when the
// entry is opened. The id returned is that of the row just inserted, so it has to be asked for
// after execSql.
qint64 AddHelpEntry(data::Connection& db, const HelpEntry& entry, const QByteArray& picture)
{
    data::Query q(db, QStringLiteral("INSERT INTO systemhelp (helpname, helpdesc, nrpages, pagesw, helptext) "
                                     "VALUES (:name, :desc, :pages, :width, :picture)"));
    bindHelpEntry(q, entry).bind("picture", picture);
    q.execSql();
    return q.lastInsertId();
}

// Leaves `helptext` out of the statement, so the stored picture survives a change of the texts or
// figures. The result tells whether the statement reported an affected row; it is false when no
// entry has this `tranid`.
bool SaveHelpEntry(data::Connection& db, qint64 tranid, const HelpEntry& entry)
{
    data::Query q(db, QStringLiteral("UPDATE systemhelp SET helpname = :name, helpdesc = :desc, nrpages = :pages, "
                                     "pagesw = :width WHERE tranid = :id"));
    bindHelpEntry(q, entry).bind("id", tranid);
    return q.execSql() > 0;
}

// Builds the list on `ghelp` with two panels over it, Panel87 for typing an entry and Panel88 for
// viewing one. Both end up hidden, so the screen starts with the bare list.
HelpIndexScreen::HelpIndexScreen(shell::TForm1& form)
    : m_form(form)
    , ghelp(form, QStringLiteral("ghelp"))
    , Heading(ghelp, QString())
    , sg78(ghelp, QStringLiteral("sg78"))
    , Button148(ghelp, QStringLiteral("Button148"))
    , Button146(ghelp, QStringLiteral("Button146"))
    , Panel87(ghelp, QStringLiteral("Panel87"))
    , EditHeading(Panel87, QString())
    , NameCaption(Panel87, QString())
    , DescCaption(Panel87, QString())
    , FileCaption(Panel87, QString())
    , PagesCaption(Panel87, QString())
    , WidthCaption(Panel87, QString())
    , HelpName(Panel87, QStringLiteral("HelpName"))
    , HelpDesc(Panel87, QStringLiteral("HelpDesc"))
    , HelpFile(Panel87, QStringLiteral("HelpFile"))
    , HelpPages(Panel87, QStringLiteral("HelpPages"))
    , HelpWidth(Panel87, QStringLiteral("HelpWidth"))
    , Button149(Panel87, QStringLiteral("Button149"))
    , Label1566(Panel87, QStringLiteral("Label1566"))
    , FiguresLabel(Panel87, QStringLiteral("HelpFiguresLabel"))
    , Button152(Panel87, QStringLiteral("Button152"))
    , Button153(Panel87, QStringLiteral("Button153"))
    , Panel88(ghelp, QStringLiteral("Panel88"))
    , ViewHeading(Panel88, QString())
    , Label1563(Panel88, QStringLiteral("Label1563"))
    , ScrollBox3(Panel88, QStringLiteral("ScrollBox3"))
    , Image4(ScrollBox3, QStringLiteral("Image4"))
    , Button154(Panel88, QStringLiteral("Button154"))
{
    using namespace ui::layout;
    using shell::toplevel::ScreenHeight, shell::toplevel::ScreenWidth;

    ghelp.setCaptionApart(QStringLiteral("Brannock Help"));
    heading(Heading, QStringLiteral("Brannock Help"), ScreenWidth - 2 * Margin);
    sg78.setColCount(3);
    // The fixed row takes row 0, which is why the entries are filled in from row 1.
    sg78.setFixedRows(1);
    sg78.setFixedCols(0);
    sg78.setRowCount(2);
    sg78.setDefaultRowHeight(18);
    sg78.setColWidth(HelpNameCol, 171);
    sg78.setColWidth(HelpDescCol, 320);
    sg78.setColWidth(HelpIdCol, -1);
    // The top of the button row. The list, the scroll box and the buttons at the bottom all take
    // their place from it, so moving it moves them together.
    const int foot = ScreenHeight - Margin - ButtonHeight;
    sg78.setBounds(Margin, 36, 171 + 320 + 24, foot - 36 - Margin);
    Button148.setCaption(QStringLiteral("New"));
    Button146.setCaption(QStringLiteral("Close"));
    // "Close" gets its place first because "New" is set to the left of it.
    Button146.setBounds(ScreenWidth - Margin - 80, foot, 80, ButtonHeight);
    Button148.setBounds(Button146.left() - Gap - 80, foot, 80, ButtonHeight);
    sg78.onSelectCell = [this](int col, int row, bool&) { sg78SelectCell(col, row); };
    Button148.onClick = [this] { Button148Click(); };
    Button146.onClick = [this] { Button146Click(); };

    // "Add Help Content", over the middle of the list.
    constexpr int EditWidth = 440, EditHeight = 250, CaptionWidth = 90, BoxWidth = 300;
    Panel87.setCaptionApart(QStringLiteral("Add Help Content"));
    Panel87.setBounds((ScreenWidth - EditWidth) / 2, 60, EditWidth, EditHeight);
    heading(EditHeading, QStringLiteral("Add Help Content"), EditWidth - 2 * Margin);
    NameCaption.setCaption(QStringLiteral("Name :"));
    DescCaption.setCaption(QStringLiteral("Description :"));
    FileCaption.setCaption(QStringLiteral("File :"));
    PagesCaption.setCaption(QStringLiteral("Pages :"));
    WidthCaption.setCaption(QStringLiteral("Page Width :"));
    // The boxes are 270 wide, which keeps room on their right for the "?" button. The returned
    // position is where the message about the figures goes.
    const int below = fields({{&NameCaption, &HelpName},
                              {&DescCaption, &HelpDesc},
                              {&FileCaption, &HelpFile},
                              {&PagesCaption, &HelpPages},
                              {&WidthCaption, &HelpWidth}},
                             Margin, 36, CaptionWidth, BoxWidth - 30);
    Button149.setCaption(QStringLiteral("?"));
    // Taken from the file box's bounds, so the fields have to be laid out before this.
    Button149.setBounds(HelpFile.left() + HelpFile.width() + Gap, HelpFile.top(), 24, RowHeight);
    // This caption is state, not display: 0 means a new entry, and Button152Click reads it back as
    // the id.
    Label1566.setCaption(QStringLiteral("0"));
    // Never shown; a place of its own at the foot, left of the buttons.
    Label1566.setBounds(Margin, EditHeight - Margin - RowHeight, 40, RowHeight);
    Label1566.hide();
    FiguresLabel.setCaption(QStringLiteral("Pages and width are numbers !"));
    FiguresLabel.setFontColour(ui::colour::Red);
    FiguresLabel.setBounds(Margin, below, EditWidth - 2 * Margin, RowHeight);
    FiguresLabel.hide();
    Button152.setCaption(QStringLiteral("OK"));
    Button153.setCaption(QStringLiteral("Cancel"));
    Button153.setBounds(EditWidth - Margin - 80, EditHeight - Margin - ButtonHeight, 80, ButtonHeight);
    Button152.setBounds(Button153.left() - Gap - 80, Button153.top(), 80, ButtonHeight);
    Button149.onClick = [this] { Button149Click(); };
    Button152.onClick = [this] { Button152Click(); };
    Button153.onClick = [this] { Button153Click(); };
    Panel87.hide();

    // "Help Content": the whole screen below the heading, the picture scrolling in it.
    Panel88.setCaptionApart(QStringLiteral("Help Content"));
    Panel88.setBounds(0, 0, ScreenWidth, ScreenHeight);
    ViewHeading.setCaption(QStringLiteral("Help Content"));
    ViewHeading.setBold(true);
    ViewHeading.setBounds(Margin, Margin, 100, RowHeight);
    Label1563.setBold(true);
    Label1563.setBounds(Margin + 100 + Gap, Margin, ScreenWidth - 2 * Margin - 100 - Gap, RowHeight);
    ScrollBox3.setBounds(Margin, 36, ScreenWidth - 2 * Margin, foot - 36 - Margin);
    // Only a start value; showEntry sets the real size from the entry's figures.
    Image4.setBounds(0, 0, 1, 1);
    Image4.setStretch(false);
    Button154.setCaption(QStringLiteral("Close"));
    Button154.setBounds(ScreenWidth - Margin - 80, foot, 80, ButtonHeight);
    Button154.onClick = [this] { Button154Click(); };
    Panel88.hide();
}

// Compares the login name with the edition's list of help editors without regard to case, so
// "ANNA" matches "anna". The answer decides what a click on a description does.
bool HelpIndexScreen::isEditor() const
{
    return m_form.settings().listContains(platform::EditionKey::HelpEditors, m_form.login.UserName,
                                          Qt::CaseInsensitive);
}

void HelpIndexScreen::Index1Click()
{
    m_form.login.Nowlogged = 0;
    sg78.setRowCount(2);
    Panel87.hide();
    Panel88.hide();
    // Row 1 outlasts the shrinking above, so it is blanked here; otherwise an empty table would
    // still show an old entry, with its id.
    sg78.setRowCells(1, {QString(), QString(), QString()});
    ghelp.show();
    ghelp.bringToFront();
    data::Query q(m_form.db(), QStringLiteral("SELECT tranid, helpname, helpdesc FROM systemhelp "
                                              "ORDER BY helpname, tranid"));
    int row = 1;
    for (q.open(); !q.eof(); q.next()) {
        if (row >= sg78.rowCount())
            sg78.setRowCount(row + 1);
        // The cells follow the column constants, not the order of the SELECT: `tranid` goes last,
        // into the hidden column that sg78SelectCell reads.
        sg78.setRowCells(row++, {q.field("helpname").asString(), q.field("helpdesc").asString(),
                                 q.field("tranid").asString()});
        // Lets waiting window events through between rows, so a long list can be drawn while it
        // fills. Other handlers may therefore run before the loop has ended.
        m_form.desktop().processMessages();
    }
}

void HelpIndexScreen::Button148Click()
{
    m_form.login.Nowlogged = 0;
    // Without this, "OK" after an earlier edit would overwrite that entry instead of adding one.
    Label1566.setCaption(QStringLiteral("0"));
    Panel87.show();
    Panel88.hide();
    Panel87.bringToFront();
    for (ui::Edit* box : {&HelpName, &HelpDesc, &HelpFile, &HelpPages, &HelpWidth})
        box->setText(QString());
    FiguresLabel.hide();
}

// The dialog works with local paths while the box holds the Windows form, so the path is converted
// on the way in and on the way out. A cancelled dialog leaves the box as it was.
void HelpIndexScreen::Button149Click()
{
    m_form.login.Nowlogged = 0;
    const platform::Paths& paths = m_form.paths();
    if (const std::optional<QString> chosen =
            m_form.desktop().openFile(QStringLiteral("Open"), QString(), paths.toLocal(QStringLiteral("c:\\"))))
        HelpFile.setText(paths.toWindows(*chosen));
}

void HelpIndexScreen::Button152Click()
{
    m_form.login.Nowlogged = 0;
    const qint64 id = Label1566.caption().toLongLong();
    const QString name = HelpName.text(), desc = HelpDesc.text(), fileName = HelpFile.text();
    // A new entry needs a name, a description and a file; if one is missing the panel simply stays
    // open. The file does not matter for an existing entry, whose picture the update leaves alone.
    if (id == 0 && (name.isEmpty() || desc.isEmpty() || fileName.isEmpty()))
        return;
    // Both figures are read before either is judged, since one message serves for both. With "3"
    // pages and a width of "8,5" the width has no value, so the message shows and nothing is
    // stored.
    const std::optional<int> pages = HelpFigure(HelpPages.text()), width = HelpFigure(HelpWidth.text());
    FiguresLabel.setVisible(!pages || !width);
    if (!pages || !width)
        return;
    const HelpEntry typed{name, desc, *pages, *width};
    if (id == 0)
        // Read whole first: an unreadable file stores no entry without a picture.
        AddHelpEntry(m_form.db(), typed, memberdocs::ReadDocumentFile(m_form.paths(), fileName));
    else
        SaveHelpEntry(m_form.db(), id, typed);
    // An exception while reading the file or storing the entry skips this line, so the panel stays
    // open with what was typed. The grid keeps its rows until Index1Click runs again.
    Panel87.hide();
}

void HelpIndexScreen::Button153Click()
{
    m_form.login.Nowlogged = 0;
    // Label1566 may still hold an id here; both ways of opening the panel, Button148Click and
    // editEntry, set it again.
    Panel87.hide();
}

// Sends a click to the viewer or the edit panel. The name column opens the picture for everybody;
// the description column opens it too, except for a help editor, who gets the edit panel. Text
// that is no number converts to 0, so the blank row of an empty list does nothing.
void HelpIndexScreen::sg78SelectCell(int col, int row)
{
    m_form.login.Nowlogged = 0;
    const qint64 id = sg78.cell(HelpIdCol, row).toLongLong();
    const QString description = sg78.cell(HelpDescCol, row);
    if (id <= 0)
        return;
    if (col == HelpNameCol || (col == HelpDescCol && !isEditor())) {
        // The description becomes the viewer's title and part of the audit text, so an entry
        // without one is not opened. An editor can still reach it through the description column
        // and fill it in.
        if (!description.isEmpty())
            showEntry(id, description);
    } else if (col == HelpDescCol) {
        editEntry(id);
    }
}

void HelpIndexScreen::showEntry(qint64 id, const QString& description)
{
    data::Query q(m_form.db(), QStringLiteral("SELECT nrpages, pagesw, helptext FROM systemhelp WHERE tranid = :id"));
    q.bind("id", id).open();
    if (q.eof())
        return;
    // The stored figures give the size: an entry of 3 pages is 3 * HelpPageHeight high and
    // `pagesw` wide.
    Image4.setBounds(0, 0, q.field("pagesw").asInt(), q.field("nrpages").asInt() * HelpPageHeight);
    // Clears the previous entry's picture first, so that it cannot stand under the new title if
    // the check below throws.
    Image4.clearPicture();
    Panel88.show();
    Panel88.bringToFront();
    ScrollBox3.scrollTo(0, 0);
    Label1563.setCaption(description);
    const QByteArray picture = q.field("helptext").asBytes();
    // Decodes the bytes strictly as JPEG; empty data or another format gives a null image. The
    // exception leaves before the audit row, so "Help opened" is recorded only for a picture that
    // passed.
    if (QImage::fromData(picture, "JPEG").isNull())
        throw std::runtime_error("The help entry's picture is not a JPEG image.");
    Image4.setPictureData(picture);
    m_form.desktop().processMessages();
    data::WriteAuditRow(m_form.db(), {m_form.login.UserName, m_form.login.mymac, m_form.member.CurrentMem},
                        QStringLiteral("Help opened : ") + description + QLatin1Char(' '));
}

void HelpIndexScreen::editEntry(qint64 id)
{
    data::Query q(m_form.db(), QStringLiteral("SELECT tranid, helpname, helpdesc, nrpages, pagesw FROM systemhelp "
                                              "WHERE tranid = :id"));
    q.bind("id", id).open();
    // The entry may have gone since the list was filled; the panel then stays as it was.
    if (q.eof())
        return;
    Label1566.setCaption(q.field("tranid").asString());
    HelpName.setText(q.field("helpname").asString());
    HelpDesc.setText(q.field("helpdesc").asString());
    // Left blank because an update takes no file: the stored picture remains whatever is typed
    // here.
    HelpFile.setText(QString());
    HelpPages.setText(q.field("nrpages").asString());
    HelpWidth.setText(q.field("pagesw").asString());
    FiguresLabel.hide();
    Panel87.show();
    Panel87.bringToFront();
}

void HelpIndexScreen::Button154Click()
{
    m_form.login.Nowlogged = 0;
    // The title still holds the description that showEntry put there, so this row names the same
    // entry as its "Help opened" row.
    data::WriteAuditRow(m_form.db(), {m_form.login.UserName, m_form.login.mymac, m_form.member.CurrentMem},
                        QStringLiteral("Help closed : ") + Label1563.caption() + QLatin1Char(' '));
    Panel88.hide();
    m_form.desktop().processMessages();
}

void HelpIndexScreen::Button146Click()
{
    m_form.login.Nowlogged = 0;
    // The two panels are not touched here; Index1Click hides them before it shows the list again.
    ghelp.hide();
    m_form.desktop().processMessages();
}

} // namespace office
