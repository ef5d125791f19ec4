/*
 * Drives the stock transfer screen, where a list filtered by branch and status leads to an editor
 * panel for one request and from there to its two inspections, dispatch and receipt. An empty
 * TransferNr caption marks a new request; a number makes Save, comment, cancel and inspection act
 * on the stored one. Opening a row loads the request afresh and keeps its unit, driver, vehicle
 * and status, so that Save can tell what changed and a sign-off can pass on the status the user
 * saw. Rights and the user's branch together decide which controls work. Database writes go
 * through free functions, while the screen runs only small lookup queries itself.
 */
#include "stock/stocktransferscreen.h"

#include "app/rights.h"
#include "data/data.h"
#include "shell/navigation.h"
#include "shell/tform1.h"
#include "shell/toplevelpanels.h"
#include "ui/desktop.h"
#include "ui/layout.h"
#include "ui/screenparts.h"

#include <algorithm>
#include <optional>

namespace stock {

namespace {

/** Right 121 "Transfer Item": saving the unit. */
constexpr int TransferItemRight = 121;
/** Right 122 "Transfer driver": saving driver, vehicle and departure. */
constexpr int TransferDriverRight = 122;
/** Right 123 "Management transfer": "New". */
constexpr int ManagementTransferRight = 123;
/** Right 124 "Cancel Transfer". */
constexpr int CancelTransferRight = 124;

// In these Qt patterns capital MM is the month and small mm the minutes, and hh without an AM/PM
// marker counts to 23, so an afternoon time reads 14:07:09.
const QString DayFormat = QStringLiteral("dd/MM/yyyy");
const QString TimeFormat = QStringLiteral("hh:mm:ss");

// The comparison is exact and case-sensitive. The branch texts passed in decide who sees all
// branches and who gets unit and driver lists, so they must match the stored UserBranch letter for
// letter.
bool isBranch(const QString& branch, std::initializer_list<const char*> names)
{
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return branch == QLatin1String(n); });
}

/** Whether the box's text is one of its items: chosen from the list. */
bool pickedFromList(const ui::ComboBox& box)
{
    // Typed text that is not in the list is refused, and so is an empty box. A box with no items
    // therefore never passes, which Button560Click relies on to skip the stages a user has no list
    // for.
    return !box.text().isEmpty() && box.items().contains(box.text());
}

/** The values of one column of a query, in the order read. */
QStringList column(data::Query& q, const char* name)
{
    // Opening happens here, so the caller must have bound all parameters before handing the query
    // over. No rows gives an empty list.
    q.open();
    QStringList values;
    for (data::Query& r : q.rows())
        values << r.field(name).asString();
    return values;
}

} // namespace

// The order is tied to the cells ComboBox248Change writes for each request. "Ref" must stay at
// column 4, because sg60SelectCell reads the request number from there.
const QStringList StockTransferScreen::Headings = {QStringLiteral("Branch"), QStringLiteral("Date"),
                                                   QStringLiteral("User"), QStringLiteral("Stock"),
                                                   QStringLiteral("Ref")};

// Serves as the filter's choices after "All" and as both the from and the to list of the editor.
// Head Office, Finance and Workshop occur as user branches but are not places to transfer between.
const QStringList StockTransferScreen::Branches = {QStringLiteral("Korvash"), QStringLiteral("Dravell"),
                                                   QStringLiteral("Brimhollow"), QStringLiteral("Saltrey"),
                                                   QStringLiteral("Fenrock")};

// Text k labels tick box k, and the ticks are stored and read back by that same position, so
// reordering the texts would change what existing answers mean. The damage text has to stay last,
// since layOutInspection puts Edit752 beside the last box.
const QStringList StockTransferScreen::InspectionTexts = {
    QStringLiteral("No scratches or damage to external wood finish of coffin."),
    QStringLiteral("The lid was inspected and no damage or scratches were found."),
    QStringLiteral("The lid aligns properly and all thumb screws fit properly."),
    QStringLiteral("All trimmings, satin linings, and handles have no scratches, stains or tare."),
    QStringLiteral("The coffin quality is good and acceptable for sales."),
    QStringLiteral("The stock number is written on the coffin."),
    QStringLiteral("This coffin is damaged. Ir nr :"),
};

