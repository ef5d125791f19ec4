/*
 * Shows one stored banking on the screen's panel and lets operators save its status and add notes.
 * Selecting a row reads the banking afresh from `banki` by the reference in the row's first cell
 * and fills the panel; the reference kept in `Label2734` then tells the save methods which row to
 * update. The status is written first, and a first "Done" also records the confirmer. Notes are
 * only appended, and `Memo34` being visible is what turns the notes button from opening a note
 * into saving it.
 */
#include "receipts/bankingreview.h"

#include "app/rights.h"
#include "data/query.h"
#include "receipts/bankingscreen.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

#include <QRegularExpression>

namespace receipts {

namespace {

constexpr int ReviewAcceptRight = 133;
// These texts are what `banki` stores, and the list query in BankingScreen::fillList compares with
// 'Done' literally, so both places must change together.
const QString ReviewStatusWaiting = QStringLiteral("Waiting");
const QString ReviewStatusDone = QStringLiteral("Done");

/** A confirmer's name this short is no confirmation (a placeholder such as "None"). */
constexpr int ReviewConfirmedNameLength = 6;

// An invalid date gives an empty text, so the lines built with it then end after the name.
QString ReviewDateAndTime(const QDateTime& when)
{
    return when.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

} // namespace

const QString BankingReview::WaitingConfirmation = QStringLiteral("Waiting confirmation");

// The length decides, not the wording: "None" has 4 characters and still waits, while a name of
// exactly 6 counts as a confirmer.
QString BankingConfirmationLine(const QString& donewho, const QDateTime& donedate)
{
    if (donewho.size() < ReviewConfirmedNameLength)
        return BankingReview::WaitingConfirmation;
    return QStringLiteral("Confirmed by : ") + donewho + QStringLiteral("  ") + ReviewDateAndTime(donedate);
}

QString BankingNoteStamp(const QString& user, const QDateTime& when)
{
    return user + QLatin1Char(' ') + ReviewDateAndTime(when);
}

// Places its controls on the screen's `Panel181` and takes over the grid's selection event. The
// handlers capture this object, so it must stay in place as long as the grid and the button can
// fire.
BankingReview::BankingReview(shell::TForm1& form, BankingScreen& banking)
    : m_form(form)
    , m_banking(banking)
    , statusCaption(banking.Panel181, QString())
    , ComboBox309(banking.Panel181, QStringLiteral("ComboBox309"))
    , Label2735(banking.Panel181, QStringLiteral("Label2735"))
    , notesCaption(banking.Panel181, QString())
    , Memo33(banking.Panel181, QStringLiteral("Memo33"))
    , Memo34(banking.Panel181, QStringLiteral("Memo34"))
    , Button630(banking.Panel181, QStringLiteral("Button630"))
{
    statusCaption.setCaption(QStringLiteral("Status"));
    statusCaption.setBounds(8, 118, 108, 21);
    // Only the two states the lists know: a typed status would hide the
    // banking from both lists.
    ComboBox309.setStyle(ui::ComboBox::Style::DropDownList);
    ComboBox309.setItems({ReviewStatusWaiting, ReviewStatusDone});
    ComboBox309.setBounds(120, 117, 130, 23);
    Label2735.setBounds(8, 146, 336, 21);
    notesCaption.setCaption(QStringLiteral("Notes"));
    notesCaption.setBounds(8, 176, 108, 21);
    Memo33.setBounds(120, 176, 640, 62);
    Memo33.setReadOnly(true);
    // Same bounds as `Memo33`: the new note covers the old ones while it is written.
    Memo34.setBounds(120, 176, 640, 62);
    Memo34.hide();
    Button630.setCaption(QStringLiteral("Update notes"));
    Button630.setBounds(96, 244, 100, 25);
    hideControls();

    banking.StringGrid16.onSelectCell = [this](int col, int row, bool&) { StringGrid16SelectCell(col, row); };
    Button630.onClick = [this] { Button630Click(); };
}

// `Memo34` is hidden in both cases, because its visibility is the state Button630Click reads: the
// next click must open a new note, not save an old one.
void BankingReview::setControlsVisible(bool visible)
{
    for (ui::Control* c : std::initializer_list<ui::Control*>{&statusCaption, &ComboBox309, &Label2735,
                                                              &notesCaption, &Memo33, &Button630})
        c->setVisible(visible);
    Memo34.hide();
}

void BankingReview::hideControls()
{
    setControlsVisible(false);
}

void BankingReview::addNotes(const QString& text)
{
    if (text.isEmpty())
        return;
    // "\r\n" stands first so that it counts as one break: "a\r\nb" gives two lines, not three with
    // a blank between. The lone "\r" is the separator Button630Click stores.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    for (const QString& line : text.split(lineBreak))
        Memo33.addLine(line);
}

// Loads the banking of the selected row. Heading rows are ignored, and so is the blank row of an
// empty list, whose first cell is not a number.
void BankingReview::StringGrid16SelectCell(int, int row)
{
    if (!m_banking.mayBank() || row < m_banking.StringGrid16.fixedRows())
        return;
    bool isNumber = false;
    const qint64 ref = m_banking.StringGrid16.cell(0, row).toLongLong(&isNumber);
    if (!isNumber)
        return;
    data::Query q(m_form.db(), "SELECT tranid, firstrec, lastrec, memtot, funrec, funtot, newmem, newmemtot, cards, "
                               "cardstot, amenddet, amendam, banktot, bankname, `status`, donewho, donedate, notes "
                               "FROM banki WHERE tranid = :id");
    q.bind("id", ref);
    q.open();
    // Checked before the panel is touched, so a banking that no longer exists leaves the display
    // as it was.
    if (q.eof())
        return;

    BankingScreen& b = m_banking;
    b.Panel181.show();
    b.Panel181.bringToFront();
    b.Panel182.hide();
    Memo34.hide();
    Button630.setCaption(QStringLiteral("Update notes"));

    // From here on `Label2734` is not "0", which makes the screen's OK save a status instead of
    // storing a new banking.
    b.Label2734.setCaption(q.field("tranid").asString());
    b.Edit777.setText(q.field("firstrec").asString());
    b.Edit778.setText(q.field("lastrec").asString());
    b.Edit779.setText(q.field("funrec").asString());
    b.Edit780.setText(q.field("newmem").asString());
    b.Edit781.setText(q.field("cards").asString());
    b.Edit799.setText(q.field("amenddet").asString());
    b.Label2722.setCaption(q.field("memtot").asString());
    b.Label2723.setCaption(q.field("funtot").asString());
    b.Label2724.setCaption(q.field("newmemtot").asString());
    b.Label2725.setCaption(q.field("cardstot").asString());
    b.Label2726.setCaption(q.field("banktot").asString());
    b.Label2785.setCaption(q.field("amendam").asString());
    // A status the box does not offer (typed on an older workstation) shows
    // as "Waiting", so that saving brings the banking back into a list.
    const QString status = q.field("status").asString();
    ComboBox309.setText(status == ReviewStatusDone ? ReviewStatusDone : ReviewStatusWaiting);
    b.ComboBox311.setText(q.field("bankname").asString());
    Label2735.setCaption(BankingConfirmationLine(q.field("donewho").asString(), q.field("donedate").asDateTime()));
    Memo33.clear();
    addNotes(q.field("notes").asString());

    b.Label2728.setCaption(QString());
    // Next would recalculate the total of a banking that is already stored.
    b.Button629.setEnabled(false);
    setControlsVisible(true);
    b.Button631.show();
    // Either banking right lets an operator look, but only this one lets him save the status.
    b.Button628.setEnabled(shell::SecurePosition(m_form.login.SecureString, ReviewAcceptRight));
}

// Reached through BankingScreen::Button628Click when the reference shown is not "0". The right is
// tested again here and does not rest on the button's state.
void BankingReview::Button628Click()
{
    if (!shell::SecurePosition(m_form.login.SecureString, ReviewAcceptRight) || ComboBox309.itemIndex() < 0)
        return;
    const qint64 ref = m_banking.Label2734.caption().toLongLong();
    const QString status = ComboBox309.text();
    // Only the status changes: a banking set back to "Waiting" keeps its confirmer and date.
    data::Query save(m_form.db(), "UPDATE banki SET `status` = :status WHERE tranid = :id");
    save.bind("status", status).bind("id", ref);
    save.execSql();
    m_banking.Panel181.hide();

    // The first confirmation stands: a banking confirmed meanwhile on another
    // workstation keeps its confirmer.
    if (status == ReviewStatusDone && Label2735.caption() == WaitingConfirmation) {
        // The caption may be out of date, so the WHERE clause decides: a stored "None" (4
        // characters, below 6) is replaced, a name of 6 or more is left alone.
        data::Query confirm(m_form.db(), "UPDATE banki SET donewho = :user, donedate = current_timestamp "
                                         "WHERE tranid = :id AND (donewho IS NULL OR CHAR_LENGTH(donewho) < :length)");
        confirm.bind("user", m_form.login.UserName).bind("id", ref).bind("length", ReviewConfirmedNameLength);
        confirm.execSql();
    }
}

// The first click opens an empty note, the second stores it. Reference 0 is a banking not yet
// stored, which has no row to add to.
void BankingReview::Button630Click()
{
    if (!m_banking.mayBank())
        return;
    bool isNumber = false;
    const qint64 ref = m_banking.Label2734.caption().toLongLong(&isNumber);
    if (!isNumber || ref == 0)
        return;
    if (!Memo34.visible()) {
        Memo34.clear();
        Memo34.show();
        Memo34.bringToFront();
        Memo34.setFocus();
        Button630.setCaption(QStringLiteral("Save"));
        return;
    }
    const QString entered = Memo34.text();
    // Made once, so the stamp stored and the stamp shown are the same to the second.
    const QString stamp = BankingNoteStamp(m_form.login.UserName, m_form.desktop().clock().now());
    // Appended by the server, so that a note saved meanwhile on another
    // workstation is kept.
    data::Query q(m_form.db(), "UPDATE banki SET notes = CONCAT(COALESCE(notes, ''), :addition) WHERE tranid = :id");
    // The leading "\r" parts this note from the one before, and the second puts the stamp on its
    // own line.
    q.bind("addition", QStringLiteral("\r") + entered + QStringLiteral("\r") + stamp).bind("id", ref);
    q.execSql();
    Memo34.hide();
    // The display is extended without reading the row again; a note added elsewhere appears when
    // the banking is next selected.
    addNotes(entered);
    Memo33.addLine(stamp);
    Button630.setCaption(QStringLiteral("Update notes"));
}

} // namespace receipts
