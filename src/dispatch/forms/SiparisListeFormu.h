#pragma once
// The order lists (TF_Siparis_Satis_Liste "Sipariş Satış Liste",
// TF_Siparis_Alis_Liste "Sipariş Alış Listesi"): the orders of one kind by
// account, number range, special code, status and order date; the sales
// list also by "Reddedilenler", "Onaylananlar" and delivery date. The count
// and total of the orders the filters give stand under the list, which
// reads them a window at a time, newest first (dispatch/SiparisListe.h).
// Opened modally by F10 of the order windows; the choice is the order's
// key. Keys and choice are ui/FinderForm.h's: Enter or a double click
// chooses, Esc leaves with none.
#include "dispatch/SiparisListe.h"
#include "ui/FinderForm.h"

#include "ui/WidgetsFwd.h"

namespace darvo {

class CariKutulari;

class SiparisListeFormu : public FinderForm {
    Q_OBJECT
public:
    dispatch::SiparisListeFiltresi filtre() const;

    QComboBox* cariKod() const;
    QComboBox* cariAdi() const;
    void cariSec(const QString& cariKod);
    QCheckBox* tarihSiniri() const { return m_sinir.limit; }
    QDateEdit* tarihBaslangic() const { return m_sinir.from; }
    QDateEdit* tarihBitis() const { return m_sinir.to; }
    QLineEdit* noBaslangic() const { return m_sinir.numberFrom; }
    QLineEdit* noBitis() const { return m_sinir.numberTo; }
    QComboBox* ozelKod() const { return m_ozelKod; }
    // "Hepsi", "Bekliyor", "Kısmen", "Tamamlandı".
    QRadioButton* durum(int i) const { return m_durum[i]; }
    // Sales only (null in the purchase list).
    QCheckBox* reddedilenler() const { return m_reddedilen; }
    QCheckBox* onaylananlar() const { return m_onaylanan; }
    QCheckBox* teslimSiniri() const { return m_teslim.limit; }
    QDateEdit* teslimBaslangic() const { return m_teslim.from; }
    QDateEdit* teslimBitis() const { return m_teslim.to; }

protected:
    SiparisListeFormu(dispatch::Tip tur, QWidget* parent);
    void search() override;

private:
    struct Aralik {
        QCheckBox* limit = nullptr;
        QDateEdit* from = nullptr;
        QDateEdit* to = nullptr;
    };
    // A date range's tick refuses to come on while an end holds no date.
    void tarihKistasi(const Aralik& a, const QString& kistas);

    dispatch::SiparisListesi m_kurallar;
    CariKutulari* m_cari = nullptr;
    SlipBounds m_sinir;
    Aralik m_teslim;
    QComboBox* m_ozelKod = nullptr;
    QRadioButton* m_durum[4] = {};
    QCheckBox* m_reddedilen = nullptr;
    QCheckBox* m_onaylanan = nullptr;
};

} // namespace darvo