// The handlers are assigned after all the layout, so filling the lists and captions runs none of
// them. Each one captures this, so the screen object must stay at its address for as long as its
// controls can fire.
StockTransferScreen::StockTransferScreen(shell::TForm1& form)
    : m_form(form)
    , stocktrans(form, QStringLiteral("stocktrans"))
{
    using namespace ui::layout;
    using shell::toplevel::ScreenHeight, shell::toplevel::ScreenWidth;
    stocktrans.setCaptionApart(QStringLiteral("Management Stock Transfer"));
    heading(Heading, stocktrans.caption(), ScreenWidth);
    BranchCaption.setCaption(QStringLiteral("Branch"));
    StatusCaption.setCaption(QStringLiteral("Status"));
    fields({{&BranchCaption, &ComboBox248}, {&StatusCaption, &ComboBox249}}, 16, 44, 60, 180);
    ComboBox248.setItems(QStringList{QStringLiteral("All")} + Branches);
    ComboBox249.setItems({QStringLiteral("All"), QStringLiteral("Waiting"), QStringLiteral("Completed"),
                          QStringLiteral("Cancelled"), QStringLiteral("Damaged")});
    Button558.setCaption(QStringLiteral("New"));
    buttonRow({&Button558}, 300, 43, 80);

    sg60.setBounds(16, 104, ScreenWidth - 32, 336);
    listGrid(sg60, Headings, {140, 150, 150, 200, 80});
    closeAtFoot(Button557, ScreenWidth, ScreenHeight);
    layOutEditor();
    layOutInspection();

    Button557.onClick = [this] { Button557Click(); };
    ComboBox248.onChange = [this] { ComboBox248Change(); };
    // Both filters share one handler, which reads the two boxes together.
    ComboBox249.onChange = [this] { ComboBox248Change(); };
    sg60.onSelectCell = [this](int, int row, bool&) { sg60SelectCell(row); };
    Button558.onClick = [this] { Button558Click(); };
    // The item list depends on the from branch, so it is reloaded when that box is left rather
    // than on each change of its text.
    ComboBox251.onExit = [this] { ComboBox251Exit(); };
    ComboBox250.onChange = [this] { ComboBox250Change(); };
    Button560.onClick = [this] { Button560Click(); };
    Button559.onClick = [this] { Button559Click(); };
    Button561.onClick = [this] { Button561Click(); };
    Button566.onClick = [this] { Button566Click(); };
    Button562.onClick = [this] { Button562Click(); };
    Button563.onClick = [this] { Button563Click(); };
    Button565.onClick = [this] { Button565Click(); };
    Button564.onClick = [this] { Button564Click(); };
}

