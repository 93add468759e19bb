#pragma once
// Page "&4 Stok Liste" of the stock card: the searchable stock list with
// its filters, colours, totals and title sort, the bulk change of the three
// sales prices, the print-out (F9) and the buttons of the stock reports.
// The card hosts it; the rules live in stock/StokListesi.h.

#include "report/Report.h"
#include "stock/StokListesi.h"

#include <QSqlDatabase>
#include <QWidget>

#include "ui/WidgetsFwd.h"

namespace darvo {

class DatasetGridModel;

class StokListeSayfasi : public QWidget {
    Q_OBJECT
public:
    StokListeSayfasi(const QSqlDatabase& db, QWidget* parent = nullptr);
    ~StokListeSayfasi() override;

    // The user's warehouse as the card's activation sets it; with `lockToIt`
    // the user may not list another one.
    void setDepoFilter(const QVariant& depo, bool lockToIt);
    // Re-reads the lists of the filter boxes.
    void refreshLookups();

    // Builds and opens the list ("&Listele"); with a sort column, sorted by
    // it (a title click).
    void search(stock::StokSiralama siralama = stock::StokSiralama::Yok);
    stock::StokListeKriteri criteria() const;
    stock::StokListesi& list() { return m_liste; }
    const stock::StokListeToplamlari& totals() const { return m_toplamlar; }

    // F9 on this page: the list's print-out through Yazdir.
    void print();
    report::Report printOut() const;

    // "Toplu Fiyat Değiştir".
    void changePrices();
    // The code of a grid row; empty when it has none.
    QString codeAt(int row) const;

    QLineEdit *Kod, *Ad, *Barkod, *ParcaNo;
    QComboBox *Depo, *Uretici, *Grup, *ParaBirimi, *StokTipi, *MaliyetBasamak;
    QComboBox* OzelKod[4];
    QCheckBox *CMevcut, *CBitmis, *CEksi, *CMinimum, *CAktif, *CPasif;
    QTableView* Izgara;
    QLabel *LKayit, *LMiktar, *LAlisTutari, *LIkinciTutar;
    QPushButton *BtnListele, *BtnStokListesi, *BtnFiyatListesi, *BtnDurum, *BtnFinansal, *BtnKarZarar,
        *BtnSatisKar, *BtnTopluFiyat;

signals:
    // A double click or Enter on a row: the card moves to it and shows its
    // movements.
    void stockChosen(const QString& code);
    // F10 on a row: the price chooser of the item, to look at.
    void priceLookupRequested(const QString& code);
    // A report button: the criteria dialog class, its report kind and the
    // caption it gets (empty: its own).
    void reportRequested(const QString& dialogClass, int raporTipi, const QString& caption);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void kur();
    // The page's parts top to bottom, then what its boxes and buttons do.
    void filtreleriKur(QVBoxLayout* v);
    void listeyiKur(QVBoxLayout* v);
    void toplamlariKur(QVBoxLayout* v);
    void baglantilariKur();
    void ara(stock::StokSiralama siralama);
    void toplamlariGoster();

    QSqlDatabase m_db;
    stock::StokListesi m_liste;
    stock::StokListeToplamlari m_toplamlar;
    DatasetGridModel* m_model = nullptr;
    int m_maliyetBasamagi = 2;
};

} // namespace darvo
