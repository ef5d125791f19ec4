// The views a selected order request opens in: assignment (authorise,
// re-assign, issue), receipt, details (invoice mark and printed form), and
// the request's attachments shown in the image viewer.

#include "stock/orderviews.h"

#include "app/rights.h"
#include "data/data.h"
#include "memberdocs/documentstore.h"
#include "memberdocs/orderimageviewer.h"
#include "platform/fileerror.h"
#include "platform/metafiles.h"
#include "platform/paths.h"
#include "print/printers.h"
#include "shell/tform1.h"
#include "stock/orderform.h"
#include "stock/orderimages.h"
#include "stock/orderscreen.h"
#include "ui/desktop.h"
#include "ui/layout.h"

#include <QImageReader>

namespace stock {

namespace {

// The order has to match the cells fillAssignment writes, since it fills a row by position while
// IssOrdClick reads it back by these names. AssCols, being last, is the number of columns.
enum AssGridCol { AssDescription, AssAmount, AssCode, AssVehicle, AssKm, AssPrice, AssCols };
// fillDetails writes its rows in this order, and PrintOrdClick reads the item and the price back
// through these names. A column added in between needs its heading, width and cell at the same
// place.
enum DetGridCol { DetItem, DetOrder, DetSend, DetRec, DetVehicle, DetKm, DetPrice, DetCols };

// The assignment, receipt and details views share this rectangle and so lie over one another;
// whichever is opened is also brought to the front.
constexpr int ViewWidth = 771, ViewHeight = 426, ViewLeft = 8, ViewTop = 30;
// The position in the operator's SecureString that SecurePosition tests, once when the button is
// offered and again when it is clicked.
constexpr int OrderAuthRight = 58; // "Auth Orders"

// Fixed addressees of a re-assignment, before the operators who handle orders.
constexpr const char* kReassignBranches[] = {"Finance", "Head Office", "Workshop", "Korvash",
                                             "Dravell", "Brimhollow",  "Saltrey",  "Fenrock"};

template <typename T, std::size_t N>
void makeControls(std::array<std::unique_ptr<T>, N>& out, ui::Control& parent, const char* name)
{
    // Names are numbered from 1 while the array counts from 0: "OrderIssueBox" gives
    // OrderIssueBox1 at index 0 and OrderIssueBox10 at index 9. A null name makes controls with
    // empty names, as the captions and headings have.
    for (std::size_t i = 0; i < N; ++i)
        out[i] = std::make_unique<T>(parent, name ? QStringLiteral("%1%2").arg(QLatin1String(name)).arg(i + 1)
                                                  : QString());
}

void viewTitle(ui::Panel& panel, ui::Label& title, const char* text)
{
    // The same heading serves all five titled panels, at the top left, which is why their contents
    // start at 34 or lower.
    panel.setCaptionApart(QString::fromLatin1(text));
    title.setCaption(QString::fromLatin1(text));
    title.setBold(true);
    title.setFontSize(10);
    title.setBounds(12, 8, 300, ui::layout::RowHeight);
}

// How the viewer reads a stored type; nothing for one it cannot show.
const char* pictureFormat(const QString& type)
{
    // Lower case makes "JPG" and "jpg" the same, but the rest of the text must match exactly. A
    // null result makes ViewOrdImagClick throw instead of showing a picture.
    const QString t = type.toLower();
    if (t == QLatin1String("bmp"))
        return "BMP";
    if (t == QLatin1String("jpg"))
        return "JPEG";
    if (t == QLatin1String("ico"))
        return "ICO";
    if (t == QLatin1String("tif"))
        return "TIFF";
    return nullptr;
}

QString authMoment(const QDateTime& t)
{
    // Neither the month and day nor the hour and minute are padded: five past nine on 7 March 2020
    // reads "2020/3/7 9:5". A request without a valid moment shows blank.
    return t.isValid() ? t.toString(QStringLiteral("yyyy/M/d H:m")) : QString();
}

} // namespace

// C++ constructs members in the order the class declares them, whatever the order of this list, so
// a panel has to be declared before the controls that take it as their parent. Panel27 and Panel28
// stand on the assignment panel; the other panels stand directly on the screen.
OrderViews::OrderViews(OrderScreen& screen, shell::TForm1& form, const ui::Label& companyLongName,
                       memberdocs::OrderImageViewer& attachmentViewer)
    : Panel26(screen.OrderPan, QStringLiteral("Panel26"))
    , Panel26Title(Panel26, QString())
    , AssFrom(Panel26, QStringLiteral("OrderAssFrom"))
    , AssTo(Panel26, QStringLiteral("OrderAssTo"))
    , AssDate(Panel26, QStringLiteral("OrderAssDate"))
    , AssStatus(Panel26, QStringLiteral("OrderAssStatus"))
    , AuthBy(Panel26, QStringLiteral("OrderAuthBy"))
    , AssGrid(Panel26, QStringLiteral("OrderAssGrid"))
    , AssCommentsCaption(Panel26, QString())
    , AssComments(Panel26, QStringLiteral("OrderAssComments"))
    , AuthOrdNow(Panel26, QStringLiteral("AuthOrdNow"))
    , Imag5(Panel26, QStringLiteral("Imag5"))
    , IssOrd(Panel26, QStringLiteral("IssOrd"))
    , AssOrd(Panel26, QStringLiteral("AssOrd"))
    , OrdAss(Panel26, QStringLiteral("OrdAss"))
    , Panel27(Panel26, QStringLiteral("Panel27"))
    , ReAssCaption(Panel27, QString())
    , ReAssTo(Panel27, QStringLiteral("OrderReAssTo"))
    , OkReAss(Panel27, QStringLiteral("OkReAss"))
    , CanReAss(Panel27, QStringLiteral("CanReAss"))
    , Panel28(Panel26, QStringLiteral("Panel28"))
    , Panel28Title(Panel28, QString())
    , OkIssue(Panel28, QStringLiteral("OkIssue"))
    , CanIssue(Panel28, QStringLiteral("CanIssue"))
    , Panel29(screen.OrderPan, QStringLiteral("Panel29"))
    , Panel29Title(Panel29, QString())
    , OkRecOrd(Panel29, QStringLiteral("OkRecOrd"))
    , CanRecOrd(Panel29, QStringLiteral("CanRecOrd"))
    , iMAG3(Panel29, QStringLiteral("iMAG3"))
    , Panel30(screen.OrderPan, QStringLiteral("Panel30"))
    , Panel30Title(Panel30, QString())
    , DetGrid(Panel30, QStringLiteral("OrderDetGrid"))
    , DetCommentsCaption(Panel30, QString())
    , DetComments(Panel30, QStringLiteral("OrderDetComments"))
    , DetStatus(Panel30, QStringLiteral("OrderDetStatus"))
    , DetSendBy(Panel30, QStringLiteral("OrderDetSendBy"))
    , DetSendDate(Panel30, QStringLiteral("OrderDetSendDate"))
    , DetRecBy(Panel30, QStringLiteral("OrderDetRecBy"))
    , DetRecDate(Panel30, QStringLiteral("OrderDetRecDate"))
    , DetAuthBy(Panel30, QStringLiteral("OrderDetAuthBy"))
    , DetAuthDate(Panel30, QStringLiteral("OrderDetAuthDate"))
    , DetInvoice(Panel30, QStringLiteral("OrderDetInvoice"))
    , DetId(Panel30, QStringLiteral("OrderDetId"))
    , CheckBox487(Panel30, QStringLiteral("CheckBox487"))
    , CloseOrdDet(Panel30, QStringLiteral("CloseOrdDet"))
    , PrintOrd(Panel30, QStringLiteral("PrintOrd"))
    , OrderImags(Panel30, QStringLiteral("OrderImags"))
    , Panel35(screen.OrderPan, QStringLiteral("Panel35"))
    , Panel35Title(Panel35, QString())
    , ComboBox43(Panel35, QStringLiteral("ComboBox43"))
    , ViewOrdImag(Panel35, QStringLiteral("ViewOrdImag"))
    , ImageCaption(Panel35, QString())
    , Edit240(Panel35, QStringLiteral("Edit240"))
    , Upname(Panel35, QStringLiteral("Upname"))
    , DescriptionCaption(Panel35, QString())
    , Edit241(Panel35, QStringLiteral("Edit241"))
    , UploadOrdImag(Panel35, QStringLiteral("UploadOrdImag"))
    , CloseOrdImag(Panel35, QStringLiteral("CloseOrdImag"))
    , m_screen(screen)
    , m_form(form)
    , m_companyLongName(companyLongName)
    , m_attachmentViewer(attachmentViewer)
{
    // The arrays hold null pointers until they are filled here, and the layout functions below
    // dereference them, so this has to come first.
    makeControls(AssCaptions, Panel26, nullptr);
    makeControls(Answers, Panel26, "OrderAnswer");
    makeControls(IssueHeadings, Panel28, nullptr);
    makeControls(IssueCode, Panel28, "OrderIssueCode");
    makeControls(IssueAmount, Panel28, "OrderIssueAmount");
    makeControls(IssueVehicle, Panel28, "OrderIssueVehicle");
    makeControls(IssueBox, Panel28, "OrderIssueBox");
    makeControls(RecHeadings, Panel29, nullptr);
    makeControls(RecItem, Panel29, "OrderRecItem");
    makeControls(RecAmount, Panel29, "OrderRecAmount");
    makeControls(RecIssued, Panel29, "OrderRecIssued");
    makeControls(RecVehicle, Panel29, "OrderRecVehicle");
    makeControls(RecBox, Panel29, "OrderRecBox");
    makeControls(DetCaptions, Panel30, nullptr);
    layOutAssignment();
    layOutIssueAndReceive();
    layOutDetails();
    layOutImages();
    bind();
}

void OrderViews::layOutAssignment()
{
    namespace L = ui::layout;
    viewTitle(Panel26, Panel26Title, "Order Assignment");
    Panel26.setBounds(ViewLeft, ViewTop, ViewWidth, ViewHeight);
    Panel26.hide();
    const char* captions[] = {"Order From :", "Order To :", "Date Done :", "Status :", "Authorized By :"};
    for (std::size_t i = 0; i < AssCaptions.size(); ++i)
        AssCaptions[i]->setCaption(QString::fromLatin1(captions[i]));
    L::fields({{AssCaptions[0].get(), &AssFrom},
               {AssCaptions[1].get(), &AssTo},
               {AssCaptions[2].get(), &AssDate},
               {AssCaptions[3].get(), &AssStatus},
               {AssCaptions[4].get(), &AuthBy}},
              12, 36, 100, 250);
    // Ten lines at 17 each and 24 more make a height of 194, so the grid ends at 374, above the
    // row of buttons.
    AssGrid.setBounds(12, 180, 458, OrderLines * 17 + 24);
    AssGrid.setColCount(AssCols);
    AssGrid.setRowCount(OrderLines + 1);
    AssGrid.setFixedCols(0);
    AssGrid.setDefaultRowHeight(16);
    const int widths[AssCols] = {150, 50, 70, 64, 52, 60};
    for (int col = 0; col < AssCols; ++col)
        AssGrid.setColWidth(col, widths[col]);
    AssCommentsCaption.setCaption(QStringLiteral("Comments :"));
    AssCommentsCaption.setBounds(480, 36, 120, L::RowHeight);
    AssComments.setBounds(480, 58, 283, 80);
    // The comment is only shown here; no handler of this view reads it back.
    AssComments.setReadOnly(true);
    for (std::size_t i = 0; i < Answers.size(); ++i) {
        // The answers stand 34 apart and are 32 high, which leaves a gap of 2; the sixth runs from
        // 316 to 348.
        Answers[i]->setBounds(480, 146 + int(i) * 34, 283, 32);
        Answers[i]->setWordWrap(true);
    }
    AuthOrdNow.setCaption(QStringLiteral("Authorize"));
    Imag5.setCaption(QStringLiteral("Images"));
    IssOrd.setCaption(QStringLiteral("Issue"));
    AssOrd.setCaption(QStringLiteral("Re-Assign"));
    OrdAss.setCaption(QStringLiteral("Cancel"));
    L::buttonRow({&AuthOrdNow, &Imag5, &IssOrd, &AssOrd, &OrdAss}, 343, ViewHeight - L::ButtonHeight - 12, 78);

    Panel27.setCaptionApart(QStringLiteral("Order Re-Assignment"));
    // Same left edge, top and width as the first answer, so the open panel covers the upper
    // answers, and they show again once it is hidden.
    Panel27.setBounds(480, 146, 283, 110);
    Panel27.hide();
    ReAssCaption.setCaption(QStringLiteral("Re-Assign order to :"));
    ReAssCaption.setBounds(10, 10, 200, L::RowHeight);
    ReAssTo.setStyle(ui::ComboBox::Style::DropDownList);
    ReAssTo.setBounds(10, 34, 263, L::RowHeight);
    OkReAss.setCaption(QStringLiteral("OK"));
    CanReAss.setCaption(QStringLiteral("Cancel"));
    L::buttonRow({&OkReAss, &CanReAss}, 115, 110 - L::ButtonHeight - 10, 75);
}

void OrderViews::layOutIssueAndReceive()
{
    namespace L = ui::layout;
    // Both panels below use this spacing: line n, counted from 0, stands at 58 + 24n, so the tenth
    // stands at 274.
    constexpr int RowStep = 24, FirstRow = 58;
    viewTitle(Panel28, Panel28Title, "Issue Items");
    // The height is built from the same constants as the rows, so that another number of lines or
    // another step still leaves room for the buttons, which start 6 below the space of the last
    // line.
    Panel28.setBounds(12, 36, 458, FirstRow + OrderLines * RowStep + L::ButtonHeight + 16);
    Panel28.hide();
    const char* issueHeadings[] = {"StcokCode", "Amount", "Vehicle", "Issue"};
    const int issueLefts[] = {12, 150, 230, 350};
    const int issueWidths[] = {134, 74, 114, 80};
    for (std::size_t i = 0; i < IssueHeadings.size(); ++i) {
        IssueHeadings[i]->setCaption(QString::fromLatin1(issueHeadings[i]));
        IssueHeadings[i]->setBold(true);
        IssueHeadings[i]->setBounds(issueLefts[i], 34, issueWidths[i], L::RowHeight);
    }
    // Controls for all ten lines are placed once; IssOrdClick later shows only those whose line
    // has an item.
    for (int n = 0; n < OrderLines; ++n) {
        const int top = FirstRow + n * RowStep;
        IssueCode[n]->setBounds(issueLefts[0], top, 134, L::RowHeight);
        IssueAmount[n]->setBounds(issueLefts[1], top, 74, L::RowHeight);
        IssueVehicle[n]->setBounds(issueLefts[2], top, 114, L::RowHeight);
        IssueBox[n]->setBounds(issueLefts[3], top, 80, L::RowHeight);
    }
    OkIssue.setCaption(QStringLiteral("Issue"));
    CanIssue.setCaption(QStringLiteral("Cancel"));
    L::buttonRow({&OkIssue, &CanIssue}, 280, FirstRow + OrderLines * RowStep + 6, 75);

    viewTitle(Panel29, Panel29Title, "Receive Order Items");
    Panel29.setBounds(ViewLeft, ViewTop, ViewWidth, ViewHeight);
    Panel29.hide();
    // Headings, left edges and widths go together by index, and the rows below use the same
    // indexes, so a column is moved by changing all of them. The issued amount stands before the
    // vehicle here.
    const char* recHeadings[] = {"StockCode", "Amount", "Issue", "Vehicle", "Received"};
    const int recLefts[] = {12, 300, 380, 460, 590};
    const int recWidths[] = {284, 74, 74, 124, 80};
    for (std::size_t i = 0; i < RecHeadings.size(); ++i) {
        RecHeadings[i]->setCaption(QString::fromLatin1(recHeadings[i]));
        RecHeadings[i]->setBold(true);
        RecHeadings[i]->setBounds(recLefts[i], 34, recWidths[i], L::RowHeight);
    }
    for (int n = 0; n < OrderLines; ++n) {
        const int top = FirstRow + n * RowStep;
        RecItem[n]->setBounds(recLefts[0], top, 284, L::RowHeight);
        RecAmount[n]->setBounds(recLefts[1], top, 74, L::RowHeight);
        RecIssued[n]->setBounds(recLefts[2], top, 74, L::RowHeight);
        RecVehicle[n]->setBounds(recLefts[3], top, 124, L::RowHeight);
        RecBox[n]->setBounds(recLefts[4], top, 80, L::RowHeight);
    }
    OkRecOrd.setCaption(QStringLiteral("OK"));
    CanRecOrd.setCaption(QStringLiteral("Cancel"));
    iMAG3.setCaption(QStringLiteral("Images"));
    L::buttonRow({&iMAG3, &OkRecOrd, &CanRecOrd}, 520, ViewHeight - L::ButtonHeight - 12, 75);
}

void OrderViews::layOutDetails()
{
    namespace L = ui::layout;
    viewTitle(Panel30, Panel30Title, "Order Details");
    Panel30.setBounds(ViewLeft, ViewTop, ViewWidth, ViewHeight);
    Panel30.hide();
    DetGrid.setBounds(12, 36, 520, OrderLines * 17 + 24);
    DetGrid.setColCount(DetCols);
    DetGrid.setRowCount(OrderLines + 1);
    DetGrid.setFixedCols(0);
    DetGrid.setDefaultRowHeight(16);
    const int widths[DetCols] = {150, 48, 48, 48, 80, 60, 60};
    for (int col = 0; col < DetCols; ++col)
        DetGrid.setColWidth(col, widths[col]);
    // Written once, because fillDetails only touches the rows below. The assignment grid has its
    // cells cleared at each opening and so gets its headings again each time.
    DetGrid.setRowCells(0, {"Item", "Order", "Send", "Rec", "Vehicle", "Veh Km", "Price"});
    DetCommentsCaption.setCaption(QStringLiteral("Comments :"));
    DetCommentsCaption.setBounds(12, 236, 120, L::RowHeight);
    DetComments.setBounds(12, 258, 520, 100);
    const char* captions[] = {"Status :", "Send By :", "Send Date :", "Received :", "Rec Date :", "Authorized By :",
                              "Date :"};
    for (std::size_t i = 0; i < DetCaptions.size(); ++i)
        DetCaptions[i]->setCaption(QString::fromLatin1(captions[i]));
    // The returned position is kept so that the invoice text, the tick box and the id follow the
    // fields when their number or height changes.
    const int below = L::fields({{DetCaptions[0].get(), &DetStatus},
                                 {DetCaptions[1].get(), &DetSendBy},
                                 {DetCaptions[2].get(), &DetSendDate},
                                 {DetCaptions[3].get(), &DetRecBy},
                                 {DetCaptions[4].get(), &DetRecDate},
                                 {DetCaptions[5].get(), &DetAuthBy},
                                 {DetCaptions[6].get(), &DetAuthDate}},
                                544, 36, 100, 115);
    DetInvoice.setBounds(544, below + 4, 219, L::RowHeight);
    CheckBox487.setCaption(QStringLiteral("Invoice received"));
    CheckBox487.setBounds(544, below + 30, 160, L::RowHeight);
    DetId.setBounds(544, below + 56, 60, L::RowHeight);
    // Hidden but in use: it carries the id of the request the details show, and CheckBox487Click
    // records the invoice against that id.
    DetId.hide();
    OrderImags.setCaption(QStringLiteral("Images"));
    PrintOrd.setCaption(QStringLiteral("Print"));
    CloseOrdDet.setCaption(QStringLiteral("Close"));
    L::buttonRow({&OrderImags, &PrintOrd, &CloseOrdDet}, 520, ViewHeight - L::ButtonHeight - 12, 75);
}

void OrderViews::layOutImages()
{
    namespace L = ui::layout;
    viewTitle(Panel35, Panel35Title, "Order Images");
    // Smaller than the views and placed over their right part, so the request it belongs to stays
    // partly in sight.
    Panel35.setBounds(400, 60, 370, 180);
    Panel35.hide();
    ComboBox43.setBounds(12, 36, 260, L::RowHeight);
    L::buttonRow({&ViewOrdImag}, 280, 34);
    ViewOrdImag.setCaption(QStringLiteral("View"));
    ImageCaption.setCaption(QStringLiteral("Image"));
    DescriptionCaption.setCaption(QStringLiteral("Description"));
    L::fields({{&ImageCaption, &Edit240}, {&DescriptionCaption, &Edit241}}, 12, 72, 76, 180);
    Upname.setCaption(QStringLiteral("?"));
    L::buttonRow({&Upname}, 280, 70, 30);
    UploadOrdImag.setCaption(QStringLiteral("UpLoad"));
    L::buttonRow({&UploadOrdImag}, 280, 98);
    CloseOrdImag.setCaption(QStringLiteral("Close"));
    L::buttonRow({&CloseOrdImag}, 280, 180 - L::ButtonHeight - 10);
}

void OrderViews::bind()
{
    // Only the row matters: the column is ignored and the bool is left as it was passed in.
    m_screen.SG5.onSelectCell = [this](int, int row, bool&) { SG5SelectCell(row); };
    AuthOrdNow.onClick = [this] { AuthOrdNowClick(); };
    AssOrd.onClick = [this] { AssOrdClick(); };
    OkReAss.onClick = [this] { OkReAssClick(); };
    IssOrd.onClick = [this] { IssOrdClick(); };
    OkIssue.onClick = [this] { OkIssueClick(); };
    OkRecOrd.onClick = [this] { OkRecOrdClick(); };
    CheckBox487.onClick = [this] { CheckBox487Click(); };
    OrdAss.onClick = [this] { OrdAssClick(); };
    CanReAss.onClick = [this] { CanReAssClick(); };
    CanIssue.onClick = [this] { CanIssueClick(); };
    CanRecOrd.onClick = [this] { CanRecOrdClick(); };
    CloseOrdDet.onClick = [this] { CloseOrdDetClick(); };
    PrintOrd.onClick = [this] { PrintOrdClick(); };
    OrderImags.onClick = [this] { OrderImagsClick(); };
    Upname.onClick = [this] { UpnameClick(); };
    UploadOrdImag.onClick = [this] { UploadOrdImagClick(); };
    ViewOrdImag.onClick = [this] { ViewOrdImagClick(); };
    CloseOrdImag.onClick = [this] { CloseOrdImagClick(); };
    iMAG3.onClick = [this] { iMAG3Click(); };
    Imag5.onClick = [this] { Imag5Click(); };
}

qint64 OrderViews::currentOrder() const
{
    // The id is kept as text in the login state, as it came from the grid. Text that is not a
    // number, an empty one included, gives 0.
    return m_form.login.currord.toLongLong();
}

// --- Opening a request ----------------------------------------------------------

void OrderViews::SG5SelectCell(int row)
{
    m_form.login.Nowlogged = 0;
    // An empty "From" marks a row below the end of a shorter list, as the grid never shrinks. The
    // request selected before stays the current one.
    if (m_screen.SG5.cell(0, row).isEmpty())
        return;
    // From here on this id decides which request is authorised, re-assigned, issued, received or
    // printed and whose attachments are listed, so it is set before any view opens.
    m_form.login.currord = m_screen.SG5.cell(OrderScreen::IdCol, row);
    // The issue boxes were filled from the request opened before. Left open, they would be stored
    // on the new one, since currord has already changed.
    Panel26.hide();
    Panel27.hide();
    Panel28.hide();
    const std::optional<OrderList> list = m_screen.chosenList();
    if (!list)
        return;
    // The list decides the view, not the request's own status. Only the operator's own issued
    // requests open for receipt, and only those still to be issued or authorised open for
    // assignment; the others show their details.
    switch (*list) {
    case OrderList::DoneWaiting:
    case OrderList::DoneReceived:
    case OrderList::AssignedCompleted:
    case OrderList::AssignedReceived:
        if (const std::optional<OrderRequest> o = OpenOrder(m_form.db(), currentOrder())) {
            fillDetails(*o);
            Panel30.show();
            Panel30.bringToFront();
        }
        break;
    case OrderList::DoneCompleted: {
        Panel29.show();
        Panel29.bringToFront();
        const std::optional<OrderRequest> o = OpenOrder(m_form.db(), currentOrder());
        if (!o)
            break;
        for (int n = 0; n < OrderLines; ++n) {
            const OrderRequest::Line& line = o->lines[std::size_t(n)];
            // A line without an item hides its whole row. This matters beyond the looks:
            // orderAmountsKept asks for an amount only in boxes that are visible.
            const bool shown = !line.item.isEmpty();
            for (ui::Control* c : {static_cast<ui::Control*>(RecItem[n].get()), static_cast<ui::Control*>(RecAmount[n].get()),
                                   static_cast<ui::Control*>(RecIssued[n].get()),
                                   static_cast<ui::Control*>(RecVehicle[n].get()), static_cast<ui::Control*>(RecBox[n].get())})
                c->setVisible(shown);
            RecItem[n]->setCaption(line.item);
            RecAmount[n]->setCaption(line.quantity);
            RecIssued[n]->setCaption(line.sent);
            RecVehicle[n]->setCaption(line.vehicle);
            // Emptied for hidden lines too, so that no amount typed for another request is stored
            // with this one.
            RecBox[n]->setText(QString());
        }
        break;
    }
    case OrderList::AssignedWaiting:
    case OrderList::WaitingAuthority: {
        // fillAssignment writes only the lines that have an item, so the rest of the previous
        // request has to be cleared first.
        AssGrid.clearCells();
        Panel26.show();
        Panel26.bringToFront();
        const std::optional<OrderRequest> o = OpenOrder(m_form.db(), currentOrder());
        if (!o)
            break;
        fillAssignment(*o, row);
        // Until it is authorised a request can be re-assigned but not issued. The authorise button
        // appears only for an operator with the right; others see no button at all.
        if (!o->authorised()) {
            IssOrd.setEnabled(false);
            AssOrd.setEnabled(true);
            const bool mayAuthorise = shell::SecurePosition(m_form.login.SecureString, OrderAuthRight);
            AuthOrdNow.setVisible(mayAuthorise);
            AuthOrdNow.setEnabled(mayAuthorise);
        } else {
            // Once authorised, the request can be issued, and the button is hidden so that it is
            // not offered a second time.
            IssOrd.setEnabled(true);
            AssOrd.setEnabled(true);
            AuthOrdNow.hide();
        }
        break;
    }
    }
    m_form.desktop().processMessages();
}

void OrderViews::fillAssignment(const OrderRequest& o, int row)
{
    // The row chosen: the grid's selection moves only after this handler.
    AssFrom.setCaption(m_screen.SG5.cell(0, row));
    // These four captions repeat what the list showed, while the authoriser, lines, comment and
    // answers come from the request just read.
    AssTo.setCaption(m_screen.SG5.cell(1, row));
    AssDate.setCaption(m_screen.SG5.cell(2, row));
    AssStatus.setCaption(m_screen.SG5.cell(3, row));
    // Shown as stored, so a request waiting for authority reads "None" here, whereas fillDetails
    // leaves the name blank.
    AuthBy.setCaption(o.authBy);
    AssGrid.setRowCells(0, {"Description", "Amount", "StockCode", "Veh Reg", "Veh Km", "Price"});
    int rows = 1;
    // Stops at the first line without an item. No line is skipped before that, so grid row N is
    // always line N of the request, and the issue amounts, which are stored by line, depend on
    // that.
    for (const OrderRequest::Line& line : o.lines) {
        if (line.item.isEmpty())
            break;
        AssGrid.setRowCells(rows++, {line.item, line.quantity, line.code, line.vehicle, line.vehicleKm, line.price});
    }
    // The count includes the headings: three lines leave rows at 4, and no line at all leaves it
    // at 1, which is raised to 2 so that one empty row remains.
    AssGrid.setRowCount(std::max(rows, 2));
    AssComments.setText(o.comment);
    const std::array<QString, OrderAnswerLines> answers = OrderAnswers(o);
    for (std::size_t i = 0; i < Answers.size(); ++i)
        Answers[i]->setCaption(answers[i]);
}

void OrderViews::fillDetails(const OrderRequest& o)
{
    // All ten rows are written, empty lines included, so nothing of the request shown before
    // remains and the grid needs no clearing.
    for (int n = 0; n < OrderLines; ++n) {
        const OrderRequest::Line& l = o.lines[std::size_t(n)];
        // Only the ordered amount is blanked when it is "0"; the issued and received amounts
        // appear as they are stored.
        DetGrid.setRowCells(n + 1, {l.item, l.quantity == QLatin1String(OrderUnfilled) ? QString() : l.quantity, l.sent,
                                    l.received, l.vehicle, l.vehicleKm, l.price});
    }
    DetComments.setText(o.comment);
    DetStatus.setCaption(o.status);
    DetSendBy.setCaption(ShownOrderName(o.completedBy));
    DetSendDate.setCaption(ShownOrderDate(o.completedDate));
    DetRecBy.setCaption(ShownOrderName(o.receivedBy));
    DetRecDate.setCaption(ShownOrderDate(o.receivedDate));
    DetAuthBy.setCaption(o.authorised() ? o.authBy : QString());
    DetAuthDate.setCaption(o.authorised() ? authMoment(o.authTime) : QString());
    // The text doubles as a flag: the tick box below can be enabled only while it is empty.
    DetInvoice.setCaption(o.invoiceRecorded()
                              ? o.invoiceBy + u' ' + o.invoiceWhen.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))
                              : QString());
    DetId.setCaption(QString::number(o.tranid));
    // The box shows the mark as stored; setting it from code is no click.
    m_filling = true;
    CheckBox487.setChecked(o.invoiceRecorded());
    m_filling = false;
    const bool mayRecord = MayRecordOrderInvoice(m_form.login.UserBranch, m_form.login.UserName, m_form.settings());
    // A recorded invoice disables the box even for those who may record one, so the mark cannot be
    // taken off here.
    CheckBox487.setEnabled(mayRecord && DetInvoice.caption().isEmpty());
}