void StockTransferScreen::layOutEditor()
{
    namespace layout = ui::layout;
    // With these numbers the boxes start at 12 + 110 + 4 = 126 and the right-hand column is 771 -
    // 440 - 12 = 319 wide.
    constexpr int Width = 771, Left = 12, CaptionW = 110, BoxW = 180, BoxLeft = Left + CaptionW + 4;
    constexpr int RightLeft = 440, RightW = Width - RightLeft - Left;
    Panel168.setCaptionApart(QStringLiteral("New Stock transfer"));
    Panel168.setBounds(8, 8, Width, 444);
    layout::heading(Panel168Heading, Panel168.caption(), Width);
    for (auto [label, caption] :
         {std::pair{&ComboBox250Label, "What to transfer"}, std::pair{&ComboBox251Label, "From where"},
          std::pair{&ComboBox252Label, "To where"}, std::pair{&Edit751Label, "Quantity"},
          std::pair{&dt160Label, "Transfer before"}, std::pair{&ComboBox256Label, "Transfer Type"},
          std::pair{&ComboBox253Label, "Stock Item"}, std::pair{&ComboBox254Label, "Driver"},
          std::pair{&ComboBox255Label, "Vehicle"}, std::pair{&dt162Label, "Planned departure"},
          std::pair{&Memo30Label, "Previous Comments"}})
        label->setCaption(QString::fromLatin1(caption));
    // A null label leaves the caption column empty, which gives the two stamps a row of their own
    // beneath the stage they belong to. The returned top is where the "Transfer done by" line
    // goes.
    int top = layout::fields({{&ComboBox250Label, &ComboBox250},
                              {&ComboBox251Label, &ComboBox251},
                              {&ComboBox252Label, &ComboBox252},
                              {&Edit751Label, &Edit751},
                              {&dt160Label, &dt160},
                              {&ComboBox256Label, &ComboBox256},
                              {&ComboBox253Label, &ComboBox253},
                              {nullptr, &TransferUnitStamp},
                              {&ComboBox254Label, &ComboBox254},
                              {&ComboBox255Label, &ComboBox255},
                              {&dt162Label, &dt162},
                              {nullptr, &TransferWorkStamp}},
                             Left, 44, CaptionW, BoxW);
    TransferNr.setBounds(Width - Left - 120, 14, 120, layout::RowHeight);
    // Item descriptions get more room than the standard 180: the box runs from 126 to 16 short of
    // the right column, 298 wide.
    ComboBox250.setBounds(BoxLeft, ComboBox250.top(), RightLeft - 16 - BoxLeft, layout::RowHeight);
    for (ui::Label* line : {&TransferFromOnHand, &TransferToOnHand}) {
        const ui::ComboBox& beside = line == &TransferFromOnHand ? ComboBox251 : ComboBox252;
        // Each on-hand line starts 8 after its branch box, at 126 + 180 + 8 = 314, and is 424 -
        // 314 = 110 wide, so it stays clear of the comments column.
        line->setBounds(BoxLeft + BoxW + 8, beside.top(), RightLeft - 16 - (BoxLeft + BoxW + 8), layout::RowHeight);
    }
    for (ui::Label* line : {&TransferUnitStamp, &TransferWorkStamp})
        line->setBounds(BoxLeft, line->top(), RightLeft - 16 - BoxLeft, layout::RowHeight);
    // A date and a time picker share one row. The date takes 100 and the time the rest less the
    // gap, so the pair ends at 306 like the other boxes. Both must be read together to get the
    // moment.
    for (auto [date, time] : {std::pair{&dt160, &dt161}, std::pair{&dt162, &dt163}}) {
        date->setMode(ui::DateTimePicker::Mode::Date);
        date->setBounds(BoxLeft, date->top(), 100, layout::RowHeight);
        time->setMode(ui::DateTimePicker::Mode::Time);
        time->setBounds(BoxLeft + 100 + layout::Gap, date->top(), BoxW - 100 - layout::Gap, layout::RowHeight);
    }
    ComboBox251.setItems(Branches);
    ComboBox252.setItems(Branches);
    ComboBox256.setItems({QStringLiteral("Permanent"), QStringLiteral("Replacement")});

    Memo30Label.setBounds(RightLeft, 44, RightW, layout::RowHeight);
    Memo30.setBounds(RightLeft, 68, RightW, 120);
    Memo31.setBounds(RightLeft, 194, RightW, 60);
    Button561.setCaption(QStringLiteral("Update Comments"));
    layout::buttonRow({&Button561}, RightLeft, 260, 120);
    Button562.setCaption(QStringLiteral("Brimhollow coffin inspection"));
    // The same caption stands on both buttons only until a request is opened; sg60SelectCell then
    // names the from branch on one and the to branch on the other.
    Button563.setCaption(Button562.caption());
    layout::buttonRow({&Button562}, RightLeft, 300, 220);
    layout::buttonRow({&Button563}, RightLeft, 332, 220);
    Button566.setCaption(QStringLiteral("Cancel Transfer"));
    layout::buttonRow({&Button566}, RightLeft, 364, 120);

    TransferDoneBy.setCaption(QStringLiteral("Transfer done by : "));
    TransferDoneBy.setBounds(Left, top + 4, RightLeft - 16 - Left, layout::RowHeight);
    Button559.setCaption(QStringLiteral("Cancel"));
    Button559.setBounds(Width - Left - 80, 444 - layout::ButtonHeight - 12, 80, layout::ButtonHeight);
    Button560.setCaption(QStringLiteral("Save"));
    Button560.setBounds(Button559.left() - layout::Gap - 80, Button559.top(), 80, layout::ButtonHeight);
    Panel168.hide();
}

void StockTransferScreen::layOutInspection()
{
    namespace layout = ui::layout;
    constexpr int Width = 640, Left = 16, Step = 26;
    Panel167.setCaptionApart(QStringLiteral("Coffin Inspection"));
    layout::heading(Panel167Heading, Panel167.caption(), Width);
    int top = 44;
    // Places a control at the running top and moves on by 26, so the order of the calls is the
    // order on the panel.
    const auto line = [&](ui::Control& c, const QString& text) {
        c.setCaption(text);
        c.setBounds(Left, top, Width - 2 * Left, layout::RowHeight);
        top += Step;
    };
    line(DispatchedLine, QStringLiteral("I confirm that i dispatched the following stock"));
    line(TransferItemLine, QString());
    line(ChecksLine, QStringLiteral("I confirm that the following quality control checks were done :"));
    for (std::size_t k = 0; k < InspectionItems.size(); ++k) {
        // The boxes are created here and owned by the array. InspectionTexts must hold a text for
        // each of them, as the index is not checked against its length.
        InspectionItems[k] = std::make_unique<ui::CheckBox>(Panel167, QStringLiteral("TransferItem%1").arg(k + 1));
        line(*InspectionItems[k], InspectionTexts[qsizetype(k)]);
    }
    ui::CheckBox& damage = *InspectionItems.back();
    // The line helper made this box 608 wide. It is cut back to its text plus 24 for the tick
    // mark, so that Edit752 fits to its right.
    damage.setBounds(Left, damage.top(), layout::textWidth(damage.caption()) + 24, layout::RowHeight);
    Edit752.setBounds(damage.left() + damage.width() + layout::Gap, damage.top(), 140, layout::RowHeight);
    line(TransferSignOff, QString());
    top += 8;
    Button564.setCaption(QStringLiteral("Close"));
    Button564.setBounds(Width - Left - 80, top, 80, layout::ButtonHeight);
    Button565.setCaption(QStringLiteral("Save"));
    Button565.setBounds(Button564.left() - layout::Gap - 80, top, 80, layout::ButtonHeight);
    // The height follows from the lines placed. With seven boxes there are eleven lines, so top
    // goes from 44 to 44 + 11 * 26 = 330, and the extra 8 puts the buttons at 338.
    Panel167.setBounds(70, 20, Width, top + layout::ButtonHeight + 14);
    Panel167.hide();
}

