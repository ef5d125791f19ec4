#include "app/displaylayout.h"
#include "app/displaylayoutplaces.h"
#include "shell/toplevelpanels.h"

#include <vector>

// The fixed entries of the two enlarged layouts and the short-screen
// adjustment. The places of the other controls inside the screens, the same
// in both layouts, are made from each screen's design (displaylayoutplaces).

namespace app::displaylayout {

namespace {

using P = Property;

/** Besides every full-screen panel, the panels that carry a frame shape: the sized dialogs, the member screen's parts and the screen parts whose size the two classes set apart. */
constexpr const char* FramedParts[] = {
    "Addpoly", "Alert", "Verpan",
    "LookHist", "PanNewMem", "ClaimDet", "ClaimPan", "AccessDenied", "NewDepen", "PanNewRec", "PrintRange",
    "Panel78", "Panel77", "Panel116", "tasknote", "Panel14", "Panel15", "Panel74", "Panel132",
};

/**
 * The full-screen panels that the standard layout places at 2, 2 (the others
 * at 10, 10). The car wash is at 10, 10: at 2, 2 its frame showed 8 pixels
 * beside the frame of the screen beneath it.
 */
constexpr const char* StandardAtCorner[] = {
    "accidentrep", "Banking", "cofcat", "coffininsp", "contact",
    "cvreg", "diary", "driverinf", "Keys", "Panel123", "Panel80",
    "paywrong", "postbook", "stocktake", "stocktrans", "Training", "traman",
    "vehcheckkm",
};

// The main window's client area and place.
constexpr Entry WideWindow[] = {
    {"Form1", P::Left, 2},
    {"Form1", P::Top, 2},
    {"Form1", P::Width, 1344},
    {"Form1", P::Height, 690},
};

// The main window's client area and place.
constexpr Entry StandardWindow[] = {
    {"Form1", P::Left, 5},
    {"Form1", P::Top, 5},
    {"Form1", P::Width, 1004},
    {"Form1", P::Height, 690},
};

// The dialog panels, the same in both classes, at their design places; the login's message line.
constexpr Entry Dialogs[] = {
    {"Addpoly", P::Width, 400},
    {"Addpoly", P::Height, 400},
    {"Alert", P::Width, 400},
    {"Alert", P::Height, 350},
    {"Verpan", P::Width, 500},
    {"Verpan", P::Height, 450},
    {"Panel92", P::Left, 700},
    {"Panel92", P::Top, 400},
    {"Label1900", P::Left, 27},
};

// The marquee over the screens' bottom edge.
constexpr Entry WideMarquee[] = {
    {"ALScrollingText1", P::Top, 650},
    {"ALScrollingText1", P::BringToFront},
};

// The marquee over the screens' bottom edge.
constexpr Entry StandardMarquee[] = {
    {"ALScrollingText1", P::Top, 654},
    {"ALScrollingText1", P::BringToFront},
};

// The Welcome panel's exit button; the window repaints once it is placed.
// Narrower than its design's 90 there: at left 894 it reached the panel's
// right edge, over the frame.
constexpr Entry WelcomeExit[] = {
    {"BitBtn11", P::Left, 894},
    {"BitBtn11", P::Width, 76},
    {"BitBtn11", P::Top, 590},
    {nullptr, P::Repaint},
};

// Grid column widths, the same in both classes; -1 hides the column.
constexpr Entry GridColumns[] = {
    {"Depen", P::ColumnWidth, 140, 0},
    {"Depen", P::ColumnWidth, 140, 1},
    {"Depen", P::ColumnWidth, 90, 2},
    {"Depen", P::ColumnWidth, 60, 5},
    {"Depen", P::ColumnWidth, 110, 7},
    {"Depen", P::ColumnWidth, 90, 8},
    {"sg29", P::ColumnWidth, 90, 0},
    {"sg29", P::ColumnWidth, 110, 1},
    {"sg29", P::ColumnWidth, 110, 3},
    {"sg29", P::ColumnWidth, 90, 4},
    {"sg29", P::ColumnWidth, 110, 6},
    {"sg29", P::ColumnWidth, 90, 7},
    {"Recs", P::ColumnWidth, 80, 0},
    {"Recs", P::ColumnWidth, 90, 1},
    {"Recs", P::ColumnWidth, 120, 5},
    {"Recs", P::ColumnWidth, 90, 6},
    {"NoteList", P::ColumnWidth, 140, 1},
    {"NoteList", P::ColumnWidth, 250, 2},
    {"HistGrid", P::ColumnWidth, 75, 2},
    {"HistGrid", P::ColumnWidth, 105, 3},
    {"HistGrid", P::ColumnWidth, 75, 4},
    {"st4", P::ColumnWidth, 120, 2},
    {"st4", P::ColumnWidth, 120, 3},
    {"SG11", P::ColumnWidth, 120, 0},
    {"ImageGrid", P::ColumnWidth, 160, 1},
    {"ClaimGrid", P::ColumnWidth, 90, 1},
    {"UserGrid", P::ColumnWidth, 120, 0},
    {"UserGrid", P::ColumnWidth, 100, 2},
    {"UserGrid", P::ColumnWidth, 100, 3},
    {"NewMemGrid", P::ColumnWidth, 120, 1},
    {"Mongrid", P::ColumnWidth, 120, 0},
    {"sg55", P::ColumnWidth, 80, 3},
    {"sg55", P::ColumnWidth, 80, 4},
    {"sg55", P::ColumnWidth, -1, 6},
    {"sg55", P::ColumnWidth, 80, 8},
    {"CardGrid", P::ColumnWidth, 90, 0},
    {"CardGrid", P::ColumnWidth, 120, 1},
    {"CardGrid", P::ColumnWidth, 90, 2},
    {"stg6", P::ColumnWidth, 120, 0},
    {"stg6", P::ColumnWidth, 100, 2},
    {"StringGrid17", P::ColumnWidth, 120, 1},
    {"StringGrid17", P::ColumnWidth, 120, 2},
    {"StringGrid17", P::ColumnWidth, 40, 3},
    {"StringGrid3", P::ColumnWidth, 120, 1},
    {"StringGrid3", P::ColumnWidth, 120, 2},
    {"StringGrid3", P::ColumnWidth, 100, 4},
    {"StringGrid3", P::ColumnWidth, 100, 5},
    {"StringGrid3", P::ColumnWidth, 100, 6},
    {"StringGrid3", P::ColumnWidth, 100, 7},
    {"LowerGrid", P::ColumnWidth, 120, 3},
    {"LowerGrid", P::ColumnWidth, 120, 4},
};

// The member screen's parts; the claim details take the screen's width (set with the class).
constexpr Entry MemberParts[] = {
    {"LookHist", P::Left, 5},
    {"LookHist", P::Top, 40},
    {"LookHist", P::Width, 974},
    {"LookHist", P::Height, 260},
    {"Pages", P::Left, 5},
    {"Pages", P::Top, 320},
    {"Pages", P::Width, 974},
    {"Pages", P::Height, 325},
    {"PanNewMem", P::Left, 5},
    {"PanNewMem", P::Top, 42},
    {"PanNewMem", P::Width, 974},
    {"PanNewMem", P::Height, 610},
    {"ClaimDet", P::Left, 0},
    {"ClaimDet", P::Top, 40},
    {"ClaimDet", P::Height, 610},
    {"ClaimPan", P::Top, 40},
    {"ClaimPan", P::Width, 984},
    {"ClaimPan", P::Height, 610},
    {"AccessDenied", P::Left, 2},
    {"AccessDenied", P::Top, 2},
    {"AccessDenied", P::Width, 984},
    {"AccessDenied", P::Height, 610},
    {"NewDepen", P::Left, 200},
    {"NewDepen", P::Top, 204},
    {"NewDepen", P::Width, 400},
    {"NewDepen", P::Height, 350},
    {"PanNewRec", P::Left, 300},
    {"PanNewRec", P::Top, 156},
    {"PanNewRec", P::Width, 400},
    {"PanNewRec", P::Height, 400},
    {"PrintRange", P::Width, 320},
    {"PrintRange", P::Height, 250},
};

// The 21-pixel rows of the additional-policies and member alerts dialogs; the print-range boxes' least height.
constexpr Entry Rows[] = {
    {"EaPol1", P::Top, 48},
    {"EaPol1", P::Height, 21},
    {"Eapol1Am", P::Top, 48},
    {"Eapol1Am", P::Height, 21},
    {"RemAdd1", P::Top, 48},
    {"RemAdd1", P::Height, 21},
    {"EaPol2", P::Top, 69},
    {"EaPol2", P::Height, 21},
    {"Eapol2Am", P::Top, 69},
    {"Eapol2Am", P::Height, 21},
    {"RemAdd2", P::Top, 69},
    {"RemAdd2", P::Height, 21},
    {"EaPol3", P::Top, 90},
    {"EaPol3", P::Height, 21},
    {"Eapol3Am", P::Top, 90},
    {"Eapol3Am", P::Height, 21},
    {"RemAdd3", P::Top, 90},
    {"RemAdd3", P::Height, 21},
    {"EaPol4", P::Top, 111},
    {"EaPol4", P::Height, 21},
    {"Eapol4Am", P::Top, 111},
    {"Eapol4Am", P::Height, 21},
    {"RemAdd4", P::Top, 111},
    {"RemAdd4", P::Height, 21},
    {"EaPol5", P::Top, 132},
    {"EaPol5", P::Height, 21},
    {"Eapol5Am", P::Top, 132},
    {"Eapol5Am", P::Height, 21},
    {"RemAdd5", P::Top, 132},
    {"RemAdd5", P::Height, 21},
    {"EaPol6", P::Top, 153},
    {"EaPol6", P::Height, 21},
    {"Eapol6Am", P::Top, 153},
    {"Eapol6Am", P::Height, 21},
    {"RemAdd6", P::Top, 153},
    {"RemAdd6", P::Height, 21},
    {"EaPol7", P::Top, 174},
    {"EaPol7", P::Height, 21},
    {"Eapol7Am", P::Top, 174},
    {"Eapol7Am", P::Height, 21},
    {"RemAdd7", P::Top, 174},
    {"RemAdd7", P::Height, 21},
    {"EaPol8", P::Top, 195},
    {"EaPol8", P::Height, 21},
    {"EaPol8Am", P::Top, 195},
    {"EaPol8Am", P::Height, 21},
    {"remadd8", P::Top, 195},
    {"remadd8", P::Height, 21},
    {"Eapol9", P::Top, 216},
    {"Eapol9", P::Height, 21},
    {"eapol9am", P::Top, 216},
    {"eapol9am", P::Height, 21},
    {"remadd9", P::Top, 216},
    {"remadd9", P::Height, 21},
    {"Eapol10", P::Top, 237},
    {"Eapol10", P::Height, 21},
    {"Eapol10am", P::Top, 237},
    {"Eapol10am", P::Height, 21},
    {"remadd10", P::Top, 237},
    {"remadd10", P::Height, 21},
    {"CheckPost", P::Top, 48},
    {"CheckPost", P::Height, 21},
    {"CheckID", P::Top, 69},
    {"CheckID", P::Height, 21},
    {"CheckCell", P::Top, 90},
    {"CheckCell", P::Height, 21},
    {"CheckHome", P::Top, 111},
    {"CheckHome", P::Height, 21},
    {"CheckBox18", P::Top, 132},
    {"CheckBox18", P::Height, 21},
    {"CheckBox19", P::Top, 153},
    {"CheckBox19", P::Height, 21},
    {"CheckBox20", P::Top, 174},
    {"CheckBox20", P::Height, 21},
    {"CheckBox546", P::Top, 195},
    {"CheckBox546", P::Height, 21},
    {"CheckBox586", P::Top, 216},
    {"CheckBox586", P::Height, 21},
    {"AddAdd", P::Left, 220},
    {"AddAdd", P::Top, 350},
    {"CloseAdd", P::Left, 300},
    {"CloseAdd", P::Top, 350},
    {"AlHist", P::Top, 320},
    {"AlertOk", P::Top, 320},
    {"AlertCancel", P::Top, 320},
    {"PrintTo", P::MinHeight, 21},
    {"printFrom", P::MinHeight, 21},
};

// The member header in two columns of label and field at the 21-pixel
// pitch: the person on the left, the policy on the right; the search above
// the person, the header's buttons on the right; its history panel over the
// policy's column.
constexpr Entry MemberHeader[] = {
    {"IniLabel", P::Left, 27},
    {"IniLabel", P::Top, 37},
    {"IniLabel", P::Width, 86},
    {"IniLabel", P::Height, 21},
    {"Ini", P::Left, 115},
    {"Ini", P::Top, 37},
    {"Ini", P::Width, 60},
    {"Ini", P::Height, 21},
    {"SurLabel", P::Left, 27},
    {"SurLabel", P::Top, 58},
    {"SurLabel", P::Width, 86},
    {"SurLabel", P::Height, 21},
    {"Sur", P::Left, 115},
    {"Sur", P::Top, 58},
    {"Sur", P::Width, 205},
    {"Sur", P::Height, 21},
    {"IdLabel", P::Left, 27},
    {"IdLabel", P::Top, 79},
    {"IdLabel", P::Width, 86},
    {"IdLabel", P::Height, 21},
    {"Id", P::Left, 115},
    {"Id", P::Top, 79},
    {"Id", P::Width, 205},
    {"Id", P::Height, 21},
    {"GenderLabel", P::Left, 27},
    {"GenderLabel", P::Top, 100},
    {"GenderLabel", P::Width, 86},
    {"GenderLabel", P::Height, 21},
    {"Gender", P::Left, 115},
    {"Gender", P::Top, 100},
    {"Gender", P::Width, 205},
    {"Gender", P::Height, 21},
    {"EMailLabel", P::Left, 27},
    {"EMailLabel", P::Top, 121},
    {"EMailLabel", P::Width, 86},
    {"EMailLabel", P::Height, 21},
    {"EMail", P::Left, 115},
    {"EMail", P::Top, 121},
    {"EMail", P::Width, 205},
    {"EMail", P::Height, 21},
    {"RecruitLabel", P::Left, 27},
    {"RecruitLabel", P::Top, 142},
    {"RecruitLabel", P::Width, 86},
    {"RecruitLabel", P::Height, 21},
    {"Recruit", P::Left, 115},
    {"Recruit", P::Top, 142},
    {"Recruit", P::Width, 205},
    {"Recruit", P::Height, 21},
    {"Rdate", P::Left, 115},
    {"Rdate", P::Top, 163},
    {"Rdate", P::Width, 205},
    {"Rdate", P::Height, 21},
    {"MemAgeLabel", P::Left, 27},
    {"MemAgeLabel", P::Top, 184},
    {"MemAgeLabel", P::Width, 86},
    {"MemAgeLabel", P::Height, 21},
    {"MemAge", P::Left, 115},
    {"MemAge", P::Top, 184},
    {"MemAge", P::Width, 205},
    {"MemAge", P::Height, 21},
    {"MarryLabel", P::Left, 27},
    {"MarryLabel", P::Top, 205},
    {"MarryLabel", P::Width, 86},
    {"MarryLabel", P::Height, 21},
    {"Marry", P::Left, 115},
    {"Marry", P::Top, 205},
    {"Marry", P::Width, 205},
    {"Marry", P::Height, 21},
    {"MemDobLabel", P::Left, 27},
    {"MemDobLabel", P::Top, 226},
    {"MemDobLabel", P::Width, 86},
    {"MemDobLabel", P::Height, 21},
    {"MemDob", P::Left, 115},
    {"MemDob", P::Top, 226},
    {"MemDob", P::Width, 205},
    {"MemDob", P::Height, 21},
    {"MTitleLabel", P::Left, 180},
    {"MTitleLabel", P::Top, 37},
    {"MTitleLabel", P::Width, 40},
    {"MTitleLabel", P::Height, 21},
    {"MTitle", P::Left, 222},
    {"MTitle", P::Top, 37},
    {"MTitle", P::Width, 98},
    {"MTitle", P::Height, 21},
    {"CompLabel", P::Left, 340},
    {"CompLabel", P::Top, 16},
    {"CompLabel", P::Width, 124},
    {"CompLabel", P::Height, 21},
    {"Comp", P::Left, 468},
    {"Comp", P::Top, 16},
    {"Comp", P::Width, 170},
    {"Comp", P::Height, 21},
    {"PolTypeLabel", P::Left, 340},
    {"PolTypeLabel", P::Top, 37},
    {"PolTypeLabel", P::Width, 124},
    {"PolTypeLabel", P::Height, 21},
    {"PolType", P::Left, 468},
    {"PolType", P::Top, 37},
    {"PolType", P::Width, 170},
    {"PolType", P::Height, 21},
    {"TypeDateLabel", P::Left, 355},
    {"TypeDateLabel", P::Top, 58},
    {"TypeDateLabel", P::Width, 109},
    {"TypeDateLabel", P::Height, 21},
    {"TypeDate", P::Left, 468},
    {"TypeDate", P::Top, 58},
    {"TypeDate", P::Width, 170},
    {"TypeDate", P::Height, 21},
    {"CanCodeLabel", P::Left, 340},
    {"CanCodeLabel", P::Top, 79},
    {"CanCodeLabel", P::Width, 124},
    {"CanCodeLabel", P::Height, 21},
    {"CanCode", P::Left, 468},
    {"CanCode", P::Top, 79},
    {"CanCode", P::Width, 170},
    {"CanCode", P::Height, 21},
    {"LanguLabel", P::Left, 340},
    {"LanguLabel", P::Top, 100},
    {"LanguLabel", P::Width, 124},
    {"LanguLabel", P::Height, 21},
    {"Langu", P::Left, 468},
    {"Langu", P::Top, 100},
    {"Langu", P::Width, 170},
    {"Langu", P::Height, 21},
    {"StatusLabel", P::Left, 340},
    {"StatusLabel", P::Top, 121},
    {"StatusLabel", P::Width, 124},
    {"StatusLabel", P::Height, 21},
    {"Status", P::Left, 468},
    {"Status", P::Top, 121},
    {"Status", P::Width, 170},
    {"Status", P::Height, 21},
    {"StatusDayLabel", P::Left, 340},
    {"StatusDayLabel", P::Top, 142},
    {"StatusDayLabel", P::Width, 124},
    {"StatusDayLabel", P::Height, 21},
    {"StatusDay", P::Left, 468},
    {"StatusDay", P::Top, 142},
    {"StatusDay", P::Width, 170},
    {"StatusDay", P::Height, 21},
    {"TotPremLabel", P::Left, 340},
    {"TotPremLabel", P::Top, 163},
    {"TotPremLabel", P::Width, 124},
    {"TotPremLabel", P::Height, 21},
    {"TotPrem", P::Left, 468},
    {"TotPrem", P::Top, 163},
    {"TotPrem", P::Width, 170},
    {"TotPrem", P::Height, 21},
    {"AllPremieLabel", P::Left, 340},
    {"AllPremieLabel", P::Top, 184},
    {"AllPremieLabel", P::Width, 124},
    {"AllPremieLabel", P::Height, 21},
    {"AllPremie", P::Left, 468},
    {"AllPremie", P::Top, 184},
    {"AllPremie", P::Width, 170},
    {"AllPremie", P::Height, 21},
    {"ComboBox76Label", P::Left, 340},
    {"ComboBox76Label", P::Top, 205},
    {"ComboBox76Label", P::Width, 124},
    {"ComboBox76Label", P::Height, 21},
    {"ComboBox76", P::Left, 468},
    {"ComboBox76", P::Top, 205},
    {"ComboBox76", P::Width, 170},
    {"ComboBox76", P::Height, 21},
    {"Label1546", P::Left, 468},
    {"Label1546", P::Top, 205},
    {"Label1546", P::Width, 170},
    {"Label1546", P::Height, 21},
    {"EditFindLabel", P::Left, 8},
    {"EditFindLabel", P::Top, 8},
    {"EditFindLabel", P::Width, 104},
    {"EditFindLabel", P::Height, 21},
    {"EditFind", P::Left, 115},
    {"EditFind", P::Top, 8},
    {"EditFind", P::Width, 100},
    {"EditFind", P::Height, 21},
    {"SearchMem", P::Left, 219},
    {"SearchMem", P::Top, 8},
    {"SearchMem", P::Width, 56},
    {"SearchMem", P::Height, 21},
    {"CurrentMem", P::Left, 279},
    {"CurrentMem", P::Top, 8},
    {"CurrentMem", P::Width, 58},
    {"CurrentMem", P::Height, 21},
    {"Button529", P::Left, 840},
    {"Button529", P::Top, 16},
    {"Button529", P::Width, 124},
    {"Button529", P::Height, 21},
    {"MemPrint", P::Left, 840},
    {"MemPrint", P::Top, 42},
    {"MemPrint", P::Width, 124},
    {"MemPrint", P::Height, 21},
    {"Button29", P::Left, 840},
    {"Button29", P::Top, 68},
    {"Button29", P::Width, 124},
    {"Button29", P::Height, 21},
    {"Button9", P::Left, 840},
    {"Button9", P::Top, 94},
    {"Button9", P::Width, 124},
    {"Button9", P::Height, 21},
    {"SaveMem", P::Left, 900},
    {"SaveMem", P::Top, 220},
    {"SaveMem", P::Width, 60},
    {"SaveMem", P::Height, 21},
    {"Button20", P::Left, 820},
    {"Button20", P::Top, 220},
    {"ClientHist", P::Left, 455},
    {"ClientHist", P::Top, 5},
    {"ClientHist", P::Width, 510},
    {"ClientHist", P::Height, 245},
};

// The task screen's view boxes in one column between the task list and the
// calendar (their lefts are the classes' own), the list's two buttons below it.
constexpr Entry TaskViewColumn[] = {
    {"Label1511", P::Top, 40},    {"Label1511", P::Width, 140},
    {"CheckBox320", P::Top, 64},  {"CheckBox320", P::Width, 134},
    {"CheckBox321", P::Top, 85},  {"CheckBox321", P::Width, 134},
    {"Label1512", P::Top, 112},   {"Label1512", P::Width, 140},
    {"CheckBox319", P::Top, 136}, {"CheckBox319", P::Width, 134},
    {"CheckBox318", P::Top, 157}, {"CheckBox318", P::Width, 134},
    {"CheckBox332", P::Top, 184}, {"CheckBox332", P::Width, 134},
    {"ComboBox292", P::Top, 205}, {"ComboBox292", P::Width, 110},
    {"CheckBox548", P::Top, 232}, {"CheckBox548", P::Width, 134},
    {"CheckBox549", P::Top, 253}, {"CheckBox549", P::Width, 134},
    {"CheckBox601", P::Top, 274},
    {"Label2906", P::Top, 274},   {"Label2906", P::Width, 110},
    {"CheckBox602", P::Top, 295}, {"CheckBox602", P::Width, 134},
    {"Button162", P::Left, 16},   {"Button162", P::Top, 590},
    {"Button161", P::Left, 106},  {"Button161", P::Top, 590},
    {"Label2672", P::Left, 200},  {"Label2672", P::Top, 592},
};

// The task search over the list's lower right corner, above its "Close" and
// the reminder lines, clear of the view column beside the list (the design's
// place, scaled, would lie over the view boxes). The new task form covers
// the reminder lines whole or not at all: in the standard class (457 high)
// it starts at the screen's top and ends above the first, placed at 458; in
// the wide one (530 high) it reaches past the second, placed at 525.
constexpr Entry StandardTaskSearch[] = {
    {"Panel178", P::Left, 362}, {"Panel178", P::Top, 300}, {"Panel178", P::Width, 240}, {"Panel178", P::Height, 150},
    {"Panel77", P::Left, 10}, {"Panel77", P::Top, 1},
};
constexpr Entry WideTaskSearch[] = {
    {"Panel178", P::Left, 462}, {"Panel178", P::Top, 350}, {"Panel178", P::Width, 240}, {"Panel178", P::Height, 150},
    {"Panel77", P::Left, 8},    {"Panel77", P::Top, 16},
};

// The branch planner's grid takes its panel's height, the same in both classes.
constexpr Entry PlannerGrid[] = {
    {"sg101", P::Height, 573},
};

// Nine captions and the other changes, the same in both classes.
constexpr Entry CaptionsAndOthers[] = {
    {"CheckBox40", P::Caption, 0, 0, "Cancelled Rec By Date"},
    {"NewMem", P::Caption, 0, 0, "New Members"},
    {"StatChange", P::Caption, 0, 0, "Status Changes"},
    {"ActivePol", P::Caption, 0, 0, "Active Policies"},
    {"MonthIns", P::Caption, 0, 0, "Insurer Contr Active Pol"},
    {"CancelPrintFun", P::Caption, 0, 0, "Close"},
    {"CardPay", P::Caption, 0, 0, "Receipt"},
    {"Label426", P::Caption, 0, 0, " /  Active    :"},
    {"Button20", P::Caption, 0, 0, "History"},
    {"Label426", P::Bold, 1},
    {"NrDepen", P::ReadOnly, 1},
    {"NrADepen", P::ReadOnly, 1},
    {"StartDate", P::FontName, 0, 0, "Lucida Sans Typewriter"},
    {"StartDate", P::MaxWidth, 110},
    {"PageControl2", P::TabWidth, 140},
    {"Probar1", P::BringToFront},
    {"Label394", P::BringToFront},
    {"Label395", P::BringToFront},
    {"Label396", P::BringToFront},
    {"Label397", P::BringToFront},
    {"Label398", P::BringToFront},
    {"FeesCan", P::BringToFront},
};

// Where the wide layout places controls of the screens apart from the standard one.
constexpr Entry WideDifferences[] = {
    {"mc11", P::Top, 20},
    {"mc11", P::Height, 560},
    {"mc11", P::Left, 1094},
    {"mc11", P::Width, 240},
    {"Label1511", P::Left, 910},
    {"Label1512", P::Left, 910},
    {"CheckBox318", P::Left, 920},
    {"CheckBox319", P::Left, 920},
    {"CheckBox320", P::Left, 920},
    {"CheckBox321", P::Left, 920},
    {"CheckBox332", P::Left, 920},
    {"CheckBox548", P::Left, 920},
    {"CheckBox549", P::Left, 920},
    {"CheckBox601", P::Left, 920},
    {"CheckBox602", P::Left, 920},
    {"ComboBox292", P::Left, 920},
    {"Label2906", P::Left, 940},
    {"Panel78", P::Width, 700},
    {"Panel78", P::Height, 550},
    {"sg55", P::Width, 670},
    {"sg55", P::Height, 470},
    {"Panel77", P::Width, 590},
    {"Panel77", P::Height, 530},
    {"Panel116", P::Left, 230},
    {"Panel116", P::Top, 40},
    {"tasknote", P::Width, 478},
    {"RichEdit19", P::Width, 450},
    {"RichEdit24", P::Width, 430},
    {"Button682", P::Top, 538},
    {"Button618", P::Top, 538},
    {"Button166", P::Left, 630},
    {"Button166", P::Top, 520},
    {"Label3042", P::Top, 504},
    {"Label3043", P::Top, 525},
    {"Panel173", P::Left, 100},
    {"Panel173", P::Top, 100},
    {"Button663", P::Left, 1270},
    {"Button663", P::Top, 630},
    {"Button625", P::Left, 1000},
    {"Button625", P::Top, 600},
    {"Panel132", P::Width, 1336},
    {"Panel132", P::Height, 621},
    {"sg101", P::Width, 1250},
    {"Button596", P::Top, 560},
    {"Panel60", P::Left, 323},
    {"Panel14", P::Left, 642},
    {"Panel14", P::Top, 372},
    {"Panel15", P::Left, 642},
    {"Panel15", P::Top, 372},
    {"Panel74", P::Left, 642},
    {"Panel74", P::Top, 244},
    {"CheckBox446", P::Top, 152},
    {"dt3", P::Top, 152},
    {"dt4", P::Top, 173},
    {"CheckBox599", P::Top, 194},
    {"dt256", P::Top, 194},
    {"dt257", P::Top, 194},
    {"CheckBox488", P::Top, 115},
};

// Where the standard layout places controls of the screens apart from the wide one.
constexpr Entry StandardDifferences[] = {
    {"mc11", P::Top, 20},
    {"mc11", P::Height, 560},
    {"mc11", P::Left, 754},
    {"mc11", P::Width, 220},
    {"Label1511", P::Left, 610},
    {"Label1512", P::Left, 610},
    {"CheckBox318", P::Left, 620},
    {"CheckBox319", P::Left, 620},
    {"CheckBox320", P::Left, 620},
    {"CheckBox321", P::Left, 620},
    {"CheckBox332", P::Left, 620},
    {"CheckBox548", P::Left, 620},
    {"CheckBox549", P::Left, 620},
    {"CheckBox601", P::Left, 620},
    {"CheckBox602", P::Left, 620},
    {"ComboBox292", P::Left, 620},
    {"Label2906", P::Left, 640},
    {"Panel78", P::Width, 600},
    {"Panel78", P::Height, 500},
    {"sg55", P::Width, 570},
    {"sg55", P::Height, 400},
    {"Panel77", P::Width, 560},
    {"Panel77", P::Height, 457},
    {"Panel116", P::Left, 205},
    {"Panel116", P::Top, 5},
    {"tasknote", P::Width, 385},
    {"RichEdit19", P::Width, 360},
    {"RichEdit24", P::Width, 340},
    {"Button682", P::Top, 528},
    {"Button618", P::Top, 528},
    {"Button166", P::Left, 530},
    {"Button166", P::Top, 470},
    {"Label3042", P::Top, 458},
    {"Label3043", P::Top, 479},
    {"Button164", P::Left, 450},
    {"Button164", P::Top, 420},
    {"Button165", P::Left, 360},
    {"Button165", P::Top, 420},
    {"Button170", P::Left, 305},
    {"Button171", P::Left, 250},
    {"Button307", P::Left, 480},
    {"Button663", P::Left, 910},
    {"Button663", P::Top, 620},
    {"Button625", P::Left, 800},
    {"Button625", P::Top, 550},
    {"Panel132", P::Width, 980},
    {"Panel132", P::Height, 617},
    {"sg101", P::Width, 950},
    {"Button596", P::Top, 600},
    {"Panel60", P::Left, 183},
    {"Panel14", P::Left, 582},
    {"Panel14", P::Top, 332},
    {"Panel15", P::Left, 582},
    {"Panel15", P::Top, 332},
    {"Panel74", P::Left, 592},
    {"Panel74", P::Top, 184},
    {"CheckBox488", P::Top, 116},
    {"CheckBox437", P::Left, 8},
};

// Controls that one class places apart and the other leaves at their design place.
constexpr const char* DesignPlaceInOneClass[] = {
    "Panel173", "Button164", "Button165", "Button170", "Button171", "Button307",
    "CheckBox446", "CheckBox599", "dt3", "dt4", "dt256", "dt257", "CheckBox437",
};

// The short-screen adjustment of the member header: limits, three heights, a repaint that lets the limits take effect, the limits released.
constexpr Entry ShortScreen[] = {
    {"Comp", P::MaxHeight, 16},
    {"PolType", P::MaxHeight, 16},
    {"CanCode", P::MaxHeight, 16},
    {"Marry", P::MaxHeight, 16},
    {"Langu", P::MaxHeight, 16},
    {"Status", P::MaxHeight, 16},
    {"Gender", P::MaxHeight, 16},
    {"Recruit", P::MaxHeight, 16},
    {"TypeDate", P::MaxHeight, 16},
    {"StatusDay", P::MaxHeight, 16},
    {"MTitle", P::Height, 16},
    {"MemAge", P::Height, 16},
    {"Id", P::Height, 16},
    {nullptr, P::Repaint},
    {"Comp", P::MaxHeight, 0},
    {"PolType", P::MaxHeight, 0},
    {"CanCode", P::MaxHeight, 0},
    {"Marry", P::MaxHeight, 0},
    {"Langu", P::MaxHeight, 0},
    {"Status", P::MaxHeight, 0},
    {"Gender", P::MaxHeight, 0},
    {"Recruit", P::MaxHeight, 0},
    {"TypeDate", P::MaxHeight, 0},
    {"StatusDay", P::MaxHeight, 0},
};

/** Every full-screen panel at one place and size; the exceptions are set after. */
void screens(Table& t, const ui::Form& form, bool wide)
{
    for (const QString& name : fullScreenPanels(form)) {
        t.add(name, P::Left, wide ? 2 : 10);
        t.add(name, P::Top, wide ? 2 : 10);
        t.add(name, P::Width, wide ? 1340 : 984);
        t.add(name, P::Height, wide ? 654 : 650);
    }
    // The login panel keeps its design size at the screens' corner: any
    // screen over it (the password change) covers it whole.
    t.add({"Login", P::Left, wide ? 2 : 10});
    t.add({"Login", P::Top, wide ? 2 : 10});
    if (wide) {
        t.add({"ClaimOver", P::Width, 1320});
    } else {
        for (const char* name : StandardAtCorner) {
            t.add({name, P::Left, 2});
            t.add({name, P::Top, 2});
        }
    }
}

/** The window, its screens and dialogs, the marquee and the Welcome exit: the entries before the screens' controls. */
void head(Table& t, const ui::Form& form, bool wide)
{
    t.add(wide ? std::span<const Entry>(WideWindow) : std::span<const Entry>(StandardWindow));
    screens(t, form, wide);
    t.add(Dialogs);
    t.add(wide ? std::span<const Entry>(WideMarquee) : std::span<const Entry>(StandardMarquee));
    t.add(WelcomeExit);
}

/** The fixed entries inside the screens, after the places made from the design. */
void body(Table& t, bool wide)
{
    t.add(GridColumns);
    t.add(MemberParts);
    t.add({"ClaimDet", P::Width, wide ? 1340 : 984});
    t.add(Rows);
    t.add(MemberHeader);
    t.add(TaskViewColumn);
    t.add(wide ? std::span<const Entry>(WideTaskSearch) : std::span<const Entry>(StandardTaskSearch));
    t.add(PlannerGrid);
    t.add(CaptionsAndOthers);
}

std::span<const Entry> differences(bool wide)
{
    if (wide)
        return WideDifferences;
    return StandardDifferences;
}

/** The fixed entries of one class outside its differences. */
Table fixedOf(const ui::Form& form, bool wide)
{
    Table t;
    head(t, form, wide);
    body(t, wide);
    return t;
}

Table build(const ui::Form& form, bool wide)
{
    const Fixed fixed{givenPlaces(fixedOf(form, false).entries()), givenPlaces(fixedOf(form, true).entries()),
                      givenPlaces(differences(false)), givenPlaces(differences(true)), DesignPlaceInOneClass};
    Table t;
    head(t, form, wide);
    placeScreens(form, fixed, t);
    body(t, wide);
    limitBoxes(form, t);
    t.add(differences(wide));
    placeFrames(form, t);
    return t;
}

} // namespace

void Table::add(const QString& control, Property property, int value)
{
    m_names.push_back(control.toLatin1());
    m_entries.push_back({m_names.back().constData(), property, value});
}

QStringList fullScreenPanels(const ui::Form& form)
{
    QStringList names;
    for (const shell::TopLevelPanel* panel : shell::toplevel::panels(form))
        if (panel->row().enlarged)
            names << panel->name();
    return names;
}

QStringList framedPanels(const ui::Form& form)
{
    QStringList names = fullScreenPanels(form);
    for (const char* name : FramedParts)
        names << QString::fromLatin1(name);
    return names;
}

Table wideTable(const ui::Form& form)
{
    return build(form, true);
}

Table standardTable(const ui::Form& form)
{
    return build(form, false);
}

std::span<const Entry> shortScreenSteps()
{
    return ShortScreen;
}

} // namespace app::displaylayout
