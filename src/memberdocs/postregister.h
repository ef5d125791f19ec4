#pragma once

#include "ui/controls.h"

#include <QDate>
#include <QStringList>

#include <vector>

namespace members {
class MemberScreen;
}

namespace shell {
class TForm1;
}

namespace data {
class Connection;
}

namespace memberdocs {

/** One row of the member's post list, as the list `sg29` shows it. */
struct PostListRow
{
    QString send, sender, post, received, date, ref, returned, returnDate, scanned, scanDate;
};

/** The member's post items in the server's order, shown as the post list does. */
std::vector<PostListRow> MemberPostList(data::Connection& db, const QString& lidno);

/**
 * The five waiting-post lines ("tranid post") after writing the member's
 * waiting items into them in turn: a sixth item overwrites the first line,
 * a seventh the second. Lines never written stay empty.
 */
std::vector<QString> WaitingPostLines(data::Connection& db, const QString& lidno);

/**
 * The branch post is registered at: the member's branch as the Accounts tab
 * shows it when that text has six characters or more, else the recruiter.
 */
QString PostBranch(const QString& memberBranch, const QString& recruiter);

/** What registering one item needs. */
struct PostRegistration
{
    QString lidno, branch, operatorName, kind;
    /** Who holds the item: the Home tab's register writes "nobody", the letter run "Nobody". */
    QString recby = QStringLiteral("nobody");
};

/**
 * Registers a waiting item (`recby` "nobody" unless told) with the branch's next post
 * number, taken under the branch counter's lock; a branch without a
 * `branch` row gives an empty number and counts nothing. Returns the
 * item's reference.
 */
qint64 RegisterPost(data::Connection& db, const PostRegistration& r);

/**
 * Records a request to move the member's first waiting item to the
 * operator's branch; with move, the item's `lidbranch` becomes that branch.
 * Nothing happens when no item waits.
 */
void RequestPostMove(data::Connection& db, const QString& lidno, const QString& operatorName,
                     const QString& operatorBranch, bool move);

class PostLookupPanel;

/**
 * The post register on the member screen's Home tab: "Send Post" (Head
 * Office) registers post and lists the member's items, the list records an
 * item's return and scan (right 78 "Post Back"), "Check Post " lists the
 * waiting post and a line of it opens the hand-over `Panel12`, whose "Yes"
 * has the member sign for the item on the pad. Also the Post Lookup box of
 * the Members menu and the answers of the Receipts tab's move prompt.
 */
class PostRegister
{
public:
    /** The post lookup box is the one of MemberDocScreens; its buttons are bound here. */
    PostRegister(shell::TForm1& form, members::MemberScreen& memberScreen, PostLookupPanel& postlook);

    // On Panel47 "Post Send".
    ui::Label Panel47Title;        ///< "Post Send"
    ui::Label Panel47Prompt;       ///< "Select post to send :"
    ui::StringGrid sg29;
    ui::Button OkLetSend;          ///< "OK"
    ui::Button CanLetSend;         ///< "Cancel"
    // The return or scan question over the list.
    ui::Panel Panel85;
    ui::Label Panel85Title;        ///< "Receive Back Post"
    ui::Label Label1084;           ///< the question
    ui::Button Button181;          ///< "OK"
    ui::Button Button180;          ///< "Cancel"
    // On Panel48 "Client Post".
    ui::Label Panel48Title;        ///< "Client Post"
    ui::Label Panel48Prompt;       ///< "Select post you have given to client :"
    ui::Label Label1274, Label1275, Label1276, Label1277, Label1278;
    ui::Button ClosePostRec;       ///< "Close"
    // On the hand-over Panel12.
    ui::Button Button369;          ///< "Yes"
    ui::Button Button370;          ///< "No"
    // On the Receipts tab's notice Panel134 and move prompt Panel135.
    ui::Label Label2095;           ///< "Check post first !"
    ui::Label Label2096;           ///< "This member has post at another branch."
    ui::Label Label2097;           ///< "May i send the post to your branch ?"
    ui::Button Button432;          ///< "Yes, send the post to this branch"
    ui::Button Button431;          ///< "No, leave the post at other branch"

    /** What the question holds: the item's reference and its list row. */
    QString heldRef;
    int heldRow = 0;

    void SendPostNwClick();
    void OkLetSendClick();
    void CanLetSendClick();
    void sg29SelectCell(int col, int row);
    void Button181Click();
    void Button180Click();
    void Label1269Click();
    /** A waiting-post line (0 to 4 for `Label1274` to `Label1278`) picked. */
    void PostLineClick(int line);
    void Button369Click();
    void Button370Click();
    void ClosePostRecClick();
    void Button432Click();
    void Button431Click();
    void PostLookup1Click();
    void Button206Click();
    void Button205Click();

private:
    void place();
    void touch();
    void audit(const QString& description);
    std::vector<ui::Label*> postLines();
    QDate today() const;

    shell::TForm1& m_form;
    members::MemberScreen& m_members;
    PostLookupPanel& m_postlook;
};

} // namespace memberdocs
