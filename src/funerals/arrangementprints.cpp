// Page 3's two printed documents: the confirmation of the arrangement
// ("Print"), two copies for the family once it is authorised, and the
// two-page quote ("Print Quote"). Both print what the wizard shows, on the
// program's current printer; neither selects one. The lines are built by
// pure functions of the shown values, so that the tests read lines, not
// pixels.

#include "funerals/arrangementprints.h"

#include "data/auditrow.h"
#include "data/data.h"
#include "funerals/arrangementsscreen.h"
#include "print/canvas.h"
#include "print/pagejobs.h"
#include "print/printqueues.h"
#include "shell/tform1.h"
#include "shell/welcomepanel.h"

namespace funerals {

namespace {

constexpr double kConfirmationHeadSize = 10;
constexpr double kConfirmationSize = 8;
constexpr double kQuoteHeadSize = 12;
constexpr double kQuoteSize = 10;
/** The first line after "Transport :" on the confirmation. */
constexpr int kConfirmationFirstRunningLine = 16;
/** The quote's "Remarks : " line, and its first comment line: comment line k (from 1) prints on line 22 + k. */
constexpr int kQuoteRemarksLine = 21;
constexpr int kQuoteFirstCommentLine = 23;
/** The first page's line left empty, on which "Tent and chairs" stands rather than over "Name on coffin". */
constexpr int kQuoteTentLine = 31;
/** The length a member number has on a policy, whose notices 7 and 8 apply. */
constexpr int kPolicyMemberNoLength = 8;

// Two-digit, 24-hour form: a quarter past two in the afternoon prints as 14:15:00.
const QString kArrangementPrintTime = QStringLiteral("hh:mm:ss");

// Each entry takes one printed line, so the text is broken by hand to fit the paper. The last
// entry ends in mid-sentence: ConfirmationLines() finishes it with the " hr department : " line
// and the telephone number, so nothing may be added after it here.
const QStringList kConfirmationNotices = {
    QStringLiteral("Important Notice :"),
    QStringLiteral("1) Any changes in this funeral arrangements"),
    QStringLiteral("will be subject to re-submisson and approval"),
    QStringLiteral("2) Body preperation : Washing and dressing"),
    QStringLiteral("is performed free of charge - "),
    QStringLiteral("Clothing to be supplied."),
    QStringLiteral("3) Any outstanding monies to be paid before"),
    QStringLiteral("engagement of funeral arrangements."),
    QStringLiteral("4) Cansellation of funeral arrangements"),
    QStringLiteral("within 24 hours prior to funeral is subject"),
    QStringLiteral("to a cancellation fee."),
    QStringLiteral("5) Complaints : Complainant must receive an"),
    QStringLiteral("electronic printed complaints ref number"),
    QStringLiteral("and communication within 24 hours from"),
    QStringLiteral("head office. Quiries must be directed to"),
};

// Printed after notice 6, which ConfirmationLines() writes itself. These eight entries push the
// closing signature block eight lines further down.
const QStringList kConfirmationPolicyNotices = {
    QStringLiteral("7) Tombstones must be claimed within"),
    QStringLiteral("12 months from date of death. Late"),
    QStringLiteral("application fees will be applicable"),
    QStringLiteral("afterwords. Collection must be done"),
    QStringLiteral("within 14 days from arranged collection date."),
    QStringLiteral("8) Claims received after 10H00 on a thursday"),
    QStringLiteral("might result in tent and grocery money"),
    QStringLiteral("to be paid the following week."),
};

/** Lines of one document in one size, appended in order. */
class ArrangementPrintPage
{
public:
    // Starts in regular type, because bold can only be switched on through size(). A page that
    // opens with a bold head therefore calls size() again straight after construction.
    explicit ArrangementPrintPage(double size) : m_size(size) {}

