/*
 * Drives the consumables panel that opens over the vehicle register, from the rights test through
 * bookings to reports. Opening it fills the grid and the combo boxes from the database when they
 * are still nearly empty, and blanks the inputs. A booking passes the typed texts to the stock
 * functions and, when figures come back, writes the new on hand into the matching grid row instead
 * of reading the grid again. The reports read the database themselves and take only the vehicle,
 * the dates or the operator's branch from the panel.
 */
#include "fleet/consumables.h"

#include "app/rights.h"
#include "data/auditrow.h"
#include "data/data.h"
#include "fleet/gridlist.h"
#include "platform/clock.h"
#include "fleet/vehiclescreen.h"
#include "shell/tform1.h"
#include "stock/vehicleconsumables.h"
#include "ui/desktop.h"
#include "ui/layout.h"
#include "ui/screenparts.h"

namespace fleet {

namespace {

/** A vehicle or a stock description is taken only past this many characters. */
constexpr int ConsumableNameLength = 3;
/** The vehicle and stock lists are filled while they hold fewer items. */
constexpr int ConsumableListsFilled = 2;
/** The list columns. */
constexpr int OnHandColumn = 1, BranchColumn = 3;

/** The first column of every row, the stock codes of consumables bound where the statement names them. */
QStringList consumableColumn(data::Connection& db, const QString& sql)
{
    data::Query q(db, sql);
    // The vehicle statement has no such parameter, so the code pattern is bound only for a
    // statement that names it.
    if (sql.contains(QLatin1String(":codes")))
        q.bind("codes", "ve%");
    q.open();
    QStringList out;
    for (data::Query& r : q.rows())
        out << r.field(0).asString();
    return out;
}

} // namespace

const QStringList ConsumablesPanel::Headings = {QStringLiteral("Description"), QStringLiteral("On Hand"),
                                                QStringLiteral("Measure"), QStringLiteral("Branch")};

// The member controls take Panel110 or a group box on it as parent in their own initialisers, so
// Panel110 must stay declared ahead of them, and each group box ahead of its contents.
ConsumablesPanel::ConsumablesPanel(shell::TForm1& form, VehicleScreen& vehicles)
    : m_form(form)
    , Panel110(vehicles.Vehicle, QStringLiteral("Panel110"))
{
    layOut();
    // This button belongs to the vehicle screen, not to the panel. Its handler holds a pointer to
    // this object, so the panel must live for as long as the button can be clicked.
    vehicles.Button261.onClick = [this] { Button261Click(); };
    Button262.onClick = [this] { Button262Click(); };
    Button263.onClick = [this] { Button263Click(); };
    Button264.onClick = [this] { Button264Click(); };
    Button265.onClick = [this] { Button265Click(); };
}

void ConsumablesPanel::layOut()
{
    using namespace ui::layout;
    // Over the whole register: the list on the left, the bookings beside
    // it, the reports below.
    constexpr int Width = 783, Height = 491;
    Panel110.setCaptionApart(QStringLiteral("Consumables"));
    Panel110.setBounds(2, 2, Width, Height);
    heading(Title, Panel110.caption(), Width);
    sg30.setBounds(16, 44, 430, 290);
    listGrid(sg30, Headings, {170, 70, 70, 100});

    OutgoingGroup.setCaption(QStringLiteral("Outgoing Stock"));
    OutgoingGroup.setBounds(460, 40, 307, 170);
    OutVehicleCaption.setCaption(QStringLiteral("Vehicle"));
    OutStockCaption.setCaption(QStringLiteral("Stock"));
    OutAmountCaption.setCaption(QStringLiteral("Amount"));
    OutKmCaption.setCaption(QStringLiteral("Vehicle Km"));
    // The value returned places the Update button under the last field, so a field added to the
    // list moves the button down with it.
    const int outBelow = fields({{&OutVehicleCaption, &ComboBox126},
                                 {&OutStockCaption, &ComboBox127},
                                 {&OutAmountCaption, &Edit477},
                                 {&OutKmCaption, &Edit479}},
                                10, 22, 80, 200);
    Button263.setCaption(QStringLiteral("Update"));
    Button263.setBounds(94, outBelow, 90, ButtonHeight);

    IncomingGroup.setCaption(QStringLiteral("Incoming Stock"));
    IncomingGroup.setBounds(460, 220, 307, 114);
    InStockCaption.setCaption(QStringLiteral("Stock"));
    InAmountCaption.setCaption(QStringLiteral("Amount Receiced"));
    const int inBelow = fields({{&InStockCaption, &ComboBox128}, {&InAmountCaption, &Edit478}}, 10, 22, 110, 170);
    Button264.setCaption(QStringLiteral("Update"));
    Button264.setBounds(124, inBelow, 90, ButtonHeight);

    ReportsGroup.setCaption(QStringLiteral("Reports"));
    ReportsGroup.setBounds(16, 344, 751, 94);
    CheckBox398.setCaption(QStringLiteral("Vehicle"));
    CheckBox398.setBounds(10, 24, 80, RowHeight);
    ComboBox129.setBounds(94, 24, 150, RowHeight);
    CheckBox399.setCaption(QStringLiteral("Stock Movement"));
    CheckBox399.setBounds(270, 24, 130, RowHeight);
    FromCaption.setCaption(QStringLiteral("From"));
    FromCaption.setBounds(404, 24, 40, RowHeight);
    dt40.setBounds(446, 24, 110, RowHeight);
    ToCaption.setCaption(QStringLiteral("To"));
    ToCaption.setBounds(566, 24, 24, RowHeight);
    dt39.setBounds(592, 24, 110, RowHeight);
    CheckBox400.setCaption(QStringLiteral("Stock On Hand"));
    CheckBox400.setBounds(10, 58, 130, RowHeight);
    Button265.setCaption(QStringLiteral("Run"));
    Button265.setBounds(270, 56, 90, ButtonHeight);
    closeAtFoot(Button262, Width, Height);
    // The panel stays hidden until Button261Click has passed the rights test.
    Panel110.hide();
}

void ConsumablesPanel::audit(const QString& description, const QString& member)
{
    const shell::LoginState& login = m_form.login;
    data::WriteAuditRow(m_form.db(), {login.UserName, login.mymac, member}, description);
}

void ConsumablesPanel::Button261Click()
{
    // Each of the five click handlers starts with this reset, ahead of its tests, so a click that
    // is then refused resets it too.
    m_form.login.Nowlogged = 0;
    // Without the right nothing is shown, read or audited.
    if (!shell::SecurePosition(m_form.login.SecureString, ConsumablesRight))
        return;
    sg30.setRowCells(0, Headings);
    Panel110.show();
    Panel110.bringToFront();
    // Counts the rows below the heading that have a description. With 12 items the first opening
    // counts 0 and reads the stock; the next counts 12 and keeps the grid, whose figures then
    // change through showOnHand alone. A grid with a single item is read again at each opening.
    int listed = 0;
    for (int row = 1; row < sg30.rowCount(); ++row)
        listed += sg30.cell(0, row).isEmpty() ? 0 : 1;
    if (listed <= 1) {
        data::Query q(m_form.db(), QStringLiteral("SELECT description, onhand, COALESCE(stockmeas, '') AS stockmeas, "
                                                  "branch FROM stock WHERE stockcode LIKE :codes "
                                                  "ORDER BY stockcode, tranid"));
        q.bind("codes", "ve%");
        q.open();
        GridListFill fill(sg30, Headings);
        for (data::Query& r : q.rows())
            fill.add(ui::gridRow(r.field("description").asString(), r.field("onhand").asString(),
                                 r.field("stockmeas").asString(), r.field("branch").asString()));
    }
    for (ui::ComboBox* list : {&ComboBox126, &ComboBox129, &ComboBox127, &ComboBox128})
        list->setText(QString());
    // ComboBox126 answers for ComboBox129 too, as both get the same registrations here;
    // ComboBox127 does the same for ComboBox128 below. A list of no items or one is read again at
    // each opening.
    if (ComboBox126.count() < ConsumableListsFilled) {
        const QStringList regs = consumableColumn(m_form.db(), QStringLiteral(
            "SELECT RegNr FROM vehicle ORDER BY tranid"));
        ComboBox126.setItems(regs);
        ComboBox129.setItems(regs);
    }
    if (ComboBox127.count() < ConsumableListsFilled) {
        const QStringList descriptions = consumableColumn(m_form.db(), QStringLiteral(
            "SELECT description FROM stock WHERE stockcode LIKE :codes ORDER BY stockcode, tranid"));
        ComboBox127.setItems(descriptions);
        ComboBox128.setItems(descriptions);
    }
    for (ui::Edit* box : {&Edit477, &Edit478, &Edit479})
        box->setText(QString());
    for (ui::CheckBox* box : {&CheckBox398, &CheckBox399, &CheckBox400})
        box->setChecked(false);
    // Both pickers start at today, and Button265Click wants "To" later than "From", so the
    // movement report needs a date changed first.
    const QDateTime today(m_form.desktop().clock().now().date(), QTime(0, 0));
    dt40.setDateTime(today);
    dt39.setDateTime(today);
    audit(QStringLiteral("Vehicle consumables opened : "), m_form.member.CurrentMem);
}

void ConsumablesPanel::Button262Click()
{
    m_form.login.Nowlogged = 0;
    Panel110.hide();
    audit(QStringLiteral("Vehicle consumables closed"));
}

// The grid holds the stock of all branches, so one description can stand in several rows and the
// branch has to match as well. The first match is changed and the search ends; with no match the
// grid stays as it is.
void ConsumablesPanel::showOnHand(const QString& description, const QString& branch, qint64 figure)
{
    for (int row = 1; row < sg30.rowCount(); ++row)
        if (sg30.cell(0, row) == description && sg30.cell(BranchColumn, row) == branch) {
            sg30.setCell(OnHandColumn, row, QString::number(figure));
            return;
        }
}

void ConsumablesPanel::Button263Click()
{
    m_form.login.Nowlogged = 0;
    // A vehicle or stock text of 3 characters is refused and one of 4 goes on. Amount and km are
    // tested only for being empty and are passed on as typed.
    if (ComboBox126.text().size() <= ConsumableNameLength || ComboBox127.text().size() <= ConsumableNameLength ||
        Edit477.text().isEmpty() || Edit479.text().isEmpty())
        return;
    const QString& branch = m_form.login.UserBranch;
    const std::optional<stock::OnHandFigures> figures = stock::BookConsumableOut(
        m_form.db(), {ComboBox127.text(), branch, Edit477.text(), ComboBox126.text(), Edit479.text(),
                      m_form.login.UserName});
    // Without figures the boxes keep what was typed and the grid its old value.
    if (figures) {
        // Must come before the boxes are emptied, because the row is found by the text still in
        // ComboBox127.
        showOnHand(ComboBox127.text(), branch, figures->after);
        for (ui::ComboBox* list : {&ComboBox126, &ComboBox127})
            list->setText(QString());
        for (ui::Edit* box : {&Edit477, &Edit479})
            box->setText(QString());
    }
    // Reached whether or not figures came back; only input refused at the top goes unaudited.
    audit(QStringLiteral("Vehicle consumables outgoing stock"));
}

void ConsumablesPanel::Button264Click()
{
    m_form.login.Nowlogged = 0;
    if (ComboBox128.text().size() <= ConsumableNameLength || Edit478.text().isEmpty())
        return;
    const QString& branch = m_form.login.UserBranch;
    const std::optional<stock::OnHandFigures> figures =
        stock::BookConsumableIn(m_form.db(), ComboBox128.text(), branch, Edit478.text());
    // Unlike the outgoing booking, this one ends here without an audit row when no figures come
    // back.
    if (!figures)
        return;
    // Reads ComboBox128, so it has to run before that box is cleared.
    showOnHand(ComboBox128.text(), branch, figures->after);
    ComboBox128.setText(QString());
    Edit478.setText(QString());
    audit(QStringLiteral("Vehicle consumables incoming stock"));
}

void ConsumablesPanel::Button265Click()
{
    m_form.login.Nowlogged = 0;
    data::Connection& db = m_form.db();
    const platform::Paths& paths = m_form.paths();
    const platform::Clock& clock = m_form.desktop().clock();
    // The three blocks are independent, so one click can write up to three files. A box is
    // unticked once its report is written; one still ticked afterwards shows that its vehicle or
    // dates were refused.
    if (CheckBox398.checked()) {
        if (ComboBox129.text().size() > ConsumableNameLength) {
            WriteVehicleConsumablesReport(db, paths, clock, ComboBox129.text());
            CheckBox398.setChecked(false);
        }
        audit(QStringLiteral("Vehicle consumables report vehicle"));
    }
    if (CheckBox399.checked()) {
        // "To" must be at least one day after "From": 1 to 2 March is written, 1 to 1 March is
        // not. The audit row below is written in both cases.
        if (dt39.date() > dt40.date()) {
            WriteConsumablesMovementReport(db, paths, clock, dt40.date(), dt39.date());
            CheckBox399.setChecked(false);
        }
        audit(QStringLiteral("Vehicle consumables report stock movement"));
    }
    if (CheckBox400.checked()) {
        // Needs no input from the panel, so a tick is enough to write it, for the operator's own
        // branch.
        WriteConsumablesOnHandReport(db, paths, clock, m_form.login.UserBranch);
        CheckBox400.setChecked(false);
        audit(QStringLiteral("Vehicle consumables report on hand"));
    }
}

} // namespace fleet
