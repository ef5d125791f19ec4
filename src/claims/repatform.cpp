/*
 * Turns a claim into the printed form by walking three constant tables, one for each print job.
 * `PrintRepatForm` starts a job, has `DrawRepatFormJob` place the rows of its table and finishes
 * the job before starting the next. For each row `RepatFormText` joins blanks, fixed wording and
 * up to two values, and `formValue` looks each value up in the `RepatFormValues` passed down. No
 * state is kept between calls. Wording and positions change in the tables alone, while a new sort
 * of value needs a `FormValue::Kind` and a branch in `formValue`.
 */
#include "claims/repatform.h"

#include "members/memberrecords.h"
#include "print/canvas.h"
#include "print/printers.h"
#include "print/printqueues.h"

namespace claims {

namespace {

using FormKind = FormValue::Kind;
constexpr auto LineRegular = FormLine::Style::Regular, LineBold = FormLine::Style::Bold,
               LineTitle = FormLine::Style::Title;

// Only `Kind::Text` reads the `text` member. The other kinds leave it at its default, `ReportBy`,
// which `formValue` then ignores.
constexpr FormValue repatBox(RepatText t)
{
    return {FormKind::Text, t};
}
// Values that are not simply the text of one stored box. `FormPaddedCell` names no box because
// `formValue` ties it to `ChargeTell` itself.
constexpr FormValue FormReceivedDate{FormKind::ReceivedDate}, FormReceivedTime{FormKind::ReceivedTime},
    FormPolicyNr{FormKind::PolicyNr}, FormDateDeath{FormKind::DateDeath}, FormDateFun{FormKind::DateFun},
    FormPaddedCell{FormKind::PaddedCell}, FormFamilyAnswer{FormKind::FamilyAnswer};

// Each line: its number, its style, its leading blanks, its text and value;
// a few go on after a gap of blanks with a second text and value.
constexpr FormLine RepatJob1[] = {
    {5, LineTitle, 35, "QUENDALE DIGNITY MUTUAL"},
    {7, LineBold, 39, "Repatriation Claim Form "},
    {8, LineBold, 2, ""},
    {9, LineBold, 0, "Call Received"},
    {10, LineRegular, 0, "Date : ", FormReceivedDate, 27, "Time : ", FormReceivedTime},
    {11, LineRegular, 0, "Reported by (Name and Surname) : ", repatBox(RepatText::ReportBy)},
    {12, LineRegular, 0, "Company Name : ", repatBox(RepatText::CompName)},
    {13, LineRegular, 0, "Contact Tel Nr : ", repatBox(RepatText::ContactTel)},
    {14, LineRegular, 0, "Fax or E-Mail Details : ", repatBox(RepatText::FaxEmail)},
    {15, LineBold, 0, "Deceased particulars"},
    {16, LineRegular, 0, "Full names and surname : ", repatBox(RepatText::DecName)},
    {17, LineRegular, 0, "ID Nr : ", repatBox(RepatText::DecId)},
    {18, LineRegular, 0, "Policy Number : ", FormPolicyNr},
    {19, LineRegular, 0, "Company payroll nr : ", repatBox(RepatText::Payroll)},
    {20, LineRegular, 0, "Date of death : ", FormDateDeath},
    {21, LineRegular, 0, "Cause of death : ", repatBox(RepatText::CauseDeath)},
    {22, LineRegular, 0, "Town of death registration : ", repatBox(RepatText::TownDeath)},
    {23, LineRegular, 0, "Town of burial / cremation : ", repatBox(RepatText::TownBurial)},
    {24, LineBold, 0, "Person in charge of funeral arrangements"},
    {25, LineRegular, 0, "Name and surname : ", repatBox(RepatText::ChargeName)},
    {26, LineRegular, 0, "ID Nr : ", repatBox(RepatText::ChargeId)},
    {27, LineRegular, 0, "Contact Tel(Cell) : ", FormPaddedCell, 14, "Work : ", repatBox(RepatText::ChargeWork)},
    {28, LineRegular, 0, "Home : ", repatBox(RepatText::ChargeHome)},
    {29, LineRegular, 0, "Relation to deceased : ", repatBox(RepatText::ChargeRelate)},
    {30, LineRegular, 3, ""},
    {32, LineBold, 0, "Repatriation Details"},
    {33, LineBold, 5, "1. Current location of cadaver"},
    {34, LineRegular, 10, "a) City / Town : ", repatBox(RepatText::CurrCity)},
    {35, LineRegular, 10, "b) Province : ", repatBox(RepatText::CurrProvince)},
    {36, LineRegular, 10, "c) Name of funeral / hospital institution : ", repatBox(RepatText::CurrNameHosp)},
    {37, LineRegular, 10, "d) Physical address of funeral / hospital institution : "},
    {38, LineRegular, 0, "", repatBox(RepatText::CurrAddress)},
    {39, LineRegular, 10, "e) Tel nr of funeral / hospital institution : ", repatBox(RepatText::CurrTel)},
    {40, LineRegular, 10, "f) Contact Person at funeral / hospital institution : ", repatBox(RepatText::CurrCont)},
    {41, LineBold, 5, "2. Destination of cadaver"},
    {42, LineRegular, 10, "a) City / Town : ", repatBox(RepatText::NextCity)},
    {43, LineRegular, 10, "b) Province : ", repatBox(RepatText::NextProvince)},
    {44, LineRegular, 10, "c) Name of funeral / hospital institution : ", repatBox(RepatText::NextNameHosp)},
    {45, LineRegular, 10, "d) Physical address of funeral / hospital institution : "},
    {46, LineRegular, 4, "", repatBox(RepatText::NextAddress)},
    {47, LineRegular, 10, "e) Tel nr of funeral / hospital institution : ", repatBox(RepatText::NextTel)},
    {48, LineRegular, 10, "f) Contact Person at funeral / hospital institution : ", repatBox(RepatText::NextCont)},
    {49, LineRegular, 10, "g) Contact person and tel. Nr for A/Hrs : ", repatBox(RepatText::NextContAH)},
    {50, LineRegular, 10, "h) Date of funeral : ", FormDateFun},
};

// Line numbers start afresh here because each table is drawn on a canvas of its own. The fields of
// a row are positional, so the "Sign : " row needs the empty `{}` value to reach its gap: 4
// blanks, 28 characters of text, no value and 32 blanks put "Sign : " after 64 characters. The
// numbered terms begin in this table and run on into `RepatJob3`, so a clause that grows here may
// have to push others over.
constexpr FormLine RepatJob2[] = {
    {7, LineBold, 5, "3. Is a family member going to accompany the MFU during transit : ", FormFamilyAnswer},
    {8, LineRegular, 10, "a) Name and surname : ", repatBox(RepatText::FamName)},
    {9, LineRegular, 10, "b) Contact tel. Nr : ", repatBox(RepatText::FamCont)},
    {10, LineRegular, 10, "c) Accommodation fee transfer details :"},
    {11, LineRegular, 10, "Account Holder : ", repatBox(RepatText::FamAccHold)},
    {12, LineRegular, 10, "Bank : ", repatBox(RepatText::FamBank)},
    {13, LineRegular, 10, "Branch code : ", repatBox(RepatText::FamBranch)},
    {14, LineRegular, 10, "Acc. Number : ", repatBox(RepatText::FamAccNum)},
    {15, LineRegular, 10, "Type of account : ", repatBox(RepatText::FamAccType)},
    {16, LineRegular, 10, "d) Name of accommodation venue : "},
    {17, LineRegular, 0, "", repatBox(RepatText::FamVenue)},
    {18, LineRegular, 10, "e) Address of accommodation venue : "},
    {19, LineRegular, 0, "", repatBox(RepatText::FamVenueAddress)},
    {21, LineBold, 5, "4. Required claim documentation :"},
    {22, LineRegular, 10, "a) Death Certificate"},
    {23, LineRegular, 10, "b) Identity Document"},
    {24, LineRegular, 10, "c) Removal and Transport Order (BI 14) "},
    {25, LineRegular, 10, "d) Signed Claim Form"},
    {26, LineRegular, 10, "e) Receipt from Funeral or Hospital Institution"},
    {28, LineBold, 4, "Confirmation of details by :", {}, 32, "Sign : "},
    {30, LineBold, 30, "Terms and conditions "},
    // The terms and conditions, 1 to 20.
    {31, LineBold, 2, "1. The person in charge of funeral arrangements, herebe known"},
    {32, LineBold, 2, "as :  "},
    {33, LineBold, 2, "declare that he / she do have the authority to enter into and make arrangments for"},
    {34, LineBold, 2, "the repatriation of the cadaver stipulated as per deceased particulars on the"},
    {35, LineBold, 2, "repatriation claim form. It is also declared that, according to his / her knowledge,"},
    {36, LineBold, 2, "there is no known family dispute as to the intended location of transfer of the"},
    {37, LineBold, 2, "cadaver, and if any reason arises out of the above, QDM is to be notified of such"},
    {38, LineBold, 2, "occurence as soon as it becomes known."},
    {39, LineBold, 2, "2. The family is responsible for payment settlement in respect of cadaver storage at"},
    {40, LineBold, 2, "the cadaver collection point and provide QDM with proof of such settlement."},
    {41, LineBold, 2, "3. QDM will provide a maximum amount of R500 for one over-night accommodation"},
    {42, LineBold, 2, "arrangements, in the event of a tranfer schedule over a period of two days. Funds"},
    {43, LineBold, 2, "will be transferred into the provided account details. It is the responsibility of the"},
    {44, LineBold, 2, "family to make the necessary bookings arrangements for the accommodation and"},
    {45, LineBold, 2, "confirm such arrangements per attached : \"Arrangement confirmation letter\". The"},
    {46, LineBold, 2, "MFU will deliver and collect the person at such arranged arranged accommodation venue."},
    {47, LineBold, 2, "4. QDM will require the following documentation to be submitted before processing a "},
    {48, LineBold, 2, "repatriation claims : Death Certificate / Identity Document / Removal and"},
    {49, LineBold, 2, "transportation order (BI 14) / Signed claim form / Receipt from funeral or hospital"},
    {50, LineBold, 2, "Institution in respect of cadaver storage ( if applicable )."},
};

constexpr FormLine RepatJob3[] = {
    // The terms and conditions, 21 to 24.
    {5, LineBold, 7, "5. The MFU ( Mobile Funerary Unit) is only permitted to perform duties as set out"},
    {6, LineBold, 7, "per QDM ( Quendale Dignity Mutual ) claim form."},
    {7, LineBold, 6, "6. The accompanying passenger is required to be in attendance at the address of"},
    {8, LineBold, 6, "cadaver collection at the scheduled MFU collection time."},
    {13, LineBold, 6, "Confirmed by :", {}, 33, "Sign : "},
};

// The cell number holds its column on the line: short numbers are padded, long ones are never cut.
constexpr int CellColumn = 13;

// Resolves one value of a row to its text. `Kind::None`, the default of both values in a
// `FormLine`, gives an empty string, so rows without a value need no special case in
// `RepatFormText`.
QString formValue(const FormValue& value, const RepatFormValues& v)
{
    // There is no `default` label, so a compiler that warns about unhandled enumerators points
    // here when a `Kind` is added.
    switch (value.kind) {
    case FormKind::None:
        return {};
    case FormKind::Text:
        return v.claim[value.text];
    case FormKind::DateDeath:
        return members::dateText(v.claim.dateDeath);
    case FormKind::DateFun:
        return members::dateText(v.claim.dateFun);
    case FormKind::PolicyNr:
        return v.policyNr;
    case FormKind::ReceivedDate:
        return v.receivedDate;
    case FormKind::ReceivedTime:
        return v.receivedTime;
    case FormKind::PaddedCell:
        // `leftJustified` adds blanks on the right and does not truncate unless told to. A cell
        // number of 10 characters gets 3 blanks, so "Work : " follows 20 + 13 + 14 = 47
        // characters; a number of 15 characters is printed whole and moves "Work : " two
        // characters further on.
        return v.claim[RepatText::ChargeTell].leftJustified(CellColumn, QLatin1Char(' '));
    case FormKind::FamilyAnswer:
        // The flag decides this answer only. The family rows below it are plain `Kind::Text`
        // values and print whatever their boxes hold, even after a "No".
        return QLatin1String(v.familyAccompanies ? "Yes" : "No");
    }
    // Reached only by a `kind` outside the enumerators; it gives the function a result on every
    // path.
    return {};
}

} // namespace

// `job` counts from 0. The spans point at constant tables that live as long as the program, so a
// caller may keep one. Another table needs both a case here and a higher `RepatFormJobCount`:
// without the count it is not printed, and without the case its job comes out with no lines.
std::span<const FormLine> RepatFormJob(int job)
{
    switch (job) {
    case 0:
        return RepatJob1;
    case 1:
        return RepatJob2;
    case 2:
        return RepatJob3;
    default:
        // Any other number gives an empty span, for which `DrawRepatFormJob` draws nothing.
        return {};
    }
}

QString RepatFormText(const FormLine& line, const RepatFormValues& v)
{
    return QString(line.indent, QLatin1Char(' ')) + QString::fromUtf8(line.text) + formValue(line.value, v)
           + QString(line.gap, QLatin1Char(' ')) + QString::fromUtf8(line.more) + formValue(line.moreValue, v);
}

// Draws each row on its own, with its position taken from its line number and not from its place
// in the table, so rows may be reordered without moving on the page.
void DrawRepatFormJob(print::Canvas& canvas, int job, const RepatFormValues& v, int spacing)
{
    for (const FormLine& line : RepatFormJob(job)) {
        // A fresh font for each row keeps the size and weight of one row from carrying over to the
        // next.
        print::Font font;
        font.size = line.style == LineTitle ? 12 : 10;
        // Everything but a regular line is bold, the title included.
        font.bold = line.style != LineRegular;
        canvas.setFont(font);
        canvas.textOut(30, spacing * line.line, RepatFormText(line, v));
    }
}

// Prints the jobs strictly one after another from the same values. An exception leaves the loop at
// once, so the jobs after the failing one are not started.
void PrintRepatForm(print::Printers& printers, const RepatFormValues& v, int spacing)
{
    for (int job = 0; job < RepatFormJobCount; ++job) {
        // The job names count from 1 although `job` counts from 0: "Repatriation Claim Form 1 of
        // 3" up to "3 of 3".
        auto printing = printers.startJob(
            QStringLiteral("Repatriation Claim Form %1 of %2").arg(job + 1).arg(RepatFormJobCount), print::PageFormat{});
        DrawRepatFormJob(printing->canvas(), job, v, spacing);
        // Reached only when the whole table has been drawn; an exception while drawing skips it.
        printing->finish();
    }
}

} // namespace claims
