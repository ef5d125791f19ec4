// The four pages of the signed new-policy application.
#include "signing/applicationdocuments.h"

#include "platform/editionsettings.h"
#include "print/pdfdocument.h"
#include "receipts/paiduntil.h"

#include <QRect>

#include <initializer_list>

namespace signing {

namespace {

using print::Canvas;

// Only size, bold and underline are set here. The typeface stays whatever a default print::Font
// carries, so a change to that default changes the text of all four pages.
print::Font arial(double size, bool bold = false, bool underline = false)
{
    print::Font f;
    f.size = size;
    f.bold = bold;
    f.underline = underline;
    return f;
}

/** A frame given by its corners, as the form's tables give them. */
void frame(Canvas& c, int x1, int y1, int x2, int y2)
{
    // QRect's four-integer constructor takes a width and a height, not a second corner, hence the
    // subtraction. frame(c, 20, 20, 770, 140) becomes a rectangle at (20, 20), 750 wide and 120
    // high.
    c.rectangle(QRect(x1, y1, x2 - x1, y2 - y1));
}

// Shared by footer() and by page 1, which prints the words without a page number beside them.
const char* const AuthorisedProvider = "Authorised Financial Services Provider";

// Prints in whatever font the caller set last. The three pages that call it have gone back to
// plain 10 point by then, and a new bold section before the call would make the footer bold too.
void footer(Canvas& c, const char* page)
{
    c.textOut(270, 1100, QString::fromLatin1(AuthorisedProvider));
    c.textOut(700, 1100, QString::fromLatin1(page));
}

// Each entry is one printed line, not one clause: adjacent literals join, and only a comma ends a
// line. Nothing wraps the text, so a longer wording has to be split by hand. A lost comma would
// merge two lines and leave the last entry null, while page1() still runs through 15 entries.
const char* const Declaration[15] = {
    "1. I declare that my family and I are in good health and that none of us, to the best of my knowledge, has an "
    "illness that will lead to the event of an early death.",
    "2. I declare that all statements given in this application are true. 3. Should there be any changes to the "
    "original details supplied by you at the time of the application of the",
    " policy, you must notify us in writing within 30 days of such change occurring.4. I accept that there is a "
    "6-month waiting period for causes of death",
    "due to natural illnesses.  5. I accept that Unnatural / Accidental Death cover will commence after registration "
    "and receipt of the first premium by",
    "VLM GROUP.  6. I accept that there is a 24-month waiting period from inception date for cause of death "
    "resulting from suicide.",
    "7.Should it come to the attention of VLM GROUP that any of the above information not be accurate, membership "
    "under the policy can be cancelled, ",
    "premiums paid will be forfeited and no claims under the scheme will be considered for payment. 8. I accept that "
    "if I fail to pay a premium the policy will be cancelled.",
    "9. I accept that the benefits under this policy shall only be paid if VLM GROUP is notified in writing by the "
    "policyholder within two (2) months of the date of death.",
    "10. Children are subject to an age limit between 21-25 years if in full time tertiary education. 11. In case of "
    "a death claim, on this policy, I do hereby authorize the medical",
    "practitioner to reveal the cause of death to the Insurance Company to assess the claim.12. VLM GROUP undertakes "
    "to provide the client, on written request, with copies of any",
    "written record or transaction requirement within a reasonable time period.13. Cash payment option: All "
    "documents requested by the Insurer needs to be submitted before the",
    "claim can be assessed and processed for payment.",
    "PLEASE NOTE: This Membership Certificate is for the purpose of disclosure to enable you to understand certain "
    "important aspects of your funeral cover. This Membership",
    "Certificate shall in no way override your terms and conditions of funeral cover set out in the Master Group "
    "Policy. It is your duty to contact VLM GROUP who should assist",
    "you in determining your rights under the Master Group Policy",
};

/** Where a picture goes on the page, in points from the bottom left. */
struct Place
{
    // These units differ from the canvas coordinates used for the text. A point is 1/72 inch and y
    // grows upwards, while a canvas unit is 1/96 inch and y grows downwards. Moving a text 20
    // units down therefore matches taking 15 points off a picture's y.
    double x, y, width, height;
};

/**
 * A signer's bitmap placed on the page. The pictures go on before the text,
 * which the white of the bitmaps would otherwise cover.
 */
void signature(print::PdfDocument& doc, const char* name, const QString& file, const Place& at)
{
    // The file is registered under the name first, because the drawing call finds the picture by
    // that name alone. The five signatures use five different names, "image1" to "image5", within
    // one document.
    doc.addImageFile(QString::fromLatin1(name), file);
    doc.drawImage(QString::fromLatin1(name), at.x, at.y, at.width, at.height);
}

// The space is added even when one part is empty, so a form without first names gives " Surname".
QString name(const ApplicationForm& f)
{
    return f.firstNames + QLatin1Char(' ') + f.surname;
}

// Expects the document to be on its first page and "logo1" to be registered already, which
// DrawApplicationForm does just before the call. The pictures are placed first and the text is
// drawn over them.
void page1(print::PdfDocument& doc, const ApplicationForm& f, const ApplicationImages& images)
{
    // The logo is registered once for the document and drawn again at another size on the
    // compliance page, so both places depend on the same name "logo1".
    doc.drawImage(QStringLiteral("logo1"), 110, 760, 40, 65);
    // The array counts from 0, so "image1" is signatures[0] and "image4" is signatures[3]. The
    // main member's signature goes on the left and the agent's on the right: 350 points is about
    // 467 canvas units, close to the agent's text at x 450.
    signature(doc, "image1", images.signatures[0], {30, 110, 200, 140});
    signature(doc, "image4", images.signatures[3], {350, 110, 200, 140});
    // Each page function asks the document for its canvas again instead of receiving one, so that
    // it draws on the page that is current after addPage().
    Canvas& c = doc.canvas();
    const auto text = [&c](int x, int y, const QString& t) { c.textOut(x, y, t); };

    c.setFont(arial(22, true));
    text(230, 40, QStringLiteral("VLM GROUP"));
    c.setFont(arial(8));
    text(320, 72, f.letterhead.line1());
    text(300, 85, f.letterhead.line2());
    c.setFont(arial(15, true));
    text(260, 100, QStringLiteral("Application for Membership"));
    c.setFont(arial(8, true));
    text(130, 125, QStringLiteral("A COPY OF THIS APPLICATION MUST BE ISSUED TO THE MEMBER AS MEMBERSHIP CERTIFICATE"));
    frame(c, 20, 20, 770, 140);
    c.setFont(arial(9, true));
    text(100, 140, QStringLiteral("THIS APPLICATION MUST BE COMPLETED IN FULL AND SUBMITTED TO VLM GROUP TO ENSURE COVER"));
    // Neighbouring frames overlap by two units: the one above ends at 140 and this one starts at
    // 138. Most of the page is stacked this way, so changing the height of one row means moving
    // the frames and texts below it.
    frame(c, 20, 138, 770, 158);
    // The outer border of the page body, from the notice row down to the footer line at 1100. The
    // later frames share its left and right edges, 20 and 770.
    frame(c, 20, 138, 770, 1100);

    c.setFont(arial(10, true));
    // A bare label: ApplicationForm holds no membership number to print after it.
    text(30, 155, QStringLiteral("Membership No"));
    text(350, 155, QStringLiteral("Inception Date : ") + data::DateYmd(f.joinDate));
    text(30, 170, QStringLiteral("Marital Status : ") + f.maritalStatus);
    text(350, 170, QStringLiteral("Age : ") + f.age);
    text(550, 170, QStringLiteral("Title : ") + f.title);
    text(200, 185, QStringLiteral("PLEASE INDICATE THE COVER SELECTED FOR THIS POLICY"));
    frame(c, 20, 187, 770, 203);
    text(30, 200, QStringLiteral("Policy Type : ") + f.plan);
    text(30, 215, QStringLiteral("Payment Method : ") + f.paymentMethod);
    text(320, 230, QStringLiteral("DETAILS OF MAIN MEMBER"));
    frame(c, 20, 232, 770, 248);
    text(30, 245, QStringLiteral("Surname : ") + f.surname);
    text(350, 245, QStringLiteral("First Names : ") + f.firstNames);
    text(30, 260, QStringLiteral("ID No : ") + f.idNumber);
    text(350, 260, QStringLiteral("Gender : ") + f.gender);
    // The separators are fixed, so an empty part leaves its " , " standing and the address does
    // not close up.
    text(30, 275, QStringLiteral("Address : ") + f.careOf + QStringLiteral(" , ") + f.postalBox + QStringLiteral(" , ")
                      + f.city + QStringLiteral(" , ") + f.postalCode);
    text(30, 290, QStringLiteral("Cell : ") + f.cell);
    text(200, 290, QStringLiteral("Tel (h) : ") + f.telHome);
    text(370, 290, QStringLiteral("Tel (w) : ") + f.telWork);
    frame(c, 20, 246, 770, 309);
    text(280, 306, QStringLiteral("DETAILS OF OTHER INSURED PERSONS"));
    frame(c, 20, 307, 770, 327);
    text(30, 323, QStringLiteral("RELATION"));
    text(125, 323, QStringLiteral("SURNAME"));
    text(390, 323, QStringLiteral("FIRST NAME"));
    text(610, 323, QStringLiteral("ID No"));
    text(730, 323, QStringLiteral("M/F"));
    // Seven rows on the form; rows 8 and 9 are kept in the application row only.
    for (int k = 0; k < 7; ++k) {
        const ApplicationDependant& d = f.dependants[std::size_t(k)];
        // The rows run from 338 to 428 in steps of 15, inside the table frame that ends at 446. An
        // eighth row would start at 443 and run into the beneficiary heading at 444.
        const int y = 338 + 15 * k;
        text(30, y, d.relation);
        text(125, y, d.surname);
        text(390, y, d.firstName);
        text(610, y, d.idNumber);
        // Only the first letter goes into the narrow M/F column, so "Female" prints "F". An empty
        // value or a single character prints nothing.
        if (d.gender.size() >= 2)
            text(730, y, d.gender.left(1));
    }
    frame(c, 20, 325, 770, 341);
    frame(c, 20, 325, 770, 446);
    // The column rules are the right edges of four frames that all start at x 20. Moving a column
    // means changing its x here and also the x of its heading and of its row text.
    for (int x : {120, 370, 600, 730})
        frame(c, 20, 325, x, 446);
    text(310, 444, QStringLiteral("BENEFICIARY DETAILS"));
    frame(c, 20, 444, 770, 462);
    text(30, 460, QStringLiteral("BENEFICIARY : ") + f.beneficiary);
    text(323, 460, QStringLiteral("RELATION : ") + f.beneficiaryRelation);
    text(530, 460, QStringLiteral("ID No : ") + f.beneficiaryId);
    frame(c, 20, 460, 770, 478);
    text(355, 476, QStringLiteral("DECLARATION"));
    frame(c, 20, 476, 770, 494);

    c.setFont(arial(7));
    // The 7-point lines are 13 apart, so the last is at 492 + 13 * 14 = 674, within the frame that
    // ends at 695. The 15 must match the size of Declaration.
    for (int k = 0; k < 15; ++k)
        text(30, 492 + 13 * k, QString::fromLatin1(Declaration[k]));
    frame(c, 20, 492, 770, 695);

    c.setFont(arial(10));
    text(30, 692, QStringLiteral("Total Premium : ") + f.premium);
    frame(c, 20, 693, 770, 709);
    text(30, 950, QStringLiteral("Signature Main Member"));
    text(30, 965, QStringLiteral("Name : ") + name(f));
    // The date and time come as one ready-made string and the clock is not read here, so both
    // signature blocks and the later pages show the same moment.
    text(30, 980, QStringLiteral("Date : ") + f.dateAndTime);
    text(450, 950, QStringLiteral("Signature of Contractor / Accredited Agent"));
    text(450, 965, QStringLiteral("I declare that I have seen the Main Member"));
    text(450, 980, QStringLiteral("and member understood the declaration"));
    text(450, 995, QStringLiteral("Name : ") + f.operatorName);
    text(450, 1010, QStringLiteral("Date : ") + f.dateAndTime);
    // Page 1 stands outside the page count: the numbering starts on the compliance page with "Page
    // 1 of 3".
    text(270, 1100, QString::fromLatin1(AuthorisedProvider));
}

} // namespace

// Draws on the current page and adds none, and "logo1" must be registered before the call. For
// EmptyForm only the letterhead fields reach the paper, without the office towns, so the client
// fields may stay at their defaults.
void DrawComplianceRecordPage(print::PdfDocument& doc, const ApplicationForm& f, ComplianceRecordUse use)
{
    Canvas& c = doc.canvas();
    const auto text = [&c](int x, int y, const QString& t) { c.textOut(x, y, t); };
    const Letterhead& l = f.letterhead;
    // The empty form of the System Admin panel names the company in full and
    // its offices as printed there, and leaves every answer out.
    const bool empty = use == ComplianceRecordUse::EmptyForm;
    const QString company = empty ? QStringLiteral("VLM GROUP (PTY) LTD") : QStringLiteral("VLM GROUP");
    // Labels are written without a trailing space, because the space is added only together with a
    // value: "Client ID :" and "123" give "Client ID : 123". On the empty form the value is
    // dropped and the label stands alone.
    const auto answer = [empty](const QString& label, const QString& value) {
        return empty ? label : label + QLatin1Char(' ') + value;
    };

    doc.drawImage(QStringLiteral("logo1"), 60, 660, 100, 125);
    c.setFont(arial(22, false, true));
    text(230, 110, company);
    c.setFont(arial(10));
    // An empty setting keeps its blank row, so the rows below do not move up. The seventh row
    // falls at 165 + 15 * 6 = 255, level with the "Offices at" line drawn at the left.
    const QString block[7] = {l.street, l.town, l.postalBox, l.postalTown, l.postalCode,
                              QStringLiteral("Tel nr. ") + l.tel, QStringLiteral("Fax nr. ") + l.fax};
    for (int k = 0; k < 7; ++k)
        text(660, 165 + 15 * k, block[k]);
    // The towns of the empty form are fixed in this text, so a change to the edition's office
    // towns shows only on the signed application. There an empty list prints just "Offices at ".
    text(140, 255, empty ? QStringLiteral("Offices at Korvash Saltrey Brimhollow Dravell Fenrock")
                         : QStringLiteral("Offices at ") + l.officeTowns.join(QStringLiteral(", ")));
    c.setFont(arial(12, true, true));
    text(300, 320, company);
    text(180, 340, QStringLiteral("REPRESENTATIVE AND CLIENT COMPLIANCE RECORD"));
    c.setFont(arial(10, true, true));
    text(120, 360, QStringLiteral("(VLM GROUP TAKES ACTION OF AUTHORIZED REPRESENTATIVES IN RENDERING FINANCIAL"));
    text(210, 380, QStringLiteral("SERVICES, FAIS ACT AND CODE OF CONDUCT REQUIREMENTS)"));
    text(60, 425, QStringLiteral("Compliance Department Contact Details"));
    c.setFont(arial(10));
    text(70, 441, l.complianceBox);
    text(70, 457, l.compliancePostalTown);
    text(70, 473, l.compliancePostalCode);
    text(420, 457, QStringLiteral("Tel: ") + l.complianceTel);
    text(420, 473, QStringLiteral("Fax : ") + l.complianceFax);
    c.line(50, 510, 760, 510);
    text(70, 537, answer(QStringLiteral("Representative Name :"), f.operatorName));
    text(70, 553, answer(QStringLiteral("Date :"), f.dateAndTime));
    text(440, 537, answer(QStringLiteral("Client Name :"), name(f)));
    text(440, 553, answer(QStringLiteral("Client ID :"), f.idNumber));
    c.line(50, 570, 760, 570);
    c.setFont(arial(10, true));
    text(320, 620, QStringLiteral("SECTION A : RECORD OF ADVICE"));
    frame(c, 50, 620, 770, 640);
    c.setFont(arial(10));
    // On the signed page the objective here and the affordability sentence below are fixed
    // wordings, not values taken from the form.
    text(70, 640, empty ? QStringLiteral("CLIENT OBJECTIVE :")
                        : QStringLiteral("CLIENT OBJECTIVE : To take out funeral cover in order to cover burial costs"));
    frame(c, 50, 638, 770, 678);
    text(70, 678, empty ? QStringLiteral("AFFORDIBALITY :")
                        : QStringLiteral("AFFORDIBALITY : Client can afford premium for this policy"));
    frame(c, 50, 676, 770, 718);
    // Three cases share this box. The comparison is exact and case-sensitive: only "Yes" prints
    // the details on a second line, and any other value, including an empty one, prints "None".
    if (empty) {
        text(70, 717, QStringLiteral("CURRENT PRODUCT EXPERIENCE :"));
    } else if (f.otherPolicies == QLatin1String("Yes")) {
        text(70, 717, QStringLiteral("CURRENT PRODUCT EXPERIENCE : Yes "));
        text(70, 734, f.otherPolicyDetails);
    } else {
        text(70, 717, QStringLiteral("CURRENT PRODUCT EXPERIENCE : None "));
    }
    frame(c, 50, 716, 770, 758);
    c.setFont(arial(10, true));
    text(290, 790, QStringLiteral("SECTION B : PRODUCTS (POLICIES) CONSIDERED"));
    frame(c, 50, 790, 770, 810);
    c.setFont(arial(10));
    // Ticked, Plain and plansConsidered are read with the same index, so a plan must hold the same
    // position in all three. The padding makes the "X" the nineteenth character of each text,
    // counted in characters and not in measured width.
    static const char* const Ticked[5] = {"ECONOMY PLAN      X", "LUXURY PLAN       X", "EXPRESS PLAN      X",
                                          "PENSIONER PLAN    X", "OLD AGE PLAN      X"};
    static const char* const Plain[5] = {"ECONOMY PLAN", "LUXURY PLAN", "EXPRESS PLAN", "PENSIONER PLAN",
                                         "OLD AGE PLAN"};
    // The conditional applies to the whole "not empty and considered" test, so the empty form
    // prints the plain names whatever the flags hold. The rows run from 810 to 890 in the frame
    // that ends at 920.
    for (int k = 0; k < 5; ++k)
        text(70, 810 + 20 * k,
             QString::fromLatin1(!empty && f.plansConsidered[std::size_t(k)] ? Ticked[k] : Plain[k]));
    frame(c, 50, 808, 770, 920);
    footer(c, "Page 1 of 3");
}

namespace {

/** A checklist item: its frame from x 40 to 770, its lines at x 50 from 2 below the top, 20 apart, "X" on the last. */
struct Item
{
    int top, bottom;
    // An initializer_list only refers to its strings' array and does not own it. The arrays are
    // kept alive by the local const tables the items are declared in, so an Item must not be
    // copied out to outlive its table.
    std::initializer_list<const char*> lines;
};

void item(Canvas& c, const Item& it)
{
    // The bottom edge is taken as given and not worked out from the number of lines. n lines need
    // at least 20 * n + 2 units: the three-line item from 208 to 270 uses exactly 62.
    frame(c, 40, it.top, 770, it.bottom);
    int y = it.top + 2;
    for (const char* line : it.lines) {
        c.textOut(50, y, QString::fromLatin1(line));
        y += 20;
    }
    // After the loop y is one step past the last line, so 20 is taken off again. For the item at
    // top 208 the lines fall at 210, 230 and 250, y ends at 270 and the "X" goes to 250. An item
    // without lines would put it above its own frame.
    c.textOut(750, y - 20, QStringLiteral("X"));
}

/** A heading in its own frame, without "X". */
void heading(Canvas& c, int top, int bottom, int x, int y, const char* text)
{
    frame(c, 40, top, 770, bottom);
    c.setFont(arial(10, true));
    c.textOut(x, y, QString::fromLatin1(text));
    // Goes back to plain text, because item() sets no font of its own and would otherwise print
    // the following items in bold.
    c.setFont(arial(10));
}

// The third page of the document, numbered 2 of 3. Its signature is already in place when this
// runs, since DrawApplicationForm draws it right after adding the page.
void page3(print::PdfDocument& doc, const ApplicationForm& f)
{
    Canvas& c = doc.canvas();
    c.setFont(arial(10));
    heading(c, 50, 70, 130, 50, "SECTION C : IMPORTANT INFORMATION HIGHLIGHTED TO CLIENT");
    heading(c, 68, 90, 50, 70, "PREMIUMS :");
    // Each top is two units above the bottom before it, so the frames join into one column. A new
    // item or an extra line shifts all the values that follow, including the heading at 308 and
    // the general items.
    const Item premiums[] = {
        {88, 130, {"* To be paid monthly before the 7th of each month"}},
        {128, 170, {"* Are payable in advance and continuously as long as the member or any of",
                    "his family member enjoy cover under the scheme"}},
        {168, 210, {"* Any benefits under the scheme can be immediatly cancelled if premiums are in arrears"}},
        {208, 270, {"* A period of grace of 15 days is permitted for the payment of premiums. If the premium is not",
                    "paid within this period Brannock Life Limited has the right to, subject to the provisions of the",
                    "Long-term Insurance Act reject claims"}},
        {268, 310, {"* With all payments clients must obtain an official VLM GROUP electronic receipt for any payments",
                    "made at branch level"}},
    };
    for (const Item& it : premiums)
        item(c, it);
    heading(c, 308, 330, 50, 310, "General :");
    const Item general[] = {
        {328, 370, {"1) Only member / spouse eligible for grocery money and tombstone"}},
        {368, 410, {"2) Cash claim option : All documents requested by the Insurer needs to be submitted",
                    "before the claim can be assessed and processed for payment"}},
        {408, 450, {"3) Death claim forms must be completed and forwarded within 60 days from", "date of death"}},
        {448, 490, {"4) Master policy is available at all branches for clients convenience"}},
        {488, 530, {"5) There is no waiting period on accidental deaths", "Suicide has a 24 month waiting period"}},
        {528, 570, {"6) There is a 6 month waiting period from inception date for all natural deaths"}},
        {568, 610, {"7) Funeral benefit for the first 6 children are free, any additional children added will",
                    "be at an additional cost"}},
        {608, 650, {"8) If the policy is reinstated the applicable waiting period will come into effect"}},
        {648, 690, {"9) If the policy plan is upgraded the applicable waiting period will come into effect"}},
        {688, 730, {"10) A newborn child must be added onto the policy within 3 months from birth,",
                    "later than 3 months the normal waiting period applies"}},
        {728, 770, {"11) All claims lodged at branch level must be issued a electronic claim notification receipt",
                    "to verify that an official claim was lodged"}},
        {768, 810, {"12) VLM GROUP undertakes to provide the client, on written request, with a copy /",
                    "written record of transaction requirement within a reasonable time"}},
        {808, 830, {"13) Members participating in criminal activity are excluded from insurance cover."}},
    };
    for (const Item& it : general)
        item(c, it);
    // These rows have fixed positions well below the last item, which ends at 830, so they do not
    // move when the tables above grow.
    c.textOut(50, 1000, QStringLiteral("MEMBER NAME : ") + f.firstNames);
    c.textOut(50, 1020, QStringLiteral("MEMBER SURNAME : ") + f.surname);
    c.textOut(50, 1040, QStringLiteral("MEMBER ID NO : ") + f.idNumber);
    c.textOut(50, 1060, QStringLiteral("MEMBER SIGNATURE : ") + f.dateAndTime);
    footer(c, "Page 2 of 3");
}

void page4(print::PdfDocument& doc, const ApplicationForm& f)
{
    Canvas& c = doc.canvas();
    c.setFont(arial(10));
    // This frame is higher than a heading needs, 50 to 110, because it also holds the two note
    // lines drawn next at 70 and 90. They print in plain type since heading() has already left
    // bold.
    heading(c, 50, 110, 250, 50, "SECTION D : CLIENT DECLARATION");
    c.textOut(50, 70, QStringLiteral("(Please note it is of utmost importance that you read this section carefully"));
    c.textOut(50, 90, QStringLiteral("and understand it fully. )"));
    // The "X" is drawn by hand here, as heading() puts none, on the last line of the block like
    // that of an item.
    c.textOut(750, 90, QStringLiteral("X"));
    // The same chain of overlapping frames as on the page before, starting at 108 under the
    // heading frame that ends at 110. The six-line item needs 20 * 6 + 2 = 122 units, from 268 to
    // 390.
    const Item items[] = {
        {108, 150, {"I confirm that a contact stage letter, setting out the representative's",
                    "particulares, has been made available to me."}},
        {148, 190, {"I confirm that all required documents were fully completed proir", "to my signing them."}},
        {188, 270, {"The different policy types were shown to me and the principal", "terms and conditions explained to me.",
                    "I have been informed of my monthly premium costs and", "penalties of non-payment."}},
        {268, 390, {"The policyholder hererby declare by signing this application and",
                    "declaration form that the policyholder is the biological parent",
                    "or the court appointed legal guardian of the child / children",
                    "stipulated on the application form. If neither, then child / ",
                    "children cannot be covered as dependents on this policy. Proof",
                    "need to be submitted at claim stage."}},
    };
    for (const Item& it : items)
        item(c, it);
    c.textOut(50, 410, QStringLiteral("General comments :"));
    c.textOut(30, 950, QStringLiteral("Signature Main Member"));
    c.textOut(30, 965, QStringLiteral("Name : ") + name(f));
    c.textOut(30, 980, QStringLiteral("Date : ") + f.dateAndTime);
    c.textOut(450, 950, QStringLiteral("Signature of Contractor / Accredited Agent"));
    c.textOut(450, 965, QStringLiteral("Name : ") + f.operatorName);
    c.textOut(450, 980, QStringLiteral("Date : ") + f.dateAndTime);
    footer(c, "Page 3 of 3");
}

} // namespace

QString Letterhead::line1() const
{
    // The comma is part of the fixed text and remains when the street or the town is empty.
    return street + QStringLiteral(", ") + town;
}

QString Letterhead::line2() const
{
    return QStringLiteral("Tel nr. ") + tel + QStringLiteral("   Fax nr. ") + fax;
}

// Copies the settings into plain strings, so a form keeps the letterhead it was built with and the
// drawing code needs no access to the settings.
Letterhead Letterhead::fromSettings(const platform::EditionSettings& s)
{
    using K = platform::EditionKey;
    Letterhead l;
    l.street = s.value(K::LetterheadStreet);
    l.town = s.value(K::LetterheadTown);
    l.postalBox = s.value(K::LetterheadPostalBox);
    l.postalTown = s.value(K::LetterheadPostalTown);
    l.postalCode = s.value(K::LetterheadPostalCode);
    l.tel = s.value(K::LetterheadTel);
    l.fax = s.value(K::LetterheadFax);
    l.complianceBox = s.value(K::ComplianceBox);
    l.compliancePostalTown = s.value(K::CompliancePostalTown);
    l.compliancePostalCode = s.value(K::CompliancePostalCode);
    l.complianceTel = s.value(K::ComplianceTel);
    l.complianceFax = s.value(K::ComplianceFax);
    // The only setting read as a list; the compliance page joins its entries with ", ".
    l.officeTowns = s.list(K::OfficeTowns);
    return l;
}

// The logo is registered before any page is drawn, as pages 1 and 2 both use it. Picture "image" n
// is signatures[n - 1]: 1 and 4 go on the first page, 2 on the third, 3 and 5 on the fourth, and
// the compliance page has none.
void DrawApplicationForm(print::PdfDocument& doc, const ApplicationForm& form, const ApplicationImages& images)
{
    doc.addImageFile(QStringLiteral("logo1"), images.logo);
    page1(doc, form, images);
    // A page is added just before it is drawn, so the document's existing first page is used and
    // no blank page is left at the end.
    doc.addPage();
    DrawComplianceRecordPage(doc, form, ComplianceRecordUse::Application);
    doc.addPage();
    // Must stand between addPage() and page3(): earlier it would land on the compliance page, and
    // later the white of the bitmap would cover the text.
    signature(doc, "image2", images.signatures[1], {30, 100, 180, 120});
    page3(doc, form);
    doc.addPage();
    // The same arrangement as on page 1, the member at x 30 and the agent at x 350, but five
    // points lower.
    signature(doc, "image3", images.signatures[2], {30, 105, 200, 140});
    signature(doc, "image5", images.signatures[4], {350, 105, 200, 140});
    page4(doc, form);
}

} // namespace signing
