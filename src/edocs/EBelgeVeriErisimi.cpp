/*
 * Turns rows of the firm database into the sender, receiver, stock line and currency values of an
 * e-document, and an integrator status into a commented history row. Nothing is kept between
 * calls; results leave by return value or through a reference parameter. The larger routines build
 * on the smaller: readDocumentReceiver on CariBilgileriGetir, StokSatirAdi on StokBilgileriGetir,
 * eDocumentLineUnit on OlcuBirimiGetir. A missing row clears the target in some routines and
 * leaves it as the caller passed it in others, so look at this before passing in a record that is
 * already filled.
 */
#include "edocs/EBelgeVeriErisimi.h"

#include "db/Connection.h"
#include "db/Formats.h"
#include "edocs/EBelgeYardimcilari.h"
#include "edocs/EdmOturumu.h"
#include "edocs/KodListeleri.h"

#include <QSqlQuery>

namespace darvo::edocs {

namespace {

QString metin(const QSqlQuery& q, int i)
{
    return q.value(i).toString();
}

QString kirp(const QSqlQuery& q, int i)
{
    return q.value(i).toString().trimmed();
}

} // namespace

void StokBilgileriGetir(const QSqlDatabase& db, const QString& StokKodu, TStokBilgileri& Bilgi)
{
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT BARKODNO, ACIKLAMA FROM STOK WHERE STOKKODU = ?"), {StokKodu});
    // Both texts are written even without a row, so a record reused from line to line never keeps
    // the previous item's texts.
    const bool var = q.next();
    Bilgi.Barkodu = var ? metin(q, 0) : QString();
    Bilgi.Aciklamasi = var ? metin(q, 1) : QString();
}

void EntegratorStokParametreleriGetir(const QSqlDatabase& db, const QString& EntegratorAdi,
                                      TEntegratorStokParametreleri& p)
{
    QSqlQuery q = runQuery(db,
                           QStringLiteral("SELECT STOKKODU, STOKADI, STOKHAREKETACIKLAMA, STOKBILGIKARTIACIKLAMA, STOK_BARKOD, "
                                          "FATURA_SON_BAKIYE, FATURANOTUNUGOSTER, FATURA_NOTU, FATURA_NOTU2 "
                                          "FROM EFATURA_ARSIV_TANIMLAR WHERE ENTEGRATOR_ADI = ?"),
                           {EntegratorAdi});
    // Reset before the row is tested: without a settings row every switch is off and both fixed
    // notes are empty, whatever the caller passed in.
    p = TEntegratorStokParametreleri{};
    if (!q.next())
        return;
    // A switch is on only at exactly 1; NULL and other numbers read as off.
    const auto acik = [&](int i) { return q.value(i).toInt() == 1; };
    p.StokKodu = acik(0);
    p.StokAdi = acik(1);
    p.StokHareketEkAciklama = acik(2);
    p.StokKartiAciklama = acik(3);
    p.StokBarkod = acik(4);
    p.FaturaSonBakiye = acik(5);
    p.FaturaAciklama = acik(6);
    p.FaturaNotu_Sabit_1 = metin(q, 7);
    p.FaturaNotu_Sabit_2 = metin(q, 8);
}

QString StokSatirAdi(const QSqlDatabase& db, const TEntegratorStokParametreleri& p, const QString& StokKodu,
                     const QString& StokAdi, const QString& HareketAciklamasi)
{
    // The name grows outwards from the stock's name, so the order of the steps is the order of the
    // text. Code K1, name Vida and barcode 869 give "Vida", then "K1 Vida", then "869 K1 Vida";
    // the barcode goes in last and so stands before the code.
    QString ad = p.StokAdi ? StokAdi : QString();
    if (p.StokKodu)
        ad = StokKodu + QLatin1Char(' ') + ad;
    if (p.StokHareketEkAciklama)
        ad += QLatin1Char(' ') + HareketAciklamasi;
    // The stock card is read only when one of its two texts is wanted, which spares a query for
    // each line otherwise.
    if (p.StokKartiAciklama || p.StokBarkod) {
        TStokBilgileri bilgi;
        StokBilgileriGetir(db, StokKodu, bilgi);
        if (p.StokKartiAciklama)
            ad += QLatin1Char(' ') + bilgi.Aciklamasi.trimmed();
        if (p.StokBarkod)
            ad = bilgi.Barkodu.trimmed() + QLatin1Char(' ') + ad;
    }
    // Each part brings its separating blank even when the text beside it is empty: with the name
    // switched off, code K1 alone is "K1 " until it is trimmed here.
    return ad.trimmed();
}

void CariBilgileriGetir(const QSqlDatabase& db, const QString& CariKod, int AdresTipi, TCari& Cari)
{
    // Both addresses come in one statement and are read by position: columns 11 to 15 are the work
    // address, 16 to 20 the home one. A column added in the middle shifts every index after it.
    // The work district is looked up by province and district id, while the home district is a
    // text on the card itself. The lookups are LEFT JOINs, so a card without a province is still
    // found.
    QSqlQuery q = runQuery(
        db,
        QStringLiteral("SELECT C.CARIKOD, C.FIRMAUNVANI1, C.FIRMAUNVANI2, C.VERGINUMARASI, C.VERGIDAIRESI, "
                       "C.CARI_GONDERIM_PK_ADDRESS, C.CARI_IRSALIYE_PK_ADDRESS, C.E_POSTA, C.ISTEL, C.WEB_SITE, C.ISFAX, "
                       "C.ISADRES1, C.ISADRES2, C.ISPOSTAKODU, IL.ILADI, ILCE.ILCEADI, "
                       "C.EVADRES1, C.EVADRES2, C.EVPOSTAKODU, EVIL.ILADI, C.EVILCE "
                       "FROM CARI_BASLIK C "
                       "LEFT JOIN CARI_IL IL ON IL.ILKODU = C.ISIL "
                       "LEFT JOIN CARI_ILCE ILCE ON ILCE.ILKODU = C.ISIL AND ILCE.ILCEID = C.ISILCEID "
                       "LEFT JOIN CARI_IL EVIL ON EVIL.ILKODU = C.EVIL "
                       "WHERE C.CARIKOD = ?"),
        {CariKod});
    // Returns before the first assignment, so an unknown account leaves Cari exactly as it was
    // passed in.
    if (!q.next())
        return;
    Cari.Kodu = kirp(q, 0);
    Cari.SahisAdi = kirp(q, 1);
    Cari.SahisSoyadi = kirp(q, 2);
    // The trim drops the joining blank when either name column is empty.
    Cari.Unvani = (Cari.SahisAdi + QLatin1Char(' ') + Cari.SahisSoyadi).trimmed();
    Cari.VKN_TCK = kirp(q, 3);
    Cari.VergiDairesi = kirp(q, 4);
    Cari.GIB_PK_PostaHesabi = kirp(q, 5);
    Cari.IRS_PK_PostaHesabi = kirp(q, 6);
    TAdres& a = Cari.Adres;
    a.BinaAdi.clear();
    a.BinaNo.clear();
    a.Email = metin(q, 7);
    a.Telefon = metin(q, 8);
    a.Web = metin(q, 9);
    a.Fax = metin(q, 10);
    if (AdresTipi == 1) {
        a.SokakCadde = metin(q, 11) + QLatin1Char(' ') + metin(q, 12);
        a.PostaKodu = metin(q, 13);
        a.Sehir = metin(q, 14);
        a.Ilce = metin(q, 15);
    } else {
        a.SokakCadde = metin(q, 16) + QLatin1Char(' ') + metin(q, 17);
        a.PostaKodu = metin(q, 18);
        a.Sehir = kirp(q, 19);
        a.Ilce = kirp(q, 20);
    }
    a.Ulke = QStringLiteral("Türkiye");
}

DocumentReceiver readDocumentReceiver(const QSqlDatabase& db, const QString& CariKod, TCari& Cari)
{
    QSqlQuery c = runQuery(db, QStringLiteral("SELECT HANGIADRES, BAKIYE FROM CARI_BASLIK WHERE CARIKOD = ?"), {CariKod});
    // An account without a card counts as having the work address. A card whose HANGIADRES is NULL
    // reads as 0, though, and so takes the home address.
    const int hangiAdres = c.next() ? c.value(0).toInt() : 1;
    DocumentReceiver alici;
    // isValid() is true only if next() above found the row, so the balance is read from that same
    // row and stays the default Decimal without one.
    alici.balance = c.isValid() ? Decimal::fromVariant(c.value(1)) : Decimal();
    // The card is read into alici.card as it stands; Cari then gets an adjusted copy, so the two
    // differ in tax number, street and mailboxes.
    CariBilgileriGetir(db, CariKod, hangiAdres, alici.card);
    const TCari& kart = alici.card;
    // Taken from the argument, not the card, so the code is set even when the account has no card.
    Cari.Kodu = CariKod;
    Cari.Unvani = kart.Unvani;
    Cari.SahisAdi = kart.SahisAdi;
    Cari.SahisSoyadi = kart.SahisSoyadi;
    Cari.VKN_TCK = BosluklariSil(kart.VKN_TCK);
    Cari.VergiDairesi = kart.VergiDairesi;
    // Only the length is tested, and after the blanks are gone: "123 456 789 01" has 11 characters
    // left and gives ŞAHIS. An empty number gives FİRMA.
    Cari.Tipi = Cari.VKN_TCK.size() == 11 ? QStringLiteral("ŞAHIS") : QStringLiteral("FİRMA");
    Cari.GIB_GB_PostaHesabi.clear();
    Cari.Adres = kart.Adres;
    Cari.Adres.BinaAdi.clear();
    Cari.Adres.BinaNo.clear();
    // Only the street is dropped; city, district and postcode of the home address stay, and
    // alici.card still holds the home street.
    if (hangiAdres != 1)
        Cari.Adres.SokakCadde.clear();
    return alici;
}

QString eInvoiceReceiverRefusal(const QSqlDatabase& db, const QString& cariKod)
{
    QSqlQuery q = runQuery(db,
                           QStringLiteral("SELECT FATURA_GONDERI_TIPI, CARI_GONDERIM_PK_ADDRESS FROM CARI_BASLIK "
                                          "WHERE CARIKOD = ?"),
                           {cariKod});
    if (!q.next())
        return {};
    // 1: the card says the receiver takes paper invoices.
    if (q.value(0).toInt() == 1 || q.value(1).toString().trimmed().isEmpty())
        return receiverMailboxMissing(false, cariKod);
    return {};
}

void addClosingNotes(TBelge& Belge, const TEntegratorStokParametreleri& Parametreler, const QString& Aciklama)
{
    // The description needs both its switch and a text. The two fixed notes have no switch of
    // their own: a note left empty in the settings is simply not added.
    if (Parametreler.FaturaAciklama && !Aciklama.isEmpty())
        Belge.NotEkle(Aciklama);
    if (!Parametreler.FaturaNotu_Sabit_1.isEmpty())
        Belge.NotEkle(Parametreler.FaturaNotu_Sabit_1);
    if (!Parametreler.FaturaNotu_Sabit_2.isEmpty())
        Belge.NotEkle(Parametreler.FaturaNotu_Sabit_2);
}

void addBalanceNote(TBelge& Belge, const TEntegratorStokParametreleri& Parametreler, const Decimal& Bakiye)
{
    if (Parametreler.FaturaSonBakiye)
        Belge.NotEkle(QStringLiteral("Bakiyesi : ") + formatAmount(Bakiye, 2) + QStringLiteral(" TRY"));
}

QString ParaBirimiKodu(const QSqlDatabase& db, int ParaBirimi)
{
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT DOVIZKODU, KURADI FROM KUR_BASLIK WHERE KURNO = ?"), {ParaBirimi});
    if (!q.next())
        return {};
    // Trimmed first, so a code of nothing but blanks falls through to the name.
    const QString dovizKodu = kirp(q, 0);
    if (!dovizKodu.isEmpty())
        return dovizKodu;
    const QString ad = metin(q, 1);
    // The names are compared whole and with their case, which is why each spelling is listed.
    // "Dolar" gives USD, while "dolar" matches nothing and comes back as it is.
    static const QStringList tl{QStringLiteral("TL"), QStringLiteral("TRY"), QStringLiteral("₺")};
    static const QStringList usd{QStringLiteral("Dolar"), QStringLiteral("DOLAR"), QStringLiteral("US"),
                                 QStringLiteral("USD"), QStringLiteral("US$"), QStringLiteral("$")};
    static const QStringList eur{QStringLiteral("Euro"), QStringLiteral("EURO"), QStringLiteral("EUR"),
                                 QStringLiteral("Eur"), QStringLiteral("Avro"), QStringLiteral("€")};
    if (tl.contains(ad))
        return QStringLiteral("TRY");
    if (usd.contains(ad))
        return QStringLiteral("USD");
    if (eur.contains(ad))
        return QStringLiteral("EUR");
    return ad;
}

void GondericiBilgileriGetir(const QSqlDatabase& db, TGonderici& g)
{
    QSqlQuery a = runQuery(db,
                           QStringLiteral("SELECT POSTA_KUTUSU_ETIKETI, GONDERICI_BIRIM_ETIKETI, VKN, KULLANICI_ADI "
                                          "FROM EFATURA_ARSIV_TANIMLAR WHERE ENTEGRATOR_ADI = ? AND FAALMI = ?"),
                           {kEdm, kEvet});
    // Without an active row the mailboxes and the service user are emptied rather than kept, and
    // the type becomes ŞAHIS because an empty number has no 10 digits.
    const bool var = a.next();
    g.Firma.Kodu.clear();
    g.Firma.GIB_PK_PostaHesabi = var ? kirp(a, 0) : QString();
    g.Firma.GIB_GB_PostaHesabi = var ? kirp(a, 1) : QString();
    // The type is judged from the VKN of the settings row, while VKN_TCK below comes from the
    // FIRMA row. The test is for 10 digits, where readDocumentReceiver tests for 11: a number of
    // any other length is ŞAHIS here but FİRMA there.
    g.Firma.Tipi = (var ? BosluklariSil(metin(a, 2)) : QString()).size() == 10 ? QStringLiteral("FİRMA")
                                                                              : QStringLiteral("ŞAHIS");
    g.ServisKullanicisi = var ? kirp(a, 3) : QString();

    QSqlQuery f = runQuery(db, QStringLiteral("SELECT FIRST 1 FIRMAADI, VERGIDAIRESI, VERGINO, ADRESI1, ADRESI2, WEB_SITE, "
                                              "E_MAIL, TEL, FAX, SEHIR, POSTAKODU FROM FIRMA ORDER BY INDEXNO"));
    // Without a FIRMA row the name, tax and address fields keep what the caller passed in; the
    // fields from the settings row are already set by now.
    if (!f.next())
        return;
    g.Firma.Unvani = kirp(f, 0);
    // The title is split at its first blank: "Deniz Ticaret Ltd" gives "Deniz" and "Ticaret Ltd".
    // A title of one word gets "---" as surname, so that field is not left empty.
    const qsizetype bosluk = g.Firma.Unvani.indexOf(QLatin1Char(' '));
    g.Firma.SahisAdi = bosluk < 0 ? g.Firma.Unvani : g.Firma.Unvani.left(bosluk);
    g.Firma.SahisSoyadi = bosluk < 0 ? QStringLiteral("---") : g.Firma.Unvani.mid(bosluk + 1);
    g.Firma.VergiDairesi = kirp(f, 1);
    g.Firma.VKN_TCK = kirp(f, 2);
    TAdres& ad = g.Firma.Adres;
    ad.SokakCadde = metin(f, 3) + metin(f, 4);
    ad.Web = metin(f, 5);
    ad.Email = metin(f, 6);
    ad.Telefon = metin(f, 7);
    ad.Fax = metin(f, 8);
    ad.Sehir = metin(f, 9);
    ad.PostaKodu = metin(f, 10);
    ad.Ulke = QStringLiteral("Türkiye");
}

TOlcuBirimi OlcuBirimiGetir(const QSqlDatabase& db, const QString& StokKodu)
{
    // The inner join gives no row for a stock without a unit id, so that case and an unknown stock
    // both end in two empty texts.
    QSqlQuery q = runQuery(db,
                           QStringLiteral("SELECT B.STOKKODU, B.STOKADI FROM STOK S JOIN STOK_BIRIM B ON B.INDEXNO = S.STOK_BIRIM_ID "
                                          "WHERE S.STOKKODU = ?"),
                           {StokKodu});
    if (!q.next())
        return {};
    return {metin(q, 0), metin(q, 1)};
}

std::optional<EDocumentLineUnit> eDocumentLineUnit(const QSqlDatabase& db, const StoredStockLine& line,
                                                   const QString& document, QString& message)
{
    // The line's unit against its card: the factor (NULL when the unit is
    // none of the card's), whether it is the main unit (the factor function's
    // own test: no unit, the card's BIRIM, or 0 on a card without one), and
    // the unit's own official unit.
    QSqlQuery q = runQuery(db,
                           QStringLiteral("SELECT STOK_BIRIM_CARPANI(S.STOKKODU, CAST(? AS SMALLINT)), "
                                          "IIF(COALESCE(CAST(? AS SMALLINT), S.BIRIM, 0) = COALESCE(S.BIRIM, 0), 1, 0), "
                                          "U.BIRIMADI, B.STOKKODU, B.STOKADI FROM STOK S "
                                          "LEFT JOIN STOK_BIRIMLER U ON U.BIRIMKODU = CAST(? AS SMALLINT) "
                                          "LEFT JOIN STOK_BIRIM B ON B.INDEXNO = U.STOK_BIRIM_ID "
                                          "WHERE S.STOKKODU = ?"),
                           {line.unit, line.unit, line.unit, line.stockCode});
    // No row means the stock code has no card, a NULL factor that the unit is none of the card's;
    // both are refused with the same message. message is written only on a refusal, so the caller
    // has to go by the returned optional, not by the text.
    if (!q.next() || q.isNull(0)) {
        message = QStringLiteral("%1. %2 satırının (%3) birimi stok kartının birimlerinden biri değil; miktar stok "
                                 "kartının birimine çevrilemedi.")
                      .arg(line.position)
                      .arg(document, line.stockCode);
        return std::nullopt;
    }
    // Read before the cases part, since it is the answer for the main unit, the code to compare
    // with, and the unit of a converted line.
    const TOlcuBirimi card = OlcuBirimiGetir(db, line.stockCode);
    if (q.value(1).toInt() == 1)
        return EDocumentLineUnit{card, line.quantity, line.price};
    const QString unitName = metin(q, 2);
    // The LEFT JOINs leave both texts empty when the unit has no official unit, so an empty Kodu
    // is the test for that below.
    const TOlcuBirimi own{metin(q, 3), metin(q, 4)};
    // A second unit that names the card's own code (a dozen filed as
    // pieces) would say a twelfth of the quantity: it is counted in the main
    // unit like a unit without a code, unless it is as large as the main unit.
    const bool sameCodeOtherSize = own.Kodu == card.Kodu && Decimal::fromVariant(q.value(0)) != Decimal(1);
    // A unit sharing the card's code passes here only with a factor of exactly 1. With factor 12
    // and the same code, 2 units go on to be counted as 24 of the main unit.
    if (!own.Kodu.isEmpty() && !sameCodeOtherSize)
        return EDocumentLineUnit{own, line.quantity, line.price};

    // No code of its own (or the card's): the card's official unit names the
    // main unit, so the line is counted in it. The ledger's figure first, as
    // it keeps the factor the card had when the line was written.
    Decimal mainQuantity;
    // The kind is part of the key because invoice and dispatch lines are told apart in
    // STOK_HAREKET only by ISLEMTURU beside the line's key. The stock code has to match too, so a
    // movement of another item is not taken for this line's quantity. Of several matches the
    // lowest INDEXNO counts.
    QSqlQuery h = runQuery(db,
                           QStringLiteral("SELECT FIRST 1 H.STOKMIKTAR FROM STOK_HAREKET H WHERE H.ISLEMTURU = ? "
                                          "AND H.LINEINDEX = ? AND H.STOKKODU = ? ORDER BY H.INDEXNO"),
                           {int(line.kind), line.key, line.stockCode});
    if (h.next() && !h.isNull(0))
        mainQuantity = Decimal::fromVariant(h.value(0));
    else {
        // Reached also when the movement exists but its quantity is NULL. The factor is the one
        // the first query returned, so this is the card's factor of today, unlike the ledger's
        // figure.
        QSqlQuery c = runQuery(db,
                               QStringLiteral("SELECT MIKTAR_CARP_CARPAN(CAST(? AS NUMERIC(18, 4)), "
                                              "CAST(? AS NUMERIC(18, 6))) FROM RDB$DATABASE"),
                               {QVariant::fromValue(line.quantity), q.value(0)});
        if (c.next())
            mainQuantity = Decimal::fromVariant(c.value(0));
    }
    // A price of 5 decimals is all the document carries; one that does not
    // multiply back to the line's amount would make the document say
    // another amount than the ledger (24 × 8.33333 is not 200.00).
    if (mainQuantity.sign() > 0) {
        // A quantity of zero or below never gets here, so there is no division by zero and such a
        // line ends in the refusal. 3 boxes of 12 with an amount of 297.00 give 297.00 / 36 =
        // 8.25, and 8.25 × 36 is 297.00 again, so the line goes out as 36 at 8.25. The comparison
        // is exact, with no tolerance.
        const Decimal price = line.amount.divide(mainQuantity, 5);
        if (price * mainQuantity == line.amount)
            return EDocumentLineUnit{card, mainQuantity, price};
    }
    // The position is filled in first, as a number. The second arg call replaces %2 to %5 in one
    // pass, so a percent sign with a digit inside a stock code or unit name is not taken for a
    // placeholder; %4 stands twice and gets the unit name both times.
    message = QStringLiteral("%1. %2 satırının (%3) birimi %4: bu birimin %5 ve satırın tutarı stok kartının ana "
                             "birimindeki miktarına kuruşu kuruşuna bölünmüyor. \"Stok Birimleri\" penceresinde %4 "
                             "biriminin \"Resmi Birim\" sütunundan kendi e-belge birimini seçin.")
                  .arg(line.position)
                  .arg(document, line.stockCode, unitName,
                       sameCodeOtherSize ? QStringLiteral("e-belge birimi stok kartının ana biriminin kodu (%1)").arg(own.Kodu)
                                         : QStringLiteral("e-belge birim kodu yok"));
    return std::nullopt;
}

TVergi TevkifatVergisiGetir(const QSqlDatabase& db, qint64 IndexNo)
{
    TVergi v;
    // A key of zero or below means no withholding, and the empty TVergi is returned without a
    // query.
    if (IndexNo <= 0)
        return v;
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT KODU, ADI, GOSTER, SONUC FROM TEFKIFAT_TANIM WHERE INDEXNO = ?"),
                           {IndexNo});
    if (!q.next())
        return v;
    v.Kodu = metin(q, 0);
    v.Adi = metin(q, 1);
    // The rate is carried twice: GOSTER as a text for display, SONUC as the number.
    v.OraniKesirli = metin(q, 2);
    v.Orani = Decimal::fromVariant(q.value(3));
    return v;
}

