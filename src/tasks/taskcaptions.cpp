/*
 * Makes unnamed labels at run time and owns them through unique_ptr, so a returned reference stays
 * valid while the vector grows.
 */
#include "tasks/taskcaptions.h"

#include "ui/controls.h"
#include "ui/layout.h"

namespace tasks {

Captions::Captions() = default;

Captions::~Captions() = default;

ui::Label& Captions::add(ui::Control& parent, const char* text, int left, int top, int width)
{
    auto label = std::make_unique<ui::Label>(parent, QString());
    label->setCaption(QString::fromLatin1(text));
    label->setBounds(left, top, width, ui::layout::RowHeight);
    m_labels.push_back(std::move(label));
    return *m_labels.back();
}

} // namespace tasks
