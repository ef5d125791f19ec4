// The temporary-file service: a new file of its own each time, never over
// another file or through a link, readable by its owner alone.

#include "platform/fileerror.h"
#include "platform/tempfile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The text in brackets keeps a file that cannot be opened apart from an empty one, which two of
// the tests expect to find.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

TEST(TempFile, each_call_makes_a_new_named_file_holding_the_bytes_for_its_owner_only)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QSet<QString> made;
    for (int i = 0; i < 50; ++i) {
        // The number written out as often as its value: 3 gives 333 and 0 an empty file, so the
        // contents differ from call to call and an empty write is covered as well.
        const QByteArray bytes = QByteArray::number(i).repeated(i);
        const QString path = platform::WriteNewTempFile(dir.path(), "tmp", ".pdf", bytes);
        EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(dir.path()).absolutePath());
        EXPECT_TRUE(QRegularExpression("^tmp[0-9A-F]{4}\\.tmp\\.pdf$").match(QFileInfo(path).fileName()).hasMatch())
            << path.toStdString();
        EXPECT_EQ(readAll(path), bytes);
        // Takes the owner's read and write bits away; whatever is left would be a right of the
        // group or of others, or one to execute. The User bits are those of whoever runs the test,
        // which Qt reports beside the owner's.
        EXPECT_EQ(QFile(path).permissions() & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
                  QFile::Permissions());
        made.insert(path);
    }
    EXPECT_EQ(made.size(), 50) << "no file is made twice";
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 50) << "every file stays";
}

TEST(TempFile, a_taken_name_or_a_link_is_passed_over_and_left_as_it_was)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto in = [&](const char* name) { return QDir(dir.path()).filePath(QString::fromLatin1(name)); };
    {
        QFile t(in("target"));
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        t.write("keep");
    }
    // The unnamed QFile is destroyed at the end of the statement, which closes it and leaves an
    // empty file under that name.
    ASSERT_TRUE(QFile(in("tmp00FE.tmp.pdf")).open(QIODevice::WriteOnly));
    ASSERT_TRUE(QFile::link(in("target"), in("tmp00FF.tmp.pdf")));
    ASSERT_TRUE(QFile::link(in("nowhere"), in("tmp0100.tmp.pdf"))) << "a dangling link, which O_CREAT alone would follow";
    // The count starts at 0xFE. 00FE is a file, 00FF a link to one and 0100 a link to nothing, so
    // 0101 is the first free number.
    const QString path = platform::WriteNewTempFile(dir.path(), "tmp", ".pdf", "new", 0xFE);
    EXPECT_EQ(QFileInfo(path).fileName(), "tmp0101.tmp.pdf");
    EXPECT_EQ(readAll(path), "new");
    EXPECT_EQ(readAll(in("target")), "keep");
    // Following the dangling link would have created this file.
    EXPECT_FALSE(QFileInfo::exists(in("nowhere")));
    EXPECT_EQ(readAll(in("tmp00FE.tmp.pdf")), "");

    // After the last number the count starts again from 0.
    ASSERT_TRUE(QFile(in("tmpFFFF.tmp.pdf")).open(QIODevice::WriteOnly));
    EXPECT_EQ(QFileInfo(platform::WriteNewTempFile(dir.path(), "tmp", ".pdf", "x", 0xFFFF)).fileName(),
              "tmp0000.tmp.pdf");
}

TEST(TempFile, a_folder_that_is_not_there_throws_a_file_error)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The folder is not created on the way; the caller has to provide it.
    EXPECT_THROW(platform::WriteNewTempFile(QDir(dir.path()).filePath("missing"), "tmp", ".pdf", "x"),
                 platform::FileError);
}

} // namespace