// --- Assignment: authorise, re-assign, issue -------------------------------------

void OrderViews::AuthOrdNowClick()
{
    m_form.login.Nowlogged = 0;
    // The button is offered only with the right; the action asks again.
    if (!shell::SecurePosition(m_form.login.SecureString, OrderAuthRight))
        return;
    const std::optional<qint64> number = AuthoriseOrder(m_form.db(), currentOrder(), m_form.login.UserName);
    // Whichever workstation was first, the request is now authorised, so the button goes off in
    // both cases. If the call throws, this line is not reached and the button can be pressed
    // again.
    AuthOrdNow.setEnabled(false);
    // With a number, this operator is the authoriser. Without one another workstation was first,
    // so the request is read again for the name it holds.
    if (number)
        AuthBy.setCaption(m_form.login.UserName);
    else if (const std::optional<OrderRequest> o = OpenOrder(m_form.db(), currentOrder()))
        AuthBy.setCaption(o->authBy);
}

void OrderViews::AssOrdClick()
{
    m_form.login.Nowlogged = 0;
    Panel27.show();
    Panel27.bringToFront();
    ReAssTo.setText(QString());
    // The eight branches alone make the count at least 2, so this is true after the first loading.
    // The users table is therefore read once, and a later change in it does not show until the
    // screen is made again.
    if (ReAssTo.count() >= 2)
        return;
    QStringList to;
    for (const char* b : kReassignBranches)
        to << QString::fromLatin1(b);
    data::Query q(m_form.db(), QStringLiteral("SELECT Name FROM users WHERE orders = :yes"));
    q.bind("yes", "Y");
    q.open();
    for (; !q.eof(); q.next())
        to << q.field(0).asString();
    ReAssTo.setItems(to);
    // Nothing is chosen beforehand, and OkReAssClick does nothing while the index is below 0, so
    // the request cannot move to the first branch by a mere click on OK.
    ReAssTo.setItemIndex(-1);
}

