#include "claims/repatform.h"

#include "members/memberrecords.h"
#include "print/canvas.h"
#include "print/printers.h"
#include "print/printqueues.h"

namespace claims {

namespace {

using Kind = FormValue::Kind;
constexpr auto Regular = FormLine::Style::Regular, Bold = FormLine::Style::Bold, Title = FormLine::Style::Title;

constexpr FormValue repatBox(RepatText t)
{
    return {Kind::Text, t};
}
constexpr FormValue ReceivedDate{Kind::ReceivedDate}, ReceivedTime{Kind::ReceivedTime}, PolicyNr{Kind::PolicyNr},
    DateDeath{Kind::DateDeath}, DateFun{Kind::DateFun}, PaddedCell{Kind::PaddedCell}, FamilyAnswer{Kind::FamilyAnswer};

// Each line: its number, its style, its leading blanks, its text and value;
// a few go on after a gap of blanks with a second text and value.
constexpr FormLine RepatJob1[] = {
    {5, Title, 35, "QUENDALE DIGNITY MUTUAL"},
    {7, Bold, 39, "Repatriation Claim Form "},
    {8, Bold, 2, ""},
    {9, Bold, 0, "Call Received"},
    {10, Regular, 0, "Date : ", ReceivedDate, 27, "Time : ", ReceivedTime},
    {11, Regular, 0, "Reported by (Name and Surname) : ", repatBox(RepatText::ReportBy)},
    {12, Regular, 0, "Company Name : ", repatBox(RepatText::CompName)},
    {13, Regular, 0, "Contact Tel Nr : ", repatBox(RepatText::ContactTel)},
    {14, Regular, 0, "Fax or E-Mail Details : ", repatBox(RepatText::FaxEmail)},
    {15, Bold, 0, "Deceased particulars"},
    {16, Regular, 0, "Full names and surname : ", repatBox(RepatText::DecName)},
    {17, Regular, 0, "ID Nr : ", repatBox(RepatText::DecId)},
    {18, Regular, 0, "Policy Number : ", PolicyNr},
    {19, Regular, 0, "Company payroll nr : ", repatBox(RepatText::Payroll)},
    {20, Regular, 0, "Date of death : ", DateDeath},
    {21, Regular, 0, "Cause of death : ", repatBox(RepatText::CauseDeath)},
    {22, Regular, 0, "Town of death registration : ", repatBox(RepatText::TownDeath)},
    {23, Regular, 0, "Town of burial / cremation : ", repatBox(RepatText::TownBurial)},
    {24, Bold, 0, "Person in charge of funeral arrangements"},
    {25, Regular, 0, "Name and surname : ", repatBox(RepatText::ChargeName)},
    {26, Regular, 0, "ID Nr : ", repatBox(RepatText::ChargeId)},
    {27, Regular, 0, "Contact Tel(Cell) : ", PaddedCell, 14, "Work : ", repatBox(RepatText::ChargeWork)},
    {28, Regular, 0, "Home : ", repatBox(RepatText::ChargeHome)},
    {29, Regular, 0, "Relation to deceased : ", repatBox(RepatText::ChargeRelate)},
    {30, Regular, 3, ""},
    {32, Bold, 0, "Repatriation Details"},
    {33, Bold, 5, "1. Current location of cadaver"},
    {34, Regular, 10, "a) City / Town : ", repatBox(RepatText::CurrCity)},
    {35, Regular, 10, "b) Province : ", repatBox(RepatText::CurrProvince)},
    {36, Regular, 10, "c) Name of funeral / hospital institution : ", repatBox(RepatText::CurrNameHosp)},
    {37, Regular, 10, "d) Physical address of funeral / hospital institution : "},
    {38, Regular, 0, "", repatBox(RepatText::CurrAddress)},
    {39, Regular, 10, "e) Tel nr of funeral / hospital institution : ", repatBox(RepatText::CurrTel)},
    {40, Regular, 10, "f) Contact Person at funeral / hospital institution : ", repatBox(RepatText::CurrCont)},
    {41, Bold, 5, "2. Destination of cadaver"},
    {42, Regular, 10, "a) City / Town : ", repatBox(RepatText::NextCity)},
    {43, Regular, 10, "b) Province : ", repatBox(RepatText::NextProvince)},
    {44, Regular, 10, "c) Name of funeral / hospital institution : ", repatBox(RepatText::NextNameHosp)},
    {45, Regular, 10, "d) Physical address of funeral / hospital institution : "},
    {46, Regular, 4, "", repatBox(RepatText::NextAddress)},
    {47, Regular, 10, "e) Tel nr of funeral / hospital institution : ", repatBox(RepatText::NextTel)},
    {48, Regular, 10, "f) Contact Person at funeral / hospital institution : ", repatBox(RepatText::NextCont)},
    {49, Regular, 10, "g) Contact person and tel. Nr for A/Hrs : ", repatBox(RepatText::NextContAH)},
    {50, Regular, 10, "h) Date of funeral : ", DateFun},
};

constexpr FormLine RepatJob2[] = {
    {7, Bold, 5, "3. Is a family member going to accompany the MFU during transit : ", FamilyAnswer},
    {8, Regular, 10, "a) Name and surname : ", repatBox(RepatText::FamName)},
    {9, Regular, 10, "b) Contact tel. Nr : ", repatBox(RepatText::FamCont)},
    {10, Regular, 10, "c) Accommodation fee transfer details :"},
    {11, Regular, 10, "Account Holder : ", repatBox(RepatText::FamAccHold)},
    {12, Regular, 10, "Bank : ", repatBox(RepatText::FamBank)},
    {13, Regular, 10, "Branch code : ", repatBox(RepatText::FamBranch)},
    {14, Regular, 10, "Acc. Number : ", repatBox(RepatText::FamAccNum)},
    {15, Regular, 10, "Type of account : ", repatBox(RepatText::FamAccType)},
    {16, Regular, 10, "d) Name of accommodation venue : "},
    {17, Regular, 0, "", repatBox(RepatText::FamVenue)},
    {18, Regular, 10, "e) Address of accommodation venue : "},
    {19, Regular, 0, "", repatBox(RepatText::FamVenueAddress)},
    {21, Bold, 5, "4. Required claim documentation :"},
    {22, Regular, 10, "a) Death Certificate"},
    {23, Regular, 10, "b) Identity Document"},
    {24, Regular, 10, "c) Removal and Transport Order (BI 14) "},
    {25, Regular, 10, "d) Signed Claim Form"},
    {26, Regular, 10, "e) Receipt from Funeral or Hospital Institution"},
    {28, Bold, 4, "Confirmation of details by :", {}, 32, "Sign : "},
    {30, Bold, 30, "Terms and conditions "},
    // The terms and conditions, 1 to 20.
    {31, Bold, 2, "1. The person in charge of funeral arrangements, herebe known"},
    {32, Bold, 2, "as :  "},
    {33, Bold, 2, "declare that he / she do have the authority to enter into and make arrangments for"},
    {34, Bold, 2, "the repatriation of the cadaver stipulated as per deceased particulars on the"},
    {35, Bold, 2, "repatriation claim form. It is also declared that, according to his / her knowledge,"},
    {36, Bold, 2, "there is no known family dispute as to the intended location of transfer of the"},
    {37, Bold, 2, "cadaver, and if any reason arises out of the above, QDM is to be notified of such"},
    {38, Bold, 2, "occurence as soon as it becomes known."},
    {39, Bold, 2, "2. The family is responsible for payment settlement in respect of cadaver storage at"},
    {40, Bold, 2, "the cadaver collection point and provide QDM with proof of such settlement."},
    {41, Bold, 2, "3. QDM will provide a maximum amount of R500 for one over-night accommodation"},
    {42, Bold, 2, "arrangements, in the event of a tranfer schedule over a period of two days. Funds"},
    {43, Bold, 2, "will be transferred into the provided account details. It is the responsibility of the"},
    {44, Bold, 2, "family to make the necessary bookings arrangements for the accommodation and"},
    {45, Bold, 2, "confirm such arrangements per attached : \"Arrangement confirmation letter\". The"},
    {46, Bold, 2, "MFU will deliver and collect the person at such arranged arranged accommodation venue."},
    {47, Bold, 2, "4. QDM will require the following documentation to be submitted before processing a "},
    {48, Bold, 2, "repatriation claims : Death Certificate / Identity Document / Removal and"},
    {49, Bold, 2, "transportation order (BI 14) / Signed claim form / Receipt from funeral or hospital"},
    {50, Bold, 2, "Institution in respect of cadaver storage ( if applicable )."},
};

constexpr FormLine RepatJob3[] = {
    // The terms and conditions, 21 to 24.
    {5, Bold, 7, "5. The MFU ( Mobile Funerary Unit) is only permitted to perform duties as set out"},
    {6, Bold, 7, "per QDM ( Quendale Dignity Mutual ) claim form."},
    {7, Bold, 6, "6. The accompanying passenger is required to be in attendance at the address of"},
    {8, Bold, 6, "cadaver collection at the scheduled MFU collection time."},
    {13, Bold, 6, "Confirmed by :", {}, 33, "Sign : "},
};

// The cell number holds its column on the line: short numbers are padded, long ones are never cut.
constexpr int CellColumn = 13;

QString formValue(const FormValue& value, const RepatFormValues& v)
{
    switch (value.kind) {
    case Kind::None:
        return {};
    case Kind::Text:
        return v.claim[value.text];
    case Kind::DateDeath:
        return members::dateText(v.claim.dateDeath);
    case Kind::DateFun:
        return members::dateText(v.claim.dateFun);
    case Kind::PolicyNr:
        return v.policyNr;
    case Kind::ReceivedDate:
        return v.receivedDate;
    case Kind::ReceivedTime:
        return v.receivedTime;
    case Kind::PaddedCell:
        return v.claim[RepatText::ChargeTell].leftJustified(CellColumn, QLatin1Char(' '));
    case Kind::FamilyAnswer:
        return QLatin1String(v.familyAccompanies ? "Yes" : "No");
    }
    return {};
}

} // namespace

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
        return {};
    }
}

QString RepatFormText(const FormLine& line, const RepatFormValues& v)
{
    return QString(line.indent, QLatin1Char(' ')) + QString::fromUtf8(line.text) + formValue(line.value, v)
           + QString(line.gap, QLatin1Char(' ')) + QString::fromUtf8(line.more) + formValue(line.moreValue, v);
}

void DrawRepatFormJob(print::Canvas& canvas, int job, const RepatFormValues& v, int spacing)
{
    for (const FormLine& line : RepatFormJob(job)) {
        print::Font font;
        font.size = line.style == Title ? 12 : 10;
        font.bold = line.style != Regular;
        canvas.setFont(font);
        canvas.textOut(30, spacing * line.line, RepatFormText(line, v));
    }
}

void PrintRepatForm(print::Printers& printers, const RepatFormValues& v, int spacing)
{
    for (int job = 0; job < RepatFormJobCount; ++job) {
        auto printing = printers.startJob(
            QStringLiteral("Repatriation Claim Form %1 of %2").arg(job + 1).arg(RepatFormJobCount), print::PageFormat{});
        DrawRepatFormJob(printing->canvas(), job, v, spacing);
        printing->finish();
    }
}

} // namespace claims
