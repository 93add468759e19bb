/*
 * Finds a free e-invoice number by putting a question supplied by the caller about one number
 * after another. The answer for the start number picks the direction, and the questions asked are
 * logged in the result as the walk goes. The result is read in order: an error text first, then a
 * found number; with neither, the steps ran out.
 */
#include "edocs/FaturaNumarasiBulma.h"

#include "edocs/EBelgeYardimcilari.h"

namespace darvo::edocs {

QString baslangicNumarasi(const QString& seri, const QString& yil, const QString& sira)
{
    // For example "ABC", "2024" and "42" give "ABC2024000000042".
    return seri.trimmed() + yil.trimmed() + SolaDoldur(QLatin1Char('0'), 9, sira.trimmed());
}

NumaraAramaSonucu musaitFaturaNumarasiBul(const QString& baslangic, int sormaSayisi, const NumaraSorusu& sor)
{
    NumaraAramaSonucu r;
    // Checked before anything is asked, so a malformed start number leaves sorulan at 0.
    if (!EFaturaNoGecerliMi(baslangic)) {
        r.hata = QStringLiteral("Başlangıç numarası \"%1\" geçersiz: 3 karakter seri, 4 hane yıl ve 9 hane sıra olmalıdır.")
                     .arg(baslangic);
        return r;
    }
    // One question; false when it failed (the search stops).
    const auto sorVe = [&](const QString& no, bool* musait) {
        ++r.sorulan;
        r.sonSorulan = no;
        const NumaraCevabi c = sor(no);
        if (c.durum == NumaraCevabi::Hata) {
            r.hata = QStringLiteral("%1 numarası sorulamadı, arama durdu: %2").arg(no, c.hata);
            r.adimlar << no + QStringLiteral(": Sorulamadı");
            return false;
        }
        *musait = c.durum == NumaraCevabi::Musait;
        r.adimlar << no + (*musait ? QStringLiteral(": Müsait") : QStringLiteral(": Alınmış"));
        return true;
    };

    bool musait = false;
    if (!sorVe(baslangic, &musait))
        return r;
    QString no = baslangic;
    if (musait) {
        // Back to the first free number of the run.
        for (int deneme = 0; deneme < sormaSayisi; ++deneme) {
            const auto onceki = OncekiFaturaNo(no);
            // The last nine characters are the sequence. Sequence 0 is never asked about: `no`,
            // already known to be free, is the answer.
            if (!onceki || onceki->right(9).toLongLong() == 0) {
                // Nothing comes before the first sequence number.
                r.bulunan = no;
                return r;
            }
            if (!sorVe(*onceki, &musait))
                return r;
            // With 7 and 6 free and 5 taken, a search from 7 ends here with 6 after three
            // questions.
            if (!musait) {
                r.bulunan = no;
                return r;
            }
            no = *onceki;
        }
        // The steps ran out while the numbers were still free. The start of the run is not known,
        // so bulunan stays empty.
        return r;
    }
    // Forward to the next free number.
    for (int deneme = 0; deneme < sormaSayisi; ++deneme) {
        const auto sonraki = SonrakiFaturaNo(no);
        if (!sonraki) {
            // The first seven characters are the series and the year.
            r.hata = QStringLiteral("%1 serisinin numaraları bitti.").arg(no.left(7));
            return r;
        }
        if (!sorVe(*sonraki, &musait))
            return r;
        if (musait) {
            r.bulunan = *sonraki;
            return r;
        }
        no = *sonraki;
    }
    return r;
}

QString aramaMesaji(const NumaraAramaSonucu& s)
{
    if (!s.hata.isEmpty())
        return s.hata;
    if (s.bulunan)
        return QStringLiteral("Müsait Fatura numarası : %1.  %2 denemede bulundu").arg(*s.bulunan).arg(s.sorulan);
    return QStringLiteral("Son test edilen numara : %1 Bu deneme sayısında bulamadık müsait numarayı").arg(s.sonSorulan);
}

} // namespace darvo::edocs
