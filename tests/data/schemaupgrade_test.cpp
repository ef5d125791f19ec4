// Bringing a database up to date: how a step file is read (what each
// statement makes, what a step may not hold), and, against the test server,
// databases as they stood before each step brought level with a new one,
// a second run that applies nothing, a step that stops part way and finishes
// once the data is mended, and the brannock-upgrade-db program itself.
#include "support/atonce.h"
#include "support/dbfixture.h"

#include "data/data.h"
#include "data/schemaupgrade.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace su = data::schemaupgrade;

namespace {

// toStdString() encodes as UTF-8, so names with letters beyond ASCII keep them when they are
// streamed into a failure's message.
std::string str(const QString& s)
{
    return s.toStdString();
}

// Reads the script as one whole step and lists what it makes, in the order made() gives. A refused
// script throws UpgradeError from here, which the caller catches to report the case.
QStringList describedMade(const QString& sql)
{
    QStringList out;
    for (const su::Made& m : su::readStep(QStringLiteral("step.sql"), sql).made())
        out << m.describe();
    return out;
}

// --- Reading a step ----------------------------------------------------------

struct MadeCase
{
    const char* sql;
    // One entry for each thing made. A DROP, an UPDATE or an INSERT that stands beside the
    // definitions adds none.
    QStringList made;
};

// The expected texts show what reading evens out: backticks go, a key's columns lose their prefix
// length and direction, a constraint's name serves as the key's name, and AFTER or FIRST is no
// part of a column's type. For example, UNIQUE k (a(10), `b` DESC) is told as unique key k on t
// (a, b).
TEST(ReadStep, tells_what_each_form_makes)
{
    // Two cases carry a comma within quotes, DEFAULT ',' and DEFAULT 'a, b'. A reader that split
    // the clauses at each comma would break the column's definition there.
    const MadeCase cases[] = {
        {"CREATE TABLE IF NOT EXISTS `tasklist` (tranid INT PRIMARY KEY, a TEXT)", {"table tasklist"}},
        {"ALTER TABLE tblcomments ADD COLUMN IF NOT EXISTS datemod DATETIME NULL AFTER TranUserID",
         {"column tblcomments.datemod"}},
        {"alter table t add if not exists `c` int", {"column t.c"}},
        {"ALTER TABLE t ADD COLUMN IF NOT EXISTS (a INT, b VARCHAR(3) DEFAULT ',')", {"column t.a", "column t.b"}},
        {"ALTER TABLE funeral ADD UNIQUE KEY IF NOT EXISTS funeral_authkey (authkey)",
         {"unique key funeral_authkey on funeral (authkey)"}},
        {"ALTER TABLE t ADD UNIQUE IF NOT EXISTS k (a(10), `b` DESC)", {"unique key k on t (a, b)"}},
        {"ALTER TABLE t ADD CONSTRAINT k UNIQUE KEY IF NOT EXISTS (a)", {"unique key k on t (a)"}},
        {"ALTER TABLE t ADD INDEX IF NOT EXISTS k USING BTREE (a, b)", {"key k on t (a, b)"}},
        {"CREATE UNIQUE INDEX IF NOT EXISTS k ON t (a)", {"unique key k on t (a)"}},
        {"ALTER TABLE tombauth MODIFY authno VARCHAR(30) NOT NULL",
         {"column tombauth.authno as VARCHAR(30) NOT NULL"}},
        {"ALTER TABLE t MODIFY COLUMN c VARCHAR(9) NOT NULL DEFAULT 'a, b' AFTER x", {"column t.c as VARCHAR(9) NOT NULL DEFAULT 'a, b'"}},
        {"ALTER TABLE t MODIFY c INT FIRST", {"column t.c as INT"}},
        {"ALTER TABLE t ADD COLUMN IF NOT EXISTS c INT, DROP INDEX IF EXISTS old_c, ADD KEY IF NOT EXISTS t_c (c)",
         {"column t.c", "key t_c on t (c)"}},
        {"ALTER TABLE t ADD COLUMN IF NOT EXISTS c INT; UPDATE t SET c = 1; INSERT INTO t (c) VALUES (2)",
         {"column t.c"}},
    };
    for (const MadeCase& c : cases) {
        SCOPED_TRACE(c.sql);
        // The try stands within the loop, so a case that is refused by mistake is reported with
        // its SQL and the cases after it still run.
        try {
            EXPECT_EQ(describedMade(QString::fromUtf8(c.sql)), c.made);
        } catch (const su::UpgradeError& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

// A script that readStep() has to refuse as a whole, even where one clause of several is the
// reason, as in the case that adds c and then drops c2.
struct RefusedCase
{
    const char* sql;
    const char* why; // part of the message
};

TEST(ReadStep, refuses_what_a_step_may_not_hold_and_names_the_line)
{
    // A step that stopped part way is run again from its start. A form without IF NOT EXISTS or IF
    // EXISTS would then fail on what the first attempt had already done, which is why those forms
    // are refused when the step is read.
    const RefusedCase cases[] = {
        {"ALTER TABLE t ADD COLUMN c INT", "line 1: ADD COLUMN without IF NOT EXISTS"},
        {"ALTER TABLE t ADD c INT", "ADD COLUMN without IF NOT EXISTS"},
        {"ALTER TABLE t ADD UNIQUE KEY k (a)", "ADD KEY without IF NOT EXISTS"},
        {"CREATE TABLE t (a INT)", "CREATE TABLE without IF NOT EXISTS"},
        {"CREATE INDEX k ON t (a)", "CREATE INDEX without IF NOT EXISTS"},
        {"ALTER TABLE t ADD UNIQUE KEY IF NOT EXISTS (a)", "a key without a name"},
        {"ALTER TABLE t DROP COLUMN c", "drops no column"},
        {"ALTER TABLE t ADD COLUMN IF NOT EXISTS c INT,\n  DROP c2", "line 2: a step drops no column"},
        {"ALTER TABLE t DROP INDEX k", "DROP KEY without IF EXISTS"},
        {"DROP TABLE t", "DROP: a step drops no table and deletes no row"},
        {"DELETE FROM t", "DELETE: a step drops no table"},
        {"TRUNCATE t", "TRUNCATE: a step drops no table"},
        {"ALTER TABLE t CHANGE a b INT", "CHANGE: not a form the upgrade can look up"},
        {"ALTER TABLE t ADD PRIMARY KEY (a)", "ADD PRIMARY: not a form"},
        {"ALTER TABLE qdm.t ADD COLUMN IF NOT EXISTS c INT", "named with its database"},
        {"SET @a = 1", "SET: not a statement a step may hold"},
        {"UPDATE t SET a = 1", "makes no table, column, key or column type"},
        {"-- only words\n", "makes no table"},
        {"ALTER TABLE t ADD COLUMN IF NOT EXISTS c VARCHAR(3) DEFAULT 'x", "a quote ' is not closed"},
        {"CREATE TABLE IF NOT EXISTS RepatTrip (a INT)", "line 1: the table RepatTrip is not written in lower case"},
        {"ALTER TABLE\n  `accesslogOld` ADD COLUMN IF NOT EXISTS c INT", "line 2: the table accesslogOld is not"},
        {"CREATE INDEX IF NOT EXISTS k ON Vehicle (a)", "the table Vehicle is not written in lower case"},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.sql);
        try {
            su::readStep(QStringLiteral("upgrade/99-step.sql"), QString::fromUtf8(c.sql));
            ADD_FAILURE() << "read without a word";
        } catch (const su::UpgradeError& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("upgrade/99-step.sql"))) << e.what();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.why))) << e.what();
        }
    }
}

// Semicolons within quotes, backticks and comments split nothing, and the empty statement between
// two bare semicolons is left out, so three statements remain. The last one needs no semicolon,
// and the remark after it is cut off together with the blank before it.
TEST(ReadStep, splits_at_semicolons_outside_quotes_and_comments_and_keeps_each_line)
{
    const QString script = QStringLiteral("-- a comment; not a statement\n"
                                          "UPDATE t SET a = 'x;y', b = \"it''s; \\\" fine\";\n"
                                          "/* a; block\n comment */ UPDATE `odd;name` SET c = 1 # trailing; remark\n"
                                          ";\n;\n"
                                          "ALTER TABLE t ADD COLUMN IF NOT EXISTS c INT -- last, no semicolon\n");
    const std::vector<su::Statement> s = su::splitStatements(script);
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(str(s[0].sql), "UPDATE t SET a = 'x;y', b = \"it''s; \\\" fine\"");
    EXPECT_EQ(s[0].line, 2);
    // Just the start is compared, so the test leaves open what becomes of the remark that trails
    // this statement.
    EXPECT_TRUE(s[1].sql.startsWith(QStringLiteral("UPDATE `odd;name`"))) << str(s[1].sql);
    EXPECT_EQ(s[1].line, 4);
    EXPECT_EQ(str(s[2].sql), "ALTER TABLE t ADD COLUMN IF NOT EXISTS c INT");
    EXPECT_EQ(s[2].line, 7);
}

// --- The steps of this checkout ---------------------------------------------

/**
 * Every step of schema/upgrade/, with the statements that turn a table of a
 * new database back into the table as it stood before the step. A new step
 * is one more row.
 */
struct StepCase
{
    const char* file;
    // Run one after the other by OldDatabase::before(), so the order counts: a key goes before the
    // columns it covers or in the same statement, and a FORCE that rebuilds the table comes last.
    QStringList before;
    /** Later steps the table as it stood also needs: their keys are on columns this step makes. */
    std::vector<const char*> laterSteps = {};
};

