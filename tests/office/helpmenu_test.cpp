// The Help menu against the real server: the user manuals cached in the
// program folder (the newest upload of a topic, a version that is not a
// plain name, a file that cannot be written), the alarm codes of the four
// branches opened with the edition's key, and the version history.

#include "app/branchcodes.h"
#include "app/editionprofile.h"
#include "app/programversion.h"
#include "data/data.h"
#include "office/helpmenu.h"
#include "shell/pleasewait.h"
#include "support/mainwindowfixture.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QVersionNumber>

#include <gtest/gtest.h>

namespace {

/** A real one-page PDF whose text is the given line. */
QByteArray pdfSaying(const QString& line)
{
    QTemporaryFile file;
    // The temporary file has no name until it is opened, and the writer below needs that name.
    EXPECT_TRUE(file.open());
    {
        // The braces end the PDF before it is read: the painter is destroyed first, then the
        // writer, which completes the file. Read any earlier, the bytes could be an unfinished
        // document.
        QPdfWriter writer(file.fileName());
        QPainter painter(&writer);
        painter.drawText(200, 200, line);
    }
    // A second QFile reads the finished document from its start, untouched by the position of the
    // temporary file's own handle.
    QFile back(file.fileName());
    EXPECT_TRUE(back.open(QIODevice::ReadOnly));
    return back.readAll();
}

// Base of all the suites here: Nomsa signed in, the login panel hidden and a real program folder
// in which manuals are cached.
class HelpMenuTest : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure in the base SetUp does not stop this one by itself, so it is tested
        // before the sign-in.
        if (HasFatalFailure())
            return;
        signIn(params(), QStringLiteral("Nomsa"), QStringLiteral("Korvash"));
        form.get<ui::Panel>("Login").hide();
    }

    // Calls the item's handler directly, inside operatorInput as an operator's action; errors are
    // then looked for in desktop.errors().
    void click(const char* item)
    {
        ui::MenuItem& m = form.get<ui::MenuItem>(QString::fromLatin1(item));
        desktop.dispatcher().operatorInput([&] { m.onClick(); });
    }
    // The full path a manual should have in the program folder, used both to compare with what was
    // opened and to put obstacles there.
    QString cached(const QString& name) const { return paths.programDir() + "/" + name; }
    // Stores one upload and returns its tranid. The upload time is given as text, so a test can
    // make the newest upload differ from the last row inserted.
    qint64 manual(const char* topic, const char* version, const QByteArray& bytes, const char* uploaded)
    {
        return insert("usermanual", {{"description", topic}, {"version", version}, {"image1", bytes},
                                     {"uploaddate", uploaded}});
    }

    office::HelpMenu& help = *form.Help;
};

TEST_F(HelpMenuTest, a_manual_is_fetched_once_per_version_and_the_newest_upload_counts)
{
    // The stored topics differ in case from the file names: "SECURITY" must be found and cached as
    // "manual-security-1.0.pdf".
    const struct
    {
        const char* item;
        const char* stored; ///< the topic as head office typed it
        const char* prefix;
    } topics[] = {
        {"Funerals2", "Funerals", "manual-funerals-"},
        {"Security2", "SECURITY", "manual-security-"},
        {"askDiary1", "taskdiary", "manual-taskdiary-"},
    };
    for (const auto& t : topics) {
        desktop.clearMessages();
        const QByteArray old = pdfSaying("old"), newer = pdfSaying("newer");
        const qint64 first = manual(t.stored, "1.0", old, "2026-01-05 10:00:00");
        click(t.item);
        const QString oldFile = cached(QString::fromLatin1(t.prefix) + "1.0.pdf");
        ASSERT_EQ(desktop.openedFiles().last(), oldFile) << t.item;

        // The second opening takes the cached file: the blob is not read again.
        exec(QStringLiteral("UPDATE usermanual SET image1 = NULL WHERE tranid = %1").arg(first));
        // The count is taken first because the path will be the same: one more entry proves that
        // the file was handed to the opener again.
        const qsizetype before = desktop.openedFiles().size();
        click(t.item);
        EXPECT_EQ(desktop.openedFiles().size(), before + 1);
        EXPECT_EQ(desktop.openedFiles().last(), oldFile);
        QFile f(oldFile);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The blob is now NULL in the table, so these bytes can only have come from the first
        // fetch.
        EXPECT_EQ(f.readAll(), old) << t.item;

        // A newer upload, stored before an older one's row: its version and its bytes.
        manual(t.stored, "0.9", pdfSaying("oldest"), "2025-06-01 09:00:00");
        // The newest upload is stored between two older ones, so neither the first nor the last
        // row is the right answer; the upload date has to decide.
        manual(t.stored, "1.1", newer, "2026-03-01 08:00:00");
        manual(t.stored, "0.8", pdfSaying("older"), "2025-01-01 09:00:00");
        click(t.item);
        // A new version gives a new file name, so the cached 1.0 cannot be mistaken for 1.1.
        const QString newFile = cached(QString::fromLatin1(t.prefix) + "1.1.pdf");
        EXPECT_EQ(desktop.openedFiles().last(), newFile) << t.item;
        QFile n(newFile);
        ASSERT_TRUE(n.open(QIODevice::ReadOnly));
        EXPECT_EQ(n.readAll(), newer);
        EXPECT_TRUE(QFile::exists(oldFile)) << "the old version stays beside it";
        EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    }
}

