// The README's walk-throughs of the demo, done as it tells them: the whole
// demonstration seed loaded as scripts/run makes the database, the Tarvik
// edition's program folder, the operators scripts/run gives a password, the
// login typed into the login panel, and every step typed or clicked on the
// screen's widgets at 1024 x 768. Each ends with a screenshot of its last
// screen beside the test program.

#include "data/query.h"
#include "program/program.h"
#include "gui/mainwindowhost.h"
#include "gui/onscreenpad.h"
#include "gui/renderer.h"
#include "memberdocs/orderimageviewer.h"
#include "layoutfaults.h"
#include "members/idnumber.h"
#include "receipts/paiduntil.h"
#include "reports/reportscreen.h"
#include "reports/runframe.h"
#include "shell/tform1.h"
#include "signing/tform3.h"
#include "support/mainwindowfixture.h"
#include "support/csvreadback.h"
#include "support/printserver.h"
#include "ui/ui.h"

#include <QAbstractItemView>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDirIterator>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using testsupport::rightsWithout;

const QString kSysadminPassword = QStringLiteral("Kestrel42x");
const QString kClerkPassword = QStringLiteral("Weaver-58q");

/** The program's window on the test database, worked by the operator's clicks and keys. */
class WalkInWindow : public testsupport::LoginDbTest
{
protected:
    /** The display the walk-through runs on. */
    virtual QSize display() const { return {1024, 768}; }

    /** The main window shown, as the program shows it after start-up. */
    void showWindow()
    {
        host = std::make_unique<gui::MainWindowHost>(form());
        host->show();
        host->activateWindow();
    }

    void TearDown() override
    {
        EXPECT_EQ(desktop.errors().join('\n').toStdString(), "");
        host.reset();
        DbTest::TearDown();
    }

    void settle()
    {
        host->renderer().flush();
        QCoreApplication::processEvents();
    }

    template <class W = QWidget>
    W* widget(const char* name)
    {
        settle();
        return qobject_cast<W*>(host->widgetOf(QString::fromLatin1(name)));
    }

    /** The operator clicks the middle of a control's widget. */
    void click(const char* name)
    {
        QWidget* w = widget(name);
        ASSERT_NE(w, nullptr) << name;
        ASSERT_TRUE(w->isVisible()) << name << " is not shown";
        // A check box on its box, anything else in its middle.
        const QPoint at = qobject_cast<QCheckBox*>(w) ? QPoint(7, w->height() / 2) : w->rect().center();
        QTest::mouseClick(w, Qt::LeftButton, {}, at);
        settle();
    }

    /** Clicks into a box and types the text, as an operator does. */
    void type(const char* name, const QString& text)
    {
        click(name);
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr) << name;
        QTest::keyClicks(w, text);
        settle();
    }

    /** Clicks a date box at its day and types the date over it, then leaves the box with Tab. */
    void typeDate(const char* name, const QDate& date)
    {
        QWidget* w = widget(name);
        ASSERT_NE(w, nullptr) << name;
        ASSERT_TRUE(w->isVisible()) << name << " is not shown";
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2));
        QTest::keyClicks(QApplication::focusWidget(), date.toString(QStringLiteral("dd/MM/yyyy")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settle();
    }

    /** Opens the list of a combo box and clicks the item of that text. */
    void pick(const char* name, const QString& item)
    {
        auto* box = widget<QComboBox>(name);
        ASSERT_NE(box, nullptr) << name;
        const int index = box->findText(item);
        ASSERT_GE(index, 0) << name << " offers no " << item.toStdString();
        box->showPopup();
        QAbstractItemView* view = box->view();
        QCoreApplication::processEvents();
        const QRect at = view->visualRect(view->model()->index(index, box->modelColumn()));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at.center());
        settle();
    }

    /** Clicks a cell of a grid. */
    void clickCell(const char* name, int row, int column)
    {
        auto* grid = widget<QTableWidget>(name);
        ASSERT_NE(grid, nullptr) << name;
        QTableWidgetItem* item = grid->item(row, column);
        ASSERT_NE(item, nullptr) << name << " has no cell " << row << "," << column;
        grid->scrollToItem(item);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(item).center());
        settle();
    }

    /** Chooses an entry of the main window's menu (its action, as a click on it triggers it). */
    void menu(const char* item)
    {
        QAction* a = host->findChild<QAction*>(QString::fromLatin1(item));
        ASSERT_NE(a, nullptr) << item;
        ASSERT_TRUE(a->isEnabled() && a->isVisible()) << item;
        a->trigger();
        settle();
    }

    /** The login panel as the README tells it: login name, password, "Enter". */
    void logIn(const QString& name, const QString& password)
    {
        type("UsersName1", name);
        type("Password", password);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        settle();
        ASSERT_EQ(desktop.errors().join('\n').toStdString(), "");
        ASSERT_EQ(top(), "Welcome") << "after logging in as " << name.toStdString();
    }

    QString text(const char* name)
    {
        auto* e = widget<QLineEdit>(name);
        return e ? e->text() : QStringLiteral("(no box)");
    }

    void screenshot(const QByteArray& name) { guitest::grabTo(*host, QString::fromLatin1(name)); }

    std::unique_ptr<gui::MainWindowHost> host;
};