// The rows stand in the order in which readSchemaFolder() gives the upgrade files, since
// CheckoutSteps compares the two lists entry by entry. The test of the earliest database also
// relies on it, as it turns the steps back from the last row to the first.
const StepCase kSteps[] = {
    {"01-users-secflags.sql",
     {"ALTER TABLE users MODIFY insec VARCHAR(1) NOT NULL DEFAULT '0', MODIFY opsec VARCHAR(1) NOT NULL DEFAULT '0'"}},
    {"01-users-wrongpasswords.sql", {"ALTER TABLE users DROP COLUMN wrongpasswords, DROP COLUMN lastwrong"}},
    {"02-imagelibrary-updateversion.sql", {"ALTER TABLE imagelibrary DROP COLUMN UpdateVersion"}},
    {"02-imagelibrarynn-updateversion.sql", [] {
         // This lambda is called on the spot and gives one statement for each of imagelibrary00 to
         // imagelibrary99. The number is padded with zeros to two digits, so i = 7 names
         // imagelibrary07.
         QStringList drops;
         for (int i = 0; i < 100; ++i)
             drops << QStringLiteral("ALTER TABLE imagelibrary%1 DROP COLUMN UpdateVersion").arg(i, 2, 10, QChar(u'0'));
         return drops;
     }()},
    {"03-extrapol-slotkeys.sql",
     {"ALTER TABLE extrapol DROP INDEX extrapol_secpol2, DROP INDEX extrapol_secpol3, DROP INDEX extrapol_secpol4"
      ", DROP INDEX extrapol_secpol5, DROP INDEX extrapol_secpol6"}},
    {"03-postsend-register.sql",
     {"ALTER TABLE postsend DROP COLUMN lidbranch, DROP COLUMN sendby, DROP COLUMN brref, DROP COLUMN recdate, "
      "DROP COLUMN formback, DROP COLUMN formbackdate, DROP COLUMN scanby, DROP COLUMN scandate, DROP COLUMN cellnr, "
      "DROP COLUMN add1, DROP COLUMN add2, DROP COLUMN add3, DROP COLUMN add4"}},
    {"03-tblcomments-datemod.sql", {"ALTER TABLE tblcomments DROP COLUMN datemod"}},
    {"04-branchmember-bettot.sql", {"ALTER TABLE branchmember DROP COLUMN bettot"}},
    {"05-cutdate-period.sql", {"ALTER TABLE cutdate DROP INDEX cutdate_period, DROP COLUMN period"}},
    {"09-funeral-authkey.sql", {"ALTER TABLE funeral DROP INDEX funeral_authkey, DROP COLUMN authkey"}},
    {"10-body-tagkey.sql", {"ALTER TABLE body DROP INDEX body_tagkey, DROP COLUMN tagkey"}},
    {"10-tombauth-key.sql", {"ALTER TABLE tombauth DROP INDEX tombauth_authno, MODIFY authno TEXT NULL"}},
    {"10-tombstone-once.sql",
     {"ALTER TABLE tombstone DROP INDEX tombstone_fromclaim, DROP COLUMN fromclaim",
      "ALTER TABLE tombmark DROP INDEX tombmark_firstfor, DROP COLUMN firstfor"}},
    {"11-tasks-columns.sql",
     {
      // The later keys on these columns go first: a dropped column would leave them narrower.
      "ALTER TABLE tasks DROP INDEX IF EXISTS tasks_status_irnr"
      ", DROP INDEX IF EXISTS tasks_korvash_open, DROP INDEX IF EXISTS tasks_korvash_due"
      ", DROP INDEX IF EXISTS tasks_dravell_open, DROP INDEX IF EXISTS tasks_dravell_due"
      ", DROP INDEX IF EXISTS tasks_fenrock_open, DROP INDEX IF EXISTS tasks_fenrock_due"
      ", DROP INDEX IF EXISTS tasks_saltrey_open, DROP INDEX IF EXISTS tasks_saltrey_due"
      ", DROP INDEX IF EXISTS tasks_brimhollow_open, DROP INDEX IF EXISTS tasks_brimhollow_due"
      ", DROP INDEX IF EXISTS tasks_workshop_open, DROP INDEX IF EXISTS tasks_workshop_due"
      ", DROP INDEX IF EXISTS tasks_headoffice_open, DROP INDEX IF EXISTS tasks_headoffice_due",
      "ALTER TABLE tasks DROP COLUMN taskby, DROP COLUMN taskuser, DROP COLUMN tasknote"
      ", DROP COLUMN statusday, DROP COLUMN urgentn, DROP COLUMN train, DROP COLUMN taskorder"
      ", DROP COLUMN diaryid, DROP COLUMN emailcomm, DROP COLUMN recurmail, DROP COLUMN taskreset"
      ", DROP COLUMN taskstat1, DROP COLUMN taskstat2, DROP COLUMN taskstat3"
      ", DROP COLUMN taskstat4, DROP COLUMN taskstat5, DROP COLUMN taskstat6"
      ", DROP COLUMN taskstat7, DROP COLUMN taskstat8, DROP COLUMN taskstat9"
      ", DROP COLUMN taskstat10, DROP COLUMN taskstat11, DROP COLUMN taskstat12"
      ", DROP COLUMN taskstat13, DROP COLUMN taskstat14, DROP COLUMN taskstat15"
      ", DROP COLUMN statusday1, DROP COLUMN statusday2, DROP COLUMN statusday3"
      ", DROP COLUMN statusday4, DROP COLUMN statusday5, DROP COLUMN statusday6"
      ", DROP COLUMN statusday7, DROP COLUMN statusday8, DROP COLUMN statusday9"
      ", DROP COLUMN statusday10, DROP COLUMN statusday11, DROP COLUMN statusday12"
      ", DROP COLUMN statusday13, DROP COLUMN statusday14, DROP COLUMN statusday15"
      ", DROP COLUMN task1date, DROP COLUMN task2date, DROP COLUMN task3date"
      ", DROP COLUMN task4date, DROP COLUMN task5date, DROP COLUMN task6date"
      ", DROP COLUMN task7date, DROP COLUMN task8date, DROP COLUMN task9date"
      ", DROP COLUMN task10date, DROP COLUMN task11date, DROP COLUMN task12date"
      ", DROP COLUMN task13date, DROP COLUMN task14date, DROP COLUMN task15date"
      ", DROP COLUMN newtf, DROP COLUMN newt1, DROP COLUMN newt2, DROP COLUMN newt3"
      ", DROP COLUMN newt4, DROP COLUMN newt5, DROP COLUMN newt6, DROP COLUMN newt7"
      ", DROP COLUMN newt8, DROP COLUMN newt9, DROP COLUMN newt10, DROP COLUMN newt11"
      ", DROP COLUMN newt12, DROP COLUMN newt13, DROP COLUMN newt14, DROP COLUMN newt15"
      ", DROP COLUMN comaddf, DROP COLUMN comadd1, DROP COLUMN comadd2, DROP COLUMN comadd3"
      ", DROP COLUMN comadd4, DROP COLUMN comadd5, DROP COLUMN comadd6, DROP COLUMN comadd7"
      ", DROP COLUMN comadd8, DROP COLUMN comadd9, DROP COLUMN comadd10, DROP COLUMN comadd11"
      ", DROP COLUMN comadd12, DROP COLUMN comadd13, DROP COLUMN comadd14, DROP COLUMN comadd15"
      ", DROP COLUMN comadddate, DROP COLUMN comadddate1, DROP COLUMN comadddate2"
      ", DROP COLUMN comadddate3, DROP COLUMN comadddate4, DROP COLUMN comadddate5"
      ", DROP COLUMN comadddate6, DROP COLUMN comadddate7, DROP COLUMN comadddate8"
      ", DROP COLUMN comadddate9, DROP COLUMN comadddate10, DROP COLUMN comadddate11"
      ", DROP COLUMN comadddate12, DROP COLUMN comadddate13, DROP COLUMN comadddate14"
      ", DROP COLUMN comadddate15, DROP COLUMN lastopen, DROP COLUMN lastopen1"
      ", DROP COLUMN lastopen2, DROP COLUMN lastopen3, DROP COLUMN lastopen4"
      ", DROP COLUMN lastopen5, DROP COLUMN lastopen6, DROP COLUMN lastopen7"
      ", DROP COLUMN lastopen8, DROP COLUMN lastopen9, DROP COLUMN lastopen10"
      ", DROP COLUMN lastopen11, DROP COLUMN lastopen12, DROP COLUMN lastopen13"
      ", DROP COLUMN lastopen14, DROP COLUMN lastopen15, DROP COLUMN recura, DROP COLUMN recurb"
      ", DROP COLUMN recurc, DROP COLUMN recurd, DROP COLUMN recure, DROP COLUMN recurf"
      ", DROP COLUMN recurg, DROP COLUMN recurh, DROP COLUMN recuri, DROP COLUMN recurday"
      ", DROP COLUMN recdayofweek, DROP COLUMN recurgam, DROP COLUMN recurdate1"
      ", DROP COLUMN recurdate2, DROP COLUMN recurdate3, DROP COLUMN recurdate4"
      ", DROP COLUMN recurdate5, DROP COLUMN recurdate6, DROP COLUMN recurdate7"
      ", DROP COLUMN recurdate8, DROP COLUMN recurdate9, DROP COLUMN recurdate10"
      ", DROP COLUMN recurdate11, DROP COLUMN recurdate12, DROP COLUMN recurdate13"
      ", DROP COLUMN recurdate14, DROP COLUMN recurdate15, DROP COLUMN korvashstat"
      ", DROP COLUMN korvashwhen, DROP COLUMN korvashwho, DROP COLUMN korvashrecur"
      ", DROP COLUMN dravellstat, DROP COLUMN dravellwhen, DROP COLUMN dravellwho"
      ", DROP COLUMN dravellrecur, DROP COLUMN fenrockstat, DROP COLUMN fenrockwhen"
      ", DROP COLUMN fenrockwho, DROP COLUMN fenrockrecur, DROP COLUMN saltreystat"
      ", DROP COLUMN saltreywhen, DROP COLUMN saltreywho, DROP COLUMN saltreyrecur"
      ", DROP COLUMN brimhollowstat, DROP COLUMN brimhollowwhen, DROP COLUMN brimhollowwho"
      ", DROP COLUMN brimhollowrecur, DROP COLUMN workshopstat, DROP COLUMN workshopwhen"
      ", DROP COLUMN workshopwho, DROP COLUMN workshoprecur, DROP COLUMN HeadOfficestat"
      ", DROP COLUMN HeadOfficewhen, DROP COLUMN HeadOfficewho, DROP COLUMN HeadOfficerecur"
      ", DROP COLUMN linkup1, DROP COLUMN linkupdesc1, DROP COLUMN linkup2"
      ", DROP COLUMN linkupdesc2, DROP COLUMN linkup3, DROP COLUMN linkupdesc3"
      ", DROP COLUMN linkup4, DROP COLUMN linkupdesc4, DROP COLUMN linkup5"
      ", DROP COLUMN linkupdesc5, DROP COLUMN linkup6, DROP COLUMN linkupdesc6"
      ", DROP COLUMN linkup7, DROP COLUMN linkupdesc7, DROP COLUMN linkup8"
      ", DROP COLUMN linkupdesc8, DROP COLUMN linkup9, DROP COLUMN linkupdesc9"
      ", DROP COLUMN linkup10, DROP COLUMN linkupdesc10, DROP COLUMN linkdo1"
      ", DROP COLUMN linkdodesc1, DROP COLUMN linkdo2, DROP COLUMN linkdodesc2"
      ", DROP COLUMN linkdo3, DROP COLUMN linkdodesc3, DROP COLUMN linkdo4"
      ", DROP COLUMN linkdodesc4, DROP COLUMN linkdo5, DROP COLUMN linkdodesc5"
      ", DROP COLUMN linkdo6, DROP COLUMN linkdodesc6, DROP COLUMN linkdo7"
      ", DROP COLUMN linkdodesc7, DROP COLUMN linkdo8, DROP COLUMN linkdodesc8"
      ", DROP COLUMN linkdo9, DROP COLUMN linkdodesc9, DROP COLUMN linkdo10"
      ", DROP COLUMN linkdodesc10",
      // Dropped columns stay in an instantly altered table's rows until it is
      // rebuilt; an old table never had them.
      "ALTER TABLE tasks FORCE"},
     {"24-tick-and-list-indexes.sql"}},
    {"11-tasks-creatorkey.sql", {"ALTER TABLE tasks DROP INDEX tasks_taskfrom"}},
    {"11-tasks-slotkeys.sql",
     {"ALTER TABLE tasks DROP INDEX tasks_taskto1, DROP INDEX tasks_taskto2, DROP INDEX tasks_taskto3"
      ", DROP INDEX tasks_taskto4, DROP INDEX tasks_taskto5, DROP INDEX tasks_taskto6"
      ", DROP INDEX tasks_taskto7, DROP INDEX tasks_taskto8, DROP INDEX tasks_taskto9"
      ", DROP INDEX tasks_taskto10, DROP INDEX tasks_taskto11, DROP INDEX tasks_taskto12"
      ", DROP INDEX tasks_taskto13, DROP INDEX tasks_taskto14, DROP INDEX tasks_taskto15"}},
    {"15-bookings-daykey.sql", {"ALTER TABLE bookings DROP INDEX bookings_day"}},
    {"15-generat-runs.sql",
     {"ALTER TABLE generat DROP COLUMN fuelingen, DROP COLUMN laststart, DROP COLUMN lastnote, DROP COLUMN lastuser"
      ", DROP COLUMN lastir, DROP COLUMN irnr2, DROP COLUMN manconf, DROP COLUMN manconftime, DROP COLUMN nextauth"
      ", DROP COLUMN sauser, DROP COLUMN satime, DROP COLUMN sawuser, DROP COLUMN sawtime, DROP COLUMN lastinsp"
      ", DROP COLUMN nextserv, DROP COLUMN servdate"}},
    {"15-incident-report.sql",
     {"ALTER TABLE incident DROP COLUMN whenfi, DROP COLUMN repwho, DROP COLUMN repwhere, DROP COLUMN repwhat"
      ", DROP COLUMN repwhy, DROP COLUMN repcomm"}},
    {"15-lowerdev-service.sql", {"ALTER TABLE lowerdev DROP COLUMN servdate, DROP COLUMN Prevserv"}},
    {"15-trip-testdrive.sql",
     {"ALTER TABLE trip DROP INDEX trip_vehreg, DROP INDEX trip_vehreg_endkm, DROP COLUMN vehreg, DROP COLUMN reason"
      ", DROP COLUMN timestart, DROP COLUMN `user`, DROP COLUMN branch"}},
    {"15-trip-vehiclemovement.sql",
     {"ALTER TABLE trip DROP COLUMN timeauth, DROP COLUMN authby, DROP COLUMN driver, DROP COLUMN timeend"
      ", DROP COLUMN tripcanwho"}},
    {"15-trip-wholerecord.sql",
     {"ALTER TABLE trip DROP INDEX trip_mortno, MODIFY startkm VARCHAR(20) NOT NULL DEFAULT '0'"
      ", MODIFY endkm VARCHAR(20) NOT NULL DEFAULT '0', "
      "DROP COLUMN route, DROP COLUMN deceased, DROP COLUMN mortno, DROP COLUMN `member`"
      ", DROP COLUMN tup, DROP COLUMN canauth, DROP COLUMN pass1, DROP COLUMN pass2"
      ", DROP COLUMN pass3, DROP COLUMN pass4, DROP COLUMN pass5, DROP COLUMN pass6"
      ", DROP COLUMN pass7, DROP COLUMN pass8, DROP COLUMN pass9, DROP COLUMN pass1ch"
      ", DROP COLUMN pass2ch, DROP COLUMN pass3ch, DROP COLUMN pass4ch, DROP COLUMN pass5ch"
      ", DROP COLUMN pass6ch, DROP COLUMN pass7ch, DROP COLUMN pass8ch, DROP COLUMN pass9ch"
      ", DROP COLUMN htom, DROP COLUMN mtoh, DROP COLUMN htoc, DROP COLUMN ctog, DROP COLUMN trnr"
      ", DROP COLUMN fueldriver, DROP COLUMN fuell, DROP COLUMN otherp, DROP COLUMN nowtime1"
      ", DROP COLUMN nowtime2, DROP COLUMN fuelauth, DROP COLUMN tcnr, DROP COLUMN `2fuel`"
      ", DROP COLUMN `2lit`, DROP COLUMN authdate, DROP COLUMN tripcan, DROP COLUMN tripcanwhen"
      ", DROP COLUMN vigil, DROP COLUMN violat"}},
    {"15-vehhist-ordnr.sql", {"ALTER TABLE vehhist DROP COLUMN ordnr"}},
    {"15-vehhist-reports.sql",
     {"ALTER TABLE vehhist DROP INDEX vehhist_fixed, DROP INDEX vehhist_whatwrong, ADD KEY vehhist_vehreg (vehreg)"
      ", MODIFY reqdate DATETIME NULL DEFAULT NULL, DROP COLUMN refnr, DROP COLUMN reqnr, DROP COLUMN compl"
      ", DROP COLUMN updateby, DROP COLUMN reporter, DROP COLUMN driver, DROP COLUMN whatwrong"
      ", DROP COLUMN branchcomm, DROP COLUMN fixed, DROP COLUMN saldeduc, DROP COLUMN saldone"
      ", DROP COLUMN salwho, DROP COLUMN salwhen, DROP COLUMN whenrep, DROP COLUMN reprefnr"
      ", DROP COLUMN daterep, DROP COLUMN irnr, DROP COLUMN netcheck",
      "ALTER TABLE vehhist FORCE"}},
    {"15-vehicle-register.sql",
     {
      "ALTER TABLE vehicle DROP COLUMN description, DROP COLUMN regdate, DROP COLUMN vehmake"
      ", DROP COLUMN vehmodel, DROP COLUMN `2radio`, DROP COLUMN lpoli, DROP COLUMN chbat"
      ", DROP COLUMN chtyr, DROP COLUMN chnet, DROP COLUMN chser, DROP COLUMN vehsold"
      ", DROP COLUMN odometer, DROP COLUMN nextref, DROP COLUMN assetnr, DROP COLUMN vehyear"
      ", DROP COLUMN netsys, DROP COLUMN netexp, DROP COLUMN nextserv, DROP COLUMN servmon"
      ", DROP COLUMN servint, DROP COLUMN servtype, DROP COLUMN brakerep, DROP COLUMN servord"
      ", DROP COLUMN servplan, DROP COLUMN servtyp, DROP COLUMN servcom, DROP COLUMN mechread"
      ", DROP COLUMN nextdate, DROP COLUMN `5kkm`, DROP COLUMN brline, DROP COLUMN brpad"
      ", DROP COLUMN brakemail, DROP COLUMN nettest, DROP COLUMN nettestnotice"
      ", DROP COLUMN tyrpres, DROP COLUMN nexttyr, DROP COLUMN tyreord, DROP COLUMN tyreordam"
      ", DROP COLUMN tyreorddone, DROP COLUMN batnr, DROP COLUMN batwarex, DROP COLUMN battcomm"
      ", DROP COLUMN nextbat, DROP COLUMN batex0, DROP COLUMN batex1, DROP COLUMN batex3"
      ", DROP COLUMN batchargedate, DROP COLUMN batchargeuser, DROP COLUMN batord"
      ", DROP COLUMN conttype, DROP COLUMN contend, DROP COLUMN netbat, DROP COLUMN netbatord"
      ", DROP COLUMN netbatcomp, DROP COLUMN netbatdone, DROP COLUMN netbatwhen"
      ", DROP COLUMN netcontuser, DROP COLUMN netcontdate, DROP COLUMN finhouse"
      ", DROP COLUMN accnr, DROP COLUMN bank, DROP COLUMN finalpay, DROP COLUMN ownera"
      ", DROP COLUMN warrkm, DROP COLUMN logreq, DROP COLUMN logrec, DROP COLUMN regcom"
      ", DROP COLUMN logbookorig, DROP COLUMN logbookcop, DROP COLUMN logbookinfo"
      ", DROP COLUMN regch, DROP COLUMN regchord, DROP COLUMN lrec, DROP COLUMN lrecm"
      ", DROP COLUMN newlogrec, DROP COLUMN preb, DROP COLUMN cor, DROP COLUMN compl"
      ", DROP COLUMN loghr, DROP COLUMN insig, DROP COLUMN tranname, DROP COLUMN reregwho"
      ", DROP COLUMN reregwhen, DROP COLUMN logscanwho, DROP COLUMN logscanwhen"
      ", DROP COLUMN regpurord, DROP COLUMN regdone, DROP COLUMN plonveh, DROP COLUMN plonvehwho"
      ", DROP COLUMN plonvehwhen, DROP COLUMN cortest, DROP COLUMN corcom, DROP COLUMN insure"
      ", DROP COLUMN inspol, DROP COLUMN insprem, DROP COLUMN insam, DROP COLUMN vehwei"
      ", DROP COLUMN vehload, DROP COLUMN tyrsize, DROP COLUMN warexkm, DROP COLUMN warexpdate"
      ", DROP COLUMN vinnr, DROP COLUMN fuelcomm",
      "ALTER TABLE vehicle FORCE"}},
    {"16-orders-request.sql",
     {
      "ALTER TABLE orders DROP INDEX orders_from, DROP INDEX orders_to, DROP INDEX orders_state, DROP INDEX orders_auth"
      ", DROP COLUMN OrdFrom, DROP COLUMN OrdTo, DROP COLUMN OrdDate, DROP COLUMN Comment"
      ", DROP COLUMN toco, DROP COLUMN isasset, DROP COLUMN repasset, DROP COLUMN repassir"
      ", DROP COLUMN oldassnr, DROP COLUMN newassnr, DROP COLUMN havestock, DROP COLUMN stockwait"
      ", DROP COLUMN qvalid, DROP COLUMN vehkm1, DROP COLUMN Item1Code, DROP COLUMN otherdesc1"
      ", DROP COLUMN item1send, DROP COLUMN vehkm2, DROP COLUMN Item2Code, DROP COLUMN otherdesc2"
      ", DROP COLUMN item2send, DROP COLUMN vehkm3, DROP COLUMN Item3Code, DROP COLUMN otherdesc3"
      ", DROP COLUMN item3send, DROP COLUMN vehkm4, DROP COLUMN Item4Code, DROP COLUMN otherdesc4"
      ", DROP COLUMN item4send, DROP COLUMN vehkm5, DROP COLUMN Item5Code, DROP COLUMN otherdesc5"
      ", DROP COLUMN item5send, DROP COLUMN vehkm6, DROP COLUMN Item6Code, DROP COLUMN otherdesc6"
      ", DROP COLUMN item6send, DROP COLUMN vehkm7, DROP COLUMN Item7Code, DROP COLUMN otherdesc7"
      ", DROP COLUMN item7send, DROP COLUMN vehkm8, DROP COLUMN Item8Code, DROP COLUMN otherdesc8"
      ", DROP COLUMN item8send, DROP COLUMN vehkm9, DROP COLUMN Item9Code, DROP COLUMN otherdesc9"
      ", DROP COLUMN item9send, DROP COLUMN vehkm10, DROP COLUMN Item10Code, DROP COLUMN otherdesc10"
      ", DROP COLUMN item10send, DROP COLUMN authby, DROP COLUMN authtime, DROP COLUMN ordernr"
      ", DROP COLUMN Completed, DROP COLUMN CompDate, DROP COLUMN compby, DROP COLUMN Status"
      ", DROP COLUMN Received, DROP COLUMN RecDate, DROP COLUMN RecBy, DROP COLUMN invrecwho"
      ", DROP COLUMN invrecwhen",
      "ALTER TABLE orders FORCE"}},
    {"16-stock-description.sql",
     {"ALTER TABLE stock MODIFY description VARCHAR(120) NOT NULL DEFAULT ''",
      "ALTER TABLE stockitem MODIFY description VARCHAR(120) NOT NULL DEFAULT ''"}},
    {"16-stock-journal.sql",
     {"ALTER TABLE stock DROP COLUMN barcode",
      "ALTER TABLE stockmove DROP INDEX stockmove_branch, DROP COLUMN ctnr, DROP COLUMN purord, "
      "DROP COLUMN pastnr, DROP COLUMN stockbef, DROP COLUMN stockaft"}},
    {"16-stock-stocktake.sql",
     {"ALTER TABLE stock "
      "DROP COLUMN `Kor`, DROP COLUMN `Kordemo`, DROP COLUMN `Dra`, DROP COLUMN `Drademo`, "
      "DROP COLUMN `Fen`, DROP COLUMN `Fendemo`, DROP COLUMN `Bri`, DROP COLUMN `Bridemo`, "
      "DROP COLUMN `Sal`, DROP COLUMN `Saldemo`, DROP COLUMN `Hea`, DROP COLUMN `Heademo`, "
      "DROP COLUMN `Fin`, DROP COLUMN `Findemo`, DROP COLUMN `Wor`, DROP COLUMN `Wordemo`",
      "ALTER TABLE stock FORCE"}},
    {"16-stock-unitmeasure.sql", {"ALTER TABLE stock DROP COLUMN stockmeas"}},
    {"16-stockitem-unitkey.sql", {"ALTER TABLE stockitem DROP INDEX stockitem_unitkey, DROP COLUMN unitkey"}},
    {"16-stockitem-unitstocktake.sql", {"ALTER TABLE stockitem DROP INDEX stockitem_branch, DROP COLUMN stocktake2"}},
    {"16-stockmove-vehicle.sql",
     {"ALTER TABLE stockmove DROP INDEX stockmove_vehreg, DROP COLUMN vehreg, DROP COLUMN vehkm"}},
    {"19-complain-details.sql",
     {"ALTER TABLE complain DROP INDEX complain_cid, DROP INDEX complain_member, MODIFY subdate DATE NULL DEFAULT NULL"
      ", DROP COLUMN user, DROP COLUMN mname, DROP COLUMN mid, DROP COLUMN maddress, DROP COLUMN mtelhome"
      ", DROP COLUMN mtelwork, DROP COLUMN mtelcell, DROP COLUMN cid, DROP COLUMN caddress, DROP COLUMN ctellhome"
      ", DROP COLUMN ctellwork, DROP COLUMN ctellcell, DROP COLUMN relate, DROP COLUMN bodynr, DROP COLUMN comcat"
      ", DROP COLUMN comdet, DROP COLUMN notes, DROP COLUMN letter1, DROP COLUMN letter2, DROP COLUMN postsend"
      ", DROP COLUMN letter1by, DROP COLUMN letter2by, DROP COLUMN letter1send, DROP COLUMN letter2send"
      ", DROP COLUMN received, DROP COLUMN imag1, DROP COLUMN imag2, DROP COLUMN imag3, DROP COLUMN imag4"
      ", DROP COLUMN imag5, DROP COLUMN imag1desc, DROP COLUMN imag2desc, DROP COLUMN imag3desc"
      ", DROP COLUMN imag4desc, DROP COLUMN imag5desc"}},
    {"19-cvreg-stages.sql",
     {"ALTER TABLE cvreg DROP INDEX cvreg_cvid, MODIFY cvdate DATE NULL DEFAULT NULL, MODIFY brintday DATE NULL DEFAULT NULL"
      ", DROP COLUMN recuser, DROP COLUMN brintuser, DROP COLUMN brintusdate, DROP COLUMN telintuser, DROP COLUMN telintres, DROP COLUMN telintdate, DROP COLUMN drivuser, DROP COLUMN drivres, DROP COLUMN drivdate, DROP COLUMN intuser, DROP COLUMN intdate, DROP COLUMN cvnote, DROP COLUMN cvimag"}},
    {"19-opimage-onename.sql", {"ALTER TABLE opimage DROP INDEX opimage_opname"}},
    {"24-tick-and-list-indexes.sql",
     {"ALTER TABLE lidkwit DROP INDEX lidkwit_operator, DROP INDEX lidkwit_datemod",
      "ALTER TABLE tasks DROP INDEX tasks_irnr, DROP INDEX tasks_status_irnr"
      ", DROP INDEX tasks_korvash_open, DROP INDEX tasks_korvash_due"
      ", DROP INDEX tasks_dravell_open, DROP INDEX tasks_dravell_due"
      ", DROP INDEX tasks_fenrock_open, DROP INDEX tasks_fenrock_due"
      ", DROP INDEX tasks_saltrey_open, DROP INDEX tasks_saltrey_due"
      ", DROP INDEX tasks_brimhollow_open, DROP INDEX tasks_brimhollow_due"
      ", DROP INDEX tasks_workshop_open, DROP INDEX tasks_workshop_due"
      ", DROP INDEX tasks_headoffice_open, DROP INDEX tasks_headoffice_due"}},
};

