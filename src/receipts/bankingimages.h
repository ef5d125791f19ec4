#pragma once

#include "ui/controls.h"

#include <QString>

#include <memory>

class QTemporaryDir;

namespace shell {
class TForm1;
}

namespace receipts {

class BankingScreen;

/**
 * Whether a path may name a proof of deposit: at least 6 characters, the
 * last three "PDF" in any case. (The file must also exist.)
 */
bool BankingImagePathShape(const QString& path);

/**
 * `Panel182` "Banking Images": the proofs of deposit of the banking shown
 * on `Panel181`, PDF files stored whole in `bankimag`. The three newest are
 * listed; clicking one writes it to the program's private folder and opens
 * it with the workstation's program for PDF files. Offered only for a stored
 * banking: a file uploaded while a new one is prepared would belong to none.
 */
class BankingImages
{
private:
    shell::TForm1& m_form;
    BankingScreen& m_banking;

public:
    BankingImages(shell::TForm1& form, BankingScreen& banking);
    ~BankingImages();

    ui::Label Label2737, Label2738, Label2739; ///< the references of the three lines, newest first
    ui::Label Label2740, Label2741, Label2742; ///< uploader, date and time; a click opens the file
    ui::Label uploadCaption;
    ui::Edit Edit783;     ///< the path of the file to upload
    ui::Button Button632; ///< "?": choose the file
    ui::Button Button633; ///< "Upload"
    ui::Button Button634; ///< "Close"

    /** What the path box shows in place of a path that names no PDF file. */
    static const QString OnlyPdfFiles;

    void Button631Click();
    void Button632Click();
    void Button633Click();
    void Button634Click();
    void Label2740Click();
    void Label2741Click();
    void Label2742Click();

    /**
     * The folder opened files are written to: readable by the operator
     * only, removed with everything in it when the program ends. Empty
     * until the first file is opened.
     */
    QString privateFolder() const;

private:
    /** The reference of the banking shown, or 0 while a new one is prepared. */
    qint64 bankingShown() const;
    /** Opens the file of a line when it is larger than `largerThan` bytes. */
    void openLine(const ui::Label& reference, qint64 largerThan);

    std::unique_ptr<QTemporaryDir> m_private;
};

} // namespace receipts
