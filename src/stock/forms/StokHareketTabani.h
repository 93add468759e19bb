#pragma once
// What the stock card's two movement pages (" &2 Stok Hareketleri" and
// "&3 Genel Stok Hareket Listesi") build alike: the direction ticks, the
// date limit, the return state and the lot, read into their criteria the
// same way; the movement grid tinted by direction with its entry and exit
// amounts; the choice lists of its columns; and the document a row opens.

#include "db/DatasetModel.h"
#include "stock/StokHareketFiltresi.h"
#include "ui/MovementPage.h"

#include <initializer_list>
#include <optional>

#include "ui/WidgetsFwd.h"

class QBoxLayout;

namespace darvo {

class DatasetGridModel;

class StokHareketTabani : public MovementPage {
    Q_OBJECT
public:
    // Drill-down of the grid's row (a double click).
    virtual void openRow(int row) = 0;

    // Controls, named as the pages' designer named them.
    QCheckBox *CDevir, *CGiris, *CCikis, *CTarihSiniri;
    QDateEdit *TarihBas, *TarihBit;
    QComboBox *Depo = nullptr, *SMerkezi = nullptr;
    QButtonGroup* IadeDurum;
    QLineEdit* Parti;
    QTableView* Izgara;

protected:
    StokHareketTabani(const QSqlDatabase& db, QWidget* parent);

    // The page's column, with the stock pages' margins.
    QVBoxLayout* sayfaKolonu();

    // "Devir", "Giriş", "Çıkış", all ticked, in `kutu` and onto `satir`.
    void yonKutulari(QWidget* kutu, QBoxLayout* satir);
    // "Tarih Sınırı Uygula" and its two dates, in `kutu`.
    void tarihSiniri(const QDate& bas, const QDate& bit, QWidget* kutu);
    // "Hepsi", "İade Olmayanlar", "İade Olanlar" onto `satir`, "Hepsi" chosen.
    void iadeDugmeleri(QWidget* kutu, QBoxLayout* satir);
    // The lot box and its caption (returned), in `kutu`.
    QLabel* partiKutusu(QWidget* kutu);
    // The values of the controls above, and the warehouse and cost centre.
    void ortakKriteriOku(stock::StokHareketOrtakKriteri& k) const;

    // The grid's model over the rows, with these columns: the date, the
    // document kind and the entry and exit amounts (GIRIS_TOPLAM,
    // CIKIS_TOPLAM: quantity times price on the rows of that direction)
    // shown as the pages show them.
    DatasetGridModel* hareketModeli(const QList<DatasetModel::Column>& kolonlar);
    DatasetGridModel* model() const { return m_model; }
    // The grid over the model, tinted by direction, the amounts aligned
    // right and the fields `solaYasli` left, the columns `genislikler` wide;
    // it takes the rest of the page's height and opens a row's document on
    // a double click.
    void hareketIzgarasiKur(std::initializer_list<const char*> solaYasli, std::initializer_list<int> genislikler);
    // The warehouse box's list ("<Hepsi>" first) and the names of the
    // grid's unit, currency, warehouse and cost-centre columns.
    void secenekleriYenile();

    // A listed row's value; empty past the rows or for a field not listed.
    QVariant satirDegeri(int row, const char* alan) const;
    // The document a listed row opens; none past the rows or for a kind
    // that opens nothing. `stokKodu`: the stock whose line it selects.
    std::optional<stock::BelgeAcma> satirBelgesi(int row, const QString& stokKodu) const;

private:
    DatasetGridModel* m_model = nullptr;
};

} // namespace darvo
