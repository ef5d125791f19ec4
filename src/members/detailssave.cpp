/*
 * Writes an edited policy holder back to the database and brings what hangs on it into line:
 * dependants, premium, movements and audit row. The save works in a fixed order: dependants are
 * cancelled first, the personal fields and organisation follow, the premium is then recalculated
 * inside a transaction, and only after that are changes recorded against the values held for the
 * current member. The status list's handler shares that member's changesaved flag, clearing it on
 * a change, while the save sets it again as one of its last steps. Both handlers test the same
 * right.
 */
#include "members/detailssave.h"

#include "app/rights.h"
#include "data/auditrow.h"
#include "data/data.h"
#include "members/memberrecords.h"
#include "members/memberrules.h"
#include "members/memberscreen.h"
#include "members/movements.h"
#include "members/premium.h"
#include "data/daytext.h"
#include "shell/tform1.h"
#include "ui/hourglass.h"
#include "ui/shownwhilebusy.h"

#include <optional>

namespace members {

namespace {

/** Right 5 "Update Members". */
constexpr int UpdateMembers = 5;

} // namespace

MemberDetailsSave::MemberDetailsSave(shell::TForm1& form, MemberScreen& screen)
    : m_form(form)
    , m_screen(screen)
{
    // Both handlers hold a bare this, so this object has to live as long as the two controls can
    // still fire.
    screen.SaveMem.onClick = [this] { SaveMemClick(); };
    screen.Status.onChange = [this] { StatusChange(); };
}

// Reads all dependants of the member number and lets dependantInForce choose, so the rule for "in
// force" stays in one place and not in the SQL. A second call for the same member finds nothing
// left in force and returns 0.
int CancelDependantsInForce(data::Connection& db, const QString& lidno, const QString& statusDate)
{
    data::Query deps(db, QStringLiteral("SELECT tranid, status FROM afhank WHERE lidno = :lidno"));
    deps.bind("lidno", lidno);
    deps.open();
    data::Query cancel(db, QStringLiteral("UPDATE afhank SET status = 'CANCELLED', StatusDate = :d WHERE tranid = :id"));
    int cancelled = 0;
    for (data::Query& r : deps.rows()) {
        if (!dependantInForce(r.field("status").asString()))
            continue;
        cancel.bind("d", statusDate).bind("id", r.field("tranid").asInt64());
        cancel.execSql();
        ++cancelled;
    }
    return cancelled;
}

void MemberDetailsSave::SaveMemClick()
{
    shell::CurrentMember& cm = m_form.member;
    shell::LoginState& login = m_form.login;
    MemberScreen& s = m_screen;
    if (!shell::SecurePosition(login.SecureString, UpdateMembers))
        return;
    data::Connection& db = m_form.db();
    const ui::HourGlass hourGlass(m_form);

    if (!cm.accountloaded)
        s.AccountClick();
    login.Nowlogged = 0;
    // Taken down however the save ends, a refusal by the server included.
    std::optional<ui::ShownWhileBusy> wait;
    // The panel is looked up by name; when the form has none, wait stays empty and the save runs
    // without it.
    if (auto* panel = m_form.find<ui::Panel>(QStringLiteral("PleaseWait")))
        wait.emplace(*panel);

    // Upper-cased before comparing, so a list entry "Cancelled" counts here, unlike in
    // StatusChange, which compares the text exactly.
    const QString statusWord = s.Status.text().toUpper();
    const QString statusDate = data::DateYmd(s.StatusDay.date());
    int cancelled = 0;
    // Depends on the status shown, not on a change of it, so saving an already cancelled policy
    // again comes through here with a count of 0. It must stay ahead of the recalculation, which
    // would otherwise still price these dependants as in force.
    if (statusWord == QLatin1String(word::Cancelled) || statusWord == QLatin1String(word::Deceased))
        cancelled = CancelDependantsInForce(db, cm.CurrentMem, statusDate);

    // Addressed by tranid, because several policies can share one member number. List positions
    // are stored counting from 1, so the first entry of Gender is written as "1".
    data::Query person(db, QStringLiteral("UPDATE lededata SET ini = :ini, sur = :sur, shortname = :title, idno = :id, "
                                          "sex = :sex, email = :email, recruiter = :recruiter, cancode = :cancode, "
                                          "gebdat = :dob WHERE tranid = :row"));
    person.bind("ini", s.Ini.text())
        .bind("sur", s.Sur.text())
        .bind("title", s.MTitle.text())
        .bind("id", s.Id.text())
        .bind("sex", QString::number(s.Gender.itemIndex() + 1))
        .bind("email", s.EMail.text())
        .bind("recruiter", s.Recruit.text())
        .bind("cancode", s.CanCode.text())
        .bind("dob", data::DateYmd(s.MemDob.date()))
        .bind("row", cm.rowId());
    person.execSql();

    const int organisation = s.Comp.itemIndex() + 1;
    if (organisation != cm.CurrMemOrg) {
        data::Query org(db, QStringLiteral("UPDATE lededata SET orgid = :org WHERE tranid = :row"));
        org.bind("org", QString::number(organisation)).bind("row", cm.rowId());
        org.execSql();
    }

    // What the movements compare with: the values as loaded.
    const int plan = s.PolType.itemIndex() + 1;
    // Copied because CurrMemTipe is read back from the table before the plan movement is written;
    // without the copy, prev would show the new plan.
    const int loadedPlan = cm.CurrMemTipe;
    const bool planChanged = plan != loadedPlan;
    const QString loadedPremium = QString::number(cm.currprem);

    // The details and the premium with the policy's row held throughout: the
    // total written last is
    // the one worked out from the dependants stored now.
    premium::Recalculation r;
    // r lives outside the body because the cover, total and insurer share are needed after the
    // commit. It is assigned whole, so if the body runs more than once nothing carries over from
    // an earlier pass.
    data::RunRefusedAgain(db, [&] {
        data::Transaction t(db);
        r = premium::recalculatePolicy(db, cm.rowId(), cm.CurrentMem, organisation, plan, s.PayMeth.text(),
                                       s.ComboBox76.text());
        // In the same transaction as the recalculation, so the plan, its date and the total are
        // committed together or not at all.
        data::Query policy(db, QStringLiteral("UPDATE lededata SET aanstdat = :date, lidtipe = :plan, "
                                              "initialpayment = :total WHERE tranid = :row"));
        policy.bind("date", data::DateYmd(s.TypeDate.date()))
            .bind("plan", QString::number(plan))
            .bind("total", QString::number(r.totals.premium))
            .bind("row", cm.rowId());
        policy.execSql();
        t.commit();
    });
    s.Cover.setText(QString::number(r.coverAmount));

    // The current member takes the plan and date as stored, not as shown on the screen; a null
    // date becomes an empty text.
    data::Query back(db, QStringLiteral("SELECT lidtipe, aanstdat FROM lededata WHERE tranid = :row"));
    back.bind("row", cm.rowId());
    back.open();
    if (!back.eof()) {
        cm.CurrMemTipe = back.field("lidtipe").asInt();
        cm.CurrPolDate = back.field("aanstdat").isNull() ? QString() : dateText(back.field("aanstdat").asDate());
    }
    s.TotPrem.setText(QString::number(r.totals.premium));
    if (!cm.CDepen)
        s.DepentClick();

    // One record serves up to three movements: lidno, user and currprem are shared, and each block
    // sets the rest. The order matters for blank, which the plan movement leaves untouched: moved
    // below the grocery block, it would carry that block's amount.
    Movement m;
    m.lidno = cm.CurrentMem;
    m.user = login.UserName;
    m.currprem = loadedPremium;

    if (planChanged) {
        m.code = QString::fromLatin1(movement::PlanChanged);
        m.now = QString::number(plan);
        m.prev = QString::number(loadedPlan);
        m.beweegDatum = data::DateYmd(s.TypeDate.date());
        m.currdep = s.NrADepen.caption();
        WriteMovement(db, m);
    }

    // By the row shown, as the rest of the save: other policies under the
    // same number keep their own benefit.
    const QString grocery = s.ComboBox76.text();
    const QString loadedGrocery = s.Label1546.caption();
    // The recalculation was already handed this text, so storing the column this late does not
    // affect the total. The movement holds the add-on amounts of the two texts, not the texts
    // themselves, and takes its date from PaidTo.
    if (grocery != loadedGrocery) {
        data::Query g(db, QStringLiteral("UPDATE lededata SET grocery = :g WHERE tranid = :row"));
        g.bind("g", grocery).bind("row", cm.rowId());
        g.execSql();
        m.code = QString::fromLatin1(movement::GroceryChanged);
        m.now = QString::number(premium::groceryAddOn(grocery));
        m.prev = QString::number(premium::groceryAddOn(loadedGrocery));
        m.blank = m.now;
        m.beweegDatum = premium::groceryMovementDate(s.PaidTo.date());
        m.currdep = s.NrADepen.caption();
        WriteMovement(db, m);
    }

    data::Query more(db, QStringLiteral("UPDATE lededata SET troustat = :marry, taal = :lang, recruitdate = :rdate "
                                        "WHERE tranid = :row"));
    more.bind("marry", QString::number(s.Marry.itemIndex() + 1))
        .bind("lang", QString::number(s.Langu.itemIndex() + 1))
        .bind("rdate", data::DateYmd(s.Rdate.date()))
        .bind("row", cm.rowId());
    more.execSql();

    const int status = s.Status.itemIndex() + 1;
    // A new date alone is enough: status 2 kept with another date still writes a movement, with
    // now and prev both 2. Here currdep is the number of dependants cancelled by this save, not
    // the caption the other movements use, and blank carries the plan.
    if (status != cm.CurrStatus || dateText(s.StatusDay.date()) != cm.CurrStatusDate) {
        data::Query st(db, QStringLiteral("UPDATE lededata SET datadr = :date, status = :status, mndagter = :insurer "
                                          "WHERE tranid = :row"));
        st.bind("date", statusDate)
            .bind("status", QString::number(status))
            .bind("insurer", QString::number(r.totals.insurerShare))
            .bind("row", cm.rowId());
        st.execSql();
        m.code = QString::fromLatin1(movement::StatusChanged);
        m.now = QString::number(status);
        m.prev = QString::number(cm.CurrStatus);
        m.blank = QString::number(plan);
        m.beweegDatum = statusDate;
        m.currdep = QString::number(cancelled);
        WriteMovement(db, m);
    }

    // Reached only when none of the writes before it has thrown, so a save broken off halfway
    // leaves no such audit row.
    data::WriteAuditRow(db, {login.UserName, login.mymac, cm.CurrentMem}, QStringLiteral("Member details updated."));

    // The reload comes before the two lines below: if it alters the status list, StatusChange
    // clears changesaved and disables MemPrint, and they put both right again.
    s.EditFindChange();
    cm.changesaved = true;
    s.MemPrint.setEnabled(true);
}

// Only ever enables SaveMem: with "CANCELLED" or without the right, the button keeps the state it
// had.
void MemberDetailsSave::StatusChange()
{
    m_form.login.Nowlogged = 0;
    m_form.member.changesaved = false;
    m_screen.MemPrint.setEnabled(false);
    // Exactly: a list that reads "Cancelled" is not the cancelled status here.
    if (m_screen.Status.text() != QLatin1String("CANCELLED")
        && shell::SecurePosition(m_form.login.SecureString, UpdateMembers))
        m_screen.SaveMem.setEnabled(true);
}

} // namespace members
