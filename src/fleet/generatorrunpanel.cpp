/*
 * Starts and ends a generator's run, and shows a past run's event with its two safety sign-offs.
 * Button285Click opens the panel for a run; Button284Click then starts or ends one, depending on
 * the minutes between the entered times. `m_runShown` carries the start of the run last seen from
 * load, opening or starting to the next Update, which passes it on for the check against other
 * workstations. reviewEvent instead fills the boxes from a stored event and keeps its key in the
 * hidden Label2300, which the two safety boxes need to sign.
 */
#include "fleet/generatorrunpanel.h"

#include "data/data.h"
#include "fleet/generatorrecord.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/layout.h"

#include <initializer_list>

namespace fleet {

// The handlers capture `this`, so the panel must stay at its address while its controls can fire.
// `detailsChanged` must hold a callable, as Button284Click calls it without a test.
GeneratorRunPanel::GeneratorRunPanel(shell::TForm1& form, ui::Control& screen, const ui::Label& generatorKey,
                                     std::function<void()> detailsChanged)
    : GeneratorPart(form, generatorKey)
    , Panel118(screen, "Panel118")
    , m_detailsChanged(std::move(detailsChanged))
{
    layOut();
    Button284.onClick = [this] { Button284Click(); };
    Button286.onClick = [this] { Button286Click(); };
    CheckBox496.onClick = [this] { CheckBox496Click(); };
    CheckBox497.onClick = [this] { CheckBox497Click(); };
    dt112.onExit = [this] { dt112Exit(); };
    dt113.onExit = [this] { dt113Exit(); };
}

void GeneratorRunPanel::layOut()
{
    using namespace ui::layout;
    PlaceGeneratorBox(Panel118, Panel118Title, QStringLiteral("Run Generator"));
    RunGroup.setCaption(QStringLiteral("Generator run time"));
    RunGroup.setBounds(10, 32, 430, 250);
    StartCaption.setCaption(QStringLiteral("Start time"));
    EndCaption.setCaption(QStringLiteral("End time"));
    NotesCaption.setCaption(QStringLiteral("Notes"));
    Label2297.setCaption(QStringLiteral("Start Auth"));
    EndAuthCaption.setCaption(QStringLiteral("End Auth"));
    constexpr int CaptionLeft = 10, BoxLeftIn = 94, Row = RowHeight + 5;
    const std::pair<ui::Control*, ui::Control*> rows[] = {
        {&StartCaption, &dt112}, {&EndCaption, &dt114}, {&NotesCaption, &Edit507},
        {&Label2297, &Edit650}, {&EndAuthCaption, &Edit652}};
    int top = 24;
    for (const auto& [caption, box] : rows) {
        caption->setBounds(CaptionLeft, top, BoxLeftIn - CaptionLeft - 4, RowHeight);
        box->setBounds(BoxLeftIn, top, box == &Edit507 ? 320 : 150, RowHeight);
        top += Row;
    }
    // The loop gave the dates 150 in width; they are narrowed to make room for the times on the
    // same row. A date then spans 94 to 204 and its time 210 to 300.
    dt112.setWidth(110);
    dt114.setWidth(110);
    TimeOfDayPicker(dt113);
    TimeOfDayPicker(dt116);
    dt113.setBounds(BoxLeftIn + 116, dt112.top(), 90, RowHeight);
    dt116.setBounds(BoxLeftIn + 116, dt114.top(), 90, RowHeight);
    // After the loop `top` lies one row below the last caption, so the message and the Update
    // button move down if a row is added.
    Label1824.setBounds(CaptionLeft, top + 4, 410, RowHeight);
    Label1824.setFontColour(ui::colour::Red);
    Label1824.setBold(true);
    Button284.setCaption(QStringLiteral("Update"));
    Button284.setBounds(BoxLeftIn, top + 4 + RowHeight + Gap, 90, ButtonHeight);

    IrCaption.setCaption(QStringLiteral("Ir Nr"));
    IrCaption.setBounds(20, RunGroup.top() + RunGroup.height() + 10, 80, RowHeight);
    Edit653.setBounds(104, IrCaption.top(), 150, RowHeight);

    // The safety of the run beside its group.
    constexpr int SafetyLeft = 460, SafetyWidth = GeneratorBoxWidth - SafetyLeft - 10;
    Button487.setCaption(QStringLiteral("Safety First"));
    Button487.setBounds(SafetyLeft, 38, 150, ButtonHeight);
    CheckBox496.setCaption(QStringLiteral("Safety procedures explained"));
    CheckBox496.setBounds(SafetyLeft, 80, SafetyWidth, RowHeight);
    Label2298.setBounds(SafetyLeft + 20, 102, SafetyWidth - 20, RowHeight);
    CheckBox497.setCaption(QStringLiteral("Closed by sm / pa"));
    CheckBox497.setBounds(SafetyLeft, 130, SafetyWidth, RowHeight);
    Label2299.setBounds(SafetyLeft + 20, 152, SafetyWidth - 20, RowHeight);
    Label2300.setBounds(SafetyLeft, 180, 60, RowHeight);
    Label2300.hide();
    // Shown when a past run is reviewed.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&CheckBox496, &Label2298, &CheckBox497, &Label2299})
        c->hide();
    PlaceGeneratorClose(Button286);
}

// Each moment is split over a date box and a time box, and Button284Click joins them again; both
// boxes of a pair must be set together.
void GeneratorRunPanel::showTimes(const QDateTime& start, const QDateTime& end)
{
    dt112.setDateTime(start);
    dt113.setDateTime(start);
    dt114.setDateTime(end);
    dt116.setDateTime(end);
}

void GeneratorRunPanel::showRun(const GeneratorRecord& r)
{
    // Kept even when no run is open, so that Update can tell the database which state the operator
    // was looking at.
    m_runShown = r.laststart;
    if (!r.runOpen()) {
        Label1824.setCaption(QStringLiteral("Start generator ?"));
        const QDateTime at = now();
        showTimes(at, at);
        Edit507.setText(QString());
    } else {
        // The end boxes repeat the start here, as an open run has no end yet; Button285Click puts
        // the present time there.
        showTimes(r.laststart, r.laststart);
        Edit507.setText(r.lastnote);
        Label1824.setCaption(QStringLiteral("Waiting for end time."));
    }
}

// With `withIrNr` false an Ir Nr already in the box stays. The end authority is cleared only when
// no run is open, so one entered for an open run survives a reload.
void GeneratorRunPanel::load(const GeneratorRecord& r, bool withIrNr)
{
    if (withIrNr)
        Edit653.setText(r.irnr2);
    if (!r.runOpen())
        Edit652.setText(QString());
    Button284.setEnabled(r.runOpen());
    showRun(r);
}

void GeneratorRunPanel::Button285Click()
{
    touch();
    Panel118.show();
    Panel118.bringToFront();
    Edit653.setText(QString());
    Edit650.setText(QString());
    // The sign-offs belong to a past event under review and have no place in the entry of a run.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&CheckBox496, &Label2298, &CheckBox497, &Label2299})
        c->hide();
    // An open run keeps its start, so that Run then Update ends it as it began.
    const QDateTime at = now();
    // The row is read afresh, since another workstation may have started or ended a run after the
    // details were loaded. Without a row `m_runShown` stays as it was and both times are the
    // present.
    const std::optional<GeneratorRecord> row = LoadGeneratorRecord(m_form.db(), generator());
    if (row)
        m_runShown = row->laststart;
    // With no open run, start and end are the same moment and Update starts a run. With one begun
    // at 08:00 and opened here at 09:30, the boxes show those two times and Update ends it.
    showTimes(row && row->runOpen() ? row->laststart : at, at);
}

void GeneratorRunPanel::Button284Click()
{
    touch();
    // Set back to black first, so that the red mark of an earlier refused Update goes once the
    // start authority is filled in. The end authority is not demanded here.
    Label2297.setFontColour(ui::colour::Black);
    if (Edit650.text().isEmpty()) {
        Label2297.setFontColour(ui::colour::Red);
        return;
    }
    GeneratorRun run;
    run.generator = generator();
    run.start = QDateTime(dt112.date(), dt113.time());
    run.end = QDateTime(dt114.date(), dt116.time());
    run.note = Edit507.text();
    run.startAuth = Edit650.text();
    run.endAuth = Edit652.text();
    run.irNr = Edit653.text();
    run.user = m_form.login.UserName;
    run.opened = m_runShown;
    const qint64 minutes = RunMinutes(run.start, run.end);
    // Equal start and end times mean "start now, end unknown". The returned start replaces
    // `m_runShown`, so the next Update refers to the run just started. The details are not
    // refreshed on this path.
    if (minutes == 0) {
        m_runShown = StartGeneratorRun(m_form.db(), run);
        Label1824.show();
        Label1824.setCaption(QStringLiteral("Waiting for end time."));
        return;
    }
    // For example a start at 08:00 with an end at 07:50 on the same day: the message is shown,
    // nothing is written and the entries stay for correction.
    if (minutes < 0) {
        Label1824.show();
        Label1824.setCaption(QStringLiteral("The end time is before the start time."));
        return;
    }
    // False means the run in the database is no longer the one in `run.opened`. The details are
    // refreshed in either case, so the operator sees the present state after the message.
    if (!EndGeneratorRun(m_form.db(), run))
        m_form.desktop().information(QStringLiteral("This generator's run was ended or started at another workstation "
                                                    "meanwhile: nothing was written. The run is shown as it is now."));
    m_detailsChanged();
}

std::optional<RunSignOffs> GeneratorRunPanel::reviewEvent(const QString& event)
{
    Panel118.show();
    Panel118.bringToFront();
    // A past run is for viewing and signing, so Update is shut off before the event is read, even
    // if it is not found.
    Button284.setEnabled(false);
    data::Query q(m_form.db(), QStringLiteral(
        "SELECT tranid, starttime, endtime, gennote, irnr, endauth, irnr2, sauser, satime, sawuser, sawtime, "
        "safeuser, safedate, smuser, smdate FROM genevent WHERE tranid = :id"));
    q.bind("id", event).open();
    if (q.eof())
        return std::nullopt;
    // signEvent takes the event to sign from this caption, so it must be set before a safety box
    // can be ticked.
    Label2300.setCaption(q.field("tranid").asString());
    for (ui::Control* c : std::initializer_list<ui::Control*>{&CheckBox496, &Label2298, &CheckBox497, &Label2299})
        c->show();
    showTimes(q.field("starttime").asDateTime(), q.field("endtime").asDateTime());
    Edit507.setText(q.field("gennote").asString());
    // The start authority is stored in `irnr`, while the "Ir Nr" box shows `irnr2`; the two are
    // easily swapped.
    Edit650.setText(q.field("irnr").asString());
    Edit652.setText(q.field("endauth").asString());
    Edit653.setText(q.field("irnr2").asString());
    const SafetySigner who = signer();
    ShowSignOff(CheckBox496, Label2298, q.field("safeuser").asString(), q.field("safedate").asDateTime(),
                MaySignSafety(SafetyBox::Explained, who, false));
    ShowSignOff(CheckBox497, Label2299, q.field("smuser").asString(), q.field("smdate").asDateTime(),
                MaySignSafety(SafetyBox::Closed, who, false));
    // The run's own sign-offs are handed back to the caller, as this panel shows only the two
    // safety ones.
    return RunSignOffs{q.field("sauser").asString(), q.field("satime").asDateTime(), q.field("sawuser").asString(),
                       q.field("sawtime").asDateTime()};
}

// Leaving the start date moves the end to the start, which makes the run zero minutes long, so
// Update would start it. An end must therefore be entered after the start.
void GeneratorRunPanel::dt112Exit()
{
    touch();
    dt114.setDate(dt112.date());
    dt116.setTime(dt113.time());
}

void GeneratorRunPanel::dt113Exit()
{
    touch();
    // The end date is left alone here; only dt112Exit carries the date over.
    dt116.setTime(dt113.time());
}

void GeneratorRunPanel::Button286Click() { Panel118.hide(); }

void GeneratorRunPanel::signEvent(SafetyBox box, ui::CheckBox& check, ui::Label& line)
{
    // Goes on only for a tick, on a line still unsigned, with an event under review. A filled line
    // means someone has signed already, and an empty Label2300 that there is no row to write to.
    if (!check.checked() || !line.caption().isEmpty() || Label2300.caption().isEmpty())
        return;
    touch();
    // The right is asked again at the click, as the login may differ from the one the box was
    // enabled for.
    if (!MaySignSafety(box, signer(), false))
        return;
    if (SignSafety(m_form.db(), box, Label2300.caption(), m_form.login.UserName)) {
        line.setCaption(m_form.login.UserName + QLatin1Char(' ') + m_form.login.aformat.dateTimeText(now()));
    } else {
        // The sign-off was not written, so the row is read back and the line shows what is stored
        // there, not this operator's name. Both column pairs list the name first and the date
        // second, which the reads by position below rely on.
        data::Query q(m_form.db(), QStringLiteral("SELECT %1 FROM genevent WHERE tranid = :id")
                                       .arg(box == SafetyBox::Explained ? QStringLiteral("safeuser, safedate")
                                                                        : QStringLiteral("smuser, smdate")));
        q.bind("id", Label2300.caption()).open();
        line.setCaption(q.eof() ? QString() : SignOffLine(q.field(0).asString(), q.field(1).asDateTime()));
    }
    // Reached whether this operator's sign-off was written or the stored one shown; in both cases
    // the box takes no further click.
    check.setEnabled(false);
}

void GeneratorRunPanel::CheckBox496Click() { signEvent(SafetyBox::Explained, CheckBox496, Label2298); }

void GeneratorRunPanel::CheckBox497Click() { signEvent(SafetyBox::Closed, CheckBox497, Label2299); }

} // namespace fleet
