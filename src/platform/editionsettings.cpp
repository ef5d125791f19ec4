/*
 * Turns the key=value text of the edition's settings into a hash and hands the values back through
 * accessors that keep secrets apart from the rest. One table ties each enumerator to its name in
 * the file and its secret flag: parse() searches it by name, info() by enumerator. load() fetches
 * the file's text and passes it to parse(), so a later change to the file is seen only by loading
 * again. value() and secret() check the flag before raw() reads the hash, and list() and
 * listContains() build on value(), so they refuse secrets too.
 */
#include "platform/editionsettings.h"

#include "platform/fileerror.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QFileInfo>

#include <array>

namespace platform {

namespace {

// One row of the table that parse() and info() both search, so a setting's name and its secrecy
// are decided in one place.
struct KeyInfo {
    EditionKey key;
    // Compared exactly, case included, with the text before "=". After a change here, lines that
    // use the old name are ignored like any unknown key.
    const char* name;
    // Chooses the one accessor that answers for the key: with true value() throws, with false
    // secret() throws.
    bool secret;
};

// Adding a setting: one enumerator in the header and one row here.
constexpr std::array kKeys{
    KeyInfo{EditionKey::LanDbHost, "LanDbHost", false},
    KeyInfo{EditionKey::PublicDbHost, "PublicDbHost", false},
    KeyInfo{EditionKey::TarvikDbHost, "TarvikDbHost", false},
    KeyInfo{EditionKey::ClientDbHost, "ClientDbHost", false},
    KeyInfo{EditionKey::HarwickDbHost, "HarwickDbHost", false},
    KeyInfo{EditionKey::DbUser, "DbUser", false},
    KeyInfo{EditionKey::DbPassword, "DbPassword", true},
    KeyInfo{EditionKey::TarvikDbUser, "TarvikDbUser", false},
    KeyInfo{EditionKey::TarvikDbPassword, "TarvikDbPassword", true},
    KeyInfo{EditionKey::FtpUser, "FtpUser", false},
    KeyInfo{EditionKey::FtpPassword, "FtpPassword", true},
    KeyInfo{EditionKey::NoUpdatePcPrefix, "NoUpdatePcPrefix", false},
    KeyInfo{EditionKey::SupportOperators, "SupportOperators", false},
    KeyInfo{EditionKey::AdminOperators, "AdminOperators", false},
    KeyInfo{EditionKey::AlarmCodeOperators, "AlarmCodeOperators", false},
    KeyInfo{EditionKey::LogbookOperators, "LogbookOperators", false},
    KeyInfo{EditionKey::ImageDeleteOperators, "ImageDeleteOperators", false},
    KeyInfo{EditionKey::ForcedLogoffExempt, "ForcedLogoffExempt", false},
    KeyInfo{EditionKey::GeneratorAuthOperators, "GeneratorAuthOperators", false},
    KeyInfo{EditionKey::GenRunClosers, "GenRunClosers", false},
    KeyInfo{EditionKey::RecordOfAdviceOperators, "RecordOfAdviceOperators", false},
    KeyInfo{EditionKey::DbSocket, "DbSocket", false},
    KeyInfo{EditionKey::DbTimeout, "DbTimeout", false},
    KeyInfo{EditionKey::DbSslCa, "DbSslCa", false},
    KeyInfo{EditionKey::DbSslCert, "DbSslCert", false},
    KeyInfo{EditionKey::DbSslKey, "DbSslKey", false},
    KeyInfo{EditionKey::DbPlainNetwork, "DbPlainNetwork", false},
    KeyInfo{EditionKey::UpdatePublicKey, "UpdatePublicKey", false},
    KeyInfo{EditionKey::BranchCodesKey, "BranchCodesKey", true},
    KeyInfo{EditionKey::TownPostalCodes, "TownPostalCodes", false},
    KeyInfo{EditionKey::OnScreenSignaturePad, "OnScreenSignaturePad", false},
    KeyInfo{EditionKey::ReceiptSupervisor, "ReceiptSupervisor", false},
    KeyInfo{EditionKey::FinAuthOperators, "FinAuthOperators", false},
    KeyInfo{EditionKey::CalcTraceOperators, "CalcTraceOperators", false},
    KeyInfo{EditionKey::ManagementOperators, "ManagementOperators", false},
    KeyInfo{EditionKey::CoffinPriceExemptOperators, "CoffinPriceExemptOperators", false},
    KeyInfo{EditionKey::ClaimFinanceOperators, "ClaimFinanceOperators", false},
    KeyInfo{EditionKey::ScansShare, "ScansShare", false},
    KeyInfo{EditionKey::VoiceDeleteOperators, "VoiceDeleteOperators", false},
    KeyInfo{EditionKey::RepCardOperators, "RepCardOperators", false},
    KeyInfo{EditionKey::CatalogueUploadOperators, "CatalogueUploadOperators", false},
    KeyInfo{EditionKey::PayrollDeductionCode, "PayrollDeductionCode", false},
    KeyInfo{EditionKey::PayrollInstitutionCode, "PayrollInstitutionCode", false},
    KeyInfo{EditionKey::LetterheadHeadOffice, "LetterheadHeadOffice", false},
    KeyInfo{EditionKey::LetterheadKorvash, "LetterheadKorvash", false},
    KeyInfo{EditionKey::LetterheadBrimhollow, "LetterheadBrimhollow", false},
    KeyInfo{EditionKey::LetterheadDravell, "LetterheadDravell", false},
    KeyInfo{EditionKey::LetterheadSaltrey, "LetterheadSaltrey", false},
    KeyInfo{EditionKey::LetterheadFenrock, "LetterheadFenrock", false},
    KeyInfo{EditionKey::LetterheadPostal, "LetterheadPostal", false},
    KeyInfo{EditionKey::LetterSlogan, "LetterSlogan", false},
    KeyInfo{EditionKey::LetterheadStreet, "LetterheadStreet", false},
    KeyInfo{EditionKey::LetterheadTown, "LetterheadTown", false},
    KeyInfo{EditionKey::LetterheadPostalBox, "LetterheadPostalBox", false},
    KeyInfo{EditionKey::LetterheadPostalTown, "LetterheadPostalTown", false},
    KeyInfo{EditionKey::LetterheadPostalCode, "LetterheadPostalCode", false},
    KeyInfo{EditionKey::LetterheadTel, "LetterheadTel", false},
    KeyInfo{EditionKey::LetterheadFax, "LetterheadFax", false},
    KeyInfo{EditionKey::ComplianceBox, "ComplianceBox", false},
    KeyInfo{EditionKey::CompliancePostalTown, "CompliancePostalTown", false},
    KeyInfo{EditionKey::CompliancePostalCode, "CompliancePostalCode", false},
    KeyInfo{EditionKey::ComplianceTel, "ComplianceTel", false},
    KeyInfo{EditionKey::ComplianceFax, "ComplianceFax", false},
    KeyInfo{EditionKey::OfficeTowns, "OfficeTowns", false},
    KeyInfo{EditionKey::HeadOfficeTelephone, "HeadOfficeTelephone", false},
    KeyInfo{EditionKey::PurchaseOrderLetterhead, "PurchaseOrderLetterhead", false},
    KeyInfo{EditionKey::BranchPostalKorvash, "BranchPostalKorvash", false},
    KeyInfo{EditionKey::BranchPostalSaltrey, "BranchPostalSaltrey", false},
    KeyInfo{EditionKey::BranchPostalDravell, "BranchPostalDravell", false},
    KeyInfo{EditionKey::BranchPostalFenrock, "BranchPostalFenrock", false},
    KeyInfo{EditionKey::BranchPostalBrimhollow, "BranchPostalBrimhollow", false},
    KeyInfo{EditionKey::TombstoneSupplier, "TombstoneSupplier", false},
    KeyInfo{EditionKey::DeathClaimHeadOffice, "DeathClaimHeadOffice", false},
    KeyInfo{EditionKey::CommentsHeadOffice, "CommentsHeadOffice", false},
    KeyInfo{EditionKey::InsurerClaimsAddress, "InsurerClaimsAddress", false},
    KeyInfo{EditionKey::InsurerClaimsPostal, "InsurerClaimsPostal", false},
    KeyInfo{EditionKey::InsurerClaimsTel, "InsurerClaimsTel", false},
    KeyInfo{EditionKey::InsurerClaimsEmail, "InsurerClaimsEmail", false},
    KeyInfo{EditionKey::InsurerLicence, "InsurerLicence", false},
    KeyInfo{EditionKey::AdminUser, "AdminUser", false},
    KeyInfo{EditionKey::VehImageTables, "VehImageTables", false},
    KeyInfo{EditionKey::BankUserCode, "BankUserCode", false},
    KeyInfo{EditionKey::InvoiceOperators, "InvoiceOperators", false},
    KeyInfo{EditionKey::PremiumIncreaseExclusions, "PremiumIncreaseExclusions", false},
    KeyInfo{EditionKey::RepairDeciders, "RepairDeciders", false},
    KeyInfo{EditionKey::KmCheckOperators, "KmCheckOperators", false},
    KeyInfo{EditionKey::TaskSupervisors, "TaskSupervisors", false},
    KeyInfo{EditionKey::TaskMapLinkPrefix, "TaskMapLinkPrefix", false},
    KeyInfo{EditionKey::PensInstCode, "PensInstCode", false},
    KeyInfo{EditionKey::PensAllInstCode, "PensAllInstCode", false},
    KeyInfo{EditionKey::UnderwriterClientId, "UnderwriterClientId", false},
    KeyInfo{EditionKey::PdfPrinterName, "PdfPrinterName", false},
    KeyInfo{EditionKey::TerminalServerName, "TerminalServerName", false},
    KeyInfo{EditionKey::AllContactsViewers, "AllContactsViewers", false},
    KeyInfo{EditionKey::HelpEditors, "HelpEditors", false},
    KeyInfo{EditionKey::BinlogDumpPrefix, "BinlogDumpPrefix", false},
    KeyInfo{EditionKey::ReplayFilePrefix, "ReplayFilePrefix", false},
    KeyInfo{EditionKey::InsurerSchemeCode, "InsurerSchemeCode", false},
    KeyInfo{EditionKey::SmsContactNumber, "SmsContactNumber", false},
    KeyInfo{EditionKey::ProviderNumber, "ProviderNumber", false},
    KeyInfo{EditionKey::ClaimsEmailAddress, "ClaimsEmailAddress", false},
    KeyInfo{EditionKey::UnderwriterRegistrationNumber, "UnderwriterRegistrationNumber", false},
    KeyInfo{EditionKey::UnderwriterPostalAddress, "UnderwriterPostalAddress", false},
    KeyInfo{EditionKey::OmbudAddresses, "OmbudAddresses", false},
};

// Finds a key's row by a linear search on the enumerator, so the rows may stand in any order and
// need not follow the enum.
const KeyInfo& info(EditionKey key)
{
    for (const KeyInfo& k : kKeys) {
        if (k.key == key)
            return k;
    }
    // Reached when an enumerator has no row. The array takes its size from its rows, so the
    // compiler does not notice the gap; it shows at the first use of the key.
    throw std::logic_error("edition setting without a name");
}

} // namespace

QString EditionSettings::fileName()
{
    return QStringLiteral("edition.ini");
}

// Does not reject malformed text: a line that does not fit is skipped, and a misspelt key leaves
// its setting empty without a message.
EditionSettings EditionSettings::parse(const QString& text)
{
    EditionSettings settings;
    for (const QString& line : TextFile::splitLines(text)) {
        // Trimmed before the test for "#", so that an indented comment is still a comment. A "#"
        // further along the line is ordinary text and stays in the value.
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
            continue;
        // Only the first "=" divides the line, so a value may contain more of them: "DbUser=a=b"
        // gives the name "DbUser" and the value "a=b".
        const qsizetype eq = trimmed.indexOf(QLatin1Char('='));
        // A line that starts with "=" passes this test, but its name is then empty, matches no row
        // and is dropped.
        if (eq < 0)
            continue;
        const QString name = trimmed.left(eq).trimmed();
        for (const KeyInfo& k : kKeys) {
            if (name == QLatin1String(k.name)) {
                // insert() replaces an earlier value, which is why the last of two equal keys
                // wins, even when it is blank: "DbUser=x" followed by "DbUser=" leaves DbUser
                // empty.
                settings.m_values.insert(static_cast<int>(k.key), trimmed.mid(eq + 1).trimmed());
                break;
            }
        }
    }
    return settings;
}

EditionSettings EditionSettings::load(const Paths& paths)
{
    const QString name = paths.inProgramFolder(fileName());
    // Tested before reading, so that an absent file means empty settings while a file that exists
    // but cannot be read still ends in an error.
    if (!paths.exists(name))
        return EditionSettings();
    // The lines are joined again because parse() takes one text and splits it itself; settings
    // from a file and from a string thus follow the same rules.
    return parse(TextFile::read(paths, name).lines().join(QLatin1Char('\n')));
}

// Goes through info(), so an enumerator without a row throws std::logic_error here as well.
QString EditionSettings::keyName(EditionKey key)
{
    return QLatin1String(info(key).name);
}

bool EditionSettings::isSecret(EditionKey key)
{
    return info(key).secret;
}

// The check depends on the key alone, so asking for a secret throws even when the file does not
// set it. A wrong call therefore shows up with any settings, including empty ones.
QString EditionSettings::value(EditionKey key) const
{
    // The message carries the key's name and never its value.
    if (isSecret(key))
        throw std::logic_error("the edition setting " + keyName(key).toStdString() + " is read only as a secret");
    return raw(key);
}

// The mirror of value(): it refuses ordinary keys, so each call of secret() marks a place where a
// real secret is handled.
QString EditionSettings::secret(EditionKey key) const
{
    if (!isSecret(key))
        throw std::logic_error("the edition setting " + keyName(key).toStdString() + " is not a secret");
    return raw(key);
}

// Splits the value at every comma, so an item cannot itself contain one. The order of the file and
// any duplicates are kept.
QStringList EditionSettings::list(EditionKey key) const
{
    QStringList items;
    for (const QString& item : value(key).split(QLatin1Char(','))) {
        const QString t = item.trimmed();
        // Drops the gaps left by stray commas: "a, ,b," gives "a" and "b". An unset key splits
        // into one empty item, which is dropped here too, so the list is empty.
        if (!t.isEmpty())
            items.append(t);
    }
    return items;
}

// Compares whole items, so "ann" does not match an item "anna". The name is not trimmed, and an
// empty name never matches because list() drops empty items. The list is built anew at each call.
bool EditionSettings::listContains(EditionKey key, const QString& name, Qt::CaseSensitivity cs) const
{
    return list(key).contains(name, cs);
}

// Makes no secrecy check of its own, so it stays private behind value() and secret(). A key the
// file lacks gives an empty string, as a key with a blank value does.
QString EditionSettings::raw(EditionKey key) const
{
    return m_values.value(static_cast<int>(key));
}

} // namespace platform
