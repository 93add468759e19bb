#pragma once
// The window of the stock entry slip (TF_Stok_Giris_Fisleri) and of its
// twin, the exit slip (TF_Stok_Cikis_Fisleri): a StokluBelgeFormu over the
// Document of stokFisiTanimi(), the lines ruled by StokFisSatirlari, the
// account panel and the totals the database computes (read-only). F7 makes
// the slip an invoice, Ctrl+F7 (exit slip) chooses the salesperson, F4
// opens the account's collection or payment slip, Ctrl+F8 takes open order
// lines in.
//
// Open requests: a new slip (newRecord), a new slip for an account
// (newRecord with the account code as key), or the slip numbered `key`.
#include "stock/StokFisBasligi.h"
#include "stock/StokFisSatirlari.h"
#include "stock/StokFisi.h"
#include "stock/forms/StokluBelgeFormu.h"
#include "ui/HeaderFields.h"

#include <functional>
#include <memory>

#include "ui/WidgetsFwd.h"

namespace darvo {

// Ctrl+F8 of an entry or exit slip ("Sipariş Aktar (Ctrl+F8)"): the window
// that carries open order lines of the slip's account into it (the dispatch
// area's: orders sit above stock), and the number of lines it carried. A
// hook (core/Hooks.h); without it the key says the window is not in the
// program.
struct SiparisStokFisineAktarimi {
    using Function = std::function<int(qint64 fis, const QString& cariKod, int tip, QWidget* ebeveyn)>;
};

class StokFisFormu : public StokluBelgeFormu {
    Q_OBJECT
public:
    StokFisFormu(StokFisTuru tur, Finder bulucu, QWidget* parent = nullptr);
    ~StokFisFormu() override;

    // After an opening on the slip numbered `fisNo`: the line of
    // `stokKodu` is made current in the grid. False when the slip was not
    // found or has no line of the stock.
    bool stokSatiriniSec(const QString& fisNo, const QString& stokKodu);

    stock::StokFisSatirlari& satirlar() { return *m_satirlar; }
    stock::StokFisBasligi& baslik() { return *m_baslik; }
    QLabel* genelToplam() const { return toplam(3); }

    // F9's print of a saved slip, by its key (the slip print-out unless a
    // caller sets another).
    std::function<bool(qint64 indexNo)> yazdirici;

protected:
    void belgeGoster(Dataset& baslik, bool var) override;
    void cariSecildiktenSonra() override;
    bool hizliGir(const QString& kod) override;
    // F7, Ctrl+F7 and F4, typed or clicked.
    bool aktarim() override;
    bool ekIslem() override;
    bool odemeKaydi() override;
    // F2 (the exit slip remembers the cash box of the slip it leaves) and
    // F11 (the exit slip's template print).
    bool formKeyBeforeBar(int key, Qt::KeyboardModifiers modifiers) override;
    // Enter or Alt+Down in the stock columns of the grid.
    bool formKeyBeforeFilter(int key, Qt::KeyboardModifiers modifiers) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void kur();
    // The window's parts in their order: the header's declared boxes with the
    // account beside them, the quick entry and the lines, the totals, the
    // slip's own buttons.
    HeaderControls baslikKur(QHBoxLayout* ust);
    void satirlarKur(QVBoxLayout* kok);
    void toplamlarKur(QVBoxLayout* kok);
    void tuslarKur();
    // Leaving the special code or the receiver: the header is saved and the
    // lines are next, unless the cursor went to the other of the two.
    void baslikKutusundanCikildi(QWidget* kutu);
    // Ctrl+F8: the open order lines of the account into the saved slip.
    void siparisAktar();

    StokFisTuru m_tur;
    std::unique_ptr<stock::StokFisSatirlari> m_satirlar;
    std::unique_ptr<stock::StokFisBasligi> m_baslik;
    QWidget* m_ozelKod = nullptr;
    QWidget* m_teslimAlan = nullptr;
    QLabel* m_araToplam2 = nullptr;
    QLabel* m_faturaNo = nullptr;
    QLabel* m_kasaPersonel = nullptr;
};

// Opens the entry or exit slip window (`formSinifi` TF_Stok_Giris_Fisleri or
// TF_Stok_Cikis_Fisleri) through the form host on the slip numbered `fisNo`
// (a stock movement's BELGENO, an account movement's DOSYANO) and, when
// `stokKodu` is given, with the line of that stock current. A number no
// slip has is told and the window closed ("Kayıt Bulunamadı !\rF5 Yapın").
// False for a form class that is not one of the two: the caller opens it
// its own way.
bool stokFisiniAc(const QString& formSinifi, const QString& fisNo, const QString& stokKodu = {});

class TF_Stok_Giris_Fisleri : public StokFisFormu {
    Q_OBJECT
public:
    explicit TF_Stok_Giris_Fisleri(QWidget* parent = nullptr);
};

class TF_Stok_Cikis_Fisleri : public StokFisFormu {
    Q_OBJECT
public:
    explicit TF_Stok_Cikis_Fisleri(QWidget* parent = nullptr);
};

} // namespace darvo