// Opens the screen with default filters, narrows them to what the user's branch may see, and only
// then fills the list through ComboBox248Change.
void StockTransferScreen::StockTransfer1Click()
{
    const shell::LoginState& login = m_form.login;
    stocktrans.show();
    Panel168.hide();
    stocktrans.bringToFront();
    ComboBox249.setText(QStringLiteral("Waiting"));
    ComboBox248.setText(QStringLiteral("All"));
    for (int col = 0; col < sg60.colCount(); ++col)
        sg60.setCell(col, 1, QString());
    sg60.setRowCells(0, Headings);
    sg60.setRowCount(2);
    const bool everyBranch = isBranch(login.UserBranch, {"Head Office", "Finance"});
    // Someone from Saltrey, for example, gets the filters Saltrey and Waiting with both boxes
    // disabled, while Head Office and Finance start at All and may change either.
    if (!everyBranch)
        ComboBox248.setText(login.UserBranch);
    ComboBox248.setEnabled(everyBranch);
    ComboBox249.setEnabled(everyBranch);
    Button558.setEnabled(shell::SecurePosition(login.SecureString, ManagementTransferRight));
    // Pending events are handled before the list is read, so the screen can be drawn while the
    // query has yet to run.
    m_form.desktop().processMessages();
    ComboBox248Change();
}

// An invalid moment gives an empty text, so a stage without a time shows no half-formatted date.
QString StockTransferScreen::dayAndTime(const QDateTime& moment) const
{
    return moment.isValid() ? moment.toString(DayFormat) + QLatin1Char(' ') + moment.toString(TimeFormat) : QString();
}

// The signature put under comments: user name, then the current day and time from the desktop's
// clock.
QString StockTransferScreen::stampLine() const
{
    return m_form.login.UserName + QLatin1Char(' ') + dayAndTime(m_form.desktop().clock().now());
}

void StockTransferScreen::ComboBox248Change()
{
    // The handlers of this screen all write zero to Nowlogged, directly or through the method they
    // call.
    m_form.login.Nowlogged = 0;
    if (ComboBox248.text().isEmpty() || ComboBox249.text().isEmpty())
        return;
    // Filled by the count callback and destroyed when this method returns, so it spans the writing
    // of all the rows.
    std::optional<ui::StringGrid::Filling> filling;
    int row = 1;
    ListTransferRequests(
        m_form.db(), ComboBox248.text(), ComboBox249.text(),
        [&](int count) {
            filling.emplace(sg60, 1 + std::max(count, 1));
            // Shrinking to the heading and one blanked row drops the previous result before the
            // grid grows again. Five requests give 6 rows; none gives 2, leaving one blank row
            // that sg60SelectCell ignores.
            sg60.setRowCount(2);
            sg60.setRowCells(1, QStringList(sg60.colCount()));
            sg60.setRowCount(1 + std::max(count, 1));
        },
        [&](const TransferListRow& r) {
            sg60.setRowCells(row++, {r.from, r.before, r.user, r.what, QString::number(r.id)});
        });
}

