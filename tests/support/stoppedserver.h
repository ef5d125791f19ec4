#pragma once
// A database server process of a test's own stopped in the middle of a save
// (SIGSTOP) and let go again (SIGCONT). Never the suite's shared server:
// every other test program would stand still with it.

#include <QString>

#include <functional>

namespace data {
class Connection;
}

namespace testsupport {

/** Returns once every thread of the server of that pid file has stopped: a statement sent after it gets no answer. */
void FreezeServer(const QString& pidFile);

/** Lets the server of that pid file run again (nothing when the file is gone). */
void WakeServer(const QString& pidFile);

/**
 * Runs press; when its first statement waits for the server, runs whileHeld
 * and stops the server, which runs again once press has returned (the desk
 * having given up). Returns whether a statement waited.
 */
bool StopTheServerAtTheFirstWait(const QString& pidFile, const std::function<void()>& press,
                                 const std::function<void()>& whileHeld = {});

/** The server's id of the connection's session. */
qint64 SessionOf(data::Connection& connection);

/**
 * Returns once the server has ended that session (and rolled back its
 * part), asked on another connection; fails the test after 30 seconds.
 */
void WaitUntilSessionGone(data::Connection& other, qint64 session);

/**
 * A desk's COMMIT held by the server: its line kept open on the server's
 * side after the desk has given up (as when the answer is lost on the way),
 * so that its session still waits to commit behind a backup's block of
 * commits; the test then lets that COMMIT through or ends the session first.
 * The line is closed when the hold goes.
 */
class HeldCommit
{
public:
    HeldCommit() = default;
    ~HeldCommit() { cutTheLine(); }
    HeldCommit(const HeldCommit&) = delete;
    HeldCommit& operator=(const HeldCommit&) = delete;

    /** Keeps the desk's line and blocks every commit behind the backup. */
    void hold(data::Connection& desk, data::Connection& backup);
    /** Keeps the desk's line open on the server's side whatever the desk does with it. */
    void keepTheLine(data::Connection& desk);
    /** Blocks every commit behind the backup's stages, until BACKUP STAGE END. */
    static void blockCommits(data::Connection& backup);
    /** The held COMMIT let through; returns once the session is gone (asked on other). */
    void letThrough(data::Connection& backup, data::Connection& other, qint64 session);
    /** The session ended before its held COMMIT is let through: nothing of it is stored. */
    void endTheSessionFirst(data::Connection& backup, data::Connection& other, qint64 session);
    /** Closes the desk's kept line: the server then ends that session. */
    void cutTheLine();

private:
    int m_line = -1;
};

} // namespace testsupport
