/*
 * Holds fixed lists of control names, grouped by screen, and hands them out as one read-only table
 * through fontStepScreens. No font is changed here; the code only supplies data. Each screen has
 * its own array of names, and the Screens table ties that array to the screen's name. A new screen
 * needs both the array and a row in Screens, since an array without a row is never handed out. The
 * names are plain strings, so the compiler can't notice a misspelt one.
 */
#include "app/displaylayout.h"

// The controls whose font the two enlarged layouts step up by one point, by
// screen: the data-entry controls that follow the main window's font.

namespace app::displaylayout {

namespace {

// The longest list. Upper and lower case vary inside one series, as in "EPol1", "Epol2" and
// "epol8" or "MAdd1", "Madd2" and "madd3", so copy a name exactly as it stands instead of deriving
// it from its neighbour. Each of the ten numbered entries from "EPol1" to "epol10" is followed by
// its own "Am" entry. "Label46", whose text an edition profile can set through memberLabel, is
// listed here too.
constexpr const char* MembersControls[] = {
    "EditFindLabel", "EditFind", "CurrentMem", "IniLabel", "MTitleLabel", "SurLabel", "IdLabel", "EMailLabel",
    "GenderLabel", "CompLabel", "PolTypeLabel", "MarryLabel", "LanguLabel", "StatusLabel", "TypeDateLabel",
    "StatusDayLabel", "RecruitLabel", "MemDobLabel", "MemAgeLabel", "TotPremLabel", "AllPremieLabel",
    "CanCodeLabel", "ComboBox76Label", "Label1546", "Ini", "MTitle", "Sur", "Id", "EMail", "Gender", "Comp",
    "PolType", "Marry", "Langu", "Status", "Recruit", "TypeDate", "StatusDay", "Rdate", "MemDob", "MemAge",
    "TotPrem", "AllPremie", "CanCode", "ComboBox76", "Label46", "Label165", "Label166", "Label167", "Label168",
    "Label827", "Label828", "Label829", "Label2650", "Label2851", "Label157", "Label159", "Label1618", "Label428",
    "Label1619", "Label1249", "Label1250", "EPol1", "Epol1Am", "Epol2", "Epol2Am", "Epol3", "Epol3Am", "Epol4",
    "Epol4Am", "Epol5", "Epol5Am", "Epol6", "Epol6Am", "Epol7", "Epol7Am", "epol8", "epol8am", "epol9", "epol9am",
    "epol10", "epol10am", "Label1269", "Label2607", "Label2608", "Label2609", "Label2619", "Edit402", "Label1254",
    "SG11", "Label1255", "Label1256", "Label1613", "Label1614", "Label1615", "Edit260", "Label2019", "Edit770",
    "Edit771", "Edit772", "Edit773", "Edit774", "Edit775", "Edit776", "ComboBox50", "sg29", "Label1084",
    "Label1274", "Label1275", "Label1276", "Label1277", "Label1278", "st4", "NumberCards", "CardAmount", "PAdd1",
    "PAdd2", "PAdd3", "PCode", "MAdd1", "Madd2", "MCode", "TelH", "TelW", "Cell", "Label20", "madd3", "dt232",
    "Depen", "NrDepenLabel", "Label426", "NrDepen", "NrADepen", "JoinDat", "ClaimDat", "PaidTo", "dt233",
    "Cover", "BenName", "BenId", "BenRel", "Edit171", "Label171", "PayMeth", "MemberBranch", "GroupSc", "AccName",
    "BankName", "AccNr", "BranchNr", "BankDay", "AccTipe", "StartDate", "Label846", "EmpSal", "EmpPayer",
    "EmpPayerId", "Empname1", "EmpName2", "EmpStartDate", "Label394", "FeesAmount", "Label395",
    "FeesDate", "Label396", "FeesDescr", "FeesCan", "Label398", "edit523", "Edit12", "ComboBox146",
    "AccCredit", "Label691", "Label530", "Recs", "RecPrem", "RecPaidTo", "RecNr", "RecDate", "RecDesc", "Payment",
    "RecMeth", "Edit145", "ComboBox20", "InitPay", "Label495", "RecAuthCode", "Label527", "Edit296", "Label2095",
    "Label2096", "Label2097", "Label2866", "Edit139", "ComboBox337", "Label2873", "Label2874", "SelRec", "CanSure",
    "NoteList", "NotesDet", "NewDes", "ClaimGrid", "ImageGrid", "UploadFileName", "UploadDescription",
    "UploadNoFile", "UploadBadType", "CheckBox59", "CheckBox557", "CheckBox212", "CheckBox296", "CheckBox445",
    "Edit237", "Edit819", "CheckBox616", "CheckBox606", "CheckBox615", "CheckBox605", "CheckBox607", "CheckBox623",
    "Edit327", "Label1147", "VoiceGrid", "VoiceFileName", "VoiceDescription", "VoiceNoFile", "VoiceBadType",
    "NewDRel", "NewDStatus", "Label98", "NewDIni", "NewDSur", "NewDBirth", "NewDGend", "NewDId", "NewDJoin",
    "DepStatDate", "Label420", "lookRec", "lookmem", "lookdate", "lookam", "ClaimAcc", "ClaimWait", "ClaimComp",
    "ClaimSett", "ClaimAll", "ClaimsGrid", "ComboBox193", "ClPolType", "ClaimNr", "ClaimDate", "ClaimAmount",
    "ClGrocery", "PayTipe", "FunAmount", "DecAge", "DecIni", "DecSur", "DecID", "ClaimRelate", "CauseDeath2",
    "CauseDeath", "ClDeathDate", "BenefName", "BenefId", "ClaimName", "ClaimId", "ClaimRel", "Edit208", "ClaimAdd1",
    "ClaimAdd2", "ClaimAdd3", "ClBank", "ClBranchNr", "ClAccTipe", "ClAccHolder",
};
// The numbers have gaps, so don't turn a run into a range: "CheckBox581" is followed by
// "CheckBox583", and "ComboBox6" is absent although 5 and 7 are present. "Edit808" is likewise
// followed by "Edit811", and "Edit809" is listed under taskman.
constexpr const char* BranchNewControls[] = {
    "ComboBox314", "BrSur", "brfirst", "brid", "ComboBox315", "ComboBox316", "Edit11", "Brco", "BrBox", "Brcity",
    "Brcode", "brtelhome", "brtelwork", "Brcell", "Brpol", "brPrem", "brdate", "ComboBox313", "Edit786", "Edit787",
    "Edit788", "ComboBox1", "ComboBox2", "ComboBox3", "ComboBox4", "ComboBox7", "ComboBox8", "ComboBox9",
    "ComboBox10", "ComboBox11", "BrNewDepen", "Label490", "Label529", "Label2811", "Label2966", "Edit823", "Edit5",
    "Label2796", "NewMemGrid", "ComboBox334", "ComboBox5", "ComboBox12", "Memo36", "NewAmPaid", "NewAmPrem",
    "JoinFee", "Label488", "Label489", "Label491", "Edit798", "Edit800", "Edit801", "Edit802", "Edit803", "Edit804",
    "Edit805", "Edit806", "Edit807", "Edit808", "dt302", "Edit811", "Edit812", "ComboBox317", "ComboBox318",
    "ComboBox319", "Edit789", "CheckBox560", "CheckBox561", "CheckBox562", "CheckBox563", "CheckBox564",
    "CheckBox565", "CheckBox566", "CheckBox567", "CheckBox568", "CheckBox569", "CheckBox570", "CheckBox571",
    "CheckBox572", "Label2794", "Label2789", "ComboBox322", "ComboBox323", "ComboBox324", "ComboBox390",
    "CheckBox573", "CheckBox574", "CheckBox575", "CheckBox576", "CheckBox577", "CheckBox578", "CheckBox579",
    "CheckBox580", "CheckBox581", "CheckBox583", "Label2795", "Edit1", "Edit3", "Edit4", "ComboBox325", "Label448",
    "Edit16", "Edit17",
};
// Paired names such as "ActiveFrom" and "ActiveTo", or "CashDate1" and "CashDate2", are separate
// entries. Keep both halves of a pair, or only one of them is handed out for the font step.
constexpr const char* ReportControls[] = {
    "Label154", "Label364", "RepProgress", "CheckBox599", "CheckBox545", "CheckBox543", "CheckBox464",
    "CheckBox446", "CheckBox438", "CheckBox349", "CheckBox350", "CheckBox343", "CheckBox211", "CheckBox67",
    "CheckBox64", "CheckBox58", "CheckBox41", "PolNotPaid", "ActivePol", "Debit30", "AllAdds", "NewMem",
    "PolChange", "StatChange", "Bankdate", "dt259", "dt256", "dt257", "dt241", "dt242", "dt3", "dt4", "dt150",
    "dt151", "ComboBox78", "Edit326", "dt41", "dt42", "dt115", "dt111", "Edit235", "Edit236", "ComboBox30",
    "dbmonth", "ActiveFrom", "ActiveTo", "NewMemFrom", "NewMemTo", "PolChangeFrom", "PolChangeTo", "StatDateFrom",
    "StatDateTo", "CheckBox559", "CheckBox540", "CheckBox494", "OtherPaym", "CheckBox279", "TombPay", "MonthIns",
    "InsContru", "AccessLog", "CashBranch", "CheckBox15", "CheckBox16", "CheckBox17", "CheckBox31", "CheckBox32",
    "ComboBox312", "dt300", "dt171", "dt172", "OtherPay1", "OtherPay2", "dt65", "TombPayFrom", "TombPayTo",
    "MonthInsFrom", "MonthInsTo", "InsDat1", "InsDat2", "Log1", "Log2", "Edit166", "WhatBranch", "CashDate1",
    "CashDate2", "candate", "dt78", "CheckBox604", "CheckBox600", "CheckBox550", "CheckBox492", "CheckBox489",
};
// The list is flat: "Panel14" to "Panel18" stand beside buttons, edits and labels, and nothing
// records which control lies inside which. A control that has to be named on its own needs its own
// entry.
constexpr const char* bodymanControls[] = {
    "RadioButton1", "RadioButton2", "ComboBox40", "Label1078", "BG1", "Label910", "Label921", "Label922",
    "Label923", "Label920", "Label914", "Label915", "Label916", "Label917", "Label918", "Label919", "Label924",
    "Label925", "Label926", "Label927", "Label928", "Label929", "Label930", "Label931", "Label932", "Label937",
    "Edit173", "Edit174", "Edit815", "Edit142", "Label938", "Label939", "Label940", "Edit177", "Edit175", "Edit176",
    "ComboBox31", "BD1", "Label947", "Label951", "Edit178", "Label952", "Label954", "ComboBox32", "ComboBox159",
    "ComboBox160", "ComboBox161", "ComboBox162", "Edit331", "Edit332", "Edit333", "Label1481", "Label1482",
    "Label1483", "Label1484", "Label1485", "Label1486", "Label1487", "Label1488", "Label1489", "Label1490",
    "Label1491", "Label1492", "Label1665", "Label1666", "Something", "Button157", "newBod", "Button379", "BodPrint",
    "Button90", "Panel14", "ChBod", "ClBodDet", "Panel15", "OkName", "CloseName", "Panel16", "OKNewBod",
    "CanNewBod", "Panel17", "OkBodpol", "canBodpol", "Panel18",
};
// Entries are not sorted by number: "dt101" and "dt102" come before "dt84" and "dt85". Search the
// whole list before adding a name, so that it isn't entered twice.
constexpr const char* taskmanControls[] = {
    "CheckBox318", "CheckBox319", "CheckBox320", "CheckBox321", "CheckBox332", "ComboBox292", "CheckBox548",
    "CheckBox549", "CheckBox601", "Label2906", "CheckBox602", "ComboBox68", "ComboBox96", "CheckBox322",
    "CheckBox323", "CheckBox324", "CheckBox325", "CheckBox326", "Edit342", "CheckBox328", "CheckBox331",
    "ComboBox72", "CheckBox375", "Edit418", "CheckBox431", "CheckBox432", "Label1514", "Label1515", "Edit340",
    "Label1522", "Edit809", "CheckBox585", "CheckBox596", "RichEdit18", "dt101", "dt102", "dt84", "dt85", "dt103",
    "dt104", "ComboBox70", "ComboBox69", "Label1528", "Label1526", "Label2853", "Label2854", "Label2855",
    "Label2856", "Label2857", "Label2858", "Label2859", "Label2860", "Label2861", "Label2862", "Label1524",
    "Label1527", "Label1572", "Label2847", "dt106", "dt107", "ComboBox141", "ComboBox142", "ComboBox143",
    "ComboBox144", "ComboBox145", "ComboBox280", "ComboBox281", "ComboBox282", "ComboBox283", "ComboBox284",
    "ComboBox298", "ComboBox299", "ComboBox300",
};
// "ClamDat" here and "ClaimDat" in the Members list are two different names, one letter apart;
// changing either to match the other would point it at another name.
constexpr const char* ClaimNotControls[] = {
    "BClaimNr", "Branch", "DecName", "ComboBox430", "Label3039", "Edit843", "ComboBox431", "Label3041", "Edit844",
    "Cause", "DateDeath", "DPaidTo", "ClamDat", "ClaimType", "Label2218", "Edit636", "Edit638", "Reporting",
    "Edit233", "Edit826", "Claimant", "Edit234", "Edit827", "ComboBox429", "ComboBox260", "DeathNote", "ClaimNoti",
    "ClaimForm", "OrderReq", "IDDec", "IDClaim", "MarryCert", "VLMAff", "PolAff", "MedRep", "DecPol", "Still",
    "ApplicForm", "premEnq", "Ammend", "DeathCert", "BI", "FunCheck", "Accepted",
};
// The edits run without a gap from "Edit245" to "Edit259", but the run ends there, because
// "Edit260" is listed under Members. Neighbouring numbers therefore don't imply the same screen.
constexpr const char* recfuneControls[] = {
    "ComboBox46", "Edit245", "Edit246", "Edit247", "Edit248", "Edit249", "Edit250", "richedit6", "Label1687",
    "Edit251", "Edit252", "Edit253", "Edit254", "Edit255", "Edit417", "Edit634", "richedit7", "Edit256", "Edit257",
    "Edit258", "Edit259", "Edit423", "ComboBox191", "ComboBox237", "Richedit8", "CheckBox538", "Edit753",
    "Label2606", "ComboBox47", "sg204", "Label2893", "Label2894", "Label2895", "Label2896", "Label2897",
    "Label2898", "Label2886", "Label2900", "Label2899", "Label2901", "Panel38", "Cancel",
};
// The run "Edit263" to "Edit276" is complete, fourteen entries, while "Edit346" stands apart from
// it. "ComboBox170" belongs to this list and "ComboBox169" to the complaint list, two screens
// whose names are easily confused.
constexpr const char* complainnewControls[] = {
    "CheckBox71", "CheckBox72", "Label1325", "Edit263", "Edit264", "Edit265", "Edit266", "Edit267", "Edit268",
    "Edit269", "Edit270", "Edit271", "Edit272", "Edit273", "Edit274", "Edit275", "Edit276", "Edit346",
    "ComboBox170", "GroupBox18", "GroupBox19", "Button87", "Button88",
};
// One short series is spelt three ways: "SMS2", "SmS3", then "sms4" and "sms5". "SmsArrears" and
// "SmsArrears2" are separate entries, as are "SmsCancelledPol" and "SmsCancellation".
constexpr const char* smsexportControls[] = {
    "Edit172", "SmsDoublePremium2", "SmsArrears2", "SmsWeekend", "SmsMissedDate", "SmsNewDebitOrder",
    "SmsCollectionWeekend", "SmsChildOver21", "SmsCollectionDate", "SmsCancelledPol", "SmsArrears",
    "SmsCancellation", "SmsDoubleDeduction", "DateTimePicker34", "dt58", "dt59", "dt60", "SMS2", "SmS3", "sms4",
    "sms5", "dt306", "LabelSmsCount", "Button80",
};
// Twenty entries: ten numbered names, then the same ten with an "Am" ending. The case shifts
// within both halves, for example "EaPol8Am" followed by "eapol9am" and "Eapol10am", so the names
// can't be generated from a counter.
constexpr const char* AddpolyControls[] = {
    "EaPol1", "EaPol2", "EaPol3", "EaPol4", "EaPol5", "EaPol6", "EaPol7", "EaPol8", "Eapol9", "Eapol10", "Eapol1Am",
    "Eapol2Am", "Eapol3Am", "Eapol4Am", "Eapol5Am", "Eapol6Am", "Eapol7Am", "EaPol8Am", "eapol9am", "Eapol10am",
};
// The five "SecTab" names are entered one by one next to "PageControl2", so a further one would
// need its own line here.
constexpr const char* SecurityControls[] = {
    "UserGrid", "PageControl2", "Newname", "NewLogin", "NewDate", "UBranch", "SecTabPolicies", "SecTabClaims",
    "SecTabVehicles", "SecTabStock", "SecTabMisc", "SecNameLabel", "SecLoginLabel", "SecDateLabel",
    "SecBranchLabel", "SecRole1Label",
};
// "plastic" is lower case while "Paper", "PlasticFront" and "PlasticBack" are not; keep each as
// written.
constexpr const char* CardPrintControls[] = {
    "Onecard", "PrintFront", "PrintBack", "StatusNotActive", "CardFrom", "CardTo", "Paper", "plastic",
    "PlasticFront", "PlasticBack", "CardCount", "CardGrid", "PrintOneCard", "PrintOne", "Button30",
};
// This list and StockMain each name their own grid, "SalesGrid" here and "StockGrid" there.
constexpr const char* SalesPanControls[] = {
    "ComboBox15", "Label677", "MaskEdit2", "Label689", "Label690", "SalesGrid", "Label693", "Edit60",
    "AddSalesItem", "OkSale", "CancelSale",
};
// Numbered and descriptive names are mixed, so a search by one naming pattern, such as "Help",
// misses "sg78", "Button148" and the two numbered labels.
constexpr const char* ghelpControls[] = {
    "sg78", "HelpName", "HelpDesc", "HelpFile", "HelpPages", "HelpWidth", "Label1566", "HelpFiguresLabel",
    "Label1563", "Button148",
};
// "DT75" and "Dt76" differ in case from each other and from the "dt" names in the other lists,
// such as "dt78" under Report.
constexpr const char* morttempControls[] = {
    "DT75", "Dt76", "ComboBox63", "Edit328", "ComboBox156", "Label2018", "Edit561", "Edit637", "Edit648",
    "Label2284",
};
// "CheckBox18" to "CheckBox20" belong here, although "CheckBox15" to "CheckBox17" are in the
// Report list.
constexpr const char* AlertControls[] = {
    "CheckPost", "CheckID", "CheckCell", "CheckHome", "CheckBox18", "CheckBox19", "CheckBox20", "CheckBox546",
    "CheckBox586", "stg6",
};
// Two of the six entries are buttons by name, so a list may cover more than labels and input
// fields.
constexpr const char* postlookControls[] = {
    "Edit403", "Label1121", "Label1123", "Label1125", "Button206", "Button205",
};
// Not to be mixed up with complainnew, which has a list and a row of its own.
constexpr const char* complaintControls[] = {
    "RadioButton11", "RadioButton12", "ComboBox169", "sg28", "DetailsRef", "DetailsReceived", "DetMemberNr",
};
// Here the screen's name is itself a numbered panel name; the row in Screens must use "Panel92"
// unchanged.
constexpr const char* Panel92Controls[] = {
    "Label1610", "Edit399", "RecordDescription", "RecordFile",
};
// "ComboBox23" is listed here and "ComboBox22" under assetman.
constexpr const char* StockMainControls[] = {
    "GroupBox5", "StockGrid", "ComboBox23",
};
constexpr const char* tagprintControls[] = {
    "ComboBox39", "Edit232", "CheckBox53",
};
// A screen with one control still gets an array, so its row in Screens has the same shape as the
// longer ones. Six lists, from here to Login, have a single entry.
constexpr const char* assetmanControls[] = {
    "ComboBox22",
};
constexpr const char* opPanelControls[] = {
    "ComboBox48",
};
// "RadioButton13" stands alone here; 11 and 12 are in the complaint list.
constexpr const char* Panel94Controls[] = {
    "RadioButton13",
};
constexpr const char* VerpanControls[] = {
    "VerList",
};
constexpr const char* ViewArrangeControls[] = {
    "FunGrid",
};
// The login panel's company label, "Label2604", which an edition profile can move, is in none of
// these lists, so this table asks for no font step on it.
constexpr const char* LoginControls[] = {
    "Label1900",
};

// Ties each of the 27 arrays to its screen, in the order in which the arrays are defined above.
// Nothing checks that a name and its array belong together: pairing "complaint" with
// complainnewControls would compile and hand out the wrong controls. When a list is removed,
// remove its row as well.
constexpr FontStepScreen Screens[] = {
    {"Members", MembersControls},
    {"BranchNew", BranchNewControls},
    {"Report", ReportControls},
    {"bodyman", bodymanControls},
    {"taskman", taskmanControls},
    {"ClaimNot", ClaimNotControls},
    {"recfune", recfuneControls},
    {"complainnew", complainnewControls},
    {"smsexport", smsexportControls},
    {"Addpoly", AddpolyControls},
    {"Security", SecurityControls},
    {"CardPrint", CardPrintControls},
    {"SalesPan", SalesPanControls},
    {"ghelp", ghelpControls},
    {"morttemp", morttempControls},
    {"Alert", AlertControls},
    {"postlook", postlookControls},
    {"complaint", complaintControls},
    {"Panel92", Panel92Controls},
    {"StockMain", StockMainControls},
    {"tagprint", tagprintControls},
    {"assetman", assetmanControls},
    {"opPanel", opPanelControls},
    {"Panel94", Panel94Controls},
    {"Verpan", VerpanControls},
    {"ViewArrange", ViewArrangeControls},
    {"Login", LoginControls},
};

} // namespace

std::span<const FontStepScreen> fontStepScreens()
{
    // The array converts to a span that carries its length, here 27 rows, so a row added above is
    // included with no count to update. Nothing is copied. The table and the name arrays have
    // static storage, so the caller may keep the span for as long as the program runs, but can't
    // change the rows through it.
    return Screens;
}

} // namespace app::displaylayout
