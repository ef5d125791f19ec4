// The contract upload screen against the real server and the test command's
// FTP server: an upload replaces the employee's one contract and its share
// copy only once the new file is read and written whole; View opens the
// stored PDF, or fetches the share's copy through the FTP mirror.

#include "data/data.h"
#include "memberdocs/ftpmirror.h"
#include "office/contracts.h"
#include "office/contractscreen.h"
#include "app/loginpanel.h"
#include "support/atonce.h"
#include "support/mainwindowfixture.h"

#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// Serves as the data name on the login panel and as the folder under the mirror root, so the share
// copies are expected in t_office/Contracts.
const QString kContractData = QStringLiteral("t_office");
// The clock stands at 9:07:03, and View builds its file name from that time without leading zeros:
// 9, 7 and 3 give "tempFile53_973.pdf".
const QDateTime kContractNow(QDate(2024, 3, 5), QTime(9, 7, 3));

// The fixture opens the upload screen as an operator with right 105 and points the scans share and
// the FTP account at the same mirror folder. What an upload copies can therefore be read from
// disk, and a file laid there can be fetched through FTP. Tests drive the screen by its boxes and
// buttons, then compare the contracts rows, the share folder and the audit rows.
class Contracts : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        signIn(params(), QStringLiteral("Nomsa"), QStringLiteral("Korvash"));
        form.get<ui::Panel>("Login").hide();
        settings = platform::EditionSettings::parse(
            QStringLiteral("ScansShare=%1\n").arg(paths.toWindows(memberdocstest::mirrorRoot())));
        form.Login->DataName.setText(kContractData);
        form.ftp = memberdocstest::mirrorAccount();
        // The mirror folder lies outside the database and outlives a test, so copies left by an
        // earlier one are removed first.
        QDir(contractsFolder()).removeRecursively();
        desktop.fakeClock().set(kContractNow);
        // This number appears as the member in the audit rows of an upload.
        form.member.CurrentMem = QStringLiteral("00004711");
        // Upload accepts only names listed in the box, so the operators must exist before the
        // screen is opened. "a/b" is listed as well, so that it gets past that check and fails on
        // its file name.
        for (const char* name : {"Thandi", "Anele", "Bongani", "Lindiwe", "Zola", "a/b"})
            insert("users", {{"Name", name}, {"Code", name}, {"LidNo", "1"}});
        // The right has to be in place before the menu click, which otherwise shows no upload
        // screen.
        form.login.SecureString = testsupport::rightsWith({1, 105});
        form.get<ui::MenuItem>("ReadMyContract1").click();
        ASSERT_TRUE(screen.contracts.visible());
        // Lets each test start from an empty log and compare auditRows() as a whole.
        exec(QStringLiteral("DELETE FROM accesslog"));
    }

    static QString contractsFolder() { return memberdocstest::mirrorRoot() + "/" + kContractData + "/Contracts"; }
    // Folders are listed too, so a stray folder or one standing in a copy's place shows up. A
    // Contracts folder that does not exist gives an empty list.
    static QStringList shareFiles() { return QDir(contractsFolder()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name); }
    static QByteArray shareFile(const QString& name) { return memberdocstest::readAll(contractsFolder() + "/" + name); }

    /** A file under the drive root, returned as its Windows name ("c:\in\x.pdf"). */
    QString inputFile(const QString& relative, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(local(relative)).absolutePath());
        QFile f(local(relative));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return paths.toWindows(local(relative));
    }
    /** A real one-page PDF. */
    QByteArray pdf(const QString& text)
    {
        const QString file = local("c/made/" + text + ".pdf");
        QDir().mkpath(QFileInfo(file).absolutePath());
        {
            // The inner block ends the painter first and then the writer. The PDF is complete only
            // after that, so reading it any earlier could give a cut-off file.
            QPdfWriter w(file);
            w.setPageSize(QPageSize(QPageSize::A4));
            QPainter p(&w);
            p.drawText(200, 200, text);
        }
        return memberdocstest::readAll(file);
    }
    // Fills the boxes directly, without the chooser, so a test can also give names that the
    // chooser or the list would not offer.
    void upload(const QString& employee, const QString& windowsFile)
    {
        screen.ComboBox135.setText(employee);
        screen.Edit528.setText(windowsFile);
        screen.Button277.click();
    }
    // Returns all rows of the employee, so a duplicate is seen. NULL becomes "<null>" to keep it
    // apart from a contract of zero bytes.
    QList<QByteArray> storedFor(const QString& employee)
    {
        data::Query q(db(), QStringLiteral("SELECT contr FROM contracts WHERE empname = :n ORDER BY tranid"));
        q.bind("n", employee);
        q.open();
        QList<QByteArray> out;
        for (data::Query& r : q.rows())
            out << (r.field("contr").isNull() ? QByteArray("<null>") : r.field("contr").asBytes());
        return out;
    }
    // Ordered by tranid, so the list shows the sequence in which the steps were recorded.
    QStringList auditRows()
    {
        data::Query q(db(), QStringLiteral("SELECT Member, Description FROM accesslog ORDER BY tranid"));
        q.open();
        QStringList out;
        for (data::Query& r : q.rows())
            out << r.field("Member").asString() + "|" + r.field("Description").asString();
        return out;
    }
    QStringList messageTexts() const
    {
        QStringList out;
        for (const auto& m : desktop.messages())
            out << m.text;
        return out;
    }

    office::ContractScreen& screen = *form.Contracts;
};

