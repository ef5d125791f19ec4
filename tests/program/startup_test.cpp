/*
 * Runs the program's start-up on a folder tree prepared by the test and compares what it leaves on
 * the login panel, the main window and the list of error messages with a table of expected values.
 * A test first writes the logo and settings files, then calls start(), and only then reads form(),
 * login() and desktop, because the files are read during start-up. The parameterised suites vary
 * the install folder, the workstation date, the settings lines and the display resolution. One
 * test builds the program in two steps, the first on another thread, and must reach the same state
 * as a single start. The last two tests call the font arithmetic and the folder lookup directly,
 * without a running program.
 */
#include "app/appscreen.h"
#include "app/editionprofile.h"
#include "shell/tform1.h"
#include "signing/tform3.h"
#include "support/startupfixture.h"
#include "ui/controls.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

// The toolkit's table of hooks for debugging tools (its private qhooks_p.h);
// entry 3 is called with every QObject made.
extern Q_CORE_EXPORT quintptr qtHookData[];

namespace {

constexpr int kAddObjectHook = 3;
// Atomic because the building thread writes it while the hook may read it from another thread. A
// default id equals that of no running thread, so nothing is counted until a thread enters its
// own.
std::atomic<std::thread::id> gWatchedThread;
std::atomic<int> gObjectsMadeThere{0};

// The toolkit calls the hook on the thread that creates the object, so the current thread id tells
// where the object is made. The function's address is stored as a plain integer, so the compiler
// can't check this signature against the call.
void countObjectMade(QObject*)
{
    if (std::this_thread::get_id() == gWatchedThread.load())
        ++gObjectsMadeThere;
}

using startuptest::StartUpTest;

// One installation: where the program lives and what start-up must make of it.
struct EditionCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char* name;
    const char* folder;  // local program folder under the drive root
    // The spelling in the row is the spelling on disk; the two Dunmoor rows differ in it to show
    // that case doesn't matter when the program looks for its folder and files.
    const char* logo;    // local logo file to install, or nullptr
    const char* dataSet; // local "DataSet.Ini" to install, or nullptr
    shell::Edition edition;
    const char* caption;
    const char* loginLabel;
    int loginLabelLeft; // -1: the design position
    bool logoShown;
    bool logoLoaded;
    // Not always the first line of the settings file: the MyComp and Rnl rows install a file that
    // begins with "pkr" but expect their own fixed name here.
    const char* databaseText;
    QStringList databaseItems;
    const char* hostText;
    QStringList hostItems;
    int printSpaceRec, printSpaceRep;
    const char* welcomeLabel;
    int welcomeLabelLeft; // -1: the design position
    const char* memberLabel; // nullptr: the design caption stays
    const char* graveCleanItem; // the item the grave-cleaning list gains, or nullptr
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of EditionCase;
// without it a failure would print the struct's raw bytes.
void PrintTo(const EditionCase& c, std::ostream* os)
{
    *os << c.name;
}

// Every named edition's settings file holds the same four lines.
const QStringList kDataSet = {QStringLiteral("pkr"), QStringLiteral("10.1.1.9"), QStringLiteral("12"),
                              QStringLiteral("34")};

// Has to stand above kEditions, whose rows copy it during static initialisation, which runs from
// top to bottom within a file.
const QStringList kDemo = {QStringLiteral("demo")};

// The rows are initialised by position, so a field added to the middle of EditionCase shifts the
// values after it in every row. UnknownFolder and BelowAnInstallFolder do install a logo and a
// settings file, yet expect the default captions and no picture: a similar folder name or a parent
// that matches is not enough to choose an edition.
const EditionCase kEditions[] = {
    {"Default", "c/brannock", nullptr, nullptr, shell::Edition::Default, "VLM - INTRANET   Ver : 1.8.1.5", "VLM", -1,
     true, false, "", kDemo, "", {}, 0, 0, "VLM", -1, nullptr, nullptr},
    {"Tarvik", "c/dorsql6", "c/dorsql6/Tarvik-Hands.BMP", "c/dorsql6/dataset.ini", shell::Edition::Dorsql6,
     "Tarvik - INTRANET   Ver : 1.8.1.5", "Tarvik", -1, true, true, "pkr",
     {"demo", "tarvik", "corvanta"}, "10.1.1.9", {"lan.example", "public.example"}, 12, 34, "Tarvik", -1, nullptr,
     "VLM"},
    {"Pellbrook", "c/Pellbrook", "c/Pellbrook/m.bmp", "c/Pellbrook/DataSet.Ini", shell::Edition::Pellbrook,
     "Pellbrook - INTRANET Ver : 1.8.1.5", "Pellbrook", -1, true, true, "pkr", kDemo, "10.1.1.9",
     {"client.example"}, 12, 34, "Pellbrook", -1, nullptr, nullptr},
    {"DunmoorLowerCase", "c/dnm", "c/dnm/m.bmp", "c/dnm/DataSet.Ini", shell::Edition::Dnm,
     "Dunmoor - INTRANET Ver : 1.8.1.5", "Dunmoor", -1, true, true, "pkr", kDemo, "10.1.1.9", {"client.example"},
     12, 34, "Dunmoor", -1, nullptr, nullptr},
    {"DunmoorMixedCase", "c/DnM", "c/DnM/M.BMP", "c/DnM/DATASET.INI", shell::Edition::Dnm,
     "Dunmoor - INTRANET Ver : 1.8.1.5", "Dunmoor", -1, true, true, "pkr", kDemo, "10.1.1.9", {"client.example"},
     12, 34, "Dunmoor", -1, nullptr, nullptr},
    {"Kdv", "c/KDV", "c/KDV/KDV.bmp", "c/KDV/DataSet.Ini", shell::Edition::Kdv, "KD VARNHOLT - INTRANET Ver : 1.8.1.5",
     "KD VARNHOLT", -1, true, true, "pkr", kDemo, "10.1.1.9", {"lan.example", "public.example"}, 12, 34,
     "KD VARNHOLT", -1, nullptr, nullptr},
    {"MyComp", "c/mycomp", nullptr, "c/mycomp/DataSet.Ini", shell::Edition::Mycomp, "KTW - INTRANET Ver : 1.8.1.5",
     "My Company", 150, false, false, "MyComp", {"MyComp"}, "lan.example", {"lan.example"}, 12, 34, "KTW", 340,
     "My Comp", "MyComp"},
    {"Rnl", "C/RNL", nullptr, "C/RNL/dataset.INI", shell::Edition::Rnl, "RNL - INTRANET Ver : 1.8.1.5", "Harwick", 150,
     false, false, "RNL", {"RNL"}, "lan.example", {"lan.example", "harwick.example"}, 12, 34, "RNL", 340, "Harwick",
     "RNL"},
    // The default edition reads back only the print spacings that the printer setup keeps in the program folder.
    {"UnknownFolder", "c/dnm2", "c/dnm2/m.bmp", "c/dnm2/DataSet.Ini", shell::Edition::Default,
     "VLM - INTRANET   Ver : 1.8.1.5", "VLM", -1, true, false, "", kDemo, "", {}, 12, 34, "VLM", -1, nullptr, nullptr},
    {"BelowAnInstallFolder", "c/dnm/sub", "c/dnm/sub/m.bmp", "c/dnm/sub/DataSet.Ini", shell::Edition::Default,
     "VLM - INTRANET   Ver : 1.8.1.5", "VLM", -1, true, false, "", kDemo, "", {}, 12, 34, "VLM", -1, nullptr, nullptr},
};

// StartUpTest already is a GoogleTest fixture, which TEST_F uses directly, so only the parameter
// interface is added here; testing::TestWithParam would bring in a second testing::Test base.
class EditionProfiles : public StartUpTest, public testing::WithParamInterface<EditionCase>
{
};

// The body is the same for all rows, and differences between editions belong in the table. The
// checks are EXPECTs, so one wrong value still lets the rest of the row be compared.
TEST_P(EditionProfiles, StartUpAppliesTheEditionOfTheInstallFolder)
{
    const EditionCase& c = GetParam();
    // Both files must be on disk before start(), which reads them. A row with nullptr leaves the
    // file out, and start-up then has to manage without it and without an error.
    if (c.logo)
        writeBitmap(QString::fromLatin1(c.logo));
    if (c.dataSet)
        writeFile(QString::fromLatin1(c.dataSet), kDataSet);

    start(QString::fromLatin1(c.folder));

    // Checked first, with the messages in the failure output: an error stops start-up part of the
    // way, which explains mismatches further down.
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(form().edition, c.edition);
    EXPECT_EQ(form().caption(), QString::fromLatin1(c.caption));
    EXPECT_EQ(login().Label2604.caption(), QString::fromLatin1(c.loginLabel));
    EXPECT_EQ(login().Label2604.left(), c.loginLabelLeft >= 0 ? c.loginLabelLeft : 300); // 300: its design place
    EXPECT_EQ(login().Label2605.caption(), QStringLiteral("INTRANET"));
    // Shown and loaded are separate states. The default edition shows the image control with no
    // picture in it, while MyComp and Rnl hide it.
    EXPECT_EQ(login().Image6.visible(), c.logoShown);
    EXPECT_EQ(login().Image6.hasPicture(), c.logoLoaded);
    if (c.logoLoaded) {
        // The expected path is built from the row's own spelling, so the DunmoorMixedCase row
        // expects M.BMP rather than m.bmp.
        EXPECT_EQ(login().Image6.pictureFile(), local(QString::fromLatin1(c.logo)));
    }
    EXPECT_EQ(login().DataName.text(), QString::fromLatin1(c.databaseText));
    EXPECT_EQ(login().DataName.items(), c.databaseItems);
    EXPECT_EQ(login().DataHost.text(), QString::fromLatin1(c.hostText));
    EXPECT_EQ(login().DataHost.items(), c.hostItems);
    EXPECT_EQ(form().login.PrintSpaceRec, c.printSpaceRec);
    EXPECT_EQ(form().login.PrintSpaceRep, c.printSpaceRep);

    // What the edition changes on the other screens.
    const auto& welcomeLabel = form().get<ui::Label>(QStringLiteral("Label2602"));
    EXPECT_EQ(welcomeLabel.caption(), QString::fromLatin1(c.welcomeLabel));
    // With -1 the position is not checked at all, unlike the login label above, whose design
    // position of 300 is compared.
    if (c.welcomeLabelLeft >= 0) {
        EXPECT_EQ(welcomeLabel.left(), c.welcomeLabelLeft);
    }
    const auto& welcomeLogo = form().get<ui::Image>(QStringLiteral("Image1"));
    EXPECT_EQ(welcomeLogo.visible(), c.logoShown);
    // Both screens must show the same file. Comparing the two controls with each other also covers
    // the rows without a logo, where c.logo is nullptr and can't be turned into a path.
    EXPECT_EQ(welcomeLogo.pictureFile(), login().Image6.pictureFile());
    if (c.memberLabel) {
        EXPECT_EQ(form().get<ui::Label>(QStringLiteral("Label46")).caption(), QString::fromLatin1(c.memberLabel));
    }
    // "Family" first in every edition, then the edition's short name where it has one.
    QStringList graveClean{QStringLiteral("Family")};
    // The lists are compared in order, so Tarvik must give exactly "Family", "VLM", and Pellbrook
    // just "Family".
    if (c.graveCleanItem)
        graveClean << QString::fromLatin1(c.graveCleanItem);
    EXPECT_EQ(form().get<ui::ComboBox>(QStringLiteral("GraveClean")).items(), graveClean);
}

// Names the tests after their rows, as in
// InstallFolders/EditionProfiles.StartUpAppliesTheEditionOfTheInstallFolder/Kdv, so one edition
// can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(InstallFolders, EditionProfiles, testing::ValuesIn(kEditions),
                         [](const auto& info) { return std::string(info.param.name); });

