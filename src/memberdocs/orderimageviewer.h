#pragma once

#include "platform/metafiles.h"
#include "shell/toplevelpanels.h"
#include "ui/controls.h"

#include <memory>
#include <vector>

class QObject;

namespace shell {
class TForm1;
}

namespace memberdocs {

/**
 * The image viewer `Panel36` ("View Image") that the order screens fill
 * and show: the picture `Image3`, the working file of the shown image and
 * its stored type. Its "Close" and "Print" are here. A Windows metafile is
 * drawn by the metafile drawer while the window goes on (showMetafile).
 */
class OrderImageViewer
{
public:
    explicit OrderImageViewer(shell::TForm1& form);
    ~OrderImageViewer();

    shell::DialogPanel Panel36;
    ui::Image Image3;
    ui::Button ClOrdImag; ///< "Close"
    ui::Button PrOrdImag; ///< "Print"
    ui::Label DrawingNotice; ///< "Drawing the picture, please wait...", while the drawer works

    /** What one drawing may take; tests shorten them. */
    platform::MetafileLimits drawingLimits;

    /** The Windows name of the working file shown, and its stored type; set by the screen that shows it. */
    QString workingFile;
    QString storedType;

    /**
     * Starts drawing the metafile at local (a working file) into the picture,
     * at the picture's size, and returns: the picture is emptied and the
     * notice shown until the drawing is there. A drawing that fails hides
     * the viewer with "This attachment could not be shown." and why.
     */
    void showMetafile(const QString& local, platform::MetafileKind kind);
    /** Stops a drawing under way (its drawer killed) and takes the notice down. */
    void stopDrawing();
    /** True while a drawing is under way, until its outcome is shown. */
    bool drawing() const { return m_drawing != nullptr; }
    /** The drawer's process id while it runs, else 0. */
    qint64 drawerProcessId() const { return m_drawing ? m_drawing->processId() : 0; }

    void ClOrdImagClick();
    /** Prints a "BMP" at its own size or a "JPG" stretched over the page on "Report"; other types nothing. */
    void PrOrdImagClick();

private:
    void drawn(const platform::DrawnMetafile& outcome);

    shell::TForm1& m_form;
    std::unique_ptr<platform::MetafileDrawing> m_drawing;
    /** Finished drawings, destroyed outside their own callback. */
    std::vector<std::unique_ptr<platform::MetafileDrawing>> m_ended;
    /**
     * The context of the deferred outcome (see drawn), made on the GUI thread
     * when first needed: the window's model may be built on another thread,
     * and a Qt object made there would belong to it.
     */
    std::unique_ptr<QObject> m_context;
};

} // namespace memberdocs