TEST_F(HelpMenuTest, uploads_of_one_moment_are_told_apart_by_their_key)
{
    manual("claims", "3.0", pdfSaying("three"), "2026-02-02 10:00:00");
    // Both uploads carry the same time. The row inserted later has the higher key, so 3.1 is
    // opened and 3.0 is not.
    manual("claims", "3.1", pdfSaying("three one"), "2026-02-02 10:00:00");
    click("Claims2");
    EXPECT_EQ(desktop.openedFiles(), QStringList{cached("manual-claims-3.1.pdf")});
}

TEST_F(HelpMenuTest, the_cached_manual_handed_to_the_opener_is_a_pdf_a_reader_reads)
{
    manual("Vehicle", "2.0", pdfSaying("Vehicle manual"), "2026-04-01 10:00:00");
    click("Vehicle2");
    ASSERT_EQ(desktop.openedFiles().size(), 1);
    QProcess p;
    // pdfinfo is a separate program that must be installed where the tests run; without it the
    // wait fails and the test stops here.
    p.start("pdfinfo", {desktop.openedFiles().first()});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // The one page of pdfSaying must come through the blob, the cache file and the reader.
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+1")));
}

TEST_F(HelpMenuTest, no_row_or_an_unsafe_version_opens_and_writes_nothing)
{
    click("Stock2"); // no row at all
    // Each of these holds a path separator, a parent folder or a drive colon, so as part of a file
    // name it could lead out of the program folder.
    for (const char* bad : {"..\\x", "../x", "x/y", "..", "c:"}) {
        // Leaves the bad version as the only upload, so that no other row can be opened in its
        // place.
        exec("DELETE FROM usermanual");
        manual("members", bad, pdfSaying("bad"), "2026-01-01 00:00:00");
        click("Members1");
    }
    EXPECT_TRUE(desktop.openedFiles().isEmpty());
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    QStringList written;
    // Looks in the program folder, its parent and the test's root, where a version such as "../x"
    // could have put a file.
    for (const QString& dir : {paths.programDir(), paths.programDir() + "/..", root.path()})
        written << QDir(dir).entryList({"*.pdf", "x"}, QDir::Files);
    EXPECT_TRUE(written.isEmpty()) << written.join(", ").toStdString();
}

