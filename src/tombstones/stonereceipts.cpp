// The receipts of the order on page 1: "View Receipts" lays a
// small list over the page with the receipts kept in the order's own six
// slots and the funeral-side tombstone receipts taken for it; any cell
// closes it. The list only shows: it writes nothing, not even an audit row.

#include "data/data.h"
#include "shell/tform1.h"
#include "tombstones/orderpages.h"

namespace tombstones {

namespace {

/** The heading row and six receipt rows, one per slot of the order. */
constexpr int kStoneReceiptSlots = 6;
constexpr int kStoneReceiptColWidths[] = {100, 100, 90};

/** A receipt's date, or the date part of its moment; none and the zero date show empty. */
QString stoneReceiptDate(const data::Field& f)
{
    const QDate date = f.asDate();
    return f.isNull() || date == data::Field::zeroDate() ? QString() : date.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

void OrderDetailsPage::placeReceiptList()
{
    StoneRecGrid.setColCount(3);
    StoneRecGrid.setFixedCols(0);
    StoneRecGrid.setFixedRows(1);
    StoneRecGrid.setRowCount(kStoneReceiptSlots + 1);
    int width = 8;
    for (int col = 0; col < 3; ++col) {
        StoneRecGrid.setColWidth(col, kStoneReceiptColWidths[col]);
        width += kStoneReceiptColWidths[col];
    }
    // Above "View Receipts", its right edge on the button's, over the boxes it covers while it shows.
    const int height = (kStoneReceiptSlots + 1) * (StoneRecGrid.defaultRowHeight() + 1) + 6;
    StoneRecGrid.setBounds(Button10.left() + Button10.width() - width, Button10.top() - 6 - height, width, height);
    StoneRecGrid.hide();
}

void OrderDetailsPage::bindReceiptHandlers()
{
    Button10.onClick = [this] { Button10Click(); };
    StoneRecGrid.onSelectCell = [this](int col, int row, bool&) { StoneRecGridSelectCell(col, row); };
    // The headings close it too, as the arrangement's receipt list does.
    StoneRecGrid.onFixedCellClick = [this](int col, int row) { StoneRecGridSelectCell(col, row); };
}

void OrderDetailsPage::Button10Click()
{
    if (StoneRecGrid.visible()) {
        StoneRecGrid.hide();
        return;
    }
    StoneRecGrid.show();
    StoneRecGrid.bringToFront();
    StoneRecGrid.setRowCells(0, {QStringLiteral("Receipt Nr"), QStringLiteral("Amount"), QStringLiteral("Date")});
    // Rows an earlier showing added stay, emptied with the rest.
    for (int row = 1; row < StoneRecGrid.rowCount(); ++row)
        StoneRecGrid.setRowCells(row, {QString(), QString(), QString()});

    data::Connection& db = m_form.db();
    QStringList slotColumns;
    for (int slot = 1; slot <= kStoneReceiptSlots; ++slot)
        slotColumns << QStringLiteral("Rec%1Nr, Rec%1Am, Rec%1Date").arg(slot);
    data::Query order(db, QStringLiteral("SELECT %1 FROM tombstone WHERE tranid = :id")
                              .arg(slotColumns.join(QStringLiteral(", "))));
    order.bind("id", m_openOrder).open();
    if (!order.eof()) {
        // A slot keeps its own row, however many slots before it are empty.
        for (int slot = 1; slot <= kStoneReceiptSlots; ++slot) {
            const QString prefix = QStringLiteral("Rec") + QString::number(slot);
            const QString number = order.field(prefix + QStringLiteral("Nr")).asString();
            if (number.isEmpty())
                continue;
            StoneRecGrid.setRowCells(slot,
                                     {number, order.field(prefix + QStringLiteral("Am")).asString(),
                                      stoneReceiptDate(order.field(prefix + QStringLiteral("Date")))});
        }
    }

    // The funeral-side receipts from row 1, over whatever the slots put there.
    const auto list = [this](data::Query& receipts) {
        int row = 0;
        for (data::Query& r : receipts.rows()) {
            if (++row >= StoneRecGrid.rowCount())
                StoneRecGrid.setRowCount(row + 1);
            StoneRecGrid.setRowCells(
                row, {r.field("RecNr").asString(), r.field("Amount").asString(), stoneReceiptDate(r.field("DateMod"))});
        }
        return row;
    };
    int listed = 0;
    // An order without a deceased id is no match for the receipts taken without one.
    if (!Edit442.text().isEmpty()) {
        data::Query byId(db, QStringLiteral("SELECT RecNr, Amount, DateMod FROM funrec WHERE decid = :id "
                                            "AND what = 'Tombstone' ORDER BY tranid"));
        byId.bind("id", Edit442.text()).open();
        listed = list(byId);
    }
    if (listed == 0 && StoneJob.text().size() > 2) {
        data::Query byJob(db, QStringLiteral("SELECT RecNr, Amount, DateMod FROM funrec WHERE jobnr = :job "
                                             "ORDER BY tranid"));
        byJob.bind("job", StoneJob.text()).open();
        list(byJob);
    }
}

void OrderDetailsPage::StoneRecGridSelectCell(int /*col*/, int /*row*/) { StoneRecGrid.hide(); }

} // namespace tombstones
