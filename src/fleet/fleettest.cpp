// The register's fleet-wide tracking test `Panel3` and its three due lists:
// battery checks `sg21`, tyre checks `sg22` and services `sg25`.

#include "app/rights.h"
#include "data/auditrow.h"
#include "data/data.h"
#include "fleet/gridlist.h"
#include "fleet/fleettest.h"
#include "shell/tform1.h"
#include "ui/layout.h"
#include "ui/wholenumber.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace fleet {

namespace {

constexpr int FleetRow = ui::layout::RowHeight, FleetButton = ui::layout::ButtonHeight;
/** The right of "Fleet Test". */
constexpr int FleetTestRight = 96;

const QStringList& checkListHeader()
{
    static const QStringList header = {QStringLiteral("Reg Nr"), QStringLiteral("Next Check"),
                                       QStringLiteral("Last Result")};
    return header;
}

const QStringList& serviceListHeader()
{
    static const QStringList header = {QStringLiteral("Veh Reg"), QStringLiteral("Km"), QStringLiteral("To Next")};
    return header;
}

/** A kind of check the register lists: who takes part, when the next is due, and the results shown. */
struct DueCheck
{
    const char* flag;   ///< the `vehicle` column marking the vehicles checked
    const char* due;    ///< the `vehicle` column of the next check's date
    const char* code;   ///< the `vehevent` code of a check
    int newest;         ///< how many of the newest checks the result shows
};
constexpr DueCheck BatteryCheck{"chbat", "nextbat", "2", 1};
constexpr DueCheck TyreCheck{"chtyr", "nexttyr", "4", 5};

/**
 * The checked vehicles, next check last due first, each with its newest
 * checks numbered n from 1 (a vehicle without any has one row, n null).
 */
QString dueCheckSql(const DueCheck& check)
{
    return QStringLiteral(
               "SELECT v.tranid, v.RegNr, v.%2 AS due, e.vehres, e.vehres2, e.vehres3, e.n FROM vehicle v "
               "LEFT JOIN (SELECT vehreg, vehres, vehres2, vehres3, ROW_NUMBER() OVER (PARTITION BY vehreg "
               "ORDER BY vehwhen DESC, tranid DESC) AS n FROM vehevent WHERE vehwhat = :code) e "
               "ON e.vehreg = v.RegNr AND e.n <= :newest "
               "WHERE v.%1 = 'Y' ORDER BY v.%2 DESC, v.tranid, e.n")
        .arg(QLatin1String(check.flag), QLatin1String(check.due));
}

/** A stored km of the services list: empty counts as 0, anything else must be a whole number. */
qint64 listedKm(const QString& text) { return text.isEmpty() ? 0 : ui::wholeNumber(text); }

} // namespace

VehicleFleetTest::VehicleFleetTest(shell::TForm1& form, ui::Control& parent)
    : VehiclePart(form)
    , CheckBox382(parent, QStringLiteral("CheckBox382"))
    , CheckBox383(parent, QStringLiteral("CheckBox383"))
    , CheckBox403(parent, QStringLiteral("CheckBox403"))
    , sg21(parent, QStringLiteral("sg21"))
    , sg22(parent, QStringLiteral("sg22"))
    , sg25(parent, QStringLiteral("sg25"))
    , Panel3(parent, QStringLiteral("Panel3"))
{
    layOut();
    bind();
}

