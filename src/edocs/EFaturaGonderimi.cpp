#include "edocs/EFaturaGonderimi.h"

#include "core/AmountInWords.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "db/Formats.h"
#include "edocs/EBelgeVeriErisimi.h"
#include "edocs/EBelgeYardimcilari.h"
#include "edocs/EFaturaEDMPort.h"
#include "edocs/TEFaturaEDM.h"
#include "shell/Kullanicilar.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTime>
#include <QXmlStreamReader>

namespace darvo::edocs {

namespace {

QString tarihMetni(const QVariant& v)
{
    return v.isNull() ? QString() : v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
}

// Whether the catalogue holds a table: the dispatch-note tables come with
// the dispatch notes, which a firm may not have yet.
bool tabloVar(const QSqlDatabase& db, const QString& ad)
{
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?"), {ad});
    return q.next();
}

const QString kSahipliMesaji = QStringLiteral("Bu fatura şu anda başka bir iş istasyonunda gönderiliyor.");
const QString kGonderilmisMesaji = QStringLiteral("Bu fatura daha önce gönderilmiş.");

} // namespace

QString BosluktanBol(const QString& Metin)
{
    QString s = Metin;
    s.remove(QLatin1Char(' '));
    return s;
}

EFaturaGonderimi::EFaturaGonderimi(QSqlDatabase db, UserPort& port, QString kokKlasor, QString kullanici,
                                   QString istasyon)
    : m_db(db), m_port(port), m_kok(std::move(kokKlasor)),
      m_kullanici(kullanici.isEmpty() ? aktifKullaniciAdi() : kullanici),
      m_gecis(db, m_kullanici, std::move(istasyon))
{
}

EFaturaGonderimi::~EFaturaGonderimi() = default;

int EFaturaGonderimi::bayatSaniye() const
{
    int cevapMs = 60000;
    try {
        cevapMs = edmBaglantiAyarlari(m_db).cevapZamanAsimiMs;
    } catch (const EdmHatasi&) {
        // No settings: the default time-out.
    }
    return cevapMs / 1000 + 60;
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
                       "IHRACAT_GONDERIM_SEKLI FROM FATURA WHERE INDEXNO = ? AND TIP = 2"),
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
                 QStringLiteral("UPDATE FATURA SET E_FATURA_ETTN = ? WHERE INDEXNO = ? AND COALESCE(E_FATURA_ETTN, '') = ''"),
                 {YeniGuid(), IndexNo});
    {
        QSqlQuery e = runQuery(m_db, QStringLiteral("SELECT E_FATURA_ETTN FROM FATURA WHERE INDEXNO = ?"), {IndexNo});
        f.ETTN = e.next() ? e.value(0).toString().trimmed() : QString();
    }

    // The customer.
    const QString cariKod = t("CARIKOD");
    QSqlQuery c = runQuery(m_db, QStringLiteral("SELECT HANGIADRES, BAKIYE FROM CARI_BASLIK WHERE CARIKOD = ?"), {cariKod});
    const int hangiAdres = c.next() ? c.value(0).toInt() : 1;
    const Decimal bakiye = c.isValid() ? Decimal::fromVariant(c.value(1)) : Decimal();
    TCari cari;
    CariBilgileriGetir(m_db, cariKod, hangiAdres, cari);
    f.Cari.Kodu = cariKod;
    f.Cari.Unvani = cari.Unvani;
    f.Cari.SahisAdi = cari.SahisAdi;
    f.Cari.SahisSoyadi = cari.SahisSoyadi;
    f.Cari.VKN_TCK = BosluktanBol(cari.VKN_TCK);
    f.Cari.VergiDairesi = cari.VergiDairesi;
    f.Cari.GIB_PK_PostaHesabi = cari.GIB_PK_PostaHesabi;
    f.Cari.Tipi = f.Cari.VKN_TCK.size() == 11 ? QStringLiteral("ŞAHIS") : QStringLiteral("FİRMA");
    f.Cari.GIB_GB_PostaHesabi.clear();
    f.Cari.Adres = cari.Adres;
    f.Cari.Adres.BinaAdi.clear();
    f.Cari.Adres.BinaNo.clear();
    if (hangiAdres != 1)
        f.Cari.Adres.SokakCadde.clear();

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
    if (!v("IRSALIYENO").isNull() && !v("IRSALIYE_TARIH").isNull() && tabloVar(m_db, QStringLiteral("FATURA_HAREKET_IRSALIYE"))
        && tabloVar(m_db, QStringLiteral("IRSALIYE"))) {
        QSqlQuery i = runQuery(m_db,
                               QStringLiteral("SELECT DISTINCT I.IRSNO, I.TARIH FROM FATURA_HAREKET_IRSALIYE X "
                                              "JOIN FATURA_HAREKET FH ON FH.INDEXNO = X.FATURA_HAREKET_INDEXNO "
                                              "JOIN IRSALIYE_HAREKET IH ON IH.INDEXNO = X.IRSALIYE_HAREKET_INDEXNO "
                                              "JOIN IRSALIYE I ON I.INDEXNO = IH.LINEINDEX WHERE FH.LINEINDEX = ?"),
                               {IndexNo});
        while (i.next())
            f.IrsaliyeEkle(i.value(0).toString().trimmed(), tarihMetni(i.value(1)));
    }

    // The lines.
    QSqlQuery s = runQuery(
        m_db,
        QStringLiteral("SELECT H.STOKKODU, S.STOKAD, H.ACIKLAMA, H.PARABIRIMI, H.MIKTAR, H.FIYAT, H.ISK1, H.ISK2, H.KDV, "
                       "H.KDVTUTARI, H.KDVMATRAHI, H.PARAKUR, S.OTVORAN, H.OTVTUTAR, H.OTVSIZ_FIYAT, S.OTV_KODU, "
                       "O.VERGI_ADI, K.KDVORAN, S.GTIP_NO "
                       "FROM FATURA_HAREKET H LEFT JOIN STOK S ON S.STOKKODU = H.STOKKODU "
                       "LEFT JOIN STOK_OTV_KOD_LISTESI O ON O.OTV_KODU = S.OTV_KODU "
                       "LEFT JOIN KDVTIPLERI K ON K.KDVGRUP = S.KDV "
                       "WHERE H.LINEINDEX = ? ORDER BY H.LINEINDEX, H.INDEXNO"),
        {IndexNo});
    const qint64 tevkifatId = v("TEV_ORAN_ID").toLongLong();
    const TVergi tevkifat = TevkifatVergisiGetir(m_db, tevkifatId);
    int sira = 0;
    while (s.next()) {
        ++sira;
        const auto sd = [&](int i) { return Decimal::fromVariant(s.value(i)); };
        TSatir satir(QStringLiteral("HARİÇ"));
        satir.Id = sira;
        const QString stokKodu = s.value(0).toString().trimmed();
        satir.StokHizmetKodu = stokKodu;
        QString ad = p.StokAdi ? s.value(1).toString().trimmed() : QString();
        if (p.StokKodu)
            ad = stokKodu + QLatin1Char(' ') + ad;
        if (p.StokHareketEkAciklama)
            ad += QLatin1Char(' ') + s.value(2).toString().trimmed();
        TStokBilgileri bilgi;
        StokBilgileriGetir(m_db, stokKodu, bilgi);
        if (p.StokKartiAciklama)
            ad += QLatin1Char(' ') + bilgi.Aciklamasi.trimmed();
        if (p.StokBarkod)
            ad = bilgi.Barkodu.trimmed() + QLatin1Char(' ') + ad;
        satir.StokHizmetAdi = ad.trimmed();
        satir.Birimi = OlcuBirimiGetir(m_db, stokKodu);

        if (ParaBirimiKodu(m_db, s.value(3).toInt()) != f.ParaBirimi) {
            Mesaj = QString::number(sira)
                + QStringLiteral(". Fatura satırında farklı bir para birimi kullanımışsınız lütfen bunu faturanın para "
                                 "birimi ile değiştiriniz");
            return false;
        }
        satir.ParaBirimi = f.ParaBirimi;
        const Decimal kur = sd(11);
        if (s.isNull(11) || kur <= Decimal()) {
            Mesaj = QStringLiteral("%1. fatura satırının döviz kuru yok; satıra kur girilmeden e-belge oluşturulamaz.")
                        .arg(sira);
            return false;
        }
        satir.Miktar = sd(4);
        satir.BirimFiyat = sd(5);
        for (int i : {6, 7}) {
            if (sd(i) > Decimal()) {
                TIskonto isk;
                isk.Orani = sd(i);
                satir.IskontoEkle(isk);
            }
        }
        const Decimal matrah = sd(10).divide(kur, 2);
        TVergi kdv;
        kdv.Kodu = kKdvKodu;
        kdv.Adi = QStringLiteral("KDV GERCEK");
        if (f.InvoiceTypeCode == TInvoiceTypeCode::IHRACKAYITLI) {
            kdv.Orani = sd(17);
            kdv.Tutari = (matrah * kdv.Orani).divide(Decimal(100), 2);
        } else {
            kdv.Orani = sd(8);
            kdv.Tutari = sd(9).divide(kur, 2);
        }
        kdv.VergiMatrahi = matrah;
        if (sd(12) > Decimal()) {
            TVergi otv;
            otv.Kodu = s.value(15).toString().trimmed();
            otv.Adi = s.value(16).toString().trimmed();
            otv.Orani = sd(12);
            otv.Tutari = sd(13);
            otv.VergiMatrahi = sd(14);
            otv.IstisnaAdi = s.value(16).toString().trimmed();
            satir.OTV = otv;
        }
        satir.VergiEkle(kdv);
        if (tevkifatId > 0)
            satir.TevkifatEkle(tevkifat);
        if (f.ProfileID == TProfileID::IHRACAT) {
            TIhracatSatiri ih;
            ih.GtipNo = s.value(18).toString().trimmed();
            ih.TeslimSarti = t("IHRACAT_TESLIM_SARTI");
            ih.GonderimSekli = t("IHRACAT_GONDERIM_SEKLI");
            satir.Ihracat = ih;
        }
        f.Satirlar.append(satir);
    }
    if (sira == 0) {
        Mesaj = QStringLiteral("Fatura Satırı henüz eklenmemiş");
        return false;
    }

    if (f.ParaBirimi == QLatin1String("TRY"))
        f.DovizKuruTutari = Decimal(1);
    const Decimal odenecek = (f.GetOdenecekTutar() * f.DovizKuruTutari).round(2);
    f.NotEkle(QStringLiteral("Yanlız : ") + AmountInWords(0, QStringLiteral("TRY"), QStringLiteral("KRŞ."), odenecek));
    if (p.FaturaSonBakiye)
        f.NotEkle(QStringLiteral("Bakiyesi : ") + formatAmount(bakiye, 2) + QStringLiteral(" TRY"));
    if (f.ParaBirimi != QLatin1String("TRY"))
        f.NotEkle(f.Tarihi + QStringLiteral(" Tarihinde 1 ") + f.ParaBirimi + QStringLiteral(" : ")
                  + f.DovizKuruTutari.format(6) + QStringLiteral(" TRY olarak işlendi."));
    if (p.FaturaAciklama && !t("ACIKLAMA").isEmpty())
        f.NotEkle(t("ACIKLAMA"));
    if (!p.FaturaNotu_Sabit_1.isEmpty())
        f.NotEkle(p.FaturaNotu_Sabit_1);
    if (!p.FaturaNotu_Sabit_2.isEmpty())
        f.NotEkle(p.FaturaNotu_Sabit_2);
    return true;
}

