/*
 * Fills the dispatch object from the note's rows in two passes. The first reads the header and the
 * lines and checks them, holding the lines and their converted units in two parallel lists; the
 * second copies everything into the caller's object and adds receiver, sender, drivers, plates,
 * address and notes. The receiver's mailbox can be checked only after its card is read, so that
 * refusal comes when the object is already partly filled. The ETTN is dealt with last, after every
 * refusal, because giving one out writes to the database.
 */
#include "edocs/EIrsaliyeNesnesi.h"

#include "db/Connection.h"
#include "db/Formats.h"
#include "edocs/EBelgeVeriErisimi.h"
#include "edocs/EBelgeYardimcilari.h"
#include "edocs/EdmOturumu.h"
#include "shell/Kullanicilar.h"

#include <QSqlQuery>
#include <QTime>

namespace darvo::edocs {

namespace {

// A line as the note stored it.
struct IrsNesnesiSatir {
    // The line's own INDEXNO, handed to the unit conversion to identify the row.
    qint64 key = 0;
    QVariant birim;
    QString kod, ad, aciklama;
    // A currency number, not a code; ParaBirimiKodu turns it into the text that is compared with
    // the header's currency.
    int paraBirimi = 0;
    Decimal miktar, fiyat, tutar, isk1, isk2, kdv;
};

} // namespace

QString IrsaliyeYeniGuid()
{
    return YeniGuid();
}

QString IrsaliyeAliciEtiketiYokMesaji(const QString& cariKod)
{
    return receiverMailboxMissing(true, cariKod);
}

bool EIrsaliyeNesnesiOlustur(const QSqlDatabase& db, eirsaliye::TIrsaliye& r, QString& Mesaj, qint64 IndexNo,
                             const QString& kullanici)
{
    QSqlQuery h = runQuery(
        db,
        QStringLiteral("SELECT TIP, GONDERIM_SEKLI, CARIKOD, TARIH, SAAT, ACIKLAMA, E_IRSALIYE_NO, E_IRSALIYE_ETTN, "
                       "E_IRSALIYE_PARABIRIMI, E_IRSALIYE_SENARYO, E_IRSALIYE_TIPI, E_IRSALIYE_SIPARIS_NO, "
                       "E_IRSALIYE_SIPARIS_TARIHI, E_SEVK_TARIHI, E_SEVK_SAAT, E_TASICIYI_UNVAN, E_TASIYICI_VKN, "
                       "E_TESLIM_ULKE, E_TESLIM_IL, E_TESLIM_ILCE, E_TESLIM_POSTA_KODU, E_TESLIM_ADRES "
                       "FROM IRSALIYE WHERE INDEXNO = ?"),
        {IndexNo});
    // TIP is tested here rather than in the query, so a missing note and a note of another type
    // get the same refusal.
    if (!h.next() || h.value(0).toInt() != 2) {
        Mesaj = QStringLiteral("Satış irsaliyesi bulunamadı.");
        return false;
    }
    // Both helpers read the current row of h, which must therefore stay open and unmoved until the
    // last header field is taken near the end. A name missing from the select yields an empty
    // value, not an error, so keep the names in step with the query.
    const auto v = [&](const char* ad) { return h.value(QLatin1String(ad)); };
    const auto t = [&](const char* ad) { return h.value(QLatin1String(ad)).toString().trimmed(); };

    // A null GONDERIM_SEKLI reads as 0 and is refused here too.
    if (v("GONDERIM_SEKLI").toInt() <= 1) {
        Mesaj = QStringLiteral("İrsaliyenin gönderim şekli E-İrsaliye değil; e-belgesi oluşturulamaz.");
        return false;
    }
    const std::optional<eirsaliye::TProfileID> senaryo = eirsaliye::profileOf(t("E_IRSALIYE_SENARYO"));
    if (!senaryo) {
        Mesaj = QStringLiteral("İrsaliye senaryosu \"%1\" tanınmıyor; irsaliyede senaryo (TEMELIRSALIYE) seçilmelidir.")
                    .arg(t("E_IRSALIYE_SENARYO"));
        return false;
    }
    const std::optional<eirsaliye::TDespatchTypeCode> tip = eirsaliye::despatchTypeOf(t("E_IRSALIYE_TIPI"));
    if (!tip) {
        Mesaj = t("E_IRSALIYE_TIPI") == QLatin1String("MATBUDAN")
            ? QStringLiteral("MATBUDAN tipi irsaliye matbu irsaliyenin numarasını ve tarihini ister; bu bilgiler "
                             "tutulmuyor. İrsaliye tipi SEVK seçilmelidir.")
            : QStringLiteral("İrsaliye tipi \"%1\" tanınmıyor; irsaliyede irsaliye tipi (SEVK) seçilmelidir.")
                  .arg(t("E_IRSALIYE_TIPI"));
        return false;
    }
    const QString paraBirimi = t("E_IRSALIYE_PARABIRIMI").isEmpty() ? QStringLiteral("TRY") : t("E_IRSALIYE_PARABIRIMI");

    // The lines as stored, each in the note's currency.
    QList<IrsNesnesiSatir> satirlar;
    // The left join keeps a line whose stock code has no card; its name is then empty. The amount
    // is worked out by the database function, not here.
    QSqlQuery s = runQuery(db,
                           QStringLiteral("SELECT H.STOKKODU, S.STOKAD, H.ACIKLAMA, H.PARABIRIMI, H.MIKTAR, H.FIYAT, H.ISK1, "
                                          "H.ISK2, H.KDV, H.INDEXNO, H.BIRIM, MIKTAR_CARP_FIYAT(H.MIKTAR, H.FIYAT) "
                                          "FROM IRSALIYE_HAREKET H "
                                          "LEFT JOIN STOK S ON S.STOKKODU = H.STOKKODU "
                                          "WHERE H.LINEINDEX = ? ORDER BY H.LINEINDEX, H.INDEXNO"),
                           {IndexNo});
    while (s.next()) {
        IrsNesnesiSatir k;
        // Fields are taken by position, so the order of the select must not change alone: INDEXNO
        // is 9, BIRIM 10 and the computed amount 11.
        k.kod = s.value(0).toString().trimmed();
        k.ad = s.value(1).toString().trimmed();
        k.aciklama = s.value(2).toString().trimmed();
        k.paraBirimi = s.value(3).toInt();
        k.miktar = Decimal::fromVariant(s.value(4));
        k.fiyat = Decimal::fromVariant(s.value(5));
        k.isk1 = Decimal::fromVariant(s.value(6));
        k.isk2 = Decimal::fromVariant(s.value(7));
        k.kdv = Decimal::fromVariant(s.value(8));
        k.key = s.value(9).toLongLong();
        k.birim = s.value(10);
        k.tutar = Decimal::fromVariant(s.value(11));
        satirlar.append(k);
    }
    if (satirlar.isEmpty()) {
        Mesaj = QStringLiteral("Irsaliye Satırı henüz eklenmemiş");
        return false;
    }
    // Each line as the note stored it, in an official unit
    // (eDocumentLineUnit): its quantity and its amount in the note's currency.
    QList<EDocumentLineUnit> birimler;
    // Runs through all lines before the object is touched. One unit is added per line, so
    // birimler[i] belongs to satirlar[i] in the later loop.
    for (qsizetype i = 0; i < satirlar.size(); ++i) {
        const IrsNesnesiSatir& k = satirlar[i];
        if (ParaBirimiKodu(db, k.paraBirimi) != paraBirimi) {
            Mesaj = QString::number(i + 1)
                + QStringLiteral(". Irsaliye satırında farklı bir para birimi kullanımışsınız lütfen bunu Irsaliyenın "
                                 "para birimi ile değiştiriniz");
            return false;
        }
        // The conversion puts its own refusal into Mesaj, which is why the failure branch sets no
        // text.
        const std::optional<EDocumentLineUnit> birim = eDocumentLineUnit(
            db, {SatirHareketTuru::Irsaliye, k.key, int(i) + 1, k.kod, k.birim, k.miktar, k.fiyat, k.tutar},
            QStringLiteral("irsaliye"), Mesaj);
        if (!birim)
            return false;
        birimler << *birim;
    }

    TEntegratorStokParametreleri p;
    // Loaded once and used for every line's name as well as for the notes at the end.
    EntegratorStokParametreleriGetir(db, kEdm, p);

    // The caller's object is written from here on. When false is returned after this point, its
    // contents must not be used.
    r.ProgramKullanicisi = kullanici.isEmpty() ? aktifKullaniciAdi() : kullanici;
    r.EArsivMi = false;
    r.ProfileID = *senaryo;
    r.DespatchTypeCode = *tip;
    r.SiparisNo = t("E_IRSALIYE_SIPARIS_NO");
    r.SiparisTarihi = v("E_IRSALIYE_SIPARIS_TARIHI").toDate();
    r.SevkTarihi = v("E_SEVK_TARIHI").toDate();
    r.SevkSaati = t("E_SEVK_SAAT");
    r.TasiyiciFirmaUnvan = t("E_TASICIYI_UNVAN");
    r.TasiyiciFirmaVKN = BosluklariSil(t("E_TASIYICI_VKN"));

    // The receiver.
    const QString cariKod = t("CARIKOD");
    const DocumentReceiver alici = readDocumentReceiver(db, cariKod, r.Cari);
    r.Cari.IRS_PK_PostaHesabi = alici.card.IRS_PK_PostaHesabi;
    // Fills the field that the check below and the refusal rely on, so it has to follow the
    // reading of the receiver's card. An alias of three characters or fewer counts as none.
    r.Cari.GIB_PK_PostaHesabi = alici.card.IRS_PK_PostaHesabi.size() >= 4 ? alici.card.IRS_PK_PostaHesabi
                                                                          : alici.card.GIB_PK_PostaHesabi;
    // A note goes to the receiver's mailbox: without one it would leave
    // with an empty alias, so it is refused before anything is written or
    // asked of the integrator.
    if (r.Cari.GIB_PK_PostaHesabi.trimmed().isEmpty()) {
        Mesaj = IrsaliyeAliciEtiketiYokMesaji(cariKod);
        return false;
    }

    GondericiBilgileriGetir(db, r.Gonderici);

    // The header.
    if (r.EIrsaliyeNo.trimmed().isEmpty())
        r.EIrsaliyeNo = t("E_IRSALIYE_NO");
    r.Tarihi = v("TARIH").toDate().toString(QStringLiteral("yyyy-MM-dd"));
    // "14:05" becomes "14:05:00". A stored "14:05:30" does not fit the pattern and is passed on
    // unchanged.
    const QTime saat = QTime::fromString(t("SAAT"), QStringLiteral("hh:mm"));
    // A time that does not read stays as stored: the writer names it.
    r.Saati = saat.isValid() ? saat.toString(QStringLiteral("hh:mm:ss")) : t("SAAT");
    r.ParaBirimi = paraBirimi;

    // Drivers and plates, every row in its order.
    r.Soforler.clear();
    QSqlQuery sf = runQuery(db,
                            QStringLiteral("SELECT AD, SOYAD, TCKN FROM IRSALIYE_SOFOR_BILGILERI WHERE IRSALIYE_INDEXNO = ? "
                                           "ORDER BY INDEXNO"),
                            {IndexNo});
    while (sf.next())
        r.Soforler.append({sf.value(0).toString().trimmed(), sf.value(1).toString().trimmed(), QStringLiteral("ŞÖFÖR"),
                           sf.value(2).toString().trimmed()});
    // Emptied first, like the driver, line and note lists, so that building into an object already
    // filled does not add to the old entries.
    r.Plakalar.clear();
    QSqlQuery pl = runQuery(db,
                            QStringLiteral("SELECT PLAKA_NO FROM IRSALIYE_PLAKA WHERE IRSALIYE_INDEXNO = ? ORDER BY INDEXNO"),
                            {IndexNo});
    while (pl.next())
        r.Plakalar.append({pl.value(0).toString().trimmed()});

    // Reset as a whole, so that address fields not set below do not keep values from an earlier
    // build.
    r.TeslimatAdres = {};
    r.TeslimatAdres.Ulke = t("E_TESLIM_ULKE");
    r.TeslimatAdres.Sehir = t("E_TESLIM_IL");
    r.TeslimatAdres.Ilce = t("E_TESLIM_ILCE");
    r.TeslimatAdres.PostaKodu = t("E_TESLIM_POSTA_KODU");
    r.TeslimatAdres.SokakCadde = t("E_TESLIM_ADRES");

    // The lines.
    r.Satirlar.clear();
    for (qsizetype i = 0; i < satirlar.size(); ++i) {
        const IrsNesnesiSatir& k = satirlar[i];
        TSatir satir(QStringLiteral("HARİÇ"));
        satir.Id = int(i) + 1;
        satir.StokHizmetKodu = k.kod;
        satir.StokHizmetAdi = StokSatirAdi(db, p, k.kod, k.ad, k.aciklama);
        satir.Birimi = birimler[i].unit;
        satir.ParaBirimi = paraBirimi;
        // Quantity, unit and price come together from the conversion. Mixing one of them with the
        // stored value in k could change what the line amounts to.
        satir.Miktar = birimler[i].quantity;
        satir.BirimFiyat = birimler[i].price;
        // Counts only the discounts that are really added: rates 10 and 5 get positions 1 and 2,
        // while 0 and 5 give a single discount of 5 at position 1.
        int sira = 0;
        for (const Decimal& oran : {k.isk1, k.isk2}) {
            if (oran <= Decimal())
                continue;
            TIskonto isk;
            isk.Sira = ++sira;
            isk.Orani = oran;
            satir.IskontoEkle(isk);
        }
        TVergi kdv;
        kdv.Kodu = kKdvKodu;
        kdv.Adi = QStringLiteral("KDV GERCEK");
        kdv.Orani = k.kdv;
        satir.VergiEkle(kdv);
        // Fixes the tax amount the line works out for itself. It comes after quantity, price,
        // discounts and tax rate are set, so that all of them are in place when it is read.
        satir.SetKdvTutari(satir.GetKdvTutari());
        r.Satirlar.append(satir);
    }

    r.Notlar.clear();
    // The balance goes in before the closing notes, which fixes their order in the document.
    addBalanceNote(r, p, alici.balance);
    addClosingNotes(r, p, t("ACIKLAMA"));

    // The identity, made once and read back.
    if (t("E_IRSALIYE_ETTN").isEmpty())
        runQuery(db, QStringLiteral("EXECUTE PROCEDURE IRSALIYE_E_ETTN_VER (?, ?)"), {IndexNo, IrsaliyeYeniGuid()});
    // Asked again even if the header had a value: h was read before the procedure ran and cannot
    // show a new one. If the row is gone by now, the ETTN stays empty.
    QSqlQuery e = runQuery(db, QStringLiteral("SELECT E_IRSALIYE_ETTN FROM IRSALIYE WHERE INDEXNO = ?"), {IndexNo});
    r.ETTN = e.next() ? e.value(0).toString().trimmed() : QString();
    return true;
}

} // namespace darvo::edocs
