/*
 * Carries marked dispatch notes into an existing invoice, given by its key at construction.
 * faturalastir() hands the transfer a callback for merging lines of the same product and, if
 * wanted, an average due date. The dialog accepts once something was carried.
 */
#include "dispatch/forms/TF_Irsaliye_Secim.h"

#include "db/Connection.h"
#include <QDateEdit>
#include "ui/MessageBoxes.h"
#include "ui/WidgetUserPort.h"

#include <QCheckBox>
#include <QGridLayout>

namespace darvo {

TF_Irsaliye_Secim::TF_Irsaliye_Secim(qint64 fatura, const QString& cariKod, int faturaTipi, QWidget* parent)
    : IrsaliyeSecimFormu(QStringLiteral("İrsaliye Faturalaştırma"), cariKod, faturaTipi, parent), m_fatura(fatura)
{
    // The tick box takes the third filter row, below the base window's own boxes, and is read when
    // the transfer runs.
    m_odeme = new QCheckBox(QStringLiteral("İrsaliyenin  Ödeme &Tarihini Faturaya Aktar"), this);
    filters()->addWidget(m_odeme, 2, 0, 1, 4);
    listOnOpen();
    baslangic()->setDate(QDate::currentDate());
    bitis()->setDate(QDate::currentDate());
}

bool TF_Irsaliye_Secim::faturalastir()
{
    WidgetUserPort port(this);
    // Yes, No, or Yes to all: then every later line of the same product is
    // merged without asking.
    const dispatch::BirlestirmeSorusu sor = [](const QString&) {
        switch (evetHayirTumu(dispatch::birlestirmeSorusu())) {
        case EvetHayirTumu::Tumu:
            return dispatch::Birlestirme::Tumu;
        case EvetHayirTumu::Evet:
            return dispatch::Birlestirme::Evet;
        case EvetHayirTumu::Hayir:
            // A No leaves the switch and reaches the return below, which also serves as the answer
            // for a value outside the cases.
            break;
        }
        return dispatch::Birlestirme::Hayir;
    };
    // Unticked, the transfer gets no date at all; ticked, it gets the average of the marked notes,
    // which may itself be none.
    const std::optional<QDate> vade = m_odeme->isChecked() ? ozet().ortalamaVade : std::nullopt;
    m_aktarilan = dispatch::irsaliyeleriFaturayaAktar(Connection::main(), m_fatura, secilenler(), vade, sor, port);
    // A count of 0 leaves the window open and returns false, so the user can mark other notes and
    // try again.
    if (m_aktarilan > 0)
        accept();
    return m_aktarilan > 0;
}

} // namespace darvo
