/*
 * Searches and fills the table `maillist` behind one screen panel. The free functions do the
 * database work without touching a control: FindMailRows turns conditions into one SELECT, and
 * ImportMailList sends each line of a file through ReadMailLine into an INSERT. The handlers of
 * MailingListScreen take their input from the controls, call these functions and show the rows or
 * the count. MailingList1Click opens the screen; ExecClick searches, while ImporClick brings up
 * Panel21, where a file is named and beginimportClick reads it. MailListColumns, ReadMailLine's
 * fields and the INSERT's columns share one order and must keep it.
 */
#include "admin/mailinglist.h"
#include "ui/importfile.h"

#include "app/rights.h"
#include "data/query.h"
#include "data/transaction.h"
#include "platform/paths.h"
#include "receipts/paymentimport.h"
#include "shell/navigation.h"
#include "shell/tform1.h"
#include "shell/toplevelpanels.h"
#include "ui/desktop.h"
#include "ui/layout.h"

#include <stdexcept>

namespace admin {

namespace {

/** Right 73 "Mailing List". */
constexpr int MailingListRight = 73;

/** Whether the name is one of the table's columns, exactly as the list spells it. */
bool isMailColumn(const QString& name)
{
    for (const char* column : MailListColumns)
        if (name == QLatin1String(column))
            return true;
    return false;
}

QStringList mailColumnItems()
{
    QStringList items;
    for (const char* column : MailListColumns)
        items << QString::fromLatin1(column);
    return items;
}

} // namespace

std::array<QString, 11> ReadMailLine(const QString& line)
{
    std::array<QString, 11> fields;
    qsizetype from = 0;
    for (QString& field : fields) {
        if (from > line.size())
            break;
        // Each comma ends a field, and quotation marks have no special meaning. For "Ann,Lee" the
        // first pass takes "Ann" and moves `from` to 4; the second finds no comma and takes "Lee";
        // the other nine fields stay empty.
        const qsizetype comma = line.indexOf(u',', from);
        if (comma < 0) {
            // A line short of commas: what follows its last comma is one more field.
            field = line.mid(from);
            break;
        }
        field = line.mid(from, comma - from);
        from = comma + 1;
    }
    return fields;
}

std::vector<QStringList> FindMailRows(data::Connection& db, const std::vector<MailCondition>& conditions, int limit)
{
    // Only a name from the fixed list is joined into the text; every value is bound.
    QString sql = QStringLiteral("SELECT FirstName, LastName, IdNo, EMail, TelCell FROM maillist");
    QStringList where;
    std::vector<QString> values;
    for (const MailCondition& c : conditions) {
        // Tested before the column, so a column chosen without a value is ignored rather than
        // refused.
        if (c.value.isEmpty())
            continue;
        // Leaving such a value out would silently widen the search to rows it was meant to
        // exclude.
        if (c.column.isEmpty())
            throw std::invalid_argument("Choose the column of the value \"" + c.value.toStdString() + "\" !");
        if (!isMailColumn(c.column))
            throw std::invalid_argument("No such column : " + c.column.toStdString());
        where << c.column + QStringLiteral(" = :v") + QString::number(values.size());
        // Pushed after its parameter name was made from values.size(), which keeps name and index
        // equal: with the first condition empty, the second gets :v0 and the third :v1.
        values.push_back(c.value);
    }
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" LIMIT :limit");
    data::Query q(db, sql);
    for (std::size_t i = 0; i < values.size(); ++i)
        q.bind(QStringLiteral("v%1").arg(i), values[i]);
    q.bind("limit", limit);
    q.open();
    std::vector<QStringList> rows;
    // Fields are read by position, so this order must follow the SELECT list; it is also the
    // column order of the grid.
    for (data::Query& r : q.rows())
        rows.push_back({r.field(0).asString(), r.field(1).asString(), r.field(2).asString(), r.field(3).asString(),
                        r.field(4).asString()});
    return rows;
}

