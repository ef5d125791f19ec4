/*
 * Lists a generator's services and repairs and edits one of them at a time in an entry panel over
 * the list. Label2343 decides what Save does: empty inserts a new record, filled updates the one
 * opened, with m_opened as the state to compare against, so whatever opens an entry must set both
 * together. The parts travel between the slots of a GeneratorServiceRecord and the rows of sg48.
 * After a save the list is read again from the table.
 */
#include "fleet/generatorservices.h"

#include "data/data.h"
#include "data/querycolumn.h"
#include "fleet/gridlist.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/layout.h"
#include "ui/screenparts.h"

namespace fleet {

// The order must match the cells built in fillServiceList; sg51SelectCell takes the record key
// from column 0.
const QStringList GeneratorServicesPanel::ServiceHeadings = {QStringLiteral("id"), QStringLiteral("Date"),
                                                      QStringLiteral("Who"), QStringLiteral("Return"),
                                                      QStringLiteral("What")};

// The part has to stay in column 0, because the grid list functions take an empty first cell as
// the sign of a free row.
const QStringList GeneratorServicesPanel::PartHeadings = {QStringLiteral("Part"), QStringLiteral("Amount")};

// The run total is kept as a reference to a label and read only at the save, so that label must
// outlive this panel. GeneratorScreen ensures it by declaring details before services.
GeneratorServicesPanel::GeneratorServicesPanel(shell::TForm1& form, ui::Control& screen, const ui::Label& generatorKey,
                                               const ui::Label& runTotal)
    : GeneratorPart(form, generatorKey)
    , Panel156(screen, "Panel156")
    , Panel155(screen, "Panel155")
    , m_runTotal(runTotal)
{
    layOut();
    Button495.onClick = [this] { Button495Click(); };
    Button496.onClick = [this] { Button496Click(); };
    Button492.onClick = [this] { Button492Click(); };
    Button493.onClick = [this] { Button493Click(); };
    Button491.onClick = [this] { Button491Click(); };
    Button494.onClick = [this] { Button494Click(); };
    sg51.onSelectCell = [this](int col, int row, bool&) { sg51SelectCell(col, row); };
    sg48.onSelectCell = [this](int col, int row, bool&) { sg48SelectCell(col, row); };
}

void GeneratorServicesPanel::layOut()
{
    using namespace ui::layout;
    PlaceGeneratorBox(Panel156, Panel156Title, QStringLiteral("Services and Repairs"));
    sg51.setBounds(10, 32, 560, GeneratorBoxHeight - 32 - 44);
    listGrid(sg51, ServiceHeadings, {-1, 110, 200, 110, 110});
    Button495.setCaption(QStringLiteral("Service"));
    Button496.setCaption(QStringLiteral("Repair"));
    Button495.setBounds(590, 32, 150, ButtonHeight);
    Button496.setBounds(590, 32 + ButtonHeight + Gap, 150, ButtonHeight);
    PlaceGeneratorClose(Button494);

    Panel155.hide();
    Panel155.setBounds(GeneratorBoxLeft, GeneratorBoxTop, GeneratorBoxWidth, GeneratorBoxHeight);
    Panel155.setCaptionApart(QStringLiteral("Generator Service"));
    titleBox(Panel155, Label2337, Panel155.caption(), GeneratorBoxWidth - 80);
    Label2343.setBounds(GeneratorBoxWidth - 70, 6, 60, RowHeight);
    // Never shown: the label only stores the key of the opened record for the save.
    Label2343.hide();
    ServiceDateCaption.setCaption(QStringLiteral("Service Date"));
    ServicedByCaption.setCaption(QStringLiteral("Serviced By"));
    LoanCaption.setCaption(QStringLiteral("Loan Generator"));
    ReturnCaption.setCaption(QStringLiteral("Return Date"));
    PartCaption.setCaption(QStringLiteral("Parts Used"));
    AmountCaption.setCaption(QStringLiteral("Amount"));
    // The returned position lies below the last field, so the Add button moves along when a field
    // is added or removed.
    const int below = fields({{&ServiceDateCaption, &dt221}, {&ServicedByCaption, &Edit656}, {&LoanCaption, &ComboBox207},
                              {&ReturnCaption, &dt222}, {&PartCaption, &ComboBox208}, {&AmountCaption, &Edit657}},
                             10, 34, 110, 220);
    Button492.setCaption(QStringLiteral("Add"));
    Button492.setBounds(124, below + 2, 90, ButtonHeight);
    sg48.setBounds(380, 34, GeneratorBoxWidth - 390, GeneratorBoxHeight - 34 - 44);
    listGrid(sg48, PartHeadings, {230, 100});
    Button493.setCaption(QStringLiteral("Save"));
    Button493.setBounds(GeneratorBoxCloseLeft - 90, GeneratorBoxCloseTop, 80, ButtonHeight);
    Button491.setCaption(QStringLiteral("Cancel"));
    Button491.setBounds(GeneratorBoxCloseLeft, GeneratorBoxCloseTop, 80, ButtonHeight);
}

void GeneratorServicesPanel::fillServiceList()
{
    GridListFill fill(sg51, ServiceHeadings);
    sg51.setColWidth(0, -1);
    data::Query q(m_form.db(), QStringLiteral(
        "SELECT tranid, servdate, servby, retdate, servrep FROM genserv WHERE generat = :id ORDER BY tranid"));
    q.bind("id", generator()).open();
    for (data::Query& r : q.rows()) {
        const QString kind = r.field("servrep").asString();
        // The table stores the short codes "Serv" and "Reps", the same two that Button493Click
        // writes; another value leaves the cell empty.
        fill.add(ui::gridRow(r.field("tranid").asString(), GridListDate(r.field("servdate")), r.field("servby").asString(),
                             GridListDate(r.field("retdate")),
                             kind == QLatin1String("Serv") ? QStringLiteral("Service")
                                                           : kind == QLatin1String("Reps") ? QStringLiteral("Repair") : QString()));
    }
}

void GeneratorServicesPanel::Button489Click()
{
    touch();
    Panel156.show();
    Panel156.bringToFront();
    // An entry left open would otherwise reappear with the list, perhaps for a generator chosen
    // since.
    Panel155.hide();
    fillServiceList();
}

void GeneratorServicesPanel::loadServiceLists()
{
    if (ComboBox207.count() < 3) {
        data::Query q(m_form.db(), QStringLiteral("SELECT assetnr FROM generat ORDER BY tranid"));
        for (const QString& a : data::QueryColumn(q))
            ComboBox207.addItem(a);
    }
    if (ComboBox208.count() < 3) {
        // Parts are offered by description, and it is the description, not the stock code, that
        // ends up in a part slot of the record.
        data::Query q(m_form.db(), QStringLiteral("SELECT description FROM stock WHERE stockcode LIKE 've%' ORDER BY tranid"));
        for (const QString& d : data::QueryColumn(q))
            ComboBox208.addItem(d);
    }
}

void GeneratorServicesPanel::openServiceEntry(const QString& title)
{
    touch();
    // More than a heading: Button493Click compares this caption with "Generator Service" to pick
    // the kind, and any other text is saved as "Reps". A change of wording has to be made in both
    // places.
    Label2337.setCaption(title);
    Panel155.show();
    Panel155.bringToFront();
    const QDate today = now().date();
    dt221.setDate(today);
    dt222.setDate(today);
    for (ui::Edit* e : {&Edit656, &Edit657})
        e->setText(QString());
    ComboBox207.setText(QString());
    ComboBox208.setText(QString());
    // The empty key makes Save insert. Clearing m_opened below goes with it, so that edited()
    // gives the new record no key either.
    Label2343.setCaption(QString());
    m_opened = GeneratorServiceRecord();
    // Leaves one blank row, so the parts of the entry shown before do not pass into the new
    // record.
    ResetGridList(sg48, PartHeadings);
    loadServiceLists();
}

void GeneratorServicesPanel::Button495Click() { openServiceEntry(QStringLiteral("Generator Service")); }

void GeneratorServicesPanel::Button496Click() { openServiceEntry(QStringLiteral("Generator Repair")); }

void GeneratorServicesPanel::Button492Click()
{
    touch();
    // A part of one character or a missing amount is ignored without a message, and the boxes keep
    // what was typed.
    if (ComboBox208.text().size() <= 1 || Edit657.text().isEmpty())
        return;
    // A record has ten part slots: an eleventh line would be dropped at the save without a word.
    if (FirstEmptyGridListRow(sg48) > MaxParts) {
        // With rows 1 to 10 filled, the first free row is 11, which is above MaxParts. The word
        // "ten" in the text is written out and has to follow MaxParts if that changes.
        m_form.desktop().message(ui::MessageKind::Warning, QString(),
                                 QStringLiteral("A service or repair holds ten parts at the most."));
        return;
    }
    AddToGridList(sg48, {ComboBox208.text(), Edit657.text()});
    ComboBox208.setText(QString());
    Edit657.setText(QString());
}

GeneratorServiceRecord GeneratorServicesPanel::edited() const
{
    GeneratorServiceRecord r;
    // Comes from the opened record, so it is empty for a new entry.
    r.tranid = m_opened.tranid;
    r.servdate = dt221.date();
    r.servby = Edit656.text();
    r.loangen = ComboBox207.text();
    r.retdate = dt222.date();
    // The grid's lines in order into the slots; the slots past its lines empty.
    for (int k = 1; k <= MaxParts; ++k) {
        // Every slot is written. With two lines rowCount is 3, so rows 1 and 2 fill slots 0 and 1,
        // and slots 2 to 9 become empty; a part removed from the grid therefore differs from the
        // opened record.
        const bool line = k < sg48.rowCount();
        r.parts[std::size_t(k - 1)] = line ? sg48.cell(0, k) : QString();
        r.amounts[std::size_t(k - 1)] = line ? sg48.cell(1, k) : QString();
    }
    return r;
}

void GeneratorServicesPanel::Button493Click()
{
    touch();
    const GeneratorServiceRecord r = edited();
    // Only an insert takes the kind, the generator's key and the run total, the last as its label
    // reads at this moment. An update passes the opened record instead and does not look at the
    // title.
    if (!Label2343.caption().isEmpty())
        SaveGeneratorService(m_form.db(), m_opened, r, m_form.login.UserName);
    else
        InsertGeneratorService(m_form.db(), r,
                               Label2337.caption() == QLatin1String("Generator Service") ? QStringLiteral("Serv")
                                                                                         : QStringLiteral("Reps"),
                               generator(), m_form.login.UserName, m_runTotal.caption());
    m_form.desktop().processMessages();
    Panel155.hide();
    // Read from the table rather than patched in the grid, so a new record appears with the key
    // that a later selection needs.
    fillServiceList();
}

// Only hides the entry. The key and m_opened stay as they are until the next entry opened replaces
// them.
void GeneratorServicesPanel::Button491Click() { Panel155.hide(); }

void GeneratorServicesPanel::Button494Click() { Panel156.hide(); }

void GeneratorServicesPanel::sg51SelectCell(int col, int row)
{
    Q_UNUSED(col);
    touch();
    // The key check also turns away the blank row 1 of an empty list.
    if (row < 1 || !GridListKey(sg51.cell(0, row)))
        return;
    Label2343.setCaption(sg51.cell(0, row));
    // A record gone meanwhile leaves nothing of the last one to compare with.
    m_opened = GeneratorServiceRecord();
    m_opened.tranid = Label2343.caption();
    const std::optional<GeneratorServiceRecord> r = LoadGeneratorService(m_form.db(), Label2343.caption());
    if (!r)
        return;
    m_opened = *r;
    Panel155.show();
    Panel155.bringToFront();
    loadServiceLists();
    // A part typed but not added belongs to the entry shown before and must not be added to this
    // one.
    ComboBox208.setText(QString());
    Edit657.setText(QString());
    dt221.setDate(r->servdate);
    Edit656.setText(r->servby);
    ComboBox207.setText(r->loangen);
    dt222.setDate(r->retdate);
    // Back to the header and one blank row, the starting point from which the loop below grows the
    // grid.
    ResetGridList(sg48, PartHeadings);
    // Slot k goes to row k, not to the next free row, so that edited() reads it back into the same
    // slot. With only slots 1 and 3 filled, the grid has 2 rows when k reaches 3; rows 2 and 3 are
    // added blank, then row 3 is written.
    for (int k = 1; k <= MaxParts; ++k) {
        const QString& part = r->parts[std::size_t(k - 1)];
        if (part.size() > 3) {
            // A grown grid shows again what its rows held before: the slots between are emptied.
            for (int line = sg48.rowCount(); line < k + 1; ++line) {
                sg48.setRowCount(line + 1);
                sg48.setRowCells(line, {QString(), QString()});
            }
            sg48.setRowCells(k, {part, r->amounts[std::size_t(k - 1)]});
        }
    }
}

void GeneratorServicesPanel::sg48SelectCell(int col, int row)
{
    Q_UNUSED(col);
    touch();
    if (row < 1 || sg48.cell(0, row).isEmpty())
        return;
    // With one base row, removing the only part blanks row 1 instead of leaving the grid with
    // nothing but its header.
    RemoveGridListRow(sg48, row, 1);
}

} // namespace fleet