TEST_F(Contracts, a_second_upload_leaves_one_row_with_the_new_bytes_and_one_share_file_per_type)
{
    const QString first = inputFile("c/in/first.pdf", "first contract");
    const QString second = inputFile("c/in/second.pdf", "second contract");
    const QString scan = inputFile("c/in/scan.doc", "scanned contract");

    upload("Thandi", first);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    // Each audit text of an upload ends with the employee and the Windows name of the file.
    const QString tail = "Thandi " + first;
    EXPECT_EQ(auditRows(), (QStringList{"00004711|Contracts : Fields correct " + tail,
                                        "00004711|Contracts : Not found " + tail,
                                        "00004711|Contracts : Inserted new " + tail,
                                        "00004711|Contracts : Selected new " + tail,
                                        "00004711|Contracts : Upload started " + tail,
                                        "00004711|Contracts : Upload finished " + tail}));
    // The pauses run on the fake clock at one second each, from 9:07:03 to 9:07:05.
    EXPECT_EQ(desktop.clock().now(), kContractNow.addSecs(2)) << "a pause after the insert and one at the end";
    EXPECT_EQ(screen.ComboBox135.text(), "");
    EXPECT_EQ(screen.Edit528.text(), "");
    EXPECT_EQ(form.cursor(), ui::Cursor::Default);
    EXPECT_EQ(shareFiles(), QStringList{"Thandi.pdf"});

    upload("Thandi", second);
    upload("Thandi", scan);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    // The table keeps one contract per employee whatever its type, so only the last of the three
    // uploads is left.
    EXPECT_EQ(storedFor("Thandi"), QList<QByteArray>{"scanned contract"});
    // The copy is named after the employee with the extension of the uploaded file. The second PDF
    // therefore replaced the first, while the .doc went beside it and left Thandi.pdf alone.
    EXPECT_EQ(shareFiles(), (QStringList{"Thandi.doc", "Thandi.pdf"})) << "nothing half-written is left beside them";
    EXPECT_EQ(shareFile("Thandi.pdf"), "second contract");
    EXPECT_EQ(shareFile("Thandi.doc"), "scanned contract");
    EXPECT_EQ(storedFor("Anele"), QList<QByteArray>{});
}

TEST_F(Contracts, an_upload_without_a_listed_operator_or_a_file_name_only_says_so)
{
    const QString file = inputFile("c/in/first.pdf", "first contract");
    // "Thand" is only the beginning of a listed name and must not count as Thandi. "c:\a." ends in
    // a dot with no extension behind it.
    const struct
    {
        const char* employee;
        QString file;
    } cases[] = {{"", file}, {"Thand", file}, {"Thandi", "c:\\a."}, {"Thandi", ""}};
    for (const auto& c : cases) {
        // Each case is compared with the whole log, so the row of the case before has to go.
        exec(QStringLiteral("DELETE FROM accesslog"));
        upload(c.employee, c.file);
        // The blanks around an empty value stay: without an employee there are two between
        // "completed" and the file name, and without a file the text ends in one.
        EXPECT_EQ(auditRows(),
                  QStringList{"00004711|Contracts : fields not completed " + QString(c.employee) + " " + c.file})
            << c.employee;
    }
    EXPECT_EQ(rowCount("contracts"), 0);
    EXPECT_TRUE(shareFiles().isEmpty());
    EXPECT_TRUE(desktop.errors().isEmpty());
    EXPECT_EQ(form.cursor(), ui::Cursor::Default);
}

