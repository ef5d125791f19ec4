// The files of a tombstone order against the real server: the list of an
// order without files and with three, the stored types, the upload's stops,
// an unreadable file, the working file written and opened only for a PDF,
// a stored type that would lead out of the reports folder, and eight
// workstations uploading for one order at once.

#include "support/atonce.h"
#include "support/mainwindowfixture.h"
#include "tombstones/stoneimages.h"
#include "tombstones/tombstonescreen.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// The set-up stores this name in the order, and the tests append it to the audit texts they count,
// so one constant keeps both in step.
const QString Deceased = QStringLiteral("Thandi Mokoena");

/** An order of Thandi Mokoena opened on the pages by Ann Smith at head office, on 5 January 2024 at 09:03:07. */
class TombstoneFiles : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        // The base set-up runs first because the sign-in and the inserted order below both need
        // the test database.
        DbTest::SetUp();
        // A fatal assertion inside the base set-up leaves only that function, so the failure has
        // to be asked for here before going on without a database.
        if (HasFatalFailure())
            return;
        signIn(params(), QStringLiteral("Ann Smith"), QStringLiteral("Head Office"));
        // The working file is named from this clock. Single-digit parts are chosen on purpose, so
        // that the expected name shows they are not padded.
        desktop.fakeClock().set(QDateTime(QDate(2024, 1, 5), QTime(9, 3, 7)));
        // The audit rows of an upload carry this number as their Member; the row for opening the
        // list carries none.
        form.member.CurrentMem = QStringLiteral("20000002");
        s.TombStClick();
        order = insert("tombstone", {{"Deceased", Deceased}, {"Branch", "Korvash"}, {"StoneNr", "ST003"}});
        // The order was inserted after the screen was opened, so its key is put into the first
        // grid row by hand and the selection handler is called directly. Cells are addressed
        // column first, then row.
        s.StoneGrid.setCell(0, 1, QString::number(order));
        s.StoneGridSelectCell(0, 1);
        // These assertions are fatal so that no test body runs against a page that did not open
        // the order.
        ASSERT_TRUE(s.pageOne.StoneDet.visible());
        ASSERT_EQ(s.pageOne.StoneDec.text(), Deceased);
    }

    /** A file to upload under c:\scans, with these bytes; returns its Windows path. */
    QString scan(const QString& name, const QByteArray& bytes)
    {
        // The bytes go to the local folder that stands in for c:\scans, while the caller gets the
        // Windows path to type into the box.
        QDir().mkpath(local(QStringLiteral("c/scans")));
        QFile f(local(QStringLiteral("c/scans/") + name));
        // The file is closed when f goes out of scope at the return, so the bytes are on disk
        // before an upload reads them.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return QStringLiteral("c:\\scans\\") + name;
    }

    /** "UpLoad", the two boxes, "Upload". */
    void upload(const QString& description, const QString& file)
    {
        // This click empties both boxes, so the texts have to be set after it. Each call also adds
        // one "new image clicked" audit row, even when the upload is then stopped.
        i.Button227.click();
        i.Edit443.setText(description);
        i.Edit444.setText(file);
        i.Button228.click();
    }

    /** The grid's rows below the heading. */
    std::vector<QStringList> listed() const
    {
        std::vector<QStringList> rows;
        // Row 0 is the heading. A list without files still yields one row of three empty texts,
        // not an empty vector.
        for (int row = 1; row < i.sg33.rowCount(); ++row)
            rows.push_back(i.sg33.rowCells(row));
        return rows;
    }

    QStringList reportFiles() const
    {
        return QDir(local(QStringLiteral("c/reports"))).entryList(QDir::Files);
    }

    QByteArray fileBytes(const QString& relative) const
    {
        QFile f(local(relative));
        // The marker tells a file that was never written from one written with no bytes.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no file>");
    }

    /** The grid row that lists this file id. */
    int rowOf(qint64 id) const
    {
        // The key is in column 0, and looking it up keeps the tests independent of the order in
        // which the rows are listed.
        for (int row = 1; row < i.sg33.rowCount(); ++row)
            if (i.sg33.cell(0, row) == QString::number(id))
                return row;
        ADD_FAILURE() << "not listed: " << id;
        // The test has already failed by now; row 1 only gives the caller something valid to
        // select.
        return 1;
    }

    qint64 order = 0;
    tombstones::TombstoneScreen& s = *form.Tombstones;
    // i is bound through s, so it must stay declared after it.
    tombstones::StoneImagesPanel& i = *s.Images;
};

