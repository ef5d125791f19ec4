/*
 * Checks the plain line-by-line settings files and the key and value settings of an edition, most
 * of it against real files under a temporary drive root. A test puts raw bytes into the program
 * folder, calls TextFile or EditionSettings with a Paths object that leads there, and compares the
 * lines, values or bytes that come back. The fixture is built anew for each test, so no file
 * carries over from one to the next. The two parse tests need no folder and work from text alone.
 */
#include "platform/editionsettings.h"
#include "platform/fileerror.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using platform::EditionKey;
using platform::EditionSettings;
using platform::TextFile;

/** A program folder "c:\dnm" under a temporary drive root. */
class SettingsFileTest : public ::testing::Test
{
protected:
    // mkpath makes both levels, c and dnm, since QTemporaryDir creates just the root. Without them
    // put could not open its file.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir().mkpath(m_dir.path() + QStringLiteral("/c/dnm")));
    }
    // Writes the bytes as they stand, without text mode, so that a case decides its own line ends.
    // Opening with WriteOnly truncates, so a second put under the same name replaces the first. A
    // failed ASSERT leaves put alone; the calling test carries on.
    void put(const QString& name, const QByteArray& bytes) const
    {
        QFile f(m_dir.path() + QStringLiteral("/c/dnm/") + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A file that cannot be opened gives the same empty array as an empty file, so a test that
    // must tell the two apart asks QFile::exists instead.
    QByteArray bytesOf(const QString& name) const
    {
        QFile f(m_dir.path() + QStringLiteral("/c/dnm/") + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Declared before m_paths, whose initialiser calls m_dir.path(): members are built in the
    // order of their declaration.
    QTemporaryDir m_dir;
    // The first argument is the drive root, the second the program folder in it, so
    // c:\dnm\DataSet.Ini is found at c/dnm/DataSet.Ini under the root.
    platform::Paths m_paths{m_dir.path(), m_dir.path() + QStringLiteral("/c/dnm")};
};

TEST_F(SettingsFileTest, ReadsOneValueALineAndMissingLinesAsEmpty)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList lines;
    };
    // A line end closes a line and opens no further one, so four ended lines are four and not
    // five, and an empty file has none. The accented word comes once as the single byte E9 and
    // once, after the mark EF BB BF, as the pair C3 A9; both must give the same text, without the
    // mark.
    const Case cases[] = {
        {"four lines, CR LF", "qdm\r\n10.0.0.5\r\n3\r\n7\r\n", {"qdm", "10.0.0.5", "3", "7"}},
        {"two lines, LF, no final line end", "qdm\n10.0.0.5", {"qdm", "10.0.0.5"}},
        {"empty middle line kept", "a\r\n\r\nc\r\n", {"a", "", "c"}},
        {"empty file", "", {}},
        {"blanks kept", " Head Office \r\n", {" Head Office "}},
        {"Latin-1 text", "Caf\xe9\r\n", {QStringLiteral("Caf\u00e9")}},
        {"UTF-8 with byte-order mark", "\xef\xbb\xbf" "Caf\xc3\xa9\n", {QStringLiteral("Caf\u00e9")}},
    };
    for (const Case& c : cases) {
        put(QStringLiteral("DataSet.Ini"), c.bytes);
        const TextFile f = TextFile::read(m_paths, m_paths.inProgramFolder(QStringLiteral("DataSet.Ini")));
        EXPECT_EQ(f.lines(), c.lines) << c.name;
        // Lines count from 1, so size() + 1 is the first past the end: 5 for the file of four
        // lines, 1 for the empty one.
        EXPECT_EQ(f.line(c.lines.size() + 1), QString()) << c.name;
        // line(4) is at(3) of the list, which counts from 0. at() must stay within the list, hence
        // the test of the size, while line() answers a shorter file with an empty text.
        EXPECT_EQ(f.line(4), c.lines.size() >= 4 ? c.lines.at(3) : QString()) << c.name;
        // 0 lies before the first line and reads as empty, just as a number past the end does.
        EXPECT_EQ(f.line(0), QString()) << c.name;
    }
}

TEST_F(SettingsFileTest, MissingFileRaisesAFileErrorNamingIt)
{
    try {
        TextFile::read(m_paths, QStringLiteral("c:\\dnm\\Rec.Ini"));
        // Reached if read returns instead of throwing; without it the test would pass with no
        // exception raised.
        FAIL() << "a missing file was read";
    } catch (const platform::FileError& e) {
        EXPECT_EQ(e.fileName(), QStringLiteral("c:\\dnm\\Rec.Ini"));
        EXPECT_THAT(e.what(), ::testing::HasSubstr("\"c:\\dnm\\Rec.Ini\""));
    }
    // A file outside the drive root is named by its own path, not by the form that reaches it.
    try {
        TextFile::read(m_paths, m_paths.toWindows(QStringLiteral("/tmp/no such folder/DataSet.Ini")));
        FAIL() << "a missing file was read";
    } catch (const platform::FileError& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("\"/tmp/no such folder/DataSet.Ini\"")) << e.what();
    }
    // A FileError is what the dispatcher catches as a failing file operation.
    EXPECT_THROW(TextFile::read(m_paths, QStringLiteral("vlm4.ini")), std::runtime_error);
    // A folder where the file should be is no settings file either.
    ASSERT_TRUE(QDir().mkpath(m_dir.path() + QStringLiteral("/c/dnm/Rec.Ini")));
    // The folder made above has exactly the name asked for, so a check that the path exists would
    // not be enough to refuse it.
    EXPECT_THROW(TextFile::read(m_paths, QStringLiteral("c:\\dnm\\Rec.Ini")), platform::FileError);
}

