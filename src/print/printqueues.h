#pragma once

#include "print/canvas.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

namespace print {

/** A page job on one queue: draw on its canvas, then finish() sends it. Destroyed unfinished, it is abandoned. */
class PageJob
{
public:
    virtual ~PageJob() = default;
    /** The job's canvas, in the printer's dots from the top left of the page. */
    virtual Canvas& canvas() = 0;
    /** Ends the job and hands it to the queue; throws PrintError when that fails. */
    virtual void finish() = 0;
};

/** The page format of a page job. */
struct PageFormat
{
    double widthMm = 210;
    double heightMm = 297;
    int dotsPerInch = 300;
};

// Every page the program prints on, in one place. The membership and
// representative cards share the card page.

/** The slip printer's roll: 80 mm wide, at the 203 dots an inch of the usual thermal slip printers. */
inline constexpr PageFormat SlipRoll{80, 297, 203};
/** The page documents printed on the current printer (letters, forms, slips of a page): A4 at 600 dots an inch. */
inline constexpr PageFormat CurrentPrinterPage{210, 297, 600};
/** The A4 page of a printed letter at 600 dots an inch. */
inline constexpr PageFormat LetterPage{210, 297, 600};
/** A plastic card of the card printer (CR80, 85.6 x 54 mm, the long side across) at 300 dots an inch. */
inline constexpr PageFormat CardPage{85.6, 54, 300};
/** A body tag: A4 at 300 dots an inch, since its layout reaches 2200 dots across. */
inline constexpr PageFormat BodyTagPage{210, 297, 300};

/** The queues as the print system answered, in one request. */
struct QueueList
{
    QStringList names;
    /** The system's default queue, empty when there is none. */
    QString systemDefault;
};

/** The workstation's print queues. */
class PrintQueues
{
public:
    virtual ~PrintQueues() = default;
    /** The names and the default, asked at once. */
    virtual QueueList list() const { return {names(), systemDefault()}; }
    /** The names of the installed queues. */
    virtual QStringList names() const = 0;
    /** The system's default queue, empty when there is none. */
    virtual QString systemDefault() const = 0;
    /**
     * The queue's description as the print server keeps it beside the name
     * (a redirected printer's "Slip (from DESK7)"); empty when it has none.
     */
    virtual QString description(const QString& queue) const
    {
        (void)queue;
        return {};
    }
    /** Starts a page job on the queue; throws PrintError when it cannot be started. */
    virtual std::unique_ptr<PageJob> startPageJob(const QString& queue, const QString& title, const PageFormat& format) = 0;
    /** Sends bytes to the queue as they are (no conversion); returns the job's number. Throws PrintError. */
    virtual int sendRaw(const QString& queue, const QString& title, const QByteArray& bytes) = 0;
};

/**
 * The system's CUPS queues through libcups: page jobs drawn as PDF by the
 * program, raw jobs as they are. Every request goes over a connection of
 * the program's own, closed with it: on the print thread (PrintThread) the
 * connection is closed as soon as the caller gives the request up, so a
 * request given up is never carried out later; elsewhere a print server
 * that stops answering fails the request after OtherRequestSeconds. A job
 * is created, then sent with its last bytes (after PrintThread::commit());
 * one created but not wholly sent is cancelled on a fresh short connection,
 * and CUPS never prints a job whose document did not end.
 */
class CupsQueues final : public PrintQueues
{
public:
    /** How long a request off the print thread waits for a print server that stopped answering. */
    static constexpr int OtherRequestSeconds = 30;

    /** The queues of that server, as CUPS_SERVER names one (a socket's path, host or host:port); empty: libcups's. */
    explicit CupsQueues(QString server = {});
    QueueList list() const override;
    QStringList names() const override;
    QString systemDefault() const override;
    /** CUPS's printer-info of the queue. */
    QString description(const QString& queue) const override;
    std::unique_ptr<PageJob> startPageJob(const QString& queue, const QString& title, const PageFormat& format) override;
    int sendRaw(const QString& queue, const QString& title, const QByteArray& bytes) override;

private:
    QString m_server;
};

} // namespace print