TEST_F(TombstoneFiles, an_order_without_files_lists_the_heading_and_one_empty_row)
{
    // A file of the next order number: it would show up in the list if the query did not filter by
    // the order.
    insert("stoneimage", {{"stoneref", order + 1}, {"user", "Other"}, {"description", "Another order's file"}});
    s.pageOne.Button225.click();
    EXPECT_TRUE(s.Panel103.visible());
    EXPECT_FALSE(i.Panel104.visible());
    EXPECT_EQ(i.sg33.colCount(), 3);
    EXPECT_EQ(i.sg33.rowCells(0), (QStringList{"ID", "User", "Date"}));
    EXPECT_EQ(listed(), (std::vector<QStringList>{{"", "", ""}}));
    data::Query audit(db(), QStringLiteral("SELECT Member FROM accesslog WHERE Description = 'Tombstone images open.'"));
    audit.open();
    ASSERT_EQ(audit.recordCount(), 1);
    // The current member is set in the fixture, yet this audit row is written with an empty
    // Member.
    EXPECT_EQ(audit.field(0).asString(), "");

    // The empty row names no file: nothing is written or opened.
    i.sg33.selectCell(0, 1);
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(reportFiles().isEmpty());
    EXPECT_TRUE(desktop.openedFiles().isEmpty());
}

// The type is cut from the end of the file name with its case kept: "stone.jpeg" gives "peg" and
// "order.PDF" gives "PDF".
TEST_F(TombstoneFiles, three_uploads_are_listed_in_key_order_with_the_last_three_characters_as_their_type)
{
    s.pageOne.Button225.click();
    upload(QStringLiteral("Stone photograph"), scan(QStringLiteral("stone.jpeg"), "jpeg bytes"));
    EXPECT_FALSE(i.Panel104.visible());
    EXPECT_EQ(listed(), (std::vector<QStringList>{{"", "", ""}})) << "the list is not refilled by an upload";
    upload(QStringLiteral("Signed order form"), scan(QStringLiteral("order.PDF"), "%PDF-1.4 form"));
    upload(QStringLiteral("Grave site"), scan(QStringLiteral("grave.jpg"), "jpg bytes"));
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join(QLatin1Char('\n')).toStdString();

    data::Query rows(db(), QStringLiteral("SELECT tranid, `user`, description, imagetype, stoneref, image1, datemod "
                                          "FROM stoneimage ORDER BY tranid"));
    // Sorting by key puts the rows in the order of the uploads, so they can be walked in step with
    // the expected table.
    rows.open();
    ASSERT_EQ(rows.recordCount(), 3);
    const struct
    {
        const char* description;
        const char* type;
        QByteArray bytes;
    } expected[] = {{"Stone photograph", "peg", "jpeg bytes"},
                    {"Signed order form", "PDF", "%PDF-1.4 form"},
                    {"Grave site", "jpg", "jpg bytes"}};
    // Key and date are only known once the rows are stored, so the expected grid rows are built
    // from the database while it is checked.
    std::vector<QStringList> wanted;
    for (const auto& e : expected) {
        EXPECT_EQ(rows.field("description").asString(), e.description);
        EXPECT_EQ(rows.field("imagetype").asString(), e.type);
        EXPECT_EQ(rows.field("user").asString(), "Ann Smith");
        EXPECT_EQ(rows.field("stoneref").asInt64(), order);
        EXPECT_EQ(rows.field("image1").asBytes(), e.bytes);
        wanted.push_back({rows.field("tranid").asString(), "Ann Smith", rows.field("datemod").asString()});
        rows.next();
    }
    EXPECT_EQ(auditCount(QStringLiteral("Tombstone new image clicked: ") + Deceased), 3);
    EXPECT_EQ(auditCount(QStringLiteral("Tombstone image uploaded : ") + Deceased), 3);
    // The pattern matches the "new image clicked" and the "image uploaded" rows but not "images
    // open.", so one distinct value means that all six rows name the same member.
    data::Query member(db(), QStringLiteral("SELECT DISTINCT Member FROM accesslog WHERE Description LIKE 'Tombstone %image%: Thandi Mokoena'"));
    member.open();
    EXPECT_EQ(member.recordCount(), 1);
    EXPECT_EQ(member.field(0).asString(), "20000002");

    // Opening the list again is what refills it; the uploads left it as it was.
    s.pageOne.Button225.click();
    EXPECT_EQ(listed(), wanted);
    // Without this an empty date in both the table and the grid would pass as equal.
    EXPECT_FALSE(wanted[0][2].isEmpty());
}

