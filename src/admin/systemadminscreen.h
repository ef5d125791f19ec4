#pragma once

#include "shell/toplevelpanels.h"
#include "ui/controls.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace data {
class Connection;
}

namespace shell {
class TForm1;
}

namespace print {
enum class PolicyLetter;
}

namespace admin {

struct PremiumIncreaseRun;

/** The kinds of control on the System Admin panel. */
enum class AdminControl { Label, Heading, Edit, Button, GroupBox, DatePicker, TimePicker, List };

/** One control of the panel as its catalogue gives it, with its place. */
struct AdminCatalogueRow
{
    AdminControl kind;
    const char* name;
    /** The caption; a list's items separated by "|". */
    const char* caption;
    /** The group box it stands in; nullptr: the panel itself. */
    const char* parent;
    int left, top, width;
    bool hidden = false;
};

/** Every control of `Sysadmin`, in the order of the panel. */
std::span<const AdminCatalogueRow> AdminCatalogue();

/**
 * The System Admin panel `Sysadmin` (Settings > "System Admin"): a board of
 * one-off runs, each a button with at most a few boxes beside it, and the
 * progress boxes `Edit6`, `Edit7`, `Edit8` the runs write. Its controls are
 * made from AdminCatalogue(); the runs' buttons get their handlers where
 * the runs are built.
 *
 * The menu item is shown only to the operators of the edition's
 * `AdminOperators`; every handler here tests the same list (login name,
 * without regard to case) and does nothing for anyone else.
 */
class SystemAdminScreen
{
public:
    /**
     * `resetReceiptUtils` leaves the Settings screen's receipt utilities as
     * their opening does (the panel's opening runs it too); `activeFrom` and
     * `activeTo` are the report screen's active-policy dates, the span of the
     * dependant-types run.
     */
    SystemAdminScreen(shell::TForm1& form, std::function<void()> resetReceiptUtils,
                      const ui::DateTimePicker& activeFrom, const ui::DateTimePicker& activeTo);
    ~SystemAdminScreen();
    SystemAdminScreen(const SystemAdminScreen&) = delete;
    SystemAdminScreen& operator=(const SystemAdminScreen&) = delete;

private:
    shell::TForm1& m_form;
    std::function<void()> m_resetReceiptUtils;
    const ui::DateTimePicker& m_activeFrom;
    const ui::DateTimePicker& m_activeTo;

public:
    shell::ScreenPanel Sysadmin;

private:
    // The catalogue's controls, made before the references below bind to
    // them; the destructor takes children before their group boxes.
    std::vector<std::unique_ptr<ui::Control>> m_controls;

public:
    /** The control of the panel with this name; a name it lacks, or another kind, is a programming error. */
    template <class T>
    T& control(const char* name) const
    {
        return dynamic_cast<T&>(controlNamed(name));
    }

    /** Progress boxes. The two-minute tick reads `Edit6` ("NO EXIT"). */
    ui::Edit& Edit6;
    ui::Edit& Edit7;
    ui::Edit& Edit8;
    ui::Button& CloseAdmin; ///< "Close"
    ui::Button& CheckCashier; ///< "Cashier Role"
    ui::Button& Button373; ///< "Test Claim 2"
    /** Update Body Year: "from", "to", "Add Thsi" and the button "Button216". */
    ui::Edit& Edit420;
    ui::Edit& Edit421;
    ui::Edit& Edit422;
    ui::Button& Button216;
    /** Manual upload: "name", "file", "ver" and "upload". */
    ui::Edit& Edit847;
    ui::Edit& Edit853;
    ui::Edit& Edit854;
    ui::Button& Button721;
    /** The workstation's map link, kept here for the task-note save. */
    ui::Edit& Edit852;
    ui::Button& Button303; ///< "Prem Inc quorel"
    ui::Button& Button305; ///< "Prem Inc VLM"

    /** Settings > "System Admin": the panel in front, the progress boxes and the Receipt Utils screen reset. */
    void SystemAdmin1Click();
    /** "Close": hides the panel. */
    void CloseAdminClick();
    /** "Cashier Role": the operators who took a receipt today at one of the five branches get the role "Cashier". */
    void CheckCashierClick();
    /** "Test Claim 2": 16711680 in `Edit6`. */
    void Button373Click();
    /** "upload": the file of `Edit853` stored as the user manual named in `Edit847`, version `Edit854`. */
    void Button721Click();
    /** "Button216" (Update Body Year): the text of `Edit422` appended to the tags of the bodies `Edit420` to `Edit421`. */
    void Button216Click();

