#pragma once

#include "shell/toplevelpanels.h"
#include "ui/controls.h"

namespace shell {
class TForm1;
}

namespace office {

/**
 * The list of policy document requests `Panel94` (Members > "Document
 * Requests", right 80): the waiting or the completed requests in `sg9`;
 * choosing a request opens the delivery question `Panel95`, whose "Yes"
 * marks the request done by the operator.
 */
class DocumentRequestScreen
{
private:
    shell::TForm1& m_form;

public:
    explicit DocumentRequestScreen(shell::TForm1& form);

    shell::ScreenPanel Panel94;
    ui::Label Heading;             ///< "Document Request"
    ui::RadioButton RadioButton13; ///< "Waiting"
    ui::RadioButton RadioButton14; ///< "Completed"
    /** id (hidden), Policy, Operator, Date, Status, Done By, Done Date. */
    ui::StringGrid sg9;
    ui::Button CloseList; ///< "Close"
    // "Document Delivery"
    ui::Panel Panel95;
    ui::Label DeliveryHeading;  ///< "Document Delivery"
    ui::Label DeliveryQuestion; ///< "Has this document been send ?"
    ui::Label DeliveryId;       ///< the chosen request's id
    ui::Button DeliveryYes;
    ui::Button DeliveryNo;

    /** Fills the list with the waiting requests, or else the completed ones, and shows it in front. */
    void DocumentRequests1Click();
    /** A request chosen in the list: the delivery question for it. */
    void sg9SelectCell(int col, int row);
    /** "Yes": the chosen request is done, by this operator, now; the list is filled again. */
    void DeliveryYesClick();
    /** "No": the question closes; nothing changes. */
    void DeliveryNoClick();
    /** "Close": hides the list. */
    void CloseListClick();

    /** The `tranid` of the request the delivery question is about. */
    qint64 chosenRequest() const { return m_chosen; }

private:
    qint64 m_chosen = 0;
};

} // namespace office
