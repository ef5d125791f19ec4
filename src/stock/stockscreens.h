#pragma once

#include "stock/assetscreen.h"
#include "stock/orderscreen.h"
#include "stock/salesscreen.h"
#include "stock/stockscreen.h"
#include "stock/stocktransferscreen.h"

namespace shell {
class TForm1;
}

namespace stock {

/** The stock, asset, order, cash sale and transfer screens, made by the main window before the report screen. */
struct StockScreens
{
    explicit StockScreens(shell::TForm1& form)
        : StockMain(form)
        , assetman(form)
        , OrderPan(form)
        , SalesPan(form)
        , stocktrans(form)
    {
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