/** The demo's database as scripts/run makes it, and its two operators after their first login. */
class ReadmeWalkthrough : public WalkInWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        loadWholeSeed();
        if (HasFatalFailure())
            return;
        // The seed dates its rows from the server's day: the walk-throughs run on it.
        data::Query q(db(), QStringLiteral("SELECT NOW() AS n"));
        q.open();
        const QDateTime now = q.field("n").asDateTime();
        // The demo's edition settings that the walk-throughs read (scripts/run writes them).
        settings = platform::EditionSettings::parse(serverSettings(QStringLiteral(
            "AdminOperators=sysadmin\n"
            "BankUserCode=400123\n"
            "TownPostalCodes=BRIMHOLLOW:1350, DRAVELL:1500, FENROCK:1420, KORVASH:1200, SALTREY:1380\n")));
        desktop.setDisplaySize(display());
        // The program folder's pictures that scripts/run writes beside the glyphs (brannock-glyphs).
        for (const char* picture : {"DECEASED.BMP", "KDV.bmp", "body.BMP", "cANCELLED.BMP", "canrec.BMP", "card1.BMP",
                                    "card2.BMP", "logo.bmp", "logo1.bmp", "lower.BMP", "m.bmp", "quorel1.bmp",
                                    "tarvik-hands.bmp", "tarvik.BMP", "test15.BMP", "tarvik-blue.bmp"})
            writePicture(QStringLiteral("c/dorsql6/") + QLatin1String(picture), QColor(0, 70, 140));
        // The database and print spacing file as scripts/run writes it.
        writeFile(QStringLiteral("c/dorsql6/DataSet.Ini"), {QStringLiteral("demo"), QString(), QStringLiteral("45"),
                                                            QStringLiteral("45")});
        startOnTestDatabase(QStringLiteral("c/dorsql6"), now, QStringLiteral("0A-1B-2C-3D-4E-5F"),
                            QStringLiteral("N"));

        // The first operator as brannock-seed-operator makes him (every right
        // but 83, head office), and the seeded branch clerk, each after the
        // first login's password change.
        addOperator("sysadmin", "System Administrator", kSysadminPassword, rightsWithout({83}), "Head Office",
                    now.addMonths(3), {{"BirthDay", QDate(1974, 5, 17)}, {"UserLock", "1"}});
        data::Query clerk(db(), QStringLiteral("UPDATE users SET PassW = :hash, Expire = :expire WHERE Code = 'nmokoena'"));
        clerk.bind("hash", testsupport::passwordHash(kClerkPassword)).bind("expire", now.addMonths(3));
        ASSERT_EQ(clerk.execSql(), 1);
        showWindow();
    }
};

TEST_F(ReadmeWalkthrough, members_the_box_holds_000_and_01001_typed_after_it_opens_the_first_member)
{
    logIn("sysadmin", kSysadminPassword);
    click("BitBtn1"); // "Members"
    ASSERT_EQ(top(), "Members");
    EXPECT_EQ(text("EditFind"), "000");
    QTest::keyClicks(widget("EditFind"), QStringLiteral("01001"));
    settle();
    EXPECT_EQ(text("EditFind"), "00001001");
    EXPECT_EQ(text("Sur"), "Mokoena");
    EXPECT_FALSE(form().get<ui::Panel>(QStringLiteral("IdErr")).visible()) << "\"This ID Nr is not valid.\"";
    screenshot("readme-members");
    click("Button9"); // "Close"
    EXPECT_EQ(top(), "Welcome");
}

/** What the counter printed on "Receipt" for one receipt. */
struct CounterPrint
{
    QString slip;              ///< the slip's text, empty when none was printed
    bool drawerKicked = false; ///< a 5-byte cash drawer job followed the slip
};

/**
 * What the counter printed on "Receipt" for receipt `receiptNo` of `member`
 * since the queue held the jobs `before`. Other test programs print on the
 * same queue meanwhile, so the slip is known by its title and the member it
 * names, not by coming next.
 */
CounterPrint counterPrint(const std::vector<int>& before, const QString& receiptNo, const QString& member)
{
    const QString queue = QStringLiteral("Receipt");
    const int after = before.empty() ? 0 : before.back();
    CounterPrint printed;
    int slipJob = 0;
    for (int job : testsupport::jobNumbersByTitle(queue, QStringLiteral("Receipt ") + receiptNo)) {
        if (job <= after)
            continue;
        const QString text = testsupport::pdfLines(testsupport::jobBytes(queue, job)).join('\n');
        if (text.contains(QStringLiteral("Member Number : ") + member)) {
            printed.slip = text;
            slipJob = job;
            break;
        }
    }
    if (slipJob != 0)
        for (int job : testsupport::jobNumbersByTitle(queue, QStringLiteral("Cash drawer")))
            if (job > slipJob && testsupport::jobBytes(queue, job).size() == 5)
                printed.drawerKicked = true;
    return printed;
}

