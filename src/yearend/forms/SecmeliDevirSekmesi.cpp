/*
 * Lets the user tick tables of the old year, look into them and carry the ticked ones into the new
 * year. listele() fills the tick list, and moving through it shows rows of the current table. The
 * check states are the one record of the choice: secilenler() reads them for the middle list, for
 * adim() and for aktar(). The right list names the tables of the last successful "Aktar".
 */
#include "yearend/forms/SecmeliDevirSekmesi.h"

#include "db/Connection.h"
#include "db/Errors.h"
#include "ui/ErrorReporting.h"
#include "ui/MessageBoxes.h"
#include "yearend/SecmeliDevir.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QTableView>

namespace darvo::yearend {

namespace {
// Rows a click shows of a table: a look, not a listing.
constexpr int kGosterilenSatir = 500;
} // namespace

SecmeliDevirSekmesi::SecmeliDevirSekmesi(DevirOrtami& ortam, QWidget* parent)
    : DevirSekmesi(ortam, parent), m_icerik(new QStandardItemModel(this))
{
    setObjectName(QStringLiteral("SecmeliDevirSekmesi"));
    Listele = new QPushButton(QStringLiteral("&Listele"), this);
    AktarDugmesi = new QPushButton(QStringLiteral("Aktar"), this);
    AktarDugmesi->setEnabled(ortam.yeniYilVardi());
    Aktarilacaklar = new QListWidget(this);
    Aktarilacaklar->setObjectName(QStringLiteral("Aktarilacaklar"));
    Liste = new QListWidget(this);
    Liste->setObjectName(QStringLiteral("Liste"));
    Sonuc = new QListWidget(this);
    Sonuc->setObjectName(QStringLiteral("Sonuc"));
    TGoster = new QTableView(this);
    TGoster->setObjectName(QStringLiteral("TGoster"));
    TGoster->setModel(m_icerik);
    TGoster->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TGoster->verticalHeader()->setDefaultSectionSize(20);

    connect(Listele, &QPushButton::clicked, this, [this] { runAction([this] { listele(); }); });
    connect(AktarDugmesi, &QPushButton::clicked, this, [this] { aktar(); });
    // The item is null when the list loses its current row; goster() then just leaves the content
    // grid empty.
    connect(Aktarilacaklar, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem* oge) { runAction([this, oge] { goster(oge); }); });
    connect(Aktarilacaklar, &QListWidget::itemChanged, this, [this] {
        // The middle list is rebuilt whole from the ticks, so it keeps the order of the left list
        // whatever the order of the clicks.
        Liste->clear();
        Liste->addItems(secilenler());
    });

    auto* g = new QGridLayout(this);
    g->addWidget(devirSecimi(), 0, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Aktarılacak  Tableler"), this), 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Seçilen  Tableler"), this), 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Aktarilan Tableler"), this), 1, 2);
    g->addWidget(Aktarilacaklar, 2, 0);
    g->addWidget(Liste, 2, 1);
    g->addWidget(Sonuc, 2, 2);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addWidget(Listele);
    dugmeler->addWidget(AktarDugmesi);
    dugmeler->addStretch(1);
    g->addLayout(dugmeler, 3, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("İçerikleri"), this), 4, 0, 1, 3);
    g->addWidget(TGoster, 5, 0, 1, 3);
    g->setRowStretch(2, 1);
    g->setRowStretch(5, 2);
}

QString SecmeliDevirSekmesi::baslik() const
{
    return QStringLiteral("Seçmeli Devir");
}

QStringList SecmeliDevirSekmesi::secilenler() const
{
    QStringList out;
    for (int i = 0; i < Aktarilacaklar->count(); ++i)
        if (Aktarilacaklar->item(i)->checkState() == Qt::Checked)
            out << Aktarilacaklar->item(i)->text();
    return out;
}

std::unique_ptr<DevirAdimi> SecmeliDevirSekmesi::adim() const
{
    const QStringList tablolar = secilenler();
    // An empty choice gives no step at all, so callers have to test the pointer.
    if (tablolar.isEmpty())
        return nullptr;
    return std::make_unique<SecmeliDevir>(tablolar);
}

void SecmeliDevirSekmesi::listele()
{
    // Read before the list is cleared, so if the read throws, the former list and its ticks
    // remain.
    const QStringList tablolar = secilebilirTablolar(ortam().eskiYil());
    // Filling the list would otherwise emit currentItemChanged and itemChanged along the way, with
    // table reads and rebuilds of the middle list. As these signals are held back, the middle list
    // and the content grid are cleared by hand below.
    const QSignalBlocker b(Aktarilacaklar);
    Aktarilacaklar->clear();
    for (const QString& t : tablolar) {
        auto* oge = new QListWidgetItem(t, Aktarilacaklar);
        oge->setFlags(oge->flags() | Qt::ItemIsUserCheckable);
        oge->setCheckState(Qt::Unchecked);
    }
    Liste->clear();
    m_icerik->clear();
}

void SecmeliDevirSekmesi::goster(QListWidgetItem* oge)
{
    // Cleared ahead of the read, so a failing query does not leave another table's rows under the
    // new selection.
    m_icerik->clear();
    if (!oge)
        return;
    QSqlQuery q = tablodakiSatirlar(ortam().eskiYil(), oge->text(), kGosterilenSatir);
    // The column names come from the query and not from a row, so an empty table still shows its
    // headings.
    const QSqlRecord r = q.record();
    QStringList basliklar;
    for (int i = 0; i < r.count(); ++i)
        basliklar << r.fieldName(i);
    m_icerik->setHorizontalHeaderLabels(basliklar);
    while (q.next()) {
        QList<QStandardItem*> satir;
        // NULL is shown as empty text and looks the same as an empty string; a stored 0 still
        // reads "0".
        for (int i = 0; i < r.count(); ++i)
            satir << new QStandardItem(q.isNull(i) ? QString() : q.value(i).toString());
        m_icerik->appendRow(satir);
    }
}

void SecmeliDevirSekmesi::aktar()
{
    // Taken once before the question, so the step and the result list work from the same names.
    const QStringList tablolar = secilenler();
    if (!evetHayir(QStringLiteral(" Seçili Tablelerdeki Kayıtlar Yeni Yıla Aktarılacak (Yeni Yıldaki Kayıtlar "
                                  "Korunur)..  Aktarımı Başlatmak İstediğinizden Emin misiniz?  ")))
        return;
    // The former result goes before the run, so after a failed or cancelled carry the list stays
    // empty.
    Sonuc->clear();
    if (tablolar.isEmpty())
        return;
    SecmeliDevir adim(tablolar);
    // The step lives on this stack frame and is captured by reference; the outcome is known when
    // the call returns, and just a success fills the result list and tells the window.
    if (ortam().yenidenTasi(baslik(), [&adim](const DevirBaglami& b) {
            adim.tasi(b);
            adim.denetle(b);
        })) {
        Sonuc->addItems(tablolar);
        ortam().yeniYilDegisti();
    }
}

} // namespace darvo::yearend
