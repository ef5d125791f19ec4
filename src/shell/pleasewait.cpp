#include "shell/pleasewait.h"

#include "ui/form.h"

namespace shell {

PleaseWaitPanel::PleaseWaitPanel(ui::Form& form)
    : PleaseWait(form, QStringLiteral("PleaseWait"))
{
    const struct
    {
        ui::Label& label;
        const char* text;
        int top;
    } lines[] = {
        {updatingLine, "Updating Account :", 40},
        {waitLine, "Please Wait !", 90},
        {checkLine, "Check for program updates ...", 150},
        {prepareLine, "Preparing for update ...", 170},
        {downloadLine, "Downloading files ...", 190},
        {doneLine, "Done. Closing now ...", 210},
    };
    for (const auto& l : lines) {
        l.label.setCaption(QString::fromLatin1(l.text));
        l.label.setBounds(40, l.top, 340, l.top < 150 ? 40 : 18);
        if (l.top >= 150)
            l.label.hide();
    }
    for (ui::Label* big : {&updatingLine, &waitLine}) {
        big->setFontName(QStringLiteral("Arial"));
        big->setFontSize(22); // 29 pixels high at 96 pixels per inch
        big->setFontColour(ui::colour::Red);
    }
    Edit818.setBounds(40, 130, 200, 21);
    Edit818.hide();
    updateText.setBounds(250, 130, 150, 100);
    updateText.hide();
}

} // namespace shell