TEST_F(ReadmeWalkthrough, a_premium_at_the_counter_is_declared_signed_paid_printed_and_cancelled_at_a_branch)
{
    // The demo's pad: the on-screen one, its window beside the signature window.
    gui::OnScreenPad pad;
    program->signatureWindow().setPadDriver(pad);
    auto signHost = std::make_unique<gui::MainWindowHost>(program->signatureWindow());
    signHost->setPlacedOver(host.get());
    // The pad goes with this test: the windows and the program that reach it go first, however it ends.
    const auto release = qScopeGuard([&] {
        signHost.reset();
        host.reset();
        program.reset();
    });

    logIn("nmokoena", kClerkPassword);
    click("BitBtn1"); // "Members"
    QTest::keyClicks(widget("EditFind"), QStringLiteral("01003"));
    settle();
    ASSERT_EQ(text("Sur"), "Dlamini");
    data::Query before(db(), QStringLiteral("SELECT bettot FROM lededata WHERE lidno = '00001003'"));
    before.open();
    const QDate paidTo = before.field("bettot").asDate();
    const QDate today = desktop.fakeClock().now().date();
    EXPECT_LT(paidTo, today.addMonths(-1)) << "the seed keeps the third policy two months in arrears";
    const receipts::ArrearsDeclaration due = receipts::ArrearsRuleFor(today, paidTo, 9000);
    ASSERT_TRUE(due.signEnabled);
    const qint64 rands = due.amountCents / 100;
    EXPECT_TRUE(rands == 180 || rands == 270) << rands;

    // The "Receipts" tab and "New Rec": the arrears notice names the payment.
    auto* tabs = widget<QTabWidget>("Pages");
    ASSERT_NE(tabs, nullptr);
    const int receiptsTab = [&] {
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == QLatin1String("Receipts"))
                return i;
        return -1;
    }();
    ASSERT_GE(receiptsTab, 0);
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(receiptsTab).center());
    settle();
    click("NewRec");
    ASSERT_TRUE(form().get<ui::Panel>(QStringLiteral("Panel191")).visible()) << "\"Policy In Arrears\"";
    EXPECT_EQ(form().get<ui::Label>(QStringLiteral("Label2866")).caption(), QString::number(rands));

    // The payer, the relation, "Sign Declaration"; the payer signs on the pad and presses its "OK".
    type("Edit139", QStringLiteral("Sipho Dlamini"));
    pick("ComboBox337", QStringLiteral("Main Member"));
    click("Button36");
    signHost->renderer().flush();
    QCoreApplication::processEvents();
    ASSERT_TRUE(signHost->isVisible()) << "the \"Sign\" window";
    QWidget& padWindow = pad.window();
    ASSERT_TRUE(padWindow.isVisible());
    const auto pen = [&padWindow](QEvent::Type type, const QPoint& at, Qt::MouseButtons held) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, QPointF(at), padWindow.mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(&padWindow, &e);
    };
    pen(QEvent::MouseButtonPress, {120, 230}, Qt::LeftButton);
    for (const QPoint at : {QPoint(180, 190), QPoint(240, 240), QPoint(300, 200), QPoint(380, 235)})
        pen(QEvent::MouseMove, at, Qt::LeftButton);
    pen(QEvent::MouseButtonRelease, {380, 235}, Qt::NoButton);
    QTest::keyClick(&padWindow, Qt::Key_Return); // the pad's "OK"
    settle();

    // The receipt panel with the declared amount and the payer's boxes empty:
    // the payer typed again; "Save" stores and prints it.
    ASSERT_TRUE(form().get<ui::Panel>(QStringLiteral("PanNewRec")).visible());
    EXPECT_EQ(text("Payment"), QString::number(rands));
    EXPECT_EQ(text("Edit145"), QString());
    type("Edit145", QStringLiteral("Sipho Dlamini"));
    pick("ComboBox20", QStringLiteral("Main Member"));
    const std::vector<int> jobsBefore = testsupport::jobNumbers(QStringLiteral("Receipt"));
    click("SaveRec");
    data::Query saved(db(), QStringLiteral("SELECT KWITNO, BEDRAG, Bettot, Payer_Name FROM lidkwit "
                                           "WHERE LIDNO = '00001003' ORDER BY tranid DESC LIMIT 1"));
    saved.open();
    ASSERT_FALSE(saved.eof());
    const QString number = saved.field("KWITNO").asString();
    EXPECT_EQ(number, "6") << "Korvash's next receipt number after the seeded ones";
    EXPECT_EQ(saved.field("BEDRAG").asString(), QString::number(rands));
    EXPECT_EQ(saved.field("Payer_Name").asString(), QStringLiteral("Sipho Dlamini"));
    const QDate month = paidTo.addMonths(int(rands / 90));
    const QDate paidUp(month.year(), month.month(), month.daysInMonth());
    EXPECT_EQ(saved.field("Bettot").asDate(), paidUp);
    data::Query member(db(), QStringLiteral("SELECT bettot FROM lededata WHERE lidno = '00001003'"));
    member.open();
    EXPECT_EQ(member.field("bettot").asDate(), paidUp);
    const CounterPrint printed = counterPrint(jobsBefore, number, QStringLiteral("00001003"));
    ASSERT_FALSE(printed.slip.isEmpty()) << "the slip";
    const QString& slip = printed.slip;
    for (const QString& line : {QStringLiteral("Member Number : 00001003"), QStringLiteral("Receipt Number : 6"),
                                QStringLiteral("Payment Received : R%1").arg(rands),
                                QStringLiteral("Policy paid until : ") + paidUp.toString(QStringLiteral("yyyy/MM/dd"))})
        EXPECT_TRUE(slip.contains(line)) << line.toStdString() << " in\n" << slip.toStdString();
    EXPECT_TRUE(printed.drawerKicked) << "the drawer's kick";
    screenshot("readme-counter-receipt");

    // "Cancell": the receipt chosen, "I am sure !", "OK": the reversing row, the paid-until back.
    click("CancRec");
    auto* choice = widget<QComboBox>("SelRec");
    ASSERT_NE(choice, nullptr);
    QString item;
    for (int i = 0; i < choice->count(); ++i)
        if (choice->itemText(i).startsWith(number + u' '))
            item = choice->itemText(i);
    ASSERT_FALSE(item.isEmpty()) << "receipt " << number.toStdString() << " is offered";
    pick("SelRec", item);
    click("CanSure");
    click("OkCan");
    data::Query reversed(db(), QStringLiteral("SELECT BEDRAG FROM lidkwit WHERE LIDNO = '00001003' AND KWITNO = :n "
                                              "ORDER BY tranid DESC LIMIT 1"));
    reversed.bind("n", number).open();
    ASSERT_FALSE(reversed.eof());
    EXPECT_EQ(reversed.field("BEDRAG").asString(), QStringLiteral("-%1").arg(rands));
    data::Query back(db(), QStringLiteral("SELECT bettot FROM lededata WHERE lidno = '00001003'"));
    back.open();
    EXPECT_EQ(back.field("bettot").asDate(), paidTo);
}