int ImportMailList(data::Connection& db, data::PaymentFile& file, const std::function<void(int)>& afterLine)
{
    data::Query insert(db, QStringLiteral("INSERT INTO maillist (FirstName, LastName, TelHome, TelWork, TelCell, "
                                          "Address1, Address2, City, Zip, EMail, IdNo) VALUES "
                                          "(:f0, :f1, :f2, :f3, :f4, :f5, :f6, :f7, :f8, :f9, :f10)"));
    int inserted = 0;
    QString line;
    while (file.next(line)) {
        const std::array<QString, 11> fields = ReadMailLine(line);
        // All eleven parameters are bound for every line, empty ones too; otherwise a short line
        // could go in with values left from the line before.
        for (std::size_t i = 0; i < fields.size(); ++i)
            insert.bind(QStringLiteral("f%1").arg(i), fields[i]);
        // Counting and the callback stay outside the function handed over, so a line counts once
        // its insert has succeeded; an exception leaves the loop before the count.
        data::RunRefusedAgain(db, [&] { insert.execSql(); });
        ++inserted;
        if (afterLine)
            afterLine(inserted);
    }
    return inserted;
}

// The controls already exist when the body runs: their member initialisers create them under
// `maillist` or Panel21, which is why each panel is declared before the controls on it.
MailingListScreen::MailingListScreen(shell::TForm1& form)
    : m_form(form)
    , maillist(form, QStringLiteral("maillist"))
{
    using namespace ui::layout;
    maillist.setCaptionApart(QStringLiteral("Mailing List"));
    heading(Heading, maillist.caption(), shell::toplevel::ScreenWidth);
    ConditionsCaption.setCaption(QStringLiteral("Conditions :"));
    ConditionsCaption.setBounds(16, 46, 86, RowHeight);
    const QStringList columns = mailColumnItems();
    ui::ComboBox* lists[] = {&MailColumn1, &MailColumn2, &MailColumn3};
    ui::Label* equals[] = {&Equals1, &Equals2, &Equals3};
    ui::Edit* values[] = {&MailValue1, &MailValue2, &MailValue3};
    for (int i = 0; i < 3; ++i) {
        const int top = 44 + i * 27;
        lists[i]->setStyle(ui::ComboBox::Style::DropDownList);
        lists[i]->setItems(columns);
        lists[i]->setBounds(106, top, 120, RowHeight);
        equals[i]->setCaption(QStringLiteral("="));
        equals[i]->setBounds(232, top + 2, 12, RowHeight);
        values[i]->setBounds(248, top, 244, RowHeight);
    }
    Exec.setCaption(QStringLiteral("Execute"));
    Exec.setBounds(510, 44, 75, ButtonHeight);
    LabelImportCount.setBounds(592, 48, 180, RowHeight);
    Impor.setCaption(QStringLiteral("Import"));
    Impor.setBounds(510, 98, 75, ButtonHeight);

    StringGrid4.setColCount(5);
    StringGrid4.setRowCount(MailListRows + 1);
    StringGrid4.setFixedCols(0);
    StringGrid4.setFixedRows(1);
    StringGrid4.setDefaultRowHeight(22);
    // One fixed row and twelve data rows of 22, plus 6, make a height of 292, so the grid ends at
    // 422, above the Close button at 462.
    StringGrid4.setBounds(16, 130, 755, 22 * (MailListRows + 1) + 6);
    const int widths[] = {130, 150, 130, 200, 130};
    for (int c = 0; c < 5; ++c)
        StringGrid4.setColWidth(c, widths[c]);

    CloseMail.setCaption(QStringLiteral("Close"));
    CloseMail.setBounds(704, 462, 75, ButtonHeight);

    Panel21.setCaptionApart(QStringLiteral("Import List"));
    Panel21.setBounds(180, 150, 420, 130);
    ImportHeading.setCaption(Panel21.caption());
    ImportHeading.setBounds(Margin, Margin, 200, RowHeight);
    Edit192.setBounds(Margin, 40, 360, RowHeight);
    GetFileName.setCaption(QStringLiteral("?"));
    GetFileName.setBounds(374, 38, 25, ButtonHeight);
    beginimport.setCaption(QStringLiteral("Import"));
    beginimport.setBounds(Margin, 86, 75, ButtonHeight);
    CancelImport.setCaption(QStringLiteral("Cancel"));
    CancelImport.setBounds(324, 86, 75, ButtonHeight);
    Panel21.hide();

    // The handlers capture `this`, so the screen must stay at its address while its buttons can be
    // clicked.
    Exec.onClick = [this] { ExecClick(); };
    Impor.onClick = [this] { ImporClick(); };
    CloseMail.onClick = [this] { CloseMailClick(); };
    GetFileName.onClick = [this] { GetFileNameClick(); };
    beginimport.onClick = [this] { beginimportClick(); };
    CancelImport.onClick = [this] { CancelImportClick(); };
}

