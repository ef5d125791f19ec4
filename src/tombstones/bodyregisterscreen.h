#pragma once

#include "shell/toplevelpanels.h"
#include "ui/controls.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVector>

namespace shell {
class TForm1;
}

namespace members {
class MemberScreen;
}

namespace funerals {
class ArrangementsScreen;
}

namespace data {
class Query;
}

namespace tombstones {

/** The first day of the month six months before today: receipts since then mark a body as paid. */
QDate BodyReceiptWindowStart(const QDate& today);

/**
 * The member state of a body linked to a policy of this status: "YA",
 * "YC", "YD", "YR", "YS" for "3", "6", "7", "8", "9", else "Y".
 */
QString BodyMemberState(const QString& status);

/** A scan slot holds a moment once its year is after 2006; earlier years mark it free. */
/** A body as "New Body" admits it. */
struct BodyAdmission
{
    QString tag, name, idno, branch;
    QDateTime in;
};

/**
 * Admits a body into the mortuary (`inmort` "Y", `scan1` its moment) under a
 * tag no body holds: its tag is taken under a unique key, so of two
 * workstations admitting one tag at once one admits it. False, nothing
 * written, when the tag is held.
 */
bool AdmitBody(data::Connection& db, const BodyAdmission& body);

inline bool ScanSlotUsed(const QDateTime& slot) { return slot.date().year() > 2006; }

/** A scan moment as the details and search panels show it: the date, two blanks and the time. */
QString ScanSlotText(const QDateTime& slot);

/** The columns of the list `BG1`. */
namespace bodycol {
inline constexpr int Tag = 0, Name = 1, Task = 2, AuthNo = 3, IdNo = 4, Branch = 5, Mortuary = 6, MemberState = 7,
                     FuneralLink = 8, Funeral = 9, Member = 10, LastScan = 11, Rec = 12, Amount = 13,
                     ReceiptDate = 14, Oversize = 15,
                     Id = 16, ///< hidden: the body's `tranid`, by which every panel changes it (a tag may be reused)
                     Count = 17;
}

/** Which bodies a fill of the list reads. */
struct BodyListScope
{
    /** "In Mortuary" (`inmort` "Y" or "O"); false: "Not In Mortuary" (`inmort` "N", admitted after 2015). */
    bool inMortuary = true;
    /** Only this branch's bodies; empty: every branch. */
    QString branch;
    /**
     * The opening list of the "Bodies" button: the policy's status letter
     * without the dependant letter, and no "T" or "M" in the Rec column.
     */
    bool opening = false;
};

/**
 * The body register `bodyman` ("Body Management"): the list `BG1` of the
 * bodies in or out of the mortuaries with their receipt, arrangement and
 * policy marks, the branch filter, "Check Data", the search `Panel74`, and
 * the panels a cell of the list opens: the details `Panel14`, the
 * correction `Panel15`, the membership `Panel17` and the change of branch
 * `Panel18`. The new-body panel `Panel16` and the transfer panel `Panel52`
 * hold the branch lists the opening fills.
 *
 * The list is the screen's memory: a cell's action reads the row's cells,
 * and nothing refreshes the list but a radio button or the branch filter.
 */
class BodyRegisterScreen
{
public:
    /** A cell of the list opens the member screen and the arrangement wizard, both made before this screen. */
    BodyRegisterScreen(shell::TForm1& form, members::MemberScreen& members, funerals::ArrangementsScreen& arrange);

    shell::ScreenPanel bodyman;
    ui::RadioButton RadioButton1{bodyman, "RadioButton1"}; ///< "In Mortuary"
    ui::RadioButton RadioButton2{bodyman, "RadioButton2"}; ///< "Not In Mortuary"
    ui::Label BranchCaption{bodyman, ""};
    ui::ComboBox ComboBox40{bodyman, "ComboBox40"}; ///< "Select Branch :"
    ui::Label CountCaption{bodyman, ""};
    ui::Label Label1078{bodyman, "Label1078"}; ///< the number of bodies listed
    ui::StringGrid BG1{bodyman, "BG1"};
    ui::Button Something{bodyman, "Something"}; ///< "Check Data"
    ui::Button Button157{bodyman, "Button157"}; ///< "Search"
    ui::Button newBod{bodyman, "newBod"};       ///< "New Body"
    ui::Button Button379{bodyman, "Button379"}; ///< "Transfer"
    ui::Button BodPrint{bodyman, "BodPrint"};   ///< "Print"
    ui::Button Button90{bodyman, "Button90"};   ///< "Close"

