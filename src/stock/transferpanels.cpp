// "Transfer Stock" and "Import Stock" of the stock screen: a direct move of
// one code (and a unit) between two branches, journalled on both sides, and
// a branch's figures set from the inventory file.

#include "data/data.h"
#include "platform/textfile.h"
#include "shell/pleasewait.h"
#include "shell/tform1.h"
#include "stock/branchtransfer.h"
#include "stock/stockimport.h"
#include "stock/stockscreen.h"
#include "ui/desktop.h"
#include "ui/layout.h"

namespace stock {

namespace {

/** Every branch name, in the order read. */
QStringList branchNames(data::Connection& db)
{
    // Ordered by tranid, so the boxes filled from this list show the branches in the order of
    // their keys, not by name.
    data::Query q(db, QStringLiteral("SELECT branchname FROM branch ORDER BY tranid"));
    q.open();
    QStringList names;
    for (data::Query& r : q.rows())
        names << r.field("branchname").asString();
    return names;
}

/** Whether the box's text is one of its items: chosen from the list. */
bool chosenFromList(const ui::ComboBox& box)
{
    // The match is exact and case-sensitive, so a half-typed code fails it, and so does a cleared
    // box unless the list itself holds an empty entry.
    return box.items().contains(box.text());
}

/** The progress figure of the import's wait notice, repainted every so many records. */
constexpr int ImportRepaintEvery = 50;

/** The skipped records the closing message names one by one; the rest it counts. */
constexpr qsizetype SkippedNamed = 20;

} // namespace

// Captions, bounds and box styles of both panels are set here, and both end up hidden until their
// menu clicks show them. The variable top carries the next free height down a panel:
// layout::fields returns it after the last row, and the error line and buttons are placed from it.
void StockScreen::layOutTransferPanels()
{
    namespace layout = ui::layout;
    constexpr int Width = 400, Left = 16, CaptionW = 110, BoxW = 200;
    constexpr int BoxLeft = Left + CaptionW + 4;
    Panel9.setCaptionApart(QStringLiteral("Transfer Stock"));
    Panel9.setBounds(194, 40, Width, 380);
    layout::heading(Panel9Heading, QStringLiteral("Transfer Stock"), Width);
    for (auto [label, caption] :
         {std::pair{&ComboBox25Label, "Stock Code :"}, std::pair{&ComboBox26Label, "From Branch :"},
          std::pair{&ComboBox27Label, "To Branch :"}, std::pair{&Edit167Label, "Amount"},
          std::pair{&ComboBox269Label, "ItemNr"}, std::pair{&Edit631Label, "CT Nr"},
          std::pair{&Edit632Label, "Purchase Order"}, std::pair{&Edit633Label, "Pastel Nr"}})
        label->setCaption(QString::fromLatin1(caption));
    // A row with nullptr has no caption of its own. Label2204 takes such a row under the stock
    // code, where the code's description is shown.
    int top = layout::fields({{&ComboBox25Label, &ComboBox25},
                              {nullptr, &Label2204},
                              {&ComboBox26Label, &ComboBox26},
                              {&ComboBox27Label, &ComboBox27},
                              {&Edit167Label, &Edit167},
                              {&ComboBox269Label, &ComboBox269},
                              {&Edit631Label, &Edit631},
                              {&Edit632Label, &Edit632},
                              {&Edit633Label, &Edit633}},
                             Left, 44, CaptionW, BoxW);
    // This has to follow layout::fields, because the label keeps the top that call gave it. Just
    // the width changes: BoxLeft is 16 + 110 + 4 = 130, so the label gets 400 - 16 - 130 = 254
    // instead of the 200 of a box, leaving room for long descriptions.
    Label2204.setBounds(BoxLeft, Label2204.top(), Width - Left - BoxLeft, layout::RowHeight);
    // ComboBox25 is left out and still takes typed text. That is why its handlers test the text
    // against the list before using it.
    for (ui::ComboBox* box : {&ComboBox26, &ComboBox27, &ComboBox269})
        box->setStyle(ui::ComboBox::Style::DropDownList);
    Edit167.setText(QStringLiteral("1"));
    Edit167.setReadOnly(true);
    Label882.setCaption(QStringLiteral("Stock Code Error !"));
    Label882.setBounds(Left, top, Width - 2 * Left, layout::RowHeight);
    Label882.setFontColour(ui::colour::Red);
    Label882.hide();
    top += 30;
    Button79.setCaption(QStringLiteral("Cancel"));
    // The buttons are set from the right edge inwards: this one starts at 400 - 16 - 80 = 304, and
    // TranNow is measured from its left side, so this one must be placed first.
    Button79.setBounds(Width - Left - 80, top, 80, layout::ButtonHeight);
    TranNow.setCaption(QStringLiteral("Transfer"));
    TranNow.setBounds(Button79.left() - layout::Gap - 80, top, 80, layout::ButtonHeight);
    Panel9.hide();

    constexpr int ImportWidth = 252, ImportCaptionW = 64, ImportBoxW = 150;
    Panel10.setCaptionApart(QStringLiteral("Import Stock"));
    Panel10.setBounds(520, 90, ImportWidth, 160);
    layout::heading(Panel10Heading, QStringLiteral("Import Stock"), ImportWidth);
    Edit170Label.setCaption(QStringLiteral("FileName"));
    ComboBox28Label.setCaption(QStringLiteral("Branch"));
    top = layout::fields({{&Edit170Label, &Edit170}, {&ComboBox28Label, &ComboBox28}}, Left, 44, ImportCaptionW,
                         ImportBoxW);
    ComboBox28.setStyle(ui::ComboBox::Style::DropDownList);
    top += 20;
    CanStockImp.setCaption(QStringLiteral("Cancel"));
    CanStockImp.setBounds(ImportWidth - Left - 80, top, 80, layout::ButtonHeight);
    StartImp.setCaption(QStringLiteral("Start"));
    StartImp.setBounds(CanStockImp.left() - layout::Gap - 80, top, 80, layout::ButtonHeight);
    Panel10.hide();
}

// Opens the transfer panel with empty choices and freshly read lists. The right is tested before
// anything is shown, and TranNowClick tests it again before booking.
void StockScreen::TranStockClick()
{
    m_form.login.Nowlogged = 0;
    if (!mayTransferStock())
        return;
    Panel9.show();
    Panel9.bringToFront();
    Label2204.setCaption(QString());
    for (ui::Edit* box : {&Edit631, &Edit632, &Edit633})
        box->setText(QString());
    // The units depend on both the code and the sending branch, so the list starts empty and is
    // filled by ComboBox26Exit.
    ComboBox269.clearItems();
    ComboBox269.setText(QString());
    const QStringList branches = branchNames(m_form.db());
    ComboBox26.setItems(branches);
    ComboBox27.setItems(branches);

    // "Head Office" codes, then the Korvash codes not listed yet, each by code.
    QStringList codes;
    // One prepared query serves both branches; the loop binds the branch anew and reopens it.
    data::Query q(m_form.db(), QStringLiteral("SELECT stockcode FROM stock WHERE branch = :branch ORDER BY stockcode"));
    for (const char* branch : {"Head Office", "Korvash"}) {
        // Head Office comes first and a code already listed is skipped, so the result is two
        // sorted runs and not one sorted list. With A and C at Head Office and B and C at the
        // second branch, the box shows A, C, B.
        q.bind("branch", QString::fromLatin1(branch)).open();
        for (data::Query& r : q.rows())
            if (const QString code = r.field("stockcode").asString(); !codes.contains(code))
                codes << code;
    }
    ComboBox25.setItems(codes);
    Label882.hide();
    // The texts are cleared after the lists are set, so the panel opens with no code or branch
    // chosen and TranNowClick refuses until all three are picked.
    for (ui::ComboBox* box : {&ComboBox25, &ComboBox26, &ComboBox27})
        box->setText(QString());
}

// Shows the description of the chosen code. While the text matches no listed code the description
// is blank, so it never belongs to an earlier choice.
void StockScreen::ComboBox25Change()
{
    m_form.login.Nowlogged = 0;
    const QString code = ComboBox25.text();
    if (code.startsWith(QLatin1String("PR")))
        Edit167.setReadOnly(false); // a programme's amount is typed; it stays open
    if (!chosenFromList(ComboBox25)) {
        Label2204.setCaption(QString());
        return;
    }
    // A code can have a stock row at more than one branch; the row with the lowest tranid supplies
    // the description.
    data::Query q(m_form.db(),
                  QStringLiteral("SELECT description FROM stock WHERE stockcode = :code ORDER BY tranid LIMIT 1"));
    q.bind("code", code).open();
    Label2204.setCaption(q.eof() ? QString() : q.field("description").asString());
}

// Lists the free units of the chosen code at the sending branch. The list is emptied before the
// test, so an incomplete choice leaves no units of a former branch behind. TranNowClick calls this
// too, when a unit turns out to be taken.
void StockScreen::ComboBox26Exit()
{
    m_form.login.Nowlogged = 0;
    ComboBox269.clearItems();
    if (!chosenFromList(ComboBox25) || !chosenFromList(ComboBox26))
        return;
    ComboBox269.setText(QString());
    // A unit is free while its used column is NULL or empty; both forms count.
    data::Query q(m_form.db(), QStringLiteral("SELECT itemnr FROM stockitem WHERE stockcode = :code AND "
                                              "branch = :branch AND (used IS NULL OR used = '') ORDER BY tranid"));
    q.bind("code", ComboBox25.text()).bind("branch", ComboBox26.text()).open();
    QStringList units;
    for (data::Query& r : q.rows())
        units << r.field("itemnr").asString();
    ComboBox269.setItems(units);
}

// Checks the choices, hands them to BookTransfer and answers by its outcome. A refused transfer
// leaves the panel open with its entries, so the operator can correct them; a booked one hides it.
void StockScreen::TranNowClick()
{
    shell::LoginState& login = m_form.login;
    login.Nowlogged = 0;
    if (!mayTransferStock())
        return;
    Label882.hide();
    const QString amount = Edit167.text();
    // Code and both branches must come from their lists, and the amount may be neither empty nor
    // "0". Otherwise the click ends without a message.
    if (!chosenFromList(ComboBox25) || !chosenFromList(ComboBox26) || !chosenFromList(ComboBox27)
        || amount.isEmpty() || amount == QLatin1String("0"))
        return;
    // The fields are filled by position, so this order must follow the declaration of
    // DirectTransfer; two texts swapped here would still compile. The day comes from the desktop's
    // clock.
    const DirectTransfer transfer{ComboBox25.text(), ComboBox26.text(), ComboBox27.text(), amount,
                                  ComboBox269.text(), Edit631.text(),      Edit632.text(),      Edit633.text(),
                                  login.UserName,     m_form.desktop().clock().now().date()};
    const TransferOutcome outcome = BookTransfer(m_form.db(), transfer);
    switch (outcome.kind) {
    case TransferOutcome::Kind::NoStockRow:
        Label882.show();
        return;
    case TransferOutcome::Kind::SameBranch:
        m_form.desktop().warning(QStringLiteral("Stock cannot be transferred from a branch to itself: choose "
                                                "another branch in \"To Branch :\"."));
        return;
    case TransferOutcome::Kind::UnitNotFree:
        m_form.desktop().warning(QStringLiteral("Item %1 is no longer free at %2: it was taken or moved on another "
                                                "workstation. Nothing was transferred.")
                                     .arg(transfer.unit, transfer.from));
        // Reads the free units again, so the one just refused is not offered a second time.
        ComboBox26Exit();
        return;
    case TransferOutcome::Kind::Booked:
        break;
    }
    Panel9.hide();
}

void StockScreen::Button79Click()
{
    m_form.login.Nowlogged = 0;
    Panel9.hide();
}

void StockScreen::ImpStockClick()
{
    m_form.login.Nowlogged = 0;
    if (!mayEditStock())
        return;
    Panel10.show();
    Panel10.bringToFront();
    Edit170.setText(QString());
    ComboBox28.setText(QString());
    // A box that already holds two or more entries is kept, so reopening the panel neither repeats
    // the names nor reads the branches again.
    if (ComboBox28.count() < 2)
        for (const QString& name : branchNames(m_form.db()))
            ComboBox28.addItem(name);
}

// Runs the import in an order that matters: right, branch and file are settled first, then the
// wait notice appears, then records are written. A stop in the first three steps leaves both the
// notice and the stock untouched.
void StockScreen::StartImpClick()
{
    shell::LoginState& login = m_form.login;
    login.Nowlogged = 0;
    if (!mayEditStock())
        return;
    ui::Desktop& desktop = m_form.desktop();
    const QString branch = ComboBox28.text();
    if (BlankBox(branch)) {
        // Rows made for no branch would belong to none.
        desktop.warning(QStringLiteral("Choose the branch whose stock the file holds."));
        return;
    }
    const QString file = QString::fromLatin1(StockImportFile);
    // A missing or unreadable file ends here, naming it, before anything is written.
    const StockImportReading reading = ReadStockImport(platform::TextFile::read(m_form.paths(), file).lines());

    shell::PleaseWaitPanel& wait = *m_form.PleaseWait;
    // Kept before the progress text overwrites it, because the notice belongs to the form and is
    // not made for this import.
    const QString waitCaption = wait.updatingLine.caption();
    wait.PleaseWait.show();
    wait.PleaseWait.bringToFront();
    // Lets the notice paint now; the import then runs in this same call.
    desktop.processMessages();
    // Puts the caption back and hides the notice from its destructor, so this also happens when
    // the import throws.
    struct Restore
    {
        shell::PleaseWaitPanel& wait;
        QString caption;
        ~Restore()
        {
            wait.updatingLine.setCaption(caption);
            wait.PleaseWait.hide();
        }
    } restore{wait, waitCaption};
    ImportStockRecords(m_form.db(), reading.records, branch, login.UserName, [&](int done, int total) {
        // Repaints at multiples of 50 and at the last record. With 120 records that is at 50, 100
        // and 120, shown as 41, 83 and 100 %.
        if (done % ImportRepaintEvery != 0 && done != total)
            return;
        // The product is taken in 64 bits, since done * 100 would overflow a 32-bit int above
        // 21,474,836 records. The division drops the fraction.
        wait.updatingLine.setCaption(QStringLiteral("Importing : %1 %").arg(qint64(done) * 100 / total));
        desktop.processMessages();
    });
    const QString summary = StockImportSummary(file, int(reading.records.size()), reading.skipped, int(SkippedNamed));
    // Skipped records do not stop the import; they turn the closing message from information into
    // a warning.
    if (reading.skipped.isEmpty())
        desktop.information(summary);
    else
        desktop.warning(summary);
}

void StockScreen::CanStockImpClick()
{
    m_form.login.Nowlogged = 0;
    Panel10.hide();
}

} // namespace stock
