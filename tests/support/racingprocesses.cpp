/*
 * Runs one test in several processes at once and gathers what each reports. RunProcessRace starts
 * the racers through startRacer, which spawns the running executable with a filter for the current
 * test; in such a process the same call goes to runRacer instead. The two sides exchange text
 * lines over two pipes per racer, sent by writeAll and taken in by LineReader. The running flag
 * carries a failure on to the cleanup, where it decides whether the racers are killed or left to
 * finish once their go pipes close.
 */
#include "racingprocesses.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testsupport {

namespace {

/** Where a racer finds its pipes: the go pipe's reading end and the report pipe's writing end. */
constexpr int RacerGoFd = 3, RacerReportFd = 4;

/** A racer that says nothing for this long is taken for hung (a guard, never a pause). */
constexpr int ReportTimeoutMs = 120'000;

bool writeAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += std::size_t(n);
    }
    return true;
}

/** The lines of one pipe, read as they come. */
class LineReader
{
public:
    explicit LineReader(int fd)
        : m_fd(fd)
    {
    }

    /** The next line without its end; false at the end of the pipe, on an error or after timeoutMs (-1: none). */
    bool next(std::string& line, int timeoutMs = -1)
    {
        for (;;) {
            // One read can bring several lines or part of one: the rest waits in m_buffer, and
            // complete lines are served from there before the pipe is polled again.
            const std::size_t end = m_buffer.find('\n');
            if (end != std::string::npos) {
                line = m_buffer.substr(0, end);
                m_buffer.erase(0, end + 1);
                return true;
            }
            // The timeout starts afresh with each poll, so it limits the silence between chunks,
            // not the whole wait for a line.
            pollfd p{m_fd, POLLIN, 0};
            const int ready = ::poll(&p, 1, timeoutMs);
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready <= 0)
                return false;
            char chunk[512];
            const ssize_t n = ::read(m_fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            m_buffer.append(chunk, std::size_t(n));
        }
    }

private:
    int m_fd;
    std::string m_buffer;
};

/** An outcome on one line. */
std::string oneLine(const QString& outcome)
{
    QString s = outcome;
    // A line break inside an outcome would reach the test program as a second line, which hear
    // would take for the next round's answer and fail.
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s.toStdString();
}

[[noreturn]] void runRacer(const ProcessRace& race, int index)
{
    LineReader go(RacerGoFd);
    std::string line;
    while (go.next(line)) {
        if (line.rfind("round ", 0) != 0)
            break;
        const int round = std::atoi(line.c_str() + 6);
        if (race.prepare)
            race.prepare(index, round);
        if (!writeAll(RacerReportFd, "ready\n") || !go.next(line) || line != "go")
            break;
        const QString outcome = race.press ? race.press(index, round) : QString();
        if (!writeAll(RacerReportFd, "done " + oneLine(outcome) + '\n'))
            break;
    }
    // _Exit need not flush the stdio buffers, so without these calls the end of the racer's log
    // could be lost.
    std::fflush(stdout);
    std::fflush(stderr);
    // No destructors: the main window and the connections go with the process.
    std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
}

/** A pipe whose two ends are closed on exec and numbered above the racer's own. */
bool makePipe(int& readEnd, int& writeEnd)
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return false;
    // Numbers from 10 up keep the pipes clear of 3 and 4: a report end that happened to be 3 would
    // be replaced when the go end is put there. Close-on-exec keeps a racer from inheriting
    // another racer's go pipe, whose open writing end would hide the end of the pipe from its
    // reader.
    readEnd = ::fcntl(fds[0], F_DUPFD_CLOEXEC, 10);
    writeEnd = ::fcntl(fds[1], F_DUPFD_CLOEXEC, 10);
    ::close(fds[0]);
    ::close(fds[1]);
    return readEnd >= 0 && writeEnd >= 0;
}

struct Racer
{
    pid_t pid = -1;
    int go = -1;     ///< the writing end of its go pipe
    int report = -1; ///< the reading end of its report pipe
    QString log;
    std::unique_ptr<LineReader> reader;
};

QString readLog(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("(no log)");
}

