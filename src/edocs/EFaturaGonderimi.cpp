#include "edocs/EFaturaGonderimi.h"

#include "core/AmountInWords.h"
#include "core/LoginSettings.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "db/Formats.h"
#include "edocs/EBelgeVeriErisimi.h"
#include "edocs/EBelgeYardimcilari.h"
#include "edocs/EFaturaEDMPort.h"
#include "edocs/TEFaturaEDM.h"
#include "modules/Modules.h"
#include "modules/XmlModule.h"
#include "shell/Kullanicilar.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTime>
#include <QDir>


#include <memory>

namespace darvo::edocs {

namespace {

QString tarihMetni(const QVariant& v)
{
    return v.isNull() ? QString() : v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
}

// One line of the invoice as the database stored it, in lira, with its
// share of the invoice's discounts, VAT and withholding.
struct SaklananSatir {
    bool hizmet = false; // a service line (FATURA_MASRAF)
    QString kod, ad, aciklama, gtip;
    Decimal kur = Decimal(1); // lira per unit of the document's currency
    qint64 key = 0;    // FATURA_HAREKET.INDEXNO
    QVariant birim;    // the line's unit
    Decimal miktar, fiyat;
    Decimal oran;      // the VAT rate
    Decimal grupOrani; // the rate of the stock's VAT group
    Decimal brut;      // before the line's discounts, without VAT and ÖTV
    QList<Decimal> iskontoOranlari, iskontolar; // rate and amount of each line discount
    Decimal matrah;    // the VAT base: the net with the ÖTV, before the invoice's discounts
    Decimal otv;
    Decimal otvOrani;
    QString otvKodu, otvAdi, otvUzunAdi;
    Decimal faturaIskontosu; // the line's share of the invoice's discounts
    Decimal kdv;
    Decimal tevkifat;
};

// The last of `parcalar` becomes what the others leave of `toplam`, so the
// parts (each rounded on its own) add up to it exactly.
void kalaniSonuncuyaVer(QList<Decimal>& parcalar, const Decimal& toplam)
{
    if (parcalar.isEmpty())
        return;
    Decimal kalan = toplam;
    for (qsizetype i = 0; i + 1 < parcalar.size(); ++i)
        kalan -= parcalar[i];
    parcalar.last() = kalan;
}

// `toplam` spread over `agirliklar` in proportion, each share rounded to 2
// and the last taking what rounding left, so the shares add up to it.
QList<Decimal> paylastir(const Decimal& toplam, const QList<Decimal>& agirliklar)
{
    Decimal hepsi;
    for (const Decimal& a : agirliklar)
        hepsi += a;
    QList<Decimal> paylar;
    for (const Decimal& a : agirliklar)
        paylar << (hepsi.isZero() ? Decimal() : (toplam * a).divide(hepsi, 2));
    kalaniSonuncuyaVer(paylar, toplam);
    return paylar;
}

// A lira figure in the document's currency.
Decimal dovize(const Decimal& tl, const Decimal& kur)
{
    return kur == Decimal(1) ? tl : tl.divide(kur, 2);
}

const QString kSahipliMesaji = QStringLiteral("Bu fatura şu anda başka bir iş istasyonunda gönderiliyor.");
const QString kGonderilmisMesaji = QStringLiteral("Bu fatura daha önce gönderilmiş.");

} // namespace

QString BosluktanBol(const QString& Metin)
{
    return BosluklariSil(Metin);
}

DocumentSender::DocumentSender(QSqlDatabase db, UserPort& port, QString kokKlasor, QString kullanici,
                               QString istasyon, EBelgeTuru tur)
    : m_db(db), m_port(port), m_kok(std::move(kokKlasor)),
      m_kullanici(kullanici.isEmpty() ? aktifKullaniciAdi() : kullanici),
      m_gecis(db, m_kullanici, std::move(istasyon), tur)
{
}

EFaturaGonderimi::EFaturaGonderimi(QSqlDatabase db, UserPort& port, QString kokKlasor, QString kullanici,
                                   QString istasyon)
    : DocumentSender(db, port, std::move(kokKlasor), std::move(kullanici), std::move(istasyon), EBelgeTuru::Fatura)
{
}

EFaturaGonderimi::~EFaturaGonderimi() = default;

int yarimKalanGonderimSaniyesi(const QSqlDatabase& db)
{
    int cevapMs = 60000;
    try {
        cevapMs = edmBaglantiAyarlari(db).cevapZamanAsimiMs;
    } catch (const EdmHatasi&) {
        // No settings: the default time-out.
    }
    return cevapMs / 1000 + 60;
}

int EFaturaGonderimi::bayatSaniye() const
{
    return yarimKalanGonderimSaniyesi(m_db);
}

bool EFaturaGonderimi::EFaturaNesnesiOlustur(TFatura& f, QString& Mesaj, qint64 IndexNo,
                                             const std::optional<QString>& numara)
{
    QSqlQuery h = runQuery(
        m_db,
        QStringLiteral("SELECT GONDERIM_SEKLI, TARIH, SAAT, CARIKOD, ACIKLAMA, ODEMETARIHI, GENELTOPLAM, KDVMATRAHI, "
                       "KDVTUTARI, KALEMISKONTOSU, ALTISKONTO, IRSALIYENO, IRSALIYE_TARIH, TEV_ORAN_ID, E_FATURA_NO, "
                       "E_FATURA_ETTN, E_FATURA_PARABIRIMI, E_FATURA_KURDEGERI, E_FATURA_ISTISNAKODU, "
                       "E_FATURA_ISTISNAADI, E_FATURA_SENARYOSU, E_FATURA_TIPISI, E_FATURA_ODEME_SEKLI, "
                       "E_FATURA_ODEME_KANLI, E_FATURA_ODEME_HESAP_NO, E_FATURA_SIPARIS_NO, E_FATURA_SIPARIS_TARIHI, "
                       "E_FATURA_HARCAMA_BIRIMI_VKN, SGK_ILAVE_FATURA_TIPI, SGK_MUKELLEF_KODU, SGK_MUKELLEF_ADI, "
                       "SGK_DOSYA_NO, SGK_DONEM, IADE_FATURA_NO, IADE_FATURA_TARIHI, IHRACAT_TESLIM_SARTI, "
                       "IHRACAT_GONDERIM_SEKLI, KDVDAHIL, ISK1, ISK2, ISK3, FATURATEV, STOPAJ_TUTAR, DUZLEME_ISKONTO, PARAKUR "
                       "FROM FATURA WHERE INDEXNO = ? AND TIP = 2"),
        {IndexNo});
    if (!h.next()) {
        Mesaj = QStringLiteral("Satış faturası bulunamadı.");
        return false;
    }
    const auto v = [&](const char* ad) { return h.value(QLatin1String(ad)); };
    const auto t = [&](const char* ad) { return h.value(QLatin1String(ad)).toString().trimmed(); };

    // The kind comes from this invoice alone.
    const int sekil = v("GONDERIM_SEKLI").toInt();
    if (sekil != 2 && sekil != 3) {
        Mesaj = QStringLiteral("Faturanın gönderim şekli E-Fatura veya E-Arşiv değil; e-belgesi oluşturulamaz.");
        return false;
    }
    f.EArsivMi = sekil == 3;
    // An e-invoice goes to the receiver's mailbox: without one it is
    // refused before anything is written (its identity) or sent.
    if (!f.EArsivMi) {
        if (const QString engel = eInvoiceReceiverRefusal(m_db, t("CARIKOD")); !engel.isEmpty()) {
            Mesaj = engel;
            return false;
        }
    }

    const std::optional<TProfileID> senaryo = profileFromName(t("E_FATURA_SENARYOSU"));
    if (!senaryo) {
        Mesaj = QStringLiteral("Fatura senaryosu \"%1\" tanınmıyor; faturada senaryo seçilmelidir.").arg(t("E_FATURA_SENARYOSU"));
        return false;
    }
    const std::optional<TInvoiceTypeCode> tip = invoiceTypeFromName(t("E_FATURA_TIPISI"));
    if (!tip) {
        Mesaj = QStringLiteral("Fatura tipi \"%1\" tanınmıyor; faturada fatura tipi seçilmelidir.").arg(t("E_FATURA_TIPISI"));
        return false;
    }
    f.ProfileID = *senaryo;
    f.InvoiceTypeCode = *tip;

    TEntegratorStokParametreleri p;
    EntegratorStokParametreleriGetir(m_db, kEdm, p);

    const QDate tarih = v("TARIH").toDate();
    f.ProgramKullanicisi = m_kullanici;
    f.IlaveFaturaTipi = t("SGK_ILAVE_FATURA_TIPI");
    f.MukellefKodu = t("SGK_MUKELLEF_KODU");
    f.MukellefAdi = t("SGK_MUKELLEF_ADI");
    f.DosyaNo = t("SGK_DOSYA_NO");
    f.DonemStartDate = t("SGK_DONEM").isEmpty() ? QString() : t("SGK_DONEM") + QStringLiteral("-01");
    f.DonemEndDate = QDate(tarih.year(), tarih.month(), tarih.daysInMonth()).toString(QStringLiteral("yyyy-MM-dd"));
    f.OdemeTarihi = tarihMetni(v("ODEMETARIHI"));
    f.OdemeSekli = t("E_FATURA_ODEME_SEKLI");
    f.OdemeKanali = t("E_FATURA_ODEME_KANLI");
    f.OdemeHesapNo = t("E_FATURA_ODEME_HESAP_NO");
    f.SiparisNo = t("E_FATURA_SIPARIS_NO");
    f.SiparisTarihi = v("E_FATURA_SIPARIS_TARIHI").toDate();
    f.HarcamaBirimVKN = t("E_FATURA_HARCAMA_BIRIMI_VKN");
    f.GenelToplam = Decimal::fromVariant(v("GENELTOPLAM"));
    f.KdvMatrahi = Decimal::fromVariant(v("KDVMATRAHI"));
    f.KdvTutari = Decimal::fromVariant(v("KDVTUTARI"));
    f.IskontoTutari = Decimal::fromVariant(v("ALTISKONTO")) + Decimal::fromVariant(v("KALEMISKONTOSU"));
    f.IadeFaturaNo = t("IADE_FATURA_NO");
    f.IadeFaturaTarihi = tarihMetni(v("IADE_FATURA_TARIHI"));

    // The identity is made once: of two builds at the same moment the
    // first one's stands, and both read it back.
    if (t("E_FATURA_ETTN").isEmpty())
        runQuery(m_db,
                 QStringLiteral("EXECUTE PROCEDURE FATURA_E_ETTN_VER (?, ?)"), {IndexNo, YeniGuid()});
    {
        QSqlQuery e = runQuery(m_db, QStringLiteral("SELECT E_FATURA_ETTN FROM FATURA WHERE INDEXNO = ?"), {IndexNo});
        f.ETTN = e.next() ? e.value(0).toString().trimmed() : QString();
    }

    // The customer.
    const QString cariKod = t("CARIKOD");
    const DocumentReceiver alici = readDocumentReceiver(m_db, cariKod, f.Cari);
    f.Cari.GIB_PK_PostaHesabi = alici.card.GIB_PK_PostaHesabi;

    GondericiBilgileriGetir(m_db, f.Gonderici);

    f.EFaturaNo = numara ? *numara : t("E_FATURA_NO");
    f.Tarihi = tarih.toString(QStringLiteral("yyyy-MM-dd"));
    const QTime saat = QTime::fromString(t("SAAT"), QStringLiteral("hh:mm"));
    f.Saati = (saat.isValid() ? saat : QTime(0, 0)).toString(QStringLiteral("hh:mm:ss"));
    f.ParaBirimi = t("E_FATURA_PARABIRIMI").isEmpty() ? QStringLiteral("TRY") : t("E_FATURA_PARABIRIMI");
    f.DovizKuruTutari = Decimal::fromVariant(v("E_FATURA_KURDEGERI")).round(6);
    f.IstisnaKodu = t("E_FATURA_ISTISNAKODU");
    f.IstisnaAciklamasi = t("E_FATURA_ISTISNAADI");

    // Dispatch references, from the dispatch lines the invoice's lines were made of.
    if (!v("IRSALIYENO").isNull() && !v("IRSALIYE_TARIH").isNull()
        && tableExists(m_db, QStringLiteral("FATURA_HAREKET_IRSALIYE")) && tableExists(m_db, QStringLiteral("IRSALIYE"))) {
        QSqlQuery i = runQuery(m_db,
                               QStringLiteral("SELECT DISTINCT I.IRSNO, I.TARIH FROM FATURA_HAREKET_IRSALIYE X "
                                              "JOIN FATURA_HAREKET FH ON FH.INDEXNO = X.FATURA_HAREKET_INDEXNO "
                                              "JOIN IRSALIYE_HAREKET IH ON IH.INDEXNO = X.IRSALIYE_HAREKET_INDEXNO "
                                              "JOIN IRSALIYE I ON I.INDEXNO = IH.LINEINDEX WHERE FH.LINEINDEX = ?"),
                               {IndexNo});
        while (i.next())
            f.IrsaliyeEkle(i.value(0).toString().trimmed(), tarihMetni(i.value(1)));
    }

    // What the document cannot say: the withholding tax and the rounding
    // correction would leave it with another total than the invoice's.
    if (!Decimal::fromVariant(v("STOPAJ_TUTAR")).isZero() || !Decimal::fromVariant(v("DUZLEME_ISKONTO")).isZero()) {
        Mesaj = QStringLiteral("Faturada stopaj veya düzeltme iskontosu var; e-belge bu tutarları taşıyamaz, fatura "
                               "e-belgesiz kesilmelidir.");
        return false;
    }
    const qint64 tevkifatId = v("TEV_ORAN_ID").toLongLong();
    const Decimal faturaTevkifati = Decimal::fromVariant(v("FATURATEV"));
    if (tevkifatId <= 0 && !faturaTevkifati.isZero()) {
        Mesaj = QStringLiteral("Faturanın tevkifatı bir tevkifat tanımından gelmiyor; e-belge için tevkifat türü "
                               "seçilmelidir.");
        return false;
    }

    // The lines as the invoice stored them, in lira: the stock lines, then
    // the service lines.
    const bool kdvDahil = v("KDVDAHIL").toInt() == 1;
    QList<SaklananSatir> satirlar;
    QSqlQuery s = runQuery(
        m_db,
        QStringLiteral("SELECT H.INDEXNO, H.BIRIM, H.STOKKODU, S.STOKAD, H.ACIKLAMA, H.PARABIRIMI, H.MIKTAR, H.FIYAT, "
                       "H.ISK1, H.ISK2, "
                       "H.ISK1TUTAR, H.ISK2TUTAR, H.BRUTTUTAR, H.ISKTOPLAM, H.KDV, H.KDVTUTARI, H.KDVMATRAHI, "
                       "H.OTVTUTAR, H.PARAKUR, S.OTVTIPI, S.OTVORAN, S.OTV_KODU, O.KISA_AD, O.VERGI_ADI, K.KDVORAN, "
                       "S.GTIP_NO FROM FATURA_HAREKET H LEFT JOIN STOK S ON S.STOKKODU = H.STOKKODU "
                       "LEFT JOIN STOK_OTV_KOD_LISTESI O ON O.OTV_KODU = S.OTV_KODU "
                       "LEFT JOIN KDVTIPLERI K ON K.KDVGRUP = S.KDV "
                       "WHERE H.LINEINDEX = ? ORDER BY H.LINEINDEX, H.INDEXNO"),
        {IndexNo});
    while (s.next()) {
        const auto sd = [&](const char* ad) { return Decimal::fromVariant(s.value(QLatin1String(ad))); };
        const auto st = [&](const char* ad) { return s.value(QLatin1String(ad)).toString().trimmed(); };
        const int sira = int(satirlar.size()) + 1;
        if (ParaBirimiKodu(m_db, s.value(QStringLiteral("PARABIRIMI")).toInt()) != f.ParaBirimi) {
            Mesaj = QString::number(sira)
                + QStringLiteral(". Fatura satırında farklı bir para birimi kullanımışsınız lütfen bunu faturanın para "
                                 "birimi ile değiştiriniz");
            return false;
        }
        SaklananSatir k;
        k.kur = sd("PARAKUR");
        if (s.value(QStringLiteral("PARAKUR")).isNull() || k.kur <= Decimal()) {
            Mesaj = QStringLiteral("%1. fatura satırının döviz kuru yok; satıra kur girilmeden e-belge oluşturulamaz.")
                        .arg(sira);
            return false;
        }
        k.kod = st("STOKKODU");
        k.ad = st("STOKAD");
        k.aciklama = st("ACIKLAMA");
        k.miktar = sd("MIKTAR");
        k.fiyat = sd("FIYAT");
        k.key = s.value(QStringLiteral("INDEXNO")).toLongLong();
        k.birim = s.value(QStringLiteral("BIRIM"));
        k.oran = sd("KDV");
        k.kdv = sd("KDVTUTARI");
        k.matrah = sd("KDVMATRAHI");
        k.otv = sd("OTVTUTAR");
        k.grupOrani = sd("KDVORAN");
        k.gtip = st("GTIP_NO");
        // The line after its discounts, without VAT and ÖTV, and the amount
        // the discounts were taken from as entered (with the VAT in it on an
        // invoice of VAT-inclusive prices): the gross and the discounts are
        // brought to the footing of the net by the same proportion, the last
        // discount taking what rounding left, so gross − discounts = net.
        const Decimal net = k.matrah - k.otv;
        const Decimal girilen = sd("BRUTTUTAR") - sd("ISKTOPLAM");
        const auto netOlcusunde = [&](const Decimal& tutar) {
            if (!kdvDahil)
                return tutar;
            if (girilen.isZero())
                return (tutar * Decimal(100)).divide(Decimal(100) + k.oran, 2);
            return (tutar * net).divide(girilen, 2);
        };
        k.brut = sd("ISKTOPLAM").isZero() ? net : netOlcusunde(sd("BRUTTUTAR"));
        for (const auto& [oranAdi, tutarAdi] : {std::pair("ISK1", "ISK1TUTAR"), std::pair("ISK2", "ISK2TUTAR")}) {
            if (sd(oranAdi) <= Decimal())
                continue;
            k.iskontoOranlari << sd(oranAdi);
            k.iskontolar << netOlcusunde(sd(tutarAdi));
        }
        kalaniSonuncuyaVer(k.iskontolar, k.brut - net);
        if (k.otv > Decimal()) {
            k.otvKodu = st("OTV_KODU");
            k.otvUzunAdi = st("VERGI_ADI");
            k.otvAdi = st("KISA_AD").isEmpty() ? k.otvUzunAdi : st("KISA_AD");
            // A fixed amount a unit has no percentage of its own: the share of the net it makes.
            k.otvOrani = s.value(QStringLiteral("OTVTIPI")).toInt() == 2 || net.isZero()
                ? sd("OTVORAN")
                : (k.otv * Decimal(100)).divide(net, 2);
        }
        satirlar.append(k);
    }
    const int stokSatirlari = int(satirlar.size());
    {
        const Decimal baslikKuru = Decimal::fromVariant(v("PARAKUR"));
        const Decimal kur = baslikKuru > Decimal() ? baslikKuru : Decimal(1);
        QSqlQuery m = runQuery(m_db,
                               QStringLiteral("SELECT M.MASRAFKODU, G.GELIRAD, M.ACIKLAMA, M.KDVMATRAHI, M.KDV, M.KDVTUTARI "
                                              "FROM FATURA_MASRAF M LEFT JOIN GELIR_BASLIK G ON G.GELIRKODU = M.MASRAFKODU "
                                              "WHERE M.LINEINDEX = ? ORDER BY M.LINEINDEX, M.INDEXNO"),
                               {IndexNo});
        while (m.next()) {
            SaklananSatir k;
            k.hizmet = true;
            k.kur = kur;
            k.kod = m.value(0).toString().trimmed();
            k.ad = m.value(1).toString().trimmed();
            k.aciklama = m.value(2).toString().trimmed();
            k.miktar = Decimal(1);
            k.matrah = Decimal::fromVariant(m.value(3));
            k.brut = k.matrah;
            k.oran = Decimal::fromVariant(m.value(4));
            k.kdv = Decimal::fromVariant(m.value(5));
            k.grupOrani = k.oran;
            satirlar.append(k);
        }
    }
    if (satirlar.isEmpty()) {
        Mesaj = QStringLiteral("Fatura Satırı henüz eklenmemiş");
        return false;
    }

    // The invoice's discounts and the VAT after them, per rate, as the
    // database worked them out, spread over the rate's stock lines.
    {
        QSqlQuery r = runQuery(m_db, QStringLiteral("SELECT ORAN, D, V FROM FATURA_ORAN_TOPLAMLARI(?, ?, ?, ?)"),
                               {IndexNo, v("ISK1"), v("ISK2"), v("ISK3")});
        while (r.next()) {
            const Decimal oran = Decimal::fromVariant(r.value(0));
            const Decimal d = Decimal::fromVariant(r.value(1));
            if (d.isZero())
                continue; // the rate's lines keep their own VAT
            QList<int> hangileri;
            QList<Decimal> matrahlar;
            for (int i = 0; i < stokSatirlari; ++i)
                if (satirlar[i].oran == oran) {
                    hangileri << i;
                    matrahlar << satirlar[i].matrah;
                }
            const QList<Decimal> paylar = paylastir(d, matrahlar);
            QList<Decimal> kalanlar;
            for (int j = 0; j < hangileri.size(); ++j) {
                satirlar[hangileri[j]].faturaIskontosu = paylar[j];
                kalanlar << matrahlar[j] - paylar[j];
            }
            const QList<Decimal> kdvler = paylastir(Decimal::fromVariant(r.value(2)), kalanlar);
            for (int j = 0; j < hangileri.size(); ++j)
                satirlar[hangileri[j]].kdv = kdvler[j];
        }
    }
    // The invoice's withholding, spread over the lines by their VAT.
    if (tevkifatId > 0 && !faturaTevkifati.isZero()) {
        QList<Decimal> kdvler;
        for (const SaklananSatir& k : satirlar)
            kdvler << k.kdv;
        const QList<Decimal> paylar = paylastir(faturaTevkifati, kdvler);
        for (int i = 0; i < satirlar.size(); ++i)
            satirlar[i].tevkifat = paylar[i];
    }

    const TVergi tevkifat = TevkifatVergisiGetir(m_db, tevkifatId);
    TEntegratorStokParametreleri hizmetAdiParametreleri = p;
    hizmetAdiParametreleri.StokAdi = true;
    hizmetAdiParametreleri.StokKartiAciklama = false;
    hizmetAdiParametreleri.StokBarkod = false;
    for (int i = 0; i < satirlar.size(); ++i) {
        const SaklananSatir& k = satirlar[i];
        TSatir satir(QStringLiteral("HARİÇ"));
        satir.Id = i + 1;
        satir.StokHizmetKodu = k.kod;
        // A service line always carries its name and has no stock card to add from.
        satir.StokHizmetAdi = StokSatirAdi(m_db, k.hizmet ? hizmetAdiParametreleri : p, k.kod, k.ad, k.aciklama);
        satir.ParaBirimi = f.ParaBirimi;

        // The stored figures in the document's currency; the discounts' last
        // amount takes what conversion left, so gross − discounts = net.
        const Decimal netD = dovize(k.matrah - k.otv - k.faturaIskontosu, k.kur);
        const Decimal brutD = dovize(k.brut, k.kur);
        QList<Decimal> oranlar = k.iskontoOranlari;
        QList<Decimal> tutarlar;
        Decimal onceki = k.brut; // what the invoice's discount was taken from
        for (const Decimal& tutar : k.iskontolar) {
            tutarlar << dovize(tutar, k.kur);
            onceki -= tutar;
        }
        if (!k.faturaIskontosu.isZero()) {
            oranlar << (onceki.isZero() ? Decimal() : (k.faturaIskontosu * Decimal(100)).divide(onceki, 4));
            tutarlar << dovize(k.faturaIskontosu, k.kur);
        }
        kalaniSonuncuyaVer(tutarlar, brutD - netD);
        for (qsizetype j = 0; j < tutarlar.size(); ++j) {
            TIskonto isk;
            isk.Sira = int(j) + 1;
            isk.Orani = oranlar[j];
            isk.Tutari = tutarlar[j];
            satir.IskontoEkle(isk);
        }
        // A price without VAT is the one entered (in the line's currency, the
        // document's); one with VAT, or a service's lira amount, is the gross
        // a unit of what the line says.
        const Decimal fiyat = !kdvDahil && !k.hizmet
            ? k.fiyat
            : brutD.divide(k.miktar.isZero() ? Decimal(1) : k.miktar, 6);
        if (k.hizmet) {
            satir.Birimi = TOlcuBirimi{QStringLiteral("C62"), QStringLiteral("Adet")};
            satir.Miktar = k.miktar;
            satir.BirimFiyat = fiyat;
        } else {
            // In the line's own unit, or counted in the card's main unit
            // when that unit has no official code: quantity times price is
            // the line's gross either way.
            const std::optional<EDocumentLineUnit> birim = eDocumentLineUnit(
                m_db, {SatirHareketTuru::Fatura, k.key, i + 1, k.kod, k.birim, k.miktar, fiyat, brutD},
                QStringLiteral("fatura"), Mesaj);
            if (!birim)
                return false;
            satir.Birimi = birim->unit;
            satir.Miktar = birim->quantity;
            satir.BirimFiyat = birim->price;
        }
        satir.Saklanan = TSatir::SaklananTutarlar{brutD, dovize(k.kdv, k.kur), dovize(k.tevkifat, k.kur)};
        if (k.otv > Decimal()) {
            TVergi otv;
            otv.Kodu = k.otvKodu;
            otv.Adi = k.otvAdi;
            otv.Orani = k.otvOrani;
            otv.Tutari = dovize(k.otv, k.kur);
            otv.IstisnaAdi = k.otvUzunAdi;
            satir.OTV = otv;
        }
        TVergi kdv;
        kdv.Kodu = kKdvKodu;
        kdv.Adi = QStringLiteral("KDV GERCEK");
        kdv.Orani = k.oran;
        if (f.InvoiceTypeCode == TInvoiceTypeCode::IHRACKAYITLI) {
            // An export-registered sale shows the VAT it does not collect,
            // at the rate of the stock's group.
            kdv.Orani = k.grupOrani;
            satir.Saklanan->Kdv = (satir.kdvMatrahi() * kdv.Orani).divide(Decimal(100), 2);
        }
        kdv.Tutari = satir.Saklanan->Kdv;
        kdv.VergiMatrahi = satir.kdvMatrahi();
        satir.VergiEkle(kdv);
        if (tevkifatId > 0)
            satir.TevkifatEkle(tevkifat);
        if (f.ProfileID == TProfileID::IHRACAT) {
            TIhracatSatiri ih;
            ih.GtipNo = k.gtip;
            ih.TeslimSarti = t("IHRACAT_TESLIM_SARTI");
            ih.GonderimSekli = t("IHRACAT_GONDERIM_SEKLI");
            satir.Ihracat = ih;
        }
        f.Satirlar.append(satir);
    }

    // The document says what the invoice says: in lira, its payable amount
    // is the invoice's grand total.
    const bool ihracKayitli = f.InvoiceTypeCode == TInvoiceTypeCode::IHRACKAYITLI;
    if (f.ParaBirimi == QLatin1String("TRY") && !ihracKayitli && f.GetOdenecekTutar() != f.GenelToplam) {
        Mesaj = QStringLiteral("E-belgenin ödenecek tutarı (%1) faturanın genel toplamı (%2) ile tutmuyor; e-belge "
                               "oluşturulmadı.")
                    .arg(formatAmount(f.GetOdenecekTutar(), 2), formatAmount(f.GenelToplam, 2));
        return false;
    }
    if (f.ParaBirimi == QLatin1String("TRY"))
        f.DovizKuruTutari = Decimal(1);
    // In lira a foreign-currency invoice is the sum of its lines converted
    // one by one, as the ledger holds it (docs/INVOICES.md).
    const Decimal odenecek = f.ParaBirimi == QLatin1String("TRY")
        ? f.GetOdenecekTutar()
        : f.GenelToplam - (f.InvoiceTypeCode == TInvoiceTypeCode::IHRACKAYITLI ? f.KdvTutari : Decimal());
    f.NotEkle(QStringLiteral("Yanlız : ") + AmountInWords(0, QStringLiteral("TRY"), QStringLiteral("KRŞ."), odenecek));
    addBalanceNote(f, p, alici.balance);
    if (f.ParaBirimi != QLatin1String("TRY"))
        f.NotEkle(f.Tarihi + QStringLiteral(" Tarihinde 1 ") + f.ParaBirimi + QStringLiteral(" : ")
                  + f.DovizKuruTutari.format(6) + QStringLiteral(" TRY olarak işlendi."));
    addClosingNotes(f, p, t("ACIKLAMA"));
    return true;
}

std::unique_ptr<TEFaturaEDM> EFaturaGonderimi::girisYap(QString& Mesaj)
{
    auto s = std::make_unique<TEFaturaEDM>(m_db, m_port, m_kok);
    if (!s->loginWithFirmAccount(Mesaj))
        return nullptr;
    return s;
}

std::unique_ptr<TEFaturaEDM> EFaturaGonderimi::yazipGirisYap(TFatura& f, bool taslak, QString& Mesaj)
{
    return edocs::yazipGirisYap(std::make_unique<TEFaturaEDM>(m_db, m_port, m_kok), f, taslak, m_xml, Mesaj,
                                [&](TEFaturaEDM& s) { return s.loginWithFirmAccount(Mesaj); });
}

namespace {

// Ends the integrator session on every way out of a flow.
struct OturumKapat {
    std::unique_ptr<TEFaturaEDM>& s;
    ~OturumKapat()
    {
        if (s && !s->SessionID.isEmpty()) {
            QString m;
            s->EDMLogOut(s->SessionID, m);
        }
    }
};

} // namespace

bool EFaturaGonderimi::FaturaTaslakGonder(QString& Mesaj, bool Numarali, qint64 IndexNo)
{
    m_sonuc = GonderimSonucu::Hata;
    const std::optional<QString> durum = m_gecis.durum(IndexNo);
    if (durum && (*durum == efaturaDurum::Gonderildi || *durum == efaturaDurum::Gonderiliyor)) {
        Mesaj = *durum == efaturaDurum::Gonderildi ? kGonderilmisMesaji : kSahipliMesaji;
        m_sonuc = GonderimSonucu::Sahiplenilmis;
        return false;
    }
    // A numbered draft carries the invoice's own number: E_FATURA_NO is
    // only written once the invoice was sent with it.
    QSqlQuery n = runQuery(m_db, QStringLiteral("SELECT FATNO FROM FATURA WHERE INDEXNO = ?"), {IndexNo});
    const QString fatNo = n.next() ? n.value(0).toString().trimmed() : QString();
    TFatura f;
    f.HavaleTarzi = THavaleTarzi::ht_YeniTaslak;
    if (!EFaturaNesnesiOlustur(f, Mesaj, IndexNo, Numarali ? std::optional<QString>(fatNo) : std::optional<QString>()))
        return false;
    if (!Numarali)
        f.EFaturaNo.clear();
    std::unique_ptr<TEFaturaEDM> s = yazipGirisYap(f, true, Mesaj);
    if (!s)
        return false;
    OturumKapat kapat{s};
    if (!s->EDMSunucuyaTaslakFaturaGonder(f, Mesaj))
        return false;
    TFaturaDurumu d;
    if (s->EDMGetFaturaDurumu(f.ETTN, d))
        DurumTarihcesineEkle(m_db, d, IndexNo);
    m_sonuc = GonderimSonucu::Yuklendi;
    return true;
}

// A claim left by a sender that stopped halfway, or a send whose outcome
// was unknown: asks the integrator by ETTN. Known there: the invoice was
// sent, and is marked so. Unknown there: the claim goes back to the queue
// and the caller may send. False (with the message) when nothing can be
// said yet, or the claim is not stale, or another sender took it over.
bool EFaturaGonderimi::yarimKalaniCoz(QString& Mesaj, qint64 IndexNo, const QString& fatNo, const QString& ettn)
{
    if (!m_gecis.bayatSahiplen(IndexNo, bayatSaniye(), QStringLiteral("Yarım kalan gönderim durum sorgusuyla çözülüyor"))) {
        Mesaj = kSahipliMesaji;
        m_sonuc = GonderimSonucu::Sahiplenilmis;
        return false;
    }
    std::unique_ptr<TEFaturaEDM> s = girisYap(Mesaj);
    if (!s) {
        m_sonuc = GonderimSonucu::Hata;
        return false;
    }
    OturumKapat kapat{s};
    TFaturaDurumu d;
    if (!ettn.isEmpty() && s->EDMGetFaturaDurumu(ettn, d)) {
        DurumTarihcesineEkle(m_db, d, IndexNo);
        m_gecis.gonderildi(IndexNo, fatNo, QStringLiteral("Entegratörde bulundu: ") + DurumYorumuOlustur(d));
        Mesaj = QStringLiteral("Fatura daha önce gönderilmiş; durumu: %1").arg(DurumYorumuOlustur(d));
        m_sonuc = GonderimSonucu::Gonderildi;
        return false;
    }
    if (s->SonHataTuru == EdmHatasi::Servis || ettn.isEmpty()) {
        // The integrator does not know the document: it never arrived.
        m_gecis.birak(IndexNo, efaturaDurum::Bekliyor, QStringLiteral("Entegratörde yok: ") + s->IslemSonucMesaji);
        return true;
    }
    Mesaj = QStringLiteral("Faturanın daha önceki gönderiminin sonucu öğrenilemedi: %1").arg(s->IslemSonucMesaji);
    m_sonuc = GonderimSonucu::SonucBilinmiyor;
    return false;
}

bool EFaturaGonderimi::TaslakOnaylaGonder(QString& Mesaj, qint64 IndexNo)
{
    m_sonuc = GonderimSonucu::Hata;
    m_xml.clear();
    QSqlQuery h = runQuery(m_db,
                           QStringLiteral("SELECT FATNO, E_FATURA_ETTN, GONDERIM_SEKLI, CARIKOD FROM FATURA "
                                          "WHERE INDEXNO = ?"),
                           {IndexNo});
    if (!h.next()) {
        Mesaj = QStringLiteral("Satış faturası bulunamadı.");
        return false;
    }
    const QString fatNo = h.value(0).toString().trimmed();
    if (fatNo.isEmpty()) {
        Mesaj = QStringLiteral("Müsait Fatura numarası sorgulanamadı. İşlem durduruldu.");
        return false;
    }
    // Refused before the claim: nothing is written for an e-invoice that
    // has nowhere to go.
    if (h.value(2).toInt() == 2) {
        if (const QString engel = eInvoiceReceiverRefusal(m_db, h.value(3).toString().trimmed()); !engel.isEmpty()) {
            Mesaj = engel;
            return false;
        }
    }
    const QString durum = m_gecis.durum(IndexNo).value_or(QString());
    if (durum == efaturaDurum::Gonderildi) {
        Mesaj = kGonderilmisMesaji;
        m_sonuc = GonderimSonucu::Sahiplenilmis;
        return false;
    }
    if (durum == efaturaDurum::Gonderiliyor) {
        if (m_gecis.durumYasi(IndexNo) <= bayatSaniye()) {
            Mesaj = kSahipliMesaji;
            m_sonuc = GonderimSonucu::Sahiplenilmis;
            return false;
        }
        if (!yarimKalaniCoz(Mesaj, IndexNo, fatNo, h.value(1).toString().trimmed()))
            return m_sonuc == GonderimSonucu::Gonderildi;
    }

    const std::optional<QString> onceki = m_gecis.sahiplen(IndexNo, QStringLiteral("Gönderim başladı"));
    if (!onceki) {
        Mesaj = kSahipliMesaji;
        m_sonuc = GonderimSonucu::Sahiplenilmis;
        return false;
    }
    // Until the send went out, a failure puts the claim back and the invoice is as it was.
    const auto birak = [&](const QString& neden) {
        m_gecis.birak(IndexNo, *onceki, neden);
        m_sonuc = GonderimSonucu::Hata;
        return false;
    };

    TFatura f(fatNo);
    f.HavaleTarzi = THavaleTarzi::ht_TaslakOnay;
    try {
        if (!EFaturaNesnesiOlustur(f, Mesaj, IndexNo, fatNo))
            return birak(Mesaj);
    } catch (...) {
        m_gecis.birak(IndexNo, *onceki, QStringLiteral("Fatura okunurken veritabanı hatası"));
        throw;
    }
    std::unique_ptr<TEFaturaEDM> s = yazipGirisYap(f, false, Mesaj);
    if (!s)
        return birak(Mesaj);
    OturumKapat kapat{s};
    if (!s->EDMSunucuyaFaturaGonder(f, Mesaj)) {
        if (s->SonHataTuru != EdmHatasi::SonucBilinmiyor)
            return birak(Mesaj);
        // No answer came: ask at once whether it arrived.
        TFaturaDurumu d;
        if (s->EDMGetFaturaDurumu(f.ETTN, d)) {
            DurumTarihcesineEkle(m_db, d, IndexNo);
            m_gecis.gonderildi(IndexNo, fatNo, QStringLiteral("Cevapsız gönderim entegratörde bulundu"));
            Mesaj = QStringLiteral("%1 numaralı fatura gönderildi. Durumu: %2").arg(fatNo, DurumYorumuOlustur(d));
            m_sonuc = GonderimSonucu::Gonderildi;
            return true;
        }
        if (s->SonHataTuru == EdmHatasi::Servis)
            return birak(Mesaj);
        // Left claimed: the next sender asks again before sending, once the claim is stale.
        Mesaj = QStringLiteral("Faturanın gönderilip gönderilmediği öğrenilemedi (%1). Bir süre sonra tekrar "
                               "denendiğinde önce entegratöre sorulacak.")
                    .arg(Mesaj);
        m_sonuc = GonderimSonucu::SonucBilinmiyor;
        return false;
    }
    TFaturaDurumu d;
    const bool okundu = s->EDMGetFaturaDurumu(f.ETTN, d);
    if (okundu)
        DurumTarihcesineEkle(m_db, d, IndexNo);
    m_gecis.gonderildi(IndexNo, fatNo, okundu ? DurumYorumuOlustur(d) : QStringLiteral("Durum okunamadı"));
    if (okundu) {
        Mesaj = QStringLiteral("%1 numaralı fatura gönderildi. Durumu: %2").arg(fatNo, DurumYorumuOlustur(d));
        m_sonuc = GonderimSonucu::Gonderildi;
    } else {
        Mesaj = QStringLiteral("%1 numaralı fatura gönderildi, ancak durumu okunamadı: %2")
                    .arg(fatNo, s->IslemSonucMesaji);
        m_sonuc = GonderimSonucu::DurumOkunamadi;
    }
    return true;
}

namespace {

QString dugumAdi(const xmlNode* n)
{
    const QString yerel = QString::fromUtf8(reinterpret_cast<const char*>(n->name));
    if (n->ns && n->ns->prefix)
        return QString::fromUtf8(reinterpret_cast<const char*>(n->ns->prefix)) + QLatin1Char(':') + yerel;
    return yerel;
}

QString dugumMetni(const modules::XmlTable& x, const xmlNode* n)
{
    xmlChar* m = x.xmlNodeGetContent(n);
    const QString metin = m ? QString::fromUtf8(reinterpret_cast<const char*>(m)).trimmed() : QString();
    x.xmlFreeMemory(m);
    return metin;
}

// The first element below `n` (itself included) whose qualified name, or
// local name when `yerel`, is `ad`.
const xmlNode* ilkDugum(const xmlNode* n, const QString& ad, bool yerel)
{
    for (; n; n = n->next) {
        if (n->type == XML_ELEMENT_NODE) {
            const QString adi = yerel ? QString::fromUtf8(reinterpret_cast<const char*>(n->name)) : dugumAdi(n);
            if (adi == ad)
                return n;
            if (const xmlNode* c = ilkDugum(n->children, ad, yerel))
                return c;
        }
    }
    return nullptr;
}

const xmlNode* altDugum(const xmlNode* n, std::initializer_list<const char*> yol)
{
    for (const char* ad : yol) {
        if (!n)
            return nullptr;
        const xmlNode* c = n->children;
        while (c && (c->type != XML_ELEMENT_NODE || dugumAdi(c) != QLatin1String(ad)))
            c = c->next;
        n = c;
    }
    return n;
}

} // namespace

bool GelenUblDokumu(const QString& kokKlasor, QStringList& satirlar, QString& Mesaj)
{
    const QDir gelen(QDir(kokKlasor).filePath(QStringLiteral("EFatura/GELEN")));
    const QFileInfoList dosyalar = gelen.entryInfoList({QStringLiteral("*.xml")}, QDir::Files, QDir::Time);
    if (dosyalar.isEmpty()) {
        Mesaj = QStringLiteral("%1 klasöründe gelen fatura yok.").arg(QDir::toNativeSeparators(gelen.path()));
        return false;
    }
    return GelenUblDosyasiDokumu(dosyalar.first().filePath(), satirlar, Mesaj);
}

bool GelenUblDosyasiDokumu(const QString& dosya, QStringList& satirlar, QString& Mesaj)
{
    const modules::XmlTable* x = modules::load<modules::XmlTable>(QStringLiteral("Gelen faturanın okunması"), &Mesaj);
    if (!x)
        return false;
    const QByteArray yol = QFile::encodeName(dosya);
    // No network and no entities from the file: a downloaded document is outside input.
    std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> belge(
        x->xmlReadFile(yol.constData(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
        x->xmlFreeDoc);
    if (!belge) {
        Mesaj = QStringLiteral("%1 dosyası okunamadı.").arg(dosya);
        return false;
    }
    const xmlNode* kok = x->xmlDocGetRootElement(belge.get());
    satirlar.clear();
    satirlar << dosya;
    if (const xmlNode* ad = altDugum(kok, {"cac:Signature", "cac:SignatoryParty", "cac:PartyName", "cbc:Name"})) {
        satirlar << QStringLiteral("Text :") + dugumMetni(*x, ad);
        satirlar << QStringLiteral("NodeName :") + dugumAdi(ad);
        satirlar << QStringLiteral("LocalName :") + QString::fromUtf8(reinterpret_cast<const char*>(ad->name));
    }
    if (const xmlNode* vergi = altDugum(kok, {"cac:TaxTotal"})) {
        const xmlNode* no = altDugum(kok, {"cbc:ID"});
        satirlar << QStringLiteral("Fatura No :") + dugumMetni(*x, no ? no : kok);
        satirlar << QStringLiteral("CustomerNode :") + dugumMetni(*x, vergi);
    }
    const std::pair<const char*, bool> aranan[] = {{"cbc:ID", false}, {"ID", true}, {":ID", false}, {"Signature", true}};
    for (int i = 0; i < 4; ++i) {
        const xmlNode* n = ilkDugum(kok, QString::fromLatin1(aranan[i].first), aranan[i].second);
        satirlar << QStringLiteral("LNodeElement %1:").arg(i + 1) + (n ? dugumMetni(*x, n) : QString());
    }
    for (const xmlNode* c = kok ? kok->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE)
            satirlar << dugumAdi(c) + QStringLiteral(" : ") + dugumMetni(*x, c);
    if (const xmlNode* imza = ilkDugum(kok, QStringLiteral("Signature"), true)) {
        satirlar << QStringLiteral("Getting attribute...");
        xmlChar* deger = x->xmlGetProp(imza, reinterpret_cast<const xmlChar*>("attrName"));
        satirlar << QStringLiteral("Attribute value: ") + (deger ? QString::fromUtf8(reinterpret_cast<const char*>(deger)) : QString());
        x->xmlFreeMemory(deger);
        satirlar << QStringLiteral("Traversing child nodes...");
        for (const xmlNode* c = imza->children; c; c = c->next) {
            if (c->type == XML_ELEMENT_NODE)
                satirlar << QStringLiteral("\r\nNode name: ") + dugumAdi(c);
            else if (c->type == XML_TEXT_NODE && !dugumMetni(*x, c).isEmpty())
                satirlar << dugumMetni(*x, c);
        }
    }
    return true;
}

} // namespace darvo::edocs
