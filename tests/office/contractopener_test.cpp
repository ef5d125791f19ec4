// Tasks > "Read My Contract" against the real server: the own contract
// written to a new temporary file and opened only when it is big enough to
// be a document, the audit row saying which; with right 105 the upload
// screen and its list of operators.

#include "office/contractscreen.h"
#include "shell/pleasewait.h"
#include "support/mainwindowfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// The fixture signs in Nomsa without right 105 and sends the temporary files to a folder of its
// own, so tempFiles() shows just what one test has written. Tests put rows into contracts and
// users, call open(), and then compare three traces of it: the files written, the files opened on
// the desktop and the audit rows.
class ContractOpener : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(temp.isValid());
        signIn(params(), QStringLiteral("Nomsa"), QStringLiteral("Korvash"));
        // Tests that need the upload screen grant right 105 themselves before calling open().
        form.login.SecureString = testsupport::rightsWithout({105});
        form.get<ui::Panel>("Login").hide();
        screen.setTemporaryFolder(temp.path());
    }

    // The content is mere filler and no real PDF; what decides about opening is the size.
    static QByteArray contractOf(int size) { return QByteArray(size, 'c'); }
    void contractFor(const char* name, const QByteArray& bytes) { insert("contracts", {{"empname", name}, {"contr", bytes}}); }
    // The rights go into LidNo. The tests below list operators with "1" and "11010" but not the
    // one with "0111".
    void operatorNamed(const char* name, const char* rights = "1")
    {
        insert("users", {{"Name", name}, {"Code", name}, {"LidNo", rights}});
    }
    void open() { form.get<ui::MenuItem>("ReadMyContract1").click(); }
    QStringList tempFiles() const { return QDir(temp.path()).entryList(QDir::Files, QDir::Name); }
    // Starts at row 1, below the headings, so the result can be compared directly with a list of
    // names or marks.
    QStringList column(int col) const
    {
        QStringList cells;
        for (int r = 1; r < screen.StringGrid1.rowCount(); ++r)
            cells << screen.StringGrid1.cell(col, r);
        return cells;
    }

    // The folder and what is in it are removed when the fixture is destroyed.
    QTemporaryDir temp;
    office::ContractScreen& screen = *form.Contracts;
    ui::Panel& wait = form.PleaseWait->PleaseWait;
};

TEST_F(ContractOpener, a_contract_opens_from_101_blocks_of_128_bytes_and_each_opening_says_which)
{
    // The limit is 101 * 128 = 12928 bytes. One byte less gives only 100 whole blocks (12800) and
    // 127 bytes over, and is not opened. Size 0 is a row with empty content, which is not the same
    // as having no row.
    const struct
    {
        int size;
        bool opens;
    } cases[] = {{12927, false}, {12928, true}, {0, false}, {128, false}, {40000, true}};
    // Running totals, because neither the audit rows nor the list of opened files is cleared
    // between cases. After all five they stand at 2 found, 3 missing and 2 opened.
    int found = 0, missing = 0, opened = 0;
    for (const auto& c : cases) {
        // Leaves one contract per case, so an earlier, bigger one cannot be the one that opens.
        exec(QStringLiteral("DELETE FROM contracts"));
        const QByteArray bytes = contractOf(c.size);
        contractFor("Nomsa", bytes);
        const QStringList before = tempFiles();
        open();
        ASSERT_EQ(desktop.errors(), QStringList()) << c.size;
        (c.opens ? found : missing) += 1;
        opened += c.opens ? 1 : 0;
        EXPECT_EQ(auditCount("Contract found on server. Nomsa"), found) << c.size;
        EXPECT_EQ(auditCount("Contract not found on server. Nomsa"), missing) << c.size;
        ASSERT_EQ(desktop.openedFiles().size(), opened) << c.size;
        EXPECT_FALSE(wait.visible());

        // A new file of its own each time, kept, holding the stored bytes.
        const QStringList after = tempFiles();
        // The file is written for the small contracts too; only the opening depends on the size.
        ASSERT_EQ(after.size(), before.size() + 1) << c.size;
        QString made;
        for (const QString& f : after)
            if (!before.contains(f))
                made = f;
        EXPECT_TRUE(made.startsWith("tmp") && made.endsWith(".tmp.pdf")) << made.toStdString();
        QFile file(QDir(temp.path()).filePath(made));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), bytes);
        // Masks out the owner's bits and demands that no group or other bit is left.
        EXPECT_EQ(file.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                  QFile::Permissions()) << "a contract is readable by its owner alone";
        if (c.opens) {
            // Canonical paths are compared because the temporary folder may be reached through a
            // symbolic link.
            EXPECT_EQ(QFileInfo(desktop.openedFiles().back()).canonicalFilePath(), QFileInfo(file).canonicalFilePath());
        }
    }
    EXPECT_FALSE(screen.contracts.visible()) << "without right 105 no upload screen";
}

