// The Finance tab of the vehicle record: the finance columns, the logbook
// panel with the change of ownership, the two one-time logbook stamps and the
// roadworthiness tests (code "22").

#include "fleet/vehiclefinance.h"

#include "app/rights.h"
#include "data/data.h"
#include "fleet/gridlist.h"
#include "fleet/recordtablayout.h"
#include "fleet/vehiclerecordrow.h"
#include "shell/tform1.h"
#include "ui/layout.h"

#include <initializer_list>
#include <memory>

namespace fleet {

namespace {

/** Right 91 "Update finance": the Finance tab's "Update", "Logbook" and the logbook panel's "Update". */
constexpr int FinanceRight = 91;
/** A roadworthiness result is recorded from this many characters. */
constexpr int CorResultLength = 4;

// `PaperPitch` is the step from one row of the COR panel to the next.
constexpr int PaperRow = ui::layout::RowHeight, PaperPitch = PaperRow + 4;

// The `vehwhat` value under which Button515Click writes a test and fillCorList finds it again;
// both must use the same text.
const QString CorTestEvent = QStringLiteral("22");

// The logbook ticks are stored as text, and `Label1840` holds its state in the same form.
QString paperFlag(bool ticked) { return ticked ? QStringLiteral("Y") : QStringLiteral("N"); }

} // namespace

// The layout comes before the handlers, so nothing can fire while the controls are being set up.
// The registration and the vehicle id are read from their controls at each click, so a write goes
// to the vehicle shown at that moment.
VehicleFinanceTab::VehicleFinanceTab(shell::TForm1& form, ui::TabSheet& sheet, ui::Panel& record,
                                     const ui::Edit& registration, const ui::Label& vehicleId, VehicleRecord& opened)
    : VehicleRecordTab(form, opened)
    , m_sheet(sheet)
    , m_record(record)
    , m_registration(registration)
    , m_vehicleId(vehicleId)
{
    layOut();
    layOutCor();
    Button234.onClick = [this] { Button234Click(); };
    Button254.onClick = [this] { Button254Click(); };
    Button255.onClick = [this] { Button255Click(); };
    Button256.onClick = [this] { Button256Click(); };
    CheckBox510.onClick = [this] { CheckBox510Click(); };
    CheckBox511.onClick = [this] { CheckBox511Click(); };
    Button513.onClick = [this] { Button513Click(); };
    Button515.onClick = [this] { Button515Click(); };
    Button516.onClick = [this] { Button516Click(); };
    Button514.onClick = [this] { Button514Click(); };
}

void VehicleFinanceTab::layOut()
{
    using namespace recordtab;
    const auto caption = Caption;
    const auto buttons = Buttons;
    Place(m_captions, m_sheet, {{"Finance House", &Edit455}, {"Account Number", &Edit456}, {"Bank", &Edit457},
                       {"Final Payment", &dt70}, {"Ownership", &Edit458}, {"Warrantee KM", &Edit468},
                       {"Logbook Requested", &dt97}, {"Logbook Received", &dt98}},
          4, 4, 110, 130, 5);
    Place(m_captions, m_sheet, {{"Notes", &Memo26}}, 520, 4, 40, 200, 1);
    // Set after Place, so these bounds are the ones that stand: the memo covers three rows.
    Memo26.setBounds(564, 4, 190, 3 * Pitch);
    caption(CheckBox510, "Logbook Scanned", 260, 4 + 3 * Pitch, 300);
    buttons({{&Button234, "Update"}, {&Button254, "Logbook"}, {&Button513, "COR"}}, 260, 4 + 4 * Pitch + 4);
    // The logbook panel has more rows than a sheet: it lies over the whole record.
    Panel108.setCaptionApart(QStringLiteral("Logbook Info"));
    Panel108.setBounds(8, 40, 767, 440);
    Panel108.hide();
    Place(m_captions, Panel108,
          {{"Original Logbook", &ComboBox122}, {"Copy Logbook", &ComboBox123}, {"Logbook Info", &Edit459},
                     {"Order Nr", &Edit475}},
          10, 10, 110, 150, 4);
    for (ui::ComboBox* yesNo : {&ComboBox122, &ComboBox123}) {
        yesNo->setStyle(ui::ComboBox::Style::DropDownList);
        yesNo->setItems({QStringLiteral("Yes"), QStringLiteral("No")});
    }
    caption(CheckBox393, "Registration Changed", 300, 10, 220);
    caption(CheckBox391, "New Logbook Received", 300, 10 + Pitch, 220);
    caption(CheckBox392, "Logbook received by management", 300, 10 + 2 * Pitch, 260);
    // Never shown. It remembers whether the receipt of the new logbook is already on record, which
    // Button256Click compares with the tick in `CheckBox391`.
    Label1840.setBounds(600, 10, 30, Row - 3);
    Label1840.hide();
    OwnershipGroup.setCaption(QStringLiteral("Change Of Ownership"));
    OwnershipGroup.setBounds(10, 10 + 4 * Pitch + 8, 740, 4 * Pitch + 30);
    Place(m_captions, OwnershipGroup, {{"Pre-Budget", &Edit673}, {"COR", &Edit674}, {"Completed", &Edit675},
                           {"Logbook to HR", &Edit676}, {"Index Signed Off", &Edit677}, {"Company Name ", &Edit690}},
          10, 22, 110, 200, 3);
    caption(CheckBox511, "Re-Registration complete", 10, 22 + 3 * Pitch, 500);
    buttons({{&Button256, "Update"}, {&Button255, "Close"}}, 10, 400);
}

void VehicleFinanceTab::layOutCor()
{
    // "COR": the past tests on the left, a new test and the re-test on the right.
    recordtab::RecordPanel(Panel67, Panel67Title, "COR", 60, 50, 650, 330);
    constexpr int Top = 40, Right = 372;
    // The height is 240: the panel's 330 less the 40 above the grid and 50 kept below it for the
    // buttons.
    sg52.setBounds(12, Top, 346, 330 - Top - 50);
    sg52.setColCount(3);
    sg52.setFixedCols(0);
    sg52.setColWidth(0, 90);
    sg52.setColWidth(1, 140);
    sg52.setColWidth(2, 100);
    int y = Top;
    recordtab::CaptionedBox(m_captions, Panel67, "Test Date", dt94, Right, y, 100, 150);
    // The `y += PaperPitch` in the arguments moves down a row and passes on the new value, so each
    // place depends on the order of these calls.
    recordtab::CaptionedBox(m_captions, Panel67, "Result", ComboBox218, Right, y += PaperPitch, 100, 150);
    Button515.setCaption(QStringLiteral("Test"));
    Button515.setBounds(Right + 104, y += PaperPitch, 90, ui::layout::ButtonHeight);
    y += PaperPitch + 16;
    recordtab::CaptionedBox(m_captions, Panel67, "Re-Test Date", dt95, Right, y, 100, 150);
    // Moving the label into `m_captions` keeps it alive; as a plain local it would be destroyed at
    // the end of this method.
    auto notes = std::make_unique<ui::Label>(Panel67, QString());
    notes->setCaption(QStringLiteral("Notes"));
    notes->setBounds(Right, (y += PaperPitch) + 3, 100, PaperRow - 3);
    m_captions.push_back(std::move(notes));
    // The memo takes the height left between its top and the 50 kept for the buttons.
    Memo27.setBounds(Right + 104, y, 160, 330 - y - 50);
    recordtab::Buttons({{&Button516, "Update"}, {&Button514, "Close"}}, 12, 330 - 40);
}

// Fills the controls of the sheet and of both panels from the record. The list of past tests is
// not part of it: Button513Click reads that when the COR panel opens.
void VehicleFinanceTab::load(const VehicleRecord& r)
{
    using recordtab::PutDate;
    auto flag = VehicleRecord::flag;
    // Finance, with its two stamps: shown, never written, by an opening.
    Edit455.setText(r.finhouse);
    Edit456.setText(r.accnr);
    Edit457.setText(r.bank);
    Edit458.setText(r.ownera);
    Edit468.setText(r.warrkm);
    PutDate(dt70, r.finalpay);
    PutDate(dt97, r.logreq);
    PutDate(dt98, r.logrec);
    Memo26.setText(r.regcom);
    auto stamp = [](ui::CheckBox& box, const QString& who, const QString& when, const QString& caption) {
        // A name of fewer than five characters counts as no stamp, and the box is open for
        // ticking. From five on, the box is ticked and locked, with the name and date in its
        // caption.
        if (who.size() < 5) {
            box.setEnabled(true);
            box.setChecked(false);
            box.setCaption(caption);
        } else {
            // Disabled before it is ticked: if setChecked fires the click handler, stampLogbook
            // sees a disabled box and returns. In the other order, merely opening a record could
            // write a stamp.
            box.setEnabled(false);
            box.setChecked(true);
            box.setCaption(caption + QStringLiteral(" : ") + who + QLatin1Char(' ') + when);
        }
    };
    stamp(CheckBox511, r.reregwho, r.reregwhen, QStringLiteral("Re-Registration complete"));
    stamp(CheckBox510, r.logscanwho, r.logscanwhen, QStringLiteral("Logbook Scanned"));

    // The logbook panel.
    ComboBox122.setText(r.logbookorig);
    ComboBox123.setText(r.logbookcop);
    Edit459.setText(r.logbookinfo);
    Edit475.setText(r.regchord);
    Edit673.setText(r.preb);
    Edit674.setText(r.cor);
    Edit675.setText(r.completed);
    Edit676.setText(r.loghr);
    Edit677.setText(r.insig);
    Edit690.setText(r.tranname);
    CheckBox393.setChecked(flag(r.regch));
    CheckBox391.setChecked(flag(r.lrec));
    CheckBox392.setChecked(flag(r.lrecm));
    // Taken from the stored flag and not from the box, which the operator may change before
    // pressing Update.
    Label1840.setCaption(paperFlag(flag(r.lrec)));

    PutDate(dt95, r.cortest);
    Memo27.setText(r.corcom);
}

// Copies the finance boxes into the record that saveChanged hands over. Logbook fields and the two
// stamps are left alone, as they have their own ways of being saved. A box added to load needs its
// line here too, or what is typed in it is not kept.
void VehicleFinanceTab::storeFinance(VehicleRecord& r) const
{
    r.finhouse = Edit455.text();
    r.accnr = Edit456.text();
    r.bank = Edit457.text();
    r.finalpay = dt70.date();
    r.ownera = Edit458.text();
    r.warrkm = Edit468.text();
    r.logreq = dt97.date();
    r.logrec = dt98.date();
    r.regcom = Memo26.text();
}

// The counterpart for the logbook panel, run by its own Update. The three ticks go back as "Y" or
// "N".
void VehicleFinanceTab::storeLogbook(VehicleRecord& r) const
{
    r.logbookorig = ComboBox122.text();
    r.logbookcop = ComboBox123.text();
    r.logbookinfo = Edit459.text();
    r.regch = paperFlag(CheckBox393.checked());
    r.lrec = paperFlag(CheckBox391.checked());
    r.lrecm = paperFlag(CheckBox392.checked());
    r.regchord = Edit475.text();
    r.preb = Edit673.text();
    r.cor = Edit674.text();
    r.completed = Edit675.text();
    r.loghr = Edit676.text();
    r.insig = Edit677.text();
    r.tranname = Edit690.text();
}

// Without right 91 the click ends silently and the boxes keep what was typed.
void VehicleFinanceTab::Button234Click()
{
    touch();
    if (!shell::SecurePosition(m_form.login.SecureString, FinanceRight))
        return;
    // storeFinance is passed in as a function, so the boxes are copied into whichever record
    // saveChanged supplies for this id.
    saveChanged(m_vehicleId.caption(), [this](VehicleRecord& r) { storeFinance(r); });
}

// Only shows the panel. Its boxes were filled by load, so nothing is read here.
void VehicleFinanceTab::Button254Click()
{
    touch();
    if (!shell::SecurePosition(m_form.login.SecureString, FinanceRight))
        return;
    Panel108.show();
    Panel108.bringToFront();
}

// Hides the panel without saving or resetting it: unsaved entries are there again at the next
// "Logbook", until load fills the boxes anew.
void VehicleFinanceTab::Button255Click()
{
    touch();
    Panel108.hide();
}

void VehicleFinanceTab::Button256Click()
{
    touch();
    if (!shell::SecurePosition(m_form.login.SecureString, FinanceRight))
        return;
    // Read once, so the stamp and the save below go to the same vehicle.
    const QString id = m_vehicleId.caption();
    // The receipt is stamped only on the step from "N" to ticked. Unticking the box does not set
    // the label back, so ticking it again while the label reads "Y" gives no second stamp.
    if (CheckBox391.checked() && Label1840.caption() == QLatin1String("N")) {
        // The label changes only after this call has returned; should it throw, the label still
        // reads "N" and the next Update tries again.
        StampNewLogbook(m_form.db(), id);
        // The first receipt is recorded: a second Update keeps its time.
        Label1840.setCaption(QStringLiteral("Y"));
    }
    saveChanged(id, [this](VehicleRecord& r) { storeLogbook(r); });
}

// Serves both one-time ticks. The stamp is written at the click itself, without waiting for an
// Update, and the box is then locked.
void VehicleFinanceTab::stampLogbook(ui::CheckBox& box, VehicleStamp stamp, const QString& caption)
{
    touch();
    // The record opener ticks a stored stamp with the box disabled: only the operator's own tick writes one.
    if (!box.enabled() || !box.checked())
        return;
    // The caption starts out with this operator and today. Both are replaced only when
    // StampVehicle reports false and a stored name is found.
    QString who = m_form.login.UserName, when = today().toString(QStringLiteral("dd/MM/yyyy"));
    if (!StampVehicle(m_form.db(), stamp, m_registration.text(), who)) {
        // Another workstation stamped it first: its name and date are the ones shown.
        const bool scanned = stamp == VehicleStamp::LogbookScanned;
        // Column names cannot be bound as parameters, so each stamp has its own full statement;
        // the shared aliases let the lines below read either. With several rows for a
        // registration, the lowest `tranid` is read.
        data::Query q(m_form.db(), scanned ? QStringLiteral("SELECT logscanwho AS who, logscanwhen AS stamped FROM "
                                                           "vehicle WHERE regnr = :reg ORDER BY tranid LIMIT 1")
                                           : QStringLiteral("SELECT reregwho AS who, reregwhen AS stamped FROM "
                                                           "vehicle WHERE regnr = :reg ORDER BY tranid LIMIT 1"));
        q.bind("reg", m_registration.text());
        q.open();
        if (!q.eof() && !q.field("who").asString().isEmpty()) {
            who = q.field("who").asString();
            when = GridListDate(q.field("stamped"));
        }
    }
    // Locked whether the stamp is this operator's or an earlier one, so further clicks write
    // nothing.
    box.setEnabled(false);
    box.setCaption(caption + who + QLatin1Char(' ') + when);
}

void VehicleFinanceTab::CheckBox510Click()
{
    stampLogbook(CheckBox510, VehicleStamp::LogbookScanned, QStringLiteral("Logbook scanned : "));
}

void VehicleFinanceTab::CheckBox511Click()
{
    stampLogbook(CheckBox511, VehicleStamp::ReRegistered, QStringLiteral("Re-Registration complete : "));
}

// Reads the tests again from the database in the order they were entered. That need not be the
// order of their dates: a test entered late with an earlier date stands at the end.
void VehicleFinanceTab::fillCorList(const QString& registration)
{
    data::Query q(m_form.db(), QStringLiteral(
        "SELECT vehwhen, vehres, vehuser FROM vehevent WHERE vehreg = :reg AND vehwhat = :what ORDER BY tranid"));
    q.bind("reg", registration).bind("what", CorTestEvent);
    q.open();
    GridListFill fill(sg52, {QStringLiteral("Date"), QStringLiteral("Result"), QStringLiteral("User")});
    for (data::Query& r : q.rows())
        fill.add(ui::gridRow(GridListDate(r.field("vehwhen")), r.field("vehres").asString(), r.field("vehuser").asString()));
}

// Clears the result and sets the test date to today, so an earlier entry is not recorded twice by
// mistake. The re-test date and notes stay as load or the operator left them.
void VehicleFinanceTab::Button513Click()
{
    touch();
    ComboBox218.setText(QString());
    dt94.setDateTime(QDateTime(today(), QTime(0, 0)));
    fillCorList(m_registration.text());
    Panel67.show();
    Panel67.bringToFront();
}

// A result of four characters or more adds a row of its own, also for a date that already has a
// test. A shorter one writes nothing.
void VehicleFinanceTab::Button515Click()
{
    touch();
    const QString result = ComboBox218.text();
    if (result.size() < CorResultLength)
        return;
    // `vehwhen` is the test date chosen in the panel and `nowdate` the server's time of entry, so
    // a test entered days later keeps both.
    data::Query ins(m_form.db(), QStringLiteral(
        "INSERT INTO vehevent (vehreg, vehwhat, vehwhen, vehuser, nowdate, vehres) "
        "VALUES (:reg, :what, :when, :user, current_timestamp, :result)"));
    ins.bind("reg", m_registration.text())
        .bind("what", CorTestEvent)
        .bind("when", dt94.date())
        .bind("user", m_form.login.UserName)
        .bind("result", result);
    ins.execSql();
    // Read again so the new test shows at once; the panel stays open for the re-test date and
    // notes.
    fillCorList(m_registration.text());
}

// Saves only the re-test date and notes; results are written by Button515Click. The update goes by
// registration and not by id, so it reaches every row that carries it. The panel closes after the
// update, so an error that is thrown leaves it open with the notes still there.
void VehicleFinanceTab::Button516Click()
{
    touch();
    data::Query up(m_form.db(), QStringLiteral("UPDATE vehicle SET cortest = :retest, corcom = :notes WHERE regnr = :reg"));
    up.bind("retest", dt95.date()).bind("notes", Memo27.text()).bind("reg", m_registration.text());
    up.execSql();
    Panel67.hide();
}

// Closes without saving the re-test date and notes. Tests already added with "Test" stay recorded.
void VehicleFinanceTab::Button514Click()
{
    touch();
    Panel67.hide();
}

} // namespace fleet
