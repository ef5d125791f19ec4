/*
 * Keeps one constant table that ties the columns of `funeral` to the controls showing them, the
 * form of their value and the save statements that write them. Loading and saving both go by it,
 * so a control changed here changes for both directions at once. A load looks a column up by name,
 * splits its control names and lets the form decide how the field is shown; a save statement goes
 * the other way, from its label to the columns carrying it. Nothing here changes at run time, so
 * the pointers and the span handed out stay valid throughout.
 */
#include "funerals/arrangementcolumns.h"

namespace funerals {

namespace {

using F = ColumnForm;

// Kinds as the controls name themselves.
constexpr const char* Ed = "Edit";
// `loadText` puts the stored text into such a box as text, while `loadSelection` looks for the
// matching entry first and falls back to the text.
constexpr const char* Cb = "ComboBox";
// Stands for date pickers and time pickers alike. A row with two names gives the date picker first
// and the time picker second, and rows may share them: `MortToHome` and `t8` serve both
// `morttohomeend` and `tttimes1`, the one to the minute, the other to the second.
constexpr const char* Dt = "DateTimePicker";
// Ticks are stored in more than one way, so the form must be looked at and not just the kind:
// `quote` keeps "Y" or "N", `subtrip` keeps "1" or "0", and `CofSize` keeps one value for five
// boxes.
constexpr const char* Ck = "CheckBox";
// Memos are loaded whole through `loadText`, whether the save writes them, as with `FunCom`, or
// another screen does, as with `Memo9`.
constexpr const char* Me = "Memo";
// Used by `addcomm` alone. `loadText` knows edits, combo boxes, labels and memos and throws on
// anything else, so a control of this kind can be filled by it only if it derives from one of
// those.
constexpr const char* Re = "RichEdit";
// For figures the operator sees but does not type: `sub`, `vat` and the total line. `Balance` and
// `invamount` are both cut from `Total`, at different characters, so changing that caption's
// wording shifts both stored values.
constexpr const char* Lb = "Label";

// Pages and panels.
constexpr const char* P1 = "FunArr";
// The panel tells where the control stands, which need not fit the group the row is listed in:
// `cofitem` is among the items of page 2, yet its `ComboBox236` is on page 3.
constexpr const char* P2 = "FunArrP2";
// Page 3 also holds controls the save leaves alone: `AuthNo` is shown there, but `authno` carries
// no statement label because the authorisation writes it.
constexpr const char* P3 = "FunArrP3";
// The legs' pickers and odometer boxes. `bodtranodo1` and `bodtranodo2` are on this panel too but
// carry no label, so a save never overwrites what the trip authorisation recorded.
constexpr const char* Tr = "Panel19";
// Only `gpse` and `gpsn` of this panel belong to the arrangement's save; its other boxes are
// written by the tracker.
constexpr const char* Tk = "Panel101";
// One panel does not mean one statement: the amounts here go with N6 and E6, while `urndesc` goes
// with N4 and E7.
constexpr const char* Cr = "Panel23";
// All rows of this panel share the labels N5 and E7, so transfers and ex-municipal trips are
// written together.
constexpr const char* Bt = "Panel72";
// The save writes four boxes of this panel, `bnveh`, `bnlow`, `bntent` and `bngaz`. The others
// have empty labels; giving them one would let two screens write the same column.
constexpr const char* Ws = "Panel140";

constexpr FuneralColumn kColumns[] = {
    // Deceased, policy and kind of funeral.
    {"LidNo", "FunLidno", Ed, P1, F::Text, "I E1"},
    {"Branch", "FunBranch", Cb, P1, F::Text, "I E1"},
    {"DateRec", "FunRec", Dt, P1, F::Date, "I E1", true},
    {"DecName", "FunName", Ed, P1, F::Text, "I E1"},
    {"DecId", "FunId", Ed, P1, F::Text, "I E1"},
    {"DecGend", "FunGend", Cb, P1, F::Text, "I E1"},
    {"DeathCause", "FunCause", Cb, P1, F::Text, "I E1"},
    {"DeathDate", "DeathDate", Dt, P1, F::Date, "I E1", true},
    {"DeathAddress", "DeathAdres", Ed, P1, F::Text, "I E1"},
    {"decarea", "Edit334", Ed, P1, F::Text, "N3"},
    {"dectown", "Edit335", Ed, P1, F::Text, "N3"},
    {"addarea", "Edit334", Ed, P1, F::Text, "N6 E4"},
    {"addtown", "Edit335", Ed, P1, F::Text, "N6 E4"},
    {"depen", "ComboBox33", Cb, P1, F::Text, "N3 E5"},
    {"FunType", "FunTipe", Cb, P1, F::Text, "I E1"},
    {"MemType", "PolTipe", Cb, P1, F::Text, "I E1"},
    {"Value", "FunValue", Ed, P1, F::Text, "I E1"},
    {"CofSize", "CheckBox5 CheckBox4 CheckBox3 CheckBox2 CheckBox1", Ck, P1, F::CoffinSize, "I E1"},
    {"cremate", "ComboBox34", Cb, P1, F::Text, "N3 E3"},
    {"credit", "ComboBox35", Cb, P1, F::Text, "N1 E3"},
    {"quote", "CheckBox47", Ck, P1, F::FlagYN, "N1 E2"},
    {"package", "ComboBox259", Cb, P1, F::Text, "N5 E7"},
    {"membpack", "Edit755", Ed, P1, F::Text, "N5 E7"},
    {"bodytag", "Edit338", Ed, P1, F::Text, "N1"},

    // Reporter and arranger.
    {"ReportName", "ReportName", Ed, P1, F::Text, "I E1"},
    {"ReportId", "ReportId", Ed, P1, F::Text, "I E1"},
    {"ReportRel", "ReportRel", Ed, P1, F::Text, "I E1"},
    {"ReportPhone", "ReportPhone", Ed, P1, F::Text, "I E1"},
    {"Arrange", "Arrange", Ed, P3, F::Text, "N2 E4"},
    {"ArrangeRel", "Arrangerel", Cb, P3, F::Text, "N2 E4"},

    // Items and amounts of page 2.
    {"Coffin", "Coffin", Cb, P2, F::Text, "I E1"},
    {"CofCost", "CoffinAm", Ed, P2, F::Money, "I E1"},
    {"NameCof", "NameCof", Ed, P2, F::Text, "I E1"},
    {"CofNameCost", "NameCofAm", Ed, P2, F::Money, "I E1"},
    {"cofitem", "ComboBox236", Cb, P3, F::Text, "N2 E2"},
    {"actcof", "ComboBox189", Cb, P2, F::Text, "N3 E5"},
    {"TentChair", "Tent TT", Dt, P2, F::MomentMinutes, "I E1"},
    {"TentChairCost", "TentAm", Ed, P2, F::Money, "I E1"},
    {"tentplace", "Edit195", Ed, P2, F::Text, "N3 E5"},
    {"tentref", "Edit244", Ed, P2, F::Text, "N3 E3"},
    {"Public", "PublicAdd", Dt, P2, F::Date, "I E1"},
    {"PublicCost", "PublicAddAm", Ed, P2, F::Money, "I E1"},
    {"Toilet", "Toilet", Dt, P2, F::Date, "I E1"},
    {"ToiletCost", "ToiletAm", Ed, P2, F::Money, "I E1"},
    {"MortDesc", "MortDesc", Ed, P2, F::Text, "I E1"},
    {"MortCost", "MortAm", Ed, P2, F::Money, "I E2"},
    {"LowerPlace", "LowerDev", Cb, P2, F::Text, "I E2"},
    {"LowerDate", "LowerDate T4", Dt, P2, F::MomentMinutes, "I E2", true},
    {"LowerCost", "LowerAm", Ed, P2, F::Money, "I E2"},
    {"lowerfin", "", "", "", F::Computed, "N7 E8"},
    {"GraveTentDesc", "GraveTent", Ed, P2, F::Text, "I E2"},
    {"GraveTentCost", "GraveTentAm", Ed, P2, F::Money, "I E2"},
    {"ProgType", "ProgTipe", Cb, P2, F::Text, "N1 E2"},
    {"ProgAmount", "ProgQuan", Ed, P2, F::Text, "N1 E2"},
    {"ProgCost", "ProgAm", Ed, P2, F::Money, "N1 E2"},
    {"FlowerDesc", "Flower", Cb, P2, F::Text, "N1 E2"},
    {"FlowerCost", "FlowerAm", Ed, P2, F::Money, "N1 E2"},
    {"StoneDesc", "Stone", Ed, P2, F::Text, "N1 E2"},
    {"StoneCost", "StoneAm", Ed, P2, F::Money, "N1 E2"},
    {"Shroud", "Shroud", Cb, P2, F::Text, "N1 E2"},
    {"ShroudCost", "ShroudAm", Ed, P2, F::Money, "N1 E2"},
    {"Crossy", "Cross", Ed, P2, F::Text, "N1 E3"},
    {"CrossCost", "CrossAm", Ed, P2, F::Money, "N1 E3"},
    {"BodyBag", "BodyBag", Ed, P2, F::Text, "N1 E2"},
    {"BodyBagCost", "BodyBagAm", Ed, P2, F::Money, "N1 E2"},
    {"Blanket", "Blanket", Ed, P2, F::Text, "N1 E4"},
    {"BlanketCost", "BlanketAm", Ed, P2, F::Money, "N1 E4"},
    {"AdminFee", "Admin", Ed, P2, F::Text, "N2 E4"},
    {"AdminCost", "AdminAm", Ed, P2, F::Money, "N2 E4"},
    {"Handling", "Hand", Ed, P2, F::Text, "N2 E4"},
    {"HandlingCost", "HandAm", Ed, P2, F::Money, "N2 E4"},
    {"Service", "Serv", Ed, P2, F::Text, "N2 E4"},
    {"ServiceCost", "ServAm", Ed, P2, F::Money, "N2 E4"},
    {"AhIn", "AhIn", Dt, P2, F::Date, "N2 E4"},
    {"AhInCost", "AhInAm", Ed, P2, F::Money, "N2 E4"},
    {"AhOut", "AhOut", Dt, P2, F::Date, "N2 E4"},
    {"AhOutCost", "AhOutAm", Ed, P2, F::Money, "N2 E4"},
    {"PrepareBody", "BodPrep", Ed, P2, F::Text, "N2 E4"},
    {"PrepareCost", "BodPrepAm", Ed, P2, F::Money, "N2 E4"},
    {"Grocery", "GrocMon", Ed, P2, F::Text, "N2 E4"},
    {"GroceryCost", "GrocMonAm", Ed, P2, F::Money, "N2 E4"},
    {"CofStand", "CofStand", Ed, P2, F::Text, "N2 E4"},
    {"CofStandCost", "CofStandAm", Ed, P2, F::Money, "N2 E4"},
    {"funcomm", "Edit168", Ed, P2, F::Money, "N1"},
    {"funcomm2", "Edit353", Ed, P2, F::Money, "N1 E2"},

    // Cremation page.
    {"CremDoc1", "Edit197", Ed, Cr, F::Money, "N6 E6"},
    {"CremDoc2", "Edit198", Ed, Cr, F::Money, "N6 E6"},
    {"CremDoc3", "Edit199", Ed, Cr, F::Money, "N6 E6"},
    {"CremFee", "Edit200", Ed, Cr, F::Money, "N6 E6"},
    {"chapel", "Edit201", Ed, Cr, F::Money, "N6 E6"},
    {"pianist", "Edit202", Ed, Cr, F::Money, "N6 E6"},
    {"Attend", "Edit203", Ed, Cr, F::Money, "N6 E6"},
    {"urn", "Edit204", Ed, Cr, F::Money, "N6 E6"},
    {"urndesc", "ComboBox174", Cb, Cr, F::Text, "N4 E7"},

    // Member upgrades and package options of page 3.
    {"cofupname", "ComboBox105", Cb, P3, F::Text, "N3 E6"},
    {"cofupam", "Edit406", Ed, P3, F::Money, "N3 E6"},
    {"floupname", "ComboBox106", Cb, P3, F::Text, "N3 E6"},
    {"floupam", "Edit407", Ed, P3, F::Money, "N3 E6"},
    {"famvehname", "ComboBox107", Cb, P3, F::Text, "N3 E6"},
    {"famveham", "Edit409", Ed, P3, F::Money, "N3 E6"},
    {"famvehkm", "Edit408", Ed, P3, F::Text, "N3 E6"},
    {"shroup", "ComboBox112", Cb, P3, F::Text, "N4 E5"},
    {"shroupam", "Edit410", Ed, P3, F::Money, "N4 E5"},
    {"sleepo", "CheckBox371", Ck, P3, F::FlagYN, "N4 E6"},
    {"sleepam", "Edit411", Ed, P3, F::Money, "N4 E6"},
    {"notent", "CheckBox441", Ck, P3, F::FlagYN, "I N4 E5"},
    {"nogroc", "CheckBox449", Ck, P3, F::FlagYN, "I N4 E4"},
    {"puplow", "CheckBox541", Ck, P3, F::FlagYN, "N5 E7"},
    {"pupex", "CheckBox542", Ck, P3, F::FlagYN, "N5 E7"},

    // Invoice and remarks of page 3.
    {"Invoice", "InvNo", Ed, P3, F::Text, "N2 E4"},
    {"sub", "Label883", Lb, P3, F::Money, "N3 E5"},
    {"vat", "Label886", Lb, P3, F::Money, "N3 E5"},
    {"Balance", "Total", Lb, P3, F::TotalFrom14, "N2 E4"},
    {"invamount", "Total", Lb, P3, F::TotalFrom13, "N2 E5"},
    {"upgradetot", "FunBal", Ed, P3, F::Money, "N2 E2"},
    {"Remarks", "FunCom", Me, P3, F::Lines, "N2 E4"},
    {"addcomm", "RichEdit5", Re, P3, F::Lines, "N3 E3"},

    // Funeral vehicle, travel and transport legs.
    {"VehType", "VehTipe", Cb, Tr, F::Text, "I E1"},
    {"VehReg", "VehReg", Cb, Tr, F::Text, "I E1"},
    {"VehCost", "VehCost", Ed, Tr, F::Money, "I E1"},
    {"subtrip", "CheckBox280", Ck, Tr, F::Flag10, "N3 E2"},
    {"KmIn1", "KmIn1", Ed, Tr, F::Text, "I E1"},
    {"KmIn2", "KmIn2", Ed, Tr, F::Text, "I E1"},
    {"KmInCost", "KmInTot", Ed, Tr, F::Money, "I E1"},
    {"KmOut1", "KmOut1", Ed, Tr, F::Text, "I E1"},
    {"KmOut2", "KmOut2", Ed, Tr, F::Text, "I E1"},
    {"KmOutCost", "KmOutTot", Ed, Tr, F::Money, "I E1"},
    {"MortOut", "MortOut T1", Dt, Tr, F::MomentMinutes, "I E1"},
    {"tomortest", "Edit191", Ed, Tr, F::Text, "N3 E5"},
    {"tomortodo1", "Edit182", Ed, Tr, F::Text, "N3 E5"},
    {"tomortodo2", "Edit183", Ed, Tr, F::Text, "N3 E5"},
    {"MortToHome", "MortToHome T2", Dt, Tr, F::MomentMinutes, "I E1"},
    {"morttohomeend", "MortToHome t8", Dt, Tr, F::MomentMinutes, "N3 E3"},
    {"tttimes1", "MortToHome t8", Dt, Tr, F::MomentSeconds, "N1 E3"},
    {"tohomeest", "Edit190", Ed, Tr, F::Text, "N3 E5"},
    {"tohomeodo1", "Edit181", Ed, Tr, F::Text, "N3 E5"},
    {"tohomeodo2", "Edit184", Ed, Tr, F::Text, "N3 E5"},
    {"MortHomeVeh", "ComboBox45", Cb, Tr, F::Text, "N1 E3"},
    {"HomeToChurch", "HomeToChurch T3", Dt, Tr, F::MomentMinutes, "I E2"},
    {"tttimes2", "HomeToChurch DateTimePicker2", Dt, Tr, F::MomentSeconds, "N1 E3"},
    {"toShuEst", "Edit189", Ed, Tr, F::Text, "N3 E5"},
    {"toChuOdo1", "Edit179", Ed, Tr, F::Text, "N3 E5"},
    {"ToChuOdo2", "Edit185", Ed, Tr, F::Text, "N3 E5"},
    {"ChurchToGrave", "ChurchToGrave T5", Dt, Tr, F::MomentMinutes, "I E2", true},
    {"tttimes3", "ChurchToGrave DateTimePicker3", Dt, Tr, F::MomentSeconds, "N1 E3"},
    {"toGraEst", "Edit188", Ed, Tr, F::Text, "N3 E5"},
    {"ToGraOdo1", "Edit180", Ed, Tr, F::Text, "N3 E5"},
    {"ToGraOdo2", "Edit186", Ed, Tr, F::Text, "N3 E5"},
    {"bodtrandt1", "dt51", Dt, Tr, F::Date, "N4 E6"},
    {"bodtrandt2", "dt51 dt52", Dt, Tr, F::MomentSeconds, "N4 E6"},
    {"bodtrandt3", "dt51 dt54", Dt, Tr, F::MomentSeconds, "N4 E6"},
    {"bodtranest", "Edit415", Ed, Tr, F::Text, "N2 E3"},
    // Shown on the transport page, written only by the trip authorisation.
    {"bodtranodo1", "Edit413", Ed, Tr, F::Other, ""},
    {"bodtranodo2", "Edit414", Ed, Tr, F::Other, ""},
    {"travmtoh", "ComboBox108", Cb, Tr, F::Text, "N3 E6"},
    {"travhtoh", "ComboBox109", Cb, Tr, F::Text, "N3 E6"},
    {"travctog", "ComboBox110", Cb, Tr, F::Text, "N3 E6"},
    {"TransAmount", "Edit194", Ed, Tr, F::Money, "N3 E5"},
    {"gpse", "Edit336", Ed, Tk, F::Text, "N1 E3"},
    {"gpsn", "Edit337", Ed, Tk, F::Text, "N1 E3"},
    // The tracker-km panel's own columns.
    {"chugpe", "Edit585", Ed, Tk, F::Other, ""},
    {"chugps", "Edit592", Ed, Tk, F::Other, ""},
    {"gragpe", "Edit593", Ed, Tk, F::Other, ""},
    {"gragps", "Edit594", Ed, Tk, F::Other, ""},
    {"netodobb1", "", "", "", F::Other, ""},
    {"netodobb2", "", "", "", F::Other, ""},
    {"netodobg1", "", "", "", F::Other, ""},
    {"netodobg2", "", "", "", F::Other, ""},
    {"netodobh1", "", "", "", F::Other, ""},
    {"netodobh2", "", "", "", F::Other, ""},
    {"netodobctoch1", "", "", "", F::Other, ""},
    {"netodobctoch2", "", "", "", F::Other, ""},
    {"netstkm1", "", "", "", F::Other, ""},
    {"netstkm2", "", "", "", F::Other, ""},
    {"netstkm3", "", "", "", F::Other, ""},
    {"netstkm4", "", "", "", F::Other, ""},
    {"netstkm5", "", "", "", F::Other, ""},
    {"netstkm6", "", "", "", F::Other, ""},
    {"netstkm7", "", "", "", F::Other, ""},
    {"netstkm8", "", "", "", F::Other, ""},
    {"netstkm9", "", "", "", F::Other, ""},
    {"netstkm10", "", "", "", F::Other, ""},
    {"branchtime1", "", "", "", F::Other, ""},
    {"branchtime2", "", "", "", F::Other, ""},
    {"tomorttime1", "", "", "", F::Other, ""},
    {"tomorttime2", "", "", "", F::Other, ""},
    {"tohometime1", "", "", "", F::Other, ""},
    {"tohometime2", "", "", "", F::Other, ""},
    {"tohometime3", "", "", "", F::Other, ""},
    {"tohometime4", "", "", "", F::Other, ""},
    {"tochutime1", "", "", "", F::Other, ""},
    {"tochutime2", "", "", "", F::Other, ""},
    {"tochutime3", "", "", "", F::Other, ""},
    {"tochutime4", "", "", "", F::Other, ""},
    {"tochutime5", "", "", "", F::Other, ""},
    {"tochutime6", "", "", "", F::Other, ""},
    {"togratime1", "", "", "", F::Other, ""},
    {"togratime2", "", "", "", F::Other, ""},
    {"togratime3", "", "", "", F::Other, ""},
    {"togratime4", "", "", "", F::Other, ""},
    {"netfilled", "", "", "", F::Other, ""},

    // Branch transfers and ex-municipal trips.
    {"transveh1", "ComboBox163", Cb, Bt, F::Text, "N5 E7"},
    {"transveh2", "ComboBox164", Cb, Bt, F::Text, "N5 E7"},
    {"transveh3", "ComboBox165", Cb, Bt, F::Text, "N5 E7"},
    {"transodo1", "Edit565", Ed, Bt, F::Text, "N5 E7"},
    {"transodo2", "Edit568", Ed, Bt, F::Text, "N5 E7"},
    {"transodo3", "Edit571", Ed, Bt, F::Text, "N5 E7"},
    {"transodod1", "Edit566", Ed, Bt, F::Text, "N5 E7"},
    {"transodod2", "Edit569", Ed, Bt, F::Text, "N5 E7"},
    {"transodod3", "Edit572", Ed, Bt, F::Text, "N5 E7"},
    {"exmunveh1", "ComboBox166", Cb, Bt, F::Text, "N5 E7"},
    {"exmunveh2", "ComboBox167", Cb, Bt, F::Text, "N5 E7"},
    {"exmunodo1", "Edit574", Ed, Bt, F::Text, "N5 E7"},
    {"exmunodo11", "Edit576", Ed, Bt, F::Text, "N5 E7"},
    {"exmunodo2", "Edit575", Ed, Bt, F::Text, "N5 E7"},
    {"exmunodo22", "Edit577", Ed, Bt, F::Text, "N5 E7"},

    // Staff and workshop.
    {"fundrv", "ComboBox151", Cb, P3, F::Text, "N4 E5"},
    {"funass", "ComboBox152", Cb, P3, F::Text, "N4 E5"},
    {"bnveh", "Edit549", Ed, Ws, F::Text, "N4 E5"},
    {"bnlow", "Edit550", Ed, Ws, F::Text, "N4 E5"},
    {"bntent", "Edit551", Ed, Ws, F::Text, "N4 E5"},
    {"bngaz", "Edit552", Ed, Ws, F::Text, "N4 E5"},
    // The workshop panel's Update writes the rest of its bookings.
    {"bnhig", "Edit553", Ed, Ws, F::Other, ""},
    {"bncofst", "Edit563", Ed, Ws, F::Other, ""},
    {"bnchu", "Edit564", Ed, Ws, F::Other, ""},
    {"bnchair", "Edit581", Ed, Ws, F::Other, ""},
    {"bncover", "Edit582", Ed, Ws, F::Other, ""},
    {"bnvehcomm", "Memo9", Me, Ws, F::Other, ""},
    {"bnlowcomm", "Memo10", Me, Ws, F::Other, ""},
    {"bntentcomm", "Memo11", Me, Ws, F::Other, ""},
    {"bngazcomm", "Memo12", Me, Ws, F::Other, ""},
    {"bnhigcomm", "Memo13", Me, Ws, F::Other, ""},
    {"bncoffcomm", "Memo14", Me, Ws, F::Other, ""},
    {"bnchtrocomm", "Memo15", Me, Ws, F::Other, ""},
    {"bnchaircomm", "Memo17", Me, Ws, F::Other, ""},
    {"bncovcomm", "Memo18", Me, Ws, F::Other, ""},
    {"mailagain", "", "", "", F::Fixed, "E5"},
    {"bookackuser", "", "", "", F::Other, ""},
    {"bookackdate", "", "", "", F::Other, ""},

    // Authorisation, control and audit.
    {"MortNo", "MortNo", Ed, P1, F::Text, "I E1"},
    {"authno", "AuthNo", Ed, P3, F::Other, ""},
    {"authkey", "", "", "", F::Other, ""},
    {"authby", "", "", "", F::Other, ""},
    {"authdate", "", "", "", F::Other, "", true},
    {"finauth", "Edit206", Ed, P3, F::Text, "N1 E3"},
    {"stockdone", "", "", "", F::Other, ""},
    {"authcan", "", "", "", F::Other, ""},
    {"authcanwho", "", "", "", F::Other, ""},
    {"authcanwhen", "", "", "", F::Other, ""},
    {"authcanres", "Memo16", Me, "Panel20", F::Other, ""},
    {"mancomm", "Memo20", Me, "Panel59", F::Other, ""},
    {"ltauser", "", "", "", F::Other, ""},
    {"ltawhen", "", "", "", F::Other, ""},
    {"ltaauth", "Edit639", Ed, Ws, F::Other, ""},
    {"exmunuser", "", "", "", F::Other, ""},
    {"exmunwhen", "", "", "", F::Other, ""},
    {"exmunauth", "Edit143", Ed, Ws, F::Other, ""},
    {"membacc", "", "", "", F::Other, ""},
    {"Rec1Nr", "", "", "", F::Other, ""},
    {"Rec2Nr", "", "", "", F::Other, ""},
    {"Rec3Nr", "", "", "", F::Other, ""},
    {"Rec1Am", "", "", "", F::Other, ""},
    {"Rec2Am", "", "", "", F::Other, ""},
    {"Rec3Am", "", "", "", F::Other, ""},
    {"Rec1Date", "", "", "", F::Other, ""},
    {"Rec2Date", "", "", "", F::Other, ""},
    {"Rec3Date", "", "", "", F::Other, ""},
    {"RecOperator1", "", "", "", F::Other, ""},
    {"RecOperator2", "", "", "", F::Other, ""},
    {"RecOperator3", "", "", "", F::Other, ""},
    {"user", "", "", "", F::LoginName, "I"},
    {"datedone", "", "", "", F::ServerTime, "I"},
};

// Splits a table string at its blanks, so a control name or label cannot contain one itself. "Tent
// TT" gives the two names `Tent` and `TT`.
QStringList words(const char* text)
{
    // Skipping empty parts makes "" an empty list; otherwise it would be a list of one empty name.
    // `LoadColumns` relies on this to notice a column without a control, and `columnsWrittenBy` to
    // keep columns of other screens out of every statement.
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

// Position matters to the callers: `LoadColumns` sets the date on entry 0 and the time on entry 1,
// so a row of either moment form must have two names. "LowerDate T4" puts the date into
// `LowerDate` and the time into `T4`. The size boxes are listed from `CheckBox5` down to
// `CheckBox1`, and the first ticked one counts.
QStringList FuneralColumn::controlNames() const { return words(controls); }

QStringList FuneralColumn::statementLabels() const { return words(statements); }

// A view of the table itself, not a copy. The table is a compile-time constant, so the view can be
// used even while other static objects are still being set up.
std::span<const FuneralColumn> funeralColumns() { return kColumns; }

// Walks the whole table and keeps the rows carrying the label, so moving a column to another
// statement needs a change of its label only. "N7" gives just `lowerfin`; "N6" gives `addarea` and
// `addtown` and then the eight cremation amounts from `CremDoc1` to `urn`. The label's case
// counts: "n7" finds nothing.
QStringList columnsWrittenBy(const QString& statement)
{
    QStringList out;
    for (const FuneralColumn& c : kColumns) {
        // Compares whole labels, not parts of the string: "E" does not match a row labelled "N1
        // E3".
        if (c.statementLabels().contains(statement))
            out << QString::fromLatin1(c.column);
    }
    // Empty for a label no row carries; no error is raised, so a mistyped label shows up only as
    // missing columns.
    return out;
}

// Searches from the top on each call, which is fine for a load's few dozen names. The pointer
// leads into the table, so the caller neither frees it nor needs to copy it, and must test it for
// null: `LoadColumns` turns null into an exception naming the column.
const FuneralColumn* funeralColumn(const QString& name)
{
    // The loop variable has to stay a reference: with a copy, the address returned below would
    // point at a local that is gone after the return.
    for (const FuneralColumn& c : kColumns) {
        // Case is ignored because the table mixes spellings, as in `toChuOdo1` beside `ToChuOdo2`.
        // The whole name must match, so "bntent" does not find `bntentcomm`.
        if (name.compare(QLatin1String(c.column), Qt::CaseInsensitive) == 0)
            return &c;
    }
    // Reached for unknown names and also for `tranid`, which has no row here because the key is
    // never loaded into or taken from a control.
    return nullptr;
}

} // namespace funerals