    // "Mortuary Information": the details of one body.
    ui::Panel Panel14;
    ui::Label DetailsHeading{Panel14, ""};
    ui::Label DetailsCaptions[4]{{Panel14, ""}, {Panel14, ""}, {Panel14, ""}, {Panel14, ""}};
    ui::Label Label910{Panel14, "Label910"}; ///< the tag
    ui::Label Label921{Panel14, "Label921"}; ///< the name
    ui::Label Label922{Panel14, "Label922"}; ///< the ID number, beside "ID No :"
    ui::Label Label923{Panel14, "Label923"}; ///< the branch, beside "Branch :"
    ui::Label Label920{Panel14, "Label920"}; ///< the mortuary message
    ui::Label Label914{Panel14, "Label914"}, Label915{Panel14, "Label915"}, Label916{Panel14, "Label916"},
        Label917{Panel14, "Label917"}, Label918{Panel14, "Label918"}, Label919{Panel14, "Label919"};
    ui::Label Label924{Panel14, "Label924"}, Label925{Panel14, "Label925"}, Label926{Panel14, "Label926"},
        Label927{Panel14, "Label927"}, Label928{Panel14, "Label928"}, Label929{Panel14, "Label929"};
    ui::Label Label930{Panel14, "Label930"}, Label931{Panel14, "Label931"}, Label932{Panel14, "Label932"};
    ui::Button ChBod{Panel14, "ChBod"};       ///< "Take Out" or "Put Back"
    ui::Button ClBodDet{Panel14, "ClBodDet"}; ///< "Close"

    // "Body Details": the correction of one body.
    ui::Panel Panel15;
    ui::Label CorrectionHeading{Panel15, ""};
    ui::Label CorrectionCaptions[5]{{Panel15, ""}, {Panel15, ""}, {Panel15, ""}, {Panel15, ""}, {Panel15, ""}};
    ui::Label Label937{Panel15, "Label937"}; ///< the tag
    ui::Edit Edit173{Panel15, "Edit173"};    ///< the name
    ui::Edit Edit174{Panel15, "Edit174"};    ///< the ID number
    ui::Edit Edit815{Panel15, "Edit815"};    ///< "Auth Nr"
    ui::Edit Edit142{Panel15, "Edit142"};    ///< "Task ID"
    ui::Label Label938{Panel15, "Label938"}, Label939{Panel15, "Label939"}, Label940{Panel15, "Label940"};
    ui::Button OkName{Panel15, "OkName"};
    ui::Button CloseName{Panel15, "CloseName"};

    // "New Body".
    ui::Panel Panel16;
    ui::Label NewBodyHeading{Panel16, ""};
    ui::Label NewBodyCaptions[5]{{Panel16, ""}, {Panel16, ""}, {Panel16, ""}, {Panel16, ""}, {Panel16, ""}};
    ui::Edit Edit177{Panel16, "Edit177"};         ///< "Tag :"
    ui::Edit Edit175{Panel16, "Edit175"};         ///< "Name :"
    ui::Edit Edit176{Panel16, "Edit176"};         ///< "ID No :"
    ui::ComboBox ComboBox31{Panel16, "ComboBox31"}; ///< "Branch :"
    ui::DateTimePicker BD1{Panel16, "BD1"};       ///< "Date In :"
    ui::Label Label947{Panel16, "Label947"};
    ui::Button OKNewBod{Panel16, "OKNewBod"};
    ui::Button CanNewBod{Panel16, "CanNewBod"};

