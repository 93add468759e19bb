/*
 * Fits the shared slip document to work orders and lists them with their progress. The
 * specification is built first and given to the document; the work order object then hooks its
 * line check into that document, which calls back when a line is to be saved. The list is
 * independent of both: it composes one grouped statement from the filter and opens it in the
 * caller's dataset. Progress is not stored in the list but worked out from the sums of planned and
 * produced quantities over an order's lines.
 */
#include "production/UretimEmri.h"

#include "core/Rights.h"
#include "core/UserPort.h"
#include "db/Connection.h"
#include "production/UretimFisi.h"

#include <QSqlQuery>

namespace darvo::production {

DocumentSpec uretimEmriTanimi()
{
    DocumentSpec s = uretimBelgesiTanimi(QStringLiteral("STOK_URETIM_EMRI_FISI"));
    s.totalField.clear();
    // F2 and closing keep a line with a quantity and drop one without; a
    // line is never saved at nought (its own check refuses it).
    s.zeroAmountLineDropped = false;
    // The settings from here on are specific to work orders; the base above is shared with the
    // production slip.
    s.newSlipDatedToday = true;
    s.keptOnRestart = {QStringLiteral("TARIH"), QStringLiteral("URETIM_TARIHI"), QStringLiteral("OZELKOD"),
                       QStringLiteral("ACIKLAMA"), QStringLiteral("PERSONEL")};
    s.seriesTypingClearsNumber = true;
    s.rightsCode = QString::fromLatin1(kUretimEmriHakKodu);
    s.everyOperationGuarded = true;
    return s;
}

// The stored callback points at this object, so it must stay alive for as long as the document may
// check lines.
UretimEmri::UretimEmri(Document& doc, UserPort& port) : m_doc(doc), m_port(port)
{
    m_doc.lineChecks = [this](Dataset& satir) { satirDenetle(satir); };
}

QString UretimEmri::receteAdi(const QString& kod) const
{
    if (kod.trimmed().isEmpty())
        return {};
    QSqlQuery q = runQuery(m_doc.database(),
                           QStringLiteral("SELECT RECETEADI FROM STOK_URETIM_RECETESI WHERE RECETEKODU = ?"),
                           {kod.trimmed()});
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

QString UretimEmri::kalemSayisiMetni() const
{
    return QStringLiteral("Fiş Kalem Sayısı : ") + QString::number(m_doc.savedLineCount());
}

// Trimmed like the lookup in receteAdi, so both work with the same code.
void UretimEmri::receteYaz(const QString& kod)
{
    m_doc.lines().setValue(QStringLiteral("RECETEKODU"), kod.trimmed());
}

// Both tests are needed: -3 does not round to zero but fails the first, and 0.5 is above zero but
// rounds to the even 0 and fails the second. 0.6 and 1.5 pass.
bool UretimEmri::miktarGecerli(const Decimal& miktar)
{
    return miktar > Decimal(0) && !miktar.round(0, Rounding::HalfEven).isZero();
}

QString UretimEmri::maliyetTipiMetni(const QVariant& tip)
{
    return tip.isNull() ? QString() : maliyetTuruAdi(tip.toInt());
}

void UretimEmri::satirDenetle(Dataset& satir)
{
    // A line without its recipe or quantity stays open on "Miktar"; the
    // database refuses a recipe code no recipe has.
    const QString miktar = QStringLiteral("MIKTAR");
    if (satir.text(QStringLiteral("RECETEKODU")).trimmed().isEmpty() || satir.isNull(miktar)
        || !miktarGecerli(satir.decimal(miktar))) {
        m_port.focus(miktar);
        UserPort::refuse();
    }
}

Choices uretimFisOzelKodlari(const QSqlDatabase& db)
{
    Choices out;
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT OZELKOD FROM STOK_URETIM_FISI_OZELKOD ORDER BY OZELKOD"));
    while (q.next()) {
        const QString kod = q.value(0).toString().trimmed();
        out.append({kod, kod});
    }
    return out;
}

// ---- the list ----

void emirListesiniAc(Dataset& ds, const EmirListeFiltresi& f)
{
    // The inner join leaves out orders without lines. The WHERE clause opens with a plain
    // condition so that each filter can be appended with AND. In the CASE the zero test comes
    // first, so an order with nothing produced is 1 whatever its planned sum; one produced beyond
    // its plan falls to 3.
    QString sql = QStringLiteral(
        "SELECT E.FISNO, E.TARIH, E.OZELKOD, E.ACIKLAMA, E.INDEXNO, "
        "SUM(H.MIKTAR) AS MIKTAR, SUM(H.URETILEN_MIKTAR) AS URETILEN_MIKTAR, E.PERSONEL, "
        "CASE WHEN SUM(H.URETILEN_MIKTAR) = 0 THEN 1 WHEN SUM(H.URETILEN_MIKTAR) = SUM(H.MIKTAR) THEN 2 "
        "ELSE 3 END AS DURUM "
        "FROM STOK_URETIM_EMRI_FISI E JOIN STOK_URETIM_EMRI_FISI_HAREKET H ON H.LINEINDEXNO = E.INDEXNO "
        "WHERE E.INDEXNO IS NOT NULL");
    ds.close();
    // Clears values bound by an earlier opening, whose filters may not occur in the new statement.
    ds.clearParams();
    ds.setReadOnly(true);
    if (f.tarihSiniri) {
        sql += QStringLiteral(" AND E.TARIH >= :BAS AND E.TARIH < :BIT");
        ds.setParam(QStringLiteral("BAS"), QDateTime(f.baslangic, QTime(0, 0)));
        // The bound is the start of the following day: an end of 10 December admits 10 December
        // 23:59 and stops at midnight.
        ds.setParam(QStringLiteral("BIT"), QDateTime(f.bitis.addDays(1), QTime(0, 0)));
    }
    // Adds a condition and its value together, so no placeholder is left unbound. A blank text
    // adds neither.
    const auto metin = [&](const QString& deger, const QString& kosul, const QString& ad) {
        if (deger.trimmed().isEmpty())
            return;
        sql += QStringLiteral(" AND ") + kosul;
        ds.setParam(ad, deger.trimmed());
    };
    // The comparison is textual, so a range from A1 to A9 also admits A10.
    metin(f.noBaslangic, QStringLiteral("E.FISNO >= CAST(:NO1 AS VARCHAR(100))"), QStringLiteral("NO1"));
    metin(f.noBitis, QStringLiteral("E.FISNO <= CAST(:NO2 AS VARCHAR(100))"), QStringLiteral("NO2"));
    metin(f.ozelKod, QStringLiteral("E.OZELKOD = CAST(:OZELKOD AS VARCHAR(100))"), QStringLiteral("OZELKOD"));
    metin(f.personel, QStringLiteral("E.PERSONEL = CAST(:PERSONEL AS VARCHAR(100))"), QStringLiteral("PERSONEL"));
    sql += QStringLiteral(" GROUP BY E.FISNO, E.TARIH, E.OZELKOD, E.ACIKLAMA, E.INDEXNO, E.PERSONEL");
    // These conditions test sums, so they belong in HAVING and must follow the GROUP BY.
    switch (f.durum) {
    case EmirDurumu::Hepsi:
        break;
    case EmirDurumu::Bekleyenler:
        sql += QStringLiteral(" HAVING SUM(H.URETILEN_MIKTAR) = 0");
        break;
    case EmirDurumu::Tamamlananlar:
        sql += QStringLiteral(" HAVING SUM(H.MIKTAR) = SUM(H.URETILEN_MIKTAR)");
        break;
    case EmirDurumu::KismiUretilenler:
        sql += QStringLiteral(" HAVING SUM(H.URETILEN_MIKTAR) > 0 AND SUM(H.MIKTAR) <> SUM(H.URETILEN_MIKTAR)");
        break;
    }
    // The numbers are column positions, here TARIH and then FISNO. Reordering the select list
    // would change the sorting.
    sql += QStringLiteral(" ORDER BY 2 DESC, 1 DESC");
    ds.setSql(sql);
    ds.open();
}

QString emirDurumMetni(const QVariant& durum)
{
    static const QStringList adlar{QStringLiteral("Bekliyor"), QStringLiteral("Tamamlandı"),
                                   QStringLiteral("Kısmi Üretim")};
    // The list counts from 0 and DURUM from 1. A null becomes 0, hence index -1, for which value()
    // returns an empty text.
    return adlar.value(qsizetype(durum.toInt()) - 1);
}

} // namespace darvo::production