void SonDurumYorumu(const QSqlDatabase& db, const QString& ETTN, QString& Yorum, qint64 IndexNo)
{
    // ETTN only decides whether to look at all; the row is then found by IndexNo alone.
    if (IndexNo <= 0 || ETTN.isEmpty())
        return;
    // INDEXNO is fixed by the WHERE clause, so the newest row is decided by TARIHSAAT, with SIRANO
    // settling rows of the same moment.
    QSqlQuery q = runQuery(db,
                           QStringLiteral("SELECT FIRST 1 DURUMYORUMU FROM EFATURA_TARIHCESI WHERE INDEXNO = ? "
                                          "ORDER BY INDEXNO DESC, TARIHSAAT DESC, SIRANO DESC"),
                           {IndexNo});
    Yorum = q.next() ? metin(q, 0) : QString();
}

QString DurumYorumuOlustur(const TFaturaDurumu& d)
{
    // The order of the tests matters: this code wins over any STATUS text, so "RECEIVE - SUCCEED"
    // with 1230 still reads as an error from the customer.
    if (d.GIB_STATUS_CODE == 1230)
        return QStringLiteral("(Müşteriden Hata Döndü)");
    if (d.STATUS == QLatin1String("SEND - WAIT_APPLICATION_RESPONSE"))
        return QStringLiteral("(Gönderildi/Kabul-Ret Yanıtı Bekliyor)");
    if (d.STATUS == QLatin1String("RECEIVE - SUCCEED"))
        return QStringLiteral("(Gönderildi/Kabul Edildi)");
    // Placed after the two answer states and before the rest: with 1300, "RECEIVE - SUCCEED" has
    // already become the accepted text, while "SEND - SUCCEED" comes back unchanged instead of
    // being called an e-archive invoice.
    if (d.GIB_STATUS_CODE == 1300)
        return d.STATUS;
    if (d.STATUS == QLatin1String("SEND - SUCCEED"))
        return QStringLiteral("(EArşiv/Oluşturuldu)");
    if (d.STATUS == QLatin1String("LOAD - SUCCEED"))
        return QStringLiteral("(Taslak Yüklendi)");
    if (d.STATUS == QLatin1String("PACKAGE - PROCESSING"))
        return QStringLiteral("(Gönderildi/İşleniyor)");
    if (d.STATUS == QLatin1String("CANCELLED - SUCCEED"))
        return QStringLiteral("(İptal Tamamladı)");
    // A status without a text of its own is passed on in the integrator's words, so a new one
    // still shows in the history.
    return d.STATUS;
}