    // Stamps the line with the style in force at this moment, so a later size(), italic() or
    // below() leaves lines already added as they are. The line number is taken as given: numbers
    // may skip, to leave empty lines, or go back. Returning the page allows chaining, but the
    // style setters return nothing, so a change of style has to end the chain.
    ArrangementPrintPage& at(int line, const QString& text)
    {
        // The values are matched to ArrangementPrintLine by position. Bold and italic are both
        // bool, so swapping those two fields in the struct would still compile and print the wrong
        // style.
        m_lines.push_back({line, text, m_size, m_bold, m_italic, m_below});
        return *this;
    }
    // Sets the weight as well as the size. Leaving out `bold` turns bold off, which is how both
    // documents return to regular type after their head. Italic and the downward shift are not
    // touched.
    void size(double points, bool bold = false)
    {
        m_size = points;
        m_bold = bold;
    }
    void italic(bool on) { m_italic = on; }
    // Stays in force for each line added afterwards until it is set again, like the size and
    // italic.
    void below(int units) { m_below = units; }
    // Callable only on an expiring page, hence the callers' std::move(p).lines(). It moves the
    // vector out instead of copying it, so the page must not be used afterwards.
    std::vector<ArrangementPrintLine> lines() && { return std::move(m_lines); }

private:
    // Kept in the order of the at() calls, which is also the order of drawing. It need not be
    // ascending by line number.
    std::vector<ArrangementPrintLine> m_lines;
    double m_size;
    bool m_bold = false;
    bool m_italic = false;
    int m_below = 0;
};

// Uses the short date format held by the login, so the printed dates follow the program's setting
// and not a fixed pattern. An invalid date gives an empty text.
QString arrangementPrintDate(const shell::TForm1& form, const QDate& d)
{
    return d.toString(form.login.aformat.shortDateFormat);
}

// Unlike the dates, times use a fixed pattern that no login setting changes. An invalid time gives
// an empty text.
QString arrangementPrintTime(const QTime& t) { return t.toString(kArrangementPrintTime); }

/** Page 1's deceased and page 3's fields gathered for the confirmation. */
ConfirmationValues confirmationValues(const ArrangementsScreen& s, shell::TForm1& form, const QString& longName)
{
    // Copies the shown texts without judging them. Which of them are printed, and in what words,
    // is decided in ConfirmationLines(), which needs no screen and can be tested on plain values.
    ConfirmationValues v;
    v.longName = longName;
    v.company = form.Welcome->Label2693.caption();
    v.telephone = form.Welcome->Label2694.caption();
    v.deceased = s.pageOne.FunName.text();
    // Printed nowhere: only its length counts, as it decides whether notices 7 and 8 are added.
    v.memberNo = s.pageOne.FunLidno.text();
    // Takes the place of page 2's coffin when it has at least six characters, so both are gathered
    // here.
    v.upgradeCoffin = s.pageThree.ComboBox105.text();
    v.coffin = s.pageTwo.Coffin.text();
    v.vehicleType = s.transportPage.VehTipe.text();
    // The index fixes the meaning of a leg: ConfirmationLines() pairs legs[0] to legs[2] with its
    // own list of captions. The first text is the distance estimate, which is not printed but
    // decides whether the leg appears.
    v.legs[0] = {s.transportPage.Edit190.text(), arrangementPrintDate(form, s.transportPage.MortToHome.date()),
                 arrangementPrintTime(s.transportPage.T2.time())};
    v.legs[1] = {s.transportPage.Edit189.text(), arrangementPrintDate(form, s.transportPage.HomeToChurch.date()),
                 arrangementPrintTime(s.transportPage.T3.time())};
    v.legs[2] = {s.transportPage.Edit188.text(), arrangementPrintDate(form, s.transportPage.ChurchToGrave.date()),
                 arrangementPrintTime(s.transportPage.T5.time())};
    v.loweringDevice = s.pageTwo.LowerDev.text();
    v.loweringDate = arrangementPrintDate(form, s.pageTwo.LowerDate.date());
    v.loweringTime = arrangementPrintTime(s.pageTwo.T4.time());
    // The confirmation turns this amount into "Yes" or "No". The sum itself appears only on the
    // quote.
    v.graveTentAmount = s.pageTwo.GraveTentAm.text();
    v.programmeType = s.pageTwo.ProgTipe.text();
    v.programmeQuantity = s.pageTwo.ProgQuan.text();
    v.flowers = s.pageTwo.Flower.text();
    v.tombstone = s.pageTwo.Stone.text();
    v.shroud = s.pageTwo.Shroud.text();
    v.cross = s.pageTwo.Cross.text();
    v.blanket = s.pageTwo.Blanket.text();
    v.coffinStand = s.pageTwo.CofStand.text();
    v.upgradeFlowers = s.pageThree.ComboBox106.text();
    v.upgradeShroud = s.pageThree.ComboBox112.text();
    v.authNo = s.pageThree.AuthNo.text();
    return v;
}

/** Every page's field gathered for the quote; the receipt numbers apart. */
QuoteValues quoteValues(const ArrangementsScreen& s, shell::TForm1& form)
{
    // The receipt numbers stay empty here, since no field of the wizard supplies them.
    // QuoteClick() reads them from the database and fills them in before it builds the pages.
    QuoteValues v;
    v.branch = s.pageOne.FunBranch.text();
    v.company = form.Welcome->Label2693.caption();
    v.authNo = s.pageThree.AuthNo.text();
    v.plan = s.pageOne.PolTipe.text();
    v.value = s.pageOne.FunValue.text();
    v.receivedDate = arrangementPrintDate(form, s.pageOne.FunRec.date());
    v.receivedTime = arrangementPrintTime(s.pageOne.FunRec.time());
    v.mortuaryNo = s.pageOne.MortNo.text();
    v.deceased = s.pageOne.FunName.text();
    v.deceasedId = s.pageOne.FunId.text();
    // Five bool arguments in a row: the order must match QuoteCoffinSize()'s parameters, from over
    // size down to the youngest, as the compiler cannot notice a swap.
    v.coffinSize =
        QuoteCoffinSize(s.pageOne.CheckBox1.checked(), s.pageOne.CheckBox2.checked(), s.pageOne.CheckBox3.checked(),
                        s.pageOne.CheckBox4.checked(), s.pageOne.CheckBox5.checked());
    v.gender = s.pageOne.FunGend.text();
    v.cause = s.pageOne.FunCause.text();
    v.deathDate = arrangementPrintDate(form, s.pageOne.DeathDate.date());
    v.deathAddress = s.pageOne.DeathAdres.text();
    v.reporter = s.pageOne.ReportName.text();
    v.reporterId = s.pageOne.ReportId.text();
    v.relation = s.pageOne.ReportRel.text();
    v.reporterPhone = s.pageOne.ReportPhone.text();
    v.kmInFrom = s.transportPage.KmIn1.text();
    v.kmInTo = s.transportPage.KmIn2.text();
    // Drops the caption's first eight characters and keeps the total behind them: a caption of
    // eleven characters leaves its last three, and one of eight or fewer leaves nothing. If the
    // wording of the label changes in length, this number must change with it, here and for the
    // outgoing total below.
    v.kmInTotal = s.transportPage.Label207.caption().mid(8);
    v.kmInCost = s.transportPage.KmInTot.text();
    v.kmOutFrom = s.transportPage.KmOut1.text();
    v.kmOutTo = s.transportPage.KmOut2.text();
    v.kmOutTotal = s.transportPage.Label210.caption().mid(8);
    v.kmOutCost = s.transportPage.KmOutTot.text();
    v.vehicleType = s.transportPage.VehTipe.text();
    v.vehicleReg = s.transportPage.VehReg.text();
    v.vehicleCost = s.transportPage.VehCost.text();
    v.coffinAmount = s.pageTwo.CoffinAm.text();
    v.nameOnCoffin = s.pageTwo.NameCof.text();
    v.nameOnCoffinAmount = s.pageTwo.NameCofAm.text();
    v.tentDate = arrangementPrintDate(form, s.pageTwo.Tent.date());
    v.tentAmount = s.pageTwo.TentAm.text();
    v.publicAddressDate = arrangementPrintDate(form, s.pageTwo.PublicAdd.date());
    v.publicAddressAmount = s.pageTwo.PublicAddAm.text();
    v.toiletDate = arrangementPrintDate(form, s.pageTwo.Toilet.date());
    v.toiletAmount = s.pageTwo.ToiletAm.text();
    v.mortuary = s.pageTwo.MortDesc.text();
    v.mortuaryOutDate = arrangementPrintDate(form, s.transportPage.MortOut.date());
    v.mortuaryOutTime = arrangementPrintTime(s.transportPage.MortOut.time());
    v.mortuaryAmount = s.pageTwo.MortAm.text();
    v.mortuaryToHome = arrangementPrintDate(form, s.transportPage.MortToHome.date());
    v.homeToChurch = arrangementPrintDate(form, s.transportPage.HomeToChurch.date());
    v.churchToGrave = arrangementPrintDate(form, s.transportPage.ChurchToGrave.date());
    v.loweringDevice = s.pageTwo.LowerDev.text();
    v.loweringDate = arrangementPrintDate(form, s.pageTwo.LowerDate.date());
    v.loweringTime = arrangementPrintTime(s.pageTwo.LowerDate.time());
    v.loweringAmount = s.pageTwo.LowerAm.text();
    v.graveTent = s.pageTwo.GraveTent.text();
    v.graveTentAmount = s.pageTwo.GraveTentAm.text();
    v.programmeType = s.pageTwo.ProgTipe.text();
    v.programmeQuantity = s.pageTwo.ProgQuan.text();
    v.programmeAmount = s.pageTwo.ProgAm.text();
    v.flowersAmount = s.pageTwo.FlowerAm.text();
    v.tombstone = s.pageTwo.Stone.text();
    v.tombstoneAmount = s.pageTwo.StoneAm.text();
    v.shroud = s.pageTwo.Shroud.text();
    v.shroudAmount = s.pageTwo.ShroudAm.text();
    v.cross = s.pageTwo.Cross.text();
    v.crossAmount = s.pageTwo.CrossAm.text();
    v.bodyBag = s.pageTwo.BodyBag.text();
    v.bodyBagAmount = s.pageTwo.BodyBagAm.text();
    v.blanket = s.pageTwo.Blanket.text();
    v.blanketAmount = s.pageTwo.BlanketAm.text();
    v.admin = s.pageTwo.Admin.text();
    v.adminAmount = s.pageTwo.AdminAm.text();
    v.handling = s.pageTwo.Hand.text();
    v.handlingAmount = s.pageTwo.HandAm.text();
    v.service = s.pageTwo.Serv.text();
    v.serviceAmount = s.pageTwo.ServAm.text();
    v.afterHoursInDate = arrangementPrintDate(form, s.pageTwo.AhIn.date());
    v.afterHoursInTime = arrangementPrintTime(s.pageTwo.AhIn.time());
    v.afterHoursInAmount = s.pageTwo.AhInAm.text();
    v.afterHoursOutDate = arrangementPrintDate(form, s.pageTwo.AhOut.date());
    v.afterHoursOutTime = arrangementPrintTime(s.pageTwo.AhOut.time());
    v.afterHoursOutAmount = s.pageTwo.AhOutAm.text();
    v.bodyPreparation = s.pageTwo.BodPrep.text();
    v.bodyPreparationAmount = s.pageTwo.BodPrepAm.text();
    v.grocery = s.pageTwo.GrocMon.text();
    v.groceryAmount = s.pageTwo.GrocMonAm.text();
    v.coffinStand = s.pageTwo.CofStand.text();
    v.coffinStandAmount = s.pageTwo.CofStandAm.text();
    // Kept as separate lines, because each comment line takes its own line on the second page and
    // moves what follows it down by one.
    v.comments = s.pageThree.FunCom.lines();
    v.invoiceNo = s.pageThree.InvNo.text();
    v.balance = s.pageThree.FunBal.text();
    return v;
}

} // namespace

void DrawArrangementLines(print::Canvas& canvas, const std::vector<ArrangementPrintLine>& lines, int spacing)
{
    // One font object serves all lines. Size, bold and italic are each set again for every line,
    // so no style leaks from one line into the next.
    print::Font font;
    for (const ArrangementPrintLine& l : lines) {
        font.size = l.size;
        font.bold = l.bold;
        font.italic = l.italic;
        canvas.setFont(font);
        canvas.textOut(ArrangementPrintLeft, l.line * spacing + l.below, l.text);
    }
}

std::vector<ArrangementPrintLine> ConfirmationLines(const ConfirmationValues& v)
{
    // The constructor sets only the size. The size() call that follows repeats it to switch bold
    // on for the long name.
    ArrangementPrintPage p(kConfirmationHeadSize);
    p.size(kConfirmationHeadSize, true);
    p.at(4, QStringLiteral(" ") + v.longName);
    p.size(kConfirmationSize);
    p.at(6, QStringLiteral("This is not a receipt."))
        .at(7, QStringLiteral("                  Condolences"))
        .at(8, QStringLiteral("Please receive herewith condolences"))
        .at(9, QStringLiteral("from the ") + v.company + QStringLiteral(" group with regards to"))
        .at(10, QStringLiteral("the late ") + v.deceased)
        .at(12, QStringLiteral("Confirmation of Funeral Arrangements."))
        .at(13, QStringLiteral("Coffin : ") + (v.upgradeCoffin.size() >= 6 ? v.upgradeCoffin : v.coffin))
        .at(14, QStringLiteral("Vehicle : ") + v.vehicleType)
        .at(15, QStringLiteral("Transport :"));

    // Holds the next free line throughout the middle part. Whatever is left out leaves no gap,
    // because the number advances only when a line is added.
    int line = kConfirmationFirstRunningLine;
    const auto next = [&](const QString& text) { p.at(line++, text); };

    // Parallel to v.legs, in the same order. A fourth leg would need a caption here too, as the
    // loop runs over the legs and indexes this list.
    static const char* const legNames[] = {"To residence :", "To church :", "To grave :"};
    bool anyLeg = false;
    for (std::size_t i = 0; i < v.legs.size(); ++i) {
        const ConfirmationValues::Leg& leg = v.legs[i];
        // An empty estimate or the exact text "0" means the leg is not wanted. The test is on the
        // text, not on a number.
        if (leg.estimate.isEmpty() || leg.estimate == QLatin1String("0"))
            continue;
        anyLeg = true;
        next(QString::fromLatin1(legNames[i]) + leg.date + QLatin1Char(' ') + leg.time);
    }
    if (!anyLeg)
        next(QStringLiteral("No transport arrangements"));

    // The length of the text stands for "a device was chosen": three characters or more count. The
    // device itself is not named, only its date and time. The grave tent line below always prints,
    // and an amount of "" or "0" gives "No" there, while "50" gives "Yes".
    if (v.loweringDevice.size() > 2)
        next(QStringLiteral("Lowering machine : ") + v.loweringDate + QLatin1Char(' ') + v.loweringTime);
    next(QStringLiteral("Grave tent and chairs : ")
         + (v.graveTentAmount.size() >= 2 ? QStringLiteral("Yes") : QStringLiteral("No")));
    // Needs at least five characters. Type and quantity appear or stay away together, so a
    // quantity without a type is not printed.
    if (v.programmeType.size() > 4) {
        next(QStringLiteral("Program type : ") + v.programmeType);
        next(QStringLiteral("    Quantity : ") + v.programmeQuantity);
    }

    // Each row has its own threshold, and the text must be longer than it: flowers print from five
    // characters, a tombstone from two, the others from four. "Flowers" and "Shroud" stand twice,
    // for page 2's choice and page 3's upgrade, and both print if both are long enough. The texts
    // are references into `v`, which outlives the table.
    const struct
    {
        const char* caption;
        const QString& text;
        qsizetype longerThan;
    } items[] = {
        {"Flowers : ", v.flowers, 4},         {"Tombstone : ", v.tombstone, 1},
        {"Shroud : ", v.shroud, 3},           {"Cross : ", v.cross, 3},
        {"Blanket : ", v.blanket, 3},         {"Coffin stand : ", v.coffinStand, 3},
        {"Flowers : ", v.upgradeFlowers, 3},  {"Shroud : ", v.upgradeShroud, 3},
    };
    for (const auto& item : items)
        if (item.text.size() > item.longerThan)
            next(QString::fromLatin1(item.caption) + item.text);

    ++line; // one empty line
    // Printed even when the authorisation number is empty, so the caption then stands alone.
    next(QStringLiteral("Auth : ") + v.authNo);

    for (const QString& notice : kConfirmationNotices)
        next(notice);
    // Completes the last entry of kConfirmationNotices, so it has to follow that loop directly.
    next(QStringLiteral(" hr department : ") + v.telephone + QStringLiteral("."));
    next(QStringLiteral("6) Arranged times must be adhered to. "));
    next(QStringLiteral("Failure might forfeit benefits."));
    // Exactly eight characters are required. A shorter or longer number, or none, ends the notices
    // at number 6.
    if (v.memberNo.size() == kPolicyMemberNoLength)
        for (const QString& notice : kConfirmationPolicyNotices)
            next(notice);

    const int x = line - 1; // the last notice line
    p.at(x + 1, QStringLiteral("      Thank You"))
        .at(x + 2, QStringLiteral("The ") + v.company + QStringLiteral(" Group thanks you for your support."))
        .at(x + 4, QStringLiteral(" __________________________________"))
        .at(x + 5, QStringLiteral("      Arrangements made by"))
        .at(x + 7, QStringLiteral("Date : ________________  Time : ______________ "))
        .at(x + 9, QStringLiteral("___________________ "))
        .at(x + 10, QStringLiteral("Customer signature"))
        .at(x + 12, QStringLiteral(" _________________________"));
    // Shifts the two remaining lines down by one device unit. It is never set back, so a line
    // added after them would be shifted too.
    p.below(1);
    p.at(x + 13, QStringLiteral("  Branch Manager / ") + v.company + QStringLiteral(" Employee"))
        .at(x + 16, QStringLiteral(" *"));
    return std::move(p).lines();
}

// Tests the boxes in order, and the first one ticked hides the rest: over size and adult together
// give "OverSize". With no box ticked the quote says "Not Selected" rather than leaving a blank.
QString QuoteCoffinSize(bool overSize, bool adult, bool years14to21, bool years6to13, bool years0to5)
{
    if (overSize)
        return QStringLiteral("OverSize");
    if (adult)
        return QStringLiteral("Adult");
    if (years14to21)
        return QStringLiteral("8-12 Years");
    if (years6to13)
        return QStringLiteral("3-7 Years");
    if (years0to5)
        return QStringLiteral("0-2 Years");
    return QStringLiteral("Not Selected");
}

// Every line has a fixed number and prints even when its values are empty, so the caption stays
// and the form keeps its shape. That is the opposite of the confirmation, which closes up around
// missing items.
std::vector<ArrangementPrintLine> QuoteFirstPageLines(const QuoteValues& v)
{
    // The two amount captions differ only in the spaces before the "R", eight here and seven in
    // the next.
    const QString r8 = QStringLiteral("        R : ");
    const QString r7 = QStringLiteral("       R : ");
    ArrangementPrintPage p(kQuoteHeadSize);
    p.size(kQuoteHeadSize, true);
    p.at(4, QStringLiteral(" VLM Group  -  QUOTE  -  BRANCH : ") + v.branch);
    p.size(kQuoteSize);
    p.at(6, v.company + QStringLiteral(" :         ") + QStringLiteral(" Auth No : ") + v.authNo
                + QStringLiteral(" Plan : ") + v.plan + QStringLiteral(" Value : ") + v.value)
        .at(7, QStringLiteral("Received  Date : ") + v.receivedDate + QStringLiteral("  Time : ") + v.receivedTime
                   + QStringLiteral("  Mortuary Number : ") + v.mortuaryNo)
        .at(8, QStringLiteral("Deceased : ") + v.deceased)
        .at(9, QStringLiteral("ID : ") + v.deceasedId)
        .at(10, QStringLiteral("Coffin Size : ") + v.coffinSize)
        .at(11, QStringLiteral("Gender : ") + v.gender + QStringLiteral("      Cause of death : ") + v.cause)
        .at(12, QStringLiteral("Date of death : ") + v.deathDate)
        .at(13, QStringLiteral("Address : ") + v.deathAddress)
        .at(14, QString(58, QLatin1Char('_')))
        .at(15, QStringLiteral("Person reporting death : ") + v.reporter)
        .at(16, QStringLiteral("ID Nr : ") + v.reporterId + QStringLiteral("       Relation : ") + v.relation)
        .at(17, QStringLiteral("Contact address or telephone number :  ") + v.reporterPhone)
        .at(18, QString(59, QLatin1Char('_')))
        .at(19, QStringLiteral("Incoming km : ") + v.kmInFrom + QStringLiteral("    To : ") + v.kmInTo
                    + QStringLiteral("     Total : ") + v.kmInTotal + QStringLiteral("    R : ") + v.kmInCost)
        .at(20, QStringLiteral("OutGoing km : ") + v.kmOutFrom + QStringLiteral("    To : ") + v.kmOutTo
                    + QStringLiteral("     Total : ") + v.kmOutTotal + QStringLiteral("    R : ") + v.kmOutCost)
        .at(21, QStringLiteral("Vehicle to be used : ") + v.vehicleType + QStringLiteral("    ") + v.vehicleReg
                    + r8 + v.vehicleCost)
        .at(22, QStringLiteral("Maximum of 3 family members to go with vehicle ( 100 Km total : R 375.00)."))
        .at(23, QStringLiteral("Maximum of 1 family member to go with executive hearse."))
        .at(25, QStringLiteral("Coffin :        R : ") + v.coffinAmount)
        .at(26, QStringLiteral("Name on coffin : ") + v.nameOnCoffin + r7 + v.nameOnCoffinAmount)
        .at(kQuoteTentLine, QStringLiteral("Tent and chairs : ") + v.tentDate + r8 + v.tentAmount)
        .at(27, QStringLiteral("Public address system : ") + v.publicAddressDate + r8 + v.publicAddressAmount)
        .at(28, QStringLiteral("Mobile toilet : ") + v.toiletDate + r8 + v.toiletAmount)
        .at(29, QStringLiteral("Mortuary : ") + v.mortuary + QStringLiteral("     Date out : ") + v.mortuaryOutDate
                    + QStringLiteral("     Time : ") + v.mortuaryOutTime)
        .at(30, QStringLiteral("Mortuary to home : ") + v.mortuaryToHome)
        .at(32, QStringLiteral("Home to church : ") + v.homeToChurch)
        .at(33, QStringLiteral("Church to grave : ") + v.churchToGrave + QStringLiteral("          R : ")
                    + v.mortuaryAmount)
        .at(34, QStringLiteral("Lowering Device : ") + v.loweringDevice + QStringLiteral("       Date : ")
                    + v.loweringDate + QStringLiteral("       Time : ") + v.loweringTime + r7 + v.loweringAmount)
        .at(35, QStringLiteral("Grave tent : ") + v.graveTent + r7 + v.graveTentAmount);
    return std::move(p).lines();
}

std::vector<ArrangementPrintLine> QuoteSecondPageLines(const QuoteValues& v)
{
    const QString r8 = QStringLiteral("        R : ");
    const QString r7 = QStringLiteral("       R : ");
    ArrangementPrintPage p(kQuoteSize);
    p.at(5, QStringLiteral("Programs Type : ") + v.programmeType + QStringLiteral("      Quantity : ")
                + v.programmeQuantity + r7 + v.programmeAmount)
        .at(6, QStringLiteral("Flowers :        R : ") + v.flowersAmount)
        .at(7, QStringLiteral("Tombstone : ") + v.tombstone + r7 + v.tombstoneAmount);
    // Only the two lines of the tombstone note are italic. Without the matching italic(false)
    // after them, the rest of the page would be italic as well.
    p.italic(true);
    p.at(8, QStringLiteral("Special note : Client is given 12 months to claim the tombstone."))
        .at(9, QStringLiteral("Clients wishing to collect tombstones themselves, must do do within 14 days."));
    p.italic(false);
    p.at(10, QStringLiteral("Shroud : ") + v.shroud + r7 + v.shroudAmount)
        .at(11, QStringLiteral("Wooden cross : ") + v.cross + r8 + v.crossAmount)
        .at(12, QStringLiteral("Body Bag : ") + v.bodyBag + r7 + v.bodyBagAmount)
        .at(13, QStringLiteral("Administration Fee : ") + v.admin + r8 + v.adminAmount)
        .at(14, QStringLiteral("Handling fee : ") + v.handling + r8 + v.handlingAmount)
        .at(15, QStringLiteral("Service fee : ") + v.service + r8 + v.serviceAmount)
        .at(16, QStringLiteral("After hours fee : Incoming : ") + v.afterHoursInDate + QStringLiteral("     ")
                    + v.afterHoursInTime + r8 + v.afterHoursInAmount)
        .at(17, QStringLiteral("                  Outgoing : ") + v.afterHoursOutDate + QStringLiteral("     ")
                    + v.afterHoursOutTime + r8 + v.afterHoursOutAmount)
        .at(18, QStringLiteral("Optional : Preparation of body : ") + v.bodyPreparation + r8
                    + v.bodyPreparationAmount)
        .at(19, QStringLiteral("Grocery money : ") + v.grocery + r8 + v.groceryAmount)
        .at(20, QStringLiteral("Coffin stand for : ") + v.coffinStand + r8 + v.coffinStandAmount)
        .at(kQuoteRemarksLine, QStringLiteral("Remarks : "));
    int line = kQuoteFirstCommentLine;
    for (const QString& comment : v.comments)
        p.at(line++, comment);
    // The items the page has no line of their own for follow the comments rather than overprint other lines.
    for (const QString& text :
         {QStringLiteral("Blanket : ") + v.blanket + r8 + v.blanketAmount,
          QStringLiteral("Receipt Nr : ") + v.receiptNos[0] + QStringLiteral("   ") + v.receiptNos[1]
              + QStringLiteral("   ") + v.receiptNos[2],
          QStringLiteral("Invoice Nr : ") + v.invoiceNo, QStringLiteral("Balance : R ") + v.balance})
        p.at(line++, text);
    return std::move(p).lines();
}

// Gathers the shown values, turns them into lines and prints these twice, as two separate jobs
// with an audit row for each. The fields are read at the moment of the click, so what is printed
// is what the wizard shows and not what is stored.
void ArrangementsScreen::Button62Click()
{
    // Set before the check on a cancelled authorisation, so it is reset even when nothing is
    // printed.
    m_form.login.Nowlogged = 0;
    // A cancelled authorisation is not confirmed to the family.
    if (!authCancel.Label2065.caption().isEmpty())
        return;
    const shell::LoginState& login = m_form.login;
    // Built once, before the loop, so that both copies carry the same text.
    const std::vector<ArrangementPrintLine> lines = ConfirmationLines(confirmationValues(*this, m_form, m_companyLongName.caption()));
    const QString title = QStringLiteral("Funeral confirmation ") + pageOne.FunId.text();
    constexpr int copies = 2;
    // Counts from 1 because the number appears in the job's title, as in "copy 1 of 2".
    for (int copy = 1; copy <= copies; ++copy) {
        print::PrintPage(*m_form.printers, QStringLiteral("%1, copy %2 of %3").arg(title).arg(copy).arg(copies),
                         print::CurrentPrinterPage,
                         [&](print::Canvas& canvas) { DrawArrangementLines(canvas, lines, login.recSpacing()); });
        // Inside the loop, so one click writes two rows, one after each copy.
        data::WriteAuditRow(m_form.db(), {login.UserName, login.mymac, QString()},
                            QStringLiteral("Funeral Printed : ") + pageOne.FunId.text());
    }
}

// Gathers the values, adds the stored receipt numbers, then lays out and prints the two pages. It
// does not look at a cancelled authorisation, unlike the confirmation, so a quote can still be
// printed then.
void ArrangementsScreen::QuoteClick()
{
    m_form.login.Nowlogged = 0;
    const shell::LoginState& login = m_form.login;
    // Not const, because the receipt numbers are still to be filled in from the query below.
    QuoteValues v = quoteValues(*this, m_form);
    // Several arrangements can share a mortuary number. Ordering by tranid with a limit of one
    // picks the row with the lowest tranid, so repeated prints show the same receipts as long as
    // the data stays the same.
    data::Query q(m_form.db(), QStringLiteral("SELECT Rec1Nr, Rec2Nr, Rec3Nr FROM funeral WHERE MortNo = :mortno "
                                              "ORDER BY tranid LIMIT 1"));
    q.bind("mortno", pageOne.MortNo.text()).open();
    // With no stored row the three numbers stay empty and the receipt line prints its caption
    // alone. The slots follow the order of the columns in the SELECT, so the two must be changed
    // together.
    if (!q.eof())
        for (int slot = 0; slot < 3; ++slot)
            v.receiptNos[std::size_t(slot)] = q.field(slot).asString();

    const QString title = QStringLiteral("Funeral quote ") + pageOne.FunId.text();
    // Must come after the receipt numbers are filled in, since the page functions copy the values
    // into finished text. A later change to `v` would not reach the paper.
    const std::vector<ArrangementPrintLine> first = QuoteFirstPageLines(v);
    const std::vector<ArrangementPrintLine> second = QuoteSecondPageLines(v);
    // Each page is its own print job, told apart by the title, and not one job of two pages.
    print::PrintPage(*m_form.printers, title + QStringLiteral(", page 1 of 2"), print::CurrentPrinterPage,
                     [&](print::Canvas& canvas) { DrawArrangementLines(canvas, first, login.recSpacing()); });
    print::PrintPage(*m_form.printers, title + QStringLiteral(", page 2 of 2"), print::CurrentPrinterPage,
                     [&](print::Canvas& canvas) { DrawArrangementLines(canvas, second, login.recSpacing()); });
    // Named by page 1's deceased, as the wizard's other audit rows are.
    auditWizard("funeral quote printed ");
}

} // namespace funerals
