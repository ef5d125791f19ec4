#pragma once

#include "print/letters.h"
#include "ui/controls.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace data {
class Connection;
}

namespace members {
class MemberScreen;
}

namespace shell {
class TForm1;
}

namespace memberdocs {

/** One line of a member list file: the member and the letter's fields 2 to 5. */
struct MemberListLine
{
    QString lidno;      ///< field 1, padded with leading zeros to 8 characters
    QStringList fields; ///< fields 2 to 5 as typed; missing ones are absent
};

/**
 * A line of a member list: fields separated by commas, without quoting; a
 * sixth and later field is ignored. A line of fewer than three characters
 * names no member.
 */
std::optional<MemberListLine> ParseMemberListLine(const QString& line);

/** The letters of one run for the shown member, as its boxes are ticked. */
struct LetterPostChoice
{
    bool amendment = false;      ///< "Amendment" or "Quorel Amend" ticked
    bool card = false;           ///< "Membership Card" ticked
    bool includeWelcome = false; ///< "Include welcome letter" ticked
};

/**
 * What the post register is told was sent: "amend letter", "membership
 * card", "welcome letter and membership card", the last that applies.
 */
QString LetterPostKind(const LetterPostChoice& choice);

/** The post entry of a run. */
struct LetterPost
{
    QString lidno, branch, operatorName, kind;
    bool delivered = false; ///< "This post was send to the member"
};

/**
 * Registers the post of a run: a waiting `postsend` row ("Nobody") with the
 * branch's next post number. Returns the row's key.
 */
qint64 RegisterLetterPost(data::Connection& db, const LetterPost& post);

/**
 * Marks the run's post row, found by its own key, as posted ("Post send" at
 * "Head Office", now) and gives the member the note "Post <tranid> send to
 * member.".
 */
void MarkLetterPostDelivered(data::Connection& db, const LetterPost& post, qint64 tranid);

/**
 * The Letters tab of the member screen: its "Print" runs the list letters
 * for the members of a list file, the welcome letter and the amendment
 * letters for the member shown, and enters the shown member's letters in
 * the post register. It adds the tab's remaining controls and lays it out.
 */
class LetterRun
{
public:
    LetterRun(shell::TForm1& form, members::MemberScreen& memberScreen);

    ui::Label Label1147;    ///< "Send Letter"
    ui::CheckBox CheckBox616; ///< "Double deduct 2"
    ui::CheckBox CheckBox606; ///< "Cancellation"
    ui::CheckBox CheckBox615; ///< "Arrears2"
    ui::CheckBox CheckBox605; ///< "Arrears", never shown
    ui::CheckBox CheckBox607; ///< "Double Deduct", never shown
    ui::Button Button675;   ///< "?"
    ui::CheckBox CheckBox623; ///< "Don't print this letter"

    /** "Print" (right 57): the run. */
    void PrintMembClick();
    /** "?": chooses the member list file into `Edit819`. */
    void Button675Click();

    /** The values of the welcome and amendment letters from the member screen as it stands. */
    print::MemberLetterValues shownMemberValues(const QString& amendment) const;

private:
    void place();
    void listRun(print::ListLetter letter);
    void welcomeLetter();
    void amendmentLetter(print::AmendmentLetter letter, const QString& text);
    void postEntry(const LetterPostChoice& choice);
    /** The contact and accounts tabs, and for the amendment letters the dependants, loaded. */
    void loadTabs(bool dependants);

    shell::TForm1& m_form;
    members::MemberScreen& m_members;
};

} // namespace memberdocs