void OrderViews::OkReAssClick()
{
    m_form.login.Nowlogged = 0;
    if (ReAssTo.itemIndex() < 0)
        return;
    // Stored before the panels are hidden: if the database refuses, the exception leaves them open
    // with the choice still in place.
    ReassignOrder(m_form.db(), currentOrder(), ReAssTo.selectedItem());
    Panel27.hide();
    Panel26.hide();
    // The views that lead here open from other lists than the first, so this normally writes only
    // the headings, and the request keeps its row in the grid until its own list is chosen again.
    m_screen.RadioButton4Click();
}

void OrderViews::IssOrdClick()
{
    m_form.login.Nowlogged = 0;
    Panel28.show();
    Panel28.bringToFront();
    // The lines are copied from the assignment grid, not read again, so they are the ones the
    // operator saw when the request was opened.
    for (int n = 0; n < OrderLines; ++n) {
        const int row = n + 1;
        const bool shown = row < AssGrid.rowCount() && !AssGrid.cell(AssDescription, row).isEmpty();
        for (ui::Control* c : {static_cast<ui::Control*>(IssueCode[n].get()), static_cast<ui::Control*>(IssueAmount[n].get()),
                               static_cast<ui::Control*>(IssueVehicle[n].get()), static_cast<ui::Control*>(IssueBox[n].get())})
            c->setVisible(shown);
        IssueCode[n]->setCaption(AssGrid.cell(AssCode, row));
        IssueAmount[n]->setCaption(AssGrid.cell(AssAmount, row));
        IssueVehicle[n]->setCaption(AssGrid.cell(AssVehicle, row));
        // A hidden box stays empty too, and so the amount issued for a line without an item is
        // stored as empty.
        IssueBox[n]->setText(QString());
    }
}

