#pragma once
// "Çekler Ayrıntı" (TF_Cekler_Portfoy_Ayrinti) and "Portfoydeki Senetler
// Ayrıntı " (TF_Senetler_Portfoy_Ayrinti): one received item with its
// history. The descriptive fields change after "Düzenle " (the listing's
// change right "D" of "a062"); amounts, dates and statuses are the
// database's and only shown. "Sil" deletes an item no document has touched,
// after the delete right and the usual question (portfolio::islemGormemisiSil).

#include "portfolio/Durumlar.h"
#include "db/Dataset.h"

#include "portfolio/forms/EvrakDialogParcalari.h"

#include "ui/WidgetsFwd.h"

namespace darvo {

class DatasetModel;
class FieldBinder;
class WidgetUserPort;

class PortfoyAyrintiFormu : public GirisDialogu {
    Q_OBJECT
public:
    PortfoyAyrintiFormu(const QSqlDatabase& db, portfolio::EvrakTuru tur, qint64 portfoyNo, QWidget* parent = nullptr);
    ~PortfoyAyrintiFormu() override;

    Dataset& kayit() { return m_kayit; }
    Dataset& hareketler() { return m_hareketler; }

    QPushButton* Duzenle = nullptr;
    QPushButton* Sil = nullptr;
    QPushButton* Kapat = nullptr;
    QLabel* Durum = nullptr;
    QTableView* Hareketler = nullptr;

    void duzenle();
    void kaydet() override;
    void iptal() override;
    // True when the item was deleted (the window then closes).
    bool sil();

private:
    // The window's values as data: its group, caption and field, and how it
    // shows (a value in a frame, or a box the edit command opens).
    enum Grup { Bilgi, Keside, Ciro, Alinan, Banka, Tahsil, kGrupSayisi };
    enum class AlanTuru { Deger, Metin, Tarih };
    struct AyrintiAlani {
        Grup grup;
        QString baslik;
        QString alan;
        AlanTuru tur = AlanTuru::Deger;
        int uzunluk = 0; // Metin: the longest entry
    };
    static QList<AyrintiAlani> ayrintiAlanlari(bool cek);
    // Makes and binds the control of `a` in its group's rows; a value's label.
    QLabel* alanKur(QFormLayout* satirlar, const AyrintiAlani& a);

    void goster();
    void dugmeler();

    QSqlDatabase m_db;
    portfolio::EvrakTuru m_tur;
    qint64 m_portfoyNo;
    Dataset m_kayit;
    Dataset m_hareketler;
    FieldBinder* m_fields;
    WidgetUserPort* m_port;
    DatasetModel* m_model;
    QList<QPair<QLabel*, QString>> m_etiketler;  // read-only values: label, field
    QList<QLineEdit*> m_duzenlenir;
};

// The two windows by the program's names.
template <portfolio::EvrakTuru Tur>
class PortfoyAyrintiPenceresi : public PortfoyAyrintiFormu {
public:
    PortfoyAyrintiPenceresi(const QSqlDatabase& db, qint64 portfoyNo, QWidget* parent = nullptr)
        : PortfoyAyrintiFormu(db, Tur, portfoyNo, parent)
    {
    }
};
using TF_Cekler_Portfoy_Ayrinti = PortfoyAyrintiPenceresi<portfolio::EvrakTuru::AlinanCek>;
using TF_Senetler_Portfoy_Ayrinti = PortfoyAyrintiPenceresi<portfolio::EvrakTuru::AlinanSenet>;

} // namespace darvo
