/*
 * Builds, runs and exports a listing whose columns and conditions the user chooses. The
 * constructor reads the view's columns from the catalogue once, and every later step looks names
 * up in that list. sorgu checks the chosen columns and turns each typed cell into placeholders and
 * bound values, listele runs the statement and keeps the raw values with their column types, and
 * excelDuzeni and wordDuzeni lay the result out. Both exports take their cell text from
 * SerbestListe::metin, so they agree on how a value reads.
 */
#include "accounts/SerbestRapor.h"

#include "db/Connection.h"
#include "db/Errors.h"
#include "db/Formats.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace darvo::accounts {

namespace {

// Left out when the columns are read, so alan does not find it and sorgu refuses it even when
// asked by name.
const QString SerbestGizliAlan = QStringLiteral("WEB_SIFRE");

// Maps Firebird's field type codes to the kinds the conditions and the display tell apart. Codes
// not listed, CHAR and VARCHAR among them, are treated as text.
SerbestAlan::Tur turOf(int tip, int olcek)
{
    using T = SerbestAlan::Tur;
    switch (tip) {
    case 7:   // SMALLINT
    case 8:   // INTEGER
    case 16:  // BIGINT, NUMERIC and DECIMAL stored as one
    case 26:  // INT128
        // Firebird stores the scale as a negative power of ten: a NUMERIC(15,2) has -2 and is a
        // decimal number, while a plain BIGINT has 0 and takes whole numbers.
        return olcek < 0 ? T::Sayi : T::Tamsayi;
    case 10:  // FLOAT
    case 27:  // DOUBLE PRECISION
        return T::Sayi;
    case 12: return T::Tarih;
    case 13: return T::Saat;
    case 35: return T::TarihSaat;
    case 261: return T::Uzun; // BLOB
    default: return T::Metin;
    }
}

// The operator is the one typed part that enters the statement, so it must equal an entry of this
// list; "=>", "==" and "><" are refused.
bool izinliIslem(const QString& islem)
{
    static const QStringList izinli{QStringLiteral("="),  QStringLiteral("<"),  QStringLiteral(">"),
                                    QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("<>")};
    return izinli.contains(islem);
}

bool islemKarakteri(QChar c)
{
    return c == u'=' || c == u'<' || c == u'>';
}

// The four texts are filled in by one arg call, so a "%1" inside the typed value is not taken for
// a placeholder.
QString uymuyor(const SecilenAlan& s, const QString& deger, const QString& beklenen)
{
    return QStringLiteral("%1 (%2) alanına yazılan \"%3\" bu alana uymuyor: %4")
        .arg(s.etiket, s.ad, deger, beklenen);
}

// The quoted name of a catalogue column, with the report's alias.
QString sutun(const QString& ad)
{
    return QStringLiteral("V.\"") + QString(ad).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

bool sayiSutunu(SerbestAlan::Tur t)
{
    return t == SerbestAlan::Tur::Sayi || t == SerbestAlan::Tur::Tamsayi;
}

} // namespace

// ">= 100" gives ">=" and "100", and "Ankara" gives "=" and "Ankara". The operator is not checked
// here: "=>5" gives "=>", which kosulEkle refuses.
SartParcasi sartAyir(const QString& hucre)
{
    QString deger = hucre.trimmed();
    QString islem;
    // Stops after two characters or at the first other one, so a third operator character stays in
    // the value.
    for (int i = 0; i < 2 && !deger.isEmpty() && islemKarakteri(deger.front()); ++i) {
        islem += deger.front();
        deger.remove(0, 1);
    }
    if (islem.isEmpty())
        islem = QStringLiteral("=");
    return {islem, deger.trimmed()};
}

int sutunGenisligi(const QString& etiket)
{
    return 7 * int(etiket.size());
}

FirmaBloku FirmaBloku::oku(const QSqlDatabase& db)
{
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT F.FIRMAADI, F.TEL, F.TEL2 FROM FIRMA F"));
    FirmaBloku f;
    // Takes the first row; with no row the three lines stay empty.
    if (q.next()) {
        f.adi = q.value(0).toString();
        f.tel = q.value(1).toString();
        f.tel2 = q.value(2).toString();
    }
    return f;
}

// Formats by the column's kind, not by the variant's own type, and shows a NULL as an empty text.
QString SerbestListe::metin(int satir, int sutunNo) const
{
    const QVariant& v = satirlar.at(satir).at(sutunNo);
    if (v.isNull())
        return {};
    switch (turler.at(sutunNo)) {
    case SerbestAlan::Tur::Tarih:
        return formatDate(v.toDate());
    case SerbestAlan::Tur::TarihSaat: {
        const QDateTime t = v.toDateTime();
        // A time of exactly midnight counts as no time, so such a value shows just its date.
        return t.time() == QTime(0, 0) ? formatDate(t.date()) : formatDateTime(t);
    }
    case SerbestAlan::Tur::Saat:
        return formatTime(v.toTime(), true);
    case SerbestAlan::Tur::Sayi:
    case SerbestAlan::Tur::Tamsayi:
        // A binary floating value goes through Decimal for its text; other number values use the
        // variant's own text.
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
            return Decimal::fromDouble(v.toDouble()).toString();
        return v.toString();
    case SerbestAlan::Tur::Metin:
    case SerbestAlan::Tur::Uzun:
        break;
    }
    return v.toString();
}

// TRIM matters because system names can be padded with blanks, which would break the exact
// comparisons with the hidden column here and in alan. A column without a character length gets 0.
SerbestRapor::SerbestRapor(const QSqlDatabase& db) : m_db(db), m_kaynak(QStringLiteral("VW_CARI"))
{
    QSqlQuery q = runQuery(db,
                           QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, COALESCE(F.RDB$FIELD_SCALE, 0), "
                                          "COALESCE(F.RDB$CHARACTER_LENGTH, 0) "
                                          "FROM RDB$RELATION_FIELDS RF "
                                          "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                          "WHERE RF.RDB$RELATION_NAME = ? ORDER BY RF.RDB$FIELD_POSITION"),
                           {m_kaynak});
    while (q.next()) {
        SerbestAlan a;
        a.ad = q.value(0).toString();
        if (a.ad == SerbestGizliAlan)
            continue;
        a.tur = turOf(q.value(1).toInt(), q.value(2).toInt());
        a.uzunluk = q.value(3).toInt();
        // Type 14 is CHAR; listele uses this flag to strip the padding.
        a.sabitUzunluk = q.value(1).toInt() == 14;
        m_alanlar << a;
    }
    if (m_alanlar.isEmpty())
        throw DatabaseError(QStringLiteral("Tablo bulunamadı: %1").arg(m_kaynak));
}

// Compares names exactly, upper and lower case included. The pointer leads into m_alanlar, which
// is filled in the constructor alone, so it holds as long as this object does.
const SerbestAlan* SerbestRapor::alan(const QString& ad) const
{
    for (const SerbestAlan& a : m_alanlar)
        if (a.ad == ad)
            return &a;
    return nullptr;
}

// The column must already have been found by sorgu, as the lookup result is used without a null
// check. Placeholders and values are added together and in the same order; an added condition must
// keep that, or later values would bind to the wrong marks.
void SerbestRapor::kosulEkle(const SecilenAlan& s, const QString& hucre, QStringList& kosullar,
                             QVariantList& degerler) const
{
    const SerbestAlan& a = *alan(s.ad);
    const SartParcasi p = sartAyir(hucre);
    if (!izinliIslem(p.islem))
        throw SerbestRaporHatasi(QStringLiteral("%1 alanındaki \"%2\" geçerli bir karşılaştırma değil. "
                                                "Kullanılabilecekler: =  <  >  <=  >=  <>")
                                     .arg(s.etiket, p.islem));
    const QString ad = sutun(a.ad);
    auto ekle = [&](const QString& islem, const QVariant& deger) {
        kosullar << ad + u' ' + islem + QStringLiteral(" ?");
        degerler << deger;
    };
    switch (a.tur) {
    case SerbestAlan::Tur::Metin:
        // A length of 0 means none is known and skips the check. Blanks around the value were
        // trimmed before, so they do not count.
        if (a.uzunluk > 0 && p.deger.size() > a.uzunluk)
            throw SerbestRaporHatasi(uymuyor(s, p.deger, QStringLiteral("en çok %1 karakter yazılabilir.").arg(a.uzunluk)));
        ekle(p.islem, p.deger);
        return;
    case SerbestAlan::Tur::Tamsayi:
    case SerbestAlan::Tur::Sayi: {
        const auto d = Decimal::parseDisplay(p.deger);
        // A whole-number column takes a value that rounding leaves unchanged: 1250 passes, 1250.5
        // is refused.
        if (!d || (a.tur == SerbestAlan::Tur::Tamsayi && *d != d->round(0)))
            throw SerbestRaporHatasi(uymuyor(s, p.deger,
                                             a.tur == SerbestAlan::Tur::Tamsayi ? QStringLiteral("tam sayı giriniz (1250).")
                                                                                : QStringLiteral("sayı giriniz (1,250.50).")));
        // Bound as the parsed number's decimal text, without a detour through floating point.
        ekle(p.islem, d->toString());
        return;
    }
    case SerbestAlan::Tur::Tarih: {
        const auto d = parseDate(p.deger);
        if (!d)
            throw SerbestRaporHatasi(uymuyor(s, p.deger, QStringLiteral("tarih giriniz (gg/aa/yyyy).")));
        ekle(p.islem, *d);
        return;
    }
    case SerbestAlan::Tur::TarihSaat: {
        // A full date and time is tried first and compared as that exact moment. Anything else
        // must be a date alone, which is compared as a whole day.
        const QDateTime tam = QDateTime::fromString(p.deger, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        if (tam.isValid()) {
            ekle(p.islem, tam);
            return;
        }
        const auto d = parseDate(p.deger);
        if (!d)
            throw SerbestRaporHatasi(uymuyor(s, p.deger, QStringLiteral("tarih giriniz (gg/aa/yyyy).")));
        // A day stands for the whole of it: from its midnight to the next.
        const QDateTime bas = d->startOfDay();
        const QDateTime son = d->addDays(1).startOfDay();
        // Plain equality with a date would find just midnight. "=" on 5 March becomes from 5 March
        // 00:00 up to but not including 6 March 00:00, so a record at 14:30 is found.
        if (p.islem == QLatin1String("=")) {
            kosullar << QStringLiteral("(%1 >= ? AND %1 < ?)").arg(ad);
            degerler << bas << son;
        } else if (p.islem == QLatin1String("<>")) {
            // The brackets keep the OR together when sorgu joins the conditions with AND.
            kosullar << QStringLiteral("(%1 < ? OR %1 >= ?)").arg(ad);
            degerler << bas << son;
        } else if (p.islem == QLatin1String("<")) {
            ekle(QStringLiteral("<"), bas);
        } else if (p.islem == QLatin1String(">=")) {
            ekle(QStringLiteral(">="), bas);
        } else if (p.islem == QLatin1String(">")) {
            // After 5 March means from 6 March 00:00 on; with ">" and the day's own midnight, the
            // rest of 5 March would be listed too.
            ekle(QStringLiteral(">="), son);
        } else {
            // Just "<=" is left here, since the operator was checked above. Up to 5 March is
            // before 6 March 00:00, which takes in the whole day.
            ekle(QStringLiteral("<"), son);
        }
        return;
    }
    case SerbestAlan::Tur::Saat: {
        QTime t = QTime::fromString(p.deger, QStringLiteral("HH:mm:ss"));
        if (!t.isValid())
            t = QTime::fromString(p.deger, QStringLiteral("HH:mm"));
        if (!t.isValid())
            throw SerbestRaporHatasi(uymuyor(s, p.deger, QStringLiteral("saat giriniz (ss:dd).")));
        ekle(p.islem, t);
        return;
    }
    case SerbestAlan::Tur::Uzun:
        throw SerbestRaporHatasi(QStringLiteral("%1 (%2) alanına şart yazılamaz.").arg(s.etiket, s.ad));
    }
}

SerbestSorgu SerbestRapor::sorgu(const QList<SecilenAlan>& secilen, const QStringList& sartlar) const
{
    if (secilen.isEmpty())
        throw SerbestRaporHatasi(QStringLiteral("Rapora en az bir alan ekleyiniz."));
    QStringList liste;
    // Checks every column before any condition is read; kosulEkle and listele rely on this when
    // they use alan's result directly.
    for (const SecilenAlan& s : secilen) {
        if (!alan(s.ad))
            throw SerbestRaporHatasi(QStringLiteral("%1 rapora eklenebilecek bir alan değil.").arg(s.ad));
        liste << sutun(s.ad);
    }
    SerbestSorgu sq;
    QStringList kosullar;
    // Conditions belong to columns by position. Missing ones at the end count as blank and surplus
    // ones are ignored. A column chosen twice can carry two conditions, such as ">100" and "<500",
    // which together give a range.
    for (int i = 0; i < secilen.size() && i < sartlar.size(); ++i)
        if (!sartlar[i].trimmed().isEmpty())
            kosulEkle(secilen[i], sartlar[i], kosullar, sq.degerler);
    sq.sql = QStringLiteral("SELECT ") + liste.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + m_kaynak
        + QStringLiteral(" V");
    if (!kosullar.isEmpty())
        sq.sql += QStringLiteral("\nWHERE ") + kosullar.join(QStringLiteral(" AND "));
    return sq;
}

// sorgu runs first, so a refused column or value throws before the database is asked. Values are
// read by position, which matches because the statement lists the columns in the order of
// `secilen`.
SerbestListe SerbestRapor::listele(const QList<SecilenAlan>& secilen, const QStringList& sartlar) const
{
    const SerbestSorgu sq = sorgu(secilen, sartlar);
    SerbestListe l;
    l.sutunlar = secilen;
    for (const SecilenAlan& s : secilen)
        l.turler << alan(s.ad)->tur;
    QSqlQuery q = runQuery(m_db, sq.sql, sq.degerler);
    while (q.next()) {
        QVariantList satir;
        for (int i = 0; i < secilen.size(); ++i) {
            QVariant v = q.value(i);
            // Strips trailing blanks and leaves leading ones. A NULL is passed over so that it
            // stays NULL and does not become an empty text.
            if (alan(secilen[i].ad)->sabitUzunluk && !v.isNull()) {
                QString t = v.toString();
                while (t.endsWith(u' '))
                    t.chop(1);
                v = t;
            }
            satir << v;
        }
        l.satirlar << satir;
    }
    return l;
}

// Rows and columns count from 0 here. `bas` is the heading row: 0 without the firm block, 4 with
// it, as the block fills rows 0 to 2 and row 3 stays blank.
report::SheetLayout excelDuzeni(const SerbestListe& liste, const std::optional<FirmaBloku>& firma,
                                bool otomatikBoyutlandir)
{
    report::SheetLayout s;
    const int sutunSayisi = int(liste.sutunlar.size()) + 1;
    int bas = 0;
    if (firma) {
        // Column D at the least.
        const int son = std::max(3, sutunSayisi - 1);
        // The merge reaches at least index 3: two chosen columns and the row number end at index
        // 2, yet the block still spans four columns.
        const QStringList satirlar{firma->adi, firma->tel, firma->tel2};
        for (int r = 0; r < 3; ++r)
            s.merges << report::SheetMerge{r, 0, r, son, satirlar[r], false};
        bas = 4;
    }
    s.cells << report::SheetLayoutCell{bas, 0, QStringLiteral("S.No"), std::nullopt, true};
    s.columnWidths << SNoGenisligi * 0.16;
    for (int i = 0; i < liste.sutunlar.size(); ++i) {
        s.cells << report::SheetLayoutCell{bas, i + 1, liste.sutunlar[i].etiket, std::nullopt, true};
        // A six-letter heading is 42 pixels wide and gives 6.72.
        s.columnWidths << sutunGenisligi(liste.sutunlar[i].etiket) * 0.16;
    }
    for (int r = 0; r < liste.satirlar.size(); ++r) {
        s.cells << report::SheetLayoutCell{bas + r + 1, 0, QString(), Decimal(r + 1), false};
        for (int i = 0; i < liste.sutunlar.size(); ++i) {
            const QVariant& v = liste.satirlar[r][i];
            // A NULL leaves its cell out altogether instead of writing an empty text.
            if (v.isNull())
                continue;
            report::SheetLayoutCell c{bas + r + 1, i + 1, liste.metin(r, i), std::nullopt, false};
            // The number is parsed from the shown text, so both agree; when parsing gives nothing,
            // the cell keeps its text alone.
            if (sayiSutunu(liste.turler[i]))
                c.number = Decimal::parse(c.text);
            s.cells << c;
        }
    }
    s.fitColumns = otomatikBoyutlandir;
    return s;
}

// Unlike the workbook, a NULL still adds an empty text here, so every row has as many entries as
// the heading and later values stay under their own columns.
report::DocumentTable wordDuzeni(const SerbestListe& liste, const std::optional<FirmaBloku>& firma)
{
    report::DocumentTable t;
    if (firma)
        t.heading = {firma->adi, firma->tel, firma->tel2};
    QStringList baslik{QStringLiteral("S.No")};
    t.columnWidths << SNoGenisligi;
    for (const SecilenAlan& s : liste.sutunlar) {
        baslik << s.etiket;
        t.columnWidths << sutunGenisligi(s.etiket);
    }
    t.rows << baslik;
    for (int r = 0; r < liste.satirlar.size(); ++r) {
        QStringList satir{QString::number(r + 1)};
        for (int i = 0; i < liste.sutunlar.size(); ++i)
            satir << liste.metin(r, i);
        t.rows << satir;
    }
    return t;
}

} // namespace darvo::accounts
