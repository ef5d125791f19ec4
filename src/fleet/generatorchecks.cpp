/*
 * Runs two panels for the selected generator: one shows the safety procedure and takes the two
 * sign-offs of a run, the other stores what an inspection found. For the sign-offs, `load` shows
 * what the row holds and keeps it in `m_seen`; a tick then rereads the row, asks `MaySignSafety`
 * and hands the remembered values to `SignSafety`, whose answer decides which name appears on the
 * line. So `load` has to run for a generator before its boxes are ticked. The inspection panel
 * keeps nothing between openings: it is emptied when opened and writes its report in one
 * transaction.
 */
#include "fleet/generatorchecks.h"

#include "data/data.h"
#include "fleet/generatorrecord.h"
#include "shell/tform1.h"
#include "ui/layout.h"

namespace fleet {

// Shown in this order, one entry a line. An entry is not always a step of its own: "after all of
// the other switches have been switched off." ends step 9, and the numbering starts again at 1
// after "After use". An insertion must keep such pairs together.
const QStringList GeneratorSafetyPanel::SafetyLines = {
    QStringLiteral("Before generator is started"),
    QStringLiteral("1.Check the fuel level before starting the generator."),
    QStringLiteral("2.Check the oil level before starting the generator."),
    QStringLiteral("3.Make sure the fuel line tap is open."),
    QStringLiteral("4.Pull choke out."),
    QStringLiteral("5.Make sure that the engine switch on the Generator is in the \u201cON\u201d position."),
    QStringLiteral("6.Make sure that the electricity breaker on the Generator is in the \u201cOFF\u201d position."),
    QStringLiteral("7.Start the Generator."),
    QStringLiteral("8.Push the choke lever back."),
    QStringLiteral("9.Switch all the switches off on the DV Board one by one, make sure you switch off the main and "
                   "earth switch last, "),
    QStringLiteral("after all of the other switches have been switched off."),
    QStringLiteral("10.Make sure that the mains breaker on the wall is switched to \u201cGenerator\u201d."),
    QStringLiteral("11.Insert electricity point into the generator."),
    QStringLiteral("12.Put the generator breaker \u201cON\u201d."),
    QStringLiteral("13.Switch the main and earth switch on and only then the switches that are needed may be switched on."),
    QStringLiteral("14.Check every 40 \u2013 50 minutes that the fuel level on the Generator to make sure that the "
                   "Generator does not run out of petrol. "),
    QStringLiteral("Otherwise this procedure must be repeated."),
    QStringLiteral("After use \u2013 Switching off"),
    QStringLiteral("1.When the power returns put all the switches on the DV Board off one by one, remember to switch "
                   "the main and earth switch off last."),
    QStringLiteral("2.Switch the Generator Breaker off and remove the electricity point from the Generator."),
    QStringLiteral("3.Close the fuel line tap and wait for the Generator to switch off by itself when it runs out of "
                   "fuel."),
    QStringLiteral("4.Turn the mains breaker on the wall from \u201cGENERATOR\u201d to \u201cON\u201d position."),
    QStringLiteral("5.Switch the main and earth switches to the on position and the only switch all the other "
                   "switched on one by one."),
    QStringLiteral("6.Wait for the generator to cool down before storing."),
    QStringLiteral("NOTE:"),
    QStringLiteral("The power must be stable for at least 15 minutes before steps to switch off the generator may "
                   "followed."),
    QStringLiteral("Estimated running time with 1l of fuel is between 45min to 60min"),
};
// `runUpdate` is kept as a reference, so that button must outlive this panel. The click handlers
// capture `this`, so the object must stay where it was built.
GeneratorSafetyPanel::GeneratorSafetyPanel(shell::TForm1& form, ui::Control& screen, const ui::Label& generatorKey,
                                           ui::Button& runUpdate)
    : GeneratorPart(form, generatorKey)
    , Panel154(screen, "Panel154")
    , m_runUpdate(runUpdate)
{
    // The layout reads `SafetyLines`, a static list filled at program start, so a panel must not
    // be built as a global that could be initialised before it.
    layOut();
    Button488.onClick = [this] { Button488Click(); };
    CheckBox500.onClick = [this] { CheckBox500Click(); };
    CheckBox502.onClick = [this] { CheckBox502Click(); };
}

void GeneratorSafetyPanel::layOut()
{
    using namespace ui::layout;
    PlaceGeneratorBox(Panel154, Panel154Title, QStringLiteral("Generator Safety Checks "));
    SafetyText.setBounds(10, 30, GeneratorBoxWidth - 20, 215);
    SafetyText.setReadOnly(true);
    SafetyText.setLines(SafetyLines);
    CheckBox500.setCaption(QStringLiteral("The following safety instructions were explained to me by the workshop "
                                          "official"));
    // The width is measured from the caption, which therefore has to be set first; a longer text
    // widens the box without a change here.
    CheckBox500.setBounds(10, 250, textWidth(CheckBox500.caption()) + 24, RowHeight);
    Label2307.setBounds(30, 272, 400, RowHeight);
    CheckBox502.setCaption(QStringLiteral("Explained By Workshop Official"));
    CheckBox502.setBounds(10, 296, textWidth(CheckBox502.caption()) + 24, RowHeight);
    Label2359.setBounds(30, 318, 400, RowHeight);
    PlaceGeneratorClose(Button488);
}

void GeneratorSafetyPanel::load(const GeneratorRecord& r)
{
    const SafetySigner who = signer();
    // Kept as stored even when no run is open and the boxes are shown empty. A sign-off for a new
    // run then replaces exactly the values left from the last one, and a change made elsewhere
    // since this reading can be told apart.
    m_seen[0] = {r.sauser, r.satime};
    m_seen[1] = {r.sawuser, r.sawtime};
    const bool open = r.runOpen();
    for (int k = 0; k < 2; ++k) {
        const SafetyBox box = k == 0 ? SafetyBox::Operator : SafetyBox::Official;
        // Without an open run the name and time are passed empty. That matters beyond the display,
        // because `signGenerator` takes an empty line as "not yet signed" and refuses a line that
        // already has text.
        ShowSignOff(k == 0 ? CheckBox500 : CheckBox502, k == 0 ? Label2307 : Label2359, open ? m_seen[k].name : QString(),
                    open ? m_seen[k].when : QDateTime(), MaySignSafety(box, who, open));
    }
}

// Changes the display but not `m_seen`, which still describes the generator's own row. The boxes
// stay disabled until `load` works out anew who may sign.
void GeneratorSafetyPanel::showPastRun(const QString& operatorName, const QDateTime& operatorTime,
                                       const QString& officialName, const QDateTime& officialTime)
{
    ShowSignOff(CheckBox500, Label2307, operatorName, operatorTime, false);
    ShowSignOff(CheckBox502, Label2359, officialName, officialTime, false);
}

void GeneratorSafetyPanel::Button487Click()
{
    Panel154.show();
    Panel154.bringToFront();
}

void GeneratorSafetyPanel::Button488Click() { Panel154.hide(); }

// Both boxes end here, `box` choosing the columns and the slot of `m_seen`. The right to sign is
// tested again on a fresh row, since the run may have been closed after the panel was filled.
void GeneratorSafetyPanel::signGenerator(SafetyBox box, ui::CheckBox& check, ui::Label& line)
{
    // Taking a tick away also raises the click, and must not write. A line with text already has
    // its sign-off.
    if (!check.checked() || !line.caption().isEmpty())
        return;
    touch();
    const std::optional<GeneratorRecord> row = LoadGeneratorRecord(m_form.db(), generator());
    // A generator no longer in the table, a closed run or a user without the right ends the click
    // before anything is written.
    if (!row || !MaySignSafety(box, signer(), row->runOpen()))
        return;
    // The same order as in `load`: slot 0 is the operator, slot 1 the workshop official.
    SeenSignOff& seen = m_seen[box == SafetyBox::Operator ? 0 : 1];
    if (SignSafety(m_form.db(), box, generator(), m_form.login.UserName, seen.name, seen.when)) {
        // The time shown is taken here and not read back from the row, so it can differ slightly
        // from the stored one until the next `load`.
        line.setCaption(m_form.login.UserName + QLatin1Char(' ') + m_form.login.aformat.dateTimeText(now()));
        // Either of the two sign-offs enables Update; this code does not wait for both.
        m_runUpdate.setEnabled(true);
    } else {
        // Another workstation gave it first: its name is shown.
        data::Query q(m_form.db(), QStringLiteral("SELECT %1 FROM generat WHERE tranid = :id")
                                       .arg(box == SafetyBox::Operator ? QStringLiteral("sauser, satime")
                                                                       : QStringLiteral("sawuser, sawtime")));
        // Only the two columns of this box are read. If the row is gone the line stays empty.
        q.bind("id", generator()).open();
        line.setCaption(q.eof() ? QString() : SignOffLine(q.field(0).asString(), q.field(1).asDateTime()));
    }
    // Reached whether this user's sign-off or another's was stored: in both cases the box has had
    // its answer, and `load` decides when it can be ticked again.
    check.setEnabled(false);
}

void GeneratorSafetyPanel::CheckBox500Click() { signGenerator(SafetyBox::Operator, CheckBox500, Label2307); }

void GeneratorSafetyPanel::CheckBox502Click() { signGenerator(SafetyBox::Official, CheckBox502, Label2359); }

GeneratorInspectionPanel::GeneratorInspectionPanel(shell::TForm1& form, ui::Control& screen,
                                                   const ui::Label& generatorKey)
    : GeneratorPart(form, generatorKey)
    , Panel130(screen, "Panel130")
{
    layOut();
    Button321.onClick = [this] { Button321Click(); };
    Button322.onClick = [this] { Button322Click(); };
}

void GeneratorInspectionPanel::layOut()
{
    using namespace ui::layout;
    PlaceGeneratorBox(Panel130, Panel130Title, QStringLiteral("Generator Inspection"));
    ProblemsCaption.setCaption(QStringLiteral("Indicate generator problems :"));
    ProblemsCaption.setBounds(10, 32, 300, RowHeight);
    Memo3.setBounds(10, 56, 500, 150);
    FuelFoundCaption.setCaption(QStringLiteral("Fuel at branch"));
    FuelFoundCaption.setBounds(10, 216, 110, RowHeight);
    Edit655.setBounds(124, 216, 80, RowHeight);
    Button322.setCaption(QStringLiteral("OK"));
    Button322.setBounds(124, 248, 90, ButtonHeight);
    PlaceGeneratorClose(Button321);
}

// Emptied at each opening because OK and Close merely hide the panel: the text of the last
// inspection would otherwise still be there for the next generator.
void GeneratorInspectionPanel::Button320Click()
{
    touch();
    Memo3.clear();
    Edit655.setText(QString());
    Panel130.show();
    Panel130.bringToFront();
}

void GeneratorInspectionPanel::Button322Click()
{
    touch();
    // Spaces count too. "Pump " has 5 characters and is refused, "Pump 2" has 6 and is stored. A
    // refusal leaves the panel open with its text.
    if (Memo3.text().size() <= 5)
        return;
    // The report and the generator's `lastinsp` belong together: the commit is reached only after
    // both statements have run, so a failure of the second does not leave a committed report
    // without its date.
    data::Transaction t(m_form.db());
    data::Query insp(m_form.db(), QStringLiteral("INSERT INTO geninsp (generat, inswho, inswhen, inswhat, fuel) "
                                                 "VALUES (:id, :who, NOW(), :what, :fuel)"));
    insp.bind("id", generator())
        .bind("who", m_form.login.UserName)
        .bind("what", Memo3.text())
        .bind("fuel", Edit655.text())
        .execSql();
    // Both times are the database server's, not the workstation's. `NOW()` is taken for each
    // statement, so `inswhen` and `lastinsp` may be a second apart and should not be matched for
    // equality.
    data::Query last(m_form.db(), QStringLiteral("UPDATE generat SET lastinsp = NOW() WHERE tranid = :id"));
    last.bind("id", generator()).execSql();
    t.commit();
    Panel130.hide();
}

void GeneratorInspectionPanel::Button321Click() { Panel130.hide(); }

} // namespace fleet