TEST_F(SettingsFileTest, WritesCrLfLinesReadBackUnderAnyCase)
{
    put(QStringLiteral("DataSet.Ini"), "demo\n\n3\n7\n");
    // Differs in case from both the folder dnm and the file DataSet.Ini, so each part of the path
    // has to be matched without regard to case.
    const QString name = QStringLiteral("c:\\DNM\\dataset.ini");
    TextFile::write(m_paths, name, {QStringLiteral("qdm"), QStringLiteral("db.example"),
                                    TextFile::read(m_paths, name).line(3), TextFile::read(m_paths, name).line(4)});
    // The existing file is rewritten, not a second one made beside it.
    EXPECT_EQ(QDir(m_dir.path() + QStringLiteral("/c/dnm")).entryList(QDir::Files),
              QStringList{QStringLiteral("DataSet.Ini")});
    EXPECT_EQ(bytesOf(QStringLiteral("DataSet.Ini")), QByteArray("qdm\r\ndb.example\r\n3\r\n7\r\n"));

    // write makes no missing folder; it raises the same error type as a failed read.
    EXPECT_THROW(TextFile::write(m_paths, QStringLiteral("c:\\nofolder\\x.ini"), {QStringLiteral("x")}),
                 platform::FileError);
}

TEST(EditionSettingsParse, ReadsKeysListsAndComments)
{
    // The first equals sign splits a line, so the password keeps its second one. A # opens a
    // comment just where it is the first character after any blanks, so the one inside the
    // password stays too. Unknown keys, blank lines and lines without an equals sign are passed
    // over without an error.
    const EditionSettings s = EditionSettings::parse(QStringLiteral(
        "# hosts of the company\r\n"
        "LanDbHost = 10.0.0.5\r\n"
        "   # an indented comment\n"
        "\n"
        "PublicDbHost=db.example\n"
        "SupportOperators = Anna, Ben Smith ,,carl\n"
        "DbUser=intranet\n"
        "DbPassword = p#ss=word\n"
        "UnknownKey=whatever\n"
        "landbhost=wrong case is another key\n"
        "a line without an equals sign\n"
        "ClientDbHost=first\n"
        "ClientDbHost=second\n"));

    // The blanks around the equals sign are gone, and the later line landbhost has not replaced
    // the value, because key names are compared with their case.
    EXPECT_EQ(s.value(EditionKey::LanDbHost), QStringLiteral("10.0.0.5"));
    EXPECT_EQ(s.value(EditionKey::PublicDbHost), QStringLiteral("db.example"));
    // Of a key given twice the last line counts.
    EXPECT_EQ(s.value(EditionKey::ClientDbHost), QStringLiteral("second"));
    EXPECT_EQ(s.value(EditionKey::DbUser), QStringLiteral("intranet"));
    EXPECT_EQ(s.secret(EditionKey::DbPassword), QStringLiteral("p#ss=word"));
    // The value is split at commas, each piece trimmed and empty ones dropped: four pieces here,
    // one of them empty, give three names. The blank inside Ben Smith stays.
    EXPECT_EQ(s.list(EditionKey::SupportOperators),
              (QStringList{QStringLiteral("Anna"), QStringLiteral("Ben Smith"), QStringLiteral("carl")}));
    EXPECT_TRUE(s.listContains(EditionKey::SupportOperators, QStringLiteral("Ben Smith")));
    // Names are compared with their case unless the caller asks otherwise, as the next check does.
    EXPECT_FALSE(s.listContains(EditionKey::SupportOperators, QStringLiteral("anna")));
    EXPECT_TRUE(s.listContains(EditionKey::SupportOperators, QStringLiteral("anna"), Qt::CaseInsensitive));
    EXPECT_TRUE(s.list(EditionKey::AdminOperators).isEmpty());
    // A key the text does not mention reads as empty and raises nothing.
    EXPECT_EQ(s.value(EditionKey::HarwickDbHost), QString());
}

