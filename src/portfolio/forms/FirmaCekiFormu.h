#pragma once
// "Firma Çeki" (TF_Cek_FirmaCeki): one cheque of the firm to the payee of a
// payment line, over portfolio::FirmaCeki. Choosing the bank account shows
// its bank, branch and account number; entering "Açıklama  :" proposes the
// description while the user has not typed one of their own. Enter moves
// on, Esc presses "İptal ".
//
// firmaEvrakiOlustur is the firm-item button (F3) of the endorsement
// windows, also pressed at once for a payment line on another account than
// the portfolio: a firm cheque through this dialog, or a firm note dated
// through the date prompt "Kaşide Tarihi Giriniz".

#include "core/Pickers.h"
#include "portfolio/FirmaEvraki.h"
#include "accounts/AccountSlipPicks.h"
#include "portfolio/forms/EvrakDialogParcalari.h"

#include <optional>

#include "ui/WidgetsFwd.h"

namespace darvo {

class TF_Cek_FirmaCeki : public FirmaCekiDialogu<GirisDialogu> {
    Q_OBJECT
public:
    TF_Cek_FirmaCeki(const QSqlDatabase& db, const QString& cariKod, const QString& cariAdi,
                     const QString& kasaKodu = {}, QWidget* parent = nullptr);

    // The cheque for the slip line after "Kaydet"; empty after "İptal ".
    const std::optional<SecilenEvrak>& sonuc() const { return m_sonuc; }

    QLineEdit* CekNo = nullptr;
    QDateEdit* KesideTarihi = nullptr;

    void kaydet() override;
    void iptal() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void aciklamaOner();
    void alanlariAktar();

    portfolio::FirmaCeki m_cek;
    std::optional<SecilenEvrak> m_sonuc;
    QString m_sonOneri;
};

// Fills a bank-account choice with the firm's accounts (code, bank, branch
// and account number shown, the code kept), an empty entry first.
void bankaHesaplariniDoldur(QComboBox* combo, const QSqlDatabase& db);

// The firm item of an endorsement window (`args.uye` CeklerCirolama or
// SenetlerCirolama); empty when the user cancelled.
std::optional<SecilenEvrak> firmaEvrakiOlustur(const QSqlDatabase& db, const PortfolioItemPicker::Args& args,
                                               QWidget* parent);

} // namespace darvo
