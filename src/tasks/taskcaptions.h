#pragma once

#include <memory>
#include <vector>

namespace ui {
class Control;
class Label;
}

namespace tasks {

/** The captions a part of the task manager sets beside its boxes: labels of their own, with no name. */
class Captions
{
public:
    Captions();
    ~Captions();
    /** A caption on this parent, made now (after the controls made before it). */
    ui::Label& add(ui::Control& parent, const char* text, int left, int top, int width);

private:
    std::vector<std::unique_ptr<ui::Label>> m_labels;
};

} // namespace tasks
