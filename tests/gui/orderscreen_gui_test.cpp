/*
 * Drives the stock order screen on real Qt widgets over a test database and checks what an
 * operator would see: grid texts, messages, and whether controls stay inside their panels. The
 * fixture signs an operator in and stores four requests; the derived fixtures add a fifth,
 * complete one and helpers to open it, wait for a drawing and save a grab. State passes through
 * the shared form, its desktop and the database, so rows must be stored before the screen is
 * opened. After input the renderer is flushed and events are processed before a widget is read,
 * since the widgets follow the form only then.
 */
#include "app/displaylayout.h"
#include "gui/mainwindowhost.h"
#include "gui/renderer.h"
#include "shell/navigation.h"
#include "memberdocs/orderimageviewer.h"
#include "operatorinput.h"
#include "shell/tform1.h"
#include "stock/orderimages.h"
#include "stock/orders.h"
#include "stock/orderscreen.h"
#include "stock/orderviews.h"
#include "stock/stockscreens.h"
#include "support/calcreadback.h"
#include "support/hostilemetafiles.h"
#include "support/mainwindowfixture.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QImage>
#include <QPainter>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The order screen as the Welcome panel's "Order Req" opens it for a
// Korvash operator, "Assigned to me - Waiting" filled.
class OrderScreenGui : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal assertion in the base set-up returns from that function alone, so without this
        // test the inserts below would run against a database that was not made ready.
        if (HasFatalFailure())
            return;
        // The capture tests later pick this branch in OrderTo as the receiver of the order.
        insert("branch", {{"branchname", "Head Office"}});
        signIn(params(), QStringLiteral("Sipho Dlamini"), QStringLiteral("Korvash"));
        form.get<ui::Panel>("Login").hide();
        // Three of the four are addressed to the operator or to his branch and make up the list
        // the first test reads. The one he sent to Workshop is not among them, so Anna Botha's
        // request, created fourth, stands in grid row 3.
        const struct
        {
            const char* from;
            const char* to;
            int day;
        } requests[] = {{"Lindiwe Mokoena", "Korvash", 2}, {"Pieter van Wyk", "Sipho Dlamini", 5},
                        {"Sipho Dlamini", "Workshop", 6},  {"Anna Botha", "Korvash", 9}};
        // The order of creation matters: requests are referred to by number afterwards, 2 for the
        // authorisation below and 5 for the one that fullRequest() adds after these four.
        for (const auto& r : requests) {
            stock::NewOrder o;
            o.from = QString::fromUtf8(r.from);
            o.to = QString::fromUtf8(r.to);
            o.date = QDate(2018, 3, r.day);
            o.lines = {{"Toner", "2", "", "", "", "", "0.00"}};
            stock::CreateOrder(db(), o);
        }
        // Request 2 is the one from Pieter van Wyk to the operator. It is still expected in the
        // waiting list once authorised: the first test finds it in grid row 2.
        stock::AuthoriseOrder(db(), 2, QStringLiteral("Pieter van Wyk"));
    }
};

