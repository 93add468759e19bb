#pragma once
// "Çek Senet Listesi" (TF_Cek_Senet_Listeleme): the firm's own cheques, the
// received cheques, the firm's own notes and the received notes, one tab
// each, with their filters, status boxes, the history of the chosen item,
// count, total and average maturity (portfolio/CekSenetListesi.h). It only
// reads: Enter or a double click on a received item opens its detail window,
// F9 prints the tab, "Toplu Çek Senet  İşlemleri" starts a bulk slip.
//
// Opened for one account (the account card's "Çekler" and "Senetler"), the
// request's key is the account (ListelenecekCariKod), written into every
// tab's account filter, and its number the tab shown (AcilacakSayfa).

#include "portfolio/CekSenetListesi.h"
#include "ui/FormSupport.h"
#include "ui/MovementPage.h"

#include <QWidget>

#include "ui/WidgetsFwd.h"

namespace darvo {

namespace report {
class Report;
}

class CekSenetListeSayfasi : public MovementPage {
    Q_OBJECT
public:
    CekSenetListeSayfasi(portfolio::ListeSayfasi sayfa, const QSqlDatabase& db, QWidget* parent = nullptr);

    portfolio::ListeSayfasi sayfa() const { return m_sayfa; }
    // The filters as the boxes stand.
    portfolio::ListeFiltresi filtre() const;
    // Writes the account into the account filter (the code and the name follow).
    void cariSec(const QString& kod);
    // The chosen row's key; null when none.
    QVariant seciliAnahtar() const;
    Dataset& hareketler() { return m_hareketler; }
    const portfolio::ListeToplami& toplam() const { return m_toplam; }
    // The filters and order the rows on screen were read with (the print-out takes them).
    const portfolio::ListeFiltresi& sonFiltre() const { return m_sonFiltre; }

    QComboBox* CariKod = nullptr;
    QComboBox* CariAdi = nullptr;
    QCheckBox* VadeSiniri = nullptr;
    QDateEdit* VadeBas = nullptr;
    QDateEdit* VadeBit = nullptr;
    QComboBox* BankaKod = nullptr;
    QComboBox* BankaAdi = nullptr;
    QComboBox* KasaKod = nullptr;
    QComboBox* KasaAdi = nullptr;
    QComboBox* CiroKod = nullptr;
    QComboBox* CiroAdi = nullptr;
    QLineEdit* EnAz = nullptr;
    QLineEdit* EnCok = nullptr;
    QLineEdit* Numara = nullptr;
    QList<QCheckBox*> Durumlar;
    QCheckBox* YatayDok = nullptr;
    QPushButton* BtnToplu = nullptr;
    QTableView* Izgara = nullptr;
    QTableView* HareketIzgarasi = nullptr;
    QLabel* Toplam = nullptr;
    QLabel* OrtVade = nullptr;

signals:
    void ayrintiIstendi();
    void topluIstendi();

protected:
    void list() override;

private:
    // The page's parts: the account, bank, cash box, due date, amount and
    // number filters; the status boxes; the items with their history.
    QGridLayout* suzgecleriKur(portfolio::ListeSayfasi sayfa, const QSqlDatabase& db);
    QGroupBox* durumKutulariKur(portfolio::ListeSayfasi sayfa);
    void listeleriKur(portfolio::ListeSayfasi sayfa);

    void hareketleriGoster();
    void baslikTiklandi(int kolon);

    portfolio::ListeSayfasi m_sayfa;
    Dataset m_hareketler;
    portfolio::ListeToplami m_toplam;
    portfolio::ListeFiltresi m_sonFiltre;
    QString m_sira;
};

class TF_Cek_Senet_Listeleme : public QWidget, public ActivatedForm {
    Q_OBJECT
public:
    explicit TF_Cek_Senet_Listeleme(const QSqlDatabase& db, QWidget* parent = nullptr);

    QTabWidget* Sayfalar = nullptr;
    QPushButton* BtnKapat = nullptr;
    CekSenetListeSayfasi* sayfa(portfolio::ListeSayfasi s) const { return m_sayfalar[int(s)]; }
    CekSenetListeSayfasi* etkinSayfa() const;

    void FormActivate() override;
    // F9: the active tab through its print-out, shown.
    void yazdir();
    // That print-out: the rows as the tab read them (filters and order),
    // its "Ort Vade : " text, landscape on the received tabs with "Yatay Dök".
    report::Report dokum() const;
    // Enter or a double click on a received item: its detail window.
    void ayrintiAc();
    // "Toplu Çek Senet  İşlemleri": a new bulk slip.
    void topluAc();

private:
    bool tus(int key, Qt::KeyboardModifiers mods);

    QSqlDatabase m_db;
    QList<CekSenetListeSayfasi*> m_sayfalar;
};

} // namespace darvo
