/*
 * Shows the pictures of stock items by category and takes in new ones. Choosing a category fills
 * the item list from `stock` for the operator's branch; choosing an item finds its first
 * `stockpic` row, copies the bytes to the program folder if no file of that name is there, and
 * shows that file. An upload goes the other way: a file is read, decoded as a check and stored in
 * that same first row. The two directions meet on the item's description, which is the text of the
 * list entry and the value of `stockpic.stockcode`.
 */
#include "tombstones/catalogue.h"

#include "data/data.h"
#include "memberdocs/cardprint.h"
#include "memberdocs/documentstore.h"
#include "platform/editionsettings.h"
#include "platform/fileerror.h"
#include "platform/paths.h"
#include "platform/plainname.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/layout.h"

#include <QImage>
#include <QSaveFile>

namespace tombstones {

namespace {

namespace layout = ui::layout;

// The screen's size, the picture's and the upload panel's; placeControls centres the last two from
// these, giving a left edge of (787 - 620) / 2 = 83 for the picture and (787 - 470) / 2 = 158 for
// the panel.
constexpr int CatalogueWidth = 787, CatalogueHeight = 495;
constexpr int PictureWidth = 620, PictureHeight = 362;
constexpr int UploadPanelWidth = 470, UploadPanelHeight = 190;

// The caption is set before the bounds because the width is measured from it. The label starts 3
// lower and is 3 shorter than a row, so its bottom still meets that of the box beside it.
void catalogueLabel(ui::Label& l, const char* text, int left, int top)
{
    l.setCaption(QString::fromUtf8(text));
    l.setBounds(left, top + 3, layout::textWidth(l.caption()), layout::RowHeight - 3);
}

void catalogueButton(ui::Button& b, const char* text, int left, int top, int width = 90)
{
    b.setCaption(QString::fromUtf8(text));
    b.setBounds(left, top, width, layout::ButtonHeight);
}

/** The descriptions of the stock rows of one select, in the server's order. */
QStringList catalogueItems(data::Query& rows)
{
    // The caller must have opened the query. No rows give an empty list, and repeated descriptions
    // are all kept.
    QStringList items;
    for (data::Query& r : rows.rows())
        items << r.field("description").asString();
    return items;
}

/** Throws the file error of a picture that cannot be shown; nothing is kept of it. */
void requirePicture(const QByteArray& bytes, const QString& windowsFile)
{
    // The bytes themselves are decoded, whatever the name says: a text file renamed to end in .png
    // gives a null image and throws, and so do empty bytes.
    if (QImage::fromData(bytes).isNull())
        throw platform::FileError(windowsFile, QStringLiteral("Cannot read file"),
                                  QStringLiteral("The file is no picture that can be shown."));
}

} // namespace

bool IsCataloguePictureName(const QString& name)
{
    if (!platform::IsPlainName(name))
        return false;
    // Something must stand before the ending: "a.JPG" passes, as 5 is more than 4, while ".jpg"
    // alone does not.
    for (const char* ext : {".bmp", ".jpg", ".jpeg", ".png", ".gif"}) {
        const QLatin1String e(ext);
        if (name.size() > e.size() && name.endsWith(e, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

std::optional<CatalogueCategory> CatalogueCategoryOf(const QString& text)
{
    // The comparison is exact, case included, so these texts must stay the same as the entries
    // placeControls puts into `ComboBox171`.
    if (text == QLatin1String("Coffins"))
        return CatalogueCategory{QStringLiteral("Cf"), true};
    if (text == QLatin1String("Urns"))
        return CatalogueCategory{QStringLiteral("Ur"), false};
    if (text == QLatin1String("Tombstones"))
        return CatalogueCategory{QStringLiteral("St0"), false};
    return std::nullopt;
}

// Children are built on `cofcat` or `Panel31`, and members are constructed in the order the class
// declares them. Both containers therefore have to stay declared ahead of the controls they hold.
CatalogueScreen::CatalogueScreen(shell::TForm1& form)
    : cofcat(form, QStringLiteral("cofcat"))
    , Title(cofcat, QString())
    , ComboBox171Caption(cofcat, QString())
    , ComboBox171(cofcat, QStringLiteral("ComboBox171"))
    , ComboBox172Caption(cofcat, QString())
    , ComboBox172(cofcat, QStringLiteral("ComboBox172"))
    , Image7(cofcat, QStringLiteral("Image7"))
    , Updated(cofcat, QString())
    , Button393(cofcat, QStringLiteral("Button393"))
    , Button392(cofcat, QStringLiteral("Button392"))
    , Panel31(cofcat, QStringLiteral("Panel31"))
    , UploadTitle(Panel31, QString())
    , ComboBox173Caption(Panel31, QString())
    , ComboBox173(Panel31, QStringLiteral("ComboBox173"))
    , Edit597Caption(Panel31, QString())
    , Edit597(Panel31, QStringLiteral("Edit597"))
    , Edit598Caption(Panel31, QString())
    , Edit598(Panel31, QStringLiteral("Edit598"))
    , Button394(Panel31, QStringLiteral("Button394"))
    , Button396(Panel31, QStringLiteral("Button396"))
    , Button395(Panel31, QStringLiteral("Button395"))
    , m_form(form)
{
    // The handlers are attached only after the lists and captions are set, so nothing done while
    // placing controls can start a query.
    placeControls();
    ComboBox171.onSelect = [this] { ComboBox171Select(); };
    ComboBox172.onChange = [this] { ComboBox172Change(); };
    Button393.onClick = [this] { Button393Click(); };
    Button394.onClick = [this] { Button394Click(); };
    Button396.onClick = [this] { Button396Click(); };
    Button395.onClick = [this] { Button395Click(); };
    Button392.onClick = [this] { Button392Click(); };
}

void CatalogueScreen::placeControls()
{
    // The two lists across the top, the picture under them, "Upload",
    // the date of the catalogue and "Close" along the bottom.
    cofcat.setBounds(4, 8, CatalogueWidth, CatalogueHeight);
    cofcat.hide();
    Title.setCaption(QStringLiteral("Catalogue"));
    Title.setBold(true);
    Title.setBounds(layout::Margin + 4, layout::Margin, 200, layout::RowHeight);
    // The top row is laid out from left to right, each position taken from the control before it,
    // so the order of these calls matters.
    const int listTop = layout::Margin + layout::RowHeight + 8;
    catalogueLabel(ComboBox171Caption, "Select catagory to view catalogue", layout::Margin, listTop);
    ComboBox171.setStyle(ui::ComboBox::Style::DropDownList);
    ComboBox171.setItems({QStringLiteral("Coffins"), QStringLiteral("Tombstones"), QStringLiteral("Urns")});
    ComboBox171.setBounds(ComboBox171Caption.left() + ComboBox171Caption.width() + 4, listTop, 130,
                          layout::RowHeight);
    const int itemCaptionLeft = ComboBox171.left() + ComboBox171.width() + 16;
    catalogueLabel(ComboBox172Caption, "Select item to view", itemCaptionLeft, listTop);
    // The item box takes whatever width is left up to the right margin, since descriptions can be
    // long.
    const int itemLeft = ComboBox172Caption.left() + ComboBox172Caption.width() + 4;
    ComboBox172.setBounds(itemLeft, listTop, CatalogueWidth - layout::Margin - itemLeft, layout::RowHeight);

    Image7.setBounds((CatalogueWidth - PictureWidth) / 2, listTop + layout::RowHeight + 10, PictureWidth,
                     PictureHeight);
    Image7.setStretch(true);

    const int buttonTop = CatalogueHeight - layout::ButtonHeight - 10;
    catalogueButton(Button393, "Upload", layout::Margin, buttonTop);
    catalogueButton(Button392, "Close", CatalogueWidth - 98, buttonTop);
    Updated.setCaption(QStringLiteral("Updated 2013-05-29"));
    const int updatedWidth = layout::textWidth(Updated.caption());
    Updated.setBounds((CatalogueWidth - updatedWidth) / 2, buttonTop + 4, updatedWidth, layout::RowHeight - 3);

    // "Upload Images" opens over the picture.
    Panel31.setBounds((CatalogueWidth - UploadPanelWidth) / 2, Image7.top() + 40, UploadPanelWidth, UploadPanelHeight);
    Panel31.hide();
    UploadTitle.setCaption(QStringLiteral("Upload Images"));
    UploadTitle.setBold(true);
    UploadTitle.setBounds(layout::Margin + 4, layout::Margin, 200, layout::RowHeight);
    ComboBox173Caption.setCaption(QStringLiteral("Stock Code :"));
    Edit597Caption.setCaption(QStringLiteral("File Name :"));
    Edit598Caption.setCaption(QStringLiteral("Upload File :"));
    // BoxWidth comes to 470 - 12 - 96 - 4 - 12 = 346: the panel less its margins, the caption and
    // the gap after it.
    constexpr int CaptionWidth = 96, BoxWidth = UploadPanelWidth - 12 - CaptionWidth - 4 - 12;
    layout::fields({{&ComboBox173Caption, &ComboBox173}, {&Edit597Caption, &Edit597}, {&Edit598Caption, &Edit598}},
                   12, layout::Margin + layout::RowHeight + 8, CaptionWidth, BoxWidth);
    ComboBox173.setStyle(ui::ComboBox::Style::DropDownList);
    // This must follow the call that lays out the fields, which gives all three boxes the same
    // width. Narrowed to 316, the box leaves room for a gap of 5 and the "?" button of 25, which
    // then ends level with the other boxes at 346.
    Edit598.setWidth(BoxWidth - 30);
    catalogueButton(Button394, "?", Edit598.left() + Edit598.width() + 5, Edit598.top(), 25);
    Button394.setHeight(layout::RowHeight);
    const int uploadButtons = UploadPanelHeight - layout::ButtonHeight - 10;
    catalogueButton(Button396, "Upload", 12, uploadButtons);
    catalogueButton(Button395, "Close", UploadPanelWidth - 102, uploadButtons);
}

void CatalogueScreen::CoffinCatalogue1Click()
{
    // Each handler of this screen zeroes this login field before anything else, even when it then
    // returns early.
    m_form.login.Nowlogged = 0;
    cofcat.show();
    cofcat.bringToFront();
    Panel31.hide();
    ComboBox171.setText(QString());
    ComboBox172.setText(QString());
    ComboBox172.clearItems();
    m_form.desktop().processMessages();
}

void CatalogueScreen::ComboBox171Select()
{
    m_form.login.Nowlogged = 0;
    // Emptied before the category is looked up, so a text that is no category leaves no items of
    // the previous one behind.
    ComboBox172.clearItems();
    const std::optional<CatalogueCategory> category = CatalogueCategoryOf(ComboBox171.text());
    if (!category)
        return;
    // "Coffins" selects codes like 'Cf%' whose `canuse` is null; "Tombstones" selects 'St0%' and
    // "Urns" 'Ur%' without that condition. The `%` is added at the binding, so a category holds
    // the bare prefix.
    data::Query items(m_form.db(), category->freeToSellOnly
                                       ? QStringLiteral("SELECT description FROM stock WHERE branch = :branch AND "
                                                        "stockcode LIKE :prefix AND canuse IS NULL ORDER BY tranid")
                                       : QStringLiteral("SELECT description FROM stock WHERE branch = :branch AND "
                                                        "stockcode LIKE :prefix ORDER BY tranid"));
    items.bind("branch", m_form.login.UserBranch).bind("prefix", category->codePrefix + QLatin1Char('%')).open();
    ComboBox172.setItems(catalogueItems(items));
}

void CatalogueScreen::ComboBox172Change()
{
    m_form.login.Nowlogged = 0;
    // Cleared ahead of every early return below, so an item without a usable picture shows none
    // rather than the one before it.
    Image7.clearPicture();
    if (ComboBox172.itemIndex() < 0)
        return;
    // Only the key and the name are read here. The picture bytes are fetched by a second query,
    // and only when this workstation has no file of that name.
    data::Query first(m_form.db(), QStringLiteral("SELECT tranid, stockcode, filname FROM stockpic "
                                                  "WHERE stockcode = :item ORDER BY tranid LIMIT 1"));
    first.bind("item", ComboBox172.text()).open();
    if (first.eof())
        return;
    // The stored name becomes a path on this workstation: one that could lead
    // out of the program folder, or name anything but a picture, is left alone.
    const QString name = first.field("filname").asString();
    if (!IsCataloguePictureName(name))
        return;
    // The file kept from an earlier viewing is shown as it is.
    const platform::Paths& paths = m_form.paths();
    // From here on the file goes by its Windows name; toLocal turns it into the path actually
    // opened, while errors keep the Windows name.
    const QString file = paths.inProgramFolder(name);
    if (!paths.exists(file)) {
        data::Query picture(m_form.db(), QStringLiteral("SELECT stpic FROM stockpic WHERE tranid = :id"));
        picture.bind("id", first.field("tranid").asInt64()).open();
        // A row deleted since the first query is treated like one without a picture.
        const QByteArray bytes = picture.eof() ? QByteArray() : picture.field("stpic").asBytes();
        // A row whose upload failed has no picture yet: nothing to keep or show.
        if (bytes.isEmpty())
            return;
        // Checked before the file is created: a file once kept is found by the exists test above
        // and never fetched again.
        requirePicture(bytes, file);
        // Written beside and renamed, so that no workstation ever finds half a picture under the name.
        QSaveFile out(paths.toLocal(file));
        // QSaveFile writes to a temporary file and takes the final name only in commit. If the
        // open, a short write or the commit fails, the throw destroys the object, which discards
        // the temporary file.
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
            throw platform::FileError(file, QStringLiteral("Cannot write file"), out.errorString());
    }
    showPicture(file);
}

void CatalogueScreen::showPicture(const QString& windowsFile)
{
    // Called for its check alone, the result being unused; it has to come before the load.
    memberdocs::PictureFile(m_form.paths(), windowsFile);
    Image7.loadPicture(m_form.paths().toLocal(windowsFile));
}

void CatalogueScreen::Button393Click()
{
    m_form.login.Nowlogged = 0;
    // For an operator outside the list the press ends here without a message. Upper and lower case
    // in the user name make no difference.
    if (!m_form.settings().listContains(platform::EditionKey::CatalogueUploadOperators, m_form.login.UserName,
                                        Qt::CaseInsensitive))
        return;
    Panel31.show();
    Panel31.bringToFront();
    ComboBox173.clearItems();
    QStringList items;
    data::Query stock(m_form.db(), QStringLiteral("SELECT description FROM stock WHERE stockcode LIKE :prefix "
                                                  "ORDER BY tranid"));
    // One query is bound and opened again for each prefix, so the list runs coffins, tombstones,
    // urns, each in `tranid` order. No branch is asked for, so a description stocked by two
    // branches appears twice.
    for (const char* prefix : {"Cf%", "St0%", "Ur%"}) {
        stock.bind("prefix", QString::fromLatin1(prefix)).open();
        items << catalogueItems(stock);
    }
    ComboBox173.setItems(items);
}

void CatalogueScreen::Button394Click()
{
    m_form.login.Nowlogged = 0;
    // The filter also offers all files; a chosen file that is no picture is turned away later,
    // when Button396Click decodes it.
    memberdocs::ChooseUploadFile(m_form.desktop(), m_form.paths(), Edit598,
                                 QStringLiteral("Pictures (*.bmp *.jpg *.jpeg *.png *.gif);;All files (*)"));
}

void CatalogueScreen::Button396Click()
{
    m_form.login.Nowlogged = 0;
    const QString name = Edit597.text(), upload = Edit598.text();
    // An upload needs a chosen item and more than four characters in both boxes; otherwise the
    // press does nothing and says nothing.
    if (ComboBox173.itemIndex() < 0 || name.size() <= 4 || upload.size() <= 4)
        return;
    // The name becomes a file of the program folder on every workstation that views the item.
    if (!IsCataloguePictureName(name)) {
        m_form.desktop().warning(QStringLiteral("The picture cannot be kept as \"%1\": give a file name without a "
                                                "folder, ending in .bmp, .jpg, .jpeg, .png or .gif.")
                                     .arg(name));
        return;
    }
    // The file first: one that cannot be read, or is no picture, stores nothing.
    const QByteArray bytes = memberdocs::ReadDocumentFile(m_form.paths(), upload);
    requirePicture(bytes, upload);
    const QString item = ComboBox173.text();
    // Whether the item already has a row decides between inserting and replacing. The order and
    // limit match those of ComboBox172Change, so the row replaced is the row viewed.
    data::Query first(m_form.db(), QStringLiteral("SELECT tranid FROM stockpic WHERE stockcode = :item "
                                                  "ORDER BY tranid LIMIT 1"));
    first.bind("item", item).open();
    if (first.eof()) {
        // The row and its picture stand or fall together; a file too large is refused before either.
        m_form.db().checkFits(bytes.size());
        // An exception from either statement leaves this block before the commit is reached.
        data::Transaction both(m_form.db());
        data::Query insert(m_form.db(), QStringLiteral("INSERT INTO stockpic (stockcode, filname) VALUES (:item, :name)"));
        insert.bind("item", item).bind("name", name).execSql();
        data::Query store(m_form.db(), QStringLiteral("UPDATE stockpic SET stpic = :bytes WHERE tranid = :id"));
        // The key of the new row comes from the insert query itself, so the bytes go to that row
        // even if another workstation adds one for the same item.
        store.bind("bytes", bytes).bind("id", insert.lastInsertId()).execSql();
        both.commit();
        return;
    }
    // Viewing reads the item's first row only: a new picture replaces its name and bytes together.
    data::Query replace(m_form.db(), QStringLiteral("UPDATE stockpic SET filname = :name, stpic = :bytes "
                                                    "WHERE tranid = :id"));
    replace.bind("name", name).bind("bytes", bytes).bind("id", first.field("tranid").asInt64()).execSql();
}

void CatalogueScreen::Button395Click()
{
    m_form.login.Nowlogged = 0;
    Panel31.hide();
}

void CatalogueScreen::Button392Click()
{
    m_form.login.Nowlogged = 0;
    cofcat.hide();
}

} // namespace tombstones
