/*
 * Shows the past prices of one stock with one account in a read-only table. fiyatGecmisiniGoster
 * is the way in: it first asks whether something prevents the listing, shows that message if so,
 * and otherwise runs the dialog modally. The constructor does the rest, reading the rows once and
 * copying them into cells as formatted text, so an open window does not follow later changes in
 * the database.
 */
#include "stock/forms/TF_Fiyat_Eski.h"

#include "db/Formats.h"
#include "report/ValueFormat.h"
#include "ui/MessageBoxes.h"
#include "ui/PanelGrids.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace darvo::stock {

TF_Fiyat_Eski::TF_Fiyat_Eski(const QSqlDatabase& db, const QString& stokKodu, const QString& stokAdi,
                             const QString& cariKod, const QString& cariAdi, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Eski Fiyat Listesi"));
    auto* cari = new QGroupBox(QStringLiteral("Cari Bilgiler"), this);
    L_Cari = new QLabel(cariKod + QStringLiteral("  ") + cariAdi, cari);
    (new QVBoxLayout(cari))->addWidget(L_Cari);
    auto* stok = new QGroupBox(QStringLiteral("Stok Bilgiler"), this);
    L_Stok = new QLabel(stokKodu + QStringLiteral("  ") + stokAdi, stok);
    (new QVBoxLayout(stok))->addWidget(L_Stok);
    auto* head = new QHBoxLayout;
    head->addWidget(cari, 1);
    head->addWidget(stok, 1);

    // The order here must match the column numbers 0 to 8 used in the fill loop, and the length of
    // the list sets the table's column count.
    const QStringList headings = {QStringLiteral("Tarih"), QStringLiteral("Bürüt Fiyat"), QStringLiteral("İsk1"),
                                  QStringLiteral("İsk2"),  QStringLiteral("Net Fiyat"),   QStringLiteral("Adet"),
                                  QStringLiteral("Belge No"), QStringLiteral("Tipi"),     QStringLiteral("İşlem")};
    // Read before the table is created because the number of rows sizes it. An empty result leaves
    // only the headings.
    const std::vector<EskiFiyat> rows = eskiFiyatlar(db, stokKodu, cariKod);
    Liste = new QTableWidget(int(rows.size()), int(headings.size()), this);
    Liste->setHorizontalHeaderLabels(headings);
    Liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    Liste->verticalHeader()->hide();
    Liste->horizontalHeader()->setStretchLastSection(true);
    // Formats a number as right-aligned text. The item has no owner until setItem hands it to the
    // table.
    auto sayi = [](const Decimal& d, const char* pattern) {
        auto* item = new QTableWidgetItem(report::formatNumber(d, QString::fromLatin1(pattern)));
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return item;
    };
    for (int r = 0; r < int(rows.size()); ++r) {
        const EskiFiyat& e = rows[size_t(r)];
        Liste->setItem(r, 0, new QTableWidgetItem(formatDate(e.tarih.date())));
        // The gross price is optional: a missing one leaves a blank cell instead of a zero that
        // would read as a real price.
        Liste->setItem(r, 1, e.brutFiyat ? sayi(*e.brutFiyat, ",0.00##") : new QTableWidgetItem);
        Liste->setItem(r, 2, sayi(e.isk1, "%  0.##"));
        Liste->setItem(r, 3, sayi(e.isk2, "%  0.##"));
        Liste->setItem(r, 4, sayi(e.netFiyat, ",0.00##"));
        Liste->setItem(r, 5, sayi(e.miktar, ",0.##"));
        Liste->setItem(r, 6, new QTableWidgetItem(e.belgeNo));
        Liste->setItem(r, 7, new QTableWidgetItem(e.tipi));
        Liste->setItem(r, 8, new QTableWidgetItem(e.islemTuruMetni()));
    }
    auto* kapat = new QPushButton(QStringLiteral("Kapat"), this);
    connect(kapat, &QPushButton::clicked, this, &QDialog::accept);
    auto* v = new QVBoxLayout(this);
    v->addLayout(head);
    v->addWidget(Liste, 1);
    v->addLayout(dialogButtonRow({kapat}));
    resize(820, 420);
}

void fiyatGecmisiniGoster(const QSqlDatabase& db, const QString& stokKodu, const QString& stokAdi,
                          const QString& cariKod, const QString& cariAdi, QWidget* parent)
{
    // An empty text means nothing stands in the way; otherwise the text itself is the message for
    // the user, and no dialog is built.
    const QString engel = eskiFiyatEngeli(stokKodu);
    if (!engel.isEmpty()) {
        uyariGoster(engel);
        return;
    }
    TF_Fiyat_Eski d(db, stokKodu, stokAdi, cariKod, cariAdi, parent);
    // Blocks until the window is closed, so the dialog can live on the stack. The result is
    // ignored because nothing is chosen here.
    d.exec();
}

} // namespace darvo::stock
