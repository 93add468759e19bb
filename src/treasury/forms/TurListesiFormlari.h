#pragma once
// The small windows of the cash and bank books' lists: the cash-kind editor
// TF_Kasa_Tipleri, the code-list editor TF_OzelKod, and the line-kind popups
// of the cash and bank slips (TF_Kasa_Hareket_Tipleri,
// TF_Banka_Hareket_Tipleri). The rules live in treasury/TurListeleri.

#include "core/Rights.h"
#include "treasury/TurListeleri.h"
#include "ui/LineKindPopup.h"
#include "ui/ListEditorForm.h"
#include "ui/WidgetUserPort.h"
#include "accounts/AccountSlipPicks.h"

#include <QPoint>
#include <QSqlDatabase>

#include <utility>

namespace darvo {

// The window of a treasury::AdListesi (the cash kinds, the code lists, the
// personnel movement types): the list, made with the arguments given and
// the window's port, and the grid, which goes before the rows it shows.
template <class Liste>
class AdListesiFormu : public ListEditorForm {
public:
    ~AdListesiFormu() override
    {
        delete Grid;
        Grid = nullptr;
    }
    Liste& liste() { return m_liste; }

protected:
    template <class... Args>
    explicit AdListesiFormu(QWidget* parent, Args&&... args)
        : ListEditorForm(parent), m_port(this), m_liste(std::forward<Args>(args)..., m_port)
    {
    }

    // A list of kinds kept on top of the windows: the rights of `hakKodu`
    // on its rows, the rows read, the grid's columns, the five buttons
    // captioned without accelerators ("Yeni Kayıt", "Kaydet", "İptal",
    // "Kayıt Sil", "Kapat"), the new row from `soru`, the delete asked.
    void turListesiKur(const QString& nesneAdi, const QString& baslik, const char* hakKodu,
                       const QList<DatasetModel::Column>& kolonlar, const Prompt& soru)
    {
        setObjectName(nesneAdi);
        setWindowTitle(baslik);
        setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
        requireRightsOn(m_liste.satirlar(), QLatin1String(hakKodu));
        m_liste.open();
        setUpList(m_liste.satirlar(), kolonlar, {Button::Yeni, Button::Kaydet, Button::Iptal, Button::Sil, Button::Kapat});
        setCaption(Button::Yeni, QStringLiteral("Yeni Kayıt"));
        setCaption(Button::Kaydet, QStringLiteral("Kaydet"));
        setCaption(Button::Iptal, QStringLiteral("İptal"));
        setCaption(Button::Sil, QStringLiteral("Kayıt Sil"));
        setCaption(Button::Kapat, QStringLiteral("Kapat"));
        setNewRowPrompt(soru, [this](const QString& ad) { return m_liste.ekle(ad); });
        setDeleteAction([this] { m_liste.sil(); });
    }

    WidgetUserPort m_port;
    Liste m_liste;
};

// "Kasa Tipleri": a grid of the kinds' names; rights "a037".
class TF_Kasa_Tipleri : public AdListesiFormu<treasury::KasaTipleri> {
    Q_OBJECT
public:
    explicit TF_Kasa_Tipleri(const QSqlDatabase& db, QWidget* parent = nullptr);
};

// "Özel Kod Tanım ": one code list of a fixed set, rights "a201".
class TF_OzelKod : public AdListesiFormu<treasury::KodListesi> {
    Q_OBJECT
public:
    // Throws std::invalid_argument for a table that is not a code list.
    TF_OzelKod(const QSqlDatabase& db, const QString& tablo, QWidget* parent = nullptr);
    // Made, shown modally over `parent` and freed when closed.
    static void showModal(QWidget* parent, const QSqlDatabase& db, const QString& tablo);
};

// The line-kind popup of the cash, bank and current-account slips over
// their kind tables.
class HareketTipiPopup : public LineKindPopup {
    Q_OBJECT
public:
    HareketTipiPopup(const QSqlDatabase& db, treasury::HareketTipiTablosu tablo,
                     const treasury::HareketTipiFiltresi& filtre, QWidget* parent = nullptr);
    // The TIP as text, "kay", or empty.
    QString sonuc() const;

    // Places the popup at a screen position, shows it modally and answers.
    static QString sec(const QSqlDatabase& db, treasury::HareketTipiTablosu tablo, const QPoint& konum,
                       const treasury::HareketTipiFiltresi& filtre, QWidget* parent = nullptr);
    // The popup of a slip's line (SlipForm::turSor): the kinds from 0 up to
    // the highest the slip offers; with `yalnizSunulanlar` the kinds below it
    // that the slip does not offer are left out too.
    static QString satirIcinSec(const QSqlDatabase& db, treasury::HareketTipiTablosu tablo,
                                const QList<QPair<int, QString>>& turler, const QPoint& konum,
                                bool yalnizSunulanlar, QWidget* parent);
};

class TF_Kasa_Hareket_Tipleri : public HareketTipiPopup {
    Q_OBJECT
public:
    TF_Kasa_Hareket_Tipleri(const QSqlDatabase& db, const treasury::HareketTipiFiltresi& filtre, QWidget* parent = nullptr);
};

// The line kinds of the current-account collection and payment slips
// (CARI_BORDRO_TIPLERI), the window of AccountLineKindPopup.
class TF_Cari_Hareket_Tipleri : public HareketTipiPopup {
    Q_OBJECT
public:
    explicit TF_Cari_Hareket_Tipleri(const QSqlDatabase& db, QWidget* parent = nullptr);
};

class TF_Banka_Hareket_Tipleri : public HareketTipiPopup {
    Q_OBJECT
public:
    TF_Banka_Hareket_Tipleri(const QSqlDatabase& db, const treasury::HareketTipiFiltresi& filtre, QWidget* parent = nullptr);
};

} // namespace darvo