// The folder lies in a second temporary directory, outside the root that stands for the drives, so
// it has no drive letter and curdir takes the network form with two leading backslashes. It is
// called DNM on purpose: under drive c that name selects the Dnm edition, and here it must not.
TEST_F(StartUpTest, AProgramFolderOutsideTheDriveRootRunsTheDefaultEdition)
{
    QTemporaryDir elsewhere;
    QDir().mkpath(elsewhere.path() + QStringLiteral("/DNM"));
    // This test builds the program without start(), so it sets the clock itself, and before the
    // constructor, which runs start-up. A date before 20 January 2016 would disable the Enter
    // button.
    desktop.fakeClock().set(QDateTime(QDate(2024, 3, 15), QTime(8, 30)));
    paths = platform::Paths(root.path(), elsewhere.path() + QStringLiteral("/DNM"));
    program = std::make_unique<program::Program>(services(desktop), 96);

    EXPECT_TRUE(form().login.curdir.startsWith(QStringLiteral("\\\\"))) << form().login.curdir.toStdString();
    EXPECT_EQ(form().edition, shell::Edition::Default);
    EXPECT_TRUE(desktop.errors().isEmpty());
}

// Pins the state an operator meets before login: the login panel is on top, there is no menu, the
// close box is disabled, and the members button stays off.
TEST_F(StartUpTest, LeavesTheLoginPanelAsTheOnlyScreenWithoutMenuOrCloseBox)
{
    start(QStringLiteral("c/brannock"));

    // The test names folders relative to the root, while the program sees them as drive paths:
    // c/brannock becomes c:\brannock.
    EXPECT_EQ(form().login.curdir, QStringLiteral("c:\\brannock"));
    EXPECT_EQ(form().login.aformat.shortDateFormat, QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(form().login.aformat.dateSeparator, QLatin1Char('/'));
    EXPECT_EQ(form().login.tasktimer, 11);
    EXPECT_FALSE(form().login.writecon);
    EXPECT_TRUE(form().login.UserName.isEmpty());

    EXPECT_TRUE(login().Login.showing());
    EXPECT_EQ(form().topPanel(), &login().Login);
    EXPECT_EQ(form().menu(), nullptr);
    EXPECT_FALSE(form().closeEnabled());
    EXPECT_TRUE(login().UsersName1.showing());
    EXPECT_TRUE(login().UsersName1.enabled());
    EXPECT_TRUE(login().GoIn.enabled());
    EXPECT_FALSE(login().Button220.visible());
    EXPECT_FALSE(login().Label1904.visible());
    EXPECT_FALSE(login().Label1905.visible());
    EXPECT_FALSE(login().Label1906.visible());
    EXPECT_FALSE(login().ProgressBar1.visible());
    EXPECT_EQ(login().Password.passwordChar(), QLatin1Char('*'));
    EXPECT_FALSE(form().get<ui::Button>(QStringLiteral("BitBtn1")).enabled()); // "Members" until login

    // The signature window exists from the start, hidden.
    EXPECT_EQ(program->signatureWindow().name(), QStringLiteral("Form3"));
    EXPECT_FALSE(program->signatureWindow().visible());
    EXPECT_EQ(desktop.title(), QStringLiteral("Brannock"));
}

// The program's entry builds the model of the screens on a thread of its own
// while the application starts, and the rest on the GUI thread.
TEST_F(StartUpTest, BuiltInTwoStepsTheModelOnAThreadOfItsOwnTheProgramStartsAsInOne)
{
    // Written once and used by both starts below, so a difference between the two results can't
    // come from the files.
    writeBitmap(QStringLiteral("c/dorsql6/Tarvik-Hands.BMP"));
    writeFile(QStringLiteral("c/dorsql6/dataset.ini"), kDataSet);
    // Takes a snapshot as strings, so two starts can be compared with one EXPECT_EQ after the
    // first program is gone. It reads through the fixture, so it describes whichever program is
    // current when it is called. A missing top panel gives an empty string instead of a null
    // access.
    const auto seen = [this] {
        return QStringList{form().caption(), login().Label2604.caption(), login().Image6.pictureFile(),
                           login().DataName.text(), login().DataName.items().join(QLatin1Char('|')),
                           login().DataHost.text(), login().DataHost.items().join(QLatin1Char('|')),
                           QString::number(form().login.PrintSpaceRec), QString::number(form().login.PrintSpaceRep),
                           form().login.curdir, QString::number(program->appScreen().displayPixelsPerInch()),
                           QString::number(program->appScreen().PixelsPerInch()),
                           form().topPanel() ? form().topPanel()->name() : QString(),
                           QString::number(form().get<ui::Button>(QStringLiteral("BitBtn1")).enabled()),
                           program->signatureWindow().name(), QString::number(program->signatureWindow().visible()),
                           desktop.errors().join(QLatin1Char('\n'))};
    };
    // The one-step start is the reference. Its resolution of 120 must be the one given to create()
    // below, because the snapshot contains the pixel values.
    start(QStringLiteral("c/dorsql6"), QDate(2024, 3, 15), 120);
    const QStringList inOne = seen();
    // The first program is destroyed before the second is built, so the two never exist together;
    // the snapshot holds copies and stays valid.
    program.reset();

    setProgramFolder(QStringLiteral("c/dorsql6"));
    // A Qt object made on the model's thread would belong to a thread that
    // ends; made before the application, it makes that thread the toolkit's main.
    const quintptr hookBefore = qtHookData[kAddObjectHook];
    // The entry is replaced while no building thread runs and put back after the join. The table
    // is plain memory, so changing it while another thread creates objects would be a data race,
    // and leaving it changed would keep the counter hooked into later tests.
    qtHookData[kAddObjectHook] = reinterpret_cast<quintptr>(&countObjectMade);
    std::thread build([this] {
        // Set from inside the thread and before the Program is constructed, so the count covers
        // the whole construction.
        gWatchedThread = std::this_thread::get_id();
        program = std::make_unique<program::Program>(services(desktop), program::Program::CreateLater{});
        // Cleared before the thread ends, because the system may give the same id to a later
        // thread, whose objects would then be counted.
        gWatchedThread = std::thread::id();
    });
    // The join also makes the finished program visible to this thread; until then the program
    // pointer belongs to the building thread.
    build.join();
    qtHookData[kAddObjectHook] = hookBefore;
    EXPECT_EQ(gObjectsMadeThere.load(), 0) << "Qt objects made on the model's thread";
    EXPECT_EQ(program->mainWindow().appScreen, nullptr) << "the creation handler waits for create()";
    // The second step runs on the test's own thread, where Qt objects may be made. Only after it
    // is the main window joined to its appScreen.
    program->create(120);

    // Equality with the reference shows that nothing depends on which thread built the model or on
    // the pause between the steps.
    EXPECT_EQ(seen(), inOne);
    EXPECT_EQ(form().appScreen, &program->appScreen());
    EXPECT_EQ(form().edition, shell::Edition::Dorsql6);
}

// The workstation's date against the earliest date that can be right.
struct DateCase
{
    QDate date;
    // True when the warning label shows and Enter is disabled; the test expects these two to
    // change together.
    bool refused;
};

void PrintTo(const DateCase& c, std::ostream* os)
{
    *os << c.date.toString(Qt::ISODate).toStdString();
}

class DateCheck : public StartUpTest, public testing::WithParamInterface<DateCase>
{
};

// A refused date is not an error: it blocks the Enter button, but start-up runs to its end and
// sets the caption without a message.
TEST_P(DateCheck, AnImpossiblyEarlyDateDisablesEnter)
{
    start(QStringLiteral("c/brannock"), GetParam().date);

    EXPECT_EQ(login().Label1906.showing(), GetParam().refused);
    EXPECT_EQ(login().GoIn.enabled(), !GetParam().refused);
    EXPECT_EQ(form().caption(), QStringLiteral("VLM - INTRANET   Ver : 1.8.1.5")); // start-up went on
    EXPECT_TRUE(desktop.errors().isEmpty());
}

// 20 January 2016 is the first accepted day, with the days on both sides of it tested. 31 December
// 2015 has a later month and day but an earlier year, so it would catch a comparison made part by
// part instead of on the whole date.
INSTANTIATE_TEST_SUITE_P(Dates, DateCheck,
                         testing::Values(DateCase{QDate(2016, 1, 19), true}, DateCase{QDate(2016, 1, 20), false},
                                         DateCase{QDate(2015, 12, 31), true}, DateCase{QDate(2016, 1, 21), false},
                                         DateCase{QDate(2012, 6, 1), true}));

// A named edition whose files are missing or wrong: start-up stops with the
// standard error message where it stands, and the login panel still opens.
TEST_F(StartUpTest, AMissingSettingsFileEndsStartUpWithTheStandardError)
{
    // With the logo in place only the settings file is missing, so start-up gets through the
    // picture step and fails at the next one.
    writeBitmap(QStringLiteral("c/dnm/m.bmp"));
    start(QStringLiteral("c/dnm"));

    // An ASSERT, because front() on an empty list below would be invalid.
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors().front().contains(QStringLiteral("c:\\dnm\\DataSet.Ini")))
        << desktop.errors().front().toStdString();
    EXPECT_EQ(desktop.messages().front().caption, QStringLiteral("Brannock"));
    // The checks follow the order of the steps: caption and picture are already set when the file
    // fails, while the host items and print spacings, which come later, keep their starting
    // values.
    EXPECT_EQ(form().caption(), QStringLiteral("Dunmoor - INTRANET Ver : 1.8.1.5"));
    EXPECT_TRUE(login().Image6.hasPicture());
    EXPECT_TRUE(login().DataHost.items().isEmpty()); // the items come after the file
    EXPECT_EQ(form().login.PrintSpaceRec, 0);
    EXPECT_EQ(form().topPanel(), &login().Login);
    EXPECT_FALSE(form().closeEnabled());
}