// Turns the editor into an empty form for a new request. Clearing TransferNr is what makes the
// next Save insert instead of update.
void StockTransferScreen::Button558Click()
{
    m_form.login.Nowlogged = 0;
    // The launcher's enabling of "New" is not the only guard: the click tests the right itself.
    if (!shell::SecurePosition(m_form.login.SecureString, ManagementTransferRight))
        return;
    Panel168.show();
    Panel168.bringToFront();
    Panel167.hide();
    for (ui::Label* line : {&TransferNr, &TransferFromOnHand, &TransferToOnHand})
        line->setCaption(QString());
    for (ui::ComboBox* box : {&ComboBox250, &ComboBox251, &ComboBox252, &ComboBox256})
        box->setText(QString());
    Edit751.setText(QString());
    Memo30.clear();
    // Comments are typed straight into the memo while the request is new; once one is opened from
    // the list the memo is read-only and additions go through Memo31.
    Memo30.setReadOnly(false);
    Memo31.hide();
    Button561.setCaption(QStringLiteral("Update Comments"));
    // The clock is read once, so the date and the time cannot fall on different sides of midnight.
    const QDateTime now = m_form.desktop().clock().now();
    dt160.setDate(now.date());
    dt161.setTime(now.time());
    // The unit, driver, vehicle, inspection and cancel parts all need a stored request, so they
    // stay hidden until sg60SelectCell shows them.
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &ComboBox253Label, &ComboBox253, &TransferUnitStamp, &ComboBox254Label, &ComboBox254, &ComboBox255Label,
             &ComboBox255, &dt162Label, &dt162, &dt163, &TransferWorkStamp, &TransferDoneBy, &Button562, &Button563, &Button566})
        c->hide();
}

// Offers only items the from branch has a stock row for, with a code starting CF. The earlier pick
// is cleared, as it may not exist at the new branch.
void StockTransferScreen::ComboBox251Exit()
{
    m_form.login.Nowlogged = 0;
    data::Query q(m_form.db(), QStringLiteral("SELECT description FROM stock WHERE branch = :branch AND "
                                              "stockcode LIKE 'CF%'"));
    q.bind("branch", ComboBox251.text());
    ComboBox250.setItems(column(q, "description"));
    ComboBox250.setText(QString());
}

void StockTransferScreen::showOnHand(const QString& what, const QString& from, const QString& to)
{
    data::Query q(m_form.db(), QStringLiteral("SELECT onhand FROM stock WHERE description = :what AND "
                                              "branch = :branch ORDER BY tranid LIMIT 1"));
    // One query serves both branches, bound and opened again for each. The row with the lowest
    // tranid counts, giving for example "3 at branch"; a branch without a row leaves its line
    // empty.
    for (auto [line, branch] : {std::pair{&TransferFromOnHand, from}, std::pair{&TransferToOnHand, to}}) {
        q.bind("what", what).bind("branch", branch).open();
        line->setCaption(q.eof() ? QString() : q.field("onhand").asString() + QStringLiteral(" at branch"));
    }
}

void StockTransferScreen::ComboBox250Change()
{
    m_form.login.Nowlogged = 0;
    // Quantities appear only once the item and both branches are real list entries; otherwise both
    // lines are emptied, so figures for an earlier item do not linger.
    if (!pickedFromList(ComboBox250) || !pickedFromList(ComboBox251) || !pickedFromList(ComboBox252)) {
        TransferFromOnHand.setCaption(QString());
        TransferToOnHand.setCaption(QString());
        return;
    }
    showOnHand(ComboBox250.text(), ComboBox251.text(), ComboBox252.text());
}

// Stores a new request when TransferNr is empty. Otherwise it saves the unit and the driver stages
// independently, each under its own right and only if its boxes changed, so one press may write
// both, one or neither.
void StockTransferScreen::Button560Click()
{
    m_form.login.Nowlogged = 0;
    const shell::LoginState& login = m_form.login;
    if (ComboBox251.text().isEmpty() || ComboBox252.text().isEmpty() || ComboBox250.text().isEmpty())
        return;
    if (TransferNr.caption().isEmpty()) {
        // The stamp is added before the memo is read for storing, so the saved comment ends with
        // who raised the request and when.
        Memo30.addLine(stampLine());
        const qint64 id =
            RaiseTransferRequest(m_form.db(), {login.UserName, ComboBox250.text(), Edit751.text(), ComboBox251.text(),
                                               ComboBox252.text(), Memo30.text(),
                                               QDateTime(dt160.date(), dt161.time()), ComboBox256.text()});
        // The editor holds the request it stored, so a second press raises no second one; its
        // unit, driver and vehicle rows stay hidden and empty.
        TransferNr.setCaption(QString::number(id));
        // These boxes may still hold values from a request opened earlier. With their lists empty,
        // pickedFromList fails and a further Save writes no unit or driver to the new request.
        for (ui::ComboBox* box : {&ComboBox253, &ComboBox254, &ComboBox255}) {
            box->clearItems();
            box->setText(QString());
        }
        m_loadedUnit.clear();
        m_loadedDriver.clear();
        m_loadedVehicle.clear();
        // Set by hand because the new request is not loaded back, and a sign-off passes this
        // status along.
        m_statusSeen = QString::fromLatin1(transferstatus::Waiting);
        return;
    }
    const qint64 id = TransferNr.caption().toLongLong();
    // Comparing with the loaded unit keeps an unchanged Save from assigning the same unit again
    // under the current user's name.
    if (shell::SecurePosition(login.SecureString, TransferItemRight) && pickedFromList(ComboBox253)
        && ComboBox253.text() != m_loadedUnit) {
        AssignTransferUnit(m_form.db(), id, ComboBox253.text(), login.UserName);
        Panel168.hide();
    }
    // Driver and vehicle are saved as a pair, so both must be picked, but a change in either is
    // enough. Keeping the driver and choosing another vehicle writes both again.
    if (shell::SecurePosition(login.SecureString, TransferDriverRight) && pickedFromList(ComboBox254)
        && pickedFromList(ComboBox255)
        && (ComboBox254.text() != m_loadedDriver || ComboBox255.text() != m_loadedVehicle)) {
        AssignTransferDriver(m_form.db(), id, ComboBox254.text(), ComboBox255.text(),
                             QDateTime(dt162.date(), dt163.time()), login.UserName);
        Panel168.hide();
    }
}

