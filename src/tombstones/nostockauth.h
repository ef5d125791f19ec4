#pragma once

#include "ui/controls.h"

#include <QString>

#include <functional>

namespace shell {
class TForm1;
}

namespace data {
class Connection;
}

namespace tombstones {

class TombstoneScreen;

/** A comment long enough to issue a number: more than five characters. */
bool NoStockCommentAccepted(const QString& comment);

/**
 * Issues a no-stock number: draws one as every authorisation number is drawn
 * and stores it in `tombauth` (`used` "N", the issuer, the server's time, the
 * comment). A number the table already holds is refused by its key and drawn
 * again. Returns the six digits. `draw` stands in for the generator in tests.
 */
QString IssueNoStockNumber(data::Connection& db, const QString& issuer, const QString& comment,
                           const std::function<QString()>& draw = {});

/**
 * The no-stock check of a new order's save: spends the typed number, true
 * only when this call changed it from "N" to "Y". An empty or malformed box,
 * an unknown number and a spent one are refused (nothing is changed), and of
 * two saves typing one number at once only one is accepted.
 */
bool SpendNoStockNumber(data::Connection& db, const QString& typed);

/**
 * The "No Stock Auth" panel `Panel102` of the tombstone screen, opened by
 * "Auth Stock" (`Button221`): a comment, "Auth Now" and the number issued,
 * read out to the branch that orders a stone not in stock.
 */
class NoStockAuthPanel
{
public:
    NoStockAuthPanel(shell::TForm1& form, TombstoneScreen& screen);

    ui::Label Heading;
    // "Write your comments to continue :"
    ui::Label CommentCaption;
    ui::Edit Edit439;
    ui::Button Button314; ///< "Auth Now"
    ui::Label Label1924;  ///< the number issued
    ui::Button Button222; ///< "Close"

    /** "Auth Stock": the panel in front, comment and number cleared; no right needed. */
    void Button221Click();
    /** "Auth Now": with a comment of more than five characters, issues a number and shows it. */
    void Button314Click();
    /** "Close": hides the panel. */
    void Button222Click();

private:
    void audit(const QString& description);

    shell::TForm1& m_form;
    TombstoneScreen& m_screen;
};

} // namespace tombstones
