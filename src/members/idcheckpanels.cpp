/*
 * Checks an identity number when the operator leaves its box, once for an existing member and once
 * for a new one. Both start with the check digit, bring up a panel when it fails, and work out the
 * age from the number and the clock's date. The new-member check also fills in the date of birth
 * and looks for the number elsewhere. The panels' buttons only hide their panel and return the
 * focus, so the typed number stays.
 */
#include "members/idcheckpanels.h"

#include "shell/loginstate.h"
#include "members/idinuse.h"
#include "members/idnumber.h"
#include "platform/clock.h"

namespace members {

// IdErr is built first because the labels and buttons declared after it take it as their parent.
// The boxes are held by reference and must outlive this object.
MemberIdCheck::MemberIdCheck(ui::Control& parent, shell::LoginState& login, platform::Clock& clock, ui::Edit& id,
                             ui::Edit& memAge)
    : IdErr(parent, QStringLiteral("IdErr"))
    , m_login(login)
    , m_clock(clock)
    , m_id(id)
    , m_memAge(memAge)
{
    IdErr.hide();
    IdErrLabel1.setCaption(QStringLiteral("This ID Nr is not valid."));
    IdErrLabel2.setCaption(QStringLiteral("To continue using this number click ok."));
    IdErrLabel3.setCaption(QStringLiteral("To go back and change the number click cancel"));
    IdErrOk.setCaption(QStringLiteral("Ok"));
    IdErrCan.setCaption(QStringLiteral("Cancel"));
    // Over the member screen's header, its three lines above its two buttons.
    IdErr.setBounds(193, 120, 400, 150);
    // The lines start at 10, 34 and 58, so the last ends at 79, clear of the buttons at 110.
    int top = 10;
    for (ui::Label* line : {&IdErrLabel1, &IdErrLabel2, &IdErrLabel3}) {
        line->setBounds(10, top, 380, 21);
        top += 24;
    }
    IdErrOk.setBounds(110, 110, 80, 24);
    IdErrCan.setBounds(210, 110, 80, 24);
    IdErrOk.onClick = [this] { IdErrOkClick(); };
    IdErrCan.onClick = [this] { IdErrCanClick(); };
}

// An empty box gets no exemption here, unlike in NIdExit.
void MemberIdCheck::IdExit()
{
    m_login.Nowlogged = 0;
    const QString id = m_id.text();
    // A number with a letter in it fails like any other wrong number.
    if (!idnumber::checkDigitValid(id)) {
        // Every time: the question reminds the operator that the number is still wrong.
        IdErr.show();
        IdErr.bringToFront();
        // MemAge keeps the age it showed before.
        return;
    }
    const QDate birth = idnumber::memberBirthDateOrThrow(id);
    m_memAge.setText(idnumber::ageText(birth, m_clock.now().date()));
}

// With the focus back in the box, leaving it runs IdExit again, so a wrong number brings the panel
// back.
void MemberIdCheck::IdErrOkClick()
{
    m_login.Nowlogged = 0;
    IdErr.hide();
    m_id.setFocus();
}

void MemberIdCheck::anotherMemberShown()
{
    IdErr.hide();
}

void MemberIdCheck::IdErrCanClick()
{
    m_login.Nowlogged = 0;
    IdErr.hide();
    m_id.setFocus();
}

NewMemberIdCheck::NewMemberIdCheck(ui::Control& parent, data::Connection& db, shell::LoginState& login,
                                   platform::Clock& clock, NewMemberIdControls controls)
    : NewMemIdErr(parent, QStringLiteral("NewMemIdErr"))
    , IDUsed(parent, QStringLiteral("IDUsed"))
    , m_db(db)
    , m_login(login)
    , m_clock(clock)
    , m_c(controls)
{
    NewMemIdErr.hide();
    NewMemIdErrLabel1.setCaption(QStringLiteral("This ID Nr is not valid."));
    NewMemIdErrLabel2.setCaption(QStringLiteral("You may not continue without a valid ID Nr,"));
    NewMemIdErrLabel3.setCaption(QStringLiteral("click OK to go back and change this ID Nr !"));
    NewMemIdErrOk.setCaption(QStringLiteral("Ok"));
    IDUsed.hide();
    IDUsedLabel1.setCaption(QStringLiteral("ID Error"));
    IDUsedLabel2.setCaption(QStringLiteral("This id number allready has a policy."));
    IDUsedLabel3.setCaption(QStringLiteral("Please enter another id number"));
    IdUsedOk.setCaption(QStringLiteral("OK"));
    NewMemIdErrOk.onClick = [this] { NewMemIdErrOkClick(); };
    IdUsedOk.onClick = [this] { IdUsedOkClick(); };
}

// The empty number that NIdExit lets pass has no exemption here.
bool NewMemberIdCheck::acceptable(const QString& id)
{
    return idnumber::checkDigitValid(id);
}

void NewMemberIdCheck::NIdExit()
{
    m_login.Nowlogged = 0;
    const QString id = m_c.NId.value();
    const bool passed = id.isEmpty() || idnumber::checkDigitValid(id);
    if (!passed) {
        NewMemIdErr.show();
        NewMemIdErr.bringToFront();
    }
    // Runs for a failed number too: seven characters bring up the panel and still set the date and
    // age, while six or fewer leave both alone. If the date cannot be worked out and this throws,
    // the search below is not reached.
    if (id.size() > 6) {
        const QDate birth = idnumber::memberBirthDateOrThrow(id);
        m_c.DOB.setDate(birth);
        m_c.NewMemAge.setText(idnumber::ageText(birth, m_clock.now().date()));
    }
    if (!passed)
        return;
    const auto where = idinuse::newMemberIdInUse(m_db, id, m_c.NMemNo.text(), addingfrombranch);
    if (!where)
        return;
    // Set in either mode, but the panel holding this label comes up only under "New Member"; a
    // re-join with a match goes on without it.
    Label2907.setCaption(*where);
    if (!id.isEmpty() && m_c.Label2753.caption() == QLatin1String("New Member")) {
        IDUsed.show();
        IDUsed.bringToFront();
    }
}

void NewMemberIdCheck::NewMemIdErrOkClick()
{
    m_login.Nowlogged = 0;
    NewMemIdErr.hide();
    m_c.NId.setFocus();
}

void NewMemberIdCheck::IdUsedOkClick()
{
    m_login.Nowlogged = 0;
    IDUsed.hide();
    m_c.NId.setFocus();
}

} // namespace members
