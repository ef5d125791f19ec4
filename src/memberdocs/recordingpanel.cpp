#include "memberdocs/recordingpanel.h"

#include "data/auditrow.h"
#include "memberdocs/documentstore.h"
#include "memberdocs/voicetab.h"
#include "platform/fileerror.h"
#include "platform/paths.h"
#include "platform/soundrecorder.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

namespace memberdocs {

namespace {

const QString RecordingStatus = QStringLiteral("Recording");
const QString NotRecordingStatus = QStringLiteral("Not Recording");
/** The status colour while recording: red 150, green 0, blue 0. */
constexpr ui::Colour RecordingRed = 0x960000;
/** A description must be longer than this to be filed. */
constexpr int ShortestDescription = 5;

} // namespace

RecordingPanel::RecordingPanel(shell::TForm1& form, VoiceTab& voice)
    : Panel92(form, QStringLiteral("Panel92"), 300, 192)
    , Label1610(Panel92, QStringLiteral("Label1610"))
    , PolicyLabel(Panel92, {})
    , Edit399(Panel92, QStringLiteral("Edit399"))
    , DescriptionLabel(Panel92, {})
    , RecordDescription(Panel92, QStringLiteral("RecordDescription"))
    , RecordFile(Panel92, QStringLiteral("RecordFile"))
    , Button195(Panel92, QStringLiteral("Button195"))
    , Button196(Panel92, QStringLiteral("Button196"))
    , Button194(Panel92, QStringLiteral("Button194"))
    , Button192(Panel92, QStringLiteral("Button192"))
    , Button193(Panel92, QStringLiteral("Button193"))
    , m_form(form)
    , m_voice(voice)
{
    Panel92.setCaption(QStringLiteral("Audio Recording"));
    PolicyLabel.setCaption(QStringLiteral("Upload To Policy :"));
    // The boxes and the status above the caption the panel shows in its middle,
    // the buttons below it; 300 wide, so that it fits the enlarged layouts'
    // place for it at the window's lower right.
    PolicyLabel.setBounds(12, 8, 104, 21);
    Edit399.setBounds(120, 8, 120, 21);
    Edit399.setReadOnly(true);
    DescriptionLabel.setCaption(QStringLiteral("Description :"));
    DescriptionLabel.setBounds(12, 34, 104, 21);
    RecordDescription.setBounds(120, 34, 168, 21);
    Label1610.setCaption(NotRecordingStatus);
    Label1610.setFontColour(ui::colour::Red);
    Label1610.setBold(true);
    Label1610.setBounds(12, 60, 140, 21);
    RecordFile.setBounds(156, 60, 132, 21);
    RecordFile.hide();
    const std::pair<ui::Button*, const char*> buttons[] = {{&Button195, "Start Record"}, {&Button196, "Stop Record"},
                                                           {&Button194, "Save"},         {&Button192, "Hide"},
                                                           {&Button193, "Close"}};
    for (int i = 0; i < 5; ++i) {
        buttons[i].first->setCaption(QString::fromLatin1(buttons[i].second));
        // Three recording buttons on the first row, "Hide" and "Close" at the right of the second.
        const int slot = i < 3 ? i : i - 2;
        buttons[i].first->setBounds(12 + slot * 94, i < 3 ? 118 : 152, 88, 25);
    }

    Button195.onClick = [this] { Button195Click(); };
    Button196.onClick = [this] { Button196Click(); };
    Button194.onClick = [this] { Button194Click(); };
    Button192.onClick = [this] { Button192Click(); };
    Button193.onClick = [this] { Button193Click(); };
}

bool RecordingPanel::recordingShown() const
{
    return Label1610.caption() == RecordingStatus;
}

void RecordingPanel::RecordAudio1Click()
{
    m_form.login.Nowlogged = 0;
    Panel92.show();
    Panel92.bringToFront();
    if (!recordingShown()) {
        Edit399.setText(QString());
        RecordDescription.setText(QString());
    }
}

void RecordingPanel::Button195Click()
{
    m_form.login.Nowlogged = 0;
    // A recording already running goes on; the label then names the newer file, as the device always did.
    m_form.recorder().start();
    RecordFile.setCaption(platform::recordingFileName(m_form.desktop().clock().now()));
    Label1610.setCaption(RecordingStatus);
    Label1610.setFontColour(RecordingRed);
}

void RecordingPanel::stopAndSave()
{
    platform::SoundRecorder& recorder = m_form.recorder();
    if (recorder.recording() && !RecordFile.caption().isEmpty())
        recorder.stopAndSave(m_form.paths().toLocal(RecordFile.caption()));
    Label1610.setCaption(NotRecordingStatus);
    Label1610.setFontColour(ui::colour::Red);
}

void RecordingPanel::Button196Click()
{
    m_form.login.Nowlogged = 0;
    stopAndSave();
}

void RecordingPanel::Button194Click()
{
    m_form.login.Nowlogged = 0;
    if (recordingShown())
        stopAndSave();
    QString description = RecordDescription.text();
    if (description.size() <= ShortestDescription)
        return;
    // The file is read before the row is inserted: without a recording nothing is stored.
    const QString file = RecordFile.caption();
    if (file.isEmpty())
        throw platform::FileError(QStringLiteral("c:\\reports"), QStringLiteral("Nothing to save"),
                                  QStringLiteral("No recording has been made: press \"Start Record\" first."));
    // As the Voice tab's upload: no folder separator reaches the name the file gets on the scans share.
    for (const char* c : {"\\", "/", "?"})
        description.remove(QLatin1String(c));
    const QString type = file.right(3);
    const qint64 id = StoreDocumentFile(m_form.db(), m_form.paths(), m_form.member.CurrentMem, description, type,
                                        file, m_form.login.UserName);
    Panel92.hide();
    m_voice.Panel89.hide();
    m_voice.addStored(id, description, type);
    data::WriteAuditRow(m_form.db(), {m_form.login.UserName, m_form.login.mymac, m_form.member.CurrentMem},
                        QStringLiteral("Voice uploaded : ") + description);
}

void RecordingPanel::Button192Click()
{
    m_form.login.Nowlogged = 0;
    Panel92.hide();
}

void RecordingPanel::Button193Click()
{
    m_form.login.Nowlogged = 0;
    Panel92.hide();
    if (recordingShown())
        stopAndSave();
}

} // namespace memberdocs
