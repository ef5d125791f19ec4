#pragma once

#include "shell/toplevelpanels.h"
#include "ui/controls.h"

#include <memory>
#include <vector>

namespace shell {
class TForm1;
}

namespace claims {

class ClaimNotificationScreen;

/**
 * The list of claim notifications `claimnotif` ("Claim Notification"),
 * where head office works through the branches' notifications: the grid
 * `St6` of the open ones or, with "Show All", of every one, oldest first.
 * Choosing a row opens its notification on the form, whichever member it
 * is of. The list only reads.
 */
class ClaimNotificationList
{
private:
    shell::TForm1& m_form;
    ClaimNotificationScreen& m_notification;

public:
    /** A row chosen opens its notification on `notification`. */
    ClaimNotificationList(shell::TForm1& form, ClaimNotificationScreen& notification);
    ~ClaimNotificationList();

    shell::ScreenPanel claimnotif;
    ui::StringGrid St6;
    ui::CheckBox CheckBox521; ///< "Show All"
    ui::Button CloseClNote;   ///< "Close"

    /** The columns of `St6`, "Ref" (the notification's key) first. */
    static constexpr int RefColumn = 0, ColumnCount = 8;

    /** The list in front with the open notifications, for the Tasks-menu opening: at least one data row. */
    void ShowOpen();
    /** "Show All" clicked: the open or every notification, at least eleven data rows. */
    void CheckBox521Click();
    /** A cell of row r chosen: the form in front, holding that row's notification. */
    void St6SelectCell(int row);
    /** "Close": hides the list. */
    void CloseClNoteClick();

private:
    ClaimNotificationScreen& form() const;
    void place();
    void touch();
    /** Headings, this many emptied data rows, then one row per notification, the grid growing as needed. */
    void fill(bool all, int emptyRows);

    std::unique_ptr<ui::Label> m_title;
};

} // namespace claims
