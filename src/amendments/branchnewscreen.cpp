/*
 * Builds the branch application screen and connects it to the objects that run it. The
 * BranchNewScreen constructor creates the dependant controls, sets captions and choices, has four
 * place methods lay everything out on a 787 x 495 area, and then hides what waits for a later
 * step. BranchNewOpener hands that one screen to its capture, receipt, advice and queue parts, so
 * its controls and fields are the state they share. A click on BranchNew1 clears this state first,
 * then restarts the parts, shows the screen, and last offers the plans and tells the advice part
 * whether the advice flow applies.
 */
#include "amendments/branchnewscreen.h"

#include "amendments/adviceflow.h"
#include "amendments/amendmentscreen.h"
#include "amendments/amendmentscreens.h"
#include "amendments/applicationcompletion.h"
#include "amendments/applicationqueue.h"
#include "amendments/branchnewsave.h"
#include "amendments/newmemberreceipt.h"
#include "members/memberscreen.h"
#include "shell/loginstate.h"
#include "platform/editionsettings.h"
#include "platform/paths.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/layout.h"

#include <QFile>

namespace amendments {

namespace {

using ui::layout::ButtonHeight;
using ui::layout::Margin;
using ui::layout::RowHeight;

/** The distance from one row of boxes to the next. */
constexpr int RowPitch = 22;
/** The height a line of wrapped text is given. */
constexpr int LineHeight = 16;

/** The nine dependant rows by name: surname, first names, identity number, relationship, gender, age. */
constexpr struct
{
    // The strings are control names, given to the controls as the constructor creates them. The
    // relationship box has no entry here because it is a member of the screen, which the
    // constructor adds to the row from a list of its own.
    const char* surname;
    const char* firstNames;
    const char* idNumber;
    const char* gender;
    const char* age;
} RowNames[9] = {
    {"Edit1", "Edit3", "Edit4", "ComboBox325", "Label448"},    {"Edit16", "Edit17", "Edit18", "ComboBox326", "Label452"},
    {"Edit19", "Edit20", "Edit21", "ComboBox327", "Label456"}, {"Edit22", "Edit23", "Edit24", "ComboBox328", "Label460"},
    {"Edit25", "Edit26", "Edit27", "ComboBox329", "Label464"}, {"Edit28", "Edit29", "Edit30", "ComboBox330", "Label468"},
    {"Edit31", "Edit32", "Edit33", "ComboBox331", "Label472"}, {"Edit34", "Edit35", "Edit36", "ComboBox332", "Label476"},
    {"Edit37", "Edit38", "Edit39", "ComboBox333", "Label480"},
};

// The order fixes the item indexes of the boxes filled from this list in the advice and the
// declaration: 0 is "Yes" and 1 is "No".
const QStringList YesNo = {QStringLiteral("Yes"), QStringLiteral("No")};

/** The branches whose applications begin with the record of advice. */
const QStringList AdviceBranches = {QStringLiteral("Korvash"), QStringLiteral("Brimhollow"), QStringLiteral("Fenrock"),
                                    QStringLiteral("Saltrey"), QStringLiteral("Dravell")};

/** The height of a text wrapped in this width: lines of about six pixels a character. */
int wrappedHeight(const QString& text, int width)
{
    // An estimate rather than a measurement of the font: a larger font or a wider typeface would
    // need a larger number here, or long texts would be cut off at the bottom.
    constexpr int CharWidth = 6;
    // Adding width - 1 rounds the division up, so a partly filled last line counts as a line. A
    // text of 66 characters in a width of 236 gives (396 + 235) / 236 = 2 lines, and the function
    // returns 2 * 16 + 4 = 36. An empty text still gets one line, which is 20.
    const int lines = std::max(1, int((text.size() * CharWidth + width - 1) / width));
    return lines * LineHeight + 4;
}

} // namespace

// The steps depend on each other: the dependant controls must exist before placeCapture gives them
// bounds, and the hiding comes last. This runs once for each screen object, so whatever must be
// fresh for every application is set again in BranchNew1Click.
BranchNewScreen::BranchNewScreen(ui::Form& form)
    : BranchNew(form, QStringLiteral("BranchNew"))
{
    for (int i = 0; i < 9; ++i) {
        const auto& n = RowNames[i];
        // Takes the plain pointer before the unique_ptr is moved away. m_owned then keeps the
        // control alive and the row holds only a pointer to it, so a row must never delete its
        // controls.
        const auto own = [this](auto control) {
            auto* raw = control.get();
            m_owned.push_back(std::move(control));
            return raw;
        };
        // The numbering jumps from ComboBox4 to ComboBox7, so a row's relationship box cannot be
        // worked out from its row number. The position in this list decides: row 5 uses ComboBox7
        // and row 9 uses ComboBox11.
        ui::ComboBox* const relations[9] = {&ComboBox1, &ComboBox2, &ComboBox3,  &ComboBox4, &ComboBox7,
                                            &ComboBox8, &ComboBox9, &ComboBox10, &ComboBox11};
        m_rows[i] = {own(std::make_unique<ui::Edit>(BranchNew, QString::fromLatin1(n.surname))),
                     own(std::make_unique<ui::Edit>(BranchNew, QString::fromLatin1(n.firstNames))),
                     own(std::make_unique<ui::Edit>(BranchNew, QString::fromLatin1(n.idNumber))),
                     relations[i],
                     own(std::make_unique<ui::ComboBox>(BranchNew, QString::fromLatin1(n.gender))),
                     own(std::make_unique<ui::Label>(BranchNew, QString::fromLatin1(n.age)))};
        // "Female" is item 0 here, while the applicant's own gender box, ComboBox315, has "Male"
        // as item 0. An item index therefore does not mean the same in both boxes; the text does.
        m_rows[i].gender->setItems({QStringLiteral("Female"), QStringLiteral("Male")});
        m_rows[i].age->setCaption(AgeAtRest);
    }

    Heading.setCaption(QStringLiteral("Branch New Members"));
    Heading.setBold(true);
    ComboBox314.setItems({QStringLiteral("Mr"), QStringLiteral("Mrs"), QStringLiteral("Miss"), QStringLiteral("Dr")});
    ComboBox315.setItems({QStringLiteral("Male"), QStringLiteral("Female")});
    ComboBox316.setItems(
        {QStringLiteral("Married"), QStringLiteral("Single"), QStringLiteral("Widowed"), QStringLiteral("Divorced")});
    ComboBox313.setItems({QStringLiteral("Cash"), QStringLiteral("Debit Order"), QStringLiteral("Stop Order"),
                          QStringLiteral("Staff Payment")});
    // The applicant's "Age" box in placeCapture. The operator can read it but not type in it, so
    // its text has to be set by code.
    Edit11.setReadOnly(true);
    Label529.setCaption(QStringLiteral("This member allready has a policy !!"));
    Label529.setFontColour(ui::colour::Red);
    Label2811.setFontColour(ui::colour::Red);
    Label2966.setCaption(QStringLiteral("Age Override"));
    Button67.setCaption(QStringLiteral("Upload Documents"));
    DoNewRec.setCaption(QStringLiteral("Receipt"));
    // BranchNew1Click sets this same caption at every opening, so a change of wording has to be
    // made in both places.
    SaveBrNew.setCaption(QStringLiteral("Member sign page 1"));
    CloseBrNew.setCaption(QStringLiteral("Close"));
    IDErr1.setCaptionApart(QStringLiteral("ID Error"));
    IDErrHeading.setCaption(QStringLiteral("ID Error"));
    IDErrHeading.setBold(true);
    IDErrText.setCaption(QStringLiteral("ID Number is not correct !"));
    OkIDErr.setCaption(QStringLiteral("OK"));
    Panel188.setCaptionApart(QStringLiteral("Change Payment Method"));
    Panel192.setCaptionApart(QStringLiteral("Upload Additional Documentation"));
    Panel188Heading.setCaption(QStringLiteral("Change Payment Method"));
    Panel188Heading.setBold(true);
    Panel192Heading.setCaption(QStringLiteral("Upload Additional Documentation"));
    Panel192Heading.setBold(true);

    Edit5.setReadOnly(true);
    NewMemRec.setCaptionApart(QStringLiteral("New Member Receipt"));
    NewMemRecHeading.setCaption(QStringLiteral("New Member Receipt"));
    NewMemRecHeading.setBold(true);
    NewAmPaidCaption.setCaption(QStringLiteral("Amount"));
    NewAmPremCaption.setCaption(QStringLiteral("Premium"));
    JoinFee.setCaption(QStringLiteral("Member must pay joining fee."));
    Label488.setCaption(QStringLiteral("You may not change member details "));
    Label489.setCaption(QStringLiteral("  after this receipt has been issued !"));
    Label488.setFontColour(ui::colour::Red);
    Label489.setFontColour(ui::colour::Red);
    Label491.setCaption(QStringLiteral("Amount not correct !"));
    Label491.setFontColour(ui::colour::Red);
    OKNewMemRec.setCaption(QStringLiteral("OK"));
    CancelNewmemRec.setCaption(QStringLiteral("Cancel"));

    // Besides setting bounds, the place methods create the caption labels through text(). They are
    // for one call each: a second call would lay another set of labels over the first.
    placeCapture();
    placeAdvice();
    placeDeclaration();
    placePaymentAndUpload();

    // The marker carries state between the screens; the change request's list has a screen of its own.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Label2796, &BrNewDepen, &AccNewMem, &IDErr1, &NewMemRec,
                                                              &Panel188, &Panel192, &Panel185, &Panel187, &Label529,
                                                              &Edit823, &Label2966, &Button67})
        c->hide();
    // Row 1 stays visible as the first row to fill in. dependant() is called with 1 to 9, whereas
    // m_rows is indexed from 0 to 8.
    for (int n = 2; n <= 9; ++n) {
        const DependantRow& r = dependant(n);
        for (ui::Control* c : std::initializer_list<ui::Control*>{r.surname, r.firstNames, r.idNumber, r.relation,
                                                                  r.gender, r.age})
            c->hide();
    }
}

