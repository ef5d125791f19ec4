#pragma once

#include "ui/controls.h"

#include <QDateTime>
#include <QString>

namespace shell {
class TForm1;
}

namespace receipts {

class BankingScreen;

/** The confirmation line of a banking: who confirmed it and when, or "Waiting confirmation". */
QString BankingConfirmationLine(const QString& donewho, const QDateTime& donedate);

/** The stamp line under a banking note: the operator, the date and the time of day. */
QString BankingNoteStamp(const QString& user, const QDateTime& when);

/**
 * A stored banking shown on `Panel181` for review: selected in the list, it
 * shows its numbers and totals, its status ("Waiting" or "Done"), who
 * confirmed it and its running notes. An operator with the right "Accept
 * Banking" saves the status; the first "Done" confirms the banking, once.
 */
class BankingReview
{
private:
    shell::TForm1& m_form;
    BankingScreen& m_banking;

public:
    BankingReview(shell::TForm1& form, BankingScreen& banking);

    ui::Label statusCaption;
    ui::ComboBox ComboBox309; ///< "Waiting" or "Done"
    ui::Label Label2735;      ///< the confirmation line
    ui::Label notesCaption;
    ui::Memo Memo33;     ///< the notes so far, read-only
    ui::Memo Memo34;     ///< a new note, in the place of Memo33 while it is written
    ui::Button Button630; ///< "Update notes", then "Save"

    static const QString WaitingConfirmation;

    void StringGrid16SelectCell(int col, int row);
    /** "OK" while a stored banking is shown: its status saved, and the first "Done" confirms it. */
    void Button628Click();
    void Button630Click();

    /** Hides the status, confirmation and notes controls (a new banking is being prepared). */
    void hideControls();

private:
    void setControlsVisible(bool visible);
    void addNotes(const QString& text);
};

} // namespace receipts
