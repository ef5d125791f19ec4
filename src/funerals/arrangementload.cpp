// A stored arrangement's `funeral` row shown on every page of the wizard.
// The columns go into the controls the save reads them from (the column
// map, arrangementcolumns.h), so that a save straight after the load writes
// the row back as it was. The order is fixed: ticking a box runs its click
// handler (the size boxes apply the plan's defaults, the package options
// and the tent and groceries boxes re-total page 3), so what those
// handlers write is loaded after them and the stored values win.

#include "data/auditrow.h"
#include "data/asloaded.h"
#include "data/data.h"
#include "funerals/arrangementcolumns.h"
#include "funerals/arrangementsscreen.h"
#include "funerals/invoicetotals.h"
#include "funerals/packagedeals.h"
#include "funerals/pagetwoentry.h"
#include "platform/editionsettings.h"
#include "shell/tform1.h"

#include <algorithm>

namespace funerals {

namespace {

/**
 * The end times of the legs: their date picker is the leg's own, given by
 * the leg's date column, so only the time is taken; an end time stored
 * without a date (or on another day) does not move the leg.
 */
constexpr const char* kLoadEndTimesOnly[] = {"tttimes1", "tttimes2", "tttimes3", "morttohomeend", "bodtrandt2",
                                             "bodtrandt3"};

bool loadsEndTimeOnly(const char* column)
{
    return std::ranges::any_of(kLoadEndTimesOnly, [&](const char* c) { return qstricmp(c, column) == 0; });
}

/** "Y" ticks. */
bool loadFlag(const data::Field& f) { return f.asString() == QLatin1String("Y"); }

} // namespace

void loadText(ui::Control& c, const QString& text)
{
    if (auto* edit = dynamic_cast<ui::Edit*>(&c))
        edit->setText(text);
    else if (auto* list = dynamic_cast<ui::ComboBox*>(&c))
        list->setText(text);
    else if (auto* label = dynamic_cast<ui::Label*>(&c))
        label->setCaption(text);
    else if (auto* memo = dynamic_cast<ui::Memo*>(&c))
        memo->setText(text);
    else
        throw std::logic_error(("no text on " + c.name()).toStdString());
}

std::optional<QDateTime> loadMoment(const data::Field& f)
{
    try {
        return f.asDateTime();
    } catch (const data::DatabaseError&) {
        return std::nullopt;
    }
}

void ArrangementsScreen::loadColumns(data::Query& row, std::initializer_list<const char*> columns)
{
    LoadColumns(ViewArrange.form(), row, columns);
}

void loadSelection(ui::ComboBox& list, const QString& stored)
{
    const qsizetype at = list.items().indexOf(stored);
    if (at >= 0)
        list.setItemIndex(int(at));
    else
        list.setText(stored);
}

void LoadColumns(const ui::Form& form, data::Query& row, std::initializer_list<const char*> columns)
{
    for (const char* name : columns) {
        const FuneralColumn* c = funeralColumn(QString::fromLatin1(name));
        if (!c)
            throw std::logic_error(std::string("no column ") + name);
        const QStringList controls = c->controlNames();
        const data::Field f = row.field(QString::fromLatin1(c->column));
        switch (c->form) {
        case ColumnForm::FlagYN: form.get<ui::CheckBox>(controls.at(0)).setChecked(loadFlag(f)); break;
        case ColumnForm::Flag10:
            form.get<ui::CheckBox>(controls.at(0)).setChecked(f.asString() == QLatin1String("1"));
            break;
        case ColumnForm::Date:
            if (const std::optional<QDateTime> at = loadMoment(f))
                form.get<ui::DateTimePicker>(controls.at(0)).setDate(at->date());
            break;
        case ColumnForm::MomentMinutes:
        case ColumnForm::MomentSeconds:
            if (const std::optional<QDateTime> at = loadMoment(f)) {
                if (!loadsEndTimeOnly(name))
                    form.get<ui::DateTimePicker>(controls.at(0)).setDate(at->date());
                form.get<ui::DateTimePicker>(controls.at(1)).setTime(at->time());
            }
            break;
        default:
            // Text, amounts, lines, and the columns shown where only other screens write them.
            if (controls.isEmpty())
                throw std::logic_error(std::string("no control for ") + name);
            loadText(*form.findControl(controls.at(0)), f.asString());
            break;
        }
    }
}

void ArrangementsScreen::loadArrangement(data::Query& row, Opening from)
{
    m_asLoaded = row.field(QStringLiteral("asloaded")).asString();
    // The pages in this order: the boxes that re-total page 3 first, the
    // commissions before the size box whose plan defaults they would
    // otherwise take as the coffin's base, the size box before the items it
    // fills, the package before the total it recomputes. What a click
    // handler writes is loaded after it.
    pageThree.loadTotalBoxes(row);
    m_form.member.cardcount = 0;
    pageOne.load(row);
    pageTwo.loadCommissions(row);
    pageOne.loadCoffinSize(row);
    transportPage.load(row, from == Opening::List);
    pageTwo.load(row);
    cremationPage.load(row);
    pageOne.loadPackage(row);
    pageThree.loadPackageOptions(row);
    pageOne.loadCashPackage(row);
    loadPageThree(row);
    management.load(row);
    authCancel.load(row);
    pageOne.loadCancelledNote(row, from == Opening::List);
    workshop.load(row);
    // Loaded once more after the workshop's boxes, which page 3's re-total reads, should it have changed.
    loadColumns(row, {"nogroc"});
    pageThree.Button353.show();
    showInFront(pageOne.FunArr);
    pageOne.Label2003.hide();
    transfers.load(row, from == Opening::Deceased);
    tracker.load(row);
}

void ArrangementsScreen::loadPageThree(data::Query& row)
{
    // The member's upgrades belong to the firm's policy funeral, the package options to the others.
    const bool policy = pageOne.FunTipe.text() == QLatin1String("VLM Policy");
    for (ui::Control* c : m_upgradeBlock)
        c->setVisible(policy);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&pageThree.CheckBox541, &pageThree.CheckBox542})
        c->setVisible(!policy);
    pageThree.load(row);
    // The upgrades, from the arrangement's own branch's coffins.
    if (pageThree.ComboBox105.count() < 3)
        fillCoffinLists();
    pageThree.loadUpgrades(row);
}

