#pragma once

#include "shell/toplevelpanels.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace memberdocs {

/**
 * The post lookup box `postlook` (Members > "Post Lookup"): a post item found
 * by its reference. Its operations are those of memberdocs::PostRegister.
 */
class PostLookupPanel
{
public:
    explicit PostLookupPanel(ui::Form& form)
        : postlook(form, QStringLiteral("postlook"), 377, 233)
    {
    }

    shell::DialogPanel postlook;
    ui::Label Title{postlook, QString()};             ///< "Post Lookup"
    ui::Label Edit403Label{postlook, QString()};      ///< "Ref Nr :"
    ui::Edit Edit403{postlook, "Edit403"};
    ui::Label Label1120{postlook, QString()};         ///< "Policy Nr :"
    ui::Label Label1121{postlook, "Label1121"};       ///< the member number found
    ui::Label Label1122{postlook, QString()};         ///< "What :"
    ui::Label Label1123{postlook, "Label1123"};       ///< the post found
    ui::Label Label1124{postlook, QString()};         ///< "Date Send :"
    ui::Label Label1125{postlook, "Label1125"};       ///< the date it was sent
    ui::Button Button206{postlook, "Button206"};      ///< "Find"
    ui::Button Button205{postlook, "Button205"};      ///< "Close"
};

} // namespace memberdocs