TEST_F(OrderScreenGui, assigned_to_me_waiting_grabs_to_a_png_with_its_controls_inside_the_screen)
{
    gui::MainWindowHost host(form);
    host.show();
    form.desktop().dispatcher().operatorInput([this] { form.navigation->openOrderRequests(); });
    // The flush carries the form's state over to the widgets; processing events afterwards lets Qt
    // deliver what that has queued, so that visibility and geometry are settled when they are
    // read.
    host.renderer().flush();
    QCoreApplication::processEvents();

    auto* grid = qobject_cast<QTableWidget*>(host.widgetOf(QStringLiteral("SG5")));
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(grid->isVisible());
    // Row 0 holds the headings, so requests start at row 1. The Qt grid is addressed by row and
    // then column: item(3, 2) is the date of the third request, 9 March, shown as 09/03/2018.
    EXPECT_EQ(grid->item(0, 0)->text(), "From");
    EXPECT_EQ(grid->item(1, 0)->text(), "Lindiwe Mokoena");
    EXPECT_EQ(grid->item(2, 1)->text(), "Sipho Dlamini");
    EXPECT_EQ(grid->item(3, 2)->text(), "09/03/2018");
    // Either way of keeping the id out of sight is accepted. The column has to exist all the same,
    // because open() finds a request by the id in its cell.
    EXPECT_TRUE(grid->isColumnHidden(7) || grid->columnWidth(7) == 0) << "the id column";

    const QWidget* screen = host.widgetOf(QStringLiteral("OrderPan"));
    ASSERT_NE(screen, nullptr);
    // A widget's geometry is given in its parent's coordinates and rect() starts at 0, 0, so the
    // two can be compared directly for children of the screen. Controls without a name, without a
    // widget or not visible are passed over.
    for (const ui::Control* c : form.stockScreens->OrderPan.OrderPan.children()) {
        const QWidget* w = host.widgetOf(c->name());
        if (c->name().isEmpty() || !w || !w->isVisible())
            continue;
        EXPECT_TRUE(screen->rect().contains(w->geometry())) << c->name().toStdString();
    }

    // The grab is written beside the test program, and a failed write fails the test.
    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/orderscreen.png");
    EXPECT_TRUE(host.grab().save(file)) << file.toStdString();
}

// The capture form with three lines, the asset answered "Yes", a
// replacement and no stock at the supplier: every field of the form shown.
TEST_F(OrderScreenGui, the_capture_form_with_three_lines_and_the_answers_grabs_to_a_png_whole)
{
    // The branch and its stock bear the operator's own branch name, and the descriptions are the
    // texts that are chosen in combobox37 below.
    insert("branch", {{"branchname", "Korvash"}});
    insert("stock", {{"stockcode", "PCA12"}, {"description", "Toner black"}, {"branch", "Korvash"}, {"onhand", "5"}});
    insert("stock", {{"stockcode", "STA01"}, {"description", "Paper A4"}, {"branch", "Korvash"}, {"onhand", "40"}});
    gui::MainWindowHost host(form);
    host.show();
    stock::OrderScreen& o = form.stockScreens->OrderPan;
    form.desktop().dispatcher().operatorInput([this] { form.navigation->openOrderRequests(); });
    o.But76.click();
    o.OrderTo.choose(QStringLiteral("Head Office"));
    // The three lines differ on purpose: a plain one, a price with one decimal that must come back
    // as 62.50, and "Other" with no price, which takes its description from a box of its own.
    const struct
    {
        const char* item;
        const char* amount;
        const char* price;
    } lines[] = {{"Toner black", "2", "450"}, {"Paper A4", "10", "62.5"}, {"Other", "1", ""}};
    for (const auto& l : lines) {
        o.combobox37.choose(QString::fromLatin1(l.item));
        // The form itself is asked whether the description is wanted, so the loop needs no special
        // case for "Other". What is typed here ends up in column 2 of the third line.
        if (o.OrderOtherDesc.visible())
            o.OrderOtherDesc.type(QStringLiteral("Desk lamp"));
        o.OrderAmount.type(QString::fromLatin1(l.amount));
        o.OrderPrice.type(QString::fromLatin1(l.price));
        o.AddOrdItem.click();
    }
    // Adding a line empties the item, so one is chosen again to have the form filled in for the
    // grab.
    o.combobox37.choose(QStringLiteral("Toner black"));
    // The answers go from asset to replacement to stock at the supplier. They bring out the
    // dependent fields, so they must come before the waiting period is typed.
    o.ComboBox180.choose(QStringLiteral("Yes"));
    o.ComboBox181.choose(QStringLiteral("Yes"));
    o.ComboBox182.choose(QStringLiteral("No"));
    o.OrderWaitPeriod.type(QStringLiteral("Two weeks"));
    o.OrderCompany.type(QStringLiteral("Office World"));
    o.OrderComments.setText(QStringLiteral("For the front office"));
    host.renderer().flush();
    QCoreApplication::processEvents();

    auto* grid = qobject_cast<QTableWidget*>(host.widgetOf(QStringLiteral("OrdGrid")));
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(grid->isVisible());
    EXPECT_EQ(grid->item(0, 0)->text(), "Category");
    EXPECT_EQ(grid->item(2, 5)->text(), "62.50");
    EXPECT_EQ(grid->item(3, 2)->text(), "Desk lamp");
    const QWidget* panel = host.widgetOf(QStringLiteral("Panel25"));
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->isVisible());
    // The loop after this one passes over hidden controls without a word. Naming the fields that
    // depend on the answers makes sure they are on view and really take part in the check of
    // positions.
    for (const char* shown : {"ComboBox181", "OrderIrNr", "OrderOldAsset", "OrderNewAsset", "OrderWaitPeriod"}) {
        const QWidget* w = host.widgetOf(QString::fromLatin1(shown));
        ASSERT_NE(w, nullptr) << shown;
        EXPECT_TRUE(w->isVisible()) << shown;
    }
    for (const ui::Control* c : o.Panel25.children()) {
        const QWidget* w = host.widgetOf(c->name());
        if (c->name().isEmpty() || !w || !w->isVisible())
            continue;
        EXPECT_TRUE(panel->rect().contains(w->geometry())) << c->name().toStdString();
    }

    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/ordercapture.png");
    EXPECT_TRUE(host.grab().save(file)) << file.toStdString();
}

