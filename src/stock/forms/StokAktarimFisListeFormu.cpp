/*
 * Shows the slips of one kind for the user to choose from. The constructor turns the kind into a
 * title, filters and columns, search() reads the filters, fills the list and writes the count, and
 * sec() runs the window and hands back the number chosen. The kind steers captions, columns and
 * the total, while m_depo is made just for transfers and stays null for the other kinds.
 */
#include "stock/forms/StokAktarimFisListeFormu.h"

#include "db/Connection.h"
#include "db/Formats.h"
#include "shell/ShellLookups.h"
#include "stock/StokAktarimListesi.h"
#include "stock/StokFisi.h"
#include "ui/LookupCombo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace darvo {

namespace {

QString listeBasligi(StokFisTuru tur)
{
    // Zai has no case of its own: it takes the default, and so would a kind added later.
    switch (tur) {
    case StokFisTuru::DepoAktarim:
        return QStringLiteral("Depo Aktarım Fişi Liste");
    case StokFisTuru::Sarf:
        return QStringLiteral("Stok Sarf Fişleri Liste");
    case StokFisTuru::Sair:
        return QStringLiteral("Stok Sair Fişleri Liste");
    default:
        return QStringLiteral("Stok Zai Fişleri Liste");
    }
}

} // namespace

StokAktarimFisListeFormu::StokAktarimFisListeFormu(StokFisTuru tur, QWidget* parent)
    : FinderForm(listeBasligi(tur), QStringLiteral("FISNO"), parent), m_tur(tur)
{
    const bool aktarim = tur == StokFisTuru::DepoAktarim;
    resize(820, 480);
    QGridLayout* filtre = filters();
    m_sinir = addSlipBounds(0, QDate::currentDate(), QDate::currentDate(),
                            aktarim ? QStringLiteral("Fiş No") : QStringLiteral("Fiş No "));
    m_sinir.limitTo(stokFisTanim(tur).baslikTablosu, QStringLiteral("FISNO"));
    if (aktarim) {
        m_depo = new QComboBox(this);
        // The blank first row holds an invalid QVariant, which search() tells from a real
        // warehouse by isValid(); picking it leaves f.depo as the filter was made.
        Choices depolar{{QVariant(), QString()}};
        depolar += lookup(Connection::main(), Lookup::Warehouses);
        fillLookup(m_depo, depolar);
        filtre->addWidget(new QLabel(QStringLiteral("Başlangıç Depo :"), this), 2, 0);
        filtre->addWidget(m_depo, 2, 1, 1, 2);
    }
    addListButton(aktarim ? QStringLiteral("Listele ") : QStringLiteral("&Listele "), 1, 3);

    // The closing number, 3 here and 2 in the other list, is the place of ACIKLAMA, so it has to
    // follow when columns are added or moved.
    if (aktarim)
        setColumns({{QStringLiteral("FISNO"), QStringLiteral("Fiş No"), -1},
                    {QStringLiteral("TARIH"), QStringLiteral("Tarih "), -1},
                    {QStringLiteral("DEPOADI"), QStringLiteral("Başlangıç Depo "), -1},
                    {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama "), -1}},
                   3);
    else
        setColumns({{QStringLiteral("FISNO"), QStringLiteral("Fiş No "), -1},
                    {QStringLiteral("TARIH"), QStringLiteral("Tarih "), -1},
                    {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), -1},
                    {QStringLiteral("GENELTOPLAM"), QStringLiteral("Genel Toplam"), 2}},
                   2);
    listOnOpen();
}

void StokAktarimFisListeFormu::search()
{
    stock::AktarimListeFiltresi f = m_sinir.into(stock::AktarimListeFiltresi{});
    if (m_depo && m_depo->currentData().isValid())
        f.depo = m_depo->currentData().toInt();
    stock::aktarimFisleriniListele(liste(), m_tur, f);
    if (m_tur == StokFisTuru::DepoAktarim) {
        showCount(QStringLiteral("Listelenen Kayıt Sıyası :"));
    } else {
        showCount(QStringLiteral("Listelenen Kayıt Sayısı : "));
        // The total is worked out from the rows in liste(), so the list must be filled first.
        toplam()->setText(QStringLiteral("Listelenen Toplam Tutar : ") +
                          formatAmount(stock::aktarimListeToplami(liste(), m_tur)));
    }
}

QString StokAktarimFisListeFormu::sec(StokFisTuru tur, QWidget* parent)
{
    StokAktarimFisListeFormu l(tur, parent);
    return l.secimYap();
}

} // namespace darvo
