// The fuel notes of the vehicle record's Fuel tab.

#include "app/rights.h"
#include "data/data.h"
#include "fleet/gridlist.h"
#include "fleet/vehiclescreen.h"
#include "shell/tform1.h"
#include "ui/layout.h"

namespace fleet {

namespace {

// Runs a notes panel over the vehicle record and moves its text to and from `fuelcomm` in the
// vehicle table. Opening reads the text again from the database, Update writes the memo and hides
// the panel, and Close only hides it, so typing that was not saved is gone at the next opening.
// The read and the write both take the registration from `NewReg` at the moment of the click.
constexpr int UpdateRow = ui::layout::RowHeight, UpdatePitch = UpdateRow + 4;
} // namespace

void VehicleScreen::layOutTabUpdates()
{
    Button510.setCaption(QStringLiteral("Notes"));
    Button510.setBounds(660, 4, 90, ui::layout::ButtonHeight);

    // The fuel notes lie over the record's tabs, below its header.
    Panel161.setCaptionApart(QStringLiteral("Fuel Notes"));
    Panel161Title.setCaption(QStringLiteral("Fuel Notes"));
    Panel161Title.setBold(true);
    Panel161Title.setBounds(12, 8, 300, UpdateRow);
    // The pitch cancels out here: the top is 8 + pitch and the height 171 - pitch - 20, so the
    // memo ends at 159 whatever the row height.
    Memo25.setBounds(12, 8 + UpdatePitch, 640, 171 - UpdatePitch - 20);
    Button512.setCaption(QStringLiteral("Update"));
    Button511.setCaption(QStringLiteral("Close"));
    Button512.setBounds(666, 8 + UpdatePitch, 90, ui::layout::ButtonHeight);
    Button511.setBounds(666, 8 + UpdatePitch + ui::layout::ButtonHeight + 6, 90, ui::layout::ButtonHeight);
}

void VehicleScreen::bindTabUpdates()
{
    Button510.onClick = [this] { Button510Click(); };
    Button512.onClick = [this] { Button512Click(); };
    Button511.onClick = [this] { Button511Click(); };
}

void VehicleScreen::Button510Click()
{
    touch();
    // Emptied first, so no vehicle shows the notes of the one before.
    Memo25.setText(QString());
    data::Query q(m_form.db(), QStringLiteral("SELECT fuelcomm FROM vehicle WHERE RegNr = :reg ORDER BY tranid LIMIT 1"));
    q.bind("reg", NewReg.text());
    q.open();
    if (!q.eof())
        Memo25.setText(q.field("fuelcomm").asString());
    Panel161.show();
    Panel161.bringToFront();
}

void VehicleScreen::Button512Click()
{
    touch();
    // The memo is written as it stands, so an emptied memo clears the stored notes.
    data::Query up(m_form.db(), QStringLiteral("UPDATE vehicle SET fuelcomm = :notes WHERE RegNr = :reg"));
    up.bind("notes", Memo25.text()).bind("reg", NewReg.text());
    up.execSql();
    Panel161.hide();
}

void VehicleScreen::Button511Click()
{
    touch();
    Panel161.hide();
}

} // namespace fleet