std::unique_ptr<TEFaturaEDM> EFaturaGonderimi::girisYap(const TFatura& f, QString& Mesaj)
{
    auto s = std::make_unique<TEFaturaEDM>(m_db, m_port, m_kok);
    if (!s->EDMLogin(f.Gonderici.ServisKullanicisi, f.Gonderici.ServisSifresi, Mesaj))
        return nullptr;
    return s;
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
    std::unique_ptr<TEFaturaEDM> s = std::make_unique<TEFaturaEDM>(m_db, m_port, m_kok);
    QString hata;
    m_xml = s->XMLOlustur(f, true, &hata);
    if (m_xml.isEmpty()) {
        Mesaj = hata;
        return false;
    }
    if (!s->EDMLogin(f.Gonderici.ServisKullanicisi, f.Gonderici.ServisSifresi, Mesaj))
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
    TFatura hesap;
    GondericiBilgileriGetir(m_db, hesap.Gonderici);
    std::unique_ptr<TEFaturaEDM> s = girisYap(hesap, Mesaj);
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
    QSqlQuery h = runQuery(m_db, QStringLiteral("SELECT FATNO, E_FATURA_ETTN FROM FATURA WHERE INDEXNO = ?"), {IndexNo});
    if (!h.next()) {
        Mesaj = QStringLiteral("Satış faturası bulunamadı.");
        return false;
    }
    const QString fatNo = h.value(0).toString().trimmed();
    if (fatNo.isEmpty()) {
        Mesaj = QStringLiteral("Müsait Fatura numarası sorgulanamadı. İşlem durduruldu.");
        return false;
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
    std::unique_ptr<TEFaturaEDM> s = girisYap(f, Mesaj);
    if (!s)
        return birak(Mesaj);
    OturumKapat kapat{s};
    QString hata;
    m_xml = s->XMLOlustur(f, false, &hata);
    if (m_xml.isEmpty()) {
        Mesaj = hata;
        return birak(Mesaj);
    }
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

bool GelenUblDokumu(const QString& dosya, QStringList& satirlar, QString& Mesaj)
{
    QFile f(dosya);
    if (!f.open(QIODevice::ReadOnly)) {
        Mesaj = QStringLiteral("%1 dosyası açılamadı.").arg(dosya);
        return false;
    }
    satirlar.clear();
    satirlar << dosya;
    QXmlStreamReader r(&f);
    int derinlik = 0;
    QStringList yol;
    QString imzaAdi;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            ++derinlik;
            yol << r.name().toString();
            if (derinlik == 2) {
                const QString ad = r.qualifiedName().toString();
                const bool yalin = ad == QLatin1String("cbc:ID") || ad == QLatin1String("cbc:UUID")
                    || ad == QLatin1String("cbc:IssueDate") || ad == QLatin1String("cbc:ProfileID")
                    || ad == QLatin1String("cbc:InvoiceTypeCode") || ad == QLatin1String("cbc:DocumentCurrencyCode");
                if (yalin) {
                    const QString metin = r.readElementText();
                    satirlar << ad + QStringLiteral(" : ") + metin;
                    --derinlik;
                    yol.removeLast();
                } else {
                    satirlar << ad;
                }
            } else if (imzaAdi.isEmpty() && yol.contains(QStringLiteral("Signature")) && r.name() == QLatin1String("Name")) {
                imzaAdi = r.readElementText();
                satirlar << QStringLiteral("Gönderen : ") + imzaAdi;
                --derinlik;
                yol.removeLast();
            }
        } else if (r.isEndElement()) {
            --derinlik;
            if (!yol.isEmpty())
                yol.removeLast();
        }
    }
    if (r.hasError()) {
        Mesaj = QStringLiteral("%1 dosyası okunamadı: %2").arg(dosya, r.errorString());
        return false;
    }
    return true;
}

} // namespace darvo::edocs
