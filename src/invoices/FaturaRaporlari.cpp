#include "invoices/FaturaRaporlari.h"
#include "accounts/AccountLookups.h"
#include "invoices/InvoiceLookups.h"
#include "shell/ShellLookups.h"

#include "accounts/CariKriterleri.h"
#include "db/Connection.h"
#include "invoices/FaturaRaporDokumleri.h"
#include "report/TempTable.h"
#include "stock/StokKriterleri.h"

#include <QSqlQuery>

#include <stdexcept>

namespace darvo::invoices {

using report::Criterion;

namespace {

const QString Cari = QStringLiteral("cari");
const QString Stok = QStringLiteral("stok");
const QString OzelKod = QStringLiteral("ozelKod");
const QString Merkez = QStringLiteral("merkez");
const QString AcikKapali = QStringLiteral("acikKapali");
const QString Tur = QStringLiteral("tur");
const QString Iade = QStringLiteral("iade");
const QString Personel = QStringLiteral("personel");
const QString FatNo = QStringLiteral("fatNo");
const QString Tutar = QStringLiteral("tutar");
const QString Tarih = QStringLiteral("tarih");
const QString Pozitif = QStringLiteral("pozitif");

QString metin(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

std::optional<Decimal> tutarSiniri(const QString& yazilan)
{
    const QString t = yazilan.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    if (auto d = Decimal::parseDisplay(t))
        return d;
    if (auto d = Decimal::parse(t))
        return d;
    throw std::runtime_error(QStringLiteral("'%1' geçerli bir sayı değil").arg(t).toStdString());
}

Criterion cariAraligi(const QString& kod, const QString& ad)
{
    return Criterion::codeRange(Cari, QString(), report::accountChoices(&cariKodlariVeAdlari), {}, {kod, ad});
}

Criterion stokAraligi()
{
    return Criterion::codeRange(Stok, QString(), report::accountChoices(&stock::stokKodlariVeAdlari), {},
                                {QStringLiteral("Stok Kod"), QStringLiteral("Stok Adı")});
}

Criterion turSecimi()
{
    return Criterion::radio(Tur, QStringLiteral("Fatura Türü "),
                            {QStringLiteral("Hepsi"), QStringLiteral("Alış"), QStringLiteral("Satış")});
}

Criterion iadeSecimi()
{
    return Criterion::radio(Iade, QString(),
                            {QStringLiteral("Hepsi"), QStringLiteral("İade Olmayanlar"), QStringLiteral("İade Olanlar")});
}

Criterion acikKapaliSecimi()
{
    return Criterion::radio(AcikKapali, QString(),
                            {QStringLiteral("Hepsi"), QStringLiteral("Açık Faturalar"), QStringLiteral("Kapalı Faturalar")});
}

Criterion personelSecimi(const QString& baslik)
{
    return Criterion::combo(Personel, baslik, report::lookupChoices(Lookup::SalesPersonnel), QStringLiteral("<Hepsi>"));
}

// A quantity of line H in the main unit of its stock S, as the stock
// movement counts it; a line in the main unit is taken as it is.
QString anaBirimMiktari()
{
    return QStringLiteral(
        "CASE WHEN H.BIRIM IS NOT DISTINCT FROM S.BIRIM OR (S.BIRIM IS NULL AND H.BIRIM = 0) THEN H.MIKTAR "
        "ELSE MIKTAR_CARP_CARPAN(H.MIKTAR, CASE WHEN H.BIRIM IS NOT DISTINCT FROM S.BIRIM2 THEN COALESCE(S.BCARPAN2, 1) "
        "WHEN H.BIRIM IS NOT DISTINCT FROM S.BIRIM3 THEN COALESCE(S.BCARPAN3, 1) ELSE 1 END) END");
}

} // namespace

bool faturaRaporTuruMu(int n)
{
    return n == 0 || n == 1 || n == 2 || n == 5;
}

bool faturaStokRaporTuruMu(int n)
{
    return n == 1 || n == 2;
}

FaturaRaporKriteri FaturaRaporKriteri::of(const report::Criteria& c)
{
    FaturaRaporKriteri k;
    k.cariBas = metin(c.from(Cari));
    k.cariBit = metin(c.to(Cari));
    k.stokBas = metin(c.from(Stok));
    k.stokBit = metin(c.to(Stok));
    k.ozelKod = metin(c.value(OzelKod));
    k.sMerkezi = c.key(Merkez);
    k.acikKapali = c.choice(AcikKapali);
    k.tur = c.choice(Tur);
    k.iade = c.choice(Iade);
    k.personel = metin(c.value(Personel));
    k.fatNoBas = metin(c.from(FatNo));
    k.fatNoBit = metin(c.to(FatNo));
    k.tutarAlt = tutarSiniri(c.from(Tutar).toString());
    k.tutarUst = tutarSiniri(c.to(Tutar).toString());
    k.baslangic = c.from(Tarih).toDate();
    k.bitis = c.to(Tarih).toDate();
    k.tarihSiniri = c.isOn(Tarih) && k.baslangic.isValid() && k.bitis.isValid();
    k.sifirdanBuyuk = c.isOn(Pozitif);
    for (int i = 0; i < 4; ++i)
        k.stokOzelKod[i] = metin(c.value(QStringLiteral("ozelkod%1").arg(i + 1)));
    k.depo = c.key(QStringLiteral("depo"));
    return k;
}

QList<Criterion> faturaKriterleri(FaturaRaporTuru tur)
{
    QList<Criterion> k{
        cariAraligi(QStringLiteral("Cari Kod "), QStringLiteral("Ad Soyad ")),
        Criterion::combo(OzelKod, QStringLiteral("Özel Kod 1"), report::lookupChoices(Lookup::InvoiceSpecialCodes),
                         QStringLiteral("<Seçimsiz>")),
        Criterion::combo(Merkez, QStringLiteral("S Merkezi"), report::lookupChoices(Lookup::ActiveCentres),
                         QStringLiteral("<Hepsi>")),
        acikKapaliSecimi(),
        turSecimi(),
        iadeSecimi(),
        personelSecimi(QStringLiteral("Personel Adı")),
        Criterion::textRange(FatNo, QStringLiteral("Fatura Numarası"), 30)
            .typedAs({QStringLiteral("den büyük"), QStringLiteral("den küçük")}),
    };
    // The amount limits belong to the plain list alone.
    if (tur == FaturaRaporTuru::Liste)
        k << Criterion::textRange(Tutar, QStringLiteral("Fatura Tutarı"), 20)
                 .typedAs({QStringLiteral("den Büyük"), QStringLiteral("den Küçük")});
    k << Criterion::dateRange(Tarih, QStringLiteral("Fatura Tarihi"), Criterion::CheckBox, true,
                              report::StartDay::MonthStart, report::StartDay::Today);
    return k;
}

QList<Criterion> faturaStokKriterleri(FaturaStokRaporTuru tur)
{
    QList<Criterion> k{
        cariAraligi(QStringLiteral("Cari Kod "), QStringLiteral("Ad Soyad ")),
        stokAraligi(),
        Criterion::combo(OzelKod, QStringLiteral("Özel Kod 1 :"), report::lookupChoices(Lookup::InvoiceSpecialCodes),
                         QStringLiteral("<Seçimsiz>")),
        acikKapaliSecimi(),
        turSecimi(),
        iadeSecimi(),
        Criterion::dateRange(Tarih, QStringLiteral("Fatura Tarihi"), Criterion::CheckBox, false,
                             report::StartDay::YearStart, report::StartDay::Today),
    };
    if (tur == FaturaStokRaporTuru::Envanter)
        k << Criterion::check(Pozitif, QStringLiteral("Miktarı Sıfırdan Büyük Olanlar"));
    return k;
}

QList<Criterion> otvKriterleri()
{
    QList<Criterion> k{cariAraligi(QStringLiteral("Cari Kod :"), QStringLiteral("Ad Soyad :"))};
    k << stock::stokKriterleri(stock::StokKutulari::Kod | stock::StokKutulari::OzelKodlar | stock::StokKutulari::Depo);
    k << Criterion::combo(OzelKod, QStringLiteral("Fatura Özel Kod :"), report::lookupChoices(Lookup::InvoiceSpecialCodes),
                          QStringLiteral("<Seçimsiz>"))
      << personelSecimi(QStringLiteral("Personel Adı :")) << turSecimi() << iadeSecimi()
      << Criterion::dateRange(Tarih, QStringLiteral("Hareket Tarihleri "), Criterion::CheckBox, false,
                              report::StartDay::YearStart, report::StartDay::Today)
      << Criterion::check(QStringLiteral("yatay"), QStringLiteral("Raporu Yatay Dök "));
    return k;
}

SqlKosulu faturaRaporKosulu(const FaturaRaporKriteri& k, const QString& stokKolonu)
{
    SqlKosulu s;
    if (!k.cariBas.isEmpty())
        s.metinKosulu(QStringLiteral("F.CARIKOD >= "), QStringLiteral("CARI1"), k.cariBas);
    if (!k.cariBit.isEmpty())
        s.metinKosulu(QStringLiteral("F.CARIKOD <= "), QStringLiteral("CARI2"), k.cariBit);
    if (!stokKolonu.isEmpty() && !k.stokBas.isEmpty())
        s.metinKosulu(stokKolonu + QStringLiteral(" >= "), QStringLiteral("STOK1"), k.stokBas);
    if (!stokKolonu.isEmpty() && !k.stokBit.isEmpty())
        s.metinKosulu(stokKolonu + QStringLiteral(" <= "), QStringLiteral("STOK2"), k.stokBit);
    if (!k.ozelKod.isEmpty())
        s.metinKosulu(QStringLiteral("F.OZELKOD = "), QStringLiteral("OZELKOD"), k.ozelKod);
    if (k.sMerkezi) {
        s.ekle(QStringLiteral("F.S_MERKEZI = :MERKEZ"));
        s.deger(QStringLiteral("MERKEZ"), *k.sMerkezi);
    }
    if (k.acikKapali > 0) {
        s.ekle(QStringLiteral("F.ACIKKAPALI = :ACIKKAPALI"));
        s.deger(QStringLiteral("ACIKKAPALI"), k.acikKapali - 1);
    }
    if (k.tur > 0) {
        s.ekle(QStringLiteral("F.TIP = :TIP"));
        s.deger(QStringLiteral("TIP"), k.tur);
    }
    if (k.iade > 0) {
        s.ekle(QStringLiteral("F.IADE = :IADE"));
        s.deger(QStringLiteral("IADE"), k.iade - 1);
    }
    if (!k.personel.isEmpty())
        s.metinKosulu(QStringLiteral("F.PERSONEL = "), QStringLiteral("PERSONEL"), k.personel);
    if (!k.fatNoBas.isEmpty())
        s.metinKosulu(QStringLiteral("F.FATNO >= "), QStringLiteral("FATNO1"), k.fatNoBas);
    if (!k.fatNoBit.isEmpty())
        s.metinKosulu(QStringLiteral("F.FATNO <= "), QStringLiteral("FATNO2"), k.fatNoBit);
    if (k.tutarAlt) {
        s.ekle(QStringLiteral("F.GENELTOPLAM >= :TUTAR1"));
        s.deger(QStringLiteral("TUTAR1"), k.tutarAlt->toString());
    }
    if (k.tutarUst) {
        s.ekle(QStringLiteral("F.GENELTOPLAM <= :TUTAR2"));
        s.deger(QStringLiteral("TUTAR2"), k.tutarUst->toString());
    }
    if (k.tarihSiniri)
        s.gunler(QStringLiteral("F.TARIH"), k.baslangic, k.bitis);
    return s;
}

SqlKosulu otvKosulu(const FaturaRaporKriteri& k)
{
    SqlKosulu s;
    if (!k.cariBas.isEmpty())
        s.metinKosulu(QStringLiteral("V.CARIKOD >= "), QStringLiteral("CARI1"), k.cariBas);
    if (!k.cariBit.isEmpty())
        s.metinKosulu(QStringLiteral("V.CARIKOD <= "), QStringLiteral("CARI2"), k.cariBit);
    if (!k.stokBas.isEmpty())
        s.metinKosulu(QStringLiteral("V.STOKKODU >= "), QStringLiteral("STOK1"), k.stokBas);
    if (!k.stokBit.isEmpty())
        s.metinKosulu(QStringLiteral("V.STOKKODU <= "), QStringLiteral("STOK2"), k.stokBit);
    for (int i = 0; i < 4; ++i)
        if (!k.stokOzelKod[i].isEmpty())
            s.metinKosulu(QStringLiteral("V.SOZELKOD%1 = ").arg(i + 1), QStringLiteral("SOZELKOD%1").arg(i + 1),
                          k.stokOzelKod[i]);
    if (k.depo) {
        s.ekle(QStringLiteral("V.DEPONO = :DEPO"));
        s.deger(QStringLiteral("DEPO"), *k.depo);
    }
    if (k.tarihSiniri)
        s.gunler(QStringLiteral("V.TARIH"), k.baslangic, k.bitis);
    if (k.tur > 0) {
        s.ekle(QStringLiteral("V.FATURATIP = :TIP"));
        s.deger(QStringLiteral("TIP"), k.tur);
    }
    if (k.iade > 0) {
        s.ekle(QStringLiteral("V.IADE = :IADE"));
        s.deger(QStringLiteral("IADE"), k.iade - 1);
    }
    if (!k.ozelKod.isEmpty())
        s.metinKosulu(QStringLiteral("V.FOZELKOD = "), QStringLiteral("FOZELKOD"), k.ozelKod);
    if (!k.personel.isEmpty())
        s.metinKosulu(QStringLiteral("V.PERSONEL = "), QStringLiteral("PERSONEL"), k.personel);
    return s;
}

RaporSorgusu faturaRaporSorgusu(FaturaRaporTuru tur, const FaturaRaporKriteri& k)
{
    RaporSorgusu q;
    q.kosul = faturaRaporKosulu(k);
    const QString cari = QStringLiteral(" LEFT JOIN CARI_BASLIK C ON C.CARIKOD = F.CARIKOD");
    switch (tur) {
    case FaturaRaporTuru::Liste:
        q.sql = QStringLiteral("SELECT F.INDEXNO, F.TARIH, F.FATNO, F.ODEMETARIHI, F.TIP, F.CARIKOD, "
                               "C.ADISOYADI AS CARIAD, F.IRSNOLARI, F.KDVMATRAHI, F.KDVTUTARI, F.GENELTOPLAM, "
                               "F.FATURATEV FROM FATURA F")
            + cari + q.kosul.whereIle() + QStringLiteral(" ORDER BY F.TARIH, F.FATNO, F.INDEXNO");
        break;
    case FaturaRaporTuru::DetayliListe:
        q.sql = QStringLiteral("SELECT H.INDEXNO, H.STOKKODU, S.STOKAD, B.BIRIMADI, H.NETFIYAT, H.MIKTAR, "
                               "H.KDVMATRAHI, H.KDVTUTARI, H.TOPLAMFIYAT, F.INDEXNO AS FATURA, F.TIP, F.TARIH, "
                               "F.FATNO, F.CARIKOD, C.ADISOYADI AS CARIAD "
                               "FROM FATURA F JOIN FATURA_HAREKET H ON H.LINEINDEX = F.INDEXNO "
                               "LEFT JOIN STOK S ON S.STOKKODU = H.STOKKODU "
                               "LEFT JOIN STOK_BIRIMLER B ON B.BIRIMKODU = H.BIRIM")
            + cari + q.kosul.whereIle() + QStringLiteral(" ORDER BY F.TARIH, F.FATNO, F.INDEXNO, H.INDEXNO");
        break;
    case FaturaRaporTuru::KdvDurum: {
        // Each side's figures in its own columns; a return takes back.
        const auto yan = [](int tip, const QString& kolon, const QString& ad) {
            return QStringLiteral("IIF(F.TIP = %1, IIF(F.IADE = 1, -F.%2, F.%2), 0) AS %3").arg(tip).arg(kolon, ad);
        };
        q.sql = QStringLiteral("SELECT F.INDEXNO, F.TARIH, F.ODEMETARIHI, F.CARIKOD, C.ADISOYADI AS CARIAD, F.TIP, "
                               "F.IADE, F.FATNO, ")
            + QStringList{yan(1, QStringLiteral("KDVMATRAHI"), QStringLiteral("ALIS_MATRAH")),
                          yan(1, QStringLiteral("KDVTUTARI"), QStringLiteral("ALIS_KDV")),
                          yan(1, QStringLiteral("GENELTOPLAM"), QStringLiteral("ALIS_TUTAR")),
                          yan(2, QStringLiteral("KDVMATRAHI"), QStringLiteral("SATIS_MATRAH")),
                          yan(2, QStringLiteral("KDVTUTARI"), QStringLiteral("SATIS_KDV")),
                          yan(2, QStringLiteral("GENELTOPLAM"), QStringLiteral("SATIS_TUTAR"))}
                  .join(QStringLiteral(", "))
            + QStringLiteral(" FROM FATURA F") + cari + q.kosul.whereIle()
            + QStringLiteral(" ORDER BY F.TARIH, F.FATNO, F.INDEXNO");
        break;
    }
    case FaturaRaporTuru::Personel:
        q.sql = QStringLiteral("SELECT F.INDEXNO, F.TARIH, P.ADISOYADI AS PERSONELAD, F.FATNO, F.ODEMETARIHI, "
                               "F.CARIKOD, C.ADISOYADI AS CARIAD, F.ARATOPLAM, "
                               "F.KALEMISKONTOSU + F.ALTISKONTO AS ISKONTO, F.KDVMATRAHI, F.KDVTUTARI, "
                               "F.GENELTOPLAM FROM FATURA F LEFT JOIN PERSONEL P ON P.PERSONELKODU = F.PERSONEL")
            + cari + q.kosul.whereIle() + QStringLiteral(" ORDER BY F.TARIH, F.FATNO, F.INDEXNO");
        break;
    }
    return q;
}

RaporSorgusu faturaStokHareketSorgusu(const FaturaRaporKriteri& k)
{
    RaporSorgusu q;
    q.kosul = faturaRaporKosulu(k, QStringLiteral("H.STOKKODU"));
    q.sql = QStringLiteral("SELECT F.TARIH, F.FATNO, F.TIP, F.CARIKOD, C.ADISOYADI AS CARIAD, H.STOKKODU, S.STOKAD, "
                           "H.FIYAT, H.MIKTAR, H.ISK1, H.ISK2, H.NETFIYAT, "
                           "MIKTAR_CARP_FIYAT(H.MIKTAR, H.NETFIYAT) AS TUTAR, K.KURADI AS PARABIRIMIADI, "
                           "H.BRUTTUTAR - H.ISKTOPLAM AS TL_TUTAR "
                           "FROM FATURA F JOIN FATURA_HAREKET H ON H.LINEINDEX = F.INDEXNO "
                           "LEFT JOIN STOK S ON S.STOKKODU = H.STOKKODU "
                           "LEFT JOIN KUR_BASLIK K ON K.KURNO = H.PARABIRIMI "
                           "LEFT JOIN CARI_BASLIK C ON C.CARIKOD = F.CARIKOD")
        + q.kosul.whereIle() + QStringLiteral(" ORDER BY F.TARIH, F.FATNO, F.INDEXNO, H.INDEXNO");
    return q;
}

int faturaliStokEnvanteriniYaz(const QSqlDatabase& db, const FaturaRaporKriteri& k)
{
    // The invoices' conditions go into the join: a stock of the range whose
    // lines all fall outside them is listed with nothing bought or sold.
    const SqlKosulu fatura = faturaRaporKosulu(k);
    SqlKosulu s = fatura;
    QStringList stok;
    if (!k.stokBas.isEmpty()) {
        stok << QStringLiteral("S.STOKKODU >= CAST(:STOK1 AS VARCHAR(1000))");
        s.deger(QStringLiteral("STOK1"), k.stokBas);
    }
    if (!k.stokBit.isEmpty()) {
        stok << QStringLiteral("S.STOKKODU <= CAST(:STOK2 AS VARCHAR(1000))");
        s.deger(QStringLiteral("STOK2"), k.stokBit);
    }
    // Each line's quantity is worked out once, signed by its return flag,
    // and summed by side.
    const QString alis = QStringLiteral("COALESCE(SUM(IIF(X.TIP = 1, X.M, 0)), 0)");
    const QString satis = QStringLiteral("COALESCE(SUM(IIF(X.TIP = 2, X.M, 0)), 0)");
    const QString sql = QStringLiteral("INSERT INTO TEMP (ALAN1, ALAN11, ALAN12, ALAN13) "
                                       "SELECT X.STOKKODU, %1, %2, X.MALIYETORT FROM ("
                                       "SELECT S.STOKKODU, S.MALIYETORT, F.TIP, "
                                       "IIF(F.INDEXNO IS NULL, 0, IIF(F.IADE = 1, -1, 1) * %3) AS M FROM STOK S "
                                       "LEFT JOIN FATURA_HAREKET H ON H.STOKKODU = S.STOKKODU "
                                       "LEFT JOIN FATURA F ON F.INDEXNO = H.LINEINDEX%4")
                            .arg(alis, satis, anaBirimMiktari(), fatura.veIle())
        + (stok.isEmpty() ? QString() : QStringLiteral(" WHERE ") + stok.join(QStringLiteral(" AND ")))
        + QStringLiteral(") X GROUP BY X.STOKKODU, X.MALIYETORT")
        + (k.sifirdanBuyuk ? QStringLiteral(" HAVING %1 > %2").arg(alis, satis) : QString())
        + QStringLiteral(" ORDER BY X.STOKKODU");
    report::TempTemizle(db);
    QSqlQuery q(db);
    q.prepare(sql);
    for (auto it = s.degerler.cbegin(); it != s.degerler.cend(); ++it)
        q.bindValue(QLatin1Char(':') + it.key(), it.value());
    if (!q.exec())
        throw DatabaseError(q.lastError());
    return q.numRowsAffected();
}

QString envanterSatirlariSql()
{
    return QStringLiteral("SELECT T.ALAN1 AS STOKKODU, S.STOKAD, T.ALAN11 AS GIRIS, T.ALAN12 AS CIKIS, "
                          "T.ALAN11 - T.ALAN12 AS KALAN, T.ALAN13 AS MALIYET, "
                          "MIKTAR_CARP_FIYAT(CAST(T.ALAN11 - T.ALAN12 AS NUMERIC(18, 4)), "
                          "CAST(T.ALAN13 AS NUMERIC(18, 6))) AS TUTAR "
                          "FROM TEMP T LEFT JOIN STOK S ON S.STOKKODU = T.ALAN1 ORDER BY T.ALAN1, T.INDEXNO");
}

RaporSorgusu otvSorgusu(const FaturaRaporKriteri& k)
{
    RaporSorgusu q;
    q.kosul = otvKosulu(k);
    q.sql = QStringLiteral("SELECT V.STOKKODU, V.STOKAD, V.MIKTAR1, V.BIRIM1, V.MIKTAR2, V.BIRIM2, V.OTVORAN, "
                           "V.OTVTUTAR, V.FATURATIP, V.TARIH, V.PERSONEL, V.IADE, V.DEPONO, V.SOZELKOD1, V.SOZELKOD2, "
                           "V.SOZELKOD3, V.SOZELKOD4, V.FOZELKOD, V.FATNO, V.CARIKOD, V.CARIAD FROM VW_OTV_LISTESI V")
        + q.kosul.whereIle() + QStringLiteral(" ORDER BY V.TARIH, V.FATNO, V.INDEXNO");
    return q;
}

QString otvBasligi(int tur)
{
    switch (tur) {
    case 1: return QStringLiteral("ÖTV DURUM ANALİZ ALIŞ");
    case 2: return QStringLiteral("ÖTV DURUM ANALİZ SATIŞ");
    default: return QStringLiteral("ÖTV DURUM ANALİZ GENEL");
    }
}

report::Report faturaRaporu(const QSqlDatabase& db, FaturaRaporTuru tur, const report::Criteria& c)
{
    const RaporSorgusu q = faturaRaporSorgusu(tur, FaturaRaporKriteri::of(c));
    return faturaRaporDokumu(report::FirmaBasligi::oku(db), tur,
                             report::TableSource::fromCondition(db, q.sql, q.kosul));
}

report::Report faturaStokRaporu(const QSqlDatabase& db, FaturaStokRaporTuru tur, const report::Criteria& c)
{
    const FaturaRaporKriteri k = FaturaRaporKriteri::of(c);
    if (tur == FaturaStokRaporTuru::Hareket) {
        const RaporSorgusu q = faturaStokHareketSorgusu(k);
        return faturaStokMizanDokumu(report::FirmaBasligi::oku(db), tur,
                                     report::TableSource::fromCondition(db, q.sql, q.kosul), firmaParaBirimi(db));
    }
    faturaliStokEnvanteriniYaz(db, k);
    return faturaStokMizanDokumu(report::FirmaBasligi::oku(db), tur,
                                 report::TableSource::fromSql(db, envanterSatirlariSql()), QString());
}

report::Report otvRaporu(const QSqlDatabase& db, const report::Criteria& c)
{
    const FaturaRaporKriteri k = FaturaRaporKriteri::of(c);
    const RaporSorgusu q = otvSorgusu(k);
    return otvDokumu(report::FirmaBasligi::oku(db), otvBasligi(k.tur), c.isOn(QStringLiteral("yatay")),
                     report::TableSource::fromCondition(db, q.sql, q.kosul));
}

} // namespace darvo::invoices
