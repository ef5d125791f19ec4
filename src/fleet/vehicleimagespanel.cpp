// The vehicle images `Panel99`: the list by registration and type, opening
// an image, the upload panel `Panel97` and its folder import.

#include "data/auditrow.h"
#include "data/data.h"
#include "fleet/gridlist.h"
#include "fleet/vehicleimages.h"
#include "fleet/vehicleimagespanel.h"
#include "memberdocs/documentstore.h"
#include "platform/editionsettings.h"
#include "platform/paths.h"
#include "shell/busynotice.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/layout.h"

#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace fleet {

namespace {

// Lists a vehicle's stored images, opens the one selected, and stores new ones singly or as a set
// found by a file pattern. The constructor lays out the controls and connects their events once,
// and open() blanks the filters at each showing. The registration text picks the table, so
// listing, reading and storing each pass it to VehicleImageTable. The row key travels from the
// listing to the read in the grid's hidden first column. A single upload ends by calling open(),
// which leaves both filters to be chosen again.
constexpr int ImagesRow = ui::layout::RowHeight, ImagesButton = ui::layout::ButtonHeight;

// Built once and shared by the layout, the opening and each listing, so the headings stay the
// same. The empty first heading belongs to the key column; the other four must keep the order in
// which the listing adds its values.
const QStringList& imageListHeader()
{
    static const QStringList header = {QString(), QStringLiteral("Date"), QStringLiteral("User"), QStringLiteral("Type"),
                                       QStringLiteral("Description")};
    return header;
}

void imagesTitle(ui::Label& title, const char* text)
{
    title.setCaption(QString::fromUtf8(text));
    title.setBold(true);
    title.setFontSize(12);
    title.setBounds(12, 8, 300, 24);
}

} // namespace

// The opener is kept as a reference, so the button must outlive this panel. The handlers set in
// bind() capture this, which ties them to the object at its present address.
VehicleImagesPanel::VehicleImagesPanel(shell::TForm1& form, ui::Control& parent, ui::Button& opener)
    : VehiclePart(form)
    , Panel99{parent, "Panel99"}
    , m_opener(opener)
{
    layOut();
    bind();
}

void VehicleImagesPanel::layOut()
{
    Panel99.setCaptionApart(QStringLiteral("Vehicle Images"));
    Panel99.setBounds(2, 2, 783, 491);
    Panel99.hide();
    imagesTitle(Panel99Title, "Vehicle Images");
    Reg99Caption.setCaption(QStringLiteral("Registration Nr :"));
    Reg99Caption.setBounds(12, 47, 112, ImagesRow - 3);
    combobox99.setStyle(ui::ComboBox::Style::DropDownList);
    combobox99.setBounds(128, 44, 150, ImagesRow);
    Type100Caption.setCaption(QStringLiteral("Image Type :"));
    Type100Caption.setBounds(300, 47, 86, ImagesRow - 3);
    combobox100.setStyle(ui::ComboBox::Style::DropDownList);
    combobox100.setBounds(390, 44, 150, ImagesRow);
    // "All" goes ahead of the types and is passed to ListVehicleImages as plain text, like any
    // type.
    combobox100.setItems(QStringList{QStringLiteral("All")} + VehicleImageTypes());
    sg39.setBounds(12, 76, 640, 200);
    sg39.setColCount(5);
    sg39.setFixedCols(0);
    // The width of -1 keeps the key column out of sight while sg39SelectCell can still read its
    // text.
    sg39.setColWidth(0, -1);
    constexpr int Widths[] = {0, 80, 110, 120, 300};
    // Starts at 1 so that the 0 in the first place of Widths does not replace the width just given
    // to the key column.
    for (int c = 1; c < 5; ++c)
        sg39.setColWidth(c, Widths[c]);
    ResetGridList(sg39, imageListHeader());
    Button208.setCaption(QStringLiteral("Upload"));
    Button208.setBounds(668, 76, 100, ImagesButton);
    Button215.setCaption(QStringLiteral("Close"));
    Button215.setBounds(668, 456, 100, ImagesButton);

    Panel97.setCaptionApart(QStringLiteral("Upload Vehicle Image"));
    Panel97.setBounds(12, 284, 640, 198);
    Panel97.hide();
    imagesTitle(Panel97Title, "Upload Vehicle Image");
    // Captions step down by one row height plus 7. The boxes below repeat that sum as 40 + n *
    // (ImagesRow + 7), and the buttons take n = 4, so a change of pitch has to be made in each of
    // them.
    int top = 40;
    for (auto [caption, text] : {std::pair{&FileCaption, "File Name :"}, std::pair{&Reg101Caption, "Registration Nr :"},
                                 std::pair{&Type102Caption, "Type :"}, std::pair{&Desc405Caption, "Description :"}}) {
        caption->setCaption(QString::fromLatin1(text));
        caption->setBounds(12, top + 3, 112, ImagesRow - 3);
        top += ImagesRow + 7;
    }
    Edit404.setBounds(128, 40, 440, ImagesRow);
    Button209.setCaption(QStringLiteral("?"));
    Button209.setBounds(574, 38, 40, ImagesButton);
    combobox101.setStyle(ui::ComboBox::Style::DropDownList);
    combobox101.setBounds(128, 40 + (ImagesRow + 7), 150, ImagesRow);
    combobox102.setStyle(ui::ComboBox::Style::DropDownList);
    combobox102.setBounds(128, 40 + 2 * (ImagesRow + 7), 150, ImagesRow);
    combobox102.setItems(VehicleImageTypes());
    Edit405.setBounds(128, 40 + 3 * (ImagesRow + 7), 440, ImagesRow);
    Button210.setCaption(QStringLiteral("Upload"));
    Button211.setCaption(QStringLiteral("Cancel"));
    Button223.setCaption(QStringLiteral("Import"));
    ui::layout::buttonRow({&Button210, &Button211, &Button223}, 128, 40 + 4 * (ImagesRow + 7) + 6, 90);
}

