/*
 * Runs the mortuary log's entry form: it lays the form out, prepares it for the user's branch,
 * checks what was typed and stores it as a row of `morttemp`. MortuaryTemp1Click() opens the form
 * and decides what the branch may edit; Button141Click() cleans the meter readings, tests them
 * against one of two sets of conditions and leaves the storing to insertReading(). The controls
 * carry the state between these steps, so a value has to be in its box before the row is written.
 * Branch names are sorted into classes by fixed lists, each steering another rule, so a new site
 * has to be weighed against each list.
 */
#include "tombstones/mortuarylog.h"

#include "data/auditrow.h"
#include "data/data.h"
#include "funerals/statementdates.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/layout.h"

namespace tombstones {

namespace {

constexpr int MortLogWidth = 787, MortLogHeight = 495;
constexpr int MortLogRow = ui::layout::RowHeight, MortLogButton = ui::layout::ButtonHeight;
constexpr int MortLogCaptionLeft = 16, MortLogBoxLeft = 300, MortLogBoxWidth = 200, MortLogStep = 32;

/** Head office and the sites managed from it: they see the charts and may record for any site at any time. */
bool mortLogHeadOfficeClass(const QString& branch)
{
    // The comparison is exact, upper and lower case included, so a name must be spelled here as
    // the login carries it. Any other name is treated as a branch that records only for itself.
    for (const char* b : {"Head Office", "Workshop", "Branch 1", "Branch 2"})
        if (branch == QLatin1String(b))
            return true;
    return false;
}

/** The town branches: their readings carry the server's time. */
bool mortLogTownBranch(const QString& branch)
{
    for (const char* b : {"Korvash", "Dravell", "Fenrock", "Saltrey", "Brimhollow"})
        if (branch == QLatin1String(b))
            return true;
    return false;
}

/** The sites that record only their water meter: a reading with a meter is stored whatever else is typed. */
bool mortLogWaterOnlySite(const QString& branch)
{
    for (const char* b : {"Vallo House", "Darro House", "Quist House", "Head Office", "Workshop"})
        if (branch == QLatin1String(b))
            return true;
    return false;
}

/** The lights answers that need no incident report number. */
bool mortLogAllLightsOn(const QString& answer)
{
    const QString a = answer.toUpper();
    return a == QLatin1String("ALL 4 LIGHTS ARE ON") || a == QLatin1String("Y");
}

// The wordings are the items of ComboBox156 in capitals, plus "Y". An item reworded there but not
// here would no longer be accepted by Button141Click().
bool mortLogKnownLightsAnswer(const QString& answer)
{
    const QString a = answer.toUpper();
    for (const char* known : {"ALL 4 LIGHTS ARE ON", "3 OF THE 4 LIGHTS ARE ON", "2 OF THE FOUR LIGHTS ARE ON",
                              "1 OF THE FOUR LIGHTS ARE ON", "0 OF THE LIGHTS ARE ON", "Y"})
        if (a == QLatin1String(known))
            return true;
    return false;
}

/** Removes the first occurrence of `what`, if any. */
void mortLogDropFirst(QString& text, QStringView what)
{
    const qsizetype at = text.indexOf(what);
    if (at >= 0)
        text.remove(at, what.size());
}

// Each entry of the list removes one occurrence, which is why the point and the comma stand there
// twice: "1.234.567" becomes "1234567". At most two points, two commas and one space go.
QString mortLogCleanMeter(QString reading)
{
    for (const char* c : {".", ".", ",", ",", " "})
        mortLogDropFirst(reading, QString::fromLatin1(c));
    return reading;
}

// Rows are 32 apart from 48 down, so row 0 is at 48 and row 6 at 240. The caption sits 3 lower
// than its box and ends 8 before it.
void mortLogField(ui::Label& caption, const char* text, ui::Control& box, int row)
{
    const int top = 48 + row * MortLogStep;
    caption.setCaption(QString::fromUtf8(text));
    caption.setBounds(MortLogCaptionLeft, top + 3, MortLogBoxLeft - MortLogCaptionLeft - 8, MortLogRow - 3);
    box.setBounds(MortLogBoxLeft, top, MortLogBoxWidth, MortLogRow);
}

} // namespace

// Rnl gets only the two numbered branches, Dorsql6 only the named sites, and other editions both,
// named sites first. MortuaryWaterSites() relies on the default edition returning both groups.
QStringList MortuaryChartSites(shell::Edition edition)
{
    QStringList sites;
    if (edition != shell::Edition::Rnl)
        sites << QStringLiteral("Korvash") << QStringLiteral("Dravell") << QStringLiteral("Dravell House")
              << QStringLiteral("Brimhollow") << QStringLiteral("Saltrey") << QStringLiteral("Fenrock")
              << QStringLiteral("Workshop") << QStringLiteral("Head Office") << QStringLiteral("Quist House")
              << QStringLiteral("Darro House");
    if (edition != shell::Edition::Dorsql6)
        sites << QStringLiteral("Branch 1") << QStringLiteral("Branch 2");
    return sites;
}

// The second reading also loses one each of the listed letters and brackets, so "[E12345m]"
// becomes "12345". The first keeps such characters.
WaterReadings CleanWaterReadings(WaterReadings typed)
{
    typed.waterm = mortLogCleanMeter(std::move(typed.waterm));
    typed.waterm2 = mortLogCleanMeter(std::move(typed.waterm2));
    for (const char* c : {"e", "m", "p", "[", "]", "E", "M", "P", "(", ")"})
        mortLogDropFirst(typed.waterm2, QString::fromLatin1(c));
    return typed;
}

// Looks back to midnight seven days ago: on the 20th, rows after the start of the 13th. Both
// meters come from the one newest row, so either may be empty even if an older row had a value.
std::optional<WaterReadings> LatestWaterReadings(data::Connection& db, const QString& site, const QDate& today)
{
    data::Query q(db, QStringLiteral("SELECT waterm, waterm2 FROM morttemp WHERE branch = :branch "
                                     "AND temptime > :since ORDER BY temptime DESC LIMIT 1"));
    q.bind("branch", site).bind("since", QDateTime(today.addDays(-7), QTime(0, 0))).open();
    if (q.eof())
        return std::nullopt;
    return WaterReadings{q.field("waterm").asString(), q.field("waterm2").asString()};
}

MortuaryLogScreen::MortuaryLogScreen(shell::TForm1& form)
    : morttemp(form, QStringLiteral("morttemp"))
    , m_form(form)
{
    morttemp.setCaptionApart(QStringLiteral("Mortuary Temperature"));
    MortTitle.setCaption(QStringLiteral("Mortuary Temperature"));
    MortTitle.setBold(true);
    MortTitle.setFontSize(12);
    MortTitle.setBounds(MortLogCaptionLeft, 10, 300, 24);
    DT75.setMode(ui::DateTimePicker::Mode::Date);
    Dt76.setMode(ui::DateTimePicker::Mode::Time);
    mortLogField(MortCaptions[0], "Date :", DT75, 0);
    mortLogField(MortCaptions[1], "Time :", Dt76, 1);
    mortLogField(MortCaptions[2], "Branch", ComboBox63, 2);
    ComboBox63.setItems({"Korvash", "Dravell", "Dravell House", "Brimhollow", "Saltrey", "Fenrock", "Head Office",
                         "Workshop", "Vallo House", "Quist House", "Darro House"});
    mortLogField(MortCaptions[3], "Mortuary Temperature :", Edit328, 3);
    mortLogField(MortCaptions[4], "All lights on db surge protector is on :", ComboBox156, 4);
    // Widens the answer box for its longer texts. It must follow mortLogField(), which has just
    // given the box the common width of 200.
    ComboBox156.setBounds(MortLogBoxLeft, 48 + 4 * MortLogStep, 260, MortLogRow);
    ComboBox156.setItems({"All 4 lights are on", "3 of the 4 lights are on", "2 of the four lights are on",
                          "1 of the four lights are on", "0 of the lights are on"});
    mortLogField(Label2018, "You must have an ir number :", Edit561, 5);
    mortLogField(MortCaptions[5], "Water meter reading", Edit637, 6);
    // The same top as row 6 above, so the second meter's box stands beside the first and each red
    // label, showing the site's last reading, comes under its own box.
    const int meterTop = 48 + 6 * MortLogStep;
    Edit648.setBounds(MortLogBoxLeft + MortLogBoxWidth + 12, meterTop, MortLogBoxWidth, MortLogRow);
    for (ui::Label* l : {&Label2284, &Label2285})
        l->setFontColour(ui::colour::Red);
    Label2284.setBounds(MortLogBoxLeft, meterTop + MortLogRow + 4, MortLogBoxWidth, MortLogRow - 3);
    Label2285.setBounds(MortLogBoxLeft + MortLogBoxWidth + 12, meterTop + MortLogRow + 4, MortLogBoxWidth,
                        MortLogRow - 3);
    Label1671.setBold(true);
    // setUpCharts() places the window pickers to the right of this label, so its bounds have to be
    // set before that call.
    Label1671.setBounds(MortLogBoxLeft, 48 + 8 * MortLogStep, 200, MortLogRow);
    Label1671.hide();

    const int buttonsTop = MortLogHeight - MortLogButton - 14;
    Button151.setCaption(QStringLiteral("Graphs"));
    Button475.setCaption(QStringLiteral("Water"));
    Button151.setBounds(MortLogCaptionLeft, buttonsTop, 100, MortLogButton);
    Button475.setBounds(MortLogCaptionLeft + 106, buttonsTop, 100, MortLogButton);
    Button141.setCaption(QStringLiteral("Save"));
    Button142.setCaption(QStringLiteral("Close"));
    Button141.setBounds(MortLogWidth - 2 * 106 - 10, buttonsTop, 100, MortLogButton);
    Button142.setBounds(MortLogWidth - 106 - 10, buttonsTop, 100, MortLogButton);
    Button141.onClick = [this] { Button141Click(); };
    Button142.onClick = [this] { Button142Click(); };
    ComboBox63.onChange = [this] { ComboBox63Change(); };
    ComboBox156.onChange = [this] { ComboBox156Change(); };

    // The chart panels lie over the entry, closed until opened.
    constexpr int ChartTop = 40, ChartWidth = MortLogWidth - 16, ChartHeight = MortLogHeight - ChartTop - 50;
    for (ui::Panel* p : {&Panel73, &Panel150}) {
        p->setBounds(8, ChartTop, ChartWidth, ChartHeight);
        p->hide();
    }
    // Last, because it measures Label1671 and Panel73 as placed above.
    setUpCharts();
}

void MortuaryLogScreen::ComboBox63Change()
{
    m_form.login.Nowlogged = 0;
    showLastWaterReadings();
}

void MortuaryLogScreen::ComboBox156Change()
{
    m_form.login.Nowlogged = 0;
    // An answer that is still empty also counts as needing a number; only the two all-lights
    // answers hide the box.
    const bool needsNumber = !mortLogAllLightsOn(ComboBox156.text());
    Label2018.setVisible(needsNumber);
    Edit561.setVisible(needsNumber);
}

void MortuaryLogScreen::Button142Click()
{
    m_form.login.Nowlogged = 0;
    morttemp.hide();
}

// The result stays on the form until the next save replaces it or MortuaryTemp1Click() hides it.
void MortuaryLogScreen::showSaveResult(bool saved)
{
    Label1671.setCaption(saved ? QStringLiteral("Saved") : QStringLiteral("Not Saved !"));
    Label1671.setFontColour(saved ? ui::colour::Green : ui::colour::Red);
    Label1671.show();
}

void MortuaryLogScreen::ensureConnection()
{
    if (!m_form.db().isOpen())
        m_form.db().open();
}

// Stores the boxes as they stand and checks nothing: Button141Click() has to have tested and
// cleaned them. Only the two time expressions are put into the SQL text; what the user typed is
// bound.
void MortuaryLogScreen::insertReading(bool serverTime)
{
    // The town branches' readings are stamped by the server, so a
    // workstation's wrong clock cannot misplace them.
    const QString when = serverTime ? QStringLiteral("current_timestamp") : QStringLiteral(":date");
    const QString taken = serverTime ? QStringLiteral("current_timestamp") : QStringLiteral(":temptime");
    data::Query q(m_form.db(),
                  QStringLiteral("INSERT INTO morttemp (`user`, `date`, branch, `temp`, temptime, surgep, surgeir, "
                                 "waterm, waterm2) VALUES (:user, %1, :branch, :temp, %2, :surgep, :surgeir, "
                                 ":waterm, :waterm2)")
                      .arg(when, taken));
    q.bind("user", m_form.login.UserName)
        .bind("branch", ComboBox63.text())
        .bind("temp", Edit328.text())
        .bind("surgep", ComboBox156.text())
        .bind("surgeir", Edit561.text())
        .bind("waterm", Edit637.text())
        .bind("waterm2", Edit648.text());
    // These two placeholders exist only when the server does not supply the time. `date` is when
    // the row was entered, while `temptime` is the moment set in the two pickers, which the charts
    // go by.
    if (!serverTime) {
        q.bind("date", funerals::statementMomentWithSeconds(m_form.desktop().clock().now()));
        q.bind("temptime", funerals::statementMomentWithSeconds(QDateTime(DT75.date(), Dt76.time())));
    }
    q.execSql();
}

void MortuaryLogScreen::Button141Click()
{
    shell::LoginState& login = m_form.login;
    login.Nowlogged = 0;
    // A visible box means the lights answer calls for a number, so an empty one stops the save
    // before any other test. This refusal leaves no audit row.
    if (Edit561.visible() && Edit561.text().isEmpty()) {
        showSaveResult(false);
        return;
    }
    // Cleaned before the tests, so that the lengths below count what will be stored, and written
    // back to the boxes because insertReading() reads them from there.
    const WaterReadings cleaned = CleanWaterReadings({Edit637.text(), Edit648.text()});
    Edit637.setText(cleaned.waterm);
    Edit648.setText(cleaned.waterm2);

    // Goes by the site chosen, not the user's own branch. Temperature and lights may be empty
    // here. With a meter under three characters the site falls through to the general test, which
    // asks the same length and so refuses it as well.
    if (mortLogWaterOnlySite(ComboBox63.text()) && Edit637.text().size() >= 3) {
        insertReading(false);
        showSaveResult(true);
        return;
    }

    // "No" is not among the known answers and passes only with a number of at least three
    // characters.
    const QString lights = ComboBox156.text();
    const bool lightsAnswered = mortLogKnownLightsAnswer(lights)
                                || (lights.toUpper() == QLatin1String("NO") && Edit561.text().size() >= 3);
    // A user free to choose must have picked an item of the list. Where the box is locked it holds
    // the login's branch, which need not be in the list, so any text will do.
    const bool branchGiven = ComboBox63.enabled() ? ComboBox63.itemIndex() >= 0 : !ComboBox63.text().isEmpty();
    if (lightsAnswered && !Edit328.text().isEmpty() && branchGiven && Edit637.text().size() > 2) {
        // Here the user's own branch decides: someone at head office recording for "Korvash"
        // stores the time set in the pickers, while "Korvash" itself gets the server's.
        insertReading(mortLogTownBranch(login.UserBranch));
        // Emptying the temperature also makes a second press of "Save" fail the test above instead
        // of storing the same reading twice.
        Edit328.setText(QString());
        showSaveResult(true);
        return;
    }
    const data::AuditContext audit{login.UserName, login.mymac, QString()};
    // Reached when a required answer is missing or too short. The refusal is audited, and the form
    // keeps what was typed so that it can be completed.
    data::WriteAuditRow(m_form.db(), audit, QStringLiteral("Mort temp not saved : "));
    ensureConnection();
    showSaveResult(false);
}

void MortuaryLogScreen::showLastWaterReadings()
{
    std::optional<WaterReadings> last;
    // A name under three characters, such as the empty text of a newly opened form, is not looked
    // up; both labels are then cleared, as they are for a site without a recent row.
    if (ComboBox63.text().size() >= 3)
        last = LatestWaterReadings(m_form.db(), ComboBox63.text(), m_form.desktop().clock().now().date());
    Label2284.setCaption(last ? last->waterm : QString());
    Label2285.setCaption(last ? last->waterm2 : QString());
}

// Opens the form empty at the present time. The common part comes first, then the branch's class
// decides between an entry locked to its own site and a free one with the temperature chart in
// front.
void MortuaryLogScreen::MortuaryTemp1Click()
{
    shell::LoginState& login = m_form.login;
    login.Nowlogged = 0;
    const QDateTime now = m_form.desktop().clock().now();
    const bool rnl = m_form.edition == shell::Edition::Rnl;
    const bool headOffice = login.UserBranch == QLatin1String("Head Office");
    DT75.setDateTime(now);
    Dt76.setDateTime(now);
    Label1671.hide();
    Edit328.setText(QString());
    Edit561.setText(QString());
    Button475.setEnabled(headOffice || rnl);
    // The second meter's box is offered to the two sites whose second meter the water chart lists,
    // and to the whole Rnl edition. It is emptied below even when hidden, since insertReading()
    // stores it in either case.
    Edit648.setVisible(headOffice || login.UserBranch == QLatin1String("Korvash") || rnl);
    ComboBox156.setText(QString());
    Edit637.setText(QString());
    Panel150.hide();
    Edit648.setText(QString());

    if (!mortLogHeadOfficeClass(login.UserBranch)) {
        // A branch records its own reading, now.
        ComboBox62.setText(QString());
        Button151.setEnabled(false);
        morttemp.show();
        Label2284.setCaption(QString());
        Panel73.hide();
        morttemp.bringToFront();
        DT75.setDateTime(now);
        Dt76.setDateTime(now);
        Edit328.setText(QString());
        Edit648.setText(QString());
        Edit637.setText(QString());
        ComboBox63.setText(login.UserBranch);
        // Locking the box is also what makes Button141Click() accept its text without a list
        // index.
        ComboBox63.setEnabled(false);
        DT75.setEnabled(false);
        Dt76.setEnabled(false);
        Edit328.setFocus();
    } else {
        Button151.setEnabled(true);
        ComboBox62.setText(QString());
        morttemp.show();
        Label2284.setCaption(QString());
        // The panel lies over the entry fields, so these users see the chart first and reach the
        // entry by closing it.
        Panel73.show();
        ComboBox62.setItems(MortuaryChartSites(m_form.edition));
        morttemp.bringToFront();
        Panel73.bringToFront();
        ComboBox63.setText(QString());
        ComboBox63.setEnabled(true);
        ComboBox156.setText(QString());
        Label2018.hide();
        Edit561.setText(QString());
        Edit561.hide();
        DT75.setEnabled(true);
        Dt76.setEnabled(true);
        Edit328.setFocus();
    }
    // Has to follow the setting of ComboBox63: a branch sees its own last readings, while a user
    // with a free choice has no site yet and gets empty labels.
    showLastWaterReadings();
    // Done last for both kinds of user, so the form opens without the number box although the
    // lights answer is still empty. It appears once an answer that needs it is chosen.
    Label2018.hide();
    Edit561.hide();
    const data::AuditContext audit{login.UserName, login.mymac, QString()};
    data::WriteAuditRow(m_form.db(), audit, QStringLiteral("Mort temp entered : "));
    ensureConnection();
}

} // namespace tombstones
