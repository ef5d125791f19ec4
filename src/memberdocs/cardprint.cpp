/*
 * Prints one side of one member's card at a time and keeps the records that go with it. The free
 * functions hold the queries and rules, and CardPrintScreen ties them to its controls. Opening the
 * screen fills the grid with the waiting requests; a print then pads the typed number, reads the
 * member, checks the status and draws the chosen side. The grid is shared state: it supplies the
 * next number and decides whether requests are closed. A front is recorded after it is printed, so
 * a print that throws is not counted.
 */
#include "memberdocs/cardprint.h"

#include "app/rights.h"
#include "data/auditrow.h"
#include "data/branchcounter.h"
#include "data/query.h"
#include "platform/fileerror.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "print/canvas.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/form.h"
#include "ui/layout.h"
#include "ui/wholenumber.h"

#include <QImageReader>

#include <algorithm>

namespace memberdocs {

namespace {

constexpr char CardQueueWaiting[] = "Waiting";
constexpr char CardQuellmarBranch[] = "Quellmar";
/** "Print Member Cards". */
constexpr int CardPrintRight = 71;
/** The queue's data rows before more are added. */
constexpr int CardQueueRows = 15;

// Column 0 has to stay the member number: Button30Click() and queued() read it there, and
// loadQueue() fills the rows in this order.
const QStringList CardQueueHeadings = {QStringLiteral("Member"), QStringLiteral("Operator"), QStringLiteral("Date"),
                                   QStringLiteral("Receipt")};

} // namespace

QImage ProgramPicture(const platform::Paths& paths, const QString& name)
{
    return PictureFile(paths, paths.inProgramFolder(name));
}

QImage PictureFile(const platform::Paths& paths, const QString& file, const char* format)
{
    // Asked first, so that a missing file gets its own message and not the reader's. The error
    // names the Windows path, not the local one.
    if (!paths.exists(file))
        throw platform::FileError(file, QStringLiteral("Cannot read file"), QStringLiteral("The file does not exist."));
    QImageReader reader(paths.toLocal(file), format ? QByteArray(format) : QByteArray());
    const QImage picture = reader.read();
    // read() reports failure through a null image; the reason is then in errorString().
    if (picture.isNull())
        throw platform::FileError(file, QStringLiteral("Cannot read file"), reader.errorString());
    return picture;
}

QString PadCardMember(const QString& typed)
{
    // This pads but does not cut or trim: "1234" becomes "00001234" and nine characters come back
    // unchanged. An empty text becomes "00000000", which is then looked up like any other number.
    return typed.rightJustified(8, QLatin1Char('0'));
}

bool CardStatusActive(const QString& status)
{
    return status == QLatin1String("3") || status == QLatin1String("8") || status == QLatin1String("9");
}

std::vector<QueuedCardRequest> WaitingCardRequests(data::Connection& db)
{
    std::vector<QueuedCardRequest> out;
    // The order by tranid puts the earliest request in the grid's first data row, which is the one
    // "Next Card" takes.
    data::Query q(db, QStringLiteral("SELECT lidno, `operator`, Reqdate, receiptNr FROM cardrequest "
                                     "WHERE `status` = :waiting ORDER BY tranid"));
    q.bind("waiting", CardQueueWaiting);
    for (q.open(); !q.eof(); q.next()) {
        const data::Field when = q.field("Reqdate");
        out.push_back({q.field("lidno").asString(), q.field("operator").asString(),
                       when.isNull() ? QString() : when.asDate().toString(QStringLiteral("dd/MM/yyyy")),
                       q.field("receiptNr").asString()});
    }
    return out;
}

std::optional<CardMember> ReadCardMember(data::Connection& db, const QString& lidno)
{
    data::Query q(db, QStringLiteral("SELECT lidno, sur, branch, ini, shortname, idno, datadr, `status` "
                                     "FROM lededata WHERE lidno = :lidno"));
    q.bind("lidno", lidno);
    q.open();
    if (q.eof())
        return std::nullopt;
    // The braces fill CardMember by position and its members are all QString, so a swapped pair
    // would still compile. status comes before datadr here as in the struct, although the SELECT
    // names them the other way round; the fields are read by name, so the SELECT's order is free.
    return CardMember{q.field("lidno").asString(),     q.field("sur").asString(),  q.field("branch").asString(),
                      q.field("ini").asString(),       q.field("shortname").asString(),
                      q.field("idno").asString(),      q.field("status").asString(),
                      q.field("datadr").asString()};
}

std::pair<QString, QString> BranchNumbers(data::Connection& db, const QString& branch)
{
    data::Query q(db, QStringLiteral("SELECT BranchTel, BranchFax FROM branch WHERE branchname = :branch"));
    // An empty branch is short too and gets head office's numbers. A longer name is looked up as
    // it is.
    q.bind("branch", branch.size() < 4 ? QString::fromLatin1(data::HeadOffice) : branch);
    q.open();
    if (q.eof())
        return {};
    return {q.field("BranchTel").asString(), q.field("BranchFax").asString()};
}

print::CardLayout CardLayoutFor(const QString& memberBranch)
{
    return memberBranch == QLatin1String(CardQuellmarBranch) ? print::CardLayout::Quellmar : print::CardLayout::General;
}

print::CardFront CardFrontFor(data::Connection& db, const CardMember& m, const QString& company)
{
    // The numbers are those of the member's branch, not the operator's. The name's three parts are
    // joined by one blank each: "A", "B" and "C" give "A B C".
    const auto [tel, fax] = BranchNumbers(db, m.branch);
    return {m.shortname + QLatin1Char(' ') + m.ini + QLatin1Char(' ') + m.sur, m.idno, m.lidno, m.datadr, tel, fax,
            company};
}

// A stored "4" becomes "5" and 5 is returned; an empty, NULL or non-numeric text becomes "1". At
// most nine digits are accepted, so the highest result, 1000000000, still fits an int.
int CountPrintedCard(data::Connection& db, const QString& member)
{
    // One statement raises the stored count and hands it back (LAST_INSERT_ID(expr)),
    // so that two desks printing the member's card at once count two cards.
    // A count that is not a plain number counts as 0, as it always has.
    data::Query up(db, QStringLiteral("UPDATE lededata SET cardsprinted = CAST(LAST_INSERT_ID(IF(cardsprinted "
                                      "REGEXP '^[0-9]{1,9}$', CAST(cardsprinted AS UNSIGNED), 0) + 1) AS CHAR) "
                                      "WHERE lidno = :lidno"));
    up.bind("lidno", member);
    // With no row matched the expression was not evaluated, so lastInsertId() would not hold this
    // count; the card is taken as the first.
    if (up.execSql() == 0)
        return 1;
    return static_cast<int>(up.lastInsertId());
}

QString CardRequester(data::Connection& db, const QString& member)
{
    // With several waiting requests the earliest one decides. Only waiting ones are looked at, so
    // this has to run before CloseCardRequests().
    data::Query q(db, QStringLiteral("SELECT `operator` FROM cardrequest WHERE lidno = :lidno AND `status` = :waiting "
                                     "ORDER BY tranid LIMIT 1"));
    q.bind("lidno", member).bind("waiting", CardQueueWaiting);
    q.open();
    return q.eof() ? QStringLiteral("Unknown") : q.field("operator").asString();
}

bool InsertPrintedCard(data::Connection& db, const QString& member, const QString& operatorName, int cardNr,
                       const QString& requester)
{
    // Ten minutes back from the server's time as a full date and time, so
    // that a reprint just after midnight is still seen as one.
    data::Query recent(db, QStringLiteral("SELECT COUNT(*) AS n FROM cards WHERE lidno = :lidno "
                                          "AND Printdate > CURRENT_TIMESTAMP - INTERVAL 10 MINUTE"));
    recent.bind("lidno", member);
    recent.open();
    // COUNT(*) gives one row even when nothing matches, so no eof() check is needed.
    if (recent.field("n").asInt() > 0)
        return false;
    data::Query ins(db, QStringLiteral("INSERT INTO cards (lidno, Printdate, `operator`, cardNr, requester) "
                                       "VALUES (:lidno, CURRENT_TIMESTAMP, :operator, :nr, :requester)"));
    ins.bind("lidno", member).bind("operator", operatorName).bind("nr", QString::number(cardNr)).bind("requester", requester);
    ins.execSql();
    return true;
}

void CloseCardRequests(data::Connection& db, const QString& member)
{
    // The status is no part of the condition: a member with two waiting requests has both closed
    // by one printed front.
    data::Query up(db, QStringLiteral("UPDATE cardrequest SET `status` = 'Done' WHERE lidno = :lidno"));
    up.bind("lidno", member);
    up.execSql();
}

CardPrintScreen::CardPrintScreen(shell::TForm1& form, const ui::Label& companyLongName)
    : m_form(form)
    , m_companyLongName(companyLongName)
    , CardPrint(form, QStringLiteral("CardPrint"))
    , PrintOneCard(CardPrint, QStringLiteral("PrintOneCard"))
    , OnecardCaption(PrintOneCard, QString())
    , Onecard(PrintOneCard, QStringLiteral("Onecard"))
    , PrintFront(PrintOneCard, QStringLiteral("PrintFront"))
    , PrintBack(PrintOneCard, QStringLiteral("PrintBack"))
    , StatusNotActive(PrintOneCard, QStringLiteral("StatusNotActive"))
    , PrintOne(PrintOneCard, QStringLiteral("PrintOne"))
    , Button30(PrintOneCard, QStringLiteral("Button30"))
    , PrintMultipleCards(CardPrint, QStringLiteral("PrintMultipleCards"))
    , CardFromCaption(PrintMultipleCards, QString())
    , CardFrom(PrintMultipleCards, QStringLiteral("CardFrom"))
    , CardToCaption(PrintMultipleCards, QString())
    , CardTo(PrintMultipleCards, QStringLiteral("CardTo"))
    , Paper(PrintMultipleCards, QStringLiteral("Paper"))
    , plastic(PrintMultipleCards, QStringLiteral("plastic"))
    , PlasticFront(PrintMultipleCards, QStringLiteral("PlasticFront"))
    , PlasticBack(PrintMultipleCards, QStringLiteral("PlasticBack"))
    , PrintMultiple(PrintMultipleCards, QStringLiteral("PrintMultiple"))
    , CardCount(CardPrint, QStringLiteral("CardCount"))
    , CardGrid(CardPrint, QStringLiteral("CardGrid"))
    , RefreshCard(CardPrint, QStringLiteral("RefreshCard"))
    , CardClose(CardPrint, QStringLiteral("CardClose"))
{
    layOut();
    RefreshCard.onClick = [this] { RefreshCardClick(); };
    Button30.onClick = [this] { Button30Click(); };
    PrintFront.onClick = [this] { PrintFrontClick(); };
    PrintBack.onClick = [this] { PrintBackClick(); };
    plastic.onClick = [this] { plasticClick(); };
    Paper.onClick = [this] { PaperClick(); };
    CardClose.onClick = [this] { CardCloseClick(); };
    PrintOne.onClick = [this] { PrintOneClick(); };
    // This item belongs to the form and is found by name, so the menu has to exist by now. The
    // handlers hold this object's address, so it has to live as long as they can be called.
    form.get<ui::MenuItem>(QStringLiteral("Mem1")).onClick = [this] { Mem1Click(); };
}

void CardPrintScreen::layOut()
{
    namespace L = ui::layout;

    // "Print One Card" and "Print Multiple Cards" on the left, the queue on the right.
    const int groupWidth = 300;
    PrintOneCard.setCaption(QStringLiteral("Print One Card"));
    PrintOneCard.setBounds(L::Margin, L::Margin, groupWidth, 160);
    OnecardCaption.setCaption(QStringLiteral("Print card for member  :"));
    L::fields({{&OnecardCaption, &Onecard}}, 12, 24, 160, 110);
    PrintFront.setCaption(QStringLiteral("Front"));
    PrintBack.setCaption(QStringLiteral("Back"));
    PrintFront.setBounds(12, 54, 70, L::RowHeight);
    PrintBack.setBounds(90, 54, 70, L::RowHeight);
    StatusNotActive.setCaption(QStringLiteral("Status not active !"));
    StatusNotActive.setFontColour(ui::colour::Red);
    StatusNotActive.setBold(true);
    StatusNotActive.setBounds(12, 84, groupWidth - 24, L::RowHeight);
    StatusNotActive.hide();
    PrintOne.setCaption(QStringLiteral("Print"));
    Button30.setCaption(QStringLiteral("Next Card"));
    L::buttonRow({&PrintOne, &Button30}, 12, 120, 80);

    PrintMultipleCards.setCaption(QStringLiteral("Print Multiple Cards"));
    PrintMultipleCards.setBounds(L::Margin, 176, groupWidth, 190);
    CardFromCaption.setCaption(QStringLiteral("From :"));
    CardToCaption.setCaption(QStringLiteral("To :"));
    L::fields({{&CardFromCaption, &CardFrom}, {&CardToCaption, &CardTo}}, 12, 24, 60, 110);
    Paper.setCaption(QStringLiteral("Print cards on paper"));
    plastic.setCaption(QStringLiteral("Print cards on plastic"));
    Paper.setBounds(12, 80, 200, L::RowHeight);
    plastic.setBounds(12, 106, 200, L::RowHeight);
    PlasticFront.setCaption(QStringLiteral("Front"));
    PlasticBack.setCaption(QStringLiteral("Back"));
    PlasticFront.setBounds(32, 130, 70, L::RowHeight);
    PlasticBack.setBounds(110, 130, 70, L::RowHeight);
    PrintMultiple.setCaption(QStringLiteral("Print"));
    PrintMultiple.setBounds(groupWidth - 12 - 80, 156, 80, L::ButtonHeight);
    PrintMultipleCards.setEnabled(false);

    const int gridLeft = L::Margin + groupWidth + 2 * L::Gap;
    const int gridWidth = 787 - gridLeft - L::Margin;
    CardCount.setCaption(QStringLiteral("Requested Cards : "));
    CardCount.setBounds(gridLeft, L::Margin, gridWidth, L::RowHeight);
    CardGrid.setColCount(4);
    CardGrid.setRowCount(CardQueueRows + 1);
    CardGrid.setFixedCols(0);
    CardGrid.setRowCells(0, CardQueueHeadings);
    const int widths[] = {95, 160, 92, 94};
    for (int c = 0; c < 4; ++c)
        CardGrid.setColWidth(c, widths[c]);
    CardGrid.setDefaultRowHeight(22);
    const int gridTop = L::Margin + L::RowHeight + L::Gap;
    // The row height has to be set before this, since the grid's height is made from it: 16 rows
    // of 22, one more for each, and 4 at the end give 16 * 23 + 4 = 372.
    CardGrid.setBounds(gridLeft, gridTop, gridWidth, (CardQueueRows + 1) * (CardGrid.defaultRowHeight() + 1) + 4);
    RefreshCard.setCaption(QStringLiteral("Refresh"));
    CardClose.setCaption(QStringLiteral("Close"));
    L::buttonRow({&RefreshCard, &CardClose}, 787 - L::Margin - 2 * 80 - L::Gap, 495 - L::Margin - L::ButtonHeight, 80);
    CardPrint.hide();
}

void CardPrintScreen::touch()
{
    m_form.login.Nowlogged = 0;
}

void CardPrintScreen::audit(const QString& description)
{
    // The row takes the member number from the edit as it stands at the call, so changing Onecard
    // during a print would change what the later rows say.
    data::WriteAuditRow(m_form.db(), {m_form.login.UserName, m_form.login.mymac, Onecard.text()}, description);
}

void CardPrintScreen::Mem1Click()
{
    touch();
    shell::LoginState& login = m_form.login;
    if (!shell::SecurePosition(login.SecureString, CardPrintRight))
        return;
    // The bar code's settings, once per login.
    if (login.barl == QLatin1String("0")) {
        // "0" in barl stands for not read yet. A read that throws does so before the assignments,
        // so barl keeps its "0" and the next click tries again. The values stay text until
        // printBack() converts them.
        const platform::TextFile bar =
            platform::TextFile::read(m_form.paths(), m_form.paths().inProgramFolder(QString::fromLatin1(BarSettingsFile)));
        login.barl = bar.line(1);
        login.bart = bar.line(2);
        login.barw = bar.line(3);
        login.barh = bar.line(4);
    }
    m_form.desktop().pause(1000);
    CardPrint.show();
    CardPrint.bringToFront();
    CardFrom.setText(QString());
    CardTo.setText(QString());
    Onecard.setText(QString());
    for (ui::CheckBox* box : {&PrintFront, &PrintBack, &plastic, &PlasticFront, &PlasticBack})
        box->setChecked(false);
    // The list's type is written out because check boxes and a button have no common pointer type
    // to deduce.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Paper, &plastic, &PlasticFront, &PlasticBack, &PrintMultiple})
        c->setEnabled(false);
    loadQueue(true);
}

void CardPrintScreen::loadQueue(bool withCount)
{
    // Read before the grid is touched: if the query throws, the old rows stay.
    const std::vector<QueuedCardRequest> queue = WaitingCardRequests(m_form.db());
    CardGrid.clearCells();
    // One row is for the headings, and at least fifteen follow: 3 requests give 16 rows, 20 give
    // 21.
    CardGrid.setRowCount(std::max<int>(CardQueueRows, static_cast<int>(queue.size())) + 1);
    CardGrid.setRowCells(0, CardQueueHeadings);
    int row = 1;
    for (const QueuedCardRequest& r : queue)
        CardGrid.setRowCells(row++, {r.member, r.operatorName, r.requested, r.receiptNo});
    if (withCount)
        CardCount.setCaption(QStringLiteral("Requested Cards : ") + QString::number(queue.size()));
}

void CardPrintScreen::RefreshCardClick()
{
    touch();
    loadQueue(false);
}

void CardPrintScreen::Button30Click()
{
    touch();
    // Cells are addressed by column, then row, so this is the member in the first data row.
    // Nothing moves on here: the next member reaches that row when recordFront() has closed this
    // one's requests and reloaded the grid.
    Onecard.setText(CardGrid.cell(0, 1));
    PrintFront.setChecked(true);
    PrintBack.setChecked(false);
}

void CardPrintScreen::PrintFrontClick()
{
    touch();
    // Checking one side clears the other; unchecking may leave both off, and PrintOneClick() then
    // prints nothing.
    if (PrintFront.checked())
        PrintBack.setChecked(false);
}

void CardPrintScreen::PrintBackClick()
{
    touch();
    if (PrintBack.checked())
        PrintFront.setChecked(false);
}

void CardPrintScreen::plasticClick()
{
    touch();
    if (plastic.checked()) {
        Paper.setChecked(false);
        PlasticFront.setChecked(true);
    } else {
        PlasticFront.setChecked(false);
    }
}

void CardPrintScreen::PaperClick()
{
    touch();
    if (Paper.checked())
        plastic.setChecked(false);
}

void CardPrintScreen::CardCloseClick()
{
    touch();
    CardPrint.hide();
}

bool CardPrintScreen::queued(const QString& member) const
{
    // Row 0 holds the headings. The answer is that of the last load, not of the database. Blank
    // rows cannot match, because the number was padded to at least 8 characters.
    for (int row = 1; row < CardGrid.rowCount(); ++row) {
        if (CardGrid.cell(0, row) == member)
            return true;
    }
    return false;
}

void CardPrintScreen::PrintOneClick()
{
    touch();
    // Written before the padding, so this row carries the number as typed and the later ones the
    // padded number.
    audit(QStringLiteral("Card print started 1."));
    PrintOne.setEnabled(false);
    StatusNotActive.hide();
    // A failed print (printer, bitmap, statement) must not leave "Print" dead.
    struct EnableAgain
    {
        ui::Button& button;
        ~EnableAgain() { button.setEnabled(true); }
    } enableAgain{PrintOne};
    const QString member = PadCardMember(Onecard.text());
    Onecard.setText(member);
    const std::optional<CardMember> m = ReadCardMember(m_form.db(), member);
    if (m && !CardStatusActive(m->status))
        StatusNotActive.show();
    if (m && CardStatusActive(m->status)) {
        const print::CardLayout layout = CardLayoutFor(m->branch);
        if (PrintFront.checked()) {
            // The order matters: a picture or printer error thrown here leaves the count, the
            // cards table and the requests as they were.
            printFront(*m, layout);
            recordFront(member, layout);
        }
        // A back is neither counted nor recorded, and closes no request.
        if (PrintBack.checked())
            printBack(member, layout);
    }
    PrintOne.setEnabled(true);
    m_form.desktop().pause(1000);
}

void CardPrintScreen::printFront(const CardMember& m, print::CardLayout layout)
{
    const bool general = layout == print::CardLayout::General;
    // The picture and the member's values are fetched before the print is started, so a missing
    // bitmap throws before PrintCardSide() is called.
    const QImage background = ProgramPicture(
        m_form.paths(), QString::fromLatin1(general ? print::CardFrontFile : print::QuellmarCardFrontFile));
    const print::CardFront front = CardFrontFor(m_form.db(), m, m_companyLongName.caption());
    if (!general)
        audit(QStringLiteral("Card print started quellmar."));
    // The audit inside the callback is written once the front is drawn, the one after the call
    // only when PrintCardSide() has returned without an exception.
    print::PrintCardSide(*m_form.printers, QStringLiteral("Membership Card Front ") + m.lidno,
                         [&](print::Canvas& canvas) {
                             print::DrawCardFront(canvas, layout, background, front);
                             if (general)
                                 audit(QStringLiteral("Card print started vlm."));
                         });
    if (general)
        audit(QStringLiteral("Card print done."));
}

void CardPrintScreen::recordFront(const QString& member, print::CardLayout layout)
{
    const bool general = layout == print::CardLayout::General;
    data::Connection& db = m_form.db();
    // A reprint counts too: the count is of card fronts printed.
    const int count = CountPrintedCard(db, member);
    if (general)
        audit(QStringLiteral("Card printed, member updated."));
    // Asked before the requests are closed below; afterwards none would be waiting and the answer
    // would be "Unknown".
    const QString requester = CardRequester(db, member);
    // The raised count becomes the card's number. A reprint within ten minutes raises the count
    // without a row: after card 2 is recorded, a quick reprint makes the count 3, and the next
    // later print is recorded as 4.
    InsertPrintedCard(db, member, m_form.login.UserName, count, general ? requester : QString());
    if (general)
        audit(QStringLiteral("Card printed, card inserted."));
    if (queued(member)) {
        CloseCardRequests(db, member);
        // Loading again takes the member out of the grid and brings the next request up to the
        // first data row.
        loadQueue(true);
        PrintOne.setEnabled(true);
        if (general)
            audit(QStringLiteral("Card printed, request updated."));
    }
}

void CardPrintScreen::printBack(const QString& member, print::CardLayout layout)
{
    const bool general = layout == print::CardLayout::General;
    audit(general ? QStringLiteral("Card print started, back1.") : QStringLiteral("Card print started, back."));
    // The settings are checked as whole numbers, as they always were; the
    // bar code keeps its fixed place.
    const shell::LoginState& login = m_form.login;
    [[maybe_unused]] const QRect barArea(QPoint(ui::wholeNumber(login.barl), ui::wholeNumber(login.bart)),
                                         QPoint(ui::wholeNumber(login.barw), ui::wholeNumber(login.barh)));
    // Read ahead of the print, like the front's background.
    const QImage logo = ProgramPicture(m_form.paths(), QString::fromLatin1(print::CardBackLogoFile));
    print::PrintCardSide(*m_form.printers, QStringLiteral("Membership Card Back ") + member,
                         [&](print::Canvas& canvas) {
                             print::DrawCardBack(canvas, layout, member, logo, login.repSpacing());
                         });
    audit(general ? QStringLiteral("Card print done, back1.") : QStringLiteral("Card print done, back."));
}

} // namespace memberdocs