namespace {

// Empties each box holding other than digits; whether every shown box then holds an amount.
bool orderAmountsKept(std::array<std::unique_ptr<ui::Edit>, OrderLines>& boxes)
{
    bool complete = true;
    // Goes through all the boxes instead of stopping at the first bad one, so each wrong amount is
    // cleared in a single press. Three shown boxes with "12", "3x" and nothing become "12", empty
    // and empty, and the result is false.
    for (auto& box : boxes) {
        if (!IsOrderAmount(box->text()))
            box->setText(QString());
        // An empty box counts against the result only when it is shown; a hidden one belongs to a
        // line without an item.
        if (box->visible() && box->text().isEmpty())
            complete = false;
    }
    return complete;
}

std::array<QString, OrderLines> orderAmountTexts(const std::array<std::unique_ptr<ui::Edit>, OrderLines>& boxes)
{
    // Index i holds the amount of line i + 1. Hidden boxes are copied as well, since the store
    // takes an amount for each of the ten lines.
    std::array<QString, OrderLines> out;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        out[i] = boxes[i]->text();
    return out;
}

} // namespace

void OrderViews::OkIssueClick()
{
    m_form.login.Nowlogged = 0;
    // Nothing is stored and the panel stays open; the boxes now empty are the ones still to be
    // filled.
    if (!orderAmountsKept(IssueBox))
        return;
    // The day comes from the desktop's clock, unlike the moments of authorisation and invoice,
    // which the server gives.
    IssueOrder(m_form.db(), currentOrder(), orderAmountTexts(IssueBox), m_form.desktop().clock().now().date(),
               m_form.login.UserName);
    Panel28.hide();
    Panel26.hide();
    m_screen.RadioButton4Click();
}