bool DurumTarihcesineEkle(const QSqlDatabase& db, const TFaturaDurumu& Durum, qint64 IndexNo)
{
    if (Durum.ID.isEmpty() && Durum.UUID.isEmpty())
        return false;
    // Not a recursion: this is the overload with four arguments, which takes the key before the
    // status and the comment last.
    DurumTarihcesineEkle(db, IndexNo, Durum, DurumYorumuOlustur(Durum));
    return true;
}

int KurNoBul(const QSqlDatabase& db, const QString& Kodu)
{
    // The code column is tried first; the names below serve currencies whose DOVIZKODU was never
    // filled in. A code other than TRY, USD and EUR has no such second try.
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT KURNO FROM KUR_BASLIK WHERE DOVIZKODU = ?"), {Kodu});
    if (q.next() && !q.isNull(0))
        return q.value(0).toInt();
    QString ad;
    if (Kodu == QLatin1String("TRY"))
        ad = QStringLiteral("TL");
    else if (Kodu == QLatin1String("USD"))
        ad = QStringLiteral("DOLAR");
    else if (Kodu == QLatin1String("EUR"))
        ad = QStringLiteral("EURO");
    else
        return -1;
    // Several currencies may bear the same name; the lowest KURNO is taken, so the answer is the
    // same each time.
    QSqlQuery a = runQuery(db, QStringLiteral("SELECT FIRST 1 KURNO FROM KUR_BASLIK WHERE KURADI = ? ORDER BY KURNO"), {ad});
    return a.next() && !a.isNull(0) ? a.value(0).toInt() : -1;
}

} // namespace darvo::edocs