// The reverse of the test above: the settings file is there but the logo is not, so an empty
// database name shows that the file was never used. The folder is created as "pellbrook" and the
// message must say "Pellbrook", so the path in it doesn't follow the spelling on disk.
TEST_F(StartUpTest, AMissingLogoEndsStartUpBeforeTheSettingsFile)
{
    writeFile(QStringLiteral("c/pellbrook/DataSet.Ini"), kDataSet);
    start(QStringLiteral("c/pellbrook"));

    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors().front().contains(QStringLiteral("c:\\Pellbrook\\m.bmp")))
        << desktop.errors().front().toStdString();
    EXPECT_EQ(form().caption(), QStringLiteral("Pellbrook - INTRANET Ver : 1.8.1.5"));
    EXPECT_EQ(login().Label2604.caption(), QStringLiteral("Pellbrook"));
    EXPECT_TRUE(login().DataName.text().isEmpty());
    EXPECT_EQ(form().login.PrintSpaceRep, 0);
    EXPECT_TRUE(login().Login.showing());
}

// Print spacings that are not whole numbers, and a file too short to hold them.
struct BadDataSet
{
    const char* name;
    QStringList lines;
    int printSpaceRec; // as far as start-up got
};

void PrintTo(const BadDataSet& c, std::ostream* os)
{
    *os << c.name;
}

