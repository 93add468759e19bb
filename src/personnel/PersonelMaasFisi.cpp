#include "personnel/PersonelMaasFisi.h"
#include "personnel/PersonelTahakkukOdeme.h"

#include "accounts/AccountSlipPicks.h"
#include "core/Pickers.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "db/EngineErrors.h"
#include "db/Errors.h"
#include "shell/Kullanicilar.h"
#include "treasury/TreasuryLookups.h"

#include <QSqlQuery>

namespace darvo::personnel {

namespace {
const QString kPersonel = QStringLiteral("PERSONELKODU");
const QString kKasa = QStringLiteral("KASAKODU");
const QString kTur = QStringLiteral("ISLEMKODU");
const QString kNet = QStringLiteral("NETTUTAR");
} // namespace

DocumentSpec personelMaasFisiTanimi()
{
    // A line without an employee is dropped as an empty one.
    DocumentSpec s = personelSatirliFisTanimi(QStringLiteral("PERSONEL_MAAS_FISI"),
                                              QStringLiteral("PERSONEL_MAAS_FISI_HAREKET"), kPersonel, kNet,
                                              QStringLiteral("Fiş Nosu Boş Geçilemez"));
    // Its rights ask every change of a slip with lines and of every line,
    // whatever its amount; nothing is locked by date.
    // F2 starts the next slip and leaves a saved one without lines; closing
    // the window removes it.
    s.newSlipKeyDropsEmptySlip = false;
    // A number asked for that is not there leaves the window as it is.
    s.missingSlipIgnored = true;
    return s;
}



QString odemeAciklamasi(const QString& turAdi)
{
    return turAdi + QStringLiteral(" Ödemesi");
}

void personelMaasFisleriniListele(Dataset& ds, const PersonelMaasFiltresi& f)
{
    FisListeFiltresi ortak;
    ortak.tarihSiniri = f.tarihSiniri;
    ortak.baslangic = f.baslangic;
    ortak.bitis = f.bitis;
    ortak.noBaslangic = f.noBaslangic;
    ortak.noBitis = f.noBitis;
    SqlKosulu k = fisListeKosulu({.tablo = QStringLiteral("PERSONEL_MAAS_FISI F"),
                                  .tarih = QStringLiteral("F.TARIH"),
                                  .no = QStringLiteral("F.FISNO")},
                                 0, ortak);
    if (!f.ozelKod.trimmed().isEmpty()) {
        k.ekle(QStringLiteral("F.OZELKOD STARTING WITH CAST(:OZELKOD AS VARCHAR(100))"));
        k.deger(QStringLiteral("OZELKOD"), f.ozelKod.trimmed());
    }
    fisListesiniAc(ds, QStringLiteral("F.FISNO, F.TARIH, F.ACIKLAMA, F.OZELKOD, F.TOPLAMTUTAR"),
                   QStringLiteral("PERSONEL_MAAS_FISI F"), k, QStringLiteral("F.TARIH DESC, F.INDEXNO DESC"));
}

PersonelMaasFisi::PersonelMaasFisi(const QSqlDatabase& db)
    : m_db(db), m_sahip(std::make_unique<Document>(db, personelMaasFisiTanimi())), m_belge(m_sahip.get())
{
    turleriOku();
    Document& b = *m_belge;
    b.newSlipDefaults = [this](Dataset& h) { h.setValue(QStringLiteral("FISNOSOL"), kullaniciPersonelSerisi(m_db)); };
    b.newLineDefaults = [](Dataset& l) {
        l.setValue(QStringLiteral("GUN"), kMaasGunu);
        l.setValue(QStringLiteral("DONEM"), QDate::currentDate().month());
        // The type's description follows from the type (below).
        l.setValue(kTur, kMaasOdemeTuru);
    };
    b.lineChecks = [this](Dataset& satir) { satirKontrol(satir); };
    // A type chosen describes the line anew.
    b.lines().onFieldChange += [this](Dataset& l, int alan) {
        if (!l.isEditing() || alan != l.fieldIndex(kTur))
            return;
        l.setValue(QStringLiteral("ACIKLAMA"), odemeAciklamasi(choiceName(m_turler, l.value(kTur))));
    };
}

PersonelMaasFisi::~PersonelMaasFisi() = default;

void PersonelMaasFisi::turleriOku()
{
    m_turler = lookup(m_db, Lookup::PersonnelMovementKinds);
}

bool PersonelMaasFisi::personelSec()
{
    if (!m_belge->lines().isEditing())
        return false;
    const auto secim = Pickers::pick<PersonnelPicker>();
    if (!secim || secim->personelKodu.trimmed().isEmpty())
        return false;
    personelYaz(secim->personelKodu.trimmed(), Decimal::parse(secim->maas));
    return true;
}

void PersonelMaasFisi::personelYaz(const QString& kod, const std::optional<Decimal>& maas)
{
    Dataset& l = m_belge->lines();
    if (!l.isEditing())
        return;
    l.setValue(kPersonel, kod);
    l.setValue(QStringLiteral("MAAS"), maas ? QVariant::fromValue(*maas) : QVariant());
}

bool PersonelMaasFisi::kasaSec()
{
    if (!m_belge->lines().isEditing())
        return false;
    // Salaries are paid in lira: only the lira money boxes are offered.
    const auto secim = Pickers::pick<CashBoxPicker>(CashBoxPicker::Args{0, QStringLiteral("0"), 0, {}});
    if (!secim || secim->kasaKodu.trimmed().isEmpty())
        return false;
    kasaYaz(secim->kasaKodu.trimmed());
    return true;
}

void PersonelMaasFisi::kasaYaz(const QString& kod)
{
    Dataset& l = m_belge->lines();
    if (l.isEditing())
        l.setValue(kKasa, kod);
}

std::optional<Decimal> PersonelMaasFisi::maas(const QString& personelKodu) const
{
    QSqlQuery q = runQuery(m_db, QStringLiteral("SELECT MAAS FROM PERSONEL WHERE PERSONELKODU = CAST(? AS VARCHAR(40))"),
                           {personelKodu});
    if (!q.next() || q.isNull(0))
        return std::nullopt;
    return Decimal::fromVariant(q.value(0));
}

std::optional<int> PersonelMaasFisi::kasaParaBirimi(const QString& kasaKodu) const
{
    QSqlQuery q = runQuery(m_db, QStringLiteral("SELECT COALESCE(PBIRIMI, 0) FROM KASA WHERE KASAKODU = CAST(? AS VARCHAR(40))"),
                           {kasaKodu});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toInt();
}

void PersonelMaasFisi::soyle(const QString& baslik, const QString& metin)
{
    if (m_belge->message)
        m_belge->message(baslik, metin);
    else
        showWarning(metin);
}

// Said before the row is written, so the line stays as typed for the user
// to put right; the database refuses the same.
void PersonelMaasFisi::satirKontrol(Dataset& satir)
{
    if (satir.decimal(kNet) < Decimal(0)) {
        soyle(QStringLiteral("Hata"), QStringLiteral("Tutar Sıfırdan Büyük Olmalı!... "));
        throw SilentAbort();
    }
    const QString kasa = satir.text(kKasa).trimmed();
    if (kasa.isEmpty())
        return;
    const std::optional<int> pb = kasaParaBirimi(kasa);
    if (!pb) {
        soyle(QStringLiteral("Hata"), QStringLiteral("Kasa Kodu Tanımsız !"));
        throw SilentAbort();
    }
    if (*pb != 0) {
        soyle(QStringLiteral("Hata"), QStringLiteral("Para Birimleri Uyumsuz"));
        throw SilentAbort();
    }
}

} // namespace darvo::personnel
