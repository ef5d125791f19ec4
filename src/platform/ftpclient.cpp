/*
 * Downloads one file over FTP with libcurl into a new local file, and removes that file when the
 * transfer fails. FtpDownload checks the host and the name parts, gets the function table from
 * curlOnce and builds the URL before it creates the local file, so a failure up to then leaves
 * nothing on disk. While curl_easy_perform runs, libcurl passes each block to writeChunk, and a
 * Sink carries the file in and a write failure back out.
 */
#include "platform/ftpclient.h"

#include "platform/lazylibrary.h"
#include "platform/plainname.h"

#include <QFile>

#include <curl/curl.h>

#include <memory>

namespace platform {

FtpError::FtpError(const QString& message)
    : std::runtime_error(message.toStdString())
{
}

namespace {


struct Sink
{
    QFile* file = nullptr;
    // Keeps a local write failure apart from a network one, so that the message can name the local
    // file.
    bool failed = false;
};

// libcurl's write callback: it must return the number of bytes it was given, and any other count
// makes libcurl abort the transfer.
size_t writeChunk(char* data, size_t size, size_t count, void* user)
{
    auto* sink = static_cast<Sink*>(user);
    const qint64 n = static_cast<qint64>(size * count);
    if (sink->file->write(data, n) != n) {
        sink->failed = true;
        return 0; // ends the transfer
    }
    return size * count;
}

// The transfer library, opened by the first download.
struct Curl
{
    // Must stay the first member: members are initialised in order of declaration, and each
    // function below is looked up in this library.
    platform::LazyLibrary library{"curl", 4, "The FTP client"};
    BRANNOCK_LAZY_FUNCTION(curl_global_init);
    BRANNOCK_LAZY_FUNCTION(curl_easy_strerror);
    BRANNOCK_LAZY_FUNCTION(curl_easy_init);
    BRANNOCK_LAZY_FUNCTION(curl_easy_cleanup);
    BRANNOCK_LAZY_FUNCTION(curl_easy_escape);
    BRANNOCK_LAZY_FUNCTION(curl_free);
    BRANNOCK_LAZY_FUNCTION(curl_easy_setopt);
    BRANNOCK_LAZY_FUNCTION(curl_easy_perform);
    // Comes last because it calls through the curl_global_init pointer set above.
    CURLcode init = curl_global_init(CURL_GLOBAL_DEFAULT);
};

// When the constructor throws, the static stays unset and the next call tries again. A failed
// curl_global_init is different: its code is kept in the table, and each later call throws for it.
const Curl& curlOnce()
{
    static const Curl* curl = [] {
        try {
            return new Curl; // kept to the end: the library's global state must outlive every transfer
        } catch (const std::runtime_error& e) {
            throw FtpError(QString::fromUtf8(e.what()));
        }
    }();
    if (curl->init != CURLE_OK)
        throw FtpError(
            QStringLiteral("The FTP client cannot start: %1").arg(QString::fromUtf8(curl->curl_easy_strerror(curl->init))));
    return *curl;
}

} // namespace

void FtpDownload(const FtpAccount& account, const QStringList& remoteParts, const QString& localPath)
{
    const QString shown = remoteParts.join(QLatin1Char('\\'));
    if (account.host.isEmpty())
        throw FtpError(QStringLiteral("Cannot download %1: no FTP server is set up.").arg(shown));
    for (const QString& part : remoteParts)
        if (!IsPlainName(part))
            throw FtpError(QStringLiteral("Cannot download %1: \"%2\" is not a plain name.").arg(shown, part));
    const Curl& api = curlOnce();
    const auto cleanup = [&api](CURL* c) { api.curl_easy_cleanup(c); };
    // Frees the handle on every way out, including the throws below.
    std::unique_ptr<CURL, decltype(cleanup)> curl(api.curl_easy_init(), cleanup);
    if (!curl)
        throw FtpError(QStringLiteral("Cannot download %1: the FTP client cannot start.").arg(shown));

    // Every part escaped on its own: a "/" or a command in a name stays part of that name.
    QByteArray path;
    for (const QString& part : remoteParts) {
        const QByteArray raw = part.toUtf8();
        char* escaped = api.curl_easy_escape(curl.get(), raw.constData(), static_cast<int>(raw.size()));
        if (!escaped)
            throw FtpError(QStringLiteral("Cannot download %1: the name cannot be sent.").arg(shown));
        // Each part gets its own leading "/": the parts "scans" and "a b.pdf" become
        // "/scans/a%20b.pdf".
        path += '/';
        path += escaped;
        api.curl_free(escaped);
    }
    QByteArray host = account.host.toUtf8();
    // A bare IPv6 address needs brackets, or its colons would run into the port: "::1" becomes
    // "[::1]".
    if (host.contains(':') && !host.startsWith('['))
        host = '[' + host + ']';
    const QByteArray url = "ftp://" + host + ':' + QByteArray::number(account.port) + path;
    const QByteArray user = account.user.toUtf8();
    const QByteArray password = account.password.toUtf8();

    QFile file(localPath);
    // NewOnly: an existing working file is an error, never overwritten.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw FtpError(QStringLiteral("Cannot download %1: the file %2 cannot be made (%3).")
                           .arg(shown, localPath, file.errorString()));
    Sink sink{&file};
    // Starts empty, so a first character that is still zero after the transfer means libcurl left
    // no text of its own.
    char errorText[CURL_ERROR_SIZE] = {};
    CURL* c = curl.get();
    api.curl_easy_setopt(c, CURLOPT_URL, url.constData());
    api.curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
    api.curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
    api.curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    api.curl_easy_setopt(c, CURLOPT_IPRESOLVE, static_cast<long>(CURL_IPRESOLVE_V4));
    api.curl_easy_setopt(c, CURLOPT_FTP_USE_EPSV, 0L); // plain PASV, as the mirror expects
    api.curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 20L);
    // A server that stops sending must not hold the workstation: under one
    // byte a second for the stall time ends the transfer.
    api.curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    api.curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, account.stallSeconds);
    // Keeps libcurl from using signals for its timeouts, which is not safe in a program with
    // several threads.
    api.curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    api.curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &writeChunk);
    api.curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    api.curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    const CURLcode rc = api.curl_easy_perform(c);
    file.close();
    if (rc != CURLE_OK || sink.failed) {
        file.remove();
        // The local write failure is tested first, since libcurl's own text would not name the
        // file.
        QString reason = sink.failed ? QStringLiteral("the file %1 cannot be written").arg(localPath)
                         : errorText[0] ? QString::fromUtf8(errorText)
                                        : QString::fromUtf8(api.curl_easy_strerror(rc));
        throw FtpError(QStringLiteral("Cannot download %1: %2").arg(shown, reason));
    }
}

} // namespace platform