class BadPrintSpacing : public StartUpTest, public testing::WithParamInterface<BadDataSet>
{
};

// Nothing is rolled back when start-up stops: values read before the bad line stay, and
// PrintSpaceRep and the host items, which come after it, stay unset.
TEST_P(BadPrintSpacing, EndsStartUpWithTheStandardError)
{
    writeBitmap(QStringLiteral("c/kdv/KDV.bmp"));
    writeFile(QStringLiteral("c/kdv/DataSet.Ini"), GetParam().lines);
    start(QStringLiteral("c/kdv"));

    EXPECT_EQ(desktop.errors().size(), 1);
    EXPECT_EQ(form().login.PrintSpaceRec, GetParam().printSpaceRec);
    EXPECT_EQ(form().login.PrintSpaceRep, 0);
    EXPECT_TRUE(login().DataHost.items().isEmpty());
    EXPECT_TRUE(login().Login.showing());
    EXPECT_EQ(form().caption(), QStringLiteral("KD VARNHOLT - INTRANET Ver : 1.8.1.5"));
}

// "3.5" shows that a fraction is refused rather than rounded or cut to 3. Line4Empty has only
// three lines in its file and must fail just like a fourth line that is not a number.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadPrintSpacing,
    testing::Values(BadDataSet{"TwoLines", {"pkr", "10.1.1.9"}, 0},
                    BadDataSet{"Line3NotANumber", {"pkr", "10.1.1.9", "twelve", "34"}, 0},
                    BadDataSet{"Line4NotANumber", {"pkr", "10.1.1.9", "12", "3.5"}, 12},
                    BadDataSet{"Line4Empty", {"pkr", "10.1.1.9", "12"}, 12}),
    [](const auto& info) { return std::string(info.param.name); });