// Compares the text of the names, not the pointers. A name without a row throws, so a misspelt one
// cannot let a test go on with nothing turned back. The reference stays valid for the whole run,
// as it points into the static table.
const StepCase& stepCase(const char* file)
{
    for (const StepCase& c : kSteps)
        if (std::strcmp(c.file, file) == 0)
            return c;
    throw std::logic_error(std::string("no row in kSteps for ") + file);
}

// GoogleTest finds this function by argument-dependent lookup and prints a parameter as its file
// name instead of as the raw bytes of the struct.
void PrintTo(const StepCase& c, std::ostream* os)
{
    *os << c.file;
}

// Gives the name under which a step appears in an Outcome and in the lines told: its path from the
// folder that holds schema/, with forward slashes.
QString stepName(const char* file)
{
    return QStringLiteral("schema/upgrade/") + QLatin1String(file);
}

// Needs no database. Reading the folder puts each file through the same checks as an upgrade does,
// so a file that breaks a rule fails here with the reader's own message before the rows are
// compared.
TEST(CheckoutSteps, every_file_of_schema_is_read_and_every_step_has_its_row_in_the_table)
{
    std::vector<su::Step> steps;
    try {
        steps = su::readSchemaFolder(QStringLiteral(BRANNOCK_SCHEMA_DIR));
    } catch (const su::UpgradeError& e) {
        FAIL() << e.what();
    }
    QStringList upgrades;
    // The files directly in schema/ are read as well, but they have no row in the table, so they
    // are left out of the comparison.
    for (const su::Step& s : steps)
        if (s.upgrade)
            upgrades << s.name;
    QStringList rows;
    for (const StepCase& c : kSteps)
        rows << stepName(c.file);
    EXPECT_EQ(upgrades, rows) << "a step of schema/upgrade/ without its row in kSteps, or a row without its file";
}

// --- Databases on the test server --------------------------------------------

QString quoted(const QString& name)
{
    // The name is copied first because replace() changes the string it is called on. A backtick
    // within the name is doubled, so a`b becomes `a``b` and stays one identifier.
    return u'`' + QString(name).replace(u'`', QStringLiteral("``")) + u'`';
}

// recreate() passes an empty name, since the database it is about to drop and make cannot be
// relied on to exist when it connects.
data::ConnectionParams paramsOf(const QString& database)
{
    return testsupport::testServerParams(database);
}

// Leaves an empty database of this name whatever was there before, so what a broken-off run left
// behind does not reach the next one. The collation matters: a table that names none takes the
// database's, and shapeOf() compares the collation of each table and text column.
void recreate(const QString& database)
{
    data::Connection admin(paramsOf({}));
    admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(quoted(database)));
    admin.exec(QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci").arg(quoted(database)));
}

/** A new database as a company that starts today gets it: every file of schema/ loaded as it is. */
void loadSchemaFiles(const QString& database, const QString& schemaDir = QStringLiteral(BRANNOCK_SCHEMA_DIR))
{
    data::ConnectionParams p = paramsOf(database);
    // execScript() is handed a whole file in one piece, and a file may hold many statements, so
    // the connection has to allow several in one go.
    p.multiStatements = true;
    data::Connection loader(p);
    const QDir dir(schemaDir);
    // QDir::Files leaves out the folder upgrade/, so no step runs here. Sorting by name loads the
    // files in the order of the numbers they begin with.
    for (const QString& f : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(f));
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read " + str(f));
        loader.execScript(QString::fromUtf8(file.readAll()));
    }
}

/** The tables, columns and keys of a database as information_schema tells them, one line each. */
QStringList shapeOf(const QString& database)
{
    // Connects without choosing a database. The name is bound as :db in each query instead, so one
    // function reads any database of the server.
    data::Connection db(paramsOf({}));
    QStringList lines;
    // CONCAT_WS leaves out a NULL argument, so a column without a default or a collation gets a
    // word or a dash in its place. Otherwise the parts behind it would move up and two different
    // columns could give the same line. Each line begins with its kind and table, which lets it be
    // understood on its own in a failure.
    const char* queries[] = {
        "SELECT CONCAT_WS(' | ', 'table', table_name, engine, table_collation) AS line FROM information_schema.tables "
        "WHERE table_schema = :db",
        "SELECT CONCAT_WS(' | ', 'column', table_name, ordinal_position, column_name, column_type, is_nullable, "
        "IFNULL(column_default, '(none)'), extra, IFNULL(collation_name, '-')) AS line "
        "FROM information_schema.columns WHERE table_schema = :db",
        "SELECT CONCAT_WS(' | ', 'key', table_name, index_name, non_unique, seq_in_index, column_name, "
        "IFNULL(sub_part, '-'), index_type) AS line FROM information_schema.statistics WHERE table_schema = :db",
    };
    for (const char* sql : queries) {
        data::Query q(db, QString::fromLatin1(sql));
        q.bind("db", database).open();
        for (; !q.eof(); q.next())
            lines << q.field("line").asString();
    }
    // Sorting gives both shapes one order, whatever order the server returns its rows in, so two
    // of them can be compared with ==.
    std::sort(lines.begin(), lines.end());
    return lines;
}

/** What one shape has that the other lacks, for a failure's message. */
std::string differences(const QStringList& got, const QStringList& wanted)
{
    // The sets serve for looking lines up, while the loops run over the sorted lists, so the
    // message keeps their order. A column whose type has changed shows twice, once as missing with
    // the wanted line and once as extra with the line found.
    const QSet<QString> g(got.begin(), got.end());
    const QSet<QString> w(wanted.begin(), wanted.end());
    QStringList out;
    for (const QString& l : wanted)
        if (!g.contains(l))
            out << QStringLiteral("  missing: ") + l;
    for (const QString& l : got)
        if (!w.contains(l))
            out << QStringLiteral("  extra:   ") + l;
    return str(out.join(u'\n'));
}

/** The shape of a new database, made once. */
const QStringList& newShape()
{
    // A function-local static: the first call makes the database, loads it and reads its shape,
    // and later calls return the kept list. The tests compare with this list and change other
    // databases, not the one ending in _new.
    static const QStringList shape = [] {
        const QString name = testsupport::testDatabaseName() + QStringLiteral("_new");
        recreate(name);
        loadSchemaFiles(name);
        return shapeOf(name);
    }();
    return shape;
}