void OrderViews::OkRecOrdClick()
{
    m_form.login.Nowlogged = 0;
    // A blank box means that nothing was received, and "00" passes the digit check below. Hidden
    // boxes get it too. A box holding "3x" is not blank: the check empties it and stops the
    // receipt, and if OK is pressed again without a new amount it is stored as "00".
    for (auto& box : RecBox)
        if (box->text().isEmpty())
            box->setText(QStringLiteral("00"));
    // Has to follow the filling above; the other way round, a blank box would stop the receipt
    // instead of counting as nothing received.
    if (!orderAmountsKept(RecBox))
        return;
    ReceiveOrder(m_form.db(), currentOrder(), orderAmountTexts(RecBox), m_form.desktop().clock().now().date(),
                 m_form.login.UserName);
    Panel29.hide();
    m_screen.RadioButton4Click();
}

void OrderViews::CheckBox487Click()
{
    // fillDetails ticks the box for an invoice already recorded. Without this test a click raised
    // by that would be taken for the operator's own.
    if (m_filling)
        return;
    m_form.login.Nowlogged = 0;
    // Only a tick records; the box is enabled only for those who may, and the action asks again.
    if (!CheckBox487.checked()
        || !MayRecordOrderInvoice(m_form.login.UserBranch, m_form.login.UserName, m_form.settings()))
        return;
    // Taken from the details themselves, so the mark goes to the request on display.
    const qint64 id = DetId.caption().toLongLong();
    if (RecordOrderInvoice(m_form.db(), id, m_form.login.UserName)) {
        // The text is made up from the desktop's clock to spare another read. The stored moment is
        // the server's, so the time can differ slightly when the request is opened again.
        const QDateTime now = m_form.desktop().clock().now();
        DetInvoice.setCaption(m_form.login.UserName + u' ' + now.toString(QStringLiteral("dd/MM/yyyy")) + u' '
                              + now.toString(QStringLiteral("HH:mm:ss")));
    } else if (const std::optional<OrderRequest> o = OpenOrder(m_form.db(), id)) {
        // Another workstation recorded it first: its mark is the one shown.
        DetInvoice.setCaption(o->invoiceBy + u' ' + o->invoiceWhen.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    }
    // Reached whether this call or another workstation wrote the mark. If the store throws, the
    // box stays enabled for another try.
    CheckBox487.setEnabled(false);
}

void OrderViews::OrdAssClick()
{
    m_form.login.Nowlogged = 0;
    // The re-assign and issue panels stand on this one and are not closed separately;
    // SG5SelectCell hides them before the view opens again.
    Panel26.hide();
}

void OrderViews::CanReAssClick()
{
    m_form.login.Nowlogged = 0;
    Panel27.hide();
}

void OrderViews::CanIssueClick()
{
    m_form.login.Nowlogged = 0;
    // Amounts already typed are not kept: IssOrdClick empties the boxes at the next opening.
    Panel28.hide();
}

void OrderViews::CanRecOrdClick()
{
    m_form.login.Nowlogged = 0;
    // The request stays issued and not received, and selecting it again starts with empty boxes.
    Panel29.hide();
}

void OrderViews::CloseOrdDetClick()
{
    m_form.login.Nowlogged = 0;
    Panel30.hide();
}

// --- The printed form ---------------------------------------------------------------

void OrderViews::PrintOrdClick()
{
    m_form.login.Nowlogged = 0;
    // Read again, so that the header, the quantities and the free descriptions are as stored at
    // the time of printing, not as they were when the view was opened.
    const std::optional<OrderRequest> o = OpenOrder(m_form.db(), currentOrder());
    if (!o)
        return;
    OrderFormValues v;
    v.companyName = m_companyLongName.caption();
    v.date = o->date;
    v.from = o->from;
    v.to = o->to;
    v.company = o->company;
    for (int n = 0; n < OrderLines; ++n) {
        const std::size_t i = std::size_t(n);
        // The stored quantity goes to the form, so "0" is passed on as it is although the grid
        // shows it blank.
        v.quantity[i] = o->lines[i].quantity;
        v.otherDesc[i] = o->lines[i].otherDesc;
        // Item and price come from the grid on screen, one row further down because row 0 holds
        // the headings.
        v.item[i] = DetGrid.cell(DetItem, n + 1);
        v.price[i] = DetGrid.cell(DetPrice, n + 1);
    }
    // The text as it stands in the box is printed; nothing in this view writes it back to the
    // request.
    v.comment = DetComments.text();
    // Every row is made before the page begins: a bad amount prints nothing.
    const std::vector<print::PageRow> rows = OrderFormRows(v);
    PrintOrderForm(*m_form.printers, rows, m_form.login.recSpacing());
}

// --- Attachments ----------------------------------------------------------------------

void OrderViews::OrderImagsClick()
{
    m_form.login.Nowlogged = 0;
    Panel35.show();
    Panel35.bringToFront();
    // The list and both boxes may still hold the texts of another request, so they are emptied
    // before the new list is read.
    ComboBox43.clearItems();
    ComboBox43.setText(QString());
    Edit240.setText(QString());
    Edit241.setText(QString());
    // Lets waiting events run, so that the emptied panel can be drawn before the database is
    // asked.
    m_form.desktop().processMessages();
    ComboBox43.setItems(OrderImageDescriptions(m_form.db(), m_form.login.currord));
    ComboBox43.setItemIndex(-1);
    m_form.desktop().processMessages();
}

void OrderViews::UpnameClick()
{
    m_form.login.Nowlogged = 0;
    memberdocs::ChooseUploadFile(m_form.desktop(), m_form.paths(), Edit240);
}

void OrderViews::UploadOrdImagClick()
{
    m_form.login.Nowlogged = 0;
    // Both are needed: the file gives the contents and the type, and the description is what
    // ViewOrdImagClick later finds the attachment by.
    if (Edit240.text().isEmpty() || Edit241.text().isEmpty())
        return;
    // Read first: a file that cannot be read stores nothing.
    const QByteArray bytes = memberdocs::ReadDocumentFile(m_form.paths(), Edit240.text());
    // The type is taken from the file's name, not from its contents, and it later decides how the
    // attachment is read for viewing.
    StoreOrderImage(m_form.db(), m_form.login.currord, Edit241.text(), OrderImageType(Edit240.text()), bytes);
    // The new attachment is listed at once, the operator's choice kept.
    const QString chosen = ComboBox43.text();
    ComboBox43.setItems(OrderImageDescriptions(m_form.db(), m_form.login.currord));
    ComboBox43.setText(chosen);
}

void OrderViews::ViewOrdImagClick()
{
    m_form.login.Nowlogged = 0;
    memberdocs::OrderImageViewer& viewer = m_attachmentViewer;
    // A metafile shown earlier may still be being drawn by its own process, so that is ended
    // first, even when it turns out that there is nothing new to show.
    viewer.stopDrawing();
    const QString chosen = ComboBox43.text();
    if (chosen.isEmpty()) {
        m_form.desktop().information(QStringLiteral("Choose an attachment in the \"Order Images\" list first."));
        return;
    }
    // The search is by order and description together, so a description left in the box from
    // another request is normally answered with the message below.
    const std::optional<OrderImageFile> file = FindOrderImage(m_form.db(), m_form.login.currord, chosen);
    if (!file) {
        m_form.desktop().information(QStringLiteral("This order has no attachment \"%1\".").arg(chosen));
        return;
    }
    // Both the metafile drawer and the picture reader work from a file, so the stored bytes are
    // first written out under a name made from the time and the type.
    const QString working = memberdocs::AttachmentWorkingFileName(m_form.desktop().clock().now(), file->type);
    memberdocs::WriteWorkingFile(m_form.paths(), working, file->bytes);
    const QString local = m_form.paths().toLocal(working);
    if (const std::optional<platform::MetafileKind> metafile = platform::MetafileKindOf(file->type)) {
        // The toolkit reads no metafile: the drawer draws it, in a process of
        // its own, while the window goes on.
        viewer.showMetafile(local, *metafile);
    } else {
        const char* format = pictureFormat(file->type);
        // The picture is decoded once as a trial before the viewer loads it, so a damaged file or
        // an unknown type raises an error here and the picture on display is not replaced. A null
        // format ends the test before a reader is made.
        if (!format || QImageReader(local, format).read().isNull())
            throw platform::FileError(working, QStringLiteral("Cannot show file"),
                                      QStringLiteral("The viewer does not read pictures of the type \"%1\".")
                                          .arg(file->type));
        viewer.Image3.loadPicture(local);
    }
    // Set only after the picture has been accepted: an exception above leaves the viewer with the
    // file and type it had.
    viewer.workingFile = working;
    viewer.storedType = file->type;
    viewer.Panel36.show();
    viewer.Panel36.bringToFront();
    m_form.desktop().processMessages();
}

void OrderViews::CloseOrdImagClick()
{
    m_form.login.Nowlogged = 0;
    // The chosen description stays in the list's box, where the image buttons of the other two
    // views still read it.
    Panel35.hide();
    m_form.desktop().processMessages();
}

// The receipt and assignment views have no list of their own. Their buttons show the attachment
// chosen in the "Order Images" panel, looked up under the current request, and with nothing chosen
// the operator is asked to choose first.
void OrderViews::iMAG3Click() { ViewOrdImagClick(); }
void OrderViews::Imag5Click() { ViewOrdImagClick(); }

} // namespace stock
