// The Fuel tab of the vehicle record: the fuel consumption and the fuel notes.

#include "fleet/vehiclefuel.h"

#include "data/data.h"
#include "fleet/gridlist.h"
#include "fleet/vehiclefigures.h"
#include "shell/tform1.h"
#include "ui/layout.h"
#include "ui/screenparts.h"

namespace fleet {

namespace {

// Used both to lay the table out and to fill it; the cells given to gridRow in TabSheet26Enter
// stand in this same order, so a column is moved in both places.
const QStringList FuelHeadings = {QStringLiteral("Date"),     QStringLiteral("Driver"), QStringLiteral("Litre"),
                                  QStringLiteral("Start Km"), QStringLiteral("End Km"), QStringLiteral("Econ")};

} // namespace

VehicleFuelTab::VehicleFuelTab(shell::TForm1& form, ui::TabSheet& sheet, const ui::Edit& registration,
                               FuelNotesPanel notes, VehicleRecord& opened)
    : VehicleRecordTab(form, opened)
    , m_sheet(sheet)
    , m_registration(registration)
    , m_notes(notes)
{
    // The handlers hold this tab's address, and two of them sit on the notes panel's buttons,
    // which m_notes only refers to; the tab has to stay where it is for as long as those buttons
    // can be clicked.
    layOut();
    Button339.onClick = [this] { TabSheet26Enter(); };
    Button510.onClick = [this] { Button510Click(); };
    m_notes.update.onClick = [this] { Button512Click(); };
    m_notes.close.onClick = [this] { Button511Click(); };
}

void VehicleFuelTab::layOut()
{
    using namespace ui::layout;
    constexpr int Row = RowHeight, Pitch = RowHeight + 4;

    // Its title over the table, "Notes" and "Refresh" beside it.
    Button510.setCaption(QStringLiteral("Notes"));
    Button510.setBounds(660, 4, 90, ButtonHeight);
    FuelTitle.setCaption(QStringLiteral("Fuel Consumption"));
    FuelTitle.setBold(true);
    FuelTitle.setBounds(4, 4, 300, Row);
    sg102.setBounds(4, 4 + Pitch + 2, 600, 150);
    // The six widths add up to 570 within the grid's 600.
    ui::layout::listGrid(sg102, FuelHeadings, {80, 170, 80, 80, 80, 80});
    Button339.setCaption(QStringLiteral("Refresh"));
    Button339.setBounds(660, 4 + ButtonHeight + Gap, 90, ButtonHeight);

    // The fuel notes lie over the record's tabs, below its header.
    m_notes.panel.setCaptionApart(QStringLiteral("Fuel Notes"));
    m_notes.title.setCaption(QStringLiteral("Fuel Notes"));
    m_notes.title.setBold(true);
    m_notes.title.setBounds(12, 8, 300, Row);
    // Pitch cancels out: the memo starts at 8 + Pitch and is 151 - Pitch high, so its lower edge
    // stays at 159 whatever the row height.
    m_notes.notes.setBounds(12, 8 + Pitch, 640, 171 - Pitch - 20);
    m_notes.update.setCaption(QStringLiteral("Update"));
    m_notes.close.setCaption(QStringLiteral("Close"));
    m_notes.update.setBounds(666, 8 + Pitch, 90, ButtonHeight);
    m_notes.close.setBounds(666, 8 + Pitch + ButtonHeight + 6, 90, ButtonHeight);
}

void VehicleFuelTab::TabSheet26Enter()
{
    touch();
    if (m_loaded)
        return;
    // Read before the grid is touched, so an exception from the query leaves the table as it was.
    const std::vector<FuelLine> lines = FuelLines(m_form.db(), m_registration.text());
    const shell::FormatSettings& format = m_form.login.aformat;
    GridListFill fill(sg102, FuelHeadings);
    // A line without a valid date gets an empty first cell and keeps its other figures.
    for (const FuelLine& l : lines)
        fill.add(ui::gridRow(l.date.isValid() ? format.dateText(l.date) : QString(), l.driver, l.litre, l.startKm, l.endKm,
                             l.economy));
    // Set last: when the reading throws, the flag stays false and the next entry tries again.
    m_loaded = true;
}

void VehicleFuelTab::Button510Click()
{
    touch();
    // Emptied first, so no vehicle shows the notes of the one before.
    m_notes.notes.setText(QString());
    // Should several rows carry the registration, the one with the lowest tranid supplies the
    // notes; without a row the memo stays empty.
    data::Query q(m_form.db(), QStringLiteral("SELECT fuelcomm FROM vehicle WHERE RegNr = :reg ORDER BY tranid LIMIT 1"));
    q.bind("reg", m_registration.text());
    q.open();
    if (!q.eof())
        m_notes.notes.setText(q.field("fuelcomm").asString());
    m_notes.panel.show();
    m_notes.panel.bringToFront();
}

void VehicleFuelTab::Button512Click()
{
    touch();
    // Writes to every row of the registration, so the row that Button510Click picks is among them.
    data::Query up(m_form.db(), QStringLiteral("UPDATE vehicle SET fuelcomm = :notes WHERE RegNr = :reg"));
    up.bind("notes", m_notes.notes.text()).bind("reg", m_registration.text());
    up.execSql();
    // Reached only once the statement has gone through; an exception leaves the panel open with
    // the typed text still in it.
    m_notes.panel.hide();
}

// Typed changes are dropped, since the next Button510Click empties the memo and reads the stored
// notes again.
void VehicleFuelTab::Button511Click()
{
    touch();
    m_notes.panel.hide();
}

} // namespace fleet
