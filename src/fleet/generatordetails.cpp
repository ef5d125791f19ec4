/*
 * Fills the details of one selected generator and handles its next service and the manager's
 * confirmation of a run. The key lives in the caption of the hidden `Label1825`, which is read
 * here through `generator()` but not set, so whoever selects a generator must set it before
 * `fillEvents` or a button's handler runs. `load` keeps the row in `m_opened`, and Update compares
 * the edited service with that copy.
 */
#include "fleet/generatordetails.h"

#include "data/data.h"
#include "fleet/generatorpart.h"
#include "fleet/generatorrecord.h"
#include "fleet/gridlist.h"
#include "platform/clock.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/layout.h"
#include "ui/screenparts.h"

namespace fleet {

// The last heading is empty because its column carries the event's key and has no width.
const QStringList GeneratorDetailsPanel::EventHeadings = {QStringLiteral("Time 1"), QStringLiteral("Time 2"),
                                                          QStringLiteral("User"),   QStringLiteral("What"),
                                                          QStringLiteral("M/L"),    QString()};

GeneratorDetailsPanel::GeneratorDetailsPanel(shell::TForm1& form, ui::Control& screen)
    : Panel117(screen, "Panel117")
    , m_form(form)
{
    layOut();
    Button283.onClick = [this] { Button283Click(); };
    Button319.onClick = [this] { Button319Click(); };
    Button112.onClick = [this] { Button112Click(); };
}

void GeneratorDetailsPanel::layOut()
{
    using namespace ui::layout;
    PlaceGeneratorBox(Panel117, Panel117Title, QStringLiteral("Generator Details"));
    FuelAtBranchCaption.setCaption(QStringLiteral("Fuel At Branch : "));
    FuelAtBranchCaption.setBounds(10, 34, 110, RowHeight);
    Label1830.setBounds(124, 34, 80, RowHeight);
    RunTimeCaption.setCaption(QStringLiteral("Total Run Time :"));
    RunTimeCaption.setBounds(220, 34, 110, RowHeight);
    Label1833.setBounds(334, 34, 80, RowHeight);
    Label1831.setBounds(430, 34, 60, RowHeight);
    Label1831.hide();
    // Hidden, yet needed: its caption is the only place this panel takes the generator's key from.
    Label1825.setBounds(500, 34, 60, RowHeight);
    Label1825.hide();

    Label1834.setBounds(10, 60, 240, RowHeight);
    Label1835.setBounds(260, 60, 200, RowHeight);
    Label1940.setBounds(470, 60, 270, RowHeight);
    NextServiceCaption.setCaption(QStringLiteral("Next Service"));
    NextServiceCaption.setBounds(10, 88, 110, RowHeight);
    Edit329.setBounds(124, 88, 150, RowHeight);
    dt220.setBounds(280, 88, 110, RowHeight);
    Button112.setCaption(QStringLiteral("Update"));
    Button112.setBounds(396, 86, 90, ButtonHeight);
    sg44.setBounds(10, 116, 560, 200);
    listGrid(sg44, EventHeadings, {130, 130, 150, 80, 60, -1});
    Button285.setCaption(QStringLiteral("Run"));
    Button287.setCaption(QStringLiteral("Fuel"));
    Button489.setCaption(QStringLiteral("Service"));
    RepairButton.setCaption(QStringLiteral("Repair"));
    Button320.setCaption(QStringLiteral("Inspect"));
    int below = 116;
    // Stacked from 116, level with the event list, each button `ButtonHeight + Gap` below the
    // last. The order of this list is the order on the screen.
    for (ui::Button* b : {&Button285, &Button287, &Button489, &RepairButton, &Button320}) {
        b->setBounds(590, below, 150, ButtonHeight);
        below += ButtonHeight + Gap;
    }
    Button319.setCaption(QStringLiteral("I confirm this generator is running"));
    Button319.setBounds(10, GeneratorBoxCloseTop, textWidth(Button319.caption()) + 20, ButtonHeight);
    // Shown by the generator's selection while its open run waits for a manager.
    Button319.hide();
    PlaceGeneratorClose(Button283);
}

void GeneratorDetailsPanel::showTotals(const GeneratorRecord& r)
{
    Label1830.setCaption(r.fuelatbr);
    Label1831.setCaption(r.fuelingen);
    Label1833.setCaption(r.runmin);
}

void GeneratorDetailsPanel::load(const GeneratorRecord& r)
{
    // Kept before the consumption lines, which throw on a total that is no whole number: Update
    // then still compares with this generator's row and not with the one opened before.
    m_opened = r;
    showTotals(r);
    Label1940.setCaption(QStringLiteral("Last Inspection : ") + r.lastinsp);
    Label1834.setCaption(MinutesPerLitreLine(r.runmin, r.fuelingen));
    Label1835.setCaption(LitresPerHourLine(r.runmin, r.fuelingen));
    Edit329.setText(r.nextserv);
    // An unset date has year 0 in Qt and so shows as today. `m_opened` keeps the stored date, so
    // Update sees today's date as a change and writes it even if the user left the picker alone.
    dt220.setDate(r.servdate.year() >= FirstServiceYear ? r.servdate : m_form.desktop().clock().now().date());
    // All three must hold: a run still open, `manconf` exactly "N", and the user's right. An empty
    // `manconf` does not show the button.
    Button319.setVisible(r.runOpen() && r.manconf == QLatin1String("N")
                         && shell::SecurePosition(m_form.login.SecureString, ConfirmGeneratorRunRight));
}

// Events with the same start are ordered by their key, the later entry first, so the list does not
// change its order between two readings.
void GeneratorDetailsPanel::fillEvents()
{
    GridListFill fill(sg44, EventHeadings);
    // Set again after the refill, so that the key column stays hidden.
    sg44.setColWidth(5, -1);
    data::Query q(m_form.db(), QStringLiteral(
        "SELECT tranid, genwhat, quan, starttime, endtime, genuser, avrun FROM genevent "
        "WHERE generat = :id AND genwhat IN ('FUEL GEN', 'FUEL BRA', 'RUN') ORDER BY starttime DESC, tranid DESC"));
    q.bind("id", generator()).open();
    const shell::FormatSettings& format = m_form.login.aformat;
    for (data::Query& r : q.rows()) {
        const QString what = r.field("genwhat").asString();
        const data::Field end = r.field("endtime");
        // An end before `FirstEndYear` stands for none, and "Time 2" is left blank. "M/L" holds
        // `avrun` for a run and the litres from `quan` for a fuel event, so the column cannot be
        // summed.
        fill.add(ui::gridRow(format.dateTimeText(r.field("starttime")),
                             end.asDate().year() < FirstEndYear ? QString() : format.dateTimeText(end), r.field("genuser").asString(), what,
                             r.field(what == QLatin1String("RUN") ? "avrun" : "quan").asString(),
                             r.field("tranid").asString()));
    }
}

void GeneratorDetailsPanel::Button112Click()
{
    m_form.login.Nowlogged = 0;
    if (m_opened.tranid != generator()) {
        // A key set without a selection: the row as not read, so both columns are written.
        m_opened = GeneratorRecord();
        m_opened.tranid = generator();
    }
    // Starts as a copy of the opened row, so the two service fields are the only ones that can
    // differ from it.
    GeneratorRecord edited = m_opened;
    edited.nextserv = Edit329.text();
    edited.servdate = dt220.date();
    SaveNextService(m_form.db(), m_opened, edited);
    // After the write the edited row becomes the one to compare with: a second Update without
    // changes finds no difference. If the save throws, the old copy stays and the panel remains
    // open.
    m_opened = edited;
    Panel117.hide();
}

void GeneratorDetailsPanel::Button319Click()
{
    m_form.login.Nowlogged = 0;
    // The button is only shown with the right; the handler tests it too.
    if (!shell::SecurePosition(m_form.login.SecureString, ConfirmGeneratorRunRight))
        return;
    ConfirmGeneratorRunning(m_form.db(), generator(), m_form.login.UserName);
    // Not shown again until `load` finds a run waiting for a manager.
    Button319.hide();
}

void GeneratorDetailsPanel::Button283Click() { Panel117.hide(); }

} // namespace fleet
