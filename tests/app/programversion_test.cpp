/*
 * Checks that a version is read out of free text, compared number by number and shown in a
 * digits-only form, and that an update's signature holds for just the content it was made for. A
 * caption and a row text both go through fromText, so they can be compared although they are
 * worded differently. captionNumber and rowNumber shorten the version by different rules, so their
 * results are not interchangeable. The signature test generates its own keys and needs no stored
 * ones.
 */
#include "app/programversion.h"
#include "app/updatesignature.h"

#include <gtest/gtest.h>

namespace {

using app::ProgramVersion;

TEST(ProgramVersionTest, CaptionAgainstRow)
{
    // The suffix has digits of its own, starting with the 0 of 0A, and eight spaces set it apart
    // from the version.
    const QString mac = QString(8, QLatin1Char(' ')) + QStringLiteral("0A-1B-2C-3D-4E-5F");
    const struct
    {
        QString caption;
        const char* row;
        bool newer;
    } cases[] = {
        {QStringLiteral("VLM - INTRANET   Ver : 1.8.1.5") + mac, "Ver 1.8.1.6", true},
        {QStringLiteral("VLM - INTRANET   Ver : 1.8.1.5"), "Ver 1.8.1.5", false},
        {QStringLiteral("VLM - INTRANET   Ver : 1.8.1.5"), "Ver 1.8.1.4", false},
        // More than four digits: compared as numbers, part by part.
        {QStringLiteral("VLM - INTRANET   Ver : 1.8.1.10") + mac, "Ver 1.8.1.10", false},
        {QStringLiteral("VLM - INTRANET   Ver : 1.8.1.9"), "Ver 1.8.1.10", true},
        {QStringLiteral("VLM - INTRANET   Ver : 1.8.1.10"), "Ver 1.8.1.9", false},
        {QStringLiteral("KTW - INTRANET Ver : 1.8.1.5"), "Ver 1.8.2", true},
        {QStringLiteral("KTW - INTRANET Ver : 1.8.1.5"), "Ver 1.8.1.5.0", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption.toStdString() + " / " + c.row);
        EXPECT_EQ(ProgramVersion::fromText(c.caption) < ProgramVersion::fromText(QString::fromLatin1(c.row)), c.newer);
    }
}

TEST(ProgramVersionTest, TextWithoutDigitsHasNoVersion)
{
    EXPECT_TRUE(ProgramVersion::fromText(QStringLiteral("Ver next")).isEmpty());
    EXPECT_EQ(ProgramVersion::fromText(QStringLiteral("VLM - INTRANET   Ver : 1.8.1.10")).toString(),
              QStringLiteral("1.8.1.10"));
    EXPECT_EQ(ProgramVersion().toString(), QStringLiteral("0"));
}

TEST(ProgramVersionTest, UpdateTextsShowTheNumbersInTheirDigitForm)
{
    const QString mac = QString(8, QLatin1Char(' ')) + QStringLiteral("0A-1B-2C-3D-4E-5F");
    const struct
    {
        QString caption;
        const char* number;
    } captions[] = {
        {QStringLiteral("VLM - INTRANET   Ver : 1.8.1.5") + mac, "1815"}, // the workstation id counts for nothing
        {QStringLiteral("KTW - INTRANET Ver : 1.8.1.5") + mac, "1815"},
        {QStringLiteral("VLM - INTRANET   Ver : 1.8.1.10"), "1811"},
        // Only the first 44 characters are read.
        {QString(44, QLatin1Char('x')) + QStringLiteral("1.8.1.5"), "0"},
        {QString(41, QLatin1Char('x')) + QStringLiteral("1.8.1.5"), "18"},
    };
    for (const auto& c : captions)
        EXPECT_EQ(ProgramVersion::captionNumber(c.caption), QString::fromLatin1(c.number)) << c.caption.toStdString();
    const std::pair<const char*, const char*> rows[] = {
        {"Ver 1.8.1.6", "1816"}, {"Ver 1.8.1.10", "18110"}, {"Ver next", "0"}, {"Ver 0.0.1", "1"}};
    for (const auto& [row, number] : rows)
        EXPECT_EQ(ProgramVersion::rowNumber(QString::fromLatin1(row)), QString::fromLatin1(number)) << row;
}

TEST(UpdateSignatureTest, OnlyTheSignedRowVerifies)
{
    namespace sig = app::updatesignature;
    const sig::KeyPair keys = sig::generate();
    const sig::KeyPair other = sig::generate();
    const sig::Content good{"System Update", "Ver 1.8.1.6", "1.8.1.6", "new1.exe", "MZ program bytes"};
    const QString s = sig::sign(keys.secretKey, good);
    EXPECT_TRUE(sig::verify(keys.publicKey, good, s));
    // The file name is compared without regard to case, as the program folder does.
    EXPECT_TRUE(sig::verify(keys.publicKey, {good.kind, good.description, good.version, "NEW1.EXE", good.bytes}, s));
    const struct
    {
        const char* change;
        sig::Content content;
    } changed[] = {
        {"bytes", {good.kind, good.description, good.version, good.fileName, good.bytes + "x"}},
        {"description", {good.kind, "Ver 1.8.1.7", good.version, good.fileName, good.bytes}},
        {"version", {good.kind, good.description, "1.8.1.7", good.fileName, good.bytes}},
        {"file name", {good.kind, good.description, good.version, "update.exe", good.bytes}},
        {"kind", {"System File", good.description, good.version, good.fileName, good.bytes}},
        // A field's end moved into the next: the fields stay apart.
        {"field bounds", {good.kind, good.description, "1.8.1.6new1", ".exe", good.bytes}},
    };
    for (const auto& c : changed)
        EXPECT_FALSE(sig::verify(keys.publicKey, c.content, s)) << c.change << " changed";
    EXPECT_FALSE(sig::verify(other.publicKey, good, s)) << "another key";
    EXPECT_FALSE(sig::verify(QString(), good, s)) << "no key";
    EXPECT_FALSE(sig::verify(keys.publicKey, good, QString())) << "no signature";
    EXPECT_FALSE(sig::verify(keys.publicKey, good, "!!" + s)) << "not base64";
    EXPECT_TRUE(sig::isPublicKey(keys.publicKey));
    // The secret half of a pair must not pass as a public key.
    EXPECT_FALSE(sig::isPublicKey(QString::fromLatin1(keys.secretKey)));
}

} // namespace
