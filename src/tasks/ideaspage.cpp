// "My Ideas": the operator's own free text, kept in their `users` row.
#include "tasks/ideaspage.h"

#include "shell/tform1.h"
#include "tasks/myideas.h"
#include "tasks/taskmanagerscreen.h"
#include "ui/layout.h"

namespace tasks {

IdeasPage::IdeasPage(TaskManagerScreen& screen, shell::TForm1& form, ui::Panel& taskman)
    : m_screen(screen)
    , m_form(form)
    , taskman(taskman)
{
}

IdeasPage::~IdeasPage() = default;

void IdeasPage::place()
{
    // Its memo and "Save and Close", no way out without saving.
    Panel184.setBounds(160, 60, 420, 330);
    m_captions.add(Panel184, "My Ideas", 8, 8, 200).setBold(true);
    Memo35.setBounds(8, 34, 404, 250);
    Button640.setCaption(QStringLiteral("Save and Close"));
    Button640.setBounds(420 - 8 - 120, 292, 120, ui::layout::ButtonHeight);
    Button640.onClick = [this] { Button640Click(); };
}

void IdeasPage::Button639Click()
{
    m_screen.touch();
    Memo35.setText(ReadIdeas(m_form.db(), m_form.login.UserName));
    Panel184.show();
    Panel184.bringToFront();
    Memo35.setFocus();
}

void IdeasPage::Button640Click()
{
    m_screen.touch();
    SaveIdeas(m_form.db(), m_form.login.UserName, Memo35.text());
    Panel184.hide();
}

} // namespace tasks
