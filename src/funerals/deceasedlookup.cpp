// Page 1 of a new arrangement: the deceased looked up by identity number
// among the policy holders and then their dependants, which fills the
// transport page's funeral vehicle (through the wizard) and page 2's plan
// items (through the size boxes) too. (The number of the member who
// referred a package deal is page 1's own.)
// Nothing here writes the database: the fields are saved with the
// arrangement.

#include "data/data.h"
#include "funerals/pageonepage.h"
#include "funerals/wizardstate.h"
#include "members/memberrules.h"
#include "shell/pleasewait.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/shownwhilebusy.h"

#include <algorithm>
#include <optional>

namespace funerals {

namespace {

constexpr int IdNumberLength = 13;

/**
 * The position in the plan list of a policy's plan code, or -1 for a code
 * the wizard has no plan for. The list is chosen by position, so outside the
 * "VLM" firm the code picks the firm's own plan at that place.
 */
int planPosition(const QString& lidtipe)
{
    static const struct
    {
        const char* code;
        int position; // "Economy", "Luxury", "Pensioner", "Old Age", "Executive", "Golden", "Express Plan"
    } plans[] = {{"17", 0}, {"21", 1}, {"26", 2}, {"31", 3}, {"34", 4}, {"39", 5}, {"61", 1}, {"63", 0}, {"68", 6}};
    for (const auto& p : plans)
        if (lidtipe == QLatin1String(p.code))
            return p.position;
    return -1;
}

/** The plan codes whose main member gets the executive funeral vehicle at R450. */
bool hasExecutiveVehicle(const QString& lidtipe)
{
    return lidtipe == QLatin1String("21") || lidtipe == QLatin1String("39");
}

bool isOneOf(const QString& value, std::initializer_list<const char*> values)
{
    return std::ranges::any_of(values, [&](const char* v) { return value == QLatin1String(v); });
}

/** The deceased's name as page 1 writes it: initials, a blank, surname. */
QString deceasedName(const data::Query& row)
{
    return row.field("ini").asString() + QLatin1Char(' ') + row.field("sur").asString();
}

} // namespace

void PageOne::FunIdExit()
{
    m_form.login.Nowlogged = 0;
    if (!m_wizard.NewFun || FunId.text().size() != IdNumberLength)
        return;
    std::optional<ui::ShownWhileBusy> wait(std::in_place, m_form.PleaseWait->PleaseWait);
    m_form.desktop().processMessages();

    data::Connection& db = m_form.db();
    const QString idno = FunId.text();
    const auto fillPerson = [this](const data::Query& row) {
        FunName.setText(deceasedName(row));
        // Read as the member screen reads it, so that a man is "Male" here too.
        FunGend.setText(members::genderText(row.field("sex").asString()));
        FunLidno.setText(row.field("lidno").asString());
        FunTipe.setItemIndex(1);
    };
    const auto choosePlan = [this](const QString& lidtipe) { PolTipe.setItemIndex(planPosition(lidtipe)); };

    bool filled = false;
    data::Query holder(db, QStringLiteral("SELECT lidno, ini, sur, sex, lidtipe, status FROM lededata "
                                          "WHERE idno = :idno ORDER BY tranid LIMIT 1"));
    holder.bind("idno", idno).open();
    namespace st = members::status;
    if (!holder.eof() &&
        isOneOf(holder.field("status").asString(), {st::Active, st::Deceased, st::ReJoined, st::Suspended})) {
        // The policy holder died.
        fillPerson(holder);
        const QString lidtipe = holder.field("lidtipe").asString();
        choosePlan(lidtipe);
        ComboBox33.setText(QStringLiteral("Main Member"));
        ComboBox34.setText(QStringLiteral("Funeral"));
        // Ticking applies the plan's defaults; a box ticked already applies nothing again.
        CheckBox2.setChecked(true);
        // After the defaults, which would otherwise overwrite the vehicle's amount.
        if (hasExecutiveVehicle(lidtipe)) {
            m_wizard.chooseVehicle(QStringLiteral("Executive"), QStringLiteral("450"));
        }
        filled = true;
    } else {
        data::Query dependant(db, QStringLiteral("SELECT lidno, ini, sur, sex, verwskap, gebdat, status FROM afhank "
                                                 "WHERE idno = :idno ORDER BY tranid LIMIT 1"));
        dependant.bind("idno", idno).open();
        namespace w = members::word;
        if (!dependant.eof() && isOneOf(dependant.field("status").asString().toUpper(),
                                        {w::Active, w::ReJoined, w::Suspended, w::Deceased})) {
            data::Query main(db, QStringLiteral("SELECT lidtipe FROM lededata WHERE lidno = :lidno "
                                                "ORDER BY tranid LIMIT 1"));
            main.bind("lidno", dependant.field("lidno").asString()).open();
            fillPerson(dependant);
            choosePlan(main.field("lidtipe").asString());

            const QString relation = dependant.field("verwskap").asString();
            if (isOneOf(relation, {"1", "3", "4"})) {
                ComboBox33.setText(QStringLiteral("Spouse"));
            } else if (isOneOf(relation, {"2", "6", "7", "8"})) {
                const QDate today = m_form.desktop().clock().now().date();
                const int years =
                    members::splitAgeText(members::dependantAgeText(dependant.field("gebdat").asDate(), today)).years;
                if (years < 6) {
                    ComboBox33.setText(QStringLiteral("Child 0-5"));
                    CheckBox5.setChecked(true);
                } else if (years <= 13) {
                    ComboBox33.setText(QStringLiteral("Child 6-13"));
                    CheckBox4.setChecked(true);
                } else {
                    ComboBox33.setText(QStringLiteral("Child 14-21"));
                    CheckBox3.setChecked(true);
                }
            } else {
                ComboBox33.setText(QString());
            }
            ComboBox34.setText(QStringLiteral("Funeral"));
            filled = true;
        }
    }
    if (filled)
        combobox33Change();

    // Whoever it is, the arrangement is the operator's branch's, and a body
    // that branch's mortuary holds brings its tag.
    const QString& branch = m_form.login.UserBranch;
    const QString chosen = FunBranch.text();
    FunBranch.setText(branch);
    data::Query body(db, QStringLiteral("SELECT bodytag FROM body WHERE idno = :idno AND branch = :branch "
                                        "ORDER BY tranid LIMIT 1"));
    body.bind("idno", idno).bind("branch", branch).open();
    if (!body.eof())
        Edit338.setText(body.field("bodytag").asString());
    wait.reset();
    // The branch the operator picked before the number is not theirs to lose unseen.
    if (!chosen.isEmpty() && chosen != branch)
        m_form.desktop().information(QStringLiteral("Looking up the ID number set the branch back to %1, your own: "
                                                    "choose %2 again if the arrangement is theirs.")
                                         .arg(branch, chosen));
}

} // namespace funerals