BranchNewScreen::~BranchNewScreen() = default;

// Lays out the two panels for a payment method change and a document upload. Both are placed in
// full here although the constructor hides them right after, so showing one later needs no further
// layout.
void BranchNewScreen::placePaymentAndUpload()
{
    // The payment details: one column of caption and box, "Save" at the foot.
    ui::Control* const boxes[] = {&Edit798, &Edit800, &Edit801, &Edit802, &Edit803, &Edit804,
                                  &Edit805, &dt302,   &Edit806, &Edit807, &Edit808};
    // The loop and the "Save" button below both reckon from these values. Row i of the boxes lies
    // at 36 + i * 22, so Edit798 is at 36 and the last box, Edit808, at 256.
    constexpr int CaptionWidth = 170, BoxWidth = 240, Top = 36;
    for (size_t i = 0; i < std::size(boxes); ++i) {
        // Created without words: the pointer kept in paymentCaptions is the way to give the
        // caption its text later, since the label has no name and no member of its own.
        ui::Label& caption = text(Panel188, QString());
        const int y = Top + int(i) * RowPitch;
        caption.setBounds(Margin, y, CaptionWidth, RowHeight);
        boxes[i]->setBounds(Margin + CaptionWidth + 4, y, BoxWidth, RowHeight);
        // dt302 keeps its caption in the slot after Edit805.
        static constexpr size_t Slot[] = {0, 1, 2, 3, 4, 5, 6, 10, 7, 8, 9};
        // The slot is not the row on the screen. dt302 is the eighth row (i = 7, y = 190) but its
        // caption goes to slot 10, and the three boxes after it move up by one: Edit806 with i = 8
        // takes slot 7. Code that sets a caption must use the slot number, and a new box needs an
        // entry in both arrays.
        paymentCaptions[Slot[i]] = &caption;
    }
    dt302.setEnabled(false);
    ShowPaymentFields(*this, false);
    Button649.setCaption(QStringLiteral("Save"));
    // The 11 is the number of boxes above, which puts the button at 36 + 242 + 8 = 286. It has to
    // grow with the list, or the button would cover the last row.
    Button649.setBounds(Margin + CaptionWidth + 4, Top + 11 * RowPitch + 8, 80, ButtonHeight);

    // The upload: the file and its chooser, the description, the two buttons.
    text(Panel192, QStringLiteral("File to upload")).setBounds(Margin, 36, 100, RowHeight);
    Edit811.setBounds(Margin + 104, 36, 420, RowHeight);
    Button436.setCaption(QStringLiteral("?"));
    Button436.setBounds(Margin + 530, 35, 28, ButtonHeight);
    text(Panel192, QStringLiteral("Description")).setBounds(Margin, 36 + RowPitch + 4, 100, RowHeight);
    Edit812.setBounds(Margin + 104, 36 + RowPitch + 4, 420, RowHeight);
    Button298.setCaption(QStringLiteral("Upload"));
    Button298.setBounds(Margin + 104, 36 + 2 * RowPitch + 16, 80, ButtonHeight);
    Button213.setCaption(QStringLiteral("Close"));
    Button213.setBounds(Margin + 190, 36 + 2 * RowPitch + 16, 80, ButtonHeight);
}

