#pragma once
// The program's session with the integrator's e-invoice service: log in
// with the firm's service account, upload drafts, send invoices, read their
// status, test whether a number is free, download documents, query
// taxpayers' mailboxes and the remaining credits, log out. Login, logout,
// the taxpayer query, the header, one call at a time and the masking of
// secrets are the session base's (edocs/EdmOturumu.h); every request opens
// a fresh port (edocs/EFaturaEDMPort.h).
//
// Each operation catches its call's failure and reports it through its
// result, `EMessaj` or `IslemSonucMesaji`, in Turkish.
//
// Downloads and taxpayer lists go under `KayitDizini` (the data folder's
// "EFatura"), into GELEN, GIDEN or HEPSI, each computed per call; file
// names are made of the server's ID letters, digits, "-", "_" and "." only.

#include "edocs/EFatura.h"
#include "edocs/EFaturaEDMKayitlari.h"
#include "edocs/EdmOturumu.h"
#include "edocs/FaturaNumarasiBulma.h"

#include <QSqlDatabase>
#include <QStringList>

#include <functional>
#include <optional>

namespace darvo {
class UserPort;
}

namespace darvo::edocs {

class EFaturaEDMPort;

// A file name from a server-given ID: letters, digits, "-", "_" and "."
// only, no leading dot, at most 100 characters; `yedek` (made safe the
// same way) when nothing is left, "belge" when that is empty too.
QString guvenliDosyaAdi(const QString& id, const QString& yedek);

// Who opens a downloaded file for the user, a hook (core/Hooks.h): the
// program provides the desktop's viewer (src/edocs/forms); without one
// nothing is opened.
struct BelgeAcici {
    using Function = std::function<void(const QString& dosya)>;
};

class TEFaturaEDM : public EdmOturumu {
public:
    // `kokKlasor` is the data folder; downloads go under its "EFatura".
    TEFaturaEDM(const QSqlDatabase& db, UserPort& port, const QString& kokKlasor, const QString& aXSLTFilePath = {});

    QByteArray invoicecontent;
    QString XSLTFilePath;
    QString XMLDosyaAdi;

    bool EDMSunucuyaTaslakFaturaGonder(const TFatura& EFatura, QString& EMessaj);
    bool EDMSunucuyaFaturaGonder(const TFatura& EFatura, QString& EMessaj);
    // True when the status was read into `Durum`; otherwise `Durum` is unchanged.
    bool EDMGetFaturaDurumu(const QString& ETTN, TFaturaDurumu& Durum);
    // The status by number (when given) or ETTN, in IslemSonucMesaji; true when read.
    bool EDMFaturaDurumuSorgula(const QString& EFaturaNo, const QString& ETTN);
    // True: the number is free. A failure is false too: numaraSor tells them apart.
    bool EDMFaturaNumarasiMusaitlikKontrol(const QString& EFaturaNo, QStringList* DurumDetayi = nullptr);
    NumaraCevabi numaraSor(const QString& EFaturaNo);
    // The files written; the outcome in IslemSonucMesaji.
    QStringList EDMFaturalariSunucudanCek(bool GelenleriCek, bool GidenleriCek, bool IsaretliFaturalarDahil,
                                          const QString& Ozel_EFaturaNo, const QString& Ozel_EFaturaUUID,
                                          const QString& Ozel_EFaturaGonderici_VKN_TCK, bool PdfGoruntulensinMi,
                                          edm::INVOICE_CONTENT_TYPE CekmeTipi);
    // The remaining credits, shown to the user; nothing on failure (told too).
    std::optional<int> EDMMukellefKontorMiktari();
    // Writes the UBL-TR file (edocs/UblFaturaYazici.h); its path, empty on refusal.
    QString XMLOlustur(TFatura& EFatura, bool Taslak, QString* hata = nullptr);

    // Opens a downloaded file; the BelgeAcici hook unless a test sets another.
    std::function<void(const QString& dosya)> dosyaAcici;

private:
    // The status of one invoice, asked by its number or else its ETTN.
    std::optional<edm::INVOICE_STATUS> durumSor(const QString& neden, const QString& faturaNo, const QString& ettn);
    bool faturaYukle(const TFatura& f, bool gonder, QString& EMessaj);

    QStringList m_sonDetay;
};

} // namespace darvo::edocs
