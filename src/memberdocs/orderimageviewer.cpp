/*
 * Shows a stored picture in a dialog and prints it. A metafile takes a roundabout way:
 * showMetafile starts a drawing that runs on while the window works, its callback brings the
 * outcome to drawn, and drawn either puts the PNG in the picture or hides the panel with an error.
 * Starting another drawing or closing the panel first drops the one under way. Printing goes by
 * the stored type and working file, which must be set by then.
 */
#include "memberdocs/orderimageviewer.h"

#include "platform/fileerror.h"
#include "platform/paths.h"
#include "print/canvas.h"
#include "print/printers.h"
#include "print/printqueues.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

#include <QImage>
#include <QObject>
#include <QTimer>

namespace memberdocs {

OrderImageViewer::OrderImageViewer(shell::TForm1& form)
    : Panel36(form, QStringLiteral("Panel36"), 417, 473)
    , Image3(Panel36, QStringLiteral("Image3"))
    , ClOrdImag(Panel36, QStringLiteral("ClOrdImag"))
    , PrOrdImag(Panel36, QStringLiteral("PrOrdImag"))
    , DrawingNotice(Panel36, QStringLiteral("DrawingNotice"))
    , m_form(form)
{
    Panel36.setCaption(QStringLiteral("View Image"));
    Image3.setBounds(8, 24, 401, 405);
    Image3.setStretch(true);
    ClOrdImag.setCaption(QStringLiteral("Close"));
    ClOrdImag.setBounds(329, 439, 80, 24);
    PrOrdImag.setCaption(QStringLiteral("Print"));
    PrOrdImag.setBounds(241, 439, 80, 24);
    DrawingNotice.setCaption(QStringLiteral("Drawing the picture, please wait..."));
    DrawingNotice.setBounds(8, 443, 225, 16);
    DrawingNotice.hide();
    ClOrdImag.onClick = [this] { ClOrdImagClick(); };
    PrOrdImag.onClick = [this] { PrOrdImagClick(); };
}

// Defined here because deleting m_context needs the full QObject type, which the header only
// declares.
OrderImageViewer::~OrderImageViewer() = default;

void OrderImageViewer::showMetafile(const QString& local, platform::MetafileKind kind)
{
    // The earlier drawing has to end first, or its late outcome could replace the new picture.
    stopDrawing();
    Image3.clearPicture();
    DrawingNotice.show();
    m_drawing = std::make_unique<platform::MetafileDrawing>(
        local, kind, QSize(Image3.width(), Image3.height()), drawingLimits,
        [this](const platform::DrawnMetafile& outcome) { drawn(outcome); });
}

void OrderImageViewer::stopDrawing()
{
    // Finished drawings parked in m_ended are freed here too, well after their own callbacks have
    // returned.
    m_drawing.reset();
    m_ended.clear();
    m_context.reset(); // drops an outcome still waiting
    DrawingNotice.hide();
}

void OrderImageViewer::drawn(const platform::DrawnMetafile& outcome)
{
    // Come while another action lets the window repaint: shown once that action has ended.
    if (m_form.desktop().dispatcher().busy()) {
        // The timer is tied to this object, so stopDrawing cancels the waiting call by destroying
        // it.
        if (!m_context)
            m_context = std::make_unique<QObject>();
        // The outcome is captured by copy, since the reference need not outlive this call. The
        // retry repeats every 50 ms until the dispatcher is free.
        QTimer::singleShot(50, m_context.get(), [this, outcome] { drawn(outcome); });
        return;
    }
    m_ended.push_back(std::move(m_drawing)); // it called us: destroyed later
    DrawingNotice.hide();
    m_form.desktop().dispatcher().fire([this, &outcome] {
        // Checked whole by the drawing: decoded once, where it is shown, as a PNG and nothing else.
        if (!outcome.png.isEmpty()) {
            Image3.setPictureData(outcome.png, "PNG");
            return;
        }
        Panel36.hide();
        m_form.desktop().error(QStringLiteral("This attachment could not be shown.\n\n") + outcome.failure);
    });
}

void OrderImageViewer::ClOrdImagClick()
{
    stopDrawing();
    Panel36.hide();
}

void OrderImageViewer::PrOrdImagClick()
{
    m_form.login.Nowlogged = 0;
    const QString type = storedType.toUpper();
    const bool bmp = type == QLatin1String("BMP");
    // Other types leave before the printer is switched or a job begun.
    if (!bmp && type != QLatin1String("JPG"))
        return;
    QImage picture;
    if (bmp) {
        const QString local = m_form.paths().toLocal(workingFile);
        if (!picture.load(local, "BMP"))
            throw platform::FileError(workingFile, QStringLiteral("Cannot read file"),
                                      QStringLiteral("It is not a bitmap."));
    } else {
        // The shown picture may be held as a file or as bytes in memory; the file is taken when
        // there is one.
        if (!Image3.pictureFile().isEmpty())
            picture.load(Image3.pictureFile());
        else
            picture.loadFromData(Image3.pictureData());
        if (picture.isNull())
            throw platform::FileError(workingFile, QStringLiteral("Cannot read file"),
                                      QStringLiteral("The picture shown cannot be read."));
    }
    print::Printers& printers = *m_form.printers;
    // PrinterSetTo remembers the last choice, so the switch is made only when another printer was
    // set.
    if (printers.PrinterSetTo != QLatin1String(print::ReportPrinter)) {
        printers.SetPrinter2();
        printers.PrinterSetTo = QString::fromLatin1(print::ReportPrinter);
    }
    std::unique_ptr<print::PageJob> job = printers.startJob(QStringLiteral("View Image"), print::PageFormat{});
    print::Canvas& c = job->canvas();
    if (bmp) {
        // The page is white already: a fresh page has nothing on it.
        c.draw(5, 5, picture);
    } else {
        const QSize page = c.pageSize();
        // The picture fills the page except 30 units at the right and 10 at the bottom, without
        // keeping its proportions: a page of 800 by 1100 gives 770 by 1090.
        c.stretchDraw(QRect(0, 0, page.width() - 30, page.height() - 10), picture);
    }
    job->finish();
}

} // namespace memberdocs
