/*
 * Adds and edits a policy's dependants and keeps the policy's premium totals in step.
 * AddDepenClick opens the panel blank, while DepenSelectCell fills it from a grid row; NewDe
 * records which of the two it was, and SaveDepenClick goes to saveAdd or saveEdit by it. Selecting
 * a row also stores DRow, DepenPrefStat and m_oldInsurerShare, which saveEdit needs to work out
 * what changed. Both saves lock the policy row through holdPolicyTotals inside a transaction, and
 * SaveDepenClick ends with count(), which reads the grid.
 */
#include "members/dependantspanel.h"

#include "app/rights.h"
#include "data/auditrow.h"
#include "data/data.h"
#include "members/idinuse.h"
#include "members/idnumber.h"
#include "members/memberrules.h"
#include "members/memberscreen.h"
#include "members/premium.h"
#include "data/daytext.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/wholenumber.h"

#include <algorithm>

namespace members {

namespace {

/** Right 3 "Update Dependants". */
constexpr int UpdateDependants = 3;
/** Right 120 "Policy Amend". */
constexpr int PolicyAmend = 120;

// Columns of the dependants grid read here.
constexpr int NameColumn = 0, SurnameColumn = 1, GenderColumn = 3, RelationColumn = 4, PremiumColumn = 6,
              StatusColumn = 7, RowIdColumn = 9;

// saveAdd looks for duplicates only when this holds, so a dependant with an empty or partial
// number can still be added.
bool thirteenDigits(const QString& id)
{
    return id.size() == 13 && std::all_of(id.begin(), id.end(), [](QChar c) { return c.isDigit(); });
}

/** Held by an in-force policy ("3", "8", "9") or an in-force dependant of any policy. */
bool dependantIdInUse(data::Connection& db, const QString& id, bool dependantsFirst)
{
    // The flag changes only which lookup runs first; the answer is the same, and the second is
    // skipped when the first finds a holder.
    if (dependantsFirst)
        return idinuse::dependantHolding(db, id, false) || idinuse::inForcePolicyHolding(db, id);
    return idinuse::inForcePolicyHolding(db, id) || idinuse::dependantHolding(db, id, false);
}

} // namespace

DependantsPanel::DependantsPanel(shell::TForm1& form, MemberScreen& screen)
    : m_form(form)
    , m_screen(screen)
    , PanAskDepen(screen.Members, QStringLiteral("PanAskDepen"))
    , Label98(screen.NewDepen, QStringLiteral("Label98"))
    , NewDIni(screen.NewDepen, QStringLiteral("NewDIni"))
    , NewDSur(screen.NewDepen, QStringLiteral("NewDSur"))
    , NewDBirth(screen.NewDepen, QStringLiteral("NewDBirth"))
    , NewDGend(screen.NewDepen, QStringLiteral("NewDGend"))
    , NewDId(screen.NewDepen, QStringLiteral("NewDId"))
    , NewDJoin(screen.NewDepen, QStringLiteral("NewDJoin"))
    , DepStatDate(screen.NewDepen, QStringLiteral("DepStatDate"))
    , Label420(screen.NewDepen, QStringLiteral("Label420"))
    , ExitAddDepen(screen.NewDepen, QStringLiteral("ExitAddDepen"))
{
    // A birth has been: its day is not after today.
    NewDBirth.setSpan(ui::DateTimePicker::Span::UpToToday);
    Label106.setCaption(QStringLiteral("Add dependants now ?"));
    AddDepen.setCaption(QStringLiteral("Yes"));
    NoDepen.setCaption(QStringLiteral("No"));
    Label98.setCaption(QStringLiteral("Add New Dependant"));
    Label98.setBold(true);
    Label420.setCaption(QStringLiteral("ID number allready has a policy !"));
    Label420.setFontColour(ui::colour::Red);
    ExitAddDepen.setCaption(QStringLiteral("Exit"));
    NewDGend.setItems({QStringLiteral("Male"), QStringLiteral("Female")});
    NewDId.setMaxLength(13);
    PanAskDepen.hide();
    Label420.hide();
    place();

    // Both "Yes" and the tab's "Add" use one handler; the control passed in tells it whether the
    // right must be checked.
    AddDepen.onClick = [this] { AddDepenClick(AddDepen); };
    screen.AddDep.onClick = [this] { AddDepenClick(m_screen.AddDep); };
    NoDepen.onClick = [this] { NoDepenClick(); };
    ExitAddDepen.onClick = [this] { ExitAddDepenClick(); };
    screen.SaveDepen.onClick = [this] { SaveDepenClick(); };
    screen.Depen.onSelectCell = [this](int col, int row, bool& canSelect) { DepenSelectCell(col, row, canSelect); };
    // Leaving the ID box fills in the birth date when the number yields one; otherwise the date
    // already there stays.
    NewDId.onExit = [this] {
        if (const std::optional<QDate> born = idnumber::dependantBirthDate(NewDId.text(), m_form.desktop().clock().now().date()))
            NewDBirth.setDate(*born);
    };
}

DependantsPanel::~DependantsPanel() = default;

void DependantsPanel::place()
{
    constexpr int Row = 21, Pitch = 23;
    PanAskDepen.setBounds(243, 180, 300, 120);
    Label106.setBounds(20, 20, 260, Row);
    AddDepen.setBounds(60, 70, 80, 25);
    NoDepen.setBounds(160, 70, 80, 25);

    // The 400 x 350 panel: the heading, one box a row, the message, the buttons.
    ui::Panel& p = m_screen.NewDepen;
    p.setBounds(193, 72, 400, 350);
    Label98.setBounds(8, 8, 384, Row);
    const std::pair<const char*, ui::Control*> rows[] = {
        {"Name", &NewDIni},           {"Surname", &NewDSur},        {"BirthDate", &NewDBirth},
        {"Gender", &NewDGend},        {"ID Number", &NewDId},       {"Relationship", &m_screen.NewDRel},
        {"Join Date", &NewDJoin},     {"Status", &m_screen.NewDStatus}, {"StatusDate", &DepStatDate},
    };
    // Nine rows from 40 in steps of 23 put the last box at 224 and leave top at 247, so the
    // message below lands at 255 and ends well above the buttons at 316. Another row moves the
    // message down by itself, but not the buttons.
    int top = 40;
    for (const auto& [text, box] : rows) {
        auto label = std::make_unique<ui::Label>(p, QString());
        label->setCaption(QString::fromLatin1(text));
        label->setBounds(8, top, 96, Row);
        // The captions have no member of their own; without this list each would be destroyed at
        // the end of its pass.
        m_captions.push_back(std::move(label));
        box->setBounds(106, top, 200, Row);
        top += Pitch;
    }
    Label420.setBounds(8, top + 8, 384, Row);
    m_screen.SaveDepen.setBounds(226, 316, 80, 24);
    ExitAddDepen.setBounds(312, 316, 80, 24);
}

bool DependantsPanel::allowed() const
{
    return shell::SecurePosition(m_form.login.SecureString, UpdateDependants);
}

// Books the action on the member shown when it is called, so call it before CurrentMem moves on.
void DependantsPanel::audit(const QString& description)
{
    data::WriteAuditRow(m_form.db(), {m_form.login.UserName, m_form.login.mymac, m_form.member.CurrentMem},
                        description);
}

void DependantsPanel::NoDepenClick()
{
    m_form.login.Nowlogged = 0;
    PanAskDepen.hide();
    m_screen.Members.show();
    // "No" leads back to the member screen, where this button is shown or hidden by the right of
    // whoever is logged in now.
    m_screen.Button529.setVisible(shell::SecurePosition(m_form.login.SecureString, PolicyAmend));
    m_screen.Members.bringToFront();
}

// Opens the panel for a new dependant, with nothing chosen in the lists and today as join and
// birth date. No row is stored until Save, but the start is already written to the audit log.
void DependantsPanel::AddDepenClick(ui::Control& sender)
{
    m_form.login.Nowlogged = 0;
    // The question after a new policy is its creator's; the tab's "Add" needs the right.
    if (&sender == &m_screen.AddDep && !allowed())
        return;
    Label420.hide();
    PanAskDepen.hide();
    m_screen.NewDepen.show();
    m_screen.NewDepen.bringToFront();
    Label98.setCaption(QStringLiteral("Add New Dependant"));
    // Must be set here, or Save would overwrite the grid row selected last.
    NewDe = true;
    NewDGend.setItemIndex(-1);
    NewDId.setText(QString());
    NewDIni.setText(QString());
    // -1 means nothing chosen, and SaveDepenClick refuses to go on until a relationship is picked.
    m_screen.NewDRel.setItemIndex(-1);
    m_screen.NewDStatus.setItemIndex(-1);
    NewDSur.setText(QString());
    const QDate today = m_form.desktop().clock().now().date();
    NewDJoin.setDate(today);
    NewDBirth.setDate(today);
    audit(QStringLiteral("Dependants add process started."));
    NewDIni.setFocus();
}

void DependantsPanel::ExitAddDepenClick()
{
    m_form.login.Nowlogged = 0;
    m_screen.NewDepen.hide();
    audit(QStringLiteral("Dependants add process cancelled."));
}

// Loads the chosen dependant for editing. Names, gender, relationship, status and premium come
// from the grid; the dates, ID number and insurer share are read from `afhank` by the row id kept
// in the grid.
void DependantsPanel::DepenSelectCell(int, int row, bool&)
{
    m_form.login.Nowlogged = 0;
    const ui::StringGrid& grid = m_screen.Depen;
    DRow = row;
    // A row without a name is a blank line of the grid and opens nothing.
    if (grid.cell(NameColumn, row).isEmpty())
        return;

    data::Query q(m_form.db(), QStringLiteral("SELECT gebdat, joindate, idno, StatusDate, insurercontr FROM afhank "
                                              "WHERE tranid = :id"));
    q.bind("id", grid.cell(RowIdColumn, row).toLongLong());
    q.open();

    // A premium that is not a whole number stops here, before the panel shows.
    const int premium = ui::wholeNumber(grid.cell(PremiumColumn, row));
    Label420.hide();
    DepenPrem = premium;
    // Kept as the starting point for saveEdit's insurer difference; text that is not a whole
    // number counts as 0.
    m_oldInsurerShare = q.field("insurercontr").asString().trimmed().toInt();
    // Without the right the details can still be looked at, but not saved.
    m_screen.SaveDepen.setEnabled(allowed());
    NewDe = false;
    Label98.setCaption(QStringLiteral("Edit Dependant"));
    m_screen.NewDepen.show();
    m_screen.NewDepen.bringToFront();

    NewDIni.setText(grid.cell(NameColumn, row));
    NewDSur.setText(grid.cell(SurnameColumn, row));
    NewDBirth.setDate(q.field("gebdat").asDate());
    NewDJoin.setDate(q.field("joindate").asDate());
    ui::ComboBox& rel = m_screen.NewDRel;
    int relation = 0;
    // At most the first nine relationships are compared, fewer if the list is shorter. A text that
    // matches none leaves position 0 selected.
    for (int i = 0; i < std::min(9, rel.count()); ++i)
        if (rel.items().at(i) == grid.cell(RelationColumn, row))
            relation = i;
    rel.setItemIndex(relation);
    NewDGend.setItemIndex(grid.cell(GenderColumn, row) == QLatin1String("Male") ? 0 : 1);
    m_screen.NewDStatus.setText(grid.cell(StatusColumn, row));
    // The status before any edit; saveEdit uses it to see whether the dependant was out of force.
    DepenPrefStat = grid.cell(StatusColumn, row);
    NewDId.setText(q.field("idno").asString());
    DepStatDate.setDate(q.field("StatusDate").asDate());

    audit(QStringLiteral("Dependants selected details."));
    NewDIni.setFocus();
}

// Checks the input, runs the add or the edit, then writes the audit row and recounts. The refusals
// at the top are silent and leave the panel as it is.
void DependantsPanel::SaveDepenClick()
{
    m_form.login.Nowlogged = 0;
    // A name needs at least four characters and a surname at least three; the relationship index
    // is also the key of the premium lookup, so it may not be -1.
    if (NewDIni.text().size() <= 3 || NewDSur.text().size() <= 2 || m_screen.NewDRel.itemIndex() < 0)
        return;
    // Only an edit is checked here. An add had its check in AddDepenClick, where the creator of a
    // new policy is let through without the right.
    if (!NewDe && !allowed())
        return;

    // Keeps a second click from saving the same dependant twice while this one runs.
    m_screen.SaveDepen.setEnabled(false);
    if (NewDe)
        saveAdd();
    else
        saveEdit();
    // Written after a refusal too.
    audit(QStringLiteral("Dependants add / update completed."));
    // iderrordepen is set only by saveAdd, so it is read only after an add; a refused edit shows
    // the message itself.
    if (NewDe && iderrordepen)
        Label420.show();
    // Both saves have reloaded the grid by now if they stored something, so the count includes the
    // change.
    count();
    m_screen.SaveDepen.setEnabled(true);
}

namespace {

/** The policy's totals as stored now, its row held until the caller's transaction ends. */
struct HeldTotals
{
    int premium = 0; ///< as the member screen shows it: `initialpayment`, or `premie` when that is 0
    int insurer = 0; ///< `mndagter`
};

// Call it inside a transaction: FOR UPDATE holds the row only until the transaction ends. An
// initialpayment of "0" with a premie of "150" gives 150, and an initialpayment of "180" gives 180
// whatever premie holds.
HeldTotals holdPolicyTotals(data::Connection& db, qint64 row)
{
    data::Query q(db, QStringLiteral("SELECT initialpayment, premie, mndagter FROM lededata WHERE tranid = :row "
                                     "FOR UPDATE"));
    q.bind("row", row).open();
    HeldTotals held;
    // No such policy: both totals stay 0 and no row is held.
    if (q.eof())
        return held;
    bool ok = false;
    const QString initial = q.field("initialpayment").asString();
    // ok tells a real 0 from text that is no number; only a real 0 falls back to premie.
    const qint64 whole = initial.trimmed().toLongLong(&ok);
    held.premium = ui::wholeNumber(ok && whole == 0 ? q.field("premie").asString() : initial);
    held.insurer = q.field("mndagter").asString().trimmed().toInt();
    return held;
}

} // namespace

// Stores a new dependant and raises the policy's totals by its rate. With 180 and 60 stored, a
// rate of 25 with an insurer share of 10 gives 205 and 70. A refusal returns before the
// transaction, with the panel still open.
void DependantsPanel::saveAdd()
{
    data::Connection& db = m_form.db();
    MemberScreen& s = m_screen;
    shell::CurrentMember& cm = m_form.member;

    const QString id = NewDId.text();
    // Set on every add, so that a refusal from an earlier one does not carry over to
    // SaveDepenClick.
    iderrordepen = thirteenDigits(id) && dependantIdInUse(db, id, true);

    const int relation = s.NewDRel.itemIndex();
    // The rate depends on the policy type, counted from 1, and on the relationship's position in
    // its list, counted from 0.
    const premium::TableRate rate = premium::lookup(db, std::nullopt, s.PolType.itemIndex() + 1, relation);

    const auto blank = [](const QString& t) { return t.isEmpty() || t == QLatin1String(" "); };
    if (blank(NewDIni.text()) || blank(NewDSur.text()) || relation < 0 || s.NewDStatus.text().isEmpty()
        || iderrordepen)
        return;

    // The dependant and the policy's totals in one short transaction, the
    // policy's row held: the totals are
    // raised from what is stored now, so that a dependant added at another
    // desk meanwhile keeps its premium in the policy's.
    int total = 0, insurer = 0;
    // Inside the block total and insurer are set from the values just read and not added to
    // themselves, so running it again gives the same sums. Keep it that way when adding to it.
    data::RunRefusedAgain(db, [&] {
        data::Transaction t(db);
        const HeldTotals held = holdPolicyTotals(db, cm.rowId());
        // A new dependant is active, whatever status was chosen.
        data::Query ins(db, QStringLiteral(
                                "INSERT INTO afhank (lidno, sur, ini, gebdat, verwskap, sex, idno, joinage, premie, "
                                "insurercontr, status, joindate, StatusDate) VALUES (:lidno, :sur, :ini, :dob, :rel, "
                                ":sex, :id, '0', :premie, :insurer, 'ACTIVE', :joined, :statusdate)"));
        // The relationship is stored as its list position. The gender is stored one higher than
        // its position: Male 1, Female 2, and 0 when none was chosen.
        ins.bind("lidno", cm.CurrentMem)
            .bind("sur", NewDSur.text())
            .bind("ini", NewDIni.text())
            .bind("dob", data::DateYmd(NewDBirth.date()))
            .bind("rel", QString::number(relation))
            .bind("sex", QString::number(NewDGend.itemIndex() + 1))
            .bind("id", id)
            .bind("premie", QString::number(rate.premium))
            .bind("insurer", rate.insurerShare)
            .bind("joined", data::DateYmd(NewDJoin.date()))
            .bind("statusdate", data::DateYmd(DepStatDate.date()));
        ins.execSql();

        s.loadDependants();
        s.NewDepen.hide();

        // A rate without a premium leaves the policy's row and the totals on the screen as they
        // are.
        if (rate.premium > 0) {
            total = held.premium + rate.premium;
            insurer = held.insurer + ui::wholeNumber(rate.insurerShare);
            data::Query up(db, QStringLiteral("UPDATE lededata SET initialpayment = :total, aantafh = :count, "
                                              "mndagter = :insurer WHERE tranid = :row"));
            // This count is replaced soon after: count() writes aantafh again with the number of
            // dependants in force.
            up.bind("total", QString::number(total))
                .bind("count", QString::number(s.NrDepen.caption().toInt() + 1))
                .bind("insurer", QString::number(insurer))
                .bind("row", cm.rowId());
            up.execSql();
        }
        t.commit();
    });
    // The screen and the current member follow only after the block has finished, so they show the
    // sums worked out in its last pass.
    if (rate.premium > 0) {
        cm.CurrMemInsCont = insurer;
        s.TotPrem.setText(QString::number(total));
        s.AllPremie.setText(QString::number(ui::wholeNumber(s.AllPremie.text()) + rate.premium));
    }
}

// Saves an edited dependant and moves the policy's totals by what its premium and insurer share
// changed. If a dependant with premium 25 and share 10 is cancelled, the differences are -25 and
// -10, and stored totals of 205 and 70 become 180 and 60.
void DependantsPanel::saveEdit()
{
    data::Connection& db = m_form.db();
    MemberScreen& s = m_screen;
    shell::CurrentMember& cm = m_form.member;
    const QString id = NewDId.text();

    // A dependant coming back into force may not take a number now in force elsewhere.
    if (!dependantInForce(DepenPrefStat) && dependantIdInUse(db, id, false)) {
        // Returns before anything is stored; the panel stays open so that the number or the status
        // can be changed.
        Label420.show();
        return;
    }

    const QString status = s.NewDStatus.text();
    // The rate is looked up again on every edit, so a changed relationship or a changed table
    // shows up as a difference even when the operator did not touch the premium.
    premium::TableRate rate = premium::lookup(db, std::nullopt, s.PolType.itemIndex() + 1, s.NewDRel.itemIndex());
    // Out of force costs nothing, so the whole former premium and share come off the totals;
    // coming back into force puts the full rate on again.
    if (!dependantInForce(status)) {
        rate.premium = 0;
        rate.insurerShare = QStringLiteral("0");
    }

    // The dependant and the totals in one short transaction, the policy's row
    // held: the totals
    // move by the difference from what is stored now.
    const int difference = rate.premium - ui::wholeNumber(s.Depen.cell(PremiumColumn, DRow));
    // The insurer total follows the dependant's share, as on an add: otherwise
    // a cancelled dependant's share stays in what every receipt books.
    const int insurerDifference = ui::wholeNumber(rate.insurerShare) - m_oldInsurerShare;
    int total = 0, insurer = 0;
    data::RunRefusedAgain(db, [&] {
        data::Transaction t(db);
        // Read after the transaction starts, so that a change made at another desk since the panel
        // opened is kept and only the difference is added.
        const HeldTotals held = holdPolicyTotals(db, cm.rowId());
        data::Query up(db, QStringLiteral("UPDATE afhank SET ini = :ini, sur = :sur, gebdat = :dob, sex = :sex, "
                                          "verwskap = :rel, idno = :id, status = :status, joindate = :joined, "
                                          "premie = :premie, insurercontr = :insurer, StatusDate = :statusdate "
                                          "WHERE tranid = :row"));
        up.bind("ini", NewDIni.text())
            .bind("sur", NewDSur.text())
            .bind("dob", data::DateYmd(NewDBirth.date()))
            .bind("sex", QString::number(NewDGend.itemIndex() + 1))
            .bind("rel", QString::number(s.NewDRel.itemIndex()))
            .bind("id", id)
            .bind("status", status)
            .bind("joined", data::DateYmd(NewDJoin.date()))
            .bind("premie", QString::number(rate.premium))
            .bind("insurer", rate.insurerShare)
            .bind("statusdate", data::DateYmd(DepStatDate.date()))
            .bind("row", s.Depen.cell(RowIdColumn, DRow).toLongLong());
        up.execSql();

        total = held.premium + difference;
        // Written only when the premium moved and the sum stays above 0; holdPolicyTotals takes a
        // stored 0 as the sign to use premie instead.
        if (difference != 0 && total > 0) {
            data::Query sum(db, QStringLiteral("UPDATE lededata SET initialpayment = :total WHERE tranid = :row"));
            sum.bind("total", QString::number(total)).bind("row", cm.rowId());
            sum.execSql();
        }
        insurer = held.insurer + insurerDifference;
        // Tested apart from the premium, as the share can change while the premium stays the same.
        if (insurerDifference != 0) {
            data::Query share(db, QStringLiteral("UPDATE lededata SET mndagter = :insurer WHERE tranid = :row"));
            share.bind("insurer", QString::number(insurer)).bind("row", cm.rowId());
            share.execSql();
        }
        t.commit();
    });
    if (difference != 0) {
        s.TotPrem.setText(QString::number(total));
        // AllPremie has no stored value here, so it is moved by the same difference from what the
        // screen shows.
        s.AllPremie.setText(QString::number(ui::wholeNumber(s.AllPremie.text()) + difference));
    }
    if (insurerDifference != 0) {
        cm.CurrMemInsCont = insurer;
        // The remembered share becomes the one just saved: 10 with a difference of -10 becomes 0.
        // A further save of the same row then measures from there and does not take the 10 off
        // twice.
        m_oldInsurerShare += insurerDifference;
    }

    // Comes last because the code above still needs the old grid row; SaveDepenClick's count()
    // then reads the new one.
    s.loadDependants();
    s.NewDepen.hide();
}

// Counts from the grid and not from the table, so the grid must be up to date when it is called.
// Four filled rows, one of them out of force, give 3 in NrADepen and 4 in NrDepen.
void DependantsPanel::count()
{
    MemberScreen& s = m_screen;
    int inForce = 0, listed = 0;
    // Starts at 1, leaving out the grid's top row.
    for (int r = 1; r < s.Depen.rowCount(); ++r) {
        const QString status = s.Depen.cell(StatusColumn, r);
        if (dependantInForce(status))
            ++inForce;
        // Blank lines of the grid have no status and are not counted.
        if (!status.isEmpty())
            ++listed;
    }
    s.NrADepen.setCaption(QString::number(inForce));
    s.NrDepen.setCaption(QString::number(listed));
    // Only the number in force is stored; the number listed is for the screen alone.
    data::Query up(m_form.db(), QStringLiteral("UPDATE lededata SET aantafh = :n WHERE lidno = :lidno"));
    up.bind("n", QString::number(inForce)).bind("lidno", m_form.member.CurrentMem);
    up.execSql();
}

} // namespace members
