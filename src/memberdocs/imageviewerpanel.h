#pragma once

#include "shell/toplevelpanels.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace memberdocs {

/**
 * The image viewer `ViewImage`, opened over the member screen for a
 * document of the Images tab.
 * It holds the controls that login and the main window reach; the
 * viewer's own operations come with it.
 */
class ImageViewerPanel
{
public:
    explicit ImageViewerPanel(ui::Form& form)
        : ViewImage(form, QStringLiteral("ViewImage"), 417, 473, shell::DialogPanel::Enlarged::Yes)
    {
        DelImage.setCaption(QStringLiteral("Delete"));
        DelImage.setBounds(8, 440, 80, 24);
        // Shown by login to the operators who may delete documents.
        DelImage.hide();
    }

    shell::DialogPanel ViewImage;
    ui::Button DelImage{ViewImage, "DelImage"};
};

} // namespace memberdocs
