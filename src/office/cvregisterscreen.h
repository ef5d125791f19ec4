#pragma once

#include "shell/toplevelpanels.h"
#include "ui/controls.h"

#include <QDateTime>

#include <optional>

namespace data {
class Connection;
}

namespace shell {
class TForm1;
}

namespace office {

/** A CV as its registration stores it. */
struct NewCv
{
    QString name, idNumber, position;
    QDateTime interviewDay;
    QString user, branch;
    /** The received date and time; none: the server's time. */
    std::optional<QDateTime> received;
};

/**
 * Registers the CV unless its ID number is in the register already (then
 * false): one conditional insert, so two desks registering one number at
 * once store it once.
 */
bool RegisterCv(data::Connection& db, const NewCv& cv);

/** Whether an ID number has the register's shape: 13 characters, none a blank. */
bool IsCvIdNumber(const QString& id);

/** A stage of head office's: its "Done" box, result list, date, recorder and the columns it writes. */
struct CvStage
{
    CvStage(ui::Control& parent, const char* doneBox, const char* list, const char* userColumn,
            const char* resultColumn, const char* dateColumn);
    ui::Label caption;
    ui::ComboBox result;
    ui::DateTimePicker date;
    ui::CheckBox done;
    ui::Label recorder;
    const char *userColumn, *resultColumn, *dateColumn;
};

/**
 * The CV register `cvreg` (Tasks > "CV Register", right 116 "Register cv"):
 * a branch's operators see in `sg71` the CVs received at their branch that
 * wait for the branch interview's result; "Head Office" sees in `sg72` the
 * whole register, the declined applicants only with "Include declined".
 */
class CvRegisterScreen
{
private:
    shell::TForm1& m_form;

public:
    explicit CvRegisterScreen(shell::TForm1& form);

    shell::ScreenPanel cvreg;
    ui::Label Heading{cvreg, QString()};              ///< "CV Register"
    ui::Label PositionCaption{cvreg, QString()};      ///< "Position"
    ui::ComboBox ComboBox221{cvreg, "ComboBox221"};
    ui::Label StatusCaption{cvreg, QString()};        ///< "Status"
    ui::ComboBox ComboBox222{cvreg, "ComboBox222"};
    ui::CheckBox CheckBox593{cvreg, "CheckBox593"};   ///< "Include declined"
    ui::StringGrid sg71{cvreg, "sg71"};
    ui::StringGrid sg72{cvreg, "sg72"};
    ui::Button Button109{cvreg, "Button109"};         ///< "New"
    ui::Button Button622{cvreg, "Button622"};         ///< "Search"
    ui::Button CloseCvRegister{cvreg, "Button64"};    ///< "Close"

    // "CV Search"
    ui::Panel Panel179{cvreg, "Panel179"};
    ui::Label SearchHeading{Panel179, QString()};
    ui::Label SearchCaption{Panel179, QString()};     ///< "ID Search"
    ui::Edit SearchId{Panel179, "CvSearchId"};
    ui::Edit SearchLine1{Panel179, "CvSearchLine1"}, SearchLine2{Panel179, "CvSearchLine2"}, SearchLine3{Panel179, "CvSearchLine3"};
    ui::Button Button624{Panel179, "Button624"};      ///< "Search"
    ui::Button Button623{Panel179, "Button623"};      ///< "Close"

    // "New CV Received"
    ui::Panel Panel6{cvreg, "Panel6"};
    ui::Label NewHeading{Panel6, QString()};
    ui::Label NameCaption{Panel6, QString()}, IdCaption{Panel6, QString()}, DateCaption{Panel6, QString()},
        NewPositionCaption{Panel6, QString()}, InterviewCaption{Panel6, QString()}, ResultCaption{Panel6, QString()};
    ui::Edit Edit295{Panel6, "Edit295"};              ///< name
    ui::Edit Edit296{Panel6, "CvIdNumber"};              ///< ID number
    ui::DateTimePicker ReceivedDate{Panel6, "CvReceived"};
    ui::ComboBox ComboBox220{Panel6, "ComboBox220"};
    ui::DateTimePicker InterviewDate{Panel6, "CvBranchInterview"};
    ui::ComboBox ComboBox219{Panel6, "ComboBox219"};
    ui::Label Message{Panel6, "CvMessage"};
    ui::Button Button299{Panel6, "Button299"};        ///< "OK"
    ui::Button Button304{Panel6, "Button304"};        ///< "Cancel"