    /** "Prem Inc quorel": the premium increase of types 2, 5, 8, 16, 20, 25, 30 and 67 (premiumincrease.h). */
    void Button303Click();
    /** "Prem Inc VLM": the premium increase of types 17, 18, 21, 22, 26, 31, 34 and 39. */
    void Button305Click();

    /** "Export VLM": the underwriter's policy bordereau for quarter `Edit850` of year `Edit851` (bordereau.h). */
    void Button231Click();

    /** "Export Claims": the underwriter's claims bordereau of the fourth quarter of 2016 (claimsbordereau.h). */
    void Button312Click();
    /** "Rep users": the rights report "c:\reports\secure.csv" (rightsreport.h). */
    void Button360Click();
    /** "Test printer": the printers seen, a test page on the PDF printer, the receipt printer current again. */
    void Button368Click();

    /** "Paid Ahead 10": the receipts that paid beyond September 2017, in "c:\reports\rep1.csv" (correctionruns.h). */
    void Button724Click();
    /** "add age": "c:\temp1\paypoint.csv" copied to "c:\temp1\paypoint1.csv" with each member's age. */
    void Button725Click();
    /** "Fix Pens Branch": members who pay by hand moved to "Korvash Pensioners", listed in "c:\reports\br.csv". */
    void Button659Click();

    /** "Imp_Med": the staff list "c:\temp1\med_Imp.csv" imported for the month of `Dt20` (staffimports.h). */
    void Button111Click();
    /** "Imp_Dep": the dependant list of the same file imported for the month of `Dt20`. */
    void Button155Click();

    /** "Button586": the task notes of change-log dump 5864 written to task-note file 5864 (tasknotereplay.h). */
    void Button586Click();
    /** "insert": the task-note files 1 to 5865 put back into the tasks' notes. */
    void Button712Click();
    /** "dec signed": the signed client declarations filed since 2016/02/01 00:01, counted in `Edit6`. */
    void Button31Click();

    /** "MoveAccess": audit rows below key 550531960 into `accesslogold` (archiveruns.h). */
    void MoveAccessClick();
    /** "MoveAccess2": first-archive rows below key 7500001 into `accesslogold1`. */
    void Button359Click();
    /** "Task Imag": task images uploaded before 14 December 2016 onto the scans share. */
    void Button528Click();
    /** "Trans Imag": member documents filed before 5 February 2018 onto the scans share. */
    void Button689Click();

    /** "tarvik new": the insurer's member list "c:\reports\aa.csv" (insurerextracts.h). */
    void Button713Click();
    /** "sample csv tarvik": the insurer's load file "c:\reports\test1.csv"; refused while `InsurerSchemeCode` is empty. */
    void Button720Click();
    /** "depen types": the all-active file with dependant types for the report screen's `ActiveFrom` to `ActiveTo`. */
    void Button711Click();

    /** "pdf": the empty compliance record page, "c:\reports\pol <member> Amendment  <branch> branch.pdf" (bulkletters.h). */
    void Button646Click();
    /** "ee letter": the Executive plan's contract letter to each Executive member, filed with the member. */
    void Button714Click();
    /** "gg letter": the Golden plan's contract letter to each Golden member, in member-number order. */
    void Button715Click();
    /** "All letter": the take-over letter with the five-plan contract to the other members after 06006033. */
    void Button717Click();
    /** "all ee gg": the take-over letter alone to the Executive and Golden members. */
    void Button719Click();
    /** "create post": the notification of the new underwriter registered in the post register for each member. */
    void Button718Click();

    /** Whether the operator signed in is one of `AdminOperators` (login name, without regard to case). */
    bool adminOperator() const;

private:
    ui::Control& controlNamed(const char* name) const;
    /** One bulk letter run: the clauses checked, then a letter a member through the run frame. */
    void bulkLetters(print::PolicyLetter letter);
    /** A premium increase run: the exclusion list checked first, then the run through the run frame. */
    void premiumIncrease(const PremiumIncreaseRun& plan);
};

/** The branches whose operators the Cashier Role tool makes cashiers. */
inline constexpr const char* CashierBranches[] = {"Korvash", "Dravell", "Fenrock", "Saltrey", "Brimhollow"};

/**
 * Stores a user manual: one `usermanual` row with the operator, topic,
 * version, the server's time and the bytes, in one statement; returns its key.
 */
qint64 StoreUserManual(data::Connection& db, const QString& user, const QString& topic, const QString& version,
                       const QByteArray& bytes);

} // namespace admin
