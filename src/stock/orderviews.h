#pragma once

#include "stock/orders.h"
#include "ui/controls.h"

#include <array>
#include <memory>

namespace shell {
class TForm1;
}

namespace memberdocs {
class OrderImageViewer;
}

namespace stock {

class OrderScreen;

/**
 * The views a selected request opens on the order screen: "Order
 * Assignment" (`Panel26`) with its "Order Re-Assignment" (`Panel27`) and
 * "Issue Items" (`Panel28`) panels, "Receive Order Items" (`Panel29`),
 * "Order Details" (`Panel30`) with the invoice mark and the printed form,
 * and the attachments panel "Order Images" (`Panel35`). Each action writes
 * the open request by one statement.
 */
class OrderViews
{
public:
    /**
     * The views lie on `screen`; the printed form carries the company's
     * name as `companyLongName` shows it, and an attachment is shown in
     * `attachmentViewer`.
     */
    OrderViews(OrderScreen& screen, shell::TForm1& form, const ui::Label& companyLongName,
               memberdocs::OrderImageViewer& attachmentViewer);

    // "Order Assignment".
    ui::Panel Panel26;
    ui::Label Panel26Title;
    std::array<std::unique_ptr<ui::Label>, 5> AssCaptions;
    ui::Label AssFrom, AssTo, AssDate, AssStatus;
    ui::Label AuthBy; ///< beside "Authorized By :"
    /** "Description", "Amount", "StockCode", "Veh Reg", "Veh Km", "Price"; row N is line N, up to the first line without description. */
    ui::StringGrid AssGrid;
    ui::Label AssCommentsCaption;
    ui::Memo AssComments;
    std::array<std::unique_ptr<ui::Label>, OrderAnswerLines> Answers; ///< `OrderAnswer1` ... `OrderAnswer6`
    ui::Button AuthOrdNow; ///< "Authorize"
    ui::Button Imag5;      ///< "Images"
    ui::Button IssOrd;     ///< "Issue"
    ui::Button AssOrd;     ///< "Re-Assign"
    ui::Button OrdAss;     ///< "Cancel"

    // "Order Re-Assignment", inside the assignment view.
    ui::Panel Panel27;
    ui::Label ReAssCaption;
    ui::ComboBox ReAssTo; ///< "Re-Assign order to :"
    ui::Button OkReAss;   ///< "OK"
    ui::Button CanReAss;  ///< "Cancel"

    // "Issue Items", inside the assignment view: one row per line with a description.
    ui::Panel Panel28;
    ui::Label Panel28Title;
    std::array<std::unique_ptr<ui::Label>, 4> IssueHeadings; ///< "StcokCode", "Amount", "Vehicle", "Issue"
    std::array<std::unique_ptr<ui::Label>, OrderLines> IssueCode, IssueAmount, IssueVehicle;
    std::array<std::unique_ptr<ui::Edit>, OrderLines> IssueBox; ///< `OrderIssueBox1` ... `OrderIssueBox10`
    ui::Button OkIssue;   ///< "Issue"
    ui::Button CanIssue;  ///< "Cancel"

    // "Receive Order Items".
    ui::Panel Panel29;
    ui::Label Panel29Title;
    std::array<std::unique_ptr<ui::Label>, 5> RecHeadings; ///< "StockCode", "Amount", "Issue", "Vehicle", "Received"
    std::array<std::unique_ptr<ui::Label>, OrderLines> RecItem, RecAmount, RecIssued, RecVehicle;
    std::array<std::unique_ptr<ui::Edit>, OrderLines> RecBox; ///< `OrderRecBox1` ... `OrderRecBox10`
    ui::Button OkRecOrd;  ///< "OK"
    ui::Button CanRecOrd; ///< "Cancel"
    ui::Button iMAG3;     ///< "Images"

    // "Order Details".
    ui::Panel Panel30;
    ui::Label Panel30Title;
    /** "Item", "Order", "Send", "Rec", "Vehicle", "Veh Km", "Price" over the ten lines. */
    ui::StringGrid DetGrid;
    ui::Label DetCommentsCaption;
    ui::Memo DetComments;
    std::array<std::unique_ptr<ui::Label>, 7> DetCaptions;
    ui::Label DetStatus, DetSendBy, DetSendDate, DetRecBy, DetRecDate, DetAuthBy, DetAuthDate;
    ui::Label DetInvoice;  ///< who recorded the invoice and when, empty until then
    ui::Label DetId;       ///< never shown: the id of the request shown
    ui::CheckBox CheckBox487; ///< "Invoice received"
    ui::Button CloseOrdDet;   ///< "Close"
    ui::Button PrintOrd;      ///< "Print"
    ui::Button OrderImags;    ///< "Images"

    // "Order Images".
    ui::Panel Panel35;
    ui::Label Panel35Title;
    ui::ComboBox ComboBox43;
    ui::Button ViewOrdImag; ///< "View"
    ui::Label ImageCaption;
    ui::Edit Edit240;       ///< the file, "Image"
    ui::Button Upname;      ///< "?"
    ui::Label DescriptionCaption;
    ui::Edit Edit241;       ///< "Description"
    ui::Button UploadOrdImag; ///< "UpLoad"
    ui::Button CloseOrdImag;  ///< "Close"

    /** A row of the list selected: the view of the list that is on. */
    void SG5SelectCell(int row);
    void AuthOrdNowClick();
    void AssOrdClick();
    void OkReAssClick();
    void IssOrdClick();
    void OkIssueClick();
    void OkRecOrdClick();
    void CheckBox487Click();
    void OrdAssClick();
    void CanReAssClick();
    void CanIssueClick();
    void CanRecOrdClick();
    void CloseOrdDetClick();
    /** "Print": the request as a one-page order form on the program's current printer. */
    void PrintOrdClick();

    void OrderImagsClick();
    void UpnameClick();
    void UploadOrdImagClick();
    void ViewOrdImagClick();
    void CloseOrdImagClick();
    void iMAG3Click();
    void Imag5Click();

private:
    void layOutAssignment();
    void layOutIssueAndReceive();
    void layOutDetails();
    void layOutImages();
    void bind();
    /** The header cells come from the list row selected. */
    void fillAssignment(const OrderRequest& o, int row);
    void fillDetails(const OrderRequest& o);
    qint64 currentOrder() const;

    OrderScreen& m_screen;
    shell::TForm1& m_form;
    const ui::Label& m_companyLongName;
    memberdocs::OrderImageViewer& m_attachmentViewer;
    /** The details view is being filled: setting its box from code is no click. */
    bool m_filling = false;
};

} // namespace stock