// The views a selected request opens: each laid out inside the order screen,
// and the viewer showing an order's picture.
TEST_F(OrderScreenGui, add_refuses_a_price_that_is_no_amount_and_says_what_a_line_lacks)
{
    using guitest::pickFrom, guitest::press, guitest::typeInto;
    insert("branch", {{"branchname", "Korvash"}});
    insert("stock", {{"stockcode", "PCA12"}, {"description", "Toner black"}, {"branch", "Korvash"}, {"onhand", "5"}});
    gui::MainWindowHost host(form);
    host.show();
    stock::OrderScreen& o = form.stockScreens->OrderPan;
    form.desktop().dispatcher().operatorInput([this] { form.navigation->openOrderRequests(); });
    press(host, "But76");
    // Row 1 is the first line under the headings. It is read afresh at each call, while the copy
    // taken next keeps what it held before anything was added.
    const auto lineCells = [&o] { return o.OrdGrid.rowCells(1); };
    const QStringList empty = lineCells();
    // Reading also clears, so each step compares the messages it caused itself and none left over
    // from the step before.
    const auto messages = [this] {
        const QStringList texts = desktop.messageTexts();
        desktop.clearMessages();
        return texts;
    };
    const auto add = [&](const char* amount, const char* price) {
        typeInto(host, "OrderAmount", QString::fromLatin1(amount));
        typeInto(host, "OrderPrice", QString::fromLatin1(price));
        press(host, "AddOrdItem");
    };
    const QString priceRefused = QStringLiteral("Please enter the price in rands with at most two decimals and "
                                                "without thousands separators");
    // Nobody to send the order to yet.
    pickFrom(host, "combobox37", QStringLiteral("Toner black"));
    // Item, amount and price are all acceptable here, which leaves the missing receiver as the one
    // reason to refuse.
    add("2", "12");
    EXPECT_EQ(lineCells(), empty);
    EXPECT_EQ(messages(), QStringList{"Please choose who the order is to before adding a line."});

    pickFrom(host, "OrderTo", QStringLiteral("Head Office"));
    // The prices fail for different reasons: "12,5O" ends in the letter O, "12.505" has three
    // decimals, "1,250.00" has a thousands separator and "R12" has a currency sign. The last three
    // rows carry a good price, so their message is about the amount.
    const struct
    {
        const char* amount;
        const char* price;
        QString message;
    } refused[] = {
        {"2", "12,5O", priceRefused},
        {"2", "12.505", priceRefused},
        {"2", "1,250.00", priceRefused},
        {"2", "R12", priceRefused},
        {"ten", "12", QStringLiteral("Please enter the amount as a whole number of items.")},
        {"", "12", QStringLiteral("Please enter the amount as a whole number of items.")},
        {"-2", "12", QStringLiteral("Please enter the amount as a whole number of items.")},
    };
    // Item and receiver were picked once, before the loop. A refusal must therefore leave them
    // chosen, or the next pair would be answered with another message and the good line after the
    // loop could not be added.
    for (const auto& r : refused) {
        SCOPED_TRACE(std::string(r.amount) + " / " + r.price);
        add(r.amount, r.price);
        EXPECT_EQ(lineCells(), empty);
        // Comparing the whole list also proves that a refusal gives one message and not several.
        EXPECT_EQ(messages(), QStringList{r.message});
    }

    // A price written with a comma is taken as rands and cents.
    add("2", "12,5");
    // The comma stands for the decimal point here: "12,5" is stored as 12.50. No item was picked
    // again, so this line also shows that the refusals kept "Toner black".
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(lineCells().value(0), "Toner black");
    EXPECT_EQ(lineCells().value(1), "2");
    EXPECT_EQ(lineCells().value(5), "12.50");

    // "Add" empties the item: the next line needs one.
    add("1", "");
    // value() gives an empty text for a cell that does not exist, so this holds whether the second
    // row is blank or absent.
    EXPECT_EQ(o.OrdGrid.rowCells(2).value(0), "");
    EXPECT_EQ(messages(), QStringList{"Please choose an item before adding a line."});
}

