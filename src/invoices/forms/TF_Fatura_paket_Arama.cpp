/*
 * Finds an item package by its name and gives back the key of the chosen one. The typed text goes
 * to m_arama, whose list feeds the grid; a choice is kept in m_secim until secim() is asked, which
 * also checks how the window ended.
 */
#include "invoices/forms/TF_Fatura_paket_Arama.h"

#include "db/DatasetModel.h"

#include <QLineEdit>
#include <QTableView>

namespace darvo {

TF_Fatura_paket_Arama::TF_Fatura_paket_Arama(const QSqlDatabase& db, QWidget* parent)
    : PickerForm(parent), m_arama(db)
{
    setObjectName(QStringLiteral("F_Fatura_paket_Arama"));
    setWindowTitle(QStringLiteral("Paket Arama "));
    Ara = addSearchField(QStringLiteral("Paket Adı :"), invoices::PaketArama::AdUzunlugu);
    auto* model = new DatasetModel(&m_arama.liste(), this);
    model->setColumns({{QStringLiteral("ACIKLAMA"), QStringLiteral("Paket Başlığı")}});
    setUpList(m_arama.liste(), model);
    resize(420, 480);
    Ara->setFocus();
}

std::optional<qint64> TF_Fatura_paket_Arama::secim() const
{
    // A window closed by its title bar ends without a choice too.
    if (result() != QDialog::Accepted)
        return std::nullopt;
    return m_secim;
}

void TF_Fatura_paket_Arama::search()
{
    m_arama.ara(Ara->text());
}

// With nothing to choose, m_secim becomes empty and the false answer reports that no choice was
// made.
bool TF_Fatura_paket_Arama::choose()
{
    m_secim = m_arama.sec();
    return m_secim.has_value();
}

void TF_Fatura_paket_Arama::cancel()
{
    // Drops a key left from an earlier showing.
    m_secim.reset();
}

bool TF_Fatura_paket_Arama::pickerKey(int key)
{
    if (key != Qt::Key_F12)
        return false;
    Iptal();
    return true;
}

} // namespace darvo
