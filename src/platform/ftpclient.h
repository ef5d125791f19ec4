#pragma once

#include "platform/ftpaccount.h"

#include <QStringList>

#include <stdexcept>

namespace platform {

/**
 * A failed FTP transfer: the server unreachable, the login refused, the file
 * missing on the server, or the local file already there or not writable.
 * The message names the remote file and the reason, never the account.
 */
class FtpError : public std::runtime_error
{
public:
    explicit FtpError(const QString& message);
};

/**
 * Fetches one file from an FTP server: passive mode, IPv4, the account's
 * user and password given to the transfer apart from the address (never in
 * a URL, a log or a message). remoteParts are the names of the folders and
 * the file below the login folder; each is escaped on its own and joined
 * with "/", so a name cannot reach another folder or carry a command.
 *
 * The local file must not exist: an existing one is neither overwritten nor
 * resumed, and the transfer fails. A failed transfer, or one that stalls
 * for the account's stallSeconds, removes what it wrote.
 * Throws FtpError.
 */
void FtpDownload(const FtpAccount& account, const QStringList& remoteParts, const QString& localPath);

} // namespace platform
