#pragma once
// The centre editor "Sorumluluk Merkezi Tanımları" (TF_Sorumluluk_merkezi,
// s018): a grid of the centres ("Sorumluluk Merkezi", "Aktif" chosen as
// Evet/Hayır), the choice "Durum" (Hepsi, Aktif, Pasif; Hepsi each time it
// opens), "Yeni Kayıt" (the input box), "Kaydet" and "İptal" while a row is
// being edited or entered, "Yeni Kayıt" and "Kayıt Sil" otherwise, and
// "Kapat"/Esc. It stays on top without title-bar buttons. A change not yet
// saved is saved when the window closes, by "Kapat" or Esc alike; the
// windows opened afterwards read the centres again. Rules:
// accounts/SorumlulukMerkezleri.

#include "accounts/SorumlulukMerkezleri.h"
#include "db/Connection.h"
#include "ui/ListEditorForm.h"
#include "ui/WidgetUserPort.h"

class QRadioButton;

namespace darvo {

class TF_Sorumluluk_merkezi : public ListEditorForm {
    Q_OBJECT
public:
    explicit TF_Sorumluluk_merkezi(const QSqlDatabase& db = Connection::main(), QWidget* parent = nullptr);
    ~TF_Sorumluluk_merkezi() override;

    accounts::SorumlulukMerkezleri& liste() { return m_liste; }
    QRadioButton* durumSecenegi(accounts::SorumlulukMerkezleri::Durum durum) const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    WidgetUserPort m_port{this};
    accounts::SorumlulukMerkezleri m_liste;
    QList<QRadioButton*> m_durum;
};

} // namespace darvo
