// The Parts tab of the vehicle record: parts ordered into `vehpart` and their receipt.

#include "fleet/vehiclepartstab.h"

#include "app/rights.h"
#include "data/data.h"
#include "fleet/gridlist.h"
#include "fleet/recordtablayout.h"
#include "shell/tform1.h"

namespace fleet {

namespace {

constexpr int PartsRight = 94;
/** The boxes of an order are taken only past these many characters. */
constexpr int PartNameLength = 3, PartPriceLength = 1, PartOrderLength = 3;

// The ten line columns of an order, never taken from data.
struct OrderLine
{
    // Column names of `orders`. They go into the SQL as text, because a bound parameter can stand
    // for a value but not for a column.
    const char *veh, *item, *quantity, *price, *received;
};
constexpr OrderLine OrderLines[] = {
    {"veh1", "item1", "item1quan", "pr1", "Item1rec"},  {"veh2", "item2", "item2quan", "pr2", "Item2rec"},
    {"veh3", "item3", "item3quan", "pr3", "Item3rec"},  {"veh4", "item4", "item4quan", "pr4", "Item4rec"},
    {"veh5", "item5", "item5quan", "pr5", "Item5rec"},  {"veh6", "item6", "item6quan", "pr6", "Item6rec"},
    {"veh7", "item7", "item7quan", "pr7", "Item7rec"},  {"veh8", "item8", "item8quan", "pr8", "Item8rec"},
    {"veh9", "item9", "item9quan", "pr9", "Item9rec"},  {"veh10", "item10", "Item10Quan", "pr10", "Item10Rec"}};

const QString& partsListSql()
{
    static const QString sql = [] {
        QStringList parts;
        int n = 1;
        for (const OrderLine& l : OrderLines)
            parts << QStringLiteral("SELECT %1 AS line, tranid, %2 AS item, %3 AS quantity, %4 AS price, %5 AS received "
                                    "FROM orders WHERE ordcat = 'Parts' AND %6 = :reg")
                         .arg(n++)
                         .arg(QLatin1String(l.item), QLatin1String(l.quantity), QLatin1String(l.price),
                              QLatin1String(l.received), QLatin1String(l.veh));
        // The ORDER BY after the last SELECT sorts the whole union, so the first lines of all
        // orders come before any second line.
        return parts.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY line, tranid");
    }();
    return sql;
}

} // namespace

// Keeps references to the record's registration and odometer boxes, so a click reads what they
// hold at that moment. Both boxes must outlive the tab.
VehiclePartsTab::VehiclePartsTab(shell::TForm1& form, ui::TabSheet& sheet, const ui::Edit& registration,
                                 const ui::Edit& odometer, VehicleRecord& opened)
    : VehicleRecordTab(form, opened)
    , m_sheet(sheet)
    , m_registration(registration)
    , m_odometer(odometer)
{
    layOut();
    Button266.onClick = [this] { Button266Click(); };
    sg23.onSelectCell = [this](int col, int row, bool&) { sg23SelectCell(col, row); };
    Button267.onClick = [this] { Button267Click(); };
    Button268.onClick = [this] { Button268Click(); };
}

void VehiclePartsTab::layOut()
{
    using namespace recordtab;
    sg23.setBounds(4, 4, 430, GridHeight);
    // The widths follow the column order of fillLists; the -1 belongs to column 4, which carries
    // the key.
    ShapeGrid(sg23, 6, {150, 60, 70, 70, -1, 60});
    Place(m_captions, m_sheet,
          {{"Part ", &Edit480}, {"Quantity", &Edit481}, {"Total Price", &Edit482}, {"Order Nr", &Edit483}}, 446, 4, 80,
          170, 4);
    Buttons({{&Button266, "Order Part"}}, 530, 4 + 4 * Pitch + 4);
    SheetPanel(Panel111, "Receive Parts");
    Panel111Title.setCaption(QStringLiteral("Receive Parts"));
    Panel111Title.setBold(true);
    Panel111Title.setBounds(10, 8, 300, Row);
    ReceiveQuestion.setCaption(QStringLiteral("Has this part been received :"));
    ReceiveQuestion.setBounds(10, 40, 300, Row - 3);
    Label1790.setBounds(10, 40 + Pitch, 500, Row - 3);
    Label1792.setBounds(520, 40, 40, Row - 3);
    // Never shown: its caption holds the key of the selected part until "Yes" reads it.
    Label1792.hide();
    Buttons({{&Button267, "Yes"}, {&Button268, "No"}}, 10, 40 + 2 * Pitch + 8);
}

// Nothing comes from the opened row. Emptying the boxes keeps an order half typed for one vehicle
// from being stored against the next.
void VehiclePartsTab::load(const VehicleRecord& /*opened*/)
{
    for (ui::Edit* box : {&Edit480, &Edit481, &Edit482, &Edit483})
        box->setText(QString());
}

void VehiclePartsTab::fillLists(const QString& registration)
{
    auto s = [](data::Query& r, const char* col) { return r.field(col).asString(); };
    {
        data::Query q(m_form.db(), partsListSql());
        q.bind("reg", registration);
        q.open();
        GridListFill fill(sg23, {QStringLiteral("Part"), QStringLiteral("Quantity"), QStringLiteral("Price"),
                                 QStringLiteral("Order"), QString(), QStringLiteral("Received")});
        // The tranid goes in twice, as the visible order number in column 3 and as the key in
        // column 4. Any text in `received` counts as received.
        for (data::Query& r : q.rows())
            fill.add(ui::gridRow(s(r, "item"), s(r, "quantity"), s(r, "price"), s(r, "tranid"), s(r, "tranid"),
                                 s(r, "received").isEmpty() ? QStringLiteral("N") : QStringLiteral("Y")));
    }
}

void VehiclePartsTab::Button266Click()
{
    touch();
    if (!shell::SecurePosition(m_form.login.SecureString, PartsRight))
        return;
    const QString part = Edit480.text(), quantity = Edit481.text(), price = Edit482.text(), order = Edit483.text();
    // The limits are the longest lengths still refused: a part name needs 4 characters, a price 2
    // and an order number 4. So "Oil" is dropped and "Belt" passes. The boxes keep their text on a
    // refusal.
    if (part.size() <= PartNameLength || quantity.isEmpty() || price.size() <= PartPriceLength
        || order.size() <= PartOrderLength)
        return;
    // 'N' is the waiting mark that the selection and the receipt both look for. 'None' and the
    // 2001 date only fill their columns until ReceiveVehiclePart overwrites them.
    data::Query ins(m_form.db(), QStringLiteral(
        "INSERT INTO vehpart (vehreg, part, quan, price, pord, partwho, partwhen, partrec, partrecwho, partrecwhen) "
        "VALUES (:reg, :part, :quantity, :price, :order, :user, current_timestamp, 'N', 'None', '2001-01-01')"));
    ins.bind("reg", m_registration.text())
        .bind("part", part)
        .bind("quantity", quantity)
        .bind("price", price)
        .bind("order", order)
        .bind("user", m_form.login.UserName);
    ins.execSql();
    // The line carries no key: it is received once the vehicle is opened again.
    AddToGridList(sg23, {part, quantity, price, order, QString(), QStringLiteral("N")});
    // With the boxes empty, a second click fails the length checks instead of storing the order
    // again.
    for (ui::Edit* box : {&Edit480, &Edit481, &Edit482, &Edit483})
        box->setText(QString());
}

void VehiclePartsTab::sg23SelectCell(int /*col*/, int row)
{
    touch();
    // Lines start at row 1, and an index past the last row has no cells to read.
    if (row < 1 || row >= sg23.rowCount())
        return;
    // A line added by "Order Part" has an empty key and stops here, as does one already marked
    // "Y".
    const QString key = sg23.cell(4, row);
    if (key.isEmpty() || sg23.cell(5, row) != QLatin1String("N") || !GridListKey(key))
        return;
    // Only a part of the vehicle on screen that still waits: a key of the
    // order system that names another vehicle's row offers nothing.
    data::Query q(m_form.db(), QStringLiteral(
        "SELECT tranid FROM vehpart WHERE tranid = :key AND vehreg = :reg AND partrec = 'N'"));
    q.bind("key", key.toLongLong()).bind("reg", m_registration.text());
    q.open();
    if (q.eof())
        return;
    Label1792.setCaption(key);
    // Quantity before part: a line with quantity 2 and part "Belt" reads "2 X Belt".
    Label1790.setCaption(sg23.cell(1, row) + QStringLiteral(" X ") + sg23.cell(0, row));
    Panel111.show();
    Panel111.bringToFront();
}

// Passes on the key left by the selection, with the registration and odometer as the boxes show
// them now. The list line is not redrawn and keeps its "N"; selecting it again after a receipt
// opens nothing, since the query there no longer finds the part waiting.
void VehiclePartsTab::Button267Click()
{
    touch();
    ReceiveVehiclePart(m_form.db(), Label1792.caption(), m_registration.text(), m_form.login.UserName, m_odometer.text());
    Panel111.hide();
}

void VehiclePartsTab::Button268Click()
{
    touch();
    Panel111.hide();
}

} // namespace fleet
