#pragma once
// "Cari Çek Giriş" (TF_Cek_Giris) and "Cari Senet Girişi" (TF_Senet_Giris):
// one received cheque or note of a customer, over portfolio::EvrakGirisi.
// The window binds the fields; Enter moves on, Esc presses "İ&ptal".

#include "core/Pickers.h"
#include "portfolio/EvrakGirisi.h"
#include "accounts/AccountSlipPicks.h"

#include "portfolio/forms/EvrakDialogParcalari.h"

#include <optional>

#include "ui/WidgetsFwd.h"

namespace darvo {

class FieldBinder;
class WidgetUserPort;

class EvrakGirisFormu : public GirisDialogu {
    Q_OBJECT
public:
    EvrakGirisFormu(const QSqlDatabase& db, const ReceivedItemEntry::Args& args, QWidget* parent = nullptr);
    ~EvrakGirisFormu() override;

    portfolio::EvrakGirisi& giris() { return m_giris; }
    // GirilenCekSenet and SecilenAciklama after "&Kaydet"; empty after "İ&ptal".
    const std::optional<GirilenCekSenet>& sonuc() const { return m_sonuc; }

    QLineEdit* PortfoyNo = nullptr;
    QLineEdit* KesideEden = nullptr;
    QDateEdit* KesideTarihi = nullptr;
    QLineEdit* VergiDai = nullptr;
    // cheques
    QLineEdit* Banka = nullptr;
    QLineEdit* Sube = nullptr;
    QLineEdit* HesapNo = nullptr;
    QLineEdit* CekNo = nullptr;
    QLineEdit* KesideYeri = nullptr;
    // notes
    QLineEdit* Adres1 = nullptr;
    QLineEdit* Adres2 = nullptr;
    QLineEdit* Sehir = nullptr;

    void kaydet() override;
    void iptal() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    portfolio::EvrakGirisi m_giris;
    FieldBinder* m_fields;
    WidgetUserPort* m_port;
    std::optional<GirilenCekSenet> m_sonuc;
};

// The two windows by the program's names.
template <bool Cek>
class EvrakGirisPenceresi : public EvrakGirisFormu {
public:
    EvrakGirisPenceresi(const QSqlDatabase& db, const QString& cariKod, const QString& cariAdi,
                        QWidget* parent = nullptr)
        : EvrakGirisFormu(db, {Cek, cariKod, cariAdi}, parent)
    {
    }
};
using TF_Cek_Giris = EvrakGirisPenceresi<true>;
using TF_Senet_Giris = EvrakGirisPenceresi<false>;

} // namespace darvo
