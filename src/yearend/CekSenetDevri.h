#pragma once
// The open cheques and notes carried into the new year ("Cek / Senet
// Devir"): received items in the portfolio (0), at a bank for collection
// (3) or as collateral (4), endorsed ones (1) due no more than the chosen
// number of days before the transfer date, and the firm's own issued items
// still outstanding (0).
//
// Each item keeps its key, status, holder and amount and gets one history
// row "Devir" dated with the transfer date (the database's own history
// procedure writes it, as for every status change). Nothing else is
// written for the banks: the bank's cheque and note totals belong to the
// items lodged there (the items' triggers, and the bank card's insert when
// it comes later), so no "Bankadaki ... Devir" movement counts them twice.
// The customers' stored risk is set from the carried items.
//
// Items the new year holds already (an earlier carry, its own entries) are
// skipped, so the tab can be carried again.

#include "portfolio/Durumlar.h"
#include "yearend/DevirAdimi.h"

#include <QHash>
#include <QSet>

namespace darvo::yearend {

class CekSenetDevri : public DevirAdimi {
public:
    // The default of "Cirolu Ekrak Vadesi kaç gün geçinceye kadar
    // aktarılacak", and its bounds.
    static constexpr int kVarsayilanGun = 180;
    static constexpr int kEnAzGun = 1;
    static constexpr int kEnCokGun = 800;

    explicit CekSenetDevri(int ciroBeklenecekGun = kVarsayilanGun);

    QString ad() const override;
    QStringList referansTablolari() const override;
    void tasi(const DevirBaglami& b) override;
    void denetle(const DevirBaglami& b) override;

    // The four kinds in the tab's order.
    static const QList<portfolio::EvrakTuru>& turler();
    // "Alınan Çek", "Verilen Senet" ...
    static QString turAdi(portfolio::EvrakTuru tur);

    // The items of one kind the carry takes, as a WHERE body over the
    // kind's table with its bound values: endorsed items count their days
    // back from `devirTarihi`.
    struct Secim {
        QString kosul;
        QVariantList degerler;
    };
    static Secim secim(portfolio::EvrakTuru tur, int ciroBeklenecekGun, const QDate& devirTarihi);

    // The grids of the tab: what `secim` takes of one kind, with its named
    // value, and every item of the kind in the new year; both in key order.
    static QPair<QString, QVariantMap> listeSorgusu(portfolio::EvrakTuru tur, int ciroBeklenecekGun,
                                                    const QDate& devirTarihi);
    static QString yeniYilSorgusu(portfolio::EvrakTuru tur);

    // Count and amount of what `secim` takes in `db` (the tab's labels).
    struct Ozet {
        qint64 adet = 0;
        Decimal tutar;
    };
    static Ozet ozet(const QSqlDatabase& db, portfolio::EvrakTuru tur, int ciroBeklenecekGun,
                     const QDate& devirTarihi);

    // Count and amount of one kind in the new year (the tab's right-hand
    // labels): every item, the issued ones' amount over the outstanding.
    static Ozet yeniYilOzeti(const QSqlDatabase& db, portfolio::EvrakTuru tur);

    // Items the last carry wrote, and the ones it found in the new year
    // already, by kind and key.
    const QSet<QString>& tasinanlar(portfolio::EvrakTuru tur) const { return m_tasinan[int(tur)]; }
    const QSet<QString>& atlananlar(portfolio::EvrakTuru tur) const { return m_atlanan[int(tur)]; }

private:
    int m_gun;
    QSet<QString> m_tasinan[4];
    QSet<QString> m_atlanan[4];
};

} // namespace darvo::yearend
