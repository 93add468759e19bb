#pragma once
// What the two windows that carry open order lines into a document share,
// on the invoices' window for carrying documents (invoices/forms/
// BelgeSecimFormu.h): the open lines of the document's account and of the
// orders of its direction (dispatch/SiparisAktarimi.h), the account and the
// type fixed by the document ("Sipariş Tipi"), the date limit, the marked
// lines' count and total, and the transfer on F2. TF_Siparis_Secim carries
// them into an invoice or a dispatch note, TF_Siparis_Aktar_StokFisi into a
// stock slip.
#include "dispatch/SiparisAktarimi.h"
#include "invoices/forms/BelgeSecimFormu.h"

namespace darvo {

class SiparisSecimFormu : public BelgeSecimFormu {
    Q_OBJECT
public:
    // Carries the marked lines in; true when some went in (the window closes).
    bool faturalastir() override;
    // The number of lines carried.
    int aktarilan() const { return m_aktarilan; }

protected:
    // `tip`: the document's TIP (1 purchase or entry, 2 sales or exit),
    // which is the kind of the orders listed.
    SiparisSecimFormu(const QString& baslik, dispatch::AktarimHedefi hedef, qint64 belge, const QString& cariKod,
                      int tip, const QString& aktarBasligi, QWidget* parent);

    // The filter as the boxes set it; a window adds what is its own.
    virtual dispatch::AcikSiparisSuzgec suzgec() const;
    void search() override;
    void secimDegisti() override;

private:
    dispatch::AktarimHedefi m_hedef;
    qint64 m_belge;
    int m_aktarilan = 0;
};

} // namespace darvo