// Opens the request of the clicked row in the editor. The grid supplies only the number;
// everything shown comes from a fresh load, since the list may be older than the stored data.
void StockTransferScreen::sg60SelectCell(int row)
{
    m_form.login.Nowlogged = 0;
    bool isNumber = false;
    const qint64 id = sg60.cell(4, row).toLongLong(&isNumber);
    // Row 0 holds the headings, and the blank row of an empty list has no number, so neither opens
    // anything.
    if (row < 1 || !isNumber)
        return;
    const std::optional<TransferRequest> r = LoadTransferRequest(m_form.db(), id);
    if (!r)
        return;
    m_statusSeen = r->status;
    const QString& branch = m_form.login.UserBranch;
    data::Connection& db = m_form.db();
    ComboBox253.clearItems();
    // Other branches keep an empty unit list, which also stops Button560Click from saving a unit
    // for them whatever rights they hold. The driver and vehicle lists work the same way for
    // Workshop and Head Office. A unit is offered only while its used column is null or empty.
    if (isBranch(branch, {"Finance", "Head Office"})) {
        data::Query units(db, QStringLiteral("SELECT itemnr FROM stockitem WHERE description = :what AND "
                                             "branch = :from AND (used IS NULL OR used = '')"));
        units.bind("what", r->what).bind("from", r->from);
        ComboBox253.setItems(column(units, "itemnr"));
    }
    ComboBox254.clearItems();
    ComboBox255.clearItems();
    if (isBranch(branch, {"Workshop", "Head Office"})) {
        // The comparison is strict: a driver whose driverex is today is already left out.
        data::Query drivers(db, QStringLiteral("SELECT name FROM users WHERE driver = 'Y' AND driverex > :today"));
        drivers.bind("today", m_form.desktop().clock().now().date());
        ComboBox254.setItems(column(drivers, "name"));
        data::Query vehicles(db, QStringLiteral("SELECT regnr FROM vehicle WHERE available = 'Y'"));
        ComboBox255.setItems(column(vehicles, "regnr"));
    }
    ComboBox251.setText(r->from);
    ComboBox252.setText(r->to);
    ComboBox250.setText(r->what);
    dt160.setDateTime(r->before);
    dt161.setDateTime(r->before);
    Edit751.setText(r->quantity);
    TransferNr.setCaption(QString::number(r->id));
    ComboBox256.setText(r->type);
    TransferDoneBy.setCaption(QStringLiteral("Transfer done by : ") + r->user + QStringLiteral(" on : ")
                      + dayAndTime(r->raised));
    const bool unitDone = StageDone(r->unitWho);
    // The value as loaded is kept beside the box so that Save can detect a change. An unfinished
    // stage counts as empty, so any pick then differs from it.
    m_loadedUnit = unitDone ? r->unit : QString();
    ComboBox253.setText(m_loadedUnit);
    TransferUnitStamp.setCaption(unitDone ? r->unitWho + QLatin1Char(' ') + dayAndTime(r->unitWhen) : QString());
    const bool workDone = StageDone(r->workWho);
    m_loadedDriver = workDone ? r->driver : QString();
    m_loadedVehicle = workDone ? r->vehicle : QString();
    ComboBox254.setText(m_loadedDriver);
    ComboBox255.setText(m_loadedVehicle);
    TransferWorkStamp.setCaption(workDone ? r->workWho + QLatin1Char(' ') + dayAndTime(r->workWhen) : QString());
    // Before a driver is assigned, the departure is proposed as the present moment.
    const QDateTime depart = workDone ? r->depart : m_form.desktop().clock().now();
    dt162.setDateTime(depart);
    dt163.setDateTime(depart);
    Memo30.setText(r->comment);
    Memo30.setReadOnly(true);
    // Closes a comment left half typed on another request, and resets the caption because
    // Button561Click uses it as its state.
    Memo31.hide();
    Button561.setCaption(QStringLiteral("Update Comments"));
    Button566.setVisible(r->status == QLatin1String(transferstatus::Waiting)
                         && shell::SecurePosition(m_form.login.SecureString, CancelTransferRight));
    for (ui::Control* c : std::initializer_list<ui::Control*>{&ComboBox253Label, &ComboBox253, &TransferUnitStamp,
                                                              &ComboBox254Label, &ComboBox254, &ComboBox255Label,
                                                              &ComboBox255, &dt162Label, &dt162, &dt163, &TransferWorkStamp,
                                                              &TransferDoneBy, &Button562, &Button563})
        c->show();
    Panel168.show();
    Panel168.bringToFront();
    Panel167.hide();
    Button562.setCaption(r->from + QStringLiteral(" coffin inspection"));
    Button563.setCaption(r->to + QStringLiteral(" coffin inspection"));
    // The vehicle box is filled only from a saved assignment: no inspection before it.
    const bool assigned = !ComboBox255.text().isEmpty();
    // Each side signs its own inspection. For a transfer from Dravell to Saltrey with a vehicle
    // assigned, a Dravell user gets only the first button, a Saltrey user only the second, and
    // Head Office or Workshop both.
    Button562.setEnabled(assigned && (branch == r->from || isBranch(branch, {"Head Office", "Workshop"})));
    Button563.setEnabled(assigned && (branch == r->to || isBranch(branch, {"Head Office", "Workshop"})));
    // Called directly with the request's own values, because ComboBox250Change would blank the
    // lines if the item were not in that box's current list.
    showOnHand(r->what, r->from, r->to);
    TransferItemLine.setCaption(r->what + QStringLiteral(" , Item : ") + ComboBox253.text());
}