// Creates a label without a name and hands it to m_owned, which keeps it for the life of the
// screen. The reference stays valid when m_owned grows, because moving the unique_ptr does not
// move the label itself. Callers use it to set the bounds or the wrapping and do not own it.
ui::Label& BranchNewScreen::text(ui::Control& parent, const QString& caption)
{
    auto label = std::make_unique<ui::Label>(parent, QString());
    label->setCaption(caption);
    ui::Label& ref = *label;
    m_owned.push_back(std::move(label));
    return ref;
}

// The caption is created in the box's own parent, so both share one coordinate system and are
// shown and hidden with the same panel. The box starts 4 pixels after the caption: with a caption
// width of 100 it lies at left + 104. Nothing is returned, so the caller steps y itself.
void BranchNewScreen::field(ui::Control& box, const char* caption, int left, int y, int captionWidth, int boxWidth)
{
    text(*box.parent(), QString::fromUtf8(caption)).setBounds(left, y, captionWidth, RowHeight);
    box.setBounds(left + captionWidth + 4, y, boxWidth, RowHeight);
}

// Returns the y for the next statement, which lets callers chain the calls and have a long text
// push the later ones down. The box must already belong to its panel, since the wrapped text is
// created in the same parent.
int BranchNewScreen::statement(ui::CheckBox& box, const char* caption, int left, int y, int width)
{
    // A statement runs over several lines: its first word is the box's
    // caption and the rest a wrapped text right after it, so that it reads on.
    const QString t = QString::fromUtf8(caption);
    // The caption needs at least one space. Without one the position is -1, for which left() and
    // mid(0) both return the whole text, and it would appear twice.
    const qsizetype space = t.indexOf(QLatin1Char(' '));
    const QString head = t.left(space), rest = t.mid(space + 1);
    box.setCaption(head);
    // 6 pixels a character, as in wrappedHeight, and 26 more for the tick square and spacing. The
    // head "5)" gives 2 * 6 + 26 = 38, so the wrapped text begins 38 pixels to the right of the
    // box and has that much less width.
    const int boxWidth = int(head.size()) * 6 + 26;
    const int textLeft = left + boxWidth, textWidth = width - boxWidth;
    const int height = std::max(RowHeight, wrappedHeight(rest, textWidth));
    box.setBounds(left, y, boxWidth, RowHeight);
    ui::Label& l = text(*box.parent(), rest);
    l.setWordWrap(true);
    // The text sits 2 pixels lower than the box, to bring its first line level with the caption.
    // The 2 added to the returned y makes up for this, so the next statement starts where this
    // label ends.
    l.setBounds(textLeft, y + 2, textWidth, height);
    return y + height + 2;
}

