/*
 * Puts a document store into its starting state from a StoreOpening, so one sequence serves more
 * than one store. OpenStore hides the boxes and empties the document controls, fills the list from
 * ReadableDocuments, shows the editing buttons by right, writes the audit row and then brings up
 * the index and fills its chapter column. The order matters for a control that stands in both
 * lists: the hiding runs first and the right has the last word.
 */
#include "office/storeopener.h"

#include "app/rights.h"
#include "data/auditrow.h"
#include "data/codegroup.h"
#include "data/query.h"
#include "shell/tform1.h"
#include "ui/controls.h"
#include "ui/desktop.h"

namespace office {

namespace {

/** Right 60 "Edit OP": the editing buttons of both stores. */
constexpr int EditStoresRight = 60;
/** The code group of the procedures' chapters. */
constexpr int ChapterGroup = 39;
/** Rows of an index grid at every opening: the heading and twenty entries. */
constexpr int IndexRows = 21;

} // namespace

const QStringList& DorsqlInstructionTitles()
{
    static const QStringList titles = {
        QStringLiteral("6 Cooling Facilities (Dials)"),
        QStringLiteral("7 Completion of Documents for Submission:  Corrections"),
        QStringLiteral("8 Confirmation to Insurance Co. relating to Cadavers"),
        QStringLiteral("9 Company Banking"),
        QStringLiteral("10 Branch Level Quotations"),
        QStringLiteral("11 Funeral Checklists"),
        QStringLiteral("12 Leave Accrual (Amend to 3.6)"),
        QStringLiteral("13 Olverra NFDA Membership Cards"),
        QStringLiteral("14 Change in Co. vehicle travelling Speeds"),
        QStringLiteral("15 Preventative Maint & Cleanliness Insp (Vehicles)"),
        QStringLiteral("16 Travelling Speed on Gravel Roads & Tyre Deteriations"),
        QStringLiteral("17 NFDA Removal Fees for Members & Non Members"),
        QStringLiteral("18 Submission / Approval / Receivement of F/C/L"),
        QStringLiteral("19 Loading of F/C/L s on Intranet System"),
        QStringLiteral("20 Vehicle Inspections (Push Dents)"),
    };
    return titles;
}

QStringList ReadableDocuments(data::Connection& db, const char* table, const QStringList& audiences)
{
    // Each of the three audiences is tried in each of the three branch columns; a row that matches
    // several times is still listed once.
    data::Query q(db, QStringLiteral("SELECT opname FROM %1 WHERE branch IN (:own, :all, :other) "
                                     "OR branch1 IN (:own, :all, :other) OR branch2 IN (:own, :all, :other)")
                          .arg(QLatin1String(table)));
    // value() gives an empty string for a missing audience instead of running past the end of a
    // shorter list.
    q.bind("own", audiences.value(0)).bind("all", audiences.value(1)).bind("other", audiences.value(2));
    q.open();
    QStringList names;
    for (data::Query& r : q.rows())
        names << r.field("opname").asString();
    return names;
}

void OpenStore(shell::TForm1& form, const StoreOpening& s)
{
    shell::LoginState& login = form.login;
    ui::Desktop& desktop = form.desktop();
    login.Nowlogged = 0;

    for (ui::Control* c : s.hidden)
        c->hide();
    s.screen.show();
    s.screen.bringToFront();

    s.list.clearItems();
    s.copy.clear();
    s.area.setEnabled(true);
    s.area.clear();
    s.list.setText(QString());
    s.title.setCaption(QString());
    desktop.processMessages();

    const QStringList names =
        ReadableDocuments(form.db(), s.table, ReaderAudiences(s.store, login.UserBranch, login.databasename));
    for (const QString& name : names)
        s.list.addItem(name);
    desktop.processMessages();

    // Overrides the hiding above for a button in both lists, such as logsButton, which
    // StoreScreen::open puts in each.
    const bool editor = shell::SecurePosition(login.SecureString, EditStoresRight);
    for (ui::Control* c : s.editing)
        c->setVisible(editor);

    data::WriteAuditRow(form.db(), {login.UserName, login.mymac, QString()}, QString::fromLatin1(s.openedAudit));

    // Cuts the rows that a longer chapter list or listing added earlier.
    s.index.setRowCount(IndexRows);
    s.indexBox.show();
    s.indexBox.bringToFront();

    if (s.fill == IndexFill::Chapters) {
        const std::vector<data::CodeRow> chapters = data::LoadCodeGroup(form.db(), {ChapterGroup}, data::CodeOrder::ByDescription);
        // The old titles go first, since fewer chapters than last time would leave the rest
        // standing below the new ones.
        for (int row = 1; row < s.index.rowCount(); ++row)
            s.index.setCell(0, row, QString());
        int row = 1;
        for (const data::CodeRow& chapter : chapters) {
            // Twenty chapters fit rows 1 to 20; a twenty-first goes to row 21 and makes the grid
            // 22 rows.
            if (row >= s.index.rowCount())
                s.index.setRowCount(row + 1);
            s.index.setCell(0, row, chapter.description);
            ++row;
        }
    } else if (login.curdir.toUpper() == QLatin1String("C:\\DORSQL6")) {
        // The first title goes to row 1, under the heading, and the fifteenth to row 15, well
        // within the 21 rows set above.
        const QStringList& titles = DorsqlInstructionTitles();
        for (int i = 0; i < titles.size(); ++i)
            s.index.setCell(0, i + 1, titles[i]);
    }
    desktop.processMessages();
}

} // namespace office
