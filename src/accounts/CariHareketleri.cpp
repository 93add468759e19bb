#include "accounts/CariHareketleri.h"

#include "core/LoginSettings.h"
#include "db/Connection.h"
#include "db/Dataset.h"

#include <QDateTime>
#include <QSqlQuery>

namespace darvo {

namespace {

QString tablo(CariHareketSekmesi s)
{
    switch (s) {
    case CariHareketSekmesi::Genel: return QStringLiteral("CARI_HAREKET");
    case CariHareketSekmesi::Ayrinti: return QStringLiteral("CARI_HAREKET_AYRINTI");
    case CariHareketSekmesi::Kurlu: return QStringLiteral("CARI_HAREKET_KURLU");
    }
    return {};
}

QString yaParantez(const QStringList& parcalar)
{
    return QLatin1Char('(') + parcalar.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

QVariant bosTarih()
{
    return QVariant(QMetaType::fromType<QDateTime>());
}

} // namespace

CariHareketKriteri CariHareketKriteri::varsayilan(const QDate& bugun, bool genelParametreHakki)
{
    CariHareketKriteri k;
    k.baslangic = QDate(bugun.year(), 1, 1);
    k.bitis = bugun;
    k.r = !genelParametreHakki;
    return k;
}

QList<int> CariHareketKriteri::turKodlari(Tur tur)
{
    switch (tur) {
    case Fatura: return {1, 2};
    case CariFisi: return {3, 4, 5, 6, 7, 8, 9, 15, 16, 20, 21, 22, 23, 18, 19};
    case StokFisi: return {10, 11, 17};
    case KasaFisi: return {12, 13};
    case DevirTuru: return {0};
    case GenelGider: return {14};
    case ServisHizmet: return {24};
    case CekSenet: return {25, 26};
    case TurSayisi: break;
    }
    return {};
}

SqlKosulu CariHareketleri::kosul(const CariHareketKriteri& k, CariHareketSekmesi sekme, const QString& a)
{
    SqlKosulu s;
    if (k.tarihSiniri) {
        s.ekle(a + QStringLiteral("TARIHSAAT >= :HBAS AND ") + a + QStringLiteral("TARIHSAAT < :HBIT"));
        s.deger(QStringLiteral("HBAS"), QDateTime(k.baslangic, QTime(0, 0)));
        s.deger(QStringLiteral("HBIT"), QDateTime(k.bitis.addDays(1), QTime(0, 0)));
    }
    if (k.iade != CariHareketKriteri::Iade::Hepsi) {
        s.ekle(a + QStringLiteral("IADE = :HIADE"));
        s.deger(QStringLiteral("HIADE"), k.iade == CariHareketKriteri::Iade::Iade ? 1 : 0);
    }
    if (k.sMerkezi) {
        s.ekle(a + QStringLiteral("S_MERKEZI = :HSMERKEZI"));
        s.deger(QStringLiteral("HSMERKEZI"), *k.sMerkezi);
    }
    // Type and kind boxes: all ticked or none ticked both mean no condition.
    // The codes are the program's own numbers, never input.
    if ((k.devir || k.giris || k.cikis) && !(k.devir && k.giris && k.cikis)) {
        QStringList p;
        if (k.devir)
            p << a + QStringLiteral("TIPI = 0");
        if (k.giris)
            p << a + QStringLiteral("TIPI = 1");
        if (k.cikis)
            p << a + QStringLiteral("TIPI = 2");
        s.ekle(yaParantez(p));
    }
    QList<int> kodlar;
    bool hepsi = true;
    for (int t = 0; t < CariHareketKriteri::TurSayisi; ++t) {
        if (k.turler[t])
            kodlar += CariHareketKriteri::turKodlari(CariHareketKriteri::Tur(t));
        else
            hepsi = false;
    }
    if (!kodlar.isEmpty() && !hepsi) {
        QStringList p;
        for (int kod : kodlar)
            p << QString::number(kod);
        s.ekle(a + QStringLiteral("ISLEMKODU IN (") + p.join(QLatin1Char(',')) + QLatin1Char(')'));
    }
    if (k.gr != k.r) {
        s.ekle(k.gr ? a + QStringLiteral("RESMI = 0")
                    : QStringLiteral("(") + a + QStringLiteral("RESMI <> 0 OR ") + a + QStringLiteral("RESMI IS NULL)"));
    }
    if (sekme == CariHareketSekmesi::Ayrinti) {
        int isaretli = 0;
        QStringList p;
        static const char* const turler[] = {"0", "1", "2", "3", nullptr, "5", "4"};
        for (int o = 0; o < CariHareketKriteri::OdemeSayisi; ++o) {
            if (!k.odemeler[o])
                continue;
            ++isaretli;
            p << (turler[o] ? a + QStringLiteral("ISLEMTURU = ") + QLatin1String(turler[o])
                            : a + QStringLiteral("ISLEMTURU IS NULL"));
        }
        // None ticked switches the payment-form filter off, as all ticked does.
        if (isaretli > 0 && isaretli < CariHareketKriteri::OdemeSayisi)
            s.ekle(yaParantez(p));
    }
    return s;
}

QString CariHareketleri::gridSql(CariHareketSekmesi sekme, const SqlKosulu& kosul)
{
    QString sql;
    switch (sekme) {
    case CariHareketSekmesi::Genel:
        sql = QStringLiteral(
            "SELECT H.INDEXNO, H.CARIKOD, H.TARIHSAAT, H.ISLEMKODU, H.ISLEMNO, H.DOSYANO, H.TIPI, H.ISLEMTURU, "
            "H.IADE, H.VADE, H.ACIKLAMA, H.BORC, H.ALACAK, Y.BAKIYE AS DURUM_BAKIYE, H.S_MERKEZI, H.RESMI, "
            "K.KART_ADI AS ISLEM_ADI, T.KART_ADI AS TIPI_ADI, U.ADI AS ISLEMTURU_ADI, M.ACIKLAMA AS MERKEZ_ADI "
            "FROM CARI_HAREKET_BAKIYELI(:CARIKOD, :BASLANGIC) Y "
            "JOIN CARI_HAREKET H ON H.INDEXNO = Y.INDEXNO ");
        break;
    case CariHareketSekmesi::Ayrinti:
        sql = QStringLiteral(
            "SELECT H.INDEXNO, H.CARIKOD, H.TARIHSAAT, H.ISLEMKODU, H.ISLEMNO, H.DOSYANO, H.TIPI, H.ISLEMTURU, "
            "H.IADE, H.VADE, H.ACIKLAMA, H.MIKTAR, H.BFIYAT, H.BORC, H.ALACAK, Y.BAKIYE AS DURUM_BAKIYE, "
            "H.PARABIRIMI, H.PARAKUR, H.KBORC, H.KALACAK, Y.KBAKIYE, H.S_MERKEZI, H.RESMI, "
            "K.KART_ADI AS ISLEM_ADI, T.KART_ADI AS TIPI_ADI, "
            "CASE WHEN H.TIPI = 0 THEN NULL WHEN H.ISLEMKODU = 6 THEN 'Havale' "
            "WHEN H.ISLEMTURU IS NULL THEN 'Stok' ELSE U.ADI END AS ISLEMTURU_ADI, "
            "M.ACIKLAMA AS MERKEZ_ADI, P.KURADI "
            "FROM CARI_AYRINTI_BAKIYELI(:CARIKOD, :BASLANGIC) Y "
            "JOIN CARI_HAREKET_AYRINTI H ON H.INDEXNO = Y.INDEXNO "
            "LEFT JOIN KUR_BASLIK P ON P.KURNO = H.PARABIRIMI ");
        break;
    case CariHareketSekmesi::Kurlu:
        sql = QStringLiteral(
            "SELECT H.INDEXNO, H.CARIKOD, H.TARIHSAAT, H.ISLEMKODU, H.ISLEMNO, H.DOSYANO, H.TIPI, H.ISLEMTURU, "
            "H.IADE, H.VADE, H.ACIKLAMA, H.MIKTAR, H.BFIYAT, H.BORC, H.ALACAK, Y.BAKIYE AS DURUM_BAKIYE, "
            "H.S_MERKEZI, H.RESMI, "
            "K.KART_ADI AS ISLEM_ADI, T.KART_ADI AS TIPI_ADI, "
            "CASE WHEN H.TIPI = 0 THEN NULL WHEN H.ISLEMKODU = 6 THEN 'Havale' "
            "WHEN H.ISLEMTURU IS NULL THEN 'Stok' ELSE U.ADI END AS ISLEMTURU_ADI, "
            "M.ACIKLAMA AS MERKEZ_ADI, P.KURADI "
            "FROM CARI_KURLU_BAKIYELI(:CARIKOD, :BASLANGIC) Y "
            "JOIN CARI_HAREKET_KURLU H ON H.INDEXNO = Y.INDEXNO "
            "LEFT JOIN CARI_BASLIK C ON C.CARIKOD = H.CARIKOD "
            "LEFT JOIN KUR_BASLIK P ON P.KURNO = C.PARABIRIMI ");
        break;
    }
    sql += QStringLiteral(
        "LEFT JOIN CARI_ISLEM_KODLARI K ON K.ISLEMKODU = H.ISLEMKODU "
        "LEFT JOIN CARI_HAREKET_TIPLERI T ON T.TIPI = H.TIPI "
        "LEFT JOIN CARI_ISLEM_TURLERI U ON U.ISLEMTURU = H.ISLEMTURU "
        "LEFT JOIN SORUMLULUK_MERKEZI M ON M.INDEXNO = H.S_MERKEZI "
        "WHERE H.CARIKOD = :CARIKOD");
    sql += kosul.veIle();
    sql += QStringLiteral(" ORDER BY H.TARIHSAAT, H.DOSYANO, H.INDEXNO");
    return sql;
}

void CariHareketleri::ac(Dataset& ds, CariHareketSekmesi sekme, const QString& cariKod,
                         const CariHareketKriteri& k)
{
    const SqlKosulu s = kosul(k, sekme);
    ds.close();
    ds.setReadOnly(true);
    ds.clearParams();
    ds.setSql(gridSql(sekme, s));
    ds.setParam(QStringLiteral("CARIKOD"), cariKod);
    ds.setParam(QStringLiteral("BASLANGIC"),
                k.tarihSiniri ? QVariant(QDateTime(k.baslangic, QTime(0, 0))) : bosTarih());
    s.bagla(ds);
    ds.open();
}

CariHareketToplami CariHareketleri::toplam(const QSqlDatabase& db, CariHareketSekmesi sekme,
                                           const QString& cariKod, const CariHareketKriteri& k)
{
    const SqlKosulu s = kosul(k, sekme);
    Dataset ds(db);
    ds.setReadOnly(true);
    ds.setSql(QStringLiteral("SELECT COUNT(*) AS SAYI, SUM(H.BORC) AS BORC, SUM(H.ALACAK) AS ALACAK FROM ")
              + tablo(sekme) + QStringLiteral(" H WHERE H.CARIKOD = :CARIKOD") + s.veIle());
    ds.setParam(QStringLiteral("CARIKOD"), cariKod);
    s.bagla(ds);
    ds.open();
    CariHareketToplami t;
    t.sayi = ds.value(QStringLiteral("SAYI")).toInt();
    t.borc = Decimal::fromVariant(ds.value(QStringLiteral("BORC")));
    t.alacak = Decimal::fromVariant(ds.value(QStringLiteral("ALACAK")));
    return t;
}

QList<ParaBirimiToplami> CariHareketleri::paraBirimiToplamlari(const QSqlDatabase& db, const QString& cariKod,
                                                               const CariHareketKriteri& k)
{
    const SqlKosulu s = kosul(k, CariHareketSekmesi::Ayrinti);
    Dataset ds(db);
    ds.setReadOnly(true);
    ds.setSql(QStringLiteral("SELECT H.PARABIRIMI, MAX(P.KURADI) AS KURADI, SUM(H.KBORC) AS KBORC, "
                             "SUM(H.KALACAK) AS KALACAK, SUM(H.BORC) AS BORC, SUM(H.ALACAK) AS ALACAK "
                             "FROM CARI_HAREKET_AYRINTI H LEFT JOIN KUR_BASLIK P ON P.KURNO = H.PARABIRIMI "
                             "WHERE H.CARIKOD = :CARIKOD")
              + s.veIle() + QStringLiteral(" GROUP BY H.PARABIRIMI ORDER BY H.PARABIRIMI"));
    ds.setParam(QStringLiteral("CARIKOD"), cariKod);
    s.bagla(ds);
    ds.open();
    QList<ParaBirimiToplami> sonuc;
    for (ds.first(); !ds.eof(); ds.next()) {
        ParaBirimiToplami t;
        t.paraBirimi = ds.value(QStringLiteral("PARABIRIMI")).toInt();
        t.ad = ds.value(QStringLiteral("KURADI")).toString().trimmed();
        t.borc = Decimal::fromVariant(ds.value(QStringLiteral("KBORC")));
        t.alacak = Decimal::fromVariant(ds.value(QStringLiteral("KALACAK")));
        const Decimal tl = Decimal::fromVariant(ds.value(QStringLiteral("BORC")))
                           + Decimal::fromVariant(ds.value(QStringLiteral("ALACAK")));
        const Decimal dv = t.borc + t.alacak;
        // Weighting both sides keeps the rate defined when the balance is zero.
        if (!dv.isZero())
            t.ortKur = tl.divide(dv, 8);
        sonuc << t;
    }
    return sonuc;
}

CariBelgeToplamlari CariHareketleri::belgeToplamlari(const QSqlDatabase& db, const QString& cariKod)
{
    CariBelgeToplamlari t;
    auto toplam = [&](const QString& sql, const QVariantList& degerler) {
        QSqlQuery q = runQuery(db, sql, degerler);
        return q.next() ? Decimal::fromVariant(q.value(0)) : Decimal();
    };
    if (tableExists(db, QStringLiteral("FATURA"))) {
        const QString sql = QStringLiteral("SELECT SUM(GENELTOPLAM) FROM FATURA WHERE TIP = ? AND CARIKOD = ?");
        t.alis = toplam(sql, {1, cariKod});
        t.satis = toplam(sql, {2, cariKod});
    }
    if (tableExists(db, QStringLiteral("STOK_FIS"))) {
        const QString sql = QStringLiteral("SELECT SUM(GENELTOPLAM) FROM STOK_FIS WHERE TIP = ? AND CARIKOD = ?");
        t.giris = toplam(sql, {1, cariKod});
        t.cikis = toplam(sql, {2, cariKod});
    }
    // Notes and cheques in the portfolio (state 0) or handed back (5).
    if (tableExists(db, QStringLiteral("SENETLER_ALINAN")))
        t.senetler = toplam(QStringLiteral("SELECT SUM(TUTAR) FROM SENETLER_ALINAN "
                                           "WHERE (SENETDURUMU = 0 OR SENETDURUMU = 5) AND ALINANKISI = ?"),
                            {cariKod});
    if (tableExists(db, QStringLiteral("CEKLER_ALINAN")))
        t.cekler = toplam(QStringLiteral("SELECT SUM(TUTAR) FROM CEKLER_ALINAN "
                                         "WHERE (CEKDURUMU = 0 OR CEKDURUMU = 5) AND ALINANKISI = ?"),
                          {cariKod});
    return t;
}

std::optional<BelgeHedefi> CariHareketleri::belgeHedefi(const QSqlDatabase& db, CariHareketSekmesi sekme,
                                                        const QVariant& islemKodu, const QVariant& tipi,
                                                        const QString& dosyaNo, const QVariant& islemNo)
{
    if (islemKodu.isNull())
        return std::nullopt;
    const int kod = islemKodu.toInt();
    const int tip = tipi.isNull() ? -1 : tipi.toInt();
    const QString no = dosyaNo.trimmed();
    auto fis = [&](const char* sinif, const char* ad) {
        return BelgeHedefi{QString::fromLatin1(sinif), QString::fromUtf8(ad), no};
    };
    auto fatura = [&](const char* sinif, const char* ad) -> std::optional<BelgeHedefi> {
        if (islemNo.isNull())
            return std::nullopt;
        qint64 anahtar = islemNo.toLongLong();
        if (sekme != CariHareketSekmesi::Genel) {
            QSqlQuery q = runQuery(db, QStringLiteral("SELECT LINEINDEX FROM FATURA_HAREKET WHERE INDEXNO = ?"),
                                   {anahtar});
            if (!q.next())
                return std::nullopt;
            anahtar = q.value(0).toLongLong();
        }
        return BelgeHedefi{QString::fromLatin1(sinif), QString::fromUtf8(ad), QString::number(anahtar)};
    };
    switch (kod) {
    case 1: return fatura("TF_Fatura_Satis", "Satış Faturası");
    case 2: return fatura("TF_Fatura_Alis", "Alış Faturası");
    case 3: return fis("TF_Cari_Cikis_Fisi", "Tediye Fişi");
    case 4: return fis("TF_Cari_Giris_Fis", "Tahsilat Fişi");
    case 5:
        if (tip == 1)
            return fis("TF_Cari_Cikis_Fisi", "Tediye Fişi");
        if (tip == 2)
            return fis("TF_Cari_Giris_Fis", "Tahsilat Fişi");
        return std::nullopt;
    case 6:
        if (tip == 1)
            return fis("TF_Banka_Giris_Fisi", "Banka Giriş Fişi");
        if (tip == 2)
            return fis("TF_Banka_Cikis_Fisi", "Banka Çıkış Fişi");
        return std::nullopt;
    case 10: return fis("TF_Stok_Giris_Fisleri", "Stok Giriş Fişi");
    case 11: return fis("TF_Stok_Cikis_Fisleri", "Stok Çıkış Fişi");
    case 12: return fis("TF_Kasa_Giris_Fisi", "Kasa Giriş Fişi");
    case 13: return fis("TF_Kasa_Cikis_Fisi", "Kasa Çıkış Fişi");
    case 14: return fis("TF_Genel_Gider", "Genel Gider Fişi");
    case 15:
    case 16:
    case 25:
    case 26: {
        BelgeHedefi h = fis("TF_Cek_senet", "Çek / Senet İşlemleri");
        if (sekme == CariHareketSekmesi::Genel) {
            const int nokta = no.indexOf(QLatin1Char('.'));
            h.anahtar = nokta < 0 ? QString() : no.left(nokta);
        }
        return h;
    }
    case 24: return fis("TF_SHG_Fisi", "Servis Hizmet Gelir Fişi");
    default: return std::nullopt;
    }
}

QList<QPair<QVariant, QString>> CariHareketleri::merkezler(const QSqlDatabase& db)
{
    QList<QPair<QVariant, QString>> l;
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT INDEXNO, ACIKLAMA FROM SORUMLULUK_MERKEZI WHERE AKTIF = 1 ORDER BY ACIKLAMA"));
    while (q.next())
        l << qMakePair(q.value(0), q.value(1).toString().trimmed());
    return l;
}

QList<QPair<QVariant, QString>> CariHareketleri::paraBirimleri(const QSqlDatabase& db)
{
    QList<QPair<QVariant, QString>> l;
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT KURNO, KURADI FROM KUR_BASLIK ORDER BY KURNO"));
    while (q.next())
        l << qMakePair(q.value(0), q.value(1).toString().trimmed());
    return l;
}

BelgeHedefi CariHareketleri::yeniBelge(YeniBelge tur, const QString& cariKod)
{
    auto h = [&](const char* sinif, const char* ad) {
        return BelgeHedefi{QString::fromLatin1(sinif), QString::fromUtf8(ad), cariKod};
    };
    switch (tur) {
    case YeniBelge::SatisFaturasi: return h("TF_Fatura_Satis", "Satış Faturası");
    case YeniBelge::AlisFaturasi: return h("TF_Fatura_Alis", "Alış Faturası");
    case YeniBelge::TediyeFisi: return h("TF_Cari_Cikis_Fisi", "Tediye Fişi");
    case YeniBelge::TahsilatFisi: return h("TF_Cari_Giris_Fis", "Tahsilat Fişi");
    case YeniBelge::StokGiris: return h("TF_Stok_Giris_Fisleri", "Stok Giriş Fişi");
    case YeniBelge::StokCikis: return h("TF_Stok_Cikis_Fisleri", "Stok Çıkış Fişi");
    case YeniBelge::CekSenet: return h("TF_Cek_senet", "Çek / Senet İşlemleri");
    }
    return {};
}

BelgeHedefi CariHareketleri::faturaListesi(bool alis, const QString& cariKod)
{
    if (alis)
        return {QStringLiteral("TF_Fatura_Alis_Liste"), QStringLiteral("Alış Faturası Liste"), cariKod};
    return {QStringLiteral("TF_Fatura_Satis_Liste"), QStringLiteral("Satış Fatura Listesi"), cariKod};
}

BelgeHedefi CariHareketleri::stokFisListesi(bool giris, const QString& cariKod)
{
    if (giris)
        return {QStringLiteral("TF_Stok_Giris_Fisleri_Liste"), QStringLiteral("Stok Giriş Fişleri Listesi"), cariKod,
                std::nullopt, true};
    return {QStringLiteral("TF_Stok_Cikis_Fisleri_Liste"), QStringLiteral("Stok Çıkış Fişleri Listesi"), cariKod,
            std::nullopt, true};
}

BelgeHedefi CariHareketleri::portfoyListesi(bool senet, const QString& cariKod)
{
    return {QStringLiteral("TF_Cek_Senet_Listeleme"), QStringLiteral("Çek Senet Listeleme"), cariKod, senet ? 3 : 1};
}

} // namespace darvo
