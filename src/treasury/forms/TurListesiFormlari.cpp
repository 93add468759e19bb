/*
 * Sets up the small list editors for cash kinds and special codes, and the popups that ask for the
 * kind of a slip line. The editors work on a list object owned by their base class: its rights are
 * set, it is opened, then grid and new-row prompt are attached. The popups load their kinds while
 * being constructed, run modally in sec and answer with text from sonuc.
 */
#include "treasury/forms/TurListesiFormlari.h"

#include "core/Rights.h"
#include "ui/ErrorReporting.h"
#include "ui/FormSupport.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace darvo {

TF_Kasa_Tipleri::TF_Kasa_Tipleri(const QSqlDatabase& db, QWidget* parent) : AdListesiFormu(parent, db)
{
    turListesiKur(QStringLiteral("F_Kasa_Tipleri"), QStringLiteral("F_Kasa_Tipleri"), treasury::KasaTipleri::HakKodu,
                  {{QStringLiteral("TIPI"), QStringLiteral("Kasa Tipleri")}},
                  {QStringLiteral("Kasa Tipleri "), QStringLiteral("Yeni Kasa Tipi Giriniz"), 30, 0});
    resize(360, 320);
}

TF_OzelKod::TF_OzelKod(const QSqlDatabase& db, const QString& tablo, QWidget* parent)
    : AdListesiFormu(parent, db, tablo)
{
    setObjectName(QStringLiteral("F_OzelKod"));
    setWindowTitle(QStringLiteral("Özel Kod Tanım "));
    // Like every other special-code editor: 'E', 'D' and 'S' of "a201".
    requireRightsOn(m_liste.kodlar(), QLatin1String(treasury::KodListesi::HakKodu));
    // Opened after the rights are put on its dataset and before setUpList attaches the grid, the
    // same order turListesiKur keeps.
    m_liste.open();
    setUpList(m_liste.kodlar(), {{m_liste.kolon(), QStringLiteral("OzelKod")}},
              {Button::Yeni, Button::Sil, Button::Kapat, Button::Kaydet, Button::Iptal});
    setNewRowPrompt({QStringLiteral("Stok Grup Girişi "), QStringLiteral("Yeni Stok Grubu Girniz"), m_liste.uzunluk(), 0},
                    [this](const QString& kod) { return m_liste.ekle(kod); });
    resize(360, 360);
}

void TF_OzelKod::showModal(QWidget* parent, const QSqlDatabase& db, const QString& tablo)
{
    showModalUntilClosed(new TF_OzelKod(db, tablo), parent);
}

HareketTipiPopup::HareketTipiPopup(const QSqlDatabase& db, treasury::HareketTipiTablosu tablo,
                                   const treasury::HareketTipiFiltresi& filtre, QWidget* parent)
    : LineKindPopup(parent)
{
    runAction([&] {
        for (const treasury::HareketTipi& t : treasury::hareketTipleri(db, tablo, filtre))
            addKind(t.tip, t.adi);
    });
    // Each kind takes 20 pixels plus 4 for the whole: three kinds give 64. An empty list still
    // gets one row, 24, so the popup does not shrink to a sliver.
    resize(tablo == treasury::HareketTipiTablosu::Kasa ? 74 : 92, 20 * qMax(1, Liste->count()) + 4);
}

// A request to save wins over a chosen kind. An empty text means the popup was closed with
// neither.
QString HareketTipiPopup::sonuc() const
{
    if (saveAsked())
        return treasury::hareketTipiSonucu(std::nullopt, true);
    if (kind())
        return treasury::hareketTipiSonucu(*kind(), false);
    return QString();
}

QString HareketTipiPopup::satirIcinSec(const QSqlDatabase& db, treasury::HareketTipiTablosu tablo,
                                       const QList<QPair<int, QString>>& turler, const QPoint& konum,
                                       bool yalnizSunulanlar, QWidget* parent)
{
    treasury::HareketTipiFiltresi filtre;
    filtre.ustSinir = 0;
    // The limit is exclusive, one above the highest kind offered. Kinds 1 and 3 give 4, and with
    // yalnizSunulanlar the gaps 0 and 2 go into haric. An empty turler leaves it at 0.
    for (const auto& k : turler)
        filtre.ustSinir = std::max(filtre.ustSinir, k.first + 1);
    if (yalnizSunulanlar)
        for (int t = 0; t < filtre.ustSinir; ++t)
            if (std::none_of(turler.begin(), turler.end(), [t](const auto& k) { return k.first == t; }))
                filtre.haric << t;
    return sec(db, tablo, konum, filtre, parent);
}

QString HareketTipiPopup::sec(const QSqlDatabase& db, treasury::HareketTipiTablosu tablo, const QPoint& konum,
                              const treasury::HareketTipiFiltresi& filtre, QWidget* parent)
{
    // The popup lives on the stack, so the answer is read after exec returns and before it is
    // destroyed.
    HareketTipiPopup p(db, tablo, filtre, parent);
    p.move(konum);
    p.exec();
    return p.sonuc();
}

TF_Kasa_Hareket_Tipleri::TF_Kasa_Hareket_Tipleri(const QSqlDatabase& db, const treasury::HareketTipiFiltresi& filtre,
                                                 QWidget* parent)
    : HareketTipiPopup(db, treasury::HareketTipiTablosu::Kasa, filtre, parent)
{
    setObjectName(QStringLiteral("F_Kasa_Hareket_Tipleri"));
}

TF_Cari_Hareket_Tipleri::TF_Cari_Hareket_Tipleri(const QSqlDatabase& db, QWidget* parent)
    : HareketTipiPopup(db, treasury::HareketTipiTablosu::Cari, {}, parent)
{
    setObjectName(QStringLiteral("F_Cari_Hareket_Tipleri"));
    // The base gives tables other than the cash one a width of 92; this popup is set back to the
    // narrow 74.
    setFixedWidth(74);
}

TF_Banka_Hareket_Tipleri::TF_Banka_Hareket_Tipleri(const QSqlDatabase& db, const treasury::HareketTipiFiltresi& filtre,
                                                   QWidget* parent)
    : HareketTipiPopup(db, treasury::HareketTipiTablosu::Banka, filtre, parent)
{
    setObjectName(QStringLiteral("F_Banka_Hareket_Tipleri"));
}

} // namespace darvo
