// The document store's operations against the real server: the table rule,
// storing into the row of its own insert, reading and deleting, the scans
// share's paths, working files and the FTP mirror.

#include "memberdocs/ftpmirror.h"

#include "data/data.h"
#include "memberdocs/documentstore.h"
#include "platform/fileerror.h"
#include "platform/ftpclient.h"
#include "platform/paths.h"
#include "support/dbfixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using namespace memberdocs;
using memberdocstest::mirrorAccount;
using memberdocstest::putOnShare;

// Pairs of characters are tried at places 7-8, then 6-7, then 5-6, and the first that is two
// digits becomes the suffix. For "1234567A" the pair "7A" fails and "67" is taken; for "12345AB8"
// the pairs "B8", "AB" and "5A" all fail, so there is no table. The later tests build on this
// rule: the same suffix names the database table and the folder on the share and on the FTP
// mirror.
TEST(TableRuleTest, FirstPairOfDigitsPicksTheTable)
{
    const struct
    {
        const char* lidno;
        // An empty suffix differs from none: "00getnew", in exactly this spelling, belongs to the
        // plain imagelibrary table, while nullopt makes DocumentTable throw.
        std::optional<QString> suffix;
    } cases[] = {
        {"12345678", QStringLiteral("78")},     // 7th and 8th
        {"F12345678901", QStringLiteral("67")}, // 7th and 8th of the long form
        {"1234567A", QStringLiteral("67")},     // 6th and 7th
        {"00012345", QStringLiteral("45")},
        {"123456AB", QStringLiteral("56")},     // 5th and 6th
        {"12345AB8", std::nullopt},
        {"1234", std::nullopt},
        {"", std::nullopt},
        {"1234\u0661\u0662\u0663\u0664", std::nullopt}, // digits of another script never join a table name
        {"00getnew", QString()},
        {"00GETNEW", std::nullopt},
    };
    for (const auto& c : cases) {
        const QString lidno = QString::fromUtf8(c.lidno);
        EXPECT_EQ(ImageTableSuffix(lidno), c.suffix) << c.lidno;
        if (c.suffix)
            EXPECT_EQ(DocumentTable(lidno), QStringLiteral("imagelibrary") + *c.suffix);
        else
            EXPECT_THROW(DocumentTable(lidno), NoDocumentTable) << c.lidno;
    }
}

TEST(WorkingFileTest, NamedByDayMonthAndTimeWithoutLeadingZeros)
{
    // Day 5 and month 3 join to "53", and 9:07:03 to "973". The second case shows that two-digit
    // values are written in full and that a type may hold a dot.
    EXPECT_EQ(WorkingFileName(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3)), QStringLiteral("pdf")),
              "c:\\reports\\tempFile53_973.pdf");
    EXPECT_EQ(WorkingFileName(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)), QStringLiteral("e.gz")),
              "c:\\reports\\tempFile3112_235959.e.gz");
    // The type becomes part of a path, so an empty one, "..", separators of either kind and
    // control characters are refused with an exception instead of being altered.
    for (const char* bad : {"", "..", "x\\..\\..\\evil", "a/b", "p\ndf"})
        EXPECT_THROW(WorkingFileName(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3)), QString::fromUtf8(bad)),
                     NotPlainName)
            << bad;
}

TEST(ShareFileTest, RootDatabaseTableNumberAndFileName)
{
    QTemporaryDir root;
    platform::Paths paths(root.path(), root.path() + QStringLiteral("/c/brannock"));
    const ScansShare share(paths, QStringLiteral("\\\\scans\\docs\\"));
    const ShareFile f = ShareFile::of(QStringLiteral("qdm"), QStringLiteral("12345678"), QStringLiteral("ID Copy"),
                                      QStringLiteral("pdf"));
    // The parts are the database name, the table suffix as a folder, and the number, a space, the
    // description and the type as the file name.
    EXPECT_EQ(f.parts(), (QStringList{"qdm", "78", "12345678 ID Copy.pdf"}));
    EXPECT_EQ(share.windowsPath(f), "\\\\scans\\docs\\qdm\\78\\12345678 ID Copy.pdf");
    // The empty suffix adds no folder, so there are two parts here instead of three. A dot inside
    // the description is kept.
    EXPECT_EQ(ShareFile::of("qdm", "00getnew", "Ver 1.2", "exe").parts(), (QStringList{"qdm", "00getnew Ver 1.2.exe"}));

    // Written once, never over a file that is there; deleted; a second delete is no error.
    EXPECT_TRUE(share.write(f, "first"));
    EXPECT_FALSE(share.write(f, "second"));
    // In this test's paths a share lives below the root's unc folder, with host and share name as
    // folders, so the file can be looked at directly.
    const QString local = root.path() + QStringLiteral("/unc/scans/docs/qdm/78/12345678 ID Copy.pdf");
    EXPECT_EQ(memberdocstest::readAll(local), "first");
    EXPECT_TRUE(share.remove(f));
    EXPECT_FALSE(QFileInfo::exists(local));
    EXPECT_FALSE(share.remove(f));

    // No part may lead elsewhere.
    for (const auto& [data, description, type] :
         std::vector<std::array<const char*, 3>>{{"qdm", "..\\..\\x", "pdf"}, {"qdm", "a/b", "pdf"},
                                                {"..", "Form", "pdf"}, {"", "Form", "pdf"}, {"qdm", "Form", "p\\df"},
                                                {"qdm", "Fo\trm", "pdf"}})
        EXPECT_THROW(ShareFile::of(data, "12345678", description, type), NotPlainName) << description;
    // A number that yields no suffix has no folder either. It fails with the table rule's own
    // exception, distinct from the one for a bad name.
    EXPECT_THROW(ShareFile::of("qdm", "1234", "Form", "pdf"), NoDocumentTable);
}

