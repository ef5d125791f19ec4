#pragma once

#include "ui/controls.h"

namespace shell {
class TForm1;
}

namespace memberdocs {

/**
 * The image viewer `Panel36` ("View Image") that the order screens fill
 * and show: the picture `Image3`, the working file of the shown image and
 * its stored type. Its "Close" and "Print" are here.
 */
class OrderImageViewer
{
public:
    explicit OrderImageViewer(shell::TForm1& form);

    ui::Panel Panel36;
    ui::Image Image3;
    ui::Button ClOrdImag; ///< "Close"
    ui::Button PrOrdImag; ///< "Print"

    /** The Windows name of the working file shown, and its stored type; set by the screen that shows it. */
    QString workingFile;
    QString storedType;

    void ClOrdImagClick();
    /** Prints a "BMP" at its own size or a "JPG" stretched over the page on "Report"; other types nothing. */
    void PrOrdImagClick();

private:
    shell::TForm1& m_form;
};

} // namespace memberdocs