    // "Edit CV Details"
    ui::Panel Panel32{cvreg, "Panel32"};
    ui::Label DetailsHeading{Panel32, QString()};
    ui::Label DetailNameCaption{Panel32, QString()}, DetailIdCaption{Panel32, QString()},
        DetailPositionCaption{Panel32, QString()};
    ui::Edit Edit691{Panel32, "Edit691"};
    ui::Edit Edit692{Panel32, "Edit692"};
    ui::ComboBox ComboBox223{Panel32, "ComboBox223"};
    ui::Label ReceivedByCaption{Panel32, QString()}, BranchInterviewCaption{Panel32, QString()};
    ui::Label ReceivedBy{Panel32, "CvReceivedBy"};       ///< who received the CV, and when
    ui::Label BranchInterview{Panel32, "CvBranchInterviewShown"};  ///< the branch interview: scheduled, or held
    CvStage Telephone{Panel32, "CheckBox512", "ComboBox224", "telintuser", "telintres", "telintdate"};
    CvStage Driving{Panel32, "CheckBox513", "ComboBox225", "drivuser", "drivres", "drivdate"};
    CvStage Interview{Panel32, "CheckBox514", "ComboBox226", "intuser", "intres", "intdate"};
    ui::Label NotesCaption{Panel32, QString()};
    ui::Memo Notes{Panel32, "CvNotes"};
    ui::Button Button311{Panel32, "Button311"};       ///< "Save"
    ui::Button Button306{Panel32, "Button306"};       ///< "Close"
    ui::Button Button313{Panel32, "Button313"};       ///< "Upload"
    ui::Button Button334{Panel32, "Button334"};       ///< "View"

    // "Upload CV Image"
    ui::Panel Panel53{cvreg, "Panel53"};
    ui::Label UploadHeading{Panel53, QString()};
    ui::Label UploadCaption{Panel53, QString()};      ///< "File to upload"
    ui::Edit UploadFile{Panel53, "CvUploadFile"};
    ui::Button Button376{Panel53, "Button376"};       ///< "?"
    ui::Button Button387{Panel53, "Button387"};       ///< "Upload"
    ui::Button Button425{Panel53, "Button425"};       ///< "Cancel"

    static const QStringList BranchHeadings;
    static const QStringList HeadOfficeHeadings;
    static const QStringList Positions;
    static const QStringList Statuses;

    /** A save onto a CV another workstation changed since the details were loaded: nothing was written. */
    static inline const QString ChangedElsewhere =
        QStringLiteral("This CV was changed on another workstation since it was opened. Nothing was saved: "
                       "the details now show it as it stands.");

    /** The CV chosen from a list; none for a new one. */
    std::optional<qint64> chosen() const { return m_chosen; }

    /** Tasks > "CV Register"; also what rebuilds the register after a CV is saved. */
    void CVRegister1Click();
    void Button109Click();
    void Button299Click();
    void Button304Click();
    void Edit295Exit();
    void sg71SelectCell(int col, int row, bool& canSelect);
    void sg72SelectCell(int col, int row, bool& canSelect);
    /** The register list refilled in `tranid` order. */
    void ComboBox221Change();
    /** The register list refilled by the chosen "Status", in the server's order. */
    void ComboBox222Change();
    void CheckBox512Click();
    void CheckBox513Click();
    void CheckBox514Click();
    void Button311Click();
    void Button313Click();
    void Button387Click();
    void Button334Click();
    void Button622Click();
    void Button624Click();
    void Button306Click();
    void Button64Click();
    void Button376Click();
    void Button425Click();
    void Button623Click();

private:
    void fillBranchList();
    void fillHeadOfficeList();
    void fillRegister(bool ordered);
    void recordStage(CvStage& stage);
    /** The details of the CV loaded into `Panel32`; false when there is no such CV. */
    bool loadDetails(qint64 id);
    /** A save refused because the CV changed since it was loaded: the message, and the details loaded again. */
    void changedElsewhere();
    /** The columns the details show, whose change since loading refuses their Save. */
    static const QStringList& detailColumns();
    void showStage(CvStage& stage, const QString& user, const QString& result, const QDateTime& date);
    bool headOffice() const;

    std::optional<qint64> m_chosen;
    /** The CV the details show, and its fingerprint as they loaded it (or as this desk last wrote it). */
    std::optional<qint64> m_details;
    QString m_detailsAsLoaded;
    QString m_loadedResult;
    bool m_loading = false;
};

} // namespace office
