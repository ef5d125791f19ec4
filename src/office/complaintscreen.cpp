/*
 * Shows complaints in two screens: a register with a details box over it, and a form for taking a
 * new complaint. Picking a register row reads that complaint, fills the details box and keeps its
 * number in m_shown, which the save, notes, print and document handlers then work on, so a row
 * must be picked before any of them has a complaint to act on. The new-complaint form gathers its
 * fields into one record, stores it, prints two acknowledgement slips and reloads the register if
 * that is showing. Handlers that write complaints test the user's rights themselves before they
 * store.
 */
#include "office/complaintscreen.h"

#include "app/rights.h"
#include "data/data.h"
#include "memberdocs/documentstore.h"
#include "print/pagejobs.h"
#include "print/printerror.h"
#include "print/printers.h"
#include "receipts/counterreceipt.h"
#include "shell/navigation.h"
#include "shell/tform1.h"
#include "shell/toplevelpanels.h"
#include "shell/welcomepanel.h"
#include "ui/desktop.h"
#include "ui/layout.h"
#include "ui/screenparts.h"

namespace office {

namespace {

/** Right 62 "Edit Complaint": the register; without it the new-complaint form. */
constexpr int EditComplaintRight = 62;
/** The complainant's box beside the member's, in the design. */
constexpr int ComplainantBesideLeft = 424;
/** Right 61 "New Complaint": the new-complaint form alone. */
constexpr int NewComplaintRight = 61;

// The order is a contract: MemberFields and DetailsMember use the same indexes, index 0 is the
// number looked up in Edit263Exit, and indexes 1 to 6 line up with the first six complainant
// fields so that BitBtn18Click can copy them by position.
const char* const MemberFieldCaptions[7] = {"Member Nr :",   "Client Name :", "Client ID Nr :", "Postal Address :",
                                            "Tel Nr Home :", "Tel Nr Work :", "Cell Nr :"};
// Index 6 must stay "Relation :", because relation() and relationCaption() pick that row by number
// to hide and show it.
const char* const ComplainantFieldCaptions[8] = {"Name :",        "ID Nr :",       "Postal Address :", "Tel Nr Home :",
                                                 "Tel Nr Work :", "Cell Nr :",     "Relation :",       "Body Nr :"};

/** The caption and edit pairs of a details box, one a row under its title. */
void placeDetails(ui::GroupBox& box, ui::Label* captions, ui::Edit* edits, const char* const* texts, int count)
{
    using namespace ui::layout;
    // Rows are 26 apart from y = 24, with each caption 2 lower than its edit. Row 0 has its edit
    // at 24 and its caption at 26; row 2 has them at 76 and 78.
    constexpr int Pitch = 26, CaptionWidth = 110, EditWidth = 200;
    for (int i = 0; i < count; ++i) {
        captions[i].setCaption(QString::fromLatin1(texts[i]));
        captions[i].setBounds(Margin, 24 + i * Pitch + 2, CaptionWidth, RowHeight);
        edits[i].setBounds(Margin + CaptionWidth + 4, 24 + i * Pitch, EditWidth, RowHeight);
    }
    // The box keeps the left and top its caller gave it and takes its size from the rows: seven
    // rows make it 24 + 182 + Margin high, eight make it 24 + 208 + Margin. Callers therefore set
    // the position first, with 0 for width and height, and read the height only after this call.
    box.setBounds(box.left(), box.top(), 2 * Margin + CaptionWidth + 4 + EditWidth, 24 + count * Pitch + Margin);
}

} // namespace

// The constructor copies this list into the combo boxes, so a ComplaintScreen must not be built
// during static initialisation of another source file, where the list may not be constructed yet.
const QStringList ComplaintScreen::Categories = {QStringLiteral("Funeral"), QStringLiteral("Insurance"),
                                                 QStringLiteral("Tombstone")};

// The columns follow the order in which fillList writes a row. "ID" must stay first, since
// sg28SelectCell reads the complaint number from column 0, and the constructor gives one width for
// each of the five.
const QStringList ComplaintScreen::Headings = {QStringLiteral("ID"), QStringLiteral("Date"), QStringLiteral("Branch"),
                                               QStringLiteral("Complainant"), QStringLiteral("Member")};

// Both references are kept for the life of the screen, so the form and the label must outlive it.
// The company name is read from the label when a complaint is printed, so a caption changed after
// construction still reaches the paper.
ComplaintScreen::ComplaintScreen(shell::TForm1& form, const ui::Label& companyLongName)
    : m_form(form)
    , m_companyLongName(companyLongName)
    , complaint(form, QStringLiteral("complaint"))
    , complainnew(form, QStringLiteral("complainnew"))
{
    using namespace ui::layout;
    using shell::toplevel::ScreenHeight, shell::toplevel::ScreenWidth;

    complaint.setCaptionApart(QStringLiteral("Complaints"));
    heading(Heading, complaint.caption(), ScreenWidth);
    RadioButton11.setCaption(QStringLiteral("Resolved"));
    RadioButton12.setCaption(QStringLiteral("Not Resolved"));
    buttonRow({&RadioButton11, &RadioButton12}, 16, 44, 110);
    CategoryCaption.setCaption(QStringLiteral("Category :"));
    fields({{&CategoryCaption, &ComboBox169}}, 300, 44, 70, 200);
    sg28.setBounds(16, 76, ScreenWidth - 32, 364);
    listGrid(sg28, Headings, {60, 100, 130, 260, 120}, RegisterRows);
    closeAtFoot(Button85, ScreenWidth, ScreenHeight);
    Button86.setCaption(QStringLiteral("New"));
    // Placed from Button85, so closeAtFoot has to run first; 86 is this button's width of 80 and a
    // gap of 6.
    Button86.setBounds(Button85.left() - 86, Button85.top(), 80, ButtonHeight);
    // The handlers hold this, so the screen must stay at the address where it was constructed.
    RadioButton11.onClick = [this] { RadioButton11Click(); };
    RadioButton12.onClick = [this] { RadioButton12Click(); };
    Button86.onClick = [this] { Button86Click(); };
    Button85.onClick = [this] { Button85Click(); };
    sg28.onSelectCell = [this](int, int row, bool&) { sg28SelectCell(row); };
    layOutDetails();

    complainnew.setCaptionApart(QStringLiteral("New Complaint"));
    heading(NewHeading, complainnew.caption(), ScreenWidth);
    CheckBox71.setCaption(QStringLiteral("I have received a written complaint"));
    CheckBox72.setCaption(QStringLiteral("This is a member"));
    buttonRow({&CheckBox71, &CheckBox72}, 16, 44, 150);
    Label1325.setCaption(QStringLiteral("Member Nr Wrong !"));
    Label1325.setFontColour(ui::colour::Red);
    Label1325.setBounds(16, 72, 160, RowHeight);
    BitBtn18.setCaption(QStringLiteral("Copy"));
    // The button fills the space between the two boxes: it runs from 354 to 414, and the
    // complainant's box starts at 424 when it stands beside the member's.
    BitBtn18.setBounds(354, 200, 60, ButtonHeight);
    GroupBox18.setCaption(QStringLiteral("Member Details"));
    // Only the position counts here; placeDetails works out the width and height.
    GroupBox18.setBounds(16, 98, 0, 0);
    placeDetails(GroupBox18, MemberCaptions, MemberFields, MemberFieldCaptions, 7);
    GroupBox19.setCaption(QStringLiteral("Complainant Details"));
    GroupBox19.setBounds(ComplainantBesideLeft, 98, 0, 0);
    placeDetails(GroupBox19, ComplainantCaptions, ComplainantFields, ComplainantFieldCaptions, 8);
    CategoryNewCaption.setCaption(QStringLiteral("Complaint Category"));
    // Placed under the complainant's box because that one has eight rows to the member's seven,
    // which makes it the lower of the two. Its height is known only once placeDetails has run.
    fields({{&CategoryNewCaption, &ComboBox170}}, 16, GroupBox19.top() + GroupBox19.height() + 12, 130, 260);
    ComboBox170.setItems(Categories);
    closeAtFoot(Button88, ScreenWidth, ScreenHeight);
    Button88.setCaption(QStringLiteral("Cancel"));
    Button87.setCaption(QStringLiteral("OK"));
    Button87.setBounds(Button88.left() - 86, Button88.top(), 80, ButtonHeight);
    CheckBox72.onClick = [this] { CheckBox72Click(); };
    // Leaving the member number field triggers the lookup that fills the other six member fields.
    MemberFields[0].onExit = [this] { Edit263Exit(); };
    BitBtn18.onClick = [this] { BitBtn18Click(); };
    Button87.onClick = [this] { Button87Click(); };
    Button88.onClick = [this] { Button88Click(); };
}

// Runs once, from the constructor. The layout goes down the details box with a running y, so
// moving or adding a row shifts what follows it, and the text memo at the foot takes the height
// that is left.
void ComplaintScreen::layOutDetails()
{
    using namespace ui::layout;
    Panel55.setCaptionApart(QStringLiteral("Complaint Details"));
    Panel55.setBounds(4, 4, shell::toplevel::ScreenWidth - 8, shell::toplevel::ScreenHeight - 8);
    const int width = Panel55.width();
    DetailsTitle.setCaption(Panel55.caption());
    DetailsTitle.setBold(true);
    DetailsTitle.setBounds(Margin, Margin, 140, RowHeight);
    DetailsRef.setBounds(156, Margin, 120, RowHeight);
    DetailsReceived.setBounds(284, Margin, width - 284 - Margin, RowHeight);

    DetailsMemberBox.setCaption(QStringLiteral("Member Details"));
    DetailsMemberBox.setBounds(Margin, 32, 0, 0);
    placeDetails(DetailsMemberBox, DetailsMemberCaptions, DetailsMember, MemberFieldCaptions, 7);
    DetailsComplainantBox.setCaption(QStringLiteral("Complainant Details"));
    // Stands to the right of the member's box, whose width is set by the placeDetails call above.
    DetailsComplainantBox.setBounds(DetailsMemberBox.left() + DetailsMemberBox.width() + Margin, 32, 0, 0);
    placeDetails(DetailsComplainantBox, DetailsComplainantCaptions, DetailsComplainant, ComplainantFieldCaptions, 8);

    // The buttons down the right-hand side.
    const int buttonsLeft = width - Margin - 80;
    int y = 40;
    // Only the first entry names std::pair; the braced entries after it take the same type. The
    // order of the list is the order of the buttons from top to bottom.
    for (auto [button, caption] : {std::pair{&Button89, "Save"}, {&Button91, "Cancel"}, {&Button92, "Notes"},
                                   {&Button95, "Print"}, {&Button96, "Images"}}) {
        button->setCaption(QString::fromLatin1(caption));
        button->setBounds(buttonsLeft, y, 80, ButtonHeight);
        y += ButtonHeight + Gap;
    }

    // Continues below the complainant's box, the taller of the two.
    y = DetailsComplainantBox.top() + DetailsComplainantBox.height() + Gap;
    DetailsCategoryCaption.setCaption(QStringLiteral("Complaint Category"));
    fields({{&DetailsCategoryCaption, &DetailsCategory}}, Margin, y, 130, 200);
    DetailsCategory.setItems(Categories);
    DetailsResolved.setCaption(QStringLiteral("Resolved"));
    DetailsResolved.setBounds(360, y, 100, RowHeight);
    y += RowHeight + Gap;
    // Both letters get the same row of tick box, due date, sender and sent date, so a change to
    // the columns is made once for the two of them.
    for (auto [box, due, caption, by, sent, text] :
         {std::tuple{&Letter1, &Letter1Due, &Letter1ByCaption, &Letter1By, &Letter1Sent, "Letter 1"},
          {&Letter2, &Letter2Due, &Letter2ByCaption, &Letter2By, &Letter2Sent, "Letter 2"}}) {
        box->setCaption(QString::fromLatin1(text));
        box->setBounds(Margin, y, 80, RowHeight);
        due->setBounds(Margin + 84, y + 2, 90, RowHeight);
        caption->setCaption(QStringLiteral("Sent by :"));
        caption->setBounds(Margin + 184, y + 2, 64, RowHeight);
        by->setBounds(Margin + 252, y + 2, 150, RowHeight);
        sent->setBounds(Margin + 406, y + 2, 90, RowHeight);
        y += RowHeight + 2;
    }
    Related.setBounds(Margin, y + 2, width - 2 * Margin, RowHeight);
    y += RowHeight + 2;
    DetailsTextCaption.setCaption(QStringLiteral("Complaint Details :"));
    DetailsTextCaption.setBounds(Margin, y + 2, 140, RowHeight);
    // The memo reaches down to one Margin above the panel's foot, so each row added above makes it
    // shorter.
    DetailsText.setBounds(Margin + 144, y, width - 2 * Margin - 144, Panel55.height() - y - Margin);

    Panel56.setCaptionApart(QStringLiteral("Complaint Notes"));
    Panel56.setBounds(140, 40, 500, 330);
    NotesTitle.setCaption(Panel56.caption());
    NotesTitle.setBold(true);
    NotesTitle.setBounds(Margin, Margin, 300, RowHeight);
    // The height leaves one Margin between the memo and the buttons and another under the buttons.
    NotesText.setBounds(Margin, 36, 500 - 2 * Margin, 330 - 36 - ButtonHeight - 2 * Margin);
    // The left edge is counted back from the panel's width of 500: two buttons of 80, the gap
    // between them and the right margin.
    buttonRow({&Button93, &Button94}, 500 - 2 * 80 - Gap - Margin, 330 - ButtonHeight - Margin, 80);
    Button93.setCaption(QStringLiteral("Save"));
    Button94.setCaption(QStringLiteral("Close"));

    Panel57.setCaptionApart(QStringLiteral("Complaint Images"));
    Panel57.setBounds(140, 40, 500, 330);
    ImagesTitle.setCaption(Panel57.caption());
    ImagesTitle.setBold(true);
    ImagesTitle.setBounds(Margin, Margin, 300, RowHeight);
    sg13.setBounds(Margin, 36, 500 - 2 * Margin, 160);
    // One row more than there are slots, for the header. Grid row and slot number are therefore
    // the same, and the document handlers pass one as the other.
    listGrid(sg13, {QStringLiteral("Nr"), QStringLiteral("Description")}, {40, 400}, DocumentSlots + 1);
    // The slot numbers in column 0 are written only here; fillDocuments refreshes just the
    // descriptions in column 1.
    for (int r = 1; r <= DocumentSlots; ++r)
        sg13.setCell(0, r, QString::number(r));
    Button98.setCaption(QStringLiteral("Upload"));
    Button97.setCaption(QStringLiteral("Close"));
    buttonRow({&Button98, &Button97}, 500 - 2 * 80 - Gap - Margin, 330 - ButtonHeight - Margin, 80);

    Panel58.setCaptionApart(QStringLiteral("Upload Image"));
    Panel58.setBounds(40, 60, 420, 170);
    UploadTitle.setCaption(Panel58.caption());
    UploadTitle.setBold(true);
    UploadTitle.setBounds(Margin, Margin, 200, RowHeight);
    ImageDescriptionCaption.setCaption(QStringLiteral("Description"));
    ImageFileCaption.setCaption(QStringLiteral("Filename"));
    fields({{&ImageDescriptionCaption, &ImageDescription}, {&ImageFileCaption, &ImageFile}}, Margin, 40, 80, 270);
    Button99.setCaption(QStringLiteral("?"));
    Button99.setBounds(ImageFile.left() + ImageFile.width() + 4, ImageFile.top(), 30, RowHeight);
    Button100.setCaption(QStringLiteral("Upload"));
    Button101.setCaption(QStringLiteral("Cancel"));
    buttonRow({&Button100, &Button101}, 420 - 2 * 80 - Gap - Margin, 170 - ButtonHeight - Margin, 80);

    Button89.onClick = [this] { Button89Click(); };
    Button91.onClick = [this] { Button91Click(); };
    Button92.onClick = [this] { Button92Click(); };
    Button95.onClick = [this] { Button95Click(); };
    Button96.onClick = [this] { Button96Click(); };
    Button93.onClick = [this] { Button93Click(); };
    Button94.onClick = [this] { Button94Click(); };
    Button98.onClick = [this] { Button98Click(); };
    Button97.onClick = [this] { Button97Click(); };
    sg13.onSelectCell = [this](int, int row, bool&) { sg13SelectCell(row); };
    Button99.onClick = [this] { Button99Click(); };
    Button100.onClick = [this] { Button100Click(); };
    Button101.onClick = [this] { Button101Click(); };
    // The boxes start hidden and are opened by their handlers. Panel56 and Panel57 are children of
    // Panel55, and Panel58 is a child of Panel57.
    Panel55.hide();
    Panel56.hide();
    Panel57.hide();
    Panel58.hide();
}

void ComplaintScreen::Complaints1Click()
{
    m_form.login.Nowlogged = 0;
    // The new-complaint form opens here without a test of right 61. That test comes in
    // Button87Click, before anything is stored.
    if (shell::SecurePosition(m_form.login.SecureString, EditComplaintRight))
        openRegister();
    else
        openNewComplaint();
}

bool ComplaintScreen::editsComplaints() const
{
    return shell::SecurePosition(m_form.login.SecureString, EditComplaintRight);
}

// The right to edit complaints includes the right to take them, so a user with 62 alone may also
// add one.
bool ComplaintScreen::takesComplaints() const
{
    return editsComplaints() || shell::SecurePosition(m_form.login.SecureString, NewComplaintRight);
}

void ComplaintScreen::openRegister()
{
    // A details box left open from an earlier visit is closed, and the list starts on the
    // unresolved complaints with neither radio button marked.
    complaint.show();
    Panel55.hide();
    Panel57.hide();
    complaint.bringToFront();
    RadioButton11.setChecked(false);
    RadioButton12.setChecked(false);
    fillList(QStringLiteral("N"));
}

void ComplaintScreen::fillList(const QString& resolved)
{
    // Shrinks the grid to its starting size and blanks it before filling. Without this, a short
    // list would leave rows of a longer earlier one beneath it, and those could still be picked.
    sg28.setRowCount(RegisterRows);
    for (int row = 1; row < RegisterRows; ++row)
        for (int col = 0; col < int(Headings.size()); ++col)
            sg28.setCell(col, row, QString());
    sg28.setRowCells(0, Headings);

    const shell::FormatSettings& format = m_form.login.aformat;
    // No order is asked for, so the rows come in whatever order the database returns them.
    data::Query q(m_form.db(), QStringLiteral("SELECT tranid, subdate, branch, cname, member FROM complain "
                                              "WHERE resolved = :resolved"));
    q.bind("resolved", resolved);
    q.open();
    int row = 1;
    for (data::Query& r : q.rows()) {
        // Rows 1 to 9 fit the starting grid. The tenth complaint arrives with row = 10 and a row
        // count of 10, so the grid grows to 11, and then by one for each further complaint.
        if (row >= sg28.rowCount())
            sg28.setRowCount(row + 1);
        sg28.setRowCells(row, {r.field("tranid").asString(), format.dateText(r.field("subdate")),
                               r.field("branch").asString(), r.field("cname").asString(),
                               r.field("member").asString()});
        ++row;
    }
}

void ComplaintScreen::RadioButton11Click()
{
    m_form.login.Nowlogged = 0;
    // The right is tested at each press and not only when the register opens; without it the list
    // stays as it is.
    if (editsComplaints())
        fillList(QStringLiteral("Y"));
}

void ComplaintScreen::RadioButton12Click()
{
    m_form.login.Nowlogged = 0;
    if (editsComplaints())
        fillList(QStringLiteral("N"));
}

void ComplaintScreen::Button86Click()
{
    m_form.login.Nowlogged = 0;
    if (takesComplaints())
        openNewComplaint();
}

void ComplaintScreen::Button85Click()
{
    m_form.navigation->closeScreen(complaint);
}

void ComplaintScreen::openNewComplaint()
{
    complainnew.show();
    Label1325.hide();
    BitBtn18.hide();
    complainnew.bringToFront();
    Panel57.hide();
    for (ui::Edit& e : MemberFields)
        e.setText(QString());
    for (ui::Edit& e : ComplainantFields)
        e.setText(QString());
    // The boxes, the Copy button and the relation row are set below to match an unticked
    // CheckBox72, the same arrangement CheckBox72Click makes for a non-member.
    CheckBox71.setChecked(false);
    CheckBox72.setChecked(false);
    // Not a member: the complainant's box alone, at the left.
    GroupBox19.show();
    GroupBox19.setLeft(GroupBox18.left());
    GroupBox18.hide();
    // Clears both the chosen item and the text of the box, since it is the text that is stored as
    // the category.
    ComboBox170.setItemIndex(-1);
    ComboBox170.setText(QString());
    ComboBox169.setText(QString());
    relation().hide();
    relationCaption().hide();
    m_form.desktop().processMessages();
}

void ComplaintScreen::CheckBox72Click()
{
    const bool member = CheckBox72.checked();
    // The member's box at the left with the complainant's beside it, or the complainant's alone.
    GroupBox18.setVisible(member);
    // The member's box keeps its place; the places scale with the screen's layout.
    GroupBox19.setLeft(member ? ui::layout::grown(GroupBox18, ComplainantBesideLeft) : GroupBox18.left());
    BitBtn18.setVisible(member);
    relation().setVisible(member);
    relationCaption().setVisible(member);
}

// Looks up the typed number and fills fields 1 to 6 from the member's record. When no record
// matches, the warning shows, the focus returns to the number and the other fields keep their
// text.
void ComplaintScreen::Edit263Exit()
{
    data::Query q(m_form.db(), QStringLiteral("SELECT ini, sur, idno, pobox, street, city, zip, telh, telw, opmaak "
                                              "FROM lededata WHERE lidno = :lidno LIMIT 1"));
    q.bind("lidno", MemberFields[0].text());
    q.open();
    if (q.eof()) {
        Label1325.show();
        MemberFields[0].setFocus();
        return;
    }
    Label1325.hide();
    const auto f = [&q](const char* name) { return q.field(QString::fromLatin1(name)).asString(); };
    MemberFields[1].setText(f("ini") + QLatin1Char(' ') + f("sur"));
    MemberFields[2].setText(f("idno"));
    // Empty parts still take their separators: "Box 1", an empty street, "Town" and "0001" give
    // "Box 1", four spaces, "Town", two spaces, "0001".
    MemberFields[3].setText(QStringList{f("pobox"), f("street"), f("city"), f("zip")}.join(QStringLiteral("  ")));
    MemberFields[4].setText(f("telh"));
    MemberFields[5].setText(f("telw"));
    // The cell number is taken from the column named opmaak.
    MemberFields[6].setText(f("opmaak"));
}

// The complainant has no member number, so each field lands one index lower: name 1 goes to 0 and
// cell number 6 goes to 5. Relation and body number are left alone, and the focus moves to
// relation as the next one to fill in.
void ComplaintScreen::BitBtn18Click()
{
    // Name, ID number, postal address and the three numbers, field for field.
    for (int i = 1; i <= 6; ++i)
        ComplainantFields[i - 1].setText(MemberFields[i].text());
    relation().setFocus();
}

namespace {

/** The member's seven fields, the complainant's eight and the category, as a form shows them. */
ComplaintPeople peopleOnForm(const ui::Edit (&member)[7], const ui::Edit (&complainant)[8], const ui::ComboBox& category)
{
    ComplaintPeople p;
    // These pointers must follow the order of the edit boxes and captions, as must the arrays in
    // sg28SelectCell that fill the details form. A swap in one place alone would store a value
    // under another field's name.
    QString* memberColumns[] = {&p.member, &p.mname, &p.mid, &p.maddress, &p.mtelhome, &p.mtelwork, &p.mtelcell};
    QString* complainantColumns[] = {&p.cname, &p.cid, &p.caddress, &p.ctellhome, &p.ctellwork, &p.ctellcell,
                                     &p.relate, &p.bodynr};
    for (int i = 0; i < 7; ++i)
        *memberColumns[i] = member[i].text();
    for (int i = 0; i < 8; ++i)
        *complainantColumns[i] = complainant[i].text();
    p.comcat = category.text();
    return p;
}

} // namespace

ComplaintPeople ComplaintScreen::newFormPeople() const
{
    return peopleOnForm(MemberFields, ComplainantFields, ComboBox170);
}

void ComplaintScreen::Button87Click()
{
    m_form.login.Nowlogged = 0;
    if (!takesComplaints())
        return;
    // Nothing is checked first: what the form shows is the complaint.
    NewComplaint taken;
    // User and branch are kept in this record and reused for the slips, so the printed
    // acknowledgement names the same ones that were handed over for storing.
    taken.people = newFormPeople();
    taken.user = m_form.login.UserName;
    taken.branch = m_form.login.UserBranch;
    taken.today = m_form.desktop().clock().now().date();
    taken.written = CheckBox71.checked();
    const qint64 reference = TakeComplaint(m_form.db(), taken);
    complainnew.hide();
    // Stored first: a missing logo or a failing printer leaves the complaint and its note.
    printAcknowledgements(taken, reference);
    // Reloads the unresolved list when the register is open behind the form. RadioButton12Click
    // tests the edit right itself, so nothing is reloaded for a user who may only take complaints.
    if (complaint.visible())
        RadioButton12Click();
}

void ComplaintScreen::printAcknowledgements(const NewComplaint& taken, qint64 reference)
{
    AcknowledgementValues v;
    v.header = m_form.login.recHeader;
    v.reference = QString::number(reference);
    v.member = taken.people.member;
    v.complainant = taken.people.cname;
    v.telHome = taken.people.ctellhome;
    v.telWork = taken.people.ctellwork;
    v.telCell = taken.people.ctellcell;
    v.bodyNr = taken.people.bodynr;
    v.user = taken.user;
    v.branch = taken.branch;
    v.companyTel = m_form.Welcome->Label2694.caption();
    v.printedAt = m_form.desktop().clock().now();
    // Logo and spacing are read once, before the loop, so both copies are drawn from the same
    // values.
    const QImage logo = receipts::ReadSlipLogo(m_form.paths());
    const int spacing = m_form.login.recSpacing();
    const QString title = QStringLiteral("Complaint ") + v.reference;
    for (int copy = 0; copy < 2; ++copy) {
        const receipts::SlipOutcome printed = receipts::PrintOnSlipPrinter(
            *m_form.printers, title, [&](print::Canvas& c) { DrawAcknowledgement(c, v, spacing, logo); }, false);
        // A missing receipt printer shows on the first copy and ends the method there. Other
        // outcomes raise nothing here, and the loop goes on to the next copy.
        if (printed == receipts::SlipOutcome::NoReceiptPrinter)
            throw print::PrintError(QStringLiteral("There is no printer \"Receipt\" to print the acknowledgement on."));
    }
}

void ComplaintScreen::Button88Click()
{
    m_form.navigation->closeScreen(complainnew);
}

// The details form.

namespace {

/** A letter's sender and sent date as the form shows them: empty while nobody sent it. */
std::pair<QString, QString> sentBy(const QString& by, const QDateTime& sent, const shell::FormatSettings& format)
{
    // The stored word "nobody" marks a letter not yet sent. The comparison is case-sensitive, so
    // only that exact spelling gives an empty sender and date.
    if (by == QLatin1String("nobody"))
        return {};
    return {by, format.dateText(sent.date())};
}

} // namespace

void ComplaintScreen::sg28SelectCell(int row)
{
    m_form.login.Nowlogged = 0;
    if (!editsComplaints())
        return;
    Panel56.hide();
    // Cleared first because the caption is written again only when a related complaint is found;
    // otherwise the reference of the previous complaint would stay.
    Related.setCaption(QString());
    // A blank row or the header holds no number, so toLongLong gives 0 and the lookup is made with
    // 0. When nothing is found, the method returns before m_shown changes or the box opens.
    const std::optional<StoredComplaint> c = ReadComplaint(m_form.db(), sg28.cell(0, row).toLongLong());
    if (!c)
        return;
    const shell::FormatSettings& format = m_form.login.aformat;
    m_shown = c->tranid;
    // Kept as it was read, because Button89Click passes it on with the new tick marks when the
    // details are saved.
    m_loadedPostsend = c->postsend;
    Panel55.show();
    Panel55.bringToFront();
    Panel57.hide();
    DetailsRef.setCaption(QStringLiteral("Ref : ") + QString::number(c->tranid));
    DetailsReceived.setCaption(QStringLiteral("Complaint Received by : ") + c->user + QStringLiteral("  ")
                               + c->branch + QStringLiteral("  ") + format.dateText(c->subdate.date()));
    const ComplaintPeople& p = c->people;
    const QString member[] = {p.member, p.mname, p.mid, p.maddress, p.mtelhome, p.mtelwork, p.mtelcell};
    const QString complainant[] = {p.cname, p.cid, p.caddress, p.ctellhome, p.ctellwork, p.ctellcell, p.relate,
                                   p.bodynr};
    for (int i = 0; i < 7; ++i)
        DetailsMember[i].setText(member[i]);
    for (int i = 0; i < 8; ++i)
        DetailsComplainant[i].setText(complainant[i]);
    DetailsCategory.setText(p.comcat);
    Letter1Due.setCaption(format.dateText(c->letter1));
    Letter2Due.setCaption(format.dateText(c->letter2));
    // The first character stands for letter 1 and the second for letter 2: "10" ticks only the
    // first. A shorter string gives an empty piece, which leaves its box unticked.
    Letter1.setChecked(c->postsend.left(1) == QLatin1String("1"));
    Letter2.setChecked(c->postsend.mid(1, 1) == QLatin1String("1"));
    DetailsResolved.setChecked(c->resolved == QLatin1String("Y"));
    DetailsText.setLines(c->details);
    NotesText.setLines(c->notes);
    const auto [by1, sent1] = sentBy(c->letter1by, c->letter1send, format);
    Letter1By.setCaption(by1);
    Letter1Sent.setCaption(sent1);
    const auto [by2, sent2] = sentBy(c->letter2by, c->letter2send, format);
    Letter2By.setCaption(by2);
    Letter2Sent.setCaption(sent2);
    if (const std::optional<RelatedComplaint> r = FindRelatedComplaint(m_form.db(), c->tranid, p.cid, p.member))
        Related.setCaption(QStringLiteral("See complaint Ref : ") + QString::number(r->tranid)
                           + QStringLiteral(" Date : ") + format.dateText(r->subdate.date()));
}

ComplaintPeople ComplaintScreen::detailsPeople() const
{
    return peopleOnForm(DetailsMember, DetailsComplainant, DetailsCategory);
}

// Saves the people, the letter ticks, the resolved mark and the complaint text. The notes are not
// part of it; they have their own save in Button93Click.
void ComplaintScreen::Button89Click()
{
    m_form.login.Nowlogged = 0;
    if (!editsComplaints() || m_shown == 0)
        return;
    DetailsSave save;
    save.people = detailsPeople();
    save.letter1 = Letter1.checked();
    save.letter2 = Letter2.checked();
    save.resolved = DetailsResolved.checked();
    save.details = DetailsText.lines();
    save.loadedPostsend = m_loadedPostsend;
    save.user = m_form.login.UserName;
    SaveComplaintDetails(m_form.db(), m_shown, save);
    Panel55.hide();
}

void ComplaintScreen::Button91Click()
{
    m_form.login.Nowlogged = 0;
    // Nothing is written, and the next row picked fills the fields again from the database, so
    // edits left here are dropped.
    Panel55.hide();
}

void ComplaintScreen::Button92Click()
{
    m_form.login.Nowlogged = 0;
    if (!editsComplaints())
        return;
    // Shows the text loaded by sg28SelectCell without reading it again.
    Panel56.show();
    Panel56.bringToFront();
}

void ComplaintScreen::Button93Click()
{
    m_form.login.Nowlogged = 0;
    if (!editsComplaints() || m_shown == 0)
        return;
    SaveComplaintNotes(m_form.db(), m_shown, NotesText.lines());
    Panel56.hide();
}

void ComplaintScreen::Button94Click()
{
    m_form.login.Nowlogged = 0;
    // Only hides the box: text not saved stays in the memo, comes back when the notes are reopened
    // and is printed by Button95Click, until another complaint is picked.
    Panel56.hide();
}

void ComplaintScreen::Button95Click()
{
    m_form.login.Nowlogged = 0;
    if (!editsComplaints())
        return;
    DetailsPrintValues v;
    v.companyLongName = m_companyLongName.caption();
    // User, branch and date of receipt are read again because the form shows them only joined in
    // one caption. If the complaint is no longer found, those three stay empty and the rest still
    // prints.
    if (const std::optional<StoredComplaint> c = ReadComplaint(m_form.db(), m_shown)) {
        v.user = c->user;
        v.branch = c->branch;
        v.received = m_form.login.aformat.dateText(c->subdate.date());
    }
    // Taken from the form and not from the database, so edits that have not been saved are on the
    // printed page as well.
    v.people = detailsPeople();
    v.letter1Due = Letter1Due.caption();
    v.letter1By = Letter1By.caption();
    v.letter1Sent = Letter1Sent.caption();
    v.letter2Due = Letter2Due.caption();
    v.letter2By = Letter2By.caption();
    v.letter2Sent = Letter2Sent.caption();
    v.details = DetailsText.lines();
    v.notes = NotesText.lines();
    v.resolved = DetailsResolved.checked();
    print::Printers& printers = *m_form.printers;
    // A page of this length is a report: it goes to the page printer, whatever printed last.
    if (!printers.SetPrinter2())
        throw print::PrintError(QStringLiteral("There is no printer \"Report\" to print the complaint on."));
    printers.PrinterSetTo = QString::fromLatin1(print::ReportPrinter);
    const int spacing = m_form.login.recSpacing();
    print::PrintPage(printers, QStringLiteral("Complaint Details ") + QString::number(m_shown),
                     print::PageFormat{}, [&](print::Canvas& c) { DrawDetailsPrint(c, v, spacing); });
}

void ComplaintScreen::Button96Click()
{
    m_form.login.Nowlogged = 0;
    if (!editsComplaints())
        return;
    Panel57.show();
    Panel57.bringToFront();
    // An upload form left open from an earlier visit is closed, so the list always opens on its
    // own.
    Panel58.hide();
    fillDocuments();
}

void ComplaintScreen::fillDocuments()
{
    const std::array<QString, DocumentSlots> docs = ReadDocumentDescriptions(m_form.db(), m_shown);
    // The array counts from 0 and the grid from 1, so slot 1 is docs[0]. An empty description
    // marks a free slot, both for opening and for uploading.
    for (int r = 1; r <= DocumentSlots; ++r)
        sg13.setCell(1, r, docs[std::size_t(r - 1)]);
}

void ComplaintScreen::Button97Click()
{
    m_form.login.Nowlogged = 0;
    Panel57.hide();
}

void ComplaintScreen::Button98Click()
{
    m_form.login.Nowlogged = 0;
    if (!editsComplaints())
        return;
    ImageDescription.setText(QString());
    ImageFile.setText(QString());
    Panel58.show();
    Panel58.bringToFront();
}

void ComplaintScreen::sg13SelectCell(int row)
{
    m_form.login.Nowlogged = 0;
    // Header and empty slots are ignored, so selecting them opens nothing.
    if (!editsComplaints() || row < 1 || row > DocumentSlots || sg13.cell(1, row).isEmpty())
        return;
    const std::optional<QByteArray> bytes = ReadComplaintDocument(m_form.db(), m_shown, row);
    if (!bytes)
        return;
    const platform::Paths& paths = m_form.paths();
    // The document lives in the database, so it is first written to a working file, named from the
    // current time, and that file is opened.
    const QString working =
        memberdocs::RecordingWorkingFileName(m_form.desktop().clock().now(), QStringLiteral("pdf"));
    memberdocs::WriteWorkingFile(paths, working, *bytes);
    memberdocs::OpenWorkingFile(m_form.desktop(), paths, working, QStringLiteral("pdf"));
}

void ComplaintScreen::Button99Click()
{
    m_form.login.Nowlogged = 0;
    memberdocs::ChooseUploadFile(m_form.desktop(), m_form.paths(), ImageFile);
}

void ComplaintScreen::Button100Click()
{
    m_form.login.Nowlogged = 0;
    if (!editsComplaints() || m_shown == 0)
        return;
    // Takes the lowest free slot: with 1 and 2 filled, slot becomes 3 and the loop stops. A slot
    // still 0 afterwards means that all are filled.
    int slot = 0;
    for (int r = 1; r <= DocumentSlots && slot == 0; ++r)
        if (sg13.cell(1, r).isEmpty())
            slot = r;
    const QString file = ImageFile.text();
    const QString type = file.right(3);
    const QString description = ImageDescription.text();
    // Three things refuse the upload: no free slot, a name not ending in PDF in either case, or a
    // description of three characters or fewer. For "scan.jpg" the description is replaced by
    // "jpg" and the form stays open.
    if (slot == 0 || type.toUpper() != QLatin1String("PDF") || description.size() <= 3) {
        ImageDescription.setText(type);
        return;
    }
    // Read whole first: a file that cannot be read stores nothing.
    const QByteArray bytes = memberdocs::ReadDocumentFile(m_form.paths(), file);
    const std::optional<int> stored = StoreComplaintDocument(m_form.db(), m_shown, slot, bytes, description);
    // The grid shows the slots as stored, those filled at another desk meanwhile too.
    fillDocuments();
    // When the slot could not be stored, the form stays open, and the next press chooses its slot
    // from the grid just refreshed above.
    if (!stored) {
        ImageDescription.setText(type);
        return;
    }
    Panel58.hide();
}

void ComplaintScreen::Button101Click()
{
    m_form.login.Nowlogged = 0;
    Panel58.hide();
}

} // namespace office
