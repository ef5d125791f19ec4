/*
 * Keeps the register of lowering devices in the lowerdev table and mirrors its own changes in a
 * grid. LoweringDevices1Click loads the grid; after that a save or removal writes to the database
 * first and then patches the affected grid rows, without reading the table again. One panel serves
 * both adding and editing: openDevicePanel sets NewLowDev, and NewLowerSaveClick reads it to
 * choose between insert and update. Rows are matched by device id in the table and in the grid
 * alike, and an id may occur more than once.
 */
#include "fleet/loweringdevices.h"

#include "data/data.h"
#include "fleet/gridlist.h"
#include "platform/clock.h"
#include "shell/navigation.h"
#include "shell/tform1.h"
#include "shell/toplevelpanels.h"
#include "ui/desktop.h"
#include "ui/layout.h"
#include "ui/screenparts.h"

namespace fleet {

std::optional<int> DeviceUses(const QString& text)
{
    const QString t = text.trimmed();
    bool ok = false;
    const int n = t.toInt(&ok);
    // toInt reports failure for empty text, for "3.5" and for a number too large for int, such as
    // 3000000000. It does accept "+3", hence the separate test for the sign. " 12 " has been
    // trimmed by now and gives 12.
    if (!ok || n < 0 || t.startsWith(QLatin1Char('+')))
        return std::nullopt;
    return n;
}

void AddLoweringDevice(data::Connection& db, const LoweringDevice& device)
{
    data::Query q(db, QStringLiteral(
        "INSERT INTO lowerdev (devid, branch, LastServ, servdate) VALUES (:devid, :branch, :uses, :serviced)"));
    q.bind("devid", device.devid)
        .bind("branch", device.branch)
        .bind("uses", qint64(device.lastserv))
        .bind("serviced", device.servdate)
        .execSql();
}

// With a stored date of 1 March, saving 1 June moves 1 March to Prevserv; saving 1 June again
// leaves 1 March there. The <=> operator compares NULL as a value, so a row without a service date
// counts as different from any real date, and its NULL becomes the previous service. The two
// assignments must stay in this order, or the old date is lost before it is copied.
bool UpdateLoweringDevice(data::Connection& db, const LoweringDevice& device)
{
    // The server assigns from left to right: Prevserv is set from the date
    // the row holds before servdate takes the new one. A save that keeps the
    // date only mends the branch or the count and keeps the service before.
    data::Query q(db, QStringLiteral(
        "UPDATE lowerdev SET Prevserv = IF(servdate <=> :serviced, Prevserv, servdate), branch = :branch, "
        "LastServ = :uses, servdate = :serviced WHERE devid = :devid"));
    q.bind("serviced", device.servdate)
        .bind("branch", device.branch)
        .bind("uses", qint64(device.lastserv))
        .bind("devid", device.devid)
        .execSql();
    // The connection counts the rows found, changed or not.
    return q.rowsAffected() > 0;
}

// The order is that of DeviceColumn and of the cells put together in LoweringDevices1Click and
// NewLowerSaveClick. A column that moves here has to move in all of them, because cells are read
// back by position.
const QStringList LoweringDeviceScreen::Headings = {QStringLiteral("Device ID"), QStringLiteral("Branch"),
                                                    QStringLiteral("Last Service"), QStringLiteral("Service Date"),
                                                    QStringLiteral("Previous Service")};

const QStringList LoweringDeviceScreen::Branches = {QStringLiteral("Korvash"),  QStringLiteral("Dravell"),
                                                    QStringLiteral("Brimhollow"), QStringLiteral("Saltrey"),
                                                    QStringLiteral("Fenrock"),  QStringLiteral("Workshop")};

namespace {

/** The device panel's columns of the list. */
enum DeviceColumn { DeviceIdColumn, DeviceBranchColumn, DeviceUsesColumn, DeviceServiceColumn, DevicePreviousColumn };

// Row 0 of the grid holds the headings, so 7 rows leave 6 for devices, numbered 1 to 6.
constexpr int DeviceDataRows = LoweringDeviceScreen::ListRows - 1;

} // namespace

LoweringDeviceScreen::LoweringDeviceScreen(shell::TForm1& form, const QString& panelName)
    : shell::ScreenPanel(form, panelName)
    , m_form(form)
{
    using namespace ui::layout;
    using shell::toplevel::ScreenHeight, shell::toplevel::ScreenWidth;
    setCaptionApart(QStringLiteral("Lowering Devices"));
    heading(Heading, caption(), ScreenWidth);
    LowerGrid.setBounds(16, 44, ScreenWidth - 32, 320);
    listGrid(LowerGrid, Headings, {200, 160, 110, 130, 130}, ListRows);
    Button5.setCaption(QStringLiteral("New"));
    DelDev.setCaption(QStringLiteral("Erase"));
    buttonRow({&Button5, &DelDev}, 16, ScreenHeight - ButtonHeight - 14, 90);
    closeAtFoot(Button4, ScreenWidth, ScreenHeight);

    // The device panel and the removal panel open over the list.
    constexpr int BoxWidth = 440, BoxHeight = 250, CaptionWidth = 170, EntryWidth = 200;
    NewLower.setBounds((ScreenWidth - BoxWidth) / 2, 70, BoxWidth, BoxHeight);
    NewLower.hide();
    Label282.setBold(true);
    Label282.setBounds(Margin, Margin, BoxWidth - 2 * Margin, RowHeight);
    IdCaption.setCaption(QStringLiteral("Device ID"));
    BranchCaption.setCaption(QStringLiteral("Branch"));
    UsesCaption.setCaption(QStringLiteral("Uses After Last Service"));
    ServiceCaption.setCaption(QStringLiteral("Service Date"));
    // The position returned lies below the last field and places the message line, so another
    // field pushes the message down. BoxHeight is fixed and would have to grow with it, since the
    // buttons are placed from the bottom edge.
    const int below = fields({{&IdCaption, &NewDevId}, {&BranchCaption, &NewDevBr}, {&UsesCaption, &NewDevServ},
                              {&ServiceCaption, &ServDate}},
                             Margin, 38, CaptionWidth, EntryWidth);
    NewDevBr.setItems(Branches);
    Label287.setCaption(QStringLiteral("All fields are required !"));
    Label287.setFontColour(ui::colour::Red);
    Label287.setBounds(Margin, below, BoxWidth - 2 * Margin, RowHeight);
    Label287.hide();
    NewLowerSave.setCaption(QStringLiteral("Save"));
    NewLowerCancel.setCaption(QStringLiteral("Cancel"));
    buttonRow({&NewLowerSave, &NewLowerCancel}, Margin + CaptionWidth + 4, BoxHeight - Margin - ButtonHeight);

    constexpr int RemHeight = 170;
    RemDev.setCaptionApart(QStringLiteral("Erase Lowering Device"));
    RemDev.setBounds((ScreenWidth - BoxWidth) / 2, 90, BoxWidth, RemHeight);
    RemDev.hide();
    RemTitle.setCaption(RemDev.caption());
    RemTitle.setBold(true);
    RemTitle.setBounds(Margin, Margin, BoxWidth - 2 * Margin, RowHeight);
    RemCaption.setCaption(QStringLiteral("Select device to remove"));
    const int sure = fields({{&RemCaption, &SelDevRem}}, Margin, 38, CaptionWidth, EntryWidth);
    SureDelDev.setCaption(QStringLiteral("I Am Sure"));
    SureDelDev.setBounds(Margin + CaptionWidth + 4, sure, EntryWidth, RowHeight);
    DelDevYes.setCaption(QStringLiteral("Remove"));
    DelDevCancel.setCaption(QStringLiteral("Cancel"));
    buttonRow({&DelDevYes, &DelDevCancel}, Margin + CaptionWidth + 4, RemHeight - Margin - ButtonHeight);

    Button4.onClick = [this] { Button4Click(); };
    Button5.onClick = [this] { Button5Click(); };
    // The bool reference is left as it came; the handler opens the device panel and takes no part
    // in whether the cell may be selected.
    LowerGrid.onSelectCell = [this](int col, int row, bool&) { LowerGridSelectCell(col, row); };
    NewLowerSave.onClick = [this] { NewLowerSaveClick(); };
    NewLowerCancel.onClick = [this] { NewLowerCancelClick(); };
    DelDev.onClick = [this] { DelDevClick(); };
    DelDevYes.onClick = [this] { DelDevYesClick(); };
    DelDevCancel.onClick = [this] { DelDevCancelClick(); };
}

void LoweringDeviceScreen::LoweringDevices1Click()
{
    m_form.login.Nowlogged = 0;
    GridListFill fill(LowerGrid, Headings, DeviceDataRows);
    show();
    bringToFront();
    data::Query q(m_form.db(),
                  QStringLiteral("SELECT devid, branch, LastServ, servdate, Prevserv FROM lowerdev ORDER BY tranid"));
    q.open();
    // The cells follow the order of Headings. Both dates go through GridListDate, and their text
    // matters later: NewLowerSaveClick compares the service date cell with the newly formatted
    // date.
    for (data::Query& r : q.rows())
        fill.add(ui::gridRow(r.field("devid").asString(), r.field("branch").asString(),
                             QString::number(r.field("LastServ").asInt64()), GridListDate(r.field("servdate")),
                             GridListDate(r.field("Prevserv"))));
}

void LoweringDeviceScreen::Button4Click() { m_form.navigation->closeScreen(*this); }

void LoweringDeviceScreen::openDevicePanel(bool adding)
{
    NewLowDev = adding;
    // The id can be typed for a new device only. An edit finds its rows by this id, so a changed
    // one would update another device or none.
    NewDevId.setEnabled(adding);
    Label282.setCaption(adding ? QStringLiteral("New Lowering Device") : QStringLiteral("Edit Lowering Device"));
    // A refusal of the last save is no message about this device.
    Label287.hide();
    NewLower.show();
    NewLower.bringToFront();
}

void LoweringDeviceScreen::Button5Click()
{
    m_form.login.Nowlogged = 0;
    openDevicePanel(true);
    // The fields are filled after the panel is opened; openDevicePanel sets the mode, title and
    // message but leaves the entries to its callers.
    ServDate.setDate(m_form.desktop().clock().now().date());
    NewDevId.setText(QString());
    NewDevBr.setText(QString());
    NewDevServ.setText(QString());
}

void LoweringDeviceScreen::LowerGridSelectCell(int, int row)
{
    m_form.login.Nowlogged = 0;
    const QString id = LowerGrid.cell(DeviceIdColumn, row);
    // The blank rows that pad a short list have no id, and leaving here keeps the panel and its
    // mode as they were.
    if (id.isEmpty())
        return;
    openDevicePanel(false);
    NewDevId.setText(id);
    NewDevBr.setText(LowerGrid.cell(DeviceBranchColumn, row));
    NewDevServ.setText(LowerGrid.cell(DeviceUsesColumn, row));
    // Branch and uses are taken from the grid, but the date is read from the table, because the
    // grid holds it as formatted text and the picker needs a date. Where an id has several rows,
    // the one with the lowest tranid supplies it.
    data::Query q(m_form.db(), QStringLiteral("SELECT servdate FROM lowerdev WHERE devid = :devid ORDER BY tranid LIMIT 1"));
    q.bind("devid", id).open();
    if (!q.eof() && !q.field("servdate").isNull())
        ServDate.setDate(q.field("servdate").asDate());
}

void LoweringDeviceScreen::refuse(const QString& reason)
{
    Label287.setCaption(reason);
    Label287.show();
}

void LoweringDeviceScreen::closeDevicePanel()
{
    NewLower.hide();
    m_form.desktop().processMessages();
}

void LoweringDeviceScreen::NewLowerSaveClick()
{
    m_form.login.Nowlogged = 0;
    const QString id = NewDevId.text();
    // These tests apply to a new device. In an edit an empty branch is accepted, while empty uses
    // are still refused below, by DeviceUses and with its own message.
    if (NewLowDev && (id.isEmpty() || id == QLatin1String(" ") || NewDevBr.text().isEmpty()
                      || NewDevServ.text().isEmpty())) {
        refuse(QStringLiteral("All fields are required !"));
        return;
    }
    // The funeral save counts a use by adding one: the column holds a whole number.
    const std::optional<int> uses = DeviceUses(NewDevServ.text());
    if (!uses) {
        refuse(QStringLiteral("Uses After Last Service must be a whole number !"));
        return;
    }
    // The uses are the parsed number, not the typed text, so " 07 " is stored and listed as 7.
    const LoweringDevice device{id, NewDevBr.text(), *uses, ServDate.date()};
    const QString serviced = m_form.login.aformat.dateText(device.servdate);
    if (NewLowDev) {
        AddLoweringDevice(m_form.db(), device);
        closeDevicePanel();
        // The row count is one past the last row, which means a new row at the end. A grid of
        // exactly 7 rows may still hold blanks, so its first empty row is used instead: with 4
        // devices that is row 5. With 6 devices none is empty and the new one goes to row 7. A
        // longer grid has no padding to search.
        int row = LowerGrid.rowCount();
        if (LowerGrid.rowCount() == ListRows)
            for (int r = 1; r <= DeviceDataRows; ++r)
                if (LowerGrid.cell(DeviceIdColumn, r).isEmpty()) {
                    row = r;
                    break;
                }
        // The previous service is blank because AddLoweringDevice does not set Prevserv.
        PutGridListRow(LowerGrid, row, {id, device.branch, QString::number(device.lastserv), serviced, QString()});
        return;
    }

    // False means that no row has this id any more, for instance after a removal on another
    // workstation. The panel closes and the grid stays as it was.
    if (!UpdateLoweringDevice(m_form.db(), device)) {
        closeDevicePanel();
        return;
    }
    // Each row as the server keeps it: the date it showed becomes the
    // previous service only when the new date differs.
    for (int r = 1; r < LowerGrid.rowCount(); ++r) {
        // The loop runs on after a match, because the update changed every table row of this id
        // and the grid may show several.
        if (LowerGrid.cell(DeviceIdColumn, r) != id)
            continue;
        LowerGrid.setCell(DeviceBranchColumn, r, device.branch);
        LowerGrid.setCell(DeviceUsesColumn, r, QString::number(device.lastserv));
        const QString shown = LowerGrid.cell(DeviceServiceColumn, r);
        // The dates are compared as text, so aformat and GridListDate must write a date alike;
        // otherwise an unchanged date would be moved to the previous service here although the
        // table kept it. The old text is copied before its cell is overwritten, the same order as
        // in the SQL statement.
        if (shown != serviced) {
            LowerGrid.setCell(DevicePreviousColumn, r, shown);
            LowerGrid.setCell(DeviceServiceColumn, r, serviced);
        }
    }
    closeDevicePanel();
}

void LoweringDeviceScreen::NewLowerCancelClick()
{
    m_form.login.Nowlogged = 0;
    NewLower.hide();
}

void LoweringDeviceScreen::DelDevClick()
{
    m_form.login.Nowlogged = 0;
    RemDev.show();
    RemDev.bringToFront();
    QStringList ids;
    // The ids come from the grid, not from the table, so a device added elsewhere since the
    // register was opened is not offered.
    for (int r = 1; r < LowerGrid.rowCount(); ++r)
        ids << LowerGrid.cell(DeviceIdColumn, r);
    SelDevRem.setItems(ids);
    SelDevRem.setText(QString());
    // The tick is cleared at each opening, so a confirmation left from an earlier visit does not
    // count for the next device.
    SureDelDev.setChecked(false);
}

void LoweringDeviceScreen::DelDevYesClick()
{
    m_form.login.Nowlogged = 0;
    // Without the tick nothing happens and the panel stays open.
    if (!SureDelDev.checked())
        return;
    const QString id = SelDevRem.text();
    // One statement: a device another workstation removed first is simply not there.
    data::Query q(m_form.db(), QStringLiteral("DELETE FROM lowerdev WHERE devid = :devid"));
    q.bind("devid", id).execSql();
    // Nothing was deleted, so the grid is left alone and the panel stays open with its choice and
    // tick.
    if (q.rowsAffected() == 0)
        return;
    // The search runs from the bottom and stops at the first match, so one grid row is taken out.
    // Stopping at once also matters because the rows below the removed one change their numbers.
    // DeviceDataRows is passed along for the six data rows the list keeps at least.
    for (int r = LowerGrid.rowCount() - 1; r >= 1; --r)
        if (LowerGrid.cell(DeviceIdColumn, r) == id) {
            RemoveGridListRow(LowerGrid, r, DeviceDataRows);
            break;
        }
    SureDelDev.setChecked(false);
    RemDev.hide();
}

void LoweringDeviceScreen::DelDevCancelClick()
{
    m_form.login.Nowlogged = 0;
    RemDev.hide();
}

} // namespace fleet
