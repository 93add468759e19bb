#pragma once
// The account box of a document's header ("Cari Bilgileri"): the account's
// code, which the header binds to CARIKOD, its name, read-only and passed
// over by Enter, and its address under them; rows a window adds come below
// (the invoice's balance, the stock slip's invoice number). The expense and
// income slips, the stock slips and the invoices show it.
#include "accounts/SlipLookups.h"

#include <QGroupBox>

#include <optional>

#include "ui/WidgetsFwd.h"

namespace darvo {

class CariBilgiKutusu : public QGroupBox {
public:
    // `kodBasligi`, `adBasligi`: the captions before the code and the name
    // ("Cari Kodu" / "Adı Soyadı" on invoices, "Cari Kod" / "Ad Soyad" on
    // stock slips).
    CariBilgiKutusu(const QString& kodBasligi, const QString& adBasligi, QWidget* parent);

    QLineEdit* kod() const { return m_kod; }
    QLineEdit* ad() const { return m_ad; }
    QLabel* adres() const { return m_adres; }

    // A row under the address: a caption and its control, or a control
    // across the box.
    void satirEkle(const QString& baslik, QWidget* kontrol);
    void satirEkle(QWidget* kontrol);

    // The name and address of the account; none empties them.
    void goster(const std::optional<AccountSummary>& cari);

private:
    QGridLayout* m_izgara;
    QLineEdit* m_kod;
    QLineEdit* m_ad;
    QLabel* m_adres;
};

} // namespace darvo
