// The vehicle record's header: "New", the branch lock, Save, the odometer
// and registration updates.

#include "app/rights.h"
#include "data/auditrow.h"
#include "data/data.h"
#include "fleet/gridlist.h"
#include "fleet/vehiclerecordrow.h"
#include "fleet/vehiclerow.h"
#include "fleet/vehiclescreen.h"
#include "shell/tform1.h"
#include "ui/layout.h"

#include <utility>

namespace fleet {

namespace {

constexpr int RecordRow = ui::layout::RowHeight, RecordButton = ui::layout::ButtonHeight;
constexpr int RecordPitch = RecordRow + 9;

// Accepts the characters 0 to 9 alone, so a sign, a blank, a decimal point or a digit of another
// script fails, and so does an empty text.
bool onlyDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

QString recordFlag(const ui::CheckBox& box) { return box.checked() ? QStringLiteral("Y") : QStringLiteral("N"); }

} // namespace

// Gives the reading as a number, or nothing when it is refused. With "45000" loaded, "45000" and
// "44999" are refused because the reading must rise; "45120" passes if 120 is below
// OdometerJumpLimit.
std::optional<qint64> AcceptedOdometerReading(const QString& loaded, const QString& reading)
{
    // A vehicle without a reading counts as standing at 1, so its first reading goes through the
    // same checks as later ones.
    const QString was = loaded.isEmpty() ? QStringLiteral("1") : loaded;
    // A reading of 19 digits or more would not fit; nobody drives that far.
    if (reading.size() < 2 || reading.size() > 18 || !onlyDigits(reading) || !onlyDigits(was) || was.size() > 18)
        return std::nullopt;
    // Both texts have at most 18 digits by now, so neither conversion can overflow.
    const qint64 before = was.toLongLong(), after = reading.toLongLong();
    if (after <= before || after - before >= OdometerJumpLimit)
        return std::nullopt;
    return after;
}

// Built at the first call and handed out by reference; layOutRecord offers the names in this
// order.
const QStringList& VehicleBranches()
{
    static const QStringList branches = {QStringLiteral("Ostwyn"),     QStringLiteral("Korvash"),
                                         QStringLiteral("Finance"),    QStringLiteral("Head Office"),
                                         QStringLiteral("Dravell"),    QStringLiteral("Brimhollow"),
                                         QStringLiteral("Saltrey"),    QStringLiteral("Workshop")};
    return branches;
}

const QStringList& VehicleTypes()
{
    static const QStringList types = {QStringLiteral("2 X 4"), QStringLiteral("4 X 4"), QStringLiteral("Executive")};
    return types;
}

void VehicleScreen::layOutRecord()
{
    // The record over the whole register: the header on top, its tabs below.
    NewVeh.setBounds(2, 2, 783, 491);
    NewVeh.hide();
    NewVehTitle.setCaption(QStringLiteral("New Vehicle"));
    NewVehTitle.setBold(true);
    NewVehTitle.setFontSize(12);
    NewVehTitle.setBounds(12, 8, 260, 24);
    NewVehMsg.setFontColour(ui::colour::Red);
    NewVehMsg.setBounds(290, 12, 480, RecordRow - 3);
    NewVehMsg.hide();

    // The three columns of the header all start at 44 and step by RecordPitch, which keeps their
    // rows level. Boxes and captions are paired by index, so a new row needs an entry in both
    // arrays and a higher loop count.
    int top = 44;
    const std::pair<ui::Label*, ui::Control*> left[] = {
        {&RegCaption, &NewReg},   {&BranchCaption, &NewVehBr}, {&TypeCaption, &NewVehType},
        {&DescCaption, &NewVehDesc}, {&MakeCaption, &NewVehMake}, {&ModelCaption, &NewVehModel}};
    const char* const leftCaptions[] = {"Reg Nr :", "Branch :", "Type :", "Description :", "Vehicle Make", "Vehicle Model"};
    for (int i = 0; i < 6; ++i) {
        left[i].first->setCaption(QString::fromLatin1(leftCaptions[i]));
        left[i].first->setBounds(12, top + 3, 100, RecordRow - 3);
        left[i].second->setBounds(116, top, 180, RecordRow);
        top += RecordPitch;
    }
    NewVehBr.setStyle(ui::ComboBox::Style::DropDownList);
    NewVehBr.setItems(VehicleBranches());
    NewVehType.setStyle(ui::ComboBox::Style::DropDownList);
    NewVehType.setItems(VehicleTypes());

    top = 44;
    const std::pair<ui::Label*, ui::Control*> middle[] = {
        {&LicCaption, &dt56}, {&OdoCaption, &Edit463}, {&RadioCaption, &NewVehRadio}, {&PolishCaption, &NewVehPolish}};
    const char* const middleCaptions[] = {"Lic Exp :", "Odometer", "2 Way Radio", "Last Polish"};
    for (int i = 0; i < 4; ++i) {
        middle[i].first->setCaption(QString::fromLatin1(middleCaptions[i]));
        middle[i].first->setBounds(312, top + 3, 86, RecordRow - 3);
        middle[i].second->setBounds(402, top, 130, RecordRow);
        top += RecordPitch;
    }
    Button75.setCaption(QStringLiteral("Update"));
    // Level with the licence date, the first row of the middle column; the odometer's button below
    // is one pitch further down.
    Button75.setBounds(538, 42, 70, RecordButton);
    Button236.setCaption(QStringLiteral("Update"));
    Button236.setBounds(538, 42 + RecordPitch, 70, RecordButton);

    top = 44;
    for (auto [box, caption] : {std::pair{&NewVehAvail, "Available"}, std::pair{&NewVehFun, "Funeral"},
                                std::pair{&NewVehBatt, "Battery Check"}, std::pair{&NewVehTyre, "Tyre Check"},
                                std::pair{&NewVehNet, "Netstar Test"}, std::pair{&NewVehServ, "Service"}}) {
        box->setCaption(QString::fromLatin1(caption));
        box->setBounds(628, top, 140, RecordRow);
        top += RecordPitch;
    }
    NewVehSold.setCaption(QStringLiteral("This vehicle has been sold !"));
    NewVehSold.setBounds(312, 44 + 4 * RecordPitch + 2, 220, RecordRow);
    // Directly under the sixth row, the last of the left and right columns. The tabs' top and
    // height are worked out from this as well.
    const int buttons = 44 + 6 * RecordPitch;
    ui::layout::buttonRow({&Button207, &NewVehSave, &NewVehCancel}, 12, buttons, 90);
    Button207.setCaption(QStringLiteral("Images"));
    NewVehSave.setCaption(QStringLiteral("Save"));
    NewVehCancel.setCaption(QStringLiteral("Close"));
    ui::layout::buttonRow({&Button207, &NewVehSave, &NewVehCancel}, 12, buttons, 90);
    int keptLeft = 312;
    // Hidden labels that keep values of the opened vehicle: its key for the updates, its branch to
    // put back, its next service to compare on Save, and its odometer as the base for a new
    // reading.
    for (ui::Label* kept : {&NewVehId, &NewVehBranch, &NewVehNextServ, &NewVehOdoWas}) {
        kept->setBounds(keptLeft, 44 + 5 * RecordPitch + 6, 56, RecordRow - 3);
        kept->hide();
        keptLeft += 60;
    }

    // The record's tabs below the header.
    PageControl4.setBounds(8, buttons + RecordButton + 8, 767, 491 - (buttons + RecordButton + 8) - 6);
    layOutTabs();
}

// Returns void so that a handler can report and leave in one statement, `return refuse(...)`. The
// record stays open with the operator's input.
void VehicleScreen::refuse(const QString& message)
{
    NewVehMsg.setCaption(message);
    NewVehMsg.setFontColour(ui::colour::Red);
    NewVehMsg.show();
}

// Sets the record up for a vehicle that has no row yet. Boxes are emptied one by one because Save
// reads all of them, whether or not the operator has touched them.
void VehicleScreen::CreateVehClick()
{
    touch();
    NewVehSold.setChecked(false);
    // The insert of a new vehicle has no vehsold column, so a tick here would not be stored.
    NewVehSold.setEnabled(false);
    NewVehSave.setEnabled(true);
    NewVehTitle.setCaption(QStringLiteral("New Vehicle"));
    NewVehMsg.hide();
    images.Panel99.hide();
    images.Panel97.hide();
    // The fuel and wash figures belong to the vehicle shown before and are dropped.
    reloadFigures();
    // Sends Save to its INSERT and lets NewVehBrChange accept a chosen branch.
    m_newVehicle = true;
    // Save starts from a copy of m_opened, so a field that no box overwrites would otherwise carry
    // over from the vehicle opened earlier.
    m_opened = VehicleRecord{};
    for (ui::Edit* box : {&NewReg, &NewVehDesc, &NewVehMake, &NewVehModel, &NewVehRadio, &service.NextServ})
        box->setText(QString());
    info.clearForNew();
    netstar.clearForNew();
    NewVehBr.setText(QString());
    NewVehType.setText(QString());
    NewVehAvail.setChecked(false);
    NewVehFun.setChecked(false);
    NewVehPolish.setDateTime(QDateTime(today(), QTime(0, 0)));
    // Save still collects the tabs' boxes while they are hidden, which is why info, netstar and
    // the next service are cleared above.
    PageControl4.hide();
    NewVeh.show();
    NewVeh.bringToFront();
}

// Undoes a choice of branch on an opened vehicle by putting back the one kept in the hidden label.
// Only a new vehicle keeps what was chosen.
void VehicleScreen::NewVehBrChange()
{
    touch();
    if (!m_newVehicle)
        NewVehBr.setText(NewVehBranch.caption());
}

// Checks the three required boxes, gathers header and tabs into one record, then inserts or
// updates depending on m_newVehicle. A refusal leaves the record open; a stored vehicle closes it
// and changes its one list line without reading the whole list again.
void VehicleScreen::NewVehSaveClick()
{
    touch();
    const QString reg = NewReg.text();
    if (reg.isEmpty())
        return refuse(QStringLiteral("You must enter a registration Nr !"));
    if (NewVehBr.text().isEmpty())
        return refuse(QStringLiteral("You must select a branch !"));
    if (NewVehType.text().isEmpty())
        return refuse(QStringLiteral("You must select a type !"));

    // The header and the tabs' boxes into the row, of which Save writes the header's columns.
    VehicleRecord r = m_opened;
    // The boxes go into a copy, so a refusal further down leaves m_opened as it was loaded. The
    // tabs follow the header, so for a field written by both the tab's value would stand.
    storeHeader(r);
    for (VehicleRecordTab* tab : tabs())
        tab->store(r);
    // In the column order of VehGrid; the registration must stay first, because the update below
    // reads it from cell 0.
    const QStringList listCells = {r.RegNr, r.branch, r.Available, r.funeral, r.type, r.description};
    // The columns Save writes to a new and an opened vehicle alike.
    auto bindCommon = [&r](data::Query& q) {
        // Each name here must appear in both statements. Branch and regdate are bound for the
        // insert alone, sold and id for the update alone.
        q.bind("reg", r.RegNr)
            .bind("available", r.Available)
            .bind("funeral", r.funeral)
            .bind("description", r.description)
            .bind("type", r.type)
            .bind("netsys", r.netsys)
            .bind("netexp", r.netexp)
            .bind("nextserv", r.nextserv)
            .bind("assetnr", r.assetnr)
            .bind("vehyear", r.vehyear)
            .bind("make", r.vehmake)
            .bind("model", r.vehmodel)
            .bind("chbat", r.chbat)
            .bind("chtyr", r.chtyr)
            .bind("chnet", r.chnet)
            .bind("radio", r.radio)
            .bind("lpoli", r.lpoli)
            .bind("chser", r.chser);
    };

    if (m_newVehicle) {
        // A new vehicle's odometer starts empty ("Update" records the first
        // reading, with its right and its event row); one typed that is no
        // reading is named, not dropped unsaid, and nothing is stored.
        const QString odometer = Edit463.text().trimmed();
        // Blanks alone trim to an empty text and pass as no reading.
        if (!odometer.isEmpty() && !TypedOdometerReading(odometer))
            return refuse(ReadingRefused(Edit463.text(), QStringLiteral("the vehicle is not saved")));
        // One conditional statement: of two workstations saving one
        // registration at once, only one row is made.
        data::Query ins(m_form.db(), QStringLiteral(
            "INSERT INTO vehicle (RegNr, branch, Available, funeral, description, `type`, regdate, netsys, netexp, "
            "nextserv, assetnr, vehyear, vehmake, vehmodel, chbat, chtyr, chnet, `2radio`, lpoli, chser) "
            "SELECT :reg, :branch, :available, :funeral, :description, :type, :regdate, :netsys, :netexp, :nextserv, "
            ":assetnr, :vehyear, :make, :model, :chbat, :chtyr, :chnet, :radio, :lpoli, :chser FROM DUAL "
            "WHERE NOT EXISTS (SELECT 1 FROM vehicle WHERE RegNr = :reg)"));
        bindCommon(ins);
        ins.bind("branch", r.branch).bind("regdate", r.regdate);
        // No row inserted means that NOT EXISTS found the registration already stored.
        if (ins.execSql() == 0)
            return refuse(QStringLiteral("This vehicle allready exists !"));
        NewVeh.hide();
        AddToGridList(VehGrid, listCells);
        return;
    }

    const int row = m_listRow;
    data::Query find(m_form.db(), QStringLiteral("SELECT tranid FROM vehicle WHERE RegNr = :reg LIMIT 1"));
    // Taken from the list and not from the box, because this Save may be changing the registration
    // itself. The query only confirms that the vehicle still exists; the UPDATE goes by the key in
    // NewVehId.
    find.bind("reg", VehGrid.cell(0, row));
    find.open();
    if (find.eof())
        return;
    // The branch moves only by a transfer and the licence date only by the
    // registration update; a sold mark once set stays.
    data::Query up(m_form.db(), QStringLiteral(
        "UPDATE vehicle SET RegNr = :reg, Available = :available, funeral = :funeral, description = :description, "
        "`type` = :type, netsys = :netsys, netexp = :netexp, nextserv = :nextserv, assetnr = :assetnr, "
        "vehyear = :vehyear, vehmake = :make, vehmodel = :model, chbat = :chbat, chtyr = :chtyr, chnet = :chnet, "
        "`2radio` = :radio, lpoli = :lpoli, chser = :chser, vehsold = IF(:sold = 'Y', 'Y', vehsold) "
        "WHERE tranid = :id"));
    // Writes all the listed columns, changed or not, unlike a tab's saveChanged.
    bindCommon(up);
    // With the box unticked 'N' is bound, and the IF then puts the stored vehsold back.
    up.bind("sold", r.vehsold).bind("id", NewVehId.caption());
    up.execSql();
    // The hidden label holds the next service as it was before this edit, so only a real change
    // leaves an audit row. WriteAuditRow is called directly because audit() would name the member
    // on screen, where this row carries a fixed text.
    if (r.nextserv != NewVehNextServ.caption()) {
        const shell::LoginState& login = m_form.login;
        data::WriteAuditRow(m_form.db(), {login.UserName, login.mymac, QStringLiteral("00000000")},
                            QStringLiteral("Vehicle service updated, %1, was : %2, now : %3 ")
                                .arg(reg, NewVehNextServ.caption(), r.nextserv));
    }
    NewVeh.hide();
    // The remembered row is tested against the grid's present size before it is overwritten;
    // otherwise only the list line is skipped, as the vehicle is already stored.
    if (row >= 1 && row < VehGrid.rowCount())
        VehGrid.setRowCells(row, listCells);
}

// Sets the header's fields and leaves the rest of the record as it came in. Branch and regdate are
// copied too, although only the insert of a new vehicle writes them.
void VehicleScreen::storeHeader(VehicleRecord& r) const
{
    r.RegNr = NewReg.text();
    r.branch = NewVehBr.text();
    r.type = NewVehType.text();
    r.description = NewVehDesc.text();
    r.Available = recordFlag(NewVehAvail);
    r.funeral = recordFlag(NewVehFun);
    r.regdate = dt56.date();
    r.vehmake = NewVehMake.text();
    r.vehmodel = NewVehModel.text();
    r.radio = NewVehRadio.text();
    r.lpoli = NewVehPolish.date();
    r.chbat = recordFlag(NewVehBatt);
    r.chtyr = recordFlag(NewVehTyre);
    r.chnet = recordFlag(NewVehNet);
    r.chser = recordFlag(NewVehServ);
    r.vehsold = recordFlag(NewVehSold);
}

void VehicleScreen::orderStored(qint64 orderId, const QString& amount, const QString& company)
{
    damageReport.orderStored(orderId, amount, company);
}

void VehicleScreen::NewVehCancelClick()
{
    touch();
    NewVeh.hide();
}

// Records a new odometer reading in three steps: the right, a check against the reading loaded
// with the record, and an UPDATE that checks again against the stored one. The event row follows
// only if that UPDATE changed the vehicle.
void VehicleScreen::Button236Click()
{
    touch();
    if (!shell::SecurePosition(m_form.login.SecureString, 99))
        return;
    const std::optional<qint64> reading = AcceptedOdometerReading(NewVehOdoWas.caption(), Edit463.text());
    if (!reading)
        return;
    // Only a reading above the one stored now: a trip or a wash may have
    // raised it since the record was loaded.
    data::Query up(m_form.db(), QStringLiteral(
        "UPDATE vehicle SET odometer = :reading WHERE tranid = :id AND %1").arg(OdometerBelow("value")));
    // The reading is bound twice, as text for the column and as a number for the comparison.
    up.bind("reading", QString::number(*reading)).bind("id", NewVehId.caption()).bind("value", *reading);
    // Loaded at 45000 with 45100 typed, the first check can pass; if a trip has meanwhile stored
    // 45200, no row matches and no event is written.
    if (up.execSql() == 0)
        return;
    data::Query ev(m_form.db(), QStringLiteral(
        "INSERT INTO vehevent (vehreg, vehwhat, vehwhen, nowdate, vehuser, vehres, vehkm, vehwheel) "
        "VALUES (:reg, '8', :today, :today, :user, :reading, :km, :branch)"));
    // `today` is bound once and fills both vehwhen and nowdate, so the two dates of the event
    // agree.
    ev.bind("reg", NewReg.text())
        .bind("today", today())
        .bind("user", m_form.login.UserName)
        .bind("reading", QString::number(*reading))
        .bind("km", transfer.TransferKm.text())
        .bind("branch", NewVehBr.text());
    ev.execSql();
}

} // namespace fleet