// Adds the steps that the view tests share. They go in a fixed order: fullRequest() and any
// pictures first, then the window, then open(), since the list has to find request 5 already
// stored. The helpers that assert return void, as fatal assertions require, and a fatal failure in
// one ends that helper but not the test that called it.
class OrderViewsGui : public OrderScreenGui
{
protected:
    /** Opens the full request (id 5) from the list. */
    void open(gui::MainWindowHost& host, ui::RadioButton& list)
    {
        stock::OrderScreen& o = form.stockScreens->OrderPan;
        form.desktop().dispatcher().operatorInput([this] { form.navigation->openOrderRequests(); });
        list.click();
        // The form's grid takes the column first and the row second, the other way round from the
        // Qt widget. The search starts below the headings and compares ids as text. If request 5
        // is not listed, no cell is selected, and the caller notices by its own assertion on the
        // view.
        for (int row = 1; row < o.SG5.rowCount(); ++row)
            if (o.SG5.cell(stock::OrderScreen::IdCol, row) == QLatin1String("5"))
                o.SG5.selectCell(0, row);
        host.renderer().flush();
        QCoreApplication::processEvents();
    }

    void expectInside(gui::MainWindowHost& host, const ui::Control& panel)
    {
        const QWidget* p = host.widgetOf(panel.name());
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(p->isVisible()) << panel.name().toStdString();
        for (const ui::Control* c : panel.children()) {
            const QWidget* w = host.widgetOf(c->name());
            if (c->name().isEmpty() || !w || !w->isVisible())
                continue;
            EXPECT_TRUE(p->rect().contains(w->geometry())) << c->name().toStdString();
        }
    }

    /** Runs the event loop, as the program does, until the viewer's drawing has ended. */
    void waitForDrawing(gui::MainWindowHost& host)
    {
        // The drawing ends through events, so a plain wait would block it. The timer looks every
        // 20 milliseconds and quits the loop once drawing is over; the single shot quits it after
        // 60 seconds at the latest. That shot is bound to the loop, so it lapses when the loop is
        // destroyed on return.
        QEventLoop loop;
        QTimer beat;
        QObject::connect(&beat, &QTimer::timeout, [&] {
            if (!form.OrderImage->drawing())
                loop.quit();
        });
        beat.start(20);
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        if (form.OrderImage->drawing())
            loop.exec();
        // The loop ends the same way on success and on the deadline; this tells the two apart.
        ASSERT_FALSE(form.OrderImage->drawing());
        host.renderer().flush();
        QCoreApplication::processEvents();
    }

    void save(gui::MainWindowHost& host, const char* name)
    {
        const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/") + QLatin1String(name);
        EXPECT_TRUE(host.grab().save(file)) << file.toStdString();
    }

