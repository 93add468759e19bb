#pragma once
// One tab of the year-end transfer window: its options, its "&Listele"
// preview of the current year (left) and the new year's table (right), and
// the step that carries it with those options. The window ("Devri Başlat")
// runs the step of every ticked tab into the fresh new year; into an
// existing new year a tab offers its re-carry buttons instead, each one
// transaction through the window (DevirOrtami::yenidenTasi).
//
// Tabs are registered by the area (forms/Register.cpp) with their page
// position; the window builds them in that order.

#include "yearend/DevirAdimi.h"

#include <QCheckBox>
#include <QSqlDatabase>
#include <QWidget>

#include <functional>
#include <memory>

namespace darvo {
class Dataset;
}

namespace darvo::yearend {

// What the window gives its tabs.
class DevirOrtami {
public:
    virtual ~DevirOrtami() = default;
    // The current year (previews; the run reads its own snapshot of it).
    virtual QSqlDatabase eskiYil() const = 0;
    // The new year (right-hand grids).
    virtual QSqlDatabase yeniYil() const = 0;
    virtual QDate devirTarihi() const = 0;
    virtual int devirYili() const = 0;
    // True when the window was opened on a new year that existed already:
    // the tabs then offer their re-carry buttons, not the full run.
    virtual bool yeniYilVardi() const = 0;
    // Runs `is` into the existing new year in one transaction, reading the
    // current year in one snapshot, with the progress window and "İptal";
    // its checks and notes go to the report window. True when it committed;
    // a failure or a stop changes nothing and has been told.
    virtual bool yenidenTasi(const QString& baslik, const std::function<void(const DevirBaglami&)>& is) = 0;
    // Shows `ad`'s new-year rows again after a change (right-hand grids).
    virtual void yeniYilDegisti() = 0;
};

class DevirSekmesi : public QWidget {
    Q_OBJECT

public:
    explicit DevirSekmesi(DevirOrtami& ortam, QWidget* parent = nullptr);

    // The tab's caption ("Stok Devir" ...).
    virtual QString baslik() const = 0;
    // The step with the options the tab holds now; null when the tab has
    // nothing to carry in a full run (a checks-only tab).
    virtual std::unique_ptr<DevirAdimi> adim() const = 0;

    // The tick "Devre Dahil Et" every carrying tab shows at its top: whether
    // "Devri Başlat" carries this tab. Ticked by default.
    bool devredilecek() const;
    void setDevredilecek(bool evet);

protected:
    DevirOrtami& ortam() const { return m_ortam; }
    // The tick, for the tab's own layout (placed at its top by the tab).
    QCheckBox* devirSecimi() const { return m_secim; }
    // (Re)opens a grid's rows on `db` with a statement of the year-end rules
    // and its named values.
    static void izgarayiAc(Dataset* ds, const QSqlDatabase& db, const QPair<QString, QVariantMap>& sorgu);

private:
    DevirOrtami& m_ortam;
    QCheckBox* m_secim;
};

using SekmeUretici = std::function<DevirSekmesi*(DevirOrtami&, QWidget* parent)>;

// Registers a tab at page position `sira` (0 first). Called by the area.
void sekmeKaydet(int sira, SekmeUretici uretici);
// The registered tabs in page order.
QList<SekmeUretici> kayitliSekmeler();
// The tab registered at `sira`; empty when none (the balance transfer from an
// earlier year reuses the "Stok Devir" and "Cari Devir" tabs this way).
SekmeUretici kayitliSekme(int sira);

} // namespace darvo::yearend
