#include "office/complaintscreen.h"

#include "app/rights.h"
#include "data/data.h"
#include "shell/navigation.h"
#include "shell/tform1.h"
#include "shell/toplevelpanels.h"
#include "ui/desktop.h"
#include "ui/layout.h"
#include "ui/screenparts.h"

namespace office {

namespace {

/** Right 62 "Edit Complaint": the register; without it the new-complaint form. */
constexpr int EditComplaintRight = 62;

const char* const MemberFieldCaptions[7] = {"Member Nr :",   "Client Name :", "Client ID Nr :", "Postal Address :",
                                            "Tel Nr Home :", "Tel Nr Work :", "Cell Nr :"};
const char* const ComplainantFieldCaptions[8] = {"Name :",        "ID Nr :",       "Postal Address :", "Tel Nr Home :",
                                                 "Tel Nr Work :", "Cell Nr :",     "Relation :",       "Body Nr :"};

/** The caption and edit pairs of a details box, one a row under its title. */
void placeDetails(ui::GroupBox& box, ui::Label* captions, ui::Edit* edits, const char* const* texts, int count)
{
    using namespace ui::layout;
    constexpr int Pitch = 26, CaptionWidth = 110, EditWidth = 200;
    for (int i = 0; i < count; ++i) {
        captions[i].setCaption(QString::fromLatin1(texts[i]));
        captions[i].setBounds(Margin, 24 + i * Pitch + 2, CaptionWidth, RowHeight);
        edits[i].setBounds(Margin + CaptionWidth + 4, 24 + i * Pitch, EditWidth, RowHeight);
    }
    box.setBounds(box.left(), box.top(), 2 * Margin + CaptionWidth + 4 + EditWidth, 24 + count * Pitch + Margin);
}

} // namespace

const QStringList ComplaintScreen::Headings = {QStringLiteral("ID"), QStringLiteral("Date"), QStringLiteral("Branch"),
                                               QStringLiteral("Complainant"), QStringLiteral("Member")};

ComplaintScreen::ComplaintScreen(shell::TForm1& form)
    : m_form(form)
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
    Panel55.setCaptionApart(QStringLiteral("Complaint Details"));
    DetailsTitle.setCaption(Panel55.caption());
    DetailsTitle.setBold(true);
    DetailsTitle.setBounds(Margin, Margin, 300, RowHeight);
    Panel55.setBounds(60, 60, 660, 360);
    Panel57.setBounds(Margin, 40, 644, 312);
    Panel55.hide();
    closeAtFoot(CloseComplaints, ScreenWidth, ScreenHeight);
    CloseComplaints.onClick = [this] { m_form.navigation->closeScreen(complaint); };

    complainnew.setCaptionApart(QStringLiteral("New Complaint"));
    heading(NewHeading, complainnew.caption(), ScreenWidth);
    CheckBox71.setCaption(QStringLiteral("I have received a written complaint"));
    CheckBox72.setCaption(QStringLiteral("This is a member"));
    buttonRow({&CheckBox71, &CheckBox72}, 16, 44, 150);
    Label1325.setCaption(QStringLiteral("Member Nr Wrong !"));
    Label1325.setFontColour(ui::colour::Red);
    Label1325.setBounds(16, 72, 160, RowHeight);
    BitBtn18.setCaption(QStringLiteral("Copy"));
    BitBtn18.setBounds(354, 200, 60, ButtonHeight);
    GroupBox18.setCaption(QStringLiteral("Member Details"));
    GroupBox18.setBounds(16, 98, 0, 0);
    placeDetails(GroupBox18, MemberCaptions, MemberFields, MemberFieldCaptions, 7);
    GroupBox19.setCaption(QStringLiteral("Complainant Details"));
    GroupBox19.setBounds(424, 98, 0, 0);
    placeDetails(GroupBox19, ComplainantCaptions, ComplainantFields, ComplainantFieldCaptions, 8);
    CategoryNewCaption.setCaption(QStringLiteral("Complaint Category"));
    fields({{&CategoryNewCaption, &ComboBox170}}, 16, GroupBox19.top() + GroupBox19.height() + 12, 130, 260);
    closeAtFoot(CloseNewComplaint, ScreenWidth, ScreenHeight);
    CloseNewComplaint.onClick = [this] { m_form.navigation->closeScreen(complainnew); };
}

void ComplaintScreen::Complaints1Click()
{
    m_form.login.Nowlogged = 0;
    if (app::SecurePosition(m_form.login.SecureString, EditComplaintRight))
        openRegister();
    else
        openNewComplaint();
}

void ComplaintScreen::openRegister()
{
    complaint.show();
    Panel55.hide();
    complaint.bringToFront();
    RadioButton11.setChecked(false);
    RadioButton12.setChecked(false);
    sg28.setRowCount(RegisterRows);
    for (int row = 1; row < RegisterRows; ++row)
        for (int col = 0; col < int(Headings.size()); ++col)
            sg28.setCell(col, row, QString());
    sg28.setRowCells(0, Headings);

    const app::FormatSettings& format = m_form.login.aformat;
    data::Query q(m_form.db(), QStringLiteral("SELECT tranid, subdate, branch, cname, member FROM complain "
                                              "WHERE resolved = 'N'"));
    q.open();
    int row = 1;
    for (data::Query& r : q.rows()) {
        if (row >= sg28.rowCount())
            sg28.setRowCount(row + 1);
        sg28.setRowCells(row, {r.field("tranid").asString(), format.dateText(r.field("subdate").asDate()),
                               r.field("branch").asString(), r.field("cname").asString(),
                               r.field("member").asString()});
        ++row;
    }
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
    CheckBox71.setChecked(false);
    CheckBox72.setChecked(false);
    // Not a member: the complainant's box alone, at the left.
    GroupBox19.show();
    GroupBox19.setLeft(16);
    GroupBox18.hide();
    ComboBox170.setText(QString());
    ComboBox169.setText(QString());
    relation().hide();
    relationCaption().hide();
    m_form.desktop().processMessages();
}

} // namespace office
