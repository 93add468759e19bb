#include "dispatch/IrsaliyeRapor.h"
#include "accounts/AccountLookups.h"

#include "accounts/SlipLookups.h"
#include "dispatch/IrsaliyeListe.h"

#include <QDateTime>

namespace darvo::dispatch {

using report::Criterion;

namespace {

const QString Cari = QStringLiteral("cari");
const QString OzelKod = QStringLiteral("ozelKod");
const QString Merkez = QStringLiteral("merkez");
const QString Fatura = QStringLiteral("fatura");
const QString Tur = QStringLiteral("tur");
const QString Iade = QStringLiteral("iade");
const QString Tarih = QStringLiteral("tarih");

QString metin(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

} // namespace

IrsaliyeRaporKriteri IrsaliyeRaporKriteri::of(const report::Criteria& c)
{
    IrsaliyeRaporKriteri k;
    k.cariBaslangic = metin(c.from(Cari));
    k.cariBitis = metin(c.to(Cari));
    k.ozelKod = metin(c.value(OzelKod));
    k.sMerkezi = c.value(Merkez);
    k.faturaDurumu = c.choice(Fatura);
    k.tur = c.choice(Tur);
    k.iade = c.choice(Iade);
    k.tarihSiniri = c.isOn(Tarih);
    k.baslangic = c.from(Tarih).toDate();
    k.bitis = c.to(Tarih).toDate();
    return k;
}

SqlKosulu irsaliyeRaporKosulu(const IrsaliyeRaporKriteri& k)
{
    SqlKosulu s;
    if (!k.cariBaslangic.isEmpty()) {
        s.ekle(QStringLiteral("I.CARIKOD >= CAST(:CARI1 AS VARCHAR(100))"));
        s.deger(QStringLiteral("CARI1"), k.cariBaslangic);
    }
    if (!k.cariBitis.isEmpty()) {
        s.ekle(QStringLiteral("I.CARIKOD <= CAST(:CARI2 AS VARCHAR(100))"));
        s.deger(QStringLiteral("CARI2"), k.cariBitis);
    }
    if (!k.ozelKod.isEmpty()) {
        s.ekle(QStringLiteral("I.OZELKOD = CAST(:OZELKOD AS VARCHAR(100))"));
        s.deger(QStringLiteral("OZELKOD"), k.ozelKod);
    }
    if (!k.sMerkezi.isNull() && !k.sMerkezi.toString().isEmpty()) {
        s.ekle(QStringLiteral("I.S_MERKEZI = :MERKEZ"));
        s.deger(QStringLiteral("MERKEZ"), k.sMerkezi);
    }
    if (k.faturaDurumu > 0) {
        s.ekle(QStringLiteral("COALESCE(I.FATURALASTIMI, 0) = :FATURALASTIMI"));
        s.deger(QStringLiteral("FATURALASTIMI"), k.faturaDurumu - 1);
    }
    if (k.tur > 0) {
        s.ekle(QStringLiteral("I.TIP = :TIP"));
        s.deger(QStringLiteral("TIP"), k.tur);
    }
    if (k.iade > 0) {
        s.ekle(QStringLiteral("COALESCE(I.IADE, 0) = :IADE"));
        s.deger(QStringLiteral("IADE"), k.iade - 1);
    }
    if (k.tarihSiniri) {
        // The end day is taken whole: before the start of the next day.
        s.ekle(QStringLiteral("I.TARIH >= :BAS AND I.TARIH < :BIT"));
        s.deger(QStringLiteral("BAS"), QDateTime(k.baslangic, QTime(0, 0)));
        s.deger(QStringLiteral("BIT"), QDateTime(k.bitis.addDays(1), QTime(0, 0)));
    }
    return s;
}

QList<Criterion> irsaliyeKriterleri()
{
    return {
        Criterion::codeRange(Cari, QString(), &accountChoicesByCode,
                             {QStringLiteral("Başlangıç Cari :"), QStringLiteral("Bitiş Cari :")},
                             {QStringLiteral("Cari Kod"), QStringLiteral("Cari Adı")}),
        Criterion::combo(OzelKod, QStringLiteral("Özel Kod 1 :"), &irsaliyeOzelKodlari, QStringLiteral("<Seçimsiz>")),
        Criterion::combo(Merkez, QStringLiteral("S Merkezi"), report::lookupChoices(Lookup::ActiveCentres),
                         QStringLiteral("<Hepsi>")),
        Criterion::radio(Fatura, QString(),
                         {QStringLiteral("Hepsi"), QStringLiteral("Faturalaşmamış"), QStringLiteral("Faturalaşmış")},
                         1),
        Criterion::radio(Tur, QStringLiteral("İrsaliye Türü "),
                         {QStringLiteral("Hepsi"), QStringLiteral("Alış"), QStringLiteral("Satış")}, 2),
        Criterion::radio(Iade, QString(),
                         {QStringLiteral("Hepsi"), QStringLiteral("İade Olmayanlar"), QStringLiteral("İade Olanlar")}),
        Criterion::dateRange(Tarih, QStringLiteral("İrsaliye Tarihi"), Criterion::CheckBox, false),
    };
}

void irsaliyeRaporunuAc(Dataset& ds, IrsaliyeRaporTuru tur, const IrsaliyeRaporKriteri& k)
{
    const SqlKosulu kosul = irsaliyeRaporKosulu(k);
    QString sql;
    switch (tur) {
    case IrsaliyeRaporTuru::Liste:
        sql = QStringLiteral("SELECT I.INDEXNO, I.TIP, CAST(I.TARIH AS DATE) AS TARIH, I.IRSNO, "
                             "I.CARIKOD, C.ADISOYADI AS CARIAD, I.KDVTUTARI, "
                             "I.KDVMATRAHI, I.GENELTOPLAM, F.FATNO FROM IRSALIYE I "
                             "LEFT JOIN CARI_BASLIK C ON C.CARIKOD = I.CARIKOD "
                             "LEFT JOIN FATURA F ON F.INDEXNO = I.FATURANO")
            + kosul.whereIle() + QStringLiteral(" ORDER BY I.TARIH, I.IRSNO, I.INDEXNO");
        break;
    case IrsaliyeRaporTuru::DetayliListe:
        sql = QStringLiteral("SELECT H.INDEXNO, H.LINEINDEX, H.STOKKODU, S.STOKAD, H.BIRIM, "
                             "B.BIRIMADI, H.FIYAT, H.KDV, "
                             "H.MIKTAR, H.TOPLAMFIYAT, H.KDVMATRAHI, H.KDVTUTARI, "
                             "H.STOKFISNO, H.ONAY, H.DEPONO, "
                             "I.TIP, CAST(I.TARIH AS DATE) AS TARIH, I.IRSNO, I.CARIKOD, C.ADISOYADI AS CARIAD "
                             "FROM IRSALIYE I JOIN IRSALIYE_HAREKET H ON H.LINEINDEX = I.INDEXNO "
                             "LEFT JOIN STOK S ON S.STOKKODU = H.STOKKODU "
                             "LEFT JOIN STOK_BIRIMLER B ON B.BIRIMKODU = H.BIRIM "
                             "LEFT JOIN CARI_BASLIK C ON C.CARIKOD = I.CARIKOD")
            + kosul.whereIle() + QStringLiteral(" ORDER BY I.TARIH, I.IRSNO, I.INDEXNO, H.INDEXNO");
        break;
    case IrsaliyeRaporTuru::CariDurum:
        sql = QStringLiteral("SELECT I.CARIKOD, C.ADISOYADI, COUNT(*) AS TOPLAM, "
                             "SUM(I.KDVMATRAHI) AS KDVMATRAHI, "
                             "SUM(I.KDVTUTARI) AS KDVTUTARI, SUM(I.GENELTOPLAM) AS GENELTOPLAM FROM IRSALIYE I "
                             "LEFT JOIN CARI_BASLIK C ON C.CARIKOD = I.CARIKOD")
            + kosul.whereIle() + QStringLiteral(" GROUP BY I.CARIKOD, C.ADISOYADI ORDER BY I.CARIKOD");
        break;
    }
    ds.close();
    ds.clearParams();
    ds.setReadOnly(true);
    ds.setSql(sql);
    kosul.bagla(ds);
    ds.open();
}

report::Report irsaliyeRaporDokumu(const report::FirmaBasligi& firma, IrsaliyeRaporTuru tur, const Dataset& satirlar)
{
    using report::col;
    using report::Context;
    using report::num;
    report::Report r;
    r.page = report::PageSetup::a4();
    r.main.source = report::TableSource::fromDataset(satirlar);
    const auto cari = [](const QString& kod, const QString& ad) {
        return [kod, ad](const Context& c) -> QVariant { return c.text(kod) + QStringLiteral(" ") + c.text(ad); };
    };
    const auto tip = [](const Context& c) -> QVariant {
        return c.field(QStringLiteral("TIP")).toInt() == 1 ? QStringLiteral("ALIŞ") : QStringLiteral("SATIŞ");
    };
    report::ColumnOptions o;
    o.totalsCaption = QStringLiteral("Toplamları :");
    o.countCaption = QStringLiteral("Listelenen Kayıt Sayısı :");
    switch (tur) {
    case IrsaliyeRaporTuru::Liste:
        r.title = QStringLiteral("İRSALİYE LİSTESİ");
        report::addFirmHeader(r, firma, r.title);
        report::addColumns(r,
                           {col(QStringLiteral("Tarih "), QStringLiteral("TARIH"), 20),
                            col(QStringLiteral("İrs.Tipi"), tip, 14),
                            col(QStringLiteral("İrsaliye No"), QStringLiteral("IRSNO"), 22),
                            col(QStringLiteral("Cari"), cari(QStringLiteral("CARIKOD"), QStringLiteral("CARIAD")), 50),
                            num(QStringLiteral("KDV Tutarı "), QStringLiteral("KDVTUTARI"), 20).summed(),
                            num(QStringLiteral("KDV Matrahı "), QStringLiteral("KDVMATRAHI"), 22).summed(),
                            num(QStringLiteral("Toplam Tutar "), QStringLiteral("GENELTOPLAM"), 22).summed(),
                            col(QStringLiteral("Fatura No"), QStringLiteral("FATNO"), 18)},
                           o);
        break;
    case IrsaliyeRaporTuru::DetayliListe:
        r.title = QStringLiteral("İRSALİYE LİSTESİ");
        report::addFirmHeader(r, firma, r.title);
        o.totalsCaption = QStringLiteral("TOPLAM TUTARI :");
        o.countCaption.clear();
        report::addColumns(
            r,
            {col(QStringLiteral("Tipi:"), tip, 12), col(QStringLiteral("Tarih :"), QStringLiteral("TARIH"), 18),
             col(QStringLiteral("İrsaliye No :"), QStringLiteral("IRSNO"), 20),
             col(QStringLiteral("Cari :"), cari(QStringLiteral("CARIKOD"), QStringLiteral("CARIAD")), 34),
             col(QStringLiteral("Stok Adı "), QStringLiteral("STOKAD"), 34),
             col(QStringLiteral("Birim"), QStringLiteral("BIRIMADI"), 10),
             num(QStringLiteral("Miktar"), QStringLiteral("MIKTAR"), 14, QStringLiteral(",0.###")),
             num(QStringLiteral("Fiyat"), QStringLiteral("FIYAT"), 16, QStringLiteral(",0.00##")),
             num(QStringLiteral("Toplam Fiyat"), QStringLiteral("TOPLAMFIYAT"), 18).summed(),
             num(QStringLiteral("KDV Tutarı"), QStringLiteral("KDVTUTARI"), 16)},
            o);
        break;
    case IrsaliyeRaporTuru::CariDurum:
        r.title = QStringLiteral("CARİ İRSALİYE LİSTESİ");
        report::addFirmHeader(r, firma, r.title);
        report::addColumns(r,
                           {col(QStringLiteral("Cari Kodu "), QStringLiteral("CARIKOD"), 28),
                            col(QStringLiteral("Cari"), QStringLiteral("ADISOYADI"), 56),
                            num(QStringLiteral("KDV Tutarı "), QStringLiteral("KDVTUTARI"), 24).summed(),
                            num(QStringLiteral("KDV Matrahı "), QStringLiteral("KDVMATRAHI"), 24).summed(),
                            num(QStringLiteral("Toplam Tutar "), QStringLiteral("GENELTOPLAM"), 26).summed(),
                            num(QStringLiteral("İrsaliye Adeti"), QStringLiteral("TOPLAM"), 22, QStringLiteral("0"))},
                           o);
        break;
    }
    return r;
}

report::Report irsaliyeRaporu(const QSqlDatabase& db, IrsaliyeRaporTuru tur, const report::Criteria& c)
{
    Dataset ds(db);
    irsaliyeRaporunuAc(ds, tur, IrsaliyeRaporKriteri::of(c));
    return irsaliyeRaporDokumu(report::FirmaBasligi::oku(db), tur, ds);
}

} // namespace darvo::dispatch