// Only x positions and the two starting heights are fixed; the vertical positions of the upper
// part follow from Top and RowPitch. Adding a row to the applicant's columns moves the message
// line and all dependant rows down towards the buttons, whose place is reckoned from the bottom
// edge.
void BranchNewScreen::placeCapture()
{
    // The 787 x 495 screen: the applicant in three columns, the dependants
    // below, the override and the buttons at the foot.
    Heading.setBounds(Margin, 4, 300, RowHeight);
    constexpr int Top = 28, CaptionWidth = 100, BoxWidth = 146;
    // The outer index is the column on the screen and the inner one the row, so the order here is
    // the order the operator sees. Each column must have exactly seven entries, because the loops
    // dereference every box.
    const struct
    {
        ui::Control* box;
        const char* caption;
    } columns[3][7] = {
        {{&ComboBox314, "Title"}, {&BrSur, "Surname"}, {&brfirst, "First Name"}, {&brid, "ID Number"},
         {&ComboBox315, "Gender"}, {&ComboBox316, "Marital Status"}, {&Edit11, "Age"}},
        {{&Brco, "Care Off"}, {&BrBox, "P.O. Box"}, {&Brcity, "City"}, {&Brcode, "Code"},
         {&brtelhome, "Telephone Home"}, {&brtelwork, "Telephone Work"}, {&Brcell, "Cellphone"}},
        {{&Brpol, "Policy Tipe"}, {&brPrem, "Premium"}, {&brdate, "Join Date"}, {&ComboBox313, "Payment Method"},
         {&Edit786, "Beneficiary"}, {&Edit787, "Relation"}, {&Edit788, "Id Nr"}},
    };
    // The step of 258 is the caption 100, the gap 4, the box 146 and 8 pixels between columns. If
    // a width changes, the step has to change with it, or the columns overlap.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 7; ++r)
            field(*columns[c][r].box, columns[c][r].caption, Margin + c * 258, Top + r * RowPitch, CaptionWidth, BoxWidth);

    // With Top at 28 this is 28 + 154 + 2 = 184, just below the seventh row. Label490 and Label529
    // share the line, the second starting at 516.
    const int message = Top + 7 * RowPitch + 2;
    Label490.setBounds(Margin, message, 500, RowHeight);
    Label529.setBounds(516, message, 263, RowHeight);

    // Dependants: a heading row, then the nine rows.
    const int headings = message + RowPitch + 2;
    // Holds the left edge and width for both the headings and the boxes under them, which keeps
    // the two in line.
    const struct
    {
        const char* caption;
        int left, width;
    } cols[] = {{"Dependants: Surname", Margin, 150}, {"First Names", 162, 140}, {"ID Number", 306, 120},
                {"Relationship", 430, 140},          {"Gender", 574, 90},       {"Age", 668, 80}};
    for (const auto& c : cols)
        text(BranchNew, QString::fromUtf8(c.caption)).setBounds(c.left, headings, c.width, RowHeight);
    for (int n = 1; n <= 9; ++n) {
        const DependantRow& r = dependant(n);
        const int y = headings + n * RowPitch;
        // The order must match cols, as the index picks the column's left edge and width. With the
        // headings at 208, row 1 lies at 230 and row 9 at 406.
        ui::Control* const controls[] = {r.surname, r.firstNames, r.idNumber, r.relation, r.gender, r.age};
        for (int i = 0; i < 6; ++i)
            controls[i]->setBounds(cols[i].left, y, cols[i].width, RowHeight);
    }

    // Reckoned up from the bottom edge, so the buttons keep their margin whatever the button
    // height. Label2811 goes one row higher, where it has the width to itself.
    const int foot = 495 - Margin - ButtonHeight;
    Label2811.setBounds(Margin, foot - RowPitch, 500, RowHeight);
    Label2966.setBounds(Margin, foot + 2, 84, RowHeight);
    Edit823.setBounds(96, foot + 2, 90, RowHeight);
    Edit5.setBounds(192, foot + 2, 100, RowHeight);
    Button67.setBounds(300, foot, 130, ButtonHeight);
    DoNewRec.setBounds(436, foot, 80, ButtonHeight);
    SaveBrNew.setBounds(522, foot, 170, ButtonHeight);
    CloseBrNew.setBounds(698, foot, 80, ButtonHeight);
    Label2796.setBounds(Margin + 300, 4, 60, RowHeight);
    BrNewDepen.setBounds(Margin + 370, 4, 140, RowHeight);

    // Over the form: the completed applications and the panels of the advice flow fill it, the error box is small.
    for (ui::Panel* p : {&AccNewMem, &Panel188, &Panel192})
        p->setBounds(Margin, 30, 787 - 2 * Margin, 495 - 30 - Margin);
    Panel188Heading.setBounds(Margin, Margin, 300, RowHeight);
    Panel192Heading.setBounds(Margin, Margin, 300, RowHeight);
    // Centred across the 787 pixels: (787 - 300) / 2 gives 243. The receipt box below is placed
    // likewise, (787 - 330) / 2 = 228, so a new width needs a new left edge.
    IDErr1.setBounds(243, 180, 300, 120);
    IDErrHeading.setBounds(Margin, Margin, 284, RowHeight);
    IDErrText.setBounds(Margin, 36, 284, RowHeight);
    OkIDErr.setBounds(110, 84, 80, ButtonHeight);

    constexpr int ReceiptHeight = 236;
    NewMemRec.setBounds(228, 126, 330, ReceiptHeight);
    NewMemRecHeading.setBounds(Margin, Margin, 300, RowHeight);
    // The returned y is where the next line goes. JoinFee and the three red lines are stacked from
    // it, so they follow if a field is added to the list.
    int y = ui::layout::fields({{&NewAmPaidCaption, &NewAmPaid}, {&NewAmPremCaption, &NewAmPrem}}, Margin, 36, 70, 110);
    JoinFee.setBounds(Margin, y, 314, RowHeight);
    y += RowHeight + ui::layout::Gap;
    for (ui::Label* l : {&Label488, &Label489, &Label491}) {
        l->setBounds(Margin, y, 314, RowHeight);
        y += RowHeight + 1;
    }
    OKNewMemRec.setBounds(156, ReceiptHeight - Margin - ButtonHeight, 80, ButtonHeight);
    CancelNewmemRec.setBounds(242, ReceiptHeight - Margin - ButtonHeight, 80, ButtonHeight);
}

