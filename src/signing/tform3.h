#pragma once

#include "ui/form.h"

namespace ui {
class Desktop;
}

namespace signing {

/**
 * The signature window: a second window that exists from start-up, hidden,
 * and serves only the signature pad. It has no creation handler of its own;
 * the signature launchers show it.
 */
class TForm3 : public ui::Form
{
public:
    /** The window, hidden. */
    explicit TForm3(ui::Desktop& desktop);
    ~TForm3() override;
};

} // namespace signing
