/*
 * Handles expense items and income items with one body of code: what differs between them, from
 * table names and rights codes to wording, sits in a GGTanim that ggTanim hands out by kind. The
 * SQL is put together from those names, while values from the user are bound as parameters.
 * GiderGelirKart hangs the rules of a card on its dataset's events, so they apply however the
 * dataset is driven. A purchase invoice becomes an expense slip in two steps: faturaGiderAktarimi
 * reads and judges the invoice, then faturadanGiderFisiYaz writes the result into a slip that is
 * being inserted. The list functions fill a dataset supplied by the caller, and their totals are
 * added up from its rows or fetched by a query of their own.
 */
#include "accounts/GiderGelir.h"

#include "core/ErrorTranslation.h"
#include "core/TurkceMetin.h"
#include "db/Connection.h"
#include "db/EngineErrors.h"
#include "db/Errors.h"
#include "core/Pickers.h"
#include "core/Rights.h"

#include <QSqlError>
#include <QSqlQuery>

namespace darvo {

namespace {

// Sets the same fields as gelirTanimi. A field added to GGTanim has to be filled in both, since
// one left out compiles and simply keeps its default.
GGTanim giderTanimi()
{
    GGTanim t;
    t.tur = GGTur::Gider;
    t.kartTablosu = QStringLiteral("GIDER_BASLIK");
    t.kodAlani = QStringLiteral("GIDERKODU");
    t.adAlani = QStringLiteral("GIDERAD");
    t.hareketTablosu = QStringLiteral("GIDER_HAREKET");
    t.kod1Tablosu = QStringLiteral("GIDER_KOD1");
    t.kod2Tablosu = QStringLiteral("GIDER_KOD2");
    t.kartHakKodu = QStringLiteral("a034");
    t.fisHakKodu = QStringLiteral("a035");
    t.grupBasligi = QStringLiteral("Otomatik Genel Gider Üret");
    t.grupSorusu = QStringLiteral("Genel Gider Kartı için Grup Kodu Girin");
    t.grupOnerisi = QStringLiteral("G");
    t.parekendeMetni = QStringLiteral("Parakedende Firma");
    t.kartSilSorusu = QStringLiteral("Genel Gider Karttı Silinecek. Devam Edilsinmi?");
    // The picker opens when the function is called, not when the description is built.
    t.kartSec = [] { return Pickers::pick<ExpenseItemPicker>(); };
    t.fisTablosu = QStringLiteral("GIDER_BORDRO");
    t.fisSatirTablosu = QStringLiteral("GIDER_BORDRO_HAREKET");
    t.kodEksikMetni = QStringLiteral("Gider Kodu Seçilmemiş !");
    t.varsayilanSeri = QStringLiteral("GF");
    t.bosSeriFisiAtar = false;
    // Filled by position: the order must follow the struct's fields and match the list in
    // gelirTanimi. Two neighbouring texts swapped here would still compile and show up only as
    // wrong captions.
    t.metin = {QStringLiteral("Genel Gider "),
               QStringLiteral("Gider Tanımları "),
               QStringLiteral("Gider Listesi "),
               QStringLiteral("Gider Kartı Bilgileri "),
               QStringLiteral("Gider Kodu :"),
               QStringLiteral("Gider Adı :"),
               QStringLiteral(" Gider Hareketleri "),
               QStringLiteral("&Listele - [F5]"),
               QStringLiteral("Gider Kodu"),
               QStringLiteral("Gider Adı"),
               true,
               true,
               QStringLiteral("Genel Gider Fişi"),
               QStringLiteral("                                       GENEL GİDER FİŞİ "),
               QStringLiteral(" Genel Gider Fişi Bilgileri "),
               QStringLiteral("Gider Kodu"),
               QStringLiteral("Gider Adı"),
               QStringLiteral("Genel Gider"),
               QStringLiteral("Bordro Hareket"),
               true,
               QStringLiteral("Genel Gider Fişi Liste"),
               QStringLiteral("CariAd")};
    return t;
}

GGTanim gelirTanimi()
{
    GGTanim t;
    t.tur = GGTur::Gelir;
    t.kartTablosu = QStringLiteral("GELIR_BASLIK");
    t.kodAlani = QStringLiteral("GELIRKODU");
    t.adAlani = QStringLiteral("GELIRAD");
    t.hareketTablosu = QStringLiteral("GELIR_HAREKET");
    t.kod1Tablosu = QStringLiteral("GELIR_KOD1");
    t.kod2Tablosu = QStringLiteral("GELIR_KOD2");
    // The service/income menu items: the cards "a038", the slips "a039".
    t.kartHakKodu = QStringLiteral("a038");
    t.fisHakKodu = QStringLiteral("a039");
    t.grupBasligi = QStringLiteral("Otomatik Servis/Hizmet Kodu Üret");
    t.grupSorusu = QStringLiteral("Servis/Hizmet Kartı için Grup Kodu Girin");
    t.grupOnerisi = QStringLiteral("SHG");
    t.parekendeMetni = QStringLiteral("Parkedende Firma");
    t.kartSilSorusu = QStringLiteral("Servis/Hizmet/Gelir Karttı Silinecek. Devam Edilsinmi?");
    // Uses the income picker; apart from the picked type it works like the expense entry.
    t.kartSec = [] { return Pickers::pick<IncomeItemPicker>(); };
    t.fisTablosu = QStringLiteral("GELIR_BORDRO");
    t.fisSatirTablosu = QStringLiteral("GELIR_BORDRO_HAREKET");
    t.kodEksikMetni = QStringLiteral("Gelir Kodu Seçilmemiş !");
    t.varsayilanSeri = QStringLiteral("SF");
    t.bosSeriFisiAtar = true;
    t.metin = {QStringLiteral("Servis/Hizmet/Gelir  Kartları"),
               QStringLiteral("Servis/Hizmet/Gelir Kartları Tanımları "),
               QStringLiteral("Servis/Hizmet/Gelir Kartları Listesi "),
               QStringLiteral("Servis/Hizmet/Gelir Kart Bilgileri"),
               QStringLiteral("SHG Kodu :"),
               QStringLiteral("SHG Adı :"),
               QStringLiteral("Servis/Hizmet/Gelir  Hareketleri "),
               QStringLiteral("&Listele"),
               QStringLiteral("SHG Kodu"),
               QStringLiteral("SHG Adı "),
               false,
               false,
               QStringLiteral("SHG Fişi"),
               QStringLiteral("                                       SERVİS HİZMET GELİR FİŞİ"),
               QStringLiteral("SHG Fişi Bilgileri "),
               QStringLiteral("Gelir Kodu"),
               QStringLiteral("Gelir Adı"),
               QStringLiteral("Gelir Gider"),
               QStringLiteral("SHG Hareket"),
               false,
               QStringLiteral("Servis Hizmet Gelir  Fişi Liste"),
               QStringLiteral("İlgili Cari ")};
    return t;
}

// A typed text as a LIKE pattern that matches it literally anywhere.
QString icerenKalip(const QString& text)
{
    // Upper case because the pattern is compared with TR_BUYUK(column). The backslash must be
    // doubled first, or the ones added for % and _ would be doubled too. "50%_a" becomes "50%_A",
    // then "50\%\_A", and is returned as "%50\%\_A%". The SQL using it has to say ESCAPE '\'.
    QString s = trBuyuk(text);
    s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    s.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    s.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + s + QLatin1Char('%');
}

// Serves as the inclusive lower bound of a day and, given the following day, as the exclusive
// upper bound of a range.
QDateTime gunBasi(const QDate& d)
{
    return QDateTime(d, QTime(0, 0));
}

// Adds up the rows the dataset holds. A closed dataset gives the empty sum before the column is
// looked up; in an open one an unknown column name throws.
Decimal kolonToplami(const Dataset& ds, const QString& kolon)
{
    Decimal sum;
    if (!ds.isActive())
        return sum;
    const int idx = ds.fieldIndexOrThrow(kolon);
    for (int i = 0; i < ds.recordCount(); ++i)
        sum = sum + Decimal::fromVariant(ds.valueAt(i, idx));
    return sum;
}

} // namespace

const GGTanim& ggTanim(GGTur tur)
{
    // Built on first use and kept until the program ends, so the returned reference can be held.
    // Changes made to a description at run time are ruled out by const.
    static const GGTanim gider = giderTanimi();
    static const GGTanim gelir = gelirTanimi();
    return tur == GGTur::Gider ? gider : gelir;
}

// Translates the kind's description into what the general slip document needs. Each call returns a
// new value, so a caller may adjust its copy without touching other slips.
DocumentSpec fisTanimi(GGTur tur)
{
    DocumentSpec s;
    const GGTanim& t = ggTanim(tur);
    s.headerTable = t.fisTablosu;
    s.lineTable = t.fisSatirTablosu;
    s.lineItemField = t.kodAlani;
    s.lineItemMissingText = t.kodEksikMetni;
    s.defaultSeries = t.varsayilanSeri;
    // Both slips say it in the expense slip's words.
    s.duplicateText = QStringLiteral(" Nolu Gider Fişi Oluşturulmuş Seri No ");
    s.keptOnRestart = {QStringLiteral("ACIKLAMA"), QStringLiteral("OZELKOD"), QStringLiteral("CARIKOD"),
                       QStringLiteral("TARIH"), QStringLiteral("ACIKKAPALI")};
    // A new slip saved without a number (and the income slip's without a
    // series) is not kept; what the user typed goes only after he is told.
    s.emptyNumberRefused = false;
    s.emptyNumberDropText = QStringLiteral("Fiş No Girilmemiş. Fiş Kaydedilmeden İptal Edildi !");
    // Only the income description sets this, so an expense slip without a series is not dropped by
    // this rule.
    s.emptySeriesDropsSlip = t.bosSeriFisiAtar;
    s.emptySeriesDropText = QStringLiteral("Seri No Girilmemiş. Fiş Kaydedilmeden İptal Edildi !");
    s.rightsCode = t.fisHakKodu;
    return s;
}

void fisKontrolleriniBagla(Document& fis)
{
    // The check is stored in the very document it captures by reference. A copied or moved
    // Document would carry a check that still refers to the first one, so bind again after either.
    fis.headerChecks = [&fis](Dataset& h) {
        if (!h.text(QStringLiteral("CARIKOD")).trimmed().isEmpty())
            return;
        // The English text goes through translateErrorMessage so that this check speaks in the
        // same words as a translated field error.
        const QString metin = translateErrorMessage(QStringLiteral("Field 'CARIKOD' must have a value"));
        // message and focus are tested when the check runs, so they may be set after this binding;
        // without message a general warning is shown.
        if (fis.message)
            fis.message(QStringLiteral("Hata"), metin);
        else
            showWarning(metin);
        if (fis.focus)
            fis.focus(QStringLiteral("CARIKOD"));
        // Thrown last, since the message and the focus change would not be reached after it.
        throw SilentAbort();
    };
}

// ------------------------------------------------- slip of a purchase invoice

QString FaturaGiderAktarimi::mesaj() const
{
    // An empty text goes with Hazir, the one state in which faturadanGiderFisiYaz writes anything.
    switch (durum) {
    case Durum::Hazir: return {};
    case Durum::Bulunamadi: return QStringLiteral("Kayıt Bulunamadı !\rF5 Yapın");
    case Durum::Kapali: return QStringLiteral("Kapalı Fatura Gidere Aktarılamaz !..");
    case Durum::GiderKalemiYok: return QStringLiteral("Gider Kalemi Olmayan Fatura Gidere Aktarılamaz !..");
    case Durum::Aktarilmis:
        return QStringLiteral("Fatura Daha Önce ") + aktarilmisFis + QStringLiteral(" Nolu Gider Fişine Aktarılmış !..");
    }
    return {};
}

// Only reads. The verdicts are tried in a fixed order: not found, already transferred, closed, no
// expense lines. An invoice that is both closed and transferred is therefore reported with its
// slip number. `kalemler` is filled only when neither of the middle two applied.
FaturaGiderAktarimi faturaGiderAktarimi(const QSqlDatabase& db, qint64 faturaIndexNo)
{
    using Durum = FaturaGiderAktarimi::Durum;
    FaturaGiderAktarimi a;
    QSqlQuery f = runQuery(db, QStringLiteral("SELECT F.CARIKOD, F.TARIH, F.FATNO, F.ACIKKAPALI, F.IADE FROM FATURA F "
                                              "WHERE F.INDEXNO = ? AND F.TIP = 1"),
                           {faturaIndexNo});
    // TIP = 1 limits the search to purchase invoices, so the number of another kind of invoice
    // ends here too, with the result left in its initial state.
    if (!f.next())
        return a;
    a.cariKod = f.value(0).toString().trimmed();
    a.tarih = f.value(1).toDateTime();
    // Cut to 40 characters. The added words take 19 of them, so an invoice number of up to 21
    // characters leaves them whole.
    a.aciklama = (f.value(2).toString().trimmed() + QStringLiteral(" Nolu Alış Faturası")).left(40);
    const bool kapali = f.value(3).toInt() == 1;
    const bool iade = f.value(4).toInt() == 1;

    // A slip holding a line made from one of the invoice's expense lines.
    QSqlQuery once = runQuery(db, QStringLiteral("SELECT FIRST 1 B.BORDRONO FROM FATURA_MASRAF M "
                                                 "JOIN GIDER_BORDRO_HAREKET L ON L.FATURA_MASRAF_NO = M.INDEXNO "
                                                 "JOIN GIDER_BORDRO B ON B.INDEXNO = L.LINEINDEX "
                                                 "WHERE M.LINEINDEX = ? ORDER BY B.INDEXNO"),
                              {faturaIndexNo});
    // The query takes the slip with the lowest INDEXNO, so the one named stays the same when
    // several slips hold lines of this invoice.
    if (once.next()) {
        a.durum = Durum::Aktarilmis;
        a.aktarilmisFis = once.value(0).toString().trimmed();
        return a;
    }
    if (kapali) {
        a.durum = Durum::Kapali;
        return a;
    }
    QSqlQuery m = runQuery(db, QStringLiteral("SELECT M.INDEXNO, M.MASRAFKODU, M.ACIKLAMA, M.KDVMATRAHI FROM FATURA_MASRAF M "
                                              "WHERE M.LINEINDEX = ? ORDER BY M.INDEXNO"),
                           {faturaIndexNo});
    while (m.next()) {
        const Decimal tutar = Decimal::fromVariant(m.value(3));
        // The amount the invoice charged the card: a return takes it back.
        a.kalemler.append({m.value(0).toLongLong(), m.value(1).toString().trimmed(),
                           m.value(2).toString().trimmed().left(40), iade ? -tutar : tutar});
    }
    a.durum = a.kalemler.isEmpty() ? Durum::GiderKalemiYok : Durum::Hazir;
    return a;
}

// Returns the new slip's number, or an empty text with nothing written when the transfer is not
// Hazir or the header is not being inserted. `fis` must be an expense slip, because the line
// fields are named literally. An exception from a post passes through to the caller.
QString faturadanGiderFisiYaz(Document& fis, const FaturaGiderAktarimi& aktarim)
{
    Dataset& h = fis.header();
    if (aktarim.durum != FaturaGiderAktarimi::Durum::Hazir || h.state() != Dataset::State::Insert)
        return {};
    h.setValue(QStringLiteral("CARIKOD"), aktarim.cariKod);
    h.setValue(QStringLiteral("TARIH"), aktarim.tarih);
    h.setValue(QStringLiteral("ACIKLAMA"), aktarim.aciklama);
    // The number is proposed while the header is still being edited, and the header is posted
    // before the first line is appended, so the lines have a saved slip to belong to.
    fis.proposeNumber();
    h.post();
    Dataset& l = fis.lines();
    for (const FaturaGideri& k : aktarim.kalemler) {
        l.append();
        l.setValue(QStringLiteral("GIDERKODU"), k.giderKodu);
        l.setValue(QStringLiteral("ACIKLAMA"), k.aciklama);
        l.setValue(QStringLiteral("TUTARI"), k.tutar);
        l.setValue(QStringLiteral("PARABIRIMI"), 0);
        // This link is what faturaGiderAktarimi searches for to recognise a transferred invoice;
        // without it the same invoice could be transferred again.
        l.setValue(QStringLiteral("FATURA_MASRAF_NO"), k.faturaSatiri);
        l.post();
    }
    return h.text(QStringLiteral("BORDRONO"));
}

// The same code reads differently by kind: 3 is a purchase invoice for an expense and a sales
// invoice for income. Codes 4 and 5 have a text for expenses only, and an unknown code gives an
// empty text.
QString islemTuruMetni(GGTur tur, int islemKodu)
{
    if (tur == GGTur::Gider) {
        switch (islemKodu) {
        case 1: return QStringLiteral("Genel Gider Fişi");
        case 2: return QStringLiteral("Kasa Tediye Fişi");
        case 3: return QStringLiteral("Alış Faturası");
        case 4: return QStringLiteral("Banka Çıkış Fişi");
        case 5: return QStringLiteral("Banka Visa Komisyon");
        default: return {};
        }
    }
    switch (islemKodu) {
    case 1: return QStringLiteral("Servis/Hizmet/Gelir Fişi");
    case 2: return QStringLiteral("Kasa Tahsilat Fişi");
    case 3: return QStringLiteral("Satış Faturası");
    default: return {};
    }
}

// -------------------------------------------------------------------- card

GiderGelirKart::GiderGelirKart(const QSqlDatabase& db, GGTur tur, GGKartEtkilesim etkilesim)
    : m_db(db), m_tanim(ggTanim(tur)), m_etkilesim(std::move(etkilesim)), m_kart(db)
{
    // The rights are asked in the "before" events, where the exception from hakIste stops the
    // operation before the record changes. The handlers capture `this`, so the card object must
    // stay where it was constructed.
    m_kart.beforeInsert += [this](Dataset&) { hakIste(hak::Ekle); };
    m_kart.beforeEdit += [this](Dataset&) { hakIste(hak::Degistir); };
    m_kart.beforeDelete += [this](Dataset&) { hakIste(hak::Sil); };
    m_kart.afterInsert += [this](Dataset& ds) {
        // The focus goes to the code field ahead of the prompt, so the user is already there if no
        // code comes out of it.
        if (m_etkilesim.odakla)
            m_etkilesim.odakla(m_tanim.kodAlani);
        // A group prompt left with Esc leaves the prompt only: the new card
        // stays, its code to be typed (or generated again), as every other
        // card keeps its new record when its code prompt is left.
        kodUret();
        // Gives a new card a KDVGRUP from the start, as the check before posting refuses a card
        // where it is NULL.
        ds.setValue(QStringLiteral("KDVGRUP"), 4);
    };
    m_kart.beforePost += [this](Dataset& ds) {
        // A missing code, or one of blanks only, stops the post with no warning, just the focus on
        // the field; a missing KDVGRUP also shows a text. The code is checked first, so only one
        // problem is raised at a time.
        if (ds.text(m_tanim.kodAlani).trimmed().isEmpty()) {
            if (m_etkilesim.odakla)
                m_etkilesim.odakla(m_tanim.kodAlani);
            throw SilentAbort();
        }
        if (ds.isNull(QStringLiteral("KDVGRUP"))) {
            if (m_etkilesim.uyari)
                m_etkilesim.uyari(kdvGrubuEksikMetni());
            if (m_etkilesim.odakla)
                m_etkilesim.odakla(QStringLiteral("KDVGRUP"));
            throw SilentAbort();
        }
    };
}

void GiderGelirKart::open()
{
    // Table, order and window are all set before open(), which reads by them. The code field is
    // both the key and the sort order.
    m_kart.setTable(m_tanim.kartTablosu, {m_tanim.kodAlani});
    m_kart.setOrderBy(m_tanim.kodAlani);
    // A card reads a few cards by code and its neighbours as the user moves.
    m_kart.setWindow(kKartPenceresi);
    m_kart.open();
}

void GiderGelirKart::hakIste(QChar harf) const
{
    // A supplied `hak` function replaces the general rights check entirely; it is not asked in
    // addition.
    const bool izin = m_etkilesim.hak ? m_etkilesim.hak(m_tanim.kartHakKodu, harf)
                                      : checkRight(m_tanim.kartHakKodu, harf);
    if (!izin)
        throw SilentAbort();
}

void GiderGelirKart::yeni()
{
    // Append fires the events bound in the constructor: first the right to add, then the code
    // prompt and the KDVGRUP default.
    m_kart.append();
}

// Has three outcomes: nothing when there is no prompt or it was cancelled, a suggestion whose
// tamam() is false when the group has no code left, and a usable code. A caller must look at
// tamam() before using the code.
std::optional<KodOnerisi> GiderGelirKart::kodUret()
{
    if (!m_etkilesim.grupSor)
        return std::nullopt;
    const std::optional<QString> grup = m_etkilesim.grupSor(m_tanim.grupOnerisi);
    if (!grup)
        return std::nullopt;
    const KodUretici uretici = m_tanim.tur == GGTur::Gider ? KodUretici::gider(m_db) : KodUretici::gelir(m_db);
    const KodOnerisi oneri = uretici.oner(*grup, 3);
    if (!oneri.tamam()) {
        if (m_etkilesim.uyari)
            m_etkilesim.uyari(KodUretici::grupDoluMetni(*grup));
        return oneri;
    }
    // The code is written only into a card that is being edited; otherwise it is merely returned
    // and the current card stays as it is.
    if (m_kart.isEditing())
        m_kart.setValue(m_tanim.kodAlani, oneri.kod);
    return oneri;
}

// --------------------------------------------------------------- movements

namespace {

// Returns conditions that each begin with " AND", so the caller's statement must already have a
// WHERE, and name the movement table H. With a null `ds` only the text is built and no parameter
// is set.
QString hareketKosulu(const KartHareketFiltresi& f, Dataset* ds)
{
    QString sql;
    if (f.tarihSiniri) {
        // Both days whole, the next day's midnight not.
        sql += QStringLiteral(" AND H.TARIH >= :BAS AND H.TARIH < :BIT");
        if (ds) {
            // For 1 to 31 March, BAS is 1 March 00:00 and BIT is 1 April 00:00.
            ds->setParam(QStringLiteral("BAS"), gunBasi(f.baslangic));
            ds->setParam(QStringLiteral("BIT"), gunBasi(f.bitis.addDays(1)));
        }
    }
    // Tests whether a centre is set, not its value, so a centre numbered 0 still filters.
    if (f.merkez) {
        sql += QStringLiteral(" AND H.S_MERKEZI = :MRK");
        if (ds)
            ds->setParam(QStringLiteral("MRK"), *f.merkez);
    }
    return sql;
}

} // namespace

void KartHareketleri::listele(Dataset& ds, GGTur tur, const QString& kod, const KartHareketFiltresi& f)
{
    const GGTanim& t = ggTanim(tur);
    // Closed and cleared first, because a parameter left from an earlier filter, such as MRK,
    // would have no place in the new statement.
    ds.close();
    ds.clearParams();
    ds.setReadOnly(true);
    ds.setParam(QStringLiteral("KOD"), kod);
    const QString kosul = hareketKosulu(f, &ds);
    // A movement whose account is missing or has a blank name shows parekendeMetni instead. That
    // text is placed between quotes in the SQL, so it must not contain an apostrophe. Firebird
    // types a bare parameter after the column compared with it and refuses a longer text; the CAST
    // gives it 100 characters. Expenses list the oldest first, income the newest first, with
    // INDEXNO settling equal dates.
    ds.setSql(QStringLiteral("SELECT H.TARIH, H.TUTAR, H.ISLEMKODU, H.ISLEMNO, H.DOSYANO, H.ACIKLAMA, H.CARIKOD, "
                             "H.S_MERKEZI, COALESCE(NULLIF(TRIM(C.ADISOYADI), ''), '%1') AS ILGILI_CARI "
                             "FROM %2 H LEFT JOIN CARI_BASLIK C ON C.CARIKOD = H.CARIKOD "
                             "WHERE H.%3 = CAST(:KOD AS VARCHAR(100))")
                  .arg(t.parekendeMetni, t.hareketTablosu, t.kodAlani)
              + kosul
              + (tur == GGTur::Gider ? QStringLiteral(" ORDER BY H.TARIH, H.INDEXNO")
                                     : QStringLiteral(" ORDER BY H.TARIH DESC, H.INDEXNO DESC")));
    ds.open();
}

// Sums in the database what listele shows for the same filter, without needing an open list. The
// conditions are written out a second time here, so a change to hareketKosulu has to be made in
// both places.
Decimal KartHareketleri::toplam(const QSqlDatabase& db, GGTur tur, const QString& kod, const KartHareketFiltresi& f)
{
    const GGTanim& t = ggTanim(tur);
    QString sql = QStringLiteral("SELECT COALESCE(SUM(H.TUTAR), 0) FROM %1 H WHERE H.%2 = CAST(? AS VARCHAR(100))").arg(t.hareketTablosu, t.kodAlani);
    // The placeholders are positional, so values are added in the order their conditions join the
    // text: code, both dates, centre.
    QVariantList values{kod};
    if (f.tarihSiniri) {
        sql += QStringLiteral(" AND H.TARIH >= ? AND H.TARIH < ?");
        values << gunBasi(f.baslangic) << gunBasi(f.bitis.addDays(1));
    }
    if (f.merkez) {
        sql += QStringLiteral(" AND H.S_MERKEZI = ?");
        values << *f.merkez;
    }
    QSqlQuery q = runQuery(db, sql, values);
    // SUM without GROUP BY gives one row even when nothing matches, and COALESCE makes that a 0.
    return q.next() ? Decimal::fromVariant(q.value(0)) : Decimal();
}

// --------------------------------------------------------------- card list

void KartListesi::listele(Dataset& ds, GGTur tur, const KartListeFiltresi& f)
{
    const GGTanim& t = ggTanim(tur);
    const bool gider = tur == GGTur::Gider;
    ds.close();
    ds.clearParams();
    ds.setReadOnly(true);
    QString kosul;
    if (!f.kod.trimmed().isEmpty()) {
        // Expense cards are searched anywhere in the text, income cards from its beginning: "g0"
        // finds the expense code AG01, while for income the code has to start with G0. STARTING
        // WITH knows no wildcards, so that branch needs no escaping.
        if (gider) {
            kosul += QStringLiteral(" AND TR_BUYUK(A.%1) LIKE CAST(:KOD AS VARCHAR(250)) ESCAPE '\\'").arg(t.kodAlani);
            ds.setParam(QStringLiteral("KOD"), icerenKalip(f.kod.trimmed()));
        } else {
            kosul += QStringLiteral(" AND TR_BUYUK(A.%1) STARTING WITH CAST(:KOD AS VARCHAR(250))").arg(t.kodAlani);
            ds.setParam(QStringLiteral("KOD"), trBuyuk(f.kod.trimmed()));
        }
    }
    if (!f.ad.trimmed().isEmpty()) {
        if (gider) {
            kosul += QStringLiteral(" AND TR_BUYUK(A.%1) LIKE CAST(:AD AS VARCHAR(250)) ESCAPE '\\'").arg(t.adAlani);
            ds.setParam(QStringLiteral("AD"), icerenKalip(f.ad.trimmed()));
        } else {
            kosul += QStringLiteral(" AND TR_BUYUK(A.%1) STARTING WITH CAST(:AD AS VARCHAR(250))").arg(t.adAlani);
            ds.setParam(QStringLiteral("AD"), trBuyuk(f.ad.trimmed()));
        }
    }
    // Unlike code and name, the special codes are compared exactly as given, without trimming or a
    // change of case.
    if (!f.ozelKod1.isEmpty()) {
        kosul += QStringLiteral(" AND A.OZELKOD1 = CAST(:OK1 AS VARCHAR(100))");
        ds.setParam(QStringLiteral("OK1"), f.ozelKod1);
    }
    if (!f.ozelKod2.isEmpty()) {
        kosul += QStringLiteral(" AND A.OZELKOD2 = CAST(:OK2 AS VARCHAR(100))");
        ds.setParam(QStringLiteral("OK2"), f.ozelKod2);
    }

    QString toplamKolonu;
    if (gider) {
        // Without a period every movement counts.
        const QDateTime bas = f.tarihAraligi ? gunBasi(f.baslangic) : QDateTime(QDate(1899, 12, 30), QTime(0, 0));
        // The open range runs from the fixed 1899 date to 1000 days from now, so the subquery
        // keeps the same two parameters with or without a period.
        const QDateTime bit = f.tarihAraligi ? gunBasi(f.bitis.addDays(1))
                                             : QDateTime::currentDateTime().addDays(1000);
        toplamKolonu = QStringLiteral("(SELECT COALESCE(SUM(H.TUTAR), 0) FROM GIDER_HAREKET H "
                                      "WHERE H.GIDERKODU = A.GIDERKODU AND H.TARIH >= :BAS AND H.TARIH < :BIT)");
        ds.setParam(QStringLiteral("BAS"), bas);
        ds.setParam(QStringLiteral("BIT"), bit);
        if (f.hareketGorenler) {
            // Cards that moved over the list dates, whether or not the
            // period applies to the totals.
            kosul += QStringLiteral(" AND (SELECT COALESCE(SUM(H.TUTAR), 0) FROM GIDER_HAREKET H "
                                    "WHERE H.GIDERKODU = A.GIDERKODU AND H.TARIH >= :LBAS AND H.TARIH < :LBIT) > 0");
            // Named apart from BAS and BIT because both pairs stand in one statement and can
            // differ: with no period the total runs from 1899 while this condition still covers
            // only the list dates.
            ds.setParam(QStringLiteral("LBAS"), gunBasi(f.baslangic));
            ds.setParam(QStringLiteral("LBIT"), gunBasi(f.bitis.addDays(1)));
        }
    } else {
        // The income list shows the total stored on the card; the dates and hareketGorenler have
        // no effect on it.
        toplamKolonu = QStringLiteral("A.TOPLAMTUTAR");
    }
    // The aliases KOD, AD and TOPLAM_TUTAR give both kinds the same columns, and toplam relies on
    // the last one. The conditions are appended after arg(), so they are not scanned for place
    // marks.
    ds.setSql(QStringLiteral("SELECT A.%1 AS KOD, A.%2 AS AD, A.ACIKLAMA, %3 AS TOPLAM_TUTAR FROM %4 A "
                             "WHERE A.%1 IS NOT NULL")
                  .arg(t.kodAlani, t.adAlani, toplamKolonu, t.kartTablosu)
              + kosul + QStringLiteral(" ORDER BY A.%1").arg(t.kodAlani));
    ds.open();
}

Decimal KartListesi::toplam(const Dataset& ds)
{
    // Covers the rows of the list as filtered, and needs the dataset that listele opened, since no
    // other source is asked.
    return kolonToplami(ds, QStringLiteral("TOPLAM_TUTAR"));
}

// ----------------------------------------------------------------- finder

void FisListesi::listele(Dataset& ds, GGTur tur, const FisListeFiltresi& f)
{
    // One kind per table, and no account filter.
    const FisListeAlanlari a{fisTanimi(tur).headerTable + QStringLiteral(" B"), {}, {}, QStringLiteral("B.TARIH"),
                             QStringLiteral("B.BORDRONO")};
    // The table name comes from fisTanimi, so one statement serves both slips under the alias B.
    // The left join keeps a slip whose account is not found, with CARIAD NULL. TARIH is shown
    // without its time, while the sort uses the full B.TARIH, newest first.
    fisListesiniAc(ds,
                   QStringLiteral("B.BORDRONO, CAST(B.TARIH AS DATE) AS TARIH, B.ACIKLAMA, B.TOPLAMTUTAR, B.OZELKOD, "
                                  "B.CARIKOD, C.ADISOYADI AS CARIAD"),
                   a.tablo + QStringLiteral(" LEFT JOIN CARI_BASLIK C ON C.CARIKOD = B.CARIKOD"),
                   fisListeKosulu(a, 0, f), QStringLiteral("B.TARIH DESC, B.BORNOSAG DESC"));
}

Decimal FisListesi::toplam(const Dataset& ds)
{
    // The column keeps its table name in this list, TOPLAMTUTAR, unlike the TOPLAM_TUTAR alias of
    // the card list.
    return kolonToplami(ds, QStringLiteral("TOPLAMTUTAR"));
}

} // namespace darvo