// Fills Panel185, which covers the whole screen and so needs its own heading. The two columns are
// laid out one after the other with the same y, set back to 32 for the right one; each text moves
// what follows by its own wrapped height.
void BranchNewScreen::placeAdvice()
{
    Panel185.setBounds(0, 0, 787, 495);
    Panel185.setCaptionApart(QStringLiteral("Record of Advice"));
    AdviceHeading.setCaption(QStringLiteral("Record of Advice"));
    AdviceHeading.setBold(true);
    AdviceHeading.setBounds(Margin, 4, 300, RowHeight);

    // Left: the questions and the plans considered; right: the statements.
    constexpr int Left = Margin, LeftWidth = 310, QuestionWidth = 236;
    int y = 32;
    const struct
    {
        ui::ComboBox* answer;
        const char* question;
    } questions[] = {
        {&ComboBox317, "Client Objective is to take out funeral cover to cover burial cost"},
        {&ComboBox318, "Can client afford  premium plan selected for this policy"},
        {&ComboBox319, "Does client have other funeral policies"},
    };
    for (const auto& q : questions) {
        const QString t = QString::fromUtf8(q.question);
        // The row is as high as its question, while the answer box keeps the normal height at its
        // top. The first question has 66 characters, for which wrappedHeight gives 36, so the next
        // one starts 42 pixels lower.
        const int height = std::max(RowHeight, wrappedHeight(t, QuestionWidth));
        ui::Label& l = text(Panel185, t);
        l.setWordWrap(true);
        l.setBounds(Left, y, QuestionWidth, height);
        q.answer->setItems(YesNo);
        q.answer->setBounds(Left + QuestionWidth + 6, y, LeftWidth - QuestionWidth - 6, RowHeight);
        y += height + 6;
    }
    text(Panel185, QStringLiteral("Give details of other funeral policies :")).setBounds(Left, y, LeftWidth, RowHeight);
    Edit789.setBounds(Left, y + RowPitch, LeftWidth, RowHeight);
    y += 2 * RowPitch + 8;
    const QString considered = QStringLiteral("Which products were considered by the client");
    ui::Label& heading = text(Panel185, considered);
    heading.setWordWrap(true);
    heading.setBounds(Left, y, LeftWidth, wrappedHeight(considered, LeftWidth));
    y += wrappedHeight(considered, LeftWidth) + 4;
    const std::pair<ui::CheckBox*, const char*> plans[] = {{&CheckBox560, "Economy Plan"}, {&CheckBox561, "Luxury Plan"},
                                                           {&CheckBox562, "Express Plan"}, {&CheckBox563, "Pensioner Plan"},
                                                           {&CheckBox564, "Old Age Plan"}};
    for (const auto& [box, caption] : plans) {
        box->setCaption(QString::fromUtf8(caption));
        box->setBounds(Left, y, 200, RowHeight);
        y += RowPitch;
    }
    Label2794.setCaption(QStringLiteral("Application declined. Click cancel to continue."));
    Label2794.setFontColour(ui::colour::Red);
    Label2794.setWordWrap(true);
    // The caption has to be set before this line, because the height is reckoned from it. Its 47
    // characters need 282 pixels and fit one line of 310, which gives a height of 20.
    Label2794.setBounds(Left, y + 8, LeftWidth, wrappedHeight(Label2794.caption(), LeftWidth));

    constexpr int Right = 330, RightWidth = 787 - Right - Margin;
    y = 32;
    text(Panel185, QStringLiteral("Important Information For Client")).setBounds(Right, y, RightWidth, RowHeight);
    y += RowPitch;
    const QString grace = QStringLiteral("A Grace period of 15 days is permitted for the payment of premiums. If the "
                                         "premium is not paid within this periodBrannock Life ");
    ui::Label& intro = text(Panel185, grace);
    intro.setWordWrap(true);
    intro.setBounds(Right, y, RightWidth, wrappedHeight(grace, RightWidth));
    y += wrappedHeight(grace, RightWidth) + 2;
    const std::pair<ui::CheckBox*, const char*> premiums[] = {
        {&CheckBox565, "To be paid monthly before the 7th of each month."},
        {&CheckBox566, "Are payable monthly in advance and  continuously as long as the member or any of his family "
                       "member enjoy cover under he scheme"},
        {&CheckBox567, "Any benefits under the scheme can be immediatly cancelled if premiums are in arrears"},
        {&CheckBox568, "Limited has the right to, subject to the provisions of the Long-term Insurance act reject "
                       "claims."},
        {&CheckBox569, "With all payments clients must obtain an official VLM Group electronic receipt for any "
                       "payment made at branch level."},
    };
    // Each call returns the y for the next one, and the "General" heading continues from the last,
    // so a longer statement pushes down everything under it.
    for (const auto& [box, caption] : premiums)
        y = statement(*box, caption, Right, y, RightWidth);
    text(Panel185, QStringLiteral("General")).setBounds(Right, y, RightWidth, RowHeight);
    y += RowPitch;
    const std::pair<ui::CheckBox*, const char*> general[] = {
        {&CheckBox570, "1) Only member / spouse eligible for grocery money and tombstone."},
        {&CheckBox571, "2) Cash claim option : All documents requested by the insurer needs to be submitted before "
                       "the claim can be assessed and processed for payment"},
        {&CheckBox572, "3) Death claim forms must be completed and forwarded within 60 days from date of death"},
    };
    for (const auto& [box, caption] : general)
        y = statement(*box, caption, Right, y, RightWidth);

    Button643.setCaption(QStringLiteral("Next"));
    Button641.setCaption(QStringLiteral("Cancel"));
    // "Next" and "Cancel" have the same places as on the declaration panel, so they do not move
    // between the two steps. "Cancel" also lies at the left edge of the capture form's "Close".
    Button643.setBounds(612, 495 - Margin - ButtonHeight, 80, ButtonHeight);
    Button641.setBounds(698, 495 - Margin - ButtonHeight, 80, ButtonHeight);
}

