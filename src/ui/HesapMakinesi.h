#pragma once
// The program's calculator (TF_Data.HesapMakinesi): a caller presets a value
// and a title, shows it modally and reads the value back; cancelling keeps
// the preset.
//
//   const Decimal alis = hesapMakinesi(QStringLiteral("Alış Fiyatı"), eski, this);
//
// The arithmetic is HesapMakinesiHesap, exact in Decimal, so a test drives it
// key by key without a window. Tests replace the presenter to answer the
// dialog.

#include "db/Decimal.h"

#include <QDialog>
#include <QString>

#include <functional>

#include "ui/WidgetsFwd.h"

namespace darvo {

// A four-function calculator as a pocket one works: digits build the entry,
// an operator applies the pending one and waits for the next entry, "="
// completes the chain, "%" takes the entry as a percentage of the running
// value (200 + 10 % = 220). Division keeps up to kBolmeOndaligi decimals.
// Dividing by zero shows an error until "C".
class HesapMakinesiHesap {
public:
    enum class Islem { Yok, Topla, Cikar, Carp, Bol };
    static constexpr int kBolmeOndaligi = 10;
    static constexpr int kEnCokRakam = 24;

    // Starts over with `deger` shown, as after "=".
    void baslat(const Decimal& deger);
    void rakam(int d);            // 0..9
    void nokta();                 // the decimal point
    void islem(Islem i);          // + - * /
    void esittir();
    void yuzde();
    void isaret();                // +/-
    void geriSil();               // the last typed character
    void temizle();               // "C": everything
    void girisiTemizle();         // "CE": the entry only

    // One key of the keyboard ("0".."9", ".", ",", "+", "-", "*", "/", "=",
    // "%", Enter is not a key here); false for a key it does not know.
    bool tus(QChar c);

    // The value shown: the entry being typed, else the last result.
    Decimal deger() const;
    QString ekran() const;        // what the display shows
    bool hata() const { return m_hata; }

    static QString metin(const Decimal& d); // without trailing zeros

private:
    void uygula();

    Decimal m_birikim;            // the running value
    Islem m_bekleyen = Islem::Yok;
    QString m_giris;              // the entry being typed; empty when none
    Decimal m_gosterilen;         // shown when no entry is being typed
    bool m_hata = false;
};

class HesapMakinesi : public QDialog {
    Q_OBJECT
public:
    explicit HesapMakinesi(QWidget* parent = nullptr);

    void setDeger(const Decimal& deger);
    Decimal deger() const { return m_hesap.deger(); }
    HesapMakinesiHesap& hesap() { return m_hesap; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void goster();
    void tikla(const QString& tus);

    HesapMakinesiHesap m_hesap;
    QLineEdit* m_ekran;
};

// Shows the calculator titled `baslik` with `deger`; the value confirmed, or
// `deger` when the user cancelled.
Decimal hesapMakinesi(const QString& baslik, const Decimal& deger, QWidget* parent = nullptr);

using HesapMakinesiPresenter = std::function<Decimal(const QString& baslik, const Decimal& deger)>;
// An empty function restores the real dialog.
void setHesapMakinesiPresenter(HesapMakinesiPresenter presenter);

} // namespace darvo