void VehicleImagesPanel::bind()
{
    combobox99.onChange = [this] { combobox99Change(); };
    // Both filters share one handler, because the list depends on the pair and not on the one that
    // changed.
    combobox100.onChange = [this] { combobox99Change(); };
    sg39.onSelectCell = [this](int col, int row, bool&) { sg39SelectCell(col, row); };
    Button208.onClick = [this] { Button208Click(); };
    Button209.onClick = [this] { Button209Click(); };
    Button210.onClick = [this] { Button210Click(); };
    Button211.onClick = [this] { Button211Click(); };
    Button215.onClick = [this] { Button215Click(); };
    Button223.onClick = [this] { Button223Click(); };
}

// The filter box gets "All" in front, while the upload box gets the registrations alone, since an
// image is stored under one vehicle.
void VehicleImagesPanel::loadImageRegistrations()
{
    data::Query q(m_form.db(), QStringLiteral("SELECT RegNr FROM vehicle"));
    q.open();
    QStringList regs;
    for (data::Query& r : q.rows())
        regs << r.field("RegNr").asString();
    // In place of what the boxes held: a fleet of one vehicle would be listed again at every opening.
    combobox99.setItems(QStringList{QStringLiteral("All")} + regs);
    combobox101.setItems(regs);
}

void VehicleImagesPanel::open()
{
    touch();
    Panel99.show();
    Panel99.bringToFront();
    // An upload panel left open at the last closing would otherwise reappear with the images
    // panel.
    Panel97.hide();
    sg39.show();
    Button208.show();
    combobox99.setText(QString());
    combobox100.setText(QString());
    ResetGridList(sg39, imageListHeader());
    sg39.setColWidth(0, -1);
    // "All" counts as an entry: two vehicles make three entries and the list is kept as first
    // read, while one vehicle makes two and the query runs again.
    if (combobox99.count() < 3)
        loadImageRegistrations();
    audit(QStringLiteral("Vehicle images opened : "));
}

void VehicleImagesPanel::combobox99Change()
{
    touch();
    // An index below zero means nothing is picked. Until both boxes have a choice the grid shows
    // its headings only, so rows of an earlier choice do not linger.
    if (combobox99.itemIndex() < 0 || combobox100.itemIndex() < 0) {
        ResetGridList(sg39, imageListHeader());
        return;
    }
    const QString reg = combobox99.text();
    const QList<VehicleImage> images =
        ListVehicleImages(m_form.db(), VehicleImageTable(m_form.settings(), reg), reg, combobox100.text());
    GridListFill fill(sg39, imageListHeader());
    // The key is added first so that it lands in column 0, where sg39SelectCell looks for it.
    for (const VehicleImage& image : images)
        fill.add(ui::gridRow(QString::number(image.tranid), image.datemod.date().toString(QStringLiteral("dd/MM/yyyy")), image.user,
                             image.itype, image.description));
}

