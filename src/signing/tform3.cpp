#include "signing/tform3.h"

namespace signing {

TForm3::TForm3(ui::Desktop& desktop) : ui::Form(desktop, QStringLiteral("Form3"))
{
    setBounds(0, 0, 640, 480);
    hide();
}

TForm3::~TForm3() = default;

} // namespace signing
