/*
 * Opens the PDF user manuals, shows the latest alarm codes of four branches and lists the release
 * history, all from Help menu items. The HelpMenu constructor lays out the two panels and ties the
 * handlers to the menu items it finds by name. A manual click goes to OpenUserManual, which asks
 * the database for the newest version and fetches the bytes only when the program folder has no
 * file of that version. AlarmCodes1Click reads the codes afresh at each opening, whereas the
 * history comes from a resource read once and kept.
 */
#include "office/helpmenu.h"

#include "app/branchcodes.h"
#include "data/auditrow.h"
#include "data/query.h"
#include "platform/editionsettings.h"
#include "platform/fileerror.h"
#include "platform/paths.h"
#include "shell/pleasewait.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/layout.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <optional>

namespace office {

namespace {

/** The manual's version, when it is safe inside a plain file name; nullopt otherwise. */
std::optional<QString> manualVersion(const QString& version)
{
    // The star lets an empty text through, so a topic without a row goes on to the file check
    // under a name such as "manual-claims-.pdf". Slashes, backslashes and colons fall outside the
    // class, and the separate test for two dots refuses "1..2" although each of its characters is
    // allowed.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9._-]*$"));
    if (!plain.match(version).hasMatch() || version.contains(QLatin1String("..")))
        return std::nullopt;
    return version;
}

/** Hides the wait panel however the fetch ends. */
class WaitShown
{
public:
    // A null panel is allowed and makes the guard do nothing, which is how OpenUserManual runs
    // without a wait panel.
    explicit WaitShown(ui::Panel* panel)
        : m_panel(panel)
    {
        if (m_panel) {
            m_panel->show();
            m_panel->bringToFront();
        }
    }
    ~WaitShown()
    {
        if (m_panel)
            m_panel->hide();
    }
    // A copy would hide the panel at its own end, while the first guard still wanted it shown.
    WaitShown(const WaitShown&) = delete;
    WaitShown& operator=(const WaitShown&) = delete;

private:
    ui::Panel* m_panel;
};

/** The rows of the alarm-code panel, top to bottom: each branch by its full name. */
constexpr const char* AlarmBranches[] = {"Korvash", "Dravell", "Saltrey", "Brimhollow"};

// Carriage returns are dropped before the split, so either kind of line end gives the same list.
// Blank lines inside the text stay, and a resource that cannot be opened gives an empty list.
QStringList readHistory()
{
    QFile file(QStringLiteral(":/version-history.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    // The file's own line end after the last line starts no line of the list.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

// The order matters: the version first, then the local file, and only then the wait panel and the
// second query. A file already present is opened as it stands, so a new upload reaches this
// workstation only under a version it has no file for.
void OpenUserManual(shell::TForm1& form, const QString& topic, bool showWait)
{
    // One row gives both the version and the bytes: the newest upload.
    data::Query q(form.db(), QStringLiteral("SELECT tranid, version FROM usermanual WHERE description = :topic "
                                            "ORDER BY uploaddate DESC, tranid DESC LIMIT 1"));
    q.bind("topic", topic).open();
    // The version names a file in the program folder: nothing but a plain name may come of it.
    const std::optional<QString> version = manualVersion(q.eof() ? QString() : q.field("version").asString());
    if (!version)
        return;
    const platform::Paths& paths = form.paths();
    const QString windowsName =
        paths.inProgramFolder(QStringLiteral("manual-") + topic + QLatin1Char('-') + *version + QStringLiteral(".pdf"));
    const QString local = paths.toLocal(windowsName);
    if (QFileInfo(local).isFile()) {
        form.desktop().openWithProgram(local);
        return;
    }
    // Lives to the end of the function, so the panel also covers the pause and the opening, and it
    // is hidden when an exception passes through.
    const WaitShown wait(showWait ? &form.PleaseWait->PleaseWait : nullptr);
    if (q.eof())
        return;
    // The bytes are fetched by the key of the row already chosen, so they belong to the version in
    // the file name even when a newer upload arrives between the two queries.
    data::Query blob(form.db(), QStringLiteral("SELECT image1 FROM usermanual WHERE tranid = :id"));
    blob.bind("id", q.field("tranid").asInt64()).open();
    const QByteArray bytes = blob.eof() ? QByteArray() : blob.field("image1").asBytes();
    // Written whole or not at all: a broken copy would be opened from then on.
    QSaveFile file(local);
    // The tests run from left to right: a failed open or a short write ends the chain before the
    // commit, and the unfinished copy is dropped when the QSaveFile is destroyed.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw platform::FileError(windowsName, QStringLiteral("write"), file.errorString());
    form.desktop().pause(500);
    form.desktop().openWithProgram(local);
}

const QStringList& VersionHistoryLines()
{
    // Filled on the first call and kept until the program ends, so the returned reference stays
    // valid. An empty list from a failed read is kept as well.
    static const QStringList lines = readHistory();
    return lines;
}

// The class declares alarmcode and Verpan ahead of their controls, so each panel exists before the
// controls that take it as their parent.
HelpMenu::HelpMenu(shell::TForm1& form)
    : m_form(form)
    , alarmcode(form, QStringLiteral("alarmcode"), 417, 257)
    , AlarmHeading(alarmcode, QString())
    , LastCaption(alarmcode, QString())
    , PrevCaption(alarmcode, QString())
    , KorvashCaption(alarmcode, QString())
    , DravellCaption(alarmcode, QString())
    , SaltreyCaption(alarmcode, QString())
    , BrimhollowCaption(alarmcode, QString())
    , KorvashCodes(alarmcode, QStringLiteral("KorvashCodes"))
    , DravellCodes(alarmcode, QStringLiteral("DravellCodes"))
    , SaltreyCodes(alarmcode, QStringLiteral("SaltreyCodes"))
    , BrimhollowCodes(alarmcode, QStringLiteral("BrimhollowCodes"))
    , Button508(alarmcode, QStringLiteral("Button508"))
    , Verpan(form, QStringLiteral("Verpan"), 500, 450)
    , VerHeading(Verpan, QString())
    , VerList(Verpan, QStringLiteral("VerList"))
    , Button19(Verpan, QStringLiteral("Button19"))
{
    using namespace ui::layout;

    // The 417 x 257 alarm-code panel: the heading, the two column captions,
    // one row a branch, "Close" at the foot.
    alarmcode.setCaptionApart(QStringLiteral("Alarm Codes"));
    heading(AlarmHeading, QStringLiteral("Alarm Codes"), 417 - 2 * Margin);
    constexpr int CaptionWidth = 110, CodeLeft = Margin + CaptionWidth + Gap, ColumnWidth = 130;
    LastCaption.setCaption(QStringLiteral("Last"));
    LastCaption.setBold(true);
    LastCaption.setBounds(CodeLeft, 40, ColumnWidth, RowHeight);
    PrevCaption.setCaption(QStringLiteral("Prev"));
    PrevCaption.setBold(true);
    PrevCaption.setBounds(CodeLeft + ColumnWidth, 40, ColumnWidth, RowHeight);
    // Both arrays follow the order of AlarmBranches, as does the one in AlarmCodes1Click;
    // reordering one alone would put codes beside the wrong branch.
    ui::Label* captions[] = {&KorvashCaption, &DravellCaption, &SaltreyCaption, &BrimhollowCaption};
    ui::Label* codes[] = {&KorvashCodes, &DravellCodes, &SaltreyCodes, &BrimhollowCodes};
    for (int i = 0; i < 4; ++i) {
        // The column captions stand at 40, so branch 0 starts one RowHeight and Gap below them and
        // branch 3 four such steps below.
        const int top = 40 + (i + 1) * (RowHeight + Gap);
        captions[i]->setCaption(QString::fromLatin1(AlarmBranches[i]));
        captions[i]->setBounds(Margin, top, CaptionWidth, RowHeight);
        codes[i]->setCaption(QString());
        // One label spans both 130-wide columns, 260 in all, because it holds the last and the
        // previous code in one text.
        codes[i]->setBounds(CodeLeft, top, 2 * ColumnWidth, RowHeight);
    }
    Button508.setCaption(QStringLiteral("Close"));
    Button508.setBounds(417 - Margin - 80, 257 - Margin - ButtonHeight, 80, ButtonHeight);
    Button508.onClick = [this] { Button508Click(); };

    // The 500 x 450 history panel: the heading, the list, "Close".
    Verpan.setCaptionApart(QStringLiteral("Version Information"));
    heading(VerHeading, QStringLiteral("Version Information"), 500 - 2 * Margin);
    // The list ends at 450 - ButtonHeight - 2 * Margin and the button starts one Margin lower,
    // which keeps them apart.
    VerList.setBounds(Margin, 36, 500 - 2 * Margin, 450 - 36 - ButtonHeight - 2 * Margin);
    Button19.setCaption(QStringLiteral("Close"));
    Button19.setBounds(500 - Margin - 80, 450 - Margin - ButtonHeight, 80, ButtonHeight);
    Button19.onClick = [this] { Button19Click(); };

    const struct
    {
        const char* item;
        void (HelpMenu::*click)();
    } items[] = {
        {"Claims2", &HelpMenu::Claims2Click},     {"Funerals2", &HelpMenu::Funerals2Click},
        {"Keys2", &HelpMenu::Keys2Click},         {"Members1", &HelpMenu::Members1Click},
        {"Security2", &HelpMenu::Security2Click}, {"Stock2", &HelpMenu::Stock2Click},
        {"askDiary1", &HelpMenu::askDiary1Click}, {"ombStone1", &HelpMenu::ombStone1Click},
        {"Vehicle2", &HelpMenu::Vehicle2Click},   {"AlarmCodes1", &HelpMenu::AlarmCodes1Click},
        {"VersionInformation2", &HelpMenu::VersionInformation1Click},
    };
    // A name the form has no menu item for is skipped. The member pointer is copied into the
    // lambda because the table is gone once the constructor returns; the lambda also holds this,
    // so the HelpMenu must outlive the clicks.
    for (const auto& i : items)
        if (auto* item = form.find<ui::MenuItem>(QString::fromLatin1(i.item)))
            item->onClick = [this, f = i.click] { (this->*f)(); };
}

void HelpMenu::Claims2Click() { OpenUserManual(m_form, QStringLiteral("claims"), false); }
void HelpMenu::Funerals2Click() { OpenUserManual(m_form, QStringLiteral("funerals"), false); }
// The one manual handler that asks for the wait panel.
void HelpMenu::Keys2Click() { OpenUserManual(m_form, QStringLiteral("keys"), true); }
void HelpMenu::Members1Click() { OpenUserManual(m_form, QStringLiteral("members"), false); }
void HelpMenu::Security2Click() { OpenUserManual(m_form, QStringLiteral("security"), false); }
void HelpMenu::Stock2Click() { OpenUserManual(m_form, QStringLiteral("stock"), false); }
void HelpMenu::askDiary1Click() { OpenUserManual(m_form, QStringLiteral("taskdiary"), false); }
void HelpMenu::ombStone1Click() { OpenUserManual(m_form, QStringLiteral("tombstone"), false); }
void HelpMenu::Vehicle2Click() { OpenUserManual(m_form, QStringLiteral("vehicle"), false); }

void HelpMenu::AlarmCodes1Click()
{
    // Reset ahead of the operator check, so a refused click resets it too.
    m_form.login.Nowlogged = 0;
    // The menu shows the item to these operators only; the handler asks the same.
    if (!m_form.settings().listContains(platform::EditionKey::AlarmCodeOperators, m_form.login.UserName,
                                        Qt::CaseSensitive))
        return;
    alarmcode.show();
    alarmcode.bringToFront();
    const QString key = m_form.settings().secret(platform::EditionKey::BranchCodesKey);
    ui::Label* codes[] = {&KorvashCodes, &DravellCodes, &SaltreyCodes, &BrimhollowCodes};
    for (int i = 0; i < 4; ++i) {
        // Emptied first, so a branch without codes shows a blank row and not the text of an
        // earlier opening. Codes A and B give A, six blanks and B; a single code stands alone.
        codes[i]->setCaption(QString());
        const QStringList latest =
            app::branchcodes::ReadLatestAlarmCodes(m_form.db(), key, QString::fromLatin1(AlarmBranches[i]));
        if (!latest.isEmpty())
            codes[i]->setCaption(latest.size() > 1 ? latest[0] + QStringLiteral("      ") + latest[1] : latest[0]);
    }
}

void HelpMenu::Button508Click()
{
    m_form.login.Nowlogged = 0;
    alarmcode.hide();
}

void HelpMenu::VersionInformation1Click()
{
    m_form.login.Nowlogged = 0;
    // Written before the panel appears, so an exception from the audit leaves the history
    // unopened.
    data::WriteAuditRow(m_form.db(), {m_form.login.UserName, m_form.login.mymac, m_form.member.CurrentMem},
                        QStringLiteral("Version info opened."));
    m_form.desktop().processMessages();
    // The old items go before the panel shows and the lines come in afterwards, so reopening does
    // not list them twice.
    VerList.clearItems();
    Verpan.show();
    Verpan.bringToFront();
    VerList.setItems(VersionHistoryLines());
    m_form.desktop().processMessages();
}

void HelpMenu::Button19Click()
{
    m_form.login.Nowlogged = 0;
    Verpan.hide();
    m_form.desktop().processMessages();
}

} // namespace office