// In these cases a public, client or Harwick host needs DbSslCa as well, while a LAN host is
// accepted alone. The time-out must be a bare whole number, so "1 minute" is refused and 20 is
// accepted.
TEST_F(StartUpTest, DatabaseSettingsThatCannotBeSafeEndStartUpWithAClearMessage)
{
    struct Case
    {
        const char* settings;
        const char* message; // nullptr: accepted
    };
    const Case cases[] = {
        {"PublicDbHost=public.example\n",
         "The edition settings name a PublicDbHost but no DbSslCa: a database host on the internet is reached only "
         "over TLS, verified with the server's CA file."},
        {"PublicDbHost=public.example\nDbSslCa=/etc/brannock/db-ca.pem\nDbTimeout=20\n", nullptr},
        {"ClientDbHost=client.example\n",
         "The edition settings name a ClientDbHost but no DbSslCa: a database host on the internet is reached only "
         "over TLS, verified with the server's CA file."},
        {"ClientDbHost=client.example\nDbSslCa=/etc/brannock/db-ca.pem\n", nullptr},
        {"LanDbHost=lan.example\nHarwickDbHost=harwick.example\n",
         "The edition settings name a HarwickDbHost but no DbSslCa: a database host on the internet is reached only "
         "over TLS, verified with the server's CA file."},
        {"LanDbHost=lan.example\n", nullptr},
        {"DbTimeout=1 minute\n", "The edition setting DbTimeout '1 minute' is not a whole number of seconds."},
    };
    for (const Case& c : cases) {
        // The cases share one desktop, so messages of the previous case must go first or the count
        // of one error would be wrong. The settings are replaced before start(), which builds the
        // program that reads them.
        desktop.clearMessages();
        settings = platform::EditionSettings::parse(QString::fromLatin1(c.settings));
        start(QStringLiteral("c/brannock"));
        if (c.message) {
            // Ends the whole test on failure, leaving the remaining cases unrun, because front()
            // below needs an error in the list.
            ASSERT_EQ(desktop.errors().size(), 1) << c.settings;
            EXPECT_EQ(desktop.errors().front(), QString::fromLatin1(c.message));
        } else {
            EXPECT_TRUE(desktop.errors().isEmpty()) << c.settings << desktop.errors().join('\n').toStdString();
        }
    }
}