void VehicleImagesPanel::sg39SelectCell(int, int row)
{
    touch();
    bool known = false;
    // The heading's empty key cell does not parse as a number, nor does a blank row's, so
    // selecting either ends here without a read.
    const qint64 tranid = sg39.cell(0, row).toLongLong(&known);
    if (!known)
        return;
    // Chooses the table from the same filter text as the listing did. A key means something only
    // within its own table, so the two calls must keep using the same box.
    const std::optional<VehicleImageFile> file =
        ReadVehicleImage(m_form.db(), VehicleImageTable(m_form.settings(), combobox99.text()), tranid);
    if (!file)
        return;
    const QString type = WorkingFileType(file->imagetype);
    QString working;
    {
        // The enclosing block limits the notice's lifetime to naming and writing the file; it is
        // destroyed before the file is opened.
        shell::BusyNotice busy(m_form);
        const QDateTime now = m_form.desktop().clock().now();
        if (type.isEmpty()) {
            // No extension: the name as for any type, its "." and type cut off.
            working = memberdocs::RecordingWorkingFileName(now, QStringLiteral("x"));
            working.chop(2);
        } else {
            working = memberdocs::RecordingWorkingFileName(now, type);
        }
        memberdocs::WriteWorkingFile(m_form.paths(), working, file->bytes);
    }
    memberdocs::OpenWorkingFile(m_form.desktop(), m_form.paths(), working, type);
    audit(QStringLiteral("Vehicle viewed : ") + sg39.cell(3, row));
}

// Cancel and a finished upload only hide the panel, so the fields are emptied here, and values of
// an earlier upload cannot be stored again by accident.
void VehicleImagesPanel::Button208Click()
{
    touch();
    Panel97.show();
    Panel97.bringToFront();
    Edit404.setText(QString());
    Edit405.setText(QString());
    combobox101.setText(QString());
    combobox102.setText(QString());
}

void VehicleImagesPanel::Button209Click()
{
    touch();
    memberdocs::ChooseUploadFile(m_form.desktop(), m_form.paths(), Edit404);
}

void VehicleImagesPanel::Button210Click()
{
    touch();
    const QString file = Edit404.text(), reg = combobox101.text(), type = combobox102.text();
    // All four values are needed. With one missing, the click does nothing and the panel stays
    // open with what was typed.
    if (file.isEmpty() || Edit405.text().isEmpty() || reg.isEmpty() || type.isEmpty())
        return;
    const QString table = VehicleImageTable(m_form.settings(), reg);
    // Read whole first: a file that cannot be read stores no row.
    const QByteArray bytes = memberdocs::ReadDocumentFile(m_form.paths(), file);
    // The braces fill the record by position: registration, user, description, file type, image
    // type.
    StoreVehicleImage(m_form.db(), table, {reg, m_form.login.UserName, Edit405.text(), StoredImageType(file), type}, bytes);
    Panel97.hide();
    m_opener.setCaption(QStringLiteral("Images"));
    open();
}

void VehicleImagesPanel::Button211Click()
{
    touch();
    Panel97.hide();
}

void VehicleImagesPanel::Button215Click()
{
    touch();
    Panel99.hide();
}

// Reads the file name box as a pattern and needs no description, since each stored row takes its
// description from the file's own name.
void VehicleImagesPanel::Button223Click()
{
    touch();
    const QString pattern = Edit404.text(), reg = combobox101.text(), type = combobox102.text();
    if (pattern.isEmpty() || reg.isEmpty() || type.isEmpty() || !IsAdminUser(m_form.settings(), m_form.login.UserName))
        return;
    // Worked out once before the loop, as each file found goes to the same registration.
    const QString table = VehicleImageTable(m_form.settings(), reg);
    for (const QString& path : ImportFiles(m_form.paths(), pattern)) {
        const QString name = QFileInfo(m_form.paths().toLocal(path)).fileName();
        const QByteArray bytes = memberdocs::ReadDocumentFile(m_form.paths(), path);
        // QString::chopped needs a count no larger than the text. The minimum keeps to that: a
        // name of two characters loses two and leaves an empty description.
        StoreVehicleImage(m_form.db(), table, {reg, m_form.login.UserName, name.chopped(std::min<qsizetype>(3, name.size())),
                                               StoredImageType(name), type},
                          bytes);
    }
}

} // namespace fleet