/** The number of rows of every table. */
QStringList rowCounts(data::Connection& db)
{
    // The rows are counted table by table because the row number that information_schema gives for
    // an InnoDB table is an estimate.
    data::Query tables(db, QStringLiteral("SELECT table_name AS t FROM information_schema.tables "
                                          "WHERE table_schema = DATABASE() ORDER BY table_name"));
    tables.open();
    QStringList counts;
    for (; !tables.eof(); tables.next()) {
        const QString t = tables.field("t").asString();
        data::Query n(db, QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(quoted(t)));
        n.open();
        // The form is the table's name, a blank and the count, such as "tombauth 0". Tests further
        // down take out or look up such entries by this exact text.
        counts << t + u' ' + n.field("n").asString();
    }
    return counts;
}

/**
 * The database the tests turn back and bring up to date, "t_data_old": made
 * from schema/ once, and before each test emptied and brought level with a
 * new database again (making 160 tables anew for each test would take long).
 */
class OldDatabase : public ::testing::Test
{
protected:
    // Makes the database if need be, connects, empties the tables and only then upgrades. Emptying
    // comes before the upgrade because rows left by the test before, such as one authkey on two
    // funerals, could stop a step. A test therefore starts with empty tables in the newest shape.
    void SetUp() override
    {
        // Static, so one build serves all tests of the process, those of the derived fixtures too.
        // It is set after the files are loaded, so a build that failed is tried again by the next
        // test.
        static bool made = false;
        try {
            if (!made) {
                recreate(m_name);
                loadSchemaFiles(m_name);
                made = true;
            }
            m_db.open(paramsOf(m_name));
            testsupport::emptyTables(m_db);
            su::upgrade(m_db, QStringLiteral(BRANNOCK_SCHEMA_DIR));
        } catch (const std::exception& e) {
            // A fatal failure in SetUp() makes GoogleTest pass over the test's body, so no test
            // runs on a half-made database.
            FAIL() << e.what();
        }
        const QStringList shape = shapeOf(m_name);
        // The upgrade above levels what the steps can level; anything else that is left is told
        // here. The comparison stands inside ASSERT_TRUE with a message of its own, so a failure
        // prints just the lines that differ instead of two whole shapes.
        ASSERT_TRUE(shape == newShape()) << "the test before left it so:\n" << differences(shape, newShape());
    }

    data::Connection& db() { return m_db; }
    QString name() const { return m_name; }

    // A DROP without IF EXISTS fails when the thing is already gone. A step that has been turned
    // back must therefore be upgraded before it is turned back again, as the test of the trip
    // readings does.
    void before(const StepCase& step)
    {
        for (const QString& sql : step.before)
            m_db.exec(sql);
    }

    // Adds each line told to m_told and does not empty it first, so a test that looks at the lines
    // of a second run has to clear it in between.
    su::Outcome upgrade(const su::Options& options = {}, const QString& schemaDir = QStringLiteral(BRANNOCK_SCHEMA_DIR))
    {
        return su::upgrade(m_db, schemaDir, options, [this](const QString& line) { m_told << line; });
    }

    // A difference is a non-fatal failure, so the checks that follow in the same test still run.
    void expectNew()
    {
        const QStringList shape = shapeOf(m_name);
        EXPECT_TRUE(shape == newShape()) << differences(shape, newShape());
    }

    QStringList m_told;

private:
    QString m_name = testsupport::testDatabaseName() + QStringLiteral("_old");
    // GoogleTest makes a new fixture for each test, so each one gets a connection, and with it a
    // session, of its own. A sql_mode set by one test does not reach the next.
    data::Connection m_db;
};

// Hands one row of kSteps at a time to the test below, on the database that OldDatabase has
// brought level.
class EachStep : public OldDatabase, public ::testing::WithParamInterface<StepCase>
{
};

// Exactly the turned-back step, with the later ones its row names, must be applied, and nothing
// else. The second run then has to apply nothing and tell this step as skipped. What a run applies
// thus follows from what it finds in the database.
TEST_P(EachStep, a_table_as_it_stood_before_the_step_is_brought_level_with_a_new_one_and_a_second_run_applies_nothing)
{
    before(GetParam());
    // Guards the row itself: if its statements turned nothing back, the upgrade would have nothing
    // to do and the checks below would say nothing about the step.
    ASSERT_FALSE(shapeOf(name()) == newShape()) << "the row's statements leave the database as a new one";
    const su::Outcome first = upgrade();
    QStringList applied{stepName(GetParam().file)};
    // For 11-tasks-columns.sql this adds 24-tick-and-list-indexes.sql. The keys of that later step
    // cover columns dropped here, so they are gone as well and have to be made again, after the
    // columns.
    for (const char* later : GetParam().laterSteps)
        applied << stepName(later);
    EXPECT_EQ(first.applied, applied);
    expectNew();

    m_told.clear();
    const su::Outcome second = upgrade();
    EXPECT_TRUE(second.applied.isEmpty()) << str(second.applied.join(u' '));
    // Each line told begins with a label padded to twelve characters, such as "skip", "apply" or
    // "would apply", so the blanks are part of the text to match.
    const QString skipped = QStringLiteral("skip        ") + stepName(GetParam().file);
    EXPECT_TRUE(std::any_of(m_told.begin(), m_told.end(), [&](const QString& l) { return l.startsWith(skipped); }))
        << str(m_told.join(u'\n'));
}

INSTANTIATE_TEST_SUITE_P(Steps, EachStep, ::testing::ValuesIn(kSteps),
                         [](const ::testing::TestParamInfo<StepCase>& info) {
                             QString n = QString::fromLatin1(info.param.file);
                             // GoogleTest allows letters, digits and underscores in a parameter's
                             // name. The four characters of ".sql" are cut off and each hyphen
                             // becomes an underscore, so 05-cutdate-period.sql gives
                             // 05_cutdate_period.
                             n.chop(4);
                             return str(n.replace(u'-', u'_'));
                         });

// Turns all steps back, drops two whole tables and adds a few rows. A dry run must then change
// nothing and name the same files as the real run after it, which has to give the shape of a new
// database with the old rows still there.
TEST_F(OldDatabase, the_earliest_database_lacking_tables_and_every_step_is_brought_level_and_keeps_its_rows)
{
    // From last to first, because the row of step 24 drops its keys on tasks without IF EXISTS and
    // would fail once the row of 11-tasks-columns.sql had removed them. The other way round works,
    // since that row drops the same keys with IF EXISTS.
    for (auto step = std::rbegin(kSteps); step != std::rend(kSteps); ++step)
        before(*step);
    // These tables are made by schema/10-tombstones.sql and schema/18-admin.sql, so these two
    // files have to be applied besides the steps.
    db().exec("DROP TABLE tombauth, usermanual");
    db().exec("INSERT INTO tblcomments (LidNo, TranDescr) VALUES ('123', 'kept')");
    // Both funerals carry the same authno. The step that adds the unique authkey must still go
    // through, so it cannot give that number to both.
    db().exec("INSERT INTO funeral (DecName, authno) VALUES ('Ann', '123456'), ('Ben', '123456')");
    // Counted after the two tables were dropped, so they are not in this list. Their entries, with
    // 0 rows, are taken out of the later count before the two are compared.
    const QStringList rows = rowCounts(db());
    const QStringList oldShape = shapeOf(name());

    const su::Outcome dry = upgrade({.dryRun = true});
    EXPECT_TRUE(shapeOf(name()) == oldShape) << "a dry run changes nothing";
    const QStringList toldDry = m_told;
    m_told.clear();

    const su::Outcome done = upgrade();
    // The two files of schema/ whose tables were dropped, then every step in name order but tombauth's:
    // tombauth is made new, with its key.
    QStringList expected = {"schema/10-tombstones.sql", "schema/18-admin.sql"};
    // The upgrade files follow the two files of schema/ in the expected list, so tables that are
    // wholly absent must be made before any step alters one.
    for (const StepCase& step : kSteps)
        if (std::strcmp(step.file, "10-tombauth-key.sql") != 0)
            expected << stepName(step.file);
    EXPECT_EQ(done.applied, expected);
    EXPECT_EQ(dry.applied, done.applied) << "the dry run tells what the run does";
    EXPECT_TRUE(done.skipped.contains(stepName("10-tombauth-key.sql")));
    EXPECT_TRUE(toldDry.first().startsWith(QStringLiteral("would apply schema/10-tombstones.sql (missing: table tombauth)")))
        << str(toldDry.join(u'\n'));
    EXPECT_TRUE(m_told.first().startsWith(QStringLiteral("apply       schema/10-tombstones.sql"))) << str(m_told.join(u'\n'));
    expectNew();
    QStringList after = rowCounts(db());
    after.removeAll(QStringLiteral("tombauth 0"));
    after.removeAll(QStringLiteral("usermanual 0"));
    EXPECT_EQ(after, rows);

    EXPECT_TRUE(upgrade().applied.isEmpty());
}

/** A database as a new one was made at an earlier commit of the project, from the schema kept under tests/. */
class EarlierSchema : public ::testing::TestWithParam<const char*>
{
protected:
    // The parameter ends the database's name, so each of the earlier schemas gets a database of
    // its own, and it is also the name of the file that make() loads.
    QString name() const { return testsupport::testDatabaseName() + QStringLiteral("_at_") + QString::fromLatin1(GetParam()); }

    // An ASSERT in here returns from this function alone. The test therefore calls it under
    // ASSERT_NO_FATAL_FAILURE, which ends the test as well when the file cannot be opened.
    void make()
    {
        recreate(name());
        QFile file(QStringLiteral(BRANNOCK_SOURCE_DIR "/tests/data/earlier-schemas/%1.sql").arg(QString::fromLatin1(GetParam())));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << str(file.fileName());
        data::ConnectionParams p = paramsOf(name());
        p.multiStatements = true;
        data::Connection loader(p);
        loader.execScript(QString::fromUtf8(file.readAll()));
        // Rows of every kind the office had then, so that the upgrade is seen to keep them.
        loader.exec(QStringLiteral("INSERT INTO postsend (lidno, whatsend, recby) VALUES ('0042', 'Policy card, \"Gold\" plan', 'nobody')"));
        // The description holds an en dash, an accented letter, a comma and quotes. The test reads
        // it back after the upgrade and compares it letter by letter.
        loader.exec(QStringLiteral("INSERT INTO stock (description, branch) VALUES ('Casket, oak – \\'Ré\\' finish', 'Main')"));
        // The row goes in just where the loaded schema has this table, so the same code serves
        // each of the earlier schemas.
        data::Query archive(loader, QStringLiteral("SELECT COUNT(*) AS n FROM information_schema.tables "
                                                   "WHERE table_schema = DATABASE() AND table_name = 'accesslogOld'"));
        archive.open();
        if (archive.field("n").asInt() == 1)
            loader.exec(QStringLiteral("INSERT INTO accesslogOld (`User`, `Member`, `Description`) "
                                       "VALUES ('Zoë', '0042', 'Looked, twice')"));
    }
};

// A dry run, the run, the comparison of the whole shape, that of the row counts and a run that
// applies nothing follow one another. The database is dropped at the very end; if an exception
// ends the test before that, it stays until recreate() drops it at the next run.
TEST_P(EarlierSchema, is_brought_level_with_a_new_database_on_every_point_and_keeps_its_rows)
{
    ASSERT_NO_FATAL_FAILURE(make());
    data::Connection db(paramsOf(name()));
    const QStringList rows = rowCounts(db);
    QStringList told;
    const auto say = [&](const QString& line) { told << line; };
    // When the upgrade throws, the lines told so far go into the failure and show how far it came.
    // The comparison of the shape still follows and tells what had not been brought level.
    try {
        const su::Outcome dry = su::upgrade(db, QStringLiteral(BRANNOCK_SCHEMA_DIR), {.dryRun = true}, say);
        EXPECT_FALSE(dry.applied.isEmpty());
        told.clear();
        const su::Outcome done = su::upgrade(db, QStringLiteral(BRANNOCK_SCHEMA_DIR), {}, say);
        EXPECT_EQ(done.applied, dry.applied) << "the dry run tells what the run does";
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what() << "\n" << str(told.join(u'\n'));
    }
    const QStringList shape = shapeOf(name());
    EXPECT_TRUE(shape == newShape()) << differences(shape, newShape());
    QStringList after = rowCounts(db);
    // Tables that came later add entries of their own, so each old entry is looked up instead of
    // the two lists being compared. A table that lost or gained a row has another count, and its
    // old entry is not found.
    for (const QString& r : rows)
        EXPECT_TRUE(after.contains(r)) << "lost rows: " << str(r);

    const su::Outcome again = su::upgrade(db, QStringLiteral(BRANNOCK_SCHEMA_DIR));
    EXPECT_TRUE(again.applied.isEmpty()) << str(again.applied.join(u' '));
    // Read before the UPDATE below overwrites it. That UPDATE writes 27 characters nine times, 243
    // in all, which is too long for VARCHAR(120), the width before step 16-stock-description.sql,
    // and fits the VARCHAR(255) it has after it.
    data::Query described(db, QStringLiteral("SELECT description FROM stock"));
    described.open();
    EXPECT_EQ(described.field("description").asString(), QStringLiteral("Casket, oak – 'Ré' finish"));
    // What the program asks of the tables it once lacked works on the upgraded rows.
    db.exec(QStringLiteral("UPDATE stock SET description = REPEAT('Oak casket, brass handles; ', 9)"));
    // The columns named here are the point of the query: it fails if postsend lacks one of them,
    // and the row put in before the upgrade has to be found by its lidno.
    data::Query post(db, QStringLiteral("SELECT sendby, brref, formback, add4 FROM postsend WHERE lidno = '0042'"));
    post.open();
    EXPECT_FALSE(post.eof());
    db.exec(QStringLiteral("DROP DATABASE %1").arg(quoted(name())));
}

// Each value names a file under tests/data/earlier-schemas, so a further one needs its file there
// first.
INSTANTIATE_TEST_SUITE_P(Commits, EarlierSchema, ::testing::Values("103e0c6", "daf103d", "68d3f5e"));

// In an empty database the files of schema/ make each table in its newest shape. The steps then
// find everything they would make and are skipped, one for each row of kSteps, and no name under
// schema/upgrade/ is among those applied.
TEST(EmptyDatabase, is_given_every_table_of_a_new_one_and_needs_no_step)
{
    const QString name = testsupport::testDatabaseName() + QStringLiteral("_empty");
    recreate(name);
    data::Connection db(paramsOf(name));
    const su::Outcome done = su::upgrade(db, QStringLiteral(BRANNOCK_SCHEMA_DIR));
    EXPECT_EQ(std::count_if(done.applied.begin(), done.applied.end(),
                            [](const QString& s) { return s.startsWith(QStringLiteral("schema/upgrade/")); }),
              0);
    // An exact match also shows that no file directly in schema/ was skipped, since in an empty
    // database each of them has something to make.
    EXPECT_EQ(done.skipped.size(), std::size(kSteps));
    const QStringList shape = shapeOf(name);
    EXPECT_TRUE(shape == newShape()) << differences(shape, newShape());
}

