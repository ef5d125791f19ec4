// The member screen's Voice tab and the audio recorder panel on a
// signed-in main window: listing, upload, playing (blob and FTP mirror),
// deletion by the listed operators, and recordings made with a scripted
// recorder filed for the member shown.

#include "memberdocs/doclists.h"
#include "memberdocs/ftpmirror.h"

#include "app/loginpanel.h"
#include "memberdocs/documentstore.h"
#include "memberdocs/imagestab.h"
#include "memberdocs/memberdocscreens.h"
#include "memberdocs/recordingpanel.h"
#include "memberdocs/voicetab.h"
#include "members/memberfixture.h"
#include "platform/editionsettings.h"
#include "shell/menubar.h"
#include "shell/pleasewait.h"
#include "shell/tform1.h"
#include "support/scriptedrecorder.h"

namespace {

using memberdocstest::kDataName;
using memberdocstest::readAll;

// Every test starts at 5 March 2024, 09:07:03. The single digits matter: names built from the
// clock carry no leading zeros, so a playback file is called tempFile5_3_9_7.wav and a recording
// 2024_3_5_9_7_3.wav.
const QDateTime kNow(QDate(2024, 3, 5), QTime(9, 7, 3));

// Holds the signed-in form with one member, 12345678, an emptied FTP share, a fake clock and a
// recorder under the test's control. The signed-in operator is "ann", whose name shows up in
// stored rows and in the grid, while documents put straight into the store are credited to "ben".
class VoiceTest : public memberstest::MemberFixture
{
protected:
    void SetUp() override
    {
        // A fatal assertion in the base only leaves the base's own SetUp, so it is checked for
        // here before anything uses the form or the database.
        MemberFixture::SetUp();
        if (HasFatalFailure())
            return;
        // "zed" is not the operator signed in, so a click on a date plays the recording unless a
        // test names other deleters.
        deleters(QStringLiteral("zed"));
        form.Login->DataName.setText(kDataName);
        form.ftp = memberdocstest::mirrorAccount();
        memberdocstest::clearShare();
        desktop.fakeClock().set(kNow);
        form.setRecorder(recorder);
        policy("12345678");
    }

    /** The edition's VoiceDeleteOperators. */
    void deleters(const QString& names)
    {
        // The assignment replaces the whole settings object, so the share has to be given again
        // each time the operators change; with the share line left out, the mirror's root would be
        // lost from the settings.
        settings = platform::EditionSettings::parse(QStringLiteral("ScansShare=%1\nVoiceDeleteOperators=%2\n")
                                                        .arg(paths.toWindows(memberdocstest::mirrorRoot()), names));
    }

    memberdocs::VoiceTab& tab() { return *form.Voice; }
    memberdocs::RecordingPanel& panel() { return form.memberDocScreens->Panel92; }
    ui::StringGrid& grid() { return tab().VoiceGrid; }

