// The controls that start-up, login and the launchers reach by name exist
// as soon as the main window is made, of the kind and on the panel the
// screens give them. Login fails on a missing name; this table finds a
// rename or a move before an operator does.

#include "support/mainwindowfixture.h"
#include "ui/controls.h"

#include <gtest/gtest.h>

namespace {

// The order matters: kindName uses the value as an index into its list of names, so Panel is 0 and
// reads "panel", and Option is 8 and reads "option button". A new kind needs an enumerator here, a
// case in isKind and a word at the same position in kindName.
enum class K { Panel, Pages, Tab, Label, Edit, List, Picker, CheckBox, Option, Button, Grid, Picture, Progress, Menu };

// Asks the run-time type through dynamic_cast, which also accepts a class derived from the one
// named, so List covers whatever is built on ui::ItemList. The pointer form gives null on a
// mismatch, which turns into false; the reference form would throw.
bool isKind(const ui::Control& c, K k)
{
    // There is no default case, so a compiler that checks switches can point out a kind added to K
    // and forgotten here.
    switch (k) {
    case K::Panel: return dynamic_cast<const ui::Panel*>(&c);
    case K::Pages: return dynamic_cast<const ui::PageControl*>(&c);
    case K::Tab: return dynamic_cast<const ui::TabSheet*>(&c);
    case K::Label: return dynamic_cast<const ui::Label*>(&c);
    case K::Edit: return dynamic_cast<const ui::Edit*>(&c);
    case K::List: return dynamic_cast<const ui::ItemList*>(&c);
    case K::Picker: return dynamic_cast<const ui::DateTimePicker*>(&c);
    case K::CheckBox: return dynamic_cast<const ui::CheckBox*>(&c);
    case K::Option: return dynamic_cast<const ui::RadioButton*>(&c);
    case K::Button: return dynamic_cast<const ui::Button*>(&c);
    case K::Grid: return dynamic_cast<const ui::StringGrid*>(&c);
    case K::Picture: return dynamic_cast<const ui::Image*>(&c);
    case K::Progress: return dynamic_cast<const ui::ProgressBar*>(&c);
    case K::Menu: return dynamic_cast<const ui::MainMenu*>(&c);
    }
    return false;
}

const char* kindName(K k)
{
    static const char* const names[] = {"panel", "page control", "tab", "label", "edit box", "list", "date picker",
                                        "check box", "option button", "button", "grid", "picture", "progress bar",
                                        "main menu"};
    // The index is not checked, so the list must be as long as K: fourteen names for fourteen
    // kinds.
    return names[int(k)];
}

/**
 * Controls of one kind and the panel that holds them (at any depth). A
 * panel named as its own holder is a top-level panel of the main window;
 * a null holder: a control of the window itself.
 */
struct Row
{
    // Compared letter for letter with the names of the parents. Where a row's names include the
    // holder itself, as "Members" does in its panel row, that one name is tested as a top-level
    // panel and the others as lying somewhere beneath it.
    const char* holder;
    K kind;
    // Names separated by spaces. A list that runs over two lines is joined by the compiler with
    // nothing in between, so the first part has to end with a space: without it "BitBtn9" and
    // "GoFun" would become one name, "BitBtn9GoFun", and be reported missing.
    const char* names;
};

// Holders can be nested to pin a place more closely: Panel79 is listed on taskman, and Panel126 in
// turn on Panel79. A holder that no row lists as a name, such as NewDepen or ViewImage, is tested
// through the controls listed under it; if it were renamed, they would be reported as not lying on
// it.
const Row kControls[] = {
    {"Login", K::Panel, "Login"},
    {"Login", K::Label, "Label1900 Label1904 Label1906 Label2604"},
    {"Login", K::Edit, "Password UsersName1"},
    {"Login", K::List, "DataHost DataName"},
    {"Login", K::Button, "Button220 GoIn"},
    {"Login", K::Picture, "Image6"},
    {"Login", K::Progress, "ProgressBar1"},
    {"Welcome", K::Panel, "Welcome"},
    {"Welcome", K::Label, "Label2602 Label2603 Label2692 Label2693 Label2694 Label2695"},
    {"Welcome", K::Edit, "Edit822"},
    {"Welcome", K::Picker, "dt303 dt304"},
    {"Welcome", K::Button, "BitBtn1 BitBtn11 BitBtn15 BitBtn16 BitBtn17 BitBtn19 BitBtn2 BitBtn20 BitBtn5 BitBtn9 "
                           "GoFun GoRepo GoStock"},
    {"Welcome", K::Picture, "Image1"},
    {nullptr, K::Menu, "MainMenu1"},
    {"ChangePass", K::Panel, "ChangePass"},
    {"ChangePass", K::Label, "Label1919 Label2059 Label2060 Label2626"},
    {"ChangePass", K::Edit, "Edit436 Edit756 Edit757 Newpass"},
    // The member screen, its new-member form and its new-dependant panel.
    {"Members", K::Panel, "Members JoinDateWrong MemNrWrong NewNoteDes PanDebit PanNewMem Panel203 Panel93 Panel98 "
                          "UpdatePan"},
    {"Members", K::Pages, "Pages"},
    {"Members", K::Label, "CurrentMem Label165 Label166 Label167 Label168 Label20 Label2650 Label2851 Label46 "
                          "Label827 Label828 Label829"},
    {"UpdatePan", K::Label, "Label499"},
    {"Members", K::Edit, "EditFind Ini Sur"},
    {"Members", K::List, "ComboBox50 ComboBox76 Comp Langu Marry MemberBranch PayMeth PolType RecMeth Recruit "
                         "Status"},
    {"PanNewMem", K::List, "NBetmet NComp NewBranch NLang NMarried NPol Recrui"},
    {"NewDepen", K::List, "NewDRel NewDStatus"},
    {"Members", K::Picker, "PaidTo"},
    {"Members", K::Button, "AccSave Acquire AddDep Button529 CancRec MemPrint NewClaim NewNote NewRec NewRepat "
                           "PrintMemb PrintRec ReqChange SaveCont SaveMem SaveNote SearchMem"},
    {"Members", K::Grid, "ClaimGrid Depen ImageGrid Recs"},
    {"ViewImage", K::Button, "DelImage"},
    {"f9nr", K::Panel, "f9nr"},
    {"f9nr", K::Label, "Label2023"},
    {"f9nr", K::Edit, "Edit562"},
    {"Panel92", K::Panel, "Panel92"},
    {"Panel92", K::Label, "Label1610"},
    {"postlook", K::Panel, "postlook"},
    {"postlook", K::Edit, "Edit403"},
    {"Security", K::Panel, "Security"},
    {"Security", K::List, "ComboBox29 UBranch"},
    {"Security", K::Button, "NewUser SaveUser UserPass"},
    {"Report", K::Panel, "Report"},
    {"Report", K::Pages, "PageControl1"},
    {"PageControl1", K::Tab, "TabBranch TabFin TabMon TabOther TabPol TabSheet6"},
    {"Report", K::Label, "Label722"},
    {"Report", K::Edit, "Edit235 Edit236 Edit326 Edit401"},
    {"Report", K::List, "CashierName ComboBox158 ComboBox17 ComboBox190 ComboBox192 ComboBox24 ComboBox312 "
                        "ComboBox78 WhatBranch"},
    {"Report", K::CheckBox, "CashMon"},
    {"Report", K::Grid, "Mongrid"},
    // The task manager and the reminder box.
    {"taskman", K::Panel, "taskman Panel178 Panel184 Panel189 Panel190 Panel79 taskimag"},
    {"Panel79", K::Panel, "Panel126 Panel173"},
    {"taskimag", K::Panel, "Panel180"},
    {"taskman", K::Label, "Label1513 Label3042 Label3043"},
    {"taskrep", K::Label, "Label1569 Label1570"},
    {"taskman", K::List, "ComboBox66 ComboBox70"},
    {"taskman", K::CheckBox, "CheckBox318 CheckBox319 CheckBox320 CheckBox321 CheckBox332 CheckBox601 CheckBox602 "
                             "CheckBox612"},
    {"taskman", K::Button, "Button147 Button683"},
    {"taskman", K::Grid, "sg55"},
    {"Panel211", K::Edit, "Edit848 Edit849"},
    // Funerals, tombstones and bodies.
    {"ViewArrange", K::Panel, "ViewArrange"},
    {"ViewArrange", K::List, "FunBranch FunTipe"},
    {"ViewArrange", K::Grid, "FunGrid"},
    {"TombPan", K::Panel, "TombPan StoneDet"},
    {"TombPan", K::List, "ComboBox147 GraveClean StoneBr"},
    {"TombPan", K::Button, "Button315 NewTombRec"},
    {"TombPan", K::Grid, "StoneGrid"},
    {"bodyman", K::Panel, "bodyman"},
    {"bodyman", K::Label, "Label1078"},
    {"bodyman", K::List, "ComboBox40"},
    {"bodyman", K::Grid, "BG1"},
    // Stock and purchasing.
    {"StockMain", K::Panel, "StockMain"},
    {"StockMain", K::Label, "Label873"},
    {"StockMain", K::List, "BuiltBranch ComboBox23 ComboBox6 StockInBr StockOutBr"},
    {"assetman", K::Panel, "assetman"},
    {"assetman", K::List, "ComboBox21 ComboBox22"},
    {"assetman", K::Grid, "StringGrid3"},
    {"OrderPan", K::Panel, "OrderPan"},
    {"OrderPan", K::Option, "RadioButton10"},
    {"OrderPan", K::Grid, "SG5"},
    {"stocktrans", K::Grid, "sg60"},
    {"SalesPan", K::Panel, "SalesPan"},
    // Branch applications and amendments.
    {"BranchNew", K::Panel, "BranchNew Panel185 Panel187"},
    {"BranchNew", K::Label, "Label2796"},
    {"BranchNew", K::List, "BrNewDepen Brpol ComboBox1 ComboBox10 ComboBox11 ComboBox2 ComboBox3 ComboBox4 "
                           "ComboBox7 ComboBox8 ComboBox9"},
    {"BranchNew", K::Picker, "brdate"},
    {"BranchNew", K::Button, "SaveBrNew"},
    {"ReqPol", K::Panel, "ReqPol UpdateMemName UpdateTel ChangeAdd ChangePolType RejoinNow ChangeDepen"},
    {"ReqPol", K::Label, "Label537"},
    {"ReqPol", K::List, "ChangesPol"},
    {"Panel123", K::Panel, "Panel123 Panel153 Panel160 Panel162 Panel163 Panel164 Panel165 Panel166 Panel171 "
                           "Panel172 Panel186"},
    {"Panel123", K::Label, "Label2474 Label2476 Label2478 Label2480 Label2483 Label2671"},
    {"Panel123", K::List, "ComboBox233 ComboBox234"},
    {"Panel123", K::Button, "Button555 Button581"},
    {"Panel153", K::List, "ComboBox235"},
    {"Panel164", K::Edit, "Edit739 Edit740 Edit741 Edit742 Edit743 Edit744 Edit745 Edit746 Edit747 Edit748"},
    // Claims.
    {"ClaimNot", K::Panel, "ClaimNot"},
    {"ClaimNot", K::Edit, "Edit638"},
    {"claimnotif", K::Panel, "claimnotif"},
    // Fleet and facilities.
    {"Vehicle", K::CheckBox, "CheckBox392"},
    {"Vehicle", K::Button, "Button122 Button232 Button233 Button234 Button235 Button236 Button237 Button241 "
                           "Button245 Button246 Button252 Button254 Button256 Button258 Button260 Button261 "
                           "Button266 Button271 Button70 Button73 Button74 Button75"},
    {"vehbook", K::Button, "Button173"},
    {"vehinsp", K::Panel, "vehinsp"},
    {"vehinsp", K::Button, "Button125"},
    {"tripauth", K::Panel, "tripauth"},
    {"tripauth", K::Button, "Button133"},
    {"accidentrep", K::Panel, "accidentrep"},
    {"Generate", K::Panel, "Generate"},
    {"lowerinsp", K::Panel, "lowerinsp"},
    {"branchinsp", K::Panel, "branchinsp"},
    {"coffininsp", K::Panel, "coffininsp"},
    {"Gazebo", K::Panel, "Gazebo"},
    {"morttemp", K::Panel, "morttemp"},
    // Receipts and banking, administration, office documents and help.
    {"Banking", K::Panel, "Banking"},
    {"Sysadmin", K::Panel, "Sysadmin"},
    {"Sysadmin", K::Edit, "Edit6"},
    {"Panel94", K::Panel, "Panel94 Panel95"},
    {"Instruct", K::Panel, "Instruct"},
    {"opPanel", K::Panel, "opPanel"},
    {"contracts", K::Panel, "contracts"},
    {"cvreg", K::Panel, "cvreg"},
    {"complaint", K::Panel, "complaint"},
    {"complainnew", K::Panel, "complainnew"},
    {"ghelp", K::Panel, "ghelp"},
    // Dialog panels of the main window.
    {"PleaseWait", K::Panel, "PleaseWait"},
    {"UpdateProg", K::Panel, "UpdateProg"},
};

/** What is wrong with the control of that name, or nothing. */
QString fault(const ui::Form& form, const Row& row, const QString& name)
{
    // The tests run from the basic to the particular: existence, spelling, kind, place. The first
    // failure is returned and the rest are skipped, so a control of the wrong kind that has also
    // moved shows the move only after the kind is put right. An empty string means nothing is
    // wrong.
    const ui::Control* c = form.findControl(name);
    if (!c)
        return name + QStringLiteral(" is missing");
    // This can only fail if the lookup is looser than a letter-for-letter match, for example about
    // capitals.
    if (c->name() != name)
        return name + QStringLiteral(" is spelt ") + c->name();
    if (!isKind(*c, row.kind))
        return name + QStringLiteral(" is of kind ") + QString::fromLatin1(c->kind()) + QStringLiteral(", not a ")
               + QString::fromLatin1(kindName(row.kind));
    const QString holder = QString::fromLatin1(row.holder ? row.holder : "");
    // Direct parentage is required here, unlike in the search below: a panel listed as its own
    // holder fails as soon as it is moved onto another panel. MainMenu1, with its null holder,
    // takes this branch too.
    if (!row.holder || holder == name)
        return c->parent() == &form ? QString() : name + QStringLiteral(" is not a control of the main window itself");
    // The climb starts at the parent, so a control does not count as its own holder, and it passes
    // through whatever panels and tabs lie between. For Label499, one parent named UpdatePan at
    // any height is enough; a control taken off its holder runs out of parents and falls through
    // to the message.
    for (const ui::Control* p = c->parent(); p; p = p->parent())
        if (p->name() == holder)
            return {};
    return name + QStringLiteral(" does not lie on ") + holder;
}

// The window is built and nothing more: no login and no click, so a control made on first use
// would count as missing.
TEST(ControlNames, every_control_that_login_and_the_launchers_reach_is_made_with_the_main_window)
{
    testsupport::MainWindow window;
    // Faults are gathered instead of stopping at the first, so one run names everything a rename
    // has broken.
    QStringList faults;
    for (const Row& row : kControls) {
        // Empty parts are skipped, so a doubled or trailing space in the table does no harm;
        // otherwise it would ask for a control with an empty name.
        for (const QString& name : QString::fromLatin1(row.names).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (const QString f = fault(window.form, row, name); !f.isEmpty())
                faults << f;
        }
    }
    // Joined one to a line and compared with the empty string, so that a failure prints the whole
    // list of faults. The conversion to std::string lets googletest show it as readable text.
    EXPECT_EQ(faults.join(QLatin1Char('\n')).toStdString(), "");
}

} // namespace
