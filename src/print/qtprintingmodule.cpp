// The printing module (libbrannock_printing): page jobs and the list of
// queues on QtPrintSupport, opened by print::printingModule() on first use
// so that the program does not load the toolkit's printing at start.
#include "print/printingmodule.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

// Adapts one QPrinter to the SystemPrinter interface: the drawing side sees only device(), abort()
// and failed(), while printer() is there for open(), which needs the full QPrinter to set it up.
class QtSystemPrinter final : public print::SystemPrinter
{
public:
    QtSystemPrinter() : m_printer(QPrinter::HighResolution) {}
    QPrinter& printer() { return m_printer; }
    QPagedPaintDevice& device() override { return m_printer; }
    void abort() override { m_printer.abort(); }
    bool failed() const override { return m_printer.printerState() == QPrinter::Error; }

private:
    QPrinter m_printer;
};

class QtPrintingModule final : public print::PrintingModule
{
public:
    QStringList queueNames() override { return QPrinterInfo::availablePrinterNames(); }
    QString defaultQueue() override { return QPrinterInfo::defaultPrinterName(); }

    std::unique_ptr<print::SystemPrinter> open(const QString& queue, const QString& title,
                                               const print::PageFormat& format) override
    {
        auto out = std::make_unique<QtSystemPrinter>();
        QPrinter& p = out->printer();
        p.setPrinterName(queue);
        // The name is read back because a valid QPrinter may still stand on another queue than the
        // one asked for, and the job would then come out there. The caller gets null, not an
        // exception.
        if (!p.isValid() || p.printerName() != queue)
            return nullptr;
        p.setResolution(format.dotsPerInch);
        p.setFullPage(true);
        // Portrait keeps width and height as given: CardPage's 85.6 x 54 mm already lies with its
        // long side across.
        p.setPageLayout(QPageLayout(QPageSize(QSizeF(format.widthMm, format.heightMm), QPageSize::Millimeter),
                                    QPageLayout::Portrait, QMarginsF()));
        p.setDocName(title);
        return out;
    }
};

} // namespace

// The plain C name lets the symbol be looked up by name once the library is open. The module is a
// static of the library, so the caller must not delete it.
extern "C" Q_DECL_EXPORT print::PrintingModule* brannock_printing_module()
{
    static QtPrintingModule module;
    return &module;
}
