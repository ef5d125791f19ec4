// The updater program run for real: it waits for the client's process to
// end, then puts the new program in the place of the old one.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

class Updater : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        program = dir.filePath(QStringLiteral("brannock"));
        fresh = dir.filePath(QStringLiteral("new1.exe"));
        write(program, "old program");
        write(fresh, "new program");
    }

    /** Starts the updater waiting for `pid`. */
    void start(QProcess& updater, qint64 pid, const QString& newFile)
    {
        updater.start(QStringLiteral(BRANNOCK_UPDATER),
                      {QStringLiteral("--wait"), QString::number(pid), QStringLiteral("--replace"), program,
                       QStringLiteral("--new"), newFile});
        ASSERT_TRUE(updater.waitForStarted());
    }

    QTemporaryDir dir;
    QString program, fresh;
};

TEST_F(Updater, ReplacesTheProgramOnceTheClientHasEnded)
{
    // The "client": a process that runs until its input is closed.
    QProcess client;
    client.start(QStringLiteral("cat"), {});
    ASSERT_TRUE(client.waitForStarted());

    QProcess updater;
    start(updater, client.processId(), fresh);
    EXPECT_EQ(updater.state(), QProcess::Running); // waiting for the client

    client.closeWriteChannel();
    ASSERT_TRUE(client.waitForFinished(10000));
    ASSERT_TRUE(updater.waitForFinished(30000));
    EXPECT_EQ(updater.exitCode(), 0) << updater.readAllStandardError().toStdString();
    EXPECT_EQ(readAll(program), "new program");
    EXPECT_FALSE(QFile::exists(fresh));
    EXPECT_FALSE(QFile::exists(program + QStringLiteral(".new")));
}

TEST_F(Updater, WithoutTheNewProgramLeavesTheOldOne)
{
    QProcess updater;
    start(updater, 0, dir.filePath(QStringLiteral("missing.exe")));
    ASSERT_TRUE(updater.waitForFinished(30000));
    EXPECT_NE(updater.exitCode(), 0);
    EXPECT_EQ(readAll(program), "old program");
    EXPECT_TRUE(QFile::exists(fresh));
}

} // namespace
