#pragma once

#include "ui/form.h"

namespace ui {

/**
 * The hourglass over a window while a long action runs; the cursor of before
 * (the arrow, or the hourglass of an action it runs within) however it ends.
 */
class HourGlass
{
public:
    explicit HourGlass(Form& form) : m_form(form), m_before(form.cursor()) { m_form.setCursor(Cursor::HourGlass); }
    ~HourGlass() { m_form.setCursor(m_before); }
    HourGlass(const HourGlass&) = delete;
    HourGlass& operator=(const HourGlass&) = delete;

private:
    Form& m_form;
    Cursor m_before;
};

} // namespace ui