    /** Looks the member up and enters the Voice tab. */
    void openTab(const QString& lidno = QStringLiteral("12345678"))
    {
        // The look-up comes first because the tab lists the recordings of the member looked up
        // last.
        lookUp(lidno);
        enterTab();
    }
    // Goes by way of the home page so that choosing the Voice page is a real change of page even
    // when it is already showing. It does no look-up, so it also serves to test what a second
    // visit to the same member does.
    void enterTab()
    {
        screen().Pages.choose(screen().HomeTab);
        screen().Pages.choose(screen().TabSheet12);
    }
    // Gives one entry per data row, blank rows included, so an empty list yields seven empty
    // strings and not an empty list.
    QStringList listed() { return memberdocstest::listedDescriptions(grid()); }
    int rowOf(const QString& description) { return memberdocstest::rowOfDescription(grid(), description); }
    void upload(const QString& windowsFile, const QString& description)
    {
        // Button163 opens the upload box and Button185 sends what was typed. Nothing is checked
        // here, so callers can use it for refused uploads too.
        tab().Button163.click();
        tab().VoiceFileName.type(windowsFile);
        tab().VoiceDescription.type(description);
        tab().Button185.click();
    }
    /** The audit rows of recordings, oldest first, with their member numbers. */
    QStringList audits() { return memberdocstest::auditRows(db(), {"Voice %", "Image %"}); }
    /** The stored rows of a table: description, type, operator. */
    QStringList stored(const char* table)
    {
        // A table name cannot be bound as a parameter, so it is put into the statement's text;
        // callers pass literals. Sorting by tranid lets tests compare rows in the order they were
        // stored. A row reads like "Call 532024.WAV ann".
        data::Query q(db(), QStringLiteral("SELECT `Description`, ImageType, `user` FROM %1 ORDER BY tranid")
                                .arg(QLatin1String(table)));
        q.open();
        QStringList rows;
        for (; !q.eof(); q.next())
            rows << q.field("Description").asString() + "." + q.field("ImageType").asString() + " " +
                        q.field("user").asString();
        return rows;
    }
    // The local path for a file in c:\reports, the folder where both the playback files and the
    // recordings end up.
    QString working(const char* name) { return local(QStringLiteral("c/reports/") + QLatin1String(name)); }

