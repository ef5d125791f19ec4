// The product catalogue against the real server: each category's items of
// the operator's branch, a picture written once from its row and shown from
// the program folder after, two branches sharing a description's picture,
// the upload's operators, stops and refused names, a second upload, and
// stored names or bytes that cannot be kept or shown.

#include "support/mainwindowfixture.h"
#include "tombstones/catalogue.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace {

/** A picture of one colour as the bytes of a PNG file. */
QByteArray pngOf(const QColor& colour)
{
    // Encoding the same colour twice gives the same bytes, which the tests rely on when they
    // compare a stored or written picture with a second call of this function.
    QImage picture(24, 16, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

/** Ann Smith of Korvash on the catalogue; she and Ben Cele upload pictures. */
class Catalogue : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    // The setting spells the name ANN SMITH while she signs in as Ann Smith: operators are
    // compared without regard to case, and a blank after the comma is allowed.
    Catalogue() : MainWindow(QStringLiteral("CatalogueUploadOperators=ANN SMITH, Ben Cele")) {}

    void SetUp() override
    {
        DbTest::SetUp();
        // signIn() works on the database that DbTest::SetUp() prepares, so a failure there has to
        // end this function.
        if (HasFatalFailure())
            return;
        signIn(params(), QStringLiteral("Ann Smith"), QStringLiteral("Korvash"));
        c.CoffinCatalogue1Click();
        ASSERT_TRUE(c.cofcat.visible());
    }

    void stock(const char* code, const char* description, const char* branch, std::initializer_list<testsupport::Cell> more = {})
    {
        std::vector<testsupport::Cell> cells{{"stockcode", code}, {"description", description}, {"branch", branch}};
        cells.insert(cells.end(), more.begin(), more.end());
        insertAll("stock", cells);
    }

    /** The category chosen, then the item. */
    void view(const char* category, const char* item)
    {
        // The order matters: choosing the category fills the second box, and the item has to be in
        // that list to be chosen.
        c.ComboBox171.choose(QString::fromUtf8(category));
        c.ComboBox172.choose(QString::fromUtf8(item));
    }

    QString programFile(const QString& name) const { return local(testsupport::kProgramFolder + QLatin1Char('/') + name); }

    QByteArray bytesOf(const QString& localPath) const
    {
        QFile f(localPath);
        // The text stands for a missing file, so that a comparison tells it from an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no file>");
    }

    void writeBytes(const QString& localPath, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(localPath).path());
        QFile f(localPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    /** A picture to upload under c:\pictures; returns its Windows path. */
    QString pictureToUpload(const QString& name, const QByteArray& bytes)
    {
        // One file under two names: local() gives the place on the test machine for writing, and
        // the Windows path is what the operator would enter.
        writeBytes(local(QStringLiteral("c/pictures/") + name), bytes);
        return QStringLiteral("c:\\pictures\\") + name;
    }

    /** "Upload", the item, the name and the file, "Upload" of the panel. */
    void upload(const char* item, const QString& name, const QString& file)
    {
        c.Button393.click();
        ASSERT_TRUE(c.Panel31.visible());
        c.ComboBox173.choose(QString::fromUtf8(item));
        c.Edit597.setText(name);
        c.Edit598.setText(file);
        c.Button396.click();
    }

    QString errors() const { return desktop.errors().join(QLatin1Char('\n')); }

    tombstones::CatalogueScreen& c = *form.Catalogue;
};

TEST_F(Catalogue, each_category_lists_the_items_of_the_operators_branch_in_the_servers_order)
{
    // Besides Dravell's urn, the lists leave out the coffin with canuse "NO", ST100 and BA001,
    // though these three are Korvash's. Oak Coffin before Pine Coffin shows that the order is not
    // that of the codes, CF002 and CF001.
    stock("UR001", "Brass Urn", "Korvash");
    stock("CF002", "Oak Coffin", "Korvash");
    stock("UR002", "Marble Urn", "Dravell");
    stock("CF003", "Special Order Pine", "Korvash", {{"canuse", "NO"}});
    stock("ST003", "Granite Stone", "Korvash");
    stock("ST100", "Old Stone", "Korvash");
    stock("CF001", "Pine Coffin", "Korvash");
    stock("UR003", "Wooden Urn", "Korvash");
    stock("BA001", "Base", "Korvash");
    const struct
    {
        const char* category;
        QStringList items;
    } cases[] = {{"Urns", {"Brass Urn", "Wooden Urn"}},
                 {"Coffins", {"Oak Coffin", "Pine Coffin"}},
                 {"Tombstones", {"Granite Stone"}}};
    for (const auto& k : cases) {
        c.ComboBox171.choose(QString::fromUtf8(k.category));
        EXPECT_EQ(c.ComboBox172.items(), k.items) << k.category;
    }
    EXPECT_EQ(c.Updated.caption(), "Updated 2013-05-29");
}

TEST_F(Catalogue, a_picture_is_written_once_from_its_row_and_shown_from_the_program_folder_after)
{
    stock("CF001", "Pine Coffin", "Korvash");
    stock("CF002", "Oak Coffin", "Korvash");
    // The column stockcode of stockpic holds the item's description, "Pine Coffin", and not its
    // code CF001; a row written with the code would not be found for the item.
    const qint64 pine = insert("stockpic", {{"stockcode", "Pine Coffin"}, {"filname", "pine.png"}, {"stpic", pngOf(Qt::red)}});
    insert("stockpic", {{"stockcode", "Pine Coffin"}, {"filname", "later.png"}, {"stpic", pngOf(Qt::blue)}});

    view("Coffins", "Oak Coffin");
    EXPECT_FALSE(c.Image7.hasPicture()) << "an item without a picture row";

    view("Coffins", "Pine Coffin");
    EXPECT_EQ(c.Image7.pictureFile(), programFile(QStringLiteral("pine.png")));
    EXPECT_EQ(bytesOf(programFile(QStringLiteral("pine.png"))), pngOf(Qt::red));
    EXPECT_FALSE(QFile::exists(programFile(QStringLiteral("later.png")))) << "only the item's first row is read";

    // The file kept on this workstation is shown though the row changed since.
    update("stockpic", pine, {{"stpic", pngOf(Qt::green)}});
    c.ComboBox172.choose(QStringLiteral("Oak Coffin"));
    EXPECT_FALSE(c.Image7.hasPicture());
    c.ComboBox172.choose(QStringLiteral("Pine Coffin"));
    EXPECT_EQ(c.Image7.pictureFile(), programFile(QStringLiteral("pine.png")));
    EXPECT_EQ(bytesOf(programFile(QStringLiteral("pine.png"))), pngOf(Qt::red));

    // A text typed that is no item of the list shows nothing.
    c.ComboBox172.type(QStringLiteral("Pine"));
    EXPECT_FALSE(c.Image7.hasPicture());
    EXPECT_EQ(errors(), "");
}

TEST_F(Catalogue, two_branches_stocking_one_description_share_its_picture)
{
    stock("CF001", "Pine Coffin", "Korvash");
    stock("CF009", "Pine Coffin", "Dravell");
    // The picture row names no branch, so this single row serves both items.
    insert("stockpic", {{"stockcode", "Pine Coffin"}, {"filname", "pine.png"}, {"stpic", pngOf(Qt::red)}});
    view("Coffins", "Pine Coffin");
    EXPECT_EQ(c.Image7.pictureFile(), programFile(QStringLiteral("pine.png")));

    // The file is deleted so that the second view has to write it again from the row, this time
    // for an operator of Dravell.
    QFile::remove(programFile(QStringLiteral("pine.png")));
    form.login.UserBranch = QStringLiteral("Dravell");
    // Opening the catalogue again empties the item box, so nothing listed for Korvash stays there
    // after the change of branch.
    c.CoffinCatalogue1Click();
    EXPECT_EQ(c.ComboBox172.count(), 0);
    view("Coffins", "Pine Coffin");
    EXPECT_EQ(c.Image7.pictureFile(), programFile(QStringLiteral("pine.png")));
    EXPECT_EQ(bytesOf(programFile(QStringLiteral("pine.png"))), pngOf(Qt::red));
}

TEST_F(Catalogue, a_stored_name_that_could_leave_the_program_folder_is_neither_written_nor_shown)
{
    stock("UR001", "Brass Urn", "Korvash");
    stock("UR002", "Clay Urn", "Korvash");
    stock("UR003", "Empty Urn", "Korvash");
    // One level up from the program folder is c/, where brannock.png would land; the check on
    // c/brannock.png below looks there.
    insert("stockpic", {{"stockcode", "Brass Urn"}, {"filname", "..\\brannock.png"}, {"stpic", pngOf(Qt::red)}});
    // The bytes are a real picture; the ending .exe is enough to refuse it.
    insert("stockpic", {{"stockcode", "Clay Urn"}, {"filname", "clay.exe"}, {"stpic", pngOf(Qt::red)}});
    insert("stockpic", {{"stockcode", "Empty Urn"}, {"filname", "empty.png"}});
    // Comparing the whole list of files, not single names, also catches a file written under
    // another name.
    const QStringList before = QDir(local(testsupport::kProgramFolder)).entryList(QDir::Files);
    for (const char* item : {"Brass Urn", "Clay Urn", "Empty Urn"}) {
        view("Urns", item);
        EXPECT_FALSE(c.Image7.hasPicture()) << item;
    }
    EXPECT_EQ(QDir(local(testsupport::kProgramFolder)).entryList(QDir::Files), before);
    EXPECT_FALSE(QFile::exists(local(QStringLiteral("c/brannock.png"))));
    // Refused names and a row without picture bytes are passed over without a message, unlike the
    // broken bytes of the next test.
    EXPECT_EQ(errors(), "");
}

TEST_F(Catalogue, a_picture_that_cannot_be_shown_ends_with_the_standard_error_message)
{
    stock("UR001", "Brass Urn", "Korvash");
    stock("UR002", "Clay Urn", "Korvash");
    insert("stockpic", {{"stockcode", "Brass Urn"}, {"filname", "brass.png"}, {"stpic", QByteArray("no picture")}});
    insert("stockpic", {{"stockcode", "Clay Urn"}, {"filname", "clay.jpg"}, {"stpic", pngOf(Qt::red)}});
    // A file of the stored name is already in the program folder, so it is opened instead of the
    // good bytes in the row; its failure is the second error counted below.
    writeBytes(programFile(QStringLiteral("clay.jpg")), "a broken file");

    view("Urns", "Brass Urn");
    EXPECT_EQ(desktop.errors().size(), 1);
    EXPECT_FALSE(QFile::exists(programFile(QStringLiteral("brass.png")))) << "bytes that are no picture are not kept";
    c.ComboBox172.choose(QStringLiteral("Clay Urn"));
    EXPECT_EQ(desktop.errors().size(), 2);
    EXPECT_FALSE(c.Image7.hasPicture());
}

TEST_F(Catalogue, upload_lists_every_branchs_items_and_stores_the_picture_as_the_items)
{
    stock("UR001", "Brass Urn", "Korvash");
    stock("ST003", "Granite Stone", "Dravell");
    stock("CF001", "Pine Coffin", "Korvash");
    stock("CF009", "Pine Coffin", "Dravell");
    stock("CF003", "Special Order Pine", "Korvash", {{"canuse", "NO"}});
    c.Button393.click();
    EXPECT_TRUE(c.Panel31.visible());
    // Unlike a category's list, this one ignores branch and canuse and keeps duplicates, so Pine
    // Coffin stands twice. Coffins come before tombstones and urns, and among them Special Order
    // Pine (CF003) follows the Pine Coffin of CF009, so the codes do not set the order.
    EXPECT_EQ(c.ComboBox173.items(),
              (QStringList{"Pine Coffin", "Pine Coffin", "Special Order Pine", "Granite Stone", "Brass Urn"}));

    upload("Pine Coffin", QStringLiteral("pine.png"), pictureToUpload(QStringLiteral("p1.png"), pngOf(Qt::red)));
    EXPECT_TRUE(c.Panel31.visible()) << "the panel stays open";
    EXPECT_TRUE(desktop.messages().empty());
    data::Query rows(db(), QStringLiteral("SELECT stockcode, filname, stpic FROM stockpic"));
    rows.open();
    ASSERT_EQ(rows.recordCount(), 1);
    EXPECT_EQ(rows.field("stockcode").asString(), "Pine Coffin");
    // The stored name is the one typed in the panel, not that of the source file, p1.png.
    EXPECT_EQ(rows.field("filname").asString(), "pine.png");
    EXPECT_EQ(rows.field("stpic").asBytes(), pngOf(Qt::red));

    // Shown on this workstation, then replaced under a new name: the new file is fetched.
    c.Button395.click();
    EXPECT_FALSE(c.Panel31.visible());
    view("Coffins", "Pine Coffin");
    EXPECT_EQ(c.Image7.pictureFile(), programFile(QStringLiteral("pine.png")));
    // The new name is what makes the new picture appear: with pine.png again, the file already in
    // the program folder would be shown.
    upload("Pine Coffin", QStringLiteral("Pine2.PNG"), pictureToUpload(QStringLiteral("p2.png"), pngOf(Qt::blue)));
    rows.open();
    ASSERT_EQ(rows.recordCount(), 1) << "a second upload replaces the item's picture";
    EXPECT_EQ(rows.field("filname").asString(), "Pine2.PNG");
    EXPECT_EQ(rows.field("stpic").asBytes(), pngOf(Qt::blue));
    c.ComboBox172.choose(QStringLiteral("Pine Coffin"));
    EXPECT_EQ(c.Image7.pictureFile(), programFile(QStringLiteral("Pine2.PNG")));
    EXPECT_EQ(bytesOf(programFile(QStringLiteral("Pine2.PNG"))), pngOf(Qt::blue));
    EXPECT_EQ(errors(), "");
}

TEST_F(Catalogue, upload_stops_refused_names_and_files_that_are_no_picture_store_nothing)
{
    stock("CF001", "Pine Coffin", "Korvash");
    const QString picture = pictureToUpload(QStringLiteral("p1.png"), pngOf(Qt::red));
    // Too short: nothing at all.
    upload("Pine Coffin", QStringLiteral("a.pn"), picture);
    upload("Pine Coffin", QStringLiteral("pine.png"), QStringLiteral("c:\\a"));
    EXPECT_TRUE(desktop.messages().empty());
    // Names that would leave the program folder or name no picture: refused with a message.
    for (const char* refused : {"..\\brannock.png", "x.exe", "../pine.png", "pine.png.exe", "pictures\\pine.jpg"}) {
        // Cleared on each pass, so that the count of one and messages()[0] belong to this name.
        desktop.clearMessages();
        upload("Pine Coffin", QString::fromUtf8(refused), picture);
        ASSERT_EQ(desktop.messagesOf(ui::MessageKind::Warning).size(), 1u) << refused;
        EXPECT_TRUE(desktop.messages()[0].text.contains(QString::fromUtf8(refused))) << refused;
    }
    // A file that cannot be read or is no picture: the standard error message.
    desktop.clearMessages();
    upload("Pine Coffin", QStringLiteral("pine.png"), QStringLiteral("c:\\pictures\\missing.png"));
    upload("Pine Coffin", QStringLiteral("pine.png"), pictureToUpload(QStringLiteral("text.png"), "not a picture"));
    EXPECT_EQ(desktop.errors().size(), 2) << errors().toStdString();
    EXPECT_EQ(rowCount(QStringLiteral("stockpic")), 0);

    // The ending counts in either case, and a blank inside the name is allowed.
    for (const char* ok : {"pine.png", "PINE.JPG", "a b.jpeg", "x.gif", "y.bmp"})
        EXPECT_TRUE(tombstones::IsCataloguePictureName(QString::fromUtf8(ok))) << ok;
    // ".png" has an ending with no name before it; "a/b.png" and "a\b.png" are refused for either
    // kind of separator, and the last one for its tab character.
    for (const char* bad : {"", ".png", "..", "pine", "pine.tif", "a/b.png", "a\\b.png", "a\tb.png"})
        EXPECT_FALSE(tombstones::IsCataloguePictureName(QString::fromUtf8(bad))) << bad;
}

TEST_F(Catalogue, an_operator_not_in_the_list_gets_no_upload_panel)
{
    // The name is read at the click, not kept from the sign-in, so changing UserName is enough to
    // act as another operator.
    form.login.UserName = QStringLiteral("Carol Dlamini");
    c.Button393.click();
    EXPECT_FALSE(c.Panel31.visible());
    EXPECT_TRUE(desktop.messages().empty());
    form.login.UserName = QStringLiteral("ben cele");
    c.Button393.click();
    EXPECT_TRUE(c.Panel31.visible());
    // The dialog answers with a path of the test machine, and the box must show it as a Windows
    // path, the form that upload() types. oak.png itself is not created, as nothing is uploaded
    // here.
    desktop.chooseFile(local(QStringLiteral("c/pictures/oak.png")));
    c.Button394.click();
    EXPECT_EQ(c.Edit598.text(), "c:\\pictures\\oak.png");
    c.Button395.click();
    EXPECT_FALSE(c.Panel31.visible());

    // The Help menu's opening empties the boxes and hides the panel; closing keeps what is shown.
    c.ComboBox171.choose(QStringLiteral("Urns"));
    // The category is still in the box after closing; it is the later opening that empties it, so
    // the two steps are checked apart.
    c.Button392.click();
    EXPECT_FALSE(c.cofcat.visible());
    EXPECT_EQ(c.ComboBox171.text(), "Urns");
    c.CoffinCatalogue1Click();
    EXPECT_TRUE(c.cofcat.visible());
    EXPECT_FALSE(c.Panel31.visible());
    EXPECT_EQ(c.ComboBox171.text(), "");
    EXPECT_EQ(c.ComboBox172.text(), "");
}

} // namespace
