#pragma once

#include "ui/controls.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace data {
class Connection;
}

namespace shell {
class TForm1;
}

namespace tombstones {

class TombstoneScreen;

/** The deaths the marketing list offers: after `after` and before `before`, both excluded. */
struct MarketingWindow
{
    QDate after, before;
};

/** From 18 to 6 calendar months back from today, a day the month lacks clamped to its last day. */
MarketingWindow MarketingWindowFor(const QDate& today);

/** The heading line of a contact log entry: the operator, the day as dd/mm/yyyy and the time as hh:mm:ss. */
QString MarketingHeading(const QString& who, const QDateTime& now);

/**
 * The key of the funeral's first follow-up row, made now unless another
 * workstation made it first: one row, whoever chooses the funeral at once.
 */
qint64 FirstFollowUp(data::Connection& db, qint64 funeral);

/**
 * "Marketing" (`Button291`, right 102) on the tombstone screen and the panel
 * "Tombstone Marketing" `Panel120`: the funerals of 6 to 18 months back
 * whose arrangement has no tombstone, with no order for the deceased and
 * not marked as not to be contacted again (`sg31`); selecting one opens
 * "Marketing Details" `Panel121`, its contact log in `tombmark`.
 */
class MarketingPanel
{
public:
    MarketingPanel(shell::TForm1& form, TombstoneScreen& screen);

    ui::Label Title;
    /**
     * Column 0 the funeral's `tombmark` key, "0" while it has none (hidden);
     * 1 to 6 "Report", "Relation", "Death Date", "Deceased", "Branch",
     * "Tel"; 7 the funeral's key (hidden).
     */
    ui::StringGrid sg31;
    ui::Button Button292; ///< "Close"
    ui::Panel Panel121;   ///< "Marketing Details"
    ui::Label DetailsTitle;
    ui::RichEdit RichEdit32; ///< the contact log, newest first
    ui::Label Edit510Caption;
    ui::Edit Edit510; ///< "Add new marketing info :"
    ui::CheckBox CheckBox429;
    ui::Button Button293; ///< "Update"
    ui::Label Label1837;  ///< the key of the `tombmark` row on the panel (hidden)

    /** "Marketing": with right 102, the audit row without member and the list; nothing without it. */
    void Button291Click();
    /** A row chosen: its contact log, the funeral's `tombmark` row made the first time it is chosen. */
    void sg31SelectCell(int col, int row);
    /** "Update": the note at the head of the log, the do-not-contact mark, then the list again. */
    void Button293Click();
    /** "Close": the list closed, the stock warning shown again. */
    void Button292Click();

private:
    void fillList();

    shell::TForm1& m_form;
    TombstoneScreen& m_screen;
};

} // namespace tombstones
