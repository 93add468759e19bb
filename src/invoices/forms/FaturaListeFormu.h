#pragma once
// The invoice finders (TF_Fatura_Satis_Liste, TF_Fatura_Alis_Liste): the
// invoices of one kind by account, period, number range and special code
// (the sales list also by e-invoice status), with their count and total,
// sorted by a column title clicked (remembered for the run). The rules are
// invoices::FaturaListesi's; keys and choice are ui/FinderForm.h's.
//
// Two ways of opening:
//   - modally from an invoice form (F10): sec() returns the chosen
//     invoice's key and the invoice form shows it;
//   - as a window of its own through the main window (the account card),
//     with the account's code as the request's key: the account is preset
//     and the list runs again at that activation; a chosen invoice opens in
//     its invoice form through the form registry.
#include "invoices/FaturaListesi.h"
#include "ui/FinderForm.h"
#include "ui/FormSupport.h"

#include <optional>

#include "ui/WidgetsFwd.h"

namespace darvo {

class CariKutulari;

class FaturaListeFormu : public FinderForm, public ActivatedForm {
    Q_OBJECT
public:
    // How the list was opened: modally for a choice, or as a window.
    enum class Acilis { Secim, Pencere };

    // The chosen invoice's key (FATURA.INDEXNO) is the finder's
    // secilenAnahtar(); none after Esc.
    // The choice was made by Enter (not by a double click): the barcode
    // sale takes only such a choice.
    bool enterIleSecildi() const { return m_enterIle; }

    invoices::FaturaListesi& kurallar() { return m_kurallar; }
    // The filter as the boxes hold it.
    invoices::FaturaListeFiltresi filtre() const;
    // Puts `cariKod` into both account boxes (empty: "<Hepsi>").
    void cariSec(const QString& cariKod);

    QComboBox* cariKod() const { return m_kod; }
    QComboBox* cariAdi() const { return m_ad; }
    QCheckBox* tarihSiniri() const { return m_sinir.limit; }
    QDateEdit* baslangic() const { return m_sinir.from; }
    QDateEdit* bitis() const { return m_sinir.to; }
    QLineEdit* noBaslangic() const { return m_sinir.numberFrom; }
    QLineEdit* noBitis() const { return m_sinir.numberTo; }
    QComboBox* ozelKod() const { return m_ozelKod; }
    QComboBox* durum() const { return m_durum; }

    // The account preset of a window's opening (the request's key).
    void FormActivate() override;

    // Opens the form `formSinifi` on the invoice of `anahtar` through the
    // form registry; a form not in the program yet is said so.
    static void formdaAc(const QString& formSinifi, const QString& ad, qint64 anahtar);

protected:
    // Lists once it is built.
    FaturaListeFormu(invoices::FaturaTipi tip, Acilis acilis, QWidget* parent);

    // The list modally (an invoice form's F10), with the number limits
    // preset and listed when given; the chosen invoice's key.
    std::optional<qint64> anahtarSec(const QString& ilkNo = {}, const QString& sonNo = {});

    void search() override;
    bool choose() override;
    void cancel() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The grid's columns with their widths in pixels; `genis` takes the
    // room left.
    void sutunlar(const QList<QPair<DatasetModel::Column, int>>& sutunlar, int genis);
    void baslikTiklandi(int sutun);

    invoices::FaturaListesi m_kurallar;
    Acilis m_acilis;
    QList<DatasetModel::Column> m_sutunlar;
    CariKutulari* m_cari = nullptr;
    QComboBox* m_kod = nullptr;
    QComboBox* m_ad = nullptr;
    SlipBounds m_sinir;
    QComboBox* m_ozelKod = nullptr;
    QComboBox* m_durum = nullptr;
    bool m_fareIle = false;
    bool m_enterIle = false;
};

} // namespace darvo
