// The claim documents signed on the pad from the claim overview: their
// pages, the signer steps of the documents with several signers, and the
// records each finished document writes.
#include "signing/claimdocuments.h"

#include "claims/claimchecklist.h"
#include "claims/claimdetails.h"
#include "claims/claimoverviewscreen.h"
#include "claims/claimsigningforms.h"
#include "members/memberscreen.h"
#include "platform/editionsettings.h"
#include "platform/paths.h"
#include "print/canvas.h"
#include "print/pdfdocument.h"
#include "shell/tform1.h"
#include "signing/completion.h"
#include "signing/declaration.h"
#include "signing/newpolicypages.h"

#include <QRect>

#include <memory>

namespace signing {

namespace {

// A bare file name, which programLogo joins to the program folder. The insurer's picture below
// carries its own Windows folder, so CompleteInsurerClaim passes it to toLocal directly.
const QString kClaimLogo = QStringLiteral("logo1.bmp");
const QString kInsurerLogo = QStringLiteral("c:\\dorsql6\\tarvik-blue.bmp");

// Size, bold and underline are set here and the rest of the font keeps the defaults of
// print::Font. A font stays in force until the next setFont, so drawing code must ask for a plain
// one again after a bold or underlined heading.
print::Font claimDocFont(double size, bool bold = false, bool underline = false)
{
    print::Font f;
    f.size = size;
    f.bold = bold;
    f.underline = underline;
    return f;
}

/** A picture of the page, in points from the bottom left. */
struct ClaimDocImage
{
    // The name ties the two steps of placeClaimDocImages together: the file is loaded under it and
    // drawn by it, so two pictures of one document need different names.
    const char* name;
    QString localFile;
    double x, y, width, height;
};

/**
 * Loads and places the pictures before any text, which their white would
 * otherwise cover; a missing file fails here, before anything is written.
 */
void placeClaimDocImages(print::PdfDocument& doc, std::initializer_list<ClaimDocImage> images)
{
    // Loading is a loop of its own, finished before the first drawImage, so a file that cannot be
    // loaded stops the work while the page is still free of pictures.
    for (const ClaimDocImage& i : images)
        doc.addImageFile(QString::fromLatin1(i.name), i.localFile);
    for (const ClaimDocImage& i : images)
        doc.drawImage(QString::fromLatin1(i.name), i.x, i.y, i.width, i.height);
}

// Month and day are not padded: 5 March 2024 with '/' gives 2024/3/5. An invalid QDate has year,
// month and day 0 and gives 0/0/0.
QString claimDocYmd(const QDate& d, QChar separator)
{
    return QString::number(d.year()) + separator + QString::number(d.month()) + separator + QString::number(d.day());
}

// The number is the signer's, the same one given to saveSignature. The ink must therefore have
// been saved under that number before a page asks for its picture.
QString localSignature(const shell::TForm1& m, int signer)
{
    return m.paths().toLocal(SignatureFile(signer));
}

QString programLogo(const shell::TForm1& m)
{
    return m.paths().toLocal(m.paths().inProgramFolder(kClaimLogo));
}

/** The signer's signature kept, with the step marked ended before and after. */
void saveClaimSigner(SignedCompletion& c, int signer)
{
    c.setStep(QString::fromLatin1(StepEnd));
    c.saveSignature(signer);
    c.setStep(QString::fromLatin1(StepEnd));
}

/** A signer before the last: the ink saved for the last signing, the step and the next signer's button. */
void advanceSigner(SignedCompletion& c, int signer, const char* nextStep, ui::Button& next, const char* nextCaption)
{
    // Nothing is drawn or filed at this stage. The progress between signers lives on the claim
    // screen: Label3011 holds the step as text and the button's caption names who signs next. The
    // document itself is made by the last signer's function, which picks up the ink saved here.
    saveClaimSigner(c, signer);
    claims::ClaimOverviewScreen& o = c.screens().claimOverview;
    o.Label3011.setCaption(QString::fromLatin1(nextStep));
    next.setCaption(QString::fromLatin1(nextCaption));
}

/** A finished claim document filed, its checklist row ticked, the lists refilled. */
void fileClaimDocument(SignedCompletion& c, const QString& description, const QByteArray& bytes,
                       const QString& checklistDocument, std::initializer_list<ui::Panel*> panels)
{
    // The common end of the three documents, called once the PDF is saved. The document is filed
    // first and the checklist row marked afterwards, so a row is not ticked for a document that
    // failed to file by throwing. The reload comes last because the refilled lists should show
    // both changes. Callers copy what they need from the screen into their page beforehand.
    shell::TForm1& m = c.main();
    claims::ClaimOverviewScreen& o = c.screens().claimOverview;
    c.fileDocument(description, bytes);
    claims::MarkDocumentReceived(m.db(), m.member.CurrentMem, o.Label3004.caption(), checklistDocument,
                                 m.login.UserName);
    c.hidePleaseWait();
    // The panels differ by document: the death claim hides two, the management comments one, and
    // the insurer claim passes an empty list, which hides none.
    for (ui::Panel* p : panels)
        p->hide();
    o.reloadclaimdoc();
}

// The key is kept as a caption, so it is trimmed and parsed here for the file descriptions. A
// caption that is empty or not a number gives 0. The checklist and the insurer summary take the
// caption's text as it stands instead.
qint64 summaryKey(const claims::ClaimOverviewScreen& o)
{
    return o.Label3004.caption().trimmed().toLongLong();
}

} // namespace

// Cuts a name in two at its last separator, which ends up in neither half. "John Peter Smith"
// gives before "John Peter" and after "Smith". With orFullStop, "J.P.Smith" gives "J.P" and
// "Smith"; without it that name has no separator and stays whole.
SplitName SplitAtLast(const QString& name, bool orFullStop)
{
    // lastIndexOf gives -1 when the character is absent, so the larger of the two positions is the
    // later separator, or -1 when the name has neither.
    qsizetype at = name.lastIndexOf(QLatin1Char(' '));
    if (orFullStop)
        at = std::max(at, name.lastIndexOf(QLatin1Char('.')));
    // A name of one word goes wholly into the second half, which the insurer form prints as the
    // surname, leaving the first names empty. An empty name gives two empty halves.
    if (at < 0)
        return {QString(), name};
    return {name.left(at), name.mid(at + 1)};
}

// The kind of claim is decided by the document's title alone, compared exactly and with case. The
// title comes from the claim screen's list, so that entry and the constant must stay the same
// text.
bool DeathClaimPage::funeral() const
{
    return document == QLatin1String(claims::FuneralDeathClaimDocument);
}

// Lays the claim out on one page at fixed places, in points from the bottom left, so a smaller y
// is further down. Values are not wrapped here, and a long one runs on to the right. The pictures
// must already be on the page. The funeral kind changes the deposit sentence and the amount at
// 405, and adds the tent amount at 385.
void DrawDeathClaim(print::PdfDocument& doc, const DeathClaimPage& p)
{
    const bool funeral = p.funeral();
    const auto text = [&doc](double x, double y, const QString& t) { doc.textOut(x, y, t); };
    doc.setFont(claimDocFont(20, true));
    text(205, 805, QStringLiteral("VLM GROUP"));
    doc.setFont(claimDocFont(8));
    text(85, 790, p.headOffice);
    doc.setFont(claimDocFont(10, false, true));
    text(225, 760, p.document);
    // The title above is underlined; without this plain font the underline would run through the
    // rest of the page.
    doc.setFont(claimDocFont(10));
    text(25, 720, QStringLiteral("Date Reported Death : ") + claimDocYmd(p.reported, QLatin1Char('/')));
    text(200, 720, QStringLiteral("Branch Office : ") + p.branch);
    text(400, 720, QStringLiteral("Branch Claim No : ") + p.branchClaimNr);
    text(25, 700, QStringLiteral("Claiment : ") + p.claimant);
    text(400, 700, QStringLiteral("Claiment ID : ") + p.claimantId);
    text(25, 680, QStringLiteral("Deceased Name : ") + p.deceased);
    text(400, 680, QStringLiteral("Id : ") + p.deceasedId);
    text(25, 660, QStringLiteral("membership No : ") + p.member);
    text(400, 660, QStringLiteral("Policy Plan : ") + p.plan);
    text(25, 640, QStringLiteral("Claiment Cell No : ") + p.claimantCell);
    // The postal address fills three rows: the first follows its label at 640, the others stand at
    // 400 across on 620 and 600, where the left side has no text.
    text(290, 640, QStringLiteral("Claiment Postal Address : ") + p.postal[0]);
    text(400, 620, p.postal[1]);
    text(400, 600, p.postal[2]);
    text(15, 580, QStringLiteral("I , ") + p.claimant + QLatin1Char(' ') + p.claimantRelation);
    text(15, 565, QStringLiteral("to the deceased, hereby direct VLM GROUP to dispose of the above CLAIM AMOUNT as "
                                 "detailed above."));
    text(15, 545, QStringLiteral("I understand and acknowledge that i will submit all original claim documents for my "
                                 "claim before it can be processed."));
    text(15, 525, QStringLiteral("I further acknowledge that the CLAIM AMOUNT recorded above constitutes full and final "
                                 "settlement of any and all claims i"));
    text(15, 510, QStringLiteral("may have in respect of the DECEASED."));
    text(15, 490, QStringLiteral("I acknowledge that for ease of administration VLM GROUP may in their absolete "
                                 "discretion pay any money recorded as CASH"));
    text(15, 475, QStringLiteral("MONEY REQUIRED to VLM GROUP for eventual distribution in accordance with the above "
                                 "instruction."));
    text(15, 455, QStringLiteral("I, ") + p.beneficiary + QStringLiteral(" hereby as legal owner / beneficiary of the"));
    text(15, 440, funeral ? QStringLiteral("above policy authorize VLM GROUP to deposit the Grocery and or Tent money if "
                                           "applicable under the said policy into the")
                          : QStringLiteral("above policy authorize VLM GROUP to deposit the Cash claim money under the "
                                           "said policy into the"));
    text(15, 425, QStringLiteral("bank account by electronic transfer / cheque particulars of which are mentioned below "
                                 "also attached copy of bank statement"));
    text(15, 405, QStringLiteral("BANK NAME : ") + p.bank);
    // Shares its row with the bank name. A funeral claim shows the grocery amount here and the
    // tent amount one row lower, beside the branch name; any other claim shows the cash amount
    // alone.
    text(400, 405, funeral ? QStringLiteral("GROCERY AMOUNT : R ") + p.grocery : QStringLiteral("CASH AMOUNT : R ") + p.cash);
    if (funeral)
        text(400, 385, QStringLiteral("TENT AMOUNT :    R ") + p.tent);
    text(15, 385, QStringLiteral("BRANCH NAME : ") + p.bankBranch);
    text(15, 365, QStringLiteral("BRANCH CODE : ") + p.branchCode);
    text(15, 345, QStringLiteral("ACCOUNT NO : ") + p.accountNr);
    text(15, 325, QStringLiteral("TYPE ACCOUNT : ") + p.accountType);
    text(15, 305, QStringLiteral("ACCOUNT HOLDER  : ") + p.accountHolder);
    // The three captions belong to the signature pictures that CompleteDeathClaimEmployee places:
    // signer 2 from 30,170, signer 1 from 30,60 and signer 3 from 350,60. Moving a picture means
    // moving its caption too.
    text(70, 190, QStringLiteral("Account Holder"));
    text(70, 58, QStringLiteral("Claiment"));
    text(400, 58, QStringLiteral("VLM GROUP Employee"));
    text(320, 26, SignedAtLine(p.branch, p.signedAt.date()));
    text(370, 14, SignedDateTimeLine(p.signedAt));
}

// Writes the fixed parts of the first page, then lets the comments run over as many pages as they
// need. It expects the logo and both signatures to be on the first page already.
void DrawManagementComments(print::PdfDocument& doc, const ManagementCommentsPage& p)
{
    const auto text = [&doc](double x, double y, const QString& t) { doc.textOut(x, y, t); };
    doc.setFont(claimDocFont(12, true));
    text(225, 805, QStringLiteral("VLM GROUP"));
    doc.setFont(claimDocFont(7));
    // Three short lines, 10 apart. The caller fills a missing one with empty text, so the rows
    // below keep their places.
    text(215, 790, p.headOffice[0]);
    text(215, 780, p.headOffice[1]);
    text(215, 770, p.headOffice[2]);
    doc.setFont(claimDocFont(18, true, true));
    text(170, 710, QStringLiteral("Management Comments"));
    doc.setFont(claimDocFont(10));
    const QDate day = p.signedAt.date();
    // Day first and unpadded, unlike claimDocYmd: 5 March 2024 gives 5-3-2024.
    text(40, 670, QStringLiteral("Date : %1-%2-%3").arg(day.day()).arg(day.month()).arg(day.year()));
    text(400, 670, QStringLiteral("Branch : ") + p.branch);
    text(40, 650, QStringLiteral("Policy No : ") + p.member);
    text(400, 650, QStringLiteral("Mortuary No : ") + p.mortuaryNo);
    text(40, 630, QStringLiteral("Deceased Name : ") + p.deceased);
    text(400, 630, QStringLiteral("Id : ") + p.deceasedId);
    // The captions and the signing lines are written before the comments because the loop below
    // may add pages, and text goes to the page that is current. Written after it, they would land
    // on the last page, away from the signatures.
    text(80, 58, QStringLiteral("Client"));
    text(430, 58, QStringLiteral("Manager"));
    text(320, 46, SignedAtLine(p.branch, day));
    text(340, 30, SignedDateTimeLine(p.signedAt));

    // Every line, 20 apart from 580 down, wrapped within the margins; the
    // first page holds them down to just above the signatures, and what
    // does not fit there goes on to further pages from their top.
    constexpr double Left = 40, Step = 20, FirstTop = 580, NextTop = 800, Bottom = 40;
    // The lowest baseline allowed on the first page: the top edge of the first signer's picture
    // plus 10 points of space. It follows the shared place and height, so moving that signature
    // moves the limit with it.
    constexpr double AboveSignatures = FirstOfTwoSignersPlace.y + SignatureHeight + 10;
    const double width = print::PdfDocument::PageWidth - 2 * Left;
    // Both values carry on from one comment to the next, so the comments follow each other without
    // an extra gap. The floor starts at the signatures and drops to the bottom margin once a page
    // is added.
    double y = FirstTop, floor = AboveSignatures;
    for (const QString& comment : p.comments) {
        for (const QString& line : print::WrapText(doc, comment, width)) {
            // The test comes before the line is written, so a page is added only when there is a
            // line to put on it, and a line exactly on the floor still fits. A further page takes
            // 39 lines, from 800 down to 40 in steps of 20.
            if (y < floor) {
                doc.addPage();
                // Sets the comments' font again for the new page, so its lines match those of the
                // first.
                doc.setFont(claimDocFont(10));
                y = NextTop;
                floor = Bottom;
            }
            text(Left, y, line);
            y -= Step;
        }
    }
}

namespace {

/** A label and its value written as one text, and the line it is written on. */
struct InsurerField
{
    // These are canvas units, counted from the top down, unlike the points from the bottom left
    // used by the other two documents and by the pictures.
    int x, y;
    QString text;
    int underlineFrom = 0, underlineTo = 0, underlineY = 0; ///< no line when underlineTo is 0
    bool bold = false;
};

// Writes the fields in list order, setting the 7 point font anew for each, so a bold field does
// not affect the one after it. Empty text with an underline draws the rule alone, which gives the
// blank second line of an address. The last field's font stays set afterwards.
void insurerFields(print::Canvas& c, std::initializer_list<InsurerField> fields)
{
    for (const InsurerField& f : fields) {
        c.setFont(claimDocFont(7, f.bold));
        if (!f.text.isEmpty())
            c.textOut(f.x, f.y, f.text);
        if (f.underlineTo > 0)
            c.line(f.underlineFrom, f.underlineY, f.underlineTo, f.underlineY);
    }
}

// The left and right edges shared by the sections, and the height of a title bar. The vertical
// positions are written out at each section, so a taller bar would run into the fields below it.
constexpr int InsurerLeft = 35, InsurerRight = 770, InsurerBar = 22;

/** A section's title bar and the body below it, which overlaps the bar by 2. */
void insurerSection(print::Canvas& c, const char* title, int barTop, int bodyBottom, bool small = false)
{
    // Here barTop and bodyBottom are positions, while QRect takes a width and a height, hence the
    // subtractions. For section A, 128 and 194 give a bar from 128 to 150 and a body from 148, 46
    // high, ending at 194.
    c.rectangle(QRect(InsurerLeft, barTop, InsurerRight - InsurerLeft, InsurerBar));
    const int bodyTop = barTop + InsurerBar - 2;
    c.rectangle(QRect(InsurerLeft, bodyTop, InsurerRight - InsurerLeft, bodyBottom - bodyTop));
    // The small title is also set lower in its bar, 6 down instead of 2. The title's font remains
    // set until insurerFields or another setFont changes it.
    c.setFont(claimDocFont(small ? 7 : 10));
    c.textOut(50, barTop + (small ? 6 : 2), QString::fromLatin1(title));
}

// One paragraph set in two columns: it reads down these five lines and goes on at the top of
// UnclaimedRight. The loop in DrawInsurerClaim pairs the arrays by index and counts to 5, so both
// must keep that length.
const char* const UnclaimedLeft[] = {
    "If a benefit is not claimed within 6 (six) months of notification of death, Tarvik",
    "will be obliged to start the process of tracing the beneficiary. If the process",
    "does not match the rightful owner with the benefit, Tarvik shall repeat the",
    "tracing process within a 3 (three) year period and again within 10 (ten) years, if",
    "the benefit remains unclaimed. If, after 10 (ten) years, Tarvik cannot trace the",
};
const char* const UnclaimedRight[] = {
    "beneficiary or Assured Life, an external tracing company will be used. Should",
    "the benefit be less than R1,000.00 (one thousand Rand) and/or the cost of",
    "tracing exceed the amount available, the above requirement will be waived. All",
    "reasonable administrative and tracing costs incurred after the first attempt to",
    "trace, may be recovered from the unclaimed benefit.",
};

} // namespace

// Draws the form section by section down the canvas, each frame before its fields. The places are
// fixed and the values are not wrapped, so a long value runs past its rule. The logo and the
// signature are not drawn here; CompleteInsurerClaim places them first.
void DrawInsurerClaim(print::Canvas& c, const InsurerClaimPage& p)
{
    const auto s = [](const char* t) { return QString::fromLatin1(t); };
    c.setFont(claimDocFont(14, true));
    c.textOut(530, 50, s("Existing VLM Policyholder"));
    c.setFont(claimDocFont(10, true));
    c.textOut(695, 70, s("claim form"));

    // The operator's name is cut at a space only, the claimant's further down at a space or a full
    // stop. A claimant entered as "A.B.Smith" is thus still given a surname, with "A.B" as the
    // full names.
    const SplitName clerk = SplitAtLast(p.operatorName, false);
    insurerSection(c, "A. Parlour details", 128, 194);
    insurerFields(c, {{50, 152, s("Parlour name           ") + p.parlour, 120, 390, 166},
                      {400, 152, s("Parlour telephone number            ") + p.parlourTel, 530, 760, 166},
                      {50, 174, s("Clerk name            ") + clerk.before, 120, 390, 189},
                      {400, 174, s("Clerk surname            ") + clerk.after, 480, 760, 189}});

    const SplitName claimant = SplitAtLast(p.claimant, true);
    insurerSection(c, "B. Personal details of the claimant", 208, 342);
    insurerFields(c, {{50, 232, s("Surname           ") + claimant.after, 110, 390, 247},
                      {400, 232, s("Full names           ") + claimant.before, 470, 760, 247},
                      {50, 254, s("ID number            ") + p.claimantId, 120, 390, 269},
                      {400, 254, s("Telephone number            ") + p.claimantTel, 510, 760, 269},
                      {50, 276, s("Address            ") + p.claimantAddress, 110, 760, 291},
                      {0, 0, QString(), 35, 460, 313},
                      {550, 298, s("Postal code            ") + p.claimantCode, 620, 760, 313},
                      {50, 320, s("Relationship to deceased            ") + p.claimantRelation, 175, 760, 335}});

    insurerSection(c, "C. Details of the deceased", 358, 514);
    // The member's three address lines are joined with commas whether or not they are filled, so
    // "12 Main Road" with two empty lines prints as "12 Main Road,,".
    insurerFields(c, {{50, 382, s("Surname             ") + p.deceasedSurname, 120, 390, 397},
                      {400, 382, s("Full names            ") + p.deceasedNames, 475, 760, 397},
                      {50, 404, s("ID number              ") + p.deceasedId, 120, 390, 419},
                      {400, 404, s("Policy number            ") + p.member, 480, 760, 419},
                      {50, 426,
                       s("Address           ") + p.memberAddress[0] + QLatin1Char(',') + p.memberAddress[1]
                           + QLatin1Char(',') + p.memberAddress[2],
                       110, 760, 441},
                      {0, 0, QString(), 35, 460, 463},
                      {500, 448, s("Postal code            ") + p.memberCode, 580, 760, 463},
                      {50, 470, s("Doctor's name             ") + p.doctor, 140, 390, 485},
                      {400, 470, s("Practice number            ") + p.practiceNumber, 500, 760, 485},
                      {50, 492, s("Mortuary name            ") + p.mortuary, 140, 390, 507},
                      {400, 492, s("Telephone number             ") + p.mortuaryTel, 500, 760, 507}});

    insurerSection(c, "D. Claim information", 532, 622);
    // Only the exact text "Cash" prints No. Any other payment type, an empty one included, prints
    // Yes.
    const QString conducting = p.claimType == QLatin1String("Cash") ? s("No") : s("Yes");
    insurerFields(c, {{50, 556, s("Name of policy              ") + p.plan, 140, 760, 571},
                      {50, 578, s("Is the parlour conducting the service    ") + conducting, 0, 0, 0, true},
                      {50, 601, s("Amount to be paid to the client              R ") + p.paidClient, 200, 390, 615},
                      {400, 600, s("Amount to be paid to the parlour               R ") + p.paidParlour, 560, 760, 615}});

    insurerSection(c, "E. Payment of claim", 640, 686);
    // The first field sits at 644, inside the title bar that runs from 640 to 662, as a note to
    // the right of the title. Section F does the same at 710.
    insurerFields(c, {{170, 644, s(" (indicate by marking with \"x\" in the box that applies)"), 0, 0, 0, true},
                      {70, 664, s(PayToMyAccount)},
                      {425, 664, s(PayToParlourAccount)}});
    c.rectangle(QRect(40, 664, 20, 16));
    c.rectangle(QRect(400, 664, 20, 16));
    // The choice for both accounts marks both boxes. A text that matches none of the three
    // choices, such as an empty one, leaves both boxes open.
    const bool both = p.payment == QLatin1String(PayToBothAccounts);
    c.setFont(claimDocFont(8, true));
    if (both || p.payment == QLatin1String(PayToMyAccount))
        c.textOut(45, 667, s("X"));
    if (both || p.payment == QLatin1String(PayToParlourAccount))
        c.textOut(405, 667, s("X"));

    insurerSection(c, "F. Bank details", 706, 796);
    insurerFields(c, {{140, 710, s(" (to be completed only if a cash benefit is due to the claimant)"), 0, 0, 0, true},
                      {50, 730, s("Name of account holder            ") + p.accountHolder, 180, 390, 745},
                      {400, 730, s("Name of bank           ") + p.bank, 470, 700, 745},
                      {50, 752, s("Account number             ") + p.accountNr, 140, 390, 767},
                      {400, 752, s("Branch            ") + p.bankBranch, 450, 700, 767},
                      {50, 774, s("Branch code            ") + p.branchCode, 130, 390, 789},
                      {400, 774, s("Type of account            ") + p.accountType, 480, 700, 789}});

    insurerSection(c, "G. Unclaimed Benefits", 816, 894);
    c.setFont(claimDocFont(7));
    // The ten lines share five rows, from 838 to 878, inside the body that ends at 894.
    for (int i = 0; i < 5; ++i) {
        c.textOut(45, 838 + 10 * i, s(UnclaimedLeft[i]));
        c.textOut(400, 838 + 10 * i, s(UnclaimedRight[i]));
    }

    // H is drawn in lines: the bar from 910 to 932, the body on to 998.
    for (int y : {910, 932, 998})
        c.line(InsurerLeft, y, InsurerRight, y);
    for (int x : {InsurerLeft, InsurerRight})
        c.line(x, 910, x, 998);
    // The lines above replace insurerSection here, so the title's 10 point font has to be set by
    // hand; insurerFields goes back to 7 by itself.
    c.setFont(claimDocFont(10));
    c.textOut(50, 915, s(" H. Original documents         "));
    // The captions under the signature and the date are one text, and the 103 spaces push "Date"
    // across to the date printed above it from 430. Their width depends on the font, so a change
    // of size or wording shifts that caption.
    insurerFields(c, {{50, 932,
                       s(" I declare that I processed the claim and that I am in receipt of the original documents "
                         "for this claim.      ")},
                      {430, 965, p.signedAt},
                      {50, 985,
                       s("        Signature of Claimant") + QString(103, QLatin1Char(' ')) + s("Date")
                           + QString(8, QLatin1Char(' '))}});

    // The body starts at 1039, level with the first row of fields, and ends at 1070. The licence
    // sentence at 1083 therefore stands below the frame.
    insurerSection(c, "I. Claims and administration", 1019, 1070, true);
    insurerFields(c, {{45, 1039, s("Physical address"), 0, 0, 0, true},
                      {45, 1052, s("Postal address"), 0, 0, 0, true},
                      {400, 1039, s("Telephone"), 0, 0, 0, true},
                      {400, 1052, s("Email"), 0, 0, 0, true},
                      {135, 1039, p.office.physicalAddress},
                      {135, 1052, p.office.postalAddress},
                      {500, 1039, p.office.telephone},
                      {500, 1052, p.office.email},
                      {50, 1083,
                       s("This scheme is underwritten by Tarvik Developing Markets Limited, a Licensed Financial "
                         "Services Provider, FSP number ")
                           + p.office.licenceNumber}});
}

// Finishes the insurer's form, which takes a single signature, in one pass: keep the ink, copy the
// screens into the page, draw and save it, file it, then store the claim's records. The records
// come from the page copy and not from the edit boxes, so they match what was printed even though
// filing reloads the screen's lists in between.
void CompleteInsurerClaim(SignedCompletion& c)
{
    shell::TForm1& m = c.main();
    claims::ClaimOverviewScreen& o = c.screens().claimOverview;
    const members::MemberScreen& s = c.screens().member;
    const claims::ClaimDetails& d = c.screens().claimDetails;
    const platform::EditionSettings& settings = m.settings();
    using K = platform::EditionKey;
    // Signature 3 has to be saved before the pictures are placed, because image3 below is loaded
    // from that signer's file.
    c.saveSignature(3);
    c.setStep(QString::fromLatin1(StepEnd));
    // The clock is read once, so the time printed on the form and the time used for the file name
    // are the same.
    const QDateTime now = c.now();
    const QString member = m.member.CurrentMem;

    InsurerClaimPage page;
    page.parlour = o.Edit855.text();
    page.parlourTel = o.Edit856.text();
    page.operatorName = m.login.UserName;
    page.claimant = d.ClaimName.text();
    page.claimantId = d.ClaimId.text();
    page.claimantTel = d.Edit208.text();
    page.claimantAddress = o.Edit859.text();
    page.claimantCode = o.Edit860.text();
    page.claimantRelation = d.ClaimRel.text();
    page.deceasedSurname = d.DecSur.text();
    page.deceasedNames = d.DecIni.text();
    page.deceasedId = d.DecID.text();
    page.member = member;
    page.memberAddress = {s.MAdd1.text(), s.Madd2.text(), s.madd3.text()};
    page.memberCode = s.MCode.text();
    page.doctor = o.Edit861.text();
    page.practiceNumber = o.Edit862.text();
    page.mortuary = o.Edit863.text();
    page.mortuaryTel = o.Edit864.text();
    page.plan = s.PolType.text();
    page.claimType = d.PayTipe.text();
    page.paidClient = o.Edit865.text();
    page.paidParlour = o.Edit866.text();
    page.payment = o.ComboBox432.text();
    page.accountHolder = o.Edit867.text();
    page.accountNr = o.Edit868.text();
    page.branchCode = o.Edit869.text();
    page.bank = o.Edit870.text();
    page.bankBranch = o.Edit871.text();
    page.accountType = o.Edit872.text();
    // The date follows the login's short date format, while the time is fixed at 24 hours with
    // seconds, such as 14:05:09.
    page.signedAt = now.date().toString(m.login.aformat.shortDateFormat) + QLatin1Char(' ')
                    + now.time().toString(QStringLiteral("hh:mm:ss"));
    page.office = {settings.value(K::InsurerClaimsAddress), settings.value(K::InsurerClaimsPostal),
                   settings.value(K::InsurerClaimsTel), settings.value(K::InsurerClaimsEmail),
                   settings.value(K::InsurerLicence)};

    // The document drawn with its signatures and saved.
    const std::unique_ptr<print::PdfDocument> doc = c.newDocument();
    // These places are in points from the bottom left, although DrawInsurerClaim then works on the
    // same document's canvas from the top down. The signature's 92 therefore puts it near the foot
    // of the page, by section H.
    placeClaimDocImages(*doc, {{"logo3", m.paths().toLocal(kInsurerLogo), 14, 775, 175, 45},
                               {"image3", localSignature(m, 3), 20, 92, 180, 70}});
    DrawInsurerClaim(doc->canvas(), page);
    const QByteArray bytes = c.saveDocument(*doc, InsurerClaimFile(now.time()));
    c.setStep(QString::fromLatin1(StepDone));
    const QString document = o.ComboBox426.text();
    fileClaimDocument(c, InsurerClaimDescription(summaryKey(o), document), bytes, document, {});
    // The summary and the payment details kept with the claim.
    claims::StoreInsurerClaimSummary(
        m.db(), member, o.Label3004.caption(),
        {page.parlour, page.parlourTel, page.claimantAddress, page.claimantCode, page.doctor, page.practiceNumber,
         page.mortuary, page.mortuaryTel, page.paidClient, page.paidParlour, page.accountHolder, page.accountNr,
         page.branchCode, page.bank, page.bankBranch, page.accountType});
    // The payment is stored under claimKey, while the summary above goes by the caption of
    // Label3004. The two records are looked up differently, so one key cannot stand in for the
    // other.
    claims::StoreClaimPayment(m.db(), member, o.claimKey(),
                              {page.bank, page.accountNr, page.branchCode, page.accountType, page.accountHolder,
                               page.claimantAddress});
}

// The account holder signs first but is signer 2. The number names the signature's file and
// picture, not the order of signing, which runs 2, 1, 3.
void CompleteDeathClaimAccountHolder(SignedCompletion& c)
{
    claims::ClaimOverviewScreen& o = c.screens().claimOverview;
    advanceSigner(c, 2, "2", o.Button706, "Claiment Sign");
}

// The second of the three signings, kept as signer 1. It moves the step to "3" and gives the same
// button its caption for the employee.
void CompleteDeathClaimClaimant(SignedCompletion& c)
{
    claims::ClaimOverviewScreen& o = c.screens().claimOverview;
    advanceSigner(c, 1, "3", o.Button706, "Employee Sign");
}

// The last of the three signings, and the one that makes the document. It saves signature 3 and
// loads all three pictures, so the account holder and the claimant must have signed before it. The
// page is filled from the screen as it stands now, not as it stood when they signed.
void CompleteDeathClaimEmployee(SignedCompletion& c)
{
    shell::TForm1& m = c.main();
    claims::ClaimOverviewScreen& o = c.screens().claimOverview;
    saveClaimSigner(c, 3);
    const QDateTime now = c.now();
    const QString member = m.member.CurrentMem;

    DeathClaimPage page;
    // This one text is the printed title, picks the funeral wording, and goes into the file
    // description and the checklist, so it is read once and reused.
    page.document = o.ComboBox426.text();
    page.headOffice = m.settings().value(platform::EditionKey::DeathClaimHeadOffice);
    page.reported = o.dt180.date();
    page.branch = m.login.UserBranch;
    page.branchClaimNr = o.Edit830.text();
    page.claimant = o.Label3030.caption();
    page.claimantId = o.Label3031.caption();
    page.claimantRelation = o.Label3032.caption();
    page.claimantCell = o.Label3033.caption();
    page.deceased = o.Label3009.caption();
    page.deceasedId = o.Label3010.caption();
    page.member = member;
    page.plan = c.screens().member.PolType.text();
    // The three lines are printed together but stored apart: the first goes with the bank details,
    // the second and third with the death claim's own part.
    page.postal = {o.Edit831.text(), o.Edit832.text(), o.Edit833.text()};
    page.beneficiary = o.Edit845.text();
    page.bank = o.Edit834.text();
    page.bankBranch = o.Edit835.text();
    page.branchCode = o.Edit836.text();
    page.accountNr = o.Edit837.text();
    page.accountType = o.Edit838.text();
    page.accountHolder = o.Edit839.text();
    page.cash = o.Edit840.text();
    page.tent = o.Edit841.text();
    page.grocery = o.Edit842.text();
    page.signedAt = now;

    // The document drawn with its signatures and saved.
    const std::unique_ptr<print::PdfDocument> doc = c.newDocument();
    placeClaimDocImages(*doc, {{"logo1", programLogo(m), 25, 750, 45, 70},
                               {"image2", localSignature(m, 2), 30, 170, SignatureWidth, SignatureHeight},
                               {"image1", localSignature(m, 1), 30, 60, SignatureWidth, SignatureHeight},
                               {"image3", localSignature(m, 3), 350, 60, SignatureWidth, SignatureHeight}});
    DrawDeathClaim(*doc, page);
    const QByteArray bytes = c.saveDocument(*doc, DeathClaimFile(member, now.time()));
    fileClaimDocument(c, ClaimDescription(summaryKey(o), page.document), bytes, page.document,
                      {&o.Panel207, &o.Panel209});
    // The payment details kept with the claim. Both amounts take the cash box on
    // either kind of claim; the tent amount is printed only.
    claims::StoreClaimPayment(m.db(), member, o.claimKey(),
                              {page.bank, page.accountNr, page.branchCode, page.accountType, page.accountHolder,
                               page.postal[0]},
                              claims::DeathClaimPayment{page.postal[1], page.postal[2], page.grocery, page.cash});
}

// The client signs first, as signer 1. The flow is that of the death claim with two signers, and
// it uses Button702 instead of Button706.
void CompleteManagementCommentsClient(SignedCompletion& c)
{
    claims::ClaimOverviewScreen& o = c.screens().claimOverview;
    advanceSigner(c, 1, "2", o.Button702, "Manager Sign");
}

// The manager signs last, as signer 2. This makes the document with both signatures, so the
// client's ink must have been saved already.
void CompleteManagementCommentsManager(SignedCompletion& c)
{
    shell::TForm1& m = c.main();
    claims::ClaimOverviewScreen& o = c.screens().claimOverview;
    saveClaimSigner(c, 2);
    const QDateTime now = c.now();
    const QString member = m.member.CurrentMem;

    ManagementCommentsPage page;
    // The setting holds the address lines in one text, parted by '|'. "Box 1 | Town" gives "Box
    // 1", "Town" and an empty third line: value() returns empty text past the end of the list, and
    // parts beyond the page's own number of lines are left out.
    const QStringList head = m.settings().value(platform::EditionKey::CommentsHeadOffice).split(QLatin1Char('|'));
    for (std::size_t i = 0; i < page.headOffice.size(); ++i)
        page.headOffice[i] = head.value(qsizetype(i)).trimmed();
    page.branch = m.login.UserBranch;
    page.member = member;
    page.mortuaryNo = o.Edit828.text();
    page.deceased = o.Label3009.caption();
    page.deceasedId = o.Label3010.caption();
    page.comments = o.Memo37.lines();
    page.signedAt = now;

    // The document drawn with its signatures and saved.
    const std::unique_ptr<print::PdfDocument> doc = c.newDocument();
    // Both signatures use the shared places for two signers. DrawManagementComments works out
    // where its comments must stop from the first of them, so a place of its own here would let
    // text run into the ink.
    placeClaimDocImages(*doc, {{"logo1", programLogo(m), 125, 760, 45, 70},
                               {"image1", localSignature(m, 1), FirstOfTwoSignersPlace.x, FirstOfTwoSignersPlace.y,
                                SignatureWidth, SignatureHeight},
                               {"image2", localSignature(m, 2), SecondOfTwoSignersPlace.x, SecondOfTwoSignersPlace.y,
                                SignatureWidth, SignatureHeight}});
    DrawManagementComments(*doc, page);
    const QByteArray bytes = c.saveDocument(*doc, ManagementCommentsFile(member, now.time()));
    // The checklist row is named by a constant here, whereas the other two documents use the title
    // chosen in ComboBox426.
    fileClaimDocument(c, ManagementCommentsDescription(summaryKey(o)), bytes,
                      QString::fromLatin1(claims::ManagementCommentsDocument), {&o.Panel207});
}

} // namespace signing