TEST_F(ReadmeWalkthrough, the_clerks_order_shows_its_wmf_and_emf_quote)
{
    logIn("nmokoena", kClerkPassword);
    click("BitBtn17"); // "Order Req"
    click("RadioButton4"); // "Done by me - Waiting"
    clickCell("SG5", 1, 0);
    ASSERT_TRUE(form().get<ui::Panel>(QStringLiteral("Panel30")).visible()) << "\"Order Details\"";
    for (const char* quote : {"Quote (WMF)", "Quote (EMF)"}) {
        SCOPED_TRACE(quote);
        click("OrderImags"); // "Images"
        pick("ComboBox43", QString::fromLatin1(quote));
        click("ViewOrdImag"); // "View"
        ASSERT_TRUE(form().get<ui::Panel>(QStringLiteral("Panel36")).visible());
        // The drawer program draws the quote while the window goes on, as the clerk waits.
        QDeadlineTimer drawn(60000);
        while (form().OrderImage->drawing() && !drawn.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        ASSERT_FALSE(form().OrderImage->drawing()) << "the quote was never drawn";
        QWidget* shown = widget("Image3");
        ASSERT_NE(shown, nullptr);
        const QImage seen = shown->grab().toImage();
        bool red = false, blue = false;
        for (int y = 0; y < seen.height(); y += 3)
            for (int x = 0; x < seen.width(); x += 3) {
                const QColor c = seen.pixelColor(x, y);
                red = red || (c.red() > 180 && c.green() < 80 && c.blue() < 80);
                blue = blue || (c.blue() > 150 && c.red() < 80);
            }
        EXPECT_TRUE(red && blue) << "the quote's red block and blue disc";
        screenshot(QByteArray("readme-order-") + (quote[7] == 'W' ? "wmf" : "emf"));
        form().get<ui::Panel>(QStringLiteral("Panel36")).hide();
    }
}

TEST_F(ReadmeWalkthrough, a_funeral_receipt_is_saved_authorised_and_printed_twice_by_re_print)
{
    logIn("nmokoena", kClerkPassword);
    menu("PrintReceipt1");
    pick("ComboBox46", QStringLiteral("Funeral"));
    type("Edit245", QStringLiteral("Pieter van Wyk"));
    type("Edit246", QStringLiteral("6511025800087"));
    type("Edit247", QStringLiteral("102"));
    type("Edit248", QStringLiteral("Elsa van Wyk"));
    type("Edit249", QStringLiteral("500"));
    type("Edit250", QStringLiteral("082 555 0102"));
    click("PrintFunRec"); // "Save"
    data::Query saved(db(), QStringLiteral("SELECT tranid, RecNr, MortNo, authname FROM funrec WHERE Payer = 'Elsa van Wyk'"));
    saved.open();
    ASSERT_FALSE(saved.eof()) << "the receipt is stored";
    EXPECT_EQ(saved.field("MortNo").asString(), "KO0000102");
    EXPECT_TRUE(saved.field("authname").asString().isEmpty());
    const QString number = saved.field("RecNr").asString();

    // "Authorize": the receipt in the list, and its own "Authorize".
    click("Button533");
    clickCell("sg204", 1, 1);
    click("Button548");
    data::Query authorised(db(), QStringLiteral("SELECT authname FROM funrec WHERE RecNr = :n AND branch = 'Korvash'"));
    authorised.bind("n", number).open();
    EXPECT_EQ(authorised.field("authname").asString(), "Nomvula Mokoena-Khumalo");

    // An authoriser prints with "Re-Print": two copies, each followed by the
    // cash drawer's job. Only the jobs after the newest one before the print
    // are this print's: an earlier run on the same print server printed the
    // same receipt number under the same title.
    const std::vector<int> earlier = testsupport::jobNumbers(QStringLiteral("Receipt"));
    const int before = earlier.empty() ? 0 : earlier.back();
    click("Reprintfun");
    pick("ComboBox47", number + QStringLiteral(" Elsa van Wyk"));
    screenshot("readme-funeral-receipt");
    click("Printfunrecre"); // "Print"
    std::vector<int> slips;
    for (int job : testsupport::jobNumbersByTitle(QStringLiteral("Receipt"),
                                                  QStringLiteral("Funeral Receipt Re-Print ") + number))
        if (job > before)
            slips.push_back(job);
    ASSERT_EQ(slips.size(), 2u);
    EXPECT_EQ(top(), "Welcome") << "the printed receipt's screen closes";
    const QStringList slip = form().get<ui::RichEdit>(QStringLiteral("RichEdit1")).lines();
    EXPECT_TRUE(slip.join('\n').contains(QStringLiteral("Elsa van Wyk"))) << slip.join('\n').toStdString();
    for (int job : slips) {
        QStringList printed = testsupport::pdfLines(testsupport::jobBytes(QStringLiteral("Receipt"), job));
        printed.removeAll(QStringLiteral("Insurance Services")); // the company's long name, drawn beside the lines
        EXPECT_EQ(testsupport::slipText(printed).join('\n').toStdString(),
                  testsupport::slipText(slip).join('\n').toStdString());
    }
    int drawers = 0;
    for (int job : testsupport::jobNumbersByTitle(QStringLiteral("Receipt"), QStringLiteral("Cash drawer")))
        if (job > before && job > slips.front() && testsupport::jobBytes(QStringLiteral("Receipt"), job).size() == 5)
            ++drawers;
    EXPECT_GE(drawers, 2) << "a 5-byte cash drawer job after each copy";
}

TEST_F(ReadmeWalkthrough, a_new_arrangement_for_the_waiting_body_is_saved_then_authorised_and_takes_its_coffin)
{
    logIn("nmokoena", kClerkPassword);
    menu("Arrangements1"); // Funerals > "New Arrangements"
    const auto stored = [this](const char* column) {
        data::Query q(db(), QStringLiteral("SELECT `%1` AS v FROM funeral WHERE DecId = '8204150800084'")
                                .arg(QLatin1String(column)));
        q.open();
        return q.eof() ? QStringLiteral("(no row)") : q.field("v").asString();
    };
    const auto shown = [this](const char* panel) { return form().get<ui::Panel>(QString::fromLatin1(panel)).showing(); };

    // Page 1: the body waiting in the Korvash mortuary.
    type("FunName", QStringLiteral("Lerato Sithole"));
    type("FunId", QStringLiteral("8204150800084"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    settle();
    pick("FunTipe", QStringLiteral("Cash Funeral"));
    pick("ComboBox34", QStringLiteral("Funeral"));
    EXPECT_EQ(widget<QComboBox>("FunBranch")->currentText(), "Korvash");
    EXPECT_EQ(text("Edit338"), "KO0000104") << "the identity number finds the body in the register";
    type("ReportName", QStringLiteral("Mpho Sithole"));
    type("ReportPhone", QStringLiteral("082 123 4567"));
    click("CheckBox2"); // "Adult"
    click("NextP1");
    ASSERT_TRUE(shown("Panel19")) << "page 1's Next leads to the transport page";
    EXPECT_EQ(text("Edit338"), "KO0000104");
    click("nextpag2");
    ASSERT_TRUE(shown("FunArrP2"));
    pick("Coffin", QStringLiteral("Coffin Pine Standard"));
    click("NextP2");
    ASSERT_TRUE(shown("FunArrP3")) << desktop.errors().join('\n').toStdString();
    auto* unit = widget<QComboBox>("ComboBox236");
    ASSERT_NE(unit, nullptr);
    ASSERT_GT(unit->count(), 0) << "no numbered coffin on hand";
    pick("ComboBox236", unit->itemText(0));
    click("SaveFunArr"); // "Save >>"
    EXPECT_EQ(stored("DecName"), "Lerato Sithole");
    EXPECT_EQ(stored("bodytag"), "KO0000104");
    EXPECT_EQ(stored("Branch"), "Korvash");
    EXPECT_EQ(stored("authno"), "");

    // Opened again from the list, Next to page 3, "Authorize" and "Save >>".
    auto* list = widget<QTableWidget>("FunGrid");
    ASSERT_NE(list, nullptr);
    int row = 1;
    while (row < list->rowCount() && !(list->item(row, 0) && list->item(row, 0)->text() == "Lerato Sithole"))
        ++row;
    ASSERT_LT(row, list->rowCount()) << "the new arrangement is listed";
    clickCell("FunGrid", row, 7);
    for (const char* next : {"NextP1", "nextpag2", "NextP2"})
        if (!shown("FunArrP3") && form().get<ui::Button>(QString::fromLatin1(next)).showing())
            click(next);
    ASSERT_TRUE(shown("FunArrP3"));
    click("Button591"); // "Authorize"
    const QString number = text("AuthNo");
    ASSERT_FALSE(number.isEmpty()) << "Authorize gives the number";
    screenshot("readme-funeral-authorised");
    click("SaveFunArr");
    EXPECT_EQ(stored("authno"), number);
    data::Query taken(db(), QStringLiteral("SELECT used FROM stockitem WHERE itemnr = :unit"));
    taken.bind("unit", stored("cofitem")).open();
    ASSERT_FALSE(taken.eof());
    EXPECT_FALSE(taken.field("used").asString().isEmpty()) << "the authorised coffin is taken from stock";
}

/** The report walk-through at each display class: the line naming the files is seen whole at each. */
class ReportWalkthrough : public ReadmeWalkthrough, public testing::WithParamInterface<QSize>
{
protected:
    QSize display() const override { return GetParam(); }
};

TEST_P(ReportWalkthrough, a_report_run_names_its_file_under_the_reports_folder_and_the_file_has_the_seeded_lines)
{
    logIn("sysadmin", kSysadminPassword);
    click("GoRepo"); // "Reports"
    ASSERT_EQ(top(), "Report");
    auto* tabs = widget<QTabWidget>("PageControl1");
    ASSERT_NE(tabs, nullptr);
    int other = 0;
    while (other < tabs->count() && tabs->tabText(other) != QLatin1String("Other"))
        ++other;
    ASSERT_LT(other, tabs->count());
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(other).center());
    settle();
    click("FunNotAuth"); // "Funerals not yet authorized"
    click("Button197"); // "Run"
    const QDate today = desktop.fakeClock().now().date();
    const QString name = QStringLiteral("FuneralNoAuth_%1_%2.csv").arg(today.month()).arg(today.day());
    EXPECT_EQ(form().get<ui::Label>(QStringLiteral("Label364")).caption(), "Done ...");
    EXPECT_EQ(form().get<ui::Label>(QStringLiteral("RepProgress")).caption(),
              QStringLiteral("Written in c:\\reports\\: ") + name);
    EXPECT_EQ(guitest::lines(guitest::layoutFaults(*host, form().get<ui::Panel>(QStringLiteral("Report")))), "");
    QLabel* line = widget<QLabel>("RepProgress");
    ASSERT_NE(line, nullptr);
    EXPECT_LE(line->fontMetrics().horizontalAdvance(line->text()), line->width()) << "the line is cut off";
    screenshot(QStringLiteral("readme-report-run-%1x%2").arg(GetParam().width()).arg(GetParam().height()).toLatin1());

    // The four coming funerals wait for their number; the two past ones have theirs.
    const std::vector<testsupport::CalcRows> files =
        testsupport::readBackWithPythonCsv({local(QStringLiteral("c/reports/") + name)});
    ASSERT_EQ(files.size(), 1u);
    QStringList deceased;
    for (const QStringList& row : files[0])
        if (row.size() > 2)
            deceased << row[2].trimmed();
    EXPECT_EQ(deceased, (QStringList{"Pieter van Wyk", "Baby Khumalo", "Anna Mokoena", "Sipho Dlamini"}));
}

INSTANTIATE_TEST_SUITE_P(Displays, ReportWalkthrough,
                         testing::Values(QSize(800, 600), QSize(1024, 768), QSize(1280, 1024)),
                         [](const testing::TestParamInfo<QSize>& i) {
                             return std::to_string(i.param.width()) + "x" + std::to_string(i.param.height());
                         });

/** A report of the report screen, the file its lines go to and a value of the seeded demo one of them shows. */
struct SeededReport
{
    const char* box;
    /** The start of the file's name under c:\reports\ ("/" between folders). */
    const char* file;
    /** A field of one of the file's lines; none: the demo has no lines for it yet (the file is written all the same). */
    const char* shows;
};

// The new commission selects plans 65 and 66, which the demo's plans are
// not: its file holds the header only. "FuneralLastWeek_Pol" holds the
// week's header only: the week's policy funerals go to
// "FuneralLastWeek_cash".
constexpr SeededReport kSeededReports[] = {
    // Policies
    {"CheckBox599", "memb-hist-", "00001003"},
    {"CheckBox545", "debir_export-", "00001001"},
    {"CheckBox543", "dep_move_", "00001005"},
    {"CheckBox464", "alerts_", "00001002"},
    {"CheckBox446", "post_send_", "00001001"},
    {"CheckBox438", "Bank_Fees_", "00001001"},
    {"CheckBox349", "Mail_Branch_", "Membership card"},
    {"CheckBox350", "Mail_Branch_", "00001002"},
    {"CheckBox343", "pol_groc_", "00001002"},
    {"CheckBox211", "Images_Scanned_", "ID Document"},
    {"CheckBox67", "Post_Except_", "00001001"},
    {"CheckBox64", "alert_", "Check Dependants"},
    {"CheckBox58", "Rep_Q_", "00001005"},
    {"CheckBox41", "commission_", "00001005"},
    {"PolNotPaid", "PaidUntil_", "00001003"},
    {"ActivePol", "AllActive_", "00001001"},
    {"Debit30", "DebitOrder30_", "00001001"},
    {"AllAdds", "AllAdd_", "00001005"},
    {"NewMem", "NewMem_", "00001005"},
    {"PolChange", "polchange_", "00001001"},
    {"StatChange", "StatChange_All", "00001003"},
    // Financial
    {"CheckBox559", "br_", "Nomvula Mokoena-Khumalo Korvash"},
    {"CheckBox540", "memb_disc", "00001001"},
    {"CheckBox494", "upgr.csv", "00001002"},
    {"OtherPaym", "Other_Pay_", "Docs : Policy"},
    {"CheckBox279", "Comm_", nullptr},
    {"TombPay", "TombPay_", "Docs : Policy"},
    {"MonthIns", "InsContAllActive_", "00001001"},
    {"InsContru", "Ins_Contribute_", "00001005"},
    {"AccessLog", "AccessLog_", "00001003"},
    {"CashBranch", "Cashier_", "00001005"},
    {"CheckBox15", "InMort_", "KO0000102"},
    {"CheckBox16", "Body_Inv_", "Nomvula Mokoena-Khumalo"},
    {"CheckBox17", "All_Body_", "KO0000101"},
    {"CheckBox31", "AccessLog_Member_", "Member info opened."},
    {"CheckBox32", "Canrec", "00001003"},
    // Other
    {"CheckBox604", "stock_take2-", "10004 CF002 Coffin Oak Deluxe"},
    {"CheckBox600", "cofin_stock_", "CF002"},
    {"CheckBox550", "tomstone-", "Johannes Mokoena"},
    {"CheckBox492", "stocktakedemo_", "Coffin Pine Standard"},
    {"CheckBox489", "stocktake_", "Coffin Oak Deluxe"},
    {"CheckBox466", "Veh_wash_", "ND 123-456"},
    {"FunPast", "FuneralPast_", "Johannes Mokoena"},
    {"FunFuture", "FuneralFuture_", "Pieter van Wyk"},
    {"FunNextWeek", "FuneralNextWeek_", "Pieter van Wyk"},
    {"FunNotAuth", "FuneralNoAuth_", "Sipho Dlamini"},
    {"CheckBox351", "card_used_", "Korvash :"},
    {"StockOnHand", "StockOnHand_", "CF001"},
    {"StockMovement", "StockMove_", "CT 20455"},
    {"VehSche", "VehSchedule_", "Pieter van Wyk"},
    {"AllVeh", "AllVehicle_", "ND 123-456"},
    {"CheckBox291", "Est_Wrong_", "Anna Mokoena"},
    // Branch
    {"CheckBox469", "Funeral_arrang_", "Korvash"},
    {"FunLastWeek", "FuneralLastWeek_cash", "Johannes Mokoena"},
    {"CashierFunds", "Cashier_", "00001005"},
    {"CheckBox33", "Canrec", "00001003"},
    {"CheckBox40", "Canrec_Date_", "00001003"},
    {"CheckBox35", "Other_Pay_", "Deposit, \"tent & chairs\""},
    {"CheckBox63", "FunePay_", "Pieter van Wyk"},
};

TEST_F(ReadmeWalkthrough, every_report_of_the_report_screen_has_lines_of_the_seeded_day)
{
    logIn("sysadmin", kSysadminPassword);
    click("GoRepo"); // "Reports"
    ASSERT_EQ(top(), "Report");
    reports::ReportScreen& screen = *form().Report;
    auto* tabs = widget<QTabWidget>("PageControl1");
    ASSERT_NE(tabs, nullptr);
    const QDate today = desktop.fakeClock().now().date();
    const QString folder = local(QStringLiteral("c/reports"));
    const auto snapshot = [&folder] {
        QMap<QString, QByteArray> files;
        QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly))
                files[f.fileName()] = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
        }
        return files;
    };
    // The few inputs a report cannot run without, as the operator gives them.
    const auto giveInputs = [&](const QString& box) {
        if (box == QLatin1String("CheckBox58")) {
            type("Edit235", QString::number((today.month() + 2) / 3));
            type("Edit236", QString::number(today.year()));
        } else if (box == QLatin1String("CheckBox41")) {
            pick("ComboBox30", QLocale(QLocale::English).standaloneMonthName(today.month()));
        } else if (box == QLatin1String("CheckBox559")) {
            pick("ComboBox312", QStringLiteral("Nomvula Mokoena-Khumalo-Korvash"));
        } else if (box == QLatin1String("CashierFunds")) {
            pick("CashierName", QStringLiteral("All"));
        } else if (box == QLatin1String("CheckBox31")) {
            type("Edit166", QStringLiteral("00001001"));
        } else if (box == QLatin1String("CheckBox545")) {
            // The day the family policy's debit order goes off, the 25th of this month, typed over the day.
            typeDate("dt259", QDate(today.year(), today.month(), 25));
            EXPECT_EQ(screen.dt259.date(), QDate(today.year(), today.month(), 25));
        } else if (box == QLatin1String("PolNotPaid")) {
            pick("dbmonth", QLocale(QLocale::English).standaloneMonthName(today.month()));
        } else if (box == QLatin1String("TombPay")) {
            // The first and the last day are left out: from a year before.
            typeDate("TombPayFrom", today.addYears(-1));
            EXPECT_EQ(screen.TombPayFrom.date(), today.addYears(-1));
        } else if (box == QLatin1String("CheckBox550")) {
            // The stones of the deaths of the last year, the seeded ones among them.
            typeDate("dt240", today.addYears(-1));
            EXPECT_EQ(screen.dt240.date(), today.addYears(-1));
        } else if (box == QLatin1String("CheckBox291")) {
            // The arrangements of the last week: the first day's are left out, received at midnight.
            typeDate("dt45", today.addDays(-7));
            EXPECT_EQ(screen.dt45.date(), today.addDays(-7));
        }
    };

    struct Written
    {
        const SeededReport* report;
        QString path;
    };
    std::vector<Written> written;
    QTemporaryDir keep;
    ASSERT_TRUE(keep.isValid());
    int ran = 0;
    for (const reports::RunKind kind : {reports::RunKind::Policies, reports::RunKind::Financial,
                                        reports::RunKind::Other, reports::RunKind::Branch}) {
        const ui::Button& run = kind == reports::RunKind::Policies    ? screen.RunRep
                                : kind == reports::RunKind::Financial ? screen.Button138
                                : kind == reports::RunKind::Other     ? screen.Button197
                                                                      : screen.Button156;
        for (const reports::RunRow& row : reports::RunTable(kind)) {
            ui::CheckBox& box = screen.*row.box;
            // "include member branch" stands on the Branch tab and changes the cashier funds report.
            if (box.parent() != run.parent())
                continue;
            SCOPED_TRACE(row.caption);
            const SeededReport* report = nullptr;
            for (const SeededReport& r : kSeededReports)
                if (box.name() == QLatin1String(r.box))
                    report = &r;
            ASSERT_NE(report, nullptr) << "a report with no seeded lines named: " << box.name().toStdString();
            const int index = tabs->indexOf(host->widgetOf(run.parent()->name()));
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
            settle();
            const QMap<QString, QByteArray> before = snapshot();
            click(box.name().toLatin1().constData());
            giveInputs(box.name());
            click(run.name().toLatin1().constData());
            click(box.name().toLatin1().constData());
            EXPECT_EQ(desktop.errors().join('\n').toStdString(), "");
            ++ran;
            const QMap<QString, QByteArray> after = snapshot();
            QString found;
            for (auto it = after.begin(); it != after.end(); ++it) {
                const QString name = it.key().mid(folder.size() + 1);
                if (before.value(it.key()) != it.value() && name.startsWith(QLatin1String(report->file))
                    && name.endsWith(QLatin1String(".csv")))
                    found = it.key();
            }
            EXPECT_FALSE(found.isEmpty()) << "no new " << report->file << "... file; progress: "
                                          << screen.RepProgress.caption().toStdString();
            // Kept as written: a later report may write a file of the same name.
            const QString kept = keep.filePath(QString::number(ran) + QStringLiteral(".csv"));
            if (!found.isEmpty() && report->shows && QFile::copy(found, kept))
                written.push_back({report, kept});
        }
    }
    EXPECT_EQ(ran, static_cast<int>(std::size(kSeededReports)));

    QStringList paths;
    for (const Written& w : written)
        paths << w.path;
    const std::vector<testsupport::CalcRows> files = testsupport::readBackWithPythonCsv(paths);
    ASSERT_EQ(files.size(), written.size());
    for (std::size_t i = 0; i < written.size(); ++i) {
        bool shown = false;
        QStringList lines;
        for (const QStringList& row : files[i]) {
            lines << row.join(QLatin1Char('|'));
            for (const QString& field : row)
                shown = shown || field.trimmed() == QLatin1String(written[i].report->shows);
        }
        if (QLatin1String(written[i].report->box) == QLatin1String("CheckBox559")) {
            // Her four receipts of the day (one of them cancelled) and the bank fee, between 09:00 and 13:00.
            int counted = 0;
            for (const QStringList& row : files[i])
                if (!row.isEmpty() && row[0].trimmed() == QString::number(today.day()))
                    for (const QString& field : row.mid(1))
                        counted += field.trimmed().toInt();
            EXPECT_GE(counted, 5) << lines.join('\n').toStdString();
        }
        EXPECT_TRUE(shown) << written[i].report->box << ": " << written[i].path.toStdString() << " shows no \""
                           << written[i].report->shows << "\":\n"
                           << lines.join('\n').left(1500).toStdString();
    }
}

