#pragma once
// The criteria windows of the stock movement and profit reports, one window
// each whose boxes follow its kind (RaporTipi), the caption set by the
// opener: TF_Stok_Kriter (1 profit per sale, 2 movements grouped by stock,
// 3 the special report), TF_Stok_Kriter_3 (0 movements per account, 1 the
// account summary), TF_Stok_Kriter_4 (0 the general movement list, 1 the
// sales profit per stock). The queries and print-outs are
// stock::StokHareketRaporlari's; the window stays open after printing.

#include "stock/StokHareketRaporlari.h"
#include "ui/AreaRegistry.h"
#include "ui/CriteriaDialog.h"

namespace darvo {

ReportDefinition stokKriterRaporu(int raporTipi);
ReportDefinition stokKriter3Raporu(int raporTipi);
ReportDefinition stokKriter4Raporu(int raporTipi);

class TF_Stok_Kriter : public CriteriaDialog {
    Q_OBJECT
public:
    TF_Stok_Kriter(int raporTipi, const QSqlDatabase& db, QWidget* parent = nullptr);
    int RaporTipi() const { return m_tip; }
    // Both ends of the stock code range on one stock (the stock card's button).
    void stokAraliginaKoy(const QString& kod);

private:
    int m_tip;
};

class TF_Stok_Kriter_3 : public CriteriaDialog {
    Q_OBJECT
public:
    TF_Stok_Kriter_3(int raporTipi, const QSqlDatabase& db, QWidget* parent = nullptr);
    int RaporTipi() const { return m_tip; }

private:
    int m_tip;
};

class TF_Stok_Kriter_4 : public CriteriaDialog {
    Q_OBJECT
public:
    TF_Stok_Kriter_4(int raporTipi, const QSqlDatabase& db, QWidget* parent = nullptr);
    int RaporTipi() const { return m_tip; }
    void stokAraliginaKoy(const QString& kod);

private:
    int m_tip;
};

// The menu's and the stock card's openings: the kind of the request's
// number, modally; a request's key (a stock code) presets the code range.
void stokKriterAc(const MenuCall& call);
void stokKriter3Ac(const MenuCall& call);
void stokKriter4Ac(const MenuCall& call);

} // namespace darvo
