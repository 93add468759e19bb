/*
 * Queries the installed e-document services for a card's tax number and writes the answers into
 * the card. sorgula checks the services and the number, runs the e-invoice session and then the
 * e-dispatch session through calistir, and applies each result only when that session ended
 * without an error. The order matters, because the e-dispatch labels are appended to the e-mail
 * text that the e-invoice step may just have written. The services live in one process-wide
 * holder, which setServisler has to fill before sorgula can ask anything.
 */
#include "accounts/MukellefSorgulama.h"

#include "core/UserPort.h"
#include "db/Dataset.h"

#include <exception>

namespace darvo {

namespace {

// The holder is built on the first call, so setServisler can be used even while other static
// objects are still being initialised.
MukellefServisleri& kurulu()
{
    static MukellefServisleri s;
    return s;
}

const QString Baslik = QStringLiteral("Mükellef Sorgu EDM");
const QString HataBasligi = QStringLiteral("EDM Mükellef Sorgulama Hatası");

// A refused login leaves all flags false, and a throw from giris sets hata alone. sonucVar tells
// that rows came back at all, so it can be true while etiketler is empty, when no row has the PK
// unit. A throw from cikis sets hata after the labels were gathered, so hata has to be tested
// before they are used.
struct Sorgu {
    bool girisOldu = false;
    bool hata = false;
    bool sonucVar = false;
    QStringList etiketler;
};

// Logs in, asks, logs out; the aliases of the receiving mailboxes. The
// warnings name the service as "E Fatura" (`ad`) and "E-Fatura" (`belge`).
Sorgu calistir(MukellefServisi& servis, const QString& vergiNo, UserPort& port, const QString& ad,
               const QString& belge)
{
    const QString girisBasligi = ad + QStringLiteral(" Servis Hatası");
    const QString hataOnEki = QStringLiteral("Carinin Mükellef ") + belge
        + QStringLiteral(" PK sorgulaması esnasında bir hatayla karşılaşıldı. Sistemden gelen Hata Mesajı: ");
    Sorgu s;
    QString mesaj;
    try {
        if (!servis.giris(mesaj)) {
            port.warn(girisBasligi, mesaj);
            return s;
        }
        s.girisOldu = true;
        const QList<MukellefKaydi> kayitlar = servis.sorgula(vergiNo);
        s.sonucVar = !kayitlar.isEmpty();
        for (const MukellefKaydi& k : kayitlar)
            if (k.birim == QLatin1String("PK") || k.birim == QLatin1String("pk"))
                s.etiketler << k.etiket;
        servis.cikis();
    } catch (const std::exception& e) {
        s.hata = true;
        port.warn(HataBasligi, hataOnEki + QLatin1Char('"') + QString::fromUtf8(e.what()) + QLatin1Char('"'));
    }
    return s;
}

void duzenle(Dataset& kart)
{
    if (!kart.isEditing())
        kart.edit();
}

// The labels a query found: the only one becomes the card's `pkAlani`,
// several are left for the user to choose from.
void etiketleriAl(Dataset& kart, const QStringList& etiketler, const QString& pkAlani, QStringList& secenekler)
{
    // With no label at all, pkAlani is not written and secenekler ends up empty.
    if (etiketler.size() == 1)
        kart.setValue(pkAlani, etiketler.first());
    else
        secenekler = etiketler;
}

// The labels after `posta`, each closed by a CR, as the card's e-mail
// column lists them.
QString etiketSatirlari(QString posta, const QStringList& etiketler)
{
    for (const QString& e : etiketler)
        posta += e + QLatin1Char('\r');
    return posta;
}

} // namespace

void MukellefSorgulama::setServisler(MukellefServisleri s)
{
    kurulu() = std::move(s);
}

const MukellefServisleri& MukellefSorgulama::servisler()
{
    return kurulu();
}

MukellefSonucu MukellefSorgulama::sorgula(Dataset& kart, const QSqlDatabase& db, UserPort& port)
{
    MukellefSonucu sonuc;
    const MukellefServisleri& s = servisler();
    // hazir and efatura are tested for content before hazir is called, since calling an empty
    // std::function throws.
    if (!s.hazir || !s.efatura || !s.hazir(db)) {
        port.warn(QStringLiteral("Mükellef Sorgulama"),
                  QStringLiteral("E-belge entegratörü tanımlı veya etkin değil. Mükellef sorgulaması yapılamadı; "
                                 "cari kartta bir değişiklik yapılmadı."));
        return sonuc;
    }
    const QString vergiNo = kart.value(QStringLiteral("VERGINUMARASI")).toString().trimmed();
    // Only the length is tested: a tax number has 10 digits, a Turkish identity number 11.
    if (vergiNo.size() != 10 && vergiNo.size() != 11) {
        port.warn(QStringLiteral("Mükellef Sorgu Eksik Bilgi"),
                  QStringLiteral("Bu Cari için Vergi/TCkimlik No galiba girilmemiş. Bilgiyi girdikten sonra mükellef "
                                 "sorguyu tekrar çalıştırın."));
        return sonuc;
    }

    // E-invoice.
    const Sorgu fatura =
        calistir(*s.efatura(db, port), vergiNo, port, QStringLiteral("E Fatura"), QStringLiteral("E-Fatura"));
    if (!fatura.girisOldu)
        return sonuc; // a failed login ends the whole query
    // Set before hata is looked at, so a query that failed after its login still counts as asked.
    sonuc.sorgulandi = true;
    if (!fatura.hata) {
        duzenle(kart);
        QString posta = etiketSatirlari(QString(), fatura.etiketler);
        etiketleriAl(kart, fatura.etiketler, QStringLiteral("CARI_GONDERIM_PK_ADDRESS"), sonuc.efaturaSecenekleri);
        if (!fatura.sonucVar) {
            port.warn(Baslik, QStringLiteral("Bu Cari \"E-ARSIV\" mükellefidir. Yani E-Fatura Kullanmıyor."));
            posta = QStringLiteral("E-ARSIV mükellefidir");
            kart.setValue(QStringLiteral("FATURA_GONDERI_TIPI"), 3);
        } else {
            port.warn(Baslik, QStringLiteral("Bu Cari \"E-FATURA\" mükellefidir. Mükellef GİB Emaili lütfen doğru "
                                             "belirlediğinizden Emin olun."));
            kart.setValue(QStringLiteral("FATURA_GONDERI_TIPI"), 2);
        }
        kart.setValue(QStringLiteral("VERGI_DAIRESI_EMAIL"), posta.left(250)); // the column's width
    }

    // E-dispatch.
    if (!s.eirsaliye) {
        port.warn(QStringLiteral("Mükellef Sorgulama"),
                  QStringLiteral("E-İrsaliye servisi bu sürümde henüz yok; e-irsaliye etiketi sorgulanmadı."));
        return sonuc;
    }
    // The factory's unique_ptr is a temporary that lives until this statement ends, so the session
    // stays alive throughout calistir. The factory must not return null.
    const Sorgu irsaliye =
        calistir(*s.eirsaliye(db, port), vergiNo, port, QStringLiteral("E İrsaliye"), QStringLiteral("E-İrsaliye"));
    if (irsaliye.girisOldu && !irsaliye.hata) {
        duzenle(kart);
        const QString posta =
            etiketSatirlari(kart.value(QStringLiteral("VERGI_DAIRESI_EMAIL")).toString(), irsaliye.etiketler);
        // The existing text comes first, so the cut falls on the end of the new labels: 200
        // characters followed by 80 of labels lose the last 30.
        kart.setValue(QStringLiteral("VERGI_DAIRESI_EMAIL"), posta.left(250)); // the column's width
        etiketleriAl(kart, irsaliye.etiketler, QStringLiteral("CARI_IRSALIYE_PK_ADDRESS"), sonuc.eirsaliyeSecenekleri);
    }
    return sonuc;
}

} // namespace darvo