// Both upgrades start on the same empty database, each on its own connection. When one waits for
// the other, the first applies all files and the second finds nothing left to do.
TEST(EmptyDatabase, two_upgrades_started_at_once_run_one_after_the_other)
{
    const QString name = testsupport::testDatabaseName() + QStringLiteral("_twice");
    constexpr int Rounds = 2; // each a whole new database: the suite stays quick
    // A round adds 1 when exactly one of the two lists of applied files is empty, which is what
    // waiting gives. Two upgrades running side by side would each have applied something, both
    // lists would be filled and the round would add 0.
    int apart = 0;
    for (int round = 0; round < Rounds; ++round) {
        recreate(name);
        // Each of the two writes just to the slot of its own index, so these arrays need no lock.
        std::array<QStringList, 2> applied;
        std::array<QString, 2> failed;
        testsupport::CountAtOnce(paramsOf(name), 2, [&](data::Connection& db, int i) {
            try {
                applied[std::size_t(i)] = su::upgrade(db, QStringLiteral(BRANNOCK_SCHEMA_DIR)).applied;
            } catch (const data::DatabaseError& e) {
                failed[std::size_t(i)] = e.message();
            }
            return true;
        });
        EXPECT_EQ(failed[0] + failed[1], QString()) << "round " << round;
        // The second found everything made by the first.
        apart += applied[0].isEmpty() != applied[1].isEmpty();
        const QStringList shape = shapeOf(name);
        EXPECT_TRUE(shape == newShape()) << differences(shape, newShape());
    }
    EXPECT_EQ(apart, Rounds) << Rounds - apart << " of " << Rounds << " rounds ran both upgrades side by side";
}

// The first takes the upgrade lock and holds it without upgrading; the second starts its upgrade
// once holding is set. Without that order the second could take the lock first and would have
// nothing to wait for. The flags and the lines said are guarded by m, and the one condition
// variable serves both directions.
TEST(EmptyDatabase, an_upgrade_waits_for_one_that_holds_the_database_and_says_so)
{
    const QString name = testsupport::testDatabaseName() + QStringLiteral("_wait");
    recreate(name);
    std::mutex m;
    std::condition_variable told;
    bool holding = false, waiting = false;
    QStringList said;
    testsupport::CountAtOnce(paramsOf(name), 2, [&](data::Connection& db, int i) {
        if (i == 0) {
            // An optional lets the lock be taken within the try and still live until this branch
            // ends, where its destructor gives the database free.
            std::optional<su::UpgradeLock> held;
            try {
                held.emplace(db);
            } catch (...) {
                // If the lock cannot be taken, the other thread must still be woken: its wait for
                // holding has no time limit and would last for ever.
                std::lock_guard lock(m);
                holding = true; // the other goes on, and finds no upgrade to wait for
                told.notify_all();
                throw;
            }
            // Waiting on the condition variable releases the mutex alone, while the upgrade lock
            // stays held. As locals are destroyed in reverse order, the mutex is let go before the
            // upgrade lock when this branch returns.
            std::unique_lock lock(m);
            holding = true;
            told.notify_all();
            // Let go once the other has said that it waits (or after a minute, which fails below).
            told.wait_for(lock, std::chrono::minutes(1), [&] { return waiting; });
            return true;
        }
        {
            // The upgrade starts once the first holds the database, not before it.
            std::unique_lock lock(m);
            told.wait(lock, [&] { return holding; });
        }
        su::upgrade(db, QStringLiteral(BRANNOCK_SCHEMA_DIR), {}, [&](const QString& line) {
            // waiting is set under the mutex so that the notice cannot fall between the first
            // thread's look at the flag and its going to sleep, where it would be lost.
            std::lock_guard lock(m);
            said << line;
            if (line.startsWith(QStringLiteral("wait"))) {
                waiting = true;
                told.notify_all();
            }
        });
        return true;
    });
    // The first line told must be the one about waiting, and the very next one an apply: the
    // second upgrade has all the work to do, as the first held the lock and made nothing.
    ASSERT_FALSE(said.isEmpty());
    EXPECT_EQ(said.first(),
              QStringLiteral("wait        another upgrade of this database is running: this one goes on when it ends"));
    EXPECT_TRUE(said.value(1).startsWith(QStringLiteral("apply"))) << str(said.join(u'\n'));
}

// The second connection gives up on an answer after one second, while the lock is held for three
// more after it has said that it waits. A wait left in a single unanswered statement for that long
// would end in an error, which the thread keeps in failed.
TEST(EmptyDatabase, an_upgrade_waiting_longer_than_its_answer_timeout_goes_on_when_the_first_ends)
{
    const QString name = testsupport::testDatabaseName() + QStringLiteral("_longwait");
    recreate(name);
    data::ConnectionParams quick = paramsOf(name);
    quick.readWriteTimeoutSeconds = 1;
    data::Connection first(paramsOf(name));
    // std::in_place builds the lock within the optional. It can then be let go at a chosen moment
    // with reset(), while the connection it was taken on stays open.
    std::optional<su::UpgradeLock> held(std::in_place, first);
    std::mutex m;
    std::condition_variable told;
    bool waiting = false;
    QStringList said;
    QString failed;
    std::thread second([&] {
        data::Connection db(quick);
        try {
            su::upgrade(db, QStringLiteral(BRANNOCK_SCHEMA_DIR), {}, [&](const QString& line) {
                std::lock_guard lock(m);
                said << line;
                if (line.startsWith(QStringLiteral("wait"))) {
                    waiting = true;
                    told.notify_all();
                }
            });
        } catch (const std::exception& e) {
            // A failure sets waiting as well, so the main thread goes on at once instead of
            // sitting out its minute.
            std::lock_guard lock(m);
            failed = QString::fromUtf8(e.what());
            waiting = true;
            told.notify_all();
        }
    });
    {
        // The block lets the mutex go before the loop below, in which both threads need it.
        std::unique_lock lock(m);
        told.wait_for(lock, std::chrono::minutes(1), [&] { return waiting; });
    }
    // The first upgrade holds on for three of the second's answer timeouts, as the server counts them.
    data::Query since(first, QStringLiteral("SELECT NOW(6) AS t"));
    since.open();
    const QDateTime start = since.field("t").asDateTime();
    since.close();
    data::Query passed(first, QStringLiteral("SELECT TIMESTAMPDIFF(MICROSECOND, :t, NOW(6)) AS us"));
    // There is no sleep in this loop: the server is asked again and again how many microseconds
    // have passed, until it answers 3,000,000 or more. It breaks off early when the second upgrade
    // has failed, since holding the lock longer would then prove nothing.
    for (qint64 us = 0; us < 3'000'000;) {
        {
            std::lock_guard lock(m);
            if (!failed.isEmpty())
                break;
        }
        passed.bind("t", start);
        passed.open();
        us = passed.field("us").asInt64();
        passed.close();
    }
    // The lock has to go before the join. The other way round, this thread would wait for one that
    // is itself waiting for the lock.
    held.reset();
    second.join();
    // The second thread has ended, so failed and said can be read from here on without the mutex.
    EXPECT_TRUE(failed.isEmpty()) << str(failed);
    ASSERT_FALSE(said.isEmpty());
    EXPECT_TRUE(said.first().startsWith(QStringLiteral("wait"))) << str(said.join(u'\n'));
    EXPECT_TRUE(said.value(1).startsWith(QStringLiteral("apply"))) << str(said.join(u'\n'));
}

// Two steps are open: 09, whose key cannot be made, and 10 after it. The run has to stop at the
// first, name the file, the place and the statement along with the server's own words, and leave
// the second alone. Once the data is mended, both are applied in their order.
TEST_F(OldDatabase, a_step_that_a_duplicate_stops_part_way_says_so_and_finishes_once_the_data_is_mended)
{
    before(stepCase("10-tombauth-key.sql")); // tombauth without its key: a step after the one that stops
    // funeral's authkey made by hand, a number on two arrangements: the key cannot be made.
    db().exec("ALTER TABLE funeral DROP INDEX funeral_authkey");
    // authkey is filled in by hand while its unique key is gone, so the server takes the duplicate
    // now and refuses it when the step adds the key.
    db().exec("INSERT INTO funeral (DecName, authno, authkey) VALUES ('Ann', '123456', '123456')");
    db().exec("INSERT INTO funeral (DecName, authno, authkey) VALUES ('Ben', '123456', '123456')");
    try {
        upgrade();
        FAIL() << "the duplicate went through";
    } catch (const su::UpgradeError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("schema/upgrade/09-funeral-authkey.sql stopped at line 16 "
                                                          "(ALTER TABLE funeral ADD UNIQUE KEY")))
            << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("Duplicate entry '123456' for key 'funeral_authkey'")))
            << e.what();
    }
    EXPECT_FALSE(shapeOf(name()).join(u'\n').contains(QStringLiteral("tombauth | tombauth_authno")))
        << "the steps after it have not run";

    // A unique key allows NULL in more than one row, so clearing one of the two values is enough.
    // The column authkey was there all along; the step counts as open because its key is not.
    db().exec("UPDATE funeral SET authkey = NULL WHERE DecName = 'Ben'");
    const su::Outcome rerun = upgrade();
    EXPECT_EQ(rerun.applied, (QStringList{stepName("09-funeral-authkey.sql"), stepName("10-tombauth-key.sql")}));
    expectNew();
}

/** A schema folder of its own, for a made-up step. */
class MadeUpStep : public OldDatabase
{
protected:
    // The base fixture comes first because it opens the connection used here. A fatal failure in
    // it returns to this function alone, so it has to be asked for before going on.
    void SetUp() override
    {
        OldDatabase::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("schema/upgrade")));
        // The widths matter to the tests: a and c take five characters and b takes four, so any
        // value of a fits c, but b with a put behind it may be too long for b.
        write("schema/01-ut.sql", "CREATE TABLE IF NOT EXISTS ut (tranid INT AUTO_INCREMENT PRIMARY KEY, "
                                  "a VARCHAR(5) NOT NULL DEFAULT '', b VARCHAR(4) NOT NULL DEFAULT '');");
        // The two UPDATEs stand between two ALTERs. An ALTER commits what went before it, so these
        // two are what can be undone together. With a = 'long' and b = 'ab' the second would need
        // six characters where b has four.
        write("schema/upgrade/01-ut-c.sql", "ALTER TABLE ut ADD COLUMN IF NOT EXISTS c VARCHAR(5) NULL;\n"
                                            "UPDATE ut SET c = a;\n"
                                            "UPDATE ut SET b = CONCAT(b, a);\n"
                                            "ALTER TABLE ut ADD KEY IF NOT EXISTS ut_c (c);\n");
        // Made just as the schema file would make it, so the step is the one thing left for the
        // upgrade to apply.
        db().exec("CREATE TABLE ut (tranid INT AUTO_INCREMENT PRIMARY KEY, a VARCHAR(5) NOT NULL DEFAULT '', "
                  "b VARCHAR(4) NOT NULL DEFAULT '')");
    }

    // The table has to go after each test, since OldDatabase::SetUp() compares the whole shape and
    // a new database has no table of this name.
    void TearDown() override { db().exec("DROP TABLE IF EXISTS ut"); }

    // The file is written out and closed when f goes out of scope, so the upgrade can read it as
    // soon as this returns.
    void write(const char* path, const char* text)
    {
        QFile f(QDir(m_dir.path()).filePath(QLatin1String(path)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    // The folder is called schema, as in the checkout, so the steps are named schema/upgrade/ and
    // so on in the messages here too.
    QString schema() const { return m_dir.path() + QStringLiteral("/schema"); }

    // Gives each row as a/b/c in the order the rows were put in, so "x//null" is a = 'x' with an
    // empty b and a NULL c. It reads column c and therefore works just after a run has added it,
    // even if that run stopped later on.
    QStringList rows()
    {
        data::Query q(db(), QStringLiteral("SELECT CONCAT_WS('/', a, b, IFNULL(c, 'null')) AS r FROM ut ORDER BY tranid"));
        q.open();
        QStringList out;
        for (; !q.eof(); q.next())
            out << q.field("r").asString();
        return out;
    }

    QTemporaryDir m_dir;
};

// With an empty sql_mode the server cuts a value that is too long and merely warns. For the step
// to stop here, the upgrade has to work under a stricter mode of its own, and it must put the
// session's mode back even when it fails.
TEST_F(MadeUpStep, the_data_statements_between_two_definitions_are_undone_together_even_in_a_lax_session)
{
    db().exec("INSERT INTO ut (a, b) VALUES ('x', ''), ('long', 'ab')");
    db().exec("SET SESSION sql_mode = ''"); // would cut 'ablong' to 'abl' without a word
    try {
        upgrade({}, schema());
        FAIL() << "the long value was cut";
    } catch (const su::UpgradeError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("schema/upgrade/01-ut-c.sql stopped at line 3 "
                                                          "(UPDATE ut SET b = CONCAT(b, a)): Data too long")))
            << e.what();
    }
    // The first UPDATE had filled c in both rows, so NULL shows that it was undone. The column
    // itself stays, since the ALTER before the UPDATEs is not taken back.
    EXPECT_EQ(rows(), (QStringList{"x//null", "long/ab/null"})) << "the first update went back with the second";
    data::Query mode(db(), QStringLiteral("SELECT @@SESSION.sql_mode AS m"));
    mode.open();
    EXPECT_EQ(str(mode.field("m").asString()), "") << "the session's mode as it was";

    // With b empty, the second UPDATE puts four characters into it, which just fits.
    db().exec("UPDATE ut SET b = '' WHERE a = 'long'");
    EXPECT_EQ(upgrade({}, schema()).applied, QStringList{"schema/upgrade/01-ut-c.sql"});
    // Each b holds its a once. Had the first attempt left its work behind, running CONCAT(b, a)
    // again would have made "xx" of the first row's b.
    EXPECT_EQ(rows(), (QStringList{"x/x/x", "long/long/long"}));
    EXPECT_TRUE(upgrade({}, schema()).applied.isEmpty());
}

