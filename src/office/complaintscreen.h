#pragma once

#include "ui/controls.h"

namespace shell {
class TForm1;
}

namespace office {

/**
 * The complaints register `complaint` (the open complaints in `sg28`, the
 * "Complaint Details" box `Panel55` over it) and the new-complaint form
 * `complainnew` ("New Complaint": the member's details in `GroupBox18`,
 * the complainant's in `GroupBox19`). Tasks > "Complaints" opens the
 * register with right 62 "Edit Complaint", the empty form without it.
 */
class ComplaintScreen
{
private:
    shell::TForm1& m_form;

public:
    explicit ComplaintScreen(shell::TForm1& form);

    // The register.
    ui::Panel complaint;
    ui::Label Heading{complaint, QString()};                ///< "Complaints"
    ui::RadioButton RadioButton11{complaint, "RadioButton11"}; ///< "Resolved"
    ui::RadioButton RadioButton12{complaint, "RadioButton12"}; ///< "Not Resolved"
    ui::Label CategoryCaption{complaint, QString()};        ///< "Category :"
    ui::ComboBox ComboBox169{complaint, "ComboBox169"};
    ui::StringGrid sg28{complaint, "sg28"};
    ui::Button CloseComplaints{complaint, "CloseComplaints"}; ///< "Close"
    ui::Panel Panel55{complaint, "Panel55"};                ///< "Complaint Details"
    ui::Label DetailsTitle{Panel55, QString()};             ///< "Complaint Details"
    ui::Panel Panel57{Panel55, "Panel57"};

    // The new-complaint form.
    ui::Panel complainnew;
    ui::Label NewHeading{complainnew, QString()};           ///< "New Complaint"
    ui::CheckBox CheckBox71{complainnew, "CheckBox71"};     ///< "I have received a written complaint"
    ui::CheckBox CheckBox72{complainnew, "CheckBox72"};     ///< "This is a member"
    ui::Label Label1325{complainnew, "Label1325"};          ///< "Member Nr Wrong !"
    ui::BitBtn BitBtn18{complainnew, "BitBtn18"};           ///< "Copy"
    ui::GroupBox GroupBox18{complainnew, "GroupBox18"};     ///< "Member Details"
    ui::GroupBox GroupBox19{complainnew, "GroupBox19"};     ///< "Complainant Details"
    /** The member's fields Edit263 to Edit269 and their captions. */
    ui::Label MemberCaptions[7]{{GroupBox18, ""}, {GroupBox18, ""}, {GroupBox18, ""}, {GroupBox18, ""},
                                {GroupBox18, ""}, {GroupBox18, ""}, {GroupBox18, ""}};
    ui::Edit MemberFields[7]{{GroupBox18, "Edit263"}, {GroupBox18, "Edit264"}, {GroupBox18, "Edit265"},
                             {GroupBox18, "Edit266"}, {GroupBox18, "Edit267"}, {GroupBox18, "Edit268"},
                             {GroupBox18, "Edit269"}};
    /** The complainant's fields Edit270 to Edit276 and Edit346 ("Body Nr :") and their captions. */
    ui::Label ComplainantCaptions[8]{{GroupBox19, ""}, {GroupBox19, ""}, {GroupBox19, ""}, {GroupBox19, ""},
                                     {GroupBox19, ""}, {GroupBox19, ""}, {GroupBox19, ""}, {GroupBox19, ""}};
    ui::Edit ComplainantFields[8]{{GroupBox19, "Edit270"}, {GroupBox19, "Edit271"}, {GroupBox19, "Edit272"},
                                  {GroupBox19, "Edit273"}, {GroupBox19, "Edit274"}, {GroupBox19, "Edit275"},
                                  {GroupBox19, "Edit276"}, {GroupBox19, "Edit346"}};
    ui::Label CategoryNewCaption{complainnew, QString()};   ///< "Complaint Category"
    ui::ComboBox ComboBox170{complainnew, "ComboBox170"};
    ui::Button CloseNewComplaint{complainnew, "CloseNewComplaint"}; ///< "Close"

    /** The complainant's "Relation :" field (Edit276) and its caption. */
    ui::Edit& relation() { return ComplainantFields[6]; }
    ui::Label& relationCaption() { return ComplainantCaptions[6]; }

    static const QStringList Headings;
    /** The register's starting size: the header and nine rows. */
    static constexpr int RegisterRows = 10;

    /** Tasks > "Complaints". */
    void Complaints1Click();

private:
    void openRegister();
    void openNewComplaint();
};

} // namespace office