TEST_F(ContractOpener, without_a_row_nothing_opens_and_nothing_is_recorded)
{
    // Both rows are big enough to open but belong to others. "nomsa smith" starts with the
    // operator's name, so a comparison by beginning would wrongly find it.
    contractFor("Thandi", contractOf(20000));
    contractFor("nomsa smith", contractOf(20000));
    // Hidden beforehand, so a notice seen during a repaint can only come from open().
    wait.hide();
    bool waitShown = false;
    // The notice is gone again when open() returns, so it can only be caught from inside a
    // repaint.
    desktop.duringRepaint([&] {
        if (wait.visible())
            waitShown = true;
    });
    open();
    EXPECT_TRUE(waitShown) << "the wait notice shows while the contract is looked for";
    EXPECT_FALSE(wait.visible());
    EXPECT_TRUE(desktop.openedFiles().isEmpty());
    EXPECT_TRUE(tempFiles().isEmpty());
    // A contract that is too small gets a "not found" row; a missing contract gets no row at all.
    EXPECT_EQ(rowCount("accesslog"), 0);
}

TEST_F(ContractOpener, the_operators_name_is_only_compared)
{
    // The name is itself a piece of SQL. Put into the statement as text, its condition would be
    // true for each row; passed as a value, it finds just this contract.
    contractFor("x' OR '1'='1", contractOf(20000));
    contractFor("Nomsa", contractOf(100));
    form.login.UserName = QStringLiteral("x' OR '1'='1");
    open();
    EXPECT_EQ(desktop.openedFiles().size(), 1);
    // Nobody has a contract under this name. If the quote ended the string in the statement, the
    // 20000 byte contract would match and a second file would open.
    form.login.UserName = QStringLiteral("Nobody' OR '1'='1");
    open();
    EXPECT_EQ(desktop.openedFiles().size(), 1);
    EXPECT_EQ(auditCount("Contract found on server. x' OR '1'='1"), 1);
    // The single row is from the first opening, so the second one found nothing.
    EXPECT_EQ(rowCount("accesslog"), 1);
}

TEST_F(ContractOpener, with_right_105_the_upload_screen_lists_the_operators_once_and_the_own_contract_still_opens)
{
    // Inserted out of order, so the sorted names below come from the listing and not from the
    // table.
    for (const char* name : {"Zola", "Anele", "Nomsa", "Bongani", "Lindiwe"})
        operatorNamed(name, "11010");
    operatorNamed("Retired", "0111");
    contractFor("Anele", contractOf(15000));
    contractFor("Nomsa", contractOf(15000));
    form.login.SecureString = testsupport::rightsWith({1, 105});
    // Text left over in both boxes shows that opening the screen clears them.
    screen.ComboBox135.setText("Typed before");
    screen.Edit528.setText("c:\\old\\file.pdf");

    open();
    EXPECT_EQ(form.topPanel(), &screen.contracts);
    EXPECT_EQ(screen.ComboBox135.text(), "");
    EXPECT_EQ(screen.Edit528.text(), "");
    EXPECT_EQ(screen.StringGrid1.rowCells(0), (QStringList{"Name", "Contract"}));
    EXPECT_EQ(column(0), (QStringList{"Anele", "Bongani", "Lindiwe", "Nomsa", "Zola"}));
    EXPECT_EQ(column(1), (QStringList{"Y", "N", "N", "Y", "N"}));
    EXPECT_EQ(screen.ComboBox135.items(), column(0));
    EXPECT_EQ(desktop.openedFiles().size(), 1) << "the own contract opens over the upload screen";

    // Five names in the box: a second opening lists nothing anew.
    operatorNamed("Ayanda", "1");
    contractFor("Zola", contractOf(15000));
    open();
    // Ayanda is not added, and Zola stays at "N" below although she has a contract by now.
    EXPECT_EQ(column(0), (QStringList{"Anele", "Bongani", "Lindiwe", "Nomsa", "Zola"}));
    EXPECT_EQ(column(1), (QStringList{"Y", "N", "N", "Y", "N"}));
    EXPECT_EQ(screen.ComboBox135.count(), 5);
    // Only the listing is skipped; the own contract is looked up and opened each time.
    EXPECT_EQ(desktop.openedFiles().size(), 2);
    EXPECT_EQ(auditCount("Contract found on server. Nomsa"), 2);
}

TEST_F(ContractOpener, fewer_than_five_operators_are_listed_anew_at_each_opening_without_repeats)
{
    // Two names are below the limit of five, so the next opening has to read the operators again.
    operatorNamed("Anele", "1");
    operatorNamed("Nomsa", "1");
    form.login.SecureString = testsupport::rightsWith({1, 105});
    open();
    EXPECT_EQ(screen.ComboBox135.items(), (QStringList{"Anele", "Nomsa"}));
    EXPECT_EQ(column(1), (QStringList{"N", "N"}));

    contractFor("Nomsa", contractOf(15000));
    open();
    // If the box were not emptied before it is filled again, both names would appear twice.
    EXPECT_EQ(screen.ComboBox135.items(), (QStringList{"Anele", "Nomsa"}));
    // Nomsa's mark changes from "N" to "Y", which shows that the grid was read anew as well.
    EXPECT_EQ(column(1), (QStringList{"N", "Y"}));
}

TEST_F(ContractOpener, a_file_that_cannot_be_written_ends_with_the_standard_error_and_takes_the_notice_down)
{
    contractFor("Nomsa", contractOf(20000));
    // The folder is never created, so the temporary file cannot be made there.
    screen.setTemporaryFolder(QDir(temp.path()).filePath("missing"));
    open();
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_FALSE(wait.visible()) << "the wait notice goes with the work that failed";
    EXPECT_TRUE(desktop.openedFiles().isEmpty());
    // The failure comes before the audit row, so no "found" is recorded for a contract that never
    // opened.
    EXPECT_EQ(rowCount("accesslog"), 0);
}

} // namespace