/** Starts racer index of the current test; false (with a failure) when it cannot. */
bool startRacer(Racer& r, int index, const QString& logPath)
{
    int goRead = -1, reportWrite = -1;
    if (!makePipe(goRead, r.go) || !makePipe(r.report, reportWrite)) {
        ADD_FAILURE() << "racer " << index << ": no pipe: " << std::strerror(errno);
        return false;
    }
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
    char exe[4096];
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) {
        ADD_FAILURE() << "racer " << index << ": the test program's own path is unknown";
        return false;
    }
    exe[n] = '\0';

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string kv = *e;
        // The racer gets its own index below, and without GTEST_OUTPUT it does not write over the
        // test program's result file.
        if (kv.rfind(std::string(RacerVariable) + '=', 0) == 0 || kv.rfind("GTEST_OUTPUT=", 0) == 0)
            continue;
        env.push_back(kv);
    }
    env.push_back(std::string(RacerVariable) + '=' + std::to_string(index));
    std::vector<char*> envp;
    // The pointers lead into the strings of env, which must stay unchanged until posix_spawn has
    // returned.
    for (std::string& kv : env)
        envp.push_back(kv.data());
    envp.push_back(nullptr);
    std::string brief = "--gtest_brief=1";
    std::vector<char*> argv{exe, const_cast<char*>(filter.c_str()), brief.data(), nullptr};

    const QByteArray log = QFile::encodeName(logPath);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicates on 3 and 4 do not have the close-on-exec flag and so survive into the racer,
    // while the originals close.
    posix_spawn_file_actions_adddup2(&actions, goRead, RacerGoFd);
    posix_spawn_file_actions_adddup2(&actions, reportWrite, RacerReportFd);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const int failed = ::posix_spawn(&r.pid, exe, &actions, nullptr, argv.data(), envp.data());
    // The racer's ends are closed here as well: while this process held the report pipe's writing
    // end, a racer's death would not show as the end of the pipe.
    posix_spawn_file_actions_destroy(&actions);
    ::close(goRead);
    ::close(reportWrite);
    if (failed != 0) {
        r.pid = -1;
        ADD_FAILURE() << "racer " << index << " did not start: " << std::strerror(failed);
        return false;
    }
    r.log = logPath;
    r.reader = std::make_unique<LineReader>(r.report);
    return true;
}

} // namespace

int RacerIndex()
{
    static const int index = [] {
        bool ok = false;
        const int i = qEnvironmentVariableIntValue(RacerVariable, &ok);
        return ok && i >= 0 ? i : -1;
    }();
    return index;
}

std::vector<QStringList> RunProcessRace(const ProcessRace& race)
{
    if (InRacer())
        runRacer(race, RacerIndex());

    std::vector<QStringList> outcomes;
    QTemporaryDir logs;
    std::vector<Racer> racers(std::size_t(race.processes));
    bool running = logs.isValid();
    for (int i = 0; running && i < race.processes; ++i)
        running = startRacer(racers[std::size_t(i)], i, logs.filePath(QStringLiteral("racer%1.log").arg(i)));

    // One step of every racer: a line starting with `expected`, else the race ends with the racer's log.
    const auto hear = [&](const char* expected, QStringList* said) {
        for (std::size_t i = 0; i < racers.size(); ++i) {
            std::string line;
            if (!racers[i].reader->next(line, ReportTimeoutMs) || line.rfind(expected, 0) != 0) {
                ADD_FAILURE() << "racer " << i << " stopped before \"" << expected << "\":\n"
                              << readLog(racers[i].log).toStdString();
                return false;
            }
            // With "done " expected, "done saved" leaves "saved"; the racers are heard by index,
            // so the list is in racer order however they finish.
            if (said)
                *said << QString::fromStdString(line.substr(std::strlen(expected)));
        }
        return true;
    };
    const auto tellAll = [&](const std::string& line) {
        for (Racer& r : racers)
            if (!writeAll(r.go, line + '\n'))
                return false;
        return true;
    };

    for (int round = 0; running && round < race.rounds; ++round) {
        if (race.setUp)
            race.setUp(round);
        // This leaves running true: the racers wait for a round line and end by themselves once
        // the go pipes close.
        if (::testing::Test::HasFatalFailure())
            break;
        QStringList said;
        // The order matters: no racer gets go before all have said ready. A step that fails skips
        // the rest, and that round adds no outcomes.
        running = tellAll("round " + std::to_string(round)) && hear("ready", nullptr) && tellAll("go")
                  && hear("done ", &said);
        if (running)
            outcomes.push_back(said);
    }

    // This must come before waitpid, since a racer waiting for its next round ends only when its
    // go pipe does.
    for (Racer& r : racers)
        if (r.go >= 0)
            ::close(r.go);
    for (std::size_t i = 0; i < racers.size(); ++i) {
        Racer& r = racers[i];
        if (r.pid <= 0) {
            if (r.report >= 0)
                ::close(r.report);
            continue;
        }
        if (!running)
            ::kill(r.pid, SIGKILL); // a racer of ours that may still wait for a round
        int status = 0;
        while (::waitpid(r.pid, &status, 0) < 0 && errno == EINTR) {
        }
        // After a broken race the racers were sent SIGKILL, so their status says nothing about
        // their expectations.
        if (running && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
            ADD_FAILURE() << "racer " << i << " ended with status " << status << ":\n"
                          << readLog(r.log).toStdString();
        ::close(r.report);
    }
    return outcomes;
}

int CountOutcomes(const std::vector<QStringList>& outcomes, const QString& outcome)
{
    int n = 0;
    for (const QStringList& round : outcomes)
        n += int(round.count(outcome));
    return n;
}

int CountRoundsWith(const std::vector<QStringList>& outcomes, const QString& outcome, int times)
{
    // For the rounds {A, A} and {A, B}, the outcome A with times 1 counts one round, the second;
    // CountOutcomes would give 3.
    int n = 0;
    for (const QStringList& round : outcomes)
        n += round.count(outcome) == times ? 1 : 0;
    return n;
}

} // namespace testsupport
