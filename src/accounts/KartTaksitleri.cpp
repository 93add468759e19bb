/*
 * Builds a card instalment plan, lets its cells be corrected and writes it as lines of an existing
 * slip. olustur fills m_plan, hucreDegistir edits it in place and aktar writes it, so olustur has
 * to succeed before there is anything to transfer. aktar starts with kontrol, which stops at the
 * first problem it meets and tells the user through the port. The port is held by reference and
 * must outlive the object.
 */
#include "accounts/KartTaksitleri.h"

#include "core/Rights.h"
#include "core/TurkceMetin.h"
#include "core/UserPort.h"
#include "db/Connection.h"
#include "db/Transaction.h"
#include "accounts/CariFisEkleri.h"

#include <QDateTime>
#include <QSqlQuery>

namespace darvo::accounts {

namespace {
const QString kUyari = QStringLiteral("Uyarı");
}

KartTaksitleri::KartTaksitleri(const QSqlDatabase& db, UserPort& port) : m_db(db), m_port(port) {}

std::optional<int> KartTaksitleri::taksitSayisi(const QString& adetMetni)
{
    const auto adet = adetOku(adetMetni);
    if (!adet) {
        m_port.warn(kUyari, kSayiDegilMesaji);
        return std::nullopt;
    }
    if (*adet < 1) {
        m_port.warn(kUyari, kTaksitSayisiSifirMesaji);
        return std::nullopt;
    }
    return adet;
}

bool KartTaksitleri::olustur(const QString& adetMetni, const QString& toplamMetni, const QDate& baslangic)
{
    const auto adet = taksitSayisi(adetMetni);
    if (!adet)
        return false;
    const auto toplam = Decimal::parseDisplay(toplamMetni.trimmed());
    if (!toplam) {
        m_port.warn(kUyari, kSayiDegilMesaji);
        return false;
    }
    if (!baslangic.isValid()) {
        m_port.warn(kUyari, kTarihDegilMesaji);
        return false;
    }
    // The plan is replaced only once all three inputs have passed, so a refused attempt leaves the
    // earlier rows in place.
    m_plan = taksitPlani(*adet, *toplam, baslangic);
    return true;
}

QStringList KartTaksitleri::hucreler(int satir) const
{
    if (satir < 0 || satir >= int(m_plan.size()))
        return {};
    return taksitHucreleri(m_plan[size_t(satir)]);
}

bool KartTaksitleri::hucreDegistir(int satir, int kolon, const QString& metin)
{
    // Rows count from 0, and only columns 1 and 2 can be changed; anything else is refused without
    // a warning.
    if (satir < 0 || satir >= int(m_plan.size()) || kolon < 1 || kolon > 2)
        return false;
    Taksit& t = m_plan[size_t(satir)];
    const auto hata = kolon == 1 ? tutarDegistir(t, metin) : vadeDegistir(t, metin);
    if (hata) {
        m_port.warn(kUyari, *hata);
        return false;
    }
    return true;
}

bool KartTaksitleri::kontrol(const QString& adetMetni, qint64 hedefBordroIndexNo)
{
    m_port.require(kCariFisHakKodu, hak::Ekle);
    const auto adet = taksitSayisi(adetMetni);
    if (!adet)
        return false;
    if (m_plan.empty()) {
        m_port.warn(kUyari, kTaksitYokMesaji);
        return false;
    }
    // The count typed after the rows were built would write other rows than
    // the ones shown.
    if (size_t(*adet) != m_plan.size()) {
        // With 6 rows built and 8 typed since, the transfer stops here until olustur runs again or
        // the count goes back to 6.
        m_port.warn(kUyari, kTaksitSayisiDegistiMesaji);
        return false;
    }
    for (const Taksit& t : m_plan) {
        if (!t.vade.isValid()) {
            m_port.warn(kUyari, QStringLiteral("%1. Taksit: ").arg(t.sira) + kTarihDegilMesaji);
            return false;
        }
        // olustur does not look at the sign of the total, so a zero or negative instalment is
        // stopped here.
        if (t.tutar <= Decimal()) {
            m_port.warn(kUyari, QStringLiteral("%1. Taksitin Tutarı Sıfırdan Büyük Olmalı!... ").arg(t.sira));
            return false;
        }
    }
    QSqlQuery q = runQuery(m_db, QStringLiteral("SELECT 1 FROM CARI_BORDRO WHERE INDEXNO = ?"), {hedefBordroIndexNo});
    if (!q.next()) {
        m_port.warn(kUyari, kFisYokMesaji);
        return false;
    }
    return true;
}

int KartTaksitleri::aktar(const QString& adetMetni, qint64 hedefBordroIndexNo, const HedefSor& sor)
{
    if (!kontrol(adetMetni, hedefBordroIndexNo))
        return 0;
    // sor runs after the checks, so no account is asked for when the plan would be refused, and
    // before the transaction, so this method holds none open while the user chooses. It must hold
    // a callable.
    const auto hedef = sor();
    if (!hedef || hedef->kasaKodu.isEmpty() || hedef->bankaKodu.isEmpty())
        return 0;
    const QString aciklama = ilkKarakterler(hedef->aciklama, 40);
    Transaction tr(m_db);
    for (const Taksit& t : m_plan) {
        EklenenSatir satir;
        satir.lineIndex = hedefBordroIndexNo;
        satir.islemKodu = 5;
        satir.bordroTipi = 0;
        satir.tutar = QVariant::fromValue(t.tutar);
        satir.vade = QDateTime(t.vade, QTime(0, 0));
        satir.aciklama = aciklama;
        satir.portfoyNo = hedef->bankaKodu;
        satir.kasaKodu = hedef->kasaKodu;
        satirEkle(m_db, satir);
    }
    // Reached only when every line was added; an exception from satirEkle leaves the method before
    // the commit.
    tr.commit();
    return int(m_plan.size());
}

} // namespace darvo::accounts
