#pragma once
// A database server process of a test's own stopped in the middle of a save
// (SIGSTOP) and let go again (SIGCONT). Never the suite's shared server:
// every other test program would stand still with it.

#include <QString>

namespace data {
class Connection;
}

namespace testsupport {

/** Returns once every thread of the server of that pid file has stopped: a statement sent after it gets no answer. */
void FreezeServer(const QString& pidFile);

/** Lets the server of that pid file run again (nothing when the file is gone). */
void WakeServer(const QString& pidFile);

/** The server's id of the connection's session. */
qint64 SessionOf(data::Connection& connection);

/**
 * Returns once the server has ended that session (and rolled back its
 * part), asked on another connection; fails the test after 30 seconds.
 */
void WaitUntilSessionGone(data::Connection& other, qint64 session);

} // namespace testsupport
