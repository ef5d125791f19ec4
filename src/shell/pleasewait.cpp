#include "shell/pleasewait.h"

#include "ui/form.h"

namespace shell {

PleaseWaitPanel::PleaseWaitPanel(ui::Form& form)
    : PleaseWait(form, QStringLiteral("PleaseWait"), 417, 257)
{
    const struct
    {
        ui::Label& label;
        const char* text;
        int top;
    } lines[] = {
        {updatingLine, "Updating Account :", 40},
        {waitLine, "Please Wait !", 90},
        {checkLine, "Check for program updates ...", 154},
        {prepareLine, "Preparing for update ...", 172},
        {downloadLine, "Downloading files ...", 190},
        {doneLine, "Done. Closing now ...", 208},
    };
    // The two large lines across the panel; below them the versions and the
    // progress lines on the left, the update's text on the right.
    for (const auto& l : lines) {
        l.label.setCaption(QString::fromLatin1(l.text));
        l.label.setBounds(40, l.top, l.top < 150 ? 340 : 200, l.top < 150 ? 40 : 18);
        if (l.top >= 150)
            l.label.hide();
    }
    for (ui::Label* big : {&updatingLine, &waitLine}) {
        big->setFontName(QStringLiteral("Arial"));
        big->setFontSize(22); // 29 pixels high at 96 pixels per inch
        big->setFontColour(ui::colour::Red);
    }
    Edit818.setBounds(40, 130, 200, 21);
    static_assert(130 + 21 <= 154, "the versions above the progress lines");
    Edit818.hide();
    updateText.setBounds(250, 130, 150, 100); // right of the 200 wide lines
    updateText.hide();
}

} // namespace shell
