/*
 * Issues the numbers that let a branch order a stone not in stock, and spends them later. "Auth
 * Now" checks the comment's length, has a number drawn and inserted into `tombauth` as unused, and
 * shows it once the insert has gone through. That a number is unique rests on the table's key, not
 * on a lookup beforehand. The controls sit on a panel that the tombstone screen owns, while their
 * clicks are handled here.
 */
#include "tombstones/nostockauth.h"

#include "data/auditrow.h"
#include "data/authnumbers.h"
#include "data/error.h"
#include "data/query.h"
#include "receipts/authnumbers.h"
#include "shell/tform1.h"
#include "tombstones/tombstonescreen.h"
#include "ui/layout.h"

namespace tombstones {

namespace {

// The server's error number for a row whose key the table already holds; only this error leads to
// another draw.
constexpr unsigned DuplicateKey = 1062;
// Nearly a million numbers can be drawn, so a refused one is rare; this many
// refusals in a row means the table is all but full, and the last refusal is
// shown as the failing statement it is.
constexpr int DrawAttempts = 20;

} // namespace

bool NoStockCommentAccepted(const QString& comment)
{
    // Counted in code points, so a character outside the basic plane is one and not two. Nothing
    // is trimmed, so blanks count: "stone" (5) is refused, "stones" (6) is accepted.
    return comment.toUcs4().size() > 5;
}

QString IssueNoStockNumber(data::Connection& db, const QString& issuer, const QString& comment,
                           const std::function<QString()>& draw)
{
    data::Query insert(db, QStringLiteral("INSERT INTO tombauth (authno, username, dateauth, authcomm, used) "
                                          "VALUES (:authno, :username, CURRENT_TIMESTAMP, :authcomm, 'N')"));
    insert.bind("username", issuer).bind("authcomm", comment);
    // The loop ends only by the return after a stored row or by the rethrow. Inserting first and
    // letting the key decide leaves no gap in which another session could take a number just
    // checked.
    for (int attempt = 1;; ++attempt) {
        const QString number = draw ? draw() : receipts::DrawAuthNumber();
        insert.bind("authno", number);
        try {
            insert.execSql();
            return number;
        } catch (const data::DatabaseError& e) {
            // Other database errors go to the caller at once. The twentieth duplicate is rethrown
            // too, so at most twenty inserts are sent.
            if (e.errorNumber() != DuplicateKey || attempt == DrawAttempts)
                throw;
        }
    }
}

bool SpendNoStockNumber(data::Connection& db, const QString& typed)
{
    return data::SpendAuthNumber(db, data::AuthTable::tombauth, typed, {});
}

NoStockAuthPanel::NoStockAuthPanel(shell::TForm1& form, TombstoneScreen& screen)
    : Heading(screen.Panel102, QString())
    , CommentCaption(screen.Panel102, QString())
    , Edit439(screen.Panel102, QStringLiteral("Edit439"))
    , Button314(screen.Panel102, QStringLiteral("Button314"))
    , Label1924(screen.Panel102, QStringLiteral("Label1924"))
    , Button222(screen.Panel102, QStringLiteral("Button222"))
    , m_form(form)
    , m_screen(screen)
{
    namespace layout = ui::layout;
    // The comment across the panel, the number below "Auth Now" large
    // enough to read out over the telephone, "Close" at the bottom right.
    constexpr int Width = 460, Height = 220, Left = 16, Inner = Width - 2 * Left;
    ui::Panel& panel = screen.Panel102;
    // Centred by the size `TombPan` has now: in a parent 800 wide the left edge is (800 - 460) / 2
    // = 170.
    panel.setBounds((screen.TombPan.width() - Width) / 2, (screen.TombPan.height() - Height) / 2, Width, Height);

    // The panel's caption is the prompt over the comment, which a label of its own shows.
    panel.setCaptionApart(QStringLiteral("Write your comments to continue :"));
    Heading.setCaption(QStringLiteral("No Stock Auth"));
    Heading.setBold(true);
    Heading.setBounds(Left, 12, Inner, layout::RowHeight);
    CommentCaption.setCaption(QStringLiteral("Write your comments to continue :"));
    CommentCaption.setBounds(Left, 44, Inner, layout::RowHeight - 3);
    Edit439.setBounds(Left, 66, Inner, layout::RowHeight);
    Button314.setCaption(QStringLiteral("Auth Now"));
    Button314.setBounds(Left, 98, 90, layout::ButtonHeight);
    Label1924.setFontSize(11);
    Label1924.setBold(true);
    Label1924.setBounds(Left, 136, Inner, 24);
    Button222.setCaption(QStringLiteral("Close"));
    Button222.setBounds(Width - Left - 90, Height - layout::ButtonHeight - 12, 90, layout::ButtonHeight);

    // This button belongs to the screen, yet its click is set here. The three handlers capture
    // `this`, so the object must stay at its address while they can fire.
    screen.Button221.onClick = [this] { Button221Click(); };
    Button314.onClick = [this] { Button314Click(); };
    Button222.onClick = [this] { Button222Click(); };
}

void NoStockAuthPanel::Button221Click()
{
    m_screen.Panel102.show();
    m_screen.Panel102.bringToFront();
    Edit439.setText(QString());
    Label1924.setCaption(QString());
}

void NoStockAuthPanel::Button314Click()
{
    // Too short a comment ends the click silently: no number, no audit row, and the label keeps
    // its text.
    if (!NoStockCommentAccepted(Edit439.text()))
        return;
    // If issuing throws, neither the label nor the audit row is reached, so a number on show has
    // been stored.
    const QString number = IssueNoStockNumber(m_form.db(), m_form.login.UserName, Edit439.text());
    Label1924.setCaption(QStringLiteral("Please provide branch with auth no : ") + number);
    audit(QStringLiteral("Tombstone no stock authorized : "));
}

void NoStockAuthPanel::Button222Click()
{
    m_screen.Panel102.hide();
    audit(QStringLiteral("Tombstone no stock auth closed : "));
}

void NoStockAuthPanel::audit(const QString& description)
{
    const shell::LoginState& login = m_form.login;
    data::WriteAuditRow(m_form.db(), {login.UserName, login.mymac, m_form.member.CurrentMem},
                        description + m_screen.pageOne.StoneDec.text());
}

} // namespace tombstones
