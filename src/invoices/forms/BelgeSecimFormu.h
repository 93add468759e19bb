#pragma once
// What the windows that carry uninvoiced documents into an invoice share
// (stock slips: TF_StokFis_Secim; dispatch notes: the dispatch area's):
// the account boxes ("Cari Kod :", "Cari Ad :"), the type group ("Alış",
// "Satış"), "Tarih Sınırı Uygula" with its two dates and "Listele"; a list
// where a click or Space marks a row; "Tümünü Seç" marking all,
// "&Faturalaştır (F2)" carrying the marked documents and "&Kapat" (Esc).
#include "ui/FinderForm.h"

#include <QDate>
#include <QString>

#include <optional>

#include "ui/WidgetsFwd.h"

namespace darvo {

class CariKutulari;

class BelgeSecimFormu : public FinderForm {
    Q_OBJECT
public:
    // Marks every listed document.
    void tumunuSec();
    // "&Faturalaştır (F2)"; true when the documents went in.
    virtual bool faturalastir() = 0;

    CariKutulari* cari() const { return m_cari; }
    QRadioButton* alis() const { return m_alis; }
    QCheckBox* tarihSiniri() const { return m_tarihSiniri; }
    QDateEdit* baslangic() const { return m_bas; }
    QDateEdit* bitis() const { return m_bit; }
    // The marked documents' keys (INDEXNO), in the list's order.
    QList<qint64> secilenler() const;

    // What the boxes ask, as they stand: the type group (1 "Alış", 2
    // "Satış"), the account, and the two days while "Tarih Sınırı Uygula"
    // is ticked.
    struct SecimKutulari {
        int tip = 2;
        QString cariKod;
        std::optional<QDate> baslangic, bitis;
    };
    SecimKutulari kutular() const;
    // The same written into a list's filter, whose type field is `tip`.
    template <class Suzgec>
    void kutulariYaz(Suzgec& s, int Suzgec::*tip) const
    {
        const SecimKutulari k = kutular();
        s.*tip = k.tip;
        s.cariKod = k.cariKod;
        s.baslangic = k.baslangic;
        s.bitis = k.bitis;
    }

protected:
    // `tip`: the type group's start (1 "Alış", 2 "Satış"); `tipBasligi`, when
    // given, stands before it; `tumuBasligi` is the select-all button's text,
    // `aktarBasligi` the transfer button's.
    BelgeSecimFormu(const QString& baslik, const QString& numaraAlani, const QString& cariKod, int tip,
                    const QString& tipBasligi, const QString& tumuBasligi, QWidget* parent = nullptr,
                    const QString& aktarBasligi = QStringLiteral("&Faturalaştır (F2)"));

    // The account boxes read-only and the type group disabled: the caller's
    // document decides both.
    void cariVeTipiKilitle();

    // The marks changed (the window shows their count and total).
    virtual void secimDegisti() = 0;
    // The rows of the marks, in the list's order.
    QList<int> secilenSatirlar() const;
    // After a new list: no row is marked.
    void isaretleriSil();
    bool choose() override;
    bool pickerKey(int key) override;

private:
    CariKutulari* m_cari = nullptr;
    QRadioButton* m_alis = nullptr;
    QRadioButton* m_satis = nullptr;
    QCheckBox* m_tarihSiniri = nullptr;
    QDateEdit* m_bas = nullptr;
    QDateEdit* m_bit = nullptr;
};

} // namespace darvo
