#pragma once
// The sales invoice window ("Satış Faturası"): a DocumentForm over the
// document of invoices::satisFaturasiTanimi(), its rules in
// invoices::SatisFaturasi, the stock lines on the page "&Stok Kalem
// Bilgileri" and the service lines on "Servis &Hizmet"; every total is the
// database's and shown read-only.
//
// What it shares with the purchase invoice window is FaturaFormu's.
#include "invoices/SatisFaturasi.h"
#include "invoices/forms/FaturaFormu.h"

#include <functional>
#include <memory>
#include <optional>

#include "ui/WidgetsFwd.h"

namespace darvo {

class TF_Fatura_Satis;

// The e-invoice panel of the header and what F9 does with an electronic
// invoice belong to the e-document area, above the invoices: it installs
// who makes them (src/edocs/forms/EFaturaPaneli.h).
struct EFaturaEki {
    QWidget* panel = nullptr;
    std::function<void()> goruntule;
    // After a customer was chosen for the header (the automatic taxpayer query).
    std::function<void()> cariSecildi;
    // The wider list of the withholding definitions the window places in
    // its top panel (none without one).
    QWidget* tevkifatListesi = nullptr;
};
// A hook (core/Hooks.h).
struct EFaturaEkiKurucu {
    using Function = std::function<EFaturaEki(TF_Fatura_Satis& form, QWidget* ebeveyn)>;
};

class TF_Fatura_Satis : public FaturaFormu {
    Q_OBJECT
public:
    explicit TF_Fatura_Satis(QWidget* parent = nullptr);
    ~TF_Fatura_Satis() override;

    invoices::SatisFaturasi& fatura() { return *m_fatura; }
    void FormActivate() override;

    // F9 prints the saved invoice of this key; true when the invoice went
    // out. The print setup and the printers by default; tests replace it.
    std::function<bool(qint64 indexNo)> yazdirici;

protected:
    void kurBaslik(QHBoxLayout* ust) override;
    void kurBarkodOncesi(QHBoxLayout* satir) override;
    void kurBarkodSonrasi(QHBoxLayout* satir) override;
    bool cariSecildi(const QString& kod) override;
    void cariSecildiktenSonra() override;
    std::function<Decimal(const Decimal&)> barkodFiyatSorusu() override;
    std::optional<qint64> listedenSec(bool numarada) override;
    bool ekIslem() override;
    bool odemeKaydi() override;
    bool seriKutusundanCikis() override;
    bool numaraKutusundanCikis() override;
    void belgeGoster(Dataset& baslik, bool var) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void yazdir();
    // What of the header takes typing on a new invoice only: the customer
    // (Cari), with it the series and number of a sent number (Numara), or
    // every box of an invoice that keeps what it holds (Hepsi).
    enum class BaslikKilidi { Cari, Numara, Hepsi };
    void baslikKilitle(BaslikKilidi kilit);

    std::unique_ptr<invoices::SatisFaturasi> m_fatura;
    EFaturaEki m_eFatura;
    QComboBox* m_gonderim = nullptr;
    QCheckBox* m_fiyatSor = nullptr;
    bool m_acilis = false; // within an activation (a customer it brings is the opener's)
    std::optional<BaslikKilidi> m_baslikKilidi;
};

} // namespace darvo