    // Fills every part of a request that the views can show, with three lines whose first item is
    // the text the tests look for. It becomes number 5 only because SetUp() has stored four
    // requests before it, so a further request added there would have to change the id used in
    // open() and in the stored pictures.
    void fullRequest()
    {
        stock::NewOrder o;
        o.from = QStringLiteral("Sipho Dlamini");
        o.to = QStringLiteral("Korvash");
        o.date = QDate(2018, 3, 12);
        o.comment = QStringLiteral("Both front tyres are worn through; the vehicle is booked for Friday.");
        o.company = QStringLiteral("Korvash Tyre Centre");
        o.isAsset = QStringLiteral("Yes");
        o.replacement = QStringLiteral("Yes");
        o.replacementIr = QStringLiteral("IR20455");
        o.oldAssetNr = QStringLiteral("AS10021");
        o.newAssetNr = QStringLiteral("AS10388");
        o.haveStock = QStringLiteral("No");
        o.stockWait = QStringLiteral("Two weeks");
        o.quoteValid = QDate(2018, 4, 30);
        o.lines = {{"Tyre 195/65R15", "2", "VE0112", "front", "ND 123-456", "184220", "1250.00"},
                   {"Wheel balancing", "2", "", "", "ND 123-456", "184220", "95.00"},
                   {"Valve", "2", "VE0140", "", "ND 123-456", "184220", "12.50"}};
        stock::CreateOrder(db(), o);
    }
};

TEST_F(OrderViewsGui, the_assignment_view_lays_out_inside_the_screen)
{
    fullRequest();
    gui::MainWindowHost host(form);
    host.show();
    stock::OrderScreen& o = form.stockScreens->OrderPan;
    open(host, o.RadioButton6);
    stock::OrderViews& v = o.views();
    // Column 0 of row 1 holds the first line's item. Checking it first proves that the view was
    // filled from request 5, so the layout is not judged on an empty panel.
    ASSERT_EQ(v.AssGrid.cell(0, 1), "Tyre 195/65R15");
    expectInside(host, v.Panel26);
    save(host, "orderassignment.png");
}

TEST_F(OrderViewsGui, the_details_view_lays_out_inside_the_screen)
{
    fullRequest();
    gui::MainWindowHost host(form);
    host.show();
    stock::OrderScreen& o = form.stockScreens->OrderPan;
    // Set before open(), so that the list and the view are made for an operator of Finance, while
    // the request itself is addressed to Korvash.
    form.login.UserBranch = QStringLiteral("Finance");
    open(host, o.RadioButton4);
    stock::OrderViews& v = o.views();
    ASSERT_EQ(v.DetGrid.cell(0, 1), "Tyre 195/65R15");
    expectInside(host, v.Panel30);
    save(host, "orderdetails.png");
}

