#pragma once
// The dispatch-note finders (TF_Irsaliye_Satis_Liste, TF_Irsaliye_Alis_Liste):
// the notes of one kind by account, period, number range, special code and
// invoicing status, with their count and total. Opened modally by the
// note's F10; the choice is the note's key (dispatch/IrsaliyeListe.h).
// Keys and choice are ui/FinderForm.h's: Enter or a double click chooses,
// Esc leaves with none.
#include "dispatch/IrsaliyeListe.h"
#include "ui/FinderForm.h"

#include <optional>

#include "ui/WidgetsFwd.h"

namespace darvo {

class CariKutulari;

class IrsaliyeListeFormu : public FinderForm {
    Q_OBJECT
public:
    // The chosen note's key (IRSALIYE.INDEXNO), secilenAnahtar() and
    // anahtarSec() of the finder; none after Esc.

    dispatch::IrsaliyeListeFiltresi filtre() const;

    QComboBox* cariKod() const;
    QComboBox* cariAdi() const;
    void cariSec(const QString& cariKod);
    QCheckBox* tarihSiniri() const { return m_sinir.limit; }
    QComboBox* ozelKod() const { return m_ozelKod; }
    // "Tümü", "Faturalaşmamış", "Faturalaşmış".
    QRadioButton* durum(dispatch::FaturaDurumu d) const { return m_durum[int(d)]; }

protected:
    IrsaliyeListeFormu(dispatch::Tip tur, QWidget* parent);
    void search() override;

private:
    dispatch::IrsaliyeListesi m_kurallar;
    CariKutulari* m_cari = nullptr;
    SlipBounds m_sinir;
    QComboBox* m_ozelKod = nullptr;
    QRadioButton* m_durum[3] = {};
};

} // namespace darvo
