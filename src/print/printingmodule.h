#pragma once

#include "print/printqueues.h"

#include <QString>
#include <QStringList>

#include <memory>

class QPagedPaintDevice;

namespace print {

/**
 * The toolkit's printing (QtPrintSupport) in a module of the program's own
 * (libbrannock_printing, qtprintingmodule.cpp), opened by the first page job
 * or list of queues, not at start.
 */

/** One page job's printer on a queue of the system. */
class SystemPrinter
{
public:
    virtual ~SystemPrinter() = default;
    /** What the job's pages are drawn on; ending the painter on it ends the job. */
    virtual QPagedPaintDevice& device() = 0;
    virtual void abort() = 0;
    /** Whether the job ended in an error. */
    virtual bool failed() const = 0;
};

class PrintingModule
{
public:
    virtual ~PrintingModule() = default;
    virtual QStringList queueNames() = 0;
    virtual QString defaultQueue() = 0;
    /** A printer on the queue for pages of the format, full page; null when the queue is not a valid printer. */
    virtual std::unique_ptr<SystemPrinter> open(const QString& queue, const QString& title, const PageFormat& format) = 0;
};

/** The module, opened on the first call; null when it is missing beside the program. */
PrintingModule* printingModule();

} // namespace print

/** The module's one entry point. */
extern "C" print::PrintingModule* brannock_printing_module();