TEST_F(StartUpTest, NoSettingReachesAControlOrAMessage)
{
    writeBitmap(QStringLiteral("c/dorsql6/tarvik-hands.bmp"));
    writeFile(QStringLiteral("c/dorsql6/DataSet.Ini"), kDataSet);
    start(QStringLiteral("c/dorsql6"));

    // Choosing a database makes the check cover the panel after an operator's choice and not just
    // as start-up left it.
    login().DataName.choose(QStringLiteral("tarvik"));
    for (const char* secret : {"Secret-Db-1", "Secret-Tarvik-2", "Secret-Ftp-3"}) {
        const QString s = QString::fromLatin1(secret);
        EXPECT_FALSE(login().DataHost.items().join(QLatin1Char(' ')).contains(s));
        EXPECT_FALSE(login().DataHost.text().contains(s));
        // Looks at every message the desktop recorded, not only errors, so an informational text
        // that quotes a setting would fail as well.
        for (const auto& m : desktop.messages())
            EXPECT_FALSE(m.text.contains(s));
    }
}

// The application's pixels per inch and the main window's font size.
struct PpiCase
{
    int display;
    int fontPoints;
};

class PixelsPerInch : public StartUpTest, public testing::WithParamInterface<PpiCase>
{
};

// PixelsPerInch() must be 120 on every display, while displayPixelsPerInch() keeps the real value;
// code that needs the true resolution has to use the second.
TEST_P(PixelsPerInch, TheApplicationValueIs120AndTheFontFollowsTheDisplay)
{
    start(QStringLiteral("c/brannock"), QDate(2024, 3, 15), GetParam().display);

    EXPECT_EQ(program->appScreen().PixelsPerInch(), 120);
    EXPECT_EQ(program->appScreen().displayPixelsPerInch(), GetParam().display);
    EXPECT_EQ(program->appScreen().mainFontSize(), GetParam().fontPoints);
    EXPECT_EQ(form().appScreen, &program->appScreen());
}