    // Stands in for the sound device. Tests read its state, its count of starts and the files it
    // saved, and can take its input device away.
    testsupport::ScriptedRecorder recorder;
};

// --- The list -------------------------------------------------------------

TEST_F(VoiceTest, AnEmptyListShowsSevenBlankRowsWhoseClicksDoNothing)
{
    // The member does have a stored document, so the blank list shows that a pdf is filtered out
    // by its type and not that the table was empty.
    memberdocs::StoreDocument(db(), "12345678", "ID Copy", "pdf", "x", "ben");
    openTab();
    EXPECT_EQ(grid().rowCells(0), (QStringList{"ID", "Operator", "Date Uploaded", "Description", ""}));
    EXPECT_EQ(listed(), QStringList(7, QString())) << "documents are the Images tab's";
    // The ID and type columns are hidden by their width, yet their cells are still filled, and
    // later tests read them.
    EXPECT_EQ(grid().colWidth(0), -1);
    EXPECT_EQ(grid().colWidth(4), -1);
    // On a filled row either click would play for this operator: column 3 is the description, and
    // column 2, the date, asks about deletion just for listed operators.
    grid().selectCell(3, 1);
    grid().selectCell(2, 1);
    EXPECT_TRUE(desktop.openedFiles().isEmpty());
    EXPECT_FALSE(tab().VoiceDelete.visible());
    EXPECT_EQ(audits(), QStringList{});
}

TEST_F(VoiceTest, ListsTheRecordingsOncePerVisitGrowingPastSevenRows)
{
    // The returned number is kept because it must appear in the hidden ID column.
    const qint64 first = memberdocs::StoreDocument(db(), "12345678", "Call one", "wav", "x", "ben");
    memberdocs::StoreDocument(db(), "12345678", "Call two", "MP3", "x", "ben");
    memberdocs::StoreDocument(db(), "12345678", "Statement", "mp4", "x", "ben");
    openTab();
    EXPECT_EQ(listed(), (QStringList{"Call one", "Call two", "Statement", "", "", "", ""}));
    // This row went straight into the store, so its date is compared with today's real date;
    // uploads made through the tab show the fake clock's date instead.
    EXPECT_EQ(grid().rowCells(1), (QStringList{QString::number(first), "ben",
                                               QDate::currentDate().toString("dd/MM/yyyy"), "Call one", "wav"}));
    EXPECT_EQ(grid().cell(4, 2), "MP3") << "types are compared without regard to case";

    // A member visited twice is read once; the next lookup reads afresh.
    for (int i = 4; i <= 8; ++i)
        memberdocs::StoreDocument(db(), "12345678", QStringLiteral("Call %1").arg(i), "wav", "x", "ben");
    // No look-up happens here, so the five recordings just stored stay unseen and the fourth row
    // is still blank.
    enterTab();
    EXPECT_EQ(listed().size(), 7);
    EXPECT_EQ(listed()[3], "");
    // Another member's list starts from seven blank rows again.
    policy("22225678");
    // This number also ends in 78, as 12345678 does, so a blank list here shows that recordings
    // are picked by the full member number and not by its ending.
    openTab("22225678");
    EXPECT_EQ(listed(), QStringList(7, QString()));
    openTab();
    // Three recordings and the five added later make eight, and the heading row makes nine.
    ASSERT_EQ(grid().rowCount(), 9) << "the eighth recording adds a row";
    EXPECT_EQ(listed().last(), "Call 8");
}

// --- Upload ---------------------------------------------------------------

TEST_F(VoiceTest, UploadTakesRecordingsAndRefusesOtherTypesAndShortTexts)
{
    // This special number takes part because its uploads are not held to the recording types: the
    // same notes.txt that 12345678 is refused is stored for it, in the plain imagelibrary table.
    policy("00getnew");
    writeFile("c/rec/call.WAV", {"RIFF call"});
    writeFile("c/rec/notes.txt", {"notes"});
    struct Case
    {
        const char* member;
        const char* file;
        const char* description;
        // Which of the two warnings must be showing; an accepted upload shows neither.
        bool noFile, badType;
        const char* table; ///< where it is stored; nullptr: refused
        const char* row;
    };
    // The texts sit on either side of the limits. "Short" has five characters and is refused,
    // "Sixsix" has six and is taken; the file name "a.wav", also five long, is refused even with a
    // good description. Both refusals share the one warning. Slashes and the question mark are
    // dropped from a description, so "Call 5/3/2024?" is stored as "Call 532024", while the file's
    // ending keeps its capitals.
    const Case cases[] = {
        {"12345678", "c:\\rec\\call.WAV", "Call 5/3/2024?", false, false, "imagelibrary78", "Call 532024.WAV ann"},
        {"12345678", "c:\\rec\\notes.txt", "Notes of the call", false, true, nullptr, nullptr},
        {"00getnew", "c:\\rec\\notes.txt", "Notes of the call", false, false, "imagelibrary", "Notes of the call.txt ann"},
        {"12345678", "c:\\rec\\call.WAV", "Short", true, false, nullptr, nullptr},
        {"12345678", "a.wav", "Long enough", true, false, nullptr, nullptr},
        {"12345678", "c:\\rec\\call.WAV", "Sixsix", false, false, "imagelibrary78", "Sixsix.WAV ann"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " " + c.file + " " + c.description);
        openTab(c.member);
        // Earlier cases leave their rows behind, so each accepted case is compared with the table
        // as it stood just before. A refused case has no table name, and passing its null pointer
        // on must be avoided.
        const QStringList before = c.table ? stored(c.table) : QStringList();
        const int audited = audits().size();
        upload(c.file, c.description);
        EXPECT_EQ(tab().VoiceNoFile.visible(), c.noFile);
        EXPECT_EQ(tab().VoiceBadType.visible(), c.badType);
        EXPECT_EQ(tab().Panel89.visible(), c.table == nullptr) << "a refused upload keeps the box open";
        if (c.table) {
            EXPECT_EQ(stored(c.table), before + QStringList{c.row});
            // Takes the part before the first dot, "Call 532024" from "Call 532024.WAV ann". A new
            // case whose description holds a dot would break this.
            const QString description = QString::fromLatin1(c.row).section('.', 0, 0);
            // The tab is not entered again before this search, so the upload itself must have put
            // the row into the grid. That holds for the .txt of 00getnew as well, although its
            // type is not one of the recordings'.
            const int row = rowOf(description);
            EXPECT_EQ(grid().cell(1, row), "ann");
            EXPECT_EQ(grid().cell(2, row), "05/03/2024");
            EXPECT_EQ(audits().last(), "Voice uploaded : " + description + " | " + c.member);
        } else {
            // A refusal must leave no trace in the audit either.
            EXPECT_EQ(audits().size(), audited);
        }
    }
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    // "call.WAV" lists as a recording when the member is read afresh.
    openTab("00getnew");
    openTab();
    EXPECT_EQ(listed().mid(0, 2), (QStringList{"Call 532024", "Sixsix"}));
}

TEST_F(VoiceTest, WithoutUploadRightAnUploadStillGoesAheadAndTheChooserFillsTheName)
{
    // Right 55 is taken away before the tab is opened, so both the opening of the box and the
    // upload run without it.
    withoutRights({55});
    writeFile("c/rec/call.wav", {"RIFF"});
    openTab();
    tab().Button163.click();
    // The answer to the file dialog has to be set before the button that opens the dialog is
    // clicked. It is a local path, and the box must then show it in its Windows form.
    desktop.chooseFile(local("c/rec/call.wav"));
    tab().Button674.click();
    EXPECT_EQ(tab().VoiceFileName.text(), "c:\\rec\\call.wav");
    tab().VoiceDescription.type("Call of today");
    tab().Button185.click();
    EXPECT_EQ(stored("imagelibrary78"), QStringList{"Call of today.wav ann"});
    EXPECT_EQ(listed()[0], "Call of today");

    // Opens the box once more to show that Button184 closes it without an upload.
    tab().Button163.click();
    tab().Button184.click();
    EXPECT_FALSE(tab().Panel89.visible());
}

// --- Playing --------------------------------------------------------------

TEST_F(VoiceTest, PlaysFromTheBlobOrTheMirrorThroughOneWorkingFileAMinute)
{
    memberdocs::StoreDocument(db(), "12345678", "First call", "wav", "blob one", "ben");
    memberdocs::StoreDocument(db(), "12345678", "Second call", "wav", "blob two", "ben");
    // This row is registered without content; its sound lies on the share, under the member
    // number's last two digits and then number, description and type: "78/12345678 Old call.wav".
    memberdocs::RegisterShareDocument(db(), "12345678", "Old call", "wav", "ben");
    memberdocstest::putOnShare("78/12345678 Old call.wav", "from the share");
    openTab();

    grid().selectCell(3, rowOf("First call"));
    // The name is built from day, month, hour and minute, without seconds or the recording's own
    // name. Two recordings of the same type played within one minute therefore share a file.
    EXPECT_EQ(desktop.openedFiles(), QStringList{working("tempFile5_3_9_7.wav")});
    EXPECT_EQ(readAll(working("tempFile5_3_9_7.wav")), "blob one");
    // Within the same minute a blob is written over the working file ...
    desktop.fakeClock().advanceSeconds(20);
    // It is now 09:07:23, still the same minute, and column 1 plays just as the description does.
    grid().selectCell(1, rowOf("Second call"));
    EXPECT_EQ(desktop.openedFiles().size(), 2);
    EXPECT_EQ(readAll(working("tempFile5_3_9_7.wav")), "blob two");
    // ... and a download to it ends with the standard error message, its first audit row kept.
    grid().selectCell(3, rowOf("Old call"));
    // Unlike a blob, a download does not replace a file that is already there, so the second
    // blob's content must survive the failure. The waiting notice must be gone afterwards, error
    // or not.
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_EQ(readAll(working("tempFile5_3_9_7.wav")), "blob two");
    EXPECT_FALSE(form.PleaseWait->PleaseWait.visible());

    // Moves the clock to 09:08:23, which gives the file name a new last number, so the same
    // download now finds no file in its way.
    desktop.fakeClock().advanceSeconds(60);
    grid().selectCell(3, rowOf("Old call"));
    EXPECT_EQ(desktop.openedFiles().last(), working("tempFile5_3_9_8.wav"));
    EXPECT_EQ(readAll(working("tempFile5_3_9_8.wav")), "from the share");
    EXPECT_FALSE(form.PleaseWait->PleaseWait.visible());
    EXPECT_EQ(desktop.errors().size(), 1);

    // Each play writes "found" before the content is fetched and "viewed" after it. The failed
    // download therefore left a single row, and "Old call" has two of the first kind but one of
    // the second.
    EXPECT_EQ(audits(), (QStringList{"Voice found in database : First call.wav | 12345678",
                                     "Image viewed : First call | 12345678",
                                     "Voice found in database : Second call.wav | 12345678",
                                     "Image viewed : Second call | 12345678",
                                     "Voice found in database : Old call.wav | 12345678",
                                     "Voice found in database : Old call.wav | 12345678",
                                     "Image viewed : Old call | 12345678"}));
}

TEST_F(VoiceTest, WithoutViewRightNothingPlays)
{
    memberdocs::StoreDocument(db(), "12345678", "First call", "wav", "x", "ben");
    // Right 56 governs playing. Without it the click ends before the audit, so not even the
    // "found" row is written.
    withoutRights({56});
    openTab();
    grid().selectCell(3, 1);
    EXPECT_TRUE(desktop.openedFiles().isEmpty());
    EXPECT_EQ(audits(), QStringList{});
}

TEST_F(VoiceTest, AnUpdateMembersRowFollowsTheUpdateFileRules)
{
    // The recording has a blob and an ordinary type, so the failure comes from the member number
    // 00getnew alone. It must happen before the first audit row, unlike the failed download above,
    // which leaves one.
    policy("00getnew");
    memberdocs::StoreDocument(db(), "00getnew", "Abc recording", "wav", "x", "ben");
    openTab("00getnew");
    grid().selectCell(3, rowOf("Abc recording"));
    ASSERT_EQ(desktop.errors().size(), 1) << "no file name for the update: the standard error message";
    EXPECT_TRUE(desktop.openedFiles().isEmpty()) << "nothing is played";
    EXPECT_EQ(audits(), QStringList{});
}

// --- Deletion -------------------------------------------------------------

TEST_F(VoiceTest, AListedOperatorDeletesTheRecordingAndItsShareCopy)
{
    // The space after the comma and the capitals are deliberate: "ANN" must match the operator
    // "ann". This call replaces the list given in SetUp.
    deleters(QStringLiteral("zed, ANN"));
    memberdocs::StoreDocument(db(), "12345678", "Keep", "wav", "x", "ben");
    // The audit row names a deletion by this transaction number and not by the description.
    const qint64 id = memberdocs::RegisterShareDocument(db(), "12345678", "Old call", "wav", "ben");
    memberdocstest::putOnShare("78/12345678 Old call.wav", "x");
    openTab();

    // For a listed operator the date column opens the question and touches nothing yet; after a
    // cancel both rows must still be there.
    grid().selectCell(2, rowOf("Old call"));
    ASSERT_TRUE(tab().VoiceDelete.visible());
    EXPECT_TRUE(desktop.openedFiles().isEmpty()) << "held, not played";
    tab().VoiceDeleteCancel.click();
    EXPECT_FALSE(tab().VoiceDelete.visible());
    EXPECT_EQ(stored("imagelibrary78").size(), 2);

    grid().selectCell(2, rowOf("Old call"));
    tab().VoiceDeleteOk.click();
    EXPECT_FALSE(tab().VoiceDelete.visible());
    EXPECT_EQ(stored("imagelibrary78"), QStringList{"Keep.wav ben"});
    // The copy on the mirror goes along with the database row. Its path runs through a folder
    // named after the data name, then the number's last two digits.
    EXPECT_FALSE(QFileInfo::exists(memberdocstest::mirrorRoot() + "/" + kDataName + "/78/12345678 Old call.wav"));
    EXPECT_EQ(audits(), QStringList{QStringLiteral("Image deleted : 12345678 Transaction : %1 | ").arg(id)});
    // With this flag cleared, the next visit reads the list again; left set, the tab would go on
    // showing the deleted recording.
    EXPECT_FALSE(form.member.voiceLoaded) << "the member was reloaded";
    enterTab();
    EXPECT_EQ(listed(), (QStringList{"Keep", "", "", "", "", "", ""}));

    // Another cell plays for a listed operator too.
    grid().selectCell(3, rowOf("Keep"));
    EXPECT_EQ(desktop.openedFiles().size(), 1);
}

TEST_F(VoiceTest, AnUnlistedOperatorsDateClickPlays)
{
    // The operators are those from SetUp, so "ann" is not among them.
    memberdocs::StoreDocument(db(), "12345678", "First call", "wav", "x", "ben");
    openTab();
    grid().selectCell(2, 1);
    EXPECT_FALSE(tab().VoiceDelete.visible());
    EXPECT_EQ(desktop.openedFiles().size(), 1);
}

// --- The recorder ---------------------------------------------------------

TEST_F(VoiceTest, ARecordingSavedIsFiledForTheMemberShownAndListedAtOnce)
{
    openTab();
    // The number is in the panel before it has ever been opened, but opening it from the menu
    // empties the box again, as the checks below show.
    EXPECT_EQ(panel().Edit399.text(), "12345678") << "the lookup writes the member into the panel";
    form.Menu->item("RecordAudio1").click();
    ASSERT_TRUE(panel().Panel92.visible());
    EXPECT_EQ(panel().Edit399.text(), "") << "opened while not recording: the boxes are emptied";
    EXPECT_EQ(panel().Label1610.caption(), "Not Recording");

    panel().Button195.click();
    // The full clock reading, year first and down to the seconds, names the file when the
    // recording starts, long before anything is saved.
    EXPECT_EQ(panel().RecordFile.caption(), "c:\\reports\\2024_3_5_9_7_3.wav");
    EXPECT_EQ(panel().Label1610.caption(), "Recording");
    EXPECT_EQ(panel().Label1610.fontColour(), ui::Colour(0x960000));
    EXPECT_TRUE(recorder.recording());

    // Hidden, the recording goes on; the menu brings the panel back with its boxes.
    panel().RecordDescription.type("Statement of the member");
    // Button192 hides the panel and leaves the recorder running, whereas Button193 also ends the
    // recording.
    panel().Button192.click();
    EXPECT_FALSE(panel().Panel92.visible());
    EXPECT_TRUE(recorder.recording());
    // The same menu item that emptied the boxes earlier must leave them alone now, since a
    // recording is under way; otherwise the description typed would be lost.
    form.Menu->item("RecordAudio1").click();
    EXPECT_EQ(panel().RecordDescription.text(), "Statement of the member");

    // The upload box is opened on purpose, to show that saving a recording closes it as well.
    tab().Button163.click();
    // One click ends the recording, writes the file, stores it and closes the panel. The test
    // never types a member number, so the row goes to 12345678 because that is the member shown.
    panel().Button194.click();
    EXPECT_FALSE(recorder.recording());
    EXPECT_EQ(recorder.saved, QStringList{working("2024_3_5_9_7_3.wav")});
    EXPECT_EQ(panel().Label1610.caption(), "Not Recording");
    EXPECT_FALSE(panel().Panel92.visible());
    EXPECT_FALSE(tab().Panel89.visible());
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();

    EXPECT_EQ(stored("imagelibrary78"), QStringList{"Statement of the member.wav ann"});
    // The table holds this one row, so no condition is needed. The blob must equal the file byte
    // for byte, and the file stays in the folder after it has been stored.
    data::Query q(db(), "SELECT ImageBlob FROM imagelibrary78");
    q.open();
    EXPECT_EQ(q.field("ImageBlob").asBytes(), readAll(working("2024_3_5_9_7_3.wav")));
    EXPECT_TRUE(testsupport::readWave(working("2024_3_5_9_7_3.wav")).has_value());
    EXPECT_EQ(listed()[0], "Statement of the member") << "listed at once";
    EXPECT_EQ(audits(), QStringList{"Voice uploaded : Statement of the member | 12345678"});
}

TEST_F(VoiceTest, CloseWhileRecordingLeavesTheFileAndFilesNothing)
{
    lookUp("12345678");
    // Calls the menu item's handler directly; the member needs to be looked up, but the Voice tab
    // need not be open.
    panel().RecordAudio1Click();
    panel().Button195.click();
    panel().RecordDescription.type("Statement of the member");
    // Closing still ends the recording properly, so the sound is kept as a file, but no row is
    // stored and nothing is audited.
    panel().Button193.click();
    EXPECT_FALSE(panel().Panel92.visible());
    EXPECT_FALSE(recorder.recording());
    EXPECT_TRUE(QFileInfo::exists(working("2024_3_5_9_7_3.wav")));
    EXPECT_EQ(panel().Label1610.caption(), "Not Recording");
    EXPECT_EQ(stored("imagelibrary78"), QStringList{});
    EXPECT_EQ(audits(), QStringList{});
}

TEST_F(VoiceTest, AShortDescriptionStopsTheRecordingAndFilesNothingUntilASecondSave)
{
    lookUp("12345678");
    panel().RecordAudio1Click();
    panel().Button195.click();
    panel().RecordDescription.type("Short");
    // The recorder is stopped and the file written before the description is judged, so a
    // five-character text costs no sound. The refusal is silent: no message, no error, just the
    // panel staying open.
    panel().Button194.click();
    EXPECT_FALSE(recorder.recording());
    EXPECT_TRUE(QFileInfo::exists(working("2024_3_5_9_7_3.wav")));
    EXPECT_TRUE(panel().Panel92.visible());
    EXPECT_TRUE(desktop.errors().isEmpty());
    EXPECT_TRUE(desktop.messages().empty());
    EXPECT_EQ(stored("imagelibrary78"), QStringList{});

    // Typing replaces the old text, and six characters are enough. The second save files the
    // recording already on disk, so the recorder must not save again.
    panel().RecordDescription.type("Short1");
    panel().Button194.click();
    EXPECT_EQ(stored("imagelibrary78"), QStringList{"Short1.wav ann"});
    EXPECT_EQ(recorder.saved.size(), 1) << "the one recording, saved once";
}

TEST_F(VoiceTest, StartDuringARecordingNamesTheNewerFile)
{
    lookUp("12345678");
    panel().RecordAudio1Click();
    panel().Button195.click();
    // Two seconds on, the name ends in 5 instead of 3.
    desktop.fakeClock().advanceSeconds(2);
    panel().Button195.click();
    EXPECT_EQ(recorder.starts, 2);
    EXPECT_EQ(panel().RecordFile.caption(), "c:\\reports\\2024_3_5_9_7_5.wav");
    // Button196 stops and saves without filing anything. The one file saved bears the second name;
    // the first start leaves no file of its own.
    panel().Button196.click();
    EXPECT_EQ(recorder.saved, QStringList{working("2024_3_5_9_7_5.wav")});
    EXPECT_EQ(panel().Label1610.fontColour(), ui::colour::Red);
}

TEST_F(VoiceTest, SaveWithoutARecordedFileShowsTheStandardErrorMessageAndStoresNothing)
{
    lookUp("12345678");
    panel().RecordAudio1Click();
    panel().RecordDescription.type("Nothing recorded yet");
    // The description is long enough, so the missing file is the sole reason for the error.
    panel().Button194.click();
    ASSERT_EQ(desktop.errors().size(), 1) << "before any recording";

    // A workstation without an input device records nothing and saves no file.
    recorder.hasInputDevice = false;
    // Starting still puts a name into the panel although no file will follow it. The save then
    // fails on that name, which is why the second error must mention it; the clock has not moved,
    // so it is built from the starting time.
    panel().Button195.click();
    panel().Button196.click();
    panel().Button194.click();
    ASSERT_EQ(desktop.errors().size(), 2);
    EXPECT_TRUE(desktop.errors()[1].contains("2024_3_5_9_7_3.wav"));
    EXPECT_EQ(stored("imagelibrary78"), QStringList{});
    EXPECT_EQ(audits(), QStringList{});
}

} // namespace
