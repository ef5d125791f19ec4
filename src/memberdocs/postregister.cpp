/*
 * Keeps the register of post sent to members, in the table `postsend`, and runs the panels that
 * work on it. The free functions do the reading and writing on a connection they are given; the
 * class turns clicks into calls to them, with the member and operator taken from the main form at
 * that moment. A row waits while its `recby` is "Nobody", and the list, the Client Post lines and
 * the branch move all rest on that word. Marking post as returned or scanned takes two steps:
 * selecting a cell holds the row and asks, and OK then writes it.
 */
#include "memberdocs/postregister.h"

#include "app/rights.h"
#include "data/auditrow.h"
#include "data/branchcounter.h"
#include "data/query.h"
#include "memberdocs/postlookuppanel.h"
#include "members/memberscreen.h"
#include "shell/navigation.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

namespace memberdocs {

namespace {

// The right an operator needs before the list offers to mark post as returned or scanned.
constexpr int PostBackRight = 78;
// The post list's columns.
constexpr int PostSenderCol = 1, PostPostCol = 2, PostRefCol = 5, PostReturnedCol = 6, PostReturnDateCol = 7,
              PostScannedCol = 8, PostScanDateCol = 9;
/** The headings and the four empty rows of an empty list. */
constexpr int PostEmptyRows = 5;
/** A branch box's text shorter than this is no branch: the recruiter's is taken. */
constexpr int PostShortestBranch = 6;
/** A "Returned" or "Scanned" name longer than this shows its date. */
constexpr int PostShortestMark = 6;
// Must equal the number of labels postLines() returns and of boxes Panel48 has room for, since
// both are indexed up to it.
constexpr int PostLineCount = 5;

// An invalid time, such as a date that was never filled in, gives an empty text, so its cell stays
// blank. 5 March 2024 gives "05/03/2024".
QString postDay(const QDateTime& t)
{
    return t.isValid() ? t.date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

bool postWaiting(const QString& recby)
{
    return recby.compare(QLatin1String("Nobody"), Qt::CaseInsensitive) == 0;
}

} // namespace

// Reads the member's whole post, waiting or not, as texts ready for the grid. The query sets no
// order, so the rows come as the database returns them.
std::vector<PostListRow> MemberPostList(data::Connection& db, const QString& lidno)
{
    data::Query q(db, QStringLiteral("SELECT tranid, datesend, sendby, whatsend, recby, recdate, formback, "
                                     "formbackdate, scanby, scandate FROM postsend WHERE lidno = :lidno"));
    q.bind("lidno", lidno);
    std::vector<PostListRow> rows;
    for (q.open(); !q.eof(); q.next()) {
        PostListRow r;
        r.send = postDay(q.field("datesend").asDateTime());
        r.sender = q.field("sendby").asString();
        r.post = q.field("whatsend").asString();
        r.ref = q.field("tranid").asString();
        r.returned = q.field("formback").asString();
        if (r.returned.size() > PostShortestMark)
            r.returnDate = postDay(q.field("formbackdate").asDateTime());
        r.scanned = q.field("scanby").asString();
        if (r.scanned.size() > PostShortestMark)
            r.scanDate = postDay(q.field("scandate").asDateTime());
        const QString recby = q.field("recby").asString();
        // For waiting post both the receiver and the date stay empty, so the word "Nobody" does
        // not reach the list.
        if (!postWaiting(recby)) {
            r.received = recby;
            r.date = postDay(q.field("recdate").asDateTime());
        }
        rows.push_back(r);
    }
    return rows;
}

// Gives the lines offered in Client Post, each the row's key, a space and what was sent, for
// example "412 Membership Card".
std::vector<QString> WaitingPostLines(data::Connection& db, const QString& lidno)
{
    data::Query q(db, QStringLiteral("SELECT tranid, whatsend FROM postsend WHERE lidno = :lidno AND recby = :nobody"));
    q.bind("lidno", lidno).bind("nobody", QStringLiteral("Nobody"));
    // The result has five entries whatever is found, with empty texts for the unused ones, so a
    // caller may index it without checking its size.
    std::vector<QString> lines(PostLineCount);
    int n = 0;
    // The index wraps round: the sixth row gives 5 % 5 = 0 and takes the place of the first, so
    // with more than five waiting rows the later ones are kept.
    for (q.open(); !q.eof(); q.next())
        lines[n++ % PostLineCount] = q.field("tranid").asString() + QLatin1Char(' ') + q.field("whatsend").asString();
    return lines;
}

// The length alone decides: "Durban", with six characters, is taken as the branch, while "None",
// with four, gives way to the recruiter's text.
QString PostBranch(const QString& memberBranch, const QString& recruiter)
{
    return memberBranch.size() >= PostShortestBranch ? memberBranch : recruiter;
}

// Takes the branch's next number, then inserts the row with the database's own time as the sending
// date. The key returned is the row's `tranid`, which is the reference the list and the lookup
// use; the branch number goes into `brref` and is a separate thing.
qint64 RegisterPost(data::Connection& db, const PostRegistration& r)
{
    // A counter raised before a failed insert stays raised: the number is spent.
    QString number;
    try {
        number = QString::number(data::TakeBranchCounter(db, data::BranchCounter::nextpostref, r.branch));
    } catch (const data::MissingBranchRow&) {
        // A branch without a counter row does not stop the registration: the post is entered with
        // an empty `brref`.
        number.clear();
    }
    data::Query ins(db, QStringLiteral("INSERT INTO postsend (lidno, lidbranch, datesend, sendby, whatsend, recby, "
                                       "brref) VALUES (:lidno, :branch, CURRENT_TIMESTAMP, :sendby, :what, :recby, "
                                       ":brref)"));
    ins.bind("lidno", r.lidno).bind("branch", r.branch).bind("sendby", r.operatorName).bind("what", r.kind);
    ins.bind("recby", r.recby).bind("brref", number);
    ins.execSql();
    // Read from the query that did the insert, before anything else is inserted.
    return ins.lastInsertId();
}

// Records the operator's answer on waiting post held at another branch, and on a yes moves it. It
// deals with one waiting row per call, and without one it writes nothing at all, not even the
// request.
void RequestPostMove(data::Connection& db, const QString& lidno, const QString& operatorName,
                     const QString& operatorBranch, bool move)
{
    data::Query first(db, QStringLiteral("SELECT tranid, lidbranch FROM postsend WHERE lidno = :lidno "
                                         "AND recby = :nobody LIMIT 1"));
    first.bind("lidno", lidno).bind("nobody", QStringLiteral("Nobody"));
    first.open();
    if (first.eof())
        return;
    // Key and branch are copied out before the query is closed. The branch must be read before the
    // update below, as `postmove` keeps where the post came from.
    const qint64 tranid = first.field("tranid").asInt64();
    const QString origin = first.field("lidbranch").asString();
    first.close();
    data::Query ins(db, QStringLiteral("INSERT INTO postmove (lidno, `user`, reqdate, origbranch, destbranch, mustmove) "
                                       "VALUES (:lidno, :user, CURRENT_TIMESTAMP, :orig, :dest, :must)"));
    ins.bind("lidno", lidno).bind("user", operatorName).bind("orig", origin).bind("dest", operatorBranch);
    // A refusal is recorded as well, with "N", so both answers leave a row in `postmove`.
    ins.bind("must", move ? QStringLiteral("Y") : QStringLiteral("N"));
    ins.execSql();
    if (!move)
        return;
    // Changes just the row found above, by its key; other waiting post of the member keeps its
    // branch.
    data::Query upd(db, QStringLiteral("UPDATE postsend SET lidbranch = :dest WHERE tranid = :id"));
    upd.bind("dest", operatorBranch).bind("id", tranid);
    upd.execSql();
}

// Puts its own controls on panels that belong to the member screen, lays them out and then
// connects the clicks. The handlers capture this object by its address, so it has to stay in place
// for as long as the controls can be clicked. Panel85 is the parent of four of the controls and
// must be constructed before them.
PostRegister::PostRegister(shell::TForm1& form, members::MemberScreen& memberScreen, PostLookupPanel& postlook)
    : Panel47Title(memberScreen.Panel47, {})
    , Panel47Prompt(memberScreen.Panel47, {})
    , sg29(memberScreen.Panel47, QStringLiteral("sg29"))
    , OkLetSend(memberScreen.Panel47, QStringLiteral("OkLetSend"))
    , CanLetSend(memberScreen.Panel47, QStringLiteral("CanLetSend"))
    , Panel85(memberScreen.Panel47, QStringLiteral("Panel85"))
    , Panel85Title(Panel85, {})
    , Label1084(Panel85, QStringLiteral("Label1084"))
    , Button181(Panel85, QStringLiteral("Button181"))
    , Button180(Panel85, QStringLiteral("Button180"))
    , Panel48Title(memberScreen.Panel48, {})
    , Panel48Prompt(memberScreen.Panel48, {})
    , Label1274(memberScreen.Panel48, QStringLiteral("Label1274"))
    , Label1275(memberScreen.Panel48, QStringLiteral("Label1275"))
    , Label1276(memberScreen.Panel48, QStringLiteral("Label1276"))
    , Label1277(memberScreen.Panel48, QStringLiteral("Label1277"))
    , Label1278(memberScreen.Panel48, QStringLiteral("Label1278"))
    , ClosePostRec(memberScreen.Panel48, QStringLiteral("ClosePostRec"))
    , Button369(memberScreen.Panel12, QStringLiteral("Button369"))
    , Button370(memberScreen.Panel12, QStringLiteral("Button370"))
    , Label2095(memberScreen.Panel134, QStringLiteral("Label2095"))
    , Label2096(memberScreen.Panel135, QStringLiteral("Label2096"))
    , Label2097(memberScreen.Panel135, QStringLiteral("Label2097"))
    , Button432(memberScreen.Panel135, QStringLiteral("Button432"))
    , Button431(memberScreen.Panel135, QStringLiteral("Button431"))
    , m_form(form)
    , m_members(memberScreen)
    , m_postlook(postlook)
{
    place();
    members::MemberScreen& m = memberScreen;
    m.SendPostNw.onClick = [this] { SendPostNwClick(); };
    m.Label1269.onClick = [this] { Label1269Click(); };
    OkLetSend.onClick = [this] { OkLetSendClick(); };
    CanLetSend.onClick = [this] { CanLetSendClick(); };
    // The grid's bool argument is left as it came: selecting a cell may raise a question but does
    // not decide whether the cell can be selected.
    sg29.onSelectCell = [this](int col, int row, bool&) { sg29SelectCell(col, row); };
    Button181.onClick = [this] { Button181Click(); };
    Button180.onClick = [this] { Button180Click(); };
    const std::vector<ui::Label*> lines = postLines();
    // The line number is captured by value, so each label keeps its own index after the loop has
    // ended.
    for (int i = 0; i < PostLineCount; ++i)
        lines[i]->onClick = [this, i] { PostLineClick(i); };
    Button369.onClick = [this] { Button369Click(); };
    Button370.onClick = [this] { Button370Click(); };
    ClosePostRec.onClick = [this] { ClosePostRecClick(); };
    Button432.onClick = [this] { Button432Click(); };
    Button431.onClick = [this] { Button431Click(); };
    form.get<ui::MenuItem>(QStringLiteral("PostLookup1")).onClick = [this] { PostLookup1Click(); };
    PostLookupPanel& look = postlook;
    look.Button206.onClick = [this] { Button206Click(); };
    look.Button205.onClick = [this] { Button205Click(); };
}

// Sets captions and bounds once, at construction. Positions are relative to the panel that holds
// the control.
void PostRegister::place()
{
    constexpr int Row = 21, Pitch = 23, ButtonHeight = 24;
    members::MemberScreen& m = m_members;
    m.Label1269.setFontColour(ui::colour::Red);

    // Post Send covers the Home tab: the kind to send, then the member's list.
    m.Panel47.setBounds(2, 2, 775, 257);
    m.Panel47.setCaptionApart(QStringLiteral("Post Send"));
    Panel47Title.setCaption(QStringLiteral("Post Send"));
    Panel47Title.setBold(true);
    Panel47Title.setBounds(8, 6, 200, Row);
    Panel47Prompt.setCaption(QStringLiteral("Select post to send :"));
    Panel47Prompt.setBounds(8, 32, 140, Row);
    m.ComboBox50.setBounds(152, 32, 300, Row);
    OkLetSend.setCaption(QStringLiteral("OK"));
    OkLetSend.setBounds(600, 30, 80, ButtonHeight);
    CanLetSend.setCaption(QStringLiteral("Cancel"));
    CanLetSend.setBounds(686, 30, 80, ButtonHeight);
    sg29.setBounds(8, 62, 759, 187);
    sg29.setColCount(10);
    sg29.setRowCount(PostEmptyRows);
    sg29.setFixedRows(1);
    sg29.setFixedCols(0);
    // The sender's name whole ("System Attendant"); the item's long text is cut in any width the grid has.
    const int widths[] = {70, 94, 104, 70, 70, 40, 78, 70, 78, 70};
    // The ten widths add up to 744, which leaves 15 of the grid's 759. A wider column has to take
    // its room from another.
    for (int c = 0; c < 10; ++c)
        sg29.setColWidth(c, widths[c]);

    Panel85.setBounds(190, 70, 400, 120);
    Panel85.setCaptionApart(QStringLiteral("Receive Back Post"));
    Panel85Title.setCaption(QStringLiteral("Receive Back Post"));
    Panel85Title.setBold(true);
    Panel85Title.setBounds(8, 8, 384, Row);
    Label1084.setWordWrap(true);
    Label1084.setBounds(8, 34, 384, 40);
    Button181.setCaption(QStringLiteral("OK"));
    Button181.setBounds(226, 86, 80, ButtonHeight);
    Button180.setCaption(QStringLiteral("Cancel"));
    Button180.setBounds(312, 86, 80, ButtonHeight);
    // Lies over the list and stays hidden until a cell that can be marked is selected.
    Panel85.hide();

    // Client Post: the five waiting-post lines.
    m.Panel48.setBounds(190, 10, 400, 220);
    m.Panel48.setCaptionApart(QStringLiteral("Client Post"));
    Panel48Title.setCaption(QStringLiteral("Client Post"));
    Panel48Title.setBold(true);
    Panel48Title.setBounds(8, 8, 384, Row);
    Panel48Prompt.setCaption(QStringLiteral("Select post you have given to client :"));
    Panel48Prompt.setBounds(8, 32, 384, Row);
    const std::vector<ui::Label*> lines = postLines();
    for (int i = 0; i < PostLineCount; ++i) {
        // The lines start at 58 and follow every 23, so the fifth is at 58 + 4 * 23 = 150 and ends
        // at 171, above the Close button at 188.
        lines[i]->setBounds(16, 58 + i * Pitch, 376, Row);
        lines[i]->hide();
    }
    ClosePostRec.setCaption(QStringLiteral("Close"));
    ClosePostRec.setBounds(312, 188, 80, ButtonHeight);

    // The hand-over's answers beneath its boxes.
    Button369.setCaption(QStringLiteral("Yes"));
    Button369.setBounds(306, 220, 80, ButtonHeight);
    Button370.setCaption(QStringLiteral("No"));
    Button370.setBounds(392, 220, 80, ButtonHeight);

    // The Receipts tab's notice and move prompt.
    Label2095.setCaption(QStringLiteral("Check post first !"));
    Label2095.setFontColour(ui::colour::Red);
    Label2095.setBounds(8, 40, 384, Row);
    Label2096.setCaption(QStringLiteral("This member has post at another branch."));
    Label2096.setBounds(8, 10, 384, Row);
    Label2097.setCaption(QStringLiteral("May i send the post to your branch ?"));
    Label2097.setBounds(8, 36, 384, Row);
    Button432.setCaption(QStringLiteral("Yes, send the post to this branch"));
    Button432.setBounds(8, 70, 384, ButtonHeight);
    Button431.setCaption(QStringLiteral("No, leave the post at other branch"));
    Button431.setBounds(8, 100, 384, ButtonHeight);

    PostLookupPanel& look = m_postlook;
    look.postlook.setCaptionApart(QStringLiteral("Post Lookup"));
    look.Title.setCaption(QStringLiteral("Post Lookup"));
    look.Title.setBold(true);
    look.Title.setBounds(8, 8, 361, Row);
    // Runs in step with the answers below: the caption and the answer with the same index share a
    // line, so the two arrays must keep the same order and length.
    const std::pair<ui::Label*, const char*> captions[] = {
        {&look.Edit403Label, "Ref Nr :"}, {&look.Label1120, "Policy Nr :"}, {&look.Label1122, "What :"},
        {&look.Label1124, "Date Send :"}};
    ui::Control* const answers[] = {&look.Edit403, &look.Label1121, &look.Label1123, &look.Label1125};
    for (int i = 0; i < 4; ++i) {
        captions[i].first->setCaption(QString::fromLatin1(captions[i].second));
        // Lines are 30 apart from 40 down: the fourth is at 130 and ends at 151, clear of the
        // buttons at 190.
        captions[i].first->setBounds(8, 40 + i * 30, 90, Row);
        answers[i]->setBounds(102, 40 + i * 30, 267, Row);
    }
    look.Button206.setCaption(QStringLiteral("Find"));
    look.Button206.setBounds(203, 190, 80, ButtonHeight);
    look.Button205.setCaption(QStringLiteral("Close"));
    look.Button205.setBounds(289, 190, 80, ButtonHeight);
}

// The order is that of the lines from top to bottom; PostLineClick uses the same index to find the
// label clicked.
std::vector<ui::Label*> PostRegister::postLines()
{
    return {&Label1274, &Label1275, &Label1276, &Label1277, &Label1278};
}

// Each click handler of this class calls this before anything else, including those that only
// close a panel, so a new handler should do so too.
void PostRegister::touch()
{
    m_form.login.Nowlogged = 0;
}

// Enters the action under the operator's name and the member shown at the time of the call, so it
// has to run before another member is chosen.
void PostRegister::audit(const QString& description)
{
    const shell::LoginState& s = m_form.login;
    data::WriteAuditRow(m_form.db(), {s.UserName, s.mymac, m_form.member.CurrentMem}, description);
}

// The date of the desktop's clock. The database stamps its rows with CURRENT_TIMESTAMP instead, so
// this one serves for display.
QDate PostRegister::today() const
{
    return m_form.desktop().clock().now().date();
}

// Opens Post Send: fills the choice of kinds when needed, then reads the member's list afresh on
// each click.
void PostRegister::SendPostNwClick()
{
    touch();
    members::MemberScreen& m = m_members;
    m.Panel47.show();
    m.Panel47.bringToFront();
    // A question left open belongs to a row of the old list, so it is taken down before the grid
    // is filled again.
    Panel85.hide();
    // The kinds are read once per login.
    if (!m_form.login.lettersloaded) {
        // "Membership Card" is not looked up: it heads the list even when the query finds no
        // kinds.
        QStringList kinds{QStringLiteral("Membership Card")};
        data::Query q(m_form.db(), QStringLiteral("SELECT GenericDescriptionENG FROM generics WHERE GenGroupID = 36 "
                                                  "ORDER BY tranid"));
        for (q.open(); !q.eof(); q.next())
            kinds << q.field("GenericDescriptionENG").asString();
        m.ComboBox50.setItems(kinds);
        // Set after the box has been filled, so a read that breaks off is tried again at the next
        // click.
        m_form.login.lettersloaded = true;
    }
    m.ComboBox50.setText(QString());
    const std::vector<PostListRow> rows = MemberPostList(m_form.db(), m_form.member.CurrentMem);
    // Emptied first, or entries of a longer list shown before could remain in rows the new one
    // does not reach.
    sg29.clearCells();
    // One row is added for the headings, and the grid does not shrink below five: 3 posts give
    // max(5, 4) = 5 rows, 7 posts give 8.
    sg29.setRowCount(std::max<int>(PostEmptyRows, int(rows.size()) + 1));
    sg29.setRowCells(0, {QStringLiteral("Send"), QStringLiteral("Sender"), QStringLiteral("Post"),
                         QStringLiteral("Received"), QStringLiteral("Date"), QStringLiteral("Ref"),
                         QStringLiteral("Returned"), QStringLiteral("Return Date"), QStringLiteral("Scanned"),
                         QStringLiteral("Scan Date")});
    // Row 0 holds the headings. The cells must follow the order of the headings and of the column
    // constants, which sg29SelectCell and Button181Click use to find the reference and the marks.
    int r = 1;
    for (const PostListRow& p : rows)
        sg29.setRowCells(r++, {p.send, p.sender, p.post, p.received, p.date, p.ref, p.returned, p.returnDate,
                               p.scanned, p.scanDate});
    audit(QStringLiteral("Post send button."));
}

// Registers the chosen kind for the member shown and closes the panel. The list is not updated, as
// the next opening reads it again.
void PostRegister::OkLetSendClick()
{
    touch();
    members::MemberScreen& m = m_members;
    const QString kind = m.ComboBox50.text();
    // Only an entry chosen from the list counts, and a blank one is refused; the panel then stays
    // open and nothing is written.
    if (m.ComboBox50.itemIndex() < 0 || kind.isEmpty() || kind == QLatin1String(" "))
        return;
    const QString branch = PostBranch(m.MemberBranch.text(), m.Recruit.text());
    RegisterPost(m_form.db(), {m_form.member.CurrentMem, branch, m_form.login.UserName, kind});
    m.Panel47.hide();
    audit(QStringLiteral("Post send : ") + kind);
}

void PostRegister::CanLetSendClick()
{
    touch();
    m_members.Panel47.hide();
}

// Asks whether the post of the selected row came back or was scanned, depending on the column. It
// writes nothing itself: the answer goes to Button181Click.
void PostRegister::sg29SelectCell(int col, int row)
{
    touch();
    // Leaves out the heading row, the empty filler rows, which have no sender, and operators
    // without the right.
    if (row < 1 || sg29.cell(PostSenderCol, row).isEmpty()
        || !shell::SecurePosition(m_form.login.SecureString, PostBackRight))
        return;
    const QString post = sg29.cell(PostPostCol, row);
    QString question;
    // A mark is asked for only while its cell is empty, so one already shown is not overwritten
    // from here. The wording matters: Button181Click tells the two questions apart by their first
    // two letters.
    if (col == PostReturnedCol && sg29.cell(PostReturnedCol, row).isEmpty())
        question = QStringLiteral("Receive back post : ") + post + QStringLiteral(" ?");
    else if (col == PostScannedCol && sg29.cell(PostScannedCol, row).isEmpty())
        question = QStringLiteral("Scanned this doc : ") + post + QStringLiteral(" ?");
    else
        return;
    Label1084.setCaption(question);
    // The reference finds the database row and the row number the grid line, so both must come
    // from the same selection.
    heldRef = sg29.cell(PostRefCol, row);
    heldRow = row;
    Panel85.show();
    Panel85.bringToFront();
}

// Carries out the question on show, marking the held post with the operator's name and the time.
void PostRegister::Button181Click()
{
    touch();
    const QString q = Label1084.caption();
    // "Receive back post : ..." begins with "Re" and sets the return columns; "Scanned this doc :
    // ..." begins with "Sc" and sets the scan columns. Changing either caption means changing this
    // test. Any other text writes nothing and just closes the question.
    const bool returned = q.startsWith(QLatin1String("Re"));
    if (returned || q.startsWith(QLatin1String("Sc"))) {
        data::Query upd(m_form.db(), returned ? QStringLiteral("UPDATE postsend SET formback = :name, "
                                                               "formbackdate = CURRENT_TIMESTAMP WHERE tranid = :id")
                                              : QStringLiteral("UPDATE postsend SET scanby = :name, "
                                                               "scandate = CURRENT_TIMESTAMP WHERE tranid = :id"));
        upd.bind("name", m_form.login.UserName).bind("id", heldRef.toLongLong());
        upd.execSql();
        // The grid line is brought up to date by hand instead of reading the list again. As the
        // cell is now filled, selecting it no longer raises the question.
        sg29.setCell(returned ? PostReturnedCol : PostScannedCol, heldRow, m_form.login.UserName);
        sg29.setCell(returned ? PostReturnDateCol : PostScanDateCol, heldRow,
                     today().toString(QStringLiteral("dd/MM/yyyy")));
    }
    Panel85.hide();
}

void PostRegister::Button180Click()
{
    touch();
    Panel85.hide();
}

// Opens Client Post with the member's waiting post, one line for each text found.
void PostRegister::Label1269Click()
{
    touch();
    members::MemberScreen& m = m_members;
    m.Panel48.show();
    m.Panel48.bringToFront();
    const std::vector<ui::Label*> lines = postLines();
    // All lines are hidden first because the loop below shows only those with a text: after a
    // member with four items, one with a single item would otherwise keep three old lines.
    for (ui::Label* l : lines) {
        l->hide();
        l->setFontColour(ui::colour::Black);
    }
    audit(QStringLiteral("Post send label."));
    const std::vector<QString> texts = WaitingPostLines(m_form.db(), m_form.member.CurrentMem);
    for (int i = 0; i < PostLineCount; ++i) {
        if (texts[i].isEmpty())
            continue;
        lines[i]->setCaption(texts[i]);
        lines[i]->show();
    }
}

// Opens the hand-over for the clicked line, with the member's contact details copied into its
// boxes.
void PostRegister::PostLineClick(int line)
{
    touch();
    members::MemberScreen& m = m_members;
    // The fields copied below belong to the contact details, so these are loaded first if that has
    // not been done for this member.
    if (!m_form.member.CContact)
        m.ContClick();
    // The whole line is passed on, with the row's key in front of the first space.
    m.Label2019.setCaption(postLines()[line]->caption());
    // These two start empty at each hand-over, so nothing typed for an earlier one remains.
    m.Edit770.setText(QString());
    m.Edit771.setText(QString());
    m.Edit772.setText(m.Cell.text());
    m.Edit773.setText(m.MAdd1.text());
    m.Edit774.setText(m.Madd2.text());
    m.Edit775.setText(m.madd3.text());
    m.Edit776.setText(m.MCode.text());
    m.Panel12.show();
    m.Panel12.bringToFront();
}

void PostRegister::Button369Click()
{
    touch();
    // The signing is left to the navigation, which is given the button that was pressed; this
    // handler writes nothing to the register itself.
    m_form.navigation->signPostReceipt(Button369);
}

void PostRegister::Button370Click()
{
    touch();
    m_members.Panel12.hide();
}

void PostRegister::ClosePostRecClick()
{
    touch();
    m_members.Panel48.hide();
    audit(QStringLiteral("Post closed."));
}

void PostRegister::Button432Click()
{
    touch();
    // The post goes to the operator's own branch, not to the member's. Both answers use the same
    // call and differ in the last argument.
    RequestPostMove(m_form.db(), m_form.member.CurrentMem, m_form.login.UserName, m_form.login.UserBranch, true);
    m_members.Panel135.hide();
}

void PostRegister::Button431Click()
{
    touch();
    RequestPostMove(m_form.db(), m_form.member.CurrentMem, m_form.login.UserName, m_form.login.UserBranch, false);
    m_members.Panel135.hide();
}

// Opens the lookup with the reference and the three answers blank, so the result of an earlier
// search is not taken for a new one.
void PostRegister::PostLookup1Click()
{
    touch();
    PostLookupPanel& look = m_postlook;
    look.postlook.show();
    look.postlook.bringToFront();
    look.Edit403.setText(QString());
    for (ui::Label* l : {&look.Label1121, &look.Label1123, &look.Label1125})
        l->setCaption(QString());
}

// Looks the post up by the `tranid` of its row, across all members and whatever its state.
void PostRegister::Button206Click()
{
    touch();
    PostLookupPanel& look = m_postlook;
    const QString typed = look.Edit403.text();
    // An empty box leaves the answers of the last search standing.
    if (typed.isEmpty())
        return;
    // The reference is a number: any other text finds nothing.
    bool number = false;
    // Spaces around the number are allowed: " 412 " finds 412, while "412a" fails the conversion
    // and skips the query.
    const qint64 ref = typed.trimmed().toLongLong(&number);
    // They stay empty when the text is no number or no row has it, and setting the labels from
    // them then wipes the earlier result.
    QString lidno, what, day;
    if (number) {
        data::Query q(m_form.db(), QStringLiteral("SELECT lidno, whatsend, datesend FROM postsend WHERE tranid = :id"));
        q.bind("id", ref);
        q.open();
        if (!q.eof()) {
            lidno = q.field("lidno").asString();
            what = q.field("whatsend").asString();
            day = postDay(q.field("datesend").asDateTime());
        }
    }
    look.Label1121.setCaption(lidno);
    look.Label1123.setCaption(what);
    look.Label1125.setCaption(day);
}

void PostRegister::Button205Click()
{
    touch();
    m_postlook.postlook.hide();
    // Lets the window handle its waiting events, repainting among them, before the click returns.
    m_form.desktop().processMessages();
}

} // namespace memberdocs