TEST(EditionSettingsParse, SecretsAreReadOnlyAsSecretsAndNeverInAMessage)
{
    const EditionSettings s = EditionSettings::parse(QStringLiteral("FtpPassword=hunter2\nFtpUser=ftp\n"));
    // A new password key belongs in this list as well: isSecret is what these checks hold to be
    // true of such a key.
    for (EditionKey key : {EditionKey::DbPassword, EditionKey::TarvikDbPassword, EditionKey::FtpPassword})
        EXPECT_TRUE(EditionSettings::isSecret(key)) << EditionSettings::keyName(key).toStdString();
    EXPECT_FALSE(EditionSettings::isSecret(EditionKey::FtpUser));
    try {
        (void)s.value(EditionKey::FtpPassword);
        FAIL() << "a password was read as a plain value";
    } catch (const std::logic_error& e) {
        // The message may name the key but not carry its value, so showing or logging it does not
        // give the password away.
        EXPECT_THAT(e.what(), ::testing::Not(::testing::HasSubstr("hunter2")));
        EXPECT_THAT(e.what(), ::testing::HasSubstr("FtpPassword"));
    }
    // The rule holds the other way round too: a plain key asked for as a secret is refused, so
    // each key has one way to be read.
    EXPECT_THROW((void)s.secret(EditionKey::FtpUser), std::logic_error);
}

TEST_F(SettingsFileTest, EditionSettingsLoadFromTheProgramFolder)
{
    // No file: empty settings, so the program still starts.
    const EditionSettings none = EditionSettings::load(m_paths);
    EXPECT_EQ(none.value(EditionKey::LanDbHost), QString());
    EXPECT_EQ(none.secret(EditionKey::DbPassword), QString());

    // load is given no file name, so it must find the file under this spelling by itself.
    put(QStringLiteral("Edition.INI"), "DbSocket=/run/db.sock\r\nDbUser=brannock\r\n");
    const EditionSettings s = EditionSettings::load(m_paths);
    EXPECT_EQ(s.value(EditionKey::DbSocket), QStringLiteral("/run/db.sock"));
    EXPECT_EQ(s.value(EditionKey::DbUser), QStringLiteral("brannock"));
}

} // namespace

namespace {

TEST_F(SettingsFileTest, ReplaceAfterKeepsTheFirstLinesByteForByteAndEndsEveryLineInCrLf)
{
    struct Case {
        const char* name;
        QByteArray before;
        QByteArray after;
    };
    const Case cases[] = {
        {"four lines", "qdm\r\n10.0.0.5\r\n30\r\n90\r\n", "qdm\r\n10.0.0.5\r\n45\r\n120\r\n"},
        {"LF lines, Latin-1 and blanks kept", "Caf\xe9 \n 10.0.0.5\n30\n", "Caf\xe9 \r\n 10.0.0.5\r\n45\r\n120\r\n"},
        {"one line: the second empty", "qdm", "qdm\r\n\r\n45\r\n120\r\n"},
        {"empty file", "", "\r\n\r\n45\r\n120\r\n"},
        {"lines beyond the fourth dropped", "a\r\nb\r\nc\r\nd\r\ne\r\n", "a\r\nb\r\n45\r\n120\r\n"},
    };
    for (const Case& c : cases) {
        put(QStringLiteral("DataSet.Ini"), c.before);
        // 2 is the number of lines to keep; everything after them gives way to the new ones.
        TextFile::replaceAfter(m_paths, QStringLiteral("c:\\DNM\\dataset.ini"), 2, {"45", "120"});
        EXPECT_EQ(bytesOf(QStringLiteral("DataSet.Ini")), c.after) << c.name;
    }
}

TEST_F(SettingsFileTest, ReplaceAfterOnAMissingFileOrAFailedWriteLeavesWhatWasThere)
{
    // With no file there are no first lines to keep, so the call throws rather than make a file
    // with two empty lines at its head.
    EXPECT_THROW(TextFile::replaceAfter(m_paths, QStringLiteral("c:\\dnm\\DataSet.Ini"), 2, {"45", "120"}),
                 platform::FileError);
    EXPECT_FALSE(QFile::exists(m_dir.path() + QStringLiteral("/c/dnm/DataSet.Ini")));

    // A name so long that the temporary file beside it cannot be made: the write fails before the old file is touched.
    const QString longName = QString(250, QLatin1Char('d'));
    // 250 characters fit the limit of 255 bytes that common Linux file systems set for a name, so
    // put succeeds, while a temporary name longer by more than 5 does not fit.
    put(longName, "qdm\r\nhost\r\n30\r\n90\r\n");
    EXPECT_THROW(TextFile::replaceAfter(m_paths, QStringLiteral("c:\\dnm\\") + longName, 2, {"45", "120"}),
                 platform::FileError);
    // The old 30 and 90 are still there in full: a caller that catches the error keeps the
    // settings it had.
    EXPECT_EQ(bytesOf(longName), "qdm\r\nhost\r\n30\r\n90\r\n");
}

} // namespace