// Fills Panel187 in the same way as placeAdvice: a left column of wrapped texts with answer boxes
// and a right column chained through statement(). The right column's x is derived from the left
// one's widths, so widening the texts narrows the statements.
void BranchNewScreen::placeDeclaration()
{
    Panel187.setBounds(0, 0, 787, 495);
    Label2789.setCaption(QStringLiteral("Client Declaration"));
    Label2789.setBold(true);
    Label2789.setBounds(Margin, 4, 200, RowHeight);
    ComboBox322.setItems(YesNo);
    ComboBox322.setBounds(212, 4, 64, RowHeight);

    // Left: the declarations answered "Yes" or "No"; right: the statements 4) to 13).
    constexpr int Left = Margin, TextWidth = 264, AnswerLeft = Left + TextWidth + 6, AnswerWidth = 64;
    int y = 32;
    const struct
    {
        ui::ComboBox* answer;
        const char* text;
    } declarations[] = {
        {&ComboBox323, "1) I Confirm that a contact stage letter, setting out the representative's particulars has "
                       "been made available to me."},
        {nullptr, "2) I confirm that all required documents were fully completed prior to my signing them."},
        {&ComboBox324, "3) The different policy types were shown to me and the pricipal terms and conditions "
                       "explained to me. I have been informed of my monthly premium cost and penalties of "
                       "non-payment."},
        {&ComboBox390, "4) The policyholder hereby declares by signing this application and declaration form that the "
                       "policyholder is the biological parent or the court appointed legal guardian of the child / "
                       "children stipulated on the application form. If neither then child / children cannot be "
                       "covered as dependents on this policy. Proof need to be submitted at claim stage."},
    };
    for (const auto& d : declarations) {
        const QString t = QString::fromUtf8(d.text);
        const int height = std::max(RowHeight, wrappedHeight(t, TextWidth));
        ui::Label& l = text(Panel187, t);
        l.setWordWrap(true);
        l.setBounds(Left, y, TextWidth, height);
        // Declaration 2) has no answer box and is only read; its null pointer must be skipped
        // here. The text is still placed and still moves the following ones down.
        if (d.answer) {
            d.answer->setItems(YesNo);
            d.answer->setBounds(AnswerLeft, y, AnswerWidth, RowHeight);
        }
        y += height + 6;
    }
    Label2795.setCaption(QStringLiteral("Application Declined. Click cancel to continue."));
    Label2795.setFontColour(ui::colour::Red);
    Label2795.setWordWrap(true);
    // The same length of text as on the advice panel, but in 264 pixels its 282 need two lines, so
    // the height becomes 36 instead of 20.
    Label2795.setBounds(Left, y + 8, TextWidth, wrappedHeight(Label2795.caption(), TextWidth));

    // Comes to Margin + 264 + 6 + 64 + 12, or Margin + 346, leaving 12 pixels between the answers
    // and the statements.
    constexpr int Right = AnswerLeft + AnswerWidth + 12, RightWidth = 787 - Right - Margin;
    text(Panel187, QStringLiteral("General")).setBounds(Right, 4, RightWidth, RowHeight);
    y = 28;
    const std::pair<ui::CheckBox*, const char*> statements[] = {
        {&CheckBox573, "4) Master Policy is available at all branches for clients convenience"},
        {&CheckBox574, "5) There is no waiting period for accidental deaths. Suicide has a 24 months waiting period."},
        {&CheckBox575, "6) There is a 6 months waiting period from inception date for all natural deaths."},
        {&CheckBox576, "7) Funeral benefit for the first 6 children are free, any additional children added will be "
                       "at an additional cost."},
        {&CheckBox577, "8) If the policy is reinstated the applicaple waiting periods will come into effect."},
        {&CheckBox578, "9) If the policy plan is upgraded the applicable waiting period will come into effect."},
        {&CheckBox579, "10) A newborn child must be added onto the policy within 3 months from birth, later than 3 "
                       "months the normal waiting period applies"},
        {&CheckBox580, "11) All claims lodged at branch level must be issued a electronic claim notification "
                       "rreceipt to verify that an official claim was lodged."},
        {&CheckBox581, "12) VLm Group (Pty) Ltd undertakes to provide the client, on written request, with a copy of "
                       "transaction requirements within a reasonable time."},
        {&CheckBox583, "13) Members participating in criminal activity are excluded from insurance cover."},
    };
    for (const auto& [box, caption] : statements)
        y = statement(*box, caption, Right, y, RightWidth);

    Button644.setCaption(QStringLiteral("Next"));
    Button645.setCaption(QStringLiteral("Cancel"));
    Button644.setBounds(612, 495 - Margin - ButtonHeight, 80, ButtonHeight);
    Button645.setBounds(698, 495 - Margin - ButtonHeight, 80, ButtonHeight);
}