// ADD KEY IF NOT EXISTS goes by the name alone, so it adds nothing when a key ut_c on another
// column is already there. The upgrade has to look again after the step and compare the key's
// columns too; otherwise the step would count as done without its key.
TEST_F(MadeUpStep, a_key_of_the_steps_name_made_otherwise_is_not_taken_for_the_steps)
{
    // The column is made here as the step would make it, so that the key alone is otherwise.
    db().exec("ALTER TABLE ut ADD COLUMN c VARCHAR(5) NULL, ADD KEY ut_c (a)");
    try {
        upgrade({}, schema());
        FAIL() << "the other key was taken for the step's";
    } catch (const su::UpgradeError& e) {
        EXPECT_EQ(str(e.message()), "schema/upgrade/01-ut-c.sql ran, but key ut_c on ut (c) is still not there: is "
                                    "something of that name already there, made otherwise?");
    }
}

// Three things are made unlike a new database where no step can level them: a width, a default and
// a key's columns. A key whose name differs in case is to be renamed by the upgrade itself. The
// dry run has to tell all this without failing, and the real run has to stop with it.
TEST_F(OldDatabase, a_difference_no_step_makes_is_told_by_the_dry_run_and_stops_the_run_and_a_key_in_other_case_is_renamed)
{
    // A step makes this column, but it goes by whether the column is there. With 20 characters
    // instead of 30 it is, so the step is skipped and the width is told as a difference.
    db().exec("ALTER TABLE stock MODIFY stockmeas VARCHAR(20) NULL DEFAULT NULL");
    db().exec("ALTER TABLE postsend MODIFY recby VARCHAR(100) NOT NULL DEFAULT ''");
    db().exec("ALTER TABLE orderimage DROP INDEX orderimage_lidno, ADD KEY orderimage_lidno (lidno)");
    db().exec("ALTER TABLE accesslogold RENAME INDEX accesslogold_member TO accesslogOld_member");
    // The site's own column and key are its own.
    db().exec("ALTER TABLE stock ADD COLUMN sitenote VARCHAR(40) NULL, ADD KEY stock_sitenote (sitenote)");

    const su::Outcome dry = upgrade({.dryRun = true});
    EXPECT_TRUE(dry.applied.isEmpty());
    EXPECT_EQ(dry.renamedKeys, QStringList{"accesslogold.accesslogOld_member"});
    // The order counts, as the lists are compared entry by entry: the two columns come first, then
    // the key. The site's own column and key are in none of the entries.
    const QStringList differs = {
        "column postsend.recby is varchar(100) NOT NULL DEFAULT '' COLLATE utf8mb4_general_ci, in a new database "
        "varchar(100) NOT NULL DEFAULT 'nobody' COLLATE utf8mb4_general_ci",
        "column stock.stockmeas is varchar(20) NULL DEFAULT NULL COLLATE utf8mb4_general_ci, in a new database "
        "varchar(30) NULL DEFAULT NULL COLLATE utf8mb4_general_ci",
        "key orderimage_lidno on orderimage is key (lidno), in a new database key (lidno, description)",
    };
    EXPECT_EQ(dry.differences, differs);
    EXPECT_TRUE(m_told.contains(QStringLiteral("differs     ") + differs[0] + QStringLiteral(" (no step brings it level)")))
        << str(m_told.join(u'\n'));
    EXPECT_TRUE(m_told.contains(
        QStringLiteral("would rename key accesslogOld_member on accesslogold to accesslogold_member (the program names it so)")))
        << str(m_told.join(u'\n'));

    try {
        upgrade();
        FAIL() << "the run left the differences unsaid";
    } catch (const su::UpgradeError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("the steps have run, but the database still differs from a new "
                                                          "one where no step brings it level: column postsend.recby")))
            << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("column stock.stockmeas is varchar(20)"))) << e.what();
    }
    // Read after the run has thrown. The rename has been done all the same, so the differences do
    // not hold up what the upgrade can put right by itself.
    const QString shape = shapeOf(name()).join(u'\n');
    EXPECT_TRUE(shape.contains(QStringLiteral("key | accesslogold | accesslogold_member | 1 | 1 | Member"))) << "renamed";
    EXPECT_TRUE(shape.contains(QStringLiteral("column | stock | 3 | description | varchar(255)")));

    // The site's own column and key go as well, although the upgrade does not mind them, because
    // expectNew() compares the whole shape.
    db().exec("ALTER TABLE stock DROP INDEX stock_sitenote, DROP COLUMN sitenote, "
              "MODIFY stockmeas VARCHAR(30) NULL DEFAULT NULL");
    db().exec("ALTER TABLE postsend MODIFY recby VARCHAR(100) NOT NULL DEFAULT 'nobody'");
    db().exec("ALTER TABLE orderimage DROP INDEX orderimage_lidno, ADD KEY orderimage_lidno (lidno, description)");
    const su::Outcome mended = upgrade();
    EXPECT_TRUE(mended.differences.isEmpty());
    expectNew();
}

// Moving a table to another engine writes its rows anew, and in this session the server would
// refuse '0000-00-00' while doing so. The upgrade has to make the move under a mode that lets zero
// dates through, and leave the session with the mode it had.
TEST_F(OldDatabase, a_table_moved_to_innodb_keeps_its_zero_dates_on_a_server_whose_mode_refuses_them)
{
    // The zero date goes in before the session is told to refuse such dates.
    db().exec("INSERT INTO lidkwit (LIDNO, KWITNO, BEDRAG, Bettot) VALUES ('00000001', '40', '90', '0000-00-00'), "
              "('00000001', '41', '90', '2024-03-31')");
    db().exec("ALTER TABLE lidkwit ENGINE = MyISAM");
    db().exec("SET SESSION sql_mode = 'STRICT_ALL_TABLES,NO_ZERO_DATE,NO_ZERO_IN_DATE'");
    const su::Outcome done = upgrade();
    EXPECT_EQ(done.engines, QStringList{"lidkwit"});
    // One value brings together the engine, the two dates in the order of KWITNO and the session's
    // mode. The server lists the parts of a mode in an order of its own, so NO_ZERO_IN_DATE comes
    // before NO_ZERO_DATE here although it was set after it.
    data::Query q(db(), "SELECT CONCAT_WS('|', (SELECT engine FROM information_schema.tables WHERE table_schema = "
                        "DATABASE() AND table_name = 'lidkwit'), (SELECT GROUP_CONCAT(CAST(Bettot AS CHAR) ORDER BY "
                        "KWITNO) FROM lidkwit), @@SESSION.sql_mode) AS v");
    q.open();
    EXPECT_EQ(q.field("v").asString(), "InnoDB|0000-00-00,2024-03-31|STRICT_ALL_TABLES,NO_ZERO_IN_DATE,NO_ZERO_DATE");
    db().exec("SET SESSION sql_mode = DEFAULT");
    expectNew();
}