void VehicleFleetTest::layOut()
{
    // The three lists share one place beside the schedule, their boxes below it.
    int top = 386;
    for (auto [box, caption] : {std::pair{&CheckBox382, "Show battery check"}, std::pair{&CheckBox383, "Show tyre check"},
                                std::pair{&CheckBox403, "Vehicle Services"}}) {
        box->setCaption(QString::fromLatin1(caption));
        box->setBounds(12, top, 180, FleetRow);
        top += FleetRow + 3;
    }
    for (ui::StringGrid* grid : {&sg21, &sg22, &sg25}) {
        grid->setBounds(346, 318, 298, 168);
        grid->setColCount(3);
        grid->setFixedCols(0);
        grid->setRowCount(2);
        grid->hide();
    }
    for (ui::StringGrid* grid : {&sg21, &sg22}) {
        grid->setColWidth(0, 80);
        grid->setColWidth(1, 76);
        grid->setColWidth(2, 116);
    }
    sg25.setColWidth(0, 100);
    sg25.setColWidth(1, 80);
    sg25.setColWidth(2, 90);

    // The fleet test over the lower half of the register.
    Panel3.setCaptionApart(QStringLiteral("Netstar Fleet Test"));
    Panel3.setBounds(8, 316, 771, 171);
    Panel3.hide();
    Panel3Title.setCaption(QStringLiteral("Netstar Fleet Test"));
    Panel3Title.setBold(true);
    Panel3Title.setFontSize(10);
    Panel3Title.setBounds(12, 8, 300, FleetRow);
    auto caption = [](ui::Label& label, const char* text, int left, int top, int width) {
        label.setCaption(QString::fromLatin1(text));
        label.setBounds(left, top + 3, width, FleetRow - 3);
    };
    caption(NextTestCaption, "Next Test", 12, 40, 90);
    dt43.setBounds(106, 40, 120, FleetRow);
    dt71.setMode(ui::DateTimePicker::Mode::Time);
    dt71.setBounds(232, 40, 80, FleetRow);
    Button238.setCaption(QStringLiteral("Update"));
    Button238.setBounds(320, 38, 90, FleetButton);
    caption(ResultsDateCaption, "Results", 12, 72, 90);
    dt72.setBounds(106, 72, 120, FleetRow);
    CheckBox384.setCaption(QStringLiteral("Enter Results Now"));
    CheckBox384.setBounds(232, 72, 180, FleetRow);
    caption(VehicleListCaption, "Vehicle", 12, 104, 90);
    ComboBox124.setStyle(ui::ComboBox::Style::DropDownList);
    ComboBox124.setBounds(106, 104, 150, FleetRow);
    caption(ResultListCaption, "Results", 266, 104, 60);
    ComboBox125.setStyle(ui::ComboBox::Style::DropDownList);
    ComboBox125.setItems({QStringLiteral("Pass"), QStringLiteral("Fail")});
    ComboBox125.setBounds(330, 104, 100, FleetRow);
    Button240.setCaption(QStringLiteral("Update"));
    Button240.setBounds(440, 102, 90, FleetButton);
    Button239.setCaption(QStringLiteral("Close"));
    Button239.setBounds(669, 136, 90, FleetButton);
}

void VehicleFleetTest::bind()
{
    Button238.onClick = [this] { Button238Click(); };
    CheckBox384.onClick = [this] { CheckBox384Click(); };
    Button240.onClick = [this] { Button240Click(); };
    Button239.onClick = [this] { Button239Click(); };
    CheckBox382.onClick = [this] { CheckBox382Click(); };
    CheckBox383.onClick = [this] { CheckBox383Click(); };
    CheckBox403.onClick = [this] { CheckBox403Click(); };
}

void VehicleFleetTest::open()
{
    touch();
    if (!shell::SecurePosition(m_form.login.SecureString, FleetTestRight))
        return;
    Panel3.show();
    Panel3.bringToFront();
    dt72.setDateTime(QDateTime(today(), QTime(0, 0)));
    CheckBox384.setChecked(false);
    ComboBox124.setText(QString());
    ComboBox125.setText(QString());
    audit(QStringLiteral("Vehicle fleet test opened  "));
}

void VehicleFleetTest::Button238Click()
{
    touch();
    const QTime at = dt71.time();
    const QDateTime next(dt43.date(), QTime(at.hour(), at.minute()));
    // One date for the whole fleet, so every row.
    data::Query up(m_form.db(), QStringLiteral("UPDATE vehicle SET nettest = :next, nettestnotice = 'n'"));
    up.bind("next", next);
    up.execSql();
    const shell::LoginState& login = m_form.login;
    data::WriteAuditRow(m_form.db(), {login.UserName, login.mymac, QString()},
                        QStringLiteral("Vehicle fleet test updated"));
}

void VehicleFleetTest::CheckBox384Click()
{
    touch();
    const QDate day = dt72.date();
    data::Query q(m_form.db(), QStringLiteral(
        "SELECT v.RegNr FROM vehicle v WHERE v.chnet = 'Y' AND EXISTS (SELECT 1 FROM vehevent e "
        "WHERE e.vehreg = v.RegNr AND e.vehwhat = '10' AND e.vehwhen >= :day AND e.vehwhen < :after) "
        "ORDER BY v.tranid"));
    q.bind("day", day.startOfDay()).bind("after", day.addDays(1).startOfDay());
    q.open();
    QStringList vehicles = ComboBox124.items();
    for (data::Query& r : q.rows())
        vehicles << r.field("RegNr").asString();
    const QString chosen = ComboBox124.text();
    ComboBox124.setItems(vehicles);
    ComboBox124.setText(chosen);
}

