#pragma once

#include "stock/assetscreen.h"
#include "stock/orderscreen.h"
#include "stock/salesscreen.h"
#include "stock/stockscreen.h"
#include "stock/stocktransferscreen.h"

namespace shell {
class TForm1;
}

namespace memberdocs {
class OrderImageViewer;
}

namespace receipts {
class DoubtWatch;
}

namespace stock {

/** The stock, asset, order, cash sale and transfer screens, made by the main window before the report screen. */
struct StockScreens
{
    /**
     * The order requests print `companyLongName`'s caption on their form and
     * show attachments in `attachmentViewer`; the cash sale takes money
     * through the desk's doubts.
     */
    StockScreens(shell::TForm1& form, const ui::Label& companyLongName, memberdocs::OrderImageViewer& attachmentViewer,
                 receipts::DoubtWatch& doubts)
        : StockMain(form)
        , assetman(form)
        , OrderPan(form, companyLongName, attachmentViewer)
        , SalesPan(form, doubts)
        , stocktrans(form)
    {
        // The stock list hides the transfers, which are made after it.
        StockMain.setTransferPanel(stocktrans.stocktrans);
    }

    /** The stock screen `StockMain`. */
    StockScreen StockMain;
    /** The asset register `assetman`. */
    AssetScreen assetman;
    /** The order requests `OrderPan`. */
    OrderScreen OrderPan;
    /** The cash sale `SalesPan`. */
    SalesScreen SalesPan;
    /** The stock transfers `stocktrans`. */
    StockTransferScreen stocktrans;
};

} // namespace stock
