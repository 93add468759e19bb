#pragma once
// "Stok Siparsiş Aktar": the open orders' options; into an existing new
// year its "Aktar" carries them again (orders there already are kept).

#include "yearend/SiparisDevri.h"
#include "yearend/forms/DevirSekmesi.h"

class QDateEdit;
class QPushButton;

namespace darvo::yearend {

class SiparisDevriSekmesi : public DevirSekmesi {
    Q_OBJECT

public:
    explicit SiparisDevriSekmesi(DevirOrtami& ortam, QWidget* parent = nullptr);

    QString baslik() const override;
    std::unique_ptr<DevirAdimi> adim() const override;
    SiparisDevriSecenekleri secenekler() const;

    QCheckBox* CheckSiparisTarihi;
    QDateEdit* DateEditSiparis;
    QCheckBox* CSiparisler;
    QCheckBox* CSiparislerOnay;
    QPushButton* Aktar;

private:
    void aktar();
};

} // namespace darvo::yearend
