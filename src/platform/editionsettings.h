#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace platform {

class Paths;

/** The settings of an edition that the program does not build in. */
enum class EditionKey {
    LanDbHost,
    PublicDbHost,
    TarvikDbHost,
    ClientDbHost,
    HarwickDbHost,
    DbUser,
    DbPassword,
    TarvikDbUser,
    TarvikDbPassword,
    FtpUser,
    FtpPassword,
    NoUpdatePcPrefix,
    SupportOperators,
    AdminOperators,
    AlarmCodeOperators,
    LogbookOperators,
    ImageDeleteOperators,
    ForcedLogoffExempt,
    GeneratorAuthOperators,
    GenRunClosers,
    RecordOfAdviceOperators,
    DbSocket,
    DbTimeout,
    DbSslCa,
    DbSslCert,
    DbSslKey,
    DbPlainNetwork,
    UpdatePublicKey,
    BranchCodesKey,
    TownPostalCodes,
    OnScreenSignaturePad,
    ReceiptSupervisor,
    FinAuthOperators,
    CalcTraceOperators,
    ManagementOperators,
    CoffinPriceExemptOperators,
    ClaimFinanceOperators,
    ScansShare,
    VoiceDeleteOperators,
    RepCardOperators,
    CatalogueUploadOperators,
    PayrollDeductionCode,
    PayrollInstitutionCode,
    LetterheadHeadOffice,
    LetterheadKorvash,
    LetterheadBrimhollow,
    LetterheadDravell,
    LetterheadSaltrey,
    LetterheadFenrock,
    LetterheadPostal,
    LetterSlogan,
    LetterheadStreet,
    LetterheadTown,
    LetterheadPostalBox,
    LetterheadPostalTown,
    LetterheadPostalCode,
    LetterheadTel,
    LetterheadFax,
    ComplianceBox,
    CompliancePostalTown,
    CompliancePostalCode,
    ComplianceTel,
    ComplianceFax,
    OfficeTowns,
    HeadOfficeTelephone,
    PurchaseOrderLetterhead,
    BranchPostalKorvash,
    BranchPostalSaltrey,
    BranchPostalDravell,
    BranchPostalFenrock,
    BranchPostalBrimhollow,
    TombstoneSupplier,
    DeathClaimHeadOffice,
    CommentsHeadOffice,
    InsurerClaimsAddress,
    InsurerClaimsPostal,
    InsurerClaimsTel,
    InsurerClaimsEmail,
    InsurerLicence,
    AdminUser,
    VehImageTables,
    BankUserCode,
    InvoiceOperators,
    PremiumIncreaseExclusions,
    RepairDeciders,
    KmCheckOperators,
    TaskSupervisors,
    TaskMapLinkPrefix,
    PensInstCode,
    PensAllInstCode,
    UnderwriterClientId,
    PdfPrinterName,
    TerminalServerName,
    AllContactsViewers,
    HelpEditors,
    BinlogDumpPrefix,
    ReplayFilePrefix,
    InsurerSchemeCode,
    SmsContactNumber,
    ProviderNumber,
    ClaimsEmailAddress,
    UnderwriterRegistrationNumber,
    UnderwriterPostalAddress,
    OmbudAddresses,
};

/**
 * The edition settings file "edition.ini" of the program folder: hosts,
 * accounts and operator lists, one `key=value` a line. Lines whose first
 * non-blank character is "#" are comments; blanks around the key and the
 * value are dropped; unknown keys and lines without "=" are ignored; a key
 * given twice keeps its last value. Lists are comma-separated.
 *
 * Passwords are read only through secret(); nothing here prints the
 * settings, so they cannot reach a log or a message by accident.
 */
class EditionSettings
{
public:
    /** The name of the settings file in the program folder: "edition.ini". */
    static QString fileName();

    /** Empty settings: every value empty, every list empty. */
    EditionSettings() = default;

    /** Settings from the text of a settings file. */
    static EditionSettings parse(const QString& text);

    /**
     * Settings from "edition.ini" in the program folder; empty settings when
     * there is no such file. Throws FileError when it exists but cannot be read.
     */
    static EditionSettings load(const Paths& paths);

    /** The key's name in the file ("LanDbHost"). */
    static QString keyName(EditionKey key);

    /** Whether the key holds a secret, read only through secret(). */
    static bool isSecret(EditionKey key);

    /** The value of a setting that is not secret; throws std::logic_error for a secret one. */
    QString value(EditionKey key) const;

    /** The value of a secret setting (a password); throws std::logic_error for another one. */
    QString secret(EditionKey key) const;

    /** The items of a list setting, each trimmed, empty items dropped. */
    QStringList list(EditionKey key) const;

    /** Whether name is an item of the list setting, compared with the given case sensitivity. */
    bool listContains(EditionKey key, const QString& name, Qt::CaseSensitivity cs = Qt::CaseSensitive) const;

private:
    QString raw(EditionKey key) const;

    QHash<int, QString> m_values;
};

} // namespace platform
