#pragma once

#include "data/connection.h"
#include "platform/editionsettings.h"

#include <QString>

#include <array>
#include <functional>

namespace shell {
class TForm1;
}

namespace app {
class LoginPanel;
class TAppScreen;

/**
 * The database that the text of the login panel's database box names on the
 * server: "demo" is "qdm", "corvanta" and "tarvik" are "pkr"; any other text
 * is the database's own name.
 */
QString physicalDatabaseName(const QString& databaseBox);

/**
 * The edition's database hosts that are reached over the internet, where
 * anyone on the way could pose as the server: each one set needs `DbSslCa`.
 * The one list the start-up check, the login and the tools go by.
 */
inline constexpr std::array InternetDatabaseHosts{platform::EditionKey::PublicDbHost,
                                                   platform::EditionKey::TarvikDbHost,
                                                   platform::EditionKey::ClientDbHost,
                                                   platform::EditionKey::HarwickDbHost};

/**
 * Checks the edition's database settings before anything connects: each
 * host on the internet (InternetDatabaseHosts) needs `DbSslCa` (it is
 * reached only over verified TLS),
 * and `DbTimeout`, when given, is a whole number of seconds. Throws
 * std::runtime_error with a message that names the setting.
 */
void checkDatabaseSettings(const platform::EditionSettings& settings);

/**
 * The connection that "Enter" opens for the host and database boxes' texts:
 * the physical database, the account of the host (`TarvikDbUser` and
 * `TarvikDbPassword` for `TarvikDbHost`, `DbUser` and `DbPassword` for any
 * other), port 84 for `LanDbHost` and 3306 for any other host, compressed,
 * max_allowed_packet 200M. An empty host or "localhost" goes through the
 * edition's `DbSocket` when it names one. A host setting that is empty
 * matches no host. Reads and writes wait `DbTimeout` seconds (30 when not
 * set); with `DbSslCa` a host reached over TCP is reached over verified TLS
 * (`DbSslCert` and `DbSslKey` add a client certificate), without it over
 * unverified TLS when the server offers it. Throws as checkDatabaseSettings
 * does.
 */
data::ConnectionParams loginConnectionParams(const QString& host, const QString& databaseBox,
                                             const platform::EditionSettings& settings);

/**
 * How long a login waits before it checks the password typed for a login
 * name that has had wrongPasswords wrong passwords in a row, on any
 * workstation (data::WrongPasswordsInARow for an operator's,
 * data::WrongGuessesInARow for a name that matches none): nothing for the
 * first five, then 2 s, doubling to at most 60 s.
 */
int loginWaitMilliseconds(int wrongPasswords);

/**
 * The login: what "Enter" on the login panel (and the Enter key in its
 * password box) runs. It connects to the database chosen on the panel,
 * refuses a workstation clock more than 300 seconds off the server's, finds
 * the operator by login name (as the column compares names; from then on
 * the name as stored is the one used, `LoginState::loginCode`), verifies
 * the password (slowed after five wrong ones, see loginWaitMilliseconds),
 * answers an unknown name, a name longer than the column, a wrong password
 * and a disabled operator's wrong password alike ("Password Wrong" after
 * the same wait and the same work), refuses a second live login from
 * another workstation, fills the login state, applies the
 * operator's rights and lists to the screens and menus, sends an operator
 * with an expired password to the password-change panel and otherwise
 * completes the log-on and opens the Welcome panel with the main menu.
 *
 * Made by the main window after the login panel; it hooks itself into the
 * panel's `login`.
 */
class Login
{
public:
    Login(shell::TForm1& form, LoginPanel& panel);

    /** The application's screen object (pixels per inch, font size), once start-up has made it. */
    void useAppScreen(const TAppScreen& screen) { m_appScreen = &screen; }

    /** "Enter": one press, in its order (refusals are shown on the login panel). */
    void GoInClick();

    /**
     * The workstation id: six two-digit upper-case hexadecimal numbers
     * joined by "-", from the workstation's first network interface that is
     * not a loopback, or empty.
     */
    QString GetMACAdress() const;

    /** How a log-on is completed: the normal login and the password change differ in these. */
    struct Completion
    {
        /** Mark the operator logged on before the audit row (progress 2). */
        bool markLoggedOnFirst = true;
        /** Take `mymac` afresh from GetMACAdress before falling back on "vlm2.ini". */
        bool macAfresh = false;
        /** Write the "Operator logged on" audit row. */
        bool auditLoggedOn = true;
        /** Also set the headings of the member screen's dependants grid. */
        bool dependantHeadings = false;
        /** Also append the relationships (group 14) to the amendment screen's `ComboBox235`. */
        bool amendmentRelations = false;
        /** Add "All" and "IT" to the report, stock and asset branch lists. */
        bool branchListExtras = true;
        /** Branch names in name order (else in the table's order). */
        bool branchesByName = true;
        /** Apply the admin and image-delete operator lists and "Print Tag" again. */
        bool reapplyOperatorLists = true;
    };

    /** The normal login's completion. */
    static Completion normalLogOn() { return {}; }

    /**
     * Completes the log-on of the operator whose login state is filled: marks
     * the operator logged on at this workstation, records the login time,
     * writes the audit row, appends the workstation id to the caption,
     * resets the member screen, fills the code lists, branch lists, receipt
     * lines and install labels, loads the Welcome glyphs, opens the Welcome
     * panel with the main menu, and ends the press of "Enter" (endOfPress).
     * The password change calls it once the new password is stored.
     */
    void completeLogOn(const Completion& how);

    /**
     * The last steps of every press that was not stopped by a failure:
     * "Enter" enabled again (unless enableEnter is false: the clock refusal keeps it disabled) and the reduced editions' cut.
     */
    void endOfPress(bool enableEnter = true);

    /** Whether the logged-on operator holds position p of the rights string. */
    bool hasRight(int p) const;

    /**
     * Run once a log-on is complete, the Welcome panel shown: the
     * composition root tells the operator there what the desk kept from the
     * program's last run (receipts whose slip was not printed). Empty: nothing.
     */
    std::function<void()> loggedOn;

private:
    /** The main window's font size in points (F), from the application's screen object. */
    int mainFontSize() const;
    void prepare();
    void connect();
    /** The clock check, its row written for name. */
    bool clockIsRight(const QString& name);
    /** A refused login: the message shown, the audit row written for name. */
    void refuse(const QString& message, const QString& description, const QString& name, bool repaintFirst = false);
    void applyOperatorLists();
    void applyRights();
    void showPasswordChange();
    void readWorkstationIdFile();
    void removeStaleProgramCopy();
    void resetMemberScreen(const Completion& how);
    void loadCodeLists(const Completion& how);
    void loadBranchLists(const Completion& how);
    void loadInstallLabels();

    shell::TForm1& m_form;
    LoginPanel& m_panel;
    const TAppScreen* m_appScreen = nullptr;
};

} // namespace app
