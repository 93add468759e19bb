/*
 * Shows the uninvoiced dispatch notes that match the filters and, under them, the lines of the
 * note the cursor is on. Two things are followed separately: the current row leads to
 * satirlariGoster() and the lines dataset, while the marked rows lead to secimDegisti() and the
 * count, total and due date texts. search() refills the list, clears the marks and then reloads
 * the lines, in that order.
 */
#include "dispatch/forms/IrsaliyeSecimFormu.h"

#include "accounts/forms/CariKutulari.h"
#include "db/Connection.h"
#include "db/DatasetModel.h"
#include "ui/ErrorReporting.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo {

IrsaliyeSecimFormu::IrsaliyeSecimFormu(const QString& baslik, const QString& cariKod, int tip, QWidget* parent)
    : BelgeSecimFormu(baslik, QStringLiteral("IRSNO"), cariKod, tip, QStringLiteral("İrsaliye Tipi"),
                      QStringLiteral("&Tümünü Seç (F3)"), parent),
      m_satirlar(Connection::main())
{
    setColumns({{QStringLiteral("IRSNO"), QStringLiteral("İrsaliye No"), -1},
                {QStringLiteral("CARIKOD"), QStringLiteral("Cari Kod"), -1},
                {QStringLiteral("CARIAD"), QStringLiteral("Cari Ad"), -1},
                {QStringLiteral("TARIH"), QStringLiteral("Tarih"), -1},
                {QStringLiteral("ODEMETARIHI"), QStringLiteral("Ödeme Tarihi"), -1},
                {QStringLiteral("OZELKOD"), QStringLiteral("Özel Kod"), -1},
                {QStringLiteral("GENELTOPLAM"), QStringLiteral("Genel Toplam"), 2}},
               2);
    // Fires when the cursor reaches another row, not when it moves along the same one. The
    // connection belongs to the grid's present selection model; setting another model on the grid
    // would create a new one and lose it.
    connect(izgara()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { runAction([this] { satirlariGoster(); }); });

    // The current note's lines, read-only, under the list.
    m_satirIzgarasi = new QTableView(this);
    m_satirIzgarasi->setObjectName(QStringLiteral("IrsaliyeSatirlari"));
    m_satirIzgarasi->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A click on the lines does not take the keyboard away from the list of notes.
    m_satirIzgarasi->setFocusPolicy(Qt::NoFocus);
    m_satirIzgarasi->verticalHeader()->hide();
    m_satirIzgarasi->horizontalHeader()->setStretchLastSection(true);
    // The model works on m_satirlar itself, the dataset satirlariGoster() refills for each note.
    auto* satirModeli = new DatasetModel(&m_satirlar, this);
    satirModeli->setColumns({{QStringLiteral("STOKKODU"), QStringLiteral("Stok Kodu"), -1},
                             {QStringLiteral("STOKAD"), QStringLiteral("Stok Adı"), -1},
                             {QStringLiteral("MIKTAR"), QStringLiteral("Miktar"), 2},
                             {QStringLiteral("BIRIMADI"), QStringLiteral("Birim"), -1},
                             {QStringLiteral("FIYAT"), QStringLiteral("Fiyat"), 2},
                             {QStringLiteral("ISK1"), QStringLiteral("İsk 1"), 2},
                             {QStringLiteral("ISK2"), QStringLiteral("İsk 2"), 2},
                             {QStringLiteral("DEPOADI"), QStringLiteral("Depo"), -1},
                             {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), -1}});
    m_satirIzgarasi->setModel(satirModeli);
    m_satirIzgarasi->setMaximumHeight(170);
    if (auto* v = qobject_cast<QVBoxLayout*>(layout()))
        v->insertWidget(2, m_satirIzgarasi);

    m_vade = new QLabel(this);
    m_vade->setMinimumWidth(180);
    // Finds the total's place and goes one further, so with the total at 3 the due date is
    // inserted at 4.
    barLayout()->insertWidget(barLayout()->indexOf(toplam()) + 1, m_vade);
    resize(1000, 600);
}

dispatch::FaturalanacakSuzgec IrsaliyeSecimFormu::suzgec() const
{
    dispatch::FaturalanacakSuzgec s;
    // The member pointer tells the shared code which field of this filter receives the type.
    kutulariYaz(s, &dispatch::FaturalanacakSuzgec::tip);
    return s;
}

void IrsaliyeSecimFormu::search()
{
    dispatch::faturalanacakIrsaliyeler(liste(), suzgec());
    // Marks are read as row numbers, which would point at other notes once the list has been
    // refilled.
    isaretleriSil();
    // Called directly because a refill need not change the current row, and then no signal would
    // load the lines.
    satirlariGoster();
}

// Loads the lines of the note under the grid's cursor. Without a valid cursor row the dataset's
// own record is used: if the cursor is still at row 12 and the new list has 5 records, 12 < 5
// fails and the second branch applies. An empty or closed list leaves the key 0.
void IrsaliyeSecimFormu::satirlariGoster()
{
    Dataset& l = liste();
    const QModelIndex simdiki = izgara()->currentIndex();
    qint64 irsaliye = 0;
    if (l.isActive() && simdiki.isValid() && simdiki.row() < l.recordCount())
        irsaliye = l.valueAt(simdiki.row(), l.fieldIndex(QStringLiteral("INDEXNO"))).toLongLong();
    else if (l.isActive() && !l.isEmpty())
        irsaliye = l.toLongLong(QStringLiteral("INDEXNO"));
    dispatch::irsaliyeSatirlari(m_satirlar, irsaliye);
}

void IrsaliyeSecimFormu::secimDegisti()
{
    Dataset& l = liste();
    QList<dispatch::SeciliIrsaliye> secili;
    if (l.isActive()) {
        const int toplamAlani = l.fieldIndex(QStringLiteral("GENELTOPLAM"));
        const int vadeAlani = l.fieldIndex(QStringLiteral("ODEMETARIHI"));
        for (int r : secilenSatirlar()) {
            // A missing due date is passed on as nullopt and not as an invalid date, so the
            // summary can tell the two apart.
            const QVariant vade = l.valueAt(r, vadeAlani);
            secili << dispatch::SeciliIrsaliye{Decimal::fromVariant(l.valueAt(r, toplamAlani)),
                                               vade.isNull() ? std::nullopt : std::optional(vade.toDate())};
        }
    }
    // Runs with an empty list too, so the texts are renewed when the last mark goes.
    m_ozet = dispatch::secimOzeti(secili);
    sayi()->setText(dispatch::sayiMetni(m_ozet));
    toplam()->setText(dispatch::toplamMetni(m_ozet));
    // The label is made near the end of the constructor; a selection change before that finds it
    // null.
    if (m_vade)
        m_vade->setText(dispatch::vadeMetni(m_ozet));
}

bool IrsaliyeSecimFormu::pickerKey(int key)
{
    if (key == Qt::Key_F3) {
        runAction([this] { tumunuSec(); });
        return true;
    }
    return BelgeSecimFormu::pickerKey(key);
}

} // namespace darvo