TEST_F(HelpMenuTest, keys_shows_the_wait_panel_while_fetching_and_a_file_that_cannot_be_written_is_named)
{
    ui::Panel& wait = form.PleaseWait->PleaseWait;
    manual("keys", "5", pdfSaying("keys"), "2026-01-01 00:00:00");
    // Where the file would go stands a folder: the copy cannot be written.
    ASSERT_TRUE(QDir().mkpath(cached("manual-keys-5.pdf")));
    click("Keys2");
    // The wait panel must go away after a failed write too, or it would stay in front of the
    // window.
    EXPECT_FALSE(wait.visible());
    EXPECT_TRUE(desktop.openedFiles().isEmpty());
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors().first().contains("manual-keys-5.pdf")) << desktop.errors().first().toStdString();

    // Written properly once the folder is gone; the panel stands in front through the pause, then goes.
    ASSERT_TRUE(QDir(cached("manual-keys-5.pdf")).removeRecursively());
    bool shownDuringFetch = false;
    // The wait panel is hidden again by the time click returns, so it is observed from a callback
    // that runs during the repaint within the click.
    desktop.duringRepaint([&] { shownDuringFetch = wait.visible() && form.topPanel() == &wait; });
    click("Keys2");
    EXPECT_TRUE(shownDuringFetch);
    // The list holds a single path, so the failed attempt before it opened nothing.
    EXPECT_EQ(desktop.openedFiles(), QStringList{cached("manual-keys-5.pdf")});
    EXPECT_FALSE(wait.visible());
}

// Adds to the Help menu fixture a fresh key and an edition that names Nomsa and Pieter as the
// operators allowed to see alarm codes.
class AlarmCodesTest : public HelpMenuTest
{
protected:
    void SetUp() override
    {
        HelpMenuTest::SetUp();
        if (HasFatalFailure())
            return;
        // The key is made first, since both the settings text and code() use it; codes stored by
        // the test can then be opened by the screen.
        key = app::branchcodes::generateKey();
        settings = platform::EditionSettings::parse("AlarmCodeOperators=Nomsa, Pieter\nBranchCodesKey=" + key + "\n");
    }
    // Seals and stores one code for a branch. Leaving out withKey uses the edition's key; another
    // key makes a code this edition cannot open.
    void code(const QString& branch, const QString& value, const QString& withKey = {})
    {
        app::branchcodes::StoreAlarmCode(db(), withKey.isEmpty() ? key : withKey, branch, "Thandi", value);
    }
    // The order is Korvash, Dravell, Saltrey, Brimhollow, and the expected lists below rely on it.
    QStringList shown() const
    {
        return {help.KorvashCodes.caption(), help.DravellCodes.caption(), help.SaltreyCodes.caption(),
                help.BrimhollowCodes.caption()};
    }
    QString key;
};

TEST_F(AlarmCodesTest, each_branch_shows_its_own_two_newest_codes)
{
    code("Dravell", "11111");
    // The longer name begins with "Dravell" but is another branch, so its 99999 must not appear
    // beside 11111.
    code("Dravell House", "99999");
    for (const char* c : {"30001", "30002", "30003"})
        code("Saltrey", c);
    code("Brimhollow", "40001");
    code("Brimhollow", "40002");
    click("AlarmCodes1");
    EXPECT_EQ(form.topPanel(), &help.alarmcode);
    // The newest code comes first, then six spaces and the one before it. Saltrey's oldest, 30001,
    // drops out, a branch with one code shows it alone, and Korvash has none yet.
    EXPECT_EQ(shown(), (QStringList{"", "11111", "30003      30002", "40002      40001"}));
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_EQ(help.LastCaption.caption(), "Last");
    EXPECT_EQ(help.PrevCaption.caption(), "Prev");
    help.Button508.click();
    EXPECT_FALSE(help.alarmcode.visible());

    // Opening again reads the codes anew.
    code("Korvash", "10001");
    click("AlarmCodes1");
    EXPECT_EQ(shown().first(), "10001");
}

TEST_F(AlarmCodesTest, an_operator_not_listed_reaches_nothing)
{
    code("Korvash", "10001");
    // "nomsa" is refused although "Nomsa" is listed, so this list is compared with regard to case.
    for (const char* user : {"Thandi", "nomsa"}) {
        form.login.UserName = QString::fromLatin1(user);
        click("AlarmCodes1");
        EXPECT_FALSE(help.alarmcode.visible()) << user;
        // The captions are checked as well as the panel: codes must not be filled in behind a
        // hidden panel.
        EXPECT_EQ(shown().join(""), "") << user;
    }
}