    // "Membership": a policy for a body that has none.
    ui::Panel Panel17;
    ui::Label MembershipHeading{Panel17, ""};
    ui::Label MembershipLines[2]{{Panel17, ""}, {Panel17, ""}};
    ui::Label Label951{Panel17, "Label951"}; ///< the tag
    ui::Edit Edit178{Panel17, "Edit178"};    ///< the policy number
    ui::Label Label952{Panel17, "Label952"}; ///< "Policy number does not exist !"
    ui::Button OkBodpol{Panel17, "OkBodpol"};
    ui::Button canBodpol{Panel17, "canBodpol"};

    // "Body Transfer": the body moved to another branch under its own tag.
    ui::Panel Panel18;
    ui::Label BranchMoveHeading{Panel18, ""};
    ui::Label Label954{Panel18, "Label954"}; ///< the tag
    ui::Label BranchMoveCaption{Panel18, ""};
    ui::ComboBox ComboBox32{Panel18, "ComboBox32"};
    ui::Button OkTranBod{Panel18, "OkTranBod"};
    ui::Button CloseTranBod{Panel18, "CloseTranBod"};

    // "Body Transfer": the body that left, and the body as the receiving mortuary registered it.
    ui::Panel Panel52;
    ui::Label TransferHeading{Panel52, ""};
    ui::Label TransferCaptions[5]{{Panel52, ""}, {Panel52, ""}, {Panel52, ""}, {Panel52, ""}, {Panel52, ""}};
    ui::ComboBox ComboBox159{Panel52, "ComboBox159"}; ///< "Branch :"
    ui::ComboBox ComboBox160{Panel52, "ComboBox160"}; ///< "Body Nr"
    ui::ComboBox ComboBox161{Panel52, "ComboBox161"}; ///< "Branch"
    ui::ComboBox ComboBox162{Panel52, "ComboBox162"}; ///< "Body Nr :"
    ui::Button Button381{Panel52, "Button381"};       ///< "Transfer"
    ui::Button Button380{Panel52, "Button380"};       ///< "Close"

    // "Body Search".
    ui::Panel Panel74;
    ui::Label SearchHeading{Panel74, ""};
    ui::Label SearchCaptions[3]{{Panel74, ""}, {Panel74, ""}, {Panel74, ""}};
    ui::Edit Edit331{Panel74, "Edit331"}; ///< "Body Tag :"
    ui::Edit Edit332{Panel74, "Edit332"}; ///< "Surname :"
    ui::Edit Edit333{Panel74, "Edit333"}; ///< "Id Nr :"
    ui::Button Button158{Panel74, "Button158"}; ///< "Search"
    ui::Label ResultCaptions[11]{{Panel74, ""}, {Panel74, ""}, {Panel74, ""}, {Panel74, ""},
                                 {Panel74, ""}, {Panel74, ""}, {Panel74, ""}, {Panel74, ""},
                                 {Panel74, ""}, {Panel74, ""}, {Panel74, ""}};
    // Name, ID number, tag, branch, receipt, member, scans 1 to 5.
    ui::Label Label1481{Panel74, "Label1481"}, Label1482{Panel74, "Label1482"}, Label1483{Panel74, "Label1483"},
        Label1484{Panel74, "Label1484"}, Label1485{Panel74, "Label1485"}, Label1486{Panel74, "Label1486"},
        Label1487{Panel74, "Label1487"}, Label1488{Panel74, "Label1488"}, Label1489{Panel74, "Label1489"},
        Label1490{Panel74, "Label1490"}, Label1491{Panel74, "Label1491"};
    ui::Label Label1492{Panel74, "Label1492"}; ///< "Not Found !"
    ui::Label Label1665{Panel74, "Label1665"}; ///< the second match's tag
    ui::Label Label1666{Panel74, "Label1666"}; ///< the third match's tag
    ui::Button Button159{Panel74, "Button159"}; ///< "Close"

    /**
     * Welcome "Bodies": with right 54 the register in front with the bodies
     * present (every branch for "Head Office" and "Finance", else the
     * operator's own); with or without it the branch lists filled once.
     */
    void BitBtn16Click();

