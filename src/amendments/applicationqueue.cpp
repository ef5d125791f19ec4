/*
 * Shows head office the applications the branches have sent in and lets it open, filter or
 * override them. The menu item fills the grid; the status filter and the refresh button fill it
 * again through one shared query. Picking a waiting row copies the application into the new-member
 * form and leaves its key there for the save, while picking a rejected row shows its note. The
 * override panel works from the rows then in the grid, so its entry list and list of keys must
 * stay in step. Status and key are read back from the grid's cells, which ties the handlers to the
 * column order.
 */
#include "amendments/applicationqueue.h"

#include "amendments/branchnewscreen.h"
#include "receipts/moneytables.h"
#include "shell/loginstate.h"
#include "app/rights.h"
#include "data/auditrow.h"
#include "data/data.h"
#include "members/idnumber.h"
#include "members/memberrules.h"
#include "members/memberscreen.h"
#include "members/newmemberform.h"
#include "members/newpolicy.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/layout.h"

namespace amendments {

namespace {

using ui::layout::ButtonHeight;
using ui::layout::Margin;
using ui::layout::RowHeight;

// Compared exactly, case included, with the branch of the logged-in user.
const QString QueueHeadOffice = QStringLiteral("Head Office");
const QString QueueWaiting = QStringLiteral("Waiting");
const QString QueueRejected = QStringLiteral("Rejected");
// Serves both the filter and the override's new status. It must stand below the two constants it
// uses, since objects in one source file are initialised in the order of their definition.
const QStringList QueueStatuses = {QStringLiteral("Completed"), QueueWaiting, QStringLiteral("Busy"), QueueRejected};

/** Right 120 "Policy Amend". */
constexpr int QueuePolicyAmend = 120;

/** The list's columns: heading and width. */
constexpr struct
{
    // The order here must match the cells that list() writes, as headings and values are joined by
    // position alone.
    const char* heading;
    int width;
} QueueColumns[10] = {{"SurName", 84},   {"Names", 84},          {"ID Nr", 120}, {"Policy Tipe", 96},
                 {"Join Date", 70}, {"Date Completed", 118}, {"User", 62},   {"Status", 58},
                 {"ID", 36},        {"Paid", 40}};
// Counted from 0 in QueueColumns. The select and override handlers read status and key from these
// cells, so moving a column means changing them too.
constexpr int QueueStatusColumn = 7, QueueIdColumn = 8;

/** The plan names of the branches and the plans they stand for. */
constexpr std::pair<const char*, const char*> QueuePlanNames[] = {
    {"Economy", "AA Plan A Economy"}, {"Luxury", "BB Plan B Luxury"}, {"Old Age", "DD Plan D Old Age"},
    {"Pensioner", "CC Plan C Pensioner"}, {"Express", "Express"}};

} // namespace

// "Economy" gives "AA Plan A Economy". The match is exact, and a name not in the table, such as a
// full plan name, comes back unchanged.
QString QueuedPlanName(const QString& stored)
{
    for (const auto& [branchName, plan] : QueuePlanNames)
        if (stored == QLatin1String(branchName))
            return QString::fromLatin1(plan);
    return stored;
}

// Operator desk1 at five past nine on 7 March 2024 gives "desk1 07/03/2024 09:05:00".
QString RejectionSignature(const QString& operatorName, const QDateTime& now)
{
    return operatorName + QLatin1Char(' ') + now.date().toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ')
         + now.time().toString(QStringLiteral("hh:mm:ss"));
}

// Builds the controls inside the branch screen's AccNewMem panel, then wires them. The handlers
// capture this, so the queue must live as long as its controls and the menu item can call it.
ApplicationQueue::ApplicationQueue(shell::TForm1& form, BranchNewScreen& screen, members::MemberScreen& members)
    : m_form(form)
    , m_screen(screen)
    , m_members(members)
    , Heading(m_screen.AccNewMem, {})
    , NewMemGrid(m_screen.AccNewMem, QStringLiteral("NewMemGrid"))
    , FilterCaption(m_screen.AccNewMem, {})
    , ComboBox334(m_screen.AccNewMem, QStringLiteral("ComboBox334"))
    , RefreshNewMem(m_screen.AccNewMem, QStringLiteral("RefreshNewMem"))
    , OverRide(m_screen.AccNewMem, QStringLiteral("OverRide"))
    , NewAppClose(m_screen.AccNewMem, QStringLiteral("NewAppClose"))
    , StatOverRide(m_screen.AccNewMem, QStringLiteral("StatOverRide"))
{
    Heading.setCaption(QStringLiteral("Completed Applications"));
    Heading.setBold(true);
    FilterCaption.setCaption(QStringLiteral("Status"));
    ComboBox334.setItems(QueueStatuses);
    ComboBox334.setStyle(ui::ComboBox::Style::DropDownList);
    RefreshNewMem.setCaption(QStringLiteral("Refresh"));
    OverRide.setCaption(QStringLiteral("OverRide"));
    NewAppClose.setCaption(QStringLiteral("&Close"));

    NewMemGrid.setColCount(10);
    // Row 0 holds the headings, so row 1 starts as an empty application row; list() sets the count
    // again on each filling.
    NewMemGrid.setRowCount(2);
    NewMemGrid.setFixedCols(0);
    NewMemGrid.setFixedRows(1);
    for (int c = 0; c < 10; ++c) {
        NewMemGrid.setCell(c, 0, QString::fromLatin1(QueueColumns[c].heading));
        NewMemGrid.setColWidth(c, QueueColumns[c].width);
    }

    StatOverRide.setCaptionApart(QStringLiteral("Status Override"));
    OverrideHeading.setCaption(QStringLiteral("Status Override"));
    OverrideHeading.setBold(true);
    EntryCaption.setCaption(QStringLiteral("Select Entry"));
    StatusCaption.setCaption(QStringLiteral("New Status"));
    NoteCaption.setCaption(QStringLiteral("Note"));
    for (ui::ComboBox* c : {&ComboBox5, &ComboBox12})
        c->setStyle(ui::ComboBox::Style::DropDownList);
    ComboBox12.setItems(QueueStatuses);
    SaveOverride.setCaption(QStringLiteral("Save"));
    CloseOverride.setCaption(QStringLiteral("Close"));
    place();
    StatOverRide.hide();

    // The menu item belongs to the main form and is found by its name, so renaming it there breaks
    // this link.
    form.get<ui::MenuItem>(QStringLiteral("NewMembers1")).onClick = [this] { NewMembers1Click(); };
    ComboBox334.onChange = [this] { ComboBox334Change(); };
    RefreshNewMem.onClick = [this] { RefreshNewMemClick(); };
    NewMemGrid.onSelectCell = [this](int, int row, bool&) { NewMemGridSelectCell(row); };
    OverRide.onClick = [this] { OverRideClick(); };
    SaveOverride.onClick = [this] { SaveOverrideClick(); };
    CloseOverride.onClick = [this] { CloseOverrideClick(); };
    NewAppClose.onClick = [this] { NewAppCloseClick(); };
}

ApplicationQueue::~ApplicationQueue() = default;

void ApplicationQueue::place()
{
    // The queue covers the whole branch screen: the list, the filter above
    // it on the right, the buttons at the foot; the override opens over the
    // middle of the list.
    constexpr int Width = 787, Height = 495;
    m_screen.AccNewMem.setBounds(0, 0, Width, Height);
    Heading.setBounds(Margin, 6, 300, RowHeight);
    FilterCaption.setBounds(Width - Margin - 150 - 50, 6, 46, RowHeight);
    ComboBox334.setBounds(Width - Margin - 150, 6, 150, RowHeight);
    // Worked out from the bottom up: the buttons' top edge is fixed first, and the grid takes what
    // is left above it, less one margin.
    const int foot = Height - Margin - ButtonHeight;
    NewMemGrid.setBounds(Margin, 34, Width - 2 * Margin, foot - 34 - Margin);
    NewMemGrid.setDefaultRowHeight(20);
    RefreshNewMem.setBounds(Margin, foot, 80, ButtonHeight);
    OverRide.setBounds(Margin + 86, foot, 80, ButtonHeight);
    NewAppClose.setBounds(Width - Margin - 80, foot, 80, ButtonHeight);

    constexpr int PanelWidth = 380, PanelHeight = 260, CaptionWidth = 80;
    // Centred by whole-number division: (787 - 380) / 2 gives 203, which leaves 204 on the right.
    StatOverRide.setBounds((Width - PanelWidth) / 2, 90, PanelWidth, PanelHeight);
    OverrideHeading.setBounds(Margin, Margin, 200, RowHeight);
    const int boxLeft = Margin + CaptionWidth + 4, boxWidth = PanelWidth - boxLeft - Margin;
    EntryCaption.setBounds(Margin, 36, CaptionWidth, RowHeight);
    ComboBox5.setBounds(boxLeft, 36, boxWidth, RowHeight);
    StatusCaption.setBounds(Margin, 62, CaptionWidth, RowHeight);
    ComboBox12.setBounds(boxLeft, 62, boxWidth, RowHeight);
    NoteCaption.setBounds(Margin, 88, CaptionWidth, RowHeight);
    const int buttons = PanelHeight - Margin - ButtonHeight;
    Memo36.setBounds(boxLeft, 88, boxWidth, buttons - 88 - Margin);
    // 166 is two buttons of 80 and a gap of 6, so Save ends just left of Close.
    SaveOverride.setBounds(PanelWidth - Margin - 166, buttons, 80, ButtonHeight);
    CloseOverride.setBounds(PanelWidth - Margin - 80, buttons, 80, ButtonHeight);
}

// Each handler wired in the constructor calls this first; a new one should do the same.
void ApplicationQueue::touch()
{
    m_form.login.Nowlogged = 0;
}

bool ApplicationQueue::atHeadOffice() const
{
    return m_form.login.UserBranch == QueueHeadOffice;
}

void ApplicationQueue::audit(const QString& description)
{
    data::WriteAuditRow(m_form.db(), {m_form.login.UserName, m_form.login.mymac, m_form.member.CurrentMem},
                        description);
}

// Fills the grid with the applications that meet condition, in the order of their keys. condition
// is pasted into the SQL, so it must be fixed text that uses the alias b, with anything variable
// passed as a named placeholder in values. planNames turns stored plan codes into names, and paid
// decides whether the last column is filled or left blank.
void ApplicationQueue::list(const QString& condition, const std::vector<std::pair<QString, QString>>& values,
                            int minimumRows, bool planNames, bool paid)
{
    // A branch stores its plan by name; a code stored instead reads as its code's name.
    const QString plan = planNames ? QStringLiteral("COALESCE((SELECT g.GenericDescriptionENG FROM generics g "
                                                    "WHERE g.GenGroupID = 33 AND CAST(g.GenericID AS CHAR) = b.PolTipe "
                                                    "ORDER BY g.tranid LIMIT 1), b.PolTipe)")
                                   : QStringLiteral("b.PolTipe");
    data::Query q(m_form.db(), QStringLiteral("SELECT b.tranid, b.SurName, b.FirstName, b.IdNo, %1 AS plan, "
                                              "b.JoinDate, b.datemod, b.Operator, b.`Status`, b.AmountPaid "
                                              "FROM branchmember b WHERE %2 ORDER BY b.tranid")
                                   .arg(plan, condition));
    for (const auto& [name, value] : values)
        q.bind(name, value);
    q.open();

    ui::StringGrid& g = NewMemGrid;
    // One row more for the headings: 3 applications with a minimum of 7 give 8 rows, and none with
    // a minimum of 1 give 2.
    g.setRowCount(std::max(minimumRows, q.recordCount()) + 1);
    // Emptied first, so that no earlier entry shows below a shorter list. An empty first cell is
    // also how the other handlers know an unused row.
    for (int r = 1; r < g.rowCount(); ++r)
        g.setRowCells(r, QStringList(10, QString()));
    int r = 1;
    for (data::Query& row : q.rows()) {
        const QDateTime changed = row.field("datemod").asDateTime();
        g.setRowCells(r++, {row.field("SurName").asString(), row.field("FirstName").asString(),
                            row.field("IdNo").asString(), row.field("plan").asString(),
                            row.field("JoinDate").asString(),
                            changed.date().toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ')
                                + changed.time().toString(QStringLiteral("hh:mm:ss")),
                            row.field("Operator").asString(), row.field("Status").asString(),
                            row.field("tranid").asString(), paid ? row.field("AmountPaid").asString() : QString()});
    }
}

// Away from head office the menu item writes its audit row and shows nothing.
void ApplicationQueue::NewMembers1Click()
{
    touch();
    BranchNewScreen& s = m_screen;
    if (atHeadOffice()) {
        for (ui::Control* c : std::initializer_list<ui::Control*>{&s.Button67, &s.Panel192, &s.Edit823, &s.Label2966,
                                                                  &s.Panel188, &StatOverRide})
            c->hide();
        s.Label2811.setCaption(QString());
        s.BranchNew.show();
        s.BranchNew.bringToFront();
        s.AccNewMem.show();
        s.AccNewMem.bringToFront();
        // No filter is chosen on opening, although the list is limited to two statuses.
        // SaveOverrideClick relies on this -1 to tell an unfiltered list from a filtered one.
        ComboBox334.setItemIndex(-1);
        list(QStringLiteral("b.`Status` IN ('Busy', 'Waiting')"), {}, 1, false, true);
    }
    audit(QStringLiteral("New Member import opened  "));
}

void ApplicationQueue::ComboBox334Change()
{
    touch();
    const QString status = ComboBox334.selectedItem();
    // Nothing chosen leaves the list as it is.
    if (status.isEmpty())
        return;
    if (status == QLatin1String("Completed")) {
        // Completed applications are limited to the last four months. From 30 June 2024 this
        // reaches back to 29 February, as addMonths falls back to the last day of a shorter month,
        // and is bound as 2024/2/29.
        const QDate since = m_form.desktop().clock().now().date().addMonths(-4);
        list(QStringLiteral("b.`Status` = :status AND b.datemod > :since"),
             {{QStringLiteral("status"), status},
              {QStringLiteral("since"), QStringLiteral("%1/%2/%3").arg(since.year()).arg(since.month()).arg(since.day())}},
             1, false, true);
    } else {
        list(QStringLiteral("b.`Status` = :status"), {{QStringLiteral("status"), status}}, 1, false, true);
    }
}

// Unlike the opening list, this takes any status but the two finished ones, shows plan names for
// codes and leaves the Paid column blank. The filter box keeps its choice.
void ApplicationQueue::RefreshNewMemClick()
{
    touch();
    list(QStringLiteral("b.`Status` NOT IN ('Completed', 'Rejected')"), {}, 7, true, false);
}

// What happens depends on the row's status: Rejected shows the note, Waiting opens the
// application, and Busy or Completed do nothing further. The heading row matches neither, as its
// status cell reads "Status". The audit row is written in each case, for empty rows and other
// branches too.
void ApplicationQueue::NewMemGridSelectCell(int row)
{
    touch();
    const ui::StringGrid& g = NewMemGrid;
    const QString tranid = g.cell(QueueIdColumn, row);
    // Only head office opens an application, whoever reaches the list.
    if (atHeadOffice() && !g.cell(0, row).isEmpty()) {
        const QString status = g.cell(QueueStatusColumn, row);
        if (status == QueueRejected) {
            // The note is read from the database because the grid has no column for it.
            data::Query q(m_form.db(), QStringLiteral("SELECT rejectnote FROM branchmember WHERE tranid = :id"));
            q.bind("id", tranid);
            q.open();
            Memo36.setText(q.field("rejectnote").asString());
            ComboBox5.clearItems();
            // With no entries and no keys, Save returns at its first check, so a panel opened this
            // way serves for reading the note.
            m_entryIds.clear();
            ComboBox12.setItemIndex(-1);
            StatOverRide.show();
            StatOverRide.bringToFront();
        } else if (status == QueueWaiting) {
            openApplication(tranid);
        }
    }
    m_members.NewMember.IdCheck.IDUsed.hide();
    audit(QStringLiteral("New Member select cell ") + tranid);
}

// Reads the application afresh by its key and copies it into the new-member form. If the row has
// gone, it returns before anything on the screens has changed.
void ApplicationQueue::openApplication(const QString& tranid)
{
    data::Connection& db = m_form.db();
    data::Query a(db, QStringLiteral("SELECT * FROM branchmember WHERE tranid = :id"));
    a.bind("id", tranid);
    a.open();
    if (a.eof())
        return;
    const auto text = [&a](const char* column) { return a.field(column).asString(); };

    members::MemberScreen& screen = m_members;
    members::NewMemberForm& f = screen.NewMember;
    // This flag and the key below mark the form as holding a branch application;
    // ApplicationCompletion finds the row by that key for the documents, the claim and the
    // completion.
    f.addingfrombranch = true;
    f.BranchMemid = a.field("tranid").asInt64();
    screen.Members.show();
    screen.Members.bringToFront();
    screen.Button529.setVisible(shell::SecurePosition(m_form.login.SecureString, QueuePolicyAmend));
    const platform::Paths& paths = m_form.paths();
    const QString binoc = paths.inProgramFolder(QStringLiteral("binoc.bmp"));
    // Tested first, so a missing picture file just leaves the button's glyph as it is.
    if (paths.exists(binoc))
        screen.SearchMem.loadGlyph(paths.toLocal(binoc));
    f.PanNewMem.show();
    f.PanNewMem.bringToFront();
    f.Button651.show();
    f.Button650.show();

    f.NPrem.setText(QString());
    f.NInit.setText(text("FirstName"));
    f.NSur.setText(text("SurName"));
    f.NId.setText(text("IdNo"));
    f.NPHome.setText(text("TelHome"));
    f.NPWork.setText(text("TelWork"));
    f.NCell.setText(text("TelCell"));
    f.NPAdd1.setText(text("Address1"));
    f.NPAdd2.setText(text("Address2"));
    f.npadd3.setText(text("Address3"));
    f.NPAddCode.setText(text("AddressCode"));
    // A fixed value, as are "English" and "Funeral" further down; they are not read from the
    // application.
    f.NComp.showValue(QStringLiteral("VLM"));
    f.NPol.setText(QueuedPlanName(text("PolTipe")));
    const QDate joined = a.field("JoinDate").asDate();
    f.DateJoin.setDate(joined);
    f.PolDate.setDate(joined);
    f.NTit.setText(text("title"));
    f.Gend.showValue(text("maingend"));
    f.NMarried.showValue(text("married"));
    f.NLang.showValue(QStringLiteral("English"));
    f.ComboBox93.setText(QStringLiteral("Funeral"));
    const QDate today = m_form.desktop().clock().now().date();
    // The birth date is derived from the identity number, with today's date given to the reader as
    // well. A number that yields none leaves the age blank.
    if (const std::optional<QDate> born = members::idnumber::dependantBirthDate(text("IdNo"), today)) {
        f.DOB.setDate(*born);
        f.NewMemAge.setText(members::memberAgeText(*born, today));
    } else {
        f.NewMemAge.setText(QString());
    }
    f.NBenName.setText(text("benname"));
    f.NBenId.setText(text("benid"));
    f.NBenRel.setText(text("benrel"));
    f.Recrui.setText(text("Operator"));
    const QString method = text("paymeth");
    f.NBetmet.showValue(method);
    f.NewBranch.showValue(text("branch"));
    // Both payment panels are hidden first, since the form may still show the one for the
    // application opened before. A method other than the two below leaves both hidden.
    f.AddDebit.hide();
    f.AddStop.hide();
    if (method == QLatin1String("Debit Order")) {
        f.AddDebit.show();
        f.AddDebit.bringToFront();
        f.NAcc.setText(text("accholder"));
        f.NBank.setText(text("bankname"));
        f.NBranch.setText(text("branchnr"));
        f.NAccTipe.setText(text("acctype"));
        f.NAccNr.setText(text("accnr"));
        f.NDebitStart.setDate(a.field("startdate").asDate());
        f.NDayDeduct.setText(text("daydeduct"));
    } else if (method == QLatin1String("Stop Order")) {
        f.AddStop.show();
        f.AddStop.bringToFront();
        f.NStopEmp1.setText(text("emp1"));
        f.NStopEmp2.setText(text("emp2"));
        f.NsalNr.setText(text("salnr"));
        f.NPayName.setText(text("payername"));
        f.NPayId.setText(text("payerid"));
        f.NStopStart.setDate(a.field("startdatest").asDate());
    }
    f.NPolChange();

    // An applicant without an identity number is never taken for a former member.
    const QString id = text("IdNo");
    // A former policy with number 1234 gives the caption "ReJoin 1234", which
    // ApplicationCompletion::complete later reads to choose its mode.
    const std::optional<QString> former = id.isEmpty() ? std::nullopt : members::newpolicy::policyWithId(db, id);
    f.Label2753.setCaption(former ? QStringLiteral("ReJoin ") + *former : QStringLiteral("New Member"));
}

// Offers the applications now in the grid. Entries and m_entryIds grow together, so the index
// chosen in the box is also the index of the key: with rows 1 and 2 filled, row 2 is entry 1.
void ApplicationQueue::OverRideClick()
{
    touch();
    ComboBox5.clearItems();
    m_entryIds.clear();
    QStringList entries;
    for (int r = 1; r < NewMemGrid.rowCount(); ++r) {
        const QString surname = NewMemGrid.cell(0, r);
        // Unused rows are passed over in both lists, which keeps the indexes equal.
        if (surname.isEmpty())
            continue;
        entries << surname + QLatin1Char(' ') + NewMemGrid.cell(1, r);
        m_entryIds << NewMemGrid.cell(QueueIdColumn, r);
    }
    ComboBox5.setItems(entries);
    Memo36.clear();
    StatOverRide.show();
    StatOverRide.bringToFront();
}

// Sets the chosen status directly, whatever the application had before. Nothing is written unless
// an entry and a status are chosen and the user is at head office; the bounds test also covers a
// panel opened from a rejected row, where there are no keys.
void ApplicationQueue::SaveOverrideClick()
{
    touch();
    const int entry = ComboBox5.itemIndex();
    const QString status = ComboBox12.selectedItem();
    if (entry < 0 || entry >= m_entryIds.size() || status.isEmpty() || !atHeadOffice())
        return;
    const QString tranid = m_entryIds.at(entry);
    const bool rejected = status == QueueRejected;
    if (rejected) {
        // A rejection needs a note of at least six characters: "wrong" has five and is refused
        // without a message. The test comes before the signature, which would make any note long
        // enough.
        if (Memo36.text().size() <= 5)
            return;
        // Added before the text is bound below, so that the stored note says who rejected it and
        // when.
        Memo36.addLine(RejectionSignature(m_form.login.UserName, m_form.desktop().clock().now()));
    }
    // Other statuses leave rejectnote out of the statement, so a note from an earlier rejection
    // stays on the row.
    data::Query q = receipts::NoMoneyStatement(
        m_form.db(), receipts::NoMoney::SameAgain,
        rejected ? QStringLiteral("UPDATE branchmember SET `Status` = :status, rejectnote = :note WHERE tranid = :id")
                 : QStringLiteral("UPDATE branchmember SET `Status` = :status WHERE tranid = :id"));
    if (rejected)
        q.bind("note", Memo36.text());
    // The key comes from the list made when the panel was opened, not from the row now selected in
    // the grid.
    q.bind("status", status).bind("id", tranid);
    q.execSql();

    StatOverRide.hide();
    // Under a filter the changed row may no longer belong in the list, so the list is read again.
    if (ComboBox334.itemIndex() >= 0) {
        ComboBox334Change();
        return;
    }
    // Without a filter the cell is changed in place. A row set to Completed therefore stays
    // visible until the list is next filled.
    for (int r = 1; r < NewMemGrid.rowCount(); ++r)
        if (NewMemGrid.cell(QueueIdColumn, r) == tranid)
            NewMemGrid.setCell(QueueStatusColumn, r, status);
}

void ApplicationQueue::CloseOverrideClick()
{
    touch();
    StatOverRide.hide();
}

// Both are hidden because opening from the menu showed both; hiding the queue alone would leave
// the branch screen behind it.
void ApplicationQueue::NewAppCloseClick()
{
    touch();
    m_screen.AccNewMem.hide();
    m_screen.BranchNew.hide();
}

} // namespace amendments