// Edit823 is hidden but keeps its text, so a value typed earlier is still there if the box is
// shown again.
void BranchNewScreen::clearAgeOverride()
{
    Label2811.setCaption(QString());
    Edit823.hide();
    Label2966.hide();
}

// The 23 tick boxes of both panels: the plans, the premium and general statements, and the
// declaration's statements. The numbers run from 560 to 581 and then to 583, so they cannot be
// produced by counting. A box added to a panel must be added here too, or callers that go through
// this list miss it. The screen keeps ownership.
std::vector<ui::CheckBox*> BranchNewScreen::adviceBoxes()
{
    return {&CheckBox560, &CheckBox561, &CheckBox562, &CheckBox563, &CheckBox564, &CheckBox565, &CheckBox566,
            &CheckBox567, &CheckBox568, &CheckBox569, &CheckBox570, &CheckBox571, &CheckBox572, &CheckBox573,
            &CheckBox574, &CheckBox575, &CheckBox576, &CheckBox577, &CheckBox578, &CheckBox579, &CheckBox580,
            &CheckBox581, &CheckBox583};
}

// The three advice questions, then the declaration's ComboBox322 and its three answered texts. All
// seven are filled from YesNo, so one test of text or index suits each of them.
std::vector<ui::ComboBox*> BranchNewScreen::adviceAnswers()
{
    return {&ComboBox317, &ComboBox318, &ComboBox319, &ComboBox322, &ComboBox323, &ComboBox324, &ComboBox390};
}

// Either condition is enough: the operator's branch is in AdviceBranches, or the operator's name
// is in the edition's list. The branch is compared exactly, upper and lower case included, and the
// setting is read only when the branch does not match.
bool InAdviceFlow(const shell::LoginState& login, const platform::EditionSettings& settings)
{
    return AdviceBranches.contains(login.UserBranch)
        || settings.listContains(platform::EditionKey::RecordOfAdviceOperators, login.UserName);
}