TEST_F(TombstoneFiles, texts_of_five_characters_or_an_unreadable_file_store_nothing)
{
    s.pageOne.Button225.click();
    const QString file = scan(QStringLiteral("stone.jpg"), "bytes");
    const struct
    {
        // "Stone" and "c:\ab" are both exactly five characters long, the longest length tried here
        // that is still refused. In each case the other text is long enough, so only one box
        // causes the stop.
        const char* description;
        QString file;
    } stops[] = {{"Stone", file}, {"Stone photograph", QStringLiteral("c:\\ab")}, {"", file}};
    for (const auto& stop : stops) {
        upload(QString::fromUtf8(stop.description), stop.file);
        EXPECT_TRUE(i.Panel104.visible()) << stop.description;
        // The stop is silent: the panel stays open and no message of any kind appears.
        EXPECT_TRUE(desktop.messages().empty()) << stop.description;
    }
    EXPECT_EQ(rowCount(QStringLiteral("stoneimage")), 0);
    EXPECT_EQ(auditCount(QStringLiteral("Tombstone image uploaded : ") + Deceased), 0);

    // Both texts are long enough here, so the upload gets as far as reading the file. That failure
    // does give an error, which names the file, and the panel stays open for a correction.
    upload(QStringLiteral("Stone photograph"), QStringLiteral("c:\\scans\\missing.jpg"));
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors()[0].contains(QStringLiteral("missing.jpg"))) << desktop.errors()[0].toStdString();
    EXPECT_EQ(rowCount(QStringLiteral("stoneimage")), 0);
    EXPECT_TRUE(i.Panel104.visible());
    EXPECT_EQ(auditCount(QStringLiteral("Tombstone image uploaded : ") + Deceased), 0);
}

TEST_F(TombstoneFiles, a_pdf_is_written_to_the_reports_folder_and_opened_another_file_only_written)
{
    const qint64 pdf = insert("stoneimage", {{"stoneref", order}, {"imagetype", "PDF"}, {"image1", QByteArray("%PDF-1.4 a")}});
    const qint64 jpg = insert("stoneimage", {{"stoneref", order}, {"imagetype", "jpg"}, {"image1", QByteArray("jpg bytes")}});
    s.pageOne.Button225.click();

    i.sg33.selectCell(1, rowOf(pdf));
    // The name is day and month, an underscore, then hour, minute and second, all unpadded: 5
    // January at 09:03:07 gives "51" and "937". The stored type follows as the extension in its
    // own case.
    EXPECT_EQ(fileBytes(QStringLiteral("c/reports/tempFile51_937.PDF")), "%PDF-1.4 a");
    EXPECT_EQ(desktop.openedFiles(), QStringList{local(QStringLiteral("c/reports/tempFile51_937.PDF"))});
    EXPECT_FALSE(form.get<ui::Panel>("PleaseWait").visible());

    // Two-digit parts this time: 25 November at 14:30:59 gives "2511" and "143059".
    desktop.fakeClock().set(QDateTime(QDate(2024, 11, 25), QTime(14, 30, 59)));
    i.sg33.selectCell(1, rowOf(jpg));
    EXPECT_EQ(fileBytes(QStringLiteral("c/reports/tempFile2511_143059.jpg")), "jpg bytes");
    EXPECT_EQ(desktop.openedFiles().size(), 1) << "a picture is not opened";

    // A file of that name is overwritten.
    desktop.fakeClock().set(QDateTime(QDate(2024, 1, 5), QTime(9, 3, 7)));
    // The clock is back at the first moment, so the same name results; the changed last byte shows
    // that the new content replaced the old.
    update("stoneimage", pdf, {{"image1", QByteArray("%PDF-1.4 b")}});
    i.sg33.selectCell(1, rowOf(pdf));
    EXPECT_EQ(fileBytes(QStringLiteral("c/reports/tempFile51_937.PDF")), "%PDF-1.4 b");
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join(QLatin1Char('\n')).toStdString();
}

