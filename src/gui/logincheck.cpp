/*
 * Logs in to the running program as an operator would, with made-up clicks and keys sent to its
 * widgets, then presses "Exit", telling its progress on standard error. A timer calls poll(),
 * which moves m_step from the login panel through a password change, if one is asked for, to the
 * Welcome panel. A step whose panel or widgets are not there yet waits for a later poll. A message
 * box, a refusal or the end of the time limit goes to fail(), which ends the process with status
 * 1.
 */
#include "gui/logincheck.h"

#include "gui/mainwindowhost.h"
#include "ui/controls.h"
#include "ui/form.h"

#include <QApplication>
#include <QKeyEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QRandomGenerator>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

namespace gui {
namespace {

constexpr int kPollMs = 100;

// sendEvent() returns only after the widget has handled the event, so poll() can look at the
// outcome right after a key or click.
void sendKey(QWidget& w, int key, Qt::KeyboardModifiers mods, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(&w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(&w, &release);
}

/** The key a character is typed with on a plain keyboard. */
int keyOf(QChar c)
{
    // Qt has one key code for both cases of a letter: "b" and "B" both give Key_B, and the Shift
    // modifier and the event's text tell them apart.
    if (c.isDigit())
        return Qt::Key_0 + c.digitValue();
    if (c.toLatin1() >= 'a' && c.toLatin1() <= 'z')
        return Qt::Key_A + (c.toLatin1() - 'a');
    if (c.toLatin1() >= 'A' && c.toLatin1() <= 'Z')
        return Qt::Key_A + (c.toLatin1() - 'A');
    // The event's text still carries the character.
    return Qt::Key_unknown;
}

void click(QWidget& w)
{
    const QPointF at = QPointF(w.rect().center());
    const QPointF global = QPointF(w.mapToGlobal(w.rect().center()));
    QMouseEvent press(QEvent::MouseButtonPress, at, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // Qt moves the focus by itself only for clicks that come from the window system, so it is done
    // here for widgets that accept it.
    if (w.focusPolicy() & Qt::ClickFocus)
        w.setFocus(Qt::MouseFocusReason);
    QApplication::sendEvent(&w, &press);
    // The second button argument is what is still held down: nothing after the release.
    QMouseEvent release(QEvent::MouseButtonRelease, at, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &release);
}

/** Clicks into a box, selects what it holds and types the text over it. */
void typeInto(QWidget& w, const QString& text)
{
    click(w);
    sendKey(w, Qt::Key_A, Qt::ControlModifier);
    for (QChar c : text)
        sendKey(w, keyOf(c), c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(c));
}

/** The text of the message box on screen, if one is. */
std::optional<QString> messageShown()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
            return box->text();
    return std::nullopt;
}

} // namespace

// Makes ten characters, letters at even places and digits at odd ones. Each differs from the
// character at the same place in the current password, so the two can never be equal. With a
// current password of "b2", the first place is drawn again while it gives "b", the second while it
// gives "2", and the other eight take the first draw.
QString CheckPassword(const QString& current)
{
    // Consonants and digits 2 to 9 only: no month's short name, no "15",
    // "16", "17", nothing beginning or ending with "01", no login name.
    static const QString letters = QStringLiteral("bcdfghkmnprstvwxzBCDFGHKMNPRSTVWXZ");
    static const QString digits = QStringLiteral("23456789");
    QRandomGenerator& random = *QRandomGenerator::system();
    QString password;
    for (int i = 0; i < 10; ++i) {
        const QString& from = i % 2 == 0 ? letters : digits;
        QChar c;
        do
            c = from.at(random.bounded(from.size()));
        while (i < current.size() && c == current.at(i));
        password += c;
    }
    return password;
}

// The limit is kept as a number of polls: 30 seconds make 300, and the poll that brings the count
// to zero fails.
LoginCheck::LoginCheck(MainWindowHost& window, QString loginName, QString password, int secondsLimit)
    : m_window(window)
    , m_loginName(std::move(loginName))
    , m_password(std::move(password))
    , m_pollsLeft(secondsLimit * 1000 / kPollMs)
{
    connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
    m_timer.start(kPollMs);
    // A timer of its own, so that a message box is also noticed while poll() is held up in an
    // event loop opened by a step's handler.
    connect(&m_watch, &QTimer::timeout, this, [this] {
        if (std::optional<QString> text = messageShown())
            fail(QStringLiteral("a message box: \"%1\"").arg(*text));
    });
    m_watch.start(kPollMs);
}

// Takes two lines from standard input, the login name and then the password; false when a line is
// missing or either value is empty.
bool LoginCheck::readCredentials(QString& loginName, QString& password)
{
    std::string name, typed;
    if (!std::getline(std::cin, name) || !std::getline(std::cin, typed))
        return false;
    // The name loses surrounding blanks, but in the password they count; only the carriage return
    // of a Windows line end is removed.
    loginName = QString::fromStdString(name).trimmed();
    password = QString::fromStdString(typed);
    if (password.endsWith(QLatin1Char('\r')))
        password.chop(1);
    return !loginName.isEmpty() && !password.isEmpty();
}

// Takes the next line of the same input, so it must be called after readCredentials(). A missing
// line and a blank one both give an empty string.
QString LoginCheck::readHost()
{
    std::string host;
    return std::getline(std::cin, host) ? QString::fromStdString(host).trimmed() : QString();
}

// Unknown, hidden and disabled controls all give null, which callers take as not ready or not
// offered.
QWidget* LoginCheck::shown(const char* control) const
{
    QWidget* w = m_window.widgetOf(QString::fromLatin1(control));
    return w && w->isVisible() && w->isEnabled() ? w : nullptr;
}

// Without a panel the name is empty and matches no step.
QString LoginCheck::top() const
{
    const ui::Panel* p = m_window.form().topPanel();
    return p ? p->name() : QString();
}

// Collects the captions of those labels that are visible, as the program's reason for a refusal.
QString LoginCheck::shownLines(std::initializer_list<const char*> labels) const
{
    QStringList lines;
    for (const char* name : labels)
        if (const ui::Control* c = m_window.form().findControl(QString::fromLatin1(name)); c && c->visible())
            lines << c->caption();
    return lines.join(QStringLiteral(" / "));
}

void LoginCheck::say(const QString& what) const
{
    // endl flushes, so the line is out before fail() ends the process.
    std::cerr << "brannock: check: " << what.toStdString() << std::endl;
}

// Never returns, and callers depend on it: poll() uses a widget right after a null test that ends
// here. _Exit() runs no destructors or exit handlers.
void LoginCheck::fail(const QString& why)
{
    say(QStringLiteral("FAILED: ") + why);
    std::fflush(stderr);
    std::_Exit(1); // at once: a message box may hold a nested event loop
}

void LoginCheck::poll()
{
    if (std::optional<QString> text = messageShown())
        fail(QStringLiteral("a message box: \"%1\"").arg(*text));
    // Counted before the m_acting test, so polls that arrive while a step is acting use up the
    // time too.
    if (--m_pollsLeft <= 0) {
        // Indexed by m_step, so the texts must stay in the order of Step's values.
        static const char* const steps[] = {"the login panel", "the login", "the password change", "Exit"};
        fail(QStringLiteral("%1 did not end in time").arg(QString::fromLatin1(steps[int(m_step)])));
    }
    if (m_acting)
        return; // a step's handler runs a loop of its own
    m_acting = true;
    // The panel as the poll begins. After a key or click the steps call this->top() again, because
    // this copy is then out of date.
    const QString top = this->top();
    switch (m_step) {
    case Step::LoginPanel: {
        QWidget* name = shown("UsersName1");
        QWidget* password = shown("Password");
        QWidget* database = shown("DataName");
        // The panel may come up before its boxes can be used, so all three are waited for.
        if (top != QLatin1String("Login") || !name || !password || !database)
            break;
        say(QStringLiteral("the login panel is shown; logging in as %1").arg(m_loginName));
        typeInto(*name, m_loginName);
        typeInto(*password, m_password);
        const auto* line = qobject_cast<QLineEdit*>(database);
        const auto* list = qobject_cast<QComboBox*>(database);
        // A database name already in the box is kept; the box may be a plain line or a list.
        if ((line && line->text().trimmed().isEmpty()) || (list && list->currentText().trimmed().isEmpty()))
            typeInto(*database, QStringLiteral("demo"));
        if (!m_host.isEmpty()) {
            QWidget* host = shown("DataHost");
            if (!host)
                fail(QStringLiteral("the login panel shows no host box"));
            // A box that shows the host already (an edition's own, from edition.ini) is left as the operator
            // leaves it.
            auto* box = qobject_cast<QComboBox*>(host);
            auto* line = qobject_cast<QLineEdit*>(host);
            if (!((box && box->currentText() == m_host) || (line && line->text() == m_host))) {
                if (box)
                    box->clearEditText();
                else if (line)
                    line->clear();
                typeInto(*host, m_host);
            }
        }
        // The step moves on before the key is sent, as the login's handler runs inside sendKey():
        // a time-out during it then names the login, not the panel.
        m_step = Step::AfterEnter;
        sendKey(*password, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        // The handler has finished by now, so a login panel still on top means a refusal, and its
        // label gives the reason.
        if (this->top() == QLatin1String("Login"))
            fail(QStringLiteral("the login refused: \"%1\"").arg(shownLines({"Label1900"})));
        break;
    }
    // Either panel may follow the login; while neither is on top, the step waits.
    case Step::AfterEnter:
        if (top == QLatin1String("ChangePass")) {
            say(QStringLiteral("\"Password Change\" is shown; choosing a new password"));
            // Drawn once, because both password boxes must get the same text.
            const QString newPassword = CheckPassword(m_password);
            for (const char* box : {"Newpass", "NewPass1"})
                if (QWidget* w = shown(box))
                    typeInto(*w, newPassword);
            // The branch alarm code and the two safe codes, when the operator keeps them.
            for (const char* box : {"Edit436", "Edit756", "Edit757"})
                if (QWidget* w = shown(box))
                    typeInto(*w, QString::number(QRandomGenerator::system()->bounded(2000, 9999)));
            QWidget* ok = shown("ChangePassNow");
            if (!ok)
                fail(QStringLiteral("\"Password Change\" has no \"OK\""));
            m_step = Step::AfterChange;
            click(*ok);
            // As with the login, the click has been handled, so the same panel still on top means
            // the change was refused.
            if (this->top() == QLatin1String("ChangePass"))
                fail(QStringLiteral("\"Password Change\" refused the new password: \"%1\"")
                         .arg(shownLines({"Label2059", "Label2060", "CodesLength"})));
        } else if (top == QLatin1String("Welcome")) {
            // No change was asked for. Only the step moves here; "Exit" is pressed at a later
            // poll.
            m_step = Step::AfterChange;
        }
        break;
    case Step::AfterChange:
        if (top != QLatin1String("Welcome"))
            break;
        if (QWidget* exitButton = shown("BitBtn11")) {
            say(QStringLiteral("the Welcome panel is shown to %1; pressing \"Exit\"").arg(m_loginName));
            // Set before the click, so that "Exit" is pressed only once even if its handler runs
            // an event loop.
            m_step = Step::Done;
            click(*exitButton);
        }
        break;
    // Nothing more to press, but the polls still count down: a program that does not close in time
    // fails here with "Exit" as the step.
    case Step::Done:
        break;
    }
    // Every case must leave by break to get here; a return inside the switch would keep m_acting
    // set and stop all later steps.
    m_acting = false;
}

} // namespace gui
