#pragma once

#include "ui/controls.h"

#include <memory>
#include <vector>

namespace claims {

/** The caption labels a screen puts beside its boxes, made on demand and owned by the screen. */
class Captions
{
public:
    /** A new label on the parent showing the text. */
    ui::Label& operator()(ui::Control& parent, const char* text)
    {
        auto label = std::make_unique<ui::Label>(parent, QString());
        label->setCaption(QString::fromUtf8(text));
        m_labels.push_back(std::move(label));
        return *m_labels.back();
    }

private:
    std::vector<std::unique_ptr<ui::Label>> m_labels;
};

} // namespace claims