bool ArrangementsScreen::openArrangementOfDeceased(const QString& decid)
{
    m_form.login.Nowlogged = 0;
    pageOne.replacePlansOutsideVlm();
    // The deceased's first arrangement. No identity number names no
    // deceased: the arrangements kept without one are not theirs.
    if (decid.trimmed().isEmpty())
        return false;
    data::Query row(m_form.db(), QStringLiteral("SELECT *, %1 AS asloaded FROM funeral WHERE decid = :decid "
                                                "ORDER BY tranid LIMIT 1")
                                     .arg(data::RowFingerprint(savedColumns())));
    row.bind("decid", decid).open();
    if (row.eof())
        return false;

    // It becomes the open arrangement: Save and the tracker's Save write this row.
    pageOne.Label2066.setCaption(QString());
    pageThree.FunBal.setText(QString());
    m_wizard.NewFun = false;
    m_wizard.FunSel = row.field("tranid").asInt();

    // Every column as the list's opening loads it. The balance box
    // shows `upgradetot`, not the stored `Balance`: it is the box the save
    // writes `upgradetot` from, and this arrangement is the one a save writes.
    loadArrangement(row, Opening::Deceased);

    // The workshop's and finance's buttons by the operator's branch.
    const QString& branch = m_form.login.UserBranch;
    const bool workshopBranch = branch == QLatin1String("Workshop") || branch == QLatin1String("Head Office");
    for (ui::Button* b : {&workshop.Button355, &workshop.Button375, &workshop.Button437})
        b->setVisible(workshopBranch);
    list.Button389.setVisible(branch == QLatin1String("Finance") || branch == QLatin1String("Head Office"));

    // The panels over the wizard hidden, page one in front.
    for (ui::Panel* p : std::initializer_list<ui::Panel*>{&workshop.Panel140, &specialCoffin.Panel34,
                                                          &transfers.Panel72, &authCancel.Panel20})
        p->hide();
    ViewArrange.show();
    ViewArrange.bringToFront();
    showInFront(pageOne.FunArr);
    pageOne.Label2003.hide();

    return true;
}

} // namespace funerals