TEST_F(OrderViewsGui, the_viewer_shows_an_order_picture)
{
    fullRequest();
    QImage picture(320, 240, QImage::Format_RGB32);
    picture.fill(QColor(230, 236, 244));
    {
        // The painter lives in its own block because it must have finished with the image before
        // the image is encoded.
        QPainter p(&picture);
        p.setBrush(QColor(40, 90, 160));
        p.drawEllipse(60, 40, 200, 160);
        p.drawText(QRect(0, 200, 320, 30), Qt::AlignCenter, QStringLiteral("Quote 4471"));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG");
    // The picture belongs to request 5 and is stored under the name "Quote", the same text that
    // goes into ComboBox43 below to call it up.
    stock::StoreOrderImage(db(), QStringLiteral("5"), QStringLiteral("Quote"), QStringLiteral("jpg"), bytes);
    gui::MainWindowHost host(form);
    host.show();
    stock::OrderScreen& o = form.stockScreens->OrderPan;
    open(host, o.RadioButton6);
    stock::OrderViews& v = o.views();
    v.ComboBox43.setText(QStringLiteral("Quote"));
    v.Imag5.click();
    host.renderer().flush();
    QCoreApplication::processEvents();
    // A JPEG needs no wait for the drawer: the viewer must be open as soon as the click has been
    // handled. The desktop's errors are printed on failure because they may tell why it is not.
    ASSERT_TRUE(form.OrderImage->Panel36.visible()) << desktop.errors().join("; ").toStdString();
    expectInside(host, form.OrderImage->Panel36);
    save(host, "orderimage.png");
}

TEST_F(OrderViewsGui, the_viewer_shows_windows_metafiles_exported_by_libreoffice)
{
    fullRequest();
    QTemporaryDir dir;
    const QString svg = dir.filePath(QStringLiteral("quote.svg"));
    {
        // The block closes the file, and so writes out its buffer, before the converter reads it.
        QFile f(svg);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="300" viewBox="0 0 400 300">)"
                R"(<rect x="20" y="20" width="200" height="120" fill="#d01010"/>)"
                R"(<circle cx="280" cy="190" r="80" fill="#1030c0"/>)"
                R"(<text x="30" y="260" font-family="Liberation Sans" font-size="36">Quote 4471</text></svg>)");
    }
    // Each picture is stored under its own type as its name, so that the loop at the end can call
    // it up with the same word.
    for (const char* type : {"wmf", "emf"})
        stock::StoreOrderImage(db(), QStringLiteral("5"), QString::fromLatin1(type), QString::fromLatin1(type),
                               testsupport::convertWithLibreOffice(svg, QString::fromLatin1(type), QString::fromLatin1(type)));
    stock::StoreOrderImage(db(), QStringLiteral("5"), QStringLiteral("endless"), QStringLiteral("wmf"),
                           testsupport::EndlessPolygonWmf());
    gui::MainWindowHost host(form);
    host.show();
    stock::OrderScreen& o = form.stockScreens->OrderPan;
    open(host, o.RadioButton6);
    stock::OrderViews& v = o.views();

    // While the drawer works: the viewer with its notice, then the message.
    form.OrderImage->drawingLimits.wallMilliseconds = 1500;
    v.ComboBox43.setText(QStringLiteral("endless"));
    v.Imag5.click();
    host.renderer().flush();
    QCoreApplication::processEvents();
    ASSERT_TRUE(form.OrderImage->drawing());
    QWidget* notice = host.widgetOf(QStringLiteral("DrawingNotice"));
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    expectInside(host, form.OrderImage->Panel36);
    save(host, "orderimage-drawing.png");
    // The picture has no end of its own, so it is the limit of 1500 milliseconds set above that
    // stops it, long before the 60 seconds this wait allows. One error and a closed viewer are the
    // expected outcome.
    waitForDrawing(host);
    EXPECT_EQ(desktop.errors().size(), 1);
    EXPECT_FALSE(form.OrderImage->Panel36.visible());
    // The short limit was meant for the endless picture; the real drawings get the default limits
    // back. Clearing the messages keeps the expected error out of the texts printed below.
    form.OrderImage->drawingLimits = platform::MetafileLimits{};
    desktop.clearMessages();

    for (const char* type : {"wmf", "emf"}) {
        SCOPED_TRACE(type);
        // Hidden before each round, so that a visible viewer is the work of this click and not
        // left from the picture before.
        form.OrderImage->Panel36.hide();
        v.ComboBox43.setText(QString::fromLatin1(type));
        v.Imag5.click();
        waitForDrawing(host);
        ASSERT_TRUE(form.OrderImage->Panel36.visible()) << desktop.errors().join("; ").toStdString();
        expectInside(host, form.OrderImage->Panel36);
        QWidget* shown = host.widgetOf(QStringLiteral("Image3"));
        ASSERT_NE(shown, nullptr);
        const QImage seen = shown->grab().toImage();
        // Points are given as fractions, so they hold at any size the viewer shows. On the 400 by
        // 300 drawing, 0.3 and 0.25 give 120, 75, inside the block that runs from 20 to 220 across
        // and 20 to 140 down; 0.7 and 0.63 give 280, 189, beside the disc's centre at 280, 190.
        const auto at = [&](double x, double y) { return seen.pixelColor(int(x * seen.width()), int(y * seen.height())); };
        EXPECT_GT(at(0.3, 0.25).red(), 150) << "the red block, as drawn on the screen";
        EXPECT_GT(at(0.7, 0.63).blue(), 150) << "the blue disc";
        // The temporary byte array lives until the whole statement ends, so the pointer stays
        // valid throughout the call.
        save(host, QStringLiteral("orderimage-%1.png").arg(QLatin1String(type)).toLatin1().constData());
    }
}