TEST_F(Contracts, a_file_that_cannot_be_read_keeps_the_old_contract_and_its_copy)
{
    upload("Thandi", inputFile("c/in/first.pdf", "first contract"));
    // Drops the rows of the successful upload, so the empty log below speaks for the failed one
    // alone.
    exec(QStringLiteral("DELETE FROM accesslog"));

    upload("Thandi", "c:\\in\\missing.pdf");
    EXPECT_EQ(desktop.errors().size(), 1);
    EXPECT_EQ(storedFor("Thandi"), QList<QByteArray>{"first contract"});
    EXPECT_EQ(shareFiles(), QStringList{"Thandi.pdf"});
    EXPECT_EQ(shareFile("Thandi.pdf"), "first contract");
    // Not even "Fields correct" is recorded, so the file is read before the first audit row is
    // written and before the old contract is touched.
    EXPECT_TRUE(auditRows().isEmpty());
    EXPECT_EQ(form.cursor(), ui::Cursor::Default);
}

TEST_F(Contracts, an_employee_whose_name_is_no_file_name_is_refused)
{
    upload("a/b", inputFile("c/in/first.pdf", "first contract"));
    EXPECT_EQ(messageTexts(), QStringList{"Not a file name : a/b.pdf"});
    EXPECT_EQ(rowCount("contracts"), 0);
    EXPECT_TRUE(shareFiles().isEmpty());
    // Used as a path, the name would mean a file b.pdf in a folder "a"; no such folder may appear.
    EXPECT_FALSE(QFileInfo::exists(memberdocstest::mirrorRoot() + "/" + kContractData + "/Contracts/a"));

    screen.ComboBox135.setText("a/b");
    // View refuses the name as Upload does, with a second message and nothing opened.
    screen.Button329.click();
    EXPECT_EQ(messageTexts().size(), 2);
    EXPECT_TRUE(desktop.openedFiles().isEmpty());
}

TEST_F(Contracts, a_copy_that_fails_still_stores_the_row_and_leaves_what_was_on_the_share)
{
    // The old copy's place is taken by a folder: the new copy cannot be renamed over it.
    QDir().mkpath(contractsFolder() + "/Thandi.pdf/kept");
    // The folder in the copy's place is not empty, so it cannot be replaced by a file.
    upload("Thandi", inputFile("c/in/first.pdf", "first contract"));
    // The failed copy raises no error for the operator, and the row in the table is stored all the
    // same.
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_EQ(storedFor("Thandi"), QList<QByteArray>{"first contract"});
    // This one entry is the folder itself; the new copy that could not be renamed has not been
    // left beside it.
    EXPECT_EQ(shareFiles(), QStringList{"Thandi.pdf"});
    EXPECT_TRUE(QFileInfo(contractsFolder() + "/Thandi.pdf/kept").isDir());

    // No share named at all.
    settings = platform::EditionSettings::parse(QString());
    upload("Anele", inputFile("c/in/second.pdf", "second contract"));
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_EQ(storedFor("Anele"), QList<QByteArray>{"second contract"});
    // The final audit row is written even when there is no share to copy to.
    EXPECT_EQ(auditCount("Contracts : Upload finished Anele " + paths.toWindows(local("c/in/second.pdf"))), 1);
}

TEST_F(Contracts, two_desks_uploading_one_employees_contract_leave_one_row)
{
    // Several rounds give the two desks more chances to collide. The first starts without a row,
    // the later ones with a row to replace, so both situations are tried.
    for (int round = 0; round < 4; ++round) {
        const int stored = testsupport::CountAtOnce(params(), 2, [](data::Connection& own, int desk) {
            // Calls the replacing function directly, each desk on its own connection. If removing
            // the old row and inserting the new one could interleave, two rows would remain.
            office::ReplaceContract(own, QStringLiteral("Thandi"), QByteArray("desk ") + QByteArray::number(desk));
            return true;
        });
        EXPECT_EQ(stored, 2);
        const QList<QByteArray> rows = storedFor("Thandi");
        // Fatal, because the next line reads rows[0] and an empty list would have none.
        ASSERT_EQ(rows.size(), 1) << round;
        EXPECT_TRUE(rows[0] == "desk 0" || rows[0] == "desk 1") << rows[0].toStdString();
    }
}

