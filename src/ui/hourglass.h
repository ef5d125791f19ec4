#pragma once

#include "ui/form.h"

namespace ui {

/** The hourglass over a window while a long action runs; the arrow again however the action ends. */
class HourGlass
{
public:
    explicit HourGlass(Form& form) : m_form(form) { m_form.setCursor(Cursor::HourGlass); }
    ~HourGlass() { m_form.setCursor(Cursor::Default); }
    HourGlass(const HourGlass&) = delete;
    HourGlass& operator=(const HourGlass&) = delete;

private:
    Form& m_form;
};

} // namespace ui
