/*
 * Builds the tombstone screen: it gives the controls their captions and fixed pixel positions,
 * connects their events and creates the panels laid over the register. The constructor runs these
 * as ordered stages: placeControls, then bindHandlers, then the panel objects that are handed the
 * whole screen. The event handlers are thin lambdas that forward to the screen's own click
 * methods, so no order data is read or written here. Positions are worked out from a few shared
 * constants, with a running offset where controls follow one another.
 */
#include "tombstones/tombstonescreen.h"

#include "shell/tform1.h"
#include "tombstones/marketing.h"
#include "tombstones/nostockauth.h"
#include "tombstones/stockreturns.h"
#include "tombstones/stoneimages.h"
#include "ui/layout.h"

namespace tombstones {

namespace {

// The screen is 787 x 495: the lists, the branch box and the search down
// the left, the register, the stock warning and the stone stock on the
// right, the buttons along the bottom.
constexpr int ScreenWidth = 787, ScreenHeight = 495;
constexpr int Row = ui::layout::RowHeight, ButtonHeight = ui::layout::ButtonHeight;
// The right column is 787 - 252 - 8 = 527 wide, so it ends at 779, the same edge as the "Close"
// button (689 + 90).
constexpr int LeftWidth = 236, RightLeft = 252, RightWidth = ScreenWidth - RightLeft - 8;
constexpr int ButtonTop = ScreenHeight - ButtonHeight - 10;

void label(ui::Label& l, const char* text, int left, int top)
{
    // The caption must be set before the bounds, because the width is measured from it. The 3
    // pixels added to the top are taken off the height, so the label still ends level with its
    // row.
    l.setCaption(QString::fromUtf8(text));
    l.setBounds(left, top + 3, ui::layout::textWidth(l.caption()), Row - 3);
}

void button(ui::Button& b, const char* text, int left, int top, int width = 90)
{
    b.setCaption(QString::fromUtf8(text));
    b.setBounds(left, top, width, ButtonHeight);
}

void headings(ui::StringGrid& grid, const QStringList& texts, std::initializer_list<int> widths)
{
    // The columns must exist before their widths and heading texts are set. Give one width per
    // text: a longer width list would address columns beyond the count.
    grid.setColCount(int(texts.size()));
    grid.setFixedCols(0);
    // Row 0 takes the headings and row 1 stays as the single empty row of a grid without data.
    grid.setRowCount(2);
    int col = 0;
    for (int w : widths)
        grid.setColWidth(col++, w);
    grid.setRowCells(0, texts);
}

/** A panel laid over the screen, of this size, centred; hidden until its operation opens it. */
void overlay(ui::Panel& p, int width, int height)
{
    // A 420 x 280 panel lands at left 183 and top 107, the halves being cut to whole pixels.
    p.setBounds((ScreenWidth - width) / 2, (ScreenHeight - height) / 2, width, height);
    p.hide();
}

} // namespace

// Members are built in the order the header declares them, not the order listed here. TombPan
// comes first because the other controls take it as parent; StoneRow and StoneNew come after
// pageOne, so its constructor cannot rely on their values.
TombstoneScreen::TombstoneScreen(shell::TForm1& form, OpenArrangementOfDeceased openArrangementOfDeceased)
    : TombPan(form, QStringLiteral("TombPan"))
    , pageOne(form, TombPan, StoneRow, StoneNew)
    , pageTwo(form, TombPan)
    , Actions(form, *this, TombPan)
    , OrderRequest(form, *this, TombPan)
    , SidePanels(form, *this, TombPan)
    , m_form(form)
    , m_openArrangementOfDeceased(std::move(openArrangementOfDeceased))
{
    TombPan.setBounds(4, 8, ScreenWidth, ScreenHeight);
    placeControls();
    bindHandlers();
    // A birth or a death has been: its day is not after today.
    for (ui::DateTimePicker* d : {&pageOne.StoneDeath, &pageTwo.StoneDat1, &pageTwo.StoneDat2})
        d->setSpan(ui::DateTimePicker::Span::UpToToday);
    // These come last because each receives the whole screen, whose controls are placed and
    // handlers bound by now.
    NoStock = std::make_unique<NoStockAuthPanel>(form, *this);
    Returns = std::make_unique<StockReturnsPanel>(form, *this);
    Marketing = std::make_unique<MarketingPanel>(form, *this);
    Images = std::make_unique<StoneImagesPanel>(form, *this);
}

// Defined here, where the four panel classes are complete types; unique_ptr cannot delete the
// types the header only forward-declares.
TombstoneScreen::~TombstoneScreen() = default;

void TombstoneScreen::placeControls()
{
    // The lists, in the order the workflow runs.
    const struct
    {
        ui::RadioButton* button;
        const char* caption;
    } lists[] = {
        {&WaitClaim, "Not yet claimed"},
        {&WaitAuth, "Waiting Authorization"},
        {&WaitCut, "Stones to be cut"},
        {&RadioButton3, "Stones to be done"},
        {&RadioButton15, "Stones to be transported"},
        {&WaitErect, "Stones to be erected"},
        {&WaitCollect, "Stones to be collected "},
        {&StDone, "Allready Erected"},
        {&RadioButton16, "Return to workshop."},
        {&RadioButton17, "Back at workshop"},
    };
    // Offsets inside the group box. Each button moves top on by Row + 1, so after ten it is 16 +
    // 10 * (Row + 1), and the box is made 6 taller than that.
    int top = 16;
    for (const auto& l : lists) {
        l.button->setCaption(QString::fromUtf8(l.caption));
        l.button->setBounds(12, top, LeftWidth - 24, Row);
        top += Row + 1;
    }
    Lists.setBounds(8, 4, LeftWidth, top + 6);

    // From here top is measured on the screen panel again, starting 8 below the lists, so a
    // further list pushes the branch and search boxes down.
    top = Lists.top() + Lists.height() + 8;
    label(BranchCaption, "Branch", 8, top);
    ComboBox147.setBounds(64, top, LeftWidth - 56, Row);

    top += Row + 12;
    Search.setCaption(QStringLiteral("Search for stones not yet claimed"));
    Search.setBounds(8, top, LeftWidth, 84);
    label(IdCaption, "ID Nr :", 10, 20);
    Edit441.setBounds(64, 20, LeftWidth - 76, Row);
    button(Button224, "Search", 10, 50, 80);
    Label1694.setCaption(QStringLiteral("ID Not Found !"));
    Label1694.setFontColour(ui::colour::Red);
    Label1694.setBounds(100, 54, LeftWidth - 112, Row - 3);
    Label1694.hide();

    StoneGrid.setBounds(RightLeft, 8, RightWidth, 250);
    headings(StoneGrid, {"ID", "Deceased", "Death Date", "Stone Nr.", "Erection Date", "Branch", "Auth Nr."},
             {40, 128, 72, 60, 82, 76, 60});
    Label1689.setFontColour(ui::colour::Red);
    Label1689.setWordWrap(true);
    Label1689.setBounds(RightLeft, 264, RightWidth, 48);
    // The stock grid takes the height left between 316 and a gap of 8 above the bottom buttons.
    sg36.setBounds(RightLeft, 316, RightWidth, ButtonTop - 8 - 316);
    headings(sg36, {"Stone", "In Stock", "To be done", "Balance", "Description"}, {64, 64, 72, 64, 240});
    sg36.hide();

    int left = 8;
    for (auto [b, text] : {std::pair{&NewStone, "Cash Sales"}, std::pair{&Button221, "Auth Stock"},
                           std::pair{&Button291, "Marketing"}, std::pair{&Button315, "Return Stock"}}) {
        button(*b, text, left, ButtonTop);
        // Stepping by the button's own width plus 6 puts the four at 8, 104, 200 and 296.
        left += b->width() + 6;
    }
    button(CloseStone, "Close", ScreenWidth - 98, ButtonTop);

    // The pages of an order cover the screen; the other panels open over it.
    placeOrderPages();
    placeSidePanels();
    Actions.placeConfirmation();
    pageOne.placeReceiptList();
    for (ui::Panel* p : {&Panel102, &Panel103})
        overlay(*p, 420, 280);
}

void TombstoneScreen::bindHandlers()
{
    // The lambdas hold this screen's address, so it must stay where it was constructed for as long
    // as its controls can raise events.
    WaitClaim.onClick = [this] { WaitClaimClick(); };
    WaitAuth.onClick = [this] { WaitAuthClick(); };
    WaitCut.onClick = [this] { WaitCutClick(); };
    RadioButton3.onClick = [this] { RadioButton3Click(); };
    RadioButton15.onClick = [this] { RadioButton15Click(); };
    WaitErect.onClick = [this] { WaitErectClick(); };
    WaitCollect.onClick = [this] { WaitCollectClick(); };
    StDone.onClick = [this] { StDoneClick(); };
    RadioButton16.onClick = [this] { RadioButton16Click(); };
    RadioButton17.onClick = [this] { RadioButton17Click(); };
    ComboBox147.onChange = [this] { ComboBox147Change(); };
    CloseStone.onClick = [this] { CloseStoneClick(); };
    Button224.onClick = [this] { Button224Click(); };
    bindOrderHandlers();
    bindFieldHandlers();
    bindSidePanelHandlers();
    // The button sits on page 1, but its click is handled by the screen, which also owns the
    // action panel.
    pageOne.Button275.onClick = [this] { Button275Click(); };
    Actions.bindHandlers();
    bindDocumentHandlers();
    pageOne.bindReceiptHandlers();
    bindFuneralHandler();
}

} // namespace tombstones
