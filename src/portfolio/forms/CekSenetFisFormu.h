#pragma once
// The windows of the three cheque and note operation slips on one base: the
// transaction slip with one current account (TF_Cek_senet, "Çek Senet
// İşlemleri"), the bulk slip over many accounts (TF_Cek_senet_Toplu,
// "Toplu Çek Senet İşlemleri") and the bank slip of one bank account
// (TF_Banka_Cek_senet, "Banka Çek Senet İşlemleri"). A SlipForm over the
// Document of portfolio::CekSenetFisi; the slips differ in their data only.
//
// The header: the account (code, Enter opens the account picker, and a
// name box that picks by name; the bank slip's bank likewise; none on the
// bulk slip), "Makbuz No" (the database gives it), date, special code and
// description, whose leaving saves the header and goes into the lines.
//
// The lines: on the transaction and bulk slips a new line opens the type
// popup (TF_Cek_Senet_Hareket_Tipleri) at its row with the types and names
// of the slip; entering "Kasa" asks the cash account of the type's kind
// (the others go on), entering "Portfoy No" ("Cari Ad Soyad" on the bulk
// slip) opens the type's picker, held to the slip's account or bank, and
// every item marked there becomes a stored line. A bank line starts as a
// collection (type 2) and its type is chosen in its cell. F2 finishes the
// slip and starts another, F9 prints it, F10 opens its finder
// (TF_Cek_senet_Liste, TF_Cek_senet_Toplu_Liste, TF_Banka_Cek_senet_Liste).

#include "accounts/SlipLookups.h"
#include "portfolio/CekSenetIslemleri.h"
#include "ui/SlipForm.h"

#include <functional>
#include <memory>

namespace darvo {

class CekSenetFisFormu : public SlipForm {
    Q_OBJECT
public:
    explicit CekSenetFisFormu(portfolio::CekSenetFisTuru tur, QWidget* parent = nullptr);
    ~CekSenetFisFormu() override;

    portfolio::CekSenetFisi& fis() { return *m_fis; }

    void FormActivate() override;

    // F9 on a saved slip: the print the registered print function makes
    // (yazdirici); false when nothing was printed.
    bool yazdir();
    // The slip's print: given the slip's kind and number. Set by the area's
    // registration; tests set their own.
    static std::function<bool(SlipForm& form, portfolio::CekSenetFisTuru tur, qint64 dosyaNo)>& yazdirici();

protected:
    std::optional<QString> pickAccount() override;
    QString accountName(const QString& code) const override;
    void lineStarted() override;
    void lineColumnEntered(int column, int before) override;

private:
    CekSenetFisFormu(std::unique_ptr<portfolio::CekSenetFisi> fis, QWidget* parent);
    void kur();
    // The column whose entry opens the type's item picker.
    QString evrakAlani() const;
    void evrakSec();

    std::unique_ptr<portfolio::CekSenetFisi> m_fis;
    CardNames m_kasalar;
    CardNames m_cariler;
};

class TF_Cek_senet : public CekSenetFisFormu {
    Q_OBJECT
public:
    explicit TF_Cek_senet(QWidget* parent = nullptr) : CekSenetFisFormu(portfolio::CekSenetFisTuru::Islem, parent) {}
};

class TF_Cek_senet_Toplu : public CekSenetFisFormu {
    Q_OBJECT
public:
    explicit TF_Cek_senet_Toplu(QWidget* parent = nullptr)
        : CekSenetFisFormu(portfolio::CekSenetFisTuru::Toplu, parent) {}
};

class TF_Banka_Cek_senet : public CekSenetFisFormu {
    Q_OBJECT
public:
    explicit TF_Banka_Cek_senet(QWidget* parent = nullptr)
        : CekSenetFisFormu(portfolio::CekSenetFisTuru::Banka, parent) {}
};

} // namespace darvo