// A cluster node copies no MyISAM rows, so its nodes may hold different rows of such a table: the
// upgrade, dry or not, refuses to move it there, saying why and what to do, before any step, rename or
// move, and the database is as it was. (The node is a single server told to answer as one; the cluster
// test runs it on two real nodes.)
TEST_F(OldDatabase, on_a_cluster_node_a_table_on_another_engine_is_refused_before_anything_is_changed)
{
    // One step is left open, so that it can be seen that not even a step was run before the
    // refusal.
    before(stepCase("03-tblcomments-datemod.sql"));
    db().exec("INSERT INTO lidkwit (LIDNO, KWITNO, BEDRAG, DESCR) VALUES ('00000001', '39', '90', 'Cash, \"Gogo\"'), "
              "('00000002', '40', '180', 'Kontant, Frühling')");
    db().exec("ALTER TABLE lidkwit ENGINE = MyISAM");
    // A second table on a second engine makes the message count them and name each table with its
    // engine.
    db().exec("ALTER TABLE branch ENGINE = Aria");
    // Taken after the preparations: this is the state that both the dry run and the run have to
    // leave as it is.
    const QStringList shape = shapeOf(name());
    const QStringList counts = rowCounts(db());
    // A connection of its own plays the node. db() stays an ordinary one, which reads the state in
    // between and carries out the upgrade at the end.
    data::Connection node(paramsOf(name()));
    node.setClusterNode(true);
    for (const bool dry : {true, false}) {
        SCOPED_TRACE(dry ? "dry run" : "run");
        QStringList told;
        try {
            su::upgrade(node, QStringLiteral(BRANNOCK_SCHEMA_DIR), {.dryRun = dry}, [&](const QString& l) { told << l; });
            ADD_FAILURE() << "the upgrade went through on a cluster node: " << str(told.join(u'\n'));
        } catch (const su::UpgradeError& e) {
            const QString m = e.message();
            EXPECT_TRUE(m.startsWith(QStringLiteral("this server is a node of a Galera cluster, and 2 tables of schema/ "
                                                    "are not on InnoDB here: branch (Aria); lidkwit (MyISAM). The "
                                                    "cluster copies none of their rows to the other nodes")))
                << str(m);
            EXPECT_TRUE(m.contains(QStringLiteral("Nothing was changed. Move them on one server out of the cluster")))
                << str(m);
            EXPECT_TRUE(m.contains(QStringLiteral("docs/database-upgrade.md"))) << str(m);
        }
        // The whole list is compared, so this one line is all that was told: the refusal came
        // before any line about a step, a rename or a move.
        EXPECT_EQ(told, QStringList{QStringLiteral("no lock     a cluster node holds no upgrade lock: run one upgrade "
                                                   "at a time")});
        EXPECT_EQ(shapeOf(name()), shape) << "nothing was changed";
        EXPECT_EQ(rowCounts(db()), counts);
    }
    // The page's own references: the section the message names is there.
    QFile page(QStringLiteral(BRANNOCK_SOURCE_DIR "/docs/database-upgrade.md"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    // The line breaks are part of the text, so the words have to stand as a heading of this level
    // and not merely occur somewhere on the page.
    EXPECT_TRUE(QString::fromUtf8(page.readAll()).contains(QStringLiteral("\n## A cluster and the tables it does not copy\n")));

    // Off the cluster (a single server), the same database is brought level, rows and all.
    upgrade();
    expectNew();
    EXPECT_EQ(rowCounts(db()), counts);
}

// --- The program ---------------------------------------------------------------

struct Ran
{
    // Stays at -1 for a program that crashed: run() takes over the exit code just after a normal
    // exit.
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the built program as a process of its own against the old database, so the exit code and
// both output streams are seen as the person who runs it sees them. db() prepares the database
// beforehand and looks at it afterwards.
class UpgradeProgram : public OldDatabase
{
protected:
    // The schema folder is put before the arguments in each call, so a test names just what
    // differs. input goes to the program's standard input, which is where the tests with --user
    // hand over the password, ended by a line break.
    Ran run(const QStringList& args, const QByteArray& input = {}, const QProcessEnvironment& env =
                                                                       QProcessEnvironment::systemEnvironment())
    {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(BRANNOCK_UPGRADE_DB),
                QStringList{QStringLiteral("--schema"), QStringLiteral(BRANNOCK_SCHEMA_DIR)} + args);
        p.write(input);
        // Closed even when there was no input, so a program that reads from it meets the end
        // instead of waiting for more.
        p.closeWriteChannel();
        // -1 sets no time limit, where the default would give up after thirty seconds and leave a
        // long upgrade unfinished.
        p.waitForFinished(-1);
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
};

// One step is open, so the counts in the output are exact: 1 to apply, then 1 applied. The line
// about step 09 shows that steps with nothing to do are told too.
TEST_F(UpgradeProgram, dry_run_tells_and_changes_nothing_then_the_private_server_run_applies)
{
    before(stepCase("03-tblcomments-datemod.sql"));
    const Ran dry = run({"--dry-run", "--private", name()});
    EXPECT_EQ(dry.exitCode, 0) << str(dry.err);
    EXPECT_TRUE(dry.out.contains(QStringLiteral("would apply schema/upgrade/03-tblcomments-datemod.sql (missing: "
                                                "column tblcomments.datemod)")))
        << str(dry.out);
    EXPECT_TRUE(dry.out.contains(QStringLiteral("skip        schema/upgrade/09-funeral-authkey.sql"))) << str(dry.out);
    EXPECT_TRUE(dry.out.contains(QStringLiteral("1 to apply"))) << str(dry.out);
    EXPECT_FALSE(shapeOf(name()) == newShape());

    const Ran done = run({"--private", name()});
    EXPECT_EQ(done.exitCode, 0) << str(done.err);
    EXPECT_TRUE(done.out.contains(QStringLiteral("is up to date: 1 applied"))) << str(done.out);
    expectNew();
}

// An account without LOCK TABLES is refused in the dry run and in the run, passes once it has the
// right, and then moves the three tables. A last run must find nothing to move. After each of
// these the engines or the rows are read again, to see that a refusal changed nothing and the move
// lost nothing.
TEST_F(UpgradeProgram, money_tables_of_an_older_site_on_myisam_are_moved_to_innodb_with_their_rows_and_once)
{
    db().exec("INSERT INTO branch (branchname, NextRec) VALUES ('Korvash', '41'), ('Head Office', '7')");
    db().exec("INSERT INTO users (`Name`, `Code`, Branch) VALUES ('Nomsa O''Neill, \"N\"', 'nomsa', 'Korvash')");
    // Quotes, a comma, an umlaut, a zero date and a NULL date are among the rows, as these are
    // what a careless copy would change.
    db().exec("INSERT INTO lidkwit (LIDNO, KWITNO, BEDRAG, DESCR, Bettot) VALUES ('00000001', '39', '90', "
              "'Cash, \"Gogo\"', '2024-03-31'), ('00000001', '40', '90', 'Cash', '0000-00-00'), "
              "('00000002', '40', '180', 'Kontant, Frühling', NULL)");
    const QStringList money = {"branch", "lidkwit", "users"};
    for (const QString& table : money)
        db().exec(QStringLiteral("ALTER TABLE %1 ENGINE = MyISAM").arg(table));
    const auto engines = [this] {
        QStringList out;
        data::Query q(db(), "SELECT CONCAT(table_name, ' ', engine) AS e FROM information_schema.tables WHERE "
                            "table_schema = DATABASE() AND table_name IN ('branch', 'lidkwit', 'users') "
                            "ORDER BY table_name");
        q.open();
        for (; !q.eof(); q.next())
            out << q.field("e").asString();
        return out;
    };
    const auto rows = [this] {
        // The rows of all three tables come back as one text. A NULL Bettot is written as a dash,
        // since CONCAT_WS would leave it out, so a zero date that the move had turned into NULL
        // would show.
        data::Query q(db(), "SELECT CONCAT_WS('|', (SELECT GROUP_CONCAT(CONCAT_WS(',', branchname, NextRec) ORDER BY "
                            "tranid) FROM branch), (SELECT GROUP_CONCAT(`Name` ORDER BY tranid) FROM users), "
                            "(SELECT GROUP_CONCAT(CONCAT_WS(',', KWITNO, BEDRAG, DESCR, COALESCE(Bettot, '-')) ORDER "
                            "BY tranid SEPARATOR ';') FROM lidkwit)) AS v");
        q.open();
        return q.field("v").asString();
    };
    const QString kept = rows();
    ASSERT_EQ(engines(), (QStringList{"branch MyISAM", "lidkwit MyISAM", "users MyISAM"}));

    // An admin account without LOCK TABLES, which the move takes: the dry run names the right and the
    // GRANT that gives it, and fails as the run would.
    const data::ConnectionParams server = paramsOf(name());
    // The account's name takes the last 40 characters of the database's, so with its prefix it has
    // 44 at most, and test databases with different endings get different accounts.
    const QString account = QStringLiteral("adm_") + name().right(40);
    const QString password = QStringLiteral("Adm-pw, Zoë 2024"); // CREATE USER takes no bound value
    db().exec(QStringLiteral("CREATE USER '%1'@'localhost' IDENTIFIED BY '%2'").arg(account, password));
    // An account belongs to the server and not to the database, so recreate() would not remove it.
    // The guard drops it however the test ends.
    const auto dropped = qScopeGuard([&] { db().exec(QStringLiteral("DROP USER '%1'@'localhost'").arg(account)); });
    // LOCK TABLES is the one right left out of those the run needs, so exactly one "missing" line
    // is expected below.
    db().exec(QStringLiteral("GRANT SELECT, INSERT, UPDATE, CREATE, ALTER, INDEX, DROP, CREATE TEMPORARY TABLES ON "
                             "`%1`.* TO '%2'@'localhost'")
                  .arg(name(), account));
    // The password goes through standard input and is not among the arguments, where a list of
    // processes would show it.
    const auto asAdmin = [&](const QStringList& args) {
        return run(args + QStringList{"--user", account, "--socket", server.unixSocket, name()}, password.toUtf8() + '\n');
    };
    const Ran lacking = asAdmin({"--dry-run"});
    EXPECT_EQ(lacking.exitCode, 1) << str(lacking.out);
    EXPECT_TRUE(lacking.out.contains(QStringLiteral("missing     the right LOCK TABLES, to move 3 tables to InnoDB")))
        << str(lacking.out);
    EXPECT_TRUE(lacking.out.contains(QStringLiteral("grant       on the server: GRANT LOCK TABLES ON `%1`.* TO '%2'@'localhost'")
                                         .arg(name(), account)))
        << str(lacking.out);
    EXPECT_TRUE(lacking.err.contains(QStringLiteral("the account lacks LOCK TABLES, which the run needs"))) << str(lacking.err);
    EXPECT_EQ(lacking.out.count(QStringLiteral("missing ")), 1) << "the other rights are held: " << str(lacking.out);
    EXPECT_EQ(engines(), (QStringList{"branch MyISAM", "lidkwit MyISAM", "users MyISAM"})) << "a dry run moves nothing";
    // The run names it too, before it changes anything, instead of stopping at the lock with "Access denied".
    const Ran refused = asAdmin({});
    EXPECT_EQ(refused.exitCode, 1) << str(refused.out);
    EXPECT_TRUE(refused.out.contains(QStringLiteral("missing     the right LOCK TABLES, to move 3 tables to InnoDB: the "
                                                    "run does not start without it")))
        << str(refused.out);
    EXPECT_TRUE(refused.out.contains(QStringLiteral("grant       on the server: GRANT LOCK TABLES ON `%1`.* TO '%2'@'localhost'")
                                         .arg(name(), account)))
        << str(refused.out);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("the account lacks LOCK TABLES, which the run needs (the \"missing\" "
                                                    "lines above): nothing was changed")))
        << str(refused.err);
    EXPECT_FALSE((refused.out + refused.err).contains(QStringLiteral("Access denied"))) << str(refused.err);
    EXPECT_EQ(engines(), (QStringList{"branch MyISAM", "lidkwit MyISAM", "users MyISAM"})) << "nothing was moved";
    EXPECT_EQ(rows(), kept);
    // Each run is a new process with a new connection, so the next one already meets the account's
    // new right.
    db().exec(QStringLiteral("GRANT LOCK TABLES ON `%1`.* TO '%2'@'localhost'").arg(name(), account));
    const Ran granted = asAdmin({"--dry-run"});
    EXPECT_EQ(granted.exitCode, 0) << str(granted.out + granted.err);
    EXPECT_FALSE(granted.out.contains(QStringLiteral("missing "))) << str(granted.out);

    const Ran dry = run({"--dry-run", "--private", name()});
    EXPECT_EQ(dry.exitCode, 0) << str(dry.err);
    EXPECT_TRUE(dry.out.contains(QStringLiteral("would move  lidkwit from MyISAM to InnoDB (3 rows)"))) << str(dry.out);
    EXPECT_TRUE(dry.out.contains(QStringLiteral("3 tables to move to InnoDB"))) << str(dry.out);
    EXPECT_EQ(engines(), (QStringList{"branch MyISAM", "lidkwit MyISAM", "users MyISAM"})) << "a dry run moves nothing";

    // Run as the account and not with --private, which shows that the rights the program asked for
    // are enough for the move.
    const Ran done = asAdmin({});
    EXPECT_EQ(done.exitCode, 0) << str(done.err);
    // The last of these is the summary; the three before it give the row count of each table, with
    // "row" in the singular for the one user.
    for (const char* line : {"engine      branch moved from MyISAM to InnoDB (2 rows kept)",
                             "engine      lidkwit moved from MyISAM to InnoDB (3 rows kept)",
                             "engine      users moved from MyISAM to InnoDB (1 row kept)", "3 tables moved to InnoDB"})
        EXPECT_TRUE(done.out.contains(QString::fromLatin1(line))) << line << "\n" << str(done.out);
    EXPECT_EQ(engines(), (QStringList{"branch InnoDB", "lidkwit InnoDB", "users InnoDB"}));
    EXPECT_EQ(rows(), kept);
    expectNew();

    // Tables already on InnoDB are neither moved nor mentioned, so the word does not occur in the
    // output at all.
    const Ran again = run({"--private", name()});
    EXPECT_EQ(again.exitCode, 0) << str(again.err);
    EXPECT_FALSE(again.out.contains(QStringLiteral("engine "))) << str(again.out);
    EXPECT_FALSE(again.out.contains(QStringLiteral("InnoDB"))) << str(again.out);
    EXPECT_TRUE(again.out.contains(QStringLiteral("is up to date: 0 applied"))) << str(again.out);
    EXPECT_EQ(rows(), kept);
}

// The page's admin account without CREATE TEMPORARY TABLES (and LOCK TABLES), on an older database: the
// dry run and the run name both rights with the GRANT that gives them, before any step would need them
// and with no server error; the run changes nothing. Once granted, both go through.
TEST_F(UpgradeProgram, an_account_without_temporary_tables_is_told_every_right_it_lacks_with_its_grant_and_nothing_changes)
{
    // The two open steps are of different kinds. 01-users-secflags.sql changes a column's type,
    // which the dry run cannot settle without a temporary table to compare with, so it says "may
    // apply". 03-tblcomments-datemod.sql adds a column, and whether that is there can be told
    // without one.
    before(stepCase("01-users-secflags.sql"));
    before(stepCase("03-tblcomments-datemod.sql"));
    db().exec("INSERT INTO lidkwit (LIDNO, KWITNO, BEDRAG, DESCR) VALUES ('00000001', '39', '90', 'Cash, \"Gogo\"'), "
              "('00000002', '40', '180', 'Kontant, Frühling')");
    db().exec("ALTER TABLE lidkwit ENGINE = MyISAM");
    const QStringList shape = shapeOf(name());
    const QStringList counts = rowCounts(db());

    const data::ConnectionParams server = paramsOf(name());
    const QString account = QStringLiteral("tmp_") + name().right(40);
    const QString password = QStringLiteral("Adm-pw, Zoë 2024");
    db().exec(QStringLiteral("CREATE USER '%1'@'localhost' IDENTIFIED BY '%2'").arg(account, password));
    const auto dropped = qScopeGuard([&] { db().exec(QStringLiteral("DROP USER '%1'@'localhost'").arg(account)); });
    // Two rights are left out: CREATE TEMPORARY TABLES, which comparing with a new database takes,
    // and LOCK TABLES, which moving lidkwit off MyISAM takes.
    db().exec(QStringLiteral("GRANT SELECT, INSERT, UPDATE, CREATE, ALTER, INDEX, DROP ON `%1`.* TO '%2'@'localhost'")
                  .arg(name(), account));
    const auto asAdmin = [&](const QStringList& args) {
        return run(args + QStringList{"--user", account, "--socket", server.unixSocket, name()}, password.toUtf8() + '\n');
    };
    // One GRANT names both rights, so whoever runs the program has one statement to copy. The dry
    // run and the run have to print the same line.
    const QString grant =
        QStringLiteral("grant       on the server: GRANT CREATE TEMPORARY TABLES, LOCK TABLES ON `%1`.* TO '%2'@'localhost'")
            .arg(name(), account);

    const Ran dry = asAdmin({"--dry-run"});
    EXPECT_EQ(dry.exitCode, 1) << str(dry.out);
    // The dry run does not end at the first right it lacks: it goes on to tell the move, both
    // steps and both rights, each with what it is needed for.
    for (const QString& line :
         {QStringLiteral("would move  lidkwit from MyISAM to InnoDB (2 rows)"),
          QStringLiteral("would apply schema/upgrade/03-tblcomments-datemod.sql (missing: column tblcomments.datemod)"),
          QStringLiteral("may apply   schema/upgrade/01-users-secflags.sql (whether it has column users.insec as"),
          QStringLiteral("missing     the right CREATE TEMPORARY TABLES, to compare the database with a new one: the run "
                         "would stop there"),
          QStringLiteral("missing     the right LOCK TABLES, to move lidkwit to InnoDB: the run would stop there"), grant})
        EXPECT_TRUE(dry.out.contains(line)) << str(line) << "\n" << str(dry.out);
    EXPECT_EQ(dry.out.count(QStringLiteral("missing     ")), 2) << str(dry.out);
    EXPECT_TRUE(dry.err.contains(QStringLiteral("the account lacks CREATE TEMPORARY TABLES, LOCK TABLES, which the run needs")))
        << str(dry.err);
    // None of these may turn up, as the lack has to be found by looking at the account's rights
    // and not by running into the server's refusals.
    for (const char* raw : {"Access denied to", "denied for user", "cannot be told"})
        EXPECT_FALSE((dry.out + dry.err).contains(QLatin1String(raw))) << raw << "\n" << str(dry.out + dry.err);

    const Ran refused = asAdmin({});
    EXPECT_EQ(refused.exitCode, 1) << str(refused.out);
    EXPECT_TRUE(refused.out.contains(QStringLiteral("missing     the right CREATE TEMPORARY TABLES, to compare the database "
                                                    "with a new one: the run does not start without it")))
        << str(refused.out);
    EXPECT_TRUE(refused.out.contains(grant)) << str(refused.out);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("the account lacks CREATE TEMPORARY TABLES, LOCK TABLES, which the run "
                                                    "needs (the \"missing\" lines above): nothing was changed")))
        << str(refused.err);
    // The two blanks after the word make this match the label of a step being run, and not the
    // word in a sentence.
    EXPECT_FALSE(refused.out.contains(QStringLiteral("apply  "))) << str(refused.out);
    EXPECT_FALSE((refused.out + refused.err).contains(QStringLiteral("Access denied"))) << str(refused.err);
    EXPECT_EQ(shapeOf(name()), shape) << "nothing was changed";
    EXPECT_EQ(rowCounts(db()), counts);

    db().exec(QStringLiteral("GRANT CREATE TEMPORARY TABLES, LOCK TABLES ON `%1`.* TO '%2'@'localhost'").arg(name(), account));
    // With the right to make temporary tables the program can compare the column's type, so the
    // "may apply" of before becomes a "would apply" with its reason.
    const Ran granted = asAdmin({"--dry-run"});
    EXPECT_EQ(granted.exitCode, 0) << str(granted.out + granted.err);
    EXPECT_TRUE(granted.out.contains(QStringLiteral("would apply schema/upgrade/01-users-secflags.sql (missing: "))) << str(granted.out);
    EXPECT_FALSE(granted.out.contains(QStringLiteral("missing     "))) << str(granted.out);
    const Ran done = asAdmin({});
    EXPECT_EQ(done.exitCode, 0) << str(done.out + done.err);
    EXPECT_EQ(rowCounts(db()), counts);
    expectNew();
}

// An admin account of the workstations' addresses ('127.0.0.%', as the page makes it) without SELECT or LOCK
// TABLES, reached over TCP: the dry run and the run name both rights in one GRANT to the account as the
// server matched it, where the server's own refusal would have named the client's address; the run changes
// nothing. Once granted, it goes through.
TEST_F(UpgradeProgram, an_account_without_select_is_told_it_with_its_grant_to_the_account_matched_and_nothing_changes)
{
    before(stepCase("03-tblcomments-datemod.sql"));
    db().exec("INSERT INTO lidkwit (LIDNO, KWITNO, BEDRAG, DESCR) VALUES ('00000001', '39', '90', 'Cash, \"Gogo\"')");
    db().exec("ALTER TABLE lidkwit ENGINE = MyISAM");
    const QStringList shape = shapeOf(name());
    const QStringList counts = rowCounts(db());

    const data::ConnectionParams server = paramsOf(name());
    const QString account = QStringLiteral("sel_") + name().right(40);
    const QString password = QStringLiteral("Adm-pw, Zoë 2024");
    db().exec(QStringLiteral("CREATE USER '%1'@'127.0.0.%' IDENTIFIED BY '%2'").arg(account, password));
    const auto dropped = qScopeGuard([&] { db().exec(QStringLiteral("DROP USER '%1'@'127.0.0.%'").arg(account)); });
    // SELECT and LOCK TABLES are left out here. Everything else that the run needs is granted, so
    // two "missing" lines are expected.
    db().exec(QStringLiteral("GRANT INSERT, UPDATE, CREATE, ALTER, INDEX, DROP, CREATE TEMPORARY TABLES ON `%1`.* TO "
                             "'%2'@'127.0.0.%'")
                  .arg(name(), account));
    const auto asAdmin = [&](const QStringList& args) {
        // The connection has to go over TCP: through the socket the server would take the client
        // for localhost, which the account's host pattern does not match.
        return run(args + QStringList{"--user", account, "--host", "127.0.0.1", "--port", QString::number(server.port),
                                      name()},
                   password.toUtf8() + '\n');
    };
    const QString grant =
        QStringLiteral("grant       on the server: GRANT SELECT, LOCK TABLES ON `%1`.* TO '%2'@'127.0.0.%'").arg(name(), account);

    const Ran dry = asAdmin({"--dry-run"});
    EXPECT_EQ(dry.exitCode, 1) << str(dry.out + dry.err);
    // The line about the move ends right after InnoDB, which the line break in the text makes sure
    // of. Without SELECT the rows of lidkwit cannot be counted, so no number in brackets follows
    // as it does in the tests above.
    for (const QString& line :
         {QStringLiteral("would move  lidkwit from MyISAM to InnoDB\n"),
          QStringLiteral("would apply schema/upgrade/03-tblcomments-datemod.sql (missing: column tblcomments.datemod)"),
          QStringLiteral("missing     the right SELECT, to read the tables: the run would stop there"),
          QStringLiteral("missing     the right LOCK TABLES, to move lidkwit to InnoDB: the run would stop there"), grant})
        EXPECT_TRUE(dry.out.contains(line)) << str(line) << "\n" << str(dry.out);
    EXPECT_EQ(dry.out.count(QStringLiteral("missing     ")), 2) << str(dry.out);
    EXPECT_TRUE(dry.err.contains(QStringLiteral("the account lacks SELECT, LOCK TABLES, which the run needs"))) << str(dry.err);
    for (const char* raw : {"command denied", "denied to user", "cannot be told"})
        EXPECT_FALSE((dry.out + dry.err).contains(QLatin1String(raw))) << raw << "\n" << str(dry.out + dry.err);

    const Ran refused = asAdmin({});
    EXPECT_EQ(refused.exitCode, 1) << str(refused.out);
    EXPECT_TRUE(refused.out.contains(QStringLiteral("missing     the right SELECT, to read the tables: the run does not "
                                                    "start without it")))
        << str(refused.out);
    EXPECT_TRUE(refused.out.contains(grant)) << str(refused.out);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("the account lacks SELECT, LOCK TABLES, which the run needs (the "
                                                    "\"missing\" lines above): nothing was changed")))
        << str(refused.err);
    // The single word is wide enough to catch a refusal by the server in either of its wordings.
    EXPECT_FALSE((refused.out + refused.err).contains(QStringLiteral("denied"))) << str(refused.out + refused.err);
    EXPECT_EQ(shapeOf(name()), shape) << "nothing was changed";
    EXPECT_EQ(rowCounts(db()), counts);

    db().exec(QStringLiteral("GRANT SELECT, LOCK TABLES ON `%1`.* TO '%2'@'127.0.0.%'").arg(name(), account));
    const Ran done = asAdmin({});
    EXPECT_EQ(done.exitCode, 0) << str(done.out + done.err);
    EXPECT_TRUE(done.out.contains(QStringLiteral("engine      lidkwit moved from MyISAM to InnoDB (1 row kept)"))) << str(done.out);
    EXPECT_EQ(rowCounts(db()), counts);
    expectNew();
}