    /** "In Mortuary": the bodies present, of the branch chosen or of every branch. */
    void RadioButton1Click();
    /** "Not In Mortuary": the bodies that left. */
    void RadioButton2Click();
    /** The branch filter: the list of the selected radio button again. */
    void combobox40Change();
    /** A cell chosen: its column's action for a row that holds a tag. */
    void BG1SelectCell(int col, int row, bool& canSelect);
    /** "Check Data": the listed bodies linked by ID number to their arrangement and policy. */
    void SomethingClick();
    /** "Search": the search panel emptied, in front. */
    void Button157Click();
    /** The search panel's "Search": the first non-empty box decides. */
    void Button158Click();
    /** The search panel's "Close". */
    void Button159Click();
    /** "Close": the screen hidden. */
    void Button90Click();

    /** "New Body": `Panel16` in front, emptied, dated now. */
    void newBodClick();
    /** "OK" on `Panel16`: the checks, then the body admitted and put in the list. */
    void OKNewBodClick();
    void CanNewBodClick();
    /** "OK" on `Panel15`: name, ID number, authorisation number and task of the tag saved. */
    void OkNameClick();
    void CloseNameClick();
    /** "Ok" on `Panel17`: the policy of exactly 8 characters linked to the tag. */
    void OkBodpolClick();
    void canBodpolClick();
    /** "OK" on `Panel18`: the tag's bodies moved to the branch chosen. */
    void OkTranBodClick();
    void CloseTranBodClick();
    /** "Transfer": `Panel52` in front with its four lists' texts cleared. */
    void Button379Click();
    /** The bodies of the branch chosen that may be transferred away. */
    void ComboBox159Change();
    /** The bodies the branch chosen admitted in the last 60 days. */
    void ComboBox161Change();
    /** "Transfer" on `Panel52`: the body that left closed as transferred to its new tag. */
    void Button381Click();
    void Button380Click();
    /**
     * `ChBod` "Take Out" / "Put Back": the next free scan slot stamped, by
     * the panel's message, when the body is still where the message says;
     * moved at another desk since, nothing is written: MovedMeanwhile, and
     * the panel shows where it is.
     */
    void ChBodClick();
    static inline const QString MovedMeanwhile =
        QStringLiteral("This body was moved at another desk meanwhile: nothing was written. It is shown as it is now.");
    void ClBodDetClick();
    /** "Print": the register of the five town mortuaries written to "c:\reports\body_....txt". */
    void BodPrintClick();

    /** Fills the list afresh with the bodies of the scope; `Label1078` counts them. */
    void fillList(const BodyListScope& scope);

    /** The scan lines of `Panel14` ("Scan 1 :" to "Scan 6 :") and their values. */
    ui::Label* scanLine(int slot);
    ui::Label* scanValue(int slot);

private:
    void placeControls();
    void bindHandlers();
    /** The list's rows reset: 15 rows, rows 1 to 14 empty. */
    void resetList();
    /** The list of the radio button selected, for the branch in the filter. */
    void refillChosenList(bool inMortuary);
    /** Fills one row of the list from the current body of the read. */
    void fillRow(int row, const data::Query& body, const BodyListScope& scope, const QDate& windowStart);
    void openDetails(int row);
    void openCorrection(int row);
    void openArrangement(int row);
    void startArrangement();
    void openMember(const QString& number);
    /** The special-coffin button of the arrangement screen: only "Finance" and "Head Office". */
    void prepareArrangementScreen();
    /** The branch names of the funeral branches into the five branch lists, when they hold fewer than two. */
    void fillBranchLists();

    /** The correction's "Auth Nr" as the panel opened with it: the list's Rec cell, not `receiptnr`. */
    QString m_shownAuthNr;
    /** The bodies the panels act on, by key: correction, membership, change of branch, details. */
    qint64 m_correctionBody = 0, m_memberBody = 0, m_branchBody = 0, m_detailsBody = 0;
    /** The keys of the bodies listed in `ComboBox160`, item by item. */
    QVector<qint64> m_leavingBodies;
    /** The key in a row's hidden column; 0 for none. */
    qint64 rowBody(int row) const;

    shell::TForm1& m_form;
    members::MemberScreen& m_members;
    funerals::ArrangementsScreen& m_arrange;
    /** The opening list is on its way: choosing "In Mortuary" from code fills nothing of its own. */
    bool m_opening = false;
};

} // namespace tombstones
