#pragma once

#include "ui/controls.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace members {
class MemberScreen;
}
namespace shell {
class TForm1;
}

namespace amendments {

class BranchNewScreen;

/** The plan the new-member form is given for a plan name a branch stored ("Luxury" is "BB Plan B Luxury"). */
QString QueuedPlanName(const QString& stored);

/** The line a rejection adds to its note: the operator, the date as dd/mm/yyyy and the time as hh:mm:ss. */
QString RejectionSignature(const QString& operatorName, const QDateTime& now);

/**
 * The head-office queue of the branches' applications: the panel
 * `AccNewMem` ("Completed Applications") inside the branch screen, reached
 * from Import > "New Members". A waiting application opens into the member
 * screen's new-member form, whose save completes it; the override panel
 * `StatOverRide` sets any application's status by hand, a rejection with
 * its note.
 *
 * Each entry of the override's list keeps the key of its own application,
 * so an application listed without a surname shifts no entry onto another
 * applicant. Opening an application and changing a status are refused
 * outside "Head Office" by the handlers themselves, not only by the opening
 * of the queue.
 *
 * Made by the branch screen's opener, after the menu and the member screen.
 */
class ApplicationQueue
{
public:
    /** screen: the branch screen whose panel `AccNewMem` holds the queue; members: the screen a waiting application opens on. */
    ApplicationQueue(shell::TForm1& form, BranchNewScreen& screen, members::MemberScreen& members);
    ~ApplicationQueue();

private:
    shell::TForm1& m_form;
    BranchNewScreen& m_screen;
    members::MemberScreen& m_members;

public:
    ui::Label Heading;
    ui::StringGrid NewMemGrid;
    ui::Label FilterCaption;
    /** The status listed: "Completed", "Waiting", "Busy", "Rejected". */
    ui::ComboBox ComboBox334;
    ui::Button RefreshNewMem; ///< "Refresh"
    ui::Button OverRide;      ///< "OverRide"
    ui::Button NewAppClose;   ///< "&Close"

    /** "Status Override". */
    ui::Panel StatOverRide;
    ui::Label OverrideHeading{StatOverRide, {}};
    ui::Label EntryCaption{StatOverRide, {}}; ///< "Select Entry"
    /** The listed applications, each as surname, a blank and names. */
    ui::ComboBox ComboBox5{StatOverRide, QStringLiteral("ComboBox5")};
    ui::Label StatusCaption{StatOverRide, {}}; ///< "New Status"
    ui::ComboBox ComboBox12{StatOverRide, QStringLiteral("ComboBox12")};
    ui::Label NoteCaption{StatOverRide, {}}; ///< "Note"
    ui::Memo Memo36{StatOverRide, QStringLiteral("Memo36")};
    ui::Button SaveOverride{StatOverRide, QStringLiteral("SaveOverride")};   ///< "Save"
    ui::Button CloseOverride{StatOverRide, QStringLiteral("CloseOverride")}; ///< "Close"

    /** Import > "New Members": the queue of open applications, at head office. */
    void NewMembers1Click();
    /** A status chosen in the filter: the applications of that status ("Completed" of the last four months). */
    void ComboBox334Change();
    /** "Refresh": every application neither completed nor rejected, the plan by its code's name. */
    void RefreshNewMemClick();
    /** A row clicked: a waiting application opens in the new-member form, a rejected one shows its note. */
    void NewMemGridSelectCell(int row);
    /** "OverRide": the listed applications to choose from. */
    void OverRideClick();
    /** "Save" of the override: the chosen application's new status (a rejection with its note). */
    void SaveOverrideClick();
    void CloseOverrideClick();
    /** "&Close": the queue and the branch screen hidden. */
    void NewAppCloseClick();

    /** The key (`tranid`) of each entry of `ComboBox5`, in its order. */
    const QStringList& entryIds() const { return m_entryIds; }

private:
    void touch();
    bool atHeadOffice() const;
    void audit(const QString& description);
    /** Fills the list from a select of `branchmember`; `planNames` shows each plan by its code's name. */
    void list(const QString& condition, const std::vector<std::pair<QString, QString>>& values, int minimumRows,
              bool planNames, bool paid);
    void openApplication(const QString& tranid);
    void place();

    QStringList m_entryIds;
};

} // namespace amendments