TEST_F(ReadmeWalkthrough, every_seeded_identity_number_passes_the_check_digit)
{
    for (const char* sql : {"SELECT idno AS n FROM lededata", "SELECT idno AS n FROM afhank",
                            "SELECT benefid AS n FROM lededata WHERE benefid <> ''",
                            "SELECT idno AS n FROM body WHERE idno <> ''", "SELECT DecId AS n FROM funeral WHERE DecId <> ''"}) {
        data::Query q(db(), QString::fromLatin1(sql));
        q.open();
        for (; !q.eof(); q.next())
            EXPECT_TRUE(members::idnumber::checkDigitValid(q.field("n").asString())) << sql << ": " << q.field("n").asString().toStdString();
    }
}

} // namespace

/**
 * A site's database as docs/site.md makes it: the tables, then the template
 * of schema/site/ loaded as shipped by brannock-load-site and the first
 * operator made by brannock-seed-operator (the real programs), nothing of the
 * demo's seed; the first operator's password already changed (the first
 * login's change is tests/readme/realserver.sh's). The default edition's
 * program folder.
 */
class SiteFromTheTemplate : public WalkInWindow
{
protected:
    static constexpr const char* kFolder = "c/brannock";

    /** Runs a tool of the build on the test server (--private), with this input; its exit code. */
    int runTool(const QString& program, const QStringList& arguments, const QByteArray& input = {})
    {
        QProcess p;
        p.start(program, arguments);
        if (!p.waitForStarted())
            return -1;
        p.write(input);
        p.closeWriteChannel();
        p.waitForFinished(120000);
        toolOutput = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(runTool(QStringLiteral(BRANNOCK_LOAD_SITE), {QStringLiteral("--private"), testsupport::testDatabaseName(),
                                                                QStringLiteral(BRANNOCK_SOURCE_DIR "/schema/site")}),
                  0)
            << toolOutput.toStdString();
        ASSERT_EQ(runTool(QStringLiteral(BRANNOCK_SEED_OPERATOR),
                          {QStringLiteral("--private"), testsupport::testDatabaseName(), QStringLiteral("System Administrator")},
                          "sysadmin\nFirst-pw-2024\n"),
                  0)
            << toolOutput.toStdString();
        data::Query q(db(), QStringLiteral("SELECT NOW() AS n"));
        q.open();
        now = q.field("n").asDateTime();
        data::Query changed(db(), QStringLiteral("UPDATE users SET PassW = :hash, Expire = :expire WHERE Code = 'sysadmin'"));
        changed.bind("hash", testsupport::passwordHash(kSysadminPassword)).bind("expire", now.addMonths(3));
        ASSERT_EQ(changed.execSql(), 1);
        settings = platform::EditionSettings::parse(serverSettings(QStringLiteral("AdminOperators=sysadmin\n")));
        desktop.setDisplaySize(display());
        for (const char* picture : {"tarvik.BMP", "test15.BMP", "logo1.bmp", "card1.BMP", "card2.BMP"})
            writePicture(QLatin1String(kFolder) + u'/' + QLatin1String(picture), QColor(0, 70, 140));
        startOnTestDatabase(QLatin1String(kFolder), now, QStringLiteral("0A-1B-2C-3D-4E-5F"), QStringLiteral("N"));
        showWindow();
    }

