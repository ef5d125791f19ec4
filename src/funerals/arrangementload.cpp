// A stored arrangement's `funeral` row shown on every page of the wizard.
// The columns go into the controls the save reads them from (the column
// map, arrangementcolumns.h), so that a save straight after the load writes
// the row back as it was. The order is fixed: ticking a box runs its click
// handler (the size boxes apply the plan's defaults, the package options
// and the tent and groceries boxes re-total page 3), so what those
// handlers write is loaded after them and the stored values win.

#include "data/auditrow.h"
#include "data/asloaded.h"
#include "data/codegroup.h"
#include "data/data.h"
#include "funerals/arrangementcolumns.h"
#include "funerals/arrangementsscreen.h"
#include "funerals/invoicetotals.h"
#include "funerals/packagedeals.h"
#include "funerals/pagetwoentry.h"
#include "funerals/trackerrows.h"
#include "platform/editionsettings.h"
#include "shell/tform1.h"
#include "shell/welcomepanel.h"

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

void ArrangementsScreen::replacePlansOutsideVlm()
{
    if (m_form.Welcome->Label2693.caption() == QLatin1String("VLM"))
        return;
    QStringList plans;
    for (const data::CodeRow& r : data::LoadCodeGroup(m_form.db(), {33}, data::CodeOrder::TableOrder))
        plans << r.branchDesc;
    pageOne.PolTipe.setItems(plans);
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
    loadPackage(row);
    loadPageThree(row);
    management.load(row);
    loadAuthCancel(row, from);
    workshop.load(row);
    // Loaded once more after the workshop's boxes, which page 3's re-total reads, should it have changed.
    loadColumns(row, {"nogroc"});
    pageThree.Button353.show();
    showInFront(pageOne.FunArr);
    pageOne.Label2003.hide();
    loadTransportPanels(row, from);
}

void ArrangementsScreen::loadPackage(data::Query& row)
{
    // The package of page 1; its options on page 3 recompute the package amounts.
    const QString package = row.field(QStringLiteral("package")).asString();
    if (package.size() < 3)
        pageOne.ComboBox259.setText(kNoPackage);
    else
        pageOne.ComboBox259.setText(package);
    loadColumns(row, {"puplow", "pupex"});
    // A cash funeral shows the package as stored, and the member who referred it.
    if (pageOne.FunTipe.text().toUpper() == QLatin1String("CASH FUNERAL")) {
        for (ui::Control* c : std::initializer_list<ui::Control*>{&pageOne.Label2617, &pageOne.ComboBox259,
                                                                  &pageOne.Label2618, &pageOne.Edit755})
            c->show();
        pageOne.ComboBox259.setText(package);
        pageOne.Edit755.setText(row.field(QStringLiteral("membpack")).asString());
    }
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

void ArrangementsScreen::loadAuthCancel(data::Query& row, Opening from)
{
    const auto text = [&](const char* column) { return row.field(QString::fromLatin1(column)).asString(); };
    authCancel.load(row);
    // A cancelled authorisation names the deceased's arrangement that holds one now.
    if (text("authcan") == QLatin1String("Y")) {
        // Page 1's note is the list's: opened by the deceased, page 1 shows none.
        if (from == Opening::List) {
            data::Query other(m_form.db(), QStringLiteral("SELECT authno FROM funeral WHERE decid = :decid AND "
                                                          "authcan IS NULL ORDER BY tranid LIMIT 1"));
            other.bind("decid", text("DecId")).open();
            pageOne.Label2066.setCaption(QStringLiteral("This auth cancelled. Please see auth : ") +
                                 (other.eof() ? QString() : other.field("authno").asString()));
        }
    } else {
        pageOne.Label2066.setCaption(QString());
    }
}

void ArrangementsScreen::loadTransportPanels(data::Query& row, Opening from)
{
    const auto text = [&](const char* column) { return row.field(QString::fromLatin1(column)).asString(); };
    // Transfers, the tracker's kilometres and times, and the legs the tracker filled.
    loadColumns(row, {"transveh1", "transveh2", "transveh3", "transodo1", "transodo2", "transodo3", "transodod1",
                      "transodod2", "transodod3", "exmunveh1", "exmunveh2", "exmunodo1", "exmunodo11", "exmunodo2",
                      "exmunodo22", "chugpe", "chugps", "gragpe", "gragps"});
    for (ui::Edit* km : {&transfers.Edit567, &transfers.Edit570, &transfers.Edit573})
        km->setText(QString());
    if (from == Opening::Deceased) {
        transfers.Edit578.setText(QString());
        transfers.Edit579.setText(QString());
    }
    const ui::Form& form = ViewArrange.form();
    // The times in the record's order, the branch times first: a date picker
    // shared by several legs keeps the last leg's date, the Mortuary To Home
    // picker that of the Mortuary To Home times.
    for (const int at : trackerSaveOrder()) {
        const TrackerRow& r = trackerRows()[size_t(at)];
        form.get<ui::Edit>(QString::fromLatin1(r.odometer1)).setText(text(r.odometer1Column));
        form.get<ui::Edit>(QString::fromLatin1(r.odometer2)).setText(text(r.odometer2Column));
        for (auto [column, picker] : {std::pair{r.leftColumn, r.left}, {r.arrivedColumn, r.arrived}}) {
            if (const std::optional<QDateTime> at = loadMoment(row.field(QString::fromLatin1(column)))) {
                form.get<ui::DateTimePicker>(QString::fromLatin1(r.date)).setDate(at->date());
                form.get<ui::DateTimePicker>(QString::fromLatin1(picker)).setTime(at->time());
            }
        }
    }
    QString filled = text("netfilled");
    while (filled.size() < 10)
        filled += QLatin1Char('0');
    int leg = 0;
    for (const TrackerRow& r : trackerRows())
        form.get<ui::CheckBox>(QString::fromLatin1(r.filled)).setChecked(filled.at(leg++) == QLatin1Char('1'));
}

bool ArrangementsScreen::openArrangementOfDeceased(const QString& decid)
{
    m_form.login.Nowlogged = 0;
    replacePlansOutsideVlm();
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
    for (ui::Panel* p : {&workshop.Panel140, &specialCoffin.Panel34, &transfers.Panel72, &authCancel.Panel20})
        p->hide();
    ViewArrange.show();
    ViewArrange.bringToFront();
    showInFront(pageOne.FunArr);
    pageOne.Label2003.hide();

    return true;
}

} // namespace funerals
