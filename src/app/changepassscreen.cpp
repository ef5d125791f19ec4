/*
 * Builds the password-change panel and carries out its "OK". The click gathers the typed values,
 * the login panel's password and, where needed, the stored passwords into a PasswordCandidate, and
 * CheckNewPassword decides. A refusal only updates the messages and colours. After acceptance the
 * order matters: the branch-code key is tested first, then the password is stored, then the codes
 * with their audit rows, and the log-on is completed last.
 */
#include "app/changepassscreen.h"

#include "app/branchcodes.h"
#include "app/login.h"
#include "app/loginpanel.h"
#include "app/passwordrules.h"
#include "data/auditrow.h"
#include "data/data.h"
#include "data/password.h"
#include "platform/editionsettings.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

#include <stdexcept>

namespace app {

// The form, login panel and login are kept as references, so they must outlive this screen.
ChangePassScreen::ChangePassScreen(shell::TForm1& form, LoginPanel& loginPanel, Login& logon)
    : ChangePass(form, QStringLiteral("ChangePass"), shell::ScreenPanel::AtStart::Shown)
    , m_form(form)
    , m_loginPanel(loginPanel)
    , m_logon(logon)
{
    // Each row binds a control to its caption and place; the height is not in the table, as the
    // loop derives it from the control's kind.
    const struct
    {
        ui::Control& c;
        const char* text;
        int left, top, width;
    } layout[] = {
        {heading, "Password Change", 250, 20, 300},
        {mustChange, "You must change your password !", 250, 60, 300},
        {instruction, "Enter your new password , then retype exactly the same !", 200, 90, 400},
        {ruleLetters, "Your new password must have two alphabetical characters ( A to Z )", 200, 112, 420},
        {ruleNumbers, "and two numbers ( 0 to 9 ).", 200, 133, 420},
        {ruleLength, "Your new password must be at least 5 characters long !", 200, 154, 420},
        {newLabel, "New password :", 200, 190, 140},
        {Newpass, "", 350, 187, 150},
        {retypeLabel, "Retype new password :", 200, 220, 140},
        {NewPass1, "", 350, 217, 150},
        {Label1919, "Branch alarm code", 200, 250, 140},
        {Edit436, "", 350, 247, 150},
        {Label2626, "Safe Codes", 200, 280, 140},
        {Edit756, "", 350, 277, 70},
        {Edit757, "", 430, 277, 70},
        {Label2059, "These passwords must be the same.", 200, 316, 400},
        {Label2060, "Must contain 2 numbers and 2 letters.", 200, 337, 400},
        {almostLine, "This password allmost matches a previous used password.", 200, 358, 400},
        {tryAgainLine, "Please try a different password !", 200, 379, 400},
        {codesLine, "The branch alarm code and each safe code must have at least 4 characters.", 200, 400, 460},
        {ChangePassNow, "OK", 350, 430, 75},
    };
    for (const auto& l : layout) {
        l.c.setCaption(QString::fromLatin1(l.text));
        l.c.setBounds(l.left, l.top, l.width, l.c.kind() == QLatin1String("Button") ? 25 : 21);
    }
    heading.setFontSize(14);
    heading.setBold(true);
    mustChange.setFontColour(ui::colour::Red);
    for (ui::Label* message : {&Label2059, &Label2060, &almostLine, &tryAgainLine, &codesLine})
        message->setFontColour(ui::colour::Red);
    // These three lines appear only when a check asks for them; ChangePassNowClick sets them at
    // each "OK".
    almostLine.hide();
    tryAgainLine.hide();
    codesLine.hide();
    // The codes are secrets like the passwords.
    for (ui::Edit* box : {&Newpass, &NewPass1, &Edit436, &Edit756, &Edit757})
        box->setPasswordChar(QLatin1Char('*'));
    // The handler captures this, so the screen must stay at the same address for as long as its
    // button can be clicked.
    ChangePassNow.onClick = [this] { ChangePassNowClick(); };
}

void ChangePassScreen::ChangePassNowClick()
{
    shell::LoginState& state = m_form.login;
    data::Connection& db = m_form.db();
    LoginPanel& login = m_loginPanel;
    // Cleared before the check, so it is 0 after a refusal too.
    state.Nowlogged = 0;

    PasswordCandidate c;
    c.newPassword = Newpass.text();
    c.retyped = NewPass1.text();
    c.loginName = m_form.loginName();
    // The current password is taken from the login panel's box, which must therefore still hold it
    // when "OK" is clicked.
    c.currentPassword = login.Password.text();
    // Visibility tells whether this operator gives codes: hidden boxes are neither stored nor make
    // a key necessary. Edit756 answers for both safe code boxes, so Edit757 must be shown and
    // hidden together with it.
    c.alarmCodeShown = Edit436.visible();
    c.alarmCode = Edit436.text();
    c.safeCodesShown = Edit756.visible();
    c.safeCode1 = Edit756.text();
    c.safeCode2 = Edit757.text();
    // Only a candidate that reaches the history needs the stored passwords.
    if (c.newPassword == c.retyped && c.newPassword.size() >= 5) {
        // Typed the same twice, "ab12" has 4 characters and skips this query, while "abc12" has 5
        // and runs it. When it is skipped, the four stored passwords in the candidate keep their
        // initial values.
        data::Query q(db, QStringLiteral("SELECT PassW, prevpassw, prevpassw2, prevpassw3 FROM users "
                                         "WHERE `Code` = :code"));
        q.bind("code", c.loginName);
        q.open();
        c.PassW = q.field("PassW").asString();
        c.prevpassw = q.field("prevpassw").asString();
        c.prevpassw2 = q.field("prevpassw2").asString();
        c.prevpassw3 = q.field("prevpassw3").asString();
    }

    const PasswordCheck check = CheckNewPassword(c);
    // Each message is set from the new result, shown or hidden, so one from an earlier attempt
    // goes away once its cause is corrected.
    Label2059.setVisible(check.notSame);
    Label2060.setVisible(check.mustContain);
    almostLine.setVisible(check.almostMatches);
    tryAgainLine.setVisible(check.almostMatches);
    codesLine.setVisible(check.codesTooShort);
    // When the check did not get as far as these rules, both lines keep the colour of the attempt
    // before.
    if (check.ruleLinesChecked) {
        const ui::Colour colour = check.ruleLinesRed ? ui::colour::Red : ui::colour::Black;
        ruleLetters.setFontColour(colour);
        ruleNumbers.setFontColour(colour);
    }
    if (!check.accepted)
        return;

    // Nothing is stored unless the codes can be kept too.
    const QString key = m_form.settings().secret(platform::EditionKey::BranchCodesKey);
    // An operator without code boxes can change the password even when the edition holds no key.
    if ((c.alarmCodeShown || c.safeCodesShown) && !branchcodes::isKey(key))
        throw std::runtime_error("The branch codes cannot be kept: the edition settings hold no valid "
                                 "BranchCodesKey.");

    // The messages are processed here so that the panel's change and the progress bar are drawn
    // before the database work holds up this thread.
    ChangePass.hide();
    login.Label1904.show();
    login.ProgressBar1.show();
    m_form.desktop().processMessages();

    data::ChangeOperatorPassword(db, c.loginName, c.newPassword, NewExpiry(m_form.desktop().clock().now().date()));

    // The last value is empty because no member is concerned. The rows written with it name the
    // branch and the kind of code, not the code.
    const data::AuditContext noMember{state.UserName, state.mymac, QString()};
    if (c.alarmCodeShown) {
        branchcodes::StoreAlarmCode(db, key, state.UserBranch, state.UserName, c.alarmCode);
        data::WriteAuditRow(db, noMember, QStringLiteral("Alarm Code ") + state.UserBranch + QStringLiteral(" : changed"));
    }
    if (c.safeCodesShown) {
        branchcodes::StoreSafeCodes(db, key, state.UserBranch, state.UserName, c.safeCode1, c.safeCode2);
        data::WriteAuditRow(db, noMember, QStringLiteral("Safe Code ") + state.UserBranch + QStringLiteral(" : changed"));
    }

    Login::Completion how;
    how.markLoggedOnFirst = false;
    how.macAfresh = true;
    // Every log-on is audited, this one too.
    how.auditLoggedOn = true;
    how.dependantHeadings = true;
    how.amendmentRelations = true;
    how.branchListExtras = false;
    how.branchesByName = false;
    how.reapplyOperatorLists = false;
    // Reached only when everything above was stored; an exception on the way leaves the log-on
    // uncompleted.
    m_logon.completeLogOn(how);
}

} // namespace app
