#pragma once
// The program's session with the integrator's e-invoice service: log in
// with the firm's service account, upload drafts, send invoices, read their
// status, test whether a number is free, download documents, query
// taxpayers' mailboxes and the remaining credits, log out. Every request
// opens a fresh port (edocs/EFaturaEDMPort.h), so a changed address takes
// effect with the next request.
//
// Each operation catches its call's failure and reports it through its
// result, `EMessaj` or `IslemSonucMesaji`, in Turkish. The session id and
// the password appear in no message. A session that still holds a session
// id logs out when it is dropped. While a call waits, a second call of the
// same session is refused.
//
// Downloads and taxpayer lists go under `KayitDizini` (the data folder's
// "EFatura"), into GELEN, GIDEN or HEPSI, each computed per call; file
// names are made of the server's ID letters, digits, "-", "_" and "." only.

#include "edocs/EFatura.h"
#include "edocs/EFaturaEDMKayitlari.h"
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

// One registered e-document mailbox of a taxpayer.
struct TMukellefDurum {
    QString GibUserTYPE, GibUserALIAS, GibUserUNIT;
};

// The request header's fixed texts.
inline const QString kUygulamaAdi = QStringLiteral("DARVO Ticari Sistem Yazılımı");
inline const QString kMukellefSorguUygulamaAdi = QStringLiteral("Darvo QX E-Belge Sistemi");
inline const QString kKanalAdi = QStringLiteral("DARVO YAZILIM");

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

// The explanation of a GIB status code; empty for a code the table lacks.
QString gibDurumAciklamasi(int kod);

class TEFaturaEDM {
public:
    // `kokKlasor` is the data folder; downloads go under its "EFatura".
    TEFaturaEDM(const QSqlDatabase& db, UserPort& port, const QString& kokKlasor, const QString& aXSLTFilePath = {});
    ~TEFaturaEDM();
    TEFaturaEDM(const TEFaturaEDM&) = delete;
    TEFaturaEDM& operator=(const TEFaturaEDM&) = delete;

    QByteArray invoicecontent;
    QString SessionID;
    QString XSLTFilePath;
    QString XMLDosyaAdi;
    QString IslemSonucMesaji;
    QString KayitDizini;
    // How the last request failed; nothing after one that succeeded. A
    // sender tells "refused" from "sent, but no answer came" by it.
    std::optional<int> SonHataTuru; // an EdmHatasi::Tur

    bool EDMLogin(const QString& sWKullanici, const QString& sWSifre, QString& EMessaj);
    bool EDMLogOut(const QString& sessionId, QString& EMessaj);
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
    // False on failure (the message in IslemSonucMesaji).
    bool EDMMukellefSorgula(const QString& VKN_TCK, QList<TMukellefDurum>* SonucListesi, bool DosyayaKaydet);
    // The number of mailboxes; nothing on failure.
    std::optional<int> EDMMukellefSorgula(const QString& VKN_TCK);
    // The remaining credits, shown to the user; nothing on failure (told too).
    std::optional<int> EDMMukellefKontorMiktari();
    // Writes the UBL-TR file (edocs/UblFaturaYazici.h); its path, empty on refusal.
    QString XMLOlustur(TFatura& EFatura, bool Taslak, QString* hata = nullptr);

    // Opens a downloaded file; the BelgeAcici hook unless a test sets another.
    std::function<void(const QString& dosya)> dosyaAcici;

private:
    edm::REQUEST_HEADERType baslik(const QString& neden, bool islemNo = true,
                                   const QString& uygulama = kUygulamaAdi) const;
    template <class F>
    bool cagir(F&& is, QString& hata);
    // cagir for a request with a header: the header's host written, then
    // `is`; false with the message in IslemSonucMesaji.
    template <class Istek, class F>
    bool istekle(Istek& istek, F&& is, bool webSunucusu = false);
    // The status of one invoice, asked by its number or else its ETTN.
    std::optional<edm::INVOICE_STATUS> durumSor(const QString& neden, const QString& faturaNo, const QString& ettn);
    QString gizle(QString mesaj) const;
    bool faturaYukle(const TFatura& f, bool gonder, QString& EMessaj);

    QSqlDatabase m_db;
    UserPort& m_port;
    QString m_kok;
    QStringList m_sonDetay;
    QString m_sifre; // only while a login waits, to keep it out of its messages
    bool m_mesgul = false;
};

} // namespace darvo::edocs
