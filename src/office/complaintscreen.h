#pragma once

#include "office/complaints.h"
#include "shell/toplevelpanels.h"
#include "ui/controls.h"

#include <optional>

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
    const ui::Label& m_companyLongName;

public:
    /** `companyLongName`: the member screen's company label `Label46`, the heading of a printed complaint. */
    ComplaintScreen(shell::TForm1& form, const ui::Label& companyLongName);

    // The register.
    shell::ScreenPanel complaint;
    ui::Label Heading{complaint, QString()};                ///< "Complaints"
    ui::RadioButton RadioButton11{complaint, "RadioButton11"}; ///< "Resolved"
    ui::RadioButton RadioButton12{complaint, "RadioButton12"}; ///< "Not Resolved"
    ui::Label CategoryCaption{complaint, QString()};        ///< "Category :"
    ui::ComboBox ComboBox169{complaint, "ComboBox169"};
    ui::StringGrid sg28{complaint, "sg28"};
    ui::Button Button86{complaint, "Button86"};             ///< "New"
    ui::Button Button85{complaint, "Button85"};             ///< "Close"

    // The details form over the register.
    ui::Panel Panel55{complaint, "Panel55"};                ///< "Complaint Details"
    ui::Label DetailsTitle{Panel55, QString()};             ///< "Complaint Details"
    ui::Label DetailsRef{Panel55, "DetailsRef"};            ///< "Ref : " and the reference number
    ui::Label DetailsReceived{Panel55, "DetailsReceived"};  ///< "Complaint Received by : " who, where, when
    ui::GroupBox DetailsMemberBox{Panel55, "DetailsMemberBox"};           ///< "Member Details"
    ui::GroupBox DetailsComplainantBox{Panel55, "DetailsComplainantBox"}; ///< "Complainant Details"
    ui::Label DetailsMemberCaptions[7]{{DetailsMemberBox, ""}, {DetailsMemberBox, ""}, {DetailsMemberBox, ""},
                                       {DetailsMemberBox, ""}, {DetailsMemberBox, ""}, {DetailsMemberBox, ""},
                                       {DetailsMemberBox, ""}};
    ui::Edit DetailsMember[7]{{DetailsMemberBox, "DetMemberNr"},  {DetailsMemberBox, "DetMemberName"},
                              {DetailsMemberBox, "DetMemberId"},  {DetailsMemberBox, "DetMemberAddress"},
                              {DetailsMemberBox, "DetMemberHome"}, {DetailsMemberBox, "DetMemberWork"},
                              {DetailsMemberBox, "DetMemberCell"}};
    ui::Label DetailsComplainantCaptions[8]{{DetailsComplainantBox, ""}, {DetailsComplainantBox, ""},
                                            {DetailsComplainantBox, ""}, {DetailsComplainantBox, ""},
                                            {DetailsComplainantBox, ""}, {DetailsComplainantBox, ""},
                                            {DetailsComplainantBox, ""}, {DetailsComplainantBox, ""}};
    ui::Edit DetailsComplainant[8]{{DetailsComplainantBox, "DetName"},    {DetailsComplainantBox, "DetId"},
                                   {DetailsComplainantBox, "DetAddress"}, {DetailsComplainantBox, "DetHome"},
                                   {DetailsComplainantBox, "DetWork"},    {DetailsComplainantBox, "DetCell"},
                                   {DetailsComplainantBox, "DetRelation"}, {DetailsComplainantBox, "DetBodyNr"}};
    ui::Label DetailsCategoryCaption{Panel55, QString()};   ///< "Complaint Category"
    ui::ComboBox DetailsCategory{Panel55, "DetCategory"};
    ui::CheckBox DetailsResolved{Panel55, "DetResolved"};   ///< "Resolved"
    ui::CheckBox Letter1{Panel55, "Letter1"};               ///< "Letter 1"
    ui::Label Letter1Due{Panel55, "Letter1Due"};
    ui::Label Letter1ByCaption{Panel55, QString()};         ///< "Sent by :"
    ui::Label Letter1By{Panel55, "Letter1By"};
    ui::Label Letter1Sent{Panel55, "Letter1Sent"};
    ui::CheckBox Letter2{Panel55, "Letter2"};               ///< "Letter 2"
    ui::Label Letter2Due{Panel55, "Letter2Due"};
    ui::Label Letter2ByCaption{Panel55, QString()};         ///< "Sent by :"
    ui::Label Letter2By{Panel55, "Letter2By"};
    ui::Label Letter2Sent{Panel55, "Letter2Sent"};
    ui::Label Related{Panel55, "Related"};                  ///< "See complaint Ref : ..." or empty
    ui::Label DetailsTextCaption{Panel55, QString()};       ///< "Complaint Details :"
    ui::Memo DetailsText{Panel55, "DetailsText"};
    ui::Button Button89{Panel55, "Button89"};               ///< "Save"
    ui::Button Button91{Panel55, "Button91"};               ///< "Cancel"
    ui::Button Button92{Panel55, "Button92"};               ///< "Notes"
    ui::Button Button95{Panel55, "Button95"};               ///< "Print"
    ui::Button Button96{Panel55, "Button96"};               ///< "Images"

    // The notes form.
    ui::Panel Panel56{Panel55, "Panel56"};                  ///< "Complaint Notes"
    ui::Label NotesTitle{Panel56, QString()};
    ui::Memo NotesText{Panel56, "NotesText"};
    ui::Button Button93{Panel56, "Button93"};               ///< "Save"
    ui::Button Button94{Panel56, "Button94"};               ///< "Close"

    // The documents form and its upload form.
    ui::Panel Panel57{Panel55, "Panel57"};                  ///< "Complaint Images"
    ui::Label ImagesTitle{Panel57, QString()};
    ui::StringGrid sg13{Panel57, "sg13"};
    ui::Button Button98{Panel57, "Button98"};               ///< "Upload"
    ui::Button Button97{Panel57, "Button97"};               ///< "Close"
    ui::Panel Panel58{Panel57, "Panel58"};                  ///< "Upload Image"
    ui::Label UploadTitle{Panel58, QString()};
    ui::Label ImageDescriptionCaption{Panel58, QString()}; ///< "Description"
    ui::Edit ImageDescription{Panel58, "ImageDescription"};
    ui::Label ImageFileCaption{Panel58, QString()};        ///< "Filename"
    ui::Edit ImageFile{Panel58, "ImageFile"};
    ui::Button Button99{Panel58, "Button99"};               ///< "?"
    ui::Button Button100{Panel58, "Button100"};             ///< "Upload"
    ui::Button Button101{Panel58, "Button101"};             ///< "Cancel"

    // The new-complaint form.
    shell::ScreenPanel complainnew;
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
    ui::Button Button87{complainnew, "Button87"};           ///< "OK"
    ui::Button Button88{complainnew, "Button88"};           ///< "Cancel"

    /** The complainant's "Relation :" field (Edit276) and its caption. */
    ui::Edit& relation() { return ComplainantFields[6]; }
    ui::Label& relationCaption() { return ComplainantCaptions[6]; }

    static const QStringList Headings;
    /** The register's starting size: the header and nine rows. */
    static constexpr int RegisterRows = 10;

    /** The complaint categories of both forms' lists. */
    static const QStringList Categories;

    /** Tasks > "Complaints". */
    void Complaints1Click();

    // The register.
    void RadioButton11Click();
    void RadioButton12Click();
    void Button86Click();
    void Button85Click();

    // The new-complaint form.
    void CheckBox72Click();
    void Edit263Exit();
    void BitBtn18Click();
    void Button87Click();
    void Button88Click();

    // The details form.
    void sg28SelectCell(int row);
    void Button89Click();
    void Button91Click();
    void Button92Click();
    void Button95Click();
    void Button96Click();
    void Button93Click();
    void Button94Click();
    void Button98Click();
    void Button97Click();
    void sg13SelectCell(int row);
    void Button99Click();
    void Button100Click();
    void Button101Click();

    /** The complaint the details form shows (0: none) and its `postsend` as loaded. */
    qint64 shownComplaint() const { return m_shown; }

private:
    void openRegister();
    void openNewComplaint();
    void layOutDetails();
    void fillDocuments();
    void fillList(const QString& resolved);
    bool editsComplaints() const;
    bool takesComplaints() const;
    ComplaintPeople newFormPeople() const;
    ComplaintPeople detailsPeople() const;
    void printAcknowledgements(const NewComplaint& taken, qint64 reference);

    qint64 m_shown = 0;
    QString m_loadedPostsend;
};

} // namespace office