    QString toolOutput;
    QDateTime now;
};

TEST_F(SiteFromTheTemplate, the_first_operator_takes_on_a_member_and_prints_his_first_receipt)
{
    // The slip's header and footer lines as docs/site.md's example fills them in.
    const QStringList recIni = {"Korvash", "Funeral Services", "12 Main Road, Dravell", "Tel 011 555 0100",
                                "Thank you for your payment", "Keep this slip", "", ""};
    writeFile(QLatin1String(kFolder) + QStringLiteral("/Rec.Ini"), recIni);
    logIn("sysadmin", kSysadminPassword);

    // Members > "New": the lists are the template's.
    menu("Add1");
    ASSERT_TRUE(form().get<ui::Panel>(QStringLiteral("PanNewMem")).visible());
    type("NInit", QStringLiteral("Zanele"));
    type("NSur", QStringLiteral("O'Brien-Ndlovu"));
    type("NId", QStringLiteral("8001015009087"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    settle();
    pick("NComp", QStringLiteral("Individual"));
    pick("NPol", QStringLiteral("Basic Plan"));
    pick("NBetmet", QStringLiteral("Cash"));
    pick("NewBranch", QStringLiteral("Riverside"));
    click("AddMem"); // "Save"
    data::Query policy(db(), QStringLiteral("SELECT lidno, premie, coveramount, branch FROM lededata "
                                            "WHERE sur = 'O''Brien-Ndlovu'"));
    policy.open();
    ASSERT_FALSE(policy.eof()) << "the new member is stored";
    const QString number = policy.field("lidno").asString();
    EXPECT_EQ(policy.field("premie").asString(), "90") << "the template's premium of the plan's main member";
    EXPECT_EQ(policy.field("coveramount").asString(), "10000");
    EXPECT_EQ(policy.field("branch").asString(), "Riverside");
    if (form().get<ui::Panel>(QStringLiteral("PanAskDepen")).visible())
        click("NoDepen"); // no dependants
    EXPECT_EQ(text("EditFind"), number);

    // The first premium at the counter of head office.
    auto* tabs = widget<QTabWidget>("Pages");
    ASSERT_NE(tabs, nullptr);
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == QLatin1String("Receipts"))
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
    settle();
    click("NewRec");
    ASSERT_TRUE(form().get<ui::Panel>(QStringLiteral("PanNewRec")).visible()) << "the receipt panel";
    type("Payment", QStringLiteral("90"));
    const std::vector<int> jobsBefore = testsupport::jobNumbers(QStringLiteral("Receipt"));
    click("SaveRec");
    data::Query receipt(db(), QStringLiteral("SELECT KWITNO, BEDRAG FROM lidkwit WHERE LIDNO = :n"));
    receipt.bind("n", number).open();
    ASSERT_FALSE(receipt.eof()) << "the receipt is stored";
    EXPECT_EQ(receipt.field("KWITNO").asString(), "1") << "the head office's first receipt number";
    EXPECT_EQ(receipt.field("BEDRAG").asString(), "90");
    const CounterPrint printed = counterPrint(jobsBefore, QStringLiteral("1"), number);
    ASSERT_FALSE(printed.slip.isEmpty()) << "the slip on \"Receipt\"";
    EXPECT_TRUE(printed.drawerKicked) << "the cash drawer on \"Receipt\"";
    const QString& slip = printed.slip;
    for (const QString& line : {QStringLiteral("Member Number : ") + number, QStringLiteral("Receipt Number : 1"),
                                QStringLiteral("Payment Received : R90"), QStringLiteral("Branch : Head Office")})
        EXPECT_TRUE(slip.contains(line)) << line.toStdString() << " in\n" << slip.toStdString();
    for (const QString& line : recIni.mid(0, 6))
        EXPECT_TRUE(slip.contains(line)) << "Rec.Ini's " << line.toStdString() << " in\n" << slip.toStdString();
    screenshot("site-first-receipt");
}