// The sizes match a height of 11 pixels turned into points of 1/72 inch: 11 * 72 / 96 = 8.25 gives
// 8, 11 * 72 / 120 = 6.6 gives 7, and 11 * 72 / 144 = 5.5 gives 6.
INSTANTIATE_TEST_SUITE_P(Displays, PixelsPerInch,
                         testing::Values(PpiCase{96, 8}, PpiCase{120, 7}, PpiCase{144, 6}));

// Height is points * ppi / 72 and points is pixels * 72 / ppi: 9 points at 96 make 12 pixels, and
// 8 points at 120 make 13.33, so 13. The negative case needs its own check, since adding a half
// and rounding down would turn -5.5 into -5 instead of -6.
TEST(FontSize, PointsAndPixelsRoundHalvesAwayFromZero)
{
    EXPECT_EQ(app::TAppScreen::fontHeight(9, 96), 12);
    EXPECT_EQ(app::TAppScreen::fontHeight(8, 120), 13);
    EXPECT_EQ(app::TAppScreen::fontPoints(11, 144), 6); // 5.5
    EXPECT_EQ(app::TAppScreen::fontPoints(-11, 144), -6);
    EXPECT_EQ(app::TAppScreen::fontPoints(12, 96), 9);
    app::TAppScreen screen(144);
    EXPECT_EQ(screen.PixelsPerInch(), 144); // the display's value until start-up sets it
}

// Case is ignored, but otherwise the whole path must match: a trailing backslash, another drive or
// an empty path falls back to the default edition instead of failing.
TEST(EditionTable, InstallFoldersCompareWithTheUpperCasedProgramFolderExactly)
{
    EXPECT_EQ(app::editionProfileFor(QStringLiteral("c:\\dnm")).edition, shell::Edition::Dnm);
    EXPECT_EQ(app::editionProfileFor(QStringLiteral("C:\\Pellbrook")).edition, shell::Edition::Pellbrook);
    EXPECT_EQ(app::editionProfileFor(QStringLiteral("c:\\dnm\\")).edition, shell::Edition::Default);
    EXPECT_EQ(app::editionProfileFor(QStringLiteral("d:\\dnm")).edition, shell::Edition::Default);
    EXPECT_EQ(app::editionProfileFor(QString()).edition, shell::Edition::Default);
    // kEditions covers seven different editions, counting the default; a new profile changes this
    // number and needs a row there too.
    EXPECT_EQ(app::editionProfiles().size(), 7u);
}

} // namespace
