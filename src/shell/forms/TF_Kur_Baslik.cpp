#include "shell/forms/TF_Kur_Baslik.h"

#include <QTableView>

namespace darvo {

TF_Kur_Baslik::TF_Kur_Baslik(const QSqlDatabase& db, QWidget* parent) : ListEditorForm(parent), m_list(db)
{
    setObjectName(QStringLiteral("F_Kur_Baslik"));
    setWindowTitle(QStringLiteral("Kur Başlık"));
    m_list.open();
    // The number is drawn when the currency is saved and never typed: rates
    // and documents refer to it.
    setUpList(m_list.currencies(),
              {{QStringLiteral("KURNO"), QStringLiteral("Kur No")},
               {QStringLiteral("KURADI"), QStringLiteral("Para Birimi")},
               {QStringLiteral("MERKEZBANKASI"), QStringLiteral("Merkez Bankası Karşılığı")}},
              {Button::Yeni, Button::Kaydet, Button::Iptal, Button::Sil, Button::Kapat}, {QStringLiteral("KURNO")}, 1);
    // On to the central bank's name, which the user types next.
    setNewRowPrompt({QStringLiteral("Kur Başlık"), QStringLiteral("Yeni Para Biriminin Kısa Adı"),
                     CurrencyList::MaxNameLength, 2},
                    [this](const QString& name) { return m_list.addNew(name); });
    resize(520, 360);
}

TF_Kur_Baslik::~TF_Kur_Baslik()
{
    deleteGrid();
}

} // namespace darvo
