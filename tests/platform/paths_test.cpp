/*
 * These tests build a drive root in a temporary folder and check how platform::Paths turns Windows
 * names into local files and back. Most cases compare toLocal() with an expected path below
 * root(), and one test feeds it thousands of generated names to see that none leads out. Others
 * check the program folder as curdir() gives it, the search that ignores letter case, the making
 * of folders and the settings read from the environment. Files that a test needs on disk are made
 * with touch() before the path is looked up.
 */
#include "platform/fileerror.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <iterator>
#include <random>

namespace {

/** A drive root in a temporary folder, with the program in <root>/c/brannock. */
class PathsTest : public ::testing::Test
{
protected:
    // Cleaned, so that expected paths can be put together by plain joining and compared as text.
    QString root() const { return QDir::cleanPath(m_dir.path()); }
    // The program folder is given relative to the drive root; it need not exist for names to be
    // mapped.
    platform::Paths paths(const QString& programDir = QStringLiteral("c/brannock")) const
    {
        return platform::Paths(m_dir.path(), root() + QLatin1Char('/') + programDir);
    }
    // Makes an empty file and the folders above it. A failed assertion here only leaves this
    // function, but it still marks the test as failed.
    void touch(const QString& relative) const
    {
        const QString path = root() + QLatin1Char('/') + relative;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    QTemporaryDir m_dir;
};

TEST_F(PathsTest, MapsWindowsPathsUnderTheDriveRoot)
{
    struct Case {
        const char* windows;
        const char* local; // below the root
    };
    // In "d:\a\.\b\..\c.txt" the dot goes away and ".." takes back "b", which leaves d/a/c.txt. In
    // the share case ".." may go up to server/scans but no further, so "x" ends there. A name with
    // one leading backslash goes to drive c, and "..\reports\z.csv" starts in c/brannock and so
    // ends in c/reports.
    const Case cases[] = {
        {"c:\\reports\\x.csv", "c/reports/x.csv"},
        {"C:\\Reports\\", "c/Reports"},
        {"c:/reports/x.csv", "c/reports/x.csv"},
        {"d:\\a\\.\\b\\..\\c.txt", "d/a/c.txt"},
        // ".." never climbs out of the drive, nor out of a share.
        {"c:\\dnm\\..\\..\\..\\etc\\passwd", "c/etc/passwd"},
        {"\\\\server\\scans\\a.pdf", "unc/server/scans/a.pdf"},
        {"\\\\server\\scans\\..\\..\\x", "unc/server/scans/x"},
        // "." and ".." in the host's or share's place are no names: they never lead out.
        {"\\\\..\\..\\x", "unc/x"},
        {"\\\\..\\share\\..\\..\\x", "unc/x"},
        {"\\\\server\\..\\x\\y", "unc/x/y"},
        {"\\\\.\\server\\.\\scans\\a", "unc/server/scans/a"},
        {"\\\\..\\localhost\\etc", "unc/localhost/etc"},
        {"\\\\", "unc"},
        {"\\reports\\y.csv", "c/reports/y.csv"},
        // A relative name is taken in the program folder.
        {"Rec.Ini", "c/brannock/Rec.Ini"},
        {"..\\reports\\z.csv", "c/reports/z.csv"},
    };
    const platform::Paths p = paths();
    for (const Case& c : cases) {
        EXPECT_EQ(p.toLocal(QString::fromLatin1(c.windows)), root() + QLatin1Char('/') + QLatin1String(c.local))
            << c.windows;
    }
}

// Paths put together from the pieces that could lead out: every one stays
// under the drive root, with no "." or ".." left in it, unless it names
// "\\localhost\" itself.
TEST_F(PathsTest, GeneratedPathsNeverLeaveTheDriveRoot)
{
    // Starts, pieces and separators mix both kinds of slash, empty names, dots with spaces and
    // percent codes, so that joining them gives forms no hand-written list would hold.
    const char* const starts[] = {"\\\\", "//", "\\", "/", "c:", "C:\\", "z:/", "", "\\\\\\", "1:"};
    const char* const pieces[] = {"..", ".", "", "...", "x", "Server", "share", "localhost", "LOCALHOST", "c:", "..\\..", "a b", ". .", "%2e%2e", "unc"};
    const char* const separators[] = {"\\", "/", "\\\\", "//"};
    // The variable allows a longer run by hand; the usual run takes 20000 rounds.
    const int rounds = qEnvironmentVariableIsSet("BRANNOCK_PATHS_FUZZ_ROUNDS")
                           ? qEnvironmentVariableIntValue("BRANNOCK_PATHS_FUZZ_ROUNDS")
                           : 20000;
    // A fixed seed gives the same paths each run, so a failure can be repeated.
    std::mt19937 random(115);
    // Takes the array by reference, so std::size still knows its length.
    const auto pick = [&random](const auto& from) {
        return from[std::uniform_int_distribution<size_t>(0, std::size(from) - 1)(random)];
    };
    const platform::Paths p = paths();
    const QString under = root() + QLatin1Char('/');
    for (int round = 0; round < rounds; ++round) {
        QString windows = QString::fromLatin1(pick(starts));
        const int count = std::uniform_int_distribution<int>(0, 7)(random);
        for (int i = 0; i < count; ++i)
            windows += QString::fromLatin1(pick(pieces)) + QString::fromLatin1(pick(separators));
        // Half of the paths lose their last character, so they also end in a name and not only in
        // a separator.
        if (random() % 2)
            windows.chop(1);
        // Only this copy has its slashes turned, to recognise "//LOCALHOST/" as well; the path
        // under test keeps its own. The joined text is checked because "\\" can also arise from a
        // start and a separator.
        QString normal = windows;
        normal.replace(QLatin1Char('/'), QLatin1Char('\\'));
        // Such a path names a folder of the computer outside the drive root, so the rule below
        // does not hold for it.
        if (normal.startsWith(QLatin1String("\\\\"))
            && normal.mid(2).section(QLatin1Char('\\'), 0, 0).compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
            continue;
        const QString local = p.toLocal(windows);
        ASSERT_TRUE(local.startsWith(under)) << windows.toStdString() << " -> " << local.toStdString();
        // Split into whole names, since "..." is an ordinary name and must not count as "..".
        const QStringList parts = local.mid(under.size()).split(QLatin1Char('/'));
        ASSERT_FALSE(parts.contains(QStringLiteral("..")) || parts.contains(QStringLiteral(".")))
            << windows.toStdString() << " -> " << local.toStdString();
    }
}

TEST_F(PathsTest, ProgramFolderComparesWithAnInstallFolderAfterUpperCasing)
{
    ASSERT_TRUE(QDir().mkpath(root() + QStringLiteral("/c/dnm")));
    const platform::Paths lower = paths(QStringLiteral("c/dnm"));
    // The letters stay as the folder was given; a caller that compares must bring both sides to
    // upper case.
    EXPECT_EQ(lower.curdir(), QStringLiteral("c:\\dnm"));
    EXPECT_EQ(lower.curdir().toUpper(), QStringLiteral("C:\\DNM"));
    EXPECT_EQ(lower.inProgramFolder(QStringLiteral("DataSet.Ini")), QStringLiteral("c:\\dnm\\DataSet.Ini"));

    // No trailing backslash, however the folder was given.
    EXPECT_EQ(paths(QStringLiteral("c/DNM/")).curdir(), QStringLiteral("c:\\DNM"));
    EXPECT_EQ(paths(QStringLiteral("c/brannock")).curdir(), QStringLiteral("c:\\brannock"));
    // A drive on its own also has no backslash, so a caller can add one and a file name without
    // doubling it.
    EXPECT_EQ(paths(QStringLiteral("c")).curdir(), QStringLiteral("c:"));

    // The other direction, as start-up's edition table names the files.
    touch(QStringLiteral("c/dnm/m.bmp"));
    // The file lies in "dnm" but is asked for in "DNM".
    EXPECT_TRUE(lower.exists(QStringLiteral("c:\\DNM\\m.bmp")));
}

TEST_F(PathsTest, FolderOutsideTheRootNeverMatchesAnInstallFolder)
{
    // A second temporary folder with the same ending, c/DNM, to show that the ending alone does
    // not make it drive c.
    QTemporaryDir elsewhere;
    const QString dnm = QDir::cleanPath(elsewhere.path()) + QStringLiteral("/c/DNM");
    ASSERT_TRUE(QDir().mkpath(dnm));
    const platform::Paths p(m_dir.path(), dnm);
    const QString curdir = p.curdir();
    // Named through localhost, the form that toLocal() takes back to a path outside the root.
    EXPECT_TRUE(curdir.startsWith(QStringLiteral("\\\\localhost\\"))) << curdir.toStdString();
    EXPECT_FALSE(curdir.toUpper().startsWith(QStringLiteral("C:\\")));
    // It still names the folder: settings files of the program folder are found.
    EXPECT_EQ(p.toLocal(p.inProgramFolder(QStringLiteral("Rec.Ini"))), dnm + QStringLiteral("/Rec.Ini"));
}

TEST_F(PathsTest, WindowsFormRoundTrips)
{
    const platform::Paths p = paths();
    for (const QString& rel : {QStringLiteral("c/reports/x.csv"), QStringLiteral("c/DNM"),
                               QStringLiteral("unc/server/scans/a.pdf"), QStringLiteral("c")}) {
        const QString local = root() + QLatin1Char('/') + rel;
        // Starts from the local path, because the Windows form may be written in several ways
        // while the local one is unique.
        EXPECT_EQ(p.toLocal(p.toWindows(local)), local) << rel.toStdString();
    }
    // The top of a drive gets its backslash here, unlike in curdir().
    EXPECT_EQ(p.toWindows(root() + QStringLiteral("/c")), QStringLiteral("c:\\"));
    EXPECT_EQ(p.toWindows(root() + QStringLiteral("/unc/server/scans/a.pdf")),
              QStringLiteral("\\\\server\\scans\\a.pdf"));
}

TEST_F(PathsTest, FindsExistingFilesWithoutRegardToCase)
{
    touch(QStringLiteral("c/pellbrook/M.BMP"));
    touch(QStringLiteral("c/pellbrook/DataSet.Ini"));
    const platform::Paths p = paths(QStringLiteral("c/pellbrook"));

    // Both the folder and the file are asked for in other letters, and the answer has the names as
    // they are on disk.
    EXPECT_EQ(p.toLocal(QStringLiteral("c:\\Pellbrook\\m.bmp")), root() + QStringLiteral("/c/pellbrook/M.BMP"));
    EXPECT_TRUE(p.exists(QStringLiteral("C:\\PELLBROOK\\m.bmp")));
    EXPECT_TRUE(p.exists(QStringLiteral("c:\\pellbrook\\DATASET.INI")));
    // The existing part is found, the new part keeps the case given.
    EXPECT_EQ(p.toLocal(QStringLiteral("C:\\PellBrook\\Logs\\New.txt")),
              root() + QStringLiteral("/c/pellbrook/Logs/New.txt"));
    EXPECT_FALSE(p.exists(QStringLiteral("c:\\pellbrook\\n.bmp")));
}

// Needs a file system that keeps the two names apart; taking the first match without regard to
// case would give one file for both.
TEST_F(PathsTest, PrefersTheExactNameWhenTwoDifferOnlyInCase)
{
    touch(QStringLiteral("c/x/a.txt"));
    touch(QStringLiteral("c/x/A.txt"));
    const platform::Paths p = paths();
    EXPECT_EQ(p.toLocal(QStringLiteral("c:\\x\\A.txt")), root() + QStringLiteral("/c/x/A.txt"));
    EXPECT_EQ(p.toLocal(QStringLiteral("c:\\x\\a.txt")), root() + QStringLiteral("/c/x/a.txt"));
}

TEST_F(PathsTest, MakeFolderCreatesMissingFoldersOnce)
{
    const platform::Paths p = paths();
    p.makeFolder(QStringLiteral("c:\\reports\\"));
    EXPECT_TRUE(QFileInfo(root() + QStringLiteral("/c/reports")).isDir());
    // The same folder named in other letters is the folder that exists.
    p.makeFolder(QStringLiteral("C:\\REPORTS"));
    // One entry is left, so the second call made no REPORTS beside reports.
    EXPECT_EQ(QDir(root() + QStringLiteral("/c")).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("reports")});

    // A plain file where a folder would be needed, so making anything below it must fail.
    touch(QStringLiteral("c/file"));
    try {
        p.makeFolder(QStringLiteral("c:\\file\\sub"));
        FAIL() << "a folder under a file was made";
    } catch (const platform::FileError& e) {
        // The error carries the Windows name the caller gave, not the local path.
        EXPECT_EQ(e.fileName(), QStringLiteral("c:\\file\\sub"));
        EXPECT_THAT(e.what(), ::testing::HasSubstr("c:\\file\\sub"));
    }
}

TEST(PathsEnvironment, SettingsComeFromTheEnvironment)
{
    QProcessEnvironment env;
    env.insert(QStringLiteral("BRANNOCK_DRIVE_ROOT"), QStringLiteral("/srv/drive"));
    env.insert(QStringLiteral("BRANNOCK_PROGRAM_DIR"), QStringLiteral("/srv/drive/c/DNM"));
    // The prefix ends in a slash, so a neighbour folder whose name merely begins like the root's
    // would not pass.
    const platform::Paths p = platform::Paths::fromEnvironment(env, QStringLiteral("/opt/brannock/bin"));
    EXPECT_EQ(p.driveRoot(), QStringLiteral("/srv/drive"));
    // The program folder setting wins over the start folder passed as the second argument.
    EXPECT_EQ(p.curdir(), QStringLiteral("c:\\DNM"));

    // Without a program folder setting, the folder the program started from.
    env.remove(QStringLiteral("BRANNOCK_PROGRAM_DIR"));
    // The drive root is still set, so the start folder lies below it and gets a drive letter.
    const platform::Paths started = platform::Paths::fromEnvironment(env, QStringLiteral("/srv/drive/c/kdv"));
    EXPECT_EQ(started.programDir(), QStringLiteral("/srv/drive/c/kdv"));
    EXPECT_EQ(started.curdir().toUpper(), QStringLiteral("C:\\KDV"));

    // Without a drive root setting, a folder of the user's data.
    const platform::Paths defaults = platform::Paths::fromEnvironment(QProcessEnvironment(), QStringLiteral("/x"));
    EXPECT_TRUE(defaults.driveRoot().endsWith(QStringLiteral("/brannock/drive")));
}

} // namespace
