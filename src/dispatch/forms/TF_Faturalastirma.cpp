/*
 * Lists uninvoiced dispatch notes with an added centre filter and turns the marked ones into a new
 * invoice. The constructor adds the centre box to the base window's filters before the first
 * listing, because suzgec() reads it. The window stays open after a run and lists again, so
 * several invoices can be made in turn.
 */
#include "dispatch/forms/TF_Faturalastirma.h"

#include "db/Connection.h"
#include "shell/ShellLookups.h"
#include <QDateEdit>
#include "ui/LookupCombo.h"
#include "ui/WidgetUserPort.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace darvo {

TF_Faturalastirma::TF_Faturalastirma(QWidget* parent)
    : IrsaliyeSecimFormu(QStringLiteral("İrsaliye Faturalaştırma"), QString(), 2, parent)
{
    openInMainFrame();
    m_merkez = new QComboBox(this);
    fillFilterLookup(m_merkez, lookup(Connection::main(), Lookup::Centres), QStringLiteral("<Hepsi>"));
    filters()->addWidget(new QLabel(QStringLiteral("S Merkezi :"), this), 0, 4);
    filters()->addWidget(m_merkez, 0, 5);
    listOnOpen();
    // Both dates start at today once the first list is shown.
    baslangic()->setDate(QDate::currentDate());
    bitis()->setDate(QDate::currentDate());
}

dispatch::FaturalanacakSuzgec TF_Faturalastirma::suzgec() const
{
    dispatch::FaturalanacakSuzgec s = IrsaliyeSecimFormu::suzgec();
    // With "<Hepsi>" no key comes back and the base filter's centre is left as it was.
    if (const auto m = chosenFilterKey(m_merkez))
        s.merkez = *m;
    return s;
}

bool TF_Faturalastirma::faturalastir()
{
    WidgetUserPort port(this);
    const auto fatura = dispatch::irsaliyeleriFaturalastir(Connection::main(), secilenler(), ozet().ortalamaVade, port);
    // Without an invoice the list is not read again, and sonFatura() keeps the number of the
    // earlier run.
    if (!fatura)
        return false;
    m_sonFatura = *fatura;
    // The invoiced notes leave the list.
    listele();
    return true;
}

} // namespace darvo
