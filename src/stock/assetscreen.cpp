/*
 * Runs the asset screen: a list filtered by branch, an editor panel for one asset, and a print of
 * the filtered list. Filling the list puts each asset's key in a hidden column; selecting a row
 * reads that asset again by its key and loads the editor. Save gathers the boxes into an Asset and
 * inserts or updates it as m_newAsset says, then rewrites a single row of the list instead of
 * filling it again. m_openKey, m_openRow and m_loadedBranch are set when a row is opened and must
 * still describe that row when Save runs. Every handler also sets the login's Nowlogged to 0.
 */
#include "stock/assetscreen.h"

#include "data/data.h"
#include "data/reportfile.h"
#include "print/canvas.h"
#include "print/pagejobs.h"
#include "shell/tform1.h"
#include "shell/toplevelpanels.h"
#include "stock/assets.h"
#include "ui/desktop.h"
#include "ui/layout.h"
#include "ui/screenparts.h"

namespace stock {

namespace {

// Stands in the branch box of a new asset until a branch is chosen; Save accepts only a text that
// is among the box's items.
constexpr char SelectBranch[] = "Select Branch";

/** The list's columns: the hidden key, then what Headings name. */
enum AssetColumn { AssetKeyCol, AssetNumberCol, AssetSerialCol, AssetDescriptionCol, AssetFirstPartCol, AssetListColumns = 8 };

} // namespace

// Column 0 holds the key and has no heading, so column col takes Headings[col - 1]. The last four
// head parts 1 to 4; parts 5 to 7 are seen only in the editor and the print.
const QStringList AssetScreen::Headings = {QStringLiteral("Asset Number"), QStringLiteral("Serial Nr"),
                                           QStringLiteral("Description"), QStringLiteral("1"),
                                           QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};

// Lays out the list, then the editor, and connects the handlers last, so that setting captions,
// sizes and cells above cannot run one of them.
AssetScreen::AssetScreen(shell::TForm1& form)
    : m_form(form)
    , assetman(form, QStringLiteral("assetman"))
{
    namespace layout = ui::layout;
    using shell::toplevel::ScreenHeight, shell::toplevel::ScreenWidth;
    assetman.setBounds(shell::toplevel::ScreenLeft, shell::toplevel::ScreenTop, ScreenWidth, ScreenHeight);
    assetman.setCaptionApart(QStringLiteral("Asset Management"));
    layout::heading(Heading, assetman.caption(), ScreenWidth);
    FilterCaption.setCaption(QStringLiteral("Branch :"));
    layout::fields({{&FilterCaption, &ComboBox22}}, 16, 44, 60, 180);
    Butt76.setCaption(QStringLiteral("Add New"));
    PrintAss.setCaption(QStringLiteral("Print"));
    layout::buttonRow({&Butt76, &PrintAss}, 300, 43, 80);
    StringGrid3.setBounds(16, 80, ScreenWidth - 32, ScreenHeight - 80 - layout::ButtonHeight - 28);
    StringGrid3.setColCount(AssetListColumns);
    // One row more than ListRows, because row 0 holds the headings.
    StringGrid3.setRowCount(ListRows + 1);
    StringGrid3.setFixedCols(0);
    // Width 0 hides the key from the user while StringGrid3SelectCell can still read it from the
    // cell.
    StringGrid3.setColWidth(AssetKeyCol, 0);
    for (auto [col, width] : {std::pair{AssetNumberCol, 110}, std::pair{AssetSerialCol, 110}, std::pair{AssetDescriptionCol, 190}})
        StringGrid3.setColWidth(col, width);
    for (int col = AssetFirstPartCol; col < AssetListColumns; ++col)
        StringGrid3.setColWidth(col, 80);
    for (int col = AssetNumberCol; col < AssetListColumns; ++col)
        StringGrid3.setCell(col, 0, Headings[col - 1]);
    layout::closeAtFoot(Button71, ScreenWidth, ScreenHeight);
    layOutEditor();
    Panel7.hide();

    ComboBox22.onChange = [this] { combobox22Change(); };
    StringGrid3.onSelectCell = [this](int, int row, bool&) { StringGrid3SelectCell(row); };
    Butt76.onClick = [this] { Butt76Click(); };
    CheckBox29.onClick = [this] { CheckBox29Click(); };
    CheckBox374.onClick = [this] { CheckBox374Click(); };
    CheckBox374.onExit = [this] { CheckBox374Exit(); };
    Button77.onClick = [this] { Button77Click(); };
    Button78.onClick = [this] { Button78Click(); };
    PrintAss.onClick = [this] { PrintAssClick(); };
    Button71.onClick = [this] { Button71Click(); };
}

// Two columns under one heading: the asset's own fields on the left, the parts on the right from x
// 340. The buttons go below whichever column reaches lower.
void AssetScreen::layOutEditor()
{
    namespace layout = ui::layout;
    constexpr int Width = 771, Left = 12, CaptionW = 120, BoxW = 190;
    constexpr int PartsLeft = 340, PartCaptionW = 55, PartBoxW = 130, SerialCaptionW = 65, SerialBoxW = 120;
    Panel7.setBounds(8, 8, Width, shell::toplevel::ScreenHeight - 16);
    Panel7.setCaptionApart(QStringLiteral("Add Asset"));
    layout::heading(EditorHeading, Panel7.caption(), Width);
    for (auto [label, caption] :
         {std::pair{&ComboBox21Label, "Branch :"}, std::pair{&Edit160Label, "Asset Number :"},
          std::pair{&Edit161Label, "Description :"}, std::pair{&Edit162Label, "Serial Nr :"},
          std::pair{&Edit163Label, "Comments :"}, std::pair{&ComboBox113Label, "Condition :"},
          std::pair{&dt32Label, "Service date :"}, std::pair{&Edit412Label, "Service comment :"}})
        label->setCaption(QString::fromLatin1(caption));
    // The returned height is where the next block begins, so a field added here pushes the check
    // box, the service fields and, when this column is the longer, the buttons down.
    int top = layout::fields({{&ComboBox21Label, &ComboBox21},
                              {&Edit160Label, &Edit160},
                              {&Edit161Label, &Edit161},
                              {&Edit162Label, &Edit162},
                              {&Edit163Label, &Edit163},
                              {&ComboBox113Label, &ComboBox113}},
                             Left, 44, CaptionW, BoxW);
    ComboBox113.setItems({QStringLiteral("Good"), QStringLiteral("Fair"), QStringLiteral("Poor")});
    CheckBox374.setCaption(QStringLiteral("Needs service"));
    CheckBox374.setBounds(Left, top + 4, CaptionW + BoxW, layout::RowHeight);
    top = layout::fields({{&dt32Label, &dt32}, {&Edit412Label, &Edit412}}, Left, top + 4 + layout::RowHeight + 6,
                         CaptionW, BoxW);

    CheckBox29.setCaption(QStringLiteral("This asset has Multiple Parts"));
    CheckBox29.setBounds(PartsLeft, 44, 300, layout::RowHeight);
    int partTop = 44 + layout::RowHeight + 8;
    // The part controls are created here and not with the other members, so nothing may use Parts
    // before this loop has run; showParts and editedAsset dereference every pointer in it.
    for (std::size_t i = 0; i < Parts.size(); ++i) {
        PartRow& p = Parts[i];
        const QString n = QString::number(i + 1);
        p.nameLabel = std::make_unique<ui::Label>(Panel7, QString());
        p.nameLabel->setCaption(QStringLiteral("Part ") + n + QStringLiteral(" :"));
        p.name = std::make_unique<ui::Edit>(Panel7, QStringLiteral("AssetPart") + n);
        p.serialLabel = std::make_unique<ui::Label>(Panel7, QString());
        p.serialLabel->setCaption(QStringLiteral("Serial Nr :"));
        p.serial = std::make_unique<ui::Edit>(Panel7, QStringLiteral("AssetPart") + n + QStringLiteral("Serial"));
        p.nameLabel->setBounds(PartsLeft, partTop + 3, PartCaptionW, layout::RowHeight);
        p.name->setBounds(PartsLeft + PartCaptionW + 4, partTop, PartBoxW, layout::RowHeight);
        // With the widths above, the name box starts at 399, the serial caption at 539 and the
        // serial box at 608, ending at 728 inside the panel's 771.
        const int serialLeft = PartsLeft + PartCaptionW + 4 + PartBoxW + 10;
        p.serialLabel->setBounds(serialLeft, partTop + 3, SerialCaptionW, layout::RowHeight);
        p.serial->setBounds(serialLeft + SerialCaptionW + 4, partTop, SerialBoxW, layout::RowHeight);
        partTop += layout::RowHeight + layout::Gap;
    }

    Button77.setCaption(QStringLiteral("Save"));
    Button78.setCaption(QStringLiteral("Cancel"));
    layout::buttonRow({&Button77, &Button78}, Left + CaptionW + 4, std::max(top, partTop) + 12, 80);
    AssetInUse.setCaption(QString::fromLatin1(AssetNumberInUse));
    AssetInUse.setBounds(Left, Button77.top() + layout::ButtonHeight + 10, Width - 2 * Left, layout::RowHeight);
    AssetInUse.hide();
    // Must follow the loop that makes the part controls. Both sections start hidden, in step with
    // their unticked boxes.
    showParts(false);
    showService(false);
}

// Changes visibility only. The boxes keep their texts, and editedAsset reads them whether they are
// shown or not.
void AssetScreen::showParts(bool shown)
{
    for (PartRow& p : Parts)
        for (ui::Control* c : std::initializer_list<ui::Control*>{p.nameLabel.get(), p.name.get(),
                                                                  p.serialLabel.get(), p.serial.get()})
            c->setVisible(shown);
}

// Like showParts, this leaves the date and the comment as they are.
void AssetScreen::showService(bool shown)
{
    for (ui::Control* c : std::initializer_list<ui::Control*>{&dt32Label, &dt32, &Edit412Label, &Edit412})
        c->setVisible(shown);
}

// Fills the list for the filter's text, which ReadAssets takes as a branch or as "All". This is
// also what gives an asset added since the last fill its key cell.
void AssetScreen::combobox22Change()
{
    m_form.login.Nowlogged = 0;
    // Rows added for a longer list are dropped and the rest blanked first; otherwise a shorter
    // list would leave old assets below it, with keys that still open them.
    StringGrid3.setRowCount(ListRows + 1);
    for (int row = 1; row <= ListRows; ++row)
        StringGrid3.setRowCells(row, QStringList(AssetListColumns));
    int row = 1;
    for (const Asset& a : ReadAssets(m_form.db(), ComboBox22.text())) {
        // The list starts with ListRows blank rows and grows by one for each asset beyond them.
        if (row >= StringGrid3.rowCount())
            StringGrid3.setRowCount(row + 1);
        StringGrid3.setCell(AssetKeyCol, row, QString::number(a.tranid));
        showInList(row, a);
        ++row;
    }
}

// Leaves the key cell alone: after an edit the row keeps its key, and the row of a new asset stays
// without one. The caller that knows the key sets it.
void AssetScreen::showInList(int row, const Asset& a)
{
    StringGrid3.setCell(AssetNumberCol, row, a.assetNr);
    StringGrid3.setCell(AssetSerialCol, row, a.serialNr);
    StringGrid3.setCell(AssetDescriptionCol, row, a.description);
    for (int i = 0; i < 4; ++i)
        StringGrid3.setCell(AssetFirstPartCol + i, row, a.parts[std::size_t(i)]);
}

void AssetScreen::StringGrid3SelectCell(int row)
{
    m_form.login.Nowlogged = 0;
    // Passes over the heading row, the blank rows and an asset added since the list was filled,
    // none of which has a key to read by.
    if (row < 1 || row >= StringGrid3.rowCount() || StringGrid3.cell(AssetKeyCol, row).isEmpty())
        return;
    AssetInUse.hide();
    // From here Save means an update of this key, and the list row to rewrite afterwards is this
    // one.
    m_newAsset = false;
    m_openRow = row;
    m_openKey = StringGrid3.cell(AssetKeyCol, row).toLongLong();
    Panel7.show();
    Panel7.bringToFront();
    // Read again because the list holds only some of the columns, and another workstation may have
    // changed the asset since the list was filled.
    const std::optional<Asset> found = ReadAsset(m_form.db(), m_openKey);
    if (!found)
        return;
    const Asset& a = *found;
    ComboBox21.setText(a.branch);
    // Kept apart from the branch box, which the user may change: UpdateAsset compares the two to
    // decide whether the asset has moved.
    m_loadedBranch = a.branch;
    Edit160.setText(a.assetNr);
    Edit161.setText(a.description);
    Edit162.setText(a.serialNr);
    Edit163.setText(a.comments);
    for (std::size_t i = 0; i < Parts.size(); ++i) {
        Parts[i].name->setText(a.parts[i]);
        Parts[i].serial->setText(a.partSerials[i]);
    }
    ComboBox113.setText(a.condition);
    dt32.setDate(a.serviceDate);
    Edit412.setText(a.serviceComment);
    CheckBox374.setChecked(a.service == QLatin1String("Y"));
    showService(CheckBox374.checked());
    // Only the names count, as in the print. An asset with just part 5 named opens with the parts
    // shown and the box ticked; a serial number without any name does not open them.
    const bool parts = std::any_of(a.parts.begin(), a.parts.end(), [](const QString& p) { return !p.isEmpty(); });
    CheckBox29.setChecked(parts);
    showParts(parts);
}

// Empties the editor for a new asset. m_openKey keeps the key of the row opened last, which does
// no harm because the insert does not use it.
void AssetScreen::Butt76Click()
{
    m_form.login.Nowlogged = 0;
    Panel7.show();
    Panel7.bringToFront();
    // Makes Save insert, and lets a tick of "Needs service" fill in today's date.
    m_newAsset = true;
    AssetInUse.hide();
    ComboBox21.setText(QString::fromLatin1(SelectBranch));
    for (ui::Edit* e : {&Edit160, &Edit161, &Edit162, &Edit163, &Edit412})
        e->setText(QString());
    for (PartRow& p : Parts) {
        p.name->setText(QString());
        p.serial->setText(QString());
    }
    ComboBox113.setText(QString());
    CheckBox29.setChecked(false);
    CheckBox374.setChecked(false);
    showParts(false);
    showService(false);
    // The heading is a label of its own that copies the panel's caption, so the two are set
    // together.
    Panel7.setCaptionApart(QStringLiteral("Add Asset"));
    EditorHeading.setCaption(Panel7.caption());
    ComboBox21.setFocus();
}

void AssetScreen::CheckBox29Click()
{
    m_form.login.Nowlogged = 0;
    showParts(CheckBox29.checked());
}

void AssetScreen::CheckBox374Click()
{
    m_form.login.Nowlogged = 0;
    showService(CheckBox374.checked());
    // Only a new asset gets today's date and an empty comment. For an opened one the stored values
    // stay, so ticking the box shows them again.
    if (CheckBox374.checked() && m_newAsset) {
        dt32.setDate(m_form.desktop().clock().now().date());
        Edit412.setText(QString());
    }
}

// Leaving the box repeats the click's steps; on an opened asset that changes only what is visible.
void AssetScreen::CheckBox374Exit()
{
    CheckBox374Click();
}

// Takes the boxes as they stand, hidden ones included, and tests nothing; the tests for a new
// asset are in Button77Click.
Asset AssetScreen::editedAsset() const
{
    Asset a;
    // Counts only for an update. For a new asset it is the key of the row opened before, or the
    // member's starting value, and AddAsset leaves it out.
    a.tranid = m_openKey;
    a.assetNr = Edit160.text();
    a.branch = ComboBox21.text();
    a.description = Edit161.text();
    a.serialNr = Edit162.text();
    for (std::size_t i = 0; i < Parts.size(); ++i) {
        a.parts[i] = Parts[i].name->text();
        a.partSerials[i] = Parts[i].serial->text();
    }
    a.comments = Edit163.text();
    a.condition = ComboBox113.text();
    a.service = CheckBox374.checked() ? QStringLiteral("Y") : QStringLiteral("N");
    a.serviceDate = dt32.date();
    a.serviceComment = Edit412.text();
    return a;
}

void AssetScreen::Button77Click()
{
    m_form.login.Nowlogged = 0;
    const Asset a = editedAsset();
    if (m_newAsset) {
        // A new asset needs a branch from the list, a number and a description. Without one of
        // them the click does nothing and the editor stays open. Edits of an opened asset do not
        // pass this test.
        if (!ComboBox21.items().contains(a.branch) || a.assetNr.isEmpty() || a.description.isEmpty())
            return;
        // The number is taken and nothing was stored: the editor stays open with its entries, so
        // that another number can be tried.
        if (!AddAsset(m_form.db(), a)) {
            AssetInUse.show();
            return;
        }
        Panel7.hide();
        // The new row keeps its key cell empty: it opens once the list is filled again.
        int row = 1;
        // Looks for the first row without a number, since a stored new asset always has one. The
        // key column would not do: a row added earlier also has an empty key and would be
        // overwritten. With three assets listed, the new one goes to row 4.
        while (row < StringGrid3.rowCount() && !StringGrid3.cell(AssetNumberCol, row).isEmpty())
            ++row;
        // Every row is in use, so one is added at the end. The new asset stands there out of
        // number order until the list is filled again.
        if (row == StringGrid3.rowCount())
            StringGrid3.setRowCount(row + 1);
        showInList(row, a);
        return;
    }
    // An exception here skips the two lines below, so the editor stays open and the list keeps
    // showing the old values.
    UpdateAsset(m_form.db(), a, m_loadedBranch, m_form.login.UserName);
    Panel7.hide();
    // The row stays in its place even if the new number sorts elsewhere or the new branch no
    // longer fits the filter; the next fill puts that right.
    showInList(m_openRow, a);
}

// Writes nothing and leaves the boxes filled; the list row still shows the stored asset.
void AssetScreen::Button78Click()
{
    m_form.login.Nowlogged = 0;
    Panel7.hide();
}

// Writes the text file first, then sends each page to the printer as a job of its own. With no
// assets for the filter there are no pages and no lines, so nothing is printed and the file gets
// no text.
void AssetScreen::PrintAssClick()
{
    m_form.login.Nowlogged = 0;
    data::ReportFile file(m_form.paths(),
                          QLatin1String(data::ReportsFolder) + AssetReportFileName(m_form.desktop().clock().now().time()));
    // Read from the database and not from the grid, which lacks the later parts and the comments
    // and may be older. The filter's text decides what is printed, as it does for the list.
    const AssetReport report = LayOutAssetReport(ReadAssets(m_form.db(), ComboBox22.text()));
    // The file is whole before the printer is asked: a print that fails still leaves the list on disk.
    // A text report: its lines as they are, no field of a list to mend.
    for (const QString& line : report.fileLines)
        file.lineBytes(data::Windows1252(line));
    file.close();
    const int spacing = m_form.login.recSpacing();
    for (std::size_t page = 0; page < report.pages.size(); ++page)
        print::PrintOnCurrentPrinter(*m_form.printers, QStringLiteral("Asset Report"), 1, [&](print::Canvas& canvas) {
            // Only the first page carries the title. It is drawn in a call of its own because its
            // rows count from y 10 and the assets' rows from y 0.
            if (page == 0)
                print::DrawPageRows(canvas, {report.title}, 10, spacing);
            print::DrawPageRows(canvas, report.pages[page], 0, spacing);
        });
}

// Hides the screen without saving: whatever stands unsaved in the editor is not written.
void AssetScreen::Button71Click()
{
    m_form.login.Nowlogged = 0;
    assetman.hide();
}

} // namespace stock
