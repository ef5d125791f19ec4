/*
 * Builds the settings screen and carries out its work: the premium table's grid and entry form,
 * the print line spacings, and two corrections on receipt and member rows. The constructor places
 * the controls and ties them and four menu items to the handlers; from then on everything starts
 * from a click or a changed text. Premium records run from fillPolGrid into the grid, from a
 * chosen row into the form, and through OkNewPolClick back to the table, after which the grid is
 * filled again. NewPolNow and NewPolRow carry the choice between a new and an existing record from
 * opening the form to its Ok. Handlers that open or change policy or receipt data test the
 * operator's right themselves.
 */
#include "admin/settingsscreen.h"

#include "admin/premiumsettings.h"
#include "app/editionprofile.h"
#include "app/rights.h"
#include "data/auditrow.h"
#include "data/query.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "receipts/moneytables.h"
#include "receipts/paiduntil.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/layout.h"
#include "ui/mask.h"
#include "ui/wholenumber.h"

#include <optional>
#include <tuple>

namespace admin {

namespace {

/** Right 45 "Policy Information" and right 143 "Receipt Utils". */
constexpr int PolicyInformationRight = 45, ReceiptUtilsRight = 143;

// Groups of the table generics used for the member type, the organization and the policy group.
// Policy types are numbered from 1 within their own group, so an id alone does not identify a
// code: lookups by id or by name must give the group as well.
constexpr int RelationshipGroup = 14, CompanyGroup = 32, PolicyTypeGroup = 33;

// Column positions of the policy grid. The heading list and the row list in fillPolGrid and the
// widths in the constructor are written in this same order, so a new column has to be added in all
// of them. IdCol holds the record's key, which the update needs.
constexpr int OrgCol = 0, GroupCol = 1, TipeCol = 2, AgeFromCol = 3, AgeToCol = 4, PremiumCol = 5, MonthsCol = 6,
              ContrCol = 7, CoverCol = 8, IdCol = 9, CommCol = 10, PolCols = 11;
/** The heading and nine data rows, however few records there are. */
constexpr int OpeningRows = 10;

// Both amount masks have five digit places, three for rands and two for cents, which is the length
// randsAsPlaces returns. A mask with another number of places would need AmountPlaces and
// RandPlaces changed with it.
const QString AmountMask = QStringLiteral("R999.99");
const QString CommissionMask = QStringLiteral("R 999.99");

// Takes its own copy, so the caller's text stays as it is. The five places " 1250" become "1250",
// the plain cents that centsAsRands later shows as "12.50".
QString withoutBlanks(QString s)
{
    return s.remove(QLatin1Char(' '));
}

/** The `GenericID` of the first row of the group with this English name; none when there is no such row. */
std::optional<QString> codeId(data::Connection& db, int group, const QString& name)
{
    data::Query q(db, QStringLiteral("SELECT GenericID FROM generics WHERE GenGroupID = :grp "
                                     "AND GenericDescriptionENG = :name LIMIT 1"));
    q.bind("grp", group).bind("name", name);
    q.open();
    // No row gives nullopt and not an empty id, so that the caller can tell an unknown name and
    // stop before it writes.
    if (q.eof())
        return std::nullopt;
    return q.field("GenericID").asString();
}

} // namespace

// Each control is given the panel it stands on. Members are initialized in the order the class
// declares them, not in the order of this list, so a panel has to be declared before the controls
// placed on it.
SettingsScreen::SettingsScreen(shell::TForm1& form)
    : m_form(form)
    , PanSett(form, QStringLiteral("PanSett"))
    , SettHeading(PanSett, QString())
    , PolSett(PanSett, QStringLiteral("PolSett"))
    , PolSettHeading(PolSett, QString())
    , PolGrid(PolSett, QStringLiteral("PolGrid"))
    , NewPolSett(PolSett, QStringLiteral("NewPolSett"))
    , NewPolTipe(PolSett, QStringLiteral("NewPolTipe"))
    , ClosePolSett(PolSett, QStringLiteral("ClosePolSett"))
    , NewPol(PolSett, QStringLiteral("NewPol"))
    , NewPolHeading(NewPol, QString())
    , PolOrgLabel(NewPol, QString())
    , PolGroupLabel(NewPol, QString())
    , PoloTipeLabel(NewPol, QString())
    , PolAgeFromLabel(NewPol, QString())
    , PolAgeToLabel(NewPol, QString())
    , PolPremLabel(NewPol, QString())
    , PolActiveLabel(NewPol, QString())
    , PolContrLabel(NewPol, QString())
    , PolCoverLabel(NewPol, QString())
    , PolCommLabel(NewPol, QString())
    , PolOrg(NewPol, QStringLiteral("PolOrg"))
    , PolGroup(NewPol, QStringLiteral("PolGroup"))
    , PoloTipe(NewPol, QStringLiteral("PoloTipe"))
    , PolAgeFrom(NewPol, QStringLiteral("PolAgeFrom"))
    , PolAgeTo(NewPol, QStringLiteral("PolAgeTo"))
    , PolPrem(NewPol, QStringLiteral("PolPrem"))
    , PolActive(NewPol, QStringLiteral("PolActive"))
    , PolContr(NewPol, QStringLiteral("PolContr"))
    , PolCover(NewPol, QStringLiteral("PolCover"))
    , PolComm(NewPol, QStringLiteral("PolComm"))
    , OkNewPol(NewPol, QStringLiteral("OkNewPol"))
    , CancelNewPol(NewPol, QStringLiteral("CancelNewPol"))
    , NewPolMessage(NewPol, QStringLiteral("NewPolMessage"))
    , NewPolTT(PolSett, QStringLiteral("NewPolTT"))
    , NewPolTTHeading(NewPolTT, QString())
    , NewTipePolLabel(NewPolTT, QString())
    , NewTipePol(NewPolTT, QStringLiteral("NewTipePol"))
    , AddPolTipe(NewPolTT, QStringLiteral("AddPolTipe"))
    , CancPolTipe(NewPolTT, QStringLiteral("CancPolTipe"))
    , PrinterSetup(PanSett, QStringLiteral("PrinterSetup"))
    , PrinterHeading(PrinterSetup, QString())
    , RecSpaceLabel(PrinterSetup, QString())
    , RecSpace(PrinterSetup, QStringLiteral("RecSpace"))
    , RepspaceLabel(PrinterSetup, QString())
    , Repspace(PrinterSetup, QStringLiteral("Repspace"))
    , SavePrintSetup(PrinterSetup, QStringLiteral("SavePrintSetup"))
    , ClosePrintSetup(PrinterSetup, QStringLiteral("ClosePrintSetup"))
    , SessionLabel(PrinterSetup, QString())
    , Edit343(PrinterSetup, QStringLiteral("Edit343"))
    , Button607(PrinterSetup, QStringLiteral("Button607"))
    , Panel194(PanSett, QStringLiteral("Panel194"))
    , UtilsHeading(Panel194, QString())
    , Edit137Label(Panel194, QString())
    , Edit138Label(Panel194, QString())
    , SysDat1Label(Panel194, QString())
    , Edit140Label(Panel194, QString())
    , Edit141Label(Panel194, QString())
    , Edit137(Panel194, QStringLiteral("Edit137"))
    , Edit138(Panel194, QStringLiteral("Edit138"))
    , SysDat1(Panel194, QStringLiteral("SysDat1"))
    , Label818(Panel194, QStringLiteral("Label818"))
    , Button24(Panel194, QStringLiteral("Button24"))
    , Edit140(Panel194, QStringLiteral("Edit140"))
    , Edit141(Panel194, QStringLiteral("Edit141"))
    , Label824(Panel194, QStringLiteral("Label824"))
    , Button39(Panel194, QStringLiteral("Button39"))
    , Button568(Panel194, QStringLiteral("Button568"))
{
    using namespace ui::layout;
    auto heading = [](ui::Label& l, const char* text) {
        l.setCaption(QString::fromLatin1(text));
        l.setBold(true);
    };
    PanSett.setCaptionApart(QStringLiteral("Settings"));
    heading(SettHeading, "Settings");
    SettHeading.setBounds(Margin, Margin, 300, RowHeight);
    // Each part fills the screen below its heading; the one opened lies in front.
    constexpr int PartTop = 34, PartWidth = 787, PartHeight = 495 - PartTop;
    // The parts share one rectangle, 461 high (495 less 34), and would cover each other; they
    // start hidden and showPart brings up the one asked for.
    for (ui::Panel* part : {&PolSett, &PrinterSetup, &Panel194}) {
        part->setBounds(0, PartTop, PartWidth, PartHeight);
        part->hide();
    }

    // Policy settings: the grid, its buttons below, the form and the
    // policy-type box over the grid.
    PolSett.setCaptionApart(QStringLiteral("Policy Settings"));
    heading(PolSettHeading, "Policy Settings");
    PolSettHeading.setBounds(Margin, Margin, 300, RowHeight);
    PolGrid.setBounds(Margin, 36, PartWidth - 2 * Margin, 372);
    PolGrid.setColCount(PolCols);
    // No fixed columns and one fixed row: PolGridSelectCell relies on fixedRows to tell the
    // heading from the data.
    PolGrid.setFixedCols(0);
    PolGrid.setFixedRows(1);
    PolGrid.setRowCount(OpeningRows);
    // One width for each column in the order of the column constants. Together they come to 765,
    // within a part 787 wide less its two margins.
    const int widths[PolCols] = {95, 95, 85, 55, 50, 55, 75, 75, 75, 35, 70};
    for (int c = 0; c < PolCols; ++c)
        PolGrid.setColWidth(c, widths[c]);
    NewPolSett.setCaption(QStringLiteral("New Policy Setting"));
    NewPolTipe.setCaption(QStringLiteral("New Policy Tipe"));
    ClosePolSett.setCaption(QStringLiteral("&Close"));
    buttonRow({&NewPolSett, &NewPolTipe}, Margin, 418, 120);
    ClosePolSett.setBounds(PartWidth - Margin - 80, 418, 80, ButtonHeight);

    NewPol.setCaptionApart(QStringLiteral("New Policy Setting"));
    NewPol.setBounds(103, 60, 580, 250);
    heading(NewPolHeading, "New Policy Setting");
    NewPolHeading.setBounds(Margin, Margin, 300, RowHeight);
    const std::pair<ui::Label*, const char*> captions[] = {
        {&PolOrgLabel, "Organization"},      {&PolGroupLabel, "Group"},
        {&PoloTipeLabel, "Member Tipe"},     {&PolAgeFromLabel, "Age From"},
        {&PolAgeToLabel, "Age To"},          {&PolPremLabel, "Premium"},
        {&PolActiveLabel, "Active After Months"}, {&PolContrLabel, "Insurer Contribution"},
        {&PolCoverLabel, "Cover Amount"},    {&PolCommLabel, "Commission"}};
    for (const auto& [label, text] : captions)
        label->setCaption(QString::fromLatin1(text));
    fields({{&PolOrgLabel, &PolOrg}, {&PolGroupLabel, &PolGroup}, {&PoloTipeLabel, &PoloTipe},
            {&PolAgeFromLabel, &PolAgeFrom}, {&PolAgeToLabel, &PolAgeTo}},
           Margin, 40, 90, 170);
    fields({{&PolPremLabel, &PolPrem}, {&PolActiveLabel, &PolActive}, {&PolContrLabel, &PolContr},
            {&PolCoverLabel, &PolCover}, {&PolCommLabel, &PolComm}},
           290, 40, 140, 130);
    // The masked boxes are read through value() when the form is saved, the lists and the cover
    // amount, which has no mask, through text(). Giving a box a mask or taking one away means
    // changing how OkNewPolClick reads it.
    PolAgeFrom.setMask(QStringLiteral("999"));
    PolAgeTo.setMask(QStringLiteral("999"));
    PolPrem.setMask(AmountMask);
    PolActive.setMask(QStringLiteral("99"));
    PolContr.setMask(AmountMask);
    PolComm.setMask(CommissionMask);
    NewPolMessage.setCaption(QStringLiteral("All fields are required !"));
    NewPolMessage.setFontColour(ui::colour::Red);
    NewPolMessage.setBounds(Margin, 216, 300, RowHeight);
    NewPolMessage.hide();
    OkNewPol.setCaption(QStringLiteral("Ok"));
    CancelNewPol.setCaption(QStringLiteral("Cancel"));
    // Cancel is placed first because Ok takes its position from Cancel's left edge. The
    // policy-type box below does the same with its two buttons.
    CancelNewPol.setBounds(580 - Margin - 80, 214, 80, ButtonHeight);
    OkNewPol.setBounds(CancelNewPol.left() - Gap - 80, 214, 80, ButtonHeight);
    NewPol.hide();

    NewPolTT.setCaptionApart(QStringLiteral("New Policy Tipe"));
    NewPolTT.setBounds(243, 130, 300, 120);
    heading(NewPolTTHeading, "New Policy Tipe");
    NewPolTTHeading.setBounds(Margin, Margin, 280, RowHeight);
    NewTipePolLabel.setCaption(QStringLiteral("Name"));
    fields({{&NewTipePolLabel, &NewTipePol}}, Margin, 40, 50, 220);
    AddPolTipe.setCaption(QStringLiteral("Save"));
    CancPolTipe.setCaption(QStringLiteral("Cancel"));
    CancPolTipe.setBounds(300 - Margin - 80, 84, 80, ButtonHeight);
    AddPolTipe.setBounds(CancPolTipe.left() - Gap - 80, 84, 80, ButtonHeight);
    NewPolTT.hide();

    // Printer settings.
    PrinterSetup.setCaptionApart(QStringLiteral("Printer Settings"));
    heading(PrinterHeading, "Printer Settings");
    PrinterHeading.setBounds(Margin, Margin, 300, RowHeight);
    RecSpaceLabel.setCaption(QStringLiteral("Receipt Spacing"));
    RepspaceLabel.setCaption(QStringLiteral("Report Spacing"));
    fields({{&RecSpaceLabel, &RecSpace}, {&RepspaceLabel, &Repspace}}, Margin, 44, 110, 80);
    SavePrintSetup.setCaption(QStringLiteral("Save"));
    ClosePrintSetup.setCaption(QStringLiteral("Close"));
    buttonRow({&SavePrintSetup, &ClosePrintSetup}, Margin, 110);
    SessionLabel.setCaption(QStringLiteral("Only this session :"));
    SessionLabel.setBounds(Margin, 160, 200, RowHeight);
    Edit343.setBounds(Margin, 186, 80, RowHeight);
    Button607.setCaption(QStringLiteral("Update"));
    Button607.setBounds(Margin + 80 + Gap, 184, 80, ButtonHeight);

    // Receipt utilities: two rows of boxes, each with its button and label.
    Panel194.setCaptionApart(QStringLiteral("Receipt Utils"));
    heading(UtilsHeading, "Receipt Utils");
    UtilsHeading.setBounds(Margin, Margin, 300, RowHeight);
    Edit137Label.setCaption(QStringLiteral("Update receipt nr"));
    Edit138Label.setCaption(QStringLiteral("on policy nr."));
    SysDat1Label.setCaption(QStringLiteral("set date to"));
    Edit140Label.setCaption(QStringLiteral("Update member nr"));
    Edit141Label.setCaption(QStringLiteral("set credit"));
    Label818.setCaption(QStringLiteral("Done !"));
    Label824.setCaption(QStringLiteral("Done !"));
    Button24.setCaption(QStringLiteral("Update Now"));
    Button39.setCaption(QStringLiteral("Update Now"));
    Button568.setCaption(QStringLiteral("Close"));
    constexpr int Row1 = 50, Row2 = 100;
    // Both rows use the same four columns, so their boxes stand under each other. The date picker
    // exists in the first row only and is placed after the loop. The tuple type is written out
    // because the loop cannot deduce it from bare braces.
    for (const auto& [top, first, firstBox, second, secondBox] :
         {std::tuple<int, ui::Label*, ui::Edit*, ui::Label*, ui::Edit*>{Row1, &Edit137Label, &Edit137, &Edit138Label,
                                                                        &Edit138},
          std::tuple<int, ui::Label*, ui::Edit*, ui::Label*, ui::Edit*>{Row2, &Edit140Label, &Edit140, &Edit141Label,
                                                                        &Edit141}}) {
        first->setBounds(Margin, top, 122, RowHeight);
        firstBox->setBounds(134, top, 80, RowHeight);
        second->setBounds(220, top, 92, RowHeight);
        secondBox->setBounds(316, top, 96, RowHeight);
    }
    SysDat1Label.setBounds(418, Row1, 80, RowHeight);
    SysDat1.setBounds(502, Row1, 100, RowHeight);
    SysDat1.setMode(ui::DateTimePicker::Mode::Date);
    Button24.setBounds(608, Row1 - 2, 85, ButtonHeight);
    Label818.setBounds(699, Row1, 80, RowHeight);
    Button39.setBounds(608, Row2 - 2, 85, ButtonHeight);
    Label824.setBounds(699, Row2, 80, RowHeight);
    Button568.setBounds(PartWidth - Margin - 80, PartHeight - Margin - ButtonHeight, 80, ButtonHeight);
    Label818.hide();
    Label824.hide();

    // Each handler holds this, so the screen has to stay at its address for as long as its
    // controls or the form's menu items can call it.
    NewPolSett.onClick = [this] { NewPolSettClick(); };
    // The grid's bool is left as it was passed in, so this handler does not refuse a selection.
    PolGrid.onSelectCell = [this](int col, int row, bool&) { PolGridSelectCell(col, row); };
    OkNewPol.onClick = [this] { OkNewPolClick(); };
    CancelNewPol.onClick = [this] { CancelNewPolClick(); };
    NewPolTipe.onClick = [this] { NewPolTipeClick(); };
    AddPolTipe.onClick = [this] { AddPolTipeClick(); };
    CancPolTipe.onClick = [this] { CancPolTipeClick(); };
    ClosePolSett.onClick = [this] { ClosePolSettClick(); };
    SavePrintSetup.onClick = [this] { SavePrintSetupClick(); };
    Button607.onClick = [this] { Button607Click(); };
    ClosePrintSetup.onClick = [this] { ClosePrintSetupClick(); };
    Button24.onClick = [this] { Button24Click(); };
    Button39.onClick = [this] { Button39Click(); };
    // The four boxes share one handler because a change in any of them makes the last shown result
    // out of date.
    for (ui::Edit* e : {&Edit137, &Edit138, &Edit140, &Edit141})
        e->onChange = [this] { Edit137Change(); };
    Button568.onClick = [this] { Button568Click(); };

    // These items belong to the main form and are found by name; a renamed menu item must be
    // renamed here too.
    form.get<ui::MenuItem>(QStringLiteral("PolicyInformation1")).onClick = [this] { PolicyInformation1Click(); };
    form.get<ui::MenuItem>(QStringLiteral("Printer1")).onClick = [this] { Printer1Click(); };
    form.get<ui::MenuItem>(QStringLiteral("Print1")).onClick = [this] { Print1Click(); };
    form.get<ui::MenuItem>(QStringLiteral("ReceiptUtils1")).onClick = [this] { ReceiptUtils1Click(); };
}

// The other parts are not hidden, only covered, so more than one can be visible at the same time.
// Button568Click depends on this when it decides whether the whole screen may close.
void SettingsScreen::showPart(ui::Panel& part)
{
    PanSett.show();
    PanSett.bringToFront();
    part.show();
    part.bringToFront();
}

// Policy settings ------------------------------------------------------------

void SettingsScreen::PolicyInformation1Click()
{
    // Set before the right is tested, here and in the other handlers of this screen that test one,
    // so a refused click sets it too.
    m_form.login.Nowlogged = 0;
    // Login shows the menu item only with the right; a handler reached otherwise does nothing without it.
    if (!shell::SecurePosition(m_form.login.SecureString, PolicyInformationRight))
        return;
    showPart(PolSett);
    // Lets the part just shown paint before the query runs, so the operator does not wait in front
    // of the old picture.
    m_form.desktop().processMessages();
    fillPolGrid();
}

// Rebuilds the grid from nothing: back to the opening size, rows blanked, headings written, then
// one row for each record. It is called when the part opens and after each save.
void SettingsScreen::fillPolGrid()
{
    PolGrid.setRowCount(OpeningRows);
    // Shrinking the grid drops the rows past the ninth, but the first nine would keep their old
    // text if fewer records came back. Each gets eleven empty strings; the empty Organization cell
    // also marks the row as not selectable.
    for (int r = 1; r < OpeningRows; ++r)
        PolGrid.setRowCells(r, QStringList(PolCols));
    PolGrid.setRowCells(0, {QStringLiteral("Organization"), QStringLiteral("Group ID"), QStringLiteral("Member Tipe"),
                            QStringLiteral("Age From"), QStringLiteral("Age To"), QStringLiteral("Premium"),
                            QStringLiteral("Claim Months"), QStringLiteral("Insurer Contr"),
                            QStringLiteral("Cover Amount"), QStringLiteral("ID"), QStringLiteral("Commission")});
    // The names come from subqueries and not from joins, so a premium record whose code is gone is
    // still listed, only without that name. LIMIT 1 is needed because a subquery used as a value
    // fails when it finds two rows.
    data::Query q(m_form.db(),
                  QStringLiteral("SELECT (SELECT GenericDescriptionENG FROM generics g WHERE g.GenericID = p.OrgID "
                                 "AND g.GenGroupID = :org LIMIT 1) AS orgname, "
                                 "(SELECT GenericDescriptionENG FROM generics g WHERE g.GenericID = p.GroupID "
                                 "AND g.GenGroupID = :grp LIMIT 1) AS groupname, "
                                 "(SELECT GenericDescriptionENG FROM generics g WHERE g.GenericID = p.MemberTypeID "
                                 "AND g.GenGroupID = :rel LIMIT 1) AS tipename, "
                                 "p.PremAgeFrom, p.PremAgeTo, p.PremPremium, p.PremActiveAfterNoM, p.InsurerContr, "
                                 "p.CoverAmount, p.tranid, p.comision FROM tblpremium p"));
    q.bind("org", CompanyGroup).bind("grp", PolicyTypeGroup).bind("rel", RelationshipGroup);
    q.open();
    int row = 1;
    for (data::Query& r : q.rows()) {
        // The opening size holds the heading and nine records. The tenth record arrives with row
        // 10 while the count is 10, so the grid grows to 11, and then by one for each further
        // record.
        if (row >= PolGrid.rowCount())
            PolGrid.setRowCount(row + 1);
        // The premium is stored in whole rands and shown as it is. Contribution and commission are
        // stored in cents and converted, so "12345" shows as "123.45". Treating the premium the
        // same way would show it a hundred times too small.
        PolGrid.setRowCells(row, {r.field("orgname").asString(), r.field("groupname").asString(),
                                  r.field("tipename").asString(), r.field("PremAgeFrom").asString(),
                                  r.field("PremAgeTo").asString(), r.field("PremPremium").asString(),
                                  r.field("PremActiveAfterNoM").asString(),
                                  premium::centsAsRands(r.field("InsurerContr").asString()),
                                  r.field("CoverAmount").asString(), r.field("tranid").asString(),
                                  premium::centsAsRands(r.field("comision").asString())});
        ++row;
    }
}

// Fills the three name lists of the form with one query. It runs at each opening, so a policy type
// added in the meantime is offered without a restart.
void SettingsScreen::loadFormLists()
{
    QStringList relationships, companies, types;
    data::Query q(m_form.db(), QStringLiteral("SELECT GenGroupID, GenericDescriptionENG FROM generics "
                                              "WHERE GenGroupID IN (:rel, :org, :grp)"));
    q.bind("rel", RelationshipGroup).bind("org", CompanyGroup).bind("grp", PolicyTypeGroup);
    q.open();
    for (data::Query& r : q.rows()) {
        // The query lets through three groups only, so whatever is neither a relationship nor a
        // company must be a policy type.
        const int group = r.field("GenGroupID").asInt();
        const QString name = r.field("GenericDescriptionENG").asString();
        (group == RelationshipGroup ? relationships : group == CompanyGroup ? companies : types) << name;
    }
    // The chosen names stay: the row last opened is the starting point of a new one.
    const auto reload = [](ui::ComboBox& box, const QStringList& items) {
        const QString chosen = box.text();
        box.setItems(items);
        box.setText(chosen);
    };
    reload(PoloTipe, relationships);
    reload(PolOrg, companies);
    reload(PolGroup, types);
}

void SettingsScreen::NewPolSettClick()
{
    m_form.login.Nowlogged = 0;
    if (!shell::SecurePosition(m_form.login.SecureString, PolicyInformationRight))
        return;
    // Makes Ok insert a record. The boxes are not cleared, so the values of the row opened before
    // can be changed and saved as a further record.
    NewPolNow = true;
    NewPolMessage.hide();
    loadFormLists();
    NewPol.show();
    NewPol.bringToFront();
}

// Opens the clicked record in the form for changing. The column does not matter: a click anywhere
// in the row opens the whole record.
void SettingsScreen::PolGridSelectCell(int, int row)
{
    m_form.login.Nowlogged = 0;
    if (!shell::SecurePosition(m_form.login.SecureString, PolicyInformationRight))
        return;
    // Skips the heading and the blank rows that fill up a short grid. A row counts as filled when
    // its Organization cell holds text.
    if (row < PolGrid.fixedRows() || PolGrid.cell(OrgCol, row).isEmpty())
        return;
    NewPolNow = false;
    // Keeps the grid row, not the record's key. OkNewPolClick reads the key from that row later,
    // so it relies on the row still holding the same record by then.
    NewPolRow = row;
    NewPolMessage.hide();
    loadFormLists();
    NewPol.show();
    NewPol.bringToFront();
    PolOrg.setText(PolGrid.cell(OrgCol, row));
    PolGroup.setText(PolGrid.cell(GroupCol, row));
    PoloTipe.setText(PolGrid.cell(TipeCol, row));
    PolAgeFrom.setText(PolGrid.cell(AgeFromCol, row));
    PolAgeTo.setText(PolGrid.cell(AgeToCol, row));
    PolPrem.setText(PolGrid.cell(PremiumCol, row));
    PolActive.setText(PolGrid.cell(MonthsCol, row));
    PolCover.setText(PolGrid.cell(CoverCol, row));
    // The grid shows rands with a point, but the mask wants its five places filled from the right.
    // Stored cents "1250" are shown as "12.50", come back as " 1250" and fall into the places for
    // tens and units of rands and for the cents; set from the left, the same digits would read as
    // 125 rands.
    PolContr.setText(ui::mask::withPlaces(AmountMask, premium::randsAsPlaces(PolGrid.cell(ContrCol, row))));
    PolComm.setText(ui::mask::withPlaces(CommissionMask, premium::randsAsPlaces(PolGrid.cell(CommCol, row))));
}

// Shows why the form was not saved and leaves it open with its entries. The caption is set each
// time because the message differs between the checks and the label is only hidden, not reset,
// when the form opens.
void SettingsScreen::refuse(const QString& message)
{
    NewPolMessage.setCaption(message);
    NewPolMessage.show();
}

// Checks the entries, turns the three chosen names into ids and writes the record as an insert or
// an update. Each failed check returns before the statement is built, so nothing is written in
// part.
void SettingsScreen::OkNewPolClick()
{
    m_form.login.Nowlogged = 0;
    if (!shell::SecurePosition(m_form.login.SecureString, PolicyInformationRight))
        return;
    const QString required = QStringLiteral("All fields are required !");
    for (const QString& value : {PolOrg.text(), PolGroup.text(), PoloTipe.text(), PolAgeFrom.value(), PolAgeTo.value(),
                                 PolPrem.value(), PolActive.value(), PolContr.value(), PolCover.text()})
        if (value.isEmpty())
            return refuse(required);
    // The readers take the premium as whole rands: R65.00 is 65, never "65 00" or 6500.
    const premium::Premium prem = premium::readPremium(PolPrem.value());
    // For "06550" the cents are "50", which are not all zeros, so it is refused; "06500" passes
    // and is stored as "65". Rounding is not attempted, because the stored premium has no place
    // for cents.
    if (prem.outcome == premium::Premium::Outcome::NotWhole)
        return refuse(QStringLiteral("Premium must be whole rands !"));
    // Catches a premium that is not an empty text but has no rand digit, such as three blanks
    // followed by "00", which the loop above lets through.
    if (prem.outcome == premium::Premium::Outcome::Empty)
        return refuse(required);

    data::Connection& db = m_form.db();
    const std::optional<QString> org = codeId(db, CompanyGroup, PolOrg.text());
    const std::optional<QString> group = codeId(db, PolicyTypeGroup, PolGroup.text());
    const std::optional<QString> tipe = codeId(db, RelationshipGroup, PoloTipe.text());
    // The three ids are dereferenced below, so each one must have been found before going on.
    if (!org || !group || !tipe)
        return;

    // Both statements use the same parameter names, so one set of bindings serves either of them;
    // only the update has :id, which is bound in its own branch. A column added to one statement
    // needs its parameter in the other as well, or a binding of its own.
    data::Query q(db);
    if (NewPolNow) {
        // PremInitialPremium and PremNoMPaid start at '0' for a new record. The update does not
        // name them, so a change through this form keeps what they hold.
        q.setSql(QStringLiteral("INSERT INTO tblpremium (OrgID, GroupID, MemberTypeID, PremAgeFrom, PremAgeTo, "
                                "PremPremium, PremInitialPremium, PremNoMPaid, PremActiveAfterNoM, InsurerContr, "
                                "CoverAmount, comision) VALUES (:org, :grp, :tipe, :agefrom, :ageto, :prem, '0', "
                                "'0', :active, :contr, :cover, :comm)"));
    } else {
        // The row is named by its key: a save from another workstation in between is overwritten, the later save stands.
        q.setSql(QStringLiteral("UPDATE tblpremium SET OrgID = :org, GroupID = :grp, MemberTypeID = :tipe, "
                                "PremAgeFrom = :agefrom, PremAgeTo = :ageto, PremPremium = :prem, "
                                "PremActiveAfterNoM = :active, InsurerContr = :contr, CoverAmount = :cover, "
                                "comision = :comm WHERE tranid = :id"));
        q.bind("id", PolGrid.cell(IdCol, NewPolRow));
    }
    q.bind("org", *org).bind("grp", *group).bind("tipe", *tipe);
    q.bind("agefrom", PolAgeFrom.value()).bind("ageto", PolAgeTo.value()).bind("prem", prem.rands);
    // The places left of the amount may be blanks. They are taken out so that plain digits reach
    // the table, in cents, which is the form fillPolGrid converts back.
    q.bind("active", PolActive.value()).bind("contr", withoutBlanks(PolContr.value()));
    q.bind("cover", PolCover.text()).bind("comm", withoutBlanks(PolComm.value()));
    q.execSql();

    // Comes after the statement, so if that throws, the form stays open with its entries. Filling
    // the grid from the table again also brings in the key of a new record and changes saved
    // elsewhere.
    NewPol.hide();
    fillPolGrid();
    m_form.desktop().processMessages();
}

// Drops nothing but the view: the entries stay in the boxes, and NewPolNow is set afresh by
// whichever handler opens the form next.
void SettingsScreen::CancelNewPolClick()
{
    m_form.login.Nowlogged = 0;
    NewPol.hide();
}

void SettingsScreen::NewPolTipeClick()
{
    m_form.login.Nowlogged = 0;
    if (!shell::SecurePosition(m_form.login.SecureString, PolicyInformationRight))
        return;
    for (ui::ComboBox* box : {&PolOrg, &PolGroup, &PoloTipe})
        box->setText(QString());
    // The element type is written out so that the list does not depend on the boxes all being
    // declared with one and the same class.
    for (ui::Edit* box : std::initializer_list<ui::Edit*>{&PolAgeFrom, &PolAgeTo, &PolPrem, &PolActive, &PolContr,
                                                          &PolCover})
        box->setText(QString());
    NewPolTT.show();
    NewPolTT.bringToFront();
    NewTipePol.setText(QString());
    // Focus is set last, when the box is already visible and in front, so that the operator can
    // type at once.
    NewTipePol.setFocus();
}

void SettingsScreen::AddPolTipeClick()
{
    m_form.login.Nowlogged = 0;
    if (!shell::SecurePosition(m_form.login.SecureString, PolicyInformationRight))
        return;
    // An empty name adds nothing and leaves the box open for another try.
    if (NewTipePol.text().isEmpty())
        return;
    // The returned id is not needed here. The form works with names: the new one is offered once
    // loadFormLists runs again, and codeId finds its id when a record is saved.
    premium::addPolicyType(m_form.db(), NewTipePol.text());
    NewPolTT.hide();
}

void SettingsScreen::CancPolTipeClick()
{
    m_form.login.Nowlogged = 0;
    NewPolTT.hide();
}

void SettingsScreen::ClosePolSettClick()
{
    m_form.login.Nowlogged = 0;
    PanSett.hide();
}

// Printer settings -----------------------------------------------------------

void SettingsScreen::Print1Click()
{
    m_form.login.Nowlogged = 0;
    // The item is no check item of its own: its tick is set here, once a click.
    const bool on = m_form.login.PrinterOn != QLatin1String("Y");
    // Any value other than "Y" counts as off, an empty one included, so the first click then gives
    // "Y". The stored letter and the tick are set from the same bool and so cannot drift apart.
    m_form.login.PrinterOn = on ? QStringLiteral("Y") : QStringLiteral("N");
    m_form.get<ui::MenuItem>(QStringLiteral("Print1")).setChecked(on);
}

void SettingsScreen::Printer1Click()
{
    m_form.login.Nowlogged = 0;
    showPart(PrinterSetup);
    // The two boxes show the spacings in use now, which may differ from the settings file after a
    // change made for this session only.
    RecSpace.setText(QString::number(m_form.login.PrintSpaceRec));
    Repspace.setText(QString::number(m_form.login.PrintSpaceRep));
    m_form.desktop().processMessages();
    // A fixed starting value, not the current spacing; it takes effect only when Button607 is
    // clicked.
    Edit343.setText(QStringLiteral("110"));
}

void SettingsScreen::SavePrintSetupClick()
{
    m_form.login.Nowlogged = 0;
    const int rec = ui::wholeNumber(RecSpace.text());
    const int rep = ui::wholeNumber(Repspace.text());
    const auto inRange = [](int n) { return n >= 1 && n <= 299; };
    // Both numbers must lie in 1 to 299 or neither is taken: 1 and 299 pass, while 0 or 300 in one
    // box leaves the session and the file as they were.
    if (!inRange(rec) || !inRange(rep))
        return;
    m_form.login.PrintSpaceRec = rec;
    m_form.login.PrintSpaceRep = rep;
    // The file start-up read the spacings from (the edition's, else the program folder's); the login's lines stay.
    QString file;
    // An edition without a profile, or with an empty file name in it, leaves file empty and so
    // falls to DataSet.Ini in the program folder.
    for (const app::EditionProfile& p : app::editionProfiles())
        if (p.edition == m_form.edition)
            file = p.settingsFile;
    if (file.isEmpty())
        file = m_form.paths().inProgramFolder(QStringLiteral("DataSet.Ini"));
    platform::TextFile::replaceAfter(m_form.paths(), file, 2, {QString::number(rec), QString::number(rep)});
}

// Gives both spacings the same number in memory and closes the screen. No file is written, so the
// values kept by SavePrintSetupClick are untouched.
void SettingsScreen::Button607Click()
{
    m_form.login.Nowlogged = 0;
    const int n = ui::wholeNumber(Edit343.text());
    m_form.login.PrintSpaceRec = n;
    m_form.login.PrintSpaceRep = n;
    ClosePrintSetupClick();
}

void SettingsScreen::ClosePrintSetupClick()
{
    m_form.login.Nowlogged = 0;
    // The part is hidden along with the screen, because a part left visible behind it would keep
    // Button568Click from closing the screen later.
    PrinterSetup.hide();
    PanSett.hide();
}

// Receipt utilities ----------------------------------------------------------

void SettingsScreen::ReceiptUtils1Click()
{
    m_form.login.Nowlogged = 0;
    if (!shell::SecurePosition(m_form.login.SecureString, ReceiptUtilsRight))
        return;
    showPart(Panel194);
    resetReceiptUtils();
}

// Clears what an earlier use left behind. The date comes from the desktop's clock, the program's
// own source of the time. The labels are hidden after the texts are set, so no old result remains
// beside empty boxes.
void SettingsScreen::resetReceiptUtils()
{
    for (ui::Edit* e : {&Edit137, &Edit138, &Edit140, &Edit141})
        e->setText(QString());
    SysDat1.setDate(m_form.desktop().clock().now().date());
    Label818.hide();
    Label824.hide();
}

// Sets the date of one receipt. The row must match both the policy and the receipt number, so the
// same receipt number under another policy is not touched.
void SettingsScreen::Button24Click()
{
    m_form.login.Nowlogged = 0;
    if (!shell::SecurePosition(m_form.login.SecureString, ReceiptUtilsRight))
        return;
    const QString policy = Edit138.text();
    const QString receipt = Edit137.text();
    // A policy number has 8 or 12 characters and a receipt number at least 3; with anything else
    // the click ends before a statement is made.
    if ((policy.size() != 8 && policy.size() != 12) || receipt.size() <= 2)
        return;
    const QDate date = SysDat1.date();
    data::Query q = receipts::NoMoneyStatement(
        m_form.db(), receipts::NoMoney::SameAgain,
        QStringLiteral("UPDATE lidkwit SET bettot = :date WHERE lidno = :lidno "
                       "AND kwitno = :kwitno"));
    q.bind("date", data::DateYmd(date)).bind("lidno", policy).bind("kwitno", receipt);
    // Clears the other row's result, so that the one label showing belongs to this click.
    Label824.hide();
    // Rows matched, not changed: the same date set again is still done.
    if (q.execSql() == 0) {
        Label818.setCaption(QStringLiteral("Not found !"));
        Label818.show();
        // Returns before the audit row, so the audit does not report a change to a receipt that
        // was not there.
        return;
    }
    // Written after the update has matched a row. It records the receipt and the new date in
    // day-first form, while the table itself gets the form made by DateYmd.
    data::WriteAuditRow(m_form.db(), {m_form.login.UserName, m_form.login.mymac, m_form.member.CurrentMem},
                        QStringLiteral("Updated receipt nr: ") + receipt + QStringLiteral(" ,set date to: ")
                            + date.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(". "));
    Label818.setCaption(QStringLiteral("Done !"));
    Label818.show();
}

// Sets the credit of one member and records it. The steps follow Button24Click, with the result
// shown in the second row's label.
void SettingsScreen::Button39Click()
{
    m_form.login.Nowlogged = 0;
    if (!shell::SecurePosition(m_form.login.SecureString, ReceiptUtilsRight))
        return;
    const QString member = Edit140.text();
    const QString credit = Edit141.text();
    if (member.size() != 8 || credit.isEmpty()) {
        // Takes away an earlier "Done !", which could otherwise be read as the answer to this
        // click.
        Label818.hide();
        Label824.hide();
        return;
    }
    data::Query q(m_form.db(), QStringLiteral("UPDATE lededata SET krediet = :credit WHERE lidno = :lidno"));
    q.bind("credit", credit).bind("lidno", member);
    Label818.hide();
    // As with the receipt date, zero means that no row has this number. The handler ends there and
    // no audit row is written.
    if (q.execSql() == 0) {
        Label824.setCaption(QStringLiteral("Not found !"));
        Label824.show();
        return;
    }
    Label824.setCaption(QStringLiteral("Done !"));
    Label824.show();
    // Paints the result before the audit row is written, so the operator sees it without waiting
    // for the second statement.
    m_form.desktop().processMessages();
    data::WriteAuditRow(m_form.db(), {m_form.login.UserName, m_form.login.mymac, m_form.member.CurrentMem},
                        QStringLiteral("Updated Credit for : ") + member + QStringLiteral(" , set to : ") + credit);
}

// A result belongs to the values that were sent. Once a box changes, it would seem to speak for
// the new ones, so both labels go.
void SettingsScreen::Edit137Change()
{
    Label818.hide();
    Label824.hide();
}

void SettingsScreen::Button568Click()
{
    m_form.login.Nowlogged = 0;
    // Hidden before the test below, which then looks at the remaining parts: if the policy or
    // printer part is still visible it comes to light again, otherwise the screen would be left
    // with only its heading.
    Panel194.hide();
    // With no other part left open, the empty screen closes too.
    if (!PolSett.visible() && !PrinterSetup.visible())
        PanSett.hide();
}

} // namespace admin
