#pragma once

#include <QString>

namespace platform {

/**
 * Where the FTP client fetches archived files from: the database host of the
 * login and the edition's FTP account. Login sets it; the screens that fetch
 * files read it. The password is a secret: nothing prints or logs this.
 */
struct FtpAccount
{
    QString host;
    QString user;
    QString password;
    /** The server's port; the FTP mirror of the database host listens on the standard one. */
    int port = 21;
    /** A transfer that receives nothing for so many seconds fails (and removes what it wrote). */
    long stallSeconds = 60;
};

} // namespace platform
