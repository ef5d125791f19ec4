// What changes a body in the register: admission, correction, a policy
// linked, a move to another branch under the same tag, the transfer to a
// new tag at another mortuary, and taking out and putting back.
//
// No row is locked: the panels act on the state they were opened with, each
// on the body of the row it was opened from, by its key.

#include "tombstones/bodyregisterscreen.h"

#include "data/auditrow.h"
#include "data/query.h"
#include "data/transaction.h"
#include "data/uniquekey.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

namespace tombstones {

namespace {

const QString BodyInMortuaryText = QStringLiteral("This body is in the mortuary.");
const QString BodyNotInMortuaryText = QStringLiteral("This body is not in the mortuary.");

/** Tags start with two letters of the branch; anything of 5 characters or fewer is a number typed alone. */
bool BodyTagFormatWrong(const QString& tag)
{
    const auto digit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    return tag.size() <= 5 || digit(tag.at(0)) || digit(tag.at(1));
}

/** Transfers look back this far: the body that left and its new record are both recent. */
constexpr int BodyTransferDays = 60;

/** The Rec cell's marks: a transferred body ("T") or a linked one ("M"); not an authorisation number. */
bool IsBodyListMark(const QString& rec)
{
    return rec.isEmpty() || rec == QLatin1String("T") || rec == QLatin1String("M");
}

} // namespace

bool AdmitBody(data::Connection& db, const BodyAdmission& body)
{
    // Every later change finds the body by its tag: a second body under one
    // tag would be changed together with the first. The look covers bodies
    // recorded before the key; the key decides between two workstations.
    data::Query held(db, QStringLiteral("SELECT tranid FROM body WHERE bodytag = :tag LIMIT 1"));
    held.bind("tag", body.tag).open();
    if (!held.eof())
        return false;
    data::Query add(db, QStringLiteral("INSERT INTO body (`name`, idno, bodytag, tagkey, scan1, inmort, branch) "
                                       "VALUES (:name, :idno, :tag, :tag, :scan1, 'Y', :branch)"));
    add.bind("name", body.name).bind("idno", body.idno).bind("tag", body.tag).bind("scan1", body.in);
    add.bind("branch", body.branch);
    return data::ExecUnlessKeyTaken(add);
}

void BodyRegisterScreen::newBodClick()
{
    m_form.login.Nowlogged = 0;
    for (ui::Edit* e : {&Edit177, &Edit175, &Edit176})
        e->setText(QString());
    ComboBox31.setText(QString());
    const QDateTime now = m_form.desktop().clock().now();
    BD1.setDateTime(now);
    Label947.hide();
    Panel16.show();
    Panel16.bringToFront();
}

void BodyRegisterScreen::OKNewBodClick()
{
    m_form.login.Nowlogged = 0;
    const QString tag = Edit177.text(), name = Edit175.text(), idno = Edit176.text();
    const auto refuse = [this](const char* message) {
        Label947.setCaption(QString::fromLatin1(message));
        Label947.show();
    };
    if (name.isEmpty() || idno.isEmpty())
        return refuse("You must enter a name !");
    if (BodyTagFormatWrong(tag))
        return refuse("Tag format wrong !");
    if (ComboBox31.itemIndex() < 0)
        return refuse("You must select a branch !");
    const QString branch = ComboBox31.selectedItem();
    // Hours and minutes: the seconds of the picker are not kept.
    const QDateTime in(BD1.date(), QTime(BD1.time().hour(), BD1.time().minute()));
    if (!AdmitBody(m_form.db(), {tag, name, idno, branch, in}))
        return refuse("Tag already in use !");
    Label947.hide();
    Panel16.hide();

    int row = 1;
    while (row < BG1.rowCount() && !BG1.cell(bodycol::Tag, row).isEmpty())
        ++row;
    if (row >= BG1.rowCount())
        BG1.setRowCount(row + 1);
    const std::pair<int, QString> cells[] = {
        {bodycol::Tag, tag},
        {bodycol::Name, name},
        {bodycol::IdNo, idno},
        {bodycol::Branch, branch},
        {bodycol::Mortuary, QStringLiteral("Y")},
        {bodycol::MemberState, QStringLiteral("N")},
        {bodycol::FuneralLink, QStringLiteral("N")},
    };
    for (const auto& [col, text] : cells)
        BG1.setCell(col, row, text);
    // The body just admitted holds the tag's key.
    data::Query admitted(m_form.db(), QStringLiteral("SELECT tranid FROM body WHERE tagkey = :tag"));
    admitted.bind("tag", tag).open();
    BG1.setCell(bodycol::Id, row, admitted.eof() ? QString() : admitted.field("tranid").asString());
    // The count follows the list, the new body with it.
    int listed = 0;
    for (int r = 1; r < BG1.rowCount(); ++r)
        listed += BG1.cell(bodycol::Tag, r).isEmpty() ? 0 : 1;
    Label1078.setCaption(QString::number(listed));
}

void BodyRegisterScreen::CanNewBodClick()
{
    m_form.login.Nowlogged = 0;
    Panel16.hide();
}

void BodyRegisterScreen::OkNameClick()
{
    m_form.login.Nowlogged = 0;
    if (Edit173.text().isEmpty() || Edit174.text().isEmpty())
        return;
    // "Auth Nr" opens with the list's Rec cell; left as it opened on a mark
    // ("T", "M") or empty, it would overwrite the stored number (a
    // transfer's "99999", "None") with a mark, so it is kept then.
    const bool keepReceipt = Edit815.text() == m_shownAuthNr && IsBodyListMark(m_shownAuthNr);
    data::Query q(m_form.db(), QStringLiteral("UPDATE body SET `name` = :name, idno = :idno, ")
                                   + (keepReceipt ? QString() : QStringLiteral("receiptnr = :receipt, "))
                                   + QStringLiteral("taskid = :task WHERE tranid = :id"));
    q.bind("name", Edit173.text()).bind("idno", Edit174.text()).bind("task", Edit142.text());
    if (!keepReceipt)
        q.bind("receipt", Edit815.text());
    q.bind("id", m_correctionBody).execSql();
    Panel15.hide();
}

void BodyRegisterScreen::CloseNameClick()
{
    m_form.login.Nowlogged = 0;
    Panel15.hide();
}

void BodyRegisterScreen::OkBodpolClick()
{
    m_form.login.Nowlogged = 0;
    const QString number = Edit178.text();
    if (number.size() != 8)
        return;
    data::Query member(m_form.db(), QStringLiteral("SELECT lidno FROM lededata WHERE lidno = :lidno LIMIT 1"));
    member.bind("lidno", number).open();
    if (member.eof()) {
        Label952.show();
        return;
    }
    Label952.hide();
    // The body of the row opened, by its key: an older body that once carried the tag keeps its own.
    data::Query q(m_form.db(), QStringLiteral("UPDATE body SET ismember = :lidno WHERE tranid = :id"));
    q.bind("lidno", number).bind("id", m_memberBody).execSql();
    Panel17.hide();
    for (int row = 1; row < BG1.rowCount(); ++row) {
        if (rowBody(row) != m_memberBody)
            continue;
        BG1.setCell(bodycol::MemberState, row, QStringLiteral("Y"));
        BG1.setCell(bodycol::Member, row, number);
    }
}

void BodyRegisterScreen::canBodpolClick()
{
    m_form.login.Nowlogged = 0;
    Panel17.hide();
}

void BodyRegisterScreen::OkTranBodClick()
{
    m_form.login.Nowlogged = 0;
    if (ComboBox32.itemIndex() < 0)
        return;
    const QString branch = ComboBox32.selectedItem();
    int found = -1;
    for (int row = 1; row < BG1.rowCount(); ++row)
        if (rowBody(row) == m_branchBody)
            found = row;
    if (found > 0 && BG1.cell(bodycol::Branch, found) == branch)
        return;
    data::Query q(m_form.db(), QStringLiteral("UPDATE body SET branch = :branch WHERE tranid = :id"));
    q.bind("branch", branch).bind("id", m_branchBody).execSql();
    Panel18.hide();
    if (found > 0)
        BG1.setCell(bodycol::Branch, found, branch);
}

void BodyRegisterScreen::CloseTranBodClick()
{
    m_form.login.Nowlogged = 0;
    Panel18.hide();
}

void BodyRegisterScreen::Button379Click()
{
    m_form.login.Nowlogged = 0;
    for (ui::ComboBox* list : {&ComboBox159, &ComboBox160, &ComboBox161, &ComboBox162})
        list->setText(QString());
    Panel52.show();
    Panel52.bringToFront();
}

namespace {

/** The branch's bodies admitted in the last 60 days that also meet the condition: their tags and keys. */
std::pair<QStringList, QVector<qint64>> RecentBodies(data::Connection& db, const QString& branch, const QDate& today,
                                                    const char* condition)
{
    data::Query q(db, QStringLiteral("SELECT tranid, bodytag FROM body WHERE branch = :branch AND scan1 > :since AND ")
                          + QLatin1String(condition) + QStringLiteral(" ORDER BY tranid"));
    q.bind("branch", branch).bind("since", QDateTime(today.addDays(-BodyTransferDays), QTime(0, 0))).open();
    std::pair<QStringList, QVector<qint64>> bodies;
    for (; !q.eof(); q.next()) {
        bodies.first << q.field("bodytag").asString();
        bodies.second << q.field("tranid").asInt64();
    }
    return bodies;
}

} // namespace

void BodyRegisterScreen::ComboBox159Change()
{
    m_form.login.Nowlogged = 0;
    ComboBox160.clearItems();
    ComboBox160.setText(QString());
    m_leavingBodies.clear();
    if (ComboBox159.itemIndex() < 0)
        return;
    // Only a body no receipt or earlier transfer covers may leave.
    auto [tags, keys] = RecentBodies(m_form.db(), ComboBox159.selectedItem(), m_form.desktop().clock().now().date(),
                                     "receiptnr = 'None' AND `name` <> 'None' AND idno <> 'None'");
    ComboBox160.setItems(tags);
    m_leavingBodies = std::move(keys);
}

void BodyRegisterScreen::ComboBox161Change()
{
    m_form.login.Nowlogged = 0;
    ComboBox162.clearItems();
    ComboBox162.setText(QString());
    if (ComboBox161.itemIndex() < 0)
        return;
    ComboBox162.setItems(RecentBodies(m_form.db(), ComboBox161.selectedItem(), m_form.desktop().clock().now().date(),
                                      "inmort = 'Y'")
                             .first);
}

void BodyRegisterScreen::Button381Click()
{
    m_form.login.Nowlogged = 0;
    for (ui::ComboBox* list : {&ComboBox159, &ComboBox160, &ComboBox161, &ComboBox162})
        if (list->itemIndex() < 0)
            return;
    const int leaving = ComboBox160.itemIndex();
    if (leaving >= m_leavingBodies.size())
        return;
    data::Query q(m_form.db(), QStringLiteral("UPDATE body SET receiptnr = '99999', inmort = 'N', transto = :to "
                                              "WHERE tranid = :id"));
    q.bind("to", ComboBox162.selectedItem()).bind("id", m_leavingBodies[leaving]).execSql();
    Panel52.hide();
}

void BodyRegisterScreen::Button380Click()
{
    m_form.login.Nowlogged = 0;
    Panel52.hide();
}

void BodyRegisterScreen::ChBodClick()
{
    m_form.login.Nowlogged = 0;
    data::Connection& db = m_form.db();
    const QString tag = Label910.caption();
    const QString message = Label920.caption();
    const bool takingOut = message == BodyInMortuaryText;
    if (!takingOut && message != BodyNotInMortuaryText)
        return; // a body "at" another place

    // The body's row is held from the look at its state and slots to the
    // commit: of two desks taking the same body out (or putting it back) at
    // once, the second finds it moved and writes nothing.
    enum class Move { Done, NoSlot, Gone, MovedMeanwhile } done = Move::Gone;
    int slot = 1;
    QString stored;
    data::RunRefusedAgain(db, [&] {
        done = Move::Gone;
        data::Transaction t(db);
        data::Query body(db, QStringLiteral("SELECT tranid, inmort, scan1, scan2, scan3, scan4, scan5, scan6 FROM body "
                                            "WHERE tranid = :id FOR UPDATE"));
        body.bind("id", m_detailsBody).open();
        if (body.eof())
            return;
        stored = body.field("inmort").asString();
        const bool out = stored == QLatin1String("N"), elsewhere = stored == QLatin1String("O");
        if (takingOut ? out || elsewhere : !out) {
            done = Move::MovedMeanwhile;
            return;
        }
        slot = 1;
        while (slot <= 6 && ScanSlotUsed(body.field(QStringLiteral("scan%1").arg(slot)).asDateTime()))
            ++slot;
        if (slot > 6) {
            done = Move::NoSlot;
            return;
        }
        const qint64 key = body.field("tranid").asInt64();
        body.close();
        data::Query move(db, QStringLiteral("UPDATE body SET inmort = :state, scan%1 = CURRENT_TIMESTAMP "
                                            "WHERE tranid = :id")
                                 .arg(slot));
        move.bind("state", takingOut ? QStringLiteral("N") : QStringLiteral("Y")).bind("id", key).execSql();
        if (takingOut) {
            const shell::LoginState& login = m_form.login;
            data::WriteAuditRow(db, {login.UserName, login.mymac, m_form.member.CurrentMem},
                                QStringLiteral("Body removed : ") + tag);
        }
        t.commit();
        done = Move::Done;
    });
    if (done == Move::MovedMeanwhile) {
        m_form.desktop().information(MovedMeanwhile);
        Label920.setCaption(stored == QLatin1String("N") ? BodyNotInMortuaryText : BodyInMortuaryText);
        ChBod.setCaption(stored == QLatin1String("N") ? QStringLiteral("Put Back") : QStringLiteral("Take Out"));
        for (int row = 1; row < BG1.rowCount(); ++row)
            if (rowBody(row) == m_detailsBody)
                BG1.setCell(bodycol::Mortuary, row, stored);
        return;
    }
    if (done != Move::Done)
        return;
    Label920.setCaption(takingOut ? BodyNotInMortuaryText : BodyInMortuaryText);
    scanLine(slot)->show();
    scanValue(slot)->setCaption(ScanSlotText(m_form.desktop().clock().now()));
    scanValue(slot)->show();

    for (int row = 1; row < BG1.rowCount(); ++row) {
        if (rowBody(row) != m_detailsBody)
            continue;
        const QString state = BG1.cell(bodycol::Mortuary, row);
        if (state == QLatin1String("Y"))
            BG1.setCell(bodycol::Mortuary, row, QStringLiteral("N"));
        else if (state == QLatin1String("N"))
            BG1.setCell(bodycol::Mortuary, row, QStringLiteral("Y"));
    }
}

void BodyRegisterScreen::ClBodDetClick()
{
    m_form.login.Nowlogged = 0;
    Panel14.hide();
}

} // namespace tombstones