// Rights that come by a role are not listed to the account: the dry run and the run say that they are
// not checked and go through, the run not refused for rights it holds.
TEST_F(UpgradeProgram, an_account_whose_rights_come_by_a_role_is_not_checked_and_the_run_goes_through)
{
    before(stepCase("03-tblcomments-datemod.sql"));
    const data::ConnectionParams server = paramsOf(name());
    const QString account = QStringLiteral("rol_") + name().right(40);
    const QString role = QStringLiteral("upgraders_") + name().right(40);
    const QString password = QStringLiteral("Adm-pw, Zoë 2024");
    db().exec(QStringLiteral("CREATE ROLE '%1'").arg(role));
    db().exec(QStringLiteral("CREATE USER '%1'@'localhost' IDENTIFIED BY '%2'").arg(account, password));
    // The guard takes away both the account and the role, as each of them would outlive the
    // database.
    const auto dropped = qScopeGuard([&] {
        db().exec(QStringLiteral("DROP USER '%1'@'localhost'").arg(account));
        db().exec(QStringLiteral("DROP ROLE '%1'").arg(role));
    });
    db().exec(QStringLiteral("GRANT SELECT, INSERT, UPDATE, CREATE, ALTER, INDEX, DROP, CREATE TEMPORARY TABLES, LOCK "
                             "TABLES ON `%1`.* TO '%2'")
                  .arg(name(), role));
    db().exec(QStringLiteral("GRANT '%1' TO '%2'@'localhost'").arg(role, account));
    // Without a default role the account would have to switch its role on in each session. With it
    // the rights hold as soon as the program connects, though they are granted to the role and not
    // to the account.
    db().exec(QStringLiteral("SET DEFAULT ROLE '%1' FOR '%2'@'localhost'").arg(role, account));
    const auto asAdmin = [&](const QStringList& args) {
        return run(args + QStringList{"--user", account, "--socket", server.unixSocket, name()}, password.toUtf8() + '\n');
    };
    const QString unchecked = QStringLiteral("rights      not checked: the account holds the role %1").arg(role);
    const Ran dry = asAdmin({"--dry-run"});
    EXPECT_EQ(dry.exitCode, 0) << str(dry.out + dry.err);
    EXPECT_TRUE(dry.out.contains(unchecked)) << str(dry.out);
    const Ran done = asAdmin({});
    EXPECT_EQ(done.exitCode, 0) << str(done.out + done.err);
    EXPECT_TRUE(done.out.contains(unchecked)) << str(done.out);
    EXPECT_TRUE(done.out.contains(QStringLiteral("apply       schema/upgrade/03-tblcomments-datemod.sql"))) << str(done.out);
    expectNew();
}

// Nothing is left to apply, yet the exit code is 1, so a script that looks at the code alone
// learns that the database is not level. With the width back at 30 characters the same call gives
// 0.
TEST_F(UpgradeProgram, a_dry_run_that_finds_a_difference_no_step_brings_level_exits_with_1)
{
    db().exec("ALTER TABLE stock MODIFY stockmeas VARCHAR(20) NULL DEFAULT NULL");
    const Ran dry = run({"--dry-run", "--private", name()});
    EXPECT_EQ(dry.exitCode, 1) << str(dry.out);
    EXPECT_TRUE(dry.out.contains(QStringLiteral("differs     column stock.stockmeas is varchar(20)"))) << str(dry.out);
    EXPECT_TRUE(dry.err.contains(QStringLiteral("differs from a new one"))) << str(dry.err);
    // Put back by hand because no step would do it, and the upgrade in the next test's SetUp()
    // would stop on the difference.
    db().exec("ALTER TABLE stock MODIFY stockmeas VARCHAR(30) NULL DEFAULT NULL");
    const Ran level = run({"--dry-run", "--private", name()});
    EXPECT_EQ(level.exitCode, 0) << str(level.err);
}

// Four calls follow one another: with the settings of an edition.ini, with an account and its
// password, with a wrong password, and with a folder that has no edition.ini. The first applies
// the open step, so the second has 0 to apply and shows just that it could connect.
TEST_F(UpgradeProgram, connects_with_the_program_folders_edition_settings_or_an_account_given)
{
    before(stepCase("03-tblcomments-datemod.sql"));
    const data::ConnectionParams server = paramsOf(name());
    ASSERT_FALSE(server.unixSocket.isEmpty()) << "the test server's socket";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    {
        // The block closes the file, and so writes it out, before the program is started and reads
        // it.
        QFile ini(QDir(folder.path()).filePath(QStringLiteral("edition.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(("DbUser=" + server.user + "\nDbPassword=" + server.password + "\nDbSocket=" + server.unixSocket
                   + "\n")
                      .toUtf8());
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The rest of the environment is passed on as it is, so the program still finds what it needs
    // there, such as the path to its libraries.
    env.insert(QStringLiteral("BRANNOCK_PROGRAM_DIR"), folder.path());
    const Ran edition = run({name()}, {}, env);
    EXPECT_EQ(edition.exitCode, 0) << str(edition.err);
    EXPECT_TRUE(edition.out.contains(QStringLiteral("apply       schema/upgrade/03-tblcomments-datemod.sql")))
        << str(edition.out);
    expectNew();

    const Ran account = run({"--user", server.user, "--socket", server.unixSocket, name()},
                            server.password.toUtf8() + '\n');
    EXPECT_EQ(account.exitCode, 0) << str(account.err);
    EXPECT_TRUE(account.out.contains(QStringLiteral("is up to date: 0 applied"))) << str(account.out);

    // Putting something before the right password makes it a wrong one whatever the right one is.
    const QByteArray wrong = "not-" + server.password.toUtf8();
    const Ran refused = run({"--user", server.user, "--socket", server.unixSocket, name()}, wrong + '\n');
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("Access denied"))) << str(refused.err);
    EXPECT_FALSE((refused.err + refused.out).contains(QString::fromUtf8(wrong))) << "the password never shown";

    QProcessEnvironment bare = env;
    // This folder does not exist, and neither --private nor an account is given, so the program
    // has no settings to connect with.
    bare.insert(QStringLiteral("BRANNOCK_PROGRAM_DIR"), folder.path() + QStringLiteral("/none"));
    const Ran none = run({name()}, {}, bare);
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_TRUE(none.err.contains(QStringLiteral("there is no edition.ini in"))) << str(none.err);
}

// Two kinds of failure have to end with 1: a step that the server refuses, whose message goes to
// standard error after the step was announced on standard output, and arguments that the program
// cannot use.
TEST_F(UpgradeProgram, a_failure_stops_with_the_servers_message_and_exits_with_1)
{
    db().exec("ALTER TABLE funeral DROP INDEX funeral_authkey");
    db().exec("INSERT INTO funeral (DecName, authno, authkey) VALUES ('Ann', '1', '1'), ('Ben', '1', '1')");
    const Ran r = run({"--private", name()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.contains(QStringLiteral("apply       schema/upgrade/09-funeral-authkey.sql"))) << str(r.out);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Duplicate entry '1' for key 'funeral_authkey'"))) << str(r.err);
    EXPECT_FALSE(r.out.contains(QStringLiteral("up to date"))) << str(r.out);

    // In turn: no database name, --private together with an account, a socket without a user, a
    // port that is not a number, and an unknown option. Each must be answered with a message that
    // begins with the program's name.
    for (const QStringList& wrong : {QStringList{}, QStringList{"--private", "--user", "u", "db"},
                                     QStringList{"--socket", "/s", "db"}, QStringList{"--port", "x", "--user", "u", "db"},
                                     QStringList{"--frobnicate", "db"}}) {
        const Ran bad = run(wrong);
        EXPECT_EQ(bad.exitCode, 1) << str(wrong.join(u' '));
        EXPECT_TRUE(bad.err.startsWith(QStringLiteral("brannock-upgrade-db: "))) << str(bad.err);
    }
}

// Two units share the number vlmg001/18. The one put in first gets it as its key, the second stays
// at NULL, and so does the unit whose number is empty, since an empty text is no number to go by.
TEST_F(OldDatabase, units_of_one_number_give_the_unit_key_to_the_first)
{
    before(stepCase("16-stockitem-unitkey.sql"));
    db().exec("INSERT INTO stockitem (itemnr, branch) VALUES ('vlmg001/18', 'Korvash'), ('vlmg001/18', 'Dravell'), "
              "('vlmg002/18', 'Korvash'), ('', 'Korvash')");
    EXPECT_EQ(upgrade().applied, QStringList{stepName("16-stockitem-unitkey.sql")});
    data::Query q(db(), QStringLiteral("SELECT unitkey FROM stockitem ORDER BY tranid"));
    q.open();
    QStringList keys;
    // NULL is written out as a word, so that a key left empty would not pass for one left at NULL.
    for (data::Query& r : q.rows())
        keys << (r.field("unitkey").isNull() ? QStringLiteral("(null)") : r.field("unitkey").asString());
    EXPECT_EQ(keys, (QStringList{"vlmg001/18", "(null)", "vlmg002/18", "(null)"}));
}

// The step trims ' 84100 ' to 84100 and makes 0 of an empty reading. For '12a' it throws instead
// of keeping the 12, and it goes through once somebody has put in a number.
TEST_F(OldDatabase, trip_readings_become_whole_kilometres_and_a_reading_of_text_stops_the_step)
{
    before(stepCase("15-trip-wholerecord.sql"));
    db().exec("INSERT INTO trip (tplace, startkm, endkm) VALUES ('Dravell', ' 84100 ', '84480'), ('Fenrock', '', '0')");
    EXPECT_EQ(upgrade().applied, QStringList{stepName("15-trip-wholerecord.sql")});
    data::Query q(db(), QStringLiteral("SELECT CONCAT_WS('|', tplace, startkm, endkm, IFNULL(route, '-'), "
                                       "IFNULL(authdate, '-')) FROM trip ORDER BY tranid"));
    q.open();
    QStringList rows;
    for (data::Query& r : q.rows())
        rows << r.field(0).asString();
    EXPECT_EQ(rows, (QStringList{"Dravell|84100|84480|-|-", "Fenrock|0|0|-|-"}));

    // The two rows from above are still there, so their readings turn back into text with the
    // columns and have to pass through the step a second time.
    before(stepCase("15-trip-wholerecord.sql"));
    db().exec("INSERT INTO trip (tplace, startkm, endkm) VALUES ('Saltrey', '12a', '0')");
    EXPECT_THROW(upgrade(), su::UpgradeError);
    db().exec("UPDATE trip SET startkm = '12' WHERE tplace = 'Saltrey'");
    EXPECT_EQ(upgrade().applied, QStringList{stepName("15-trip-wholerecord.sql")});
    EXPECT_EQ(QStringList{"12"}, [&] {
        data::Query r(db(), QStringLiteral("SELECT startkm FROM trip WHERE tplace = 'Saltrey'"));
        r.open();
        return QStringList{r.field(0).asString()};
    }());
}

// The step narrows reqdate from a date with a time to a date alone: 2024-03-05 08:30:00 becomes
// 2024-03-05, while a NULL stays NULL. The rows were there before the new columns, which must
// therefore read NULL.
TEST_F(OldDatabase, damage_reports_keep_their_date_without_the_time_of_day_and_read_null_in_the_new_columns)
{
    before(stepCase("15-vehhist-reports.sql"));
    db().exec("INSERT INTO vehhist (vehreg, reqdate, detail) VALUES ('ND 1', '2024-03-05 08:30:00', 'dent'), "
              "('ND 1', '2024-03-06 00:00:00', 'chip'), ('ND 2', NULL, 'none')");
    EXPECT_EQ(upgrade().applied, QStringList{stepName("15-vehhist-reports.sql")});
    // A NULL is shown as a dash because CONCAT_WS would leave it out, and the columns behind it
    // would then appear in the wrong place.
    data::Query q(db(), QStringLiteral("SELECT CONCAT_WS('|', IFNULL(reqdate, '-'), detail, IFNULL(fixed, '-'), "
                                       "IFNULL(saldone, '-'), IFNULL(daterep, '-')) FROM vehhist ORDER BY tranid"));
    q.open();
    QStringList rows;
    for (data::Query& r : q.rows())
        rows << r.field(0).asString();
    EXPECT_EQ(rows, (QStringList{"2024-03-05|dent|-|-|-", "2024-03-06|chip|-|-|-", "-|none|-|-|-"}));
}

} // namespace