class StoreTest : public testsupport::DbTest
{
};

TEST_F(StoreTest, StoresListsReadsAndDeletesInTheMembersTable)
{
    const qint64 id = StoreDocument(db(), "12345678", "ID Copy", "pdf", "%PDF-1.4 bytes", "ann");
    // The type decides the listing: "WAV", here in capitals, comes back under Recordings and is
    // left out of Documents.
    const qint64 wav = StoreDocument(db(), "12345678", "Call", "WAV", "RIFF", "ann");
    // Adds a row without a blob, for a document kept on the share. It is listed like the others,
    // but ReadBlob gives nullopt for it.
    RegisterShareDocument(db(), "12345678", "Archived", "jpg", "ben");
    // Both numbers have 78 at places 7-8 and so share one table. Listing must therefore match the
    // whole number, not just pick the table.
    StoreDocument(db(), "99995678", "Other member", "pdf", "x", "ann");
    EXPECT_EQ(rowCount("imagelibrary78"), 4);

    const QList<Document> docs = ListDocuments(db(), "12345678", Listing::Documents);
    ASSERT_EQ(docs.size(), 2);
    EXPECT_EQ(docs[0].tranid, id);
    EXPECT_EQ(docs[0].description, "ID Copy");
    EXPECT_EQ(docs[0].type, "pdf");
    EXPECT_EQ(docs[0].user, "ann");
    EXPECT_EQ(docs[1].description, "Archived");
    const QList<Document> recordings = ListDocuments(db(), "12345678", Listing::Recordings);
    ASSERT_EQ(recordings.size(), 1);
    EXPECT_EQ(recordings[0].tranid, wav);

    EXPECT_EQ(ReadBlob(db(), "12345678", id), QByteArray("%PDF-1.4 bytes"));
    EXPECT_EQ(ReadBlob(db(), "12345678", docs[1].tranid), std::nullopt) << "a row without blob";
    EXPECT_TRUE(DeleteDocument(db(), "12345678", id));
    // The row exists in this very table but belongs to 12345678, so the number has to match as
    // well as the id.
    EXPECT_FALSE(DeleteDocument(db(), "99995678", wav)) << "another member's key deletes nothing";
    EXPECT_EQ(rowCount("imagelibrary78"), 3);

    StoreDocument(db(), "00getnew", "HelpMe", "Doc", "help", "System File");
    EXPECT_EQ(rowCount("imagelibrary"), 1);

    // A member without a table: nothing listed, stored or read.
    EXPECT_THROW(ListDocuments(db(), "12345AB8", Listing::Documents), NoDocumentTable);
    EXPECT_THROW(StoreDocument(db(), "12345AB8", "Form", "pdf", "x", "ann"), NoDocumentTable);
    EXPECT_THROW(ReadBlob(db(), "1234", 1), NoDocumentTable);
}

TEST_F(StoreTest, AFileThatCannotBeReadStoresNothing)
{
    QTemporaryDir root;
    platform::Paths paths(root.path(), root.path() + QStringLiteral("/c/brannock"));
    EXPECT_THROW(StoreDocumentFile(db(), paths, "12345678", "Gone", "pdf", "c:\\scans\\gone.pdf", "ann"),
                 platform::FileError);
    // A folder by that name exists but cannot be read as a file, which is a different failure from
    // the missing path above.
    paths.makeFolder("c:\\scans\\folder.pdf");
    EXPECT_THROW(StoreDocumentFile(db(), paths, "12345678", "Folder", "pdf", "c:\\scans\\folder.pdf", "ann"),
                 platform::FileError);
    EXPECT_EQ(rowCount("imagelibrary78"), 0);
}