// Asked again by each handler that opens a panel, picks a file or touches the table; Cancel and
// Close work without it.
bool MailingListScreen::allowed() const
{
    return shell::SecurePosition(m_form.login.SecureString, MailingListRight);
}

void MailingListScreen::MailingList1Click()
{
    if (!allowed())
        return;
    m_form.login.Nowlogged = 0;
    maillist.show();
    maillist.bringToFront();
    Panel21.hide();
    for (ui::ComboBox* list : {&MailColumn1, &MailColumn2, &MailColumn3})
        list->setItemIndex(-1);
    for (ui::Edit* value : {&MailValue1, &MailValue2, &MailValue3})
        value->setText(QString());
    LabelImportCount.setCaption(QString());
}

void MailingListScreen::ExecClick()
{
    if (!allowed())
        return;
    m_form.login.Nowlogged = 0;
    std::vector<MailCondition> conditions{{MailColumn1.text(), MailValue1.text()},
                                          {MailColumn2.text(), MailValue2.text()},
                                          {MailColumn3.text(), MailValue3.text()}};
    std::vector<QStringList> rows;
    // Only a refused condition is answered here; other exceptions go on to the caller. The return
    // comes before the grid is cleared, so a refused search leaves the earlier rows in view.
    try {
        rows = FindMailRows(m_form.db(), conditions);
    } catch (const std::invalid_argument& refused) {
        m_form.desktop().information(QString::fromStdString(refused.what()));
        return;
    }
    // All twelve rows are blanked first, as three new rows would otherwise leave rows 4 to 12 of
    // the last search below them.
    for (int r = 1; r <= MailListRows; ++r)
        StringGrid4.setRowCells(r, QStringList(5));
    int r = 1;
    for (const QStringList& row : rows)
        StringGrid4.setRowCells(r++, row);
}

void MailingListScreen::ImporClick()
{
    if (!allowed())
        return;
    m_form.login.Nowlogged = 0;
    Panel21.show();
    Panel21.bringToFront();
    Edit192.setText(QString());
}

void MailingListScreen::GetFileNameClick()
{
    if (!allowed())
        return;
    m_form.login.Nowlogged = 0;
    ui::ChooseImportFile(m_form.desktop(), m_form.paths(), Edit192);
}

void MailingListScreen::beginimportClick()
{
    if (!allowed())
        return;
    m_form.login.Nowlogged = 0;
    const QString name = Edit192.text();
    if (name.isEmpty())
        return;
    data::PaymentFile file(m_form.paths().toLocal(name), name);
    ui::Desktop& desktop = m_form.desktop();
    ImportMailList(m_form.db(), file, [&](int count) {
        // The panel closes with the first row inserted, so it stays open with its file name when
        // the file has no lines or the first insert fails.
        if (count == 1)
            Panel21.hide();
        LabelImportCount.setCaption(QStringLiteral("Imported : %1").arg(count));
        desktop.processMessages();
    });
}

// Hides the panel only; the file name stays in Edit192 until ImporClick clears it.
void MailingListScreen::CancelImportClick()
{
    m_form.login.Nowlogged = 0;
    Panel21.hide();
}

void MailingListScreen::CloseMailClick()
{
    m_form.login.Nowlogged = 0;
    m_form.navigation->closeScreen(maillist);
}

} // namespace admin