TEST_F(AlarmCodesTest, a_code_sealed_with_another_key_shows_the_message_and_no_code)
{
    code("Korvash", "10001");
    code("Saltrey", "30001", app::branchcodes::generateKey());
    click("AlarmCodes1");
    ASSERT_EQ(desktop.errors().size(), 1);
    // Korvash's code, sealed with the right key, is still shown. Saltrey's gives the one error and
    // leaves its caption empty.
    EXPECT_EQ(shown(), (QStringList{"10001", "", "", ""}));
}

// Adds nothing to the fixture; it gives the version history tests a suite name of their own.
class VersionHistoryTest : public HelpMenuTest
{
};

TEST_F(VersionHistoryTest, each_opening_lists_every_line_once_and_writes_its_audit_row)
{
    const QStringList& history = office::VersionHistoryLines();
    ASSERT_FALSE(history.isEmpty());
    // The second opening would show doubled lines if the list were added to instead of replaced,
    // while the audit count must rise from 1 to 2.
    for (int opening = 1; opening <= 2; ++opening) {
        click("VersionInformation2");
        EXPECT_EQ(form.topPanel(), &help.Verpan);
        EXPECT_EQ(help.VerList.items(), history);
        EXPECT_EQ(auditCount("Version info opened."), opening);
    }
    help.Button19.click();
    EXPECT_FALSE(help.Verpan.visible());
}

TEST_F(VersionHistoryTest, the_history_keeps_its_form_newest_first_from_the_programs_own_version)
{
    const QStringList& lines = office::VersionHistoryLines();
    // A header has a version of four numbers and a date of two, two and four digits. Whether the
    // date exists is tested later, when it is parsed.
    static const QRegularExpression header(R"(^Version (\d+\.\d+\.\d+\.\d+) Release (\d\d/\d\d/\d{4})$)");
    const QString rule(41, QLatin1Char('-'));
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_FALSE(lines.last().isEmpty()) << "no empty line after the last entry";

    QList<QVersionNumber> versions;
    QList<QDate> dates;
    // One turn reads one entry: the header, the rule of 41 dashes, then text lines up to an empty
    // line or the end. The index moves inside the body, so there is no step in the loop head.
    for (qsizetype i = 0; i < lines.size();) {
        const QRegularExpressionMatch m = header.match(lines[i]);
        ASSERT_TRUE(m.hasMatch()) << i << ": " << lines[i].toStdString();
        // Stops the test here, since the next line reads lines[i + 1].
        ASSERT_LT(i + 1, lines.size());
        EXPECT_EQ(lines[i + 1], rule) << i + 1;
        versions << QVersionNumber::fromString(m.captured(1));
        dates << QDate::fromString(m.captured(2), "dd/MM/yyyy");
        EXPECT_TRUE(dates.last().isValid()) << m.captured(2).toStdString();
        i += 2;
        while (i < lines.size() && !lines[i].isEmpty()) {
            // A header met inside an entry means the empty line between two entries was left out.
            EXPECT_FALSE(header.match(lines[i]).hasMatch()) << "an entry without its empty line: " << i;
            EXPECT_LE(lines[i].size(), 62) << lines[i].toStdString();
            ++i;
        }
        if (i < lines.size()) {
            ++i; // the one empty line between entries
            // After an empty line another entry must follow; a second empty line would fail the
            // header match at the top of the loop.
            ASSERT_LT(i, lines.size()) << "an empty line at the end";
        }
    }
    for (qsizetype e = 1; e < versions.size(); ++e) {
        // Versions must fall strictly, while two releases may share one date. QVersionNumber
        // compares by number, so 1.10 counts as newer than 1.9, which a comparison of text would
        // reverse.
        EXPECT_LT(versions[e], versions[e - 1]) << e;
        EXPECT_LE(dates[e], dates[e - 1]) << e;
    }
    // The program's own version is taken from the default edition's caption, so raising it there
    // without adding a history entry fails this test.
    const QString own = app::ProgramVersion::fromText(app::defaultEditionProfile().caption).toString();
    EXPECT_EQ(versions.first().toString(), own);
}

} // namespace
