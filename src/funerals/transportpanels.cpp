// The transport page's two side panels. "Transfers" records body transfers
// between branches and ex-municipal collections, each with its vehicle and
// odometer readings, and shows each transfer's kilometres; the arrangement's
// save stores them. "Netstar Km" records what the vehicle tracker reported
// for each leg and the coordinates of the home, church and grave; its Save
// writes them straight into the open arrangement, the one write of the page.

#include "funerals/transportpanels.h"

#include "data/data.h"
#include "funerals/arrangementcolumns.h"
#include "funerals/arrangementsscreen.h"
#include "funerals/statementdates.h"
#include "funerals/trackerrows.h"
#include "shell/tform1.h"
#include "ui/wholenumber.h"

namespace funerals {

namespace {

/** The transfers panel's vehicle lists are filled from the register once they hold this many. */
constexpr int FilledVehicleList = 5;

/** South Africa lies between these whole degrees east and south. */
constexpr int SouthAfricaFrom = 17, SouthAfricaTo = 31;

/** "Not in SA !" for a coordinate whose whole degrees lie outside the country; nothing for no degrees at all. */
void coordinateCheck(const ui::Edit& box, ui::Label& warning)
{
    const QString& text = box.text();
    qsizetype digits = 0;
    while (digits < text.size() && text[digits] >= u'0' && text[digits] <= u'9')
        ++digits;
    if (digits == 0)
        return;
    bool ok = false;
    const int degrees = text.left(digits).toInt(&ok);
    if (ok && degrees >= SouthAfricaFrom && degrees <= SouthAfricaTo) {
        warning.hide();
        return;
    }
    warning.setCaption(QStringLiteral("Not in SA !"));
    warning.setFontColour(ui::colour::Red);
    warning.show();
}

} // namespace

TransfersPanel::TransfersPanel(shell::TForm1& form)
    : Panel72(form, QStringLiteral("Panel72"), 500, 230)
    , m_form(form)
{
}

void TransfersPanel::bind()
{
    Button383.onClick = [this] { Button383Click(); };
    Edit566.onExit = [this] { Edit566Exit(); };
    Edit569.onExit = [this] { Edit569Exit(); };
    Edit572.onExit = [this] { Edit572Exit(); };
}

TrackerPanel::TrackerPanel(ui::Control& parent, shell::TForm1& form, const WizardState& wizard,
                           ui::Label& southWarning)
    : Panel101(parent, QStringLiteral("Panel101"))
    , m_form(form)
    , m_wizard(wizard)
    , m_southWarning(southWarning)
{
}

void TrackerPanel::bind()
{
    Button218.onClick = [this] { Button218Click(); };
    Button219.onClick = [this] { Button219Click(); };
    Edit336.onChange = [this] { Edit336Change(); };
    Edit337.onChange = [this] { Edit337Change(); };
}

void TransfersPanel::load(data::Query& row, bool openedByDeceased)
{
    LoadColumns(Panel72.form(), row,
                {"transveh1", "transveh2", "transveh3", "transodo1", "transodo2", "transodo3", "transodod1",
                 "transodod2", "transodod3", "exmunveh1", "exmunveh2", "exmunodo1", "exmunodo11", "exmunodo2",
                 "exmunodo22"});
    for (ui::Edit* km : {&Edit567, &Edit570, &Edit573})
        km->setText(QString());
    if (openedByDeceased) {
        Edit578.setText(QString());
        Edit579.setText(QString());
    }
}

void TrackerPanel::load(data::Query& row)
{
    const auto text = [&](const char* column) { return row.field(QString::fromLatin1(column)).asString(); };
    const ui::Form& form = Panel101.form();
    LoadColumns(form, row, {"gpse", "gpsn", "chugpe", "chugps", "gragpe", "gragps"});
    // The times in the record's order, the branch times first: a date picker
    // shared by several legs keeps the last leg's date, the Mortuary To Home
    // picker that of the Mortuary To Home times.
    for (const int at : trackerSaveOrder()) {
        const TrackerRow& r = trackerRows()[size_t(at)];
        form.get<ui::Edit>(QString::fromLatin1(r.odometer1)).setText(text(r.odometer1Column));
        form.get<ui::Edit>(QString::fromLatin1(r.odometer2)).setText(text(r.odometer2Column));
        for (auto [column, picker] : {std::pair{r.leftColumn, r.left}, {r.arrivedColumn, r.arrived}}) {
            if (const std::optional<QDateTime> at = loadMoment(row.field(QString::fromLatin1(column)))) {
                form.get<ui::DateTimePicker>(QString::fromLatin1(r.date)).setDate(at->date());
                form.get<ui::DateTimePicker>(QString::fromLatin1(picker)).setTime(at->time());
            }
        }
    }
    QString filled = text("netfilled");
    while (filled.size() < 10)
        filled += QLatin1Char('0');
    int leg = 0;
    for (const TrackerRow& r : trackerRows())
        form.get<ui::CheckBox>(QString::fromLatin1(r.filled)).setChecked(filled.at(leg++) == QLatin1Char('1'));
}

void TransfersPanel::Button382Click()
{
    m_form.login.Nowlogged = 0;
    showInFront(Panel72);
    if (ComboBox163.count() >= FilledVehicleList)
        return;
    // Any branch's vehicle may carry a body between branches. The lists are
    // replaced rather than added to, so that a fleet of fewer vehicles than
    // the lists are filled at is not listed twice on a second opening.
    data::Query q(m_form.db(), QStringLiteral("SELECT RegNr FROM vehicle WHERE Available = 'Y' OR funeral = 'Y' "
                                              "ORDER BY tranid"));
    q.open();
    QStringList regs;
    for (data::Query& r : q.rows())
        regs << r.field("RegNr").asString();
    for (ui::ComboBox* list : {&ComboBox163, &ComboBox164, &ComboBox165, &ComboBox166, &ComboBox167})
        list->setItems(regs);
}

void TransfersPanel::Button383Click()
{
    m_form.login.Nowlogged = 0;
    Panel72.hide();
}

void TransfersPanel::transferKilometres(const ui::Edit& start, const ui::Edit& end, ui::Edit& km)
{
    m_form.login.Nowlogged = 0;
    if (start.text().isEmpty() || end.text().isEmpty()) {
        km.setText(QString());
        return;
    }
    const qint64 endKm = ui::wholeNumber(end.text()), startKm = ui::wholeNumber(start.text());
    km.setText(QString::number(endKm - startKm));
}

void TransfersPanel::Edit566Exit() { transferKilometres(Edit565, Edit566, Edit567); }
void TransfersPanel::Edit569Exit() { transferKilometres(Edit568, Edit569, Edit570); }
void TransfersPanel::Edit572Exit() { transferKilometres(Edit571, Edit572, Edit573); }

void TrackerPanel::Button217Click()
{
    m_form.login.Nowlogged = 0;
    showInFront(Panel101);
}

std::vector<TrackerPanel::TrackerLine> TrackerPanel::trackerLines()
{
    const ui::Form& form = Panel101.form();
    std::vector<TrackerLine> lines;
    QStringList dates;
    for (const TrackerRow& row : trackerRows()) {
        const QString date = QString::fromLatin1(row.date);
        lines.push_back({&form.get<ui::Edit>(QString::fromLatin1(row.odometer1)),
                         &form.get<ui::Edit>(QString::fromLatin1(row.odometer2)),
                         &form.get<ui::DateTimePicker>(date),
                         &form.get<ui::DateTimePicker>(QString::fromLatin1(row.left)),
                         &form.get<ui::DateTimePicker>(QString::fromLatin1(row.arrived)),
                         &form.get<ui::CheckBox>(QString::fromLatin1(row.filled)), !dates.contains(date)});
        dates << date;
    }
    return lines;
}

void TrackerPanel::Button218Click()
{
    m_form.login.Nowlogged = 0;
    data::Connection& db = m_form.db();
    const std::vector<TrackerLine> lines = trackerLines();
    const std::span<const TrackerRow> rows = trackerRows();
    // Only the ticked legs: what the others hold stays as stored.
    for (int i : trackerSaveOrder()) {
        const TrackerLine& line = lines[size_t(i)];
        if (!line.filled->checked())
            continue;
        const TrackerRow& row = rows[size_t(i)];
        data::Query q(db, QStringLiteral("UPDATE funeral SET `%1` = :odo1, `%2` = :odo2, `%3` = :left, `%4` = :arrived "
                                         "WHERE tranid = :id")
                              .arg(QLatin1String(row.odometer1Column), QLatin1String(row.odometer2Column),
                                   QLatin1String(row.leftColumn), QLatin1String(row.arrivedColumn)));
        q.bind("odo1", line.odometer1->text())
            .bind("odo2", line.odometer2->text())
            .bind("left", statementMomentWithSeconds(pickedMoment(*line.date, *line.left)))
            .bind("arrived", statementMomentWithSeconds(pickedMoment(*line.date, *line.arrived)))
            .bind("id", m_wizard.FunSel)
            .execSql();
    }
    QString filled;
    for (const TrackerLine& line : lines)
        filled += line.filled->checked() ? QLatin1Char('1') : QLatin1Char('0');
    data::Query q(db, QStringLiteral("UPDATE funeral SET gpse = :gpse, gpsn = :gpsn, chugpe = :chugpe, chugps = :chugps, "
                                     "gragpe = :gragpe, gragps = :gragps, netfilled = :filled WHERE tranid = :id"));
    q.bind("gpse", Edit336.text())
        .bind("gpsn", Edit337.text())
        .bind("chugpe", Edit585.text())
        .bind("chugps", Edit592.text())
        .bind("gragpe", Edit593.text())
        .bind("gragps", Edit594.text())
        .bind("filled", filled)
        .bind("id", m_wizard.FunSel)
        .execSql();
    Panel101.hide();
}

void TrackerPanel::Button219Click()
{
    m_form.login.Nowlogged = 0;
    Panel101.hide();
}

void TrackerPanel::Edit336Change() { coordinateCheck(Edit336, Label1530); }

void TrackerPanel::Edit337Change() { coordinateCheck(Edit337, m_southWarning); }

} // namespace funerals
