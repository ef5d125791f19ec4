/*
 * Books a generator's fuel movements and looks after its fuel plan and its fuel exchange request,
 * which are rows of `genevent` told apart by `genwhat`. Opening the panel empties the boxes and
 * calls `loadFuelPlanning`, which sets the planning buttons by what is open and puts the open
 * request's key in the hidden `Label2305`; Exch, the two decision boxes and Done work on that key.
 * Several workstations can act at once, so the statements repeat the state they rely on in their
 * conditions, and `rowsAffected` tells whether this one was first. The three direct movements
 * share `bookFuel`, which ends by telling the owner that the totals changed.
 */
#include "fleet/generatorfuelpanel.h"

#include "data/data.h"
#include "fleet/gridlist.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/layout.h"

namespace fleet {

// `detailsChanged` is called without a test after each booking, and an empty `std::function` would
// throw there, so a callable must be passed.
GeneratorFuelPanel::GeneratorFuelPanel(shell::TForm1& form, ui::Control& screen, const ui::Label& generatorKey,
                                       std::function<void()> detailsChanged)
    : GeneratorPart(form, generatorKey)
    , Panel119(screen, "Panel119")
    , m_detailsChanged(std::move(detailsChanged))
{
    layOut();
    Button288.onClick = [this] { Button288Click(); };
    Button289.onClick = [this] { Button289Click(); };
    Button527.onClick = [this] { Button527Click(); };
    Button290.onClick = [this] { Button290Click(); };
    Button323.onClick = [this] { Button323Click(); };
    Button324.onClick = [this] { Button324Click(); };
    Button485.onClick = [this] { Button485Click(); };
    Button325.onClick = [this] { Button325Click(); };
    CheckBox498.onClick = [this] { CheckBox498Click(); };
    CheckBox499.onClick = [this] { CheckBox499Click(); };
}

void GeneratorFuelPanel::layOut()
{
    using namespace ui::layout;
    PlaceGeneratorBox(Panel119, Panel119Title, QStringLiteral("Fuel Movement"));
    struct Group
    {
        ui::GroupBox& box;
        const char* title;
        ui::Label& litresCaption;
        const char* litres;
        ui::Edit& edit;
        ui::Label& whenCaption;
        ui::DateTimePicker& date;
        // Null for a group that takes a date alone, as "Remove Fuel": the caption then reads
        // "Date" and no time picker is placed.
        ui::DateTimePicker* time;
        ui::Button& update;
    };
    // The groups are placed from top to bottom in this order. The entries hold references to the
    // panel's own controls, so the table is needed no longer than the layout.
    const Group groups[] = {
        {ToGeneratorGroup, "Fuel to generator", ToGeneratorCaption, "Liters into generator", Edit508, ToGeneratorWhen,
         dt121, &dt122, Button288},
        {ToBranchGroup, "Fuel to branch", ToBranchCaption, "Liters to branch", Edit509, ToBranchWhen, dt123, &dt124,
         Button289},
        {RemoveGroup, "Remove Fuel", RemoveCaption, "Liters to remove", Edit696, RemoveWhen, dt136, nullptr, Button527},
    };
    int top = 32;
    for (const Group& g : groups) {
        g.box.setCaption(QString::fromLatin1(g.title));
        g.box.setBounds(10, top, 370, 82);
        g.litresCaption.setCaption(QString::fromLatin1(g.litres));
        g.litresCaption.setBounds(10, 22, 136, RowHeight);
        g.edit.setBounds(150, 22, 80, RowHeight);
        g.update.setCaption(QStringLiteral("Update"));
        g.update.setBounds(270, 20, 90, ButtonHeight);
        g.whenCaption.setCaption(g.time ? QStringLiteral("Date and time") : QStringLiteral("Date"));
        g.whenCaption.setBounds(10, 50, 136, RowHeight);
        g.date.setBounds(150, 50, 110, RowHeight);
        if (g.time) {
            TimeOfDayPicker(*g.time);
            g.time->setBounds(270, 50, 90, RowHeight);
        }
        // Each box is 82 high, so the first stands at 32 and the second at 114 plus `Gap`. A
        // change of the height has to be made here and in `setBounds` above.
        top += 82 + Gap;
    }
    PlaceGeneratorClose(Button290);
    layOutPlanning();
}

void GeneratorFuelPanel::layOutPlanning()
{
    using namespace ui::layout;
    PlanningGroup.setCaption(QStringLiteral("Fuel Planning"));
    // The three groups on the left end at 10 + 370 = 380, which leaves 12 pixels before this one;
    // its width stops 10 short of the panel's right edge.
    PlanningGroup.setBounds(392, 32, GeneratorBoxWidth - 392 - 10, 296);
    constexpr int CaptionWidth = 136, BoxAt = 150, Wide = 180;
    const std::pair<ui::Label*, const char*> captions[] = {
        {&PlanLitresCaption, "Fuel To branch"}, {&TransportCaption, "Transport Date"},
        {&WaitingCaption, "Waiting Delivery"},  {&LastDeliveryCaption, "Last Delivery"},
        {&ExchangeCaption, "Exchange fuel  : Litre"}, {&WhereCaption, "To where ?"},
        {&RequestedCaption, "Requested"}};
    for (const auto& [label, text] : captions)
        label->setCaption(QString::fromLatin1(text));
    PlanLitresCaption.setBounds(10, 20, CaptionWidth, RowHeight);
    Edit529.setBounds(BoxAt, 20, 80, RowHeight);
    TransportCaption.setBounds(10, 44, CaptionWidth, RowHeight);
    dt73.setBounds(BoxAt, 44, 110, RowHeight);
    Button323.setCaption(QStringLiteral("Save"));
    Button324.setCaption(QStringLiteral("Deliver"));
    buttonRow({&Button323, &Button324}, BoxAt, 68, 80);
    WaitingCaption.setBounds(10, 98, CaptionWidth, RowHeight);
    Label1946.setBounds(BoxAt, 98, Wide, RowHeight);
    LastDeliveryCaption.setBounds(10, 120, CaptionWidth, RowHeight);
    Label1944.setBounds(BoxAt, 120, Wide, RowHeight);
    ExchangeCaption.setBounds(10, 146, CaptionWidth, RowHeight);
    Edit530.setBounds(BoxAt, 146, 80, RowHeight);
    WhereCaption.setBounds(10, 170, CaptionWidth, RowHeight);
    Edit651.setBounds(BoxAt, 170, Wide, RowHeight);
    RequestedCaption.setBounds(10, 194, CaptionWidth, RowHeight);
    Label2303.setBounds(BoxAt, 194, Wide, RowHeight);
    CheckBox498.setCaption(QStringLiteral("Not Approved"));
    CheckBox499.setCaption(QStringLiteral("Approved"));
    // Room for the decider's name after the caption.
    CheckBox498.setBounds(10, 218, PlanningGroup.width() - 20, RowHeight);
    CheckBox499.setBounds(10, 240, PlanningGroup.width() - 20, RowHeight);
    Button485.setCaption(QStringLiteral("Exch"));
    Button325.setCaption(QStringLiteral("Done"));
    buttonRow({&Button485, &Button325}, BoxAt, 264, 80);
    // Never seen by the user: its caption is the key of the open exchange request, empty when
    // there is none.
    Label2305.setBounds(10, 266, 60, RowHeight);
    Label2305.hide();
}

void GeneratorFuelPanel::Button287Click()
{
    touch();
    Panel119.show();
    Panel119.bringToFront();
    // Litres typed for one generator must not be booked on the next. `Edit530` is filled again
    // below if a request is open.
    for (ui::Edit* box : {&Edit508, &Edit509, &Edit696, &Edit529, &Edit530})
        box->setText(QString());
    // One reading of the clock for all the pickers. With separate readings around midnight a date
    // could come from one day and its time from the next.
    const QDateTime at = now();
    for (ui::DateTimePicker* t : {&dt121, &dt122, &dt123, &dt124, &dt136, &dt73})
        t->setDateTime(at);
    loadFuelPlanning();
}

QString GeneratorFuelPanel::whoOn(const QString& name, const QDate& date) const
{
    return name + QLatin1Char(' ') + m_form.login.aformat.dateText(date);
}

namespace {

/** The generator's plan not yet delivered (its end still in 1970). */
const char OpenPlan[] = "generat = :id AND genwhat = 'FUEL PLAN' AND endtime < '1971-01-01'";
/** An exchange request not done. */
const char OpenExchange[] = "genwhat = 'Ech' AND COALESCE(echdone, '') IN ('', 'No')";

} // namespace

// Brings the planning group in line with the database: the open plan, the last delivery, then the
// exchange request. Which buttons are enabled follows from these rows, so it is also called when
// Save finds that another plan was made first.
void GeneratorFuelPanel::loadFuelPlanning()
{
    data::Connection& db = m_form.db();
    // The oldest open plan, by the same condition and order with which Deliver picks the row it
    // ends, so the plan shown is the plan delivered.
    data::Query plan(db, QStringLiteral("SELECT genuser, starttime FROM genevent WHERE %1 ORDER BY tranid LIMIT 1")
                             .arg(QLatin1String(OpenPlan)));
    plan.bind("id", generator()).open();
    Label1946.setCaption(plan.eof() ? QString() : whoOn(plan.field("genuser").asString(), plan.field("starttime").asDate()));
    // Save and Deliver exclude each other: a plan must be delivered before the next can be made.
    Button323.setEnabled(plan.eof());
    Button324.setEnabled(!plan.eof());

    // A delivered plan has a real end. The limit of 2000 leaves out the open ones, whose end still
    // lies in 1970.
    data::Query last(db, QStringLiteral("SELECT genuser, endtime FROM genevent WHERE generat = :id AND "
                                        "genwhat = 'FUEL PLAN' AND endtime > '2000-01-01' ORDER BY endtime DESC, "
                                        "tranid DESC LIMIT 1"));
    last.bind("id", generator()).open();
    Label1944.setCaption(last.eof() ? QString() : whoOn(last.field("genuser").asString(), last.field("endtime").asDate()));

    // The newest request if several are open. `COALESCE` makes a NULL `echdone` count as not done;
    // a bare comparison with NULL would drop the row.
    data::Query ech(db, QStringLiteral("SELECT tranid, quan, gennote, genuser, starttime, appr, smuser FROM genevent "
                                       "WHERE generat = :id AND %1 ORDER BY tranid DESC LIMIT 1")
                            .arg(QLatin1String(OpenExchange)));
    ech.bind("id", generator()).open();
    // Ticks and captions are reset before the request is looked at, as the caption may still carry
    // the name of whoever decided an earlier one.
    TickWithoutAction(CheckBox498, false);
    TickWithoutAction(CheckBox499, false);
    CheckBox498.setCaption(QStringLiteral("Not Approved"));
    CheckBox499.setCaption(QStringLiteral("Approved"));
    if (ech.eof()) {
        // The empty key is what the handlers go by: Exch then inserts a new request, while Done
        // and the decision boxes do nothing.
        Label2305.setCaption(QString());
        Edit530.setText(QString());
        Edit651.setText(QString());
        Label2303.setCaption(QString());
        CheckBox498.setEnabled(false);
        CheckBox499.setEnabled(false);
        Button325.setEnabled(false);
        Button485.setEnabled(true);
        return;
    }
    Label2305.setCaption(ech.field("tranid").asString());
    Edit530.setText(ech.field("quan").asString());
    Edit651.setText(ech.field("gennote").asString());
    Label2303.setCaption(whoOn(ech.field("genuser").asString(), ech.field("starttime").asDate()));
    // Three states: "No", "Yes" and empty for undecided. The name of the one who decided goes into
    // the caption of the matching box; the boxes are not ticked.
    const QString decision = ech.field("appr").asString();
    if (decision == QLatin1String("No"))
        CheckBox498.setCaption(QStringLiteral("Not Approved ") + ech.field("smuser").asString());
    else if (decision == QLatin1String("Yes"))
        CheckBox499.setCaption(QStringLiteral("Approved ") + ech.field("smuser").asString());
    // Exch may change a request as long as nobody has decided on it. Deciding needs an undecided
    // request and the user's right as well.
    const bool open = decision.isEmpty();
    const bool mayDecide = open && confirmsRuns();
    CheckBox498.setEnabled(mayDecide);
    CheckBox499.setEnabled(mayDecide);
    Button325.setEnabled(true);
    Button485.setEnabled(open);
}

void GeneratorFuelPanel::Button323Click()
{
    touch();
    if (Edit529.text().isEmpty())
        return;
    // One open plan a generator: a plan another workstation made meanwhile stands, this one is not added.
    data::Query q(m_form.db(), QStringLiteral(
        "INSERT INTO genevent (generat, genwhat, quan, starttime, endtime, genuser, curtime) "
        "SELECT :id, 'FUEL PLAN', :quan, :start, :none, :user, NOW() FROM DUAL "
        "WHERE NOT EXISTS (SELECT 1 FROM genevent WHERE %1)").arg(QLatin1String(OpenPlan)));
    // The generator's key stands twice in the statement, in the values and in the `OpenPlan`
    // condition; this one bind serves both. The end is written as `NoRunStart` and not left out,
    // because `OpenPlan` compares it with 1971 and a NULL end would never match.
    q.bind("id", generator())
        .bind("quan", Edit529.text())
        .bind("start", QDateTime(dt73.date(), QTime(0, 0)))
        .bind("none", NoRunStart)
        .bind("user", m_form.login.UserName)
        .execSql();
    // No row added means a plan was already open. Reading the group again shows that plan and
    // enables Deliver for it.
    if (q.rowsAffected() == 0) {
        loadFuelPlanning();
        return;
    }
    // Disabled before waiting messages are handled, so that a second click still in the queue
    // meets a disabled button.
    Button323.setEnabled(false);
    m_form.desktop().processMessages();
    Label1946.setCaption(whoOn(m_form.login.UserName, dt73.date()));
    Button324.setEnabled(true);
}

// Ends the open plan by setting its end, which takes it out of `OpenPlan` and makes it the last
// delivery. If none is open any more, the labels and buttons are left as they are.
void GeneratorFuelPanel::Button324Click()
{
    touch();
    data::Query q(m_form.db(), QStringLiteral("UPDATE genevent SET endtime = NOW(), deluser = :user WHERE %1 "
                                              "ORDER BY tranid LIMIT 1").arg(QLatin1String(OpenPlan)));
    q.bind("user", m_form.login.UserName).bind("id", generator()).execSql();
    if (q.rowsAffected() == 0)
        return;
    Label1944.setCaption(whoOn(m_form.login.UserName, now().date()));
    Button324.setEnabled(false);
    Button323.setEnabled(true);
}

// The key in `Label2305` chooses between changing the open request and adding one. Each branch
// binds the key its own statement needs, and the values common to both are bound afterwards.
void GeneratorFuelPanel::Button485Click()
{
    touch();
    data::Query q(m_form.db());
    if (!Label2305.caption().isEmpty()) {
        // Only while undecided and not done: a decision taken meanwhile keeps the request it was taken on.
        q.setSql(QStringLiteral("UPDATE genevent SET quan = :quan, starttime = NOW(), gennote = :to, genuser = :user "
                                "WHERE tranid = :ech AND %1 AND COALESCE(appr, '') = ''")
                     .arg(QLatin1String(OpenExchange)));
        q.bind("ech", Label2305.caption());
    } else {
        // `appr` and `echdone` are not given here. The other statements read both through
        // `COALESCE`, so a NULL counts as undecided and not done.
        q.setSql(QStringLiteral("INSERT INTO genevent (generat, genwhat, quan, starttime, gennote, genuser) "
                                "VALUES (:id, 'Ech', :quan, NOW(), :to, :user)"));
        q.bind("id", generator());
    }
    q.bind("quan", Edit530.text()).bind("to", Edit651.text()).bind("user", m_form.login.UserName).execSql();
    Label2303.setCaption(whoOn(m_form.login.UserName, now().date()));
}

// Both decisions end here. The condition on `appr` lets the first decision stand: of two managers
// ticking at the same moment, the second changes no row.
void GeneratorFuelPanel::decideExchange(ui::CheckBox& box, const QString& decision, const QString& caption)
{
    // Unticking raises the click as well and is no decision; without a key there is no request to
    // decide on.
    if (!box.checked() || Label2305.caption().isEmpty())
        return;
    touch();
    // The boxes are enabled only with the right; the handlers test it too.
    if (!confirmsRuns())
        return;
    data::Query q(m_form.db(), QStringLiteral("UPDATE genevent SET appr = :appr, smuser = :user, smdate = NOW() "
                                              "WHERE tranid = :ech AND COALESCE(appr, '') = ''"));
    q.bind("appr", decision).bind("user", m_form.login.UserName).bind("ech", Label2305.caption()).execSql();
    // The user's name is added only if this decision was the one stored. Otherwise the caption
    // stays, and the name of the one who decided appears when the panel is next opened.
    if (q.rowsAffected() > 0)
        box.setCaption(caption + m_form.login.UserName);
    // Done in either case, as the request is now decided by someone. Exch is disabled too, so that
    // the litres and the destination stay those the decision was made on.
    CheckBox498.setEnabled(false);
    CheckBox499.setEnabled(false);
    Button485.setEnabled(false);
}

void GeneratorFuelPanel::CheckBox498Click() { decideExchange(CheckBox498, QStringLiteral("No"), QStringLiteral("Not approved ")); }

void GeneratorFuelPanel::CheckBox499Click() { decideExchange(CheckBox499, QStringLiteral("Yes"), QStringLiteral("Approved ")); }

// Closes the exchange request and writes its two events, "FUEL EXCH" and "FUEL BRA", in one
// transaction: the request is not committed as done without them. The litres are those in
// `Edit530` at the click, which may differ from the ones the request was stored with.
void GeneratorFuelPanel::Button325Click()
{
    touch();
    if (Edit530.text().isEmpty() || Label2305.caption().isEmpty())
        return;
    data::Connection& db = m_form.db();
    data::Transaction t(db);
    // Done once: a workstation that finds it done already writes no second pair of events.
    data::Query done(db, QStringLiteral("UPDATE genevent SET echdone = 'Yes' WHERE tranid = :ech AND %1")
                             .arg(QLatin1String(OpenExchange)));
    done.bind("ech", Label2305.caption()).execSql();
    // The update serves as the test: of two workstations only the one that changed the row goes on
    // to write events.
    if (done.rowsAffected() > 0) {
        data::Query exch(db, QStringLiteral("INSERT INTO genevent (generat, genwhat, curtime, genuser, quan) "
                                            "VALUES (:id, 'FUEL EXCH', NOW(), :user, :quan)"));
        exch.bind("id", generator()).bind("user", m_form.login.UserName).bind("quan", Edit530.text()).execSql();
        // Unlike "FUEL EXCH" this event gets a start, since the details list shows "FUEL BRA" and
        // sorts by `starttime`.
        data::Query bra(db, QStringLiteral("INSERT INTO genevent (generat, genwhat, curtime, starttime, genuser, quan) "
                                           "VALUES (:id, 'FUEL BRA', NOW(), NOW(), :user, :quan)"));
        bra.bind("id", generator()).bind("user", m_form.login.UserName).bind("quan", Edit530.text()).execSql();
    }
    // Also reached when the request was done elsewhere; nothing was changed then, and the panel
    // closes as usual.
    t.commit();
    Panel119.hide();
}

// The way of all three movements: check the litres, book them, then empty, hide and report. An
// exception from the booking skips the rest, so the panel stays open with the litres still in the
// box.
void GeneratorFuelPanel::bookFuel(ui::Edit& litresBox, FuelMovement movement, const QDateTime& when)
{
    touch();
    if (litresBox.text().isEmpty())
        return;
    // Checked before anything is written: an event without its change of totals is never left.
    const std::optional<qint64> litres = FuelLitres(litresBox.text());
    // The text is left in the box to be corrected, and the panel stays open.
    if (!litres) {
        m_form.desktop().message(ui::MessageKind::Error, QString(),
                                 QStringLiteral("\"%1\" is not a whole number of litres; nothing was booked.")
                                     .arg(litresBox.text()));
        return;
    }
    BookGeneratorFuel(m_form.db(), generator(), movement, *litres, when, m_form.login.UserName);
    litresBox.setText(QString());
    Panel119.hide();
    // Last, once the booking is through, so that an owner who reads the row again finds the new
    // totals.
    m_detailsChanged();
}

// Both pickers hold a full date and time, so one half is taken from each: 3 May in `dt121` and
// 14:20 in `dt122` give 3 May 14:20. The date inside `dt122` is ignored.
void GeneratorFuelPanel::Button288Click()
{
    bookFuel(Edit508, FuelMovement::ToGenerator, QDateTime(dt121.date(), dt122.time()));
}

void GeneratorFuelPanel::Button289Click()
{
    bookFuel(Edit509, FuelMovement::ToBranch, QDateTime(dt123.date(), dt124.time()));
}

// "Remove Fuel" has no time picker, so a removal is booked at 00:00 of its day and comes before
// movements booked later that day.
void GeneratorFuelPanel::Button527Click() { bookFuel(Edit696, FuelMovement::Removal, QDateTime(dt136.date(), QTime(0, 0))); }


void GeneratorFuelPanel::Button290Click() { Panel119.hide(); }

} // namespace fleet
