#pragma once
// "Seçmeli Devir": the tables whose rows post nothing, ticked to go over
// whole; a click shows a table's rows. The ticked tables go with "Devri
// Başlat"; into an existing new year "Aktar" copies them at once (rows
// whose keys are there already are kept).

#include "yearend/forms/DevirSekmesi.h"

class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTableView;
class QStandardItemModel;

namespace darvo::yearend {

class SecmeliDevirSekmesi : public DevirSekmesi {
    Q_OBJECT

public:
    explicit SecmeliDevirSekmesi(DevirOrtami& ortam, QWidget* parent = nullptr);

    QString baslik() const override;
    // Null while no table is ticked.
    std::unique_ptr<DevirAdimi> adim() const override;
    // The ticked tables in list order.
    QStringList secilenler() const;

    QPushButton* Listele;
    QPushButton* AktarDugmesi;
    QListWidget* Aktarilacaklar;
    QListWidget* Liste;
    QListWidget* Sonuc;
    QTableView* TGoster;

    void listele();
    void aktar();

private:
    void goster(QListWidgetItem* oge);

    QStandardItemModel* m_icerik;
};

} // namespace darvo::yearend