// The viewer while the drawer works and with the drawing it made, at each
// display class the login lays the window out for, grabbed for a look.
class OrderViewerDisplays : public OrderViewsGui, public testing::WithParamInterface<QSize>
{
};

TEST_P(OrderViewerDisplays, the_viewer_shows_its_notice_and_then_the_drawing_at_its_own_size)
{
    const QSize display = GetParam();
    fullRequest();
    stock::StoreOrderImage(db(), QStringLiteral("5"), QStringLiteral("endless"), QStringLiteral("wmf"),
                           testsupport::EndlessPolygonWmf());
    stock::StoreOrderImage(db(), QStringLiteral("5"), QStringLiteral("block"), QStringLiteral("wmf"),
                           testsupport::RedBlockWmf());
    // The display size comes first because the layout step works from the desktop, and both come
    // before the window is built, so that it starts from the enlarged form.
    desktop.setDisplaySize(display);
    app::ApplyDisplayLayout(form, 8, app::LayoutStep::Enlarge);
    gui::MainWindowHost host(form);
    host.show();
    stock::OrderScreen& o = form.stockScreens->OrderPan;
    open(host, o.RadioButton6);
    stock::OrderViews& v = o.views();
    // Part of the file names, so the runs for the three displays do not overwrite each other's
    // grabs.
    const QString size = QStringLiteral("%1x%2").arg(display.width()).arg(display.height());

    v.ComboBox43.setText(QStringLiteral("endless"));
    v.Imag5.click();
    host.renderer().flush();
    QCoreApplication::processEvents();
    ASSERT_TRUE(form.OrderImage->drawing());
    expectInside(host, form.OrderImage->Panel36);
    QWidget* notice = host.widgetOf(QStringLiteral("DrawingNotice"));
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    // The caption is measured in the widget's own font, so the check follows whatever font size
    // the layout has given the notice.
    EXPECT_GE(notice->width(), notice->fontMetrics().horizontalAdvance(form.OrderImage->DrawingNotice.caption()))
        << "the notice fits its box";
    save(host, QStringLiteral("orderimage-drawing-%1.png").arg(size).toLatin1().constData());
    // The time limit is left at its default here; closing the viewer is what ends the endless
    // drawing, and it must have ended by the time the click returns.
    form.OrderImage->ClOrdImag.click();
    EXPECT_FALSE(form.OrderImage->drawing());

    v.ComboBox43.setText(QStringLiteral("block"));
    v.Imag5.click();
    waitForDrawing(host);
    // No messages have been cleared since the start, so this also covers the drawing that was
    // broken off: closing the viewer must not report an error.
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    expectInside(host, form.OrderImage->Panel36);
    // Decoding the picture data gives the size in pixels it was drawn at. If that equals the
    // widget's size, the picture is shown without scaling.
    const QImage drawn = QImage::fromData(form.OrderImage->Image3.pictureData());
    QWidget* shown = host.widgetOf(QStringLiteral("Image3"));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(drawn.size(), shown->size()) << "drawn at the size it is shown";
    EXPECT_GT(shown->grab().toImage().pixelColor(shown->width() / 2, shown->height() / 2).red(), 150);
    save(host, QStringLiteral("orderimage-%1.png").arg(size).toLatin1().constData());
}

// The last argument names each run by its display, such as 800x600, in place of a running number.
// Test names may hold letters, digits and underscores, so the "x" is a valid separator.
INSTANTIATE_TEST_SUITE_P(DisplayClasses, OrderViewerDisplays,
                         testing::Values(QSize(800, 600), QSize(1024, 768), QSize(1280, 1024)),
                         [](const testing::TestParamInfo<QSize>& i) {
                             return std::to_string(i.param.width()) + "x" + std::to_string(i.param.height());
                         });

} // namespace
