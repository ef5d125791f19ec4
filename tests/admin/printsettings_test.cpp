// The Settings menu's printing switch and saved receipt spacing as the
// counter receipt meets them: the slip read back from the print server.
#include "receipts/receiptfixture.h"

#include "admin/settingsscreen.h"

namespace {

using PrintSettingsTest = receipttest::ReceiptScreenFixture;

TEST_F(PrintSettingsTest, WithPrintReceiptsSwitchedOffTheReceiptIsStoredAndNothingPrinted)
{
    today(QDate(2024, 3, 15));
    // The click turns the switch over, so it ends at "N" only if it began switched on; the next
    // line makes sure of that before a receipt is taken.
    form.get<ui::MenuItem>("Print1").click();
    ASSERT_EQ(form.login.PrinterOn, "N");
    policy("00006101", QDate(2024, 3, 31));
    open("00006101");
    receive("100");
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    // The stored row proves that the receipt went through, so the 0 below means a slip held back
    // and not a receipt that failed.
    EXPECT_EQ(rowCount("lidkwit"), 1);
    EXPECT_EQ(testsupport::jobNumberByTitle("Receipt", "Receipt " + number()), 0);
}

TEST_F(PrintSettingsTest, ASlipPrintedAfterSavingTheSpacingReadsBackInOrder)
{
    // The file has to exist before the save, which rewrites its third and fourth lines; without it
    // the save would report an error and the check for errors below would fail.
    writeFile(testsupport::kProgramFolder + "/DataSet.Ini", {"qdm", "10.0.0.5", "30", "90"});
    admin::SettingsScreen& settings = *form.Settings;
    form.get<ui::MenuItem>("Printer1").click();
    settings.RecSpace.type("45");
    settings.Repspace.type("120");
    settings.SavePrintSetup.click();
    ASSERT_EQ(form.login.PrintSpaceRec, 45);

    today(QDate(2024, 3, 15));
    policy("00006102", QDate(2024, 3, 31));
    open("00006102");
    receive("100");
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    const int slip = testsupport::jobNumberByTitle("Receipt", "Receipt " + number());
    ASSERT_GT(slip, 0);
    QStringList printed = testsupport::pdfLines(testsupport::jobBytes("Receipt", slip));
    // Runs of blanks become one, so a line can be compared whole whatever padding the slip uses.
    for (QString& l : printed)
        l = l.simplified();
    // Each line must stand below the one before. A missing line gives -1 and fails even in first
    // place, as -1 is not greater than -1, and the maximum below keeps the last good position for
    // the lines that follow.
    qsizetype last = -1;
    for (const QString& line : {QStringLiteral("Branch : Korvash"), QStringLiteral("Member Number : 00006102"),
                                "Receipt Number : " + number(), QStringLiteral("Payment Received : R100"),
                                QStringLiteral("Policy paid until : 2024/4/30")}) {
        const qsizetype at = printed.indexOf(line);
        EXPECT_GT(at, last) << line.toStdString() << "\n" << printed.join("\n").toStdString();
        last = std::max(last, at);
    }
}

} // namespace
