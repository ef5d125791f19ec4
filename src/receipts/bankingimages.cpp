/*
 * Stores PDF files against a banking and opens them again, through a dialog on the banking
 * screen's panel. Button631 lists the newest files of the banking on show; a click on a line reads
 * that file from the database into a private temporary folder and hands it to the desktop's
 * program. Upload goes the other way, from a chosen path into a new row. The banking is taken from
 * the banking screen's Label2734 at each press and not remembered here, and the captions of the
 * reference labels are the row ids used for opening.
 */
#include "receipts/bankingimages.h"

#include "data/query.h"
#include "platform/fileerror.h"
#include "platform/paths.h"
#include "receipts/bankingscreen.h"
#include "shell/pleasewait.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>

namespace receipts {

namespace {

/** How many of a banking's files the panel lists. */
constexpr int ImagesListed = 3;

} // namespace

// Shown in the path box itself. It does not end in "pdf", so pressing Upload again with it still
// there is refused again.
const QString BankingImages::OnlyPdfFiles = QStringLiteral("Only pdf files");

// Looks at the name alone: at least six characters, the last three "pdf" in any case. "a.pdf" has
// five and is refused; "ab.pdf" has six and passes.
bool BankingImagePathShape(const QString& path)
{
    return path.size() >= 6 && path.right(3).compare(QLatin1String("PDF"), Qt::CaseInsensitive) == 0;
}

BankingImages::BankingImages(shell::TForm1& form, BankingScreen& banking)
    : m_form(form)
    , m_banking(banking)
    , Label2737(banking.Panel182, QStringLiteral("Label2737"))
    , Label2738(banking.Panel182, QStringLiteral("Label2738"))
    , Label2739(banking.Panel182, QStringLiteral("Label2739"))
    , Label2740(banking.Panel182, QStringLiteral("Label2740"))
    , Label2741(banking.Panel182, QStringLiteral("Label2741"))
    , Label2742(banking.Panel182, QStringLiteral("Label2742"))
    , uploadCaption(banking.Panel182, QString())
    , Edit783(banking.Panel182, QStringLiteral("Edit783"))
    , Button632(banking.Panel182, QStringLiteral("Button632"))
    , Button633(banking.Panel182, QStringLiteral("Button633"))
    , Button634(banking.Panel182, QStringLiteral("Button634"))
{
    // A dialog over the banking; its caption is drawn in its middle, between
    // the files listed and the upload line.
    ui::Panel& panel = banking.Panel182;
    panel.setCaption(QStringLiteral("Banking Images"));
    panel.setBounds(160, 30, 450, 200);
    int y = 10;
    // Each pair is one line of the list, a row id and its description, at heights 10, 36 and 62.
    for (auto [reference, file] : {std::pair{&Label2737, &Label2740}, {&Label2738, &Label2741}, {&Label2739, &Label2742}}) {
        reference->setBounds(8, y, 60, 21);
        file->setBounds(72, y, 370, 21);
        file->setFontColour(ui::colour::Blue); // clicked to open
        y += 26;
    }
    uploadCaption.setCaption(QStringLiteral("Upload File"));
    uploadCaption.setBounds(8, 124, 80, 21);
    Edit783.setBounds(92, 124, 250, 21);
    Button632.setCaption(QStringLiteral("?"));
    Button632.setBounds(346, 122, 30, 25);
    Button633.setCaption(QStringLiteral("Upload"));
    Button633.setBounds(380, 122, 62, 25);
    Button634.setCaption(QStringLiteral("Close"));
    Button634.setBounds(362, 166, 80, 25);

    banking.Button631.onClick = [this] { Button631Click(); };
    Button632.onClick = [this] { Button632Click(); };
    Button633.onClick = [this] { Button633Click(); };
    Button634.onClick = [this] { Button634Click(); };
    Label2740.onClick = [this] { Label2740Click(); };
    Label2741.onClick = [this] { Label2741Click(); };
    Label2742.onClick = [this] { Label2742Click(); };
}

BankingImages::~BankingImages() = default;

// Empty until a first file has been opened, because the folder is made on demand.
QString BankingImages::privateFolder() const
{
    return m_private ? m_private->path() : QString();
}

// Folds the banking right into the number: without the right the answer is 0, so the callers'
// single test for "<= 0" covers both cases.
qint64 BankingImages::bankingShown() const
{
    if (!m_banking.mayBank())
        return 0;
    return m_banking.Label2734.caption().toLongLong(); // "0" or not a number: none
}

void BankingImages::Button631Click()
{
    const qint64 banking = bankingShown();
    if (banking <= 0)
        return;
    Edit783.setText(QString());
    ui::Label* const references[] = {&Label2737, &Label2738, &Label2739};
    ui::Label* const files[] = {&Label2740, &Label2741, &Label2742};
    // All three lines are emptied first, since a banking with fewer files fills fewer of them. An
    // emptied reference is not a number, so a click on its line does nothing.
    for (int i = 0; i < ImagesListed; ++i) {
        references[i]->setCaption(QString());
        files[i]->setCaption(QString());
    }
    // The highest tranid comes first. The limit of 3 is written out here and must change together
    // with ImagesListed and the label arrays.
    data::Query q(m_form.db(), "SELECT tranid, `user`, datedone FROM bankimag WHERE banktran = :banking "
                               "ORDER BY tranid DESC LIMIT 3");
    q.bind("banking", banking);
    q.open();
    for (int i = 0; i < ImagesListed && !q.eof(); ++i, q.next()) {
        references[i]->setCaption(q.field("tranid").asString());
        files[i]->setCaption(q.field("user").asString() + QLatin1Char(' ')
                             + q.field("datedone").asDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    }
    m_banking.Panel182.show();
    m_banking.Panel182.bringToFront();
    m_banking.ComboBox311.setItemIndex(-1);
}

// Cancelling the file dialog leaves the path box as it was. The path is shown in its Windows form;
// Upload turns it back into a local one.
void BankingImages::Button632Click()
{
    const platform::Paths& paths = m_form.paths();
    const std::optional<QString> chosen =
        m_form.desktop().openFile(QStringLiteral("Open"), QString(), paths.toLocal(QStringLiteral("c:\\")));
    if (chosen)
        Edit783.setText(paths.toWindows(*chosen));
    m_form.desktop().pause(1000);
}

// Stores the file under the banking on show at this press, even if another was on show when the
// panel opened. The list is not refreshed; the panel closes and the next opening reads it anew.
void BankingImages::Button633Click()
{
    const qint64 banking = bankingShown();
    if (banking <= 0)
        return;
    const QString path = Edit783.text();
    const QString local = m_form.paths().toLocal(path);
    // The shape is tested on the path as typed, the existence on its local form. A folder whose
    // name ends in "pdf" fails isFile.
    if (!BankingImagePathShape(path) || !QFileInfo(local).isFile()) {
        Edit783.setText(OnlyPdfFiles);
        return;
    }
    QFile file(local);
    if (!file.open(QIODevice::ReadOnly))
        throw platform::FileError(path, QStringLiteral("Cannot read file"), file.errorString());
    const QByteArray pdf = file.readAll();
    // readAll returns whatever it got before an error, so without this check a file cut short
    // could be stored as if whole.
    if (file.error() != QFileDevice::NoError)
        throw platform::FileError(path, QStringLiteral("Cannot read file"), file.errorString());
    // The row and its file in one statement: a row without its file, or a
    // file loaded into another workstation's row, cannot come of it.
    data::Query q(m_form.db(), "INSERT INTO bankimag (`user`, datedone, banktran, imag1) "
                               "VALUES (:user, current_timestamp, :banking, :pdf)");
    q.bind("user", m_form.login.UserName).bind("banking", banking).bind("pdf", pdf);
    q.execSql();
    m_banking.Panel182.hide();
}

void BankingImages::Button634Click()
{
    m_banking.Panel182.hide();
}

// The first line opens any file that is not empty; the other two lines need more than 100 bytes,
// so 100 is dropped and 101 opens.
void BankingImages::Label2740Click()
{
    openLine(Label2737, 0);
}

void BankingImages::Label2741Click()
{
    openLine(Label2738, 100);
}

void BankingImages::Label2742Click()
{
    openLine(Label2739, 100);
}

// Copies the stored file to disk and opens the copy, so changes made in the viewer do not reach
// the database. A row that has gone since the list was filled is passed over silently.
void BankingImages::openLine(const ui::Label& reference, qint64 largerThan)
{
    if (!m_banking.mayBank())
        return;
    bool isNumber = false;
    const qint64 id = reference.caption().toLongLong(&isNumber);
    if (!isNumber)
        return;
    data::Query q(m_form.db(), "SELECT imag1 FROM bankimag WHERE tranid = :id");
    q.bind("id", id);
    q.open();
    if (q.eof())
        return;
    const QByteArray pdf = q.field("imag1").asBytes();

    // One folder serves all the files opened; the template gives each copy its own name, so
    // opening the same line twice does not collide.
    if (!m_private) {
        // Made by the owner only (mode 0700), removed with its files when the program ends.
        auto folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/brannock-banking-XXXXXX"));
        if (!folder->isValid())
            throw platform::FileError(folder->path(), QStringLiteral("Cannot create folder"), folder->errorString());
        // Kept only once it is known to be valid, so a failed attempt is tried afresh at the next
        // click.
        m_private = std::move(folder);
    }
    QTemporaryFile file(m_private->path() + QStringLiteral("/bankimag-XXXXXX.pdf"));
    // Otherwise the file would be deleted when this method returns, while the viewer may still be
    // reading it. It goes with the folder instead.
    file.setAutoRemove(false);
    if (!file.open())
        throw platform::FileError(file.fileTemplate(), QStringLiteral("Cannot create file"), file.errorString());
    const QString saved = file.fileName();
    // Readable and writable by the operator only.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (file.write(pdf) != pdf.size())
        throw platform::FileError(saved, QStringLiteral("Cannot write file"), file.errorString());
    // Writes out what is still buffered; the size test below and the viewer need the complete file
    // on disk.
    file.close();

    m_form.PleaseWait->PleaseWait.hide();
    // The size on disk decides: a copy that is not larger than the line's limit is deleted at once
    // instead of being opened.
    if (QFileInfo(saved).size() > largerThan)
        m_form.desktop().openWithProgram(saved);
    else
        QFile::remove(saved);
}

} // namespace receipts
