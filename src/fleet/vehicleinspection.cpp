// The driver vehicle inspection screen `vehinsp`: the checklist made from
// its table, the answers and the defect reports they raise in `vehhist`,
// the save with its licence check, and the inspection report file.

#include "shell/loginstate.h"
#include "data/data.h"
#include "fleet/vehicleinspectionscreen.h"
#include "fleet/vehiclerow.h"
#include "receipts/paymentimport.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/layout.h"
#include "ui/screenparts.h"

#include <map>

namespace fleet {

namespace {

namespace L = ui::layout;

// Runs the vehicle inspection: yes and no boxes are generated from the checklist table, the
// answers are saved as one `vehinsp` row, and a "no" opens a defect report that goes to `vehhist`.
// The constructor lays out first, because the handlers attach to the boxes made there. A vehicle
// and a driver must be picked before a "no" is accepted on an open inspection. The fault text in
// the hidden Label1434 ties the defect panel to its item. Saving also files a registration fault
// when the licence date was altered, and a separate panel writes saved inspections to a report
// file.
constexpr int ScreenWidth = 787, ScreenHeight = 495;
/** The inspection over the whole screen; its tabs' room below the tab bar. */
constexpr int PagesLeft = 6, PagesTop = 38, PagesWidth = 775, PagesHeight = 451;
// Comes to 767 by 417. The contents of the tabs are placed by these two figures.
constexpr int SheetWidth = PagesWidth - 8, SheetHeight = PagesHeight - 34;
// Leaves room for the Cancel button at the foot. With the area starting at 4, it ends 6 above the
// button, which itself ends 6 above the sheet's edge.
constexpr int AreaHeight = SheetHeight - 6 - L::ButtonHeight - 6 - 4;

// One item a row: the "Y" box with its caption, the "N" box and its "N".
constexpr int ItemPitch = 18, BoxHeight = 17, GroupTitle = 18, HeadingsRow = 16;
constexpr int GroupLeft = 6, GroupRight = 4, GroupFoot = 4, FramePad = 4, BlockGap = 6;
constexpr int NoBoxWidth = 16, NoLabelGap = 2, NoLabelWidth = 12, YesNoGap = 4;
// What a group needs beside its "Y" box: 6 + 4 + 16 + 2 + 12 + 4 = 44.
constexpr int GroupExtras = GroupLeft + YesNoGap + NoBoxWidth + NoLabelGap + NoLabelWidth + GroupRight;
/** The "Engine" group's two fields and the "WindScreen" group's date, under their items. */
constexpr int FieldPitch = 24, FieldCaptionWidth = 60;

/**
 * Where each group stands: its tab, the column of the tab, its frame (none:
 * a group of its own) and the frame's column. Blocks of one column stack
 * downwards in this order.
 */
struct GroupPlace
{
    int tab, column;
    const char* frame;
    int frameColumn;
    const char* group;
};
// Within a tab, a column's entries must stand together, because a change of column number starts a
// new column further right, even if that number was used before. A frame's groups must also stand
// together. The group texts have to match the checklist's exactly, as items are found by comparing
// them.
constexpr GroupPlace GroupPlaces[] = {
    {1, 0, nullptr, 0, "Engine"},
    {1, 0, nullptr, 0, "WindScreen"},
    {1, 1, "Lights", 0, "Front Lights"},
    {1, 1, "Lights", 0, "Back Lights"},
    {1, 2, nullptr, 0, "Bonnet"},
    {1, 2, "Bumpers", 0, "Front Bumper"},
    {1, 2, "Bumpers", 0, "Back Bumper"},
    {2, 0, "Panels", 0, "Right Front Panel"},
    {2, 0, "Panels", 1, "Left Front Panel"},
    {2, 0, "Panels", 0, "Right Back Panel"},
    {2, 0, "Panels", 1, "Left Back Panel"},
    {2, 1, "Front Doors", 0, "Left Front Door"},
    {2, 1, "Front Doors", 1, "Right Front Door"},
    {3, 0, "Back Doors", 0, "Right Back Door"},
    {3, 0, "Back Doors", 0, "Left Back Door"},
    {3, 1, nullptr, 0, "Back Hatch"},
    {3, 1, nullptr, 0, "Exterior"},
    {3, 2, nullptr, 0, "Tyres"},
    {3, 2, nullptr, 0, "Cab"},
    {3, 2, nullptr, 0, "Canopy"},
};

// Each match adds 1. A name that the checklist does not have gives 0, and its group would be drawn
// with a title and no items.
int itemsOf(const char* group)
{
    int n = 0;
    for (const InspectionItem& item : InspectionChecklist())
        n += qstrcmp(item.group, group) == 0;
    return n;
}

/** One group's height: its title, tab 1's headings, its items and what stands under them. */
int groupHeight(const GroupPlace& g)
{
    // Four items on tab 1 give 18 + 16 + 4 * 18 + 4 = 110; on another tab, without the headings,
    // 94.
    int h = GroupTitle + (g.tab == 1 ? HeadingsRow : 0) + itemsOf(g.group) * ItemPitch + GroupFoot;
    // These additions must agree with the fields placed at the end of layOutChecklist: two field
    // rows for "Engine", 48 in all, and a caption line with a date row for "WindScreen", 42 in
    // all.
    if (qstrcmp(g.group, "Engine") == 0)
        h += 2 * FieldPitch;
    if (qstrcmp(g.group, "WindScreen") == 0)
        h += ItemPitch + FieldPitch;
    return h;
}

/** The width of a tab's groups: its longest caption's "Y" box and the "N" box beside it. */
int groupWidth(int tab)
{
    int widest = 0;
    for (const InspectionItem& item : InspectionChecklist())
        if (item.tab == tab)
            widest = std::max(widest, L::textWidth(QString::fromUtf8(item.caption)) + 18);
    // One width serves the whole tab, so its "N" boxes line up. A longest caption of 120 gives
    // 138, and the group becomes 182 wide.
    return widest + GroupExtras;
}

QString flag(bool yes) { return yes ? QStringLiteral("1") : QStringLiteral("0"); }

} // namespace

VehicleInspectionScreen::VehicleInspectionScreen(shell::TForm1& form)
    : vehinsp(form, QStringLiteral("vehinsp"))
    , m_form(form)
{
    // Must precede the loop below: it creates the check boxes that receive their handlers there.
    layOut();

    Button124.onClick = [this] { Button124Click(); };
    Button123.onClick = [this] { Button123Click(); };
    Button125.onClick = [this] { Button125Click(); };
    Button126.onClick = [this] { Button126Click(); };
    Button130.onClick = [this] { Button130Click(); };
    Button131.onClick = [this] { Button131Click(); };
    Button132.onClick = [this] { Button132Click(); };
    Button127.onClick = [this] { Button127Click(); };
    Button135.onClick = [this] { Button135Click(); };
    Button134.onClick = [this] { Button134Click(); };
    Button129.onClick = [this] { Button129Click(); };
    Button128.onClick = [this] { Button128Click(); };
    ComboBox60.onChange = [this] { combobox60Change(); };
    ComboBox61.onChange = [this] { combobox61Change(); };
    ComboBox60.onExit = [this] { combobox60Exit(); };
    PageControl3.onChange = [this] { PageControl3Change(); };
    // Item positions count from 1. The lambdas copy p, so each box keeps reporting its own
    // position after the loop has ended.
    for (int p = 1; p <= InspectionItemCount; ++p) {
        yesBox(p).onClick = [this, p] { CheckBox85Click(p); };
        noBox(p).onClick = [this, p] { CheckBox110Click(p); };
    }
    // Gives the unanswered items their colour before the first showing.
    markAnswers();
}

void VehicleInspectionScreen::layOut()
{
    vehinsp.setCaptionApart(QStringLiteral("Vehicle Inspection"));
    L::heading(VehInspTitle, QStringLiteral("Vehicle Inspection"), ScreenWidth);
    Button124.setCaption(QStringLiteral("New"));
    Button125.setCaption(QStringLiteral("Reports"));
    L::buttonRow({&Button124, &Button125}, 16, 48, 90);
    L::closeAtFoot(Button123, ScreenWidth, ScreenHeight);

    Panel68.setCaptionApart(QStringLiteral("New Vehicle Inspection"));
    Panel68.setBounds(0, 0, ScreenWidth, ScreenHeight);
    L::heading(Panel68Title, QStringLiteral("New Vehicle Inspection"), 400);
    Panel68Title.setTop(8);
    // Never shown: what the save and the defect report's "Cancel" compare with.
    dt28.setBounds(420, 10, 110, L::RowHeight);
    dt28.hide();
    Label1434.setBounds(540, 12, 230, BoxHeight);
    Label1434.hide();
    PageControl3.setBounds(PagesLeft, PagesTop, PagesWidth, PagesHeight);
    InspTab1.setCaption(QStringLiteral("Engine, Lighs, Bonnet, Windscreen, Bumpers"));
    InspTab2.setCaption(QStringLiteral("Panels. Front Doors"));
    InspTab3.setCaption(QStringLiteral("Back Doors, Back Hatch, Windscreen, Exterior, Tyres"));
    InspTab4.setCaption(QStringLiteral("Reports"));
    // The reports tab comes last in the row but is opened first, since the vehicle and the driver
    // are chosen there.
    PageControl3.setActivePage(&InspTab4);
    const std::pair<ui::Button*, ui::ScrollBox*> tabs[] = {
        {&Button130, &InspItems1}, {&Button131, &InspItems2}, {&Button126, &InspItems3}};
    // The three checklist tabs carry only a Cancel; saving is done from the reports tab, whose own
    // Cancel stands beside its Save.
    for (auto [cancel, area] : tabs) {
        area->setBounds(4, 4, SheetWidth - 8, AreaHeight);
        cancel->setCaption(QStringLiteral("Cancel"));
        cancel->setBounds(SheetWidth - 8 - 90, SheetHeight - 6 - L::ButtonHeight, 90, L::ButtonHeight);
    }
    layOutChecklist();
    layOutReportsTab();
    layOutPanels();
    // The panels stay hidden until their buttons, or a "no" answer, bring them up.
    for (ui::Panel* box : {&Panel68, &Panel69, &Panel70})
        box->hide();
}

// Goes tab by tab through GroupPlaces, stacking groups into columns and framed groups inside their
// frame, then fills each group with its items. Controls created here are owned by m_owned; the
// pointers in frames, m_yes and m_no only refer to them and hold good as long as m_owned keeps
// them.
void VehicleInspectionScreen::layOutChecklist()
{
    // Keyed by the frame's name across all three tabs, so a name used on two tabs would put both
    // sets of groups into the frame made first.
    std::map<QString, ui::GroupBox*> frames;
    std::map<QString, std::pair<int, int>> frameFill; // frame: the bottom of each of its two columns
    ui::ScrollBox* areas[] = {&InspItems1, &InspItems2, &InspItems3};
    // Both counters run on over the tabs, which keeps the generated control names distinct.
    int frameCount = 0, groupCount = 0;

    for (int tab = 1; tab <= 3; ++tab) {
        const int width = groupWidth(tab);
        ui::ScrollBox& area = *areas[tab - 1];
        int columnLeft = 4, column = 0, columnTop = 4, columnWidth = 0;
        std::vector<ui::GroupBox*> framesOfColumn;
        for (const GroupPlace& g : GroupPlaces) {
            if (g.tab != tab)
                continue;
            // The next column starts beside the widest block of the one just left: with a width of
            // 182 the second column begins at 4 + 182 + 6 = 192. Its top goes back to 4.
            if (g.column != column) {
                columnLeft += columnWidth + BlockGap;
                column = g.column;
                columnTop = 4;
                columnWidth = 0;
            }
            // The group's parent: the area itself, or its frame (made when first named).
            ui::Control* parent = &area;
            int left = columnLeft, top = columnTop;
            if (g.frame) {
                const QString frameName = QString::fromUtf8(g.frame);
                // The map gives a null pointer the first time a frame is named, which is the sign
                // to create it. The reference writes the new pointer back, so the frame's later
                // groups find it.
                ui::GroupBox*& frame = frames[frameName];
                auto& fill = frameFill[frameName];
                if (!frame) {
                    auto box = std::make_unique<ui::GroupBox>(area, QStringLiteral("InspFrame%1").arg(++frameCount));
                    frame = box.get();
                    m_owned.push_back(std::move(box));
                    frame->setCaption(frameName);
                    // Only a starting size; the frame grows as each of its groups is added.
                    frame->setBounds(columnLeft, columnTop, FramePad + width + FramePad, GroupTitle + FramePad);
                    fill = {GroupTitle, GroupTitle};
                }
                parent = frame;
                // With groups 182 wide, frame column 0 starts at 4 and column 1 at 4 + 186 = 190.
                left = FramePad + g.frameColumn * (width + FramePad);
                // Each frame column keeps its own bottom, so "Right Front Panel" and "Left Front
                // Panel" both start at 18 and stand side by side.
                int& bottom = g.frameColumn == 0 ? fill.first : fill.second;
                top = bottom;
                bottom += groupHeight(g) + FramePad;
                // Widens the frame to hold this group and takes the height from the longer of its
                // two columns, so a short column does not cut off the other.
                frame->setBounds(frame->left(), frame->top(),
                                 std::max(frame->width(), left + width + FramePad),
                                 std::max(fill.first, fill.second) + FramePad / 2);
                columnWidth = std::max(columnWidth, frame->width());
                // Recomputed from the frame's present foot after each group, so the block that
                // follows clears the finished frame. That holds only while nothing else is placed
                // between the groups of one frame.
                columnTop = frame->top() + frame->height() + BlockGap;
            }

            ui::GroupBox* group = nullptr;
            // These two groups are members that already exist, because they carry fields which
            // other methods read. The parent found above is not applied to them, so their entries
            // in GroupPlaces must stay without a frame.
            if (qstrcmp(g.group, "Engine") == 0)
                group = &InspEngine;
            else if (qstrcmp(g.group, "WindScreen") == 0)
                group = &InspWindScreen;
            else {
                auto box = std::make_unique<ui::GroupBox>(*parent, QStringLiteral("InspGroup%1").arg(++groupCount));
                group = box.get();
                m_owned.push_back(std::move(box));
            }
            group->setCaption(QString::fromUtf8(g.group));
            group->setBounds(left, top, width, groupHeight(g));
            // A framed group has already moved the column on through its frame; doing it again
            // here would leave a gap.
            if (!g.frame) {
                columnWidth = std::max(columnWidth, width);
                columnTop += group->height() + BlockGap;
            }

            // Its items, in the checklist's order; tab 1's groups head their two columns.
            const int noLeft = width - GroupRight - NoLabelWidth - NoLabelGap - NoBoxWidth;
            int y = GroupTitle;
            // Labels belong to the group being filled and go to m_owned, since nothing refers to
            // them afterwards.
            const auto label = [&](const QString& text, int x, int top, int w, int h = BoxHeight) {
                auto l = std::make_unique<ui::Label>(*group, QString());
                l->setCaption(text);
                l->setBounds(x, top, w, h);
                m_owned.push_back(std::move(l));
            };
            // The headings take the HeadingsRow that groupHeight adds for tab 1 only; both tests
            // must name the same tab.
            if (tab == 1) {
                label(QStringLiteral("Y"), GroupLeft, y, 14, HeadingsRow);
                label(QStringLiteral("N"), noLeft, y, 14, HeadingsRow);
                y += HeadingsRow;
            }
            for (const InspectionItem& item : InspectionChecklist()) {
                if (qstrcmp(item.group, g.group) != 0)
                    continue;
                auto yes = std::make_unique<ui::CheckBox>(*group, QStringLiteral("VehInspY%1").arg(item.position));
                yes->setCaption(QString::fromUtf8(item.caption));
                // The "Y" box with its caption ends 4 before the "N" box, so a long caption does
                // not run beneath it.
                yes->setBounds(GroupLeft, y, noLeft - YesNoGap - GroupLeft, BoxHeight);
                auto no = std::make_unique<ui::CheckBox>(*group, QStringLiteral("VehInspN%1").arg(item.position));
                no->setBounds(noLeft, y, NoBoxWidth, BoxHeight);
                // Turns the position, counted from 1, into an array index. Each position up to
                // InspectionItemCount needs exactly one item in a placed group, because other
                // methods walk the whole range. The pointers are taken before the boxes are moved
                // into m_owned, which leaves yes and no empty.
                m_yes[item.position - 1] = yes.get();
                m_no[item.position - 1] = no.get();
                m_owned.push_back(std::move(yes));
                m_owned.push_back(std::move(no));
                label(QStringLiteral("N"), noLeft + NoBoxWidth + NoLabelGap, y, NoLabelWidth);
                y += ItemPitch;
            }
            // Here y stands just below the last item, so these fields fill the extra height that
            // groupHeight reserved for the two groups.
            if (group == &InspEngine) {
                ResultCaption.setCaption(QStringLiteral("Result :"));
                RemarksCaption.setCaption(QStringLiteral("Remarks :"));
                const int boxLeft = GroupLeft + FieldCaptionWidth + 4, boxWidth = width - boxLeft - GroupRight;
                ResultCaption.setBounds(GroupLeft, y + 3, FieldCaptionWidth, BoxHeight);
                Edit320.setBounds(boxLeft, y + 1, boxWidth, L::RowHeight);
                RemarksCaption.setBounds(GroupLeft, y + FieldPitch + 3, FieldCaptionWidth, BoxHeight);
                Edit321.setBounds(boxLeft, y + FieldPitch + 1, boxWidth, L::RowHeight);
            } else if (group == &InspWindScreen) {
                LicenceCaption.setCaption(QStringLiteral("License Expire Date"));
                LicenceCaption.setBounds(GroupLeft, y + 2, width - GroupLeft - GroupRight, BoxHeight);
                dt27.setBounds(GroupLeft, y + ItemPitch + 2, 110, L::RowHeight);
            }
        }
    }
}

// The lines under the three choice boxes hang from the foot that the field layout returns, so they
// move along if a field is added.
void VehicleInspectionScreen::layOutReportsTab()
{
    RegCaption.setCaption(QStringLiteral("Vehicle registration :"));
    DriverCaption.setCaption(QStringLiteral("Driver :"));
    IrCaption.setCaption(QStringLiteral("Ir Nr"));
    const int below = L::fields({{&RegCaption, &ComboBox60}, {&DriverCaption, &ComboBox61}, {&IrCaption, &Edit689}},
                                16, 16, 150, 220);
    Label1430.setBounds(420, 18, SheetWidth - 436, L::RowHeight);
    Label1430.setBold(true);
    Label1430.setFontColour(ui::colour::Navy);
    // Both warnings stay hidden until a save finds the inspection incomplete.
    for (ui::Label* warning : {&Label1439, &Label1440}) {
        warning->setBold(true);
        warning->setFontColour(ui::colour::Red);
        warning->hide();
    }
    Label1439.setCaption(QStringLiteral("Some items have not been completed."));
    Label1439.setBounds(420, 46, SheetWidth - 436, L::RowHeight);
    Label1440.setCaption(QStringLiteral("Please check again !"));
    Label1440.setBounds(420, 70, SheetWidth - 436, L::RowHeight);
    NotCompulsory.setCaption(QStringLiteral("This report is not compulsory."));
    NotCompulsory.setBounds(16, below + 10, 360, L::RowHeight);
    NotToComplete.setCaption(QStringLiteral("You do not have to complete this report."));
    NotToComplete.setBounds(16, below + 10 + L::RowHeight, 360, L::RowHeight);
    const int memoTop = below + 14 + 2 * L::RowHeight;
    const int footTop = SheetHeight - 8 - L::ButtonHeight;
    // The memo takes the height left between the lines above and the buttons, which are placed
    // from the sheet's foot.
    RichEdit14.setBounds(16, memoTop, SheetWidth - 32, footTop - 10 - memoTop);
    Button127.setCaption(QStringLiteral("Save"));
    Button132.setCaption(QStringLiteral("Cancel"));
    L::buttonRow({&Button127, &Button132}, SheetWidth - 16 - 2 * 90 - 6, footTop, 90);
}

void VehicleInspectionScreen::layOutPanels()
{
    // The defect report, over the inspection in the middle of the screen.
    constexpr int ReportWidth = 460, ReportHeight = 310;
    Panel70.setCaptionApart(QStringLiteral("Vehicle Report"));
    // Centred by whole-number division: (787 - 460) / 2 = 163 from the left and (495 - 310) / 2 =
    // 92 from the top.
    Panel70.setBounds((ScreenWidth - ReportWidth) / 2, (ScreenHeight - ReportHeight) / 2, ReportWidth, ReportHeight);
    L::heading(Panel70Title, QStringLiteral("Vehicle Report"), ReportWidth);
    MustComplete.setCaption(QStringLiteral("You must complete this vehicle report."));
    MustComplete.setBounds(16, 42, ReportWidth - 32, L::RowHeight);
    SupplyDetails.setCaption(QStringLiteral("Please supply details about vehicle defects."));
    SupplyDetails.setBounds(16, 42 + L::RowHeight, ReportWidth - 32, L::RowHeight);
    RichEdit15.setBounds(16, 92, ReportWidth - 32, 130);
    KmCaption.setCaption(QStringLiteral("Km Reading :"));
    L::fields({{&KmCaption, &Edit322}}, 16, 232, 90, 140);
    Button135.setCaption(QStringLiteral("Save"));
    Button134.setCaption(QStringLiteral("Cancel"));
    // Starts at 460 - 16 - 180 - 6 = 258, which leaves room for two buttons of 90, a gap of 6 and
    // a margin of 16 on the right.
    L::buttonRow({&Button135, &Button134}, ReportWidth - 16 - 2 * 90 - 6, ReportHeight - 12 - L::ButtonHeight, 90);

    // The inspection report's choices.
    constexpr int RunWidth = 400, RunHeight = 210;
    Panel69.setCaptionApart(QStringLiteral("Vehicle Reports"));
    Panel69.setBounds((ScreenWidth - RunWidth) / 2, (ScreenHeight - RunHeight) / 2, RunWidth, RunHeight);
    L::heading(Panel69Title, QStringLiteral("Vehicle Reports"), RunWidth);
    VehicleCaption.setCaption(QStringLiteral("Vehicle :"));
    FromCaption.setCaption(QStringLiteral("From"));
    ToCaption.setCaption(QStringLiteral("To"));
    L::fields({{&VehicleCaption, &ComboBox59}}, 16, 48, 70, 200);
    L::fields({{&FromCaption, &DT92}, {&ToCaption, &dt93}}, 16, 48 + L::RowHeight + L::Gap, 70, 120);
    Button129.setCaption(QStringLiteral("Run"));
    Button128.setCaption(QStringLiteral("Close"));
    L::buttonRow({&Button129, &Button128}, RunWidth - 16 - 2 * 90 - 6, RunHeight - 12 - L::ButtonHeight, 90);
}

// Brings the screen up in its starting state, with the panels closed. An inspection left half done
// is not resumed: the way back to its panel is "New", which empties it.
void VehicleInspectionScreen::InspectVehicle1Click()
{
    m_form.login.Nowlogged = 0;
    vehinsp.show();
    for (ui::Panel* box : {&Panel68, &Panel69, &Panel70})
        box->hide();
    // A defect report left open when the screen was closed disabled them.
    enableNoBoxes(true);
    vehinsp.bringToFront();
    m_form.desktop().processMessages();
}

// Starts an empty inspection. The answers, texts and choices of the one before are cleared here,
// because closing or saving only hides the panel.
void VehicleInspectionScreen::Button124Click()
{
    m_form.login.Nowlogged = 0;
    Panel68.show();
    Panel68.bringToFront();
    // A hidden defect panel and enabled "N" boxes belong together; whichever way the panel goes,
    // the boxes have to be released.
    Panel70.hide();
    enableNoBoxes(true);
    PageControl3.setActivePage(&InspTab4);
    Label1430.setCaption(QStringLiteral("Select vehicle registration first !"));
    Label1439.hide();
    Label1440.hide();
    Edit689.setText(QString());
    Edit320.setText(QString());
    Edit321.setText(QString());
    RichEdit14.clear();
    // The optional items too: one vehicle's answers never reach the next one's row.
    for (int p = 1; p <= InspectionItemCount; ++p) {
        yesBox(p).setChecked(false);
        noBox(p).setChecked(false);
    }
    ComboBox60.setText(QString());
    // With three or more vehicles the list is read once and kept; a shorter one is read again at
    // every new inspection.
    if (ComboBox60.count() < 3) {
        data::Query q(m_form.db(), QStringLiteral("SELECT RegNr FROM vehicle ORDER BY RegNr"));
        q.open();
        QStringList regs;
        for (data::Query& r : q.rows())
            regs << r.field(0).asString();
        ComboBox60.setItems(regs);
    }
    ComboBox61.setText(QString());
    // Kept or read again by the same count as the vehicles. Only users marked as drivers whose
    // `driverex` lies after today are offered, so a date equal to today is already left out.
    if (ComboBox61.count() < 3) {
        data::Query q(m_form.db(),
                      QStringLiteral("SELECT `Name` FROM users WHERE driver = 'Y' AND driverex > :today ORDER BY tranid"));
        q.bind("today", m_form.desktop().clock().now().date());
        q.open();
        QStringList drivers;
        for (data::Query& r : q.rows())
            drivers << r.field(0).asString();
        ComboBox61.setItems(drivers);
    }
    // Has to follow the clearing above, or the captions would keep the colours of the previous
    // answers.
    markAnswers();
    m_form.desktop().processMessages();
}

void VehicleInspectionScreen::Button123Click()
{
    m_form.login.Nowlogged = 0;
    vehinsp.hide();
}

// Hides the inspection without storing its answers. Defect reports already saved from it stay in
// `vehhist`, as each is written when its own panel is saved.
void VehicleInspectionScreen::closeInspection()
{
    m_form.login.Nowlogged = 0;
    Panel68.hide();
}

void VehicleInspectionScreen::Button126Click() { closeInspection(); }
void VehicleInspectionScreen::Button130Click() { closeInspection(); }
void VehicleInspectionScreen::Button131Click() { closeInspection(); }
void VehicleInspectionScreen::Button132Click() { closeInspection(); }

// Colours the "Y" caption for the item as a whole: green for either answer, red for none. The
// optional items are coloured too, though a save does not demand them.
void VehicleInspectionScreen::markAnswers()
{
    for (int p = 1; p <= InspectionItemCount; ++p) {
        const bool answered = yesBox(p).checked() || noBox(p).checked();
        yesBox(p).setFontColour(answered ? ui::colour::Green : ui::colour::Red);
    }
}

// The "N" boxes are locked while the defect panel is open. A second "no" would overwrite the fault
// text in Label1434, and the details typed would be filed under the wrong item.
void VehicleInspectionScreen::enableNoBoxes(bool enabled)
{
    for (ui::CheckBox* no : m_no)
        no->setEnabled(enabled);
}

// Keeps the two answers exclusive. Unticking "Y" does not tick "N"; the item simply becomes
// unanswered again.
void VehicleInspectionScreen::CheckBox85Click(int position)
{
    m_form.login.Nowlogged = 0;
    if (yesBox(position).checked())
        noBox(position).setChecked(false);
    markAnswers();
}

// Files a defect once: the callback gives false when the vehicle already has an unfixed report
// with the same text, and true after inserting one. Test and insert go to DecideUnderVehicleLock
// as one callback, so they must stay together inside it.
bool FileInspectionFault(data::Connection& db, const InspectionFault& fault)
{
    return DecideUnderVehicleLock(db, fault.vehreg, [&] {
        // Only rows with fixed = 'N' count, so a defect that has been marked otherwise can be
        // reported anew.
        data::Query open(db, QStringLiteral("SELECT 1 FROM vehhist WHERE vehreg = :reg AND whatwrong = :what "
                                            "AND fixed = 'N' LIMIT 1"));
        open.bind("reg", fault.vehreg).bind("what", fault.whatwrong).open();
        if (!open.eof())
            return false;
        // The new row is written as unfixed, which is what makes the test above find it next time.
        data::Query ins(db, QStringLiteral(
            "INSERT INTO vehhist (vehreg, kmread, detail, reporter, whatwrong, daterep, driver, fixed) "
            "VALUES (:reg, :km, :detail, :reporter, :what, :daterep, :driver, 'N')"));
        ins.bind("reg", fault.vehreg)
            .bind("km", fault.kmread)
            .bind("detail", fault.detail)
            .bind("reporter", fault.reporter)
            .bind("what", fault.whatwrong)
            .bind("daterep", fault.daterep)
            .bind("driver", fault.driver);
        ins.execSql();
        return true;
    });
}

// The same test as in FileInspectionFault, used to decide whether to ask for details at all. Its
// answer may be out of date by the time the report is saved, so the insert repeats the test.
bool VehicleInspectionScreen::openFault(const QString& faultText)
{
    data::Query q(m_form.db(), QStringLiteral("SELECT 1 FROM vehhist WHERE vehreg = :reg AND whatwrong = :what "
                                              "AND fixed = 'N' LIMIT 1"));
    q.bind("reg", ComboBox60.text()).bind("what", faultText);
    q.open();
    return !q.eof();
}

// A new "no" passes three gates: vehicle and driver must be chosen, the "Y" is taken back, and an
// unfixed report of the same fault ends the matter. Only then is the defect panel opened.
void VehicleInspectionScreen::CheckBox110Click(int position)
{
    m_form.login.Nowlogged = 0;
    ui::CheckBox& no = noBox(position);
    // The box was unticked: there is nothing to report, only the colour to bring up to date.
    if (!no.checked()) {
        markAnswers();
        return;
    }
    // The defect row needs a registration and a driver. Without both, the tick is taken back and
    // the operator is sent to the tab where they are chosen.
    if (Panel68.visible() && (ComboBox60.itemIndex() < 0 || ComboBox61.itemIndex() < 0)) {
        PageControl3.setActivePage(&InspTab4);
        no.setChecked(false);
        return;
    }
    yesBox(position).setChecked(false);
    markAnswers();
    const QString fault = InspectionFaultText(InspectionItemAt(position));
    // Remembers which fault is being reported; the panel's Save stores this text and its Cancel
    // finds the item by it.
    Label1434.setCaption(fault);
    // The defect is already on file, so the "N" stays ticked and no details are asked for.
    if (openFault(fault))
        return;
    RichEdit15.clear();
    Edit322.setText(QString());
    Panel70.show();
    Panel70.bringToFront();
    RichEdit15.setFocus();
    enableNoBoxes(false);
}

// Adds the vehicle, driver, user and time to what the caller supplies, by position in the record.
// The result is not passed on: if the defect is already open, nothing is inserted and the caller
// goes on as usual.
void VehicleInspectionScreen::storeDamageReport(const QString& km, const QString& detail, const QString& faultText)
{
    FileInspectionFault(m_form.db(), {ComboBox60.text(), km, detail, m_form.login.UserName, faultText,
                                      InspectionReportTime(m_form.desktop().clock().now()), ComboBox61.text()});
}

void VehicleInspectionScreen::Button135Click()
{
    m_form.login.Nowlogged = 0;
    // Asks for at least six characters of detail and four of km. The km is judged by length and
    // not by value, so "999" is turned down and "0999" passes. The panel stays open on a refusal.
    if (RichEdit15.text().size() <= 5 || Edit322.text().size() <= 3)
        return;
    storeDamageReport(Edit322.text(), RichEdit15.text(), Label1434.caption());
    Panel70.hide();
    enableNoBoxes(true);
}

// Gives up the report and takes the "N" tick back with it, so that no "no" stands without a defect
// report behind it.
void VehicleInspectionScreen::Button134Click()
{
    m_form.login.Nowlogged = 0;
    // The lookup gives null when the text belongs to no item; no box is changed then, but the
    // panel still closes.
    if (const InspectionItem* item = InspectionItemOfFault(Label1434.caption()))
        noBox(item->position).setChecked(false);
    enableNoBoxes(true);
    Panel70.hide();
}

// Prompts for whichever choice is still open. With neither made, the caption keeps its present
// text.
void VehicleInspectionScreen::combobox60Change()
{
    m_form.login.Nowlogged = 0;
    const bool reg = ComboBox60.itemIndex() >= 0, driver = ComboBox61.itemIndex() >= 0;
    if (reg && driver)
        Label1430.setCaption(QStringLiteral("Now complete the vehicle inspection !"));
    else if (driver)
        Label1430.setCaption(QStringLiteral("Now select the vehicle !"));
    else if (reg)
        Label1430.setCaption(QStringLiteral("Now select the driver !"));
}

void VehicleInspectionScreen::combobox61Change() { combobox60Change(); }

// On leaving the registration box, fetches the vehicle's licence date. If nothing is picked or no
// such vehicle is found, both dates stay as they were.
void VehicleInspectionScreen::combobox60Exit()
{
    m_form.login.Nowlogged = 0;
    if (ComboBox60.itemIndex() < 0)
        return;
    data::Query q(m_form.db(), QStringLiteral("SELECT RegDate FROM vehicle WHERE RegNr = :reg LIMIT 1"));
    q.bind("reg", ComboBox60.text());
    q.open();
    if (q.eof())
        return;
    const QDate licence = q.field(0).asDate();
    // Both pickers get the same date: dt27 can be edited by the driver, while the hidden dt28
    // keeps the stored value, so a difference at saving means the driver changed it.
    dt27.setDate(licence);
    dt28.setDate(licence);
}

// Turning to another tab clears the warnings of a failed save, so they do not outlast the
// corrections made there.
void VehicleInspectionScreen::PageControl3Change()
{
    m_form.login.Nowlogged = 0;
    Label1439.hide();
    Label1440.hide();
}

// Checks completeness, stores the inspection, then files a registration fault if the licence date
// differs from the stored one. An incomplete inspection shows the warnings and writes nothing.
void VehicleInspectionScreen::Button127Click()
{
    m_form.login.Nowlogged = 0;
    bool complete = ComboBox60.itemIndex() >= 0 && ComboBox61.itemIndex() >= 0;
    // Stops at the first unanswered item, since complete is part of the loop's condition.
    // Positions after RequiredInspectionItems are optional and not tested.
    for (int p = 1; p <= RequiredInspectionItems && complete; ++p)
        complete = yesBox(p).checked() || noBox(p).checked();
    if (!complete) {
        Label1439.show();
        Label1440.show();
        return;
    }
    // One character for each position, in order: yes, no, yes gives "101". An optional item left
    // unanswered is stored as "0", just like a "no", so positions must not be renumbered without
    // regard to rows already saved.
    QString answers;
    for (int p = 1; p <= InspectionItemCount; ++p)
        answers += flag(yesBox(p).checked());
    // The inspection time is taken from the database's clock, whereas a defect report takes its
    // time from the desktop's clock.
    data::Query ins(m_form.db(), QStringLiteral(
        "INSERT INTO vehinsp (`user`, vehreg, driver, branch, insp, report, reso, resu, licexp, insdate, irnr) "
        "VALUES (:user, :reg, :driver, :branch, :insp, :report, :reso, :resu, :licexp, current_timestamp, :irnr)"));
    // `reso` receives the "Result" field and `resu` the "Remarks" field.
    ins.bind("user", m_form.login.UserName)
        .bind("reg", ComboBox60.text())
        .bind("driver", ComboBox61.text())
        .bind("branch", m_form.login.UserBranch)
        .bind("insp", answers)
        .bind("report", RichEdit14.text())
        .bind("reso", Edit320.text())
        .bind("resu", Edit321.text())
        .bind("licexp", dt27.date())
        .bind("irnr", Edit689.text());
    ins.execSql();

    // The registration's own km are not asked for: the report stores none
    // rather than a reading typed for another vehicle's defect.
    if (dt27.date() != dt28.date() && !openFault(QString::fromLatin1(RegistrationFault)))
        storeDamageReport(QString(), dt27.date().toString(QStringLiteral("dd/MM/yyyy")),
                          QString::fromLatin1(RegistrationFault));
    Panel68.hide();
}

// Opens the report choices with both dates at today, so running at once covers today's
// inspections.
void VehicleInspectionScreen::Button125Click()
{
    m_form.login.Nowlogged = 0;
    Panel69.show();
    Panel69.bringToFront();
    ComboBox59.setText(QString());
    const QDate today = m_form.desktop().clock().now().date();
    DT92.setDate(today);
    dt93.setDate(today);
    // "All" counts here as well: a fleet of two gives three entries and is not read again.
    if (ComboBox59.count() < 3) {
        QStringList entries{QStringLiteral("All")};
        data::Query q(m_form.db(), QStringLiteral("SELECT RegNr FROM vehicle ORDER BY tranid"));
        q.open();
        for (data::Query& r : q.rows())
            entries << r.field(0).asString();
        ComboBox59.setItems(entries);
    }
}

// Writes the header and one line for each matching inspection, ordered by time. `tranid` settles
// the order of rows with equal times.
void VehicleInspectionScreen::Button129Click()
{
    m_form.login.Nowlogged = 0;
    if (ComboBox59.itemIndex() < 0)
        return;
    const QString entry = ComboBox59.text();
    // "All" leaves out the registration condition and also its bind below; the two must go
    // together, because the query has no :reg in that case.
    const bool all = entry == QLatin1String("All");
    data::ResultFile file(m_form.paths(), QString::fromLatin1(data::ReportsFolder),
                              InspectionReportName(entry, m_form.desktop().clock().now()),
                              data::ResultFile::Replace);
    file.writeLine(InspectionReportHeader);
    data::Query q(m_form.db(),
                  QStringLiteral("SELECT `user`, driver, branch, reso, resu, report, insp, licexp, insdate FROM vehinsp "
                                 "WHERE insdate > :from AND insdate < :to%1 ORDER BY insdate, tranid")
                      .arg(all ? QString() : QStringLiteral(" AND vehreg = :reg")));
    // Both limits are exclusive. With the same day in both boxes, the rows run from after 01:00 to
    // before 23:59 on that day.
    q.bind("from", QDateTime(DT92.date(), QTime(1, 0))).bind("to", QDateTime(dt93.date(), QTime(23, 59)));
    if (!all)
        q.bind("reg", entry);
    q.open();
    data::ReportLine line;
    for (data::Query& r : q.rows()) {
        // One line object serves all rows, so it is emptied before each; otherwise a row would
        // carry the fields of those before it.
        line.clear();
        InspectionReportLine(line, r);
        file.writeLine(line);
    }
    file.close();
}

void VehicleInspectionScreen::Button128Click()
{
    m_form.login.Nowlogged = 0;
    Panel69.hide();
}

} // namespace fleet