void StockTransferScreen::Button559Click()
{
    m_form.login.Nowlogged = 0;
    // Hiding writes nothing, so unsaved changes are dropped; the next row opened or "New" sets the
    // editor up again.
    Panel168.hide();
}

// One button does two jobs, told apart by its caption: the first press opens Memo31 for typing,
// the second, when it reads "Save", appends the text and closes it.
void StockTransferScreen::Button561Click()
{
    m_form.login.Nowlogged = 0;
    if (Button561.caption() != QLatin1String("Save")) {
        Memo31.clear();
        Memo31.show();
        Button561.setCaption(QStringLiteral("Save"));
        return;
    }
    // An empty addition just closes the box, so no lone stamp is added to the comments.
    if (!Memo31.text().isEmpty()) {
        for (const QString& l : Memo31.lines())
            Memo30.addLine(l);
        Memo30.addLine(stampLine());
        // For a request not yet stored the addition stays in Memo30 and is saved with the request
        // by Button560Click. For a stored one the whole memo is written back, not just the new
        // lines.
        if (!TransferNr.caption().isEmpty())
            SetTransferComment(m_form.db(), TransferNr.caption().toLongLong(), Memo30.text());
    }
    Memo31.hide();
    Button561.setCaption(QStringLiteral("Update Comments"));
}

void StockTransferScreen::Button566Click()
{
    m_form.login.Nowlogged = 0;
    // Tested here as well as when the button is shown: a screen opened before the right changed.
    if (!shell::SecurePosition(m_form.login.SecureString, CancelTransferRight) || TransferNr.caption().isEmpty())
        return;
    // False means the request was not cancelled, and the user is told so. The editor closes in
    // both cases, since what it shows is out of date.
    if (!CancelTransferRequest(m_form.db(), TransferNr.caption().toLongLong()))
        m_form.desktop().information(QStringLiteral("This transfer is no longer waiting: it was not cancelled."));
    Panel168.hide();
}

