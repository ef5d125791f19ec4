#pragma once
// The run command's check: the program started as a newcomer starts it, the
// first operator logged in from the password the run printed, the forced
// password change gone through, and the program left from the Welcome panel.

#include <QObject>
#include <QString>
#include <QTimer>

#include <initializer_list>


class QWidget;

namespace gui {

class MainWindowHost;

/**
 * Types into the login panel of the shown main window as an operator does:
 * the login name and first password (read from standard input, one a line),
 * Enter; on "Password Change" a new password and branch codes that pass its
 * rules, "OK"; then "Exit" of the Welcome panel. Each step says on standard
 * error what it did. A message box, a refused step or a step that does not
 * end within the time limit ends the program at once with 1, naming it.
 */
class LoginCheck : public QObject
{
public:
    LoginCheck(MainWindowHost& window, QString loginName, QString password, int secondsLimit = 120);

    /** Reads the login name and the password from standard input; false when either is missing. */
    static bool readCredentials(QString& loginName, QString& password);
    /** A third line of standard input, when there is one: the text typed into the host box. */
    static QString readHost();
    void setHost(const QString& host) { m_host = host; }

private:
    enum class Step { LoginPanel, AfterEnter, AfterChange, Done };

    void poll();
    /** The widget of a control when it is on screen and enabled, else nullptr. */
    QWidget* shown(const char* control) const;
    /** The name of the panel on top of the main window. */
    QString top() const;
    /** The captions of those labels that show, joined. */
    QString shownLines(std::initializer_list<const char*> labels) const;
    void fail(const QString& why);
    void say(const QString& what) const;

    MainWindowHost& m_window;
    QString m_loginName;
    QString m_password;
    QString m_host;
    Step m_step = Step::LoginPanel;
    bool m_acting = false; ///< a step is under way (its handler may run a loop that polls again)
    int m_pollsLeft;
    QTimer m_timer;
    /** Looks for a message box alone: a box opened inside a step's own poll holds that timer back. */
    QTimer m_watch;
};

/** A password the change panel accepts for this login name: it shares no character place with `current`. */
QString CheckPassword(const QString& current);

} // namespace gui
