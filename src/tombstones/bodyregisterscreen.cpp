/*
 * Places the body register's controls at fixed pixel positions, connects them to their handlers,
 * and runs the opening, filtering and closing of the list. The constructor lays everything out
 * first and attaches the handlers afterwards. BitBtn16Click opens the screen with a list scoped by
 * the operator's branch, while the radio buttons and the branch filter go through
 * refillChosenList; both paths end in fillList with a BodyListScope. The flag m_opening keeps an
 * opening from reading the list twice. The free functions turn dates, policy statuses and scan
 * moments into the values the list and its panels work with.
 */
#include "tombstones/bodyregisterscreen.h"

#include "app/branches.h"
#include "app/rights.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/layout.h"

namespace tombstones {

namespace {

// The screen is 787 x 495: the list's choices along the top, the list, the
// buttons along the bottom; the panels open over the list.
constexpr int BodyScreenWidth = 787, BodyScreenHeight = 495;
constexpr int BodyRow = ui::layout::RowHeight, BodyButtonHeight = ui::layout::ButtonHeight;
// Leaves 10 pixels under the button row; the height of BG1 is derived from this too, so moving the
// buttons resizes the list.
constexpr int BodyButtonTop = BodyScreenHeight - BodyButtonHeight - 10;

// Sets a caption 3 pixels below the row's top and makes it 3 pixels shorter, so it ends level with
// an edit box of the same row: with top 30 both end at 30 + BodyRow. A width of 0 or less means
// "as wide as the text measures".
void bodyLabel(ui::Label& l, const QString& text, int left, int top, int width = 0)
{
    l.setCaption(text);
    l.setBounds(left, top + 3, width > 0 ? width : ui::layout::textWidth(text), BodyRow - 3);
}

void bodyButton(ui::Button& b, const char* text, int left, int top, int width = 90)
{
    b.setCaption(QString::fromUtf8(text));
    b.setBounds(left, top, width, BodyButtonHeight);
}

/** A panel laid over the list, of this size, centred, with its heading; hidden until a cell or button opens it. */
void bodyOverlay(ui::Panel& p, ui::Label& heading, const char* title, int width, int height)
{
    // Centres by whole-number division: a 400 x 280 panel lands at 193, 107. The size must stay
    // within 787 x 495, or the position turns negative.
    p.setBounds((BodyScreenWidth - width) / 2, (BodyScreenHeight - height) / 2, width, height);
    p.setCaptionApart(QString::fromUtf8(title));
    heading.setCaption(QString::fromUtf8(title));
    heading.setBold(true);
    heading.setBounds(8, 6, width - 16, BodyRow - 3);
    p.hide();
}

/** The three-line warning of a body that lies in another branch's mortuary. */
void bodyWarning(ui::Label& a, ui::Label& b, ui::Label& c, int left, int top)
{
    int line = 0;
    // The array fixes the order of the three lines: line counts 0, 1, 2, so the first alone is
    // bold, and each sits BodyRow - 3 below the one before, closer than ordinary rows.
    for (auto [l, text] : {std::pair{&a, "Warning !"}, std::pair{&b, "This body is not in"},
                           std::pair{&c, "your mortuary !"}}) {
        l->setFontColour(ui::colour::Red);
        l->setBold(line == 0);
        bodyLabel(*l, QString::fromUtf8(text), left, top + line * (BodyRow - 3), 150);
        ++line;
    }
}

// Indexed by the bodycol constants, so a new column needs its entry at the same place here and in
// Widths. An entry too few still compiles and leaves a null pointer at the end. The three blank
// headings belong to MemberState, FuneralLink and Id, which are not shown.
const char* const BodyHeadings[bodycol::Count] = {"Body Tag", "Name",  "Task",      "Auth No", "ID Nr", "Branch",
                                              "Mortuary", "",      "",          "Funeral", "Member", "Last Scan",
                                              "Rec",      "Amount", "Receipt Date", "Oversize", ""};
// A width of -1 takes a column out of sight while its cells stay readable. The visible columns add
// up to 1102 pixels, more than the 771 the grid is wide.
constexpr int Widths[bodycol::Count] = {76, 130, 44, 64, 100, 72, 60, -1, -1, 52, 70, 128, 56, 62, 128, 60, -1};

} // namespace

QDate BodyReceiptWindowStart(const QDate& today)
{
    // addMonths shortens the day to fit the target month, so 31 August goes to the last day of
    // February; that does no harm, as the next line replaces the day with 1. The window therefore
    // covers six full months plus the days of the current month so far.
    const QDate back = today.addMonths(-6);
    return QDate(back.year(), back.month(), 1);
}

QString BodyMemberState(const QString& status)
{
    static const std::pair<const char*, const char*> States[] = {
        {"3", "YA"}, {"6", "YC"}, {"7", "YD"}, {"8", "YR"}, {"9", "YS"}};
    // Compares the whole text, so "3" gives "YA" while "03", "3 " or an empty status falls through
    // to plain "Y".
    for (auto [code, state] : States)
        if (status == QLatin1String(code))
            return QString::fromLatin1(state);
    return QStringLiteral("Y");
}

QString ScanSlotText(const QDateTime& slot)
{
    // Without an AM/PM mark "hh" counts 0 to 23, so five past two in the afternoon reads 14:05:00.
    // An invalid moment formats as empty text on both sides and leaves just the two blanks.
    return slot.date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("  ")
        + slot.time().toString(QStringLiteral("hh:mm:ss"));
}

// Members are built in the order the class declares them, whatever the order of this list. bodyman
// must stay declared ahead of the panels, and each panel ahead of its controls, because they take
// it as their parent while being built.
BodyRegisterScreen::BodyRegisterScreen(shell::TForm1& form, members::MemberScreen& members,
                                       funerals::ArrangementsScreen& arrange)
    : bodyman(form, QStringLiteral("bodyman"))
    , Panel14(bodyman, QStringLiteral("Panel14"))
    , Panel15(bodyman, QStringLiteral("Panel15"))
    , Panel16(bodyman, QStringLiteral("Panel16"))
    , Panel17(bodyman, QStringLiteral("Panel17"))
    , Panel18(bodyman, QStringLiteral("Panel18"))
    , Panel52(bodyman, QStringLiteral("Panel52"))
    , Panel74(bodyman, QStringLiteral("Panel74"))
    , m_form(form)
    , m_members(members)
    , m_arrange(arrange)
{
    bodyman.setBounds(4, 8, BodyScreenWidth, BodyScreenHeight);
    // The screen's title, read by the window's list of screens; the list fills the panel.
    bodyman.setCaptionApart(QStringLiteral("Body Management"));
    // Runs before bindHandlers so that no handler is attached while captions, bounds and modes are
    // being set.
    placeControls();
    bindHandlers();
}

// Slots count from 1: slot 1 gives Label914, slot 6 gives Label919, and 0 or 7 gives nullptr,
// which a caller with an unchecked number has to test for. The order must match scanValue, since a
// slot's caption and value are looked up separately.
ui::Label* BodyRegisterScreen::scanLine(int slot)
{
    ui::Label* lines[] = {&Label914, &Label915, &Label916, &Label917, &Label918, &Label919};
    return slot >= 1 && slot <= 6 ? lines[slot - 1] : nullptr;
}

ui::Label* BodyRegisterScreen::scanValue(int slot)
{
    ui::Label* values[] = {&Label924, &Label925, &Label926, &Label927, &Label928, &Label929};
    return slot >= 1 && slot <= 6 ? values[slot - 1] : nullptr;
}

void BodyRegisterScreen::placeControls()
{
    RadioButton1.setCaption(QStringLiteral("In Mortuary"));
    RadioButton1.setBounds(8, 8, 110, BodyRow);
    RadioButton2.setCaption(QStringLiteral("Not In Mortuary"));
    RadioButton2.setBounds(124, 8, 130, BodyRow);
    bodyLabel(BranchCaption, QStringLiteral("Select Branch :"), 280, 8);
    // Starts 4 pixels after the caption, whose width is known once bodyLabel has measured it, so
    // the caption must be placed first. The count after "Bodies :" is placed the same way.
    ComboBox40.setBounds(280 + BranchCaption.width() + 4, 8, 150, BodyRow);
    bodyLabel(CountCaption, QStringLiteral("Bodies :"), 620, 8);
    Label1078.setBounds(620 + CountCaption.width() + 4, 11, 60, BodyRow - 3);

    BG1.setBounds(8, 38, BodyScreenWidth - 16, BodyButtonTop - 8 - 38);
    BG1.setColCount(bodycol::Count);
    // No column is fixed; row 0 holds the headings written below, which leaves rows 1 to 14 for
    // bodies until a fill changes the count.
    BG1.setFixedCols(0);
    BG1.setRowCount(15);
    BG1.setDefaultRowHeight(20);
    for (int col = 0; col < bodycol::Count; ++col) {
        BG1.setColWidth(col, Widths[col]);
        BG1.setCell(col, 0, QString::fromLatin1(BodyHeadings[col]));
    }

    // Buttons are 90 wide and stand 96 apart, leaving gaps of 6; "Close" is set from the right
    // edge, with 8 pixels to spare.
    bodyButton(Something, "Check Data", 8, BodyButtonTop);
    bodyButton(Button157, "Search", 104, BodyButtonTop);
    bodyButton(newBod, "New Body", 200, BodyButtonTop);
    bodyButton(Button379, "Transfer", 296, BodyButtonTop);
    bodyButton(BodPrint, "Print", 392, BodyButtonTop);
    bodyButton(Button90, "Close", BodyScreenWidth - 98, BodyButtonTop);

    // Details. The three overlays are no larger than the enlarged layouts'
    // places for them allow (their corner near the screen's lower right).
    constexpr int DetailsWidth = 400, DetailsHeight = 280;
    bodyOverlay(Panel14, DetailsHeading, "Mortuary Information", DetailsWidth, DetailsHeight);
    const char* detailCaptions[] = {"Tag :", "Name :", "ID No :", "Branch :"};
    ui::Label* detailValues[] = {&Label910, &Label921, &Label922, &Label923};
    for (int i = 0; i < 4; ++i) {
        bodyLabel(DetailsCaptions[i], QString::fromUtf8(detailCaptions[i]), 12, 30 + i * BodyRow);
        detailValues[i]->setBounds(80, 33 + i * BodyRow, 160, BodyRow - 3);
    }
    // The values end at 80 + 160 = 240, so the warning starts at 244 and, being 150 wide, ends at
    // 394 inside the 400 pixel panel. The correction panel uses the same places.
    bodyWarning(Label930, Label931, Label932, 244, 30);
    Label920.setBounds(12, 33 + 4 * BodyRow + 4, DetailsWidth - 24, BodyRow - 3);
    Label920.setBold(true);
    // The six scans in two columns of three.
    for (int slot = 1; slot <= 6; ++slot) {
        // Slots 1 to 3 go down the left column and 4 to 6 down the right: slot 4 gives (4 - 1) % 3
        // = 0, the top row again, at left 200. Its value then ends at 200 + 68 + 112 = 380.
        const int left = slot <= 3 ? 12 : 200, top = 30 + 5 * BodyRow + 8 + ((slot - 1) % 3) * BodyRow;
        bodyLabel(*scanLine(slot), QStringLiteral("Scan %1 :").arg(slot), left, top);
        scanValue(slot)->setBounds(left + 68, top + 3, 112, BodyRow - 3);
    }
    bodyButton(ChBod, "Take Out", 12, DetailsHeight - BodyButtonHeight - 10);
    bodyButton(ClBodDet, "Close", DetailsWidth - 98, DetailsHeight - BodyButtonHeight - 10);

    // Correction.
    bodyOverlay(Panel15, CorrectionHeading, "Body Details", 400, 210);
    bodyLabel(CorrectionCaptions[0], QStringLiteral("Tag :"), 12, 30);
    Label937.setBounds(80, 33, 160, BodyRow - 3);
    int top = 30 + BodyRow + 2;
    const char* correctionCaptions[] = {"Name :", "ID No :", "Auth Nr", "Task ID"};
    ui::Edit* correctionBoxes[] = {&Edit173, &Edit174, &Edit815, &Edit142};
    // correctionCaptions holds the texts and the member CorrectionCaptions the labels; the label
    // index is one ahead because label 0 is already used for "Tag :".
    for (int i = 0; i < 4; ++i) {
        bodyLabel(CorrectionCaptions[i + 1], QString::fromUtf8(correctionCaptions[i]), 12, top);
        correctionBoxes[i]->setBounds(80, top, 160, BodyRow);
        top += BodyRow + 4;
    }
    bodyWarning(Label938, Label939, Label940, 244, 30);
    bodyButton(OkName, "OK", 12, 210 - BodyButtonHeight - 10);
    bodyButton(CloseName, "Close", 400 - 98, 210 - BodyButtonHeight - 10);

    // New body.
    bodyOverlay(Panel16, NewBodyHeading, "New Body", 380, 240);
    top = 30;
    const char* newCaptions[] = {"Tag :", "Name :", "ID No :", "Branch :", "Date In :"};
    // Held as ui::Control pointers because the five boxes are of three different types. Their
    // order must follow newCaptions, or a box ends up beside another's caption.
    ui::Control* newBoxes[] = {&Edit177, &Edit175, &Edit176, &ComboBox31, &BD1};
    for (int i = 0; i < 5; ++i) {
        bodyLabel(NewBodyCaptions[i], QString::fromUtf8(newCaptions[i]), 12, top);
        newBoxes[i]->setBounds(90, top, 200, BodyRow);
        top += BodyRow + 4;
    }
    BD1.setMode(ui::DateTimePicker::Mode::DateTime);
    Label947.setFontColour(ui::colour::Red);
    Label947.setBounds(12, top + 3, 356, BodyRow - 3);
    Label947.hide();
    bodyButton(OKNewBod, "OK", 12, 240 - BodyButtonHeight - 10);
    bodyButton(CanNewBod, "Cancel", 380 - 98, 240 - BodyButtonHeight - 10);

    // Membership.
    bodyOverlay(Panel17, MembershipHeading, "Membership", 380, 200);
    bodyLabel(MembershipLines[0], QStringLiteral("This body has no policy assigned to it."), 12, 30);
    bodyLabel(MembershipLines[1], QStringLiteral("You may now assign a policy to this body :"), 12, 30 + BodyRow);
    Label951.setBounds(12, 33 + 2 * BodyRow + 4, 200, BodyRow - 3);
    Edit178.setBounds(12, 30 + 3 * BodyRow + 8, 160, BodyRow);
    Label952.setCaption(QStringLiteral("Policy number does not exist !"));
    Label952.setFontColour(ui::colour::Red);
    Label952.setBounds(12, 33 + 4 * BodyRow + 12, 300, BodyRow - 3);
    Label952.hide();
    bodyButton(OkBodpol, "Ok", 12, 200 - BodyButtonHeight - 10);
    bodyButton(canBodpol, "Cancel", 380 - 98, 200 - BodyButtonHeight - 10);

    // Change of branch.
    bodyOverlay(Panel18, BranchMoveHeading, "Body Transfer", 360, 150);
    Label954.setBounds(12, 33, 200, BodyRow - 3);
    bodyLabel(BranchMoveCaption, QStringLiteral("Transfer body to branch :"), 12, 30 + BodyRow + 4);
    ComboBox32.setBounds(12 + BranchMoveCaption.width() + 4, 30 + BodyRow + 4, 150, BodyRow);
    bodyButton(OkTranBod, "OK", 12, 150 - BodyButtonHeight - 10);
    bodyButton(CloseTranBod, "Close", 360 - 98, 150 - BodyButtonHeight - 10);

    // Transfer to a new tag.
    bodyOverlay(Panel52, TransferHeading, "Body Transfer", 440, 200);
    // The body that left on the left, under "To Branch" the body as the receiving mortuary registered it.
    constexpr int FirstRow = 30 + BodyRow + 4, SecondRow = FirstRow + BodyRow + 6;
    bodyLabel(TransferCaptions[0], QStringLiteral("Branch :"), 12, FirstRow);
    ComboBox159.setBounds(80, FirstRow, 130, BodyRow);
    bodyLabel(TransferCaptions[1], QStringLiteral("Body Nr"), 12, SecondRow);
    ComboBox160.setBounds(80, SecondRow, 130, BodyRow);
    bodyLabel(TransferCaptions[2], QStringLiteral("To Branch"), 230, 30);
    TransferCaptions[2].setBold(true);
    bodyLabel(TransferCaptions[3], QStringLiteral("Branch"), 230, FirstRow);
    ComboBox161.setBounds(298, FirstRow, 130, BodyRow);
    bodyLabel(TransferCaptions[4], QStringLiteral("Body Nr :"), 230, SecondRow);
    ComboBox162.setBounds(298, SecondRow, 130, BodyRow);
    bodyButton(Button381, "Transfer", 12, 200 - BodyButtonHeight - 10);
    bodyButton(Button380, "Close", 440 - 98, 200 - BodyButtonHeight - 10);

    // Search.
    constexpr int SearchWidth = 390, SearchHeight = 330;
    bodyOverlay(Panel74, SearchHeading, "Body Search", SearchWidth, SearchHeight);
    const char* searchCaptions[] = {"Body Tag :", "Surname :", "Id Nr :"};
    ui::Edit* searchBoxes[] = {&Edit331, &Edit332, &Edit333};
    top = 30;
    for (int i = 0; i < 3; ++i) {
        bodyLabel(SearchCaptions[i], QString::fromUtf8(searchCaptions[i]), 12, top);
        searchBoxes[i]->setBounds(86, top, 104, BodyRow);
        top += BodyRow + 4;
    }
    // After the loop top stands just below the third box, so the button takes the fourth row; "Not
    // Found !" and the two further matches follow in the rows beneath it.
    bodyButton(Button158, "Search", 90, top);
    const char* resultCaptions[] = {"Name :",   "Id Nr :",  "Bodytag :", "Branch :", "Receipt :", "Member :",
                                    "Scan 1 :", "Scan 2 :", "Scan 3 :",  "Scan 4 :", "Scan 5 :"};
    // Follows resultCaptions entry by entry; the loop runs to a literal 11, so a further result
    // means extending both arrays, ResultCaptions and that number.
    ui::Label* results[] = {&Label1481, &Label1482, &Label1483, &Label1484, &Label1485, &Label1486,
                            &Label1487, &Label1488, &Label1489, &Label1490, &Label1491};
    top = 30;
    for (int i = 0; i < 11; ++i) {
        bodyLabel(ResultCaptions[i], QString::fromUtf8(resultCaptions[i]), 200, top, 70);
        results[i]->setBounds(274, top + 3, SearchWidth - 274 - 8, BodyRow - 3);
        top += BodyRow;
    }
    Label1492.setCaption(QStringLiteral("Not Found !"));
    Label1492.setFontColour(ui::colour::Red);
    Label1492.setBounds(12, 30 + 4 * (BodyRow + 4) + 8, 180, BodyRow - 3);
    Label1492.hide();
    for (ui::Label* other : {&Label1665, &Label1666}) {
        other->setBounds(12, 30 + (other == &Label1665 ? 5 : 6) * (BodyRow + 4) + 8, 180, BodyRow - 3);
        other->hide();
    }
    bodyButton(Button159, "Close", SearchWidth - 98, SearchHeight - BodyButtonHeight - 10);
}

// The handlers capture this, so the screen must stay at the same address as long as its controls
// can raise events.
void BodyRegisterScreen::bindHandlers()
{
    RadioButton1.onClick = [this] { RadioButton1Click(); };
    RadioButton2.onClick = [this] { RadioButton2Click(); };
    ComboBox40.onChange = [this] { combobox40Change(); };
    BG1.onSelectCell = [this](int col, int row, bool& canSelect) { BG1SelectCell(col, row, canSelect); };
    Something.onClick = [this] { SomethingClick(); };
    Button157.onClick = [this] { Button157Click(); };
    Button158.onClick = [this] { Button158Click(); };
    Button159.onClick = [this] { Button159Click(); };
    Button90.onClick = [this] { Button90Click(); };
    newBod.onClick = [this] { newBodClick(); };
    OKNewBod.onClick = [this] { OKNewBodClick(); };
    CanNewBod.onClick = [this] { CanNewBodClick(); };
    OkName.onClick = [this] { OkNameClick(); };
    CloseName.onClick = [this] { CloseNameClick(); };
    OkBodpol.onClick = [this] { OkBodpolClick(); };
    canBodpol.onClick = [this] { canBodpolClick(); };
    OkTranBod.onClick = [this] { OkTranBodClick(); };
    CloseTranBod.onClick = [this] { CloseTranBodClick(); };
    Button379.onClick = [this] { Button379Click(); };
    ComboBox159.onChange = [this] { ComboBox159Change(); };
    ComboBox161.onChange = [this] { ComboBox161Change(); };
    Button381.onClick = [this] { Button381Click(); };
    Button380.onClick = [this] { Button380Click(); };
    ChBod.onClick = [this] { ChBodClick(); };
    ClBodDet.onClick = [this] { ClBodDetClick(); };
    BodPrint.onClick = [this] { BodPrintClick(); };
}

void BodyRegisterScreen::BitBtn16Click()
{
    shell::LoginState& login = m_form.login;
    ui::Desktop& desktop = m_form.desktop();
    login.Nowlogged = 0;
    // Without right 54 nothing is shown or read from the body list, yet the branch lists below are
    // still filled.
    if (shell::SecurePosition(login.SecureString, 54)) {
        bodyman.show();
        BG1.setColCount(bodycol::Count);
        BG1.setColWidth(bodycol::MemberState, -1);
        BG1.setColWidth(bodycol::FuneralLink, -1);
        BG1.setColWidth(bodycol::Id, -1);
        // Button90Click hides bodyman alone, so a panel left open at closing could otherwise come
        // back with the next opening.
        for (ui::Control* c : std::initializer_list<ui::Control*>{&Label1492, &Panel52, &Panel14, &Panel74})
            c->hide();
        for (int col = 0; col < bodycol::Count; ++col)
            BG1.setCell(col, 0, QString::fromLatin1(BodyHeadings[col]));
        // The choice from code runs the button's own list; the opening's own list is the one shown.
        bodyman.bringToFront();
        // Selecting the button would have RadioButton1Click read a list by the filter's text just
        // before the opening's own fill. The flag is dropped before processMessages, so that a
        // real click handled there does fill the list.
        m_opening = true;
        RadioButton1.setChecked(true);
        RadioButton2.setChecked(false);
        m_opening = false;
        desktop.processMessages();
        const bool everyBranch =
            login.UserBranch == QLatin1String("Head Office") || login.UserBranch == QLatin1String("Finance");
        // An empty branch in the scope means no branch filter, which is how "Head Office" and
        // "Finance" get the bodies of all branches.
        fillList({true, everyBranch ? QString() : login.UserBranch, true});
    }
    fillBranchLists();
    desktop.processMessages();
}

void BodyRegisterScreen::fillBranchLists()
{
    // ComboBox40 stands for all five lists, since they are filled together. Once it holds two
    // names the database is not asked again, so a branch added later does not appear while this
    // screen object lives; with fewer than two, each opening asks again.
    if (ComboBox40.count() >= 2)
        return;
    const QStringList branches = app::FuneralBranchNames(m_form.db());
    for (ui::ComboBox* list : {&ComboBox40, &ComboBox159, &ComboBox161, &ComboBox32, &ComboBox31})
        list->setItems(branches);
}

void BodyRegisterScreen::RadioButton1Click()
{
    m_form.login.Nowlogged = 0;
    Panel14.hide();
    Panel15.hide();
    // The two buttons clear each other from code. Should that raise a click on the button being
    // cleared, this return keeps it from reading a list for a choice just undone.
    if (!RadioButton1.checked())
        return;
    RadioButton2.setChecked(false);
    if (!m_opening)
        refillChosenList(true);
}

void BodyRegisterScreen::RadioButton2Click()
{
    m_form.login.Nowlogged = 0;
    Panel14.hide();
    if (!RadioButton2.checked())
        return;
    RadioButton1.setChecked(false);
    refillChosenList(false);
}

void BodyRegisterScreen::combobox40Change()
{
    m_form.login.Nowlogged = 0;
    if (RadioButton1.checked())
        refillChosenList(true);
    else if (RadioButton2.checked())
        refillChosenList(false);
}

void BodyRegisterScreen::refillChosenList(bool inMortuary)
{
    // The last value, false, marks this as an ordinary list, so a refill shows the dependant
    // letter and the Rec marks that the opening list leaves out.
    fillList({inMortuary, ComboBox40.text(), false});
}

void BodyRegisterScreen::Button157Click()
{
    m_form.login.Nowlogged = 0;
    // Emptied before the panel is shown, because Button159Click merely hides it and leaves the
    // previous search in its boxes and results.
    for (ui::Edit* e : {&Edit331, &Edit332, &Edit333})
        e->setText(QString());
    for (ui::Label* l : {&Label1481, &Label1482, &Label1483, &Label1484, &Label1485, &Label1486, &Label1487,
                         &Label1488, &Label1489, &Label1490, &Label1491})
        l->setCaption(QString());
    Label1665.hide();
    Label1666.hide();
    Panel74.show();
    Panel74.bringToFront();
}

void BodyRegisterScreen::Button159Click()
{
    m_form.login.Nowlogged = 0;
    Panel74.hide();
}

void BodyRegisterScreen::Button90Click()
{
    m_form.login.Nowlogged = 0;
    // Hides without destroying: the rows, the filter and the selected button remain until
    // BitBtn16Click sets "In Mortuary" and fills the list afresh.
    bodyman.hide();
}

} // namespace tombstones