TEST_F(TombstoneFiles, a_stored_type_of_other_than_letters_and_digits_is_refused_and_nothing_written)
{
    // The type becomes the end of a file name, where a backslash would start a further folder.
    const qint64 bad = insert("stoneimage", {{"stoneref", order}, {"imagetype", "b\\c"}, {"image1", QByteArray("x")}});
    const qint64 dots = insert("stoneimage", {{"stoneref", order}, {"imagetype", ".."}, {"image1", QByteArray("x")}});
    s.pageOne.Button225.click();
    for (const qint64 id : {bad, dots}) {
        // Cleared for each row, so that the count of one error belongs to this row alone.
        desktop.clearMessages();
        i.sg33.selectCell(1, rowOf(id));
        EXPECT_EQ(desktop.errors().size(), 1) << id;
    }
    EXPECT_TRUE(reportFiles().isEmpty());
    // The parent folder is searched as well, in case a file ended up beside the reports folder
    // instead of in it.
    EXPECT_TRUE(QDir(local(QStringLiteral("c"))).entryList({QStringLiteral("tempFile*")}, QDir::Files).isEmpty());
    EXPECT_TRUE(desktop.openedFiles().isEmpty());
    EXPECT_FALSE(form.get<ui::Panel>("PleaseWait").visible());

    // A key that names no row opens nothing.
    i.sg33.setCell(0, 1, QStringLiteral("999999"));
    desktop.clearMessages();
    // Row 1 now holds the unknown key 999999. Unlike a refused type, it passes without a message.
    i.sg33.selectCell(1, 1);
    EXPECT_TRUE(desktop.messages().empty());
    EXPECT_TRUE(reportFiles().isEmpty());

    // "tif1" shows that the length is not fixed at three characters.
    for (const char* ok : {"pdf", "PDF", "jpg", "tif1"})
        EXPECT_TRUE(tombstones::IsStoneImageType(QString::fromLatin1(ok))) << ok;
    // The empty text is refused too, and so is a letter outside ASCII, as in "é12".
    for (const char* refused : {"", "b\\c", "a/b", "..", ".pd", "p f", "é12"})
        EXPECT_FALSE(tombstones::IsStoneImageType(QString::fromUtf8(refused))) << refused;
}

TEST_F(TombstoneFiles, close_and_cancel_write_their_audit_rows)
{
    s.pageOne.Button225.click();
    i.Button227.click();
    // "?": the chosen file's Windows path; a cancelled dialog keeps the box.
    desktop.chooseFile(local(QStringLiteral("c/scans/stone.jpg")));
    i.Button230.click();
    EXPECT_EQ(i.Edit444.text(), "c:\\scans\\stone.jpg");
    // No file stands for a dialog that was cancelled.
    desktop.chooseFile(std::nullopt);
    i.Button230.click();
    EXPECT_EQ(i.Edit444.text(), "c:\\scans\\stone.jpg");
    // This text is there to be thrown away: after the cancel, the next "UpLoad" must show an empty
    // box.
    i.Edit443.setText(QStringLiteral("kept text"));
    i.Button229.click();
    EXPECT_FALSE(i.Panel104.visible());
    EXPECT_TRUE(s.Panel103.visible());
    i.Button227.click();
    EXPECT_EQ(i.Edit443.text(), "") << "UpLoad empties the boxes";
    i.Button226.click();
    EXPECT_FALSE(s.Panel103.visible());
    // Leaving the upload panel and closing the whole list are both recorded with the same cancel
    // text, which makes two rows.
    EXPECT_EQ(auditCount(QStringLiteral("Tombstone image upload cancel : ") + Deceased), 2);
    EXPECT_EQ(auditCount(QStringLiteral("Tombstone new image clicked: ") + Deceased), 2);
}

TEST_F(TombstoneFiles, eight_workstations_uploading_for_one_order_at_once_each_keep_their_own_bytes)
{
    constexpr int Workstations = 8;
    // Sized before the workstations start, so each one writes only its own element and no lock is
    // needed.
    std::vector<qint64> keys(Workstations);
    const int stored = testsupport::CountAtOnce(params(), Workstations, [&](data::Connection& own, int n) {
        // Every workstation stores through its own connection. Its number goes into the user, the
        // description and the bytes, so that a mix-up between them would show.
        keys[std::size_t(n)] = tombstones::StoreStoneImage(own, int(order), QStringLiteral("Desk %1").arg(n),
                                                           QStringLiteral("Photograph %1").arg(n), QStringLiteral("jpg"),
                                                           QByteArray("bytes of desk ") + QByteArray::number(n));
        return true;
    });
    EXPECT_EQ(stored, Workstations);
    // The rows come in no set order, so each is matched by its user and not by its position.
    data::Query rows(db(), QStringLiteral("SELECT tranid, `user`, image1 FROM stoneimage WHERE stoneref = :ref"));
    rows.bind("ref", order).open();
    ASSERT_EQ(rows.recordCount(), Workstations);
    for (data::Query& r : rows.rows()) {
        // "Desk " is five characters long, so "Desk 3" leaves "3", the index of the key that
        // workstation was given.
        const int n = r.field("user").asString().mid(5).toInt();
        // The key returned to a workstation must be that of its own row, not of one inserted by
        // another at the same moment.
        EXPECT_EQ(r.field("tranid").asInt64(), keys[std::size_t(n)]);
        EXPECT_EQ(r.field("image1").asBytes(), QByteArray("bytes of desk ") + QByteArray::number(n));
    }
}

} // namespace
