// The damage reports of a vehicle (`vehhist`): the Damage tab's list and its
// filters, the damage detail panel `Panel65` with its new, open and save, the
// salary deduction's stamp and the order request raised for a repair.

#include "app/rights.h"
#include "data/auditrow.h"
#include "data/data.h"
#include "fleet/gridlist.h"
#include "fleet/recordtablayout.h"
#include "fleet/vehicledamage.h"
#include "shell/tform1.h"
#include "stock/ordercapture.h"
#include "stock/orderscreen.h"
#include "ui/desktop.h"
#include "ui/layout.h"

namespace fleet {

namespace {

constexpr int AddDamagesRight = 88;
/** A registration of this many characters or fewer is no vehicle's: Save writes nothing. */
constexpr int ShortRegistration = 3;
/** An order number of this many characters or more is a raised order's. */
constexpr int OrderNumberLength = 2;
/** The width of `vehhist`.`whatwrong`. */
constexpr int SummaryLength = 255;

// Loading treats everything but "Y" as unticked, so a flag that was blank or null in the row
// becomes "N" at the next save.
QString damageFlag(bool ticked) { return ticked ? QStringLiteral("Y") : QStringLiteral("N"); }

/** A picker's date as the report stores it: none when the picker is empty. */
data::Value pickedDate(const ui::DateTimePicker& picker)
{
    const QDate d = picker.date();
    return d.isValid() ? data::Value(d) : data::Value(data::null);
}

} // namespace

VehicleDamageTab::VehicleDamageTab(shell::TForm1& form, ui::TabSheet& sheet, const ui::Edit& registration,
                                   VehicleRecord& opened)
    : VehicleRecordTab(form, opened)
    , m_sheet(sheet)
    , m_registration(registration)
{
    using namespace recordtab;
    sgd6.setBounds(4, 4, 600, GridHeight);
    // Column 0 has no heading and the width -1, but it carries the tranid: sgd6SelectCell reads
    // the key of the clicked report from it. It must remain the first column of both list queries.
    ShapeGrid(sgd6, 6, {-1, 80, 70, 70, 70, 290});
    Caption(CheckBox134, "Show All", 614, 6, 130);
    Caption(CheckBox200, "Not Repaired", 614, 6 + Pitch, 130);
    Caption(CheckBox201, "Repaired", 614, 6 + 2 * Pitch, 130);
    Buttons({{&Button122, "New Event"}}, 614, 6 + 4 * Pitch);
    CheckBox134.onClick = [this] { CheckBox134Click(); };
    CheckBox200.onClick = [this] { CheckBox200Click(); };
    CheckBox201.onClick = [this] { CheckBox201Click(); };
}

// The filters are unticked because fillLists shows the vehicle's reports without any filter, and a
// tick left over would not agree with the list.
void VehicleDamageTab::load(const VehicleRecord& /*opened*/)
{
    for (ui::CheckBox* filter : {&CheckBox134, &CheckBox200, &CheckBox201})
        filter->setChecked(false);
}

void VehicleDamageTab::fillLists(const QString& registration)
{
    data::Query q(m_form.db(), QStringLiteral("SELECT tranid, reqdate, kmread, Repaired, Amount, detail FROM vehhist "
                                              "WHERE vehreg = :reg ORDER BY tranid"));
    q.bind("reg", registration);
    q.open();
    GridListFill fill(sgd6, {QString(), QStringLiteral("Date"), QStringLiteral("Km Read"), QStringLiteral("Repaired"),
                             QStringLiteral("Amount"), QStringLiteral("Detail")});
    auto s = [](data::Query& r, const char* col) { return r.field(col).asString(); };
    for (data::Query& r : q.rows())
        fill.add(ui::gridRow(s(r, "tranid"), GridListDate(r.field("reqdate")), s(r, "kmread"), s(r, "Repaired"),
                             s(r, "Amount"), s(r, "detail")));
}

// Lists the vehicle's reports for the box just ticked. A null `fixed` adds no condition; "N" or
// "Y" adds one on the column of that name. A row whose column is null equals neither value, so it
// appears under "Show All" alone.
void VehicleDamageTab::filterDamage(ui::CheckBox& clicked, const char* fixed)
{
    touch();
    // Unticking a box reads nothing and leaves the rows as they are; the list changes only when a
    // box becomes ticked.
    if (!clicked.checked())
        return;
    // Keeps at most one filter ticked. Were a handler to run because its box is unticked here, it
    // would find the box unchecked and return at the test above.
    for (ui::CheckBox* box : {&CheckBox134, &CheckBox200, &CheckBox201})
        if (box != &clicked)
            box->setChecked(false);
    // In the order the reports were made, as the vehicle's opening lists
    // them: left to the server, the order would follow whichever key it reads.
    data::Query q(m_form.db(), QStringLiteral("SELECT tranid, daterep, kmread, Repaired, Amount, detail FROM vehhist "
                                              "WHERE vehreg = :reg")
                                   + (fixed ? QStringLiteral(" AND fixed = :fixed") : QString())
                                   + QStringLiteral(" ORDER BY tranid"));
    q.bind("reg", m_registration.text());
    // The parameter exists in the statement only when `fixed` was given, so it is bound under the
    // same condition.
    if (fixed)
        q.bind("fixed", QString::fromLatin1(fixed));
    q.open();
    GridListFill fill(sgd6, {QString(), QStringLiteral("Date"), QStringLiteral("Km Read"), QStringLiteral("Repaired"),
                             QStringLiteral("Amount"), QStringLiteral("Detail")},
                      DamageListRows);
    sgd6.setColWidth(0, -1);
    for (data::Query& r : q.rows())
        fill.add(ui::gridRow(r.field("tranid").asString(), GridListDate(r.field("daterep")), r.field("kmread").asString(),
                             r.field("Repaired").asString(), r.field("Amount").asString(), r.field("detail").asString()));
}

void VehicleDamageTab::CheckBox134Click() { filterDamage(CheckBox134, nullptr); }

void VehicleDamageTab::CheckBox200Click() { filterDamage(CheckBox200, "N"); }

void VehicleDamageTab::CheckBox201Click() { filterDamage(CheckBox201, "Y"); }

DamageReportPanel::DamageReportPanel(shell::TForm1& form, ui::Panel& register_, VehicleDamageTab& tab,
                                     const ui::Edit& registration, stock::OrderScreen& orders,
                                     VehicleRecord& opened)
    : VehicleRecordTab(form, opened)
    , m_register(register_)
    , m_tab(tab)
    , m_registration(registration)
    , m_orders(orders)
{
    layOut();
    // The tab's "New Event" and its list open this panel.
    m_tab.Button122.onClick = [this] { Button122Click(); };
    // Selecting a cell in the tab's list opens the report of that row, whatever the column; the
    // bool that the event passes is left untouched.
    m_tab.sgd6.onSelectCell = [this](int col, int row, bool&) { sgd6SelectCell(col, row); };
    Button121.onClick = [this] { Button121Click(); };
    Button120.onClick = [this] { Button120Click(); };
    Edit306.onDblClick = [this] { Edit306DblClick(); };
    CheckBox394.onClick = [this] { CheckBox394Click(); };
    CheckBox395.onClick = [this] { CheckBox395Click(); };
}

void DamageReportPanel::load(const VehicleRecord& /*opened*/)
{
    clearDamageReport(); // another vehicle's report is never saved onto this one
}


bool MarkSalaryDeductionDone(data::Connection& db, qint64 report, const data::AuditContext& who,
                             const QString& netcheckFlag)
{
    // The stamp and its audit row stand or fall together; the condition
    // makes a second workstation's update match nothing once the first
    // one's is committed.
    data::Transaction t(db);
    // The null test is needed because in SQL a null compared with <> is never true, so a row with
    // no saldone yet would otherwise not be stamped.
    data::Query up(db, QStringLiteral("UPDATE vehhist SET saldone = 'Y', salwhen = current_timestamp, salwho = :who "
                                      "WHERE tranid = :id AND (saldone IS NULL OR saldone <> 'Y')"));
    up.bind("who", who.user).bind("id", report);
    // One row changed means that this call made the stamp. None means the deduction was already
    // done or the report is gone; the method then leaves before the commit and writes no audit
    // row.
    if (up.execSql() != 1)
        return false;
    data::WriteAuditRow(db, {who.user, who.mac, QString()}, QStringLiteral("Netstar checked :") + netcheckFlag);
    t.commit();
    return true;
}

void DamageReportPanel::layOut()
{
    namespace L = ui::layout;
    // Over the record below its header, the report's boxes in two columns.
    Panel65.setCaptionApart(QStringLiteral("Damage Detail"));
    Panel65.setBounds(8, 40, 767, 440);
    Panel65.hide();
    Panel65Title.setCaption(QStringLiteral("Damage Detail"));
    Panel65Title.setBold(true);
    Panel65Title.setFontSize(10);
    Panel65Title.setBounds(12, 8, 300, L::RowHeight);
    // This hidden label is state, not display: it holds the tranid of the report in the panel, and
    // an empty caption stands for a new report. Save, the repair decision and the link to an order
    // all read it.
    Label1406.setBounds(700, 8, 50, L::RowHeight - 3);
    Label1406.hide();
    // Also hidden state: the order number as it was when the report was opened or an order was
    // stored. Edit306DblClick checks it beside the box, which the operator can edit.
    Label1447.setBounds(640, 8, 50, L::RowHeight - 3);
    Label1447.hide();

    const std::pair<ui::Label*, const char*> captions[] = {
        {&RefNrCaption, "Reference Nr :"}, {&ReqNrCaption, "Req Nr :"},         {&OrderNrCaption, "Order Nr :"},
        {&AmountCaption, "Amount :"},      {&RepairedAtCaption, "Repaired At :"}, {&RepRefCaption, "Repair ref nr :"},
        {&KmCaption, "Km Reading :"},      {&IrNrCaption, "Ir Nr"},              {&ReqDateCaption, "Date"},
        {&RepairDateCaption, "Repair Date :"}, {&ReporterCaption, "Reported By :"}, {&DriverCaption, "Driver :"},
        {&SummaryCaption, "Report Summary :"}, {&DetailCaption, "Detail :"},     {&ComplCaption, "Compl"},
        {&BranchCommCaption, "Description :"}};
    for (auto [label, text] : captions)
        label->setCaption(QString::fromLatin1(text));
    // The right column's boxes start at 316 + 124 = 440 and are 767 - 12 - 440 = 315 wide. The 767
    // repeats the panel width set above, so the two must change together.
    constexpr int Top = 40, RightCol = 316, RightBox = RightCol + 124, RightWidth = 767 - 12 - RightBox;
    L::fields({{&RefNrCaption, &Edit303}, {&ReqNrCaption, &Edit304}, {&OrderNrCaption, &Edit306},
               {&AmountCaption, &Edit305}, {&RepairedAtCaption, &Edit307}, {&RepRefCaption, &Edit554},
               {&KmCaption, &Edit308}, {&IrNrCaption, &Edit661}, {&ReqDateCaption, &dt31},
               {&RepairDateCaption, &dt35}},
              12, Top, 110, 170);
    const int memoTop = L::fields({{&ReporterCaption, &Edit323}, {&DriverCaption, &Edit324}, {&SummaryCaption, &Edit325},
                                   {&DetailCaption, &Edit309}, {&ComplCaption, &Edit310}},
                                  RightCol, Top, 120, RightWidth);
    // The summary's column is a key's: longer text could not be stored.
    Edit325.setMaxLength(SummaryLength);
    BranchCommCaption.setBounds(RightCol, memoTop + 3, 120, L::RowHeight - 3);
    RichEdit16.setBounds(RightBox, memoTop, RightWidth, 96);

    // From here down each row is placed from the one above: the tick rows start under the 96 high
    // memo, so a field added to the right column pushes them all down.
    const int ticks = memoTop + 96 + L::Gap;
    constexpr int Pitch = L::RowHeight + 4, SecondTick = RightCol + 170;
    CheckBox109.setCaption(QStringLiteral("Already Fixed"));
    CheckBox109.setBounds(RightCol, ticks, 160, L::RowHeight);
    CheckBox456.setCaption(QStringLiteral("Netstar Checked"));
    CheckBox456.setBounds(SecondTick, ticks, 160, L::RowHeight);
    CheckBox339.setCaption(QStringLiteral("Salary Deduction"));
    CheckBox339.setBounds(RightCol, ticks + Pitch, 160, L::RowHeight);
    CheckBox340.setCaption(QStringLiteral("Salary Deduction Done"));
    CheckBox340.setBounds(SecondTick, ticks + Pitch, 180, L::RowHeight);
    Label1544.setBounds(SecondTick, ticks + 2 * Pitch + 3, 767 - 12 - SecondTick, L::RowHeight - 3);

    // Three rows of one Pitch lie above this one: two of tick boxes and one for the deduction's
    // stamp.
    const int decision = ticks + 3 * Pitch + L::Gap;
    Label1771.setBounds(12, decision + 3, 420, L::RowHeight - 3);
    CheckBox394.setCaption(QStringLiteral("Repair"));
    CheckBox394.setBounds(440, decision, 100, L::RowHeight);
    CheckBox395.setCaption(QStringLiteral("Don't Repair"));
    CheckBox395.setBounds(550, decision, 120, L::RowHeight);

    Button121.setCaption(QStringLiteral("Save"));
    Button120.setCaption(QStringLiteral("Cancel"));
    // 440 is the panel's height from setBounds, which keeps the buttons 10 above its foot; a new
    // height must be entered here as well.
    L::buttonRow({&Button121, &Button120}, 12, 440 - L::ButtonHeight - 10, 90);
}

void DamageReportPanel::Button122Click()
{
    touch();
    // Login only disables the button; the right is the handler's own test.
    if (!shell::SecurePosition(m_form.login.SecureString, AddDamagesRight))
        return;
    Panel65.show();
    Panel65.bringToFront();
    // Empties the key in Label1406, so a Save that follows inserts a new report instead of
    // updating the one last shown.
    clearDamageReport();
}

// Readies the panel for a new report. The empty key is what turns the next Save into an insert.
// The dates start at today, and the summary can be typed again after loadDamageReport has disabled
// it.
void DamageReportPanel::clearDamageReport()
{
    Label1406.setCaption(QString());
    for (ui::Edit* box : {&Edit303, &Edit304, &Edit305, &Edit306, &Edit307, &Edit308, &Edit309, &Edit310, &Edit323,
                          &Edit324, &Edit325, &Edit554, &Edit661})
        box->setText(QString());
    RichEdit16.clear();
    const QDate now = today();
    dt31.setDateTime(QDateTime(now, QTime(0, 0)));
    dt35.setDateTime(QDateTime(now, QTime(0, 0)));
    Edit325.setEnabled(true);
    // The repair decision and the deduction's stamp are written onto an existing row, so their
    // controls stay hidden until a saved report is loaded.
    for (ui::Control* c : {static_cast<ui::Control*>(&CheckBox394), static_cast<ui::Control*>(&CheckBox395),
                           static_cast<ui::Control*>(&Label1771), static_cast<ui::Control*>(&CheckBox340),
                           static_cast<ui::Control*>(&Label1544)})
        c->hide();
    CheckBox339.setChecked(false);
    CheckBox109.setChecked(false);
}

void DamageReportPanel::sgd6SelectCell(int /*col*/, int row)
{
    touch();
    Panel65.show();
    Panel65.bringToFront();
    // Row 0 is the heading. That row, or one outside the grid, gives an empty key, which leads to
    // the cleared panel below.
    const QString key = row >= 1 && row < m_tab.sgd6.rowCount() ? m_tab.sgd6.cell(0, row) : QString();
    // An empty row, or a report no longer there, leaves nothing of the report
    // shown before: a Save then captures a new one of this vehicle.
    if (!GridListKey(key) || !loadDamageReport(key))
        clearDamageReport();
    // Runs after both the load and the clearing, since it copies what they left in Edit306: the
    // loaded order number, or nothing.
    Label1447.setCaption(Edit306.text());
}

// Fills the panel from the row with this tranid. False means that no such row exists; nothing in
// the panel has been changed by then, and the caller has to clear it.
bool DamageReportPanel::loadDamageReport(const QString& key)
{
    data::Query q(m_form.db(), QStringLiteral("SELECT * FROM vehhist WHERE tranid = :id"));
    q.bind("id", key.toLongLong());
    q.open();
    if (q.eof())
        return false;
    const auto text = [&q](const char* col) { return q.field(col).asString(); };
    // A null, invalid or zero date leaves the picker empty. pickedDate turns an empty picker into
    // null, so a zero date in the row is stored as null at the next save.
    const auto date = [&q](ui::DateTimePicker& picker, const char* col) {
        const data::Field& f = q.field(col);
        const QDate d = f.isNull() ? QDate() : f.asDate();
        picker.setDateTime(d.isValid() && d != data::Field::zeroDate() ? QDateTime(d, QTime(0, 0)) : QDateTime());
    };

    // Has to be set before showRepairDecision is called, because that method takes the key from
    // this label and not from an argument.
    Label1406.setCaption(key);
    const std::pair<ui::Edit*, const char*> edits[] = {
        {&Edit303, "refnr"},   {&Edit304, "reqnr"},   {&Edit305, "amount"},   {&Edit306, "ordnr"},
        {&Edit307, "repaired"}, {&Edit554, "reprefnr"}, {&Edit308, "kmread"}, {&Edit309, "detail"},
        {&Edit310, "compl"},   {&Edit323, "reporter"}, {&Edit324, "driver"},  {&Edit325, "whatwrong"},
        {&Edit661, "irnr"}};
    for (auto [box, col] : edits)
        box->setText(text(col));
    date(dt31, "reqdate");
    date(dt35, "whenrep");
    CheckBox456.setChecked(text("netcheck") == QLatin1String("Y"));

    showRepairDecision();

    // The deduction has three states. Without "Y" in saldeduc the done box is unticked and hidden,
    // with no stamp. With "Y" but not yet done, the box is shown unticked, without a stamp. Once
    // done, the box is ticked and the stamp is visible.
    if (text("saldeduc") != QLatin1String("Y")) {
        CheckBox339.setChecked(false);
        CheckBox340.setChecked(false);
        CheckBox340.hide();
        Label1544.hide();
    } else {
        CheckBox339.setChecked(true);
        CheckBox340.show();
        const bool done = text("saldone") == QLatin1String("Y");
        CheckBox340.setChecked(done);
        if (done) {
            const data::Field& when = q.field("salwhen");
            const QDateTime at = when.isNull() ? QDateTime() : when.asDateTime();
            // Gives for instance "user1  05/03/2024 14:07:09". Without a salwhen the date and time
            // parts are empty text, and only the name and the blanks remain.
            Label1544.setCaption(text("salwho") + QStringLiteral("  ") + at.date().toString(QStringLiteral("dd/MM/yyyy"))
                                 + QLatin1Char(' ') + at.time().toString(QStringLiteral("hh:mm:ss")));
            Label1544.show();
        } else {
            // Button121Click relies on this: a ticked done box with no visible stamp tells it that
            // the tick was made since the report was opened.
            Label1544.hide();
        }
    }

    // The summary of a saved report is not changed here.
    Edit325.setEnabled(false);
    CheckBox109.setChecked(text("fixed") == QLatin1String("Y"));
    RichEdit16.setText(text("branchcomm"));
    return true;
}

// Stores the panel as a new report or onto the loaded one, as the key in Label1406 decides. Each
// return on the way leaves the panel open with its contents; it is hidden only after the statement
// has been carried out.
void DamageReportPanel::Button121Click()
{
    touch();
    const QString registration = m_registration.text();
    // "AB1" has 3 characters and is refused without a message; "AB12" goes on.
    if (registration.size() <= ShortRegistration)
        return;
    const QString deduction = damageFlag(CheckBox339.checked()), fixed = damageFlag(CheckBox109.checked()),
                  netcheck = damageFlag(CheckBox456.checked());
    const QString& user = m_form.login.UserName;
    const QString key = Label1406.caption();
    // What a new report and a saved one both store from the panel.
    const auto bindReport = [&](data::Query& q) {
        // Serves both statements, so each name bound here must occur in the INSERT and in the
        // UPDATE; a column added to one needs its parameter in the other. What they do not share
        // is bound by each branch itself: the registration for the insert, and netcheck, the key
        // and the registration for the update.
        q.bind("refnr", Edit303.text())
            .bind("reqnr", Edit304.text())
            .bind("amount", Edit305.text())
            .bind("ordnr", Edit306.text())
            .bind("repaired", Edit307.text())
            .bind("kmread", Edit308.text())
            .bind("detail", Edit309.text())
            .bind("compl", Edit310.text())
            .bind("reporter", Edit323.text())
            .bind("driver", Edit324.text())
            .bind("whatwrong", Edit325.text())
            .bind("reprefnr", Edit554.text())
            .bind("irnr", Edit661.text())
            .bind("reqdate", pickedDate(dt31))
            .bind("whenrep", pickedDate(dt35))
            .bind("branchcomm", RichEdit16.text())
            .bind("user", user)
            .bind("fixed", fixed)
            .bind("saldeduc", deduction);
    };

    if (key.isEmpty()) {
        // A new report needs a reference number and a summary. An update does not test them again.
        if (Edit303.text().isEmpty() || Edit325.text().isEmpty())
            return;
        // The deduction starts as not done. The values given here for salwho and salwhen are not
        // displayed, since loadDamageReport shows them only when saldone is "Y", and
        // MarkSalaryDeductionDone replaces all three together.
        data::Query ins(m_form.db(), QStringLiteral(
            "INSERT INTO vehhist (vehreg, refnr, reqnr, amount, ordnr, repaired, kmread, detail, compl, reporter, "
            "driver, whatwrong, reprefnr, irnr, reqdate, whenrep, branchcomm, updateby, fixed, saldeduc, saldone, "
            "salwho, salwhen, daterep) VALUES (:reg, :refnr, :reqnr, :amount, :ordnr, :repaired, :kmread, :detail, "
            ":compl, :reporter, :driver, :whatwrong, :reprefnr, :irnr, :reqdate, :whenrep, :branchcomm, :user, "
            ":fixed, :saldeduc, 'N', 'N', '2005-01-01', current_timestamp)"));
        bindReport(ins);
        ins.bind("reg", registration);
        ins.execSql();
    } else {
        // A caption that is not a usable list key writes nothing, neither an update nor a new row.
        if (!GridListKey(key))
            return;
        const qint64 id = key.toLongLong();
        // The registration is in the condition beside the tranid, so if the register's box has
        // come to hold another vehicle since the report was loaded, no row matches and the warning
        // follows.
        data::Query up(m_form.db(), QStringLiteral(
            "UPDATE vehhist SET refnr = :refnr, reqnr = :reqnr, reqdate = :reqdate, amount = :amount, ordnr = :ordnr, "
            "repaired = :repaired, kmread = :kmread, detail = :detail, compl = :compl, updateby = :user, "
            "fixed = :fixed, whatwrong = :whatwrong, reporter = :reporter, driver = :driver, "
            "branchcomm = :branchcomm, saldeduc = :saldeduc, whenrep = :whenrep, netcheck = :netcheck, "
            "reprefnr = :reprefnr, irnr = :irnr WHERE tranid = :id AND vehreg = :reg"));
        bindReport(up);
        up.bind("netcheck", netcheck).bind("id", id).bind("reg", registration);
        // Only onto the report loaded, of the vehicle shown.
        if (up.execSql() == 0) {
            m_form.desktop().warning(NotThisVehiclesReport);
            return;
        }
        // Ticked while its line is hidden: the deduction was not done when the report was opened.
        if (CheckBox340.checked() && !Label1544.visible())
            MarkSalaryDeductionDone(m_form.db(), id, {user, m_form.login.mymac, QString()}, netcheck);
    }
    Panel65.hide();
}

// Drops only what Save would have written. A repair decision is stored at the moment its box is
// clicked, so Cancel does not take it back.
void DamageReportPanel::Button120Click()
{
    touch();
    Panel65.hide();
}

void DamageReportPanel::Edit306DblClick()
{
    touch();
    // A number of 2 characters or more in either place stops a second order. Label1447 still holds
    // the loaded number after the operator has erased it from the box, while a single character
    // such as "-" does not count as an order.
    if (Edit306.text().size() >= OrderNumberLength || Label1447.caption().size() >= OrderNumberLength)
        return;
    // Stays true while the order is being captured; orderStored sets it back to false.
    m_form.login.fromveh = true;
    stock::OrderScreen& orders = m_orders;
    orders.OrderPan.show();
    orders.OrderPan.bringToFront();
    // Runs before the order's fields are filled, so anything it puts into them is replaced by the
    // values for this vehicle.
    orders.But76Click();
    orders.combobox41.setText(QStringLiteral("Vehicle"));
    orders.ComboBox42.setText(m_registration.text());
    orders.Label1149.show();
    orders.ComboBox42.show();
    // "Other" heads the list, so there is a choice even when no stock row matches.
    QStringList items = {QStringLiteral("Other")};
    data::Query q(m_form.db(), QStringLiteral("SELECT description FROM stock WHERE StockCode LIKE 'Veh%' ORDER BY tranid"));
    for (q.open(); !q.eof(); q.next())
        items << q.field("description").asString();
    orders.combobox37.setItems(items);
}

// Takes the stored order back into the report. After order 1234 both Edit306 and Label1447 hold
// "1234", so another double click on the box raises no second order.
void DamageReportPanel::orderStored(qint64 orderId, const QString& amount, const QString& company)
{
    const QString id = QString::number(orderId);
    Edit306.setText(id);
    Label1447.setCaption(id);
    Edit305.setText(amount);
    Edit307.setText(company);
    // For a report not saved yet the caption is empty. Its order number, amount and company then
    // reach the row through the boxes filled above, when Save inserts it.
    stock::LinkDamageReportToOrder(m_form.db(), Label1406.caption(), orderId, amount, company);
    m_orders.OrderPan.hide();
    m_register.bringToFront();
    m_form.login.fromveh = false;
}


void DamageReportPanel::recordRepairDecision(const ui::CheckBox& box, const QString& mark)
{
    touch();
    const QString report = Label1406.caption();
    // The user is tested here as well as in showRepairDecision, so the write does not depend on
    // the boxes being hidden. Without a saved report there is no row to mark.
    if (!IsRepairDecider(m_form.settings(), m_form.login.UserName) || !GridListKey(report))
        return;
    // Unticked withdraws the decision: blanks, with the time of the change.
    const bool ticked = box.checked();
    data::Query up(m_form.db(), QStringLiteral(
        "UPDATE vehhist SET mustrep = :mark, mustrepwho = :who, mustrepwhen = current_timestamp WHERE tranid = :id"));
    // Ticking "Don't Repair" stores "N" with the user's name. Unticking it stores a blank in both
    // columns, which showRepairDecision reads as no decision, so its question appears again.
    up.bind("mark", ticked ? mark : QStringLiteral(" "))
        .bind("who", ticked ? m_form.login.UserName : QStringLiteral(" "))
        .bind("id", report.toLongLong());
    up.execSql();
}

void DamageReportPanel::CheckBox394Click() { recordRepairDecision(CheckBox394, QStringLiteral("Y")); }

void DamageReportPanel::CheckBox395Click() { recordRepairDecision(CheckBox395, QStringLiteral("N")); }

// Shows the decision boxes to deciders only, and to everyone a line with the decision or its
// absence. It reads the three columns with its own query, by the key in Label1406.
void DamageReportPanel::showRepairDecision()
{
    const bool decider = IsRepairDecider(m_form.settings(), m_form.login.UserName);
    CheckBox394.setVisible(decider);
    CheckBox395.setVisible(decider);
    QString mark, who;
    QDate when;
    if (GridListKey(Label1406.caption())) {
        data::Query q(m_form.db(), QStringLiteral("SELECT mustrep, mustrepwho, mustrepwhen FROM vehhist WHERE tranid = :id"));
        q.bind("id", Label1406.caption().toLongLong());
        q.open();
        if (!q.eof()) {
            mark = q.field("mustrep").asString();
            who = q.field("mustrepwho").asString();
            // Without a time the date stays invalid and gives empty text below, so the line ends
            // after the name.
            if (!q.field("mustrepwhen").isNull())
                when = q.field("mustrepwhen").asDateTime().date();
        }
    }
    const QString since = who + QLatin1Char(' ') + when.toString(QStringLiteral("dd/MM/yyyy"));
    // A "Y" gives for instance "This damage must be repaired : user1 05/03/2024". A null, blank or
    // withdrawn mark reaches the last branch, where a decider is asked and others are told to
    // wait.
    if (mark == QLatin1String("Y"))
        Label1771.setCaption(QStringLiteral("This damage must be repaired : ") + since);
    else if (mark == QLatin1String("N"))
        Label1771.setCaption(QStringLiteral("This damage may not be repaired : ") + since);
    else
        Label1771.setCaption(decider ? QStringLiteral("Do you want to repair this ?")
                                     : QStringLiteral("Please wait for management decision !"));
    Label1771.show();
}

} // namespace fleet
