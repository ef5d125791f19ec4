#include "stock/stocktransferscreen.h"

#include "app/rights.h"
#include "shell/navigation.h"
#include "shell/tform1.h"
#include "shell/toplevelpanels.h"
#include "ui/desktop.h"
#include "ui/layout.h"
#include "ui/screenparts.h"

namespace stock {

namespace {

/** Right 123 "Management transfer": "New". */
constexpr int ManagementTransferRight = 123;

} // namespace

const QStringList StockTransferScreen::Headings = {QStringLiteral("Branch"), QStringLiteral("Date"),
                                                   QStringLiteral("User"), QStringLiteral("Stock"),
                                                   QStringLiteral("Ref")};

StockTransferScreen::StockTransferScreen(shell::TForm1& form)
    : m_form(form)
    , stocktrans(form, QStringLiteral("stocktrans"))
{
    using namespace ui::layout;
    using shell::toplevel::ScreenHeight, shell::toplevel::ScreenWidth;
    stocktrans.setCaptionApart(QStringLiteral("Management Stock Transfer"));
    heading(Heading, stocktrans.caption(), ScreenWidth);
    BranchCaption.setCaption(QStringLiteral("Branch"));
    StatusCaption.setCaption(QStringLiteral("Status"));
    fields({{&BranchCaption, &ComboBox248}, {&StatusCaption, &ComboBox249}}, 16, 44, 60, 180);
    ComboBox249.setItems({QStringLiteral("All"), QStringLiteral("Waiting"), QStringLiteral("Completed"),
                          QStringLiteral("Cancelled"), QStringLiteral("Damaged")});
    Button558.setCaption(QStringLiteral("New"));
    buttonRow({&Button558}, 300, 43, 80);

    sg60.setBounds(16, 104, ScreenWidth - 32, 336);
    listGrid(sg60, Headings, {140, 150, 150, 200, 80});
    overlayBoxes({{&Panel168, "New Stock transfer"}});
    closeAtFoot(CloseTransfers, ScreenWidth, ScreenHeight);
    CloseTransfers.onClick = [this] { m_form.navigation->closeScreen(stocktrans); };
    ComboBox248.onChange = [this] { ComboBox248Change(); };
    ComboBox249.onChange = [this] { ComboBox248Change(); };
}

void StockTransferScreen::StockTransfer1Click()
{
    const app::LoginState& login = m_form.login;
    stocktrans.show();
    Panel168.hide();
    stocktrans.bringToFront();
    ComboBox249.setText(QStringLiteral("Waiting"));
    ComboBox248.setText(QStringLiteral("All"));
    for (int col = 0; col < sg60.colCount(); ++col)
        sg60.setCell(col, 1, QString());
    sg60.setRowCells(0, Headings);
    sg60.setRowCount(2);
    const bool everyBranch = login.UserBranch == QLatin1String("Head Office")
        || login.UserBranch == QLatin1String("Finance");
    if (!everyBranch)
        ComboBox248.setText(login.UserBranch);
    ComboBox248.setEnabled(everyBranch);
    ComboBox249.setEnabled(everyBranch);
    Button558.setEnabled(app::SecurePosition(login.SecureString, ManagementTransferRight));
    m_form.desktop().processMessages();
    ComboBox248Change();
}

void StockTransferScreen::ComboBox248Change()
{
    m_form.login.Nowlogged = 0;
}

} // namespace stock