// Members are initialised in the order the class declares them, not in the order written here.
// m_screen must therefore be declared before the parts that receive it, and m_capture before
// m_advice, which is built from *m_capture.
BranchNewOpener::BranchNewOpener(shell::TForm1& form, AmendmentScreens& screens, members::MemberScreen& members,
                                 members::TelesalesScreen& telesales, receipts::DoubtWatch& doubts)
    : m_form(form)
    , m_screen(screens.BranchNew)
    , m_amendment(screens.Panel123)
    , m_capture(std::make_unique<BranchNewCapture>(form, m_screen, telesales.dependants()))
    , m_receipt(std::make_unique<NewMemberReceipt>(form, m_screen, doubts))
    , m_advice(std::make_unique<AdviceFlow>(form, m_screen, *m_capture))
    , m_queue(std::make_unique<ApplicationQueue>(form, m_screen, members))
    , m_completion(std::make_unique<ApplicationCompletion>(form, members.NewMember))
{
    // overrideNeeded is read when the save calls this, not when it is set up here, so the advice
    // flow gets the result of the save in progress. Both this lambda and the menu handler keep the
    // this pointer, so the opener must outlive any call to them.
    m_capture->onAdviceSave = [this] { m_advice->ContinueSave(m_capture->overrideNeeded); };
    form.get<ui::MenuItem>(QStringLiteral("BranchNew1")).onClick = [this] { BranchNew1Click(); };
}

// Defined here because unique_ptr needs the complete classes of the parts to delete them, and this
// is where their headers are included.
BranchNewOpener::~BranchNewOpener() = default;

// The screen object lives on between applications, so each opening has to undo what the last one
// left. The clearing is done while the new application has not yet been shown, and the plans and
// the advice flow follow once it is on top.
void BranchNewOpener::BranchNew1Click()
{
    m_form.login.Nowlogged = 0;
    BranchNewScreen& s = m_screen;

    // No request of an earlier amendment reaches this application.
    AmendmentScreen& amend = m_amendment;
    // An index of -1 leaves the box with nothing chosen, which differs from choosing the first
    // item.
    amend.ComboBox233.setItemIndex(-1);
    amend.ComboBox234.setItemIndex(-1);
    for (ui::Edit* e : {&amend.Edit739, &amend.Edit740, &amend.Edit741, &amend.Edit742, &amend.Edit743, &amend.Edit744,
                        &amend.Edit745, &amend.Edit746, &amend.Edit747, &amend.Edit748})
        e->setText(QString());

    // The ink of the last signing; an image that cannot be deleted stays.
    const platform::Paths& paths = m_form.paths();
    for (int k = 1; k <= 5; ++k) {
        // The names run from sign1.bmp to sign5.bmp. The path is written in Windows form, which
        // exists() takes as it is, while QFile needs the local form from toLocal().
        const QString sign = QStringLiteral("c:\\reports\\sign%1.bmp").arg(k);
        if (paths.exists(sign))
            QFile::remove(paths.toLocal(sign));
    }

    // What the parts share: the visit's application row forgotten, the panels over the capture form hidden.
    s.SaveBrNew.setCaption(QStringLiteral("Member sign page 1"));
    // The save button starts disabled, so an application just opened cannot be saved until other
    // code enables it.
    s.SaveBrNew.setEnabled(false);
    s.NewmemSaved = false;
    // Cleared so that nothing done in this visit can be written to the row of the application
    // before it. newmempol restarts as the text "0", not as an empty string, so a test for
    // emptiness does not detect a fresh start.
    s.newmemid.clear();
    s.signedApplicationId.clear();
    s.newmempol = QStringLiteral("0");
    s.Edit5.setText(QStringLiteral("Receipt Nr :"));
    for (ui::Control* c : std::initializer_list<ui::Control*>{&s.AccNewMem, &s.NewMemRec, &s.Label529, &s.Panel192,
                                                              &s.Button67, &s.Edit823, &s.Label2966, &s.Panel188,
                                                              &s.IDErr1})
        c->hide();
    s.Label2811.setCaption(QString());
    s.Label490.setCaption(QString());

    m_capture->startAfresh();
    m_receipt->startAfresh();
    // Has to follow the capture's startAfresh, which empties every field and would wipe out the
    // proposed date. The day comes from the desktop's clock, the same source for the whole
    // program's display, and not from a direct call to the system time.
    m_capture->proposeJoinDate(m_form.desktop().clock().now().date());

    // Its places for the display were set at login with the other full-screen panels (ApplyDisplayLayout);
    // showing it moves nothing.
    s.BranchNew.show();
    s.BranchNew.bringToFront();
    s.BrSur.setFocus();

    const shell::LoginState& login = m_form.login;
    // Also after startAfresh, so that the plan box is already empty when the branch's own list is
    // put in.
    m_capture->offerBranchPlans(login.UserBranch);
    m_advice->startAfresh(InAdviceFlow(login, m_form.settings()));
}

} // namespace amendments