TEST_F(Contracts, view_opens_the_stored_pdf_with_an_audit_row_else_the_ftp_copy_without_one)
{
    const QByteArray document = pdf("Contract of Thandi");
    office::ReplaceContract(db(), "Thandi", document);
    // Anele has a row but no content in it, which must send View to the FTP copy just as a missing
    // row does.
    insert("contracts", {{"empname", "Anele"}});
    QDir().mkpath(contractsFolder());
    const QByteArray mirrored = pdf("Contract of Anele");
    {
        // The block closes the file, so its content is on disk before the FTP server is asked for
        // it.
        QFile f(contractsFolder() + "/Anele.pdf");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(mirrored);
    }

    screen.ComboBox135.setText("Thandi");
    screen.Button329.click();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    ASSERT_EQ(desktop.openedFiles().size(), 1);
    const QString opened = desktop.openedFiles().back();
    EXPECT_EQ(opened, paths.toLocal("c:\\reports\\tempFile53_973.pdf"));
    EXPECT_EQ(memberdocstest::readAll(opened), document);
    // pdfinfo judges the file from outside: it must be readable as a PDF and have exactly one
    // page.
    QProcess p;
    p.start("pdfinfo", {opened});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+1\\n")));
    // The row names the operator who looked, Nomsa, not the employee whose contract it is, and its
    // member is empty, unlike the rows of an upload.
    EXPECT_EQ(auditRows(), QStringList{"|Contract found in database. Nomsa"});

    // One second later the name ends in 974, so the second document does not overwrite the first.
    desktop.fakeClock().advance(1000);
    screen.ComboBox135.setText("Anele");
    screen.Button329.click();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    ASSERT_EQ(desktop.openedFiles().size(), 2);
    EXPECT_EQ(desktop.openedFiles().back(), paths.toLocal("c:\\reports\\tempFile53_974.pdf"));
    EXPECT_EQ(memberdocstest::readAll(desktop.openedFiles().back()), mirrored);
    EXPECT_EQ(auditRows().size(), 1) << "the FTP copy writes no audit row";

    // Nowhere at all: the FTP client's error names the file, never the account.
    desktop.fakeClock().advance(1000);
    screen.ComboBox135.setText("Bongani");
    screen.Button329.click();
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors()[0].contains("Bongani.pdf")) << desktop.errors()[0].toStdString();
    EXPECT_FALSE(desktop.errors()[0].contains(form.ftp.password)) << desktop.errors()[0].toStdString();
    // After the failed fetch the count stays at 2, so no empty or partial file was opened.
    EXPECT_EQ(desktop.openedFiles().size(), 2);

    // An empty "Username" does nothing.
    screen.ComboBox135.setText("");
    screen.Button329.click();
    EXPECT_EQ(desktop.openedFiles().size(), 2);
    EXPECT_EQ(desktop.errors().size(), 1);
}

TEST_F(Contracts, the_chooser_fills_the_file_box_and_a_cancel_leaves_it)
{
    // The chooser's answer is set before the button is clicked. It is a local path, and the box
    // must show its Windows name.
    desktop.chooseFile(local("c/in/first.pdf"));
    screen.Button274.click();
    EXPECT_EQ(screen.Edit528.text(), paths.toWindows(local("c/in/first.pdf")));
    desktop.chooseFile(std::nullopt);
    screen.Button274.click();
    EXPECT_EQ(screen.Edit528.text(), paths.toWindows(local("c/in/first.pdf"))) << "a cancelled chooser leaves the box";
}

TEST_F(Contracts, without_right_105_an_upload_does_nothing)
{
    // The screen is already open from SetUp with the right granted, so taking it away now shows
    // that the upload button checks the right itself.
    form.login.SecureString = testsupport::rightsWith({1});
    upload("Thandi", inputFile("c/in/first.pdf", "first contract"));
    EXPECT_EQ(rowCount("contracts"), 0);
    // The refusal leaves no audit row, unlike an upload with incomplete fields.
    EXPECT_TRUE(auditRows().isEmpty());
}

} // namespace
