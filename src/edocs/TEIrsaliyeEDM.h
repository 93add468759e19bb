#pragma once
// The program's session with the integrator's e-dispatch service: log in
// with the firm's service account, write the DespatchAdvice file, upload it
// as a draft or send it, read a note's status, query taxpayers' dispatch
// mailboxes, log out. Login, logout, the taxpayer query, the header, one
// call at a time and the masking of secrets are the session base's
// (edocs/EdmOturumu.h); every request opens a fresh e-dispatch port
// (edocs/EIrsaliyeEDMPort.h), which reads WEB_PORTAL_ADRESI_IRSALIYE.
//
// Every failure comes back to the caller: false with a Turkish message in
// `EMessaj` or `IslemSonucMesaji`; nothing is shown and nothing stops the
// caller's action. A refusal sends nothing and leaves SonHataTuru empty;
// EdmHatasi::SonucBilinmiyor there means the request went out and no answer
// came, so the caller asks for the status before sending again.
//
// The upload and the send take the file XMLOlustur wrote last; the service
// gets its file name as DESPATCH/@ID, not where it lies on this machine.

#include "edocs/EIrsaliye.h"
#include "edocs/EdmOturumu.h"

#include <QSqlDatabase>
#include <QStringList>

#include <optional>

namespace darvo::edocs {

// The answer of an operation the e-dispatch session does not ask the
// integrator: nothing was sent; `mesaj` says so in Turkish.
struct IrsaliyeSorulmadi {
    QString mesaj;
};

class TEIrsaliyeEDM : public EdmOturumu {
public:
    // `kokKlasor` is the data folder: the files go under its "E-BELGELER",
    // taxpayer lists under its "EIrsaliye".
    TEIrsaliyeEDM(const QSqlDatabase& db, UserPort& port, const QString& kokKlasor,
                  const QString& aXSLTFilePath = {});

    QByteArray Despatchcontent; // the bytes of the file last uploaded or sent
    QString XSLTFilePath;
    QString XMLDosyaAdi; // the file XMLOlustur wrote last

    // Uploads the written file without sending it; "DRAFT" when the note is
    // a draft. True: "Gönderim başarılı".
    bool EDMSunucuyaTaslakIrsaliyeGonder(const eirsaliye::TIrsaliye& EIrsaliye, QString& EMessaj);
    // Sends the written file; refused without the receiver's tax number.
    bool EDMSunucuyaIrsaliyeGonder(const eirsaliye::TIrsaliye& EIrsaliye, QString& EMessaj);
    // True when the status of the note `ETTN` was read into `Durum`;
    // otherwise `Durum` is unchanged and IslemSonucMesaji says why.
    bool EDMGetIrsaliyeDurumu(const QString& ETTN, TFaturaDurumu& Durum);
    // The status by number (when given) or ETTN with the GIB code's
    // explanation, in IslemSonucMesaji; true when read.
    bool EDMIrsaliyeDurumuSorgula(const QString& EIrsaliyeNo, const QString& ETTN);

    // Not offered by this session; they send nothing.
    IrsaliyeSorulmadi EDMMukellefKontorMiktari();
    IrsaliyeSorulmadi EDMIrsaliyeNumarasiMusaitlikKontrol(const QString& EIrsaliyeNo,
                                                          QStringList* DurumDetayi = nullptr);
    IrsaliyeSorulmadi EDMIrsaliyelariSunucudanCek(bool GelenleriCek, bool GidenleriCek, bool IsaretliIrsaliyelarDahil,
                                                  const QString& Ozel_EIrsaliyeNo, const QString& Ozel_EIrsaliyeUUID,
                                                  const QString& Ozel_EIrsaliyeGonderici_VKN_TCK,
                                                  bool PdfGoruntulensinMi);

private:
    bool irsaliyeYukle(const eirsaliye::TIrsaliye& irs, bool gonder, QString& EMessaj);
    bool irsaliyeDurumuOku(const QString& neden, const QString& irsaliyeNo, const QString& ettn,
                           TFaturaDurumu& durum);
    IrsaliyeSorulmadi sorulmadi(const QString& islem);
};

} // namespace darvo::edocs
