// The documents a branch uploads with a signed amendment ("Upload Docs"):
// stored with the member's documents as the Images tab stores them.

#include "amendments/amendmentscreen.h"
#include "data/auditrow.h"
#include "memberdocs/documentstore.h"
#include "memberdocs/imagestab.h"
#include "members/memberscreen.h"
#include "platform/paths.h"
#include "shell/busynotice.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

namespace amendments {

namespace {

/** The files a branch may upload with an amendment: pictures and PDFs, by the name's end in any case. */
bool UploadableFile(const QString& file)
{
    const QString end = file.right(3).toUpper();
    return end == QLatin1String("JPG") || end == QLatin1String("BMP") || end == QLatin1String("PDF");
}

} // namespace

void AmendmentScreen::Button581Click()
{
    m_form.login.Nowlogged = 0;
    Panel172.show();
    Panel172.bringToFront();
    Edit760.setText(QString());
    Edit761.setText(QString());
    Edit760.setFocus();
}

void AmendmentScreen::Button582Click()
{
    m_form.login.Nowlogged = 0;
    const platform::Paths& paths = m_form.paths();
    const std::optional<QString> chosen = m_form.desktop().openFile(
        QStringLiteral("Open"), QStringLiteral("All files (*)"), paths.toLocal(QStringLiteral("c:\\")));
    if (chosen)
        Edit761.setText(paths.toWindows(*chosen));
}

void AmendmentScreen::Edit760Enter()
{
    Label2671.setCaption(QString());
}

void AmendmentScreen::Button583Click()
{
    m_form.login.Nowlogged = 0;
    ui::StringGrid& list = m_members.ImageGrid;
    // The member screen's Images tab loads the document list the new description is checked against.
    if (!m_form.member.ImagesLoaded && m_members.ImagesEnter)
        m_members.ImagesEnter();
    QString description = memberdocs::UnlistedDescription(memberdocs::ListedDescriptions(list), Edit760.text());
    Edit760.setText(description);

    const QString file = Edit761.text();
    if (file.size() <= 3 || description.size() <= 3) {
        Label2671.setCaption(QStringLiteral("You must select a file to upload !"));
        return;
    }
    // The description names the document's file on the scans share: no folder may hide in it.
    for (const char* c : {"\\", "/", "?"})
        description.remove(QLatin1String(c));
    if (!UploadableFile(file)) {
        Label2671.setCaption(QStringLiteral("File type not supported !"));
        return;
    }
    const QString type = file.right(3);
    const QString member = m_form.member.CurrentMem;
    qint64 id = 0;
    {
        shell::BusyNotice busy(m_form);
        // The file is read before anything is inserted; the bytes go into the row of this insert.
        id = memberdocs::StoreDocumentFile(m_form.db(), m_form.paths(), member, description, type, file,
                                           m_form.login.UserName);
    }
    Label2671.setCaption(QStringLiteral("Done"));
    memberdocs::FillFirstFreeRow(list, {QString::number(id), m_form.login.UserName,
                                        today().toString(QStringLiteral("dd/MM/yyyy")), description, type.toUpper()});
    // Only a document that was stored is recorded as uploaded.
    data::WriteAuditRow(m_form.db(), {m_form.login.UserName, m_form.login.mymac, member},
                        QStringLiteral("Image Uploaded : ") + file);
}

} // namespace amendments
