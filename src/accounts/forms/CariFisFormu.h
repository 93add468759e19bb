#pragma once
// The windows of the current-account collection slip (TF_Cari_Giris_Fis)
// and payment slip (TF_Cari_Cikis_Fisi): a SlipForm over the Document of
// accounts::CariFisi. The twins differ in the data of cariFisTanim() and
// in the keys F7 and F8.
//
// The account is chosen on a new slip by its code or by its name in the
// name box, or with Enter in either (the account picker); a new line opens
// the line-kind popup (AccountLineKindPopup) and stays in the kind column;
// each move of the cursor into
// another column of a line being entered runs the column steps of
// CariFisi::sutunAdimi and puts the cursor where they say.
//
// Keys beside the slip's own (F2 new slip, F9 print): F10 the slip list,
// which leaves the slip on screen as it is unless another is chosen; F4 the
// account's information panel, F7 several cheques or notes (collection) or
// firm cheques (payment), F8 several card instalments; in the grid Alt+Down
// or an Enter held with a modifier in the amount or currency column picks
// the line's currency and rate (TF_Kur_Secim). On the collection slip an
// Enter held with a modifier elsewhere in the line asks for its kind again;
// on the payment slip of a firm that does not work with currencies, Tab
// (and the plain Enter the key filter makes a Tab) moves one column right
// on the same line everywhere but in "P.Birimi". Down on a new line does
// nothing; Up drops a line that has no kind yet. F2 on the payment slip in
// the amount column of a line without an amount drops the line and starts
// no new slip.

#include "accounts/CariFisi.h"
#include "ui/ParaFisFormu.h"
#include "accounts/AccountSlipPicks.h"

#include <functional>
#include <optional>

#include "ui/WidgetsFwd.h"

namespace darvo {

class CariFisFormu : public ParaFisFormu<accounts::CariFisi> {
    Q_OBJECT
public:
    CariFisFormu(accounts::CariFisTuru tur, QWidget* parent = nullptr);
    ~CariFisFormu() override;

    QLineEdit* cariKodu() const { return hesapKodu(); }
    QLabel* cariAdi() const { return hesapAdi(); }
    QPushButton* bilgiDugmesi() const { return m_bilgi; }

    // F10's slip list of the kind: the chosen slip's key, empty when none
    // was chosen; tests replace it.
    std::function<QString()> listeSor;

    void FormActivate() override;

    // The slip printed as F9 prints it: the text page when the layout row
    // says so, else the banded print-out of a saved slip.
    void yazdir();
    // The user's template of a kind (23, 8, 22).
    void sablonYazdir(int sablonTuru);

    // The column step for the cursor now in model column `kolon` of the
    // line being entered (the grid's move runs it; tests call it).
    void sutunaGirildi(int kolon);

protected:
    bool formKeyBeforeFilter(int key, Qt::KeyboardModifiers modifiers) override;
    bool formKeyBeforeBar(int key, Qt::KeyboardModifiers modifiers) override;
    std::optional<QString> pickAccount() override;
    bool accountExists(const QString& code) const override;
    void showHeader() override;
    void lineColumnEntered(int column, int before) override;
    void rateChosen(int currency, const Decimal& rate) override;

private:
    void kur();
    void kilitGoster();
    void bilgiAc();
    void cokluEvrak();
    void cokluVisa();
    void fisListesi();
    bool tediyeSatiriBirakildi();

    QLabel* m_adres = nullptr;
    QCheckBox* m_resmi = nullptr;
    QPushButton* m_bilgi = nullptr;
    // The totals by kind and the maturity figures, in the order shown.
    QList<QLabel*> m_turToplamlari;
    QList<QLabel*> m_vade;
    bool m_adimda = false;  // a column step is moving the cursor
};

class TF_Cari_Giris_Fis : public CariFisFormu {
    Q_OBJECT
public:
    explicit TF_Cari_Giris_Fis(QWidget* parent = nullptr) : CariFisFormu(accounts::CariFisTuru::Tahsilat, parent) {}
};

class TF_Cari_Cikis_Fisi : public CariFisFormu {
    Q_OBJECT
public:
    explicit TF_Cari_Cikis_Fisi(QWidget* parent = nullptr) : CariFisFormu(accounts::CariFisTuru::Tediye, parent) {}
};

// Opens the slip of a kind for another document (BelgedenFisAc): a sales
// invoice or stock exit slip asks for a collection, a purchase invoice or
// stock entry slip for a payment. False when the window is not available.
bool cariFisiBelgedenAc(accounts::CariFisTuru tur, const accounts::BelgeOdemesi& belge);

} // namespace darvo
