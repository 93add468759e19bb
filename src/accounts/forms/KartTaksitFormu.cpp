#include "accounts/forms/KartTaksitFormu.h"

#include "db/Formats.h"
#include "ui/ErrorReporting.h"
#include "ui/FormSupport.h"
#include "ui/WidgetUserPort.h"

#include <QDateEdit>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace darvo {

KartTaksitFormu::KartTaksitFormu(const QSqlDatabase& db, const CardInstalments::Args& args, QWidget* parent)
    : QDialog(parent), m_args(args), m_port(new WidgetUserPort(this)), m_kurallar(db, *m_port)
{
    setWindowTitle(args.firma ? QStringLiteral("Çoklu Firma Visa Oluştur ") : QStringLiteral("Çoklu Visa Oluştur "));

    auto* cari = new QGroupBox(QStringLiteral("Cari Bilgileri"), this);
    auto* cf = new QFormLayout(cari);
    CariKod = new QLabel(args.cariKod, cari);
    AdSoyad = new QLabel(args.cariAdi, cari);
    cf->addRow(QStringLiteral("Cari Kod :"), CariKod);
    cf->addRow(QStringLiteral("Ad Soyad :"), AdSoyad);

    auto* f = new QFormLayout;
    TaksitSayisi = new QLineEdit(QStringLiteral("1"), this);
    ToplamTutar = new QLineEdit(QStringLiteral("0.00"), this);
    ToplamTutar->setAlignment(Qt::AlignRight);
    BaslangicTarihi = new QDateEdit(accounts::KartTaksitleri::onerilenBaslangic(QDate::currentDate()), this);
    BaslangicTarihi->setCalendarPopup(true);
    BaslangicTarihi->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    UzunTarih = new QLabel(this);
    auto* tarih = new QHBoxLayout;
    tarih->addWidget(BaslangicTarihi);
    tarih->addWidget(UzunTarih, 1);
    f->addRow(QStringLiteral("Taksit Sayısı :"), TaksitSayisi);
    f->addRow(QStringLiteral("Toplam Tutar :"), ToplamTutar);
    f->addRow(QStringLiteral("Başlangış Tarihi :"), tarih);

    Olustur = new QPushButton(QStringLiteral("Oluştur "), this);
    Iptal = new QPushButton(QStringLiteral("İptal "), this);
    auto* ust = new QHBoxLayout;
    ust->addStretch(1);
    ust->addWidget(Olustur);
    ust->addWidget(Iptal);

    Grid = new QTableWidget(0, 3, this);
    Grid->setHorizontalHeaderLabels({QStringLiteral("Sırano"), QStringLiteral("Tutar").leftJustified(20),
                                     QStringLiteral("  Tarih")});
    Grid->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Grid->verticalHeader()->hide();
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->setColumnWidth(1, 180);

    Aktar = new QPushButton(args.firma ? QStringLiteral("Visa Ödemleri  Aktar (F2)") : QStringLiteral("Visaları Aktar (F2)"),
                            this);
    for (QPushButton* b : {Olustur, Iptal, Aktar}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }

    auto* v = new QVBoxLayout(this);
    v->addWidget(cari);
    v->addLayout(f);
    v->addLayout(ust);
    v->addWidget(Grid, 1);
    v->addWidget(Aktar);

    auto uzunTarih = [this] {
        UzunTarih->setText(QLocale(QLocale::Turkish).toString(BaslangicTarihi->date(), QLocale::LongFormat));
    };
    uzunTarih();
    connect(BaslangicTarihi, &QDateEdit::dateChanged, this, uzunTarih);
    connect(TaksitSayisi, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!adetOku(t))
            m_port->warn(QStringLiteral("Uyarı"), kSayiDegilMesaji);
    });
    connect(ToplamTutar, &QLineEdit::editingFinished, this, [this] {
        if (const auto d = Decimal::parseDisplay(ToplamTutar->text().trimmed()))
            ToplamTutar->setText(formatAmount(*d));
    });
    connect(Olustur, &QPushButton::clicked, this, [this] { runAction([this] { olustur(); }); });
    connect(Iptal, &QPushButton::clicked, this, &QDialog::reject);
    connect(Aktar, &QPushButton::clicked, this, [this] { runAction([this] { aktar(); }); });
    connect(Grid, &QTableWidget::cellDoubleClicked, this,
            [this](int r, int c) { runAction([&] { hucreDegistir(r, c); }); });
    new KeyPreview(this, [this](QKeyEvent* e) {
        if (e->modifiers() != Qt::NoModifier && e->modifiers() != Qt::KeypadModifier)
            return false;
        switch (e->key()) {
        case Qt::Key_Escape:
            reject();
            return true;
        case Qt::Key_F2:
            Aktar->click();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (focusWidget() == Grid) {
                runAction([this] { hucreDegistir(Grid->currentRow(), Grid->currentColumn()); });
                return true;
            }
            if (BaslangicTarihi->isAncestorOf(focusWidget()) || focusWidget() == BaslangicTarihi) {
                Olustur->click();
                return true;
            }
            break;
        default:
            break;
        }
        return applyFormKeys(this, e, {});
    });
    resize(500, 540);
}

void KartTaksitFormu::olustur()
{
    if (!m_kurallar.olustur(TaksitSayisi->text(), ToplamTutar->text(), BaslangicTarihi->date()))
        return;
    gridiDoldur();
    Grid->setFocus();
}

void KartTaksitFormu::gridiDoldur()
{
    const int n = int(m_kurallar.plan().size());
    Grid->setRowCount(n);
    for (int r = 0; r < n; ++r) {
        const QStringList cells = m_kurallar.hucreler(r);
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c == 1)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Grid->setItem(r, c, item);
        }
    }
    if (n > 0)
        Grid->setCurrentCell(0, 1);
}

void KartTaksitFormu::hucreDegistir(int row, int column)
{
    if (row < 0 || row >= int(m_kurallar.plan().size()) || column < 1)
        return;
    const auto cevap = m_port->prompt(QStringLiteral("Değer Girişi"), QStringLiteral(" Değer Giriniz"),
                                      Grid->item(row, column)->text().trimmed());
    if (!cevap || !m_kurallar.hucreDegistir(row, column, *cevap))
        return;
    gridiDoldur();
    Grid->setCurrentCell(row, column);
}

void KartTaksitFormu::aktar()
{
    const bool firma = m_args.firma;
    const int n = m_kurallar.aktar(TaksitSayisi->text(), m_args.hedefBordroIndexNo,
                                   [firma]() -> std::optional<accounts::KartTaksitHedefi> {
                                       const auto kasa = Pickers::pick<CashBoxPicker>({firma ? 5 : 3, QString()});
                                       if (!kasa || kasa->kasaKodu.isEmpty())
                                           return std::nullopt;
                                       const auto kart = Pickers::pick<CardAccountPicker>({firma});
                                       if (!kart || kart->bankaKodu.isEmpty())
                                           return std::nullopt;
                                       return accounts::KartTaksitHedefi{kasa->kasaKodu, kart->bankaKodu, kart->aciklama};
                                   });
    if (n > 0) {
        m_yazilan = n;
        accept();
    }
}

} // namespace darvo