void VehicleFleetTest::Button240Click()
{
    touch();
    data::Query ins(m_form.db(), QStringLiteral(
        "INSERT INTO vehevent (vehreg, vehwhat, vehwhen, vehuser, nowdate, vehres) "
        "VALUES (:reg, '9', :day, :user, NOW(), :result)"));
    ins.bind("reg", ComboBox124.text())
        .bind("day", dt72.date())
        .bind("user", m_form.login.UserName)
        .bind("result", ComboBox125.text());
    ins.execSql();
}

void VehicleFleetTest::Button239Click()
{
    touch();
    Panel3.hide();
    const shell::LoginState& login = m_form.login;
    data::WriteAuditRow(m_form.db(), {login.UserName, login.mymac, QString()},
                        QStringLiteral("vehicle fleet test closed"));
}

void VehicleFleetTest::fillCheckList(ui::StringGrid& grid, bool tyres)
{
    // The battery list shows the newest test's three readings, the tyre list
    // the first reading of each of the five newest checks, newest first.
    const DueCheck& check = tyres ? TyreCheck : BatteryCheck;
    data::Query q(m_form.db(), dueCheckSql(check));
    q.bind("code", QString::fromLatin1(check.code)).bind("newest", check.newest);
    q.open();
    GridListFill fill(grid, checkListHeader());
    QString vehicle, registration, due;
    QStringList results;
    auto flush = [&] {
        if (!vehicle.isEmpty())
            fill.add(ui::gridRow(registration, due, results.join(QLatin1Char(' '))));
    };
    for (data::Query& r : q.rows()) {
        if (r.field("tranid").asString() != vehicle) {
            flush();
            vehicle = r.field("tranid").asString();
            registration = r.field("RegNr").asString();
            due = GridListDate(r.field("due"));
            results.clear();
        }
        if (!tyres) // no test yet reads as three empty readings: two blanks
            results << (QStringList{r.field("vehres").asString(), r.field("vehres2").asString(),
                                    r.field("vehres3").asString()})
                           .join(QLatin1Char(' '));
        else if (!r.field("n").isNull())
            results << r.field("vehres").asString();
    }
    flush();
}

void VehicleFleetTest::CheckBox382Click()
{
    touch();
    showCheckList(CheckBox382, sg21, CheckBox383, sg22, false);
}

void VehicleFleetTest::CheckBox383Click()
{
    touch();
    showCheckList(CheckBox383, sg22, CheckBox382, sg21, true);
}

void VehicleFleetTest::showCheckList(const ui::CheckBox& box, ui::StringGrid& list, ui::CheckBox& otherBox,
                                  ui::StringGrid& otherList, bool tyres)
{
    if (!box.checked()) {
        list.hide();
        return;
    }
    PutGridListRow(list, 0, checkListHeader());
    otherList.hide();
    sg25.hide();
    otherBox.setChecked(false);
    list.show();
    list.bringToFront();
    if (list.rowCount() < 3)
        fillCheckList(list, tyres);
}

void VehicleFleetTest::CheckBox403Click()
{
    touch();
    if (!CheckBox403.checked()) {
        sg25.hide();
        return;
    }
    sg25.show();
    sg25.bringToFront();
    sg21.hide();
    sg22.hide();
    if (!sg25.cell(0, 1).isEmpty())
        return;
    data::Query q(m_form.db(), QStringLiteral("SELECT RegNr, odometer, nextserv FROM vehicle WHERE chser = 'Y' "
                                              "ORDER BY tranid"));
    q.open();
    GridListFill fill(sg25, serviceListHeader());
    // A stored km that is no number ends the fill with the standard error
    // message; the rows filled before it stay.
    for (data::Query& r : q.rows()) {
        const QString odometer = r.field("odometer").asString();
        const qint64 toNext = listedKm(r.field("nextserv").asString()) - listedKm(odometer);
        fill.add(ui::gridRow(r.field("RegNr").asString(), odometer, QString::number(toNext)));
    }
    // Fully by To Next, the soonest due on top; equal ones keep their order.
    std::vector<QStringList> rows;
    for (int row = 1; row <= fill.count(); ++row)
        rows.push_back(sg25.rowCells(row));
    std::stable_sort(rows.begin(), rows.end(), [](const QStringList& a, const QStringList& b) {
        return a.value(2).toLongLong() < b.value(2).toLongLong();
    });
    for (int row = 1; row <= fill.count(); ++row)
        sg25.setRowCells(row, rows[std::size_t(row - 1)]);
}

} // namespace fleet
