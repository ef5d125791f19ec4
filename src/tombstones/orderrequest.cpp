// The order request of the order on the pages and the purchase order it prints.

#include "tombstones/orderrequest.h"

#include "data/data.h"
#include "platform/clock.h"
#include "platform/editionsettings.h"
#include "print/pagejobs.h"
#include "shell/tform1.h"
#include "tombstones/stonedocuments.h"
#include "tombstones/tombstonescreen.h"
#include "ui/desktop.h"
#include "ui/layout.h"

namespace tombstones {

namespace {

/** The date and time as the panel shows them: "dd/mm/yyyy hh:mm:ss". */
QString requestStamp(const QDateTime& at)
{
    // In this pattern `MM` is the month and `mm` the minutes. An invalid date gives an empty
    // string, which leaves the label blank.
    return at.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

} // namespace

// Keeps references, not copies, so the form, the screen and the panel passed in must outlive this
// object.
OrderRequestPanel::OrderRequestPanel(shell::TForm1& form, TombstoneScreen& screen, ui::Panel& tombPan)
    : m_form(form)
    , m_screen(screen)
    , m_tombPan(tombPan)
{
}

void OrderRequestPanel::place(int pageWidth, int pageHeight)
{
    namespace layout = ui::layout;
    constexpr int Width = 420;
    // Its title, the amount and payer with who saved them, the order number with who printed it.
    Panel24.setCaptionApart(QStringLiteral("Order Request"));
    OrderRequestTitle.setCaption(QStringLiteral("Order Request"));
    OrderRequestTitle.setBold(true);
    OrderRequestTitle.setBounds(12, 8, 396, layout::RowHeight);
    Edit560Caption.setCaption(QStringLiteral("Amount for order request :"));
    ComboBox238Caption.setCaption(QStringLiteral("Payer"));
    Edit708Caption.setCaption(QStringLiteral("Pastel Order nr :"));
    // A null caption marks a label that has none of its own. The returned bottom edge places the
    // buttons, so a row added here moves them and makes the panel taller.
    const int bottom =
        layout::fields({{&Edit560Caption, &Edit560}, {nullptr, &Label2279}, {nullptr, &Label2280},
                        {&ComboBox238Caption, &ComboBox238}, {&Edit708Caption, &Edit708}, {nullptr, &Label2498},
                        {nullptr, &Label2499}},
                       12, 8 + layout::RowHeight + 6, 170, 200);
    ComboBox238.setItems({QStringLiteral("Branch"), QStringLiteral("Client")});
    Button534.setCaption(QStringLiteral("Save"));
    Button366.setCaption(QStringLiteral("Print"));
    Button367.setCaption(QStringLiteral("Cancel"));
    layout::buttonRow({&Button534, &Button366}, 12, bottom + 4, 90);
    // Ends 12 short of the right edge, matching the left margin: 420 - 102 = 318, and 318 + 90 =
    // 408.
    Button367.setBounds(Width - 102, bottom + 4, 90, layout::ButtonHeight);
    const int height = bottom + 4 + layout::ButtonHeight + 10;
    // Centred on the page: with a page width of 1000 the left edge is (1000 - 420) / 2 = 290.
    Panel24.setBounds((pageWidth - Width) / 2, (pageHeight - height) / 2, Width, height);
    Panel24.hide();
}

void OrderRequestPanel::bindHandlers()
{
    Button534.onClick = [this] { Button534Click(); };
    Button366.onClick = [this] { Button366Click(); };
    Button367.onClick = [this] { Button367Click(); };
}

// Reads from the row that `openOrder` has already fetched, so the query must stand on a row when
// it is passed in.
void OrderRequestPanel::load(const data::Query& o)
{
    const auto str = [&o](const char* column) { return o.field(column).asString(); };
    Edit708.setText(str("pastord"));
    ComboBox238.setText(str("ordpay"));
    Label2498.setCaption(str("pastordwho"));
    Label2499.setCaption(requestStamp(o.field("pastordwhen").asDateTime()));
    // A name shorter than 5 characters, such as an empty one or "None", means no request was
    // saved, so its amount and stamp stay blank.
    if (str("ordwho").size() < 5) {
        Label2279.setCaption(QString());
        Label2280.setCaption(QString());
        Edit560.setText(QString());
    } else {
        Label2279.setCaption(str("ordwho"));
        Label2280.setCaption(requestStamp(o.field("ordwhen").asDateTime()));
        Edit560.setText(str("ordnr"));
    }
}

void OrderRequestPanel::open()
{
    Panel24.show();
    Panel24.bringToFront();
    // Drops the amount that `load` put there, so it has to be typed afresh at each opening. The
    // labels still show who saved the last one.
    Edit560.setText(QString());
    Edit560.setFocus();
}

// Stores the request against the order on the pages and leaves the panel open, so that it can be
// printed next.
void OrderRequestPanel::Button534Click()
{
    const shell::LoginState& login = m_form.login;
    data::Query q(m_form.db(), QStringLiteral("UPDATE tombstone SET ordwho = :who, ordwhen = CURRENT_TIMESTAMP, "
                                              "ordnr = :amount, ordpay = :payer WHERE tranid = :id"));
    q.bind("who", login.UserName)
        .bind("amount", Edit560.text())
        .bind("payer", ComboBox238.text())
        .bind("id", m_screen.StoneRow)
        .execSql();
    Label2279.setCaption(login.UserName);
    // The row takes the database's time and the label the desktop clock's, so the two may differ
    // slightly until the order is loaded again.
    Label2280.setCaption(requestStamp(m_form.desktop().clock().now()));
}

void OrderRequestPanel::Button366Click()
{
    // Without an order number nothing is stored or printed and the panel stays open; the press is
    // audited all the same.
    if (Edit708.text().isEmpty()) {
        m_screen.auditStone(QStringLiteral("Tombstone order req print : "));
        return;
    }
    const shell::LoginState& login = m_form.login;
    data::Query q(m_form.db(), QStringLiteral("UPDATE tombstone SET pastordwho = :who, pastordwhen = CURRENT_TIMESTAMP, "
                                              "pastord = :order, ordpay = :payer WHERE tranid = :id"));
    q.bind("who", login.UserName)
        .bind("order", Edit708.text())
        .bind("payer", ComboBox238.text())
        .bind("id", m_screen.StoneRow)
        .execSql();
    // Read once, so the stamp on the panel and the date on the printed page agree even around
    // midnight.
    const QDateTime now = m_form.desktop().clock().now();
    Label2498.setCaption(login.UserName);
    Label2499.setCaption(requestStamp(now));

    const TombstoneScreen& s = m_screen;
    const platform::EditionSettings& settings = m_form.settings();
    PurchaseOrderValues v;
    v.letterhead = PurchaseOrderLetterhead(settings);
    v.branch = s.pageOne.StoneBr.text();
    v.branchLines = BranchPostalLines(settings, v.branch);
    v.supplier = settings.value(platform::EditionKey::TombstoneSupplier);
    // The printed order number comes from `StoneOrder` on page one, while the one typed in
    // `Edit708` is what goes into `pastord`.
    v.orderNr = s.pageOne.StoneOrder.text();
    v.today = now.date();
    v.stoneNr = s.pageOne.StoneNr.text();
    v.trNr = s.pageOne.StoneAuth.text();
    v.deceased = s.pageOne.StoneDec.text();
    v.purchaser = s.pageOne.PurName.text();
    // Taken from the box as it stands, whether or not `Button534Click` has saved it.
    v.amount = Edit560.text();
    // The order is stored before the page prints: a printer fault leaves it stored and the panel open.
    print::PrintOnCurrentPrinter(*m_form.printers, QStringLiteral("Purchase order ") + v.orderNr, 1,
                                 [&](print::Canvas& canvas) { DrawPurchaseOrder(canvas, v); });
    Panel24.hide();
    m_screen.auditStone(QStringLiteral("Tombstone order req print : "));
}

// Closes the panel without undoing a request that was already saved.
void OrderRequestPanel::Button367Click()
{
    Panel24.hide();
    m_screen.auditStone(QStringLiteral("Tombstone order req cancel : "));
}

} // namespace tombstones
