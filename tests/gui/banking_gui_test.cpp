// The Banking panel with a banking prepared, on the demonstration data,
// shown by the Qt renderer and grabbed to a PNG beside the test program.
#include "gui/mainwindowhost.h"
#include "gui/renderer.h"
#include "receipts/bankingimages.h"
#include "receipts/bankingreview.h"
#include "receipts/bankingscreen.h"
#include "receipts/cutoffcalendar.h"
#include "receipts/receiptscreens.h"
#include "support/mainwindowfixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

// Prepares receipts, an earlier banking and a signed-in operator at one branch, then takes the
// banking panel, its review, its files and the cut-off calendar through the main window and saves
// a picture of each. SetUp loads the seed scripts first and adds its own rows on top; the tests
// open their screen from the menu and click on from there. Captions are asserted before each
// picture, so a picture is only saved once the expected data is on the screen. The fixed clock
// decides the dates the screens work with.
class BankingGui : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        data::ConnectionParams p = params();
        p.multiStatements = true;
        data::Connection loader(p);
        for (const char* file : {"01-shared.sql", "03-members.sql"}) {
            QFile f(QStringLiteral(BRANNOCK_SCHEMA_DIR "/seed/") + QLatin1String(file));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file;
            loader.execScript(QString::fromUtf8(f.readAll()));
        }
        const QDateTime now(QDate(2026, 6, 15), QTime(14, 0));
        desktop.fakeClock().set(now);
        // An UPDATE changes nothing if the branch row is missing, so the seed scripts must have
        // run before it. The number 100000 is also that of the first receipt below.
        exec("UPDATE branch SET banklid = '100000', bankleft = '42' WHERE branchname = 'Korvash'");
        insert("users", {{"Code", "ann"}, {"Name", "ann"}, {"Branch", "Korvash"}});
        // The three receipts come to 150 + 300 + 80 = 530. With the 1250.50 and the 20 of the next
        // two rows, that makes the 1800.50 the first test expects.
        for (const auto& [nr, amount] : {std::pair{"100000", "150"}, {"100001", "300"}, {"100002", "80"}})
            insert("lidkwit", {{"KWITNO", nr}, {"BEDRAG", amount}, {"Operator", "ann"}, {"DATUM", now}});
        insert("funrec", {{"branch", "Korvash"}, {"datemod", now}, {"recnr", "2231"}, {"amount", "1250.50"}});
        insert("cardreceipt", {{"branch", "Korvash"}, {"date", now}, {"receiptnr", "C881"}, {"amount", "20"}});
        insert("banki", {{"user", "ann"}, {"branch", "Korvash"}, {"datedone", now.addDays(-1)},
                         {"banktot", "3120.00"}, {"bankleft", "42"}});
        signIn(params(), QStringLiteral("ann"), QStringLiteral("Korvash"));
        form.get<ui::Panel>("Login").hide();
    }
};

TEST_F(BankingGui, a_prepared_banking_grabs_to_a_png)
{
    gui::MainWindowHost host(form);
    host.show();
    receipts::BankingScreen& b = *form.Bankings;
    form.get<ui::MenuItem>("Banking1").click();
    b.Button626.click();
    // This is the number of the last receipt inserted, so the whole run from 100000 to 100002 goes
    // into the banking.
    b.Edit778.type(QStringLiteral("100002"));
    b.Button629.click();
    b.ComboBox311.choose(QStringLiteral("First National Bank"));
    ASSERT_EQ(b.Label2726.caption(), "1800.50");
    host.renderer().flush();
    QCoreApplication::processEvents();

    // The caption was checked on the form's own control; this looks up the Qt label to show that
    // the same total reached the window and is visible.
    auto* total = qobject_cast<QLabel*>(host.widgetOf(QStringLiteral("Label2726")));
    ASSERT_NE(total, nullptr);
    EXPECT_TRUE(total->isVisible());
    EXPECT_EQ(total->text(), "1800.50");

    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/banking.png");
    EXPECT_TRUE(host.grab().save(file)) << file.toStdString();
}

TEST_F(BankingGui, a_banking_under_review_with_its_files_grabs_to_a_png)
{
    // The file holds only the four characters that open a PDF, not a whole document. Its datedone,
    // 09:12, is the time expected in the caption of the files panel.
    insert("bankimag", {{"user", "ann"}, {"datedone", QDateTime(QDate(2026, 6, 15), QTime(9, 12))},
                        {"banktran", 1}, {"imag1", QByteArray("%PDF")}});
    // The status, donewho and donedate set here make up the confirmation line checked below:
    // annette at 10:02 on 15 June. The notes separate their lines with a bare carriage return.
    update("banki", 1, {{"status", "Done"}, {"donewho", "annette"},
                        {"donedate", QDateTime(QDate(2026, 6, 15), QTime(10, 2))},
                        {"notes", "\rSlip checked against the statement\rannette 15/06/2026 10:01:00"}});
    gui::MainWindowHost host(form);
    host.show();
    receipts::BankingScreen& b = *form.Bankings;
    form.get<ui::MenuItem>("Banking1").click();
    b.RadioButton21.click();
    // Choosing the first data row opens its review, so the radio button that sets up this list has
    // to be clicked first.
    b.StringGrid16.selectCell(1, 1);
    ASSERT_EQ(b.Review->Label2735.caption(), "Confirmed by : annette  15/06/2026 10:02:00");
    host.renderer().flush();
    QCoreApplication::processEvents();
    const QString dir = QCoreApplication::applicationDirPath();
    EXPECT_TRUE(host.grab().save(dir + QStringLiteral("/banking-review.png")));

    b.Button631.click();
    ASSERT_EQ(b.Images->Label2740.caption(), "ann 15/06/2026 09:12:00");
    host.renderer().flush();
    QCoreApplication::processEvents();
    EXPECT_TRUE(host.grab().save(dir + QStringLiteral("/banking-images.png")));
}

TEST_F(BankingGui, the_cut_off_calendar_grabs_to_a_png)
{
    gui::MainWindowHost host(form);
    host.show();
    form.get<ui::MenuItem>("Stopdebitorderdates1").click();
    receipts::CutoffCalendar& c = form.receiptScreens->CutoffDates;
    // The calendar opens on the first day of the fake clock's month, June 2026. The month is
    // written without a leading zero, the day with one.
    ASSERT_EQ(c.Label2815.caption(), "2026/6/01");
    host.renderer().flush();
    QCoreApplication::processEvents();
    EXPECT_TRUE(host.grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/cutoff-calendar.png")));
}

} // namespace
