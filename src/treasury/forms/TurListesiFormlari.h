#pragma once
// The small windows of the cash and bank books' lists: the cash-kind editor
// TF_Kasa_Tipleri, the code-list editor TF_OzelKod, and the line-kind popups
// of the cash and bank slips (TF_Kasa_Hareket_Tipleri,
// TF_Banka_Hareket_Tipleri). The rules live in treasury/TurListeleri.

#include "treasury/TurListeleri.h"
#include "ui/LineKindPopup.h"
#include "ui/ListEditorForm.h"
#include "ui/WidgetUserPort.h"
#include "accounts/AccountSlipPicks.h"

#include <QPoint>
#include <QSqlDatabase>

namespace darvo {

// "Kasa Tipleri": a grid of the kinds' names; rights "a037".
class TF_Kasa_Tipleri : public ListEditorForm {
    Q_OBJECT
public:
    explicit TF_Kasa_Tipleri(const QSqlDatabase& db, QWidget* parent = nullptr);
    ~TF_Kasa_Tipleri() override;
    treasury::KasaTipleri& tipler() { return m_tipler; }

private:
    WidgetUserPort m_port;
    treasury::KasaTipleri m_tipler;
};

// "Özel Kod Tanım ": one code list of a fixed set, rights "a201".
class TF_OzelKod : public ListEditorForm {
    Q_OBJECT
public:
    // Throws std::invalid_argument for a table that is not a code list.
    TF_OzelKod(const QSqlDatabase& db, const QString& tablo, QWidget* parent = nullptr);
    ~TF_OzelKod() override;
    treasury::KodListesi& liste() { return m_liste; }
    // Made, shown modally over `parent` and freed when closed.
    static void showModal(QWidget* parent, const QSqlDatabase& db, const QString& tablo);

private:
    WidgetUserPort m_port;
    treasury::KodListesi m_liste;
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