// Shows the dispatch or the receipt inspection on the same panel. A signed one appears with its
// stored answers locked; an unsigned one starts with all boxes clear and enabled.
void StockTransferScreen::openInspection(bool receipt)
{
    m_form.login.Nowlogged = 0;
    // Remembered because the panel's Save button has to know which of the two inspections it is
    // signing.
    m_receipt = receipt;
    const std::optional<TransferRequest> r = LoadTransferRequest(m_form.db(), TransferNr.caption().toLongLong());
    if (!r)
        return;
    // Refreshed here, as the status may have changed since the row was opened; Button565Click
    // passes on this newer value.
    m_statusSeen = r->status;
    const SignOff& s = receipt ? r->receipt : r->dispatch;
    const bool signedOff = StageDone(s.who);
    const InspectionTicks ticked = signedOff ? TicksOfAnswers(s.answers) : InspectionTicks{};
    for (std::size_t k = 0; k < InspectionItems.size(); ++k) {
        InspectionItems[k]->setChecked(ticked[k]);
        InspectionItems[k]->setEnabled(!signedOff);
    }
    Edit752.setText(signedOff ? s.ir : QString());
    // A filled sign-off line also acts as the flag that blocks a second save, so it must be empty
    // for an unsigned inspection.
    TransferSignOff.setCaption(signedOff ? QStringLiteral("Completed by : ") + s.who + QStringLiteral(" on ")
                                           + dayAndTime(s.when)
                                     : QString());
    Panel167.show();
    Panel167.bringToFront();
}

void StockTransferScreen::Button562Click()
{
    openInspection(false);
}

void StockTransferScreen::Button563Click()
{
    openInspection(true);
}

InspectionTicks StockTransferScreen::ticks() const
{
    InspectionTicks t{};
    for (std::size_t k = 0; k < InspectionItems.size(); ++k)
        t[k] = InspectionItems[k]->checked();
    return t;
}

// Signs the open inspection. It stops early if the inspection is already signed or no box is
// ticked; one tick is enough to continue, and that may be the damage box alone.
void StockTransferScreen::Button565Click()
{
    m_form.login.Nowlogged = 0;
    const InspectionTicks ticked = ticks();
    if (!TransferSignOff.caption().isEmpty() || std::none_of(ticked.begin(), ticked.end(), [](bool t) { return t; }))
        return;
    const qint64 id = TransferNr.caption().toLongLong();
    const Inspection inspection{m_form.login.UserName, ticked, Edit752.text(), m_statusSeen};
    const SignOffOutcome outcome =
        m_receipt ? SignReceipt(m_form.db(), id, inspection) : SignDispatch(m_form.db(), id, inspection);
    switch (outcome) {
    // The panel stays open with its ticks, so the user can press Save again once the stock item
    // exists.
    case SignOffOutcome::NoStockRow:
        m_form.desktop().standardError(
            QStringLiteral("%1 or %2 has no stock item \"%3\": the receipt was not saved and no stock moved.")
                .arg(ComboBox251.text(), ComboBox252.text(), ComboBox250.text()));
        return;
    case SignOffOutcome::AlreadySigned:
        m_form.desktop().information(QStringLiteral("This inspection was signed on another workstation meanwhile: "
                                                    "nothing was saved."));
        // Reloading replaces the user's ticks with the stored sign-off and locks the boxes.
        openInspection(m_receipt);
        return;
    case SignOffOutcome::CancelledMeanwhile:
    case SignOffOutcome::DamagedMeanwhile:
        m_form.desktop().information(
            QStringLiteral("This transfer was %1 at another workstation meanwhile: the receipt was not saved and no "
                           "stock moved.")
                .arg(outcome == SignOffOutcome::CancelledMeanwhile ? QStringLiteral("cancelled")
                                                                   : QStringLiteral("marked damaged")));
        // Reloading also updates m_statusSeen, so a later attempt starts from the status now
        // stored.
        openInspection(m_receipt);
        return;
    case SignOffOutcome::Signed:
        break;
    }
    Panel167.hide();
    // Filled in without a reload, so that a further Save is refused at once. The time is this
    // workstation's clock reading after the sign-off.
    TransferSignOff.setCaption(QStringLiteral("Completed by : ") + m_form.login.UserName + QStringLiteral(" on ")
                           + dayAndTime(m_form.desktop().clock().now()));
    for (const auto& item : InspectionItems)
        item->setEnabled(false);
    // A receipt that passes the checks also closes the editor. After a dispatch, or a receipt that
    // does not pass, the request stays open behind the inspection.
    if (m_receipt && QualityChecksPass(ticked))
        Panel168.hide();
}

void StockTransferScreen::Button564Click()
{
    m_form.login.Nowlogged = 0;
    // Unsaved ticks are dropped; openInspection sets every box again the next time.
    Panel167.hide();
}

void StockTransferScreen::Button557Click()
{
    m_form.login.Nowlogged = 0;
    m_form.navigation->closeScreen(stocktrans);
}

} // namespace stock
