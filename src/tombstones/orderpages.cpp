// The layout of an order's two pages, the action panel and the small panels
// the pages open: captions left of their boxes, three columns on page 1,
// wording and parts left and charges and comments right on page 2.

#include "tombstones/orderpages.h"
#include "tombstones/tombstonescreen.h"
#include "ui/layout.h"

namespace tombstones {

namespace {

namespace layout = ui::layout;
// Pitch is the step for rows placed by hand. It has to equal the step of layout::fields, because
// page 2 sets its price boxes by Pitch beside lists that fields() places.
constexpr int PageRow = layout::RowHeight, Pitch = layout::RowHeight + 7, PageButtonHeight = layout::ButtonHeight;
// The size shared by both pages, from which the right-aligned buttons, the overlays and the action
// panels are also placed.
constexpr int PageWidth = 787, PageHeight = 495;

void caption(ui::Label& l, const char* text)
{
    l.setCaption(QString::fromUtf8(text));
}

// Each pair is used without a null check, so it must name a control. The null captions passed to
// layout::fields have no place here.
void captions(std::initializer_list<std::pair<ui::Control*, const char*>> pairs)
{
    for (const auto& [c, text] : pairs)
        c->setCaption(QString::fromUtf8(text));
}

// Leaves the label hidden and one row high. A notice that needs more height is enlarged after this
// call, which would otherwise overwrite it.
void notice(ui::Label& l, const char* text, int left, int top, int width)
{
    l.setCaption(QString::fromUtf8(text));
    l.setFontColour(ui::colour::Red);
    l.setBold(true);
    l.setBounds(left, top, width, PageRow);
    l.hide();
}

/** A panel laid over the page, of this size, centred; hidden until its operation opens it. */
void pageOverlay(ui::Panel& p, int width, int height)
{
    // Centred by whole-number division: a panel of 420 by 184 lands at left (787 - 420) / 2 = 183
    // and top (495 - 184) / 2 = 155.
    p.setBounds((PageWidth - width) / 2, (PageHeight - height) / 2, width, height);
    p.hide();
}

} // namespace

// StoneDet comes first among the members because the controls after it are built with it as their
// parent. The key and the new-order flag are kept as references, so the variables passed in must
// outlive the page; a temporary would not do.
OrderDetailsPage::OrderDetailsPage(shell::TForm1& form, ui::Panel& screen, const int& openOrder, const bool& newOrder)
    : StoneDet(screen, QStringLiteral("StoneDet"))
    , m_form(form)
    , m_openOrder(openOrder)
    , m_newOrder(newOrder)
{ }

// The steps depend on each other: each column is laid out from the measured end of what stands
// above it, and the notices go below the left and middle columns. The two button rows are counted
// up from the bottom edge instead, so added rows eat into the space between.
void OrderDetailsPage::place()
{
    // Page 1: the order's numbers and dates, the purchaser and the money,
    // the place of the stone; notices and buttons along the bottom.
    // The page's controls fill its middle, where a panel's caption would stand: the page holds its title undrawn.
    StoneDet.setCaptionApart(QStringLiteral("TombStone Details"));
    StoneDet.setBounds(0, 0, PageWidth, PageHeight);
    StoneDet.hide();
    captions({{&StoneDecCaption, "Deceased"}, {&Edit442Caption, "Deceased Id"}, {&StoneClaimCaption, "Branch Claim Nr"},
              {&StoneAuthCaption, "TR Nr"}, {&Edit813Caption, "HOT Nr"}, {&StoneNrCaption, "Stone Nr"},
              {&StoneOrderCaption, "Order Nr"}, {&StoneJobCaption, "Job Nr"}, {&StoneInvCaption, "Invoice Nr"},
              {&StoneDeathCaption, "Date of Death"}, {&StoneFunCaption, "Date of Funeral"},
              {&StoneRecCaption, "Date Received"}, {&StoneBrCaption, "Branch"}});
    // The four numbers are left edge, first row, caption width and box width. The result is the
    // height at which the next thing can start, kept here for placing the notices.
    int bottom = layout::fields({{&StoneDecCaption, &StoneDec}, {&Edit442Caption, &Edit442},
                                 {&StoneClaimCaption, &StoneClaim}, {&StoneAuthCaption, &StoneAuth},
                                 {&Edit813Caption, &Edit813}, {&StoneNrCaption, &StoneNr},
                                 {&StoneOrderCaption, &StoneOrder}, {&StoneJobCaption, &StoneJob},
                                 {&StoneInvCaption, &StoneInv}, {&StoneDeathCaption, &StoneDeath},
                                 {&StoneFunCaption, &StoneFun}, {&StoneRecCaption, &StoneRec},
                                 {&StoneBrCaption, &StoneBr}},
                                8, 12, 96, 150);
    // Its row in boxes() is marked Never, so lock(false) leaves it disabled, while load() and
    // store() still carry its value.
    StoneInv.setEnabled(false);
    Purchaser.setCaption(QStringLiteral("Purchaser"));
    captions({{&PurNameCaption, "Name"}, {&PurTelWCaption, "Telephone W"}, {&PurTelHCaption, "Telephone H"},
              {&PurCellCaption, "CellPhone"}});
    // These positions count from the group box's own corner, so the result serves directly as the
    // height of the box, which is sized once its rows are known.
    const int purchaserBottom = layout::fields({{&PurNameCaption, &PurName}, {&PurTelWCaption, &PurTelW},
                                                {&PurTelHCaption, &PurTelH}, {&PurCellCaption, &PurCell}},
                                               8, 18, 80, 156);
    Purchaser.setBounds(266, 4, 256, purchaserBottom);
    captions({{&ArrangeNameCaption, "Arrangements made by"}, {&ArrangeTelCaption, "Telephone"},
              {&Edit494Caption, "Stone Cost"}, {&InvAmountCaption, "Amount"}, {&RecAmountCaption, "Balance"}});
    // Starts 6 below the group box, whose top is at 4. The null caption leaves the space before
    // Label1812 free, and the hidden controls are put there further down.
    int top = layout::fields({{&ArrangeNameCaption, &ArrangeName}, {nullptr, &Label1812},
                              {&ArrangeTelCaption, &ArrangeTel}, {&Edit494Caption, &Edit494},
                              {&InvAmountCaption, &InvAmount}, {&RecAmountCaption, &RecAmount}},
                             266, 4 + purchaserBottom + 6, 126, 126);
    // Disabled in the same way as the invoice number: the balance is shown and stored but not
    // typed.
    RecAmount.setEnabled(false);
    CheckBox377.setCaption(QStringLiteral("Graveyard might have special requirements"));
    CheckBox377.setBounds(266, top, 256, PageRow);
    CheckBox378.setCaption(QStringLiteral("I have informed the client."));
    CheckBox378.setBounds(266, top + Pitch, 256, PageRow);
    // Both stay hidden until combobox114Change finds "Municipal" in the graveyard list.
    CheckBox377.hide();
    CheckBox378.hide();

    captions({{&StoneDestCaption, "Destination"}, {&ErectAddCaption, "Erection Address"},
              {&Label312, "Requested Erection Date"}, {&Label1856, "Collection date"}, {&UnveilCaption, "UnVeiling Date"},
              {&ComboBox114Caption, "Graveyard"}, {&GraveCleanCaption, "Grave Cleaned by"},
              {&GraveCoverCaption, "Grave Covered by"}, {&Edit488Caption, "GPS Coordinates  East"},
              {&Edit489Caption, "South"}, {&Edit504Caption, "Estimate km to grave"},
              {&Label1815, "Road access to grave"}});
    // With the gap of 4 between caption and box the column ends at 528 + 132 + 4 + 112 = 776,
    // inside the page's 787. Widening either part has to respect that edge.
    constexpr int Right = 528, RightCaption = 132, RightBox = 112;
    const int rightBottom = layout::fields({{&StoneDestCaption, &StoneDest}, {&ErectAddCaption, &ErectAdd},
                                            {&Label312, &ErectDate}, {&Label1856, &dt74}, {&UnveilCaption, &Unveil},
                                            {&ComboBox114Caption, &ComboBox114}, {&GraveCleanCaption, &GraveClean},
                                            {&GraveCoverCaption, &GraveCover}, {&Edit488Caption, &Edit488},
                                            {&Edit489Caption, &Edit489}, {&Edit504Caption, &Edit504},
                                            {&Label1815, &Edit505}},
                                           Right, 12, RightCaption, RightBox);
    // The erection charge sits beside the destination.
    StoneDest.setWidth(RightBox - 40);
    // Placed from the list's actual bounds, so it must come after fields() and after the narrowing
    // above.
    Edit501.setBounds(StoneDest.left() + StoneDest.width() + 4, StoneDest.top(), 36, PageRow);
    // ErectDateExit compares the text with "Erection", so renaming this item here alone would
    // switch off the erection lead time.
    StoneDest.setItems({QStringLiteral("Erection"), QStringLiteral("Branch")});
    // combobox114Change looks for exactly "Municipal", so the item and that comparison have to
    // change together.
    ComboBox114.setItems({QStringLiteral("Municipal"), QStringLiteral("Private")});
    // The grave-cleaning list's design item; some editions add their short name after it at start-up.
    GraveClean.setItems({QStringLiteral("Family")});
    GraveCover.setItems({QStringLiteral("Brick Wall"), QStringLiteral("Concrete"), QStringLiteral("Sand"),
                         QStringLiteral("Stone")});
    Label1706.setWordWrap(true);
    notice(Label1706, "You may not choose erection, without an oversize base !", Right, rightBottom, 250);
    // Has to follow notice(), which sets the height to a single row; the wrapped text is given
    // two.
    Label1706.setHeight(2 * PageRow);

    // Whichever is lower counts: the left column's end, or the middle column's with its two tick
    // rows, which `top` does not include. The right column is left out because the notices end at
    // 522 and it begins at 528.
    const int noticeTop = std::max(bottom, top + 2 * Pitch);
    notice(Label2881, "This tombstone must be authorized first", 8, noticeTop, 250);
    notice(Label1690, "", 266, noticeTop, 256);
    notice(Label1921, "This stone is not in stock", 8, noticeTop + Pitch, 250);
    // Not made with notice(), since this prompt is not red or bold. load() and startNew() set its
    // text and colour again for each order.
    Label1922.setCaption(QStringLiteral("Enter your auth nr here"));
    Label1922.setBounds(266, noticeTop + Pitch, 150, PageRow);
    Label1922.hide();
    Edit438.setBounds(420, noticeTop + Pitch, 100, PageRow);
    Edit438.hide();

    captions({{&Button275, "Action"}, {&Button225, "Images"}, {&Button365, "Order Req"}, {&Button356, "Funeral"},
              {&Button332, "Planning"}, {&Button10, "View Receipts"}, {&NewTombRec, "Issue Receipt"},
              {&Button214, "Next Page"}, {&Button6, "Cancel"}, {&Button580, "Clear Amounts"},
              {&Button616, "Print Acknowledgement"}, {&Button617, "Reset Not Paid"}});
    // Counted up from the bottom edge: a margin of 10 under the last row and a gap of 6 between
    // the two rows.
    const int lastRow = PageHeight - PageButtonHeight - 10, firstRow = lastRow - PageButtonHeight - 6;
    layout::buttonRow({&Button275, &Button225, &Button365, &Button356, &Button332, &Button10, &NewTombRec}, 8,
                      firstRow, 90);
    // The returned end of the row is where the hidden labels are put below, so this call has to
    // come before them.
    const int lastRowEnd = layout::buttonRow({&Button580, &Button616, &Button617}, 8, lastRow, 90);
    // Right-aligned: 787 less two buttons of 90, a gap of 6 and a margin of 10 puts "Cancel" at
    // 591, and "Next Page" ends at 777.
    layout::buttonRow({&Button6, &Button214}, PageWidth - 2 * 90 - 6 - 10, lastRow, 90);
    // The hidden state of the page, out of the way of the boxes: beside "None" and between the last buttons.
    BranchRef.setBounds(266, Label1812.top(), 58, PageRow);
    // Each of the two is 58 wide with 4 between them, so they end at 386, still within the caption
    // space that the Label1812 row leaves free.
    Label1688.setBounds(266 + 62, Label1812.top(), 58, PageRow);
    Label1707.setBounds(lastRowEnd, lastRow, 70, PageRow);
    Label1708.setBounds(lastRowEnd + 74, lastRow, 70, PageRow);
    // Hidden but in use: BranchRef is loaded and stored through boxes(), and StoneNrExit reads
    // Label1707 and Label1708.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&BranchRef, &Label1707, &Label1708, &Label1688})
        c->hide();
    // Hidden buttons keep their places in the row, so showing one later needs no new layout.
    for (ui::Button* b : {&Button580, &Button616, &Button617})
        b->hide();
}

// Takes no new-order flag, unlike page 1, because the handlers of this page act alike on new and
// open orders.
OrderPartsPage::OrderPartsPage(shell::TForm1& form, ui::Panel& screen)
    : Panel127(screen, QStringLiteral("Panel127"))
    , m_form(form)
{ }

// The left side is stacked: the wording box, the parts box below it and the layby row below that,
// each placed from the finished bounds of the one above. The right side starts again from the top.
void OrderPartsPage::place()
{
    Panel127.setBounds(0, 0, PageWidth, PageHeight);
    Panel127.hide();
    constexpr int LeftWidth = 392, RightLeft = 408;
    Wording.setCaption(QStringLiteral("Stone Wording"));
    captions({{&StoneNameCaption, "Name"}, {&StoneDat1Caption, "Date Of Birth"}, {&StoneDat2Caption, "Date Of Death"},
              {&StoneMessCaption, "Message"}});
    // The box width of 392 - 110 = 282 makes a row end at 8 + 90 + 4 + 282 = 384, leaving 8 inside
    // the group's frame.
    int top = layout::fields({{&StoneNameCaption, &StoneName},
                              {&StoneDat1Caption, &StoneDat1},
                              {&StoneDat2Caption, &StoneDat2},
                              {&StoneMessCaption, &StoneMess},
                              {nullptr, &Edit535}},
                             8, 18, 90, LeftWidth - 110);
    // The dates need less room than the text boxes, and can be narrowed only after fields() has
    // given every row the same width.
    StoneDat1.setWidth(110);
    StoneDat2.setWidth(110);
    MessLen.setBounds(8, top, 200, PageRow);
    Button357.setCaption(QStringLiteral("More Words"));
    // Shares the row of the message length: the label ends at 208 and the button starts at 292. It
    // is raised by 2 because a button is placed by its own height, not the row's.
    Button357.setBounds(LeftWidth - 100, top - 2, 90, PageButtonHeight);
    // Must come before the parts box, which reads this one's top and height.
    Wording.setBounds(8, 4, LeftWidth, top + PageButtonHeight + 6);

    captions({{&ComboBox115Caption, "Sides"}, {&ComboBox132Caption, "Bottom"}, {&ComboBox133Caption, "Top"},
              {&ComboBox116Caption, "Ledger"}, {&ComboBox117Caption, "Base 1 Size"},
              {&ComboBox134Caption, "Base 2 Size"}});
    Parts.setCaption(QStringLiteral("Curbings"));
    const int partsBottom = layout::fields({{&ComboBox115Caption, &ComboBox115}, {&ComboBox132Caption, &ComboBox132},
                                            {&ComboBox133Caption, &ComboBox133}, {&ComboBox116Caption, &ComboBox116},
                                            {&ComboBox117Caption, &ComboBox117}, {&ComboBox134Caption, &ComboBox134}},
                                           8, 18, 80, 220);
    // Back to the first row of the lists, so that each price box stands level with its own list.
    top = 18;
    // The sequence has to be that of the lists above: the sides' price first and the second base's
    // last. Swapping two boxes here would show a price beside the wrong part, as the exit handlers
    // fill them by name.
    for (ui::Edit* e : {&Edit491, &Edit330, &Edit524, &Edit492, &Edit493, &Edit525}) {
        // 8 + 84 + 224 = 316 clears the caption and the list with a gap of 4 after each; the box
        // then ends at 380, inside the group's 392.
        e->setBounds(8 + 84 + 224, top, 64, PageRow);
        top += Pitch;
    }
    Parts.setBounds(8, Wording.top() + Wording.height() + 6, LeftWidth, partsBottom);

    top = Parts.top() + Parts.height() + 6;
    CheckBox402.setCaption(QStringLiteral("This is  a Layby"));
    CheckBox402.setBounds(8, top, 180, PageRow);
    captions({{&dt130Caption, "First Payment"}, {&dt131Caption, "Last Payment"}});
    layout::fields({{&dt130Caption, &dt130}}, 8, top + Pitch, 86, 104);
    // A second call of one row, so that both payments share a line. It starts at 212, which is 10
    // past the first date box, and ends at 400, just short of the right side at 408.
    layout::fields({{&dt131Caption, &dt131}}, 8 + 86 + 4 + 104 + 10, top + Pitch, 80, 104);

    captions({{&Edit495Caption, "Additional Wording      R"}, {&Edit497Caption, "Additional Transport    R"},
              {&Label1810, "Obstruction Removal   R"}, {&Edit499Caption, "Angel, photo , frame   R"},
              {&Edit526Caption, "Additional Work / Items R"}, {&Edit623Caption, "Late Fees"}});
    // The row with the null caption is a placeholder for Edit527, the description of the
    // additional work, which gets its full width next.
    top = layout::fields({{&Edit495Caption, &Edit495}, {&Edit497Caption, &Edit497}, {&Label1810, &Edit498},
                          {&Edit499Caption, &Edit499}, {&Edit526Caption, &Edit526}, {nullptr, &Edit527},
                          {&Edit623Caption, &Edit623}},
                         RightLeft, 12, 170, 80);
    // Keeps the height fields() gave it but starts at the column's edge and runs 367 wide, over
    // the empty caption space.
    Edit527.setBounds(RightLeft, Edit527.top(), PageWidth - RightLeft - 12, PageRow);
    // load() shows this together with a disabled Save, both when the order has no TR number.
    notice(Label2882, "This tombstone must be authorized first", RightLeft, top, 300);
    caption(TombComCaption, "Tombstone Comments");
    TombComCaption.setBounds(RightLeft, top + Pitch, 200, PageRow);
    const int lastTop = PageHeight - PageButtonHeight - 10;
    // The memo takes what is left between its caption and a gap of 8 above the buttons, so each
    // row added to the charges makes it one row shorter.
    TombCom.setBounds(RightLeft, top + Pitch + PageRow + 2, PageWidth - RightLeft - 12, lastTop - 8 - (top + Pitch + PageRow + 2));
    Button273.setCaption(QStringLiteral("Prev Page"));
    Button273.setBounds(8, lastTop, 90, PageButtonHeight);
    Button8.setCaption(QStringLiteral("Save"));
    // Starts at 687 and ends at 777, where "Next Page" ends on page 1. load() decides whether it
    // is enabled.
    Button8.setBounds(PageWidth - 100, lastTop, 90, PageButtonHeight);
}

void TombstoneScreen::placeOrderPages()
{
    // Both pages are left closed by their own place(), so nothing shows until an order is opened
    // or begun.
    pageOne.place();
    pageTwo.place();
    Actions.place(PageWidth, PageHeight);
    OrderRequest.place(PageWidth, PageHeight);

    // "Additional Wording"
    Panel1.setCaption(QStringLiteral("Additional Wording"));
    captions({{&Edit555Caption, "Writing on base :"}, {&Edit556Caption, "Writing on pillar :"},
              {&Edit557Caption, "Wording on ledger :"}});
    // The panel's caption stands in its middle, between the second line and the third.
    layout::fields({{&Edit555Caption, &Edit555}, {&Edit556Caption, &Edit556}}, 12, 12, 130, 260);
    // A separate call because the row does not follow the two above: it starts at 108 to leave the
    // middle of the panel free. A row ends at 12 + 130 + 4 + 260 = 406 of the panel's 420.
    layout::fields({{&Edit557Caption, &Edit557}}, 12, 108, 130, 260);
    pageOverlay(Panel1, 420, 184);
}

} // namespace tombstones