TEST_F(StoreTest, EightConnectionsStoringForOneMemberEachLoadTheirOwnRow)
{
    constexpr int Writers = 8, Each = 5;
    std::vector<std::thread> threads;
    // Sized before the threads start, and each thread touches only its own element, so no lock is
    // needed.
    std::vector<std::vector<qint64>> ids(Writers);
    std::vector<std::string> failures(Writers);
    for (int w = 0; w < Writers; ++w) {
        threads.emplace_back([&, w] {
            // An exception that leaves a std::thread ends the whole process, so its text is kept
            // for the main thread to report.
            try {
                // One connection per thread, so that the inserts really compete on the server.
                data::Connection c(params());
                for (int i = 0; i < Each; ++i) {
                    const QString name = QStringLiteral("writer %1 file %2").arg(w).arg(i);
                    // The content is derived from the description: "writer 3 file 2" is 15
                    // characters and gives 15000 bytes. A blob that landed in another writer's row
                    // then shows up as a mismatch.
                    ids[w].push_back(StoreDocument(c, "12345678", name, "pdf", name.toUtf8().repeated(1000), "ann"));
                }
            } catch (const std::exception& e) {
                failures[w] = e.what();
            }
        });
    }
    // Both result vectors may be read only once every thread has ended.
    for (std::thread& t : threads)
        t.join();
    // Stops the test here if a writer failed, since its list of ids would be too short for the
    // loops at the end.
    for (int w = 0; w < Writers; ++w)
        ASSERT_EQ(failures[w], "") << "writer " << w;
    data::Query q(db(), "SELECT tranid, `Description`, ImageBlob FROM imagelibrary78");
    q.open();
    int rows = 0;
    for (; !q.eof(); q.next(), ++rows)
        EXPECT_EQ(q.field("ImageBlob").asBytes(), q.field("Description").asString().toUtf8().repeated(1000))
            << "row " << q.field("tranid").asInt64();
    EXPECT_EQ(rows, Writers * Each);
    for (int w = 0; w < Writers; ++w)
        for (int i = 0; i < Each; ++i)
            EXPECT_EQ(FindDocument(db(), "12345678", ids[w][i])->description,
                      QStringLiteral("writer %1 file %2").arg(w).arg(i));
}

TEST(FtpTest, DownloadsOneFileAndNeverOverwritesOrLeavesAPartialOne)
{
    const platform::FtpAccount account = mirrorAccount();
    ASSERT_FALSE(account.host.isEmpty());
    // The space, "#" and "%" have meanings of their own in a URL, so the name only arrives whole
    // if each part is encoded. The size lets a shortened transfer show.
    putOnShare("78/12345678 Scan #1 50%.pdf", QByteArray(300000, 'p'));
    QTemporaryDir local;
    const QString target = local.path() + QStringLiteral("/got.pdf");

    platform::FtpDownload(account, {memberdocstest::kDataName, "78", "12345678 Scan #1 50%.pdf"}, target);
    EXPECT_EQ(memberdocstest::readAll(target), QByteArray(300000, 'p'));

    // The file there already: left as it is.
    EXPECT_THROW(platform::FtpDownload(account, {memberdocstest::kDataName, "78", "12345678 Scan #1 50%.pdf"}, target),
                 platform::FtpError);
    EXPECT_EQ(memberdocstest::readAll(target).size(), 300000);

    // Missing on the server, or a name that tries to leave its folder: nothing left behind.
    const QString missing = local.path() + QStringLiteral("/missing.pdf");
    for (const QStringList& parts : {QStringList{memberdocstest::kDataName, "78", "12345678 Nothing.pdf"},
                                     QStringList{memberdocstest::kDataName, "../78", "12345678 Scan #1 50%.pdf"}}) {
        EXPECT_THROW(platform::FtpDownload(account, parts, missing), platform::FtpError) << parts.join('|').toStdString();
        // Not even an empty file may remain, as it could be taken for a finished download.
        EXPECT_FALSE(QFileInfo::exists(missing));
    }

    // A refused login names neither the user nor the password.
    platform::FtpAccount wrong = account;
    wrong.password = QStringLiteral("not-the-Secret-42");
    // Caught by hand because the text of the error is checked, not just its type; reaching the
    // line after the download means that the login was accepted.
    try {
        platform::FtpDownload(wrong, {memberdocstest::kDataName, "78", "12345678 Scan #1 50%.pdf"}, missing);
        ADD_FAILURE() << "a wrong password was taken";
    } catch (const platform::FtpError& e) {
        const QString text = QString::fromUtf8(e.what());
        EXPECT_FALSE(text.contains(wrong.password));
        EXPECT_FALSE(text.contains(wrong.user));
    }
    EXPECT_FALSE(QFileInfo::exists(missing));
}

} // namespace
